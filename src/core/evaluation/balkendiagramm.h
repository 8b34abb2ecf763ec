// The bar chart of the rain series without any window: where the title, the
// axis titles, the ticks and their labels and the bars go on a surface of a
// given size, and the way back from a pixel to the values (zoom). The Qt side
// (gui/evaluation/balkenchart.h) paints a layout on the screen, the printer,
// a bitmap or a metafile alike and only measures texts for it.
//
// Pixels: x to the right, y downwards, (0, 0) the top left corner of the
// surface. Rectangles are right and bottom exclusive.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/colorconv.h"

namespace px {

struct TDiaBereich {
    double Min = 0;
    double Max = 1;
    bool operator==(const TDiaBereich&) const = default;
};

// What the chart shows.
struct TBalkenDaten {
    struct TBalken {
        double X = 0;        // centre
        double Hoehe = 0;
        std::string Label;   // shown on the bottom axis below the bar
    };
    std::string Titel;
    std::string TitelX;      // bottom axis
    std::string TitelY;      // left axis, read from bottom to top
    std::vector<TBalken> Balken;
    double BalkenBreite = 1;   // in x units
    TColor BalkenFarbe = clBlack;
    TDiaBereich X, Y;          // axis ranges; an empty range shows Min..Min + 1
};

enum class TDiaSchrift : std::uint8_t { Titel, AchsenTitel, Beschriftung };
enum class TDiaH : std::uint8_t { Links, Mitte, Rechts };
enum class TDiaV : std::uint8_t { Oben, Mitte, Unten };

// A text placed by one point of its box: the point is the box's left, centre
// or right edge and its top, middle or bottom. A vertical text is turned to
// be read from bottom to top, around its anchor, which is its centre.
struct TDiaText {
    int X = 0, Y = 0;
    std::string Text;
    TDiaSchrift Schrift = TDiaSchrift::Beschriftung;
    TDiaH H = TDiaH::Links;
    TDiaV V = TDiaV::Oben;
    bool Senkrecht = false;
    bool operator==(const TDiaText&) const = default;
};

struct TDiaRechteck {
    int Links = 0, Oben = 0, Rechts = 0, Unten = 0;
    TColor Fuellung = clWhite;
    bool operator==(const TDiaRechteck&) const = default;
};

struct TDiaLinie {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool operator==(const TDiaLinie&) const = default;
};

// The output device's measures.
struct TDiaMass {
    // Width of a text in a font, in pixels.
    std::function<int(TDiaSchrift, const std::string&)> TextBreite;
    std::array<int, 3> TextHoehe{13, 13, 13};   // line height per font
    int Einheit = 1;              // pixels per screen pixel (printer: more)
    char Dezimalzeichen = '.';    // of the numbers on the value axis
};

struct TDiaLayout {
    int Breite = 0, Hoehe = 0;
    TDiaRechteck Flaeche;            // the plot area between the axes
    TDiaBereich X, Y;                // the ranges shown
    std::vector<TDiaRechteck> Balken;   // outlined, cut to the plot area
    std::vector<TDiaLinie> Linien;      // axes and ticks
    std::vector<TDiaText> Texte;
    int Strich = 1;                  // width of the lines and outlines

    double PixelX(double wert) const;
    double PixelY(double wert) const;
    double WertX(double pixel) const;
    double WertY(double pixel) const;
};

TDiaLayout LayoutBalken(const TBalkenDaten& d, int breite, int hoehe, const TDiaMass& m);

// The ranges of the rectangle dragged from (x1, y1) to (x2, y2), cut to the
// plot area. False (nothing changes) unless the drag went right and down by
// a few pixels at least.
bool ZoomBereich(const TDiaLayout& l, int x1, int y1, int x2, int y2, TDiaBereich& x,
                 TDiaBereich& y);

// A tick step of 1, 2 or 5 times a power of ten that divides the span into
// at most maxTicks steps (at least one).
double TickSchritt(double spanne, int maxTicks);

}  // namespace px
