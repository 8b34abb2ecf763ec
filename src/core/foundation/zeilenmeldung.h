// Texts that the line-by-line readers and engines show through TUserLink:
// the progress window's item and the messages of a file that cannot be
// opened or of a line that cannot be read. Texts are Windows-1252; paths go
// in as the caller has them.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace px {

// "Bearbeite Zeile n." built in place, so a loop may show it for every line.
class TZeilenAnzeige {
public:
    TZeilenAnzeige() { kVor.copy(buf_, kVor.size()); }
    std::string_view Text(std::uint64_t n) {
        char* p = buf_ + kVor.size();
        p = std::to_chars(p, buf_ + sizeof buf_ - 1, n).ptr;
        *p++ = '.';
        return {buf_, static_cast<std::size_t>(p - buf_)};
    }

private:
    static constexpr std::string_view kVor = "Bearbeite Zeile ";
    char buf_[48];
};

// "Kann" CR path CR "nicht öffnen." CR
inline std::string OeffnenText(std::string_view datei) {
    return "Kann\r" + std::string(datei) + "\r" + "nicht \xF6" "ffnen." + "\r";
}

// "Fehler beim Lesen in Zeile: " n CR "Datei: " path CR
inline std::string LeseFehlerText(std::uint64_t zeile, std::string_view datei) {
    return "Fehler beim Lesen in Zeile: " + std::to_string(zeile) + "\r" + "Datei: " +
           std::string(datei) + "\r";
}

}  // namespace px
