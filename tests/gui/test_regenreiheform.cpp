// The rain-series tool end to end: opened through the menu, its table and
// total, the ATV-A 118 mode with typed depths, the MD output through the
// scripted file dialog, the chart's zoom, pictures, clipboard and printing.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>
#include <functional>

#include "evaluation/balkenchart.h"
#include "evaluation/regenreiheform.h"
#include "foundation/anzeigezahl.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "koordhilfe.h"
#include "menuhelfer.h"
#include "modalhelfer.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "widgets/aligngrid.h"
#include "widgets/numedit.h"
#include "../testhilfe.h"

using namespace px;

namespace {

const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/regenreihe/");

// A file that cannot be opened reads as empty, so a check for its first bytes fails instead of
// stopping the test.
QByteArray Lies(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The window's step: runs once the window shows (after its own activation
// work), then the window is closed.
void MitFenster(TModalHelfer& h, std::function<void(TRegenreihe_Form*)> schritt) {
    // This must be queued before Oeffne, whose trigger returns only after the window has closed. A
    // check that fails inside a step leaves that lambda alone, so f->accept() below is still
    // reached and the window does not stay open.
    h.Dann([schritt](QWidget* w) {
        auto* f = qobject_cast<TRegenreihe_Form*>(w);
        QVERIFY2(f, qPrintable(w->windowTitle()));
        // With f as the context object, the queued call is dropped if the window is destroyed
        // before it runs.
        QTimer::singleShot(0, f, [f, schritt] {
            schritt(f);
            f->accept();
        });
    });
}

// Opens the tool from the main window's menu and waits until it is closed.
void Oeffne(TMainForm& haupt) {
    QAction* a = Befehl(haupt, QStringLiteral("&Tools>Regenreihen/Modellregen"));
    QVERIFY(a);
    QVERIFY(a->isEnabled());
    a->trigger();
}

std::string Zelle(TRegenreihe_Form* f, int c, int r) { return f->AlignGrid1->Cells(c, r); }

// Types a text into a table cell as the user does: keys, then Enter.
void Tippe(TRegenreihe_Form* f, int c, int r, const QString& text) {
    // The grid needs the focus and the right current cell before the first key, because the keys
    // go to whatever widget has the focus.
    f->AlignGrid1->setFocus();
    f->AlignGrid1->SetColRow(c, r);
    for (QChar ch : text) {
        // The receiver is looked up anew for each key, since a key may open a cell editor that
        // takes the focus from the grid. If nothing has the focus, the grid gets the key. toLatin1
        // limits the text to Latin-1 characters.
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : f->AlignGrid1;
        QTest::keyClick(ziel, ch.toLatin1());
    }
    QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : f->AlignGrid1;
    QTest::keyClick(ziel, Qt::Key_Return);
    // Work queued by the Enter key is finished here, so the caller can read the converted cell
    // straight away.
    QApplication::processEvents();
}

// The two edits change one after the other, so the form briefly sees the new duration with the old
// interval. Going from 15/5 to 120/2 passes through 120/5.
void SetzeDtD(TRegenreihe_Form* f, int dauer, int dt) {
    f->NumEdit4->setText(QString::number(dauer));
    f->NumEdit5->setText(QString::number(dt));
}

// The depths are sums from the start of the rain, for 5, 10, ... 60 minutes, and so must not
// decrease. The third is written with a comma on purpose: both decimal signs have to be accepted.
const char* const kAtvTiefen[] = {"10.99", "17.47", "21,96", "25.31", "27.93", "30.05",
                                  "31.82", "33.32", "34.63", "35.78", "36.81", "37.74"};

// The ATV-A 118 mode with the twelve depths of 60 minutes in 5-minute steps.
void AtvEingabe(TRegenreihe_Form* f) {
    // A click toggles the box, so it is sent only when the mode is off. The mode comes first
    // because switching it on empties the table and would wipe depths entered before.
    if (!f->CB_LNachATVneu->isChecked()) f->CB_LNachATVneu->click();
    SetzeDtD(f, 60, 5);
    for (int i = 0; i < 12; ++i) {
        // The table is laid out in blocks of four columns with nine rows each, starting at row 2.
        // The depth is the second column of a block: i = 0 goes to (1, 2), i = 8 to (1, 10), i = 9
        // to (5, 2) and i = 11 to (5, 4).
        const int c = 4 * (i / 9) + 1, r = 2 + i % 9;
        f->AlignGrid1->SetCells(c, r, kAtvTiefen[i]);
    }
}

}  // namespace

// The tests share one temporary directory and the program's global settings, and Qt Test runs the
// slots in the order declared. The ATV-A 118 mode outlives its window, so a test that turns it on
// also turns it off before its last window closes.
class TestRegenreiheForm : public QObject {
    Q_OBJECT

private:
    QTemporaryDir tmp_;
    QString dir_;
    std::string Pfad(const QString& name) const { return PfadAusQt(dir_ + name); }

private slots:
    void initTestCase() {
        QVERIFY(tmp_.isValid());
        // The closing slash matters: Pfad() and the reads below simply append the file name to
        // dir_.
        dir_ = tmp_.path() + QStringLiteral("/");
        // The save dialogs are expected to start here: mdOutput checks PfadMD as the initial
        // directory, savingTheChart checks PfadTXT.
        PfadMD = PfadAusQt(dir_);
        PfadTXT = PfadAusQt(dir_);
        ProgrammName = "regendaten";
        ProgrammExt.clear();
    }

