// Paints the diagram picture of diagram/diagrammbild.h on any QPainter: the
// window's picture, a printer, a bitmap. Only Qt Gui: the benchmark paints
// with it too. Texts use fonts of fixed pixel sizes, so they measure alike on
// every device.
#pragma once

#include <QFont>
#include <QImage>

#include "diagram/diagrammbild.h"

class QPainter;

namespace px {

// The diagram's font of a pixel size (kDiaSchrift6/8/10).
QFont DiagrammSchrift(int pixel, bool fett);

// Text measures with those fonts.
TDiagrammMass DiagrammMass();

// Paints the list in its order, without antialiasing.
void MaleDiagramm(QPainter& p, const TDiagrammZeichnung& z);

// The list painted on a picture of that size (white first).
QImage DiagrammBild(const TDiagrammZeichnung& z, int breite = kDiaBildBreite, int hoehe = kDiaBildHoehe);

}  // namespace px
