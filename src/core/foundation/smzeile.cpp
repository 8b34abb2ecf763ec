/*
 * Reads and writes SMUSI hour lines by fixed columns. A reader passes the header with
 * ErsteSMStundenZeile, tests the line's shape, then takes time and values from it, while writing
 * builds the same columns from left to right by padding. No state is kept between calls.
 */
#include "foundation/smzeile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {

namespace {

// v right aligned in breite columns (wider when it needs more).
void Rechts(std::string& s, std::int64_t v, std::size_t breite) {
    // A 64-bit number needs at most 20 characters with its sign, so to_chars always has room.
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, v);
    const std::size_t n = static_cast<std::size_t>(r.ptr - b);
    if (n < breite) s.append(breite - n, ' ');
    s.append(b, n);
}

void Station(std::string& s, std::string_view station) {
    const std::size_t n = std::min(station.size(), kSMStationLaenge);
    s.append(station.substr(0, n));
    s.append(kSMStationLaenge - n, ' ');
}

}  // namespace

bool IstSMDatenZeile(std::string_view z) {
    // The length is tested first, which keeps the indices in range; they count from 0, so z[7] is
    // column 8.
    return z.size() >= 16 && z[7] == ' ' && z[10] == ' ' && z[15] == ' ';
}

bool ErsteSMStundenZeile(TextReader& r, std::string& zeile) {
    for (int k = 0; k < kSMKopfZeilen; ++k)
        if (!r.ReadLine(zeile) || r.LineTooLong()) return false;
    while (r.ReadLine(zeile) && !r.LineTooLong()) {
        CtrlToBlankInPlace(zeile);
        if (zeile.find_first_not_of(' ') != std::string::npos) return true;
    }
    return false;
}

int LiesSMZeit(std::string_view z, TDatumZeit& D) {
    // Read into locals, so D stays unchanged when a field is refused.
    std::int32_t tag = 0, monat = 0, jahr = 0, stunde = 0;
    if (!ValInt(SpaltenVonBis(z, 6, 7), tag) || !ValInt(SpaltenVonBis(z, 9, 10), monat) ||
        !ValInt(SpaltenVonBis(z, 12, 15), jahr))
        return 31;
    if (!ValInt(SpaltenVonBis(z, 19, 20), stunde)) return 32;
    D = TDatumZeit{tag, monat, jahr, stunde, 0, 0};
    return 0;
}

int LiesSMWerte(std::string_view z, std::array<double, kSMWerte>& tausendstel) {
    for (int k = 0; k < kSMWerte; ++k) {
        // Fields run from columns 21-25 for k = 0 to 76-80 for k = 11. A refusal leaves the values
        // before it already stored.
        const std::size_t von = 21 + static_cast<std::size_t>(5 * k);
        if (!LiesSMWert(SpaltenVonBis(z, von, von + 4), tausendstel[static_cast<std::size_t>(k)])) return 30;
    }
    return 0;
}

bool LiesSMWert(std::string_view feld, double& tausendstel) {
    // A field that parses to infinity or NaN is refused as well.
    return ValFloat(feld, tausendstel) && std::isfinite(tausendstel);
}

void SMStundenZeile(std::string& zeile, std::string_view station, const TDatumZeit& D,
                    const TSMWerte& werte) {
    zeile.clear();
    Station(zeile, station);
    Rechts(zeile, D.Tag, 2);
    // Width 3 for a month of at most two digits also yields the blank of column 8.
    Rechts(zeile, D.Monat, 3);
    zeile += ' ';
    // Width 0 adds no padding, so only a four-digit year keeps the hour and values in their
    // columns.
    Rechts(zeile, D.Jahr, 0);
    zeile += "  ";
    Rechts(zeile, D.Stunde, 3);
    for (const std::int32_t v : werte) Rechts(zeile, v, 5);
}

std::string SMKopfZeile(std::string_view station, std::string_view kommentar) {
    std::string s;
    Station(s, station);
    s += kommentar;
    return s;
}

}  // namespace px
