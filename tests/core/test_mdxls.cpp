#include "engines/mdxls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "../testhilfe.h"
#include "engines/xlstabelle.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {
namespace {

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/";

// The table's lines without their CR LF.
std::vector<std::string> Zeilen(const std::string& text) { return testhilfe::CrLfZeilen(text); }

std::string Text(const std::vector<std::string>& zeilen) {
    std::string s;
    for (const std::string& z : zeilen) s += z + "\r\n";
    return s;
}

// A golden table: its creation line stands as "erstellt am: HEUTE".
std::string Golden(const std::string& name) {
    return ReplaceStr(testhilfe::LiesBytes(kFixtures + "mdxls/" + name), "erstellt am: HEUTE",
                      "erstellt am: " + HeuteTextLang(), false, false);
}

TKonvOptionen Optionen(const std::string& trenner = "\t", int komma = 0, int bis = 15) {
    TKonvOptionen o;
    o.Trenner = trenner;
    o.Dezimalkomma = komma;
    o.NAufteilungBis = bis;
    return o;
}

// The header as the tool hands it over: station and name of the file, no comments.
TMD_Kopf KopfVon(const std::string& quelle) {
    TMD_Kopf k;
    TXlsArt art;
    TDatumZeit a, e;
    if (XlsQuellArt(quelle, art, a, e)) XlsKopf(quelle, art, k);
    for (std::string& z : k.Zeilen) z.clear();
    return k;
}

enum class Modus { Werte, Null, Ereignisse };

struct Lauf {
    int fehler = -1;
    TRecordingLink link;
    TXlsLauf lauf;
    std::string tabelle;
};

void Konvertiere(Lauf& l, const std::string& quelle, const std::string& ziel, Modus m,
                 const TKonvOptionen& opt = Optionen(), std::uint16_t pause = 180,
                 const std::string& text = "quelle") {
    ConvertMDToXls(quelle, ziel, pause, opt, KopfVon(quelle), m == Modus::Null, m == Modus::Ereignisse,
                   l.fehler, l.link, text, &l.lauf);
    l.tabelle = testhilfe::LiesBytes(ziel);
}

// The rows after the start line, the closing lines included.
std::vector<std::string> Rumpf(const std::string& tabelle) {
    std::vector<std::string> z = Zeilen(tabelle);
    std::size_t i = 0;
    while (i < z.size() && z[i].find("Dateianfang") == std::string::npos) ++i;
    while (i < z.size() && z[i].find("\tDateianfang") == std::string::npos) ++i;
    return std::vector<std::string>(z.begin() + static_cast<std::ptrdiff_t>(std::min(i + 1, z.size())), z.end());
}

// ---------------------------------------------------------------- MD texts

std::string Feld5(int v) {
    std::string s = std::to_string(v);
    return std::string(s.size() < 5 ? 5 - s.size() : 0, ' ') + s;
}

// A data line: station, time stamp, type, twelve values (the rest 0).
std::string Daten(const std::string& stempel, char typ, std::vector<int> werte) {
    werte.resize(12, 0);
    std::string s = "XL1_ " + stempel + typ;
    for (int w : werte) s += Feld5(w);
    return s;
}

// An MD file of 5-minute values, resolution 100, without comments.
std::string MD(const std::string& anfang, const std::string& ende, const std::vector<std::string>& daten) {
    std::vector<std::string> z = {
        "XL1_  0 0   0 1 0 0 Klein                            0.000    0.000 GKK    0.00",
        "XL1_  0 0   0 2 0 0     5   -2" + anfang + ende + "    0N    MM/IB"};
    z.insert(z.end(), daten.begin(), daten.end());
    z.push_back("XL1_ " + ende + "E");
    return Text(z);
}

std::string Zwei(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

struct G {
    int h, m, wert;
};
std::string EdKopf(int d, int m, int y) {
    return "12345" + Zwei(d) + Zwei(m) + Zwei(y) + std::string(26, ' ') + "    0" + "    KOPF";
}
std::string EdDaten(int d, int m, int y, const std::vector<G>& gruppen) {
    std::string s = "12345" + Zwei(d) + Zwei(m) + Zwei(y) + "   ";
    for (const G& g : gruppen) s += Zwei(g.h) + Zwei(g.m) + Feld5(g.wert).substr(1);
    return s;
}

// ---------------------------------------------------------------- golden tables

struct GoldenFall {
    const char* name;
    const char* quelle;   // below the fixtures
    Modus modus;
    int bis;
    const char* golden;
    double summe;
};

class XlsGolden : public ::testing::TestWithParam<GoldenFall> {};

// Every table byte for byte. MD, 5 minutes: rain 0.2 and 0.4 mm then three
// dry hours (the event ends at the first step 180 minutes on, stamped with
// its last rain), a run of -9999 in an "S" line (an outage from the start
// of its first missing interval to the end of its last), an "A" day after
// lines the file left out, followed by a line at 00:00 (its zero row comes
// once), an "N" day (zero rows up to its 24:00), left-out zero lines before
// the end (every interval up to the end line has its row); in the three
// modes. ED: the start 07:30 from a blank hour, 1.2 mm at 07:40 spread over
// ten minutes within the split limit 15 and whole with 10; a mark 9998
// between two readings counts nothing (the next rise counts from the reading
// before it); a last day header runs to 31:30. ES: a split, 8888 begins and
// 9999 ends an outage. SM: empty lines between hour lines and an hour 24.
TEST_P(XlsGolden, TableByteForByte) {
    const GoldenFall& f = GetParam();
    testhilfe::TempDir dir("mdxls");
    const std::string quelle = kFixtures + f.quelle;
    Lauf l;
    Konvertiere(l, quelle, dir() + "ziel.xln", f.modus, Optionen("\t", 0, f.bis), 180, DateiName(quelle));
    ASSERT_EQ(l.fehler, 0);
    EXPECT_EQ(l.tabelle, Golden(f.golden));
    EXPECT_TRUE(l.link.messages.empty());
    EXPECT_NEAR(l.lauf.Summe, f.summe, 1e-9);
    EXPECT_EQ(l.lauf.FehlerZeile, 0u);
    // One step and one item per source line.
    EXPECT_EQ(static_cast<std::uint64_t>(l.link.steps), l.lauf.Zeilen);
    EXPECT_EQ(l.link.item, "Bearbeite Zeile " + std::to_string(l.lauf.Zeilen) + ".");
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, XlsGolden,
    ::testing::Values(GoldenFall{"md_values", "mdxls/regen_5min.md", Modus::Werte, 15, "md_werte.xln", 1.3},
                      GoldenFall{"md_zero_rows", "mdxls/regen_5min.md", Modus::Null, 15, "md_null.xln", 1.3},
                      GoldenFall{"md_events", "mdxls/regen_5min.md", Modus::Ereignisse, 15,
                                 "md_ereignisse.xln", 1.3},
                      GoldenFall{"ed_split_15", "mdxls/marke.ed", Modus::Ereignisse, 15, "ed_15.xln", 2.5},
                      GoldenFall{"ed_split_10", "mdxls/marke.ed", Modus::Ereignisse, 10, "ed_10.xln", 2.5},
                      GoldenFall{"es_markers", "edesmd/tag.lwa", Modus::Ereignisse, 15, "es.xln", 0.85},
                      GoldenFall{"sm_empty_lines_hour_24", "smusi/stunden.sm", Modus::Ereignisse, 15,
                                 "sm.xln", 0.703}),
    [](const ::testing::TestParamInfo<GoldenFall>& i) { return std::string(i.param.name); });

// With zero rows every interval of the period has exactly one row, in time
// order: none twice after the "A" day, none for the outage's intervals.
TEST(XlsNullwerte, OneRowPerIntervalInOrder) {
    const std::vector<std::string> z = Rumpf(Golden("md_null.xln"));
    ASSERT_GE(z.size(), 3u);
    std::int64_t vorher = -1;
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < z.size(); ++i) {
        TDatumZeit t{};
        ParseDatum(z[i].substr(0, 10), t);
        ParseZeitKurz(z[i].substr(11, 5), t);
        std::int64_t m = 0;
        ASSERT_TRUE(XlsMinute(t, m)) << z[i];
        EXPECT_GT(m, vorher) << z[i];
        vorher = m;
        ++n;
    }
    // 01.05. 10:00 to 06.05. 00:00 in 5 minutes, less the "A" day and three
    // missing intervals.
    EXPECT_EQ(n, (110u * 12) - 288 - 3);
}

// ED marks: 9998 and 9999 between two readings are outages, not rain: no
// row, nothing in the sums, and the next reading rises from the one before
// the mark.
TEST(XlsED, MarksCountNothing) {
    testhilfe::TempDir dir("mdxls");
    for (int marke : {9998, 9999}) {
        SCOPED_TRACE(marke);
        const std::string quelle = dir() + "marke.ed";
        testhilfe::SchreibBytes(quelle, Text({EdKopf(3, 5, 5), EdDaten(3, 5, 5, {{8, 0, 10}, {8, 30, marke}, {9, 0, 15}})}));
        Lauf l;
        Konvertiere(l, quelle, dir() + "ziel.xln", Modus::Werte);
        ASSERT_EQ(l.fehler, 0);
        EXPECT_EQ(Rumpf(l.tabelle), (std::vector<std::string>{
                                        "03.05.2005\t08:00\t  1.000",
                                        "03.05.2005\t09:00\t  0.500",
                                        "03.05.2005\t09:00\t  0.000\tDateiende:\t  1.500 mm",
                                        "          \t     \t\tgesamt...:\t  1.500 mm"}));
    }
}

// ---------------------------------------------------------------- rain events

struct EreignisFall {
    const char* name;
    std::string quelle;
    const char* endung;
    Modus modus;
    std::uint16_t pause;
    std::vector<std::string> rumpf;
};

std::vector<EreignisFall> EreignisFaelle() {
    return {
        // No "Regenende:" for an event still open; its amount stands in the
        // file-end line, with and without events asked for.
        {"open_at_the_end",
         MD("01052005100000", "01052005110000", {Daten("01052005100000", ' ', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50})}),
         "md", Modus::Ereignisse, 180,
         {"01.05.2005\t10:55\tRegenanfang", "01.05.2005\t11:00\t  0.500",
          "01.05.2005\t11:00\t  0.000\tDateiende:\t  0.500 mm", "          \t     \t\tgesamt...:\t  0.500 mm"}},
        {"open_at_the_end_values_only",
         MD("01052005100000", "01052005110000", {Daten("01052005100000", ' ', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50})}),
         "md", Modus::Werte, 180,
         {"01.05.2005\t11:00\t  0.500", "01.05.2005\t11:00\t  0.000\tDateiende:\t  0.500 mm",
          "          \t     \t\tgesamt...:\t  0.500 mm"}},
        // 31.12.99 / 01.01.00: the start one interval before the first rain,
        // the stamp of the last, the duration across the year's end.
        {"md_across_the_year_end",
         MD("31121999230000", "01012000010000",
            {Daten("31121999230000", ' ', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20}),
             Daten("01012000000000", ' ', {30})}),
         "md", Modus::Ereignisse, 30,
         {"31.12.1999\t23:50\tRegenanfang", "31.12.1999\t23:55\t  0.100", "01.01.2000\t00:00\t  0.200",
          "01.01.2000\t00:05\t  0.300", "01.01.2000\t00:05\tRegenende:\t  0.600 mm\tDauer:\t00:15:00",
          "01.01.2000\t01:00\t  0.000\tDateiende:\t  0.000 mm", "          \t     \t\tgesamt...:\t  0.600 mm"}},
        // Rain-day hours past 23 on the last day of 1999.
        {"ed_across_the_year_end",
         Text({EdKopf(31, 12, 99), EdDaten(31, 12, 99, {{23, 50, 5}, {24, 5, 10}}), EdKopf(1, 1, 0)}), "ed",
         Modus::Ereignisse, 180,
         {"31.12.1999\t23:49\tRegenanfang", "31.12.1999\t23:50\t  0.500", "01.01.2000\t00:05\t  0.500",
          "01.01.2000\t00:05\tRegenende:\t  1.000 mm\tDauer:\t00:16:00",
          "02.01.2000\t07:30\t  0.000\tDateiende:\t  0.000 mm", "          \t     \t\tgesamt...:\t  1.000 mm"}},
        // The end line is a step: 60 minutes after the last rain it ends the
        // event before the file-end line.
        {"closed_by_the_end_line",
         MD("01052005100000", "01052005120000", {Daten("01052005100000", ' ', {50})}), "md", Modus::Ereignisse, 60,
         {"01.05.2005\t10:00\tRegenanfang", "01.05.2005\t10:05\t  0.500",
          "01.05.2005\t10:05\tRegenende:\t  0.500 mm\tDauer:\t00:05:00",
          "01.05.2005\t12:00\t  0.000\tDateiende:\t  0.000 mm", "          \t     \t\tgesamt...:\t  0.500 mm"}},
        // A "K" line: one value for every interval of its line.
        {"k_line",
         MD("01052005100000", "01052005110000", {"XL1_ 01052005100000K    5"}), "md", Modus::Werte, 180,
         {"01.05.2005\t10:05\t  0.050", "01.05.2005\t10:10\t  0.050", "01.05.2005\t10:15\t  0.050",
          "01.05.2005\t10:20\t  0.050", "01.05.2005\t10:25\t  0.050", "01.05.2005\t10:30\t  0.050",
          "01.05.2005\t10:35\t  0.050", "01.05.2005\t10:40\t  0.050", "01.05.2005\t10:45\t  0.050",
          "01.05.2005\t10:50\t  0.050", "01.05.2005\t10:55\t  0.050", "01.05.2005\t11:00\t  0.050",
          "01.05.2005\t11:00\t  0.000\tDateiende:\t  0.600 mm", "          \t     \t\tgesamt...:\t  0.600 mm"}},
        // Lines shorter than 20 characters are passed over; "N" and "A" lines
        // with text after their type are one step each (they never hang).
        {"short_lines_and_long_day_lines",
         MD("01052005000000", "04052005010000",
            {"", "XL1_ 0105", "XL1_ 01052005000000N    7    7", "XL1_ 02052005000000A    9", "   ",
             Daten("03052005000000", ' ', {0, 20}), Daten("04052005000000", ' ', {})}),
         "md", Modus::Ereignisse, 180,
         {"02.05.2005\t00:00\tBeginn Ausfall", "03.05.2005\t00:00\tEnde   Ausfall",
          "03.05.2005\t00:05\tRegenanfang", "03.05.2005\t00:10\t  0.200",
          "03.05.2005\t00:10\tRegenende:\t  0.200 mm\tDauer:\t00:05:00",
          "04.05.2005\t01:00\t  0.000\tDateiende:\t  0.000 mm", "          \t     \t\tgesamt...:\t  0.200 mm"}},
    };
}

