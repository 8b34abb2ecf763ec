// Stored colours on the Qt side of the widgets.
#pragma once

#include <QColor>

#include "foundation/colorconv.h"

namespace px {

// A stored colour as Qt draws it; system colours are resolved first.
inline QColor QFarbe(TColor c) {
    TColor r = ResolveColor(c);
    return QColor(RotAnteil(r), GruenAnteil(r), BlauAnteil(r));
}

inline TColor AusQFarbe(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }

}  // namespace px
