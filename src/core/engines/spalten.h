// The column-file engine: turns a text file with a date, a time and one
// precipitation value per line into an MD file. The fields stand between
// separators or at fixed positions, as the conversion options say.
//
// The engine never converts blindly. A first pass reads the whole source and
// checks every line, writing its findings to a protocol file ".LOG" beside
// the source; only a source without any fault is converted, in a second pass
// that hands the values to WriteMD.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/datetime.h"
#include "foundation/fehler.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/textfile.h"
#include "foundation/userlink.h"

namespace px {

// Error numbers of the engine.
inline constexpr int kSpaltenFehlerDatencheck = 20;   // the check found faults
inline constexpr int kSpaltenFehlerWert = 30;
inline constexpr int kSpaltenFehlerDatum = 31;
inline constexpr int kSpaltenFehlerZeit = 32;
inline constexpr int kSpaltenFehlerBreite = 35;       // an MD value too wide (from WriteMD)
inline constexpr int kSpaltenFehlerIntervall = 36;    // negative target interval
inline constexpr int kSpaltenFehlerReihenfolge = 39;  // time older than the line before
inline constexpr int kSpaltenFehlerZielIstQuelle = 101;
inline constexpr int kSpaltenFehlerZiel = 102;
inline constexpr int kSpaltenFehlerQuelle = 103;
inline constexpr int kSpaltenFehlerUnvollstaendig = 104;   // the MD file could not be written whole
inline constexpr int kSpaltenFehlerAbbruch = 5000;

// The protocol lists the first this many faulty lines (and as many empty
// lines); later ones are only counted, in one line at its end. A wrong
// separator on millions of lines would otherwise write gigabytes.
inline constexpr std::uint64_t kSpaltenMaxProtokollZeilen = 1000;

// A longer line is a faulty line that ends the check (20): the rest of the
// file is not read, so that a file without line ends costs neither memory
// nor time.
inline constexpr std::size_t kSpaltenMaxZeile = std::size_t{4} << 20;

// Blank handling of date layouts 8 and 9 in separated mode: the blanks inside
// the date become "_" so they no longer separate fields; layout 9 also drops
// the weekday up to its ",". Other layouts come back unchanged.
std::string PrepareFormatZeile(std::string_view text, int datumFormat);

// A source put together from other files (the DAT join): its lines are
// reported as the lines of the files they came from, and the protocol goes
// where the user finds it, not beside a file that is gone afterwards.
struct TSpaltenHerkunft {
    std::string Protokoll;               // the protocol file
    std::string Name;                    // what the protocol's start line names
    std::vector<std::string> Vorspann;   // protocol lines after the start line
    // Line n of the source as the protocol and the messages name it.
    std::function<std::string(std::uint64_t n)> Zeile;
    bool ProtokollGeschrieben = false;   // out: the protocol stands whole
};

// Parser of one source line, with the options it works by. The engine runs
// both passes through one of these; tests may drive it line by line.
class TSpaltenLeser {
public:
    explicit TSpaltenLeser(const TKonvOptionen& opt);

    // Sends the fault lines to this protocol (nullptr: none is written).
    void SetProtokoll(TextWriter* protokoll) { protokoll_ = fehlerProtokoll_ = protokoll; }
    // With false the line faults are no longer written; Protokolliere still is.
    void SetFehlerzeilen(bool an) { fehlerProtokoll_ = an ? protokoll_ : nullptr; }
    // Physical number of the line being parsed, for the protocol.
    void SetZeilenNr(std::uint64_t n) { zeilenNr_ = n; }
    // Line numbers are named through herkunft from now on (nullptr: as they are).
    void SetHerkunft(const TSpaltenHerkunft* herkunft) { herkunft_ = herkunft; }
    // Line n as the protocol and the messages name it.
    std::string ZeilenText(std::uint64_t n) const;

    // A blank-separated source whose line holds TABs and no blank (or the
    // reverse) is read with blanks and TABs as separators from then on.
    void PruefeGemischteTrenner(std::string_view zeile);

    // Parses one non-empty line (trailing blanks removed) into Zeit and Wert.
    // Sets Fehler to 31 on a date fault (always), to 32 on a time fault and to
    // 30 on a value fault (each only while Fehler is 0) and writes one
    // protocol line per fault. A date outside 1948..2047 or beyond the length
    // of its month is a date fault. A faultless date and time are carried
    // (24:00 becomes 00:00 of the next day) and hold a four-digit year.
    void ReadSpaltenZeile(std::string_view zeile);

