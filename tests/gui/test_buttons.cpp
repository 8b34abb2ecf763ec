// Oval and gradient buttons: hit test, placement, colours, and how clicks,
// toggling and grouping behave.
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "widgets/gradientbutton.h"
#include "widgets/ovalbutton.h"

using namespace px;

// Lets addColumn<TButtonLayout> and QFETCH carry the enum through Qt's meta type system. The macro
// has to stand at global scope and before the first table that uses the type.
Q_DECLARE_METATYPE(px::TButtonLayout)

class TestButtons : public QObject {
    Q_OBJECT

private slots:
    // QtTest does not run a slot ending in _data as a test. It calls it to fill the table for the
    // slot of the same name, which then runs once for each row.
    void inEllipse_data();
    void inEllipse();
    void placement_data();
    void placement();
    void glyphs();
    void limits();
    void bevelArc();
    void gradientTable();
    void gradientBandsCoverTheButton();
    void pyramidLines();

    void ovalClicksOnlyInsideEllipse();
    void ovalToggles();
    void ovalFlatShowsBevelOnlyUnderMouse();
    void ovalEndeGlyph();
    void noPaintFailsAtSizeZero();

    void gradientGroupedButtons();
    void gradientReleaseOutsideDoesNotClick();
    void gradientRefusedValues();
    void gradientCaptionCentredFromInnerRightEdge();
    void gradientFaceAndDirection();
    void gradientDisabledGoesUp();
    void gradientAutoRepeat();
    void gradientAccelerator();
};

// ---- pure geometry and colours --------------------------------------------

void TestButtons::inEllipse_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<bool>("inside");
    QTest::newRow("centre") << 50 << 25 << 100 << 50 << true;
    QTest::newRow("top left corner") << 3 << 3 << 100 << 50 << false;
    QTest::newRow("bottom right corner") << 96 << 46 << 100 << 50 << false;
    // The ellipse touches the edges of its rectangle, so the outermost pixel in the middle of a
    // side still belongs to it, while the corner points above do not.
    QTest::newRow("left edge middle") << 0 << 24 << 100 << 50 << true;
    QTest::newRow("top edge middle") << 49 << 0 << 100 << 50 << true;
    QTest::newRow("outside the control") << 120 << 25 << 100 << 50 << false;
    // Without a width or a height no point is inside, not even one on the zero edge.
    QTest::newRow("no area") << 0 << 0 << 0 << 0 << false;
    QTest::newRow("no height") << 5 << 0 << 10 << 0 << false;
}

void TestButtons::inEllipse() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(bool, inside);
    QCOMPARE(InEllipse(x, y, w, h), inside);
}

void TestButtons::placement_data() {
    QTest::addColumn<TButtonLayout>("layout");
    QTest::addColumn<int>("gw");
    QTest::addColumn<int>("tw");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QPoint>("glyph");
    QTest::addColumn<QPoint>("caption");
    // Area 100 × 50, glyph 16 high, caption 10 high, spacing 4.
    QTest::newRow("glyph left") << TButtonLayout::GlyphLeft << 16 << 40 << 0 << QPoint(20, 17) << QPoint(40, 20);
    // Without a margin the block is 16 + 4 + 40 = 60 wide and starts at (100 - 60) / 2 = 20, the
    // caption at 20 + 16 + 4 = 40. A margin of 3 moves both to the left by 3. Vertically each part
    // is centred for itself: (50 - 16) / 2 = 17 and (50 - 10) / 2 = 20.
    QTest::newRow("glyph left with margin") << TButtonLayout::GlyphLeft << 16 << 40 << 3 << QPoint(17, 17)
                                            << QPoint(37, 20);
    // The caption now leads at 20, and the glyph follows at 20 + 40 + 4 = 64.
    QTest::newRow("glyph right") << TButtonLayout::GlyphRight << 16 << 40 << 0 << QPoint(64, 17) << QPoint(20, 20);
    // Stacked, the block is 16 + 4 + 10 = 30 high and starts at (50 - 30) / 2 = 10, which puts the
    // caption at 10 + 16 + 4 = 30. Across, the parts are centred separately at 42 and 30.
    QTest::newRow("glyph top") << TButtonLayout::GlyphTop << 16 << 40 << 0 << QPoint(42, 10) << QPoint(30, 30);
    QTest::newRow("glyph bottom") << TButtonLayout::GlyphBottom << 16 << 40 << 0 << QPoint(42, 24)
                                  << QPoint(30, 10);
    // With no caption the spacing is dropped as well: (100 - 16) / 2 = 42. The empty caption ends
    // up at the centre of the area.
    QTest::newRow("glyph without caption") << TButtonLayout::GlyphLeft << 16 << 0 << 0 << QPoint(42, 17)
                                           << QPoint(50, 25);
    // The spacing is dropped here too: (100 - 40) / 2 = 30. The glyph point only fills its column,
    // since the test skips it when gw is 0.
    QTest::newRow("caption without glyph") << TButtonLayout::GlyphLeft << 0 << 40 << 0 << QPoint(0, 0)
                                           << QPoint(30, 20);
    // Too wide for the button: halving rounds down, also below zero.
    QTest::newRow("wider than the button") << TButtonLayout::GlyphLeft << 16 << 101 << 0 << QPoint(-11, 17)
                                           << QPoint(9, 20);
}

