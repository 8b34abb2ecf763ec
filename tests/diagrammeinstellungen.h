// Diagram settings for the tests: strips of the files given, all from
// 01.05.05 10:00 as typed (not from the files), width 15.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "diagram/diagrammleser.h"
#include "foundation/settings.h"

namespace testhilfe {

inline px::TGrafikDatenRec DiagrammEinstellungen(const std::vector<std::string>& dateien,
                                                 std::int32_t typ = px::kGrafikIntensitaet) {
    px::TGrafikDatenRec r;
    for (std::size_t k = 0; k < 4; ++k) {
        r.Gesperrt[k] = k >= dateien.size();
        if (k < dateien.size()) r.Datei[k] = dateien[k];
        r.StartDatum[k] = "01.05.05";
        r.StartZeit[k] = "10:00";
        r.StartAusDatei[k] = false;
    }
    r.Intervallbreite = 15;
    r.Grafiktyp = typ;
    return r;
}

}  // namespace testhilfe
