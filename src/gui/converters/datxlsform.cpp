/*
 * Collects the answers for turning a DAT file into a column table and then starts the engine.
 * DatToXls asks for source and target before the dialog, which shows both paths, and reads the
 * period between them because its start feeds the proposed target name. Station, name and three
 * comments travel in a TMD_Kopf to ConvertDatToXls, and a TDatXlsLauf brings back the line number
 * for an error in the data. A cancelled step ends the run without a message. The form is built
 * once and refilled for each run.
 */
#include "converters/datxlsform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "engines/datxls.h"
#include "engines/mdangaben.h"
#include "engines/xlstabelle.h"
#include "foundation/ansi.h"
#include "foundation/fehler.h"
#include "foundation/fontmass.h"
#include "foundation/formbau.h"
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

// The form's design client width; its height is what its rows need, so
// the buttons follow the last comment at any font.
constexpr int kDesignBreite = 470;

// Source and target as the labels show them.
constexpr std::size_t kPfadLaenge = 60;

// Used when ReadDATZeitraum returns false, which gives no error number of its own.
constexpr int kFehlerKeinZeitraum = 20;

const char* const kTitel = "Angaben zur Konvertierung DAT --> ASCII/EXCEL";
const char* const kQuellFilter = "DAT-Dateien (*.dat)|*.dat|Alle Dateien (*.*)|*.*";
const char* const kZielFilter =
    "ASCII/XLN-Dateien (*.xln,*.asc,*.txt)|*.xln;*.asc;*.txt|Alle Dateien (*.*)|*.*";

// Becomes null by itself when the parent deletes the form, which lets DAT_XLS_Form notice that and
// create another.
QPointer<TDAT_XLS_Form> gForm;

// Only the first call's parent takes effect, as long as that form exists.
TDAT_XLS_Form* DAT_XLS_Form(QWidget* parent) {
    if (!gForm) gForm = new TDAT_XLS_Form(parent);
    return gForm;
}

// An empty string stands for a cancelled dialog, and the driver tests for just that. The path is
// returned as a copy, independent of the shared dialog object.
std::string Quelldatei(QWidget* parent) {
    TDateiDialog& d = OpenDialog1();
    d.Richte("Quelldatei (DAT)", kQuellFilter, PfadDAT);
    return d.Execute(parent) ? d.FileName : std::string();
}

// Needs the start of the source's period, so it can run only after ReadDATZeitraum has succeeded.
// The proposal is cut to its file name, as the directory is set through Richte. Empty means
// cancelled, as in Quelldatei.
std::string Zieldatei(QWidget* parent, const TDatumZeit& anfang) {
    TDateiDialog& d = SaveDialog1();
    d.Richte("Zieldatei (ASCII/XLN)", kZielFilter, PfadXLN);
    d.FileName = DateiName(XlsNamenVorschlag(anfang, PfadXLN));
    return d.Execute(parent) ? d.FileName : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------
// TDAT_XLS_Form

TDAT_XLS_Form::TDAT_XLS_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DAT_XLS_Form"));
    setWindowTitle(U(kTitel));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));

    MaskEdit1 = TextEdit(this, "MaskEdit1", kToMDStationEingabe);
    // Letters and digits; blanks stand for positions not typed.
    MaskEdit1->setInputMask(QStringLiteral("nnnn; "));
    MaskEdit1->setFixedWidth(TFontMass(this).X(60));
    MaskEdit2 = TextEdit(this, "MaskEdit2", kToMDNameLaenge);
    MaskEdit3 = TextEdit(this, "MaskEdit3", kToMDKommentarLaenge);
    MaskEdit4 = TextEdit(this, "MaskEdit4", kToMDKommentarLaenge);
    MaskEdit5 = TextEdit(this, "MaskEdit5", kToMDKommentarLaenge);

    // Sets the two button pointers that KnopfZeile takes further down, so the order of these calls
    // matters.
    OkAbbruch(this, OKButton, CancelButton);

    auto* raster = new QGridLayout;
    raster->addWidget(Beschriftung("Quelle:", this), 0, 0);
    raster->addWidget(Label9, 0, 1);
    raster->addWidget(Beschriftung("Ziel:", this), 1, 0);
    raster->addWidget(Label10, 1, 1);
    raster->addWidget(Beschriftung("&Station:", this, MaskEdit1), 2, 0);
    // Column 1 takes all the spare width. Without AlignLeft, Qt would centre the field of fixed
    // width in it instead of lining it up with the others.
    raster->addWidget(MaskEdit1, 2, 1, Qt::AlignLeft);
    raster->addWidget(Beschriftung("&Bezeichnung:", this, MaskEdit2), 3, 0);
    raster->addWidget(MaskEdit2, 3, 1);
    raster->addWidget(Beschriftung("Kommentar &1:", this, MaskEdit3), 4, 0);
    raster->addWidget(MaskEdit3, 4, 1);
    raster->addWidget(Beschriftung("Kommentar &2:", this, MaskEdit4), 5, 0);
    raster->addWidget(MaskEdit4, 5, 1);
    raster->addWidget(Beschriftung("Kommentar &3:", this, MaskEdit5), 6, 0);
    raster->addWidget(MaskEdit5, 6, 1);
    raster->setColumnStretch(1, 1);

    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(raster);
    ganz->addLayout(KnopfZeile({OKButton, CancelButton}));

    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kDesignBreite, 0);
}

