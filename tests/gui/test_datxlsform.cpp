// "DAT ---> ASCII-Spalten (z.B. EXCEL)" end to end through the main window's
// menu: files through the scripted file dialogs, the dialog answered in
// place, the table compared with its golden file, the messages.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "converters/datxlsform.h"
#include "dateihilfe.h"
#include "foundation/ansi.h"
#include "foundation/datetime.h"
#include "foundation/fontmass.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "foundation/waitwindows.h"
#include "menuhelfer.h"
#include "modalhelfer.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"

using namespace px;

namespace {

// The subfolder is joined by the compiler, so the macro must be a string literal.
const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/datxls/");
// The digits of the first date without the dots, 01.05.05 giving 010505, followed by "_0" and the
// extension.
const char* const kVorschlag = "010505_0.xln";   // regen.dat starts 01.05.05

// Returns only when the command is through, with all its dialogs and messages. Whatever answers or
// watches them must therefore exist before the call.
void Starte(TMainForm& form) {
    QAction* a = Befehl(form, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("DAT-Dateien (Thies)"),
                               QStringLiteral("DAT ---> ASCII-Spalten (z.B. EXCEL)")});
    QVERIFY(a);
    QVERIFY(a->isEnabled());
    a->trigger();
}

// The dialog as the next modal window: f works on it; a dialog f leaves
// open is cancelled, so no test can hang.
std::function<void(QWidget*)> ImDialog(std::function<void(TDAT_XLS_Form*)> f) {
    // The copy of f keeps the callback valid until the window appears, long after ImDialog has
    // returned.
    return [f](QWidget* w) {
        auto* form = qobject_cast<TDAT_XLS_Form*>(w);
        if (!form) {
            // qFail only records the failure and does not leave the function, so the window is
            // closed and the return is written out.
            QTest::qFail(qPrintable(QStringLiteral("the dialog did not come: ") + w->windowTitle()), __FILE__,
                         __LINE__);
            w->close();
            return;
        }
        f(form);
        // Still visible means that f did not reach its button, for example after a failed
        // comparison.
        if (form->isVisible()) form->reject();
    };
}

// The text of the wait note as it shows.
class Notiz : public QObject {
public:
    // Installed on the application object, the filter sees the events of every object in the main
    // thread, so the note is found without a pointer to it. The text is kept because the test can
    // look only after the conversion has ended.
    Notiz() { qApp->installEventFilter(this); }
    ~Notiz() override { qApp->removeEventFilter(this); }
    QString text;

protected:
    // Label1 is read at the show event, so the note must have its text by then. With several notes
    // the last one shown remains. Returning false passes each event on, and the filter changes
    // nothing in the program's behaviour.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* m = qobject_cast<TMeldung1*>(o)) text = m->Label1->text();
        return false;
    }
};

}  // namespace

// Every conversion test creates the main window first and calls Vorgaben after it, then prepares
// the source, the script and the modal helper, and starts the command last. The layout test opens
// the dialog directly and needs none of these.
class TestDatXlsForm : public QObject {
    Q_OBJECT

    QTemporaryDir progDir_;
    // Replaced by init() before each test; with the old object goes the old folder.
    std::unique_ptr<QTemporaryDir> daten_;

