// ED and ES/LAWA files to MD, without any window. The two formats, their
// columns and marks are in foundation/edesformat.h; one engine reads both.
//
// One pass over the source, step by step: a step is a day header, one group
// of a data line, or one share of a split group.
//   - A day header starts a measuring day: the ED reading counts from 0
//     again, and a 0 is written at its start time (which ends a running
//     outage). The first header writes the MD header.
//   - A group's MD value: ED the rise of the reading since the group before
//     (0 after the header), ES the amount itself.
//   - Linear split: a rise (a value below the format's mark limit) that
//     comes more than 1 minute and fewer than NAufteilungBis minutes after
//     the last written time is written as equal shares, one per minute, the
//     last at the group's own time.
//   - Marks, negative values and a falling ED reading start an outage
//     (WriteMD mode 4); after a mark (a negative one too) the ED reading
//     counts on from the reading before it; after a fall from the lower
//     reading. ES 9999 is an explicit 0.
//   - A day header as the last line writes a 0 at 31:30 of its date.
// Times never go back: a group or a day header before the last written time
// stops the conversion (39). A data line dated outside its header's
// measuring day stops it with 31.
//
// Progress through link: one Step and the item "Bearbeite Zeile n." per line
// read, Escape polled after every step. Line faults are shown through
// link.Meldung: the fault ("unzulässiges Datum: ...", "unzulässige Zeit:
// ...", "Zeit kleiner als vorige Zeit: ...") where there is one, then
// "Fehler beim Lesen in Zeile: n" with the source's path.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/edesformat.h"
#include "foundation/fehler.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/userlink.h"

namespace px {

// Error numbers of the engine.
inline constexpr int kEDESFehlerZeitraum = 20;   // no period (ReadEDESZeitraum); data before any day header
inline constexpr int kEDESFehlerWert = 30;       // a value is no number (also: a line too long)
inline constexpr int kEDESFehlerDatum = 31;      // a date is no number or no calendar date of 1948..2047
inline constexpr int kEDESFehlerZeit = 32;       // an hour or minute is no number or out of range
inline constexpr int kEDESFehlerBreite = 35;     // an MD value too wide (from WriteMD)
inline constexpr int kEDESFehlerReihenfolge = 39;   // a time before the last written time
inline constexpr int kEDESFehlerZielIstQuelle = 101;
inline constexpr int kEDESFehlerZiel = 102;      // the target cannot be created (own message)
inline constexpr int kEDESFehlerQuelle = 103;    // the source cannot be opened (own message)
inline constexpr int kEDESFehlerUnvollstaendig = 104;   // the target could not be written whole
inline constexpr int kEDESFehlerAbbruch = 5000;

// Lines longer than this are faults (30): no day record is that long, and a
// file without line ends must not fill the memory.
inline constexpr std::size_t kEDESMaxZeile = std::size_t{1} << 16;

// What a run reports besides its error number.
struct TEDESLauf {
    double QuellSumme = 0.0;        // mm handed to the MD file as rain
    // mm the MD file holds beyond QuellSumme: each interval is rounded to
    // the file's resolution on its own (an exact half up), so split shares
    // leave a residue (WriteMD's RundungsRest).
    double Rundung = 0.0;
    std::uint64_t Zeilen = 0;       // lines read
    std::uint64_t FehlerZeile = 0;  // the line of a fault of the source; 0: none
};

// The period of an ED or ES file as the conversion takes it: that of its
// period reader (foundation/mdreader.h), when both ends are times an MD
// file can hold (calendar dates of 1948..2047, also once hours past 23 are
// carried into the next day) and the end is not before the start. False
// otherwise, and when it cannot be read.
bool ReadEDESZeitraum(const TEDESFormat& Format, const std::string& Quelle, TDatumZeit& Anfang,
                      TDatumZeit& Ende);
// The same, saying why it refuses: Err is 0, the format's ZeitraumFehler
// (21 ED, 23 ES) when the period reader finds none, 31 or 32 for a date or
// time of an end the MD file cannot hold, 34 for an end before the start.
// Ort, when given, gets the line of such an end (1 for the start; the line
// the end was read from) and, for a year carried beyond 2047, kJahreHinweis.
bool ReadEDESZeitraum(const TEDESFormat& Format, const std::string& Quelle, TDatumZeit& Anfang,
                      TDatumZeit& Ende, int& Err, TFehlerOrt* Ort = nullptr);

// Converts Quelle into the MD file Ziel with the interval Opt.Intervall and
// the split limit Opt.NAufteilungBis; the station data come from Kopf
// (station, name, comments 1..3, coordinate system and coordinates).
// Fehler: 0 or one of the numbers above. 102 and 103 come with their own
// message ("Kann" CR path CR "nicht öffnen." CR). After a fault of the
// source the MD file is closed with what came before it. After Escape it
// ends with the line "Abbruch durch Anwender..." and has no end line. After
// 35 or 104 it is gone, and a file of that name before stays as it was;
// 101 creates nothing.
void ConvertEdEsToMD(const TEDESFormat& Format, const std::string& Quelle, const std::string& Ziel,
                     const TKonvOptionen& Opt, const TMD_Kopf& Kopf, int& Fehler,
                     TUserLink& link = StillerLink(), TEDESLauf* lauf = nullptr);

inline void ConvertEdToMD(const std::string& Quelle, const std::string& Ziel,
                          const TKonvOptionen& Opt, const TMD_Kopf& Kopf, int& Fehler,
                          TUserLink& link = StillerLink(), TEDESLauf* lauf = nullptr) {
    ConvertEdEsToMD(kEDFormat, Quelle, Ziel, Opt, Kopf, Fehler, link, lauf);
}

inline void ConvertEsToMD(const std::string& Quelle, const std::string& Ziel,
                          const TKonvOptionen& Opt, const TMD_Kopf& Kopf, int& Fehler,
                          TUserLink& link = StillerLink(), TEDESLauf* lauf = nullptr) {
    ConvertEdEsToMD(kESFormat, Quelle, Ziel, Opt, Kopf, Fehler, link, lauf);
}

}  // namespace px
