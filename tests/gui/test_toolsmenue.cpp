// The commands of the "Tools" menu and the about box, each started from the
// main window's menu: binary MD to text end to end with scripted file
// dialogs, the three date tools with their shared memory, and the about box.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "converters/binmdtext.h"
#include "foundation/ansi.h"
#include "foundation/datetime.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "foundation/speicherstatus.h"
#include "foundation/waitwindows.h"
#include "dateihilfe.h"
#include "modalhelfer.h"
#include "shell/aboutbox.h"
#include "shell/dateidialoge.h"
#include "shell/datumtools.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "widgets/gradientbutton.h"

using namespace px;

namespace {

// The trailing slash belongs to the value, because file names are appended to it directly.
const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/binmd/");

// Counted at namespace scope because a free function serves as the beep hook and has no object to
// count in; init() sets it back to 0 before each test.
int gBeeps = 0;
void ZaehleBeep(int) { ++gBeeps; }

// A failed QVERIFY leaves only this helper, so the calling test carries on with the failure
// recorded. The file is closed by the QFile destructor on return, which gets the bytes to disk
// before a command reads them.
void Schreibe(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The menu command, as the user starts it.
void Starte(TMainForm& form, const QStringList& pfad) {
    // The search goes down one menu level per part of pfad: it begins with the menu bar's entries
    // and swaps the list for those of the submenu just found. pfad needs at least one part, else
    // treffer stays null. Texts are compared whole, including the ampersand of the shortcut.
    QList<QAction*> actions = form.menuBar()->actions();
    QAction* treffer = nullptr;
    for (const QString& teil : pfad) {
        // Reset at each level, so that a part not found cannot pass with the match of the level
        // above.
        treffer = nullptr;
        for (QAction* a : actions)
            if (a->text() == teil) treffer = a;
        QVERIFY2(treffer, qPrintable(pfad.join(QLatin1Char('>'))));
        // A part without a submenu leaves the list as it is, which is the normal case for the last
        // part.
        if (QMenu* m = QMenu::menuInAction(treffer)) actions = m->actions();
    }
    // trigger() does nothing on a disabled action; without this check the test would fail later,
    // with a misleading missing dialog.
    QVERIFY(treffer->isEnabled());
    // The command runs inside this call, modal windows included. Scripted dialogs and box answers
    // must therefore be set up before Starte, and the results can be checked right after it.
    treffer->trigger();
}

const QStringList kBinaer = {QStringLiteral("&Tools"), QStringLiteral("Dateikonvertierung Binär --> ASCII")};
const QStringList kDatumTageszahl = {QStringLiteral("&Tools"), QStringLiteral("Datum --> Tageszahl")};
const QStringList kTageszahlDatum = {QStringLiteral("&Tools"), QStringLiteral("Tageszahl --> Datum")};
const QStringList kTageZwischen = {QStringLiteral("&Tools"), QStringLiteral("Tage zwischen ...")};

// The dialog of the next modal step as its class; a wrong one fails the test.
template <class T>
std::function<void(QWidget*)> Im(std::function<void(T*)> f) {
    // f is captured by value because the step runs later, when the parameter of Im no longer
    // exists.
    return [f](QWidget* w) {
        auto* t = qobject_cast<T*>(w);
        if (!t) {
            // qFail only records the failure; the foreign window still has to be closed, or its
            // modal loop would keep the test waiting.
            QTest::qFail("another window came", __FILE__, __LINE__);
            w->close();
            return;
        }
        f(t);
        // A failed QCOMPARE inside f returns from f alone and skips the rest of the step,
        // including its closing click. Rejecting a dialog that is still visible lets the command
        // return even then.
        if (t->isVisible()) t->reject();
    };
}

// Presses Escape the moment a wait note shows.
class EscapeBeimWarten : public QObject {
public:
    // Limits the filter to one key press and tells the test afterwards that a wait note really
    // appeared.
    bool gedrueckt = false;

protected:
    // Installed on the application, the filter sees the events of other objects too, hence the
    // check of event type and class. It returns false so that the event still reaches its
    // receiver.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && !gedrueckt && qobject_cast<TMeldung1*>(o)) {
            // Set before the click, because the key events pass through this same filter.
            gedrueckt = true;
            QTest::keyClick(static_cast<QWidget*>(o), Qt::Key_Escape);
        }
        return false;
    }
};

