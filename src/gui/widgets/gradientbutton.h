// Rectangular button whose face can be a colour gradient derived from its
// colour, with border, bevel, glyph and caption; grouped buttons on one
// parent release each other, and a held button may repeat its click.
#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <array>

#include "foundation/colorconv.h"
#include "widgets/buttonlogic.h"

namespace px {

class TGradientButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TGradientButton(QWidget* parent = nullptr);

    bool AllowAllUp() const { return allowAllUp_; }
    // Consulted at the next click; a button that is already down stays down.
    void SetAllowAllUp(bool on) { allowAllUp_ = on; }
    // Repeats the click while held: first after TimerDelay, then every
    // TimerInterval milliseconds.
    bool AllowTimer() const { return autoRepeat(); }
    // Qt sends released, clicked and pressed for each repeat while the button remains down, so
    // stateChanged does not fire again.
    void SetAllowTimer(bool on) { setAutoRepeat(on); }
    int TimerDelay() const { return autoRepeatDelay(); }
    void SetTimerDelay(int ms) { setAutoRepeatDelay(ms); }
    int TimerInterval() const { return autoRepeatInterval(); }
    void SetTimerInterval(int ms) { setAutoRepeatInterval(ms); }

    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);   // refused unless below half the width and height
    TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(TColor c);
    TGradBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TGradBorderStyle s);
    bool ChangeDirection() const { return changeDirection_; }
    void SetChangeDirection(bool on);
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    int ContrastHighlight() const { return contrastHighlight_; }
    void SetContrastHighlight(int c);   // 0..9; others refused
    int ContrastShadow() const { return contrastShadow_; }
    void SetContrastShadow(int c);
    TGradDirection GradientDirection() const { return direction_; }
    void SetGradientDirection(TGradDirection d);
    TGradientStyle GradientStyle() const { return style_; }
    void SetGradientStyle(TGradientStyle s);
    bool Grouped() const { return grouped_; }
    void SetGrouped(bool on);
    int GroupIndex() const { return groupIndex_; }
    // Only stores the index. Buttons already down in the new group stay down until one of the
    // group is checked.
    void SetGroupIndex(int g) { groupIndex_ = g; }
    // The single answer for both modes: pressed covers a held button, checked covers a grouped one
    // that latched.
    bool Down() const { return isDown() || isChecked(); }
    void SetDown(bool d);
    const QPixmap& Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& g);   // NumGlyphs from its shape
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l);
    int Margin() const { return margin_; }
    void SetMargin(int m);
    int NumGlyphs() const { return numGlyphs_; }
    // Clamped to 0..4; at 0 the glyph is not drawn.
    void SetNumGlyphs(int n);
    int Spacing() const { return spacing_; }
    void SetSpacing(int s);
    int TopMargin() const { return topMargin_; }
    // Shifts the caption, not the glyph, and changes sign while down if ChangeDirection is on.
    void SetTopMargin(int m);

    QSize sizeHint() const override { return {75, 25}; }

signals:
    // Down changed.
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    // Latches grouped buttons only; an ungrouped one is never checked by a click.
    void nextCheckState() override;
    void changeEvent(QEvent* e) override;

private:
    void Recolor();
    void DownMayHaveChanged();
    void ReleaseGroup();

    bool allowAllUp_ = false;
    int bevelWidth_ = 1;
    TColor borderColor_ = clBlack;
    TGradBorderStyle borderStyle_ = TGradBorderStyle::Normal;
    bool changeDirection_ = false;
    TColor color_ = clBtnFace;
    // This and shadow_ are results of Recolor, first filled in the constructor; do not set them
    // elsewhere.
    TColor highlight_ = 0;
    TColor shadow_ = 0;
    // Both contrasts pass through KontrastFaktor before they reach the edge colours.
    int contrastHighlight_ = 5;
    int contrastShadow_ = 6;
    TGradDirection direction_ = TGradDirection::DownRight;
    TGradientStyle style_ = TGradientStyle::None;
    // SetGrouped keeps this in step with Qt's checkable flag; change both together.
    bool grouped_ = false;
    int groupIndex_ = 0;
    QPixmap glyph_;
    TButtonLayout layout_ = TButtonLayout::GlyphLeft;
    int margin_ = 1;
    int numGlyphs_ = 0;
    int spacing_ = 1;
    int topMargin_ = 0;
    // Gradient colours for positions 0 to 255, rebuilt by Recolor from color_ and direction_.
    std::array<TColor, 256> table_{};
    // The state last announced by stateChanged, not necessarily the present one.
    bool lastDown_ = false;
};

}  // namespace px
