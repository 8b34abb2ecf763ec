// The ED and ES/LAWA formats: day records of recording rain gauges. Every
// reader of these files (recognisers, period readers, the conversion to MD,
// the precipitation sum, the diagram and spreadsheet readers) takes
// its columns and rules from here.
//
// Text lines, trailing blanks ignored, columns counted from 1. A file is a
// run of measuring days (07:30 of a date to 07:30 of the next, the morning
// hours written as 24..31 of the same date). Each day opens with a day
// header line holding its date, its start time and its total; data lines
// follow, each with its own date and, from a fixed column on, groups of 8
// characters without separators: hour (2), minute (2), value (4, right
// aligned). The first group is read when the line is longer than its start
// column, each further one when the line reaches two characters into it.
// Years have two digits.
//
//                          ED                        ES/LAWA
//   file probe, line 1     "KOPF" in 47-50           "67" in 1-2
//   day header             "KOPF" in 47-50           "1" in 15-16, blanks ignored
//   header date            day 6-7, month 8-9,       year 35-36, month 37-38,
//                          year 10-11                day 39-40
//   header start time      hour 28-29, minute 30-31  hour 41-42, minute 43-44
//                          (blank hour: 07:30)       (blank hour: 07:30)
//   day total (0.1 mm)     38-42                     49-52
//   data line date         day 6-7, month 8-9,       year 19-20, month 21-22,
//                          year 10-11                day 23-24
//   first group            column 15                 column 25
//   value                  running reading of the    amount of the group,
//                          day, 0.1 mm               0.01 mm
//   marks                  9998, 9999 and negatives  8888..9998 and negatives;
//                                                    9999 is an explicit 0
//   linear split           values below 9998         values below 8888
//   no period: error       21                        23
//
// A measuring day holds the data lines dated with its header's date and, for
// its morning hours up to 07:30, those dated with the next date (the hours
// then written 00..07); a data line of any other date belongs to none of the
// file's days.
//
// Numbers are read by the program's integer conversion (leading blanks
// skipped, anything after the digits an error); the hour of a day header
// with its blanks removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "foundation/datetime.h"

