/*
 * Checks the layout of a bar chart as plain numbers, without drawing anything. Reihe builds chart
 * data from a list of heights, Mass supplies text metrics that depend only on the character count,
 * and LayoutBalken turns both into bars, texts and lines in pixels. The tests compare those
 * positions with each other more than with fixed pixels, so margins may change without breaking
 * them. The zoom test closes the circle: ZoomBereich turns a dragged rectangle into value ranges,
 * which go back into LayoutBalken.
 */
#include "evaluation/balkendiagramm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace px {
namespace {

// Six pixels a character, 13 a line.
TDiaMass Mass(char dezimal = '.') {
    TDiaMass m;
    m.TextBreite = [](TDiaSchrift, const std::string& t) { return static_cast<int>(t.size()) * 6; };
    m.Dezimalzeichen = dezimal;
    return m;
}

// Bars of width dt centred at t - dt / 2, labelled t, as the rain series shows them.
TBalkenDaten Reihe(const std::vector<double>& h, double dt) {
    TBalkenDaten d;
    d.Titel = "Regenreihe";
    d.TitelX = "Zeitintervall bis ... [min]";
    d.TitelY = "Intensit\xE4t [mm/dt]";
    d.BalkenBreite = dt;
    d.BalkenFarbe = RGBColor(0, 128, 128);
    double max = 0;
    for (std::size_t i = 0; i < h.size(); ++i) {
        // The label is the end of the interval: with dt = 5 the first bar gets t = 5, centre 2.5
        // and label "5". The cast drops fractions, so dt has to be whole for label and centre to
        // fit the interval.
        const int t = static_cast<int>((i + 1) * dt);
        d.Balken.push_back({t - dt / 2, h[i], std::to_string(t)});
        max = std::max(max, h[i]);
    }
    // The range runs from the first bar's left edge to the last one's right edge: three bars of 5
    // give 0..15. Without heights both ranges become 0..0.
    d.X = {0, h.size() * dt};
    d.Y = {0, max};
    return d;
}

std::vector<std::string> Texte(const TDiaLayout& l, TDiaSchrift s) {
    std::vector<std::string> r;
    for (const TDiaText& t : l.Texte)
        if (t.Schrift == s) r.push_back(t.Text);
    return r;
}

TEST(Balkendiagramm, BarsFillTheirIntervalsAndSitOnTheAxis) {
    const TDiaLayout l = LayoutBalken(Reihe({1, 3, 2}, 5), 400, 300, Mass());
    ASSERT_EQ(l.Balken.size(), 3u);
    const TDiaRechteck& f = l.Flaeche;
    EXPECT_EQ(l.Balken[0].Links, f.Links);
    EXPECT_EQ(l.Balken[2].Rechts, f.Rechts);
    // Neighbours must share the same pixel edge, so rounding may leave neither a gap nor an
    // overlap.
    for (std::size_t i = 0; i + 1 < l.Balken.size(); ++i) EXPECT_EQ(l.Balken[i].Rechts, l.Balken[i + 1].Links);
    for (const TDiaRechteck& b : l.Balken) {
        EXPECT_EQ(b.Unten, f.Unten);
        EXPECT_EQ(b.Fuellung, RGBColor(0, 128, 128));
    }
    EXPECT_EQ(l.Balken[1].Oben, f.Oben);   // the largest reaches the top
    // Height 1 of a maximum of 3 covers a third of the area, give or take a pixel of rounding.
    EXPECT_NEAR(l.Balken[0].Oben, f.Unten - (f.Unten - f.Oben) / 3.0, 1);

    // Titles: the chart's on top, the value axis' turned on the left.
    const TDiaText& titel = l.Texte[0];
    EXPECT_EQ(titel.Text, "Regenreihe");
    EXPECT_EQ(titel.H, TDiaH::Mitte);
    EXPECT_EQ(titel.X, 200);
    // Y is taken as the title's upper edge, so a line of 13 must end above the plot area.
    EXPECT_LT(titel.Y + 13, f.Oben);
    const std::vector<std::string> achsen = Texte(l, TDiaSchrift::AchsenTitel);
    ASSERT_EQ(achsen.size(), 2u);
    for (const TDiaText& t : l.Texte)
        if (t.Schrift == TDiaSchrift::AchsenTitel) {
            EXPECT_EQ(t.Senkrecht, t.Text == "Intensit\xE4t [mm/dt]");
            if (t.Senkrecht) {
                // The turned title is centred on X, so half its line height reaches towards the
                // area.
                EXPECT_LT(t.X + 13 / 2, f.Links);
            } else {
                // Here Y counts as the lower edge; the text's top, 13 higher, must still be below
                // the area.
                EXPECT_GT(t.Y - 13, f.Unten);
            }
        }

    // Bottom labels are the bars' own, at their centres; left labels are values.
    const std::vector<std::string> labels = Texte(l, TDiaSchrift::Beschriftung);
    for (const char* t : {"5", "10", "15"}) EXPECT_NE(std::find(labels.begin(), labels.end(), t), labels.end()) << t;
    for (const char* t : {"0.0", "1.0", "2.0", "3.0"}) EXPECT_NE(std::find(labels.begin(), labels.end(), t), labels.end()) << t;
    for (const TDiaText& t : l.Texte) {
        // Only a bar label can match, since value labels carry a decimal place.
        if (t.Text == "10") {
            EXPECT_NEAR(t.X, (l.Balken[1].Links + l.Balken[1].Rechts) / 2.0, 1);
        }
    }
}

TEST(Balkendiagramm, ValueLabelsTakeTheGivenDecimalSign) {
    const TDiaLayout l = LayoutBalken(Reihe({0.3, 0.7}, 5), 400, 300, Mass(','));
    const std::vector<std::string> labels = Texte(l, TDiaSchrift::Beschriftung);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "0,1"), labels.end());
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "0.1"), labels.end());
}

