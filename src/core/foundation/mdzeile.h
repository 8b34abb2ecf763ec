// The time of an MD line and the order the lines of an MD file keep. Every
// reader of MD data lines takes a line's time through LiesMDZeilenZeit and
// passes it to TMDZeitFolge before it uses the line, so a mis-dated, repeated,
// swapped or overlapping line is refused alike by every tool, with its line
// number, instead of being dropped or booked at a wrong time.
//
// The order a file written by WriteMD keeps, and TMDZeitFolge asks for:
//   - every dated line starts later than the dated line before it;
//   - a data line (' ', 'S', 'K') or an outage line ('A') starts no earlier
//     than the end of the data or outage line before it, and no earlier than
//     the end of an 'N' day before it; an 'N' line may stand inside a line
//     that ran over midnight (intervals whose lines do not fit the day);
//   - no line but the 'E' line starts at or after the end named in header
//     line 2.
// Lines with "9999" in columns 10-13 carry no time and are not checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/datetime.h"

namespace px {

// Error numbers.
inline constexpr int kMDZeileFehlerDatum = 31;          // no date, no calendar date, a year outside 1948..2047
inline constexpr int kMDZeileFehlerZeit = 32;           // hour or minute no number or out of range
inline constexpr int kMDZeileFehlerNachEnde = 34;       // the line starts at or after the header's end
inline constexpr int kMDZeileFehlerReihenfolge = 39;    // the line goes back, repeats or overlaps

// Minutes since 01.01.1970 of a proleptic Gregorian date and time; the year as
// it stands (four digits), hours of 24 and more count on into the next day.
std::int64_t MDMinuten(const TDatumZeit& t);
// And back: the calendar time of such a count (four-digit year, hours
// 0..23). Far outside any file's years the year is held at +-100000: any
// such time lies before or after every interval.
TDatumZeit MDZeitAusMinuten(std::int64_t minute);

// The time stamp of an MD line (control characters already blanks): day
// (columns 6-7), month (8-9), year (10-13), hour (14-15), minute (16-17),
// blanks inside a field ignored. The year is taken with its four digits;
// only a year whose first two columns are blank is completed by the window
// 48..99 -> 19xx, 0..47 -> 20xx. t comes back as written (hour 24 stays 24).
// 0; 31 when a date field is no number or the date is no calendar date, and
// with jahr set when the year lies outside 1948..2047; 32 when the hour or
// minute is no number or beyond IsZeitOk.
int LiesMDZeilenZeit(std::string_view zeile, TDatumZeit& t, bool& jahr);
int LiesMDZeilenZeit(std::string_view zeile, TDatumZeit& t);

// The same for a time stamp 'ddmmyyyyhhmm[ss]' of header line 2 (columns
// 31-44 for the start, 45-58 for the end), seconds ignored.
int LiesMDKopfZeit(std::string_view stempel, TDatumZeit& t, bool& jahr);

// The message of a date or time refused by LiesMDZeilenZeit, with the year's
// four digits: "unzulässiges Datum: dd.mm.yyyy" CR "in Zeile: n" CR (or
// "unzulässige Zeit: hh:mm" ...), and for a year outside the window the
// line "Zulässig sind die Jahre 1948 bis 2047." before "in Zeile".
std::string MDZeitMeldung(int fehler, const TDatumZeit& t, bool jahr, std::uint64_t zeile);

class TMDZeitFolge {
public:
    // kopfEnde: the end from header line 2 as LiesMDKopfZeit reads it;
    // werteProZeile: the values of a full line (12, or 10 for intervals 2
    // and 3), which a 'K' line and an 'A' line off midnight cover.
    TMDZeitFolge(const TDatumZeit& kopfEnde, std::int32_t intervall, std::int32_t werteProZeile);
    TMDZeitFolge(std::int64_t kopfEndeMinute, std::int32_t intervall, std::int32_t werteProZeile);

    // A dated line of type typ starting at t (from LiesMDZeilenZeit), with
    // `werte` values for a ' ' or 'S' line: 0, 39 or 34. The line is taken
    // into the order only on 0.
    int Pruefe(const TDatumZeit& t, char typ, std::size_t werte);
    int PruefeMinute(std::int64_t minute, char typ, std::size_t werte);

    // The line message of the last refusal, the line's time last: "Zeit
    // nicht nach der vorigen Zeile (its start): ", "Zeit vor dem Ende der
    // vorigen Zeile (its end): " or "Zeit nicht vor dem Ende aus dem
    // Dateikopf (the end): ", each time as dd.mm.yyyy hh:mm, then CR "in
    // Zeile: n" CR.
    std::string Meldung(std::uint64_t zeile) const;

private:
    std::int64_t kopfEnde_;
    std::int64_t intervall_;
    std::int64_t zeilenSpanne_;
    std::int64_t vorige_ = 0;       // start of the dated line before
    std::int64_t belegtBis_ = 0;    // end of the lines before
    bool erste_ = true;
    int fehler_ = 0;
    std::int64_t fehlerMinute_ = 0, fehlerGrenze_ = 0;
    bool ueberlappt_ = false;
};

}  // namespace px
