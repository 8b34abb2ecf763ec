#include "engines/mdzumd.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "../testhilfe.h"
#include "foundation/mdreader.h"
#include "foundation/mdwriter.h"
#include "foundation/strings.h"

namespace px {
namespace {

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/mdzumd/";

bool Existiert(const std::string& pfad) {
    struct stat st;
    return ::stat(pfad.c_str(), &st) == 0;
}

std::vector<std::string> Zeilen(const std::string& text) { return testhilfe::CrLfZeilen(text); }

std::string Text(const std::vector<std::string>& zeilen) {
    std::string t;
    for (const std::string& z : zeilen) t += z + "\r\n";
    return t;
}

// The header as the tools read it: period and header of the file, years
// with four digits.
TMD_Kopf KopfVon(const std::string& pfad) {
    TMD_Kopf k;
    EXPECT_TRUE(ReadMDKopf(pfad, k)) << pfad;
    NormalizeJahr(k.Anfang);
    NormalizeJahr(k.Ende);
    return k;
}

// The header of a 5-minute file of the fixtures' station, for sources that
// the period reader refuses.
TMD_Kopf FuenfMinutenKopf(TDatumZeit anfang, TDatumZeit ende) {
    TMD_Kopf k;
    k.Station = "AB12";
    k.Name = "Testfeld";
    k.Intervall = 5;
    k.Anfang = anfang;
    k.Ende = ende;
    return k;
}

struct Lauf {
    int fehler = -1;
    std::vector<std::string> meldungen;
};

Lauf Rewrite(const std::string& quelle, const std::string& ziel, const TMD_Kopf& kopf,
             std::int32_t neu = 0, bool aufteilen = false, std::uint8_t format = 0) {
    Lauf r;
    TRecordingLink link;
    ConvertMDToMD(quelle, ziel, format, neu != 0, aufteilen, neu, TKonvOptionen{}, kopf, r.fehler,
                  link);
    r.meldungen = link.messages;
    return r;
}

std::string LeseFehlerText(std::uint64_t zeile, const std::string& quelle) {
    return "Fehler beim Lesen in Zeile: " + std::to_string(zeile) + "\rDatei: " + quelle + "\r";
}

// A 5-minute source of the fixtures' station from its data lines.
std::string FuenfMinutenQuelle(const std::vector<std::string>& daten) {
    std::vector<std::string> z = {
        "AB12  0 0   0 1 0 0 Testfeld                      3500.500 5800.250 GKK  123.40",
        "AB12  0 0   0 2 0 0     5   -20105200510000001052005130000    0N    MM/IB"};
    z.insert(z.end(), daten.begin(), daten.end());
    return Text(z);
}

const std::string kZeile10 =
    "AB12 01052005100000     1    0    0    0    0    0    0    0    0    0    0    2";
const std::string kZeile11 =
    "AB12 01052005110000     3    0    0    0    0    0    0    0    0    0    0    4";
const std::string kEnde13 = "AB12 01052005130000E";

// ---------------------------------------------------------------------------
// Golden files

TEST(ConvertMDToMD, GoldenFiles) {
    struct Fall {
        const char* name;
        const char* quelle;
        const char* golden;
        std::int32_t neu;
        bool aufteilen;
        std::uint8_t format;
        std::optional<TDatumZeit> anfang, ende;   // the window; else the file's period
    };
    const TDatumZeit zehnUhr{1, 5, 2005, 10, 0, 0}, zwoelfUhr{1, 5, 2005, 12, 0, 0};
    const Fall faelle[] = {
        {"5 to 10 minutes: amounts add; the outage day and missing values become zeros",
         "fuenf.md", "fuenf_zu_zehn.md", 10, false, 0, {}, {}},
        {"10 to 5 minutes: a value stays on the interval that ends at its stamp", "zehn.md",
         "zehn_zu_fuenf.md", 5, false, 0, {}, {}},
        {"10 to 5 minutes split: halves, the rest of an odd value on the second", "zehn.md",
         "zehn_zu_fuenf_geteilt.md", 5, true, 0, {}, {}},
        {"a 'K' line of 3 gives twelve 3s stamped 5 to 60 minutes after its time", "kzeile.md",
         "kzeile_gleich.md", 0, false, 0, {}, {}},
        {"'A' at 00:00, data at 00:00 of the next day: the first value ends the outage",
         "ausfall_0000.md", "ausfall_0000.md", 0, false, 0, {}, {}},
        // Written with the zero lines, so the zero at 00:05 that ends the
        // outage shows: without it the night would be missing.
        {"'A' at 00:00, data at 06:00 of the next day: a zero at 00:05 ends the outage",
         "ausfall_0600.md", "ausfall_0600_nullsaetze.md", 0, false, 1, {}, {}},
        {"two 'A' days in a row are one outage", "zwei_a.md", "zwei_a.md", 0, false, 0, {}, {}},
        {"window 10:00 to 12:00 writes the values stamped 10:05 to 12:00", "fenster.md",
         "fenster_10_12.md", 0, false, 0, zehnUhr, zwoelfUhr},
        {"window ending 12:00: rain on the next line, at 15:00, stays out", "sprung.md",
         "sprung_10_12.md", 0, false, 0, zehnUhr, zwoelfUhr},
        // An 'N' line is used up in one pass whatever its length; read as
        // long as it is not shorter than 23 characters it was never done.
        {"an 'N' line of 40 characters is read as one of 20", "n_lang.md", "n_kurz.md", 0, false,
         0, {}, {}},
    };
    testhilfe::TempDir dir("mdzumd");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TMD_Kopf kopf = KopfVon(kFixtures + f.quelle);
        if (f.anfang) kopf.Anfang = *f.anfang;
        if (f.ende) kopf.Ende = *f.ende;
        const std::string ziel = dir() + "ziel.md";
        const Lauf r = Rewrite(kFixtures + f.quelle, ziel, kopf, f.neu, f.aufteilen, f.format);
        EXPECT_EQ(r.fehler, 0);
        EXPECT_TRUE(r.meldungen.empty());
        EXPECT_EQ(testhilfe::LiesBytes(ziel), testhilfe::LiesBytes(kFixtures + f.golden));
    }
}

// The writer's file rewritten with its width kept gives its bytes back, but
// for an outage day followed by a day without rain: the 'N' line ends the
// outage with a zero at midnight itself, the end of the outage day's last
// interval, where every other line ends it one interval later. So that
// interval holds the zero, and the writer can no longer write the day as one
// 'A' line: it becomes 24 lines of missing values whose last value is 0.
TEST(ConvertMDToMD, RoundTripOfTheWritersFile) {
    const std::string quelle = kFixtures + "fuenf.md";
    testhilfe::TempDir dir("mdzumd");
    const Lauf r = Rewrite(quelle, dir() + "ziel.md", KopfVon(quelle));
    EXPECT_EQ(r.fehler, 0);

    std::vector<std::string> erwartet;
    for (const std::string& z : Zeilen(testhilfe::LiesBytes(quelle))) {
        if (z != "AB12 03052005000000A") {
            erwartet.push_back(z);
            continue;
        }
        for (int stunde = 0; stunde < 24; ++stunde) {
            std::string s = "AB12 03052005" + PadL(std::to_string(stunde), 2, '0') + "0000S";
            for (int i = 0; i < 12; ++i) s += (stunde == 23 && i == 11) ? "    0" : "-9999";
            erwartet.push_back(s);
        }
    }
    EXPECT_EQ(Zeilen(testhilfe::LiesBytes(dir() + "ziel.md")), erwartet);
}

// The cut-out tool names its target after the station typed into its
// dialog; every line of the target carries it.
TEST(ConvertMDToMD, StationOfTheCallersHeader) {
    testhilfe::TempDir dir("mdzumd");
    TMD_Kopf kopf = KopfVon(kFixtures + "fenster.md");
    kopf.Station = "xy9";
    kopf.Anfang = TDatumZeit{1, 5, 2005, 10, 0, 0};
    kopf.Ende = TDatumZeit{1, 5, 2005, 12, 0, 0};
    EXPECT_EQ(Rewrite(kFixtures + "fenster.md", dir() + "ziel.md", kopf).fehler, 0);
    const std::vector<std::string> zeilen = Zeilen(testhilfe::LiesBytes(dir() + "ziel.md"));
    ASSERT_EQ(zeilen.size(), 5u);
    for (const std::string& z : zeilen) EXPECT_EQ(z.substr(0, 5), "XY9_ ") << z;
    std::string station;
    ReadStationMD(dir() + "ziel.md", station);
    EXPECT_EQ(station, "XY9_");
}

// ---------------------------------------------------------------------------
// Failures

// A line of missing intervals, as the writer marks the rest after a stop.
std::string Fehlt(const std::string& stempel) {
    std::string z = "AB12 " + stempel + "S";
    for (int i = 0; i < 12; ++i) z += "-9999";
    return z;
}

// A fault stops the run at its line; the target keeps every value before it
// and the rest up to the end is missing, never invented dry time.
TEST(ConvertMDToMD, FaultyLinesStopWithTheirLineAndAClosedTarget) {
    struct Fall {
        const char* name;
        std::vector<std::string> daten;   // after the two header lines
        int fehler;
        std::uint64_t zeile;
        std::vector<std::string> vorher;   // line messages before the read-error message
        std::vector<std::string> ziel;     // data lines of the target
        const char* bis;                   // the source is in the target up to here
    };
    const std::string kurz = kZeile11.substr(0, 60);
    const std::vector<std::string> nach10 = {kZeile10, Fehlt("01052005110000"), Fehlt("01052005120000")};
    const Fall faelle[] = {
        {"a data line of 60 characters", {kZeile10, kurz, kEnde13}, 3, 4, {}, nach10, "11:00"},
        {"an invalid date",
         {kZeile10, "AB12 32052005110000" + kZeile11.substr(19), kEnde13},
         31,
         4,
         {"unzul\xE4ssiges Datum: 32.05.2005\rin Zeile: 4\r"},
         nach10, "11:00"},
        {"the 31st of a month of 30 days",
         {kZeile10, "AB12 31042005110000" + kZeile11.substr(19), kEnde13},
         31,
         4,
         {"unzul\xE4ssiges Datum: 31.04.2005\rin Zeile: 4\r"},
         nach10, "11:00"},
        {"an invalid time",
         {kZeile10, "AB12 01052005450000" + kZeile11.substr(19), kEnde13},
         32,
         4,
         {"unzul\xE4ssige Zeit: 45:00\rin Zeile: 4\r"},
         nach10, "11:00"},
        {"a day that is no number", {kZeile10, "AB12 ?1052005110000" + kZeile11.substr(19)}, 31, 4,
         {}, nach10, "11:00"},
        {"a minute that is no number", {kZeile10, "AB12 0105200511?000" + kZeile11.substr(19)}, 32,
         4, {}, nach10, "11:00"},
        // The values before the faulty one are written; from it on the
        // intervals are missing.
        {"a value that is no number", {kZeile11.substr(0, 30) + "  ? 3" + kZeile11.substr(35)}, 30,
         3, {}, {"AB12 01052005110000S    3    0-9999-9999-9999-9999-9999-9999-9999-9999-9999-9999",
                 Fehlt("01052005120000")},
         "11:10"},
        {"a 'K' line without its value", {kZeile10, "AB12 01052005110000K ", kEnde13}, 3, 4, {},
         nach10, "11:00"},
        {"a 'K' value that is no number", {kZeile10, "AB12 01052005110000K   ?3", kEnde13}, 30, 4,
         {}, nach10, "11:00"},
        {"a line of 19 characters", {kZeile10, "AB12 0105200511000", kEnde13}, 3, 4, {},
         nach10, "11:00"},
        {"a line longer than any MD line",
         {kZeile10, kZeile11 + std::string(kMDMDMaxZeile, ' ') + "1", kEnde13},
         3,
         4,
         {},
         nach10, "11:00"},
        // Every value is written; the missing line is named.
        {"a source that ends without its 'E' line", {kZeile10, kZeile11}, 3, 5, {},
         {kZeile10, kZeile11, Fehlt("01052005120000")}, "12:00"},
    };
    testhilfe::TempDir dir("mdzumd");
    const std::string quelle = dir() + "quelle.md";
    const std::string ziel = dir() + "ziel.md";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testhilfe::SchreibBytes(quelle, FuenfMinutenQuelle(f.daten));
        const Lauf r = Rewrite(quelle, ziel,
                               FuenfMinutenKopf({1, 5, 2005, 10, 0, 0}, {1, 5, 2005, 13, 0, 0}));
        EXPECT_EQ(r.fehler, f.fehler);
        std::vector<std::string> meldungen = f.vorher;
        meldungen.push_back(LeseFehlerText(f.zeile, quelle) + "Die Zieldatei enth\xE4lt die Daten bis 01.05.2005 " +
                            f.bis + "; die Zeit danach bis 01.05.2005 13:00 ist als Ausfall markiert.\r");
        EXPECT_EQ(r.meldungen, meldungen);
        // Closed by the writer: its header, the data before the fault, its end line.
        std::vector<std::string> erwartet = {
            "AB12  0 0   0 1 0 0 " + PadR("Testfeld", 30, ' ') + "   0.000    0.000 GKK    0.00",
            "AB12  0 0   0 2 0 0     5   -20105200510000001052005130000    0N    MM/IB"};
        erwartet.insert(erwartet.end(), f.ziel.begin(), f.ziel.end());
        erwartet.push_back(kEnde13);
        EXPECT_EQ(Zeilen(testhilfe::LiesBytes(ziel)), erwartet);
    }
}

