/*
 * Runs the modal dialog that computes a design rain series and shows it as a table and a bar
 * chart, with output to an MD file, printer, picture file or clipboard. Werte is the shared state:
 * Berechne_BtnClick gathers the inputs, has BerechneRegenreihe update Werte, and then the edits,
 * table and chart are redrawn from it. The ATV checkbox switches the table between display and
 * entry of rain depths, so formatting, reading and drawing all ask for its state.
 * RegenreihenModellregen keeps one form per parent and starts each run with fresh values.
 */
#include "evaluation/regenreiheform.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "engines/mdangaben.h"
#include "evaluation/balkenchart.h"
#include "evaluation/fensterbild.h"
#include "evaluation/statistikausgabe.h"
#include "foundation/formbau.h"
#include "foundation/ansi.h"
#include "foundation/anzeigezahl.h"
#include "foundation/datetime.h"
#include "foundation/fehler.h"
#include "foundation/fontmass.h"
#include "foundation/messageboxes.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"
#include "shell/programmstart.h"
#include "widgets/aligngrid.h"
#include "widgets/numedit.h"

namespace px {

namespace {

// Design client sizes.
constexpr int kFormBreite = 700;
constexpr int kFormHoehe = 560;
constexpr int kOutBreite = 420;
constexpr int kOutHoehe = 300;
constexpr int kClipBreite = 260;
constexpr int kClipHoehe = 150;

// The table: four groups of (t, r or N-sum, h, spacer), nine intervals each.
constexpr int kSpalten = 15;
// Two heading rows plus nine interval rows. The fifteen columns are four groups of four less the
// spacer after the last group, which gives room for 36 intervals.
constexpr int kZeilen = 11;
constexpr int kKopfZeilen = 2;
constexpr int kGruppeZeilen = 9;

const char* const kDiagrammFilter =
    "Bitmap (*.bmp)|*.bmp|Windows MetaFile (*.wmf)|*.wmf|Enhanced Metafile (*.emf)|*.emf";
// In the order of kDiagrammFilter, because DiagrammDateiName picks the entry by the dialog's
// filter index.
const char* const kFilterEndungen[] = {".bmp", ".wmf", ".emf"};

TNumEdit* Zahl(QWidget* eltern, const char* name, double min, double max, int stellen) {
    auto* e = new TNumEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->SetDecimals(stellen);
    e->SetMinValue(min);
    e->SetMaxValue(max);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(TFontMass(eltern).X(60));
    return e;
}

QLabel* Beschriftung(QWidget* eltern, const char* text, QWidget* buddy = nullptr) {
    auto* l = new QLabel(U(text), eltern);
    if (buddy) l->setBuddy(buddy);
    return l;
}

QPushButton* Knopf(QWidget* eltern, const char* name, const char* text) {
    auto* k = new QPushButton(U(text), eltern);
    k->setObjectName(QString::fromLatin1(name));
    // Buttons in a QDialog are auto-default and would take over the Enter key on focus. Switched
    // off, Enter stays with the one button set as default.
    k->setAutoDefault(false);
    return k;
}

// The upper-cased extension of a path's file name, "" when it has none.
std::string EndungGross(const std::string& pfad) {
    const std::size_t schraeg = pfad.rfind('/');
    const std::size_t punkt = pfad.rfind('.');
    // A dot in a directory name is no extension: "/a.b/bild" yields "".
    if (punkt == std::string::npos || (schraeg != std::string::npos && punkt < schraeg)) return {};
    return UpperStr(pfad.substr(punkt));
}

// Cuts off the fraction, so 7.9 becomes 7. Values outside the range and NaN, for which both
// comparisons are false, give -1, because casting them to int would be undefined.
int Ganz(double v) { return v > -1e6 && v < 1e6 ? static_cast<int>(std::trunc(v)) : -1; }

// The parent owns the form and may delete it. QPointer then turns null by itself, so no dangling
// pointer is left behind.
QPointer<TRegenreihe_Form> gForm;

}  // namespace

// ---- TRegenreihe_Out_Form ---------------------------------------------------

TRegenreihe_Out_Form::TRegenreihe_Out_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Regenreihe_Out_Form"));
    setWindowTitle(QStringLiteral("Ausgabe als MD-Datei"));
    const TFontMass mass(this);

    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DateTimePicker1->setDateRange(QDate(kErstesJahr, 1, 1), QDate(kLetztesJahr, 12, 31));
    DateTimePicker1->setCalendarPopup(true);
    // Minutes only: a start with seconds would stamp every amount one interval late.
    DateTimePicker3 = new QTimeEdit(this);
    DateTimePicker3->setObjectName(QStringLiteral("DateTimePicker3"));
    DateTimePicker3->setDisplayFormat(QStringLiteral("HH:mm"));

    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // Up to five letters or digits, none of them required; unused places show as blanks.
    MaskEdit1->setInputMask(QStringLiteral("nnnnn; "));
    MaskEdit1->setMinimumWidth(mass.X(50));
    MaskEdit2 = new QLineEdit(this);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    MaskEdit2->setMaxLength(kToMDNameLaenge);

