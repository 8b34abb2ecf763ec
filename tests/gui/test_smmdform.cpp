// "SM ---> MD" and "MD ---> SM" end to end: started from the menu, files
// through the scripted file dialogs, the dialogs answered in place, targets
// compared with golden files; the intermediate file of a 1-minute source,
// cancelling, and the errors reported before anything is written.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "converters/mdsmform.h"
#include "converters/smmdform.h"
#include "foundation/ansi.h"
#include "foundation/anzeigezahl.h"
#include "foundation/datetime.h"
#include "foundation/fehler.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "foundation/waitwindows.h"
#include "../schreibschutz.h"
#include "dateihilfe.h"
#include "koordhilfe.h"
#include "menuhelfer.h"
#include "modalhelfer.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"

using namespace px;

namespace {

// The trailing slash is part of the value, so a test appends the bare fixture name.
// REGEN_FIXTURE_DIR has to expand to a string literal, because it is joined to "/smusi/" at
// compile time.
const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/smusi/");
// The captions hold ">": the path as a list.
const QStringList kSmToMd = {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("SM (SMUSI)"),
                             QStringLiteral("SM ---> MD")};
// One list entry per menu level. Starte() joins the entries with "|" only for its failure text.
const QStringList kMdToSm = {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("SM (SMUSI)"),
                             QStringLiteral("MD ---> SM")};

// Both filters serve both directions with the roles swapped: SM ---> MD asks with this one for the
// source and with kMDFilter for the target, MD ---> SM the other way round. The tests compare them
// character by character with what the file dialogs were given.
const std::string kSMFilter = "SM-Dateien (*.reg,*.sm)|*.reg;*.sm|Alle Dateien (*.*)|*.*";
const std::string kMDFilter =
    "MD-Dateien (*.dat,*.md,*.??m,*.reg)|*.dat;*.md;*.??m;*.reg|Alle Dateien (*.*)|*.*";

// The counter is global because the hook is a plain function, which has no access to the test
// object. init() sets it back to 0, so a count belongs to one test only.
int gBeeps = 0;
void ZaehleBeep(int) { ++gBeeps; }

// Returns only when the tool is through, with its dialogs and boxes handled inside trigger(). So
// the file script, the modal helper and any TNotizen must exist before the call, and results can
// be checked right after it. A QVERIFY2 that fails here leaves only this helper: the test is
// marked as failed but runs on in its caller.
void Starte(TMainForm& form, const QStringList& pfad) {
    QAction* a = Befehl(form, pfad);
    QVERIFY2(a, qPrintable(pfad.join(QLatin1Char('|'))));
    QVERIFY(a->isEnabled());
    a->trigger();
}

// The tool's dialog as the next modal window; a dialog f leaves open is
// cancelled, so no test can hang.
template <class T>
std::function<void(QWidget*)> Im(std::function<void(T*)> f) {
    // f is captured by value because the parameter of Im() is gone by the time the dialog appears.
    return [f](QWidget* w) {
        // The cast gives null for a window of another class. The failure is then recorded and the
        // window closed, since a modal window left open would keep trigger() from returning.
        auto* form = qobject_cast<T*>(w);
        if (!form) {
            QTest::qFail("the tool's dialog did not come", __FILE__, __LINE__);
            w->close();
            return;
        }
        f(form);
        // A QCOMPARE that fails inside f returns from f at once, before its click on OK or Cancel.
        // The dialog is then still visible, and reject() ends it. After a normal click it is
        // already hidden and nothing happens here.
        if (form->isVisible()) form->reject();
    };
}

// Notes the text of every wait note that shows.
class TNotizen : public QObject {
public:
    // A filter on the application object sees the events of every widget, so the notes need not be
    // known beforehand. Qt drops the filter when this object is destroyed, which limits the
    // recording to the scope of the test. Create it before Starte().
    TNotizen() { qApp->installEventFilter(this); }
    QStringList texte;

protected:
    // The label is read at the moment of the Show event, so a text set only after showing would
    // not be recorded. A note shown twice is listed twice; the comparisons of the whole list
    // therefore also check how often and in which order notes came.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* note = qobject_cast<TMeldung1*>(o)) texte << note->Label1->text();
        // False passes the event on, so the filter only watches and the note is shown as usual.
        return false;
    }
};

}  // namespace