// The cut-out tool stopped by a faulty line: inside the window the values
// before it stay and the rest of the window is missing; a window that lies
// after the fault holds nothing but missing time.
TEST(ConvertMDToMD, CutOutStoppedByAFaultyLine) {
    struct Fall {
        const char* name;
        TDatumZeit anfang, ende;
        std::vector<std::string> ziel;   // header line 2 and the data lines
        const char* bis;
    };
    const Fall faelle[] = {
        {"the fault inside the window", {1, 5, 2005, 10, 30, 0}, {1, 5, 2005, 12, 30, 0},
         {"AB12  0 0   0 2 0 0     5   -20105200510000001052005130000    0N    MM/IB",
          "AB12 01052005100000     0    0    0    0    0    0    0    0    0    0    0    2",
          Fehlt("01052005110000"), Fehlt("01052005120000")},
         "11:00"},
        {"the window after the fault", {1, 5, 2005, 11, 30, 0}, {1, 5, 2005, 12, 30, 0},
         {"AB12  0 0   0 2 0 0     5   -20105200511000001052005130000    0N    MM/IB",
          Fehlt("01052005110000"), Fehlt("01052005120000")},
         "11:00"},
    };
    testhilfe::TempDir dir("mdzumd");
    const std::string quelle = dir() + "quelle.md";
    const std::string ziel = dir() + "ziel.md";
    testhilfe::SchreibBytes(quelle, FuenfMinutenQuelle({kZeile10, kZeile11.substr(0, 60), kEnde13}));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Lauf r = Rewrite(quelle, ziel, FuenfMinutenKopf(f.anfang, f.ende));
        EXPECT_EQ(r.fehler, 3);
        EXPECT_EQ(r.meldungen, std::vector<std::string>{LeseFehlerText(4, quelle) +
                                                        "Die Zieldatei enth\xE4lt die Daten bis 01.05.2005 " +
                                                        f.bis + "; die Zeit danach bis 01.05.2005 13:00 ist "
                                                        "als Ausfall markiert.\r"});
        std::vector<std::string> z = Zeilen(testhilfe::LiesBytes(ziel));
        ASSERT_GE(z.size(), 2u);
        z.erase(z.begin());
        std::vector<std::string> erwartet = f.ziel;
        erwartet.push_back(kEnde13);
        EXPECT_EQ(z, erwartet);
    }
}