    RadioGroup3 = new QGroupBox(QStringLiteral("Datei&format"), this);
    RadioGroup3->setObjectName(QStringLiteral("RadioGroup3"));
    // Zeige and Auswahl address these buttons by position: 0 for Extran, 1 for Kosim. Reordering
    // the texts means changing both methods.
    RadioGroup3Items = Knopfgruppe(RadioGroup3, {"E&xtran", "&Kosim"});
    RadioGroup2 = new QGroupBox(QStringLiteral("&Koordinatensystem"), this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    // The position is the index that Zeige derives from Kennung and that Auswahl passes to
    // ToMDKennung.
    RadioGroup2Items = Knopfgruppe(RadioGroup2, {"Gauß-Krüger (GKK)", "Örtliche Koordinaten (ORT)",
                                                 "Polarkoordinaten (GEO)"});

    TStationsVorlage vorlage;
    vorlage.KoordTitel = nullptr;
    vorlage.KoordHinweise = {};
    koordinaten_ = KoordinatenFelder(this, vorlage);
    MaskEdit6 = koordinaten_.X;
    MaskEdit7 = koordinaten_.Y;
    MaskEdit8 = koordinaten_.Z;

    OkAbbruch(this, OKButton, CancelButton);

    auto* oben = new QGridLayout;
    oben->addWidget(Beschriftung(this, "Datei:"), 0, 0);
    oben->addWidget(Label10, 0, 1, 1, 3);
    oben->addWidget(Beschriftung(this, "Beginn am:", DateTimePicker1), 1, 0);
    oben->addWidget(DateTimePicker1, 1, 1);
    oben->addWidget(Beschriftung(this, "Startzeit:", DateTimePicker3), 1, 2);
    oben->addWidget(DateTimePicker3, 1, 3);
    oben->addWidget(Beschriftung(this, "&Station:", MaskEdit1), 2, 0);
    auto* station = new QHBoxLayout;
    station->addWidget(MaskEdit1);
    station->addStretch();
    oben->addLayout(station, 2, 1);
    oben->addWidget(Beschriftung(this, "&Bezeichnung:", MaskEdit2), 3, 0);
    oben->addWidget(MaskEdit2, 3, 1, 1, 3);
    oben->setColumnStretch(3, 1);

    auto* koordinaten = new QGridLayout;
    // KoordZeilen returns a row index for this grid, and that row takes the spare height, which
    // keeps the coordinate rows together at the top.
    koordinaten->setRowStretch(koordinaten_.KoordZeilen(koordinaten), 1);

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(RadioGroup3);
    mitte->addWidget(RadioGroup2);
    mitte->addLayout(koordinaten);

    auto* knoepfe = KnopfZeile({OKButton, CancelButton});

    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(oben);
    ganz->addLayout(mitte);
    ganz->addStretch();
    ganz->addLayout(knoepfe);
    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kOutBreite, kOutHoehe);
}

// Overwrites every input, so nothing remains of an earlier run even though the dialog object is
// reused.
void TRegenreihe_Out_Form::Zeige(const std::string& ziel, const TModellregenAusgabe& a) {
    Label10->setText(KurzPfadAnzeige(ziel, 60));
    DateTimePicker1->setDate(QDate(a.Start.Jahr, a.Start.Monat, a.Start.Tag));
    DateTimePicker3->setTime(QTime(a.Start.Stunde, a.Start.Minute));
    MaskEdit1->setText(FromAnsi(a.Station));
    MaskEdit2->setText(FromAnsi(a.Name));
    SetzeIndex(RadioGroup3Items, a.NullSaetze ? 0 : 1);
    // Any Kennung other than ORT or GEO selects the first button, GKK.
    SetzeIndex(RadioGroup2Items, a.Kennung == "ORT" ? 1 : a.Kennung == "GEO" ? 2 : 0);
    koordinaten_.ZeigeKoordinaten(a.X, a.Y, a.Z);
}

// Collects the inputs into a new record. Texts go back from Unicode to ANSI and through the ToMD
// functions, which yield the form the record holds. Date and time are not judged here;
// WriteModellregenMD checks them.
TModellregenAusgabe TRegenreihe_Out_Form::Auswahl() const {
    TModellregenAusgabe a;
    a.Station = ToMDStation(ToAnsi(MaskEdit1->text()));
    a.Name = ToMDName(ToAnsi(MaskEdit2->text()));
    // Compared with 1 rather than 0, so that no checked button (-1) counts as Extran.
    a.NullSaetze = RadioGroup3Items->checkedId() != 1;
    a.Kennung = ToMDKennung(RadioGroup2Items->checkedId());
    a.X = ToMDKoordinate(ToAnsi(MaskEdit6->text()));
    a.Y = ToMDKoordinate(ToAnsi(MaskEdit7->text()));
    a.Z = ToMDKoordinate(ToAnsi(MaskEdit8->text()));
    const QDate d = DateTimePicker1->date();
    const QTime t = DateTimePicker3->time();
    // In the order day, month, year, hour, minute, second. Seconds are fixed at 0 because the time
    // field has none.
    a.Start = {d.day(), d.month(), d.year(), t.hour(), t.minute(), 0};
    return a;
}

