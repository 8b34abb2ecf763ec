/*
 * Drives WriteMD through its modes, 1 for the header, 2 for an amount, 4 for an outage start and 3
 * for the close, and compares the finished file with expected lines, columns and error codes.
 * MDDatei owns one temporary file together with the memo that carries settings and state from call
 * to call, so the order is to set the memo, write the header, book amounts or outages, close, and
 * then read the text back. Reading closes the file and therefore comes last. Werte and Mal build
 * the five-column value fields that the expected lines are made of. Further cases cover refused
 * times and settings, failing writes, random series and the early end through WriteMDAbbruch.
 */
#include "foundation/mdwriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../testhilfe.h"

namespace px {
namespace {

// The fields are stored unchecked and unnormalised, which the tests rely on: hour 24, a two-digit
// year or a month of -1 must reach WriteMD exactly as given.
TDatumZeit DZ(int tag, int monat, int jahr, int stunde = 0, int minute = 0, int sekunde = 0) {
    return TDatumZeit{tag, monat, jahr, stunde, minute, sekunde};
}

// Splits at CR LF; every line must end in CR LF and hold no other line break.
std::vector<std::string> InZeilen(const std::string& text) {
    std::vector<std::string> r;
    std::size_t p = 0;
    while (p < text.size()) {
        const std::size_t e = text.find("\r\n", p);
        if (e == std::string::npos) {
            // ADD_FAILURE records the failure but does not leave the function, and p has not
            // moved, so without the break the loop would run forever.
            ADD_FAILURE() << "last line without CR LF: " << text.substr(p);
            break;
        }
        r.push_back(text.substr(p, e - p));
        // The search above only finds the pair, so a lone CR or LF would still be inside the line;
        // this check catches it.
        EXPECT_EQ(r.back().find_first_of("\r\n"), std::string::npos) << r.back();
        p = e + 2;
    }
    return r;
}

// Right-aligns each number in five columns, as a data line holds it: 7 becomes four blanks and a
// 7, and -9999, the mark of a missing interval, fills the field completely. A number of six digits
// would widen the string, so expected values must stay at or below 99999.
std::string Werte(std::initializer_list<int> werte) {
    std::string r;
    char buf[16];
    for (int v : werte) {
        std::snprintf(buf, sizeof buf, "%5d", v);
        r += buf;
    }
    return r;
}

// A count of 0 gives an empty string, so a line whose first or last position holds the value needs
// no special case.
std::string Mal(int n, int wert) {
    std::string r;
    for (int i = 0; i < n; ++i) r += Werte({wert});
    return r;
}

// One MD file written by a test: a file in the temp directory, a memo with
// plain defaults (station TEST, 5 minutes, hundredths) and the four modes.
class MDDatei {
public:
    MDDatei() {
        // Several objects can live in one test, and test processes can run side by side; the
        // counter separates the former and the process id the latter, so no two of them share a
        // file.
        static int nr = 0;
        pfad_ = ::testing::TempDir() + "mdwriter_" + std::to_string(::getpid()) + "_" +
                std::to_string(++nr) + ".md";
        // Uses EXPECT because the ASSERT macros return from the function and cannot be used in a
        // constructor. A test therefore goes on after a failed Create.
        EXPECT_TRUE(f.Create(pfad_));
        m.Station = "TEST";
        m.Name = "Test";
        m.Kennung = "GKK";
        m.QuellIntervall = 5;
        m.ZielIntervall = 5;
        m.Aufloesung = 100;
        m.Anfang = DZ(1, 5, 2020, 0, 0);
        m.Ende = DZ(2, 5, 2020, 0, 0);
    }
    // A test may have closed the file already through Text(), or may have stopped at a failed
    // ASSERT, so the result of Close is not checked here and the file is removed in either case.
    ~MDDatei() {
        f.Close();
        std::remove(pfad_.c_str());
    }

    // Mode 1 takes its times from Anfang and Ende in the memo, so the time argument stays empty.
    // The amount is a non-const reference and needs a variable even where it carries nothing.
    int Kopf() {
        double w = 0;
        return WriteMD(f, 1, TDatumZeit{}, w, m);
    }
    // Takes the amount by value, so what WriteMD leaves in it is lost to the caller. Tests that
    // look at the amount afterwards call WriteMD directly.
    int Wert(const TDatumZeit& t, double w) { return WriteMD(f, 2, t, w, m); }
    int Ausfall(const TDatumZeit& t) {
        double w = 0;
        return WriteMD(f, 4, t, w, m);
    }
    int Schluss(const TDatumZeit& t) {
        double w = 0;
        return WriteMD(f, 3, t, w, m);
    }
    // Reads m.Ende at the moment of the call, hence after the header was written, so the close
    // uses whatever mode 1 left in the memo.
    int Schluss() { return Schluss(m.Ende); }

    // Closes first so that the bytes read back are the complete file. Nothing can be written
    // through f afterwards, which is why tests call this, Zeilen or Daten as their last step and
    // keep the result.
    std::string Text() {
        EXPECT_TRUE(f.Close());
        return testhilfe::LiesBytes(pfad_);
    }
    std::vector<std::string> Zeilen() { return InZeilen(Text()); }
    // The lines after header line 2 and the comment lines.
    std::vector<std::string> Daten() {
        auto z = Zeilen();
        if (z.size() < 2 || z[1].size() < 63) {
            ADD_FAILURE() << "no header";
            return {};
        }
        // The character at index 62 is the number of comment lines: '0' leaves the data starting
        // at line index 2, '9' at index 11.
        const std::size_t kopf = 2 + static_cast<std::size_t>(z[1][62] - '0');
        return std::vector<std::string>(z.begin() + static_cast<std::ptrdiff_t>(kopf), z.end());
    }

