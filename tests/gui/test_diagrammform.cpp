// The diagram window opened by DoDiagramm: what its picture shows, probed
// pixel by pixel (bars at and above the value range, the gap and end marks,
// the sum line, in both palettes, a strip whose file is not found), its
// messages once a strip, and the strips' starts given back however it closes.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "diagram/diagrammform.h"
#include "foundation/settings.h"
#include "shell/dateidialoge.h"
#include "../diagrammeinstellungen.h"

using namespace px;

namespace {

const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/");

std::string Fixture(const char* name) { return PfadAusQt(kFixtures + QString::fromLatin1(name)); }

// Settings for strips of the files given, all starting 01.05.05 10:00.
TGrafikDatenRec Einstellungen(const std::vector<std::string>& dateien, std::int32_t typ = kGrafikIntensitaet,
                              double nmax = 2.0, bool schwarzWeiss = false) {
    TGrafikDatenRec r = testhilfe::DiagrammEinstellungen(dateien, typ);
    r.NMax = nmax;
    r.SchwarzWeiss = schwarzWeiss;
    return r;
}

// Opens the window for rec; once it has drawn and its messages are answered,
// schritt gets it (and may close it), then it is closed. The texts of the
// message boxes, in order.
void Zeige(TGrafikDatenRec& rec, QStringList& boxen, const std::function<void(TDiagramm_Frm*)>& schritt) {
    bool fertig = false;
    QTimer uhr;
    uhr.setInterval(5);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (!box->isVisible() || box->property("gesehen").toBool()) return;
            box->setProperty("gesehen", true);
            boxen << box->text();
            box->buttons().first()->click();
            return;
        }
        auto* f = qobject_cast<TDiagramm_Frm*>(w);
        if (!f || fertig || f->Image1->Zeichnung().empty()) return;
        fertig = true;
        schritt(f);
        if (f->isVisible()) f->accept();
    });
    uhr.start();
    DoDiagramm(nullptr, "", rec, KonvOptionen);
}

QStringList Zeige(TGrafikDatenRec& rec, const std::function<void(TDiagramm_Frm*)>& schritt) {
    QStringList boxen;
    Zeige(rec, boxen, schritt);
    return boxen;
}

QImage Bild(TDiagramm_Frm* f) { return f->Image1->grab().toImage(); }

QColor Farbe(TColor c) { return QColor(RotAnteil(c), GruenAnteil(c), BlauAnteil(c)); }

// Pixels of a colour in a rectangle (bounds included).
int Anzahl(const QImage& b, QColor farbe, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += b.pixelColor(x, y) == farbe;
    return n;
}

}  // namespace

