// The diagram's readers: one strip's file (ED, MD or SM; ES is refused)
// turned into the 96 intervals of the window's width from the strip's start,
// and the rain event around one interval for the click query.
//
// What a pass gives. Every interval covers (start, end]: a value stamped at
// an interval's end belongs to it. Intensity: the rain of each interval.
// Sum line: the running sum of the rain event in progress; everything from
// the file's beginning feeds it, and it restarts at 0 at the first record
// that follows the last rain by at least the rain pause (the first interval
// also drops an event that ended a rain pause before it). The values are in
// mm (raw units / divisor: ED 10, MD 10^|exponent|, SM 1000). After the data
// end the remaining intervals keep the last value (intensity: 0), and the
// first of them carries the end mark.
//
// The kinds, as they read:
//   ED  day headers ("KOPF" in 47-50) give the measuring day; groups of
//       hour, minute and the day's running reading from column 15, on their
//       line's date: the header's, or the next for the morning hours up to
//       07:30 (any other date stops the reading with 31). A rise within 2..14
//       minutes of the record before is spread one minute at a time. A mark
//       (9998, 9999 or negative) adds nothing and leaves the reading the next
//       rise counts from; a falling reading adds nothing and becomes that
//       reading. A header as the last line runs the data to 31:30 of its
//       day.
//   MD  line 2 gives the interval, the divisor and the comment lines; each
//       value is stamped at its interval's end. 'A' lines mark their day as a
//       gap, 'S' lines their missing values; 'K' lines hold one value for the
//       whole line; an 'E' line ends the data at its time, so the dry lines
//       left out before it still count as data ("9999" in its columns 10-13:
//       at the end of the line before); the end of the file ends them at the
//       last value read. The stamps carry four-digit years of 1948..2047
//       (line 2's too); the index checks every line's place after the line
//       before it, and a strip stops at the first line out of order (39) or
//       at or after the end of line 2 (34) as at any faulty line, its
//       message first.
//   SM  three header lines, then hour lines of twelve 5-minute values;
//       lines shorter than 76 characters (empty lines too) are passed over.
//
// Reading fast. A strip's file is indexed when first read: its kind and
// period, and every few tens of kB a mark holding the readers' state there
// (the event sum of the sum line and the query, the last rain, the gap
// flag). A redraw reads from the last mark before the strip's start, so a
// step reads a few kB plus the window's own lines, and gives exactly what
// reading from the first line gives. The file is checked (size, time,
// identity) at every redraw; a changed file is indexed anew.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/datetime.h"

namespace px {

inline constexpr int kDiaIntervalle = 96;

// Graph types of the settings.
inline constexpr std::int32_t kGrafikSumme = 0;
inline constexpr std::int32_t kGrafikIntensitaet = 1;
inline constexpr std::int32_t kGrafikBeides = 2;

enum class TDiaDateiArt : std::uint8_t { Keine, ED, ES, MD, SM };

// The intervals of one pass, as drawn.
struct TDiaReihe {
    std::array<double, kDiaIntervalle> Wert{};    // mm
    std::array<bool, kDiaIntervalle> Luecke{};    // drawn with the gap mark
    int EndeBei = -1;                             // the interval with the end mark; -1: none
    bool operator==(const TDiaReihe&) const = default;
};

// A message a pass has for the user, in the order it is due.
struct TDiaMeldung {
    enum class TArt : std::uint8_t {
        Box,               // an error box with Text (Windows-1252, CR as line break)
        Fehler,            // ShowFehler with Nummer
        IntervallWarnung,  // the window's interval-width warning for this file (Text)
    };
    TArt Art = TArt::Box;
    std::string Text;
    int Nummer = 0;
    bool operator==(const TDiaMeldung&) const = default;
};

// One strip's pass of DatenAusgabe.
struct TDiaStreifenDaten {
    TDiaDateiArt Art = TDiaDateiArt::Keine;
    bool NichtGefunden = false;   // no reader accepts the file, or its period reader failed
    int Fehler = 0;               // of the strip (for graph type 2: of its intensity pass)
    bool Erkannt = false;         // DateiAnfang and DateiEnde hold the file's period
    TDatumZeit DateiAnfang{}, DateiEnde{};
    bool MitSumme = false;        // Summe was read (graph types 0 and 2)
    bool MitIntensitaet = false;  // Intensitaet was read (graph types 1 and 2)
    TDiaReihe Summe, Intensitaet;
    std::vector<TDiaMeldung> Meldungen;
};

struct TDiaLeseAuftrag {
    TDatumZeit Start{};                      // AktStart, any form
    std::int32_t Intervallbreite = 15;       // minutes, at least 1
    std::int32_t Grafiktyp = kGrafikIntensitaet;
    std::int32_t Regenpause = 180;           // minutes
    bool VomAnfang = false;                  // read from the first data line, no mark
};

// What the click query reports: the rain in the interval and the event
// around it (mm; times in calendar form).
struct TDiaEreignis {
    double Wert = 0;
    double Summe = 0;
    TDatumZeit Beginn{}, Schluss{};
};

// What is known of a strip's file, for a report.
struct TDiaDateiInfo {
    TDiaDateiArt Art = TDiaDateiArt::Keine;
    int Fehler = 0;               // of the recognition or of line 2 of an MD file
    TDatumZeit Anfang{}, Ende{};
    double Summe = 0;             // mm over the file, up to a line that cannot be read
    int LeseFehler = 0;           // error number that ended that sum; 0: the whole file
    std::uint64_t Zeilen = 0;     // lines read for the index
    std::size_t Marken = 0;
};

// Bytes between two marks of the index.
inline constexpr std::uint64_t kDiaMarkenAbstand = 32 * 1024;

class TDiaStreifen {
public:
    // markenAbstand: bytes between two marks (fewer for tests that want a
    // mark at nearly every line).
    explicit TDiaStreifen(std::uint64_t markenAbstand = kDiaMarkenAbstand);
    ~TDiaStreifen();
    TDiaStreifen(TDiaStreifen&&) noexcept;
    TDiaStreifen& operator=(TDiaStreifen&&) noexcept;

    // The file this strip shows; a new name forgets all known of the old one.
    void SetDatei(const std::string& datei);
    const std::string& Datei() const { return datei_; }

    // One pass of DatenAusgabe for this strip.
    TDiaStreifenDaten Lies(const TDiaLeseAuftrag& auftrag);

    // Read_1Hoehe: the interval intervallStart .. + intervallbreite and the
    // rain event around it, read as the strip's last pass read (its kind).
    // Nothing is read when fehler (the strip's error of its last pass) is not
    // 0, for an ES file (a beep) or a file no reader accepts; the result is
    // then that of a dry interval. aktStart is the strip's start.
    TDiaEreignis Read_1Hoehe(const TDatumZeit& intervallStart, std::int32_t intervallbreite,
                             std::int32_t regenpause, const TDatumZeit& aktStart, int fehler,
                             bool vomAnfang = false);

    // The file as indexed for that rain pause (indexes it when needed).
    TDiaDateiInfo Info(std::int32_t regenpause);

    // Counts the indexings: it changes when the file (or the rain pause) did.
    std::uint64_t Stand() const { return stand_; }

private:
    struct TIndex;
    std::string datei_;
    std::unique_ptr<TIndex> index_;
    std::uint64_t stand_ = 0;
    std::uint64_t markenAbstand_;
    TIndex& Index(std::int32_t regenpause);
};

// The interval-width warning's text: "Intervallbreite kleiner als in" CR
// path (shortened to 60) CR CR.
std::string IntervallWarnungText(const std::string& datei);

}  // namespace px
