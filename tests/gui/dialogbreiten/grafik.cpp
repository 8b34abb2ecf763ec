// The diagram tool's own windows: the options dialog from "&Grafik", the
// diagram it opens with an MD file of the program directory, the print
// options from the diagram, and the options dialog again.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>

#include "diagram/diagrammform.h"
#include "diagram/grafikdruck.h"
#include "diagram/grafikoptionen.h"
#include "dialogbreiten.h"
#include "foundation/settings.h"
#include "shell/dateidialoge.h"
#include "widgets/numedit.h"

using namespace px;

namespace {

// Registers, during static initialisation, a walk through the diagram windows, its MD fixture and
// a function that fills two dialogs with long values. The walk first sets out what to do in a
// window of each type and only then calls Menue, which opens the first one. The title list follows
// the order of appearance, so this title stands at both ends.
const QString kTitelOptionen =
    QStringLiteral("Optionen zur grafischen Darstellung von Regendaten (*.ED/ *.MD/ *.SM)");

const TFensterRegistrierung registrierung({
    {
        {"diagram options, the diagram and its print options",
         [](TRundgang& r, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             r.Bei<TGrafikOptionen_Frm>([u](TGrafikOptionen_Frm* o) {
                 // The name must match the copy in the fixture pair below. click() runs its
                 // handlers at once, so the path and both boxes are set before it.
                 o->Edit[0]->setText(u.dir + QStringLiteral("grafik_balken.md"));
                 o->Sperren[0]->setChecked(false);
                 o->StartAusDatei[0]->setChecked(true);
                 o->Anzeigen_Btn->click();
             });
             r.Bei<TDiagramm_Frm>([u](TDiagramm_Frm* f) {
                 // The print options as the context menu opens them; the
                 // walk cancels them.
                 QPrinter pdf(QPrinter::HighResolution);
                 pdf.setOutputFormat(QPrinter::PdfFormat);
                 pdf.setOutputFileName(u.dir + QStringLiteral("grafik.pdf"));
                 // pdf lives only in this handler, so Drucke must be done with it on return. Its
                 // output goes to a file, so no printer device is needed.
                 f->Drucke(pdf);
             });
             Menue(haupt, {QStringLiteral("&Grafik")});
         },
         {kTitelOptionen, QStringLiteral(" Grafische Darstellung der Regendaten"),
          QStringLiteral("Optionen zum Drucken der Grafik"), kTitelOptionen}},
    },
    {{QStringLiteral(REGEN_FIXTURE_DIR "/diagramm/balken.md"), QStringLiteral("grafik_balken.md")}},
    [](const std::function<void(QWidget&)>& sieh, const TUmgebung& u) {
        TGrafikOptionen_Frm optionen;
        TGrafikDatenRec rec;
        // All four slots get equally long text: the directory, then 60 W and ".md", 63 characters.
        for (std::size_t k = 0; k < 4; ++k) {
            rec.Datei[k] = PfadAusQt(u.dir) + std::string(60, 'W') + ".md";
            rec.StartDatum[k] = "28.12.47";
            rec.StartZeit[k] = "23:59";
        }
        rec.Intervallbreite = 6000000;
        rec.Regenpause = 6000000;
        rec.NMax = 199.999;
        optionen.Fuelle(rec);
        sieh(optionen);
        TGrafikDruck_Frm druck;
        druck.RadioGroup3Items->button(1)->click();
        druck.NumEdit1->SetValue(10000);
        druck.NumEdit2->SetValue(10000);
        sieh(druck);
    }});

}  // namespace
