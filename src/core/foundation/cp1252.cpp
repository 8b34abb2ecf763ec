/*
 * Translates characters between Windows-1252 and Unicode: the codes 0x80..0x9F go through a
 * 32-entry table, the others keep their value. AnsiPfad walks a path byte by byte, decodes each
 * multi-byte sequence with Utf8Zeichen and writes it as one byte through Cp1252AusUnicode.
 */
#include "foundation/cp1252.h"

#include <algorithm>

namespace px {

namespace {

// 0x80..0x9F.
constexpr char16_t kCp1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The length of the UTF-8 sequence at s[i] and its character; 0 when the
// bytes there are no well-formed sequence (overlong forms, surrogates and
// characters past U+10FFFF included).
std::size_t Utf8Zeichen(std::string_view s, std::size_t i, char32_t& u) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    std::size_t n = 0;
    char32_t min = 0;
    // 0xC0 and 0xC1 could only start overlong forms, so the two-byte range begins at 0xC2.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        min = 0x80;
        u = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        min = 0x800;
        u = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        min = 0x10000;
        u = c & 0x07;
    } else {
        return 0;
    }
    // Tested before the following bytes are read, so a sequence cut off at the end of the text
    // stays within bounds.
    if (s.size() - i < n) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        u = (u << 6) | (b(k) & 0x3F);
    }
    // E0 80 80 decodes to 0, below its minimum 0x800; F4 90 80 80 decodes to 0x110000, past the
    // last character.
    if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

char32_t UnicodeAusCp1252(unsigned char c) {
    if (c >= 0x80 && c < 0xA0) return kCp1252[c - 0x80];
    return c;
}

char Cp1252AusUnicode(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    // 0x20AC sits at index 0 and so becomes byte 0x80.
    for (int i = 0; i < 32; ++i)
        if (kCp1252[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}

std::string AnsiPfad(std::string_view pfad) {
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (std::all_of(pfad.begin(), pfad.end(), ascii)) return std::string(pfad);
    std::string text;
    text.reserve(pfad.size());
    for (std::size_t i = 0; i < pfad.size();) {
        char32_t u = 0;
        // n is 0 or at least 2, so both branches move i forward. C3 A4 becomes the single byte E4.
        if (const std::size_t n = ascii(pfad[i]) ? 0 : Utf8Zeichen(pfad, i, u)) {
            text += Cp1252AusUnicode(u);
            i += n;
        } else {
            text += pfad[i++];
        }
    }
    return text;
}

}  // namespace px
