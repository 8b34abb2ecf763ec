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
// the layout (DatEngineOptionen gives the engine its copy). Several DAT files
// (2 to 51) are first joined in time order into one temporary DAT file, in
// these steps:
//   1. LiesDatZeitraeume   the period of every source
//   2. CheckDatZeiten      their dates and times valid (31, 32)
//      CheckDatDauer       each ends after it starts (34)
//   3. SortDatDateien      by start
//   4. PruefeDatNaht       each junction where the sources overlap or leave a
//                          gap of more than a day, for the user to answer
//   5. DatDateienZuMD      the join into a temporary file 'TmpDAT_n.$$$'
//                          (ErzeugeDatTemp, VerbindeDatDateien) and its
//                          conversion, every fault reported against the
//                          source it came from.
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
#include "foundation/fehler.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/userlink.h"

namespace px {

// Error numbers of the DAT tools besides the column engine's.
inline constexpr int kDatFehlerDatei = 100;       // a source cannot be read
inline constexpr int kDatFehlerZeitraum = 20;     // a period cannot be read
inline constexpr int kDatFehlerDatum = 31;
inline constexpr int kDatFehlerZeit = 32;
inline constexpr int kDatFehlerDauer = 34;        // a source does not end after it starts
inline constexpr int kDatFehlerZielIstQuelle = 101;   // the MD file would take a source's place
inline constexpr int kDatFehlerTemp = 102;        // the temporary file cannot be created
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

// Creates the temporary file of a join, empty, in dir: the first of
// 'TmpDAT_0.$$$' .. 'TmpDAT_9.$$$' that can be created exclusively. A name
// that exists (another run's file, or one the user kept) or that names ziel
// is passed over, so two runs never share one. 0 with the name; 102 when
// none could be created (name: the one that failed, or the last when all ten
// are taken; hinweis then says so).
int ErzeugeDatTemp(const std::string& dir, const std::string& ziel, std::string& name,
                   std::string* hinweis = nullptr);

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
// Enddatum !" or "Fehler in Endzeit !". A date is valid as the column engine
// takes it: a day of its month (30.02. is none) in the years 1948..2047.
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

// The records of source b that are not later than the last record of the
// source a before it: a logger read out twice delivers them twice. The join
// passes over them when they are the same records (time and amount, in the
// same order) as a holds for that time; otherwise b is copied whole, and the
// engine's check finds where its time goes back.
struct TDatDoppelt {
    bool Geprueft = false;           // b starts not later than a's last record
    bool Gleich = false;             // ... and those records of b are a's
    std::uint64_t Saetze = 0;        // records of b up to a's last record
    std::uint64_t KopfZeilen = 0;    // lines of b before its first later record
    std::uint64_t KopfBytes = 0;     // where that record's line begins
};

// Reads the records of a and b at their junction (only when b starts not
// later than a ends). A record that cannot be read counts as different.
TDatDoppelt VergleicheDatNaht(const TFileZeitRec& a, const TFileZeitRec& b);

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
    bool Fortfahren = true;        // the recommendation; the dialog's default button
};

// Overlap when b starts before a ends; gap when b starts more than a day
// after a ends; else nothing to ask. The bars show both sources on one scale
// over the span of both; when the span cannot be measured (times outside
// 1948..2047) both bars are white. A gap is to be continued, an overlap of
// more than a day to be stopped. An overlap of up to a day is to be
// continued when doppelt says its records are the ones of a (they are
// passed over), to be stopped when they differ; without doppelt it is
// judged by the periods alone.
TDatNaht BewerteDatNaht(const TFileZeitRec& a, const TFileZeitRec& b,
                        const TDatDoppelt* doppelt = nullptr);

// BewerteDatNaht with the records compared (VergleicheDatNaht).
TDatNaht PruefeDatNaht(const TFileZeitRec& a, const TFileZeitRec& b);

// ---------------------------------------------------------------- the join

// Where the lines of a joined file came from: line n of the joined file is
// line m of source q. Kept as runs of lines whose distance stays the same,
// so a source without empty lines costs one entry.
class TDatZeilenKarte {
public:
    // Line `ziel` of the joined file is line `zeile` of source `quelle`, and
    // so are the lines after it, one by one, until the next run.
    void Lauf(std::uint64_t ziel, std::size_t quelle, std::uint64_t zeile);
    // Source and own line of line n (from 1) of the joined file; zeile is 0
    // where the runs were too many to keep (the source is still known).
    // False for a line before the first run.
    bool Ort(std::uint64_t n, std::size_t& quelle, std::uint64_t& zeile) const;
    std::size_t Laeufe() const { return laeufe_.size(); }

    // Runs kept at most (24 MB); lines beyond are placed by their source
    // alone. Only a file with as many empty lines between its records needs
    // more.
    static constexpr std::size_t kMaxLaeufe = std::size_t{1} << 20;

private:
    struct TLauf {
        std::uint64_t Ziel, Zeile;   // Zeile 0: the lines of this run cannot be placed
        std::size_t Quelle;
    };
    std::vector<TLauf> laeufe_;
};

