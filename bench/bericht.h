// What every benchmark case shares: the clock, figures of files, the report
// lines and the messages of the program.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/datetime.h"
#include "messung.h"

namespace px::bench {

using Uhr = std::chrono::steady_clock;

inline constexpr double kZielMB = 64.0;   // peak memory goal of the cases with a time goal

double Sekunden(Uhr::time_point a, Uhr::time_point b);

// Size of a file, 0 when it cannot be read.
std::uint64_t Groesse(const std::string& pfad);

// Lines of a file, counted the way the readers count them: a last line
// without line end counts too.
std::uint64_t ZaehleZeilen(const std::string& pfad);

// Sum of a SMUSI file's values in millimetres: its hour lines after the
// three header lines, up to the first line whose values do not read.
double SMSumme(const std::string& pfad);

// The amount of an ASCII/EXCEL table's total line ("gesamt...:"), read back
// from the file's end, a decimal comma or point; -1 when there is none.
double TabellenSumme(const std::string& pfad);

// yyyymmddhhmm in a double, so a time crosses the pipe as a number.
double Packe(const TDatumZeit& t);
// A packed time as "dd.mm.yyyy hh:mm".
std::string Zeittext(double gepackt);

// Sums equal to the hundredth.
bool Gleich(double a, double b);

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

// Two files with the same bytes; false when either cannot be read.
bool GleicheBytes(const std::string& a, const std::string& b);

// The table's head, printed once before the first case.
void Kopfzeile(int laeufe);

// Prints one case: wall time, rate of menge einheit per second, MB/s of
// bytes, peak memory, then details; with zielSekunden > 0 whether the time
// and memory goal was met. False when the run failed or pruefungOk is false.
bool Bericht(const char* name, const TMessung& m, double menge, const char* einheit,
             double bytes, double zielSekunden, bool pruefungOk, const std::string& details);

// A given source that exists; else says so and gives false.
bool QuelleDa(const std::string& quelle);

// "regen_bench: text (see regen_bench --help)" on stderr, for a wrong call;
// always false.
bool Fehler(const std::string& text);

// A text of the program (Windows-1252) for the terminal (UTF-8).
std::string Utf8(std::string_view s);

// A whole decimal number, nothing before or after it.
bool Zahl(std::string_view s, int& v);

}  // namespace px::bench
