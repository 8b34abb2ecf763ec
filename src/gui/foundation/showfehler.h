// The one way tools show an error number: a modal error box with the text
// from px.err in the program directory (see foundation/fehler.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace px {

void ShowFehler(const std::string& progDir, std::uint16_t nr, std::string_view zusatz = {},
                bool beep = false);

}  // namespace px
