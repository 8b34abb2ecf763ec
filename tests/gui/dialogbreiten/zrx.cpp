// The windows of "ZRX --> MD": its options dialog, run to the end, and the
// closing message with the sums.
#include "converters/zrxform.h"
#include "dialogbreiten.h"
#include "foundation/programm.h"
#include "shell/dateidialoge.h"

using namespace px;

namespace {

// Runs one ZRX import from the menu with scripted source and target, accepts its options and
// expects the closing message. Separately it fills the same form with long header and input data
// and shows it with AdminModus switched on. That flag is shared with the rest of the program, so
// its old value is saved first and put back last.
const TFensterRegistrierung registrierung({
    {
        {"ZRX to MD: the options dialog and the closing message",
         [](TRundgang& r, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             TDialogSkript skript;
             skript.Datei(PfadAusQt(u.dir + QStringLiteral("zrx_basis.zrx")))
                 .Datei(PfadAusQt(u.dir + QStringLiteral("zrx_basis.md")));
             r.Bei<TZRX_MD_Form>([](TZRX_MD_Form* f) { f->OKButton->click(); });
             Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("ZRX --> MD")});
         },
         {QStringLiteral("Angaben zur MD-Datei: <zrx_basis.md>"), QStringLiteral("Information")}},
    },
    {{QStringLiteral(REGEN_FIXTURE_DIR "/zrx/basis.zrx"), QStringLiteral("zrx_basis.zrx")}},
    [](const std::function<void(QWidget&)>& sieh, const TUmgebung&) {
        // The longest texts: paths shortened to 55 characters, a full
        // header, the outage boxes enabled.
        const bool admin = AdminModus;
        // Set before the form is constructed and kept until sieh has returned. A return added in
        // between would leave it on for whatever runs next.
        AdminModus = true;
        TZRX_MD_Form zrx;
        zrx.setWindowTitle(QStringLiteral("Angaben zur MD-Datei: <station_4711_niederschlag.md>"));
        zrx.Label9->setText(QString(40, QLatin1Char('W')) + QStringLiteral("/station_4711.zrxp"));
        zrx.Label10->setText(QString(40, QLatin1Char('W')) + QStringLiteral("/station_4711.md"));
        // Starts from the defaults, so fields not assigned below still hold usual values.
        TKNV_Memo m = ZrxVorgaben();
        m.KopfZeilenAnzahl = 1234;
        m.REXCHANGE = "DWD_4711_NIEDERSCHLAG_5MIN";
        m.SANR = "471100815";
        m.Name = std::string(30, 'W');
        m.Einheit = "mm/h";
        m.Fehlwert = -99999.9;
        m.Anfang = TDatumZeit{28, 12, 2020, 23, 55, 59};
        m.Ende = TDatumZeit{28, 12, 2030, 23, 55, 59};
        zrx.ZeigeKopf(m);
        TZrxEingabe e;
        e.Station = "WWWW";
        e.Name = std::string(30, 'W');
        e.Kommentar1 = std::string(60, 'W');
        e.X = e.Y = 99999999;
        e.Z = -9999999;
        e.Zeitversatz = -1024;
        // 1000.125 is exact in binary, as the fraction is one eighth, so no rounding error adds
        // digits.
        e.Faktor = 1000.125;
        zrx.ZeigeEingabe(e);
        // Called directly, after header and input have been filled in and before the form is shown
        // to sieh.
        zrx.FormActivate();
        sieh(zrx);
        AdminModus = admin;
    }});

}  // namespace
