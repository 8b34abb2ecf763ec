/*
 * Collects the limits for the event list: a least rain amount, and a duration with its direction.
 * Both quantities have an edit and a group of presets, and the edit holds the value that counts.
 * Picking a preset writes its number into the edit, and each change of the edit's text marks the
 * preset with the same number or none. This does not run in a circle, because marking a button by
 * code does not emit idClicked. Kriterien reads the edits and the direction, never the presets.
 */
#include "evaluation/statlisteform.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/formbau.h"
#include "foundation/ansi.h"
#include "foundation/anzeigezahl.h"
#include "foundation/messageboxes.h"
#include "widgets/numedit.h"
#include "widgets/spinedit.h"

namespace px {

namespace {

// Checks the preset whose value is `wert`, or none; writes nothing back.
template <std::size_t N>
void Markiere(QButtonGroup* gruppe, const std::array<QRadioButton*, N>& knoepfe,
              const std::array<int, N>& werte, double wert) {
    // An exclusive group refuses to uncheck its last button, so a value without a preset could not
    // clear the old mark. Exclusivity is therefore off during the loop and restored after it.
    gruppe->setExclusive(false);
    // An exact comparison is enough, as the presets are whole numbers: 3.00 equals 3, while 2.5
    // equals none of them.
    for (std::size_t i = 0; i < N; ++i) knoepfe[i]->setChecked(wert == werte[i]);
    gruppe->setExclusive(true);
}

// The id of each button is its index, which the idClicked handlers use to look up the value.
// Texts, buttons and values must therefore keep the same order. The object names count on across
// both groups: 1 to 5 for the amount, 6 to 13 for the duration.
template <std::size_t N>
void Voreinstellungen(QWidget* eltern, QButtonGroup* gruppe, std::array<QRadioButton*, N>& knoepfe,
                      const char* const (&texte)[N], int ersteNummer) {
    for (std::size_t i = 0; i < N; ++i) {
        knoepfe[i] = new QRadioButton(QString::fromUtf8(texte[i]), eltern);
        knoepfe[i]->setObjectName(QStringLiteral("RadioButton%1").arg(ersteNummer + static_cast<int>(i)));
        gruppe->addButton(knoepfe[i], static_cast<int>(i));
    }
}

}  // namespace

TStatListe_Form::TStatListe_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StatListe_Form"));
    setWindowTitle(QStringLiteral("Optionen für Ausgabe der Ereignisse als Liste"));

    // Amount.
    GroupBoxN = new QGroupBox(QStringLiteral(" N-Summe [mm]  ... "), this);
    NE_NKriterium = new TNumEdit(GroupBoxN);
    NE_NKriterium->setObjectName(QStringLiteral("NE_NKriterium"));
    NE_NKriterium->SetDecimals(2);
    // Six characters just hold the upper limit, 999.99.
    NE_NKriterium->SetMaxLength(6);
    NE_NKriterium->SetMinValue(0);
    NE_NKriterium->SetMaxValue(999.99);
    NE_NKriterium->SetValue(0);
    NE_NKriterium->OnInvalidEntry = [this](TNumEdit* e) { NumEditInvalidEntry(e); };
    gruppeN_ = new QButtonGroup(this);
    static const char* const kNTexte[5] = {"kein Kriterium", ">=  1 mm", ">=  3 mm", ">=  5 mm",
                                           ">=  10 mm"};
    Voreinstellungen(GroupBoxN, gruppeN_, RadioButtonN, kNTexte, 1);
    auto* rasterN = new QGridLayout(GroupBoxN);
    auto* nZeile = new QHBoxLayout;
    nZeile->addWidget(new QLabel(QStringLiteral("N >="), GroupBoxN));
    nZeile->addWidget(NE_NKriterium);
    nZeile->addWidget(new QLabel(QStringLiteral("mm"), GroupBoxN));
    nZeile->addStretch();
    rasterN->addLayout(nZeile, 0, 0);
    for (std::size_t i = 0; i < RadioButtonN.size(); ++i)
        rasterN->addWidget(RadioButtonN[i], static_cast<int>(i) + 1, 0);
    rasterN->setRowStretch(static_cast<int>(RadioButtonN.size()) + 1, 1);

