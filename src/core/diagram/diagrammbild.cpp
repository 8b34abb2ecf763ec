/*
 * Turns strip geometry, frame labels and interval values into a flat list of drawing elements,
 * without touching a device. DiagrammGeometrie fixes the pixel positions; BildschirmAufbau then
 * appends the frame, and BalkenZeichnen, _1BalkenZeichnen and NichtGefundenText append data or a
 * message on top. The frame has to come first, because its background fills the whole picture.
 * Text sizes come from the measuring functions passed in, and BalkenHoehe scales values alike for
 * bars, sum line and highlight. From one interval to the next only the caller's letzterPunkt
 * carries state.
 */
#include "diagram/diagrammbild.h"

#include <algorithm>
#include <cmath>

#include "diagram/diagrammzeit.h"
#include "foundation/cp1252.h"
#include "foundation/strings.h"

namespace px {

namespace {

// Splits 0xRRGGBB into its bytes, so 0x000080 becomes red 0, green 0, blue 128; the packing is
// left to RGBColor.
constexpr TColor Farbe(unsigned rgb) {
    return RGBColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                    static_cast<int>(rgb & 0xFF));
}

// The values are matched to TDiagrammPalette's members by position. A member added or moved there
// needs the same change in both tables, or the colours shift silently.
constexpr TDiagrammPalette kFarbe{
    Farbe(0xFFFFFF), Farbe(0x000080), Farbe(0x808000), Farbe(0xFF0000), Farbe(0x008080),
    Farbe(0x000000), Farbe(0x008000), Farbe(0xC0C0C0), Farbe(0x00FF00), Farbe(0x800000),
    Farbe(0x800000), Farbe(0x808080), Farbe(0xC0C0C0)};
constexpr TDiagrammPalette kSchwarzWeiss{
    Farbe(0xFFFFFF), Farbe(0x000000), Farbe(0x808080), Farbe(0xC0C0C0), Farbe(0x000000),
    Farbe(0x000000), Farbe(0x000000), Farbe(0x808080), Farbe(0x808080), Farbe(0x000000),
    Farbe(0x000000), Farbe(0x808080), Farbe(0xC0C0C0)};

void Linie(TDiagrammZeichnung& z, int x1, int y1, int x2, int y2, TColor farbe, int breite = 1) {
    TDiagrammElement e;
    e.Art = TDiagrammElement::TArt::Linie;
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    e.Farbe = farbe;
    e.Breite = breite;
    z.push_back(std::move(e));
}

void Flaeche(TDiagrammZeichnung& z, int x1, int y1, int x2, int y2, TColor farbe) {
    TDiagrammElement e;
    e.Art = TDiagrammElement::TArt::Flaeche;
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    e.Farbe = farbe;
    z.push_back(std::move(e));
}

void Text(TDiagrammZeichnung& z, int x, int y, std::string text, TColor farbe, TColor hintergrund,
          int schrift, bool fett = false) {
    TDiagrammElement e;
    e.Art = TDiagrammElement::TArt::Text;
    e.X1 = x;
    e.Y1 = y;
    e.Farbe = farbe;
    e.Hintergrund = hintergrund;
    e.Schrift = schrift;
    e.Fett = fett;
    e.Text = std::move(text);
    z.push_back(std::move(e));
}

// "h:mm" with the hour padded by a blank to two characters.
std::string Uhrzeit(const TDatumZeit& t) {
    std::string s = std::to_string(t.Stunde);
    if (s.size() < 2) s.insert(0, 1, ' ');
    s += ':';
    if (t.Minute < 10) s += '0';
    s += std::to_string(t.Minute);
    return s;
}

}  // namespace

const TDiagrammPalette& DiagrammPalette(bool schwarzWeiss) { return schwarzWeiss ? kSchwarzWeiss : kFarbe; }

