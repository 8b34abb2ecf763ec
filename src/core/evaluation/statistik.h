// The statistics of one MD file: its head, day sums per calendar day, outage
// time per month, rain events split by a rain pause, outage runs, and the
// aggregation into months, years and the whole file.
//
// Calling order (the statistics window drives it):
//   1. ReadMDKopfInfos; on an error number other than 0 nothing else runs.
//   2. NewStatistikTabelle.
//   3. ReadMDRegenEreignisse with the rain pause.
//   4. SumStatistikTabelle, only when Anzahl did not pass kMaxEreignisse.
//   A new rain pause repeats ClearStatistikTabelle, steps 3 and 4.
//
// The engine has its own MD reader: the data line's year is read with four
// digits from columns 10-13 (1948..2047), the stamps of header line 2 alike,
// and every line is checked for its place after the line before it before
// anything of it is booked (TMDZeitPruefung). Messages go through the user
// link; error numbers are returned and shown by the caller.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/datetime.h"
#include "foundation/userlink.h"

namespace px {

// Entries the event table holds; a further one stops the data reader.
inline constexpr int kMaxEreignisse = 4960;
inline constexpr int kMaxInfoKommentare = 10;
// The value table covers the calendar years of the file's period, at most
// this many (the program's year window); bookings beyond are not made.
inline constexpr int kMaxStatistikJahre = 100;

// The head of an MD file as the statistics read it.
struct TInfos {
    std::string Station;                  // line 1, columns 1-5, trimmed
    std::string Bezeichnung;              // line 1, columns 21-50, trimmed
    double Rechts = 0.0;
    double Hoch = 0.0;
    double Gelaende = 0.0;
    std::string Koordinatensystem = "GKK";
    std::int32_t Intervall = 0;           // minutes
    TDatumZeit DateiAnfang;
    TDatumZeit DateiEnde;
    // Kommentar[0] is comment 1.
    std::array<std::string, kMaxInfoKommentare> Kommentar;
};

// One entry of the event table: a rain event, or an outage run (N = -1).
struct TRegenEreignis {
    double N = 0.0;          // mm
    double Spitze = 0.0;     // largest single interval value, mm
    TDatumZeit Anfang;       // start of the first rainy (or failed) interval
    TDatumZeit Ende;         // end of the last rainy interval, or of the run
    TDatumZeit SpitzeZeit;   // end of the interval that holds Spitze
};

using TEreignisTabelle = std::vector<TRegenEreignis>;   // entry k at [k - 1]

struct TMonatsStatistik {
    double NSumme = 0.0;     // mm
    double Ausfall = 0.0;    // seconds
    std::uint16_t AnzEreignisse = 0;
    std::uint16_t AnzRegentage = 0;
    std::array<double, 31> TagN{};   // day sums, TagN[d - 1] for day d
};

// The statistics of the whole file and, in the same shape, of each year.
struct TStatistikRec {
    double NSumme = 0.0;     // mm
    double Ausfall = 0.0;    // seconds
    double MaxTagN = 0.0;
    TDatumZeit MaxTagDatum;  // only the date part is meaningful
    std::uint16_t AnzEreignisse = 0;
    std::uint16_t AnzRegentage = 0;
    TRegenEreignis MaxNEreignis;
    TRegenEreignis MaxDauerEreignis;
};

struct TJahresStatistik : TStatistikRec {
    std::array<TMonatsStatistik, 12> Teile;   // month m at [m - 1]
};

// The value table: the file record with its year records.
struct TStatistikTabelle : TStatistikRec {
    std::int32_t ErstesJahr = 0;              // calendar year of Teile[0]
    std::vector<TJahresStatistik> Teile;      // year ErstesJahr + i at [i]
    // Values and outage times that fell outside the years of the table and
    // were therefore not booked; the line of the first of them.
    std::uint64_t NichtGebucht = 0;
    std::uint64_t NichtGebuchtZeile = 0;

    // The year record of a calendar year, or nullptr outside the table.
    TJahresStatistik* Jahr(std::int32_t kalenderJahr);
    const TJahresStatistik* Jahr(std::int32_t kalenderJahr) const;
};

// Reads and checks the head and finds the file's end. Err is 0 when all is
// well, else 3, 22, 30, 31, 32, 34, 36, or 103 when the file cannot be opened.
// Faults with a message of their own are also reported through link.Meldung;
// a stamp of line 2 or of the last line that is no time with MDZeitMeldung,
// or with the read-error message of its line when a field is no number.
void ReadMDKopfInfos(const std::string& dateiName, TInfos& infos, std::int32_t& err,
                     TUserLink& link);

// Allocates the value table for the file's period and resets it.
void NewStatistikTabelle(const TInfos& infos, std::unique_ptr<TStatistikTabelle>& tabelle);
// Resets the value table for a recomputation (resized should the period differ).
void ClearStatistikTabelle(const TInfos& infos, TStatistikTabelle& tabelle);
void FreeStatistikTabelle(std::unique_ptr<TStatistikTabelle>& tabelle);

// Reads the data lines and fills the day sums, the monthly outage times and
// the event table (sized to kMaxEreignisse entries here when it is not).
// Returns true when the whole file was read. Otherwise the tables hold what
// was booked so far, and:
//   - err is 3, 30, 31, 32, 34, 36, 39 or 103: the engine has said which
//     line and file; the caller shows the number. 39: a line goes back in
//     time, repeats the one before or starts inside it; 34: a line starts
//     at or after the end of header line 2;
//   - err is 5000: the user pressed Escape (already reported);
//   - err is 0 and anzahl is kMaxEreignisse + 1: the event table is full
//     (already reported); nothing is to be aggregated.
// Escape is polled through link.Abbruch() once per value step; the progress
// light steps once per line read.
bool ReadMDRegenEreignisse(const std::string& dateiName, std::uint16_t& anzahl, TInfos infos,
                           std::int32_t pause, TEreignisTabelle& ereignisse,
                           TStatistikTabelle& tabelle, std::int32_t& err, TUserLink& link);

// Aggregates days into months, years and the file, and the events into counts
// and maxima. Does nothing when anzahl passed kMaxEreignisse.
void SumStatistikTabelle(std::uint16_t anzahl, const TInfos& infos,
                         const TEreignisTabelle& ereignisse, TStatistikTabelle& tabelle);

}  // namespace px
