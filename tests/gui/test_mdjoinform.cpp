// "2 MD-Dateien zusammenfügen" and "n MD-Dateien zusammenfügen" through the
// menu: files through the test file dialogs, the overlap/gap dialog and the
// message boxes answered by the modal helper, the targets compared with
// golden files.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "converters/mdjoinform.h"
#include "engines/mdjoin.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "dateihilfe.h"
#include "modalhelfer.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "widgets/ledmeter.h"

using namespace px;

namespace {

// Sources and golden files are read from this one directory. File names are appended directly, so
// the trailing slash has to stay.
const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/mdjoin/");

// Finds the entry level by level by its exact text, including the "&" of the top menu, and
// triggers it. The tool runs inside trigger(), so the file answers and modal steps must be queued
// before this call, and results can be checked as soon as it returns. A failing check here leaves
// only this helper; the calling test goes on.
void Menue(TMainForm& form, const char* eintrag) {
    QList<QAction*> actions = form.menuBar()->actions();
    const QStringList pfad = {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("MD-Dateien"),
                              QString::fromUtf8(eintrag)};
    QAction* treffer = nullptr;
    for (const QString& teil : pfad) {
        // Reset for each level, so a missing submenu cannot pass with the hit of the level above.
        treffer = nullptr;
        for (QAction* a : actions)
            if (a->text() == teil) treffer = a;
        QVERIFY2(treffer, qPrintable(teil));
        // The last entry has no submenu; menuInAction then gives null and the list stays as it is.
        if (QMenu* m = QMenu::menuInAction(treffer)) actions = m->actions();
    }
    QVERIFY(treffer->isEnabled());
    treffer->trigger();
}

// The overlap/gap dialog as the next modal window: f looks at it, then the
// button is pressed.
std::function<void(QWidget*)> Paar(bool fortfahren, std::function<void(TMD_Anf_Form*)> f = {}) {
    // f is captured by copy because the returned step runs long after Paar has ended.
    return [fortfahren, f](QWidget* w) {
        auto* form = qobject_cast<TMD_Anf_Form*>(w);
        if (!form) {
            QTest::qFail("the overlap/gap dialog did not come", __FILE__, __LINE__);
            // A wrong window is closed as well as reported, otherwise its modal loop would keep
            // trigger() from returning.
            w->close();
            return;
        }
        // f is empty by default, and calling an empty std::function throws. A QCOMPARE that fails
        // inside f returns from f only, so the button below is still pressed and the dialog ends.
        if (f) f(form);
        (fortfahren ? form->OKButton : form->CancelButton)->click();
    };
}

}  // namespace

// Each test copies its sources into a fresh directory, queues the file dialog answers in a
// TDialogSkript and the window answers in a TModalHelfer, and then starts the tool through Menue.
// Afterwards it checks that no window came unexpectedly, that the message texts fit, and what the
// directory holds. PfadMD and KonvOptionen are shared by the tests and keep their values from one
// to the next, so a test that depends on them sets them first.
class TestMDJoinForm : public QObject {
    Q_OBJECT

    QTemporaryDir progDir_;
    // Replaced in init(); destroying the old QTemporaryDir deletes the directory with the files of
    // the previous test.
    std::unique_ptr<QTemporaryDir> daten_;

    QString Daten(const QString& name) const { return daten_->filePath(name); }
    // The same path as Daten(), as the std::string that the dialog script and the engine take.
    std::string D(const QString& name) const { return PfadAusQt(Daten(name)); }
    // Copies under the same name. QFile::copy does not overwrite, so a fixture can be copied only
    // once into a directory.
    void Kopiere(const QString& fixture) {
        QVERIFY(QFile::copy(kFixtures + fixture, Daten(fixture)));
    }
    // Sorted by name, so a test can compare with a fixed list whatever order the file system
    // gives.
    QStringList Dateien() const { return QDir(daten_->path()).entryList(QDir::Files, QDir::Name); }

private slots:
    // Runs once before the tests. The program path is a name inside a temporary directory, and
    // px.err is put beside it under that same directory.
    void initTestCase() {
        QVERIFY(progDir_.isValid());
        SetzeProgrammPfad(PfadAusQt(progDir_.filePath(QStringLiteral("regendaten"))));
        QVERIFY(QFile::copy(QStringLiteral(REGEN_FIXTURE_DIR "/../../data/px.err"),
                            progDir_.filePath(QStringLiteral("px.err"))));
    }

    // Qt Test calls this before every test function and every data row, so no test sees the files
    // of another.
    void init() {
        daten_ = std::make_unique<QTemporaryDir>();
        QVERIFY(daten_->isValid());
    }