// Labels that would overlap are left out; ticks go only where a label is.
TEST(Balkendiagramm, CrowdedBarLabelsAreThinnedOut) {
    // 180 bars on fewer than 400 pixels get about two pixels each, while a three-digit label needs
    // 18.
    const TDiaLayout l = LayoutBalken(Reihe(std::vector<double>(180, 1.0), 1), 400, 300, Mass());
    EXPECT_EQ(l.Balken.size(), 180u);
    // Value labels use the same font; the vertical alignment tells the bottom labels apart. The
    // pointers stay valid because l is const and outlives them.
    std::vector<const TDiaText*> unten;
    for (const TDiaText& t : l.Texte)
        if (t.Schrift == TDiaSchrift::Beschriftung && t.V == TDiaV::Oben) unten.push_back(&t);
    ASSERT_GT(unten.size(), 5u);
    ASSERT_LT(unten.size(), 60u);
    EXPECT_EQ(unten.front()->Text, "1");
    for (std::size_t i = 1; i < unten.size(); ++i) {
        // Half of six pixels a character: a centred text reaches 3 pixels per character to either
        // side of X.
        const int rechtsVorher = unten[i - 1]->X + static_cast<int>(unten[i - 1]->Text.size()) * 3;
        EXPECT_GT(unten[i]->X - static_cast<int>(unten[i]->Text.size()) * 3, rechtsVorher);
    }
}

