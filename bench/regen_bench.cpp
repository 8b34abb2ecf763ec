// Benchmark of the program's heavy paths on generated inputs, or of the
// column engine, the MD readers and the statistics on any given file. Each
// case runs in a forked child; see usage() and the README section
// "Benchmarks". The program never sets a locale, so its numbers keep the C
// locale's "." whatever the desktop's language.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "eingaben.h"
#include "engines/mdzumd.h"
#include "engines/spalten.h"
#include "evaluation/statistik.h"
#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "foundation/mdwriter.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"
#include "messung.h"

namespace {

using namespace px;
using namespace px::bench;
using Uhr = std::chrono::steady_clock;

constexpr std::int32_t kRegenpause = 180;   // minutes, the program's default
constexpr double kZielMB = 64.0;            // peak memory goal of the two main cases

const char* const kFaelle[] = {"ascii-to-md", "writemd", "read-md", "statistik", "md-rewrite"};

void usage(std::FILE* f) {
    std::fputs(
        "usage:\n"
        "  regen_bench [--dir DIR] [--runs N] [CASE...]\n"
        "      cases on generated inputs: ascii-to-md writemd read-md statistik\n"
        "      md-rewrite (default: all five). Inputs are generated into DIR (default\n"
        "      $TMPDIR/regen_bench or /tmp/regen_bench) and reused when whole.\n"
        "  regen_bench [--runs N] ascii-to-md SOURCE TARGET [options]\n"
        "      converts SOURCE into the MD file TARGET (protocol SOURCE.LOG):\n"
        "      --sep S          tab, blank, mixed, fixed, or one of , ; |   (default tab)\n"
        "      --date C         field number, or POS:LEN with --sep fixed  (default 1)\n"
        "      --time C         likewise                                   (default 2)\n"
        "      --value C        likewise                                   (default 3)\n"
        "      --layout N       date layout 0..13, 0 = dd.mm.yyyy          (default 0)\n"
        "      --first-line N   first data line                           (default 1)\n"
        "      --interval N     MD interval in minutes                    (default 5)\n"
        "      --merge 0|1      1: a run of separators counts as one      (default 1)\n"
        "  regen_bench [--runs N] read-md SOURCE\n"
        "      period and sum of the MD file SOURCE (ReadMDZeitraum, ReadMDSumme)\n"
        "  regen_bench [--runs N] statistik SOURCE [--pause N]\n"
        "      statistics of the MD file SOURCE with a rain pause of N minutes,\n"
        "      10..720 as in the statistics window (default 180): sums, outage\n"
        "      time and rain events of the file, each year and each month\n"
        "  regen_bench [--runs N] md-rewrite SOURCE TARGET [options]\n"
        "      rewrites the MD file SOURCE into TARGET as the tools \"MD-Intervallbreite\n"
        "      aendern\" and \"MD-Ausschnitt aus MD-Datei\" do:\n"
        "      --interval N     target width in minutes, 0 keeps the source's (default 0)\n"
        "      --split 0|1      1: spread a value over the smaller intervals (default 0)\n"
        "      --format 0|1     1: write all-zero lines too                (default 0)\n"
        "      --from 'dd.mm.yyyy hh:mm'  --to 'dd.mm.yyyy hh:mm'\n"
        "                       the window (default: the whole file)\n"
        "  --runs N  runs each case N times (default 3): fastest wall time,\n"
        "            largest peak memory.\n",
        f);
}

double Sekunden(Uhr::time_point a, Uhr::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

std::uint64_t Groesse(const std::string& pfad) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(pfad, ec);
    return ec ? 0 : n;
}

// Lines of a file, counted the way the readers count them: a last line
// without line end counts too.
std::uint64_t ZaehleZeilen(const std::string& pfad) {
    std::FILE* f = std::fopen(pfad.c_str(), "rb");
    if (!f) return 0;
    std::vector<char> puffer(1 << 20);
    std::uint64_t n = 0;
    char letztes = '\n';
    std::size_t k;
    while ((k = std::fread(puffer.data(), 1, puffer.size(), f)) > 0) {
        for (std::size_t i = 0; i < k; ++i) n += puffer[i] == '\n';
        letztes = puffer[k - 1];
    }
    std::fclose(f);
    return n + (letztes != '\n');
}

// yyyymmddhhmm in a double, so a time crosses the pipe as a number.
double Packe(const TDatumZeit& t) {
    return ((((CompleteJahr(t.Jahr) * 100.0 + t.Monat) * 100 + t.Tag) * 100 + t.Stunde) * 100) +
           t.Minute;
}

std::string Zeittext(double gepackt) {
    const auto v = static_cast<long long>(gepackt);
    char s[32];
    std::snprintf(s, sizeof s, "%02lld.%02lld.%04lld %02lld:%02lld", v / 10000 % 100,
                  v / 1000000 % 100, v / 100000000, v / 100 % 100, v % 100);
    return s;
}

bool Gleich(double a, double b) { return std::fabs(a - b) < 0.005; }

// ---------------------------------------------------------------- report

void Kopfzeile(int laeufe) {
    std::printf("%-12s %9s %22s %9s %12s\n", "case", "wall", "rate", "MB/s", "peak RSS");
    std::printf("(fastest of %d run%s; each run in a forked child, peak RSS = its ru_maxrss "
                "from wait4; the program alone holds %.1f MB; MB = 10^6 bytes)\n",
                laeufe, laeufe == 1 ? "" : "s", static_cast<double>(AktuellerRSSKB()) * 1024 / 1e6);
}

// Prints one case; false when it failed or a check did not hold.
bool Bericht(const char* name, const TMessung& m, double menge, const char* einheit,
             double bytes, double zielSekunden, bool pruefungOk, const std::string& details) {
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
    if (zielSekunden > 0) {
        const bool erreicht = s < zielSekunden && peakMB < kZielMB;
        std::printf("             goal: under %.1f s and %.0f MB: %s\n", zielSekunden, kZielMB,
                    erreicht ? "met" : "MISSED");
    }
    if (!pruefungOk) std::printf("             CHECK FAILED: the result is not what was generated\n");
    return pruefungOk;
}

// ---------------------------------------------------------------- cases

TErgebnis LaufAsciiToMD(const std::string& quelle, const std::string& ziel,
                        const TKonvOptionen& opt) {
    TMD_Kopf kopf;
    kopf.Station = "BNCH";
    kopf.Name = "regen_bench";
    TErgebnis r;
    double summe = 0;
    const auto a = Uhr::now();
    ConvertAsciiToMD(quelle, ziel, opt, kopf, summe, r.Fehler);
    r.Sekunden = Sekunden(a, Uhr::now());
    r.Zahl[0] = summe;
    return r;
}

TKonvOptionen AsciiOptionen() {
    TKonvOptionen opt;
    opt.Trenner = ";";
    opt.DatumSpalte = 1;
    opt.ZeitSpalte = 2;
    opt.WertSpalte = 3;
    opt.DatumFormat = 0;
    opt.Intervall = 5;
    return opt;
}

bool FallAsciiToMD(const TEingabe& e, const std::string& verzeichnis, int laeufe) {
    const std::string ziel = verzeichnis + "/ascii_10j_1min.md";
    const TKonvOptionen opt = AsciiOptionen();
    const TMessung m = MissGetrennt([&] { return LaufAsciiToMD(e.Pfad, ziel, opt); }, laeufe);
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    const double md = m.Ok ? ReadMDSumme(ziel) : 0.0;
    const TErgebnis& r = m.Ergebnis;
    char d[256];
    std::snprintf(d, sizeof d,
                  "%llu lines; error %d; sums: source %.2f mm, MD %.2f mm, generated %.2f mm",
                  static_cast<unsigned long long>(e.Zeilen), r.Fehler, r.Zahl[0], md, soll);
    const bool ok = r.Fehler == 0 && Gleich(r.Zahl[0], soll) && Gleich(md, soll);
    return Bericht("ascii-to-md", m, static_cast<double>(e.Zeilen), "lines",
                   static_cast<double>(e.Bytes), 1.0, ok, d);
}

// The ten-year series straight into a 5-minute MD file; the series is drawn
// on the fly, a few nanoseconds per value.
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

bool FallWriteMD(const std::string& verzeichnis, int laeufe) {
    const std::string ziel = verzeichnis + "/writemd_10j_5min.md";
    const TMessung m = MissGetrennt([&] { return LaufWriteMD(ziel); }, laeufe);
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

TErgebnis LaufReadMD(const std::string& pfad) {
    TErgebnis r;
    TDatumZeit anfang, ende;
    const auto a = Uhr::now();
    ReadMDZeitraum(pfad, anfang, ende, r.Fehler);
    const auto b = Uhr::now();
    const double summe = ReadMDSumme(pfad);
    const auto c = Uhr::now();
    r.Sekunden = Sekunden(a, c);
    r.Teil[0] = Sekunden(a, b);
    r.Teil[1] = Sekunden(b, c);
    r.Zahl[0] = summe;
    r.Zahl[1] = Packe(anfang);
    r.Zahl[2] = Packe(ende);
    return r;
}

bool FallReadMD(const TEingabe& e, int laeufe) {
    const TMessung m = MissGetrennt([&] { return LaufReadMD(e.Pfad); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    char d[320];
    std::snprintf(d, sizeof d,
                  "ReadMDZeitraum %.3f s (error %d, %s to %s), ReadMDSumme %.3f s (%.2f mm, "
                  "generated %.2f mm)",
                  r.Teil[0], r.Fehler, Zeittext(r.Zahl[1]).c_str(), Zeittext(r.Zahl[2]).c_str(),
                  r.Teil[1], r.Zahl[0], soll);
    const bool ok = r.Fehler == 0 && Gleich(r.Zahl[0], soll) &&
                    r.Zahl[1] == Packe(kDreissigJahreAnfang) &&
                    r.Zahl[2] == Packe(kDreissigJahreEnde);
    return Bericht("read-md", m, static_cast<double>(e.Werte), "values",
                   static_cast<double>(e.Bytes), 0, ok, d);
}

// Seconds as hours:minutes:seconds, the hours not wrapped at a day.
std::string Dauer(double sekunden) {
    const long long s = std::llround(sekunden);
    char t[48];
    std::snprintf(t, sizeof t, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return t;
}

std::string TabellenZeile(const char* zeitraum, double summe, double ausfall, unsigned ereignisse) {
    char t[128];
    std::snprintf(t, sizeof t, "             %-9s %12.2f %14s %12u\n", zeitraum, summe,
                  Dauer(ausfall).c_str(), ereignisse);
    return t;
}

// The statistics of a given file for the report: its head, then sums,
// outage time and rain events of the file, each year and each month.
std::string StatistikText(const std::string& pfad, const TInfos& infos, std::int32_t pause,
                          const TErgebnis& r, const TStatistikTabelle* tab) {
    std::string t = "             file: " + pfad + "\n";
    char z[512];
    if (tab) {
        std::snprintf(z, sizeof z, "             station \"%s\" \"%s\", %s to %s, interval %d min\n",
                      infos.Station.c_str(), infos.Bezeichnung.c_str(),
                      Zeittext(Packe(infos.DateiAnfang)).c_str(),
                      Zeittext(Packe(infos.DateiEnde)).c_str(), static_cast<int>(infos.Intervall));
        t += z;
    }
    const bool fertig = r.Zahl[3] != 0;
    const bool summiert = fertig && r.Zahl[1] <= kMaxEreignisse;
    std::snprintf(z, sizeof z, "             rain pause %d min; error %d, %s; %.0f table entries%s\n",
                  static_cast<int>(pause), r.Fehler,
                  !tab ? "head not accepted" : fertig ? "whole file read" : "NOT read to the end",
                  r.Zahl[1], fertig && !summiert ? " (table full: nothing summed)" : "");
    t += z;
    if (!tab || !summiert) return t;
    if (tab->NichtGebucht > 0) {
        std::snprintf(z, sizeof z,
                      "             %llu values outside the table's years not booked, the first "
                      "in line %llu\n",
                      static_cast<unsigned long long>(tab->NichtGebucht),
                      static_cast<unsigned long long>(tab->NichtGebuchtZeile));
        t += z;
    }
    std::snprintf(z, sizeof z, "             %-9s %12s %14s %12s\n", "period", "sum mm",
                  "outage h:m:s", "rain events");
    t += z;
    t += TabellenZeile("file", tab->NSumme, tab->Ausfall, tab->AnzEreignisse);
    for (std::size_t i = 0; i < tab->Teile.size(); ++i) {
        const TJahresStatistik& j = tab->Teile[i];
        const int jahr = tab->ErstesJahr + static_cast<int>(i);
        std::snprintf(z, sizeof z, "%d", jahr);
        t += TabellenZeile(z, j.NSumme, j.Ausfall, j.AnzEreignisse);
        for (int m = 0; m < 12; ++m) {
            const TMonatsStatistik& mo = j.Teile[static_cast<std::size_t>(m)];
            std::snprintf(z, sizeof z, "%d-%02d", jahr, m + 1);
            t += TabellenZeile(z, mo.NSumme, mo.Ausfall, mo.AnzEreignisse);
        }
    }
    return t;
}

// The statistics window's order of calls, without its window. With text,
// the report of a given file is made after the timing.
TErgebnis LaufStatistik(const std::string& pfad, std::int32_t pause, std::string* text) {
    TErgebnis r;
    const auto a = Uhr::now();
    TInfos infos;
    std::int32_t err = 0;
    std::unique_ptr<TStatistikTabelle> tab;
    ReadMDKopfInfos(pfad, infos, err, StillerLink());
    if (err == 0) {
        NewStatistikTabelle(infos, tab);
        TEreignisTabelle ereignisse;
        std::uint16_t anzahl = 0;
        const bool fertig = ReadMDRegenEreignisse(pfad, anzahl, infos, pause, ereignisse, *tab,
                                                  err, StillerLink());
        if (fertig && anzahl <= kMaxEreignisse)
            SumStatistikTabelle(anzahl, infos, ereignisse, *tab);
        r.Zahl[0] = tab->NSumme;
        r.Zahl[1] = anzahl;
        r.Zahl[2] = tab->AnzEreignisse;
        r.Zahl[3] = fertig ? 1 : 0;
    }
    r.Sekunden = Sekunden(a, Uhr::now());
    r.Fehler = err;
    if (text) *text = StatistikText(pfad, infos, pause, r, tab.get());
    return r;
}

bool FallStatistik(const TEingabe& e, int laeufe) {
    const TMessung m =
        MissGetrennt([&] { return LaufStatistik(e.Pfad, kRegenpause, nullptr); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    char d[256];
    std::snprintf(d, sizeof d,
                  "rain pause %d min; error %d, %s; %.0f table entries, %.0f rain events; "
                  "%.2f mm, generated %.2f mm",
                  kRegenpause, r.Fehler, r.Zahl[3] != 0 ? "whole file read" : "NOT read to the end",
                  r.Zahl[1], r.Zahl[2], r.Zahl[0], soll);
    const bool ok = r.Fehler == 0 && r.Zahl[3] != 0 && Gleich(r.Zahl[0], soll);
    return Bericht("statistik", m, static_cast<double>(e.Werte), "values",
                   static_cast<double>(e.Bytes), 1.5, ok, d);
}

// The tools' order of calls without their windows: the source's period and
// header, then the engine, which alone is timed.
struct TRewrite {
    std::int32_t Intervall = 0;
    bool Aufteilen = false;
    int Format = 0;
    bool MitVon = false, MitBis = false;   // else the file's start or end
    TDatumZeit Von{}, Bis{};
};

TErgebnis LaufMDRewrite(const std::string& quelle, const std::string& ziel, const TRewrite& o) {
    TErgebnis r;
    TMD_Kopf kopf;
    const auto a = Uhr::now();
    if (!ReadMDKopf(quelle, kopf)) {
        // as the tools: a period that cannot be read is "not an MD file"
        r.Fehler = kMDToolFehlerKeinMD;
        return r;
    }
    NormalizeJahr(kopf.Anfang);
    NormalizeJahr(kopf.Ende);
    r.Zahl[0] = kopf.Intervall;
    if (o.MitVon || o.MitBis) {
        const TDatumZeit von = o.MitVon ? o.Von : kopf.Anfang;
        const TDatumZeit bis = o.MitBis ? o.Bis : kopf.Ende;
        r.Fehler = PruefeAusschnitt(von, bis, kopf.Anfang, kopf.Ende);
        if (r.Fehler != 0) return r;
        kopf.Anfang = von;
        kopf.Ende = bis;
    }
    const auto b = Uhr::now();
    ConvertMDToMD(quelle, ziel, static_cast<std::uint8_t>(o.Format), o.Intervall != 0, o.Aufteilen,
                  o.Intervall, TKonvOptionen{}, kopf, r.Fehler);
    const auto c = Uhr::now();
    r.Sekunden = Sekunden(b, c);
    r.Teil[0] = Sekunden(a, b);
    return r;
}

// Period and sum of a written target, for the report.
std::string ZielText(const std::string& ziel, double& summe) {
    TDatumZeit a, e;
    int err = 0;
    summe = 0;
    if (!ReadMDZeitraum(ziel, a, e, err))
        return "target period not readable (error " + std::to_string(err) + ")";
    summe = ReadMDSumme(ziel);
    return "target " + Zeittext(Packe(a)) + " to " + Zeittext(Packe(e));
}

bool FallMDRewrite(const TEingabe& e, const std::string& verzeichnis, int laeufe) {
    const std::string ziel = verzeichnis + "/md_30j_5min.md";
    TRewrite o;
    o.Intervall = 5;
    const TMessung m = MissGetrennt([&] { return LaufMDRewrite(e.Pfad, ziel, o); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    TDatumZeit a, ende;
    int err = -1;
    const bool zeitraum = m.Ok && r.Fehler == 0 && ReadMDZeitraum(ziel, a, ende, err);
    const double md = zeitraum ? ReadMDSumme(ziel) : 0.0;
    char d[320];
    std::snprintf(d, sizeof d,
                  "1 min to 5 min (ReadMDKopf before it %.3f s); error %d; target %s to %s; "
                  "sums: target %.2f mm, generated %.2f mm",
                  r.Teil[0], r.Fehler, zeitraum ? Zeittext(Packe(a)).c_str() : "-",
                  zeitraum ? Zeittext(Packe(ende)).c_str() : "-", md, soll);
    const bool ok = zeitraum && Gleich(md, soll) && Packe(a) == Packe(kDreissigJahreAnfang) &&
                    Packe(ende) == Packe(kDreissigJahreEnde);
    return Bericht("md-rewrite", m, static_cast<double>(e.Werte), "values",
                   static_cast<double>(e.Bytes), 0.6, ok, d);
}

// ---------------------------------------------------------------- arguments

bool Zahl(std::string_view s, int& v) {
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

bool Trenner(std::string_view s, std::string& t) {
    if (s == "tab" || s == "\t") t = "\t";
    else if (s == "blank" || s == " ") t = " ";
    else if (s == "mixed" || s == "M") t = "M";
    else if (s == "fixed") t = "X";
    else if (s == "," || s == ";" || s == "|") t = std::string(s);
    else return false;
    return true;
}

// A field number, or with fixed positions "POS:LEN".
bool Spalte(std::string_view s, bool fest, std::int32_t& nr, std::int32_t& pos,
            std::int32_t& laenge) {
    int a = 0, b = 0;
    const auto doppelpunkt = s.find(':');
    if (fest) {
        if (doppelpunkt == std::string_view::npos || !Zahl(s.substr(0, doppelpunkt), a) ||
            !Zahl(s.substr(doppelpunkt + 1), b) || a < 1 || b < 1)
            return false;
        pos = a;
        laenge = b;
        return true;
    }
    if (!Zahl(s, a) || a < 1) return false;
    nr = a;
    return true;
}

struct TAufruf {
    std::string Verzeichnis;
    int Laeufe = 3;
    std::vector<std::string> Positionen;
    // options of a given source, as text until the separator is known
    std::string Sep = "tab", Datum = "1", Zeit = "2", Wert = "3";
    int Layout = 0, ErsteZeile = 1, Intervall = 5, Zusammenfassen = 1;
    bool DateiOptionen = false;   // an option of ascii-to-md SOURCE TARGET was given
    bool IntervallGegeben = false;
    // options of md-rewrite SOURCE TARGET
    int Split = 0, Format = 0;
    std::string Von, Bis;
    bool RewriteOptionen = false;
    int Pause = kRegenpause;      // of statistik SOURCE
    bool PauseGegeben = false;
};

bool IstFall(std::string_view s) {
    for (const char* f : kFaelle)
        if (s == f) return true;
    return false;
}

bool Fehler(const std::string& text) {
    std::fprintf(stderr, "regen_bench: %s (see regen_bench --help)\n", text.c_str());
    return false;
}

bool LiesAufruf(int argc, char** argv, TAufruf& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            usage(stdout);
            std::exit(0);
        }
        if (arg.size() < 2 || arg.substr(0, 2) != "--") {
            a.Positionen.emplace_back(arg);
            continue;
        }
        if (i + 1 >= argc) return Fehler(std::string(arg) + " needs a value");
        const std::string_view wert = argv[++i];
        auto zahl = [&](int& ziel, int min, int max) {
            if (!Zahl(wert, ziel) || ziel < min || ziel > max)
                return Fehler(std::string(arg) + ": " + std::to_string(min) + ".." +
                              std::to_string(max) + " expected, not \"" + std::string(wert) + "\"");
            return true;
        };
        bool ok = true;
        if (arg == "--dir") a.Verzeichnis = wert;
        else if (arg == "--runs") ok = zahl(a.Laeufe, 1, 100);
        else if (arg == "--interval") {
            ok = zahl(a.Intervall, 0, 1440);
            a.IntervallGegeben = true;
        } else if (arg == "--split" || arg == "--format" || arg == "--from" || arg == "--to") {
            a.RewriteOptionen = true;
            if (arg == "--split") ok = zahl(a.Split, 0, 1);
            else if (arg == "--format") ok = zahl(a.Format, 0, 1);
            else if (arg == "--from") a.Von = wert;
            else a.Bis = wert;
        }
        else if (arg == "--pause") {
            ok = zahl(a.Pause, 10, 720);
            a.PauseGegeben = true;
        } else {
            a.DateiOptionen = true;
            if (arg == "--sep") a.Sep = wert;
            else if (arg == "--date") a.Datum = wert;
            else if (arg == "--time") a.Zeit = wert;
            else if (arg == "--value") a.Wert = wert;
            else if (arg == "--layout") ok = zahl(a.Layout, 0, 13);
            else if (arg == "--first-line") ok = zahl(a.ErsteZeile, 1, 2'000'000'000);
            else if (arg == "--merge") ok = zahl(a.Zusammenfassen, 0, 1);
            else return Fehler("unknown option " + std::string(arg));
        }
        if (!ok) return false;
    }
    return true;
}

bool DateiOptionen(const TAufruf& a, TKonvOptionen& opt) {
    if (!Trenner(a.Sep, opt.Trenner)) return Fehler("--sep: unknown separator \"" + a.Sep + "\"");
    const bool fest = opt.Trenner == "X";
    if (!Spalte(a.Datum, fest, opt.DatumSpalte, opt.DatumPos, opt.DatumLaenge) ||
        !Spalte(a.Zeit, fest, opt.ZeitSpalte, opt.ZeitPos, opt.ZeitLaenge) ||
        !Spalte(a.Wert, fest, opt.WertSpalte, opt.WertPos, opt.WertLaenge))
        return Fehler(fest ? "--date, --time and --value take POS:LEN with --sep fixed"
                           : "--date, --time and --value take a field number from 1");
    if (a.Intervall < 1) return Fehler("--interval: 1..1440 expected for ascii-to-md");
    opt.DatumFormat = a.Layout;
    opt.ErsteDatenzeile = a.ErsteZeile;
    opt.Intervall = a.Intervall;
    opt.TrennerZusammenfassen = a.Zusammenfassen;
    return true;
}

bool QuelleDa(const std::string& quelle) {
    if (DateiExists(quelle)) return true;
    std::fprintf(stderr, "regen_bench: cannot open %s\n", quelle.c_str());
    return false;
}

int GegebeneDatei(const TAufruf& a) {
    TKonvOptionen opt;
    if (!DateiOptionen(a, opt)) return 2;
    const std::string& quelle = a.Positionen[1];
    const std::string& ziel = a.Positionen[2];
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(a.Laeufe);
    const TMessung m = MissGetrennt([&] { return LaufAsciiToMD(quelle, ziel, opt); }, a.Laeufe);
    const TErgebnis& r = m.Ergebnis;
    const bool gelungen = m.Ok && r.Fehler == 0;
    char d[256];
    std::snprintf(d, sizeof d, "error %d; sums: source %.2f mm, MD %.2f mm", r.Fehler, r.Zahl[0],
                  gelungen ? ReadMDSumme(ziel) : 0.0);
    Bericht("ascii-to-md", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    const std::string protokoll = ProtokollName(quelle, ziel);
    std::printf("             MD file: %s\n             protocol: %s\n",
                gelungen ? ziel.c_str() : "(none)",
                DateiExists(protokoll) ? protokoll.c_str() : "(none)");
    return gelungen ? 0 : 1;
}

int GegebeneMDDatei(const TAufruf& a) {
    const std::string& quelle = a.Positionen[1];
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(a.Laeufe);
    const TMessung m = MissGetrennt([&] { return LaufReadMD(quelle); }, a.Laeufe);
    const TErgebnis& r = m.Ergebnis;
    char d[320];
    if (r.Fehler == 0)
        std::snprintf(d, sizeof d,
                      "ReadMDZeitraum %.3f s (error 0, %s to %s), ReadMDSumme %.3f s (%.2f mm)",
                      r.Teil[0], Zeittext(r.Zahl[1]).c_str(), Zeittext(r.Zahl[2]).c_str(),
                      r.Teil[1], r.Zahl[0]);
    else
        std::snprintf(d, sizeof d,
                      "ReadMDZeitraum %.3f s (error %d, no period), ReadMDSumme %.3f s (%.2f mm)",
                      r.Teil[0], r.Fehler, r.Teil[1], r.Zahl[0]);
    Bericht("read-md", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    std::printf("             file: %s\n", quelle.c_str());
    return m.Ok && r.Fehler == 0 ? 0 : 1;
}

int GegebeneStatistik(const TAufruf& a) {
    const std::string& quelle = a.Positionen[1];
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(a.Laeufe);
    const TMessung m = MissGetrennt(
        [&](std::string& text) { return LaufStatistik(quelle, a.Pause, &text); }, a.Laeufe);
    const TErgebnis& r = m.Ergebnis;
    char d[256];
    std::snprintf(d, sizeof d, "error %d; %.2f mm, %.0f rain events", r.Fehler, r.Zahl[0],
                  r.Zahl[2]);
    Bericht("statistik", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    std::fputs(m.Text.c_str(), stdout);
    const bool summiert = r.Zahl[3] != 0 && r.Zahl[1] <= kMaxEreignisse;
    return m.Ok && r.Fehler == 0 && summiert ? 0 : 1;
}

// "dd.mm.yyyy hh:mm", a calendar date of the program's years.
bool LiesZeitpunkt(std::string_view s, TDatumZeit& d) {
    int f[5];
    const char trenner[] = {'.', '.', ' ', ':'};
    std::size_t p = 0;
    for (int i = 0; i < 5; ++i) {
        const std::size_t e = i < 4 ? s.find(trenner[i], p) : s.size();
        if (e == std::string_view::npos || !Zahl(s.substr(p, e - p), f[i])) return false;
        p = e + 1;
    }
    d = TDatumZeit{f[0], f[1], f[2], f[3], f[4], 0};
    return f[2] >= kErstesJahr && f[2] <= kLetztesJahr && IsDatumOk(d) &&
           d.Tag <= MonatsLaenge(d.Monat, d.Jahr) && d.Stunde < 24 && d.Minute < 60;
}

int GegebenesRewrite(const TAufruf& a) {
    TRewrite o;
    o.Intervall = a.IntervallGegeben ? a.Intervall : 0;
    o.Aufteilen = a.Split != 0;
    o.Format = a.Format;
    o.MitVon = !a.Von.empty();
    o.MitBis = !a.Bis.empty();
    if ((o.MitVon && !LiesZeitpunkt(a.Von, o.Von)) || (o.MitBis && !LiesZeitpunkt(a.Bis, o.Bis))) {
        Fehler("--from and --to take 'dd.mm.yyyy hh:mm'");
        return 2;
    }
    const std::string& quelle = a.Positionen[1];
    const std::string& ziel = a.Positionen[2];
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(a.Laeufe);
    const TMessung m = MissGetrennt([&] { return LaufMDRewrite(quelle, ziel, o); }, a.Laeufe);
    const TErgebnis& r = m.Ergebnis;
    const bool gelungen = m.Ok && r.Fehler == 0;
    // After a faulty line or Escape the engine leaves the target closed
    // with the values before it.
    const bool geschrieben = m.Ok && (r.Fehler == 0 || r.Fehler == kMDMDFehlerZeile ||
                                      r.Fehler == kMDMDFehlerZahl || r.Fehler == kMDMDFehlerDatum ||
                                      r.Fehler == kMDMDFehlerZeit || r.Fehler == kMDMDFehlerAbbruch);
    double zielSumme = 0;
    const std::string zielText = geschrieben ? ZielText(ziel, zielSumme) : "no target";
    char d[512];
    std::snprintf(d, sizeof d,
                  "%d min to %d min (ReadMDKopf before it %.3f s); error %d; %s; sums: source "
                  "%.2f mm (whole file), target %.2f mm",
                  static_cast<int>(r.Zahl[0]),
                  o.Intervall != 0 ? static_cast<int>(o.Intervall) : static_cast<int>(r.Zahl[0]),
                  r.Teil[0], r.Fehler, zielText.c_str(), ReadMDSumme(quelle), zielSumme);
    Bericht("md-rewrite", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    std::printf("             MD file: %s%s\n", geschrieben ? ziel.c_str() : "(none)",
                geschrieben && !gelungen ? " (up to the error)" : "");
    return gelungen ? 0 : 1;
}

std::string StandardVerzeichnis() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/regen_bench";
}

}  // namespace

int main(int argc, char** argv) {
    TAufruf a;
    if (!LiesAufruf(argc, argv, a)) return 2;

    const auto& pos = a.Positionen;
    // A case followed by a name that is no case: the case on a given file.
    const bool gegeben = pos.size() >= 2 && IstFall(pos[0]) && !IstFall(pos[1]);
    const std::string fall = gegeben ? pos[0] : std::string();
    if (a.DateiOptionen && fall != "ascii-to-md") {
        Fehler("--sep, --date, ... belong to ascii-to-md SOURCE TARGET");
        return 2;
    }
    if (a.RewriteOptionen && fall != "md-rewrite") {
        Fehler("--split, --format, --from and --to belong to md-rewrite SOURCE TARGET");
        return 2;
    }
    if (a.IntervallGegeben && fall != "ascii-to-md" && fall != "md-rewrite") {
        Fehler("--interval belongs to ascii-to-md or md-rewrite SOURCE TARGET");
        return 2;
    }
    if (a.PauseGegeben && fall != "statistik") {
        Fehler("--pause belongs to statistik SOURCE");
        return 2;
    }
    if (fall == "ascii-to-md") {
        if (pos.size() != 3) {
            Fehler("ascii-to-md takes SOURCE and TARGET");
            return 2;
        }
        return GegebeneDatei(a);
    }
    if (fall == "md-rewrite") {
        if (pos.size() != 3) {
            Fehler("md-rewrite takes SOURCE and TARGET");
            return 2;
        }
        return GegebenesRewrite(a);
    }
    if (fall == "read-md" || fall == "statistik") {
        if (pos.size() != 2) {
            Fehler(fall + " takes one SOURCE");
            return 2;
        }
        return fall == "read-md" ? GegebeneMDDatei(a) : GegebeneStatistik(a);
    }
    if (gegeben) {
        Fehler(fall + " runs on generated data only; ascii-to-md SOURCE TARGET writes a given "
               "series through the MD writer");
        return 2;
    }
    for (const auto& p : pos) {
        if (!IstFall(p)) {
            Fehler("unknown case \"" + p + "\"");
            return 2;
        }
    }
    auto gewaehlt = [&](std::string_view fall) {
        if (pos.empty()) return true;
        for (const auto& p : pos)
            if (p == fall) return true;
        return false;
    };

    if (a.Verzeichnis.empty()) a.Verzeichnis = StandardVerzeichnis();
    std::error_code ec;
    std::filesystem::create_directories(a.Verzeichnis, ec);
    if (ec) {
        std::fprintf(stderr, "regen_bench: %s: %s\n", a.Verzeichnis.c_str(), ec.message().c_str());
        return 1;
    }

    // Inputs first, so that generating them never shows in a timing.
    TEingabe md, ascii;
    std::string fehler;
    const bool brauchtMD = gewaehlt("read-md") || gewaehlt("statistik") || gewaehlt("md-rewrite");
    if (brauchtMD && !BereiteMDVor(a.Verzeichnis, md, fehler)) {
        std::fprintf(stderr, "regen_bench: %s\n", fehler.c_str());
        return 1;
    }
    if (gewaehlt("ascii-to-md") && !BereiteAsciiVor(a.Verzeichnis, ascii, fehler)) {
        std::fprintf(stderr, "regen_bench: %s\n", fehler.c_str());
        return 1;
    }

    Kopfzeile(a.Laeufe);
    bool ok = true;
    if (gewaehlt("ascii-to-md")) ok &= FallAsciiToMD(ascii, a.Verzeichnis, a.Laeufe);
    if (gewaehlt("writemd")) ok &= FallWriteMD(a.Verzeichnis, a.Laeufe);
    if (gewaehlt("read-md")) ok &= FallReadMD(md, a.Laeufe);
    if (gewaehlt("statistik")) ok &= FallStatistik(md, a.Laeufe);
    if (gewaehlt("md-rewrite")) ok &= FallMDRewrite(md, a.Verzeichnis, a.Laeufe);
    return ok ? 0 : 1;
}
