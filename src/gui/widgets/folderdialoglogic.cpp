#include "widgets/folderdialoglogic.h"

#include <algorithm>

namespace px {

std::u32string ShortenPath(const std::u32string& path, std::size_t n) {
    constexpr char32_t sep = U'/';
    if (path.size() <= n || n < 6 || path.find(sep) == std::u32string::npos) return path.substr(0, n);
    if (path.size() < 3 || std::count(path.begin() + 2, path.end(), sep) < 2) return path.substr(0, n);

    std::u32string result;
    std::u32string rest = path;
    // The root stays: "//" of a network path, "/" of an absolute one.
    if (rest.compare(0, 2, U"//") == 0) {
        result = U"//";
        rest.erase(0, 2);
    } else if (rest[0] == sep) {
        result = U"/";
        rest.erase(0, 1);
    }
    std::size_t first = rest.find(sep);
    if (first == std::u32string::npos) return path.substr(0, n);
    result += rest.substr(0, first + 1);
    result += U"...";

    // Drop leading folders until the rest fits; at least the first one.
    do {
        rest.erase(0, rest.find(sep) + 1);
    } while (result.size() + 1 + rest.size() > n && rest.find(sep) != std::u32string::npos);

    std::u32string kurz = result + sep + rest;
    if (kurz.size() <= n) return kurz;
    return kurz.substr(0, n - 3) + U"...";
}

}  // namespace px
