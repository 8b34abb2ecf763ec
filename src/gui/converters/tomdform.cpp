/*
 * Shows and reads the dialog of rain gauge data that precedes a conversion to an MD file.
 * Ausfuehren is the way through it: ZeigeVorgabe fills the controls from the caller's preset, the
 * form runs modally, and after OK Eingabe collects the raw entries, which ToMDLesen turns into the
 * result. The preset also decides which of two optional groups is visible, so one form can serve
 * several conversions. The form is kept between runs, and its controls are therefore set afresh
 * each time.
 */
#include "converters/tomdform.h"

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

#include "foundation/formbau.h"
#include "foundation/ansi.h"
#include "foundation/fontmass.h"
#include "foundation/windowhelpers.h"
#include "widgets/numedit.h"
#include "widgets/spinedit.h"

namespace px {

namespace {

// The form's design client size.
constexpr int kDesignBreite = 452;
constexpr int kDesignHoehe = 330;

// IntervallIndex counts in this order, from 0 for 1 minute to 6 for 30 minutes; presets and
// results rely on it.
const char* const kIntervallTexte[kToMDIntervalle] = {" 1 min",  " 2 min",  " 5 min", "10 min",
                                                      "15 min", "20 min", "30 min"};

// Resets itself to null when the form is deleted, so ToMD_Form never returns a form that no longer
// exists.
QPointer<TToMD_Form> gForm;

}  // namespace

TToMD_Form::TToMD_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ToMD_Form"));
    setWindowTitle(QStringLiteral("Angaben zum Regenschreiber für MD-Datei"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));

    // The station fields come from a shared builder with its default template. The members below
    // are aliases of its widgets, and felder_ is kept because placing the rows and showing the
    // coordinates go through it.
    felder_ = StationsFelder(this);
    MaskEdit1 = felder_.Station;
    MaskEdit2 = felder_.Name;
    MaskEdit3 = felder_.Kommentar[0];
    MaskEdit4 = felder_.Kommentar[1];
    MaskEdit5 = felder_.Kommentar[2];
    RadioGroup2 = felder_.System;
    RadioGroup2Items = felder_.SystemItems;
    MaskEdit6 = felder_.X;
    MaskEdit7 = felder_.Y;
    MaskEdit8 = felder_.Z;