void TDAT_XLS_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Centre and focus only when the program shows the form. A show event from the window system,
    // such as a restore after minimising, must not move a window the user has placed.
    if (e->spontaneous()) return;
    CenterForm(this);
    MaskEdit1->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// The driver

void DatToXls(QWidget* parent, const std::string& programmPfad, const TKonvOptionen& konvOptionen) {
    const std::string quelle = Quelldatei(parent);
    if (quelle.empty()) return;

    TDatumZeit anfang, ende;
    // Also serves as the test that the source can be used at all. Only anfang is needed
    // afterwards, for the target's name.
    if (!ReadDATZeitraum(quelle, anfang, ende)) {
        ShowFehler(programmPfad, kFehlerKeinZeitraum, DateiZusatz(quelle), false);
        return;
    }

    const std::string ziel = Zieldatei(parent, anfang);
    if (ziel.empty()) return;

    TDAT_XLS_Form* form = DAT_XLS_Form(parent);
    form->setWindowTitle(U(kTitel));
    form->Label9->setText(KurzPfadAnzeige(quelle, kPfadLaenge));
    form->Label10->setText(KurzPfadAnzeige(ziel, kPfadLaenge));
    // The form still holds the entries of the last run. The station returns to 000 and the other
    // four fields are emptied, so no comment from an earlier file slips into this table.
    form->MaskEdit1->setText(QStringLiteral("000"));
    for (QLineEdit* e : {form->MaskEdit2, form->MaskEdit3, form->MaskEdit4, form->MaskEdit5}) e->clear();
    if (form->exec() != QDialog::Accepted) return;

    TMD_Kopf kopf;
    // Station and name pass through helpers of their own, while the comments are only trimmed; the
    // limit on their length is given to the edits in the constructor.
    kopf.Station = ToMDStation(ToAnsi(form->MaskEdit1->text()));
    kopf.Name = ToMDName(ToAnsi(form->MaskEdit2->text()));
    kopf.Zeilen[0] = TrimLR(ToAnsi(form->MaskEdit3->text()));
    kopf.Zeilen[1] = TrimLR(ToAnsi(form->MaskEdit4->text()));
    kopf.Zeilen[2] = TrimLR(ToAnsi(form->MaskEdit5->text()));

    int fehler = 0;
    // Filled by the engine through the pointer passed below; the driver reads its FehlerZeile only
    // for kDatXlsFehlerZahl.
    TDatXlsLauf lauf;
    {
        // No progress and no Escape: the guard only keeps input from other
        // windows while the note comes up.
        TWorkGuard guard;
        TMeldung1 note(parent);
        note.SetText("Konvertiere DAT --> ASCII/EXCEL ...\r" + AnsiPfad(quelle) + "\r" + AnsiPfad(ziel) + "\r");
        ZeigeSofort(&note);
        ConvertDatToXls(quelle, ziel, konvOptionen, kopf, fehler, AnsiPfad(quelle), &lauf);
    }
    // Guard and note went out of scope with the block above, so neither is still up when a message
    // box opens.
    if (fehler == 0) {
        InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "erfolgreich erstellt." + "\r", parent);
        return;
    }
    TFehlerOrt ort;
    // Decides which place the message names. kDatXlsFehlerZahl gives the source and its line,
    // kDatXlsFehlerQuelle the source alone, and every other code the target.
    switch (fehler) {
        case kDatXlsFehlerZahl:
            ort.Datei = quelle;
            ort.Zeile = lauf.FehlerZeile;
            break;
        case kDatXlsFehlerQuelle:
            ort.Datei = quelle;
            break;
        default:
            ort.Datei = ziel;
    }
    // The code goes to ShowFehler as a 16-bit number, so the engine's codes have to fit into that
    // range.
    ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler), ort.Text(), false);
}

}  // namespace px
