// Design sizes in font units. The forms' sizes and positions are those of
// their design, made for an 8-point dialog font of 6 x 13 pixels per
// character (the dialog base units of MS Sans Serif 8 pt at 96 dpi). A
// desktop font of another size or shape would cut the captions at those
// sizes, so every design size goes through TFontMass: it scales widths by
// the font's mean character width and heights by its line height. Layouts
// keep their proportions and captions show whole with any font.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

namespace px {

class TFontMass {
public:
    // The design font's character box in pixels.
    static constexpr double kDesignZeichenBreite = 6.0;
    static constexpr double kDesignZeilenHoehe = 13.0;

    explicit TFontMass(const QFont& font);
    // The widget's own font.
    explicit TFontMass(const QWidget* w);

    double FaktorX() const { return fx_; }
    double FaktorY() const { return fy_; }

    // Design pixels in the font's pixels, rounded.
    int X(int designPixel) const;
    int Y(int designPixel) const;
    QSize Groesse(int breite, int hoehe) const { return {X(breite), Y(hoehe)}; }
    QRect Rechteck(int x, int y, int breite, int hoehe) const {
        return {X(x), Y(y), X(breite), Y(hoehe)};
    }

private:
    double fx_ = 1.0;
    double fy_ = 1.0;
};

// A fixed-size form of design client size breite x hoehe: that size scaled
// by the form's font, and never smaller than its layout needs. The size is
// taken again whenever the layout changes (a group shown, a longer text) or
// the font does, so nothing inside is ever squeezed.
void SetzeFormGroesse(QWidget* form, int breite, int hoehe);

// A font of the design's pixel size (a wait window's 16-pixel caption)
// scaled like the application font, so it keeps its size beside the rest.
QFont DesignPixelFont(int pixel, bool fett);

}  // namespace px