TEST(ConvertMDToMD, FailuresBeforeTheFirstLine) {
    testhilfe::TempDir dir("mdzumd");
    const std::string ziel = dir() + "ziel.md";
    const TMD_Kopf kopf = FuenfMinutenKopf({1, 5, 2005, 10, 0, 0}, {1, 5, 2005, 11, 0, 0});
    {
        SCOPED_TRACE("a comment count that is no number: an empty target, no message");
        const Lauf r = Rewrite(kFixtures + "kommentar_xx.md", ziel, kopf);
        EXPECT_EQ(r.fehler, 30);
        EXPECT_TRUE(r.meldungen.empty());
        EXPECT_TRUE(Existiert(ziel));
        EXPECT_EQ(testhilfe::LiesBytes(ziel), "");
        std::remove(ziel.c_str());
    }
    {
        SCOPED_TRACE("a source width of 0: nothing opened");
        TMD_Kopf null = kopf;
        null.Intervall = 0;
        const Lauf r = Rewrite(kFixtures + "fenster.md", ziel, null);
        EXPECT_EQ(r.fehler, 36);
        EXPECT_TRUE(r.meldungen.empty());
        EXPECT_FALSE(Existiert(ziel));
    }
    {
        SCOPED_TRACE("a negative target width");
        const Lauf r = Rewrite(kFixtures + "fenster.md", ziel, kopf, -5);
        EXPECT_EQ(r.fehler, 36);
        EXPECT_FALSE(Existiert(ziel));
    }
    {
        SCOPED_TRACE("a missing source");
        const Lauf r = Rewrite(dir() + "fehlt.md", ziel, kopf);
        EXPECT_EQ(r.fehler, 103);
        EXPECT_TRUE(r.meldungen.empty());
        EXPECT_FALSE(Existiert(ziel));
    }
    {
        SCOPED_TRACE("a target in a missing directory");
        const Lauf r = Rewrite(kFixtures + "fenster.md", dir() + "fehlt/ziel.md", kopf);
        EXPECT_EQ(r.fehler, 102);
        EXPECT_TRUE(r.meldungen.empty());
    }
    {
        SCOPED_TRACE("a window that is no time: no target");
        TMD_Kopf falsch = kopf;
        falsch.Ende.Monat = 13;
        const Lauf r = Rewrite(kFixtures + "fenster.md", ziel, falsch);
        EXPECT_EQ(r.fehler, 31);
        EXPECT_FALSE(Existiert(ziel));
    }
    EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{});
}

