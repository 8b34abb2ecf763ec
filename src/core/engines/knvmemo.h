// The conversion record of the SMUSI and ZRX tools: the driver fills it from
// its dialogs and the source's probe, the engine takes it read-only and fills
// its MD writer record (TMDMemo) from it. Fields without a use in one of the
// two tools keep their defaults there.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/datetime.h"

namespace px {

struct TKNV_Memo {
    std::string QuellDatei;              // source file path
    std::string ZielDatei;               // target MD file path
    std::int32_t QuellIntervall = 5;     // minutes one source value covers (SMUSI: 5); TMDMemo.QuellIntervall
    std::int32_t ZielIntervall = 5;      // interval width of the MD target, minutes; TMDMemo.ZielIntervall
    TDatumZeit Anfang{1, 1, 2000, 0, 0, 0};   // first time of the source (from its probe)
    TDatumZeit Ende{1, 1, 2000, 0, 0, 0};     // end time of the source
    std::int16_t Aufloesung = 100;       // 10, 100 or 1000: MD values in 1/Aufloesung mm
    std::string Station;                 // station id, up to 5 characters (4 used)
    // MD comment lines; Zeilen[0] is comment 1. SMUSI fills 1..3, ZRX up to 9;
    // up to 70 characters each.
    std::array<std::string, 9> Zeilen;
    std::string Name;                    // station name ("Bezeichnung"), up to 30
    std::string Kennung = "GKK";         // coordinate system "GKK", "ORT" or "GEO"
    double X = 0.0;                      // right and high coordinate, ground height
    double Y = 0.0;
    double Z = 0.0;
    double Faktor = 1.0;                 // multiplier of the source values (ZRX)
    std::int32_t Zeitversatz = 0;        // time correction in minutes (ZRX)
    std::string Einheit;                 // unit text of the source, up to 5 (ZRX "CUNIT")
    std::string Zeitzone;                // time zone text, up to 5 (ZRX "#TZ")
    std::string SANR;                    // station number (ZRX "SANR")
    std::string REXCHANGE;               // exchange id (ZRX "REXCHANGE")
    double Fehlwert = 0.0;               // invalid-value marker (ZRX "RINVAL")
    std::uint8_t KopfZeilenAnzahl = 0;   // header lines of the source (ZRX)
    bool NullSaetze = false;             // TMDMemo.NullSaetze: write all-zero lines
    bool StartZeile = false;             // TMDMemo.StartZeile: always write the first line
    bool AusfallVorKennung = false;      // ZRX outage option: back to the last value before it
    bool AusfallNachKennung = false;     // ZRX outage option: up to the next value after it
};

}  // namespace px
