// MD, ED, ES/LAWA and SMUSI files as an ASCII/EXCEL table (the table:
// engines/xlstabelle.h), without any window.
//
// The kind comes from the file's content (XlsQuellArt), each kind is read in
// its own layout, one pass, and every step writes its rows at once, so
// memory does not grow with the file:
//   MD  (foundation/mdwriter.h for the format): a step per value, stamped at
//       the end of its interval; a "K" line's value counts for every
//       interval of its line; "N" (zero day) and "A" (outage day) lines are
//       one step at the end of their day; a run of -9999 in an "S" line and
//       an "A" day are outages. Lines shorter than 20 characters are skipped.
//   ED  (foundation/edesformat.h): a step per day header and per group; a
//       reading's rise spread minute by minute when it came within the split
//       limit (NAufteilungBis); readings above 9997 and negative ones are
//       outage marks that count nothing, the next rise counts from the
//       reading before them. A file ending with a day header ends at 31:30
//       of its date. A data line dated outside its header's measuring day
//       stops the run with 31.
//   ES  as ED, the group's amount itself; amounts above 8887 and negative
//       ones are markers: 9999 ends an outage, any other begins one.
//   SM  (foundation/smzeile.h): three comment lines, then a step per value
//       of every hour line (lines shorter than 76 characters, empty ones
//       included, are passed over).
//
// Every step first ends a rain event when it lies at least Pause minutes
// after the event's last rain; a step with rain writes a value row (and,
// with events, "Regenanfang" before the first); with Nullwerte a step of 0
// writes a zero row, and MD gives every interval of the period its row,
// also those of lines the file leaves out; a zero row always lies after the
// row written before it. Times are minutes of one 64-bit count, two-digit years
// completed by the program's window, so rain-day hours, month and year ends
// and 31.12.99 to 01.01.00 come out right.
//
// Progress through link: one Step and the item "Bearbeite Zeile n." per
// source line, Escape polled after every step. Line faults are shown through
// link.Meldung: the fault ("unzulässiges Datum: ...", "unzulässige Zeit:
// ...", "Zeit kleiner als vorige Zeit: ...", for MD lines MDZeitMeldung and
// TMDZeitFolge's messages) where there is one, then "Fehler beim Lesen in
// Zeile: n" with the source. An MD line's time is checked before any row of
// it is written: 31 for a date outside 1948..2047, 39 for a line back in
// time, repeated or overlapping, 34 for one at or after the header's end.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/userlink.h"

namespace px {

// Error numbers of the engine.
inline constexpr int kXlsFehlerKurz = 3;           // an MD or SM data line too short
inline constexpr int kXlsFehlerArt = 20;           // no kind recognised
inline constexpr int kXlsFehlerZahl = 30;          // a number unreadable; a line too long
inline constexpr int kXlsFehlerDatum = 31;         // a date no number or no calendar date of 1948..2047
inline constexpr int kXlsFehlerZeit = 32;          // an hour or minute no number or out of range
inline constexpr int kXlsFehlerNachEnde = 34;      // MD: a line at or after the header's end
inline constexpr int kXlsFehlerIntervall = 36;     // MD interval width below 1
inline constexpr int kXlsFehlerReihenfolge = 39;   // a time before the step before; MD: a line back, repeated or overlapping
inline constexpr int kXlsFehlerZielIstQuelle = 101;
inline constexpr int kXlsFehlerZiel = 102;         // the table cannot be created
inline constexpr int kXlsFehlerQuelle = 103;       // the source cannot be opened
inline constexpr int kXlsFehlerUnvollstaendig = 104;   // the table could not be written whole
inline constexpr int kXlsFehlerAbbruch = 5000;

// Lines longer than this are faults (30): no line of these formats is that
// long, and a file without line ends must not fill the memory.
inline constexpr std::size_t kXlsMaxZeile = std::size_t{1} << 16;

enum class TXlsArt { MD, ED, ES, SM };
const char* XlsArtText(TXlsArt art);   // "MD", "ED", "ES", "SM"

// The kind of a source by its probes in the order MD, ED, ES, SM, and its
// period as that probe gives it (two-digit years, ED and ES ending at 31:30).
// False when no probe takes the file (also when it cannot be opened).
bool XlsQuellArt(const std::string& quelle, TXlsArt& art, TDatumZeit& anfang, TDatumZeit& ende);
// The same as an error number: 0; for a file with an MD header whose period
// the MD reader refuses, that reader's number (3 cut, 30, 31 a date outside
// 1948..2047, 32, 34, 36); else 20 when no probe takes the file.
int XlsQuellArtFehler(const std::string& quelle, TXlsArt& art, TDatumZeit& anfang, TDatumZeit& ende);

// The station and name the dialog offers: MD the name from columns 21-50 of
// line 1 and the station from columns 1-5 of line 2 (control characters as
// blanks, both trimmed; ReadMDKopfName); ED the station of line 1, ES that of
// columns 3-14, SM that of the first hour line, without a name. Every other field keeps
// its default. 0, or 103 when the source cannot be opened.
int ReadMDKopfName(const std::string& quelle, TMD_Kopf& kopf);
int XlsKopf(const std::string& quelle, TXlsArt art, TMD_Kopf& kopf);

// True when a year of the period, completed by the program's window, lies
// outside 1948..2047: the tool then asks before it goes on.
bool XlsZeitraumAusserhalb(const TDatumZeit& anfang, const TDatumZeit& ende);
inline constexpr const char* kXlsZeitraumFrage =
    "Das Programm ist auf den Auswertezeitraum \r1.1.1948 bis 2047 begrenzt.\r"
    "Dieser Bereich wird \xFC" "berschritten.\r\rTrotzdem fortfahren ?";

// What a run reports besides its error number.
struct TXlsLauf {
    bool ArtBekannt = false;
    TXlsArt Art = TXlsArt::MD;
    TDatumZeit Anfang{}, Ende{};    // the period of the header (as the probe gives it)
    std::int32_t Teiler = 1;        // source units per millimetre
    double Summe = 0.0;             // mm in the total line
    std::uint64_t Zeilen = 0;       // source lines read
    std::uint64_t FehlerZeile = 0;  // the line of a fault of the source; 0: none
    std::uint64_t Tabellenzeilen = 0;   // value, zero, event and failure rows written
};

// Writes the table of Quelle into Ziel. Pause: the dry minutes that end a
// rain event; Opt: Trenner, Dezimalkomma, NAufteilungBis; Kopf: station,
// name and comments of the header (an MD or SM source puts its own
// comments 1..3 in). Nullwerte asks for zero rows, Ereignisse for event and
// failure rows. quelleText is the source as the table and the messages name
// it, in Windows-1252 (empty: Quelle through AnsiPfad).
//
// Fehler: 0 or one of the numbers above; no message is shown for 102 and
// 103. 101 creates nothing; 20, 102 and 103 leave no table. After a fault of
// the source (3, 30, 31, 32, 34, 39) and after Escape (5000, with the line
// "Abbruch durch Anwender...") the table holds everything before it and its
// two closing lines; after the MD header's 30 or 36, or 31 / 32 for a stamp
// of its line 2 (with its message), it is empty. After 104
// it is gone, and a file of its name before stays as it was.
void ConvertMDToXls(const std::string& Quelle, const std::string& Ziel, std::uint16_t Pause,
                    const TKonvOptionen& Opt, TMD_Kopf Kopf, bool Nullwerte, bool Ereignisse,
                    int& Fehler, TUserLink& link = StillerLink(), const std::string& quelleText = {},
                    TXlsLauf* lauf = nullptr);

}  // namespace px
