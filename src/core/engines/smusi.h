// SMUSI hour files to MD, and MD files to SMUSI, without any window. Both
// ways keep every value: sewer models take the SMUSI file, and users bring
// series into MD to check them and back out for the model. The format of an
// hour line: foundation/smzeile.h.
//
// SM ---> MD (the tool's steps, then the engine):
//   1. SmusiQuelle     the source's period (the probe), its header comments
//                      and station (pre-read) and the memo's fixed fields
//   2. SmusiMDLesen    the dialog's choices into the memo
//   3. ConvertSmusiToMD  every value that is not 0 handed to WriteMD at the
//                      end of its five minutes; the MD writer bins them
//
// MD ---> SM:
//   1. SmusiMDQuelle   the source's header and period, checked: the SMUSI
//                      file is written from 5-minute values
//   2. PruefeSmusiZiel no target that would overwrite the source or the
//                      intermediate file; where the intermediate goes
//                      (SmusiZwischenDatei)
//   3. SmusiAufFuenfMinuten  a source finer than 5 minutes rewritten to
//                      5 minutes by ConvertMDToMD into that file, which
//                      then is the source (it stays on disk)
//   4. ConvertMDToSmusi  the hour lines: one per hour with rain, an empty
//                      line for a dry run or a jump of more than an hour,
//                      zero hour lines where the period starts and ends
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/knvmemo.h"
#include "foundation/datetime.h"
#include "foundation/fehler.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/smzeile.h"
#include "foundation/userlink.h"

