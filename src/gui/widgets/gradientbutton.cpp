/*
 * Keeps one up or down state for a button and paints the button in layers from its stored
 * properties. Setters store a value and schedule a repaint; those that affect colours go through
 * Recolor, which refreshes the edge colours and the gradient table that paintEvent reads. Clicks,
 * group releases and calls from code meet in DownMayHaveChanged, which compares the state with the
 * one last reported, so overlapping Qt signals give one stateChanged. Grouped buttons hold their
 * state as checked, ungrouped ones as pressed.
 */
#include "widgets/gradientbutton.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "widgets/ovalbutton.h"
#include "widgets/qfarbe.h"

namespace px {

TGradientButton::TGradientButton(QWidget* parent) : QAbstractButton(parent) {
    resize(75, 25);
    setFocusPolicy(Qt::NoFocus);
    setAutoRepeatDelay(400);
    setAutoRepeatInterval(100);
    connect(this, &QAbstractButton::pressed, this, &TGradientButton::DownMayHaveChanged);
    connect(this, &QAbstractButton::released, this, &TGradientButton::DownMayHaveChanged);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // Siblings are released first, then this button reports. A sibling's toggled arrives here
        // with false, so releasing it does not start another round.
        if (on) ReleaseGroup();
        DownMayHaveChanged();
    });
    Recolor();
}

// Derived colours are computed here and not while painting, so a change to the colour, a contrast
// or the direction has to pass through this method to become visible.
void TGradientButton::Recolor() {
    Get3DColors(color_, highlight_, shadow_, KontrastFaktor(contrastHighlight_), KontrastFaktor(contrastShadow_));
    table_ = GradientTable(color_, direction_);
    update();
}

void TGradientButton::DownMayHaveChanged() {
    const bool d = Down();
    if (d == lastDown_) return;
    // Stored before the signal goes out, so a slot that changes the state again compares against
    // the current value.
    lastDown_ = d;
    update();
    emit stateChanged();
}

void TGradientButton::ReleaseGroup() {
    if (!grouped_ || !parentWidget()) return;
    // Looks at direct children of the parent alone; buttons inside a nested container form a
    // separate group even with the same index.
    for (QObject* o : parentWidget()->children()) {
        auto* b = qobject_cast<TGradientButton*>(o);
        if (b && b != this && b->grouped_ && b->groupIndex_ == groupIndex_ && b->isChecked()) b->setChecked(false);
    }
}

// Qt calls this on a click in place of its plain toggle. For a grouped button that is up, the
// press already made Down true; when the checked state takes over on release Down stays true, so
// the click reports one change.
void TGradientButton::nextCheckState() {
    if (!grouped_) return;
    const bool next = NextGroupedDown(isChecked(), allowAllUp_);
    if (next != isChecked()) setChecked(next);
}

void TGradientButton::changeEvent(QEvent* e) {
    QAbstractButton::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        // An ungrouped button held while its enabled state changes is let go; a grouped one keeps
        // its checked state.
        if (!grouped_ && isDown()) {
            setDown(false);
            DownMayHaveChanged();
        }
        update();
    }
}

void TGradientButton::SetDown(bool d) {
    if (grouped_)
        setChecked(d);
    else
        setDown(d);
    // setDown emits no pressed or released, so the change must be reported here. After setChecked
    // the toggled handler has already done so and this call finds nothing new.
    DownMayHaveChanged();
}

// Moves the state from pressed to checked or back without a false report in between. grouped_ and
// setCheckable come before setChecked: Qt ignores a check on a button that is not checkable, and
// ReleaseGroup needs the flag to release the siblings. Switching checkable off clears the check,
// hence the copy in d.
void TGradientButton::SetGrouped(bool on) {
    if (on == grouped_) return;
    const bool d = Down();
    grouped_ = on;
    setCheckable(on);
    if (on) {
        setDown(false);
        setChecked(d);
    } else {
        setDown(d);
    }
    DownMayHaveChanged();
}

void TGradientButton::SetBevelWidth(int w) {
    // Tested against the present size only; a later shrink is caught by the loop in paintEvent.
    if (!BevelWidthOk(w, width(), height())) return;
    bevelWidth_ = w;
    update();
}

void TGradientButton::SetBorderColor(TColor c) {
    borderColor_ = c;
    update();
}

void TGradientButton::SetBorderStyle(TGradBorderStyle s) {
    borderStyle_ = s;
    update();
}

void TGradientButton::SetChangeDirection(bool on) {
    changeDirection_ = on;
    update();
}

void TGradientButton::SetColor(TColor c) {
    color_ = c;
    Recolor();
}

void TGradientButton::SetContrastHighlight(int c) {
    if (!ContrastOk(c)) return;
    contrastHighlight_ = c;
    Recolor();
}

void TGradientButton::SetContrastShadow(int c) {
    if (!ContrastOk(c)) return;
    contrastShadow_ = c;
    Recolor();
}

void TGradientButton::SetGradientDirection(TGradDirection d) {
    direction_ = d;
    Recolor();
}

