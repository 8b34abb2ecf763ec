/*
 * Checks the calendar and clock functions of foundation/datetime.h, mostly by running tables of
 * inputs and comparing the resulting records field by field. The equality operator and the printer
 * stand in namespace px so that gtest's templates find them by argument-dependent lookup. The
 * Datum fixture installs a counting beep hook before each test and takes it out afterwards, so
 * gBeeps tells whether a call warned. One sweep compares the arithmetic with std::chrono for each
 * day from 1948 to 2047. The tables cover the edges: two-digit years, hours above 23, impossible
 * dates, parsing, and the date value held as a double.
 */
#include "foundation/datetime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace px {

// Compares the stored fields literally: year 5 differs from 2005, and 24:00 differs from 00:00 of
// the next day. The tests rely on this to see whether a function keeps the two-digit form or
// carries hours; a comparison by meaning would hide both.
bool operator==(const TDatumZeit& a, const TDatumZeit& b) {
    return a.Tag == b.Tag && a.Monat == b.Monat && a.Jahr == b.Jahr && a.Stunde == b.Stunde &&
           a.Minute == b.Minute && a.Sekunde == b.Sekunde;
}

// gtest calls this for failure messages and for PrintToString, which the tests use to name the
// table row. Fields are written unpadded and the year uncompleted, so a stored 5 is not mistaken
// for 2005.
void PrintTo(const TDatumZeit& d, std::ostream* os) {
    *os << d.Tag << '.' << d.Monat << '.' << d.Jahr << ' ' << d.Stunde << ':' << d.Minute << ':'
        << d.Sekunde;
}

}  // namespace px

