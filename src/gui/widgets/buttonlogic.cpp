/*
 * Computes the layout, hit test, bevel arcs and gradient colours of two button kinds from plain
 * numbers. The functions keep no state between calls, so a result depends on the arguments alone.
 * For a gradient, GradientTable gives the colours, and both the band number of GradientBand and
 * the index in a pyramid line are positions in that 256-entry table.
 */
#include "widgets/buttonlogic.h"

#include <algorithm>
#include <cmath>

namespace px {

namespace {

// Halving as the old code did it, by an arithmetic shift: rounds down, also
// for negative values.
int Halb(int v) { return v >> 1; }

double Grad(double rad) { return rad * 180.0 / 3.14159265358979323846; }

}  // namespace

bool InEllipse(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return false;
    const double a = w / 2.0, b = h / 2.0;
    // The pixel's centre is tested, hence the 0.5. In a 4 × 4 control, pixel (0, 0) gives -0.75 on
    // both axes; the squares add up to 1.125, so the corner is outside.
    const double dx = (x + 0.5 - a) / a, dy = (y + 0.5 - b) / b;
    return dx * dx + dy * dy <= 1.0;
}

TGlyphCaptionPlace PlaceGlyphCaption(int left, int top, int right, int bottom, int gw, int gh, int tw,
                                     int th, TButtonLayout layout, int margin, int spacing) {
    const int sx = left + right, sy = top + bottom;
    const bool glyph = gw > 0 && gh > 0;
    const bool caption = tw > 0;
    TGlyphCaptionPlace r;
    r.caption = {Halb(sx - tw), Halb(sy - th)};
    if (!glyph) return r;

    r.glyph = {Halb(sx - gw), Halb(sy - gh)};
    if (!caption) return r;
    switch (layout) {
    case TButtonLayout::GlyphLeft:
        // The caption is placed from the finished glyph position, so margin shifts both. With sx =
        // 100, gw = 16, tw = 40, spacing = 4 and margin = 5, the glyph starts at 20 - 5 = 15 and
        // the caption at 35.
        r.glyph.x = Halb(sx - (tw + gw + spacing)) - margin;
        r.caption.x = r.glyph.x + gw + spacing;
        break;
    case TButtonLayout::GlyphRight:
        r.glyph.x = Halb(tw + gw + spacing + sx) - gw + margin;
        r.caption.x = r.glyph.x - tw - spacing;
        break;
    case TButtonLayout::GlyphTop:
        r.glyph.y = Halb(sy - (th + gh + spacing)) - margin;
        r.caption.y = r.glyph.y + gh + spacing;
        break;
    case TButtonLayout::GlyphBottom:
        r.glyph.y = Halb(th + gh + spacing + sy) - gh + margin;
        r.caption.y = r.glyph.y - th - spacing;
        break;
    }
    return r;
}

TBevelArc BevelArc(int w, int h, int ring) {
    TBevelArc arc;
    // The ring's ellipse (ring, ring, w - ring - 1, h - ring - 1).
    const double a = (w - 1 - 2.0 * ring) / 2.0, b = (h - 1 - 2.0 * ring) / 2.0;
    if (a <= 0 || b <= 0) return arc;
    const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    // The radials through (4w/5, h/5) and (w/5, 4h/5), y pointing up.
    auto winkel = [&](int px, int py) {
        // Dividing by b and a makes the angle parametric; cy - py turns the y axis upward.
        double t = Grad(std::atan2((cy - py) / b, (px - cx) / a));
        return t < 0 ? t + 360.0 : t;
    };
    const double t1 = winkel(4 * w / 5, h / 5);
    const double t2 = winkel(w / 5, 4 * h / 5);
    double span = t2 - t1;
    // For 100 × 100 and ring 0 the angles are about 44 and 226 degrees, a span of about 182. The
    // correction keeps the span positive if the arc passes 0 degrees.
    if (span <= 0) span += 360.0;
    arc.valid = true;
    arc.start = t1;
    arc.span = span;
    return arc;
}

int GlyphImage(bool enabled, bool pressed, int numGlyphs) {
    // Disabled is tested first and so wins over pressed. A strip with two images has none for
    // pressed and shows image 0.
    if (!enabled && numGlyphs > 1) return 1;
    if (pressed && numGlyphs >= 3) return 2;
    return 0;
}

int GlyphCount(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    if (width % height != 0) return 1;
    return std::min(width / height, 4);
}

bool BevelWidthOk(int bevel, int w, int h) { return bevel >= 0 && 2 * bevel < h && 2 * bevel < w; }

bool ContrastOk(int contrast) { return contrast >= 0 && contrast <= 9; }

std::array<TColor, 256> GradientTable(TColor color, TGradDirection dir) {
    std::array<TColor, 256> t{};
    const bool downRight = dir == TGradDirection::DownRight;
    TColor hi = 0, sh = 0;
    for (int k = 0; k <= 127; ++k) {
        const float f = static_cast<float>(k) / 128.0f;
        Get3DColors(color, hi, sh, f, f);
        t[static_cast<std::size_t>(k)] = downRight ? hi : sh;
    }
    // DownRight starts at 127 and overwrites that entry with sh at f = 128 / 128 = 1. UpLeft keeps
    // its entry 127 from the first loop and goes on at 128 with f = 127 / 128.
    for (int k = downRight ? 127 : 128; k <= 255; ++k) {
        const float f = static_cast<float>(255 - k) / 128.0f;
        Get3DColors(color, hi, sh, f, f);
        t[static_cast<std::size_t>(k)] = downRight ? sh : hi;
    }
    return t;
}

TBand GradientBand(int i, int extent) {
    const double step = extent / 255.0;
    TBand b;
    // The size is the step rounded down plus one, so neighbouring bands overlap rather than leave
    // gaps. With extent 510 the step is 2 and the size 3; bands 0 and 1 both start at 0, band 2 at
    // 2.
    b.size = static_cast<int>(std::trunc(step + 1));
    b.pos = i == 0 ? 0 : static_cast<int>(std::trunc((i - 1) * step));
    return b;
}

std::vector<TPyramidLine> PyramidLines(int w, int h) {
    std::vector<TPyramidLine> lines;
    if (w <= 0 || h <= 0) return lines;
    const int cx = w / 2, cy = h / 2;
    const double f = 255.0 / (w + h);
    // The index grows with x + y of the edge point, from the top left corner to the bottom right.
    // For 100 × 100, v = 100 gives 127.5, cut to 127.
    auto idx = [&](int v) { return std::clamp(static_cast<int>(std::trunc(v * f)), 0, 255); };
    lines.reserve(static_cast<std::size_t>(2 * (w + h + 2)));
    for (int x = 0; x <= w; ++x) {
        lines.push_back({x, 0, cx, cy, idx(x)});
        lines.push_back({cx, cy, x, h - 1, idx(x + h)});
    }
    for (int y = 0; y <= h; ++y) {
        lines.push_back({w - 1, y, cx, cy, idx(y + w)});
        lines.push_back({cx, cy, 0, y, idx(y)});
    }
    return lines;
}

bool NextGroupedDown(bool wasDown, bool allowAllUp) { return !wasDown || !allowAllUp; }

}  // namespace px
