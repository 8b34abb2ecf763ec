// The DAT table's windows.
#include "converters/dattabform.h"
#include "dialogbreiten.h"
#include "shell/dateidialoge.h"

using namespace px;

namespace {

// Registers the table dialog with the walk at static initialisation. The menu entry is run through
// to its success message with scripted file names, while the second lambda shows the form alone
// with long paths.
const TFensterRegistrierung registrierung({
    {
        {"DAT table dialog and its result",
         [](TRundgang& r, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             TDialogSkript skript;
             // Answers are queued in the order the command asks: source first, then target.
             skript.Datei(PfadAusQt(u.dir + QStringLiteral("regen.dat")))
                 .Datei(PfadAusQt(u.dir + QStringLiteral("tabelle.tab")));
             // Without this step the walk would reject the dialog and the Information box would
             // not follow.
             r.Bei<TDAT_TAB_Form>([](TDAT_TAB_Form* f) { f->OKButton->click(); });
             Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("DAT-Dateien (Thies)"),
                           QStringLiteral("DAT ---> ASCII-Tabelle")});
         },
         {QStringLiteral("Angaben zur Konvertierung DAT --> ASCII-Tabelle"),
          QStringLiteral("Information")}},
    },
    {{QStringLiteral(REGEN_FIXTURE_DIR "/dattab/regen.dat"), QStringLiteral("regen.dat")}},
    [](const std::function<void(QWidget&)>& sieh, const TUmgebung&) {
        TDAT_TAB_Form dattab;
        // Paths as the driver shortens them: at most 60 characters.
        dattab.Label9->setText(QString(47, QLatin1Char('W')) + QStringLiteral("/regen.dat"));
        // 44 letters plus the 13 of the name make 57.
        dattab.Label10->setText(QString(44, QLatin1Char('W')) + QStringLiteral("/010203_0.TAB"));
        sieh(dattab);
    }});

}  // namespace
