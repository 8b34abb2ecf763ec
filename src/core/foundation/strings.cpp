/*
 * Classifies, filters, trims, pads and converts texts, and splits, checks and builds file names.
 * The character filters share tables of 256 flags built at compile time, so a test is one lookup
 * by unsigned byte. Number conversions go through to_chars, from_chars or digit loops, so no
 * locale can change the decimal point. Nothing is kept between calls; only DateiExists and its
 * caller FreeDateiName ask the file system.
 */
#include "foundation/strings.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace px {

namespace {

using CharSet = std::array<bool, 256>;

constexpr CharSet MakeSet(std::string_view chars) {
    CharSet set{};
    // Where char is signed, a byte such as 0xE4 would be a negative index without the cast.
    for (char c : chars) set[static_cast<unsigned char>(c)] = true;
    return set;
}

// Both ends belong to the range. The counter is an int so that a range up to 255 ends; an unsigned
// char would wrap to 0 and loop on.
constexpr CharSet AddRange(CharSet set, int from, int to) {
    for (int c = from; c <= to; ++c) set[c] = true;
    return set;
}

constexpr CharSet kZahl = MakeSet("+,-.0123456789");
constexpr CharSet kGanzzahl = MakeSet("+-0123456789");
constexpr CharSet kDatumZeit = MakeSet("-./0123456789:");
constexpr CharSet kName = AddRange(AddRange(MakeSet("$-0123456789=_"), 'A', 'Z'), 'a', 'z');

// Paths are the file system's bytes (UTF-8 here), so every byte above 127 may be
// part of a letter: the filter only acts on ASCII.
constexpr CharSet MakePfad() { return AddRange(AddRange(AddRange(CharSet{}, 32, 58), 63, 125), 128, 255); }
// Leaves out the control codes, ';', '<', '=', '>', '~' and code 127. '/' stays in, so whole paths
// pass the filter.
constexpr CharSet kPfad = MakePfad();

// Not in the set: codes up to 32, '#', '$', everything from '+' to ';' (digits, signs and
// separators), '^' and 255. Letters are in it, so "1E5" counts as containing a foreign character.
constexpr CharSet kFremd = AddRange(AddRange(AddRange(AddRange(CharSet{}, 33, 34), 37, 42), 60, 93), 95, 254);

inline bool In(const CharSet& set, char c) { return set[static_cast<unsigned char>(c)]; }

bool AllIn(const CharSet& set, std::string_view s) {
    for (char c : s)
        if (!In(set, c)) return false;
    return true;
}

// With drop set the replacement is never used, which is why some callers pass 0 for it. The result
// has at most as many bytes as s, so one reservation is enough.
std::string Keep(const CharSet& set, std::string_view s, bool drop, char replacement) {
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        if (In(set, c))
            r += c;
        else if (!drop)
            r += replacement;
    }
    return r;
}

std::string Swap(std::string_view s, char from, char to) {
    std::string r(s);
    for (char& c : r)
        if (c == from) c = to;
    return r;
}

// Upper case of ASCII and the Latin letters of Windows-1252, for case-free search.
inline unsigned char FoldCase(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    // 0xE0..0xFE lie 32 above their capitals. 0xF7 is the division sign and would fold to the
    // multiplication sign 0xD7; 0xFF stays out because its capital is not 32 below it.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    return c;
}

}  // namespace

// Adding 1 makes the position 1-based and frees 0 for "not found": 'a' in "abc" gives 1.
std::size_t CharPos(char c, std::string_view s) {
    std::size_t p = s.find(c);
    return p == std::string_view::npos ? 0 : p + 1;
}

std::size_t LastCharPos(char c, std::string_view s) {
    std::size_t p = s.rfind(c);
    return p == std::string_view::npos ? 0 : p + 1;
}

// Bytes above 127 stay as they are, so accented letters keep their case here, unlike in FoldCase.
std::string UpperStr(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return r;
}