// Each test follows one pattern: put fixtures into the data folder, queue the answers for the file
// dialogs in TDialogSkript and those for modal windows in TModalHelfer, run the menu command
// through Starte(), then compare boxes, notes and files. Both queues are used up in order, so the
// steps must stand in the order in which the program asks. The program's paths and the beep hook
// are global state, set in initTestCase() and init().
class TestSmMdForm : public QObject {
    Q_OBJECT

    QTemporaryDir progDir_;
    // A pointer, so that init() can exchange the folder for each test: assigning a new one
    // destroys the old QTemporaryDir, which deletes its files. progDir_ stays the same for the
    // whole run.
    std::unique_ptr<QTemporaryDir> daten_;

    // Daten() gives the path for Qt calls and label texts; D() below gives the same path as the
    // std::string that the file script and the message texts work with.
    QString Daten(const QString& name) const { return daten_->filePath(name); }
    std::string D(const QString& name) const { return PfadAusQt(Daten(name)); }
    // Without a name the copy keeps the fixture's own. QFile::copy() does not overwrite, so
    // copying twice to one name fails the check. A name with a folder in it needs that folder to
    // exist already.
    void Kopiere(const QString& fixture, const QString& name = {}) {
        QVERIFY(QFile::copy(kFixtures + fixture, Daten(name.isEmpty() ? fixture : name)));
    }
    // Lists files only, sorted by name, so a subfolder such as "quelle" does not show up and
    // expected lists must be written in sorted order. Comparing the full list also reveals files a
    // test did not expect.
    QStringList Dateien() const { return QDir(daten_->path()).entryList(QDir::Files, QDir::Name); }
    // The error box of number nr with the file (and line) it names.
    QString FehlerBoxText(int nr, const QString& datei, std::uint64_t zeile = 0,
                          const std::string& hinweis = {}) const {
        TFehlerOrt ort;
        ort.Datei = D(datei);
        ort.Zeile = zeile;
        ort.Hinweis = hinweis;
        return Box(FehlerMeldung(ProgrammPfad, static_cast<std::uint16_t>(nr), ort.Text(), false));
    }

private slots:
    // Qt Test calls this once before the first test. A QVERIFY that fails in here keeps all the
    // tests from running.
    void initTestCase() {
        QVERIFY(progDir_.isValid());
        // Only the folder of this path exists; no file "regendaten" is created. px.err is put
        // beside it, in a folder of its own, so it never appears in the file lists of the data
        // folder.
        SetzeProgrammPfad(PfadAusQt(progDir_.filePath(QStringLiteral("regendaten"))));
        QVERIFY(QFile::copy(QStringLiteral(REGEN_FIXTURE_DIR "/../../data/px.err"),
                            progDir_.filePath(QStringLiteral("px.err"))));
        SetBeepHook(&ZaehleBeep);
    }

    // Qt Test calls this before every test function, not before every case in a test's own loop:
    // the cases of one table share the folder and its files.
    void init() {
        daten_ = std::make_unique<QTemporaryDir>();
        QVERIFY(daten_->isValid());
        // These are globals of the program and the start folders of the file dialogs, as the
        // InitialDir checks show. They must follow each exchange of daten_, or they would point
        // into a folder already deleted.
        PfadSM = PfadAusQt(daten_->path()) + "/";
        PfadMD = PfadSM;
        gBeeps = 0;
    }

    // ---------------------------------------------------------------------
    // SM ---> MD

