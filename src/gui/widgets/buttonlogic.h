// Geometry and colours of the oval and the gradient button, apart from any
// window: the elliptic hit test, where glyph and caption go, the bevel arcs,
// the gradient colour table and its bands, and which glyph image is shown.
#pragma once

#include <array>
#include <vector>

#include "foundation/colorconv.h"

namespace px {

enum class TButtonLayout { GlyphBottom, GlyphLeft, GlyphRight, GlyphTop };
enum class TGradientStyle { None, Horizontal, Pyramid, Vertical };
enum class TGradDirection { DownRight, UpLeft };
enum class TGradBorderStyle { Flat, Normal, Single };

struct TPunkt {
    int x = 0;
    int y = 0;
    bool operator==(const TPunkt&) const = default;
};

// Whether pixel (x, y) lies inside the ellipse that fills a w × h control.
// Nothing lies inside a control without area.
bool InEllipse(int x, int y, int w, int h);

struct TGlyphCaptionPlace {
    TPunkt glyph;
    TPunkt caption;
};

// Glyph (gw × gh, 0 × 0 for none) and caption (tw × th, 0 × 0 for none)
// placed in the area from (left, top) to (right, bottom): centred together,
// the glyph on the side that the layout names, Spacing between them, and
// Margin moving the glyph away from the caption.
TGlyphCaptionPlace PlaceGlyphCaption(int left, int top, int right, int bottom, int gw, int gh, int tw,
                                     int th, TButtonLayout layout, int margin, int spacing);

// One bevel ring of the oval button: the upper-left arc runs counter-
// clockwise from `start` over `span` degrees; the lower-right arc is the
// rest of the circle. Angles are parametric on the ring's ellipse, as
// QPainter::drawArc takes them. Empty when the ring has no area.
struct TBevelArc {
    bool valid = false;
    double start = 0;
    double span = 0;
};
TBevelArc BevelArc(int w, int h, int ring);

// 0-based glyph image: 0 normal, 1 disabled, 2 pressed.
int GlyphImage(bool enabled, bool pressed, int numGlyphs);
// The number of images in a glyph strip: width ÷ height when the width is
// a multiple of the height, else 1; at most 4.
int GlyphCount(int width, int height);

// A gradient button's bevel must stay below half its width and height.
bool BevelWidthOk(int bevel, int w, int h);
bool ContrastOk(int contrast);

// The 256 gradient colours: DownRight runs from white through `color` to
// black, UpLeft from black through it to white.
std::array<TColor, 256> GradientTable(TColor color, TGradDirection dir);

// Band i (0..255) of a horizontal or vertical gradient over `extent` pixels.
struct TBand {
    int pos = 0;
    int size = 0;
};
TBand GradientBand(int i, int extent);

// The lines of the pyramid gradient, each with its colour index 0..255.
struct TPyramidLine {
    int x1, y1, x2, y2;
    int index;
};
std::vector<TPyramidLine> PyramidLines(int w, int h);

// Down state of a grouped gradient button after a click: a button that was
// up goes down; a down one goes up only when AllowAllUp.
bool NextGroupedDown(bool wasDown, bool allowAllUp);

}  // namespace px
