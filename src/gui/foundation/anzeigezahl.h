// Numbers on screen. The rule, for the whole program:
// - a number put into a message or a label through a format ("%8.2f",
//   "%7.2n") shows the user's decimal separator (and, for "n", his thousands
//   separator) as the desktop's locale (QLocale) gives them;
// - a number written into a file always has "." (core writes it without any
//   locale, whatever the desktop);
// - a text quoted with "." (a fixed text, a file's contents shown as they
//   are) keeps its ".".
// Every on-screen number built from a format goes through here.
#pragma once

#include <string>
#include <string_view>

#include "widgets/numformat.h"

namespace px {

// The decimal and thousand separators of the current Qt locale, as single
// bytes of the program's character set.
TNumLocale CurrentNumLocale();

// A number text as core writes it ("." before the decimals) with the user's
// decimal separator.
std::string LokalDezimal(std::string_view punktText);

// "%*.*f" for the screen: FestText (the decimal value rounded, as the
// statistics file shows it) with the user's decimal separator.
std::string LokalF(double v, int breite, int stellen);

// "%*.*n" for the screen: thousands grouped, the user's separators.
std::string LokalN(double v, int breite, int stellen);

}  // namespace px
