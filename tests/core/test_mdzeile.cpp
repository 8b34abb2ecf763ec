/*
 * Checks the time rules for MD lines in two steps. LiesMDZeilenZeit turns a line's stamp into a
 * date and time or an error number: 31 for the date, 32 for the time of day. TMDZeitFolge then
 * judges that time against the lines before it (39) and the end given in the header (34). It
 * carries state from call to call, so the tests feed it lines in file order and ask for a message
 * right after the refusal it describes.
 */
#include "foundation/mdzeile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace px {
namespace {

// An MD line's first 20 columns: station, stamp ddmmyyyyhhmm, "00", type.
std::string Zeile(const std::string& stempel, char typ = ' ') {
    // The stamp must be exactly 12 characters, blanks included: 5 + 12 + 2 puts the type in column
    // 20.
    return "BNCH " + stempel + "00" + std::string(1, typ) + "    0";
}

TEST(MDZeile, TimeOfALineKeepsItsFourDigitYear) {
    struct Fall {
        const char* stempel;
        int fehler;
        // Error 31 has two causes. True marks a real calendar date whose year lies outside 1948 to
        // 2047; false with 31 marks a date that cannot be read or does not exist, such as
        // 31.02.2009.
        bool jahr;
        int tag, monat, jahrWert, stunde, minute;
    };
    // Blanks decide how a short year is read: "  47" becomes 2047, while "0047" stays the year 47
    // and is refused. Hour 24 is accepted and stays 24, with no roll to the next day.
    const std::vector<Fall> faelle = {
        {"100420090600", 0, false, 10, 4, 2009, 6, 0},
        {"010119480000", 0, false, 1, 1, 1948, 0, 0},
        {"311220472400", 0, false, 31, 12, 2047, 24, 0},
        {"0101  090000", 0, false, 1, 1, 2009, 0, 0},    // two digits after two blanks
        {"0101  470000", 0, false, 1, 1, 2047, 0, 0},
        {"010119470000", 31, true, 1, 1, 1947, 0, 0},    // never folded to 2047
        {"010120480000", 31, true, 1, 1, 2048, 0, 0},    // never folded to 1948
        {"010100470000", 31, true, 1, 1, 47, 0, 0},
        {"310220090000", 31, false, 0, 0, 0, 0, 0},
        {"290220090000", 31, false, 0, 0, 0, 0, 0},
        {"290220080000", 0, false, 29, 2, 2008, 0, 0},
        {"0x0420090000", 31, false, 0, 0, 0, 0, 0},
        {"100420094000", 32, false, 0, 0, 0, 0, 0},
        {"10042009 x00", 32, false, 0, 0, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.stempel);
        TDatumZeit t;
        bool jahr = false;
        EXPECT_EQ(LiesMDZeilenZeit(Zeile(f.stempel), t, jahr), f.fehler);
        EXPECT_EQ(jahr, f.jahr);
        // A date refused for its year is still handed back, because the message prints it.
        if (f.fehler == 0 || f.jahr) {
            EXPECT_EQ(t.Tag, f.tag);
            EXPECT_EQ(t.Monat, f.monat);
            EXPECT_EQ(t.Jahr, f.jahrWert);
        }
        if (f.fehler == 0) {
            EXPECT_EQ(t.Stunde, f.stunde);
            EXPECT_EQ(t.Minute, f.minute);
        }
    }
    TDatumZeit t;
    bool jahr = false;
    EXPECT_EQ(LiesMDZeilenZeit("BNCH 0101", t, jahr), 31);   // a cut line
    // Fills t and jahr for the message below, so a failure here has to end the test.
    ASSERT_EQ(LiesMDZeilenZeit(Zeile("010119470000"), t, jahr), 31);
    EXPECT_EQ(MDZeitMeldung(31, t, jahr, 7),
              "unzul\xE4ssiges Datum: 01.01.1947\rZul\xE4ssig sind die Jahre 1948 bis 2047.\rin Zeile: 7\r");
}

// Lines of a 5-minute file (12 values, an hour a line), header end
// 03.05.2020 00:00. Each case: the lines, and the number the last one gets.
TEST(MDZeile, OrderOfTheLines) {
    struct L {
        const char* stempel;
        char typ;
        // With ' ' this sets how far the line reaches: 3 values of 5 minutes from 10:00 end at
        // 10:15, 12 end at 11:00. The K, A, N and E cases pass 0, as their reach does not come
        // from a count.
        std::size_t werte;
    };
    struct Fall {
        const char* name;
        std::vector<L> zeilen;
        int fehler;
    };
    const std::vector<Fall> faelle = {
        {"in order", {{"010520201000", ' ', 12}, {"010520201100", 'S', 12}, {"020520200000", 'N', 0},
                      {"030520200000", 'E', 0}}, 0},
        {"a gap", {{"010520201000", ' ', 12}, {"010520201500", ' ', 12}}, 0},
        {"a short line ends early", {{"010520201000", ' ', 3}, {"010520201015", ' ', 12}}, 0},
        {"goes back a year", {{"010520201000", ' ', 12}, {"010520191100", ' ', 12}}, 39},
        {"repeats", {{"010520201000", ' ', 12}, {"010520201000", ' ', 12}}, 39},
        {"swapped", {{"010520201100", ' ', 12}, {"010520201000", ' ', 12}}, 39},
        {"overlaps", {{"010520201000", ' ', 12}, {"010520201030", ' ', 12}}, 39},
        {"K covers its line", {{"010520201000", 'K', 0}, {"010520201030", ' ', 12}}, 39},
        {"inside an A day", {{"010520200000", 'A', 0}, {"010520201000", ' ', 12}}, 39},
        {"after an A day", {{"010520200000", 'A', 0}, {"020520200000", ' ', 12}}, 0},
        {"A off midnight covers a line", {{"010520201000", 'A', 0}, {"010520201100", ' ', 12}}, 0},
        {"N on the day of a line", {{"010520201000", ' ', 12}, {"010520200000", 'N', 0}}, 39},
        {"line inside an N day", {{"010520200000", 'N', 0}, {"010520201000", ' ', 12}}, 39},
        // Lines that do not fit the day: an N day may begin inside the line
        // before it, which ran over midnight.
        {"N inside a line over midnight", {{"300420202300", ' ', 12}, {"010520200000", 'N', 0},
                                          {"020520200000", ' ', 12}}, 0},
        {"at the header's end", {{"010520201000", ' ', 12}, {"030520200000", ' ', 12}}, 34},
        {"N at the header's end", {{"030520200000", 'N', 0}}, 34},
        {"E at the header's end", {{"010520201000", ' ', 12}, {"030520200000", 'E', 0}}, 0},
        {"E inside the last line", {{"010520201000", ' ', 12}, {"010520201030", 'E', 0}}, 0},
        {"E before the last line", {{"010520201000", ' ', 12}, {"010520200900", 'E', 0}}, 39},
        // Minutes before 1970 count below zero.
        {"lines of 1960", {{"010519601000", ' ', 12}, {"010519601100", ' ', 12}, {"020519600000", 'N', 0},
                           {"030520200000", 'E', 0}}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new object for each case, since the previous line is remembered between calls.
        TMDZeitFolge folge(TDatumZeit{3, 5, 2020, 0, 0, 0}, 5, 12);
        for (std::size_t i = 0; i < f.zeilen.size(); ++i) {
            TDatumZeit t;
            ASSERT_EQ(LiesMDZeilenZeit(Zeile(f.zeilen[i].stempel), t), 0);
            const int e = folge.Pruefe(t, f.zeilen[i].typ, f.zeilen[i].werte);
            // Lines before the last must pass with 0, so an error raised too early fails the case
            // as well.
            EXPECT_EQ(e, i + 1 == f.zeilen.size() ? f.fehler : 0) << "line " << i;
        }
    }
}

TEST(MDZeile, MessageNamesTheLineTheBoundAndTheTime) {
    TMDZeitFolge folge(TDatumZeit{3, 5, 2020, 0, 0, 0}, 5, 12);
    TDatumZeit a{1, 5, 2020, 10, 0, 0}, b{1, 5, 2020, 10, 30, 0}, c{1, 5, 2020, 9, 0, 0},
        d{3, 5, 2020, 1, 0, 0};
    ASSERT_EQ(folge.Pruefe(a, ' ', 12), 0);
    // 10:30 lies after the start of line a but before its end at 11:00, so the message names that
    // end.
    ASSERT_EQ(folge.Pruefe(b, ' ', 12), 39);
    EXPECT_EQ(folge.Meldung(812),
              "Zeit vor dem Ende der vorigen Zeile (01.05.2020 11:00): 01.05.2020 10:30\rin Zeile: 812\r");
    // Also 39, but 09:00 lies before the start of line a, so the text names 10:00 instead. It is
    // not 10:30: the refused line b did not become the previous line.
    ASSERT_EQ(folge.Pruefe(c, ' ', 12), 39);
    EXPECT_EQ(folge.Meldung(9),
              "Zeit nicht nach der vorigen Zeile (01.05.2020 10:00): 01.05.2020 09:00\rin Zeile: 9\r");
    // This time is well after line a; the bound it breaks is the header's end, one hour earlier.
    ASSERT_EQ(folge.Pruefe(d, ' ', 12), 34);
    EXPECT_EQ(folge.Meldung(10),
              "Zeit nicht vor dem Ende aus dem Dateikopf (03.05.2020 00:00): 03.05.2020 01:00\rin Zeile: 10\r");
}

}  // namespace
}  // namespace px