void TestButtons::placement() {
    QFETCH(TButtonLayout, layout);
    QFETCH(int, gw);
    QFETCH(int, tw);
    QFETCH(int, margin);
    QFETCH(QPoint, glyph);
    QFETCH(QPoint, caption);
    // A part without a width gets no height either, so an absent part is 0 × 0.
    const int gh = gw > 0 ? 16 : 0, th = tw > 0 ? 10 : 0;
    // In the last row the block is 16 + 4 + 101 = 121 wide, and half of -21 has to become -11. A
    // plain integer division in C++ would cut it to -10 and put both parts one pixel too far
    // right.
    TGlyphCaptionPlace p = PlaceGlyphCaption(0, 0, 100, 50, gw, gh, tw, th, layout, margin, 4);
    if (gw > 0) QCOMPARE(QPoint(p.glyph.x, p.glyph.y), glyph);
    QCOMPARE(QPoint(p.caption.x, p.caption.y), caption);
}

void TestButtons::glyphs() {
    QCOMPARE(GlyphCount(48, 16), 3);
    // A width that is no multiple of the height counts as one single image.
    QCOMPARE(GlyphCount(40, 16), 1);
    QCOMPARE(GlyphCount(96, 16), 4);   // at most four images
    QCOMPARE(GlyphCount(0, 0), 0);
    QCOMPARE(GlyphImage(true, false, 3), 0);
    // Image 1 needs a strip of at least two and image 2 one of at least three. With fewer images
    // the choice falls back to image 0.
    QCOMPARE(GlyphImage(false, false, 2), 1);
    QCOMPARE(GlyphImage(false, false, 1), 0);
    QCOMPARE(GlyphImage(true, true, 2), 0);
    QCOMPARE(GlyphImage(true, true, 3), 2);
}

void TestButtons::limits() {
    // The shorter side sets the limit: 25 / 2 = 12 is the widest bevel allowed and 13 is refused,
    // although 75 alone would leave room for 20. Zero is valid, negative widths are not.
    QVERIFY(!BevelWidthOk(20, 75, 25));
    QVERIFY(BevelWidthOk(12, 75, 25));
    QVERIFY(!BevelWidthOk(13, 75, 25));
    QVERIFY(!BevelWidthOk(-1, 75, 25));
    QVERIFY(BevelWidthOk(0, 75, 25));
    QVERIFY(!ContrastOk(12));
    QVERIFY(!ContrastOk(10));
    QVERIFY(ContrastOk(9));
    QCOMPARE(NextGroupedDown(false, false), true);
    // A button that is down stays down on the next click unless the second argument permits the
    // whole group to be up.
    QCOMPARE(NextGroupedDown(true, false), true);
    QCOMPARE(NextGroupedDown(true, true), false);
}

void TestButtons::bevelArc() {
    TBevelArc a = BevelArc(100, 50, 1);
    QVERIFY(a.valid);
    // Angles are in degrees and grow counterclockwise from the right. They are checked as ranges,
    // because the exact values depend on the proportions of the ellipse.
    QVERIFY(a.start > 40 && a.start < 50);    // the upper right radial
    QVERIFY(a.span > 175 && a.span < 190);    // over the top to the lower left
    // When the area is too small for the bevel there is no arc, and only the valid flag tells so.
    QVERIFY(!BevelArc(3, 3, 1).valid);
    QVERIFY(!BevelArc(0, 0, 1).valid);
}

