// "DAT ---> ASCII-Tabelle" end to end through the main window's menu: source
// and target through the scripted file dialogs, the proposed name, the
// dialog answered in place, the table compared with its golden file, the
// messages.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "converters/dattabform.h"
#include "engines/dattab.h"
#include "foundation/ansi.h"
#include "foundation/datetime.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "dateihilfe.h"
#include "modalhelfer.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"

using namespace px;

namespace {

// The macro is joined to the subfolder at compile time, so it must expand to a string literal. The
// trailing slash lets the tests append a bare file name.
const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/dattab/");

// The table with its creation date set to the goldens' one, compared with
// its golden file; a differing table is kept under the artifacts for a look.
bool WieGolden(const QString& pfad, const QString& golden, const std::string& heuteVorher) {
    // The comparison is on bytes, since the table is in code page 437 and a detour through QString
    // could change it.
    QByteArray ist = Lies(pfad);
    // The run may pass midnight: the table then carries either the date taken before the start or
    // the one of now, so both are tried. When the two are equal, the second pass changes nothing
    // more.
    for (const std::string& heute : {heuteVorher, HeuteText()})
        ist.replace(QByteArray::fromStdString(" erstellt am: " + heute),
                    QByteArrayLiteral(" erstellt am: 24.12.2024"));
    return GleichGolden(ist, kFixtures + golden);
}

// Walks down the menus, one entry of pfad per level, and returns the action of the last one. The
// texts must match exactly, with the "&" of the shortcut. The result is null for an empty path, an
// unknown text, or an entry before the last that opens no submenu.
QAction* Befehl(QMainWindow& form, const QStringList& pfad) {
    QList<QAction*> actions = form.menuBar()->actions();
    for (qsizetype i = 0; i < pfad.size(); ++i) {
        QAction* treffer = nullptr;
        // The loop runs on after a hit, so of two entries with the same text the later one counts.
        for (QAction* a : actions)
            if (a->text() == pfad[i]) treffer = a;
        if (!treffer) return nullptr;
        if (i + 1 == pfad.size()) return treffer;
        QMenu* m = QMenu::menuInAction(treffer);
        if (!m) return nullptr;
        // Only the entries of the submenu just found are searched for the next text.
        actions = m->actions();
    }
    return nullptr;
}

// The whole conversion with its modal windows runs inside trigger(), so the file dialog script and
// the modal helper must be set up before this call, and results can be checked right after it. A
// failing QVERIFY here leaves only this function; the calling test goes on to its own checks,
// already marked as failed.
void StarteDatToTab(TMainForm& form) {
    QAction* a = Befehl(form, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("DAT-Dateien (Thies)"),
                               QStringLiteral("DAT ---> ASCII-Tabelle")});
    QVERIFY(a);
    QVERIFY(a->isEnabled());
    a->trigger();
}

// The dialog as the next modal window: f works on it; a dialog f leaves open
// is cancelled, so no test can hang.
std::function<void(QWidget*)> ImDialog(std::function<void(TDAT_TAB_Form*)> f) {
    // f is captured by copy, because the returned function is called later, when the argument of
    // ImDialog is gone.
    return [f](QWidget* w) {
        auto* form = qobject_cast<TDAT_TAB_Form*>(w);
        if (!form) {
            // An error box may have come instead of the dialog, so its text goes into the failure
            // message and tells why. The foreign window is closed, else its modal loop would keep
            // the test waiting.
            QTest::qFail(qPrintable(QStringLiteral("the table dialog did not come: ") + w->windowTitle() + QLatin1Char(' ') + (qobject_cast<QMessageBox*>(w) ? static_cast<QMessageBox*>(w)->text() : QString())), __FILE__, __LINE__);
            w->close();
            return;
        }
        f(form);
        // A failing QCOMPARE inside f returns from f before its click on a button, which is how
        // the dialog comes to be open here.
        if (form->isVisible()) form->reject();
    };
}

}  // namespace

// Each test follows the same order: copy or write the source, create the main window, script the
// file dialogs, queue the answers to the modal windows, start the command, then check messages and
// files. The program folder is shared by all tests, the data folder is not.
class TestDatTabForm : public QObject {
    Q_OBJECT

