// The MD writer: every MD file the program creates from values goes through
// WriteMD. The caller hands it time-stamped amounts one by one, in time order;
// the writer books them into fixed target intervals, packs the intervals into
// fixed-column data lines, drops lines in which nothing fell, marks days
// without any line ("N"), writes whole outage days as one line ("A"), spreads
// a long source interval over shorter target intervals on request and closes
// the file with an end line ("E"). Lines end in CR LF.
//
// Caller protocol:
//   1. Create the target TextWriter (the caller owns it and closes it).
//   2. Fill the caller fields of a TMDMemo.
//   3. WriteMD mode 1 (header).
//   4. Mode 2 for every amount, in time order; mode 4 where a gap in the
//      source begins (the next mode 2 ends the gap).
//   5. Mode 3 with the end time (close), then close the file and check
//      TextWriter::Close(): bytes still buffered are only written there. When
//      it fails the incomplete file is gone: report 104.
//
// WriteMD returns 0 or an error number. An amount stamped before the interval
// being filled is not an error: it is ignored and the caller's amount is left
// as it was (a booked amount is set to 0), so a caller that must report such
// an amount checks the order of its source itself.
//
// An error kept in TMDMemo::Fehler (a value too wide for its columns, a failed
// write, an unusable header) ends the file: every later call returns it and
// writes nothing more, mode 3 included, so the file has no end line. The
// caller stops, reports the error (for kWriteMDFehlerBreite with
// TMDMemo::FehlerZeit) and discards the file (TextWriter::Discard).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/datetime.h"
#include "foundation/textfile.h"

namespace px {

// Error numbers of WriteMD.
inline constexpr int kWriteMDFehlerDatum = 31;       // a date outside 1948..2047 or no calendar date
inline constexpr int kWriteMDFehlerZeit = 32;        // hour, minute or second out of range
inline constexpr int kWriteMDFehlerIntervall = 36;   // target interval below 1 minute, or no mode 1
inline constexpr int kWriteMDFehlerBreite = 35;      // an interval's value exceeds its 5 columns
inline constexpr int kWriteMDFehlerSchreiben = 102;  // the target file is not open
inline constexpr int kWriteMDFehlerUnvollstaendig = 104;   // a write failed midway

// The widest value a value column takes: five characters, right-aligned. A
// missing interval (-9999) is the only negative value written.
inline constexpr std::int64_t kMDMaxWert = 99999;

// The writer's mark for a missing interval in TMDMemo::Wert; every negative
// amount counts as missing.
inline constexpr double kMDFehlwert = -0.99;

// State of WriteMD for one output file, owned by the caller. "caller": set
// before mode 1; "writer": kept by WriteMD (mode 1 resets all of them).
struct TMDMemo {
    bool NullSaetze = false;     // caller: write completed all-zero lines too
    bool TagOhneZeile = false;   // writer: no data line yet for the current day
    bool AusfallOffen = false;   // writer: an outage announced by mode 4 is open
    bool Aufteilen = false;      // caller: spread each amount over its source interval
    bool StartZeile = false;     // caller: always write the first data line
    std::int32_t QuellIntervall = 0;   // caller: minutes one amount covers
    std::int32_t ZielIntervall = 0;    // caller: MD interval; 0 = QuellIntervall
    TDatumZeit Anfang;           // caller: start; mode 1 aligns it to a line start
    TDatumZeit Ende;             // caller: end; aligned by mode 1, advanced by mode 3
    // caller: values per mm (100 = hundredths); 0 or below writes hundredths,
    // as the header's scale digit then says. An interval whose value exceeds
    // kMDMaxWert (1000 mm and more at hundredths) is error 35: written in
    // full it would shift its line, and every reader would misread it.
    std::int32_t Aufloesung = 0;
    std::int32_t WerteProZeile = 12;   // writer: 12, or 10 for intervals 2 and 3
    double Wert = 0.0;           // writer: amount booked into the current interval
    TDatumZeit AktZeit;          // writer: start of the current interval
    TDatumZeit NaechsteZeit;     // writer: end of the current interval
    TDatumZeit ZeilenZeit;       // writer: start of the line being built
    TDatumZeit TagesZeit;        // writer: the day watched for its "N" line
    std::int32_t WertIndex = 1;  // writer: position 1..WerteProZeile of the next value
    std::string Zeile;           // writer: the data line being built
    std::string Station;         // caller: station; normalised on every call
    std::array<std::string, 9> Zeilen;   // caller: comment lines; [0] is comment 1
    std::string Name;            // caller: station name, up to 30 characters
    std::string Kennung;         // caller: coordinate system ("GKK", "ORT", "GEO")
    double X = 0.0;              // caller: coordinates and ground height
    double Y = 0.0;
    double Z = 0.0;
    double RundungsRest = 0.0;   // writer: sum of (written - exact) in value units
    // writer: error of mode 1 (unusable start, end or interval), of a value
    // too wide (35) or of the file (102 not open, 104 a write failed); while
    // set, every call returns it and writes nothing more.
    int Fehler = 0;
    TDatumZeit FehlerZeit;       // writer: with error 35, the end of the interval
};

// Modus 1: header (Anfang and Ende come back aligned, with four-digit years;
// 36 for an interval below 1, 31 or 32 for a start or end that is no valid
// time of 1948..2047); 2: book Wert (mm, negative = missing) at Zeit, the end of
// the period it covers; 3: close (Zeit ends an open outage, Wert is booked at
// Ende, callers pass 0); 4: an outage begins at Zeit. Any other Modus only
// normalises the station. Hours of 24 and more in Zeit are carried into the
// date. A Zeit that is no valid time of 1948..2047 gives 31 or 32 and changes
// nothing, except that mode 3 still closes the file, its open outage then
// running to Ende.
[[nodiscard]] int WriteMD(TextWriter& F, int Modus, TDatumZeit Zeit, double& Wert, TMDMemo& Memo);

// Closes a file whose source stopped early (a faulty line, Escape): Bis is
// the time up to which the source was taken; the interval that holds it
// keeps what was booked, and every interval after it up to Memo.Ende is
// written as missing ('A' days, 'S' lines), never as zeros; the end line
// follows. QuellEnde is the end of the source's period: a Bis at or after
// it left nothing out, and the file is closed as mode 3 closes it. A Bis
// before the current line (before Memo.Anfang: nothing taken) leaves the
// rest from the current interval on missing. Returns what WriteMD returns;
// afterwards close the file as after mode 3.
[[nodiscard]] int WriteMDAbbruch(TextWriter& F, const TDatumZeit& Bis, const TDatumZeit& QuellEnde,
                                 TMDMemo& Memo);

// The line message of WriteMDAbbruch, called before it: "Die Zieldatei
// enthält die Daten bis dd.mm.yyyy hh:mm; die Zeit danach bis dd.mm.yyyy
// hh:mm ist als Ausfall markiert." CR (Windows-1252), the first time the end
// of the last interval kept; empty when nothing is missing.
std::string AusfallRestMeldung(const TDatumZeit& Bis, const TDatumZeit& QuellEnde, const TMDMemo& Memo);

// Cuts a time down to the start of the data line that holds it; seconds are
// cleared. The line span is 12 intervals (10 for intervals 2 and 3).
TDatumZeit AlignZeilenAnfang(const TDatumZeit& Zeit, std::int32_t Intervall);

// The line message of error 35, naming the interval: "Fehler 35: Wert zu groß
// für die MD-Datei im Intervall bis dd.mm.yyyy hh:mm\r" (Windows-1252).
std::string BreiteMeldung(const TMDMemo& Memo);

}  // namespace px
