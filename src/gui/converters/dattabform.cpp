/*
 * Takes a DAT file through every question up to the finished ASCII table and its closing message.
 * DatToTab asks for the source, reads its period, proposes a target name from the start of that
 * period, then fills the dialog and waits for OK. The entries become a TMD_Kopf and go with the
 * chosen paper to ConvertDatToTab, under a wait note and a progress window. A stage that is
 * cancelled or fails returns before the next one begins, so the engine starts only when all
 * answers are in. The dialog object is kept between runs, so the driver has to reset its fields
 * each time.
 */
#include "converters/dattabform.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <memory>

#include "engines/dattab.h"
#include "foundation/formbau.h"
#include "foundation/ansi.h"
#include "foundation/fehler.h"
#include "foundation/fontmass.h"
#include "foundation/mdreader.h"
#include "foundation/messageboxes.h"
#include "foundation/qtuserlink.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"

namespace px {

namespace {

// ReadDATZeitraum returns only a bool, so the driver itself supplies the number that ShowFehler
// needs.
constexpr int kFehlerKeinZeitraum = 20;

// The index into this table is also the id of the radio button, and kPapierTexte must keep the
// same order: id 1 shows the 12" text and yields kPapierZoll12.
constexpr std::uint8_t kPapiere[3] = {kPapierA4, kPapierZoll12, kPapierEndlos};
const char* const kPapierTexte[3] = {" A4 Einzel", " 12\" Einzel", " Endlos"};

const char* const kQuellFilter = "DAT-Dateien (*.dat)|*.dat|Alle Dateien (*.*)|*.*";
const char* const kZielFilter =
    "ASCII-Datei (*.tab,*.asc,*.txt)|*.tab;*.asc;*.txt|Alle Dateien (*.*)|*.*";

// A QPointer turns null when the parent deletes the dialog; the next call then builds a new one
// instead of using a dead pointer.
QPointer<TDAT_TAB_Form> gForm;

// The parent matters only when the form is created; later calls return the existing form whatever
// parent they pass.
TDAT_TAB_Form* DAT_TAB_Form(QWidget* parent) {
    if (!gForm) gForm = new TDAT_TAB_Form(parent);
    return gForm;
}

}  // namespace

// ---------------------------------------------------------------------------
// TDAT_TAB_Form

TDAT_TAB_Form::TDAT_TAB_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DAT_TAB_Form"));
    setWindowTitle(QStringLiteral("Angaben zur Konvertierung DAT --> ASCII-Tabelle"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    const TFontMass mass(this);

    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));

    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // Letters and digits; blanks stand for positions not typed.
    MaskEdit1->setInputMask(QStringLiteral("nnnn; "));
    MaskEdit1->setFixedWidth(mass.X(60));
    MaskEdit2 = new QLineEdit(this);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    MaskEdit2->setMaxLength(30);
    MaskEdit2->setMinimumWidth(mass.X(200));
    auto* station = new QLabel(QStringLiteral("&Station:"), this);
    station->setBuddy(MaskEdit1);
    auto* name = new QLabel(QStringLiteral("&Bezeichnung:"), this);
    name->setBuddy(MaskEdit2);

