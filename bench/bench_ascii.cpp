// Benchmark of the column-file engine: ten years of 1-minute values as
// 'dd.mm.yyyy;hh:mm;value' lines (about 5.3 million lines, 121 MB), converted
// to a 5-minute MD file, check pass and protocol included.
//
//   bench_ascii [source.txt]
// The source is generated only when it does not exist yet (default in the
// temp directory); the MD file and the protocol are written beside it.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engines/spalten.h"
#include "foundation/datetime.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace {

std::uint64_t rng = 88172645463325252ull;
std::uint32_t Zufall() {
    rng ^= rng << 13;
    rng ^= rng >> 7;
    rng ^= rng << 17;
    return static_cast<std::uint32_t>(rng >> 32);
}

bool Erzeuge(const std::string& pfad) {
    px::TextWriter w;
    if (!w.Create(pfad)) return false;
    px::TDatumZeit t{1, 1, 2010, 0, 0, 0};
    int regenMinuten = 0;   // minutes left of the current shower
    char zeile[64];
    while (t.Jahr < 2020) {
        int v = 0;
        if (regenMinuten == 0 && Zufall() % 3000 == 0) regenMinuten = 20 + Zufall() % 200;
        if (regenMinuten > 0) {
            --regenMinuten;
            v = static_cast<int>(Zufall() % 60);
        }
        std::snprintf(zeile, sizeof zeile, "%02d.%02d.%04d;%02d:%02d;%d.%02d", t.Tag, t.Monat,
                      t.Jahr, t.Stunde, t.Minute, v / 100, v % 100);
        w.WriteLine(zeile);
        if (++t.Minute == 60) {
            t.Minute = 0;
            if (++t.Stunde == 24) {
                t.Stunde = 0;
                px::IncTag(t);
            }
        }
    }
    return w.Close();
}

long GroesseBytes(const std::string& pfad) {
    std::FILE* f = std::fopen(pfad.c_str(), "rb");
    if (!f) return 0;
    std::fseek(f, 0, SEEK_END);
    const long n = std::ftell(f);
    std::fclose(f);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    std::string quelle = argc > 1 ? argv[1] : "";
    if (quelle.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        quelle = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_ascii_10j.txt";
    }
    if (!px::DateiExists(quelle)) {
        std::printf("generating %s ...\n", quelle.c_str());
        if (!Erzeuge(quelle)) {
            std::fprintf(stderr, "cannot write %s\n", quelle.c_str());
            return 1;
        }
    }
    const std::string ziel = quelle + ".md";

    px::TKonvOptionen opt;
    opt.Trenner = ";";
    opt.ErsteDatenzeile = 1;
    opt.DatumSpalte = 1;
    opt.ZeitSpalte = 2;
    opt.WertSpalte = 3;
    opt.DatumFormat = 0;
    opt.Intervall = 5;
    px::TMD_Kopf kopf;
    kopf.Station = "BNCH";
    kopf.Name = "Benchmark 10 Jahre 1 Minute";
    kopf.Aufloesung = 100;

    double summe = 0;
    int fehler = 0;
    const auto start = std::chrono::steady_clock::now();
    px::ConvertAsciiToMD(quelle, ziel, opt, kopf, summe, fehler);
    const double sek =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const double mb = static_cast<double>(GroesseBytes(quelle)) / 1e6;
    std::printf("error %d, source sum %.2f mm, MD sum %.2f mm\n", fehler, summe, px::ReadMDSumme(ziel));
    std::printf("%.1f MB in %.3f s wall = %.1f MB/s; peak RSS %ld kB\n", mb, sek, mb / sek,
                ru.ru_maxrss);
    return fehler == 0 ? 0 : 1;
}
