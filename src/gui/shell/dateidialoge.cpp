/*
 * Asks for files or a folder and returns cleaned absolute paths. Each Execute first offers the
 * call to the active TDialogSkript: if there is one, its next answer decides and no window opens;
 * otherwise a dialog is shown. The result fields are written only after acceptance, so a cancelled
 * call keeps the previous choice. The accessor functions hand out shared objects, whose fields
 * therefore last from one call to the next.
 */
#include "shell/dateidialoge.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "foundation/ansi.h"
#include "foundation/messageboxes.h"
#include "foundation/strings.h"
#include "widgets/folderdialog.h"

namespace px {

namespace {

// The script in force, or nullptr when real dialogs are to be shown. Set and restored by the
// constructor and destructor of TDialogSkript.
TDialogSkript* gSkript = nullptr;

const char* DialogName(TDateiDialog::TArt art) {
    switch (art) {
    case TDateiDialog::TArt::Oeffnen: return "Open";
    case TDateiDialog::TArt::OeffnenMehrfach: return "OpenMulti";
    case TDateiDialog::TArt::Speichern: return "Save";
    }
    return "";
}

// One pattern in Qt's form: "*.*" is every file (for Qt it would skip names
// without a dot). Qt's own dialog compares names without case.
QString QtMuster(const QString& muster) {
    return muster == QStringLiteral("*.*") ? QStringLiteral("*") : muster;
}

// The directory a dialog starts in; one that does not exist gives the
// current directory, as a dialog opened there would.
QString StartOrdner(const std::string& initialDir) {
    if (!initialDir.empty()) {
        const QString dir = QtPfad(initialDir);
        if (QFileInfo(dir).isDir()) return QDir(dir).absolutePath();
    }
    return QDir::currentPath();
}

// A relative name counts from basis, an absolute one stands for itself. The path is cleaned as
// text and need not exist: "/daten/a" and "../b.txt" give "/daten/b.txt".
std::string Absolut(const QString& basis, const std::string& name) {
    return PfadAusQt(QDir::cleanPath(QDir(basis).absoluteFilePath(QtPfad(name))));
}

// The extension a save dialog adds to a name that has none.
std::string MitStandardExt(const std::string& pfad, const std::string& defaultExt) {
    // ".txt" and "txt" mean the same. Only the part after the last slash is searched for a dot, so
    // "/a.b/regen" becomes "/a.b/regen.txt", while "regen.dat" and "regen." stay as they are.
    std::string ext = defaultExt;
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    if (ext.empty()) return pfad;
    const std::size_t slash = pfad.rfind('/');
    const std::string name = pfad.substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.empty() || name.find('.') != std::string::npos) return pfad;
    return pfad + "." + ext;
}

// The 1-based entry the user chose last. Depending on its options Qt names
// it with or without the hidden pattern part.
int GewaehlterFilter(const QFileDialog& dialog) {
    const QString gewaehlt = dialog.selectedNameFilter();
    const QStringList filters = dialog.nameFilters();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString& f = filters[i];
        // Cuts at the last " (", so parentheses within the description survive: "MD (alt) (*.md)"
        // also matches "MD (alt)".
        if (f == gewaehlt || f.left(f.lastIndexOf(QStringLiteral(" ("))) == gewaehlt)
            return static_cast<int>(i) + 1;
    }
    // No match; Execute then leaves FilterIndex unchanged.
    return 0;
}

QWidget* Besitzer(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }

}  // namespace

// Paths are bytes in the file system's encoding, unlike titles and filters, which go through
// FromAnsi. Mixing the two conversions would garble umlauts in names.
QString QtPfad(const std::string& pfad) { return QFile::decodeName(QByteArray::fromStdString(pfad)); }

std::string PfadAusQt(const QString& pfad) { return QFile::encodeName(pfad).toStdString(); }

// Keeps the file name whole and shortens the directory. With laenge 20,
// "/daten/regen/1990/koeln.dat" keeps 20 - 9 - 3 = 8 leading characters and becomes
// "/daten/r../koeln.dat". If not even one leading character fits, the file name stands alone, even
// when it is longer than laenge.
QString KurzPfadAnzeige(const std::string& pfad, std::size_t laenge) {
    const QString p = QtPfad(pfad);
    const auto m = static_cast<qsizetype>(laenge);
    if (p.size() <= m) return p;
    const QString datei = p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
    if (m > 3 && datei.size() < m - 3) return p.left(m - datei.size() - 3) + QStringLiteral("../") + datei;
    return datei;
}

QString DateiNameAnzeige(const std::string& pfad) { return QtPfad(DateiName(pfad)); }

