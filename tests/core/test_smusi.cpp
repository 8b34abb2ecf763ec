/*
 * Tests the conversion between SMUSI files of hour lines and MD files in both directions, from the
 * single line up to the round trip. From SM to MD, SmusiQuelle fills a memo from the source,
 * SmusiMDLesen may overwrite it with dialog input, and ConvertSmusiToMD writes the file. The other
 * way runs SmusiMDQuelle, PruefeSmusiZiel, SmusiAufFuenfMinuten for intervals below 5 minutes, and
 * then ConvertMDToSmusi. Results are judged by their bytes against fixtures, by rain sums, by
 * recorded messages and error places, and by directory listings that reveal leftover files.
 */
#include "engines/smusi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../schreibschutz.h"
#include "../testhilfe.h"
#include "foundation/mdreader.h"
#include "foundation/smzeile.h"
#include "foundation/strings.h"

namespace px {
namespace {

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/smusi/";

std::vector<std::string> Zeilen(const std::string& text) { return testhilfe::CrLfZeilen(text); }

// The last line gets its CR LF too, and an empty string in the list becomes an empty line of the
// file.
std::string Text(const std::vector<std::string>& zeilen) {
    std::string t;
    for (const std::string& z : zeilen) t += z + "\r\n";
    return t;
}

// The hour lines of a SMUSI file, its empty lines left out.
std::vector<std::string> Stundenzeilen(const std::string& pfad) {
    // Starts behind the fixed number of header lines, so the file needs its full header. A shorter
    // file gives an empty list. Only lines of length zero are dropped; a line of blanks would
    // stay.
    std::vector<std::string> r;
    const std::vector<std::string> z = Zeilen(testhilfe::LiesBytes(pfad));
    for (std::size_t i = kSMKopfZeilen; i < z.size(); ++i)
        if (!z[i].empty()) r.push_back(z[i]);
    return r;
}

// Sum of a SMUSI file's values in millimetres.
double SMSumme(const std::string& pfad) {
    // The file holds thousandths of a millimetre, so 125 adds 0.125. A line that cannot be read is
    // reported with its text, and the sum goes on; w starts at zero for each line, so no value of
    // the line before is counted twice.
    double s = 0;
    for (const std::string& z : Stundenzeilen(pfad)) {
        std::array<double, kSMWerte> w{};
        EXPECT_EQ(LiesSMWerte(z, w), 0) << z;
        for (double v : w) s += v / 1000;
    }
    return s;
}

// Builds an hour line column by column, counted from 0: station 0-4, day 5-6, month 7-9, a blank
// at 10, year 11-14, two blanks, hour 17-19, then five characters per value from 20. Twelve values
// end at 80 characters. The tests damage single fields by these offsets, for example replace(20,
// 5, ...) for the first value, so the widths here must not change. The year has to have four
// digits.
std::string SM(const char* station, int tag, int monat, int jahr, int stunde,
               const std::vector<int>& werte) {
    std::string s = PadR(station, 5, ' ') + PadL(std::to_string(tag), 2, ' ') +
                    PadL(std::to_string(monat), 3, ' ') + ' ' + std::to_string(jahr) + "  " +
                    PadL(std::to_string(stunde), 3, ' ');
    for (int v : werte) s += PadL(std::to_string(v), 5, ' ');
    return s;
}

std::vector<int> Null() { return std::vector<int>(12, 0); }
// An hour that is dry but for its first five minutes.
std::vector<int> Erster(int v) {
    std::vector<int> w(12, 0);
    w[0] = v;
    return w;
}

// The MD header lines of a 5-minute file of the fixtures' station.
std::vector<std::string> MDKopf(const char* anfang, const char* ende, int intervall = 5,
                                const char* exponent = "   -2") {
    // The start and end are texts of 14 digits, ddmmyyyyhhmmss. The exponent goes in unpadded, so
    // it must be five characters long itself. It is the power of ten of the values' unit in
    // millimetres: "   -2" makes them hundredths, "   -3" thousandths.
    return {"AB12  0 0   0 1 0 0 Testfeld                      3500.500 5800.250 GKK  123.40",
            "AB12  0 0   0 2 0 0 " + PadL(std::to_string(intervall), 5, ' ') + exponent + anfang +
                ende + "    0N    MM/IB"};
}

// An MD data line, counted from 0: station 0-4, time stamp 5-18, line type at 19 (here a blank),
// then five characters per value from 20. The 10 is ten hundredths in the first five minutes after
// 07:00 and becomes 100 in a SMUSI line.
const std::string kMD07 =
    "AB12 01052005070000    10    0    0    0    0    0    0    0    0    0    0    0";
const std::string kMD08 =
    "AB12 01052005080000     0    0    3    0    0    0    0    0    0    0    0    0";

TDatumZeit DZ(int tag, int monat, int jahr, int stunde = 0, int minute = 0) {
    return TDatumZeit{tag, monat, jahr, stunde, minute, 0};
}

// Does not roll an hour 24 over, so "24:00" stays visible where a reader leaves it as written.
std::string Zeit(const TDatumZeit& d) { return DatumText10(d) + " " + ZeitText5(d); }
// A period reader's time, two-digit year.
std::string ZeitKurz(const TDatumZeit& d) { return DatumText8(d) + " " + ZeitText5(d); }

// The memo of SM ---> MD with the dialog's defaults.
TKNV_Memo SmusiMemo(const std::string& quelle, const std::string& ziel, std::int32_t intervall = 5) {
    TKNV_Memo m;
    // EXPECT does not end the caller's test: if the source is refused, the memo comes back as
    // SmusiQuelle left it and the later checks fail as well.
    EXPECT_EQ(SmusiQuelle(quelle, m), 0) << quelle;
    m.ZielDatei = ziel;
    m.ZielIntervall = intervall;
    return m;
}

// MD ---> SM as the tool runs it, with the dialog's defaults: the name and
// the first two comments as the SMUSI comments.
int MDZuSmusi(std::string quelle, const std::string& ziel, TRecordingLink& link,
              TFehlerOrt* ort = nullptr) {
    // quelle is a copy because SmusiAufFuenfMinuten replaces it with the path of the five-minute
    // intermediate and updates k to match. The conversion below then reads that file, while the
    // caller keeps the original path.
    TMD_Kopf k;
    if (const int e = SmusiMDQuelle(quelle, k)) return e;
    std::string zwischen;
    // Has to run before anything is written: it refuses a target that would overwrite the source
    // or the intermediate, and it settles the path in zwischen that the next step writes to.
    if (const int e = PruefeSmusiZiel(quelle, ziel, k.Intervall, &zwischen)) return e;
    if (k.Intervall < 5)
        if (const int e = SmusiAufFuenfMinuten(quelle, zwischen, k, TKonvOptionen{}, link, ort))
            return e;
    // The right side is built from copies before the assignment, so the old comments are read: the
    // name becomes the first, the two comments move down one place and the former third is
    // dropped.
    k.Zeilen = {k.Name, k.Zeilen[0], k.Zeilen[1]};
    // Starts at -1, so an engine that does not set its error code cannot pass for a success.
    int fehler = -1;
    ConvertMDToSmusi(quelle, ziel, k, fehler, link, ort);
    return fehler;
}

// ---------------------------------------------------------------------------
// The hour line

TEST(SMZeile, DataLineTest) {
    struct Fall {
        const char* zeile;
        bool daten;
    };
    // The rows agree with a rule of at least 16 characters and blanks at columns 8 and 11, counted
    // from 1. "11.05.2005" starts at column 6 and puts its points on just these two, so a header
    // line with a date in it is not taken for data.
    const Fall faelle[] = {
        {"AB12  1  5 2005    7    0", true},
        {"AB12  1  5 2005 ", true},          // 16 characters
        {"AB12  1  5 2005", false},          // 15: never a data line
        {"", false},
        {"AB12 Kommentar zwei", false},
        {"AB12 11.05.2005    7", false},
        {"AB12  1 05 2005    7", true},
    };
    for (const Fall& f : faelle) EXPECT_EQ(IstSMDatenZeile(f.zeile), f.daten) << f.zeile;
}

TEST(SMZeile, ReadsTimeAndValuesAsWritten) {
    // 99999 fills its five columns and touches the 11 before it, giving "1199999" in the line.
    // Only a reader that cuts by columns, not by blanks, gets both values. The hour 24 is returned
    // as written; turning it into the next day is the work of ReadSmusiZeile.
    const std::string z = SM("AB12", 1, 5, 2005, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99999});
    TDatumZeit d;
    ASSERT_EQ(LiesSMZeit(z, d), 0);
    EXPECT_EQ(Zeit(d), "01.05.2005 24:00");
    std::array<double, kSMWerte> w{};
    ASSERT_EQ(LiesSMWerte(z, w), 0);
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[11], 99999);