    TextWriter f;
    TMDMemo m;

private:
    std::string pfad_;
};

// An empty fixture counts as a failure, so that an empty output can never pass by being equal to
// it.
std::string Fixture(const std::string& name) {
    const std::string t = testhilfe::LiesBytes(std::string(REGEN_FIXTURE_DIR) + "/mdwriter/" + name);
    EXPECT_FALSE(t.empty()) << name;
    return t;
}

// Header with station rule, wide coordinates, aligned start and end, comments
// 1 and 3 around a blank one; data with the interval-end rule, the tie
// rounding of 0.125 mm, a missing interval, a zero day and the end line.
TEST(MDWriter, WholeFileByteForByte) {
    MDDatei d;
    d.m.Station = " ab 1";
    d.m.Name = "Musterstadt Klaeranlage";
    d.m.X = 3512345.678;
    d.m.Y = 5701234.5;
    d.m.Z = 123.456;
    d.m.Zeilen[0] = "Kommentar eins";
    d.m.Zeilen[1] = "   ";
    d.m.Zeilen[2] = "drei";
    d.m.Anfang = DZ(1, 5, 2020, 7, 33, 20);
    d.m.Ende = DZ(3, 5, 2020, 12, 7);
    ASSERT_EQ(d.Kopf(), 0);
    EXPECT_EQ(d.Wert(DZ(1, 5, 2020, 7, 40), 0.30), 0);
    // 0.125 at a resolution of 100 is 12.5, exactly between two whole values. The amount one
    // second after 07:45 belongs to the next interval and must not be added to this one.
    EXPECT_EQ(d.Wert(DZ(1, 5, 2020, 7, 45), 0.125), 0);
    EXPECT_EQ(d.Wert(DZ(1, 5, 2020, 7, 45, 1), 1.00), 0);
    EXPECT_EQ(d.Wert(DZ(3, 5, 2020, 9, 5), -1), 0);
    EXPECT_EQ(d.Wert(DZ(3, 5, 2020, 10, 0), 2.5), 0);
    EXPECT_EQ(d.Schluss(), 0);
    // The valid amounts are 0.30 + 0.125 + 1.00 + 2.5 = 3.925, or 392.5 hundredths. A rest of +0.5
    // means the file holds 393, so the tie went up. The -1 is a missing mark and takes no part in
    // the sum.
    EXPECT_NEAR(d.m.RundungsRest, 0.5, 1e-9);
    EXPECT_EQ(d.m.Station, "AB1_");
    EXPECT_EQ(d.Text(), Fixture("kopf_und_zeilen.md"));
}

TEST(MDWriter, OutageAcrossDaysByteForByte) {
    MDDatei d;
    d.m.Anfang = DZ(3, 5, 2020, 13, 0);
    d.m.Ende = DZ(6, 5, 2020, 10, 0);
    ASSERT_EQ(d.Kopf(), 0);
    EXPECT_EQ(d.Wert(DZ(3, 5, 2020, 13, 30), 0.5), 0);
    EXPECT_EQ(d.Ausfall(DZ(3, 5, 2020, 14, 0)), 0);
    // The outage stays open in the memo from mode 4 until a later amount ends it. Nothing but this
    // flag tells a caller that the time since 14:00 is still to be filled as missing.
    EXPECT_TRUE(d.m.AusfallOffen);
    EXPECT_EQ(d.Wert(DZ(6, 5, 2020, 9, 10), 1.2), 0);
    EXPECT_FALSE(d.m.AusfallOffen);
    EXPECT_EQ(d.Schluss(), 0);
    EXPECT_EQ(d.Text(), Fixture("ausfall.md"));
}

// The time of an amount is the end of its interval and belongs to it: 10:05:00 falls into 10:00 to
// 10:05, while 10:05:01 already falls into 10:05 to 10:10. Midnight therefore counts as the
// twelfth interval of the previous day's 23:00 line.
TEST(MDWriter, AmountGoesToTheIntervalItEnds) {
    struct Fall {
        TDatumZeit zeit;
        const char* zeile;   // stamp of the line that holds the value
        int index;           // 1-based position in that line
    };
    const Fall faelle[] = {
        {DZ(1, 5, 2020, 10, 5), "01052020100000", 1},
        {DZ(1, 5, 2020, 10, 5, 1), "01052020100000", 2},
        {DZ(2, 5, 2020, 0, 0), "01052020230000", 12},
        {DZ(1, 5, 2020, 24, 5), "02052020000000", 1},   // hour 24 is the next day
        {DZ(1, 5, 20, 11, 0), "01052020100000", 12},    // two-digit year
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        MDDatei d;
        d.m.Anfang = DZ(1, 5, 2020, 10, 0);
        d.m.Ende = DZ(2, 5, 2020, 1, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Wert(f.zeit, 0.07), 0);
        ASSERT_EQ(d.Schluss(), 0);
        std::vector<std::string> daten;
        // An "N" or "E" line is four characters of station, a blank, fourteen of time stamp and
        // the mark, 20 in all. Longer lines hold values, and exactly one of them may be left.
        for (const std::string& z : d.Daten())
            if (z.size() > 20) daten.push_back(z);
        ASSERT_EQ(daten.size(), 1u);
        EXPECT_EQ(daten[0].substr(5, 14), f.zeile);
        // 0.07 in hundredths is 7. For index 2 this gives one zero, the 7 and ten zeros, so the
        // line always has twelve values.
        std::string erwartet = Mal(f.index - 1, 0) + Werte({7}) + Mal(12 - f.index, 0);
        EXPECT_EQ(daten[0].substr(20), erwartet);
    }
}

// The start moves back and the end moves forward to a line start counted from midnight. With 1
// minute a line covers 12 minutes: 07:33 is minute 453, 37 whole lines end at 444, so the start is
// 07:24; the end 07:47 is minute 467 and moves up to 468, 07:48. An end already on a line start
// stays there. Interval 60 is different: only the seconds are dropped.
TEST(MDWriter, HeaderAlignsStartAndEndToLineStarts) {
    struct Fall {
        int intervall;
        TDatumZeit anfang, ende;
        const char* start;
        const char* endeText;
    };
    // Intervals 2 and 3 put ten values on a line, so their lines last 20 and 30 minutes. The row
    // with interval 10 has an end before its start and is still accepted: 07:00 moves up to 08:00.
    // The last row needs hours beyond 23 carried into the next day before the alignment, so 24:10
    // on 1 May becomes 00:00 on 2 May.
    const Fall faelle[] = {
        {5, DZ(1, 5, 2020, 7, 33), DZ(1, 5, 2020, 12, 7), "01052020070000", "01052020130000"},
        {5, DZ(1, 5, 2020, 7, 33), DZ(1, 5, 2020, 12, 0), "01052020070000", "01052020120000"},
        {1, DZ(1, 5, 2020, 7, 33), DZ(1, 5, 2020, 7, 47), "01052020072400", "01052020074800"},
        {2, DZ(1, 5, 2020, 7, 33), DZ(1, 5, 2020, 7, 40, 30), "01052020072000", "01052020080000"},
        {3, DZ(1, 5, 2020, 7, 33), DZ(31, 12, 2020, 23, 45), "01052020073000", "01012021000000"},
        {10, DZ(1, 5, 2020, 7, 33), DZ(1, 5, 2020, 7, 0), "01052020060000", "01052020080000"},
        {15, DZ(1, 5, 2020, 7, 33), DZ(1, 5, 2020, 9, 0), "01052020060000", "01052020090000"},
        {20, DZ(1, 5, 2020, 7, 33), DZ(1, 5, 2020, 9, 0), "01052020040000", "01052020120000"},
        {30, DZ(1, 5, 2020, 7, 33), DZ(1, 5, 2020, 13, 0), "01052020060000", "01052020180000"},
        {60, DZ(1, 5, 2020, 7, 33, 45), DZ(1, 5, 2020, 19, 33), "01052020073300", "01052020193300"},
        {5, DZ(1, 5, 20, 24, 10), DZ(2, 5, 20, 25, 0), "02052020000000", "03052020010000"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.intervall) + " " + f.start);
        MDDatei d;
        d.m.QuellIntervall = d.m.ZielIntervall = f.intervall;
        d.m.Anfang = f.anfang;
        d.m.Ende = f.ende;
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Schluss(), 0);
        auto z = d.Zeilen();
        ASSERT_GE(z.size(), 3u);
        EXPECT_EQ(z[1].substr(30, 14), f.start);
        EXPECT_EQ(z[1].substr(44, 14), f.endeText);
        // The end line must repeat the aligned end from the header, not the time the caller had
        // set.
        EXPECT_EQ(z.back().substr(5), std::string(f.endeText) + "E");
    }
}

// The field holds the power of ten that one unit stands for: a resolution of 100 gives -2, because
// 100 units make 1. Zero and negative resolutions fall back to -2.
TEST(MDWriter, ScaleDigitFollowsResolution) {
    const std::pair<int, const char*> faelle[] = {
        {1, "   -0"}, {10, "   -1"}, {100, "   -2"}, {1000, "   -3"}, {0, "   -2"}, {-1000, "   -2"},
    };
    for (const auto& [aufloesung, feld] : faelle) {
        MDDatei d;
        d.m.Aufloesung = aufloesung;
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Schluss(), 0);
        EXPECT_EQ(d.Zeilen()[1].substr(25, 5), feld) << aufloesung;
    }
}

