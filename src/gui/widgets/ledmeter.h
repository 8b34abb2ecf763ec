// A row of rectangular LEDs like a hardware level meter: three coloured
// sections, unlit LEDs in a darkened colour, an optional single LED, a held
// peak and a display that falls back slowly. The computations live in
// foundation/ledmetermodel.h; this widget only paints them.
#pragma once

#include <QWidget>
#include <cstdint>

#include "foundation/ledmetermodel.h"

class QTimer;

namespace px {

class TLEDMeter;

// The meter's outline and section colours. Changing a section colour makes
// the owner meter derive its unlit colours again.
class TLEDMeterColors {
public:
    explicit TLEDMeterColors(TLEDMeter* owner = nullptr) : owner_(owner) {}

    TColor Border() const { return werte_.Border; }
    TColor Section1() const { return werte_.Section1; }
    TColor Section2() const { return werte_.Section2; }
    TColor Section3() const { return werte_.Section3; }
    const TLEDFarben& Werte() const { return werte_; }

    void SetBorder(TColor c);
    void SetSection1(TColor c);
    void SetSection2(TColor c);
    void SetSection3(TColor c);
    void Assign(const TLEDMeterColors& source);

private:
    void Melde(bool sections);
    TLEDMeter* owner_;
    TLEDFarben werte_;
};

class TLEDMeter : public QWidget {
    Q_OBJECT
public:
    explicit TLEDMeter(QWidget* parent = nullptr);
    ~TLEDMeter() override;

    TBevelCut BevelStyle() const { return model_.BevelStyle(); }
    TLEDMeterColors* Colors() { return &colors_; }
    TMeterDirection Direction() const { return model_.Direction(); }
    std::uint8_t FallbackDelay() const { return model_.FallbackDelay(); }
    int LEDContrast() const { return model_.LEDContrast(); }
    int Max() const { return model_.Max(); }
    int Min() const { return model_.Min(); }
    int NumDigits() const { return model_.NumDigits(); }
    std::uint8_t PeakHoldTime() const { return model_.PeakHoldTime(); }
    int Position() const { return model_.Position(); }
    int Section2Value() const { return model_.Section2Value(); }
    int Section3Value() const { return model_.Section3Value(); }
    bool SingleLED() const { return model_.SingleLED(); }
    // What the LEDs show: lags Position while the display falls back.
    int ShownPosition() const { return model_.ShownPosition(); }
    bool FallbackActive() const;
    const TLEDMeterModel& Model() const { return model_; }

    void SetBevelStyle(TBevelCut v);
    void SetColors(const TLEDMeterColors& c);
    void SetDirection(TMeterDirection v);
    void SetFallbackDelay(std::uint8_t ms);
    void SetLEDContrast(int v);
    void SetMax(int v);
    void SetMin(int v);
    void SetNumDigits(int v);
    void SetPeakHoldTime(std::uint8_t tenths);
    void SetPosition(int v);
    void SetSection2Value(int v);
    void SetSection3Value(int v);
    void SetSingleLED(bool v);

    QSize sizeHint() const override { return {143, 16}; }

signals:
    // After each change of Position (the clamped value, so a repeat of the
    // same value fires nothing).
    void OnChange(px::TLEDMeter* sender);

protected:
    virtual void Change();
    void paintEvent(QPaintEvent*) override;

private:
    friend class TLEDMeterColors;
    void FarbenGeaendert(bool sections);
    void PaintNow();
    void FallbackTick();

    TLEDMeterModel model_;
    TLEDMeterColors colors_{this};
    QTimer* fallbackTimer_;
    std::int64_t gemaltMs_ = -1;   // -1: not painted yet
    bool updatePending_ = false;
};

}  // namespace px
