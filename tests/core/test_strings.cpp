/*
 * Pins down the text, number, path and column helpers with tables of inputs and expected results.
 * Many inputs are edge cases: empty text, positions outside the text, rounding ties, overflow and
 * single-byte umlauts. The simple text functions share one parameterised test, the others loop
 * over local tables or check directly. Number formatting is also compared with the C library on
 * pseudo-random values, and the search for an unused file name works on real files in a temporary
 * folder.
 */
#include "foundation/strings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

namespace fs = std::filesystem;
using namespace px;

namespace {

// The function is held as std::function so that the table can mix plain functions with lambdas
// that fix a second argument.
struct TextCase {
    const char* name;
    std::function<std::string(std::string_view)> fn;
    std::string in;
    std::string out;
};

class TextRoutines : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextRoutines, GiveTheExpectedText) {
    const TextCase& c = GetParam();
    EXPECT_EQ(c.fn(c.in), c.out) << c.name << " of '" << c.in << "'";
}

std::string Long(std::size_t n, char c) { return std::string(n, c); }

// Some results are easy to break by accident. TrimLBlanksTabs keeps the last character, so three
// blanks leave one. NormalizeZeitText turns a blank into 0, so "7 30" becomes "70:30:00"; it adds
// seconds to four bare digits but not to "07.30", and returns three digits unchanged.
// NurDatumZeichen in keep mode puts a 0 for each character it rejects: the blank and "Mai" in "12
// Mai" give "0000" after the 12.
INSTANTIATE_TEST_SUITE_P(
    Table, TextRoutines,
    ::testing::Values(
        TextCase{"DelBlanks", DelBlanks, " 1 2 ", "12"},
        TextCase{"DelBlanksTabs", DelBlanksTabs, " 1\t2 \t", "12"},
        TextCase{"TrimLBlanksTabs", TrimLBlanksTabs, "   ", " "},
        TextCase{"TrimLBlanksTabs", TrimLBlanksTabs, "\tx", "x"},
        TextCase{"TrimLBlanksTabs", TrimLBlanksTabs, " \t x y ", "x y "},
        TextCase{"TrimLR", TrimLR, "\t\r a b \n", "a b"},
        TextCase{"TrimL", TrimL, "\x01 ab ", "ab "},
        TextCase{"TrimR", TrimR, " ab \x1f", " ab"},
        TextCase{"CtrlToBlank", CtrlToBlank, "a\tb\x01", "a b "},
        TextCase{"NormalizeZeitText", NormalizeZeitText, "0730", "07:30:00"},
        TextCase{"NormalizeZeitText", NormalizeZeitText, "073015", "07:30:15"},
        TextCase{"NormalizeZeitText", NormalizeZeitText, "7 30", "70:30:00"},
        TextCase{"NormalizeZeitText", NormalizeZeitText, "07.30", "07:30"},
        TextCase{"NormalizeZeitText", NormalizeZeitText, "12:30:45:1", ""},
        TextCase{"NormalizeZeitText", NormalizeZeitText, "123", "123"},
        TextCase{"NurZahlZeichen", NurZahlZeichen, "a-1,5 mm", "-1,5"},
        TextCase{"NurGanzzahlZeichen", NurGanzzahlZeichen, "+1.5e3", "+153"},
        TextCase{"NurNamenZeichen drop", [](std::string_view s) { return NurNamenZeichen(s, true); },
                 "St.\xe4tion 1=$", "Sttion1=$"},
        TextCase{"NurNamenZeichen keep", [](std::string_view s) { return NurNamenZeichen(s, false); },
                 "a b.c", "a_b_c"},
        TextCase{"NurDatumZeichen keep", [](std::string_view s) { return NurDatumZeichen(s, false); },
                 "12 Mai", "120000"},
        TextCase{"NurDatumZeichen drop", [](std::string_view s) { return NurDatumZeichen(s, true); },
                 "3-Jan/05 7:00", "3-/057:00"},
        TextCase{"NurPfadZeichen keep", [](std::string_view s) { return NurPfadZeichen(s, false); },
                 "/a;b<c~\x7f\xe4", "/a_b_c__\xe4"},
        TextCase{"PunktZuKomma", PunktZuKomma, "1.5.6", "1,5,6"},
        TextCase{"KommaZuPunkt", KommaZuPunkt, "1,5", "1.5"},
        TextCase{"PunktZuDoppelpunkt", PunktZuDoppelpunkt, "07.30", "07:30"},
        TextCase{"UpperStr", UpperStr, "ab\xe4z", "AB\xe4Z"},
        // No 255-character limit: long texts are handled in full.
        TextCase{"DelBlanks long", DelBlanks, Long(300, ' ') + "x" + Long(300, ' '), "x"},
        TextCase{"KommaZuPunkt long", KommaZuPunkt, Long(400, ','), Long(400, '.')}));