// The number in a comment line is its index plus 3, so index 7 is the first with two digits, and
// its text starts one column further right. The file has 13 lines: two of header, nine of
// comments, one "N" line for the empty day and the end line.
TEST(MDWriter, CommentLinesEightAndNineMoveOneColumn) {
    MDDatei d;
    d.m.ZielIntervall = 0;   // takes the source interval
    d.m.QuellIntervall = 10;
    d.m.Zeilen[7] = "acht";
    d.m.Zeilen[8] = "neun\r\nTEST 01052020000000E";   // a line break must not reach the file
    d.m.Name = "Ein sehr langer Stationsname mit Ueberlaenge";
    ASSERT_EQ(d.Kopf(), 0);
    ASSERT_EQ(d.Schluss(), 0);
    // The replacement for 0 is written back into the memo, so later calls see the interval in use.
    EXPECT_EQ(d.m.ZielIntervall, 10);
    const auto z = d.Zeilen();
    ASSERT_EQ(z.size(), 13u);
    // The name is cut to its 30 columns. A longer one would push every field behind it out of
    // place, which the fixed line length of 79 checks as well.
    EXPECT_EQ(z[0].substr(20, 30), "Ein sehr langer Stationsname m");
    EXPECT_EQ(z[0].size(), 79u);
    EXPECT_EQ(z[1], std::string("TEST  0 0   0 2 0 0    10   -2") + "01052020000000" +
                        "02052020000000" + "    9N    MM/IB");
    EXPECT_EQ(z[2], "TEST  0 0   0 3 0 0 ");
    EXPECT_EQ(z[8], "TEST  0 0   0 9 0 0 ");
    EXPECT_EQ(z[9], "TEST  0 0   0 10 0 0 acht");
    EXPECT_EQ(z[10], "TEST  0 0   0 11 0 0 neun  TEST 01052020000000E");
}

// Blanks and tabs are removed first, then letters turn to capitals, and the result is cut or
// filled with underscores to four characters: " ab 1" becomes "AB1_". The fixed width matters
// because each column behind the station is counted from it.
TEST(MDWriter, StationRule) {
    const std::pair<const char*, const char*> faelle[] = {
        {" ab 1", "AB1_"}, {"12345", "1234"}, {"", "____"}, {"x\ty z", "XYZ_"}, {"AB12", "AB12"},
    };
    for (const auto& [station, erwartet] : faelle) {
        TMDMemo m;
        TextWriter f;
        m.Station = station;
        double w = 0;
        EXPECT_EQ(WriteMD(f, 0, TDatumZeit{}, w, m), 0);   // another mode only normalises
        EXPECT_EQ(m.Station, erwartet);
    }
}

// Without NullSaetze a line of zeros is left out and a whole day of zeros shrinks to one "N" line.
// StartZeile forces the first line out even if it holds only zeros, so that the file shows where
// it begins.
TEST(MDWriter, ZeroLinesStartLineAndZeroDays) {
    struct Fall {
        bool nullSaetze, startZeile;
        std::vector<std::string> daten;
    };
    // 09:30 ends the sixth interval of the 09:00 line, hence five zeros before the 20 and six
    // after it.
    const std::string mitWert = "TEST 03052020090000 " + Mal(5, 0) + Werte({20}) + Mal(6, 0);
    const Fall faelle[] = {
        // The first day, begun at 07:00, gets no "N" line; the next one does.
        {false, false, {"TEST 02052020000000N", mitWert, "TEST 03052020100000E"}},
        {false, true,
         {"TEST 01052020070000 " + Mal(12, 0), "TEST 02052020000000N", mitWert,
          "TEST 03052020100000E"}},
    };
    for (const Fall& f : faelle) {
        MDDatei d;
        d.m.NullSaetze = f.nullSaetze;
        d.m.StartZeile = f.startZeile;
        d.m.Anfang = DZ(1, 5, 2020, 7, 0);
        d.m.Ende = DZ(3, 5, 2020, 10, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Wert(DZ(3, 5, 2020, 9, 30), 0.2), 0);
        ASSERT_EQ(d.Schluss(), 0);
        EXPECT_EQ(d.Daten(), f.daten) << f.startZeile;
    }
    MDDatei d;
    d.m.NullSaetze = true;
    d.m.Anfang = DZ(1, 5, 2020, 7, 0);
    d.m.Ende = DZ(3, 5, 2020, 10, 0);
    ASSERT_EQ(d.Kopf(), 0);
    ASSERT_EQ(d.Wert(DZ(3, 5, 2020, 9, 30), 0.2), 0);
    ASSERT_EQ(d.Schluss(), 0);
    const auto daten = d.Daten();
    ASSERT_EQ(daten.size(), 17u + 24u + 10u + 1u);   // 07..23 h, a whole day, 00..09 h, end
    EXPECT_EQ(daten[0], "TEST 01052020070000 " + Mal(12, 0));
    // 17 lines of the first day and 24 of the second come before 3 May, so its 09:00 line is at 17
    // + 24 + 9 = 50.
    EXPECT_EQ(daten[50], mitWert);
    // Index 19 is the mark column. With NullSaetze the zeros are written out, so no day may be
    // shortened to "N" as well.
    for (const auto& z : daten) EXPECT_NE(z[19], 'N') << z;
}

// Twelve hourly values cover half a day, so the lines run from 07:33 to 19:33 and on, not from
// midnight. The 59 seconds of the start are dropped; if they stayed, 08:33:00 would no longer be
// the end of the first interval.
TEST(MDWriter, IntervalSixtyStartsLinesAtTheStart) {
    MDDatei d;
    d.m.QuellIntervall = d.m.ZielIntervall = 60;
    d.m.Anfang = DZ(1, 5, 2020, 7, 33, 59);
    d.m.Ende = DZ(2, 5, 2020, 7, 33);
    ASSERT_EQ(d.Kopf(), 0);
    ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 8, 33), 1.0), 0);
    ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 20, 33), 0.5), 0);
    ASSERT_EQ(d.Schluss(), 0);
    const std::vector<std::string> erwartet = {
        "TEST 01052020073300 " + Werte({100}) + Mal(11, 0),
        "TEST 01052020193300 " + Werte({50}) + Mal(11, 0),
        "TEST 02052020073300E",
    };
    EXPECT_EQ(d.Daten(), erwartet);
}

// The close must write out a line that has only its first interval filled, and then move the end
// line behind it. Otherwise the 0.4 would be lost, or the end line would carry a time before data
// already written.
TEST(MDWriter, CloseKeepsAnAmountInTheFirstIntervalOfALine) {
    struct Fall {
        const char* name;
        int intervall;
        TDatumZeit ende, zeit;
        std::vector<std::string> daten;
    };
    const Fall faelle[] = {
        // Data that ran past Ende into the first interval of the next line.
        {"past the end", 5, DZ(1, 5, 2020, 13, 0), DZ(1, 5, 2020, 13, 5),
         {"TEST 01052020130000 " + Werte({40}) + Mal(11, 0), "TEST 01052020140000E"}},
        // Interval 7 leaves Ende where it is (12:50), inside the first interval
        // (12:48-12:55) of the line after 11:24.
        {"end inside a line's first interval", 7, DZ(1, 5, 2020, 12, 50), DZ(1, 5, 2020, 12, 50),
         {"TEST 01052020124800 " + Werte({40}) + Mal(11, 0), "TEST 01052020141200E"}},
    };
    // In the second case a line lasts 12 * 7 = 84 minutes and the lines count from 10:00: 11:24,
    // 12:48 and 14:12. The amount at 12:50 falls into the 12:48 line, so the end line moves to
    // 14:12.
    for (const Fall& f : faelle) {
        MDDatei d;
        d.m.QuellIntervall = d.m.ZielIntervall = f.intervall;
        d.m.Anfang = DZ(1, 5, 2020, 10, 0);
        d.m.Ende = f.ende;
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Wert(f.zeit, 0.4), 0);
        ASSERT_EQ(d.Schluss(), 0);
        EXPECT_EQ(d.Daten(), f.daten) << f.name;
    }
}

