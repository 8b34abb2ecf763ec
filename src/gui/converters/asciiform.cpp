/*
 * Lets the user choose an ASCII rain file, describe its layout and convert it to an MD file.
 * AsciiToMD drives the run: source dialog, settings form, target dialog, ConvertAsciiToMD, then an
 * error box or a comparison of both rain totals. The form's fields and a TAsciiMaske are two views
 * of the same settings: ZeigeEinstellungen puts a mask into the fields, Einstellungen reads them
 * back, and the driver and the mask buttons go through this pair. One form is kept in gForm
 * between runs, so its fields must be filled anew before each exec().
 */
#include "converters/asciiform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "engines/spalten.h"
#include "foundation/formbau.h"
#include "foundation/ansi.h"
#include "foundation/anzeigezahl.h"
#include "foundation/fehler.h"
#include "foundation/fontmass.h"
#include "foundation/konfig.h"
#include "foundation/mdreader.h"
#include "foundation/messageboxes.h"
#include "foundation/qtuserlink.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"
#include "widgets/numedit.h"
#include "widgets/numformat.h"
#include "widgets/spinedit.h"

namespace px {

namespace {

// Numbers the driver hands to ShowFehler before the engine has run; 101 is also the value of
// kZielDateiIstQuelle.
constexpr int kFehlerQuelleFehlt = 100;
constexpr int kFehlerZielIstQuelle = 101;

// A text's place is the button id and so the stored TrennerIndex: reordering changes what saved
// settings mean. The fixed line layout has to stay last, because SetStatus recognises it by the
// highest id.
const char* const kTrennerTexte[kAsciiTrennerAnzahl] = {
    " Tabulator", " 1 Leerzeichen", " Tab u. Leerzeichen gemischt", " | -Strich",
    " Komma",     " Semikolon",     " festes Zeilenformat",
};

// The place in this list is the combo index and so DatumFormat, e.g. 0 for 1.2.03 and 10 for
// 20030201. Letters in brackets may be left out in the file, as the samples show.
const char* const kDatumTexte[kAsciiDatumFormate] = {
    "(T)T.(M)M.(JJ)JJ       (1.2.03; 01.02.2003)",
    "(T)T-(M)M-(JJ)JJ       (1-2-03; 01-02-2003)",
    "(M)M-(T)T-(JJ)JJ       (2-1-03; 02-01-2003)",
    "(JJ)JJ-(M)M-(T)T       (03-2-1; 2003-02-01)",
    "(T)T/(M)M/(JJ)JJ      (1/2/03; 01/02/2003)",
    "(M)M/(T)T/(JJ)JJ      (2/1/03; 02/01/2003)",
    "(JJ)JJ/(M)M/(T)T      (03/2/1; 2003/02/01)",
    "(T)T.Monat.(JJ)JJ     (1.Feb.03; 1.Feb.2003)",
    "(T)T. Monat (JJ)JJ    (1. Feb. 03; 1. Februar 2003; 1. February 2003)",
    "WTag, (T)T. Monat (JJ)JJ   (Sonnabend, 1. Februar 2003; Saturday, 1. February 2003)",
    "JJJJMMTT               (20030201)",
    "JJMMTT                  (030201)",
    "(T)T (M)M (JJ)JJ     (1 2 3; 01 02 2003)",
    "(JJ)JJ (M)M (T)T     (3 2 1; 2003 02 01)",
};

// The place is the stored IntervallIndex, not the minutes: index 3 means 10 min, index 6 means 30
// min.
const char* const kIntervallTexte[kAsciiIntervalle] = {" 1 min",  " 2 min",  " 5 min", "10 min",
                                                       "15 min", "20 min", "30 min"};

// The limits are set here, before any value is shown, and the minimum width follows the parent's
// font.
TNumSpinEdit* SpinEdit(QWidget* parent, const char* name, int min, int max) {
    auto* e = new TNumSpinEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetMinValue(min);
    e->SetMaxValue(max);
    e->setMinimumWidth(TFontMass(parent).X(64));
    return e;
}

// Sets no limits, unlike SpinEdit. The coordinate fields do not come from here but from
// StationsFelder.
TNumEdit* NumEdit(QWidget* parent, const char* name) {
    auto* e = new TNumEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// The warning after OK has a single "Ja" button; its answer changes nothing.
void WarnBox(const std::string& text, QWidget* parent) {
    // Made with NoButton so that the button added below is the only one.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warnung"), AnzeigeText(text),
                    QMessageBox::NoButton, parent);
    // The Yes button gets its own text, whatever language Qt runs in; the & makes J its shortcut
    // key.
    box.addButton(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.exec();
}

// Turns null by itself when the form is destroyed, for instance along with its parent, so
// ASCII_MD_Form then builds a new one instead of returning a dangling pointer.
QPointer<TASCII_MD_Form> gForm;

}  // namespace

// ---------------------------------------------------------------------------
// TEditMSK_NameForm

TEditMSK_NameForm::TEditMSK_NameForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EditMSK_NameForm"));
    setWindowTitle(QStringLiteral("Dateinamen angeben ..."));
    Label1 = new QLabel(QStringLiteral("Bezeichnung der Maske"), this);
    ED_MSKName = TextEdit(this, "ED_MSKName", 32);
    Label1->setBuddy(ED_MSKName);
    // Sets OKButton and CancelButton, so it must come before KnopfZeile, which lays these two out.
    OkAbbruch(this, OKButton, CancelButton);

