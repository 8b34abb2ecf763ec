/*
 * Scans the text of /proc/meminfo line by line for a few keys and turns their kB values into byte
 * counts and a rounded load percentage. Reading the file and parsing its text are separate steps,
 * so the parser works on any text handed to it. Both steps reset the result before they can fail,
 * so a false return leaves zeros rather than old figures.
 */
#include "foundation/speicherstatus.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace px {

namespace {

// The kB value of "Key:   1234 kB" lines; false when the key is absent.
bool Wert(std::string_view text, std::string_view key, std::uint64_t& kb) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t ende = text.find('\n', pos);
        if (ende == std::string_view::npos) ende = text.size();
        const std::string_view zeile = text.substr(pos, ende - pos);
        pos = ende + 1;
        // The key must start the line and be followed directly by ':', so "SwapCached:" is not
        // taken for "Cached".
        if (zeile.size() <= key.size() || zeile.substr(0, key.size()) != key ||
            zeile[key.size()] != ':')
            continue;
        std::size_t i = key.size() + 1;
        while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '\t')) ++i;
        if (i >= zeile.size() || zeile[i] < '0' || zeile[i] > '9') return false;
        std::uint64_t v = 0;
        for (; i < zeile.size() && zeile[i] >= '0' && zeile[i] <= '9'; ++i) {
            if (v > (UINT64_MAX - 9) / 10 / 1024) return false;   // keeps v * 1024 in range
            v = v * 10 + static_cast<std::uint64_t>(zeile[i] - '0');
        }
        kb = v;
        return true;
    }
    return false;
}

}  // namespace

bool ParseMeminfo(std::string_view text, TSpeicherStatus& status) {
    status = {};
    std::uint64_t total = 0, frei = 0;
    if (!Wert(text, "MemTotal", total) || total == 0) return false;
    // Wert leaves its output untouched on failure, so a key missing here simply adds 0 to the sum.
    if (!Wert(text, "MemAvailable", frei)) {
        std::uint64_t memFree = 0, buffers = 0, cached = 0;
        Wert(text, "MemFree", memFree);
        Wert(text, "Buffers", buffers);
        Wert(text, "Cached", cached);
        frei = memFree + buffers + cached;
    }
    // Without this cap the unsigned total - frei below could wrap.
    frei = std::min(frei, total);
    // The percentage adds half the divisor before dividing: total 1000 and frei 333 give (667 *
    // 200 + 1000) / 2000 = 67.
    status.GesamtBytes = total * 1024;
    status.FreiBytes = frei * 1024;
    // Rounded to the nearest percent, as the load figure of the platform is.
    status.LastProzent = static_cast<int>(((total - frei) * 200 + total) / (2 * total));
    return true;
}

bool LiesSpeicherStatus(TSpeicherStatus& status) {
    std::ifstream in("/proc/meminfo", std::ios::binary);
    if (!in) {
        status = {};
        return false;
    }
    // Files under /proc report size 0, so the text is read up to its end instead of by size.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseMeminfo(text, status);
}

}  // namespace px
