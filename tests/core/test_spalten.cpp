/*
 * Checks the reading of text lines with date, time and value, and their conversion into an MD file
 * of rainfall amounts per interval. The parser tests send one line at a time through
 * TSpaltenLeser, mostly as tables of cases that Lies reads and Pruefe compares. The conversion
 * tests write a source into a fresh directory, call ConvertAsciiToMD and then compare the error
 * number, the sum, the bytes of the target, the recorded messages and the protocol beside the
 * source. Protokoll strips the clock stamps first, because they change with each run. The
 * conversion makes two passes over the source, a check and then the booking, and several tests
 * depend on a fault or a stop falling into one certain pass.
 */
#include "engines/spalten.h"

#include <gtest/gtest.h>

#include "../testhilfe.h"
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/cp1252.h"
#include "foundation/mdreader.h"

namespace px {
namespace {

// The directory comes from the build as a macro. The slash at the end lets the tests append a bare
// file name.
const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/spalten/";

// The braces fill TDatumZeit by position, so its members must stay in the order day, month, year,
// hour, minute, second.
TDatumZeit DZ(int tag, int monat, int jahr, int stunde = 0, int minute = 0, int sekunde = 0) {
    return TDatumZeit{tag, monat, jahr, stunde, minute, sekunde};
}

// Times are compared as text, so a failed check prints both times in readable form and a
// difference in the seconds counts too.
std::string Text(const TDatumZeit& d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", d.Tag, d.Monat, d.Jahr, d.Stunde,
                  d.Minute, d.Sekunde);
    return buf;
}

// Asks for any entry of that name, so a directory counts as existing as well.
bool Existiert(const std::string& pfad) {
    struct stat st;
    return ::stat(pfad.c_str(), &st) == 0;
}

std::vector<std::string> Zeilen(const std::string& text) { return testhilfe::CrLfZeilen(text); }

// The protocol's texts, each checked for its leading clock stamp
// ('Mo 05.11.12 14:03:07') and returned without it.
bool IstStempel(const std::string& s) {
    // A '0' in the pattern stands for one digit, and every other character from the third on must
    // match exactly. The length of 20 is the one Protokoll cuts off. Only the shape is checked:
    // the digits may form any number.
    static const std::string muster = "Ww 00.00.00 00:00:00";
    if (s.size() != muster.size()) return false;
    const std::string tag = s.substr(0, 2);
    if (tag != "So" && tag != "Mo" && tag != "Di" && tag != "Mi" && tag != "Do" && tag != "Fr" &&
        tag != "Sa")
        return false;
    // Starts behind the weekday, whose two letters were compared with the list above.
    for (std::size_t i = 2; i < s.size(); ++i) {
        const bool ziffer = s[i] >= '0' && s[i] <= '9';
        if (muster[i] == '0' ? !ziffer : s[i] != muster[i]) return false;
    }
    return true;
}

// Reads the file as it is on disk, so whoever writes the protocol must have closed it before.
std::vector<std::string> Protokoll(const std::string& pfad) {
    std::vector<std::string> r;
    for (const std::string& z : Zeilen(testhilfe::LiesBytes(pfad))) {
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one. The length is tested first, so a short line never reaches the
        // stamp check.
        EXPECT_TRUE(z.size() >= 20 && IstStempel(z.substr(0, 20))) << z;
        // A line too short for a stamp is kept whole, so the comparison in the caller shows it
        // instead of an exception from substr.
        r.push_back(z.size() >= 20 ? z.substr(20) : z);
    }
    return r;
}

// A fresh directory per test, so protocols land beside their sources; all
// are removed when the tests end.
std::string NeuesVerzeichnis() {
    // Static, so the directories outlive the single test and go when the program ends. The vector
    // holds pointers, so its growth moves no TempDir object.
    static std::vector<std::unique_ptr<testhilfe::TempDir>> alle;
    alle.push_back(std::make_unique<testhilfe::TempDir>("spalten"));
    // The callers append file names directly, so the path has to end with a separator.
    return (*alle.back())();
}

// The three numbers are the fields of date, time and value, counted from 1. With zusammen = 1 a
// run of separators counts as one, with 0 each separator ends a field, even an empty one.
TKonvOptionen Getrennt(std::string trenner, int d = 1, int z = 2, int w = 3, int layout = 0,
                       int zusammen = 1) {
    TKonvOptionen o;
    o.Trenner = std::move(trenner);
    o.DatumSpalte = d;
    o.ZeitSpalte = z;
    o.WertSpalte = w;
    o.DatumFormat = layout;
    o.TrennerZusammenfassen = zusammen;
    return o;
}

// What a parser holds after one line, copied out so that it outlives the parser.
struct Gelesen {
    int fehler;
    TDatumZeit zeit;
    double wert;
};

// A new parser for each call, so no case can depend on the line before it. The order matters: the
// separator check sees the line before it is split, and the time correction works on the time just
// read. Fehler is taken last, since the correction itself can still raise a date fault.
Gelesen Lies(const TKonvOptionen& opt, const std::string& zeile) {
    TSpaltenLeser l(opt);
    l.PruefeGemischteTrenner(zeile);
    l.ReadSpaltenZeile(zeile);
    l.Zeitkorrektur();
    return {l.Fehler, l.Zeit, l.Wert};
}

// The tables fill this by position, so a new member belongs at the end or into every row.
struct ZeilenFall {
    const char* name;
    TKonvOptionen opt;
    std::string zeile;
    int fehler;
    TDatumZeit zeit;   // checked when the date and time are faultless
    double wert;       // checked when fehler is 0
};

void Pruefe(const std::vector<ZeilenFall>& faelle) {
    for (const ZeilenFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Gelesen g = Lies(f.opt, f.zeile);
        EXPECT_EQ(g.fehler, f.fehler) << f.zeile;
        // A fault in the date or the time leaves no time worth comparing. A value fault does not
        // excuse the time: '01.02.2003;12:00;n.a.' must still give 01.02.2003 12:00.
        if (f.fehler != kSpaltenFehlerDatum && f.fehler != kSpaltenFehlerZeit) {
            EXPECT_EQ(Text(g.zeit), Text(f.zeit)) << f.zeile;
        }
        // The value in a faulty row is only a filler and is not compared.
        if (f.fehler == 0) {
            EXPECT_DOUBLE_EQ(g.wert, f.wert) << f.zeile;
        }
    }
}

// 1 February 2003, 12:00: the 12 in the name is the hour. Day and month differ, so an exchange of
// the two shows up as 2 January.
const TDatumZeit k1Feb12 = DZ(1, 2, 2003, 12, 0);

TEST(ReadSpaltenZeile, SeparatedFields) {
    // Takes the value from field 4. With a line of three fields that gives a value fault, and with
    // the long line it proves that text behind 300 other characters is still found.
    TKonvOptionen lang = Getrennt(";", 1, 2, 4);
    // In '1.2.03;;12:00;0,5' merging gives the fields date, time, value. Without merging field 2
    // is empty, hence the time fault, and the same line reads well again as fields 1, 3 and 4. The
    // separator 'M' takes blanks and TABs in any mixture. The last two rows have a separator that
    // does not occur in the line at all, and the line is still split at the other kind of white
    // space.
    Pruefe({
        {"TAB", Getrennt("\t"), "01.02.2003\t12:00\t0.5", 0, k1Feb12, 0.5},
        {"blank", Getrennt(" "), "01.02.2003 12:00 0.5", 0, k1Feb12, 0.5},
        {"comma", Getrennt(","), "01.02.2003,12:00,0.5", 0, k1Feb12, 0.5},
        {"semicolon, two-digit year", Getrennt(";"), "1.2.03;12:00;0.5", 0, k1Feb12, 0.5},
        {"vertical bar", Getrennt("|"), "1.2.03|12:00|0.5", 0, k1Feb12, 0.5},
        {"blanks and TABs mixed", Getrennt("M"), "01.02.2003 \t12:00\t  0.5", 0, k1Feb12, 0.5},
        {"run of separators merged", Getrennt(";"), "1.2.03;;12:00;0,5", 0, k1Feb12, 0.5},
        {"not merged: empty time field", Getrennt(";", 1, 2, 3, 0, 0), "1.2.03;;12:00;0,5",
         kSpaltenFehlerZeit, {}, 0},
        {"not merged, fields 1 3 4", Getrennt(";", 1, 3, 4, 0, 0), "1.2.03;;12:00;0,5", 0, k1Feb12,
         0.5},
        {"fields in any order", Getrennt(";", 3, 2, 1), "0.5;12:00;01.02.2003", 0, k1Feb12, 0.5},
        {"field beyond the last separator", lang, "01.02.2003;12:00;0.5", kSpaltenFehlerWert,
         k1Feb12, 0},
        {"line longer than 255 characters", lang,
         "01.02.2003;12:00;" + std::string(300, 'x') + ";0.7", 0, k1Feb12, 0.7},
        {"field longer than 255 characters", Getrennt(";"),
         "01.02.2003;12:00;" + std::string(300, ' ') + "0.7", 0, k1Feb12, 0.7},
        {"blank separator, line with TABs only", Getrennt(" "), "01.02.2003\t12:00\t0.5", 0,
         k1Feb12, 0.5},
        {"TAB separator, line with blanks only", Getrennt("\t"), "01.02.2003  12:00 0.5", 0,
         k1Feb12, 0.5},
    });
}

TEST(ReadSpaltenZeile, Values) {
    // Date and time are fixed and faultless, so a fault can come only from the value text.
    auto fall = [](const char* name, const char* wert, int fehler, double erwartet) {
        return ZeilenFall{name, Getrennt(";"), std::string("01.02.2003;12:00;") + wert, fehler,
                          k1Feb12, erwartet};
    };
    // In '1.234,5' the point groups thousands and the comma is the decimal sign, which gives
    // 1234.5, while a lone point as in '1.5' is the decimal sign itself. Text behind the number is
    // ignored, as in '12 mm', but a second point, as in '1.2.3', spoils the value.
    Pruefe({
        fall("thousands and decimal comma", "1.234,5", 0, 1234.5),
        fall("decimal comma", "0,2", 0, 0.2),
        fall("decimal point", "1.5", 0, 1.5),
        fall("unit after the number", "12 mm", 0, 12),
        fall("signs", "-1", 0, -1),
        fall("plus sign", "+0.25", 0, 0.25),
        fall("no digits", "n.a.", kSpaltenFehlerWert, 0),
        fall("empty", "", kSpaltenFehlerWert, 0),
        fall("two points", "1.2.3", kSpaltenFehlerWert, 0),
    });
}

TEST(ReadSpaltenZeile, DateLayouts) {
    // Puts the date text in front of a fixed time and value. A row without further arguments
    // expects 01.02.2003 12:00 and no fault.
    auto fall = [](const char* name, int layout, const char* datum, int fehler = 0,
                   TDatumZeit zeit = k1Feb12) {
        return ZeilenFall{name, Getrennt(";", 1, 2, 3, layout), std::string(datum) + ";12:00;1",
                          fehler, zeit, 1};
    };
    // Here the separator also occurs inside the date. The value must still be field 3, so the
    // blanks of the date may not count as separators.
    TKonvOptionen blank8 = Getrennt(" ", 1, 2, 3, 8);
    TKonvOptionen blank9 = Getrennt(" ", 1, 2, 3, 9);
    // With this layout the time may be written in parts divided by blanks, like the date.
    TKonvOptionen zeitTeile = Getrennt(";", 1, 2, 3, 12);
    // The layout rows write the same day in different orders: '2-1-03' in layout 2 has the month
    // first, '03-2-1' in layout 3 the year. Layout 11 goes by columns, so in '03 2 1' a blank
    // stands where a zero would be. Month names are accepted in German and in English. '12 30 45'
    // becomes 12:31 because the seconds are rounded to the minute.
    Pruefe({
        fall("0 short", 0, "1.2.03"),
        fall("0 long", 0, "01.02.2003"),
        fall("1", 1, "1-2-03"),
        fall("2", 2, "2-1-03"),
        fall("2 long", 2, "02-01-2003"),
        fall("3", 3, "03-2-1"),
        fall("3 long", 3, "2003-02-01"),
        fall("4", 4, "1/2/03"),
        fall("5", 5, "02/01/2003"),
        fall("6", 6, "2003/02/01"),
        fall("7", 7, "1.Feb.03"),
        fall("8", 8, "1. Feb. 03"),
        fall("9", 9, "Sonnabend, 1. Februar 2003"),
        fall("10", 10, "20030201"),
        fall("11", 11, "030201"),
        fall("10 after blanks and a TAB", 10, " \t 20030201"),
        fall("11 with a blank for a zero", 11, "03 2 1"),
        fall("12", 12, "01 02 2003"),
        fall("13", 13, "2003 02 01"),
        fall("13 short", 13, "3 2 1"),
        {"8 with blank separators", blank8, "1. Feb. 03 12:00 0.2", 0, k1Feb12, 0.2},
        {"9 with blank separators", blank9, "Saturday, 1. February 2003 12:00 0.2", 0, k1Feb12, 0.2},
        {"12 with time in parts", zeitTeile, "01 02 2003;12 30;1.0", 0, DZ(1, 2, 2003, 12, 30), 1},
        {"12 with seconds in parts", zeitTeile, "01 02 2003;12 30 45;1.0", 0,
         DZ(1, 2, 2003, 12, 31), 1},
        // The year window is 1948..2047; a date must exist in its month and have a year.
        fall("year 47 is 2047", 0, "1.2.47", 0, DZ(1, 2, 2047, 12, 0)),
        fall("year 48 is 1948", 0, "1.2.48", 0, DZ(1, 2, 1948, 12, 0)),
        fall("before the window", 0, "31.12.1947", kSpaltenFehlerDatum),
        fall("after the window", 0, "01.01.2048", kSpaltenFehlerDatum),
        fall("no such day", 0, "31.02.2003", kSpaltenFehlerDatum),
        fall("leap day", 0, "29.02.2004", 0, DZ(29, 2, 2004, 12, 0)),
        fall("day 32", 0, "32.01.2003", kSpaltenFehlerDatum),
        fall("no year", 0, "1.2.", kSpaltenFehlerDatum),
        fall("layout 2 without year", 2, "2-1", kSpaltenFehlerDatum),
        fall("empty", 0, "", kSpaltenFehlerDatum),
        fall("words", 0, "gestern", kSpaltenFehlerDatum),
    });
}

TEST(ReadSpaltenZeile, Times) {
    // The time text is also the name of the case, so a failure shows the input at once.
    auto fall = [](const char* zeit, int fehler, TDatumZeit erwartet = {}) {
        return ZeilenFall{zeit, Getrennt(";"), std::string("01.02.2003;") + zeit + ";1", fehler,
                          erwartet, 1};
    };
    // Hours past midnight run on into the next day: 31:30 is 24:00 plus 7:30, so 02.02.2003 07:30.
    // This has a limit, as 40:00 is refused. 23:59:60 fills up its minute and also reaches the
    // next day. Without a colon four or six digits are needed: 123015 is 12:30:15 and loses its
    // seconds, while a bare 12 is a fault.
    Pruefe({
        fall("12.30", 0, DZ(1, 2, 2003, 12, 30)),
        fall("1230", 0, DZ(1, 2, 2003, 12, 30)),
        fall("123015", 0, DZ(1, 2, 2003, 12, 30)),
        fall("24:00", 0, DZ(2, 2, 2003, 0, 0)),
        fall("31:30", 0, DZ(2, 2, 2003, 7, 30)),
        fall("23:59:60", 0, DZ(2, 2, 2003, 0, 0)),
        fall("40:00", kSpaltenFehlerZeit),
        fall("12:61", kSpaltenFehlerZeit),
        fall("12", kSpaltenFehlerZeit),
        fall("mittags", kSpaltenFehlerZeit),
    });
}

TEST(ReadSpaltenZeile, FixedPositions) {
    TKonvOptionen a;
    // This separator selects fixed columns: the position and length of each part count, and field
    // numbers do not. Positions start at 1, so in '0.5 01.02.2003 12:00' the value has columns 1
    // to 3, the date 5 to 14 and the time 16 to 20.
    a.Trenner = "X";
    a.WertPos = 1, a.WertLaenge = 3;
    a.DatumPos = 5, a.DatumLaenge = 10;
    a.ZeitPos = 16, a.ZeitLaenge = 5;
    TKonvOptionen b = a;   // layout 8: the blanks of the date stay in its columns
    b.DatumFormat = 8;
    b.DatumPos = 1, b.DatumLaenge = 12;
    b.ZeitPos = 14, b.ZeitLaenge = 5;
    // Columns 20 to 24 hold '  0.2', so blanks in front of the number must be accepted.
    b.WertPos = 20, b.WertLaenge = 5;
    TKonvOptionen c = a;
    c.DatumLaenge = 8;
    c.ZeitPos = 14, c.ZeitLaenge = 4;
    // In the last row the line has 18 characters and the value would start at column 20. That is a
    // value fault, and date and time are still good.
    Pruefe({
        {"value, date, time", a, "0.5 01.02.2003 12:00", 0, k1Feb12, 0.5},
        {"layout 8", b, "1. Feb. 2003 12:00   0.2", 0, k1Feb12, 0.2},
        {"two-digit year, time without colon", c, "  3 01.02.03 1200", 0, k1Feb12, 3},
        {"line ends before the value", b, "1. Feb. 2003 12:00", kSpaltenFehlerWert, k1Feb12, 0},
    });
}

TEST(ReadSpaltenZeile, TimeCorrectionAndRounding) {
    struct Fall {
        // The shift is in minutes and is taken off the time read, so 60 turns 00:30 into 23:30 of
        // the day before and -60 moves forward. Rounding 0 drops the seconds, 1 rounds up from 31
        // seconds on, 2 rounds up from the first second.
        int versatz, rundung;
        const char* datum;
        const char* zeit;
        int fehler;
        TDatumZeit erwartet;
    };
    // The shifts cross the end of a day, a month, a year and a February with 29 days. A time that
    // was valid as read is refused when the shift carries it out of the years 1948 to 2047. In the
    // last row 00:29:10 is rounded up to 00:30, and 30 minutes less give 00:00 of the same day.
    const Fall faelle[] = {
        {60, 1, "01.02.2003", "00:30", 0, DZ(31, 1, 2003, 23, 30)},
        {-60, 1, "01.02.2003", "00:30", 0, DZ(1, 2, 2003, 1, 30)},
        {60, 1, "01.01.2003", "00:30", 0, DZ(31, 12, 2002, 23, 30)},
        {-60, 1, "31.12.2030", "23:30", 0, DZ(1, 1, 2031, 0, 30)},
        {60, 1, "01.03.2040", "00:10", 0, DZ(29, 2, 2040, 23, 10)},
        {1440, 1, "01.01.2047", "12:00", 0, DZ(31, 12, 2046, 12, 0)},
        {60, 1, "01.01.1948", "00:30", kSpaltenFehlerDatum, {}},
        {-60, 1, "31.12.2047", "23:30", kSpaltenFehlerDatum, {}},
        {0, 1, "01.02.2003", "12:00:30", 0, DZ(1, 2, 2003, 12, 0)},
        {0, 1, "01.02.2003", "12:00:31", 0, DZ(1, 2, 2003, 12, 1)},
        {0, 2, "01.02.2003", "12:00:01", 0, DZ(1, 2, 2003, 12, 1)},
        {0, 0, "01.02.2003", "12:00:59", 0, DZ(1, 2, 2003, 12, 0)},
        {0, 1, "31.12.2003", "23:59:45", 0, DZ(1, 1, 2004, 0, 0)},
        {30, 2, "01.02.2003", "00:29:10", 0, DZ(1, 2, 2003, 0, 0)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datum) + " " + f.zeit + " shift " + std::to_string(f.versatz) +
                     " rounding " + std::to_string(f.rundung));
        TKonvOptionen o = Getrennt(";");
        o.Zeitversatz = f.versatz;
        o.SekundenRundung = f.rundung;
        const Gelesen g = Lies(o, std::string(f.datum) + ";" + f.zeit + ";1");
        EXPECT_EQ(g.fehler, f.fehler);
        if (f.fehler == 0) {
            EXPECT_EQ(Text(g.zeit), Text(f.erwartet));
        }
    }
}

