// The conversion record of the SMUSI and ZRX tools: the driver fills it from
// the source's header and its dialog and hands it to its engine, which reads
// it only (it works on a copy of what it changes). Both engines give their MD
// writer the same fields the same way (MDMemoAusKNV).
//
// Texts are Windows-1252 bytes. The lengths named are what the drivers keep of
// a text; the record itself does not cut them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/datetime.h"
#include "foundation/mdwriter.h"

namespace px {

inline constexpr std::size_t kKNVStationLaenge = 5;    // SMUSI and ZRX keep 4 of them
inline constexpr std::size_t kKNVZeilenLaenge = 70;    // each comment line
inline constexpr std::size_t kKNVNameLaenge = 30;
inline constexpr std::size_t kKNVKennungLaenge = 3;
inline constexpr std::size_t kKNVEinheitLaenge = 5;
inline constexpr std::size_t kKNVZeitzoneLaenge = 5;

struct TKNV_Memo {
    std::string QuellDatei;              // source file path
    std::string ZielDatei;               // target MD file path
    std::int32_t QuellIntervall = 1;     // minutes one source value covers (SMUSI 5, ZRX 1)
    std::int32_t ZielIntervall = 1;      // interval width of the MD file, minutes
    TDatumZeit Anfang;                   // first time of the source
    TDatumZeit Ende;                     // end time of the source
    std::int16_t Aufloesung = 100;       // 10, 100 or 1000: values in 1/Aufloesung mm
    std::string Station;                 // station id, up to 5 characters (4 used)
    std::array<std::string, 9> Zeilen;   // MD comment lines, [0] is comment 1; up to 70 each
    std::string Name;                    // station name ("Bezeichnung"), up to 30
    std::string Kennung = "GKK";         // coordinate system "GKK", "ORT" or "GEO"
    double X = 0.0;                      // right and high coordinate, ground height
    double Y = 0.0;
    double Z = 0.0;
    double Faktor = 1.0;                 // ZRX: multiplier of the source values
    std::int32_t Zeitversatz = 0;        // ZRX: minutes subtracted from every time stamp
    std::string Einheit;                 // ZRX: unit of the source (keyword "CUNIT"), up to 5
    std::string Zeitzone;                // ZRX: time zone text (keyword "TZ"), up to 5
    std::string SANR;                    // ZRX: station number (keyword "SANR")
    std::string REXCHANGE;               // ZRX: exchange id (keyword "REXCHANGE")
    double Fehlwert = 0.0;               // ZRX: the outage mark among the values ("RINVAL")
    // ZRX: header lines of the source. Counted in full: a long chained header
    // is shown with its true size, not cut at a byte's range.
    std::uint64_t KopfZeilenAnzahl = 0;
    bool NullSaetze = false;             // TMDMemo::NullSaetze
    bool StartZeile = false;             // TMDMemo::StartZeile
    bool AusfallVorKennung = false;      // ZRX: an outage reaches back to the last value before its mark
    bool AusfallNachKennung = false;     // ZRX: an outage reaches up to the next value after its mark
};

// The writer record an engine fills from the memo: switches, intervals, start
// and end, resolution, station data and comment lines 1..kommentare (SMUSI 3,
// ZRX 9); no linear split. Every other field keeps its default.
TMDMemo MDMemoAusKNV(const TKNV_Memo& k, int kommentare);

}  // namespace px