TEST(Balkendiagramm, EmptyRangesStillDraw) {
    TBalkenDaten d = Reihe({}, 5);
    d.X = {0, 0};
    d.Y = {0, 0};
    const TDiaLayout l = LayoutBalken(d, 300, 200, Mass());
    // A range without extent cannot be scaled to pixels, so the layout has to report 0..1 instead.
    EXPECT_EQ(l.X, (TDiaBereich{0, 1}));
    EXPECT_EQ(l.Y, (TDiaBereich{0, 1}));
    EXPECT_TRUE(l.Balken.empty());
    const std::vector<std::string> labels = Texte(l, TDiaSchrift::Beschriftung);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "1.0"), labels.end());
    EXPECT_GE(l.Linien.size(), 4u);
    // Even a surface too small for anything gives a usable layout.
    const TDiaLayout klein = LayoutBalken(Reihe({1}, 5), 10, 10, Mass());
    EXPECT_GT(klein.Flaeche.Rechts, klein.Flaeche.Links);
    EXPECT_GT(klein.Flaeche.Unten, klein.Flaeche.Oben);
}

TEST(Balkendiagramm, ZoomIntoADraggedRectangle) {
    const TBalkenDaten d = Reihe({1, 4, 2, 1}, 5);
    const TDiaLayout l = LayoutBalken(d, 400, 300, Mass());
    const TDiaRechteck& f = l.Flaeche;
    // The two extra pixels put the start safely right of 10. Truncation alone could land left of
    // it, and a sliver of the bar 5..10 would stay in the zoomed range.
    const int mitteX = static_cast<int>(l.PixelX(10)) + 2, obenY = static_cast<int>(l.PixelY(2));
    TDiaBereich x, y;
    // Up or to the left, or a mere click: no zoom.
    EXPECT_FALSE(ZoomBereich(l, mitteX, obenY, mitteX - 50, obenY + 50, x, y));
    EXPECT_FALSE(ZoomBereich(l, mitteX, obenY, mitteX + 50, obenY - 50, x, y));
    EXPECT_FALSE(ZoomBereich(l, mitteX, obenY, mitteX + 1, obenY + 1, x, y));
    // The drag ends 40 pixels beyond both borders and must be cut to the area, hence the exact 20
    // and 0 below.
    ASSERT_TRUE(ZoomBereich(l, mitteX, obenY, f.Rechts + 40, f.Unten + 40, x, y));
    EXPECT_NEAR(x.Min, 10, 0.2);
    EXPECT_DOUBLE_EQ(x.Max, 20);
    EXPECT_DOUBLE_EQ(y.Min, 0);
    EXPECT_NEAR(y.Max, 2, 0.05);

    // All four bars are kept and only the ranges change; leaving out what lies outside is the
    // layout's task.
    TBalkenDaten z = d;
    z.X = x;
    z.Y = y;
    const TDiaLayout g = LayoutBalken(z, 400, 300, Mass());
    // The bars of 10..15 and 15..20 fill the area; the one of 5..10 is gone,
    // and the tall one is cut at the top.
    ASSERT_EQ(g.Balken.size(), 2u);
    EXPECT_EQ(g.Balken[0].Oben, g.Flaeche.Oben);
    EXPECT_EQ(g.Balken[1].Rechts, g.Flaeche.Rechts);
    const std::vector<std::string> labels = Texte(g, TDiaSchrift::Beschriftung);
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "5"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "15"), labels.end());
}

TEST(Balkendiagramm, TickSteps) {
    EXPECT_DOUBLE_EQ(TickSchritt(10, 10), 1);
    // The second argument limits the number of steps: 10 / 4 = 2.5 goes up to 5, and 180 / 7 =
    // 25.7 up to 50. An exact fit such as 10 / 10 stays at 1.
    EXPECT_DOUBLE_EQ(TickSchritt(10, 4), 5);
    EXPECT_DOUBLE_EQ(TickSchritt(5.14, 10), 1);
    EXPECT_DOUBLE_EQ(TickSchritt(0.3, 10), 0.05);
    EXPECT_DOUBLE_EQ(TickSchritt(180, 7), 50);
    // No extent gives no quotient to round up; the step falls back to 1.
    EXPECT_DOUBLE_EQ(TickSchritt(0, 7), 1);
}

}  // namespace
}  // namespace px
