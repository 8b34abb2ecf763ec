#include "diagram/diagramm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagram/diagrammzeit.h"
#include "diagrammdateien.h"

namespace px {
namespace {

using namespace diagrammtest;

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/";

std::string T(const TDatumZeit& t) { return DatumText8(t) + " " + ZeitText5(t); }

// Text measures of a plain device: 6 pixels a character, the pixel size plus
// 2 a line.
TDiagrammMass Mass() {
    return {[](int, bool, std::string_view t) { return static_cast<int>(6 * t.size()); },
            [](int schrift, bool) { return schrift + 2; }};
}

// ---------------------------------------------------------------- steps

TEST(DiagrammZeit, StepsOfThePart) {
    TDatumZeit t{1, 5, 5, 7, 45, 0};
    StepZeitBack(t, kSchrittIntervall, 15);
    EXPECT_EQ(T(t), "30.04.05 31:30");
    t = {1, 1, 0, 7, 45, 0};
    StepZeitBack(t, kSchrittIntervall, 15);
    EXPECT_EQ(T(t), "31.12.99 31:30");
    t = {31, 12, 99, 31, 30, 0};
    StepZeitForward(t, kSchrittIntervall, 1);
    EXPECT_EQ(T(t), "01.01.00 07:31");
    // A screen back at 1440 minutes is 96 days, not a negative day.
    t = {1, 3, 5, 8, 0, 0};
    StepZeitBack(t, kSchrittSeite, 1440);
    EXPECT_EQ(T(t), "25.11.04 08:00");
    EXPECT_EQ(SchrittMinuten(kSchrittHalb, 15), 720);
}

// Forward and back again gives the start, across month ends, year ends and
// 29 February, for every mode and width.
TEST(DiagrammZeit, ForwardThenBack) {
    const TDatumZeit starts[] = {{29, 2, 4, 12, 0, 0},  {28, 2, 4, 31, 30, 0}, {1, 3, 4, 7, 45, 0},
                                 {31, 12, 99, 23, 50, 0}, {1, 1, 0, 7, 31, 0},  {31, 1, 5, 31, 30, 0},
                                 {30, 4, 5, 31, 15, 0},  {28, 2, 5, 7, 31, 0}};
    for (const TDatumZeit& s : starts)
        for (int modus = 1; modus <= 3; ++modus)
            for (int breite : {1, 15, 1440}) {
                SCOPED_TRACE(T(s) + " mode " + std::to_string(modus) + " width " + std::to_string(breite));
                TDatumZeit t = s;
                StepZeitForward(t, modus, breite);
                EXPECT_EQ(DiaSekunde(t) - DiaSekunde(s), SchrittMinuten(modus, breite) * 60);
                StepZeitBack(t, modus, breite);
                EXPECT_EQ(T(t), T(s));
            }
}

TEST(DiagrammZeit, StartOfAStripFromItsTexts) {
    TDatumZeit t{};
    EXPECT_EQ(AnfangsDatumFestlegen("01.05.05", "07:15", t), 0);
    EXPECT_EQ(T(t), "30.04.05 31:15");
    EXPECT_EQ(AnfangsDatumFestlegen(" 1. 5.05", " 7:45", t), 0);
    EXPECT_EQ(T(t), "01.05.05 07:45");
    t = {9, 9, 9, 9, 9, 0};
    EXPECT_EQ(AnfangsDatumFestlegen("xx.05.05", "07:15", t), 31);
    EXPECT_EQ(AnfangsDatumFestlegen("01.05.05", "07:1x", t), 32);
    EXPECT_EQ(T(t), "09.09.09 09:09");
    // The settings' first form 'dd.mm.yyyy' keeps the year, not the century.
    EXPECT_EQ(StreifenDatum("15.03.2024"), "15.03.24");
    EXPECT_EQ(StreifenDatum("15.03.24"), "15.03.24");
}

TEST(DiagrammZeit, IntervalUnderTheMouse) {
    int nr = -1;
    TDatumZeit t{};
    GetIntervallZeit(50 + 8 * 10 + 3, 50, 8, "01.05.05", "07:45", 15, nr, t);
    EXPECT_EQ(nr, 10);
    EXPECT_EQ(T(t), "01.05.05 10:15");
    GetIntervallZeit(50 + 8 * 2, 50, 8, "31.05.05", "31:00", 15, nr, t);
    EXPECT_EQ(nr, 2);
    EXPECT_EQ(T(t), "31.05.05 31:30");
    GetIntervallZeit(50 + 8 * 3, 50, 8, "31.05.05", "31:00", 15, nr, t);
    EXPECT_EQ(T(t), "01.06.05 07:45");
}

// ---------------------------------------------------------------- geometry

TEST(DiagrammBild, GeometryOfOneToFourStrips) {
    struct Fall {
        int n, hoehe, bereich;
        std::vector<int> oben;
    } faelle[] = {{1, 428, 393, {5}}, {2, 194, 159, {5, 239}}, {3, 116, 81, {5, 161, 317}},
                  {4, 77, 42, {5, 122, 239, 356}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.n);
        const TDiagrammGeometrie g = DiagrammGeometrie(kDiaBildBreite, kDiaBildHoehe, f.n);
        EXPECT_EQ(g.StreifenHoehe, f.hoehe);
        EXPECT_EQ(g.BalkenBereich, f.bereich);
        EXPECT_EQ(g.PixelProIntervall, 8);
        EXPECT_EQ(g.XEnde(), 818);
        for (int j = 0; j < f.n; ++j) EXPECT_EQ(g.Oben[static_cast<std::size_t>(j)], f.oben[static_cast<std::size_t>(j)]);
    }
}

// Exactly the range's top is not clipped, a little more is; nothing goes
// below the base line; a range of 0 cannot divide by 0.
TEST(DiagrammBild, BarHeights) {
    struct Fall {
        double mm, nmax;
        int hoehe;
        bool gekappt;
    } faelle[] = {{2.0, 2.0, 393, false}, {2.01, 2.0, 393, true}, {0.3, 0.3, 393, false},
                  {1.0, 2.0, 196, false}, {-0.5, 2.0, 0, false},  {0.05, 0.0, 196, false},
                  {0.2, 0.0, 393, true},  {1e300, 2.0, 393, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.mm) + " of " + std::to_string(f.nmax));
        const TBalkenHoehe b = BalkenHoehe(f.mm, f.nmax, 393);
        EXPECT_EQ(b.Hoehe, f.hoehe);
        EXPECT_EQ(b.Gekappt, f.gekappt);
    }
}

int Anzahl(const TDiagrammZeichnung& z, TDiagrammElement::TArt art, TColor farbe) {
    return static_cast<int>(std::count_if(z.begin(), z.end(), [&](const TDiagrammElement& e) {
        return e.Art == art && e.Farbe == farbe;
    }));
}

// One interval: the clipping triangle only above the range; the gap mark,
// the end line with its letters; the sum line as level pieces and joints.
TEST(DiagrammBild, OneInterval) {
    const TDiagrammGeometrie g = DiagrammGeometrie(kDiaBildBreite, kDiaBildHoehe, 1);
    const TDiagrammPalette& p = DiagrammPalette(false);
    const TDatumZeit t{1, 5, 5, 10, 0, 0};
    TDiaPunkt punkt;
    TDiagrammZeichnung z;
    BalkenZeichnen(z, g, p, Mass(), 0, t, 5, 2.0, false, false, false, 2.0, punkt);
    EXPECT_EQ(Anzahl(z, TDiagrammElement::TArt::Dreieck, p.Marke), 0);
    ASSERT_EQ(Anzahl(z, TDiagrammElement::TArt::Flaeche, p.Balken), 1);
    const TDiagrammElement& balken = z[0];
    EXPECT_EQ(balken.X1, 90);
    EXPECT_EQ(balken.X2, 94);
    EXPECT_EQ(balken.Y1, 5 + 428 - 393);
    EXPECT_EQ(balken.Y2, 433);
    z.clear();
    BalkenZeichnen(z, g, p, Mass(), 0, t, 5, 2.05, true, true, false, 2.0, punkt);
    ASSERT_EQ(Anzahl(z, TDiagrammElement::TArt::Dreieck, p.Marke), 1);
    EXPECT_EQ(Anzahl(z, TDiagrammElement::TArt::Flaeche, p.Marke), 1);   // the gap
    EXPECT_EQ(Anzahl(z, TDiagrammElement::TArt::Linie, p.Marke), 1);     // the end
    EXPECT_EQ(Anzahl(z, TDiagrammElement::TArt::Text, p.Marke), 4);      // E N D E
    for (const TDiagrammElement& e : z)
        if (e.Art == TDiagrammElement::TArt::Dreieck) {
            EXPECT_EQ(e.X1, 92);
            EXPECT_EQ(e.Y1, 40 - 5);
            // Inside the strip, whose top is 5.
            EXPECT_GT(e.Y1 + e.X2 / 2 - e.X2, 5);
        }

    // The sum line from the base of interval 0 up to interval 1's level.
    z.clear();
    BalkenZeichnen(z, g, p, Mass(), 0, t, 0, 0.0, false, false, true, 2.0, punkt);
    EXPECT_EQ(Anzahl(z, TDiagrammElement::TArt::Linie, p.Summenlinie), 0);
    BalkenZeichnen(z, g, p, Mass(), 0, t, 1, 1.0, false, false, true, 2.0, punkt);
    std::vector<TDiagrammElement> linie;
    for (const TDiagrammElement& e : z)
        if (e.Art == TDiagrammElement::TArt::Linie && e.Farbe == p.Summenlinie) linie.push_back(e);
    ASSERT_EQ(linie.size(), 2u);
    EXPECT_EQ((std::vector<int>{linie[0].X1, linie[0].Y1, linie[0].X2, linie[0].Y2}),
              (std::vector<int>{56, 433, 58, 433 - 196}));
    EXPECT_EQ((std::vector<int>{linie[1].X1, linie[1].X2, linie[1].Breite}), (std::vector<int>{58, 63, 2}));
    EXPECT_EQ(punkt.X, 64);
}

// The click query's bar: in the colour given, up to its value, at most the
// range's top, its value's text beside it in the highlight colour.
TEST(DiagrammBild, HighlightedBar) {
    const TDiagrammGeometrie g = DiagrammGeometrie(kDiaBildBreite, kDiaBildHoehe, 2);
    const TDiagrammPalette& p = DiagrammPalette(true);
    TDiagrammZeichnung z;
    _1BalkenZeichnen(z, g, p, 1, 10, 1.0, 2.0, p.Hervorhebung, " 1,00");
    _1BalkenZeichnen(z, g, p, 1, 11, 7.5, 2.0, p.Hervorhebung, " 7,50");
    ASSERT_EQ(z.size(), 4u);
    const int basis = 239 + 194;
    EXPECT_EQ((std::vector<int>{z[0].X1, z[0].Y1, z[0].X2, z[0].Y2}), (std::vector<int>{130, basis - 79, 134, basis}));
    EXPECT_EQ(z[0].Farbe, p.Hervorhebung);
    EXPECT_EQ(z[1].Art, TDiagrammElement::TArt::Text);
    EXPECT_EQ((std::vector<int>{z[1].X1, z[1].Y1}), (std::vector<int>{138, basis - 79}));
    EXPECT_EQ(z[1].Text, " 1,00");
    EXPECT_EQ(z[2].Y1, basis - 159);
}

// The value axis is labelled at the range's top (one decimal) and at its
// middle line with the half as it is: a half that needs two decimals shows
// them instead of losing one to rounding.
TEST(DiagrammBild, ValueAxisLabels) {
    const TDiagrammGeometrie g = DiagrammGeometrie(kDiaBildBreite, kDiaBildHoehe, 2);
    const TDiagrammPalette& p = DiagrammPalette(false);
    struct Fall {
        double nmax;
        const char* oben;
        const char* mitte;
    } const faelle[] = {{0.5, "0.5", "0.25"}, {1.0, "1.0", "0.5"},  {1.5, "1.5", "0.75"},
                        {2.0, "2.0", "1.0"},  {2.5, "2.5", "1.25"}, {5.0, "5.0", "2.5"},
                        {10, "10.0", "5.0"},  {20, "20.0", "10.0"}, {0.1, "0.1", "0.05"},
                        {0.125, "0.1", "0.06"}, {200, "200.0", "100.0"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nmax);
        EXPECT_EQ(NMaxHalbText(f.nmax), f.mitte);
        TDiagrammRahmen r;
        r.NMax = f.nmax;
        TDiagrammZeichnung z;
        BildschirmAufbau(z, g, p, r, Mass());
        // Per strip the two labels left of the axis, right-aligned 8 pixels
        // before it, the top one first.
        std::vector<std::string> texte;
        for (const TDiagrammElement& e : z)
            if (e.Art == TDiagrammElement::TArt::Text && e.Farbe == p.WertText &&
                e.X1 + 6 * static_cast<int>(e.Text.size()) == g.LinkerRand - 8)
                texte.push_back(e.Text);
        EXPECT_EQ(texte, (std::vector<std::string>{f.oben, f.mitte, f.oben, f.mitte}));
    }
}

// The date and time under intervals 0, 24, 48 and 72, in calendar form.
TEST(DiagrammBild, DateAndTimeUnderTheAxis) {
    const TDiagrammGeometrie g = DiagrammGeometrie(kDiaBildBreite, kDiaBildHoehe, 1);
    const TDiagrammPalette& p = DiagrammPalette(false);
    TDiaPunkt punkt;
    std::vector<std::string> texte;
    for (int i : {0, 1, 24}) {
        TDiagrammZeichnung z;
        BalkenZeichnen(z, g, p, Mass(), 0, {30, 4, 5, 24 + i / 24, 5, 0}, i, 0, false, false, false, 2.0, punkt);
        for (const TDiagrammElement& e : z)
            if (e.Art == TDiagrammElement::TArt::Text) texte.push_back(e.Text);
    }
    EXPECT_EQ(texte, (std::vector<std::string>{"01.05.05", " 0:05", "01.05.05", " 1:05"}));
}

// ---------------------------------------------------------------- window


TEST(DiagrammFenster, SetUpFromTheSettings) {
    TGrafikDatenRec r = DiagrammEinstellungen({"a.md", "b.md", "c.md"});
    r.Gesperrt[1] = true;
    r.StartDatum[2] = "15.03.2024";
    TDiagramm d(r);
    d.Initialisierung();
    EXPECT_EQ(d.Fehler, 0);
    ASSERT_EQ(d.AnzSlots, 2);
    EXPECT_EQ(d.Slots[1].Name, "c.md");
    EXPECT_EQ(d.SlotDateiNr[1], 3);
    EXPECT_EQ(d.Slots[1].Datum, "15.03.24");
    EXPECT_EQ(d.Slots[1].Oben, 239);
    EXPECT_EQ(d.BalkenBereich, 159);

    TDiagramm keiner(DiagrammEinstellungen({}));
    keiner.Initialisierung();
    EXPECT_EQ(keiner.Fehler, 1);
    r = DiagrammEinstellungen({"a.md"});
    r.StartDatum[0] = "heute";
    TDiagramm falsch(r);
    falsch.Initialisierung();
    EXPECT_EQ(falsch.Fehler, 31);
}

// Each strip reads on its own: an ES strip, a missing file and a file with
// a fault do not stop the next strips; a strip read without data leaves
// zeros, not the values of an earlier redraw.
TEST(DiagrammFenster, EachStripOnItsOwn) {
    TDatei md(MD({MDZeile("01052005100000", ' ', Werte({{2, 50}}))}, "01052005110000"));
    TDiagramm d(DiagrammEinstellungen({kFixtures + "edesmd/tag.lwa", md.pfad, md.dir() + "fehlt.md", md.pfad}));
    d.Initialisierung();
    ASSERT_EQ(d.AnzSlots, 4);
    d.DatenAusgabe();
    EXPECT_EQ(d.Daten(0).Fehler, 20);
    EXPECT_EQ(d.Daten(1).Fehler, 0);
    EXPECT_TRUE(d.Daten(2).NichtGefunden);
    EXPECT_NEAR(d.WerteBuffer[1][0], 0.5, 1e-9);
    EXPECT_NEAR(d.WerteBuffer[3][0], 0.5, 1e-9);
    EXPECT_EQ(T(d.DateiAnfang[1]), "01.05.05 10:00");
    EXPECT_EQ(T(d.DateiEnde[1]), "01.05.05 11:00");

    // Strip 2 now shows a file without data: its buffer holds zeros.
    d.Slots[1].Name = md.dir() + "fehlt.md";
    d.DatenAusgabe();
    for (double v : d.WerteBuffer[1]) EXPECT_EQ(v, 0);

    // The picture: the not-found text in strips 2 and 3, bars in strip 4.
    const TDiagrammZeichnung z = d.Zeichnung(Mass());
    int nichtGefunden = 0, balken = 0;
    for (const TDiagrammElement& e : z) {
        nichtGefunden += e.Text == "...nicht gefunden oder falsches Format !";
        balken += e.Art == TDiagrammElement::TArt::Flaeche && e.Farbe == d.Palette.Balken;
    }
    EXPECT_EQ(nichtGefunden, 2);
    EXPECT_EQ(balken, 1);
}

// A strip's messages come once while it shows its file: not again on the
// next redraw, after a step or from the second pass of graph type 2.
TEST(DiagrammFenster, MessagesOnceAStrip) {
    std::vector<std::string> z = SMKopf();
    z.push_back(SMZeile(1, 5, 2005, 10, {120, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    std::string lang = SMZeile(1, 5, 2005, 11, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 123});
    lang.resize(78);
    z.push_back(lang);
    z.push_back(SMZeile(1, 5, 2005, 12, {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    TDatei sm(Text(z), "fehler.sm");
    TGrafikDatenRec r = DiagrammEinstellungen({kFixtures + "edesmd/tag.lwa", sm.pfad});
    r.Grafiktyp = kGrafikBeides;
    r.Intervallbreite = 1;
    TDiagramm d(r);
    d.Initialisierung();
    std::vector<TDiaMeldung> m = d.DatenAusgabe();
    const std::string es = "Das ES/LWA/DVWK-Format wird grafisch leider noch nicht unterst\xFCtzt.\r\r";
    const std::vector<TDiaMeldung> soll{
        {TDiaMeldung::TArt::Box, es, 0},
        {TDiaMeldung::TArt::Fehler, {}, 20},
        {TDiaMeldung::TArt::IntervallWarnung, IntervallWarnungText(sm.pfad), 0},
        {TDiaMeldung::TArt::Box, "Fehler beim Lesen in Zeile: 5\rDatei: " + KurzPfad(sm.pfad, 60) + "\r", 0},
        {TDiaMeldung::TArt::Fehler, {}, 3}};
    EXPECT_EQ(m, soll);
    EXPECT_TRUE(d.DatenAusgabe().empty());
    d.Schritt(1, kSchrittIntervall, true);
    EXPECT_TRUE(d.DatenAusgabe().empty());
    // The warning again once the window clears its flag.
    d.IntervallWarnungGezeigt = false;
    m = d.DatenAusgabe();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Art, TDiaMeldung::TArt::IntervallWarnung);
    // Another file in the strip, and back: its messages are due again.
    d.Slots[1].Name = kFixtures + "edesmd/tag.lwa";
    EXPECT_EQ(d.DatenAusgabe().size(), 2u);
    d.Slots[1].Name = sm.pfad;
    EXPECT_EQ(d.DatenAusgabe().size(), 2u);
}

// The query of a strip uses its own start and error, whatever the strip
// read after it.
TEST(DiagrammFenster, QueryOfTheClickedStrip) {
    TDatei md(MD({MDZeile("01052005100000", ' ', Werte({{0, 100}, {5, 50}}))}, "01052005110000"));
    std::vector<std::string> z = SMKopf();
    z.push_back(SMZeile(1, 5, 2005, 10, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    z.push_back(std::string(78, 'x'));
    z.push_back(SMZeile(1, 5, 2005, 12, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    TDatei sm(Text(z), "fehler.sm");
    TGrafikDatenRec r = DiagrammEinstellungen({md.pfad, sm.pfad});
    r.StartDatum[1] = "01.06.05";
    TDiagramm d(r);
    d.Initialisierung();
    d.DatenAusgabe();
    ASSERT_NE(d.Daten(1).Fehler, 0);
    const TDiaEreignis e = d.Read_1Hoehe(0, {1, 5, 5, 10, 15, 0}, 30);
    EXPECT_NEAR(e.Wert, 0.5, 1e-9);
    EXPECT_NEAR(e.Summe, 1.5, 1e-9);
    EXPECT_EQ(T(e.Beginn), "01.05.05 10:00");
    EXPECT_EQ(d.Read_1Hoehe(1, {1, 6, 5, 10, 0, 0}, 30).Summe, 0);
}

// Closing writes each strip's start into the settings of its file.
TEST(DiagrammFenster, StartsBackIntoTheSettings) {
    TGrafikDatenRec r = DiagrammEinstellungen({"a.md", "b.md"});
    r.Gesperrt[0] = true;
    r.Gesperrt[2] = false;
    r.Datei[2] = "c.md";
    TDiagramm d(r);
    d.Initialisierung();
    d.Schritt(0, kSchrittSeite, false);
    d.Schritt(1, kSchrittIntervall, true);
    d.SchreibeStarts();
    EXPECT_EQ(d.Einstellungen.StartDatum[1], "30.04.05");
    EXPECT_EQ(d.Einstellungen.StartZeit[1], "10:00");
    EXPECT_EQ(d.Einstellungen.StartDatum[2], "01.05.05");
    EXPECT_EQ(d.Einstellungen.StartZeit[2], "10:15");
    EXPECT_EQ(d.Einstellungen.StartDatum[0], "01.05.05");
}

}  // namespace
}  // namespace px