bool HasKomma(std::string_view s) { return s.find(',') != std::string_view::npos; }

bool HasFremdzeichen(std::string_view s) {
    for (char c : s)
        if (In(kFremd, c)) return true;
    return false;
}

bool IsZahlText(std::string_view s) { return AllIn(kZahl, s); }
bool IsDatumZeitText(std::string_view s) { return AllIn(kDatumZeit, s); }

std::string DelBlanks(std::string_view s) { return DelChar(s, ' '); }

std::string DelBlanksTabs(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (c != ' ' && c != '\t') r += c;
    return r;
}

namespace {
// The cast keeps bytes above 127, negative where char is signed, from passing as <= 32 and being
// trimmed away.
inline bool IsCtrlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string TrimL(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsCtrlOrBlank(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string TrimR(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && IsCtrlOrBlank(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

std::string TrimLR(std::string_view s) { return TrimR(TrimL(s)); }

// The loop stops one short of the end, so a text of three blanks gives one blank, not "".
std::string TrimLBlanksTabs(std::string_view s) {
    std::size_t i = 0;
    while (i + 1 < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return std::string(s.substr(i));
}

std::string CtrlToBlank(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return r;
}

std::string DelChar(std::string_view s, char c) {
    std::string r;
    r.reserve(s.size());
    for (char x : s)
        if (x != c) r += x;
    return r;
}

// A position inside the text replaces that one character, 0 inserts in front, and a position past
// the end appends. For "abc" and "XY": position 2 gives "aXYc", 0 gives "XYabc" and 4 gives
// "abcXY".
std::string ReplaceCharAt(std::string_view s, std::size_t pos, std::string_view insertion) {
    std::string r(s);
    if (pos >= 1 && pos <= r.size()) {
        r.replace(pos - 1, 1, insertion);
    } else if (pos > r.size()) {
        r += insertion;   // nothing to delete; the insertion goes at the end
    } else {
        r.insert(0, insertion);
    }
    return r;
}

std::string ReplaceStr(std::string_view s, std::string_view oldText, std::string_view newText,
                       bool ignoreCase, bool replaceAll) {
    // An empty search text would match everywhere and move i by nothing, so the loop below would
    // not end.
    if (oldText.empty()) return std::string(s);
    auto matchAt = [&](std::size_t i) {
        if (i + oldText.size() > s.size()) return false;
        for (std::size_t k = 0; k < oldText.size(); ++k) {
            unsigned char a = static_cast<unsigned char>(s[i + k]);
            unsigned char b = static_cast<unsigned char>(oldText[k]);
            if (ignoreCase ? FoldCase(a) != FoldCase(b) : a != b) return false;
        }
        return true;
    };
    std::string r;
    r.reserve(s.size());
    std::size_t i = 0;
    bool replaced = false;
    while (i < s.size()) {
        // Matches are taken from the left without overlap, and inserted text is not searched
        // again: "aa" to "b" in "aaa" gives "ba". Once the single replacement is done, the rest is
        // copied without comparing.
        if ((!replaced || replaceAll) && matchAt(i)) {
            r += newText;
            i += oldText.size();
            replaced = true;
        } else {
            r += s[i++];
        }
    }
    return r;
}

std::string PadL(std::string_view s, std::size_t length, char fill) {
    if (s.size() >= length) return std::string(s);
    return std::string(length - s.size(), fill) + std::string(s);
}

std::string PadR(std::string_view s, std::size_t length, char fill) {
    std::string r(s);
    if (r.size() < length) r.append(length - r.size(), fill);
    return r;
}

std::string PunktZuKomma(std::string_view s) { return Swap(s, '.', ','); }
std::string KommaZuPunkt(std::string_view s) { return Swap(s, ',', '.'); }
std::string PunktZuDoppelpunkt(std::string_view s) { return Swap(s, '.', ':'); }

std::string NurNamenZeichen(std::string_view s, bool drop) { return Keep(kName, s, drop, '_'); }
std::string NurZahlZeichen(std::string_view s) { return Keep(kZahl, s, true, 0); }
std::string NurGanzzahlZeichen(std::string_view s) { return Keep(kGanzzahl, s, true, 0); }
std::string NurDatumZeichen(std::string_view s, bool drop) { return Keep(kDatumZeit, s, drop, '0'); }
std::string NurPfadZeichen(std::string_view s, bool drop) { return Keep(kPfad, s, drop, '_'); }

// Blanks become '0' and other characters that are neither digits nor ':' become ':', so "12.30"
// gives "12:30". A text without any ':' is then split by its length: " 93015" gives "09:30:15" and
// "0930" gives "09:30:00".
std::string NormalizeZeitText(std::string_view s) {
    std::string t;
    t.reserve(s.size());
    for (char c : s) {
        if ((c >= '0' && c <= '9') || c == ':')
            t += c;
        else if (c == ' ')
            t += '0';
        else
            t += ':';
    }
    if (t.find(':') == std::string::npos) {
        if (t.size() == 6)
            t = t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2);
        else if (t.size() == 4)
            t = t.substr(0, 2) + ":" + t.substr(2, 2) + ":00";
    }
    // hh:mm:ss has eight characters; a longer text is no time and gives "".
    if (t.size() >= 9) t.clear();
    return t;
}

double RundeAuf(int decimals, double value) {
    if (decimals < 0) decimals = 0;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Beyond 2^53 every double is whole at this scale: nothing left to round.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9007199254740992.0) return value;
    // nearbyint follows the current rounding mode, by default ties to even: 0.125 with two
    // decimals scales to 12.5, rounds to 12 and gives 0.12.
    return std::nearbyint(scaled) / scale;
}

std::string FloatToStrFix(double value, int decimals, int width) {
    decimals = std::clamp(decimals, 0, 1000);
    // Sign, up to 309 whole digits, point, decimals.
    std::string r(static_cast<std::size_t>(decimals) + 320, '\0');
    const auto res = std::to_chars(r.data(), r.data() + r.size(), value, std::chars_format::fixed, decimals);
    r.resize(res.ec == std::errc() ? static_cast<std::size_t>(res.ptr - r.data()) : 0);
    // A negative width must become 0 first, since the cast would turn it into a huge size.
    const auto breite = static_cast<std::size_t>(std::max(width, 0));
    if (r.size() < breite) r.insert(0, breite - r.size(), ' ');
    return r;
}

// Fills the width with as many decimals as fit beside the whole part and the point. For 3.14159 in
// width 8 the whole part takes one column, so d = 8 - 1 - 1 = 6 and the text is "3.141590".
std::string FloatToStrBreite(int width, bool cut, double value) {
    if (width < 0) width = 0;
    // Length of the whole part written as an integer, with its sign.
    const double whole = std::trunc(value);
    // Below 1e18 the value fits a long long. Larger values, infinity and NaN fail the comparison
    // and take the other branch, because casting them could be undefined.
    const std::string ganz = std::fabs(whole) < 1e18 ? std::to_string(static_cast<long long>(whole))
                                                     : FloatToStrFix(whole, 0);
    const int k = static_cast<int>(ganz.size());
    const int d = std::clamp(width - k - 1, 0, 300);
    std::string r = FloatToStrFix(RundeAuf(d, value), d, std::min(width, 400));
    // A whole part too long for the width leaves d at 0 and the text wider than asked: 1234567 in
    // width 5 gives "12345" with cut and all seven digits without.
    if (cut && r.size() > static_cast<std::size_t>(width)) r.resize(width);
    return r;
}

// Rounds the decimal digits as text instead of the binary value. 2.675 with two decimals gives
// "2.68", while FloatToStrFix gives "2.67" because the stored double lies slightly below 2.675.
std::string FestText(double x, int breite, int stellen) {
    stellen = std::clamp(stellen, 0, 20);
    const auto pad = [breite](std::string s) {
        return PadL(s, static_cast<std::size_t>(std::max(breite, 0)), ' ');
    };
    if (!std::isfinite(x)) return pad(FloatToStrFix(x, stellen));
    // The shortest decimal form that reads back as x, then rounded as written.
    char b[400];
    // The sign is left off here and put back at the end. The longest fixed forms of a double, tiny
    // values with over 300 zeros after the point, fit in the 400 bytes.
    const auto r = std::to_chars(b, b + sizeof b, std::fabs(x), std::chars_format::fixed);
    std::string ziffern(b, r.ptr);
    const std::size_t punkt = ziffern.find('.');
    std::string ganz = ziffern.substr(0, punkt);
    std::string bruch = punkt == std::string::npos ? std::string() : ziffern.substr(punkt + 1);
    bool auf = false;
    if (bruch.size() > static_cast<std::size_t>(stellen)) {
        // The first dropped digit alone decides: 5 or more rounds up, whatever follows it.
        auf = bruch[static_cast<std::size_t>(stellen)] >= '5';
        bruch.resize(static_cast<std::size_t>(stellen));
    } else {
        bruch.append(static_cast<std::size_t>(stellen) - bruch.size(), '0');
    }
    // Whole part and fraction are joined so that a carry can run across the point. 9.996 with two
    // decimals becomes "999", rounds up to "000", gets a leading '1' and is split again as "10"
    // and "00".
    std::string zahl = ganz + bruch;
    if (auf) {
        std::size_t i = zahl.size();
        while (i > 0 && zahl[i - 1] == '9') zahl[--i] = '0';
        if (i == 0)
            zahl.insert(zahl.begin(), '1');
        else
            ++zahl[i - 1];
    }
    // Split from the right, because the carry may have lengthened the whole part while the number
    // of decimals stays the same.
    std::string text = zahl.substr(0, zahl.size() - bruch.size());
    if (stellen > 0) text += "." + zahl.substr(zahl.size() - bruch.size());
    // No "-0.00": a value that rounds to zero has no sign.
    if (x < 0 && zahl.find_first_not_of('0') != std::string::npos) text.insert(text.begin(), '-');
    return pad(text);
}

bool ValInt(std::string_view s, std::int32_t& value) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i == s.size()) {
        value = 0;
        return false;
    }
    bool negative = false;
    if (s[i] == '-' || s[i] == '+') {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    // A prefix comes after the sign, so "-$1F" is valid. The "0x" form is tested separately
    // because a lone leading 0 is an ordinary digit.
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // A negative decimal may reach 2147483648, one more than a positive one. Hex may use all 32
    // bits, so "$FFFFFFFF" gives -1.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    std::uint64_t v = 0;
    bool any = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        // v never exceeds 32 bits, so this cannot overflow 64. The test comes before v takes the
        // digit, so "2147483648" returns false with the 214748364 read so far.
        const std::uint64_t next = v * (hex ? 16 : 10) + digit;
        if (next > limit) {
            value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
            return false;
        }
        v = next;
        any = true;
    }
    // Also reached by a sign or prefix without digits, and by trailing blanks, which count as left
    // over.
    if (i < s.size() || !any) {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return false;
    }
    if (hex) {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        // Negated as unsigned, where wrapping is defined; "-$1" gives -1.
        if (negative) value = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v));
    } else {
        // The detour over 64 bits lets 2147483648 be negated without overflow.
        value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(v))
                         : static_cast<std::int32_t>(v);
    }
    return true;
}

