/*
 * Helpers without state for operating the diagram: they match values to presets, map mouse
 * positions to strips and actions, word the texts about events and intervals, and prepare file
 * starts for the settings. KlickMasse measures the texts whose sizes KlickBereich needs to
 * separate its zones. For the settings, DiaDateiAnfang finds a file's first time and DiaStartTexte
 * checks it and writes it as text; PruefeGrafikDatei joins the two.
 */
#include "diagram/diagrammbedienung.h"

#include "diagram/diagrammzeit.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"

namespace px {

int BreitenVorgabe(std::int32_t breite) {
    for (std::size_t i = 0; i < kBreitenVorgaben.size(); ++i)
        if (kBreitenVorgaben[i] == breite) return static_cast<int>(i);
    return -1;
}

// Compares the formatted texts instead of the doubles, so a value typed in or calculated still
// finds its preset when the two differ only beyond the printed digits. Returns -1 when none
// matches.
int NMaxVorgabe(double nmax) {
    const std::string text = FloatToStrFix(nmax, 1, 3);
    for (std::size_t i = 0; i < kNMaxVorgaben.size(); ++i)
        if (FloatToStrFix(kNMaxVorgaben[i], 1, 3) == text) return static_cast<int>(i);
    return -1;
}

TDiaKlickMasse KlickMasse(const TDiagrammMass& m, std::int32_t grafiktyp) {
    TDiaKlickMasse k;
    k.Th = m.Hoehe(kDiaSchrift8, false);
    k.TypBreite = m.Breite(kDiaSchrift8, false, GrafiktypText(grafiktyp));
    k.BreiteText = m.Breite(kDiaSchrift8, false, "Zeitintervallbreite");
    return k;
}

// Tests the strips from top to bottom and returns the first zone that fits, so the order of the
// tests decides wherever zones touch or overlap.
TDiaKlick KlickBereich(const TDiagrammGeometrie& g, const TDiaKlickMasse& m, int x, int y) {
    const int n = g.AnzSlots;
    // Without strips, Oben[n - 1] below would index before the array.
    if (n <= 0) return {};
    // The distance from the last strip's top to the picture's bottom serves as the height of every
    // strip.
    const int band = g.Hoehe - g.Oben[static_cast<std::size_t>(n - 1)];
    const int kopf = g.Oben[0];
    const int links = g.LinkerRand, rechts = g.XEnde();
    const int breiteLinks = g.Breite - m.BreiteText - 8;
    // Both ends count. At x == links the earlier test makes it a step back, and at x == rechts a
    // step forward, not a query.
    auto in = [](int v, int von, int bis) { return v >= von && v <= bis; };
    for (int j = 0; j < n; ++j) {
        const int oben = g.Oben[static_cast<std::size_t>(j)];
        if (in(y, oben + 35, oben + band)) {
            if (in(x, rechts, g.Breite)) return {TDiaKlickArt::Vor, j};
            if (in(x, 0, links)) return {TDiaKlickArt::Zurueck, j};
            if (in(x, links, rechts)) return {TDiaKlickArt::Abfrage, j};
        }
        // The head zone reaches above the strip by the first strip's top offset. With tops at 40
        // and 240, the heads begin at y 0 and 200.
        const int von = oben - kopf;
        if (in(y, von, oben + 35) && in(x, 0, m.TypBreite + 8)) return {TDiaKlickArt::Grafiktyp, j};
        if (in(y, von, oben + m.Th) && in(x, m.TypBreite + 28, breiteLinks)) return {TDiaKlickArt::Dateiname, j};
        if (in(y, von, oben + 2 * m.Th) && in(x, breiteLinks, g.Breite)) return {TDiaKlickArt::Breite, j};
    }
    return {};
}

// Picks the first strip whose lower edge lies below y, so a position above the first strip counts
// as strip 0. The last edge equals Hoehe, hence every y less than Hoehe finds a strip.
int StreifenUnterMaus(const TDiagrammGeometrie& g, int y) {
    const int n = g.AnzSlots;
    if (n <= 0) return -1;
    const int band = g.Hoehe - g.Oben[static_cast<std::size_t>(n - 1)];
    for (int j = 0; j < n; ++j)
        if (g.Oben[static_cast<std::size_t>(j)] + band > y) return j;
    return -1;
}

std::string EreignisText(const TDiaEreignis& e, const std::string& summe) {
    const double dauer = static_cast<double>(DiaSekunde(e.Schluss) - DiaSekunde(e.Beginn));
    return "Regen   vom " + DatumText8(e.Beginn) + ", " + ZeitText5(e.Beginn) + " Uhr    bis " +
           DatumText8(e.Schluss) + ", " + ZeitText5(e.Schluss) + " Uhr    mit " + summe +
           " mm Niederschlag, Dauer: " + SekundenText(dauer);
}

// The start is shown in calendar form but the end in rain-day form, and the date printed is that
// of the end.
std::string IntervallText(int i, const TDatumZeit& start, std::int32_t breite) {
    const std::int64_t s = DiaSekunde(start);
    const TDatumZeit von = DiaKalender(s);
    const TDatumZeit bis = DiaRegentag(s + std::int64_t{breite} * 60);
    return "Intervallnr. " + std::to_string(i) + " von: " + ZeitText5(von) + " Uhr bis: " + ZeitText5(bis) +
           " Uhr, " + DatumText8(bis);
}

// Tries the readers in a fixed order and stops at the first that accepts the file. They fill a
// local value, so anfang stays unchanged when none does.
bool DiaDateiAnfang(const std::string& datei, TDatumZeit& anfang) {
    TDatumZeit a{}, ende{};
    int fehler = 0;
    const bool erkannt = ReadEDZeitraum(datei, a, ende) || ReadMDZeitraum(datei, a, ende, fehler) ||
                         ReadESZeitraum(datei, a, ende) || ReadSMZeitraum(datei, a, ende, fehler);
    if (erkannt) anfang = a;
    return erkannt;
}

// Date and time are checked one after the other: 31 leaves both texts alone, while 32 comes after
// datum has already been replaced.
int DiaStartTexte(const TDatumZeit& start, std::string& datum, std::string& zeit) {
    if (!IsDatumOk(start)) return 31;
    datum = DatumText8(start);
    if (!IsZeitOk(start)) return 32;
    zeit = ZeitText5(start);
    return 0;
}

TDatumZeit GrafikStartAnzeige(const std::string& datum, const std::string& zeit) {
    TDatumZeit a{1, 1, 2000, 0, 0, 0};
    ParseDatum(datum, a);
    ParseZeit(zeit, a);
    double wert = 0;
    TDatumZeit kalender{1, 1, 2000, 0, 0, 0};
    // The detour through a numeric date turns the parsed time into calendar form. If it cannot be
    // converted, the preset 1.1.2000, 00:00 is returned.
    if (DatumZeitToDateTime(a, wert)) DateTimeToDatumZeit(wert, kalender);
    return kalender;
}

// Only sets locks and never lifts one, so a file locked earlier stays locked even with a usable
// name. Of four unlocked entries "a.md", "", "*.md" and "b.md", the middle two become locked and
// AnzahlDateien is 2.
void SperreUnbenutzte(TGrafikDatenRec& r) {
    r.AnzahlDateien = 0;
    for (std::size_t k = 0; k < r.Datei.size(); ++k) {
        const std::string& name = r.Datei[k];
        if (name.empty() || name.find_first_of("*?") != std::string::npos) r.Gesperrt[k] = true;
        if (!r.Gesperrt[k]) ++r.AnzahlDateien;
    }
}

// The file must be recognised even when its start comes from the dialog, so 20 is possible in both
// cases. Otherwise the result is that of DiaStartTexte. Here k is the 0-based index into the
// settings.
int PruefeGrafikDatei(TGrafikDatenRec& r, int k, const TDatumZeit& dialogStart) {
    const auto i = static_cast<std::size_t>(k);
    TDatumZeit a{};
    if (!DiaDateiAnfang(r.Datei[i], a)) return 20;
    if (!r.StartAusDatei[i]) {
        a.Tag = dialogStart.Tag;
        a.Monat = dialogStart.Monat;
        a.Jahr = dialogStart.Jahr;
        a.Stunde = dialogStart.Stunde;
        a.Minute = dialogStart.Minute;
        a.Sekunde = 0;
    }
    return DiaStartTexte(a, r.StartDatum[i], r.StartZeit[i]);
}

}  // namespace px
