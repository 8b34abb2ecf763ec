// The join tools' windows.
#include "converters/mdjoinform.h"
#include "dialogbreiten.h"
#include "foundation/strings.h"
#include "shell/dateidialoge.h"

using namespace px;

namespace {

// Drives both join commands with scripted file choices on copies of the fixtures, then shows the
// join dialog by itself with an overlap. Each walk needs its script complete before Menue, since
// the command asks for its files while Menue runs. The first walk accepts the gap and ends in a
// message; the second gives the overlap dialog no step of its own and expects an error after it.
const QString kMDJoin = QStringLiteral(REGEN_FIXTURE_DIR "/mdjoin/");

// Has to stay below kMDJoin: namespace-scope objects of one source file are built in the order
// written, and the fixture list reads that string during construction.
const TFensterRegistrierung registrierung({
    {
        {"two-file join: gap dialog, then the success message",
         [](TRundgang& r, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             TDialogSkript skript;
             // The answers are used in order: first source, second source, target. skript is
             // handed to no other call, so it must stay in scope until Menue returns.
             skript.Datei(PfadAusQt(u.dir + QStringLiteral("luecke_a.md")))
                 .Datei(PfadAusQt(u.dir + QStringLiteral("luecke_b.md")))
                 .Datei(PfadAusQt(u.dir + QStringLiteral("verbunden.md")));
             r.Bei<TMD_Anf_Form>([](TMD_Anf_Form* f) { f->OKButton->click(); });
             Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("MD-Dateien"),
                           QStringLiteral("2 MD-Dateien zusammenfügen")});
         },
         {QStringLiteral("Lücke zwischen den Dateien"), QStringLiteral("Information")}},

        {"n-file join: overlap dialog, cancelled",
         [](TRundgang&, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             TDialogSkript skript;
             // Here one answer carries both sources, with b listed before a; the target is a
             // second answer.
             skript
                 .Dateien({PfadAusQt(u.dir + QStringLiteral("ueber_b.md")),
                           PfadAusQt(u.dir + QStringLiteral("ueber_a.md"))})
                 .Datei(PfadAusQt(u.dir + QStringLiteral("verbunden_n.md")));
             Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("MD-Dateien"),
                           QStringLiteral("n MD-Dateien zusammenfügen")});
         },
         {QStringLiteral("Startzeit 2. Datei < Endzeit 1. Datei"), QStringLiteral("Fehler")}},
    },
    {{kMDJoin + QStringLiteral("luecke_a.md"), QStringLiteral("luecke_a.md")},
     {kMDJoin + QStringLiteral("luecke_b.md"), QStringLiteral("luecke_b.md")},
     {kMDJoin + QStringLiteral("ueber_a.md"), QStringLiteral("ueber_a.md")},
     {kMDJoin + QStringLiteral("ueber_b.md"), QStringLiteral("ueber_b.md")}},
    [](const std::function<void(QWidget&)>& sieh, const TUmgebung&) {
        // The longest texts of the join dialog: an overlap beyond a line.
        TMD_Anf_Form join("Verknüpfen mehrerer MD-Dateien");
        // The first file runs from 10:00 to 14:00 and the second from 12:00 to 16:00 on the same
        // day, so they share two hours.
        join.Setze(JoinAnzeige(TDatumZeit{10, 5, 2005, 10, 0, 0}, TDatumZeit{10, 5, 2005, 14, 0, 0},
                               TDatumZeit{10, 5, 2005, 12, 0, 0}, TDatumZeit{10, 5, 2005, 16, 0, 0}, 5),
                   "luecke_a.md", "luecke_b.md");
        sieh(join);
    }});

}  // namespace
