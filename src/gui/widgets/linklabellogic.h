// The addresses that the link labels hand to the desktop: a trimmed web
// address, or a mail address with its subject percent-encoded so that
// blanks, "&", "#" and non-ASCII letters survive.
#pragma once

#include <string>
#include <string_view>

namespace px {

struct TLinkZiel {
    bool ok = false;
    std::string adresse;   // UTF-8; percent-encoded for mail
    std::string fehler;    // the message when not ok
};

TLinkZiel UrlZiel(std::string_view url);
// "mailto:" + recipient + "?subject=" + subject, both UTF-8.
TLinkZiel MailZiel(std::string_view recipient, std::string_view subject);

// Percent-encoding of UTF-8 bytes: letters, digits, "-", ".", "_", "~" and
// the characters in `keep` stay as they are.
std::string PercentEncode(std::string_view s, std::string_view keep = {});

}  // namespace px
