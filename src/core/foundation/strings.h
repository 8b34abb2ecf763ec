// Text and file-name routines shared by every reader of fixed-column files and
// every file dialog. Texts are std::string holding Windows-1252 bytes; every
// routine returns a new text and handles texts of any length in full.
// Positions are 1-based as in the file formats; 0 means "not found".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace px {

// Search and case
std::size_t CharPos(char c, std::string_view s);
std::size_t LastCharPos(char c, std::string_view s);
std::string UpperStr(std::string_view s);           // ASCII letters only
bool HasKomma(std::string_view s);
bool HasFremdzeichen(std::string_view s);           // a char that cannot be in a number or date
bool IsZahlText(std::string_view s);                // true for ""
bool IsDatumZeitText(std::string_view s);           // true for ""

// Blanks and trimming
std::string DelBlanks(std::string_view s);
std::string DelBlanksTabs(std::string_view s);
std::string TrimL(std::string_view s);              // codes <= 32
std::string TrimR(std::string_view s);
std::string TrimLR(std::string_view s);
std::string TrimLBlanksTabs(std::string_view s);    // never removes the last character
std::string CtrlToBlank(std::string_view s);
std::string DelChar(std::string_view s, char c);

// Rewriting
std::string ReplaceCharAt(std::string_view s, std::size_t pos, std::string_view insertion);
std::string ReplaceStr(std::string_view s, std::string_view oldText, std::string_view newText,
                       bool ignoreCase, bool replaceAll);
std::string PadL(std::string_view s, std::size_t length, char fill);
std::string PadR(std::string_view s, std::size_t length, char fill);
std::string PunktZuKomma(std::string_view s);
std::string KommaZuPunkt(std::string_view s);
std::string PunktZuDoppelpunkt(std::string_view s);
std::string NurNamenZeichen(std::string_view s, bool drop);   // else '_'
std::string NurZahlZeichen(std::string_view s);
std::string NurGanzzahlZeichen(std::string_view s);
std::string NurDatumZeichen(std::string_view s, bool drop);   // else '0'
std::string NurPfadZeichen(std::string_view s, bool drop);    // else '_'
std::string NormalizeZeitText(std::string_view s);

// Fixed columns of the file formats, counted from 1, for the hot reading loops:
// columns von..bis (inclusive), cut at the text's end; '\0' beyond it.
inline std::string_view SpaltenVonBis(std::string_view s, std::size_t von, std::size_t bis) {
    if (von < 1 || von > s.size() || bis < von) return {};
    return s.substr(von - 1, bis - von + 1);
}
inline char ZeichenInSpalte(std::string_view s, std::size_t pos) {
    return pos >= 1 && pos <= s.size() ? s[pos - 1] : '\0';
}
// In place, on a reused line buffer.
inline void CtrlToBlankInPlace(std::string& s) {
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
}
inline void TrimRBlanksInPlace(std::string& s) {   // trailing blanks only
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    s.resize(n);
}

// Numbers. Every number text of a file goes through these: they never look at
// the C library's locale, so a German desktop still gets "." in its files.
double RundeAuf(int decimals, double value);                   // ties to even
// The text "%*.*f" gives for width, decimals and value in the C locale: the
// exact binary value rounded (ties to even), right-aligned in at least `width`
// columns, "inf"/"nan" as there.
std::string FloatToStrFix(double value, int decimals, int width = 0);
// x right-aligned in `breite` characters with `stellen` decimals and "." as
// the decimal point, as a user reads it: the decimal value of x is rounded,
// halves away from zero (0.125 gives "0.13"). A wider result is not cut.
std::string FestText(double x, int breite, int stellen);
std::string FloatToStrBreite(int width, bool cut, double value);

// The program's integer conversion of a text: leading blanks skipped, optional
// sign, "$"/"x"/"X"/"0x"/"0X" switch to hex, digits up to the end. Returns false
// on any other character (value = digits read so far, without sign), on an empty
// or blank text (value 0) and on a value beyond 32 bits.
bool ValInt(std::string_view s, std::int32_t& value);
// Decimal conversion with "." as separator: leading blanks skipped, optional
// sign, digits, fraction, exponent. Returns false when characters are left over
// or nothing converts (value = what converted, 0 for nothing).
bool ValFloat(std::string_view s, double& value);

// Files and paths ("/" separates directories; no drive letters)
bool DateiExists(const std::string& path);
std::string DateiName(std::string_view path);
std::string DateiNameOhneExt(std::string_view path);
void SplitDateiName(std::string_view path, std::string& dir, std::string& name, std::string& ext);
bool IsDateiNameOk(std::string_view name);
std::string NormalizeVerzeichnis(std::string_view dir);
std::string FreeDateiName(std::string_view name, std::string_view dir, std::string_view ext);
std::string KurzPfad(std::string_view path, std::size_t maxLength);

}  // namespace px
