// Thies DAT files to MD, without any window.
//
// A DAT file is what the Thies rain recorders deliver: plain text without a
// header, one record per line, four fields separated by a blank: a field not
// used, the amount in mm (decimal point), the date (day.month.year, usually
// a two-digit year; "-" and "/" separate too) and the time 'hh:mm:ss'. Its
// period runs from the time of its first line to that of its last non-empty
// line (ReadDATZeitraum).
//
// The column engine converts a DAT file once SetzeDatOptionen has described
// the layout (DatEngineOptionen gives the engine its copy). Several DAT files (2 to 51) are first joined in time order
// into one temporary DAT file, in these steps:
//   1. LiesDatZeitraeume   the period of every source
//   2. CheckDatZeiten      their dates and times valid (31, 32)
//      CheckDatDauer       each ends after it starts (34)
//   3. SortDatDateien      by start
//   4. DatTempName         a free name 'TmpDAT_n.$$$' in the DAT directory
//   5. VerbindeDatDateien  the sources copied into it, asking at each
//                          junction where they overlap or leave a gap of
//                          more than a day (BewerteDatNaht)
// and the temporary file is then converted like a single one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/filezeitrec.h"
#include "foundation/colorconv.h"
#include "foundation/datetime.h"
#include "foundation/settings.h"
#include "foundation/userlink.h"

