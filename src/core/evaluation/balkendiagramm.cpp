/*
 * Turns bar data and device measures into a finished list of rectangles, lines and anchored texts,
 * and maps a dragged pixel rectangle back to value ranges. LayoutBalken first settles the ranges
 * and the plot area, because the pixel and value conversions of TDiaLayout divide by the extents
 * of both. Bars, ticks and labels are then placed through those conversions. ZoomBereich uses the
 * inverse pair on the same layout, so it needs one that LayoutBalken has filled. Nothing is kept
 * between calls.
 */
#include "evaluation/balkendiagramm.h"

#include <algorithm>
#include <cmath>

#include "foundation/strings.h"

namespace px {

namespace {

constexpr int kZoomMindestPixel = 4;

// An empty or reversed range gets a width of 1 (5..5 becomes 5..6), which gives the conversions a
// span to divide by.
TDiaBereich Gezeigt(TDiaBereich b) {
    if (!std::isfinite(b.Min)) b.Min = 0;
    if (!std::isfinite(b.Max) || b.Max <= b.Min) b.Max = b.Min + 1;
    return b;
}

// Far-off values are capped before lround, so the cast fits an int; NaN fails the first comparison
// and lands on the lower cap.
int Rund(double v) {
    if (!(v > -1e9)) return -1000000000;
    if (!(v < 1e9)) return 1000000000;
    return static_cast<int>(std::lround(v));
}

// Decimals needed to print multiples of the step: 0.05 gives ceil(1.30) = 2. The 1e-9 keeps
// rounding noise in the logarithm from adding a digit to steps like 0.1.
int Stellen(double schritt) {
    if (schritt >= 1) return 0;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(schritt) - 1e-9)), 0, 10);
}

std::string ZahlText(double v, int stellen, char dezimal) {
    std::string t = FloatToStrFix(v, stellen);
    // A tiny negative value prints as "-0.00"; the sign goes when no digit other than zero
    // follows.
    if (t.find_first_not_of("-0.") == std::string::npos && !t.empty() && t[0] == '-') t.erase(0, 1);
    for (char& c : t)
        if (c == '.') c = dezimal;
    return t;
}

// Multiples of the step inside the range: 3..10 with step 2 gives 4, 6, 8, 10. Each is computed
// from the first, so rounding errors don't add up, and the tolerance keeps a tick that falls on a
// range end.
std::vector<double> Ticks(TDiaBereich b, double schritt) {
    std::vector<double> t;
    const double erster = std::ceil(b.Min / schritt - 1e-9) * schritt;
    for (int i = 0; i < 1000; ++i) {
        const double v = erster + i * schritt;
        if (v > b.Max + schritt * 1e-9) break;
        t.push_back(std::fabs(v) < schritt * 1e-9 ? 0.0 : v);
    }
    return t;
}

}  // namespace

double TDiaLayout::PixelX(double wert) const {
    return Flaeche.Links + (wert - X.Min) / (X.Max - X.Min) * (Flaeche.Rechts - Flaeche.Links);
}

double TDiaLayout::PixelY(double wert) const {
    return Flaeche.Unten - (wert - Y.Min) / (Y.Max - Y.Min) * (Flaeche.Unten - Flaeche.Oben);
}

double TDiaLayout::WertX(double pixel) const {
    return X.Min + (pixel - Flaeche.Links) / (Flaeche.Rechts - Flaeche.Links) * (X.Max - X.Min);
}

double TDiaLayout::WertY(double pixel) const {
    return Y.Min + (Flaeche.Unten - pixel) / (Flaeche.Unten - Flaeche.Oben) * (Y.Max - Y.Min);
}

// Span 10 with at most 4 ticks: the raw step 2.5 lies above 1 and 2, so 5 is returned. For 9 the
// next decade supplies 10.
double TickSchritt(double spanne, int maxTicks) {
    if (!(spanne > 0) || !std::isfinite(spanne)) return 1;
    maxTicks = std::max(1, maxTicks);
    const double roh = spanne / maxTicks;
    double p = std::pow(10.0, std::floor(std::log10(roh)));
    for (int i = 0; i < 4; ++i, p *= 10)
        for (double f : {1.0, 2.0, 5.0})
            if (f * p >= roh * (1 - 1e-9)) return f * p;
    return roh;
}