    struct Fall {
        const char* name;
        std::string zeile;
        int zeit, werte;
    };
    // Time and values are read independently, so each row expects two codes: 31 for the date, 32
    // for the hour, 30 for the values. Replacing column 24 by a blank wipes the only digit of the
    // first value, and an empty field is an error rather than a zero. A decimal such as 12.5 is
    // accepted.
    const Fall faelle[] = {
        {"day no number", SM("AB12", 1, 5, 2005, 7, Null()).replace(5, 2, " y"), 31, 0},
        {"year no number", "AB12  1  5 20a5    7    1", 31, 30},
        // "x7" would be the hexadecimal 7 of the program's integer conversion
        {"hour no number", "AB12  1  5 2005   7h    1", 32, 30},
        {"eleven values", SM("AB12", 1, 5, 2005, 7, std::vector<int>(11, 1)), 0, 30},
        {"a blank field", SM("AB12", 1, 5, 2005, 7, Null()).replace(24, 1, " "), 0, 30},
        {"a decimal value", SM("AB12", 1, 5, 2005, 7, Null()).replace(20, 5, " 12.5"), 0, 0},
        {"something after the number", SM("AB12", 1, 5, 2005, 7, Null()).replace(20, 5, "  1 2"), 0, 30},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(LiesSMZeit(f.zeile, d), f.zeit);
        EXPECT_EQ(LiesSMWerte(f.zeile, w), f.werte);
    }
}

TEST(SMZeile, WritesTheFixedColumns) {
    std::string z;
    TSMWerte w{};
    // The widest numbers that five columns hold, with and without a sign. They leave no gap to
    // their neighbours, and the line still has its full length. The station of seven letters is
    // cut to five.
    w[0] = 99999;
    w[11] = -9999;
    SMStundenZeile(z, "ABCDEFG", DZ(9, 12, 2005, 7), w);
    EXPECT_EQ(z, "ABCDE 9 12 2005    799999    0    0    0    0    0    0    0    0    0    0-9999");
    EXPECT_EQ(z.size(), kSMZeilenLaenge);
    // An empty station is written as five blanks, so the columns after it keep their places.
    SMStundenZeile(z, "", DZ(31, 1, 1999, 23), TSMWerte{});
    EXPECT_EQ(z.substr(0, 20), "     31  1 1999   23");
    EXPECT_EQ(SMKopfZeile("AB", "Kommentar"), "AB   Kommentar");
}

// ---------------------------------------------------------------------------
// SM ---> MD: before the dialog

TEST(LiesSmusiKopf, CommentsAndStation) {
    struct Fall {
        const char* name;
        std::vector<std::string> zeilen;
        std::array<std::string, 3> kommentare;
        std::string station;
    };
    // Two stations, to show which line the station was read from: where d2 stands before d1,
    // "XY99" is expected, so the first data line counts. The blank inside "AB 12" is taken out,
    // which gives "AB12".
    const std::string d1 = SM("AB 12", 1, 5, 2005, 7, Null());
    const std::string d2 = SM("XY99", 1, 5, 2005, 8, Null());
    // Comments lose their outer blanks and are cut at 60 characters: 59 times x and "yz" keep the
    // y. The line "AB12  1  5 20" has its blanks in the right places but only 13 characters, so it
    // remains a comment. Header lines without any data are no error here; the station is just
    // empty.
    const Fall faelle[] = {
        {"three comments, their station field included", {"AB12 eins", "AB12 zwei", "AB12 drei", d1},
         {"AB12 eins", "AB12 zwei", "AB12 drei"}, "AB12"},
        {"a data line as the second line ends the comments", {"  Kopf  ", d2, d1},
         {"Kopf", "", ""}, "XY99"},
        {"an empty header line is a comment, empty lines before the data skipped",
         {"eins", "", "drei", "", "", d2}, {"eins", "", "drei"}, "XY99"},
        {"a short line with blanks at 8 and 11 is no data line", {"AB12  1  5 20", "zwei", "drei", d1},
         {"AB12  1  5 20", "zwei", "drei"}, "AB12"},
        {"columns 1-60 only", {std::string(59, 'x') + "yz", "zwei", "drei", d1},
         {std::string(59, 'x') + "y", "zwei", "drei"}, "AB12"},
        {"a file of header lines only", {"eins", "zwei"}, {"eins", "zwei", ""}, ""},
        {"the station cut to 4", {"eins", "zwei", "drei", SM("ABCDE", 1, 5, 2005, 7, Null())},
         {"eins", "zwei", "drei"}, "ABCD"},
    };
    testhilfe::TempDir dir("smkopf");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testhilfe::SchreibBytes(dir() + "k.sm", Text(f.zeilen));
        TSmusiKopf k;
        ASSERT_EQ(LiesSmusiKopf(dir() + "k.sm", k), 0);
        EXPECT_EQ(k.Kommentar, f.kommentare);
        EXPECT_EQ(k.Station, f.station);
    }
    TSmusiKopf k;
    EXPECT_EQ(LiesSmusiKopf(dir() + "fehlt.sm", k), kSmusiFehlerQuelle);
}

TEST(SmusiQuelle, PeriodHeaderAndFixedFields) {
    TKNV_Memo m;
    // Old values in the memo must not survive: the name and X are expected to be empty and zero
    // afterwards, since a SMUSI file supplies neither.
    m.Name = "alt";
    m.X = 7;
    ASSERT_EQ(SmusiQuelle(kFixtures + "stunden.sm", m), 0);
    EXPECT_EQ(m.QuellDatei, kFixtures + "stunden.sm");
    EXPECT_EQ(ZeitKurz(m.Anfang), "01.05.05 07:00");
    EXPECT_EQ(ZeitKurz(m.Ende), "04.05.05 00:00");
    EXPECT_EQ(m.Zeilen[0], "AB12 Regenschreiber Testfeld");
    EXPECT_EQ(m.Zeilen[2], "AB12 Kommentar drei");
    EXPECT_EQ(m.Station, "AB12");
    EXPECT_EQ(m.Name, "");
    EXPECT_EQ(m.QuellIntervall, 5);
    EXPECT_EQ(m.Aufloesung, 100);
    EXPECT_FALSE(m.NullSaetze);
    EXPECT_FALSE(m.StartZeile);
    EXPECT_EQ(m.X, 0.0);

    // An existing file of the wrong kind and a file that is not there have different codes.
    EXPECT_EQ(SmusiQuelle(kFixtures + "fuenf.md", m), kSmusiFehlerKeinSM);
    EXPECT_EQ(SmusiQuelle(kFixtures + "fehlt.sm", m), kSmusiFehlerQuelle);
}

