/*
 * Converts between doubles and the number texts of the edit. For display, ToDezimal turns the
 * value into decimal digits, Runde shortens them, and Fixed or Scientific lays them out with the
 * caller's separators; FormatNumber chooses the pattern and limits the significant digits. For
 * reading, LeseZahl rewrites the text into the syntax of std::from_chars and reports one of three
 * outcomes, which ParseNumber and IsNumberTooLarge reduce to what their callers ask. Nothing is
 * shared between calls, and the helpers that round take their own copy of the digits.
 */
#include "widgets/numformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace px {

namespace {

// A value as a decimal digit string: 0.digits × 10^exp. Rounding works on
// these digits (half away from zero), as the display patterns of the old
// program did, not on the binary value.
struct TDezimal {
    bool neg = false;
    std::string digits;   // no trailing zeros; empty = zero
    int exp = 0;
};

void StripTrailingZeros(TDezimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Zero has a single form, without a sign, so a negative value that rounds to nothing is not
    // shown as "-0".
    if (d.digits.empty()) {
        d.neg = false;
        d.exp = 0;
    }
}

TDezimal ToDezimal(double v) {
    TDezimal d;
    d.neg = std::signbit(v);
    v = std::fabs(v);
    if (v == 0.0) {
        d.neg = false;
        return d;
    }
    // 18 significant digits, the precision the old patterns worked from.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 17);
    std::string_view t(buf, static_cast<std::size_t>(res.ptr - buf));
    std::size_t e = t.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (t[i] >= '0' && t[i] <= '9') d.digits += t[i];
    // The scientific text has one digit before the point, while digits are read as 0.digits, hence
    // the plus one: 1234.5 gives digits 12345 and exp 4.
    d.exp = std::atoi(std::string(t.substr(e + 1)).c_str()) + 1;
    StripTrailingZeros(d);
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero.
void Runde(TDezimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The rounding place lies more than one position left of the first digit, so the value is
    // below half a unit: 0.04 without decimals has keep -1 and becomes 0. A keep of 0 goes on,
    // since 0.5 still rounds up to 1.
    if (keep < 0) {
        d.digits.clear();
        StripTrailingZeros(d);
        return;
    }
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // Every kept digit was a 9 and is now 0, or none was kept, so the carry needs a new first
        // digit: 999 rounded up is 1000, and exp grows by one.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exp;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    StripTrailingZeros(d);
}

// Positions outside the stored digits read as zero, which covers stripped trailing zeros and the
// gap behind the separator: 0.05 has exp -1, so its decimals start at index -1 and read 0, 5.
char DigitAt(const TDezimal& d, int idx) {
    if (idx < 0 || idx >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(idx)];
}

std::string Group(const std::string& intPart, char ts) {
    std::string out;
    int n = static_cast<int>(intPart.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ts;
        out += intPart[static_cast<std::size_t>(i)];
    }
    return out;
}

std::string Fraction(const TDezimal& d, int from, int minDec, int maxDec) {
    std::string frac;
    for (int i = 0; i < maxDec; ++i) frac += DigitAt(d, from + i);
    while (static_cast<int>(frac.size()) > minDec && frac.back() == '0') frac.pop_back();
    return frac;
}

std::string Fixed(TDezimal d, int minDec, int maxDec, bool grouping, const TNumLocale& loc) {
    // exp + maxDec counts the digits down to the last decimal. Rounding must come before the
    // integer part is built, because it can raise exp: 9.96 with one decimal becomes 10,0.
    Runde(d, d.exp + maxDec);
    std::string intPart;
    if (d.exp > 0)
        for (int i = 0; i < d.exp; ++i) intPart += DigitAt(d, i);
    else
        intPart = "0";
    if (grouping) intPart = Group(intPart, loc.ts);
    std::string frac = Fraction(d, d.exp, minDec, maxDec);
    std::string r = d.neg ? "-" : "";
    r += intPart;
    if (!frac.empty()) r += loc.ds + frac;
    return r;
}

// One digit before the separator, exponent with a sign only when negative.
std::string Scientific(TDezimal d, int minDec, int maxDec, const TNumLocale& loc) {
    Runde(d, 1 + maxDec);
    std::string r = d.neg ? "-" : "";
    r += DigitAt(d, 0);
    std::string frac = Fraction(d, 1, minDec, maxDec);
    if (!frac.empty()) r += loc.ds + frac;
    r += 'E';
    // exp counts from in front of the first digit, so the written exponent is one less; zero has
    // no digits and gets E0.
    r += std::to_string(d.digits.empty() ? 0 : d.exp - 1);
    return r;
}

// The general form with 15 significant digits that fixed patterns fall back
// to for values with more than 18 integer digits.
std::string General15(TDezimal d, const TNumLocale& loc) {
    Runde(d, 15);
    return Scientific(d, 0, 14, loc);
}

std::string FormatPattern(double v, bool grouping, int minDec, int maxDec, bool sci,
                          const TNumLocale& loc) {
    TDezimal d = ToDezimal(v);
    if (sci) return Scientific(d, minDec, maxDec, loc);
    // From 1E18 upwards the text switches to the exponent form, which has no grouping even in the
    // Thousands format.
    if (d.exp > 18) return General15(d, loc);
    return Fixed(d, minDec, maxDec, grouping, loc);
}

// Parsing "1e3" gives the double nearest to the power, whereas pow may be off in the last bits and
// would spoil the mantissa; it serves only when the parse reports an error.
double PowerOfTen(int e) {
    std::string t = "1e" + std::to_string(e);
    double p = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), p);
    if (res.ec != std::errc()) p = std::pow(10.0, e);
    return p;
}

}  // namespace

