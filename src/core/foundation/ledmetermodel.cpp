/*
 * Holds the values behind an LED bar meter and works out what to draw, without drawing anything
 * itself. The setters keep the values within their limits and return whether something changed.
 * SetPosition updates the position, the held peak and the shown value; after a delayed fall,
 * repeated FallbackTick calls bring the shown value down. Leds turns these values into LED counts
 * through Zaehlung and then into coloured rectangles, while Bevel supplies the frame lines.
 */
#include "foundation/ledmetermodel.h"

#include <algorithm>
#include <cmath>

namespace px {

namespace {

template <typename T>
bool Setze(T& feld, T wert) {
    if (feld == wert) return false;
    feld = wert;
    return true;
}

}  // namespace

bool TLEDMeterModel::SetBevelStyle(TBevelCut v) { return Setze(bevel_, v); }
bool TLEDMeterModel::SetDirection(TMeterDirection v) { return Setze(direction_, v); }
bool TLEDMeterModel::SetNumDigits(int v) { return Setze(numDigits_, v); }
bool TLEDMeterModel::SetSingleLED(bool v) { return Setze(singleLED_, v); }

bool TLEDMeterModel::SetLEDContrast(int v) {
    if (!Setze(contrast_, std::clamp(v, 0, 9))) return false;
    DeriveUnlit();
    return true;
}

// Both section limits are capped by the same bound, so their order survives: with sections at 60
// and 80, a new maximum of 50 puts both at 50.
bool TLEDMeterModel::SetMax(int v) {
    if (!Setze(max_, v)) return false;
    section2_ = std::min(section2_, max_);
    section3_ = std::min(section3_, max_);
    return true;
}

bool TLEDMeterModel::SetMin(int v) {
    if (!Setze(min_, v)) return false;
    section2_ = std::max(section2_, min_);
    section3_ = std::max(section3_, min_);
    return true;
}

// The clamp against section3_ comes last, so section 2 never passes section 3: with section3_ at
// 80, a request for 90 gives 80. If that is already the value, the result is false.
bool TLEDMeterModel::SetSection2Value(int v) {
    if (v == section2_) return false;
    v = std::min(v, max_);
    v = std::max(v, min_);
    v = std::min(v, section3_);
    return Setze(section2_, v);
}

bool TLEDMeterModel::SetSection3Value(int v) {
    if (v == section3_) return false;
    v = std::min(v, max_);
    v = std::max(v, min_);
    v = std::max(v, section2_);
    return Setze(section3_, v);
}

bool TLEDMeterModel::SetFallbackDelay(std::uint8_t ms) {
    if (!Setze(fallbackDelay_, ms)) return false;
    if (ms == 0) shown_ = position_;
    return true;
}

// Must run again whenever the contrast changes, since Leds reads the stored unlit_ colours. The
// other colour that Get3DColors returns is dropped.
void TLEDMeterModel::DeriveUnlit() {
    const float faktor = KontrastFaktor(contrast_);
    const TColor sections[3] = {farben_.Section1, farben_.Section2, farben_.Section3};
    for (int k = 0; k < 3; ++k) {
        TColor hell;
        Get3DColors(sections[k], hell, unlit_[k], faktor, faktor);
    }
}

bool TLEDMeterModel::SetPosition(int value, std::int64_t nowMs) {
    value = std::min(value, max_);
    value = std::max(value, min_);
    if (value == position_) return false;
    const int alt = position_;
    position_ = value;

    // The peak follows a rise at once, but a lower position replaces it only after the hold time,
    // counted in tenths of a second. With peakHold_ at 10, 1050 ms rounds half to even to 10 and
    // still holds; 1051 ms gives 11 and releases it. An unchanged position returns above, so it
    // never releases the peak.
    bool neuerPeak = position_ >= peak_ || !peakTimeSet_;
    if (!neuerPeak) {
        const double zehntel = std::nearbyint(double(nowMs - peakTimeMs_) / 100.0);
        neuerPeak = zehntel > peakHold_;
    }
    if (neuerPeak) {
        peak_ = position_;
        peakTimeMs_ = nowMs;
        peakTimeSet_ = true;
    }

    // With a delay set, a fall from 80 to 50 leaves 80 showing, and FallbackTick then lowers it by
    // one per call until it reaches 50.
    shown_ = (fallbackDelay_ > 0 && position_ < alt) ? alt : position_;
    return true;
}

bool TLEDMeterModel::FallbackTick() {
    if (shown_ <= position_) return false;
    --shown_;
    return true;
}

TLEDZaehlung TLEDMeterModel::Zaehlung() const {
    TLEDZaehlung z;
    if (numDigits_ <= 0) return z;
    const long double range = static_cast<long double>(max_) - min_;
    // Round(NumDigits / (range / value)) in extended precision, half to even.
    // Counts beyond NumDigits + 1 draw the same, so they are capped there.
    auto anzahl = [&](int wert) -> int {
        // Keeps zero out of both divisions below. With 10 LEDs over a range of 100, a value of 25
        // gives 10 / 4 = 2.5, rounded to 2.
        if (!(range > 0) || wert <= 0) return 0;
        const long double x = std::nearbyint(numDigits_ / (range / wert));
        return static_cast<int>(std::min<long double>(x, numDigits_ + 1.0L));
    };
    z.Lit = anzahl(shown_);
    z.S2 = anzahl(section2_);
    z.S3 = anzahl(section3_);
    // Peak is a zero-based index, unlike the counts above: a count of 5 marks LED 4. A count of 0
    // gives -1, which Leds does not light.
    if (range > 0 && peak_ > 0) z.Peak = anzahl(peak_) - 1;
    return z;
}

int TLEDMeterModel::SectionOf(int led, const TLEDZaehlung& z) const {
    if (led < z.S2) return 1;
    if (led < z.S3) return 2;
    return 3;
}

std::vector<TLEDRechteck> TLEDMeterModel::Leds(int width, int height) const {
    std::vector<TLEDRechteck> leds;
    if (numDigits_ <= 0) return leds;
    const int b = bevel_ != TBevelCut::bvNone ? 1 : 0;
    const bool waagerecht =
        direction_ == TMeterDirection::mdRight || direction_ == TMeterDirection::mdLeft;
    // Each rectangle ends at x + w + 1, so the vertical case takes one off here to stop at the
    // bevel. In a row, each LED reaches one past the start of its neighbour.
    const int w = waagerecht ? (width - 2 * b) / numDigits_ : width - 2 * b - 1;
    const int h = waagerecht ? height - 2 * b : (height - 2 * b) / numDigits_;
    if (w < 0 || h <= 0) return leds;

    const TLEDZaehlung z = Zaehlung();
    const TColor lit[3] = {farben_.Section1, farben_.Section2, farben_.Section3};
    leds.reserve(numDigits_);
    for (int i = 0; i < numDigits_; ++i) {
        const int s = SectionOf(i, z) - 1;
        bool an;
        // The peak matters only beyond the lit bar. In single-LED mode just the last LED of the
        // bar lights up.
        if (i < z.Lit)
            an = !singleLED_ || i == z.Lit - 1;
        else
            an = peakHold_ > 0 && i == z.Peak && z.Peak >= 1;

        int x = b, y = b;
        switch (direction_) {
            case TMeterDirection::mdRight: x = b + i * w; break;
            case TMeterDirection::mdLeft: x = width - b - (i + 1) * w - 1; break;
            case TMeterDirection::mdUp: y = height - b - (i + 1) * h; break;
            case TMeterDirection::mdDown: y = b + i * h; break;
        }
        leds.push_back({x, y, x + w + 1, y + h, an ? lit[s] : unlit_[s]});
    }
    return leds;
}

std::vector<TBevelLinie> TLEDMeterModel::Bevel(int width, int height) const {
    std::vector<TBevelLinie> linien;
    if (bevel_ == TBevelCut::bvNone || numDigits_ <= 0) return linien;
    // The first pen draws top and left, the second bottom and right; a line
    // leaves out its end point, as a line drawn from point to point does.
    const bool ersteHell = bevel_ == TBevelCut::bvRaised;
    const int r = width - 1, u = height - 1;
    const TBevelLinie alle[4] = {
        {1, 0, r, 0, ersteHell},
        {0, 0, 0, u - 1, ersteHell},
        {0, u, r - 1, u, !ersteHell},
        {r, 1, r, u, !ersteHell},
    };
    // Tiny sizes turn lines around: at width 1, r is 0 and the top line would run from 1 to 0, so
    // it is left out.
    for (const TBevelLinie& l : alle)
        if (l.X1 <= l.X2 && l.Y1 <= l.Y2) linien.push_back(l);
    return linien;
}

}  // namespace px