TEST(SmusiMDLesen, DialogReadBack) {
    // Blanks come off before the cut: the name has two blanks and 40 letters and still gives 30
    // letters, where cutting first would leave 28. The station "AB123" is cut to four characters.
    // Comments are cut at 70 but keep their leading blanks.
    TSmusiMDEingabe e;
    e.Station = "  AB123 ";
    e.Name = "  " + std::string(40, 'n');
    e.Kommentar = {"  eins  ", std::string(80, 'k'), ""};
    e.IntervallIndex = 2;
    e.KoordIndex = 1;
    // In numbers, blanks are dropped and a comma counts as the decimal point, so this is 3500.5.
    // Reading stops at the first foreign character, which makes "12a" 12, and an empty field gives
    // 0.
    e.X = "3 500,5";
    e.Y = "12a";
    e.Z = "";
    TKNV_Memo m;
    SmusiMDLesen(e, m);
    EXPECT_EQ(m.Station, "AB12");
    EXPECT_EQ(m.Name, std::string(30, 'n'));
    EXPECT_EQ(m.Zeilen[0], "  eins  ");   // as typed
    EXPECT_EQ(m.Zeilen[1], std::string(70, 'k'));
    EXPECT_EQ(m.ZielIntervall, 15);
    EXPECT_EQ(m.Kennung, "ORT");
    EXPECT_EQ(m.X, 3500.5);
    EXPECT_EQ(m.Y, 12.0);
    EXPECT_EQ(m.Z, 0.0);
    const std::int32_t breiten[] = {5, 10, 15, 20, 30, 5, 5};
    // The last two indices lie outside the list, as with nothing selected (-1), and fall back to 5
    // minutes.
    const int index[] = {0, 1, 2, 3, 4, 5, -1};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(SmusiZielIntervall(index[i]), breiten[i]) << index[i];
}

// ---------------------------------------------------------------------------
// SM ---> MD: one line

TEST(ReadSmusiZeile, TimesValuesAndMessages) {
    struct Fall {
        const char* name;
        std::string zeile;
        int fehler;
        std::string meldung;   // empty: none
        std::string zeit;
        double erster;
    };
    // A date or hour that was read but is not possible gives a code and a message; a field that is
    // no number gives the code alone. Hour 24 is rolled over before the year is checked:
    // 31.12.2047 24:00 becomes 01.01.2048, which is refused, and the message names the rolled
    // date. In messages the year has two digits.
    const Fall faelle[] = {
        {"hour 24 is 00:00 of the next day", SM("AB12", 31, 12, 2005, 24, Erster(125)), 0, "",
         "01.01.2006 00:00", 0.125},
        {"a two-digit year", SM("AB12", 1, 5, 2005, 7, Erster(1)).replace(11, 4, "  05"), 0, "",
         "01.05.2005 07:00", 0.001},
        {"31 February", SM("AB12", 31, 2, 2005, 7, Null()), 31,
         "\x03Unzul\xE4ssiges Datum: 31.02.05\rin Zeile: 17", "", 0},
        {"a year the MD file cannot hold", SM("AB12", 1, 5, 2050, 7, Null()), 31,
         "\x03Unzul\xE4ssiges Datum: 01.05.50\rin Zeile: 17", "", 0},
        {"hour 24 of the last day an MD file holds", SM("AB12", 31, 12, 2047, 24, Null()), 31,
         "\x03Unzul\xE4ssiges Datum: 01.01.48\rin Zeile: 17", "", 0},
        {"month 13", SM("AB12", 1, 13, 2005, 7, Null()), 31,
         "\x03Unzul\xE4ssiges Datum: 01.13.05\rin Zeile: 17", "", 0},
        {"hour 40", SM("AB12", 1, 5, 2005, 40, Null()), 32,
         "\x03Unzul\xE4ssige Zeit: 40:00\rin Zeile: 17", "", 0},
        {"day no number: no message", SM("AB12", 1, 5, 2005, 7, Null()).replace(5, 2, " x"), 31, "",
         "", 0},
        {"hour no number: no message", SM("AB12", 1, 5, 2005, 7, Null()).replace(18, 2, "7h"), 32,
         "", "", 0},
        {"eleven values", SM("AB12", 1, 5, 2005, 7, std::vector<int>(11, 0)), 30, "", "", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TRecordingLink link;
        TDatumZeit t{};
        std::array<double, kSMWerte> w{};
        EXPECT_EQ(ReadSmusiZeile(f.zeile, 17, t, w, link), f.fehler);
        EXPECT_EQ(link.messages, f.meldung.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{f.meldung});
        // On an error the time and the values are not looked at; only a code of 0 promises them.
        if (f.fehler == 0) {
            EXPECT_EQ(Zeit(t), f.zeit);
            EXPECT_DOUBLE_EQ(w[0], f.erster);
        }
    }
}

// ---------------------------------------------------------------------------
// SM ---> MD: the engine

TEST(ConvertSmusiToMD, GoldenFilesWithTheirRemainder) {
    testhilfe::TempDir dir("sm2md");
    {
        SCOPED_TRACE("5 minutes, the dialog's defaults");
        // The memo keeps what SmusiQuelle read from the file, so the station data of the golden
        // file come from the source alone.
        TKNV_Memo m = SmusiMemo(kFixtures + "stunden.sm", dir() + "fuenf.md");
        double rest = -1;
        int fehler = -1;
        TRecordingLink link;
        ConvertSmusiToMD(m, rest, fehler, link);
        EXPECT_EQ(fehler, 0);
        EXPECT_TRUE(link.messages.empty());
        EXPECT_EQ(testhilfe::LiesBytes(dir() + "fuenf.md"),
                  testhilfe::LiesBytes(kFixtures + "stunden_5min.md"));
        // 3.5, 0.5 and 1 thousandths up to the next hundredth, 33.3 down
        EXPECT_NEAR(rest, 0.7, 1e-9);
    }
    {
        SCOPED_TRACE("15 minutes, station data typed in");
        TKNV_Memo m = SmusiMemo(kFixtures + "stunden.sm", dir() + "fuenfzehn.md");
        TSmusiMDEingabe e;
        e.Station = "ab 9";
        e.Name = "Testfeld";
        // The first comment is handed back as the dialog would show it, so it has to be read from
        // m before SmusiMDLesen overwrites the memo.
        e.Kommentar = {m.Zeilen[0], "zweiter", ""};
        e.IntervallIndex = 2;
        e.KoordIndex = 2;
        e.X = "3500,5";
        e.Y = "5800.25";
        e.Z = "123.4";
        // Has to follow SmusiMemo, which set the interval to 5: index 2 now makes it 15.
        SmusiMDLesen(e, m);
        double rest = -1;
        int fehler = -1;
        ConvertSmusiToMD(m, rest, fehler);
        EXPECT_EQ(fehler, 0);
        EXPECT_EQ(testhilfe::LiesBytes(dir() + "fuenfzehn.md"),
                  testhilfe::LiesBytes(kFixtures + "stunden_15min.md"));
        // The same remainder as with 5 minutes, so the wider target interval does not change what
        // rounding to hundredths leaves over.
        EXPECT_NEAR(rest, 0.7, 1e-9);
        EXPECT_NEAR(ReadMDSumme(dir() + "fuenfzehn.md"), 0.71, 1e-9);
    }
}

TEST(ConvertSmusiToMD, FaultyLinesCloseTheMDFileWithWhatCameBefore) {
    struct Fall {
        const char* name;
        const char* quelle;
        int fehler;
        std::uint64_t zeile;
        std::string meldung;
        std::string rest;   // what the file holds: the time after the last hour is missing
    };
    // All three sources break off in their sixth line. The hours before it are kept, and the rest
    // of the day's period up to the end is marked as an outage, so the user gets up to two
    // messages: the cause, if there is one to tell, and then how far the data reach.
    const Fall faelle[] = {
        {"a value line of eleven values", "kurz.sm", 30, 6, "",
         "Die Zieldatei enth\xE4lt die Daten bis 01.05.2005 10:00; die Zeit danach bis 02.05.2005 "
         "00:00 ist als Ausfall markiert.\r"},
        // The writer would drop the 08:00 hour's rain unseen.
        {"an hour going back", "zurueck.sm", 39, 6,
         "Zeit kleiner als vorige Zeit: 01.05.05 08:00\rin Zeile: 6",
         "Die Zieldatei enth\xE4lt die Daten bis 01.05.2005 10:00; die Zeit danach bis 02.05.2005 "
         "00:00 ist als Ausfall markiert.\r"},
        {"31 February", "februar31.sm", 31, 6, "\x03Unzul\xE4ssiges Datum: 31.02.05\rin Zeile: 6",
         "Die Zieldatei enth\xE4lt die Daten bis 28.02.2005 10:00; die Zeit danach bis 02.03.2005 "
         "00:00 ist als Ausfall markiert.\r"},
    };
    testhilfe::TempDir dir("sm2mdfehler");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string ziel = dir() + f.quelle + ".md";
        TKNV_Memo m = SmusiMemo(kFixtures + f.quelle, ziel);
        double rest = -1;
        int fehler = -1;
        TRecordingLink link;
        TFehlerOrt ort;
        ConvertSmusiToMD(m, rest, fehler, link, &ort);
        EXPECT_EQ(fehler, f.fehler);
        EXPECT_EQ(ort.Datei, kFixtures + f.quelle);
        EXPECT_EQ(ort.Zeile, f.zeile);
        std::vector<std::string> meldungen;
        if (!f.meldung.empty()) meldungen.push_back(f.meldung);
        // The order matters in the comparison below: the cause comes before the state of the
        // target file.
        meldungen.push_back(f.rest);
        EXPECT_EQ(link.messages, meldungen);
        // A closed MD file with the 09:00 hour's 0.1 mm, the rest missing.
        TDatumZeit a, e;
        int err = -1;
        // The period can be read only if the end line was written, so the file was closed properly
        // in spite of the error.
        EXPECT_TRUE(ReadMDZeitraum(ziel, a, e, err)) << err;
        EXPECT_NEAR(ReadMDSumme(ziel), 0.1, 1e-9);
        const std::vector<std::string> md = testhilfe::CrLfZeilen(testhilfe::LiesBytes(ziel));
        ASSERT_GE(md.size(), 3u);
        // The last line but one, from the line type at position 19 on. The outage may appear as an
        // 'A' line or as an 'S' line with twelve missing marks, and both are accepted. The ASSERT
        // above keeps the index from running below zero.
        const std::string vorEnde = md[md.size() - 2].substr(19);
        EXPECT_TRUE(vorEnde == "A" || vorEnde == "S-9999-9999-9999-9999-9999-9999-9999-9999-9999-9999-9999-9999")
            << vorEnde;
        // The stretch after the break has to stand as an outage; a bare 'N' line is not allowed
        // anywhere in the file.
        for (const std::string& z : md) EXPECT_NE(z.substr(19), "N") << z;
    }
}

