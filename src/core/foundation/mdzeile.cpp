/*
 * Turns the columns of MD time stamps into calendar values, and those into a count of minutes in
 * which the order of lines is a matter of plain comparison. Reading takes the date first and the
 * time only after a good date, and gives back an error number or 0. An accepted time then goes to
 * TMDZeitFolge, which remembers the start and the covered end of earlier lines, so lines must be
 * handed over in file order. A refusal stores its details for Meldung and leaves the remembered
 * order as it was.
 */
#include "foundation/mdzeile.h"

#include <algorithm>

#include "foundation/fehler.h"
#include "foundation/strings.h"

namespace px {

namespace {

constexpr std::int64_t kTagMinuten = 1440;

// A field of digits with blanks anywhere ignored; false when anything else
// stands in it or no digit at all. ziffern: the digits found.
bool Feld(std::string_view s, std::int32_t& v, int& ziffern) {
    // Callers pass fields of two or four columns, so v stays at 9999 or less and cannot overflow.
    // "1 2" gives 12.
    v = 0;
    ziffern = 0;
    for (char c : s) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        ++ziffern;
    }
    return ziffern > 0;
}

bool Feld(std::string_view s, std::int32_t& v) {
    int n = 0;
    return Feld(s, v, n);
}

// Columns count from 1 and bis is included. A line that ends before von gives an empty field,
// which Feld refuses; without the test substr could throw.
std::string_view Spalten(std::string_view z, std::size_t von, std::size_t bis) {
    if (z.size() < von) return {};
    return z.substr(von - 1, bis - von + 1);
}

// Day, month and year of the columns of a stamp that starts at column a.
int LiesDatum(std::string_view z, std::size_t a, TDatumZeit& t, bool& jahr) {
    jahr = false;
    const std::string_view jahrFeld = Spalten(z, a + 4, a + 7);
    if (!Feld(Spalten(z, a, a + 1), t.Tag) || !Feld(Spalten(z, a + 2, a + 3), t.Monat) ||
        !Feld(jahrFeld, t.Jahr))
        return kMDZeileFehlerDatum;
    // Only a year written with two digits after two blanks is completed.
    if (jahrFeld.size() == 4 && jahrFeld[0] == ' ' && jahrFeld[1] == ' ') t.Jahr = CompleteJahr(t.Jahr);
    // The month is tested first because MonatsLaenge is asked only for months 1 to 12. The year
    // window comes after the calendar test, so 31.02.1900 is refused without jahr set.
    if (t.Monat < 1 || t.Monat > 12 || t.Tag < 1 || t.Tag > MonatsLaenge(t.Monat, t.Jahr))
        return kMDZeileFehlerDatum;
    if (t.Jahr < kErstesJahr || t.Jahr > kLetztesJahr) {
        jahr = true;
        return kMDZeileFehlerDatum;
    }
    return 0;
}

int LiesZeit(std::string_view z, std::size_t a, TDatumZeit& t) {
    if (!Feld(Spalten(z, a + 8, a + 9), t.Stunde) || !Feld(Spalten(z, a + 10, a + 11), t.Minute))
        return kMDZeileFehlerZeit;
    // Cleared before the test, so a second left in the caller's record cannot affect IsZeitOk.
    t.Sekunde = 0;
    if (!IsZeitOk(t)) return kMDZeileFehlerZeit;
    return 0;
}

std::string Zeitpunkt(std::int64_t minute) {
    const TDatumZeit t = MDZeitAusMinuten(minute);
    return DatumText10(t) + " " + ZeitText5(t);
}

}  // namespace

std::int64_t MDMinuten(const TDatumZeit& t) {
    std::int64_t y = t.Jahr;
    const int m = t.Monat;
    // January and February count to the year before, which puts the leap day at the end of the
    // counted year.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March: March gives 0 and April (153 + 2) / 5 = 31, before the day is added.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t.Tag - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the count from 01.03.0000 to 01.01.1970: for that date 4 * 146097 + 135080 -
    // 719468 = 0.
    const std::int64_t tage = era * 146097 + doe - 719468;
    return tage * kTagMinuten + static_cast<std::int64_t>(t.Stunde) * 60 + t.Minute;
}

TDatumZeit MDZeitAusMinuten(std::int64_t minute) {
    std::int64_t tage = minute / kTagMinuten;
    std::int64_t rest = minute % kTagMinuten;
    // C++ division rounds toward zero. Minute -1 gives day 0 and rest -1, corrected here to day -1
    // and rest 1439, which is 31.12.1969 23:59.
    if (rest < 0) {
        rest += kTagMinuten;
        --tage;
    }
    tage += 719468;
    const std::int64_t era = (tage >= 0 ? tage : tage - 146096) / 146097;
    const std::int64_t doe = tage - era * 146097;
    // The corrections take out the leap days before dividing. Day 1460 is a 29 February: 1459 /
    // 365 keeps it in year 3, where 1460 / 365 would give 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months counted from March as 0: doy 306 gives mp 10, hence month 1 and day 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    TDatumZeit t;
    t.Tag = static_cast<std::int32_t>(doy - (153 * mp + 2) / 5 + 1);
    t.Monat = static_cast<std::int32_t>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t jahr = yoe + era * 400 + (t.Monat <= 2);
    // Held before the cast so that an extreme count still fits the 32-bit year.
    t.Jahr = static_cast<std::int32_t>(std::clamp<std::int64_t>(jahr, -100000, 100000));
    t.Stunde = static_cast<std::int32_t>(rest / 60);
    t.Minute = static_cast<std::int32_t>(rest % 60);
    t.Sekunde = 0;
    return t;
}

