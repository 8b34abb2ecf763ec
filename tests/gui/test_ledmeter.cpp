/*
 * Paints a TLEDMeter and checks single pixels of the result, then drives its position, fallback
 * timer and colours through the setters. The painting tests set up the meter first and grab the
 * image last, since the image is a snapshot that later setters do not touch. The other tests need
 * no painting: they build a meter without a parent and read its state, its model or its OnChange
 * signal directly.
 */
#include <QSignalSpy>
#include <QtTest>

#include "foundation/qtcolors.h"
#include "widgets/ledmeter.h"

using namespace px;

class TestLEDMeter : public QObject {
    Q_OBJECT

private:
    // A meter on a magenta parent, so pixels that no LED covers show through.
    struct Aufbau {
        QWidget parent;
        TLEDMeter* meter;
        explicit Aufbau(QSize size) {
            parent.resize(size + QSize(20, 20));
            parent.setAutoFillBackground(true);
            QPalette pal;
            pal.setColor(QPalette::Window, Qt::magenta);
            parent.setPalette(pal);
            meter = new TLEDMeter(&parent);
            meter->setGeometry(QRect(QPoint(10, 10), size));
        }
        // Grabs from the parent, as a grab of the meter alone would not show the magenta behind
        // it. Image coordinates start at the meter's own top left corner.
        QImage Bild() { return parent.grab(meter->geometry()).toImage(); }
    };

private slots:
    void paintsLedsLikeOutlinedRectangles() {
        Aufbau a(QSize(43, 10));
        TLEDMeter& m = *a.meter;
        m.SetBevelStyle(TBevelCut::bvNone);
        m.SetNumDigits(4);
        m.SetLEDContrast(5);
        m.SetPosition(50);
        const QImage bild = a.Bild();
        // At position 50 two of the four LEDs are lit: x = 5 and x = 15 lie in LEDs 0 and 1, x =
        // 25 in the unlit LED 2.
        const QColor lime = ToQColor(clLime), unlit = ToQColor(m.Model().UnlitColor(1));
        // 43 / 4 = 10 pixels per LED; neighbours share their dividing line.
        QCOMPARE(bild.pixelColor(0, 5), QColor(Qt::black));
        QCOMPARE(bild.pixelColor(5, 5), lime);
        QCOMPARE(bild.pixelColor(10, 5), QColor(Qt::black));
        QCOMPARE(bild.pixelColor(15, 5), lime);
        QCOMPARE(bild.pixelColor(25, 5), unlit);
        QCOMPARE(bild.pixelColor(5, 0), QColor(Qt::black));
        QCOMPARE(bild.pixelColor(5, 9), QColor(Qt::black));
        // The last dividing line is at 4 * 10 = 40; the two pixels left over from 43 belong to no
        // LED.
        QCOMPARE(bild.pixelColor(40, 5), QColor(Qt::black));
        // Nothing else is filled.
        QCOMPARE(bild.pixelColor(41, 5), QColor(Qt::magenta));
        QCOMPARE(bild.pixelColor(42, 5), QColor(Qt::magenta));
    }

    void paintsTheBevelAroundTheLeds() {
        // The bevel style stays as constructed, so this is the default frame: shadow at left and
        // top, highlight at right and bottom.
        Aufbau a(QSize(43, 10));
        a.meter->SetNumDigits(4);
        const QImage bild = a.Bild();
        const QColor schatten = ToQColor(clBtnShadow), hell = ToQColor(clBtnHighlight);
        QCOMPARE(bild.pixelColor(0, 5), schatten);
        QCOMPARE(bild.pixelColor(20, 0), schatten);
        QCOMPARE(bild.pixelColor(20, 9), hell);
        QCOMPARE(bild.pixelColor(42, 5), hell);
        QCOMPARE(bild.pixelColor(1, 5), QColor(Qt::black));   // LED 0 starts inside the bevel
    }

    void noDigitsPaintsNothing() {
        Aufbau a(QSize(143, 16));
        a.meter->SetNumDigits(0);
        a.meter->SetPosition(50);
        const QImage bild = a.Bild();
        for (int x = 0; x < bild.width(); x += 7)
            QCOMPARE(bild.pixelColor(x, 8), QColor(Qt::magenta));
    }

    void onChangeFiresOnlyWhenTheClampedPositionChanges() {
        TLEDMeter m;
        QSignalSpy spy(&m, &TLEDMeter::OnChange);
        // The signal counts are running totals. 150 is clamped to 100, so the later 100 is no
        // change; -5 becomes 0, so the final 0 is silent too.
        const struct {
            int wert, signale;
        } schritte[] = {{50, 1}, {50, 1}, {150, 2}, {150, 2}, {100, 2}, {-5, 3}, {0, 3}};
        for (const auto& s : schritte) {
            m.SetPosition(s.wert);
            QCOMPARE(spy.count(), s.signale);
        }
        QCOMPARE(spy.at(0).at(0).value<TLEDMeter*>(), &m);
    }

    void fallbackTimerLowersTheDisplayAndStops() {
        TLEDMeter m;
        m.SetFallbackDelay(2);
        m.SetPosition(80);
        // A drop takes effect in Position at once, while the displayed value stays at 80 until the
        // timer lowers it.
        m.SetPosition(20);
        QCOMPARE(m.Position(), 20);
        QCOMPARE(m.ShownPosition(), 80);
        QVERIFY(m.FallbackActive());
        QTRY_COMPARE_WITH_TIMEOUT(m.ShownPosition(), 20, 5000);
        // Polled on its own, so the timer may stop later than the moment the display reaches 20.
        QTRY_VERIFY_WITH_TIMEOUT(!m.FallbackActive(), 1000);
    }

    void colourChangesDeriveTheUnlitColours() {
        TLEDMeter m;
        QCOMPARE(m.Model().UnlitColor(2), clBlack);
        // Setting one section derives the unlit colours of the others as well: section 2 goes from
        // black to yellow.
        m.Colors()->SetSection1(clGreen);
        QCOMPARE(m.Model().UnlitColor(1), clGreen);   // contrast 0: the colour itself
        QCOMPARE(m.Model().UnlitColor(2), clYellow);

        // SetColors replaces the whole set: section 1, green until now, takes the default lime of
        // this object.
        TLEDMeterColors andere;
        andere.SetSection3(clWhite);
        andere.SetBorder(clMaroon);
        m.SetColors(andere);
        QCOMPARE(m.Colors()->Section3(), clWhite);
        QCOMPARE(m.Colors()->Section1(), clLime);
        QCOMPARE(m.Model().Farben().Border, clMaroon);
        QCOMPARE(m.Model().UnlitColor(3), clWhite);
    }
};

QTEST_MAIN(TestLEDMeter)
#include "test_ledmeter.moc"
