// Windows metafiles of our own: a paint device that records what a QPainter
// draws on it (rectangles, lines, polygons, texts with their pens, brushes
// and fonts) and writes it as an enhanced metafile (EMF) or as a placeable
// Windows metafile (WMF), after the public descriptions of both formats.
// Logical units are the device's pixels at 96 per inch; texts keep their
// font, colour and angle. Images are not recorded.
#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QPoint>
#include <QSize>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "foundation/colorconv.h"

namespace px {

enum class TMetafileArt { WMF, EMF };

// One recorded drawing command in device pixels.
struct TMfBefehl {
    enum class TArt { Rechteck, Polylinie, Polygon, Text } Art = TArt::Rechteck;
    // Rechteck: the corners as GDI takes them (right and bottom exclusive);
    // Polylinie and Polygon: the points; Text: the baseline's left end.
    std::vector<QPoint> Punkte;
    bool Stift = true;          // an outline (else none)
    int StiftBreite = 1;
    TColor StiftFarbe = clBlack;
    bool Pinsel = false;        // a fill (else none)
    TColor PinselFarbe = clWhite;
    // Text
    QString Text;
    std::string Schriftname;
    int SchriftHoehe = 13;      // character height in pixels
    int Gewicht = 400;
    bool Kursiv = false;
    bool Unterstrichen = false;
    int Winkel = 0;             // tenths of a degree, counter-clockwise
    std::vector<int> Abstaende; // advance of each character
};

class TMetafileEngine;

class TMetafileGeraet : public QPaintDevice {
public:
    explicit TMetafileGeraet(QSize groesse);
    ~TMetafileGeraet() override;

    QPaintEngine* paintEngine() const override;
    QSize Groesse() const { return groesse_; }
    const std::vector<TMfBefehl>& Befehle() const { return befehle_; }

    // The drawing as a file of the kind.
    std::string Bytes(TMetafileArt art) const;

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    friend class TMetafileEngine;
    QSize groesse_;
    std::vector<TMfBefehl> befehle_;
    std::unique_ptr<TMetafileEngine> engine_;
};

// The files themselves, from recorded commands.
std::string EmfBytes(const std::vector<TMfBefehl>& befehle, QSize groesse);
std::string WmfBytes(const std::vector<TMfBefehl>& befehle, QSize groesse);

}  // namespace px
