// The MD to MD engine on arbitrary bytes, with the header the tools read
// (or a 5-minute one when the readers refuse the file) and a width, split
// and format taken from the first byte. Beyond the sanitizers: the run ends
// (libFuzzer's timeout catches a loop that does not), its error is one the
// engine documents for a readable source, and a target it keeps is a
// complete MD file that the readers accept.
// Fuzz dictionary: md
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engines/mdzumd.h"
#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "fuzzhilfe.h"

namespace {

// Keeps the writer's work small: at most this many days of the file.
constexpr std::int64_t kFensterTage = 20;

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string quelle = fuzz::SchreibeDatei("quelle.md", data, size);
    const std::string ziel = fuzz::Verzeichnis() + "ziel.md";
    std::remove(ziel.c_str());

    TMD_Kopf kopf;
    if (ReadMDKopf(quelle, kopf)) {
        NormalizeJahr(kopf.Anfang);
        NormalizeJahr(kopf.Ende);
    } else {
        kopf.Intervall = 5;
        kopf.Anfang = TDatumZeit{1, 1, 2000, 0, 0, 0};
        kopf.Ende = TDatumZeit{2, 1, 2000, 0, 0, 0};
    }
    TDatumZeit grenze = kopf.Anfang;
    AddMinuten(kFensterTage * 1440, grenze);
    if (IsSpaeter(kopf.Ende, grenze)) kopf.Ende = grenze;

    static constexpr std::int32_t kBreiten[] = {0, 1, 2, 3, 5, 10, 30, 60};
    const std::uint8_t wahl = size > 0 ? data[0] : 0;
    const std::int32_t neu = kBreiten[wahl % 8];
    const bool aufteilen = (wahl & 8) != 0;
    const std::uint8_t format = (wahl & 16) != 0 ? 1 : 0;

    int fehler = -1;
    TRecordingLink link;
    ConvertMDToMD(quelle, ziel, format, neu != 0, aufteilen, neu, TKonvOptionen{}, kopf, fehler,
                  link);
    FUZZ_PRUEFE(fehler == 0 || fehler == kMDMDFehlerZeile || fehler == kMDMDFehlerZahl ||
                fehler == kMDMDFehlerDatum || fehler == kMDMDFehlerZeit ||
                fehler == kMDMDFehlerNachEnde || fehler == kMDMDFehlerReihenfolge ||
                fehler == kMDMDFehlerBreite);
    // Line messages: at most a date or time message and the read error, and
    // the message of a value too wide met while closing.
    FUZZ_PRUEFE(link.messages.size() <= 3);
    if (fehler == 0) FUZZ_PRUEFE(link.messages.empty());

    TDatumZeit anfang, ende;
    int err = -1;
    const bool gelesen = ReadMDZeitraum(ziel, anfang, ende, err);
    // A stamp of header line 2 that is no time: nothing written, as after a
    // comment count that is no number; named as line 2 when its fields are
    // numbers.
    const bool kopfStempel =
        (fehler == kMDMDFehlerDatum || fehler == kMDMDFehlerZeit) &&
        (link.messages.empty() || link.messages.back().rfind("Fehler beim Lesen in Zeile: 2\r", 0) == 0);
    if (fehler == kMDMDFehlerBreite) {
        // A value too wide: no target.
        FUZZ_PRUEFE(!gelesen && err == 0);
    } else if (kopfStempel) {
        // Either that, or a period of the caller's header that is no time
        // (an impossible date the period reader lets pass): no target.
        FUZZ_PRUEFE(!gelesen && (err == 0 || std::filesystem::file_size(ziel) == 0));
    } else if (fehler != kMDMDFehlerZahl || link.messages.size() == 1) {
        // Every other stop leaves a target closed with its end line.
        FUZZ_PRUEFE(gelesen);
        const double summe = ReadMDSumme(ziel);
        FUZZ_PRUEFE(std::isfinite(summe) && summe >= 0.0);
    }
    return 0;
}
