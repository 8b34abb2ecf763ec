// Benchmark of the statistics engine on a generated 30-year file of 1-minute
// values (about 1.3 million lines, 15.8 million values).
//
// Build against the core library of a build directory, for example:
//   cmake --build build --target regen_core
//   c++ -std=c++20 -O2 -Isrc/core bench/bench_statistik.cpp
//       build/src/core/libregen_core.a -o build/bench_statistik
//   build/bench_statistik [file.md]
// The file is generated only when it does not exist yet.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "evaluation/statistik.h"
#include "foundation/datetime.h"
#include "foundation/textfile.h"

namespace {

// A fixed seed makes each program start draw the same sequence, so a regenerated file holds the
// same rain. It must not be zero, because xorshift maps zero to zero.
std::uint64_t rng = 88172645463325252ull;
std::uint32_t Zufall() {
    rng ^= rng << 13;
    rng ^= rng >> 7;
    rng ^= rng << 17;
    return static_cast<std::uint32_t>(rng >> 32);
}

// Writes straight to pfad. The stamps in the second header line, 01011991000000 and
// 01012021000000, must agree with the loop's start and end and with the closing E record.
bool Erzeuge(const std::string& pfad) {
    px::TextWriter w;
    if (!w.Create(pfad)) return false;
    w.WriteLine("BNCH  0 0   0 1 0 0 Benchmark 30 Jahre 1 Minute    3500.000 5800.000 GKK  100.00");
    w.WriteLine("BNCH  0 0   0 2 0 0     1   -30101199100000001012021000000    1N    MM/IB");
    w.WriteLine("BNCH  0 0   0 3 0 0 erzeugt");
    px::TDatumZeit t{1, 1, 1991, 0, 0, 0};
    int regenMinuten = 0;   // minutes left of the current shower
    char zeile[128];
    while (t.Jahr < 2021) {
        // The test order matters: a number is drawn only at midnight, so about one day in 400
        // drops out. Lines cover 12 minutes and 1440 is a multiple of 12, so midnight is always
        // hit.
        if (t.Stunde == 0 && t.Minute == 0 && Zufall() % 400 == 0) {
            // an outage day now and then
            std::snprintf(zeile, sizeof zeile, "BNCH %02d%02d%04d000000A", t.Tag, t.Monat, t.Jahr);
            w.WriteLine(zeile);
            px::AddMinuten(1440, t);
            continue;
        }
        // The head takes 20 characters and the twelve fields 5 each, 80 in total, which fits the
        // buffer.
        int n = std::snprintf(zeile, sizeof zeile, "BNCH %02d%02d%04d%02d%02d00 ", t.Tag, t.Monat,
                              t.Jahr, t.Stunde, t.Minute);
        for (int k = 0; k < 12; ++k) {
            int v = 0;
            // A shower lasts 30 to 329 minutes and pauses over an outage day, since only written
            // minutes count it down.
            if (regenMinuten == 0 && Zufall() % 5000 == 0) regenMinuten = 30 + Zufall() % 300;
            if (regenMinuten > 0) {
                --regenMinuten;
                v = Zufall() % 3 == 0 ? 0 : static_cast<int>(Zufall() % 40);
            }
            n += std::snprintf(zeile + n, sizeof zeile - n, "%5d", v);
        }
        w.WriteLine(zeile);
        px::AddMinuten(12, t);
    }
    w.WriteLine("BNCH 01012021000000E");
    return w.Close();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string pfad = argc > 1 ? argv[1] : "/tmp/bench_statistik_30j_1min.md";
    // An existing file is used as it stands; after a change to Erzeuge it has to be deleted to
    // take effect.
    if (std::FILE* f = std::fopen(pfad.c_str(), "rb")) {
        std::fclose(f);
    } else if (!Erzeuge(pfad)) {
        std::fprintf(stderr, "cannot write %s\n", pfad.c_str());
        return 1;
    }

    // Infos, table and events are built anew in each run, inside the timed span. The peak memory
    // belongs to the whole process, so it cannot fall from one run to the next.
    for (int lauf = 1; lauf <= 3; ++lauf) {
        const auto start = std::chrono::steady_clock::now();
        px::TInfos infos;
        std::int32_t err = 0;
        px::ReadMDKopfInfos(pfad, infos, err, px::StillerLink());
        if (err != 0) {
            std::fprintf(stderr, "head error %d\n", err);
            return 1;
        }
        std::unique_ptr<px::TStatistikTabelle> tab;
        px::NewStatistikTabelle(infos, tab);
        px::TEreignisTabelle ereignisse;
        std::uint16_t anzahl = 0;
        const bool fertig = px::ReadMDRegenEreignisse(pfad, anzahl, infos, 240, ereignisse, *tab,
                                                      err, px::StillerLink());
        // Beyond kMaxEreignisse the totals step is left out, but the run is still printed.
        if (anzahl <= px::kMaxEreignisse) px::SumStatistikTabelle(anzahl, infos, ereignisse, *tab);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        std::printf("run %d: %.3f s, complete %d, entries %u, rain events %u, %.1f mm, "
                    "%zu years, max RSS %ld MB\n",
                    lauf, s, fertig ? 1 : 0, anzahl, tab->AnzEreignisse, tab->NSumme,
                    tab->Teile.size(), ru.ru_maxrss / 1024);
    }
    return 0;
}
