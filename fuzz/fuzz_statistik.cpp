// The statistics engine's own MD reader on arbitrary bytes, driven as the
// statistics window drives it: head, value table, data with rain events and
// outage runs, aggregation; then once more with another rain pause on the
// cleared table, as when the user changes the pause.
// Fuzz dictionary: md
#include <cstdint>
#include <memory>
#include <string>

#include "evaluation/statistik.h"
#include "foundation/userlink.h"
#include "fuzzhilfe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string datei = fuzz::SchreibeDatei("eingabe.md", data, size);
    TUserLink& link = StillerLink();

    TInfos infos;
    std::int32_t err = -1;
    ReadMDKopfInfos(datei, infos, err, link);
    FUZZ_PRUEFE(err == 0 || err == 3 || err == 22 || err == 30 || err == 31 || err == 32 ||
                err == 34 || err == 36);
    if (err != 0) return 0;

    std::unique_ptr<TStatistikTabelle> tabelle;
    NewStatistikTabelle(infos, tabelle);
    FUZZ_PRUEFE(tabelle != nullptr);
    TEreignisTabelle ereignisse;

    // The window's default pause first, then one that depends on the input.
    const std::int32_t pausen[2] = {180, 1 + static_cast<std::int32_t>(size % 720)};
    for (int lauf = 0; lauf < 2; ++lauf) {
        if (lauf > 0) ClearStatistikTabelle(infos, *tabelle);
        std::uint16_t anzahl = 0;
        err = -1;
        const bool ganz = ReadMDRegenEreignisse(datei, anzahl, infos, pausen[lauf], ereignisse,
                                                *tabelle, err, link);
        FUZZ_PRUEFE(anzahl <= kMaxEreignisse + 1);
        if (ganz) FUZZ_PRUEFE(err == 0 && anzahl <= kMaxEreignisse);
        FUZZ_PRUEFE(err == 0 || err == 3 || err == 30 || err == 31 || err == 32 || err == 34 ||
                    err == 36 || err == 39 || err == 103 || err == 5000);
        if (anzahl <= kMaxEreignisse) SumStatistikTabelle(anzahl, infos, ereignisse, *tabelle);
    }
    FreeStatistikTabelle(tabelle);
    return 0;
}