// Creating the target would replace the source, which is still being read.
TEST(ConvertMDToMD, TargetThatIsTheSourceUnderAnotherName) {
    testhilfe::TempDir dir("mdzumd");
    const std::string quelle = dir() + "quelle.md";
    const std::string bytes = testhilfe::LiesBytes(kFixtures + "fuenf.md");
    testhilfe::SchreibBytes(quelle, bytes);
    for (const std::string& ziel : {quelle, dir() + "./quelle.md", dir() + "../" +
                                                                     DateiName(dir().substr(
                                                                         0, dir().size() - 1)) +
                                                                     "/quelle.md"}) {
        SCOPED_TRACE(ziel);
        const Lauf r = Rewrite(quelle, ziel, KopfVon(quelle), 10);
        EXPECT_EQ(r.fehler, 101);
        EXPECT_TRUE(r.meldungen.empty());
        EXPECT_EQ(testhilfe::LiesBytes(quelle), bytes);
    }
    EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{"quelle.md"});
}

// A long source, made by the writer: days of 5-minute values from
// 01.05.2005 on, every line written.
std::string LangeQuelle(const std::string& pfad, int tage, double wert) {
    TextWriter w;
    EXPECT_TRUE(w.Create(pfad));
    TMDMemo m;
    m.NullSaetze = true;
    m.QuellIntervall = 5;
    m.Aufloesung = 100;
    m.Station = "LANG";
    m.Anfang = TDatumZeit{1, 5, 2005, 0, 0, 0};
    m.Ende = m.Anfang;
    AddMinuten(tage * 1440, m.Ende);
    double v = 0;
    EXPECT_EQ(WriteMD(w, 1, TDatumZeit{}, v, m), 0);
    TDatumZeit t = m.Anfang;
    for (int i = 0; i < tage * 288; ++i) {
        AddMinuten(5, t);
        v = wert;
        EXPECT_EQ(WriteMD(w, 2, t, v, m), 0);
    }
    v = 0;
    EXPECT_EQ(WriteMD(w, 3, m.Ende, v, m), 0);
    EXPECT_TRUE(w.Close());
    return pfad;
}

