// The MD tools' windows: new interval width and cut-out.
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QTimeEdit>

#include "converters/mdausschnittform.h"
#include "converters/mdintervallform.h"
#include "converters/mdwerkzeuge.h"
#include "dialogbreiten.h"
#include "shell/dateidialoge.h"

using namespace px;

namespace {

// Opens the interval and cut-out dialogs from the menu and brings each to its message by setting
// controls from inside the window's handler. Both walks read zwei_jahre.md from the shared
// directory, although the fixture list here is empty, so they rely on that file being there
// already. The last function shows both dialogs as constructed, with no file behind them.
const TFensterRegistrierung registrierung({
    {
        // The smaller widths opened, one chosen: its warning.
        {"MD interval dialog and its warning",
         [](TRundgang& r, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             TDialogSkript skript;
             skript.Datei(PfadAusQt(u.dir + QStringLiteral("zwei_jahre.md")))
                 .Datei(PfadAusQt(u.dir + QStringLiteral("ziel.md")));
             r.Bei<TMD_IB_Form>([](TMD_IB_Form* f) {
                 // The box comes first because click() does nothing on a disabled button, and the
                 // smaller widths have to be open before one can be chosen. No OK is pressed here.
                 f->CheckBox1->click();
                 f->RadioGroup1->Items->button(0)->click();
             });
             Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("MD-Dateien"),
                           QStringLiteral("MD-Intervallbreite ändern")});
         },
         {QStringLiteral("MD Intervallbreite ändern"), QStringLiteral("Information")}},

        // A window whose start lies after its end: the error after OK.
        {"MD cut-out dialog and its error",
         [](TRundgang& r, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             TDialogSkript skript;
             skript.Datei(PfadAusQt(u.dir + QStringLiteral("zwei_jahre.md")));
             r.Bei<TMD_Ausschneiden_Form>([](TMD_Ausschneiden_Form* f) {
                 // With both dates equal only the times decide: 23:59 to 00:00 on one day puts the
                 // start 1439 minutes after the end. Only the source is scripted, as the walk ends
                 // in the error.
                 f->DatePicker1->setDate(f->DatePicker2->date());
                 f->TimePicker1->setTime(QTime(23, 59));
                 f->TimePicker2->setTime(QTime(0, 0));
                 f->OKButton->click();
             });
             Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("MD-Dateien"),
                           QStringLiteral("MD-Ausschnitt aus MD-Datei")});
         },
         {QStringLiteral("Ausschneiden aus MD-Datei: <zwei_jahre.md>"), QStringLiteral("Fehler")}},
    },
    {},
    [](const std::function<void(QWidget&)>& sieh, const TUmgebung&) {
        TMD_IB_Form intervall;
        sieh(intervall);
        TMD_Ausschneiden_Form ausschnitt;
        sieh(ausschnitt);
    }});

}  // namespace
