/*
 * Builds link targets from user text: both builders trim the input and return either an address
 * with ok set or an error message. Mail addresses also pass through PercentEncode.
 */
#include "widgets/linklabellogic.h"

namespace px {

namespace {

// Strips blanks and control characters; the unsigned cast keeps UTF-8 bytes above 127 from
// counting as negative.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string PercentEncode(std::string_view s, std::string_view keep) {
    static const char hex[] = "0123456789ABCDEF";
    std::string r;
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || keep.find(ch) != std::string_view::npos;
        if (plain) {
            r += ch;
        } else {
            r += '%';
            // High half first: "ü" is the bytes C3 BC and becomes "%C3%BC".
            r += hex[c >> 4];
            r += hex[c & 15];
        }
    }
    return r;
}

TLinkZiel UrlZiel(std::string_view url) {
    TLinkZiel z;
    std::string_view t = Trim(url);
    if (t.empty()) {
        z.fehler = "Error: Property URL not Specified";
        return z;
    }
    z.ok = true;
    z.adresse = std::string(t);
    return z;
}

TLinkZiel MailZiel(std::string_view recipient, std::string_view subject) {
    TLinkZiel z;
    std::string_view an = Trim(recipient);
    if (an.empty()) {
        z.fehler = "Error: Please Specify a Recipients Email Address";
        return z;
    }
    z.ok = true;
    // "," separates several recipients.
    z.adresse = "mailto:" + PercentEncode(an, "@,") + "?subject=" + PercentEncode(subject);
    return z;
}

}  // namespace px
