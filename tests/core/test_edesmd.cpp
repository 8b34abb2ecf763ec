#include "engines/edesmd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../testhilfe.h"
#include "foundation/mdreader.h"

namespace px {
namespace {

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/edesmd/";

// Lines of the two formats, columns as the format lays them out.
std::string Zahl(int v, int breite) {
    std::string s = std::to_string(v);
    return std::string(s.size() < static_cast<std::size_t>(breite) ? breite - s.size() : 0, ' ') + s;
}
std::string Zwei(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

struct G {
    int h, m, wert;
};
std::string Gruppen(const std::vector<G>& gruppen) {
    std::string s;
    for (const G& g : gruppen) s += Zwei(g.h) + Zwei(g.m) + Zahl(g.wert, 4);
    return s;
}
// hh < 0: the hour left blank.
std::string EdKopf(int d, int m, int y, int hh = -1, int mm = 0) {
    return "12345" + Zwei(d) + Zwei(m) + Zwei(y) + std::string(16, ' ') +
           (hh < 0 ? std::string(4, ' ') : Zwei(hh) + Zwei(mm)) + std::string(6, ' ') + Zahl(0, 5) +
           "    KOPF";
}
std::string EdDaten(int d, int m, int y, const std::vector<G>& g) {
    return "12345" + Zwei(d) + Zwei(m) + Zwei(y) + "   " + Gruppen(g);
}
std::string EsKopf(int y, int m, int d, int hh = -1, int mm = 0) {
    return "67STAT12345678 1" + std::string(18, ' ') + Zwei(y) + Zwei(m) + Zwei(d) +
           (hh < 0 ? std::string(4, ' ') : Zwei(hh) + Zwei(mm)) + "       0";
}
std::string EsDaten(int y, int m, int d, const std::vector<G>& g) {
    return "67STAT12345678 2  " + Zwei(y) + Zwei(m) + Zwei(d) + Gruppen(g);
}

std::string Text(const std::vector<std::string>& zeilen) {
    std::string s;
    for (const std::string& z : zeilen) s += z + "\r\n";
    return s;
}

TMD_Kopf Kopf() {
    TMD_Kopf k;
    k.Station = "ED1";
    k.Name = "Test";
    return k;
}

TKonvOptionen Optionen(int intervall, int bis) {
    TKonvOptionen o;
    o.Intervall = intervall;
    o.NAufteilungBis = bis;
    return o;
}

std::vector<std::string> MDZeilen(const std::string& pfad) {
    std::vector<std::string> r;
    const std::string t = testhilfe::LiesBytes(pfad);
    std::size_t p = 0;
    while (p < t.size()) {
        std::size_t e = t.find("\r\n", p);
        if (e == std::string::npos) e = t.size();
        r.push_back(t.substr(p, e - p));
        p = e + 2;
    }
    return r;
}

// ---------------------------------------------------------------- golden files

struct GoldenFall {
    const char* name;
    const char* quelle;
    TEDESArt art;
    int intervall, bis;
    const char* golden;
    double summe;
    double rundung = 0;   // what rounding each interval adds
};

class EdesGolden : public ::testing::TestWithParam<GoldenFall> {};

// Every MD file byte for byte: the blank start hour (07:30), the split (six
// 0.2 mm shares after 6 minutes, whole after 1 and 15), the marks (a falling
// reading, 9998, 9999; the rise after them from the reading before), ES 9999
// as an explicit 0 that ends an outage, 8888 as an outage, a day header as
// the last line (the MD file runs to 31:30 of its date), a morning hour
// past midnight; a split limit beyond 255. No all-zero first line is
// written (marks_1min: the day starts at 08:00, its first line is 08:12).
TEST_P(EdesGolden, MDFileByteForByte) {
    const GoldenFall& f = GetParam();
    testhilfe::TempDir dir("edesmd");
    const std::string ziel = dir() + "ziel.md";
    int fehler = -1;
    TRecordingLink link;
    TEDESLauf lauf;
    ConvertEdEsToMD(EDESFormat(f.art), kFixtures + f.quelle, ziel, Optionen(f.intervall, f.bis), Kopf(),
                    fehler, link, &lauf);
    ASSERT_EQ(fehler, 0);
    EXPECT_EQ(testhilfe::LiesBytes(ziel), testhilfe::LiesBytes(kFixtures + f.golden));
    EXPECT_TRUE(link.messages.empty());
    EXPECT_NEAR(lauf.QuellSumme, f.summe, 1e-9);
    EXPECT_NEAR(ReadMDSumme(ziel), f.summe + f.rundung, 1e-9);
    EXPECT_NEAR(lauf.Rundung, f.rundung, 1e-9);
    EXPECT_EQ(lauf.FehlerZeile, 0u);
    // One step and one item per line.
    EXPECT_EQ(static_cast<std::uint64_t>(link.steps), lauf.Zeilen);
    EXPECT_EQ(link.item, "Bearbeite Zeile " + std::to_string(lauf.Zeilen) + ".");
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, EdesGolden,
    ::testing::Values(
        GoldenFall{"split_1min", "aufteilung.ed", TEDESArt::ED, 1, 15, "aufteilung_1.md", 3.6},
        GoldenFall{"split_5min", "aufteilung.ed", TEDESArt::ED, 5, 15, "aufteilung_5.md", 3.6},
        GoldenFall{"marks_1min", "marken.ed", TEDESArt::ED, 1, 15, "marken_1.md", 8.0},
        GoldenFall{"marks_5min", "marken.ed", TEDESArt::ED, 5, 15, "marken_5.md", 8.0},
        GoldenFall{"es_1min", "tag.lwa", TEDESArt::ES, 1, 15, "tag_1.md", 0.85},
        GoldenFall{"es_5min", "tag.lwa", TEDESArt::ES, 5, 15, "tag_5.md", 0.85},
        GoldenFall{"limit_280", "lang.ed", TEDESArt::ED, 5, 280, "lang_280.md", 5.4},
        GoldenFall{"limit_15", "lang.ed", TEDESArt::ED, 5, 15, "lang_15.md", 5.4},
        // 0.1 mm in four shares of 0.025 mm: each written as 0.03 mm.
        GoldenFall{"rounded_shares", "viertel.ed", TEDESArt::ED, 1, 15, "viertel_1.md", 0.1, 0.02}),
    [](const ::testing::TestParamInfo<GoldenFall>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- faults of the source

struct FehlerFall {
    const char* name;
    TEDESArt art;
    std::vector<std::string> zeilen;
    int fehler;
    std::uint64_t zeile;
    std::string meldung;   // the fault's own message, before "Fehler beim Lesen ..."
    double summeVorher;    // what the MD file holds: everything before the fault
};

std::vector<FehlerFall> FehlerFaelle() {
    const std::string kopf = EdKopf(3, 5, 5);
    const std::string vorher = EdDaten(3, 5, 5, {{8, 0, 12}});
    const std::string danach = EdKopf(4, 5, 5);
    const std::string esKopf = EsKopf(5, 5, 3);
    const std::string esVorher = EsDaten(5, 5, 3, {{8, 0, 12}});
    const std::string esDanach = EsKopf(5, 5, 4);
    return {
        {"date_no_number", TEDESArt::ED,
         {kopf, vorher, "123450?0505   0900  20", danach}, 31, 3, "", 1.2},
        {"hour_no_number", TEDESArt::ED,
         {kopf, vorher, EdDaten(3, 5, 5, {{9, 0, 20}}) + "0?00  30", danach}, 32, 3, "", 2.0},
        {"value_no_number", TEDESArt::ED,
         {kopf, vorher, "12345030505   0900  2x", danach}, 30, 3, "", 1.2},
        {"value_blank", TEDESArt::ED,
         {kopf, vorher, "12345030505   0900    ", danach}, 30, 3, "", 1.2},
        {"header_date_no_number", TEDESArt::ED,
         {kopf, vorher, "12345?30505" + EdKopf(3, 5, 5).substr(11), danach}, 31, 3, "", 1.2},
        {"header_time_no_number", TEDESArt::ED,
         {kopf, vorher, EdKopf(4, 5, 5, 7, 30).replace(29, 1, "?"), danach}, 32, 3, "", 1.2},
        {"group_earlier", TEDESArt::ED,
         {kopf, vorher, EdDaten(3, 5, 5, {{9, 0, 20}, {8, 50, 30}}), danach}, 39, 3,
         "Zeit kleiner als vorige Zeit: 03.05.05 08:50\rin Zeile: 3", 2.0},
        {"header_earlier", TEDESArt::ED,
         {kopf, vorher, EdKopf(3, 5, 5, 7, 45), danach}, 39, 3,
         "Zeit kleiner als vorige Zeit: 03.05.05 07:45\rin Zeile: 3", 1.2},
        {"feb_31_data", TEDESArt::ED,
         {kopf, vorher, EdDaten(31, 2, 5, {{9, 0, 20}}), danach}, 31, 3,
         "unzul\xE4ssiges Datum: 31.02.05\rin Zeile: 3\r", 1.2},
        {"feb_31_header", TEDESArt::ED,
         {kopf, vorher, EdKopf(31, 2, 5), danach}, 31, 3,
         "unzul\xE4ssiges Datum: 31.02.05\rin Zeile: 3\r", 1.2},
        {"morning_past_2047", TEDESArt::ED,
         {EdKopf(30, 12, 47), EdDaten(30, 12, 47, {{8, 0, 12}}), EdDaten(31, 12, 47, {{25, 0, 20}}),
          "12345301247"},
         31, 3, "unzul\xE4ssiges Datum: 31.12.47\rin Zeile: 3\r", 1.2},
        {"hour_40", TEDESArt::ED,
         {kopf, vorher, EdDaten(3, 5, 5, {{40, 0, 20}}), danach}, 32, 3,
         "unzul\xE4ssige Zeit: 40:00\rin Zeile: 3\r", 1.2},
        {"es_date_no_number", TEDESArt::ES,
         {esKopf, esVorher, "67STAT12345678 2  05?503" + Gruppen({{9, 0, 20}}), esDanach}, 31, 3,
         "", 0.12},
        {"es_group_earlier", TEDESArt::ES,
         {esKopf, esVorher, EsDaten(5, 5, 3, {{7, 59, 20}}), esDanach}, 39, 3,
         "Zeit kleiner als vorige Zeit: 03.05.05 07:59\rin Zeile: 3", 0.12},
        {"es_value_no_number", TEDESArt::ES,
         {esKopf, esVorher, EsDaten(5, 5, 3, {{9, 0, 20}}).substr(0, 30) + "?0", esDanach}, 30, 3,
         "", 0.12},
    };
}

class EdesFehler : public ::testing::TestWithParam<FehlerFall> {};

// A fault stops the conversion with its number and its messages; the MD
// file is closed (end line) and holds everything before the fault, the time
// after it missing, never dry.
TEST_P(EdesFehler, StopsWithItsNumberAndMessages) {
    const FehlerFall& f = GetParam();
    testhilfe::TempDir dir("edesmd");
    const std::string quelle = dir() + "quelle.txt";
    const std::string ziel = dir() + "ziel.md";
    testhilfe::SchreibBytes(quelle, Text(f.zeilen));
    int fehler = -1;
    TRecordingLink link;
    TEDESLauf lauf;
    ConvertEdEsToMD(EDESFormat(f.art), quelle, ziel, Optionen(1, 15), Kopf(), fehler, link, &lauf);
    EXPECT_EQ(fehler, f.fehler);
    EXPECT_EQ(lauf.FehlerZeile, f.zeile);
    std::vector<std::string> soll;
    if (!f.meldung.empty()) soll.push_back(f.meldung);
    soll.push_back("Fehler beim Lesen in Zeile: " + std::to_string(f.zeile) + "\rDatei: " + quelle + "\r");
    ASSERT_EQ(link.messages.size(), soll.size());
    for (std::size_t i = 0; i + 1 < soll.size(); ++i) EXPECT_EQ(link.messages[i], soll[i]);
    // The read error says what the file holds: the rest is missing.
    EXPECT_EQ(link.messages.back().substr(0, soll.back().size()), soll.back());
    EXPECT_NE(link.messages.back().find("Die Zieldatei enth\xE4lt die Daten bis "), std::string::npos);
    const std::vector<std::string> md = MDZeilen(ziel);
    ASSERT_GE(md.size(), 3u);
    EXPECT_EQ(md.back().substr(19), "E");
    for (const std::string& z : md) EXPECT_NE(z.substr(19), "N") << z;
    TDatumZeit a, e;
    int err = -1;
    EXPECT_TRUE(ReadMDZeitraum(ziel, a, e, err)) << err;
    EXPECT_NEAR(ReadMDSumme(ziel), f.summeVorher, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Faelle, EdesFehler, ::testing::ValuesIn(FehlerFaelle()),
                         [](const ::testing::TestParamInfo<FehlerFall>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------- files

// What cannot be used is named before anything is written: a source that
// cannot be opened (103, own message), a target that cannot be created
// (102, own message), the source as target (101), a file without a period
// (20): no ED header in line 1, an ES file whose first day header comes
// after data, a last line whose date is no date.
TEST(EdesDateien, RefusedBeforeWriting) {
    testhilfe::TempDir dir("edesmd");
    const std::string ed = dir() + "tag.ed";
    testhilfe::SchreibBytes(ed, Text({EdKopf(3, 5, 5), EdDaten(3, 5, 5, {{8, 0, 12}})}));
    struct Fall {
        const char* name;
        TEDESArt art;
        std::string quelle, ziel;
        int fehler;
        std::vector<std::string> meldungen;
    };
    const std::string esDaten = dir() + "daten.lwa";
    // Its groups put a readable start where a day header has it.
    testhilfe::SchreibBytes(esDaten, Text({EsDaten(5, 5, 3, {{8, 0, 12}, {8, 5, 503}, {8, 10, 7}}),
                                           EsKopf(5, 5, 3)}));
    const std::string ende = dir() + "ende.ed";
    testhilfe::SchreibBytes(ende, Text({EdKopf(3, 5, 5), EdDaten(31, 2, 5, {{8, 0, 12}})}));
    const std::string vorAnfang = dir() + "vor.ed";
    testhilfe::SchreibBytes(vorAnfang, Text({EdKopf(3, 5, 5), "12345010505"}));
    const std::string ende47 = dir() + "ende47.ed";
    testhilfe::SchreibBytes(ende47, Text({EdKopf(31, 12, 47)}));
    const Fall faelle[] = {
        {"missing source", TEDESArt::ED, dir() + "fehlt.ed", dir() + "a.md", 103,
         {"Kann\r" + dir() + "fehlt.ed\rnicht \xF6" "ffnen.\r"}},
        {"target in a missing directory", TEDESArt::ED, ed, dir() + "nein/a.md", 102,
         {"Kann\r" + dir() + "nein/a.md\rnicht \xF6" "ffnen.\r"}},
        {"target is the source", TEDESArt::ED, ed, ed, 101, {}},
        {"an ES file read as ED", TEDESArt::ED, esDaten, dir() + "a.md", 20, {}},
        {"an ED file read as ES", TEDESArt::ES, ed, dir() + "a.md", 20, {}},
        {"ES data before any day header", TEDESArt::ES, esDaten, dir() + "a.md", 20,
         {"Fehler beim Lesen in Zeile: 1\rDatei: " + esDaten + "\r"}},
        {"last line 31.02.", TEDESArt::ED, ende, dir() + "a.md", 20, {}},
        {"last day ends in 2048", TEDESArt::ED, ende47, dir() + "a.md", 20, {}},
        {"last line before the first", TEDESArt::ED, vorAnfang, dir() + "a.md", 20, {}},
    };
    const std::string edVorher = testhilfe::LiesBytes(ed);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        int fehler = -1;
        TRecordingLink link;
        ConvertEdEsToMD(EDESFormat(f.art), f.quelle, f.ziel, Optionen(5, 15), Kopf(), fehler, link);
        EXPECT_EQ(fehler, f.fehler);
        EXPECT_EQ(link.messages, f.meldungen);
        EXPECT_EQ(testhilfe::LiesBytes(ed), edVorher);
    }
    EXPECT_EQ(testhilfe::DateiNamen(dir()),
              (std::vector<std::string>{"daten.lwa", "ende.ed", "ende47.ed", "tag.ed", "vor.ed"}));
}

// Escape: 5000, the target ends with the line "Abbruch durch Anwender..."
// and has no end line. Escape is polled after every step, a split share
// being a step of its own.
TEST(EdesAbbruch, TargetEndsWithTheAbortLine) {
    testhilfe::TempDir dir("edesmd");
    const std::string ziel = dir() + "ziel.md";
    int fehler = -1;
    TRecordingLink link;
    link.abortAfterPolls = 4;
    ConvertEdToMD(kFixtures + "aufteilung.ed", ziel, Optionen(1, 15), Kopf(), fehler, link);
    EXPECT_EQ(fehler, kEDESFehlerAbbruch);
    EXPECT_EQ(link.polls, 5);
    EXPECT_TRUE(link.messages.empty());
    const std::vector<std::string> md = MDZeilen(ziel);
    ASSERT_GE(md.size(), 3u);
    EXPECT_EQ(md.back(), "Abbruch durch Anwender...");
    for (const std::string& z : md) EXPECT_NE(z.size() >= 20 ? z[19] : ' ', 'E') << z;
}

// A value too wide for the MD columns (35) and a write that fails midway
// (104): the target is gone, a file of its name before stays.
TEST(EdesSchreiben, TooWideOrCutLeavesNoTarget) {
    testhilfe::TempDir dir("edesmd");
    const std::string quelle = dir() + "viel.lwa";
    std::vector<G> gruppen;
    for (int m = 1; m <= 12; ++m) gruppen.push_back({8, m, 8887});
    testhilfe::SchreibBytes(quelle, Text({EsKopf(5, 5, 3, 8, 0), EsDaten(5, 5, 3, gruppen)}));
    const std::string ziel = dir() + "ziel.md";
    testhilfe::SchreibBytes(ziel, "alt");

    int fehler = -1;
    TRecordingLink link;
    ConvertEsToMD(quelle, ziel, Optionen(30, 15), Kopf(), fehler, link);
    EXPECT_EQ(fehler, kEDESFehlerBreite);
    ASSERT_EQ(link.messages.size(), 1u);
    EXPECT_EQ(link.messages[0], "Fehler 35: Wert zu gro\xDF f\xFCr die MD-Datei im Intervall bis 03.05.2005 08:30\r");
    EXPECT_EQ(testhilfe::LiesBytes(ziel), "alt");

    std::remove(ziel.c_str());
    {
        testhilfe::DateiGrenze grenze(300);
        ConvertEdToMD(kFixtures + "marken.ed", ziel, Optionen(1, 15), Kopf(), fehler);
    }
    EXPECT_EQ(fehler, kEDESFehlerUnvollstaendig);
    EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{"viel.lwa"});
}

// The period as the tools take it: the readers' period when both ends are
// times an MD file can hold.
TEST(EdesZeitraum, BothEndsPlaceable) {
    TDatumZeit a, e;
    ASSERT_TRUE(ReadEDESZeitraum(kEDFormat, kFixtures + "marken.ed", a, e));
    EXPECT_EQ(DatumText8(a) + " " + ZeitText5(a), "03.05.05 08:00");
    EXPECT_EQ(DatumText8(e) + " " + ZeitText5(e), "05.05.05 31:30");
    ASSERT_TRUE(ReadEDESZeitraum(kESFormat, kFixtures + "tag.lwa", a, e));
    EXPECT_EQ(DatumText8(a) + " " + ZeitText5(a), "03.05.05 07:30");
    EXPECT_EQ(DatumText8(e) + " " + ZeitText5(e), "04.05.05 31:30");
    EXPECT_FALSE(ReadEDESZeitraum(kESFormat, kFixtures + "marken.ed", a, e));
}

// A refused period says why and where: no period of the format (21, 23),
// a date or time that is none or that the MD file cannot hold (31, 32,
// with the line it stands in), an end before the start (34).
TEST(EdesZeitraum, RefusalSaysWhyAndWhere) {
    testhilfe::TempDir dir("edeszeitraum");
    auto kopf = [](const char* datum, const char* zeit = "0800") {
        return "12345" + std::string(datum) + std::string(16, ' ') + zeit + "         35    KOPF\r\n";
    };
    auto daten = [](const char* datum) { return "12345" + std::string(datum) + "   0820  20\r\n"; };
    struct Fall {
        const char* name;
        std::string inhalt;   // empty: the fixture
        const TEDESFormat& format;
        int fehler;
        std::uint64_t zeile;
        bool jahr;
    };
    const Fall faelle[] = {
        {"a good file", kopf("030505") + daten("030505") + kopf("040505"), kEDFormat, 0, 0, false},
        {"the first day header of 31.02.03", kopf("310203") + daten("310203") + kopf("010303"), kEDFormat,
         31, 1, false},
        {"the last day header of 31.02.03", kopf("270203") + daten("270203") + "\r\n" + kopf("310203") + "\r\n",
         kEDFormat, 31, 4, false},
        {"a day no number", kopf("3?0203") + daten("010303"), kEDFormat, 31, 1, false},
        {"an hour no number", kopf("010303", "0?00") + daten("010303"), kEDFormat, 32, 1, false},
        {"the last line's date no number", kopf("010303") + daten("01?303"), kEDFormat, 31, 2, false},
        {"the end carried into 2048", kopf("301247") + kopf("311247"), kEDFormat, 31, 2, true},
        {"the end before the start", kopf("050505") + daten("050505") + kopf("030505"), kEDFormat, 34, 3,
         false},
        {"an ES file read as ED", "", kEDFormat, 21, 0, false},
        {"an ED file read as ES", kopf("030505"), kESFormat, 23, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string datei = kFixtures + "tag.lwa";
        if (!f.inhalt.empty()) {
            datei = dir() + "q.ed";
            testhilfe::SchreibBytes(datei, f.inhalt);
        }
        TDatumZeit a, e;
        int fehler = -1;
        TFehlerOrt ort;
        EXPECT_EQ(ReadEDESZeitraum(f.format, datei, a, e, fehler, &ort), f.fehler == 0);
        EXPECT_EQ(fehler, f.fehler);
        EXPECT_EQ(ort.Zeile, f.zeile);
        EXPECT_EQ(ort.Hinweis, f.jahr ? kJahreHinweis : "");
    }
}

}  // namespace
}  // namespace px
