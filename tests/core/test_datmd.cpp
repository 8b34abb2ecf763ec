/*
 * Follows several DAT files on their way to one MD file: reading and checking their periods,
 * sorting them, judging each junction, joining the lines in a temporary file and converting that
 * file. The first tests run single steps on invented periods or strings. The later ones run
 * VerbindeDatDateien and DatDateienZuMD on files in scratch folders and check error codes,
 * callbacks, protocol and leftover files. While lines are copied, a line map is filled that leads
 * a fault in the joined file back to its source line. Expected German texts are written as
 * Windows-1252 bytes, with literals split where a hex escape would swallow the next letter.
 */
#include "engines/datmd.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../testhilfe.h"
#include "engines/spalten.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"

#include <filesystem>

namespace px {
namespace {

// Ends with a slash, so file names can be appended directly. The folder comes from the build as a
// macro.
const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/dat/";

// Years below 100 are stored as given and not completed, and impossible dates are not refused; the
// tables below need both.
TDatumZeit DZ(int tag, int monat, int jahr, int stunde = 0, int minute = 0, int sekunde = 0) {
    return TDatumZeit{tag, monat, jahr, stunde, minute, sekunde};
}

// Builds a source with a ready period, so the checks, the sorting and the junction can be tested
// without a file of that name.
TFileZeitRec Q(const std::string& name, TDatumZeit start, TDatumZeit ende) {
    return TFileZeitRec{name, start, ende};
}

// Reduces the sources to their names, which is enough to compare an order.
std::vector<std::string> Namen(const std::vector<TFileZeitRec>& q) {
    std::vector<std::string> r;
    for (const auto& x : q) r.push_back(x.FileName);
    return r;
}

// ---------------------------------------------------------------- options

TEST(DatOptionen, LayoutSetAndTheRestKept) {
    // Each field first gets a value that the DAT layout does not use, so that the checks below
    // tell overwritten fields from kept ones.
    TKonvOptionen opt;
    opt.Trenner = ";";
    opt.ErsteDatenzeile = 7;
    opt.WertSpalte = opt.DatumSpalte = opt.ZeitSpalte = 9;
    opt.DatumFormat = 12;
    opt.Faktor = 2.5;
    opt.Zeitversatz = 60;
    opt.NullSaetze = 1;
    opt.TrennerZusammenfassen = 0;
    opt.SekundenRundung = 2;
    opt.AusfallWerte = false;
    opt.Summenwerte = true;
    SetzeDatOptionen(opt, 30);
    EXPECT_EQ(opt.Trenner, " ");
    EXPECT_EQ(opt.ErsteDatenzeile, 1);
    EXPECT_EQ(opt.WertSpalte, 2);
    EXPECT_EQ(opt.DatumSpalte, 3);
    EXPECT_EQ(opt.ZeitSpalte, 4);
    EXPECT_EQ(opt.DatumFormat, 0);
    EXPECT_EQ(opt.Faktor, 1.0);
    EXPECT_EQ(opt.Zeitversatz, 0);
    EXPECT_EQ(opt.NullSaetze, 0);
    EXPECT_EQ(opt.Intervall, 30);
    // What the user last set stays, running totals too ...
    EXPECT_EQ(opt.TrennerZusammenfassen, 0);
    EXPECT_EQ(opt.SekundenRundung, 2);
    EXPECT_FALSE(opt.AusfallWerte);
    EXPECT_TRUE(opt.Summenwerte);
    // ... but the engine never reads DAT amounts as counter readings.
    const TKonvOptionen engine = DatEngineOptionen(opt);
    EXPECT_FALSE(engine.Summenwerte);
    EXPECT_EQ(engine.SekundenRundung, 2);
    // DatEngineOptionen works on a copy: switching off the running totals for the engine must not
    // change the user's own setting.
    EXPECT_TRUE(opt.Summenwerte);
}

// ---------------------------------------------------------------- names

TEST(DatMDName, Table) {
    testhilfe::TempDir dir("datname");
    const std::string md = dir();
    // Occupies the name with digit 0 for station BCD, so the row with station ABCD has to move on
    // to digit 1.
    testhilfe::SchreibBytes(md + "0102BCD0.03m", "x");
    // The name is built from day and month, up to three characters of the station, a free digit
    // and the year followed by m. The year appears as stored, 3 as 03 and 2003 in full. For a
    // one-character or empty station an underscore precedes the digit.
    struct Fall {
        const char* name;
        TDatumZeit start;
        const char* station;
        const char* erwartet;
    } const faelle[] = {
        {"two-digit year", DZ(1, 2, 3, 7, 30), "A12", "0102A120.03m"},
        {"last three of four, next free digit", DZ(1, 2, 3), "ABCD", "0102BCD1.03m"},
        {"four-digit year", DZ(1, 2, 2003), "A12", "0102A120.2003m"},
        {"one-character station", DZ(1, 2, 3), "7", "01027_0.03m"},
        {"blanks removed", DZ(31, 12, 99), " A 1 2", "3112A120.99m"},
        {"no station", DZ(5, 6, 10), "", "0506_0.10m"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(DatMDName(f.start, f.station, md), md + f.erwartet);
    }
}

TEST(ErzeugeDatTemp, FirstFreeCreatedAndNoneWhenAllTenExist) {
    testhilfe::TempDir dir("dattmp");
    std::string name;
    // Returns an error code and hands the chosen path back through name. The second argument is
    // the later MD file, whose name must not be used.
    ASSERT_EQ(ErzeugeDatTemp(dir(), dir() + "ziel.md", name), 0);
    EXPECT_EQ(name, dir() + "TmpDAT_0.$$$");
    // Created at once, so the next run cannot take it.
    EXPECT_TRUE(DateiExists(name));
    EXPECT_EQ(testhilfe::LiesBytes(name), "");
    // Fills the names 1 to 8 with a text of their own, which leaves 9 as the last free one and
    // would reveal an overwritten file.
    for (char c = '1'; c <= '8'; ++c) testhilfe::SchreibBytes(dir() + "TmpDAT_" + c + ".$$$", "kept");
    ASSERT_EQ(ErzeugeDatTemp(dir(), dir() + "ziel.md", name), 0);
    EXPECT_EQ(name, dir() + "TmpDAT_9.$$$");
    // All ten taken: none of them may be touched.
    std::string hinweis;
    EXPECT_EQ(ErzeugeDatTemp(dir(), dir() + "ziel.md", name, &hinweis), kDatFehlerTemp);
    // After the failure the name is that of the last attempt, so a message can point to a path.
    EXPECT_EQ(name, dir() + "TmpDAT_9.$$$");
    EXPECT_EQ(hinweis, "Die zehn tempor\xE4ren Namen TmpDAT_0.$$$ bis TmpDAT_9.$$$ sind vergeben.");
    EXPECT_EQ(testhilfe::LiesBytes(dir() + "TmpDAT_5.$$$"), "kept");
}

TEST(ErzeugeDatTemp, TargetsNamePassedOverAndAFolderThatTakesNoFileIs102) {
    testhilfe::TempDir dir("dattmp");
    std::string name;
    // The MD file is to be called like the first free name: it is not taken.
    ASSERT_EQ(ErzeugeDatTemp(dir(), dir() + "./TmpDAT_0.$$$", name), 0);
    // The target was spelled with "./", so the paths must be compared by the file they mean and
    // not as text.
    EXPECT_EQ(name, dir() + "TmpDAT_1.$$$");
    EXPECT_EQ(testhilfe::DateiNamen(dir()), (std::vector<std::string>{"TmpDAT_1.$$$"}));
    // No such folder, or a file where the folder should be: the name that failed.
    testhilfe::SchreibBytes(dir() + "datei", "x");
    for (const std::string& ort : {dir() + "fehlt", dir() + "datei"}) {
        SCOPED_TRACE(ort);
        // The paths carry no trailing slash; the expected name shows that a separator is added.
        // The search ends at the first name here, because the folder takes no file at all.
        EXPECT_EQ(ErzeugeDatTemp(ort, "", name), kDatFehlerTemp);
        EXPECT_EQ(name, ort + "/TmpDAT_0.$$$");
    }
}

// Runs started at the same moment in one folder never share a name.
TEST(ErzeugeDatTemp, ParallelRunsGetDistinctNames) {
    testhilfe::TempDir dir("dattmp");
    // Eight runs for ten names: none can fail for lack of a name, so any error comes from two runs
    // meeting.
    constexpr int kLaeufe = 8;
    // Sized before the threads start and not resized later: each thread writes only to its own
    // element, so no lock is needed.
    std::vector<std::string> namen(kLaeufe);
    // Starts at -1, so a run that never stored its result is not taken for a success.
    std::vector<int> fehler(kLaeufe, -1);
    std::vector<std::thread> laeufe;
    for (int i = 0; i < kLaeufe; ++i)
        laeufe.emplace_back([&, i] { fehler[i] = ErzeugeDatTemp(dir(), "", namen[i]); });
    // All threads must have ended before their results are read below, and before the vector of
    // threads is destroyed, which would end the program for a thread still joinable.
    for (std::thread& t : laeufe) t.join();
    EXPECT_EQ(fehler, std::vector<int>(kLaeufe, 0));
    // A set drops duplicates, so eight entries mean eight different names; the next line checks
    // that just as many files exist.
    EXPECT_EQ(std::set<std::string>(namen.begin(), namen.end()).size(), std::size_t{kLaeufe});
    EXPECT_EQ(testhilfe::DateiNamen(dir()).size(), std::size_t{kLaeufe});
}

// ---------------------------------------------------------------- checks

TEST(DatZeitraeume, FirstFailingSourceNamedTheOthersStillRead) {
    // The periods are empty and are filled in by LiesDatZeitraeume. Two of the four files do not
    // exist, and a good one comes after them.
    std::vector<TFileZeitRec> q = {{kFixtures + "c_ohne_ende.dat", {}, {}},
                                   {kFixtures + "fehlt.dat", {}, {}},
                                   {kFixtures + "auch_fehlt.dat", {}, {}},
                                   {kFixtures + "a_blanks.dat", {}, {}}};
    std::string pfad;
    EXPECT_EQ(LiesDatZeitraeume(q, pfad), kDatFehlerZeitraum);
    // Only the first failure is named, although the second missing file fails as well. The good
    // file behind both must still have its period read.
    EXPECT_EQ(pfad, kFixtures + "fehlt.dat");
    // IsGleicheZeit completes two-digit years, so it does not matter in which form the period was
    // stored.
    EXPECT_TRUE(IsGleicheZeit(q[0].Start, DZ(4, 5, 5, 11, 0, 0)));
    EXPECT_TRUE(IsGleicheZeit(q[0].Ende, DZ(4, 5, 5, 12, 0, 0)));
    EXPECT_TRUE(IsGleicheZeit(q[3].Start, DZ(1, 5, 5, 7, 30, 0)));
    EXPECT_TRUE(IsGleicheZeit(q[3].Ende, DZ(2, 5, 5, 6, 0, 0)));

    q.resize(1);
    EXPECT_EQ(LiesDatZeitraeume(q, pfad), 0);
    // On success the path is emptied, so the name from the failed call above does not linger.
    EXPECT_EQ(pfad, "");
}

// Sources are checked in array order and, within a source, start date, start time, end date and
// end time. In the row "start time" the first source has minute 61 and the second day 0, and the
// first one decides the result.
TEST(DatPruefung, TimesInArrayOrderFirstFaultWins) {
    const TDatumZeit gut = DZ(1, 5, 5, 7, 30), spaeter = DZ(2, 5, 5, 8, 0);
    struct Fall {
        const char* name;
        std::vector<TFileZeitRec> q;
        // 0 for no fault, 31 for a date and 32 for a time. The text then tells whether the start
        // or the end is meant.
        int fehler;
        std::size_t index;
        const char* text;
    } const faelle[] = {
        {"all good", {Q("a", gut, spaeter), Q("b", gut, spaeter)}, 0, 0, ""},
        {"start date", {Q("a", gut, spaeter), Q("b", DZ(32, 5, 5), spaeter)}, 31, 1,
         "Fehler in Anfangsdatum !"},
        {"start time", {Q("a", DZ(1, 5, 5, 7, 61), spaeter), Q("b", DZ(0, 5, 5), spaeter)}, 32, 0,
         "Fehler in Anfangszeit !"},
        {"end date", {Q("a", gut, DZ(1, 13, 5)), Q("b", gut, spaeter)}, 31, 0, "Fehler in Enddatum !"},
        {"end time", {Q("a", gut, spaeter), Q("b", gut, DZ(2, 5, 5, 40, 0))}, 32, 1,
         "Fehler in Endzeit !"},
        {"start date before start time",
         {Q("a", gut, spaeter), Q("b", DZ(1, 0, 5, -1, 0), DZ(1, 0, 5))}, 31, 1,
         "Fehler in Anfangsdatum !"},
        // Days their month does not have, and years the engine refuses.
        {"30 February", {Q("a", gut, spaeter), Q("b", DZ(30, 2, 3, 6), DZ(2, 3, 3))}, 31, 1,
         "Fehler in Anfangsdatum !"},
        {"29 February of a common year", {Q("a", gut, DZ(29, 2, 2003))}, 31, 0, "Fehler in Enddatum !"},
        {"31 April", {Q("a", gut, DZ(31, 4, 5, 8))}, 31, 0, "Fehler in Enddatum !"},
        {"29 February of a leap year", {Q("a", DZ(28, 2, 4), DZ(29, 2, 4, 23, 59, 59))}, 0, 0, ""},
        {"before 1948", {Q("a", DZ(1, 5, 1930), DZ(2, 5, 1930))}, 31, 0, "Fehler in Anfangsdatum !"},
        {"two-digit 47 is 2047", {Q("a", DZ(1, 5, 47), DZ(31, 12, 47))}, 0, 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TDatPruefung p = CheckDatZeiten(f.q);
        EXPECT_EQ(p.Fehler, f.fehler);
        // Index and text have a meaning only when a fault was found, so the good rows stop here.
        if (f.fehler == 0) continue;
        EXPECT_EQ(p.Index, f.index);
        EXPECT_EQ(p.Text, f.text);
        // The message puts the path on a line of its own; its line breaks are lone CR characters.
        EXPECT_EQ(DatZeitenMeldung("/d/b.dat", p), std::string("Datei: \r/d/b.dat\r") + f.text);
    }
}

TEST(DatPruefung, DurationLastOffenderNamed) {
    // Both a and c fail, as the end must lie strictly after the start. The last one is reported,
    // here index 2, unlike CheckDatZeiten, which stops at the first. Source d passes because 99 is
    // read as 1999 and 0 as 2000.
    const std::vector<TFileZeitRec> q = {
        Q("a", DZ(1, 5, 5, 8, 0), DZ(1, 5, 5, 7, 0)),    // ends before it starts
        Q("b", DZ(1, 5, 5, 8, 0), DZ(1, 5, 5, 9, 0)),
        Q("c", DZ(1, 5, 5, 8, 0), DZ(1, 5, 5, 8, 0)),    // ends as it starts
        Q("d", DZ(31, 12, 99, 23, 0), DZ(1, 1, 0, 1, 0)),   // across the century: fine
    };
    const TDatPruefung p = CheckDatDauer(q);
    EXPECT_EQ(p.Fehler, kDatFehlerDauer);
    EXPECT_EQ(p.Index, 2u);
    // The two good sources alone give no fault, so the result above came from a and c.
    EXPECT_EQ(CheckDatDauer({q[1], q[3]}).Fehler, 0);
}

TEST(DatSortierung, ChosenCABJoinedABC) {
    std::vector<TFileZeitRec> q = {Q("C", DZ(4, 5, 5, 11), DZ(4, 5, 5, 12)),
                                   Q("A", DZ(1, 5, 5, 7, 30), DZ(2, 5, 5, 6)),
                                   Q("B", DZ(2, 5, 5, 6, 30), DZ(3, 5, 5, 10))};
    // Sorts in place by start time. The later steps compare each file only with its neighbour and
    // therefore need this order.
    SortDatDateien(q);
    EXPECT_EQ(Namen(q), (std::vector<std::string>{"A", "B", "C"}));
    // Two-digit years sort by the year window: 99 before 00.
    std::vector<TFileZeitRec> jahre = {Q("2000", DZ(1, 1, 0), DZ(2, 1, 0)),
                                       Q("1999", DZ(1, 1, 99), DZ(2, 1, 99)),
                                       Q("2001", DZ(1, 1, 2001), DZ(2, 1, 2001))};
    SortDatDateien(jahre);
    EXPECT_EQ(Namen(jahre), (std::vector<std::string>{"1999", "2000", "2001"}));
}

// ---------------------------------------------------------------- junctions

struct Balken {
    // Positions on a scale from 0 to 120 at which the second and the third colour begin. {48, 98}
    // means 48 units of the first colour, 50 of the second and 22 of the third.
    int s2, s3;
};

// Both bars use the same scale, from the start of a to the later of the two ends. For an overlap
// of 12 h the span is 48 h and an hour is 2.5 units: b starts at 30 and a ends at 60, giving {30,
// 60}.
TEST(DatNaht, Table) {
    // Source a: 01.05.05 00:00 to 02.05.05 00:00 (one day); b follows. The
    // bars' values are in units of 120 over the span of both sources.
    const TFileZeitRec a = Q("/x/a.dat", DZ(1, 5, 5), DZ(2, 5, 5));
    // With an overlap of one second, b starts at 59.998 units and a ends at 60. Both round to 60,
    // so the red part has no width. The overlap runs from the start of b to the end of a: for b
    // inside a that is 18 h, although b lasts only 12.
    struct Fall {
        const char* name;
        TDatumZeit bs, be;
        TDatNahtArt art;
        const char* caption;
        const char* label1;
        const char* label4;
        const char* label5;
        const char* label6;
        Balken b1, b2;
        // Colours of the second and third part of b's bar. The bar of a is lime and then white in
        // each row and is checked with fixed values below.
        TColor farbe2, farbe3;
    } const faelle[] = {
        // Span from a's start to b's end 60 h: 2 bar units an hour. b's bar:
        // white while a runs (48), yellow for the gap (50), lime for b (22).
        {"gap of 25 h", DZ(3, 5, 5, 1), DZ(3, 5, 5, 12), TDatNahtArt::Luecke,
         "L\xFC" "cke zwischen den Dateien", "L\xFC" "cke von: 25:00:00  [HH:MM:SS]",
         "Zwischen den Dateien gibt es eine L\xFC" "cke.",
         "Die fehlende Zeit wird mit Nullwerten aufgef\xFC" "llt.", "Empfehlung: Fortfahren",
         {48, 120}, {48, 98}, clYellow, clLime},
        // The mended gap bar: a gap of 48 h before a b of 24 h is twice as
        // long as b (span 96 h, 1.25 units an hour): white 30, yellow 60, lime 30.
        {"gap longer than b", DZ(4, 5, 5), DZ(5, 5, 5), TDatNahtArt::Luecke,
         "L\xFC" "cke zwischen den Dateien", "L\xFC" "cke von: 48:00:00  [HH:MM:SS]",
         "Zwischen den Dateien gibt es eine L\xFC" "cke.",
         "Die fehlende Zeit wird mit Nullwerten aufgef\xFC" "llt.", "Empfehlung: Fortfahren",
         {30, 120}, {30, 90}, clYellow, clLime},
        {"overlap of 1 s", DZ(1, 5, 5, 23, 59, 59), DZ(3, 5, 5), TDatNahtArt::Ueberschneidung,
         "Startzeit 2. Datei < Endzeit 1. Datei", "\xDC" "berschneidung um:  00:00:01  [HH:MM:SS]",
         "Die Dateien \xFC" "berschneiden sich um weniger als 1 Minute.", " ",
         "Empfehlung: Fortfahren", {60, 120}, {60, 60}, clRed, clLime},
        {"overlap of 12 h", DZ(1, 5, 5, 12), DZ(3, 5, 5), TDatNahtArt::Ueberschneidung,
         "Startzeit 2. Datei < Endzeit 1. Datei", "\xDC" "berschneidung um:  12:00:00  [HH:MM:SS]",
         "Die Dateien \xFC" "berschneiden sich um weniger als 1 Tag.", " ",
         "Empfehlung: Fortfahren", {60, 120}, {30, 60}, clRed, clLime},
        // Span a alone (24 h), 5 units an hour: white 6 h, red 12 h, white again.
        {"b inside a", DZ(1, 5, 5, 6), DZ(1, 5, 5, 18), TDatNahtArt::Ueberschneidung,
         "Startzeit 2. Datei < Endzeit 1. Datei", "\xDC" "berschneidung um:  18:00:00  [HH:MM:SS]",
         "Die Dateien \xFC" "berschneiden sich um weniger als 1 Tag.", " ",
         "Empfehlung: Fortfahren", {120, 120}, {30, 90}, clRed, clWhite},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The paths lie in different folders, while the names in the result must be the bare file
        // names.
        const TDatNaht n = BewerteDatNaht(a, Q("/y/b.dat", f.bs, f.be));
        EXPECT_EQ(n.Art, f.art);
        EXPECT_EQ(n.Caption, f.caption);
        EXPECT_EQ(n.Label1, f.label1);
        EXPECT_EQ(n.Label4, f.label4);
        EXPECT_EQ(n.Label5, f.label5);
        EXPECT_EQ(n.Label6, f.label6);
        EXPECT_EQ(n.Name1, "a.dat");
        EXPECT_EQ(n.Name2, "b.dat");
        EXPECT_EQ(n.Balken1.Position, 120);
        EXPECT_EQ(n.Balken1.Section2Value, f.b1.s2);
        EXPECT_EQ(n.Balken1.Section3Value, f.b1.s3);
        EXPECT_EQ(n.Balken1.Section1, clLime);
        EXPECT_EQ(n.Balken1.Section2, clWhite);
        EXPECT_EQ(n.Balken2.Position, 120);
        EXPECT_EQ(n.Balken2.Section2Value, f.b2.s2);
        EXPECT_EQ(n.Balken2.Section3Value, f.b2.s3);
        EXPECT_EQ(n.Balken2.Section1, clWhite);
        EXPECT_EQ(n.Balken2.Section2, f.farbe2);
        EXPECT_EQ(n.Balken2.Section3, f.farbe3);
    }
}

// The limit is inclusive: a gap of exactly 24 h raises no question, and neither does an end that
// meets the next start. The gap of 25 h in the table above does.
TEST(DatNaht, UpToADayApartNothingToAsk) {
    const TFileZeitRec a = Q("a", DZ(1, 5, 5), DZ(2, 5, 5));
    struct Fall {
        const char* name;
        TDatumZeit bs;
    } const faelle[] = {
        {"gap of 23 h", DZ(2, 5, 5, 23)},
        {"gap of exactly a day", DZ(3, 5, 5)},
        {"end meets start", DZ(2, 5, 5)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(BewerteDatNaht(a, Q("b", f.bs, DZ(9, 5, 5))).Art, TDatNahtArt::Keine);
    }
}

TEST(DatNaht, OverlapOverADayAdvisesToStop) {
    const TDatNaht n = BewerteDatNaht(Q("a", DZ(1, 5, 5), DZ(4, 5, 5)), Q("b", DZ(2, 5, 5), DZ(6, 5, 5)));
    EXPECT_EQ(n.Art, TDatNahtArt::Ueberschneidung);
    // The difference is counted in seconds: a ends on 4 May and b starts on 2 May.
    EXPECT_EQ(n.Differenz, 2 * 86400);
    EXPECT_EQ(n.Label1, "\xDC" "berschneidung um:  48:00:00  [HH:MM:SS]");
    EXPECT_EQ(n.Label4, "Die \xDC" "berschneidung ist recht gro\xDF (1440 min).");
    EXPECT_EQ(n.Label5, "Die neue Datei wird wahrscheinlich fehlerhaft.");
    EXPECT_EQ(n.Label6, "Empfehlung: Abbrechen");
    // Span 5 days: a lime for 3 of them, b white 1 day, red 2 days, lime 2 days.
    EXPECT_EQ(n.Balken1.Section2Value, 72);
    // Five days on 120 units make 24 units a day, so b starts at 24 and a ends at 72.
    EXPECT_EQ(n.Balken2.Section2Value, 24);
    EXPECT_EQ(n.Balken2.Section3Value, 72);
}

TEST(DatNaht, ScaleZeroDrawsBothBarsWhite) {
    // b starts before a ends although a has no length: nothing to scale by.
    const TDatNaht n = BewerteDatNaht(Q("a", DZ(1, 5, 5, 12), DZ(1, 5, 5, 12)),
                                      Q("b", DZ(1, 5, 5, 11), DZ(1, 5, 5, 11, 30)));
    EXPECT_EQ(n.Art, TDatNahtArt::Ueberschneidung);
    // A scale of 0 marks that no span could be formed. The bars must then get fixed values, as
    // there is nothing to divide by.
    EXPECT_EQ(n.Skala, 0);
    EXPECT_EQ(n.Balken1.Section2Value, 0);   // all Section2: white
    EXPECT_EQ(n.Balken1.Section2, clWhite);
    EXPECT_EQ(n.Balken2.Section2Value, 120);   // all Section1: white
    EXPECT_EQ(n.Balken2.Section1, clWhite);
    // Times the scale cannot be taken from: the same.
    const TDatNaht m = BewerteDatNaht(Q("a", DZ(1, 5, 5), DZ(2, 5, 5)), Q("b", DZ(1, 5, 5), DZ(1, 0, 5)));
    EXPECT_EQ(m.Skala, 0);
    EXPECT_EQ(m.Balken1.Section2Value, 0);
    EXPECT_EQ(m.Balken2.Section2Value, 120);
}

// ---------------------------------------------------------------- the join copy

std::string Kopiert(const std::string& ein, std::size_t stueck) {
    // Feeds the input in pieces of the given size, as a reader with a small buffer would, and
    // gathers what the copier puts out.
    TDatZeilenKopie k;
    std::string aus;
    for (std::size_t p = 0; p < ein.size(); p += stueck) {
        k.Teil(std::string_view(ein).substr(p, stueck));
        aus += k.Ausgabe();
        // The output collects in the copier until the caller empties it; without this, earlier
        // lines would be taken over again with the next piece.
        k.Ausgabe().clear();
    }
    // A last line without a line end is still held back at this point, and Ende writes it out, so
    // the output has to be read once more afterwards.
    k.Ende();
    return aus + k.Ausgabe();
}

// A line end or a run of blanks may be split between two pieces. The copier therefore has to hold
// back blanks until it knows whether text follows, and remember a CR until it sees the next
// character.
TEST(DatZeilenKopie, TableInPiecesOfEverySize) {
    struct Fall {
        const char* name;
        // The row with NUL characters needs an explicit length, as a plain literal would end at
        // the first one. Length 6 also takes in the closing NUL, so b has a trailing one that must
        // be dropped too.
        std::string ein, aus;
    } const faelle[] = {
        {"CR LF", "a b\r\nc d\r\n", "a b\r\nc d\r\n"},
        {"LF only", "a b\nc d\n", "a b\r\nc d\r\n"},
        {"no final line end", "a\r\nb", "a\r\nb\r\n"},
        {"trailing blanks, TABs, CR", "a  \t\r\nb \r \r\n", "a\r\nb\r\n"},
        {"empty and blank lines dropped", "\r\n  \r\n\t\na\r\n\r\n \r\n", "a\r\n"},
        {"leading and inner blanks kept", "  a \t b  \n", "  a \t b\r\n"},
        {"a lone CR ends a line", "a\rb\r\n", "a\r\nb\r\n"},
        {"CR-only lines", "a b\rc d\r", "a b\r\nc d\r\n"},
        {"CR LF, CR and LF mixed", "a\r\nb\rc\nd", "a\r\nb\r\nc\r\nd\r\n"},
        {"NUL counts as blank", std::string("a\0\0\nb", 6), "a\r\nb\r\n"},
        {"only blanks, no line end", "   ", ""},
        {"empty", "", ""},
    };
    for (const Fall& f : faelle) {
        // Runs from single characters to one more than the length, so the last rounds pass the
        // whole input at once. The empty input gets one round in which Teil is not called.
        for (std::size_t stueck = 1; stueck <= f.ein.size() + 1; ++stueck) {
            SCOPED_TRACE(std::string(f.name) + ", pieces of " + std::to_string(stueck));
            EXPECT_EQ(Kopiert(f.ein, stueck), f.aus);
        }
    }
}

// Each line written is traced to its own line of the source, whatever the
// line ends and wherever the pieces split them (a CR LF across two pieces
// is one line end).
TEST(DatZeilenKopie, LinesTracedToTheirSourceLines) {
    struct Fall {
        const char* name;
        std::string ein;
        std::vector<std::uint64_t> zeilen;   // source line of each line written
    } const faelle[] = {
        {"CR LF and empty lines", "a\r\n\r\nb\r\n  \r\nc\r\n", {1, 3, 5}},
        {"LF, CR and CR LF mixed", "a\n\rb\r\n\nc\rd", {1, 3, 5, 6}},
        {"CR-only lines", "\r\ra\r\rb\r", {3, 5}},
        {"leading blank lines", "\n\n\t\na", {4}},
        {"no dropped line", "a\r\nb\r\nc", {1, 2, 3}},
    };
    for (const Fall& f : faelle) {
        for (std::size_t stueck = 1; stueck <= f.ein.size() + 1; ++stueck) {
            SCOPED_TRACE(std::string(f.name) + ", pieces of " + std::to_string(stueck));
            // A new map for each piece size, as runs from the round before would answer for the
            // same joined lines.
            TDatZeilenKarte karte;
            // Source 2 after 7 lines of the joined file from line 1 on.
            TDatZeilenKopie k(&karte, 2, 1, 7);
            for (std::size_t p = 0; p < f.ein.size(); p += stueck) {
                k.Teil(std::string_view(f.ein).substr(p, stueck));
                k.Ausgabe().clear();
            }
            k.Ende();
            // The count continues from the 7 lines given at the start; dropped empty lines do not
            // add to it.
            EXPECT_EQ(k.Geschrieben(), 7 + f.zeilen.size());
            for (std::size_t i = 0; i < f.zeilen.size(); ++i) {
                // Start values that no row expects, so an output left unwritten is noticed.
                std::size_t quelle = 99;
                std::uint64_t zeile = 0;
                // The first line written by this source is number 8 of the joined file. The
                // assertion stops here because the two outputs mean nothing after a failed lookup.
                ASSERT_TRUE(karte.Ort(8 + i, quelle, zeile));
                EXPECT_EQ(quelle, 2u);
                EXPECT_EQ(zeile, f.zeilen[i]) << "line " << i + 1;
            }
            std::size_t quelle = 0;
            std::uint64_t zeile = 0;
            EXPECT_FALSE(karte.Ort(7, quelle, zeile));
        }
    }
}

// A run covers consecutive joined lines that come from consecutive source lines. Each dropped line
// breaks it, so a file full of empty lines would make the map grow without end; the limit bounds
// its memory.
TEST(DatZeilenKarte, RunsBeyondTheLimitKeepTheSourceOnly) {
    TDatZeilenKarte karte;
    TDatZeilenKopie k(&karte, 0, 1, 0);
    // Every second line empty: one run per line written.
    std::string ein;
    // Ten lines more than the limit, so that lines fall into the part that is no longer recorded
    // singly.
    const std::size_t n = TDatZeilenKarte::kMaxLaeufe + 10;
    for (std::size_t i = 0; i < n; ++i) ein += "x\n\n";
    k.Teil(ein);
    k.Ende();
    TDatZeilenKopie weiter(&karte, 1, 5, k.Geschrieben());
    weiter.Teil("y\n");
    weiter.Ende();
    // One run per line up to the limit, one for the rest, one for the next source.
    EXPECT_EQ(karte.Laeufe(), TDatZeilenKarte::kMaxLaeufe + 2);
    std::size_t quelle = 9;
    std::uint64_t zeile = 9;
    ASSERT_TRUE(karte.Ort(TDatZeilenKarte::kMaxLaeufe - 1, quelle, zeile));
    EXPECT_EQ(quelle, 0u);
    EXPECT_EQ(zeile, 2 * TDatZeilenKarte::kMaxLaeufe - 3);
    ASSERT_TRUE(karte.Ort(n, quelle, zeile));
    // Line n lies beyond the limit: the source is still known, but the line number is 0, which no
    // real line has.
    EXPECT_EQ(quelle, 0u);
    EXPECT_EQ(zeile, 0u);   // not placed
    ASSERT_TRUE(karte.Ort(n + 1, quelle, zeile));
    EXPECT_EQ(quelle, 1u);
    EXPECT_EQ(zeile, 5u);   // the next source is placed again
}

// The three fixtures as the join writes them: trailing blanks and blank lines
// gone, LF-only ends and a missing last line end made CR LF.
const char* const kABC =
    "1 0.1 01.05.05 07:30:00\r\n1 0.2 01.05.05 09:00:00\r\n1 0.3 01.05.05 23:10:00\r\n"
    "1 0.4 02.05.05 06:00:00\r\n"
    "1 0.5 02.05.05 06:30:00\r\n1 0.6 02.05.05 12:00:00\r\n1 0.7 03.05.05 10:00:00\r\n"
    "1 0.8 04.05.05 11:00:00\r\n1 0.9 04.05.05 12:00:00\r\n";

// Runs the preparation in the order the join needs: read the periods, check times and durations,
// then sort. The files are listed as c, a, b and come back as a, b, c.
std::vector<TFileZeitRec> ABC() {
    std::vector<TFileZeitRec> q = {{kFixtures + "c_ohne_ende.dat", {}, {}},
                                   {kFixtures + "a_blanks.dat", {}, {}},
                                   {kFixtures + "b_lf.dat", {}, {}}};
    std::string pfad;
    EXPECT_EQ(LiesDatZeitraeume(q, pfad), 0);
    EXPECT_EQ(CheckDatZeiten(q).Fehler, 0);
    EXPECT_EQ(CheckDatDauer(q).Fehler, 0);
    SortDatDateien(q);
    return q;
}

TEST(DatVerbinden, FixturesJoinedAskingOnceBeforeC) {
    testhilfe::TempDir dir("datjoin");
    const std::vector<TFileZeitRec> q = ABC();
    std::string tmp;
    // Reserves the temporary file before the join; VerbindeDatDateien then writes into that path.
    ASSERT_EQ(ErzeugeDatTemp(dir(), dir() + "abc.md", tmp), 0);
    std::vector<std::size_t> quellen;
    std::vector<TDatNaht> naehte;
    TDatVerbindenRueckruf r;
    // Records the position of each source as it is begun, which shows that they are taken once
    // each and in sorted order.
    r.BeiQuelle = [&](std::size_t i) { quellen.push_back(i); };
    // Called only for junctions that need a decision. From a to b there are 30 minutes, from b to
    // c 25 hours, so exactly one call is expected. Returning true continues the join.
    r.Naht = [&](const TDatNaht& n) {
        naehte.push_back(n);
        return true;
    };
    TRecordingLink link;
    const TDatVerbindung v = VerbindeDatDateien(q, tmp, r, link);
    EXPECT_EQ(v.Fehler, 0);
    EXPECT_FALSE(v.Abgebrochen);
    EXPECT_EQ(testhilfe::LiesBytes(tmp), kABC);
    EXPECT_EQ(quellen, (std::vector<std::size_t>{0, 1, 2}));
    ASSERT_EQ(naehte.size(), 1u);
    EXPECT_EQ(naehte[0].Label1, "L\xFC" "cke von: 25:00:00  [HH:MM:SS]");
    EXPECT_EQ(naehte[0].Name1, "b_lf.dat");
    EXPECT_EQ(naehte[0].Name2, "c_ohne_ende.dat");
    EXPECT_GE(link.steps, 3);
    EXPECT_EQ(testhilfe::DateiNamen(dir()), (std::vector<std::string>{"TmpDAT_0.$$$"}));
    // One entry for each source; nothing overlaps here, so no record is passed over.
    EXPECT_EQ(v.Uebersprungen, (std::vector<std::uint64_t>{0, 0, 0}));
    // Each joined line traced to its source's own line, blank lines counted.
    const std::vector<std::pair<std::size_t, std::uint64_t>> orte = {
        {0, 1}, {0, 2}, {0, 5}, {0, 7}, {1, 1}, {1, 2}, {1, 4}, {2, 1}, {2, 2}};
    for (std::size_t n = 1; n <= orte.size(); ++n) {
        std::size_t quelle = 9;
        std::uint64_t zeile = 0;
        ASSERT_TRUE(v.Karte.Ort(n, quelle, zeile));
        EXPECT_EQ(std::make_pair(quelle, zeile), orte[n - 1]) << "joined line " << n;
    }

    // The joined file converts like a single one.
    TDatumZeit a, e;
    // The period of the joined file must run from the start of the first source to the end of the
    // last.
    ASSERT_TRUE(ReadDATZeitraum(tmp, a, e));
    EXPECT_TRUE(IsGleicheZeit(a, DZ(1, 5, 5, 7, 30)));
    EXPECT_TRUE(IsGleicheZeit(e, DZ(4, 5, 5, 12)));
    TKonvOptionen opt;
    SetzeDatOptionen(opt, 5);
    TMD_Kopf kopf;
    kopf.Aufloesung = 0;
    double summe = 0;
    int fehler = -1;
    ConvertAsciiToMD(tmp, dir() + "abc.md", DatEngineOptionen(opt), kopf, summe, fehler);
    EXPECT_EQ(fehler, 0);
    // The amounts 0.1 to 0.9 add up to 4.5. The sum is checked as the converter reports it and
    // again as read from the finished MD file.
    EXPECT_NEAR(summe, 4.5, 1e-9);
    EXPECT_NEAR(ReadMDSumme(dir() + "abc.md"), 4.5, 1e-9);
}

TEST(DatVerbinden, StopsLeaveNoTemporaryFile) {
    const std::vector<TFileZeitRec> q = ABC();
    struct Fall {
        const char* name;
        bool abbrechen;        // "Abbrechen" at the junction
        // With 1 the abort comes after one poll, when the first source is already written and a
        // partly filled temporary file has to be removed.
        long escapeNach;       // polls before Escape, -1 never
        std::vector<TFileZeitRec> quellen;
        bool tmpVerzeichnisFehlt;
        int fehler;
        // Separates the two ways to stop: both give kDatFehlerAbbruch, but the flag is set only
        // when the junction question was answered with no.
        bool abgebrochen;
        bool pfadIstTmp;
    };
    // The name is changed after the periods were read, so the checks have passed and the failure
    // happens only when the join opens the file.
    std::vector<TFileZeitRec> fehlt = q;
    fehlt[1].FileName = kFixtures + "fehlt.dat";
    const std::vector<Fall> faelle = {
        {"Abbrechen before C", true, -1, q, false, kDatFehlerAbbruch, true, false},
        {"Escape in the second source", false, 1, q, false, kDatFehlerAbbruch, false, false},
        {"a source gone since its period was read", false, -1, fehlt, false, kDatFehlerDatei, false,
         false},
        {"no directory for the temporary file", false, -1, q, true, kDatFehlerTemp, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testhilfe::TempDir dir("datstop");
        // The missing folder makes creating the temporary file fail, while the scratch folder
        // itself exists and can be listed afterwards.
        const std::string tmp = (f.tmpVerzeichnisFehlt ? dir() + "fehlt/" : dir()) + "TmpDAT_0.$$$";
        TDatVerbindenRueckruf r;
        r.Naht = [&](const TDatNaht&) { return !f.abbrechen; };
        TRecordingLink link;
        link.abortAfterPolls = f.escapeNach;
        const TDatVerbindung v = VerbindeDatDateien(f.quellen, tmp, r, link);
        EXPECT_EQ(v.Fehler, f.fehler);
        EXPECT_EQ(v.Abgebrochen, f.abgebrochen);
        // A path is reported only for faults that concern a file: the source that cannot be read,
        // or the temporary file.
        if (f.fehler == kDatFehlerDatei || f.fehler == kDatFehlerTemp) {
            EXPECT_EQ(v.Pfad, f.pfadIstTmp ? tmp : kFixtures + "fehlt.dat");
        }
        // The scratch folder must be empty whatever the reason for the stop, including after a
        // part had been written.
        EXPECT_TRUE(testhilfe::DateiNamen(dir()).empty());
    }
}

TEST(DatVerbinden, WriteFailingMidwayIs104) {
    testhilfe::TempDir dir("datvoll");
    // A source larger than the limit, so the temporary file cannot grow whole.
    std::string gross;
    // Each line has 25 bytes, so the source comes to 500000 bytes, five times the limit set below.
    for (int i = 0; i < 20000; ++i) gross += "1 0.1 01.05.05 07:30:00\r\n";
    testhilfe::SchreibBytes(dir() + "gross.dat", gross);
    const std::vector<TFileZeitRec> q = {{dir() + "gross.dat", DZ(1, 5, 5, 7, 30), DZ(1, 5, 5, 7, 30)}};
    const std::string tmp = dir() + "TmpDAT_0.$$$";
    TDatVerbindung v;
    {
        // The limit object lives only in this block: the source is written before it exists, and
        // the checks run after it is gone.
        testhilfe::DateiGrenze grenze(100000);
        v = VerbindeDatDateien(q, tmp, {}, StillerLink());
    }
    EXPECT_EQ(v.Fehler, kDatFehlerUnvollstaendig);
    EXPECT_EQ(v.Pfad, tmp);
    // The part that could still be written has to be deleted, so only the source remains.
    EXPECT_EQ(testhilfe::DateiNamen(dir()), (std::vector<std::string>{"gross.dat"}));
}

// ---------------------------------------------------------------- records read twice

// The periods as the tool reads them.
std::vector<TFileZeitRec> Perioden(const std::vector<std::string>& pfade) {
    // Keeps the order of the given paths; callers that need the files in time order sort them
    // afterwards.
    std::vector<TFileZeitRec> q;
    for (const std::string& p : pfade) q.push_back({p, {}, {}});
    std::string pfad;
    EXPECT_EQ(LiesDatZeitraeume(q, pfad), 0) << pfad;
    return q;
}

TEST(DatDoppelt, RecordsAtTheJunctionComparedWithTheEarlierFile) {
    // Four records, at 07:30, 09:00, 10:00 and 11:00. The rows below let b start at different
    // points of this list.
    const std::string a = "1 0.1 01.05.05 07:30:00\r\n1 0.2 01.05.05 09:00:00\r\n"
                          "1 0.3 01.05.05 10:00:00\r\n1 0.1 01.05.05 11:00:00\r\n";
    struct Fall {
        const char* name;
        std::string a, b;
        // geprueft tells whether there was a common stretch to compare at all, gleich whether the
        // records in it agree. If b starts after the end of a, both are false.
        bool geprueft, gleich;
        // Records and lines differ when blank lines lie between: in the first row two records take
        // up three lines. Both are counted from the start of b up to its last repeated record.
        std::uint64_t saetze, kopfZeilen;
        std::string rest;   // b from KopfBytes on, when the same
    } const faelle[] = {
        {"read out again from 10:00, blank line in between", a,
         "1 0.3 01.05.05 10:00:00\n\n1 0.1 01.05.05 11:00:00\n1 0.5 01.05.05 12:00:00\n", true, true, 2, 3,
         "1 0.5 01.05.05 12:00:00\n"},
        {"amount written otherwise, the same number", a,
         "1 0.30 01.05.05 10:00:00\r\n1  0.1   01.05.05 11:00:00\r\n1 0.5 01.05.05 12:00:00\r\n", true,
         true, 2, 2, "1 0.5 01.05.05 12:00:00\r\n"},
        {"lone CR line ends", a, "1 0.3 01.05.05 10:00:00\r1 0.1 01.05.05 11:00:00\r1 0.5 01.05.05 12:00:00",
         true, true, 2, 2, "1 0.5 01.05.05 12:00:00"},
        {"one amount differs", a, "1 0.3 01.05.05 10:00:00\n1 0.2 01.05.05 11:00:00\n1 0.5 01.05.05 12:00:00\n",
         true, false, 0, 0, ""},
        {"b lacks a record of a", a, "1 0.3 01.05.05 10:00:00\n1 0.5 01.05.05 12:00:00\n", true, false, 0, 0, ""},
        {"b has a record a lacks", a,
         "1 0.3 01.05.05 10:00:00\n1 0.4 01.05.05 10:30:00\n1 0.1 01.05.05 11:00:00\n", true, false, 0, 0, ""},
        {"b inside a, the same records", a, "1 0.2 01.05.05 09:00:00\r\n1 0.3 01.05.05 10:00:00\r\n", true,
         true, 2, 2, ""},
        {"b inside a, a has one more at b's last time", a + "1 0.7 01.05.05 11:00:00\r\n",
         "1 0.3 01.05.05 10:00:00\n1 0.1 01.05.05 11:00:00\n", true, false, 0, 0, ""},
        {"touching, the same record", a, "1 0.1 01.05.05 11:00:00\n1 0.5 01.05.05 12:00:00\n", true, true, 1, 1,
         "1 0.5 01.05.05 12:00:00\n"},
        {"touching, another record at that second", a, "1 0.6 01.05.05 11:00:00\n1 0.5 01.05.05 12:00:00\n",
         true, false, 0, 0, ""},
        {"a record of b that is none", a, "1 0.3 01.05.05 10:00:00\n1 x 01.05.05 11:00:00\n", true, false, 0, 0,
         ""},
        {"b after a", a, "1 0.5 01.05.05 12:00:00\n", false, false, 0, 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testhilfe::TempDir dir("datdoppelt");
        testhilfe::SchreibBytes(dir() + "a.dat", f.a);
        testhilfe::SchreibBytes(dir() + "b.dat", f.b);
        const std::vector<TFileZeitRec> q = Perioden({dir() + "a.dat", dir() + "b.dat"});
        // Compares the records of a from b's first time on with the records of b up to a's last
        // time, or only up to b's end if b ends earlier. A second record at that last moment
        // counts too, which makes the row with an extra 11:00 record unequal.
        const TDatDoppelt d = VergleicheDatNaht(q[0], q[1]);
        EXPECT_EQ(d.Geprueft, f.geprueft);
        EXPECT_EQ(d.Gleich, f.gleich);
        // Counts and offset are of use only for skipping, so they are not checked when the records
        // differ.
        if (!f.gleich) continue;
        EXPECT_EQ(d.Saetze, f.saetze);
        EXPECT_EQ(d.KopfZeilen, f.kopfZeilen);
        // KopfBytes is an offset into b, and copying from there must begin exactly at the first
        // new record. It is empty when b brings nothing new.
        EXPECT_EQ(f.b.substr(d.KopfBytes), f.rest);
    }
}

// The dialog's advice for an overlap of up to a day follows the records.
TEST(DatDoppelt, SmallOverlapAdviceFollowsTheRecords) {
    struct Fall {
        const char* zweite;
        const char* label5;
        const char* label6;
        bool fortfahren;
    } const faelle[] = {
        {"ueber_2.dat", "Doppelt ausgelesene S\xE4tze werden \xFC" "bersprungen: 3", "Empfehlung: Fortfahren", true},
        {"ueber_2_anders.dat", "Die S\xE4tze im \xFC" "berschneidenden Zeitraum weichen voneinander ab.",
         "Empfehlung: Abbrechen", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zweite);
        const std::vector<TFileZeitRec> q = Perioden({kFixtures + "ueber_1.dat", kFixtures + f.zweite});
        // PruefeDatNaht reads the records of both files, so it needs real ones. BewerteDatNaht
        // judges by the periods alone, which is why the checks further down manage with invented
        // names.
        const TDatNaht n = PruefeDatNaht(q[0], q[1]);
        EXPECT_EQ(n.Art, TDatNahtArt::Ueberschneidung);
        EXPECT_EQ(n.Label1, "\xDC" "berschneidung um:  02:00:00  [HH:MM:SS]");
        EXPECT_EQ(n.Label4, "Die Dateien \xFC" "berschneiden sich um weniger als 1 Tag.");
        EXPECT_EQ(n.Label5, f.label5);
        EXPECT_EQ(n.Label6, f.label6);
        // The flag must agree with the recommendation in the text: repeated records can be
        // skipped, differing ones would leave the time going back.
        EXPECT_EQ(n.Fortfahren, f.fortfahren);
    }
    // A gap is to be continued, an overlap of more than a day to be stopped.
    EXPECT_TRUE(BewerteDatNaht(Q("a", DZ(1, 5, 5), DZ(2, 5, 5)), Q("b", DZ(4, 5, 5), DZ(5, 5, 5))).Fortfahren);
    EXPECT_FALSE(BewerteDatNaht(Q("a", DZ(1, 5, 5), DZ(4, 5, 5)), Q("b", DZ(2, 5, 5), DZ(6, 5, 5))).Fortfahren);
}

// ---------------------------------------------------------------- several files to MD

TMD_Kopf DatKopf() {
    // The same head is used for all conversions that are compared, as MD files are checked byte by
    // byte and a different head would make them differ.
    TMD_Kopf kopf;
    kopf.Station = "A12";
    kopf.Name = "Thies";
    kopf.Aufloesung = 0;
    return kopf;
}

// Sets the layout with an interval of 5 minutes and then derives the engine's options from it, the
// same two steps as for a single file.
TKonvOptionen DatOpt() {
    TKonvOptionen opt;
    SetzeDatOptionen(opt, 5);
    return DatEngineOptionen(opt);
}

// Copies of fixtures in dir, with their periods, sorted.
std::vector<TFileZeitRec> Kopien(const std::string& dir, const std::vector<std::string>& namen) {
    std::vector<std::string> pfade;
    for (const std::string& n : namen) {
        // Works on copies because the conversion writes its protocol beside the earliest source,
        // which would otherwise be the fixture folder.
        testhilfe::SchreibBytes(dir + n, testhilfe::LiesBytes(kFixtures + n));
        pfade.push_back(dir + n);
    }
    std::vector<TFileZeitRec> q = Perioden(pfade);
    // DatDateienZuMD takes its sources in time order, so the copies are sorted whatever the order
    // of the names passed in.
    SortDatDateien(q);
    return q;
}

// The MD file may not take a source's place under any spelling of its path:
// 101, and nothing written.
TEST(DatDateienZuMD, TargetIsASourceIs101NothingCreated) {
    testhilfe::TempDir dir("datziel");
    const std::vector<TFileZeitRec> q = Kopien(dir(), {"a_blanks.dat", "b_lf.dat"});
    // A second name for the same file, so comparing path texts alone would not recognise the
    // source.
    ASSERT_EQ(::symlink((dir() + "b_lf.dat").c_str(), (dir() + "link.dat").c_str()), 0);
    // The scratch path ends with a slash: parent_path removes it and filename then gives the
    // folder's own name, which the spelling with ".." below needs.
    const std::string name = std::filesystem::path(dir()).parent_path().filename().string();
    const std::string vorher = testhilfe::LiesBytes(dir() + "a_blanks.dat");
    // Taken after the link was made, so the list contains it and any additional file stands out.
    const std::vector<std::string> namenVorher = testhilfe::DateiNamen(dir());
    for (const std::string& ziel :
         {dir() + "a_blanks.dat", dir() + "link.dat", dir() + "./b_lf.dat", dir() + "../" + name + "/a_blanks.dat"}) {
        SCOPED_TRACE(ziel);
        int rufe = 0;
        TDatZuMDRueckruf r;
        r.BeiQuelle = [&](std::size_t, const std::string&) { ++rufe; };
        const TDatZuMDErgebnis e = DatDateienZuMD(q, ziel, dir(), DatOpt(), DatKopf(), r);
        EXPECT_EQ(e.Fehler, kDatFehlerZielIstQuelle);
        EXPECT_EQ(e.Ort.Datei, ziel);
        // No source was begun: the refusal comes before the join and thus before anything could be
        // overwritten.
        EXPECT_EQ(rufe, 0);
        EXPECT_EQ(testhilfe::DateiNamen(dir()), namenVorher);
        EXPECT_EQ(testhilfe::LiesBytes(dir() + "a_blanks.dat"), vorher);
    }
}

// The temporary file goes to the DAT folder when that takes it, else beside
// the MD file; the protocol beside the earliest source; nothing else stays.
TEST(DatDateienZuMD, TemporaryFileBesideTheTargetWithoutAUsableDatFolder) {
    struct Fall {
        const char* name;
        const char* pfadDAT;   // under the scratch folder; "" none
        const char* tmpIn;
    } const faelle[] = {
        {"no DAT folder", "", "ziel/"},
        {"a DAT folder that does not exist", "fehlt/", "ziel/"},
        {"a file where the DAT folder should be", "datei/", "ziel/"},
        {"a DAT folder that takes the file", "dat/", "dat/"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testhilfe::TempDir dir("datort");
        for (const char* d : {"quellen", "ziel", "dat"}) std::filesystem::create_directory(dir() + d);
        // An ordinary file; one row uses its name with a slash as the DAT folder, which cannot
        // work.
        testhilfe::SchreibBytes(dir() + "datei", "x");
        const std::vector<TFileZeitRec> q = Kopien(dir() + "quellen/", {"c_ohne_ende.dat", "a_blanks.dat", "b_lf.dat"});
        // An empty entry has to stay empty. Prefixing the scratch folder would turn "no DAT
        // folder" into a usable one.
        const std::string pfadDAT = *f.pfadDAT ? dir() + f.pfadDAT : std::string();
        std::vector<std::string> tmpBeiQuelle;
        std::string tmpBeiKonvertierung;
        TDatZuMDRueckruf r;
        r.BeiQuelle = [&](std::size_t, const std::string& tmp) {
            tmpBeiQuelle.push_back(tmp);
            // Checked during the call, as the temporary file is gone again by the time
            // DatDateienZuMD returns.
            EXPECT_TRUE(DateiExists(tmp));
        };
        r.BeiKonvertierung = [&](const std::string& tmp) { tmpBeiKonvertierung = tmp; };
        const TDatZuMDErgebnis e = DatDateienZuMD(q, dir() + "ziel/abc.md", pfadDAT, DatOpt(), DatKopf(), r);
        EXPECT_EQ(e.Fehler, 0);
        EXPECT_EQ(e.Tmp, dir() + f.tmpIn + "TmpDAT_0.$$$");
        // Three sources give three calls, all with the path that the result reports as well.
        EXPECT_EQ(tmpBeiQuelle, std::vector<std::string>(3, e.Tmp));
        EXPECT_EQ(tmpBeiKonvertierung, e.Tmp);
        EXPECT_NEAR(e.QuellSumme, 4.5, 1e-9);
        // The place of the temporary file must not affect the output, so each row is compared with
        // the same expected MD file.
        EXPECT_EQ(testhilfe::LiesBytes(dir() + "ziel/abc.md"), testhilfe::LiesBytes(kFixtures + "abc_5min.md"));
        EXPECT_EQ(e.Protokoll, dir() + "quellen/a_blanks.LOG");
        EXPECT_EQ(testhilfe::DateiNamen(dir() + "quellen"),
                  (std::vector<std::string>{"a_blanks.LOG", "a_blanks.dat", "b_lf.dat", "c_ohne_ende.dat"}));
        // Both possible places for the temporary file are looked at, so it cannot have been left
        // in the one that was not expected.
        EXPECT_EQ(testhilfe::DateiNamen(dir() + "ziel"), (std::vector<std::string>{"abc.md"}));
        EXPECT_TRUE(testhilfe::DateiNamen(dir() + "dat").empty());
    }
}

// A temporary file that cannot be created is named as such (102), not as
// a missing source; a name another run holds is passed over.
TEST(DatDateienZuMD, TemporaryFileCannotBeCreatedIs102AndTakenNamesPassedOver) {
    testhilfe::TempDir dir("dattemp");
    const std::vector<TFileZeitRec> q = Kopien(dir(), {"a_blanks.dat", "b_lf.dat"});
    // The target folder does not exist and no DAT folder is given, so there is nowhere to create
    // the temporary file.
    TDatZuMDErgebnis e = DatDateienZuMD(q, dir() + "fehlt/ab.md", "", DatOpt(), DatKopf());
    EXPECT_EQ(e.Fehler, kDatFehlerTemp);
    EXPECT_EQ(e.Ort.Datei, dir() + "fehlt/TmpDAT_0.$$$");
    // The hint is kept for the case that all ten names are taken; here the folder is the cause, so
    // it stays empty.
    EXPECT_EQ(e.Ort.Hinweis, "");

    // Another run holds TmpDAT_0: this one takes the next name and leaves it.
    testhilfe::SchreibBytes(dir() + "TmpDAT_0.$$$", "other run");
    e = DatDateienZuMD(q, dir() + "ab.md", dir(), DatOpt(), DatKopf());
    EXPECT_EQ(e.Fehler, 0);
    EXPECT_EQ(e.Tmp, dir() + "TmpDAT_1.$$$");
    // The content is compared as well as the name, since taking over the other run's file would
    // leave the name in place.
    EXPECT_EQ(testhilfe::LiesBytes(dir() + "TmpDAT_0.$$$"), "other run");
    EXPECT_EQ(testhilfe::DateiNamen(dir()),
              (std::vector<std::string>{"TmpDAT_0.$$$", "a_blanks.LOG", "a_blanks.dat", "ab.md", "b_lf.dat"}));

    // All ten held: 102 naming the last, with the hint.
    for (char c = '1'; c <= '9'; ++c) testhilfe::SchreibBytes(dir() + "TmpDAT_" + c + ".$$$", "kept");
    e = DatDateienZuMD(q, dir() + "ab2.md", dir(), DatOpt(), DatKopf());
    EXPECT_EQ(e.Fehler, kDatFehlerTemp);
    EXPECT_EQ(e.Ort.Datei, dir() + "TmpDAT_9.$$$");
    EXPECT_EQ(e.Ort.Hinweis, "Die zehn tempor\xE4ren Namen TmpDAT_0.$$$ bis TmpDAT_9.$$$ sind vergeben.");
    // The failure comes before the conversion, so no MD file may have been started.
    EXPECT_FALSE(DateiExists(dir() + "ab2.md"));
}

// A fault in the joined data is reported against the source it came from,
// with that source's own line number, in the message, the error's place and
// the protocol; the protocol lies beside the earliest source and is named
// with its full path.
TEST(DatDateienZuMD, FaultsNamedAgainstTheirSources) {
    struct Fall {
        const char* name;
        // Given in any order; they are sorted by their start when copied, and the protocol lists
        // them in that sorted order.
        std::vector<std::string> quellen;
        int fehler;
        const char* ortDatei;   // "" the protocol
        std::uint64_t ortZeile;
        std::vector<std::string> protokoll;   // lines after date and time; "%" is the folder
    } const faelle[] = {
        {"time going back inside the second source",
         {"c_ohne_ende.dat", "b_rueckwaerts.dat", "a_blanks.dat"},
         kSpaltenFehlerDatencheck, "", 0,
         {"  Start Datencheck fuer: %a_blanks.dat", "  Angef\xFCgt: %b_rueckwaerts.dat",
          "  Angef\xFCgt: %c_ohne_ende.dat", "  Zeile: 4 (%b_rueckwaerts.dat) Neue Zeit \xE4lter als vorige.",
          "  Ende LogDatei"}},
        {"a faulty amount on the last line of the last source",
         {"a_blanks.dat", "b_lf.dat", "c_wert.dat"},
         kSpaltenFehlerWert, "c_wert.dat", 3,
         {"  Start Datencheck fuer: %a_blanks.dat", "  Angef\xFCgt: %b_lf.dat", "  Angef\xFCgt: %c_wert.dat",
          "  Zeile: 3 (%c_wert.dat)  Fehler bei Wert aus: \"abc\"", "  Ende LogDatei"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testhilfe::TempDir dir("datort");
        const std::vector<TFileZeitRec> q = Kopien(dir(), f.quellen);
        TRecordingLink link;
        const TDatZuMDErgebnis e = DatDateienZuMD(q, dir() + "ziel.md", "", DatOpt(), DatKopf(), {}, link);
        EXPECT_EQ(e.Fehler, f.fehler);
        const std::string protokoll = dir() + "a_blanks.LOG";
        EXPECT_EQ(e.Protokoll, protokoll);
        EXPECT_EQ(e.Ort.Datei, *f.ortDatei ? dir() + f.ortDatei : protokoll);
        EXPECT_EQ(e.Ort.Zeile, f.ortZeile);
        ASSERT_FALSE(link.messages.empty());
        EXPECT_EQ(link.messages[0], "Fehler beim Datencheck !\rSiehe Protokolldatei: \r" + protokoll + "\r");
        std::vector<std::string> zeilen;
        // Each protocol line begins with weekday, date and time, 20 characters that depend on the
        // clock and are cut off before comparing.
        for (const std::string& z : testhilfe::CrLfZeilen(testhilfe::LiesBytes(protokoll))) {
            // Keeps substr from throwing on a line that is shorter than the time stamp.
            ASSERT_GT(z.size(), 20u) << z;
            zeilen.push_back(z.substr(20));   // after "Mo 01.05.05 12:00:00"
        }
        std::vector<std::string> soll;
        // The scratch folder is known only at run time, so the table holds a placeholder for it.
        for (std::string z : f.protokoll) soll.push_back(ReplaceStr(z, "%", dir(), false, true));
        EXPECT_EQ(zeilen, soll);
        // Nothing of the temporary file stays, and no MD file.
        EXPECT_FALSE(DateiExists(e.Tmp));
        EXPECT_FALSE(DateiExists(dir() + "ziel.md"));
    }
}

// A logger read out twice: the second file's records up to the first
// file's last one are passed over, and the MD file is the one the whole
// recording gives. Records that differ are not passed over: the check then
// names the second file's line where the time goes back.
TEST(DatDateienZuMD, RecordsReadTwicePassedOverOthersReported) {
    testhilfe::TempDir dir("datdoppelt");
    testhilfe::TempDir ganz("datganz");
    testhilfe::SchreibBytes(ganz() + "ueber_ganz.dat", testhilfe::LiesBytes(kFixtures + "ueber_ganz.dat"));
    double summe = 0;
    int fehler = -1;
    // The reference: the same recording read out in one piece and converted with the same options
    // and head as the joined files below.
    ConvertAsciiToMD(ganz() + "ueber_ganz.dat", dir() + "ganz.md", DatOpt(), DatKopf(), summe, fehler);
    ASSERT_EQ(fehler, 0);

    std::vector<TFileZeitRec> q = Kopien(dir(), {"ueber_2.dat", "ueber_1.dat"});
    std::vector<std::string> naehte;
    TDatZuMDRueckruf r;
    r.Naht = [&](const TDatNaht& n) {
        // The text of the question is recorded, which shows that the user learns the number of
        // skipped records before agreeing.
        naehte.push_back(n.Label5);
        return true;
    };
    TDatZuMDErgebnis e = DatDateienZuMD(q, dir() + "zwei.md", "", DatOpt(), DatKopf(), r);
    EXPECT_EQ(e.Fehler, 0);
    EXPECT_EQ(naehte, (std::vector<std::string>{"Doppelt ausgelesene S\xE4tze werden \xFC" "bersprungen: 3"}));
    // One count for each source in time order: the first file is taken whole, the second loses its
    // three repeated records.
    EXPECT_EQ(e.Uebersprungen, (std::vector<std::uint64_t>{0, 3}));
    // Had the repeated records been added twice, the sum would exceed that of the whole recording.
    EXPECT_NEAR(e.QuellSumme, summe, 1e-9);
    EXPECT_EQ(testhilfe::LiesBytes(dir() + "zwei.md"), testhilfe::LiesBytes(dir() + "ganz.md"));
    const std::vector<std::string> p = testhilfe::CrLfZeilen(testhilfe::LiesBytes(dir() + "ueber_1.LOG"));
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[1].substr(20), "  Angef\xFCgt: " + dir() + "ueber_2.dat, 3 S\xE4tze doppelt ausgelesen und \xFC"
                               "bersprungen");

    // The same file chosen twice: the second adds nothing.
    testhilfe::SchreibBytes(dir() + "noch_einmal.dat", testhilfe::LiesBytes(kFixtures + "ueber_ganz.dat"));
    testhilfe::SchreibBytes(dir() + "ueber_ganz.dat", testhilfe::LiesBytes(kFixtures + "ueber_ganz.dat"));
    // Both files cover the same period, so their order is that of the list, and the second is
    // compared with the first.
    q = Perioden({dir() + "ueber_ganz.dat", dir() + "noch_einmal.dat"});
    // Without a callback for the junction nobody is asked, and the join goes on by itself.
    e = DatDateienZuMD(q, dir() + "doppelt.md", "", DatOpt(), DatKopf());
    EXPECT_EQ(e.Fehler, 0);
    // All seven records of the second file are repeated, so the MD file must equal the one made
    // from a single copy.
    EXPECT_EQ(e.Uebersprungen, (std::vector<std::uint64_t>{0, 7}));
    EXPECT_EQ(testhilfe::LiesBytes(dir() + "doppelt.md"), testhilfe::LiesBytes(dir() + "ganz.md"));

    // Other records in the overlap: joined as they are, and refused.
    q = Kopien(dir(), {"ueber_1.dat", "ueber_2_anders.dat"});
    TRecordingLink link;
    e = DatDateienZuMD(q, dir() + "anders.md", "", DatOpt(), DatKopf(), {}, link);
    EXPECT_EQ(e.Fehler, kSpaltenFehlerDatencheck);
    // Nothing may be skipped when the records differ, as it is not known which of the two files is
    // right.
    EXPECT_EQ(e.Uebersprungen, (std::vector<std::uint64_t>{0, 0}));
    const std::string protokoll = testhilfe::LiesBytes(dir() + "ueber_1.LOG");
    EXPECT_NE(protokoll.find("  Angef\xFCgt: " + dir() + "ueber_2_anders.dat, \xFC"
                             "berschneidet sich mit abweichenden S\xE4tzen\r\n"),
              std::string::npos);
    // The time goes back at the very first line of the second file, and the protocol gives that
    // file's own line number, not the one in the joined file.
    EXPECT_NE(protokoll.find("  Zeile: 1 (" + dir() + "ueber_2_anders.dat) Neue Zeit \xE4lter als vorige.\r\n"),
              std::string::npos);
    EXPECT_FALSE(DateiExists(dir() + "anders.md"));
}

// ---------------------------------------------------------------- one file

// One DAT file to MD as the one-file command runs it, at 5 and at 30
// minutes; running totals chosen for an ASCII file change nothing.
TEST(DatToMD, GoldenAt5And30Minutes) {
    struct Fall {
        int intervall;
        bool summen;
        const char* golden;
    } const faelle[] = {{5, false, "regen_5min.md"}, {30, false, "regen_30min.md"},
                        {5, true, "regen_5min.md"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.golden + std::string(f.summen ? " with running totals set" : ""));
        testhilfe::TempDir dir("dattomd");
        const std::string quelle = dir() + "regen.dat";
        testhilfe::SchreibBytes(quelle, testhilfe::LiesBytes(kFixtures + "regen.dat"));
        TKonvOptionen opt;
        // Set before the layout is applied: SetzeDatOptionen keeps it, and only DatEngineOptionen
        // switches it off. The row with running totals must therefore yield the same file as the
        // one without.
        opt.Summenwerte = f.summen;
        SetzeDatOptionen(opt, f.intervall);
        TMD_Kopf kopf;
        kopf.Station = "A12";
        kopf.Name = "Thies";
        kopf.Aufloesung = 0;
        double summe = 0;
        // Starts at -1, so the check for 0 passes only if the converter has stored its result.
        int fehler = -1;
        const std::string ziel = dir() + "regen.md";
        ConvertAsciiToMD(quelle, ziel, DatEngineOptionen(opt), kopf, summe, fehler);
        EXPECT_EQ(fehler, 0);
        // The interval only decides how the amounts are grouped, so the total is the same at 5 and
        // at 30 minutes.
        EXPECT_NEAR(summe, 2.0, 1e-9);
        EXPECT_EQ(testhilfe::LiesBytes(ziel), testhilfe::LiesBytes(kFixtures + f.golden));
    }
}

}  // namespace
}  // namespace px
