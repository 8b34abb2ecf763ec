/*
 * Draws an elliptical push button with a bevel, a glyph and a caption, and reacts to the mouse by
 * the ellipse instead of the widget's rectangle. The setters store a property and ask for a
 * repaint; paintEvent works out the whole look anew from those fields and the pressed state. Mouse
 * moves, entering and leaving feed SetInside, whose flag decides whether a flat button shows its
 * bevel. GlyphBild cuts the picture for the current state out of a strip of equally wide pictures.
 */
#include "widgets/ovalbutton.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "widgets/qfarbe.h"

namespace px {

QPixmap GlyphBild(const QPixmap& strip, int numGlyphs, int image, TColor transparent) {
    if (strip.isNull() || numGlyphs <= 0) return {};
    const int gw = strip.width() / numGlyphs;
    QPixmap bild = strip.copy(image * gw, 0, gw, strip.height());
    // With MaskInColor the pixels of the given colour become the transparent ones.
    bild.setMask(bild.createMaskFromColor(QFarbe(transparent), Qt::MaskInColor));
    return bild;
}

QPixmap EndeGlyph() {
    // One 16 × 16 picture, drawn twice: in colour and in greys.
    static const char* const bild[16] = {
        "................", ".kkkkkkkkk......", ".kbbbbbbbk......", ".kbyyyyybk......",
        ".kbyyyyybk..r...", ".kbyyyyybk..rr..", ".kbyyyrrrrrrrrr.", ".kbyyyrrrrrrrrrr",
        ".kbyyyrrrrrrrrr.", ".kbyykyybk..rr..", ".kbyyyyybk..r...", ".kbyyyyybk......",
        ".kbyyyyybk......", ".kbbbbbbbk......", ".kkkkkkkkk......", "................",
    };
    auto farbe = [](char c, bool grau) -> QColor {
        switch (c) {
        case 'k': return grau ? QColor(128, 128, 128) : QColor(0, 0, 0);
        case 'b': return grau ? QColor(160, 160, 160) : QColor(128, 64, 0);
        case 'y': return grau ? QColor(200, 200, 200) : QColor(224, 176, 96);
        case 'r': return grau ? QColor(128, 128, 128) : QColor(208, 0, 0);
        // The background colour also fills the bottom left pixel, which is where SetGlyph looks
        // for the transparent colour.
        default: return QFarbe(clOlive);
        }
    };
    QImage img(32, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            img.setPixelColor(x, y, farbe(bild[y][x], false));
            img.setPixelColor(16 + x, y, farbe(bild[y][x], true));
        }
    return QPixmap::fromImage(img);
}

TOvalButton::TOvalButton(QWidget* parent) : QAbstractButton(parent) {
    resize(100, 50);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt sends moves only while a button is held, and a flat button would miss
    // the pointer crossing the edge of the ellipse.
    setMouseTracking(true);
    SetColor(clBtnFace);
}

void TOvalButton::SetBevelWidth(int w) {
    w = std::clamp(w, 1, 10);
    if (w == bevelWidth_) return;
    bevelWidth_ = w;
    update();
}

void TOvalButton::SetColor(TColor c) {
    color_ = c;
    // The bevel colours depend on the face colour and are computed only here, so color_ must not
    // be changed without this step.
    Get3DColors(c, highlight_, shadow_, KontrastFaktor(5), KontrastFaktor(4));
    update();
}

void TOvalButton::SetDown(bool d) {
    // A button with a non-zero group index is checkable and keeps its state as checked; for the
    // others only the momentary pressed look is set.
    if (isCheckable())
        setChecked(d);
    else
        setDown(d);
    update();
}

void TOvalButton::SetFlat(bool f) {
    if (f == flat_) return;
    flat_ = f;
    update();
}

void TOvalButton::SetGlyph(const QPixmap& g) {
    glyph_ = g;
    if (!g.isNull()) {
        // The bottom left pixel names the transparent colour. This and the picture count replace
        // earlier settings, so SetTransparentColor and SetNumGlyphs have to be called after
        // SetGlyph to take effect.
        transparentColor_ = AusQFarbe(g.toImage().pixelColor(0, g.height() - 1));
        numGlyphs_ = GlyphCount(g.width(), g.height());
    }
    update();
}

void TOvalButton::SetGroupIndex(int g) {
    groupIndex_ = g;
    setCheckable(g != 0);
    update();
}

void TOvalButton::SetLayout(TButtonLayout l) {
    layout_ = l;
    update();
}

void TOvalButton::SetMargin(int m) {
    margin_ = m;
    update();
}

void TOvalButton::SetNumGlyphs(int n) {
    // 0 is a permitted count and hides the glyph, since paintEvent then cuts no picture.
    numGlyphs_ = std::clamp(n, 0, 4);
    update();
}

void TOvalButton::SetSpacing(int s) {
    spacing_ = s;
    update();
}

void TOvalButton::SetTransparent(bool t) {
    transparent_ = t;
    update();
}

void TOvalButton::SetTransparentColor(TColor c) {
    transparentColor_ = c;
    update();
}

// QAbstractButton asks this before it accepts a press, so the corners outside the ellipse do not
// trigger the button.
bool TOvalButton::hitButton(const QPoint& pos) const { return InEllipse(pos.x(), pos.y(), width(), height()); }

void TOvalButton::SetInside(bool in) {
    if (in == inside_) return;
    inside_ = in;
    // Only the flat look depends on the flag, so other buttons are spared the repaint.
    if (flat_) update();
}

void TOvalButton::mouseMoveEvent(QMouseEvent* e) {
    SetInside(hitButton(e->position().toPoint()));
    QAbstractButton::mouseMoveEvent(e);
}

void TOvalButton::enterEvent(QEnterEvent* e) {
    QAbstractButton::enterEvent(e);
    SetInside(hitButton(e->position().toPoint()));
    // The signal goes with the widget's rectangle: it is sent even when the pointer enters at a
    // corner, where inside_ stays false.
    emit mouseEntered();
}

void TOvalButton::leaveEvent(QEvent* e) {
    QAbstractButton::leaveEvent(e);
    SetInside(false);
    emit mouseLeft();
}

void TOvalButton::paintEvent(QPaintEvent*) {
    const int w = width(), h = height();
    if (w < 2 || h < 2) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    const QColor face = QFarbe(color_);

    p.setBrush(transparent_ ? QBrush(Qt::NoBrush) : QBrush(face));
    p.setPen(flat_ ? QPen(Qt::NoPen) : QPen(Qt::black, 1));
    // The half-pixel offset centres the one-pixel pen on the pixels, which keeps the outline sharp
    // under antialiasing.
    p.drawEllipse(QRectF(0.5, 0.5, w - 2, h - 2));

    const bool pressed = Down();
    // The sign gives the direction of the light: 1 is raised, -1 is sunken with the two colours
    // swapped, and 0 leaves out the bevel of a flat button without the pointer.
    const int bevel = pressed ? -1 : (flat_ && !inside_ ? 0 : 1);
    if (bevel != 0) {
        const QColor oben = QFarbe(bevel > 0 ? highlight_ : shadow_);
        const QColor unten = QFarbe(bevel > 0 ? shadow_ : highlight_);
        p.setBrush(Qt::NoBrush);
        for (int i = 1; i <= bevelWidth_; ++i) {
            TBevelArc arc = BevelArc(w, h, i);
            if (!arc.valid) break;
            QRectF ring(i + 0.5, i + 0.5, w - 2 * i - 2, h - 2 * i - 2);
            p.setPen(QPen(oben, 1));
            // drawArc counts in sixteenths of a degree, so 45 degrees are passed as 720. The
            // second arc starts where this one ends and covers the rest of the 360 degrees.
            p.drawArc(ring, qRound(arc.start * 16), qRound(arc.span * 16));
            p.setPen(QPen(unten, 1));
            p.drawArc(ring, qRound((arc.start + arc.span) * 16), qRound((360.0 - arc.span) * 16));
        }
    }

    // Glyph and caption move one pixel right and down together while the button is pressed.
    const int off = pressed ? 1 : 0;
    QPixmap bild;
    if (!glyph_.isNull() && numGlyphs_ > 0)
        bild = GlyphBild(glyph_, numGlyphs_, GlyphImage(isEnabled(), pressed, numGlyphs_), transparentColor_);
    // The caption is measured with the same mnemonic and single-line flags as it is drawn with;
    // otherwise an "&" would count towards the width and shift the layout.
    const QSize ts = text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, text());
    TGlyphCaptionPlace place =
        PlaceGlyphCaption(0, 0, w, h, bild.width(), bild.height(), ts.width(), ts.height(), layout_, margin_, spacing_);
    if (!bild.isNull()) p.drawPixmap(place.glyph.x + off, place.glyph.y + off, bild);
    if (!text().isEmpty()) {
        p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QFarbe(clGrayText));
        p.drawText(QRect(QPoint(place.caption.x + off, place.caption.y + off), ts),
                   Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop, text());
    }
}

}  // namespace px
