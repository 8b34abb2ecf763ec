/*
 * Gives on-screen numbers the separators of the default QLocale, read anew at each call, so a
 * changed default takes effect with the next number.
 */
#include "foundation/anzeigezahl.h"

#include <QLocale>
#include <QString>
#include <algorithm>

#include "foundation/strings.h"

namespace px {

namespace {

char EinByte(const QString& s, char fallback) {
    if (s.size() == 1 && s.at(0).unicode() < 256) return static_cast<char>(s.at(0).unicode());
    return fallback;
}

}  // namespace

TNumLocale CurrentNumLocale() {
    QLocale l;
    TNumLocale n;
    n.ds = EinByte(l.decimalPoint(), '.');
    // A group separator outside one byte (such as a narrow no-break space)
    // is shown as a no-break space.
    n.ts = EinByte(l.groupSeparator(), '\xA0');
    // Equal separators would make a number ambiguous, so the thousands separator gives way: ","
    // for both leaves "," before the decimals and "." between thousands.
    if (n.ts == n.ds) n.ts = n.ds == '.' ? ',' : '.';
    return n;
}

std::string LokalDezimal(std::string_view punktText) {
    std::string s(punktText);
    const char ds = CurrentNumLocale().ds;
    for (char& c : s)
        if (c == '.') c = ds;
    return s;
}

std::string LokalF(double v, int breite, int stellen) {
    return LokalDezimal(FestText(v, breite, stellen));
}

// A negative breite becomes 0, since the cast to size_t would turn it into a huge width.
std::string LokalN(double v, int breite, int stellen) {
    return PadL(FormatNumber(v, TNumberFormat::Thousands, stellen, CurrentNumLocale()),
                static_cast<std::size_t>(std::max(breite, 0)), ' ');
}

}  // namespace px