// Ten values of 3 minutes make a line of 30 minutes, so 10:30 is the tenth and last interval of
// the 10:00 line, and the end line follows directly. WerteProZeile is set by the header call.
TEST(MDWriter, IntervalsTwoAndThreeHaveTenValues) {
    MDDatei d;
    d.m.QuellIntervall = d.m.ZielIntervall = 3;
    d.m.Anfang = DZ(1, 5, 2020, 10, 0);
    d.m.Ende = DZ(1, 5, 2020, 10, 30);
    ASSERT_EQ(d.Kopf(), 0);
    EXPECT_EQ(d.m.WerteProZeile, 10);
    ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 30), 0.1), 0);
    ASSERT_EQ(d.Schluss(), 0);
    const std::vector<std::string> erwartet = {
        "TEST 01052020100000 " + Mal(9, 0) + Werte({10}),
        "TEST 01052020103000E",
    };
    EXPECT_EQ(d.Daten(), erwartet);
}

// With Aufteilen a long amount is shared out over the target intervals of the source interval that
// ends at its time. What is written must still add up to the amount, even where it does not divide
// evenly.
TEST(MDWriter, SplitSpreadsLongSourceIntervals) {
    {
        SCOPED_TRACE("15 -> 5");
        // 1.00 over three intervals gives 33, 33 and 34, which add up to 100. The second amount at
        // 10:15 goes whole into the current interval: 34 + 50 = 84. 0.31 becomes 10, 10 and 11,
        // again with the spare unit in the last interval.
        MDDatei d;
        d.m.Aufteilen = true;
        d.m.QuellIntervall = 15;
        d.m.Anfang = DZ(1, 5, 2020, 10, 0);
        d.m.Ende = DZ(1, 5, 2020, 11, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 15), 1.00), 0);
        ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 15), 0.50), 0);   // within the interval: booked whole
        ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 45), 0.31), 0);
        ASSERT_EQ(d.Schluss(), 0);
        const std::vector<std::string> erwartet = {
            "TEST 01052020100000 " + Werte({33, 33, 84, 0, 0, 0, 10, 10, 11, 0, 0, 0}),
            "TEST 01052020110000E",
        };
        EXPECT_EQ(d.Daten(), erwartet);
    }
    {
        // The window of a 2-hour amount starts two hours before its time,
        // here in the year before.
        SCOPED_TRACE("120 -> 30");
        // 0.8 over 120 / 30 = 4 intervals is 0.2 each. The window runs from 23:00 to 01:00, so two
        // shares close the old year's last line and two open the first line of the new year.
        MDDatei d;
        d.m.Aufteilen = true;
        d.m.QuellIntervall = 120;
        d.m.ZielIntervall = 30;
        d.m.Anfang = DZ(31, 12, 2019, 18, 0);
        d.m.Ende = DZ(1, 1, 2020, 6, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Wert(DZ(1, 1, 2020, 1, 0), 0.8), 0);
        ASSERT_EQ(d.Schluss(), 0);
        const std::vector<std::string> erwartet = {
            "TEST 31122019180000 " + Mal(10, 0) + Werte({20, 20}),
            "TEST 01012020000000 " + Werte({20, 20}) + Mal(10, 0),
            "TEST 01012020060000E",
        };
        EXPECT_EQ(d.Daten(), erwartet);
    }
    {
        // A missing long amount makes every interval of its window missing.
        SCOPED_TRACE("missing");
        MDDatei d;
        d.m.Aufteilen = true;
        d.m.QuellIntervall = 15;
        d.m.Anfang = DZ(1, 5, 2020, 10, 0);
        d.m.Ende = DZ(1, 5, 2020, 11, 0);
        ASSERT_EQ(d.Kopf(), 0);
        // The window is 10:15 to 10:30, the fourth to sixth intervals. The three before it stay 0,
        // since nothing marked them as missing.
        ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 30), -1), 0);
        ASSERT_EQ(d.Schluss(), 0);
        EXPECT_EQ(d.Daten()[0], "TEST 01052020100000S" + Mal(3, 0) + Mal(3, -9999) + Mal(6, 0));
    }
    {
        // A missing interval inside the window keeps its mark and gets no share.
        SCOPED_TRACE("missing interval in the window");
        // 3.0 over three intervals is 1.00 each, and the two open ones get 100, not 150: the share
        // of the missing interval is not handed on to the others. The written sum is therefore 200
        // and not 300.
        MDDatei d;
        d.m.Aufteilen = true;
        d.m.QuellIntervall = 15;
        d.m.Anfang = DZ(1, 5, 2020, 10, 0);
        d.m.Ende = DZ(1, 5, 2020, 11, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 5), -1), 0);
        ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 15), 3.0), 0);
        ASSERT_EQ(d.Schluss(), 0);
        EXPECT_EQ(d.Daten()[0], "TEST 01052020100000S" + Werte({-9999, 100, 100}) + Mal(9, 0));
    }
}

// The later call decides. A valid amount replaces the missing mark, and a missing mark discards
// the 50 already booked, so the order in which a caller passes them matters.
TEST(MDWriter, MissingAndValidInOneInterval) {
    struct Fall {
        double erst, dann;
        std::string zeile;
    };
    const Fall faelle[] = {
        {-1, 0.5, "TEST 01052020100000 " + Werte({50}) + Mal(11, 0)},
        {0.5, -1, "TEST 01052020100000S" + Werte({-9999}) + Mal(11, 0)},
    };
    for (const Fall& f : faelle) {
        MDDatei d;
        d.m.Anfang = DZ(1, 5, 2020, 10, 0);
        d.m.Ende = DZ(1, 5, 2020, 11, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 2), f.erst), 0);
        ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 4), f.dann), 0);
        ASSERT_EQ(d.Schluss(), 0);
        EXPECT_EQ(d.Daten()[0], f.zeile);
    }
}

// The return value is 0 for a taken and for an ignored amount alike. The only difference a caller
// can see is the amount itself, which is set to 0 once it is booked, so this test calls WriteMD
// directly.
TEST(MDWriter, LateAmountIsIgnoredAndKept) {
    MDDatei d;
    d.m.Anfang = DZ(1, 5, 2020, 10, 0);
    d.m.Ende = DZ(1, 5, 2020, 11, 0);
    ASSERT_EQ(d.Kopf(), 0);
    double w = 0.4;
    ASSERT_EQ(WriteMD(d.f, 2, DZ(1, 5, 2020, 10, 20), w, d.m), 0);
    EXPECT_EQ(w, 0.0);
    w = 0.3;
    ASSERT_EQ(WriteMD(d.f, 2, DZ(1, 5, 2020, 10, 10), w, d.m), 0);
    EXPECT_EQ(w, 0.3);   // before the current interval: left to the caller
    ASSERT_EQ(d.Schluss(), 0);
    EXPECT_EQ(d.Daten()[0], "TEST 01052020100000 " + Mal(3, 0) + Werte({40}) + Mal(8, 0));
}