    QString Daten(const QString& name) const { return daten_->filePath(name); }
    std::string D(const QString& name) const { return PfadAusQt(Daten(name)); }
    QStringList Namen() const { return QDir(daten_->path()).entryList(QDir::Files, QDir::Name); }
    // A failed copy marks the test as failed but does not end it, unlike a QVERIFY in the test
    // itself.
    void Kopiere(const QString& fixture, const QString& name) {
        if (!QFile::copy(kFixtures + fixture, Daten(name))) QTest::qFail("copy", __FILE__, __LINE__);
    }
    // A short write counts as a failure too. The file is closed when f goes out of scope, so its
    // content is complete before the tool reads it.
    void Schreibe(const QString& name, const QByteArray& text) {
        QFile f(Daten(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            QTest::qFail("write", __FILE__, __LINE__);
    }
    // The start directories and the options, once the main window has read
    // its settings.
    void Vorgaben(int dezimalkomma) {
        PfadDAT = PfadXLN = PfadAusQt(daten_->path() + QStringLiteral("/"));
        // All options go back to their defaults first, so nothing set by an earlier test or read
        // from the settings reaches the table; then the decimal sign alone is chosen, 1 for the
        // comma and 0 for the point.
        KonvOptionen = TKonvOptionen{};
        KonvOptionen.Dezimalkomma = dezimalkomma;
    }

private slots:
    void initTestCase() {
        QVERIFY(progDir_.isValid());
        SetzeProgrammPfad(PfadAusQt(progDir_.filePath(QStringLiteral("regendaten"))));
        // px.err goes into the folder of the program path set above. QFile::copy fails if the
        // target exists, which cannot happen here as the folder is new.
        QVERIFY(QFile::copy(QStringLiteral(REGEN_FIXTURE_DIR "/../../data/px.err"),
                            progDir_.filePath(QStringLiteral("px.err"))));
    }

    // Also runs between the rows of one test, so each row may copy its source under the same name.
    void init() {
        daten_ = std::make_unique<QTemporaryDir>();
        QVERIFY(daten_->isValid());
    }

    // OK and "Abbruch" follow the last comment at the layout's spacing, with
    // no empty band above them and nothing below but the margin, at any
    // font; the width is the design's, scaled with the font.
    void buttonsFollowTheLastComment_data() {
        // A factor on the font size found at the start, not a size in points, so the test does not
        // depend on the desktop's setting.
        QTest::addColumn<double>("faktor");
        QTest::newRow("desktop font") << 1.0;
        QTest::newRow("smaller") << 0.8;
        QTest::newRow("larger") << 1.5;
        QTest::newRow("twice") << 2.0;
    }

    void buttonsFollowTheLastComment() {
        QFETCH(double, faktor);
        const QFont vorher = QApplication::font();
        QFont schrift = vorher;
        schrift.setPointSizeF(vorher.pointSizeF() * faktor);
        // Set before the dialog is built, which takes its measures from the font in force.
        QApplication::setFont(schrift);
        {
            // The inner block destroys the dialog before the old font is put back.
            TDAT_XLS_Form form;
            form.Label9->setText(QStringLiteral("C:\\Daten\\Regen\\2005\\Mai\\regen.dat"));
            form.show();
            // Before the window is exposed the layout may not have been applied, and the
            // geometries read below could be stale.
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            const QRect kommentar = form.MaskEdit5->geometry();
            const QRect ok = form.OKButton->geometry();
            QCOMPARE(form.CancelButton->geometry().top(), ok.top());
            // QRect::bottom() is the last row inside the rectangle, hence the -1. A field at 100
            // with height 20 ends at 119; buttons at 126 leave 126 - 119 - 1 = 6 pixels free.
            const int luecke = ok.top() - kommentar.bottom() - 1;
            // Less than the height of one field: an empty row left in the layout would exceed
            // this. A negative value would mean that the buttons overlap the comment.
            QVERIFY2(luecke >= 0 && luecke < kommentar.height(),
                     qPrintable(QStringLiteral("%1 pixels above the buttons").arg(luecke)));
            // The same counting from the lower edge: in a form 300 high, a button whose last row
            // is 290 has 9 pixels below it.
            QCOMPARE(form.height() - ok.bottom() - 1, form.layout()->contentsMargins().bottom());
            // 470 is the width in the units of the design, which TFontMass converts for the
            // dialog's font. Where the layout needs more than that, its minimum wins.
            const int breite = TFontMass(&form).X(470);
            QCOMPARE(form.width(), std::max(breite, form.layout()->totalMinimumSize().width()));
        }
        QApplication::setFont(vorher);
    }

    // The same source gives both tables; the rows differ in the option and the golden file.
    void okWritesTheTable_data() {
        QTest::addColumn<int>("komma");
        QTest::addColumn<QString>("golden");
        QTest::newRow("decimal comma") << 1 << QStringLiteral("regen_komma.xln");
        QTest::newRow("decimal point") << 0 << QStringLiteral("regen_punkt.xln");
    }

    // The file dialogs as the tool sets them, the proposed name, the dialog
    // with its defaults, the wait note, the table byte for byte with the
    // decimal sign of the settings (left as it was), the success message.
    void okWritesTheTable() {
        QFETCH(int, komma);
        QFETCH(QString, golden);
        TMainForm form;
        // Must come after the main window, whose constructor reads the settings and would
        // overwrite these values.
        Vorgaben(komma);
        Kopiere(QStringLiteral("regen.dat"), QStringLiteral("regen.dat"));
        TDialogSkript skript;
        skript.Datei("regen.dat").Datei(kVorschlag);
        TModalHelfer helfer;
        helfer
            .Dann(ImDialog([this](TDAT_XLS_Form* f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Angaben zur Konvertierung DAT --> ASCII/EXCEL"));
                QCOMPARE(f->Label9->text(), FromAnsi(KurzPfad(ToAnsi(Daten(QStringLiteral("regen.dat"))), 60)));
                // Both labels show paths shortened to 60 characters; the expected text uses the
                // same function, as the temporary folder's length is not fixed.
                QCOMPARE(f->Label10->text(),
                         FromAnsi(KurzPfad(ToAnsi(Daten(QString::fromLatin1(kVorschlag))), 60)));
                QCOMPARE(f->MaskEdit1->text().trimmed(), QStringLiteral("000"));
                for (QLineEdit* e : {f->MaskEdit2, f->MaskEdit3, f->MaskEdit4, f->MaskEdit5})
                    QCOMPARE(e->text(), QString());
                // Only the station and comment 1 reach the table.
                f->MaskEdit2->setText(QStringLiteral("Bezeichnung"));
                // The blanks at both ends are deliberate input; the golden file decides how they
                // appear in the table.
                f->MaskEdit3->setText(QStringLiteral(" Regenschreiber Nord "));
                f->MaskEdit4->setText(QStringLiteral("zwei"));
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        // Created just before the start, so it records only what this run shows.
        Notiz notiz;
        Starte(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        // Guards the two accesses by index below.
        QCOMPARE(skript.Aufrufe().size(), std::size_t{2});
        const TDialogAufruf& q = skript.Aufrufe()[0];
        QCOMPARE(q.Dialog, std::string("Open"));
        QCOMPARE(q.Title, std::string("Quelldatei (DAT)"));
        QCOMPARE(q.Filter, std::string("DAT-Dateien (*.dat)|*.dat|Alle Dateien (*.*)|*.*"));
        QCOMPARE(q.InitialDir, PfadDAT);
        const TDialogAufruf& z = skript.Aufrufe()[1];
        QCOMPARE(z.Dialog, std::string("Save"));
        QCOMPARE(z.Title, std::string("Zieldatei (ASCII/XLN)"));
        QCOMPARE(z.Filter,
                 std::string("ASCII/XLN-Dateien (*.xln,*.asc,*.txt)|*.xln;*.asc;*.txt|Alle Dateien (*.*)|*.*"));
        QCOMPARE(z.InitialDir, PfadXLN);
        QCOMPARE(z.FileName, std::string(kVorschlag));

        const std::string quelle = ToAnsi(Daten(QStringLiteral("regen.dat")));
        const std::string ziel = ToAnsi(Daten(QString::fromLatin1(kVorschlag)));
        // The note names both files with their full paths, not in the shortened form of the
        // dialog's labels.
        QCOMPARE(notiz.text, Box("Konvertiere DAT --> ASCII/EXCEL ...\r" + quelle + "\r" + ziel + "\r"));
        // The golden file cannot know the day of the run or the temporary folder. It holds the
        // word HEUTE and the bare source name in their places, and both are filled in before the
        // comparison.
        QByteArray soll = Lies(kFixtures + golden);
        soll.replace("erstellt am: HEUTE", QByteArray("erstellt am: ") + HeuteTextLang().c_str());
        soll.replace("Quelldatei.: regen.dat", QByteArray("Quelldatei.: ") + quelle.c_str());
        QCOMPARE(Lies(Daten(QString::fromLatin1(kVorschlag))), soll);
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(helfer.boxen[0].text, Box("Datei: \r" + ziel + "\rerfolgreich erstellt.\r"));
        // The conversion works with the option and must not change it for the next one.
        QCOMPARE(KonvOptionen.Dezimalkomma, komma);
    }

    // wo counts the windows passed before the cancel: 0 stops at the source, 1 at the target, 2 in
    // the options dialog.
    void cancelWritesNothing_data() {
        QTest::addColumn<int>("wo");
        QTest::newRow("source dialog") << 0;
        QTest::newRow("target dialog") << 1;
        QTest::newRow("options dialog") << 2;
    }

    // Cancel at any of the three windows ends silently: no table, no message.
    void cancelWritesNothing() {
        QFETCH(int, wo);
        TMainForm form;
        Vorgaben(1);
        Kopiere(QStringLiteral("regen.dat"), QStringLiteral("regen.dat"));
        TDialogSkript skript;
        // The script ends with the window that is cancelled. For 1 it holds the source and then
        // the cancel; for 2 both files are chosen and the modal helper presses the button.
        if (wo == 0) skript.Abbruch();
        if (wo >= 1) skript.Datei("regen.dat");
        if (wo == 1) skript.Abbruch();
        if (wo == 2) skript.Datei(kVorschlag);
        TModalHelfer helfer;
        if (wo == 2) helfer.Dann(ImDialog([](TDAT_XLS_Form* f) { f->CancelButton->click(); }));
        Starte(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        // An answer left over would mean that the run ended before the window meant to be
        // cancelled.
        QCOMPARE(skript.Offen(), std::size_t{0});
        QCOMPARE(helfer.boxen.size(), std::size_t{0});
        QCOMPARE(Namen(), QStringList{QStringLiteral("regen.dat")});
    }

    // A DAT file must begin with a data line: a first line that is empty
    // gives error 20 before the target is asked for.
    void firstLineEmptyGives20() {
        TMainForm form;
        Vorgaben(1);
        // The line after the empty one is valid, so the error comes from the position of the first
        // data line and not from its content.
        Schreibe(QStringLiteral("leer.dat"), "\r\n1 0.1 01.05.05 10:00:00\r\n");
        TDialogSkript skript;
        skript.Datei("leer.dat");
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok);
        Starte(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        // Only the open dialog was called; the error came before a target could be chosen.
        QCOMPARE(skript.Aufrufe().size(), std::size_t{1});
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Critical);
        QVERIFY2(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 20:")), qPrintable(helfer.boxen[0].text));
        QCOMPARE(Namen(), QStringList{QStringLiteral("leer.dat")});
    }

    // An amount that is not a number: the table is written whole, then
    // error 30 names the source and the first such line; no success message.
    void unreadableAmountAfterTheTable() {
        TMainForm form;
        Vorgaben(1);
        // The bad amount stands in the third of four data lines, so there is a good line after it
        // to show whether the conversion went on.
        Schreibe(QStringLiteral("regen.dat"),
                 "1 0.1 01.05.05 10:00:00\r\n1 0.2 01.05.05 10:01:00\r\n1 x 01.05.05 10:02:00\r\n"
                 "1 0.3 01.05.05 10:03:00\r\n\r\n");
        TDialogSkript skript;
        skript.Datei("regen.dat").Datei("t.xln");
        TModalHelfer helfer;
        helfer.Dann(ImDialog([](TDAT_XLS_Form* f) { f->OKButton->click(); })).Box(QMessageBox::Ok);
        Starte(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        // A single box, and it is the error: the success message would have been a second one.
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Critical);
        const QString text = helfer.boxen[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Fehler 30:")), qPrintable(text));
        QVERIFY2(text.contains(Box("Datei: " + ToAnsi(Daten(QStringLiteral("regen.dat"))))), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Zeile: 3")), qPrintable(text));
        const QByteArray tabelle = Lies(Daten(QStringLiteral("t.xln")));
        // The line after the bad one is there, and the total is 0.1 + 0.2 + 0.3 = 0.6: the "x"
        // adds nothing to it. The year 05 is written as 2005, and the comma comes from the option
        // set above.
        QVERIFY2(tabelle.endsWith("01.05.2005\t10:03:00\t 0,300\r\n          \t     \tgesamt...:\t  0,600 mm\r\n"),
                 tabelle.constData());
    }
};

// Supplies main() with a QApplication. The include below brings in the meta-object code for the
// test class, which moc generates from this source.
QTEST_MAIN(TestDatXlsForm)
#include "test_datxlsform.moc"
