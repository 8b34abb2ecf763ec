// ZRX/ZRXP time series to MD, without any window.
//
// ZRX is how water authorities' databases hand out a gauge series: text lines,
// first a header of lines beginning with '#' whose keywords are chained with
// "|*|" (or ";*;"): "#SANR4711|*|SNAMEOrt|*|TZUTC+1|*|CUNITmm|*|RINVAL-777|*|";
// then one value per line, 'yyyymmddhhmm[ss] value [further fields]'. A value
// equal to RINVAL marks an outage. Lines beginning with "##" are comments;
// empty lines, leading blanks and a UTF-8 byte-order mark never count.
//
// The tool works in two passes over the file:
//   1. ScanZrx        the header (keywords, comment lines, station) and the
//                     time stamps of the first and last data line, checked;
//                     this is what its dialog shows and the engine is given.
//   2. ConvertZrxToMD the data lines, read by TZrxLeser, handed to WriteMD:
//                     measurements in mode 2, outage marks in mode 4.
// A file may hold several series, each with its own header: the first
// series ends before the next '#' line, and the engine stops there (31), the
// MD file then holding exactly the first series.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/knvmemo.h"
#include "foundation/datetime.h"
#include "foundation/fehler.h"
#include "foundation/settings.h"
#include "foundation/textfile.h"
#include "foundation/userlink.h"

