/*
 * Converts a rain data file to an ASCII/EXCEL table after asking the user for the details.
 * MDEDToXls leads the run: it asks for the source, finds its kind, period and head, asks for the
 * target and hands a TMDXlsVorgabe to the dialog. The dialog lives on between runs, so it is
 * filled anew before it is shown and read back as a TMDXlsEingabe after OK. The choices go into
 * the caller's options and rain pause before the conversion starts. Cancelling at a file dialog,
 * the period question or the form ends the run before that.
 */
#include "converters/mdxlsform.h"

#include <QButtonGroup>
#include <QCheckBox>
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
#include <algorithm>

#include "engines/mdangaben.h"
#include "engines/mdxls.h"
#include "engines/xlstabelle.h"
#include "foundation/formbau.h"
#include "foundation/ansi.h"
#include "foundation/fehler.h"
#include "foundation/fontmass.h"
#include "foundation/messageboxes.h"
#include "foundation/qtuserlink.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"
#include "widgets/spinedit.h"

namespace px {

namespace {

// The form's design client size.
constexpr int kDesignBreite = 470;
constexpr int kDesignHoehe = 430;

// Source and target as the labels show them.
constexpr std::size_t kPfadLaenge = 60;

// The rain pause: the range of the settings' own dialog, so a pause chosen
// there survives an OK here.
constexpr int kPauseMin = 1;
// MDEDToXls clamps to the same two limits, which also keeps its cast to 16 bits free of loss.
constexpr int kPauseMax = 720;

const char* const kQuellFilter =
    "Alle Dateien (*.*)|*.*|MD-Datei (*.dat,*.md,*.??m,*.reg)|*.dat;*.md;*.??m;*.reg|"
    "ED/ES-Datei (*.ed, *.es)|*.ed;*.es|SM-Datei (*.reg, *.sm)|*.reg;*.sm";
const char* const kZielFilter =
    "ASCII/XLN-Dateien (*.xln,*.asc,*.txt)|*.xln;*.asc;*.txt|Alle Dateien (*.*)|*.*";

// The position of a text is the index that travels as TrennerIndex, so the order must agree with
// XlsTrennerIndex and XlsTrenner: 0 is the tabulator, 5 the semicolon.
const char* const kTrennerTexte[kXlsTrennerAnzahl] = {" Tabulator", " 1 Leerzeichen", " 2 Leerzeichen",
                                                      " | -Strich", " Komma", " Semikolon"};
// The index equals the value of Dezimalkomma: 0 for the point, 1 for the comma.
const char* const kDezimalTexte[2] = {" Punkt", " Komma"};

// A QPointer turns null when the form is deleted, for instance together with its parent, so
// MDED_XLS_Form then builds a new one instead of returning a dangling pointer.
QPointer<TMDED_XLS_Form> gForm;

TNumSpinEdit* SpinEdit(QWidget* parent, const char* name, int min, int max) {
    auto* edit = new TNumSpinEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetMinValue(min);
    edit->SetMaxValue(max);
    edit->setFixedWidth(TFontMass(parent).X(60));
    return edit;
}

// Blanks go before the cut, so leading ones do not use up the length: "  Nord" with a limit of 5
// gives "Nord". The cut counts the characters after the conversion to ANSI.
std::string Gekuerzt(const QString& text, std::size_t laenge) {
    std::string s = TrimLR(ToAnsi(text));
    if (s.size() > laenge) s.resize(laenge);
    return s;
}

// An empty string means the user cancelled; the driver ends the run on it.
std::string Quelldatei(QWidget* parent) {
    TDateiDialog& d = OpenDialog1();
    d.Richte("Quelldatei (MD/ED/ES/SM)", kQuellFilter, PfadMD);
    return d.Execute(parent) ? d.FileName : std::string();
}

// The proposed name is made from the start of the data, so the source has to be examined before
// this is called. As with the source, an empty string means cancelled.
std::string Zieldatei(QWidget* parent, const TDatumZeit& anfang) {
    TDateiDialog& d = SaveDialog1();
    d.Richte("Zieldatei (ASCII/XLN)", kZielFilter, PfadXLN);
    d.FileName = DateiName(XlsNamenVorschlag(anfang, PfadXLN));
    return d.Execute(parent) ? d.FileName : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------
// TMDED_XLS_Form

TMDED_XLS_Form::TMDED_XLS_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MDED_XLS_Form"));
    setWindowTitle(QStringLiteral("Angaben zur Konvertierung MD/ED/ES/SM --> ASCII/EXCEL"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    const TFontMass mass(this);

    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));

    auto* zieldatei = new QGroupBox(QStringLiteral("Vorgaben zur Zieldatei (ASCII/EXCEL-Format)"), this);
    zieldatei->setObjectName(QStringLiteral("GroupBox3"));
    RadioGroup4 = new QGroupBox(QStringLiteral(" &Trennzeichen "), zieldatei);
    RadioGroup4->setObjectName(QStringLiteral("RadioGroup4"));
    RadioGroup4Items = Knopfgruppe(RadioGroup4, kTrennerTexte, kXlsTrennerAnzahl);
    RadioGroup5 = new QGroupBox(QStringLiteral(" &Dezimal-Trennzeichen "), zieldatei);
    RadioGroup5->setObjectName(QStringLiteral("RadioGroup5"));
    RadioGroup5Items = Knopfgruppe(RadioGroup5, kDezimalTexte, 2);

    GroupBox1 = new QGroupBox(QStringLiteral(" &Ausgabeumfang "), zieldatei);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RBtn1 = new QRadioButton(QStringLiteral(" nur Niederschlagswerte"), GroupBox1);
    RBtn1->setObjectName(QStringLiteral("RBtn1"));
    RBtn2 = new QRadioButton(QStringLiteral(" mit Ereignisangaben"), GroupBox1);
    RBtn2->setObjectName(QStringLiteral("RBtn2"));
    CB_Nullwerte = new QCheckBox(QStringLiteral(" Nullwerte mit ausgeben"), GroupBox1);
    CB_Nullwerte->setObjectName(QStringLiteral("CB_Nullwerte"));
    Knopfgruppe(GroupBox1, {RBtn1, RBtn2});
    // clicked comes from the user and not from setChecked, so code that sets these buttons must
    // call RBtnClick itself, as ZeigeVorgabe does.
    connect(RBtn1, &QRadioButton::clicked, this, &TMDED_XLS_Form::RBtnClick);
    connect(RBtn2, &QRadioButton::clicked, this, &TMDED_XLS_Form::RBtnClick);
    {
        auto* spalte = new QVBoxLayout(GroupBox1);
        spalte->addWidget(RBtn1);
        spalte->addWidget(RBtn2);
        spalte->addWidget(CB_Nullwerte);
    }
    {
        auto* rechts = new QVBoxLayout;
        rechts->addWidget(RadioGroup5);
        rechts->addWidget(GroupBox1);
        rechts->addStretch();
        auto* reihe = new QHBoxLayout(zieldatei);
        reihe->addWidget(RadioGroup4);
        reihe->addLayout(rechts, 1);
    }

    GroupBox2 = new QGroupBox(QStringLiteral(" Vorgaben zur Behandlung von Niederschlagsereignissen "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    NumSpinEdit2 = SpinEdit(GroupBox2, "NumSpinEdit2", kToMDNAufteilungMin, kToMDNAufteilungMax);
    NumSpinEdit1 = SpinEdit(GroupBox2, "NumSpinEdit1", kPauseMin, kPauseMax);
    {
        auto* aufteilung = new QLabel(QStringLiteral("&Lineare Niederschlagsaufteilung bis"), GroupBox2);
        aufteilung->setBuddy(NumSpinEdit2);
        auto* raster = new QGridLayout(GroupBox2);
        raster->addWidget(aufteilung, 0, 0);
        raster->addWidget(NumSpinEdit2, 0, 1);
        raster->addWidget(new QLabel(QStringLiteral("Minuten."), GroupBox2), 0, 2);
        raster->addWidget(new QLabel(QStringLiteral("(Aufteilung nur beim ED- u. ES-Format auf Minutenangaben.)"),
                                     GroupBox2),
                          1, 0, 1, 3);
        raster->addWidget(new QLabel(QStringLiteral("Pause zwischen Regenereignissen"), GroupBox2), 2, 0);
        raster->addWidget(NumSpinEdit1, 2, 1);
        raster->addWidget(new QLabel(QStringLiteral("Minuten."), GroupBox2), 2, 2);
        raster->setColumnStretch(3, 1);
    }
    GroupBox2->hide();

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

    // Both buttons are created here through the reference parameters, so this must come before the
    // button row uses them.
    OkAbbruch(this, OKButton, CancelButton);

    auto* dateien = new QGridLayout;
    dateien->addWidget(new QLabel(QStringLiteral("Quelle:"), this), 0, 0);
    dateien->addWidget(Label9, 0, 1);
    dateien->addWidget(new QLabel(QStringLiteral("Ziel:"), this), 1, 0);
    dateien->addWidget(Label10, 1, 1);
    dateien->setColumnStretch(1, 1);

    auto* angaben = new QGridLayout;
    angaben->addWidget(station, 0, 0);
    angaben->addWidget(MaskEdit1, 0, 1, Qt::AlignLeft);
    angaben->addWidget(name, 1, 0);
    angaben->addWidget(MaskEdit2, 1, 1);
    angaben->setColumnStretch(1, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OKButton);
    knoepfe->addWidget(CancelButton);

    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(dateien);
    ganz->addWidget(zieldatei);
    ganz->addWidget(GroupBox2);
    ganz->addLayout(angaben);
    ganz->addStretch();
    ganz->addLayout(knoepfe);

    // The tab order follows the layouts, so they must be complete by now.
    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kDesignBreite, kDesignHoehe);
}

// Only the enabling changes here. A check mark in CB_Nullwerte survives the switch to events,
// greyed out, and comes back into force if the user returns to RBtn1; Eingabe removes it when
// events are chosen.
void TMDED_XLS_Form::RBtnClick() {
    const bool ereignisse = RBtn2->isChecked();
    NumSpinEdit1->setEnabled(ereignisse);
    CB_Nullwerte->setEnabled(!ereignisse);
}

// The same form serves run after run, so a control left out here would show the entry of the run
// before.
void TMDED_XLS_Form::ZeigeVorgabe(const TMDXlsVorgabe& v) {
    Label9->setText(FromAnsi(KurzPfad(v.Quelle, kPfadLaenge)));
    Label10->setText(FromAnsi(KurzPfad(v.Ziel, kPfadLaenge)));
    GroupBox2->show();
    SetzeIndex(RadioGroup4Items, v.TrennerIndex);
    // A value other than 1 selects the point, so an odd setting cannot leave the group without a
    // choice.
    SetzeIndex(RadioGroup5Items, v.Dezimalkomma == 1 ? 1 : 0);
    RBtn1->setChecked(true);
    CB_Nullwerte->setChecked(false);
    NumSpinEdit2->SetValue(v.NAufteilungBis);
    // The limit is shown even where it does not apply. Eingabe still reads it, so for an MD or SM
    // source the stored setting goes through the dialog and back.
    NumSpinEdit2->setEnabled(v.Aufteilung);
    NumSpinEdit1->SetValue(v.Regenpause);
    // setChecked above sends no clicked signal; without this call the enabling of the last run
    // would remain.
    RBtnClick();
    MaskEdit1->setText(FromAnsi(v.Station));
    MaskEdit2->setText(FromAnsi(v.Name));
}

// Not const, because it commits half-typed numbers and may clear a check box.
TMDXlsEingabe TMDED_XLS_Form::Eingabe() {
    NumSpinEdit2->interpretText();
    NumSpinEdit1->interpretText();
    TMDXlsEingabe e;
    // checkedId gives -1 when no button is checked; that becomes 0, the tabulator.
    e.TrennerIndex = std::max(0, RadioGroup4Items->checkedId());
    e.Dezimalkomma = RadioGroup5Items->checkedId() == 1 ? 1 : 0;
    e.Ereignisse = RBtn2->isChecked();
    // The box may still be checked from before the switch to events. Clearing it before it is read
    // keeps events and zero rows from both being returned.
    if (e.Ereignisse) CB_Nullwerte->setChecked(false);
    e.Nullwerte = CB_Nullwerte->isChecked();
    e.NAufteilungBis = NumSpinEdit2->Value();
    e.Regenpause = NumSpinEdit1->Value();
    // The input mask of this field has four positions, so the limit of 5 does not shorten what was
    // typed.
    e.Station = Gekuerzt(MaskEdit1->text(), 5);
    e.Name = Gekuerzt(MaskEdit2->text(), 30);
    return e;
}

// The controls are read after exec has returned; the form is hidden by then but still holds its
// entries.
std::optional<TMDXlsEingabe> TMDED_XLS_Form::Ausfuehren(const TMDXlsVorgabe& v) {
    ZeigeVorgabe(v);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return Eingabe();
}

void TMDED_XLS_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show event comes from the window system, for example when the window is
    // restored. Leaving here keeps the position and focus the user had.
    if (e->spontaneous()) return;
    CenterForm(this);
    OKButton->setFocus(Qt::OtherFocusReason);
}

// The parent counts only when the form is created; later calls get the existing form with its
// first parent.
TMDED_XLS_Form* MDED_XLS_Form(QWidget* parent) {
    if (!gForm) gForm = new TMDED_XLS_Form(parent);
    return gForm;
}

// ---------------------------------------------------------------------------
// The driver

void MDEDToXls(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen,
               std::int32_t& regenpause) {
    const std::string quelle = Quelldatei(parent);
    if (quelle.empty()) return;

    TXlsArt art = TXlsArt::MD;
    TDatumZeit anfang, ende;
    TMD_Kopf kopf;
    // The head is read only if the kind was recognised, because XlsKopf needs art. The first error
    // found is the one reported.
    int fehler = XlsQuellArtFehler(quelle, art, anfang, ende);
    if (fehler == 0) fehler = XlsKopf(quelle, art, kopf);
    if (fehler != 0) {
        ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler), DateiZusatz(quelle), false);
        return;
    }

