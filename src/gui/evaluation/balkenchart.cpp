/*
 * Lays out bar chart data and paints it on the screen, a printer page, a bitmap or a metafile.
 * SetDaten fills both copies of the data; a mouse drag then narrows only the ranges in the shown
 * copy. Every output goes through Zeichne, which computes a fresh layout from the shown copy with
 * the font metrics and size of its own device, so a zoom appears in all of them.
 */
#include "evaluation/balkenchart.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "foundation/ansi.h"
#include "foundation/anzeigezahl.h"
#include "foundation/qtcolors.h"

namespace px {

namespace {

constexpr int kDesignDpi = 96;

// A font set in pixels reports a point size of -1. It is converted at 96 dpi, 16 pixels giving 16
// * 72 / 96 = 12 points, because point sizes scale with the resolution of the device.
QFont MitPunkten(const QFont& f) {
    QFont r = f;
    if (r.pointSizeF() <= 0) r.setPointSizeF(std::max(1, f.pixelSize()) * 72.0 / kDesignDpi);
    return r;
}

const QFont& SchriftVon(const TDiaSchriften& s, TDiaSchrift art) {
    return s.Schrift[static_cast<std::size_t>(art)];
}

}  // namespace

// The order must match the values of TDiaSchrift, which SchriftVon uses as index. From a base of
// 10 points the title gets 12, bold.
TDiaSchriften DiaSchriften(const QFont& basis) {
    TDiaSchriften s;
    const QFont b = MitPunkten(basis);
    s.Schrift[0] = b;
    s.Schrift[0].setBold(true);
    s.Schrift[0].setPointSizeF(b.pointSizeF() * 1.2);
    s.Schrift[1] = b;
    s.Schrift[1].setBold(true);
    s.Schrift[2] = b;
    return s;
}

TDiaLayout DiaLayout(const TBalkenDaten& d, const TDiaSchriften& s, const QPaintDevice* geraet, QSize groesse) {
    TDiaMass m;
    for (std::size_t i = 0; i < 3; ++i) m.TextHoehe[i] = QFontMetrics(s.Schrift[i], geraet).height();
    // The function holds the fonts by reference and the device by pointer, so it may be called
    // only while both exist.
    m.TextBreite = [&s, geraet](TDiaSchrift art, const std::string& text) {
        return QFontMetrics(SchriftVon(s, art), geraet).horizontalAdvance(FromAnsi(text));
    };
    // Pixels per design pixel, rounded: 1 at 96 dpi, 6 at 600 dpi (6.25). The lower limit keeps it
    // from becoming 0 on very coarse devices.
    m.Einheit = std::max(1, static_cast<int>(std::lround(geraet->logicalDpiX() / double(kDesignDpi))));
    // The separator is the middle one of exactly three characters; any other length falls back to
    // the point.
    const std::string komma = LokalDezimal("0.0");
    m.Dezimalzeichen = komma.size() == 3 ? komma[1] : '.';
    return LayoutBalken(d, groesse.width(), groesse.height(), m);
}

// Paints in the order background, bars, lines, texts, so that later parts lie on top of earlier
// ones.
void ZeichneDiagramm(QPainter& p, const TDiaLayout& l, const TDiaSchriften& s, const QColor& hintergrund) {
    if (hintergrund.isValid()) p.fillRect(QRect(0, 0, l.Breite, l.Hoehe), hintergrund);
    QPen stift(Qt::black, l.Strich);
    stift.setJoinStyle(Qt::MiterJoin);
    // Outlines inside the rectangles, so neighbours share their dividing line.
    const int innen = l.Strich;
    p.setPen(stift);
    for (const TDiaRechteck& b : l.Balken) {
        p.setBrush(ToQColor(b.Fuellung));
        // An outline reaches one pen width beyond the size given. From 10 to 30 with a pen of 1
        // the width is 19, which covers pixels 10 to 29. Bars narrower than the pen get 0 instead
        // of a negative size.
        p.drawRect(QRect(b.Links, b.Oben, std::max(0, b.Rechts - b.Links - innen),
                         std::max(0, b.Unten - b.Oben - innen)));
    }
    p.setBrush(Qt::NoBrush);
    for (const TDiaLinie& z : l.Linien) p.drawLine(z.X1, z.Y1, z.X2, z.Y2);
    for (const TDiaText& t : l.Texte) {
        const QFont& f = SchriftVon(s, t.Schrift);
        const QFontMetrics fm(f, p.device());
        const QString text = FromAnsi(t.Text);
        const int w = fm.horizontalAdvance(text), h = fm.height();
        // Offset of the text box from its anchor: a width of 40 gives 0, -20 or -40.
        int x = t.H == TDiaH::Links ? 0 : t.H == TDiaH::Mitte ? -w / 2 : -w;
        int y = t.V == TDiaV::Oben ? 0 : t.V == TDiaV::Mitte ? -h / 2 : -h;
        p.setFont(f);
        p.save();
        // With the origin on the anchor, a vertical text turns about that point. It is then
        // centred there, whatever its alignment says. Each text needs its own save and restore, or
        // the shifts would add up.
        p.translate(t.X, t.Y);
        if (t.Senkrecht) {
            p.rotate(-90);
            x = -w / 2;
            y = -h / 2;
        }
        p.drawText(QRect(x, y, w, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        p.restore();
    }
}

TBalkenChart::TBalkenChart(QWidget* parent) : QWidget(parent) {
    setMouseTracking(false);
    setAutoFillBackground(false);
}

void TBalkenChart::SetDaten(const TBalkenDaten& d) {
    daten_ = d;
    gezeigt_ = d;
    gezoomt_ = false;
    ziehen_ = false;
    update();
}

// Uses the same fonts, device and size as paintEvent, so mouse positions can be compared with it
// directly.
TDiaLayout TBalkenChart::Layout() const {
    return DiaLayout(gezeigt_, DiaSchriften(font()), this, size());
}

void TBalkenChart::Zeichne(QPainter& p, QPaintDevice* geraet, QSize groesse, const QColor& hintergrund) const {
    const TDiaSchriften s = DiaSchriften(font());
    ZeichneDiagramm(p, DiaLayout(gezeigt_, s, geraet, groesse), s, hintergrund);
}

void TBalkenChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Zeichne(p, this, size(), palette().color(QPalette::Base));
    if (ziehen_) {
        p.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // normalized() allows for a drag to the left or upwards.
        p.drawRect(QRect(von_, bis_).normalized());
    }
}

void TBalkenChart::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    ziehen_ = true;
    von_ = bis_ = e->position().toPoint();
}

void TBalkenChart::mouseMoveEvent(QMouseEvent* e) {
    if (!ziehen_) return;
    bis_ = e->position().toPoint();
    update();
}

void TBalkenChart::mouseReleaseEvent(QMouseEvent* e) {
    if (!ziehen_ || e->button() != Qt::LeftButton) return;
    ziehen_ = false;
    bis_ = e->position().toPoint();
    TDiaBereich x, y;
    // The drag is measured against the ranges now shown, so a second zoom narrows the first.
    // Without a valid range the old ones stay, and the repaint just removes the dotted frame.
    if (ZoomBereich(Layout(), von_.x(), von_.y(), bis_.x(), bis_.y(), x, y)) {
        gezeigt_.X = x;
        gezeigt_.Y = y;
        gezoomt_ = true;
    }
    update();
}

void TBalkenChart::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends another release after the double click; with the drag ended here, mouseReleaseEvent
    // ignores it.
    ziehen_ = false;
    if (e->button() == Qt::LeftButton && OnDoppelklick) OnDoppelklick();
    update();
}

