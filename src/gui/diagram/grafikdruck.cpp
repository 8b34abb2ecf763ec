/*
 * Builds the dialog that asks for paper orientation, picture alignment and picture size before
 * printing. The constructor lays out the controls and sets the defaults; SetStatus then enables
 * the size panel only while a size is to be given. After the dialog closes, Querformat and Wahl
 * read the answers straight from the controls. One instance is reused, so the last choices are
 * still set at the next showing.
 */
#include "diagram/grafikdruck.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/fontmass.h"
#include "foundation/formbau.h"
#include "foundation/windowhelpers.h"
#include "widgets/numedit.h"

namespace px {

namespace {

// Design client size.
constexpr int kBreite = 380;
constexpr int kHoehe = 270;

QGroupBox* Gruppe(QWidget* eltern, const char* name, const char* titel) {
    auto* g = new QGroupBox(U(titel), eltern);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

// Whole millimetres from 0 to 10000; the five characters allowed are just enough for the upper
// limit.
TNumEdit* MmEdit(QWidget* eltern, const char* name, const TFontMass& mass) {
    auto* e = new TNumEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->SetDecimals(0);
    e->SetMinValue(0);
    e->SetMaxValue(10000);
    e->SetMaxLength(5);
    e->SetValue(0);
    e->setMinimumWidth(mass.X(50));
    return e;
}

}  // namespace

TGrafikDruck_Frm::TGrafikDruck_Frm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GrafikDruck_Frm"));
    setWindowTitle(QStringLiteral("Optionen zum Drucken der Grafik"));
    const TFontMass mass(this);

    RadioGroup1 = Gruppe(this, "RadioGroup1", " Papier-Ausrichtung ");
    // The order of the captions matters in these groups: Querformat, SetStatus and Wahl compare
    // the checked id with 1 for the second button.
    RadioGroup1Items = Knopfgruppe(RadioGroup1, {" Hochformat", " Querformat"});
    RadioGroup2 = Gruppe(this, "RadioGroup2", " Bild-Ausrichtung ");
    RadioGroup2Items = Knopfgruppe(RadioGroup2, {" links", " mittig", " rechts"});
    RadioGroup3 = Gruppe(this, "RadioGroup3", " Bildgröße ");
    RadioGroup3Items = Knopfgruppe(RadioGroup3, {" 1 zu 1", " vorgeben"});
    for (QButtonGroup* g : {RadioGroup1Items, RadioGroup2Items, RadioGroup3Items}) SetzeIndex(g, 0);
    // idClicked reports user clicks only, not a selection set by code, so the constructor and
    // showEvent call SetStatus themselves.
    connect(RadioGroup3Items, &QButtonGroup::idClicked, this, [this] { SetStatus(); });

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The group, edits and labels are children of Panel1, so enabling or disabling the panel
    // reaches them all.
    RadioGroup4 = Gruppe(Panel1, "RadioGroup4", " Angaben beziehen sich auf ... ");
    RadioGroup4Items = Knopfgruppe(RadioGroup4, {" Bild", " Achsen"});
    SetzeIndex(RadioGroup4Items, 0);
    // The edits are made before their labels because Beschriftung takes them as arguments.
    NumEdit1 = MmEdit(Panel1, "NumEdit1", mass);
    NumEdit2 = MmEdit(Panel1, "NumEdit2", mass);
    Label1 = Beschriftung("Breite Bild bzw. Zeitachse (X)", Panel1, NumEdit1);
    Label2 = Beschriftung("Höhe Bild bzw. N-Achse (Y)", Panel1, NumEdit2);
    {
        auto* r = new QGridLayout(Panel1);
        r->setContentsMargins(0, 0, 0, 0);
        r->addWidget(RadioGroup4, 0, 0, 1, 4);
        r->addWidget(Label1, 1, 0);
        r->addWidget(new QLabel(QStringLiteral("="), Panel1), 1, 1);
        r->addWidget(NumEdit1, 1, 2);
        r->addWidget(new QLabel(QStringLiteral("mm"), Panel1), 1, 3);
        r->addWidget(Label2, 2, 0);
        r->addWidget(new QLabel(QStringLiteral("="), Panel1), 2, 1);
        r->addWidget(NumEdit2, 2, 2);
        r->addWidget(new QLabel(QStringLiteral("mm"), Panel1), 2, 3);
        r->setColumnStretch(0, 1);
    }

    Drucken_Btn = new QPushButton(QStringLiteral("Drucken"), this);
    Drucken_Btn->setObjectName(QStringLiteral("Drucken_Btn"));
    Drucken_Btn->setDefault(true);
    connect(Drucken_Btn, &QPushButton::clicked, this, &QDialog::accept);
    Abbrechen_Btn = new QPushButton(QStringLiteral("Abbrechen"), this);
    Abbrechen_Btn->setObjectName(QStringLiteral("Abbrechen_Btn"));
    // Without this the button would become the default when it gets the focus, and Enter would
    // cancel instead of print.
    Abbrechen_Btn->setAutoDefault(false);
    connect(Abbrechen_Btn, &QPushButton::clicked, this, &QDialog::reject);

    auto* oben = new QHBoxLayout;
    oben->addWidget(RadioGroup1);
    oben->addWidget(RadioGroup2);
    oben->addWidget(RadioGroup3);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(mass.X(8), mass.Y(8), mass.X(8), mass.Y(8));
    form->addLayout(oben);
    form->addWidget(Panel1);
    form->addStretch();
    form->addLayout(KnopfZeile({Drucken_Btn, Abbrechen_Btn}));

    // Runs once all layouts are filled, since the tab order is taken from them.
    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kBreite, kHoehe);
    SetStatus();
}

void TGrafikDruck_Frm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and change no choice.
    if (!e->spontaneous()) SetStatus();   // FormActivate
}

void TGrafikDruck_Frm::SetStatus() {
    // Every control of the panel follows it.
    Panel1->setEnabled(RadioGroup3Items->checkedId() == 1);
}

bool TGrafikDruck_Frm::Querformat() const { return RadioGroup1Items->checkedId() == 1; }

// The sizes are filled in even when the panel is disabled, so a caller has to look at Vorgeben
// before using BreiteMm and HoeheMm.
TDruckWahl TGrafikDruck_Frm::Wahl() {
    TDruckWahl w;
    // checkedId gives -1 when no button is checked, which becomes 0, the left alignment. Otherwise
    // 1 is centred and 2 is right.
    w.Ausrichtung = std::max(0, RadioGroup2Items->checkedId());
    w.Vorgeben = RadioGroup3Items->checkedId() == 1;
    w.Achsen = RadioGroup4Items->checkedId() == 1;
    // Rounds to the nearest millimetre, where a plain cast would cut 209.9 down to 209.
    w.BreiteMm = static_cast<int>(std::lround(NumEdit1->RangedValue()));
    w.HoeheMm = static_cast<int>(std::lround(NumEdit2->RangedValue()));
    return w;
}

TGrafikDruck_Frm& GrafikDruck_Frm() {
    // Made once and kept for the run; reachable until the program ends.
    static QPointer<TGrafikDruck_Frm> form;
    // QPointer turns null if the form is deleted, so the next call builds a new one with default
    // choices instead of returning a dangling reference.
    if (!form) form = new TGrafikDruck_Frm;
    return *form;
}

}  // namespace px
