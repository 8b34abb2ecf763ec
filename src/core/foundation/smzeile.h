// The SMUSI hour file ("SM", extensions .sm and .reg), line by line: the
// rules every reader and writer of the format shares.
//
// A text file, lines ended by CR LF: three header lines (as written, the
// station padded to 5 characters and a free comment), then hour lines in time
// order, with empty lines between them where no rain fell. An hour line:
//
//   columns  1-5   station, left aligned, blank-filled
//            6-7   day, right aligned
//            8     blank
//            9-10  month, right aligned
//            11    blank
//            12-15 year, four digits
//            16-17 blanks
//            18-20 hour 0..23, right aligned (24 is read as 00 of the next day)
//            21-80 twelve values of five columns, integers, right aligned
//
// Value k (1..12) is the rain of the five minutes that end at the line's hour
// plus 5k minutes, in thousandths of a millimetre. A line is a data line when,
// trailing blanks removed, it has at least 16 characters and blanks in
// columns 8, 11 and 16. Lines of nothing but blanks separate runs of hours,
// and real files have one between the header and the first hour line too.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/datetime.h"

namespace px {

class TextReader;

inline constexpr int kSMKopfZeilen = 3;           // header lines before the first hour line
inline constexpr int kSMWerte = 12;               // values per hour line
inline constexpr int kSMWertMinuten = 5;          // minutes one value covers
inline constexpr std::size_t kSMZeilenLaenge = 80;
inline constexpr std::size_t kSMStationLaenge = 5;
inline constexpr std::int32_t kSMMaxWert = 99999;   // the widest value five columns hold

using TSMWerte = std::array<std::int32_t, kSMWerte>;   // thousandths of a millimetre

// A data line (see above); z with its trailing blanks removed.
bool IstSMDatenZeile(std::string_view z);

// Where every reader of the format finds the first hour line: r opened at the
// start of the file, the three header lines are read, then the lines that
// hold nothing but blanks (control characters count as blanks) are passed
// over. zeile gets the next line, control characters as blanks, trailing
// blanks kept; whether it is an hour line is the caller's test. False when
// the file ends first, a read fails or a line is cut at r's cap (then
// r.LineTooLong()).
bool ErsteSMStundenZeile(TextReader& r, std::string& zeile);

// The time of an hour line as written: day (columns 6-7), month (9-10), year
// (12-15) and hour (19-20), each a whole number with leading blanks at most;
// minute and second 0. The date is not checked. 0, or 31 when day, month or
// year is no number, 32 when the hour is none.
int LiesSMZeit(std::string_view z, TDatumZeit& D);

// The twelve values of an hour line, columns 21 on in fields of five, each a
// decimal number ("." as separator) with leading blanks at most. 0, or 30 when
// a field is empty, blank or no number.
int LiesSMWerte(std::string_view z, std::array<double, kSMWerte>& tausendstel);
// One such field; false when it is empty, blank or no number.
bool LiesSMWert(std::string_view feld, double& tausendstel);

// An hour line into zeile (its old text replaced): the station padded or cut
// to 5, day in 2, month in 3, a blank, the year's digits, two blanks, the hour
// in 3 and each value in 5, right aligned. The minute is not written. Values
// above kSMMaxWert or below -9999 would shift the columns; callers keep them out.
void SMStundenZeile(std::string& zeile, std::string_view station, const TDatumZeit& D,
                    const TSMWerte& werte);

// A header line: the station padded or cut to 5, then the comment.
std::string SMKopfZeile(std::string_view station, std::string_view kommentar);

}  // namespace px
