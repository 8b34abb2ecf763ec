// "ED ---> MD" and "ES/LWA ---> MD": the drivers the menu calls. The work is
// in engines/edesmd.h; the station data, the interval and the split limit
// come from the shared MD-output dialog (converters/tomdform.h), its group
// "Aufteilung von Niederschlag" shown for the run.
#pragma once

#include <string>

#include "foundation/settings.h"

class QWidget;

namespace px {

// The interval and the split limit chosen are written into konvOptionen.
void EdToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen);
void EsToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen);

}  // namespace px