// ---- TSaveClip_Frm ------------------------------------------------------------

TSaveClip_Frm::TSaveClip_Frm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SaveClip_Frm"));
    setWindowTitle(QStringLiteral("Zwischenablage"));
    RadioGroup1 = new QGroupBox(QStringLiteral("Kopieren in Zwischenablage als ..."), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = Knopfgruppe(RadioGroup1, {" Bitmap", " Metafile", " Enhanced Metafile"});
    // Preselects the metafile. The choice is set only here, so a later opening of the same dialog
    // shows what was picked last.
    SetzeIndex(RadioGroup1Items, 1);
    OkAbbruch(this, OKButton, CancelButton);
    auto* knoepfe = KnopfZeile({OKButton, CancelButton});
    auto* ganz = new QVBoxLayout(this);
    ganz->addWidget(RadioGroup1);
    ganz->addLayout(knoepfe);
    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kClipBreite, kClipHoehe);
}

// 0 bitmap, 1 metafile, 2 enhanced metafile. With no button checked checkedId is -1, which is read
// as bitmap.
int TSaveClip_Frm::Wahl() const { return std::max(0, RadioGroup1Items->checkedId()); }

// ---- TRegenreihe_Form ---------------------------------------------------------------

TRegenreihe_Form::TRegenreihe_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Regenreihe_Form"));
    setWindowTitle(QStringLiteral("Berechnung von Regenreihen"));
    setToolTip(U("Berechnungen mit Reinhold'schen Regenreihen"));
    const TFontMass mass(this);

    NumEdit1 = Zahl(this, "NumEdit1", 0.05, 4, 2);
    NumEdit2 = Zahl(this, "NumEdit2", 5, 500, 2);
    NumEdit3 = Zahl(this, "NumEdit3", 0.1, 100, 2);
    // AnzahlIntervalleChange tests against the same limits before it writes to Werte, so the range
    // of this edit and the next must stay tied to these constants.
    NumEdit4 = Zahl(this, "NumEdit4", kRegendauerMin, kRegendauerMax, 0);
    NumEdit5 = Zahl(this, "NumEdit5", kIntervallbreiteMin, kIntervallbreiteMax, 0);

    RadioGroup1 = new QGroupBox(QStringLiteral("Ausgangswert"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // Position 1 means that N governs; Berechne_BtnClick and Werte_Aktualisieren rely on it.
    RadioGroup1Items = Knopfgruppe(RadioGroup1, {" r    ist maßgebend", " N  ist maßgebend"});
    RadioGroup2 = new QGroupBox(QStringLiteral("Regen-&Typ"), this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2Items = Knopfgruppe(RadioGroup2, {" Blockregen", " Euler 1", " Euler 2"});

    StaticText6 = Beschriftung(this, "Gesamtsumme:");
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label6->setMinimumWidth(mass.X(50));
    StaticText7 = Beschriftung(this, "mm");
    CB_LNachATVneu = new QCheckBox(U("Berechnung nach ATV-A118 .........."), this);
    CB_LNachATVneu->setObjectName(QStringLiteral("CB_LNachATVneu"));

    AlignGrid1 = new TAlignGrid(this);
    AlignGrid1->setObjectName(QStringLiteral("AlignGrid1"));
    AlignGrid1->SetColCount(kSpalten);
    AlignGrid1->SetRowCount(kZeilen);
    AlignGrid1->SetFixedCols(0);
    AlignGrid1->SetFixedRows(kKopfZeilen);
    AlignGrid1->SetAlignment(alRight);
    AlignGrid1->SetAutoAdjustLastCol(true);
    for (int r = 0; r < kKopfZeilen; ++r) AlignGrid1->SetFixedAlignRow(r, alCenter);

    Chart1 = new TBalkenChart(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setMinimumSize(mass.Groesse(300, 220));
    Chart1->OnDoppelklick = [this] { Chart1DblClick(); };

    Berechne_Btn = Knopf(this, "Berechne_Btn", "Neu &berechnen");
    // Enter in the dialog starts a calculation instead of closing the window.
    Berechne_Btn->setDefault(true);
    Ausgabe_MD_Btn = Knopf(this, "Ausgabe_MD_Btn", "MD-Dateiausgabe");
    GrafikPrint_Btn = Knopf(this, "GrafikPrint_Btn", "Grafik-Drucken");
    OKButton = Knopf(this, "OKButton", "&Ende");

    // Parameters on the left, the chart beside them, the table below.
    auto* parameter = new QGridLayout;
    const std::pair<const char*, TNumEdit*> edits[] = {
        {"&Häufigkeit ........................ n [--]", NumEdit1},
        {"&Spende r(D=15, n=1)   [l/(s*ha)]", NumEdit2},
        {"&Niederschlagssumme ... N [mm] ", NumEdit3},
        {"Regen&dauer ................. D [min]", NumEdit4},
        {"&Intervallbreite ............... dt [min]", NumEdit5},
    };
    // Running row number: the edits, the groups, the sum and the checkbox each take the next row,
    // and the row after the last one takes the spare height.
    int zeile = 0;
    for (const auto& [text, edit] : edits) {
        parameter->addWidget(Beschriftung(this, text, edit), zeile, 0);
        parameter->addWidget(edit, zeile++, 1);
    }
    auto* gruppen = new QHBoxLayout;
    gruppen->addWidget(RadioGroup1);
    gruppen->addWidget(RadioGroup2);
    parameter->addLayout(gruppen, zeile++, 0, 1, 2);
    auto* summe = new QHBoxLayout;
    summe->addWidget(StaticText6);
    summe->addWidget(Label6);
    summe->addWidget(StaticText7);
    summe->addStretch();
    parameter->addLayout(summe, zeile++, 0, 1, 2);
    parameter->addWidget(CB_LNachATVneu, zeile++, 0, 1, 2);
    parameter->setRowStretch(zeile, 1);

    auto* oben = new QHBoxLayout;
    oben->addLayout(parameter);
    oben->addWidget(Chart1, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Berechne_Btn);
    knoepfe->addWidget(Ausgabe_MD_Btn);
    knoepfe->addWidget(GrafikPrint_Btn);
    knoepfe->addStretch();
    knoepfe->addWidget(OKButton);

    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(oben, 1);
    ganz->addWidget(AlignGrid1);
    ganz->addLayout(knoepfe);

    Zuruecksetzen1 = new QAction(QStringLiteral("Diagramm zurücksetzen"), Chart1);
    Diagrammdrucken1 = new QAction(QStringLiteral("Diagramm drucken"), Chart1);
    Diagrammspeichern1 = new QAction(QStringLiteral("Diagramm speichern"), Chart1);
    inZwischenablage1 = new QAction(QStringLiteral("in Zwischenablage"), Chart1);
    // The chart has its own context menu, and the form's menu below serves the area around it.
    Chart1->addActions({Zuruecksetzen1, Diagrammdrucken1, Diagrammspeichern1, inZwischenablage1});
    Chart1->setContextMenuPolicy(Qt::ActionsContextMenu);
    FormZwischenablage1 = new QAction(QStringLiteral("Formular in Zwischenablage"), this);
    FormSpeichern1 = new QAction(QStringLiteral("Formular speichern"), this);
    FormDrucken1 = new QAction(QStringLiteral("Formular drucken"), this);
    addActions({FormZwischenablage1, FormSpeichern1, FormDrucken1});
    setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(Berechne_Btn, &QPushButton::clicked, this, [this] { Berechne_BtnClick(); });
    connect(Ausgabe_MD_Btn, &QPushButton::clicked, this, &TRegenreihe_Form::Ausgabe_MD_BtnClick);
    connect(GrafikPrint_Btn, &QPushButton::clicked, this, &TRegenreihe_Form::GrafikPrint_BtnClick);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // idClicked and clicked report user clicks only. Werte_Aktualisieren can therefore set the
    // buttons from code without starting another calculation.
    connect(RadioGroup1Items, &QButtonGroup::idClicked, this, [this] { Berechne_BtnClick(); });
    connect(RadioGroup2Items, &QButtonGroup::idClicked, this, [this] { Berechne_BtnClick(); });
    connect(CB_LNachATVneu, &QCheckBox::clicked, this, &TRegenreihe_Form::CB_LNachATVneuClick);
    // textChanged also fires when code sets the value. AnzahlIntervalleChange filters such calls
    // while the window is not shown.
    connect(NumEdit4, &QLineEdit::textChanged, this, &TRegenreihe_Form::AnzahlIntervalleChange);
    connect(NumEdit5, &QLineEdit::textChanged, this, &TRegenreihe_Form::AnzahlIntervalleChange);
    connect(Zuruecksetzen1, &QAction::triggered, this, &TRegenreihe_Form::Graf_Aktualisieren);
    connect(Diagrammdrucken1, &QAction::triggered, this, &TRegenreihe_Form::DiagrammDrucken);
    connect(Diagrammspeichern1, &QAction::triggered, this, &TRegenreihe_Form::Diagrammspeichern1Click);
    connect(inZwischenablage1, &QAction::triggered, this, &TRegenreihe_Form::inZwischenablage1Click);
    connect(FormZwischenablage1, &QAction::triggered, this, [this] { CopyToClipBoard(this); });
    // Reads fehlerVerzeichnis_ when triggered, since Regenreihe sets it only after construction.
    connect(FormSpeichern1, &QAction::triggered, this, [this] { FormSave(this, fehlerVerzeichnis_); });
    connect(FormDrucken1, &QAction::triggered, this, [this] { FormPrint(this); });

    // Needs the table and the ATV checkbox to exist. It also sets the table's minimum size, so it
    // runs before the form gets its size.
    GridFormatieren();
    Werte_Aktualisieren();
    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kFormBreite, kFormHoehe);
}

TRegenreihe_Form::~TRegenreihe_Form() = default;

// Created on first use and then kept. The form is its parent and deletes it, so callers must not.
TRegenreihe_Out_Form* TRegenreihe_Form::Out_Form() {
    if (!outForm_) outForm_ = new TRegenreihe_Out_Form(this);
    return outForm_;
}

TSaveClip_Frm* TRegenreihe_Form::SaveClip_Frm() {
    if (!saveClip_) saveClip_ = new TSaveClip_Frm(this);
    return saveClip_;
}

// Starts a run: resets Werte to its defaults, redraws everything from it and blocks in exec until
// the window closes. The ATV checkbox is not part of Werte and keeps its state from the previous
// run.
void TRegenreihe_Form::Regenreihe(const std::string& fehlerVerzeichnis) {
    fehlerVerzeichnis_ = fehlerVerzeichnis;
    Werte = TRegenreihe{};
    setWindowTitle(QStringLiteral("Berechnung von Regenreihen"));
    Werte_Aktualisieren();
    Grid_Aktualisieren();
    Graf_Aktualisieren();
    // Cleared before exec so that the showEvent it causes centres the window and calls
    // FormActivate once for this run.
    aktiviert_ = false;
    exec();
}

void TRegenreihe_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, for example after minimising, and must not
    // start the run again.
    if (e->spontaneous() || aktiviert_) return;
    aktiviert_ = true;
    CenterOnOwner(this);
    // Once the window shows; a message box closing later activates it again
    // without emptying the depths typed meanwhile.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) FormActivate();
    });
}

