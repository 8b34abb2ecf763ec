// Number texts of the numeric edit: the four display formats, the reading of
// a typed text and the stripping of thousand separators. Plain C++, no Qt, so
// that every rule can be checked without a window. Texts hold single-byte
// characters; the separators come from the caller's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace px {

enum class TNumberFormat { Standard, Thousands, Scientific, Engineering };

struct TNumLocale {
    char ds = ',';   // decimal separator
    char ts = '.';   // thousand separator
};

inline constexpr TNumLocale kDeutschLocale{',', '.'};
inline constexpr TNumLocale kCLocale{'.', ','};

// The text without thousand separators; "" becomes "0" and "-" becomes "-0".
std::string StripThousands(std::string_view s, char ts);

// Reads a number as typed: optional blanks, sign, digits with at most one
// decimal separator, optional exponent "E"/"e" with sign and at least one
// digit, optional blanks. Thousand separators are stripped first. Nothing
// when the text is not a number or its value does not fit a double.
std::optional<double> ParseNumber(std::string_view text, const TNumLocale& loc);

// Whether a text is a number whose value does not fit a double.
bool IsNumberTooLarge(std::string_view text, const TNumLocale& loc);

// The display text of v. decimals: -1 = as many as needed (at most 15
// significant digits), 0..14 = exactly that many. Non-finite values give "0".
std::string FormatNumber(double v, TNumberFormat format, int decimals, const TNumLocale& loc);

}  // namespace px
