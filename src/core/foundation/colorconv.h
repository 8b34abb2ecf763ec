// Colours as the program stores them and their conversion between RGB and HLS,
// with the highlight and shadow colours that bevels and unlit LEDs are drawn in.
//
// A TColor holds red in the low byte, green in the second, blue in the third.
// A negative value names a system colour (index in the low byte); it is
// resolved to RGB before any arithmetic: through the hook the GUI installs, or
// else through a table of classic defaults.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

namespace px {

using TColor = std::int32_t;

constexpr TColor RGBColor(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr int RotAnteil(TColor c) { return c & 0xFF; }
constexpr int GruenAnteil(TColor c) { return (c >> 8) & 0xFF; }
constexpr int BlauAnteil(TColor c) { return (c >> 16) & 0xFF; }

inline constexpr TColor clBlack = RGBColor(0, 0, 0);
inline constexpr TColor clMaroon = RGBColor(128, 0, 0);
inline constexpr TColor clGreen = RGBColor(0, 128, 0);
inline constexpr TColor clOlive = RGBColor(128, 128, 0);
inline constexpr TColor clRed = RGBColor(255, 0, 0);
inline constexpr TColor clLime = RGBColor(0, 255, 0);
inline constexpr TColor clYellow = RGBColor(255, 255, 0);
inline constexpr TColor clWhite = RGBColor(255, 255, 255);

// System colours: the sign bit set, the index in the low byte.
constexpr TColor SystemColor(int index) { return static_cast<TColor>(0x80000000u | unsigned(index)); }
constexpr bool IsSystemColor(TColor c) { return c < 0; }
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);

// Resolves a system colour index to RGB; installed by the GUI from its palette.
using SystemColorHook = TColor (*)(int index);
void SetSystemColorHook(SystemColorHook hook);
// The classic colour of a system colour index, used while no hook is installed.
TColor DefaultSystemColor(int index);
// A plain RGB colour: system colours resolved, the top byte cleared.
TColor ResolveColor(TColor c);

// Three components, each in 0..1: RGB as (R, G, B), HLS as (H, L, S). H is the
// hue as a fraction of the circle: 0 red, 1/6 yellow, ... 5/6 magenta, 1 red.
using TColorVector = std::array<double, 3>;

// Raised when a component lies outside 0..1 (or is NaN); nothing is written then.
class EColorConv : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void HLS2RGB(const TColorVector& hls, TColorVector& rgb);
void RGB2HLS(const TColorVector& rgb, TColorVector& hls);

// Highlight: each channel 255 - Round((256 - c) * highlightFactor). Shadow: the
// lightness scaled by shadowFactor in HLS. Factors are normally
// (10 - contrast) / 10 for a contrast of 0..9. Round is half to even.
void Get3DColors(TColor color, TColor& highlight, TColor& shadow, float highlightFactor,
                 float shadowFactor);

// The factor of a contrast 0..9 as the callers pass it: (10 - contrast) / 10.
float KontrastFaktor(int contrast);

}  // namespace px
