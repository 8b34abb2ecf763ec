/*
 * Defines the program-wide start-up values, empty or false until set.
 */
#include "foundation/programm.h"

namespace px {

std::string ProgrammPfad;
std::string ProgrammName;
std::string ProgrammExt;
bool AdminModus = false;

}  // namespace px
