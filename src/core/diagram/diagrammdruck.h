// Where the diagram lands on the printed page: the size the print options
// ask for in printer pixels, whether it fits the page, the picture's place
// across it, and the question asked when it does not fit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace px {

// Millimetres at dpi dots per inch in device pixels, truncated.
int MmToPixel(double mm, int dpi);

// The print options as chosen.
struct TDruckWahl {
    int Ausrichtung = 0;    // 0 links, 1 mittig, 2 rechts
    bool Vorgeben = false;  // " vorgeben"; else " 1 zu 1"
    bool Achsen = false;    // the sizes give the axes, not the picture
    int BreiteMm = 0;       // whole mm
    int HoeheMm = 0;
};

// The picture and the two devices.
struct TDruckGeraet {
    int BildBreite = 0, BildHoehe = 0;   // picture pixels
    int AchsenBreite = 0;                // time axis: 96 x pixels per interval
    int BalkenBereich = 0;               // value range in pixels
    int BildschirmDpiX = 96, BildschirmDpiY = 96;
    int DpiX = 0, DpiY = 0;              // printer
    int SeitenBreite = 0, SeitenHoehe = 0;   // printable page, printer pixels
};

struct TDruckFlaeche {
    int X = 0;                // left edge on the page
    int Breite = 0, Hoehe = 0;   // printer pixels
    bool ZuBreit = false;     // wider than the page
    bool ZuHoch = false;      // higher than the page
    int BreiteMm = 0, HoeheMm = 0;   // the printed size, for the questions
};

// " vorgeben": a height of at most 1 mm follows the width (at most 1 mm
// meaning 100 mm) by the picture's aspect, a width of at most 1 mm the
// height; with " Achsen" the sizes are the time axis's and the value
// range's, so the picture grows by picture / axis. " 1 zu 1": the screen's
// pixels carried over to the printer's resolution. Then the place across
// the page: left 0, centred, or right up to the last pixel.
TDruckFlaeche DruckFlaeche(const TDruckWahl& w, const TDruckGeraet& g);

// "Die Druckbreite wurde überschritten (n mm)" (or "Druckhöhe") CR "Wollen
// Sie abbrechen?" CR CR, Windows-1252.
std::string DruckFrage(bool breite, int mm);

// Whether a print that does not fit the page goes on: the width's question,
// then the height's, each answered by abbrechen (true for "Ja", stop). "Ja"
// to either stops; the height is asked only after "Nein" to the width.
bool DruckTrotzdem(const TDruckFlaeche& f, const std::function<bool(const std::string&)>& abbrechen);

}  // namespace px