    // A gap, "Fortfahren": the golden file, the success message and the
    // common width kept in the options.
    void twoFilesWithGap() {
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path() + QStringLiteral("/"));
        // A value other than the 5 expected at the end, so the last check shows that the join
        // itself stored the width.
        KonvOptionen.Intervall = 15;
        Kopiere(QStringLiteral("luecke_a.md"));
        Kopiere(QStringLiteral("luecke_b.md"));
        // Answers are used in the order queued: two sources first, then the target.
        TDialogSkript skript;
        // The later file first: the tool puts them in order.
        skript.Datei(D(QStringLiteral("luecke_b.md")))
            .Datei(D(QStringLiteral("luecke_a.md")))
            .Datei(D(QStringLiteral("neu.md")));
        TModalHelfer helfer;
        helfer
            .Dann(Paar(true,
                       [](TMD_Anf_Form* f) {
                           // The second file starts after the first one ends, so the dialog speaks
                           // of a gap; the label below gives its length, 16 hours.
                           QCOMPARE(f->windowTitle(), QStringLiteral("Lücke zwischen den Dateien"));
                           QCOMPARE(f->Label1->text(),
                                    QStringLiteral("Lücke von: 16:00:00  [HH:MM:SS]"));
                           // luecke_a.md was chosen second but is shown first: the pair is in
                           // order of time here, not in order of choice.
                           QCOMPARE(f->Label2->text(), QStringLiteral("luecke_a.md"));
                           QCOMPARE(f->Label3->text(), QStringLiteral("luecke_b.md"));
                           QCOMPARE(f->Label6->text(), QStringLiteral("Empfehlung: Fortfahren"));
                           QCOMPARE(f->LEDMeter1->Position(), 120);
                           QCOMPARE(f->LEDMeter2->Section2Value(), 22);
                           QCOMPARE(f->LEDMeter2->Section3Value(), 109);
                           QCOMPARE(f->LEDMeter2->Colors()->Section2(), clYellow);
                       }))
            .Box(QMessageBox::Ok);
        Menue(form, "2 MD-Dateien zusammenfügen");
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        // Zero open steps means that the pair dialog and the final box both really came.
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(helfer.boxen.back().text,
                 QStringLiteral("Datei: \n") + Daten(QStringLiteral("neu.md")) +
                     QStringLiteral("\nerfolgreich erstellt.\n"));
        // Compares the bytes, so line ends and column positions count too.
        QCOMPARE(Lies(Daten(QStringLiteral("neu.md"))), Lies(kFixtures + "golden_luecke.md"));
        QCOMPARE(KonvOptionen.Intervall, 5);
        // The proposed name: start of the earlier file, the station's end.
        QCOMPARE(skript.Aufrufe().back().FileName, std::string("1005B1_0.05m"));
    }

    // The pair dialog comes before the question for a target. Only the two sources are queued, and
    // after "Abbrechen" the directory must still hold just these two.
    void cancelGivesNoTarget() {
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path() + QStringLiteral("/"));
        Kopiere(QStringLiteral("luecke_a.md"));
        Kopiere(QStringLiteral("luecke_b.md"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("luecke_a.md"))).Datei(D(QStringLiteral("luecke_b.md")));
        TModalHelfer helfer;
        helfer.Dann(Paar(false)).Box(QMessageBox::Ok);
        Menue(form, "2 MD-Dateien zusammenfügen");
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        // Cancelling is reported like an error, with number 5000, so a box is queued after the
        // dialog.
        QVERIFY(helfer.boxen.back().text.startsWith(QStringLiteral("Fehler 5000: ")));
        QCOMPARE(skript.Offen(), std::size_t{0});
        QCOMPARE(Dateien(), (QStringList{QStringLiteral("luecke_a.md"), QStringLiteral("luecke_b.md")}));
    }

    // Return does what the dialog recommends; the recommended button has the
    // focus. The same form shows the pairs one after the other.
    void returnFollowsTheRecommendation() {
        // The first file runs from 0:00 to 10:00. A second one starting at 8:00 overlaps by two
        // hours, one at 14:00 leaves four hours free, and one at 9:30 overlaps by half an hour,
        // inside the last hour.
        const TDatumZeit a1{10, 5, 5, 0, 0, 0}, e1{10, 5, 5, 10, 0, 0}, e2{11, 5, 5, 0, 0, 0};
        struct Fall {
            const char* name;
            TDatumZeit a2;
            bool fortfahren;
        } const faelle[] = {
            {"overlap of two hours, more than a line", {10, 5, 5, 8, 0, 0}, false},
            {"gap of four hours", {10, 5, 5, 14, 0, 0}, true},
            {"overlap of half an hour, within the last line", {10, 5, 5, 9, 30, 0}, true},
            {"overlap of three hours", {10, 5, 5, 7, 0, 0}, false},
        };
        // One form serves the four cases. The expected answers go no, yes, yes, no, so focus and
        // default button have to change in both directions and cannot be left over from the pair
        // before.
        TMD_Anf_Form form("Verknüpfen mehrerer MD-Dateien");
        for (const Fall& f : faelle) {
            const TJoinAnzeige anzeige = JoinAnzeige(a1, e1, f.a2, e2, 5);
            // Checks the recommendation before the dialog shows it, so a failure tells whether the
            // calculation or the form is at fault.
            QVERIFY2(anzeige.Fortfahren == f.fortfahren, f.name);
            QCOMPARE(QString::fromLatin1(anzeige.Label6.c_str()),
                     f.fortfahren ? QStringLiteral("Empfehlung: Fortfahren") : QStringLiteral("Empfehlung: Abbrechen"));
            TModalHelfer helfer;
            QWidget* fokus = nullptr;
            // Capturing by reference is fine here: the step runs inside Zeige(), while these
            // locals still exist.
            helfer.Dann([&](QWidget* w) {
                // Read before the key is sent, because Return is meant to close the dialog.
                fokus = QApplication::focusWidget();
                // The key goes to the dialog, not to the focused button, so the dialog's own
                // handling of Return decides.
                QTest::keyClick(w, Qt::Key_Return);
                // If Return did not close the dialog, this does; Zeige() would otherwise not come
                // back.
                if (w->isVisible()) w->close();
            });
            // Zeige() returns true for going on. The two paths are only made-up names; the test
            // creates no such files.
            QVERIFY2(form.Zeige(anzeige, "/d/a.md", "/d/b.md") == f.fortfahren, f.name);
            QCOMPARE(helfer.Offen(), std::size_t{0});
            QVERIFY2(fokus == (f.fortfahren ? form.OKButton : form.CancelButton), f.name);
        }
    }

    // Refusals before any pair dialog or target.
    void refusedPairs_data() {
        QTest::addColumn<QString>("zweite");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("another station") << QStringLiteral("station_b.md")
                                         << QStringLiteral("Fehler 37: ");
        QTest::newRow("another resolution") << QStringLiteral("zehntel_b.md")
                                            << QStringLiteral("Fehler 36: ");
    }

    void refusedPairs() {
        QFETCH(QString, zweite);
        QFETCH(QString, meldung);
        TMainForm form;
        Kopiere(QStringLiteral("zeile_a.md"));
        Kopiere(zweite);
        TDialogSkript skript;
        // No target is queued: the refusal has to come before the tool asks for one.
        skript.Datei(D(QStringLiteral("zeile_a.md"))).Datei(D(zweite));
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok);
        Menue(form, "2 MD-Dateien zusammenfügen");
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QVERIFY2(helfer.boxen[0].text.startsWith(meldung), qPrintable(helfer.boxen[0].text));
        // The message ends with the path of the second file, the one that does not fit the first.
        QVERIFY(helfer.boxen[0].text.endsWith(QStringLiteral("Datei: ") + Daten(zweite)));
        QCOMPARE(Dateien().size(), 2);
    }

    // The target names a source by another path: refused, sources unchanged.
    void targetIsSourceUnderAnotherSpelling() {
        for (const char* werkzeug : {"2 MD-Dateien zusammenfügen", "n MD-Dateien zusammenfügen"}) {
            TMainForm form;
            // Qt Test calls init() once for the whole function. The second tool needs an empty
            // directory again, since Kopiere does not overwrite.
            init();
            Kopiere(QStringLiteral("zeile_a.md"));
            Kopiere(QStringLiteral("beruehrt_b.md"));
            const QByteArray vorher = Lies(Daten(QStringLiteral("zeile_a.md")));
            // For a directory /tmp/x this gives /tmp/x/./../x/./zeile_a.md: the same file as the
            // source but a different string, so comparing the path texts would not notice it.
            const std::string anders =
                D(QStringLiteral(".")) + "/../" + QDir(daten_->path()).dirName().toStdString() +
                "/./zeile_a.md";
            TDialogSkript skript;
            // The tool for two files asks for them one at a time; the tool for n files gets the
            // whole list from one dialog.
            if (QString::fromUtf8(werkzeug).startsWith(QLatin1Char('2')))
                skript.Datei(D(QStringLiteral("zeile_a.md"))).Datei(D(QStringLiteral("beruehrt_b.md")));
            else
                skript.Dateien({D(QStringLiteral("beruehrt_b.md")), D(QStringLiteral("zeile_a.md"))});
            skript.Datei(anders);
            TModalHelfer helfer;
            // Two boxes follow each other: the refusal that names the source, then error 101.
            helfer.Box(QMessageBox::Ok).Box(QMessageBox::Ok);
            Menue(form, werkzeug);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
            QCOMPARE(helfer.boxen.size(), std::size_t{2});
            QVERIFY(helfer.boxen[0].text.startsWith(QStringLiteral("Quelldatei: ")));
            QVERIFY(helfer.boxen[0].text.endsWith(
                QStringLiteral("\nkann nicht als Zieldatei\nverwendet werden !\n")));
            QVERIFY(helfer.boxen[1].text.startsWith(QStringLiteral("Fehler 101: ")));
            // The source must be untouched byte for byte; the count below shows that no extra file
            // was left.
            QCOMPARE(Lies(Daten(QStringLiteral("zeile_a.md"))), vorher);
            QCOMPARE(Dateien().size(), 2);
        }
    }

    // One file chosen gives a plain message without an error number, and no target is asked for.
    void fewerThanTwoFiles() {
        TMainForm form;
        Kopiere(QStringLiteral("zeile_a.md"));
        TDialogSkript skript;
        skript.Dateien({D(QStringLiteral("zeile_a.md"))});
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok);
        Menue(form, "n MD-Dateien zusammenfügen");
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].text,
                 QStringLiteral("Es müssen mindestens 2 Dateien ausgewählt werden!\n"));
    }

    // Three files with two gaps, chosen out of order; "Abbrechen" at the
    // second pair: the target holds the first two, and 5000 is reported.
    void nFilesCancelledAtSecondPair() {
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path() + QStringLiteral("/"));
        // Again not 5, so the check after the run shows that the join set it.
        KonvOptionen.Intervall = 10;
        for (const char* n : {"zeile_a.md", "luecke_b.md", "mitternacht_b.md"})
            Kopiere(QString::fromLatin1(n));
        TDialogSkript skript;
        skript
            .Dateien({D(QStringLiteral("mitternacht_b.md")), D(QStringLiteral("zeile_a.md")),
                      D(QStringLiteral("luecke_b.md"))})
            .Datei(D(QStringLiteral("ziel.md")));
        TModalHelfer helfer;
        helfer
            .Dann(Paar(true,
                       [](TMD_Anf_Form* f) {
                           QCOMPARE(f->Label2->text(), QStringLiteral("zeile_a.md"));
                           QCOMPARE(f->Label3->text(), QStringLiteral("luecke_b.md"));
                       }))
            .Dann(Paar(false,
                       [](TMD_Anf_Form* f) {
                           // The left name is the last source joined so far, not the target file
                           // that already holds it.
                           QCOMPARE(f->Label2->text(), QStringLiteral("luecke_b.md"));
                           QCOMPARE(f->Label3->text(), QStringLiteral("mitternacht_b.md"));
                       }))
            .Box(QMessageBox::Ok);
        Menue(form, "n MD-Dateien zusammenfügen");
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        // The message says what the target holds.
        QCOMPARE(helfer.boxen.back().text,
                 QStringLiteral("Fehler 5000: Abbruch durch Anwender...\n\nDatei: ") + Daten(QStringLiteral("ziel.md")) +
                     QStringLiteral("\nDie Zieldatei enthält die ersten 2 von 3 Dateien, bis luecke_b.md; "
                                    "mitternacht_b.md ist nicht enthalten."));
        // The common width is kept although the run was cancelled at the second pair.
        QCOMPARE(KonvOptionen.Intervall, 5);

        // What the engine makes of the first two, with the first chosen file's header.
        TMD_Kopf k0;
        // The header comes from mitternacht_b.md because it was chosen first, even though its data
        // are not in the target.
        QVERIFY(ReadMDKopf(D(QStringLiteral("mitternacht_b.md")), k0));
        int fehler = -1;
        // Builds the expected file with the engine directly. This has to follow the run, because
        // KonvOptionen now holds the width that the run stored. fehler starts at -1, so the 0
        // checked below must come from the engine.
        JoinMDDateien(D(QStringLiteral("zeile_a.md")), D(QStringLiteral("luecke_b.md")),
                      D(QStringLiteral("soll.md")), KonvOptionen, k0, fehler);
        QCOMPARE(fehler, 0);
        QCOMPARE(Lies(Daten(QStringLiteral("ziel.md"))), Lies(Daten(QStringLiteral("soll.md"))));
        // The proposed name came from the earliest file.
        QCOMPARE(skript.Aufrufe().back().FileName, std::string("1005B1_0.05m"));
    }

    // "Abbrechen" at the first pair creates no target; at a later pair of
    // four the target holds the files before it, and the message says which.
    void nFilesCancelledSayWhatTheTargetHolds_data() {
        QTest::addColumn<int>("paar");
        QTest::addColumn<QString>("zusatz");
        QTest::newRow("first pair") << 0 << QStringLiteral("Die Zieldatei wurde nicht erstellt.");
        QTest::newRow("second pair of four") << 1
                                              << QStringLiteral("Datei: %1\nDie Zieldatei enthält die ersten 2 von 4 "
                                                                "Dateien, bis luecke_b.md; mitternacht_b.md und die "
                                                                "folgenden sind nicht enthalten.");
    }

    void nFilesCancelledSayWhatTheTargetHolds() {
        QFETCH(int, paar);
        QFETCH(QString, zusatz);
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path() + QStringLiteral("/"));
        for (const char* n : {"zeile_a.md", "luecke_b.md", "mitternacht_b.md"}) Kopiere(QString::fromLatin1(n));
        // A fourth file two days later.
        QFile spaeter(Daten(QStringLiteral("spaeter_b.md")));
        QVERIFY(spaeter.open(QIODevice::WriteOnly));
        // Both dates have eight characters, so the columns of the lines do not shift.
        spaeter.write(Lies(kFixtures + "mitternacht_b.md").replace("13052005", "15052005"));
        // Closing writes the buffered data out; the tool opens the file by itself later.
        spaeter.close();
        TDialogSkript skript;
        skript
            .Dateien({D(QStringLiteral("spaeter_b.md")), D(QStringLiteral("mitternacht_b.md")),
                      D(QStringLiteral("zeile_a.md")), D(QStringLiteral("luecke_b.md"))})
            .Datei(D(QStringLiteral("ziel.md")));
        TModalHelfer helfer;
        // For paar = 1 this queues "Fortfahren" for pair 0 and "Abbrechen" for pair 1; for paar =
        // 0 only "Abbrechen".
        for (int i = 0; i <= paar; ++i) helfer.Dann(Paar(i < paar));
        helfer.Box(QMessageBox::Ok);
        Menue(form, "n MD-Dateien zusammenfügen");
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        // The text for the first pair has no %1. QString::arg then returns it unchanged and only
        // prints a warning.
        QCOMPARE(helfer.boxen[0].text, QStringLiteral("Fehler 5000: Abbruch durch Anwender...\n\n") +
                                           zusatz.arg(Daten(QStringLiteral("ziel.md"))));
        QCOMPARE(QFile::exists(Daten(QStringLiteral("ziel.md"))), paar > 0);
    }

    // All three pairs touch: no dialog, one target, the success message.
    void nFilesWithoutDialog() {
        TMainForm form;
        for (const char* n : {"zeile_a.md", "beruehrt_b.md"}) Kopiere(QString::fromLatin1(n));
        TDialogSkript skript;
        skript.Dateien({D(QStringLiteral("beruehrt_b.md")), D(QStringLiteral("zeile_a.md"))})
            .Datei(D(QStringLiteral("ziel.md")));
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok);
        Menue(form, "n MD-Dateien zusammenfügen");
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QVERIFY(helfer.boxen.back().text.endsWith(QStringLiteral("\nerfolgreich erstellt.\n")));
        TMD_Kopf k0;
        // beruehrt_b.md was chosen first, so the expected file gets its header from there,
        // although zeile_a.md is the earlier one.
        QVERIFY(ReadMDKopf(D(QStringLiteral("beruehrt_b.md")), k0));
        int fehler = -1;
        JoinMDDateien(D(QStringLiteral("zeile_a.md")), D(QStringLiteral("beruehrt_b.md")),
                      D(QStringLiteral("soll.md")), KonvOptionen, k0, fehler);
        QCOMPARE(Lies(Daten(QStringLiteral("ziel.md"))), Lies(Daten(QStringLiteral("soll.md"))));
    }
};

// Creates the QApplication that the widgets need. The class with Q_OBJECT stands in a .cpp file,
// so its moc output has to be included below.
QTEST_MAIN(TestMDJoinForm)
#include "test_mdjoinform.moc"