// Brings the table and the enabled state in line with the checkbox. Without ATV,
// CB_LNachATVneuClick computes by itself; with ATV it only empties the depth column, so the
// calculation is started here.
void TRegenreihe_Form::FormActivate() {
    CB_LNachATVneuClick();
    if (CB_LNachATVneu->isChecked()) Berechne_BtnClick();
}

// Computes from the current inputs and returns true only if new results were computed, which is
// what the MD output depends on. On other outcomes the method has already shown whatever message
// is due.
bool TRegenreihe_Form::Berechne_BtnClick() {
    TRegenreiheEingabe e;
    e.Haeufigkeit = NumEdit1->Value();
    e.Spende15 = NumEdit2->Value();
    e.NSumme = NumEdit3->Value();
    e.Regendauer = NumEdit4->Value();
    e.Intervallbreite = NumEdit5->Value();
    e.NMassgebend = RadioGroup1Items->checkedId() == 1;
    // No checked button gives -1, which is raised to 0, the block rain.
    e.RegenTyp = std::max(0, RadioGroup2Items->checkedId());
    e.ATV = CB_LNachATVneu->isChecked();
    if (e.ATV) {
        for (int i = 1; i <= kTabellenIntervalle; ++i) {
            // Same mapping as in Grid_Aktualisieren: nine intervals down, then the next group.
            // Interval 12 gives group 1, so column 5, and row 2 + 11 % 9 = 4. The texts are
            // appended in interval order, so interval 1 sits at index 0.
            const int g = (i - 1) / kGruppeZeilen;
            e.NSummenTexte.push_back(AlignGrid1->Cells(4 * g + 1, kKopfZeilen + (i - 1) % kGruppeZeilen));
        }
    }
    // Werte goes in along with the inputs and holds the results afterwards; the display methods
    // read only from there.
    const TRegenreiheErgebnis erg = BerechneRegenreihe(Werte, e);
    // Independent of the status: the hint can come with a successful calculation as well as with a
    // refused one.
    if (erg.Gueltigkeitshinweis) InfoBox(GueltigkeitsMeldung(), this);
    switch (erg.Status) {
        case TRegenreiheStatus::Berechnet:
        case TRegenreiheStatus::NichtBerechnet:
            // The edits are written back too, so they show the values held in Werte rather than
            // the text as typed. Both statuses redraw, but only Berechnet counts as success.
            Werte_Aktualisieren();
            Grid_Aktualisieren();
            Graf_Aktualisieren();
            return erg.Status == TRegenreiheStatus::Berechnet;
        // Ends without a message of its own and leaves the display as it was.
        case TRegenreiheStatus::Bereich: return false;
        default: FehlerBox(RegenreiheMeldung(erg), this); return false;
    }
}

