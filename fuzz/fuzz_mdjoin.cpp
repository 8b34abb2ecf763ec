// The MD join engine on arbitrary sources: the input is split at its first
// "\x01" into two files (or, without one, joined with a fixed second file).
// Beyond the sanitizers: an error leaves no target, only the engine's
// numbers come back, a joined file ends with an 'E' line, and joining three
// sources in one pass gives the bytes of the pairwise chain.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engines/mdjoin.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"
#include "fuzzhilfe.h"

namespace {

constexpr std::string_view kZweite =
    "AB1_  0 0   0 1 0 0 Pegel                         3512.345 5612.125 GKK  123.45\r\n"
    "AB1_  0 0   0 2 0 0     5   -21005200511000010052005120000    0N    MM/IB\r\n"
    "AB1_ 10052005110000     0    0    0    0    0    0    0    0    0    0    0    7\r\n"
    "AB1_ 10052005120000E\r\n";

std::string Lies(const std::string& pfad) {
    std::string r;
    std::FILE* f = std::fopen(pfad.c_str(), "rb");
    if (!f) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) r.append(buf, n);
    std::fclose(f);
    return r;
}

bool Erlaubt(int e) {
    return e == 0 || e == px::kReadFehlerKeinEnde || e == px::kReadFehlerKeinMD ||
           e == px::kReadFehlerZahl || e == px::kReadFehlerDatum || e == px::kReadFehlerZeit ||
           e == px::kReadFehlerEndeVorAnfang || e == px::kJoinFehlerIntervall ||
           e == px::kJoinFehlerReihenfolge || e == px::kJoinFehlerQuelle;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t teil = text.find('\x01');
    const std::string a = fuzz::SchreibeDatei("a.md", text.substr(0, teil));
    const std::string b = fuzz::SchreibeDatei(
        "b.md", teil == std::string_view::npos ? kZweite : text.substr(teil + 1));
    const std::string ziel = fuzz::Verzeichnis() + "ziel.md";
    std::remove(ziel.c_str());

    TMD_Kopf kopf;
    ReadMDKopf(a, kopf);
    TKonvOptionen opt;
    opt.Intervall = kopf.Intervall;
    int fehler = -1;
    JoinMDDateien(a, b, ziel, opt, kopf, fehler);
    FUZZ_PRUEFE(Erlaubt(fehler));
    if (fehler != 0) {
        FUZZ_PRUEFE(!DateiExists(ziel));
        return 0;
    }
    const std::string z = Lies(ziel);
    // The last source's 'E' line is copied as read, whatever follows its column 20.
    const std::size_t letzte = z.size() >= 2 ? z.rfind('\n', z.size() - 2) + 1 : 0;
    FUZZ_PRUEFE(z.size() >= 2 && z.compare(z.size() - 2, 2, "\r\n") == 0 && z.size() - letzte >= 22 &&
                z[letzte + 19] == 'E');

    // One pass over a, b, b against the pairwise chain.
    const std::string einmal = fuzz::Verzeichnis() + "einmal.md";
    const std::string paar = fuzz::Verzeichnis() + "paar.md";
    std::remove(einmal.c_str());
    std::remove(paar.c_str());
    JoinMDDateien({a, b, b}, einmal, opt, kopf, fehler);
    FUZZ_PRUEFE(fehler == 0);
    int zweiter = -1;
    JoinMDDateien(ziel, b, paar, opt, kopf, zweiter);
    // Line 1 aside: the chain reads a height of 10000 and more back from
    // columns 73-80 while it is written in 72-79; the one pass reads it once.
    auto ohneZeile1 = [](const std::string& s) { return s.substr(std::min(s.find('\n'), s.size())); };
    if (zweiter == 0) FUZZ_PRUEFE(ohneZeile1(Lies(einmal)) == ohneZeile1(Lies(paar)));
    return 0;
}