    auto* knoepfe = KnopfZeile({OKButton, CancelButton});
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Label1);
    spalte->addWidget(ED_MSKName);
    spalte->addLayout(knoepfe);
    setMinimumWidth(TFontMass(this).X(280));
}

// Spontaneous show events come from the window system, such as a restored window. They leave the
// focus where the user had it; only a show by the program puts it into the name field.
void TEditMSK_NameForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) FormActivate();
}

void TEditMSK_NameForm::FormActivate() { ED_MSKName->setFocus(Qt::OtherFocusReason); }

// ---------------------------------------------------------------------------
// TASCII_MD_Form

TASCII_MD_Form::TASCII_MD_Form(const std::string& programmPfad, QWidget* parent)
    : QDialog(parent), programmPfad_(programmPfad) {
    // Works in a fixed order: all widgets, then the layouts, then the tab order taken from them,
    // and last the first values, since ZeigeEinstellungen touches nearly every field.
    setObjectName(QStringLiteral("ASCII_MD_Form"));
    setWindowTitle(QStringLiteral("Angaben zur Konvertierung  ASCII ==> MD"));

    // Source layout.
    RadioGroup4 = new QGroupBox(QStringLiteral(" Spalten-Trennzeichen "), this);
    RadioGroup4->setObjectName(QStringLiteral("RadioGroup4"));
    RadioGroup4Items = Knopfgruppe(RadioGroup4, kTrennerTexte, kAsciiTrennerAnzahl, 1);
    // A change toggles two buttons, the old one off and the new one on; only the second calls
    // SetStatus. That needs GB_Spalten and GB_Zeilen, which are made further down, so no button of
    // this group may be checked by code before they exist.
    connect(RadioGroup4Items, &QButtonGroup::idToggled, this, [this](int, bool an) {
        if (an) SetStatus();
    });

    // Lines are counted from 1, as are the columns and positions below.
    NumSpinEdit1 = SpinEdit(this, "NumSpinEdit1", 1, kAsciiStartzeileMax);
    CB_einTrennZe = new QCheckBox(U("mehrfache Trennzeichen löschen"), this);
    CB_einTrennZe->setObjectName(QStringLiteral("CB_einTrennZe"));
    CB_DatTyp = new QComboBox(this);
    CB_DatTyp->setObjectName(QStringLiteral("CB_DatTyp"));
    // Added in list order, so that the combo index can serve directly as DatumFormat.
    for (const char* t : kDatumTexte) CB_DatTyp->addItem(U(t));
    CB_NSummen = new QCheckBox(QStringLiteral("Niederschläge als Summenangabe"), this);
    CB_NSummen->setObjectName(QStringLiteral("CB_NSummen"));
    CB_NegativIstAusfall = new QCheckBox(QStringLiteral("Negative Werte als Ausfall annehmen?"), this);
    CB_NegativIstAusfall->setObjectName(QStringLiteral("CB_NegativIstAusfall"));

    GB_Spalten = new QGroupBox(QStringLiteral(" Spaltenaufbau "), this);
    GB_Spalten->setObjectName(QStringLiteral("GB_Spalten"));
    // The column numbers of date, time and value, used when a separator splits the line; SetStatus
    // greys them out for the fixed layout.
    NumSpinEdit2 = SpinEdit(GB_Spalten, "NumSpinEdit2", 1, kAsciiSpalteMax);
    NumSpinEdit3 = SpinEdit(GB_Spalten, "NumSpinEdit3", 1, kAsciiSpalteMax);
    NumSpinEdit4 = SpinEdit(GB_Spalten, "NumSpinEdit4", 1, kAsciiSpalteMax);
    {
        auto* r = new QGridLayout(GB_Spalten);
        r->addWidget(Beschriftung("Datum", GB_Spalten, NumSpinEdit2), 0, 0);
        r->addWidget(NumSpinEdit2, 0, 1);
        r->addWidget(Beschriftung("Zeit", GB_Spalten, NumSpinEdit3), 1, 0);
        r->addWidget(NumSpinEdit3, 1, 1);
        r->addWidget(Beschriftung("Wert", GB_Spalten, NumSpinEdit4), 2, 0);
        r->addWidget(NumSpinEdit4, 2, 1);
    }

    GB_Zeilen = new QGroupBox(QStringLiteral(" Zeilenaufbau "), this);
    GB_Zeilen->setObjectName(QStringLiteral("GB_Zeilen"));
    // Fields 5 to 7 hold the start positions and 8 to 10 the lengths, so a pair is n and n + 3:
    // the date uses 5 and 8, the time 6 and 9, the value 7 and 10.
    NumSpinEdit5 = SpinEdit(GB_Zeilen, "NumSpinEdit5", 1, kAsciiSpalteMax);
    NumSpinEdit6 = SpinEdit(GB_Zeilen, "NumSpinEdit6", 1, kAsciiSpalteMax);
    NumSpinEdit7 = SpinEdit(GB_Zeilen, "NumSpinEdit7", 1, kAsciiSpalteMax);
    NumSpinEdit8 = SpinEdit(GB_Zeilen, "NumSpinEdit8", 1, kAsciiSpalteMax);
    NumSpinEdit9 = SpinEdit(GB_Zeilen, "NumSpinEdit9", 1, kAsciiSpalteMax);
    NumSpinEdit10 = SpinEdit(GB_Zeilen, "NumSpinEdit10", 1, kAsciiSpalteMax);
    {
        auto* r = new QGridLayout(GB_Zeilen);
        r->addWidget(Beschriftung("Position", GB_Zeilen), 0, 1);
        r->addWidget(Beschriftung("Länge", GB_Zeilen), 0, 2);
        r->addWidget(Beschriftung("Datum", GB_Zeilen, NumSpinEdit5), 1, 0);
        r->addWidget(NumSpinEdit5, 1, 1);
        r->addWidget(NumSpinEdit8, 1, 2);
        r->addWidget(Beschriftung("Zeit", GB_Zeilen, NumSpinEdit6), 2, 0);
        r->addWidget(NumSpinEdit6, 2, 1);
        r->addWidget(NumSpinEdit9, 2, 2);
        r->addWidget(Beschriftung("Wert", GB_Zeilen, NumSpinEdit7), 3, 0);
        r->addWidget(NumSpinEdit7, 3, 1);
        r->addWidget(NumSpinEdit10, 3, 2);
    }

    // Station data of the MD header; the coordinates in the column below them.
    TStationsVorlage vorlage;
    vorlage.KommentarLaenge = kAsciiKommentarLaenge;
    vorlage.SystemTitel = " &Koordinatensystem ";
    vorlage.KoordTitel = nullptr;
    vorlage.KoordNamen = {"NE_X", "NE_Y", "NE_GOK"};
    vorlage.KoordHinweise = {};
    felder_ = StationsFelder(this, vorlage);
    // From here on the members point at the same widgets as felder_. Values shown through
    // felder_.ZeigeKoordinaten are therefore the ones read back through NE_X, NE_Y and NE_GOK.
    MaskEdit1 = felder_.Station;
    MaskEdit2 = felder_.Name;
    MaskEdit3 = felder_.Kommentar[0];
    MaskEdit4 = felder_.Kommentar[1];
    MaskEdit5 = felder_.Kommentar[2];
    RadioGroup2 = felder_.System;
    RadioGroup2Items = felder_.SystemItems;
    NE_X = felder_.X;
    NE_Y = felder_.Y;
    NE_GOK = felder_.Z;
    // The three fields share one handler; the sender tells it which range to name and where the
    // focus goes back to.
    for (TNumEdit* e : {NE_X, NE_Y, NE_GOK})
        e->OnInvalidEntry = [this](TNumEdit* sender) { NumEditInvalidEntry(sender); };

    // The MD file.
    RG_dt = new QGroupBox(QStringLiteral(" Zeitintervall "), this);
    RG_dt->setObjectName(QStringLiteral("RG_dt"));
    RG_dtItems = Knopfgruppe(RG_dt, kIntervallTexte, kAsciiIntervalle, 2);

    auto* dateiformat = new QGroupBox(QStringLiteral(" Dateiformat "), this);
    RB_Standard = new QRadioButton(QStringLiteral("Standard"), dateiformat);
    RB_Standard->setObjectName(QStringLiteral("RB_Standard"));
    RB_Nullsatz = new QRadioButton(QStringLiteral("Nullsätze immer ausschreiben"), dateiformat);
    RB_Nullsatz->setObjectName(QStringLiteral("RB_Nullsatz"));
    Knopfgruppe(dateiformat, {RB_Standard, RB_Nullsatz});
    {
        auto* s = new QVBoxLayout(dateiformat);
        s->addWidget(RB_Standard);
        s->addWidget(RB_Nullsatz);
    }

    NE_NFaktor = NumEdit(this, "NE_NFaktor");
    // The range is symmetric, so times can be moved back as well as forward by whole minutes.
    NumSpinKorrZeit = SpinEdit(this, "NumSpinKorrZeit", -kAsciiZeitversatzMax, kAsciiZeitversatzMax);
    RBZeitrundung0 = new QRadioButton(QStringLiteral("abrunden"), this);
    RBZeitrundung0->setObjectName(QStringLiteral("RBZeitrundung0"));
    RBZeitrundung1 = new QRadioButton(QStringLiteral("runden"), this);
    RBZeitrundung1->setObjectName(QStringLiteral("RBZeitrundung1"));
    RBZeitrundung2 = new QRadioButton(QStringLiteral("aufrunden"), this);
    RBZeitrundung2->setObjectName(QStringLiteral("RBZeitrundung2"));
    // These buttons sit directly on the form and not in a box of their own; the group makes them
    // one choice of three.
    Knopfgruppe(this, {RBZeitrundung0, RBZeitrundung1, RBZeitrundung2});

    // Import masks.
    CB_MSKDatei = new QComboBox(this);
    CB_MSKDatei->setObjectName(QStringLiteral("CB_MSKDatei"));
    CB_MSKDatei->setMinimumWidth(TFontMass(this).X(160));
    // A tool button shows only its icon by default, so the same words are set as its tool tip for
    // the user to read.
    auto knopf = [this](const char* name, const char* hinweis, QStyle::StandardPixmap bild) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(U(hinweis));
        b->setToolTip(U(hinweis));
        b->setIcon(style()->standardIcon(bild));
        return b;
    };
    SB_MSK_load = knopf("SB_MSK_load", "Maske laden", QStyle::SP_DialogOpenButton);
    SB_MSK_save = knopf("SB_MSK_save", "Neue Maske erstellen", QStyle::SP_DialogSaveButton);
    SB_MSK_delete = knopf("SB_MSK_delete", "Maske löschen", QStyle::SP_TrashIcon);
    connect(SB_MSK_load, &QToolButton::clicked, this, &TASCII_MD_Form::SB_MSK_loadClick);
    connect(SB_MSK_save, &QToolButton::clicked, this, &TASCII_MD_Form::SB_MSK_saveClick);
    connect(SB_MSK_delete, &QToolButton::clicked, this, &TASCII_MD_Form::SB_MSK_deleteClick);

    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Enter in a field of the dialog presses this button.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TASCII_MD_Form::OKButtonClick);
    CancelButton = new QPushButton(QStringLiteral("Abbruch"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // An auto-default button takes Enter while it has the focus. Switched off, so that Enter stays
    // with OKButton.
    CancelButton->setAutoDefault(false);
    // Leaves directly, without the range check of OKButtonClick, so a wrong coordinate cannot hold
    // the user in the dialog.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Layout: source on the left, MD file on the right.
    auto* quelle = new QGridLayout;
    quelle->addWidget(RadioGroup4, 0, 0, 1, 2);
    quelle->addWidget(Beschriftung("Startzeile:", this, NumSpinEdit1), 1, 0);
    quelle->addWidget(NumSpinEdit1, 1, 1);
    quelle->addWidget(CB_einTrennZe, 2, 0, 1, 2);
    quelle->addWidget(Beschriftung("Aufbau des Datums:", this, CB_DatTyp), 3, 0, 1, 2);
    quelle->addWidget(CB_DatTyp, 4, 0, 1, 2);
    quelle->addWidget(GB_Spalten, 5, 0);
    quelle->addWidget(GB_Zeilen, 5, 1);
    quelle->addWidget(CB_NSummen, 6, 0, 1, 2);
    quelle->addWidget(CB_NegativIstAusfall, 7, 0, 1, 2);
    auto* korrektur = new QHBoxLayout;
    korrektur->addWidget(Beschriftung("Zeit korrigieren um ...", this, NumSpinKorrZeit));
    korrektur->addWidget(NumSpinKorrZeit);
    korrektur->addWidget(Beschriftung("Minuten", this));
    korrektur->addStretch();
    quelle->addLayout(korrektur, 8, 0, 1, 2);
    auto* runden = new QHBoxLayout;
    runden->addWidget(RBZeitrundung0);
    runden->addWidget(RBZeitrundung1);
    runden->addWidget(RBZeitrundung2);
    runden->addStretch();
    quelle->addLayout(runden, 9, 0, 1, 2);
    auto* faktor = new QHBoxLayout;
    faktor->addWidget(Beschriftung("Wert multiplizieren mit:", this, NE_NFaktor));
    faktor->addWidget(NE_NFaktor);
    faktor->addStretch();
    quelle->addLayout(faktor, 10, 0, 1, 2);

    auto* station = new QGridLayout;
    // Carries the next free grid row from block to block: the station rows, the coordinate system,
    // the coordinate rows, the MD options and last the masks.
    int zeile = felder_.StationsZeilen(station);
    station->addWidget(RadioGroup2, zeile++, 0, 1, 2);
    zeile = felder_.KoordZeilen(station, zeile);
    auto* md = new QHBoxLayout;
    md->addWidget(RG_dt);
    md->addWidget(dateiformat);
    station->addLayout(md, zeile++, 0, 1, 2);

    auto* masken = new QHBoxLayout;
    masken->addWidget(CB_MSKDatei, 1);
    masken->addWidget(SB_MSK_load);
    masken->addWidget(SB_MSK_save);
    masken->addWidget(SB_MSK_delete);
    station->addLayout(masken, zeile, 0, 1, 2);

    auto* oben = new QHBoxLayout;
    oben->addLayout(quelle);
    oben->addLayout(station);
    auto* knoepfe = new QHBoxLayout;
    // The stretch gives the label all spare width, which keeps the buttons at the right edge.
    // AsciiToMD shows the source path in it.
    knoepfe->addWidget(Label9, 1);
    knoepfe->addWidget(OKButton);
    knoepfe->addWidget(CancelButton);
    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(oben);
    ganz->addLayout(knoepfe);

    // Down the source column, down the MD column, then the buttons.
    TabFolgeNachLayout(this);

    // Gives every setting a defined value from a default mask, and its SetStatus call greys out
    // the box that does not apply.
    ZeigeEinstellungen(TAsciiMaske{});

    // FormCreate: the masks present now; the list lives as long as the form.
    CB_MSKDatei->clear();
    for (const std::string& name : MaskenListe(programmPfad_))
        CB_MSKDatei->addItem(QtPfad(name));
    // A combo box selects the first item added to it. Without this line, load and delete would act
    // on a mask the user never picked.
    CB_MSKDatei->setCurrentIndex(-1);
}

// The counterpart of Einstellungen: a setting added to one must be added to the other, or it is
// lost on the way through the form. Mask texts are Windows-1252 and are converted with FromAnsi
// here and ToAnsi there.
void TASCII_MD_Form::ZeigeEinstellungen(const TAsciiMaske& m) {
    SetzeIndex(RadioGroup4Items, m.TrennerIndex);
    NumSpinEdit1->SetValue(m.Startzeile);
    CB_einTrennZe->setChecked(m.TrennerZusammenfassen);
    CB_DatTyp->setCurrentIndex(m.DatumFormat);
    NumSpinEdit2->SetValue(m.DatumSpalte);
    NumSpinEdit3->SetValue(m.ZeitSpalte);
    NumSpinEdit4->SetValue(m.WertSpalte);
    NumSpinEdit5->SetValue(m.DatumPos);
    NumSpinEdit6->SetValue(m.ZeitPos);
    NumSpinEdit7->SetValue(m.WertPos);
    NumSpinEdit8->SetValue(m.DatumLaenge);
    NumSpinEdit9->SetValue(m.ZeitLaenge);
    NumSpinEdit10->SetValue(m.WertLaenge);
    CB_NSummen->setChecked(m.Summenwerte);
    CB_NegativIstAusfall->setChecked(m.AusfallWerte);
    MaskEdit1->setText(FromAnsi(m.Station));
    MaskEdit2->setText(FromAnsi(m.Name));
    MaskEdit3->setText(FromAnsi(m.Kommentar[0]));
    MaskEdit4->setText(FromAnsi(m.Kommentar[1]));
    MaskEdit5->setText(FromAnsi(m.Kommentar[2]));
    SetzeIndex(RadioGroup2Items, m.KoordIndex);
    felder_.ZeigeKoordinaten(m.X, m.Y, m.Z);
    SetzeIndex(RG_dtItems, m.IntervallIndex);
    (m.Nullsatz ? RB_Nullsatz : RB_Standard)->setChecked(true);
    NE_NFaktor->SetValue(m.Faktor);
    NumSpinKorrZeit->SetValue(m.Zeitversatz);
    (m.Rundung == 1 ? RBZeitrundung1 : m.Rundung == 2 ? RBZeitrundung2 : RBZeitrundung0)
        ->setChecked(true);
    // Called even though the separator group does so too: when the mask holds the separator
    // already chosen, no button toggles and no signal comes.
    SetStatus();
}

// Reads all fields, including those in the box greyed out by SetStatus, so a saved mask keeps the
// numbers of both layouts. It changes no settings itself, and its callers decide what becomes of
// the result.
TAsciiMaske TASCII_MD_Form::Einstellungen() {
    // A number still being typed counts as entered.
    for (TNumSpinEdit* e : {NumSpinEdit1, NumSpinEdit2, NumSpinEdit3, NumSpinEdit4, NumSpinEdit5,
                            NumSpinEdit6, NumSpinEdit7, NumSpinEdit8, NumSpinEdit9, NumSpinEdit10,
                            NumSpinKorrZeit})
        e->interpretText();
    TAsciiMaske m;
    // checkedId() is -1 when no button is checked; max turns that into the first entry, index 0.
    // The other button groups and the date combo are treated alike.
    m.TrennerIndex = std::max(0, RadioGroup4Items->checkedId());
    m.Startzeile = NumSpinEdit1->Value();
    m.TrennerZusammenfassen = CB_einTrennZe->isChecked();
    m.DatumFormat = std::max(0, CB_DatTyp->currentIndex());
    m.DatumSpalte = NumSpinEdit2->Value();
    m.ZeitSpalte = NumSpinEdit3->Value();
    m.WertSpalte = NumSpinEdit4->Value();
    m.DatumPos = NumSpinEdit5->Value();
    m.ZeitPos = NumSpinEdit6->Value();
    m.WertPos = NumSpinEdit7->Value();
    m.DatumLaenge = NumSpinEdit8->Value();
    m.ZeitLaenge = NumSpinEdit9->Value();
    m.WertLaenge = NumSpinEdit10->Value();
    m.Summenwerte = CB_NSummen->isChecked();
    m.AusfallWerte = CB_NegativIstAusfall->isChecked();
    m.Station = ToAnsi(MaskEdit1->text());
    m.Name = ToAnsi(MaskEdit2->text());
    m.Kommentar[0] = ToAnsi(MaskEdit3->text());
    m.Kommentar[1] = ToAnsi(MaskEdit4->text());
    m.Kommentar[2] = ToAnsi(MaskEdit5->text());
    m.KoordIndex = std::max(0, RadioGroup2Items->checkedId());
    m.X = NE_X->Value();
    m.Y = NE_Y->Value();
    m.Z = NE_GOK->Value();
    m.IntervallIndex = std::max(0, RG_dtItems->checkedId());
    m.Nullsatz = RB_Nullsatz->isChecked();
    m.Faktor = NE_NFaktor->Value();
    m.Zeitversatz = NumSpinKorrZeit->Value();
    // Same code as in ZeigeEinstellungen: 0 abrunden, 1 runden, 2 aufrunden. The middle value is
    // what remains when neither of the others is checked.
    m.Rundung = RBZeitrundung0->isChecked() ? 0 : RBZeitrundung2->isChecked() ? 2 : 1;
    return m;
}

void TASCII_MD_Form::SetStatus() {
    // The fixed layout is the last separator, id 6 with the seven texts above. Exactly one of the
    // two boxes is enabled; with no button checked (-1) it is the column box.
    const bool fest = RadioGroup4Items->checkedId() == kAsciiTrennerAnzahl - 1;
    GB_Spalten->setEnabled(!fest);
    GB_Zeilen->setEnabled(fest);
}

// Reached in two ways: from a coordinate field through OnInvalidEntry, and from OKButtonClick for
// a field that has not been reported yet.
void TASCII_MD_Form::NumEditInvalidEntry(TNumEdit* sender) {
    if (!sender) return;
    // Remembers the field, so that OKButtonClick does not show the same box a second time for it.
    gemeldet_ = sender;
    // Built as Windows-1252 text, hence the escaped umlaut; the limits come from the field itself,
    // so the text follows any change of its range.
    FehlerBox("Eingabe nicht zul\xE4ssig.\rBereich " + LokalF(sender->MinValue(), 8, 3) + " bis " +
                  LokalF(sender->MaxValue(), 8, 3),
              this);
    // Takes the user back to the wrong number, but only if the field can receive the focus at this
    // moment.
    if (sender->isVisible() && sender->isEnabled() && sender->focusPolicy() != Qt::NoFocus)
        sender->setFocus(Qt::OtherFocusReason);
}

// Does nothing while no mask is selected, which is the state after the form is built and after a
// deletion.
void TASCII_MD_Form::SB_MSK_loadClick() {
    const int i = CB_MSKDatei->currentIndex();
    if (i < 0) return;
    const std::string name = PfadAusQt(CB_MSKDatei->itemText(i));
    // Starts from what the form shows now, so a setting that LiesMaske leaves untouched keeps its
    // present value.
    TAsciiMaske m = Einstellungen();
    // A missing or unreadable mask changes nothing.
    if (!LiesMaske(MaskenPfad(programmPfad_, name), m)) return;
    ZeigeEinstellungen(m);
}

// Asks for a name, checks it in steps and writes the present settings under it. Each refusal ends
// the whole action; the user has to press the button again for another name.
void TASCII_MD_Form::SB_MSK_saveClick() {
    TEditMSK_NameForm dialog(this);
    dialog.ED_MSKName->clear();
    if (dialog.exec() != QDialog::Accepted) return;
    // A name of blanks only is empty after trimming and ends the action silently, like a cancelled
    // dialog.
    const QString eingabe = dialog.ED_MSKName->text().trimmed();
    if (eingabe.isEmpty()) return;

    // An empty result means that the input cannot serve as a mask's file name; the message then
    // shows the input as typed.
    const std::string name = MaskenDateiName(PfadAusQt(eingabe));
    if (name.empty()) {
        FehlerBox("Als Name einer Maske nicht zul\xE4ssig:\r" + ToAnsi(eingabe), this);
        return;
    }
    const QString anzeige = QtPfad(name);
    // Compares with upper and lower case kept apart. A name already in the list is refused
    // outright, with no offer to overwrite.
    if (CB_MSKDatei->findText(anzeige, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        InfoBox("Maskenname schon vergeben.\rBitte Maske erst l\xF6schen.", this);
        return;
    }
    // A mask put there after the list was made.
    const std::string verzeichnis = MaskenVerzeichnis(programmPfad_);
    const std::string pfad = verzeichnis + name;
    if (DateiExists(pfad) &&
        !FrageBox("Die Maske " + ToAnsi(anzeige) + " ist schon vorhanden.\r\xDC" "berschreiben?",
                  this))
        return;
    // The order matters: the directory must exist before the mask is written into it. On failure
    // the list stays as it is, so it gains only names whose mask was written.
    if (!VerzeichnisAnlegen(verzeichnis) || !SchreibeMaske(pfad, Einstellungen())) {
        FehlerBox("Die Maske konnte nicht gespeichert werden:\r" + AnsiPfad(pfad), this);
        return;
    }
    // Adding to an empty combo box would select the new item. Restoring the old index, -1 if there
    // was none, leaves the selection to the user.
    const int auswahl = CB_MSKDatei->currentIndex();
    CB_MSKDatei->addItem(anzeige);
    CB_MSKDatei->setCurrentIndex(auswahl);
}

void TASCII_MD_Form::SB_MSK_deleteClick() {
    const int i = CB_MSKDatei->currentIndex();
    if (i < 0) return;
    const std::string name = PfadAusQt(CB_MSKDatei->itemText(i));
    const std::string pfad = MaskenPfad(programmPfad_, name);
    // A file that is already gone is no error: its entry is simply dropped. If the file exists but
    // cannot be removed, the entry stays, so list and disk still agree.
    if (DateiExists(pfad) && std::remove(pfad.c_str()) != 0) {
        FehlerBox("Die Maske konnte nicht gel\xF6scht werden:\r" + AnsiPfad(pfad), this);
        return;
    }
    CB_MSKDatei->removeItem(i);
    // Nothing selected, so a second click cannot delete the next mask.
    CB_MSKDatei->setCurrentIndex(-1);
}

// Checks the coordinates in the order X, Y, GOK and stops at the first one out of range, so the
// user sees one message at a time. The dialog closes only when all three fit.
void TASCII_MD_Form::OKButtonClick() {
    // Coordinates outside their range would not fit the MD header.
    for (TNumEdit* e : {NE_X, NE_Y, NE_GOK}) {
        const double v = e->Value();
        // Both limits are allowed values. Asked this way round, a value that is not a number fails
        // as well, since each comparison with it is false.
        if (v >= e->MinValue() && v <= e->MaxValue()) continue;
        // If the field's own OnInvalidEntry has already shown the box, only the focus goes back;
        // otherwise the box is shown now.
        if (gemeldet_ == e)
            e->setFocus(Qt::OtherFocusReason);
        else
            NumEditInvalidEntry(e);
        // Cleared after either branch, because NumEditInvalidEntry sets it too. A further click on
        // OK with the value still wrong then shows the message again.
        gemeldet_ = nullptr;
        return;
    }
    gemeldet_ = nullptr;
    // An empty text means that nothing speaks against this pair of options. A warning only
    // informs: the dialog is accepted after it in any case.
    const std::string warnung =
        AuswahlWarnung(CB_NegativIstAusfall->isChecked(), RB_Nullsatz->isChecked());
    if (!warnung.empty()) WarnBox(warnung, this);
    accept();
}

void TASCII_MD_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    // The form is used again for later runs, so a field reported in an earlier one must not
    // silence its first message now.
    gemeldet_ = nullptr;
    SetStatus();
    CenterForm(this);
}

// Builds the form on the first call. As long as it lives, later calls return the same one and
// their programmPfad and parent have no effect.
TASCII_MD_Form* ASCII_MD_Form(const std::string& programmPfad, QWidget* parent) {
    if (!gForm) gForm = new TASCII_MD_Form(programmPfad, parent);
    return gForm;
}

// ---------------------------------------------------------------------------
// The driver

void AsciiToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen) {
    // The dialog object outlives this call and keeps its settings, so each one is set anew here,
    // down to clearing the default extension.
    TDateiDialog& quelleDialog = OpenDialog1();
    quelleDialog.InitialDir = PfadTXT;
    quelleDialog.Filter = kFilterAlle;
    quelleDialog.FilterIndex = 1;
    quelleDialog.Title = "Quelldatei (ASCII)";
    quelleDialog.DefaultExt.clear();
    // Cancelling here, in the form or in the target dialog ends the run without a message and
    // before any file is written.
    if (!quelleDialog.Execute(parent)) return;
    const std::string quelle = quelleDialog.FileName;
    // Checked once more before the user fills in the whole form for a file that is not there.
    if (!DateiExists(quelle)) {
        ShowFehler(programmPfad, kFehlerQuelleFehlt, DateiZusatz(quelle), true);
        return;
    }

    // The header the form starts from. MaskeAusOptionen joins it with the options into one mask
    // for the form, and MaskeInOptionen splits the accepted mask into the two again.
    TMD_Kopf kopf;
    kopf.Station = "0001";
    kopf.Name.clear();
    for (std::string& z : kopf.Zeilen) z.clear();
    kopf.Kennung = "GKK";
    kopf.X = kopf.Y = kopf.Z = 0;

    TASCII_MD_Form* form = ASCII_MD_Form(programmPfad, parent);
    form->setWindowTitle(QStringLiteral("Angaben zur Konvertierung  ASCII ==> MD"));
    form->Label9->setText(KurzPfadAnzeige(quelle, 80));
    form->ZeigeEinstellungen(MaskeAusOptionen(konvOptionen, kopf));
    // The form may have been used before, so its buttons are enabled explicitly instead of relying
    // on the state they were left in.
    for (QAbstractButton* b : form->RG_dtItems->buttons()) b->setEnabled(true);
    if (form->exec() != QDialog::Accepted) return;
    // Runs only after OK, but before the target is chosen: the caller's konvOptionen keep the new
    // settings even when the target dialog is cancelled.
    MaskeInOptionen(form->Einstellungen(), konvOptionen, kopf);
    // Set after MaskeInOptionen, so this value holds whatever that call puts into the header.
    kopf.Aufloesung = 100;

    TDateiDialog& zielDialog = SaveDialog1();
    zielDialog.InitialDir = PfadMD;
    zielDialog.Filter = kFilterMD;
    zielDialog.FilterIndex = 1;
    zielDialog.Title = "Zieldatei (MD)";
    // The dialog asks before an existing name, with the extension it adds.
    zielDialog.DefaultExt = "dat";
    if (!zielDialog.Execute(parent)) return;
    const std::string ziel = ZielMitEndung(zielDialog.FileName);
    // The save dialog asked about the name it returned. Only when ZielMitEndung has changed that
    // name can an existing file have gone unasked, so an unchanged name brings no second question.
    if (ziel != zielDialog.FileName && DateiExists(ziel) &&
        !FrageBox(AnsiPfad(ziel) + "\rexistiert bereits. \xDC" "berschreiben?", parent))
        return;
    // Refused before anything is created: the engine would write the
    // protocol or the MD file over the source.
    if (ZielTrifftQuelle(quelle, ziel)) {
        ShowFehler(programmPfad, kFehlerZielIstQuelle, DateiZusatz(ziel), true);
        return;
    }

    // Filled in by the engine: the rain total of the source, the error number with 0 for success,
    // and the place an error belongs to.
    double quellSumme = 0;
    int fehler = 0;
    TFehlerOrt ort;
    {
        // The guard comes first, so an Escape from the moment the note shows counts.
        TQtUserLink link;
        // Declared after the link and so destroyed before it. Both are gone at the end of the
        // block, so the note does not stand beside the message boxes that follow.
        std::unique_ptr<TMeldung1> note(new TMeldung1(parent));
        note->SetText("Konvertiere ASCII --> MD...\r" + AnsiPfad(quelle) + "\r" + AnsiPfad(ziel) + "\r");
        // The conversion runs in this same call and returns only when done, so the note has to be
        // on the screen before it starts.
        ZeigeSofort(note.get());
        ConvertAsciiToMD(quelle, ziel, konvOptionen, kopf, quellSumme, fehler, link, &ort);
    }
    if (fehler != 0) {
        // The file the number is about; the line where the engine names one.
        const bool amZiel = fehler == kSpaltenFehlerZiel || fehler == kSpaltenFehlerZielIstQuelle;
        // For a user abort or an interval error the place stays as the engine left it. Two numbers
        // concern the target; any other is reported with the source's name, together with whatever
        // else ort holds, such as a line.
        if (fehler != kSpaltenFehlerAbbruch && fehler != kSpaltenFehlerIntervall)
            ort.Datei = amZiel ? ziel : quelle;
        ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler), ort.Text(), true);
        return;
    }
    // Read back from the finished file and not taken from the engine, so the message compares the
    // source's total with what the MD file really holds.
    const double zielSumme = ReadMDSumme(ziel);
    InfoBox("Quelle " + LokalN(quellSumme, 7, 2) + " mm: \r" + AnsiPfad(quelle) + "\r\rkonvertiert " +
                LokalN(zielSumme, 7, 2) + " mm zu: \r" + AnsiPfad(ziel) + "\r",
            parent);
}

}  // namespace px