std::string StripThousands(std::string_view s, char ts) {
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (c != ts) r += c;
    if (r.empty()) return "0";
    if (r == "-") return "-0";
    return r;
}

namespace {

enum class TLesen { Ok, KeineZahl, ZuGross };

TLesen LeseZahl(std::string_view text, const TNumLocale& loc, double& value) {
    // Stripping also turns an empty text into "0" and a lone minus into "-0", so both read as zero
    // instead of failing.
    std::string s = StripThousands(text, loc.ts);
    std::size_t i = 0, n = s.size();
    auto isDigit = [&](std::size_t k) { return k < n && s[k] >= '0' && s[k] <= '9'; };
    while (i < n && s[i] == ' ') ++i;
    bool neg = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    // norm collects the number as from_chars expects it: "." as separator, and no leading sign,
    // because a leading plus would be rejected. The sign is put back at the end.
    std::string norm;
    int mantDigits = 0;
    int magnitude = 0;        // decimal position of the first non-zero digit
    bool nonZero = false;
    int fracZeros = 0;
    while (isDigit(i)) {
        if (s[i] != '0') nonZero = true;
        if (nonZero) ++magnitude;
        norm += s[i++];
        ++mantDigits;
    }
    if (i < n && s[i] == loc.ds) {
        ++i;
        norm += '.';
        while (isDigit(i)) {
            if (!nonZero) {
                if (s[i] == '0')
                    ++fracZeros;
                else
                    nonZero = true;
            }
            norm += s[i++];
            ++mantDigits;
        }
    }
    if (mantDigits == 0) return TLesen::KeineZahl;
    long long exp = 0;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        norm += 'e';
        bool expNeg = false;
        if (i < n && (s[i] == '-' || s[i] == '+')) {
            expNeg = s[i] == '-';
            norm += s[i++];
        }
        // An open exponent such as "1E" is not a number and therefore not too large either, so the
        // typing rules let it stand.
        if (!isDigit(i)) return TLesen::KeineZahl;
        while (isDigit(i)) {
            // The cap keeps exp from overflowing on a long run of digits; its size and sign are
            // all that matter below.
            if (exp < 100000000) exp = exp * 10 + (s[i] - '0');
            norm += s[i++];
        }
        if (expNeg) exp = -exp;
    }
    while (i < n && s[i] == ' ') ++i;
    if (i != n) return TLesen::KeineZahl;
    double v = 0;
    auto res = std::from_chars(norm.data(), norm.data() + norm.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars reports overflow and underflow with the same code, so the decimal position of
        // the first non-zero digit decides: "1E400" gives 401 and is too large, "1E-400" gives
        // -399 and reads as zero.
        long long mag = (magnitude > 0 ? magnitude : -fracZeros) + exp;
        if (mag > 0) return TLesen::ZuGross;
        v = 0;   // below the smallest double: zero
    } else if (res.ec != std::errc() || res.ptr != norm.data() + norm.size()) {
        return TLesen::KeineZahl;
    }
    if (!std::isfinite(v)) return TLesen::ZuGross;
    value = neg ? -v : v;
    return TLesen::Ok;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text, const TNumLocale& loc) {
    double v = 0;
    if (LeseZahl(text, loc, v) != TLesen::Ok) return std::nullopt;
    return v;
}