namespace px {

// Error numbers of the DAT tools besides the column engine's.
inline constexpr int kDatFehlerDatei = 100;       // a source or the temporary file cannot be used
inline constexpr int kDatFehlerZeitraum = 20;     // a period cannot be read
inline constexpr int kDatFehlerDatum = 31;
inline constexpr int kDatFehlerZeit = 32;
inline constexpr int kDatFehlerDauer = 34;        // a source does not end after it starts
inline constexpr int kDatFehlerUnvollstaendig = 104;   // the temporary file could not be written whole
inline constexpr int kDatFehlerAbbruch = 5000;

// At most this many files take part in a join.
inline constexpr std::size_t kMaxDatDateien = 51;

// ---------------------------------------------------------------- options

// The DAT layout for the column engine, set into the user's options (where
// the ASCII dialog shows them afterwards): blank-separated, first data line
// 1, value in field 2, date in 3, time in 4, date layout 0, factor 1, no time
// shift, no all-zero lines, and the interval. Every other field keeps what
// the user last set.
void SetzeDatOptionen(TKonvOptionen& opt, std::int32_t intervall);
// The copy the engine gets: running totals off, since a DAT amount is never
// a counter reading, whatever was last chosen for an ASCII file.
TKonvOptionen DatEngineOptionen(const TKonvOptionen& opt);

// ---------------------------------------------------------------- names

// The proposed MD file in pfadMD: day and month of start (two digits at
// least), the last three characters of the station without blanks, then the
// free-name digit; the extension is the year as read (two digits at least)
// and "m". Start 01.02.03 and station 'A12' give pfadMD + '0102A120.03m'.
std::string DatMDName(const TDatumZeit& start, std::string_view station,
                      const std::string& pfadMD);

// The temporary file of a join: the first free 'TmpDAT_n.$$$' (n = 0..9) in
// pfadDAT. False when all ten exist (name is then the last of them): a file
// of that name may be one the user chose to keep.
bool DatTempName(const std::string& pfadDAT, std::string& name);

// ---------------------------------------------------------------- checks

// Reads every source's period into Start and Ende. The first source that
// cannot be read gives 20 and its name in pfad; the sources after it are
// still read. 0 when all were read.
int LiesDatZeitraeume(std::vector<TFileZeitRec>& quellen, std::string& pfad);

// The outcome of a check: Fehler 0, or the number with the source it is about.
struct TDatPruefung {
    int Fehler = 0;
    std::size_t Index = 0;   // the source
    std::string Text;        // CheckDatZeiten: which of its times is faulty
};

// In array order, of each source its start date, start time, end date and
// end time; the first that is not valid ends the check: 31 or 32, with the
// text "Fehler in Anfangsdatum !", "Fehler in Anfangszeit !", "Fehler in
// Enddatum !" or "Fehler in Endzeit !".
TDatPruefung CheckDatZeiten(const std::vector<TFileZeitRec>& quellen);
// 34 for a source whose end is not later than its start; the last such
// source is named.
TDatPruefung CheckDatDauer(const std::vector<TFileZeitRec>& quellen);
// The message box of a failed CheckDatZeiten: "Datei: \r" + path + "\r" + text.
std::string DatZeitenMeldung(const std::string& pfad, const TDatPruefung& p);

// Exchange sort by start: for each index, every later entry that starts
// earlier is swapped in.
void SortDatDateien(std::vector<TFileZeitRec>& quellen);

// ---------------------------------------------------------------- junctions

enum class TDatNahtArt { Keine, Ueberschneidung, Luecke };

// One bar of the junction dialog: 30 LEDs over 0..120; below Section2Value
// the first colour, up to Section3Value the second, the third above.
struct TDatBalken {
    int Position = 120;
    int Section2Value = 0;
    int Section3Value = 120;
    TColor Section1 = clWhite;
    TColor Section2 = clWhite;
    TColor Section3 = clWhite;
};

inline constexpr int kDatBalkenMax = 120;
inline constexpr std::int64_t kDatLueckeGrenze = 86400;   // seconds: gaps up to a day pass

// What the overlap and gap dialog shows for source a and the following b
// (Bs not before As). Texts in Windows-1252; the file names without
// directory are Name1 and Name2, in the file system's encoding.
struct TDatNaht {
    TDatNahtArt Art = TDatNahtArt::Keine;
    std::int64_t Differenz = 0;   // seconds between Bs and Ae
    double Skala = 0;             // seconds per bar unit; 0: not measurable
    std::string Caption, Label1, Label4, Label5, Label6;
    std::string Name1, Name2;
    TDatBalken Balken1, Balken2;   // source a, source b
};

// Overlap when b starts before a ends; gap when b starts more than a day
// after a ends; else nothing to ask. The bars show both sources on one scale
// over the span of both; when the span cannot be measured (times outside
// 1948..2047) both bars are white.
TDatNaht BewerteDatNaht(const TFileZeitRec& a, const TFileZeitRec& b);

// ---------------------------------------------------------------- the join

// Copies one DAT file's lines as the join writes them: trailing blanks (and
// every other character up to code 32) removed, empty lines dropped, each
// line ended with CR LF. Lines may end in LF, CR LF or a lone CR, the last
// one without a line end. Fed in pieces of any size.
class TDatZeilenKopie {
public:
    void Teil(std::string_view stueck);
    // The end of the file: ends a last line without a line end.
    void Ende();
    // What is ready to be written; the caller takes it and clears it.
    std::string& Ausgabe() { return aus_; }

private:
    std::string aus_;
    std::string blanks_;    // blanks of the current line not yet written
    bool inhalt_ = false;   // the current line has characters written
};

// What the join reports to the tool: before each source (the tool's note)
// and at each junction that needs an answer (false: "Abbrechen").
struct TDatVerbindenRueckruf {
    std::function<void(std::size_t index)> BeiQuelle;
    std::function<bool(const TDatNaht& naht)> Naht;
};

struct TDatVerbindung {
    int Fehler = 0;             // 0, 100 (pfad), 104 (pfad) or 5000
    std::string Pfad;           // the file the number is about
    bool Abgebrochen = false;   // "Abbrechen" at a junction (not Escape)
};

// Writes the sources, in the given order, into the temporary file tmp,
// joined as TDatZeilenKopie copies them: 100 when tmp cannot be created or
// a source cannot be read, 104 when tmp could not be written whole. Polls
// link for Escape (5000) and steps it. tmp takes its name only once it is
// complete: after any error there is no file of that name.
TDatVerbindung VerbindeDatDateien(const std::vector<TFileZeitRec>& quellen, const std::string& tmp,
                                  const TDatVerbindenRueckruf& rueckruf,
                                  TUserLink& link = StillerLink());

}  // namespace px