namespace {

using px::TDatumZeit;

// Global because the hook is a plain function pointer and cannot carry a fixture object. Tests
// that expect a certain count for each row set it back to 0 inside their loop.
int gBeeps = 0;
void ZaehleBeep(int) {
    ++gBeeps;
}

class Datum : public ::testing::Test {
protected:
    // The counter outlives the fixture object that gtest creates for each test, so it must be
    // cleared here or a test would see the beeps of the one before.
    void SetUp() override {
        gBeeps = 0;
        px::SetBeepHook(&ZaehleBeep);
    }
    // The hook belongs to the library and not to the fixture, so without this it would still be
    // installed after the test has ended.
    void TearDown() override { px::SetBeepHook(nullptr); }
};

// Aggregate initialisation: the arguments must follow the member order day, month, year, hour,
// minute, second. Nothing is checked, which lets the tables hold values such as 31 April or hour
// 31.
TDatumZeit DZ(int t, int m, int j, int h = 0, int mi = 0, int s = 0) {
    return TDatumZeit{t, m, j, h, mi, s};
}

// ---------------------------------------------------------------------------
// Seconds since 1948

TEST_F(Datum, Sekunden1948CountsAcrossTheWindow) {
    // The count begins at 01.01.1948 00:00:00. The window spans 36525 days, so its last second is
    // 36525 * 86400 - 1 = 3155759999. Month 13 gives 366 * 86400 = 31622400, the same as January
    // 1949.
    struct Fall {
        TDatumZeit d;
        // 64 bits are needed: a signed 32-bit count ends at 2147483647, which is reached on
        // 19.01.2016 at 03:14:07, well inside the window.
        std::int64_t sekunden;
    } const faelle[] = {
        {DZ(1, 1, 1948), 0},
        {DZ(1, 1, 48), 0},                    // two digits: 1948
        {DZ(1, 1, 1949), 31622400},           // 1948 is a leap year
        {DZ(19, 1, 2016, 3, 14, 7), 2147483647},
        {DZ(19, 1, 2016, 3, 14, 8), 2147483648},   // no wrap
        {DZ(1, 1, 16), 2145916800},           // two digits: 2016
        {DZ(1, 1, 17), 2177539200},           // two digits: 2017, not 1917
        {DZ(1, 1, 2017), 2177539200},
        {DZ(31, 12, 47, 23, 59, 59), 3155759999},
        {DZ(31, 12, 2047, 23, 59, 59), 3155759999},
        {DZ(1, 1, 1948, 25, 0, 0), 90000},    // hours above 23 count into the next day
        {DZ(1, 13, 1948), 31622400},          // month 13 runs on into the next January
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(px::Sekunden1948(f.d), f.sekunden) << testing::PrintToString(f.d);
    }
    // The rows with hour 25 and month 13 count as inside the window too, so none of them may warn.
    EXPECT_EQ(gBeeps, 0);
}

TEST_F(Datum, Sekunden1948OutsideTheWindowGivesZeroAndBeeps) {
    // The first two entries are the last second before the window and the first one after it.
    // Years -5 and 100 are not two-digit years, so they are not completed and lie outside as they
    // stand.
    const TDatumZeit aussen[] = {DZ(31, 12, 1947, 23, 59, 59), DZ(1, 1, 2048), DZ(1, 1, 1900),
                                 DZ(1, 1, -5), DZ(1, 1, 100)};
    for (const auto& d : aussen) {
        // Reset for each date, so that the check below means exactly one beep for each call and
        // not a running total.
        gBeeps = 0;
        EXPECT_EQ(px::Sekunden1948(d), 0) << testing::PrintToString(d);
        EXPECT_EQ(gBeeps, 1) << testing::PrintToString(d);
    }
}

// Replaces the hook set by SetUp with null: an out-of-window date must still return 0, and the
// library must not call through the null pointer.
TEST_F(Datum, BeepWithoutHookDoesNothing) {
    px::SetBeepHook(nullptr);
    EXPECT_EQ(px::Sekunden1948(DZ(1, 1, 1900)), 0);
    EXPECT_EQ(gBeeps, 0);
}

// The two times lie at 2147483640 and 2147483700 seconds, on either side of the signed 32-bit
// limit. Swapping the arguments gives 60 again, so the result is an absolute difference.
TEST_F(Datum, DiffSekundenIsExactAcrossTheOld32BitLimit) {
    EXPECT_EQ(px::DiffSekunden(DZ(19, 1, 2016, 3, 14, 0), DZ(19, 1, 2016, 3, 15, 0)), 60);
    EXPECT_EQ(px::DiffSekunden(DZ(19, 1, 2016, 3, 15, 0), DZ(19, 1, 2016, 3, 14, 0)), 60);
    EXPECT_EQ(px::DiffSekunden(DZ(1, 1, 48), DZ(31, 12, 47, 23, 59, 59)), 3155759999);
}

// The function returns the day of the month and fills two outputs: the complete record and the day
// number within the year. For -1 that is 31, 31.12.1947 23:59:59 and 365, as 1947 is no leap year.
TEST_F(Datum, Sekunden1948ToDatumBeyondTheWindow) {
    TDatumZeit d;
    int nr = 0;
    // Before 1948 the count is negative; it still names the right date.
    EXPECT_EQ(px::Sekunden1948ToDatum(-1, d, nr), 31);
    EXPECT_EQ(d, DZ(31, 12, 1947, 23, 59, 59));
    EXPECT_EQ(nr, 365);
    // Absurd counts stay inside years 1..9999 instead of producing garbage years.
    px::Sekunden1948ToDatum(std::numeric_limits<std::int64_t>::max(), d, nr);
    EXPECT_EQ(d, DZ(31, 12, 9999, 23, 59, 59));
    px::Sekunden1948ToDatum(std::numeric_limits<std::int64_t>::min(), d, nr);
    EXPECT_EQ(d, DZ(1, 1, 1));
}

// ---------------------------------------------------------------------------
// Sweep against an independent calendar, every day of the window

TEST_F(Datum, EveryDayOfTheWindowAgreesWithTheCivilCalendar) {
    using namespace std::chrono;
    // The end is exclusive: the loop below runs up to and including 31.12.2047.
    const sys_days start = year{1948} / 1 / 1;
    const sys_days ende = year{2048} / 1 / 1;
    const TDatumZeit erster = DZ(1, 1, 1948);
    // Days since 01.01.1948. It serves as the expected DiffTage result and also drives the time of
    // day.
    std::int64_t i = 0;
    for (sys_days tag = start; tag < ende; tag += days{1}, ++i) {
        const year_month_day ymd{tag};
        const year_month_day naechster{tag + days{1}};
        // The time changes with the day so that carries meet many combinations: day 25 gets
        // 01:25:55, as 25 * 7 = 175 and 175 % 60 = 55. Since 7 and 60 share no factor, the seconds
        // run through all 60 values.
        const int h = static_cast<int>(i % 24), mi = static_cast<int>(i % 60),
                  s = static_cast<int>(i * 7 % 60);
        const TDatumZeit d = DZ(static_cast<unsigned>(ymd.day()), static_cast<unsigned>(ymd.month()),
                                static_cast<int>(ymd.year()), h, mi, s);
        // The same moment with a two-digit year, 1948 as 48 and 2000 as 0. Functions that step the
        // date must keep whichever form they are given, hence the pairs d/d2 and n/n2.
        const TDatumZeit d2 = DZ(d.Tag, d.Monat, d.Jahr % 100, h, mi, s);
        const TDatumZeit n = DZ(static_cast<unsigned>(naechster.day()),
                                static_cast<unsigned>(naechster.month()),
                                static_cast<int>(naechster.year()), h, mi, s);
        const TDatumZeit n2 = DZ(n.Tag, n.Monat, n.Jahr % 100, h, mi, s);
        const std::int64_t sekunden = i * 86400 + h * 3600 + mi * 60 + s;
        // Day number counted from 1: on 1 January the difference is 0, and 1 is added.
        const int tagNr = static_cast<int>((tag - sys_days{ymd.year() / 1 / 1}).count()) + 1;
        const std::string was = testing::PrintToString(d);

        // ASSERT instead of EXPECT ends the sweep at the first wrong day; otherwise one fault
        // could repeat itself for thousands of days.
        ASSERT_EQ(px::Sekunden1948(d), sekunden) << was;
        ASSERT_EQ(px::Sekunden1948(d2), sekunden) << was;

        TDatumZeit zurueck;
        int nr = 0;
        // The way back yields the four-digit year, so it is compared with d and not with d2.
        ASSERT_EQ(px::Sekunden1948ToDatum(sekunden, zurueck, nr), d.Tag) << was;
        ASSERT_EQ(zurueck, d) << was;
        ASSERT_EQ(nr, tagNr) << was;
        ASSERT_EQ(px::TagImJahr(d), tagNr) << was;

        // Passing the dates in either order must give the same positive count, and the two-digit
        // form must be completed before counting.
        ASSERT_EQ(px::DiffTage(erster, d), i) << was;
        ASSERT_EQ(px::DiffTage(d2, erster), i) << was;

        TDatumZeit x = d;
        px::IncTag(x);
        ASSERT_EQ(x, n) << was;
        // In the two-digit form the step from 31.12.99 must arrive at year 0 and not at 100.
        x = d2;
        px::IncTag(x);
        ASSERT_EQ(x, n2) << was;
        x = n;
        px::DecTag(x);
        ASSERT_EQ(x, d) << was;
        // The reverse must also hold at the turn of the century, from year 0 back to 99, and at
        // the window's end, from 48 back to 47.
        x = n2;
        px::DecTag(x);
        ASSERT_EQ(x, d2) << was;

        x = d;
        px::AddMinuten(1440, x);
        ASSERT_EQ(x, n) << was;
        x = DZ(1, 1, 48, 0, 0, s);   // one jump from the start of the window
        // Days, hours and minutes go into one count, for day 25 that is 36000 + 60 + 25 = 36085
        // minutes. The seconds are set beforehand because AddMinuten leaves them alone.
        px::AddMinuten(i * 1440 + h * 60 + mi, x);
        ASSERT_EQ(x, d2) << was;
        x = DZ(1, 1, 1948, 0, 0, s);
        px::AddMinuten(i * 1440 + h * 60 + mi, x);
        ASSERT_EQ(x, d) << was;

        // On the last day n is 01.01.2048, whose two-digit form 48 means 1948. Stepping back from
        // there would not start at the intended date, so that day is left out.
        if (n.Jahr <= 2047) {
            x = n2;
            px::SubMinuten(1440, x);
            ASSERT_EQ(x, d2) << was;
        }
    }
    // 100 * 365 days plus the 25 leap days from 1948 to 2044. It also shows that the loop covered
    // the whole window.
    EXPECT_EQ(i, 36525);
    EXPECT_EQ(gBeeps, 0);
}

// ---------------------------------------------------------------------------
// Year window and normalisation

TEST_F(Datum, TwoDigitYearsCompleteInOneWindow) {
    // Years 0 to 47 become 2000 to 2047 and 48 to 99 become 1948 to 1999. Anything outside 0 to
    // 99, such as -1 or 100, passes through unchanged.
    const struct {
        int ein, aus;
    } faelle[] = {{0, 2000}, {16, 2016}, {17, 2017}, {21, 2021}, {47, 2047},
                  {48, 1948}, {99, 1999}, {100, 100}, {2005, 2005}, {-1, -1}};
    for (const auto& f : faelle) {
        EXPECT_EQ(px::CompleteJahr(f.ein), f.aus) << f.ein;
        // 1 January exists in each year, so NormalizeJahr has a valid date here and must agree
        // with CompleteJahr.
        TDatumZeit d = DZ(1, 1, f.ein);
        px::NormalizeJahr(d);
        EXPECT_EQ(d.Jahr, f.aus) << f.ein;
    }
    TDatumZeit ungueltig = DZ(0, 1, 5);   // not a date: the year stays as it is
    px::NormalizeJahr(ungueltig);
    EXPECT_EQ(ungueltig.Jahr, 5);
}

TEST_F(Datum, NormalizeDatumZeitCarriesUpwardsOnly) {
    // The first row carries from the seconds through to the year. 71 hours are two days and 23
    // hours, so 28.02.96 becomes 01.03.96 23:00. Negative minutes and seconds are not borrowed
    // from the hour, and a two-digit 99 moves on to 0 rather than to 2000.
    const struct {
        TDatumZeit ein, aus;
    } faelle[] = {
        {DZ(31, 12, 1999, 23, 59, 60), DZ(1, 1, 2000)},
        {DZ(28, 2, 96, 71, 0, 0), DZ(1, 3, 96, 23, 0, 0)},   // 1996: 29 February exists
        {DZ(31, 12, 99, 24, 0, 0), DZ(1, 1, 0)},
        {DZ(1, 1, 2000, 0, 0, 125), DZ(1, 1, 2000, 0, 2, 5)},
        {DZ(1, 1, 2000, 5, -3, -1), DZ(1, 1, 2000, 5, -3, -1)},
    };
    for (const auto& f : faelle) {
        TDatumZeit d = f.ein;
        px::NormalizeDatumZeit(d);
        EXPECT_EQ(d, f.aus) << testing::PrintToString(f.ein);
    }
}

TEST_F(Datum, ToRegentagMovesTheEarlyHoursToTheDayBefore) {
    // The limit is inclusive: 07:30 still belongs to the day before and is written as 31:30, that
    // is 7 + 24 hours, while 07:31 stays. The step back follows month lengths, leap years and the
    // two-digit change from 0 to 99.
    const struct {
        TDatumZeit ein, aus;
    } faelle[] = {
        {DZ(12, 5, 2010, 7, 30), DZ(11, 5, 2010, 31, 30)},
        {DZ(1, 1, 2010, 5, 0), DZ(31, 12, 2009, 29, 0)},
        {DZ(12, 5, 2010, 7, 31), DZ(12, 5, 2010, 7, 31)},
        {DZ(1, 3, 96, 0, 0), DZ(29, 2, 96, 24, 0)},
        {DZ(1, 1, 0, 3, 0), DZ(31, 12, 99, 27, 0)},
    };
    for (const auto& f : faelle) {
        TDatumZeit d = f.ein;
        px::ToRegentag(d);
        EXPECT_EQ(d, f.aus) << testing::PrintToString(f.ein);
    }
}

// ---------------------------------------------------------------------------
// Day and minute arithmetic

TEST_F(Datum, IncTagAndDecTagAtYearAndMonthEnds) {
    const struct {
        TDatumZeit vorher, nachher;
    } faelle[] = {
        {DZ(31, 12, 99), DZ(1, 1, 0)},
        {DZ(29, 2, 96), DZ(1, 3, 96)},
        {DZ(28, 2, 0), DZ(29, 2, 0)},        // stored 0 is a leap year, as 2000
        {DZ(28, 2, 1900), DZ(1, 3, 1900)},   // 1900 is not
        {DZ(31, 12, 2047), DZ(1, 1, 2048)},
    };
    for (const auto& f : faelle) {
        TDatumZeit d = f.vorher;
        px::IncTag(d);
        EXPECT_EQ(d, f.nachher) << testing::PrintToString(f.vorher);
        // Goes on from the stepped record, so each row proves that the two functions undo one
        // another.
        px::DecTag(d);
        EXPECT_EQ(d, f.vorher) << testing::PrintToString(f.nachher);
    }
}

TEST_F(Datum, AddMinutenCarriesHoursDaysMonthsAndYears) {
    // 4 * 36525 + 1461 is 147561 days. In two-digit years 36525 days are one full cycle of 100
    // years, so the first part returns to 96 and 1461 days lead to year 0. In the Gregorian
    // calendar 400 years have only 146097 days, three fewer, so the four-digit row ends on 4
    // January 2400.
    const struct {
        TDatumZeit ein;
        std::int64_t n;
        TDatumZeit aus;
    } faelle[] = {
        {DZ(28, 2, 2000, 23, 58), 5, DZ(29, 2, 2000, 0, 3)},
        {DZ(28, 2, 1900, 23, 58), 5, DZ(1, 3, 1900, 0, 3)},
        {DZ(31, 12, 99, 23, 59, 30), 1, DZ(1, 1, 0, 0, 0, 30)},
        {DZ(11, 5, 2010, 31, 30), 5, DZ(12, 5, 2010, 7, 35)},   // rain-day hours carry
        {DZ(1, 1, 2000, 0, 60), 0, DZ(1, 1, 2000, 1, 0)},
        // Two-digit years wrap after 99, many times over in one step.
        {DZ(1, 1, 96), (4 * 36525 + 1461) * 1440LL, DZ(1, 1, 0)},
        {DZ(1, 1, 1996), (4 * 36525 + 1461) * 1440LL, DZ(4, 1, 2400)},   // Gregorian
        // Not a calendar date: steps as IncTag would (31 April -> 1 May).
        {DZ(31, 4, 2005), 1440, DZ(1, 5, 2005)},
        {DZ(31, 4, 2005), 2 * 1440, DZ(2, 5, 2005)},
        {DZ(0, 1, 2005), 2 * 1440, DZ(2, 1, 2005)},
        {DZ(30, 13, 2005), 3 * 1440, DZ(2, 1, 2006)},
        // A negative count steps back.
        {DZ(1, 1, 2017, 0, 2), -5, DZ(31, 12, 2016, 23, 57)},
    };
    for (const auto& f : faelle) {
        TDatumZeit d = f.ein;
        px::AddMinuten(f.n, d);
        EXPECT_EQ(d, f.aus) << testing::PrintToString(f.ein) << " + " << f.n;
    }
}

TEST_F(Datum, AddMinutenRegentagKeepsTheRainDayForm) {
    // Results up to 07:30 are given as hours 24 to 31 of the day before, later ones as a normal
    // time. So 31:25 plus 5 stays on the same day as 31:30, while 31:30 plus 5 becomes 07:35 of
    // the next day.
    const struct {
        TDatumZeit ein;
        std::int64_t n;
        TDatumZeit aus;
    } faelle[] = {
        {DZ(11, 5, 2010, 31, 30), 5, DZ(12, 5, 2010, 7, 35)},
        {DZ(11, 5, 2010, 31, 25), 5, DZ(11, 5, 2010, 31, 30)},
        {DZ(11, 5, 2010, 23, 58), 5, DZ(11, 5, 2010, 24, 3)},
        {DZ(11, 5, 2010, 31, 30), 1440, DZ(12, 5, 2010, 31, 30)},
        {DZ(11, 5, 2010, 31, 30), 1441, DZ(13, 5, 2010, 7, 31)},
        {DZ(31, 12, 99, 31, 0), 60, DZ(1, 1, 0, 8, 0)},
    };
    for (const auto& f : faelle) {
        TDatumZeit d = f.ein;
        px::AddMinutenRegentag(f.n, d);
        EXPECT_EQ(d, f.aus) << testing::PrintToString(f.ein) << " + " << f.n;
    }
}

TEST_F(Datum, SubMinutenAcrossTheWindow) {
    const struct {
        TDatumZeit ein;
        std::int64_t n;
        TDatumZeit aus;
        // The warning depends on the starting date: 2050 lies outside and beeps, whereas stepping
        // from 01.01.1948 out of the window does not.
        int beeps;
    } faelle[] = {
        {DZ(19, 1, 2016, 3, 20, 0), 10, DZ(19, 1, 2016, 3, 10, 0), 0},
        {DZ(1, 1, 17, 0, 5), 10, DZ(31, 12, 16, 23, 55), 0},      // two digits stay two digits
        {DZ(1, 1, 2040), 1, DZ(31, 12, 2039, 23, 59), 0},
        {DZ(1, 3, 2044), 1, DZ(29, 2, 2044, 23, 59), 0},
        {DZ(11, 5, 2010, 31, 30), 0, DZ(12, 5, 2010, 7, 30), 0},  // rain-day form is undone
        {DZ(1, 1, 2010), -1440, DZ(2, 1, 2010), 0},
        // Outside the window: warned, but stepped exactly rather than from 1948.
        {DZ(1, 1, 2050), 1, DZ(31, 12, 2049, 23, 59), 1},
        {DZ(1, 1, 1948), 1, DZ(31, 12, 1947, 23, 59), 0},
    };
    for (const auto& f : faelle) {
        gBeeps = 0;
        TDatumZeit d = f.ein;
        px::SubMinuten(f.n, d);
        EXPECT_EQ(d, f.aus) << testing::PrintToString(f.ein) << " - " << f.n;
        EXPECT_EQ(gBeeps, f.beeps) << testing::PrintToString(f.ein);
    }
    // The largest possible count cannot be carried out, so the date is held at year 1, the same
    // lower limit as in Sekunden1948ToDatum.
    TDatumZeit d = DZ(1, 1, 2000);
    px::SubMinuten(std::numeric_limits<std::int64_t>::max(), d);   // no overflow, no crash
    EXPECT_EQ(d.Jahr, 1);
}

TEST_F(Datum, DiffTageIgnoresTheTimeAndCompletesTwoDigitYears) {
    // One minute apart, yet one day, because only the dates count. The thousand years below hold
    // 365000 days and 242 Gregorian leap days. The last line shows 17 read as 2017, while 1917 is
    // used as written.
    EXPECT_EQ(px::DiffTage(DZ(31, 12, 1999, 23, 59), DZ(1, 1, 0, 0, 0)), 1);
    EXPECT_EQ(px::DiffTage(DZ(1, 1, 1000), DZ(1, 1, 2000)), 365242);
    EXPECT_EQ(px::DiffTage(DZ(1, 3, 17), DZ(1, 3, 1917)), 36525);
}

// ---------------------------------------------------------------------------
// Comparisons

TEST_F(Datum, ComparisonsNormaliseYearsButDoNotCarry) {
    const struct {
        TDatumZeit a, b;
        // One sign decides the expected result of all four comparison functions, so they cannot
        // contradict each other in any row.
        int ordnung;   // -1: a earlier, 0: same, 1: a later
    } faelle[] = {
        {DZ(1, 1, 5), DZ(1, 1, 2005), 0},
        {DZ(31, 12, 99), DZ(1, 1, 0), -1},         // 1999 before 2000
        {DZ(1, 1, 47), DZ(1, 1, 48), 1},           // 2047 after 1948
        {DZ(1, 1, 17), DZ(1, 1, 2016), 1},
        {DZ(1, 5, 2010, 25, 0), DZ(2, 5, 2010, 1, 0), -1},   // no carrying
        {DZ(1, 5, 2010, 12, 0, 1), DZ(1, 5, 2010, 12, 0, 0), 1},
    };
    for (const auto& f : faelle) {
        const std::string was = testing::PrintToString(f.a) + " / " + testing::PrintToString(f.b);
        EXPECT_EQ(px::IsGleicheZeit(f.a, f.b), f.ordnung == 0) << was;
        EXPECT_EQ(px::IsFrueher(f.a, f.b), f.ordnung < 0) << was;
        EXPECT_EQ(px::IsFrueherGleich(f.a, f.b), f.ordnung <= 0) << was;
        EXPECT_EQ(px::IsSpaeter(f.a, f.b), f.ordnung > 0) << was;
    }
    // The first pair is the same day with the later time first and the year written in two ways;
    // neither may make it earlier.
    EXPECT_FALSE(px::IsTagFrueher(DZ(1, 5, 2010, 1, 0), DZ(1, 5, 10, 0, 0)));
    EXPECT_TRUE(px::IsTagFrueher(DZ(1, 5, 2010, 23, 0), DZ(2, 5, 10, 0, 0)));
}

// ---------------------------------------------------------------------------
// Text forms

TEST_F(Datum, TextForms) {
    // The ten-character form and the MD stamp complete the year to four digits, the
    // eight-character form shows its last two. Hours above 23 are printed as stored, so a rain-day
    // time stays visible.
    const TDatumZeit d = DZ(5, 3, 17, 7, 4, 9);
    EXPECT_EQ(px::DatumText10(d), "05.03.2017");
    EXPECT_EQ(px::DatumText8(d), "05.03.17");
    EXPECT_EQ(px::DatumText8(DZ(5, 3, 2000)), "05.03.00");
    EXPECT_EQ(px::ZeitText5(d), "07:04");
    EXPECT_EQ(px::ZeitText5(DZ(1, 1, 2000, 31, 30)), "31:30");
    EXPECT_EQ(px::ZeitText8(d), "07:04:09");
    EXPECT_EQ(px::MDZeitstempel(d), "05032017070409");
    EXPECT_EQ(px::MDZeitstempel(DZ(31, 12, 98, 23, 55, 0)), "31121998235500");
    // Not a date: the year is not completed.
    EXPECT_EQ(px::DatumText10(DZ(0, 3, 5)), "00.03.5");
}

TEST_F(Datum, SekundenTextRoundsAndCarries) {
    // Negative values and NaN give zero instead of a nonsense text, and hours may grow beyond two
    // digits. Rounding has to come before splitting into hours, minutes and seconds: 59.6 becomes
    // 60 seconds and then 00:01:00.
    const struct {
        double s;
        const char* text;
    } faelle[] = {
        {5400, "01:30:00"},
        {0, "00:00:00"},
        {-12, "00:00:00"},
        {std::nan(""), "00:00:00"},
        {360000, "100:00:00"},
        {89.99, "00:01:30"},
        {59.6, "00:01:00"},     // rounds up to a whole minute: never "00:00:60"
        {3599.7, "01:00:00"},   // ... or a whole hour: never "00:59:60"
        {3599.95, "01:00:00"},  // minute fraction close to whole: never "00:60:00"
        {1.4, "00:00:01"},
    };
    for (const auto& f : faelle) EXPECT_EQ(px::SekundenText(f.s), f.text) << f.s;
}

TEST_F(Datum, ClockTexts) {
    // Retry once in case the clock passes midnight between the readings.
    for (int versuch = 0; versuch < 2; ++versuch) {
        TDatumZeit jetzt;
        px::GetJetzt(jetzt);
        const std::string heute = px::HeuteText();
        const std::string kurz = px::HeuteTextKurz();
        const std::string lang = px::HeuteTextLang();
        // A mismatch on the first pass starts a second reading; on the second pass it goes through
        // to the checks and fails there.
        if (heute != px::DatumText10(jetzt) && versuch == 0) continue;
        EXPECT_TRUE(px::IsDatumOk(jetzt) && px::IsZeitOk(jetzt) && jetzt.Jahr >= 2020);
        EXPECT_EQ(heute, px::DatumText10(jetzt));
        // Three characters for the weekday with its blank, then the date in eight or ten
        // characters.
        ASSERT_EQ(kurz.size(), 11u);
        ASSERT_EQ(lang.size(), 13u);
        EXPECT_EQ(kurz.substr(3), px::DatumText8(jetzt));
        EXPECT_EQ(lang.substr(3), heute);
        EXPECT_EQ(kurz.substr(0, 3), lang.substr(0, 3));
        EXPECT_NE(std::string("So Mo Di Mi Do Fr Sa ").find(kurz.substr(0, 3)), std::string::npos);
        EXPECT_EQ(px::JetztText().size(), 8u);
        const px::TJetztZeit z = px::GetJetztZeit();
        EXPECT_TRUE(z.Stunde >= 0 && z.Stunde < 24 && z.Millisekunde >= 0 && z.Millisekunde < 1000);
        break;
    }
}

// ---------------------------------------------------------------------------
// Parsing

TEST_F(Datum, ParseDatumLayoutsAndFallbacks) {
    // Six or eight digits are split without separators, and two-digit years are completed by the
    // window. A missing or impossible day or month becomes 1, as in "32.13.05". Only the first ten
    // characters count, which cuts off the time in "01.02.2005 12:00".
    const struct {
        const char* text;
        int tag, monat, jahr;
    } faelle[] = {
        {"010299", 1, 2, 1999},
        {"01022005", 1, 2, 2005},
        {"3.2001", 1, 3, 2001},
        {"15.", 15, 1, 2000},
        {"32.13.05", 1, 1, 2005},
        {"7", 1, 1, 2001},
        {"", 1, 1, 2001},
        {".1999", 1, 1, 1999},
        {"16.05.17", 16, 5, 2017},
        {"01.01.47", 1, 1, 2047},
        {"01.01.48", 1, 1, 1948},
        {"1. 2. 2005", 1, 2, 2005},    // 10 characters, then the blanks go
        {"01.02.2005 12:00", 1, 2, 2005},
        {"1x.2.2005", 1, 2, 2005},     // partial value of a bad part
    };
    for (const auto& f : faelle) {
        // The nines show which fields were written: the date must replace them, the time must keep
        // them.
        TDatumZeit d = DZ(9, 9, 9, 9, 9, 9);
        px::ParseDatum(f.text, d);
        EXPECT_EQ(d, DZ(f.tag, f.monat, f.jahr, 9, 9, 9)) << '"' << f.text << '"';
    }
}

TEST_F(Datum, ParseDatumFreiSeparatorsAndMonthNames) {
    // German and English month names are accepted in either case, the umlaut as one byte in both
    // cases too. If three parts cannot be found, day, month and year all become -1, and the time
    // stays as it was.
    const struct {
        const char* text;
        int tag, monat, jahr;
    } faelle[] = {
        {"3-Jan-2005", 3, 1, 2005},
        {"3.JANUAR.2005", 3, 1, 2005},
        {"3 JAN 2005", -1, -1, -1},   // the blanks vanish, no dot after the day
        {"12/03/2004", 12, 3, 2004},
        {"1-Mar-05", 1, 3, 5},        // no pivot here
        {"1-May-05", 1, 5, 5},
        {"1-jun-2005", 1, 6, 2005},
        {"1-Jul-2005", 1, 7, 2005},
        {"1-Okt-2005", 1, 10, 2005},
        {"1-Dez-2005", 1, 12, 2005},
        {"1-M\xE4r-2005", 1, 3, 2005},   // German spelling, Windows-1252
        {"1-M\xC4R-2005", 1, 3, 2005},
        {"1.2", -1, -1, -1},
    };
    for (const auto& f : faelle) {
        TDatumZeit d = DZ(9, 9, 9, 9, 9, 9);
        px::ParseDatumFrei(f.text, d);
        EXPECT_EQ(d, DZ(f.tag, f.monat, f.jahr, 9, 9, 9)) << '"' << f.text << '"';
    }
}

TEST_F(Datum, ParseZeitAndParseZeitKurz) {
    // ParseZeit puts 0 for a part that is missing or unreadable. ParseZeitKurz needs hour and
    // minute and otherwise sets all three time fields to -1. Both read eight characters at most,
    // so "3099" counts as 30.
    const struct {
        const char* text;
        TDatumZeit zeit, kurz;   // time fields only
    } faelle[] = {
        {"7", DZ(9, 9, 9, 7, 0, 0), DZ(9, 9, 9, -1, -1, -1)},
        {"7:5", DZ(9, 9, 9, 7, 5, 0), DZ(9, 9, 9, 7, 5, 0)},
        {"07:05:30", DZ(9, 9, 9, 7, 5, 30), DZ(9, 9, 9, 7, 5, 30)},
        {"31:30", DZ(9, 9, 9, 31, 30, 0), DZ(9, 9, 9, 31, 30, 0)},
        {"7:x:30", DZ(9, 9, 9, 7, 0, 30), DZ(9, 9, 9, -1, -1, -1)},
        {"7:", DZ(9, 9, 9, 7, 0, 0), DZ(9, 9, 9, -1, -1, -1)},
        {"07:05:3099", DZ(9, 9, 9, 7, 5, 30), DZ(9, 9, 9, 7, 5, 30)},   // 8 characters
    };
    for (const auto& f : faelle) {
        TDatumZeit d = DZ(9, 9, 9, 9, 9, 9);
        px::ParseZeit(f.text, d);
        EXPECT_EQ(d, f.zeit) << "ParseZeit \"" << f.text << '"';
        // Without the refill, fields that ParseZeitKurz failed to write would still show the
        // values from ParseZeit.
        d = DZ(9, 9, 9, 9, 9, 9);
        px::ParseZeitKurz(f.text, d);
        EXPECT_EQ(d, f.kurz) << "ParseZeitKurz \"" << f.text << '"';
    }
}

TEST_F(Datum, ParseMDZeitstempelBothForms) {
    // Fixed columns of day, month, four-digit year, hour, minute and second, 14 characters; the
    // rest is ignored. Blanks stand for leading zeros: "  05" is year 5. The first form stores the
    // year modulo 100, the second completes it.
    const struct {
        const char* text;
        TDatumZeit mod100, norm;
    } faelle[] = {
        {"01021999073000", DZ(1, 2, 99, 7, 30, 0), DZ(1, 2, 1999, 7, 30, 0)},
        {"31122017235500xyz", DZ(31, 12, 17, 23, 55, 0), DZ(31, 12, 2017, 23, 55, 0)},
        {" 1 2  0507 5 0", DZ(1, 2, 5, 7, 5, 0), DZ(1, 2, 2005, 7, 5, 0)},
    };
    for (const auto& f : faelle) {
        TDatumZeit d;
        px::ParseMDZeitstempel(f.text, d);
        EXPECT_EQ(d, f.mod100) << f.text;
        px::ParseMDZeitstempelNorm(f.text, d);
        EXPECT_EQ(d, f.norm) << f.text;
    }
}

TEST_F(Datum, ParseSMZeit) {
    TDatumZeit d = DZ(9, 9, 9, 9, 9, 9);
    EXPECT_TRUE(px::ParseSMZeit("03.02.2005   07  ", d));
    EXPECT_EQ(d, DZ(3, 2, 5, 7, 0, 0));
    d = DZ(9, 9, 9, 9, 9, 9);
    // On failure the date fields and the hour become -1, but minute and second are still set to 0,
    // as they are on success.
    EXPECT_FALSE(px::ParseSMZeit("03.xx.2005   07", d));
    EXPECT_EQ(d, DZ(-1, -1, -1, -1, 0, 0));
}

TEST_F(Datum, ParseZRXZeitstempel) {
    // The order is year first. Only digits and blanks take up a place, so "2005-01-02T07" reads as
    // 2005010207, and the places that are missing at the end count as 0.
    const struct {
        const char* text;
        TDatumZeit d;
    } faelle[] = {
        {"20050102073015", DZ(2, 1, 2005, 7, 30, 15)},
        {"2005010207 015", DZ(2, 1, 2005, 7, 0, 15)},     // a blank is a zero
        {"200501020730", DZ(2, 1, 2005, 7, 30, 0)},        // no seconds
        {"2005-01-02T07", DZ(2, 1, 2005, 7, 0, 0)},        // other characters dropped
    };
    for (const auto& f : faelle) {
        TDatumZeit d = DZ(9, 9, 9, 9, 9, 9);
        px::ParseZRXZeitstempel(f.text, d);
        EXPECT_EQ(d, f.d) << f.text;
    }
}

// ---------------------------------------------------------------------------
// Day numbers

TEST_F(Datum, DayNumbersBothWays) {
    // 1 March is day 31 + 29 + 1 = 61 in a leap year and 60 otherwise. Text that is not a complete
    // date gives "000" rather than an error.
    EXPECT_EQ(px::DatumToTagesnummer("01.03.2000"), "061");
    EXPECT_EQ(px::DatumToTagesnummer("01.03.1999"), "060");
    EXPECT_EQ(px::DatumToTagesnummer("5.1.00"), "005");
    EXPECT_EQ(px::DatumToTagesnummer("a.3.2000"), "000");
    EXPECT_EQ(px::DatumToTagesnummer("1.3"), "000");

    const struct {
        const char *nr, *jahr, *text;
    } faelle[] = {
        {"366", "2000", "31.12.2000"},
        {"060", "2000", "29.02.2000"},
        {"060", "1999", "01.03.1999"},
        {"001", "05", "01.01.2005"},
        {"335", "17", "01.12.2017"},
        {"366", "96", "31.12.1996"},   // a leap year keeps its last day
        {"366", "97", "01.01.1998"},   // past the end of a two-digit year
        {"000", "2000", "00.01.2000"},
    };
    for (const auto& f : faelle) {
        // A text that no row expects, so the comparison fails if the function leaves its output
        // alone.
        std::string text = "unverändert";
        px::TagesnummerToDatum(f.nr, f.jahr, text);
        EXPECT_EQ(text, f.text) << f.nr << ' ' << f.jahr;
    }
    // A day number that is not numeric must leave the caller's text as it was.
    std::string text = "bleibt";
    px::TagesnummerToDatum("x", "2000", text);
    EXPECT_EQ(text, "bleibt");
}

// ---------------------------------------------------------------------------
// Platform date-time value (days since 30.12.1899)

TEST_F(Datum, DatumZeitToDateTimeEncodesRealDates) {
    // The whole part counts days, the fraction is the time of day. 31:30 on 11.05.2010 is day
    // 40309 plus 1.3125 days, giving 40310.3125. Before day 0 the fraction keeps its own
    // direction: 06:00 on day -1 is -1.25, not -0.75.
    const struct {
        TDatumZeit d;
        double wert;
    } faelle[] = {
        {DZ(30, 12, 1899), 0.0},
        {DZ(1, 1, 1900, 12, 0, 0), 2.5},
        {DZ(29, 2, 2004, 6, 0, 0), 38046.25},
        {DZ(1, 1, 0), 36526.0},                    // two digits completed
        {DZ(11, 5, 2010, 31, 30, 0), 40310.3125},  // rain-day hours: next morning
        {DZ(29, 12, 1899, 6, 0, 0), -1.25},        // before day 0 the fraction counts forward
    };
    for (const auto& f : faelle) {
        // Starts away from 0, as the first row expects 0.0 and would otherwise pass without being
        // written.
        double v = -99;
        EXPECT_TRUE(px::DatumZeitToDateTime(f.d, v)) << testing::PrintToString(f.d);
        EXPECT_DOUBLE_EQ(v, f.wert) << testing::PrintToString(f.d);
        TDatumZeit zurueck;
        px::DateTimeToDatumZeit(v, zurueck);
        TDatumZeit erwartet = f.d;
        // The way back gives normal hours and a four-digit year, so the expected record is brought
        // into that form first: hours carried, then the year completed.
        px::NormalizeDatumZeit(erwartet);
        px::NormalizeJahr(erwartet);
        EXPECT_EQ(zurueck, erwartet) << v;
    }
}

TEST_F(Datum, DatumZeitToDateTimeRefusesImpossibleDates) {
    const TDatumZeit falsch[] = {DZ(31, 4, 2005), DZ(29, 2, 2005), DZ(29, 2, 1900), DZ(0, 1, 2005),
                                 DZ(1, 13, 2005), DZ(1, 1, 2005, -1, 0, 0), DZ(1, 1, 10000)};
    for (const auto& d : falsch) {
        // A refused date must leave the output untouched; the preset value proves it.
        double v = 123.5;
        EXPECT_FALSE(px::DatumZeitToDateTime(d, v)) << testing::PrintToString(d);
        EXPECT_EQ(v, 123.5) << testing::PrintToString(d);
    }
}

TEST_F(Datum, DateTimeToPartsKeepTheOtherFields) {
    TDatumZeit d = DZ(9, 9, 9, 9, 9, 9);
    // 38046 is 29.02.2004 and .75 is 18:00. Each of the two functions writes its own half of the
    // record and must leave the nines in the other half.
    px::DateTimeToDatum(38046.75, d);
    EXPECT_EQ(d, DZ(29, 2, 2004, 9, 9, 9));
    d = DZ(9, 9, 9, 9, 9, 9);
    px::DateTimeToZeit(38046.75, d);
    EXPECT_EQ(d, DZ(9, 9, 9, 18, 0, 0));
    // Just short of midnight by a rounding error: the next day at 00:00:00.
    px::DateTimeToDatumZeit(2.0 - 1e-10, d);
    EXPECT_EQ(d, DZ(1, 1, 1900, 0, 0, 0));
    // Values that name no date leave the record alone.
    d = DZ(9, 9, 9, 9, 9, 9);
    px::DateTimeToDatumZeit(std::nan(""), d);
    px::DateTimeToDatumZeit(1e300, d);
    px::DateTimeToDatumZeit(-1e300, d);
    EXPECT_EQ(d, DZ(9, 9, 9, 9, 9, 9));
}

}  // namespace
