/*
 * Tests how the day totals of ED and ES text files are summed and how a file is recognised as one
 * of the two kinds. The table from Faelle drives one parameterised test: a row's lines go into a
 * temporary file, which is read with a recording link, and sum, error number, messages and
 * progress are compared with the row. Separate tests use the fixtures for the kind and for an
 * abort.
 */
#include "evaluation/edessumme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../testhilfe.h"

namespace px {
namespace {

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/edesmd/";

// A day header with its total in the format's columns (text, so a total may
// be anything).
std::string EdKopf(const std::string& summe5, const std::string& datum = "030505") {
    // 5 + 6 + 26 + 5 + 4 characters put KOPF in columns 47 to 50, so summe5 must be exactly five
    // characters wide.
    return "12345" + datum + std::string(26, ' ') + summe5 + "    KOPF";
}
std::string EsZeile(const std::string& art2, const std::string& summe4,
                    const std::string& datum = "050503") {
    // The kind stands in columns 15 and 16, the date from 35 and the total in 49 to 52; art2 needs
    // two characters and summe4 four.
    return "67STAT12345678" + art2 + std::string(18, ' ') + datum + "0730    " + summe4;
}

std::string Text(const std::vector<std::string>& zeilen) {
    std::string s;
    for (const std::string& z : zeilen) s += z + "\r\n";
    return s;
}

struct SummenFall {
    const char* name;
    TEDESArt art;
    std::vector<std::string> zeilen;
    double summe;
    int fehler;
    std::uint64_t fehlerZeile;   // of "Fehler beim Lesen in Zeile: ", 0: no message
};

std::vector<SummenFall> Faelle() {
    // Data lines whose values must not reach the sum. The totals themselves are in tenths: "  125"
    // and "    7" give 12.5 + 0.7 = 13.2. For ES a single 1 counts on either side of the blank, so
    // " 1" with 30 and "1 " with 5 give 3.5, while "11" and " 2" add nothing.
    const std::string daten = "12345030505   0800  12";
    const std::string esDaten = "67STAT12345678 2  0505030800  12";
    return {
        {"ed_total_125", TEDESArt::ED, {EdKopf("  125"), daten}, 12.5, 0, 0},
        {"ed_days_added", TEDESArt::ED, {EdKopf("  125"), daten, EdKopf("    7", "040505")}, 13.2, 0, 0},
        {"ed_9998_9999_marks", TEDESArt::ED,
         {EdKopf("  125"), EdKopf(" 9998", "040505"), EdKopf(" 9999", "050505")}, 12.5, 0, 0},
        {"ed_negative_mark", TEDESArt::ED, {EdKopf("  125"), EdKopf("   -5", "040505")}, 12.5, 0, 0},
        {"ed_9997_counts", TEDESArt::ED, {EdKopf(" 9997")}, 999.7, 0, 0},
        {"es_blank_1_counts", TEDESArt::ES, {EsZeile(" 1", "  30"), esDaten}, 3.0, 0, 0},
        {"es_11_and_2_do_not", TEDESArt::ES,
         {EsZeile(" 1", "  30"), EsZeile("11", "  40"), EsZeile(" 2", "  50"),
          EsZeile("1 ", "   5", "050504")},
         3.5, 0, 0},
        {"es_8888_9999_marks", TEDESArt::ES,
         {EsZeile(" 1", "  30"), EsZeile(" 1", "8888", "050504"), EsZeile(" 1", "9999", "050505"),
          EsZeile(" 1", "9998", "050506")},
         3.0, 0, 0},
        {"ed_not_a_number", TEDESArt::ED, {EdKopf("  125"), daten, EdKopf("  1x5", "040505")}, 0, 30, 3},
        {"ed_blank_total", TEDESArt::ED, {EdKopf("  125"), EdKopf("     ", "040505")}, 0, 30, 2},
        {"es_not_a_number", TEDESArt::ES, {EsZeile(" 1", "  ?0")}, 0, 30, 1},
        {"ed_period_unreadable", TEDESArt::ED, {EsZeile(" 1", "  30")}, 0, 21, 0},
        {"es_period_unreadable", TEDESArt::ES, {EdKopf("  125")}, 0, 23, 0},
    };
}

class EdesSumme : public ::testing::TestWithParam<SummenFall> {};

// The day totals added; marks add nothing; a total that is no number (30)
// names its line; an error gives 0.
TEST_P(EdesSumme, DayTotalsAdded) {
    const SummenFall& f = GetParam();
    testhilfe::TempDir dir("edessumme");
    const std::string datei = dir() + "quelle.txt";
    testhilfe::SchreibBytes(datei, Text(f.zeilen));
    int fehler = -1;
    TRecordingLink link;
    EXPECT_NEAR(ReadEDESSumme(datei, f.art, fehler, link), f.summe, 1e-9);
    EXPECT_EQ(fehler, f.fehler);
    // Stays empty when fehlerZeile is 0, so the comparison then demands that no message appeared,
    // as with the errors 21 and 23.
    std::vector<std::string> soll;
    if (f.fehlerZeile != 0)
        soll.push_back("Fehler beim Lesen in Zeile: " + std::to_string(f.fehlerZeile) + "\rDatei: " +
                       datei + "\r");
    EXPECT_EQ(link.messages, soll);
    if (f.fehler == 0) {
        // A full run makes one step more than the file has lines, and its last item text names the
        // last line.
        EXPECT_EQ(static_cast<std::size_t>(link.steps), f.zeilen.size() + 1);
        EXPECT_EQ(link.item, "Bearbeite Zeile " + std::to_string(f.zeilen.size()) + ".");
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, EdesSumme, ::testing::ValuesIn(Faelle()),
                         [](const ::testing::TestParamInfo<SummenFall>& i) {
                             return std::string(i.param.name);
                         });

// The kind by content, ES first; neither ED nor ES is refused.
TEST(EdesSummeArt, ByContent) {
    // Starts as the kind not expected, so the first check proves that art is written; the ES it
    // leaves does the same for the next.
    TEDESArt art = TEDESArt::ED;
    ASSERT_TRUE(EDESArtVon(kFixtures + "tag.lwa", art));
    EXPECT_EQ(art, TEDESArt::ES);
    ASSERT_TRUE(EDESArtVon(kFixtures + "marken.ed", art));
    EXPECT_EQ(art, TEDESArt::ED);
    EXPECT_FALSE(EDESArtVon(kFixtures + "marken_1.md", art));
    EXPECT_FALSE(EDESArtVon(kFixtures + "fehlt.ed", art));
    // A line 1 that is both: ES wins.
    testhilfe::TempDir dir("edessumme");
    testhilfe::SchreibBytes(dir() + "beides", "67" + std::string(44, ' ') + "KOPF\r\n");
    ASSERT_TRUE(EDESArtVon(dir() + "beides", art));
    EXPECT_EQ(art, TEDESArt::ES);
}

// Escape: 5000 and a sum of 0.
TEST(EdesSummeAbbruch, EscapeGivesNothing) {
    int fehler = -1;
    TRecordingLink link;
    // Two polls pass and the third ends the run, hence the 3 polls expected below.
    link.abortAfterPolls = 2;
    EXPECT_EQ(ReadEDESSumme(kFixtures + "marken.ed", TEDESArt::ED, fehler, link), 0.0);
    EXPECT_EQ(fehler, kEDESSummeFehlerAbbruch);
    EXPECT_EQ(link.polls, 3);
    EXPECT_TRUE(link.messages.empty());
}

}  // namespace
}  // namespace px
