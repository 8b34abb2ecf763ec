// "MD/ED/ES/SM ---> ASCII/EXCEL" end to end through the main window's menu,
// files chosen through the test file dialogs, every window answered in place.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "converters/mdxlsform.h"
#include "foundation/ansi.h"
#include "foundation/datetime.h"
#include "foundation/programm.h"
#include "foundation/strings.h"
#include "shell/programmstart.h"
#include "foundation/settings.h"
#include "foundation/waitwindows.h"
#include "menuhelfer.h"
#include "modalhelfer.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "widgets/spinedit.h"

using namespace px;

namespace {

// REGEN_FIXTURE_DIR is a string literal from the build and joins the slash before QStringLiteral
// sees it; relative fixture names are appended to the result.
const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/");

// A file that cannot be opened gives the text "<fehlt>" instead of an empty array, so a missing
// table never passes for an empty one and shows by name in a failed comparison.
QByteArray Lies(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// A golden table as this run writes it: today's date, the source as chosen
// and the station as the dialog's four-character field gives it.
QByteArray Golden(const QString& name, const std::string& quelle, const QByteArray& station) {
    QByteArray g = Lies(kFixtures + QStringLiteral("mdxls/") + name);
    g.replace("erstellt am: HEUTE", QByteArray("erstellt am: ") + HeuteTextLang().c_str());
    // 13 is the length of the label with its colon and blank, so von stands on the first character
    // of the value. The value runs to the carriage return and may differ in length from the new
    // one.
    const int von = g.indexOf("Quelldatei.: ") + 13;
    g.replace(von, g.indexOf('\r', von) - von, QByteArray::fromStdString(quelle));
    // Searched only after the source has been replaced, as a longer or shorter path shifts what
    // follows it. The station ends at the next colon, not at the line end, so the rest of that
    // line stays as in the golden file.
    const int st = g.indexOf("Station....: ") + 13;
    g.replace(st, g.indexOf(':', st) - st, station);
    return g;
}

// Compares byte for byte, line ends included. On a difference the actual bytes go to the artifact
// directory under the golden file's name, and the false result lets the caller's QVERIFY stop the
// test at its own line.
bool WieGolden(const QString& pfad, const QByteArray& soll, const QString& name) {
    const QByteArray ist = Lies(pfad);
    if (ist == soll) return true;
    // QFile creates no directories, so without this the open below would fail on a fresh build
    // tree.
    QDir().mkpath(QStringLiteral(REGEN_ARTIFACT_DIR));
    QFile f(QStringLiteral(REGEN_ARTIFACT_DIR "/") + name);
    if (f.open(QIODevice::WriteOnly)) f.write(ist);
    qWarning() << "differs from" << name << "- written to" << f.fileName();
    return false;
}

// Expected texts are written as ANSI bytes with "\r" as line break, as the program builds them;
// they must pass through AnzeigeText before they can be compared with what a window shows.
QString Box(const std::string& ansi) { return AnzeigeText(ansi); }

// Runs the tool once. The whole run, with its file dialogs and modal windows, happens inside
// trigger(), so answers must be queued before the call and results can be read right after it. A
// QVERIFY failing here leaves only this helper; the calling test goes on with its own checks.
void Menue(TMainForm& form) {
    QAction* a = Befehl(form, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("MD-Dateien"),
                               QStringLiteral("MD/ED/ES/SM ---> ASCII/EXCEL")});
    QVERIFY(a);
    QVERIFY(a->isEnabled());
    a->trigger();
}

// The dialog as the next modal window: f works on it; a dialog f leaves
// open is cancelled, so no test can hang.
std::function<void(QWidget*)> ImDialog(std::function<void(TMDED_XLS_Form*)> f) {
    return [f](QWidget* w) {
        auto* form = qobject_cast<TMDED_XLS_Form*>(w);
        // qFail only records the failure. The window must still be closed, since its modal loop
        // would otherwise keep Menue from returning.
        if (!form) {
            QTest::qFail("the dialog did not come", __FILE__, __LINE__);
            w->close();
            return;
        }
        f(form);
        // A QCOMPARE that fails inside f returns from f before any button is clicked, which leaves
        // the dialog visible. After OK or Cancel has closed it, this does nothing.
        if (form->isVisible()) form->reject();
    };
}

// OK with the separator, the decimal sign and events or not.
std::function<void(QWidget*)> Ok(int trenner, int komma, bool ereignisse) {
    // Captured by value, because the lambda runs long after Ok has returned. The numbers are
    // button ids: separator 0 is the tab and 2 two blanks, decimal sign 0 the point and 1 the
    // comma. Ok(0, 0, false) thus gives rows like "03.05.2030\t08:00\t  1.200".
    return ImDialog([=](TMDED_XLS_Form* f) {
        f->RadioGroup4Items->button(trenner)->click();
        f->RadioGroup5Items->button(komma)->click();
        (ereignisse ? f->RBtn2 : f->RBtn1)->click();
        f->OKButton->click();
    });
}

// Runs f the moment a wait note shows (the work has not started yet).
class BeimWarten : public QObject {
public:
    // Installed on the application, the filter sees the events of every widget, so the note need
    // not exist yet when this object is made. It works only while the object lives.
    explicit BeimWarten(std::function<void(QWidget*)> f) : f_(std::move(f)) { qApp->installEventFilter(this); }
    ~BeimWarten() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && !getan_ && qobject_cast<TMeldung1*>(o)) {
            // Set before the call, as f_ may itself cause windows to show and so enter this filter
            // again; f_ runs once at most.
            getan_ = true;
            f_(static_cast<QWidget*>(o));
        }
        return false;
    }