TEST(ConvertSmusiToMD, FileErrors) {
    testhilfe::TempDir dir("sm2mddatei");
    const std::string quelle = dir() + "q.sm";
    const std::string original = testhilfe::LiesBytes(kFixtures + "stunden.sm");
    testhilfe::SchreibBytes(quelle, original);
    // Takes the memo by value, so a run cannot change the one that the next case builds on.
    auto lauf = [](TKNV_Memo m) {
        double rest = 0;
        int fehler = -1;
        TRecordingLink link;
        ConvertSmusiToMD(m, rest, fehler, link);
        return fehler;
    };
    TKNV_Memo m = SmusiMemo(quelle, quelle);
    EXPECT_EQ(lauf(m), kSmusiFehlerZielIstQuelle);
    // The refusal has to come before the target is opened for writing, which would empty the
    // source.
    EXPECT_EQ(testhilfe::LiesBytes(quelle), original);
    m.ZielDatei = dir() + "fehlt/z.md";
    EXPECT_EQ(lauf(m), kSmusiFehlerZiel);
    m.QuellDatei = dir() + "fehlt.sm";
    m.ZielDatei = dir() + "z.md";
    EXPECT_EQ(lauf(m), kSmusiFehlerQuelle);
    // None of the three refused runs may leave a target or a temporary file.
    EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{"q.sm"});

    // A value written with an exponent: a million millimetres fit no MD column.
    std::vector<std::string> z = Zeilen(original);
    // Index 4 is the second hour line after three header lines, 08:00. "9e+08" fills the five
    // columns exactly and is read as thousandths, so 900000 mm fall in the first five minutes; the
    // message names their end, 08:05.
    z[4].replace(20, 5, "9e+08");
    testhilfe::SchreibBytes(quelle, Text(z));
    m = SmusiMemo(quelle, dir() + "z.md");
    double rest = 0;
    int fehler = -1;
    TRecordingLink link;
    ConvertSmusiToMD(m, rest, fehler, link);
    EXPECT_EQ(fehler, kSmusiFehlerBreite);
    ASSERT_EQ(link.messages.size(), 1u);
    EXPECT_NE(link.messages[0].find("01.05.2005 08:05"), std::string::npos) << link.messages[0];
    EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{"q.sm"});
}

// A write that fails midway leaves no cut file, and an older file of the
// name stays as it was.
TEST(ConvertSmusiToMD, FullDiskLeavesNoCutFile) {
    testhilfe::TempDir dir("sm2mdvoll");
    std::vector<std::string> z = {"AB12 eins", "AB12 zwei", "AB12 drei"};
    TDatumZeit t = DZ(1, 1, 2005, 0);
    // 400 lines three hours apart, each with rain, so the MD file needs a data line for each. At
    // about 80 characters a line that is some 32000, far beyond the limit of 8000 set below, so
    // the write fails midway and not at its start or end.
    for (int i = 0; i < 400; ++i) {
        z.push_back(SM("AB12", t.Tag, t.Monat, t.Jahr, t.Stunde, Erster(100 + i)));
        AddMinuten(180, t);
    }
    testhilfe::SchreibBytes(dir() + "q.sm", Text(z));
    // An older target, to show that the engine does not touch it until the new file is complete.
    testhilfe::SchreibBytes(dir() + "z.md", "alt");
    TKNV_Memo m = SmusiMemo(dir() + "q.sm", dir() + "z.md");
    double rest = 0;
    int fehler = -1;
    {
        // Set only after the source has been written, and kept in its own block so that the limit
        // covers the conversion alone and not the checks.
        testhilfe::DateiGrenze voll(8000);
        ConvertSmusiToMD(m, rest, fehler);
    }
    EXPECT_EQ(fehler, kSmusiFehlerUnvollstaendig);
    EXPECT_EQ(testhilfe::LiesBytes(dir() + "z.md"), "alt");
    EXPECT_EQ(testhilfe::DateiNamen(dir()), (std::vector<std::string>{"q.sm", "z.md"}));
}

// ---------------------------------------------------------------------------
// MD ---> SM: before the dialog

