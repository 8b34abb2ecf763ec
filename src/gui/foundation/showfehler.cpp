/*
 * Builds an error number's message with FehlerMeldung, then shows it in a FehlerBox.
 */
#include "foundation/showfehler.h"

#include "foundation/fehler.h"
#include "foundation/messageboxes.h"

namespace px {

void ShowFehler(const std::string& progDir, std::uint16_t nr, std::string_view zusatz, bool beep) {
    FehlerBox(FehlerMeldung(progDir, nr, zusatz, beep));
}

}  // namespace px