TEST(ConvertMDToMD, EscapeClosesTheTargetWithItsEndLine) {
    testhilfe::TempDir dir("mdzumd");
    const std::string quelle = LangeQuelle(dir() + "quelle.md", 40, 0.05);
    const std::string ziel = dir() + "ziel.md";
    TRecordingLink link;
    link.abortAfterPolls = 3;
    int fehler = -1;
    ConvertMDToMD(quelle, ziel, 0, false, false, 0, TKonvOptionen{}, KopfVon(quelle), fehler, link);
    EXPECT_EQ(fehler, 5000);
    EXPECT_EQ(link.polls, 4);
    // A poll before every 256th data line: the lines before the fourth poll
    // (32 days of hour lines) are read. The days not read are outage days,
    // not days without rain.
    EXPECT_EQ(link.messages, std::vector<std::string>{
                                 "Die Zieldatei enth\xE4lt die Daten bis 02.06.2005 00:00; die Zeit "
                                 "danach bis 10.06.2005 00:00 ist als Ausfall markiert.\r"});
    const std::vector<std::string> zeilen = Zeilen(testhilfe::LiesBytes(ziel));
    ASSERT_FALSE(zeilen.empty());
    EXPECT_EQ(zeilen.back(), "LANG 10062005000000E");
    std::size_t daten = 0, ausfall = 0, trocken = 0;
    for (const std::string& z : zeilen) {
        daten += z.size() == 80;
        ausfall += z.size() == 20 && z[19] == 'A';
        trocken += z.size() == 20 && z[19] == 'N';
    }
    EXPECT_EQ(daten, 3u * 256);
    EXPECT_EQ(ausfall, 8u);
    EXPECT_EQ(trocken, 0u);
    EXPECT_NEAR(ReadMDSumme(ziel), 3 * 256 * 12 * 0.05, 1e-9);
    TDatumZeit a, e;
    int err = -1;
    EXPECT_TRUE(ReadMDZeitraum(ziel, a, e, err));
}

