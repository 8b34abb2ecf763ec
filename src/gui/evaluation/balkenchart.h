// The rain series' bar chart as a window: it paints the layout of
// evaluation/balkendiagramm.h and zooms into a rectangle dragged with the
// left mouse button to the right and down. The same drawing routine serves
// the screen, the printer, a bitmap and the metafiles.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "evaluation/balkendiagramm.h"
#include "foundation/metafile.h"

class QPainter;
class QPrinter;

namespace px {

// The fonts of a chart on one paint device.
struct TDiaSchriften {
    std::array<QFont, 3> Schrift;   // title, axis titles, labels
};

// The chart's fonts for a device, from the point sizes of `basis`.
TDiaSchriften DiaSchriften(const QFont& basis);
// The layout on a device of that size.
TDiaLayout DiaLayout(const TBalkenDaten& d, const TDiaSchriften& s, const QPaintDevice* geraet, QSize groesse);
// Paints a layout; a valid `hintergrund` fills the surface first.
void ZeichneDiagramm(QPainter& p, const TDiaLayout& l, const TDiaSchriften& s, const QColor& hintergrund);

class TBalkenChart : public QWidget {
    Q_OBJECT
public:
    explicit TBalkenChart(QWidget* parent = nullptr);

    // New data show the whole data again (no zoom).
    void SetDaten(const TBalkenDaten& d);
    const TBalkenDaten& Daten() const { return daten_; }
    // The ranges shown: the data's own, or those of the zoom.
    TDiaBereich BereichX() const { return gezeigt_.X; }
    TDiaBereich BereichY() const { return gezeigt_.Y; }
    bool Gezoomt() const { return gezoomt_; }
    // The layout as last painted on the screen (for hit tests).
    TDiaLayout Layout() const;

    // The chart as it is shown now: a bitmap of its size on white, a
    // metafile of its size, or one page of the printer.
    QImage Bitmap() const;
    std::string Metafile(TMetafileArt art) const;
    bool Drucke(QPrinter& drucker) const;

    // A double click (the owner draws the chart anew).
    std::function<void()> OnDoppelklick;

    QSize sizeHint() const override { return {400, 300}; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void Zeichne(QPainter& p, QPaintDevice* geraet, QSize groesse, const QColor& hintergrund) const;

    TBalkenDaten daten_;
    TBalkenDaten gezeigt_;   // daten_ with the zoom's ranges
    bool gezoomt_ = false;
    bool ziehen_ = false;
    QPoint von_, bis_;
};

}  // namespace px