    const std::string ziel = Zieldatei(parent, anfang);
    if (ziel.empty()) return;
    // The question appears only for a period that XlsZeitraumAusserhalb objects to; a "no" ends
    // the run with the options unchanged.
    if (XlsZeitraumAusserhalb(anfang, ende) && !FrageBox(kXlsZeitraumFrage, parent)) return;

    TMDXlsVorgabe v;
    // The AnsiPfad forms are for display. The conversion gets quelle and ziel as the file dialogs
    // returned them.
    v.Quelle = AnsiPfad(quelle);
    v.Ziel = AnsiPfad(ziel);
    v.TrennerIndex = XlsTrennerIndex(konvOptionen.Trenner);
    v.Dezimalkomma = konvOptionen.Dezimalkomma;
    v.NAufteilungBis = konvOptionen.NAufteilungBis;
    // The split limit can be edited for ED and ES sources; for MD and SM its field is greyed out.
    v.Aufteilung = art == TXlsArt::ED || art == TXlsArt::ES;
    v.Regenpause = regenpause;
    v.Station = kopf.Station;
    v.Name = kopf.Name;
    const std::optional<TMDXlsEingabe> e = MDED_XLS_Form(parent)->Ausfuehren(v);
    if (!e) return;
    // The choices are kept as soon as OK is pressed, so they stay as presets for the next run even
    // if the conversion fails or is stopped.
    konvOptionen.Trenner = std::string(XlsTrenner(e->TrennerIndex));
    konvOptionen.Dezimalkomma = e->Dezimalkomma;
    konvOptionen.NAufteilungBis = e->NAufteilungBis;
    regenpause = e->Regenpause;
    kopf.Station = e->Station;
    kopf.Name = e->Name;
    // The text lines of the source's head are emptied, so the conversion receives only the station
    // and name confirmed in the dialog along with the rest of the head.
    for (std::string& z : kopf.Zeilen) z.clear();