private:
    std::function<void(QWidget*)> f_;
    bool getan_ = false;
};

// What the wait windows show.
class Fenster : public QObject {
public:
    // Must be made before Menue: the windows belong to the run, and their labels can be read from
    // here only as they show.
    Fenster() { qApp->installEventFilter(this); }
    ~Fenster() override { qApp->removeEventFilter(this); }
    // Copies of the label texts, still valid when the windows are gone. A later window of the same
    // kind overwrites the earlier text.
    QString notiz, aufgabe;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            // Read at the Show event, so the label has to carry its text before the window is
            // shown; a text set later would not be noticed.
            if (auto* f = qobject_cast<TIDoFenster*>(o)) aufgabe = f->Label1->text();
            if (auto* m = qobject_cast<TMeldung1*>(o)) notiz = m->Label1->text();
        }
        return false;
    }
};

}  // namespace

// Each test makes the main window, calls Vorgaben, queues file names in a TDialogSkript and window
// answers in a TModalHelfer, then calls Menue. Afterwards unerwartet must be empty, or a window
// came that the script did not foresee, and where Offen() is checked it must be 0, or an expected
// window stayed away. Both queues are used up in order, across several runs if need be.
class TestMDXlsForm : public QObject {
    Q_OBJECT

    QTemporaryDir progDir_;
    // Holds the sources and tables of one test. Replacing the pointer deletes the previous
    // directory with its files.
    std::unique_ptr<QTemporaryDir> daten_;

