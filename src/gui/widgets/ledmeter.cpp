/*
 * Paints the LEDs and bevel lines that the model computes, and decides when a repaint is due.
 * Property setters hand their value to the model and ask for a repaint where it reports a change.
 * SetPosition also starts the fallback timer, whose ticks step the model until it has nothing left
 * to do. Both go through PaintNow, which limits immediate painting with the time stamp and pending
 * flag that paintEvent resets.
 */
#include "widgets/ledmeter.h"

#include <QPainter>
#include <QTimer>

#include "foundation/grobuhr.h"
#include "foundation/qtcolors.h"

namespace px {

namespace {

// "Paint at once" means at most this often; a loop that moves the meter per
// record would otherwise spend its time painting.
constexpr std::int64_t kMinPaintAbstandMs = 30;

}  // namespace

void TLEDMeterColors::Melde(bool sections) {
    // Without an owner the object is a plain set of colours that can be filled and passed to
    // SetColors.
    if (owner_) owner_->FarbenGeaendert(sections);
}

void TLEDMeterColors::SetBorder(TColor c) {
    werte_.Border = c;
    Melde(false);
}

void TLEDMeterColors::SetSection1(TColor c) {
    werte_.Section1 = c;
    Melde(true);
}

void TLEDMeterColors::SetSection2(TColor c) {
    werte_.Section2 = c;
    Melde(true);
}

void TLEDMeterColors::SetSection3(TColor c) {
    werte_.Section3 = c;
    Melde(true);
}

// Uses the setters so that the owner hears of the new colours; the owner itself is not taken over
// from the source.
void TLEDMeterColors::Assign(const TLEDMeterColors& source) {
    SetBorder(source.Border());
    SetSection1(source.Section1());
    SetSection2(source.Section2());
    SetSection3(source.Section3());
}

TLEDMeter::TLEDMeter(QWidget* parent) : QWidget(parent), fallbackTimer_(new QTimer(this)) {
    connect(fallbackTimer_, &QTimer::timeout, this, &TLEDMeter::FallbackTick);
    resize(143, 16);
}

TLEDMeter::~TLEDMeter() = default;

bool TLEDMeter::FallbackActive() const { return fallbackTimer_->isActive(); }

void TLEDMeter::FarbenGeaendert(bool sections) {
    // The model needs the new colours before it derives the unlit ones from them. A border change
    // skips that step.
    model_.SetFarben(colors_.Werte());
    if (sections) model_.DeriveUnlit();
    update();
}

void TLEDMeter::SetBevelStyle(TBevelCut v) {
    if (model_.SetBevelStyle(v)) update();
}

void TLEDMeter::SetColors(const TLEDMeterColors& c) {
    colors_.Assign(c);
    model_.DeriveUnlit();
    update();
}

void TLEDMeter::SetDirection(TMeterDirection v) {
    if (model_.SetDirection(v)) update();
}

void TLEDMeter::SetFallbackDelay(std::uint8_t ms) {
    if (!model_.SetFallbackDelay(ms)) return;
    if (ms == 0) {
        // A zero interval would fire without pause; the display arrives at once.
        fallbackTimer_->stop();
        update();
    } else {
        // A running timer restarts with the new interval; an idle one stays idle until SetPosition
        // starts it.
        fallbackTimer_->setInterval(ms);
    }
}

void TLEDMeter::SetLEDContrast(int v) {
    if (model_.SetLEDContrast(v)) update();
}

void TLEDMeter::SetMax(int v) {
    if (model_.SetMax(v)) update();
}

void TLEDMeter::SetMin(int v) {
    if (model_.SetMin(v)) update();
}

void TLEDMeter::SetNumDigits(int v) {
    if (model_.SetNumDigits(v)) update();
}

void TLEDMeter::SetPeakHoldTime(std::uint8_t tenths) { model_.SetPeakHoldTime(tenths); }

void TLEDMeter::SetSection2Value(int v) {
    if (model_.SetSection2Value(v)) update();
}

void TLEDMeter::SetSection3Value(int v) {
    if (model_.SetSection3Value(v)) update();
}

void TLEDMeter::SetSingleLED(bool v) {
    if (model_.SetSingleLED(v)) update();
}

void TLEDMeter::SetPosition(int v) {
    if (!model_.SetPosition(v, GrobeUhrMs())) return;
    // A timer already running is left alone, since restarting it on each new position would keep
    // pushing the next tick away.
    if (model_.FallbackPending() && !fallbackTimer_->isActive())
        fallbackTimer_->start(model_.FallbackDelay());
    // Painting precedes the signal, so a slow handler does not hold up an immediate repaint.
    PaintNow();
    Change();
}

void TLEDMeter::Change() { emit OnChange(this); }

void TLEDMeter::FallbackTick() {
    if (model_.FallbackTick())
        PaintNow();
    else
        fallbackTimer_->stop();
}

// Painted at 1000 ms, a call at 1010 queues an update, one at 1015 finds it pending and does
// nothing, and one at 1030 repaints directly. A queued update needs the event loop; the direct
// path keeps the meter moving in a loop that never returns to it.
void TLEDMeter::PaintNow() {
    if (!isVisible()) return;
    if (gemaltMs_ < 0 || GrobeUhrMs() - gemaltMs_ >= kMinPaintAbstandMs) {
        repaint();
    } else if (!updatePending_) {
        updatePending_ = true;
        update();
    }
}

void TLEDMeter::paintEvent(QPaintEvent*) {
    // Stamped for paints that Qt itself requests too, so these also count towards the interval.
    gemaltMs_ = GrobeUhrMs();
    updatePending_ = false;

    QPainter p(this);
    const QColor rand = ToQColor(colors_.Border());
    for (const TLEDRechteck& led : model_.Leds(width(), height())) {
        p.setPen(rand);
        p.setBrush(ToQColor(led.Farbe));
        // A QRect outline covers width + 1 pixels; the model's right and bottom are exclusive.
        p.drawRect(QRect(led.Left, led.Top, led.Right - led.Left - 1, led.Bottom - led.Top - 1));
    }
    const QColor hell = ToQColor(clBtnHighlight), schatten = ToQColor(clBtnShadow);
    for (const TBevelLinie& l : model_.Bevel(width(), height())) {
        p.setPen(l.Hell ? hell : schatten);
        p.drawLine(l.X1, l.Y1, l.X2, l.Y2);
    }
}

}  // namespace px
