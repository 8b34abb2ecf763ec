/*
 * Converts colours between packed integers, RGB fractions and HLS, and derives bevel tints from
 * them. Get3DColors resolves its colour first, computes the highlight on the integer channels, and
 * gets the shadow by going through RGB2HLS, scaling the lightness and coming back through HLS2RGB.
 * Both conversions check their input before they write and throw on a bad component. The one piece
 * of shared state is the hook pointer, a plain global without a lock, which ResolveColor reads
 * anew for each system colour.
 */
#include "foundation/colorconv.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace px {

namespace {

SystemColorHook gSystemColorHook = nullptr;

// The hexagon of hue corners, one row per sixth of the circle, (R, G, B) in -1..1.
constexpr double kSechseck[6][3] = {
    {1, -1, -1},   // red
    {1, 1, -1},    // yellow
    {-1, 1, -1},   // green
    {-1, 1, 1},    // cyan
    {-1, -1, 1},   // blue
    {1, -1, 1},    // magenta
};

// NaN fails both comparisons, so it is refused as well.
void Pruefe(const TColorVector& v, const char* routine, const char* const (&namen)[3]) {
    for (int k = 0; k < 3; ++k)
        if (!(v[k] >= 0.0 && v[k] <= 1.0))
            throw EColorConv(std::string(routine) + ": 0 <= " + namen[k] + " value <= 1 required");
}

double Klemme01(double x) { return std::clamp(x, 0.0, 1.0); }

int RundeKanal(double x) { return static_cast<int>(std::nearbyint(x)); }

}  // namespace

// Null is allowed and brings back the built-in table, since ResolveColor tests the pointer.
void SetSystemColorHook(SystemColorHook hook) { gSystemColorHook = hook; }

TColor DefaultSystemColor(int index) {
    switch (index) {
        case 1: return RGBColor(0, 128, 128);        // desktop
        case 2: return RGBColor(0, 84, 227);         // active caption
        case 5: return clWhite;                      // window
        case 8: return clBlack;                      // window text
        case 13: return RGBColor(0, 120, 215);       // highlight
        case 14: return clWhite;                     // highlight text
        case 15: return RGBColor(240, 240, 240);     // button face
        case 16: return RGBColor(160, 160, 160);     // button shadow
        case 17: return RGBColor(109, 109, 109);     // grey text
        case 18: return clBlack;                     // button text
        case 20: return clWhite;                     // button highlight
        case 23: return clBlack;                     // tool-tip text
        case 24: return RGBColor(255, 255, 225);     // tool-tip background
        default: return RGBColor(192, 192, 192);
    }
}

TColor ResolveColor(TColor c) {
    if (IsSystemColor(c)) {
        const int index = c & 0xFF;
        c = gSystemColorHook ? gSystemColorHook(index) : DefaultSystemColor(index);
    }
    // The mask also strips a top byte that the hook may have returned.
    return c & 0xFFFFFF;
}

void HLS2RGB(const TColorVector& hls, TColorVector& rgb) {
    static const char* const namen[3] = {"Hue", "Luminance", "Saturation"};
    Pruefe(hls, "HLS2RGB", namen);
    const double h6 = 6.0 * hls[0];
    // Hue 1 gives h6 = 6, and the remainder folds it back to row 0, red.
    const int i = static_cast<int>(std::trunc(h6)) % 6;
    const int j = (i + 1) % 6;
    const double f = h6 - std::trunc(h6);
    const double l = hls[1];
    const double s = hls[2];
    for (int k = 0; k < 3; ++k) {
        // Hue 1/12 gives i = 0 and f = 0.5, so green lies midway at p = 0; with l = 0.5 and s = 1
        // the result is (1, 0.5, 0).
        const double p = kSechseck[i][k] + (kSechseck[j][k] - kSechseck[i][k]) * f;
        const double q = p * s;
        // Both branches give (q + 1) / 2 at l = 0.5, so the lightness has no jump there.
        const double v = l <= 0.5 ? (q + 1.0) * l : (1.0 - l) * q + l;
        rgb[k] = Klemme01(v);
    }
}

void RGB2HLS(const TColorVector& rgb, TColorVector& hls) {
    static const char* const namen[3] = {"Red", "Green", "Blue"};
    Pruefe(rgb, "RGB2HLS", namen);
    const double r = rgb[0], g = rgb[1], b = rgb[2];

    // Exact mid grey makes abstand zero, so the relative test below could not catch it and the hue
    // would become 0 / 0.
    if (std::fabs(2 * r - 1) < 1e-8 && std::fabs(2 * g - 1) < 1e-8 && std::fabs(2 * b - 1) < 1e-8) {
        hls = {0.0, 0.5, 0.0};
        return;
    }
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double abstand =
        std::max({std::fabs(r - 0.5), std::fabs(g - 0.5), std::fabs(b - 0.5)});
    if (mx - mn < 1e-8 * abstand) {
        hls = {0.0, r, 0.0};
        return;
    }
    const double l = (mx + mn) / 2;
    const double d = mx - mn;
    const double s = d / (1 - std::fabs(2 * l - 1));

    double h;
    // The smallest channel picks a third of the circle, the larger of the other two the sixth. (1,
    // 0.5, 0) has blue smallest and r > g, so h = 0.5.
    if (r == mn)
        h = g > b ? 2 + (b - mn) / d : 4 - (g - mn) / d;
    else if (g == mn)
        h = b > r ? 4 + (r - mn) / d : 6 - (b - mn) / d;
    else
        h = r > g ? (g - mn) / d : 2 - (r - mn) / d;

    hls = {Klemme01(h / 6), Klemme01(l), Klemme01(s)};
}

void Get3DColors(TColor color, TColor& highlight, TColor& shadow, float highlightFactor,
                 float shadowFactor) {
    const TColor c = ResolveColor(color);
    const int kanal[3] = {RotAnteil(c), GruenAnteil(c), BlauAnteil(c)};

    int hell[3];
    // Channel 192 with factor 0.5 gives 255 - 32 = 223. Channel 0 with factor 1 gives -1, which
    // needs the clamp.
    for (int k = 0; k < 3; ++k)
        hell[k] = std::clamp(255 - RundeKanal((256 - kanal[k]) * double(highlightFactor)), 0, 255);

    TColorVector rgb = {kanal[0] / 255.0, kanal[1] / 255.0, kanal[2] / 255.0};
    TColorVector hls;
    RGB2HLS(rgb, hls);
    // A factor above 1 can lift the lightness past 1; HLS2RGB then throws before highlight or
    // shadow is assigned.
    hls[1] *= double(shadowFactor);
    HLS2RGB(hls, rgb);

    highlight = RGBColor(hell[0], hell[1], hell[2]);
    shadow = RGBColor(RundeKanal(rgb[0] * 255), RundeKanal(rgb[1] * 255), RundeKanal(rgb[2] * 255));
}

float KontrastFaktor(int contrast) { return static_cast<float>((10 - contrast) / 10.0); }

}  // namespace px