TEST(SmusiMDQuelle, RefusedBeforeTheTargetDialog) {
    testhilfe::TempDir dir("md2smquelle");
    // The end, 09:00, lies before the start, 10:00. With two header lines and one data line, the
    // end line is the fourth, which is where the refusal is expected.
    std::vector<std::string> rueck = MDKopf("01052005100000", "01052005090000");
    rueck.insert(rueck.end(), {kMD07, "AB12 01052005090000E"});
    testhilfe::SchreibBytes(dir() + "rueck.md", Text(rueck));
    struct Fall {
        const char* name;
        std::string datei;
        int fehler;
        std::uint64_t zeile;   // where the refusal lies
        std::string hinweis;
    };
    // The long hint is split after \xF6 because a hex escape takes in all hex digits that follow,
    // and the c of the next syllable is one. The same split is needed in other messages below.
    const Fall faelle[] = {
        {"a 5-minute file", kFixtures + "fuenf.md", 0, 0, ""},
        {"a 1-minute file", kFixtures + "einminute.md", 0, 0, ""},
        // Its period would otherwise be the header record's defaults; the
        // line after its last is where the end line is missing.
        {"cut before its end line", kFixtures + "ohne_ende.md", 3, 14, ""},
        {"ending before it starts", dir() + "rueck.md", 34, 4, ""},
        // The number's text holds for every tool: the hint says what this
        // one takes and what the file has.
        {"interval 10", kFixtures + "zehn.md", 36, 0,
         "Eine SMUSI-Datei entsteht nur aus einer MD-Datei von h\xF6" "chstens 5 Minuten "
         "Intervallbreite; diese hat 10 Minuten."},
        {"a SMUSI file", kFixtures + "stunden.sm", 22, 0, ""},
        {"no file", dir() + "fehlt.md", 22, 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TMD_Kopf k;
        TFehlerOrt ort;
        EXPECT_EQ(SmusiMDQuelle(f.datei, k, &ort), f.fehler);
        EXPECT_EQ(ort.Zeile, f.zeile);
        EXPECT_EQ(ort.Hinweis, f.hinweis);
        // Only the line and the hint are filled in; the caller knows which file it asked about.
        EXPECT_TRUE(ort.Datei.empty());
    }
    TMD_Kopf k;
    ASSERT_EQ(SmusiMDQuelle(kFixtures + "fuenf.md", k), 0);
    EXPECT_EQ(Zeit(k.Anfang), "01.05.2005 07:00");
    EXPECT_EQ(Zeit(k.Ende), "05.05.2005 00:00");
    EXPECT_EQ(k.Station, "AB12");
    EXPECT_EQ(k.Name, "Testfeld");
    EXPECT_EQ(k.Zeilen[0], "Kommentar eins");
}

TEST(PruefeSmusiZiel, NothingOverwritesTheSourceOrTheIntermediate) {
    testhilfe::TempDir dir("md2smziel");
    testhilfe::SchreibBytes(dir() + "x.md", "md");
    testhilfe::SchreibBytes(dir() + "y.$00", "md");
    // The intermediate takes the source's folder and name with the ending .$00. In "/d.v/x" the
    // only point belongs to the folder, so the ending is appended and the path is not cut at ".v".
    EXPECT_EQ(SmusiZwischenDatei("/d/x.md", "/d/x.sm"), "/d/x.$00");
    EXPECT_EQ(SmusiZwischenDatei("/d.v/x", "/d.v/y.sm"), "/d.v/x.$00");
    struct Fall {
        const char* name;
        std::string quelle, ziel;
        std::int32_t intervall;
        int fehler;
    };
    // 101 stands for a target or intermediate that would overwrite a file in use. The path with
    // "../" is the same file spelt differently, so comparing the texts is not enough. The target
    // x.$00 is refused although it does not exist yet, but only below 5 minutes, where an
    // intermediate of that name would be written.
    const Fall faelle[] = {
        {"another target", dir() + "x.md", dir() + "x.sm", 1, 0},
        {"the source as target", dir() + "x.md", dir() + "x.md", 5, 101},
        {"the source under another path", dir() + "x.md", dir() + "../" + DateiName(dir().substr(0, dir().size() - 1)) + "/x.md", 5, 101},
        {"the intermediate as target, not there yet", dir() + "x.md", dir() + "x.$00", 1, 101},
        {"the same name with 5 minutes: no intermediate", dir() + "x.md", dir() + "x.$00", 5, 0},
        {"a source that is its own intermediate", dir() + "y.$00", dir() + "y.sm", 2, 101},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(PruefeSmusiZiel(f.quelle, f.ziel, f.intervall), f.fehler);
    }
}

// A source on a read-only medium or in another user's folder: the
// intermediate, with the source's name, goes beside the target, and the
// guards judge it there.
TEST(PruefeSmusiZiel, IntermediateBesideTheTargetWhenTheSourcesFolderTakesNoFile) {
    testhilfe::TempDir dir("md2smort");
    const std::string q = dir() + "quelle/", z = dir() + "ziel/";
    std::filesystem::create_directory(q);
    std::filesystem::create_directory(z);
    testhilfe::SchreibBytes(q + "x.md", "md");
    testhilfe::SchreibBytes(q + "y.$00", "md");
    const std::vector<std::string> namen = {"x.md", "y.$00"};
    // A folder that takes files keeps it, and the try leaves nothing there.
    std::string zwischen;
    EXPECT_EQ(PruefeSmusiZiel(q + "x.md", z + "x.sm", 1, &zwischen), 0);
    EXPECT_EQ(zwischen, q + "x.$00");
    EXPECT_EQ(testhilfe::DateiNamen(q), namen);
    {
        testhilfe::Schreibgeschuetzt schutz(q);
        // A process with rights beyond the folder's permissions, such as root, can still write
        // there; the cases below would then test nothing, so the test is skipped.
        if (!schutz.Wirksam()) GTEST_SKIP() << "the folder still takes new files";
        struct Fall {
            const char* name;
            std::string quelle, ziel;
            std::int32_t intervall;
            int fehler;
            std::string zwischen;
        };
        // The guards look at the place the intermediate really goes to. So y.$00 as a source is
        // accepted here, with its intermediate in the other folder, while the target x.$00 there
        // is refused because it now meets the intermediate. A target without a folder gives an
        // intermediate without one.
        const Fall faelle[] = {
            {"beside the target", q + "x.md", z + "neu.sm", 1, 0, z + "x.$00"},
            {"a target without folder", q + "x.md", "neu.sm", 2, 0, "x.$00"},
            {"the target named like it", q + "x.md", z + "x.$00", 1, 101, z + "x.$00"},
            {"a source named like its intermediate", q + "y.$00", z + "y.sm", 1, 0, z + "y.$00"},
            // Nowhere to go: the place that will fail, named by the rewrite.
            {"the target in the same folder", q + "x.md", q + "x.sm", 2, 0, q + "x.$00"},
            {"5 minutes: none", q + "x.md", z + "x.$00", 5, 0, ""},
        };
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            // With 5 minutes no intermediate is needed, and the old text has to be cleared then so
            // that no caller uses a stale path.
            zwischen = "alt";
            EXPECT_EQ(PruefeSmusiZiel(f.quelle, f.ziel, f.intervall, &zwischen), f.fehler);
            EXPECT_EQ(zwischen, f.zwischen);
        }
    }
    EXPECT_EQ(testhilfe::DateiNamen(q), namen);
    // Trying out whether a folder takes files must not leave anything beside the target either.
    EXPECT_TRUE(testhilfe::DateiNamen(z).empty());
}

// ---------------------------------------------------------------------------
// MD ---> SM: the values

TEST(ReadMDWerte, ThousandthsByTheFilesResolution) {
    struct Fall {
        std::int32_t wert, aufloesung;
        std::int64_t tausendstel;
    };
    // The resolution is the number of units in a millimetre, so the result is value * 1000 /
    // resolution: 25 at 100 gives 250, 15 at 10000 gives 1.5 and is rounded to 2, 14 gives 1.4 and
    // becomes 1.
    const Fall faelle[] = {{25, 100, 250}, {1234, 1000, 1234}, {3, 10, 300}, {7, 1, 7000},
                           {15, 10000, 2},   // 1.5 thousandths: halves up
                           {14, 10000, 1},  {-25, 100, -250}};
    for (const Fall& f : faelle)
        EXPECT_EQ(SmusiTausendstel(f.wert, f.aufloesung), f.tausendstel) << f.wert << " " << f.aufloesung;

    // The missing mark -9999 becomes 0, since it must not enter the sums as a negative amount. Too
    // few values are an error, and so is 1.5: MD values are whole numbers, unlike SMUSI values,
    // where LiesSMWerte takes a decimal.
    std::array<std::int64_t, kSMWerte> w{};
    ASSERT_EQ(ReadMDWerte("AB12 01052005100000S-9999   50    0    0    0    0    0    0    0    0    0   12",
                          100, w),
              0);
    EXPECT_EQ(w[0], 0);   // a missing mark
    EXPECT_EQ(w[1], 500);
    EXPECT_EQ(w[11], 120);
    EXPECT_EQ(ReadMDWerte("AB12 01052005100000     1    2", 100, w), kSmusiFehlerZahl);
    EXPECT_EQ(ReadMDWerte("AB12 01052005100000   1.5    0    0    0    0    0    0    0    0    0    0    0",
                          100, w),
              kSmusiFehlerZahl);
}

