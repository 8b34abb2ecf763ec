// Error numbers and their texts. Readers and engines return a number; the tool
// that started them shows it once through ShowFehler, whose text comes from the
// file px.err in the program directory, so texts change without a rebuild.
//
// A px.err line: the number in columns 1-5 (blanks anywhere in them ignored),
// columns 6-7 free, the text from column 8 to the end of the line. The
// first "&" of a text is a placeholder: "&1" becomes "Startdatei", "&" with any
// other character (or none) after it becomes "########.###".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace px {

inline constexpr const char* kFehlerDatei = "px.err";
// The user stopped the work (Escape or "Abbrechen").
inline constexpr std::uint16_t kFehlerAbbruch = 5000;

// The text of number nr without the heading and without a Zusatz: the line of
// px.err in progDir with its placeholder replaced, or a fallback text. For 0
// px.err is not read.
std::string FehlerText(const std::string& progDir, std::uint16_t nr);

// The whole message that ShowFehler shows: "Fehler " + nr + ": " + text, then
// two CRs and zusatz when zusatz is not empty. Sounds Beep(0) first when beep
// is set and nr is not 0. Line breaks are CR ("\r").
std::string FehlerMeldung(const std::string& progDir, std::uint16_t nr, std::string_view zusatz,
                          bool beep);

}  // namespace px
