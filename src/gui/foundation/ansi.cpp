#include "foundation/ansi.h"

namespace px {

namespace {

// 0x80..0x9F; the five codes Windows-1252 leaves free map to themselves.
constexpr char16_t kCp1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar ZeichenAus(unsigned char c) {
    if (c >= 0x80 && c < 0xA0) return QChar(kCp1252[c - 0x80]);
    return QChar(char16_t(c));
}

char ZeichenNach(QChar q) {
    const char16_t u = q.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kCp1252[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QString FromAnsi(std::string_view s) {
    QString out;
    out.reserve(static_cast<qsizetype>(s.size()));
    for (char c : s) out += ZeichenAus(static_cast<unsigned char>(c));
    return out;
}

std::string ToAnsi(const QString& s) {
    std::string out;
    out.reserve(static_cast<std::size_t>(s.size()));
    for (QChar q : s) out += ZeichenNach(q);
    return out;
}

QString AnzeigeText(std::string_view s) {
    QString out;
    out.reserve(static_cast<qsizetype>(s.size()));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\r') {
            out += QChar('\n');
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else if (c == '\n' || c == '\t' || c >= 0x20) {
            if (c != 0x7F) out += ZeichenAus(c);
        }
    }
    return out;
}

}  // namespace px
