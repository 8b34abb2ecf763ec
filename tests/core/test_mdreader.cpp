/*
 * Checks the readers of foundation/mdreader against files the tests build themselves, against
 * fixture files and against damaged input. Many tests start from one six-line MD sample, overwrite
 * single columns of it, let the test fixture write the lines into a temporary directory, and
 * compare the period, header, sum or error that comes back. One test produces its files with
 * WriteMD instead, which holds writer and readers to the same layout. Error codes are preset to
 * -1, so a reader that leaves its code untouched fails the comparison, even on success. Edits are
 * tied to the sample's columns, counted from 1, so changing the sample's layout shifts what those
 * tests damage.
 */
#include "foundation/mdreader.h"
#include "foundation/mdwriter.h"
#include "foundation/textfile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace px;

namespace {

// The folder is supplied by the build as a macro; the trailing slash lets the tests append a bare
// file name.
const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/readers/";

// The order is day, month, year. The year must be written as the reader under test returns it: 5
// for an MD file of 2005, but 2005 where a DAT line spells out four digits.
TDatumZeit DZ(int tag, int monat, int jahr, int stunde, int minute, int sekunde = 0) {
    return TDatumZeit{tag, monat, jahr, stunde, minute, sekunde};
}

// Field by field, so a failure shows which one differs.
void ExpectZeit(const TDatumZeit& ist, const TDatumZeit& soll, const std::string& wo) {
    EXPECT_EQ(ist.Tag, soll.Tag) << wo;
    EXPECT_EQ(ist.Monat, soll.Monat) << wo;
    EXPECT_EQ(ist.Jahr, soll.Jahr) << wo;
    EXPECT_EQ(ist.Stunde, soll.Stunde) << wo;
    EXPECT_EQ(ist.Minute, soll.Minute) << wo;
    EXPECT_EQ(ist.Sekunde, soll.Sekunde) << wo;
}

// Replaces columns from `spalte` on (1-based) with `text`, padding with blanks.
void Setze(std::string& zeile, std::size_t spalte, const std::string& text) {
    // The string has to grow first, because replace throws when its start lies beyond the end. An
    // empty string with "KOPF" at column 47 becomes 46 blanks plus the word, 50 characters in all.
    // Longer lines keep their length, so the columns behind the edited field stay where they are.
    // The column must be at least 1, since 0 would wrap around in the unsigned subtraction.
    if (zeile.size() < spalte - 1 + text.size()) zeile.resize(spalte - 1 + text.size(), ' ');
    zeile.replace(spalte - 1, text.size(), text);
}

// GoogleTest builds a new object of this class for each test, so the directory and the files in it
// are never shared between two tests.
class Readers : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name keeps the tests of one process apart and the process id keeps parallel
        // runs apart, so none deletes files another is still reading.
        dir_ = fs::temp_directory_path() /
               ("mdreader_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        // Process ids are reused, so a directory left by an aborted run could carry the same name;
        // it is emptied before use.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Datei(const std::string& name, const std::string& bytes) {
        const std::string pfad = (dir_ / name).string();
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before the path is returned. Binary mode keeps line ends and NUL bytes as
        // given. An existing file of the same name is replaced, which the loops over cases rely on
        // when they reuse one name.
        std::ofstream(pfad, std::ios::binary) << bytes;
        return pfad;
    }
    std::string Zeilen(const std::string& name, const std::vector<std::string>& zeilen,
                       const char* ende = "\r\n") {
        std::string text;
        // The last line gets a line end too. A file that must stop without one has to be written
        // through Datei.
        for (const auto& z : zeilen) text += z + ende;
        return Datei(name, text);
    }

    fs::path dir_;
};

// A small MD file as the writer lays it out: 5-minute interval, resolution 100,
// one comment line, 01.05.2005 07:00 to the end line at 02.05.2005 00:00.
std::vector<std::string> MDBasis() {
    return {
        "AB1_  0 0   0 1 0 0 Teststation                   3456.789 5432.100 GKK  123.45",
        "AB1_  0 0   0 2 0 0     5   -20105200507000002052005000000    1N    MM/IB",
        "AB1_  0 0   0 3 0 0 Kommentar eins",
        "AB1_ 01052005070000S    0   12    0-9999    0    0    0    0    0    0    0    0",
        "AB1_ 01052005230000     5    0    0    0    0    0    0    0    0    0    0  100",
        "AB1_ 02052005000000E",
    };
}

// ---------------------------------------------------------------- written files

