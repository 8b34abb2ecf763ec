// Texts that the line-by-line readers and engines show through TUserLink:
// the progress window's item, the messages of a file that cannot be opened,
// of a line that cannot be read and of a line's date or time. Texts are
// Windows-1252; paths go in as the file system names them and are
// converted here (AnsiPfad).
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/cp1252.h"
#include "foundation/datetime.h"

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
    return "Kann\r" + AnsiPfad(datei) + "\r" + "nicht \xF6" "ffnen." + "\r";
}

// "Fehler beim Lesen in Zeile: " n CR "Datei: " name CR, for a name that is
// already Windows-1252 (a shortened path, a name the caller chose).
inline std::string LeseFehlerTextAnsi(std::uint64_t zeile, std::string_view name) {
    return "Fehler beim Lesen in Zeile: " + std::to_string(zeile) + "\r" + "Datei: " + std::string(name) +
           "\r";
}

// The same for a path as the file system names it.
inline std::string LeseFehlerText(std::uint64_t zeile, std::string_view datei) {
    return LeseFehlerTextAnsi(zeile, AnsiPfad(datei));
}

// "unzulässiges Datum: " dd.mm.yy CR "in Zeile: " n CR
inline std::string DatumMeldungText(const TDatumZeit& t, std::uint64_t zeile) {
    return "unzul\xE4ssiges Datum: " + DatumText8(t) + "\r" + "in Zeile: " + std::to_string(zeile) + "\r";
}

// "unzulässige Zeit: " hh:mm CR "in Zeile: " n CR
inline std::string ZeitMeldungText(const TDatumZeit& t, std::uint64_t zeile) {
    return "unzul\xE4ssige Zeit: " + ZeitText5(t) + "\r" + "in Zeile: " + std::to_string(zeile) + "\r";
}

// "Zeit kleiner als vorige Zeit: " dd.mm.yy " " hh:mm CR "in Zeile: " n
inline std::string ReihenfolgeMeldungText(const TDatumZeit& t, std::uint64_t zeile) {
    return "Zeit kleiner als vorige Zeit: " + DatumText8(t) + " " + ZeitText5(t) + "\r" +
           "in Zeile: " + std::to_string(zeile);
}

}  // namespace px