namespace px {

// Error numbers of the ZRX tool.
inline constexpr int kZrxFehlerWert = 30;
inline constexpr int kZrxFehlerDatum = 31;       // invalid date, no data line, a second header
inline constexpr int kZrxFehlerZeit = 32;
inline constexpr int kZrxFehlerDauer = 34;       // the last data line lies before the first
inline constexpr int kZrxFehlerBreite = 35;      // an MD value too wide (from WriteMD)
inline constexpr int kZrxFehlerReihenfolge = 39; // a stamp not later than the one before
inline constexpr int kZrxFehlerZielIstQuelle = 101;
inline constexpr int kZrxFehlerZiel = 102;
inline constexpr int kZrxFehlerQuelle = 103;
inline constexpr int kZrxFehlerUnvollstaendig = 104;   // the MD file could not be written whole

// A longer line is cut here, so that a file without line ends cannot exhaust
// memory; a header line up to this length is searched for keywords whole.
inline constexpr std::size_t kZrxMaxZeile = std::size_t{4} << 20;
// Characters from a keyword's first letter within which its delimiter must lie.
inline constexpr std::size_t kZrxSchluesselReichweite = 100;
// Header lines kept as MD comment lines 3..9.
inline constexpr std::uint64_t kZrxKommentarKopfzeilen = 7;
// A quoted line in a line message is cut to this length.
inline constexpr std::size_t kZrxMeldungZeile = 255;

// ---------------------------------------------------------------- lines

enum class TZrxArt {
    Leer,        // empty (after trimming)
    Kommentar,   // begins with "##"
    Kopf,        // begins with '#': a header line
    Daten,       // anything else
};

// A ZRX file line by line: each line trimmed at both ends (every character up
// to code 32 counts as blank), control characters inside turned into blanks,
// a UTF-8 byte-order mark before the first line dropped.
class TZrxQuelle {
public:
    bool Open(const std::string& pfad);
    // The next line; false at the end of the file or on a read error.
    bool Next();
    std::string_view Zeile() const { return zeile_; }
    TZrxArt Art() const { return art_; }
    std::uint64_t Nr() const { return reader_.LineNumber(); }
    bool Lesefehler() const { return reader_.Error(); }
    // The line was cut at kZrxMaxZeile: no line of the format, and reading on
    // would walk the rest of it.
    bool ZuLang() const { return reader_.LineTooLong(); }

private:
    TextReader reader_;
    std::string roh_;
    std::string_view zeile_;
    TZrxArt art_ = TZrxArt::Leer;
};

// The kind of a line already trimmed.
TZrxArt ZrxArt(std::string_view zeile);

// ---------------------------------------------------------------- header

// The memo as the tool starts it: comment lines, name and station empty, no
// header line, intervals 1, hundredths, "GKK" at 0/0/0, factor 1, no time
// correction, no zero or start lines, both outage extensions on, time zone
// "MEZ", unit "mm", outage mark -777.
TKNV_Memo ZrxVorgaben();

// Reads the keywords of one header line into memo, each occurrence in turn,
// so the last one with a delimiter wins (also across lines). A keyword's
// value is the text right after it up to "|*|", or up to ";*;" when no "|*|"
// follows; the delimiter must lie within kZrxSchluesselReichweite characters
// from the keyword, else the occurrence is ignored. "SNAME", "SANR",
// "REXCHANGE", "CUNIT" and "RINVAL" count anywhere in the line; "TZ" right
// after '#' or after a delimiter. Values: TZ as it stands (5 characters),
// SNAME trimmed (30), SANR and REXCHANGE trimmed, CUNIT trimmed (5), RINVAL as
// a number (its readable leading part; a text without any number is ignored,
// since 0 would turn every dry interval into an outage).
void LiesZrxKopfzeile(std::string_view zeile, TKNV_Memo& memo);

// Comment line 1 ("Station %s, Zeitformat %s") and the station (4
// characters), both from REXCHANGE, or SANR when REXCHANGE is empty.
void SetzeZrxStation(TKNV_Memo& memo);

// What ScanZrx found besides the memo.
struct TZrxScan {
    int Fehler = 0;                    // 0, 103, 31, 32 or 34
    TFehlerOrt Ort;                    // line and hint of a fault (no file)
    std::uint64_t AnfangZeile = 0;     // the first data line; 0: none
    std::uint64_t EndeZeile = 0;       // the last data line of the first series
    std::uint64_t FolgeKopfZeile = 0;  // a '#' line after the data (a further series); 0: none
};

// The header scan of the tool: memo := ZrxVorgaben() with QuellDatei :=
// quelle; every header line before the first data line is counted
// (KopfZeilenAnzahl), the first seven become comment lines 3..9 (70
// characters), and each is searched for the keywords; then comment line 1 and
// the station. Anfang is the time stamp of the first data line, Ende that of
// the last data line before the next header line or the end of the file,
// each checked like a data line's stamp (ZrxZeitstempel) and carried.
// Errors: 103 the file cannot be read; 31 no data line, or an invalid date,
// or a line longer than kZrxMaxZeile (the file is read no further; the hint
// says so); 32 an invalid time; 34 Ende before Anfang. Ort names the line.
TZrxScan ScanZrx(const std::string& quelle, TKNV_Memo& memo);

// ---------------------------------------------------------------- data lines

// The time stamp of a trimmed data line, the text before its first blank (a
// line without blank has none), read by ParseZRXZeitstempel: 31 when it is no
// calendar date, 32 for a time beyond IsZeitOk; then carried (24:00 is 00:00
// of the next day, minute 60 the next hour) and 31 when the date lies outside
// 1948..2047 (jahr set). 0 when usable.
int ZrxZeitstempel(std::string_view zeile, TDatumZeit& zeit, bool& jahr);

// Parser of the data lines. ReadZrxZeile takes a line as TZrxQuelle gives it and
// returns 0, 30, 31 or 32 with the line message in Meldung():
//   "  Zeile: n\r  Fehler bei Datum aus: \"line\""   (31)
//   "  Zeile: n\r  Fehler bei Zeit aus: \"line\""    (32)
//   "  Zeile: n\r  Fehler bei Wert aus: \"value\""   (30)
// The time is the stamp carried, moved by minus zeitversatz minutes, its
// seconds cut (up to 30) or rounded up to the next minute (31 and more); a
// time moved out of 1948..2047 is 31. The value is the text after the first
// blank (100 characters), leading blanks skipped, up to the next blank; of it
// only digits, '+', '-', ',' and '.' count; with a ',' every '.' is a
// thousands point and ',' the decimal point ("1.234,5" is 1234.5).
class TZrxLeser {
public:
    explicit TZrxLeser(std::int32_t zeitversatz = 0) : zeitversatz_(zeitversatz) {}

    int ReadZrxZeile(std::string_view zeile, std::uint64_t nr);
    const std::string& Meldung() const { return meldung_; }
    // The value's text as it was read (its digits, signs and points).
    const std::string& WertText() const { return wert_; }

    TDatumZeit Zeit;
    // The stamp as the file gives it, carried but before the time correction
    // and the rounding of its seconds: what the order of the lines is
    // judged by.
    TDatumZeit Stempel;
    double Wert = 0.0;
    bool JahrAusserhalb = false;   // a 31 for the year alone

private:
    int Fehler(int nr, std::uint64_t zeile, const char* was, std::string_view text);

