/*
 * Carries station data, time span, intervals and scale from a tool's conversion record into a
 * fresh writer record.
 */
#include "engines/knvmemo.h"

#include <algorithm>

namespace px {

TMDMemo MDMemoAusKNV(const TKNV_Memo& k, int kommentare) {
    TMDMemo m;
    m.NullSaetze = k.NullSaetze;
    m.StartZeile = k.StartZeile;
    m.Aufteilen = false;
    m.QuellIntervall = k.QuellIntervall;
    m.ZielIntervall = k.ZielIntervall;
    m.Aufloesung = k.Aufloesung;
    m.Station = k.Station;
    m.Name = k.Name;
    m.Kennung = k.Kennung;
    m.X = k.X;
    m.Y = k.Y;
    m.Z = k.Z;
    m.Anfang = k.Anfang;
    m.Ende = k.Ende;
    // Negative counts copy nothing and large ones stop at the array's end; comments beyond n keep
    // their defaults.
    const int n = std::clamp(kommentare, 0, static_cast<int>(m.Zeilen.size()));
    for (int i = 0; i < n; ++i) m.Zeilen[static_cast<std::size_t>(i)] = k.Zeilen[static_cast<std::size_t>(i)];
    return m;
}

}  // namespace px
