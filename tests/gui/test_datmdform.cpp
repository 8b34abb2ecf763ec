// "1x DAT ---> 1x MD" and "n x DAT ---> 1 x MD" end to end through the main
// window's menu, files chosen through the test file dialogs, every window
// answered in place; and the shared MD-output dialog on its own.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "converters/datmdform.h"
#include "converters/tomdform.h"
#include "engines/spalten.h"
#include "foundation/ansi.h"
#include "foundation/datetime.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "foundation/waitwindows.h"
#include "dateihilfe.h"
#include "koordhilfe.h"
#include "menuhelfer.h"
#include "modalhelfer.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "widgets/ledmeter.h"
#include "widgets/spinedit.h"

using namespace px;

namespace {

// The trailing slash is part of the constant, so a bare fixture name can be appended.
// QStringLiteral joins the macro and the text while compiling, which needs REGEN_FIXTURE_DIR to be
// a string literal.
const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/dat/");

// pfad is a full path to the file just produced, golden a bare name below the fixture folder. The
// two arguments are not interchangeable.
bool WieGolden(const QString& pfad, const QString& golden) {
    return GleichGolden(Lies(pfad), kFixtures + golden);
}

// Counted up by the hook set in initTestCase and set back to 0 in init, so a count belongs to one
// test function or one data row. A test that runs the menu twice sees the sum of both runs.
int gBeeps = 0;

// The menu command, as the user starts it.
void Menue(TMainForm& form, const QString& eintrag) {
    // The path goes menu, submenu, entry, and its texts must match the captions of the main window
    // exactly.
    QAction* a = Befehl(form, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("DAT-Dateien (Thies)"),
                               eintrag});
    // A failed check in a helper returns from the helper only; the calling test goes on and fails
    // again at its own checks. This one must stand before isEnabled(), which would follow a null
    // pointer.
    QVERIFY2(a, qPrintable(eintrag));
    QVERIFY(a->isEnabled());
    // The command runs inside this call, modal windows included. Answers for the file dialogs and
    // windows must therefore be queued before Menue is called, and the results can be checked
    // right after it.
    a->trigger();
}

// The MD-output dialog as the next modal window: f works on it; a dialog f
// leaves open is cancelled, so no test can hang.
std::function<void(QWidget*)> ImToMD(std::function<void(TToMD_Form*)> f) {
    // f is copied into the returned function, so it may be a temporary. What f itself captures by
    // reference has to live until the menu command or Ausfuehren has returned.
    return [f](QWidget* w) {
        auto* form = qobject_cast<TToMD_Form*>(w);
        if (!form) {
            // qFail only records the failure and does not leave the function. The window is closed
            // and the return made by hand, since a modal window left open would keep the test
            // waiting.
            QTest::qFail("the MD-output dialog did not come", __FILE__, __LINE__);
            w->close();
            return;
        }
        f(form);
        // After a click on OK or cancel the dialog is no longer visible and nothing is done. A
        // QCOMPARE that fails in f leaves f early with the dialog still open; this line then ends
        // it.
        if (form->isVisible()) form->reject();
    };
}

// The same guard as ImToMD for the question asked at a junction of two files: wrong window closed,
// failure recorded, and a dialog that f did not answer rejected.
std::function<void(QWidget*)> ImVerkn(std::function<void(TDAT_MD_Verkn_Form*)> f) {
    return [f](QWidget* w) {
        auto* form = qobject_cast<TDAT_MD_Verkn_Form*>(w);
        if (!form) {
            QTest::qFail("the overlap and gap dialog did not come", __FILE__, __LINE__);
            w->close();
            return;
        }
        f(form);
        if (form->isVisible()) form->reject();
    };
}

// Station 'A12', name 'Thies', the interval item given, OK.
std::function<void(QWidget*)> Station(int intervallItem) {
    return ImToMD([intervallItem](TToMD_Form* f) {
        f->MaskEdit1->setText(QStringLiteral("A12"));
        f->MaskEdit2->setText(QStringLiteral("Thies"));
        // The item is the button's id, not the minutes: 2 picks 5 minutes and 6 picks 30.
        // typedTextsToTheHeader_data lists the minutes for the ids 0 to 6.
        f->RadioGroup1Items->button(intervallItem)->click();
        // OK comes last because it closes the dialog with the values it then holds. Whatever a
        // test wants to check or set besides must be done before Station's function is called.
        f->OKButton->click();
    });
}

// Presses Escape the moment a wait note shows.
class EscapeBeimWarten : public QObject {
protected:
    // Installed on the application object, the filter sees the events of all its widgets before
    // they are delivered, so the test needs no pointer to a note that the program creates itself.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && !gedrueckt_ && qobject_cast<TMeldung1*>(o)) {
            // Set before the key is sent: keyClick delivers its events at once, and they pass
            // through this same filter. The flag also limits the filter to one Escape for the
            // first note that shows.
            gedrueckt_ = true;
            QTest::keyClick(static_cast<QWidget*>(o), Qt::Key_Escape);
        }
        // False lets each event go on to its receiver, so the note is still shown as usual.
        return false;
    }

private:
    bool gedrueckt_ = false;
};

}  // namespace

// Drives the DAT to MD commands the way a user would: a test puts fixtures into a fresh folder,
// queues the file choices in a TDialogSkript and the window answers in a TModalHelfer, triggers
// the menu entry, and then looks at the recorded boxes, the files left in the folder and the
// beeps. The later tests open TToMD_Form directly and check what it returns. The conversion
// options, the start folders and the beep counter are global, so tests set or reset what they rely
// on.
class TestDatMD : public QObject {
    Q_OBJECT

    QTemporaryDir progDir_;
    // Held by pointer because init replaces it before each test: destroying the old QTemporaryDir
    // removes its folder with the files in it. progDir_ in contrast lasts for the whole run.
    std::unique_ptr<QTemporaryDir> daten_;

