// Times of the diagram window: the strips' starts as texts, the rain-day
// form they are read in, the steps of the navigation and one scale of
// seconds on which every reader compares its times.
//
// A strip's start is kept as the texts 'dd.mm.yy' and 'hh:mm' (after a step
// in rain-day form, hours up to 31:30). Reading and comparing go through
// DiaSekunde, seconds since 01.01.1948 00:00: hours past 23 simply count on,
// so 25:00 of a day and 01:00 of the next are the same second, whichever
// form a file writes.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/datetime.h"

namespace px {

// Seconds since 01.01.1948 00:00 of a time in any form (two- or four-digit
// year, hours up to 39). Years outside 1948..2047 count from 1948 as
// Sekunden1948 does.
std::int64_t DiaSekunde(const TDatumZeit& t);
// A second as a time in rain-day form (07:31 to 31:30), two-digit year.
TDatumZeit DiaRegentag(std::int64_t sekunde);
// A second as a calendar time (hours 0..23), two-digit year.
TDatumZeit DiaKalender(std::int64_t sekunde);

// The step modes of the navigation.
inline constexpr int kSchrittIntervall = 1;   // one interval
inline constexpr int kSchrittHalb = 2;        // half a screen, 48 intervals
inline constexpr int kSchrittSeite = 3;       // a screen, 96 intervals
// Minutes of a step of that mode at the interval width.
std::int64_t SchrittMinuten(int modus, std::int32_t intervallbreite);

// Forward in rain-day form (AddMinutenRegentag).
void StepZeitForward(TDatumZeit& t, int modus, std::int32_t intervallbreite);
// Back by the same amount, exact for any number of minutes; the result is in
// rain-day form.
void StepZeitBack(TDatumZeit& t, int modus, std::int32_t intervallbreite);

// The start of a strip from its texts: day (characters 1-2 of datum), month
// (4-5), year (7-8), hour (characters 1-2 of zeit), minute (4-5), each with
// blanks removed, seconds 0, brought into rain-day form. 0, 31 for a date
// part or 32 for a time part that is no number; aktStart is then left as it
// was.
int AnfangsDatumFestlegen(const std::string& datum, const std::string& zeit, TDatumZeit& aktStart);

// The interval under a mouse x: its number Trunc((x - linkerRand) /
// pixelProIntervall) and its start, the strip's start (datum read with
// ParseDatumFrei, zeit with ParseZeitKurz) moved forward that many
// intervals.
void GetIntervallZeit(std::uint16_t x, int linkerRand, int pixelProIntervall,
                      const std::string& datum, const std::string& zeit,
                      std::int32_t intervallbreite, int& intervallNr, TDatumZeit& start);

// A start date as the strips keep it: 'dd.mm.yy'. A date with a four-digit
// year ('dd.mm.yyyy', as the settings hold it at first) keeps the last two
// digits of its year; any other text its first 8 characters.
std::string StreifenDatum(const std::string& startDatum);

}  // namespace px