// Outage steps of the file that the outage fixture does not reach.
TEST(MDWriter, OutageEdges) {
    {
        // Intervals whose lines do not start at midnight: the line that holds
        // the values before the outage is completed, not replaced by an "A" line.
        SCOPED_TRACE("line across midnight");
        // Lines start at 07:00 and 19:00, so even the whole missing days 2 and 3 May are written
        // as value lines. The outage time marks the interval it ends: 21:00 is the second of the
        // 19:00 line, right after the 100. The amount at 10:00 on 4 May leaves two missing
        // intervals before it.
        MDDatei d;
        d.m.QuellIntervall = d.m.ZielIntervall = 60;
        d.m.Anfang = DZ(1, 5, 2020, 7, 0);
        d.m.Ende = DZ(4, 5, 2020, 19, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 20, 0), 1.0), 0);
        ASSERT_EQ(d.Ausfall(DZ(1, 5, 2020, 21, 0)), 0);
        ASSERT_EQ(d.Wert(DZ(4, 5, 2020, 10, 0), 0.5), 0);
        ASSERT_EQ(d.Schluss(), 0);
        const std::vector<std::string> erwartet = {
            "TEST 01052020190000S" + Werte({100}) + Mal(11, -9999),
            "TEST 02052020070000S" + Mal(12, -9999),
            "TEST 02052020190000S" + Mal(12, -9999),
            "TEST 03052020070000S" + Mal(12, -9999),
            "TEST 03052020190000S" + Mal(12, -9999),
            "TEST 04052020070000S" + Werte({-9999, -9999, 50}) + Mal(9, 0),
            "TEST 04052020190000E",
        };
        EXPECT_EQ(d.Daten(), erwartet);
    }
    {
        // An outage ended by a zero: the zero day after the "A" days gets
        // its own date in the "N" line.
        SCOPED_TRACE("zero after outage days");
        // The outage starts in the last interval of the 09:00 line. 4 and 5 May are missing as
        // whole days. The 0.0 at 00:05 is a real measurement, so 6 May is a day of zeros and not
        // part of the outage.
        MDDatei d;
        d.m.Anfang = DZ(3, 5, 2020, 9, 0);
        d.m.Ende = DZ(7, 5, 2020, 0, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Wert(DZ(3, 5, 2020, 9, 5), 0.1), 0);
        ASSERT_EQ(d.Ausfall(DZ(3, 5, 2020, 10, 0)), 0);
        ASSERT_EQ(d.Wert(DZ(6, 5, 2020, 0, 5), 0.0), 0);
        ASSERT_EQ(d.Schluss(), 0);
        const auto daten = d.Daten();
        // One line from 09:00, fourteen from 10:00 to 23:00, two "A" days, one "N" day and the end
        // line make 19.
        ASSERT_EQ(daten.size(), 19u);
        EXPECT_EQ(daten[0], "TEST 03052020090000S" + Werte({10}) + Mal(10, 0) + Werte({-9999}));
        EXPECT_EQ(daten[1], "TEST 03052020100000S" + Mal(12, -9999));
        EXPECT_EQ(daten[15], "TEST 04052020000000A");
        EXPECT_EQ(daten[16], "TEST 05052020000000A");
        EXPECT_EQ(daten[17], "TEST 06052020000000N");
        EXPECT_EQ(daten[18], "TEST 07052020000000E");
    }
    {
        // An outage ended by an amount at the following midnight: that last
        // day is filled interval by interval and the amount ends it.
        SCOPED_TRACE("amount at midnight");
        // Midnight of 5 May is the last interval of 4 May. That day is then not missing as a whole
        // and must not become an "A" line, or the 0.3 would have no place: one line at 23:00, 24
        // hourly lines and the end line make 26.
        MDDatei d;
        d.m.Anfang = DZ(3, 5, 2020, 23, 0);
        d.m.Ende = DZ(5, 5, 2020, 1, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Ausfall(DZ(3, 5, 2020, 23, 0)), 0);
        ASSERT_EQ(d.Wert(DZ(5, 5, 2020, 0, 0), 0.3), 0);
        ASSERT_EQ(d.Schluss(), 0);
        const auto daten = d.Daten();
        ASSERT_EQ(daten.size(), 26u);
        EXPECT_EQ(daten[0], "TEST 03052020230000S" + Mal(12, -9999));
        EXPECT_EQ(daten[1], "TEST 04052020000000S" + Mal(12, -9999));
        EXPECT_EQ(daten[24], "TEST 04052020230000S" + Mal(11, -9999) + Werte({30}));
        EXPECT_EQ(daten[25], "TEST 05052020010000E");
    }
    {
        // Closed while open, a month on, on the same day of the month: every
        // whole day is an "A" line.
        SCOPED_TRACE("month");
        // 3 to 31 May are 29 days, and 1 and 2 June bring them to 31, followed by the end line.
        // Comparing only the day of the month would take the start and the close for the same day.
        MDDatei d;
        d.m.Anfang = DZ(3, 5, 2020, 0, 0);
        d.m.Ende = DZ(3, 6, 2020, 0, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Ausfall(DZ(3, 5, 2020, 0, 0)), 0);
        ASSERT_EQ(d.Schluss(DZ(3, 6, 2020, 0, 0)), 0);
        const auto daten = d.Daten();
        ASSERT_EQ(daten.size(), 32u);
        EXPECT_EQ(daten[0], "TEST 03052020000000A");
        EXPECT_EQ(daten[30], "TEST 02062020000000A");
        EXPECT_EQ(daten[31], "TEST 03062020000000E");
    }
    {
        // Closed while an outage that began in the last intervals is open: the
        // intervals up to the close stay missing, not 0.
        SCOPED_TRACE("open at the close");
        // 00:47 lies in the tenth interval, 00:45 to 00:50, so the tenth to twelfth are missing. A
        // close at 00:57 falls into the twelfth interval just as 01:00 does, and both must give
        // the same file.
        for (const TDatumZeit& schluss : {DZ(1, 5, 2020, 0, 57), DZ(1, 5, 2020, 1, 0)}) {
            MDDatei d;
            d.m.Anfang = DZ(1, 5, 2020, 0, 0);
            d.m.Ende = DZ(1, 5, 2020, 1, 0);
            ASSERT_EQ(d.Kopf(), 0);
            ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 0, 5), 0.4), 0);
            ASSERT_EQ(d.Ausfall(DZ(1, 5, 2020, 0, 47)), 0);
            ASSERT_EQ(d.Schluss(schluss), 0);
            const std::vector<std::string> erwartet = {
                "TEST 01052020000000S" + Werte({40}) + Mal(8, 0) + Mal(3, -9999),
                "TEST 01052020010000E",
            };
            EXPECT_EQ(d.Daten(), erwartet) << ZeitText5(schluss);
        }
    }
    {
        // A second mode 4 while one is open carries the outage forward to
        // its day; a mode 4 before the line being built only opens it.
        SCOPED_TRACE("carried forward");
        // The second call fills the time up to the start of 3 May, so 2 May becomes an "A" line.
        // Its 06:00 is not kept as a new outage start: the 0.2 at 00:10 ends the outage, with one
        // missing interval before it and zeros after it.
        MDDatei d;
        d.m.Anfang = DZ(1, 5, 2020, 22, 0);
        d.m.Ende = DZ(4, 5, 2020, 1, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Ausfall(DZ(1, 5, 2020, 23, 0)), 0);
        ASSERT_EQ(d.Ausfall(DZ(3, 5, 2020, 6, 0)), 0);
        ASSERT_EQ(d.Ausfall(DZ(2, 5, 2020, 12, 0)), 0);
        ASSERT_EQ(d.Wert(DZ(3, 5, 2020, 0, 10), 0.2), 0);
        ASSERT_EQ(d.Schluss(), 0);
        const std::vector<std::string> erwartet = {
            "TEST 01052020220000S" + Mal(11, 0) + Werte({-9999}),
            "TEST 01052020230000S" + Mal(12, -9999),
            "TEST 02052020000000A",
            "TEST 03052020000000S" + Werte({-9999, 20}) + Mal(10, 0),
            "TEST 04052020010000E",
        };
        EXPECT_EQ(d.Daten(), erwartet);
    }
}