    // Full path of a name in the test's folder, as Qt wants it. D gives the same path as the
    // std::string that the scripted dialogs and the converters take.
    QString Daten(const QString& name) const { return daten_->filePath(name); }
    std::string D(const QString& name) const { return PfadAusQt(Daten(name)); }
    // The fixture keeps its name. QFile::copy does not overwrite, so copying the same fixture
    // twice within one test fails here.
    void Kopiere(const QString& fixture) { QVERIFY(QFile::copy(kFixtures + fixture, Daten(fixture))); }
    // The start directories, once the main window has read its settings.
    void Pfade() { PfadDAT = PfadMD = PfadAusQt(daten_->path() + QStringLiteral("/")); }
    // The files in the test's folder in name order, the proof that nothing was left behind or
    // lost. Capitals sort before small letters, which is why a_blanks.LOG stands before
    // a_blanks.dat in the expected lists. Hidden files are not listed.
    QStringList Namen() const { return QDir(daten_->path()).entryList(QDir::Files, QDir::Name); }
    // The three join fixtures, chosen as C, A, B.
    std::vector<std::string> CAB() {
        // Also copies the fixtures, so the files exist only after this call. A test that reads one
        // of them beforehand, or calls CAB twice, would fail.
        for (const char* n : {"c_ohne_ende.dat", "a_blanks.dat", "b_lf.dat"}) Kopiere(QString::fromLatin1(n));
        return {D(QStringLiteral("c_ohne_ende.dat")), D(QStringLiteral("a_blanks.dat")),
                D(QStringLiteral("b_lf.dat"))};
    }

private slots:
    // Runs once before all tests. The program path points into a temporary folder, and px.err is
    // put beside it under the name it has in the data folder.
    void initTestCase() {
        QVERIFY(progDir_.isValid());
        SetzeProgrammPfad(PfadAusQt(progDir_.filePath(QStringLiteral("regendaten"))));
        QVERIFY(QFile::copy(QStringLiteral(REGEN_FIXTURE_DIR "/../../data/px.err"),
                            progDir_.filePath(QStringLiteral("px.err"))));
        // The hook ignores its argument, so beeps of any kind count the same.
        SetBeepHook([](int) { ++gBeeps; });
    }

    // Qt Test calls this before each test function and again before each data row, so rows do not
    // see each other's files.
    void init() {
        daten_ = std::make_unique<QTemporaryDir>();
        QVERIFY(daten_->isValid());
        gBeeps = 0;
    }

    // ---------------------------------------------------------- one file

    // One DAT file to a golden MD file, at 5 and at 30 minutes; running
    // totals switched on for ASCII files change nothing.
    void oneFileToGoldenMD_data() {
        // item is the id of the interval button, summen the state of the running totals option
        // before the run, golden the file the result must equal.
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("summen");
        QTest::addColumn<QString>("golden");
        QTest::newRow("5 minutes") << 2 << false << QStringLiteral("regen_5min.md");
        QTest::newRow("30 minutes") << 6 << false << QStringLiteral("regen_30min.md");
        // Same item and same golden file as the first row; only the option differs. Equal output
        // is therefore the proof that the option has no effect here.
        QTest::newRow("running totals on") << 2 << true << QStringLiteral("regen_5min.md");
    }

    void oneFileToGoldenMD() {
        QFETCH(int, item);
        QFETCH(bool, summen);
        QFETCH(QString, golden);
        TMainForm form;
        Pfade();
        KonvOptionen.Summenwerte = summen;
        // Deliberately not the blank that is expected after the run. Without this the later check
        // of Trenner could pass although the command never set it.
        KonvOptionen.Trenner = "\t";
        Kopiere(QStringLiteral("regen.dat"));

        TDialogSkript skript;
        // The answers are used in the order they are queued: first the source, then the target.
        skript.Datei(D(QStringLiteral("regen.dat"))).Datei(D(QStringLiteral("regen.md")));
        TModalHelfer helfer;
        // The handler first checks the state in which the dialog opens, then fills it in.
        // Capturing by reference works because Menue does not return before the handler has run.
        helfer.Dann(ImToMD([&](TToMD_Form* f) {
                  QCOMPARE(f->windowTitle(), QStringLiteral("Angaben zur Konvertierung"));
                  QCOMPARE(f->Label9->text(), Daten(QStringLiteral("regen.dat")));
                  // In a run with one file the target is asked for after this dialog, so the label
                  // can only announce it.
                  QCOMPARE(f->Label10->text(), QStringLiteral("... wird später abgefragt."));
                  QCOMPARE(f->MaskEdit1->text(), QStringLiteral("000"));
                  QCOMPARE(f->RadioGroup1Items->checkedId(), 0);
                  QCOMPARE(f->RadioGroup2Items->checkedId(), 0);
                  QCOMPARE(f->MaskEdit6->text(), QStringLiteral("0,000"));
                  QCOMPARE(f->MaskEdit8->text(), QStringLiteral("0,00"));
                  QVERIFY(!f->GB_NAufteilung->isVisible());
                  QVERIFY(!f->GB_LExtran->isVisible());
                  // Station returns a function; calling it with f works on the dialog already open
                  // instead of queueing another one.
                  Station(item)(f);
              }))
            .Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("1x DAT ---> 1x MD"));

        // Checked first because a window nobody expected explains the failures that would follow,
        // and its text is printed.
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        // Zero means that each queued answer was used, so no window the test expects stayed away.
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(skript.Aufrufe().size(), std::size_t{2});
        const TDialogAufruf& quelle = skript.Aufrufe()[0];
        QCOMPARE(quelle.Dialog, std::string("Open"));
        QCOMPARE(quelle.Title, std::string("Quelldatei (DAT)"));
        QCOMPARE(quelle.Filter, std::string("DAT-Dateien (*.dat)|*.dat|Alle Dateien (*.*)|*.*"));
        QCOMPARE(quelle.InitialDir, PfadDAT);
        // The second call comes after the MD-output dialog, so the suggested name can use the
        // station typed there: 01 and 05 for the first of May, A12, the digit 0, and 05 again in
        // the extension.
        const TDialogAufruf& ziel = skript.Aufrufe()[1];
        QCOMPARE(ziel.Title, std::string("Zieldatei (MD)"));
        QCOMPARE(ziel.Filter, std::string("MD-Dateien (*.dat,*.md,*.??m,*.reg)|*.dat;*.md;*.??m;*.reg|"
                                          "Alle Dateien (*.*)|*.*"));
        // Day and month of the start, the station, the free digit; the year.
        QCOMPARE(ziel.FileName, std::string("0105A120.05m"));

