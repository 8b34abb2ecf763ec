// The diagram window's controls without the window: the two preset groups
// and the edits' limits, where a click on the picture lands, which strip the
// wheel moves, the texts of the click query, and the start a file gives its
// strip (the file change and the options dialog's checks).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "diagram/diagrammbild.h"
#include "diagram/diagrammleser.h"
#include "foundation/datetime.h"
#include "foundation/settings.h"

namespace px {

// ---- presets and limits

// "IB [min]": the widths of items 0..7.
inline constexpr std::array<std::int32_t, 8> kBreitenVorgaben{1, 5, 10, 15, 30, 60, 120, 1440};
// "N [mm]": the ranges of items 0..7.
inline constexpr std::array<double, 8> kNMaxVorgaben{0.5, 1.0, 1.5, 2.0, 2.5, 5.0, 10.0, 20.0};

// The item of a width; -1 for a width no item has.
int BreitenVorgabe(std::int32_t breite);
// The item whose value written with width 3 and 1 decimal equals the range
// written so ("2.0" for 2.04); -1 for none.
int NMaxVorgabe(double nmax);

// What the window's and the options' edits take.
inline constexpr std::int32_t kIntervallMin = 1;
inline constexpr std::int32_t kIntervallMax = 6000000;
inline constexpr double kNMaxMin = 0.1;
inline constexpr double kNMaxMax = 200.0;

// ---- clicks and the wheel

// What a left click on the picture does.
enum class TDiaKlickArt : std::uint8_t {
    Nichts,
    Vor,          // right of the plot: the strip one interval forward
    Zurueck,      // left of the plot: one interval back
    Abfrage,      // in the plot: the query of the interval
    Grafiktyp,    // the graph-type label: focus to the value-range edit
    Dateiname,    // the file name: file change
    Breite,       // the interval-width label: focus to the interval-width edit
};

struct TDiaKlick {
    TDiaKlickArt Art = TDiaKlickArt::Nichts;
    int Streifen = -1;   // 0-based
};

// Text measures the regions use, in the picture's font (size 8, regular):
// the height of "X", the graph type's label, "Zeitintervallbreite".
struct TDiaKlickMasse {
    int Th = 0;
    int TypBreite = 0;
    int BreiteText = 0;
};
TDiaKlickMasse KlickMasse(const TDiagrammMass& m, std::int32_t grafiktyp);

// The region under (x, y) in picture pixels; bounds included, strips in
// order, and in a strip the first region of: right of the plot, left of it,
// in it (all from the strip's top + 35 down to its top + the last strip's
// band), the graph-type label, the file name, the interval-width label.
TDiaKlick KlickBereich(const TDiagrammGeometrie& g, const TDiaKlickMasse& m, int x, int y);

// The strip the wheel moves with the mouse at picture y: the first whose
// top + the last strip's band lies below y; -1 below the picture (all
// strips move then).
int StreifenUnterMaus(const TDiagrammGeometrie& g, int y);

// ---- the query's texts

// The event written into the picture: "Regen   vom dd.mm.yy, hh:mm Uhr    bis
// ... Uhr    mit " summe " mm Niederschlag, Dauer: hh:mm:ss". summe: the
// event's rain as the screen writes it (width 5, 2 decimals).
std::string EreignisText(const TDiaEreignis& e, const std::string& summe);

// Status panel 2: "Intervallnr. i von: hh:mm Uhr bis: hh:mm Uhr, dd.mm.yy",
// the start in calendar form, the end (start + width) in rain-day form with
// its date.
std::string IntervallText(int i, const TDatumZeit& start, std::int32_t breite);

// ---- a file's start

// The first time of a file by the period readers in the order ED, MD, ES,
// SM; false when none accepts it.
bool DiaDateiAnfang(const std::string& datei, TDatumZeit& anfang);

// A start into the settings' texts: datum := 'dd.mm.yy' when the date is
// valid, and then zeit := 'hh:mm' when the time is valid too. 0; 31 for a
// date that is not valid (nothing is set); 32 for a time that is not.
int DiaStartTexte(const TDatumZeit& start, std::string& datum, std::string& zeit);

// ---- the options dialog

// The date and time a stored start shows in the dialog's pickers: 01.01.2000
// 00:00:00 read over by the start's texts, hours beyond 23 carried into the
// next day; four-digit year. A start that names no calendar day shows
// 01.01.2000 00:00.
TDatumZeit GrafikStartAnzeige(const std::string& datum, const std::string& zeit);

// On "Anzeigen": every file whose name is empty or holds "*" or "?" is
// locked; AnzahlDateien := the files left unlocked.
void SperreUnbenutzte(TGrafikDatenRec& r);

// The check of unlocked file k (0-based) on "Anzeigen": its start becomes
// the file's first time ("Start aus Datei lesen") or the dialog's date and
// time (seconds dropped). 0, 20 (no period reader accepts the file), 31 or
// 32 (a start that is not valid).
int PruefeGrafikDatei(TGrafikDatenRec& r, int k, const TDatumZeit& dialogStart);

}  // namespace px