// Times a caller may pass by mistake: none may hang the writer or reach the
// file, and each is reported.
TEST(MDWriter, InvalidTimesAreRefused) {
    struct Fall {
        const char* name;
        TDatumZeit zeit;
        int fehler;
    };
    // Where date and time are both bad, as after a failed parse, the time error is the one
    // reported. Hours a little above 23 are accepted elsewhere in these tests, but 40 is not. The
    // huge hour, turned into minutes, would not fit into 32 bits.
    const Fall faelle[] = {
        {"failed parse", DZ(-1, -1, -1, -1, -1, -1), kWriteMDFehlerZeit},
        {"failed date", DZ(-1, -1, -1, 10, 0), kWriteMDFehlerDatum},
        {"31 February", DZ(31, 2, 2020, 10, 0), kWriteMDFehlerDatum},
        {"after 2047", DZ(1, 1, 2100, 10, 0), kWriteMDFehlerDatum},
        {"before 1948", DZ(1, 1, 1900, 10, 0), kWriteMDFehlerDatum},
        {"hour 40", DZ(1, 5, 2020, 40, 0), kWriteMDFehlerZeit},
        {"huge hour", DZ(1, 5, 2020, 2000000000, 0), kWriteMDFehlerZeit},
    };
    // Writes the same small file each time, with the bad call between two good amounts if falsch
    // is given. Without it neither pointer is touched, and the result serves as the reference.
    auto lauf = [](MDDatei& d, int modus, const TDatumZeit* falsch, int* fehler) {
        d.m.Anfang = DZ(1, 5, 2020, 10, 0);
        d.m.Ende = DZ(1, 5, 2020, 12, 0);
        EXPECT_EQ(d.Kopf(), 0);
        EXPECT_EQ(d.Wert(DZ(1, 5, 2020, 10, 20), 0.4), 0);
        if (falsch) {
            double w = 0.7;
            *fehler = WriteMD(d.f, modus, *falsch, w, d.m);
            // A refused amount is left with the caller, like a late one. Mode 4 takes no amount,
            // so there is nothing to check for it.
            if (modus == 2) {
                EXPECT_EQ(w, 0.7);
            }
        }
        EXPECT_EQ(d.Wert(DZ(1, 5, 2020, 11, 20), 0.6), 0);
        EXPECT_EQ(d.Schluss(), 0);
        return d.Text();
    };
    // Comparing whole files proves that a refused call also leaves no trace in the memo, such as
    // an open outage or a moved interval, that would change what the later 0.6 writes.
    MDDatei ohne;
    const std::string sauber = lauf(ohne, 0, nullptr, nullptr);
    for (const Fall& f : faelle) {
        for (int modus : {2, 4}) {
            SCOPED_TRACE(std::string(f.name) + " mode " + std::to_string(modus));
            MDDatei d;
            int fehler = 0;
            EXPECT_EQ(lauf(d, modus, &f.zeit, &fehler), sauber);
            EXPECT_EQ(fehler, f.fehler);
        }
    }
}

TEST(MDWriter, CloseEndsEvenWithABadOutageEnd) {
    // The first time is not valid at all, the second is valid but lies before the start of the
    // file. The close must get past both, even though an open outage would normally be filled up
    // to that time.
    const TDatumZeit enden[] = {DZ(-1, -1, -1, -1, -1, -1), DZ(1, 5, 2020, 12, 0)};
    for (const TDatumZeit& bis : enden) {
        MDDatei d;
        d.m.Anfang = DZ(1, 5, 2020, 22, 0);
        d.m.Ende = DZ(2, 5, 2020, 2, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Ausfall(DZ(1, 5, 2020, 23, 55)), 0);
        ASSERT_EQ(d.Ausfall(DZ(2, 5, 2020, 0, 10)), 0);   // now at 00:00 of 02.05.
        double w = 0;
        const int fehler = WriteMD(d.f, 3, bis, w, d.m);
        // The bad time is still reported, but unlike in modes 2 and 4 the work is done all the
        // same and the end line is written. A time that merely lies too early is no error.
        EXPECT_EQ(fehler, bis.Tag < 0 ? kWriteMDFehlerZeit : 0);
        const auto daten = d.Daten();
        ASSERT_FALSE(daten.empty());
        EXPECT_EQ(daten.back().substr(19), "E");
        // The file covers four hours, so a few lines are enough. The bound catches a close that
        // runs on past Ende while filling the outage.
        EXPECT_LE(daten.size(), 6u);
    }
}

// A target interval of 0 is replaced by the source interval, so it only fails if the source is 0
// too; a negative one is never replaced. A failed header call also blocks the calls after it,
// which return the same code and leave the file empty instead of writing data without a header.
TEST(MDWriter, UnusableStartOrIntervalWritesNothing) {
    struct Fall {
        const char* name;
        int quell, ziel;
        TDatumZeit anfang, ende;
        int fehler;
    };
    const Fall faelle[] = {
        {"interval 0", 0, 0, DZ(1, 5, 2020), DZ(2, 5, 2020), kWriteMDFehlerIntervall},
        {"negative interval", 5, -5, DZ(1, 5, 2020), DZ(2, 5, 2020), kWriteMDFehlerIntervall},
        {"start unset", 5, 5, TDatumZeit{}, DZ(2, 5, 2020), kWriteMDFehlerDatum},
        {"end after 2047", 5, 5, DZ(1, 5, 2020), DZ(1, 1, 2060), kWriteMDFehlerDatum},
        {"start minute 99", 5, 5, DZ(1, 5, 2020, 10, 99), DZ(2, 5, 2020), kWriteMDFehlerZeit},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        MDDatei d;
        d.m.QuellIntervall = f.quell;
        d.m.ZielIntervall = f.ziel;
        d.m.Anfang = f.anfang;
        d.m.Ende = f.ende;
        EXPECT_EQ(d.Kopf(), f.fehler);
        EXPECT_EQ(d.Wert(DZ(1, 5, 2020, 10, 0), 1.0), f.fehler);
        EXPECT_EQ(d.Ausfall(DZ(1, 5, 2020, 11, 0)), f.fehler);
        EXPECT_EQ(d.Schluss(), f.fehler);
        EXPECT_EQ(d.Text(), "");
    }
    // The memo holds a usable interval of 5 here, and the calls still fail: it is mode 1 that
    // prepares the writer, not the settings alone.
    MDDatei ohneKopf;   // values and close without mode 1
    EXPECT_EQ(ohneKopf.Wert(DZ(1, 5, 2020, 10, 0), 1.0), kWriteMDFehlerIntervall);
    EXPECT_EQ(ohneKopf.Schluss(), kWriteMDFehlerIntervall);
    EXPECT_EQ(ohneKopf.Text(), "");
}