namespace px {

// Error numbers of the two tools and their engines.
inline constexpr int kSmusiFehlerZeile = 3;          // MD line shorter than 20 characters, or no 'E' line
inline constexpr int kSmusiFehlerKeinMD = 22;        // not an MD file, or the intermediate unreadable
inline constexpr int kSmusiFehlerKeinSM = 24;        // the SMUSI probe finds no period
inline constexpr int kSmusiFehlerZahl = 30;          // a value no number, a line type unknown
inline constexpr int kSmusiFehlerDatum = 31;
inline constexpr int kSmusiFehlerZeit = 32;
inline constexpr int kSmusiFehlerNachEnde = 34;      // an MD line at or after the header's end
inline constexpr int kSmusiFehlerBreite = 35;        // a value too wide for the target's columns
inline constexpr int kSmusiFehlerIntervall = 36;     // MD interval wider than 5 minutes
inline constexpr int kSmusiFehlerReihenfolge = 39;   // a line not later than the one before
inline constexpr int kSmusiFehlerZielIstQuelle = 101;
inline constexpr int kSmusiFehlerZiel = 102;
inline constexpr int kSmusiFehlerQuelle = 103;
inline constexpr int kSmusiFehlerUnvollstaendig = 104;
inline constexpr int kSmusiFehlerAbbruch = 5000;

// The interval of a SMUSI file, minutes.
inline constexpr std::int32_t kSmusiIntervall = kSMWertMinuten;

// Lines longer than this are cut: no line of either format comes near it,
// and a file without line ends must not fill the memory.
inline constexpr std::size_t kSmusiMaxZeile = 4096;

// ---------------------------------------------------------------------------
// SM ---> MD

// What the pre-read of the header finds: up to three comments and the station.
struct TSmusiKopf {
    std::array<std::string, 3> Kommentar;
    std::string Station;
};

// The pre-read: of each of the first three lines (their first 80 characters)
// that is no data line, columns 1-60 trimmed become the next comment; a data
// line ends the comments early. A line shorter than 16 characters (an empty
// one too) is never a data line. Empty lines after that are skipped; the
// station is columns 1-5 of the line then in hand, blanks removed, cut to 4.
// 0, or 103 when the file cannot be opened or read, 24 (kopf empty) at a
// line longer than kSmusiMaxZeile.
int LiesSmusiKopf(const std::string& datei, TSmusiKopf& kopf);

// Steps 2-4 of the tool: Anfang and Ende from ReadSMZeitraum (24 when it
// finds no valid period, 103 when the file cannot be opened), the header's
// comments (Zeilen 1..3) and station by LiesSmusiKopf, QuellDatei, and the
// fixed fields: QuellIntervall 5, Aufloesung 100, no zero lines, no start
// line, X, Y, Z and Name empty.
int SmusiQuelle(const std::string& quelle, TKNV_Memo& memo);

// The dialog's texts when the user presses OK.
struct TSmusiMDEingabe {
    std::string Station, Name;
    std::array<std::string, 3> Kommentar;
    int IntervallIndex = 0;   // " 5 min", "10 min", "15 min", "20 min", "30 min"
    int KoordIndex = 0;       // "GKK", "ORT", "GEO"
    std::string X, Y, Z;
};
inline constexpr int kSmusiZielIntervalle = 5;
// Minutes of an interval item; an index outside 0..4 gives 5.
std::int32_t SmusiZielIntervall(int index);
// Into the memo: the station trimmed, its first 4 characters; the name
// trimmed, its first 30; the comments as typed, their first 70; interval and
// coordinate system by item; X, Y, Z as the MD-output dialog reads them
// (blanks removed, "," read as ".", the readable leading part).
void SmusiMDLesen(const TSmusiMDEingabe& e, TKNV_Memo& memo);

// One hour line (control characters blanks, trailing blanks removed): Zeit
// with a four-digit year, carried (hour 24 is 00 of the next day), and the
// twelve values in millimetres. 0, or 31 (day, month or year no number; no
// calendar date of 1948..2047: "\x03Unzulässiges Datum: dd.mm.yy\rin Zeile: n"
// through link), 32 (the hour no number; no valid hour: "\x03Unzulässige
// Zeit: hh:mm\rin Zeile: n"), 30 (a value field empty, blank or no number).
// Zeit and Werte are set only on 0.
int ReadSmusiZeile(std::string_view zeile, std::uint64_t zeilenNr, TDatumZeit& Zeit,
                   std::array<double, kSMWerte>& Werte, TUserLink& link = StillerLink());

// Writes the MD file Memo.ZielDatei from the SMUSI file Memo.QuellDatei: the
// three header lines are skipped, empty lines too (the first hour line is
// found as ErsteSMStundenZeile finds it for the probes); of every hour line each
// value that is not 0 goes to WriteMD (mode 2) at the end of its five
// minutes. The writer record is filled from the memo (comments 1..3).
// RundungsRest: the writer's rounding remainder after closing, in 1/Aufloesung mm.
//
// Fehler: 0, or
//   103  the source cannot be opened or read;
//   101  the target is the source; nothing created;
//   102  the target cannot be created;
//   30, 31, 32  a faulty hour line (ReadSmusiZeile, with its message);
//   24   a line longer than kSmusiMaxZeile (the file is read no further);
//   39   an hour line not later than the one before ("Zeit kleiner als
//        vorige Zeit: dd.mm.yy hh:mm\rin Zeile: n" through link);
//   35, 31, 32, 36 from WriteMD (a value too wide, with BreiteMeldung
//        through link; a period outside 1948..2047, ort naming the
//        source): no target;
//   104  the target could not be written whole: no target;
//   5000 Escape.
// After 24, 30, 31, 32, 39 and Escape the MD file is closed with its end line and
// holds every value before the faulty line. "No target": the new file is gone
// and a file of that name before stays as it was. ort, when given, gets the
// file and, for a faulty line, its number.
void ConvertSmusiToMD(const TKNV_Memo& Memo, double& RundungsRest, int& Fehler,
                      TUserLink& link = StillerLink(), TFehlerOrt* ort = nullptr);

// ---------------------------------------------------------------------------
// MD ---> SM

// Steps 2-3 of the tool: 22 when the file is no MD file; the period reader's
// number when it refuses the file (3 cut or without end line, 30, 31, 32,
// 34, 36; 22 when it is unreadable); 36 for an interval wider than 5
// minutes. Kopf: the header (ReadMDKopf), years with four digits. ort, when
// given, gets the line and hint of the period reader's refusal, or for the
// width SmusiBreitenHinweis; its file is left to the caller.
int SmusiMDQuelle(const std::string& quelle, TMD_Kopf& kopf, TFehlerOrt* ort = nullptr);

// The hint of 36 for a source wider than 5 minutes: the widest width the
// tool takes and the source's own (Windows-1252).
std::string SmusiBreitenHinweis(std::int32_t intervall);

// The intermediate file of a source finer than 5 minutes: the source's name
// with the extension ".$00", in the source's folder when a new file can be
// made there, else in the target's folder (a source on a read-only medium or
// in another user's folder). Whether the folder takes a file is tried: it
// must grant writing, and a hidden file is created in it and removed again.
std::string SmusiZwischenDatei(const std::string& quelle, const std::string& ziel);

// 101 when writing the target would overwrite the source, or, for a source
// finer than 5 minutes, when the source or the target is the intermediate
// file at the place SmusiZwischenDatei chooses (the same file, or the same
// path while it does not exist yet); else 0. zwischen, when given, gets that
// place (empty for a source of 5 minutes): the caller hands it to
// SmusiAufFuenfMinuten, so the file written is the one judged here.
int PruefeSmusiZiel(const std::string& quelle, const std::string& ziel, std::int32_t intervall,
                    std::string* zwischen = nullptr);

// Step 5 for a source finer than 5 minutes: ConvertMDToMD rewrites it to 5
// minutes (no zero lines, no split) into zwischen (from PruefeSmusiZiel).
// Then quelle names that file, and kopf takes from its own header the
// interval, resolution, comment count and period (four-digit years); station,
// name and comments stay the source's. 0, ConvertMDToMD's error (its line
// messages through link; 102 when zwischen cannot be created), or 22 when the
// intermediate cannot be read back. ort, when given, gets the file an error
// is about.
int SmusiAufFuenfMinuten(std::string& quelle, const std::string& zwischen, TMD_Kopf& kopf,
                         const TKonvOptionen& opt, TUserLink& link = StillerLink(),
                         TFehlerOrt* ort = nullptr);

// Thousandths of a millimetre of an MD value of resolution aufloesung (values
// per mm): wert × 1000 / aufloesung, rounded to whole thousandths (halves
// away from zero).
std::int64_t SmusiTausendstel(std::int32_t wert, std::int32_t aufloesung);

// The twelve values of an MD data line, columns 21 on in fields of five, as
// integers; in thousandths (SmusiTausendstel), a negative value (a missing
// mark) as 0. 0, or 30 when a field is no number. Werte may exceed
// kSMMaxWert: the caller checks.
int ReadMDWerte(std::string_view zeile, std::int32_t aufloesung, std::array<std::int64_t, kSMWerte>& Werte);

// Writes the SMUSI file Ziel from the 5-minute MD file Quelle. Kopf gives the
// station and the three header comments (Zeilen[0..2]) and the start
// (Anfang), where the file gets a zero hour line; the interval, the
// resolution and the number of comment lines come from the file's own line
// 2. The fourth line is always an hour line. The reading ends with the 'E'
// line.
//
// Fehler: 0, or
//   103  the source cannot be opened or read;
//   101  the target is the source; nothing created;
//   102  the target cannot be created;
//   36   the file's interval is not 5 minutes; the target stays empty;
//   31   Kopf.Anfang no calendar date of 1948..2047; the target stays empty;
//   30   the comment count or scale of line 2 unreadable (target empty); a
//        value or 'K' value no number; a line type other than ' ', 'S', 'K',
//        'A', 'N', 'E';
//   35   a value above 99999 thousandths, too wide for the five columns
//        ("Wert zu groß für die SMUSI-Datei im Intervall bis dd.mm.yyyy
//        hh:mm: ... in Zeile: n" through link, the end of its five minutes);
//   31, 32  a stamp of line 2 or a line's date or time no number or
//        invalid, a year outside 1948..2047 included; an invalid one with
//        MDZeitMeldung through link (for line 2 the target stays empty);
//   39   a line back in time, repeating the one before or starting inside
//        it; 34 a line other than 'E' at or after the end in header line 2
//        (TMDZeitFolge's message through link); nothing of it is written;
//   3    a line shorter than 20 characters or longer than kSmusiMaxZeile, or
//        a file without its 'E' line;
//   104  the target could not be written whole: no target;
//   5000 Escape.
// After a faulty line or Escape the target keeps the lines before it. ort,
// when given, gets the file and, for a faulty line, its number.
void ConvertMDToSmusi(const std::string& Quelle, const std::string& Ziel, const TMD_Kopf& Kopf,
                      int& Fehler, TUserLink& link = StillerLink(), TFehlerOrt* ort = nullptr);

}  // namespace px