void TRegenreihe_Form::Werte_Aktualisieren() {
    NumEdit1->SetValue(Werte.Haeufigkeit);
    NumEdit2->SetValue(Werte.Spende15);
    NumEdit3->SetValue(Werte.NSumme);
    NumEdit4->SetValue(Werte.Regendauer);
    NumEdit5->SetValue(Werte.Intervallbreite);
    // LokalF returns ANSI text, which Qt needs converted.
    Label6->setText(FromAnsi(LokalF(Werte.Gesamtsumme, 6, 2)));
    // The bool serves as index: false selects r, true selects N.
    SetzeIndex(RadioGroup1Items, Werte.NMassgebend);
    SetzeIndex(RadioGroup2Items, Werte.RegenTyp);
}

// Sets headings, widths, hints, colours and editing for the current state of the ATV checkbox. It
// must run after each change of that state, and it leaves the interval rows' contents alone.
void TRegenreihe_Form::GridFormatieren() {
    TAlignGrid* g = AlignGrid1;
    const bool atv = CB_LNachATVneu->isChecked();
    const TFontMass mass(this);
    g->SetDefaultColWidth(mass.X(50));
    g->SetDefaultRowHeight(mass.Y(20));
    TGridOptions o = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goColSizing;
    // Cells can be typed into only in ATV mode, where the depths are input; otherwise the table is
    // pure output.
    if (atv) o |= goEditing;
    g->SetOptions(o);
    for (int gruppe = 0; gruppe < 4; ++gruppe) {
        const int c = 4 * gruppe;
        g->SetColWidths(c, mass.X(40));
        g->SetColWidths(c + 1, mass.X(60));
        // The last group starts at column 12 and would have its spacer at 15, one past the end.
        if (c + 3 < kSpalten) g->SetColWidths(c + 3, mass.X(12));
        g->SetCells(c, 0, "t");
        g->SetCells(c, 1, "[min]");
        g->SetCells(c + 1, 0, atv ? "N-Sum." : "r(i)");
        g->SetCells(c + 1, 1, atv ? "[mm]" : "[l/(s*ha)]");
        g->SetCells(c + 2, 0, "Ni");
        g->SetCells(c + 2, 1, "[mm]");
        for (int r = 0; r < kZeilen; ++r) {
            g->SetHintCell(c, r, "Dauerstufe");
            g->SetHintCell(c + 1, r, atv ? "N-Summe der Dauerstufe in [mm]" : "Regenspende der Dauerstufe");
            g->SetHintCell(c + 2, r, "N der Dauerstufe in [mm]");
        }
    }
    for (int c = 0; c < kSpalten; ++c) {
        // Only the second column of each group (1, 5, 9, 13) accepts input.
        g->SetEditCol(c, c % 4 == 1);
        // Even columns hold t and Ni. In ATV mode they turn grey to set them apart from the input
        // column; the spacers have odd numbers and keep their colour.
        if (c % 2 == 0) g->SetColorCol(c, atv ? clBtnFace : clWindow);
    }
    // An empty handler removes the one left from ATV mode.
    g->OnAfterEdit = atv ? TCellEvent(GridAfterEditATV) : TCellEvent();
    // All eleven rows and fifteen columns in view, without scrolling.
    int breite = 2 * g->frameWidth(), hoehe = 2 * g->frameWidth();
    for (int c = 0; c < kSpalten; ++c) breite += g->ColWidths(c) + g->GridLineWidth();
    for (int r = 0; r < kZeilen; ++r) hoehe += g->RowHeights(r) + g->GridLineWidth();
    g->setMinimumSize(breite, hoehe);
}