class XlsEreignis : public ::testing::TestWithParam<EreignisFall> {};

TEST_P(XlsEreignis, Rows) {
    const EreignisFall& f = GetParam();
    testhilfe::TempDir dir("mdxls");
    const std::string quelle = dir() + "quelle." + f.endung;
    testhilfe::SchreibBytes(quelle, f.quelle);
    Lauf l;
    Konvertiere(l, quelle, dir() + "ziel.xln", f.modus, Optionen(), f.pause);
    ASSERT_EQ(l.fehler, 0) << (l.link.messages.empty() ? "" : l.link.messages.front());
    EXPECT_EQ(Rumpf(l.tabelle), f.rumpf);
}

INSTANTIATE_TEST_SUITE_P(Faelle, XlsEreignis, ::testing::ValuesIn(EreignisFaelle()),
                         [](const ::testing::TestParamInfo<EreignisFall>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------- format

// The golden table with another separator and, with komma, a decimal comma
// in every amount field.
std::string Umgeschrieben(const std::string& golden, const std::string& trenner, bool komma) {
    std::string r;
    for (const std::string& zeile : Zeilen(golden)) {
        std::vector<std::string> felder;
        std::size_t p = 0;
        for (;;) {
            const std::size_t t = zeile.find('\t', p);
            felder.push_back(zeile.substr(p, t == std::string::npos ? std::string::npos : t - p));
            if (t == std::string::npos) break;
            p = t + 1;
        }
        for (std::string& f : felder) {
            std::string zahl = f.size() > 3 && f.compare(f.size() - 3, 3, " mm") == 0 ? f.substr(0, f.size() - 3) : f;
            const std::string ohne = TrimLR(zahl);
            double v;
            if (komma && f.size() >= 7 && !ohne.empty() && ValFloat(ohne, v) && ohne.find('.') == ohne.size() - 4)
                f[f.find('.')] = ',';
        }
        for (std::size_t i = 0; i < felder.size(); ++i) r += (i ? trenner : "") + felder[i];
        r += "\r\n";
    }
    return r;
}

// Each separator as chosen, also "," with the decimal comma; the comma in
// every amount, those of the start, file-end and total lines too.
TEST(XlsFormat, SeparatorsAndDecimalComma) {
    testhilfe::TempDir dir("mdxls");
    const std::string quelle = kFixtures + "mdxls/regen_5min.md";
    const std::string golden = Golden("md_ereignisse.xln");
    for (int i = 0; i < kXlsTrennerAnzahl; ++i)
        for (int komma : {0, 1}) {
            const std::string trenner(XlsTrenner(i));
            SCOPED_TRACE("separator '" + trenner + "', comma " + std::to_string(komma));
            Lauf l;
            Konvertiere(l, quelle, dir() + "ziel.xln", Modus::Ereignisse, Optionen(trenner, komma), 180,
                        "regen_5min.md");
            ASSERT_EQ(l.fehler, 0);
            EXPECT_EQ(l.tabelle, Umgeschrieben(golden, trenner, komma == 1));
        }
    // The transformation itself: nine amounts, a comma in each.
    const std::string mitKomma = Umgeschrieben(golden, ";", true);
    EXPECT_NE(mitKomma.find("10:00;  0,000;Dateianfang"), std::string::npos);
    EXPECT_NE(mitKomma.find("Dateiende:;  0,000 mm"), std::string::npos);
    EXPECT_NE(mitKomma.find("gesamt...:;  1,300 mm"), std::string::npos);
}

// A German LC_NUMERIC (as the application object sets it) changes nothing:
// Dezimalkomma 0 keeps every point.
TEST(XlsFormat, LocaleDoesNotDecide) {
    const std::string alt = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");
    testhilfe::TempDir dir("mdxls");
    Lauf l;
    Konvertiere(l, kFixtures + "mdxls/regen_5min.md", dir() + "ziel.xln", Modus::Ereignisse, Optionen(), 180,
                "regen_5min.md");
    std::setlocale(LC_NUMERIC, alt.c_str());
    ASSERT_EQ(l.fehler, 0);
    EXPECT_EQ(l.tabelle, Golden("md_ereignisse.xln"));
}

// The amount field: three decimals right-aligned in 7 (wider when needed),
// as "%7.3f" writes it in the C locale, for whole counts of every divisor
// (written without floating point) and for any amount.
TEST(XlsFormat, AmountFieldAsPrintfInTheCLocale) {
    testhilfe::TempDir dir("mdxls");
    const std::string ziel = dir() + "betrag.xln";
    std::string soll;
    {
        TextWriter w;
        ASSERT_TRUE(w.Create(ziel));
        TXlsTabelle t(w, Optionen(";", 0));
        const TXlsZeit z{"01.01.2000", "00:00"};
        for (std::int32_t teiler : {1, 10, 100, 1000, 10000})
            for (int n = -30; n < 25000; n += (n < 2000 ? 1 : 37)) {
                t.Wert(z, n, teiler);
                soll += "01.01.2000;00:00;" + FloatToStrFix(static_cast<double>(n) / teiler, 3, 7) + "\r\n";
            }
        for (double x : {0.0125, 0.0005, 1e7 + 0.0625, 1.0 / 3, 123456789.25}) {
            t.Wert(z, x, 1);
            soll += "01.01.2000;00:00;" + FloatToStrFix(x, 3, 7) + "\r\n";
        }
        ASSERT_TRUE(w.Close());
    }
    EXPECT_EQ(testhilfe::LiesBytes(ziel), soll);
    EXPECT_EQ(XlsBetrag(0, false), "  0.000");
    EXPECT_EQ(XlsBetrag(1234.5678, true), "1234,568");
    EXPECT_EQ(XlsBetrag(1.5, true, 6), " 1,500");
}

// The separator a stored setting preselects: its own item; two blanks stay
// two blanks; a separator the dialog does not offer shows as two blanks.
TEST(XlsFormat, SeparatorItems) {
    const std::pair<std::string, int> faelle[] = {{"\t", 0}, {" ", 1}, {"  ", 2}, {"|", 3}, {",", 4},
                                                  {";", 5},  {"M", 2}, {"X", 2},  {"", 2},  {" \t", 2}};
    for (const auto& [trenner, item] : faelle) {
        SCOPED_TRACE("'" + trenner + "'");
        EXPECT_EQ(XlsTrennerIndex(trenner), item);
        if (item != 2 || trenner == "  ") {
            EXPECT_EQ(XlsTrenner(item), trenner);
        }
    }
    EXPECT_EQ(XlsTrenner(-1), "\t");
    EXPECT_EQ(XlsTrenner(6), "\t");
}

// The six line writers on their own: times as the formats give them
// (two-digit years, rain-day hours) come out normalised; the duration runs
// across the year's end.
TEST(XlsFormat, LineWriters) {
    testhilfe::TempDir dir("mdxls");
    const std::string ziel = dir() + "zeilen.xln";
    TKonvOptionen opt = Optionen(";", 1);
    TMD_Kopf kopf;
    kopf.Station = "AB1";
    kopf.Name = "  Name  ";
    kopf.Zeilen[0] = "";
    kopf.Zeilen[2] = " drei ";
    {
        TextWriter w;
        ASSERT_TRUE(w.Create(ziel));
        WriteXlsKopf(w, "C:/daten/q.md", TDatumZeit{3, 5, 5, 7, 30, 0}, TDatumZeit{4, 5, 5, 31, 30, 0}, opt, kopf);
        WriteXlsWert(w, TDatumZeit{4, 5, 5, 31, 30, 0}, opt, 1.25);
        WriteRegenAnfang(w, TDatumZeit{31, 12, 99, 23, 50, 0}, opt);
        WriteRegenEnde(w, TDatumZeit{31, 12, 99, 23, 50, 0}, TDatumZeit{31, 12, 99, 24, 5, 0}, opt, 0.6);
        WriteAusfall(w, TDatumZeit{1, 1, 0, 0, 0, 0}, opt, true);
        WriteAusfall(w, TDatumZeit{2, 1, 2000, 0, 0, 0}, opt, false);
        WriteXlsEnde(w, TDatumZeit{2, 1, 0, 7, 30, 0}, opt, 0.25, 12.5);
        ASSERT_TRUE(w.Close());
    }
    EXPECT_EQ(testhilfe::LiesBytes(ziel),
              Text({"Station....: AB1: Name", "Kommentar..: ", "             drei", "Quelldatei.: C:/daten/q.md",
                    "Dateianfang: 03.05.2005  07:30     Dateiende..: 05.05.2005  07:30",
                    "erstellt am: " + HeuteTextLang(), "TT.MM.JJJJ;HH:MM;N [mm]", "03.05.2005;07:30;  0,000;Dateianfang",
                    "05.05.2005;07:30;  1,250", "31.12.1999;23:50;Regenanfang",
                    "01.01.2000;00:05;Regenende:;  0,600 mm;Dauer:;00:15:00", "01.01.2000;00:00;Beginn Ausfall",
                    "02.01.2000;00:00;Ende   Ausfall", "02.01.2000;07:30;  0,000;Dateiende:;  0,250 mm",
                    "          ;     ;;gesamt...:; 12,500 mm"}));
}

// ---------------------------------------------------------------- kinds, names, period

TEST(XlsQuelle, KindsByContent) {
    testhilfe::TempDir dir("mdxls");
    struct Fall {
        std::string quelle;
        bool bekannt;
        TXlsArt art;
        std::string station, name, anfang, ende;
    };
    const std::string fremd = dir() + "fremd.txt";
    testhilfe::SchreibBytes(fremd, "Datum;Zeit;Wert\r\n01.05.2005;10:00;0,1\r\n");
    const Fall faelle[] = {
        {kFixtures + "mdxls/regen_5min.md", true, TXlsArt::MD, "XL1_", "Testfeld Tabelle", "01.05.05 10:00", "06.05.05 00:00"},
        {kFixtures + "mdxls/marke.ed", true, TXlsArt::ED, "12345", "", "03.05.05 07:30", "04.05.05 31:30"},
        {kFixtures + "edesmd/tag.lwa", true, TXlsArt::ES, "STAT1", "", "03.05.05 07:30", "04.05.05 31:30"},
        {kFixtures + "smusi/stunden.sm", true, TXlsArt::SM, "AB12", "", "01.05.05 07:00", "04.05.05 00:00"},
        {fremd, false, TXlsArt::MD, "", "", "", ""},
        {dir() + "fehlt.md", false, TXlsArt::MD, "", "", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.quelle);
        TXlsArt art = TXlsArt::SM;
        TDatumZeit a{}, e{};
        ASSERT_EQ(XlsQuellArt(f.quelle, art, a, e), f.bekannt);
        if (!f.bekannt) continue;
        EXPECT_EQ(art, f.art);
        EXPECT_EQ(DatumText8(a) + " " + ZeitText5(a), f.anfang);
        EXPECT_EQ(DatumText8(e) + " " + ZeitText5(e), f.ende);
        TMD_Kopf k;
        EXPECT_EQ(XlsKopf(f.quelle, art, k), 0);
        EXPECT_EQ(k.Station, f.station);
        EXPECT_EQ(k.Name, f.name);
    }
    TMD_Kopf k;
    EXPECT_EQ(ReadMDKopfName(dir() + "fehlt.md", k), kXlsFehlerQuelle);
}

TEST(XlsQuelle, ProposedName) {
    testhilfe::TempDir dir("mdxls");
    EXPECT_EQ(XlsNamenVorschlag(TDatumZeit{1, 5, 5, 10, 0, 0}, dir()), dir() + "010505_0.xln");
    testhilfe::SchreibBytes(dir() + "010505_0.xln", "x");
    EXPECT_EQ(XlsNamenVorschlag(TDatumZeit{1, 5, 2005, 10, 0, 0}, dir()), dir() + "010505_1.xln");
}

// Only a completed year outside 1948..2047 asks: two-digit years never do,
// so a file of 2030 runs without the question.
TEST(XlsQuelle, PeriodQuestion) {
    const TDatumZeit y30{1, 1, 30, 0, 0, 0}, y48{1, 1, 48, 0, 0, 0}, y47{1, 1, 47, 0, 0, 0};
    EXPECT_FALSE(XlsZeitraumAusserhalb(y30, y30));
    EXPECT_FALSE(XlsZeitraumAusserhalb(y48, y47));
    EXPECT_TRUE(XlsZeitraumAusserhalb(TDatumZeit{1, 1, -1, 0, 0, 0}, y30));
    EXPECT_TRUE(XlsZeitraumAusserhalb(y30, TDatumZeit{1, 1, 2048, 0, 0, 0}));
    EXPECT_TRUE(XlsZeitraumAusserhalb(TDatumZeit{1, 1, 1947, 0, 0, 0}, y30));
}

// ---------------------------------------------------------------- faults

struct FehlerFall {
    const char* name;
    std::string quelle;
    const char* endung;
    int fehler;
    std::uint64_t zeile;
    std::string meldung;   // the fault's own, before "Fehler beim Lesen ..."
    std::vector<std::string> rumpf;
};

std::vector<FehlerFall> FehlerFaelle() {
    const std::string md10 = Daten("01052005100000", ' ', {20});
    return {
        {"md_short_line",
         MD("01052005100000", "01052005120000", {md10, "XL1_ 01052005110000     5    0"}), "md", 3, 4, "",
         {"01.05.2005\t10:05\t  0.200", "01.05.2005\t11:00\t  0.000\tDateiende:\t  0.200 mm",
          "          \t     \t\tgesamt...:\t  0.200 mm"}},
        {"md_bad_date",
         MD("01052005100000", "01052005120000", {md10, Daten("32052005110000", ' ', {5})}), "md", 31, 4,
         "unzul\xE4ssiges Datum: 32.05.2005\rin Zeile: 4\r",
         {"01.05.2005\t10:05\t  0.200", "01.05.2005\t11:00\t  0.000\tDateiende:\t  0.200 mm",
          "          \t     \t\tgesamt...:\t  0.200 mm"}},
        {"md_value_no_number",
         MD("01052005100000", "01052005120000", {md10, Daten("01052005110000", ' ', {5}).replace(27, 1, "x")}), "md",
         30, 4, "",
         {"01.05.2005\t10:05\t  0.200", "01.05.2005\t11:05\t  0.050", "01.05.2005\t11:10\t  0.000\tDateiende:\t  0.250 mm",
          "          \t     \t\tgesamt...:\t  0.250 mm"}},
        {"ed_time_going_back",
         Text({EdKopf(3, 5, 5), EdDaten(3, 5, 5, {{8, 0, 12}, {7, 50, 13}}), EdKopf(4, 5, 5)}), "ed", 39, 2,
         "Zeit kleiner als vorige Zeit: 03.05.05 07:50\rin Zeile: 2",
         {"03.05.2005\t08:00\t  1.200", "03.05.2005\t08:00\t  0.000\tDateiende:\t  1.200 mm",
          "          \t     \t\tgesamt...:\t  1.200 mm"}},
        {"ed_reading_no_number",
         Text({EdKopf(3, 5, 5), EdDaten(3, 5, 5, {{8, 0, 12}}), "12345030505   0900  2x", EdKopf(4, 5, 5)}), "ed", 30,
         3, "",
         {"03.05.2005\t08:00\t  1.200", "03.05.2005\t08:00\t  0.000\tDateiende:\t  1.200 mm",
          "          \t     \t\tgesamt...:\t  1.200 mm"}},
        {"sm_short_line",
         "AB12 eins\r\nAB12 zwei\r\nAB12 drei\r\n"
         "AB12  1  5 2005    7   10    0    0    0    0    0    0    0    0    0    0    0\r\n"
         // 79 characters: the last value cut.
         "AB12  1  5 2005    8   10    0    0    0    0    0    0    0    0    0    0   1\r\n",
         "sm", 3, 5, "",
         {"01.05.2005\t07:05\t  0.010", "01.05.2005\t08:00\t  0.000\tDateiende:\t  0.010 mm",
          "          \t     \t\tgesamt...:\t  0.010 mm"}},
    };
}

class XlsFehler : public ::testing::TestWithParam<FehlerFall> {};

// A fault of the source ends the run with its number and its messages; the
// table holds its header, the rows before the fault and both closing lines.
TEST_P(XlsFehler, StopsWithItsNumberAndMessages) {
    const FehlerFall& f = GetParam();
    testhilfe::TempDir dir("mdxls");
    const std::string quelle = dir() + "quelle." + f.endung;
    testhilfe::SchreibBytes(quelle, f.quelle);
    Lauf l;
    Konvertiere(l, quelle, dir() + "ziel.xln", Modus::Werte, Optionen(), 180, "C:/quelle");
    EXPECT_EQ(l.fehler, f.fehler);
    EXPECT_EQ(l.lauf.FehlerZeile, f.zeile);
    std::vector<std::string> soll;
    if (!f.meldung.empty()) soll.push_back(f.meldung);
    soll.push_back("Fehler beim Lesen in Zeile: " + std::to_string(f.zeile) + "\rDatei: C:/quelle\r");
    EXPECT_EQ(l.link.messages, soll);
    EXPECT_EQ(Zeilen(l.tabelle).front().substr(0, 13), "Station....: ");
    EXPECT_EQ(Rumpf(l.tabelle), f.rumpf);
}

INSTANTIATE_TEST_SUITE_P(Faelle, XlsFehler, ::testing::ValuesIn(FehlerFaelle()),
                         [](const ::testing::TestParamInfo<FehlerFall>& i) {
                             return std::string(i.param.name);
                         });

// Without a text of its own the table and the messages name the source as
// Windows-1252, like the rest of the table, not as the file system's UTF-8.
TEST(XlsQuelle, UmlautPathNamedInWindows1252) {
    testhilfe::TempDir dir("mdxls");
    const std::string ordner = testhilfe::UmlautOrdner(dir());
    const std::string quelle = ordner + testhilfe::kUmlautDatei;
    const std::string ansi = dir() + testhilfe::kUmlautOrdnerAnsi + "/" + testhilfe::kUmlautDateiAnsi;
    std::string md = testhilfe::LiesBytes(kFixtures + "mdxls/regen_5min.md");
    testhilfe::SchreibBytes(quelle, md);
    Lauf l;
    Konvertiere(l, quelle, ordner + "ziel.xln", Modus::Werte, Optionen(), 180, "");
    ASSERT_EQ(l.fehler, 0);
    const std::vector<std::string> z = Zeilen(l.tabelle);
    EXPECT_NE(std::find(z.begin(), z.end(), "Quelldatei.: " + ansi), z.end());

    // A value line cut short: the fault's message names the file the same way.
    const std::size_t ende = md.rfind("\r\n", md.size() - 3);
    const std::size_t letzte = md.rfind("\r\n", ende - 1) + 2;
    md.erase(letzte + 40, ende - letzte - 40);
    testhilfe::SchreibBytes(quelle, md);
    Lauf k;
    Konvertiere(k, quelle, ordner + "ziel.xln", Modus::Werte, Optionen(), 180, "");
    EXPECT_EQ(k.fehler, 3);
    ASSERT_FALSE(k.link.messages.empty());
    EXPECT_EQ(k.link.messages.back(), "Fehler beim Lesen in Zeile: " + std::to_string(k.lauf.FehlerZeile) +
                                          "\rDatei: " + ansi + "\r");
}

// Escape is polled after every step: the table ends with the file-end line
// at the step reached, the total line and "Abbruch durch Anwender...".
TEST(XlsAbbruch, TableEndsWithTheAbortLine) {
    testhilfe::TempDir dir("mdxls");
    Lauf l;
    l.link.abortAfterPolls = 3;
    Konvertiere(l, kFixtures + "mdxls/regen_5min.md", dir() + "ziel.xln", Modus::Werte);
    EXPECT_EQ(l.fehler, kXlsFehlerAbbruch);
    EXPECT_EQ(l.link.polls, 4);
    EXPECT_TRUE(l.link.messages.empty());
    EXPECT_EQ(Rumpf(l.tabelle), (std::vector<std::string>{
                                    "01.05.2005\t10:05\t  0.200", "01.05.2005\t10:10\t  0.400",
                                    "01.05.2005\t10:20\t  0.000\tDateiende:\t  0.600 mm",
                                    "          \t     \t\tgesamt...:\t  0.600 mm", "Abbruch durch Anwender..."}));
}

// Zero rows for nine years left out between two lines: Escape is polled
// within them, and a full disk ends them, without writing on for years.
TEST(XlsAbbruch, LongRunOfZeroRows) {
    testhilfe::TempDir dir("mdxls");
    const std::string quelle = dir() + "luecke.md";
    testhilfe::SchreibBytes(quelle, MD("01012000000000", "01012010000000",
                                       {Daten("01012000000000", ' ', {10}), Daten("01012009000000", ' ', {20})}));
    Lauf l;
    l.link.abortAfterPolls = 20;
    Konvertiere(l, quelle, dir() + "ziel.xln", Modus::Null);
    EXPECT_EQ(l.fehler, kXlsFehlerAbbruch);
    // Twelve steps of the first line, then one poll every 4096 rows.
    EXPECT_EQ(l.link.polls, 21);
    const std::vector<std::string> z = Zeilen(l.tabelle);
    EXPECT_EQ(z.back(), "Abbruch durch Anwender...");
    EXPECT_EQ(l.lauf.Tabellenzeilen, 12u + 9 * 4096);

    int fehler = -1;
    TRecordingLink link;
    {
        testhilfe::DateiGrenze grenze(1 << 20);
        ConvertMDToXls(quelle, dir() + "voll.xln", 180, Optionen(), KopfVon(quelle), true, false, fehler, link);
    }
    EXPECT_EQ(fehler, kXlsFehlerUnvollstaendig);
    EXPECT_LT(link.polls, 100);
    EXPECT_FALSE(DateiExists(dir() + "voll.xln"));
}

// A header start on a day its month does not have is no date: refused with
// 31 before any table is written (counting zero rows from it never ended).
TEST(XlsNullwerte, StartOffTheCalendar) {
    testhilfe::TempDir dir("mdxls");
    const std::string quelle = dir() + "start.md";
    testhilfe::SchreibBytes(quelle, MD("31022005100000", "01032005110000",
                                       {Daten("01032005100000", ' ', {0, 20})}));
    Lauf l;
    Konvertiere(l, quelle, dir() + "ziel.xln", Modus::Null);
    EXPECT_EQ(l.fehler, kXlsFehlerDatum);
    EXPECT_FALSE(DateiExists(dir() + "ziel.xln"));
}

// What cannot be used is refused before any table is written; a write that
// fails midway leaves no cut table, and a file of its name before stays.
TEST(XlsDateien, RefusedOrCut) {
    testhilfe::TempDir dir("mdxls");
    const std::string md = dir() + "regen.md";
    testhilfe::SchreibBytes(md, testhilfe::LiesBytes(kFixtures + "mdxls/regen_5min.md"));
    const std::string vorher = testhilfe::LiesBytes(md);
    const std::string fremd = dir() + "fremd.txt";
    testhilfe::SchreibBytes(fremd, "kein Regen\r\n");
    struct Fall {
        const char* name;
        std::string quelle, ziel;
        int fehler;
    };
    const Fall faelle[] = {
        {"target is the source", md, md, kXlsFehlerZielIstQuelle},
        {"target in a missing directory", md, dir() + "nein/a.xln", kXlsFehlerZiel},
        {"missing source", dir() + "fehlt.md", dir() + "a.xln", kXlsFehlerQuelle},
        {"no kind", fremd, dir() + "a.xln", kXlsFehlerArt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Lauf l;
        Konvertiere(l, f.quelle, f.ziel, Modus::Null);
        EXPECT_EQ(l.fehler, f.fehler);
        EXPECT_TRUE(l.link.messages.empty());
        EXPECT_EQ(testhilfe::LiesBytes(md), vorher);
    }
    EXPECT_EQ(testhilfe::DateiNamen(dir()), (std::vector<std::string>{"fremd.txt", "regen.md"}));

    const std::string ziel = dir() + "ziel.xln";
    testhilfe::SchreibBytes(ziel, "alt");
    int fehler = -1;
    TRecordingLink link;
    {
        testhilfe::DateiGrenze grenze(4000);
        ConvertMDToXls(md, ziel, 180, Optionen(), KopfVon(md), true, false, fehler, link);
    }
    EXPECT_EQ(fehler, kXlsFehlerUnvollstaendig);
    EXPECT_TRUE(link.messages.empty());
    EXPECT_EQ(testhilfe::LiesBytes(ziel), "alt");
    EXPECT_EQ(testhilfe::DateiNamen(dir()), (std::vector<std::string>{"fremd.txt", "regen.md", "ziel.xln"}));
}

}  // namespace
}  // namespace px