// Built from GetJetzt, the clock function of the foundation code, and read anew at each call.
QDate Heute() {
    TDatumZeit jetzt;
    GetJetzt(jetzt);
    return QDate(jetzt.Jahr, jetzt.Monat, jetzt.Tag);
}

}  // namespace

// The date tools keep their memory in the globals AktDatumBeimStart, LetzteTageszahl and
// LetztesJahr, which outlive a single test. A test that depends on one of them has to set it
// before the tool is shown.
class TestToolsMenue : public QObject {
    Q_OBJECT

    QTemporaryDir progDir_;
    // Held by pointer so that init() can replace it: each test and each data row gets an empty
    // directory, and the old one is removed with its content.
    std::unique_ptr<QTemporaryDir> daten_;

    QString Daten(const QString& name) const { return daten_->filePath(name); }
    // The same path as Daten, as the std::string that the dialog script takes.
    std::string D(const QString& name) const { return PfadAusQt(Daten(name)); }

private slots:
    // Runs once before the tests. The program path names a file that is never created; its last
    // part, regendaten, is what the about box shows in its title.
    void initTestCase() {
        QVERIFY(progDir_.isValid());
        SetzeProgrammPfad(PfadAusQt(progDir_.filePath(QStringLiteral("regendaten"))));
        // Error texts are read from px.err, so a copy is placed in the directory of the program
        // path.
        QVERIFY(QFile::copy(QStringLiteral(REGEN_FIXTURE_DIR "/../../data/px.err"),
                            progDir_.filePath(QStringLiteral("px.err"))));
        SetBeepHook(&ZaehleBeep);
    }

    void init() {
        daten_ = std::make_unique<QTemporaryDir>();
        QVERIFY(daten_->isValid());
        gBeeps = 0;
    }

    // Runs after a failed test as well, so a US locale set by one test does not reach the next.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    // ---------------------------------------------------------------- binary MD