// A failed write leaves no cut target; an older file of the name stays.
TEST(ConvertMDToMD, DiskFullLeavesNoCutTarget) {
    testhilfe::TempDir dir("mdzumd");
    const std::string quelle = LangeQuelle(dir() + "quelle.md", 10, 0.05);
    const std::string ziel = dir() + "ziel.md";
    for (const bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "an older target" : "no older target");
        if (alt) testhilfe::SchreibBytes(ziel, "alt");
        TRecordingLink link;
        int fehler = -1;
        {
            testhilfe::DateiGrenze voll(8000);
            ConvertMDToMD(quelle, ziel, 1, false, false, 0, TKonvOptionen{}, KopfVon(quelle), fehler,
                          link);
        }
        EXPECT_EQ(fehler, 104);
        EXPECT_TRUE(link.messages.empty());
        if (alt) {
            EXPECT_EQ(testhilfe::LiesBytes(ziel), "alt");
        }
        std::vector<std::string> erwartet = {"quelle.md"};
        if (alt) erwartet.push_back("ziel.md");
        EXPECT_EQ(testhilfe::DateiNamen(dir()), erwartet);
    }
}

// Amounts that add up beyond the five columns of the target stop it.
TEST(ConvertMDToMD, ValueTooWideForTheTarget) {
    testhilfe::TempDir dir("mdzumd");
    const std::string quelle = dir() + "quelle.md";
    testhilfe::SchreibBytes(
        quelle, FuenfMinutenQuelle({"AB12 01052005100000 6000060000" + kZeile10.substr(30),
                                    kEnde13}));
    const Lauf r = Rewrite(quelle, dir() + "ziel.md",
                           FuenfMinutenKopf({1, 5, 2005, 10, 0, 0}, {1, 5, 2005, 13, 0, 0}), 10);
    EXPECT_EQ(r.fehler, 35);
    EXPECT_EQ(r.meldungen, std::vector<std::string>{"Fehler 35: Wert zu gro\xDF f\xFCr die MD-Datei "
                                                    "im Intervall bis 01.05.2005 10:10\r"});
    EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{"quelle.md"});
}

// The 30-year case of the benchmark in small: a long source to 30 minutes
// keeps its sum and period.
TEST(ConvertMDToMD, SumAndPeriodOfALongSource) {
    testhilfe::TempDir dir("mdzumd");
    const std::string quelle = LangeQuelle(dir() + "quelle.md", 10, 0.07);
    const std::string ziel = dir() + "ziel.md";
    EXPECT_EQ(Rewrite(quelle, ziel, KopfVon(quelle), 30).fehler, 0);
    EXPECT_NEAR(ReadMDSumme(ziel), 10 * 288 * 0.07, 1e-9);
    TDatumZeit a, e;
    int err = -1;
    EXPECT_TRUE(ReadMDZeitraum(ziel, a, e, err));
    EXPECT_EQ(MDZeitstempel(a), "01052005000000");
    EXPECT_EQ(MDZeitstempel(e), "11052005000000");
}

