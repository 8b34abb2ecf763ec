// Start-up of the program: its own path, the start parameters, the German
// Qt texts, the main window and the run until it closes.
#pragma once

#include <string>
#include <vector>

class QApplication;

namespace px {

inline constexpr const char* kProgrammVersion = "1.26g";

// ProgrammPfad (with "/" at the end), ProgrammName and ProgrammExt from the
// executable's full path.
void SetzeProgrammPfad(const std::string& exePfad);

struct TStartSchalter {
    bool Hilfe = false;   // "?": show the start parameters and end
    bool Admin = false;   // "/ADMIN", blanks removed and case ignored
};

// Only the first parameter counts; others are ignored.
TStartSchalter LiesStartParameter(const std::vector<std::string>& parameter);

// The message of "?" (Windows-1252, CR line breaks).
std::string StartParameterText();

// Loads Qt's German texts (qtbase_de) from Qt's translation directory and
// installs them; false when they are not there (Qt then speaks English).
bool LadeQtUebersetzung(QApplication& app);

// The whole run: path, parameters (without the program name), hooks,
// main window, event loop until the main window closes. Returns the exit
// code. The application display name is set empty: the window system would
// append any other to every window title.
int ProgrammStart(QApplication& app, const std::string& exePfad,
                  const std::vector<std::string>& parameter);

}  // namespace px