TDiagrammGeometrie DiagrammGeometrie(int breite, int hoehe, int anzSlots) {
    TDiagrammGeometrie g;
    g.Breite = breite;
    g.Hoehe = hoehe;
    // Oben has room for kDiaMaxStreifen strips, so larger counts are cut to 4; 0 skips the
    // divisions below and leaves the strip measures at 0.
    const int n = std::clamp(anzSlots, 0, kDiaMaxStreifen);
    g.AnzSlots = n;
    if (n > 0) {
        // Each strip's share of the height keeps 5 pixels above its top and 35 below its base for
        // labels. With 468 pixels and 4 strips, StreifenHoehe is 117 - 40 = 77, BalkenBereich is
        // 42 and the tops are 5, 122, 239 and 356.
        g.StreifenHoehe = hoehe / n - 40;
        g.BalkenBereich = g.StreifenHoehe - 35;
        for (int j = 1; j <= n; ++j)
            g.Oben[static_cast<std::size_t>(j - 1)] = hoehe + 5 - (hoehe * (n + 1 - j)) / n;
    }
    g.LinkerRand = kDiaLinkerRand;
    // Truncated so that all intervals have the same whole width: 905 gives 850 / 95 = 8.9, hence 8
    // pixels, and the axis ends at X(96) = 818.
    g.PixelProIntervall = static_cast<int>(std::trunc((breite - kDiaLinkerRand - 5) / 95.0));
    return g;
}

std::string GrafiktypText(std::int32_t typ) {
    switch (typ) {
        case 0: return "N-Summe";
        case 2: return "Intensit\xE4t u. Summe";
        default: return "Intensit\xE4t";
    }
}

std::string GrafiktypEinheit(std::int32_t typ) {
    switch (typ) {
        case 0: return "in mm";
        case 2: return "mm/dt bzw. mm)";
        default: return "in mm/dt";
    }
}

std::string NMaxHalbText(double nmax) {
    // Two decimals, rounded as the user reads them, the second dropped when
    // it is 0.
    std::string s = FestText(nmax / 2, 0, 2);
    // 2.0 gives "1.00" and becomes "1.0"; 0.5 gives "0.25" and stays. Only one zero is dropped, so
    // a decimal remains.
    if (s.size() > 1 && s.back() == '0') s.pop_back();
    return s;
}

