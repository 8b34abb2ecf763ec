// The rain-series tool's windows: the window itself, the MD output options
// and the clipboard format.
#include "dialogbreiten.h"
#include "evaluation/regenreiheform.h"
#include "foundation/settings.h"
#include "shell/dateidialoge.h"

using namespace px;

namespace {

// Opens the rain series from the menu and starts two of its commands from one handler, then shows
// the three windows again with long values. The file choice is scripted beforehand because the MD
// output asks for its target before its options appear.
const TFensterRegistrierung registrierung({
    {
        // The window, then its MD output (target scripted, options cancelled)
        // and its clipboard command (cancelled).
        {"rain series, MD output options and clipboard format",
         [](TRundgang& r, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             // A variable from outside this walk: it keeps the directory after the walk ends.
             PfadMD = PfadAusQt(u.dir);
             TDialogSkript skript;
             skript.Datei(PfadAusQt(u.dir + QStringLiteral("modellregen.md")));
             r.Bei<TRegenreihe_Form>([](TRegenreihe_Form* f) {
                 // The second command starts only when click() has returned, which is why the MD
                 // options precede the clipboard window in the titles.
                 f->Ausgabe_MD_Btn->click();
                 f->inZwischenablage1->trigger();
             });
             Menue(haupt, {QStringLiteral("&Tools"), QStringLiteral("Regenreihen/Modellregen")});
         },
         {QStringLiteral("Berechnung von Regenreihen"), QStringLiteral("Ausgabe als MD-Datei"),
          QStringLiteral("Zwischenablage")}},
    },
    {},
    [](const std::function<void(QWidget&)>& sieh, const TUmgebung&) {
        TRegenreihe_Form form;
        form.Werte.Gesamtsumme = 999.99;
        form.Werte_Aktualisieren();
        sieh(form);
        TRegenreihe_Out_Form ausgabe;
        TModellregenAusgabe a;
        a.Start = {28, 12, 2047, 23, 59, 0};
        a.Station = "WWWWW";
        a.Name = std::string(30, 'W');
        // Sign, point and decimals count too: nine characters for X and Y, eight for Z.
        a.X = a.Y = -9999.999;
        a.Z = -9999.99;
        ausgabe.Zeige(std::string(60, 'W'), a);
        sieh(ausgabe);
        TSaveClip_Frm clip;
        sieh(clip);
    }});

}  // namespace
