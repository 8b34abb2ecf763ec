// "ASCII ---> MD" end to end: source and target through the test file
// dialogs, the options dialog answered in place, the MD file compared with a
// golden file; and the dialog's own work: prefill, write-back, masks, checks.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

#include "dateihilfe.h"
#include "menuhelfer.h"
#include "converters/asciiform.h"
#include "evaluation/statistik.h"
#include "foundation/ansi.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "foundation/waitwindows.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "widgets/numedit.h"
#include "widgets/spinedit.h"

using namespace px;

namespace {

// The conversion tests run the real menu command against a scripted user. Each one prepares files
// and the global KonvOptionen, queues the file names in a TDialogSkript and the window answers in
// a TAntworten, and only then triggers the command. The command blocks in its modal windows while
// a timer in TAntworten works through the queue, so all answers must be queued beforehand and the
// checks after the trigger see the finished result. The command asks for the source, shows the
// options dialog, asks for the target, then checks and converts. KonvOptionen and the program
// directory outlive a single test, so tests set the values they rely on.
const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/asciiimport/");

// pfad is a full path, golden only a name below kFixtures.
bool WieGolden(const QString& pfad, const QString& golden) {
    return GleichGolden(Lies(pfad), kFixtures + golden);
}

// The menu command, as the user starts it.
void StarteAsciiToMD(TMainForm& form) {
    // The slash belongs to the title of the first menu; the list has one entry per menu level.
    QAction* a = Befehl(form, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("ASCII ---> MD")});
    // A failed check returns from this helper only. The calling test runs on and then fails at its
    // own checks.
    QVERIFY(a);
    // trigger() on a disabled action does nothing, which would otherwise show up only as missing
    // windows later on.
    QVERIFY(a->isEnabled());
    // Returns only after the command has ended, with its modal windows opened and answered inside
    // this call.
    a->trigger();
}

// The options dialog as the next modal window: f works on it; a dialog f
// leaves open is cancelled, so no test can hang.
std::function<void(QWidget*)> ImDialog(std::function<void(TASCII_MD_Form*)> f) {
    // f is copied into the step, because the step runs later, from the timer in TAntworten.
    return [f](QWidget* w) {
        auto* form = qobject_cast<TASCII_MD_Form*>(w);
        if (!form) {
            // qFail() records the failure without returning, so the wrong window can still be
            // closed and the command can end.
            QTest::qFail("the options dialog did not come", __FILE__, __LINE__);
            w->close();
            return;
        }
        f(form);
        // A failed QCOMPARE or QVERIFY in f returns from f at once, with the dialog still open;
        // this is the line that ends it then.
        if (form->isVisible()) form->reject();
    };
}

// Answers the name dialog that a click on SB_MSK_save opens. The step runs while the options
// dialog's step is still waiting inside that click, so it is queued after that step.
std::function<void(QWidget*)> MaskenName(const QString& name) {
    return [name](QWidget* w) {
        auto* d = qobject_cast<TEditMSK_NameForm*>(w);
        if (!d) {
            QTest::qFail("the mask name dialog did not come", __FILE__, __LINE__);
            w->close();
            return;
        }
        QCOMPARE(d->windowTitle(), QStringLiteral("Dateinamen angeben ..."));
        QCOMPARE(d->ED_MSKName->text(), QString());
        // QWidget::focusWidget() names the dialog's own focus child, so this holds even if the
        // window is not the active one.
        QCOMPARE(d->focusWidget(), d->ED_MSKName);
        d->ED_MSKName->setText(name);
        d->OKButton->click();
    };
}

// The semicolon layout of semikolon.txt and fehler.txt.
void SemikolonOptionen() {
    KonvOptionen.Trenner.assign(1, ';');   // assign(): GCC 12 warns falsely on = ";"
    KonvOptionen.ErsteDatenzeile = 2;
    KonvOptionen.DatumFormat = 0;
    KonvOptionen.DatumSpalte = 1;
    KonvOptionen.ZeitSpalte = 2;
    KonvOptionen.WertSpalte = 3;
    // With true, OK would bring a warning box, which the tests using this layout have not queued.
    KonvOptionen.AusfallWerte = false;
    KonvOptionen.NullSaetze = 0;
    KonvOptionen.Intervall = 5;
}

// Presses Escape the moment a wait note shows.
class EscapeBeimWarten : public QObject {
public:
    // Limits the key press to the first wait note and lets the test prove that a note came at all.
    bool gedrueckt = false;

protected:
    // Has to be installed on qApp: the wait note does not exist yet when the test starts, and an
    // application filter sees the events of every widget.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && !gedrueckt && qobject_cast<TMeldung1*>(o)) {
            // Set before the key is sent, since handling the key may show further windows and lead
            // back into this filter.
            gedrueckt = true;
            QTest::keyClick(static_cast<QWidget*>(o), Qt::Key_Escape);
        }
        // The Show event itself goes on to the window.
        return false;
    }
};

// Answers the modal windows a command opens, one step per window, also
// windows that open while a step is still at work (a message box behind a
// button the step clicked): each check plans the next before it acts. A
// modal window nobody expected is noted and closed.
class TAntworten : public QObject {
public:
    // A copy of what the box showed, because the box may be gone by the time the test looks.
    struct TBox {
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    // Starts the chain of timer checks, which then runs for as long as the object lives.
    TAntworten() { Plane(); }

