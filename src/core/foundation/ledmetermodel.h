// The computations of the LED bar meter without any window: its properties
// with their clamps, the position with peak hold and fall-back, the counts of
// lit LEDs and section boundaries, and the rectangles and colours to draw.
// The Qt widget (widgets/ledmeter.h) owns one and only paints what it says.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/colorconv.h"

namespace px {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum class TMeterDirection { mdDown, mdLeft, mdRight, mdUp };

struct TLEDFarben {
    TColor Border = clBlack;
    TColor Section1 = clLime;
    TColor Section2 = clYellow;
    TColor Section3 = clRed;
};

// The counts that decide what is lit. Peak is an LED index (shown from 1 on).
struct TLEDZaehlung {
    int Lit = 0;
    int Peak = 0;
    int S2 = 0;
    int S3 = 0;
};

// One LED: outline and fill like a GDI rectangle, right and bottom exclusive,
// so horizontal neighbours share their one-pixel dividing line.
struct TLEDRechteck {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    TColor Farbe = clBlack;
    bool operator==(const TLEDRechteck&) const = default;
};

// One bevel line, both end points drawn; Hell: the highlight colour, else the shadow.
struct TBevelLinie {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool Hell = false;
    bool operator==(const TBevelLinie&) const = default;
};

class TLEDMeterModel {
public:
    TBevelCut BevelStyle() const { return bevel_; }
    TMeterDirection Direction() const { return direction_; }
    int NumDigits() const { return numDigits_; }
    bool SingleLED() const { return singleLED_; }
    int LEDContrast() const { return contrast_; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    int ShownPosition() const { return shown_; }
    int PeakValue() const { return peak_; }
    int Section2Value() const { return section2_; }
    int Section3Value() const { return section3_; }
    std::uint8_t PeakHoldTime() const { return peakHold_; }
    std::uint8_t FallbackDelay() const { return fallbackDelay_; }
    const TLEDFarben& Farben() const { return farben_; }
    TColor UnlitColor(int section) const { return unlit_[section - 1]; }

    // Each returns true when the stored value changed, so the caller redraws.
    bool SetBevelStyle(TBevelCut v);
    bool SetDirection(TMeterDirection v);
    bool SetNumDigits(int v);   // not checked: 0 or less draws nothing, not even the bevel
    bool SetSingleLED(bool v);
    bool SetLEDContrast(int v);   // 0..9; derives the unlit colours
    bool SetMin(int v);           // raises the section values to it
    bool SetMax(int v);           // lowers the section values to it
    bool SetSection2Value(int v);
    bool SetSection3Value(int v);
    void SetPeakHoldTime(std::uint8_t tenths) { peakHold_ = tenths; }
    // 0 ends a running fall-back: the display jumps to Position.
    bool SetFallbackDelay(std::uint8_t ms);
    // Stores the colours; the unlit ones change only through DeriveUnlit.
    void SetFarben(const TLEDFarben& f) { farben_ = f; }
    // The unlit colours: the section colours darkened by (10 - LEDContrast) / 10.
    void DeriveUnlit();

    // Clamps into Min..Max; false (and nothing else happens) when the clamped
    // value equals Position. nowMs is a monotonic clock for the peak hold.
    bool SetPosition(int value, std::int64_t nowMs);
    // True while the display lags Position and the fall-back timer must run.
    bool FallbackPending() const { return fallbackDelay_ > 0 && shown_ > position_; }
    // One timer tick: lowers the display by one unit; false when it has arrived.
    bool FallbackTick();

    TLEDZaehlung Zaehlung() const;
    int SectionOf(int led, const TLEDZaehlung& z) const;   // 1..3
    std::vector<TLEDRechteck> Leds(int width, int height) const;
    std::vector<TBevelLinie> Bevel(int width, int height) const;

private:
    TBevelCut bevel_ = TBevelCut::bvLowered;
    TMeterDirection direction_ = TMeterDirection::mdRight;
    int numDigits_ = 20;
    bool singleLED_ = false;
    int contrast_ = 0;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int shown_ = 0;
    int peak_ = 0;
    bool peakTimeSet_ = false;
    std::int64_t peakTimeMs_ = 0;
    int section2_ = 75;
    int section3_ = 90;
    std::uint8_t peakHold_ = 0;
    std::uint8_t fallbackDelay_ = 0;
    TLEDFarben farben_;
    TColor unlit_[3] = {clBlack, clBlack, clBlack};   // black until first derived
};

}  // namespace px
