// The ASCII/EXCEL table ("*.xln"): precipitation as text lines a spreadsheet
// reads. Written as Windows-1252 with CR LF; the fields of a line are
// separated by the separator T the user chose (a TAB, one or two blanks,
// "|", "," or ";"):
//
//   Station....: <station>: <name>
//   Kommentar..: <comment 1>
//                <comments 2..9, those that are not blank>
//   Quelldatei.: <source as chosen>
//   Dateianfang: dd.mm.yyyy  hh:mm     Dateiende..: dd.mm.yyyy  hh:mm
//   erstellt am: <weekday> dd.mm.yyyy
//   TT.MM.JJJJ T HH:MM T N [mm]
//   <start date> T <start time> T <amount 0> T Dateianfang
//   rows: date T time T amount                        value or zero
//         date T time T Regenanfang
//         date T time T Regenende: T <amount> mm T Dauer: T hh:mm:ss
//         date T time T Beginn Ausfall     /  Ende   Ausfall
//   <date> T <time> T <amount 0> T Dateiende: T <amount> mm
//   10 blanks T 5 blanks T T gesamt...: T <amount> mm
//   Abbruch durch Anwender...                          (after Escape)
//
// An amount is written with three decimals right-aligned in 7 characters
// (wider when it needs more); with the decimal comma chosen its point
// becomes a comma. Numbers never pass through the C library's locale.
// Dates are dd.mm.yyyy, times hh:mm, after hours past 23 are carried into
// the next day (a rain day's 31:30 is 07:30 of the next morning).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/textfile.h"

namespace px {

// The separators the dialog offers, by item: TAB, one blank, two blanks,
// "|", ",", ";".
inline constexpr int kXlsTrennerAnzahl = 6;
// The separator of an item; an item out of range gives the TAB.
std::string_view XlsTrenner(int index);
// The item a stored separator preselects: its own item, and for a separator
// the dialog does not offer (the column import's "M" or "X") the item of
// two blanks.
int XlsTrennerIndex(std::string_view trenner);

// The proposed name of a table: day, month and year of the start, the last
// two digits of each ('010505' for 01.05.05 or 01.05.2005), made free with
// the extension "xln" in verzeichnis by FreeDateiName: '010505_0.xln'.
std::string XlsNamenVorschlag(const TDatumZeit& anfang, const std::string& verzeichnis);

// An amount field: mm with three decimals, right-aligned in breite
// characters, a comma for the point when komma is set.
std::string XlsBetrag(double mm, bool komma, int breite = 7);

// Minutes since 01.01.1948 00:00 of a time whose two-digit year is completed
// by the program's window and whose hours may run past 23; false for a date
// that is no calendar date of 1948..2047 or a time out of range.
bool XlsMinute(const TDatumZeit& t, std::int64_t& minute);
// The date and time of such a minute count (four-digit year, hours 0..23).
TDatumZeit XlsDatumZeit(std::int64_t minute);

// The date and time of a row as the table writes them.
struct TXlsZeit {
    std::string_view Datum;   // dd.mm.yyyy
    std::string_view Zeit;    // hh:mm
};

// The texts of a minute count; the date of one day is computed once, so a
// loop may ask for every row. The texts stay valid until the next call.
class TXlsUhr {
public:
    TXlsZeit Zeit(std::int64_t minute);

private:
    std::int64_t tag_ = INT64_MIN;
    char datum_[10] = {};
};

// The texts of a time as the table shows it, normalised: a two-digit year
// completed, hours past 23 carried into the next day (only for a date that
// can be carried).
struct TXlsZeitText {
    explicit TXlsZeitText(const TDatumZeit& t);
    TXlsZeit Zeit() const { return {Datum, Uhrzeit}; }
    std::string Datum, Uhrzeit;
};

// Writes the lines of one table into f. Amounts are handed over as a count
// of source units and the units per millimetre (a power of ten; 1 for
// millimetres), so a whole count is written exactly without any floating
// point rounding. Rows are built in one reused buffer.
class TXlsTabelle {
public:
    TXlsTabelle(TextWriter& f, const TKonvOptionen& opt);

    // The header block and the start line. quelle as the user reads it,
    // heute the creation date (HeuteTextLang).
    void Kopf(std::string_view quelle, const TDatumZeit& anfang, const TDatumZeit& ende,
              const TMD_Kopf& kopf, std::string_view heute);
    void Wert(TXlsZeit z, double einheiten, std::int32_t teiler);
    void RegenAnfang(TXlsZeit z);
    // Stamped with the event's end; the duration in seconds (SekundenText).
    void RegenEnde(TXlsZeit ende, double dauerSekunden, double einheiten, std::int32_t teiler);
    void Ausfall(TXlsZeit z, bool beginn);
    // The file-end line with the open event's amount, then the total line.
    void Ende(TXlsZeit z, double ereignis, double gesamt, std::int32_t teiler);
    void Abbruch();

    // Rows written since the start (value, zero, event and failure rows).
    std::uint64_t Zeilen() const { return zeilen_; }

private:
    void Anfang(TXlsZeit z);
    void Betrag(double einheiten, std::int32_t teiler);
    void Feld(std::string_view s);
    void Zeile();

    TextWriter& f_;
    std::string t_;
    bool komma_;
    std::string z_;
    std::uint64_t zeilen_ = 0;
};

// The six line writers, each appending to the open table f with the
// separator and decimal sign of opt; times as given (two-digit years and
// rain-day hours allowed), amounts in millimetres.
void WriteXlsKopf(TextWriter& f, std::string_view quelle, const TDatumZeit& anfang,
                  const TDatumZeit& ende, const TKonvOptionen& opt, const TMD_Kopf& kopf);
void WriteXlsWert(TextWriter& f, const TDatumZeit& zeit, const TKonvOptionen& opt, double mm);
void WriteRegenAnfang(TextWriter& f, const TDatumZeit& zeit, const TKonvOptionen& opt);
// Stamped with ende; the duration ende - anfang.
void WriteRegenEnde(TextWriter& f, const TDatumZeit& anfang, const TDatumZeit& ende,
                    const TKonvOptionen& opt, double mm);
void WriteAusfall(TextWriter& f, const TDatumZeit& zeit, const TKonvOptionen& opt, bool beginn);
void WriteXlsEnde(TextWriter& f, const TDatumZeit& zeit, const TKonvOptionen& opt, double ereignisMM,
                  double gesamtMM);

}  // namespace px