int LiesMDZeilenZeit(std::string_view zeile, TDatumZeit& t, bool& jahr) {
    if (const int e = LiesDatum(zeile, 6, t, jahr)) return e;
    return LiesZeit(zeile, 6, t);
}

int LiesMDZeilenZeit(std::string_view zeile, TDatumZeit& t) {
    bool jahr = false;
    return LiesMDZeilenZeit(zeile, t, jahr);
}

int LiesMDKopfZeit(std::string_view stempel, TDatumZeit& t, bool& jahr) {
    if (const int e = LiesDatum(stempel, 1, t, jahr)) return e;
    return LiesZeit(stempel, 1, t);
}

std::string MDZeitMeldung(int fehler, const TDatumZeit& t, bool jahr, std::uint64_t zeile) {
    std::string s;
    // Any number other than the time error gets the date wording. The text is Latin-1, with \xE4
    // as the umlaut.
    if (fehler == kMDZeileFehlerZeit)
        s = "unzul\xE4ssige Zeit: " + ZeitText5(t) + "\r";
    else
        s = "unzul\xE4ssiges Datum: " + DatumText10(t) + "\r";
    if (jahr) s += std::string(kJahreHinweis) + "\r";
    return s + "in Zeile: " + std::to_string(zeile) + "\r";
}

TMDZeitFolge::TMDZeitFolge(const TDatumZeit& kopfEnde, std::int32_t intervall,
                           std::int32_t werteProZeile)
    : TMDZeitFolge(MDMinuten(kopfEnde), intervall, werteProZeile) {}

// Both factors are raised to at least 1, so a line's span is never empty; 5 minutes and 12 values
// give 60. The span is computed from intervall_, which must stay declared before it.
TMDZeitFolge::TMDZeitFolge(std::int64_t kopfEndeMinute, std::int32_t intervall,
                           std::int32_t werteProZeile)
    : kopfEnde_(kopfEndeMinute),
      intervall_(std::max<std::int32_t>(intervall, 1)),
      zeilenSpanne_(intervall_ * std::max<std::int32_t>(werteProZeile, 1)) {}

int TMDZeitFolge::Pruefe(const TDatumZeit& t, char typ, std::size_t werte) {
    return PruefeMinute(MDMinuten(t), typ, werte);
}

int TMDZeitFolge::PruefeMinute(std::int64_t minute, char typ, std::size_t werte) {
    const bool nTag = typ == 'N';
    const bool ende = typ == 'E';
    // An 'N' day or the end line may stand inside a line before it, but never
    // at or before its start.
    const std::int64_t grenze = (nTag || ende) ? vorige_ + 1 : std::max(vorige_ + 1, belegtBis_);
    // The first line has no predecessor, and the initial 0 would wrongly refuse times before 1970.
    if (!erste_ && minute < grenze) {
        fehler_ = kMDZeileFehlerReihenfolge;
        fehlerMinute_ = minute;
        // Tells an overlap from a step back: after a line covering 10:00 to 11:00, 10:30 overlaps
        // and names 11:00, while 10:00 repeats and names 10:00.
        ueberlappt_ = minute > vorige_;
        fehlerGrenze_ = ueberlappt_ ? belegtBis_ : vorige_;
        return fehler_;
    }
    if (!ende && minute >= kopfEnde_) {
        fehler_ = kMDZeileFehlerNachEnde;
        fehlerMinute_ = minute;
        fehlerGrenze_ = kopfEnde_;
        return fehler_;
    }
    std::int64_t bis = minute;
    // Only day lines ask for their midnight: most lines are data lines.
    const auto mitternacht = [minute] { return minute - ((minute % kTagMinuten) + kTagMinuten) % kTagMinuten; };
    switch (typ) {
        case 'N':
            bis = mitternacht() + kTagMinuten;
            break;
        case 'A':
            // An outage line at 00:00 covers the whole day, at any other time just one full line.
            bis = minute == mitternacht() ? minute + kTagMinuten : minute + zeilenSpanne_;
            break;
        case 'K':
            bis = minute + zeilenSpanne_;
            break;
        case 'E':
            break;
        default:
            // The cast keeps the product signed. Twelve values of 5 minutes from 10:00 reach
            // 11:00.
            bis = minute + intervall_ * static_cast<std::int64_t>(werte);
            break;
    }
    // The first line sets the bound: minutes before 1970 are negative.
    belegtBis_ = erste_ ? bis : std::max(belegtBis_, bis);
    erste_ = false;
    vorige_ = minute;
    fehler_ = 0;
    return 0;
}

std::string TMDZeitFolge::Meldung(std::uint64_t zeile) const {
    std::string s;
    // Tested first because ueberlappt_ is not reset by a refusal at the header's end.
    if (fehler_ == kMDZeileFehlerNachEnde)
        s = "Zeit nicht vor dem Ende aus dem Dateikopf (" + Zeitpunkt(fehlerGrenze_) + "): ";
    else if (ueberlappt_)
        s = "Zeit vor dem Ende der vorigen Zeile (" + Zeitpunkt(fehlerGrenze_) + "): ";
    else
        s = "Zeit nicht nach der vorigen Zeile (" + Zeitpunkt(fehlerGrenze_) + "): ";
    return s + Zeitpunkt(fehlerMinute_) + "\r" + "in Zeile: " + std::to_string(zeile) + "\r";
}

}  // namespace px
