// writemd: WriteMD alone, the ten-year series straight into a 5-minute MD
// file. Generated data only: a given series goes through ascii-to-md.
#include <cstdint>
#include <cstdio>
#include <string>

#include "bericht.h"
#include "fall.h"
#include "foundation/mdreader.h"
#include "foundation/mdwriter.h"
#include "foundation/textfile.h"

namespace {

using namespace px;
using namespace px::bench;

// The series is drawn on the fly, a few nanoseconds per value.
TErgebnis LaufWriteMD(const std::string& ziel) {
    TErgebnis r;
    TMDMemo m;
    m.Station = "BNCH";
    m.Name = "regen_bench";
    m.Kennung = "GKK";
    m.QuellIntervall = 1;
    m.ZielIntervall = 5;
    m.Aufloesung = 100;
    m.Anfang = kZehnJahreAnfang;
    m.Ende = TDatumZeit{1, 1, kZehnJahreEndeJahr, 0, 0, 0};
    TRegenModell regen = ZehnJahresRegen();
    std::int64_t summe = 0;
    std::uint64_t aufrufe = 0;

    const auto a = Uhr::now();
    TextWriter f;
    if (!f.Create(ziel)) {
        r.Fehler = kWriteMDFehlerSchreiben;
        return r;
    }
    double w = 0;
    int fehler = WriteMD(f, 1, TDatumZeit{}, w, m);
    TDatumZeit t = kZehnJahreAnfang;
    while (fehler == 0 && t.Jahr < kZehnJahreEndeJahr) {
        const int v = regen.Naechster();
        NaechsteMinute(t);   // an amount is stamped at the end of its minute
        w = v / 100.0;
        fehler = WriteMD(f, 2, t, w, m);
        summe += v;
        ++aufrufe;
    }
    w = 0;
    if (fehler == 0) fehler = WriteMD(f, 3, m.Ende, w, m);
    if (!f.Close() && fehler == 0) fehler = kWriteMDFehlerUnvollstaendig;
    r.Sekunden = Sekunden(a, Uhr::now());
    r.Fehler = fehler;
    r.Zahl[0] = static_cast<double>(summe) / 100;
    r.Zahl[1] = static_cast<double>(aufrufe);
    return r;
}

bool Generiert(TKontext& k) {
    const std::string ziel = k.Verzeichnis() + "/writemd_10j_5min.md";
    const TMessung m = MissGetrennt([&] { return LaufWriteMD(ziel); }, k.Laeufe());
    const TErgebnis& r = m.Ergebnis;
    const double md = m.Ok ? ReadMDSumme(ziel) : 0.0;
    char d[256];
    std::snprintf(d, sizeof d, "%.0f values of 1 min into 5 min; error %d; sums: MD %.2f mm, "
                  "generated %.2f mm", r.Zahl[1], r.Fehler, md, r.Zahl[0]);
    const bool ok = r.Fehler == 0 && Gleich(md, r.Zahl[0]);
    // MB/s of the MD text written
    return Bericht("writemd", m, r.Zahl[1], "values", static_cast<double>(Groesse(ziel)), 0, ok,
                   d);
}

const TFallRegistrierung kFall({
    .Name = "writemd",
    .Reihenfolge = 20,
    .Generiert = {.Hilfe = "WriteMD alone with the same ten-year series", .Lauf = Generiert},
    .OhneDateiHinweis = "ascii-to-md SOURCE TARGET writes a given series through the MD writer",
});

}  // namespace
