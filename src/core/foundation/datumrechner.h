// The computations of the three date tools of the "Tools" menu: a date to its
// day number in the year, a day number and year back to a date, and the days
// between two dates. Dates travel as 'dd.mm.yyyy' with a four-digit year,
// whatever the desktop's date format.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/datetime.h"

namespace px {

// The years the two day-number tools accept; the first can show what the
// second stored and the reverse.
inline constexpr int kRechnerErstesJahr = 1901;
inline constexpr int kRechnerLetztesJahr = kLetztesJahr;

// The date check of the date-to-day-number tool: day 1..31, month 1..12, year
// at least 1, the day within the month's length (February by leap year).
inline constexpr int kDatumGueltig = 0;
inline constexpr int kDatumUngueltig = 2;
int PruefeDatum(const TDatumZeit& D);

// The day number of a date as three digits, '001'..'366'. False (and
// tageszahl left alone) when the date fails the check.
bool DatumZuTageszahl(const TDatumZeit& D, std::string& tageszahl);

// The date 'dd.mm.yyyy' of day number n in year y. False (and datum left
// alone) for n outside 1..366, y below 0, and day 366 of a common year.
bool TageszahlZuDatum(std::int32_t n, std::int32_t y, std::string& datum);

// The date the date-to-day-number tool opens with: today when asked to;
// otherwise the stored day number of the stored year, unless that pair is no
// date of the years above (a hand-edited settings file), then today as well.
// True when it is today.
bool StartDatum(bool heute, std::int32_t letzteTageszahl, std::int32_t letztesJahr,
                const TDatumZeit& jetzt, TDatumZeit& datum);

// Days between two dates, the time of day ignored. When the second is earlier
// than the first (date and time compared) the two are exchanged, so Erstes is
// always the earlier one.
struct TTageZwischen {
    TDatumZeit Erstes, Zweites;
    bool Getauscht = false;
    std::int32_t Tage = 0;
};
TTageZwischen TageZwischen(const TDatumZeit& a, const TDatumZeit& b);

}  // namespace px
