// The px.err lookup on an arbitrary error text file: a number the tools show
// and one taken from the input's first two bytes, both chosen by the input.
#include <cstdint>
#include <iterator>
#include <string>

#include "foundation/fehler.h"
#include "fuzzhilfe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    fuzz::SchreibeDatei(kFehlerDatei, data, size);
    const std::string& dir = fuzz::Verzeichnis();

    auto pruefe = [&dir, size](std::uint16_t nr) {
        const std::string text = FehlerText(dir, nr);
        // At most one line of the file with its placeholder widened (an "&"
        // becomes up to 12 characters), or a short fallback text.
        FUZZ_PRUEFE(text.size() <= size + 11 + 80);
        (void)FehlerMeldung(dir, nr, "Zusatz", false);
    };
    // Each lookup reads the file again: two per input keep the run quick.
    static constexpr std::uint16_t kNummern[] = {1,  3,  20, 21, 22, 23,  24,  30,  31,  32,
                                                 33, 34, 36, 37, 39, 100, 101, 102, 103, 5000};
    pruefe(kNummern[size % std::size(kNummern)]);
    if (size >= 2) pruefe(static_cast<std::uint16_t>(data[0] | data[1] << 8));
    return 0;
}