QImage TBalkenChart::Bitmap() const {
    // At least 1 x 1 pixel, because an empty image is null and cannot be painted on.
    QImage bild(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // 96 dpi are 3780 dots per metre, so the layout's unit is 1 here whatever the screen's
    // resolution.
    bild.setDotsPerMeterX(std::lround(kDesignDpi / 0.0254));
    bild.setDotsPerMeterY(std::lround(kDesignDpi / 0.0254));
    QPainter p(&bild);
    Zeichne(p, &bild, bild.size(), Qt::white);
    p.end();
    return bild;
}

std::string TBalkenChart::Metafile(TMetafileArt art) const {
    TMetafileGeraet geraet(size());
    {
        // The inner block ends the painter before Bytes() reads the finished recording.
        QPainter p(&geraet);
        Zeichne(p, &geraet, geraet.Groesse(), Qt::white);
    }
    return geraet.Bytes(art);
}

bool TBalkenChart::Drucke(QPrinter& drucker) const {
    // The orientation has to be set before begin() starts the print job. The invalid colour passed
    // below leaves the paper unfilled.
    drucker.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(&drucker)) return false;
    const QRect seite = drucker.pageLayout().paintRectPixels(drucker.resolution());
    Zeichne(p, &drucker, seite.size(), QColor());
    return p.end();
}

}  // namespace px
