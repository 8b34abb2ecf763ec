// The recognisers and period readers of the other input kinds (ED, ES/LAWA,
// SMUSI, Thies DAT) and their station readers, on arbitrary bytes. A reader
// that accepts a period must also recognise the file, and an SM period it
// accepts must be valid and in order.
// Fuzz dictionary: md
#include <string>

#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "fuzzhilfe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string datei = fuzz::SchreibeDatei("eingabe.dat", data, size);

    TDatumZeit anfang, ende;
    if (ReadEDZeitraum(datei, anfang, ende)) {
        FUZZ_PRUEFE(IsEDDatei(datei));
        FUZZ_PRUEFE(ende.Stunde == 31 && ende.Minute == 30);
    }
    if (ReadESZeitraum(datei, anfang, ende)) {
        FUZZ_PRUEFE(IsESDatei(datei));
        FUZZ_PRUEFE(ende.Stunde == 31 && ende.Minute == 30);
    }

    int err = -1;
    const bool smOk = ReadSMZeitraum(datei, anfang, ende, err);
    FUZZ_PRUEFE(smOk == (err == 0));
    FUZZ_PRUEFE(err == 0 || err == kReadFehlerKeinSM || err == kReadFehlerDatum ||
                err == kReadFehlerZeit || err == kReadFehlerEndeVorAnfang);
    const bool istSM = IsSMDatei(datei);
    if (smOk) {
        FUZZ_PRUEFE(istSM);
        FUZZ_PRUEFE(IsDatumOk(anfang) && IsZeitOk(anfang) && IsDatumOk(ende) && IsZeitOk(ende) &&
                    !IsFrueher(ende, anfang));
    }

    ReadDATZeitraum(datei, anfang, ende);

    std::string station;
    ReadStationSM(datei, station);
    FUZZ_PRUEFE(station.size() <= 5);
    ReadStationES(datei, station);
    FUZZ_PRUEFE(station.size() <= 5);
    return 0;
}
