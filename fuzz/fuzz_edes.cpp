// ED and ES/LAWA files on arbitrary bytes, read as both formats. What the
// tools rely on is checked:
//   - the conversion ends with a documented number; after a fault of the
//     source the MD file stands with its end line and reads back as an MD
//     file; after 20 (no period, data before any day header) and 35 there is
//     none; a line fault names its line last;
//   - the MD file holds no more rain than the conversion handed over, plus
//     the rounding of its intervals;
//   - a refused period says why (the format's number, 31, 32, 34), and
//     names a line for a stamp;
//   - the sum is 0 with any error, never negative, and its errors are the
//     documented ones; a file the conversion reads whole has no data line
//     the sum finds outside its measuring day.
// Fuzz dictionary: edes
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engines/edesmd.h"
#include "evaluation/edessumme.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"
#include "fuzzhilfe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string quelle = fuzz::SchreibeDatei("quelle.txt", data, size);
    const std::string ziel = fuzz::Verzeichnis() + "ziel.md";

    TKonvOptionen opt;
    static constexpr int kIntervalle[] = {1, 5, 30};
    opt.Intervall = kIntervalle[size > 0 ? data[0] % 3 : 1];
    opt.NAufteilungBis = size > 1 ? 1 + data[1] % 300 : 15;
    TMD_Kopf kopf;
    kopf.Station = "FUZ";

    for (const TEDESFormat* f : {&kEDFormat, &kESFormat}) {
        int fs = -1;
        const double summe = ReadEDESSumme(quelle, f->Art, fs);
        FUZZ_PRUEFE(fs == 0 || fs == f->ZeitraumFehler || fs == kEDESSummeFehlerZahl ||
                    fs == kEDESSummeFehlerDatum);
        FUZZ_PRUEFE(fs == 0 ? summe >= 0 : summe == 0);

        // The writer steps through every interval of the period: decades of
        // it would only slow the search down.
        // The period with its reason: a refusal says why; one of a stamp
        // names a line of the file.
        TDatumZeit anfang, ende;
        int grund = -1;
        TFehlerOrt ort;
        const bool zeitraum = ReadEDESZeitraum(*f, quelle, anfang, ende, grund, &ort);
        FUZZ_PRUEFE(zeitraum == (grund == 0));
        FUZZ_PRUEFE(grund == 0 || grund == f->ZeitraumFehler || grund == kEDESFehlerDatum ||
                    grund == kEDESFehlerZeit || grund == kReadFehlerEndeVorAnfang);
        FUZZ_PRUEFE((grund == 0 || grund == f->ZeitraumFehler) == (ort.Zeile == 0));
        if (zeitraum && DiffTage(anfang, ende) > 60) continue;
        std::remove(ziel.c_str());
        int fehler = -1;
        TRecordingLink link;
        TEDESLauf lauf;
        ConvertEdEsToMD(*f, quelle, ziel, opt, kopf, fehler, link, &lauf);
        FUZZ_PRUEFE(fehler == 0 || fehler == kEDESFehlerZeitraum || fehler == kEDESFehlerWert ||
                    fehler == kEDESFehlerDatum || fehler == kEDESFehlerZeit ||
                    fehler == kEDESFehlerBreite || fehler == kEDESFehlerReihenfolge);
        if (fehler == kEDESFehlerZeitraum || fehler == kEDESFehlerBreite) {
            FUZZ_PRUEFE(!DateiExists(ziel));
        } else {
            TDatumZeit a, e;
            int err = -1;
            FUZZ_PRUEFE(ReadMDZeitraum(ziel, a, e, err));
            FUZZ_PRUEFE(ReadMDSumme(ziel) - lauf.Rundung <= lauf.QuellSumme + 1e-6);
        }
        const bool zeilenFehler = fehler == kEDESFehlerWert || fehler == kEDESFehlerDatum ||
                                  fehler == kEDESFehlerZeit || fehler == kEDESFehlerReihenfolge;
        if (zeilenFehler) {
            FUZZ_PRUEFE(lauf.FehlerZeile != 0 && !link.messages.empty());
            // The read error, then what the MD file holds when a file stays.
            const std::string lesen = "Fehler beim Lesen in Zeile: " + std::to_string(lauf.FehlerZeile) +
                                      "\rDatei: " + quelle + "\r";
            const std::string& m = link.messages.back();
            FUZZ_PRUEFE(m.compare(0, lesen.size(), lesen) == 0);
            FUZZ_PRUEFE(m.size() == lesen.size() ||
                        std::string_view(m).substr(lesen.size()).starts_with("Die Zieldatei enth\xE4lt die Daten bis "));
        }
        if (fehler == 0) FUZZ_PRUEFE(lauf.FehlerZeile == 0 && link.messages.empty());
        if (fehler == 0) FUZZ_PRUEFE(fs != kEDESSummeFehlerDatum);
    }
    return 0;
}
