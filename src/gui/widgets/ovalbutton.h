// Elliptic button with a 3-D bevel, an optional glyph and a caption. Only
// points inside the ellipse count: a press in a corner does nothing, and a
// press released outside the ellipse does not click.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include "foundation/colorconv.h"
#include "widgets/buttonlogic.h"

namespace px {

class TOvalButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TOvalButton(QWidget* parent = nullptr);

    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);   // 1..10
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    // Down: pressed, or toggled down with a GroupIndex.
    bool Down() const { return isDown() || isChecked(); }
    void SetDown(bool d);
    bool Flat() const { return flat_; }
    void SetFlat(bool f);
    // Sets TransparentColor to the glyph's bottom-left pixel and NumGlyphs
    // from its shape (a strip of square images); set NumGlyphs afterwards
    // to override.
    const QPixmap& Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& g);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g);   // non-zero: the button toggles
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l);
    int Margin() const { return margin_; }
    void SetMargin(int m);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int n);    // 0..4
    int Spacing() const { return spacing_; }
    void SetSpacing(int s);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);
    TColor TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(TColor c);

    QSize sizeHint() const override { return {100, 50}; }

signals:
    void mouseEntered();
    void mouseLeft();

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void SetInside(bool in);

    int bevelWidth_ = 0;
    TColor color_ = clBtnFace;
    TColor highlight_ = 0;
    TColor shadow_ = 0;
    bool flat_ = false;
    QPixmap glyph_;
    int groupIndex_ = 0;
    TButtonLayout layout_ = TButtonLayout::GlyphBottom;
    int margin_ = 0;
    int numGlyphs_ = 0;
    int spacing_ = 4;
    bool transparent_ = false;
    TColor transparentColor_ = clOlive;
    bool inside_ = false;
};

// The glyph of the main window's "ENDE" button: a door with an arrow
// leading out, normal and disabled side by side on an olive background
// (TransparentColor clOlive).
QPixmap EndeGlyph();

// A glyph image cut from its strip, with the transparent colour masked out.
QPixmap GlyphBild(const QPixmap& strip, int numGlyphs, int image, TColor transparent);

}  // namespace px