TEST(CharacterClasses, TextTests) {
    EXPECT_FALSE(HasFremdzeichen("12.05.2005"));
    EXPECT_FALSE(HasFremdzeichen("-1,5"));
    EXPECT_FALSE(HasFremdzeichen("07:30"));
    // Punctuation and blanks do not count as foreign characters; the letters and the byte \xe4 in
    // the next cases do.
    EXPECT_FALSE(HasFremdzeichen("# $^;"));
    EXPECT_TRUE(HasFremdzeichen("12 Mai 05"));
    EXPECT_TRUE(HasFremdzeichen("1\xe4"));
    EXPECT_FALSE(HasFremdzeichen("\xff"));   // code 255 is not in the class
    // Empty text passes as a number here, whereas ValInt and ValFloat refuse it.
    EXPECT_TRUE(IsZahlText(""));
    EXPECT_TRUE(IsZahlText("-1,5"));
    EXPECT_FALSE(IsZahlText("1 5"));
    EXPECT_TRUE(IsDatumZeitText("12.05.2005"));
    EXPECT_FALSE(IsDatumZeitText("12.05.2005 07:30"));
    EXPECT_TRUE(HasKomma("1,0"));
    // Positions count from 1, which leaves 0 free to mean "not found". In "12.05.05" the points
    // are at 3 and 6.
    EXPECT_EQ(CharPos('.', "12.05.05"), 3u);
    EXPECT_EQ(LastCharPos('.', "12.05.05"), 6u);
    EXPECT_EQ(CharPos('x', "12.05.05"), 0u);
    std::string longText(300, 'a');
    longText += '.';
    // The point follows 300 other characters, so a position kept in a single byte would come out
    // wrong.
    EXPECT_EQ(CharPos('.', longText), 301u);
}

TEST(Rewriting, ReplaceAndPad) {
    EXPECT_EQ(ReplaceCharAt("abc", 2, "XY"), "aXYc");
    // A position past the end appends the text instead of failing.
    EXPECT_EQ(ReplaceCharAt("abc", 9, "X"), "abcX");
    EXPECT_EQ(ReplaceStr("a.b.c", ".", "::", false, false), "a::b.c");
    EXPECT_EQ(ReplaceStr("a.b.c", ".", "::", false, true), "a::b::c");
    // The first flag ignores case, the second replaces every match instead of only the first.
    EXPECT_EQ(ReplaceStr("Mai MAI mai", "mai", "05", true, true), "05 05 05");
    EXPECT_EQ(ReplaceStr("Mai MAI mai", "mai", "05", false, true), "Mai MAI 05");
    // Ignoring case also pairs the single-byte umlauts \xc4 and \xe4, although UpperStr in the
    // table above leaves \xe4 as it is.
    EXPECT_EQ(ReplaceStr("M\xe4rz", "\xc4R", "03", true, false), "M03z");
    // An empty search text matches nothing, so the input comes back unchanged.
    EXPECT_EQ(ReplaceStr("aaa", "", "x", false, true), "aaa");
    EXPECT_EQ(ReplaceStr("aaa", "a", "aa", false, true), "aaaaaa");   // no re-scan of the insertion
    EXPECT_EQ(PadL("7", 3, '0'), "007");
    // Padding only lengthens; text already wider than the field is not cut.
    EXPECT_EQ(PadL("1234", 3, '0'), "1234");
    EXPECT_EQ(PadR("ab", 4, ' '), "ab  ");
}

// The value is checked for refused texts too, because ValInt leaves a partial result that callers
// can see.
struct IntCase {
    const char* text;
    bool ok;
    std::int32_t value;
};

