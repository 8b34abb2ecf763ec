// Ten years of 1-minute amounts (5.26 million calls of mode 2) written into a
// 5-minute MD file. Prints the time of the writing alone and the peak memory.
//   bench_mdwriter [target file] [share of minutes with rain, 0..1]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "foundation/mdwriter.h"

namespace {

long PeakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string ziel = argc > 1 ? argv[1] : "/tmp/bench_mdwriter.md";
    const double regenAnteil = argc > 2 ? std::atof(argv[2]) : 1.0;

    // Amounts drawn before the clock starts; a repeating table keeps memory flat.
    std::mt19937 zufall(42);
    std::uniform_real_distribution<double> menge(0.0, 0.5);
    std::uniform_real_distribution<double> los(0.0, 1.0);
    std::vector<double> tabelle(1 << 16);
    for (double& w : tabelle) w = los(zufall) < regenAnteil ? std::round(menge(zufall) * 100) / 100 : 0.0;

    px::TextWriter f;
    if (!f.Create(ziel)) {
        std::fprintf(stderr, "cannot create %s\n", ziel.c_str());
        return 1;
    }
    px::TMDMemo m;
    m.Station = "BNCH";
    m.Name = "Benchmark";
    m.Kennung = "GKK";
    m.QuellIntervall = 1;
    m.ZielIntervall = 5;
    m.Aufloesung = 100;
    m.Anfang = px::TDatumZeit{1, 1, 2000, 0, 0, 0};
    m.Ende = px::TDatumZeit{1, 1, 2010, 0, 0, 0};

    const long vorher = PeakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    double w = 0;
    int fehler = px::WriteMD(f, 1, px::TDatumZeit{}, w, m);
    px::TDatumZeit t = m.Anfang;
    long aufrufe = 0;
    // Times are stepped by hand so that the clock measures the writer only.
    while (fehler == 0 && t.Jahr < 2010) {
        if (++t.Minute == 60) {
            t.Minute = 0;
            if (++t.Stunde == 24) {
                t.Stunde = 0;
                px::IncTag(t);
            }
        }
        w = tabelle[static_cast<std::size_t>(aufrufe) & (tabelle.size() - 1)];
        fehler = px::WriteMD(f, 2, t, w, m);
        ++aufrufe;
    }
    if (fehler == 0) fehler = px::WriteMD(f, 3, m.Ende, w, m);
    const bool ok = f.Close();
    const double sekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("%ld calls of mode 2, rain in %.0f %% of the minutes: %.3f s (%.1f ns per call)\n",
                aufrufe, regenAnteil * 100, sekunden, sekunden * 1e9 / static_cast<double>(aufrufe));
    std::printf("peak memory %ld kB before writing, %ld kB after\n", vorher, PeakKilobytes());
    if (fehler != 0 || !ok) {
        std::fprintf(stderr, "write failed: %d\n", fehler);
        return 1;
    }
    return 0;
}
