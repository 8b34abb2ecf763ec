/*
 * Reads figures back from result files and prints the report lines of the benchmark cases. Bericht
 * does no comparing itself: the caller passes the verdict in as pruefungOk, and Gleich and
 * GleicheBytes are the tools for reaching one. Times travel as packed doubles made by Packe and
 * become text again in Zeittext. Groesse and ZaehleZeilen answer 0 for an unreadable file, just as
 * for an empty one, while TabellenSumme answers -1.
 */
#include "bericht.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "foundation/smzeile.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px::bench {

double Sekunden(Uhr::time_point a, Uhr::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

std::uint64_t Groesse(const std::string& pfad) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(pfad, ec);
    return ec ? 0 : n;
}

std::uint64_t ZaehleZeilen(const std::string& pfad) {
    std::FILE* f = std::fopen(pfad.c_str(), "rb");
    if (!f) return 0;
    std::vector<char> puffer(1 << 20);
    std::uint64_t n = 0;
    // Starting with a line end makes an empty file count 0 lines. "a\nb" has one line end and a
    // different last character, which gives 2.
    char letztes = '\n';
    std::size_t k;
    while ((k = std::fread(puffer.data(), 1, puffer.size(), f)) > 0) {
        for (std::size_t i = 0; i < k; ++i) n += puffer[i] == '\n';
        letztes = puffer[k - 1];
    }
    std::fclose(f);
    return n + (letztes != '\n');
}

double SMSumme(const std::string& pfad) {
    TextReader r(pfad);
    std::string z;
    std::uint64_t n = 0;
    std::array<double, kSMWerte> w{};
    double tausendstel = 0;
    while (r.ReadLine(z)) {
        if (++n <= kSMKopfZeilen) continue;
        TrimRBlanksInPlace(z);
        if (z.empty()) continue;
        if (LiesSMWerte(z, w) != 0) break;
        // The values are thousandths of a millimetre; dividing once at the end keeps rounding out
        // of the running sum.
        for (double v : w) tausendstel += v;
    }
    return tausendstel / 1000;
}

// 5 March 2010, 14:07 becomes 201003051407. The factor 100.0 moves the arithmetic to double, as
// twelve digits overflow an int, and a double holds them exactly.
double Packe(const TDatumZeit& t) {
    return ((((CompleteJahr(t.Jahr) * 100.0 + t.Monat) * 100 + t.Tag) * 100 + t.Stunde) * 100) +
           t.Minute;
}

std::string Zeittext(double gepackt) {
    const auto v = static_cast<long long>(gepackt);
    char s[32];
    // For 201003051407, dividing by 10000 leaves 20100305 and so day 05; dividing by 1000000
    // leaves 201003 and so month 03.
    std::snprintf(s, sizeof s, "%02lld.%02lld.%04lld %02lld:%02lld", v / 10000 % 100,
                  v / 1000000 % 100, v / 100000000, v / 100 % 100, v % 100);
    return s;
}

double TabellenSumme(const std::string& pfad) {
    std::FILE* f = std::fopen(pfad.c_str(), "rb");
    if (!f) return -1;
    char b[512];
    std::fseek(f, 0, SEEK_END);
    const long n = std::ftell(f);
    // Only the last 512 bytes are searched, so the total line has to lie within them; a shorter
    // file is read from its start.
    const long von = n > static_cast<long>(sizeof b) ? n - static_cast<long>(sizeof b) : 0;
    std::fseek(f, von, SEEK_SET);
    const std::size_t gelesen = std::fread(b, 1, static_cast<std::size_t>(n - von), f);
    std::fclose(f);
    const std::string ende(b, gelesen);
    const std::size_t p = ende.rfind("gesamt...:");
    const std::size_t mm = ende.rfind(" mm");
    if (p == std::string::npos || mm == std::string::npos || mm < p) return -1;
    // The label is 10 characters long. From "gesamt...:  7512,35 mm" the text 7512,35 remains,
    // which is read as 7512.35.
    std::string zahl = TrimLR(ende.substr(p + 10, mm - p - 10));
    while (!zahl.empty() && (zahl.front() < '0' || zahl.front() > '9')) zahl.erase(0, 1);
    double v = -1;
    return ValFloat(KommaZuPunkt(zahl), v) ? v : -1;
}

