// The MD join engine: MD files of one rain gauge, recorded one after the
// other, become one MD file. The engine writes a new header itself, copies
// the data lines of the sources as text (they are not rebinned) and fills
// the time between two sources with outage lines: 'S' lines of n times
// "  -99" up to the next midnight, one 'A' line per whole day, 'S' lines for
// the rest. A data line of the next source with the stamp of the last one
// written becomes one line with it: an interval both periods cover keeps the
// larger of the two values.
//
// Passes: every source is checked first (its period through ReadMDZeitraum,
// its header lines: comment count, interval width, resolution); only then is
// the target created, and the sources are copied in one pass, each read
// once more. Nothing but the target is created, and it is written once.
//
// The result of joining F0, F1, ..., Fk in one pass is the result of joining
// F0 and F1, that file and F2, and so on: at the seam to source i the line
// held back is the last data line written so far, the end of the data
// before the seam is the end of source i-1, and the header is the one of the
// first join (source 0's name, coordinates and comments; Kopf's station,
// coordinate code and resolution) with the end of the last source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engines/filezeitrec.h"
#include "foundation/colorconv.h"
#include "foundation/datetime.h"
#include "foundation/fehler.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/userlink.h"

namespace px {

// Error numbers of the engine besides those of the period reader (3, 22, 30,
// 31, 32, 34, 36), which it passes on for the source that gave them. Every
// line of a source is checked as it is copied, before it is written: 31 or
// 32 for a date or time that is none (a year outside 1948..2047 included,
// also for a stamp of line 2), 39 for a line back in time, repeating the
// one before or starting inside it, 34 for one at or after the end of its
// line 2; the line message goes through link (MDZeitMeldung or
// TMDZeitFolge's), and no target stays.
inline constexpr int kJoinFehlerZahl = 30;             // a comment count that is not a number
inline constexpr int kJoinFehlerNachEnde = 34;         // a source's line at or after its header's end
inline constexpr int kJoinFehlerIntervall = 36;        // width or resolution not the common one
inline constexpr int kJoinFehlerReihenfolge = 39;      // a source's line back in time or overlapping
inline constexpr int kJoinFehlerStation = 37;          // stations differ (the tools' check)
inline constexpr int kJoinFehlerZielIstQuelle = 101;   // the target is one of the sources
inline constexpr int kJoinFehlerZiel = 102;            // the target cannot be created
inline constexpr int kJoinFehlerQuelle = 103;          // a source cannot be opened or read
inline constexpr int kJoinFehlerUnvollstaendig = 104;  // the target could not be written whole

// The most sources the many-file tool takes.
inline constexpr std::size_t kMaxJoinDateien = 51;

// Values per data line (10 for widths 2 and 3, else 12) and the span of one
// line in seconds.
int JoinWerteProZeile(std::int32_t intervall);
std::int64_t JoinZeilenSpanne(std::int32_t intervall);

// Joins the sources in their order into Ziel (each should start no earlier
// than the one before). Opt.Intervall is the common width, Kopf gives
// Station, Kennung and Aufloesung and the comments beyond those of source 0.
// A source whose width is not Opt.Intervall or whose resolution is not the
// one the header states is refused with 36. Fehler: 0 or the number; on
// every error no target stays (a file of that name before stays as it was).
// The progress texts go to link.SetItem, one Step per line read or written;
// the engine does not poll for Escape. With ort, ort->Datei names the source
// (or the target) an error is about.
void JoinMDDateien(const std::vector<std::string>& Quellen, const std::string& Ziel,
                   const TKonvOptionen& Opt, const TMD_Kopf& Kopf, int& Fehler,
                   TUserLink& link = StillerLink(), TFehlerOrt* ort = nullptr);

// The two-file form: Datei1 the earlier, Datei2 the later source.
void JoinMDDateien(const std::string& Datei1, const std::string& Datei2, const std::string& Ziel,
                   const TKonvOptionen& Opt, const TMD_Kopf& Kopf, int& Fehler,
                   TUserLink& link = StillerLink(), TFehlerOrt* ort = nullptr);

// ---------------------------------------------------------------- the tools' pieces

// The many-file tool's checks of its list, in the dialog's order: the
// periods (the period reader's number, 22 when it gives none, for the
// first file without one; Start and Ende filled), the
// headers against file 0's (37 another station, 36 another width or
// resolution; the last finding is reported), the times (31 or 32 for the
// first faulty one; ZeitFehler 1..4: start date, start time, end date, end
// time) and the durations (34, the last such file). Datei names the file.
// K0 is file 0's header record. Only file 0 is read whole beyond its period.
struct TJoinPruefung {
    int Fehler = 0;
    std::string Datei;
    int ZeitFehler = 0;
    TMD_Kopf K0;
};
TJoinPruefung PruefeQuellDateien(std::vector<TFileZeitRec>& liste);

// Exchange sort by start: for i, for j > i, entries i and j are exchanged
// when i starts later than j. Equal starts keep the order it leaves them in.
void SortQuellDateien(std::vector<TFileZeitRec>& liste);

// The proposed target in dir: day and month of start, the last three
// characters of the station without blanks, extension the two-digit year and
// "m"; the first free name (FreeDateiName).
std::string BuildZielName(const TDatumZeit& start, const std::string& station,
                          const std::string& dir);

// What the overlap/gap dialog shows for a pair of periods A1..E1 and
// A2..E2 (A1 not later than A2).
enum class TJoinFuge { Keine, Luecke, Ueberschneidung };

struct TJoinBalken {
    int Max = 120;
    int Position = 0;
    int Section2Value = 0;
    int Section3Value = 0;
    TColor Section1 = clWhite;
    TColor Section2 = clWhite;
    TColor Section3 = clWhite;
};

struct TJoinAnzeige {
    TJoinFuge Art = TJoinFuge::Keine;   // Keine: no dialog, the pair is joined directly
    std::int64_t Sekunden = 0;          // d: the gap or overlap
    std::string Titel;                  // the form's caption
    std::string Label1, Label4, Label5, Label6;
    TJoinBalken Balken1, Balken2;       // LEDMeter1 (file 1), LEDMeter2 (file 2)
    bool Fortfahren = true;             // the recommendation; the dialog's default button
};

// One scale unit is 1/max of the time from A1 to the later end; a span of 0
// gives empty bars (nothing lit).
TJoinAnzeige JoinAnzeige(const TDatumZeit& A1, const TDatumZeit& E1, const TDatumZeit& A2,
                         const TDatumZeit& E2, std::int32_t intervall, int max = 120);

}  // namespace px
