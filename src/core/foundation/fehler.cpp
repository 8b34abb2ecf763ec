/*
 * Turns an error number into message text: the matching line of px.err supplies the wording, and a
 * fixed text stands in when the file or the number is not found. FehlerMeldung sets the heading
 * before that text and an optional addition behind it; TFehlerOrt and DateiZusatz build such an
 * addition. Nothing is cached, so px.err is opened and searched anew for each nonzero number.
 */
#include "foundation/fehler.h"

#include "foundation/cp1252.h"
#include "foundation/datetime.h"
#include "foundation/textfile.h"

namespace px {

namespace {

std::string DateiPfad(const std::string& progDir) {
    std::string path = progDir;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + kFehlerDatei;
}

// Columns 1-5 of a line with every blank removed.
std::string NummernSpalten(const std::string& line) {
    std::string nr;
    for (std::size_t i = 0; i < line.size() && i < 5; ++i)
        if (line[i] != ' ') nr += line[i];
    return nr;
}

void ErsetzePlatzhalter(std::string& text) {
    const std::size_t pos = text.find('&');
    if (pos == std::string::npos) return;
    const bool hatZeichen = pos + 1 < text.size();
    if (hatZeichen && text[pos + 1] == '1')
        text.replace(pos, 2, "Startdatei");
    else
        text.replace(pos, hatZeichen ? 2 : 1, "########.###");
}

}  // namespace

std::string FehlerText(const std::string& progDir, std::uint16_t nr) {
    if (nr == 0) return "Kein Fehler aufgetreten";
    const std::string nrText = std::to_string(nr);

    TextReader reader;
    // The literals below are split after \x03 because a hex escape runs on over hex digits and
    // would swallow the "Fe" of "Fehler".
    if (!reader.Open(DateiPfad(progDir)))
        return "\x03" "Fehler " + nrText + " aufgetreten !\r\x03" "Infos aus PX.ERR nicht verf\xFCgbar.";

    std::string line;
    // A line cut at the reader's cap ends the search: no text file has one,
    // and its rest is never read.
    while (reader.ReadLine(line) && !reader.LineTooLong()) {
        // Compared as text, so "00012" in the file does not match 12. Five columns hold even
        // 65535, and the first matching line wins.
        if (NummernSpalten(line) != nrText) continue;
        std::string text = line.size() > 7 ? line.substr(7) : std::string();
        ErsetzePlatzhalter(text);
        return text;
    }
    return "allgemeiner Fehler ..: " + nrText;
}

std::string FehlerMeldung(const std::string& progDir, std::uint16_t nr, std::string_view zusatz,
                          bool beep) {
    if (nr != 0 && beep) Beep(0);
    std::string text = FehlerText(progDir, nr);
    if (!zusatz.empty()) {
        text += "\r\r";
        text += zusatz;
    }
    return "Fehler " + std::to_string(nr) + ": " + text;
}

std::string TFehlerOrt::Text() const {
    std::string text;
    auto zeile = [&text](const std::string& z) {
        if (z.empty()) return;
        if (!text.empty()) text += '\r';
        text += z;
    };
    // Tested before the label is added: with "Datei: " in front the string is never empty, and
    // zeile would not skip it.
    if (!Datei.empty()) zeile("Datei: " + AnsiPfad(Datei));
    if (Zeile > 0) zeile("Zeile: " + std::to_string(Zeile));
    zeile(Hinweis);
    return text;
}

std::string DateiZusatz(const std::string& datei) {
    TFehlerOrt ort;
    ort.Datei = datei;
    return ort.Text();
}

}  // namespace px
