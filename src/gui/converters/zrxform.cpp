/*
 * Runs a ZRX import from file choice to result message, and builds the dialog that collects the
 * settings for the MD file. The driver scans the source into a memo first, then shows the memo's
 * header values and a preset in the dialog, and after OK merges the dialog's values back into the
 * memo and the options before it converts. The interval group controls which resolution can be
 * chosen, so code that sets the interval has to bring the resolution buttons up to date
 * afterwards. The edit last reported as out of range is remembered, so that OK does not show the
 * same message twice.
 */
#include "converters/zrxform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "foundation/formbau.h"
#include "foundation/ansi.h"
#include "foundation/anzeigezahl.h"
#include "foundation/fehler.h"
#include "foundation/fontmass.h"
#include "foundation/mdreader.h"
#include "foundation/messageboxes.h"
#include "foundation/programm.h"
#include "foundation/qtcolors.h"
#include "foundation/qtuserlink.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"
#include "widgets/numedit.h"
#include "widgets/spinedit.h"

namespace px {

namespace {

// The form's design client size.
constexpr int kDesignBreite = 600;
constexpr int kDesignHoehe = 430;
// Length limit handed to KurzPfadAnzeige for both the source and the target label, so that a long
// path does not stretch the fixed-size form.
constexpr std::size_t kPfadLaenge = 55;

const char* const kQuellFilter = "ZRX-Dateien (*.zrx, *.zrxp)|*.zrx;*.zrxp|Alle Dateien (*.*)|*.*";

// The position in this array is the button's id in RG_IBneuItems and so the IntervallIndex passed
// to and from the engine: id 3 is "10 min". Reordering the texts would change the meaning of the
// index without any compile error.
const char* const kIntervallTexte[kZrxIntervalle] = {" 1 min",  " 2 min",  " 5 min", "10 min",
                                                     "15 min", "20 min", "30 min"};

TNumEdit* NumEdit(QWidget* parent, const char* name) {
    auto* e = new TNumEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QLabel* Anzeigefeld(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QCheckBox* Haken(QWidget* parent, const char* name, const char* text) {
    auto* c = new QCheckBox(U(text), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QRadioButton* Knopf(QWidget* parent, const char* name, const char* text) {
    auto* r = new QRadioButton(U(text), parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

// The caption's colour while the item is enabled; a disabled item keeps the
// style's disabled look.
void SetzeTextfarbe(QWidget* w, TColor farbe) {
    // Works on a copy of the widget's own palette, so the other roles stay as they were. Both text
    // roles are set because it depends on the style which of them draws a button's caption.
    QPalette p = w->palette();
    const QColor c = ToQColor(farbe);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::WindowText, c);
        p.setColor(g, QPalette::ButtonText, c);
    }
    w->setPalette(p);
}

// The file the number is about, the line where known.
TFehlerOrt Ort(TFehlerOrt ort, int fehler, const std::string& quelle, const std::string& ziel) {
    // A value too wide is the source's when the engine names its line.
    const bool amZiel = fehler == kZrxFehlerZiel || fehler == kZrxFehlerZielIstQuelle ||
                        fehler == kZrxFehlerUnvollstaendig || (fehler == kZrxFehlerBreite && ort.Zeile == 0);
    // The file named in the message depends on the error number and, for a value too wide, on the
    // line: with ort.Zeile at 12 the source is named, with 0 the target. Numbers not listed above
    // fall to the source.
    ort.Datei = amZiel ? ziel : quelle;
    return ort;
}

}  // namespace

// ---------------------------------------------------------------------------
// TZRX_MD_Form

TZRX_MD_Form::TZRX_MD_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ZRX_MD_Form"));
    setWindowTitle(QStringLiteral("Angaben zur MD-Datei"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    Label9 = Anzeigefeld(this, "Label9");
    Label10 = Anzeigefeld(this, "Label10");

    // What the header says.
    auto* kopf = new QGroupBox(this);
    kopf->setObjectName(QStringLiteral("GB_Kopf"));
    LB_nKopf = Anzeigefeld(kopf, "LB_nKopf");
    LB_REXCHANGE = Anzeigefeld(kopf, "LB_REXCHANGE");
    LB_SANR = Anzeigefeld(kopf, "LB_SANR");
    LB_SNAME = Anzeigefeld(kopf, "LB_SNAME");
    LB_CUNIT = Anzeigefeld(kopf, "LB_CUNIT");
    LB_RINVAL = Anzeigefeld(kopf, "LB_RINVAL");
    LB_Start = Anzeigefeld(kopf, "LB_Start");
    LB_Ende = Anzeigefeld(kopf, "LB_Ende");
    {
        auto* r = new QGridLayout(kopf);
        // The order here is the row order in the grid; each pair puts its caption in column 0 and
        // its value label in column 1. The labels must already exist, since the array copies their
        // pointers.
        const std::pair<const char*, QLabel*> zeilen[] = {
            {"Anzahl Kopfzeilen", LB_nKopf}, {"REXCHANGE", LB_REXCHANGE}, {"SANR", LB_SANR},
            {"SNAME", LB_SNAME},            {"CUNIT", LB_CUNIT},         {"RINVAL", LB_RINVAL},
            {"erster Wert:", LB_Start},     {"letzter Wert:", LB_Ende}};
        int i = 0;
        for (const auto& [text, label] : zeilen) {
            r->addWidget(Beschriftung(text, kopf), i, 0);
            r->addWidget(label, i, 1);
            ++i;
        }
        r->setColumnStretch(1, 1);
    }

    // Station data of the MD header.
    TStationsVorlage vorlage;
    // This form asks for two comments, so Kommentar[0] and Kommentar[1] are the entries read
    // below.
    vorlage.Kommentare = 2;
    vorlage.KommentarLaenge = kZrxKommentarEingabe;
    vorlage.KommentarKurz = false;
    vorlage.SystemName = "RG_KooSys";
    vorlage.SystemTitel = " &Koordinatensystem ";
    vorlage.KoordTitel = " Koordinaten ";
    vorlage.KoordNamen = {"NE_X", "NE_Y", "NE_GOK"};
    vorlage.KoordHinweise = {};
    // The helper builds the station and coordinate controls. The members assigned from it further
    // down are second pointers to the same widgets, so a change through either name shows in both,
    // and felder_ is still needed for laying out the rows and showing the coordinates.
    felder_ = StationsFelder(this, vorlage);
    MaskEdit1 = felder_.Station;
    MaskEdit2 = felder_.Name;
    MaskEdit3 = felder_.Kommentar[0];
    MaskEdit4 = felder_.Kommentar[1];

    RG_IBneu = new QGroupBox(QStringLiteral(" &Intervallbreite "), this);
    RG_IBneu->setObjectName(QStringLiteral("RG_IBneu"));
    RG_IBneuItems = Knopfgruppe(RG_IBneu, kIntervallTexte, kZrxIntervalle, 2);
    // idClicked comes from a user's click, not from setChecked in code. Code that selects an
    // interval itself therefore has to call UpdateAnzeige on its own, as ZeigeEingabe and
    // FormActivate do.
    connect(RG_IBneuItems, &QButtonGroup::idClicked, this, [this] { RG_IBneuClick(); });

    RG_KooSys = felder_.System;
    RG_KooSysItems = felder_.SystemItems;
    GB_Koordinaten = felder_.Koordinaten;
    NE_X = felder_.X;
    NE_Y = felder_.Y;
    NE_GOK = felder_.Z;
    // The three coordinate edits share one handler, which gets the edit concerned as its argument.
    // The factor edit is not connected here; its value is tested when OK is pressed.
    for (TNumEdit* e : {NE_X, NE_Y, NE_GOK})
        e->OnInvalidEntry = [this](TNumEdit* sender) { NumEditInvalidEntry(sender); };

    GB_Format = new QGroupBox(QStringLiteral(" Format Zieldatei "), this);
    GB_Format->setObjectName(QStringLiteral("GB_Format"));
    CB_LExtran = Haken(GB_Format, "CB_LExtran", "Nullsätze/Nullzeilen immer ausschreiben?");
    RB_10tel = Knopf(GB_Format, "RB_10tel", "10tel");
    RB_100tel = Knopf(GB_Format, "RB_100tel", "100stel");
    RB_1000tel = Knopf(GB_Format, "RB_1000tel", "1000stel");
    Knopfgruppe(GB_Format, {RB_10tel, RB_100tel, RB_1000tel});
    for (QRadioButton* r : {RB_10tel, RB_100tel, RB_1000tel})
        connect(r, &QRadioButton::clicked, this, [this] { UpdateAnzeige(); });
    CB_LSchreibStartZeile = Haken(GB_Format, "CB_LSchreibStartZeile", "Immer Startzeile schreiben?");
    CB_LSchreibAusfallVorID =
        Haken(GB_Format, "CB_LSchreibAusfallVorID", "Ausfall auch für: letzter N-Wert --> Ausfall-ID");
    CB_LSchreibAusfallVorID->setToolTip(
        U("Die Zeit vom letzten Wert >= 0 bis zur ersten Ausfall-ID wird als Ausfall markiert\n"
          "(die Ausfall-ID steht am Ende der Fehlzeit)."));
    CB_LSchreibAusfallNachID =
        Haken(GB_Format, "CB_LSchreibAusfallNachID", "Ausfall auch für: Ausfall-ID --> nächster N-Wert");
    CB_LSchreibAusfallNachID->setToolTip(
        U("Die Zeit nach der letzten Ausfall-ID bis zum nächsten Wert >= 0 wird als Ausfall markiert\n"
          "(die Ausfall-ID steht am Anfang der Fehlzeit)."));
    // Both outage boxes start disabled and are released by FormActivate according to AdminModus.
    // Disabling affects the user's access only: ZeigeEingabe still sets them and Eingabe still
    // reads them.
    CB_LSchreibAusfallVorID->setEnabled(false);
    CB_LSchreibAusfallNachID->setEnabled(false);
    {
        auto* r = new QVBoxLayout(GB_Format);
        r->addWidget(CB_LExtran);
        auto* werte = new QHBoxLayout;
        werte->addWidget(Beschriftung("Werte in ...", GB_Format));
        werte->addWidget(RB_10tel);
        werte->addWidget(RB_100tel);
        werte->addWidget(RB_1000tel);
        werte->addStretch();
        r->addLayout(werte);
        r->addWidget(CB_LSchreibStartZeile);
        r->addWidget(CB_LSchreibAusfallVorID);
        r->addWidget(CB_LSchreibAusfallNachID);
    }

    NumSpinKorrZeit = new TNumSpinEdit(this);
    NumSpinKorrZeit->setObjectName(QStringLiteral("NumSpinKorrZeit"));
    // The limits are symmetrical, so the time can be moved back as well as forward, and 0 leaves
    // it unchanged.
    NumSpinKorrZeit->SetMinValue(-kZrxKorrekturMax);
    NumSpinKorrZeit->SetMaxValue(kZrxKorrekturMax);
    NumSpinKorrZeit->setMinimumWidth(TFontMass(this).X(64));
    NE_NFaktor = NumEdit(this, "NE_NFaktor");
    NE_NFaktor->setMinimumWidth(TFontMass(this).X(64));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TZRX_MD_Form::OKButtonClick);
    CancelButton = new QPushButton(QStringLiteral("Abbruch"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Without autoDefault, Abbruch does not take over the default role when it gets the focus, so
    // OK stays the dialog's default button.
    CancelButton->setAutoDefault(false);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Source and target on top; the header found and the station data on
    // the left; the MD file's settings on the right.
    auto* dateien = new QGridLayout;
    dateien->addWidget(Beschriftung("Quelle:", this), 0, 0);
    dateien->addWidget(Label9, 0, 1);
    dateien->addWidget(Beschriftung("Ziel:", this), 1, 0);
    dateien->addWidget(Label10, 1, 1);
    dateien->setColumnStretch(1, 1);

    auto* station = new QGridLayout;
    felder_.StationsZeilen(station);

    auto* korrektur = new QHBoxLayout;
    korrektur->addWidget(Beschriftung("Zeit korrigieren um ...", this, NumSpinKorrZeit));
    korrektur->addWidget(NumSpinKorrZeit);
    korrektur->addWidget(Beschriftung("Min", this));
    korrektur->addStretch();
    auto* faktor = new QHBoxLayout;
    faktor->addWidget(Beschriftung("Werte multiplizieren mit:", this, NE_NFaktor));
    faktor->addWidget(NE_NFaktor);
    faktor->addStretch();

    auto* links = new QVBoxLayout;
    links->addWidget(kopf);
    links->addLayout(station);
    links->addLayout(korrektur);
    links->addLayout(faktor);
    links->addStretch();

    auto* systeme = new QHBoxLayout;
    systeme->addWidget(RG_KooSys);
    systeme->addWidget(GB_Koordinaten);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(RG_IBneu);
    rechts->addLayout(systeme);
    rechts->addWidget(GB_Format);
    rechts->addStretch();

    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links, 1);
    mitte->addLayout(rechts);

    auto* knoepfe = KnopfZeile({OKButton, CancelButton});

    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(dateien);
    ganz->addLayout(mitte);
    ganz->addLayout(knoepfe);

    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kDesignBreite, kDesignHoehe);
    // Puts the default values of TZrxEingabe into the controls, so that each group has a selection
    // and the resolution buttons match the interval even before the driver supplies its preset. It
    // stands last because it writes to controls created throughout the constructor.
    ZeigeEingabe(TZrxEingabe{});
}

// Copies the scan's findings into the labels and leaves the memo unchanged. The texts are held in
// ANSI and converted for display; the missing value goes through LokalF and the two times through
// ZrxZeitText.
void TZRX_MD_Form::ZeigeKopf(const TKNV_Memo& memo) {
    LB_nKopf->setText(QString::number(memo.KopfZeilenAnzahl));
    LB_REXCHANGE->setText(FromAnsi(memo.REXCHANGE));
    LB_SANR->setText(FromAnsi(memo.SANR));
    LB_SNAME->setText(FromAnsi(memo.Name));
    LB_CUNIT->setText(FromAnsi(memo.Einheit));
    LB_RINVAL->setText(FromAnsi(LokalF(memo.Fehlwert, 0, 1)));
    LB_Start->setText(FromAnsi(ZrxZeitText(memo.Anfang)));
    LB_Ende->setText(FromAnsi(ZrxZeitText(memo.Ende)));
}

// The counterpart of Eingabe: both must cover the same fields, or a setting would be lost between
// preset and result. A resolution other than 10 or 1000 selects hundredths.
void TZRX_MD_Form::ZeigeEingabe(const TZrxEingabe& e) {
    MaskEdit1->setText(FromAnsi(e.Station));
    MaskEdit2->setText(FromAnsi(e.Name));
    MaskEdit3->setText(FromAnsi(e.Kommentar1));
    MaskEdit4->setText(FromAnsi(e.Kommentar2));
    SetzeIndex(RG_IBneuItems, e.IntervallIndex);
    SetzeIndex(RG_KooSysItems, e.KoordIndex);
    felder_.ZeigeKoordinaten(e.X, e.Y, e.Z);
    (e.Aufloesung == 10 ? RB_10tel : e.Aufloesung == 1000 ? RB_1000tel : RB_100tel)->setChecked(true);
    CB_LExtran->setChecked(e.NullSaetze);
    CB_LSchreibStartZeile->setChecked(e.StartZeile);
    CB_LSchreibAusfallVorID->setChecked(e.AusfallVorKennung);
    CB_LSchreibAusfallNachID->setChecked(e.AusfallNachKennung);
    NE_NFaktor->SetValue(e.Faktor);
    NumSpinKorrZeit->SetValue(e.Zeitversatz);
    // Has to follow both the interval and the resolution, because the check needs the two
    // together. A preset of 10 min (index 3) with resolution 10 first checks "10tel"; this call
    // then moves the selection to "100stel" and disables "10tel".
    UpdateAnzeige();
}

// Reads the controls without checking them. The limits are tested in OKButtonClick, so the values
// are within them only after the dialog was accepted.
TZrxEingabe TZRX_MD_Form::Eingabe() {
    NumSpinKorrZeit->interpretText();
    TZrxEingabe e;
    e.Station = ToAnsi(MaskEdit1->text());
    e.Name = ToAnsi(MaskEdit2->text());
    e.Kommentar1 = ToAnsi(MaskEdit3->text());
    e.Kommentar2 = ToAnsi(MaskEdit4->text());
    // checkedId is -1 while no button is selected; the lower bound of 0 turns that into the first
    // entry, so the result can be used as an index. The coordinate system below is treated the
    // same way.
    e.IntervallIndex = std::max(0, RG_IBneuItems->checkedId());
    e.KoordIndex = std::max(0, RG_KooSysItems->checkedId());
    e.X = NE_X->Value();
    e.Y = NE_Y->Value();
    e.Z = NE_GOK->Value();
    // Hundredths is the fallback here too, matching the choice made in ZeigeEingabe.
    e.Aufloesung = RB_10tel->isChecked() ? 10 : RB_1000tel->isChecked() ? 1000 : 100;
    e.NullSaetze = CB_LExtran->isChecked();
    e.StartZeile = CB_LSchreibStartZeile->isChecked();
    // Enabled or not: their stored values apply in every mode.
    e.AusfallVorKennung = CB_LSchreibAusfallVorID->isChecked();
    e.AusfallNachKennung = CB_LSchreibAusfallNachID->isChecked();
    e.Faktor = NE_NFaktor->Value();
    e.Zeitversatz = NumSpinKorrZeit->Value();
    return e;
}

// Runs after the driver has filled the form, so the resolution chosen here from the interval
// replaces the one ZeigeEingabe had set. A button may be checked while it is still disabled;
// UpdateAnzeige then sets the enabled state to match.
void TZRX_MD_Form::FormActivate() {
    CB_LSchreibAusfallVorID->setEnabled(AdminModus);
    CB_LSchreibAusfallNachID->setEnabled(AdminModus);
    (RG_IBneuItems->checkedId() >= kZrxZehntelAbIndex ? RB_10tel : RB_100tel)->setChecked(true);
    UpdateAnzeige();
}

// Uses the enabled state of "10tel" as a memory of the previous interval, so it must be read
// before UpdateAnzeige changes it. Going from 15 to 20 min finds the button disabled and
// preselects tenths; going from 20 to 30 min finds it enabled and keeps a "100stel" the user
// picked.
void TZRX_MD_Form::RG_IBneuClick() {
    // "10tel" is enabled exactly while the interval shown is above 15
    // minutes: disabled here, the choice has just moved into that range.
    if (RG_IBneuItems->checkedId() >= kZrxZehntelAbIndex && !RB_10tel->isEnabled())
        RB_10tel->setChecked(true);
    UpdateAnzeige();
}

void TZRX_MD_Form::UpdateAnzeige() {
    const bool zehntel = RG_IBneuItems->checkedId() >= kZrxZehntelAbIndex;
    // Moves the selection before the button is disabled below; otherwise a disabled "10tel" would
    // stay checked and Eingabe would return 10 for a short interval. Thousandths are left alone,
    // as they are allowed with each interval.
    if (!zehntel && RB_10tel->isChecked()) RB_100tel->setChecked(true);
    RB_10tel->setEnabled(zehntel);
    SetzeTextfarbe(RB_10tel, zehntel ? clGreen : clWindowText);
    SetzeTextfarbe(RB_100tel, zehntel ? clWindowText : clGreen);
}

// The edit is noted before the box opens, because the box runs its own event loop. If OK is
// handled afterwards while the value is still out of range, OKButtonClick recognises the edit and
// just returns the focus.
void TZRX_MD_Form::NumEditInvalidEntry(TNumEdit* sender) {
    if (!sender) return;
    gemeldet_ = sender;
    FehlerBox("Eingabe nicht zul\xE4ssig.\rBereich " + LokalF(sender->MinValue(), 8, 3) + " bis " +
                  LokalF(sender->MaxValue(), 8, 3),
              this);
    // The focus is returned only to an edit that can take it, since the box may be closed while
    // the edit is hidden or disabled.
    if (sender->isVisible() && sender->isEnabled() && sender->focusPolicy() != Qt::NoFocus)
        sender->setFocus(Qt::OtherFocusReason);
}

void TZRX_MD_Form::OKButtonClick() {
    // Coordinates outside their range would not fit the MD header.
    for (TNumEdit* e : {NE_X, NE_Y, NE_GOK}) {
        // The edits are tested in the order X, Y, GOK and the first failure ends the click, so one
        // message appears at a time. A value that is not a number fails both comparisons and is
        // rejected as well.
        const double v = e->Value();
        if (v >= e->MinValue() && v <= e->MaxValue()) continue;
        if (gemeldet_ == e)
            e->setFocus(Qt::OtherFocusReason);
        else
            NumEditInvalidEntry(e);
        // The note holds for one click. Pressing OK again with the same wrong value shows the
        // message again instead of just moving the focus.
        gemeldet_ = nullptr;
        return;
    }
    gemeldet_ = nullptr;
    // A factor of 0 or below would turn every measurement into nothing, or
    // into outages.
    if (!(NE_NFaktor->Value() > 0)) {
        // The negated comparison above also catches a factor that is not a number. The literal is
        // split after \xDF because the following "e" is a hexadecimal digit and would otherwise be
        // read as part of the escape.
        FehlerBox("Eingabe nicht zul\xE4ssig.\rDer Faktor muss gr\xF6\xDF" "er als 0 sein.", this);
        NE_NFaktor->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}

void TZRX_MD_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not centre the form again or take the focus away from the control in
    // use.
    if (e->spontaneous()) return;
    // Once, as the form opens: a message box closed over it must not reset
    // the resolution chosen meanwhile.
    if (!aktiviert_) {
        aktiviert_ = true;
        FormActivate();
    }
    gemeldet_ = nullptr;
    CenterForm(this);
    MaskEdit1->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// The driver

void ZrxToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen) {
    TDateiDialog& quelleDialog = OpenDialog1();
    quelleDialog.Richte("Quelldatei (ZRX)", kQuellFilter, PfadSM);
    if (!quelleDialog.Execute(parent)) return;
    // The name is copied at once, since the dialog object is obtained by reference and not owned
    // here. Cancelling any of the dialogs ends the run without a message.
    const std::string quelle = quelleDialog.FileName;

    // The header, the first and the last value, checked before anything is asked.
    TKNV_Memo memo;
    // Fills the memo that is carried through the whole run: shown by ZeigeKopf, used for the
    // preset, completed by ZrxEingabeLesen and finally handed to the conversion. No target is
    // known yet, so Ort gets the source for both names.
    const TZrxScan scan = ScanZrx(quelle, memo);
    if (scan.Fehler != 0) {
        ShowFehler(programmPfad, static_cast<std::uint16_t>(scan.Fehler),
                   Ort(scan.Ort, scan.Fehler, quelle, quelle).Text(), true);
        return;
    }

    TDateiDialog& zielDialog = SaveDialog1();
    zielDialog.Richte("Zieldatei (MD)", kFilterMD, PfadMD);
    if (!zielDialog.Execute(parent)) return;
    const std::string ziel = zielDialog.FileName;
    // Refused before anything is created: the MD file would take the source's place.
    if (IsSameFile(quelle, ziel)) {
        ShowFehler(programmPfad, kZrxFehlerZielIstQuelle, DateiZusatz(ziel), true);
        return;
    }

    // Created for this run, freed in every case.
    auto form = std::make_unique<TZRX_MD_Form>(parent);
    form->setWindowTitle(QStringLiteral("Angaben zur MD-Datei: <") + DateiNameAnzeige(ziel) +
                         QLatin1Char('>'));
    form->Label9->setText(KurzPfadAnzeige(quelle, kPfadLaenge));
    form->Label10->setText(KurzPfadAnzeige(ziel, kPfadLaenge));
    form->ZeigeKopf(memo);
    form->ZeigeEingabe(ZrxEingabeVorgabe(memo, konvOptionen));
    if (form->exec() != QDialog::Accepted) return;
    // The values are taken out while the controls still exist; the next line destroys the form,
    // and from there on just this plain copy is used.
    const TZrxEingabe eingabe = form->Eingabe();
    form.reset();

    // Reached after OK only, so cancelling the form writes no choices back here. As it precedes
    // the conversion, the choices stay in konvOptionen even when the conversion fails.
    ZrxEingabeLesen(eingabe, memo, konvOptionen);
    memo.QuellDatei = quelle;
    memo.ZielDatei = ziel;

    double rest = 0, quellSumme = 0;
    int fehler = 0;
    TFehlerOrt ort;
    {
        // The block limits the life of the link and the progress note: both are gone before an
        // error or the totals are shown, so the note does not stay open beside the message box.
        TQtUserLink link;
        std::unique_ptr<TMeldung1> note(new TMeldung1(parent));
        note->SetText("Konvertiere ZRX/P --> MD...\r" + AnsiPfad(quelle) + "\r" + AnsiPfad(ziel) + "\r");
        ZeigeSofort(note.get());
        ConvertZrxToMD(memo, rest, quellSumme, fehler, link, &ort);
    }
    if (fehler != 0) {
        ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler), Ort(ort, fehler, quelle, ziel).Text(),
                   true);
        return;
    }
    // The target's total is read back from the finished file instead of being taken from the
    // conversion, so the message compares what the source held with what was really written.
    const double zielSumme = ReadMDSumme(ziel);
    InfoBox("Quelle hatte " + LokalN(quellSumme, 7, 2) + " mm: \r" + AnsiPfad(quelle) + "\r\rZiel hat " +
                LokalN(zielSumme, 7, 2) + " mm: \r" + AnsiPfad(ziel) + "\r",
            parent);
}

}  // namespace px