    TXlsLauf lauf;
    {
        // The guard first, so an Escape pressed as the windows come is caught.
        TIDoFenster fenster(parent);
        TQtUserLink link(&fenster);
        TMeldung1 note(parent);
        note.SetText("Konvertiere MD/ED/ES/SM --> ASCII/EXCEL ...\r" + AnsiPfad(quelle) + "\r" + AnsiPfad(ziel) +
                     "\r");
        ZeigeSofort(&note);
        fenster.SetText("Konvertiere " + DateiName(AnsiPfad(quelle)) + ".");
        ZeigeSofort(&fenster);
        // The clamp covers the value handed over and leaves regenpause itself alone: 0 would go in
        // as 1, and 1000 as 720.
        ConvertMDToXls(quelle, ziel, static_cast<std::uint16_t>(std::clamp(regenpause, kPauseMin, kPauseMax)),
                       konvOptionen, kopf, e->Nullwerte, e->Ereignisse, fehler, link, AnsiPfad(quelle), &lauf);
    }
    // The block above has ended, so the wait windows and the link are gone before a message box
    // opens.
    if (fehler == 0) {
        InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "erfolgreich erstellt." + "\r", parent);
        return;
    }
    TFehlerOrt ort;
    // The error decides which file the message names: the target for errors of writing or choosing
    // it, otherwise the source with the line the run noted in lauf. After a stop by the user no
    // file is named.
    switch (fehler) {
        case kXlsFehlerAbbruch:
            break;
        case kXlsFehlerZielIstQuelle:
        case kXlsFehlerZiel:
        case kXlsFehlerUnvollstaendig:
            ort.Datei = ziel;
            break;
        default:
            ort.Datei = quelle;
            ort.Zeile = lauf.FehlerZeile;
    }
    ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler), ort.Text(), false);
}

}  // namespace px