    // From the menu: the initial values computed on opening, the total with
    // the user's decimal sign, the table in its formats, the chart.
    void fromTheMenu() {
        TMainForm haupt;
        haupt.show();
        TModalHelfer h;
        // Set inside the step and checked at the end. If the window did not open, none of the
        // checks in the step would run and the test would otherwise pass without them.
        bool gesehen = false;
        MitFenster(h, [&](TRegenreihe_Form* f) {
            gesehen = true;
            QCOMPARE(f->windowTitle(), QStringLiteral("Berechnung von Regenreihen"));
            QCOMPARE(f->Label6->text(), QString::fromLatin1(LokalF(9, 6, 2).c_str()));
            // 100 l/(s*ha) over 15 minutes are 100 * 900 = 90000 l/ha, which is 9 l/m² or 9 mm.
            // The text is six characters wide with two decimals, hence the two leading blanks.
            QCOMPARE(f->Label6->text(), QStringLiteral("  9,00"));
            QCOMPARE(f->NumEdit3->Value(), 9.0);
            QCOMPARE(Zelle(f, 0, 0), std::string("t"));
            QCOMPARE(Zelle(f, 1, 0), std::string("r(i)"));
            QCOMPARE(Zelle(f, 1, 1), std::string("[l/(s*ha)]"));
            QCOMPARE(Zelle(f, 0, 4), std::string("15"));
            QCOMPARE(Zelle(f, 1, 4), std::string("100,00"));   // r(15) = r15
            // 9 mm spread evenly over three intervals of 5 minutes give 3 mm each. The rows 2 to 4
            // hold them, so row 5 must be empty.
            QCOMPARE(Zelle(f, 2, 2), std::string("  3,000"));
            QCOMPARE(Zelle(f, 0, 5), std::string(""));
            QCOMPARE(f->AlignGrid1->HintCell(1, 3), std::string("Regenspende der Dauerstufe"));
            QCOMPARE(f->AlignGrid1->HintCell(6, 3), std::string("N der Dauerstufe in [mm]"));
            QCOMPARE(f->Chart1->Daten().Balken.size(), std::size_t(3));
            // A bar stands in the middle of its interval, 2.5 for 0 to 5 minutes, but is labelled
            // with the interval's end.
            QCOMPARE(f->Chart1->Daten().Balken[0].X, 2.5);
            QCOMPARE(f->Chart1->Daten().Balken[0].Label, std::string("5"));
            QCOMPARE(f->Chart1->Daten().BalkenFarbe, RGBColor(0, 128, 128));
            QCOMPARE(f->Chart1->BereichX(), (TDiaBereich{0, 15}));
            QCOMPARE(f->Chart1->BereichY(), (TDiaBereich{0, 3}));

            // Euler 2 by a click on the radio group, and a long rain: the
            // table shows 36 intervals, chart and results all of them.
            SetzeDtD(f, 120, 2);
            f->RadioGroup2Items->button(2)->click();
            QCOMPARE(f->Werte.AnzahlIntervalle, 60);
            QCOMPARE(f->Werte.RegenTyp, 2);
            // The 36th and last interval shown sits in the fourth block, whose first column is 12,
            // and in the ninth row, 10. It ends at 36 * 2 = 72 minutes, while 120 / 2 = 60
            // intervals are computed and drawn.
            QCOMPARE(Zelle(f, 12, 10), std::string("72"));
            QCOMPARE(f->Chart1->Daten().Balken.size(), std::size_t(60));
            QCOMPARE(f->Chart1->BereichX().Max, 120.0);

            // Beyond 150 minutes the note, and the results all the same.
            h.Box(QMessageBox::Ok);
            // The answer to a message box has to be queued before the click that raises it,
            // because the click does not return until the box is closed.
            SetzeDtD(f, 180, 10);
            f->Berechne_Btn->click();
            QCOMPARE(h.boxen.back().icon, QMessageBox::Information);
            QCOMPARE(h.boxen.back().text,
                     QStringLiteral("Gültigkeitsbereich nicht eingehalten.\n0,05 <= n <= 4\nT <= 150 [min]\n"));
            QCOMPARE(f->Werte.AnzahlIntervalle, 18);
        });
        Oeffne(haupt);
        QVERIFY(gesehen);
        QCOMPARE(h.unerwartet, QStringList());
        QCOMPARE(h.Offen(), std::size_t(0));
    }

