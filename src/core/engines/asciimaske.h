// The ASCII import without its window: the dialog's settings as plain data,
// their mapping to and from the conversion options and the MD header, the
// import masks "*.msk" that store a set of them under a name, and the small
// rules of the driver (target name, station code, refused targets).
//
// File and mask names are bytes in the file system's own encoding; the texts
// stored in a mask are Windows-1252 like every other file content.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/mdreader.h"
#include "foundation/settings.h"

namespace px {

// Ranges of the dialog's controls.
inline constexpr int kAsciiStartzeileMax = 30000;
inline constexpr int kAsciiSpalteMax = 1000;      // field numbers, positions, lengths
inline constexpr int kAsciiZeitversatzMax = 1024;  // minutes, both ways
inline constexpr int kAsciiStationLaenge = 4;
inline constexpr int kAsciiNameLaenge = 30;
inline constexpr int kAsciiKommentarLaenge = 60;
inline constexpr int kAsciiTrennerAnzahl = 7;      // separator items
inline constexpr int kAsciiDatumFormate = 14;      // date layouts
inline constexpr int kAsciiKoordSysteme = 3;
inline constexpr int kAsciiIntervalle = 7;         // interval items
inline constexpr int kAsciiMaskenZeilen = 30;
inline constexpr const char* kMaskenEndung = ".msk";

// What the dialog shows, in its own terms: item indices and check states.
// This is also what an import mask stores.
struct TAsciiMaske {
    int TrennerIndex = 0;                 // TAB, " ", mixed, "|", ",", ";", fixed
    int Startzeile = 1;                   // 1..30000
    bool TrennerZusammenfassen = true;
    int DatumFormat = 0;                  // 0..13
    int DatumSpalte = 1, ZeitSpalte = 2, WertSpalte = 3;          // 1..1000
    int DatumPos = 5, ZeitPos = 14, WertPos = 1;                  // 1..1000
    int DatumLaenge = 8, ZeitLaenge = 5, WertLaenge = 3;          // 1..1000
    bool Summenwerte = false;
    bool AusfallWerte = false;
    std::string Station = "0001";         // as typed, up to 4 characters
    std::string Name;                     // up to 30
    std::array<std::string, 3> Kommentar; // up to 60 each
    double Faktor = 1.0;
    int Zeitversatz = 0;                  // -1024..1024 minutes
    bool Nullsatz = false;                // "Nullsätze immer ausschreiben"
    int KoordIndex = 0;                   // GKK, ORT, GEO
    double X = 0.0, Y = 0.0, Z = 0.0;
    int IntervallIndex = 2;               // 1, 2, 5, 10, 15, 20, 30 minutes
    int Rundung = 1;                      // 0 cut, 1 round, 2 up

    bool operator==(const TAsciiMaske&) const = default;
};

// Separator item of a stored separator; anything not in the list is the
// fixed layout (6). And back: item 6 gives "X".
int TrennerIndex(std::string_view trenner);
std::string TrennerZeichen(int index);
// Interval item of a width in minutes; a width not in the list shows as 0.
int IntervallIndex(int minuten);
int IntervallMinuten(int index);
// Coordinate system item of a code; an unknown code shows as "GKK".
int KoordIndex(std::string_view kennung);
std::string KoordKennung(int index);

// The dialog filled from the options and the header.
TAsciiMaske MaskeAusOptionen(const TKonvOptionen& opt, const TMD_Kopf& kopf);
// The dialog's choices written back. Only the fields the dialog stands for
// change; the station is normalised, texts are trimmed.
void MaskeInOptionen(const TAsciiMaske& m, TKonvOptionen& opt, TMD_Kopf& kopf);

// Station code of the MD header from the typed text: trimmed, filled to four
// characters with "_", upper case ('ab' gives 'AB__').
std::string StationAusEingabe(std::string_view text);

// The target name with ".dat" set when it has no extension or only ".".
std::string ZielMitEndung(std::string_view ziel);

// True when writing ziel would destroy the source or the protocol the check
// writes beside it (same name, or the same file under another name).
bool ZielTrifftQuelle(const std::string& quelle, const std::string& ziel);

// The warning that OK shows for the choices that change the MD file; empty
// when there is nothing to warn of.
std::string AuswahlWarnung(bool ausfall, bool nullsatz);

// The 30 lines of a mask file, without line ends.
std::vector<std::string> MaskenZeilen(const TAsciiMaske& m);
// Applies mask lines in order onto m. A line that does not convert, or whose
// index lies outside its list, leaves its field as it was; numbers are
// brought into the control's range. Lines after the 30th are ignored.
void MaskenZeilenAnwenden(const std::vector<std::string>& zeilen, TAsciiMaske& m);

// Reads a mask file onto m; false (m unchanged) when it cannot be opened or
// holds a line of more than 1024 characters (no mask file).
bool LiesMaske(const std::string& pfad, TAsciiMaske& m);
// Writes a mask file through a temporary file beside it, so an old mask is
// only replaced by a complete new one. False when nothing was written.
bool SchreibeMaske(const std::string& pfad, const TAsciiMaske& m);

// File name of a new mask from the typed name: trimmed, directory part
// removed, extension replaced by ".msk". Empty when that is no usable file
// name (nothing left, only dots, control or reserved characters).
std::string MaskenDateiName(std::string_view eingabe);

// Directory new masks are written to: the program directory while it is
// writable and no build output, else the user's configuration directory
// (as for PX.CFG, see KonfigVerzeichnis).
std::string MaskenVerzeichnis(const std::string& programmPfad);
// Where mask name is read and deleted: the mask directory when it holds the
// file, else the program directory.
std::string MaskenPfad(const std::string& programmPfad, const std::string& name);
// Names (with extension) of the masks in both directories, sorted, each
// once; the extension matches whatever its case.
std::vector<std::string> MaskenListe(const std::string& programmPfad);

}  // namespace px
