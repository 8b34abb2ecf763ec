// The hand entry's cell checks and its conversion on arbitrary text read as
// the table's clipboard text: lines (CR LF, LF or CR), cells separated by
// TAB, date, time and value in the first three. A checked cell has its
// form or is empty, and checks to itself; a table converts to an MD file
// or to an error that leaves no file behind.
// Fuzz dictionary: handmd
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engines/handmd.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"
#include "fuzzhilfe.h"

namespace {

bool Ziffer(char c) { return c >= '0' && c <= '9'; }

bool Form(std::string_view s, std::string_view muster) {
    if (s.size() != muster.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (muster[i] == '9' ? !Ziffer(s[i]) : s[i] != muster[i]) return false;
    return true;
}

std::string_view Feld(std::string_view zeile, int n) {
    for (int i = 0; i < n; ++i) {
        const std::size_t tab = zeile.find('\t');
        if (tab == std::string_view::npos) return {};
        zeile.remove_prefix(tab + 1);
    }
    return zeile.substr(0, zeile.find('\t'));
}

px::THandZeile PruefeZeile(std::string_view zeile) {
    px::THandZeile z{px::HandDatumText(Feld(zeile, 0)), px::HandZeitText(Feld(zeile, 1)),
                     px::HandWertText(Feld(zeile, 2), ',')};
    FUZZ_PRUEFE(z.Datum.empty() || Form(z.Datum, "99.99.9999"));
    FUZZ_PRUEFE(z.Zeit.empty() || Form(z.Zeit, "99:99"));
    FUZZ_PRUEFE(z.Datum == px::HandDatumText(z.Datum));
    FUZZ_PRUEFE(z.Zeit == px::HandZeitText(z.Zeit));
    FUZZ_PRUEFE(z.Wert == px::HandWertText(z.Wert, ','));
    if (!z.Wert.empty()) {
        FUZZ_PRUEFE(z.Wert.size() >= 5 && z.Wert[z.Wert.size() - 3] == ',');
        // The other separator gives the same number.
        const std::string punkt = px::HandWertText(Feld(zeile, 2), '.');
        FUZZ_PRUEFE(px::KommaZuPunkt(z.Wert) == punkt);
    }
    return z;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<px::THandZeile> zeilen;
    for (int n = 0; n < 256 && !rest.empty(); ++n) {
        const std::size_t ende = rest.find_first_of("\r\n");
        zeilen.push_back(PruefeZeile(rest.substr(0, ende)));
        if (ende == std::string_view::npos) break;
        rest.remove_prefix(ende + (rest.compare(ende, 2, "\r\n") == 0 ? 2 : 1));
    }

    const std::string ziel = px::fuzz::Verzeichnis() + "hand.md";
    px::THandOptionen opt;
    opt.Intervall = size % 2 == 0 ? 5 : 30;
    opt.AusfallWerte = size % 3 == 0;
    opt.NullSaetze = false;
    const int fehler = px::ConvertHandToMD(zeilen, ziel, px::TMD_Kopf{}, opt);
    FUZZ_PRUEFE(fehler == 0 || fehler == px::kHandFehlerKeineZeile || fehler == px::kHandFehlerZeitraum ||
                fehler == px::kHandFehlerDatum || fehler == px::kHandFehlerBreite);
    FUZZ_PRUEFE(px::DateiExists(ziel) == (fehler == 0));
    if (fehler == 0) {
        FUZZ_PRUEFE(px::IsMDDatei(ziel));
        std::remove(ziel.c_str());
    }
    return 0;
}