void BildschirmAufbau(TDiagrammZeichnung& z, const TDiagrammGeometrie& g, const TDiagrammPalette& p,
                      const TDiagrammRahmen& r, const TDiagrammMass& m) {
    const int w = g.Breite, h = g.Hoehe;
    Flaeche(z, 0, 0, w, h, p.Hintergrund);
    // The border: a rectangle from (1, 1) to (w - 1, h - 1), its right and
    // bottom edges inside.
    Linie(z, 1, 1, w - 2, 1, p.Rahmen);
    Linie(z, w - 2, 1, w - 2, h - 2, p.Rahmen);
    Linie(z, 1, h - 2, w - 2, h - 2, p.Rahmen);
    Linie(z, 1, 1, 1, h - 2, p.Rahmen);
    // Oben[0] is 5, so subtracting it puts the line on the boundary between two shares, not at the
    // next strip's label: 122 - 5 = 117.
    for (int j = 1; j < g.AnzSlots; ++j) {
        const int y = g.Oben[static_cast<std::size_t>(j)] - g.Oben[0];
        Linie(z, 1, y, w - 2, y, p.Rahmen);
    }
    const int th = m.Hoehe(kDiaSchrift8, false);
    const std::string typ = GrafiktypText(r.Grafiktyp);
    const int typBreite = m.Breite(kDiaSchrift8, false, typ);
    const std::string nmax = FloatToStrFix(r.NMax, 1, 3);
    const std::string nmaxHalb = NMaxHalbText(r.NMax);
    const std::string breite = std::to_string(r.Intervallbreite) + " min";
    // Left edge of a text that ends 8 pixels before rand. At the left margin of 50 it ends at 42,
    // clear of the scale marks that start at 45.
    auto rechts = [&](const std::string& t, int rand) { return rand - m.Breite(kDiaSchrift8, false, t) - 8; };
    for (int j = 0; j < g.AnzSlots; ++j) {
        const int oben = g.Oben[static_cast<std::size_t>(j)];
        const int basis = g.Basis(j);
        const int bb = g.BalkenBereich;
        // 96 intervals need 97 ticks, the last one closing the axis. The long ones follow the same
        // step of 24 as the date and time labels in BalkenZeichnen.
        for (int i = 0; i <= 96; ++i) {
            const bool haupt = i % 24 == 0;
            Linie(z, g.X(i), basis + 1, g.X(i), basis + (haupt ? 6 : 4),
                  haupt ? p.HauptStrich : p.NebenStrich);
        }
        Linie(z, g.LinkerRand, basis, g.LinkerRand, basis - bb - 5, p.Achsen);
        Linie(z, g.LinkerRand, basis, g.XEnde(), basis, p.Achsen);
        Linie(z, 45, basis - bb, g.LinkerRand, basis - bb, p.HauptStrich);
        Linie(z, 45, basis - bb / 2, g.LinkerRand, basis - bb / 2, p.HauptStrich);
        for (int k = 1; k <= 8; ++k) {
            const int y = basis - (k * bb) / 8;
            Linie(z, g.LinkerRand, y, g.XEnde(), y, p.Raster);
        }
        Text(z, 8, oben, typ, p.TypText, p.Hintergrund, kDiaSchrift8);
        Text(z, 8, oben + th, GrafiktypEinheit(r.Grafiktyp), p.TypText, p.Hintergrund, kDiaSchrift8);
        const std::string datei = AnsiPfad(r.Dateien[static_cast<std::size_t>(j)]);
        Text(z, typBreite + 28, oben, KurzPfad(datei, 120), p.DateiName, p.Hintergrund, kDiaSchrift8);
        Text(z, rechts("Datum", w), basis + 5, "Datum", p.TypText, p.Hintergrund, kDiaSchrift8);
        Text(z, rechts("Zeit", w), basis + 5 + th, "Zeit", p.TypText, p.Hintergrund, kDiaSchrift8);
        Text(z, rechts(nmax, g.LinkerRand), basis - bb - th / 2, nmax, p.WertText, p.Hintergrund,
             kDiaSchrift8);
        Text(z, rechts(nmaxHalb, g.LinkerRand), basis - bb / 2 - th / 2, nmaxHalb, p.WertText, p.Hintergrund,
             kDiaSchrift8);
        Text(z, rechts("Zeitintervallbreite", w), oben, "Zeitintervallbreite", p.WertText, p.Hintergrund,
             kDiaSchrift8);
        Text(z, rechts(breite, w), oben + th, breite, p.WertText, p.Hintergrund, kDiaSchrift8);
    }
}

TBalkenHoehe BalkenHoehe(double mm, double nmax, int balkenBereich) {
    TBalkenHoehe b;
    // The lower bound also keeps a range of 0 from becoming a divisor.
    const double bereich = std::max(nmax, 0.1);
    // Clipped in floating point, before any conversion to pixels.
    if (mm > bereich) {
        b.Hoehe = balkenBereich;
        b.Gekappt = true;
        return b;
    }
    // Negated so that NaN ends here too, with height 0. With 42 pixels, 1.0 of 2.0 mm gives 21.
    if (!(mm > 0)) return b;
    // The share of the range first: the range's top itself is exactly 1.
    b.Hoehe = std::min(balkenBereich, static_cast<int>(std::trunc(mm / bereich * balkenBereich)));
    return b;
}

