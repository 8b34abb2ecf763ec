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

// Where a fault lies, as far as the caller knows it: the file, the line (0:
// not known) and a hint at the cause. The texts of px.err name no file;
// Text() is the Zusatz that does: "Datei: ...", "Zeile: ...", the hint, one
// per line, each only when known.
struct TFehlerOrt {
    std::string Datei;   // as the file system names it; Text() converts it (AnsiPfad)
    std::uint64_t Zeile = 0;
    std::string Hinweis;

    std::string Text() const;
};

// The Zusatz that names only the file (a path as the file system names it).
std::string DateiZusatz(const std::string& datei);

// The hint for a date refused only for its year.
inline constexpr const char* kJahreHinweis = "Zul\xE4ssig sind die Jahre 1948 bis 2047.";

}  // namespace px
