// The station data and interval width of a new MD file, as the shared
// MD-output dialog ("Angaben zum Regenschreiber für MD-Datei") asks for them.
// Every converter from a source without a header (DAT, ED, ES, hand entry)
// shows that dialog with its own preset and reads it back by the same rules,
// which live here so each tool applies them alike:
//
//   station      typed text trimmed, at most 5 characters (WriteMD pads and
//                upper-cases it)
//   name         trimmed, at most 30 characters
//   comments 1-3 trimmed
//   coordinates  blanks removed, "," read as ".", the readable leading part
//                of the number ("12a" is 12), 0 when nothing is readable
//   system       item 0, 1, 2: "GKK", "ORT", "GEO"
//   interval     item 0..6: 1, 2, 5, 10, 15, 20, 30 minutes
//
// Texts are Windows-1252 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/mdreader.h"

namespace px {

inline constexpr int kToMDStationEingabe = 4;    // characters the station edit takes
inline constexpr int kToMDStationLaenge = 5;     // characters kept of it
inline constexpr int kToMDNameLaenge = 30;
inline constexpr int kToMDKommentarLaenge = 60;
// A coordinate the header's eight columns hold as a whole number; written
// with as many of its decimals as fit beside it (3 for X and Y, 2 for Z).
inline constexpr double kToMDKoordMin = -9999999.0;
inline constexpr double kToMDKoordMax = 99999999.0;
inline constexpr int kToMDKoordStellenXY = 3;
inline constexpr int kToMDKoordStellenZ = 2;
inline constexpr int kToMDIntervalle = 7;
inline constexpr int kToMDKoordSysteme = 3;
inline constexpr int kToMDNAufteilungMin = 1;    // linear split limit, minutes
inline constexpr int kToMDNAufteilungMax = 300;

// The optional group a tool shows in the dialog; hidden again when it closes.
enum class TToMDGruppe {
    Keine,
    NAufteilung,   // "Aufteilung von Niederschlag": the linear split limit (ED, ES)
    LExtran,       // " Dateiformat ": all-zero lines, negative values as outages (hand entry)
};

// What a tool shows in the dialog.
struct TToMDVorgabe {
    std::string Titel = "Angaben zur Konvertierung";
    std::string Quelle;            // beside "Quelle:" (already shortened)
    std::string Ziel;              // beside "Ziel:"
    std::string Station = "000";
    std::string StationHinweis;    // tool tip of the station edit; empty: none
    std::string Name;
    std::array<std::string, 3> Kommentar;
    int KoordIndex = 0;            // GKK, ORT, GEO
    double X = 0, Y = 0, Z = 0;    // shown by the dialog in its screen form
    int IntervallIndex = 0;        // " 1 min"
    TToMDGruppe Gruppe = TToMDGruppe::Keine;
    int NAufteilung = 15;          // NAufteilung: 1..300 minutes
    bool Nullsaetze = false;       // LExtran: "Nullsätze komplett schreiben?"
    bool NegativIstAusfall = false;   // LExtran: "Negative Werte als Ausfall annehmen?"
};

// What the dialog holds when the user presses OK: the texts as typed.
struct TToMDEingabe {
    std::string Station, Name;
    std::array<std::string, 3> Kommentar;
    int KoordIndex = 0;
    std::string X, Y, Z;
    int IntervallIndex = 0;
    int NAufteilung = 15;
    bool Nullsaetze = false;
    bool NegativIstAusfall = false;
};

// The dialog read back. Kopf holds the station data; its other fields are
// zero (Aufloesung 0: the engines choose the scale by the interval), except
// Intervall, which is the chosen width as well.
struct TToMDErgebnis {
    TMD_Kopf Kopf;
    std::int32_t Intervall = 1;     // minutes
    std::int32_t NAufteilung = 15;  // minutes, 1..300
    bool Nullsaetze = false;
    bool NegativIstAusfall = false;
};

// The read-back rules, one by one and as a whole.
std::string ToMDStation(std::string_view text);
std::string ToMDName(std::string_view text);
double ToMDKoordinate(std::string_view text);
std::string ToMDKennung(int koordIndex);       // an index outside 0..2 gives "GKK"
std::int32_t ToMDIntervall(int intervallIndex);   // an index outside 0..6 gives 1
TToMDErgebnis ToMDLesen(const TToMDEingabe& e);

}  // namespace px