    // Typed depths: converted after the edit, taken by a recompute; a
    // message box in between leaves them alone.
    void atvModeWithTypedDepths() {
        TMainForm haupt;
        haupt.show();
        TModalHelfer h;
        MitFenster(h, [&](TRegenreihe_Form* f) {
            f->CB_LNachATVneu->click();
            QVERIFY(!f->NumEdit1->isEnabled());
            QVERIFY(!f->RadioGroup1->isEnabled());
            QCOMPARE(Zelle(f, 1, 0), std::string("N-Sum."));
            QCOMPARE(Zelle(f, 1, 2), std::string(""));   // emptied, nothing computed
            QCOMPARE(f->AlignGrid1->HintCell(5, 4), std::string("N-Summe der Dauerstufe in [mm]"));
            // Column 5 holds the depths of the second block and may be edited; column 4 holds its
            // durations, which follow from D and dt.
            QVERIFY(f->AlignGrid1->GetEditCell(5, 4));
            QVERIFY(!f->AlignGrid1->GetEditCell(4, 4));
            // D and dt changed: the durations follow at once.
            SetzeDtD(f, 60, 5);
            // 60 / 5 gives twelve durations. Nine fill the first block up to 45, so the second
            // block holds 50, 55 and 60 in rows 2 to 4, and row 5 stays empty.
            QCOMPARE(Zelle(f, 4, 3), std::string("55"));
            QCOMPARE(Zelle(f, 4, 4), std::string("60"));
            QCOMPARE(Zelle(f, 4, 5), std::string(""));
            // A duration beyond the edit's range, or none: nothing is counted.
            SetzeDtD(f, 500, 5);
            // The duration is set back to 60 while dt is still 5, which counts 12 intervals again.
            // The dt of 0 after it is ignored, so count and width keep those values.
            SetzeDtD(f, 60, 0);
            QCOMPARE(f->Werte.AnzahlIntervalle, 12);
            QCOMPARE(f->Werte.Intervallbreite, 5);
            SetzeDtD(f, 60, 5);

            Tippe(f, 1, 2, QStringLiteral("10.99"));
            QCOMPARE(Zelle(f, 1, 2), std::string(" 10,99"));
            // Text that is not a number turns into zero. AtvEingabe below replaces it, since a
            // zero after 10,99 would be a decreasing sum.
            Tippe(f, 1, 3, QStringLiteral("x"));
            QCOMPARE(Zelle(f, 1, 3), std::string("  0,00"));
            AtvEingabe(f);
            f->RadioGroup2Items->button(2)->click();
            // As the depths are sums, the total is the last of them, 37.74.
            QCOMPARE(f->Label6->text(), QStringLiteral(" 37,74"));
            // The interval depths are the differences of neighbouring sums. The first, 10.99 - 0,
            // is the largest (the next is 17.47 - 10.99 = 6.48), and Euler 2 puts it into interval
            // 4, which is row 5.
            QCOMPARE(Zelle(f, 2, 5), std::string(" 10,990"));   // the peak in interval 4
            QCOMPARE(Zelle(f, 5, 2), std::string(" 35,78"));

            // A refused computation shows its message; the depths stay.
            h.Box(QMessageBox::Ok);
            // Cell (1, 3) belongs to the second duration, 10 minutes, which the message names. The
            // refusal leaves the text as "-3", not reformatted, and the total of the last
            // successful computation stays in the label.
            f->AlignGrid1->SetCells(1, 3, "-3");
            f->Berechne_Btn->click();
            QCOMPARE(h.boxen.back().text, QStringLiteral("Die N-Summe der Dauerstufe 10 min ist negativ."));
            QCOMPARE(Zelle(f, 1, 3), std::string("-3"));
            QCOMPARE(Zelle(f, 1, 4), std::string(" 21,96"));
            QCOMPARE(f->Label6->text(), QStringLiteral(" 37,74"));
            // More intervals than the table takes.
            h.Box(QMessageBox::Ok);
            SetzeDtD(f, 37, 1);
            f->Berechne_Btn->click();
            QCOMPARE(h.boxen.back().text,
                     QStringLiteral("Im Modus ATV-A118 sind höchstens 36 Dauerstufen möglich."));
            // The count follows the edits at once, 37 / 1 = 37, whereas the total changes only
            // with a successful computation and is still that of the twelve depths.
            QCOMPARE(f->Werte.AnzahlIntervalle, 37);   // the count of the table, not computed
            QCOMPARE(f->Werte.Gesamtsumme, 37.74);
        });
        Oeffne(haupt);
        QCOMPARE(h.unerwartet, QStringList());
        // The mode stays for the next opening, the typed depths do not.
        TModalHelfer h2;
        MitFenster(h2, [&](TRegenreihe_Form* f) {
            QVERIFY(f->CB_LNachATVneu->isChecked());
            QCOMPARE(Zelle(f, 1, 2), std::string("  0,00"));
            // The mode is switched off again here, because the following tests expect a window
            // that opens in the normal mode.
            f->CB_LNachATVneu->click();
            QVERIFY(f->NumEdit1->isEnabled());
            QCOMPARE(Zelle(f, 1, 0), std::string("r(i)"));
        });
        Oeffne(haupt);
        QCOMPARE(h2.unerwartet, QStringList());
    }