        QVERIFY(WieGolden(Daten(QStringLiteral("regen.md")), golden));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        // The expected text is written with \r; Box turns it into the form in which the message
        // box shows it, with \n, as the endsWith checks in other tests spell out.
        QCOMPARE(helfer.boxen[0].text,
                 Box("Datei: \r" + D(QStringLiteral("regen.md")) + "\rerfolgreich erstellt.\r"));
        // The protocol takes the name of the source with the ending LOG and lies beside it.
        QVERIFY(QFile::exists(Daten(QStringLiteral("regen.LOG"))));
        // The layout stays for the ASCII dialog; the user's choice of running
        // totals stays too.
        QCOMPARE(KonvOptionen.Trenner, std::string(" "));
        QCOMPARE(KonvOptionen.DatumSpalte, 3);
        // The rows use only the items 2 and 6, so whatever is not 2 stands for 30 minutes.
        QCOMPARE(KonvOptionen.Intervall, item == 2 ? 5 : 30);
        QCOMPARE(KonvOptionen.Summenwerte, summen);
        QCOMPARE(gBeeps, 0);
    }

    // The target named as the source: refused before anything is written.
    void oneFileTargetIsSourceIs101() {
        TMainForm form;
        Pfade();
        Kopiere(QStringLiteral("regen.dat"));
        // Read before the run so that the source can be compared byte for byte afterwards.
        const QByteArray vorher = Lies(Daten(QStringLiteral("regen.dat")));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("regen.dat"))).Datei(D(QStringLiteral("regen.dat")));
        TModalHelfer helfer;
        helfer.Dann(Station(2)).Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("1x DAT ---> 1x MD"));

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QVERIFY(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 101:")));
        QCOMPARE(Lies(Daten(QStringLiteral("regen.dat"))), vorher);
        // Neither a protocol nor any other file may have appeared: the refusal comes before the
        // source is checked or converted.
        QCOMPARE(Namen(), QStringList{QStringLiteral("regen.dat")});
        // This refusal beeps once. The command for several files refuses the same mistake without
        // a beep, see manyFilesTargetIsASourceIs101.
        QCOMPARE(gBeeps, 1);
    }

    // A source that is no DAT file: 20, without a beep; a missing one: 100
    // with a beep.
    void oneFileUnreadableOrMissing() {
        TMainForm form;
        Pfade();
        // Opened for writing and closed at once, this leaves a file of zero bytes, which exists
        // but holds no record.
        QFile leer(Daten(QStringLiteral("leer.dat")));
        QVERIFY(leer.open(QIODevice::WriteOnly));
        leer.close();
        TDialogSkript skript;
        // Only a source is scripted, because the run has to fail before it asks for a target.
        skript.Datei(D(QStringLiteral("leer.dat")));
        TModalHelfer helfer;
        helfer.Dann(Station(2)).Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("1x DAT ---> 1x MD"));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QVERIFY(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 20:")));
        QCOMPARE(gBeeps, 0);

        // Script and helper are used again, and the recorded boxes add up: the second run's box is
        // number 1 of 2. No MD-output dialog is queued this time, since a missing file is refused
        // before it.
        skript.Datei(D(QStringLiteral("fehlt.dat")));
        helfer.Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("1x DAT ---> 1x MD"));
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        QVERIFY(helfer.boxen[1].text.startsWith(QStringLiteral("Fehler 100:")));
        // The sum of both runs. It was 0 after the first, so the beep belongs to the missing file.
        QCOMPARE(gBeeps, 1);
    }

    // ---------------------------------------------------------- many files

    // Chosen C, A, B with a gap of 25 hours before C: joined A, B, C after
    // "Fortfahren"; the temporary file is gone, its protocol stays.
    void threeFilesJoinedInTimeOrder() {
        TMainForm form;
        Pfade();
        const std::vector<std::string> cab = CAB();
        TDialogSkript skript;
        // The files are passed in the order C, A, B. The result can match only if the command
        // sorts them by their times.
        skript.Dateien(cab).Datei(D(QStringLiteral("abc.md")));
        TModalHelfer helfer;
        helfer
            .Dann(ImVerkn([](TDAT_MD_Verkn_Form* f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Lücke zwischen den Dateien"));
                // B ends on 03.05. at 10:00 and C starts on 04.05. at 11:00, which makes 25 hours.
                // Hours are not carried over into days.
                QCOMPARE(f->Label1->text(), QStringLiteral("Lücke von: 25:00:00  [HH:MM:SS]"));
                // The labels name the earlier file first, whatever the order of choice. Only one
                // such dialog is queued, so the junction between A and B must pass without a
                // question.
                QCOMPARE(f->Label2->text(), QStringLiteral("b_lf.dat"));
                QCOMPARE(f->Label3->text(), QStringLiteral("c_ohne_ende.dat"));
                QCOMPARE(f->Label4->text(), QStringLiteral("Zwischen den Dateien gibt es eine Lücke."));
                QCOMPARE(f->Label6->text(), QStringLiteral("Empfehlung: Fortfahren"));
                // B 02.05. 06:30 to 03.05. 10:00, C 04.05. 11:00 to 12:00: 53.5 hours.
                QCOMPARE(f->LEDMeter1->Section2Value(), 62);
                // B lasts 27.5 hours, the gap 25 and C one. B therefore ends at 27.5/53.5 and the
                // gap at 52.5/53.5 of the whole; the expected 62 and 118 are these shares of 120
                // steps, 61.7 and 117.8, rounded.
                QCOMPARE(f->LEDMeter2->Section2Value(), 62);
                QCOMPARE(f->LEDMeter2->Section3Value(), 118);
                QCOMPARE(f->LEDMeter2->Colors()->Section2(), clYellow);
                QCOMPARE(f->LEDMeter2->Colors()->Section3(), clLime);
                f->OKButton->click();
            }))
            .Dann(ImToMD([this](TToMD_Form* f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Angaben zur DAT==>MD-Konvertierung"));
                // The dialog names the earliest source, not the temporary file into which the
                // three were joined.
                QCOMPARE(f->Label9->text(), Daten(QStringLiteral("a_blanks.dat")));
                // Here the label stays empty, unlike in the run with one file, which announces a
                // later question.
                QCOMPARE(f->Label10->text(), QString());
                Station(2)(f);
            }))
            .Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("n x DAT ---> 1 x MD"));

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(skript.Aufrufe()[0].Dialog, std::string("OpenMulti"));
        QCOMPARE(skript.Aufrufe()[0].Title, std::string("Auswahl der Quelldateien (DAT)"));
        // The suggested name carries the start of A, the earliest file, although C was chosen
        // first.
        QCOMPARE(skript.Aufrufe()[1].FileName, std::string("0105A120.05m"));
        QVERIFY(WieGolden(Daten(QStringLiteral("abc.md")), QStringLiteral("abc_5min.md")));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].text,
                 Box("Datei: \r" + D(QStringLiteral("abc.md")) + "\rerfolgreich erstellt.\r"));
        // The protocol beside the earliest source and named after it.
        QCOMPARE(Namen(), (QStringList{QStringLiteral("a_blanks.LOG"), QStringLiteral("a_blanks.dat"),
                                       QStringLiteral("abc.md"), QStringLiteral("b_lf.dat"),
                                       QStringLiteral("c_ohne_ende.dat")}));
        QCOMPARE(gBeeps, 0);
    }

    // Without a DAT folder the temporary file goes beside the MD file, not
    // into the working directory, and nothing of it stays.
    void noDatFolderNothingLeftInTheWorkingDirectory() {
        TMainForm form;
        Pfade();
        // Must follow Pfade, which sets both folders. PfadMD keeps its value, so only the DAT
        // folder is unknown to the command.
        PfadDAT.clear();
        QTemporaryDir arbeit;
        QVERIFY(arbeit.isValid());
        const QString vorher = QDir::currentPath();
        // With an empty folder as working directory, any file written under a bare name would show
        // up there.
        QVERIFY(QDir::setCurrent(arbeit.path()));
        TDialogSkript skript;
        skript.Dateien(CAB()).Datei(D(QStringLiteral("abc.md")));
        TModalHelfer helfer;
        helfer.Dann(ImVerkn([](TDAT_MD_Verkn_Form* f) { f->OKButton->click(); }))
            .Dann(Station(2))
            .Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("n x DAT ---> 1 x MD"));
        // Set back before the first check, because a failed check leaves the test at once and
        // later tests would then start in a folder that has been removed.
        QDir::setCurrent(vorher);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QVERIFY(helfer.boxen[0].text.endsWith(QStringLiteral("erfolgreich erstellt.\n")));
        QVERIFY(WieGolden(Daten(QStringLiteral("abc.md")), QStringLiteral("abc_5min.md")));
        // Hidden files are asked for as well, so a leftover cannot escape the check through its
        // name.
        QVERIFY(QDir(arbeit.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QCOMPARE(Namen(), (QStringList{QStringLiteral("a_blanks.LOG"), QStringLiteral("a_blanks.dat"),
                                       QStringLiteral("abc.md"), QStringLiteral("b_lf.dat"),
                                       QStringLiteral("c_ohne_ende.dat")}));
    }

    // A fault in the joined data: the check's message names the protocol
    // with its full path, the error names the source and its own line.
    void faultNamedAgainstItsSource_data() {
        // dritte is the latest file of the three and zweite the middle one; a_blanks.dat is the
        // earliest in both rows. zusatz holds %1 for the test's folder, which is not known until
        // the row runs.
        QTest::addColumn<QString>("dritte");
        QTest::addColumn<QString>("zweite");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QString>("zusatz");
        QTest::newRow("time going back in the second source")
            << QStringLiteral("c_ohne_ende.dat") << QStringLiteral("b_rueckwaerts.dat")
            << QStringLiteral("Fehler 20:") << QStringLiteral("Datei: %1a_blanks.LOG");
        QTest::newRow("faulty amount on the last line")
            << QStringLiteral("c_wert.dat") << QStringLiteral("b_lf.dat") << QStringLiteral("Fehler 30:")
            << QStringLiteral("Datei: %1c_wert.dat\nZeile: 3");
    }

    void faultNamedAgainstItsSource() {
        QFETCH(QString, dritte);
        QFETCH(QString, zweite);
        QFETCH(QString, fehler);
        QFETCH(QString, zusatz);
        TMainForm form;
        Pfade();
        for (const QString& n : {dritte, QStringLiteral("a_blanks.dat"), zweite}) Kopiere(n);
        TDialogSkript skript;
        // Again chosen latest, earliest, middle, so the fault has to be traced through the sorted
        // and joined data back to its own file.
        skript.Dateien({D(dritte), D(QStringLiteral("a_blanks.dat")), D(zweite)})
            .Datei(D(QStringLiteral("ziel.md")));
        TModalHelfer helfer;
        // The gap before the third file exists in both rows and has to be accepted before the
        // joined data is checked. The two boxes after it are the check's message and the error
        // itself.
        helfer.Dann(ImVerkn([](TDAT_MD_Verkn_Form* f) { f->OKButton->click(); }))
            .Dann(Station(2))
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("n x DAT ---> 1 x MD"));

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        const QString dir = daten_->path() + QStringLiteral("/");
        QCOMPARE(helfer.boxen[0].text, QStringLiteral("Fehler beim Datencheck !\nSiehe Protokolldatei: \n") + dir +
                                           QStringLiteral("a_blanks.LOG\n"));
        QVERIFY2(helfer.boxen[1].text.startsWith(fehler), qPrintable(helfer.boxen[1].text));
        QVERIFY2(helfer.boxen[1].text.endsWith(QStringLiteral("\n\n") + zusatz.arg(dir)),
                 qPrintable(helfer.boxen[1].text));
        // The temporary name means nothing to the user and is gone by the time the box is read.
        QVERIFY(!helfer.boxen[1].text.contains(QStringLiteral("TmpDAT")));
        // Written in name order, the middle file before the third. The protocol stays; the
        // temporary file and the target do not exist.
        QCOMPARE(Namen(), (QStringList{QStringLiteral("a_blanks.LOG"), QStringLiteral("a_blanks.dat"), zweite,
                                       dritte}));
    }

    // An overlap of less than a day: the records read twice are passed over
    // and Return continues; records that differ advise to stop, and Return
    // stops.
    void smallOverlapAnsweredWithReturn_data() {
        // fortfahren is the advice expected from the dialog, and at the same time what Return must
        // do.
        QTest::addColumn<QString>("zweite");
        QTest::addColumn<bool>("fortfahren");
        QTest::newRow("read out twice") << QStringLiteral("ueber_2.dat") << true;
        QTest::newRow("other records") << QStringLiteral("ueber_2_anders.dat") << false;
    }

    void smallOverlapAnsweredWithReturn() {
        QFETCH(QString, zweite);
        QFETCH(bool, fortfahren);
        TMainForm form;
        Pfade();
        Kopiere(QStringLiteral("ueber_1.dat"));
        Kopiere(zweite);
        TDialogSkript skript;
        // The later file is chosen first, so here too the order has to come from the times.
        skript.Dateien({D(zweite), D(QStringLiteral("ueber_1.dat"))}).Datei(D(QStringLiteral("ziel.md")));
        TModalHelfer helfer;
        helfer.Dann(ImVerkn([fortfahren](TDAT_MD_Verkn_Form* f) {
            QCOMPARE(f->Label1->text(), QStringLiteral("Überschneidung um:  02:00:00  [HH:MM:SS]"));
            QCOMPARE(f->Label6->text(), fortfahren ? QStringLiteral("Empfehlung: Fortfahren")
                                                   : QStringLiteral("Empfehlung: Abbrechen"));
            // Three records are present in both files for the overlapping two hours. If they
            // differ, no number is given but the reason for the advice to stop.
            QCOMPARE(f->Label5->text(), fortfahren
                                            ? QStringLiteral("Doppelt ausgelesene Sätze werden übersprungen: 3")
                                            : QStringLiteral("Die Sätze im überschneidenden Zeitraum weichen "
                                                             "voneinander ab."));
            // Read while the dialog is open, but compared only after the key press: a failed
            // comparison leaves the handler, and Return would never be sent.
            const bool okStandard = f->OKButton->isDefault();
            QTest::keyClick(f, Qt::Key_Return);
            QCOMPARE(okStandard, fortfahren);
        }));
        // Continuing leads on to the MD-output dialog and the success box. Stopping ends with two
        // boxes, and the scripted target is then never asked for.
        if (fortfahren)
            helfer.Dann(Station(2)).Box(QMessageBox::Ok);
        else
            helfer.Box(QMessageBox::Ok).Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("n x DAT ---> 1 x MD"));

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        if (!fortfahren) {
            QCOMPARE(helfer.boxen[0].text, QStringLiteral("Abbruch durch Anwender.\n"));
            QVERIFY(helfer.boxen[1].text.startsWith(QStringLiteral("Fehler 5000:")));
            // The stop comes before the data check, so not even a protocol is there.
            QCOMPARE(Namen(), (QStringList{QStringLiteral("ueber_1.dat"), zweite}));
            return;
        }
        QVERIFY(helfer.boxen[0].text.endsWith(QStringLiteral("erfolgreich erstellt.\n")));
        // The MD file of the whole recording, read out once.
        TKonvOptionen opt;
        // From here the reference file is made by calling the engine directly, with the 5 minutes
        // that Station(2) picks in the dialog.
        SetzeDatOptionen(opt, 5);
        TMD_Kopf kopf;
        // These values must equal what Station types, since the two MD files are compared as a
        // whole with their headers.
        kopf.Station = "A12";
        kopf.Name = "Thies";
        kopf.Aufloesung = 0;
        double summe = 0;
        // Starts at a value other than 0, so that the 0 checked below can only come from the
        // engine.
        int fehler = -1;
        // A folder of its own, because the reference files would otherwise turn up in the list of
        // Namen.
        QTemporaryDir ganz;
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("ueber_ganz.dat"), ganz.filePath(QStringLiteral("ganz.dat"))));
        ConvertAsciiToMD(PfadAusQt(ganz.filePath(QStringLiteral("ganz.dat"))),
                         PfadAusQt(ganz.filePath(QStringLiteral("ganz.md"))), DatEngineOptionen(opt), kopf,
                         summe, fehler);
        QCOMPARE(fehler, 0);
        // Equality byte for byte shows that the records read out twice were neither added twice
        // nor lost.
        QCOMPARE(Lies(Daten(QStringLiteral("ziel.md"))), Lies(ganz.filePath(QStringLiteral("ganz.md"))));
        QCOMPARE(Namen(), (QStringList{QStringLiteral("ueber_1.LOG"), QStringLiteral("ueber_1.dat"), zweite,
                                       QStringLiteral("ziel.md")}));
    }

    // The dialog's default button follows each junction's advice, also when
    // the one dialog of the run shows junctions one after the other.
    void junctionDialogDefaultButtonFollowsAdvice() {
        // The six numbers are day, month, year, hour, minute and second, first for the start and
        // then for the end. This recording runs from the first to the fourth of May.
        const TFileZeitRec a{"/d/a.dat", {1, 5, 5, 0, 0, 0}, {4, 5, 5, 0, 0, 0}};
        // Starts on 3 May at 12:00 while the first recording ends on 4 May at 0:00: an overlap of
        // twelve hours, less than a day, where the comparison of the records decides.
        const TFileZeitRec halberTag{"/d/b.dat", {3, 5, 5, 12, 0, 0}, {7, 5, 5, 0, 0, 0}};
        TDatDoppelt gleich, anders;
        // Both stand for a comparison that was carried out; only gleich found the records to be
        // the same. A null pointer in the cases below means that no comparison is passed.
        gleich.Geprueft = anders.Geprueft = gleich.Gleich = true;
        gleich.Saetze = 4;
        struct Fall {
            TFileZeitRec b;
            const TDatDoppelt* doppelt;
            bool fortfahren;
        } const faelle[] = {
            {{"/d/b.dat", {2, 5, 5, 0, 0, 0}, {6, 5, 5, 0, 0, 0}}, nullptr, false},   // overlap of two days
            {{"/d/b.dat", {6, 5, 5, 0, 0, 0}, {7, 5, 5, 0, 0, 0}}, nullptr, true},    // gap of two days
            {halberTag, &anders, false},   // half a day of other records
            {halberTag, &gleich, true},    // half a day read out twice
        };
        // One form for all cases on purpose. The expected advice alternates between stop and
        // continue, so a default button left over from the case before would be noticed.
        TDAT_MD_Verkn_Form form;
        for (const Fall& f : faelle) {
            const TDatNaht naht = BewerteDatNaht(a, f.b, f.doppelt);
            // The advice is checked before the dialog, which separates a wrong judgement from a
            // wrong button.
            QCOMPARE(naht.Fortfahren, f.fortfahren);
            TModalHelfer helfer;
            QWidget* fokus = nullptr;
            helfer.Dann([&](QWidget* w) {
                // The focus has to be read before Return is sent, because the key closes the
                // dialog. It is compared after Frage has returned.
                fokus = QApplication::focusWidget();
                QTest::keyClick(w, Qt::Key_Return);
                // If Return had no effect, this closes the window so that Frage can come back and
                // the checks report it.
                if (w->isVisible()) w->close();
            });
            // Frage returns the user's answer. As Return presses the default button, the answer
            // must equal the advice.
            QCOMPARE(form.Frage(naht), f.fortfahren);
            QCOMPARE(helfer.Offen(), std::size_t{0});
            // Button and null pointer differ, so the check also fails if no widget had the focus.
            QCOMPARE(fokus, static_cast<QWidget*>(f.fortfahren ? form.OKButton : form.CancelButton));
        }
    }

    // "Abbrechen" at the gap: the user's stop, then error 5000; nothing left.
    void abbrechenAtTheGap() {
        TMainForm form;
        Pfade();
        TDialogSkript skript;
        // No target is scripted: the junctions are judged before the command asks for one.
        skript.Dateien(CAB());
        TModalHelfer helfer;
        helfer.Dann(ImVerkn([](TDAT_MD_Verkn_Form* f) { f->CancelButton->click(); }))
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("n x DAT ---> 1 x MD"));

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        QCOMPARE(helfer.boxen[0].text, QStringLiteral("Abbruch durch Anwender.\n"));
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(helfer.boxen[1].text, QStringLiteral("Fehler 5000: Abbruch durch Anwender..."));
        // Only the sources are left, without protocol or temporary file.
        QCOMPARE(Namen(), (QStringList{QStringLiteral("a_blanks.dat"), QStringLiteral("b_lf.dat"),
                                       QStringLiteral("c_ohne_ende.dat")}));
    }

    // Escape while the files are joined: 5000, no temporary file.
    void escapeWhileJoining() {
        TMainForm form;
        Pfade();
        TDialogSkript skript;
        skript.Dateien(CAB()).Datei(D(QStringLiteral("abc.md")));
        TModalHelfer helfer;
        helfer.Dann(ImVerkn([](TDAT_MD_Verkn_Form* f) { f->OKButton->click(); }))
            .Dann(Station(2))
            .Box(QMessageBox::Ok);
        EscapeBeimWarten escape;
        // Only the menu run may see the filter. It is installed directly before and removed
        // directly after, so no other window of the test receives an Escape.
        qApp->installEventFilter(&escape);
        Menue(form, QStringLiteral("n x DAT ---> 1 x MD"));
        qApp->removeEventFilter(&escape);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        // One box here, against two after a stop at the gap: the note that the user stopped comes
        // only from that dialog.
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QVERIFY(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 5000:")));
        // The three sources alone; neither the temporary file nor the target nor a protocol was
        // kept.
        QCOMPARE(Namen().size(), 3);
    }

    // Fewer than two files or more than 51: a note, nothing else.
    void wrongNumberOfFiles() {
        TMainForm form;
        Pfade();
        Kopiere(QStringLiteral("regen.dat"));
        TDialogSkript skript;
        // The first run gets one file, one below the minimum.
        skript.Dateien({D(QStringLiteral("regen.dat"))});
        std::vector<std::string> viele;
        // 52 names, one above the maximum. None of these files exists, so the refusal can only
        // rest on their number and not on an attempt to open them.
        for (int i = 0; i < 52; ++i) viele.push_back(D(QStringLiteral("d%1.dat").arg(i)));
        skript.Dateien(viele);
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok).Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("n x DAT ---> 1 x MD"));
        // Each run takes the next scripted choice and the next queued box.
        Menue(form, QStringLiteral("n x DAT ---> 1 x MD"));

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        QCOMPARE(helfer.boxen[0].text, QStringLiteral("Es müssen mindestens 2 Dateien ausgewählt werden!\n"));
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(helfer.boxen[1].text, QStringLiteral("Es können höchstens 51 Dateien ausgewählt werden!\n"));
        QCOMPARE(Namen(), QStringList{QStringLiteral("regen.dat")});
    }

    // A day its month does not have: refused before any dialog, naming the
    // source.
    void impossibleDateRefusedBeforeAnyDialog() {
        TMainForm form;
        Pfade();
        Kopiere(QStringLiteral("a_blanks.dat"));
        Kopiere(QStringLiteral("datum_30feb.dat"));
        TDialogSkript skript;
        skript.Dateien({D(QStringLiteral("a_blanks.dat")), D(QStringLiteral("datum_30feb.dat"))});
        TModalHelfer helfer;
        // The first box names the file and the second gives the error number. No other window is
        // queued, so even the junction dialog would count as unexpected.
        helfer.Box(QMessageBox::Ok).Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("n x DAT ---> 1 x MD"));

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        QCOMPARE(helfer.boxen[0].text,
                 Box("Datei: \r" + D(QStringLiteral("datum_30feb.dat")) + "\rFehler in Anfangsdatum !"));
        QCOMPARE(helfer.boxen[1].text, QStringLiteral("Fehler 31: Ungültiges Datum."));
        // Only the sources were asked for; the run ended before the question for the target.
        QCOMPARE(skript.Aufrufe().size(), std::size_t{1});
    }

    // A broken start date in the second source: one box naming it, then 31.
    void brokenStartDateInSecondSource() {
        TMainForm form;
        Pfade();
        Kopiere(QStringLiteral("a_blanks.dat"));
        Kopiere(QStringLiteral("datum_kaputt.dat"));
        TDialogSkript skript;
        // The sound file comes first, so the box must name the one that failed and not simply the
        // first of the list.
        skript.Dateien({D(QStringLiteral("a_blanks.dat")), D(QStringLiteral("datum_kaputt.dat"))});
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok).Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("n x DAT ---> 1 x MD"));

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        QCOMPARE(helfer.boxen[0].text,
                 Box("Datei: \r" + D(QStringLiteral("datum_kaputt.dat")) + "\rFehler in Anfangsdatum !"));
        QCOMPARE(helfer.boxen[1].text, QStringLiteral("Fehler 31: Ungültiges Datum."));
        QCOMPARE(gBeeps, 0);
    }

    // The target named as one of the sources: 101 before the engine runs;
    // the source is unchanged and the temporary file gone.
    void manyFilesTargetIsASourceIs101() {
        TMainForm form;
        Pfade();
        TDialogSkript skript;
        skript.Dateien(CAB()).Datei(D(QStringLiteral("b_lf.dat")));
        // Has to stand after the script, because CAB copies the file into the folder as that line
        // runs.
        const QByteArray vorher = Lies(Daten(QStringLiteral("b_lf.dat")));
        TModalHelfer helfer;
        helfer.Dann(ImVerkn([](TDAT_MD_Verkn_Form* f) { f->OKButton->click(); }))
            .Dann(Station(2))
            .Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("n x DAT ---> 1 x MD"));

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QVERIFY(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 101:")));
        QCOMPARE(Lies(Daten(QStringLiteral("b_lf.dat"))), vorher);
        QCOMPARE(Namen(), (QStringList{QStringLiteral("a_blanks.dat"), QStringLiteral("b_lf.dat"),
                                       QStringLiteral("c_ohne_ende.dat")}));
        QCOMPARE(gBeeps, 0);
    }

    // All ten temporary names kept by the user, in the DAT folder and beside
    // the MD file: 102 (cannot be created) naming the last, none touched.
    void allTemporaryNamesTakenIs102() {
        TMainForm form;
        Pfade();
        const std::vector<std::string> cab = CAB();
        for (int i = 0; i <= 9; ++i) {
            // PfadDAT and PfadMD are the same folder in this test, so these ten files block the
            // names in both places.
            QFile f(Daten(QStringLiteral("TmpDAT_%1.$$$").arg(i)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file object goes out of scope with each turn of the loop, which closes the file
            // and writes the text out.
            f.write("kept");
        }
        TDialogSkript skript;
        skript.Dateien(cab).Datei(D(QStringLiteral("abc.md")));
        TModalHelfer helfer;
        helfer.Dann(ImVerkn([](TDAT_MD_Verkn_Form* f) { f->OKButton->click(); }))
            .Dann(Station(2))
            .Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("n x DAT ---> 1 x MD"));

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QVERIFY(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 102:")));
        QVERIFY(helfer.boxen[0].text.endsWith(
            QStringLiteral("\n\nDatei: ") + Daten(QStringLiteral("TmpDAT_9.$$$")) +
            QStringLiteral("\nDie zehn temporären Namen TmpDAT_0.$$$ bis TmpDAT_9.$$$ sind vergeben.")));
        // The text is read back from each file: none was overwritten or deleted during the search
        // for a free name.
        for (int i = 0; i <= 9; ++i) QCOMPARE(Lies(Daten(QStringLiteral("TmpDAT_%1.$$$").arg(i))), QByteArray("kept"));
        QVERIFY(!QFile::exists(Daten(QStringLiteral("abc.md"))));
    }

    // ---------------------------------------------------------- the dialog

    // Texts typed into the dialog, read back into the header.
    void typedTextsToTheHeader_data() {
        // koordinate goes into all three coordinate edits, and wert is the number expected from
        // each of them.
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("koordinate");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("erwarteteStation");
        QTest::addColumn<double>("wert");
        QTest::addColumn<int>("minuten");
        QTest::newRow("blanks round the station") << "  ab " << "0.000" << 0 << "ab" << 0.0 << 1;
        // The blank between the thousands is dropped and the comma read as the decimal point: 1
        // 234,5 becomes 1234.5.
        QTest::newRow("blanks and a comma") << "1" << "1 234,5" << 1 << "1" << 1234.5 << 2;
        // A text without a number gives 0 instead of an error, while the same text is kept as a
        // station.
        QTest::newRow("nothing readable") << "x" << "x" << 2 << "x" << 0.0 << 5;
        QTest::newRow("sign") << "A1" << "-12.5" << 3 << "A1" << -12.5 << 10;
        QTest::newRow("15 minutes") << "0001" << "1" << 4 << "0001" << 1.0 << 15;
        QTest::newRow("20 minutes") << "0001" << "1" << 5 << "0001" << 1.0 << 20;
        QTest::newRow("30 minutes") << "0001" << "1" << 6 << "0001" << 1.0 << 30;
    }

    void typedTextsToTheHeader() {
        QFETCH(QString, station);
        QFETCH(QString, koordinate);
        QFETCH(int, item);
        QFETCH(QString, erwarteteStation);
        QFETCH(double, wert);
        QFETCH(int, minuten);
        TToMD_Form form;
        TModalHelfer helfer;
        helfer.Dann(ImToMD([&](TToMD_Form* f) {
            // setText instead of key presses, because the rows also hold texts that typing would
            // not let through, such as the x as a coordinate.
            f->MaskEdit1->setText(station);
            f->MaskEdit6->setText(koordinate);
            f->MaskEdit7->setText(koordinate);
            f->MaskEdit8->setText(koordinate);
            // Item 1 of the second group gives the identifier ORT, which is checked below.
            f->RadioGroup2Items->button(1)->click();
            f->RadioGroup1Items->button(item)->click();
            f->OKButton->click();
        }));
        // Blocks until the queued handler has pressed a button. The result is empty after a
        // cancel, so has_value() is checked before r is used.
        const auto r = form.Ausfuehren(TToMDVorgabe{});
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QVERIFY(r.has_value());
        QCOMPARE(QString::fromStdString(r->Kopf.Station), erwarteteStation);
        QCOMPARE(r->Kopf.X, wert);
        QCOMPARE(r->Kopf.Y, wert);
        QCOMPARE(r->Kopf.Z, wert);
        QCOMPARE(r->Kopf.Kennung, std::string("ORT"));
        QCOMPARE(r->Intervall, minuten);
        QCOMPARE(r->Kopf.Aufloesung, 0);
    }

    // Coordinates typed with a comma and decimals reach the MD header with
    // the decimals its columns hold.
    void typedCoordinatesReachTheHeader() {
        TMainForm form;
        Pfade();
        Kopiere(QStringLiteral("regen.dat"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("regen.dat"))).Datei(D(QStringLiteral("regen.md")));
        TModalHelfer helfer;
        helfer.Dann(ImToMD([](TToMD_Form* f) {
                  TippeKoordinaten(f->MaskEdit6, f->MaskEdit7, f->MaskEdit8);
                  // Compared before OK, so a text changed by the edit can be told from a number
                  // changed on its way into the header.
                  QCOMPARE(Texte(f->MaskEdit6, f->MaskEdit7, f->MaskEdit8), GetippteTexte());
                  f->RadioGroup2Items->button(1)->click();
                  // Last, because it presses OK. It sets only the station, the name and the
                  // interval and leaves the coordinates as typed.
                  Station(2)(f);
              }))
            .Box(QMessageBox::Ok);
        Menue(form, QStringLiteral("1x DAT ---> 1x MD"));

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(KoordinatenImKopf(Lies(Daten(QStringLiteral("regen.md")))), GetippteKoordinaten("ORT"));
    }

    // The edits take only what their fields can hold.
    void editsRefuseOtherCharacters() {
        TToMD_Form form;
        // The edit opens with 000, which would take up room for the typed characters.
        form.MaskEdit1->clear();
        // Hyphen and underscore are refused. After a, b, c and 9 the edit is full, so the d as a
        // fifth character is dropped.
        QTest::keyClicks(form.MaskEdit1, QStringLiteral("a-b_c9d"));
        QCOMPARE(form.MaskEdit1->text(), QStringLiteral("abc9"));
        // A number of the header's range, its sign in front, three decimals
        // at most; a letter is refused.
        form.MaskEdit6->selectAll();
        // The x is refused, the minus sign then replaces the selected text, and the 7 is dropped
        // as a fourth decimal.
        QTest::keyClicks(form.MaskEdit6, QStringLiteral("x-3473500,2567"));
        QCOMPARE(form.MaskEdit6->text(), QStringLiteral("-3473500,256"));
    }

    // Each tool's group shows for its own run and is hidden after OK and
    // after "Abbruch" alike.
    void optionalGroupHiddenAfterEitherButton_data() {
        // The group travels as int and is cast back in the test, which spares the enum a
        // registration as a Qt meta type.
        QTest::addColumn<int>("gruppe");
        QTest::addColumn<bool>("ok");
        QTest::newRow("split limit, OK") << int(TToMDGruppe::NAufteilung) << true;
        QTest::newRow("split limit, Abbruch") << int(TToMDGruppe::NAufteilung) << false;
        QTest::newRow("file format, OK") << int(TToMDGruppe::LExtran) << true;
        QTest::newRow("file format, Abbruch") << int(TToMDGruppe::LExtran) << false;
    }

    void optionalGroupHiddenAfterEitherButton() {
        QFETCH(int, gruppe);
        QFETCH(bool, ok);
        // The same form is run twice below, so a group that stayed visible after the first run
        // would show in the second.
        TToMD_Form* form = ToMD_Form(nullptr);
        TToMDVorgabe v;
        v.Titel = "Angaben zur Konvertierung";
        v.Gruppe = static_cast<TToMDGruppe>(gruppe);
        v.NAufteilung = 240;
        v.NegativIstAusfall = true;
        v.StationHinweis = "Geben Sie den Stationsnamen ein. (max. 5 Zeichen)";
        // Each row shows exactly one of the two groups, so the other must be the negation of this.
        const bool aufteilung = v.Gruppe == TToMDGruppe::NAufteilung;
        TModalHelfer helfer;
        helfer.Dann(ImToMD([&](TToMD_Form* f) {
            QCOMPARE(f->GB_NAufteilung->isVisible(), aufteilung);
            QCOMPARE(f->GB_LExtran->isVisible(), !aufteilung);
            // The given values are set in both groups, also in the one that is hidden in this row.
            QCOMPARE(f->NS_NAufteilung->Value(), 240);
            QVERIFY(f->CB_NegativIstAusfall->isChecked());
            QCOMPARE(f->MaskEdit1->toolTip(), QStringLiteral("Geben Sie den Stationsnamen ein. (max. 5 Zeichen)"));
            // Comes back as Nullsaetze in the result. Ticking by code works on a hidden box too,
            // so the check holds for both groups.
            f->CB_LExtran->setChecked(true);
            (ok ? f->OKButton : f->CancelButton)->click();
        }));
        const auto r = form->Ausfuehren(v);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(r.has_value(), ok);
        if (ok) {
            QCOMPARE(r->NAufteilung, 240);
            QVERIFY(r->Nullsaetze);
            QVERIFY(r->NegativIstAusfall);
        }
        // isHidden and not isVisible: once the dialog is closed none of its children is visible,
        // and only isHidden tells that the group itself was hidden.
        QVERIFY(form->GB_NAufteilung->isHidden());
        QVERIFY(form->GB_LExtran->isHidden());
        // The next tool's run without a group shows none.
        helfer.Dann(ImToMD([](TToMD_Form* f) {
            QVERIFY(!f->GB_NAufteilung->isVisible());
            QVERIFY(!f->GB_LExtran->isVisible());
            f->CancelButton->click();
        }));
        // A default TToMDVorgabe asks for no group, and the cancel must give an empty result here
        // too.
        QVERIFY(!form->Ausfuehren(TToMDVorgabe{}).has_value());
        QCOMPARE(helfer.Offen(), std::size_t{0});
    }
};

// Creates the QApplication that the widgets need and runs the private slots as tests. The moc file
// is included after it because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_MAIN(TestDatMD)
#include "test_datmdform.moc"
