/*
 * Checks calendar arithmetic with tables of cases: whether a date exists, its day number in the
 * year and the way back, the start date, and the days between two dates. Each test walks its own
 * table and puts the current row into SCOPED_TRACE, so a failure names its case. Dates are built
 * by DZ, and resulting dates are compared as ten-character text, which leaves out the time of day.
 */
#include "foundation/datumrechner.h"

#include <gtest/gtest.h>

#include <string>

namespace px {
namespace {

// The time defaults to midnight, so only cases that depend on it pass an hour.
TDatumZeit DZ(int tag, int monat, int jahr, int stunde = 0, int minute = 0) {
    return TDatumZeit{tag, monat, jahr, stunde, minute, 0};
}

// The century rule needs both 1900 and 2000: 1900 divides by 100 but not by 400 and has no 29
// February, 2000 has one. Year 1 is accepted, year 0 refused.
TEST(DatumRechner, DateCheck) {
    struct {
        TDatumZeit d;
        int soll;
    } const faelle[] = {
        {DZ(31, 1, 2005), kDatumGueltig},   {DZ(30, 4, 2005), kDatumGueltig},
        {DZ(31, 4, 2005), kDatumUngueltig}, {DZ(31, 11, 2005), kDatumUngueltig},
        {DZ(29, 2, 2004), kDatumGueltig},   {DZ(29, 2, 2005), kDatumUngueltig},
        {DZ(29, 2, 1900), kDatumUngueltig}, {DZ(29, 2, 2000), kDatumGueltig},
        {DZ(0, 1, 2005), kDatumUngueltig},  {DZ(32, 1, 2005), kDatumUngueltig},
        {DZ(1, 0, 2005), kDatumUngueltig},  {DZ(1, 13, 2005), kDatumUngueltig},
        {DZ(1, 1, 0), kDatumUngueltig},     {DZ(1, 1, 1), kDatumGueltig},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(DatumText10(f.d));
        EXPECT_EQ(PruefeDatum(f.d), f.soll);
    }
}

// The number is text padded to three digits: 1 March 2000 is 31 + 29 + 1 = "061", in the common
// year 1930 it is "060".
TEST(DatumRechner, DateToDayNumber) {
    struct {
        TDatumZeit d;
        const char* soll;
    } const faelle[] = {
        {DZ(1, 3, 2000), "061"},  {DZ(31, 12, 2001), "365"}, {DZ(31, 12, 2000), "366"},
        {DZ(1, 1, 1901), "001"},  {DZ(10, 4, 2005), "100"},  {DZ(31, 12, 2047), "365"},
        // A year after 2020 and one before the two-digit window.
        {DZ(1, 3, 2024), "061"},  {DZ(1, 3, 1930), "060"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(DatumText10(f.d));
        std::string nr;
        ASSERT_TRUE(DatumZuTageszahl(f.d, nr));
        EXPECT_EQ(nr, f.soll);
    }
    // A refused date must leave the caller's string untouched, hence the preset text.
    std::string nr = "alt";
    EXPECT_FALSE(DatumZuTageszahl(DZ(29, 2, 2005), nr));
    EXPECT_EQ(nr, "alt");
}

// Day 60 is 29 February in 2004 (31 + 29) but 1 March in 2005 (31 + 28 + 1); day 366 exists in
// leap years only.
TEST(DatumRechner, DayNumberToDate) {
    struct {
        int n, y;
        const char* soll;   // nullptr: refused
    } const faelle[] = {
        {60, 2004, "29.02.2004"}, {60, 2005, "01.03.2005"}, {366, 2004, "31.12.2004"},
        {1, 1901, "01.01.1901"},  {100, 2005, "10.04.2005"}, {365, 2047, "31.12.2047"},
        {59, 2024, "28.02.2024"}, {366, 2005, nullptr},      {0, 2005, nullptr},
        {367, 2004, nullptr},     {1, -1, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.n) + " " + std::to_string(f.y));
        std::string datum = "alt";
        EXPECT_EQ(TageszahlZuDatum(f.n, f.y, datum), f.soll != nullptr);
        EXPECT_EQ(datum, f.soll ? f.soll : "alt");
    }
}

// The first tool opens with today when asked, else with the stored pair;
// a stored pair that is no date of 1901..2047 gives today as well.
TEST(DatumRechner, StartDate) {
    // A fixed "now" keeps the test independent of the clock. Its hour of 14 lets the check of
    // Stunde below show that the time is dropped.
    const TDatumZeit jetzt = DZ(17, 6, 2031, 14, 22);
    struct {
        const char* name;
        bool heute;
        int n, y;
        TDatumZeit soll;
        // The expected return value: true also when an unusable stored pair falls back to today.
        bool istHeute;
    } const faelle[] = {
        {"asked for today", true, 100, 2005, DZ(17, 6, 2031), true},
        {"stored pair", false, 100, 2005, DZ(10, 4, 2005), false},
        {"stored year after 2020", false, 60, 2024, DZ(29, 2, 2024), false},
        {"day 366 of a leap year", false, 366, 2004, DZ(31, 12, 2004), false},
        {"day 0", false, 0, 2005, DZ(17, 6, 2031), true},
        {"day 367", false, 367, 2004, DZ(17, 6, 2031), true},
        {"day 366 of a common year", false, 366, 2005, DZ(17, 6, 2031), true},
        {"year before 1901", false, 10, 1900, DZ(17, 6, 2031), true},
        {"year after 2047", false, 10, 2048, DZ(17, 6, 2031), true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TDatumZeit d{};
        EXPECT_EQ(StartDatum(f.heute, f.n, f.y, jetzt, d), f.istHeute);
        EXPECT_EQ(DatumText10(d), DatumText10(f.soll));
        EXPECT_EQ(d.Stunde, 0);
    }
}

// The exchange looks at the time, the count at the dates alone: 18:00 before 06:00 of one day is
// exchanged yet gives 0 days, and 23:00 to 01:00 of the next day gives 1. From 1901 to 2047 it is
// 146 * 365 + 36 leap days = 53326.
TEST(DatumRechner, DaysBetween) {
    struct {
        const char* name;
        TDatumZeit a, b;
        bool getauscht;
        int tage;
    } const faelle[] = {
        {"later date first: exchanged", DZ(10, 1, 2005, 12), DZ(1, 1, 2005, 12), true, 9},
        {"the same day", DZ(1, 1, 2005, 12), DZ(1, 1, 2005, 12), false, 0},
        {"a leap year", DZ(1, 1, 2004, 12), DZ(1, 1, 2005, 12), false, 366},
        {"time of day ignored", DZ(1, 1, 2005, 23), DZ(2, 1, 2005, 1), false, 1},
        {"same day, later time first", DZ(1, 1, 2005, 18), DZ(1, 1, 2005, 6), true, 0},
        {"across the year window", DZ(1, 1, 1901, 12), DZ(1, 1, 2047, 12), false, 53326},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const TTageZwischen r = TageZwischen(f.a, f.b);
        EXPECT_EQ(r.Getauscht, f.getauscht);
        EXPECT_EQ(r.Tage, f.tage);
        EXPECT_EQ(DatumText10(r.Erstes), DatumText10(f.getauscht ? f.b : f.a));
        EXPECT_EQ(DatumText10(r.Zweites), DatumText10(f.getauscht ? f.a : f.b));
    }
}

}  // namespace
}  // namespace px