TEST(ReadSpaltenZeile, DateFaultComesFirstAndEveryFaultIsProtocolled) {
    const std::string pfad = NeuesVerzeichnis() + "p.LOG";
    struct Fall {
        const char* zeile;
        int fehler;
        std::vector<std::string> protokoll;
    };
    // Fehler keeps the first fault in the order date, time, value, but the parser reads on and
    // protocols the later ones too. The second row shows that commas pass as points in a date, and
    // that the protocol quotes the time as the parser rewrote it: '40.00' appears as '40:00'.
    const Fall faelle[] = {
        {"32.01.2003;40:00;x", kSpaltenFehlerDatum,
         {"  Zeile: 7  Fehler bei Datum aus: \"32.01.2003\"",
          "  Zeile: 7  Fehler bei Zeit aus: \"40:00\"", "  Zeile: 7  Fehler bei Wert aus: \"x\""}},
        {"1,2,03;40.00;x", kSpaltenFehlerZeit,
         {"  Zeile: 7  Fehler bei Zeit aus: \"40:00\"", "  Zeile: 7  Fehler bei Wert aus: \"x\""}},
        {"01.02.2003;12:00;n.a.", kSpaltenFehlerWert, {"  Zeile: 7  Fehler bei Wert aus: \"n.a.\""}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        {
            // The writer is declared before the parser that points to it, so it is destroyed after
            // the parser. Each case creates the file anew, since only its own lines are expected.
            TextWriter w;
            ASSERT_TRUE(w.Create(pfad));
            TSpaltenLeser l(Getrennt(";"));
            l.SetProtokoll(&w);
            // The parser is told its line number and does not count the lines itself here. The 7
            // must turn up in each entry.
            l.SetZeilenNr(7);
            l.ReadSpaltenZeile(f.zeile);
            l.Zeitkorrektur();
            EXPECT_EQ(l.Fehler, f.fehler);
            // Closed before the protocol is read back, because buffered text might not be on disk
            // yet.
            ASSERT_TRUE(w.Close());
        }
        EXPECT_EQ(Protokoll(pfad), f.protokoll);
    }
}

// One parser over many lines, as the engine runs it: lines sharing a date
// text each get that date as read, whatever carrying, shifting or a fault
// did to the line before.
TEST(ReadSpaltenZeile, LinesOfOneDayEachGetTheirDate) {
    TKonvOptionen verschoben = Getrennt(";");
    verschoben.Zeitversatz = 60;
    struct Fall {
        const char* zeile;
        int fehler;
        TDatumZeit zeit;
    };
    // The first row carries 24:00 over to 02.02.2003, and the next line has the same date text but
    // must give 01.02.2003 again. A parser that kept the carried or shifted date for a repeated
    // text would fail here. The faulty date comes twice, since it must be refused again and not
    // taken as already checked.
    const struct {
        const char* name;
        TKonvOptionen opt;
        std::vector<Fall> zeilen;
    } reihen[] = {
        {"carried and faulty lines between",
         Getrennt(";"),
         {{"01.02.2003;24:00;0,1", 0, DZ(2, 2, 2003, 0, 0)},
          {"01.02.2003;12:00;0,1", 0, k1Feb12},
          {"32.02.2003;12:00;0,1", kSpaltenFehlerDatum, {}},
          {"32.02.2003;12:00;0,1", kSpaltenFehlerDatum, {}},
          {"01.02.2003;12:00;0,1", 0, k1Feb12},
          {"1.2.03;31:30;0,1", 0, DZ(2, 2, 2003, 7, 30)},
          {"1.2.03;12:00;0,1", 0, k1Feb12}}},
        {"shifted into the day before",
         verschoben,
         {{"01.02.2003;00:30;1", 0, DZ(31, 1, 2003, 23, 30)},
          {"01.02.2003;13:00;1", 0, k1Feb12}}},
    };
    for (const auto& r : reihen) {
        SCOPED_TRACE(r.name);
        // One parser for the whole series, unlike Lies, which would hide anything left over from
        // the line before.
        TSpaltenLeser l(r.opt);
        for (const Fall& f : r.zeilen) {
            SCOPED_TRACE(f.zeile);
            // Cleared by hand before each line, so that a fault of the line before is not taken
            // for one of this line.
            l.Fehler = 0;
            l.ReadSpaltenZeile(f.zeile);
            l.Zeitkorrektur();
            EXPECT_EQ(l.Fehler, f.fehler);
            if (f.fehler == 0) {
                EXPECT_EQ(Text(l.Zeit), Text(f.zeit));
            }
        }
    }
}

TEST(PrepareFormatZeile, BlanksOfTheDate) {
    // The blanks inside the date become underscores, so a blank separator finds the first real gap
    // in front of 12:00. Layout 9 also loses the weekday and its comma, and the blank behind them
    // remains as the leading underscore.
    EXPECT_EQ(PrepareFormatZeile("1. Feb. 03 12:00 0.2", 8), "1._Feb._03 12:00 0.2");
    EXPECT_EQ(PrepareFormatZeile("Sonnabend, 1. Februar 2003 12:00", 9), "_1._Februar_2003 12:00");
    // Only blanks near the start belong to the date.
    EXPECT_EQ(PrepareFormatZeile("12345678901234567890 x", 8), "12345678901234567890 x");
    // Layout 0 has no blanks of its own, so the line comes back unchanged.
    EXPECT_EQ(PrepareFormatZeile("1. Feb. 03", 0), "1. Feb. 03");
}

// ---------------------------------------------------------------------------
// Whole conversions

struct Lauf {
    // The start values are no valid results, so a conversion that never sets its outputs is
    // noticed.
    int fehler = -1;
    double summe = -1;
    std::string quelle, ziel, protokoll;
    TRecordingLink link;
    TFehlerOrt ort;
};

// A resolution of 100 stores hundredths, so an amount of 0.5 appears as 50 in the expected data
// lines.
TMD_Kopf TestKopf() {
    TMD_Kopf k;
    k.Station = "TEST";
    k.Name = "";
    k.Aufloesung = 100;
    return k;
}

// Fills the caller's Lauf with the paths as well as the results, since the directory is new on
// each call and the expected texts contain these paths. The protocol path is only worked out here;
// writing that file is left to the conversion.
void Konvertiere(Lauf& l, const std::string& inhalt, const TKonvOptionen& opt,
                 const TMD_Kopf& kopf = TestKopf()) {
    const std::string dir = NeuesVerzeichnis();
    l.quelle = dir + "quelle.txt";
    l.ziel = dir + "ziel.md";
    l.protokoll = dir + "quelle.LOG";
    testhilfe::SchreibBytes(l.quelle, inhalt);
    ConvertAsciiToMD(l.quelle, l.ziel, opt, kopf, l.summe, l.fehler, l.link, &l.ort);
}

// Builds the value part of an MD data line: five columns per value, right-aligned, filled up with
// zeros to bis intervals. Werte({20, 30}) gives '   20   30' and ten times '    0'. With bis = 1
// nothing is filled up, so other values can be appended.
std::string Werte(std::initializer_list<int> werte, int bis = 12) {
    std::string r;
    char buf[16];
    int n = 0;
    for (int v : werte) {
        std::snprintf(buf, sizeof buf, "%5d", v);
        r += buf;
        ++n;
    }
    for (; n < bis; ++n) r += "    0";
    return r;
}

// n missing intervals.
std::string Mal(int n, int wert) {
    // Takes any value, five columns each: Werte({50}, 1) + Mal(11, -9999) is a full line of twelve
    // intervals.
    std::string r;
    for (int i = 0; i < n; ++i) r += Werte({wert}, 1);
    return r;
}

TEST(ConvertAsciiToMD, GoldenFile) {
    const std::string dir = NeuesVerzeichnis();
    const std::string quelle = dir + "regen.txt";
    // The fixture is copied first, because the protocol is written beside the source and would
    // otherwise land in the fixture directory.
    testhilfe::SchreibBytes(quelle, testhilfe::LiesBytes(kFixtures + "regen.txt"));
    TKonvOptionen o = Getrennt(";");
    o.ErsteDatenzeile = 2;
    o.Intervall = 5;
    TMD_Kopf k;
    k.Station = "ab1";
    k.Name = "Teststation";
    k.Zeilen[0] = "Kommentar 1";
    k.X = 3512.25;
    k.Y = 5801.5;
    k.Z = 112.4;
    k.Aufloesung = 0;   // hundredths for a 5-minute file
    double summe = 0;
    int fehler = -1;
    TRecordingLink link;
    ConvertAsciiToMD(quelle, dir + "regen.md", o, k, summe, fehler, link);
    ASSERT_EQ(fehler, 0);
    // The sum is checked twice, as the conversion returned it and, below, as it is read back from
    // the written file.
    EXPECT_NEAR(summe, 2.35, 1e-9);
    EXPECT_EQ(testhilfe::LiesBytes(dir + "regen.md"), testhilfe::LiesBytes(kFixtures + "regen.md"));
    EXPECT_NEAR(ReadMDSumme(dir + "regen.md"), 2.35, 1e-9);
    EXPECT_TRUE(link.messages.empty());
    // An empty line is noted in the protocol but is no fault: the run ends with 0 and without a
    // message.
    const std::vector<std::string> erwartet = {"  Start Datencheck fuer: " + quelle,
                                               "  Leerzeile in Zeile: 5", "  Ende LogDatei"};
    EXPECT_EQ(Protokoll(dir + "regen.LOG"), erwartet);
}

// A source in a folder with umlauts: the protocol (a Windows-1252 file) and
// the message name it in Windows-1252, while the files are found by their
// own bytes.
TEST(ConvertAsciiToMD, ProtocolNamesAnUmlautPathInWindows1252) {
    const std::string ordner = testhilfe::UmlautOrdner(NeuesVerzeichnis());
    const std::string ordnerAnsi = AnsiPfad(ordner);
    // Makes sure that the folder really has umlauts in its name. Without them the test would pass
    // and prove nothing.
    ASSERT_NE(ordnerAnsi.find(testhilfe::kUmlautOrdnerAnsi), std::string::npos);
    const std::string quelle = ordner + "R\xC3\xA4gen.txt";
    // The second line is an hour earlier than the first, which forces an entry in the protocol and
    // a message, the two places where the path is named.
    testhilfe::SchreibBytes(quelle, "01.02.2003\t10:00\t0.1\r\n01.02.2003\t09:00\t0.1\r\n");
    double summe = 0;
    int fehler = -1;
    TRecordingLink link;
    ConvertAsciiToMD(quelle, ordner + "ziel.md", Getrennt("\t"), TestKopf(), summe, fehler, link);
    // The fault sits in the last data line, so the call returns that fault's own number and not
    // the general one of the check.
    EXPECT_EQ(fehler, kSpaltenFehlerReihenfolge);
    const std::vector<std::string> erwartet = {"  Start Datencheck fuer: " + ordnerAnsi + "R\xE4gen.txt",
                                               "  Zeile: 2 Neue Zeit \xE4lter als vorige.",
                                               "  Ende LogDatei"};
    EXPECT_EQ(Protokoll(ordner + "R\xC3\xA4gen.LOG"), erwartet);
    EXPECT_EQ(link.messages, std::vector<std::string>{"Fehler beim Datencheck !\rSiehe Protokolldatei: \r" +
                                                      ordnerAnsi + "R\xE4gen.LOG\r"});
}

TEST(ConvertAsciiToMD, CheckProtocolsEveryFaultAndConvertsNothing) {
    const std::string fixture = testhilfe::LiesBytes(kFixtures + "fehler.txt");
    TKonvOptionen o = Getrennt("\t");
    o.ErsteDatenzeile = 2;
    {
        // The faulty lines 5 and 9 neither shift nor become the time that
        // line 11 is compared with.
        Lauf l;
        Konvertiere(l, fixture, o);
        // The last data line of the fixture is good, so the faults further up are reported with
        // the general number of the check. Compare the loop below, where a faulty last line
        // changes the result.
        EXPECT_EQ(l.fehler, kSpaltenFehlerDatencheck);
        EXPECT_FALSE(Existiert(l.ziel));
        const std::vector<std::string> erwartet = {
            "  Start Datencheck fuer: " + l.quelle,
            "  Zeile: 5  Fehler bei Datum aus: \"31.02.2003\"",
            "  Zeile: 7 Neue Zeit \xE4lter als vorige.",
            "  Zeile: 9  Fehler bei Zeit aus: \"25:61\"",
            "  Zeile: 9  Fehler bei Wert aus: \"x\"",
            "  Leerzeile in Zeile: 10",
            "  Ende LogDatei"};
        EXPECT_EQ(Protokoll(l.protokoll), erwartet);
        ASSERT_EQ(l.link.messages.size(), 1u);
        EXPECT_EQ(l.link.messages[0],
                  "Fehler beim Datencheck !\rSiehe Protokolldatei: \r" + l.protokoll + "\r");
    }
    struct Fall {
        const char* letzteZeile;
        int fehler;
    };
    // Each of these is appended as the new last line. The check then returns the fault of that
    // line, although the earlier faults are still there, and again no target is written.
    for (const Fall& f : {Fall{"01.13.2003\t10:40\t0.1", kSpaltenFehlerDatum},
                          Fall{"01.02.2003\t10:30\t0.1", kSpaltenFehlerReihenfolge},
                          Fall{"01.02.2003\t10:40\t-", kSpaltenFehlerWert}}) {
        SCOPED_TRACE(f.letzteZeile);
        Lauf l;
        Konvertiere(l, fixture + f.letzteZeile + "\r\n", o);
        EXPECT_EQ(l.fehler, f.fehler);
        EXPECT_FALSE(Existiert(l.ziel));
    }
}

// Amounts as the MD file shows them, for value sequences at 10:01, 10:02, ...
// (1-minute target) or 10:01, 10:06, ... (5-minute target).
TEST(ConvertAsciiToMD, BookingOfCountersOutagesAndFactor) {
    struct Fall {
        const char* name;
        int intervall;
        // summen marks the values as readings of a running counter, of which the differences are
        // booked. ausfall makes a negative value the start of an outage; without it such a value
        // is dropped.
        bool summen, ausfall;
        double faktor;
        std::vector<const char*> werte;
        std::string datenzeile;
        double summe;
    };
    // A counter books the rise since the last reading: 0, 1.5, 2.0, 2.0 gives 0, 150, 50, 0. A
    // fall means that it restarted at zero, so the 0.5 after 2.0 books 50. A first reading such as
    // 1234.5 books nothing, as its rise is unknown. The factor applies to the difference: (105 -
    // 100) * 0.1 is 50 hundredths. An outage lasts until the next value that is not negative, is
    // written as -9999, and sets the S behind the time of its line.
    const Fall faelle[] = {
        {"counter readings", 1, true, false, 1.0, {"0", "1.5", "2.0", "2.0", "0.5"},
         "TEST 01022003100000 " + Werte({0, 150, 50, 0, 50}), 2.5},
        {"counter: the first reading books nothing", 1, true, false, 1.0,
         {"1234.5", "1235.0", "1235.0", "1235.7", "0.3", "0", "0.2"},
         "TEST 01022003100000 " + Werte({0, 50, 0, 70, 30, 0, 20}), 1.7},
        {"counter with factor", 1, true, false, 0.1, {"100", "105", "112"},
         "TEST 01022003100000 " + Werte({0, 50, 70}), 1.2},
        {"factor", 1, false, false, 0.1, {"2", "3", "-1"},
         "TEST 01022003100000 " + Werte({20, 30}), 0.5},
        {"outage ended by a 0", 5, false, true, 1.0, {"0.2", "-1", "0", "0.3"},
         "TEST 01022003100000S" + Werte({20, -9999, 0, 30}), 0.5},
        {"outage carried on by a second -1", 5, false, true, 1.0, {"0.2", "-1", "-1", "0", "0.3"},
         "TEST 01022003100000S" + Werte({20, -9999, -9999, 0, 30}), 0.5},
        {"negative values dropped", 5, false, false, 1.0, {"0.2", "-1", "-1", "0", "0.3"},
         "TEST 01022003100000 " + Werte({20, 0, 0, 0, 30}), 0.5},
        {"dropped last value books nothing", 5, false, false, 1.0, {"0.2", "-1"},
         "TEST 01022003100000 " + Werte({20}), 0.2},
        {"open outage runs to the end", 5, false, true, 1.0, {"0.2", "-1"},
         "TEST 01022003100000S" +
             Werte({20, -9999, -9999, -9999, -9999, -9999, -9999, -9999, -9999, -9999, -9999, -9999}),
         0.2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TKonvOptionen o = Getrennt(";");
        o.Intervall = f.intervall;
        o.Summenwerte = f.summen;
        o.AusfallWerte = f.ausfall;
        o.Faktor = f.faktor;
        std::string inhalt;
        // Starts one minute after the hour, so the first value falls into the interval that begins
        // at 10:00, the time in the expected data lines.
        int minute = 1;
        for (const char* w : f.werte) {
            inhalt += "01.02.2003;10:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) +
                      ";" + w + "\n";
            minute += f.intervall;
        }
        Lauf l;
        Konvertiere(l, inhalt, o);
        ASSERT_EQ(l.fehler, 0);
        EXPECT_NEAR(l.summe, f.summe, 1e-9);
        const std::vector<std::string> md = Zeilen(testhilfe::LiesBytes(l.ziel));
        // Two lines come before the data, then one data line and the closing line, which ends in
        // E.
        ASSERT_EQ(md.size(), 4u);
        EXPECT_EQ(md[2], f.datenzeile);
        EXPECT_EQ(md[3].back(), 'E');
    }
}

TEST(ConvertAsciiToMD, NeverOverwritesTheSource) {
    const std::string inhalt = "01.02.2003;10:01;0.5\r\n";
    const TKonvOptionen o = Getrennt(";");
    double summe = 0;
    int fehler = 0;
    {
        // Target is the source, also under another name.
        const std::string dir = NeuesVerzeichnis();
        testhilfe::SchreibBytes(dir + "daten.txt", inhalt);
        // The same file written as another path, so comparing the two names as text would not find
        // it.
        ConvertAsciiToMD(dir + "daten.txt", dir + "./daten.txt", o, TestKopf(), summe, fehler);
        EXPECT_EQ(fehler, kSpaltenFehlerZielIstQuelle);
        // A hard link: two quite different names for the same file. Writing to this target would
        // destroy the source just the same.
        ASSERT_EQ(::link((dir + "daten.txt").c_str(), (dir + "zweiter.md").c_str()), 0);
        ConvertAsciiToMD(dir + "daten.txt", dir + "zweiter.md", o, TestKopf(), summe, fehler);
        EXPECT_EQ(fehler, kSpaltenFehlerZielIstQuelle);
        EXPECT_EQ(testhilfe::LiesBytes(dir + "daten.txt"), inhalt);
        // The refusal comes before the protocol is begun, so a refused run leaves nothing beside
        // the source.
        EXPECT_FALSE(Existiert(dir + "daten.LOG"));
    }
    {
        // A source named like its protocol: the protocol takes another name.
        const std::string dir = NeuesVerzeichnis();
        // The usual protocol name, the source with the ending LOG, is here the source itself. A
        // second LOG is appended instead of replacing the ending.
        testhilfe::SchreibBytes(dir + "mai.LOG", inhalt);
        ConvertAsciiToMD(dir + "mai.LOG", dir + "mai.md", o, TestKopf(), summe, fehler);
        EXPECT_EQ(fehler, 0);
        EXPECT_EQ(testhilfe::LiesBytes(dir + "mai.LOG"), inhalt);
        EXPECT_EQ(Protokoll(dir + "mai.LOG.LOG").back(), "  Ende LogDatei");
        EXPECT_NEAR(ReadMDSumme(dir + "mai.md"), 0.5, 1e-9);
    }
    {
        // A target named like the protocol keeps the MD file.
        const std::string dir = NeuesVerzeichnis();
        testhilfe::SchreibBytes(dir + "juni.txt", inhalt);
        ConvertAsciiToMD(dir + "juni.txt", dir + "juni.LOG", o, TestKopf(), summe, fehler);
        EXPECT_EQ(fehler, 0);
        // The target keeps the name the caller asked for, and the protocol has to give way.
        EXPECT_TRUE(IsMDDatei(dir + "juni.LOG"));
        EXPECT_TRUE(Existiert(dir + "juni.LOG.LOG"));
    }
}

TEST(ConvertAsciiToMD, Failures) {
    const std::string gut = "01.02.2003;10:01;0.5\r\n";
    {
        SCOPED_TRACE("source missing");
        const std::string dir = NeuesVerzeichnis();
        double summe = 0;
        int fehler = 0;
        TRecordingLink link;
        ConvertAsciiToMD(dir + "fehlt.txt", dir + "z.md", Getrennt(";"), TestKopf(), summe, fehler,
                         link);
        EXPECT_EQ(fehler, kSpaltenFehlerQuelle);
        // The string is split behind \xD6 because a hex escape takes in every hex digit that
        // follows, and the two letters f would become part of it.
        const std::vector<std::string> erwartet = {
            "  Start Datencheck fuer: " + dir + "fehlt.txt",
            "  Fehler: 103\xD6" "ffnen QuellDatei: " + dir + "fehlt.txt", "  Ende LogDatei"};
        EXPECT_EQ(Protokoll(dir + "fehlt.LOG"), erwartet);
        EXPECT_FALSE(Existiert(dir + "z.md"));
    }
    {
        SCOPED_TRACE("target cannot be created");
        const std::string dir = NeuesVerzeichnis();
        testhilfe::SchreibBytes(dir + "q.txt", gut);
        double summe = 0;
        int fehler = 0;
        // Only the target's folder is missing. The source is good, so the check passes and the
        // error comes from creating the target.
        ConvertAsciiToMD(dir + "q.txt", dir + "gibtsnicht/z.md", Getrennt(";"), TestKopf(), summe,
                         fehler);
        EXPECT_EQ(fehler, kSpaltenFehlerZiel);
    }
    {
        SCOPED_TRACE("no data line");
        Lauf l;
        TKonvOptionen o = Getrennt(";");
        o.ErsteDatenzeile = 2;
        // A line of blanks counts as empty like the one without characters. The five protocol
        // lines are the start, two empty lines, the missing data and the end.
        Konvertiere(l, "Datum;Zeit;Wert\r\n\r\n   \r\n", o);
        EXPECT_EQ(l.fehler, kSpaltenFehlerDatencheck);
        EXPECT_FALSE(Existiert(l.ziel));
        const std::vector<std::string> p = Protokoll(l.protokoll);
        ASSERT_EQ(p.size(), 5u);
        EXPECT_EQ(p[3], "  Keine Datenzeile gefunden.");
        EXPECT_EQ(l.link.messages.size(), 1u);
    }
    {
        SCOPED_TRACE("negative interval");
        Lauf l;
        TKonvOptionen o = Getrennt(";");
        o.Intervall = -5;
        Konvertiere(l, gut, o);
        EXPECT_EQ(l.fehler, kSpaltenFehlerIntervall);
        EXPECT_FALSE(Existiert(l.ziel));
    }
    {
        SCOPED_TRACE("a line too long to read");
        Lauf l;
        // The line too long to read stands between two good ones. The check must get past it and
        // count on, so it stays a single entry, and the good last line leads to the general number
        // of the check.
        Konvertiere(l, gut + std::string(kSpaltenMaxZeile + 10, '1') + "\r\n" +
                           "01.02.2003;10:02;0.5\r\n",
                    Getrennt(";"));
        EXPECT_EQ(l.fehler, kSpaltenFehlerDatencheck);
        const std::vector<std::string> p = Protokoll(l.protokoll);
        ASSERT_EQ(p.size(), 3u);
        EXPECT_EQ(p[1].rfind("  Zeile: 2  Zeile zu lang", 0), 0u) << p[1];
    }
}

TEST(ConvertAsciiToMD, DataOfTheFirstYearsOfTheWindowPassTheOrderCheck) {
    // 1948 and 1949 are valid years: their first line is not "older" than
    // some later start of the order check.
    Lauf l;
    Konvertiere(l, "31.12.1948;23:50;0.5\r\n01.01.1950;00:10;0.25\r\n", Getrennt(";"));
    EXPECT_EQ(l.fehler, 0);
    EXPECT_NEAR(l.summe, 0.75, 1e-9);
    EXPECT_NEAR(ReadMDSumme(l.ziel), 0.75, 1e-9);
}

TEST(ConvertAsciiToMD, ConvertsWithoutProtocol) {
    // A directory where the protocol would go: it cannot be created.
    const std::string dir = NeuesVerzeichnis();
    ::mkdir((dir + "q.LOG").c_str(), 0755);
    // The directory in the protocol's place stops its creation for any user, which file
    // permissions would not do for root.
    testhilfe::SchreibBytes(dir + "q.txt", "01.02.2003;10:01;0.5\r\n");
    double summe = 0;
    int fehler = -1;
    TRecordingLink link;
    ConvertAsciiToMD(dir + "q.txt", dir + "z.md", Getrennt(";"), TestKopf(), summe, fehler, link);
    EXPECT_EQ(fehler, 0);
    EXPECT_NEAR(ReadMDSumme(dir + "z.md"), 0.5, 1e-9);

    // Faults are still found, but no closing message points to a protocol.
    testhilfe::SchreibBytes(dir + "q.txt", "01.02.2003;10:01;x\r\n");
    ConvertAsciiToMD(dir + "q.txt", dir + "z2.md", Getrennt(";"), TestKopf(), summe, fehler, link);
    EXPECT_EQ(fehler, kSpaltenFehlerWert);
    // The same link served both calls, so this covers the good run and the faulty one.
    EXPECT_TRUE(link.messages.empty());
}

TEST(ConvertAsciiToMD, FaultInConversionPassClosesTheFile) {
    // Line 3 switches the blank separator to blanks and TABs for the rest of
    // the run, so the conversion pass reads line 2 otherwise than the check.
    Lauf l;
    Konvertiere(l,
                "01.02.2003 10:01 0.5\n"
                "01.02.2003\tx 10:06 0.5\n"
                "01.02.2003\t10:11\t0.5\n",
                Getrennt(" "));
    EXPECT_EQ(l.fehler, kSpaltenFehlerZeit);
    ASSERT_EQ(l.link.messages.size(), 1u);
    // The first value at 10:01 belongs to the interval that ends at 10:05, so the data are good up
    // to there. The rest of the target, up to 11:00, is marked as missing.
    EXPECT_EQ(l.link.messages[0], "Fehler in Zeile: 2\rDie Zieldatei enth\xE4lt die Daten bis 01.02.2003 "
                                  "10:05; die Zeit danach bis 01.02.2003 11:00 ist als Ausfall markiert.\r");
    // The interval of the last line read keeps its value; what follows is
    // missing, not dry.
    const std::vector<std::string> md = Zeilen(testhilfe::LiesBytes(l.ziel));
    ASSERT_EQ(md.size(), 4u);
    EXPECT_EQ(md[2], "TEST 01022003100000S" + Werte({50}, 1) + Mal(11, -9999));
    EXPECT_EQ(md[3], "TEST 01022003110000E");
}

// The fault of one line names its line; the year window is named only for a
// date refused for its year, not for a day its month does not have.
TEST(ConvertAsciiToMD, FaultOfOneLineNamesItsLineAndCause) {
    const std::string gut = "01.02.2003;10:01;0.1\r\n01.02.2003;10:02;0.2\r\n";
    struct Fall {
        const char* name;
        std::string inhalt;
        int versatz;
        int fehler;
        std::uint64_t zeile;
        bool jahre;
    };
    // Shifted by -60, the time 31.12.2047 23:30 becomes 00:30 on 01.01.2048. The date in the
    // source was valid, yet the year window is the cause and has to be named.
    const Fall faelle[] = {
        {"day 32", gut + "32.06.2023;10:03;0.1\r\n", 0, kSpaltenFehlerDatum, 3, false},
        {"no such day", gut + "31.02.2003;10:03;0.1\r\n", 0, kSpaltenFehlerDatum, 3, false},
        {"after the window", gut + "01.01.2048;10:03;0.1\r\n", 0, kSpaltenFehlerDatum, 3, true},
        {"shifted out of the window", "31.12.2047;23:30;0.1\r\n", -60, kSpaltenFehlerDatum, 1,
         true},
        {"time", gut + "\r\n01.02.2003;41:00;0.1\r\n", 0, kSpaltenFehlerZeit, 4, false},
        {"in the conversion pass",
         "01.02.2003 10:01 0.5\n01.02.2003\tx 10:06 0.5\n01.02.2003\t10:11\t0.5\n", 0,
         kSpaltenFehlerZeit, 2, false},
        {"many faults: the check's number", "x;10:01;1\r\n" + gut, 0, kSpaltenFehlerDatencheck, 0,
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Converted to a string first, because comparing two char pointers would compare addresses
        // and not the text.
        TKonvOptionen o = Getrennt(f.name == std::string("in the conversion pass") ? " " : ";");
        o.Zeitversatz = f.versatz;
        Lauf l;
        Konvertiere(l, f.inhalt, o);
        EXPECT_EQ(l.fehler, f.fehler);
        EXPECT_EQ(l.ort.Zeile, f.zeile);
        // The check's own number sends the user to its protocol, by its full path.
        const std::string hinweis = f.fehler == kSpaltenFehlerDatencheck ? "Protokolldatei: " + l.protokoll
                                    : f.jahre                            ? kJahreHinweis
                                                                         : "";
        EXPECT_EQ(l.ort.Hinweis, hinweis);
        EXPECT_TRUE(l.ort.Datei.empty());   // the caller knows the file
    }
}

TEST(ConvertAsciiToMD, EscapeStopsEitherPass) {
    std::string inhalt;
    TDatumZeit t = DZ(1, 2, 2003, 0, 0);
    for (int i = 0; i < 1100; ++i) {
        AddMinuten(1, t);
        inhalt += DatumText10(t) + ";" + ZeitText5(t) + ";0.1\n";
    }
    {
        Lauf l;
        // Stops at the very first poll, which belongs to the check, so no target may exist.
        l.link.abortAfterPolls = 0;
        Konvertiere(l, inhalt, Getrennt(";"));
        EXPECT_EQ(l.fehler, kSpaltenFehlerAbbruch);
        EXPECT_FALSE(Existiert(l.ziel));
        EXPECT_EQ(Protokoll(l.protokoll).back(), "  Ende LogDatei");
        EXPECT_TRUE(l.link.messages.empty());
    }
    {
        // Two polls in the check (lines 1 and 1025), the fourth in the conversion.
        Lauf l;
        l.link.abortAfterPolls = 3;
        Konvertiere(l, inhalt, Getrennt(";"));
        EXPECT_EQ(l.fehler, kSpaltenFehlerAbbruch);
        const std::vector<std::string> md = Zeilen(testhilfe::LiesBytes(l.ziel));
        ASSERT_GE(md.size(), 3u);
        EXPECT_EQ(md[md.size() - 3], "TEST 01022003170000S" + Werte({40}, 1) + Mal(11, -9999));
        EXPECT_EQ(md[md.size() - 2], "TEST 01022003180000S" + Mal(12, -9999));
        EXPECT_EQ(md.back(), "TEST 01022003190000E");
        EXPECT_EQ(l.link.messages, std::vector<std::string>{
                                       "Die Zieldatei enth\xE4lt die Daten bis 01.02.2003 17:05; die Zeit "
                                       "danach bis 01.02.2003 19:00 ist als Ausfall markiert.\r"});
    }
    {
        // An outage open when the conversion stops runs on to the end: the
        // rest of the source was never converted, so it is missing.
        std::string ausfall;
        TDatumZeit a = DZ(1, 2, 2003, 0, 0);
        for (int i = 0; i < 1100; ++i) {
            AddMinuten(1, a);
            // Only the first line has an amount. The -1 in the lines after it keeps one outage
            // open across the point where the conversion stops.
            ausfall += DatumText10(a) + ";" + ZeitText5(a) + (i == 0 ? ";0.1\n" : ";-1\n");
        }
        Lauf l;
        l.link.abortAfterPolls = 3;
        TKonvOptionen o = Getrennt(";");
        o.AusfallWerte = true;
        Konvertiere(l, ausfall, o);
        EXPECT_EQ(l.fehler, kSpaltenFehlerAbbruch);
        const std::vector<std::string> md = Zeilen(testhilfe::LiesBytes(l.ziel));
        ASSERT_GE(md.size(), 2u);
        EXPECT_EQ(md[md.size() - 2], "TEST 01022003180000S" + Mal(12, -9999));
        for (const std::string& z : md) EXPECT_NE(z.back(), 'N') << z;
    }
}

// An interval's amount too wide for the five value columns would shift its
// line, and every reader would misread it: the conversion stops with its time
// and leaves no file behind.
TEST(ConvertAsciiToMD, ValueTooWideForTheMDFileIsAnError) {
    struct Fall {
        const char* wert;
        double faktor;
        int fehler;
    };
    // 1400 in hundredths is 140000, six digits for five columns. 14 with the factor 100 gives the
    // same amount, so the limit applies to the booked amount and not to the number in the source.
    // 999.89 + 0.1 is stored as 99999 and just fits.
    for (const Fall& f : {Fall{"1400", 1.0, kSpaltenFehlerBreite},
                          Fall{"14", 100.0, kSpaltenFehlerBreite},
                          // 0.1 at 10:00 falls into the same interval: 999.99 mm.
                          Fall{"999.89", 1.0, 0}}) {
        // Each case runs once with and once without an older target, because a failed conversion
        // must neither leave a new file nor touch the old one.
        for (const bool alt : {false, true}) {
            SCOPED_TRACE(std::string(f.wert) + (alt ? " over an old file" : ""));
            const std::string dir = NeuesVerzeichnis();
            if (alt) testhilfe::SchreibBytes(dir + "ziel.md", "alt");
            testhilfe::SchreibBytes(dir + "quelle.txt", std::string("01.06.2023;10:00;0.1\r\n") +
                                                            "01.06.2023;10:05;" + f.wert + "\r\n" +
                                                            "01.06.2023;10:10;0.2\r\n");
            TKonvOptionen o = Getrennt(";");
            o.Intervall = 5;
            o.Faktor = f.faktor;
            double summe = 0;
            int fehler = -1;
            TRecordingLink link;
            ConvertAsciiToMD(dir + "quelle.txt", dir + "ziel.md", o, TestKopf(), summe, fehler, link);
            EXPECT_EQ(fehler, f.fehler);
            if (f.fehler == 0) {
                EXPECT_TRUE(link.messages.empty());
                EXPECT_NEAR(ReadMDSumme(dir + "ziel.md"), summe, 1e-9);
                continue;
            }
            EXPECT_EQ(link.messages, std::vector<std::string>{
                                         "Fehler 35: Wert zu gro\xDF f\xFCr die MD-Datei im "
                                         "Intervall bis 01.06.2023 10:05\r"});
            if (alt) {
                EXPECT_EQ(testhilfe::LiesBytes(dir + "ziel.md"), "alt");
            } else {
                EXPECT_FALSE(Existiert(dir + "ziel.md"));
            }
            const std::vector<std::string> namen = {"quelle.LOG", "quelle.txt"};
            std::vector<std::string> erwartet = namen;
            if (alt) erwartet.push_back("ziel.md");
            // Compares the whole directory, so a temporary file left behind would be found as
            // well.
            EXPECT_EQ(testhilfe::DateiNamen(dir), erwartet);
        }
    }
}

// A disk that fills up while the MD file is written, during the conversion
// or at the close: no cut file keeps the target's name, an old file of that
// name stays as it was, and the error says the file is incomplete.
TEST(ConvertAsciiToMD, DiskFullLeavesNoCutTarget) {
    struct Fall {
        const char* name;
        // A day has 1440 minutes, twelve to a line, so 120 lines of 80 columns. Ten days and four
        // days, about 96 and 38 kB, are both beyond the limit of 20000 bytes set below.
        int tage;   // all-zero lines of 1-minute data: about 9.6 kB a day
    };
    for (const Fall& f : {Fall{"while converting", 10}, Fall{"at the close", 4}}) {
        for (const bool alt : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (alt ? ", over an old file" : ""));
            const std::string dir = NeuesVerzeichnis();
            if (alt) testhilfe::SchreibBytes(dir + "ziel.md", "alt");
            TDatumZeit ende = DZ(1, 2, 2003, 10, 0);
            // The long suffix makes the product 64 bits wide before it is passed on.
            AddMinuten(1440LL * f.tage, ende);
            testhilfe::SchreibBytes(dir + "quelle.txt", "01.02.2003;10:00;0.5\r\n" +
                                                            DatumText10(ende) + ";10:00;0.5\r\n");
            TKonvOptionen o = Getrennt(";");
            o.Intervall = 1;
            // Needed for the size of the target: the source has just two values, days apart, and
            // the file grows only because the dry time between them is written out.
            o.NullSaetze = 1;
            double summe = 0;
            int fehler = -1;
            TRecordingLink link;
            {
                // The limit is set after the source has been written and covers just this block,
                // so only what the conversion writes can run into it.
                testhilfe::DateiGrenze voll(20000);
                ConvertAsciiToMD(dir + "quelle.txt", dir + "ziel.md", o, TestKopf(), summe, fehler,
                                 link);
            }
            EXPECT_EQ(fehler, kSpaltenFehlerUnvollstaendig);
            EXPECT_TRUE(link.messages.empty());
            if (alt) {
                EXPECT_EQ(testhilfe::LiesBytes(dir + "ziel.md"), "alt");
            } else {
                EXPECT_FALSE(Existiert(dir + "ziel.md"));
            }
            std::vector<std::string> erwartet = {"quelle.LOG", "quelle.txt"};
            if (alt) erwartet.push_back("ziel.md");
            EXPECT_EQ(testhilfe::DateiNamen(dir), erwartet);
            // The protocol has few lines and stays below the limit, so it must be complete
            // although the target failed.
            EXPECT_EQ(Protokoll(dir + "quelle.LOG").back(), "  Ende LogDatei");
        }
    }
}

// A wrong separator on millions of lines must not write a protocol of
// gigabytes: the first 1000 faulty lines (and empty lines) are listed, the
// rest counted in one line; the check itself goes on to the end.
TEST(ConvertAsciiToMD, ProtocolListsTheFirstThousandFaultyLines) {
    struct Fall {
        int fehlerhaft, leer;   // faulty lines; the first `leer` of them followed by an empty one
        const char* weitere;    // the counting line, or nullptr
    };
    const Fall faelle[] = {
        {2500, 1100, "  ... und 1500 weitere fehlerhafte Zeilen und 100 weitere Leerzeilen."},
        {1001, 0, "  ... und 1 weitere fehlerhafte Zeile."},
        {1001, 1001, "  ... und 1 weitere fehlerhafte Zeile und 1 weitere Leerzeile."},
        {1000, 1000, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.fehlerhaft) + " " + std::to_string(f.leer));
        std::string inhalt;
        Lauf l;
        // Konvertiere is not used here, because the path must be known before the conversion to
        // build the expected protocol.
        const std::string dir = NeuesVerzeichnis();
        std::vector<std::string> erwartet = {"  Start Datencheck fuer: " + dir + "quelle.txt"};
        // n is the line number in the source and goes on for lines that are not listed, so that
        // the numbers of later entries stay right.
        int n = 0, gelistet = 0, leerGelistet = 0;
        TDatumZeit t = DZ(1, 2, 2003, 0, 0);
        for (int i = 0; i < f.fehlerhaft; ++i) {
            AddMinuten(1, t);
            inhalt += DatumText10(t) + ";" + ZeitText5(t) + ";x\n";
            if (++gelistet <= 1000)
                erwartet.push_back("  Zeile: " + std::to_string(++n) + "  Fehler bei Wert aus: \"x\"");
            else
                ++n;
            if (i < f.leer) {
                inhalt += "\n";
                ++n;
                if (++leerGelistet <= 1000)
                    erwartet.push_back("  Leerzeile in Zeile: " + std::to_string(n));
            }
        }
        if (f.weitere) erwartet.push_back(f.weitere);
        erwartet.push_back("  Ende LogDatei");

        l.quelle = dir + "quelle.txt";
        testhilfe::SchreibBytes(l.quelle, inhalt);
        ConvertAsciiToMD(l.quelle, dir + "ziel.md", Getrennt(";"), TestKopf(), l.summe, l.fehler,
                         l.link);
        EXPECT_EQ(l.fehler, kSpaltenFehlerWert);
        EXPECT_FALSE(Existiert(dir + "ziel.md"));
        const std::vector<std::string> p = Protokoll(dir + "quelle.LOG");
        EXPECT_EQ(p.size(), erwartet.size());
        EXPECT_TRUE(p == erwartet);   // 2000 lines: no listing of them on failure
        if (!p.empty()) {
            EXPECT_EQ(p.back(), erwartet.back());
            // The line before the last is the counting line, if there is one. Together with the
            // last line it shows what went wrong without printing the whole protocol.
            EXPECT_EQ(p[p.size() - 2], erwartet[erwartet.size() - 2]);
        }
        // One message for the whole check, not one per line.
        EXPECT_EQ(l.link.messages.size(), 1u);
    }
}

// A protocol cut short by a full disk is removed, and the message says so
// instead of pointing to it.
TEST(ConvertAsciiToMD, ProtocolThatCannotBeWrittenWholeIsRemoved) {
    std::string inhalt;
    TDatumZeit t = DZ(1, 2, 2003, 0, 0);
    // More than the 1000 lines the protocol lists, each entry over 50 bytes long, so it needs more
    // than 50 kB and is cut off by the limit of 20000.
    for (int i = 0; i < 3000; ++i) {
        AddMinuten(1, t);
        inhalt += DatumText10(t) + ";" + ZeitText5(t) + ";x\n";
    }
    const std::string dir = NeuesVerzeichnis();
    testhilfe::SchreibBytes(dir + "quelle.txt", inhalt);
    double summe = 0;
    int fehler = -1;
    TRecordingLink link;
    {
        testhilfe::DateiGrenze voll(20000);
        ConvertAsciiToMD(dir + "quelle.txt", dir + "ziel.md", Getrennt(";"), TestKopf(), summe,
                         fehler, link);
    }
    // The fault found in the source stays the result. The lost protocol changes the message but
    // not the error number.
    EXPECT_EQ(fehler, kSpaltenFehlerWert);
    // Neither a cut protocol nor a target remains beside the source.
    EXPECT_EQ(testhilfe::DateiNamen(dir), std::vector<std::string>{"quelle.txt"});
    EXPECT_EQ(link.messages,
              std::vector<std::string>{"Fehler beim Datencheck !\rDie Protokolldatei konnte nicht "
                                       "vollst\xE4ndig geschrieben werden: \r" +
                                       dir + "quelle.LOG\r"});
}

}  // namespace
}  // namespace px