namespace px {

enum class TEDESArt { ED, ES };

// Columns von..bis, counted from 1, both included.
struct TSpalten {
    std::size_t Von = 0, Bis = 0;
};

struct TEDESFormat {
    TEDESArt Art;
    TSpalten DateiMarke;               // line 1 holds DateiMarkeText here
    std::string_view DateiMarkeText;
    TSpalten KopfMarke;                // a day header holds KopfMarkeText here
    std::string_view KopfMarkeText;
    bool KopfMarkeOhneBlanks;          // blanks in the mark's columns ignored
    TSpalten KopfTag, KopfMonat, KopfJahr, KopfStunde, KopfMinute;
    TSpalten Tagessumme;               // tenths of a millimetre
    TSpalten Tag, Monat, Jahr;         // of a data line
    std::size_t ErsteGruppe;           // column of a data line's first group
    bool Zaehler;                      // values are the day's running reading (ED)
    std::int32_t Teiler;               // values per millimetre
    std::int32_t MarkeAb;              // values from here up are marks; the split stays below
    std::int32_t ExpliziteNull;        // a mark that means 0 (ES 9999); -1: none
    int ZeitraumFehler;                // error number of a file without a period
    // The three date fields side by side, in the same order in a header and
    // in a data line: one date compared as text.
    TSpalten KopfDatum, Datum;
};

inline constexpr TEDESFormat kEDFormat{
    TEDESArt::ED, {47, 50}, "KOPF", {47, 50}, "KOPF", false,
    {6, 7}, {8, 9}, {10, 11}, {28, 29}, {30, 31}, {38, 42},
    {6, 7}, {8, 9}, {10, 11}, 15, true, 10, 9998, -1, 21, {6, 11}, {6, 11}};

inline constexpr TEDESFormat kESFormat{
    TEDESArt::ES, {1, 2}, "67", {15, 16}, "1", true,
    {39, 40}, {37, 38}, {35, 36}, {41, 42}, {43, 44}, {49, 52},
    {23, 24}, {21, 22}, {19, 20}, 25, false, 100, 8888, 9999, 23, {35, 40}, {19, 24}};

namespace edesdetail {
constexpr bool DatumNebeneinander(TSpalten alle, TSpalten a, TSpalten b, TSpalten c) {
    return alle.Von == a.Von && a.Bis + 1 == b.Von && b.Bis + 1 == c.Von && c.Bis == alle.Bis &&
           a.Bis - a.Von == 1 && b.Bis - b.Von == 1 && c.Bis - c.Von == 1;
}
}  // namespace edesdetail
static_assert(edesdetail::DatumNebeneinander(kEDFormat.KopfDatum, kEDFormat.KopfTag, kEDFormat.KopfMonat,
                                             kEDFormat.KopfJahr) &&
              edesdetail::DatumNebeneinander(kEDFormat.Datum, kEDFormat.Tag, kEDFormat.Monat, kEDFormat.Jahr));
static_assert(edesdetail::DatumNebeneinander(kESFormat.KopfDatum, kESFormat.KopfJahr, kESFormat.KopfMonat,
                                             kESFormat.KopfTag) &&
              edesdetail::DatumNebeneinander(kESFormat.Datum, kESFormat.Jahr, kESFormat.Monat, kESFormat.Tag));

inline const TEDESFormat& EDESFormat(TEDESArt art) {
    return art == TEDESArt::ED ? kEDFormat : kESFormat;
}

// A group: hour (2), minute (2), value (4).
inline constexpr std::size_t kEDESGruppe = 8;
// The start of a day whose header leaves the hour blank.
inline constexpr std::int32_t kEDESStartStunde = 7;
inline constexpr std::int32_t kEDESStartMinute = 30;
// A measuring day ends at 31:30 of its date.
inline constexpr std::int32_t kEDESEndeStunde = 31;
inline constexpr std::int32_t kEDESEndeMinute = 30;

// Line 1 of a file of the format.
bool IsEDESDateiMarke(const TEDESFormat& f, std::string_view zeile1);
bool IsTagesKopf(const TEDESFormat& f, std::string_view zeile);
// A group starts at column spalte.
inline bool HatGruppe(std::string_view zeile, std::size_t spalte) { return zeile.size() > spalte; }

// What a field read gave: 0, or the error number of a field that is not a
// number: 31 date, 32 time, 30 value.
inline constexpr int kEDESFeldDatum = 31;
inline constexpr int kEDESFeldZeit = 32;
inline constexpr int kEDESFeldWert = 30;

// Date of a day header; hour, minute and seconds are left alone.
int LiesKopfDatum(const TEDESFormat& f, std::string_view zeile, TDatumZeit& t);
// Date and start time of a day header (seconds 0), not yet checked.
int LiesKopfZeit(const TEDESFormat& f, std::string_view zeile, TDatumZeit& t);
// Date of a data line; hour, minute and seconds are left alone.
int LiesZeilenDatum(const TEDESFormat& f, std::string_view zeile, TDatumZeit& t);
// Hour and minute of the group at column spalte into t, its value into wert.
int LiesGruppe(std::string_view zeile, std::size_t spalte, TDatumZeit& t, std::int32_t& wert);
// Hour and minute of the group at column spalte alone.
int LiesGruppenZeit(std::string_view zeile, std::size_t spalte, TDatumZeit& t);
// The day total of a header, in tenths of a millimetre; false when it is no number.
bool LiesTagessumme(const TEDESFormat& f, std::string_view zeile, std::int32_t& zehntel);

// A date the program can place: a calendar date of 1948..2047 (two-digit
// years completed), a time of hours 0..39 and minutes 0..60.
bool IsEDESDatumOk(const TDatumZeit& t);
bool IsEDESZeitOk(const TDatumZeit& t);

// The measuring day of a day header and the data lines under it. A line
// dated outside it (or a group of the next date after 07:30) would place its
// values days or decades away from the day it stands in: the readers stop
// there with 31 (kEDESFeldDatum).
//
// Days from a header's date to a data line's, both calendar dates of
// 1948..2047 (IsEDESDatumOk), negative for a line dated before its header.
std::int64_t MesstagTage(const TDatumZeit& kopf, const TDatumZeit& zeile);
// A data line dated tage days after its header may hold groups of its day.
inline bool IsMesstagDatum(std::int64_t tage) { return tage == 0 || tage == 1; }
// A group at stunde:minute of such a line lies within the day: any time on the
// header's date, up to the day's end (07:30) on the next.
inline bool IsImMesstag(std::int64_t tage, std::int32_t stunde, std::int32_t minute) {
    return tage == 0 || (tage == 1 && std::int64_t{stunde} * 60 + minute <=
                                          (kEDESEndeStunde - 24) * 60 + kEDESEndeMinute);
}
// A day header's date as the text of its three fields, so a loop over every
// line can tell a data line of the header's date without reading a number.
class TKopfDatumText {
public:
    static constexpr std::size_t kBreite = 6;
    void Setze(const TEDESFormat& f, std::string_view kopf) {
        da_ = kopf.size() >= f.KopfDatum.Bis;
        if (da_) std::memcpy(text_, kopf.data() + f.KopfDatum.Von - 1, kBreite);
    }
    // The data line's date fields hold the same text.
    bool Gleich(const TEDESFormat& f, std::string_view zeile) const {
        return da_ && zeile.size() >= f.Datum.Bis &&
               std::memcmp(zeile.data() + f.Datum.Von - 1, text_, kBreite) == 0;
    }
    bool Da() const { return da_; }
    std::string_view Text() const { return {text_, kBreite}; }

private:
    char text_[kBreite] = {};
    bool da_ = false;
};

// How a value counts.
enum class TEDESWertArt {
    Menge,   // a reading or amount
    Marke,   // an outage mark
    Null,    // a mark meaning 0
};
// An ED reading (Menge) is what the next rise counts from, a falling one too;
// a mark leaves the reading before it in place, so the reading after an
// outage counts only its own rise.
inline TEDESWertArt WertArt(const TEDESFormat& f, double wert) {
    if (f.ExpliziteNull >= 0 && wert == f.ExpliziteNull) return TEDESWertArt::Null;
    return wert >= f.MarkeAb || wert < 0 ? TEDESWertArt::Marke : TEDESWertArt::Menge;
}

}  // namespace px