TEST(ValInt, FollowsTheProgramsIntegerRule) {
    // A refused text yields the digits read up to the fault, without the sign: "-12 " gives 12
    // because of the trailing blank. In "2147483648" the last digit would pass the 32-bit limit,
    // so 214748364 remains. Leading blanks are accepted, trailing ones are not.
    const IntCase cases[] = {
        {"42", true, 42},
        {"  -17", true, -17},
        {"+5", true, 5},
        {"$1F", true, 31},
        {"0x10", true, 16},
        {"X10", true, 16},
        {"-$10", true, -16},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 214748364},   // beyond 32 bits: digits read so far
        {"12a", false, 12},
        {"-12 ", false, 12},                // partial value has no sign
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"1.5", false, 1},
    };
    for (const IntCase& c : cases) {
        // A start value that no case expects shows that the output is written on failure as well;
        // empty text must set it to 0.
        std::int32_t v = -999;
        EXPECT_EQ(ValInt(c.text, v), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(v, c.value) << "'" << c.text << "'";
    }
}

TEST(ValFloat, ReadsDecimalPointNumbers) {
    // Like ValInt, a refused text keeps the part read so far: "1,5" stops at the comma with 1.0,
    // and "1.5 " fails on its blank but still gives 1.5.
    struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},  {" -0.25", true, -0.25}, {"+3", true, 3.0}, {".5", true, 0.5},
        {"5.", true, 5.0},   {"1e3", true, 1000.0},   {"2.5E-1", true, 0.25},
        {"1,5", false, 1.0}, {"", false, 0.0},        {"abc", false, 0.0}, {"1.5 ", false, 1.5},
        {"1e999", false, 0.0},                        // beyond a double: refused, no infinity
    };
    for (const auto& c : cases) {
        double v = -999;
        EXPECT_EQ(ValFloat(c.text, v), c.ok) << "'" << c.text << "'";
        EXPECT_DOUBLE_EQ(v, c.value) << "'" << c.text << "'";
    }
}

// Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and 0.25 at one decimal gives 0.2.
// This differs from FestText, which rounds ties away from zero.
TEST(Numbers, RundeAufRoundsHalfToEven) {
    EXPECT_DOUBLE_EQ(RundeAuf(1, 0.25), 0.2);
    EXPECT_DOUBLE_EQ(RundeAuf(1, 0.26), 0.3);
    EXPECT_DOUBLE_EQ(RundeAuf(0, 2.5), 2.0);
    EXPECT_DOUBLE_EQ(RundeAuf(0, 3.5), 4.0);
    EXPECT_DOUBLE_EQ(RundeAuf(0, -2.5), -2.0);
    EXPECT_DOUBLE_EQ(RundeAuf(255, 1.25), 1.25);   // huge scale must not turn into infinity
}

// The decimals fill whatever the width leaves. For 123.456789 in 8 columns, three digits and the
// point leave four decimals; a minus sign takes up a column as well. If the integer part alone is
// too wide, the flag decides: true cuts it to the width, false writes it in full.
TEST(Numbers, FloatToStrBreiteFitsTheWidth) {
    EXPECT_EQ(FloatToStrBreite(8, false, 123.456789), "123.4568");
    EXPECT_EQ(FloatToStrBreite(8, false, -12.5), "-12.5000");
    EXPECT_EQ(FloatToStrBreite(8, false, 123456.789), "123456.8");
    EXPECT_EQ(FloatToStrBreite(8, true, 123456789), "12345678");
    EXPECT_EQ(FloatToStrBreite(8, false, 123456789), "123456789");
    EXPECT_EQ(FloatToStrBreite(6, false, 1.0), "1.0000");
}

