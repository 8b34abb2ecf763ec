/*
 * Checks the conversion between RGB and HLS, whose components all run from 0 to 1, and the light
 * and shadow colours derived from a TColor. Tables of known values test each direction alone, so
 * that two errors cancelling each other in the round trip would still show. Further tests cover
 * rejected input, rounding to whole colour steps, and system colours, which go through a
 * replaceable global hook.
 */
#include "foundation/colorconv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using px::TColorVector;

// Thirds and sixths have no exact binary form, so equality is asked only to within 1e-12.
void ErwarteNah(const TColorVector& ist, const TColorVector& soll) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(ist[k], soll[k], 1e-12) << "component " << k;
}

TEST(ColorConv, RGB2HLSKnownValues) {
    struct Fall {
        TColorVector rgb, hls;
    };
    // Hue is a fraction of the colour circle: green at 1/3, blue at 2/3. Luminance is the mean of
    // the largest and smallest channel: {0, 0, 0.5} gives (0.5 + 0) / 2 = 0.25.
    const Fall faelle[] = {
        {{1, 0, 0}, {1, 0.5, 1}},          // pure red gives H = 1, not 0
        {{0.2, 0.2, 0.2}, {0, 0.2, 0}},    // a grey keeps the red channel as L
        {{0.5, 0.5, 0.5}, {0, 0.5, 0}},
        {{1, 1, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1.0 / 3, 0.5, 1}},
        {{0, 0, 0.5}, {2.0 / 3, 0.25, 1}},
        {{1, 1, 0}, {1.0 / 6, 0.5, 1}},
        {{0.75, 0.25, 0.25}, {1, 0.5, 0.5}},
    };
    for (const Fall& f : faelle) {
        TColorVector hls;
        px::RGB2HLS(f.rgb, hls);
        SCOPED_TRACE(testing::Message() << f.rgb[0] << "," << f.rgb[1] << "," << f.rgb[2]);
        ErwarteNah(hls, f.hls);
    }
}

TEST(ColorConv, HLS2RGBKnownValues) {
    struct Fall {
        TColorVector hls, rgb;
    };
    // Hue 0 and hue 1 are both red, so the two ends of the range must agree. Luminance 0 or 1
    // gives black or white whatever the hue, and saturation 0 gives a grey equal to L.
    const Fall faelle[] = {
        {{1, 0.5, 1}, {1, 0, 0}},
        {{0, 0.5, 1}, {1, 0, 0}},
        {{1.0 / 6, 0.5, 1}, {1, 1, 0}},
        {{0.5, 0.25, 1}, {0, 0.5, 0.5}},
        {{0.25, 0.5, 1}, {0.5, 1, 0}},   // half-way between yellow and green
        {{0.3, 0, 1}, {0, 0, 0}},
        {{0.3, 1, 1}, {1, 1, 1}},
        {{0.7, 0.6, 0}, {0.6, 0.6, 0.6}},
    };
    for (const Fall& f : faelle) {
        TColorVector rgb;
        px::HLS2RGB(f.hls, rgb);
        SCOPED_TRACE(testing::Message() << f.hls[0] << "," << f.hls[1] << "," << f.hls[2]);
        ErwarteNah(rgb, f.rgb);
    }
}

TEST(ColorConv, RoundTripOverAColourGrid) {
    // The steps 51, 17 and 15 all divide 255, so every channel reaches both 0 and 255: 6 * 16 * 18
    // = 1728 colours.
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 17)
            for (int b = 0; b <= 255; b += 15) {
                const TColorVector rgb = {r / 255.0, g / 255.0, b / 255.0};
                TColorVector hls, zurueck;
                px::RGB2HLS(rgb, hls);
                px::HLS2RGB(hls, zurueck);
                for (int k = 0; k < 3; ++k)
                    ASSERT_NEAR(zurueck[k], rgb[k], 1e-9) << r << "," << g << "," << b;
            }
}

