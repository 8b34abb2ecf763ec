/*
 * Converts texts between Windows-1252 bytes and QString code unit by code unit, so FromAnsi and
 * ToAnsi keep the length, while AnzeigeText may shorten it.
 */
#include "foundation/ansi.h"

#include "foundation/cp1252.h"

namespace px {

namespace {

QChar ZeichenAus(unsigned char c) { return QChar(char16_t(UnicodeAusCp1252(c))); }

char ZeichenNach(QChar q) { return Cp1252AusUnicode(q.unicode()); }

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
            // Takes the LF together with its CR, so the pair gives one break and "\r\r" gives two.
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else if (c == '\n' || c == '\t' || c >= 0x20) {
            // 0x7F passes the >= 0x20 test but is a control character.
            if (c != 0x7F) out += ZeichenAus(c);
        }
    }
    return out;
}

}  // namespace px
