// The DAT table on arbitrary bytes, on one of the three papers. What a
// printed table must hold is checked: one row per line that reads as a
// record and none for any other, pages of at most 56 or 58 rows each framed
// by the seven header lines and the footer, header and footer lines of 73
// characters, every row framed left and right, and the footer last.
// Fuzz dictionary: datum
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engines/dattab.h"
#include "foundation/textfile.h"
#include "fuzzhilfe.h"

namespace {

std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> r;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = text.find("\r\n", p);
        FUZZ_PRUEFE(e != std::string::npos);   // every line ends in CR LF
        r.push_back(text.substr(p, e - p));
        p = e + 2;
    }
    return r;
}

std::string Lies(const std::string& pfad) {
    std::string inhalt;
    std::FILE* f = std::fopen(pfad.c_str(), "rb");
    FUZZ_PRUEFE(f != nullptr);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) inhalt.append(buf, n);
    std::fclose(f);
    return inhalt;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string quelle = fuzz::SchreibeDatei("eingabe.dat", data, size);
    const std::string ziel = fuzz::Verzeichnis() + "tabelle.tab";
    static constexpr std::uint8_t kPapiere[3] = {kPapierA4, kPapierZoll12, kPapierEndlos};
    std::uint8_t papier = kPapiere[size % 3];

    TMD_Kopf kopf;
    kopf.Station = "000";
    int fehler = -1;
    ConvertDatToTab(quelle, ziel, TKonvOptionen{}, kopf, papier, fehler,
                    TTabTexte{"eingabe.dat", "tabelle.tab", "24.12.2024"});
    FUZZ_PRUEFE(fehler == 0);

    // The lines that read as records.
    std::size_t saetze = 0;
    {
        TextReader r(quelle);
        std::string z;
        TDatSatz s;
        while (r.ReadLine(z))
            if ((ReadDatSatz(z, s) & kDatSatzOhneZeile) == 0) ++saetze;
    }

    const std::vector<std::string> t = Zeilen(Lies(ziel));
    const std::size_t proSeite = papier == kPapierA4 ? 56 : papier == kPapierZoll12 ? 58 : saetze;
    const std::size_t seiten = saetze == 0 ? 0 : (saetze + proSeite - 1) / proSeite;
    FUZZ_PRUEFE(t.size() == seiten * 8 + saetze + (seiten == 0 ? 1 : 0));

    std::size_t i = 0, zeilen = 0;
    for (std::size_t seite = 1; seite <= seiten; ++seite) {
        for (std::size_t k = 0; k < 7; ++k, ++i) FUZZ_PRUEFE(t[i].size() == kTabBreite);
        FUZZ_PRUEFE(t[i - 7].ends_with(" Seite: " + std::to_string(seite)));
        const std::size_t n = seite < seiten ? proSeite : saetze - zeilen;
        for (std::size_t k = 0; k < n; ++k, ++i, ++zeilen) {
            FUZZ_PRUEFE(t[i].size() >= kTabBreite);
            FUZZ_PRUEFE(t[i].front() == '\xB3' && t[i].back() == '\xB3');
        }
        FUZZ_PRUEFE(t[i].size() == kTabBreite && t[i].front() == '\xC0' && t[i].back() == '\xD9');
        ++i;
    }
    FUZZ_PRUEFE(t.back().size() == kTabBreite && t.back().front() == '\xC0');
    if (saetze > 0) FUZZ_PRUEFE(t[7].find(" Anfang ") != std::string::npos);
    return 0;
}
