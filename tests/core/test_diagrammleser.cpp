#include "diagram/diagrammleser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../testhilfe.h"
#include "diagrammdateien.h"
#include "engines/edesmd.h"
#include "foundation/strings.h"
#include "foundation/zeilenmeldung.h"

namespace px {
namespace {

using namespace diagrammtest;

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/";

TDiaStreifenDaten Lies(const std::string& pfad, TDatumZeit start, int breite, int typ, int pause = 180) {
    TDiaStreifen s;
    s.SetDatei(pfad);
    TDiaLeseAuftrag a;
    a.Start = start;
    a.Intervallbreite = breite;
    a.Grafiktyp = typ;
    a.Regenpause = pause;
    return s.Lies(a);
}

// Expected values from interval 0 on; the rest of the 96 are 0.
void ErwarteWerte(const TDiaReihe& r, const std::vector<double>& soll) {
    for (int i = 0; i < kDiaIntervalle; ++i) {
        SCOPED_TRACE("interval " + std::to_string(i));
        const double w = i < static_cast<int>(soll.size()) ? soll[static_cast<std::size_t>(i)] : 0.0;
        EXPECT_NEAR(r.Wert[static_cast<std::size_t>(i)], w, 1e-9);
    }
}

std::string T(const TDatumZeit& t) { return DatumText8(t) + " " + ZeitText8(t); }

// ---------------------------------------------------------------- MD

// A value stamped at an interval's end belongs to that interval; one
// stamped at an interval's start to the interval before.
TEST(DiagrammMD, ValueAtTheEndOfItsInterval) {
    // 5-minute values ending 10:15 (0.5 mm) and 10:20 (0.3 mm).
    TDatei f(MD({MDZeile("01052005100000", ' ', Werte({{2, 50}, {3, 30}}))}, "01052005110000"));
    const TDiaStreifenDaten d = Lies(f.pfad, {1, 5, 5, 10, 0, 0}, 15, kGrafikIntensitaet);
    EXPECT_EQ(d.Art, TDiaDateiArt::MD);
    EXPECT_EQ(d.Fehler, 0);
    EXPECT_TRUE(d.MitIntensitaet);
    EXPECT_FALSE(d.MitSumme);
    ErwarteWerte(d.Intensitaet, {0.5, 0.3});
    // The data end at 11:00: the interval up to 11:00 carries the end mark.
    EXPECT_EQ(d.Intensitaet.EndeBei, 3);
    EXPECT_EQ(T(d.DateiAnfang), "01.05.05 10:00:00");
    EXPECT_EQ(T(d.DateiEnde), "01.05.05 11:00:00");
}

// The end line's time ends the data, not the last data line: the dry hours
// between them are drawn as data (0 mm) and the end mark comes in the
// interval the end line's time closes. "9999" in an end line means the end
// of the line before it.
TEST(DiagrammMD, EndMarkAtTheEndLinesTime) {
    // 0.5 mm up to 23:00 of 31.10.2001; no data line after it (dry), the
    // end line at 07:00 the next morning.
    const std::vector<std::string> daten{MDZeile("31102001220000", ' ', Werte({{11, 50}}))};
    const std::string md = MD(daten, "01112001070000", "31102001220000");
    TDatei f(md);
    std::string neun = md;
    neun.replace(neun.rfind("TEST 01112001070000E"), 20, "TEST 01119999070000E");
    TDatei g(neun);
    struct Fall {
        const char* name;
        const std::string& pfad;
        int breite, typ;
        int ende;
        std::vector<double> soll;
    } const faelle[] = {
        {"hours_to_07_00", f.pfad, 60, kGrafikIntensitaet, 8, {0.5}},
        {"quarter_hours_to_07_00", f.pfad, 15, kGrafikIntensitaet, 35, {0, 0, 0, 0.5}},
        // The sum line drops once the end line follows the rain by the pause.
        {"sum_line_to_07_00", f.pfad, 60, kGrafikSumme, 8, {0.5}},
        {"end_of_the_line_before", g.pfad, 60, kGrafikIntensitaet, 0, {0.5}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        const TDiaStreifenDaten d = Lies(c.pfad, {31, 10, 1, 22, 0, 0}, c.breite, c.typ);
        ASSERT_EQ(d.Fehler, 0);
        ASSERT_TRUE(d.Meldungen.empty());
        const TDiaReihe& r = c.typ == kGrafikSumme ? d.Summe : d.Intensitaet;
        EXPECT_EQ(r.EndeBei, c.ende);
        ErwarteWerte(r, c.soll);
        for (bool l : r.Luecke) EXPECT_FALSE(l);
    }
}

// The sum line keeps its level through a dry spell shorter than the rain
// pause and drops once a record follows the last rain by the pause; an event
// that ended a pause before the strip stays out of its first interval.
TEST(DiagrammMD, SumLineAcrossDrySpells) {
    // Rain 1.0 mm at 10:05 and 0.5 mm at 10:30, dry up to 12:00.
    TDatei a(MD({MDZeile("01052005100000", ' ', Werte({{0, 100}, {5, 50}})),
                 MDZeile("01052005110000", ' ', Werte({}))},
                "01052005120000"));
    // Rain 1.0 mm at 11:00; the next line at 14:00.
    TDatei b(MD({MDZeile("01052005100000", ' ', Werte({{11, 100}})), MDZeile("01052005140000", ' ', Werte({}))},
                "01052005150000"));
    struct Fall {
        const char* name;
        const std::string& pfad;
        TDatumZeit start;
        int pause;
        std::vector<double> soll;
        int ende;
        double nachEnde;
    } faelle[] = {
        {"dry_20_min_kept_30_dropped", a.pfad, {1, 5, 5, 10, 0, 0}, 30, {1.0, 1.5, 1.5, 0, 0, 0, 0, 0}, 7, 0},
        {"pause_180_kept_past_the_end", a.pfad, {1, 5, 5, 10, 0, 0}, 180,
         {1.0, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5}, 7, 1.5},
        {"ended_before_the_strip", b.pfad, {1, 5, 5, 12, 0, 0}, 30, {0, 0}, -1, 0},
        {"within_the_pause_at_the_strip", b.pfad, {1, 5, 5, 12, 0, 0}, 180, {1.0, 0}, -1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TDiaStreifenDaten d = Lies(f.pfad, f.start, 15, kGrafikSumme, f.pause);
        ASSERT_TRUE(d.MitSumme);
        EXPECT_FALSE(d.MitIntensitaet);
        for (std::size_t i = 0; i < f.soll.size(); ++i) EXPECT_NEAR(d.Summe.Wert[i], f.soll[i], 1e-9) << i;
        if (f.ende >= 0) {
            EXPECT_EQ(d.Summe.EndeBei, f.ende);
            EXPECT_NEAR(d.Summe.Wert[95], f.nachEnde, 1e-9);
        }
    }
}

// Graph type 2 reads the file once for both: the sum line and the bars.
TEST(DiagrammMD, BothGraphTypesAtOnce) {
    TDatei f(MD({MDZeile("01052005100000", ' ', Werte({{0, 100}, {5, 50}}))}, "01052005110000"));
    const TDiaStreifenDaten d = Lies(f.pfad, {1, 5, 5, 10, 0, 0}, 15, kGrafikBeides, 30);
    ASSERT_TRUE(d.MitSumme && d.MitIntensitaet);
    ErwarteWerte(d.Intensitaet, {1.0, 0.5});
    EXPECT_NEAR(d.Summe.Wert[1], 1.5, 1e-9);
    EXPECT_EQ(d.Summe.EndeBei, 3);
    EXPECT_EQ(d.Intensitaet.EndeBei, 3);
}

// An 'A' line at midnight marks every interval of its day as a gap; the
// missing values of an 'S' line mark the intervals completed after them
// until a valid value follows.
TEST(DiagrammMD, OutageDayAndMissingValuesAreGaps) {
    TDatei a(MD({MDZeile("02052005230000", ' ', Werte({{3, 20}})), "TEST 03052005000000A",
                 MDZeile("04052005000000", ' ', Werte({{0, 10}}))},
                "04052005010000", "02052005230000"));
    // Start 03.05. 00:00 (02.05. 24:00), hours.
    const TDiaStreifenDaten d = Lies(a.pfad, {3, 5, 5, 0, 0, 0}, 60, kGrafikIntensitaet);
    for (int i = 0; i < 24; ++i) EXPECT_TRUE(d.Intensitaet.Luecke[static_cast<std::size_t>(i)]) << i;
    EXPECT_FALSE(d.Intensitaet.Luecke[24]);
    EXPECT_NEAR(d.Intensitaet.Wert[24], 0.1, 1e-9);
    EXPECT_EQ(d.Intensitaet.EndeBei, 24);

    TDatei s(MD({MDZeile("01052005100000", 'S', {10, -9999, -9999, 0, 20, 0, 0, 0, 0, 0, 0, 0})},
                "01052005110000"));
    const TDiaStreifenDaten e = Lies(s.pfad, {1, 5, 5, 10, 0, 0}, 5, kGrafikIntensitaet);
    const bool luecke[] = {false, true, true, false, false, false};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(e.Intensitaet.Luecke[i], luecke[i]) << i;
    ErwarteWerte(e.Intensitaet, {0.1, 0, 0, 0, 0.2});
}

// A 'K' line holds one value for every interval of its line; lines too short
// for their values are error 3 with the line message, the strip filled
// without the end mark.
TEST(DiagrammMD, ValueLinesAndTheirFaults) {
    TDatei k(MD({"TEST 01052005100000K   10"}, "01052005110000"));
    const TDiaStreifenDaten d = Lies(k.pfad, {1, 5, 5, 10, 0, 0}, 30, kGrafikIntensitaet);
    ErwarteWerte(d.Intensitaet, {0.6, 0.6});

    TDatei kurz(MD({MDZeile("01052005100000", ' ', Werte({{0, 10}})), "TEST 01052005110000    5    5"},
                   "01052005120000"));
    const TDiaStreifenDaten e = Lies(kurz.pfad, {1, 5, 5, 10, 0, 0}, 30, kGrafikIntensitaet);
    EXPECT_EQ(e.Fehler, 3);
    EXPECT_EQ(e.Intensitaet.EndeBei, -1);
    ErwarteWerte(e.Intensitaet, {0.1});
    const std::vector<TDiaMeldung> soll{
        {TDiaMeldung::TArt::Box, LeseFehlerText(4, KurzPfad(kurz.pfad, 60)), 0},
        {TDiaMeldung::TArt::Fehler, {}, 3}};
    EXPECT_EQ(e.Meldungen, soll);

    // A value that is no number: 22, no line message, the end mark.
    TDatei wert(MD({MDZeile("01052005100000", ' ', Werte({{0, 10}})).replace(30, 5, "   x1")},
                   "01052005110000"));
    const TDiaStreifenDaten w = Lies(wert.pfad, {1, 5, 5, 10, 0, 0}, 5, kGrafikIntensitaet);
    EXPECT_EQ(w.Fehler, 22);
    EXPECT_EQ(w.Intensitaet.EndeBei, 1);
    EXPECT_EQ(w.Meldungen, (std::vector<TDiaMeldung>{{TDiaMeldung::TArt::Fehler, {}, 22}}));
}

// An interval below the file's warns (the window shows it once).
TEST(DiagrammMD, NarrowerIntervalWarns) {
    TDatei f(MD({MDZeile("01052005100000", ' ', Werte({{0, 10}}))}, "01052005110000"));
    const TDiaStreifenDaten d = Lies(f.pfad, {1, 5, 5, 10, 0, 0}, 1, kGrafikIntensitaet);
    ASSERT_EQ(d.Meldungen.size(), 1u);
    EXPECT_EQ(d.Meldungen[0].Art, TDiaMeldung::TArt::IntervallWarnung);
    EXPECT_EQ(d.Meldungen[0].Text, "Intervallbreite kleiner als in\r" + KurzPfad(f.pfad, 60) + "\r\r");
    EXPECT_TRUE(Lies(f.pfad, {1, 5, 5, 10, 0, 0}, 5, kGrafikIntensitaet).Meldungen.empty());
}

// A file deep in folders with umlauts: the messages shorten the path as it
// is shown, one character per umlaut, and carry it in Windows-1252.
TEST(DiagrammMD, UmlautPathShortenedInWindows1252) {
    testhilfe::TempDir dir("diagramm");
    const std::string ordner = testhilfe::UmlautOrdner(testhilfe::UmlautOrdner(dir()));
    const std::string pfad = ordner + testhilfe::kUmlautDatei;
    const std::string ansi = dir() + testhilfe::kUmlautOrdnerAnsi + "/" + testhilfe::kUmlautOrdnerAnsi + "/" +
                             testhilfe::kUmlautDateiAnsi;
    ASSERT_GT(ansi.size(), 60u);
    const std::string kurz = ansi.substr(0, 60 - 8 - 3) + "../" + testhilfe::kUmlautDateiAnsi;

    testhilfe::SchreibBytes(pfad, MD({MDZeile("01052005100000", ' ', Werte({{0, 10}})),
                                      "TEST 01052005110000    5    5"},
                                     "01052005120000"));
    const TDiaStreifenDaten e = Lies(pfad, {1, 5, 5, 10, 0, 0}, 30, kGrafikIntensitaet);
    ASSERT_EQ(e.Fehler, 3);
    EXPECT_EQ(e.Meldungen.front().Text, "Fehler beim Lesen in Zeile: 4\rDatei: " + kurz + "\r");

    testhilfe::SchreibBytes(pfad, MD({MDZeile("01052005100000", ' ', Werte({{0, 10}}))}, "01052005110000"));
    const TDiaStreifenDaten w = Lies(pfad, {1, 5, 5, 10, 0, 0}, 1, kGrafikIntensitaet);
    ASSERT_EQ(w.Meldungen.size(), 1u);
    EXPECT_EQ(w.Meldungen[0].Text, "Intervallbreite kleiner als in\r" + kurz + "\r\r");
}

// ---------------------------------------------------------------- ED

struct EDFall {
    const char* name;
    std::vector<std::string> zeilen;
    TDatumZeit start;
    int breite;
    std::vector<double> soll;
    int ende;
};

class DiagrammED : public ::testing::TestWithParam<EDFall> {};

TEST_P(DiagrammED, Intervals) {
    const EDFall& f = GetParam();
    TDatei d(Text(f.zeilen), "quelle.ed");
    const TDiaStreifenDaten r = Lies(d.pfad, f.start, f.breite, kGrafikIntensitaet);
    EXPECT_EQ(r.Art, TDiaDateiArt::ED);
    EXPECT_EQ(r.Fehler, 0);
    ErwarteWerte(r.Intensitaet, f.soll);
    EXPECT_EQ(r.Intensitaet.EndeBei, f.ende);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, DiagrammED,
    ::testing::Values(
        // 0.6 mm over 3 minutes: 0.2 a minute; after 1 and after 15 minutes
        // the rise is taken whole at its time.
        EDFall{"spread_over_3_whole_after_1_and_15",
               {EDKopf("030505"), EDDaten("030505", {"0800  10", "0803  16", "0804  17", "0819  20"})},
               {3, 5, 5, 8, 0, 0}, 1,
               {0.2, 0.2, 0.2, 0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.3}, 18},
        // A day header as the last line runs the data to 31:30 of its day.
        EDFall{"ends_on_a_day_header",
               {EDKopf("030505"), EDDaten("030505", {"0800  10"}), EDKopf("040505")},
               {4, 5, 5, 30, 0, 0}, 15, {}, 5},
        // An outage mark after 12.3 mm adds nothing, and the next rise counts
        // from 12.3 (not 987.5 mm and then less than nothing).
        EDFall{"outage_mark_adds_nothing",
               {EDKopf("030505"), EDDaten("030505", {"0800 123", "08059998", "0810 125"})},
               {3, 5, 5, 7, 55, 0}, 5, {12.3, 0, 0.2}, 2},
        // A falling reading adds nothing and the rise counts from it.
        EDFall{"falling_reading_adds_nothing",
               {EDKopf("030505"), EDDaten("030505", {"0800 123", "0805 100", "0810 110"})},
               {3, 5, 5, 7, 55, 0}, 5, {12.3, 0, 1.0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Over a whole file the diagram counts the rain of an ED file as "ED ---> MD"
// does: marks and falling readings alike.
TEST(DiagrammEDSumme, AsTheConversion) {
    for (const char* name : {"marken.ed", "aufteilung.ed", "lang.ed", "viertel.ed"}) {
        SCOPED_TRACE(name);
        const std::string quelle = kFixtures + "edesmd/" + name;
        testhilfe::TempDir dir("diagramm");
        TKonvOptionen opt;
        opt.Intervall = 5;
        TMD_Kopf kopf;
        int fehler = -1;
        TEDESLauf lauf;
        ConvertEdToMD(quelle, dir() + "ziel.md", opt, kopf, fehler, StillerLink(), &lauf);
        ASSERT_EQ(fehler, 0);
        TDiaStreifen s;
        s.SetDatei(quelle);
        const TDiaDateiInfo info = s.Info(180);
        EXPECT_EQ(info.Art, TDiaDateiArt::ED);
        EXPECT_EQ(info.LeseFehler, 0);
        EXPECT_NEAR(info.Summe, lauf.QuellSumme, 1e-9);
    }
}

// ---------------------------------------------------------------- SM

// Lines shorter than 76 characters are passed over, empty ones too: the data
// end only with the file.
TEST(DiagrammSM, ShortAndEmptyLinesPassedOver) {
    std::vector<std::string> z = SMKopf();
    z.push_back(SMZeile(1, 5, 2005, 8, {120, 35, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    z.push_back("AB12 kurz");
    z.push_back("");
    z.push_back(SMZeile(1, 5, 2005, 10, {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    TDatei f(Text(z), "quelle.sm");
    const TDiaStreifenDaten d = Lies(f.pfad, {1, 5, 5, 8, 0, 0}, 60, kGrafikIntensitaet);
    EXPECT_EQ(d.Art, TDiaDateiArt::SM);
    EXPECT_EQ(d.Fehler, 0);
    ErwarteWerte(d.Intensitaet, {0.155, 0, 0.01});
    EXPECT_EQ(d.Intensitaet.EndeBei, 2);
    // Below 5 minutes it warns.
    const TDiaStreifenDaten w = Lies(f.pfad, {1, 5, 5, 8, 0, 0}, 4, kGrafikIntensitaet);
    ASSERT_FALSE(w.Meldungen.empty());
    EXPECT_EQ(w.Meldungen[0].Art, TDiaMeldung::TArt::IntervallWarnung);
}

// A line of 78 characters that is not the last is error 3.
TEST(DiagrammSM, LineOf78CharactersIsError3) {
    std::vector<std::string> z = SMKopf();
    z.push_back(SMZeile(1, 5, 2005, 8, {120, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    std::string lang = SMZeile(1, 5, 2005, 9, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 123});
    lang.resize(78);
    z.push_back(lang);
    z.push_back(SMZeile(1, 5, 2005, 10, {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    TDatei f(Text(z), "quelle.sm");
    const TDiaStreifenDaten d = Lies(f.pfad, {1, 5, 5, 8, 0, 0}, 60, kGrafikIntensitaet);
    EXPECT_EQ(d.Fehler, 3);
    EXPECT_EQ(d.Intensitaet.EndeBei, -1);
    ErwarteWerte(d.Intensitaet, {0.12});
    const std::vector<TDiaMeldung> soll{{TDiaMeldung::TArt::Box, LeseFehlerText(5, KurzPfad(f.pfad, 60)), 0},
                                        {TDiaMeldung::TArt::Fehler, {}, 3}};
    EXPECT_EQ(d.Meldungen, soll);
}

// ---------------------------------------------------------------- kinds

// ES is refused with its two messages; a file no reader accepts shows the
// not-found text and the error of the kind it claims to be.
TEST(DiagrammArten, RefusedAndUnknownFiles) {
    const TDiaStreifenDaten es = Lies(kFixtures + "edesmd/tag.lwa", {3, 5, 5, 8, 0, 0}, 15, kGrafikIntensitaet);
    EXPECT_EQ(es.Art, TDiaDateiArt::ES);
    EXPECT_FALSE(es.NichtGefunden);
    EXPECT_EQ(es.Fehler, 20);
    const std::vector<TDiaMeldung> esSoll{
        {TDiaMeldung::TArt::Box, "Das ES/LWA/DVWK-Format wird grafisch leider noch nicht unterst\xFCtzt.\r\r", 0},
        {TDiaMeldung::TArt::Fehler, {}, 20}};
    EXPECT_EQ(es.Meldungen, esSoll);
    EXPECT_FALSE(es.MitIntensitaet);

    TDatei text("irgendein Text\r\n", "text.txt");
    const TDiaStreifenDaten t = Lies(text.pfad, {3, 5, 5, 8, 0, 0}, 15, kGrafikIntensitaet);
    EXPECT_TRUE(t.NichtGefunden);
    EXPECT_EQ(t.Fehler, 24);

    // An MD file without its end line: the MD reader's 3, not "no SM file".
    std::string md = MD({MDZeile("01052005100000", ' ', Werte({{0, 10}}))}, "01052005110000");
    md.resize(md.rfind("TEST 01052005110000E"));
    TDatei ohneEnde(md);
    const TDiaStreifenDaten o = Lies(ohneEnde.pfad, {1, 5, 5, 10, 0, 0}, 15, kGrafikIntensitaet);
    EXPECT_TRUE(o.NichtGefunden);
    EXPECT_EQ(o.Fehler, 3);

    const TDiaStreifenDaten fehlt = Lies(text.dir() + "fehlt.md", {1, 5, 5, 10, 0, 0}, 15, kGrafikIntensitaet);
    EXPECT_TRUE(fehlt.NichtGefunden);
    EXPECT_EQ(fehlt.Fehler, 0);
    EXPECT_TRUE(fehlt.Meldungen.empty());
}

// A file changed between two redraws is read anew.
TEST(DiagrammArten, ChangedFileReadAnew) {
    TDatei f(MD({MDZeile("01052005100000", ' ', Werte({{0, 10}}))}, "01052005110000"));
    TDiaStreifen s;
    s.SetDatei(f.pfad);
    TDiaLeseAuftrag a;
    a.Start = {1, 5, 5, 10, 0, 0};
    a.Intervallbreite = 60;
    EXPECT_NEAR(s.Lies(a).Intensitaet.Wert[0], 0.1, 1e-9);
    const std::uint64_t stand = s.Stand();
    // One line more: the size differs even where the clock is coarse.
    testhilfe::SchreibBytes(f.pfad, MD({MDZeile("01052005100000", ' ', Werte({{0, 10}, {1, 125}})),
                                        MDZeile("01052005110000", ' ', Werte({}))},
                                       "01052005120000"));
    EXPECT_NEAR(s.Lies(a).Intensitaet.Wert[0], 1.35, 1e-9);
    EXPECT_NE(s.Stand(), stand);
}

// ---------------------------------------------------------------- query

// The event around an interval: its start (the first rain less one value's
// span), its end (the last rain) and its total; a dry interval reports
// itself with 0 mm; an ED night event is found in its calendar hours.
TEST(DiagrammAbfrage, EventAroundTheInterval) {
    TDatei a(MD({MDZeile("01052005100000", ' ', Werte({{0, 100}, {5, 50}})),
                 MDZeile("01052005110000", ' ', Werte({}))},
                "01052005120000"));
    TDiaStreifen s;
    s.SetDatei(a.pfad);
    const TDatumZeit start{1, 5, 5, 10, 0, 0};
    TDiaEreignis e = s.Read_1Hoehe({1, 5, 5, 10, 15, 0}, 15, 30, start, 0);
    EXPECT_NEAR(e.Wert, 0.5, 1e-9);
    EXPECT_NEAR(e.Summe, 1.5, 1e-9);
    EXPECT_EQ(T(e.Beginn), "01.05.05 10:00:00");
    EXPECT_EQ(T(e.Schluss), "01.05.05 10:30:00");

    e = s.Read_1Hoehe({1, 5, 5, 11, 15, 0}, 15, 30, start, 0);
    EXPECT_EQ(e.Wert, 0);
    EXPECT_EQ(e.Summe, 0);
    EXPECT_EQ(T(e.Beginn), "01.05.05 11:15:00");
    EXPECT_EQ(T(e.Schluss), "01.05.05 11:30:00");

    // The strip's own error: nothing is read.
    e = s.Read_1Hoehe({1, 5, 5, 10, 15, 0}, 15, 30, start, 3);
    EXPECT_EQ(e.Summe, 0);
    EXPECT_EQ(T(e.Schluss), "01.05.05 10:30:00");

    // 5.0 mm at 25:00 of 03.05., 3.0 mm spread up to 25:10; the interval up
    // to 25:00 as the strip gives it.
    TDatei ed(Text({EDKopf("030505"), EDDaten("030505", {"2500  50", "2510  80"})}), "nacht.ed");
    TDiaStreifen n;
    n.SetDatei(ed.pfad);
    e = n.Read_1Hoehe({3, 5, 5, 24, 45, 0}, 15, 180, {3, 5, 5, 7, 30, 0}, 0);
    EXPECT_NEAR(e.Wert, 5.0, 1e-9);
    EXPECT_NEAR(e.Summe, 8.0, 1e-9);
    EXPECT_EQ(T(e.Beginn), "04.05.05 00:59:00");
    EXPECT_EQ(T(e.Schluss), "04.05.05 01:10:00");
}

// The query counts ED outage marks and falling readings as no rain.
TEST(DiagrammAbfrage, EDMarksAreNoRain) {
    TDatei ed(Text({EDKopf("030505"), EDDaten("030505", {"0800 123", "08059998", "0810 125"})}), "marke.ed");
    TDiaStreifen s;
    s.SetDatei(ed.pfad);
    TDiaEreignis e = s.Read_1Hoehe({3, 5, 5, 8, 5, 0}, 5, 180, {3, 5, 5, 7, 30, 0}, 0);
    EXPECT_NEAR(e.Wert, 0.2, 1e-9);
    EXPECT_NEAR(e.Summe, 12.5, 1e-9);
    EXPECT_EQ(T(e.Beginn), "03.05.05 07:59:00");
    EXPECT_EQ(T(e.Schluss), "03.05.05 08:10:00");
    // The interval of the mark holds no rain.
    EXPECT_EQ(s.Read_1Hoehe({3, 5, 5, 8, 0, 0}, 5, 180, {3, 5, 5, 7, 30, 0}, 0).Wert, 0);
}

}  // namespace
}  // namespace px
