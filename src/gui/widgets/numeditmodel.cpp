/*
 * Keeps a number as text with a caret and applies one key at a time to it. Typed and pasted
 * characters alike go through Type, which settles the selection, moves the caret behind a sign and
 * then toggles a sign, places a separator or an E, or tries a digit on a copy of the text. A
 * partial selection is removed by repeated Backspace steps of DeleteChar, so both follow the same
 * rules. Regroup works on the finished text, through ParseNumber and FormatNumber.
 */
#include "widgets/numeditmodel.h"

#include <algorithm>
#include <cstdlib>

namespace px {

namespace {

// 1-based position of c, 0 when absent.
int Pos1(const std::string& s, char c) {
    // Used as a caret offset, the result is the slot just behind c: in "12E5" the E gives 3, and
    // text[3] is the 5.
    std::size_t p = s.find(c);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponents whose power of ten a double cannot hold.
constexpr long kExponentGrenze = 309;

long ExponentValue(const std::string& t) {
    long v = 0;
    bool neg = false;
    for (char c : t) {
        if (c == '-')
            neg = true;
        else if (IsDigit(c) && v < 1000000)
            v = v * 10 + (c - '0');
    }
    return neg ? -v : v;
}

}  // namespace

bool TNumEditModel::InsertAt(int pos, char ch) {
    // Inserted digits, separators and E meet the length limit here; sign toggles and overwritten
    // digits change the text directly and are not limited.
    if (maxLength > 0 && static_cast<int>(text.size()) >= maxLength) return false;
    pos = std::clamp(pos, 0, static_cast<int>(text.size()));
    text.insert(static_cast<std::size_t>(pos), 1, ch);
    selStart = pos + 1;
    selLength = 0;
    return true;
}

bool TNumEditModel::Type(char ch, bool punktIstDezimal) {
    if (ch == '.' && punktIstDezimal && decimals != 0) ch = loc.ds;
    const bool digit = IsDigit(ch);
    if (!(ch == '-' || digit || ch == 'E' || ch == 'e' || ch == loc.ds)) return false;
    if (ch == loc.ds && decimals == 0) return false;
    if (ch == 'e') ch = 'E';

    if (ch == 'E' || ch == loc.ds)
        selLength = 0;
    else
        DeleteSelection();

    const int len = static_cast<int>(text.size());
    int c = std::clamp(selStart, 0, len);
    const int dp = Pos1(text, loc.ds);
    const int ep = Pos1(text, 'E');
    const bool neg = len > 0 && text[0] == '-';
    const bool expNeg = ep > 0 && ep < len && text[static_cast<std::size_t>(ep)] == '-';
    // A character typed in front of a minus would break the number, so the caret moves behind it:
    // 0 becomes 1 in "-5", 2 becomes 3 in "1E-5".
    if (neg && c == 0) c = 1;
    if (expNeg && c == ep) c = ep + 1;
    selStart = c;
    selLength = 0;

    if (ch == '-') {
        // The caret's side of the E decides which sign is toggled. "12" with the caret at 1
        // becomes "-12" with the caret at 2, between the same digits; a second minus undoes it.
        if (ep == 0 || c < ep) {
            if (neg) {
                text.erase(0, 1);
                selStart = std::max(0, c - 1);
            } else {
                text.insert(0, 1, '-');
                selStart = c + 1;
            }
        } else if (expNeg) {
            text.erase(static_cast<std::size_t>(ep), 1);
            if (c > ep) selStart = c - 1;
        } else {
            text.insert(static_cast<std::size_t>(ep), 1, '-');
            selStart = c + 1;
        }
        return true;
    }

    if (ch == loc.ds) {
        if (dp > 0) {
            selStart = dp;
            return true;
        }
        int at = c;
        // With free decimals the separator goes to the end of the mantissa wherever the caret
        // stands: "12E5" becomes "12,E5".
        if (decimals == -1)
            at = ep > 0 ? ep - 1 : len;
        else if (ep > 0 && c >= ep)
            at = ep - 1;   // never into the exponent
        return InsertAt(at, ch);
    }

    if (ch == 'E') {
        if (ep > 0) {
            selStart = ep;
            return true;
        }
        return InsertAt(len, 'E');
    }

    // A digit: either it overwrites one character or it is inserted.
    auto at = [&](int i) { return i >= 0 && i < len ? text[static_cast<std::size_t>(i)] : '\0'; };
    int replace = -1;
    // A leading zero is a placeholder to overwrite: 7 typed at the start of "0,5" gives "7,5", and
    // "-0" becomes "-7". The zero right after an E is treated alike.
    if (c < 3 && neg && at(1) == '0') {
        replace = 1;
    } else if (c < 2 && at(0) == '0') {
        replace = 0;
    } else if (ep > 0 && c == ep && at(ep) == '0') {
        replace = ep;
    } else if (ep > 0 && c >= ep) {
        // The exponent is judged as it would read with the new digit: "30" followed by 8 passes,
        // followed by 9 it is 309 and refused.
        std::string exponent = text.substr(static_cast<std::size_t>(ep), static_cast<std::size_t>(c - ep)) +
                               ch + text.substr(static_cast<std::size_t>(c));
        if (std::labs(ExponentValue(exponent)) >= kExponentGrenze) return false;
    } else if (decimals >= 1 && dp > 0) {
        // A full set of decimals is overwritten, not extended: with two decimals, 7 typed right
        // after the separator of "1,25" gives "1,75", while at caret 4 it is refused.
        if (c == dp + decimals) return false;   // all decimals present
        if (c >= dp && IsDigit(at(c))) replace = c;
    }

    std::string candidate = text;
    if (replace >= 0)
        candidate[static_cast<std::size_t>(replace)] = ch;
    else
        candidate.insert(static_cast<std::size_t>(c), 1, ch);
    // Testing a copy means that a refused digit does not have to be taken out again.
    if (IsNumberTooLarge(candidate, loc)) return false;

    if (replace >= 0) {
        text = std::move(candidate);
        selStart = replace + 1;
        return true;
    }
    return InsertAt(c, ch);
}

void TNumEditModel::DeleteChar(bool backspace) {
    const int len = static_cast<int>(text.size());
    const int dp = Pos1(text, loc.ds);
    int ep = Pos1(text, 'E');
    const bool hasE = ep > 0;
    if (!hasE) ep = len + 1;
    const int c = std::clamp(selStart, 0, len);

    // p is the 1-based position of the character to remove. If that is a separator or the E, p
    // steps over it to the next character in the direction of deletion.
    int p = backspace ? c : c + 1;
    if (p < 1 || p > len) return;
    char here = text[static_cast<std::size_t>(p - 1)];
    if (here == 'E' || here == loc.ts || here == loc.ds) p += backspace ? -1 : 1;
    if (p < 1 || p > len) return;

    selLength = 0;
    if (dp > 0 && dp < p && p < ep) {
        text.erase(static_cast<std::size_t>(p - 1), 1);
        // The erase has moved the end of the fraction to offset ep - 2, where a zero restores the
        // fixed count: Backspace at the end of "1,25" gives "1,20".
        if (decimals > 0) text.insert(static_cast<std::size_t>(ep - 2), 1, '0');
        selStart = p - 1;
        return;
    }
    if (p == 1 && text[0] == '-') {
        text.erase(0, 1);
        if (text.empty()) text = "0";
        selStart = 0;
        return;
    }
    // The sole integer digit turns into 0, because removing it would leave an empty text or a bare
    // separator or E in front.
    if (p == 1 && (len == 1 || text[1] == loc.ds || text[1] == 'E')) {
        text[0] = '0';
        selStart = 1;
        return;
    }
    text.erase(static_cast<std::size_t>(p - 1), 1);
    selStart = p - 1;
    // The exponent keeps a digit: "1E5" without its 5 becomes "1E0", and the next digit typed
    // there overwrites the zero.
    if ((format == TNumberFormat::Scientific || format == TNumberFormat::Engineering) &&
        !text.empty() && text.back() == 'E')
        text += '0';
}

void TNumEditModel::DeleteSelection() {
    const int len = static_cast<int>(text.size());
    if (selLength <= 0) return;
    selStart = std::clamp(selStart, 0, len);
    selLength = std::min(selLength, len - selStart);
    // A full selection becomes the zero of the current format, "0,00" with two decimals, and the
    // caret at 0 lets the next digit overwrite its first zero.
    if (selStart == 0 && selLength == len) {
        text = FormatNumber(0, format, decimals, loc);
        selStart = 0;
        selLength = 0;
        return;
    }
    // One backspace per selected digit or sign, from the end of the
    // selection; separators and "E" stay, so none of them may count.
    std::string sel = text.substr(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selLength));
    int n = static_cast<int>(std::count_if(sel.begin(), sel.end(), [&](char ch) {
        return ch != loc.ds && ch != loc.ts && ch != 'E';
    }));
    selStart += selLength;
    selLength = 0;
    for (int i = 0; i < n; ++i) DeleteChar(true);
}

void TNumEditModel::DeleteKey(bool backspace) {
    if (selLength > 0)
        DeleteSelection();
    else
        DeleteChar(backspace);
}

std::string TNumEditModel::CopyText() const {
    if (selLength <= 0) return {};
    std::string sel = text.substr(static_cast<std::size_t>(std::clamp(selStart, 0, static_cast<int>(text.size()))),
                                  static_cast<std::size_t>(selLength));
    return StripThousands(sel, loc.ts);
}

int TNumEditModel::Paste(std::string_view s) {
    DeleteSelection();
    // In a comma locale "1.234,5" has its own separator, so the point is refused and counted while
    // the rest is typed as 1234,5.
    const bool punktIstDezimal = s.find(loc.ds) == std::string_view::npos;
    int refused = 0;
    for (char ch : s)
        if (!Type(ch, punktIstDezimal)) ++refused;
    return refused;
}

bool TNumEditModel::Regroup(bool enterOrSpace) {
    if (format != TNumberFormat::Thousands || selLength > 0) return false;
    auto v = ParseNumber(text, loc);
    if (!v) return false;   // half-typed, e.g. an open exponent: leave it alone
    std::string f = FormatNumber(*v, format, decimals, loc);
    auto count = [&](const std::string& s, char ch) { return static_cast<int>(std::count(s.begin(), s.end(), ch)); };
    int oldTs = count(text, loc.ts), newTs = count(f, loc.ts);
    // Without Enter or Space the text is rewritten only when the grouping changes; otherwise "1,"
    // would shrink to "1" before its decimals could be typed.
    if (oldTs == newTs && text.find(loc.ts) == f.find(loc.ts) && !enterOrSpace) return false;
    if (f == text) return false;
    // The caret moves with the separators gained or lost: "1234" with the caret at 4 becomes
    // "1.234" with the caret at 5.
    int c = selStart + (newTs - oldTs);
    bool oldDs = text.find(loc.ds) != std::string::npos, newDs = f.find(loc.ds) != std::string::npos;
    if (newDs && !oldDs) ++c;
    if (oldDs && !newDs) --c;
    c = std::clamp(c, 0, static_cast<int>(f.size()));
    if (c < static_cast<int>(f.size()) && f[static_cast<std::size_t>(c)] == loc.ts) ++c;
    text = std::move(f);
    selStart = c;
    selLength = 0;
    return true;
}

}  // namespace px
