// bin-to-md: the byte filter of "Dateikonvertierung Binaer --> ASCII", on
// the generated MD file and a 100 MB source without a line end, or on a given
// file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bericht.h"
#include "engines/binmd.h"
#include "fall.h"
#include "foundation/mdreader.h"

namespace {

using namespace px;
using namespace px::bench;

TErgebnis LaufBinMD(const std::string& quelle, const std::string& ziel) {
    TErgebnis r;
    const auto a = Uhr::now();
    r.Fehler = BinMDToText(quelle, ziel);
    r.Sekunden = Sekunden(a, Uhr::now());
    return r;
}

// The text of the one-line source: its pattern with blanks for the NULs,
// as often as written, then CR LF.
bool IstEinzeiligText(const std::string& pfad) {
    std::string zeile = EinzeiligMuster();
    for (char& c : zeile)
        if (c == '\0') c = ' ';
    if (Groesse(pfad) != zeile.size() * kEinzeiligAnzahl + 2) return false;
    std::uint64_t muster = 0;
    return InStuecken(pfad, zeile.size(), [&](std::string_view teil) {
        return ++muster <= kEinzeiligAnzahl ? teil == zeile : teil == "\r\n";
    });
}

// The 30-year MD file is already text: the filter must give it back byte for
// byte. Then one line of 100 MB without any line end: its peak memory must be
// that of the MD file, the filter holding no line.
bool Generiert(TKontext& k) {
    const TEingabe& md = k.MD();
    const TEingabe& einzeilig = k.Einzeilig();
    const int laeufe = k.Laeufe();
    const long programmKB = AktuellerRSSKB();
    const std::string ziel = k.Verzeichnis() + "/bin_to_md_30j.md";
    const TMessung m = MissGetrennt([&] { return LaufBinMD(md.Pfad, ziel); }, laeufe);
    const bool gleich = m.Ok && m.Ergebnis.Fehler == 0 && GleicheBytes(md.Pfad, ziel);
    const std::uint64_t zeilen = ZaehleZeilen(md.Pfad);
    char d[256];
    std::snprintf(d, sizeof d, "%llu lines; error %d; the MD text %s",
                  static_cast<unsigned long long>(zeilen), m.Ergebnis.Fehler,
                  gleich ? "came back byte for byte" : "DIFFERS from its source");
    bool ok = Bericht("bin-to-md", m, static_cast<double>(zeilen), "lines",
                      static_cast<double>(md.Bytes), 0.5, gleich, d);

    const std::string ziel1 = k.Verzeichnis() + "/bin_to_md_einzeilig.md";
    const TMessung m1 = MissGetrennt([&] { return LaufBinMD(einzeilig.Pfad, ziel1); }, laeufe);
    const bool einzeiligOk = m1.Ok && m1.Ergebnis.Fehler == 0 && IstEinzeiligText(ziel1);
    std::snprintf(d, sizeof d, "one line of %.0f MB without line end; error %d; the line %s",
                  static_cast<double>(einzeilig.Bytes) / 1e6, m1.Ergebnis.Fehler,
                  einzeiligOk ? "is whole" : "is NOT what was generated");
    ok &= Bericht("bin-to-md/1", m1, static_cast<double>(einzeilig.Bytes), "bytes",
                  static_cast<double>(einzeilig.Bytes), 0.5, einzeiligOk, d);

    // Memory that grew with a line would show as tens of MB above the program.
    constexpr long kFlachKB = 8 * 1024;
    const long ueber = std::max(m.PeakKB, m1.PeakKB) - programmKB;
    const bool flach = m.Ok && m1.Ok && ueber < kFlachKB;
    std::printf("             memory: peak %.1f MB and %.1f MB, the program alone %.1f MB: %s\n",
                static_cast<double>(m.PeakKB) * 1024 / 1e6, static_cast<double>(m1.PeakKB) * 1024 / 1e6,
                static_cast<double>(programmKB) * 1024 / 1e6,
                flach ? "flat (met)" : "GROWS with the file (MISSED)");
    return ok && flach;
}

int Datei(const std::vector<std::string>& argumente, const TOptionen&, int laeufe) {
    const std::string& quelle = argumente[0];
    const std::string& ziel = argumente[1];
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(laeufe);
    const TMessung m = MissGetrennt([&] { return LaufBinMD(quelle, ziel); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    const bool gelungen = m.Ok && r.Fehler == 0;
    TDatumZeit anfang{}, ende{};
    int zeitraumFehler = 0;
    char zeitraum[96] = "no MD file";
    if (gelungen) {
        if (ReadMDZeitraum(ziel, anfang, ende, zeitraumFehler))
            std::snprintf(zeitraum, sizeof zeitraum, "period %s to %s",
                          Zeittext(Packe(anfang)).c_str(), Zeittext(Packe(ende)).c_str());
        else
            std::snprintf(zeitraum, sizeof zeitraum, "no period (reading it: error %d)",
                          zeitraumFehler);
    }
    char d[320];
    std::snprintf(d, sizeof d, "error %d; %s; sums: source %.2f mm, target %.2f mm", r.Fehler,
                  zeitraum, ReadMDSumme(quelle), gelungen ? ReadMDSumme(ziel) : 0.0);
    Bericht("bin-to-md", m, static_cast<double>(gelungen ? ZaehleZeilen(ziel) : 0), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    std::printf("             MD file: %s\n", gelungen ? ziel.c_str() : "(none)");
    return gelungen ? 0 : 1;
}

const TFallRegistrierung kFall({
    .Name = "bin-to-md",
    .Reihenfolge = 60,
    .Generiert = {.Hilfe = "the byte filter of \"Dateikonvertierung Binaer --> ASCII\" on that "
                           "MD file, then on a binary source of 100 MB without a line end",
                  .Eingaben = kEingabeMD | kEingabeEinzeilig,
                  .Lauf = Generiert},
    .Datei = {.Argumente = "SOURCE TARGET",
              .MinArgumente = 2,
              .MaxArgumente = 2,
              .ArgumentFehler = "takes SOURCE and TARGET",
              .Hilfe = "converts the binary MD file SOURCE into the MD text file TARGET as "
                       "\"Dateikonvertierung Binaer --> ASCII\" does (the tool has no options): "
                       "error number, period and sums of source and target",
              .Lauf = Datei},
});

}  // namespace