bool ValFloat(std::string_view s, double& value) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    const std::size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t mantissa = i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    // One digit on either side of the point is enough, so "5." and ".5" convert while "." and "-"
    // do not.
    if (digits == 0) {
        value = 0;
        return false;
    }
    std::size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t expDigits = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
        // An exponent counts only with digits behind it. For "1e+" the end stays before the 'e',
        // so value is 1 and the result false.
        if (j > expDigits) end = j;
    }
    // from_chars takes no leading '+' and no bare trailing '.', so feed it a clean copy.
    std::string clean(s.substr(mantissa, end - mantissa));
    double v = 0;
    auto res = std::from_chars(clean.data(), clean.data() + clean.size(), v);
    // A number outside the range of a double, such as "1e999", ends up here as 0 and false.
    if (res.ec != std::errc()) {
        value = 0;
        return false;
    }
    // At least one digit was found, so start is a valid index. Negating afterwards also keeps the
    // sign of "-0".
    if (s[start] == '-') v = -v;
    value = v;
    return end == s.size();
}

// stat follows links, so a dangling link counts as absent; devices and pipes count as existing.
bool DateiExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// dir keeps its slash and ext its dot, so dir + name + ext gives the path back: "/a/b.tar.gz"
// becomes "/a/", "b.tar" and ".gz". The dot is looked for after the last slash only, so "/a.d/b"
// has no extension. path must not view one of the outputs, since writing dir would change the text
// still being read.
void SplitDateiName(std::string_view path, std::string& dir, std::string& name, std::string& ext) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    dir.assign(path.substr(0, nameStart));
    std::string_view file = path.substr(nameStart);
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos) {
        name.assign(file);
        ext.clear();
    } else {
        name.assign(file.substr(0, dot));
        ext.assign(file.substr(dot));
    }
}