    void smToMdWithTheDialogsDefaults() {
        TMainForm form;
        Kopiere(QStringLiteral("stunden.sm"));
        TDialogSkript skript;
        // The first answer goes to the dialog for the source, the second to the one for the
        // target.
        skript.Datei(D(QStringLiteral("stunden.sm"))).Datei(D(QStringLiteral("ziel.md")));
        TModalHelfer helfer;
        helfer
            .Dann(Im<TSM_MD_Form>([this](TSM_MD_Form* f) {
                // The title carries the bare name of the target, the labels below the full paths.
                QCOMPARE(f->windowTitle(), QStringLiteral("Angaben zur MD-Datei: <ziel.md>"));
                QCOMPARE(f->Label9->text(), Daten(QStringLiteral("stunden.sm")));
                QCOMPARE(f->Label10->text(), Daten(QStringLiteral("ziel.md")));
                QCOMPARE(f->MaskEdit1->text(), QStringLiteral("AB12"));
                QCOMPARE(f->MaskEdit2->text(), QString());
                QCOMPARE(f->MaskEdit3->text(), QStringLiteral("AB12 Regenschreiber Testfeld"));
                QCOMPARE(f->MaskEdit4->text(), QStringLiteral("AB12 Kommentar zwei"));
                QCOMPARE(f->MaskEdit5->text(), QStringLiteral("AB12 Kommentar drei"));
                // Id 0 is the first button of each group. For RadioGroup1 it means 5 minutes, as
                // the golden file stunden_5min.md compared below shows; id 2 gives the 15 minutes
                // of the later test.
                QCOMPARE(f->RadioGroup1Items->checkedId(), 0);
                QCOMPARE(f->RadioGroup2Items->checkedId(), 0);
                // The user's decimal separator, as in every form.
                QCOMPARE(f->MaskEdit6->text(), QStringLiteral("0,000"));
                QCOMPARE(f->MaskEdit8->text(), QStringLiteral("0,00"));
                // The conversion starts only after this click, so the box that reports success is
                // the next step in the queue.
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        TNotizen notizen;
        Starte(form, kSmToMd);

        // Checked first, because a window nobody expected is the likely cause of every later
        // mismatch, and its text then stands in the failure message.
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        // An expected window that never came raises no error by itself; it only stays in the
        // queue. This check finds it.
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(notizen.texte, QStringList{Box("Konvertiere SMUSI --> MD...\r" +
                                                D(QStringLiteral("stunden.sm")) + "\r" +
                                                D(QStringLiteral("ziel.md")) + "\r")});
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        // A remainder of 0.7 hundredths: 0.007 mm.
        QCOMPARE(helfer.boxen[0].text,
                 Box("Datei: \r" + D(QStringLiteral("ziel.md")) +
                     "\rmit einem Rundungsfehler von\r  0,01 mm erfolgreich erstellt.\r"));
        QCOMPARE(Lies(Daten(QStringLiteral("ziel.md"))), Lies(kFixtures + "stunden_5min.md"));

        // Exactly two file dialogs, source before target, each with its own title and filter.
        QCOMPARE(skript.Aufrufe().size(), std::size_t{2});
        QCOMPARE(skript.Aufrufe()[0].Title, std::string("Quelldatei (SMUSI)"));
        QCOMPARE(skript.Aufrufe()[0].Filter, kSMFilter);
        QCOMPARE(skript.Aufrufe()[0].InitialDir, PfadSM);
        QCOMPARE(skript.Aufrufe()[1].Title, std::string("Zieldatei (MD)"));
        QCOMPARE(skript.Aufrufe()[1].Filter, kMDFilter);
        QCOMPARE(skript.Aufrufe()[1].InitialDir, PfadMD);
        QCOMPARE(gBeeps, 0);
    }

    // Coordinates typed with a comma and decimals reach the MD header with
    // the decimals its columns hold.
    void smToMdTypedCoordinatesReachTheHeader() {
        TMainForm form;
        Kopiere(QStringLiteral("stunden.sm"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("stunden.sm"))).Datei(D(QStringLiteral("z.md")));
        TModalHelfer helfer;
        helfer
            .Dann(Im<TSM_MD_Form>([](TSM_MD_Form* f) {
                TippeKoordinaten(f->MaskEdit6, f->MaskEdit7, f->MaskEdit8);
                // Checks the fields before OK is clicked, so a field that changes the typed text
                // fails here and not later as a puzzling header.
                QCOMPARE(Texte(f->MaskEdit6, f->MaskEdit7, f->MaskEdit8), GetippteTexte());
                // Button 2 of the second group is the choice that must appear as "GEO" in the
                // header.
                f->RadioGroup2Items->button(2)->click();
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        Starte(form, kSmToMd);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(KoordinatenImKopf(Lies(Daten(QStringLiteral("z.md")))), GetippteKoordinaten("GEO"));
    }

    void smToMdFifteenMinutesTypedIn() {
        TMainForm form;
        Kopiere(QStringLiteral("stunden.sm"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("stunden.sm"))).Datei(D(QStringLiteral("z15.md")));
        TModalHelfer helfer;
        helfer
            .Dann(Im<TSM_MD_Form>([](TSM_MD_Form* f) {
                // Overwrites some of the defaults on purpose: MaskEdit3 is left alone and keeps
                // the text from the source, while MaskEdit5 is emptied. The golden file covers the
                // mixture.
                f->MaskEdit1->setText(QStringLiteral("ab9"));
                f->MaskEdit2->setText(QStringLiteral("Testfeld"));
                f->MaskEdit4->setText(QStringLiteral("zweiter"));
                f->MaskEdit5->clear();
                f->RadioGroup1Items->button(2)->click();
                f->RadioGroup2Items->button(2)->click();
                // One value has a decimal comma and the next a decimal point; the golden file is
                // matched only if both are read as decimals.
                f->MaskEdit6->setText(QStringLiteral("3500,5"));
                f->MaskEdit7->setText(QStringLiteral("5800.25"));
                f->MaskEdit8->setText(QStringLiteral("123,4"));
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        Starte(form, kSmToMd);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(Lies(Daten(QStringLiteral("z15.md"))), Lies(kFixtures + "stunden_15min.md"));
    }

    // The line's message (its leading code 3 not shown), then the error with
    // file and line; the MD file holds what came before.
    void smToMdFaultyLine() {
        TMainForm form;
        Kopiere(QStringLiteral("februar31.sm"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("februar31.sm"))).Datei(D(QStringLiteral("z.md")));
        TModalHelfer helfer;
        // Three boxes follow the dialog: the message on the line, the note on what the target
        // holds, and the error itself.
        helfer.Dann(Im<TSM_MD_Form>([](TSM_MD_Form* f) { f->OKButton->click(); }))
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok);
        Starte(form, kSmToMd);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{3});
        // The escapes are single-byte characters, \xE4 being "ä"; Box() turns the text into the
        // form the message box shows.
        QCOMPARE(helfer.boxen[0].text, Box("Unzul\xE4ssiges Datum: 31.02.05\rin Zeile: 6"));
        // What the file holds: the time after the last hour read is missing.
        QCOMPARE(helfer.boxen[1].text, Box("Die Zieldatei enth\xE4lt die Daten bis 28.02.2005 10:00; die Zeit "
                                           "danach bis 02.03.2005 00:00 ist als Ausfall markiert.\r"));
        QCOMPARE(helfer.boxen[2].icon, QMessageBox::Critical);
        // Here 31 is the number of the error, not the day in the faulty date. The 6 is the line
        // already named in the first box.
        QCOMPARE(helfer.boxen[2].text, FehlerBoxText(31, QStringLiteral("februar31.sm"), 6));
        // Although the conversion broke off, the target is still recognised as an MD file.
        QVERIFY(IsMDDatei(D(QStringLiteral("z.md"))));
        // One beep for the whole failure, although three boxes are shown.
        QCOMPARE(gBeeps, 1);
    }

    void smToMdRefusedBeforeTheTarget() {
        TMainForm form;
        Kopiere(QStringLiteral("fuenf.md"));
        struct Fall {
            QString datei;
            int fehler;
        };
        // An MD file offered as the SMUSI source gives 24, a file that does not exist gives 103.
        const Fall faelle[] = {{QStringLiteral("fuenf.md"), 24}, {QStringLiteral("fehlt.sm"), 103}};
        for (const Fall& f : faelle) {
            TDialogSkript skript;
            skript.Datei(D(f.datei));
            TModalHelfer helfer;
            helfer.Box(QMessageBox::Ok);
            Starte(form, kSmToMd);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
            // A single call means the target was never asked for. The script holds only the source
            // for the same reason.
            QCOMPARE(skript.Aufrufe().size(), std::size_t{1});
            QCOMPARE(helfer.boxen.size(), std::size_t{1});
            QCOMPARE(helfer.boxen[0].text, FehlerBoxText(f.fehler, f.datei));
        }
        QCOMPARE(Dateien(), QStringList{QStringLiteral("fuenf.md")});
    }

    // ---------------------------------------------------------------------
    // MD ---> SM

    void mdToSmFiveMinutes() {
        TMainForm form;
        Kopiere(QStringLiteral("fuenf.md"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("fuenf.md"))).Datei(D(QStringLiteral("f.sm")));
        TModalHelfer helfer;
        helfer
            .Dann(Im<TMD_SM_Form>([this](TMD_SM_Form* f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Angaben zur SMUSI-Datei: <f.sm>"));
                QCOMPARE(f->Label6->text(), Daten(QStringLiteral("fuenf.md")));
                QCOMPARE(f->Label7->text(), Daten(QStringLiteral("f.sm")));
                QCOMPARE(f->MaskEdit1->text(), QStringLiteral("AB12"));
                QCOMPARE(f->MaskEdit3->text(), QStringLiteral("Testfeld"));
                QCOMPARE(f->MaskEdit4->text(), QStringLiteral("Kommentar eins"));
                QCOMPARE(f->MaskEdit5->text(), QString());
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        TNotizen notizen;
        Starte(form, kMdToSm);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(notizen.texte, QStringList{Box("Konvertiere MD --> SMUSI...\r" +
                                                D(QStringLiteral("fuenf.md")) + "\r" +
                                                D(QStringLiteral("f.sm")) + "\r")});
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(helfer.boxen[0].text,
                 Box("Datei: \r" + D(QStringLiteral("f.sm")) + "\rerfolgreich erstellt.\r"));
        QCOMPARE(Lies(Daten(QStringLiteral("f.sm"))), Lies(kFixtures + "fuenf.sm"));
        QCOMPARE(skript.Aufrufe().size(), std::size_t{2});
        QCOMPARE(skript.Aufrufe()[0].Title, std::string("Quelldatei (MD)"));
        QCOMPARE(skript.Aufrufe()[0].Filter, kMDFilter);
        QCOMPARE(skript.Aufrufe()[0].InitialDir, PfadMD);
        QCOMPARE(skript.Aufrufe()[1].Title, std::string("Zieldatei (SMUSI)"));
        QCOMPARE(skript.Aufrufe()[1].Filter, kSMFilter);
        QCOMPARE(skript.Aufrufe()[1].InitialDir, PfadSM);
        // With a source of five minutes no ".$00" file is written; the list holds just source and
        // target.
        QCOMPARE(Dateien(), (QStringList{QStringLiteral("f.sm"), QStringLiteral("fuenf.md")}));
    }

    // A 1-minute source is rewritten into its ".$00" file first, which
    // stays; the dialog still shows the source's station data.
    void mdToSmOneMinuteLeavesItsIntermediate() {
        TMainForm form;
        Kopiere(QStringLiteral("einminute.md"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("einminute.md"))).Datei(D(QStringLiteral("e.sm")));
        TModalHelfer helfer;
        helfer
            .Dann(Im<TMD_SM_Form>([this](TMD_SM_Form* f) {
                // The dialog names the intermediate as its source, since the conversion reads that
                // file and not the one the user picked.
                QCOMPARE(f->Label6->text(), Daten(QStringLiteral("einminute.$00")));
                QCOMPARE(f->MaskEdit1->text(), QStringLiteral("AB12"));
                QCOMPARE(f->MaskEdit3->text(), QStringLiteral("Testfeld"));
                QCOMPARE(f->MaskEdit4->text(), QStringLiteral("Kommentar eins"));
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        TNotizen notizen;
        Starte(form, kMdToSm);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        const std::string quelle = D(QStringLiteral("einminute.md"));
        const std::string zwischen = D(QStringLiteral("einminute.$00"));
        const std::string ziel = D(QStringLiteral("e.sm"));
        // The target of the first note is the source of the second, which fixes the order: rewrite
        // first, then convert.
        QCOMPARE(notizen.texte,
                 (QStringList{Box("Korrigiere Intervallbreite...\r\r" + quelle + "\r" + zwischen + "\r"),
                              Box("Konvertiere MD --> SMUSI...\r" + zwischen + "\r" + ziel + "\r")}));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(Lies(Daten(QStringLiteral("e.sm"))), Lies(kFixtures + "einminute.sm"));
        QCOMPARE(Dateien(), (QStringList{QStringLiteral("e.sm"), QStringLiteral("einminute.$00"),
                                         QStringLiteral("einminute.md")}));
    }

    // From a folder that takes no file (a CD, another user's share) the
    // intermediate goes beside the target, and the notes name it there.
    void mdToSmOneMinuteFromAReadOnlyFolder() {
        TMainForm form;
        QVERIFY(QDir(daten_->path()).mkdir(QStringLiteral("quelle")));
        Kopiere(QStringLiteral("einminute.md"), QStringLiteral("quelle/einminute.md"));
        // Set up after the copy, which would otherwise fail itself. Some accounts, root for one,
        // may write in spite of the protection; the situation cannot be produced then and the test
        // is skipped, not failed.
        testhilfe::Schreibgeschuetzt schutz(D(QStringLiteral("quelle")));
        if (!schutz.Wirksam()) QSKIP("the folder still takes new files");
        const std::string quelle = D(QStringLiteral("quelle/einminute.md"));
        const std::string zwischen = D(QStringLiteral("einminute.$00"));
        const std::string ziel = D(QStringLiteral("e.sm"));
        TDialogSkript skript;
        skript.Datei(quelle).Datei(ziel);
        TModalHelfer helfer;
        helfer
            .Dann(Im<TMD_SM_Form>([this](TMD_SM_Form* f) {
                QCOMPARE(f->Label6->text(), Daten(QStringLiteral("einminute.$00")));
                QCOMPARE(f->MaskEdit1->text(), QStringLiteral("AB12"));
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        TNotizen notizen;
        Starte(form, kMdToSm);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(notizen.texte,
                 (QStringList{Box("Korrigiere Intervallbreite...\r\r" + quelle + "\r" + zwischen + "\r"),
                              Box("Konvertiere MD --> SMUSI...\r" + zwischen + "\r" + ziel + "\r")}));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(Lies(Daten(QStringLiteral("e.sm"))), Lies(kFixtures + "einminute.sm"));
        // The intermediate is now in the target's folder, and the check below shows that the
        // source's folder received nothing.
        QCOMPARE(Dateien(), (QStringList{QStringLiteral("e.sm"), QStringLiteral("einminute.$00")}));
        QCOMPARE(QDir(Daten(QStringLiteral("quelle"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("einminute.md")});
    }

    // A value the SMUSI columns cannot hold: the line's message with the
    // end of its five minutes, then 35 with file and line, whose text speaks
    // of SMUSI files too; the file keeps the lines before.
    void mdToSmValueTooWide() {
        TMainForm form;
        Kopiere(QStringLiteral("zu_gross.md"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("zu_gross.md"))).Datei(D(QStringLiteral("z.sm")));
        TModalHelfer helfer;
        helfer.Dann(Im<TMD_SM_Form>([](TMD_SM_Form* f) { f->OKButton->click(); }))
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok);
        Starte(form, kMdToSm);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        // 120000 thousandths are 120 mm, while five digits end at 99999, that is 99.999 mm. The
        // literal is split after \xF6 because the "c" of "chstens" is a hex digit and would be
        // taken into the escape.
        QCOMPARE(helfer.boxen[0].text,
                 Box("Wert zu gro\xDF f\xFCr die SMUSI-Datei im Intervall bis 01.05.2005 08:10: "
                     "120000 Tausendstel mm (h\xF6" "chstens 99999)\rin Zeile: 4"));
        QCOMPARE(helfer.boxen[1].icon, QMessageBox::Critical);
        QCOMPARE(helfer.boxen[1].text, FehlerBoxText(35, QStringLiteral("zu_gross.md"), 4));
        QVERIFY(helfer.boxen[1].text.contains(QStringLiteral("SMUSI: Tausendstel mm, ab 100 mm")));
        // Four line ends: the lines written before the fault stay in the target.
        QCOMPARE(Lies(Daten(QStringLiteral("z.sm"))).count("\r\n"), 4);
    }

    // Cancelling the dialog: no message, no file. An error of the
    // rewriting before it is still reported.
    void mdToSmCancel() {
        TMainForm form;
        Kopiere(QStringLiteral("fuenf.md"));
        {
            TDialogSkript skript;
            skript.Datei(D(QStringLiteral("fuenf.md"))).Datei(D(QStringLiteral("f.sm")));
            TModalHelfer helfer;
            // No box is queued, so any message after the cancel would count as unexpected.
            helfer.Dann(Im<TMD_SM_Form>([](TMD_SM_Form* f) { f->CancelButton->click(); }));
            Starte(form, kMdToSm);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
            QVERIFY(helfer.boxen.empty());
            QCOMPARE(helfer.Offen(), std::size_t{0});
            QCOMPARE(Dateien(), QStringList{QStringLiteral("fuenf.md")});
        }
        {
            // A 1-minute file with a value that is no number in its second line.
            QFile f(kFixtures + "einminute.md");
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray text = f.readAll();
            // The new text is as long as the old, so the fixed columns of the line stay where they
            // were and only the value is bad. If the fixture no longer held this text, replace()
            // would change nothing and the expected boxes would not come.
            text.replace("AB12 01052005101200     0    0", "AB12 01052005101200     0    x");
            QFile z(Daten(QStringLiteral("kaputt.md")));
            QVERIFY(z.open(QIODevice::WriteOnly));
            z.write(text);
            // Closing flushes the data; the tool opens the file while z is still in scope.
            z.close();
            TDialogSkript skript;
            skript.Datei(D(QStringLiteral("kaputt.md"))).Datei(D(QStringLiteral("k.sm")));
            TModalHelfer helfer;
            // The order matters: the line message comes during the rewriting, before the dialog,
            // and the error itself only after the dialog has been cancelled.
            helfer.Box(QMessageBox::Ok)   // the rewriting's line message
                .Dann(Im<TMD_SM_Form>([](TMD_SM_Form* f) { f->CancelButton->click(); }))
                .Box(QMessageBox::Ok);
            Starte(form, kMdToSm);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
            QCOMPARE(helfer.boxen.size(), std::size_t{2});
            QCOMPARE(helfer.boxen[0].text, Box("Fehler beim Lesen in Zeile: 7\rDatei: " +
                                               D(QStringLiteral("kaputt.md")) + "\r" +
                                               "Die Zieldatei enth\xE4lt die Daten bis 01.05.2005 10:15; die "
                                               "Zeit danach bis 01.05.2005 11:00 ist als Ausfall markiert.\r"));
            QCOMPARE(helfer.boxen[1].text, FehlerBoxText(30, QStringLiteral("kaputt.md")));
            // The cancel still holds in spite of the reported error: no target is written.
            QVERIFY(!QFile::exists(Daten(QStringLiteral("k.sm"))));
        }
    }

    // Refused before the target dialog (a cut file, interval 10) or before
    // anything is written (the target would overwrite the source or the
    // intermediate).
    void mdToSmRefused() {
        TMainForm form;
        for (const char* n : {"ohne_ende.md", "zehn.md", "einminute.md", "fuenf.md"})
            Kopiere(QString::fromLatin1(n));
        // A 1-minute file that already bears the name its own intermediate would get: x.$00 would
        // be rewritten into x.$00. Its bytes are kept in x00 to prove at the end that it was not
        // touched.
        Kopiere(QStringLiteral("einminute.md"), QStringLiteral("x.$00"));
        const QByteArray x00 = Lies(Daten(QStringLiteral("x.$00")));
        struct Fall {
            const char* name;
            QString quelle, ziel;   // no target: refused before its dialog
            int fehler;
            QString datei;
            std::uint64_t zeile = 0;
            std::string hinweis = {};
        };
        // Cases without a target expect one file dialog, the others two. Every target refused
        // gives 101 with the target as the file named, even for x.$00, where the clash lies
        // between source and intermediate: the box names x.sm.
        const Fall faelle[] = {
            // The line after the last is where the end line is missing.
            {"cut before its end line", QStringLiteral("ohne_ende.md"), {}, 3, QStringLiteral("ohne_ende.md"),
             14},
            // The number's text holds for all its tools; the hint is this one's.
            {"interval 10", QStringLiteral("zehn.md"), {}, 36, QStringLiteral("zehn.md"), 0,
             "Eine SMUSI-Datei entsteht nur aus einer MD-Datei von h\xF6" "chstens 5 Minuten "
             "Intervallbreite; diese hat 10 Minuten."},
            {"target is the source", QStringLiteral("fuenf.md"), QStringLiteral("fuenf.md"), 101,
             QStringLiteral("fuenf.md")},
            {"a 1-minute source named like its intermediate", QStringLiteral("x.$00"),
             QStringLiteral("x.sm"), 101, QStringLiteral("x.sm")},
            {"the intermediate as target", QStringLiteral("einminute.md"),
             QStringLiteral("einminute.$00"), 101, QStringLiteral("einminute.$00")},
        };
        for (const Fall& f : faelle) {
            // Names the case in the failure text, since all cases run through the same lines.
            const QByteArray wo = f.name;
            TDialogSkript skript;
            skript.Datei(D(f.quelle));
            if (!f.ziel.isEmpty()) skript.Datei(D(f.ziel));
            TModalHelfer helfer;
            helfer.Box(QMessageBox::Ok);
            Starte(form, kMdToSm);
            QVERIFY2(helfer.unerwartet.isEmpty(), wo + qPrintable(helfer.unerwartet.join('|')));
            // Together with the count of calls this shows that each scripted file was asked for
            // and no further one.
            QVERIFY2(skript.Offen() == 0, wo);
            QVERIFY2(skript.Aufrufe().size() == (f.ziel.isEmpty() ? 1u : 2u), wo);
            QVERIFY2(helfer.boxen.size() == 1, wo);
            QCOMPARE(helfer.boxen[0].text, FehlerBoxText(f.fehler, f.datei, f.zeile, f.hinweis));
        }
        QCOMPARE(Lies(Daten(QStringLiteral("x.$00"))), x00);
        // The list equals the files copied at the start: einminute.$00 is missing, so the last
        // case was refused before the rewriting began, and neither x.sm nor any other target was
        // left behind.
        QCOMPARE(Dateien(), (QStringList{QStringLiteral("einminute.md"), QStringLiteral("fuenf.md"),
                                         QStringLiteral("ohne_ende.md"), QStringLiteral("x.$00"),
                                         QStringLiteral("zehn.md")}));
    }
};

// Supplies main() with the application object that the forms and TNotizen need, and runs the
// private slots as tests. The .moc file has to be included below because a class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_MAIN(TestSmMdForm)
#include "test_smmdform.moc"