// ---------------------------------------------------------------------------
// MD ---> SM: the engine

TEST(ConvertMDToSmusi, GoldenFiles) {
    struct Fall {
        const char* name;
        const char* quelle;
        const char* golden;
    };
    const Fall faelle[] = {
        // ' ', 'S' with missing marks, 'K', a jump of hours, 'N', 'A', 'E'
        {"a 5-minute file of every line type", "fuenf.md", "fuenf.sm"},
        {"'N' then a 9999 end: a zero hour at 23:00 of that day", "ende9999.md", "ende9999.sm"},
        {"resolution 1000: the values as they are", "tausendstel.md", "tausendstel.sm"},
        {"resolution 10: tenths times 100", "zehntel.md", "zehntel.sm"},
        // The first line writes no hour line of its own: line 4 is the zero
        // hour line of the start.
        {"an all-zero line at the start", "nullstart.md", "nullstart.sm"},
    };
    testhilfe::TempDir dir("md2sm");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TRecordingLink link;
        EXPECT_EQ(MDZuSmusi(kFixtures + f.quelle, dir() + f.golden, link), 0);
        EXPECT_TRUE(link.messages.empty());
        // Compared byte by byte, so column widths, line ends and the header count as well as the
        // values.
        EXPECT_EQ(testhilfe::LiesBytes(dir() + f.golden), testhilfe::LiesBytes(kFixtures + f.golden));
        // Every file it writes is one the SMUSI probes accept.
        EXPECT_TRUE(IsSMDatei(dir() + f.golden));
        // Tenths, hundredths and thousandths of a millimetre all convert to whole thousandths
        // without rounding, so both sums must agree but for floating-point error.
        EXPECT_NEAR(SMSumme(dir() + f.golden), ReadMDSumme(kFixtures + f.quelle), 1e-9);
    }
}

// An all-zero start line gave an empty fourth line, and the file was no
// SMUSI file for any reader, "SM ---> MD" included.
TEST(ConvertMDToSmusi, ZeroStartLineConvertsBack) {
    testhilfe::TempDir dir("md2smnull");
    TRecordingLink link;
    ASSERT_EQ(MDZuSmusi(kFixtures + "nullstart.md", dir() + "n.sm", link), 0);
    const std::vector<std::string> z = Zeilen(testhilfe::LiesBytes(dir() + "n.sm"));
    ASSERT_GE(z.size(), 5u);
    // Index 3 is the first line after the header. Readers tell a SMUSI file by it, so it has to be
    // an hour line even if the first MD line holds no rain.
    EXPECT_TRUE(IstSMDatenZeile(z[3]));
    TKNV_Memo m = SmusiMemo(dir() + "n.sm", dir() + "n.md");
    EXPECT_EQ(ZeitKurz(m.Anfang), "01.05.05 07:00");
    double rest = 0;
    int fehler = -1;
    ConvertSmusiToMD(m, rest, fehler);
    EXPECT_EQ(fehler, 0);
    EXPECT_NEAR(ReadMDSumme(dir() + "n.md"), 0.15, 1e-9);
}

// The rewritten 1-minute file announces one comment where its source had
// three (two of them blank): skipping the source's count lost data lines.
TEST(ConvertMDToSmusi, OneMinuteSourceWithBlankCommentsLosesNoLine) {
    testhilfe::TempDir dir("md2smeins");
    const std::string quelle = dir() + "einminute.md";
    // Works on a copy because the intermediate is written beside the source, and the fixture
    // folder should not gain a file.
    testhilfe::SchreibBytes(quelle, testhilfe::LiesBytes(kFixtures + "einminute.md"));
    TMD_Kopf k;
    ASSERT_EQ(SmusiMDQuelle(quelle, k), 0);
    EXPECT_EQ(k.ZeilenAnzahl, 3);
    // arbeit is the path to read from: it goes in as the source and comes back as the
    // intermediate. k is updated in the same call, from 1 to 5 minutes and from three comments to
    // one, so the two describe the same file afterwards.
    std::string arbeit = quelle, zwischen;
    ASSERT_EQ(PruefeSmusiZiel(quelle, dir() + "e.sm", k.Intervall, &zwischen), 0);
    ASSERT_EQ(SmusiAufFuenfMinuten(arbeit, zwischen, k, TKonvOptionen{}), 0);
    EXPECT_EQ(arbeit, dir() + "einminute.$00");
    EXPECT_EQ(k.Intervall, 5);
    EXPECT_EQ(k.ZeilenAnzahl, 1);
    EXPECT_EQ(Zeit(k.Anfang), "01.05.2005 10:00");
    EXPECT_EQ(Zeit(k.Ende), "01.05.2005 11:00");
    EXPECT_EQ(k.Station, "AB12");
    EXPECT_EQ(k.Zeilen[0], "Kommentar eins");

    // The engine counts the comments of the file it reads, whatever the
    // header record says.
    for (std::int32_t anzahl : {1, 3}) {
        SCOPED_TRACE(anzahl);
        k.ZeilenAnzahl = anzahl;
        // A fresh copy for each pass: the assignment below shifts the comments by one place, and
        // doing that to k itself would shift them again in the second pass.
        TMD_Kopf kk = k;
        kk.Zeilen = {k.Name, k.Zeilen[0], k.Zeilen[1]};
        int fehler = -1;
        ConvertMDToSmusi(arbeit, dir() + "e.sm", kk, fehler);
        EXPECT_EQ(fehler, 0);
        EXPECT_EQ(testhilfe::LiesBytes(dir() + "e.sm"), testhilfe::LiesBytes(kFixtures + "einminute.sm"));
        // Measured against the one-minute original and not the intermediate, so a loss in either
        // of the two steps would show.
        EXPECT_NEAR(SMSumme(dir() + "e.sm"), ReadMDSumme(quelle), 1e-9);
    }
    // The intermediate stays beside the source.
    EXPECT_EQ(testhilfe::DateiNamen(dir()),
              (std::vector<std::string>{"e.sm", "einminute.$00", "einminute.md"}));
}

// From a read-only source folder the tool failed with 102 for the
// intermediate, though the target's folder was writable.
TEST(ConvertMDToSmusi, OneMinuteSourceInAReadOnlyFolder) {
    testhilfe::TempDir dir("md2smnurlesen");
    const std::string q = dir() + "quelle/", z = dir() + "ziel/";
    std::filesystem::create_directory(q);
    std::filesystem::create_directory(z);
    const std::string quelle = q + "einminute.md";
    testhilfe::SchreibBytes(quelle, testhilfe::LiesBytes(kFixtures + "einminute.md"));
    // The source has to be in place before this, since the folder takes no new file afterwards.
    testhilfe::Schreibgeschuetzt schutz(q);
    if (!schutz.Wirksam()) GTEST_SKIP() << "the folder still takes new files";

    TRecordingLink link;
    TFehlerOrt ort;
    EXPECT_EQ(MDZuSmusi(quelle, z + "e.sm", link, &ort), 0);
    EXPECT_TRUE(link.messages.empty());
    EXPECT_EQ(testhilfe::LiesBytes(z + "e.sm"), testhilfe::LiesBytes(kFixtures + "einminute.sm"));
    EXPECT_EQ(testhilfe::DateiNamen(q), std::vector<std::string>{"einminute.md"});
    // Here the intermediate lies beside the target and stays there after the run.
    EXPECT_EQ(testhilfe::DateiNamen(z), (std::vector<std::string>{"e.sm", "einminute.$00"}));

    // The target's folder missing too: 102 names the place that failed.
    TMD_Kopf k;
    ASSERT_EQ(SmusiMDQuelle(quelle, k), 0);
    std::string zwischen;
    // The check accepts the target although its folder does not exist. It only settles the path;
    // the failure comes when the intermediate is written, and is reported with that path.
    ASSERT_EQ(PruefeSmusiZiel(quelle, dir() + "fehlt/e.sm", k.Intervall, &zwischen), 0);
    std::string arbeit = quelle;
    EXPECT_EQ(SmusiAufFuenfMinuten(arbeit, zwischen, k, TKonvOptionen{}, link, &ort),
              kSmusiFehlerZiel);
    EXPECT_EQ(ort.Datei, dir() + "fehlt/einminute.$00");
    // After a failure the working path still names the source, so the caller does not go on with a
    // file that was not written.
    EXPECT_EQ(arbeit, quelle);
}