void TestButtons::gradientTable() {
    const TColor grau = RGBColor(160, 160, 160);
    auto down = GradientTable(grau, TGradDirection::DownRight);
    // The 256 entries run from white over the button colour near the middle to black. UpLeft runs
    // the other way.
    QCOMPARE(down[0], clWhite);
    QCOMPARE(down[127], grau);
    QCOMPARE(down[255], clBlack);
    auto up = GradientTable(grau, TGradDirection::UpLeft);
    QCOMPARE(up[0], clBlack);
    QCOMPARE(up[255], clWhite);
    // Neither table may turn back in brightness on its way. Comparing the red part is enough, as
    // white, the grey base and black each have three equal parts.
    for (int k = 1; k < 256; ++k) {
        QVERIFY2(RotAnteil(down[k]) <= RotAnteil(down[k - 1]), qPrintable(QString::number(k)));
        QVERIFY2(RotAnteil(up[k]) >= RotAnteil(up[k - 1]), qPrintable(QString::number(k)));
    }
}

void TestButtons::gradientBandsCoverTheButton() {
    // The extents lie below, at and above the 256 bands. With 25 pixels many bands must share a
    // pixel, with 1000 each has to be about four wide, and rounding could then leave gaps.
    for (int extent : {1, 25, 75, 254, 255, 256, 510, 1000}) {
        int covered = 0;   // end of the area painted so far
        for (int i = 0; i <= 255; ++i) {
            TBand b = GradientBand(i, extent);
            // A band may overlap the earlier ones but not start beyond them, or an unpainted
            // stripe would remain.
            QVERIFY2(b.pos <= covered, qPrintable(QString("gap before band %1 of %2").arg(i).arg(extent)));
            // A band can end before the area already covered, so the end must not move back.
            covered = std::max(covered, b.pos + b.size);
        }
        QVERIFY2(covered >= extent, qPrintable(QString::number(extent)));
    }
}

void TestButtons::pyramidLines() {
    QVERIFY(PyramidLines(0, 0).empty());
    QVERIFY(PyramidLines(10, 0).empty());
    auto lines = PyramidLines(75, 25);
    // The start values are the opposite ends of the range, so that any line found can pull them
    // apart.
    int lo = 255, hi = 0;
    for (const auto& l : lines) {
        lo = std::min(lo, l.index);
        hi = std::max(hi, l.index);
    }
    QCOMPARE(lo, 0);
    // The lines must use the table from its first entry almost to its last; rounding may miss the
    // final one.
    QVERIFY(hi >= 254 && hi <= 255);
}

// ---- the oval button ------------------------------------------------------

void TestButtons::ovalClicksOnlyInsideEllipse() {
    TOvalButton b;
    b.setText("ENDE");
    b.show();
    QSignalSpy clicks(&b, &QAbstractButton::clicked);
    // This point lies within the widget's rectangle but outside the ellipse, so a plain rectangle
    // test would count a click here.
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(clicks.count(), 0);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(50, 25));
    QCOMPARE(clicks.count(), 1);
    // Pressed inside, released in a corner: no click.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(50, 25));
    QVERIFY(b.Down());
    // The move comes before the release so that the button learns that the pointer has left the
    // ellipse while still over the widget.
    QTest::mouseMove(&b, QPoint(97, 2));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(97, 2));
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!b.Down());
}

void TestButtons::ovalToggles() {
    TOvalButton b;
    // With a group index of 1 the button stays down after a click, and the next click lets it up
    // again.
    b.SetGroupIndex(1);
    b.show();
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(50, 25));
    QVERIFY(b.Down());
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(50, 25));
    QVERIFY(!b.Down());
    b.SetDown(true);
    QVERIFY(b.Down());
}

void TestButtons::ovalFlatShowsBevelOnlyUnderMouse() {
    QWidget w;
    w.resize(200, 100);
    auto* b = new TOvalButton(&w);
    b->move(50, 25);
    b->SetBevelWidth(3);
    b->SetColor(RGBColor(0, 0, 160));
    b->SetFlat(true);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Reference picture with the pointer not yet moved onto the button; both later states are
    // compared with it.
    const QImage flach = b->grab().toImage();
    // Positions are relative to the window. The button sits at (50, 25), so this is its own point
    // (50, 25), and the corner (53, 27) below is its (3, 2).
    QTest::mouseMove(&w, QPoint(100, 50));   // the centre of the ellipse
    // Hovering takes effect through the event loop, so the comparison is repeated until it holds
    // or times out.
    QTRY_VERIFY(b->grab().toImage() != flach);
    QTest::mouseMove(&w, QPoint(53, 27));    // a corner: over the control, outside the ellipse
    QTRY_COMPARE(b->grab().toImage(), flach);
}