// The drop-in for "%*.*f": the same bytes, whatever locale the run has.
TEST(Numbers, FloatToStrFixWritesWhatTheCLocaleWrites) {
    struct Fall {
        double v;
        int stellen, breite;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Fall faelle[] = {
        {3500.5, 3, 8, "3500.500"},
        {5800.25, 3, 8, "5800.250"},
        {123.4, 2, 8, "  123.40"},
        {0.125, 2, 0, "0.12"},          // an exact tie: to even
        {0.375, 2, 0, "0.38"},
        {2.675, 2, 0, "2.67"},          // 2.67499999... in binary
        {2.5, 0, 0, "2"},
        {3.5, 0, 0, "4"},
        {-0.0, 3, 8, "  -0.000"},
        {-0.0004, 3, 0, "-0.000"},
        {-12.5, 1, 3, "-12.5"},         // wider than the width: never cut
        {1e21, 1, 0, "1000000000000000000000.0"},
        {1.0, 0, -4, "1"},
        {inf, 3, 8, "     inf"},
        {-inf, 2, 0, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), 2, 5, "  nan"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FloatToStrFix(f.v, f.stellen, f.breite), f.text) << f.v << " " << f.stellen;
    // The longest finite case: a sign, 309 integer digits, the point and 300 decimals. A fixed
    // buffer that is too small would show here.
    EXPECT_EQ(FloatToStrFix(-std::numeric_limits<double>::max(), 300).size(), 1u + 309 + 1 + 300);

    // Against the C library itself, its decimal point taken as ".".
    std::mt19937_64 zufall(16);
    const char punkt = *std::localeconv()->decimal_point;
    for (int i = 0; i < 20000; ++i) {
        double v;
        const std::uint64_t bits = zufall();
        // Odd rounds read the random bits directly as a double, which covers many magnitudes.
        // Infinities, NaN and values beyond 1e30 are replaced: the upper 53 bits convert exactly,
        // and scaling by 2^-40 puts them between 0 and 8192.
        if (i % 2) {
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v) || std::fabs(v) > 1e30) v = std::ldexp(static_cast<double>(bits >> 11), -40);
        } else {
            // Values with few decimals, where ties and near-ties lie.
            v = static_cast<double>(static_cast<std::int64_t>(bits % 2000001) - 1000000) / 1000.0;
        }
        const int stellen = static_cast<int>(bits % 7);
        // The 1e30 limit keeps the text to a few dozen characters, far below this size.
        char b[400];
        std::snprintf(b, sizeof b, "%9.*f", stellen, v);
        std::string c(b);
        // snprintf writes the decimal point of the current locale, so it is mapped to "." before
        // the comparison.
        for (char& z : c)
            if (z == punkt) z = '.';
        ASSERT_EQ(FloatToStrFix(v, stellen, 9), c) << v;
    }
}

