/*
 * Checks the evaluation of MD rain files from the file text to the summed table. A test fills an
 * Md with data lines, Schreibe puts its text into a temporary file, and Auswerten runs the steps
 * in the order they depend on each other: the head gives period and interval, the table is laid
 * out from them, the data reader books rain and lists events, and the summing forms the totals.
 * Lauf keeps the results of one such run. Events are compared as text, while the fault tables
 * compare error numbers and exact messages.
 */
#include "evaluation/statistik.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/datetime.h"
#include "foundation/strings.h"
#include "foundation/userlink.h"
#include "../testhilfe.h"

namespace fs = std::filesystem;
using namespace px;

namespace {

// ---- Building MD files ------------------------------------------------------

std::string Feld(int v) {
    char b[16];
    // Fields are five columns wide with no separator. The failed value -9999 just fills one; a
    // wider number would push the fields after it to the right.
    std::snprintf(b, sizeof b, "%5d", v);
    return b;
}

// A data line: stamp 'ddmmyyyyhhmm', type letter, values.
std::string D(const std::string& stamp, char typ, std::initializer_list<int> werte) {
    // The type letter has to land in column 20: 5 columns of station, 12 of stamp and 2 zeros for
    // the seconds come before it. Values start in column 21.
    std::string z = "TEST " + stamp + "00" + typ;
    for (int v : werte) z += Feld(v);
    return z;
}
// A line of twelve equal values.
std::string D12(const std::string& stamp, char typ, int v) {
    // At 5 minutes twelve values make one hour. With an interval whose lines hold fewer values the
    // surplus fields are still written: at 300 minutes only five of the twelve count.
    std::string z = "TEST " + stamp + "00" + typ;
    for (int i = 0; i < 12; ++i) z += Feld(v);
    return z;
}
// Day line ("N", "A") for 'ddmmyyyy'.
std::string Tag(const std::string& datum, char typ) { return "TEST " + datum + "000000" + typ; }
// End line for 'ddmmyyyyhhmm'.
std::string E(const std::string& stamp) { return "TEST " + stamp + "00E"; }

// An MD file in parts. Fields that are empty by default let a test put faulty text into just that
// column range, so a replacement must have the full width, 5 characters or 14 for a date, or the
// rest of the line shifts.
struct Md {
    int intervall = 5;
    std::string intervallFeld;   // columns 21-25 when set
    // Power of ten for the values: with -2 a written 10 becomes 0.10.
    std::string exponent = "   -2";
    std::string anfang = "01012001000000";
    std::string kommentarFeld;   // columns 59-63 when set
    std::vector<std::string> kommentare;
    std::vector<std::string> daten;
    bool ohneKopf = false;
    std::string ende;   // columns 45-58 when set

    // The end of line 2: as set, else the stamp of the end line, as the
    // writer gives it; without one the last time the program covers.
    std::string Ende() const {
        if (!ende.empty()) return ende;
        // Searches from the back for the last line with 'E' in column 20. The year 9999 in columns
        // 10-13 is no real end, so such a line is passed over and the default below applies.
        for (auto z = daten.rbegin(); z != daten.rend(); ++z)
            if (z->size() >= 20 && (*z)[19] == 'E' && z->substr(9, 4) != "9999") return z->substr(5, 14);
        return "31122047000000";
    }

    std::string Text() const {
        std::vector<std::string> z;
        if (!ohneKopf) {
            // PadR fills the name up to 30 columns, so the coordinates behind it stay in place and
            // the coordinate system lands in columns 69-71.
            z.push_back("TEST  0 0   0 1 0 0 " + PadR("Regenschreiber Mitte", 30, ' ') +
                        FloatToStrFix(3512.345, 3, 8) + " " + FloatToStrFix(5612.125, 3, 8) + " GKK" +
                        FloatToStrFix(123.45, 2, 8));
            const std::string iv = intervallFeld.empty() ? Feld(intervall) : intervallFeld;
            // Four blanks and the count make five columns for up to nine comments. The count comes
            // from the list, so it agrees with the comment lines written below.
            const std::string kf = kommentarFeld.empty()
                                       ? "    " + std::to_string(kommentare.size())
                                       : kommentarFeld;
            z.push_back("TEST  0 0   0 2 0 0 " + iv + exponent + anfang + Ende() + kf +
                        "N    MM/IB");
            for (std::size_t k = 0; k < kommentare.size(); ++k)
                z.push_back("TEST  0 0   0 " + std::to_string(k + 3) + " 0 0 " + kommentare[k]);
        }
        z.insert(z.end(), daten.begin(), daten.end());
        std::string t;
        for (const std::string& s : z) t += s + "\r\n";
        return t;
    }
};

std::string Schreibe(const std::string& inhalt) {
    // Counts through the whole run, so two calls within one test still give two paths.
    static int nr = 0;
    // One directory per run, removed at its end: runs side by side never
    // share a file.
    static const testhilfe::TempDir verzeichnis("statistik");
    const fs::path dir = verzeichnis();
    // Needs a running test, as current_test_info() is null outside one. The parameter tables
    // therefore hold an Md or plain lines, and the file is written in the test body. Names of
    // parameterised tests contain a '/', which would be taken for a directory.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const fs::path p = dir / ("md_" + std::to_string(++nr) + "_" + name + ".md");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // reader opens it. Binary mode keeps each CR LF as Md wrote it.
    std::ofstream(p, std::ios::binary) << inhalt;
    return p.string();
}
std::string Schreibe(const Md& md) { return Schreibe(md.Text()); }

std::string Fixture(const std::string& name) {
    return std::string(REGEN_FIXTURE_DIR) + "/statistik/" + name;
}

// ---- Running the engine -----------------------------------------------------

struct Lauf {
    std::string datei;
    TInfos infos;
    // -1 is not a result: it shows that the step has not run.
    std::int32_t kopfErr = -1;
    std::int32_t err = -1;
    bool fertig = false;
    std::uint16_t anzahl = 0;
    TEreignisTabelle ereignisse;
    std::unique_ptr<TStatistikTabelle> tab;
    TRecordingLink link;

