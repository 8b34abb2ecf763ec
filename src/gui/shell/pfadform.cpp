/*
 * Shows a modal dialog in which the user edits eight start directories kept in global strings. The
 * table kZeilen ties a row's label to its string, and the same row index runs through the labels,
 * the edits and the "..." buttons. Pfadvorgaben drives the sequence: construct, LiesPfade, exec,
 * and SchreibPfade after OK. Until then the changed texts exist in the edits alone, so "Abbruch"
 * leaves the global paths as they were.
 */
#include "shell/pfadform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <string>

#include "foundation/fontmass.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"
#include "widgets/folderdialog.h"

namespace px {

namespace {

// pfad points at the global string itself, not at a copy, so one entry serves both reading and
// writing back.
struct Zeile {
    const char* beschriftung;
    std::string* pfad;
};

// The position in this table decides which edit and button belong to a path. Another row also
// needs larger Edit and Button arrays and a higher bound in the loops that count to 8.
const std::array<Zeile, 8> kZeilen = {{
    {"Startpfad *.DAT", &PfadDAT},
    {"Startpfad *.XLN", &PfadXLN},
    {"Startpfad *.TAB", &PfadTAB},
    {"Startpfad *.TXT", &PfadTXT},
    {"Startpfad *.MD", &PfadMD},
    {"Startpfad *.SM", &PfadSM},
    {"Startpfad *.ED, *.LWA", &PfadED},
    {"Startpfad *.BIN", &PfadBIN},
}};

}  // namespace

TPfadForm::TPfadForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PfadForm"));
    setWindowTitle(QStringLiteral("Eingabe der Dateipfade "));
    setToolTip(QStringLiteral("Vorgabe der Verzeichnisse nach den Dateitypen geordnet"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    SetzeFormGroesse(this, 481, 325);
    const TFontMass mass(this);

    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(mass.X(6));
    for (int i = 0; i < 8; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kZeilen[i].beschriftung), this);
        Edit[i] = new QLineEdit(this);
        Edit[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        Edit[i]->setFixedWidth(mass.X(305));
        label->setBuddy(Edit[i]);
        Button[i] = new QPushButton(QStringLiteral("..."), this);
        Button[i]->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        Button[i]->setFixedSize(mass.Groesse(21, 21));
        // Otherwise a "..." button holding the focus would become the default button, and Enter
        // would open the folder dialog instead of confirming with OK.
        Button[i]->setAutoDefault(false);
        connect(Button[i], &QPushButton::clicked, this, [this, i] { ButtonClick(i); });
        raster->addWidget(label, i, 0);
        raster->addWidget(Edit[i], i, 1);
        raster->addWidget(Button[i], i, 2);
    }

    AbbruchButton = new QPushButton(QStringLiteral("Abbruch"), this);
    AbbruchButton->setAutoDefault(false);
    connect(AbbruchButton, &QPushButton::clicked, this, &QDialog::reject);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(AbbruchButton);
    knoepfe->addWidget(OKButton);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(raster);
    spalte->addStretch();
    spalte->addLayout(knoepfe);

    FolderDialog1 = new TFolderDialog(this);
    FolderDialog1->SetShowPath(true);
}

void TPfadForm::LiesPfade() {
    for (int i = 0; i < 8; ++i) Edit[i]->setText(QtPfad(*kZeilen[i].pfad));
}

void TPfadForm::SchreibPfade() const {
    for (int i = 0; i < 8; ++i) {
        // "D:/Regen" followed by blanks is stored as "D:/Regen/". An edit with nothing but blanks
        // gives an empty path and gets no "/", which would name the root directory.
        std::string p = TrimR(PfadAusQt(Edit[i]->text()));
        if (!p.empty() && p.back() != '/') p += '/';
        *kZeilen[i].pfad = p;
    }
}

void TPfadForm::ButtonClick(int index) {
    FolderDialog1->SetFolder(Edit[index]->text());
    if (FolderDialog1->Execute()) Edit[index]->setText(FolderDialog1->Folder());
}

void TPfadForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for instance after minimizing; centring
    // then would move a window the user has already placed.
    if (!e->spontaneous()) {
        CenterForm(this);
        OKButton->setFocus();
    }
}

bool TPfadForm::Pfadvorgaben(QWidget* parent) {
    TPfadForm form(parent);
    form.LiesPfade();
    if (form.exec() != QDialog::Accepted) return false;
    form.SchreibPfade();
    return true;
}

}  // namespace px
