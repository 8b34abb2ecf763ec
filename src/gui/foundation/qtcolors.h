// TColor values on the Qt side: system colours come from the palette.
#pragma once

#include <QColor>

#include "foundation/colorconv.h"

namespace px {

QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);
// The palette colour of a system colour index (clBtnFace and its kin).
TColor PaletteSystemColor(int index);

}  // namespace px