bool IsNumberTooLarge(std::string_view text, const TNumLocale& loc) {
    double v = 0;
    return LeseZahl(text, loc, v) == TLesen::ZuGross;
}

std::string FormatNumber(double v, TNumberFormat format, int decimals, const TNumLocale& loc) {
    if (!std::isfinite(v)) v = 0;
    decimals = std::clamp(decimals, -1, 14);

    // Zero has no logarithm and takes the scientific pattern further down, giving "0E0".
    if (format == TNumberFormat::Engineering && v != 0) {
        // The exponent is a multiple of three cut towards zero, so small values keep a mantissa
        // below 1: 12345 becomes 12,345E3 and 0.00012 becomes 0,12E-3.
        int e = 3 * static_cast<int>(std::trunc(std::log10(std::fabs(v)) / 3));
        double m = v / PowerOfTen(e);
        // 15 significant digits in all; the sign does not count as one.
        int n = 14;
        // One decimal is given up for each further integer digit: a mantissa of 12.345 leaves room
        // for 13, one of 123.45 for 12.
        if (std::fabs(m) > 9) --n;
        if (std::fabs(m) > 99) --n;
        if (decimals != -1 && decimals < n) n = decimals;
        TDezimal d = ToDezimal(m);
        std::string mant = decimals == -1 ? Fixed(d, 0, n, false, loc)
                           : decimals == 0 ? Fixed(d, 0, 0, false, loc)
                                           : Fixed(d, n, n, false, loc);
        return mant + "E" + std::to_string(e);
    }

    bool grouping = format == TNumberFormat::Thousands;
    bool sci = format == TNumberFormat::Scientific || format == TNumberFormat::Engineering;
    int minDec = decimals > 0 ? decimals : 0;
    int maxDec = decimals == -1 ? 14 : decimals;
    std::string r = FormatPattern(v, grouping, minDec, maxDec, sci, loc);

    // At most 15 significant digits; zeros stand in for requested decimals
    // beyond them.
    std::size_t dsPos = r.find(loc.ds);
    if (r.find('E') == std::string::npos && dsPos != std::string::npos) {
        int k = static_cast<int>(std::count_if(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(dsPos),
                                               [](char c) { return c >= '0' && c <= '9'; }));
        int room = std::max(0, 15 - k);
        if (decimals == -1) {
            // With 14 decimals 1234.1 would show its binary remainder as 1234,09999999999991; four
            // integer digits leave room for 11 decimals, which gives 1234,1.
            r = FormatPattern(v, grouping, 0, room, false, loc);
        } else if (decimals > room) {
            // 1234.1 with 14 decimals is formatted with 11 and then filled up with three zeros.
            // When no room is left the text has no separator yet, so it is added first.
            r = FormatPattern(v, grouping, room, room, false, loc);
            if (r.find(loc.ds) == std::string::npos) r += loc.ds;
            r.append(static_cast<std::size_t>(decimals - room), '0');
        }
    }
    return r;
}

}  // namespace px