    // Time correction (Zeitversatz minutes subtracted) and rounding of the
    // seconds. A line whose date or time is faulty is left as it is; a time
    // moved outside 1948..2047 is a date fault.
    void Zeitkorrektur();

    // True when the date and time of the last line are usable.
    bool ZeitOk() const { return !datumFehler_ && !zeitFehler_; }
    // True when the last line's date fault is its year alone: a calendar
    // date outside 1948..2047, read so or moved there by the correction.
    bool JahrAusserhalb() const { return jahrAusserhalb_; }

    // Writes one protocol line (date and time of now, then the text).
    void Protokolliere(std::string_view text);

    TDatumZeit Zeit;
    double Wert = 0.0;
    int Fehler = 0;

    const TKonvOptionen& Optionen() const { return opt_; }

private:
    void Felder(std::string_view zeile);
    void FelderGetrennt(std::string_view zeile);
    void FelderFest(std::string_view zeile);
    void LiesDatum(std::string_view text);
    bool LiesNeuesDatum(std::string_view text);   // false on a date fault
    void LiesZeit(std::string_view text);
    void LiesWert(std::string_view text);
    void Fehlerzeile(std::string_view was, std::string_view text);
    bool IstTrenner(char c) const { return c == sepA_ || c == sepB_; }
    std::size_t FeldAnfang(std::string_view w, std::int64_t nr) const;

    TKonvOptionen opt_;
    TextWriter* protokoll_ = nullptr;
    std::uint64_t zeilenNr_ = 0;
    bool fest_ = false;    // fixed positions
    bool mixed_ = false;   // blanks and TABs alike
    char sep_ = '\t';     // ends the last field of a prepared line
    char sepA_ = '\t', sepB_ = '\t';   // the characters that separate fields
    bool datumFehler_ = false, zeitFehler_ = false, jahrAusserhalb_ = false;

    // Scratch texts, reused from line to line.
    std::string arbeit_, datum_, zeit_, wert_, stempel_;
    std::string_view datumFeld_, zeitFeld_, wertFeld_;
    long stempelSekunde_ = -1;
    // The last date text read without fault and what it was read as.
    std::string gemerkterText_;
    TDatumZeit gemerktesDatum_;
    bool gemerkt_ = false;
    TextWriter* fehlerProtokoll_ = nullptr;   // protokoll_ while line faults are listed
    const TSpaltenHerkunft* herkunft_ = nullptr;
};

// Checks Quelle line by line, writing the protocol, and on success converts it
// into the MD file Ziel. QuellSumme is the sum of the positive source values
// after factor and differencing. Fehler is 0 or an error number: 20 (faults
// found, see the protocol; also for a source without any data line), 30, 31,
// 32 or 39 (the fault of the last data line), 35 (an interval's value too
// wide for the MD file), 36, 101 (Ziel is the source), 102 (Ziel cannot be
// created), 103, 104 (Ziel could not be written whole), 5000 (Escape). Line
// messages and the check's closing message go through link; so does the
// date and time of a value too wide. Ziel never stays behind cut: after 35
// or 104 the new file is gone and a file of that name before stays as it was.
// For a fault of one line, ort (when given) gets its line and, for a date
// refused for its year, the hint naming the year window; for 20 the hint
// "Protokolldatei: " and the protocol's full path, when it was written whole.
// With herkunft the protocol is herkunft->Protokoll and names its lines
// through it (ort keeps the line number of Quelle).
void ConvertAsciiToMD(const std::string& Quelle, const std::string& Ziel, TKonvOptionen Opt,
                      TMD_Kopf Kopf, double& QuellSumme, int& Fehler,
                      TUserLink& link = StillerLink(), TFehlerOrt* ort = nullptr,
                      TSpaltenHerkunft* herkunft = nullptr);

// The protocol file of a source: same directory and name, extension ".LOG".
// When that names the source itself or Ziel, ".LOG" is appended again, so the
// protocol never overwrites either of them.
std::string ProtokollName(const std::string& Quelle, const std::string& Ziel);
// The same beside Quelle, ".LOG" appended again while the name is Quelle or
// one of `belegt` (empty names skipped).
std::string ProtokollName(const std::string& Quelle, const std::vector<std::string>& belegt);

}  // namespace px
