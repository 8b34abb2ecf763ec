// The settings file PX.CFG: 31 value lines (value in the first columns, a
// comment behind it), then "[VERZEICHNISSE]" with the eight start
// directories and "[DATEIEN]" with the four diagram files. Windows-1252, CR LF.
// It carries the records of foundation/settings.h from one run to the next.
#pragma once

#include <string>

namespace px {

inline constexpr const char* kKonfigDateiName = "PX.CFG";

// A file of this name beside the executable marks its directory as a build
// output (the build writes it there). Such a directory is rebuilt or removed
// with the build tree, so it is treated as not writable: the user's settings
// and masks then live in the user's configuration directory. A copy of the
// program made with "cp build/src/app/* ..." leaves the hidden marker behind
// and keeps its files beside itself again.
inline constexpr const char* kBuildMarke = ".regendaten-build";

// Directory of the files the program writes for itself (the settings file,
// import masks): the program directory while it is writable and no build
// output, otherwise the user's configuration directory, $XDG_CONFIG_HOME (or
// ~/.config) + "/regendaten/". Ends with "/"; an empty program path means
// the current directory and gives "" while that is writable.
std::string KonfigVerzeichnis(const std::string& programmPfad);

// Where to read such a file: from KonfigVerzeichnis when it is there, else
// from the program directory (an installation may ship one, and an older
// build kept its files there).
std::string KonfigLesePfad(const std::string& programmPfad, const std::string& dateiName);

// Creates the directory and its missing parents; true when it exists then.
bool VerzeichnisAnlegen(const std::string& verzeichnis);

// Reads PX.CFG of ProgrammPfad (see KonfigLesePfad) into the settings, after
// their defaults are set. A missing file leaves every default, silently.
void KonfLoad();
// Writes the settings to PX.CFG in KonfigVerzeichnis(ProgrammPfad). False
// when nothing was written; the old file is then untouched.
bool KonfSave();

// The same on a named file. KonfLoadDatei is false when the file cannot be
// opened. KonfSaveDatei writes a temporary file beside the target and renames
// it, so a failed save never leaves a cut file behind; it refuses a target
// that exists but may not be written.
bool KonfLoadDatei(const std::string& pfad);
bool KonfSaveDatei(const std::string& pfad);

}  // namespace px