TEST(ConvertMDToSmusi, FaultyLinesKeepTheLinesBefore) {
    struct Fall {
        const char* name;
        std::vector<std::string> daten;   // after the header lines; empty: fixture
        const char* fixture;
        int fehler;
        std::uint64_t zeile;
        std::string meldung;
    };
    // With two header lines and the good 07:00 line before it, the faulty line is the fourth.
    // Without an end line the place named is the line after the last, again 4. Position 19 holds
    // the line type and 30-34 the third value, which is where the altered copies of kMD08 are cut.
    // Dates and hours that are not possible get a message; text that is no number gives only a
    // code.
    const Fall faelle[] = {
        {"a line shorter than 20 characters", {}, "kurze_zeile.md", 3, 4, ""},
        {"120 mm in five minutes", {}, "zu_gross.md", 35, 4,
         "Wert zu gro\xDF f\xFCr die SMUSI-Datei im Intervall bis 01.05.2005 08:10: 120000 "
         "Tausendstel mm (h\xF6" "chstens 99999)\rin Zeile: 4"},
        {"a value no number", {kMD07, kMD08.substr(0, 30) + "    x" + kMD08.substr(35), "AB12 01052005090000E"},
         nullptr, 30, 4, ""},
        {"a line type unknown", {kMD07, kMD08.substr(0, 19) + "X" + kMD08.substr(20), "AB12 01052005090000E"},
         nullptr, 30, 4, ""},
        {"a 'K' line without its value", {kMD07, "AB12 01052005080000K", "AB12 01052005090000E"},
         nullptr, 30, 4, ""},
        {"31 February", {kMD07, "AB12 31022005080000N", "AB12 01052005090000E"}, nullptr, 31, 4,
         "unzul\xE4ssiges Datum: 31.02.2005\rin Zeile: 4\r"},
        {"hour 40", {kMD07, "AB12 01052005400000N", "AB12 01052005090000E"}, nullptr, 32, 4,
         "unzul\xE4ssige Zeit: 40:00\rin Zeile: 4\r"},
        {"a day no number", {kMD07, "AB12 0x052005080000N", "AB12 01052005090000E"}, nullptr, 31, 4, ""},
        {"no end line", {kMD07}, nullptr, 3, 4, ""},
    };
    testhilfe::TempDir dir("md2smfehler");
    // The 07:00 hour as it must survive each of these faults: 10 hundredths in the MD line are 100
    // thousandths here.
    const std::string zeile4 = "AB12  1  5 2005    7  100    0    0    0    0    0    0    0    0    0    0    0";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string quelle = f.fixture ? kFixtures + f.fixture : dir() + "q.md";
        if (!f.fixture) {
            std::vector<std::string> z = MDKopf("01052005070000", "01052005090000");
            z.insert(z.end(), f.daten.begin(), f.daten.end());
            testhilfe::SchreibBytes(quelle, Text(z));
        }
        // The header is filled by hand and the engine called directly, because SmusiMDQuelle would
        // already refuse some of these files, such as the one without an end line.
        TMD_Kopf k;
        k.Station = "AB12";
        k.Anfang = DZ(1, 5, 2005, 7);
        int fehler = -1;
        TRecordingLink link;
        TFehlerOrt ort;
        ConvertMDToSmusi(quelle, dir() + "z.sm", k, fehler, link, &ort);
        EXPECT_EQ(fehler, f.fehler);
        EXPECT_EQ(ort.Datei, quelle);
        EXPECT_EQ(ort.Zeile, f.zeile);
        EXPECT_EQ(link.messages, f.meldung.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{f.meldung});
        const std::vector<std::string> z = Zeilen(testhilfe::LiesBytes(dir() + "z.sm"));
        // Station and comments are padded the usual way: with empty comments, each header line is
        // just the station in its five columns.
        EXPECT_EQ(z, (std::vector<std::string>{"AB12 ", "AB12 ", "AB12 ", zeile4}));
    }
}

// A value the five columns cannot hold is named by the end of its five
// minutes, as the MD writer names its own; the lines before it stay.
TEST(ConvertMDToSmusi, ValueTooWideNamesItsInterval) {
    struct Fall {
        const char* name;
        const char* anfang;
        const char* ende;
        std::string zeile;
        const char* exponent;
        const char* bis;    // nullptr: it fits
        const char* wert;   // in thousandths, as named or written
    };
    // Eleven dry values of five characters. substr(10) drops two of them, so that two values and
    // the wide one in front make up twelve again.
    const std::string nullen11 = "    0    0    0    0    0    0    0    0    0    0    0";
    // In hundredths, 10000 becomes 100000 thousandths and is one too many, while 9999 becomes
    // 99990 and fits. The third value covers 08:10 to 08:15 and is named by 08:15. The last value
    // of 23:00 ends at midnight, so its name has to carry over into the new day, month and year.
    const Fall faelle[] = {
        {"the third value", "01052005080000", "01052005090000",
         "AB12 01052005080000     1    010000" + nullen11.substr(10), "   -2", "01.05.2005 08:15",
         "100000"},
        {"the largest value that fits", "01052005080000", "01052005090000",
         "AB12 01052005080000  9999" + nullen11, "   -2", nullptr, "99990"},
        {"thousandths as they are", "01052005080000", "01052005090000",
         "AB12 01052005080000 99999" + nullen11, "   -3", nullptr, "99999"},
        {"a 'K' line: its first interval", "01052005080000", "01052005090000",
         "AB12 01052005080000K10000", "   -2", "01.05.2005 08:05", "100000"},
        {"the last value of a year", "31122005230000", "01012006000000",
         "AB12 31122005230000 " + nullen11 + "12345", "   -2", "01.01.2006 00:00", "123450"},
    };
    testhilfe::TempDir dir("md2smbreit");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<std::string> z = MDKopf(f.anfang, f.ende, 5, f.exponent);
        z.push_back(f.zeile);
        z.push_back(std::string("AB12 ") + f.ende + "E");
        testhilfe::SchreibBytes(dir() + "q.md", Text(z));
        TRecordingLink link;
        TFehlerOrt ort;
        const int fehler = MDZuSmusi(dir() + "q.md", dir() + "z.sm", link, &ort);
        if (!f.bis) {
            EXPECT_EQ(fehler, 0);
            EXPECT_TRUE(link.messages.empty());
            EXPECT_EQ(Stundenzeilen(dir() + "z.sm").at(0).substr(20, 5), f.wert);
            continue;
        }
        EXPECT_EQ(fehler, kSmusiFehlerBreite);
        EXPECT_EQ(ort.Datei, dir() + "q.md");
        // The data line comes right after the two header lines.
        EXPECT_EQ(ort.Zeile, 3u);
        const std::string meldung = std::string("Wert zu gro\xDF f\xFCr die SMUSI-Datei im Intervall bis ") +
                                    f.bis + ": " + f.wert + " Tausendstel mm (h\xF6" "chstens 99999)\rin Zeile: 3";
        EXPECT_EQ(link.messages, std::vector<std::string>{meldung});
        // The first data line: nothing of it after the header.
        EXPECT_EQ(Zeilen(testhilfe::LiesBytes(dir() + "z.sm")).size(), 3u);
    }
}

