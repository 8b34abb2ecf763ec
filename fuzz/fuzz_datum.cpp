// The date and time parsers on arbitrary text, one line at a time. Whatever a
// parser produces is passed on as its callers pass it on (text forms,
// carrying, comparisons, day and minute steps) so that the sanitizers see
// those routines on every field value the parsers can yield. Where a value is
// a real date and time in the year window, the seconds count since 1948, the
// minute steps and the platform date-time value must lead back to it, and a
// date written by the text forms must parse back to itself.
// Fuzz dictionary: datum
#include <string>
#include <string_view>

#include "foundation/datetime.h"
#include "fuzzhilfe.h"

namespace {

using px::TDatumZeit;

bool Gleich(const TDatumZeit& a, const TDatumZeit& b) {
    return a.Tag == b.Tag && a.Monat == b.Monat && a.Jahr == b.Jahr && a.Stunde == b.Stunde &&
           a.Minute == b.Minute && a.Sekunde == b.Sekunde;
}

bool Kalendertag(const TDatumZeit& D, int jahr) {
    return D.Monat >= 1 && D.Monat <= 12 && D.Tag >= 1 && D.Tag <= px::MonatsLaenge(D.Monat, jahr);
}

bool Uhrzeit(const TDatumZeit& D) {
    return D.Stunde >= 0 && D.Stunde <= 23 && D.Minute >= 0 && D.Minute <= 59 && D.Sekunde >= 0 &&
           D.Sekunde <= 59;
}

// The routines callers apply to parsed values; only the sanitizers judge them.
void Weiterverarbeiten(const TDatumZeit& D) {
    static const TDatumZeit kBezug{1, 1, 2000, 7, 30, 0};
    (void)px::DatumText10(D);
    (void)px::DatumText8(D);
    (void)px::ZeitText5(D);
    (void)px::ZeitText8(D);
    (void)px::MDZeitstempel(D);
    (void)px::IsFrueher(D, kBezug);
    (void)px::IsTagFrueher(kBezug, D);
    (void)px::DiffTage(D, kBezug);
    (void)px::TagImJahr(D);
    double wert = 0;
    (void)px::DatumZeitToDateTime(D, wert);
    if (px::IsDatumOk(D) && px::IsZeitOk(D)) {
        (void)px::DiffSekunden(D, kBezug);
        TDatumZeit T = D;
        px::NormalizeDatumZeit(T);
        T = D;
        px::ToRegentag(T);
        T = D;
        px::IncTag(T);
        px::DecTag(T);
        T = D;
        px::AddMinutenRegentag(1441, T);
    }
}

// Round trips of a real date and time whose year lies in the window.
void PruefeRundreisen(TDatumZeit D) {
    const int jahr = px::CompleteJahr(D.Jahr);
    if (jahr < px::kErstesJahr || jahr > px::kLetztesJahr || !Kalendertag(D, jahr) || !Uhrzeit(D))
        return;
    TDatumZeit voll = D;
    voll.Jahr = jahr;

    const std::int64_t s = px::Sekunden1948(D);
    FUZZ_PRUEFE(s >= 0);
    TDatumZeit E;
    int tagNr = 0;
    FUZZ_PRUEFE(px::Sekunden1948ToDatum(s, E, tagNr) == D.Tag);
    FUZZ_PRUEFE(Gleich(E, voll));
    FUZZ_PRUEFE(tagNr == px::TagImJahr(voll));
    FUZZ_PRUEFE(px::Sekunden1948(voll) == s);

    // A step back and the same step forward: to the minute, keeping the
    // two- or four-digit year.
    for (std::int64_t n : {1, 59, 1440, 527040}) {
        TDatumZeit T = D;
        px::SubMinuten(n, T);
        FUZZ_PRUEFE(Uhrzeit(T));
        px::AddMinuten(n, T);
        FUZZ_PRUEFE(Gleich(T, D));
    }

    double wert = 0;
    FUZZ_PRUEFE(px::DatumZeitToDateTime(D, wert));
    TDatumZeit P;
    px::DateTimeToDatumZeit(wert, P);
    FUZZ_PRUEFE(Gleich(P, voll));
}

void PruefeZeile(std::string_view zeile) {
    // "date time" lines: the date before the first blank, the time after it.
    const std::size_t blank = zeile.find(' ');
    const std::string_view datumTeil = zeile.substr(0, blank);
    const std::string_view zeitTeil =
        blank == std::string_view::npos ? std::string_view() : zeile.substr(blank + 1);

    TDatumZeit D{-7, -7, -7, -7, -7, -7};
    px::ParseDatum(zeile, D);
    FUZZ_PRUEFE(D.Tag >= 1 && D.Tag <= 31 && D.Monat >= 1 && D.Monat <= 12);
    FUZZ_PRUEFE(D.Jahr < 0 || D.Jahr >= 100);   // a two-digit year is always completed
    FUZZ_PRUEFE(D.Stunde == -7 && D.Minute == -7 && D.Sekunde == -7);
    if (D.Jahr >= 1000 && D.Jahr <= 9999) {
        TDatumZeit W{-7, -7, -7, -7, -7, -7};
        px::ParseDatum(px::DatumText10(D), W);
        FUZZ_PRUEFE(W.Tag == D.Tag && W.Monat == D.Monat && W.Jahr == D.Jahr);
    }
    px::ParseZeit(zeitTeil, D);
    Weiterverarbeiten(D);
    PruefeRundreisen(D);

    D = TDatumZeit{-7, -7, -7, -7, -7, -7};
    px::ParseDatumFrei(datumTeil, D);
    FUZZ_PRUEFE(D.Stunde == -7);
    px::ParseZeitKurz(zeitTeil, D);
    Weiterverarbeiten(D);
    PruefeRundreisen(D);

    D = TDatumZeit{};
    px::ParseZeit(zeile, D);
    Weiterverarbeiten(D);
    px::ParseZeitKurz(zeile, D);
    Weiterverarbeiten(D);

    px::ParseMDZeitstempel(zeile, D);
    FUZZ_PRUEFE(D.Jahr > -100 && D.Jahr < 100);
    Weiterverarbeiten(D);
    PruefeRundreisen(D);
    px::ParseMDZeitstempelNorm(zeile, D);
    Weiterverarbeiten(D);
    PruefeRundreisen(D);
    if (D.Jahr >= 1000 && D.Jahr <= 9999 && D.Tag >= 0 && D.Tag <= 99 && D.Monat >= 0 &&
        D.Monat <= 99 && D.Stunde >= 0 && D.Stunde <= 99 && D.Minute >= 0 && D.Minute <= 99 &&
        D.Sekunde >= 0 && D.Sekunde <= 99) {
        const std::string stempel = px::MDZeitstempel(D);
        FUZZ_PRUEFE(stempel.size() == 14);
        TDatumZeit W;
        px::ParseMDZeitstempelNorm(stempel, W);
        FUZZ_PRUEFE(Gleich(W, D));
    }

    D = TDatumZeit{-7, -7, -7, -7, -7, -7};
    if (px::ParseSMZeit(zeile, D)) {
        FUZZ_PRUEFE(D.Jahr > -100 && D.Jahr < 100 && D.Minute == 0 && D.Sekunde == 0);
        Weiterverarbeiten(D);
        PruefeRundreisen(D);
    } else {
        FUZZ_PRUEFE(D.Tag == -1 && D.Monat == -1 && D.Jahr == -1 && D.Stunde == -1);
    }

    px::ParseZRXZeitstempel(zeile, D);
    FUZZ_PRUEFE(D.Jahr >= 0 && D.Jahr <= 9999 && D.Monat >= 0 && D.Monat <= 99 && D.Tag >= 0 &&
                D.Tag <= 99 && D.Stunde >= 0 && D.Stunde <= 99 && D.Minute >= 0 && D.Minute <= 99 &&
                D.Sekunde >= 0 && D.Sekunde <= 99);
    Weiterverarbeiten(D);
    PruefeRundreisen(D);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // Line by line, so that every line of a seed file is a case of its own.
    for (int n = 0; n < 64 && !rest.empty(); ++n) {
        const std::size_t lf = rest.find('\n');
        std::string_view zeile = rest.substr(0, lf);
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        PruefeZeile(zeile);
        rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    }
    return 0;
}