    RadioGroup1 = new QGroupBox(QStringLiteral("&Intervallbreite"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = Knopfgruppe(RadioGroup1, kIntervallTexte, kToMDIntervalle, 2);

    GB_NAufteilung = new QGroupBox(QStringLiteral("Aufteilung von &Niederschlag"), this);
    GB_NAufteilung->setObjectName(QStringLiteral("GB_NAufteilung"));
    NS_NAufteilung = new TNumSpinEdit(GB_NAufteilung);
    NS_NAufteilung->setObjectName(QStringLiteral("NS_NAufteilung"));
    NS_NAufteilung->SetMinValue(kToMDNAufteilungMin);
    NS_NAufteilung->SetMaxValue(kToMDNAufteilungMax);
    NS_NAufteilung->SetValue(15);
    NS_NAufteilung->setMinimumWidth(TFontMass(this).X(60));
    {
        auto* r = new QHBoxLayout(GB_NAufteilung);
        r->addWidget(Beschriftung("&Lineare Niederschlagsaufteilung bis", GB_NAufteilung, NS_NAufteilung));
        r->addWidget(NS_NAufteilung);
        r->addWidget(Beschriftung("Minuten.", GB_NAufteilung));
        r->addStretch();
    }
    // Both optional groups start hidden; ZeigeVorgabe shows the one that the preset names.
    GB_NAufteilung->hide();

    GB_LExtran = new QGroupBox(QStringLiteral(" Dateiformat "), this);
    GB_LExtran->setObjectName(QStringLiteral("GB_LExtran"));
    CB_LExtran = new QCheckBox(QStringLiteral("Nullsätze komplett schreiben?"), GB_LExtran);
    CB_LExtran->setObjectName(QStringLiteral("CB_LExtran"));
    CB_NegativIstAusfall = new QCheckBox(QStringLiteral("Negative Werte als Ausfall annehmen?"), GB_LExtran);
    CB_NegativIstAusfall->setObjectName(QStringLiteral("CB_NegativIstAusfall"));
    {
        auto* r = new QVBoxLayout(GB_LExtran);
        r->addWidget(CB_LExtran);
        r->addWidget(CB_NegativIstAusfall);
    }
    GB_LExtran->hide();

    OkAbbruch(this, OKButton, CancelButton);

    // Source and target on top, the station data on the left, coordinates
    // and interval on the right, the optional groups below.
    auto* dateien = new QGridLayout;
    dateien->addWidget(Beschriftung("Quelle:", this), 0, 0);
    dateien->addWidget(Label9, 0, 1);
    dateien->addWidget(Beschriftung("Ziel:", this), 1, 0);
    dateien->addWidget(Label10, 1, 1);
    dateien->setColumnStretch(1, 1);

    auto* station = new QGridLayout;
    // The return value is the row after the station fields, where the coordinate system group is
    // placed.
    const int zeile = felder_.StationsZeilen(station);
    station->addWidget(RadioGroup2, zeile, 0, 1, 2);
    station->setRowStretch(zeile + 1, 1);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(felder_.Koordinaten);
    rechts->addWidget(RadioGroup1);
    rechts->addStretch();

    auto* mitte = new QHBoxLayout;
    mitte->addLayout(station, 1);
    mitte->addLayout(rechts);

    auto* knoepfe = KnopfZeile({OKButton, CancelButton});

    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(dateien);
    ganz->addLayout(mitte);
    ganz->addWidget(GB_NAufteilung);
    ganz->addWidget(GB_LExtran);
    ganz->addLayout(knoepfe);

    // Needs the finished layouts, since the tab order is taken from them.
    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kDesignBreite, kDesignHoehe);
    // The default preset gives the controls defined contents, so Eingabe would return usable
    // indexes even before a first run.
    ZeigeVorgabe(TToMDVorgabe{});
}

// Each entry is overwritten, including those in a hidden group, so nothing typed in an earlier run
// carries over.
void TToMD_Form::ZeigeVorgabe(const TToMDVorgabe& v) {
    setWindowTitle(FromAnsi(v.Titel));
    Label9->setText(FromAnsi(v.Quelle));
    Label10->setText(FromAnsi(v.Ziel));
    MaskEdit1->setText(FromAnsi(v.Station));
    MaskEdit1->setToolTip(FromAnsi(v.StationHinweis));
    MaskEdit2->setText(FromAnsi(v.Name));
    MaskEdit3->setText(FromAnsi(v.Kommentar[0]));
    MaskEdit4->setText(FromAnsi(v.Kommentar[1]));
    MaskEdit5->setText(FromAnsi(v.Kommentar[2]));
    SetzeIndex(RadioGroup2Items, v.KoordIndex);
    felder_.ZeigeKoordinaten(v.X, v.Y, v.Z);
    SetzeIndex(RadioGroup1Items, v.IntervallIndex);
    NS_NAufteilung->SetValue(v.NAufteilung);
    CB_LExtran->setChecked(v.Nullsaetze);
    CB_NegativIstAusfall->setChecked(v.NegativIstAusfall);
    // At most one group becomes visible, because both tests compare the same value; a value that
    // matches neither hides both.
    GB_NAufteilung->setVisible(v.Gruppe == TToMDGruppe::NAufteilung);
    GB_LExtran->setVisible(v.Gruppe == TToMDGruppe::LExtran);
}

TToMDEingabe TToMD_Form::Eingabe() {
    // A number still being typed is not yet the value of the field; this commits it before Value
    // is read.
    NS_NAufteilung->interpretText();
    TToMDEingabe e;
    e.Station = ToAnsi(MaskEdit1->text());
    e.Name = ToAnsi(MaskEdit2->text());
    e.Kommentar[0] = ToAnsi(MaskEdit3->text());
    e.Kommentar[1] = ToAnsi(MaskEdit4->text());
    e.Kommentar[2] = ToAnsi(MaskEdit5->text());
    // -1, the answer of a group with nothing checked, becomes the first item.
    e.KoordIndex = std::max(0, RadioGroup2Items->checkedId());
    e.X = ToAnsi(MaskEdit6->text());
    e.Y = ToAnsi(MaskEdit7->text());
    e.Z = ToAnsi(MaskEdit8->text());
    e.IntervallIndex = std::max(0, RadioGroup1Items->checkedId());
    // This and the two check boxes are read whether or not their group is visible. For a hidden
    // group the caller gets back the values of its own preset.
    e.NAufteilung = NS_NAufteilung->Value();
    e.Nullsaetze = CB_LExtran->isChecked();
    e.NegativIstAusfall = CB_NegativIstAusfall->isChecked();
    return e;
}

// An empty result means the dialog was cancelled; the entries are then not read.
std::optional<TToMDErgebnis> TToMD_Form::Ausfuehren(const TToMDVorgabe& v) {
    ZeigeVorgabe(v);
    // The answer is stored rather than returned on at once, so that the groups are hidden again
    // after OK and after cancel.
    const bool ok = exec() == QDialog::Accepted;
    std::optional<TToMDErgebnis> r;
    if (ok) r = ToMDLesen(Eingabe());
    // Each tool shows only its own group, for its own run.
    GB_NAufteilung->hide();
    // Hidden only after Eingabe has run; the order is free, as hiding does not change the values.
    GB_LExtran->hide();
    return r;
}

void TToMD_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Events from the window system, such as restoring the window, must not move the form or take
    // the focus from the field in use.
    if (e->spontaneous()) return;
    CenterForm(this);
    MaskEdit1->setFocus(Qt::OtherFocusReason);
}

// Only the first call's parent is used; the form belongs to it and ends with it.
TToMD_Form* ToMD_Form(QWidget* parent) {
    if (!gForm) gForm = new TToMD_Form(parent);
    return gForm;
}

}  // namespace px
