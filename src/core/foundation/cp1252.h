// Windows-1252, the code page of every text the program keeps, and Unicode:
// the one table both directions use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace px {

// The Unicode character of a Windows-1252 byte. The five codes the code page
// leaves free map to themselves.
char32_t UnicodeAusCp1252(unsigned char c);
// The Windows-1252 byte of a Unicode character; '?' where it has none.
char Cp1252AusUnicode(char32_t u);

// A path as the file system names it (UTF-8), as our texts carry it: every
// character through Cp1252AusUnicode. Bytes that are no UTF-8 are kept one
// by one, so a name written in Windows-1252 already stays as it is. The
// path itself is still opened with its own bytes.
std::string AnsiPfad(std::string_view pfad);

}  // namespace px