TEST(MDWriter, ResolutionAndAmountsOutOfRange) {
    {
        // No resolution: hundredths, as the header's scale digit says.
        MDDatei d;
        d.m.Aufloesung = 0;
        d.m.Anfang = DZ(1, 5, 2020, 10, 0);
        d.m.Ende = DZ(1, 5, 2020, 11, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 5), 1.25), 0);
        ASSERT_EQ(d.Schluss(), 0);
        EXPECT_EQ(d.Daten()[0], "TEST 01052020100000 " + Werte({125}) + Mal(11, 0));
    }
    {
        // A value that is no number is missing; one beyond every column
        // (infinite, or split into infinite shares) is too wide.
        MDDatei d;
        d.m.Anfang = DZ(1, 5, 2020, 10, 0);
        d.m.Ende = DZ(1, 5, 2020, 11, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 5), std::nan("")), 0);
        ASSERT_EQ(d.Schluss(), 0);
        EXPECT_EQ(d.Daten()[0], "TEST 01052020100000S" + Werte({-9999}) + Mal(11, 0));
        // A value that is no number must not enter the running rest, since every later sum with it
        // would be no number either.
        EXPECT_EQ(d.m.RundungsRest, 0.0);
    }
    // Both values are far beyond 99999 units, even after division by three. The infinite one also
    // checks that it is treated as too wide and not as missing.
    for (const bool teilen : {false, true}) {
        for (const double w : {1e300, HUGE_VAL}) {
            MDDatei d;
            d.m.Aufteilen = teilen;
            d.m.QuellIntervall = teilen ? 15 : 5;
            d.m.Anfang = DZ(1, 5, 2020, 10, 0);
            d.m.Ende = DZ(1, 5, 2020, 11, 0);
            ASSERT_EQ(d.Kopf(), 0);
            // The split emits its shares at once, else the close emits it.
            EXPECT_EQ(d.Wert(DZ(1, 5, 2020, 10, 15), w), teilen ? kWriteMDFehlerBreite : 0);
            EXPECT_EQ(d.Schluss(), kWriteMDFehlerBreite) << w << " " << teilen;
            // FehlerZeit is the end of the interval that did not fit. With the split that is the
            // first share, ending at 10:05; without it, the whole amount ending at 10:15.
            EXPECT_EQ(MDZeitstempel(d.m.FehlerZeit),
                      MDZeitstempel(DZ(1, 5, 2020, 10, teilen ? 5 : 15)));
        }
    }
}

// A value wider than its five columns would shift its line, and every reader
// would take the wrong columns for it: it is an error with the end of its
// interval, and nothing more is written, no end line either.
TEST(MDWriter, ValueTooWideForItsColumnsIsAnError) {
    struct Fall {
        int aufloesung;
        std::vector<double> mengen;   // booked into 10:05-10:10 one after the other
        int fehler;
    };
    // The limit applies to the rounded number of units, not to the amount. At 100, 999.99 gives
    // 99999 and fits; 999.995 gives 99999.5, which rounds up to 100000 and needs a sixth column.
    // 600 and 500 each fit alone, but their sum is 110000.
    const Fall faelle[] = {
        {100, {999.99}, 0},
        {100, {1000.0}, kWriteMDFehlerBreite},
        {100, {999.994}, 0},           // rounds to 99999
        {100, {999.995}, kWriteMDFehlerBreite},
        {100, {600.0, 500.0}, kWriteMDFehlerBreite},   // the interval's sum counts
        {10, {9999.9}, 0},
        {10, {10000.0}, kWriteMDFehlerBreite},
        {1000, {99.999}, 0},
        {1000, {100.0}, kWriteMDFehlerBreite},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.aufloesung) + " " + std::to_string(f.mengen[0]));
        MDDatei d;
        d.m.Aufloesung = f.aufloesung;
        d.m.Anfang = DZ(1, 5, 2020, 10, 0);
        d.m.Ende = DZ(2, 5, 2020, 12, 0);
        ASSERT_EQ(d.Kopf(), 0);
        ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 5), 1.0), 0);
        for (double w : f.mengen) ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 10), w), 0);
        // The interval is emitted when a later amount arrives.
        EXPECT_EQ(d.Wert(DZ(1, 5, 2020, 10, 15), 2.0), f.fehler);
        // The error stays: later amounts and the close return the same code, so a caller that
        // misses it once still learns of it.
        EXPECT_EQ(d.Wert(DZ(2, 5, 2020, 11, 0), 3.0), f.fehler);
        EXPECT_EQ(d.Schluss(), f.fehler);
        const auto daten = d.Daten();
        if (f.fehler == 0) {
            ASSERT_EQ(daten.size(), 3u);
            // 20 characters before the values plus 12 * 5 for the values.
            EXPECT_EQ(daten[0].size(), 80u) << daten[0];
            EXPECT_EQ(daten[2], "TEST 02052020120000E");
        } else {
            // The 1.0 booked at 10:05 is missing from the file as well. It stands in the same line
            // as the value that did not fit, and that line was never finished.
            EXPECT_EQ(MDZeitstempel(d.m.FehlerZeit), MDZeitstempel(DZ(1, 5, 2020, 10, 10)));
            EXPECT_TRUE(daten.empty()) << daten[0];
        }
    }
}

TEST(MDWriter, WriteFailureIsReported) {
    {
        // When not even the header can be written, the code differs from the one for a file that
        // broke off midway, so a caller can tell the two apart.
        TextWriter f;   // never opened
        TMDMemo m;
        m.QuellIntervall = 5;
        m.Anfang = DZ(1, 5, 2020);
        m.Ende = DZ(2, 5, 2020);
        double w = 0;
        EXPECT_EQ(WriteMD(f, 1, TDatumZeit{}, w, m), kWriteMDFehlerSchreiben);
    }
    // A write that fails midway: the file is incomplete, not uncreated.
    TextWriter f;
    // On Linux this device can be opened, but writing to it fails as on a full disk. A buffering
    // writer notices only when it passes its bytes on, so the header call alone need not fail.
    ASSERT_TRUE(f.Create("/dev/full"));
    TMDMemo m;
    m.Station = "TEST";
    m.NullSaetze = true;
    m.QuellIntervall = 1;
    m.Aufloesung = 100;
    m.Anfang = DZ(1, 1, 2020);
    m.Ende = DZ(1, 1, 2021);
    double w = 0;
    int fehler = WriteMD(f, 1, TDatumZeit{}, w, m);
    TDatumZeit t = DZ(1, 1, 2020);
    // 100000 minutes give about 8333 lines of 82 bytes with their line ends, some 683 kB, so
    // buffered bytes have to be passed on within the loop. The bound ends the test if the error
    // never comes, and t stays well inside 2020.
    for (int i = 0; i < 100000 && fehler == 0; ++i) {
        AddMinuten(1, t);
        w = 0.01;
        fehler = WriteMD(f, 2, t, w, m);
    }
    EXPECT_EQ(fehler, kWriteMDFehlerUnvollstaendig);
    w = 0;
    EXPECT_EQ(WriteMD(f, 3, t, w, m), kWriteMDFehlerUnvollstaendig);
    EXPECT_FALSE(f.Close());
}