// ---------------------------------------------------------------------------
// Rules of the tools

TEST(MDWerkzeuge, OfferedWidths) {
    struct Fall {
        std::int32_t minuten;
        int index, darunter;
    };
    const Fall faelle[] = {{1, 0, 0},  {2, 1, 1},  {3, -1, 2}, {5, 2, 2},
                           {30, 6, 6}, {60, -1, 7}, {0, -1, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.minuten);
        EXPECT_EQ(MDBreitenIndex(f.minuten), f.index);
        EXPECT_EQ(MDBreitenDarunter(f.minuten), f.darunter);
    }
}

TEST(MDWerkzeuge, CutOutWindow) {
    const TDatumZeit a{1, 5, 2005, 7, 0, 0}, e{3, 5, 2005, 0, 0, 0};
    EXPECT_EQ(PruefeAusschnitt({2, 5, 2005, 12, 0, 0}, {2, 5, 2005, 11, 0, 0}, a, e), 34);
    EXPECT_EQ(PruefeAusschnitt({1, 5, 2005, 6, 55, 0}, {2, 5, 2005, 11, 0, 0}, a, e), 33);
    EXPECT_EQ(PruefeAusschnitt({1, 5, 2005, 7, 0, 0}, {3, 5, 2005, 0, 5, 0}, a, e), 33);
    // Start after end outside the period is still the order error.
    EXPECT_EQ(PruefeAusschnitt({4, 5, 2005, 0, 0, 0}, {30, 4, 2005, 0, 0, 0}, a, e), 34);
    EXPECT_EQ(PruefeAusschnitt(a, e, a, e), 0);
    // A window of no length holds no value: refused like an inverted one,
    // also at the period's edges.
    EXPECT_EQ(PruefeAusschnitt({2, 5, 2005, 12, 0, 0}, {2, 5, 2005, 12, 0, 0}, a, e), 34);
    EXPECT_EQ(PruefeAusschnitt(a, a, a, e), 34);
    EXPECT_EQ(PruefeAusschnitt(e, e, a, e), 34);
    EXPECT_EQ(PruefeAusschnitt({2, 5, 2005, 12, 0, 0}, {2, 5, 2005, 12, 1, 0}, a, e), 0);
}

TEST(MDWerkzeuge, ProposedNameAndYearWarning) {
    std::string name, endung;
    AusschnittName({7, 5, 2005, 10, 0, 0}, " AB 12", name, endung);
    EXPECT_EQ(name, "0705B12");
    EXPECT_EQ(endung, "05m");
    AusschnittName({31, 12, 1999, 0, 0, 0}, "X", name, endung);
    EXPECT_EQ(name, "3112X");
    EXPECT_EQ(endung, "99m");

    EXPECT_FALSE(JahreAusserhalb({1, 1, 1948, 0, 0, 0}, {31, 12, 2047, 0, 0, 0}));
    EXPECT_TRUE(JahreAusserhalb({1, 1, 1947, 0, 0, 0}, {1, 1, 2000, 0, 0, 0}));
    EXPECT_TRUE(JahreAusserhalb({1, 1, 2000, 0, 0, 0}, {1, 1, 2048, 0, 0, 0}));
    EXPECT_EQ(JahreWarnung(), "Das Programm ist auf den Auswertezeitraum 1.1.1948 bis 2047 "
                              "begrenzt. Dieser Bereich wird \xFC" "berschritten.\r\rTrotzdem "
                              "fortfahren ?\r");
}

TEST(MDWerkzeuge, TypedCoordinates) {
    EXPECT_EQ(KoordinateAusText("3500,5", 1), 3500.5);
    EXPECT_EQ(KoordinateAusText(" 58 00.25 ", 1), 5800.25);
    EXPECT_EQ(KoordinateAusText("-12", 1), -12);
    EXPECT_EQ(KoordinateAusText("1,2,3", 7.5), 7.5);
    EXPECT_EQ(KoordinateAusText("", 7.5), 7.5);
    EXPECT_EQ(KoordinateAusText("-", 7.5), 7.5);
}

}  // namespace
}  // namespace px
