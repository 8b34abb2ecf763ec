// The diagram window, opened as the options tool opens it (DoDiagramm) with
// an MD, an ED and an SM file of the program directory as its strips.
#include "diagram/diagrammform.h"
#include "dialogbreiten.h"
#include "foundation/settings.h"
#include "shell/dateidialoge.h"

using namespace px;

namespace {

const QString kDiagramm = QStringLiteral(REGEN_FIXTURE_DIR "/diagramm/");

const TFensterRegistrierung registrierung({
    {
        {"diagram of an MD, an ED and an SM file",
         [](TRundgang&, const TUmgebung& u) {
             TGrafikDatenRec rec;
             const char* dateien[] = {"diagramm_balken.md", "diagramm_regen.ed", "diagramm_regen.sm"};
             for (std::size_t k = 0; k < 4; ++k) {
                 rec.Gesperrt[k] = k == 3;
                 if (k < 3) rec.Datei[k] = PfadAusQt(u.dir + QString::fromLatin1(dateien[k]));
                 rec.StartDatum[k] = "01.05.05";
                 rec.StartZeit[k] = "10:00";
             }
             DoDiagramm(nullptr, PfadAusQt(u.dir), rec, KonvOptionen);
         },
         {QStringLiteral(" Grafische Darstellung der Regendaten")}},
    },
    {{kDiagramm + QStringLiteral("balken.md"), QStringLiteral("diagramm_balken.md")},
     {kDiagramm + QStringLiteral("regen.ed"), QStringLiteral("diagramm_regen.ed")},
     {kDiagramm + QStringLiteral("regen.sm"), QStringLiteral("diagramm_regen.sm")}},
    [](const std::function<void(QWidget&)>& sieh, const TUmgebung&) {
        TDiagramm_Frm form;
        form.Panels[0]->setText(QStringLiteral("Datei: 4"));
        sieh(form);
    }});

}  // namespace