class TestDiagrammForm : public QObject {
    Q_OBJECT

private slots:
    // One strip of the fixture: an hour of 5-minute values at 15 minutes
    // an interval, the range 2 mm, 393 pixels from y 433 up to y 40.
    void barsAndMarks() {
        TGrafikDatenRec rec = Einstellungen({Fixture("diagramm/balken.md")});
        const QColor rot(255, 0, 0), balken(0, 0, 128), weiss(255, 255, 255);
        const QStringList boxen = Zeige(rec, [&](TDiagramm_Frm* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral(" Grafische Darstellung der Regendaten"));
            const QImage b = Bild(f);
            QCOMPARE(b.size(), QSize(905, 468));
            // Interval 0 holds exactly 2.0 mm: up to the range's top, no triangle.
            QCOMPARE(b.pixelColor(51, 40), balken);
            QCOMPARE(b.pixelColor(51, 432), balken);
            QCOMPARE(b.pixelColor(51, 39), weiss);
            QCOMPARE(Anzahl(b, rot, 48, 30, 56, 39), 0);
            // Interval 1 holds 2.05 mm: the clipping triangle above its bar.
            QCOMPARE(b.pixelColor(60, 36), rot);
            QVERIFY(Anzahl(b, rot, 56, 30, 64, 39) >= 5);
            // Interval 2 ends with a missing value: the gap mark below the axis.
            QCOMPARE(b.pixelColor(67, 435), rot);
            // Interval 3 holds the last data: the end line up the strip.
            QCOMPARE(b.pixelColor(76, 200), rot);
            QCOMPARE(b.pixelColor(76, 440), rot);
            QCOMPARE(b.pixelColor(84, 200), weiss);
            QCOMPARE(f->Diagramm.WerteBuffer[0][1], 2.05);
        });
        QVERIFY2(boxen.isEmpty(), qPrintable(boxen.join(QLatin1Char('|'))));
    }

    // The gap mark, the end line and the sum line in the colour and the
    // black-and-white palette.
    void bothPalettes() {
        for (bool sw : {false, true}) {
            TGrafikDatenRec rec = Einstellungen({Fixture("diagramm/balken.md")}, kGrafikSumme, 10.0, sw);
            const TDiagrammPalette& p = DiagrammPalette(sw);
            Zeige(rec, [&](TDiagramm_Frm* f) {
                const QImage b = Bild(f);
                const QColor marke = Farbe(p.Marke);
                QCOMPARE(b.pixelColor(67, 435), marke);
                QCOMPARE(b.pixelColor(76, 200), marke);
                // 2.0 mm of 10: 78 pixels over the base line, a piece 5 wide.
                const QColor summe = Farbe(p.Summenlinie);
                QVERIFY(b.pixelColor(53, 355) == summe || b.pixelColor(53, 354) == summe);
                QVERIFY(Anzahl(b, summe, 51, 300, 817, 432) > 20);
                QCOMPARE(Anzahl(b, Farbe(p.Balken), 51, 45, 817, 432), 0);
            });
        }
    }

    // A strip whose file is not found shows the text centred in it; the
    // strip beside it is drawn.
    void notFoundStrip() {
        TGrafikDatenRec rec = Einstellungen({Fixture("diagramm/balken.md"), Fixture("diagramm/fehlt.md")});
        Zeige(rec, [&](TDiagramm_Frm* f) {
            const QImage b = Bild(f);
            // Strip 2 starts at y 239; its text 10 pixels below.
            QVERIFY(Anzahl(b, QColor(255, 0, 0), 150, 249, 755, 262) > 50);
            QCOMPARE(Anzahl(b, QColor(255, 0, 0), 150, 265, 755, 400), 0);
            QVERIFY(Anzahl(b, QColor(0, 0, 128), 51, 45, 817, 198) > 50);
        });
    }

    // 1 to 4 strips of MD, ED and SM files in every graph type and palette:
    // each strip shows its bars or its sum line.
    void stripsTypesPalettes() {
        const std::vector<std::string> dateien{Fixture("diagramm/balken.md"), Fixture("diagramm/regen.ed"),
                                               Fixture("diagramm/regen.sm"), Fixture("diagramm/balken.md")};
        for (int n = 1; n <= 4; ++n)
            for (std::int32_t typ : {kGrafikSumme, kGrafikIntensitaet, kGrafikBeides})
                for (bool sw : {false, true}) {
                    const QString fall = QStringLiteral("%1 strips, type %2, bw %3").arg(n).arg(typ).arg(sw);
                    TGrafikDatenRec rec = Einstellungen(std::vector<std::string>(dateien.begin(), dateien.begin() + n),
                                                        typ, 2.0, sw);
                    const TDiagrammPalette& p = DiagrammPalette(sw);
                    const QStringList boxen = Zeige(rec, [&](TDiagramm_Frm* f) {
                        const QImage b = Bild(f);
                        const TDiagrammGeometrie& g = f->Diagramm.Geometrie;
                        for (int j = 0; j < n; ++j) {
                            // The value range and the sum line's width above it.
                            const int oben = g.Basis(j) - g.BalkenBereich - 2, unten = g.Basis(j) - 1;
                            if (typ != kGrafikSumme)
                                QVERIFY2(Anzahl(b, Farbe(p.Balken), 51, oben, 817, unten) > 0,
                                         qPrintable(fall + QStringLiteral(", strip %1").arg(j)));
                            if (typ != kGrafikIntensitaet)
                                QVERIFY2(Anzahl(b, Farbe(p.Summenlinie), 51, oben, 817, unten) > 0,
                                         qPrintable(fall + QStringLiteral(", strip %1").arg(j)));
                        }
                    });
                    QVERIFY2(boxen.isEmpty(), qPrintable(fall + QLatin1Char(':') + boxen.join(QLatin1Char('|'))));
                }
    }

    // An ES strip's two messages and the interval-width warning come once,
    // not again with the next redraw.
    void messagesOnce() {
        TGrafikDatenRec rec = Einstellungen({Fixture("edesmd/tag.lwa"), Fixture("diagramm/balken.md")});
        rec.Intervallbreite = 1;
        int danach = -1;
        QStringList boxen;
        Zeige(rec, boxen, [&](TDiagramm_Frm* f) {
            const auto vorher = boxen.size();
            f->ResetDiagramm();
            danach = static_cast<int>(boxen.size() - vorher);
        });
        QCOMPARE(boxen.size(), 3);
        QCOMPARE(boxen[0], QStringLiteral("Das ES/LWA/DVWK-Format wird grafisch leider noch nicht unterstützt.\n\n"));
        QVERIFY2(boxen[1].startsWith(QStringLiteral("Fehler 20:")), qPrintable(boxen[1]));
        QVERIFY2(boxen[2].startsWith(QStringLiteral("Intervallbreite kleiner als in")), qPrintable(boxen[2]));
        QCOMPARE(danach, 0);
    }

    // Closed by the title-bar button: the record holds the strips' starts as
    // the window left them, and the settings it was opened with.
    void closedByTheTitleBar() {
        TGrafikDatenRec rec = Einstellungen({Fixture("diagramm/balken.md"), Fixture("diagramm/regen.sm")});
        rec.Gesperrt[0] = true;
        rec.Gesperrt[2] = false;
        rec.Datei[2] = Fixture("diagramm/regen.ed");
        rec.StartDatum[2] = "01.05.2005";
        Zeige(rec, [](TDiagramm_Frm* f) {
            f->Diagramm.Schritt(0, kSchrittIntervall, true);
            f->Diagramm.Schritt(1, kSchrittSeite, false);
            f->close();
        });
        QCOMPARE(QString::fromStdString(rec.StartDatum[1]), QStringLiteral("01.05.05"));
        QCOMPARE(QString::fromStdString(rec.StartZeit[1]), QStringLiteral("10:15"));
        QCOMPARE(QString::fromStdString(rec.StartDatum[2]), QStringLiteral("30.04.05"));
        QCOMPARE(QString::fromStdString(rec.StartZeit[2]), QStringLiteral("10:00"));
        QCOMPARE(QString::fromStdString(rec.StartDatum[0]), QStringLiteral("01.05.05"));
        QCOMPARE(rec.Intervallbreite, 15);

        // Esc reaches "Ende", which closes the window with the OK result.
        int ergebnis = -1;
        Zeige(rec, [&](TDiagramm_Frm* f) {
            f->Diagramm.Schritt(0, kSchrittIntervall, true);
            QTest::keyClick(f, Qt::Key_Escape);
            ergebnis = f->isVisible() ? -1 : f->result();
        });
        QCOMPARE(ergebnis, static_cast<int>(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(rec.StartZeit[1]), QStringLiteral("10:30"));
    }
};

QTEST_MAIN(TestDiagrammForm)
#include "test_diagrammform.moc"
