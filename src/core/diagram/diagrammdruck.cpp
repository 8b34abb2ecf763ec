/*
 * Works out the printed picture's size and place in printer pixels, then asks about an overflow.
 * DruckFlaeche settles the size in millimetres or by resolution, converts it and compares it with
 * the page. DruckTrotzdem takes that result and puts DruckFrage's text to the caller's function.
 */
#include "diagram/diagrammdruck.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace px {

namespace {

int Ganz(double v) {
    // Negative values and NaN become 0, and the cap comes before the cast, which is undefined for
    // values outside int.
    if (!(v > 0)) return 0;
    return static_cast<int>(std::min(std::trunc(v), static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

int MmToPixel(double mm, int dpi) { return Ganz(mm * dpi / 25.4); }

TDruckFlaeche DruckFlaeche(const TDruckWahl& w, const TDruckGeraet& g) {
    TDruckFlaeche f;
    const double bildB = std::max(1, g.BildBreite), bildH = std::max(1, g.BildHoehe);
    if (w.Vorgeben) {
        double breite = w.BreiteMm, hoehe = w.HoeheMm;
        // With both sizes missing the width becomes 100 mm first; a 905 x 468 picture then gets a
        // height of 51.
        if (hoehe <= 1) {
            if (breite <= 1) breite = 100;
            hoehe = std::trunc(bildH * breite / bildB);
        } else if (breite <= 1) {
            breite = std::trunc(bildB * hoehe / bildH);
        }
        // Without strips there are no axes: the sizes are the picture's.
        if (w.Achsen && g.AchsenBreite > 0 && g.BalkenBereich > 0) {
            // If 768 of 905 pixels are axis, 100 mm of axis need a 117 mm picture.
            breite = std::trunc(bildB * breite / g.AchsenBreite);
            hoehe = std::trunc(bildH * hoehe / g.BalkenBereich);
        }
        f.Breite = MmToPixel(breite, g.DpiX);
        f.Hoehe = MmToPixel(hoehe, g.DpiY);
    } else {
        const std::int64_t sx = std::max(1, g.BildschirmDpiX), sy = std::max(1, g.BildschirmDpiY);
        f.Breite = static_cast<int>(std::int64_t{g.BildBreite} * g.DpiX / sx);
        f.Hoehe = static_cast<int>(std::int64_t{g.BildHoehe} * g.DpiY / sy);
    }
    f.ZuBreit = f.Breite > g.SeitenBreite;
    f.ZuHoch = g.SeitenHoehe < f.Hoehe;
    // Taken back from the truncated pixels: 100 mm at 600 dpi are 2362 pixels, reported as 99.
    f.BreiteMm = g.DpiX > 0 ? Ganz(f.Breite * 25.4 / g.DpiX) : 0;
    f.HoeheMm = g.DpiY > 0 ? Ganz(f.Hoehe * 25.4 / g.DpiY) : 0;
    switch (w.Ausrichtung) {
        case 1: f.X = (g.SeitenBreite - f.Breite) / 2; break;
        case 2: f.X = g.SeitenBreite - f.Breite - 1; break;
        default: f.X = 0; break;
    }
    return f;
}

std::string DruckFrage(bool breite, int mm) {
    // The literal is split because the b would otherwise count as a hex digit of the escape.
    return std::string(breite ? "Die Druckbreite" : "Die Druckh\xF6he") + " wurde \xFC" "berschritten (" +
           std::to_string(mm) + " mm)\rWollen Sie abbrechen?\r\r";
}

bool DruckTrotzdem(const TDruckFlaeche& f, const std::function<bool(const std::string&)>& abbrechen) {
    if (f.ZuBreit && abbrechen(DruckFrage(true, f.BreiteMm))) return false;
    if (f.ZuHoch && abbrechen(DruckFrage(false, f.HoeheMm))) return false;
    return true;
}

}  // namespace px