    QTemporaryDir progDir_;                 // px.err
    // Held by pointer so that init() can replace it; the old folder is deleted with its files at
    // that moment.
    std::unique_ptr<QTemporaryDir> daten_;  // sources and tables of one test

    // Only builds the path; the file need not exist, as with a table still to be written.
    QString Daten(const QString& name) const { return daten_->filePath(name); }
    std::string D(const QString& name) const { return PfadAusQt(Daten(name)); }

    // Sorted by name, so the result can be compared with a fixed list. The tests use it to show
    // that no table was left behind.
    QStringList DatenDateien() const {
        return QDir(daten_->path()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void initTestCase() {
        QVERIFY(progDir_.isValid());
        // The program path names a file, not a folder: "regendaten" itself is not created, and
        // px.err is laid beside it.
        SetzeProgrammPfad(PfadAusQt(progDir_.filePath(QStringLiteral("regendaten"))));
        QVERIFY(QFile::copy(QStringLiteral(REGEN_FIXTURE_DIR "/../../data/px.err"),
                            progDir_.filePath(QStringLiteral("px.err"))));
    }

    // Runs before every test and every data row. The empty folder is needed, since QFile::copy
    // does not overwrite: the second paper's row could not copy regen.dat into the folder of the
    // first.
    void init() {
        daten_ = std::make_unique<QTemporaryDir>();
        QVERIFY(daten_->isValid());
    }

    // The main window reads its settings when created: the start
    // directories are set after it.
    std::unique_ptr<TMainForm> Hauptfenster() {
        auto form = std::make_unique<TMainForm>();
        // Both are globals and keep their value between tests, so each test must come through here
        // to have them point to its own folder.
        PfadDAT = PfadTAB = PfadAusQt(daten_->path()) + "/";
        return form;
    }

    // knopf is the button's id in the paper group: 0 for A4, 1 for 12 inch, 2 for endless.
    void tableForEveryPaper_data() {
        QTest::addColumn<int>("knopf");
        QTest::addColumn<QString>("golden");
        QTest::newRow("A4") << 0 << QStringLiteral("a4.tab");
        QTest::newRow("12 inch") << 1 << QStringLiteral("zoll12.tab");
        QTest::newRow("endless") << 2 << QStringLiteral("endlos.tab");
    }

    // Source, the proposed name taken, the dialog with its defaults, the
    // paper chosen, the golden table and the success message.
    void tableForEveryPaper() {
        QFETCH(int, knopf);
        QFETCH(QString, golden);
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("regen.dat"), Daten(QStringLiteral("regen.dat"))));
        auto form = Hauptfenster();
        TDialogSkript skript;
        // The answers are used up in order: the first file dialog gets the source, the second the
        // target.
        skript.Datei("regen.dat").Datei("010203_0.TAB");
        TModalHelfer helfer;
        helfer
            .Dann(ImDialog([this, knopf](TDAT_TAB_Form* f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Angaben zur Konvertierung DAT --> ASCII-Tabelle"));
                // The length of the temporary path differs between machines, so the expected label
                // is computed with the same shortening to 60 characters instead of being written
                // out.
                QCOMPARE(f->Label9->text(), FromAnsi(KurzPfad(ToAnsi(Daten(QStringLiteral("regen.dat"))), 60)));
                QCOMPARE(f->Label10->text(),
                         FromAnsi(KurzPfad(ToAnsi(Daten(QStringLiteral("010203_0.TAB"))), 60)));
                QCOMPARE(f->MaskEdit1->text().trimmed(), QStringLiteral("000"));
                QCOMPARE(f->MaskEdit2->text(), QString());
                QCOMPARE(f->RadioGroup1->title(), QStringLiteral("Papierformat"));
                QStringList items;
                for (QAbstractButton* b : f->RadioGroup1Items->buttons()) items << b->text();
                QCOMPARE(items, (QStringList{QStringLiteral(" A4 Einzel"), QStringLiteral(" 12\" Einzel"),
                                             QStringLiteral(" Endlos")}));
                // Endless paper is preset. In the third row the click below therefore hits a
                // button already checked, which leaves it checked.
                QCOMPARE(f->RadioGroup1Items->checkedId(), 2);
                f->RadioGroup1Items->button(knopf)->click();
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        // Taken before the start, so that WieGolden knows the date on both sides of a midnight.
        const std::string heute = HeuteText();
        StarteDatToTab(*form);

        // Checked first, because a window nobody expected usually explains the failures that would
        // follow.
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        // QCOMPARE leaves the test when the count differs, so the accesses to [0] and [1] below
        // stay within the list.
        QCOMPARE(skript.Aufrufe().size(), std::size_t{2});
        const TDialogAufruf& q = skript.Aufrufe()[0];
        QCOMPARE(q.Dialog, std::string("Open"));
        QCOMPARE(q.Title, std::string("Quelldatei (DAT)"));
        QCOMPARE(q.Filter, std::string("DAT-Dateien (*.dat)|*.dat|Alle Dateien (*.*)|*.*"));
        QCOMPARE(q.InitialDir, PfadDAT);
        const TDialogAufruf& z = skript.Aufrufe()[1];
        QCOMPARE(z.Dialog, std::string("Save"));
        QCOMPARE(z.Title, std::string("Zieldatei (ASCII-Tabelle)"));
        QCOMPARE(z.Filter, std::string("ASCII-Datei (*.tab,*.asc,*.txt)|*.tab;*.asc;*.txt|"
                                       "Alle Dateien (*.*)|*.*"));
        QCOMPARE(z.InitialDir, PfadTAB);
        // The name stood in the save dialog before the script answered: it is the tool's proposal,
        // and the script merely takes it over.
        QCOMPARE(z.FileName, std::string("010203_0.TAB"));

        QVERIFY(WieGolden(Daten(QStringLiteral("010203_0.TAB")), golden, heute));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(helfer.boxen[0].text,
                 AnzeigeText("Datei: \r" + ToAnsi(Daten(QStringLiteral("010203_0.TAB"))) +
                             "\rerfolgreich erstellt.\r"));
    }

    // A DAT file must begin with a data line: without a period there is
    // error 20, no target is asked for and nothing is written.
    void sourceWithoutPeriod() {
        QFile f(Daten(QStringLiteral("leer.dat")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The second line is a complete data line, so it is the empty first line alone that makes
        // the source unreadable.
        f.write("\r\n00000001 0.1 01.02.03 10:00:00\r\n");
        // Closing flushes the buffer; the tool opens the file by itself and must find the bytes on
        // disk.
        f.close();
        auto form = Hauptfenster();
        TDialogSkript skript;
        skript.Datei("leer.dat");
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok);
        StarteDatToTab(*form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        // One call means that the source was asked for and the save dialog did not come.
        QCOMPARE(skript.Aufrufe().size(), std::size_t{1});
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        // The text compared below is in Windows-1252, where \xFC is "ü". Its literal is split
        // after the escape, because the following "f" would be read as another hex digit.
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Critical);
        // The tool writes no protocol: its message names none.
        QVERIFY2(helfer.boxen[0].text.startsWith(
                     Box("Fehler 20: Die Quelldatei wurde nicht erkannt, ihr Zeitraum ist nicht lesbar, "
                         "oder die Pr\xFC" "fung ihrer Daten hat Fehler gefunden.\r\rDatei: ")),
                 qPrintable(helfer.boxen[0].text));
        QVERIFY2(!helfer.boxen[0].text.contains(QStringLiteral("Protokoll")), qPrintable(helfer.boxen[0].text));
        QCOMPARE(DatenDateien(), QStringList{QStringLiteral("leer.dat")});
    }

    // The source chosen as the target: refused with 101, the source unchanged.
    void targetIsTheSource() {
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("regen.dat"), Daten(QStringLiteral("regen.dat"))));
        const QByteArray vorher = Lies(Daten(QStringLiteral("regen.dat")));
        auto form = Hauptfenster();
        TDialogSkript skript;
        skript.Datei("regen.dat").Datei("regen.dat");
        TModalHelfer helfer;
        // The dialog is still answered with OK before the error box: the refusal comes after it,
        // not at the choice of the target.
        helfer.Dann(ImDialog([](TDAT_TAB_Form* f) { f->OKButton->click(); })).Box(QMessageBox::Ok);
        StarteDatToTab(*form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QVERIFY2(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 101:")),
                 qPrintable(helfer.boxen[0].text));
        // The list of names alone would not notice a source that was emptied or overwritten, so
        // its bytes are compared too.
        QCOMPARE(Lies(Daten(QStringLiteral("regen.dat"))), vorher);
        QCOMPARE(DatenDateien(), QStringList{QStringLiteral("regen.dat")});
    }

    // Cancelling the dialog ends silently; the next run shows the defaults
    // again, whatever was typed before.
    void cancelEndsSilently() {
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("regen.dat"), Daten(QStringLiteral("regen.dat"))));
        auto form = Hauptfenster();
        TDialogSkript skript;
        // Four answers for two runs, source and target each time.
        skript.Datei("regen.dat").Datei("010203_0.TAB").Datei("regen.dat").Datei("010203_0.TAB");
        TModalHelfer helfer;
        helfer
            .Dann(ImDialog([](TDAT_TAB_Form* f) {
                // All three inputs are moved away from their defaults, so that a value carried
                // over would show in the second run.
                f->MaskEdit1->setText(QStringLiteral("AB"));
                f->MaskEdit2->setText(QStringLiteral("Süd"));
                f->RadioGroup1Items->button(0)->click();
                f->CancelButton->click();
            }))
            .Dann(ImDialog([](TDAT_TAB_Form* f) {
                QCOMPARE(f->MaskEdit1->text().trimmed(), QStringLiteral("000"));
                QCOMPARE(f->MaskEdit2->text(), QString());
                QCOMPARE(f->RadioGroup1Items->checkedId(), 2);
                f->CancelButton->click();
            }));
        // Both runs use the same main window, as a user would start the command twice in one
        // session.
        StarteDatToTab(*form);
        StarteDatToTab(*form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        // Nothing left open proves that the dialog came a second time and its checks really ran.
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QVERIFY(helfer.boxen.empty());
        QCOMPARE(DatenDateien(), QStringList{QStringLiteral("regen.dat")});
    }

    // Station and name typed in, in Windows-1252, reach the table in code
    // page 437; both are trimmed.
    void stationAndNameReachTheTable() {
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("kurz.dat"), Daten(QStringLiteral("kurz.dat"))));
        auto form = Hauptfenster();
        TDialogSkript skript;
        skript.Datei("kurz.dat").Datei("t.tab");
        TModalHelfer helfer;
        helfer
            .Dann(ImDialog([](TDAT_TAB_Form* f) {
                // The field is preset with "000", which must go before the keys arrive. Typing
                // sends real key events, so the field's own input rules apply, which setText would
                // partly pass by.
                f->MaskEdit1->clear();
                QTest::keyClicks(f->MaskEdit1, QStringLiteral("A12"));
                f->MaskEdit2->setText(QStringLiteral("  Kläranlage Süd "));
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        StarteDatToTab(*form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        // Splitting at the line feed leaves the carriage return at the end of each line, hence the
        // \r in the expected text.
        const QList<QByteArray> zeilen = Lies(Daten(QStringLiteral("t.tab"))).split('\n');
        QVERIFY(zeilen.size() > 3);
        // In code page 437 \xB3 is the frame's vertical bar, \x84 "ä" and \x81 "ü"; the literal is
        // split before "d", which is a hex digit as well. The text takes 45 bytes, 27 blanks fill
        // it to 72, and the closing bar is the 73rd.
        QCOMPARE(zeilen[2], QByteArray("\xB3 Regenschreiber Station: A12: Kl\x84ranlage S\x81" "d") +
                                QByteArray(27, ' ') + QByteArray("\xB3\r"));
    }
};

// Creates the QApplication that the widgets need. The moc output is included below because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestDatTabForm)
#include "test_dattabform.moc"
