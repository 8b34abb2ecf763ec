/*
 * Builds the dialog that collects a station and three comments for a SMUSI file and keeps one
 * instance of it for repeated use. The constructor creates the fields, lays them out in a grid and
 * sizes the form last. The dialog neither checks nor stores the entries: callers fill and read the
 * public widgets themselves, and because the instance is reused, its fields keep their contents
 * until someone sets them.
 */
#include "converters/mdsmform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/formbau.h"
#include "foundation/fontmass.h"
#include "foundation/windowhelpers.h"

namespace px {

namespace {

// The form's design client size.
constexpr int kDesignBreite = 400;
constexpr int kDesignHoehe = 175;

// A QPointer turns null when the form is deleted along with its parent, so the next call builds a
// new form instead of using a dead pointer.
QPointer<TMD_SM_Form> gForm;

// With a buddy, the letter after & in the text moves the focus to that field, Alt+S for the
// station. The labels for source and target have no field and pass none.
QLabel* Beschriftung(const QString& text, QWidget* parent, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text, parent);
    if (buddy) l->setBuddy(buddy);
    return l;
}

QLineEdit* Kommentar(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // The hint asks for 60 characters; longer ones are written as typed.
    e->setToolTip(QStringLiteral("max. 60 Zeichen"));
    return e;
}

}  // namespace

TMD_SM_Form::TMD_SM_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MD_SM_Form"));
    setWindowTitle(QStringLiteral("Angaben zur SMUSI-Datei: <>"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    const TFontMass mass(this);

    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));

    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // Letters and digits; blanks stand for positions not typed.
    MaskEdit1->setInputMask(QStringLiteral("nnnn; "));
    MaskEdit1->setMinimumWidth(mass.X(50));
    MaskEdit3 = Kommentar(this, "MaskEdit3");
    MaskEdit4 = Kommentar(this, "MaskEdit4");
    MaskEdit5 = Kommentar(this, "MaskEdit5");

    // Sets both button members, so it must run before KnopfZeile below uses them.
    OkAbbruch(this, OKButton, CancelButton);

    auto* raster = new QGridLayout;
    raster->addWidget(Beschriftung(QStringLiteral("Quelle:"), this), 0, 0);
    raster->addWidget(Label6, 0, 1);
    raster->addWidget(Beschriftung(QStringLiteral("Ziel:"), this), 1, 0);
    raster->addWidget(Label7, 1, 1);
    raster->addWidget(Beschriftung(QStringLiteral("&Station:"), this, MaskEdit1), 2, 0);
    auto* station = new QHBoxLayout;
    station->addWidget(MaskEdit1);
    station->addStretch();
    raster->addLayout(station, 2, 1);
    raster->addWidget(Beschriftung(QStringLiteral("Kommentar &1:"), this, MaskEdit3), 3, 0);
    raster->addWidget(MaskEdit3, 3, 1);
    raster->addWidget(Beschriftung(QStringLiteral("Kommentar &2:"), this, MaskEdit4), 4, 0);
    raster->addWidget(MaskEdit4, 4, 1);
    raster->addWidget(Beschriftung(QStringLiteral("Kommentar &3:"), this, MaskEdit5), 5, 0);
    raster->addWidget(MaskEdit5, 5, 1);
    raster->setColumnStretch(1, 1);

    auto* knoepfe = KnopfZeile({OKButton, CancelButton});

    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(raster);
    ganz->addStretch();
    ganz->addLayout(knoepfe);

    // The tab order is derived from the layout, so all rows and the buttons must already be in
    // place.
    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kDesignBreite, kDesignHoehe);
}

void TMD_SM_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only a show requested by the program centres the form and puts the cursor in the station
    // field; restoring a minimised window leaves both alone.
    if (e->spontaneous()) return;
    CenterForm(this);
    MaskEdit1->setFocus(Qt::OtherFocusReason);
}

// The parent counts only for the call that creates the form; later calls get the existing one
// whatever they pass.
TMD_SM_Form* MD_SM_Form(QWidget* parent) {
    if (!gForm) gForm = new TMD_SM_Form(parent);
    return gForm;
}

}  // namespace px
