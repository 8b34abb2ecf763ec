#include "foundation/cp1252.h"

#include <gtest/gtest.h>

#include <string>

using namespace px;

namespace {

struct PfadFall {
    const char* name;
    std::string pfad;   // as the file system names it
    std::string text;   // as our texts carry it
};

class AnsiPfadFaelle : public ::testing::TestWithParam<PfadFall> {};

TEST_P(AnsiPfadFaelle, GivesTheWindows1252Text) {
    const PfadFall& f = GetParam();
    EXPECT_EQ(AnsiPfad(f.pfad), f.text);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, AnsiPfadFaelle,
    ::testing::Values(
        PfadFall{"ascii", "/home/regen/mai 2024.md", "/home/regen/mai 2024.md"},
        PfadFall{"umlauts", "/Niederschl\xC3\xA4ge J\xC3\xBCrgen/\xC3\x84\xC3\x96\xC3\x9C\xC3\xB6.md",
                 "/Niederschl\xE4ge J\xFCrgen/\xC4\xD6\xDC\xF6.md"},
        PfadFall{"sharp_s", "Gr\xC3\xB6\xC3\x9F" "e.md", "Gr\xF6\xDF" "e.md"},
        // Characters of the code page's 0x80 row: euro sign and en dash.
        PfadFall{"cp1252_row", "\xE2\x82\xAC \xE2\x80\x93", "\x80 \x96"},
        // Not in Windows-1252: one '?' each, whatever their length in UTF-8.
        PfadFall{"outside", "\xC5\x81\xC3\xB3" "d\xC5\xBA \xF0\x9F\x8C\xA7", "?\xF3" "d? ?"},
        // No UTF-8: the bytes stay, as a name written in Windows-1252 was meant.
        PfadFall{"windows_1252_bytes", "Gr\xF6\xDF" "e \xE4.md", "Gr\xF6\xDF" "e \xE4.md"},
        PfadFall{"cut_sequence", "a\xC3", "a\xC3"},
        PfadFall{"lone_continuation", "\xA4x", "\xA4x"},
        PfadFall{"overlong_slash", "\xC0\xAF", "\xC0\xAF"},
        PfadFall{"surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
        PfadFall{"past_unicode", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},
        PfadFall{"empty", "", ""}),
    [](const ::testing::TestParamInfo<PfadFall>& i) { return std::string(i.param.name); });

// Every character of Windows-1252 written as UTF-8 comes back as its byte.
TEST(AnsiPfad, EveryCodePageCharacterRoundTrips) {
    for (int b = 0x20; b <= 0xFF; ++b) {
        const char32_t u = UnicodeAusCp1252(static_cast<unsigned char>(b));
        std::string utf8;
        if (u < 0x80) {
            utf8 += static_cast<char>(u);
        } else if (u < 0x800) {
            utf8 += static_cast<char>(0xC0 | (u >> 6));
            utf8 += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (u >> 12));
            utf8 += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (u & 0x3F));
        }
        EXPECT_EQ(AnsiPfad(utf8), std::string(1, static_cast<char>(b))) << "byte " << b;
    }
}

}  // namespace
