/*
 * Rewrites a whole MD file with another interval width. ChangeMDIntervall asks for source and
 * target first, then shows the dialog with both paths and the source's width, and passes the
 * chosen width to MDUmschreiben. Widths below the source's are open only while CheckBox1 is
 * ticked; FormActivate applies that rule on each showing and each click, and the driver enforces
 * it once more on the result. The dialog is reused, so its check boxes keep their state from one
 * run to the next.
 */
#include "converters/mdintervallform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "converters/mdwerkzeuge.h"
#include "engines/mdzumd.h"
#include "foundation/formbau.h"
#include "foundation/ansi.h"
#include "foundation/fontmass.h"
#include "foundation/mdreader.h"
#include "foundation/messageboxes.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"

namespace px {

namespace {

// The text is in ANSI, with \r as line break. A hex escape takes in all hex digits that follow it,
// so it works here only because the next letter is a t.
constexpr const char* kKleinerText =
    "Neues Zeitintervall < Zeitintervall der Quelle!\r\rDer Niederschlag kann auf die kleineren "
    "Intervalle linear\raufgeteilt werden, oder bleibt dem alten Zeitpunkt zugeordnet.\r\rDer "
    "zeitliche Verlauf kann in jedem Fall nur abgesch\xE4tzt werden!\r";

// Turns null when the parent deletes the dialog, which lets MD_IB_Form create a new one.
QPointer<TMD_IB_Form> gForm;

}  // namespace

TMD_IB_Form::TMD_IB_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MD_IB_Form"));
    setWindowTitle(QStringLiteral("MD Intervallbreite ändern"));
    const TFontMass mass(this);

    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    for (QLabel* l : {Label9, Label10}) l->setMinimumWidth(mass.X(330));

    RadioGroup1 = new TMDBreitenGruppe(QStringLiteral(" Neues Zeit&intervall "),
                                       QStringLiteral("RadioGroup1"), this);
    // idClicked reports clicks by the user, not a button checked by setChecked, so presetting a
    // width that way does not bring up the message.
    connect(RadioGroup1->Items, &QButtonGroup::idClicked, this, &TMD_IB_Form::RadioGroup1Click);

    CheckBox1 = new QCheckBox(
        QStringLiteral("Bei Konvertierung kleineres als Zeit-Intervall der Quelldatei zulassen?"),
        this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    connect(CheckBox1, &QCheckBox::clicked, this, &TMD_IB_Form::CheckBox1Click);
    CheckBox2 = new QCheckBox(
        QStringLiteral("\"N\" auf neue kleinere Zeit-Intervalle linear aufteilen?"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));

    // Creates both buttons and stores them in the two members, so it has to come before KnopfZeile
    // uses them.
    OkAbbruch(this, OKButton, CancelButton);

    auto* dateien = new QGridLayout;
    dateien->addWidget(new QLabel(QStringLiteral("Quelle:"), this), 0, 0);
    dateien->addWidget(Label9, 0, 1, 1, 2);
    dateien->addWidget(new QLabel(QStringLiteral("Ziel:"), this), 1, 0);
    dateien->addWidget(Label10, 1, 1, 1, 2);
    dateien->addWidget(new QLabel(QStringLiteral("Zeitintervall der Quelle:"), this), 2, 0);
    auto* breite = new QHBoxLayout;
    breite->addWidget(Label1);
    breite->addWidget(new QLabel(QStringLiteral("min"), this));
    breite->addStretch();
    dateien->addLayout(breite, 2, 1);
    dateien->setColumnStretch(2, 1);

    auto* knoepfe = KnopfZeile({OKButton, CancelButton});

    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(dateien);
    ganz->addWidget(RadioGroup1);
    ganz->addWidget(CheckBox1);
    ganz->addWidget(CheckBox2);
    ganz->addLayout(knoepfe);

    TabFolgeNachLayout(this);
    // Gives the label and quellIntervall_ a defined value until the driver sets the real source.
    SetzeQuellIntervall(1);
}

// Stores and shows the width but leaves the disabled items alone; FormActivate brings them into
// line when the dialog is shown.
void TMD_IB_Form::SetzeQuellIntervall(std::int32_t minuten) {
    quellIntervall_ = minuten;
    Label1->setText(QString::number(minuten));
}

// A lock of 0 frees all widths; otherwise the leading items, those below the source's width, are
// disabled. CheckBox2 keeps its tick while disabled, so its state counts only together with
// CheckBox1.
void TMD_IB_Form::FormActivate() {
    const bool kleiner = CheckBox1->isChecked();
    CheckBox2->setEnabled(kleiner);
    RadioGroup1->Sperre(kleiner ? 0 : MDBreitenDarunter(quellIntervall_));
}

void TMD_IB_Form::CheckBox1Click() {
    FormActivate();
    // Disabling an item does not deselect it, so a choice that is no longer allowed is moved to
    // the source's width. With a 60-minute source and 30 chosen, clearing the box goes back to 60.
    // An index of -1, no choice, is moved as well.
    if (!CheckBox1->isChecked() && RadioGroup1->Index() < MDBreitenDarunter(quellIntervall_))
        RadioGroup1->SetzeIndex(MDBreitenIndex(quellIntervall_));
}

void TMD_IB_Form::RadioGroup1Click(int index) {
    // The message only informs and leaves the choice as it is. With a 10-minute source a click on
    // 5 shows it, a click on 10 does not.
    if (index >= 0 && MDBreite(index) < quellIntervall_) InfoBox(kKleinerText, this);
}

void TMD_IB_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    // CheckBox1 may still be ticked from the last run while the source is a new one, so the lock
    // is worked out again on each showing.
    FormActivate();
    CenterForm(this);
}