TEST(ColorConv, ComponentOutsideRangeRaisesAndWritesNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Fall {
        bool hls;
        TColorVector ein;
        const char* meldung;
    };
    // Each case has just one bad component, so the message must name that one. NaN fails every
    // comparison: a test for "below 0 or above 1" would let it pass, one for "not within 0..1"
    // catches it.
    const Fall faelle[] = {
        {true, {0, 1.5, 0}, "HLS2RGB: 0 <= Luminance value <= 1 required"},
        {true, {-0.1, 0.5, 0}, "HLS2RGB: 0 <= Hue value <= 1 required"},
        {true, {0, 0.5, nan}, "HLS2RGB: 0 <= Saturation value <= 1 required"},
        {false, {-1, 0, 0}, "RGB2HLS: 0 <= Red value <= 1 required"},
        {false, {0, 1.0001, 0}, "RGB2HLS: 0 <= Green value <= 1 required"},
        {false, {0, 0, nan}, "RGB2HLS: 0 <= Blue value <= 1 required"},
    };
    for (const Fall& f : faelle) {
        // No conversion can yield 7, so finding it afterwards proves that the output was not
        // touched, not even in part.
        TColorVector aus = {7, 7, 7};
        try {
            if (f.hls)
                px::HLS2RGB(f.ein, aus);
            else
                px::RGB2HLS(f.ein, aus);
            // Reached only when nothing was thrown; the remaining cases still run.
            ADD_FAILURE() << "no exception for " << f.meldung;
        } catch (const px::EColorConv& e) {
            EXPECT_STREQ(e.what(), f.meldung);
        }
        EXPECT_EQ(aus, (TColorVector{7, 7, 7}));
    }
}

TEST(ColorConv, Get3DColors) {
    struct Fall {
        px::TColor farbe;
        float faktor;
        px::TColor hell, schatten;
    };
    const Fall faelle[] = {
        // 255 - Round(256 * 1) is -1 and stays 0; L unchanged gives the colour back.
        {px::clLime, 1.0f, px::RGBColor(0, 254, 0), px::clLime},
        // Factor 0.4 (contrast 6): 255 - Round(102.4) = 153; L 0.5 -> 0.2.
        {px::clLime, px::KontrastFaktor(6), px::RGBColor(153, 255, 153), px::RGBColor(0, 102, 0)},
        // 253 * 0.5 = 126.5 rounds to the even 126.
        {px::RGBColor(3, 3, 3), 0.5f, px::RGBColor(129, 129, 129), px::RGBColor(2, 2, 2)},
        {px::clWhite, px::KontrastFaktor(9), px::RGBColor(255, 255, 255), px::RGBColor(26, 26, 26)},
    };
    for (const Fall& f : faelle) {
        px::TColor hell = -1, schatten = -1;
        px::Get3DColors(f.farbe, hell, schatten, f.faktor, f.faktor);
        EXPECT_EQ(hell, f.hell) << std::hex << f.farbe;
        EXPECT_EQ(schatten, f.schatten) << std::hex << f.farbe;
    }
}

// Ignores the index and answers every system colour with the value of clGreen, which the test
// below compares against.
px::TColor Olivgruen(int) { return px::RGBColor(0, 128, 0); }

TEST(ColorConv, SystemColoursAreResolvedFirst) {
    EXPECT_EQ(px::ResolveColor(px::clBtnFace), px::DefaultSystemColor(15));
    px::SetSystemColorHook(&Olivgruen);
    px::TColor hellSys, schattenSys, hell, schatten;
    px::Get3DColors(px::clBtnFace, hellSys, schattenSys, 0.5f, 0.6f);
    px::Get3DColors(px::clGreen, hell, schatten, 0.5f, 0.6f);
    // The hook is global. It is taken back before the comparisons so that other tests find the
    // default colours again.
    px::SetSystemColorHook(nullptr);
    EXPECT_EQ(hellSys, hell);
    EXPECT_EQ(schattenSys, schatten);
    EXPECT_GE(schatten, 0);
}

}  // namespace
