// The Qt boundary of the program's texts: files and core hold Windows-1252
// bytes, Qt holds Unicode.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace px {

QString FromAnsi(std::string_view s);
// Characters without a Windows-1252 code become '?'.
std::string ToAnsi(const QString& s);
// For labels and message boxes: CR LF and a lone CR become a line break, and
// other control characters (tab aside) are left out.
QString AnzeigeText(std::string_view s);

}  // namespace px
