/*
 * Converts colours between TColor and QColor and looks system colour indices up in the
 * application's palette. FromQColor builds its result from the red, green and blue values alone,
 * so a system colour sent through ToQColor comes back as its RGB value, not as the index.
 */
#include "foundation/qtcolors.h"

#include <QApplication>
#include <QPalette>

namespace px {

QColor ToQColor(TColor c) {
    const TColor rgb = ResolveColor(c);
    return QColor(RotAnteil(rgb), GruenAnteil(rgb), BlauAnteil(rgb));
}

TColor FromQColor(const QColor& c) {
    // Alpha is lost here: a half-transparent red returns as plain red.
    const QColor rgb = c.toRgb();
    return RGBColor(rgb.red(), rgb.green(), rgb.blue());
}

TColor PaletteSystemColor(int index) {
    const QPalette pal = QApplication::palette();
    switch (index) {
        case 2: return FromQColor(pal.color(QPalette::Active, QPalette::Highlight));
        case 5: return FromQColor(pal.color(QPalette::Base));
        case 8: return FromQColor(pal.color(QPalette::Text));
        case 13: return FromQColor(pal.color(QPalette::Highlight));
        case 14: return FromQColor(pal.color(QPalette::HighlightedText));
        case 15: return FromQColor(pal.color(QPalette::Button));
        case 16: return FromQColor(pal.color(QPalette::Dark));
        case 17: return FromQColor(pal.color(QPalette::Disabled, QPalette::Text));
        case 18: return FromQColor(pal.color(QPalette::ButtonText));
        case 20: return FromQColor(pal.color(QPalette::Light));
        case 23: return FromQColor(pal.color(QPalette::ToolTipText));
        case 24: return FromQColor(pal.color(QPalette::ToolTipBase));
        // Indices without a case, such as 3 or 19, do not consult the palette.
        default: return DefaultSystemColor(index);
    }
}

}  // namespace px
