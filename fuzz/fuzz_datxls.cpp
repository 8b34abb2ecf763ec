// The spreadsheet table of a Thies DAT file on arbitrary bytes. What the
// table must hold whatever the source: only 0 or 30 (30 exactly when an
// amount was no number), every line ended by CR LF, the five header lines,
// one row per amount above 0 with three fields and a comma amount that
// reads back, rows no more than the source's non-empty lines, and the total
// line last, equal to the rows' sum within their rounding.
// Fuzz dictionary: datum
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engines/datxls.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"
#include "fuzzhilfe.h"

namespace {

std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> r;
    std::size_t p = 0;
    while (p < text.size()) {
        const std::size_t e = text.find("\r\n", p);
        FUZZ_PRUEFE(e != std::string::npos);   // every line ends in CR LF
        r.push_back(text.substr(p, e - p));
        FUZZ_PRUEFE(r.back().find_first_of("\r\n") == std::string::npos);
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

// An amount field as written: blanks, digits, one comma, three decimals.
double Betrag(std::string_view feld) {
    double v = -1;
    FUZZ_PRUEFE(px::ValFloat(px::KommaZuPunkt(px::TrimLR(feld)), v));
    return v;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string quelle = fuzz::SchreibeDatei("eingabe.dat", data, size);
    const std::string ziel = fuzz::Verzeichnis() + "tabelle.xln";
    TKonvOptionen opt;
    opt.Dezimalkomma = static_cast<int>(size % 2);
    TMD_Kopf kopf;
    kopf.Station = "000";
    int fehler = -1;
    TDatXlsLauf lauf;
    ConvertDatToXls(quelle, ziel, opt, kopf, fehler, "eingabe.dat", &lauf);
    FUZZ_PRUEFE(fehler == 0 || fehler == kDatXlsFehlerZahl);
    FUZZ_PRUEFE((fehler == kDatXlsFehlerZahl) == (lauf.FehlerZeilen > 0));

    std::uint64_t nichtLeer = 0;
    {
        TextReader r(quelle);
        r.SetMaxLineLength(kDatXlsMaxZeile);
        std::string z;
        while (r.ReadLine(z))
            for (char c : z)
                if (static_cast<unsigned char>(c) > 32) {
                    ++nichtLeer;
                    break;
                }
    }

    const std::vector<std::string> t = Zeilen(Lies(ziel));
    FUZZ_PRUEFE(t.size() == 6 + lauf.Tabellenzeilen);
    FUZZ_PRUEFE(lauf.Tabellenzeilen + lauf.FehlerZeilen <= nichtLeer);
    FUZZ_PRUEFE(t[0].starts_with("Station....: 000: "));
    FUZZ_PRUEFE(t[1] == "Quelldatei.: eingabe.dat");
    FUZZ_PRUEFE(t[2].starts_with("Dateianfang: ") && t[2].find("Dateiende..: ", 35) != std::string::npos);
    FUZZ_PRUEFE(t[3].starts_with("erstellt am: "));
    FUZZ_PRUEFE(t[4] == "TT.MM.JJJJ\tHH:MM\tN [mm]");

    double zeilenSumme = 0;
    for (std::size_t i = 5; i + 1 < t.size(); ++i) {
        const std::string& z = t[i];
        const std::size_t a = z.find('\t');
        FUZZ_PRUEFE(a != std::string::npos);
        const std::size_t b = z.find('\t', a + 1);
        FUZZ_PRUEFE(b != std::string::npos && z.find('\t', b + 1) == std::string::npos);
        const std::string_view betrag = std::string_view(z).substr(b + 1);
        FUZZ_PRUEFE(betrag.size() >= 6 && betrag.find('.') == std::string_view::npos);
        FUZZ_PRUEFE(betrag.size() >= 4 && betrag[betrag.size() - 4] == ',');
        const double v = Betrag(betrag);
        FUZZ_PRUEFE(v >= 0);
        zeilenSumme += v;
    }

    const std::string& g = t.back();
    const std::string anfang = "          \t     \tgesamt...:\t";
    FUZZ_PRUEFE(g.starts_with(anfang) && g.ends_with(" mm"));
    const std::string_view gesamt = std::string_view(g).substr(anfang.size(), g.size() - anfang.size() - 3);
    FUZZ_PRUEFE(gesamt.size() >= 7);
    FUZZ_PRUEFE((gesamt[gesamt.size() - 4] == ',') == (opt.Dezimalkomma == 1));
    // Amounts near the largest double may add up beyond it.
    if (zeilenSumme < 1e9)
        FUZZ_PRUEFE(std::fabs(Betrag(gesamt) - zeilenSumme) <=
                    0.0005 * static_cast<double>(lauf.Tabellenzeilen + 1) + 1e-6);
    return 0;
}
