// The precipitation sum of an ED or ES/LAWA file: the day totals of its day
// headers added up (formats: foundation/edesformat.h). Outage marks add
// nothing: an ED total of 9998 or more or below 0; an ES total of 8888 to
// 9998 or below 0; the ES total 9999 is an explicit 0. The values of the
// data lines are not read, but their dates are held against their header's
// measuring day: a total is that day's only when its lines are.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/edesformat.h"
#include "foundation/userlink.h"

namespace px {

inline constexpr int kEDESSummeFehlerZahl = 30;    // a day total is no number (a blank one too)
inline constexpr int kEDESSummeFehlerDatum = 31;   // a data line dated outside its header's measuring day
inline constexpr int kEDESSummeFehlerAbbruch = 5000;

// Which format a file is by content, ES first; false for neither.
bool EDESArtVon(const std::string& datei, TEDESArt& art);

// The sum in mm; 0 whenever Fehler is not 0: the format's ZeitraumFehler
// (21 ED, 23 ES) for a file without a period, 30, 31, 5000. A file that cannot be opened
// gives the message "Kann" CR path CR "nicht öffnen." CR and 0 with Fehler
// 0. A day total that is no number gives 30 with the message "Fehler beim
// Lesen in Zeile: n" CR "Datei: " path CR. A data line with groups whose date
// (where its fields are numbers) is no calendar date or lies outside the
// measuring day of the day header before it, or a group of the next date
// after 07:30, gives 31 with the messages "unzulässiges Datum: " dd.mm.yy CR
// "in Zeile: " n CR and the one of 30. Progress through link: one Step and
// the item "Bearbeite Zeile n." per line, Escape (5000) polled after each
// line.
double ReadEDESSumme(const std::string& datei, TEDESArt art, int& Fehler,
                     TUserLink& link = StillerLink());

}  // namespace px