TEST_F(Readers, RoundTripThroughTheWriter) {
    struct Fall {
        const char* name;
        int intervall;
        int aufloesung;
        TDatumZeit anfang, ende;
        std::vector<std::string> kommentare;
    };
    // The cases cross a century, fill all nine comment slots, use no comments at all, and place a
    // blank comment between two others, which still has to count: three lines, not two. The
    // resolutions run from 10 to 10000, so the exponent is exercised from -1 to -4.
    const std::vector<Fall> faelle = {
        {"5 minutes in 2005", 5, 100, DZ(1, 5, 2005, 7, 0), DZ(2, 5, 2005, 0, 0), {"Kommentar 1"}},
        {"1 minute in 2023, nine comments", 1, 1000, DZ(1, 3, 2023, 0, 0), DZ(3, 3, 2023, 0, 0),
         {"K1", "K2", "K3", "K4", "K5", "K6", "K7", "Kommentar 8", "Kommentar 9"}},
        {"2 minutes across 2000", 2, 10, DZ(31, 12, 1999, 12, 0), DZ(1, 1, 2000, 6, 0), {}},
        {"60 minutes in 2047, a blank comment", 60, 100, DZ(1, 6, 2047, 0, 0),
         DZ(10, 6, 2047, 0, 0), {"Kommentar 1", "", "Kommentar 3"}},
        {"15 minutes, resolution 10^4", 15, 10000, DZ(1, 1, 1990, 0, 0), DZ(8, 1, 1990, 0, 0), {}},
    };
    // The seed is fixed and the raw generator output is used, whose sequence the C++ standard
    // prescribes, so a failure can be repeated anywhere. The generator outlives the loop:
    // inserting or reordering cases changes the amounts of those that follow.
    std::mt19937 zufall(1948);
    for (const Fall& f : faelle) {
        const std::string pfad = (dir_ / "rund.md").string();
        TMDMemo m;
        m.QuellIntervall = f.intervall;
        m.Anfang = f.anfang;
        m.Ende = f.ende;
        m.Aufloesung = f.aufloesung;
        // The station is deliberately not in file form: " ab 1" has to come back as "AB1_".
        m.Station = " ab 1";
        m.Name = "Teststation";
        m.Kennung = "ORT";
        m.X = 3456.789;
        m.Y = 5432.1;
        m.Z = 123.45;
        // The memo is filled by index, so a case may bring at most nine comments, as many as the
        // header comparison below looks at.
        for (std::size_t k = 0; k < f.kommentare.size(); ++k) m.Zeilen[k] = f.kommentare[k];

        TextWriter w;
        ASSERT_TRUE(w.Create(pfad)) << f.name;
        double wert = 0.0;
        // The second argument selects the phase: 1 once with the start, 2 for each interval, 3
        // once with the end. The same memo goes through all calls, because the rounding remainder
        // collected in it is needed for the sum check at the end.
        ASSERT_EQ(WriteMD(w, 1, f.anfang, wert, m), 0) << f.name;
        // Mostly dry, some rain up to 3 mm, now and then a missing interval.
        double summe = 0.0;
        // The time is advanced before the write, so a value is passed with the end of its
        // interval: from 07:00 in steps of 5 minutes the first call gets 07:05 and the last gets
        // the end of the period. For that, each period in the table must be a whole multiple of
        // its interval.
        for (TDatumZeit t = f.anfang; IsFrueher(t, f.ende);) {
            AddMinuten(f.intervall, t);
            const unsigned r = zufall() % 10;
            // Of the ten possible draws, 0 to 5 give no rain, 6 to 8 give 0.000 to 2.999 and 9
            // gives -1 for a missing interval. The missing ones stay out of the expected sum.
            wert = r < 6 ? 0.0 : r < 9 ? (zufall() % 3000) / 1000.0 : -1.0;
            if (wert > 0) summe += wert;
            ASSERT_EQ(WriteMD(w, 2, t, wert, m), 0) << f.name;
        }
        wert = 0.0;
        ASSERT_EQ(WriteMD(w, 3, f.ende, wert, m), 0) << f.name;
        // The file must be closed before the readers open it by its path.
        ASSERT_TRUE(w.Close()) << f.name;

        EXPECT_TRUE(IsMDDatei(pfad)) << f.name;
        EXPECT_FALSE(IsEDDatei(pfad)) << f.name;
        EXPECT_FALSE(IsESDatei(pfad)) << f.name;
        EXPECT_FALSE(IsSMDatei(pfad)) << f.name;

        TDatumZeit a, e;
        int err = -1;
        EXPECT_TRUE(ReadMDZeitraum(pfad, a, e, err)) << f.name;
        EXPECT_EQ(err, 0) << f.name;
        TDatumZeit soll = f.anfang;
        // The MD period reader returns two-digit years, so 1999 is expected as 99 and 2000 as 0.
        soll.Jahr %= 100;
        ExpectZeit(a, soll, f.name);
        soll = f.ende;
        soll.Jahr %= 100;
        ExpectZeit(e, soll, f.name);

        TMD_Kopf k;
        ASSERT_TRUE(ReadMDKopf(pfad, k)) << f.name;
        EXPECT_EQ(k.Station, "AB1_") << f.name;
        EXPECT_EQ(k.Name, "Teststation") << f.name;
        EXPECT_EQ(k.Kennung, "ORT") << f.name;
        EXPECT_DOUBLE_EQ(k.X, 3456.789) << f.name;
        EXPECT_DOUBLE_EQ(k.Y, 5432.1) << f.name;
        EXPECT_DOUBLE_EQ(k.Z, 123.45) << f.name;
        EXPECT_EQ(k.Intervall, f.intervall) << f.name;
        EXPECT_EQ(k.Aufloesung, f.aufloesung) << f.name;
        EXPECT_EQ(k.ZeilenAnzahl, static_cast<int>(f.kommentare.size())) << f.name;
        // All nine slots are compared, not just the used ones, so text turning up beyond the
        // comment count is noticed.
        for (std::size_t i = 0; i < 9; ++i)
            EXPECT_EQ(k.Zeilen[i], i < f.kommentare.size() ? f.kommentare[i] : "") << f.name;
        EXPECT_EQ(k.Messgroesse, "N") << f.name;
        EXPECT_EQ(k.Einheit, "MM/IB") << f.name;
        ExpectZeit(k.Anfang, a, f.name);
        ExpectZeit(k.Ende, e, f.name);

        // Every written value is round(amount x resolution); the writer keeps
        // the sum of (written - exact).
        EXPECT_NEAR(ReadMDSumme(pfad), summe + m.RundungsRest / f.aufloesung, 1e-7) << f.name;
        // A refused file also sums to 0. Without rain in the case, the comparison above could pass
        // although nothing had been read.
        EXPECT_GT(summe, 0.0) << f.name;
    }
}

// ---------------------------------------------------------------- MD period

TEST_F(Readers, MDZeitraumOfAWellFormedFile) {
    const std::string pfad = Zeilen("basis.md", MDBasis());
    TDatumZeit a, e;
    int err = -1;
    EXPECT_TRUE(ReadMDZeitraum(pfad, a, e, err));
    EXPECT_EQ(err, 0);
    ExpectZeit(a, DZ(1, 5, 5, 7, 0), "Anfang");
    ExpectZeit(e, DZ(2, 5, 5, 0, 0), "Ende");
}

TEST_F(Readers, MDZeitraumReadsLFLinesLikeCRLF) {
    const std::string pfad = Zeilen("lf.md", MDBasis(), "\n");
    TDatumZeit a, e;
    int err = -1;
    EXPECT_TRUE(ReadMDZeitraum(pfad, a, e, err));
    EXPECT_EQ(err, 0);
    ExpectZeit(e, DZ(2, 5, 5, 0, 0), "Ende");
}

