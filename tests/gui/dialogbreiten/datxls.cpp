// The windows of "DAT ---> ASCII-Spalten (z.B. EXCEL)": the dialog and the
// table's success message.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "converters/datxlsform.h"
#include "dialogbreiten.h"
#include "shell/dateidialoge.h"

using namespace px;

namespace {

// Registers the column dialog with the walk at static initialisation. One lambda drives the real
// command from file choice to success message; the other fills a form directly, so its layout can
// be checked without converting anything.
const TFensterRegistrierung registrierung({
    {
        {"DAT to spreadsheet columns: the dialog and its result",
         [](TRundgang& r, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             TDialogSkript skript;
             // Both names must be queued before Menue, which returns only once the command and its
             // modal windows are done.
             skript.Datei(PfadAusQt(u.dir + QStringLiteral("xls_regen.dat")))
                 .Datei(PfadAusQt(u.dir + QStringLiteral("xls_regen.xln")));
             // Set before the menu fires, too: the step accepts the dialog, which the walk would
             // otherwise reject before any result appeared.
             r.Bei<TDAT_XLS_Form>([](TDAT_XLS_Form* f) { f->OKButton->click(); });
             Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("DAT-Dateien (Thies)"),
                           QStringLiteral("DAT ---> ASCII-Spalten (z.B. EXCEL)")});
         },
         {QStringLiteral("Angaben zur Konvertierung DAT --> ASCII/EXCEL"), QStringLiteral("Information")}},
    },
    {{QStringLiteral(REGEN_FIXTURE_DIR "/datxls/regen.dat"), QStringLiteral("xls_regen.dat")}},
    [](const std::function<void(QWidget&)>& sieh, const TUmgebung&) {
        TDAT_XLS_Form f;
        // Paths as the driver shortens them: at most 60 characters.
        f.Label9->setText(QString(47, QLatin1Char('W')) + QStringLiteral("/regen.dat"));
        f.Label10->setText(QString(44, QLatin1Char('W')) + QStringLiteral("/010505_0.xln"));
        // Wide letters fill the edits as well, so that their contents count in the check.
        f.MaskEdit1->setText(QStringLiteral("WWWW"));
        f.MaskEdit2->setText(QString(30, QLatin1Char('W')));
        sieh(f);
    }});

}  // namespace