std::string DateiName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string DateiNameOhneExt(std::string_view path) {
    std::string dir, name, ext;
    SplitDateiName(path, dir, name, ext);
    return name;
}

bool IsDateiNameOk(std::string_view name) {
    if (DelBlanks(name).empty()) return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32 || !In(kPfad, c)) return false;
    // Rejects names that are all extension, such as ".txt", and those ending in a slash.
    return !DateiNameOhneExt(name).empty();
}

std::string NormalizeVerzeichnis(std::string_view dir) {
    std::string r = NurPfadZeichen(dir, true);
    // An empty text stays empty; a slash added to it would name the root directory.
    if (!r.empty() && r.back() != '/') r += '/';
    return r;
}

// Builds a base of at most seven characters plus one digit: "Plan 1" with ext "txt" gives
// "Plan1_0.txt", then "Plan1_1.txt" if that exists. A shorter base gets a single '_', not padding
// up to seven. With all ten digits taken, the candidate ending in 9 comes back. The file is not
// created, so the name is free only at the moment of the test.
std::string FreeDateiName(std::string_view name, std::string_view dir, std::string_view ext) {
    std::string base = NurNamenZeichen(DelBlanks(name), true);
    if (base.size() > 7) base.resize(7);
    if (base.size() < 7) base += '_';
    std::string prefix(dir);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::string extension;
    if (!ext.empty() && ext.front() != '.') extension = ".";
    extension += ext;
    std::string candidate;
    for (char digit = '0'; digit <= '9'; ++digit) {
        candidate = prefix;
        candidate += base;
        candidate += digit;
        candidate += extension;
        if (!DateiExists(candidate)) break;
    }
    return candidate;
}

// Keeps the start of the directory and the full file name. "/home/user/docs/a.txt" with maxLength
// 15 keeps 15 - 5 - 3 = 7 characters and gives "/home/u../a.txt". If not even one directory
// character fits, the bare file name is returned, which may be longer than maxLength.
std::string KurzPfad(std::string_view path, std::size_t maxLength) {
    if (path.size() <= maxLength) return std::string(path);
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    std::string_view file = path.substr(nameStart);
    std::string_view dir = path.substr(0, nameStart);
    if (maxLength > 3 && file.size() < maxLength - 3) {
        const std::size_t keep = maxLength - file.size() - 3;
        return std::string(dir.substr(0, keep)) + "../" + std::string(file);
    }
    return std::string(file);
}

}  // namespace px