    QString Daten(const QString& name) const { return daten_->filePath(name); }
    // The same path as Daten, but in the program's own string form, which the dialog script and
    // the expected messages use.
    std::string D(const QString& name) const { return PfadAusQt(Daten(name)); }
    // QFile::copy does not overwrite, so a name can be used once per test. A failure is recorded
    // but the path is returned all the same, and the test runs on.
    std::string Kopiere(const QString& fixture, const QString& name) {
        if (!QFile::copy(kFixtures + fixture, Daten(name))) QTest::qFail("copy", __FILE__, __LINE__);
        return D(name);
    }
    // The byte count is compared too, so a short write counts as a failure. The file is closed on
    // return, ready for the tool to read.
    std::string Schreibe(const QString& name, const QByteArray& text) {
        QFile f(Daten(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            QTest::qFail("write", __FILE__, __LINE__);
        return D(name);
    }
    // The start directories and the options, once the main window has read
    // its settings.
    void Vorgaben() {
        // These are globals that outlive a test: a split limit of 10 or a two-blank separator left
        // by one would reach the next. Called before the main window is made, the values would be
        // overwritten by its settings.
        PfadMD = PfadXLN = PfadAusQt(daten_->path() + QStringLiteral("/"));
        KonvOptionen = TKonvOptionen{};
        GrafikDaten.Regenpause = 180;
    }
    // Sorted by name, so the full content of the directory can be compared with a fixed list and a
    // stray file shows up.
    QStringList Namen() const { return QDir(daten_->path()).entryList(QDir::Files, QDir::Name); }

private slots:
    // Runs once before the first test; progDir_ therefore serves all of them, while daten_ is new
    // for each. The program path has to be set before a test makes a main window.
    void initTestCase() {
        QVERIFY(progDir_.isValid());
        SetzeProgrammPfad(PfadAusQt(progDir_.filePath(QStringLiteral("regendaten"))));
        QVERIFY(QFile::copy(QStringLiteral(REGEN_FIXTURE_DIR "/../../data/px.err"),
                            progDir_.filePath(QStringLiteral("px.err"))));
    }

    // Runs before each test function. With an empty directory every time, names such as a.xln and
    // z.xln can recur, and a check that a file does not exist speaks of this test alone.
    void init() {
        daten_ = std::make_unique<QTemporaryDir>();
        QVERIFY(daten_->isValid());
    }

    // An MD file with events: the file dialogs as the tool sets them, the
    // proposed name, the dialog filled from the file and the options, the
    // states of RBtnClick, the table byte for byte, the wait windows, the
    // success message and the choices kept.
    void mdWithEvents() {
        TMainForm form;
        Vorgaben();
        const std::string q = Kopiere(QStringLiteral("mdxls/regen_5min.md"), QStringLiteral("regen.md"));
        TDialogSkript skript;
        // The first name answers the Open dialog, the second the Save dialog.
        skript.Datei(q).Datei(D(QStringLiteral("tabelle.xln")));
        TModalHelfer helfer;
        helfer.Dann(ImDialog([&](TMDED_XLS_Form* f) {
                  QCOMPARE(f->windowTitle(),
                           QStringLiteral("Angaben zur Konvertierung MD/ED/ES/SM --> ASCII/EXCEL"));
                  // The expected label goes through the same shortening to 60, so the test holds
                  // whatever the length of the temporary path.
                  QCOMPARE(f->Label9->text(), FromAnsi(KurzPfad(ToAnsi(Daten(QStringLiteral("regen.md"))), 60)));
                  QCOMPARE(f->Label10->text(),
                           FromAnsi(KurzPfad(ToAnsi(Daten(QStringLiteral("tabelle.xln"))), 60)));
                  QVERIFY(f->GroupBox2->isVisible());
                  QCOMPARE(f->RadioGroup4Items->checkedId(), 0);
                  // Id 1 is the decimal comma, the default here; the test picks 0 further down to
                  // see a changed choice come back.
                  QCOMPARE(f->RadioGroup5Items->checkedId(), 1);
                  QVERIFY(f->RBtn1->isChecked());
                  QVERIFY(!f->RBtn2->isChecked());
                  QVERIFY(f->CB_Nullwerte->isEnabled());
                  QVERIFY(!f->CB_Nullwerte->isChecked());
                  QVERIFY(!f->NumSpinEdit1->isEnabled());
                  // The value comes from Vorgaben and is shown although the field is disabled.
                  QCOMPARE(f->NumSpinEdit1->Value(), 180);
                  // The split limit only for ED and ES.
                  QVERIFY(!f->NumSpinEdit2->isEnabled());
                  QCOMPARE(f->NumSpinEdit2->Value(), 15);
                  QCOMPARE(f->MaskEdit1->text(), QStringLiteral("XL1"));
                  QCOMPARE(f->MaskEdit2->text(), QStringLiteral("Testfeld Tabelle"));
                  // RBtnClick: events enable the pause and disable the zero rows.
                  f->CB_Nullwerte->setChecked(true);
                  // click() rather than setChecked(), since only click() emits clicked() and so
                  // acts as a user would.
                  f->RBtn2->click();
                  QVERIFY(f->NumSpinEdit1->isEnabled());
                  QVERIFY(!f->CB_Nullwerte->isEnabled());
                  f->RBtn1->click();
                  QVERIFY(!f->NumSpinEdit1->isEnabled());
                  QVERIFY(f->CB_Nullwerte->isEnabled());
                  // Events are the final state, as the golden table md_ereignisse.xln needs them.
                  f->RBtn2->click();
                  f->RadioGroup5Items->button(0)->click();
                  f->OKButton->click();
              }))
            .Box(QMessageBox::Ok);
        Fenster fenster;
        Menue(form);

        // Checked first after the run: the titles of surprise windows explain the failures that
        // would follow, and they are printed as the message.
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(skript.Aufrufe().size(), std::size_t{2});
        const TDialogAufruf& a = skript.Aufrufe()[0];
        QCOMPARE(a.Dialog, std::string("Open"));
        QCOMPARE(a.Title, std::string("Quelldatei (MD/ED/ES/SM)"));
        QCOMPARE(a.Filter, std::string("Alle Dateien (*.*)|*.*|MD-Datei (*.dat,*.md,*.??m,*.reg)|"
                                       "*.dat;*.md;*.??m;*.reg|ED/ES-Datei (*.ed, *.es)|*.ed;*.es|"
                                       "SM-Datei (*.reg, *.sm)|*.reg;*.sm"));
        QCOMPARE(a.InitialDir, PfadMD);
        const TDialogAufruf& z = skript.Aufrufe()[1];
        QCOMPARE(z.Dialog, std::string("Save"));
        QCOMPARE(z.Title, std::string("Zieldatei (ASCII/XLN)"));
        QCOMPARE(z.Filter, std::string("ASCII/XLN-Dateien (*.xln,*.asc,*.txt)|*.xln;*.asc;*.txt|"
                                       "Alle Dateien (*.*)|*.*"));
        QCOMPARE(z.InitialDir, PfadXLN);
        // Day, month and year of the start, made free.
        QCOMPARE(z.FileName, std::string("010505_0.xln"));

        QVERIFY(WieGolden(Daten(QStringLiteral("tabelle.xln")),
                          Golden(QStringLiteral("md_ereignisse.xln"), ToAnsi(QtPfad(q)), "XL1"),
                          QStringLiteral("md_ereignisse.xln")));
        QCOMPARE(fenster.notiz, Box("Konvertiere MD/ED/ES/SM --> ASCII/EXCEL ...\r" + q + "\r" +
                                    D(QStringLiteral("tabelle.xln")) + "\r"));
        QCOMPARE(fenster.aufgabe, QStringLiteral("Konvertiere regen.md."));
        // One box in all, the success message; an error beside it would raise the count.
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(helfer.boxen[0].text,
                 Box("Datei: \r" + D(QStringLiteral("tabelle.xln")) + "\rerfolgreich erstellt.\r"));
        QCOMPARE(KonvOptionen.Trenner, std::string("\t"));
        // The default was 1, so the 0 can only come from the choice in the dialog.
        QCOMPARE(KonvOptionen.Dezimalkomma, 0);
        QCOMPARE(GrafikDaten.Regenpause, 180);
    }

    // ED: the split limit is offered and taken (10: the 1.2 mm whole at
    // 07:40); the file's station cut to the dialog's four characters.
    void edWithItsSplitLimit() {
        TMainForm form;
        Vorgaben();
        const std::string q = Kopiere(QStringLiteral("mdxls/marke.ed"), QStringLiteral("marke.ed"));
        TDialogSkript skript;
        skript.Datei(q).Datei(D(QStringLiteral("ed.xln")));
        TModalHelfer helfer;
        helfer.Dann(ImDialog([](TMDED_XLS_Form* f) {
                  QVERIFY(f->NumSpinEdit2->isEnabled());
                  QCOMPARE(f->MaskEdit1->text(), QStringLiteral("1234"));
                  QCOMPARE(f->MaskEdit2->text(), QString());
                  // Differs from the default 15, so both the table and the stored option show
                  // whether the input was taken.
                  f->NumSpinEdit2->SetValue(10);
                  // Ok returns a window handler, called here directly on the open dialog. The
                  // click closes it, so the outer ImDialog finds nothing left to cancel.
                  Ok(0, 0, true)(f);
              }))
            .Box(QMessageBox::Ok);
        Menue(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QVERIFY(WieGolden(Daten(QStringLiteral("ed.xln")), Golden(QStringLiteral("ed_10.xln"), ToAnsi(QtPfad(q)), "1234"),
                          QStringLiteral("ed_10.xln")));
        QCOMPARE(KonvOptionen.NAufteilungBis, 10);
    }

    // The split limit is offered for ED and ES only.
    void splitLimitOnlyForEdAndEs() {
        TMainForm form;
        Vorgaben();
        // The extension lwa is in none of the Open dialog's named filters, yet the limit is
        // expected for it: the offer must not hang on those lists.
        const struct {
            QString fixture;
            bool aufteilung;
        } faelle[] = {{QStringLiteral("mdxls/regen_5min.md"), false},
                      {QStringLiteral("mdxls/marke.ed"), true},
                      {QStringLiteral("edesmd/tag.lwa"), true},
                      {QStringLiteral("smusi/stunden.sm"), false}};
        for (const auto& f : faelle) {
            const std::string q = Kopiere(f.fixture, QFileInfo(f.fixture).fileName());
            TDialogSkript skript;
            skript.Datei(q).Datei(D(QStringLiteral("a.xln")));
            TModalHelfer helfer;
            // Starts as the opposite of what is expected. If the dialog never came, the comparison
            // below would fail instead of passing on an untouched value.
            bool aktiv = !f.aufteilung;
            helfer.Dann(ImDialog([&](TMDED_XLS_Form* d) {
                aktiv = d->NumSpinEdit2->isEnabled();
                // Cancelled each time, so the four rounds can share the target a.xln and none may
                // leave it behind.
                d->CancelButton->click();
            }));
            Menue(form);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
            QCOMPARE(helfer.Offen(), std::size_t{0});
            QCOMPARE(aktiv, f.aufteilung);
        }
        QVERIFY(!QFile::exists(Daten(QStringLiteral("a.xln"))));
    }

    // A separator of two blanks comes back as two blanks at the next run and
    // is written so; zero rows without events; a rain pause the settings
    // allow beyond 300 minutes survives OK.
    void twoBlanksAndPauseKept() {
        TMainForm form;
        Vorgaben();
        // Set after Vorgaben, which would put the defaults back.
        KonvOptionen.Trenner = "  ";
        GrafikDaten.Regenpause = 360;
        const std::string q = Kopiere(QStringLiteral("mdxls/regen_5min.md"), QStringLiteral("regen.md"));
        TDialogSkript skript;
        skript.Datei(q).Datei(D(QStringLiteral("null.xln")));
        TModalHelfer helfer;
        helfer.Dann(ImDialog([](TMDED_XLS_Form* f) {
                  QCOMPARE(f->RadioGroup4Items->checkedId(), 2);
                  // A spin field with an upper limit of 300 would cut the 360 here, and OK would
                  // then store the cut value.
                  QCOMPARE(f->NumSpinEdit1->Value(), 360);
                  f->CB_Nullwerte->setChecked(true);
                  f->OKButton->click();
              }))
            .Box(QMessageBox::Ok);
        Menue(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(KonvOptionen.Trenner, std::string("  "));
        QCOMPARE(GrafikDaten.Regenpause, 360);
        const QByteArray t = Lies(Daten(QStringLiteral("null.xln")));
        // The four blanks before the value are two of separator and two of padding: the value
        // field is seven wide, "  0,000". The comma comes from the default decimal sign, left
        // alone in this test.
        QVERIFY(t.contains("\r\n01.05.2005  10:15    0,000\r\n"));
        QVERIFY(t.contains("\r\n06.05.2005  00:00    0,000  Dateiende:    0,000 mm\r\n"));
    }

    // Cancelling the source, the target or the dialog writes nothing and
    // keeps the options; a file of no known kind gives 20 before a target
    // is asked for.
    void cancelledOrUnknown() {
        TMainForm form;
        Vorgaben();
        const std::string q = Kopiere(QStringLiteral("mdxls/regen_5min.md"), QStringLiteral("regen.md"));
        const std::string fremd = Schreibe(QStringLiteral("fremd.txt"), "kein Regen\r\n");
        TDialogSkript skript;
        // Four runs share these six answers: source cancelled; source chosen, target cancelled;
        // both chosen, dialog cancelled; unknown file. The last has no target name, as none may be
        // asked for.
        skript.Abbruch().Datei(q).Abbruch().Datei(q).Datei(D(QStringLiteral("a.xln"))).Datei(fremd);
        TModalHelfer helfer;
        helfer.Dann(ImDialog([](TMDED_XLS_Form* f) {
                  // Another separator is picked before Cancel, so the tab found at the end proves
                  // that the choice was dropped.
                  f->RadioGroup4Items->button(5)->click();
                  f->CancelButton->click();
              }))
            .Box(QMessageBox::Ok);
        for (int i = 0; i < 4; ++i) Menue(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        // With all six answers used and no surprise window, each run asked for just the files
        // listed for it.
        QCOMPARE(skript.Offen(), std::size_t{0});
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QVERIFY(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 20:")));
        QVERIFY(helfer.boxen[0].text.contains(Daten(QStringLiteral("fremd.txt"))));
        // Only the two sources are there: a.xln was chosen as target in the third run but not
        // created.
        QCOMPARE(Namen(), (QStringList{QStringLiteral("fremd.txt"), QStringLiteral("regen.md")}));
        QCOMPARE(KonvOptionen.Trenner, std::string("\t"));
    }

    // Only a completed year outside 1948..2047 asks, and No ends the tool
    // before the dialog; a file of 2030 goes on without the question.
    void periodQuestion() {
        TMainForm form;
        Vorgaben();
        // After the station 12345 the head holds day 03, month -1 and year -1, which puts the year
        // outside the range.
        const std::string aussen = Schreibe(QStringLiteral("minus.ed"),
                                            "1234503-1-1                              0    KOPF\r\n");
        // Day 03, month 05, year 30 must become 3 May 2030, within the range. The 12 at 0800
        // counts tenths of a millimetre and appears as 1.200 in the table.
        const std::string jahr30 = Schreibe(QStringLiteral("jahr30.ed"),
                                            "12345030530                              0    KOPF\r\n"
                                            "12345030530   0800  12\r\n");
        TDialogSkript skript;
        skript.Datei(aussen).Datei(D(QStringLiteral("a.xln"))).Datei(jahr30).Datei(D(QStringLiteral("b.xln")));
        TModalHelfer helfer;
        // The No belongs to the first run and ends it, so the dialog and the success box that
        // follow are those of the second. A question in the second run would meet the wrong answer
        // and be noticed.
        helfer.Box(QMessageBox::No).Dann(Ok(0, 0, false)).Box(QMessageBox::Ok);
        Menue(form);
        Menue(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        // The literal is split after \xFC because the b and e that follow are hex digits and would
        // be read as part of the escape.
        QCOMPARE(helfer.boxen[0].text,
                 Box("Das Programm ist auf den Auswertezeitraum \r1.1.1948 bis 2047 begrenzt.\r"
                     "Dieser Bereich wird \xFC" "berschritten.\r\rTrotzdem fortfahren ?"));
        QVERIFY(helfer.boxen[1].text.contains(QStringLiteral("erfolgreich erstellt.")));
        QVERIFY(Lies(Daten(QStringLiteral("b.xln"))).contains("03.05.2030\t08:00\t  1.200"));
        // The target was already chosen when the question came, yet No must leave no file.
        QVERIFY(!QFile::exists(Daten(QStringLiteral("a.xln"))));
    }

    // A fault of the source: the engine's messages, then the number with the
    // file and line; the table holds what came before it.
    void faultShowsMessagesThenNumber() {
        TMainForm form;
        Vorgaben();
        const std::string q = Schreibe(QStringLiteral("zurueck.ed"),
                                       "12345030505                              0    KOPF\r\n"
                                       "12345030505   0800  120750  13\r\n");
        TDialogSkript skript;
        skript.Datei(q).Datei(D(QStringLiteral("z.xln")));
        TModalHelfer helfer;
        // Three boxes after the dialog: two messages from the reading, then the numbered error. A
        // success message would be a fourth and count as unexpected.
        helfer.Dann(Ok(0, 0, false)).Box(QMessageBox::Ok).Box(QMessageBox::Ok).Box(QMessageBox::Ok);
        Menue(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{3});
        QCOMPARE(helfer.boxen[0].text, Box("Zeit kleiner als vorige Zeit: 03.05.05 07:50\rin Zeile: 2"));
        QCOMPARE(helfer.boxen[1].text, Box("Fehler beim Lesen in Zeile: 2\rDatei: " + q + "\r"));
        QCOMPARE(helfer.boxen[2].text,
                 Box("Fehler 39: Eine Zeit liegt vor der Zeit des vorigen Datensatzes.\r\rDatei: " + q +
                     "\rZeile: 2"));
        // The total is the 1.2 mm of the first reading alone; the 1.3 mm of the faulty one are not
        // in it.
        QVERIFY(Lies(Daten(QStringLiteral("z.xln"))).endsWith("gesamt...:\t  1.200 mm\r\n"));
    }

    // Escape as the work starts: 5000, the table ends with the abort line.
    void escapeEndsWithTheAbortLine() {
        TMainForm form;
        Vorgaben();
        const std::string q = Kopiere(QStringLiteral("mdxls/regen_5min.md"), QStringLiteral("regen.md"));
        TDialogSkript skript;
        skript.Datei(q).Datei(D(QStringLiteral("z.xln")));
        TModalHelfer helfer;
        helfer.Dann(Ok(0, 0, false)).Box(QMessageBox::Ok);
        {
            // Lives only in this block, so the filter is gone before the checks. The key goes to
            // the wait note itself, at the moment it shows.
            BeimWarten escape([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
            Menue(form);
        }
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].text, QStringLiteral("Fehler 5000: Abbruch durch Anwender..."));
        // The line before the abort text still ends in mm, so the table is closed properly and not
        // cut in mid-line.
        QVERIFY(Lies(Daten(QStringLiteral("z.xln"))).endsWith(" mm\r\nAbbruch durch Anwender...\r\n"));
    }

    // A target that cannot be created (102) and the source as the target
    // (101): the number with the target, no success message, the source
    // unchanged.
    void targetRefused() {
        TMainForm form;
        Vorgaben();
        const std::string q = Kopiere(QStringLiteral("mdxls/regen_5min.md"), QStringLiteral("regen.md"));
        // Read before the runs, as the second one names the source as its own target and could
        // destroy it.
        const QByteArray vorher = Lies(QtPfad(q));
        // The folder nein does not exist, so the file cannot be created there.
        const std::string nirgends = D(QStringLiteral("nein/z.xln"));
        TDialogSkript skript;
        skript.Datei(q).Datei(nirgends).Datei(q).Datei(q);
        TModalHelfer helfer;
        // The dialog is answered with OK in both runs: the target is refused only after that, not
        // when it is chosen.
        helfer.Dann(Ok(0, 0, false)).Box(QMessageBox::Ok).Dann(Ok(0, 0, false)).Box(QMessageBox::Ok);
        Menue(form);
        Menue(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        QVERIFY(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 102:")));
        QVERIFY(helfer.boxen[0].text.endsWith(QStringLiteral("Datei: ") + QtPfad(nirgends)));
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Critical);
        QVERIFY(helfer.boxen[1].text.startsWith(QStringLiteral("Fehler 101:")));
        QCOMPARE(Lies(QtPfad(q)), vorher);
        // Neither run may leave a new file, not even an empty or partial one.
        QCOMPARE(Namen(), QStringList{QStringLiteral("regen.md")});
    }
};

// Makes the QApplication that the event filters and windows need, then runs the slots. The test
// class is defined in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestMDXlsForm)
#include "test_mdxlsform.moc"
