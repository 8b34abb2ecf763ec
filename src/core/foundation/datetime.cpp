/*
 * Parses, prints, compares and shifts calendar times held as six plain signed fields, in which a
 * year of 0..99 counts as a two-digit year. Parsers may leave fields out of range or at -1, so
 * IsDatumOk and IsZeitOk are separate questions for the caller. Calendar arithmetic turns a date
 * into a day number with TageAusDatum and back with DatumAusTagen; the 1948 seconds count and the
 * platform value are that same number with another starting day. Adding time runs through AddTage,
 * subtracting through the seconds count. Apart from the beep hook no state is kept between calls.
 */
#include "foundation/datetime.h"

#include "foundation/strings.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace px {

namespace {

// February stands at 28 here; MonatsLaenge adds the leap day.
constexpr std::array<int, 12> kMonatsTage = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Days of a common year before month m (index m - 1); index 12 is the whole year.
constexpr std::array<int, 13> kTageVorMonat = {0,   31,  59,  90,  120, 151, 181,
                                               212, 243, 273, 304, 334, 365};
// Indexed by tm_wday, where 0 is Sunday.
constexpr const char* kWochentage[7] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

constexpr std::int64_t kTagSekunden = 86400;
constexpr std::int64_t kTagMillisekunden = 86400000;
// A stored two-digit year runs through the calendar of 2000..2099 (year 0 is a
// leap year, as 2000 is) and wraps after 99: one cycle of 100 years.
constexpr std::int64_t kJahrhundertTage = 36525;

// While this is null, Beep does nothing.
BeepHook gBeepHook = nullptr;

// Division that rounds down, where the built-in one rounds towards zero: -1 / 86400 is 0, but
// FloorDiv gives -1. Moments before a starting day need this to land on the day before it.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days from 01.01.1970 to the given day of the proleptic Gregorian calendar.
// Month 1..12; the day may lie outside the month (it simply counts on).
constexpr std::int64_t TageAusDatum(std::int64_t y, int m, std::int64_t d) {
    // The year is taken to begin in March, so the leap day comes last and shifts no month start.
    // January and February therefore belong to the previous year.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = m > 2 ? m - 3 : m + 9;
    // (153 * mp + 2) / 5 is the number of days before month mp counted from March: April, mp = 1,
    // gives 31 and May gives 61.
    const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 moves the zero point from 1 March of year 0 to
    // 01.01.1970. For that date era is 4 and doe is 135080, which sums to exactly 719468 and so to
    // 0.
    return era * 146097 + doe - 719468;
}

// The year has 64 bits because AddTage can step past the range of the 32-bit field and must notice
// it before narrowing.
struct Kalendertag {
    std::int64_t jahr;
    int monat;
    int tag;
};

// The inverse of TageAusDatum; each line undoes one of its steps.
Kalendertag DatumAusTagen(std::int64_t z) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The corrections take the leap days out before the division by 365. On the last day of the
    // cycle, doe = 146096, they leave 145999, which gives year 399 and not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula: day 31 after 1 March gives mp = 1, April, and the next line makes
    // it day 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

constexpr std::int64_t kTag1948 = TageAusDatum(1948, 1, 1);
constexpr std::int64_t kTag2000 = TageAusDatum(2000, 1, 1);
constexpr std::int64_t kTag1899 = TageAusDatum(1899, 12, 30);   // day 0 of the platform value
// Year 1 and year 9999 bound what Sekunden1948ToDatum and ZerlegeDateTime will produce.
constexpr std::int64_t kErsterTag = TageAusDatum(1, 1, 1);
constexpr std::int64_t kLetzterTag = TageAusDatum(9999, 12, 31);

// Leap years from year 1 up to and including y (y >= 0).
std::int64_t SchaltjahreBis(std::int64_t y) {
    return y / 4 - y / 100 + y / 400;
}

bool IstKalenderdatum(const TDatumZeit& D) {
    // Stricter than IsDatumOk: 31.02. passes there but fails here. The year itself is not limited.
    return D.Monat >= 1 && D.Monat <= 12 && D.Tag >= 1 && D.Tag <= MonatsLaenge(D.Monat, D.Jahr);
}

std::int32_t NormJahrWert(const TDatumZeit& D) {
    // A date that fails IsDatumOk keeps its raw year, so a marker such as -1 is still visible in
    // the result.
    return (IsDatumOk(D) && D.Jahr < 100) ? CompleteJahr(D.Jahr) : D.Jahr;
}

// Year that the seconds count uses, or -1 outside the window.
std::int64_t FensterJahr(std::int32_t jahr) {
    const int y = CompleteJahr(jahr);
    return (y < kErstesJahr || y > kLetztesJahr) ? -1 : y;
}

// Seconds since 01.01.1948 for any year (no window): Y is the full year.
std::int64_t SekundenRoh(std::int64_t y, const TDatumZeit& D) {
    // Month 0 or less counts as January, month 13 or more as a full year gone by, so the table
    // index stays in range.
    const int mIdx = std::clamp(D.Monat, 1, 13) - 1;
    // The day is not checked against the month, it simply counts on: 32.01. gives the same count
    // as 01.02.
    std::int64_t tage = TageAusDatum(y, 1, 1) - kTag1948 + kTageVorMonat[mIdx] + (std::int64_t{D.Tag} - 1);
    if (D.Monat >= 3 && IsSchaltjahr(static_cast<int>(y))) ++tage;
    return tage * kTagSekunden + std::int64_t{D.Stunde} * 3600 + std::int64_t{D.Minute} * 60 +
           D.Sekunde;
}

// The same as k calls of IncTag (k >= 0), without walking day by day.
void AddTage(TDatumZeit& D, std::int64_t k) {
    // A field outside the calendar first steps exactly as IncTag would, until
    // the date is a real one; each branch is one jump.
    while (k > 0 && !IstKalenderdatum(D)) {
        if (D.Tag < 1) {
            // IncTag would only raise the day until it reaches 1, so the whole stretch is taken at
            // once.
            const std::int64_t t = std::min<std::int64_t>(k, 1 - std::int64_t{D.Tag});
            D.Tag = static_cast<std::int32_t>(D.Tag + t);
            k -= t;
            continue;
        }
        if (D.Monat < 1 && D.Tag <= 31) {   // such months count 31 days
            // p is the distance from day 1 of this month after k steps. From month 0, day 30, with
            // k = 5, p is 34; one month of 31 days leads to 01.01. with 3 days left, which ends at
            // 04.01.
            const std::int64_t p = D.Tag - 1 + k;
            const std::int64_t bisJanuar = 1 - std::int64_t{D.Monat};
            if (p / 31 < bisJanuar) {
                D.Monat = static_cast<std::int32_t>(D.Monat + p / 31);
                D.Tag = static_cast<std::int32_t>(p % 31 + 1);
                k = 0;
            } else {
                k = p - bisJanuar * 31;
                D.Monat = 1;
                D.Tag = 1;
            }
            continue;
        }
        // What is left here is a day past the end of its month, such as 31.02., or a month above
        // 12. The latter runs to its day 31 first; the IncTag below then moves to a real month
        // start.
        const int len = MonatsLaenge(D.Monat, D.Jahr);
        if (D.Tag < len) {
            const std::int64_t t = std::min<std::int64_t>(k, len - D.Tag);
            D.Tag += static_cast<std::int32_t>(t);
            k -= t;
            if (k == 0) return;
        }
        IncTag(D);
        --k;
    }
    if (k == 0) return;
    if (k == 1) {
        IncTag(D);
        return;
    }
    if (D.Jahr >= 0 && D.Jahr < 100) {
        // z counts the days since 01.01.2000 and stays within one cycle. 31.12.99 plus 2 days
        // gives 36526 % 36525 = 1, which is 02.01.00. Reducing k first keeps the sum small.
        std::int64_t z = TageAusDatum(2000 + D.Jahr, D.Monat, D.Tag) - kTag2000;
        z = (z + k % kJahrhundertTage) % kJahrhundertTage;
        const Kalendertag c = DatumAusTagen(z + kTag2000);
        D.Jahr = static_cast<std::int32_t>(c.jahr - 2000);
        D.Monat = c.monat;
        D.Tag = c.tag;
        return;
    }
    const Kalendertag c = DatumAusTagen(TageAusDatum(D.Jahr, D.Monat, D.Tag) + k);
    // A year that no longer fits the 32-bit field is held at the last day of the largest year
    // instead of being cut by the cast.
    if (c.jahr > std::numeric_limits<std::int32_t>::max()) {
        D.Jahr = std::numeric_limits<std::int32_t>::max();
        D.Monat = 12;
        D.Tag = 31;
        return;
    }
    D.Jahr = static_cast<std::int32_t>(c.jahr);
    D.Monat = c.monat;
    D.Tag = c.tag;
}

// Minute and hour carry of AddMinuten (n >= 0). Returns the hour, which may be
// 24 or more; Minute holds the remainder.
std::int64_t MinutenUebertrag(std::int64_t n, TDatumZeit& D) {
    std::int64_t m = 0, h = D.Stunde;
    // Only an n near the top of the 64-bit range overflows; then the whole hours are split off
    // before the minutes are added. Normally minute 50 plus 75 gives 125, which is two hours and
    // minute 5.
    if (__builtin_add_overflow(std::int64_t{D.Minute}, n, &m)) {
        m = std::int64_t{D.Minute} + n % 60;
        h += n / 60;
    }
    h += m / 60;
    D.Minute = static_cast<std::int32_t>(m % 60);
    return h;
}

// Writes v in decimal into p (at least `breite` digits, zero-padded); returns the end.
char* Zahl(char* p, std::int64_t v, int breite) {
    // 20 digits are the most a 64-bit value can have. The target p needs room for all digits and
    // the sign; no terminator is written.
    char tmp[24];
    int n = 0;
    const bool neg = v < 0;
    // The sign is removed in unsigned arithmetic because the smallest 64-bit value has no positive
    // counterpart.
    std::uint64_t u = neg ? (~static_cast<std::uint64_t>(v) + 1) : static_cast<std::uint64_t>(v);
    do {
        tmp[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (neg) *p++ = '-';
    // The minus sign counts towards the width: with width 3, 5 becomes 005 and -5 becomes -05.
    for (int i = n + (neg ? 1 : 0); i < breite; ++i) *p++ = '0';
    while (n > 0) *p++ = tmp[--n];
    return p;
}

std::string Text(const char* buf, const char* end, std::size_t maxLen) {
    return std::string(buf, std::min<std::size_t>(static_cast<std::size_t>(end - buf), maxLen));
}

// Positions count from 1. A position of 0 or past the end gives an empty view, and a field cut
// short gives what is there.
std::string_view Teil(std::string_view s, std::size_t pos1, std::size_t len) {
    if (pos1 == 0 || pos1 > s.size()) return {};
    return s.substr(pos1 - 1, len);
}

// Integer conversion that keeps the partial value on error (no report).
std::int32_t Wert(std::string_view s) {
    std::int32_t v = 0;
    ValInt(s, v);
    return v;
}

std::string_view Kopf(std::string_view s, std::size_t n) {
    return s.substr(0, std::min(n, s.size()));
}

std::tm LokaleZeit(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    // Writes into our own struct; plain localtime would hand out storage shared by the whole
    // process.
    localtime_r(&tt, &tm);
    return tm;
}

std::tm Heute() {
    return LokaleZeit(std::chrono::system_clock::now());
}

}  // namespace

void SetBeepHook(BeepHook hook) {
    gBeepHook = hook;
}

void Beep(int typ) {
    if (gBeepHook != nullptr) gBeepHook(typ);
}

// ---------------------------------------------------------------------------
// Validity and normalisation

void InitDatumZeit(TDatumZeit& D) {
    D = TDatumZeit{1, 1, 2000, 0, 0, 0};
}

bool IsDatumOk(const TDatumZeit& D) {
    // The day is tested against 31 only, not against the length of its month.
    return D.Tag >= 1 && D.Tag <= 31 && D.Monat >= 1 && D.Monat <= 12 && D.Jahr >= 0;
}

// Hours up to 39 pass, which includes the 24..31 that ToRegentag writes. A minute or second of 60
// passes too; NormalizeDatumZeit carries it on.
bool IsZeitOk(const TDatumZeit& D) {
    return D.Stunde >= 0 && D.Stunde <= 39 && D.Minute >= 0 && D.Minute <= 60 && D.Sekunde >= 0 &&
           D.Sekunde <= 60;
}

bool IsSchaltjahr(int jahr) {
    return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
}

// Years from 100 up and negative ones come back unchanged, so completing a year twice does no
// harm.
int CompleteJahr(int jahr) {
    if (jahr < 0 || jahr >= 100) return jahr;
    return jahr < kJahrPivot ? 2000 + jahr : 1900 + jahr;
}

int MonatsLaenge(int monat, int jahr) {
    // An impossible month counts 31 days; IncTag and AddTage rely on the same answer to step
    // alike.
    if (monat < 1 || monat > 12) return 31;
    // A two-digit year 0 is divisible by 400 and so a leap year, in step with the 2000..2099 cycle
    // in AddTage.
    if (monat == 2 && IsSchaltjahr(jahr)) return 29;
    return kMonatsTage[monat - 1];
}

void NormalizeJahr(TDatumZeit& D) {
    if (IsDatumOk(D) && D.Jahr < 100) D.Jahr = CompleteJahr(D.Jahr);
}

// Carries upwards only, from seconds to days: 23:59:60 becomes 00:00:00 of the next day. Negative
// fields stay as they are, and a two-digit year stays two-digit.
void NormalizeDatumZeit(TDatumZeit& D) {
    std::int64_t m = D.Minute;
    if (D.Sekunde >= 60) {
        m += D.Sekunde / 60;
        D.Sekunde %= 60;
    }
    std::int64_t h = D.Stunde;
    if (m >= 60) {
        h += m / 60;
        m %= 60;
    }
    D.Minute = static_cast<std::int32_t>(m);
    if (h >= 24) {
        D.Stunde = static_cast<std::int32_t>(h % 24);
        AddTage(D, h / 24);
    } else {
        D.Stunde = static_cast<std::int32_t>(h);
    }
}

void ToRegentag(TDatumZeit& D) {
    // Times up to and including 07:30 belong to the previous rain day: 02.05. 06:15 becomes 01.05.
    // 30:15. Calling it again on that result changes nothing, as 30 is no longer below 7.
    if (D.Stunde < 7 || (D.Stunde == 7 && D.Minute <= 30)) {
        DecTag(D);
        D.Stunde += 24;
    }
}

// ---------------------------------------------------------------------------
// Text forms

std::string DatumText10(const TDatumZeit& D) {
    char buf[48];
    char* p = Zahl(buf, D.Tag, 2);
    *p++ = '.';
    p = Zahl(p, D.Monat, 2);
    *p++ = '.';
    // The year is not padded. An invalid date keeps its raw year, and a year beyond four digits is
    // cut by the limit of 10 characters.
    p = Zahl(p, NormJahrWert(D), 1);
    return Text(buf, p, 10);
}

std::string DatumText8(const TDatumZeit& D) {
    char buf[48];
    char* p = Zahl(buf, D.Tag, 2);
    *p++ = '.';
    p = Zahl(p, D.Monat, 2);
    *p++ = '.';
    p = Zahl(p, D.Jahr % 100, 2);
    return Text(buf, p, 8);
}

// Hours are printed as stored, so a rain-day time can read 31:30.
std::string ZeitText5(const TDatumZeit& D) {
    char buf[48];
    char* p = Zahl(buf, D.Stunde, 2);
    *p++ = ':';
    p = Zahl(p, D.Minute, 2);
    return Text(buf, p, 5);
}

std::string ZeitText8(const TDatumZeit& D) {
    char buf[48];
    char* p = Zahl(buf, D.Stunde, 2);
    *p++ = ':';
    p = Zahl(p, D.Minute, 2);
    *p++ = ':';
    p = Zahl(p, D.Sekunde, 2);
    return Text(buf, p, 8);
}

// Day, month, year, hour, minute and second without separators, the layout that ParseMDTeile
// reads: 5.3.2001 7:08:09 gives 05032001070809.
std::string MDZeitstempel(const TDatumZeit& D) {
    char buf[96];
    char* p = Zahl(buf, D.Tag, 2);
    p = Zahl(p, D.Monat, 2);
    p = Zahl(p, NormJahrWert(D), 1);
    p = Zahl(p, D.Stunde, 2);
    p = Zahl(p, D.Minute, 2);
    p = Zahl(p, D.Sekunde, 2);
    return Text(buf, p, 14);
}

std::string SekundenText(double seconds) {
    if (!(seconds > 0)) return "00:00:00";   // also NaN
    // Beyond this the hours no longer fit the 12 characters anyway.
    seconds = std::min(seconds, 1e12);
    const double h = seconds / 3600.0;
    double stunden = std::trunc(h);
    double m = (h - stunden) * 60.0;
    // A minute that lacks less than a tenth of a second is taken as full, so 59.95 seconds print
    // as 00:01:00.
    if (1.0 - (m - std::trunc(m)) < 1.0 / 600.0) m = std::nearbyint(m);
    double minuten = std::trunc(m);
    double sek = std::nearbyint((m - minuten) * 60.0);
    // Rounding may reach a full minute or hour: carry it instead of printing 60.
    if (sek >= 60.0) {
        sek -= 60.0;
        minuten += 1.0;
    }
    // The minute carried above may itself complete the hour: 3599.7 seconds go from 59 min 60 s to
    // 60 min and end as 01:00:00.
    if (minuten >= 60.0) {
        minuten -= 60.0;
        stunden += 1.0;
    }
    char buf[48];
    char* p = Zahl(buf, static_cast<std::int64_t>(stunden), 2);
    *p++ = ':';
    p = Zahl(p, static_cast<std::int64_t>(minuten), 2);
    *p++ = ':';
    p = Zahl(p, static_cast<std::int64_t>(sek), 2);
    return Text(buf, p, 12);
}

std::string JetztText() {
    TDatumZeit D;
    GetJetzt(D);
    return ZeitText8(D);
}

std::string HeuteText() {
    const std::tm t = Heute();
    // The C library counts months from 0 and years from 1900.
    const TDatumZeit D{t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, 0, 0, 0};
    return DatumText10(D);
}

std::string HeuteTextKurz() {
    // Weekday and date come from one clock reading, so they cannot disagree around midnight.
    const std::tm t = Heute();
    const TDatumZeit D{t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, 0, 0, 0};
    return std::string(kWochentage[t.tm_wday % 7]) + " " + DatumText8(D);
}

std::string HeuteTextLang() {
    const std::tm t = Heute();
    const TDatumZeit D{t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, 0, 0, 0};
    return std::string(kWochentage[t.tm_wday % 7]) + " " + DatumText10(D);
}

// ---------------------------------------------------------------------------
// Parsing

void ParseDatum(std::string_view text, TDatumZeit& D) {
    // These values stay when fewer than two characters remain after the blanks are dropped, and
    // for any part that turns out empty. The time fields are not touched.
    D.Tag = 1;
    D.Monat = 1;
    D.Jahr = 2001;
    char buf[10];
    std::size_t len = 0;
    for (char c : Kopf(text, 10))
        if (c != ' ') buf[len++] = c;
    const std::string_view s(buf, len);
    if (s.size() <= 1) return;

    std::string_view tag = "1", monat = "1", jahr = "0";
    const std::size_t p = CharPos('.', s);
    const std::size_t q = LastCharPos('.', s);
    // Without a dot the columns decide: 15032001 is 15.03.2001, while 1503 leaves the year empty
    // and keeps 2001.
    if (p == 0) {
        tag = Teil(s, 1, 2);
        monat = Teil(s, 3, 2);
        jahr = Teil(s, 5, 4);
    } else if (p == q && p == 1) {
        jahr = Teil(s, 2, 4);
    } else if (p == q) {
        // One dot inside the text separates month and year, so 3.2001 means 01.03.2001. A dot at
        // the end marks a lone day, as in 15.
        if (p < s.size()) {
            monat = s.substr(0, p - 1);
            jahr = Teil(s, p + 1, 4);
        } else {
            tag = s.substr(0, p - 1);
        }
    } else {
        tag = s.substr(0, p - 1);
        monat = s.substr(p, q - p - 1);
        jahr = Teil(s, q + 1, 4);
    }

    if (!tag.empty()) {
        D.Tag = Wert(tag);
        // A day or month out of range falls back to 1 instead of making the whole date invalid.
        if (D.Tag < 1 || D.Tag > 31) D.Tag = 1;
    }
    if (!monat.empty()) {
        D.Monat = Wert(monat);
        if (D.Monat < 1 || D.Monat > 12) D.Monat = 1;
    }
    if (!jahr.empty()) D.Jahr = CompleteJahr(Wert(jahr));
    NormalizeJahr(D);
}

// Accepts dots, hyphens or slashes and month names, brings them to three numbers divided by dots,
// and reads those. The year is kept as written, not completed, and no range is checked.
void ParseDatumFrei(std::string_view text, TDatumZeit& D) {
    std::string s(text);
    for (char& c : s)
        if (c == '-' || c == '/') c = '.';

    if (HasFremdzeichen(s)) {
        s = UpperStr(s);
        // "Mär" is how the month is usually written; the ASCII upper-casing
        // leaves its umlaut small, so the "MÄR" entry would never see it.
        for (char& c : s)
            if (c == '\xE4') c = '\xC4';
        // The first entry found wins, so the March forms must stand before MA, which would
        // otherwise turn March into May. 5-Mar-99 becomes 5.MAR.99 and then 5.03.99.
        static constexpr std::pair<std::string_view, std::string_view> kNamen[] = {
            {"JA", "01"},  {"FE", "02"},  {"MAR", "03"}, {"MAE", "03"}, {"M\xC4R", "03"},
            {"AP", "04"},  {"MA", "05"},  {"JUN", "06"}, {"JUL", "07"}, {"AU", "08"},
            {"SE", "09"},  {"OC", "10"},  {"OK", "10"},  {"NO", "11"},  {"DE", "12"}};
        std::size_t pos = 0;   // 0-based position of the month digits
        for (const auto& [name, nummer] : kNamen) {
            const std::size_t f = s.find(name);
            if (f != std::string::npos) {
                s.replace(f, name.size(), nummer);
                pos = f;
                break;
            }
        }
        // Supplies the dot when the year follows the month directly: 5.MAR99 becomes 5.0399 and
        // then 5.03.99.
        if (s.find('.', pos) == std::string::npos) s.insert(std::min(pos + 2, s.size()), 1, '.');
    }
    s = NurDatumZeichen(s, true);

    const std::size_t p1 = s.find('.');
    const std::size_t p2 = p1 == std::string::npos ? std::string::npos : s.find('.', p1 + 1);
    // With fewer than two dots the parts cannot be told apart; -1 in all three makes IsDatumOk
    // fail.
    if (p2 == std::string::npos) {
        D.Tag = D.Monat = D.Jahr = -1;
        return;
    }
    const std::string_view v(s);
    D.Tag = Wert(v.substr(0, p1));
    D.Monat = Wert(v.substr(p1 + 1, p2 - p1 - 1));
    D.Jahr = Wert(v.substr(p2 + 1));
}

// Lenient reading of the first 8 characters: a part that is no number counts as 0, and text
// without a colon is taken as hours, so 7 means 07:00:00. ParseZeitKurz reports such input as -1
// instead.
void ParseZeit(std::string_view text, TDatumZeit& D) {
    const std::string_view s = Kopf(text, 8);
    auto teil = [](std::string_view t) {
        std::int32_t v = 0;
        return ValInt(t, v) ? v : 0;
    };
    const std::size_t p1 = s.find(':');
    if (p1 == std::string_view::npos) {
        D.Stunde = teil(s);
        D.Minute = 0;
        D.Sekunde = 0;
        return;
    }
    D.Stunde = teil(s.substr(0, p1));
    const std::string_view rest = s.substr(p1 + 1);
    const std::size_t p2 = rest.find(':');
    if (p2 == std::string_view::npos) {
        D.Minute = teil(rest);
        D.Sekunde = 0;
    } else {
        D.Minute = teil(rest.substr(0, p2));
        D.Sekunde = teil(rest.substr(p2 + 1));
    }
}

void ParseZeitKurz(std::string_view text, TDatumZeit& D) {
    const std::string_view s = Kopf(text, 8);
    std::int32_t h = 0, m = 0, sek = 0;
    bool ok = false;
    const std::size_t p1 = s.find(':');
    if (p1 != std::string_view::npos) {
        const std::string_view rest = s.substr(p1 + 1);
        const std::size_t p2 = rest.find(':');
        ok = ValInt(s.substr(0, p1), h);
        if (p2 == std::string_view::npos) {
            // The call stands before the && so that each part is read even after an earlier one
            // failed.
            ok = ValInt(rest, m) && ok;
        } else {
            ok = ValInt(rest.substr(0, p2), m) && ok;
            ok = ValInt(rest.substr(p2 + 1), sek) && ok;
        }
    }
    // One bad part or a missing colon voids the whole time, and -1 makes IsZeitOk fail.
    if (!ok) h = m = sek = -1;
    D.Stunde = h;
    D.Minute = m;
    D.Sekunde = sek;
}

namespace {

// The six parts of 'ddmmyyyyhhmmss', blanks removed from each.
void ParseMDTeile(std::string_view text, TDatumZeit& D) {
    const std::string_view s = Kopf(text, 14);
    auto feld = [&s](std::size_t pos1, std::size_t len) {
        // Four characters suffice, as the year is the longest field requested.
        char buf[4];
        std::size_t n = 0;
        for (char c : Teil(s, pos1, len))
            if (c != ' ') buf[n++] = c;
        return Wert(std::string_view(buf, n));
    };
    D.Tag = feld(1, 2);
    D.Monat = feld(3, 2);
    D.Jahr = feld(5, 4);
    D.Stunde = feld(9, 2);
    D.Minute = feld(11, 2);
    D.Sekunde = feld(13, 2);
}

}  // namespace

void ParseMDZeitstempel(std::string_view text, TDatumZeit& D) {
    ParseMDTeile(text, D);
    // Reduces the year to two digits, 2001 to 1; ParseMDZeitstempelNorm keeps it full.
    D.Jahr %= 100;
}

void ParseMDZeitstempelNorm(std::string_view text, TDatumZeit& D) {
    ParseMDTeile(text, D);
    NormalizeJahr(D);
}

bool ParseSMZeit(std::string_view text, TDatumZeit& D) {
    const std::string_view s = Kopf(text, 15);
    D.Minute = 0;
    D.Sekunde = 0;
    std::int32_t t = 0, m = 0, j = 0, h = 0;
    // Day, month, year and hour are taken from fixed columns 1, 4, 7 and 14; the characters
    // between them are not looked at.
    if (!ValInt(Teil(s, 1, 2), t) || !ValInt(Teil(s, 4, 2), m) || !ValInt(Teil(s, 7, 4), j) ||
        !ValInt(Teil(s, 14, 2), h)) {
        // Minute and second stay 0 even on failure; the -1 in the other four fields marks the bad
        // input.
        D.Tag = D.Monat = D.Jahr = D.Stunde = -1;
        return false;
    }
    D.Tag = t;
    D.Monat = m;
    D.Jahr = j % 100;
    D.Stunde = h;
    return true;
}

void ParseZRXZeitstempel(std::string_view text, TDatumZeit& D) {
    char buf[15];
    std::size_t n = 0;
    // Blanks stand for leading zeros and other characters are dropped, so "2001 3 5 7 4" becomes
    // 200103050704, which is 05.03.2001 07:04.
    for (char c : Kopf(text, 15)) {
        if (c >= '0' && c <= '9')
            buf[n++] = c;
        else if (c == ' ')
            buf[n++] = '0';
    }
    const std::string_view s(buf, n);
    D.Jahr = Wert(Teil(s, 1, 4));
    D.Monat = Wert(Teil(s, 5, 2));
    D.Tag = Wert(Teil(s, 7, 2));
    D.Stunde = Wert(Teil(s, 9, 2));
    D.Minute = Wert(Teil(s, 11, 2));
    // The seconds are optional: with 12 digits or fewer they are 0.
    D.Sekunde = n < 13 ? 0 : Wert(Teil(s, 13, 2));
}

// ---------------------------------------------------------------------------
// Comparisons

namespace {

// Compares from the year down and returns -1, 0 or 1. Only the year is normalised: 24:00 of one
// day still ranks before 00:00 of the next, so callers that mix such forms must normalise first.
int Vergleich(const TDatumZeit& A, const TDatumZeit& B) {
    const std::int32_t ja = NormJahrWert(A), jb = NormJahrWert(B);
    if (ja != jb) return ja < jb ? -1 : 1;
    if (A.Monat != B.Monat) return A.Monat < B.Monat ? -1 : 1;
    if (A.Tag != B.Tag) return A.Tag < B.Tag ? -1 : 1;
    if (A.Stunde != B.Stunde) return A.Stunde < B.Stunde ? -1 : 1;
    if (A.Minute != B.Minute) return A.Minute < B.Minute ? -1 : 1;
    if (A.Sekunde != B.Sekunde) return A.Sekunde < B.Sekunde ? -1 : 1;
    return 0;
}

}  // namespace

bool IsGleicheZeit(const TDatumZeit& A, const TDatumZeit& B) {
    return Vergleich(A, B) == 0;
}

bool IsSpaeter(const TDatumZeit& A, const TDatumZeit& B) {
    return Vergleich(A, B) > 0;
}

bool IsFrueherGleich(const TDatumZeit& A, const TDatumZeit& B) {
    return Vergleich(A, B) <= 0;
}

bool IsFrueher(const TDatumZeit& A, const TDatumZeit& B) {
    return Vergleich(A, B) < 0;
}

// Leaves the time of day out, so two moments of the same day are never earlier than each other.
bool IsTagFrueher(const TDatumZeit& A, const TDatumZeit& B) {
    const std::int32_t ja = NormJahrWert(A), jb = NormJahrWert(B);
    if (ja != jb) return ja < jb;
    if (A.Monat != B.Monat) return A.Monat < B.Monat;
    return A.Tag < B.Tag;
}

// ---------------------------------------------------------------------------
// Arithmetic

void IncTag(TDatumZeit& D) {
    if (D.Tag < MonatsLaenge(D.Monat, D.Jahr)) {
        ++D.Tag;
        return;
    }
    D.Tag = 1;
    if (D.Monat < 12) {
        ++D.Monat;
        return;
    }
    D.Monat = 1;
    // A two-digit year goes from 99 to 0, the wrap that AddTage reproduces with its cycle.
    if (D.Jahr == 99)
        D.Jahr = 0;
    else if (D.Jahr < std::numeric_limits<std::int32_t>::max())
        ++D.Jahr;
}

void DecTag(TDatumZeit& D) {
    if (D.Tag > 1) {
        --D.Tag;
        return;
    }
    if (D.Monat > 1) {
        --D.Monat;
    } else {
        D.Monat = 12;
        // The mirror of IncTag: going back from January of year 0 leads to December of 99.
        D.Jahr = D.Jahr <= 0 ? 99 : D.Jahr - 1;
    }
    // Taken after month and year have changed: 01.03.2000 goes back to 29.02.2000.
    D.Tag = MonatsLaenge(D.Monat, D.Jahr);
}

void AddMinuten(std::int64_t n, TDatumZeit& D) {
    if (n < 0) {
        // The smallest 64-bit value cannot be negated, so the largest one takes its place.
        SubMinuten(n == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                                : -n,
                   D);
        return;
    }
    const std::int64_t h = MinutenUebertrag(n, D);
    if (h >= 24) {
        // Set before the date moves; AddTage changes day, month and year only.
        D.Stunde = static_cast<std::int32_t>(h % 24);
        AddTage(D, h / 24);
    } else {
        D.Stunde = static_cast<std::int32_t>(h);
    }
}

void AddMinutenRegentag(std::int64_t n, TDatumZeit& D) {
    if (n < 0) {
        // Going back runs through SubMinuten, which yields hours 0..23, not the 24..31 of a rain
        // day.
        AddMinuten(n, D);
        return;
    }
    std::int64_t h = MinutenUebertrag(n, D);
    std::int64_t tage = 0;
    // The rain day ends at 31:30; only a later time moves to the next day.
    if (h >= 32) {
        // Takes off just enough days to bring the hour into 8..31: 32 becomes 8 with one day, 56
        // becomes 8 with two.
        tage = (h - 32) / 24 + 1;
        h -= 24 * tage;
    }
    // 31:30 still belongs to the old day, while 31:31 becomes 07:31 of the next.
    if (h == 31 && D.Minute >= 31) {
        h -= 24;
        ++tage;
    }
    D.Stunde = static_cast<std::int32_t>(h);
    AddTage(D, tage);
}

void SubMinuten(std::int64_t n, TDatumZeit& D) {
    // Remembered now, because the conversion below overwrites the year with a full one.
    const bool zweistellig = D.Jahr < 100;
    const int y = CompleteJahr(D.Jahr);
    // Outside the window the count is not defined: warn as Sekunden1948 does,
    // but still step exactly instead of starting from 1948.
    if (y < kErstesJahr || y > kLetztesJahr) Beep(0);
    // The detour through seconds also normalises D: even n = 0 returns a real date with hours
    // 0..23.
    const std::int64_t s = SekundenRoh(y, D);
    std::int64_t diff = 0, ziel = 0;
    // On overflow the target goes to the extreme in the direction of travel, and
    // Sekunden1948ToDatum then holds it at year 1 or 9999.
    if (__builtin_mul_overflow(n, std::int64_t{60}, &diff) || __builtin_sub_overflow(s, diff, &ziel))
        ziel = n > 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    int tagNr = 0;
    Sekunden1948ToDatum(ziel, D, tagNr);
    // 01.01.00 00:00 less one minute comes back as 31.12.99 23:59.
    if (zweistellig) D.Jahr %= 100;
}

std::int64_t DiffSekunden(const TDatumZeit& A, const TDatumZeit& B) {
    // A date outside the window enters as 0, the start of 1948, and Sekunden1948 beeps for it.
    const std::int64_t d = Sekunden1948(B) - Sekunden1948(A);
    return d < 0 ? -d : d;
}

std::int32_t DiffTage(const TDatumZeit& A, const TDatumZeit& B) {
    // Takes its date by value, so completing the year does not reach the caller's A or B.
    auto tagNummer = [](TDatumZeit D) {
        NormalizeJahr(D);
        std::int64_t n = TagImJahr(D);
        if (D.Jahr > 1000) {
            const std::int64_t y = D.Jahr;
            // Adds the whole years from 1000 up to the year before D. 31.12.2000 is day 366 of its
            // year; 01.01.2001 is day 1 plus the 366 days of 2000, so they lie one day apart.
            n += 365 * (y - 1000) + SchaltjahreBis(y - 1) - SchaltjahreBis(999);
        }
        return n;
    };
    std::int64_t d = tagNummer(B) - tagNummer(A);
    if (d < 0) d = -d;
    return static_cast<std::int32_t>(std::min<std::int64_t>(d, std::numeric_limits<std::int32_t>::max()));
}

std::int64_t Sekunden1948(const TDatumZeit& D) {
    const std::int64_t y = FensterJahr(D.Jahr);
    if (y < 0) {
        Beep(0);
        // 0 is also the proper count of 01.01.1948 00:00:00, so the value alone does not show that
        // the date was outside.
        return 0;
    }
    return SekundenRoh(y, D);
}

int Sekunden1948ToDatum(std::int64_t seconds, TDatumZeit& D, int& tagNr) {
    // Rounding down keeps the rest positive: -1 second is day -1 with rest 86399, which is
    // 31.12.1947 23:59:59.
    std::int64_t tage = FloorDiv(seconds, kTagSekunden);
    std::int64_t rest = seconds % kTagSekunden;
    if (rest < 0) rest += kTagSekunden;
    // Beyond the years 1..9999 no date can be written: hold the nearest end.
    if (tage + kTag1948 < kErsterTag) {
        tage = kErsterTag - kTag1948;
        rest = 0;
    } else if (tage + kTag1948 > kLetzterTag) {
        tage = kLetzterTag - kTag1948;
        rest = kTagSekunden - 1;
    }
    D.Stunde = static_cast<std::int32_t>(rest / 3600);
    D.Minute = static_cast<std::int32_t>(rest / 60 % 60);
    D.Sekunde = static_cast<std::int32_t>(rest % 60);
    const Kalendertag c = DatumAusTagen(tage + kTag1948);
    D.Jahr = static_cast<std::int32_t>(c.jahr);
    D.Monat = c.monat;
    D.Tag = c.tag;
    // Computed after D is filled; the day of the year goes out through tagNr, the day of the month
    // is the result.
    tagNr = TagImJahr(D);
    return D.Tag;
}

int TagImJahr(const TDatumZeit& D) {
    // Clamped as in SekundenRoh. 01.03. of a leap year gives 1 + 59 + 1 = 61.
    const int mIdx = std::clamp(D.Monat, 1, 13) - 1;
    std::int64_t n = std::int64_t{D.Tag} + kTageVorMonat[mIdx];
    if (D.Monat >= 3 && IsSchaltjahr(D.Jahr)) ++n;
    return static_cast<int>(std::min<std::int64_t>(n, std::numeric_limits<int>::max()));
}

std::string DatumToTagesnummer(std::string_view text) {
    const std::size_t p1 = text.find('.');
    const std::size_t p2 = p1 == std::string_view::npos ? p1 : text.find('.', p1 + 1);
    TDatumZeit D;
    // All three parts must be numbers, otherwise the result is 000. 1.3.2000 gives 061.
    if (p2 == std::string_view::npos || !ValInt(text.substr(0, p1), D.Tag) ||
        !ValInt(text.substr(p1 + 1, p2 - p1 - 1), D.Monat) || !ValInt(text.substr(p2 + 1), D.Jahr))
        return "000";
    char buf[24];
    return std::string(buf, Zahl(buf, TagImJahr(D), 3));
}

void TagesnummerToDatum(std::string_view nr, std::string_view jahr, std::string& text) {
    std::int32_t tagNr = 0;
    // Three characters at most, so the day number cannot exceed 999.
    const bool nrOk = ValInt(Kopf(nr, 3), tagNr);
    std::int64_t y = Wert(Kopf(jahr, 4));
    if (y >= 0 && y < 100) {
        y = CompleteJahr(static_cast<int>(y));
        // A day number past the end of a two-digit year belongs to the next one.
        const int laenge = IsSchaltjahr(static_cast<int>(y)) ? 366 : 365;
        // Day 366 with year 01 becomes day 1 of the following year. A year given in full takes the
        // day number as it is.
        if (tagNr > laenge) {
            ++y;
            tagNr -= laenge;
        }
    }
    // A number that cannot be read leaves text as the caller had it.
    if (!nrOk) return;
    const bool schalt = IsSchaltjahr(static_cast<int>(y));
    int monat = 1;
    // Keeps the last month that begins on or before the day: day 61 of a leap year meets March,
    // which begins on 61, and so gives 01.03.
    for (int m = 2; m <= 12; ++m) {
        const int erster = kTageVorMonat[m - 1] + 1 + (schalt && m >= 3 ? 1 : 0);
        if (erster <= tagNr) monat = m;
    }
    const int erster = kTageVorMonat[monat - 1] + 1 + (schalt && monat >= 3 ? 1 : 0);
    char buf[48];
    char* p = Zahl(buf, std::int64_t{tagNr} - erster + 1, 2);
    *p++ = '.';
    p = Zahl(p, monat, 2);
    *p++ = '.';
    p = Zahl(p, y, 2);
    text.assign(buf, p);
}

// ---------------------------------------------------------------------------
// Clock and the platform date-time value

void GetJetzt(TDatumZeit& D) {
    const std::tm t = Heute();
    D = TDatumZeit{t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec};
}

TJetztZeit GetJetztZeit() {
    // Read once, so the milliseconds belong to the same second as the other fields.
    const auto now = std::chrono::system_clock::now();
    const std::tm t = LokaleZeit(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return TJetztZeit{t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(ms - FloorDiv(ms, 1000) * 1000)};
}

namespace {

// The platform value as whole days and milliseconds of the day, rounded to the
// millisecond as one number so that a value just short of midnight becomes the
// next day at 00:00:00. False outside the years 1..9999 (and for NaN).
bool ZerlegeDateTime(double value, std::int64_t& tage, std::int64_t& ms) {
    // The rough test comes first so that the product below fits 64 bits. Its margin of one day
    // leaves values at the very edge to the exact test after rounding.
    if (!(value >= static_cast<double>(kErsterTag - kTag1899) - 1.0 &&
          value <= static_cast<double>(kLetzterTag - kTag1899) + 1.0))
        return false;
    const std::int64_t gesamt = std::llround(value * static_cast<double>(kTagMillisekunden));
    tage = gesamt / kTagMillisekunden;   // towards zero: the fraction counts from the day on
    // For a negative value the fraction still counts forward in time: -1.25 gives day -1 and 6
    // hours, which is 29.12.1899 06:00.
    ms = (gesamt < 0 ? -gesamt : gesamt) % kTagMillisekunden;
    const std::int64_t z = tage + kTag1899;
    return z >= kErsterTag && z <= kLetzterTag;
}

}  // namespace

void DateTimeToDatumZeit(double value, TDatumZeit& D) {
    std::int64_t tage = 0, ms = 0;
    // A value outside the range leaves D unchanged; DateTimeToDatum and DateTimeToZeit inherit
    // this, as they start from a copy of D.
    if (!ZerlegeDateTime(value, tage, ms)) return;
    const Kalendertag c = DatumAusTagen(tage + kTag1899);
    D.Tag = c.tag;
    D.Monat = c.monat;
    D.Jahr = static_cast<std::int32_t>(c.jahr);
    D.Stunde = static_cast<std::int32_t>(ms / 3600000);
    D.Minute = static_cast<std::int32_t>(ms / 60000 % 60);
    // The remaining milliseconds are dropped, not rounded up.
    D.Sekunde = static_cast<std::int32_t>(ms / 1000 % 60);
}

void DateTimeToDatum(double value, TDatumZeit& D) {
    TDatumZeit T = D;
    DateTimeToDatumZeit(value, T);
    D.Tag = T.Tag;
    D.Monat = T.Monat;
    D.Jahr = T.Jahr;
}

void DateTimeToZeit(double value, TDatumZeit& D) {
    TDatumZeit T = D;
    DateTimeToDatumZeit(value, T);
    D.Stunde = T.Stunde;
    D.Minute = T.Minute;
    D.Sekunde = T.Sekunde;
}

bool DatumZeitToDateTime(const TDatumZeit& D, double& value) {
    TDatumZeit T = D;
    // The carry runs first, so that a two-digit year can still wrap: 31.12.99 24:00 becomes
    // 01.01.00, and only then is the year completed.
    NormalizeDatumZeit(T);
    NormalizeJahr(T);
    if (!IstKalenderdatum(T) || T.Jahr < 1 || T.Jahr > 9999) return false;
    // Negative fields are not carried by the normalisation and are refused here; value is then
    // left unwritten.
    if (T.Stunde < 0 || T.Stunde > 23 || T.Minute < 0 || T.Minute > 59 || T.Sekunde < 0 || T.Sekunde > 59)
        return false;
    const double tage = static_cast<double>(TageAusDatum(T.Jahr, T.Monat, T.Tag) - kTag1899);
    const double zeit = (T.Stunde * 3600.0 + T.Minute * 60.0 + T.Sekunde) / 86400.0;
    // Before day 0 the fraction is subtracted, as ZerlegeDateTime expects: day -1 at 06:00 is
    // -1.25.
    value = tage >= 0 ? tage + zeit : tage - zeit;
    return true;
}

}  // namespace px
