/*
 * Checks how long-running work and the user interface share one thread: a loop of steps and abort
 * polls runs while timers play the user with keys, clicks and answers to message boxes. Those
 * timers fire only when the link or a modal box processes events, so they must be set before the
 * work or the box starts. While a link exists, input to other windows is held back and Escape
 * turns into an abort; when it is destroyed, input flows normally again. Message boxes are the
 * exception and take input during the work.
 */
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <functional>

#include "foundation/fehler.h"
#include "foundation/qtuserlink.h"
#include "foundation/showfehler.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "widgets/ledmeter.h"

using namespace px;

namespace {

// Stands in for the main window and counts the key presses that get through to it.
class TastenZaehler : public QWidget {
public:
    int tasten = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++tasten; }
};

// A loop as the engines run it: one step and one Escape poll per record.
int Arbeite(TUserLink& link, qint64 hoechstensMs) {
    // Returns the abort code at the first poll that reports one, or 0 once the time is up. The
    // limit keeps a test from hanging when an expected abort does not come.
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < hoechstensMs) {
        link.Step();
        if (link.Abbruch()) return kFehlerAbbruch;
    }
    return 0;
}

// Runs action on the next modal message box as soon as it is open.
void BeiMessageBox(std::function<void(QMessageBox*)> action) {
    // On the heap because this function returns before the box opens; the timer deletes itself
    // after its one use.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Stopped before the action, which may process events and would otherwise be started a
            // second time on the same box.
            timer->stop();
            timer->deleteLater();
            action(box);
        }
    });
    timer->start();
}

}  // namespace

class TestUserLink : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallGuiHooks(); }

    void escapeDuringWorkAbortsWith5000AndIsSwallowed() {
        TastenZaehler haupt;
        ZeigeSofort(&haupt);
        TIDoFenster fenster;
        ZeigeSofort(&fenster);
        // Neither of the two results Arbeite can return, so an unset value is noticed.
        int fehler = -1;
        {
            TQtUserLink link(&fenster);
            QVERIFY(TWorkGuard::Active());
            // The light runs while the work goes on (sampled twice: it wraps at Max).
            int lichter = 0;
            QTimer::singleShot(60, [&] { lichter += fenster.LEDMeter1->Position(); });
            QTimer::singleShot(80, [&] {
                lichter += fenster.LEDMeter1->Position();
                // Sent to the main window, not to the progress window: Escape has to work wherever
                // the focus is.
                QTest::keyClick(&haupt, Qt::Key_Escape);
            });
            // The 5000 ms are only the upper limit; the key comes after about 80 ms.
            fehler = Arbeite(link, 5000);
            QVERIFY(lichter > 0);
        }
        QCOMPARE(fehler, int(kFehlerAbbruch));
        QCOMPARE(haupt.tasten, 0);
        QVERIFY(!TWorkGuard::Active());

        // Once the work is over, keys reach the window again and a new run starts unaborted.
        QTest::keyClick(&haupt, Qt::Key_A);
        QCOMPARE(haupt.tasten, 1);
        TQtUserLink neu;
        QVERIFY(!neu.Abbruch());
    }

    void noOtherCommandStartsWhileWorkRuns() {
        QPushButton knopf(QStringLiteral("Konvertieren"));
        ZeigeSofort(&knopf);
        int klicks = 0;
        connect(&knopf, &QPushButton::clicked, [&] { ++klicks; });
        {
            TQtUserLink link;
            // Mouse and keyboard are tried separately, both well within the 200 ms of work.
            QTimer::singleShot(40, [&] { QTest::mouseClick(&knopf, Qt::LeftButton); });
            QTimer::singleShot(60, [&] { QTest::keyClick(&knopf, Qt::Key_Space); });
            QCOMPARE(Arbeite(link, 200), 0);
        }
        QCOMPARE(klicks, 0);
        // The same click now counts, which shows that the 0 before came from the running work and
        // not from the button.
        QTest::mouseClick(&knopf, Qt::LeftButton);
        QCOMPARE(klicks, 1);
    }

    // Processing events per record would dominate a long run.
    void eventsAreProcessedAboutEvery30Ms() {
        QTimer ticker;
        int ticks = 0;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        // A 1 ms timer fires about once per round of event processing, so the ticks count the
        // rounds: 300 ms at 30 ms each make about 10. The limits 3 and 30 leave room for slow
        // machines.
        ticker.start(1);
        TQtUserLink link;
        QCOMPARE(Arbeite(link, 300), 0);
        QVERIFY2(ticks >= 3 && ticks <= 30, qPrintable(QString::number(ticks)));
    }

    void messageBoxDuringWorkTakesInput() {
        TQtUserLink link;
        BeiMessageBox([](QMessageBox* box) {
            QCOMPARE(box->text(), QStringLiteral("unzulässiges Datum: 31.02.2001\nin Zeile: 12"));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // The single-byte E4 must arrive as ä and the CR as a line feed.
        link.Meldung("unzul\xE4ssiges Datum: 31.02.2001\rin Zeile: 12");
        QVERIFY(!link.Abbruch());   // Escape closed the box, it did not stop the work

        BeiMessageBox([](QMessageBox* box) {
            QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        QVERIFY(!link.Frage("Tempor\xE4re Dateien l\xF6schen ?"));
        BeiMessageBox([](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); });
        QVERIFY(link.Frage("Weiter ?"));
    }

    void showFehlerShowsTheLineOfPxErr() {
        QTemporaryDir dir;
        const std::string pfad = dir.path().toStdString() + "/";
        // The stream is a temporary and closes at the end of this statement, so the line is on
        // disk before ShowFehler reads it.
        std::ofstream(pfad + "px.err", std::ios::binary) << "   31  Datum ung\xFCltig in &1\r\n";

        // The first case finds px.err and has &1 filled in; the second names a directory that does
        // not exist and gets the substitute text.
        const struct {
            std::string dir;
            QString text;
        } faelle[] = {
            {pfad, QStringLiteral("Fehler 31: Datum ungültig in Startdatei\n\n/daten/a.md")},
            {pfad + "fehlt/",
             QStringLiteral("Fehler 31: Fehler 31 aufgetreten !\nInfos aus PX.ERR nicht verfügbar.\n\n/daten/a.md")},
        };
        for (const auto& f : faelle) {
            QString text, titel;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            // Values are only collected here and compared after ShowFehler returns: a failed
            // comparison in the callback would skip accept() and leave the box open.
            BeiMessageBox([&](QMessageBox* box) {
                text = box->text();
                titel = box->windowTitle();
                icon = box->icon();
                box->accept();
            });
            ShowFehler(f.dir, 31, "/daten/a.md", true);
            QCOMPARE(text, f.text);
            QCOMPARE(titel, QStringLiteral("Fehler"));
            QCOMPARE(icon, QMessageBox::Critical);
        }
    }
};

QTEST_MAIN(TestUserLink)
#include "test_userlink.moc"