    std::vector<TRegenEreignis> Eintraege() const {
        // After an overflow the count runs past the limit, 4961 against 4960, so the copy is cut
        // to the entries the table has.
        const std::size_t n = std::min<std::size_t>(anzahl, ereignisse.size());
        return {ereignisse.begin(), ereignisse.begin() + static_cast<long>(n)};
    }
    // Months and days count from 1 here and from 0 in the arrays: TagN(2000, 12, 31) reads
    // Teile[11] and in it TagN[30]. The year must lie in the table, since Jahr() gives a null
    // pointer for one outside it.
    const TMonatsStatistik& Monat(int jahr, int monat) const {
        const TJahresStatistik* j = tab->Jahr(jahr);
        EXPECT_NE(j, nullptr) << jahr;
        return j->Teile[static_cast<std::size_t>(monat - 1)];
    }
    double TagN(int jahr, int monat, int tag) const {
        return Monat(jahr, monat).TagN[static_cast<std::size_t>(tag - 1)];
    }
    // Reads the data again with another pause, as the window does.
    void Neu(std::int32_t pause) {
        // Clearing comes first because the reader adds to the day values in place; without it the
        // rain of the last pass would count twice. The head is not read again, and link keeps the
        // messages it already has.
        ClearStatistikTabelle(infos, *tab);
        fertig = ReadMDRegenEreignisse(datei, anzahl, infos, pause, ereignisse, *tab, err, link);
        if (anzahl <= kMaxEreignisse) SumStatistikTabelle(anzahl, infos, ereignisse, *tab);
    }
};

std::unique_ptr<Lauf> Auswerten(const std::string& datei, std::int32_t pause,
                                long abbruchNach = -1) {
    auto l = std::make_unique<Lauf>();
    l->datei = datei;
    l->link.abortAfterPolls = abbruchNach;
    ReadMDKopfInfos(datei, l->infos, l->kopfErr, l->link);
    // tab stays null here: without a valid head there is no period to lay a table out for.
    if (l->kopfErr != 0) return l;
    NewStatistikTabelle(l->infos, l->tab);
    l->fertig = ReadMDRegenEreignisse(datei, l->anzahl, l->infos, pause, l->ereignisse, *l->tab,
                                      l->err, l->link);
    // Forms totals, counts and maxima from what the reader booked. It also runs after a read that
    // broke off, and is left out only when there are more events than the table has room for.
    if (l->anzahl <= kMaxEreignisse) SumStatistikTabelle(l->anzahl, l->infos, l->ereignisse, *l->tab);
    return l;
}

std::string T(const TDatumZeit& d) {
    char b[64];
    // Gives 16 characters: the first 10 are the date, which Datum() cuts out, and the time starts
    // at position 11. Seconds are dropped, so times that differ only there compare equal.
    std::snprintf(b, sizeof b, "%02d.%02d.%04d %02d:%02d", d.Tag, d.Monat, d.Jahr, d.Stunde,
                  d.Minute);
    return b;
}
std::string Datum(const TDatumZeit& d) { return T(d).substr(0, 10); }

// An entry as text, so a whole event list compares in one line.
std::string Text(const TRegenEreignis& e) {
    // A negative amount marks an outage, which has no peak to print. Rain is printed with two
    // decimals, so tiny errors of binary sums do not disturb the comparison.
    if (e.N < 0) return "Ausfall " + T(e.Anfang) + " - " + T(e.Ende);
    return FloatToStrFix(e.N, 2) + " " + T(e.Anfang) + " - " + T(e.Ende) + " Spitze " +
           FloatToStrFix(e.Spitze, 2) + " " + T(e.SpitzeZeit);
}
std::vector<std::string> Texte(const std::vector<TRegenEreignis>& v) {
    std::vector<std::string> r;
    for (const TRegenEreignis& e : v) r.push_back(Text(e));
    return r;
}

// ---- Head reader ------------------------------------------------------------

TEST(StatistikKopf, ReadsStationCommentsAndPeriod) {
    TInfos infos;
    // Preset to a value no case expects, so a reader that leaves err untouched fails the check.
    std::int32_t err = -1;
    TRecordingLink link;
    ReadMDKopfInfos(Fixture("regen_5min.md"), infos, err, link);
    ASSERT_EQ(err, 0);
    EXPECT_TRUE(link.messages.empty());
    EXPECT_EQ(infos.Station, "AB12");
    EXPECT_EQ(infos.Bezeichnung, "Regenschreiber Mitte");
    EXPECT_DOUBLE_EQ(infos.Rechts, 3512.345);
    EXPECT_DOUBLE_EQ(infos.Hoch, 5612.125);
    EXPECT_DOUBLE_EQ(infos.Gelaende, 123.45);
    EXPECT_EQ(infos.Koordinatensystem, "GKK");
    EXPECT_EQ(infos.Intervall, 5);
    EXPECT_EQ(infos.Kommentar[0], "Testdatei fuer die Statistik");
    EXPECT_EQ(infos.Kommentar[1], "Zweiter Kommentar");
    EXPECT_EQ(infos.Kommentar[2], "");
    EXPECT_EQ(T(infos.DateiAnfang), "30.12.2000 14:00");
    EXPECT_EQ(T(infos.DateiEnde), "02.01.2001 09:00");
}

// The coordinate system is what line 1 holds in columns 69-71, blanks
// removed, even when that is nothing; "GKK" only stands before the reading.
TEST(StatistikKopf, CoordinateSystemIsTakenAsWritten) {
    const struct {
        const char* spalten;
        const char* erwartet;
    } faelle[] = {{"ORT", "ORT"}, {"   ", ""}, {" G ", "G"}};
    for (const auto& c : faelle) {
        std::string text = Md().Text();
        // Three characters replace three, so the columns behind them do not move. The text has no
        // end line, which is why err is not checked: the field must be filled whatever becomes of
        // the rest.
        text.replace(text.find("GKK"), 3, c.spalten);
        TInfos infos;
        std::int32_t err = -1;
        TRecordingLink link;
        ReadMDKopfInfos(Schreibe(text), infos, err, link);
        EXPECT_EQ(infos.Koordinatensystem, c.erwartet) << c.spalten;
    }
}

struct EndeFall {
    const char* name;
    int intervall;
    std::vector<std::string> daten;
    const char* ende;
};

class StatistikDateiEnde : public ::testing::TestWithParam<EndeFall> {};

// For an end line with the year 9999, Md writes 31.12.2047 into the head, so the expected date can
// only come from the line before it. The start of that line plus its values times the interval is
// the end: 06:00 + 12 * 5 minutes = 07:00. An 'N' or 'A' line stands for a whole day and ends at
// the next midnight.
TEST_P(StatistikDateiEnde, FollowsTheLastLine) {
    const EndeFall& c = GetParam();
    Md md;
    md.intervall = c.intervall;
    md.kommentare = {"eins"};
    md.daten = c.daten;
    TInfos infos;
    std::int32_t err = -1;
    TRecordingLink link;
    ReadMDKopfInfos(Schreibe(md), infos, err, link);
    ASSERT_EQ(err, 0) << (link.messages.empty() ? "" : link.messages.front());
    EXPECT_EQ(infos.Intervall, c.intervall);
    EXPECT_EQ(T(infos.DateiEnde), c.ende);
}

// At 2 minutes a line holds ten values, so 06:00 becomes 06:20. Both long intervals reach 1500
// minutes, 10 * 150 and 5 * 300. That is 25 hours, hence 01:00 on the next day, although twelve
// values stand in the line.
INSTANTIATE_TEST_SUITE_P(
    Table, StatistikDateiEnde,
    ::testing::Values(
        EndeFall{"EndLineRightAfterComments", 5, {E("010120010000")}, "01.01.2001 00:00"},
        EndeFall{"EndLineAfterData",
                 5,
                 {D12("010120010000", ' ', 0), E("010120010100")},
                 "01.01.2001 01:00"},
        EndeFall{"End9999AfterOutageDay",
                 5,
                 {D12("010120010000", ' ', 0), Tag("05012001", 'A'), E("010199990000")},
                 "06.01.2001 00:00"},
        EndeFall{"End9999AfterZeroDay",
                 5,
                 {Tag("05012001", 'N'), E("010199990000")},
                 "06.01.2001 00:00"},
        EndeFall{"End9999AfterDataLine",
                 5,
                 {D12("010120010600", ' ', 0), E("010199990000")},
                 "01.01.2001 07:00"},
        EndeFall{"End9999Interval2TenValues",
                 2,
                 {D("010120010600", ' ', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), E("010199990000")},
                 "01.01.2001 06:20"},
        // 1440 / 150 = 9.6: ten values per line
        EndeFall{"End9999Interval150",
                 150,
                 {D12("010120010000", ' ', 0), E("010199990000")},
                 "02.01.2001 01:00"},
        // 300 minutes do not fit a byte; 1440 / 300 = 4.8: five values
        EndeFall{"End9999Interval300",
                 300,
                 {D12("010120010000", ' ', 0), E("010199990000")},
                 "02.01.2001 01:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged head or end line and the error number it must give. The text <datei> in the message
// stands for the path, which is known only once the file is written.
struct KopfFehler {
    const char* name;
    Md md;
    std::int32_t err;
    const char* meldung;   // the engine's own message, "" for none
};

// Starts from a valid file with one dry hour, so what f changes is the only fault. f runs before
// the text is made, so Md::Ende() already sees the changed data lines.
Md MdMit(std::function<void(Md&)> f) {
    Md md;
    md.daten = {D12("010120010000", ' ', 0), E("010120010100")};
    f(md);
    return md;
}

class StatistikKopfFehler : public ::testing::TestWithParam<KopfFehler> {};

TEST_P(StatistikKopfFehler, GivesNumberAndMessage) {
    const KopfFehler& c = GetParam();
    const std::string datei = Schreibe(c.md);
    TInfos infos;
    std::int32_t err = -1;
    TRecordingLink link;
    ReadMDKopfInfos(datei, infos, err, link);
    EXPECT_EQ(err, c.err);
    std::string erwartet = c.meldung;
    const auto p = erwartet.find("<datei>");
    if (p != std::string::npos) erwartet.replace(p, 7, datei);
    if (erwartet.empty()) {
        EXPECT_TRUE(link.messages.empty()) << link.messages.front();
    } else {
        ASSERT_FALSE(link.messages.empty());
        EXPECT_EQ(link.messages.back(), erwartet);
    }
}

// Message lines count from 1 over the whole file: two head lines, the data line as 3, the end line
// as 4. A date like 31.04. is well formed but not in the calendar, and gives the same number 31 as
// 32.01.
INSTANTIATE_TEST_SUITE_P(
    Table, StatistikKopfFehler,
    ::testing::Values(
        KopfFehler{"NoHeadLines", MdMit([](Md& m) { m.ohneKopf = true; }), 22, ""},
        KopfFehler{"IntervalNotANumber", MdMit([](Md& m) { m.intervallFeld = "  5x "; }), 30, ""},
        KopfFehler{"IntervalZero", MdMit([](Md& m) { m.intervall = 0; }), 36, ""},
        KopfFehler{"ScaleExponentTooLarge", MdMit([](Md& m) { m.exponent = "   -5"; }), 30, ""},
        KopfFehler{"CommentCountNotANumber", MdMit([](Md& m) { m.kommentarFeld = "    a"; }), 30,
                   ""},
        KopfFehler{"NoEndLine",
                   MdMit([](Md& m) { m.daten = {D12("010120010000", ' ', 0)}; }),
                   3,
                   "Fehler beim Lesen in Zeile: 3\rDatei: <datei>\r"},
        KopfFehler{"StartDateInvalid", MdMit([](Md& m) { m.anfang = "32012001000000"; }), 31,
                   "unzul\xE4ssiges Datum: 32.01.2001\rin Zeile: 2\r"},
        KopfFehler{"StartDayBeyondMonth", MdMit([](Md& m) { m.anfang = "31042001000000"; }), 31,
                   "unzul\xE4ssiges Datum: 31.04.2001\rin Zeile: 2\r"},
        KopfFehler{"EndTimeNotANumber",
                   MdMit([](Md& m) {
                       m.ende = "01012001010000";
                       m.daten = {D12("010120010000", ' ', 0), E("0101200101xx")};
                   }),
                   32, "Fehler beim Lesen in Zeile: 4\rDatei: <datei>\r"},
        KopfFehler{"EndDateInvalid",
                   MdMit([](Md& m) {
                       m.ende = "01012001010000";
                       m.daten = {D12("010120010000", ' ', 0), E("011320010100")};
                   }),
                   31, "unzul\xE4ssiges Datum: 01.13.2001\rin Zeile: 4\r"},
        KopfFehler{"EndBeforeStart",
                   MdMit([](Md& m) { m.daten = {E("311220000000")}; }),
                   34, "Dateianfang: 01.01.01  00:00\rDateiende..: 31.12.00  00:00\r"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatistikKopf, FileThatCannotBeOpenedIsError103) {
    const std::string datei = (fs::path(::testing::TempDir()) / "gibt_es_nicht.md").string();
    TInfos infos;
    // Old content must be gone after a failed open. err starts at 0, so 103 has to be written by
    // the reader.
    infos.Station = "ALT";
    std::int32_t err = 0;
    TRecordingLink link;
    ReadMDKopfInfos(datei, infos, err, link);
    EXPECT_EQ(err, 103);
    EXPECT_EQ(infos.Station, "");
    ASSERT_EQ(link.messages.size(), 1u);
    // The literal is split after the escape because 'f' is a hex digit: in one piece it would be
    // read as part of the character code.
    EXPECT_EQ(link.messages[0], "Kann\r" + datei + "\rnicht \xF6" "ffnen.\r");

    std::uint16_t anzahl = 7;
    TEreignisTabelle ereignisse;
    TStatistikTabelle tab;
    EXPECT_FALSE(ReadMDRegenEreignisse(datei, anzahl, infos, 60, ereignisse, tab, err, link));
    EXPECT_EQ(err, 103);
    EXPECT_EQ(link.messages.size(), 2u);
}

TEST(StatistikKopf, CutFileIsRefusedUntilItsEndLineIsWhole) {
    std::ifstream in(Fixture("regen_5min.md"), std::ios::binary);
    const std::string ganz((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 20 characters searched for end with the type letter 'E'. From there on the end line
    // counts as whole, with or without its CR LF.
    const std::size_t endeZeile = ganz.find("AB12 02012001090000E");
    ASSERT_NE(endeZeile, std::string::npos);
    TInfos ganzInfos;
    std::int32_t err = -1;
    TRecordingLink still;
    ReadMDKopfInfos(Fixture("regen_5min.md"), ganzInfos, err, still);
    ASSERT_EQ(err, 0);

    // Creates an empty file just for its path; each pass of the loop overwrites it with one byte
    // more.
    const std::string datei = Schreibe(std::string());
    for (std::size_t n = 0; n <= ganz.size(); ++n) {
        std::ofstream(datei, std::ios::binary | std::ios::trunc) << ganz.substr(0, n);
        TInfos infos;
        TRecordingLink link;
        ReadMDKopfInfos(datei, infos, err, link);
        // Compares two truth values, so it fails both when a short cut is accepted and when a
        // sufficient one is refused.
        EXPECT_EQ(err == 0, n >= endeZeile + 20) << "cut after " << n << " bytes, error " << err;
        // The data reader must not trip over any cut either.
        TStatistikTabelle tab;
        // The data reader gets the head of the whole file, since a refused one gives no period to
        // rely on. This table was not made by NewStatistikTabelle, so this call has to prepare it.
        ClearStatistikTabelle(ganzInfos, tab);
        TEreignisTabelle ereignisse;
        std::uint16_t anzahl = 0;
        const bool fertig =
            ReadMDRegenEreignisse(datei, anzahl, ganzInfos, 60, ereignisse, tab, err, link);
        EXPECT_LE(anzahl, 6) << n;
        if (n >= endeZeile + 20) {
            EXPECT_TRUE(fertig) << n;
            EXPECT_EQ(anzahl, 6) << n;
        }
    }
}

// ---- Rain events ------------------------------------------------------------

struct EreignisFall {
    const char* name;
    int intervall;
    int pause;
    std::vector<std::string> daten;
    std::vector<std::string> eintraege;
};

class StatistikEreignisse : public ::testing::TestWithParam<EreignisFall> {};

// A value covers one interval and takes the time of its end: a first value of 10 at 00:00 rains
// until 00:05. An event starts where its first wet interval starts, while its peak carries an
// interval end. The dry time is measured from the end of the last wet interval to the end of the
// next, not to its start, and the event closes once this reaches the pause.
TEST_P(StatistikEreignisse, SplitByThePause) {
    const EreignisFall& c = GetParam();
    Md md;
    md.intervall = c.intervall;
    md.daten = c.daten;
    auto l = Auswerten(Schreibe(md), c.pause);
    ASSERT_EQ(l->kopfErr, 0) << (l->link.messages.empty() ? "" : l->link.messages.front());
    EXPECT_TRUE(l->fertig);
    EXPECT_EQ(l->err, 0);
    EXPECT_EQ(Texte(l->Eintraege()), c.eintraege);
}

// At pause 5 two neighbouring wet values already lie 5 minutes apart, so each becomes an event.
// The event still open at the end has been dry for 60 minutes, short of its pause of 180, and so
// lasts to the file end at 02:00. A 'K' line gives one value for all its intervals: 12 * 1.20 =
// 14.40, or 10 * 1.20 = 12.00 at 2 minutes. Failed values join into one entry across lines, but
// two outage days in a row stay two entries.
INSTANTIATE_TEST_SUITE_P(
    Table, StatistikEreignisse,
    ::testing::Values(
        // 15 - 5 = 10 >= 10: a dry time equal to the pause closes the event
        EreignisFall{"DryTimeEqualToPause",
                     5,
                     10,
                     {D("010120010000", ' ', {10, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                      E("010120010100")},
                     {"0.10 01.01.2001 00:00 - 01.01.2001 00:05 Spitze 0.10 01.01.2001 00:05",
                      "0.20 01.01.2001 00:10 - 01.01.2001 00:15 Spitze 0.20 01.01.2001 00:15"}},
        EreignisFall{"DryTimeShorterThanPause",
                     5,
                     11,
                     {D("010120010000", ' ', {10, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                      E("010120010100")},
                     {"0.30 01.01.2001 00:00 - 01.01.2001 00:15 Spitze 0.20 01.01.2001 00:15"}},
        EreignisFall{"PauseNotLongerThanIntervalSplitsEveryValue",
                     5,
                     5,
                     {D("010120010000", ' ', {10, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                      E("010120010100")},
                     {"0.10 01.01.2001 00:00 - 01.01.2001 00:05 Spitze 0.10 01.01.2001 00:05",
                      "0.30 01.01.2001 00:05 - 01.01.2001 00:10 Spitze 0.30 01.01.2001 00:10"}},
        EreignisFall{"FirstOfEqualPeaksKept",
                     5,
                     60,
                     {D("010120010000", ' ', {20, 5, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                      E("010120010200")},
                     {"0.45 01.01.2001 00:00 - 01.01.2001 00:15 Spitze 0.20 01.01.2001 00:05"}},
        EreignisFall{"EventCrossesLines",
                     5,
                     30,
                     {D("010120010000", ' ', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}),
                      D("010120010100", ' ', {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                      E("010120010200")},
                     {"0.10 01.01.2001 00:55 - 01.01.2001 01:05 Spitze 0.07 01.01.2001 01:00"}},
        EreignisFall{"OpenAtEndLastsToFileEnd",
                     5,
                     180,
                     {D("010120010000", ' ', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50}),
                      E("010120010200")},
                     {"0.50 01.01.2001 00:55 - 01.01.2001 02:00 Spitze 0.50 01.01.2001 01:00"}},
        EreignisFall{"KLineTwelveValues",
                     5,
                     60,
                     {"TEST 01012001000000K  120", E("010120010200")},
                     {"14.40 01.01.2001 00:00 - 01.01.2001 01:00 Spitze 1.20 01.01.2001 00:05"}},
        EreignisFall{"KLineTenValuesAtInterval2",
                     2,
                     60,
                     {"TEST 01012001000000K  120" + std::string(55, ' '), E("010120010200")},
                     {"12.00 01.01.2001 00:00 - 01.01.2001 00:20 Spitze 1.20 01.01.2001 00:02"}},
        // The "N" line moves the time to the next midnight, so the "9999" end
        // line finds the event dry for a day and closes it at its last rain;
        // the values written after the "N" are not read.
        EreignisFall{"ZeroDayLineMovesTimeToMidnight",
                     5,
                     180,
                     {D("010120012300", ' ', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10}),
                      Tag("02012001", 'N') + "   40   40", E("010199990000")},
                     {"0.10 01.01.2001 23:55 - 02.01.2001 00:00 Spitze 0.10 02.01.2001 00:00"}},
        EreignisFall{"OutageRunsAndDayLines",
                     5,
                     60,
                     {D("010120010000", 'S', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -9999, -9999}),
                      // the run goes on in the next "S" line
                      D("010120010100", 'S', {-9999, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                      Tag("02012001", 'A'), Tag("03012001", 'A'),
                      // negative values in a line of blank type are nothing
                      D("040120010000", ' ', {-9999, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                      D("040120010100", 'S', {0, -9999, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                      E("040120010300")},
                     {"Ausfall 01.01.2001 00:50 - 01.01.2001 01:05",
                      "Ausfall 02.01.2001 00:00 - 03.01.2001 00:00",
                      "Ausfall 03.01.2001 00:00 - 04.01.2001 00:00",
                      "Ausfall 04.01.2001 01:05 - 04.01.2001 01:10",
                      "0.04 04.01.2001 01:10 - 04.01.2001 01:15 Spitze 0.04 04.01.2001 01:15"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The failed values end at 23:55 and 00:00. The first gives December its 300 seconds, the second
// adds to the 86400 of the 'A' day in January. In the event list, values and day touch at midnight
// and form one run.
TEST(StatistikEreignisse, OutageTimeGoesToMonthsAndRunsToTheFile) {
    Md md;
    md.anfang = "31122000000000";
    md.daten = {D("311220002300", 'S', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -9999, -9999}),
                Tag("01012001", 'A'), E("020120010000")};
    auto l = Auswerten(Schreibe(md), 60);
    ASSERT_TRUE(l->fertig);
    // The failed interval that ends at 00:00 counts to the month in which it ends.
    EXPECT_DOUBLE_EQ(l->Monat(2000, 12).Ausfall, 300.0);
    EXPECT_DOUBLE_EQ(l->Monat(2001, 1).Ausfall, 300.0 + 86400.0);
    EXPECT_DOUBLE_EQ(l->tab->Jahr(2000)->Ausfall, 300.0);
    EXPECT_DOUBLE_EQ(l->tab->Jahr(2001)->Ausfall, 86700.0);
    // The run from 23:50 to 02.01. 00:00 is one entry.
    EXPECT_EQ(Texte(l->Eintraege()),
              std::vector<std::string>{"Ausfall 31.12.2000 23:50 - 02.01.2001 00:00"});
    EXPECT_DOUBLE_EQ(l->tab->Ausfall, 86400.0 + 600.0);
}

// The rain from 23:55 has the end time 01.01.2001 00:00 but belongs to the day it fell on, unlike
// a failed interval. The period ends in 2001, so the table has both years and can show that
// nothing spilled into the new one.
TEST(StatistikEreignisse, RainEndingAtNewYearCountsToTheOldYear) {
    Md md;
    md.anfang = "31122000230000";
    md.daten = {D("311220002300", ' ', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25}),
                E("010120010000")};
    auto l = Auswerten(Schreibe(md), 60);
    ASSERT_TRUE(l->fertig);
    EXPECT_DOUBLE_EQ(l->TagN(2000, 12, 31), 0.25);
    EXPECT_DOUBLE_EQ(l->TagN(2001, 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(l->tab->Jahr(2000)->NSumme, 0.25);
    EXPECT_EQ(Datum(l->tab->MaxTagDatum), "31.12.2000");
}

// Start and end are equal, which the head reader accepts: error 34 is for an end before the start.
// With no rain to compare, the maxima carry the start of the file as their date.
TEST(StatistikEreignisse, EmptyFileGivesNothingAndStartAsMaxDay) {
    Md md;
    md.anfang = "01062001000000";
    md.kommentare = {"nur Kopf"};
    md.daten = {E("010620010000")};
    auto l = Auswerten(Schreibe(md), 60);
    ASSERT_TRUE(l->fertig);
    EXPECT_EQ(l->anzahl, 0);
    EXPECT_EQ(l->tab->NSumme, 0.0);
    EXPECT_EQ(l->tab->AnzRegentage, 0);
    EXPECT_EQ(T(l->tab->MaxTagDatum), "01.06.2001 00:00");
    EXPECT_EQ(T(l->tab->MaxNEreignis.Anfang), "01.06.2001 00:00");
    EXPECT_TRUE(l->link.messages.empty());
}

// ---- The whole chain on a small file ----------------------------------------

TEST(StatistikDatei, SumsMaximaAndCountsOfASmallFile) {
    // At pause 60 the rain up to 08:00 and the wet interval ending at 09:00 are exactly 60 minutes
    // apart, so 02.01. has two events.
    auto l = Auswerten(Fixture("regen_5min.md"), 60);
    ASSERT_EQ(l->kopfErr, 0);
    ASSERT_TRUE(l->fertig);
    EXPECT_TRUE(l->link.messages.empty());
    EXPECT_EQ(Texte(l->Eintraege()),
              (std::vector<std::string>{
                  "0.95 30.12.2000 14:10 - 30.12.2000 14:30 Spitze 0.45 30.12.2000 14:25",
                  "Ausfall 30.12.2000 15:50 - 30.12.2000 16:00",
                  "0.05 30.12.2000 16:00 - 30.12.2000 16:05 Spitze 0.05 30.12.2000 16:05",
                  "Ausfall 01.01.2001 00:00 - 02.01.2001 00:00",
                  "1.20 02.01.2001 07:00 - 02.01.2001 08:00 Spitze 0.10 02.01.2001 07:05",
                  "0.20 02.01.2001 08:55 - 02.01.2001 09:00 Spitze 0.20 02.01.2001 09:00"}));

    const TStatistikTabelle& f = *l->tab;
    ASSERT_EQ(f.Teile.size(), 2u);
    EXPECT_EQ(f.ErstesJahr, 2000);
    EXPECT_NEAR(f.NSumme, 2.40, 1e-9);
    EXPECT_EQ(f.AnzRegentage, 2);
    EXPECT_EQ(f.AnzEreignisse, 4);
    // The day maximum goes by calendar day and not by event: 1.20 + 0.20 on 02.01.
    EXPECT_NEAR(f.MaxTagN, 1.40, 1e-9);
    EXPECT_EQ(Datum(f.MaxTagDatum), "02.01.2001");
    EXPECT_EQ(Text(f.MaxNEreignis), Text(l->Eintraege()[4]));
    EXPECT_EQ(Text(f.MaxDauerEreignis), Text(l->Eintraege()[4]));
    EXPECT_DOUBLE_EQ(f.Ausfall, 600.0 + 86400.0);

    const TJahresStatistik& j0 = *f.Jahr(2000);
    EXPECT_NEAR(j0.NSumme, 1.00, 1e-9);
    EXPECT_EQ(j0.AnzEreignisse, 2);
    EXPECT_EQ(j0.AnzRegentage, 1);
    EXPECT_DOUBLE_EQ(j0.Ausfall, 600.0);
    EXPECT_EQ(Datum(j0.MaxTagDatum), "30.12.2000");
    EXPECT_EQ(Text(j0.MaxNEreignis), Text(l->Eintraege()[0]));
    EXPECT_EQ(Text(j0.MaxDauerEreignis), Text(l->Eintraege()[0]));
    EXPECT_NEAR(l->TagN(2000, 12, 30), 1.00, 1e-9);
    EXPECT_EQ(l->Monat(2000, 12).AnzEreignisse, 2);

    const TJahresStatistik& j1 = *f.Jahr(2001);
    EXPECT_NEAR(j1.NSumme, 1.40, 1e-9);
    EXPECT_DOUBLE_EQ(j1.Ausfall, 86400.0);
    EXPECT_EQ(l->Monat(2001, 1).AnzEreignisse, 2);
    EXPECT_EQ(l->Monat(2001, 1).AnzRegentage, 1);
    EXPECT_NEAR(l->Monat(2001, 1).NSumme, 1.40, 1e-9);

    // A new pause resets the table and reuses the event entries.
    l->Neu(180);
    // Entries stand in the order in which they close. The rain from 14:10 is still open when the
    // outage ends at 16:00, so the outage now comes first. It does not split the rain: from 14:30
    // to 16:05 are 95 minutes, below the pause of 180.
    ASSERT_TRUE(l->fertig);
    EXPECT_EQ(Texte(l->Eintraege()),
              (std::vector<std::string>{
                  "Ausfall 30.12.2000 15:50 - 30.12.2000 16:00",
                  "1.00 30.12.2000 14:10 - 30.12.2000 16:05 Spitze 0.45 30.12.2000 14:25",
                  "Ausfall 01.01.2001 00:00 - 02.01.2001 00:00",
                  "1.40 02.01.2001 07:00 - 02.01.2001 09:00 Spitze 0.20 02.01.2001 09:00"}));
    // f, j0 and j1 were bound before the second read. They show the new results because the table
    // is cleared in place; a newly made one would leave them dangling.
    EXPECT_NEAR(f.NSumme, 2.40, 1e-9);
    EXPECT_EQ(f.AnzEreignisse, 2);
    EXPECT_EQ(j0.AnzEreignisse, 1);
    EXPECT_DOUBLE_EQ(j1.Ausfall, 86400.0);
}

// Each of the three days sums to 0.50 in its own way: one value of 50, then 25 + 25, then 20 + 30.
// The last two events last 10 minutes, the first only 5.
TEST(StatistikDatei, MaximaKeepTheFirstOfEqualValues) {
    Md md;
    md.daten = {D("030120011000", ' ', {50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                D("050120011000", ' ', {25, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                D("070120011000", ' ', {20, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                E("070120011200")};
    auto l = Auswerten(Schreibe(md), 60);
    ASSERT_TRUE(l->fertig);
    ASSERT_EQ(l->anzahl, 3);
    // Equal day sums of 0.50: the earliest day; equal depths: the first event;
    // equal durations of 10 minutes: the first one that lasted that long.
    EXPECT_EQ(Datum(l->tab->MaxTagDatum), "03.01.2001");
    EXPECT_EQ(T(l->tab->MaxNEreignis.Anfang), "03.01.2001 10:00");
    EXPECT_EQ(T(l->tab->MaxDauerEreignis.Anfang), "05.01.2001 10:00");
    EXPECT_EQ(T(l->tab->Jahr(2001)->MaxDauerEreignis.Anfang), "05.01.2001 10:00");
}

// ---- Faults in the data ------------------------------------------------------

struct DatenFehler {
    const char* name;
    std::vector<std::string> daten;
    std::int32_t err;
    int zeile;
    const char* meldung;   // a line-level message before the reading error, or ""
};

class StatistikDatenFehler : public ::testing::TestWithParam<DatenFehler> {};

// The faulty line is the fourth: two head lines and one valid wet line come before it. An end line
// follows, so that the head reader accepts the file and the fault is left for the data reader.
TEST_P(StatistikDatenFehler, StopAtTheLineAndKeepWhatWasBooked) {
    const DatenFehler& c = GetParam();
    Md md;
    md.daten = {D("010120010000", ' ', {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})};
    md.daten.insert(md.daten.end(), c.daten.begin(), c.daten.end());
    md.daten.push_back(E("020120010000"));
    const std::string datei = Schreibe(md);

    TInfos infos;
    std::int32_t err = -1;
    TRecordingLink link;
    ReadMDKopfInfos(datei, infos, err, link);
    ASSERT_EQ(err, 0);
    std::unique_ptr<TStatistikTabelle> tab;
    NewStatistikTabelle(infos, tab);
    TEreignisTabelle ereignisse;
    std::uint16_t anzahl = 0;
    EXPECT_FALSE(ReadMDRegenEreignisse(datei, anzahl, infos, 60, ereignisse, *tab, err, link));
    EXPECT_EQ(err, c.err);
    std::vector<std::string> erwartet;
    // The text about the line comes before the reading error. The whole list is compared, so a
    // surplus message fails too.
    if (*c.meldung) erwartet.push_back(c.meldung);
    erwartet.push_back("Fehler beim Lesen in Zeile: " + std::to_string(c.zeile) + "\rDatei: " +
                       datei + "\r");
    EXPECT_EQ(link.messages, erwartet);
    // The rain read before the fault stays booked.
    EXPECT_DOUBLE_EQ(tab->Jahr(2001)->Teile[0].TagN[0], 0.10);
}

// Letters in a date or time give 31 or 32 with the reading error alone; figures that form no real
// date or hour give the same numbers, but name the value first. Eleven values are one short of
// what a 5-minute line needs. replace(30, 5, ...) hits the third value, as values start at
// position 20, and the comma makes it no number.
INSTANTIATE_TEST_SUITE_P(
    Table, StatistikDatenFehler,
    ::testing::Values(
        DatenFehler{"LineShorterThan20", {"TEST 0101200101"}, 3, 4, ""},
        DatenFehler{"DataLineShorterThanItsValues",
                    {D("010120010100", ' ', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
                    3, 4, ""},
        DatenFehler{"KLineWithoutValue", {"TEST 01012001010000K"}, 3, 4, ""},
        DatenFehler{"KLineValueNotANumber", {"TEST 01012001010000K  1x2"}, 30, 4, ""},
        DatenFehler{"ValueNotANumber",
                    {D("010120010100", ' ', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).replace(30, 5,
                                                                                          "  1,5")},
                    30, 4, ""},
        DatenFehler{"DayNotANumber", {D12("0x0120010100", ' ', 0)}, 31, 4, ""},
        DatenFehler{"MinuteNotANumber", {D12("01012001010y", ' ', 0)}, 32, 4, ""},
        DatenFehler{"MonthOutOfRange", {D12("011320010100", ' ', 0)}, 31, 4,
                    "unzul\xE4ssiges Datum: 01.13.2001\rin Zeile: 4\r"},
        DatenFehler{"DayTheMonthDoesNotHave", {D12("310220010100", ' ', 0)}, 31, 4,
                    "unzul\xE4ssiges Datum: 31.02.2001\rin Zeile: 4\r"},
        DatenFehler{"HourOutOfRange", {D12("010120014000", ' ', 0)}, 32, 4,
                    "unzul\xE4ssige Zeit: 40:00\rin Zeile: 4\r"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatistikDaten, ScaleExponentAboveFourIsRefused) {
    // A head accepted elsewhere must still not make the reader scale by 10^5.
    Md md;
    md.exponent = "   -5";
    md.daten = {D12("010120010000", ' ', 1), E("010120010100")};
    const std::string datei = Schreibe(md);
    TInfos infos;
    // The head reader is left out, because it would refuse this exponent itself with error 30. The
    // interval is therefore set by hand.
    infos.Intervall = 5;
    TStatistikTabelle tab;
    TEreignisTabelle ereignisse;
    std::uint16_t anzahl = 0;
    std::int32_t err = 0;
    TRecordingLink link;
    EXPECT_FALSE(ReadMDRegenEreignisse(datei, anzahl, infos, 60, ereignisse, tab, err, link));
    EXPECT_EQ(err, 30);
    EXPECT_EQ(anzahl, 0);
}

// ---- Escape, limit, years ---------------------------------------------------

TEST(StatistikDaten, EscapeStopsAfterTheValueStepItWasSeenIn) {
    int beeps = 0;
    // A lambda without captures cannot reach the local counter, so it goes through this static
    // pointer. The hook is removed right after the first run, while beeps still exists.
    static int* zaehler = nullptr;
    zaehler = &beeps;
    SetBeepHook([](int) { ++*zaehler; });

    Md md;
    md.daten = {D12("010120010000", ' ', 10), D12("010120010100", ' ', 10), E("010120010200")};
    const std::string datei = Schreibe(md);
    // Five polls pass and the sixth reports Escape. A value is booked before its poll, so six
    // values of 0.10 are in the day sum. Both readers share the link, so the count also shows that
    // the head reader does not poll.
    auto l = Auswerten(datei, 60, /*abbruchNach=*/5);
    SetBeepHook(nullptr);

    EXPECT_FALSE(l->fertig);
    EXPECT_EQ(l->err, 5000);
    EXPECT_EQ(l->link.polls, 6);   // one poll per value step
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(l->link.messages,
              std::vector<std::string>{"Abbruch in Zeile: 3\rDatei: " + datei + "\r"});
    // Six values were booked, not twenty-four.
    EXPECT_NEAR(l->TagN(2001, 1, 1), 0.60, 1e-9);

    // Without Escape every value step polls once; the last step ends the read.
    auto ganz = Auswerten(datei, 60);
    EXPECT_TRUE(ganz->fertig);
    EXPECT_EQ(ganz->link.polls, 24);
    EXPECT_EQ(ganz->link.item, "Bearbeite Zeile 4.");
    EXPECT_NEAR(ganz->TagN(2001, 1, 1), 2.40, 1e-9);
}

// One rain value an hour apart gives one event per line.
Md StundenRegen(int stunden) {
    Md md;
    md.daten.reserve(static_cast<std::size_t>(stunden) + 1);
    TDatumZeit t{1, 1, 2001, 0, 0, 0};
    char stamp[16];
    for (int i = 0; i < stunden; ++i) {
        std::snprintf(stamp, sizeof stamp, "%02d%02d%04d%02d00", t.Tag, t.Monat, t.Jahr, t.Stunde);
        md.daten.push_back(D(stamp, ' ', {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        // Carries over into days and months, which the stamps need: 4960 hours are more than 206
        // days.
        AddMinuten(60, t);
    }
    std::snprintf(stamp, sizeof stamp, "%02d%02d%04d%02d00", t.Tag, t.Monat, t.Jahr, t.Stunde);
    md.daten.push_back(E(stamp));
    return md;
}

// Pause 10 closes each event within its own line: the rain ends 5 minutes past the hour, and 10
// minutes later the dry time has reached the pause. A table filled to its last entry is still a
// complete result.
TEST(StatistikDaten, EventTableHolds4960Entries) {
    auto voll = Auswerten(Schreibe(StundenRegen(kMaxEreignisse)), 10);
    ASSERT_TRUE(voll->fertig);
    EXPECT_EQ(voll->anzahl, kMaxEreignisse);
    EXPECT_EQ(voll->tab->AnzEreignisse, kMaxEreignisse);
    EXPECT_NEAR(voll->tab->NSumme, kMaxEreignisse * 0.10, 1e-6);
    EXPECT_TRUE(voll->link.messages.empty());

    auto zuviel = Auswerten(Schreibe(StundenRegen(kMaxEreignisse + 1)), 10);
    // One event too many breaks off the read, but err stays 0, as the limit is no reading error.
    // The count above kMaxEreignisse is also what keeps Auswerten from summing.
    EXPECT_FALSE(zuviel->fertig);
    EXPECT_EQ(zuviel->err, 0);
    EXPECT_EQ(zuviel->anzahl, kMaxEreignisse + 1);
    // The 4961st event closes within its own line, the file's line 4963.
    EXPECT_EQ(zuviel->link.messages,
              std::vector<std::string>{"Fehler in Zeile: 4963\r4961 Regenereignisse sind "
                                       "bearbeitet.\rProgramm kann nur 4960 bearbeiten.\r"});
    // Nothing is aggregated.
    EXPECT_EQ(zuviel->tab->AnzEreignisse, 0);
    EXPECT_EQ(zuviel->tab->NSumme, 0.0);
}

TEST(StatistikDaten, SameSeriesGivesSameResultsIn2000And2020) {
    // Two leap years 20 years apart: the same weekdays are not needed, only
    // the same calendar. Events cross a month end, the leap day and a year end.
    auto serie = [](const std::string& jahr, const std::string& folgejahr) {
        Md md;
        md.anfang = "2802" + jahr + "000000";
        md.daten = {D("2802" + jahr + "2300", ' ', {0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 7, 9}),
                    D("2902" + jahr + "0000", 'S', {3, 0, -9999, 0, 0, 0, 0, 0, 0, 0, 0, 11}),
                    D("0103" + jahr + "0200", ' ', {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                    D("3112" + jahr + "2300", ' ', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13}),
                    D("0101" + folgejahr + "0000", ' ', {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                    E("0101" + folgejahr + "0500")};
        // Pause 120 keeps the rain around midnight together: 0.05 + 0.07 + 0.09 + 0.03 + 0.11 =
        // 0.35, from 23:45 to 01:00. The failed value at 00:10 lies inside this event and closes
        // before it, so the outage is entry 0.
        return Auswerten(Schreibe(md), 120);
    };
    auto a = serie("2000", "2001");
    auto b = serie("2020", "2021");
    ASSERT_TRUE(a->fertig);
    ASSERT_TRUE(b->fertig);
    ASSERT_EQ(a->anzahl, b->anzahl);
    ASSERT_EQ(a->anzahl, 4);
    for (std::size_t k = 0; k < a->anzahl; ++k) {
        const TRegenEreignis& x = a->ereignisse[k];
        const TRegenEreignis& y = b->ereignisse[k];
        // Exact equality is meant: the same values are added in both years, so not even a rounding
        // difference may appear.
        EXPECT_EQ(x.N, y.N) << k;
        EXPECT_EQ(x.Anfang.Jahr + 20, y.Anfang.Jahr) << k;
        EXPECT_EQ(T(x.Anfang).substr(0, 6), T(y.Anfang).substr(0, 6)) << k;
        EXPECT_EQ(T(x.Ende).substr(11), T(y.Ende).substr(11)) << k;
        // Durations agree with the program's date routines, which cover both.
        EXPECT_EQ(DiffSekunden(x.Ende, x.Anfang), DiffSekunden(y.Ende, y.Anfang)) << k;
    }
    EXPECT_EQ(Text(a->ereignisse[0]), "Ausfall 29.02.2000 00:10 - 29.02.2000 00:15");
    EXPECT_EQ(Text(a->ereignisse[1]),
              "0.35 28.02.2000 23:45 - 29.02.2000 01:00 Spitze 0.11 29.02.2000 01:00");
    EXPECT_EQ(Text(b->ereignisse[3]),
              "0.19 31.12.2020 23:55 - 01.01.2021 00:05 Spitze 0.13 01.01.2021 00:00");
    EXPECT_EQ(a->tab->Ausfall, b->tab->Ausfall);
    EXPECT_EQ(a->tab->NSumme, b->tab->NSumme);
    // Month index 1 and day index 28 are 29 February, which gets 0.03 + 0.11. The 0.09 that ends
    // at midnight belongs to the day before.
    EXPECT_EQ(a->tab->Jahr(2000)->Teile[1].TagN[28], b->tab->Jahr(2020)->Teile[1].TagN[28]);
    EXPECT_EQ(T(b->tab->MaxDauerEreignis.Anfang), "28.02.2020 23:45");
}

TEST(StatistikDaten, YearsFollowThePeriodAndTimesOutsideAreNotBooked) {
    // 41 calendar years: more than a fixed table of 31 would hold. A line
    // out of order is refused (39); one before the header's start year is
    // in order, but in no year of the table.
    Md md;
    md.anfang = "01011950000000";
    md.daten = {D("311219492300", ' ', {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                D("010119500000", ' ', {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                D("311219902300", ' ', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30}),
                E("010119910000")};
    const std::string datei = Schreibe(md);
    // The rain of 1949 ends at 23:05 and the next wet interval at 00:05. That is just the pause of
    // 60 minutes, so the two stay separate events and only the first lies outside the table.
    auto l = Auswerten(datei, 60);
    ASSERT_EQ(l->kopfErr, 0);
    EXPECT_TRUE(l->fertig);
    // The period ends on 01.01.1991 at 00:00, and this one moment is enough to give 1991 its place
    // in the table.
    ASSERT_EQ(l->tab->Teile.size(), 42u);   // 1950 .. 1991
    EXPECT_DOUBLE_EQ(l->TagN(1950, 1, 1), 0.10);
    EXPECT_DOUBLE_EQ(l->TagN(1990, 12, 31), 0.30);
    EXPECT_EQ(l->tab->Jahr(1949), nullptr);
    // Counts the one wet value of that line and not its eleven zeros. The read still completes;
    // the message alone reports what was left out.
    EXPECT_EQ(l->tab->NichtGebucht, 1u);
    EXPECT_EQ(l->tab->NichtGebuchtZeile, 3u);
    EXPECT_EQ(l->link.messages,
              std::vector<std::string>{"Zeiten au\xDF" "erhalb der Jahre 1950 bis 1991 nicht "
                                       "gebucht: 1\rerste in Zeile: 3\rDatei: " +
                                       datei + "\r"});
    // The event of 1949 counts for the file but for no year.
    EXPECT_EQ(l->tab->AnzEreignisse, 3);
    EXPECT_EQ(l->tab->Jahr(1950)->AnzEreignisse, 1);
    EXPECT_EQ(l->tab->Jahr(1990)->AnzEreignisse, 1);
    // Made up of 0.10 and 0.30: the total covers what was booked in a year of the table, without
    // the 0.20 of 1949.
    EXPECT_NEAR(l->tab->NSumme, 0.40, 1e-9);
}

}  // namespace