// Copies one DAT file's lines as the join writes them: trailing blanks (and
// every other character up to code 32) removed, empty lines dropped, each
// line ended with CR LF. Lines may end in LF, CR LF or a lone CR, the last
// one without a line end. Fed in pieces of any size. With a map it notes
// where each line it writes came from.
class TDatZeilenKopie {
public:
    TDatZeilenKopie() = default;
    // The lines are those of source `quelle` from line `ersteZeile` on; the
    // joined file holds `geschrieben` lines before them.
    TDatZeilenKopie(TDatZeilenKarte* karte, std::size_t quelle, std::uint64_t ersteZeile,
                    std::uint64_t geschrieben)
        : karte_(karte), quelle_(quelle), zeile_(ersteZeile), ersteZeile_(ersteZeile),
          vorher_(geschrieben) {}

    void Teil(std::string_view stueck);
    // The end of the file: ends a last line without a line end.
    void Ende();
    // What is ready to be written; the caller takes it and clears it.
    std::string& Ausgabe() { return aus_; }
    // Lines of the joined file so far, these included (once a line has ended).
    std::uint64_t Geschrieben() const { return vorher_ + (zeile_ - ersteZeile_) - verworfen_; }

private:
    void LaufBeginnen();

    std::string aus_;
    std::string blanks_;    // blanks of the current line not yet written
    bool inhalt_ = false;   // the current line has characters written
    bool crEnde_ = false;   // the last piece ended with a CR that ended a line
    // Lines are counted as they end; a run of the map begins with the first
    // line written and after every line dropped.
    bool neuerLauf_ = true;
    TDatZeilenKarte* karte_ = nullptr;
    std::size_t quelle_ = 0;
    std::uint64_t zeile_ = 1;         // the source's line being read
    std::uint64_t ersteZeile_ = 1;
    std::uint64_t vorher_ = 0;        // lines of the joined file before these
    std::uint64_t verworfen_ = 0;     // lines dropped
};

// What the join reports to the tool: before each source (the tool's note)
// and at each junction that needs an answer (false: "Abbrechen").
struct TDatVerbindenRueckruf {
    std::function<void(std::size_t index)> BeiQuelle;
    std::function<bool(const TDatNaht& naht)> Naht;
};

struct TDatVerbindung {
    int Fehler = 0;             // 0, 100 (pfad), 102 (pfad), 104 (pfad) or 5000
    std::string Pfad;           // the file the number is about
    bool Abgebrochen = false;   // "Abbrechen" at a junction (not Escape)
    TDatZeilenKarte Karte;      // where each line of tmp came from
    // Per source: records passed over as read twice (VergleicheDatNaht), and
    // whether it overlaps the source before it with other records.
    std::vector<std::uint64_t> Uebersprungen;
    std::vector<bool> Abweichend;
};

// Writes the sources, in the given order, into the temporary file tmp,
// joined as TDatZeilenKopie copies them; a source's records read twice are
// passed over. 102 when tmp cannot be created, 100 when a source cannot be
// read, 104 when tmp could not be written whole. Polls link for Escape
// (5000) and steps it. tmp takes its contents only once they are complete:
// after any error the name holds what it held before (nothing, or the empty
// file ErzeugeDatTemp made).
TDatVerbindung VerbindeDatDateien(const std::vector<TFileZeitRec>& quellen, const std::string& tmp,
                                  const TDatVerbindenRueckruf& rueckruf,
                                  TUserLink& link = StillerLink());

// The protocol of a join: beside the earliest source and named after it, as
// the one-file conversion names its protocol; ".LOG" is appended again while
// that names a source, the MD file or the temporary file.
std::string DatProtokollName(const std::vector<TFileZeitRec>& quellen, const std::string& ziel,
                             const std::string& tmp);

// What DatDateienZuMD reports to the tool: before each source is copied
// (with the temporary file), at each junction as VerbindeDatDateien asks,
// and before the conversion.
struct TDatZuMDRueckruf {
    std::function<void(std::size_t index, const std::string& tmp)> BeiQuelle;
    std::function<bool(const TDatNaht& naht)> Naht;
    std::function<void(const std::string& tmp)> BeiKonvertierung;
};

struct TDatZuMDErgebnis {
    int Fehler = 0;
    // The file the number is about (a source, the temporary file, the MD file
    // or the protocol) and, for a faulty line, that source's own line.
    TFehlerOrt Ort;
    bool Abgebrochen = false;   // "Abbrechen" at a junction
    std::string Tmp;            // the temporary file it used (gone)
    std::string Protokoll;      // the protocol, when one was written whole
    double QuellSumme = 0;
    std::vector<std::uint64_t> Uebersprungen;   // per source, records read twice
};

// Several DAT files (checked and sorted, the junctions answered) to one MD
// file: refuses an MD file that is one of the sources (101, nothing
// created); creates the temporary file in pfadDAT or, where that is not set
// or takes no file, beside ziel (102 when neither can); joins the sources
// into it (VerbindeDatDateien) and converts it with opt; the temporary file
// is gone afterwards. Its protocol is DatProtokollName's.
TDatZuMDErgebnis DatDateienZuMD(const std::vector<TFileZeitRec>& quellen, const std::string& ziel,
                                const std::string& pfadDAT, const TKonvOptionen& opt,
                                const TMD_Kopf& kopf, const TDatZuMDRueckruf& rueckruf = {},
                                TUserLink& link = StillerLink());

}  // namespace px
