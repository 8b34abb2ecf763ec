// Thies DAT files as an ASCII/EXCEL table (the table: engines/xlstabelle.h),
// without any window.
//
// A DAT line holds four fields, each ended by a single blank (DatFeld in
// foundation/mdreader.h): a field not used, the amount in mm, the date and
// the time. The engine reads the source twice, each time as a stream, so
// memory does not grow with the file:
//   1. the period: the date and time texts of the first and of the last
//      non-empty line;
//   2. the rows: one per line whose amount is above 0, in the order of the
//      file, and their total.
// Lines of nothing but blanks (or other characters up to code 32) are
// passed over in both passes, wherever they stand: no row, no error. A line
// whose amount is not a number gives no row and adds nothing; it sets 30,
// and the table still goes on to its end. Dates and times are not checked.
// There is no progress and no Escape: the run is one quick pass per read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engines/xlstabelle.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"

namespace px {

// Error numbers of the engine.
inline constexpr int kDatXlsFehlerZahl = 30;            // an amount that is not a number
inline constexpr int kDatXlsFehlerZielIstQuelle = 101;
inline constexpr int kDatXlsFehlerZiel = 102;           // the table cannot be created
inline constexpr int kDatXlsFehlerQuelle = 103;         // the source cannot be opened or read
inline constexpr int kDatXlsFehlerUnvollstaendig = 104; // the table could not be written whole

// No DAT line is longer: a file with such a line is read no further.
inline constexpr std::size_t kDatXlsMaxZeile = std::size_t{1} << 16;

// One DAT line as the table takes it (ReadDatZeile). Characters up to code
// 32 at the line's end are dropped first, so a TAB or CR left behind the
// time does not open a column of its own.
//   amount  field 2, a comma read as a point (ValFloat);
//   date    field 3 by ParseDatumFrei as dd.mm.yyyy (two-digit years by the
//           program's window); a field it cannot read (fewer than three
//           parts) as it stands;
//   time    field 4, at most 10 characters, as it stands but with a "0" in
//           front when its second character is ":" (7:35 gives 07:35).
// Control characters in the texts copied from the source become blanks, so
// they cannot break a row. A line with too few fields has empty texts.
class TDatXlsZeile {
public:
    // Splits zeile; false when the amount field is not a number (Betrag is
    // then 0). The texts are made only when asked for, from zeile, which must
    // stay unchanged until then.
    bool ReadDatZeile(std::string_view zeile);

    // Date and time text of the line last split. Valid until the next call;
    // the date of a run of lines with the same date field is made once.
    TXlsZeit Zeit();

    double Betrag = 0.0;

private:
    std::string_view datumFeld_, zeitFeld_;
    std::string gelesenesFeld_;   // the date field datum_ was made from ("" gives "")
    std::string datum_, zeit_;
};

// What a run reports besides its error number.
struct TDatXlsLauf {
    // The period as the table shows it: "dd.mm.yyyy  time text" of the first
    // and of the last non-empty line; empty when the source has none.
    std::string Anfang, Ende;
    double Summe = 0.0;                 // mm in the total line
    std::uint64_t Zeilen = 0;           // source lines read by the row pass
    std::uint64_t Tabellenzeilen = 0;   // value rows written
    std::uint64_t FehlerZeile = 0;      // the first line whose amount is not a number; 0: none
    std::uint64_t FehlerZeilen = 0;     // how many such lines
};

// Writes the table of the DAT file Quelle into Ziel. Opt: Dezimalkomma, the
// decimal sign of the total (the rows always have a comma). Kopf: its
// Station (untrimmed, 5 characters) and Zeilen[0] (comment 1) make the
// station line. quelleText is the source as the table names it, in
// Windows-1252 (empty: Quelle through AnsiPfad); the created line is today's
// HeuteTextLang.
//
// Fehler: 0, or 30 after a complete table with one or more amounts that are
// not numbers; 30 also, with no table, at a line longer than
// kDatXlsMaxZeile (FehlerZeile: that line); 101 (Ziel is the source) creates
// nothing; 102 and 103 leave no table; 103 also when the source cannot be
// read to its end. After 104 the table is gone, and a file of its name
// before stays as it was.
void ConvertDatToXls(const std::string& Quelle, const std::string& Ziel, const TKonvOptionen& Opt,
                     TMD_Kopf Kopf, int& Fehler, const std::string& quelleText = {},
                     TDatXlsLauf* lauf = nullptr);

}  // namespace px
