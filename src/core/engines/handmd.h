// Hand entry to MD: rows of date, time and amount, typed or pasted into the
// hand-entry table, become an MD file through WriteMD.
//
// The cell checks turn what the user typed into the text the cell keeps, or
// '' when the text is refused (the table empties such a cell, so its row is
// left out of the conversion). Each check cleans the text and reads only its
// first characters, so a pasted cell with more after its date still counts:
//
//   date   blanks removed, "," read as "."; the first 10 characters:
//          'd.m.y' (day and month of one or two digits, year of one to four)
//          or 'ddmmy' .. 'ddmmyyyy' without points; a year of one or two
//          digits is completed by the program's window (48..99 -> 19xx,
//          0..47 -> 20xx). Kept only as a real calendar date of 1948..2047,
//          written 'dd.mm.yyyy'.
//   time   blanks removed, "," and "." read as ":"; the first 8 characters:
//          'h', 'h:m' or 'h:m:s' of one or two digits each; hours 0..23
//          (24:00 as the end of a day), minutes and seconds 0..59. Written
//          'hh:mm' (seconds dropped).
//   value  only "+-.,0123456789" kept, "," read as "."; the first 10
//          characters: a decimal number, written with width 5 and two
//          decimals, the caller's decimal separator in place of "."; an
//          empty text stays empty.
//
// The checks are idempotent: a checked text checks to itself.
//
// The conversion (ConvertHandToMD) runs every check before the target is
// created, so a refused table leaves the disk as it was:
//   1. the complete rows: date, time and value all read by the rules above;
//      none is an error;
//   2. the span: Anfang is the earliest time minus one interval, Ende the
//      latest; when all rows share one time, Ende is Anfang + 12 intervals;
//      Anfang and Ende must lie in 1948..2047 and at most 18260 days apart;
//   3. the target: header, then the rows in time order (equal times in table
//      order): an amount of 0 or more booked at its time, a negative one an
//      outage from its time on when outages are asked for, else left out;
//      the close at Ende.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "foundation/userlink.h"

namespace px {

// Error numbers of the conversion.
inline constexpr int kHandFehlerDatum = 31;          // Anfang or Ende outside 1948..2047
inline constexpr int kHandFehlerBreite = 35;         // an interval's value too wide (from WriteMD)
inline constexpr int kHandFehlerIntervall = 36;      // interval below 1
inline constexpr int kHandFehlerZiel = 102;          // the target cannot be created
inline constexpr int kHandFehlerUnvollstaendig = 104;
inline constexpr int kHandFehlerAbbruch = 5000;
// Not in px.err: the driver shows its own message for these two.
inline constexpr int kHandFehlerKeineZeile = 1001;   // no complete row
inline constexpr int kHandFehlerZeitraum = 1002;     // more than kHandMaxTage between start and end

inline constexpr std::int32_t kHandMaxTage = 18260;

// The cell checks: the text the cell keeps, '' when refused.
std::string HandDatumText(std::string_view text);
std::string HandZeitText(std::string_view text);
std::string HandWertText(std::string_view text, char dezimal);

// The readers behind them. A date sets Tag, Monat and a four-digit Jahr; a
// time Stunde, Minute and Sekunde (24:00 stays 24:00); false when refused,
// leaving D or wert as they were.
bool LiesHandDatum(std::string_view text, TDatumZeit& D);
bool LiesHandZeit(std::string_view text, TDatumZeit& D);
bool LiesHandWert(std::string_view text, double& wert);

// One row of the table: the texts of its date, time and value cells.
struct THandZeile {
    std::string Datum, Zeit, Wert;
};

// A complete row: its date, time and value all read. The time comes back
// normalised (24:00 as 00:00 of the next day).
bool LiesHandZeile(const THandZeile& z, TDatumZeit& zeit, double& wert);

struct THandOptionen {
    std::int32_t Intervall = 1;   // minutes of the MD file
    bool NullSaetze = false;      // write all-zero data lines too
    bool AusfallWerte = false;    // a negative amount begins an outage
};

// What a conversion did, for the caller's messages.
struct THandErgebnis {
    TDatumZeit Anfang, Ende;      // the span as handed to the writer
    std::size_t Zeilen = 0;       // complete rows
    std::size_t Gebucht = 0;      // amounts booked (mode 2)
    std::size_t Ausfaelle = 0;    // outages begun (mode 4)
};

// The rows that hold something but are not complete: the conversion leaves
// them out. Erste is the index of the first of them.
struct THandLuecken {
    std::size_t Anzahl = 0;
    std::size_t Erste = 0;
};
THandLuecken UnvollstaendigeZeilen(const std::vector<THandZeile>& zeilen);
// The note before the conversion; nummer is the table's number of the first
// such row.
std::string UnvollstaendigMeldung(std::size_t anzahl, std::size_t nummer);

// Writes the complete rows into the MD file ziel. Station, Name, Zeilen,
// Kennung, X, Y and Z come from kopf (the writer normalises the station).
// The resolution is 1/100 mm up to 15 minutes, 1/10 mm above.
//
// Returns 0, or
//   1001 (kHandFehlerKeineZeile), 1002 (kHandFehlerZeitraum), 31, 36:
//        found before anything is created; nothing on disk changes;
//   102  ziel cannot be created;
//   35   an interval's value is too wide for its five columns: its end
//        through link.Meldung (BreiteMeldung), the target is not written;
//   104  a write failed midway: the incomplete file is gone;
//   5000 Escape (polled every 1024 rows): the target is not written.
// A file the name held before stays as it was after every error.
int ConvertHandToMD(const std::vector<THandZeile>& zeilen, const std::string& ziel,
                    const TMD_Kopf& kopf, const THandOptionen& opt,
                    TUserLink& link = StillerLink(), THandErgebnis* ergebnis = nullptr);

}  // namespace px
