// The diagram window's controls without the window: presets, click regions,
// the wheel's strip, the query's texts, the navigation over all strips, the
// file change, the options' checks and where a print lands on the page.
#include "diagram/diagrammbedienung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/diagramm.h"
#include "diagram/diagrammdruck.h"
#include "diagram/diagrammzeit.h"
#include "diagrammdateien.h"

namespace px {
namespace {

using namespace diagrammtest;

std::string T(const TDatumZeit& t) { return DatumText8(t) + " " + ZeitText5(t); }
std::string S(const TDiaSlot& s) { return s.Datum + " " + s.Zeit; }

// Text measures of a plain device: 6 pixels a character, lines 13 high.
TDiagrammMass Mass() {
    return {[](int, bool, std::string_view t) { return static_cast<int>(6 * t.size()); },
            [](int, bool) { return 13; }};
}


// ---------------------------------------------------------------- presets

TEST(DiagrammBedienung, PresetOfAWidthOrRange) {
    EXPECT_EQ(BreitenVorgabe(1), 0);
    EXPECT_EQ(BreitenVorgabe(15), 3);
    EXPECT_EQ(BreitenVorgabe(1440), 7);
    EXPECT_EQ(BreitenVorgabe(7), -1);
    const std::pair<double, int> bereiche[] = {{0.5, 0}, {2.0, 3}, {2.04, 3}, {1.96, 3}, {20.0, 7},
                                               {19.96, 7}, {2.06, -1}, {3.0, -1}, {0.1, -1}};
    for (auto [nmax, item] : bereiche) EXPECT_EQ(NMaxVorgabe(nmax), item) << nmax;
}

// ---------------------------------------------------------------- clicks

TEST(DiagrammBedienung, ClickRegions) {
    const TDiaKlickMasse m = KlickMasse(Mass(), kGrafikIntensitaet);
    ASSERT_EQ(m.TypBreite, 60);    // "Intensität"
    ASSERT_EQ(m.BreiteText, 114);  // "Zeitintervallbreite"
    using A = TDiaKlickArt;
    struct Fall {
        int strips, x, y;
        A art;
        int streifen;
    };
    // Strips of 905 x 468: one at 5; two at 5 and 239, each band 229.
    const Fall faelle[] = {
        {1, 50, 200, A::Zurueck, 0},    // x = 50 is left of the plot
        {1, 0, 40, A::Zurueck, 0},
        {1, 51, 200, A::Abfrage, 0},
        {1, 817, 200, A::Abfrage, 0},
        {1, 818, 200, A::Vor, 0},        // x = 50 + 96 x 8 is right of it
        {1, 904, 467, A::Vor, 0},
        {1, 400, 40, A::Abfrage, 0},     // top + 35, inclusive
        {1, 400, 39, A::Nichts, 0},      // below 40 no query
        {1, 400, 18, A::Dateiname, 0},   // file name: up to top + th
        {1, 88, 0, A::Dateiname, 0},
        {1, 783, 18, A::Dateiname, 0},   // the name's last x, 905 - 114 - 8, comes first
        {1, 784, 18, A::Breite, 0},      // then the interval-width label
        {1, 800, 31, A::Breite, 0},      // ... down to top + 2 th
        {1, 800, 32, A::Nichts, 0},
        {1, 68, 39, A::Grafiktyp, 0},    // label: up to its width + 8, down to top + 35
        {1, 69, 39, A::Nichts, 0},
        {2, 400, 234, A::Abfrage, 0},    // strip 1's band ends at 5 + 229
        {2, 400, 235, A::Dateiname, 1},  // strip 2's head from 239 - 5
        {2, 400, 273, A::Nichts, 1},
        {2, 400, 274, A::Abfrage, 1},
        {2, 818, 300, A::Vor, 1},
        {2, 20, 250, A::Grafiktyp, 1},
    };
    for (const Fall& f : faelle) {
        const TDiaKlick k = KlickBereich(DiagrammGeometrie(905, 468, f.strips), m, f.x, f.y);
        EXPECT_EQ(k.Art, f.art) << f.strips << " strips at " << f.x << ", " << f.y;
        if (f.art != A::Nichts) {
            EXPECT_EQ(k.Streifen, f.streifen) << f.x << ", " << f.y;
        }
    }
    // No strip, no region.
    EXPECT_EQ(KlickBereich(DiagrammGeometrie(905, 468, 0), m, 400, 200).Art, A::Nichts);
}

TEST(DiagrammBedienung, StripUnderTheWheel) {
    const TDiagrammGeometrie eins = DiagrammGeometrie(905, 468, 1);
    EXPECT_EQ(StreifenUnterMaus(eins, 0), 0);
    EXPECT_EQ(StreifenUnterMaus(eins, 467), 0);
    EXPECT_EQ(StreifenUnterMaus(eins, 468), -1);   // below the picture: all strips
    const TDiagrammGeometrie zwei = DiagrammGeometrie(905, 468, 2);
    EXPECT_EQ(StreifenUnterMaus(zwei, 233), 0);
    EXPECT_EQ(StreifenUnterMaus(zwei, 234), 1);
    EXPECT_EQ(StreifenUnterMaus(zwei, 467), 1);
    EXPECT_EQ(StreifenUnterMaus(zwei, 600), -1);
    EXPECT_EQ(StreifenUnterMaus(DiagrammGeometrie(905, 468, 0), 10), -1);
}

// ---------------------------------------------------------------- query texts

TEST(DiagrammBedienung, QueryTexts) {
    TDiaEreignis e;
    e.Beginn = {30, 4, 5, 23, 55, 0};
    e.Schluss = {1, 5, 5, 1, 20, 30};
    EXPECT_EQ(EreignisText(e, " 3,25"),
              "Regen   vom 30.04.05, 23:55 Uhr    bis 01.05.05, 01:20 Uhr    mit  3,25 mm Niederschlag, "
              "Dauer: 01:25:30");
    // The start calendar, the end in rain-day form with its date.
    EXPECT_EQ(IntervallText(3, {1, 5, 5, 7, 15, 0}, 15), "Intervallnr. 3 von: 07:15 Uhr bis: 31:30 Uhr, 30.04.05");
    EXPECT_EQ(IntervallText(95, {30, 4, 5, 31, 15, 0}, 60),
              "Intervallnr. 95 von: 07:15 Uhr bis: 08:15 Uhr, 01.05.05");
}

// ---------------------------------------------------------------- navigation

TEST(DiagrammBedienung, HomeStartAndEndOfEveryStrip) {
    TDatei a(MD({MDZeile("01052005100000", ' ', Werte({{0, 100}}))}, "03052005120000"));
    TDatei b(MD({MDZeile("02062005080000", ' ', Werte({{0, 100}}))}, "02062005230000", "02062005080000"));
    TGrafikDatenRec r = DiagrammEinstellungen({a.pfad, b.pfad});
    r.StartDatum[0] = "02.05.2005";
    r.StartZeit[0] = "07:30:00";
    r.StartDatum[1] = "02.06.05";
    r.StartZeit[1] = "12:00";
    TDiagramm d(r);
    d.Initialisierung();
    d.DatenAusgabe();

    // Steps leave the rain-day form: 07:30 is 31:30 of the day before.
    d.SchrittAlle(kSchrittSeite, true);
    EXPECT_EQ(S(d.Slots[0]), "02.05.05 31:30");
    EXPECT_EQ(S(d.Slots[1]), "03.06.05 12:00");
    d.SchrittAlle(kSchrittIntervall, false);
    EXPECT_EQ(S(d.Slots[0]), "02.05.05 31:15");
    d.StartAmDateiende();
    EXPECT_EQ(S(d.Slots[0]), "03.05.05 12:00");
    EXPECT_EQ(S(d.Slots[1]), "02.06.05 23:00");
    d.StartBeiDateibeginn();
    EXPECT_EQ(S(d.Slots[0]), "01.05.05 10:00");
    EXPECT_EQ(S(d.Slots[1]), "02.06.05 08:00");
    d.StartBeiGesetztemAnfang();
    EXPECT_EQ(S(d.Slots[0]), "02.05.05 07:30");
    EXPECT_EQ(S(d.Slots[1]), "02.06.05 12:00");
}

// The interval-width warning comes once per applied width: not again for
// the same width, again for another one.
TEST(DiagrammBedienung, WidthWarningOncePerWidth) {
    TDatei md(MD({MDZeile("01052005100000", ' ', Werte({{0, 100}}))}, "01052005110000"));
    TDiagramm d(DiagrammEinstellungen({md.pfad}));
    d.Initialisierung();
    auto warnungen = [&d] {
        int n = 0;
        for (const TDiaMeldung& m : d.DatenAusgabe()) n += m.Art == TDiaMeldung::TArt::IntervallWarnung;
        return n;
    };
    EXPECT_EQ(warnungen(), 0);
    d.SetzeIntervallbreite(1);
    EXPECT_EQ(d.Einstellungen.Intervallbreite, 1);
    EXPECT_EQ(warnungen(), 1);
    d.SetzeIntervallbreite(1);
    EXPECT_EQ(warnungen(), 0);
    d.SchrittAlle(kSchrittIntervall, true);
    EXPECT_EQ(warnungen(), 0);
    d.SetzeIntervallbreite(2);
    EXPECT_EQ(warnungen(), 1);
    d.SetzeNMax(5.0);
    EXPECT_EQ(d.Einstellungen.NMax, 5.0);
    EXPECT_EQ(warnungen(), 0);
}

// A file change writes the file and its first time into the settings and
// sets every strip up again from them.
TEST(DiagrammBedienung, FileChangeResetsEveryStrip) {
    TDatei a(MD({MDZeile("01052005100000", ' ', Werte({{0, 100}}))}, "03052005120000"));
    TDatei b(MD({MDZeile("02062005080000", ' ', Werte({{0, 100}}))}, "02062005230000", "02062005080000"));
    TGrafikDatenRec r = DiagrammEinstellungen({a.pfad, a.pfad, a.pfad});
    r.Gesperrt[0] = true;
    TDiagramm d(r);
    d.Initialisierung();
    d.DatenAusgabe();
    d.SchrittAlle(kSchrittSeite, true);
    ASSERT_EQ(S(d.Slots[0]), "02.05.05 10:00");

    EXPECT_EQ(d.DateiWechsel(1, b.pfad), 0);
    EXPECT_EQ(d.Einstellungen.Datei[2], b.pfad);
    EXPECT_EQ(d.Einstellungen.StartDatum[2], "02.06.05");
    EXPECT_EQ(d.Einstellungen.StartZeit[2], "08:00");
    EXPECT_EQ(d.Slots[1].Name, b.pfad);
    EXPECT_EQ(S(d.Slots[1]), "02.06.05 08:00");
    EXPECT_EQ(S(d.Slots[0]), "01.05.05 10:00");   // back to its stored start too

    // A file no reader accepts: 20, the name kept, the start as it was.
    EXPECT_EQ(d.DateiWechsel(0, a.dir() + "fehlt.md"), 20);
    EXPECT_EQ(d.Einstellungen.Datei[1], a.dir() + "fehlt.md");
    EXPECT_EQ(d.Einstellungen.StartDatum[1], "01.05.05");
    EXPECT_EQ(d.Hilfsfehler, 20);
}

// The query takes the rain pause the drawing takes, beyond 65535 minutes
// too: two rains five days apart are one event with a pause of 70000
// minutes (cut to 16 bits it would be 4464 minutes, and two events).
TEST(DiagrammBedienung, QueryWithALongRainPause) {
    TDatei md(MD({MDZeile("01052005100000", ' ', Werte({{0, 100}})),
                  MDZeile("06052005100000", ' ', Werte({{0, 100}}))},
                 "06052005110000"));
    TGrafikDatenRec r = DiagrammEinstellungen({md.pfad});
    r.Regenpause = 70000;
    r.Grafiktyp = kGrafikSumme;
    r.StartDatum[0] = "06.05.05";
    TDiagramm d(r);
    d.Initialisierung();
    d.DatenAusgabe();
    EXPECT_NEAR(d.WerteBuffer[0][0], 2.0, 1e-9);   // the sum line runs on
    const TDiaEreignis e = d.Read_1Hoehe(0, {6, 5, 5, 10, 0, 0}, r.Regenpause);
    EXPECT_NEAR(e.Wert, 1.0, 1e-9);
    EXPECT_NEAR(e.Summe, 2.0, 1e-9);
    EXPECT_EQ(T(e.Beginn), "01.05.05 10:00");
    EXPECT_EQ(T(e.Schluss), "06.05.05 10:05");
}

// ---------------------------------------------------------------- options

TEST(DiagrammBedienung, UnusableNamesAreLocked) {
    TGrafikDatenRec r;
    r.Datei = {"*.*", "", "regen?.md", "regen.md"};
    r.Gesperrt = {false, false, false, false};
    SperreUnbenutzte(r);
    EXPECT_EQ(r.Gesperrt, (std::array<bool, 4>{true, true, true, false}));
    EXPECT_EQ(r.AnzahlDateien, 1);
    r.Gesperrt[3] = true;
    SperreUnbenutzte(r);
    EXPECT_EQ(r.AnzahlDateien, 0);
}

TEST(DiagrammBedienung, StartOfAFileOnShowing) {
    TDatei md(MD({MDZeile("01052005100000", ' ', Werte({{0, 100}}))}, "01052005110000"));
    TDatei ed(Text({EDKopf("030605"), EDDaten("030605", {"0800   5"})}), "regen.ed");
    TGrafikDatenRec r = DiagrammEinstellungen({md.pfad, ed.pfad, md.dir() + "fehlt.md"});
    // From the file: its first time as its period reader gives it.
    r.StartAusDatei = {true, true, true, false};
    EXPECT_EQ(PruefeGrafikDatei(r, 0, {9, 9, 2009, 9, 9, 9}), 0);
    EXPECT_EQ(r.StartDatum[0] + " " + r.StartZeit[0], "01.05.05 10:00");
    EXPECT_EQ(PruefeGrafikDatei(r, 1, {}), 0);
    EXPECT_EQ(r.StartDatum[1] + " " + r.StartZeit[1], "03.06.05 07:30");
    EXPECT_EQ(PruefeGrafikDatei(r, 2, {}), 20);
    // From the dialog: its date and time, seconds dropped.
    r.StartAusDatei[0] = false;
    EXPECT_EQ(PruefeGrafikDatei(r, 0, {24, 12, 2010, 18, 45, 30}), 0);
    EXPECT_EQ(r.StartDatum[0] + " " + r.StartZeit[0], "24.12.10 18:45");
    // Neither part set when the date is not valid; the date alone when the time is not.
    EXPECT_EQ(PruefeGrafikDatei(r, 0, {0, 12, 2011, 18, 45, 0}), 31);
    EXPECT_EQ(r.StartDatum[0] + " " + r.StartZeit[0], "24.12.10 18:45");
    EXPECT_EQ(PruefeGrafikDatei(r, 0, {1, 12, 2011, 40, 0, 0}), 32);
    EXPECT_EQ(r.StartDatum[0] + " " + r.StartZeit[0], "01.12.11 18:45");
}

TEST(DiagrammBedienung, StoredStartInTheDialog) {
    struct Fall {
        const char *datum, *zeit, *soll;
    };
    const Fall faelle[] = {
        {"04.05.05", "31:15", "05.05.2005 07:15"},   // rain-day form into the next day
        {"31.12.99", "24:00", "01.01.2000 00:00"},
        {"01.05.2005", "07:30:00", "01.05.2005 07:30"},
        {"30.02.05", "10:00", "01.01.2000 00:00"},   // no calendar day
    };
    for (const Fall& f : faelle) {
        const TDatumZeit a = GrafikStartAnzeige(f.datum, f.zeit);
        EXPECT_EQ(DatumText10(a) + " " + ZeitText5(a), f.soll) << f.datum << " " << f.zeit;
    }
}

// ---------------------------------------------------------------- printing

TEST(DiagrammDruck, SizeAndPlaceOnThePage) {
    // The picture of one strip; an A4 page at 600 dpi, 8 mm margins.
    TDruckGeraet g;
    g.BildBreite = 905;
    g.BildHoehe = 468;
    g.AchsenBreite = 768;
    g.BalkenBereich = 393;
    g.DpiX = g.DpiY = 600;
    g.SeitenBreite = 4582;
    g.SeitenHoehe = 6637;
    struct Fall {
        const char* name;
        TDruckWahl w;
        int dpi;
        int breite, hoehe;
    };
    const Fall faelle[] = {
        // 0 x 0: 100 mm wide, 51 mm (468 / 905 of it) high.
        {"vorgeben 0 x 0", {0, true, false, 0, 0}, 600, MmToPixel(100, 600), MmToPixel(51, 600)},
        {"vorgeben width only", {0, true, false, 150, 1}, 600, MmToPixel(150, 600), MmToPixel(77, 600)},
        {"vorgeben height only", {0, true, false, 0, 50}, 600, MmToPixel(96, 600), MmToPixel(50, 600)},
        // The time axis 200 mm: the picture 905 / 768 of it; the range 50 mm: 468 / 393.
        {"Achsen 200 x 50", {0, true, true, 200, 50}, 600, MmToPixel(235, 600), MmToPixel(59, 600)},
        {"1 zu 1 at 96 dpi", {0, false, false, 10, 10}, 96, 905, 468},
        {"1 zu 1 at 600 dpi", {0, false, false, 0, 0}, 600, 5656, 2925},
    };
    for (const Fall& f : faelle) {
        TDruckGeraet d = g;
        d.DpiX = d.DpiY = f.dpi;
        const TDruckFlaeche a = DruckFlaeche(f.w, d);
        EXPECT_EQ(a.Breite, f.breite) << f.name;
        EXPECT_EQ(a.Hoehe, f.hoehe) << f.name;
        EXPECT_EQ(a.X, 0) << f.name;
    }
    EXPECT_EQ(MmToPixel(100, 600), 2362);
    // Achsen: the printed time axis comes out about 200 mm long.
    const TDruckFlaeche achsen = DruckFlaeche({0, true, true, 200, 50}, g);
    EXPECT_NEAR(achsen.Breite * 768.0 / 905 * 25.4 / 600, 200, 1.0);
    EXPECT_NEAR(achsen.Hoehe * 393.0 / 468 * 25.4 / 600, 50, 1.0);

    // The three places across the page.
    const TDruckWahl links{0, true, false, 100, 0}, mittig{1, true, false, 100, 0}, rechts{2, true, false, 100, 0};
    EXPECT_EQ(DruckFlaeche(links, g).X, 0);
    EXPECT_EQ(DruckFlaeche(mittig, g).X, (4582 - 2362) / 2);
    EXPECT_EQ(DruckFlaeche(rechts, g).X, 4582 - 2362 - 1);

    // Too large: both flags with the printed size in mm.
    const TDruckFlaeche gross = DruckFlaeche({0, true, false, 300, 400}, g);
    EXPECT_TRUE(gross.ZuBreit);
    EXPECT_TRUE(gross.ZuHoch);
    EXPECT_EQ(gross.BreiteMm, 299);   // 7086 pixels back to mm, truncated
    EXPECT_EQ(gross.HoeheMm, 399);
    EXPECT_FALSE(DruckFlaeche(links, g).ZuBreit);

    // Without strips the axes are the picture's.
    TDruckGeraet leer = g;
    leer.BalkenBereich = 0;
    EXPECT_EQ(DruckFlaeche({0, true, true, 200, 50}, leer).Breite, MmToPixel(200, 600));
}

TEST(DiagrammDruck, QuestionsOfAPrintTooLarge) {
    struct Fall {
        bool zuBreit, zuHoch;
        std::vector<bool> antworten;   // true: "Ja" (stop)
        size_t gefragt;
        bool druck;
    };
    const Fall faelle[] = {
        {false, false, {}, 0, true},
        {true, false, {false}, 1, true},
        {true, false, {true}, 1, false},
        {false, true, {true}, 1, false},
        {true, true, {false, false}, 2, true},
        {true, true, {true}, 1, false},          // "Ja" to the width: no second question
        {true, true, {false, true}, 2, false},   // "Nein", then "Ja" to the height: stopped
    };
    for (const Fall& f : faelle) {
        TDruckFlaeche a;
        a.ZuBreit = f.zuBreit;
        a.ZuHoch = f.zuHoch;
        a.BreiteMm = 300;
        a.HoeheMm = 400;
        std::vector<std::string> fragen;
        const bool druck = DruckTrotzdem(a, [&](const std::string& frage) {
            fragen.push_back(frage);
            return f.antworten.at(fragen.size() - 1);
        });
        EXPECT_EQ(druck, f.druck);
        ASSERT_EQ(fragen.size(), f.gefragt);
        if (f.zuBreit) {
            EXPECT_EQ(fragen[0], "Die Druckbreite wurde \xFC" "berschritten (300 mm)\rWollen Sie abbrechen?\r\r");
        }
        if (f.gefragt == 2) {
            EXPECT_EQ(fragen[1], "Die Druckh\xF6he wurde \xFC" "berschritten (400 mm)\rWollen Sie abbrechen?\r\r");
        }
    }
}

}  // namespace
}  // namespace px
