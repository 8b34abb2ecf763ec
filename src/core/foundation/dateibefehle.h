// Copy and move of single files for the main window's file commands. Both
// are built so that a failure never costs data: the new content is written
// beside the target and only renamed over it once it is complete, and a move
// removes its source only after the target stands.
#pragma once

#include <string>

namespace px {

// Copies quelle to ziel, creating missing directories of ziel and replacing
// an existing ziel; permissions and modification time go along. When both
// name the same file nothing is done and the result is true. False when the
// source cannot be read or the target not written; an existing target is
// then left as it was.
bool KopiereDatei(const std::string& quelle, const std::string& ziel);

// Moves or renames quelle to ziel, replacing an existing ziel. Across file
// systems the file is copied and the source deleted once the copy is
// complete. When both name the same file nothing is done and the result is
// true. False when the move did not happen; the source then still exists
// (if only its deletion failed, both files exist).
bool VerschiebeDatei(const std::string& quelle, const std::string& ziel);

}  // namespace px
