// "Dateikonvertierung Binär --> ASCII": an MD file kept in binary form back
// to MD text (the byte filter of engines/binmd.h), with its file dialogs,
// wait note and messages.
#pragma once

#include <string>

class QWidget;

namespace px {

// The menu command: source and target through the main window's shared
// dialogs, the conversion under a wait note (Escape stops it), then the
// success message or the error with the file it is about.
void ConvertMDBinToAscii(QWidget* parent, const std::string& programmPfad);

}  // namespace px
