// Shortening of a folder path for the one-line status of the folder dialog.
#pragma once

#include <cstddef>
#include <string>

namespace px {

// At most n characters: the first folder (or "//server"), "...", and as
// many of the last folders as fit; a last folder that does not fit is cut
// and ends in "...". Paths of at most n characters come back unchanged.
std::u32string ShortenPath(const std::u32string& path, std::size_t n);

}  // namespace px
