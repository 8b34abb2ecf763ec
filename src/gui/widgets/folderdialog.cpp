/*
 * Runs a modal directory chooser that starts at the nearest folder still present and keeps the
 * accepted choice in folder_. An optional label shows the current path, updated by two dialog
 * signals through one shared lambda. folder_ is written last, after the checks on the result.
 */
#include "widgets/folderdialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "widgets/folderdialoglogic.h"

namespace px {

namespace {

// The nearest existing folder at or above `path`, so that the dialog
// opens where the user left off even when the folder has gone.
QString VorhandenerOrdner(const QString& path) {
    QString p = QDir::cleanPath(path);
    while (!p.isEmpty() && !QFileInfo(p).isDir()) {
        QString oben = QFileInfo(p).path();
        // The path of a root is the root itself; without this test the loop would never end there.
        if (oben == p) return {};
        p = oben;
    }
    return p;
}

}  // namespace

QString KurzerOrdnerPfad(const QString& path, int n) {
    // A negative n would turn into a huge limit in the cast. UTF-32 holds one code point per
    // element, so a cut cannot split a surrogate pair.
    return QString::fromStdU32String(ShortenPath(path.toStdU32String(), static_cast<std::size_t>(std::max(0, n))));
}

TFolderDialog::TFolderDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

bool TFolderDialog::Execute() {
    QFileDialog dlg(owner_);
    if (!title_.isEmpty()) dlg.setWindowTitle(title_);
    // The label is added to the layout of Qt's own dialog; a native one would not show it.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    if (!labelCaption_.isEmpty()) dlg.setLabelText(QFileDialog::FileName, labelCaption_);
    const QString start = VorhandenerOrdner(folder_);
    if (!start.isEmpty()) dlg.setDirectory(start);

    if (showPath_) {
        auto* status = new QLabel(&dlg);
        status->setObjectName(QStringLiteral("statusPfad"));
        auto zeige = [status](const QString& p) { status->setText(KurzerOrdnerPfad(QDir::cleanPath(p))); };
        zeige(dlg.directory().absolutePath());
        connect(&dlg, &QFileDialog::directoryEntered, status, zeige);
        connect(&dlg, &QFileDialog::currentChanged, status, [zeige, &dlg](const QString& p) {
            zeige(QFileInfo(p).isDir() ? p : dlg.directory().absolutePath());
        });
        if (auto* grid = qobject_cast<QGridLayout*>(dlg.layout()))
            grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
    }

    if (dlg.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dlg.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return false;
    folder_ = QDir::cleanPath(chosen.first());
    return true;
}

}  // namespace px