    RadioGroup1 = new QGroupBox(QStringLiteral("Papierformat"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    {
        auto* reihe = new QHBoxLayout(RadioGroup1);
        for (int i = 0; i < 3; ++i) {
            auto* knopf = new QRadioButton(QString::fromLatin1(kPapierTexte[i]), RadioGroup1);
            knopf->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
            // The explicit id i is what checkedId() and button(i) work with later; without it Qt
            // would assign ids of its own and the lookup in kPapiere would fail.
            RadioGroup1Items->addButton(knopf, i);
            reihe->addWidget(knopf, 1);
        }
    }
    TabAufWahl(RadioGroup1Items);

    // Sets both button pointers, so it must run before KnopfZeile reads them below.
    OkAbbruch(this, OKButton, CancelButton);

    auto* angaben = new QGridLayout;
    angaben->addWidget(new QLabel(QStringLiteral("Quelle:"), this), 0, 0);
    angaben->addWidget(Label9, 0, 1);
    angaben->addWidget(new QLabel(QStringLiteral("Ziel:"), this), 1, 0);
    angaben->addWidget(Label10, 1, 1);
    angaben->addWidget(station, 2, 0);
    angaben->addWidget(MaskEdit1, 2, 1, Qt::AlignLeft);
    angaben->addWidget(name, 3, 0);
    angaben->addWidget(MaskEdit2, 3, 1);
    angaben->setColumnStretch(1, 1);

    auto* knoepfe = KnopfZeile({OKButton, CancelButton});

    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(angaben);
    ganz->addWidget(RadioGroup1);
    ganz->addStretch();
    ganz->addLayout(knoepfe);

    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, 420, 200);
}

// checkedId() is -1 while no button is checked; that case falls back to the endless paper.
std::uint8_t TDAT_TAB_Form::Papier() const {
    const int i = RadioGroup1Items->checkedId();
    return i >= 0 && i < 3 ? kPapiere[i] : kPapierEndlos;
}

// A value that is not in kPapiere matches no button and leaves the selection as it was.
void TDAT_TAB_Form::SetzePapier(std::uint8_t papier) {
    for (int i = 0; i < 3; ++i)
        if (kPapiere[i] == papier) RadioGroup1Items->button(i)->setChecked(true);
}

void TDAT_TAB_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; position and focus then stay as the user left them.
    if (e->spontaneous()) return;
    CenterForm(this);
    MaskEdit1->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// The driver

void DatToTab(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen) {
    TDateiDialog& quelleDialog = OpenDialog1();
    quelleDialog.Richte("Quelldatei (DAT)", kQuellFilter, PfadDAT);
    if (!quelleDialog.Execute(parent)) return;
    // Copied out, because quelleDialog is only a reference to a dialog that other commands use
    // too.
    const std::string quelle = quelleDialog.FileName;

    // Read before the target is asked for: the start is needed for the proposed name, and a source
    // without a period ends the run before more questions come up.
    TDatumZeit anfang, ende;
    if (!ReadDATZeitraum(quelle, anfang, ende)) {
        ShowFehler(programmPfad, kFehlerKeinZeitraum, DateiZusatz(quelle), false);
        return;
    }

    TDateiDialog& zielDialog = SaveDialog1();
    zielDialog.Richte("Zieldatei (ASCII-Tabelle)", kZielFilter, PfadTAB);
    // Only the file name of the proposal goes into the field; the directory is already given to
    // the dialog by Richte.
    zielDialog.FileName = DateiName(TabNamenVorschlag(anfang, PfadTAB));
    if (!zielDialog.Execute(parent)) return;
    const std::string ziel = zielDialog.FileName;

    TDAT_TAB_Form* form = DAT_TAB_Form(parent);
    form->setWindowTitle(QStringLiteral("Angaben zur Konvertierung DAT --> ASCII-Tabelle"));
    form->Label9->setText(KurzPfadAnzeige(quelle, 60));
    form->Label10->setText(KurzPfadAnzeige(ziel, 60));
    // Overwrites what the previous run left in the shared form: station 000, an empty name,
    // endless paper.
    form->MaskEdit1->setText(QStringLiteral("000"));
    form->MaskEdit2->clear();
    form->SetzePapier(kPapierEndlos);
    if (form->exec() != QDialog::Accepted) return;

    TMD_Kopf kopf;
    // Trimmed before the length is cut, so outer blanks do not use up any of the 5 characters
    // kept. The name below is treated the same way with 30.
    kopf.Station = TrimLR(ToAnsi(form->MaskEdit1->text()));
    if (kopf.Station.size() > 5) kopf.Station.resize(5);
    kopf.Name = TrimLR(ToAnsi(form->MaskEdit2->text()));
    if (kopf.Name.size() > 30) kopf.Name.resize(30);
    // This dialog asks for no comment lines, so they go to the engine empty.
    for (std::string& z : kopf.Zeilen) z.clear();
    std::uint8_t papier = form->Papier();

    // The windows live only in the following block. They are gone before the error or success
    // message opens.
    int fehler = 0;
    {
        // The guard comes first, so no input reaches other windows meanwhile;
        // the table itself polls no Escape.
        TIDoFenster fenster(parent);
        // The link holds a pointer to fenster, so it is declared after it and thus destroyed
        // before it.
        TQtUserLink link(&fenster);
        std::unique_ptr<TMeldung1> note(new TMeldung1(parent));
        note->SetText("Konvertiere DAT --> ASCII/EXCEL ...\r" + AnsiPfad(quelle) + "\r" +
                      AnsiPfad(ziel) + "\r");
        ZeigeSofort(note.get());
        fenster.SetText("Daten aus " + DateiName(AnsiPfad(quelle)) + " lesen und schreiben.");
        ZeigeSofort(&fenster);
        ConvertDatToTab(quelle, ziel, konvOptionen, kopf, papier, fehler,
                        TTabTexte{AnsiPfad(quelle), AnsiPfad(ziel), HeuteText()}, link);
    }
    if (fehler != 0) {
        // Only the two codes named here concern the source; any other code is reported with the
        // target's name. kTabFehlerZeile, for example, shows the path of the DAT file.
        const bool amZiel = fehler != kTabFehlerQuelle && fehler != kTabFehlerZeile;
        ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler),
                   DateiZusatz(amZiel ? ziel : quelle), false);
        return;
    }
    InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "erfolgreich erstellt." + "\r", parent);
}

}  // namespace px
