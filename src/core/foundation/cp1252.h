// Windows-1252, the code page of every text the program keeps, and Unicode:
// the one table both directions use.
#pragma once

#include <cstdint>

namespace px {

// The Unicode character of a Windows-1252 byte. The five codes the code page
// leaves free map to themselves.
char32_t UnicodeAusCp1252(unsigned char c);
// The Windows-1252 byte of a Unicode character; '?' where it has none.
char Cp1252AusUnicode(char32_t u);

}  // namespace px