TEST_F(Readers, MDZeitraumErrors) {
    using Aenderung = std::function<void(std::vector<std::string>&)>;
    struct Fall {
        const char* name;
        Aenderung aendern;
        int err;
    };
    // Each case damages one thing in an otherwise valid file, so the code can be traced to that
    // field. The class of error matters: an interval that is no number gives kReadFehlerZahl,
    // while 0 or -5 is a number but no usable interval and gives kReadFehlerIntervall. An
    // impossible day or month is a date error, an impossible hour a time error.
    const std::vector<Fall> faelle = {
        {"cut before its end line", [](auto& z) { z.pop_back(); }, kReadFehlerKeinEnde},
        {"cut inside a data line",
         [](auto& z) {
             z.pop_back();
             // 31 characters leave the 20 columns of stamp and mark, two whole values and the
             // first column of a third.
             z.back().resize(31);
         },
         kReadFehlerKeinEnde},
        {"header only", [](auto& z) { z.resize(2); }, kReadFehlerKeinEnde},
        {"line 2 numbered 3", [](auto& z) { Setze(z[1], 6, " 0 0   0 3"); }, kReadFehlerKeinMD},
        {"line 1 numbered 2", [](auto& z) { Setze(z[0], 6, " 0 0   0 2"); }, kReadFehlerKeinMD},
        {"interval 0", [](auto& z) { Setze(z[1], 21, "    0"); }, kReadFehlerIntervall},
        {"interval negative", [](auto& z) { Setze(z[1], 21, "   -5"); }, kReadFehlerIntervall},
        {"interval not a number", [](auto& z) { Setze(z[1], 21, "   xy"); }, kReadFehlerZahl},
        {"interval blank", [](auto& z) { Setze(z[1], 21, "     "); }, kReadFehlerZahl},
        {"exponent -5", [](auto& z) { Setze(z[1], 26, "   -5"); }, kReadFehlerZahl},
        {"exponent +9", [](auto& z) { Setze(z[1], 26, "   +9"); }, kReadFehlerZahl},
        {"exponent -99", [](auto& z) { Setze(z[1], 26, "  -99"); }, kReadFehlerZahl},
        {"comment count 10", [](auto& z) { Setze(z[1], 59, "   10"); }, kReadFehlerZahl},
        {"comment count negative", [](auto& z) { Setze(z[1], 59, "   -1"); }, kReadFehlerZahl},
        {"comment count not a number", [](auto& z) { Setze(z[1], 59, "    x"); }, kReadFehlerZahl},
        {"start day 32", [](auto& z) { Setze(z[1], 31, "32"); }, kReadFehlerDatum},
        {"start month 13", [](auto& z) { Setze(z[1], 33, "13"); }, kReadFehlerDatum},
        {"start hour negative", [](auto& z) { Setze(z[1], 39, "-1"); }, kReadFehlerZeit},
        // Hours run up to 39 (a measuring day's morning); 40 is no time.
        {"start hour 40", [](auto& z) { Setze(z[1], 39, "40"); }, kReadFehlerZeit},
        // ("x5" would be read as the hexadecimal number 5.)
        {"end line date unreadable", [](auto& z) { Setze(z.back(), 8, "?5"); }, kReadFehlerDatum},
        {"end line time unreadable", [](auto& z) { Setze(z.back(), 14, "?0"); }, kReadFehlerZeit},
        {"end line month 13", [](auto& z) { Setze(z.back(), 8, "13"); }, kReadFehlerDatum},
        {"end line hour negative", [](auto& z) { Setze(z.back(), 14, "-1"); }, kReadFehlerZeit},
        {"end before start", [](auto& z) { Setze(z.back(), 6, "30042005"); }, kReadFehlerEndeVorAnfang},
        // A cut file is reported as cut, whatever its last line holds.
        {"cut after a line without a date",
         [](auto& z) {
             // With the end line gone, the damaged data line becomes the last line. Its unreadable
             // date must not hide the fact that the file is cut.
             z.pop_back();
             Setze(z.back(), 6, "??");
         },
         kReadFehlerKeinEnde},
        {"cut after a line without a time",
         [](auto& z) {
             z.pop_back();
             Setze(z.back(), 16, "??");
         },
         kReadFehlerKeinEnde},
    };
    for (const Fall& f : faelle) {
        // A fresh copy for each case, because the edits would otherwise add up.
        auto zeilen = MDBasis();
        f.aendern(zeilen);
        const std::string pfad = Zeilen("fall.md", zeilen);
        TDatumZeit a, e;
        int err = -1;
        EXPECT_FALSE(ReadMDZeitraum(pfad, a, e, err)) << f.name;
        EXPECT_EQ(err, f.err) << f.name;
    }
}