void TestButtons::ovalEndeGlyph() {
    TOvalButton b;
    b.SetColor(RGBColor(255, 0, 0));   // the olive must vanish against the face
    b.SetGlyph(EndeGlyph());
    // The test sets neither the image count nor the transparent colour itself; both must be right
    // after SetGlyph.
    QCOMPARE(b.NumGlyphs(), 2);
    QCOMPARE(b.TransparentColor(), clOlive);
    b.SetLayout(TButtonLayout::GlyphLeft);
    b.setText("ENDE");
    const QImage img = b.grab().toImage();
    const QRgb olive = QColor(128, 128, 0).rgb();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) QVERIFY(img.pixel(x, y) != olive);
}

void TestButtons::noPaintFailsAtSizeZero() {
    TOvalButton oval;
    // Requested before the resizes, while the button still has its initial size.
    oval.SetBevelWidth(10);
    oval.SetGlyph(EndeGlyph());
    oval.setText("ENDE");
    TGradientButton grad;
    grad.SetGradientStyle(TGradientStyle::Pyramid);
    grad.setText("OK");
    // There is nothing to compare: grab() renders without a shown window, and the test passes if
    // it returns for both buttons at each of these sizes.
    for (QSize s : {QSize(0, 0), QSize(1, 0), QSize(0, 1), QSize(1, 1), QSize(3, 2)}) {
        oval.resize(s);
        grad.resize(s);
        oval.grab();
        grad.grab();
    }
}

// ---- the gradient button --------------------------------------------------

void TestButtons::gradientGroupedButtons() {
    QWidget w;
    auto* a = new TGradientButton(&w);
    auto* b = new TGradientButton(&w);
    auto* fremd = new TGradientButton(&w);   // another group
    b->move(0, 30);
    fremd->move(0, 60);
    for (auto* x : {a, b, fremd}) x->SetGrouped(true);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    fremd->SetGroupIndex(2);
    w.show();
    // Put down before the clicks in group 1, to show that they leave group 2 alone.
    fremd->SetDown(true);
    // Created after the setup, so it counts only the changes that the clicks below cause.
    QSignalSpy aState(a, &TGradientButton::stateChanged);

    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(a->Down());
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(b->Down());
    QVERIFY(!a->Down());
    QVERIFY(fremd->Down());
    QCOMPARE(aState.count(), 2);   // down, then released by b

    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(b->Down());   // stays down without AllowAllUp
    b->SetAllowAllUp(true);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!b->Down());
}

void TestButtons::gradientReleaseOutsideDoesNotClick() {
    TGradientButton b;
    b.show();
    QSignalSpy clicks(&b, &QAbstractButton::clicked);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(b.Down());
    // Far outside the 75 × 25 button. The release there must let it up without a click.
    QTest::mouseMove(&b, QPoint(200, 200));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(200, 200));
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!b.Down());
    // An abandoned press must leave nothing behind that blocks the next click.
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);
}

void TestButtons::gradientRefusedValues() {
    TGradientButton b;
    QCOMPARE(b.size(), QSize(75, 25));
    b.SetContrastHighlight(12);
    // A refused value leaves the old one in place and is not cut to the limit. The same holds for
    // the bevel below, which stays at 1 instead of becoming 12.
    QCOMPARE(b.ContrastHighlight(), 5);
    b.SetBevelWidth(20);
    QCOMPARE(b.BevelWidth(), 1);
    b.SetBevelWidth(12);
    QCOMPARE(b.BevelWidth(), 12);
}

void TestButtons::gradientFaceAndDirection() {
    TGradientButton b;
    // Flat and without a bevel, the face fills the widget, and 255 pixels give nearly one column
    // per table entry. Columns 1 and 253 therefore lie close to the two ends of the gradient.
    b.resize(255, 25);
    b.SetBorderStyle(TGradBorderStyle::Flat);
    b.SetBevelWidth(0);
    b.SetColor(RGBColor(160, 160, 160));
    b.SetGradientStyle(TGradientStyle::Horizontal);
    b.SetChangeDirection(true);
    QImage img = b.grab().toImage();
    QVERIFY(qRed(img.pixel(1, 12)) > 240);    // white on the left
    QVERIFY(qRed(img.pixel(253, 12)) < 15);   // black on the right
    b.SetDown(true);   // reversed while down
    img = b.grab().toImage();
    QVERIFY(qRed(img.pixel(1, 12)) < 15);
    QVERIFY(qRed(img.pixel(253, 12)) > 240);
}