TEST(ConvertMDToSmusi, FileErrors) {
    testhilfe::TempDir dir("md2smdatei");
    const std::string quelle = dir() + "q.md";
    const std::string original = testhilfe::LiesBytes(kFixtures + "fuenf.md");
    testhilfe::SchreibBytes(quelle, original);
    TMD_Kopf k;
    // Holds k by reference, so the impossible start date set further down reaches the engine.
    auto lauf = [&k](const std::string& q, const std::string& z) {
        int fehler = -1;
        ConvertMDToSmusi(q, z, k, fehler);
        return fehler;
    };
    // As in the other direction, the refusal must come before the target is opened, or the source
    // would be emptied.
    EXPECT_EQ(lauf(quelle, quelle), kSmusiFehlerZielIstQuelle);
    EXPECT_EQ(testhilfe::LiesBytes(quelle), original);
    EXPECT_EQ(lauf(quelle, dir() + "fehlt/z.sm"), kSmusiFehlerZiel);
    EXPECT_EQ(lauf(dir() + "fehlt.md", dir() + "z.sm"), kSmusiFehlerQuelle);
    EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{"q.md"});
    // Not a 5-minute file, or a start that is no date: nothing but an empty target.
    EXPECT_EQ(lauf(kFixtures + "einminute.md", dir() + "z.sm"), kSmusiFehlerIntervall);
    EXPECT_EQ(testhilfe::LiesBytes(dir() + "z.sm"), "");
    k.Anfang = DZ(31, 2, 2005, 7);
    EXPECT_EQ(lauf(kFixtures + "fuenf.md", dir() + "z.sm"), kSmusiFehlerDatum);
    EXPECT_EQ(testhilfe::LiesBytes(dir() + "z.sm"), "");
    // Without this reset the next run would stop at the date again and not get as far as the write
    // that is to fail.
    k = TMD_Kopf{};

    // A write that fails midway: no cut file, the older one stays.
    std::vector<std::string> z = MDKopf("01012005000000", "01032005000000");
    TDatumZeit t = DZ(1, 1, 2005, 0);
    // 400 lines two hours apart cover about 33 days, which stays before the end on 1 March. Each
    // holds some rain, so the output grows well past the limit set below.
    for (int i = 0; i < 400; ++i) {
        z.push_back("AB12 " + MDZeitstempel(t) + "     1    0    0    0    0    0    0    0    0    0    0    0");
        AddMinuten(120, t);
    }
    z.push_back("AB12 01032005000000E");
    testhilfe::SchreibBytes(quelle, Text(z));
    testhilfe::SchreibBytes(dir() + "z.sm", "alt");
    int fehler = -1;
    {
        testhilfe::DateiGrenze voll(8000);
        ConvertMDToSmusi(quelle, dir() + "z.sm", k, fehler);
    }
    EXPECT_EQ(fehler, kSmusiFehlerUnvollstaendig);
    EXPECT_EQ(testhilfe::LiesBytes(dir() + "z.sm"), "alt");
    EXPECT_EQ(testhilfe::DateiNamen(dir()), (std::vector<std::string>{"q.md", "z.sm"}));
}

TEST(SmusiEngines, EscapeStopsBothWays) {
    testhilfe::TempDir dir("smescape");
    TRecordingLink link;
    // The first time the engine asks, the answer is to stop, so no data line is converted.
    link.abortAfterPolls = 0;
    TMD_Kopf k;
    int fehler = -1;
    ConvertMDToSmusi(kFixtures + "fuenf.md", dir() + "z.sm", k, fehler, link);
    EXPECT_EQ(fehler, kSmusiFehlerAbbruch);
    // From MD to SM, an abort leaves just the three header lines.
    EXPECT_EQ(Zeilen(testhilfe::LiesBytes(dir() + "z.sm")).size(), 3u);

    // The link counts the polls of both runs, so the count goes back to zero and the second engine
    // is stopped at its first poll too.
    link.polls = 0;
    TKNV_Memo m = SmusiMemo(kFixtures + "stunden.sm", dir() + "z.md");
    double rest = 0;
    ConvertSmusiToMD(m, rest, fehler, link);
    EXPECT_EQ(fehler, kSmusiFehlerAbbruch);
    TDatumZeit a, e;
    int err = -1;
    // From SM to MD, the file is closed with its end line even after an abort: the period can be
    // read and the rain sum is zero.
    EXPECT_TRUE(ReadMDZeitraum(dir() + "z.md", a, e, err));
    EXPECT_EQ(ReadMDSumme(dir() + "z.md"), 0.0);
}

// ---------------------------------------------------------------------------
// Both ways

// A SMUSI file as MD ---> SM writes it, values in whole hundredths, comes
// back with the same hour lines through MD.
TEST(SmusiRundreise, SameHourLines) {
    testhilfe::TempDir dir("smrund");
    // The golden file, and a month of random showers with an outage day.
    std::vector<std::string> md = MDKopf("01062005000000", "01072005000000");
    std::uint32_t zufall = 12345;
    // A small generator with a fixed start, so each run makes the same showers and a failure can
    // be repeated. The product overflows on purpose: unsigned arithmetic wraps. The comma first
    // stores the new state and then returns 15 of its upper bits, 0 to 32767.
    auto naechste = [&zufall] { return zufall = zufall * 1103515245u + 12345u, (zufall >> 16) & 0x7fff; };
    TDatumZeit t = DZ(1, 6, 2005, 0);
    while (t.Monat == 6) {
        // The 17th gets a single 'A' line. IncTag moves on by the whole day, so no hour line falls
        // within the outage.
        if (t.Stunde == 0 && t.Tag == 17) {
            md.push_back("AB12 " + MDZeitstempel(t) + "A");
            IncTag(t);
            continue;
        }
        std::string z = "AB12 " + MDZeitstempel(t) + " ";
        bool nass = false;
        for (int k = 0; k < 12; ++k) {
            // About one value in seven is drawn wet, with up to 399 hundredths. That is 3990
            // thousandths, which fits the five columns of the SMUSI file.
            const int v = naechste() % 7 == 0 ? static_cast<int>(naechste() % 400) : 0;
            nass = nass || v > 0;
            z += PadL(std::to_string(v), 5, ' ');
        }
        // An hour without rain gets no line, so the file also has jumps in time to be converted.
        if (nass) md.push_back(z);
        AddMinuten(60, t);
    }
    md.push_back("AB12 01072005000000E");
    testhilfe::SchreibBytes(dir() + "monat.md", Text(md));
    TRecordingLink link;
    ASSERT_EQ(MDZuSmusi(dir() + "monat.md", dir() + "monat.sm", link), 0);

    for (const std::string& sm : {kFixtures + "fuenf.sm", dir() + "monat.sm"}) {
        SCOPED_TRACE(sm);
        TKNV_Memo m = SmusiMemo(sm, dir() + "zurueck.md");
        double rest = -1;
        int fehler = -1;
        ConvertSmusiToMD(m, rest, fehler);
        ASSERT_EQ(fehler, 0);
        // Both sources hold whole hundredths, the unit of the MD file, so rounding leaves nothing.
        // The tolerance is for the floating-point error added up over a month.
        EXPECT_NEAR(rest, 0.0, 1e-6);
        ASSERT_EQ(MDZuSmusi(dir() + "zurueck.md", dir() + "zurueck.sm", link), 0);
        // Only the hour lines are compared, as the comments in the header may change on the way
        // through MD.
        EXPECT_EQ(Stundenzeilen(dir() + "zurueck.sm"), Stundenzeilen(sm));
        // Two empty lists would be equal as well; this makes sure that there was something to
        // compare.
        EXPECT_GT(Stundenzeilen(sm).size(), 4u);
    }
}

}  // namespace
}  // namespace px
