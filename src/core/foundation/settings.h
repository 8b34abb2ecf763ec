// The user's settings for the whole run: the conversion options, the diagram
// settings, the memory of the date tools, the window scaling mode and the
// start directories of the file dialogs. Every tool takes the records by
// reference and writes its choices back, so a choice made in one tool is the
// default of the next. InitEinstellungen sets every default; the settings
// file then overwrites what it saved.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace px {

// Options of the text conversions and MD tools. Integer fields are 32 bits
// wide so that every value their dialogs and the settings file allow fits.
struct TKonvOptionen {
    // Column separator, up to 2 characters: TAB, blank, ",", ";", "|", "M"
    // (blanks and TABs mixed); any other character selects fixed columns.
    std::string Trenner = "\t";
    std::int32_t Dezimalkomma = 1;            // 1 decimal comma in text output, 0 point
    std::int32_t ErsteDatenzeile = 1;         // 1-based first data line of a text import
    std::int32_t TrennerZusammenfassen = 1;   // 1: a run of separators counts as one
    std::int32_t NullSaetze = 0;              // non-zero: write all-zero MD lines
    std::int32_t WertPos = 1;                 // fixed columns: first column and length
    std::int32_t WertLaenge = 3;
    std::int32_t DatumPos = 5;
    std::int32_t DatumLaenge = 8;
    std::int32_t ZeitPos = 14;
    std::int32_t ZeitLaenge = 5;
    std::int32_t WertSpalte = 3;              // separated columns: field numbers
    std::int32_t DatumSpalte = 1;
    std::int32_t ZeitSpalte = 2;
    std::int32_t Intervall = 5;               // interval of a target MD file, minutes
    std::int32_t NAufteilungBis = 15;         // linear split limit, minutes (dialog: 1..300)
    double Faktor = 1.0;                      // factor applied to each value
    std::int32_t Zeitversatz = 0;             // minutes subtracted from each time stamp
    std::int32_t SekundenRundung = 1;         // 0 cut, 1 from 31 s up, 2 any seconds to next minute
    std::int32_t DatumFormat = 0;             // date layout 0..13 of the text import
    bool Summenwerte = false;                 // values are a running counter
    bool AusfallWerte = true;                 // negative values mark outages
    std::int32_t KoordSystemIndex = 0;        // 0 "GKK", 1 "ORT", 2 "GEO"
    bool StartZeileImmer = false;             // write the first MD line even when all zero
    bool AusfallVorKennung = true;            // ZRX: outage back to the last value before it
    bool AusfallNachKennung = true;           // ZRX: outage up to the next value after it
};

// Diagram settings. The arrays hold files 1..4 at indices 0..3.
struct TGrafikDatenRec {
    std::array<std::string, 4> Datei{"*.*", "*.*", "*.*", "*.*"};
    // Start of each strip, 'dd.mm.yyyy' (up to 10 characters); InitEinstellungen
    // sets today.
    std::array<std::string, 4> StartDatum;
    std::array<std::string, 4> StartZeit{"07:30:00", "07:30:00", "07:30:00", "07:30:00"};
    std::array<bool, 4> StartAusDatei{true, true, true, true};   // start at the file's first time
    std::array<bool, 4> Gesperrt{false, false, false, false};    // strip left out
    std::int32_t Intervallbreite = 15;        // diagram interval, minutes
    double NMax = 2.0;                        // top of the value axis, mm
    std::int32_t AnzahlDateien = 1;           // strips taking part
    std::int32_t Grafiktyp = 1;               // 0 sum line, 1 intensity, 2 both
    std::int32_t Regenpause = 180;            // dry minutes that end a rain event (dialog: 1..720)
    bool SchwarzWeiss = false;                // black-and-white palette
};

extern TKonvOptionen KonvOptionen;
extern TGrafikDatenRec GrafikDaten;

// Memory of the date tools.
extern std::int32_t LetzteTageszahl;     // last day number
extern std::int32_t LetztesJahr;         // last year
extern std::int32_t AktDatumBeimStart;   // 1: the day-number tool starts with today

extern std::int32_t DPIModus;            // window scaling mode 0..5

// Start directories of the file dialogs; a directory that is not empty ends
// with "/". Only the settings file and the path dialog set them.
extern std::string PfadDAT;   // "*.DAT" (DAT tools)
extern std::string PfadXLN;   // "*.XLN" (column exports)
extern std::string PfadTAB;   // "*.TAB" (DAT table)
extern std::string PfadTXT;   // "*.TXT" (text import and outputs)
extern std::string PfadMD;    // MD sources and targets
extern std::string PfadSM;    // SMUSI files, ZRX sources
extern std::string PfadED;    // ED and LWA files
extern std::string PfadBIN;   // "*.BIN"; kept and saved, used by no tool
extern std::string PfadES;    // ES sources; neither saved nor edited

// Gives every record and variable above its default; the diagram start dates
// become today. Called once at start-up, before the settings file is read.
void InitEinstellungen();

}  // namespace px