    // The MD output: save dialog, options, file byte for byte; and the
    // outputs that must not happen.
    void mdOutput() {
        TModalHelfer h;
        TDialogSkript skript;
        QFile::remove(dir_ + "kosim.md");
        skript.Datei(Pfad("kosim.md"));
        MitFenster(h, [&](TRegenreihe_Form* f) {
            SetzeDtD(f, 60, 5);
            // setChecked sends no clicked signal, unlike the click() used elsewhere. The output
            // must take the rain type from the group as it stands; the comparison with the Euler 2
            // fixture at the end shows that it did.
            f->RadioGroup2Items->button(2)->setChecked(true);
            h.Dann([](QWidget* w) {
                auto* o = qobject_cast<TRegenreihe_Out_Form*>(w);
                QVERIFY(o);
                // A failed check must not leave the dialog open.
                QTimer::singleShot(0, o, [o] { o->reject(); });
                QCOMPARE(o->windowTitle(), QStringLiteral("Ausgabe als MD-Datei"));
                QCOMPARE(o->MaskEdit1->text(), QStringLiteral("0001"));
                QVERIFY(o->RadioGroup3Items->button(0)->isChecked());   // Extran
                QCOMPARE(o->DateTimePicker1->date(), QDate::currentDate());
                // The dialog starts with today's date, which would make the file differ from the
                // fixture from day to day. Date and time are therefore fixed before OK.
                o->DateTimePicker1->setDate(QDate(2010, 1, 1));
                o->DateTimePicker3->setTime(QTime(0, 0));
                o->RadioGroup3Items->button(1)->setChecked(true);   // Kosim
                o->OKButton->click();
            });
            h.Box(QMessageBox::Ok);
            // This one click runs through the scripted file dialog, the options dialog and the
            // success box before it returns, so all three answers are queued above it.
            f->Ausgabe_MD_Btn->click();
            QVERIFY(h.boxen.back().text.contains(QStringLiteral("erfolgreich erstellt.")));
            QCOMPARE(skript.Aufrufe().back().Title, std::string("Ausgabedatei (MD)"));
            QCOMPARE(skript.Aufrufe().back().InitialDir, PfadMD);

            // A target that cannot be created: error 102, no success.
            skript.Datei(Pfad("fehlt/x.md"));
            h.Dann([](QWidget* w) {
                auto* o = qobject_cast<TRegenreihe_Out_Form*>(w);
                QVERIFY(o);
                o->OKButton->click();
            });
            h.Box(QMessageBox::Ok);
            f->Ausgabe_MD_Btn->click();
            QVERIFY2(h.boxen.back().text.startsWith(QStringLiteral("Fehler 102")), qPrintable(h.boxen.back().text));

            // D 17, dt 5: the message, and no dialog and no file after it.
            const std::size_t aufrufe = skript.Aufrufe().size();
            h.Box(QMessageBox::Ok);
            SetzeDtD(f, 17, 5);
            f->Ausgabe_MD_Btn->click();
            QCOMPARE(h.boxen.back().text, QStringLiteral("Regendauer muss ein Vielfaches\nder Intervallbreite sein.\n"));
            QCOMPARE(skript.Aufrufe().size(), aufrufe);

            // Decreasing depths: refused with the durations named, nothing
            // computed, nothing written.
            AtvEingabe(f);
            // With 15 and 5 only three durations count, in rows 2 to 4. The sums 2, 5, 4 fall from
            // 10 to 15 minutes.
            SetzeDtD(f, 15, 5);
            f->AlignGrid1->SetCells(1, 2, "2");
            f->AlignGrid1->SetCells(1, 3, "5");
            f->AlignGrid1->SetCells(1, 4, "4");
            f->RadioGroup2Items->button(1)->setChecked(true);
            h.Box(QMessageBox::Ok);
            f->Ausgabe_MD_Btn->click();
            QCOMPARE(h.boxen.back().text,
                     QStringLiteral("Die N-Summe der Dauerstufe 15 min ist kleiner als die der Dauerstufe 10 min."));
            QCOMPARE(h.boxen.back().icon, QMessageBox::Critical);
            // Had the refused sums been computed, the third interval would show 4 - 5 = -1.
            QVERIFY(Zelle(f, 2, 4) != std::string(" -1,000"));
            QVERIFY(f->Werte.Gesamtsumme != 5.0);
            QCOMPARE(skript.Aufrufe().size(), aufrufe);
            // The mode would otherwise carry over to mdOutputTypedCoordinatesReachTheHeader, which
            // relies on the normal one.
            f->CB_LNachATVneu->click();
        });
        TMainForm haupt;
        haupt.show();
        Oeffne(haupt);
        QCOMPARE(h.unerwartet, QStringList());
        QCOMPARE(h.Offen(), std::size_t(0));
        QCOMPARE(Lies(dir_ + "kosim.md"), Lies(kFixtures + "euler2_kosim.md"));
        // kosim.md must be the one file in the directory, which proves that the three failed or
        // refused outputs left nothing behind. This count holds because the tests that save
        // pictures there run later.
        QCOMPARE(testhilfe::DateiNamen(PfadAusQt(dir_)).size(), std::size_t(1));
    }

