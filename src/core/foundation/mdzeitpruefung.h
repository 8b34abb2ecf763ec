// What every reader of MD data lines asks of the times it reads, in one
// place: the header stamps of line 2 and each dated line through
// LiesMDZeilenZeit / LiesMDKopfZeit (four-digit years, 1948..2047), and the
// order of the lines through TMDZeitFolge, with the line message of a
// refusal. A reader checks a line here before it uses anything of it, so a
// mis-dated, repeated, swapped or overlapping line stops every tool alike
// instead of being dropped or booked at a wrong time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/datetime.h"
#include "foundation/mdzeile.h"

namespace px {

// The values of a data line of `laenge` characters (trailing blanks removed)
// as the readers take them: one per five columns from column 21, as long as
// at least 24 characters remain before it (a bare stamp counts one value).
inline std::size_t MDZeilenWerte(std::size_t laenge) { return laenge < 24 ? 1 : 1 + (laenge - 24) / 5; }

// LiesMDZeilenZeit of line nr with the message of a refusal (MDZeitMeldung),
// left empty when a field of the stamp holds no number at all: there is no
// date or time to show then, and the reader's read-error message names the
// line.
int LiesMDZeilenZeit(std::string_view zeile, TDatumZeit& t, std::uint64_t nr, std::string& meldung);

class TMDZeitPruefung {
public:
    // Header line 2 (control characters as blanks): the start (columns
    // 31-44) and the end (45-58). 0, or 31 / 32 with Meldung() naming line
    // 2. On 0 the order of the lines starts with that end.
    int Kopf(std::string_view zeile2, std::int32_t intervall, std::int32_t werteProZeile);

    // A line that carries a time (columns 10-13 not "9999") of type typ,
    // with `werte` values for a ' ' or 'S' line: its time into t (as
    // written, four-digit year), then its place in the order. 0, 31, 32, 34
    // (at or after the header's end) or 39 (back, repeated, overlapping).
    int Zeile(std::string_view zeile, char typ, std::size_t werte, std::uint64_t nr, TDatumZeit& t) {
        if (const int e = Lies(zeile, nr, t)) [[unlikely]] return e;
        return Folge(minute_, typ, werte, nr);
    }

    // The two steps alone. Lies: the time as LiesMDZeilenZeit reads it (0,
    // 31, 32), the calendar passed over for a line of the date of the line
    // read before; Minute() then gives it in minutes since 1970 (hours of
    // 24 and more counted on). Folge: the place in the order of a line
    // starting at that minute: 0, 34, 39.
    int Lies(std::string_view zeile, std::uint64_t nr, TDatumZeit& t);
    std::int64_t Minute() const { return minute_; }
    int Folge(std::int64_t minute, char typ, std::size_t werte, std::uint64_t nr) {
        if (const int e = folge_.PruefeMinute(minute, typ, werte)) [[unlikely]] return Abweisung(e, nr);
        return 0;
    }

    // The line message of the last refusal; empty when a field of the stamp
    // holds no number at all (the reader's read-error message names the
    // line then).
    const std::string& Meldung() const { return meldung_; }

    // The header's stamps as Kopf read them.
    const TDatumZeit& Anfang() const { return anfang_; }
    const TDatumZeit& Ende() const { return ende_; }

private:
    // The order's refusal e of line nr, with its message.
    int Abweisung(int e, std::uint64_t nr);

    TMDZeitFolge folge_{0, 1, 1};
    TDatumZeit anfang_{}, ende_{};
    std::string meldung_;
    // The date columns (6-13) of the last line read whole, its date and its
    // 00:00 in minutes: most lines share their date with the line before.
    char datum_[8] = {};
    bool datumDa_ = false;
    TDatumZeit tag_{};
    std::int64_t tagMinute_ = 0;
    std::int64_t minute_ = 0;
};

// The message of a header stamp of line 2 that the period reader refused
// (31 or 32): read from the file again, with the hint for a year outside
// the window. Empty when line 2's stamps are readable times or the file
// cannot be read.
std::string MDKopfZeitMeldung(const std::string& datei);

}  // namespace px