void TestButtons::gradientDisabledGoesUp() {
    TGradientButton b;
    b.SetDown(true);
    QVERIFY(b.Down());
    b.setEnabled(false);
    QVERIFY(!b.Down());
    // A grouped button keeps its state when disabled, because being down is the group's selection
    // and not a press in progress.
    TGradientButton g;
    g.SetGrouped(true);
    g.SetDown(true);
    g.setEnabled(false);
    QVERIFY(g.Down());
}

void TestButtons::gradientAutoRepeat() {
    TGradientButton b;
    b.SetAllowTimer(true);
    QCOMPARE(b.TimerDelay(), 400);
    QCOMPARE(b.TimerInterval(), 100);
    // Shorter than the defaults just checked, to keep the test quick.
    b.SetTimerDelay(50);
    b.SetTimerInterval(20);
    b.show();
    QSignalSpy clicks(&b, &QAbstractButton::clicked);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY_WITH_TIMEOUT(clicks.count() >= 3, 5000);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
    // Read after the release, so that a click sent by the release itself is already included.
    const int n = clicks.count();
    // Five intervals of 20 ms, time enough for a timer still running to show itself.
    QTest::qWait(100);
    QCOMPARE(clicks.count(), n);   // stops with the release
}

// The caption is centred horizontally on the right edge of the face inside
// border and bevel (not on its middle), vertically on its top and bottom:
// the framed button shows it one pixel left of an unframed one.
void TestButtons::gradientCaptionCentredFromInnerRightEdge() {
    // Finds the first column from the left with a dark pixel. It leaves out 3 pixels on every side
    // so that border and bevel are not taken for text, and returns -1 if there is none.
    auto ersteTextSpalte = [](TGradientButton& b) {
        const QImage img = b.grab().toImage();
        for (int x = 3; x < img.width() - 3; ++x)
            for (int y = 3; y < img.height() - 3; ++y)
                if (qGray(img.pixel(x, y)) < 128) return x;
        return -1;
    };
    auto knopf = [](TGradientButton& b, TGradBorderStyle rand, int bevel) {
        b.resize(101, 25);
        b.setText(QStringLiteral("Mg"));
        b.SetBorderStyle(rand);
        b.SetBevelWidth(bevel);
    };
    TGradientButton ohne, mit;
    knopf(ohne, TGradBorderStyle::Flat, 0);
    knopf(mit, TGradBorderStyle::Normal, 1);
    const int x0 = ersteTextSpalte(ohne);
    // Ensures that text was found, and not at the very start of the scan, before the two positions
    // are compared.
    QVERIFY(x0 > 3);
    // Centring on the middle of a symmetrical frame would give the same column twice. An inner
    // right edge 2 pixels further left, halved, gives the shift of 1.
    QCOMPARE(ersteTextSpalte(mit), x0 - 1);
}

void TestButtons::gradientAccelerator() {
    QWidget w;
    auto* b = new TGradientButton(&w);
    b->setText("&Los");
    b->SetGrouped(true);
    w.show();
    w.activateWindow();
    // Qt delivers shortcuts only in the active window, so the keys must wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QSignalSpy clicks(b, &QAbstractButton::clicked);
    // Sent to the window and not to the button, so the click can come only through the shortcut
    // that "&L" defines.
    QTest::keyClick(&w, Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(clicks.count(), 1);
    QVERIFY(b->Down());
    QTest::keyClick(&w, Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(clicks.count(), 2);
    QVERIFY(b->Down());   // stays down without AllowAllUp
    b->setEnabled(false);
    QTest::keyClick(&w, Qt::Key_L, Qt::AltModifier);
    // A click that must not happen cannot be waited for, so the test allows a fixed time for it to
    // arrive.
    QTest::qWait(200);
    QCOMPARE(clicks.count(), 2);
}

// Supplies main() with a QApplication, which the widgets need. The moc include must follow the
// class because Q_OBJECT is used in a source file.
QTEST_MAIN(TestButtons)
#include "test_buttons.moc"
