// The diagram picture without any window: where the strips lie, the two
// palettes, and what is drawn as a list of lines, rectangles, texts and
// triangles. The Qt side (gui/diagram/diagrammmaler.h) only paints such a
// list, on the screen, a printer or a picture alike, and measures texts
// for it.
//
// Pixels: x to the right, y downwards, (0, 0) the picture's top left corner.
// Texts are measured in pixel sizes (the design's 6, 8 and 10 points at 96
// pixels per inch), so a text measures the same on every device.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/colorconv.h"
#include "foundation/datetime.h"

namespace px {

inline constexpr int kDiaBildBreite = 905;
inline constexpr int kDiaBildHoehe = 468;
inline constexpr int kDiaLinkerRand = 50;
inline constexpr int kDiaMaxStreifen = 4;

// Text sizes in pixels.
inline constexpr int kDiaSchrift6 = 8;
inline constexpr int kDiaSchrift8 = 11;
inline constexpr int kDiaSchrift10 = 13;

struct TDiagrammPalette {
    TColor Hintergrund, Balken, Hervorhebung, Marke, DateiName, Achsen, HauptStrich, NebenStrich,
        Summenlinie, TypText, WertText, Rahmen, Raster;
};
const TDiagrammPalette& DiagrammPalette(bool schwarzWeiss);

// The strips in a picture (Initialisierung).
struct TDiagrammGeometrie {
    int Breite = kDiaBildBreite, Hoehe = kDiaBildHoehe;
    int AnzSlots = 0;
    int StreifenHoehe = 0, BalkenBereich = 0;
    std::array<int, kDiaMaxStreifen> Oben{};
    int LinkerRand = kDiaLinkerRand;
    int PixelProIntervall = 8;

    int Basis(int j) const { return Oben[static_cast<std::size_t>(j)] + StreifenHoehe; }
    int X(int i) const { return LinkerRand + i * PixelProIntervall; }
    int XEnde() const { return X(96); }
};
// anzSlots 0..4; with none the strips have no height.
TDiagrammGeometrie DiagrammGeometrie(int breite, int hoehe, int anzSlots);

struct TDiagrammElement {
    enum class TArt : std::uint8_t {
        Linie,     // (X1, Y1) to (X2, Y2), both ends drawn, pen width Breite
        Flaeche,   // filled; X1, Y1 included, X2, Y2 excluded
        Text,      // top left at (X1, Y1) on its background colour
        Dreieck,   // filled: (X1 - X2/2, Y1 + X2/2), (X1 - X2/2 + X2, Y1 + X2/2), (X1, Y1 + X2/2 - X2)
    };
    TArt Art = TArt::Linie;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    TColor Farbe = clBlack;
    TColor Hintergrund = clWhite;
    int Breite = 1;
    int Schrift = kDiaSchrift8;   // pixel size
    bool Fett = false;
    std::string Text;             // Windows-1252
    bool operator==(const TDiagrammElement&) const = default;
};
using TDiagrammZeichnung = std::vector<TDiagrammElement>;

// Text measures of the device: width of a text and line height, in pixels.
struct TDiagrammMass {
    std::function<int(int schrift, bool fett, std::string_view text)> Breite;
    std::function<int(int schrift, bool fett)> Hoehe;
};

// What the frame of a strip shows.
struct TDiagrammRahmen {
    std::int32_t Grafiktyp = 1;
    std::int32_t Intervallbreite = 15;
    double NMax = 2.0;
    std::array<std::string, kDiaMaxStreifen> Dateien;
};

// The graph type's label and its unit line.
std::string GrafiktypText(std::int32_t typ);
std::string GrafiktypEinheit(std::int32_t typ);

// The label of the value range's middle line: the half as it is, with one
// decimal or two ("0.25" for a range of 0.5 mm), "." as the decimal point.
std::string NMaxHalbText(double nmax);

// The frame drawn before the data (BildschirmAufbau): background, border,
// separators, and per strip the ticks, axes, grid and labels.
void BildschirmAufbau(TDiagrammZeichnung& z, const TDiagrammGeometrie& g, const TDiagrammPalette& p,
                      const TDiagrammRahmen& r, const TDiagrammMass& m);

// How high a value stands in the strip: never below the base line, at most
// the value range; clipped when above the range. nmax counts as 0.1 mm at
// least.
struct TBalkenHoehe {
    int Hoehe = 0;
    bool Gekappt = false;
};
TBalkenHoehe BalkenHoehe(double mm, double nmax, int balkenBereich);

struct TDiaPunkt {
    int X = 0, Y = 0;
};

// One interval of strip j (BalkenZeichnen): start in any form, number i,
// value in mm, the gap and end flags. summenlinie: draw the sum line (graph
// types 0 and 2), else a bar. letzterPunkt carries the sum line from one
// interval to the next.
void BalkenZeichnen(TDiagrammZeichnung& z, const TDiagrammGeometrie& g, const TDiagrammPalette& p,
                    const TDiagrammMass& m, int j, const TDatumZeit& intervallStart, int i, double mm,
                    bool luecke, bool ende, bool summenlinie, double nmax, TDiaPunkt& letzterPunkt);

// The bar of interval i highlighted in farbe, with the
// value's text (as the screen shows it) beside it in the highlight colour.
void _1BalkenZeichnen(TDiagrammZeichnung& z, const TDiagrammGeometrie& g, const TDiagrammPalette& p,
                      int j, int i, double mm, double nmax, TColor farbe, const std::string& text);

// "...nicht gefunden oder falsches Format !" centred in strip j.
void NichtGefundenText(TDiagrammZeichnung& z, const TDiagrammGeometrie& g, const TDiagrammPalette& p,
                       const TDiagrammMass& m, int j);

}  // namespace px