// Redraws the interval rows from Werte. All of them are emptied first, because a shorter series
// would otherwise leave old values standing below its end.
void TRegenreihe_Form::Grid_Aktualisieren() {
    TAlignGrid* g = AlignGrid1;
    for (int c = 0; c < kSpalten; ++c)
        for (int r = kKopfZeilen; r < kZeilen; ++r) g->SetCells(c, r, "");
    const bool atv = CB_LNachATVneu->isChecked();
    // A series can have more intervals than the table has places; the rest is not shown here,
    // while the chart uses its own limit.
    const int k = std::min(Werte.AnzahlIntervalle, kTabellenIntervalle);
    for (int i = 1; i <= k; ++i) {
        // Intervals count from 1. Interval 9 lands in column 0, row 10, and interval 10 in column
        // 4, row 2.
        const int c = 4 * ((i - 1) / kGruppeZeilen), r = kKopfZeilen + (i - 1) % kGruppeZeilen;
        g->SetCells(c, r, std::to_string(Werte.Dauerstufen[i]));
        g->SetCells(c + 1, r, LokalF(atv ? Werte.NSummen[i] : Werte.Spenden[i], 6, 2));
        g->SetCells(c + 2, r, LokalF(Werte.Modellregen[i], 7, 3));
    }
    g->ClearSelection();
}

// Builds the chart data anew from Werte and hands it over. The reset command and the double click
// use it as well, so both bring back the full axis ranges.
void TRegenreihe_Form::Graf_Aktualisieren() {
    TBalkenDaten d;
    d.Titel = "Regenreihe";
    d.TitelX = "Zeitintervall bis ... [min]";
    d.TitelY = "Intensit\xE4t [mm/dt]";
    d.BalkenBreite = Werte.Intervallbreite;
    d.BalkenFarbe = ResolveColor(clBackground);
    double max = 0;
    // Index 0 of Modellregen is not drawn, so the last usable index is its size less one.
    const int k = std::min(Werte.AnzahlIntervalle, static_cast<int>(Werte.Modellregen.size()) - 1);
    for (int i = 1; i <= k; ++i) {
        const double h = Werte.Modellregen[i];
        // A bar is placed by its centre: with dt = 5 the interval ending at 15 is centred on 12.5
        // and covers 10 to 15. The label names its end.
        d.Balken.push_back({Werte.Dauerstufen[i] - Werte.Intervallbreite / 2.0, h,
                            std::to_string(Werte.Dauerstufen[i])});
        if (h > max) max = h;
    }
    // Runs to the full duration even where the intervals stop short: 62 minutes at dt = 5 give 12
    // bars up to 60 on an axis up to 62.
    d.X = {0, static_cast<double>(Werte.Regendauer)};
    d.Y = {0, max};
    Chart1->SetDaten(d);
}