    // Coordinates typed with a comma and decimals reach the model rain's
    // header with the decimals its columns hold.
    void mdOutputTypedCoordinatesReachTheHeader() {
        TModalHelfer h;
        TDialogSkript skript;
        skript.Datei(Pfad("koord.md"));
        MitFenster(h, [&](TRegenreihe_Form* f) {
            SetzeDtD(f, 60, 5);
            h.Dann([](QWidget* w) {
                auto* o = qobject_cast<TRegenreihe_Out_Form*>(w);
                QVERIFY(o);
                QTimer::singleShot(0, o, [o] { o->reject(); });
                TippeKoordinaten(o->MaskEdit6, o->MaskEdit7, o->MaskEdit8);
                // The texts are read back before OK, so a mistake in typing into the masks shows
                // up here and not as a wrong header in the file.
                QCOMPARE(Texte(o->MaskEdit6, o->MaskEdit7, o->MaskEdit8), GetippteTexte());
                o->DateTimePicker1->setDate(QDate(2010, 1, 1));
                o->OKButton->click();
            });
            h.Box(QMessageBox::Ok);
            f->Ausgabe_MD_Btn->click();
        });
        TMainForm haupt;
        haupt.show();
        Oeffne(haupt);
        QCOMPARE(h.unerwartet, QStringList());
        QCOMPARE(h.Offen(), std::size_t(0));
        QCOMPARE(KoordinatenImKopf(Lies(dir_ + "koord.md")), GetippteKoordinaten("GKK"));
        // The removal is checked too: it fails if the output wrote no file.
        QVERIFY(QFile::remove(dir_ + "koord.md"));
    }

