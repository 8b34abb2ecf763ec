// The diagram window's state and work without any window: its copy of the
// settings, the strips with their starts, the set-up, the reading of all
// strips, the values last drawn and the picture as a list to paint. The Qt
// window (gui/diagram/diagrammform.h) owns one, paints its picture and
// shows the messages it hands out.
//
// Messages. A strip's error box, line message or ES message is due once
// while the strip shows that file: a redraw that meets the same fault again
// (a step, a new width, the second pass of graph type 2) shows nothing new.
// The interval-width warning is due once while IntervallWarnungGezeigt stays
// false.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "diagram/diagrammbild.h"
#include "diagram/diagrammleser.h"
#include "diagram/diagrammzeit.h"
#include "foundation/settings.h"

namespace px {

struct TDiaSlot {
    std::string Name;
    int Oben = 0;
    std::string Datum;   // the strip's start: 'dd.mm.yy'
    std::string Zeit;    // 'hh:mm' (or 'hh:mm:ss'), after a step in rain-day form
};

class TDiagramm {
public:
    TDiagramm() = default;
    explicit TDiagramm(const TGrafikDatenRec& einstellungen) : Einstellungen(einstellungen) {}

    TGrafikDatenRec Einstellungen;
    int Fehler = 0;   // of the set-up: 1 no strip, 31 or 32 a start that cannot be read
    std::array<TDiaSlot, kDiaMaxStreifen> Slots;
    std::array<int, kDiaMaxStreifen> SlotDateiNr{};   // file 1..4 of each strip
    std::array<TDatumZeit, kDiaMaxStreifen> DateiAnfang{}, DateiEnde{};
    TDatumZeit AktStart{};   // start of the strip read last, rain-day form
    TDatumZeit TempZeit{};
    // Per strip the 96 values last drawn, mm: intensity for graph types 1
    // and 2, the sum line for type 0; 0 where nothing was read.
    std::array<std::array<double, kDiaIntervalle>, kDiaMaxStreifen> WerteBuffer{};
    int LinkerRand = kDiaLinkerRand;
    int PixelProIntervall = 8;
    int StreifenHoehe = 0;
    int BalkenBereich = 0;
    std::int32_t Intervallbreite = 15;
    double NMax = 2.0;
    int IntervallNr = 0;
    int Hilfsfehler = 0;
    int AnzSlots = 0;
    bool IntervallWarnungGezeigt = false;
    TDiagrammPalette Palette = DiagrammPalette(false);
    TDiagrammGeometrie Geometrie;

    // The set-up from Einstellungen for a picture of that size.
    void Initialisierung(int bildBreite = kDiaBildBreite, int bildHoehe = kDiaBildHoehe);
    // AktStart from strip j's texts; 0, 31 or 32.
    int AnfangsDatumFestlegen(int j);

    // Reads every strip (DatenAusgabe): their data, WerteBuffer, DateiAnfang
    // and DateiEnde. Returns the messages due now, in order.
    std::vector<TDiaMeldung> DatenAusgabe();

    // The picture of the last set-up and reading: the frame, then each
    // strip's data or its not-found text.
    TDiagrammZeichnung Zeichnung(const TDiagrammMass& m) const;
    // The frame alone (BildschirmAufbau), as Zeichnung begins.
    TDiagrammZeichnung Rahmen(const TDiagrammMass& m) const;

    // What strip j (0-based) read last.
    const TDiaStreifenDaten& Daten(int j) const { return daten_[static_cast<std::size_t>(j)]; }
    TDiaStreifen& Streifen(int j) { return streifen_[static_cast<std::size_t>(j)]; }

    // The click query for strip j: its own error and start. The rain pause
    // as the drawing takes it (minutes; any the options allow).
    TDiaEreignis Read_1Hoehe(int j, const TDatumZeit& intervallStart, std::int32_t regenpause);

    // Moves strip j's start by a step of modus (kSchritt...): read from its
    // texts, stepped, written back as 'dd.mm.yy' and 'hh:mm'.
    void Schritt(int j, int modus, bool vorwaerts);
    void SetzeStart(int j, const TDatumZeit& t);

    // The navigation of the window's buttons and keys, over every strip;
    // the caller redraws. SchrittAlle: each strip one step of modus.
    void SchrittAlle(int modus, bool vorwaerts);
    // Home: each strip to the start stored for its file (read with
    // ParseDatumFrei and ParseZeitKurz).
    void StartBeiGesetztemAnfang();
    // Ctrl+Home: each strip to its file's first time; End: to its last.
    void StartBeiDateibeginn();
    void StartAmDateiende();

    // An interval width or value range applied ("Aktualisieren", a preset),
    // kept in the settings too. The interval-width warning is due once per
    // applied width: a width other than the current one lets it show again
    // at the next redraw, the same width does not.
    void SetzeIntervallbreite(std::int32_t breite);
    void SetzeNMax(double nmax);

    // The file change by a click on strip j's name: the file into the
    // settings of the strip's file with its first time as that file's
    // start, then every strip set up again from the settings (so each
    // returns to the start stored for its file). Returns Hilfsfehler: 0, 20
    // when no period reader accepts the file, 31 or 32 when its first date
    // or time is not valid.
    int DateiWechsel(int j, const std::string& datei);

    // FormClose: each strip's start into the settings of its file.
    void SchreibeStarts();

private:
    std::array<TDiaStreifen, kDiaMaxStreifen> streifen_;
    std::array<TDiaStreifenDaten, kDiaMaxStreifen> daten_;
    std::array<TDatumZeit, kDiaMaxStreifen> starts_{};   // the start each strip was read from
    // Messages shown per strip, for the file state they were shown for.
    std::array<std::set<std::string>, kDiaMaxStreifen> gezeigt_;
    std::array<std::string, kDiaMaxStreifen> gezeigtDatei_;
    std::array<std::uint64_t, kDiaMaxStreifen> gezeigtStand_{};
};

}  // namespace px
