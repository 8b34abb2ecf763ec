// "DAT ---> ASCII-Tabelle": a Thies DAT recorder file as a printable table of
// 73 columns, framed with box-drawing characters, one row per record with its
// day sum and the running total, in pages for single sheets or as one
// endless table.
//
// The table is code page 437, the code page of the printers it is made for:
// the frame is written as its own bytes, and every text that comes from the
// user or the file system (file names, station, name) goes from
// Windows-1252 through Cp437AusAnsi. Rows are written as the source is read,
// so memory does not grow with the source.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/userlink.h"

namespace px {

// Error numbers of the engine.
inline constexpr int kTabFehlerZeile = 20;           // a line longer than any DAT line: no table
inline constexpr int kTabFehlerZielIstQuelle = 101;
inline constexpr int kTabFehlerZiel = 102;           // the table cannot be created
inline constexpr int kTabFehlerQuelle = 103;         // the source cannot be opened or read
inline constexpr int kTabFehlerUnvollstaendig = 104; // the table could not be written whole

// Paper kinds: single A4 sheets, single 12-inch sheets, endless paper.
inline constexpr std::uint8_t kPapierA4 = 2;
inline constexpr std::uint8_t kPapierZoll12 = 4;
inline constexpr std::uint8_t kPapierEndlos = 6;

// Every frame and row line is this long while its numbers fit their fields.
inline constexpr std::size_t kTabBreite = 73;

// One Windows-1252 byte in code page 437: bytes below 80 hex stay, the 54
// characters both code pages have take their code page 437 byte, the others
// (and the five bytes Windows-1252 leaves undefined) become '?'.
const std::array<unsigned char, 256>& Cp437Tabelle();
std::string Cp437AusAnsi(std::string_view ansi);

// One parsed DAT line.
struct TDatSatz {
    TDatumZeit Zeit;
    double Wert = 0.0;
};

// Bits of ReadDatSatz's status; 0 when the line read cleanly.
inline constexpr std::uint8_t kDatSatzWertRest = 0x01;    // the value has characters past its readable part
inline constexpr std::uint8_t kDatSatzZeitFehlt = 0x20;   // date or time does not read
inline constexpr std::uint8_t kDatSatzLeer = 0x80;        // nothing after the first field
// A line with one of these bits gives no row.
inline constexpr std::uint8_t kDatSatzOhneZeile = kDatSatzZeitFehlt | kDatSatzLeer;

// One DAT line: blank-separated fields (runs of blanks count as one, leading
// blanks ignored); field 1 unused, field 2 the value (its readable leading
// part when the rest does not read), field 3 the date (at most 10
// characters, ParseDatumFrei), then the time from the first 8 characters of
// the rest of the line without blanks (ParseZeitKurz). The year is completed
// by NormalizeJahr. Returns the status bits above.
std::uint8_t ReadDatSatz(std::string_view zeile, TDatSatz& satz);

// The texts of the table that the engine cannot take from its files.
struct TTabTexte {
    // The source and the target as the user reads them (Windows-1252; the
    // path is dropped). Empty: the file's own name through AnsiPfad.
    std::string Quelle;
    std::string Ziel;
    // The creation date, "dd.mm.yyyy" (HeuteText).
    std::string Heute;
};

// Writes the table of the DAT file Quelle to Ziel. Kopf gives the station
// and the name of the header; Papier is kPapierA4 (56 rows a page),
// kPapierZoll12 (58) or kPapierEndlos (no page breaks). Lines that give no
// row (see kDatSatzOhneZeile) are skipped: they book nothing. The progress
// goes through link: one Step and the item "Bearbeite Zeile n." per source
// line; there is no Escape. Fehler is 0 or 101 (Ziel is the source; nothing
// is created), 102, 103, 104 (write failed; the cut table is removed and a
// file of its name before stays as it was), 20 (a line of more than 64 KiB:
// the source is read no further and no table stays).
void ConvertDatToTab(const std::string& Quelle, const std::string& Ziel, const TKonvOptionen& Opt,
                     const TMD_Kopf& Kopf, std::uint8_t& Papier, int& Fehler, const TTabTexte& Texte,
                     TUserLink& link = StillerLink());

// The proposed name of the table: day, month and year of the start, two
// digits each ('010203' for 01.02.03 or 01.02.2003), made unique with the
// extension "TAB" in verzeichnis by FreeDateiName: '010203_0.TAB'.
std::string TabNamenVorschlag(const TDatumZeit& anfang, const std::string& verzeichnis);

}  // namespace px