TEST(FestText, RoundsTheDecimalValueHalfAwayFromZero) {
    struct Fall {
        double x;
        int breite, stellen;
        const char* text;
    };
    // Rounding follows the decimal number as a person would write it, not the stored binary value.
    // So 2.675 gives 2.68 and 0.125 gives 0.13, where FloatToStrFix gives 2.67 and 0.12. A
    // negative value that rounds to zero also loses its sign.
    const Fall faelle[] = {
        {0.125, 6, 2, "  0.13"},     // an exact binary half
        {2.675, 6, 2, "  2.68"},     // stored just below 2.675
        {0.1 + 0.2, 6, 2, "  0.30"},
        {-0.004, 6, 2, "  0.00"},    // no "-0.00"
        {-1.005, 8, 2, "   -1.01"},
        {9.9996, 8, 3, "  10.000"},  // carry into a new digit
        {12345.678, 6, 2, "12345.68"},   // wider than the field: not cut
        {7.0, 4, 0, "   7"},
        {23.78, 8, 3, "  23.780"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(FestText(f.x, f.breite, f.stellen), f.text) << f.x;
}

TEST(Paths, SplitAndName) {
    std::string d, n, e;
    // The directory keeps its closing slash and the extension its point, so joining the three
    // parts gives the input again. Only the last point splits the name, which is why "Regen.1"
    // stays whole.
    SplitDateiName("/daten/md/Regen.1.md", d, n, e);
    EXPECT_EQ(d, "/daten/md/");
    EXPECT_EQ(n, "Regen.1");
    EXPECT_EQ(e, ".md");
    // The variables still hold the parts of the first path, so the empty results prove that old
    // content is cleared.
    SplitDateiName("Regen", d, n, e);
    EXPECT_EQ(d, "");
    EXPECT_EQ(n, "Regen");
    EXPECT_EQ(e, "");
    EXPECT_EQ(DateiName("/a/b.c/x.md"), "x.md");
    // The point belongs to the folder "b.c" and must not be taken for the start of an extension.
    EXPECT_EQ(DateiNameOhneExt("/a/b.c/x"), "x");
}

TEST(Paths, IsDateiNameOk) {
    // A name needs something before its extension, with or without a folder. Umlauts pass both as
    // a single byte and as UTF-8, while semicolon, tilde and tab are refused.
    const std::pair<const char*, bool> cases[] = {
        {"", false},        {"   ", false},         {"a;b.md", false}, {"Regen 1.md", true},
        {".md", false},     {"/daten/x.md", true},  {"/daten/.md", false},
        {"a\tb.md", false}, {"M\xfcnster.md", true}, {"a~b.md", false},
        {"M\xc3\xbcnster.md", true},
    };
    for (auto [name, ok] : cases) EXPECT_EQ(IsDateiNameOk(name), ok) << "'" << name << "'";
}

TEST(Paths, NormalizeVerzeichnis) {
    EXPECT_EQ(NormalizeVerzeichnis("/daten"), "/daten/");
    EXPECT_EQ(NormalizeVerzeichnis("/daten/"), "/daten/");
    // A forbidden character is dropped, not replaced by an underscore.
    EXPECT_EQ(NormalizeVerzeichnis("/da;ten"), "/daten/");
    EXPECT_EQ(NormalizeVerzeichnis("d"), "d/");   // no drive-letter rule
    // UTF-8 umlauts from the file dialogs survive (C3 A4 is "ä").
    EXPECT_EQ(NormalizeVerzeichnis("/m\xc3\xbcller/\xe4"), "/m\xc3\xbcller/\xe4/");
    // Empty stays empty; adding the slash would turn "no folder" into the root directory.
    EXPECT_EQ(NormalizeVerzeichnis(""), "");
}

TEST(Paths, KurzPfad) {
    const std::string path = "/abcdefghij/klmnopqrst/uvwxyz12/Datei.md";   // 40 characters
    ASSERT_EQ(path.size(), 40u);
    EXPECT_EQ(KurzPfad(path, 40), path);
    const std::string shortPath = KurzPfad(path, 30);
    // 19 characters of the directory, "../", the name: exactly 30.
    EXPECT_EQ(shortPath, "/abcdefghij/klmnopq../Datei.md");
    // The name takes 8 of the 10 characters, which leaves no room for "../", so the folder is
    // dropped. The name itself is not shortened, even when the limit is only 2.
    EXPECT_EQ(KurzPfad(path, 10), "Datei.md");
    EXPECT_EQ(KurzPfad(path, 2), "Datei.md");
}

TEST(Paths, FreeDateiNameSkipsExistingFiles) {
    const fs::path dir = fs::temp_directory_path() / "px_free_name_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    EXPECT_EQ(FreeDateiName("Station 12", dir.string(), "md"), dir.string() + "/Station0.md");
    // A folder with a closing slash and an extension with its point give the same form as those
    // without.
    EXPECT_EQ(FreeDateiName("ab", dir.string() + "/", ".md"), dir.string() + "/ab_0.md");
    EXPECT_EQ(FreeDateiName("a;b", "", ""), "ab_0");
    // Each stream is a temporary that closes at the end of its statement, so the files exist
    // before the next lookup.
    for (int i = 0; i < 3; ++i) std::ofstream(dir / ("ab_" + std::to_string(i) + ".md")) << "x";
    EXPECT_EQ(FreeDateiName("ab", dir.string(), "md"), dir.string() + "/ab_3.md");
    // With the digits 0 to 9 in use the result is ab_9, a file that exists. A caller that must not
    // overwrite has to check the name with DateiExists.
    for (int i = 3; i < 10; ++i) std::ofstream(dir / ("ab_" + std::to_string(i) + ".md")) << "x";
    EXPECT_EQ(FreeDateiName("ab", dir.string(), "md"), dir.string() + "/ab_9.md");
    EXPECT_TRUE(DateiExists((dir / "ab_9.md").string()));
    EXPECT_FALSE(DateiExists(dir.string()));   // a directory is not a file
    fs::remove_all(dir);
}

}  // namespace

namespace {

TEST(Columns, CutAtTheTextEndAndNeverOutside) {
    // Columns count from 1 and both ends are included, so 1 to 5 returns the blank as well. A
    // range that runs past the end is cut, while one that starts at 0 or is reversed gives empty
    // text.
    EXPECT_EQ(SpaltenVonBis("TEST 0101", 1, 5), "TEST ");
    EXPECT_EQ(SpaltenVonBis("TEST 0101", 6, 20), "0101");
    EXPECT_EQ(SpaltenVonBis("TEST", 5, 9), "");
    EXPECT_EQ(SpaltenVonBis("TEST", 0, 2), "");
    EXPECT_EQ(SpaltenVonBis("TEST", 3, 2), "");
    EXPECT_EQ(ZeichenInSpalte("ABC", 3), 'C');
    EXPECT_EQ(ZeichenInSpalte("ABC", 0), '\0');
    EXPECT_EQ(ZeichenInSpalte("ABC", 4), '\0');
    std::string z = "a\tb\r  ";
    // Has to run before the trim: it turns the carriage return into a blank, so the trim can
    // remove it together with the two after it. In the other order a blank would remain at the
    // end.
    CtrlToBlankInPlace(z);
    TrimRBlanksInPlace(z);
    EXPECT_EQ(z, "a b");
}

}  // namespace
