// Small readers that tell by content what kind of rain-data file a file is
// (MD, ED, ES/LAWA, SMUSI, Thies DAT), which period it covers and which
// station it belongs to; the reader of the MD header; the MD precipitation sum.
//
// Each routine opens the file itself, reads only what it needs, closes it and
// keeps no state. None shows a message: MD and SM period readers return an
// error number (0 = none), the others just return false. A file that cannot
// be opened is never of the kind asked for and has no period.
// Lines may end in CR LF or LF; columns are counted from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/datetime.h"
#include "foundation/fehler.h"

namespace px {

// Error numbers returned by the readers.
inline constexpr int kReadFehlerKeinEnde = 3;       // no "E" line (a short or cut file)
inline constexpr int kReadFehlerKeinMD = 22;        // header lines 1 and 2 not recognised
inline constexpr int kReadFehlerKeinSM = 24;        // no valid time in the first hour line
inline constexpr int kReadFehlerZahl = 30;          // a number that cannot be read
inline constexpr int kReadFehlerDatum = 31;         // an invalid date
inline constexpr int kReadFehlerZeit = 32;          // an invalid time
inline constexpr int kReadFehlerEndeVorAnfang = 34; // the end lies before the start
inline constexpr int kReadFehlerIntervall = 36;     // an interval width below 1

// Most comment lines an MD header may announce, and the largest exponent of
// the value scale (resolution 10^4) that a file may have.
inline constexpr int kMaxKommentarZeilen = 9;
inline constexpr int kMaxAufloesungExponent = 4;

// The description of an MD file. Defaults are those of a file whose header
// could not be read.
struct TMD_Kopf {
    std::string Station = "000";     // up to 5 characters
    std::string Name;                // up to 30
    std::int32_t ZeilenAnzahl = 0;   // number of comment lines, 0..9
    // Comment lines; Zeilen[0] is comment line 1 (the file's third line).
    std::array<std::string, 9> Zeilen;
    std::string Kennung = "GKK";     // coordinate system code, up to 3
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    std::int32_t Intervall = 1;      // interval width in minutes
    std::int32_t Aufloesung = 100;   // values per millimetre, 10^0 .. 10^4
    std::string Messgroesse = "N";   // measured quantity, up to 5
    std::string Einheit;             // unit, up to 10
    TDatumZeit Anfang{1, 1, 2000, 0, 0, 0};   // period, two-digit years
    TDatumZeit Ende{1, 1, 2000, 0, 0, 0};
};

// Recognisers: true when the file is of the kind.
bool IsMDDatei(const std::string& datei);   // line 1 columns 6-15 " 0 0   0 1"
bool IsEDDatei(const std::string& datei);   // line 1 columns 47-50 "KOPF"
bool IsESDatei(const std::string& datei);   // line 1 begins with "67"
bool IsSMDatei(const std::string& datei);   // the first hour line is one (ErsteSMStundenZeile)

// Period readers. Times are returned with two-digit years as read.
// MD: Anfang from header line 2, Ende from the "E" line (or, after an end
// line with "9999", the end of the last line before it). True when Err is 0.
// Years are read with their four digits and must lie in 1948..2047 (31).
// Ort, when given, gets the line a refusal is about (2 for the header's
// fields and start, the end's line, the first line too long or the line
// after the last of a cut file) and, for a year outside the window, the
// hint kJahreHinweis.
bool ReadMDZeitraum(const std::string& datei, TDatumZeit& Anfang, TDatumZeit& Ende, int& Err,
                    TFehlerOrt* Ort = nullptr);
// ED and ES/LAWA: the first day header's start (07:30 when not given) to
// 31:30 of the date of the last non-empty line; of the last day header's
// date when that line is a data line dated after the header's measuring day.
bool ReadEDZeitraum(const std::string& datei, TDatumZeit& Anfang, TDatumZeit& Ende);
bool ReadESZeitraum(const std::string& datei, TDatumZeit& Anfang, TDatumZeit& Ende);
// SMUSI: the first hour line (after the header and any empty lines,
// ErsteSMStundenZeile) to the end of the last hour line.
bool ReadSMZeitraum(const std::string& datei, TDatumZeit& Anfang, TDatumZeit& Ende, int& Err);
// Thies DAT: date and time of the first and of the last non-empty line.
bool ReadDATZeitraum(const std::string& datei, TDatumZeit& Anfang, TDatumZeit& Ende);

// The next field of a Thies DAT line: the text up to the next blank, taken
// off rest together with that blank, so two blanks in a row make an empty
// field. False when no blank ends it: the field is then all of rest, and
// rest is left empty.
bool DatFeld(std::string_view& rest, std::string_view& feld);

// Station readers; the station is empty when the file cannot be opened. SM:
// columns 1-5 of the first hour line.
void ReadStationMD(const std::string& datei, std::string& station);
void ReadStationSM(const std::string& datei, std::string& station);
void ReadStationES(const std::string& datei, std::string& station);

// Sets the defaults, then fills Kopf when ReadMDZeitraum accepts the file.
// Returns whether it did.
bool ReadMDKopf(const std::string& datei, TMD_Kopf& Kopf);

// Total precipitation of an MD file in millimetres; 0 when the file is not an
// MD file or cannot be read. A value that cannot be read ends the sum there.
void ReadMDSumme(const std::string& datei, double& Summe);
double ReadMDSumme(const std::string& datei);

// Two fields of header line 2 (control characters turned into blanks), as
// every reader takes them. The resolution: 10^|exponent| of columns 26-30,
// an empty or unreadable exponent counting as -2; false beyond 10^4. The
// number of comment lines: columns 59-63 without blanks; false unless 0..9.
bool MDKopfAufloesung(std::string_view zeile2, std::int32_t& aufloesung);
bool MDKopfKommentare(std::string_view zeile2, std::int32_t& anzahl);

}  // namespace px