bool Gleich(double a, double b) { return std::fabs(a - b) < 0.005; }

bool GleicheBytes(const std::string& a, const std::string& b) {
    // The sizes must match first: the loop below reads only as many bytes of b as a supplies, so a
    // longer b would otherwise pass.
    if (Groesse(a) != Groesse(b)) return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> fb(std::fopen(b.c_str(), "rb"), &std::fclose);
    if (!fb) return false;
    std::vector<char> puffer(1 << 20);
    return InStuecken(a, puffer.size(), [&](std::string_view teil) {
        return std::fread(puffer.data(), 1, teil.size(), fb.get()) == teil.size() &&
               std::string_view(puffer.data(), teil.size()) == teil;
    });
}

void Kopfzeile(int laeufe) {
    std::printf("%-12s %9s %22s %9s %12s\n", "case", "wall", "rate", "MB/s", "peak RSS");
    std::printf("(fastest of %d run%s; each run in a forked child, peak RSS = its ru_maxrss "
                "from wait4; the program alone holds %.1f MB; MB = 10^6 bytes)\n",
                laeufe, laeufe == 1 ? "" : "s", static_cast<double>(AktuellerRSSKB()) * 1024 / 1e6);
}

bool Bericht(const char* name, const TMessung& m, double menge, const char* einheit,
             double bytes, double zielSekunden, bool pruefungOk, const std::string& details) {
    // ru_maxrss counts units of 1024 bytes, the report 10^6 bytes: 62500 kB are exactly 64.0 MB
    // and already miss the goal.
    const double peakMB = static_cast<double>(m.PeakKB) * 1024 / 1e6;
    if (!m.Ok) {
        std::printf("%-12s FAILED: the run %s (peak RSS %.1f MB)\n", name, m.Abbruch.c_str(),
                    peakMB);
        return false;
    }
    const double s = m.Ergebnis.Sekunden;
    if (m.Ergebnis.Fehler != 0) {
        // rates of a run that stopped early would mislead
        std::printf("%-12s %7.3f s %22s %9s %9.1f MB\n", name, s, "(stopped with an error)", "-",
                    peakMB);
    } else {
        char rate[64];
        std::snprintf(rate, sizeof rate, "%.2f M %s/s", menge / s / 1e6, einheit);
        std::printf("%-12s %7.3f s %22s %9.1f %9.1f MB\n", name, s, rate, bytes / 1e6 / s, peakMB);
    }
    std::printf("             %s\n", details.c_str());
    // A missed goal is only printed; the return value depends on pruefungOk alone.
    if (zielSekunden > 0) {
        const bool erreicht = s < zielSekunden && peakMB < kZielMB;
        std::printf("             goal: under %g s and %.0f MB: %s\n", zielSekunden, kZielMB,
                    erreicht ? "met" : "MISSED");
    }
    if (!pruefungOk) std::printf("             CHECK FAILED: the result is not what was generated\n");
    return pruefungOk;
}

bool QuelleDa(const std::string& quelle) {
    if (DateiExists(quelle)) return true;
    std::fprintf(stderr, "regen_bench: cannot open %s\n", quelle.c_str());
    return false;
}

bool Fehler(const std::string& text) {
    std::fprintf(stderr, "regen_bench: %s (see regen_bench --help)\n", text.c_str());
    return false;
}

bool Zahl(std::string_view s, int& v) {
    // "12x" stops at the x and is refused, yet v already holds 12 by then, so callers must not use
    // v after false. Empty text, a leading blank or a plus sign is refused too.
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

std::string Utf8(std::string_view s) {
    std::string r;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            r.push_back(c);
        } else {
            // The byte's value is taken as the code point and split over two bytes: 0xE4 becomes
            // 0xC3 0xA4.
            r.push_back(static_cast<char>(0xC0 | (u >> 6)));
            r.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return r;
}

}  // namespace px::bench
