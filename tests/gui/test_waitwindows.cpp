/*
 * Checks the progress window, the note window and the placing and mouse helpers on real widgets.
 * Each test slot builds its own windows as locals, most of them brought up with ZeigeSofort, and
 * reads the result back from geometry, label texts or grabbed pixels. The progress window is
 * driven as a conversion would drive it: texts first, then showing, which sets the meter to 0,
 * then one _Update per step. Sizes given in design pixels go through TFontMass with the
 * application font before they are compared.
 */
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include "foundation/fontmass.h"
#include "foundation/qtcolors.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "widgets/ledmeter.h"

using namespace px;

namespace {

// Counts the paint events of the widget it is installed on. Returning false passes each event on,
// so the widget still paints as usual.
class PaintZaehler : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

class TestWaitWindows : public QObject {
    Q_OBJECT

private slots:
    void waitWindowHasItsMeter() {
        TIDoFenster f;
        QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(f.windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QCOMPARE(f.StaticText1->text(), QStringLiteral("Bitte warten ! "));
        TLEDMeter* m = f.LEDMeter1;
        // 381 x 16 and the window's 393 x 139 in design pixels, scaled by the font.
        const TFontMass mass(QApplication::font());
        QCOMPARE(m->size(), mass.Groesse(381, 16));
        QVERIFY(f.width() >= mass.X(393) && f.height() >= mass.Y(139));
        QCOMPARE(m->NumDigits(), 42);
        QCOMPARE(m->Section2Value(), 60);
        QCOMPARE(m->Section3Value(), 80);
        QCOMPARE(m->BevelStyle(), TBevelCut::bvLowered);
        QVERIFY(f.rect().contains(m->geometry()));
    }

    void updateStepsAndWraps() {
        TIDoFenster f;
        // A value other than 0 is set first, so that the 0 after showing proves a reset and not
        // just the initial state.
        f.LEDMeter1->SetPosition(55);
        ZeigeSofort(&f);
        QVERIFY(f.isVisible());
        QCOMPARE(f.LEDMeter1->Position(), 0);   // reset on showing
        // The positions run from 0 to 100, a cycle of 101 calls: call 100 reaches 100, call 101
        // wraps to 0 and call 102 gives 1.
        for (int i = 0; i < 100; ++i) f._Update();
        QCOMPARE(f.LEDMeter1->Position(), 100);
        f._Update();
        QCOMPARE(f.LEDMeter1->Position(), 0);
        f._Update();
        QCOMPARE(f.LEDMeter1->Position(), 1);
    }

    // A step per record must not paint per record, yet the window keeps
    // showing progress and the latest item.
    void repaintsAtMostEvery30Ms() {
        TIDoFenster f;
        f.SetText("Daten aus a.md lesen.\r");
        ZeigeSofort(&f);
        PaintZaehler zaehler;
        // Installed after ZeigeSofort, so paints made during that call are not counted.
        f.LEDMeter1->installEventFilter(&zaehler);
        QElapsedTimer uhr;
        uhr.start();
        long schritte = 0;
        // The loop never returns to the event loop itself, so paints counted here come from within
        // SetItem and _Update. One per 30 ms gives about 10 in 300 ms; the limits 3 and 25 leave
        // room for timing.
        while (uhr.elapsed() < 300) {
            f.SetItem("Bearbeite Zeile " + std::to_string(++schritte) + ".");
            f._Update();
        }
        // With few steps the upper limit of 25 paints would hold even if each step painted, so the
        // count must be far above it.
        QVERIFY2(schritte > 1000, "loop too slow to tell");
        QVERIFY2(zaehler.paints >= 3, qPrintable(QString::number(zaehler.paints)));
        QVERIFY2(zaehler.paints <= 25, qPrintable(QString::number(zaehler.paints)));

        // Longer than the 30 ms spacing, so the next update is no longer held back by the previous
        // one.
        QTest::qWait(40);
        f.SetItem("Bearbeite Zeile 7.");
        f._Update();
        QCOMPARE(f.Label2->text(), QStringLiteral("Bearbeite Zeile 7."));
        QCOMPARE(f.Label1->text(), QStringLiteral("Daten aus a.md lesen.\n"));
    }

    void screenshot() {
        TIDoFenster f;
        f.SetText("Konvertiere ED --> MD...\r");
        f.SetItem("Bearbeite Zeile 4711.");
        ZeigeSofort(&f);
        for (int i = 0; i < 70; ++i) f._Update();
        const QImage bild = f.grab().toImage();

        QVERIFY(QDir().mkpath(QStringLiteral(REGEN_ARTIFACT_DIR)));
        const QString datei = QStringLiteral(REGEN_ARTIFACT_DIR "/tidofenster.png");
        QVERIFY(bild.save(datei));
        QVERIFY(QFileInfo(datei).size() > 0);

        // 70 of 100: 29 LEDs lit; the first lime, LED 28 yellow, LED 40 unlit red.
        const QRect g = f.LEDMeter1->geometry();
        // One pixel of border on each side is taken off, and the rest is divided into 42 cells. At
        // a meter width of 381 this gives 379 / 42 = 9, so the centre of LED 28 lies 1 + 28 * 9 +
        // 4 = 257 pixels from the meter's left edge. LEDs count from 0, which makes 28 the last of
        // the 29 lit ones.
        const int w = (g.width() - 2) / 42;
        auto mitte = [&](int led) { return QPoint(g.x() + 1 + led * w + w / 2, g.center().y()); };
        QCOMPARE(bild.pixelColor(mitte(0)), ToQColor(clLime));
        QCOMPARE(bild.pixelColor(mitte(28)), ToQColor(clYellow));
        QCOMPARE(bild.pixelColor(mitte(40)), ToQColor(f.LEDMeter1->Model().UnlitColor(3)));
        QCOMPARE(bild.pixelColor(5, 5), ToQColor(clInfoBk));
    }

    void noteTakesTheSizeOfItsText() {
        // Widths and heights are design pixels. Equal minB and maxB pin the width exactly: short
        // text gets 300, a 300-character word stops at 800. Thirty lines must still fit into a
        // height of 200.
        const struct {
            std::string text;
            int minB, maxB, maxH;
        } faelle[] = {
            {"kurz", 300, 300, 200},
            {std::string(300, 'W'), 800, 800, 200},
            {[] { std::string s; for (int i = 0; i < 30; ++i) s += "Zeile\r"; return s; }(), 300, 800, 200},
        };
        const TFontMass mass(QApplication::font());
        for (const auto& f : faelle) {
            TMeldung1 m;
            m.SetText(f.text);
            QVERIFY(m.width() >= mass.X(f.minB) && m.width() <= mass.X(f.maxB));
            QVERIFY(m.height() <= mass.Y(f.maxH));
        }
        TMeldung1 m;
        m.SetText("Konvertiere DAT --> MD...\r/daten/a.dat\r/daten/a.md\r");
        QCOMPARE(m.Label1->text(), QStringLiteral("Konvertiere DAT --> MD...\n/daten/a.dat\n/daten/a.md\n"));
        QVERIFY(m.height() > 60);
    }

    void centerFormPlacesInTheScreenMiddle() {
        QWidget w;
        // Odd sizes bring in the rounding: on a screen 800 wide, (800 - 201) / 2 gives 299.
        w.resize(201, 99);
        CenterForm(&w);
        const QRect s = w.screen()->geometry();
        QCOMPARE(w.pos(), QPoint(s.x() + (s.width() - 201) / 2, s.y() + (s.height() - 99) / 2));
        QCOMPARE(w.size(), QSize(201, 99));
    }

    void waitWindowsPlaceThemselves() {
        QWidget owner;
        owner.setGeometry(40, 30, 700, 500);
        ZeigeSofort(&owner);
        TIDoFenster fenster(&owner);
        ZeigeSofort(&fenster);
        const QPoint abstand = fenster.frameGeometry().center() - owner.frameGeometry().center();
        // QRect::center rounds down, so each axis may be off by one pixel.
        QVERIFY2(abstand.manhattanLength() <= 2, "not centred on its owner");

        TMeldung1 note;
        note.SetText("Lese MD...\r/daten/a.md\r");
        ZeigeSofort(&note);
        const QPoint mitte = note.screen()->geometry().center() - note.frameGeometry().center();
        QVERIFY2(mitte.manhattanLength() <= 2, "not at the screen centre");
    }

    // The statistics shows both at once: the progress window must not hide
    // the note's "Abbruch mit ESCAPE", whichever shows first, and both stay
    // on the screen.
    void progressWindowLeavesTheNoteVisible_data() {
        QTest::addColumn<bool>("noteZuerst");
        QTest::addColumn<QRect>("besitzer");
        QTest::newRow("note first") << true << QRect(40, 30, 700, 500);
        QTest::newRow("progress first") << false << QRect(40, 30, 700, 500);
        // This owner's centre is at y = 570 and its lower edge at 720, which tests that the
        // progress window is kept on the screen.
        QTest::newRow("owner low on the screen") << true << QRect(50, 420, 600, 300);
    }

    void progressWindowLeavesTheNoteVisible() {
        QFETCH(bool, noteZuerst);
        QFETCH(QRect, besitzer);
        QWidget owner;
        owner.setGeometry(besitzer);
        ZeigeSofort(&owner);
        // Both windows are declared after their owner and so are destroyed before it, which keeps
        // the owner from deleting them as its children.
        TMeldung1 note(&owner);
        note.SetText("Lese MD...\r/daten/regen_1990_2020.md\r\rAbbruch mit ESCAPE\r");
        TIDoFenster fenster(&owner);
        fenster.SetText("Daten aus regen_1990_2020.md lesen.");
        if (noteZuerst) {
            ZeigeSofort(&note);
            ZeigeSofort(&fenster);
        } else {
            ZeigeSofort(&fenster);
            ZeigeSofort(&note);
        }
        // Read only after both are shown, so a move caused by the second showing is included.
        const QRect n = note.frameGeometry(), f = fenster.frameGeometry();
        QVERIFY2(!n.intersects(f), qPrintable(QStringLiteral("note %1,%2 %3x%4, progress %5,%6 %7x%8")
                                                  .arg(n.x()).arg(n.y()).arg(n.width()).arg(n.height())
                                                  .arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height())));
        const QRect schirm = note.screen()->geometry();
        QVERIFY(schirm.contains(n));
        QVERIFY(schirm.contains(f));
        // The note keeps its place at the screen centre.
        QVERIFY((schirm.center() - n.center()).manhattanLength() <= 2);
    }

    void mouseInControlCoordinates() {
        QWidget w;
        w.setGeometry(100, 120, 50, 40);
        ZeigeSofort(&w);
        // The origin is asked from the widget, since the window system may place it elsewhere than
        // requested.
        const QPoint ecke = w.mapToGlobal(QPoint(0, 0));
        // The rectangle is given by two corners and includes both: 5 and 30 are inside, 4 and 31
        // outside.
        const struct {
            QPoint lokal;
            bool drin;
        } faelle[] = {{{10, 20}, true}, {{5, 5}, true}, {{30, 30}, true}, {{4, 20}, false}, {{31, 20}, false}};
        for (const auto& f : faelle) {
            QCursor::setPos(ecke + f.lokal);
            QCOMPARE(MausX(&w), f.lokal.x());
            QCOMPARE(MausY(&w), f.lokal.y());
            QCOMPARE(MausInRect(&w, 5, 5, 30, 30), f.drin);
        }
        QCOMPARE(MausX(nullptr), 0);
    }
};

QTEST_MAIN(TestWaitWindows)
#include "test_waitwindows.moc"