TDiaLayout LayoutBalken(const TBalkenDaten& d, int breite, int hoehe, const TDiaMass& m) {
    TDiaLayout l;
    l.Breite = breite;
    l.Hoehe = hoehe;
    l.X = Gezeigt(d.X);
    l.Y = Gezeigt(d.Y);
    const int e = std::max(1, m.Einheit);
    l.Strich = e;
    const int abstand = 4 * e, strich = 4 * e;
    auto breiteVon = [&](TDiaSchrift s, const std::string& t) {
        return m.TextBreite ? m.TextBreite(s, t) : static_cast<int>(t.size()) * 6 * e;
    };
    const int hTitel = d.Titel.empty() ? 0 : m.TextHoehe[0];
    const int hAchse = m.TextHoehe[1];
    const int hText = m.TextHoehe[2];

    // Top to bottom: title, plot area, ticks, labels, axis title.
    TDiaRechteck& f = l.Flaeche;
    // The half text height leaves room for a label centred on a tick at the very top.
    f.Oben = abstand + hTitel + (hTitel > 0 ? abstand : 0) + hText / 2;
    f.Unten = hoehe - abstand - (d.TitelX.empty() ? 0 : hAchse + abstand / 2) - hText - e - strich;
    if (f.Unten <= f.Oben) f.Unten = f.Oben + 1;

    // The value axis' labels decide the width on the left.
    const int yTicksMax = std::max(1, (f.Unten - f.Oben) / std::max(1, 2 * hText));
    const double ySchritt = TickSchritt(l.Y.Max - l.Y.Min, yTicksMax);
    const int yStellen = Stellen(ySchritt);
    std::vector<std::pair<double, std::string>> yLabels;
    int labelBreite = 0;
    for (double v : Ticks(l.Y, ySchritt)) {
        yLabels.emplace_back(v, ZahlText(v, yStellen, m.Dezimalzeichen));
        labelBreite = std::max(labelBreite, breiteVon(TDiaSchrift::Beschriftung, yLabels.back().second));
    }
    f.Links = abstand + (d.TitelY.empty() ? 0 : hAchse + abstand) + labelBreite + 2 * e + strich;
    f.Rechts = breite - abstand - breiteVon(TDiaSchrift::Beschriftung, "0000") / 2;
    if (f.Rechts <= f.Links) f.Rechts = f.Links + 1;

    if (!d.Titel.empty())
        l.Texte.push_back({breite / 2, abstand, d.Titel, TDiaSchrift::Titel, TDiaH::Mitte, TDiaV::Oben});
    if (!d.TitelY.empty())
        l.Texte.push_back({abstand + hAchse / 2, (f.Oben + f.Unten) / 2, d.TitelY,
                           TDiaSchrift::AchsenTitel, TDiaH::Mitte, TDiaV::Mitte, true});
    if (!d.TitelX.empty())
        l.Texte.push_back({(f.Links + f.Rechts) / 2, hoehe - abstand, d.TitelX,
                           TDiaSchrift::AchsenTitel, TDiaH::Mitte, TDiaV::Unten});

    // Bars first, so the axes are drawn over their outlines.
    for (const TBalkenDaten::TBalken& b : d.Balken) {
        TDiaRechteck r;
        r.Links = std::max(f.Links, Rund(l.PixelX(b.X - d.BalkenBreite / 2)));
        r.Rechts = std::min(f.Rechts, Rund(l.PixelX(b.X + d.BalkenBreite / 2)));
        // Bars grow from zero, so a height of -3 spans from the zero line down to -3.
        r.Oben = std::max(f.Oben, Rund(l.PixelY(std::max(0.0, b.Hoehe))));
        r.Unten = std::min(f.Unten, Rund(l.PixelY(std::min(0.0, b.Hoehe))));
        r.Fuellung = d.BalkenFarbe;
        // Bars outside a zoomed range end up with crossed edges after the cut and are dropped
        // here.
        if (r.Links < r.Rechts && r.Oben < r.Unten) l.Balken.push_back(r);
    }

    l.Linien.push_back({f.Links, f.Oben, f.Links, f.Unten});
    l.Linien.push_back({f.Links, f.Unten, f.Rechts, f.Unten});
    for (const auto& [v, text] : yLabels) {
        const int y = Rund(l.PixelY(v));
        l.Linien.push_back({f.Links - strich, y, f.Links, y});
        l.Texte.push_back({f.Links - strich - 2 * e, y, text, TDiaSchrift::Beschriftung, TDiaH::Rechts,
                           TDiaV::Mitte});
    }

    // The bottom axis is labelled by the bars; without bars by its values.
    std::vector<std::pair<double, std::string>> xLabels;
    if (!d.Balken.empty()) {
        for (const TBalkenDaten::TBalken& b : d.Balken) xLabels.emplace_back(b.X, b.Label);
    } else {
        const int w = std::max(1, breiteVon(TDiaSchrift::Beschriftung, "0000"));
        const double s = TickSchritt(l.X.Max - l.X.Min, std::max(1, (f.Rechts - f.Links) / (2 * w)));
        for (double v : Ticks(l.X, s)) xLabels.emplace_back(v, ZahlText(v, Stellen(s), m.Dezimalzeichen));
    }
    int belegtBis = -1000000000;   // right edge of the last label shown
    for (const auto& [v, text] : xLabels) {
        // Bars outside the range get no label; the tolerance keeps one exactly on the edge.
        if (v < l.X.Min - 1e-9 * (l.X.Max - l.X.Min) || v > l.X.Max + 1e-9 * (l.X.Max - l.X.Min))
            continue;
        const int x = Rund(l.PixelX(v));
        const int w = breiteVon(TDiaSchrift::Beschriftung, text);
        if (x - w / 2 < belegtBis + 2 * e) continue;   // would overlap its neighbour
        // Adding the full width keeps odd widths exact: x 50 and w 7 cover 47 to 54.
        belegtBis = x - w / 2 + w;
        l.Linien.push_back({x, f.Unten, x, f.Unten + strich});
        l.Texte.push_back({x, f.Unten + strich + e, text, TDiaSchrift::Beschriftung, TDiaH::Mitte,
                           TDiaV::Oben});
    }
    return l;
}

bool ZoomBereich(const TDiaLayout& l, int x1, int y1, int x2, int y2, TDiaBereich& x,
                 TDiaBereich& y) {
    // Tested on the raw drag, before the cut; a leftward or upward drag gives a negative
    // difference and fails too.
    if (x2 - x1 < kZoomMindestPixel || y2 - y1 < kZoomMindestPixel) return false;
    const TDiaRechteck& f = l.Flaeche;
    x1 = std::clamp(x1, f.Links, f.Rechts);
    x2 = std::clamp(x2, f.Links, f.Rechts);
    y1 = std::clamp(y1, f.Oben, f.Unten);
    y2 = std::clamp(y2, f.Oben, f.Unten);
    if (x2 <= x1 || y2 <= y1) return false;
    x = {l.WertX(x1), l.WertX(x2)};
    // Pixels run downwards, so the lower edge y2 supplies the minimum.
    y = {l.WertY(y2), l.WertY(y1)};
    return true;
}

}  // namespace px