TMD_IB_Form* MD_IB_Form(QWidget* parent) {
    if (!gForm) gForm = new TMD_IB_Form(parent);
    return gForm;
}

// ---------------------------------------------------------------------------
// The driver

void ChangeMDIntervall(QWidget* parent, const std::string& programmPfad,
                       TKonvOptionen& konvOptionen) {
    TDateiDialog& quelleDialog = OpenDialog1();
    quelleDialog.InitialDir = PfadMD;
    quelleDialog.Filter = kFilterMD;
    quelleDialog.FilterIndex = 1;
    quelleDialog.Title = "Quelldatei (MD)";
    quelleDialog.DefaultExt.clear();
    if (!quelleDialog.Execute(parent)) return;
    const std::string quelle = quelleDialog.FileName;
    // Rejects a wrong source before the user is asked for a target.
    if (!IsMDDatei(quelle)) {
        ShowFehler(programmPfad, kMDToolFehlerKeinMD, MDFehlerZusatz(kMDToolFehlerKeinMD, quelle, {}));
        return;
    }

    // The target is asked for before the dialog opens, because Label10 shows its path there.
    TDateiDialog& zielDialog = SaveDialog1();
    zielDialog.Richte("Zieldatei (MD)", kFilterMD, PfadMD);
    if (!zielDialog.Execute(parent)) return;
    const std::string ziel = zielDialog.FileName;

    // The whole file is the window.
    TMD_Kopf kopf;
    if (!ReadMDKopf(quelle, kopf)) {
        std::string zusatz;
        const int fehler = MDQuellFehler(quelle, zusatz);
        ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler), zusatz);
        return;
    }
    NormalizeJahr(kopf.Anfang);
    NormalizeJahr(kopf.Ende);

    TMD_IB_Form* form = MD_IB_Form(parent);
    form->Label9->setText(KurzPfadAnzeige(quelle, 60));
    form->Label10->setText(KurzPfadAnzeige(ziel, 60));
    form->SetzeQuellIntervall(kopf.Intervall);
    // Lifts the lock left by the previous source before the new width is selected; showEvent then
    // sets the lock that fits this source.
    form->RadioGroup1->Sperre(0);
    form->RadioGroup1->SetzeIndex(MDBreitenIndex(kopf.Intervall));
    if (form->exec() != QDialog::Accepted) return;

    // No item keeps the width; a smaller one only with CheckBox1.
    std::int32_t w = form->RadioGroup1->Index() >= 0 ? form->RadioGroup1->Breite() : kopf.Intervall;
    // Splitting is possible only with CheckBox1 ticked. Without it the width is raised to at least
    // the source's: a source of 10 with 5 chosen gives 10, which then counts as no change.
    bool aufteilen = false;
    if (form->CheckBox1->isChecked())
        aufteilen = form->CheckBox2->isChecked();
    else
        w = std::max(w, kopf.Intervall);
    const bool aendern = w != kopf.Intervall;

    // An unchanged width is passed as false and 0, and the file is still written to the target.
    // The format is fixed at 0, as this dialog offers no choice of it.
    MDUmschreiben(parent, programmPfad,
                  "\xC4nderung der Intervallbreite...\r" + AnsiPfad(quelle) + "\r" + AnsiPfad(ziel),
                  quelle, ziel, 0, aendern, aufteilen, aendern ? w : 0, konvOptionen, kopf, false);
}

}  // namespace px