// Call with i ascending from 0. Bars move letzterPunkt as well, so interleaved bar and sum line
// calls must not share one point, or the line would start from bar tops.
void BalkenZeichnen(TDiagrammZeichnung& z, const TDiagrammGeometrie& g, const TDiagrammPalette& p,
                    const TDiagrammMass& m, int j, const TDatumZeit& intervallStart, int i, double mm,
                    bool luecke, bool ende, bool summenlinie, double nmax, TDiaPunkt& letzterPunkt) {
    const int x = g.X(i);
    const int basis = g.Basis(j);
    if (i == 0) letzterPunkt = {x, basis};
    const TBalkenHoehe b = BalkenHoehe(mm, nmax, g.BalkenBereich);
    const int oben = basis - b.Hoehe;
    // Added before the bar, which then covers all but the 5 pixels from the base line down; a gap
    // without rain shows just those.
    if (luecke) Flaeche(z, x, oben, x + 4, basis + 5, p.Marke);
    if (ende) {
        const int th = m.Hoehe(kDiaSchrift8, false);
        const int tx = x + 2 + m.Breite(kDiaSchrift8, false, "X") / 2;
        Linie(z, x + 2, basis + 8, x + 2, basis - g.BalkenBereich, p.Marke);
        const char* buchstaben[] = {"E", "N", "D", "E"};
        for (int k = 0; k < 4; ++k)
            Text(z, tx, basis - (4 - k) * th - 2, buchstaben[k], p.Marke, p.Hintergrund, kDiaSchrift8);
    }
    if (b.Gekappt) {
        TDiagrammElement e;
        e.Art = TDiagrammElement::TArt::Dreieck;
        // The tip lands at oben - 7 and the lower edge at oben - 3, so the triangle stands above
        // the cut bar.
        e.X1 = x + 2;
        e.Y1 = oben - 5;
        e.X2 = 4;
        e.Farbe = p.Marke;
        z.push_back(std::move(e));
    }
    if (summenlinie) {
        // Tests the value, not the height: a sum too small for one pixel still draws its line
        // along the base, while a bar of height 0 is left out.
        if (mm > 0) {
            Linie(z, letzterPunkt.X, letzterPunkt.Y, x, oben, p.Summenlinie, 2);
            Linie(z, x, oben, x + 5, oben, p.Summenlinie, 2);
        }
    } else if (b.Hoehe > 0) {
        Flaeche(z, x, oben, x + 4, basis, p.Balken);
    }
    if (i % 24 == 0) {
        const int th = m.Hoehe(kDiaSchrift8, false);
        // The way through seconds brings any form of the start into calendar form for the labels.
        const TDatumZeit t = DiaKalender(DiaSekunde(intervallStart));
        const std::string datum = DatumText8(t);
        const std::string zeit = Uhrzeit(t);
        Text(z, x - m.Breite(kDiaSchrift8, false, datum) / 2, basis + 5, datum, p.WertText, p.Hintergrund,
             kDiaSchrift8);
        Text(z, x - m.Breite(kDiaSchrift8, false, zeit) / 2, basis + 5 + th, zeit, p.WertText, p.Hintergrund,
             kDiaSchrift8);
    }
    // Moved for dry intervals too, so the next rise starts at the base line.
    letzterPunkt = {x + 6, oben};
}

void _1BalkenZeichnen(TDiagrammZeichnung& z, const TDiagrammGeometrie& g, const TDiagrammPalette& p,
                      int j, int i, double mm, double nmax, TColor farbe, const std::string& text) {
    const int x = g.X(i);
    const int basis = g.Basis(j);
    const int oben = basis - BalkenHoehe(mm, nmax, g.BalkenBereich).Hoehe;
    // Same rectangle as the normal bar, so it covers that bar exactly when added later.
    Flaeche(z, x, oben, x + 4, basis, farbe);
    Text(z, x + 8, oben, text, p.Hervorhebung, p.Hintergrund, kDiaSchrift8);
}

void NichtGefundenText(TDiagrammZeichnung& z, const TDiagrammGeometrie& g, const TDiagrammPalette& p,
                       const TDiagrammMass& m, int j) {
    const std::string text = "...nicht gefunden oder falsches Format !";
    // Measured with the size and weight used for drawing, otherwise the text would sit off centre.
    const int x = (g.Breite - m.Breite(kDiaSchrift10, true, text)) / 2;
    Text(z, x, g.Oben[static_cast<std::size_t>(j)] + 10, text, p.Marke, p.Hintergrund, kDiaSchrift10, true);
}

}  // namespace px