void TGradientButton::SetGradientStyle(TGradientStyle s) {
    style_ = s;
    Recolor();
}

void TGradientButton::SetGlyph(const QPixmap& g) {
    glyph_ = g;
    // Overwrites an earlier count, so SetNumGlyphs has to follow SetGlyph to take effect. A null
    // pixmap leaves the count alone.
    if (!g.isNull()) numGlyphs_ = GlyphCount(g.width(), g.height());
    update();
}

void TGradientButton::SetLayout(TButtonLayout l) {
    layout_ = l;
    update();
}

void TGradientButton::SetMargin(int m) {
    margin_ = m;
    update();
}

void TGradientButton::SetNumGlyphs(int n) {
    numGlyphs_ = std::clamp(n, 0, 4);
    update();
}

void TGradientButton::SetSpacing(int s) {
    spacing_ = s;
    update();
}

void TGradientButton::SetTopMargin(int m) {
    topMargin_ = m;
    update();
}

void TGradientButton::paintEvent(QPaintEvent*) {
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) return;
    QPainter p(this);
    p.setFont(font());
    const bool down = Down();

    // With a bevel of 1 and a border, shrink is 2: a 75 by 25 button has an inner face of 71 by 21
    // starting at (2, 2).
    const int shrink = bevelWidth_ + (borderStyle_ != TGradBorderStyle::Flat ? 1 : 0);
    const QRect inner = rect().adjusted(shrink, shrink, -shrink, -shrink);
    p.fillRect(inner, QFarbe(color_));

    if (style_ != TGradientStyle::None) {
        const bool reversed = changeDirection_ && down;
        // Reversal swaps the ends of the table: band 0 takes entry 255 and band 255 takes entry 0.
        auto farbe = [&](int i) { return QFarbe(table_[static_cast<std::size_t>(reversed ? 255 - i : i)]); };
        if (style_ == TGradientStyle::Pyramid) {
            for (const TPyramidLine& l : PyramidLines(w, h)) {
                p.setPen(farbe(l.index));
                p.drawLine(l.x1, l.y1, l.x2, l.y2);
            }
        } else {
            const bool horizontal = style_ == TGradientStyle::Horizontal;
            for (int i = 0; i <= 255; ++i) {
                TBand b = GradientBand(i, horizontal ? w : h);
                if (horizontal)
                    p.fillRect(b.pos, 0, b.size, h, farbe(i));
                else
                    p.fillRect(0, b.pos, w, b.size, farbe(i));
            }
        }
    }

    QPixmap bild;
    if (!glyph_.isNull() && numGlyphs_ > 0) {
        // The bottom left pixel of the whole glyph strip names the colour that counts as
        // transparent.
        const TColor transparent = AusQFarbe(glyph_.toImage().pixelColor(0, glyph_.height() - 1));
        bild = GlyphBild(glyph_, numGlyphs_, GlyphImage(isEnabled(), down, numGlyphs_), transparent);
    }
    const QSize ts = text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, text());
    // Horizontally centred on the face's right edge alone, vertically on its
    // top and bottom.
    TGlyphCaptionPlace place = PlaceGlyphCaption(0, inner.top(), inner.right() + 1, inner.bottom() + 1,
                                                 bild.width(), bild.height(), ts.width(), ts.height(), layout_,
                                                 margin_, spacing_);
    if (!bild.isNull()) p.drawPixmap(place.glyph.x, place.glyph.y, bild);
    if (!text().isEmpty()) {
        // With a top margin of 3 the caption moves by 3 when up, by 4 when down, and by -2 when
        // down with changeDirection_ set. The glyph stays where it is.
        const int dy = (changeDirection_ && down ? -topMargin_ : topMargin_) + (down ? 1 : 0);
        p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QFarbe(clGrayText));
        p.drawText(QRect(QPoint(place.caption.x, place.caption.y + dy), ts),
                   Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop, text());
    }

    // Edges come last because the gradient is laid over the full widget, including the strip they
    // occupy.
    const QColor hi = QFarbe(highlight_), sh = QFarbe(shadow_), bc = QFarbe(borderColor_);
    QRect r = rect();
    // Draws one ring and shrinks r by a pixel on each side, so successive calls nest inwards. The
    // second colour is drawn later and therefore owns the top right and bottom left corners.
    auto kanten = [&](const QColor& obenLinks, const QColor& untenRechts) {
        p.setPen(obenLinks);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(untenRechts);
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        r.adjust(1, 1, -1, -1);
    };
    if (borderStyle_ == TGradBorderStyle::Single)
        kanten(bc, bc);
    else if (borderStyle_ == TGradBorderStyle::Normal)
        kanten(down ? bc : hi, down ? hi : bc);
    // Stops early when the rings have used up the rectangle, as a thick bevel on a button made
    // smaller would.
    for (int k = 0; k < bevelWidth_ && r.width() > 0 && r.height() > 0; ++k) kanten(down ? sh : hi, down ? hi : sh);
}

}  // namespace px
