// The windows of DAT to MD: the shared MD-output dialog (also with the
// groups the ED, ES and hand-entry tools show) and the overlap and gap
// dialog of the many-file command.
#include "converters/datmdform.h"
#include "converters/tomdform.h"
#include "dialogbreiten.h"
#include "foundation/settings.h"
#include "shell/dateidialoge.h"

using namespace px;

namespace {

// Hands the walk a group of windows during static initialisation; the lambdas run only when the
// walk calls them. Entries that use the menu build a main window, queue file names in a
// TDialogSkript and trigger the command, whose modal windows the walk's timer checks and closes.
// The others call the dialogs directly. The last lambda needs no timer: it fills forms itself and
// passes them to sieh.
const QString kDat = QStringLiteral(REGEN_FIXTURE_DIR "/dat/");

QString Pfad(const TUmgebung& u, const char* name) { return u.dir + QString::fromLatin1(name); }

// The MD-output dialog with a tool's group and a source shortened to 60
// characters, as the drivers fill it.
TToMDVorgabe MitGruppe(TToMDGruppe gruppe) {
    TToMDVorgabe v;
    v.Quelle = std::string(40, 'W') + "/station_1234_mai.dat";
    // The escape is ä as one ANSI byte; typed into a UTF-8 source it would become two.
    v.Ziel = "... wird sp\xE4ter abgefragt.";
    v.Gruppe = gruppe;
    return v;
}

// An overlap of more than a day: the longest texts of the junction dialog.
TDatNaht GrosseUeberschneidung() {
    // Fields run day, month, year, hour, minute, second: the first file ends on 4.5. at 08:00, the
    // second starts on 1.5. at 07:30, so they overlap by 3 days and 30 minutes.
    return BewerteDatNaht(
        {"/daten/station_1234_april_mai.dat", {1, 4, 5, 7, 30, 0}, {4, 5, 5, 8, 0, 0}},
        {"/daten/station_1234_mai_juni.dat", {1, 5, 5, 7, 30, 0}, {1, 6, 5, 7, 0, 0}});
}

// Must stay below kDat: namespace-scope objects are initialised in order within a file, and the
// fixture list reads it.
const TFensterRegistrierung registrierung({
    {
        {"DAT to MD: the MD-output dialog",
         [](TRundgang&, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             TDialogSkript skript;
             skript.Datei(PfadAusQt(Pfad(u, "dat_regen.dat")));
             Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("DAT-Dateien (Thies)"),
                           QStringLiteral("1x DAT ---> 1x MD")});
         },
         {QStringLiteral("Angaben zur Konvertierung")}},

        {"MD-output dialog with the split limit, then with the file format",
         [](TRundgang&, const TUmgebung&) {
             // Each call blocks until the walk rejects the dialog, so the title is expected twice.
             ToMD_Form(nullptr)->Ausfuehren(MitGruppe(TToMDGruppe::NAufteilung));
             ToMD_Form(nullptr)->Ausfuehren(MitGruppe(TToMDGruppe::LExtran));
         },
         {QStringLiteral("Angaben zur Konvertierung"), QStringLiteral("Angaben zur Konvertierung")}},

        {"DAT join: the gap dialog, the stop and its error",
         [](TRundgang&, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             PfadDAT = PfadAusQt(u.dir);
             TDialogSkript skript;
             // No step is set for the gap dialog, so the walk rejects it; the two message boxes
             // after it are closed by a button.
             skript.Dateien({PfadAusQt(Pfad(u, "dat_c.dat")), PfadAusQt(Pfad(u, "dat_a.dat")),
                             PfadAusQt(Pfad(u, "dat_b.dat"))});
             Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("DAT-Dateien (Thies)"),
                           QStringLiteral("n x DAT ---> 1 x MD")});
         },
         {QStringLiteral("Lücke zwischen den Dateien"), QStringLiteral("Information"),
          QStringLiteral("Fehler")}},

        {"DAT join: the overlap dialog",
         [](TRundgang&, const TUmgebung&) { DAT_MD_Verkn_Form(nullptr)->Frage(GrosseUeberschneidung()); },
         {QStringLiteral("Startzeit 2. Datei < Endzeit 1. Datei")}},
    },
    {{kDat + QStringLiteral("regen.dat"), QStringLiteral("dat_regen.dat")},
     {kDat + QStringLiteral("a_blanks.dat"), QStringLiteral("dat_a.dat")},
     {kDat + QStringLiteral("b_lf.dat"), QStringLiteral("dat_b.dat")},
     {kDat + QStringLiteral("c_ohne_ende.dat"), QStringLiteral("dat_c.dat")}},
    [](const std::function<void(QWidget&)>& sieh, const TUmgebung&) {
        TToMD_Form tomd;
        tomd.ZeigeVorgabe(MitGruppe(TToMDGruppe::NAufteilung));
        sieh(tomd);
        // Refills the same form, so sieh has to see the first group before this call.
        tomd.ZeigeVorgabe(MitGruppe(TToMDGruppe::LExtran));
        sieh(tomd);
        TDAT_MD_Verkn_Form verkn;
        verkn.ZeigeNaht(GrosseUeberschneidung());
        sieh(verkn);
    }});

}  // namespace
