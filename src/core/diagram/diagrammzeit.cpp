#include "diagram/diagrammzeit.h"

#include <cmath>

#include "foundation/strings.h"

namespace px {

namespace {

// The integer of a text part with its blanks removed.
bool TeilOhneBlanks(const std::string& text, std::size_t von, std::int32_t& wert) {
    const std::string teil = DelBlanks(SpaltenVonBis(text, von, von + 1));
    return ValInt(teil, wert);
}

}  // namespace

std::int64_t DiaSekunde(const TDatumZeit& t) { return Sekunden1948(t); }

TDatumZeit DiaKalender(std::int64_t sekunde) {
    TDatumZeit t;
    int tagNr = 0;
    Sekunden1948ToDatum(sekunde, t, tagNr);
    t.Jahr %= 100;
    return t;
}

TDatumZeit DiaRegentag(std::int64_t sekunde) {
    TDatumZeit t = DiaKalender(sekunde);
    ToRegentag(t);
    return t;
}

std::int64_t SchrittMinuten(int modus, std::int32_t intervallbreite) {
    const std::int64_t breite = intervallbreite;
    switch (modus) {
        case kSchrittHalb: return 48 * breite;
        case kSchrittSeite: return 96 * breite;
        default: return breite;
    }
}

void StepZeitForward(TDatumZeit& t, int modus, std::int32_t intervallbreite) {
    AddMinutenRegentag(SchrittMinuten(modus, intervallbreite), t);
}

void StepZeitBack(TDatumZeit& t, int modus, std::int32_t intervallbreite) {
    // SubMinuten borrows through every field at once, so a month or a year
    // is crossed whatever the step's size.
    SubMinuten(SchrittMinuten(modus, intervallbreite), t);
    ToRegentag(t);
}

int AnfangsDatumFestlegen(const std::string& datum, const std::string& zeit, TDatumZeit& aktStart) {
    TDatumZeit t{};
    if (!TeilOhneBlanks(datum, 1, t.Tag) || !TeilOhneBlanks(datum, 4, t.Monat) ||
        !TeilOhneBlanks(datum, 7, t.Jahr))
        return 31;
    if (!TeilOhneBlanks(zeit, 1, t.Stunde) || !TeilOhneBlanks(zeit, 4, t.Minute)) return 32;
    t.Sekunde = 0;
    ToRegentag(t);
    aktStart = t;
    return 0;
}

void GetIntervallZeit(std::uint16_t x, int linkerRand, int pixelProIntervall,
                      const std::string& datum, const std::string& zeit,
                      std::int32_t intervallbreite, int& intervallNr, TDatumZeit& start) {
    const int ppi = pixelProIntervall > 0 ? pixelProIntervall : 1;
    intervallNr = static_cast<int>(std::trunc(static_cast<double>(int{x} - linkerRand) / ppi));
    TDatumZeit t;
    InitDatumZeit(t);
    ParseDatumFrei(datum, t);
    ParseZeitKurz(zeit, t);
    // n single steps forward are one step of n intervals: AddMinutenRegentag
    // only moves to the next day after 31:30.
    if (intervallNr > 0) AddMinutenRegentag(std::int64_t{intervallNr} * intervallbreite, t);
    start = t;
}

std::string StreifenDatum(const std::string& startDatum) {
    // 'dd.mm.yyyy': the year's last two digits, not its century.
    if (startDatum.size() == 10 && startDatum[2] == '.' && startDatum[5] == '.')
        return startDatum.substr(0, 6) + startDatum.substr(8, 2);
    return startDatum.substr(0, 8);
}

}  // namespace px
