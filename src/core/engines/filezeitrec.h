// One source of a many-file join: its name and its period as its period
// reader gives it.
#pragma once

#include <string>

#include "foundation/datetime.h"

namespace px {

struct TFileZeitRec { std::string FileName; TDatumZeit Start; TDatumZeit Ende; };

}  // namespace px
