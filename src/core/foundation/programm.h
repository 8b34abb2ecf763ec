// Program-wide values of the start-up: where the program lives, what it is
// called, and whether the administrator switch was given.
#pragma once

#include <string>

namespace px {

// The application title. Window titles stay exactly their own: it is named
// only where the program shows it itself, as the caption of an error the
// program did not expect.
inline constexpr const char* kAnwendungsTitel = "Tools zur Verwaltung von Regendaten";

extern std::string ProgrammPfad;   // directory of the executable, with trailing "/"
extern std::string ProgrammName;   // executable name without directory and extension
extern std::string ProgrammExt;    // extension of the executable name ("" on Linux)
extern bool AdminModus;            // start switch "/ADMIN": extra options of the ZRX import

}  // namespace px
