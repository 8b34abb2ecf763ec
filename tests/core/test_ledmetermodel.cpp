/*
 * Checks the arithmetic of an LED meter without drawing anything: position, range and section
 * settings go in, and LED counts, coloured rectangles and bevel lines come out to be compared with
 * worked numbers. Zaehlung gives the counts, SectionOf places a zero-based LED index against them,
 * and Leds lays out and colours the row for a given width and height. Time enters as the second
 * argument of SetPosition and fall-back steps through FallbackTick, so nothing here has to wait.
 * Tests share no model, but within a test the calls build on the state left by earlier ones.
 */
#include "foundation/ledmetermodel.h"

#include <gtest/gtest.h>

namespace {

using px::TLEDMeterModel;

// The meter of the wait window: 42 LEDs over 0..100, sections from 60 and 80.
TLEDMeterModel WarteMeter() {
    TLEDMeterModel m;
    m.SetNumDigits(42);
    m.SetSection3Value(80);
    m.SetSection2Value(60);
    return m;
}

TEST(LEDMeterModel, DefaultsLightTenOfTwentyAtHalf) {
    TLEDMeterModel m;
    EXPECT_EQ(m.NumDigits(), 20);
    EXPECT_EQ(m.Section2Value(), 75);
    EXPECT_EQ(m.Section3Value(), 90);
    ASSERT_TRUE(m.SetPosition(50, 0));
    // 50 of 0..100 over 20 LEDs is 50 * 20 / 100 = 10, which are indices 0 to 9.
    EXPECT_EQ(m.Zaehlung().Lit, 10);
    const auto leds = m.Leds(143, 16);
    ASSERT_EQ(leds.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(leds[i].Farbe, i < 10 ? px::clLime : px::clBlack) << i;   // unlit: not yet derived
}

TEST(LEDMeterModel, WaitWindowCounts) {
    TLEDMeterModel m = WarteMeter();
    const auto z0 = m.Zaehlung();
    EXPECT_EQ(z0.S2, 25);   // Round(25.2)
    EXPECT_EQ(z0.S3, 34);   // Round(33.6)
    struct Fall {
        int position, lit;
    };
    // 25 gives 10.5 and rounds half to even.
    const Fall faelle[] = {{0, 0}, {1, 0}, {2, 1}, {25, 10}, {50, 21}, {99, 42}, {100, 42}};
    // The result of SetPosition is ignored because the first case need not be a change. The lit
    // counts are rounded, not cut off: 2 gives 0.84 and lights one LED, 99 gives 41.58 and lights
    // all 42.
    for (const Fall& f : faelle) {
        m.SetPosition(f.position, 0);
        EXPECT_EQ(m.Zaehlung().Lit, f.lit) << f.position;
    }
    // S2 and S3 are the first indices of their sections, so LED 25 is already in section 2 and LED
    // 34 in section 3.
    const auto z = m.Zaehlung();
    EXPECT_EQ(m.SectionOf(24, z), 1);
    EXPECT_EQ(m.SectionOf(25, z), 2);
    EXPECT_EQ(m.SectionOf(33, z), 2);
    EXPECT_EQ(m.SectionOf(34, z), 3);
    const auto leds = m.Leds(381, 16);
    EXPECT_EQ(leds[24].Farbe, px::clLime);
    EXPECT_EQ(leds[25].Farbe, px::clYellow);
    EXPECT_EQ(leds[41].Farbe, px::clRed);
}

TEST(LEDMeterModel, PositionIsClampedAndReportsOnlyRealChanges) {
    TLEDMeterModel m;
    struct Fall {
        int wert;
        bool geaendert;
        int position;
    };
    // The rows run in order on one model, and each result depends on the position the row before
    // it left.
    const Fall faelle[] = {
        {150, true, 100}, {100, false, 100}, {200, false, 100},   // clamped equal: no change
        {-5, true, 0},    {0, false, 0},     {-1, false, 0},      {37, true, 37},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(m.SetPosition(f.wert, 0), f.geaendert) << f.wert;
        EXPECT_EQ(m.Position(), f.position) << f.wert;
    }
}

TEST(LEDMeterModel, SectionValuesKeepTheirOrderAndRange) {
    TLEDMeterModel m;
    // Each section value is limited by the other: 95 stops at section 3's 90, and then 10 for
    // section 3 stops at section 2's 90.
    m.SetSection2Value(95);
    EXPECT_EQ(m.Section2Value(), 90);
    m.SetSection3Value(10);
    EXPECT_EQ(m.Section3Value(), 90);
    m.SetPosition(100, 0);
    // Lowering Max pulls both section values down with it; raising Min to 60 later lifts only
    // section 2, which had been set to 50.
    m.SetMax(80);
    EXPECT_EQ(m.Section2Value(), 80);
    EXPECT_EQ(m.Section3Value(), 80);
    EXPECT_EQ(m.Position(), 100);   // Max does not touch Position
    m.SetSection2Value(50);
    m.SetMin(60);
    EXPECT_EQ(m.Section2Value(), 60);
    EXPECT_EQ(m.Section3Value(), 80);
    m.SetSection3Value(500);
    EXPECT_EQ(m.Section3Value(), 80);
}

TEST(LEDMeterModel, SingleLedShowsOnlyTheTopmostLit) {
    TLEDMeterModel m;
    m.SetSingleLED(true);
    m.SetLEDContrast(5);
    m.SetPosition(50, 0);
    const auto leds = m.Leds(143, 16);
    // Ten LEDs count as lit, so index 9 is the topmost. The section limits are 75 * 20 / 100 = 15
    // and 90 * 20 / 100 = 18.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(leds[i].Farbe, i == 9 ? px::clLime : m.UnlitColor(i < 15 ? 1 : i < 18 ? 2 : 3)) << i;
}

TEST(LEDMeterModel, PeakIsHeldForPeakHoldTime) {
    TLEDMeterModel m;
    m.SetPeakHoldTime(10);
    m.SetLEDContrast(5);
    m.SetPosition(80, 0);
    // The lower value at 500 must not restart the hold; the times below still count from the peak
    // at 0, in milliseconds.
    m.SetPosition(20, 500);
    EXPECT_EQ(m.PeakValue(), 80);
    auto leds = m.Leds(143, 16);
    // The peak is an index, not a count: 80 * 20 / 100 = 16 LEDs, so the last one is 15.
    EXPECT_EQ(m.Zaehlung().Peak, 15);
    EXPECT_EQ(leds[15].Farbe, px::clYellow);   // LED 15 begins section 2
    EXPECT_EQ(leds[14].Farbe, m.UnlitColor(1));
    EXPECT_EQ(leds[3].Farbe, px::clLime);
    EXPECT_EQ(leds[4].Farbe, m.UnlitColor(1));

    // 10.4 tenths after the peak: not yet over the hold time.
    m.SetPosition(25, 1040);
    EXPECT_EQ(m.PeakValue(), 80);
    // 10.6 tenths round to 11, beyond 10: the peak drops to the value.
    m.SetPosition(30, 1060);
    EXPECT_EQ(m.PeakValue(), 30);
    // A higher value always becomes the peak.
    m.SetPosition(40, 1070);
    EXPECT_EQ(m.PeakValue(), 40);
}

TEST(LEDMeterModel, PeakLedZeroIsNeverShown) {
    TLEDMeterModel m;
    m.SetPeakHoldTime(10);
    m.SetPosition(5, 0);   // peak LED Round(1) - 1 = 0
    // Nothing is lit at 0, so a peak shown on LED 0 would stand out; index 0 has to mean no peak.
    m.SetPosition(0, 10);
    EXPECT_EQ(m.Zaehlung().Peak, 0);
    EXPECT_EQ(m.Leds(143, 16)[0].Farbe, px::clBlack);
}

TEST(LEDMeterModel, FallbackStepsDownOneUnitPerTick) {
    TLEDMeterModel m;
    m.SetFallbackDelay(50);
    m.SetPosition(80, 0);
    EXPECT_FALSE(m.FallbackPending());
    // A rise is shown at once, but a fall only becomes pending: the shown position stays at 80 and
    // the lit count follows it, not the new value.
    m.SetPosition(20, 0);
    EXPECT_EQ(m.ShownPosition(), 80);
    EXPECT_EQ(m.Zaehlung().Lit, 16);
    int ticks = 0;
    while (m.FallbackTick()) ++ticks;
    // 80 down to 20 takes 60 steps. The step that reaches 20 still returns true; the call after it
    // returns false.
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(m.ShownPosition(), 20);
    EXPECT_FALSE(m.FallbackPending());

    // Switching the fall-back off ends a running one at once.
    m.SetPosition(90, 0);
    m.SetPosition(10, 0);
    m.SetFallbackDelay(0);
    EXPECT_EQ(m.ShownPosition(), 10);
}

TEST(LEDMeterModel, PlacementPerDirection) {
    using D = px::TMeterDirection;
    struct Fall {
        D richtung;
        int breite, hoehe;
        px::TLEDRechteck led0, led1;
    };
    // 20 LEDs with a bevel: 141 / 20 = 7 wide, or 141 / 20 = 7 high.
    const Fall faelle[] = {
        {D::mdRight, 143, 16, {1, 1, 9, 15}, {8, 1, 16, 15}},
        {D::mdLeft, 143, 16, {134, 1, 142, 15}, {127, 1, 135, 15}},
        {D::mdUp, 16, 143, {1, 135, 15, 142}, {1, 128, 15, 135}},
        {D::mdDown, 16, 143, {1, 1, 15, 8}, {1, 8, 15, 15}},
    };
    // Side by side, LEDs start 7 apart but are 8 wide, so neighbours overlap by one column;
    // stacked ones are 7 high and just meet. mdLeft and mdUp count from the far edge.
    for (const Fall& f : faelle) {
        TLEDMeterModel m;
        m.SetDirection(f.richtung);
        const auto leds = m.Leds(f.breite, f.hoehe);
        ASSERT_EQ(leds.size(), 20u);
        // Clears the colour so that only the coordinates are compared.
        auto nurRechteck = [](px::TLEDRechteck r) { r.Farbe = 0; return r; };
        EXPECT_EQ(nurRechteck(leds[0]), f.led0) << int(f.richtung);
        EXPECT_EQ(nurRechteck(leds[1]), f.led1) << int(f.richtung);
    }
}

TEST(LEDMeterModel, BevelLines) {
    using B = px::TBevelCut;
    TLEDMeterModel m;
    const std::vector<px::TBevelLinie> abgesenkt = {
        {1, 0, 9, 0, false}, {0, 0, 0, 3, false}, {0, 4, 8, 4, true}, {9, 1, 9, 4, true}};
    EXPECT_EQ(m.Bevel(10, 5), abgesenkt);
    m.SetBevelStyle(B::bvSpace);
    EXPECT_EQ(m.Bevel(10, 5), abgesenkt);
    m.SetBevelStyle(B::bvRaised);
    const auto erhaben = m.Bevel(10, 5);
    ASSERT_EQ(erhaben.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(erhaben[i].Hell, !abgesenkt[i].Hell);
    m.SetBevelStyle(B::bvNone);
    EXPECT_TRUE(m.Bevel(10, 5).empty());
    // Without a bevel the LEDs use the full area: 140 / 20 = 7, plus the overlapping column, gives
    // a width of 8 starting at 0.
    EXPECT_EQ(m.Leds(140, 16)[0], (px::TLEDRechteck{0, 0, 8, 16, px::clBlack}));
}

TEST(LEDMeterModel, DegenerateSettingsDrawNothingAndDoNotDivideByZero) {
    for (int n : {0, -3}) {
        TLEDMeterModel m;
        m.SetNumDigits(n);
        m.SetPosition(50, 0);
        EXPECT_TRUE(m.Leds(143, 16).empty()) << n;
        EXPECT_TRUE(m.Bevel(143, 16).empty()) << n;
        EXPECT_EQ(m.Zaehlung().Lit, 0) << n;
    }
    // Max = Min: nothing lit, no boundary, every LED in the third section.
    TLEDMeterModel gleich;
    gleich.SetMax(0);
    const auto z = gleich.Zaehlung();
    EXPECT_EQ(z.Lit, 0);
    EXPECT_EQ(gleich.SectionOf(0, z), 3);
    // Too small to hold the LEDs: no rectangles with negative sizes.
    TLEDMeterModel klein;
    EXPECT_TRUE(klein.Leds(1, 1).empty());
    // Extreme ranges stay within the LED count.
    TLEDMeterModel weit;
    weit.SetMin(-2147483647);
    weit.SetMax(2147483647);
    weit.SetPosition(2147483647, 0);
    // The range spans 4294967294, more than an int can hold. Half the LEDs means the position
    // counts as near the middle of it, as 100 would, and not as the top.
    EXPECT_EQ(weit.Zaehlung().Lit, 10);
}

TEST(LEDMeterModel, UnlitColoursFollowTheContrast) {
    TLEDMeterModel m;
    EXPECT_FALSE(m.SetLEDContrast(0));   // unchanged: nothing derived yet
    EXPECT_EQ(m.UnlitColor(1), px::clBlack);
    m.SetLEDContrast(6);
    // Contrast 6 leaves four tenths of the full colour: 255 * 4 / 10 = 102.
    EXPECT_EQ(m.UnlitColor(1), px::RGBColor(0, 102, 0));
    // Going back to 0 is a real change, so the colours are derived this time and unlit LEDs get
    // the full lit colour instead of the initial black.
    m.SetLEDContrast(0);
    EXPECT_EQ(m.UnlitColor(1), px::clLime);
    EXPECT_EQ(m.UnlitColor(2), px::clYellow);
    EXPECT_EQ(m.UnlitColor(3), px::clRed);
}

}  // namespace
