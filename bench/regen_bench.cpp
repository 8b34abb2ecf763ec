// Benchmark of the program's heavy paths on generated inputs, or of the
// column engine, the MD readers, the statistics and the binary MD filter on
// any given file. Each
// case runs in a forked child; see usage() and the README section
// "Benchmarks". The program never sets a locale, so its numbers keep the C
// locale's "." whatever the desktop's language.
#include <algorithm>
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
#include "engines/datmd.h"
#include "engines/mdjoin.h"
#include "engines/binmd.h"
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

const char* const kFaelle[] = {"ascii-to-md", "dat-to-md", "dat-link", "writemd", "read-md",
                               "statistik",   "md-join",   "bin-to-md"};

void usage(std::FILE* f) {
    std::fputs(
        "usage:\n"
        "  regen_bench [--dir DIR] [--runs N] [CASE...]\n"
        "      cases on generated inputs: ascii-to-md dat-to-md dat-link writemd\n"
        "      read-md statistik md-join bin-to-md (default: all). Inputs are generated\n"
        "      into DIR (default $TMPDIR/regen_bench or /tmp/regen_bench) and reused\n"
        "      when whole.\n"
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
        "  regen_bench [--runs N] dat-to-md SOURCE... TARGET [options]\n"
        "  regen_bench [--runs N] dat-link SOURCE SOURCE... TARGET [options]\n"
        "      converts a Thies DAT file into the MD file TARGET as \"1x DAT ---> 1x MD\"\n"
        "      does, or joins 2 to 51 DAT files in time order first as \"n x DAT --->\n"
        "      1 x MD\" does (temporary file TmpDAT_n.$$$ and its protocol beside TARGET;\n"
        "      every overlap or gap of more than a day is reported and passed over):\n"
        "      --interval N     MD interval 1, 2, 5, 10, 15, 20 or 30 minutes (default 1)\n"
        "      --station S      station code                              (default 000)\n"
        "      --rounding N     seconds 0 cut, 1 round, 2 up               (default 1)\n"
        "      --outage 0|1     1: negative amounts mark outages          (default 1)\n"
        "      --merge 0|1      1: a run of blanks counts as one          (default 1)\n"
        "  regen_bench [--runs N] read-md SOURCE\n"
        "      period and sum of the MD file SOURCE (ReadMDZeitraum, ReadMDSumme)\n"
        "  regen_bench [--runs N] statistik SOURCE [--pause N]\n"
        "      statistics of the MD file SOURCE with a rain pause of N minutes,\n"
        "      10..720 as in the statistics window (default 180): sums, outage\n"
        "      time and rain events of the file, each year and each month\n"
        "  regen_bench [--runs N] md-join SOURCE... TARGET\n"
        "      joins 2..51 MD files into TARGET as \"n MD-Dateien zusammenfuegen\"\n"
        "      does, every overlap/gap dialog answered \"Fortfahren\" (its default)\n"
        "  regen_bench [--runs N] bin-to-md SOURCE TARGET\n"
        "      converts the binary MD file SOURCE into the MD text file TARGET as\n"
        "      \"Dateikonvertierung Binaer --> ASCII\" does (the tool has no\n"
        "      options): error number, period and sums of source and target\n"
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

// ---------------------------------------------------------------- DAT

// One run of a DAT command without its windows: one source converted, or
// several joined into a temporary file in tmpVerzeichnis first. Zahl: source
// sum, start and end of the data, junctions passed over; Teil: seconds up to
// the conversion (period reads, checks, join), seconds of the conversion.
struct TDatLauf {
    std::vector<std::string> Quellen;
    std::string Ziel, TmpVerzeichnis;
    TKonvOptionen Opt;
    TMD_Kopf Kopf;
};

// A Windows-1252 text for the terminal.
std::string Utf8(std::string_view s) {
    std::string r;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            r.push_back(c);
        } else {
            r.push_back(static_cast<char>(0xC0 | (u >> 6)));
            r.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return r;
}

TErgebnis LaufDat(const TDatLauf& l, std::string* text) {
    TErgebnis r;
    std::string bericht;
    const auto a = Uhr::now();
    std::string quelle, tmp;
    TDatumZeit start{}, ende{};
    auto ende_ = [&](int fehler, const std::string& was) {
        r.Fehler = fehler;
        r.Sekunden = Sekunden(a, Uhr::now());
        if (text) *text = bericht + "             stopped: " + was + "\n";
        return r;
    };
    if (l.Quellen.size() == 1) {
        quelle = l.Quellen[0];
        if (!ReadDATZeitraum(quelle, start, ende)) return ende_(kDatFehlerZeitraum, "no period in " + quelle);
    } else {
        std::vector<TFileZeitRec> q;
        for (const std::string& n : l.Quellen) q.push_back({n, {}, {}});
        std::string pfad;
        if (const int f = LiesDatZeitraeume(q, pfad)) return ende_(f, "no period in " + pfad);
        TDatPruefung p = CheckDatZeiten(q);
        if (p.Fehler != 0) return ende_(p.Fehler, q[p.Index].FileName + ": " + p.Text);
        p = CheckDatDauer(q);
        if (p.Fehler != 0) return ende_(p.Fehler, q[p.Index].FileName + " does not end after it starts");
        SortDatDateien(q);
        if (!DatTempName(l.TmpVerzeichnis, tmp)) return ende_(kDatFehlerDatei, "all ten names taken: " + tmp);
        TDatVerbindenRueckruf rueckruf;
        rueckruf.Naht = [&](const TDatNaht& n) {
            ++r.Zahl[3];
            bericht += "             junction " + n.Name1 + " -> " + n.Name2 + ": " + Utf8(n.Label1) +
                       "; " + Utf8(n.Label6) + "; passed over\n";
            return true;
        };
        const TDatVerbindung v = VerbindeDatDateien(q, tmp, rueckruf);
        if (v.Fehler != 0) return ende_(v.Fehler, "joining " + v.Pfad);
        quelle = tmp;
        if (!ReadDATZeitraum(quelle, start, ende)) {
            std::remove(tmp.c_str());
            return ende_(kDatFehlerZeitraum, "no period in the joined file");
        }
    }
    const auto b = Uhr::now();
    TKonvOptionen opt = l.Opt;
    SetzeDatOptionen(opt, opt.Intervall);
    double summe = 0;
    ConvertAsciiToMD(quelle, l.Ziel, DatEngineOptionen(opt), l.Kopf, summe, r.Fehler);
    if (!tmp.empty()) std::remove(tmp.c_str());
    const auto c = Uhr::now();
    r.Sekunden = Sekunden(a, c);
    r.Teil[0] = Sekunden(a, b);
    r.Teil[1] = Sekunden(b, c);
    r.Zahl[0] = summe;
    r.Zahl[1] = Packe(start);
    r.Zahl[2] = Packe(ende);
    if (text) *text = bericht + "             protocol: " + ProtokollName(quelle, l.Ziel) + "\n";
    return r;
}

TMD_Kopf DatKopf(const std::string& station) {
    TMD_Kopf kopf;
    kopf.Station = station;
    kopf.Name.clear();
    kopf.Aufloesung = 0;   // as the MD-output dialog gives it
    return kopf;
}

bool FallDat(const char* name, const std::vector<TEingabe>& quellen, const std::string& verzeichnis,
             int laeufe, double ziel) {
    TDatLauf l;
    std::uint64_t zeilen = 0, bytes = 0;
    std::int64_t soll = 0;
    for (const TEingabe& e : quellen) {
        l.Quellen.push_back(e.Pfad);
        zeilen += e.Zeilen;
        bytes += e.Bytes;
        soll += e.SummeHundertstel;
    }
    l.Ziel = verzeichnis + "/" + name + ".md";
    l.TmpVerzeichnis = verzeichnis + "/";
    l.Opt.Intervall = 5;
    l.Kopf = DatKopf("BNCH");
    const TMessung m = MissGetrennt([&] { return LaufDat(l, nullptr); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    const double md = m.Ok ? ReadMDSumme(l.Ziel) : 0.0;
    const double generiert = static_cast<double>(soll) / 100;
    char d[400];
    std::snprintf(d, sizeof d,
                  "%zu file%s, %llu lines; error %d; %s to %s; %.3f s before the conversion, "
                  "%.3f s converting; sums: source %.2f mm, MD %.2f mm, generated %.2f mm",
                  quellen.size(), quellen.size() == 1 ? "" : "s", static_cast<unsigned long long>(zeilen),
                  r.Fehler, Zeittext(r.Zahl[1]).c_str(), Zeittext(r.Zahl[2]).c_str(), r.Teil[0],
                  r.Teil[1], r.Zahl[0], md, generiert);
    TDatumZeit ende{1, 1, kZehnJahreEndeJahr, 0, 0, 0};
    TDatumZeit anfang = kZehnJahreAnfang;
    NaechsteMinute(anfang);
    const bool ok = r.Fehler == 0 && Gleich(r.Zahl[0], generiert) && Gleich(md, generiert) &&
                    r.Zahl[1] == Packe(anfang) && r.Zahl[2] == Packe(ende) && r.Zahl[3] == 0;
    return Bericht(name, m, static_cast<double>(zeilen), "lines", static_cast<double>(bytes), ziel,
                   ok, d);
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

// The n-file tool without its windows: checks of the list, sort, the pair
// dialogs' content, the join. Zahl: pairs with a dialog, gaps, overlaps.
TErgebnis LaufMDJoin(const std::vector<std::string>& quellen, const std::string& ziel) {
    TErgebnis r;
    const auto a = Uhr::now();
    std::vector<TFileZeitRec> liste(quellen.size());
    for (std::size_t i = 0; i < quellen.size(); ++i) liste[i].FileName = quellen[i];
    const TJoinPruefung p = PruefeQuellDateien(liste);
    r.Fehler = p.Fehler;
    if (r.Fehler == 0) {
        SortQuellDateien(liste);
        TKonvOptionen opt;
        opt.Intervall = p.K0.Intervall;
        std::vector<std::string> sortiert;
        for (std::size_t i = 0; i < liste.size(); ++i) {
            sortiert.push_back(liste[i].FileName);
            if (i + 1 == liste.size()) break;
            const TJoinAnzeige z = JoinAnzeige(liste[i].Start, liste[i].Ende, liste[i + 1].Start,
                                               liste[i + 1].Ende, opt.Intervall);
            r.Zahl[0] += z.Art != TJoinFuge::Keine;
            r.Zahl[1] += z.Art == TJoinFuge::Luecke;
            r.Zahl[2] += z.Art == TJoinFuge::Ueberschneidung;
        }
        JoinMDDateien(sortiert, ziel, opt, p.K0, r.Fehler);
    }
    r.Sekunden = Sekunden(a, Uhr::now());
    return r;
}

TErgebnis LaufBinMD(const std::string& quelle, const std::string& ziel) {
    TErgebnis r;
    const auto a = Uhr::now();
    r.Fehler = BinMDToText(quelle, ziel);
    r.Sekunden = Sekunden(a, Uhr::now());
    return r;
}

bool GleicheBytes(const std::string& a, const std::string& b) {
    std::FILE* fa = std::fopen(a.c_str(), "rb");
    std::FILE* fb = std::fopen(b.c_str(), "rb");
    bool gleich = fa && fb;
    std::vector<char> pa(1 << 20), pb(1 << 20);
    while (gleich) {
        const std::size_t na = std::fread(pa.data(), 1, pa.size(), fa);
        const std::size_t nb = std::fread(pb.data(), 1, pb.size(), fb);
        gleich = na == nb && std::equal(pa.begin(), pa.begin() + static_cast<long>(na), pb.begin());
        if (na == 0) break;
    }
    if (fa) std::fclose(fa);
    if (fb) std::fclose(fb);
    return gleich;
}

// Error, period and sums of a join, made after its timing.
std::string JoinText(const std::vector<std::string>& quellen, const std::string& ziel,
                     const TErgebnis& r) {
    double quelle = 0;
    for (const auto& q : quellen) quelle += ReadMDSumme(q);
    TDatumZeit anfang, ende;
    int err = 0;
    const bool zeitraum = r.Fehler == 0 && ReadMDZeitraum(ziel, anfang, ende, err);
    char t[320];
    std::snprintf(t, sizeof t,
                  "%zu files; error %d; %s%s%s; pair dialogs %.0f (gaps %.0f, overlaps %.0f); "
                  "sums: sources %.2f mm, target %.2f mm",
                  quellen.size(), r.Fehler, zeitraum ? Zeittext(Packe(anfang)).c_str() : "no period",
                  zeitraum ? " to " : "", zeitraum ? Zeittext(Packe(ende)).c_str() : "", r.Zahl[0],
                  r.Zahl[1], r.Zahl[2], quelle, r.Fehler == 0 ? ReadMDSumme(ziel) : 0.0);
    return t;
}

bool FallMDJoin(const TEingabe& md, const std::vector<std::string>& jahre,
                const std::string& verzeichnis, int laeufe) {
    const std::string ziel = verzeichnis + "/md_jahre_verbunden.md";
    const TMessung m = MissGetrennt(
        [&](std::string& text) {
            const TErgebnis r = LaufMDJoin(jahre, ziel);
            text = JoinText(jahre, ziel, r);
            return r;
        },
        laeufe);
    const bool gleich = m.Ok && m.Ergebnis.Fehler == 0 && GleicheBytes(ziel, md.Pfad);
    // The same join of three years: its peak must not be smaller.
    const std::vector<std::string> drei(jahre.begin(), jahre.begin() + 3);
    const TMessung m3 = MissGetrennt([&] { return LaufMDJoin(drei, ziel); }, 1);
    std::string d = m.Text + (gleich ? "; equal to the 30-year file byte for byte"
                                     : "; NOT equal to the 30-year file");
    char z[96];
    std::snprintf(z, sizeof z, "; 3 files: peak RSS %.1f MB", static_cast<double>(m3.PeakKB) * 1024 / 1e6);
    d += z;
    return Bericht("md-join", m, static_cast<double>(md.Werte), "values", static_cast<double>(md.Bytes),
                   0.8, gleich && m3.Ok && m3.Ergebnis.Fehler == 0, d);
}

// Reads a file in pieces and hands each to pruefe; false when the file
// cannot be read or pruefe says no.
template <class F>
bool InStuecken(const std::string& pfad, std::size_t stueck, F pruefe) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(pfad.c_str(), "rb"), &std::fclose);
    if (!f) return false;
    std::vector<char> puffer(stueck);
    std::size_t n;
    while ((n = std::fread(puffer.data(), 1, puffer.size(), f.get())) > 0)
        if (!pruefe(std::string_view(puffer.data(), n))) return false;
    return !std::ferror(f.get());
}

bool GleicheDateien(const std::string& a, const std::string& b) {
    if (Groesse(a) != Groesse(b)) return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> fb(std::fopen(b.c_str(), "rb"), &std::fclose);
    if (!fb) return false;
    std::vector<char> puffer(1 << 20);
    return InStuecken(a, puffer.size(), [&](std::string_view teil) {
        return std::fread(puffer.data(), 1, teil.size(), fb.get()) == teil.size() &&
               std::string_view(puffer.data(), teil.size()) == teil;
    });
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
bool FallBinMD(const TEingabe& md, const TEingabe& einzeilig, const std::string& verzeichnis,
               int laeufe) {
    const long programmKB = AktuellerRSSKB();
    const std::string ziel = verzeichnis + "/bin_to_md_30j.md";
    const TMessung m = MissGetrennt([&] { return LaufBinMD(md.Pfad, ziel); }, laeufe);
    const bool gleich = m.Ok && m.Ergebnis.Fehler == 0 && GleicheDateien(md.Pfad, ziel);
    const std::uint64_t zeilen = ZaehleZeilen(md.Pfad);
    char d[256];
    std::snprintf(d, sizeof d, "%llu lines; error %d; the MD text %s",
                  static_cast<unsigned long long>(zeilen), m.Ergebnis.Fehler,
                  gleich ? "came back byte for byte" : "DIFFERS from its source");
    bool ok = Bericht("bin-to-md", m, static_cast<double>(zeilen), "lines",
                      static_cast<double>(md.Bytes), 0.5, gleich, d);

    const std::string ziel1 = verzeichnis + "/bin_to_md_einzeilig.md";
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
    // options of dat-to-md and dat-link on given files, the dialog's defaults
    int DatIntervall = 1, Rundung = 1, Ausfall = 1;
    std::string Station = "000";
    bool DatOptionen = false;          // an option of dat-to-md or dat-link was given
    bool GemeinsameOptionen = false;   // --interval or --merge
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
        else if (arg == "--pause") {
            ok = zahl(a.Pause, 10, 720);
            a.PauseGegeben = true;
        } else if (arg == "--interval" || arg == "--merge") {
            // both the column files' and the DAT files' options
            a.GemeinsameOptionen = true;
            if (arg == "--interval") {
                ok = zahl(a.Intervall, 1, 1440);
                a.DatIntervall = a.Intervall;
            } else {
                ok = zahl(a.Zusammenfassen, 0, 1);
            }
        } else if (arg == "--station" || arg == "--rounding" || arg == "--outage") {
            a.DatOptionen = true;
            if (arg == "--station") a.Station = wert;
            else if (arg == "--rounding") ok = zahl(a.Rundung, 0, 2);
            else ok = zahl(a.Ausfall, 0, 1);
        } else {
            a.DateiOptionen = true;
            if (arg == "--sep") a.Sep = wert;
            else if (arg == "--date") a.Datum = wert;
            else if (arg == "--time") a.Zeit = wert;
            else if (arg == "--value") a.Wert = wert;
            else if (arg == "--layout") ok = zahl(a.Layout, 0, 13);
            else if (arg == "--first-line") ok = zahl(a.ErsteZeile, 1, 2'000'000'000);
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

// dat-to-md SOURCE... TARGET and dat-link SOURCE SOURCE... TARGET.
int GegebeneDat(const TAufruf& a, const std::string& fall) {
    TDatLauf l;
    l.Quellen.assign(a.Positionen.begin() + 1, a.Positionen.end() - 1);
    l.Ziel = a.Positionen.back();
    bool erlaubt = false;
    for (int m : {1, 2, 5, 10, 15, 20, 30}) erlaubt = erlaubt || a.DatIntervall == m;
    const char* falsch = fall == "dat-link" && l.Quellen.size() < 2 ? "dat-link joins 2 to 51 SOURCEs"
                         : l.Quellen.size() > kMaxDatDateien          ? "at most 51 SOURCEs"
                         : !erlaubt ? "--interval: 1, 2, 5, 10, 15, 20 or 30 minutes"
                                    : nullptr;
    if (falsch) {
        Fehler(falsch);
        return 2;
    }
    for (const std::string& q : l.Quellen)
        if (!QuelleDa(q)) return 1;
    std::string dir, name, ext;
    SplitDateiName(l.Ziel, dir, name, ext);
    l.TmpVerzeichnis = dir;
    l.Opt.Intervall = a.DatIntervall;
    l.Opt.SekundenRundung = a.Rundung;
    l.Opt.AusfallWerte = a.Ausfall != 0;
    l.Opt.TrennerZusammenfassen = a.Zusammenfassen;
    l.Kopf = DatKopf(a.Station);
    std::uint64_t zeilen = 0, bytes = 0;
    for (const std::string& q : l.Quellen) {
        zeilen += ZaehleZeilen(q);
        bytes += Groesse(q);
    }
    Kopfzeile(a.Laeufe);
    const TMessung m =
        MissGetrennt([&](std::string& text) { return LaufDat(l, &text); }, a.Laeufe);
    const TErgebnis& r = m.Ergebnis;
    const bool gelungen = m.Ok && r.Fehler == 0;
    const std::string zeitraum = r.Zahl[1] != 0
                                     ? Zeittext(r.Zahl[1]) + " to " + Zeittext(r.Zahl[2])
                                     : std::string("no period");
    char d[400];
    std::snprintf(d, sizeof d,
                  "%zu file%s; error %d; %s; %.3f s before the conversion, %.3f s converting; "
                  "sums: source %.2f mm, MD %.2f mm",
                  l.Quellen.size(), l.Quellen.size() == 1 ? "" : "s", r.Fehler, zeitraum.c_str(),
                  r.Teil[0], r.Teil[1], r.Zahl[0], gelungen ? ReadMDSumme(l.Ziel) : 0.0);
    Bericht(fall.c_str(), m, static_cast<double>(zeilen), "lines", static_cast<double>(bytes), 0,
            true, d);
    std::fputs(m.Text.c_str(), stdout);
    std::printf("             MD file: %s\n", gelungen ? l.Ziel.c_str() : "(none)");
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

int GegebeneJoin(const TAufruf& a) {
    const std::vector<std::string> quellen(a.Positionen.begin() + 1, a.Positionen.end() - 1);
    const std::string& ziel = a.Positionen.back();
    for (const auto& q : quellen)
        if (!QuelleDa(q)) return 1;
    Kopfzeile(a.Laeufe);
    const TMessung m = MissGetrennt(
        [&](std::string& text) {
            const TErgebnis r = LaufMDJoin(quellen, ziel);
            text = JoinText(quellen, ziel, r);
            return r;
        },
        a.Laeufe);
    double bytes = 0;
    for (const auto& q : quellen) bytes += static_cast<double>(Groesse(q));
    Bericht("md-join", m, bytes, "bytes", bytes, 0, true, m.Text);
    std::printf("             target: %s\n",
                m.Ok && m.Ergebnis.Fehler == 0 ? ziel.c_str() : "(none)");
    return m.Ok && m.Ergebnis.Fehler == 0 ? 0 : 1;
}

int GegebeneBinMD(const TAufruf& a) {
    const std::string& quelle = a.Positionen[1];
    const std::string& ziel = a.Positionen[2];
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(a.Laeufe);
    const TMessung m = MissGetrennt([&] { return LaufBinMD(quelle, ziel); }, a.Laeufe);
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
    const bool dat = fall == "dat-to-md" || fall == "dat-link";
    if (a.DateiOptionen && fall != "ascii-to-md") {
        Fehler("--sep, --date, ... belong to ascii-to-md SOURCE TARGET");
        return 2;
    }
    if (a.DatOptionen && !dat) {
        Fehler("--station, --rounding and --outage belong to dat-to-md and dat-link on files");
        return 2;
    }
    if (a.GemeinsameOptionen && !dat && fall != "ascii-to-md") {
        Fehler("--interval and --merge belong to ascii-to-md, dat-to-md and dat-link on files");
        return 2;
    }
    if (dat) {
        if (pos.size() < 3) {
            Fehler(fall + " takes SOURCE... and TARGET");
            return 2;
        }
        return GegebeneDat(a, fall);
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
    if (fall == "bin-to-md") {
        if (pos.size() != 3) {
            Fehler("bin-to-md takes SOURCE and TARGET");
            return 2;
        }
        return GegebeneBinMD(a);
    }
    if (fall == "read-md" || fall == "statistik") {
        if (pos.size() != 2) {
            Fehler(fall + " takes one SOURCE");
            return 2;
        }
        return fall == "read-md" ? GegebeneMDDatei(a) : GegebeneStatistik(a);
    }
    if (fall == "md-join") {
        if (pos.size() < 4 || pos.size() > 2 + kMaxJoinDateien) {
            Fehler("md-join takes 2 to 51 SOURCEs and a TARGET");
            return 2;
        }
        return GegebeneJoin(a);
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
    TEingabe md, ascii, einzeilig;
    std::string fehler;
    const bool brauchtMD = gewaehlt("read-md") || gewaehlt("statistik") || gewaehlt("md-join") ||
                           gewaehlt("bin-to-md");
    if (brauchtMD && !BereiteMDVor(a.Verzeichnis, md, fehler)) {
        std::fprintf(stderr, "regen_bench: %s\n", fehler.c_str());
        return 1;
    }
    std::vector<std::string> jahre;
    if (gewaehlt("md-join") && !BereiteMDJahreVor(a.Verzeichnis, md, jahre, fehler)) {
        std::fprintf(stderr, "regen_bench: %s\n", fehler.c_str());
        return 1;
    }
    if (gewaehlt("ascii-to-md") && !BereiteAsciiVor(a.Verzeichnis, ascii, fehler)) {
        std::fprintf(stderr, "regen_bench: %s\n", fehler.c_str());
        return 1;
    }
    TEingabe datGanz;
    std::vector<TEingabe> datJahre;
    if ((gewaehlt("dat-to-md") || gewaehlt("dat-link")) &&
        !BereiteDatVor(a.Verzeichnis, datGanz, datJahre, fehler)) {
        std::fprintf(stderr, "regen_bench: %s\n", fehler.c_str());
        return 1;
    }
    // The yearly files handed over out of order, as a user may pick them.
    std::vector<TEingabe> datGemischt;
    for (std::size_t i : {7, 2, 9, 0, 5, 3, 8, 1, 6, 4})
        if (i < datJahre.size()) datGemischt.push_back(datJahre[i]);

    if (gewaehlt("bin-to-md") && !BereiteEinzeiligVor(a.Verzeichnis, einzeilig, fehler)) {
        std::fprintf(stderr, "regen_bench: %s\n", fehler.c_str());
        return 1;
    }

    Kopfzeile(a.Laeufe);
    bool ok = true;
    if (gewaehlt("ascii-to-md")) ok &= FallAsciiToMD(ascii, a.Verzeichnis, a.Laeufe);
    if (gewaehlt("dat-to-md")) ok &= FallDat("dat-to-md", {datGanz}, a.Verzeichnis, a.Laeufe, 1.0);
    if (gewaehlt("dat-link")) ok &= FallDat("dat-link", datGemischt, a.Verzeichnis, a.Laeufe, 1.5);
    if (gewaehlt("writemd")) ok &= FallWriteMD(a.Verzeichnis, a.Laeufe);
    if (gewaehlt("read-md")) ok &= FallReadMD(md, a.Laeufe);
    if (gewaehlt("statistik")) ok &= FallStatistik(md, a.Laeufe);
    if (gewaehlt("md-join")) ok &= FallMDJoin(md, jahre, a.Verzeichnis, a.Laeufe);
    if (gewaehlt("bin-to-md")) ok &= FallBinMD(md, einzeilig, a.Verzeichnis, a.Laeufe);
    return ok ? 0 : 1;
}