// Switches between the two kinds of calculation. ATV mode locks the inputs it does not use and
// empties the depth column for typing; leaving it computes at once, so the column shows r(i) again
// under its new heading.
void TRegenreihe_Form::CB_LNachATVneuClick() {
    GridFormatieren();
    const bool atv = CB_LNachATVneu->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup1, NumEdit1, NumEdit2, NumEdit3})
        w->setEnabled(!atv);
    if (atv) {
        // Columns 1, 5, 9 and 13, the ones GridFormatieren made editable.
        for (int c = 1; c < kSpalten; c += 4)
            for (int r = kKopfZeilen; r < kZeilen; ++r) AlignGrid1->SetCells(c, r, "");
    } else {
        Berechne_BtnClick();
    }
}

// In ATV mode a new duration or interval width changes which duration steps need a depth, so the t
// column follows while the user types. Without ATV the table waits for the next calculation.
void TRegenreihe_Form::AnzahlIntervalleChange() {
    // Either test suffices: the window can be the active modal one without the window system
    // reporting it as active.
    const bool aktiv = isActiveWindow() || QApplication::activeModalWidget() == this;
    if (!isVisible() || !aktiv || !CB_LNachATVneu->isChecked()) return;
    // Half-typed numbers arrive here too. Those out of range are ignored and the table keeps its
    // last state.
    const int dauer = Ganz(NumEdit4->Value()), dt = Ganz(NumEdit5->Value());
    // Within the edits' ranges only, so every count fits the arrays.
    if (dauer < kRegendauerMin || dauer > kRegendauerMax || dt < kIntervallbreiteMin ||
        dt > kIntervallbreiteMax)
        return;
    // Written straight into Werte without a calculation. Only the intervals change; NSummen and
    // Modellregen keep their values until Berechne_BtnClick runs.
    Werte.Regendauer = dauer;
    Werte.Intervallbreite = dt;
    // Whole intervals only: 62 / 5 gives 12, and the loop fills Dauerstufen[1] to [12] with 5 to
    // 60.
    Werte.AnzahlIntervalle = dauer / dt;
    for (int i = 1; i <= Werte.AnzahlIntervalle; ++i) Werte.Dauerstufen[i] = i * dt;
    Grid_Aktualisieren();
}

// Replaces the typed text by the number read from it, with two decimals, so the cell shows the
// value that was understood.
void GridAfterEditATV(TAlignGrid* grid, int col, int row) {
    grid->SetCells(col, row, LokalF(NSummeAusText(grid->Cells(col, row)), 6, 2));
}

void TRegenreihe_Form::Ausgabe_MD_BtnClick() {
    // Only what this click computed is written: after a refusal the old
    // model rain would go out under the new parameters.
    if (Berechne_BtnClick()) WriteModellregenMD();
}

// Asks first for the file, then for the header data, checks both date and time, and writes. Each
// cancel or refusal returns before anything is written. Werte must hold a finished calculation,
// which Ausgabe_MD_BtnClick ensures.
void TRegenreihe_Form::WriteModellregenMD() {
    if (ModellregenNegativ(Werte)) {
        FehlerBox("Der Modellregen enth\xE4lt negative Werte und wird nicht ausgegeben.", this);
        return;
    }
    TModellregenAusgabe a;
    GetJetzt(a.Start);
    // Suggests today at midnight as the start; the user can change it in the next dialog.
    a.Start.Stunde = a.Start.Minute = a.Start.Sekunde = 0;

    TDateiDialog& dialog = SaveDialog1();
    dialog.Richte("Ausgabedatei (MD)", kFilterMD, PfadMD);
    if (!dialog.Execute(this)) return;
    // Copied at once because the save dialog is shared by several commands.
    const std::string ziel = dialog.FileName;

    TRegenreihe_Out_Form* f = Out_Form();
    f->Zeige(ziel, a);
    if (f->exec() != QDialog::Accepted) return;
    // Replaces the whole record, so the suggestion made above survives only as far as the user
    // left it in the fields.
    a = f->Auswahl();
    if (!IsDatumOk(a.Start)) {
        FehlerBox("unzul\xE4ssiges Datum: " + DatumText8(a.Start) + "\r", this);
        return;
    }
    if (!IsZeitOk(a.Start)) {
        FehlerBox("unzul\xE4ssige Zeit: " + ZeitText5(a.Start) + "\r", this);
        return;
    }
    // Kept in a variable because BreiteMeldung needs it after the write to describe a value that
    // did not fit.
    TMDMemo memo =
        ModellregenMemo(Werte, a, ModellregenKommentare(Werte, ProgrammName + ProgrammExt, kProgrammVersion));
    // The px:: is required: inside the class the plain name finds this method, not the free
    // function that writes the file.
    const int fehler = px::WriteModellregenMD(ziel, Werte, memo);
    // This error gets a second line with details from the memo; other errors name only the file.
    if (fehler == kWriteMDFehlerBreite)
        ShowFehler(fehlerVerzeichnis_, static_cast<std::uint16_t>(fehler),
                   DateiZusatz(ziel) + "\r" + BreiteMeldung(memo));
    else if (fehler != 0)
        ShowFehler(fehlerVerzeichnis_, static_cast<std::uint16_t>(fehler), DateiZusatz(ziel));
    else
        InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "erfolgreich erstellt." + "\r", this);
}

