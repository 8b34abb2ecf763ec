/*
 * Turns a drawing list into painter calls, so the same list gives the same picture on a widget, a
 * printer or an image. MaleDiagramm walks the list in order, and later elements cover earlier
 * ones. The measures handed out by DiagrammMass and the painting share one font builder and one
 * text conversion, so a layout computed with them fits what is painted.
 */
#include "diagram/diagrammmaler.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>

#include "foundation/ansi.h"

namespace px {

namespace {

QColor Farbe(TColor c) { return QColor(RotAnteil(c), GruenAnteil(c), BlauAnteil(c)); }

QFontMetrics Metrik(int pixel, bool fett) { return QFontMetrics(DiagrammSchrift(pixel, fett)); }

}  // namespace

// Starts from the application font, so a QGuiApplication must exist. Italic and underline are
// switched off so that only size and weight vary.
QFont DiagrammSchrift(int pixel, bool fett) {
    QFont f = QGuiApplication::font();
    f.setPixelSize(pixel);
    f.setBold(fett);
    f.setItalic(false);
    f.setUnderline(false);
    return f;
}

TDiagrammMass DiagrammMass() {
    return {[](int schrift, bool fett, std::string_view text) {
                return Metrik(schrift, fett).horizontalAdvance(FromAnsi(text));
            },
            [](int schrift, bool fett) { return Metrik(schrift, fett).height(); }};
}

void MaleDiagramm(QPainter& p, const TDiagrammZeichnung& z) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const TDiagrammElement& e : z) {
        switch (e.Art) {
            case TDiagrammElement::TArt::Linie: {
                QPen stift(Farbe(e.Farbe));
                stift.setWidth(e.Breite);
                // Flat caps keep a wide line from reaching half its width past its ends, as the
                // default square cap would.
                stift.setCapStyle(Qt::FlatCap);
                p.setPen(stift);
                p.drawLine(e.X1, e.Y1, e.X2, e.Y2);
                break;
            }
            case TDiagrammElement::TArt::Flaeche:
                // X2 and Y2 are exclusive: X1 = 10 and X2 = 14 fill columns 10 to 13. Empty or
                // reversed areas paint nothing.
                if (e.X2 > e.X1 && e.Y2 > e.Y1)
                    p.fillRect(e.X1, e.Y1, e.X2 - e.X1, e.Y2 - e.Y1, Farbe(e.Farbe));
                break;
            case TDiagrammElement::TArt::Text: {
                const QString text = FromAnsi(e.Text);
                const QFontMetrics m = Metrik(e.Schrift, e.Fett);
                const QRect feld(e.X1, e.Y1, m.horizontalAdvance(text), m.height());
                p.fillRect(feld, Farbe(e.Hintergrund));
                p.setFont(DiagrammSchrift(e.Schrift, e.Fett));
                p.setPen(Farbe(e.Farbe));
                // drawText expects the baseline, while Y1 is the top of the text box, hence the
                // ascent.
                p.drawText(e.X1, e.Y1 + m.ascent(), text);
                break;
            }
            case TDiagrammElement::TArt::Dreieck: {
                // X2 holds the side length here, not a coordinate. With X1 = 100, Y1 = 50 and X2 =
                // 8 the corners are (96,54), (104,54) and (100,46).
                const int s = e.X2, h = s / 2;
                const QPolygon ecken({QPoint(e.X1 - h, e.Y1 + h), QPoint(e.X1 - h + s, e.Y1 + h),
                                      QPoint(e.X1, e.Y1 + h - s)});
                p.setPen(Farbe(e.Farbe));
                p.setBrush(Farbe(e.Farbe));
                p.drawPolygon(ecken);
                p.setBrush(Qt::NoBrush);
                break;
            }
        }
    }
    p.restore();
}

QImage DiagrammBild(const TDiagrammZeichnung& z, int breite, int hoehe) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill must come before the painting.
    bild.fill(Qt::white);
    QPainter p(&bild);
    MaleDiagramm(p, z);
    return bild;
}

}  // namespace px