    std::int32_t zeitversatz_;
    std::string wert_;
    std::string meldung_;
};

// "Fehler in Zeile: n\r": the message that follows a line message.
std::string ZrxFehlerZeile(std::uint64_t nr);

// ---------------------------------------------------------------- engine

// Converts memo.QuellDatei into the MD file memo.ZielDatei. The memo comes
// from ScanZrx and the dialog: Anfang and Ende already moved by the time
// correction. For every data line of the first series:
//   - a value equal to Fehlwert (as read, before Faktor) is an outage mark:
//     mode 4; with AusfallVorKennung the outage reaches back to the last
//     value (the writer's outage is opened before the call);
//   - a value >= 0 is a measurement, times Faktor: added to QuellSumme and
//     booked in mode 2. Without AusfallNachKennung an open outage is first
//     ended at the last mark (the writer's missing amount at the last handled
//     time) and the time up to the measurement booked as dry;
//   - another negative value writes nothing.
// A data line whose stamp (as the file gives it, TZrxLeser::Stempel) is not
// later than the one before is 39, with "Zeit nicht nach der vorigen Zeile
// (dd.mm.yyyy hh:mm:ss): dd.mm.yyyy hh:mm:ss\r", before anything of it is
// written; two stamps that round into one minute are no fault. Fehler: 0,
// 30, 31, 32, 39 (line messages through link, then ZrxFehlerZeile; also 31
// at a second header line, at a line longer than kZrxMaxZeile and for a file
// without data line), 35 (a value too wide; the file is discarded: one
// line's value as a line fault, "  Zeile: n\r  Wert zu groß für die
// MD-Datei: \"value\"", else the interval's sum with BreiteMeldung), 101,
// 102, 103, 104 (the file could not be written whole; discarded).
// After a line fault the MD file is closed and holds every line before it.
// RundungsRest is the writer's remainder after the close. Ort (when given)
// gets the line of a line fault and a hint. One run tells one story: the
// line messages come only with a file that stays; when the file goes (35
// of the close, 104) Ort names no line.
void ConvertZrxToMD(const TKNV_Memo& Memo, double& RundungsRest, double& QuellSumme, int& Fehler,
                    TUserLink& link = StillerLink(), TFehlerOrt* ort = nullptr);

// ---------------------------------------------------------------- dialog

inline constexpr int kZrxIntervalle = 7;              // 1, 2, 5, 10, 15, 20, 30 minutes
inline constexpr int kZrxZehntelAbIndex = 5;          // 20 and 30 minutes: tenths by default
inline constexpr int kZrxKorrekturMax = 1024;         // time correction -1024..1024 minutes
inline constexpr int kZrxStationLaenge = 4;
inline constexpr int kZrxKommentarEingabe = 60;       // characters the comment edits take

// What the dialog shows and gives back.
struct TZrxEingabe {
    std::string Station, Name;
    std::string Kommentar1, Kommentar2;
    int IntervallIndex = 0;      // 0..6
    int KoordIndex = 0;          // GKK, ORT, GEO
    double X = 0.0, Y = 0.0, Z = 0.0;
    int Aufloesung = 100;        // 10, 100 or 1000
    bool NullSaetze = false;
    bool StartZeile = false;
    bool AusfallVorKennung = true;
    bool AusfallNachKennung = true;
    double Faktor = 1.0;         // above 0
    std::int32_t Zeitversatz = 0;
};

// The item of an interval of minutes (1, 2, 5, 10, 15, 20, 30 give 0..6; any
// other 0), and back (any other item gives 1).
int ZrxIntervallIndex(std::int32_t minuten);
std::int32_t ZrxIntervall(int index);

// The dialog as the tool fills it from the scanned memo and the options.
TZrxEingabe ZrxEingabeVorgabe(const TKNV_Memo& memo, const TKonvOptionen& opt);

// Reads the dialog back into the memo (station 4 characters trimmed, name 30
// trimmed, comments 1 and 2 as typed, 70 characters; interval, system,
// coordinates, resolution, switches, factor, correction; Anfang and Ende moved
// by minus the correction) and the options the tool keeps (interval, system,
// zero lines, start line, both outage switches; not factor and correction).
void ZrxEingabeLesen(const TZrxEingabe& e, TKNV_Memo& memo, TKonvOptionen& opt);

// "dd.mm.yyyy,  hh:mm:ss", as the dialog shows the first and last value.
std::string ZrxZeitText(const TDatumZeit& t);

}  // namespace px