void TRegenreihe_Form::GrafikPrint_BtnClick() { DiagrammDrucken(); }

void TRegenreihe_Form::DiagrammDrucken() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        FehlerBox("Es ist kein Drucker eingerichtet.\rDas Diagramm kann nicht gedruckt werden.\r", this);
        return;
    }
    QPrinter drucker(info, QPrinter::HighResolution);
    if (!Chart1->Drucke(drucker)) FehlerBox("Der Druckauftrag konnte nicht begonnen werden.\r", this);
}

void TRegenreihe_Form::Chart1DblClick() { Graf_Aktualisieren(); }

std::string DiagrammDateiName(const std::string& gewaehlt, int filterIndex) {
    // Any extension is kept, even one the diagram cannot be saved as; SpeichereDiagramm decides on
    // that.
    if (!EndungGross(gewaehlt).empty()) return gewaehlt;
    // The filter index counts from 1 and is clamped before it becomes an array index: 2 appends
    // ".wmf", and 0 is treated as 1 and appends ".bmp".
    return gewaehlt + kFilterEndungen[std::clamp(filterIndex, 1, 3) - 1];
}

// The format follows the extension alone, in any case, not the filter chosen. Returns 0, an error
// number of the writer, or kDiagrammNichtGespeichert for other extensions, in which case no file
// is written.
int SpeichereDiagramm(const TBalkenChart& chart, const std::string& ziel) {
    const std::string endung = EndungGross(ziel);
    if (endung == ".BMP") return SchreibeBild(chart.Bitmap(), ziel, false);
    if (endung != ".WMF" && endung != ".EMF") return kDiagrammNichtGespeichert;
    return SchreibeZielDatei(ziel, chart.Metafile(endung == ".WMF" ? TMetafileArt::WMF : TMetafileArt::EMF));
}

void TRegenreihe_Form::Diagrammspeichern1Click() {
    TDateiDialog& dialog = SaveDialog1();
    dialog.Richte("Diagramm speichern unter ...", kDiagrammFilter, PfadTXT);
    if (!dialog.Execute(this)) return;
    // Completed before the checks below, so that the question, the write and the messages all
    // concern the same name.
    const std::string ziel = DiagrammDateiName(dialog.FileName, dialog.FilterIndex);
    if (ziel != dialog.FileName) {
        // The dialog asked about the name without the extension.
        if (DateiExists(ziel) &&
            !FrageBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "existiert bereits. \xDC" "berschreiben?" + "\r",
                      this))
            return;
    }
    const int fehler = SpeichereDiagramm(*Chart1, ziel);
    // An extension without a matching format ends the command without a message.
    if (fehler == kDiagrammNichtGespeichert) return;
    if (fehler != 0)
        ShowFehler(fehlerVerzeichnis_, static_cast<std::uint16_t>(fehler), DateiZusatz(ziel));
    else
        InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "erfolgreich erstellt." + "\r", this);
}

void TRegenreihe_Form::inZwischenablage1Click() {
    TSaveClip_Frm* f = SaveClip_Frm();
    if (f->exec() != QDialog::Accepted) return;
    // Has no parent. The clipboard takes ownership in setMimeData; without a clipboard it is
    // deleted at the end.
    auto* daten = new QMimeData;
    // The bitmap goes beside a metafile, so any program can paste.
    daten->setImageData(Chart1->Bitmap());
    // The same bytes are offered under two type names, since programs differ in the one they look
    // for. A plain bitmap choice adds nothing here.
    if (f->Wahl() == 1) {
        const QByteArray wmf = QByteArray::fromStdString(Chart1->Metafile(TMetafileArt::WMF));
        daten->setData(QStringLiteral("image/x-wmf"), wmf);
        daten->setData(QStringLiteral("image/wmf"), wmf);
    } else if (f->Wahl() == 2) {
        const QByteArray emf = QByteArray::fromStdString(Chart1->Metafile(TMetafileArt::EMF));
        daten->setData(QStringLiteral("image/x-emf"), emf);
        daten->setData(QStringLiteral("image/emf"), emf);
    }
    if (QClipboard* ablage = QGuiApplication::clipboard())
        ablage->setMimeData(daten);
    else
        delete daten;
}

// Entry point of the command; it returns when the window is closed. The form is reused for the
// same parent. For another parent it is rebuilt, because the parent decides its owner and
// position; deleting a null gForm does nothing.
void RegenreihenModellregen(QWidget* parent, const std::string& programmPfad) {
    if (!gForm || gForm->parentWidget() != parent) {
        delete gForm;
        gForm = new TRegenreihe_Form(parent);
    }
    gForm->Regenreihe(programmPfad);
}

// Null before the first call of RegenreihenModellregen and after the parent has deleted the form.
TRegenreihe_Form* RegenreiheForm() { return gForm; }

}  // namespace px