    // Queues a click on knopf in a message box. A window of another kind, or a box without that
    // button, is noted in unerwartet and closed, so the command still comes to its end.
    TAntworten& Box(QMessageBox::StandardButton knopf) {
        schritte_.push_back([this, knopf](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) return Unerwartet(w);
            // Recorded before the click, because the click ends the box.
            boxen.push_back({box->text(), box->icon()});
            if (QAbstractButton* b = box->button(knopf))
                b->click();
            else
                Unerwartet(w);
        });
        return *this;
    }

    // Queues a free step. Steps are used strictly in the order in which the windows open, so a
    // window opened by a step's own click comes directly after that step.
    TAntworten& Dann(std::function<void(QWidget*)> f) {
        schritte_.push_back(std::move(f));
        return *this;
    }

    // Steps not yet started. A running step is already off the queue, so 0 after the command means
    // that every expected window has come.
    std::size_t Offen() const { return schritte_.size(); }

    // The message boxes answered by Box(), in the order they came.
    std::vector<TBox> boxen;
    // Title and, for message boxes, text of each window that had no fitting step. The tests check
    // this first, so that a failure names the window in the way.
    QStringList unerwartet;

private:
    // Dynamic property that marks a window as taken, so that the checks every few milliseconds do
    // not spend a second step on it.
    static constexpr const char* kGesehen = "antwortenGesehen";

    // The timer is bound to this object and does not fire after its destruction.
    void Plane() { QTimer::singleShot(5, this, [this] { Pruefe(); }); }

    bool eventFilter(QObject* o, QEvent* e) override {
        // A window object that is hidden and shown again counts as a new window and gets a step of
        // its own.
        if (e->type() == QEvent::Hide) o->setProperty(kGesehen, false);
        return false;
    }

    void Pruefe() {
        // Must come before the step: f may block in the event loop of a further window, and that
        // window can only be answered by a check that is already planned.
        Plane();
        QWidget* w = QApplication::activeModalWidget();
        // No modal window, or one already taken: nothing to do until the next check.
        if (!w || !w->isVisible() || w->property(kGesehen).toBool()) return;
        // Marked before the step runs, since checks go on while the step is still at work on this
        // window.
        w->setProperty(kGesehen, true);
        // Needed to see the Hide event. Installing the same filter twice on one window does not
        // double it in Qt.
        w->installEventFilter(this);
        if (schritte_.empty()) return Unerwartet(w);
        // Taken off the queue before it runs. During f a nested check may take the next step, and
        // it must not find this one still at the front.
        auto f = std::move(schritte_.front());
        schritte_.pop_front();
        // Example: a step clicks OK with a bad coordinate and an error box opens inside the click.
        // The next check takes the Box() step, records the text and clicks the button; only then
        // does the first step go on behind its click, with boxen already holding one entry.
        f(w);
    }

    void Unerwartet(QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        unerwartet << w->windowTitle() + (box ? QStringLiteral(": ") + box->text() : QString());
        // reject() also ends a message box without an escape button, which would ignore close().
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }

    std::deque<std::function<void(QWidget*)>> schritte_;
};

// The entries of the dialog's mask list in the order shown.
QStringList Masken(const TASCII_MD_Form* f) {
    QStringList namen;
    for (int i = 0; i < f->CB_MSKDatei->count(); ++i) namen << f->CB_MSKDatei->itemText(i);
    return namen;
}

}  // namespace

// Qt Test calls initTestCase() once and init() before each test function and each of its data
// rows. The two directories keep the tests apart from the user's own files and, for the sources
// and targets, from each other.
class TestAsciiForm : public QObject {
    Q_OBJECT

    QTemporaryDir progDir_;                 // PX.CFG and the masks
    // Replaced by init(); destroying the old object deletes its directory with everything in it.
    std::unique_ptr<QTemporaryDir> daten_;  // sources and targets of one test

    QString Daten(const QString& name) const { return daten_->filePath(name); }
    // The same path as Daten(), in the std::string form that the engine and the file dialog script
    // take.
    std::string D(const QString& name) const { return PfadAusQt(Daten(name)); }
    // An empty name gives the directory itself.
    QString Prog(const QString& name) const { return progDir_.filePath(name); }
    // QFile::copy() does not overwrite, so a fixture can be copied only once per test.
    void Kopiere(const QString& fixture) {
        QVERIFY(QFile::copy(kFixtures + fixture, Daten(fixture)));
    }

private slots:
    void initTestCase() {
        QVERIFY(progDir_.isValid());
        // Makes progDir_ the program's directory, where the tests put masks and px.err. No file of
        // the name given here is created.
        SetzeProgrammPfad(PfadAusQt(Prog(QStringLiteral("regendaten"))));
    }

    void init() {
        daten_ = std::make_unique<QTemporaryDir>();
        QVERIFY(daten_->isValid());
        QDir prog(progDir_.path());
        // The program directory is shared by the tests, and several of them compare the complete
        // mask list, so masks left by an earlier test have to go.
        for (const QString& n : prog.entryList({QStringLiteral("*.msk")}, QDir::Files))
            prog.remove(n);
    }

