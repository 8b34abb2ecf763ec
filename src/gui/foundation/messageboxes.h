// The program's message boxes: German captions and buttons; texts are
// Windows-1252 with CR ("\r") as the line break. A null parent means the
// active window.
#pragma once

#include <string_view>

class QWidget;

namespace px {

void FehlerBox(std::string_view text, QWidget* parent = nullptr);    // error, OK
void InfoBox(std::string_view text, QWidget* parent = nullptr);      // information, OK
bool FrageBox(std::string_view text, QWidget* parent = nullptr);     // "Ja" / "Nein"; true for "Ja"

}  // namespace px
