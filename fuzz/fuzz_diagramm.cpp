// The diagram's strip reader on arbitrary bytes, as any kind it recognises.
// What the window relies on is checked:
//   - reading from the index's marks (here one every few lines) gives
//     exactly what reading from the first line gives, for the intervals, the
//     error and the messages, and so does the click query;
//   - the errors are the documented ones, every value is a number, the end
//     mark lies within the strip;
//   - a strip that is not found or refused reads nothing.
// Fuzz dictionary: diagramm
#include <cmath>
#include <cstdint>
#include <string>

#include "diagram/diagrammleser.h"
#include "fuzzhilfe.h"

namespace {

bool Bekannt(int f) {
    switch (f) {
        case 0: case 3: case 20: case 22: case 24: case 30: case 31: case 32: case 34: case 36: case 39:
            return true;
        default: return false;
    }
}

void PruefeReihe(const px::TDiaReihe& r) {
    for (double v : r.Wert) FUZZ_PRUEFE(std::isfinite(v));
    FUZZ_PRUEFE(r.EndeBei >= -1 && r.EndeBei < px::kDiaIntervalle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string datei = fuzz::SchreibeDatei("streifen.dat", data, size);
    TDiaStreifen s(48);
    s.SetDatei(datei);
    const std::int32_t pause = size > 0 ? 1 + data[0] % 200 : 180;
    const TDiaDateiInfo info = s.Info(pause);
    FUZZ_PRUEFE(Bekannt(info.Fehler));

    static constexpr std::int32_t kBreiten[] = {1, 5, 15, 60, 1440, 7};
    TDiaLeseAuftrag a;
    a.Regenpause = pause;
    a.Intervallbreite = kBreiten[size > 1 ? data[1] % 6 : 2];
    a.Grafiktyp = size > 2 ? data[2] % 3 : 2;
    // Starts around the file's period: before it, at it, into it.
    a.Start = info.Anfang;
    const int schritte = size > 3 ? data[3] % 64 : 0;
    AddMinutenRegentag(std::int64_t{schritte - 8} * a.Intervallbreite, a.Start);

    const TDiaStreifenDaten indiziert = s.Lies(a);
    a.VomAnfang = true;
    const TDiaStreifenDaten ganz = s.Lies(a);
    FUZZ_PRUEFE(Bekannt(indiziert.Fehler));
    FUZZ_PRUEFE(indiziert.Fehler == ganz.Fehler);
    FUZZ_PRUEFE(indiziert.Summe == ganz.Summe);
    FUZZ_PRUEFE(indiziert.Intensitaet == ganz.Intensitaet);
    FUZZ_PRUEFE(indiziert.Meldungen == ganz.Meldungen);
    PruefeReihe(ganz.Summe);
    PruefeReihe(ganz.Intensitaet);
    if (ganz.NichtGefunden || ganz.Art == TDiaDateiArt::ES)
        FUZZ_PRUEFE(!ganz.MitSumme && !ganz.MitIntensitaet);

    TDatumZeit intervall = a.Start;
    AddMinutenRegentag(std::int64_t{size > 4 ? data[4] % 96 : 0} * a.Intervallbreite, intervall);
    const TDiaEreignis e1 = s.Read_1Hoehe(intervall, a.Intervallbreite, static_cast<std::uint16_t>(pause),
                                          a.Start, 0);
    const TDiaEreignis e2 = s.Read_1Hoehe(intervall, a.Intervallbreite, static_cast<std::uint16_t>(pause),
                                          a.Start, 0, true);
    FUZZ_PRUEFE(e1.Wert == e2.Wert && e1.Summe == e2.Summe);
    FUZZ_PRUEFE(IsGleicheZeit(e1.Beginn, e2.Beginn) && IsGleicheZeit(e1.Schluss, e2.Schluss));
    FUZZ_PRUEFE(std::isfinite(e1.Summe) && e1.Wert >= 0);
    return 0;
}
