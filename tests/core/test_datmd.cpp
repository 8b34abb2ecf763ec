#include "engines/datmd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../testhilfe.h"
#include "engines/spalten.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"

namespace px {
namespace {

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/dat/";

TDatumZeit DZ(int tag, int monat, int jahr, int stunde = 0, int minute = 0, int sekunde = 0) {
    return TDatumZeit{tag, monat, jahr, stunde, minute, sekunde};
}

TFileZeitRec Q(const std::string& name, TDatumZeit start, TDatumZeit ende) {
    return TFileZeitRec{name, start, ende};
}

std::vector<std::string> Namen(const std::vector<TFileZeitRec>& q) {
    std::vector<std::string> r;
    for (const auto& x : q) r.push_back(x.FileName);
    return r;
}

// ---------------------------------------------------------------- options

TEST(DatOptionen, LayoutSetAndTheRestKept) {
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
    EXPECT_TRUE(opt.Summenwerte);
}

// ---------------------------------------------------------------- names

TEST(DatMDName, Table) {
    testhilfe::TempDir dir("datname");
    const std::string md = dir();
    testhilfe::SchreibBytes(md + "0102BCD0.03m", "x");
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

TEST(DatTempName, FirstFreeAndNoneWhenAllTenExist) {
    testhilfe::TempDir dir("dattmp");
    std::string name;
    ASSERT_TRUE(DatTempName(dir(), name));
    EXPECT_EQ(name, dir() + "TmpDAT_0.$$$");
    for (char c = '0'; c <= '8'; ++c) testhilfe::SchreibBytes(dir() + "TmpDAT_" + c + ".$$$", "kept");
    ASSERT_TRUE(DatTempName(dir(), name));
    EXPECT_EQ(name, dir() + "TmpDAT_9.$$$");
    // All ten kept by the user: none of them may be taken.
    testhilfe::SchreibBytes(dir() + "TmpDAT_9.$$$", "kept");
    EXPECT_FALSE(DatTempName(dir(), name));
    EXPECT_EQ(name, dir() + "TmpDAT_9.$$$");
    EXPECT_EQ(testhilfe::LiesBytes(name), "kept");
}

// ---------------------------------------------------------------- checks

TEST(DatZeitraeume, FirstFailingSourceNamedTheOthersStillRead) {
    std::vector<TFileZeitRec> q = {{kFixtures + "c_ohne_ende.dat", {}, {}},
                                   {kFixtures + "fehlt.dat", {}, {}},
                                   {kFixtures + "auch_fehlt.dat", {}, {}},
                                   {kFixtures + "a_blanks.dat", {}, {}}};
    std::string pfad;
    EXPECT_EQ(LiesDatZeitraeume(q, pfad), kDatFehlerZeitraum);
    EXPECT_EQ(pfad, kFixtures + "fehlt.dat");
    EXPECT_TRUE(IsGleicheZeit(q[0].Start, DZ(4, 5, 5, 11, 0, 0)));
    EXPECT_TRUE(IsGleicheZeit(q[0].Ende, DZ(4, 5, 5, 12, 0, 0)));
    EXPECT_TRUE(IsGleicheZeit(q[3].Start, DZ(1, 5, 5, 7, 30, 0)));
    EXPECT_TRUE(IsGleicheZeit(q[3].Ende, DZ(2, 5, 5, 6, 0, 0)));

    q.resize(1);
    EXPECT_EQ(LiesDatZeitraeume(q, pfad), 0);
    EXPECT_EQ(pfad, "");
}

TEST(DatPruefung, TimesInArrayOrderFirstFaultWins) {
    const TDatumZeit gut = DZ(1, 5, 5, 7, 30), spaeter = DZ(2, 5, 5, 8, 0);
    struct Fall {
        const char* name;
        std::vector<TFileZeitRec> q;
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
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TDatPruefung p = CheckDatZeiten(f.q);
        EXPECT_EQ(p.Fehler, f.fehler);
        if (f.fehler == 0) continue;
        EXPECT_EQ(p.Index, f.index);
        EXPECT_EQ(p.Text, f.text);
        EXPECT_EQ(DatZeitenMeldung("/d/b.dat", p), std::string("Datei: \r/d/b.dat\r") + f.text);
    }
}

TEST(DatPruefung, DurationLastOffenderNamed) {
    const std::vector<TFileZeitRec> q = {
        Q("a", DZ(1, 5, 5, 8, 0), DZ(1, 5, 5, 7, 0)),    // ends before it starts
        Q("b", DZ(1, 5, 5, 8, 0), DZ(1, 5, 5, 9, 0)),
        Q("c", DZ(1, 5, 5, 8, 0), DZ(1, 5, 5, 8, 0)),    // ends as it starts
        Q("d", DZ(31, 12, 99, 23, 0), DZ(1, 1, 0, 1, 0)),   // across the century: fine
    };
    const TDatPruefung p = CheckDatDauer(q);
    EXPECT_EQ(p.Fehler, kDatFehlerDauer);
    EXPECT_EQ(p.Index, 2u);
    EXPECT_EQ(CheckDatDauer({q[1], q[3]}).Fehler, 0);
}

TEST(DatSortierung, ChosenCABJoinedABC) {
    std::vector<TFileZeitRec> q = {Q("C", DZ(4, 5, 5, 11), DZ(4, 5, 5, 12)),
                                   Q("A", DZ(1, 5, 5, 7, 30), DZ(2, 5, 5, 6)),
                                   Q("B", DZ(2, 5, 5, 6, 30), DZ(3, 5, 5, 10))};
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
    int s2, s3;
};

TEST(DatNaht, Table) {
    // Source a: 01.05.05 00:00 to 02.05.05 00:00 (one day); b follows. The
    // bars' values are in units of 120 over the span of both sources.
    const TFileZeitRec a = Q("/x/a.dat", DZ(1, 5, 5), DZ(2, 5, 5));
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
    EXPECT_EQ(n.Differenz, 2 * 86400);
    EXPECT_EQ(n.Label1, "\xDC" "berschneidung um:  48:00:00  [HH:MM:SS]");
    EXPECT_EQ(n.Label4, "Die \xDC" "berschneidung ist recht gro\xDF (1440 min).");
    EXPECT_EQ(n.Label5, "Die neue Datei wird wahrscheinlich fehlerhaft.");
    EXPECT_EQ(n.Label6, "Empfehlung: Abbrechen");
    // Span 5 days: a lime for 3 of them, b white 1 day, red 2 days, lime 2 days.
    EXPECT_EQ(n.Balken1.Section2Value, 72);
    EXPECT_EQ(n.Balken2.Section2Value, 24);
    EXPECT_EQ(n.Balken2.Section3Value, 72);
}

TEST(DatNaht, ScaleZeroDrawsBothBarsWhite) {
    // b starts before a ends although a has no length: nothing to scale by.
    const TDatNaht n = BewerteDatNaht(Q("a", DZ(1, 5, 5, 12), DZ(1, 5, 5, 12)),
                                      Q("b", DZ(1, 5, 5, 11), DZ(1, 5, 5, 11, 30)));
    EXPECT_EQ(n.Art, TDatNahtArt::Ueberschneidung);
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
    TDatZeilenKopie k;
    std::string aus;
    for (std::size_t p = 0; p < ein.size(); p += stueck) {
        k.Teil(std::string_view(ein).substr(p, stueck));
        aus += k.Ausgabe();
        k.Ausgabe().clear();
    }
    k.Ende();
    return aus + k.Ausgabe();
}

TEST(DatZeilenKopie, TableInPiecesOfEverySize) {
    struct Fall {
        const char* name;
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
        for (std::size_t stueck = 1; stueck <= f.ein.size() + 1; ++stueck) {
            SCOPED_TRACE(std::string(f.name) + ", pieces of " + std::to_string(stueck));
            EXPECT_EQ(Kopiert(f.ein, stueck), f.aus);
        }
    }
}

// The three fixtures as the join writes them: trailing blanks and blank lines
// gone, LF-only ends and a missing last line end made CR LF.
const char* const kABC =
    "1 0.1 01.05.05 07:30:00\r\n1 0.2 01.05.05 09:00:00\r\n1 0.3 01.05.05 23:10:00\r\n"
    "1 0.4 02.05.05 06:00:00\r\n"
    "1 0.5 02.05.05 06:30:00\r\n1 0.6 02.05.05 12:00:00\r\n1 0.7 03.05.05 10:00:00\r\n"
    "1 0.8 04.05.05 11:00:00\r\n1 0.9 04.05.05 12:00:00\r\n";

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
    ASSERT_TRUE(DatTempName(dir(), tmp));
    std::vector<std::size_t> quellen;
    std::vector<TDatNaht> naehte;
    TDatVerbindenRueckruf r;
    r.BeiQuelle = [&](std::size_t i) { quellen.push_back(i); };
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

    // The joined file converts like a single one.
    TDatumZeit a, e;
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
    EXPECT_NEAR(summe, 4.5, 1e-9);
    EXPECT_NEAR(ReadMDSumme(dir() + "abc.md"), 4.5, 1e-9);
}

TEST(DatVerbinden, StopsLeaveNoTemporaryFile) {
    const std::vector<TFileZeitRec> q = ABC();
    struct Fall {
        const char* name;
        bool abbrechen;        // "Abbrechen" at the junction
        long escapeNach;       // polls before Escape, -1 never
        std::vector<TFileZeitRec> quellen;
        bool tmpVerzeichnisFehlt;
        int fehler;
        bool abgebrochen;
        bool pfadIstTmp;
    };
    std::vector<TFileZeitRec> fehlt = q;
    fehlt[1].FileName = kFixtures + "fehlt.dat";
    const std::vector<Fall> faelle = {
        {"Abbrechen before C", true, -1, q, false, kDatFehlerAbbruch, true, false},
        {"Escape in the second source", false, 1, q, false, kDatFehlerAbbruch, false, false},
        {"a source gone since its period was read", false, -1, fehlt, false, kDatFehlerDatei, false,
         false},
        {"no directory for the temporary file", false, -1, q, true, kDatFehlerDatei, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testhilfe::TempDir dir("datstop");
        const std::string tmp = (f.tmpVerzeichnisFehlt ? dir() + "fehlt/" : dir()) + "TmpDAT_0.$$$";
        TDatVerbindenRueckruf r;
        r.Naht = [&](const TDatNaht&) { return !f.abbrechen; };
        TRecordingLink link;
        link.abortAfterPolls = f.escapeNach;
        const TDatVerbindung v = VerbindeDatDateien(f.quellen, tmp, r, link);
        EXPECT_EQ(v.Fehler, f.fehler);
        EXPECT_EQ(v.Abgebrochen, f.abgebrochen);
        if (f.fehler == kDatFehlerDatei) {
            EXPECT_EQ(v.Pfad, f.pfadIstTmp ? tmp : kFixtures + "fehlt.dat");
        }
        EXPECT_TRUE(testhilfe::DateiNamen(dir()).empty());
    }
}

TEST(DatVerbinden, WriteFailingMidwayIs104) {
    testhilfe::TempDir dir("datvoll");
    // A source larger than the limit, so the temporary file cannot grow whole.
    std::string gross;
    for (int i = 0; i < 20000; ++i) gross += "1 0.1 01.05.05 07:30:00\r\n";
    testhilfe::SchreibBytes(dir() + "gross.dat", gross);
    const std::vector<TFileZeitRec> q = {{dir() + "gross.dat", DZ(1, 5, 5, 7, 30), DZ(1, 5, 5, 7, 30)}};
    const std::string tmp = dir() + "TmpDAT_0.$$$";
    TDatVerbindung v;
    {
        testhilfe::DateiGrenze grenze(100000);
        v = VerbindeDatDateien(q, tmp, {}, StillerLink());
    }
    EXPECT_EQ(v.Fehler, kDatFehlerUnvollstaendig);
    EXPECT_EQ(v.Pfad, tmp);
    EXPECT_EQ(testhilfe::DateiNamen(dir()), (std::vector<std::string>{"gross.dat"}));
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
        opt.Summenwerte = f.summen;
        SetzeDatOptionen(opt, f.intervall);
        TMD_Kopf kopf;
        kopf.Station = "A12";
        kopf.Name = "Thies";
        kopf.Aufloesung = 0;
        double summe = 0;
        int fehler = -1;
        const std::string ziel = dir() + "regen.md";
        ConvertAsciiToMD(quelle, ziel, DatEngineOptionen(opt), kopf, summe, fehler);
        EXPECT_EQ(fehler, 0);
        EXPECT_NEAR(summe, 2.0, 1e-9);
        EXPECT_EQ(testhilfe::LiesBytes(ziel), testhilfe::LiesBytes(kFixtures + f.golden));
    }
}

}  // namespace
}  // namespace px
