// MD to MD: an MD file read back line by line and written again through
// WriteMD, with a new interval width, a time window of the file, a new header
// or written all-zero lines. The engine does not re-bin values itself: it
// hands every value of the source to the writer at the end of its interval,
// and the writer bins them (and splits them linearly on request).
//
// What the engine reads: the line types ' ' and 'S' (values, -9999 missing),
// 'K' (one value for the whole line), 'A' (an outage day, or one line span
// when the line does not start at midnight), 'N' (a day without rain) and the
// 'E' end line; a line with "9999" in columns 10-13 keeps the running time.
// With the width kept, outages ('A' lines, missing values on 'S' lines) are
// passed on as outages; with a new width they become zeros.
//
// The window is Kopf.Anfang .. Kopf.Ende: the values stamped after Anfang up
// to Ende are written; nothing stamped after Ende reaches the writer. Outages
// announced before the window start are passed on, so an outage that runs
// into the window is continued there.
//
// Callers: the tools "MD-Intervallbreite ändern" and "MD-Ausschnitt aus
// MD-Datei", and MD ---> SM, which brings a source finer than 5 minutes to 5
// minutes first. Each has read the source's period (ReadMDZeitraum) and
// header (ReadMDKopf) before.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/userlink.h"

namespace px {

// Error numbers of the engine.
inline constexpr int kMDMDFehlerZeile = 3;          // a short or over-long line, or no 'E' line
inline constexpr int kMDMDFehlerZahl = 30;          // comment count, a value or a 'K' value
inline constexpr int kMDMDFehlerDatum = 31;
inline constexpr int kMDMDFehlerZeit = 32;
inline constexpr int kMDMDFehlerNachEnde = 34;      // a line at or after the header's end
inline constexpr int kMDMDFehlerBreite = 35;        // a target value too wide (from WriteMD)
inline constexpr int kMDMDFehlerIntervall = 36;     // Kopf.Intervall below 1, NeuIntervall below 0
inline constexpr int kMDMDFehlerReihenfolge = 39;   // a line back in time, repeated or overlapping
inline constexpr int kMDMDFehlerZielIstQuelle = 101;
inline constexpr int kMDMDFehlerZiel = 102;
inline constexpr int kMDMDFehlerQuelle = 103;       // cannot be opened or read
inline constexpr int kMDMDFehlerUnvollstaendig = 104;
inline constexpr int kMDMDFehlerAbbruch = 5000;

// A longer source line is error 3: no MD line comes near it, and a file
// without line ends must not fill the memory.
inline constexpr std::size_t kMDMDMaxZeile = 4096;

// Rewrites the MD file Quelle into Ziel.
//
// Format: 1 writes all-zero data lines too (0 leaves them out). Aufteilen:
// a value is spread linearly over the smaller target intervals of its source
// interval. NeuIntervall: the target width in minutes, 0 keeps the source's.
// IntervallAendern and Opt are accepted and not used. Kopf: the caller's
// header of the source; the engine takes Intervall (the source width),
// Anfang and Ende (the window, two- or four-digit years), Station, Name,
// Zeilen, Kennung, X, Y and Z from it. The resolution and the number of
// comment lines come from the file itself.
//
// Fehler: 0, or
//   36   Kopf.Intervall below 1 or NeuIntervall below 0; nothing is opened;
//   103  the source cannot be opened (or a read fails midway);
//   101  Ziel is the source (the same file under any name); nothing created;
//   102  Ziel cannot be created;
//   30   the comment count of line 2 is no number of 0..9 (or its scale
//        is beyond 10^4): Ziel stays empty, no message; or a value or 'K'
//        value is no number;
//   31, 32  Kopf.Anfang or Ende is no usable time: no target; or a
//        line's date or time is invalid ("unzulässiges Datum: ..." or
//        "unzulässige Zeit: ..." through link; a field that is no number
//        gives no message);
//   3    a data line shorter than a full line, a line of more than
//        kMDMDMaxZeile characters, a 'K' line without its value, or a
//        source that ends without its 'E' line;
//   35   an interval's value too wide for the target's columns (its
//        interval's end through link): no target;
//   104  Ziel could not be written whole: no target;
//   5000 Escape.
// "No target": the new file is gone and an older file of the name stays as
// it was. After 3, 30, 31, 32, 34 and 39 of a line (and 31, 32 of line 2
// with a message) the message "Fehler beim Lesen in Zeile: n\rDatei:
// Quelle\r" goes through link; Ziel then holds the values up to the faulty
// line, closed with its end line, as after an Escape. An outage open
// at the stop runs to the last valid time read, at most to Kopf.Ende.
//
// link: Step and SetItem every few hundred lines, Abbruch polled with them,
// Meldung for the line messages above.
void ConvertMDToMD(const std::string& Quelle, const std::string& Ziel, std::uint8_t Format,
                   bool IntervallAendern, bool Aufteilen, std::int32_t NeuIntervall,
                   const TKonvOptionen& Opt, const TMD_Kopf& Kopf, int& Fehler,
                   TUserLink& link = StillerLink());

// ---------------------------------------------------------------------------
// Rules of the two tools, without their windows

// Tool errors.
inline constexpr int kMDToolFehlerKeinMD = 22;           // not an MD file, or no period
inline constexpr int kMDToolFehlerAusserhalb = 33;       // window outside the source period
inline constexpr int kMDToolFehlerEndeVorAnfang = 34;    // window start not before its end

// The widths both tools offer, as items 0..kMDBreiten-1 (1, 2, 5, 10, 15,
// 20, 30 minutes).
inline constexpr int kMDBreiten = 7;
int MDBreite(int index);
// The item of a width; -1 when the width is not offered (3, 60 minutes).
int MDBreitenIndex(std::int32_t minuten);
// How many offered widths lie below a width: the items 0..k-1 that a tool
// disables when it offers no smaller width.
int MDBreitenDarunter(std::int32_t minuten);

// The cut-out window against the source's period (four-digit years): 34 when
// the start is not before the end (an empty window like an inverted one),
// else 33 when it reaches outside the period, else 0.
int PruefeAusschnitt(const TDatumZeit& Start, const TDatumZeit& Ende,
                     const TDatumZeit& QuellAnfang, const TDatumZeit& QuellEnde);

// True when the first or the last year of a period (four-digit years) lies
// outside the years the program's dates cover.
bool JahreAusserhalb(const TDatumZeit& Anfang, const TDatumZeit& Ende);
// The warning the cut-out tool then shows.
std::string JahreWarnung();

// The name the cut-out tool proposes for its target, before FreeDateiName:
// day and month of the start, two digits each, and the last three
// characters of the station without its blanks; the extension is the last
// two digits of the start's year and "m".
void AusschnittName(const TDatumZeit& Start, std::string_view Station, std::string& name,
                    std::string& endung);

// A coordinate typed into the cut-out dialog: blanks removed, "," read as
// "."; a text that is no number keeps bisher.
double KoordinateAusText(std::string_view text, double bisher);

}  // namespace px
