/*
 * Turns the diagram settings into a compact row of strips, reads their data and builds the drawing
 * from it. Initialisierung comes first, since it fills Slots, SlotDateiNr, the geometry and the
 * working copies of width and range. DatenAusgabe then reads each strip from its start texts into
 * daten_ and starts_, and Zeichnung works from those two, not from the texts. Navigation rewrites
 * the start texts in Slots, so the picture moves only after another DatenAusgabe. SchreibeStarts
 * finally copies the strips' starts back into Einstellungen.
 */
#include "diagram/diagramm.h"

#include <algorithm>

#include "diagram/diagrammbedienung.h"
#include "diagram/diagrammzeit.h"
#include "foundation/strings.h"

namespace px {

namespace {

// Key under which DatenAusgabe remembers a message as shown. The free text stands last, so a colon
// inside it cannot be mistaken for a separator: kind 1, number 31 and no text give "1:31:".
std::string Schluessel(const TDiaMeldung& m) {
    return std::to_string(static_cast<int>(m.Art)) + ':' + std::to_string(m.Nummer) + ':' + m.Text;
}

// The first n characters.
std::string Kopf(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

}  // namespace

// Rebuilds every strip from Einstellungen, so starts reached by stepping are lost unless
// SchreibeStarts saved them before. Data read earlier is dropped too, and DatenAusgabe has to run
// again before Zeichnung has values to draw.
void TDiagramm::Initialisierung(int bildBreite, int bildHoehe) {
    Palette = DiagrammPalette(Einstellungen.SchwarzWeiss);
    Fehler = 0;
    AnzSlots = 0;
    Slots = {};
    SlotDateiNr = {};
    for (int k = 0; k < kDiaMaxStreifen && AnzSlots < kDiaMaxStreifen; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Locked files leave no gap: with only files 2 and 4 free, strips 0 and 1 get SlotDateiNr
        // 2 and 4. Code that goes from a strip back to its settings must therefore use SlotDateiNr
        // - 1 as the index, not the strip number.
        if (Einstellungen.Gesperrt[i]) continue;
        TDiaSlot& s = Slots[static_cast<std::size_t>(AnzSlots)];
        SlotDateiNr[static_cast<std::size_t>(AnzSlots)] = k + 1;
        s.Name = Einstellungen.Datei[i];
        s.Zeit = Kopf(Einstellungen.StartZeit[i], 8);
        s.Datum = StreifenDatum(Einstellungen.StartDatum[i]);
        ++AnzSlots;
    }
    Geometrie = DiagrammGeometrie(bildBreite, bildHoehe, AnzSlots);
    if (AnzSlots == 0) Fehler = 1;
    StreifenHoehe = Geometrie.StreifenHoehe;
    BalkenBereich = Geometrie.BalkenBereich;
    for (int j = 0; j < AnzSlots; ++j) {
        const auto i = static_cast<std::size_t>(j);
        Slots[i].Oben = Geometrie.Oben[i];
        TDatumZeit t{};
        const int f = px::AnfangsDatumFestlegen(Slots[i].Datum, Slots[i].Zeit, t);
        // A later strip's error replaces an earlier one, and a readable start does not clear it.
        // Any nonzero value makes Zeichnung stop after the frame.
        if (f != 0) Fehler = f;
        // As the texts say, before any rain-day form; the reading replaces both.
        if (f == 0) t = DiaKalender(DiaSekunde(t));
        DateiAnfang[i] = t;
        DateiEnde[i] = t;
    }
    LinkerRand = Geometrie.LinkerRand;
    PixelProIntervall = Geometrie.PixelProIntervall;
    NMax = Einstellungen.NMax;
    Intervallbreite = Einstellungen.Intervallbreite;
    IntervallWarnungGezeigt = false;
    WerteBuffer = {};
    daten_ = {};
    // Strips beyond AnzSlots get an empty name, so none keeps the file of an earlier set-up.
    for (int j = 0; j < kDiaMaxStreifen; ++j)
        streifen_[static_cast<std::size_t>(j)].SetDatei(j < AnzSlots ? Slots[static_cast<std::size_t>(j)].Name
                                                                    : std::string());
}

// The px:: prefix is needed because this method hides the free function of the same name. The
// result lands in AktStart, which the next call for another strip overwrites.
int TDiagramm::AnfangsDatumFestlegen(int j) {
    const TDiaSlot& s = Slots[static_cast<std::size_t>(j)];
    return px::AnfangsDatumFestlegen(s.Datum, s.Zeit, AktStart);
}

// Reads the strips in order and collects the messages that are due. A strip whose start cannot be
// read gets its error as a message and is not read, while the others carry on.
std::vector<TDiaMeldung> TDiagramm::DatenAusgabe() {
    std::vector<TDiaMeldung> faellig;
    WerteBuffer = {};
    for (int j = 0; j < AnzSlots; ++j) {
        const auto i = static_cast<std::size_t>(j);
        TDiaStreifen& streifen = streifen_[i];
        streifen.SetDatei(Slots[i].Name);
        TDiaStreifenDaten d;
        if (const int f = AnfangsDatumFestlegen(j)) {
            d.Fehler = f;
            d.Meldungen.push_back({TDiaMeldung::TArt::Fehler, {}, f});
        } else {
            TDiaLeseAuftrag a;
            a.Start = AktStart;
            a.Intervallbreite = Intervallbreite;
            a.Grafiktyp = Einstellungen.Grafiktyp;
            a.Regenpause = Einstellungen.Regenpause;
            d = streifen.Lies(a);
        }
        // Zeichnung needs the start that belongs to this data, even if the strip's texts are
        // stepped before the next reading.
        starts_[i] = AktStart;
        if (d.Erkannt) {
            DateiAnfang[i] = d.DateiAnfang;
            DateiEnde[i] = d.DateiEnde;
        }
        // Intensity wins when a strip carries both rows; the sum line is taken only without it. If
        // neither was read, the zeros set at the start of the method remain.
        if (d.MitIntensitaet)
            WerteBuffer[i] = d.Intensitaet.Wert;
        else if (d.MitSumme)
            WerteBuffer[i] = d.Summe.Wert;

        // Each message once while the strip shows this file as it is.
        if (gezeigtDatei_[i] != Slots[i].Name || gezeigtStand_[i] != streifen.Stand()) {
            gezeigt_[i].clear();
            gezeigtDatei_[i] = Slots[i].Name;
            gezeigtStand_[i] = streifen.Stand();
        }
        for (const TDiaMeldung& m : d.Meldungen) {
            // This warning is shared by all strips and bypasses the per-strip set: if strips 0 and
            // 1 both raise it, only the first is passed on.
            if (m.Art == TDiaMeldung::TArt::IntervallWarnung) {
                if (IntervallWarnungGezeigt) continue;
                IntervallWarnungGezeigt = true;
            } else if (!gezeigt_[i].insert(Schluessel(m)).second) {
                continue;
            }
            faellig.push_back(m);
        }
        // Moved last, because the messages above are still read from d.
        daten_[i] = std::move(d);
    }
    return faellig;
}

TDiagrammZeichnung TDiagramm::Rahmen(const TDiagrammMass& m) const {
    TDiagrammZeichnung z;
    TDiagrammRahmen r;
    r.Grafiktyp = Einstellungen.Grafiktyp;
    r.Intervallbreite = Intervallbreite;
    r.NMax = NMax;
    for (std::size_t j = 0; j < static_cast<std::size_t>(AnzSlots); ++j) r.Dateien[j] = Slots[j].Name;
    BildschirmAufbau(z, Geometrie, Palette, r, m);
    return z;
}

// Draws the frame and then each strip from the last reading, without touching any file. After a
// failed set-up the frame is all there is.
TDiagrammZeichnung TDiagramm::Zeichnung(const TDiagrammMass& m) const {
    TDiagrammZeichnung z = Rahmen(m);
    if (Fehler != 0) return z;
    // Seconds per interval, in 64 bits. The lower bound of one minute keeps the bars' times
    // advancing even for a width of 0; a width of 15 gives 900, so bar 4 begins 3600 seconds after
    // the strip's start.
    const std::int64_t breite = std::int64_t{std::max<std::int32_t>(1, Intervallbreite)} * 60;
    for (int j = 0; j < AnzSlots; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const TDiaStreifenDaten& d = daten_[k];
        if (d.NichtGefunden) {
            NichtGefundenText(z, Geometrie, Palette, m, j);
            continue;
        }
        const std::int64_t start = DiaSekunde(starts_[k]);
        auto reihe = [&](const TDiaReihe& r, bool summe) {
            // One punkt accompanies all bars of a row and starts afresh for the next row, so the
            // sum line and the intensity do not share it.
            TDiaPunkt punkt;
            for (int i = 0; i < kDiaIntervalle; ++i) {
                const auto n = static_cast<std::size_t>(i);
                BalkenZeichnen(z, Geometrie, Palette, m, j, DiaKalender(start + i * breite), i, r.Wert[n],
                               r.Luecke[n], r.EndeBei == i, summe, NMax, punkt);
            }
        };
        if (d.MitSumme) reihe(d.Summe, true);
        if (d.MitIntensitaet) reihe(d.Intensitaet, false);
    }
    return z;
}

// An unreadable start text takes precedence over the error of the last reading; both reach the
// strip's query as its error argument.
TDiaEreignis TDiagramm::Read_1Hoehe(int j, const TDatumZeit& intervallStart, std::int32_t regenpause) {
    const auto i = static_cast<std::size_t>(j);
    TDatumZeit start{};
    const int f = px::AnfangsDatumFestlegen(Slots[i].Datum, Slots[i].Zeit, start);
    return streifen_[i].Read_1Hoehe(intervallStart, Intervallbreite, regenpause, start,
                                    f != 0 ? f : daten_[i].Fehler);
}

// The texts are the only place a strip's position is kept, so each step parses what the previous
// one wrote. TempZeit is mere scratch space and is reset first so that nothing from another strip
// remains in it.
void TDiagramm::Schritt(int j, int modus, bool vorwaerts) {
    TDiaSlot& s = Slots[static_cast<std::size_t>(j)];
    InitDatumZeit(TempZeit);
    ParseDatumFrei(s.Datum, TempZeit);
    ParseZeitKurz(s.Zeit, TempZeit);
    if (vorwaerts)
        StepZeitForward(TempZeit, modus, Intervallbreite);
    else
        StepZeitBack(TempZeit, modus, Intervallbreite);
    SetzeStart(j, TempZeit);
}

void TDiagramm::SetzeStart(int j, const TDatumZeit& t) {
    TDiaSlot& s = Slots[static_cast<std::size_t>(j)];
    s.Datum = DatumText8(t);
    s.Zeit = ZeitText5(t);
}

void TDiagramm::SchrittAlle(int modus, bool vorwaerts) {
    for (int j = 0; j < AnzSlots; ++j) Schritt(j, modus, vorwaerts);
}

// Reads from the settings of the strip's file, not from Slots, and therefore undoes all steps
// since the last SchreibeStarts.
void TDiagramm::StartBeiGesetztemAnfang() {
    for (int j = 0; j < AnzSlots; ++j) {
        const auto k = static_cast<std::size_t>(SlotDateiNr[static_cast<std::size_t>(j)] - 1);
        InitDatumZeit(TempZeit);
        ParseDatumFrei(Einstellungen.StartDatum[k], TempZeit);
        ParseZeitKurz(Einstellungen.StartZeit[k], TempZeit);
        SetzeStart(j, TempZeit);
    }
}

// Until a reading has recognised the file, DateiAnfang holds the strip's own start from the
// set-up, and the same goes for DateiEnde.
void TDiagramm::StartBeiDateibeginn() {
    for (int j = 0; j < AnzSlots; ++j) SetzeStart(j, DateiAnfang[static_cast<std::size_t>(j)]);
}

void TDiagramm::StartAmDateiende() {
    for (int j = 0; j < AnzSlots; ++j) SetzeStart(j, DateiEnde[static_cast<std::size_t>(j)]);
}

void TDiagramm::SetzeIntervallbreite(std::int32_t breite) {
    // The comparison has to come before the assignment, or a new width would never be noticed.
    if (breite != Intervallbreite) IntervallWarnungGezeigt = false;
    Intervallbreite = breite;
    Einstellungen.Intervallbreite = breite;
}

void TDiagramm::SetzeNMax(double nmax) {
    NMax = nmax;
    // Stored in the settings as well, since Initialisierung reloads NMax from there and a file
    // change would otherwise undo it.
    Einstellungen.NMax = nmax;
}

// The new name is stored even when the file is not recognised; the old start texts then stay.
int TDiagramm::DateiWechsel(int j, const std::string& datei) {
    const auto k = static_cast<std::size_t>(SlotDateiNr[static_cast<std::size_t>(j)] - 1);
    Einstellungen.Datei[k] = datei;
    TDatumZeit anfang{};
    Hilfsfehler = DiaDateiAnfang(datei, anfang)
                      ? DiaStartTexte(anfang, Einstellungen.StartDatum[k], Einstellungen.StartZeit[k])
                      : 20;
    // Reuses the current picture size. Initialisierung resets Fehler but leaves Hilfsfehler alone,
    // so the result of the file check survives it.
    Initialisierung(Geometrie.Breite, Geometrie.Hoehe);
    return Hilfsfehler;
}

// Locked files have no strip, so their stored starts stay as they are.
void TDiagramm::SchreibeStarts() {
    for (int j = 0; j < AnzSlots; ++j) {
        const auto i = static_cast<std::size_t>(j);
        const auto k = static_cast<std::size_t>(SlotDateiNr[i] - 1);
        Einstellungen.StartDatum[k] = Kopf(Slots[i].Datum, 10);
        Einstellungen.StartZeit[k] = Kopf(Slots[i].Zeit, 8);
    }
}

}  // namespace px