    // ';' separated with decimal commas, a header line and an empty line;
    // the station data typed into the dialog; "neu" becomes "neu.dat".
    void semicolonSourceToGoldenMD() {
        TMainForm form;
        SemikolonOptionen();
        // Differs from the separator clicked below, so the ";" found at the end proves that the
        // dialog wrote its choice back.
        KonvOptionen.Trenner = "\t";   // chosen in the dialog below
        Kopiere(QStringLiteral("semikolon.txt"));

        TDialogSkript skript;
        // The names are handed out in the order of the file dialogs: source first, then target.
        skript.Datei(D(QStringLiteral("semikolon.txt"))).Datei(D(QStringLiteral("neu")));
        TAntworten helfer;
        helfer.Dann(ImDialog([](TASCII_MD_Form* f) {
                  QCOMPARE(f->windowTitle(), QStringLiteral("Angaben zur Konvertierung  ASCII ==> MD"));
                  // Item 5 is the semicolon; further down 3 stands for the bar, 4 for the comma
                  // and 6 for fixed positions, which is stored as "X".
                  f->RadioGroup4Items->button(5)->click();
                  // Separated columns use the field numbers, fixed positions the other group; one
                  // of the two is always disabled.
                  QVERIFY(f->GB_Spalten->isEnabled());
                  QVERIFY(!f->GB_Zeilen->isEnabled());
                  f->MaskEdit1->clear();
                  // Typed key by key, so the field's own key handling takes part; setText() sends
                  // no key events.
                  QTest::keyClicks(f->MaskEdit1, QStringLiteral("a-b"));
                  f->MaskEdit2->setText(QStringLiteral("  Kläranlage Süd "));
                  f->MaskEdit3->setText(QStringLiteral("Semikolon, Dezimalkomma"));
                  f->NE_X->SetValue(3512345);
                  f->NE_Y->SetValue(5701234);
                  f->NE_GOK->SetValue(98.5);
                  f->OKButton->click();
              }))
            .Box(QMessageBox::Ok);
        StarteAsciiToMD(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(skript.Aufrufe().size(), std::size_t{2});
        QCOMPARE(skript.Aufrufe()[0].Title, std::string("Quelldatei (ASCII)"));
        QCOMPARE(skript.Aufrufe()[0].Filter, std::string("Alle Dateien (*.*)|*.*"));
        QCOMPARE(skript.Aufrufe()[1].Title, std::string("Zieldatei (MD)"));
        QCOMPARE(skript.Aufrufe()[1].Filter,
                 std::string("MD-Dateien (*.dat,*.md,*.??m,*.reg)|*.dat;*.md;*.??m;*.reg|"
                             "Alle Dateien (*.*)|*.*"));

        QVERIFY(WieGolden(Daten(QStringLiteral("neu.dat")), QStringLiteral("semikolon.md")));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        // Box() here is the free helper that turns the engine's text into the text a message box
        // shows, not TAntworten::Box().
        QCOMPARE(helfer.boxen[0].text,
                 Box("Quelle    4,25 mm: \r" + D(QStringLiteral("semikolon.txt")) +
                     "\r\rkonvertiert    4,25 mm zu: \r" + D(QStringLiteral("neu.dat")) + "\r"));
        // The protocol of the check stays beside the source.
        QVERIFY(QFile::exists(Daten(QStringLiteral("semikolon.LOG"))));
        QCOMPARE(KonvOptionen.Trenner, std::string(";"));
    }

    // Fixed positions, set up by loading a mask; an extension given stays.
    void fixedPositionsThroughAMask() {
        // The mask has to be in place before the command opens the dialog and the list is checked.
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("fest.msk"), Prog(QStringLiteral("fest.msk"))));
        TMainForm form;
        SemikolonOptionen();
        Kopiere(QStringLiteral("fest.txt"));

        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("fest.txt"))).Datei(D(QStringLiteral("fest.md")));
        TAntworten helfer;
        helfer.Dann(ImDialog([this](TASCII_MD_Form* f) {
                  QCOMPARE(f->Label9->text(), Daten(QStringLiteral("fest.txt")));
                  QCOMPARE(Masken(f), QStringList{QStringLiteral("fest.msk")});
                  // Nothing selected: loading does nothing.
                  f->SB_MSK_load->click();
                  // Still the semicolon from SemikolonOptionen().
                  QCOMPARE(f->RadioGroup4Items->checkedId(), 5);
                  f->CB_MSKDatei->setCurrentIndex(0);
                  f->SB_MSK_load->click();
                  QCOMPARE(f->RadioGroup4Items->checkedId(), 6);
                  QVERIFY(!f->GB_Spalten->isEnabled());
                  QVERIFY(f->GB_Zeilen->isEnabled());
                  QCOMPARE(f->CB_DatTyp->currentIndex(), 10);
                  QCOMPARE(f->MaskEdit2->text(), QStringLiteral("Feste Spalten"));
                  f->OKButton->click();
              }))
            .Box(QMessageBox::Ok);
        StarteAsciiToMD(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QVERIFY(WieGolden(Daten(QStringLiteral("fest.md")), QStringLiteral("fest.md")));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QVERIFY(helfer.boxen[0].text.startsWith(QStringLiteral("Quelle    4,30 mm:")));
        QVERIFY(helfer.boxen[0].text.contains(QStringLiteral("konvertiert    4,30 mm zu:")));
        // SemikolonOptionen() had set ";" and 5, so "X" and 10 can only have come from the mask
        // through OK.
        QCOMPARE(KonvOptionen.Trenner, std::string("X"));
        QCOMPARE(KonvOptionen.Intervall, 10);
    }

    // A faulty line: the check's message, error 20 naming the source and
    // the protocol by its full path, no target.
    void faultyLineGivesProtocolAndError20() {
        // An earlier test that stopped at a failed check may have left the file, and QFile::copy()
        // would then refuse.
        QFile::remove(Prog(QStringLiteral("px.err")));
        // The full message text compared below needs this file; tests without it look only at the
        // error number.
        QVERIFY(QFile::copy(QStringLiteral(REGEN_FIXTURE_DIR "/../../data/px.err"),
                            Prog(QStringLiteral("px.err"))));
        TMainForm form;
        SemikolonOptionen();
        Kopiere(QStringLiteral("fehler.txt"));

        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("fehler.txt"))).Datei(D(QStringLiteral("fehler.md")));
        TAntworten helfer;
        // Two boxes follow the dialog: first the message of the data check, then the numbered
        // error of the command.
        helfer.Dann(ImDialog([](TASCII_MD_Form* f) { f->OKButton->click(); }))
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok);
        StarteAsciiToMD(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        QCOMPARE(helfer.boxen[0].text, Box("Fehler beim Datencheck !\rSiehe Protokolldatei: \r" +
                                          D(QStringLiteral("fehler.LOG")) + "\r"));
        QFile::remove(Prog(QStringLiteral("px.err")));
        // The literal is split after \xFC because a hex escape takes in every hex digit that
        // follows, and the f of "fung" is one.
        QCOMPARE(helfer.boxen[1].text,
                 Box("Fehler 20: Die Quelldatei wurde nicht erkannt, ihr Zeitraum ist nicht lesbar, oder "
                     "die Pr\xFC" "fung ihrer Daten hat Fehler gefunden.\r\rDatei: " +
                     D(QStringLiteral("fehler.txt")) + "\rProtokolldatei: " + D(QStringLiteral("fehler.LOG"))));
        QVERIFY(!QFile::exists(Daten(QStringLiteral("fehler.md"))));
        const QByteArray protokoll = Lies(Daten(QStringLiteral("fehler.LOG")));
        // Lines count from 1 with the header, so this is the second line of data.
        QVERIFY(protokoll.contains("  Zeile: 3"));
        QVERIFY(protokoll.contains("Fehler bei Zeit aus: \"1x:03\""));
    }

    // A date fault of one line: the number's text says the date is invalid,
    // the detail names the source and the line, and the year window only
    // where the year is the cause.
    void dateFaultNamesFileAndLine_data() {
        QTest::addColumn<QString>("datum");
        // What the message adds behind the line number; empty where the year lies inside the
        // window.
        QTest::addColumn<QString>("hinweis");
        QTest::newRow("day 32") << "32.06.2023" << "";
        QTest::newRow("after the year window") << "01.01.2048"
                                               << "\nZulässig sind die Jahre 1948 bis 2047.";
    }

    void dateFaultNamesFileAndLine() {
        QFETCH(QString, datum);
        QFETCH(QString, hinweis);
        QFile::remove(Prog(QStringLiteral("px.err")));
        QVERIFY(QFile::copy(QStringLiteral(REGEN_FIXTURE_DIR "/../../data/px.err"),
                            Prog(QStringLiteral("px.err"))));
        TMainForm form;
        SemikolonOptionen();
        QFile quelle(Daten(QStringLiteral("datum.txt")));
        QVERIFY(quelle.open(QIODevice::WriteOnly));
        // Header, one good line, then the date under test, hence "Zeile: 3" in the message.
        quelle.write("Datum;Zeit;N\r\n01.02.2003;10:01;0,1\r\n" + datum.toLatin1() + ";10:02;0,2\r\n");
        // Closing writes the buffered bytes out before the command reads the file.
        quelle.close();

        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("datum.txt"))).Datei(D(QStringLiteral("datum.md")));
        TAntworten helfer;
        helfer.Dann(ImDialog([](TASCII_MD_Form* f) { f->OKButton->click(); }))
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok);
        StarteAsciiToMD(form);
        // Removed ahead of the checks, so a failed check does not leave it to the following tests.
        QFile::remove(Prog(QStringLiteral("px.err")));

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        QCOMPARE(helfer.boxen[1].text, QStringLiteral("Fehler 31: Ungültiges Datum.\n\nDatei: ") +
                                           Daten(QStringLiteral("datum.txt")) +
                                           QStringLiteral("\nZeile: 3") + hinweis);
    }

    // Tab walks down the source column, down the MD file column, then to
    // the buttons, as the dialog shows them (a radio group is one stop, at
    // its checked item: "runden" and " 5 min" of the default settings).
    void tabFollowsTheColumns() {
        // Built directly, without the menu command, so it is shown non-modally and no TAntworten
        // is needed.
        TASCII_MD_Form f(PfadAusQt(Prog(QString())));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // QApplication::focusWidget() is null while no window of the application is active, and
        // the walk below depends on it.
        f.activateWindow();
        QStringList folge;
        // A control's inner edit counts as the control.
        auto name = [&f](QWidget* w) {
            while (w && w != &f && w->objectName().isEmpty()) w = w->parentWidget();
            return w ? w->objectName() : QString();
        };
        f.RadioGroup4Items->button(0)->setFocus(Qt::TabFocusReason);
        const QString start = name(QApplication::focusWidget());
        // A full round has 29 stops. The limit of 80 ends the loop if Tab never gets back to the
        // start; the comparison then fails.
        for (int i = 0; i < 80; ++i) {
            folge << name(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Checked after the key press, so the starting control is in the list once only.
            if (name(QApplication::focusWidget()) == start) break;
        }
        const QStringList erwartet = {
            // Source: separator, start line, merging, date layout, the field
            // numbers (enabled for separated columns), sums, outages, the
            // time correction with its rounding, the factor.
            "RadioGroup4_0", "NumSpinEdit1", "CB_einTrennZe", "CB_DatTyp", "NumSpinEdit2",
            "NumSpinEdit3", "NumSpinEdit4", "CB_NSummen", "CB_NegativIstAusfall", "NumSpinKorrZeit",
            "RBZeitrundung1", "NE_NFaktor",
            // MD file: station data, coordinates, interval and format, masks.
            "MaskEdit1", "MaskEdit2", "MaskEdit3", "MaskEdit4", "MaskEdit5", "RadioGroup2_0", "NE_X",
            "NE_Y", "NE_GOK", "RG_dt_2", "RB_Standard", "CB_MSKDatei", "SB_MSK_load", "SB_MSK_save",
            "SB_MSK_delete",
            // Buttons.
            "OKButton", "CancelButton"};
        QCOMPARE(folge, erwartet);
    }

    void escapeGives5000() {
        TMainForm form;
        SemikolonOptionen();
        Kopiere(QStringLiteral("semikolon.txt"));
        EscapeBeimWarten escape;
        // Active before the command starts, to catch the first wait note.
        qApp->installEventFilter(&escape);

        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("semikolon.txt"))).Datei(D(QStringLiteral("neu.md")));
        TAntworten helfer;
        helfer.Dann(ImDialog([](TASCII_MD_Form* f) { f->OKButton->click(); })).Box(QMessageBox::Ok);
        StarteAsciiToMD(form);
        qApp->removeEventFilter(&escape);

        // Without this check a run in which no wait note appeared would be harder to tell from a
        // wrong error number.
        QVERIFY(escape.gedrueckt);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QVERIFY(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 5000:")));
        QVERIFY(!QFile::exists(Daten(QStringLiteral("neu.md"))));
    }

    // An amount too wide for the MD file's columns: the engine's message with
    // its time, then error 35; no success and no target.
    void valueTooWideGivesError35() {
        TMainForm form;
        SemikolonOptionen();
        {
            // The block ends the life of q, which closes the file before the command reads it.
            QFile q(Daten(QStringLiteral("breit.txt")));
            QVERIFY(q.open(QIODevice::WriteOnly));
            // The readings are 5 minutes apart, as Intervall is 5. The value 1400 stands at 10:05,
            // which is the interval end named in the message.
            q.write("Datum;Zeit;N\r\n01.06.2023;10:00;0,1\r\n01.06.2023;10:05;1400\r\n"
                    "01.06.2023;10:10;0,2\r\n");
        }
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("breit.txt"))).Datei(D(QStringLiteral("breit.md")));
        TAntworten helfer;
        helfer.Dann(ImDialog([](TASCII_MD_Form* f) { f->OKButton->click(); }))
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok);
        StarteAsciiToMD(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        QCOMPARE(helfer.boxen[0].text,
                 Box("Fehler 35: Wert zu gro\xDF f\xFCr die MD-Datei im Intervall bis 01.06.2023 10:05\r"));
        QVERIFY(helfer.boxen[1].text.startsWith(QStringLiteral("Fehler 35:")));
        QVERIFY(!QFile::exists(Daten(QStringLiteral("breit.md"))));
    }

    // Refused before anything is written.
    void refusedSourceOrTarget_data() {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        // Whether the options dialog comes at all. A missing source is refused before it, a bad
        // target only after it, since the target is asked for last.
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("missing source") << "fehlt.txt" << "" << false << "Fehler 100:";
        QTest::newRow("target is the source") << "semikolon.txt" << "semikolon.txt" << true
                                              << "Fehler 101:";
        // The protocol takes the source's name with .LOG, so this target would collide with it.
        QTest::newRow("target is the protocol") << "semikolon.txt" << "semikolon.LOG" << true
                                                << "Fehler 101:";
    }

    void refusedSourceOrTarget() {
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(bool, dialog);
        QFETCH(QString, fehler);
        TMainForm form;
        SemikolonOptionen();
        // Copied for the missing source too, because the checks at the end read it in every row.
        Kopiere(QStringLiteral("semikolon.txt"));
        QFile protokoll(Daten(QStringLiteral("semikolon.LOG")));
        QVERIFY(protokoll.open(QIODevice::WriteOnly));
        // A marker: the data check would replace it with a new protocol, so finding it unchanged
        // shows that the refusal came first.
        protokoll.write("alt");
        protokoll.close();

        TDialogSkript skript;
        skript.Datei(D(quelle));
        // An empty ziel means that no target dialog is expected, so no answer is queued for it.
        if (!ziel.isEmpty()) skript.Datei(D(ziel));
        TAntworten helfer;
        if (dialog) helfer.Dann(ImDialog([](TASCII_MD_Form* f) { f->OKButton->click(); }));
        helfer.Box(QMessageBox::Ok);
        StarteAsciiToMD(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QVERIFY2(helfer.boxen[0].text.startsWith(fehler), qPrintable(helfer.boxen[0].text));
        QCOMPARE(Lies(Daten(QStringLiteral("semikolon.txt"))), Lies(kFixtures + "semikolon.txt"));
        QCOMPARE(Lies(Daten(QStringLiteral("semikolon.LOG"))), QByteArray("alt"));
    }

    // What the dialog shows for stored options; Cancel keeps the options.
    void prefill_data() {
        QTest::addColumn<QString>("trenner");
        QTest::addColumn<int>("intervall");
        QTest::addColumn<int>("rundung");
        QTest::addColumn<int>("trennerItem");
        // The button's id, not minutes: 15 minutes is item 4, 60 is item 0 and 30 is item 6.
        QTest::addColumn<int>("intervallItem");
        QTest::addColumn<QString>("rundungKnopf");
        QTest::newRow("bar") << "|" << 15 << 2 << 3 << 4 << "RBZeitrundung2";
        QTest::newRow("fixed") << "X" << 60 << 1 << 6 << 0 << "RBZeitrundung1";
        // Values the dialog does not offer: "#" appears as fixed positions (item 6), and rounding
        // 7 falls back to button 0.
        QTest::newRow("unknown separator") << "#" << 30 << 7 << 6 << 6 << "RBZeitrundung0";
    }

    void prefill() {
        QFETCH(QString, trenner);
        QFETCH(int, intervall);
        QFETCH(int, rundung);
        QFETCH(int, trennerItem);
        QFETCH(int, intervallItem);
        QFETCH(QString, rundungKnopf);
        TMainForm form;
        KonvOptionen.Trenner = trenner.toStdString();
        KonvOptionen.Intervall = intervall;
        KonvOptionen.SekundenRundung = rundung;
        KonvOptionen.ErsteDatenzeile = 0;
        Kopiere(QStringLiteral("semikolon.txt"));

        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("semikolon.txt")));
        TAntworten helfer;
        helfer.Dann(ImDialog([&](TASCII_MD_Form* f) {
            QCOMPARE(f->RadioGroup4Items->checkedId(), trennerItem);
            const bool fest = trennerItem == 6;
            QCOMPARE(f->GB_Spalten->isEnabled(), !fest);
            QCOMPARE(f->GB_Zeilen->isEnabled(), fest);
            QCOMPARE(f->RG_dtItems->checkedId(), intervallItem);
            QVERIFY(f->findChild<QRadioButton*>(rundungKnopf)->isChecked());
            QCOMPARE(f->NumSpinEdit1->Value(), 1);
            QCOMPARE(f->MaskEdit1->text(), QStringLiteral("0001"));
            QCOMPARE(f->RadioGroup2Items->checkedId(), 0);
            // Changes the separator to the comma, so that the comparison after Cancel has a change
            // to find.
            f->RadioGroup4Items->button(4)->click();
            f->CancelButton->click();
        }));
        StarteAsciiToMD(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(skript.Aufrufe().size(), std::size_t{1});   // no target asked
        QCOMPARE(KonvOptionen.Trenner, trenner.toStdString());
        QCOMPARE(KonvOptionen.Intervall, intervall);
        QCOMPARE(KonvOptionen.ErsteDatenzeile, 0);
    }

    // OK warns of outages taken from negative values and closes in any
    // case; the choices stay written back when the target is cancelled.
    void okWarnsAndWritesBackBeforeTheTarget() {
        TMainForm form;
        SemikolonOptionen();
        Kopiere(QStringLiteral("semikolon.txt"));

        TDialogSkript skript;
        // The source is given, the target dialog cancelled.
        skript.Datei(D(QStringLiteral("semikolon.txt"))).Abbruch();
        TAntworten helfer;
        helfer.Dann(ImDialog([](TASCII_MD_Form* f) {
                  // This and the settings below differ from what SemikolonOptionen() stored, so
                  // the later checks cannot pass by chance.
                  f->NumSpinEdit1->SetValue(7);
                  f->RadioGroup4Items->button(4)->click();
                  f->CB_NegativIstAusfall->setChecked(true);
                  f->RB_Standard->setChecked(true);
                  f->RBZeitrundung2->setChecked(true);
                  f->OKButton->click();
                  // The warning box was answered inside the click, so the dialog is already closed
                  // here.
                  QVERIFY(!f->isVisible());
              }))
            .Box(QMessageBox::Yes);
        StarteAsciiToMD(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Warning);
        QCOMPARE(helfer.boxen[0].text, Box("Sie haben gew\xE4hlt, dass:\r\r--> Ausfall beachtet wird.\r"));
        QCOMPARE(KonvOptionen.ErsteDatenzeile, 7);
        QCOMPARE(KonvOptionen.Trenner, std::string(","));
        QVERIFY(KonvOptionen.AusfallWerte);
        QCOMPARE(KonvOptionen.SekundenRundung, 2);
        // Only the copied source: neither target nor protocol is written before a target has been
        // chosen.
        QCOMPARE(QDir(daten_->path()).entryList(QDir::Files), QStringList{"semikolon.txt"});
    }

    // A coordinate outside its range: the range message, the dialog stays.
    void coordinateOutOfRangeKeepsTheDialog() {
        TMainForm form;
        Kopiere(QStringLiteral("semikolon.txt"));
        // Keeps the second OK free of the outage warning, so the range message stays the only box.
        KonvOptionen.AusfallWerte = false;

        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("semikolon.txt"))).Abbruch();
        TAntworten helfer;
        // helfer is captured to count the boxes while the dialog is still open.
        helfer.Dann(ImDialog([&helfer](TASCII_MD_Form* f) {
                  // 123456789 lies above the upper limit of 99999999.
                  f->NE_Y->setText(QStringLiteral("123456789"));
                  f->OKButton->click();
                  QVERIFY(f->isVisible());
                  QCOMPARE(helfer.boxen.size(), std::size_t{1});
                  // The focus goes to the field that was refused.
                  QCOMPARE(f->focusWidget(), f->NE_Y);
                  f->NE_Y->SetValue(5701234);
                  f->OKButton->click();
                  QVERIFY(!f->isVisible());
              }))
            .Box(QMessageBox::Ok);
        StarteAsciiToMD(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Critical);
        QCOMPARE(helfer.boxen[0].text,
                 Box("Eingabe nicht zul\xE4ssig.\rBereich -9999999,000 bis 99999999,000"));
        // The second file dialog shows that the command went on after the corrected value was
        // accepted.
        QCOMPARE(skript.Aufrufe().size(), std::size_t{2});
    }

    // On a German desktop: coordinates typed with a comma and a factor typed
    // with a point are taken; mask and MD header hold "."; a mask holding a
    // decimal comma loads; the statistics read the header with its decimals.
    void germanDesktopTypesCommasWritesPoints() {
        TMainForm form;
        SemikolonOptionen();
        Kopiere(QStringLiteral("semikolon.txt"));
        const QString maske = Prog(QStringLiteral("Deutsch.msk"));

        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("semikolon.txt"))).Datei(D(QStringLiteral("neu.md")));
        TAntworten helfer;
        helfer.Dann(ImDialog([&](TASCII_MD_Form* f) {
                  const auto tippe = [](TNumEdit* e, const char* text) {
                      // The typed text replaces the value shown instead of being added to it.
                      e->selectAll();
                      QTest::keyClicks(e, QString::fromLatin1(text));
                  };
                  tippe(f->NE_X, "3500,5");
                  tippe(f->NE_Y, "5800,25");
                  tippe(f->NE_GOK, "123,4");
                  tippe(f->NE_NFaktor, "0.1");
                  QCOMPARE(f->NE_NFaktor->Value(), 0.1);
                  // Returns after the name dialog has been answered with "Deutsch", so the mask
                  // file can be read right away.
                  f->SB_MSK_save->click();   // "Deutsch"
                  // Splitting at \n leaves the \r at the end of each line, hence the \r in the
                  // comparisons.
                  QList<QByteArray> zeilen = Lies(maske).split('\n');
                  // Index 21 is the 22nd line. The number fills ten characters, so 0.1 gets eight
                  // decimals, 3500.5 five and 123.4 six. value() gives an empty array if the file
                  // has too few lines.
                  QCOMPARE(zeilen.value(21), QByteArray("0.10000000; Multiplikator Werte\r"));
                  QCOMPARE(zeilen.value(25), QByteArray("3500.50000; Koordinaten Rechts\r"));
                  QCOMPARE(zeilen.value(27), QByteArray("123.400000; Koordinaten GOK\r"));

                  // Padded with blanks to the same ten characters, now with a decimal comma.
                  zeilen[21] = "0,25      ; Multiplikator Werte\r";
                  QFile datei(maske);
                  QVERIFY(datei.open(QIODevice::WriteOnly));
                  datei.write(zeilen.join('\n'));
                  datei.close();
                  f->CB_MSKDatei->setCurrentIndex(0);
                  f->SB_MSK_load->click();
                  // The field held 0.1 before, so 0.25 was read from the changed line.
                  QCOMPARE(f->NE_NFaktor->Value(), 0.25);
                  QCOMPARE(f->NE_X->Value(), 3500.5);
                  f->OKButton->click();
              }))
            .Dann(MaskenName(QStringLiteral("Deutsch")))
            .Box(QMessageBox::Ok);
        StarteAsciiToMD(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        const QByteArray kopf = Lies(Daten(QStringLiteral("neu.md"))).split('\n').value(0);
        // From offset 50 the header holds the coordinates with three decimals and the ground level
        // with two; the \r is left over from the split.
        QCOMPARE(kopf.mid(50), QByteArray("3500.500 5800.250 GKK  123.40\r"));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        // 4.25 mm times the loaded factor 0.25.
        QVERIFY2(helfer.boxen[0].text.startsWith(QStringLiteral("Quelle    1,06 mm:")) &&
                     helfer.boxen[0].text.contains(QStringLiteral("konvertiert    1,07 mm zu:")),
                 qPrintable(helfer.boxen[0].text));

        TInfos infos;
        // Starts at a value other than 0, so the 0 checked below must have been set by the call.
        std::int32_t err = -1;
        TRecordingLink link;
        ReadMDKopfInfos(D(QStringLiteral("neu.md")), infos, err, link);
        QCOMPARE(err, 0);
        QCOMPARE(infos.Rechts, 3500.5);
        QCOMPARE(infos.Hoch, 5800.25);
        QCOMPARE(infos.Gelaende, 123.4);
    }

    // Saving, refusing a listed name, asking before a file made outside,
    // refusing an unusable name, reporting a failed write, deleting.
    void masksInTheDialog() {
        TMainForm form;
        Kopiere(QStringLiteral("semikolon.txt"));
        KonvOptionen.AusfallWerte = false;
        const QString test = Prog(QStringLiteral("Test.msk"));
        const QString extern_ = Prog(QStringLiteral("Extern.msk"));

        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("semikolon.txt")));
        TAntworten helfer;
        // Runs as one step across five saves. Each click on SB_MSK_save returns only after its
        // name dialog and the box that may follow have been answered, so the next line sees the
        // result. The queue below must keep the order of these clicks.
        helfer.Dann(ImDialog([&](TASCII_MD_Form* f) {
                  QCOMPARE(Masken(f), QStringList());
                  f->NumSpinEdit1->SetValue(12);
                  f->SB_MSK_save->click();   // "Test"
                  QCOMPARE(Masken(f), QStringList{"Test.msk"});
                  QCOMPARE(f->CB_MSKDatei->currentIndex(), -1);
                  QVERIFY(Lies(test).split('\n').value(1).startsWith("12        ; Startzeile"));

                  f->SB_MSK_save->click();   // "Test" again: refused
                  {
                      QFile a(extern_);
                      // Made behind the dialog's back: the name is not in the list, so saving is
                      // not refused as for "Test" but asks before overwriting.
                      QVERIFY(a.open(QIODevice::WriteOnly));
                      a.write("alt");
                  }
                  f->SB_MSK_save->click();   // "Extern": asked, "Nein"
                  QCOMPARE(Lies(extern_), QByteArray("alt"));
                  f->SB_MSK_save->click();   // "a:b": refused
                  // A directory of that name makes the write fail. The error box comes without a
                  // question before it.
                  QDir().mkdir(Prog(QStringLiteral("Kaputt.msk")));   // a directory: no mask
                  f->SB_MSK_save->click();   // "Kaputt": cannot be written
                  // Extern.msk exists on disk but is not listed: a save that was declined, refused
                  // or failed adds nothing to the list.
                  QCOMPARE(Masken(f), QStringList{"Test.msk"});

                  // Moves the field away from the saved 12, so that loading has a visible effect.
                  f->NumSpinEdit1->SetValue(3);
                  f->CB_MSKDatei->setCurrentIndex(0);
                  f->SB_MSK_load->click();
                  QCOMPARE(f->NumSpinEdit1->Value(), 12);
                  // Deletes without asking; a question would turn up in unerwartet or use up a
                  // step.
                  f->SB_MSK_delete->click();
                  QVERIFY(!QFile::exists(test));
                  QCOMPARE(Masken(f), QStringList());
                  f->CancelButton->click();
              }))
            .Dann(MaskenName(QStringLiteral("Test")))
            .Dann(MaskenName(QStringLiteral("Test")))
            .Box(QMessageBox::Ok)
            .Dann(MaskenName(QStringLiteral("Extern")))
            .Box(QMessageBox::No)
            .Dann(MaskenName(QStringLiteral("a:b")))
            .Box(QMessageBox::Ok)
            .Dann(MaskenName(QStringLiteral("Kaputt")))
            .Box(QMessageBox::Ok);
        StarteAsciiToMD(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(helfer.boxen.size(), std::size_t{4});
        QCOMPARE(helfer.boxen[0].text, Box("Maskenname schon vergeben.\rBitte Maske erst l\xF6schen."));
        QCOMPARE(helfer.boxen[1].icon, QMessageBox::Question);
        QVERIFY(helfer.boxen[1].text.startsWith(QStringLiteral("Die Maske Extern.msk ist schon vorhanden.")));
        QCOMPARE(helfer.boxen[2].icon, QMessageBox::Critical);
        QVERIFY(helfer.boxen[2].text.contains(QStringLiteral("a:b")));
        QCOMPARE(helfer.boxen[3].icon, QMessageBox::Critical);
        QVERIFY(helfer.boxen[3].text.startsWith(QStringLiteral("Die Maske konnte nicht gespeichert werden")));
        // The failed save has left the directory as it was.
        QVERIFY(QDir(Prog(QStringLiteral("Kaputt.msk"))).exists());
        // Nothing half-written stays beside the masks.
        QCOMPARE(QDir(Prog(QString())).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Extern.msk"});
    }
};

// Creates the QApplication and runs the private slots in the order they are declared. The moc file
// below is needed because the Q_OBJECT class stands in this .cpp and not in a header.
QTEST_MAIN(TestAsciiForm)
#include "test_asciiform.moc"
