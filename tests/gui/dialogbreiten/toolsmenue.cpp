// The windows of the Tools menu and the about box.
#include "dialogbreiten.h"
#include "foundation/settings.h"
#include "shell/aboutbox.h"
#include "shell/dateidialoge.h"
#include "shell/datumtools.h"

using namespace px;

namespace {

// Opens each of five commands from a fresh main window and names the windows that must follow.
// Three walks only open their window, one provokes an error through a spin value, and one runs a
// file conversion with scripted names. The last function shows the three date tools and the about
// box as constructed, so their width there rests on their own defaults.
const TFensterRegistrierung registrierung({
    {
        {"date to day number",
         [](TRundgang&, const TUmgebung&) {
             TMainForm haupt;
             haupt.show();
             Menue(haupt, {QStringLiteral("&Tools"), QStringLiteral("Datum --> Tageszahl")});
         },
         {QStringLiteral("Konvertierung Datum ---> Tageszahl")}},

        // With the error box of a day 366 in a common year.
        {"day number to date",
         [](TRundgang& r, const TUmgebung&) {
             TMainForm haupt;
             haupt.show();
             // These starting values are set before the menu opens the tool. 2005 is not divisible
             // by 4, so its last day is number 365.
             LetzteTageszahl = 365;
             LetztesJahr = 2005;
             // One more than the starting value, so the value really changes, and one past the end
             // of that year.
             r.Bei<TTageszahlInDatum>([](TTageszahlInDatum* f) { f->SpinEdit1->setValue(366); });
             Menue(haupt, {QStringLiteral("&Tools"), QStringLiteral("Tageszahl --> Datum")});
         },
         {QStringLiteral("Konvertierung Tageszahl ---> Datum"), QStringLiteral("Fehler")}},

        {"days between",
         [](TRundgang&, const TUmgebung&) {
             TMainForm haupt;
             haupt.show();
             Menue(haupt, {QStringLiteral("&Tools"), QStringLiteral("Tage zwischen ...")});
         },
         {QStringLiteral("Anzahl der Tage zwischen ...")}},

        {"binary MD to text and its message",
         [](TRundgang&, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             TDialogSkript skript;
             // The source is a full path to the copied fixture, the target a bare file name
             // without a directory. The script has to exist before Menue, which runs the whole
             // conversion.
             skript.Datei(PfadAusQt(u.dir + QStringLiteral("regen.bin"))).Datei("regen.md");
             Menue(haupt, {QStringLiteral("&Tools"), QStringLiteral("Dateikonvertierung Binär --> ASCII")});
         },
         // The fixture's end line has no line end: it is named, then the file is made.
         {QStringLiteral("Fehler"), QStringLiteral("Information")}},

        {"about box",
         [](TRundgang&, const TUmgebung&) {
             TMainForm haupt;
             haupt.show();
             Menue(haupt, {QStringLiteral("&Über...")});
         },
         {QStringLiteral("Über regendaten, Version 1.26g")}},
    },
    {{QStringLiteral(REGEN_FIXTURE_DIR "/binmd/regen.bin"), QStringLiteral("regen.bin")}},
    [](const std::function<void(QWidget&)>& sieh, const TUmgebung&) {
        TDatumInTageszahl datum;
        sieh(datum);
        TTageszahlInDatum tageszahl;
        sieh(tageszahl);
        TTageZwischenForm zwischen;
        sieh(zwischen);
        TAboutBox about;
        sieh(about);
    }});

}  // namespace
