/*
 * Lets the user change two rain settings given in minutes and moves them between the spin edits
 * and the global options. The constructor lays out the controls and leaves their group hidden;
 * SonstigeOptionen shows it, loads the current values, runs the dialog and stores the numbers
 * after OK. Because one instance is reused, the values are loaded at the start of a call and not
 * in the constructor.
 */
#include "shell/prgoptionen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/fontmass.h"
#include "foundation/settings.h"
#include "foundation/windowhelpers.h"
#include "widgets/spinedit.h"

namespace px {

namespace {

// The limits are set before the start value, so that the value meets its final range and not the
// widget's default one. The width follows the parent's font.
TNumSpinEdit* SpinEdit(QWidget* parent, const char* name, int min, int max, int wert,
                       const QString& hinweis) {
    auto* edit = new TNumSpinEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetMinValue(min);
    edit->SetMaxValue(max);
    edit->SetValue(wert);
    edit->setToolTip(hinweis);
    edit->setFixedWidth(TFontMass(parent).X(60));
    return edit;
}

}  // namespace

TPrgOptionen_Frm::TPrgOptionen_Frm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PrgOptionen_Frm"));
    setWindowTitle(QStringLiteral("Sonstige Programmoptionen"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    SetzeFormGroesse(this, 328, 174);

    GroupBox2 = new QGroupBox(QStringLiteral("Vorgaben zur Behandlung von Niederschlagsereignissen"),
                              this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setToolTip(QStringLiteral("Angaben zur Behandlung von Niederschlagsereignissen."));

    Label1 = new QLabel(QStringLiteral("&Lineare Niederschlagsaufteilung bis"), GroupBox2);
    Label1->setToolTip(QStringLiteral("Aufteilung von Niederschlag erfolgt linear bis x Minuten."));
    NumSpinEdit2 = SpinEdit(GroupBox2, "NumSpinEdit2", 1, 300, 15,
                            QStringLiteral("Minutenangabe für lineare Regenaufteilung."));
    Label1->setBuddy(NumSpinEdit2);

    Label2 = new QLabel(QStringLiteral("Pause zwischen Regenereignissen"), GroupBox2);
    Label2->setToolTip(
        QStringLiteral("Angabe in Minuten, ab der ein Regenereignis als abgeschlossen gilt."));
    NumSpinEdit1 = SpinEdit(GroupBox2, "NumSpinEdit1", 1, 720, 120,
                            QStringLiteral("Minutenangabe für lRegenpause."));

    auto* raster = new QGridLayout(GroupBox2);
    raster->addWidget(Label1, 0, 0);
    raster->addWidget(NumSpinEdit2, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Minuten."), GroupBox2), 0, 2);
    raster->addWidget(Label2, 1, 0);
    raster->addWidget(NumSpinEdit1, 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("Minuten."), GroupBox2), 1, 2);
    // SonstigeOptionen shows the group again and does not hide it afterwards, so it stays visible
    // for a later use of the same instance unless that caller hides it.
    GroupBox2->hide();

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    AbbruchButton = new QPushButton(QStringLiteral("Abbruch"), this);
    AbbruchButton->setAutoDefault(false);
    connect(AbbruchButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OKButton);
    knoepfe->addWidget(AbbruchButton);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(GroupBox2);
    spalte->addStretch();
    spalte->addLayout(knoepfe);
}

bool TPrgOptionen_Frm::SonstigeOptionen() {
    GroupBox2->show();
    NumSpinEdit2->SetValue(KonvOptionen.NAufteilungBis);
    NumSpinEdit1->SetValue(GrafikDaten.Regenpause);
    // On cancel both globals stay as they are. The spin edits keep the discarded numbers until the
    // next call overwrites them.
    if (exec() != QDialog::Accepted) return false;
    // A number still being typed counts as entered.
    NumSpinEdit2->interpretText();
    NumSpinEdit1->interpretText();
    // Read after both interpretText calls, because the text in a spin edit can be ahead of its
    // value while the user is typing.
    KonvOptionen.NAufteilungBis = NumSpinEdit2->Value();
    GrafikDaten.Regenpause = NumSpinEdit1->Value();
    return true;
}

void TPrgOptionen_Frm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The dialog is shown again for each use, so it is centred anew and OK gets the focus back,
    // wherever the last run left them. A spontaneous show, such as restoring the window, changes
    // neither.
    if (!e->spontaneous()) {
        CenterForm(this);
        OKButton->setFocus();
    }
}

}  // namespace px