// A refusal names its line, and a year outside the window its hint, so a
// tool can say where the file is wrong.
TEST_F(Readers, MDZeitraumNamesTheLineOfItsRefusal) {
    using Aenderung = void (*)(std::vector<std::string>&);
    struct Fall {
        const char* name;
        Aenderung aendern;
        int err;
        // The line number is counted from 1, header lines included. For the file cut before its
        // end line it is 6, one past the five lines present, as that is where the end line was
        // due.
        std::uint64_t zeile;
        bool jahr;
    };
    const Fall faelle[] = {
        {"start in 1946", [](auto& z) { Setze(z[1], 31, "01051946070000"); }, kReadFehlerDatum, 2, true},
        {"interval not a number", [](auto& z) { Setze(z[1], 21, "   xy"); }, kReadFehlerZahl, 2, false},
        {"end line in 2048", [](auto& z) { Setze(z.back(), 6, "02052048"); }, kReadFehlerDatum, 6, true},
        {"end line on 31 April", [](auto& z) { Setze(z.back(), 6, "31042005"); }, kReadFehlerDatum, 6, false},
        {"end before start", [](auto& z) { Setze(z.back(), 6, "30042005"); }, kReadFehlerEndeVorAnfang, 6,
         false},
        {"cut before its end line", [](auto& z) { z.pop_back(); }, kReadFehlerKeinEnde, 6, false},
        {"a line too long", [](auto& z) { z[4] += std::string(kStandardMaxZeile, ' ') + "1"; },
         kReadFehlerKeinEnde, 5, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto zeilen = MDBasis();
        f.aendern(zeilen);
        TDatumZeit a, e;
        int err = -1;
        TFehlerOrt ort;
        EXPECT_FALSE(ReadMDZeitraum(Zeilen("ort.md", zeilen), a, e, err, &ort));
        EXPECT_EQ(err, f.err);
        EXPECT_EQ(ort.Zeile, f.zeile);
        // An empty hint is checked as strictly as a filled one, so a hint attached to an unrelated
        // error fails here.
        EXPECT_EQ(ort.Hinweis, f.jahr ? kJahreHinweis : "");
    }
}

TEST_F(Readers, MDZeitraumAcceptedVariants) {
    struct Fall {
        const char* name;
        std::function<void(std::vector<std::string>&)> aendern;
        TDatumZeit ende;
    };
    // These files deviate from the sample but must still be read. Exponent -4 is the smallest one
    // accepted, next to -5 in the error table. An exponent that is no number passes, whereas an
    // interval that is no number does not, because the period can depend on the interval.
    const std::vector<Fall> faelle = {
        // The exponent is not needed for the period; an unreadable one means -2.
        {"exponent unreadable", [](auto& z) { Setze(z[1], 26, "   xx"); }, DZ(2, 5, 5, 0, 0)},
        {"exponent -4", [](auto& z) { Setze(z[1], 26, "   -4"); }, DZ(2, 5, 5, 0, 0)},
        // Short lines between data lines are skipped.
        {"short lines",
         [](auto& z) {
             // Both lines go in directly before the end line: one is empty, the other has 9
             // characters and ends inside its date.
             z.insert(z.end() - 1, "");
             z.insert(z.end() - 1, "AB1_ 0105");
         },
         DZ(2, 5, 5, 0, 0)},
        // Control characters count as blanks in line 1.
        {"tab in line 1", [](auto& z) { z[0][7] = '\t'; }, DZ(2, 5, 5, 0, 0)},
        // The end line right after the comments: a file without data.
        {"no data lines",
         [](auto& z) { z.erase(z.begin() + 3, z.end() - 1); },
         DZ(2, 5, 5, 0, 0)},
        // A four-digit year keeps only its last two digits.
        {"end in 2023", [](auto& z) { Setze(z.back(), 10, "2023"); }, DZ(2, 5, 23, 0, 0)},
    };
    for (const Fall& f : faelle) {
        auto zeilen = MDBasis();
        f.aendern(zeilen);
        const std::string pfad = Zeilen("fall.md", zeilen);
        TDatumZeit a, e;
        int err = -1;
        EXPECT_TRUE(ReadMDZeitraum(pfad, a, e, err)) << f.name;
        EXPECT_EQ(err, 0) << f.name;
        ExpectZeit(e, f.ende, f.name);
    }
}

TEST_F(Readers, MDZeitraumOfTheYearWindow) {
    // Two-digit years complete to 1948..2047: 2023 is later than 1999, and a
    // file across the turn of the century is not "end before start".
    // A four-digit year is never folded: 1946 is no 2046, 2048 no 1948.
    struct Fall {
        const char* anfang;
        const char* ende;
        bool ok;
        // The default serves the rows that do not name an error. For accepted rows it is not
        // compared with the result, but it decides whether the start year is checked below.
        int err = kReadFehlerEndeVorAnfang;
    };
    // The third row spans almost the whole window, and the fourth is the second turned round in
    // time. In the last row the date itself lies in 2047, but hour 24 of 31 December is already
    // the first hour of 2048, and this counts as a date error, not a time error.
    const Fall faelle[] = {
        {"01052023070000", "02052023000000", true},
        {"31121999230000", "01012000010000", true},
        {"01011948000000", "01012047000000", true},
        {"01012000000000", "31121999000000", false},
        {"01011946000000", "01011947000000", false, kReadFehlerDatum},
        {"01012048000000", "01012049000000", false, kReadFehlerDatum},
        {"01011990000000", "01012048000000", false, kReadFehlerDatum},
        {"31122047230000", "31122047240000", false, kReadFehlerDatum},
    };
    for (const Fall& f : faelle) {
        auto zeilen = MDBasis();
        Setze(zeilen[1], 31, f.anfang);
        zeilen.erase(zeilen.begin() + 3, zeilen.end() - 1);
        Setze(zeilen.back(), 6, f.ende);
        const std::string pfad = Zeilen("jahr.md", zeilen);
        TDatumZeit a, e;
        int err = -1;
        EXPECT_EQ(ReadMDZeitraum(pfad, a, e, err), f.ok) << f.anfang << " " << f.ende;
        EXPECT_EQ(err, f.ok ? 0 : f.err) << f.anfang;
        // Where a date was refused, the start is not relied upon. It is checked for the accepted
        // rows and for "end before start", where it has been read although the file is refused.
        if (f.err != kReadFehlerDatum) {
            // Characters 6 and 7 of the stamp are the last two digits of the year:
            // "01052023070000" gives 23.
            EXPECT_EQ(a.Jahr, std::stoi(std::string(f.anfang).substr(6, 2)));
        }
    }
}

TEST_F(Readers, MDZeitraumMarkedEnd) {
    // An end line with "9999" in columns 10-13: the data end with the line
    // before it.
    struct Fall {
        const char* name;
        const char* intervall;
        std::vector<std::string> daten;
        TDatumZeit ende;
    };
    // The end is the stamp of the last line plus the time that line covers. N and A lines cover
    // one day. A data line covers its number of values times the interval: 12 x 5 minutes turn
    // 23:00 into midnight, 10 x 2 minutes turn 12:00 into 12:20, and 10 x 150 minutes are 25
    // hours. The number follows from the interval, not from the fields present: the 320-minute
    // line shows two values but counts as four, 1280 minutes, which gives 21:20.
    const std::vector<Fall> faelle = {
        {"after an N line", "    5", {"AB1_ 03052005000000N"}, DZ(4, 5, 5, 0, 0)},
        {"after an N line at the end of a month", "    5", {"AB1_ 31052005000000N"},
         DZ(1, 6, 5, 0, 0)},
        {"after a data line at 23:00", "    5",
         {"AB1_ 03052005230000     0    1    0    0    0    0    0    0    0    0    0    0"},
         DZ(4, 5, 5, 0, 0)},
        {"after an A line", "    5", {"AB1_ 04052005000000A"}, DZ(5, 5, 5, 0, 0)},
        {"after a 2-minute line of 10 values", "    2",
         {"AB1_ 03052005120000     0    1    0    0    0    0    0    0    0    0"},
         DZ(3, 5, 5, 12, 20)},
        // Above 120 minutes a line holds round(1440 / interval) values: 10 for 150.
        {"after a 150-minute line", "  150",
         {"AB1_ 03052005100000     0    1    0    0    0    0    0    0    0    0    0    0"},
         DZ(4, 5, 5, 11, 0)},
        // Halves round to even: 2.5 values for 576 minutes give 2, 4.5 for
        // 320 give 4; 0.5 for 2880 would give none, and a line holds one.
        {"after a 576-minute line", "  576",
         {"AB1_ 03052005000000     0    1"}, DZ(3, 5, 5, 19, 12)},
        {"after a 320-minute line", "  320",
         {"AB1_ 03052005000000     0    1"}, DZ(3, 5, 5, 21, 20)},
        {"after a 2880-minute line", " 2880",
         {"AB1_ 03052005000000     0    1"}, DZ(5, 5, 5, 0, 0)},
        {"after a week-long line", "10080",
         {"AB1_ 03052005000000     0    1"}, DZ(10, 5, 5, 0, 0)},
        // The last line seen is the last one of 20 or more characters.
        {"short line before the end", "    5",
         {"AB1_ 03052005000000N", "AB1_ 040520"}, DZ(4, 5, 5, 0, 0)},
    };
    for (const Fall& f : faelle) {
        auto zeilen = MDBasis();
        Setze(zeilen[1], 21, f.intervall);
        // Keeps the two header lines and the comment; the case supplies the data lines.
        zeilen.resize(3);
        zeilen.insert(zeilen.end(), f.daten.begin(), f.daten.end());
        // The day and month of this line play no part: the expected ends follow from the lines
        // before it, even where these are dated later than 3 May.
        zeilen.push_back("AB1_ 03059999000000E");
        const std::string pfad = Zeilen("markiert.md", zeilen);
        TDatumZeit a, e;
        int err = -1;
        EXPECT_TRUE(ReadMDZeitraum(pfad, a, e, err)) << f.name;
        EXPECT_EQ(err, 0) << f.name;
        ExpectZeit(e, f.ende, f.name);
    }
}

TEST_F(Readers, MDZeitraumStopsAtTheEndLine) {
    // Whatever follows an end line is not read.
    auto zeilen = MDBasis();
    // The extra line carries a later date, so reading on past the end line could show up as a
    // wrong end.
    zeilen.push_back("AB1_ 09052005000000 ungueltig");
    const std::string pfad = Zeilen("nachlauf.md", zeilen);
    TDatumZeit a, e;
    int err = -1;
    EXPECT_TRUE(ReadMDZeitraum(pfad, a, e, err));
    ExpectZeit(e, DZ(2, 5, 5, 0, 0), "Ende");
}

// ---------------------------------------------------------------- MD header

TEST_F(Readers, MDKopfFields) {
    auto zeilen = MDBasis();
    Setze(zeilen[1], 26, "   -3");
    // Only the last column of the count field is overwritten, which turns "    1" into "    9".
    Setze(zeilen[1], 63, "9");
    zeilen.erase(zeilen.begin() + 2);
    std::vector<std::string> kommentare;
    for (int k = 1; k <= 9; ++k) {
        // Lines 10 and 11 take two columns for their number; the text moves right.
        const std::string nr = std::to_string(k + 2);
        // The two trailing blanks must be gone from the comment that is read. The text starts in
        // column 21 for line numbers 3 to 9 and in column 22 for 10 and 11, and the latter must
        // not gain a leading blank.
        kommentare.push_back("AB1_  0 0   0 " + nr + " 0 0 Kommentar " + std::to_string(k) + "  ");
    }
    zeilen.insert(zeilen.begin() + 2, kommentare.begin(), kommentare.end());
    const std::string pfad = Zeilen("kopf.md", zeilen);

    TMD_Kopf k;
    ASSERT_TRUE(ReadMDKopf(pfad, k));
    EXPECT_EQ(k.Station, "AB1_");
    EXPECT_EQ(k.Name, "Teststation");
    EXPECT_DOUBLE_EQ(k.X, 3456.789);
    EXPECT_DOUBLE_EQ(k.Y, 5432.1);
    EXPECT_DOUBLE_EQ(k.Z, 123.45);
    EXPECT_EQ(k.Kennung, "GKK");
    EXPECT_EQ(k.Intervall, 5);
    EXPECT_EQ(k.Aufloesung, 1000);
    EXPECT_EQ(k.ZeilenAnzahl, 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(k.Zeilen[i], "Kommentar " + std::to_string(i + 1));
    EXPECT_EQ(k.Messgroesse, "N");
    EXPECT_EQ(k.Einheit, "MM/IB");
    ExpectZeit(k.Anfang, DZ(1, 5, 5, 7, 0), "Anfang");
    ExpectZeit(k.Ende, DZ(2, 5, 5, 0, 0), "Ende");
}

TEST_F(Readers, MDKopfOfFieldsThatDoNotConvert) {
    auto zeilen = MDBasis();
    // Columns 51-58, 60-67 and 72-79 hold X, Y and Z. Unlike the interval or the comment count, a
    // coordinate that does not convert leaves the file valid and is returned as 0.
    Setze(zeilen[0], 51, "12,5    ");   // a comma is no decimal separator here
    Setze(zeilen[0], 60, "     nan");
    Setze(zeilen[0], 72, "        ");
    Setze(zeilen[1], 26, "     ");      // no exponent: hundredths
    const std::string pfad = Zeilen("kopf.md", zeilen);
    TMD_Kopf k;
    ASSERT_TRUE(ReadMDKopf(pfad, k));
    EXPECT_EQ(k.X, 0.0);
    EXPECT_EQ(k.Y, 0.0);
    EXPECT_EQ(k.Z, 0.0);
    EXPECT_EQ(k.Aufloesung, 100);
}

TEST_F(Readers, MDKopfOfARefusedFileKeepsTheDefaults) {
    auto zeilen = MDBasis();
    zeilen.pop_back();   // no end line
    const std::string pfad = Zeilen("kopf.md", zeilen);
    TMD_Kopf k;
    // Old contents are put in so that the test can tell a reset from a header that was simply left
    // alone.
    k.Station = "alt";
    k.Zeilen[0] = "alt";
    EXPECT_FALSE(ReadMDKopf(pfad, k));
    // A default-constructed header supplies the expected end; the other defaults are spelled out,
    // so changing one of them fails here.
    const TMD_Kopf d;
    EXPECT_EQ(k.Station, "000");
    EXPECT_EQ(k.Zeilen[0], "");
    EXPECT_EQ(k.Kennung, "GKK");
    EXPECT_EQ(k.Intervall, 1);
    EXPECT_EQ(k.Aufloesung, 100);
    EXPECT_EQ(k.Messgroesse, "N");
    ExpectZeit(k.Anfang, DZ(1, 1, 2000, 0, 0), "Anfang");
    ExpectZeit(k.Ende, d.Ende, "Ende");
}

// ---------------------------------------------------------------- MD sum

TEST_F(Readers, MDSumme) {
    struct Fall {
        const char* name;
        const char* intervall;
        const char* exponent;
        std::vector<std::string> daten;
        double summe;
    };
    // Of the twelve fields one holds 12 and one is missing, so at resolution 100 the line is worth
    // 0.12. That amount recurs in the expected sums.
    const std::string z12 =
        "AB1_ 01052005070000S    0   12    0-9999    0    0    0    0    0    0    0    0";
    const std::string ende = "AB1_ 02052005000000E";
    // A K line stands for a whole line of equal values: 5 hundredths x 12 intervals is 0.60, plus
    // 0.12 gives 0.72; with 2-minute data it is 5 x 10, so 0.50. A value that cannot be read ends
    // the summing but keeps what was added so far, which is why neither the 50 nor the second 0.12
    // counts. A refused file gives 0. In the row with five-digit values two adjoining fields of
    // 99999 give 199998 hundredths.
    const std::vector<Fall> faelle = {
        {"a value among zeros and a missing mark", "    5", "   -2", {z12, ende}, 0.12},
        {"a K line counts for twelve intervals", "    5", "   -2",
         {z12, "AB1_ 01052005080000K    5", ende}, 0.72},
        {"a K line of a 2-minute file counts for ten", "    2", "   -2",
         {"AB1_ 01052005080000K    5", ende}, 0.50},
        {"a negative K value adds nothing", "    5", "   -2",
         {"AB1_ 01052005080000K-9999", ende}, 0.0},
        {"N and A lines add nothing", "    5", "   -2",
         {"AB1_ 01052005000000N   77", "AB1_ 02052005000000A   88", z12, ende}, 0.12},
        {"a line with 9999 in columns 10-13 is skipped", "    5", "   -2",
         {z12, "AB1_ 01059999000000   500  500", ende}, 0.12},
        {"nothing after the end line", "    5", "   -2", {z12, ende, z12}, 0.12},
        {"resolution 1000", "    5", "   -3", {z12, ende}, 0.012},
        {"no exponent means hundredths", "    5", "     ", {z12, ende}, 0.12},
        {"an unreadable value stops the sum", "    5", "   -2",
         {z12, "AB1_ 01052005080000   1-2   50", z12, ende}, 0.12},
        {"an empty K value stops the sum", "    5", "   -2",
         {z12, "AB1_ 01052005080000K", z12, ende}, 0.12},
        {"blank fields are zero", "    5", "   -2",
         {"AB1_ 01052005070000        7", ende}, 0.07},
        {"five-digit values", "    5", "   -2",
         {"AB1_ 01052005070000 9999999999", ende}, 1999.98},
        {"an exponent above 4 refuses the file", "    5", "   -5", {z12, ende}, 0.0},
        {"an unreadable interval refuses the file", "   xy", "   -2", {z12, ende}, 0.0},
    };
    for (const Fall& f : faelle) {
        auto zeilen = MDBasis();
        Setze(zeilen[1], 21, f.intervall);
        Setze(zeilen[1], 26, f.exponent);
        // Cuts the sample back to its header and comment, so the sum comes from the case's lines
        // alone.
        zeilen.resize(3);
        zeilen.insert(zeilen.end(), f.daten.begin(), f.daten.end());
        const std::string pfad = Zeilen("summe.md", zeilen);
        EXPECT_NEAR(ReadMDSumme(pfad), f.summe, 1e-9) << f.name;
    }
}

TEST_F(Readers, MDSummeOfALargeFile) {
    // Ten years of 1-minute data (438 300 lines); every line holds the values
    // 1..12, so the sum is known without reading it back another way.
    std::string text =
        "ST01  0 0   0 1 0 0 Gross                            0.000    0.000 GKK    0.00\r\n"
        "ST01  0 0   0 2 0 0     1   -30101200000000001012010000000    0N    MM/IB\r\n";
    const std::string werte = "    1    2    3    4    5    6    7    8    9   10   11   12\r\n";
    const long zeilen = 438300;
    // A line has 82 bytes: 20 for stamp and mark column, 60 for the values, 2 for the line end.
    // The extra 200 cover the header and the end line, so the text is not moved while it grows.
    text.reserve(static_cast<std::size_t>(zeilen) * 82 + 200);
    char stempel[32];
    for (long i = 0; i < zeilen; ++i) {
        // The time stamps need not advance for the sum.
        std::snprintf(stempel, sizeof stempel, "ST01 %02ld01200%ld000000 ", i % 28 + 1, i % 10);
        text += stempel;
        text += werte;
    }
    text += "ST01 01012010000000E\r\n";
    const std::string pfad = Datei("gross.md", text);
    // The values of a line add up to 78 and exponent -3 means thousandths, so 438300 lines give
    // 34187.4.
    EXPECT_NEAR(ReadMDSumme(pfad), zeilen * 78 / 1000.0, 1e-6);
}

// ---------------------------------------------------------------- other kinds

TEST_F(Readers, Recognisers) {
    struct Fall {
        const char* datei;
        bool md, ed, es, sm;
    };
    const std::string md = Zeilen("basis.md", MDBasis());
    // A file may be claimed by one recogniser at most, and the DAT file by none, since no
    // recogniser tested here is meant for it.
    const Fall faelle[] = {
        {"basis.md", true, false, false, false},
        {"ed_tag.ed", false, true, false, false},
        {"es_tag.lwa", false, false, true, false},
        {"sm_stunden.sm", false, false, false, true},
        {"dat_thies.dat", false, false, false, false},
    };
    for (const Fall& f : faelle) {
        const std::string pfad = f.md ? md : kFixtures + f.datei;
        EXPECT_EQ(IsMDDatei(pfad), f.md) << f.datei;
        EXPECT_EQ(IsEDDatei(pfad), f.ed) << f.datei;
        EXPECT_EQ(IsESDatei(pfad), f.es) << f.datei;
        EXPECT_EQ(IsSMDatei(pfad), f.sm) << f.datei;
    }
}

// The mark of each format counts only in its exact columns. In the NUL case the literal is split
// because "\0" followed by "0" would be read as one octal escape, and the length 17 is passed
// because the string would otherwise end at the first NUL.
TEST_F(Readers, RecognisersLookAtExactColumns) {
    EXPECT_FALSE(IsESDatei(Zeilen("es.lwa", {" 67STAT1234"})));
    // The two digits alone are enough to be recognised, although the period reader refuses the
    // same file.
    EXPECT_TRUE(IsESDatei(Zeilen("es.lwa", {"67"})));
    // Line 2's number in line 1 is not an MD head.
    EXPECT_FALSE(IsMDDatei(Zeilen("md.md", {"AB1_  0 0   0 2 0 0     5"})));
    // A head whose blanks are NUL bytes: control characters count as blanks.
    EXPECT_TRUE(IsMDDatei(Datei("nul.md", std::string("AB1_ \0" "0\0" "0\0\0\0" "0 1\r\n", 17))));
    std::string ed(50, ' ');
    Setze(ed, 47, "KOPF");
    EXPECT_TRUE(IsEDDatei(Zeilen("ed.ed", {ed})));
    // Shifts the word one column to the left. The old F in column 50 remains, so columns 47-50 now
    // read "OPFF".
    Setze(ed, 46, "KOPF");
    EXPECT_FALSE(IsEDDatei(Zeilen("ed.ed", {ed})));
}

TEST_F(Readers, EDZeitraum) {
    TDatumZeit a, e;
    ASSERT_TRUE(ReadEDZeitraum(kFixtures + "ed_tag.ed", a, e));
    // Blank start hour: the rain day's 07:30. The end is 31:30 of the last line.
    ExpectZeit(a, DZ(3, 5, 5, 7, 30), "Anfang");
    ExpectZeit(e, DZ(4, 5, 5, 31, 30), "Ende");

    std::string kopf(50, ' ');
    // Columns 1-5 are the station and 6-11 the date as day, month and two-digit year; the start
    // time goes into 28-31. With no data line the period ends on the header's own day.
    Setze(kopf, 1, "12345150699");
    Setze(kopf, 28, "0815");
    Setze(kopf, 47, "KOPF");
    ASSERT_TRUE(ReadEDZeitraum(Zeilen("ed.ed", {kopf}), a, e));
    ExpectZeit(a, DZ(15, 6, 99, 8, 15), "Anfang mit Zeit");
    ExpectZeit(e, DZ(15, 6, 99, 31, 30), "Ende der Kopfzeile");

    // The unreadable day stands in the last line, which is where the end is taken from.
    EXPECT_FALSE(ReadEDZeitraum(Zeilen("ed.ed", {kopf, "12345xx0699   0800  12"}), a, e));
    // A blank start time falls back to 07:30, but a half-readable one refuses the file.
    Setze(kopf, 28, "08xx");
    EXPECT_FALSE(ReadEDZeitraum(Zeilen("ed.ed", {kopf}), a, e));
    EXPECT_FALSE(ReadEDZeitraum(kFixtures + "es_tag.lwa", a, e));
}

TEST_F(Readers, ESZeitraum) {
    TDatumZeit a, e;
    ASSERT_TRUE(ReadESZeitraum(kFixtures + "es_tag.lwa", a, e));
    ExpectZeit(a, DZ(3, 5, 5, 8, 0), "Anfang");
    ExpectZeit(e, DZ(4, 5, 5, 31, 30), "Ende aus Datenzeile");

    // A day header as the last line: its date stands in columns 35-40.
    ASSERT_TRUE(ReadESZeitraum(kFixtures + "es_kopfende.lwa", a, e));
    ExpectZeit(a, DZ(3, 5, 5, 7, 30), "Anfang ohne Zeit");
    ExpectZeit(e, DZ(6, 5, 5, 31, 30), "Ende aus Kopfzeile");

    // Recognised as an ES file, but there is no date in it to build a period from.
    EXPECT_FALSE(ReadESZeitraum(Zeilen("es.lwa", {"67"}), a, e));
    EXPECT_FALSE(ReadESZeitraum(kFixtures + "ed_tag.ed", a, e));
}

// A last data line dated after its header's measuring day: the period ends
// with that day, the header found however far back it stands, across the
// blocks it is read from the end in, and whatever the line ends. A header
// further back than any line can be long is still found; a last line of the
// next date keeps its own.
TEST_F(Readers, EDESZeitraumEndsWithTheLastHeadersDay) {
    std::string kopf(50, ' ');
    Setze(kopf, 1, "12345030505");
    Setze(kopf, 47, "KOPF");
    struct Fall {
        const char* name;
        std::size_t zeilen;      // data lines of 03.05.05 between header and last line
        const char* ende;        // line end
        const char* letzte;
        TDatumZeit soll;
    };
    // In all but the first case the last line is dated in year 45 instead of 05, so the right end
    // can only come from the header. The 20000 lines of 12 bytes put about 240 kB between header
    // and end.
    std::vector<Fall> faelle = {
        {"next date", 3, "\r\n", "12345040505   0100  20", DZ(4, 5, 5, 31, 30)},
        {"a lone CR", 3, "\r", "12345030545   0900  20", DZ(3, 5, 5, 31, 30)},
        {"far back", 20000, "\n", "12345030545   0900  20", DZ(3, 5, 5, 31, 30)},
    };
    // The header's line across the boundary of the last but one 16 KiB block.
    for (std::size_t n = 1245; n < 1262; ++n)
        faelle.push_back({"block boundary", n, "\r\n", "12345030545   0900  20", DZ(3, 5, 5, 31, 30)});
    for (const Fall& f : faelle) {
        std::vector<std::string> z{kopf};
        z.insert(z.end(), f.zeilen, "12345030505");
        z.push_back(f.letzte);
        const std::string pfad = Zeilen("ed.ed", z, f.ende);
        TDatumZeit a, e;
        ASSERT_TRUE(ReadEDZeitraum(pfad, a, e)) << f.name << " " << f.zeilen;
        ExpectZeit(e, f.soll, std::string(f.name) + " " + std::to_string(f.zeilen));
    }
}

TEST_F(Readers, SMZeitraum) {
    TDatumZeit a, e;
    int err = -1;
    ASSERT_TRUE(ReadSMZeitraum(kFixtures + "sm_stunden.sm", a, e, err));
    EXPECT_EQ(err, 0);
    ExpectZeit(a, DZ(3, 5, 5, 7, 0), "Anfang");
    // The last hour line is 23:00; its hour ends at midnight.
    ExpectZeit(e, DZ(4, 5, 5, 0, 0), "Ende");
}

TEST_F(Readers, SMZeitraumErrors) {
    const std::string k = "ST01 Kopf";
    const std::string nullen(60, ' ');
    // Adds 60 blanks to the stamp, which makes a line of 80 characters. Only a line longer than 75
    // counts for the period.
    auto stunde = [&](const char* zeit) { return std::string("ST01 ") + zeit + nullen; };
    struct Fall {
        const char* name;
        std::vector<std::string> zeilen;
        bool sm;   // the fourth line is an hour line
        int err;
    };
    // Recogniser and period reader ask for different things. Month 13 or hour 45 has the form of
    // an hour line, so the file is recognised and then refused for its date or time; a letter in
    // the separator column or in the year means it is no SM file at all. The short fourth line is
    // recognised, but gives no period.
    const std::vector<Fall> faelle = {
        {"three lines", {k, k, k}, false, kReadFehlerKeinSM},
        {"fourth line shorter than 16", {k, k, k, "ST01  3  5 2005"}, false, kReadFehlerKeinSM},
        {"no blank in column 8", {k, k, k, stunde(" 3x 5 2005    7")}, false, kReadFehlerKeinSM},
        {"unreadable year", {k, k, k, stunde(" 3  5 20x5    7")}, false, kReadFehlerKeinSM},
        {"no line longer than 75", {k, k, k, "ST01  3  5 2005    7    0"}, true, kReadFehlerKeinSM},
        {"start month 13", {k, k, k, stunde(" 3 13 2005    7")}, true, kReadFehlerDatum},
        {"start hour 45", {k, k, k, stunde(" 3  5 2005   45")}, true, kReadFehlerZeit},
        {"end before start", {k, k, k, stunde(" 3  5 2005    7"), stunde(" 2  5 2005    7")},
         true, kReadFehlerEndeVorAnfang},
    };
    for (const Fall& f : faelle) {
        const std::string pfad = Zeilen("fall.sm", f.zeilen);
        TDatumZeit a, e;
        int err = -1;
        EXPECT_FALSE(ReadSMZeitraum(pfad, a, e, err)) << f.name;
        EXPECT_EQ(err, f.err) << f.name;
        EXPECT_EQ(IsSMDatei(pfad), f.sm) << f.name;
    }
}

TEST_F(Readers, DATZeitraum) {
    TDatumZeit a, e;
    ASSERT_TRUE(ReadDATZeitraum(kFixtures + "dat_thies.dat", a, e));
    ExpectZeit(a, DZ(1, 5, 5, 7, 30, 0), "Anfang");
    ExpectZeit(e, DZ(2, 5, 5, 8, 15, 30), "Ende");

    // Other date separators are read too.
    ASSERT_TRUE(ReadDATZeitraum(Zeilen("dat.dat", {"1 0.1 1-5-2005 7:30"}, "\n"), a, e));
    // The year stays as the line writes it, 2005 here and 5 in the fixture file; it is not cut to
    // two digits as in MD files.
    ExpectZeit(a, DZ(1, 5, 2005, 7, 30, 0), "Anfang mit Bindestrichen");

    // In turn: an empty line, no time, no date, a time without colons, and fields that run
    // together without blanks. A good second line follows each, so the refusal is due to the first
    // line.
    const char* schlecht[] = {"", "1 0.1 01.05.05", "1 0.1 xx 07:30:00", "1 0.1 01.05.05 0730",
                              "100.101.05.0507:30:00"};
    for (const char* z : schlecht)
        EXPECT_FALSE(ReadDATZeitraum(Zeilen("dat.dat", {z, "1 0.1 02.05.05 08:00:00"}), a, e)) << z;
}

// The end is the last line holding more than blanks, however the file ends:
// it is looked for from the file's end, across the reader's blocks.
TEST_F(Readers, DATZeitraumEndFromTheLastNonEmptyLine) {
    const std::string erste = "1 0.1 01.05.05 07:30:00\r\n";
    const std::string letzte = "1 0.7 03.05.05 10:00:00";
    struct Fall {
        const char* name;
        std::string bytes;
        TDatumZeit ende;
    };
    const TDatumZeit soll = DZ(3, 5, 5, 10, 0, 0);
    // The blank tails of 200000 and 90000 bytes force the search back over several blocks before
    // it meets text. In the case with the # the last line itself is that long and its date stands
    // at the front, so the start of the line has to be found across blocks as well.
    const std::vector<Fall> faelle = {
        {"CR LF", erste + letzte + "\r\n", soll},
        {"LF only", "1 0.1 01.05.05 07:30:00\n" + letzte + "\n", soll},
        {"no line end", erste + letzte, soll},
        {"CR without LF at the end", erste + letzte + "\r", soll},
        {"empty and blank lines after it", erste + letzte + "\r\n\r\n \t\r\n\n   ", soll},
        {"a blank tail longer than a block", erste + letzte + "\r\n" + std::string(200000, ' '), soll},
        {"blank lines longer than a block",
         erste + letzte + "\n" + [] {
             std::string s;
             for (int i = 0; i < 30000; ++i) s += " \r\n";
             return s;
         }(),
         soll},
        {"a last line longer than a block", erste + letzte + std::string(40000, ' ') + "#\r\n",
         soll},
        {"the only line", letzte + "\r\n\r\n", soll},
        {"one line, no other", "1 0.1 01.05.05 07:30:00\r\n", DZ(1, 5, 5, 7, 30, 0)},
    };
    for (const Fall& f : faelle) {
        TDatumZeit a, e;
        ASSERT_TRUE(ReadDATZeitraum(Datei("ende.dat", f.bytes), a, e)) << f.name;
        ExpectZeit(e, f.ende, f.name);
    }
}

TEST_F(Readers, Stations) {
    const std::string md = Zeilen("basis.md", MDBasis());
    // Old text is put in so that a reader which does not assign its result is noticed.
    std::string s = "alt";
    ReadStationMD(md, s);
    EXPECT_EQ(s, "AB1_");
    ReadStationSM(kFixtures + "sm_stunden.sm", s);
    EXPECT_EQ(s, "ST01");
    ReadStationES(kFixtures + "es_tag.lwa", s);
    EXPECT_EQ(s, "STAT1");
    // Line 1 columns 1-5 of an ED file, as the export reads it.
    ReadStationMD(kFixtures + "ed_tag.ed", s);
    EXPECT_EQ(s, "12345");
    // Leading blanks stay in MD and SM stations, not in ES ones.
    ReadStationMD(Zeilen("x.md", {" A1\t\t x"}), s);
    EXPECT_EQ(s, " A1");
    ReadStationES(Zeilen("x.lwa", {"67\t A1  "}), s);
    EXPECT_EQ(s, "A1");

    const std::string fehlt = (dir_ / "fehlt").string();
    // The three readers must keep the same signature, or this list of function pointers no longer
    // compiles. A missing file has to clear the string instead of leaving the previous station in
    // it.
    for (auto* lies : {&ReadStationMD, &ReadStationSM, &ReadStationES}) {
        s = "alt";
        lies(fehlt, s);
        EXPECT_EQ(s, "");
    }
    s = "alt";
    ReadStationSM(Zeilen("kurz.sm", {"a", "b"}), s);
    EXPECT_EQ(s, "");
}

// ---------------------------------------------------------------- bad input

TEST_F(Readers, BadInputGivesNoKindAndNoPeriod) {
    std::string binaer(64 * 1024, '\0');
    std::mt19937 zufall(4711);
    // The fixed seed gives the same bytes on each run, so the expectation that no format is
    // recognised in them is stable.
    for (char& c : binaer) c = static_cast<char>(zufall() & 0xFF);

    auto md = MDBasis();
    std::string abgeschnitten;
    for (const auto& z : md) abgeschnitten += z + "\r\n";
    abgeschnitten.resize(abgeschnitten.size() - 60);

    // An MD head followed by 10 MB without a line end: no line of any format
    // is that long, so it is no MD head either.
    std::string riesig = md[0] + std::string(10 * 1024 * 1024, '7');

    struct Fall {
        const char* name;
        std::string pfad;
        bool mdKopf;   // line 1 is an MD head
        int mdErr;     // error of the MD period reader
    };
    const std::vector<Fall> faelle = {
        {"missing", (dir_ / "fehlt").string(), false, 0},
        {"directory", dir_.string(), false, 0},
        {"empty", Datei("leer", ""), false, kReadFehlerKeinMD},
        {"binary", Datei("binaer", binaer), false, kReadFehlerKeinMD},
        {"NUL bytes", Datei("nul", std::string(4096, '\0')), false, kReadFehlerKeinMD},
        {"no line end", Datei("ohne", md[0]), true, kReadFehlerKeinMD},
        {"10 MB line", Datei("riesig", riesig), false, kReadFehlerKeinMD},
        {"MD cut inside a line", Datei("abgeschnitten", abgeschnitten), true, kReadFehlerKeinEnde},
        {"MD head and line 2 only", Zeilen("kopf", {md[0], md[1]}), true, kReadFehlerKeinEnde},
    };
    for (const Fall& f : faelle) {
        TDatumZeit a, e;
        int err = -1;
        EXPECT_EQ(IsMDDatei(f.pfad), f.mdKopf) << f.name;
        EXPECT_FALSE(IsEDDatei(f.pfad)) << f.name;
        EXPECT_FALSE(IsESDatei(f.pfad)) << f.name;
        EXPECT_FALSE(IsSMDatei(f.pfad)) << f.name;
        EXPECT_FALSE(ReadMDZeitraum(f.pfad, a, e, err)) << f.name;
        EXPECT_EQ(err, f.mdErr) << f.name;
        EXPECT_FALSE(ReadEDZeitraum(f.pfad, a, e)) << f.name;
        EXPECT_FALSE(ReadESZeitraum(f.pfad, a, e)) << f.name;
        err = -1;
        EXPECT_FALSE(ReadSMZeitraum(f.pfad, a, e, err)) << f.name;
        // Both codes are allowed, since the table does not say which one the SM reader gives for
        // each kind of bad file.
        EXPECT_TRUE(err == 0 || err == kReadFehlerKeinSM) << f.name;
        EXPECT_FALSE(ReadDATZeitraum(f.pfad, a, e)) << f.name;
        TMD_Kopf k;
        EXPECT_FALSE(ReadMDKopf(f.pfad, k)) << f.name;
        // Even after a failure the header must hold its defaults, not parts of the damaged file.
        EXPECT_EQ(k.Station, "000") << f.name;
        std::string s;
        // No result is compared here; the calls only have to get through the input without
        // crashing.
        ReadStationMD(f.pfad, s);
        ReadStationSM(f.pfad, s);
        ReadStationES(f.pfad, s);
        // A file with an MD head may hold valid data lines before the place where it was cut, so a
        // sum of 0 is demanded only of the others.
        if (!f.mdKopf) {
            EXPECT_EQ(ReadMDSumme(f.pfad), 0.0) << f.name;
        }
    }
}

}  // namespace
