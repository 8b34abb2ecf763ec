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
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/formbau.h"
#include "foundation/ansi.h"
#include "foundation/fontmass.h"
#include "foundation/windowhelpers.h"
#include "widgets/spinedit.h"

namespace px {

namespace {

// The form's design client size.
constexpr int kDesignBreite = 452;
constexpr int kDesignHoehe = 330;

const char* const kKoordTexte[kToMDKoordSysteme] = {
    "Gau\u00DF-Kr\u00FCger (GKK)", "\u00D6rtliche Koordinaten (ORT)", "Polarkoordinaten (GEO)"};

const char* const kIntervallTexte[kToMDIntervalle] = {" 1 min",  " 2 min",  " 5 min", "10 min",
                                                      "15 min", "20 min", "30 min"};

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

    MaskEdit1 = TextEdit(this, "MaskEdit1", kToMDStationEingabe);
    // Letters and digits; blanks stand for positions not typed.
    MaskEdit1->setInputMask(QStringLiteral("nnnn; "));
    MaskEdit1->setMinimumWidth(TFontMass(this).X(50));
    MaskEdit2 = TextEdit(this, "MaskEdit2", kToMDNameLaenge);
    MaskEdit3 = TextEdit(this, "MaskEdit3", kToMDKommentarLaenge);
    MaskEdit4 = TextEdit(this, "MaskEdit4", kToMDKommentarLaenge);
    MaskEdit5 = TextEdit(this, "MaskEdit5", kToMDKommentarLaenge);

    RadioGroup2 = new QGroupBox(QStringLiteral("&Koordinatensystem"), this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2Items = Knopfgruppe(RadioGroup2, kKoordTexte, kToMDKoordSysteme, 1);

    auto* koordinaten = new QGroupBox(QStringLiteral("Koordinaten"), this);
    koordinaten->setObjectName(QStringLiteral("GB_Koordinaten"));
    MaskEdit6 = KoordEdit(koordinaten, "MaskEdit6", "Rechtskoordinate (F8:3)");
    MaskEdit7 = KoordEdit(koordinaten, "MaskEdit7", "Hochkoordinate (F8:3)");
    MaskEdit8 = KoordEdit(koordinaten, "MaskEdit8", "H\u00F6henwert (F8:2)");
    {
        auto* r = new QGridLayout(koordinaten);
        r->addWidget(Beschriftung("&Rechts:", koordinaten, MaskEdit6), 0, 0);
        r->addWidget(MaskEdit6, 0, 1);
        r->addWidget(Beschriftung("&Hoch:", koordinaten, MaskEdit7), 1, 0);
        r->addWidget(MaskEdit7, 1, 1);
        r->addWidget(Beschriftung("&Gelände:", koordinaten, MaskEdit8), 2, 0);
        r->addWidget(MaskEdit8, 2, 1);
    }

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
    station->addWidget(Beschriftung("&Station:", this, MaskEdit1), 0, 0);
    auto* stationZeile = new QHBoxLayout;
    stationZeile->addWidget(MaskEdit1);
    stationZeile->addStretch();
    station->addLayout(stationZeile, 0, 1);
    station->addWidget(Beschriftung("&Bezeichnung:", this, MaskEdit2), 1, 0);
    station->addWidget(MaskEdit2, 1, 1);
    station->addWidget(Beschriftung("Kommentar &1:", this, MaskEdit3), 2, 0);
    station->addWidget(MaskEdit3, 2, 1);
    station->addWidget(Beschriftung("&2:", this, MaskEdit4), 3, 0);
    station->addWidget(MaskEdit4, 3, 1);
    station->addWidget(Beschriftung("&3:", this, MaskEdit5), 4, 0);
    station->addWidget(MaskEdit5, 4, 1);
    station->addWidget(RadioGroup2, 5, 0, 1, 2);
    station->setRowStretch(6, 1);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(koordinaten);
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

    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kDesignBreite, kDesignHoehe);
    ZeigeVorgabe(TToMDVorgabe{});
}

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
    MaskEdit6->setText(FromAnsi(v.X));
    MaskEdit7->setText(FromAnsi(v.Y));
    MaskEdit8->setText(FromAnsi(v.Z));
    SetzeIndex(RadioGroup1Items, v.IntervallIndex);
    NS_NAufteilung->SetValue(v.NAufteilung);
    CB_LExtran->setChecked(v.Nullsaetze);
    CB_NegativIstAusfall->setChecked(v.NegativIstAusfall);
    GB_NAufteilung->setVisible(v.Gruppe == TToMDGruppe::NAufteilung);
    GB_LExtran->setVisible(v.Gruppe == TToMDGruppe::LExtran);
}

TToMDEingabe TToMD_Form::Eingabe() {
    NS_NAufteilung->interpretText();
    TToMDEingabe e;
    e.Station = ToAnsi(MaskEdit1->text());
    e.Name = ToAnsi(MaskEdit2->text());
    e.Kommentar[0] = ToAnsi(MaskEdit3->text());
    e.Kommentar[1] = ToAnsi(MaskEdit4->text());
    e.Kommentar[2] = ToAnsi(MaskEdit5->text());
    e.KoordIndex = std::max(0, RadioGroup2Items->checkedId());
    e.X = ToAnsi(MaskEdit6->text());
    e.Y = ToAnsi(MaskEdit7->text());
    e.Z = ToAnsi(MaskEdit8->text());
    e.IntervallIndex = std::max(0, RadioGroup1Items->checkedId());
    e.NAufteilung = NS_NAufteilung->Value();
    e.Nullsaetze = CB_LExtran->isChecked();
    e.NegativIstAusfall = CB_NegativIstAusfall->isChecked();
    return e;
}

std::optional<TToMDErgebnis> TToMD_Form::Ausfuehren(const TToMDVorgabe& v) {
    ZeigeVorgabe(v);
    const bool ok = exec() == QDialog::Accepted;
    std::optional<TToMDErgebnis> r;
    if (ok) r = ToMDLesen(Eingabe());
    // Each tool shows only its own group, for its own run.
    GB_NAufteilung->hide();
    GB_LExtran->hide();
    return r;
}

void TToMD_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    CenterForm(this);
    MaskEdit1->setFocus(Qt::OtherFocusReason);
}

TToMD_Form* ToMD_Form(QWidget* parent) {
    if (!gForm) gForm = new TToMD_Form(parent);
    return gForm;
}

}  // namespace px