    // Duration.
    GroupBoxD = new QGroupBox(QStringLiteral(" Dauer [min]  ... "), this);
    NS_DKriterium = new TNumSpinEdit(GroupBoxD);
    NS_DKriterium->setObjectName(QStringLiteral("NS_DKriterium"));
    NS_DKriterium->SetMinValue(0);
    NS_DKriterium->SetMaxValue(4320);
    NS_DKriterium->SetValue(0);
    // The spin box has no length limit of its own, so its inner line edit gets one: four digits,
    // enough for 4320 minutes, which is 72 hours.
    if (auto* zeile = NS_DKriterium->findChild<QLineEdit*>()) zeile->setMaxLength(4);
    // Routes the spin box's events through eventFilter, which needs the loss of focus to fill an
    // emptied field.
    NS_DKriterium->installEventFilter(this);
    RB_SignDauer0 = new QRadioButton(QStringLiteral(">="), GroupBoxD);
    RB_SignDauer0->setObjectName(QStringLiteral("RB_SignDauer0"));
    RB_SignDauer1 = new QRadioButton(QStringLiteral("<="), GroupBoxD);
    RB_SignDauer1->setObjectName(QStringLiteral("RB_SignDauer1"));
    // The direction needs its own group because its buttons share a parent with the duration
    // presets. In one group, choosing "<=" would uncheck the chosen duration.
    gruppeSign_ = new QButtonGroup(this);
    gruppeSign_->addButton(RB_SignDauer0);
    gruppeSign_->addButton(RB_SignDauer1);
    RB_SignDauer0->setChecked(true);
    gruppeD_ = new QButtonGroup(this);
    static const char* const kDTexte[8] = {"kein Kriterium", "   5 min", "  15 min", "  30 min",
                                           "  60 min",       "  90 min", "120 min",  "240 min"};
    Voreinstellungen(GroupBoxD, gruppeD_, RadioButtonD, kDTexte, 6);
    auto* rasterD = new QGridLayout(GroupBoxD);
    auto* dZeile = new QHBoxLayout;
    dZeile->addWidget(new QLabel(QStringLiteral("Regendauer"), GroupBoxD));
    auto* zeichen = new QVBoxLayout;
    zeichen->addWidget(RB_SignDauer0);
    zeichen->addWidget(RB_SignDauer1);
    dZeile->addLayout(zeichen);
    dZeile->addWidget(NS_DKriterium);
    dZeile->addWidget(new QLabel(QStringLiteral("min"), GroupBoxD));
    dZeile->addStretch();
    rasterD->addLayout(dZeile, 0, 0, 1, 2);
    // Two columns of four, filled downwards below the edit: i = 5 ("90 min") lands in row 2,
    // column 1.
    for (std::size_t i = 0; i < RadioButtonD.size(); ++i)
        rasterD->addWidget(RadioButtonD[i], static_cast<int>(i % 4) + 1, static_cast<int>(i / 4));
    rasterD->setRowStretch(5, 1);
    for (QButtonGroup* g : {gruppeN_, gruppeSign_, gruppeD_}) TabAufWahl(g);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Abbruch"), this);
    CancelButton->setAutoDefault(false);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* gruppen = new QHBoxLayout;
    gruppen->addWidget(GroupBoxN);
    gruppen->addWidget(GroupBoxD);
    auto* knoepfe = KnopfZeile({OKButton, CancelButton});
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(gruppen);
    spalte->addLayout(knoepfe);

    connect(NE_NKriterium, &QLineEdit::textChanged, this, &TStatListe_Form::NE_NKriteriumChange);
    connect(NS_DKriterium, &QSpinBox::textChanged, this, &TStatListe_Form::NS_DKriteriumChange);
    // Only a preset the user picks (click or key) sets its edit.
    connect(gruppeN_, &QButtonGroup::idClicked, this,
            [this](int i) { NE_NKriterium->SetValue(kNWerte[static_cast<std::size_t>(i)]); });
    connect(gruppeD_, &QButtonGroup::idClicked, this,
            [this](int i) { NS_DKriterium->SetValue(kDWerte[static_cast<std::size_t>(i)]); });

    // Comes after the connections and after all buttons exist, since it marks presets in both
    // groups.
    Voreinstellen();
}

// The two handlers are called directly because setting a value that is already there changes no
// text and emits no signal. On a new window, where both edits already hold 0, no preset would be
// marked otherwise.
void TStatListe_Form::Voreinstellen() {
    NE_NKriterium->SetValue(0);
    NS_DKriterium->SetValue(0);
    RB_SignDauer0->setChecked(true);
    NE_NKriteriumChange();
    NS_DKriteriumChange();
}

// DMin carries the duration for both directions. With 60 entered and "<=" chosen, the result is
// DMin = 60 and Kleiner = true, so 60 is then the upper limit.
TListenKriterien TStatListe_Form::Kriterien() const {
    TListenKriterien k;
    k.NMin = NE_NKriterium->Value();
    k.DMin = NS_DKriterium->Value();
    k.Kleiner = RB_SignDauer1->isChecked();
    return k;
}

void TStatListe_Form::NE_NKriteriumChange() {
    // While the user clears the field to type a new number, the old mark stays.
    if (NE_NKriterium->text().isEmpty()) return;
    Markiere(gruppeN_, RadioButtonN, kNWerte, NE_NKriterium->Value());
}

// Works on the text as typed, without prefix, suffix or blanks. Text that is not a whole number
// becomes -1, below the field's range, so that it marks no preset.
void TStatListe_Form::NS_DKriteriumChange() {
    const QString text = NS_DKriterium->cleanText().trimmed();
    if (text.isEmpty()) return;
    bool ok = false;
    const int wert = text.toInt(&ok);
    Markiere(gruppeD_, RadioButtonD, kDWerte, ok ? wert : -1);
}

// An emptied field counts as 0 once it loses the focus. The text is written as well as the value,
// so the field shows the 0 even if the value was 0 before.
void TStatListe_Form::NS_DKriteriumExit() {
    if (NS_DKriterium->cleanText().trimmed().isEmpty()) {
        NS_DKriterium->SetValue(0);
        if (auto* zeile = NS_DKriterium->findChild<QLineEdit*>()) zeile->setText(QStringLiteral("0"));
    }
}

// Called by NE_NKriterium for an entry it rejects. The limits come from the edit itself, so the
// message follows a changed range.
void TStatListe_Form::NumEditInvalidEntry(TNumEdit* edit) {
    FehlerBox("Eingabe nicht zul\xE4ssig.\rBereich " + LokalF(edit->MinValue(), 6, 2) + " bis " +
                  LokalF(edit->MaxValue(), 6, 2),
              this);
    // The focus goes back to the field for correction, but only if it can take it at that moment.
    if (edit->isEnabled() && edit->isVisible() && edit->focusPolicy() != Qt::NoFocus)
        edit->setFocus(Qt::OtherFocusReason);
}

bool TStatListe_Form::eventFilter(QObject* o, QEvent* e) {
    if (o == NS_DKriterium && e->type() == QEvent::FocusOut) NS_DKriteriumExit();
    // The event is passed on after the exit handling, so the spin box still does its own work when
    // it loses the focus.
    return QDialog::eventFilter(o, e);
}

}  // namespace px
