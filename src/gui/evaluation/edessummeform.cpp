/*
 * Asks for a precipitation file, finds out its kind, adds up its contents under two wait windows
 * and shows the sum in a small dialog. One error number runs through the whole tool: it is set by
 * the kind test or by the reading and is reported at the very end. The result dialog is created
 * once and refilled for each file, so ZeigeSumme has to run before every exec().
 */
#include "evaluation/edessummeform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "evaluation/edessumme.h"
#include "foundation/ansi.h"
#include "foundation/anzeigezahl.h"
#include "foundation/fehler.h"
#include "foundation/fontmass.h"
#include "foundation/qtuserlink.h"
#include "foundation/settings.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"

namespace px {

namespace {

constexpr int kDesignBreite = 330;
constexpr int kDesignHoehe = 110;

const char* const kFilter =
    "ED/ES/LWA-Dateien (*.ed, *.es,*.lwa)|*.ed;*.es;*.lwa|Alle Dateien (*.*)|*.*";
constexpr int kFehlerArt = 20;   // neither ED nor ES

// Labels without a text start empty; ZeigeSumme fills them later.
QLabel* NeuesLabel(QWidget* parent, const char* name, const char* utf8 = "") {
    auto* l = new QLabel(QString::fromUtf8(utf8), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Becomes null when the parent deletes the dialog, after which EDES_Summe_Form creates a new one.
QPointer<TEDES_Summe_Form> gForm;

}  // namespace

TEDES_Summe_Form::TEDES_Summe_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EDES_Summe_Form"));
    setWindowTitle(QStringLiteral("Niederschlagssumme in Datei"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    StaticText1 = NeuesLabel(this, "StaticText1", "Quelle:");
    Label1 = NeuesLabel(this, "Label1");
    StaticText16 = NeuesLabel(this, "StaticText16", "Gesamthöhe Niederschlag :");
    Label2 = NeuesLabel(this, "Label2");
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fett = Label2->font();
    fett.setBold(true);
    Label2->setFont(fett);
    StaticText17 = NeuesLabel(this, "StaticText17", "mm");
    EndeButton = new QPushButton(QStringLiteral("Beenden"), this);
    EndeButton->setObjectName(QStringLiteral("EndeButton"));
    EndeButton->setDefault(true);
    connect(EndeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* raster = new QGridLayout;
    raster->addWidget(StaticText1, 0, 0);
    raster->addWidget(Label1, 0, 1, 1, 2);
    raster->addWidget(StaticText16, 1, 0);
    raster->addWidget(Label2, 1, 1);
    raster->addWidget(StaticText17, 1, 2);
    raster->setColumnStretch(1, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(EndeButton);

    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(raster);
    ganz->addStretch();
    ganz->addLayout(knoepfe);

    SetzeFormGroesse(this, kDesignBreite, kDesignHoehe);
}

void TEDES_Summe_Form::ZeigeSumme(const std::string& datei, double summe) {
    setWindowTitle(QStringLiteral("Infos zu Datei: <") + DateiNameAnzeige(datei) + QLatin1Char('>'));
    Label1->setText(KurzPfadAnzeige(datei, 40));
    // Two decimals, padded on the left to eight characters: 12.5 becomes three blanks and 12.50,
    // with the local separator.
    Label2->setText(FromAnsi(LokalF(summe, 8, 2)));
}

void TEDES_Summe_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. The dialog then keeps its place and focus.
    if (e->spontaneous()) return;
    CenterForm(this);
    EndeButton->setFocus(Qt::OtherFocusReason);
}

TEDES_Summe_Form* EDES_Summe_Form(QWidget* parent) {
    if (!gForm) gForm = new TEDES_Summe_Form(parent);
    return gForm;
}

// A cancelled file dialog ends the tool without a message. Otherwise the outcome is in fehler,
// where 0 means that nothing is reported.
void ShowEDESSumme(QWidget* parent, const std::string& fehlerVerzeichnis) {
    TDateiDialog& d = OpenDialog1();
    d.Richte("Quelldatei (ED/ES/LWA)", kFilter, PfadED);
    if (!d.Execute(parent)) return;
    // Copied, because the open dialog is shared with other tools and its FileName changes with the
    // next use.
    const std::string datei = d.FileName;

    int fehler = 0;
    TEDESArt art = TEDESArt::ED;
    // For an unknown kind nothing is read and no result window appears; only the error message
    // follows.
    if (!EDESArtVon(datei, art)) {
        fehler = kFehlerArt;
    } else {
        // Declared outside the inner block, because the sum is needed after the wait windows are
        // gone.
        double summe = 0.0;
        {
            // The guard first, so an Escape pressed as the windows come is caught.
            TIDoFenster fenster(parent);
            // Holds the address of fenster, so it must be declared after it: locals are destroyed
            // in reverse order, and the link goes first.
            TQtUserLink link(&fenster);
            TMeldung1 warten(parent);
            warten.SetText(std::string(art == TEDESArt::ES ? "Lese ES-Datei ...\r" : "Lese ED-Datei ...\r") +
                           AnsiPfad(datei) + "\r" + "\r" + "Abbruch mit ESCAPE" + "\r");
            ZeigeSofort(&warten);
            fenster.SetText("Daten aus " + DateiName(AnsiPfad(datei)) + " lesen.");
            ZeigeSofort(&fenster);
            // Sets fehler through the reference; the result window below is shown in either case.
            summe = ReadEDESSumme(datei, art, fehler, link);
        }
        // The inner block has ended here, so both wait windows are destroyed before the modal
        // dialog opens.
        TEDES_Summe_Form* form = EDES_Summe_Form(parent);
        form->ZeigeSumme(datei, summe);
        form->exec();
    }
    // exec() returns only when the result window is closed, so the message never covers it.
    if (fehler > 0)
        ShowFehler(fehlerVerzeichnis, static_cast<std::uint16_t>(fehler), DateiZusatz(datei));
}

}  // namespace px