    // Zoom by a drag to the right and down; a drag the other way, a double
    // click and "Diagramm zurücksetzen".
    void chartZoom() {
        TRegenreihe_Form f;
        f.resize(900, 700);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::qWait(20);
        TBalkenChart* c = f.Chart1;
        // The layout is read after the form has its size and has been shown; pixel positions from
        // an earlier size would miss the plot area.
        const TDiaLayout l = c->Layout();
        // Two pixels to the right of x = 5 keep the new lower bound above 5 in spite of rounding
        // to whole pixels. The end point lies one pixel inside the lower right corner of the plot
        // area.
        const QPoint von(static_cast<int>(l.PixelX(5)) + 2, static_cast<int>(l.PixelY(2)));
        const QPoint bis(l.Flaeche.Rechts - 1, l.Flaeche.Unten - 1);
        // The move is sent in two steps, through the midpoint, so that the chart sees a drag and
        // not just a press and a release.
        auto ziehe = [c](QPoint a, QPoint b) {
            QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, a);
            QTest::mouseMove(c, (a + b) / 2);
            QTest::mouseMove(c, b);
            QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, b);
        };
        ziehe(bis, von);
        QVERIFY(!c->Gezoomt());
        ziehe(von, bis);
        QVERIFY(c->Gezoomt());
        // The drag began near x = 5 and y = 2, which become the lower x and upper y bounds. The
        // ranges allow for the pixel rounding.
        QVERIFY(c->BereichX().Min > 5 && c->BereichX().Min < 6);
        QVERIFY(c->BereichY().Max > 1.9 && c->BereichY().Max < 2.1);
        QTest::mouseDClick(c, Qt::LeftButton, Qt::NoModifier, von);
        QVERIFY(!c->Gezoomt());
        QCOMPARE(c->BereichX(), (TDiaBereich{0, 15}));
        // The chart is zoomed once more, so that the menu command below has something to reset.
        ziehe(von, bis);
        QVERIFY(c->Gezoomt());
        f.Zuruecksetzen1->trigger();
        QVERIFY(!c->Gezoomt());
        QDir().mkpath(QStringLiteral(REGEN_ARTIFACT_DIR));
        c->grab().save(QStringLiteral(REGEN_ARTIFACT_DIR "/regenreihe_chart.png"));
        f.grab().save(QStringLiteral(REGEN_ARTIFACT_DIR "/regenreihe_form.png"));
    }

    // "Diagramm speichern": by the extension, the filter's for a name
    // without one, nothing for any other; a failure is reported.
    void savingTheChart() {
        TRegenreihe_Form f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        TModalHelfer h;
        TDialogSkript skript;
        // One row holds the name entered, the file expected and its first bytes. An empty "datei"
        // means that nothing is to be written. "bild.WMF" checks that the extension's case does
        // not matter and that the name is kept as typed.
        struct Fall {
            QString name, datei;
            QByteArray anfang;
        } faelle[] = {
            {"bild.bmp", "bild.bmp", "BM"},
            {"bild.WMF", "bild.WMF", QByteArray::fromHex("d7cdc69a")},
            {"bild.emf", "bild.emf", QByteArray::fromHex("01000000")},
            {"ohne", "ohne.bmp", "BM"},   // the first filter's
            {"bild.png", "", ""},
        };
        for (const Fall& fall : faelle) {
            skript.Datei(Pfad(fall.name));
            // A success box is expected just for the names that produce a file. For "bild.png"
            // none is queued, and the number of boxes has to stay the same.
            if (!fall.datei.isEmpty()) h.Box(QMessageBox::Ok);
            const std::size_t boxen = h.boxen.size();
            f.Diagrammspeichern1->trigger();
            QCOMPARE(skript.Aufrufe().back().Title, std::string("Diagramm speichern unter ..."));
            QCOMPARE(skript.Aufrufe().back().Filter,
                     std::string("Bitmap (*.bmp)|*.bmp|Windows MetaFile (*.wmf)|*.wmf|Enhanced Metafile (*.emf)|*.emf"));
            QCOMPARE(skript.Aufrufe().back().InitialDir, PfadTXT);
            if (fall.datei.isEmpty()) {
                QCOMPARE(h.boxen.size(), boxen);   // nothing said either
                continue;
            }
            QVERIFY2(Lies(dir_ + fall.datei).startsWith(fall.anfang), qPrintable(fall.datei));
            QCOMPARE(h.boxen.back().text, QStringLiteral("Datei: \n") + QString::fromStdString(Pfad(fall.datei)) +
                                               QStringLiteral("\nerfolgreich erstellt.\n"));
        }
        // A picture that cannot be written says so, and names the file.
        skript.Datei(Pfad("fehlt/bild.emf"));
        h.Box(QMessageBox::Ok);
        f.Diagrammspeichern1->trigger();
        QVERIFY2(h.boxen.back().text.startsWith(QStringLiteral("Fehler 102")), qPrintable(h.boxen.back().text));
        QVERIFY(h.boxen.back().text.contains(QStringLiteral("fehlt/bild.emf")));
        QCOMPARE(h.unerwartet, QStringList());
        // The second argument is the filter's number, counted from 1: bmp, wmf, emf. It matters
        // only for a name without an extension. The dot in "/a.x/b" belongs to the directory and
        // does not count, and ".gif" is kept although no filter has it.
        QCOMPARE(DiagrammDateiName("/a/b", 2), std::string("/a/b.wmf"));
        QCOMPARE(DiagrammDateiName("/a/b", 3), std::string("/a/b.emf"));
        QCOMPARE(DiagrammDateiName("/a.x/b", 1), std::string("/a.x/b.bmp"));
        QCOMPARE(DiagrammDateiName("/a/b.gif", 2), std::string("/a/b.gif"));
        QVERIFY(!QFile::exists(dir_ + "bild.png"));
        // The return value tells the outcomes apart: an error number for a failed write, a
        // constant of its own for an extension that is not supported, and 0 for success.
        QCOMPARE(SpeichereDiagramm(*f.Chart1, Pfad("fehlt/bild.emf")), 102);
        QCOMPARE(SpeichereDiagramm(*f.Chart1, Pfad("bild.gif")), kDiagrammNichtGespeichert);
        QCOMPARE(SpeichereDiagramm(*f.Chart1, Pfad("ohne2.wmf")), 0);
        QCOMPARE(QImage(dir_ + "bild.bmp").size(), f.Chart1->size());
        QCOMPARE(QImage(dir_ + "bild.bmp").pixelColor(1, 1), QColor(Qt::white));
    }

    // The clipboard dialog offers bitmap, metafile and enhanced metafile as buttons 0 to 2. The
    // formats on the clipboard are checked after each choice, including that those of the previous
    // choice are gone.
    void clipboardFormats() {
        TRegenreihe_Form f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        TModalHelfer h;
        // Queues the answer to the next format dialog, so it must be called before the menu
        // command is triggered. A negative "wahl" leaves the preselected format alone.
        auto waehle = [&h](int wahl, bool ok) {
            h.Dann([wahl, ok](QWidget* w) {
                auto* d = qobject_cast<TSaveClip_Frm*>(w);
                QVERIFY(d);
                if (wahl >= 0) d->RadioGroup1Items->button(wahl)->setChecked(true);
                ok ? d->OKButton->click() : d->CancelButton->click();
            });
        };
        // The form's preset is " Metafile".
        waehle(-1, true);
        f.inZwischenablage1->trigger();
        const QMimeData* m = QGuiApplication::clipboard()->mimeData();
        QVERIFY(m->hasImage());
        QVERIFY(m->data("image/x-wmf").startsWith(QByteArray::fromHex("d7cdc69a")));
        QCOMPARE(m->data("image/wmf"), m->data("image/x-wmf"));

        waehle(2, true);
        f.inZwischenablage1->trigger();
        // The clipboard's data object is fetched again after each copy, as a new copy replaces the
        // one that the old pointer referred to.
        m = QGuiApplication::clipboard()->mimeData();
        // The enhanced metafile carries the signature " EMF" at bytes 40 to 43 of its header. The
        // same bytes are offered under a second type name for programs that ask for that one.
        QCOMPARE(m->data("image/emf").mid(40, 4), QByteArray(" EMF"));
        QCOMPARE(m->data("image/x-emf"), m->data("image/emf"));
        QVERIFY(m->data("image/wmf").isEmpty());
        QVERIFY(m->hasImage());

        // The choice stays; "Abbruch" copies nothing.
        h.Dann([](QWidget* w) {
            auto* d = qobject_cast<TSaveClip_Frm*>(w);
            QVERIFY(d);
            QCOMPARE(d->Wahl(), 2);
            d->RadioGroup1Items->button(0)->setChecked(true);
            d->OKButton->click();
        });
        f.inZwischenablage1->trigger();
        m = QGuiApplication::clipboard()->mimeData();
        QVERIFY(m->hasImage());
        QVERIFY(m->data("image/emf").isEmpty());
        QCOMPARE(qvariant_cast<QImage>(m->imageData()).size(), f.Chart1->size());
        // A known text is put on the clipboard first. If it is still there after "Abbruch",
        // nothing was copied.
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        waehle(1, false);
        f.inZwischenablage1->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
        QCOMPARE(h.unerwartet, QStringList());
    }

    void printing() {
        TRegenreihe_Form f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dir_ + "chart.pdf");
        // Printing into a PDF file tests the drawing itself without needing a printer on the
        // machine.
        QVERIFY(f.Chart1->Drucke(pdf));
        QVERIFY(Lies(dir_ + "chart.pdf").startsWith("%PDF"));
        // With a default printer the button would not lead to the message expected below, so the
        // rest is skipped there. The PDF checks above have run by then.
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a real printer is set up here");
        TModalHelfer h;
        h.Box(QMessageBox::Ok);
        f.GrafikPrint_Btn->click();
        QVERIFY(h.boxen.back().text.contains(QStringLiteral("kein Drucker")));
    }
};

QTEST_MAIN(TestRegenreiheForm)
#include "test_regenreiheform.moc"
