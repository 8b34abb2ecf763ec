// One source of a many-file join (DAT files, MD files): its name and its
// period as its period reader gives it. A join takes at most 51 of them.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/datetime.h"

namespace px {

inline constexpr std::size_t kMaxVerknDateien = 51;

struct TFileZeitRec {
    std::string FileName;
    TDatumZeit Start;   // two-digit years as read
    TDatumZeit Ende;
};

}  // namespace px