// Sum of the written values over the resolution = sum of the amounts plus the
// rounding rest over the resolution, for random series.
TEST(MDWriter, WrittenSumMatchesAmountsAndRoundingRest) {
    struct Fall {
        int quell, ziel, aufloesung;
        bool aufteilen;
    };
    const Fall faelle[] = {{1, 5, 100, false}, {1, 1, 10, false}, {15, 5, 100, true},
                           {60, 10, 1000, true}, {5, 60, 100, false}};
    for (const Fall& f : faelle) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::to_string(f.quell) + "->" + std::to_string(f.ziel) + " seed " +
                         std::to_string(seed));
            // The fixed seeds repeat the same series in every run with the same library, so a
            // failure can be reproduced from the trace above.
            std::mt19937 zufall(seed);
            std::uniform_real_distribution<double> menge(0.0, 3.0);
            // Serves twice: the step is one to five source intervals, which leaves gaps between
            // amounts, and about one amount in five is 0.
            std::uniform_int_distribution<int> luecke(0, 4);
            MDDatei d;
            d.m.QuellIntervall = f.quell;
            d.m.ZielIntervall = f.ziel;
            d.m.Aufloesung = f.aufloesung;
            d.m.Aufteilen = f.aufteilen;
            d.m.Anfang = DZ(30, 12, 2019, 0, 0);
            d.m.Ende = DZ(2, 1, 2020, 0, 0);
            ASSERT_EQ(d.Kopf(), 0);
            TDatumZeit t = d.m.Anfang;
            double summe = 0;
            for (int i = 0; i < 2000; ++i) {
                // Split amounts stay on their source grid, so that each
                // window holds its n target intervals.
                AddMinuten(static_cast<std::int64_t>(f.quell) * (1 + luecke(zufall)), t);
                // Amounts have three decimals. At a resolution of 1000 an unsplit amount is
                // already a whole number of units, but at 100 and 10 rounding is needed, and that
                // is what the rest has to account for.
                double w = luecke(zufall) == 0 ? 0.0 : std::round(menge(zufall) * 1000) / 1000;
                summe += w;
                ASSERT_EQ(d.Wert(t, w), 0);
            }
            // Ende, from mode 1, lies long before the last amount.
            ASSERT_EQ(d.Schluss(), 0);
            long long geschrieben = 0;
            for (const auto& z : d.Daten()) {
                // Lines with a mark only, "N" or "E", hold no values and add nothing to the sum.
                if (z.size() <= 20) continue;
                // A length that is no multiple of five means a shifted field, and the cut below
                // would then read the wrong digits.
                ASSERT_EQ((z.size() - 20) % 5, 0u) << z;
                for (std::size_t p = 20; p < z.size(); p += 5) {
                    const int v = std::stoi(z.substr(p, 5));
                    // No amount in this series is missing, so a -9999 would be an error in itself
                    // and would also spoil the sum.
                    ASSERT_GE(v, 0) << z;
                    geschrieben += v;
                }
            }
            // The rest is counted in units and says how much more was written than booked: 12.5
            // units written as 13 leave +0.5. Dividing both sides by the resolution makes them
            // comparable, and the tolerance covers the error of adding doubles.
            EXPECT_NEAR(static_cast<double>(geschrieben) / f.aufloesung,
                        summe + d.m.RundungsRest / f.aufloesung, 1e-6);
        }
    }
}

}  // namespace
}  // namespace px

namespace px {
namespace {

// A source that stopped early never leaves invented dry days: what follows
// the interval that holds the last time taken is missing up to the end, and
// the values before stay. Bis before the start leaves the whole file
// missing; Bis at the end closes as usual.
TEST(MDWriter, AbortMarksTheRestMissingNeverZero) {
    // daten holds the first expected lines, not always the whole file; the end line is checked
    // separately below.
    struct Fall {
        const char* name;
        TDatumZeit bis;
        std::vector<std::string> daten;
        bool meldung;
    };
    const std::vector<Fall> faelle = {
        {"on an interval end", DZ(1, 5, 2020, 10, 10),
         {"TEST 01052020100000S" + Werte({40, 0}) + Mal(10, -9999),
          "TEST 01052020110000S" + Mal(12, -9999), "TEST 01052020120000S" + Mal(12, -9999),
          "TEST 01052020130000S" + Mal(12, -9999), "TEST 01052020140000S" + Mal(12, -9999),
          "TEST 01052020150000S" + Mal(12, -9999), "TEST 01052020160000S" + Mal(12, -9999),
          "TEST 01052020170000S" + Mal(12, -9999), "TEST 01052020180000S" + Mal(12, -9999),
          "TEST 01052020190000S" + Mal(12, -9999), "TEST 01052020200000S" + Mal(12, -9999),
          "TEST 01052020210000S" + Mal(12, -9999), "TEST 01052020220000S" + Mal(12, -9999),
          "TEST 01052020230000S" + Mal(12, -9999), "TEST 02052020000000A",
          "TEST 03052020000000E"},
         true},
        // The interval that holds Bis keeps what it was given.
        {"inside an interval", DZ(1, 5, 2020, 10, 7),
         {"TEST 01052020100000S" + Werte({40, 0}) + Mal(10, -9999)},
         true},
        {"before the start", DZ(30, 4, 2020, 12, 0),
         {"TEST 01052020000000A", "TEST 02052020000000A", "TEST 03052020000000E"},
         true},
        {"at the end", DZ(3, 5, 2020, 0, 0),
         {"TEST 01052020100000 " + Werte({40}) + Mal(11, 0), "TEST 02052020000000N",
          "TEST 03052020000000E"},
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        MDDatei d;
        d.m.Ende = DZ(3, 5, 2020, 0, 0);
        ASSERT_EQ(d.Kopf(), 0);
        // With Bis before the start nothing has been taken, so no amount may be booked: only an
        // untouched file can come out as "A" days throughout.
        if (std::string(f.name) != "before the start") {
            ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 5), 0.4), 0);
        }
        // The message is empty exactly where nothing is left to mark as missing. It is asked for
        // before the abort is written, while the memo still has the state the data ended with.
        EXPECT_EQ(AusfallRestMeldung(f.bis, d.m.Ende, d.m).empty(), !f.meldung);
        ASSERT_EQ(WriteMDAbbruch(d.f, f.bis, d.m.Ende, d.m), 0);
        const auto daten = d.Daten();
        ASSERT_GE(daten.size(), f.daten.size());
        for (std::size_t i = 0; i < f.daten.size(); ++i) EXPECT_EQ(daten[i], f.daten[i]) << i;
        EXPECT_EQ(daten.back(), "TEST 03052020000000E");
        // An "N" would claim a day measured as dry after the source had stopped. In the case where
        // Bis is the end, 2 May may have one.
        if (f.meldung) {
            for (const std::string& z : daten) EXPECT_NE(z[19], 'N') << z;
        }
    }
}

// The message must name the time up to which the file really holds data, which is not always the
// time passed in.
TEST(MDWriter, AbortMessageNamesTheLastTimeAndTheEnd) {
    MDDatei d;
    ASSERT_EQ(d.Kopf(), 0);
    // \xE4 is the single Latin-1 byte of the umlaut, not UTF-8, and the text ends with a CR, so
    // callers must not expect a plain UTF-8 line. For 10:07 the message says 10:10, because the
    // interval that holds Bis is kept to its end.
    EXPECT_EQ(AusfallRestMeldung(DZ(1, 5, 2020, 10, 10), d.m.Ende, d.m),
              "Die Zieldatei enth\xE4lt die Daten bis 01.05.2020 10:10; die Zeit danach bis "
              "02.05.2020 00:00 ist als Ausfall markiert.\r");
    // The data end with the interval that holds Bis.
    EXPECT_NE(AusfallRestMeldung(DZ(1, 5, 2020, 10, 7), d.m.Ende, d.m).find("bis 01.05.2020 10:10;"), std::string::npos);
    // Nothing taken yet: the data end where the file starts.
    EXPECT_NE(AusfallRestMeldung(DZ(1, 1, 1900), d.m.Ende, d.m).find("bis 01.05.2020 00:00;"), std::string::npos);
    ASSERT_EQ(d.Schluss(), 0);
}

// The split of a long source interval must not reach the values before Bis.
TEST(MDWriter, AbortAfterASplitValueKeepsItsShares) {
    // 0.3 over three intervals is 10 each, for 10:05, 10:10 and 10:15. Bis equals the time of the
    // amount, so marking starts with the fourth interval and the nine left in the line are
    // missing.
    MDDatei d;
    d.m.QuellIntervall = 15;
    d.m.Aufteilen = true;
    ASSERT_EQ(d.Kopf(), 0);
    ASSERT_EQ(d.Wert(DZ(1, 5, 2020, 10, 15), 0.3), 0);
    ASSERT_EQ(WriteMDAbbruch(d.f, DZ(1, 5, 2020, 10, 15), d.m.Ende, d.m), 0);
    EXPECT_EQ(d.Daten()[0], "TEST 01052020100000S" + Werte({10, 10, 10}) + Mal(9, -9999));
}

}  // namespace
}  // namespace px