    // The binary fixture (NUL blanks, CR-only records, a stray control byte,
    // a last record without CR, ^Z and NUL padding) becomes the golden MD
    // text but its last line, the E record never ended by a CR; the target
    // is proposed beside the source as its name + ".md".
    void binaryToGoldenText() {
        TMainForm form;
        // A directory that serves only as a marker: it must come back as the start directory of
        // the source dialog, while the target dialog starts beside the source.
        PfadMD = "/nirgends/";
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("regen.bin"), Daten(QStringLiteral("regen.bin"))));
        TDialogSkript skript;
        // The source is answered with its full path, the target with a bare name. The result is
        // then looked for in the data directory, so the bare name has to be taken relative to the
        // target dialog's start directory.
        skript.Datei(D(QStringLiteral("regen.bin"))).Datei("regen.md");
        TModalHelfer helfer;
        // Two boxes in this order: the note on the record not written, then the success message.
        helfer.Box(QMessageBox::Ok).Box(QMessageBox::Ok);
        Starte(form, kBinaer);

        // Checked first, because its message names the windows nobody had scripted and so explains
        // the failures that would follow.
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(skript.Aufrufe().size(), std::size_t{2});
        const TDialogAufruf& q = skript.Aufrufe()[0];
        QCOMPARE(q.Dialog, std::string("Open"));
        // Program texts are single-byte strings in which ä is E4. The escape ends at the r, which
        // is no hex digit; a following letter from a to f would be taken into it.
        QCOMPARE(q.Title, std::string("Quelldatei (MD-bin\xE4r)"));
        QCOMPARE(q.Filter, std::string("MD-Dateien (*.dat,*.md,*.reg)|*.dat;*.md;*.reg|Alle Dateien (*.*)|*.*"));
        QCOMPARE(q.InitialDir, std::string("/nirgends/"));
        const TDialogAufruf& z = skript.Aufrufe()[1];
        QCOMPARE(z.Dialog, std::string("Save"));
        QCOMPARE(z.Title, std::string("Zieldatei (MD-ASCII)"));
        // Here *.md comes first, in the source filter *.dat does.
        QCOMPARE(z.Filter, std::string("MD-Dateien (*.md, *.dat,*.reg)|*.md;*.dat;*.reg|Alle Dateien (*.*)|*.*"));
        // QTemporaryDir gives its path without a final slash, the dialog gets one.
        QCOMPARE(z.InitialDir, PfadAusQt(daten_->path()) + "/");
        QCOMPARE(z.FileName, std::string("regen.md"));

        const QByteArray golden = Lies(kFixtures + QStringLiteral("regen.md"));
        const QByteArray eZeile = "AB12 02012001090000E\r\n";
        // chopped() cuts by length alone, here 22 bytes: 20 characters plus CR and LF. This check
        // makes sure that they are the E record and nothing else.
        QVERIFY(golden.endsWith(eZeile));
        QCOMPARE(Lies(Daten(QStringLiteral("regen.md"))), golden.chopped(eZeile.size()));
        // The end line had no line end of its own: not written, and said so.
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        QCOMPARE(helfer.boxen[0].text,
                 QStringLiteral("Der letzte Satz hat kein Zeilenende und wurde nicht geschrieben: "
                                "\"AB12 02012001090000E\"\nDatei: ") +
                     Daten(QStringLiteral("regen.bin")) + QStringLiteral("\n"));
        QCOMPARE(helfer.boxen[1].icon, QMessageBox::Information);
        QCOMPARE(helfer.boxen[1].text,
                 QStringLiteral("Datei: \n") + Daten(QStringLiteral("regen.md")) +
                     QStringLiteral("\nerfolgreich erstellt.\n"));
        // Neither the note nor the success message beeps, unlike the refusals in the next tests.
        QCOMPARE(gBeeps, 0);
    }

    void missingSourceGivesItsBoxAndNoFile() {
        TMainForm form;
        TDialogSkript skript;
        // One answer is enough: the missing source ends the command before the target dialog
        // opens.
        skript.Datei(D(QStringLiteral("fehlt.bin")));
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok);
        Starte(form, kBinaer);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(skript.Aufrufe().size(), std::size_t{1});
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(helfer.boxen[0].text,
                 QStringLiteral("Datei: ") + Daten(QStringLiteral("fehlt.bin")) +
                     QStringLiteral("\nnicht gefunden !\n"));
        // The box has only the information icon, yet it comes with a beep.
        QCOMPARE(gBeeps, 1);
        // Nothing may be left behind, not even an empty target.
        QVERIFY(QDir(daten_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    // A source 'x.md' is proposed as its own target: refused with 101 before
    // anything is written.
    void proposedNameOfAnMDSourceIsRefused() {
        TMainForm form;
        // The length 7 is given because the text contains NUL bytes; without it QByteArray would
        // stop after AB12. With the 5000 characters and the last CR the source has 5008 bytes.
        const QByteArray inhalt = QByteArray("AB12\0\0\r", 7) + QByteArray(5000, 'y') + "\r";
        Schreibe(Daten(QStringLiteral("x.md")), inhalt);
        TDialogSkript skript;
        // The bare name leads back to the source itself.
        skript.Datei(D(QStringLiteral("x.md"))).Datei("x.md");
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok);
        Starte(form, kBinaer);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(skript.Aufrufe()[1].FileName, std::string("x.md"));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Critical);
        // Only the number at the start and the file name at the end are fixed; the wording between
        // them is left open.
        QVERIFY2(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 101: ")), qPrintable(helfer.boxen[0].text));
        QVERIFY(helfer.boxen[0].text.endsWith(QStringLiteral("\n\nDatei: ") + Daten(QStringLiteral("x.md"))));
        QCOMPARE(gBeeps, 1);
        // Byte for byte the old content: the source must not have been truncated by opening it as
        // the target.
        QCOMPARE(Lies(Daten(QStringLiteral("x.md"))), inhalt);
        // Hidden files are listed too, so a leftover temporary file with a leading dot would show.
        QCOMPARE(QDir(daten_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("x.md")});
    }

    // Escape during the conversion: error 5000, not the success message, and
    // no target.
    void escapeGives5000AndNoTarget() {
        TMainForm form;
        // A single record of 10000 characters that does end with a CR, so the note on an unended
        // last record cannot add a second box.
        Schreibe(Daten(QStringLiteral("gross.bin")), QByteArray(10000, 'x') + "\r");
        EscapeBeimWarten escape;
        // The wait note is created inside the command and cannot be reached from here, so the
        // filter watches the whole application while the command runs.
        qApp->installEventFilter(&escape);
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("gross.bin"))).Datei("gross.md");
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok);
        Starte(form, kBinaer);
        qApp->removeEventFilter(&escape);

        // Without this, an error 5000 with some other cause could pass for the effect of the key.
        QVERIFY(escape.gedrueckt);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Critical);
        QVERIFY2(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 5000:")), qPrintable(helfer.boxen[0].text));
        QVERIFY(helfer.boxen[0].text.contains(QStringLiteral("unvollständige Zieldatei wurde entfernt")));
        QCOMPARE(QDir(daten_->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("gross.bin")});
    }

    void cancelledDialogsEndSilently() {
        TMainForm form;
        Schreibe(Daten(QStringLiteral("a.bin")), "A\r");
        // No box is scripted, so one that comes in either round ends up in unerwartet.
        TModalHelfer helfer;
        // Round 1 cancels the source dialog, round 2 the target dialog. The number is at the same
        // time the count of dialogs expected.
        for (int abbruchBei : {1, 2}) {
            // A new script for each round, so that the count of calls starts at 0.
            TDialogSkript skript;
            if (abbruchBei == 1)
                skript.Abbruch();
            else
                skript.Datei(D(QStringLiteral("a.bin"))).Abbruch();
            Starte(form, kBinaer);
            QCOMPARE(skript.Aufrufe().size(), std::size_t(abbruchBei));
        }
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(QDir(daten_->path()).entryList(QDir::Files), QStringList{QStringLiteral("a.bin")});
    }

    // ---------------------------------------------------------------- date tools

    void dateToDayNumber_data() {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("tageszahl");
        // Leap year: 31 + 29 + 1 = 61, shown with three digits. In the common year 2031 the same
        // day is 31 + 28 + 1 = 60.
        QTest::newRow("01.03.2000") << QDate(2000, 3, 1) << QStringLiteral("061");
        QTest::newRow("31.12.2001") << QDate(2001, 12, 31) << QStringLiteral("365");
        QTest::newRow("31.12.2000") << QDate(2000, 12, 31) << QStringLiteral("366");
        QTest::newRow("a year after 2020") << QDate(2031, 3, 1) << QStringLiteral("060");
        QTest::newRow("the last year") << QDate(2047, 12, 31) << QStringLiteral("365");
    }

    void dateToDayNumber() {
        QFETCH(QDate, datum);
        QFETCH(QString, tageszahl);
        TDatumInTageszahl f;
        // Read when the window is shown, so setting it after the constructor is early enough. With
        // 1 the tool opens on today, whatever pair is stored.
        AktDatumBeimStart = 1;
        f.show();
        // No button is pressed: the change of the date alone must update label and memory.
        f.DateTimePicker1->setDate(datum);
        // Fails if the range of the date field does not admit the row's date.
        QCOMPARE(f.DateTimePicker1->date(), datum);
        QCOMPARE(f.Label3->text(), tageszahl);
        // toInt reads base 10, so the leading zero of 061 does no harm.
        QCOMPARE(LetzteTageszahl, tageszahl.toInt());
        QCOMPARE(LetztesJahr, datum.year());
        QCOMPARE(f.DateTimePicker1->text(), datum.toString(QStringLiteral("dd.MM.yyyy")));
    }

    void dayNumberToDate_data() {
        QTest::addColumn<int>("tageszahl");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QString>("datum");   // empty: refused
        // January and February of 2004 have 31 + 29 = 60 days, so day 60 is still in February; in
        // 2005 they have 59 and it is the first of March.
        QTest::newRow("60 in 2004") << 60 << 2004 << QStringLiteral("29.02.2004");
        QTest::newRow("60 in 2005") << 60 << 2005 << QStringLiteral("01.03.2005");
        QTest::newRow("366 in 2005") << 366 << 2005 << QString();
        QTest::newRow("a year after 2020") << 366 << 2032 << QStringLiteral("31.12.2032");
        QTest::newRow("the last year") << 1 << 2047 << QStringLiteral("01.01.2047");
    }

    void dayNumberToDate() {
        QFETCH(int, tageszahl);
        QFETCH(int, jahr);
        QFETCH(QString, datum);
        // A valid start pair, day 1 of 2004, gives each row the same known state before its
        // changes.
        LetzteTageszahl = 1;
        LetztesJahr = 2004;
        TTageszahlInDatum f;
        f.show();
        QCOMPARE(f.Label3->text(), QStringLiteral("01.01.2004"));
        TModalHelfer helfer;
        // Scripted before the values are set, because the box opens inside setValue.
        if (datum.isEmpty()) helfer.Box(QMessageBox::Ok);
        // The year goes first. For 366 in 2005 this stores day 1 of 2005 and then refuses the day,
        // one box in all. The other way round, 366 would be accepted for 2004 and the refusal
        // would come with the year.
        f.SpinEdit2->setValue(jahr);
        f.SpinEdit1->setValue(tageszahl);
        // Zero means that each scripted box has really come.
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        // A spin box clamps values outside its range without a word; this shows that the year was
        // taken as given.
        QCOMPARE(f.SpinEdit2->value(), jahr);
        if (datum.isEmpty()) {
            QCOMPARE(helfer.boxen.size(), std::size_t{1});
            QCOMPARE(helfer.boxen[0].icon, QMessageBox::Critical);
            QCOMPARE(helfer.boxen[0].text, QStringLiteral("Fehler: Tag zu groß oder zu klein !"));
            QCOMPARE(f.Label3->text(), QStringLiteral("?????"));
            // The memory keeps the last valid pair: day 1 of the year set before.
            QCOMPARE(LetzteTageszahl, 1);
            QCOMPARE(LetztesJahr, jahr);
        } else {
            QCOMPARE(f.Label3->text(), datum);
            QCOMPARE(LetzteTageszahl, tageszahl);
            QCOMPARE(LetztesJahr, jahr);
        }
        // "Neu berechnen" computes once more, with the same result.
        if (datum.isEmpty()) helfer.Box(QMessageBox::Ok);
        f.BerechnenButton->click();
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(f.Label3->text(), datum.isEmpty() ? QStringLiteral("?????") : datum);
    }

    // Opening sets both spin edits before it computes: a stored 366 of a
    // leap year never meets the common year shown before.
    void opensWithTheStoredPairAsAWhole() {
        TTageszahlInDatum f;
        LetzteTageszahl = 1;
        LetztesJahr = 2005;
        // The first showing puts day 1 and the year 2005 into the edits. The second one then has
        // old values to replace: if it computed after setting only the day, it would meet 366 in
        // 2005 and bring the error box.
        f.show();
        f.hide();
        LetzteTageszahl = 366;
        LetztesJahr = 2004;
        // Without scripted steps, so any box counts as unexpected.
        TModalHelfer helfer;
        f.show();
        // Lets work queued by show() run before the check for boxes.
        QCoreApplication::processEvents();
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(f.Label3->text(), QStringLiteral("31.12.2004"));
        // An intermediate computation would have stored another pair here.
        QCOMPARE(LetzteTageszahl, 366);
        QCOMPARE(LetztesJahr, 2004);
    }

    // The memory from one tool to the other and back, each opened from the
    // menu, on a desktop whose short date form is not German.
    void memoryBetweenTheTwoTools() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TMainForm form;
        // With 1 the first tool must ignore the stored pair, day 1 of 2001, and open on today.
        AktDatumBeimStart = 1;
        LetzteTageszahl = 1;
        LetztesJahr = 2001;
        TModalHelfer helfer;
        // The three steps answer the three Starte calls below, in this order. Each one checks what
        // the tool before it left in the memory.
        helfer
            .Dann(Im<TDatumInTageszahl>([](TDatumInTageszahl* f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Konvertierung Datum ---> Tageszahl"));
                QVERIFY(f->CheckBox1->isChecked());
                QCOMPARE(f->DateTimePicker1->date(), Heute());
                // Clearing the box makes the next opening of this tool use the stored pair, which
                // the third step relies on.
                f->CheckBox1->click();
                // 31 + 28 + 31 + 10 = 100.
                f->DateTimePicker1->setDate(QDate(2005, 4, 10));
                QCOMPARE(f->Label3->text(), QStringLiteral("100"));
                QCOMPARE(f->DateTimePicker1->text(), QStringLiteral("10.04.2005"));
                f->Button1->click();
            }))
            .Dann(Im<TTageszahlInDatum>([](TTageszahlInDatum* f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Konvertierung Tageszahl ---> Datum"));
                QCOMPARE(f->SpinEdit1->value(), 100);
                QCOMPARE(f->SpinEdit2->value(), 2005);
                QCOMPARE(f->Label3->text(), QStringLiteral("10.04.2005"));
                // Changing the year first passes through day 100 of 2031, a valid pair, so no
                // error box interrupts the step.
                f->SpinEdit2->setValue(2031);
                f->SpinEdit1->setValue(60);
                QCOMPARE(f->Label3->text(), QStringLiteral("01.03.2031"));
                f->Button1->click();
            }))
            .Dann(Im<TDatumInTageszahl>([](TDatumInTageszahl* f) {
                QVERIFY(!f->CheckBox1->isChecked());
                // Day 60 of 2031, stored by the second tool, is turned back into a date.
                QCOMPARE(f->DateTimePicker1->date(), QDate(2031, 3, 1));
                QCOMPARE(f->DateTimePicker1->text(), QStringLiteral("01.03.2031"));
                QCOMPARE(f->Label3->text(), QStringLiteral("060"));
                // A date typed day, month, year, committed with Enter (which
                // also closes the window by its default button): a year
                // before the two-digit window stays in its century.
                f->DateTimePicker1->setSelectedSection(QDateTimeEdit::DaySection);
                // Only digits are typed: the field moves on to the next section once day and month
                // are full.
                QTest::keyClicks(f->DateTimePicker1, QStringLiteral("15081930"));
                QCOMPARE(f->DateTimePicker1->text(), QStringLiteral("15.08.1930"));
                QTest::keyClick(f->DateTimePicker1, Qt::Key_Return);
                // 212 days up to the end of July plus 15.
                QCOMPARE(f->Label3->text(), QStringLiteral("227"));
                QVERIFY(!f->isVisible());
            }));
        Starte(form, kDatumTageszahl);
        QCOMPARE(AktDatumBeimStart, 0);
        QCOMPARE(LetzteTageszahl, 100);
        QCOMPARE(LetztesJahr, 2005);
        Starte(form, kTageszahlDatum);
        QCOMPARE(LetzteTageszahl, 60);
        QCOMPARE(LetztesJahr, 2031);
        Starte(form, kDatumTageszahl);
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(LetzteTageszahl, 227);
        QCOMPARE(LetztesJahr, 1930);
        QCOMPARE(AktDatumBeimStart, 0);
    }

    // A stored pair that is no date (from a hand-edited settings file) opens
    // the first tool with today; a valid one with its date, the check box
    // cleared.
    void storedPairThatIsNoDateOpensWithToday_data() {
        QTest::addColumn<int>("tageszahl");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QDate>("datum");
        const QDate heute = Heute();
        // The first four rows must fall back to today, each for its own reason; the last is the
        // valid counterpart.
        QTest::newRow("day 0") << 0 << 2005 << heute;
        QTest::newRow("day 367") << 367 << 2004 << heute;
        QTest::newRow("day 366 of a common year") << 366 << 2005 << heute;
        // Day 10 exists in 2100, so this row tests the limit of the year, not of the day.
        QTest::newRow("year 2100") << 10 << 2100 << heute;
        QTest::newRow("day 366 of a leap year") << 366 << 2004 << QDate(2004, 12, 31);
    }

    void storedPairThatIsNoDateOpensWithToday() {
        QFETCH(int, tageszahl);
        QFETCH(int, jahr);
        QFETCH(QDate, datum);
        // With 0 the tool looks at the stored pair at all.
        AktDatumBeimStart = 0;
        LetzteTageszahl = tageszahl;
        LetztesJahr = jahr;
        TModalHelfer helfer;
        TDatumInTageszahl f;
        f.show();
        // The unusable pair is replaced silently, without an error box.
        QVERIFY(helfer.unerwartet.isEmpty());
        QCOMPARE(f.DateTimePicker1->date(), datum);
        QCOMPARE(f.Label3->text(), QString::number(datum.dayOfYear()).rightJustified(3, QLatin1Char('0')));
        // Falling back to today does not check the box for the user.
        QVERIFY(!f.CheckBox1->isChecked());
        // The unusable pair is overwritten as well, so it is gone from the memory after one
        // opening.
        QCOMPARE(LetzteTageszahl, datum.dayOfYear());
        QCOMPARE(LetztesJahr, datum.year());
    }

    // Checking the box takes today at once.
    void checkBoxTakesToday() {
        AktDatumBeimStart = 0;
        LetzteTageszahl = 100;
        LetztesJahr = 2005;
        TDatumInTageszahl f;
        f.show();
        QCOMPARE(f.DateTimePicker1->date(), QDate(2005, 4, 10));
        f.CheckBox1->click();
        QCOMPARE(AktDatumBeimStart, 1);
        QCOMPARE(f.DateTimePicker1->date(), Heute());
        QCOMPARE(LetzteTageszahl, Heute().dayOfYear());
        QCOMPARE(LetztesJahr, Heute().year());
        // Unchecking clears the flag again, so both directions are written at the click and not
        // only on closing.
        f.CheckBox1->click();
        QCOMPARE(AktDatumBeimStart, 0);
    }

    void daysBetween() {
        TMainForm form;
        TModalHelfer helfer;
        helfer.Dann(Im<TTageZwischenForm>([](TTageZwischenForm* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Anzahl der Tage zwischen ..."));
            // The tool opens on yesterday and today, hence a difference of 1.
            QCOMPARE(f->DateTimePicker2->date(), Heute());
            QCOMPARE(f->DateTimePicker1->date(), Heute().addDays(-1));
            QCOMPARE(f->Label3->text(), QStringLiteral("1"));

            f->DateTimePicker1->setDate(QDate(2005, 1, 10));
            // The later date as date 2's: exchanged, without the change
            // handler running again on the way.
            QSignalSpy eins(f->DateTimePicker1, &QDateEdit::dateChanged);
            // Both spies are created after the first setDate and therefore see only the change
            // that follows.
            QSignalSpy zwei(f->DateTimePicker2, &QDateEdit::dateChanged);
            f->DateTimePicker2->setDate(QDate(2005, 1, 1));
            // Date 1 goes from 10 to 1 January and still sends no signal; the single signal of
            // date 2 is the one of setDate itself.
            QCOMPARE(eins.count(), 0);
            QCOMPARE(zwei.count(), 1);
            QCOMPARE(f->DateTimePicker1->date(), QDate(2005, 1, 1));
            QCOMPARE(f->DateTimePicker2->date(), QDate(2005, 1, 10));
            QCOMPARE(f->Label3->text(), QStringLiteral("9"));

            // Equal dates are allowed and give 0.
            f->DateTimePicker2->setDate(QDate(2005, 1, 1));
            QCOMPARE(f->Label3->text(), QStringLiteral("0"));
            // From 1 January 2004 to 1 January 2005 the leap day is included, so 366.
            f->DateTimePicker1->setDate(QDate(2004, 1, 1));
            QCOMPARE(f->Label3->text(), QStringLiteral("366"));
            QCOMPARE(f->DateTimePicker2->text(), QStringLiteral("01.01.2005"));
            f->Button1->click();
        }));
        Starte(form, kTageZwischen);
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
    }

    // ---------------------------------------------------------------- about box

    void aboutBoxTexts() {
        TAboutBox box;
        TSpeicherStatus status;
        // 16314824 * 1024, an exact multiple, so rounding plays no part. PhysMem shows this total
        // and not the free bytes below.
        status.GesamtBytes = 16'706'379'776ull;   // 16314824 KB
        status.FreiBytes = 9'000'000'000ull;
        status.LastProzent = 45;
        box.ZeigeSpeicher(status);
        QCOMPARE(box.PhysMem->text(), QStringLiteral("16.314.824 KB"));
        QCOMPARE(box.FreeRes->text(), QStringLiteral("45 %"));
        QCOMPARE(box.Label1->text(), QStringLiteral("Verwaltung und Konvertierung von Regendaten."));
        QCOMPARE(box.Label5->text(), QStringLiteral("Stand:  November 2012,   Version:  1.26g"));
        QCOMPARE(box.Label3->text(), QStringLiteral("Verfügbarer Arbeitsspeicher:"));
        QCOMPARE(box.Label4->text(), QStringLiteral("Verwendeter Arbeitsspeicher:"));
        QCOMPARE(box.GradientButton4->text(), QStringLiteral("&OK"));
        QVERIFY(box.ProgramIcon->pixmap().isNull() == false);
        QCOMPARE(AboutTitel("TOOL", ".EXE"), QStringLiteral("Über TOOL.EXE, Version 1.26g"));

        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The text is formatted at the call with the default locale of that moment, so the same
        // figures have to be shown again to get commas.
        box.ZeigeSpeicher(status);
        QCOMPARE(box.PhysMem->text(), QStringLiteral("16,314,824 KB"));
    }

    // From the menu: the executable's name in the title, "&OK" closes, and
    // the box is gone afterwards.
    void aboutBoxFromTheMenu() {
        TMainForm form;
        TModalHelfer helfer;
        helfer.Dann(Im<TAboutBox>([](TAboutBox* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Über regendaten, Version 1.26g"));
            // The real figures of the machine appear here, so only the units can be compared.
            QVERIFY(box->PhysMem->text().endsWith(QStringLiteral(" KB")));
            QVERIFY(box->FreeRes->text().endsWith(QStringLiteral(" %")));
            box->GradientButton4->click();
            QVERIFY(!box->isVisible());
        }));
        // A path of one part: this command sits directly in the menu bar.
        Starte(form, {QStringLiteral("&Über...")});
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        // A box that stayed a child of the main window would add one more at each opening.
        QVERIFY(form.findChildren<TAboutBox*>().isEmpty());
    }
};

// Creates the QApplication the widgets need and runs the private slots in order. The .moc file is
// included because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestToolsMenue)
#include "test_toolsmenue.moc"