// The filter alternates descriptions and patterns: "Regen|*.reg;*.txt|Alle|*.*" gives "Regen
// (*.reg *.txt)" and "Alle (*)". A last description without a pattern part is dropped, and an
// empty filter gives an empty list.
QStringList QtNameFilters(std::string_view filter) {
    const QStringList teile = FromAnsi(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QStringList muster;
        for (const QString& m : teile[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = m.trimmed();
            if (!t.isEmpty()) muster << QtMuster(t);
        }
        if (muster.isEmpty()) muster << QStringLiteral("*");
        // "*.*" and "*" have become the same pattern by now.
        muster.removeDuplicates();
        filters << teile[i].trimmed() + QStringLiteral(" (") + muster.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

void TDateiDialog::RichteEin(QFileDialog& dialog) const {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setWindowTitle(FromAnsi(Title));
    dialog.setAcceptMode(art_ == TArt::Speichern ? QFileDialog::AcceptSave
                                                 : QFileDialog::AcceptOpen);
    dialog.setFileMode(art_ == TArt::Speichern         ? QFileDialog::AnyFile
                       : art_ == TArt::OeffnenMehrfach ? QFileDialog::ExistingFiles
                                                       : QFileDialog::ExistingFile);
    QStringList filters = QtNameFilters(Filter);
    if (filters.isEmpty()) filters = QtNameFilters(kFilterAlle);
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1, the list from 0. A value out of range leaves the dialog's own
    // preselection.
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FilterIndex - 1]);
    // The directory is set before the file, so that a relative FileName refers to it.
    dialog.setDirectory(StartOrdner(InitialDir));
    if (!FileName.empty()) dialog.selectFile(QtPfad(FileName));
    QString ext = FromAnsi(DefaultExt);
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
}

bool TDateiDialog::Execute(QWidget* parent) {
    TDialogAufruf aufruf{DialogName(art_), Title, Filter, InitialDir, FileName};
    std::vector<std::string> namen;
    bool ok = false;
    // True means a script is active, even one that has run out of answers; ok is then false and
    // the call ends as cancelled.
    if (TDialogSkript::Antworte(aufruf, namen, ok)) {
        if (!ok || namen.empty()) return false;
        const QString basis = StartOrdner(InitialDir);
        Files.clear();
        for (const std::string& n : namen) {
            std::string pfad = Absolut(basis, n);
            // A real dialog adds the suffix itself through setDefaultSuffix; a scripted name gets
            // it here.
            if (art_ == TArt::Speichern) pfad = MitStandardExt(pfad, DefaultExt);
            Files.push_back(pfad);
        }
        FileName = Files.front();
        return true;
    }

    QFileDialog dialog(Besitzer(parent));
    RichteEin(dialog);
    QStringList gewaehlt;
    // Only saving can go round again: after the message the same dialog reopens, until the
    // directory exists or the user cancels. Opening leaves the loop at the first accepted choice.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted) return false;
        gewaehlt = dialog.selectedFiles();
        if (gewaehlt.isEmpty()) return false;
        if (art_ != TArt::Speichern) break;
        // Qt's dialog accepts a name in a directory that does not exist.
        const QFileInfo info(gewaehlt.front());
        if (info.absoluteDir().exists()) break;
        FehlerBox(ToAnsi(info.absolutePath()) + "\r\rDas Verzeichnis existiert nicht.", &dialog);
    }
    if (const int index = GewaehlterFilter(dialog)) FilterIndex = index;
    Files.clear();
    for (const QString& f : gewaehlt) Files.push_back(PfadAusQt(QDir::cleanPath(f)));
    FileName = Files.front();
    return true;
}

bool TOrdnerDialog::Execute(QWidget* parent) {
    TDialogAufruf aufruf{"Folder", Title, {}, {}, Folder};
    std::vector<std::string> namen;
    bool ok = false;
    if (TDialogSkript::Antworte(aufruf, namen, ok)) {
        if (!ok || namen.empty()) return false;
        // Folder is still the old value while the answer is resolved: with "/daten" present, "neu"
        // gives "/daten/neu".
        Folder = Absolut(StartOrdner(Folder), namen.front());
        return true;
    }
    TFolderDialog dialog(Besitzer(parent));
    dialog.SetShowPath(true);
    if (!Title.empty()) dialog.SetTitle(FromAnsi(Title));
    dialog.SetFolder(StartOrdner(Folder));
    if (!dialog.Execute()) return false;
    Folder = PfadAusQt(QDir::cleanPath(dialog.Folder()));
    return true;
}

// One object for the whole program, created at the first call. Settings left by one caller meet
// the next, so set the fields that matter before Execute.
TDateiDialog& OpenDialog1() {
    static TDateiDialog d(TDateiDialog::TArt::Oeffnen);
    return d;
}

TDateiDialog& OpenMultiDialog1() {
    static TDateiDialog d(TDateiDialog::TArt::OeffnenMehrfach);
    return d;
}

TDateiDialog& SaveDialog1() {
    static TDateiDialog d(TDateiDialog::TArt::Speichern);
    return d;
}

TOrdnerDialog& FolderDialog1() {
    static TOrdnerDialog d;
    return d;
}

// Scripts nest: the newest one answers, and its destructor puts the previous one back. They must
// therefore end in the reverse order of their creation.
TDialogSkript::TDialogSkript() : vorher_(gSkript) { gSkript = this; }

TDialogSkript::~TDialogSkript() { gSkript = vorher_; }

// Answers are queued and used up one per dialog, so Datei("a").Abbruch() confirms the first call
// with "a" and cancels the second.
TDialogSkript& TDialogSkript::Datei(std::string name) {
    antworten_.push_back({true, {std::move(name)}});
    return *this;
}

TDialogSkript& TDialogSkript::Dateien(std::vector<std::string> namen) {
    antworten_.push_back({true, std::move(namen)});
    return *this;
}

TDialogSkript& TDialogSkript::Abbruch() {
    antworten_.push_back({false, {}});
    return *this;
}

bool TDialogSkript::Antworte(const TDialogAufruf& aufruf, std::vector<std::string>& namen,
                             bool& bestaetigt) {
    if (!gSkript) return false;
    // A copy, because the recorded call also notes whether it was answered.
    TDialogAufruf a = aufruf;
    bestaetigt = false;
    namen.clear();
    if (!gSkript->antworten_.empty()) {
        TAntwort antwort = std::move(gSkript->antworten_.front());
        gSkript->antworten_.pop_front();
        a.Beantwortet = true;
        bestaetigt = antwort.ok;
        namen = std::move(antwort.namen);
    }
    // Calls beyond the last answer are recorded too, with Beantwortet left as it was.
    gSkript->aufrufe_.push_back(std::move(a));
    return true;
}

}  // namespace px
