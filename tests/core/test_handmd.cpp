/*
 * Tests the conversion of a hand-typed table of date, time and value into an MD file. The first
 * tests cover the cell checks, the count of incomplete rows and the readers that turn a row into a
 * time and a number. The rest run whole tables through Konvertiere, which supplies a fixed station
 * header and collects error, result and messages, and then read the written file back by its bytes
 * or its sum. Refusals and failed writes are also checked for what they leave in the target
 * directory.
 */
#include "engines/handmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "../testhilfe.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"

namespace px {
namespace {

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/handmd/";

// The header shared by every conversion here. The golden file is compared byte for byte, so a
// change to a field that is written needs a new golden file. The station hd1 appears in the data
// lines as HD1_, which the searches below rely on.
TMD_Kopf Station() {
    TMD_Kopf k;
    k.Station = "hd1";
    k.Name = "Handeingabe";
    k.Zeilen[0] = "aus der Tabelle";
    k.Kennung = "GKK";
    k.X = 3512345.5;
    k.Y = 5612345.25;
    k.Z = 123.4;
    return k;
}

THandOptionen Optionen(std::int32_t intervall, bool ausfall = false, bool nullSaetze = false) {
    THandOptionen o;
    o.Intervall = intervall;
    o.AusfallWerte = ausfall;
    o.NullSaetze = nullSaetze;
    return o;
}

struct Lauf {
    int fehler = -1;
    THandErgebnis ergebnis;
    std::vector<std::string> meldungen;
};

// The link is taken by value: a test can preset an abort, and the counters of one run do not carry
// into the next. The messages are copied out because that link ends with the call.
Lauf Konvertiere(const std::vector<THandZeile>& zeilen, const std::string& ziel,
                 const THandOptionen& opt, TRecordingLink link = {}) {
    Lauf r;
    r.fehler = ConvertHandToMD(zeilen, ziel, Station(), opt, link, &r.ergebnis);
    r.meldungen = link.messages;
    return r;
}

std::string Text(const TDatumZeit& t) { return DatumText10(t) + " " + ZeitText5(t); }

// The rows of the golden file: a zero, a row typed out of time order, an
// outage, an incomplete row, as the table holds them after its checks.
const std::vector<THandZeile> kGoldZeilen = {
    {"01.02.2003", "12:00", " 0,50"},
    {"01.02.2003", "12:10", " 0,00"},
    {"01.02.2003", "12:05", " 0,20"},   // typed after 12:10
    {"01.02.2003", "12:20", "-1,00"},   // an outage with AusfallWerte
    {"01.02.2003", "", " 9,99"},        // incomplete: left out
    {"01.02.2003", "12:35", " 0,30"},
};

// ---------------------------------------------------------------------------
// Cell checks

TEST(HandMD, CellChecks) {
    enum Art { Datum, Zeit, Wert };
    struct Fall {
        // Each row gives a typed text and the cell expected from it, where an empty string means
        // refused. Two-digit years run from 48 for 1948 to 47 for 2047. Values are rounded to two
        // decimals and padded on the left to five characters, so "+12,345" becomes "12,35" and "0"
        // becomes " 0,00". Cutting to the first characters comes before the check: "01.02.20031"
        // loses its last digit and passes, but "7.2.2003 und" keeps " u" and is refused.
        Art art;
        const char* eingabe;
        const char* erwartet;
    } const faelle[] = {
        // What the table makes of typed texts.
        {Datum, "1,2,03", "01.02.2003"},
        {Datum, " 1. 2. 2003 ", "01.02.2003"},
        {Datum, "010299", "01.02.1999"},
        {Datum, "01022003", "01.02.2003"},
        {Datum, "29.2.2004", "29.02.2004"},
        {Datum, "1.1.48", "01.01.1948"},
        {Datum, "31.12.47", "31.12.2047"},
        {Datum, "31.12.2047", "31.12.2047"},
        // Only the first 10 characters after the blanks count.
        {Datum, "07.02.2003 und noch mehr Text", "07.02.2003"},
        {Datum, "01.02.20031", "01.02.2003"},
        {Datum, "7.2.2003 und", ""},
        // Refused: replaced, supplied or outside the calendar or the years.
        {Datum, "45.13.2003", ""},
        {Datum, "7", ""},
        {Datum, "31.02.2003", ""},
        {Datum, "29.02.2003", ""},
        {Datum, "3.2001", ""},
        {Datum, "15.", ""},
        {Datum, "0.1.2003", ""},
        {Datum, "1.1.1947", ""},
        {Datum, "1.1.2048", ""},
        {Datum, "01/02/2003", ""},
        {Datum, "1.2.3.4", ""},
        {Datum, "abc", ""},
        {Datum, "", ""},

        {Zeit, "7.30", "07:30"},
        {Zeit, "7,30", "07:30"},
        {Zeit, " 7 : 5 ", "07:05"},
        {Zeit, "7", "07:00"},
        {Zeit, "07:30:45", "07:30"},
        {Zeit, "0:00", "00:00"},
        {Zeit, "23:59:59", "23:59"},
        {Zeit, "24:00", "24:00"},
        {Zeit, "24:01", ""},
        {Zeit, "07:75", ""},
        {Zeit, "07:30:60", ""},
        {Zeit, "25", ""},
        {Zeit, "0730", ""},
        // The first 8 characters after the blanks.
        {Zeit, "07:30:451", "07:30"},
        {Zeit, "12:00:00 Uhr", "12:00"},
        {Zeit, "12:00 Uhr", ""},
        {Zeit, "7:", ""},
        {Zeit, "-7:30", ""},
        {Zeit, "1:2:3:4", ""},
        {Zeit, "", ""},

        {Wert, "1,5 mm", " 1,50"},
        {Wert, "0", " 0,00"},
        {Wert, "0.2", " 0,20"},
        {Wert, "-0,2", "-0,20"},
        {Wert, "+12,345", "12,35"},
        // The first 10 number characters.
        {Wert, "12345678901", "1234567890,00"},
        {Wert, "12345678901234567890123456789012345", "1234567890,00"},
        {Wert, "0,123456789012", " 0,12"},
        {Wert, "Wert: 2,5 mm (gemessen 12.03.)", ""},
        {Wert, "abc", ""},
        {Wert, "1..2", ""},
        {Wert, "1.234,5", ""},
        {Wert, "-", ""},
        {Wert, "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.art == Datum ? "date '" : f.art == Zeit ? "time '" : "value '") +
                     f.eingabe + "'");
        const std::string ist = f.art == Datum  ? HandDatumText(f.eingabe)
                                : f.art == Zeit ? HandZeitText(f.eingabe)
                                                : HandWertText(f.eingabe, ',');
        EXPECT_EQ(ist, f.erwartet);
        // A checked cell checks to itself, so checking the table twice changes nothing.
        const std::string wieder = f.art == Datum  ? HandDatumText(ist)
                                   : f.art == Zeit ? HandZeitText(ist)
                                                   : HandWertText(ist, ',');
        // Refused cells are covered too, as an empty text must check to an empty text again.
        EXPECT_EQ(wieder, ist);
    }
    // The caller's decimal separator; both are read.
    EXPECT_EQ(HandWertText("1,5", '.'), " 1.50");
    EXPECT_EQ(HandWertText(" 1.50", ','), " 1,50");
}

// Rows with something in them that is not a complete row are counted for
// the note before the conversion; empty rows are not.
TEST(HandMD, IncompleteRowsCounted) {
    // Erste is an index from 0: the row without a time is the fifth one and gives 4.
    const THandLuecken gold = UnvollstaendigeZeilen(kGoldZeilen);
    EXPECT_EQ(gold.Anzahl, 1u);
    EXPECT_EQ(gold.Erste, 4u);
    const std::vector<THandZeile> zeilen = {
        {"01.02.2003", "12:00", " 0,50"}, {"", "", ""},          {"01.02.2003", "", ""},
        {"", "12:00", " 1,00"},           {"", "", ""},          {"01.02.2003", "12:10", " 0,20"},
        {"01.02.2003", "12:15", "abc"},
    };
    // Indexes 2, 3 and 6 are incomplete, the last because "abc" is no number; 1 and 4 are wholly
    // empty and not counted.
    const THandLuecken l = UnvollstaendigeZeilen(zeilen);
    EXPECT_EQ(l.Anzahl, 3u);
    EXPECT_EQ(l.Erste, 2u);
    EXPECT_EQ(UnvollstaendigeZeilen({{"", "", ""}, {"01.02.2003", "12:00", "0"}}).Anzahl, 0u);

    // The row number is printed as passed, without adding 1, and the wording changes between
    // singular and plural.
    EXPECT_EQ(UnvollstaendigMeldung(1, 3),
              "Hinweis:\rDie Tabelle enth\xE4lt 1 unvollst\xE4ndige Zeile (Datum, Zeit, Wert),\r"
              "die nicht konvertiert wird (Zeile 3).");
    EXPECT_EQ(UnvollstaendigMeldung(12, 7),
              "Hinweis:\rDie Tabelle enth\xE4lt 12 unvollst\xE4ndige Zeilen (Datum, Zeit, Wert),\r"
              "die nicht konvertiert werden (erste: Zeile 7).");
}

TEST(HandMD, ReadersLeaveTheirFieldsWhenRefused) {
    // Day 31 and hour 7 would be valid taken alone, so a reader that stored its parts before the
    // whole check would show up in t.
    TDatumZeit t{9, 9, 1999, 9, 9, 9};
    EXPECT_FALSE(LiesHandDatum("31.02.2003", t));
    EXPECT_FALSE(LiesHandZeit("07:75", t));
    EXPECT_EQ(Text(t), "09.09.1999 09:09");
    // LiesHandZeit keeps the hour 24 as it is; only LiesHandZeile, which also has the date,
    // carries it into the next day.
    EXPECT_TRUE(LiesHandZeit("24", t));
    EXPECT_EQ(t.Stunde, 24);
    double w = 7;
    EXPECT_FALSE(LiesHandWert("1..2", w));
    EXPECT_EQ(w, 7);

    // A row's time: 24:00 is the next day's 00:00.
    TDatumZeit z;
    ASSERT_TRUE(LiesHandZeile({"28.02.2004", "24:00", "1"}, z, w));
    EXPECT_EQ(Text(z), "29.02.2004 00:00");
    EXPECT_FALSE(LiesHandZeile({"28.02.2004", "24:00", ""}, z, w));
}

// ---------------------------------------------------------------------------
// Conversion

TEST(HandMD, GoldenFile) {
    testhilfe::TempDir dir;
    const std::string ziel = dir() + "hand.md";
    const Lauf r = Konvertiere(kGoldZeilen, ziel, Optionen(5, true));
    ASSERT_EQ(r.fehler, 0);
    EXPECT_EQ(testhilfe::LiesBytes(ziel), testhilfe::LiesBytes(kFixtures + "gold_5min.md"));
    // Five of the six rows are complete: four are booked, the typed zero among them, and -1,00 is
    // the outage. A row's time is the end of its interval, so the file starts at 12:00 less 5
    // minutes. The sum is 0.50 + 0.00 + 0.20 + 0.30 = 1.00.
    EXPECT_EQ(r.ergebnis.Zeilen, 5u);
    EXPECT_EQ(r.ergebnis.Gebucht, 4u);
    EXPECT_EQ(r.ergebnis.Ausfaelle, 1u);
    EXPECT_EQ(Text(r.ergebnis.Anfang), "01.02.2003 11:55");
    EXPECT_EQ(Text(r.ergebnis.Ende), "01.02.2003 12:35");
    EXPECT_NEAR(ReadMDSumme(ziel), 1.0, 1e-9);   // the row typed out of order counts
}

TEST(HandMD, NegativeRowSkippedWithoutOutages) {
    testhilfe::TempDir dir;
    const std::string ziel = dir() + "hand.md";
    const Lauf r = Konvertiere(kGoldZeilen, ziel, Optionen(5, false));
    ASSERT_EQ(r.fehler, 0);
    EXPECT_EQ(r.ergebnis.Gebucht, 4u);
    EXPECT_EQ(r.ergebnis.Ausfaelle, 0u);
    // The values of a line follow its hour in 5-minute steps, in hundredths. The row of 12:05
    // fills 12:00 to 12:05 and is the first value, 20; that of 12:35 fills 12:30 to 12:35 and is
    // the seventh, 30. The 0.50 of 12:00 belongs to 11:55 and so to the line before.
    const std::string md = testhilfe::LiesBytes(ziel);
    EXPECT_EQ(md.find("-9999"), std::string::npos);
    // The line of 12:00 as in the golden file, the outage's intervals zero.
    EXPECT_NE(md.find("HD1_ 01022003120000    20    0    0    0    0    0   30    0    0    0    0    0\r\n"),
              std::string::npos)
        << md;
    EXPECT_NEAR(ReadMDSumme(ziel), 1.0, 1e-9);
}

TEST(HandMD, SpanAndSums) {
    // The span runs from the earliest time less one interval to the latest time, whatever the
    // typed order. If all rows share one time it is twelve intervals long: 11:55 plus 60 minutes
    // gives 12:55. A skipped negative row still extends the span, so the end is 12:30 there
    // although nothing is booked for it.
    struct Fall {
        const char* name;
        std::vector<THandZeile> zeilen;
        const char* anfang;
        const char* ende;
        double summe;
    } const faelle[] = {
        {"one row: twelve intervals", {{"01.02.2003", "12:00", "0.5"}}, "01.02.2003 11:55",
         "01.02.2003 12:55", 0.5},
        {"two rows", {{"01.02.2003", "12:00", "0.2"}, {"01.02.2003", "12:10", "0.3"}},
         "01.02.2003 11:55", "01.02.2003 12:10", 0.5},
        {"two rows at one time", {{"01.02.2003", "12:00", "0.2"}, {"01.02.2003", "12:00", "0.3"}},
         "01.02.2003 11:55", "01.02.2003 12:55", 0.5},
        {"24:00 ends the day",
         {{"02.02.2003", "00:05", "0.1"}, {"01.02.2003", "24:00", "0.5"}, {"01.02.2003", "23:55", "0.2"}},
         "01.02.2003 23:50", "02.02.2003 00:05", 0.8},
        {"24:00 and the next 00:00 are one time",
         {{"01.02.2003", "24:00", "0.5"}, {"02.02.2003", "00:00", "0.1"}}, "01.02.2003 23:55",
         "02.02.2003 00:55", 0.6},
        // A skipped last row books nothing at the close.
        {"negative last row", {{"01.02.2003", "12:00", "0.5"}, {"01.02.2003", "12:30", "-2"}},
         "01.02.2003 11:55", "01.02.2003 12:30", 0.5},
        {"first possible time", {{"01.01.1948", "00:05", "0.5"}}, "01.01.1948 00:00",
         "01.01.1948 01:00", 0.5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testhilfe::TempDir dir;
        const std::string ziel = dir() + "hand.md";
        const Lauf r = Konvertiere(f.zeilen, ziel, Optionen(5));
        ASSERT_EQ(r.fehler, 0);
        EXPECT_EQ(Text(r.ergebnis.Anfang), f.anfang);
        EXPECT_EQ(Text(r.ergebnis.Ende), f.ende);
        EXPECT_TRUE(IsMDDatei(ziel));
        EXPECT_NEAR(ReadMDSumme(ziel), f.summe, 1e-9);
        // Without outages no interval is missing, the last one included.
        EXPECT_EQ(testhilfe::LiesBytes(ziel).find("-9999"), std::string::npos);
    }
}

TEST(HandMD, ResolutionAndZeroLinesFollowTheOptions) {
    testhilfe::TempDir dir;
    const std::vector<THandZeile> zeilen = {{"01.02.2003", "12:00", "0,25"},
                                            {"01.02.2003", "20:00", "0"}};
    // Above 15 minutes tenths of a millimetre.
    const std::string zwanzig = dir() + "zwanzig.md";
    ASSERT_EQ(Konvertiere(zeilen, zwanzig, Optionen(20)).fehler, 0);
    const std::string md = testhilfe::LiesBytes(zwanzig);
    EXPECT_EQ(md.substr(md.find("\r\n") + 2 + 20, 10), "   20   -1");
    EXPECT_NEAR(ReadMDSumme(zwanzig), 0.3, 1e-9);   // 2.5 tenths: an exact half rounds up

    // All-zero lines only when asked for.
    auto datenZeilen = [](const std::string& pfad) {
        // Character 19 of a data line is the blank after the 5 characters of the station and the
        // 14 of the time stamp. A match with anything else there is not counted.
        int n = 0;
        const std::string t = testhilfe::LiesBytes(pfad);
        for (std::size_t p = t.find("HD1_ 01022003"); p != std::string::npos; p = t.find("HD1_ 01022003", p + 1))
            if (t[p + 19] == ' ') ++n;
        return n;
    };
    const std::string ohne = dir() + "ohne.md", mit = dir() + "mit.md";
    // The row of 12:00 lies in the hour line of 11:00 and the row of 20:00 in that of 19:00. Only
    // the first has a value above zero, so one line remains without the option and nine with it.
    ASSERT_EQ(Konvertiere(zeilen, ohne, Optionen(5, false, false)).fehler, 0);
    ASSERT_EQ(Konvertiere(zeilen, mit, Optionen(5, false, true)).fehler, 0);
    EXPECT_EQ(datenZeilen(ohne), 1);
    EXPECT_EQ(datenZeilen(mit), 9);   // 11:00 .. 19:00
}

// Every refusal comes before the target is created: an older file of the
// name stays byte for byte, and no file appears where there was none.
TEST(HandMD, RefusedTablesTouchNothing) {
    // The limits apply to the span, not to the typed times: 01.01.1948 00:00 less 5 minutes falls
    // in 1947, and 31.12.2047 23:55 alone would run from 23:50 to 00:50 in 2048. The long span
    // goes from 02.01.1950 11:55 to 01.01.2000 12:05, which is 18261 days and 10 minutes.
    struct Fall {
        const char* name;
        std::vector<THandZeile> zeilen;
        int fehler;
    } const faelle[] = {
        {"empty table", {}, kHandFehlerKeineZeile},
        {"only incomplete rows",
         {{"01.02.2003", "12:00", ""}, {"", "12:00", "1"}, {"31.02.2003", "12:00", "1"}},
         kHandFehlerKeineZeile},
        {"span of 18261 days", {{"02.01.1950", "12:00", "1"}, {"01.01.2000", "12:05", "1"}},
         kHandFehlerZeitraum},
        {"start before 1948", {{"01.01.1948", "00:00", "1"}}, kHandFehlerDatum},
        {"a day end past 2047", {{"31.12.2047", "24:00", "1"}}, kHandFehlerDatum},
        {"twelve intervals past 2047", {{"31.12.2047", "23:55", "1"}}, kHandFehlerDatum},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const bool alt : {false, true}) {
            testhilfe::TempDir dir;
            const std::string ziel = dir() + "ziel.md";
            if (alt) testhilfe::SchreibBytes(ziel, "alt\r\n");
            EXPECT_EQ(Konvertiere(f.zeilen, ziel, Optionen(5)).fehler, f.fehler);
            if (alt) {
                EXPECT_EQ(testhilfe::LiesBytes(ziel), "alt\r\n");
            } else {
                EXPECT_TRUE(testhilfe::DateiNamen(dir()).empty());
            }
        }
    }
    // 18260 days still convert.
    testhilfe::TempDir dir;
    // From 11:35 on 03.01.1950 to 12:00 on 01.01.2000 are 18260 days and 25 minutes, so the part
    // of a day beyond the limit does not count.
    EXPECT_EQ(Konvertiere({{"03.01.1950", "12:05", "1"}, {"01.01.2000", "12:00", "1"}}, dir() + "ok.md",
                          Optionen(30))
                  .fehler,
              0);
}

TEST(HandMD, WriteFailuresKeepTheOlderFile) {
    for (const bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "older file" : "no file");
        testhilfe::TempDir dir;
        const std::string ziel = dir() + "ziel.md";
        if (alt) testhilfe::SchreibBytes(ziel, "alt\r\n");

        // A value wider than its five columns: 1000 mm in hundredths.
        Lauf r = Konvertiere({{"01.02.2003", "12:00", "1000"}}, ziel, Optionen(5));
        EXPECT_EQ(r.fehler, kHandFehlerBreite);
        ASSERT_EQ(r.meldungen.size(), 1u);
        EXPECT_NE(r.meldungen[0].find("01.02.2003 12:00"), std::string::npos) << r.meldungen[0];

        // A write that fails midway: a month of minute values on a full disk.
        std::vector<THandZeile> monat;
        for (int t = 1; t <= 28; ++t)
            for (int h = 0; h < 24; ++h)
                monat.push_back({std::to_string(t) + ".02.2003", std::to_string(h) + ":30", "0,1"});
        {
            // The block confines the limit to this one run, so the Escape run below is made
            // without it.
            testhilfe::DateiGrenze voll(4000);
            r = Konvertiere(monat, ziel, Optionen(1));
        }
        EXPECT_EQ(r.fehler, kHandFehlerUnvollstaendig);

        // Escape while the file is written (the second poll).
        TRecordingLink escape;
        escape.abortAfterPolls = 1;
        EXPECT_EQ(Konvertiere(monat, ziel, Optionen(1), escape).fehler, kHandFehlerAbbruch);

        if (alt) {
            EXPECT_EQ(testhilfe::LiesBytes(ziel), "alt\r\n");
        }
        // Looked at once after all three failed runs: the directory may hold no leftover of them,
        // only the older file if there was one.
        EXPECT_EQ(testhilfe::DateiNamen(dir()), alt ? std::vector<std::string>{"ziel.md"}
                                                    : std::vector<std::string>{});
    }
    testhilfe::TempDir dir;
    EXPECT_EQ(Konvertiere(kGoldZeilen, dir() + "fehlt/ziel.md", Optionen(5)).fehler, kHandFehlerZiel);
    EXPECT_EQ(Konvertiere(kGoldZeilen, dir() + "ziel.md", Optionen(0)).fehler, kHandFehlerIntervall);
}

// A pasted month of 1-minute values: checked and converted at once, every
// value in its place.
TEST(HandMD, AMonthOfMinuteValues) {
    std::vector<THandZeile> zeilen;
    zeilen.reserve(43200);
    double summe = 0;
    for (int t = 1; t <= 30; ++t)
        for (int m = 1; m <= 1440; ++m) {
            // About every thirteenth minute gets 1 to 5 hundredths, shifted from day to day. For
            // day 1 and minute 6, 7 + 6 = 13 matches and the value is 6 % 5 + 1 = 2, typed as
            // "0,02".
            const int wert = (t * 7 + m) % 13 == 0 ? (m % 5) + 1 : 0;
            summe += wert / 100.0;
            // Minute 1440 is typed as "24:0", so the last row of each day also tests the change of
            // date; on day 30 it gives the end 01.05.2003 00:00.
            zeilen.push_back({std::to_string(t) + ".4.2003", std::to_string(m / 60) + ":" + std::to_string(m % 60),
                              "0," + std::to_string(wert / 10) + std::to_string(wert % 10)});
        }
    testhilfe::TempDir dir;
    const auto start = std::chrono::steady_clock::now();
    for (THandZeile& z : zeilen) {
        z.Datum = HandDatumText(z.Datum);
        z.Zeit = HandZeitText(z.Zeit);
        z.Wert = HandWertText(z.Wert, ',');
    }
    const Lauf r = Konvertiere(zeilen, dir() + "monat.md", Optionen(1));
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(r.fehler, 0);
    EXPECT_EQ(r.ergebnis.Zeilen, 43200u);
    EXPECT_EQ(Text(r.ergebnis.Ende), "01.05.2003 00:00");
    // The tolerance is wider than in the other tests because summe itself gathers rounding errors
    // over thousands of additions.
    EXPECT_NEAR(ReadMDSumme(dir() + "monat.md"), summe, 1e-6);
    // The time is only printed; no limit is tested, so a slow machine does not fail the test.
    std::printf("43200 rows checked and converted in %lld ms\n", static_cast<long long>(ms));
}

}  // namespace
}  // namespace px
