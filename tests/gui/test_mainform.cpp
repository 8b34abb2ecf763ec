/*
 * Runs the main window and the program start as a user would and checks menus, file commands,
 * settings, status bar and scaling. Commands run modally, so a test first queues the answers in
 * TDialogSkript for file dialogs and in TModalHelfer for message boxes, then triggers the menu
 * action and afterwards checks what was asked and what lies on disk. The tests share process-wide
 * state: the program path, the global settings, PX.CFG and the working directory. initTestCase
 * points the program path at a temporary folder, tests that change it set it back, and cleanup
 * restores the working directory.
 */
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QtTest>

#include "foundation/konfig.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "dateihilfe.h"
#include "menuhelfer.h"
#include "modalhelfer.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "widgets/ovalbutton.h"

using namespace px;

namespace {

// One menu entry as menuTree compares it. pfad joins the captions of the menus above, each
// followed by ">", so an entry of the Tools menu has "&Tools>" and a top-level one an empty path.
struct TZeile {
    QString pfad, caption, hint;
    bool aktiv;
};

// The menu as the user meets it: separators as "-", submenus under their path.
void Sammle(const QList<QAction*>& actions, const QString& pfad, QList<TZeile>& zeilen) {
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            // A separator is stored as disabled and without a hint, whatever its action reports,
            // so the expected list can use one fixed form.
            zeilen.append({pfad, QStringLiteral("-"), QString(), false});
            continue;
        }
        zeilen.append({pfad, a->text(), a->statusTip(), a->isEnabled()});
        // A submenu's entries follow directly after its own line, so the flat list is in
        // depth-first order and the expected table must be too.
        if (QMenu* m = QMenu::menuInAction(a)) Sammle(m->actions(), pfad + a->text() + ">", zeilen);
    }
}

// Creates the file or replaces its content. The data is flushed when f is destroyed, so the file
// is complete on return. The target folder has to exist.
void Schreibe(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

}  // namespace

class TestMainForm : public QObject {
    Q_OBJECT

    QTemporaryDir progDir_;
    // The working directory from before the first test, to which cleanup returns.
    QString altesVerzeichnis_;

    // Path of a program file inside the temporary folder. No test creates that file; the path
    // serves to place the program directory there.
    std::string Exe() const { return PfadAusQt(progDir_.filePath(QStringLiteral("regendaten"))); }

private slots:
    void initTestCase() {
        QVERIFY(progDir_.isValid());
        // The program directory, and so PX.CFG, lies in a temporary folder.
        SetzeProgrammPfad(Exe());
        // Makes sure the settings directory is the program directory. Otherwise the tests below
        // would look for PX.CFG in the wrong place and could touch settings elsewhere.
        QCOMPARE(KonfigVerzeichnis(ProgrammPfad), ProgrammPfad);
        altesVerzeichnis_ = QDir::currentPath();
    }

    // Runs after each test function and data row, also after a failed one. Several tests make
    // their own temporary folder the current directory, and that folder is deleted when they end.
    void cleanup() { QDir::setCurrent(altesVerzeichnis_); }

    void menuTree() {
        TMainForm form;
        const QList<TZeile> erwartet = {
            {"", "&Datei", "", true},
            {"&Datei>", "aktuelles. &Verzeichnis wechseln", "", true},
            {"&Datei>", "-", "", false},
            {"&Datei>", "Datei &kopieren", "Erstellen der Kopie einer  beliebigen Datei", true},
            {"&Datei>", "Datei &verschieben",
             "Umbenennen oder Verschieben einer Datei auf beliebigen Datenträgern", true},
            {"&Datei>", "Datei &löschen", "", true},
            {"&Datei>", "-", "", false},
            {"&Datei>", "&Ende", "", true},
            {"", "&Konvertieren/Ändern", "", true},
            {"&Konvertieren/Ändern>", "DAT-Dateien (Thies)",
             "DAT ist ein ASCII-Format von Regenschreibern der Fa. Thies", true},
            {"&Konvertieren/Ändern>DAT-Dateien (Thies)>", "1x DAT ---> 1x MD", "", true},
            {"&Konvertieren/Ändern>DAT-Dateien (Thies)>", "n x DAT ---> 1 x MD",
             "Konvertieren mehrerer DAT-Dateien in einem Arbeitsschritt.", true},
            {"&Konvertieren/Ändern>DAT-Dateien (Thies)>", "DAT ---> ASCII-Tabelle",
             "Konvertierung in eine übersichtliche Tabellenform", true},
            {"&Konvertieren/Ändern>DAT-Dateien (Thies)>", "DAT ---> ASCII-Spalten (z.B. EXCEL)",
             "Ausgabe der Daten in ASCII-Spaltenform (z.B. csv-Format)", true},
            {"&Konvertieren/Ändern>", "MD-Dateien", "", true},
            {"&Konvertieren/Ändern>MD-Dateien>", "MD/ED/ES/SM ---> ASCII/EXCEL",
             "Ausgabe der Daten in ASCII-Spaltenform (z.B. csv-Format)", true},
            {"&Konvertieren/Ändern>MD-Dateien>", "MD-Intervallbreite ändern",
             "Ändern des Zeitintervalls der MD-Datei", true},
            {"&Konvertieren/Ändern>MD-Dateien>", "MD-Ausschnitt aus MD-Datei",
             "Ausschneiden eines beliebigen Zeitfensters aus einer MD-Datei.", true},
            {"&Konvertieren/Ändern>MD-Dateien>", "2 MD-Dateien zusammenfügen",
             "Zusammenfügen von 2 MD-Dateien", true},
            {"&Konvertieren/Ändern>MD-Dateien>", "n MD-Dateien zusammenfügen",
             "Zusammenfügen von mehreren MD-Dateien in einem Arbeitsschritt", true},
            {"&Konvertieren/Ändern>", "SM (SMUSI)", "", true},
            {"&Konvertieren/Ändern>SM (SMUSI)>", "SM ---> MD", "Konvertierung SMUSI- zu MD-Format",
             true},
            {"&Konvertieren/Ändern>SM (SMUSI)>", "MD ---> SM", "Konvertierung MD- zu SMUSI-Format",
             true},
            {"&Konvertieren/Ändern>", "ASCII ---> MD",
             "ASCII-Dateien, die zeilenweise die Daten \"Datum, Zeit, N\" enthalten, werden "
             "konvertiert.",
             true},
            {"&Konvertieren/Ändern>", "ED ---> MD",
             "Konvertieren von Dateien im ED-Format in das MD-Format.", true},
            {"&Konvertieren/Ändern>", "ES/LWA ---> MD",
             "Konvertieren von Dateien im ES- oder LAWA-Format in das MD-Format.", true},
            {"&Konvertieren/Ändern>", "ZRX --> MD",
             "Konvertieren von Dateien im ZRX-Format in das MD-Format.", true},
            {"&Konvertieren/Ändern>", "Handeingabe ---> MD",
             "Eingabe der Daten über eine Tabelle per Hand oder Zwischenablage.", true},
            {"", "&Grafik", "Grafische Darstellung von bis zu 4 MD/ED/ES-Dateien", true},
            {"", "&Statistik", "", true},
            {"&Statistik>", "Analyse MD-Dateien", "", true},
            {"&Statistik>", "N-Summe ED-/ES-Dateien", "Ermittlung der Niederschlagssumme einer Datei",
             true},
            {"", "&Tools", "", true},
            {"&Tools>", "Datum --> Tageszahl", "", true},
            {"&Tools>", "Tageszahl --> Datum", "", true},
            {"&Tools>", "Tage zwischen ...", "berechnet Tage zwischen zwei Daten", true},
            {"&Tools>", "-", "", false},
            {"&Tools>", "Dateikonvertierung Binär --> ASCII",
             "Konvertierung Binärdateien in ASCII-Dateien", true},
            {"&Tools>", "-", "", false},
            {"&Tools>", "Regenreihen/Modellregen", "Kleines Tool zur Umrechnung", true},
            {"", "&Optionen", "", true},
            {"&Optionen>", "Pfadvorgaben", "Vorgabe der Standardverzeichnisse", true},
            {"&Optionen>", "Sonstige Optionen", "", true},
            {"", "&Über...", "", true},
        };
        QList<TZeile> ist;
        Sammle(form.menuBar()->actions(), QString(), ist);
        // Compares the common part entry by entry before the sizes, so a missing or additional
        // entry is reported by its name and not just as a different count.
        for (qsizetype i = 0; i < std::min(ist.size(), erwartet.size()); ++i) {
            const QByteArray wo = (erwartet[i].pfad + erwartet[i].caption).toUtf8();
            QCOMPARE(ist[i].pfad + ist[i].caption, erwartet[i].pfad + erwartet[i].caption);
            QVERIFY2(ist[i].hint == erwartet[i].hint, wo + " hint: " + ist[i].hint.toUtf8());
            QVERIFY2(ist[i].aktiv == erwartet[i].aktiv, wo + (ist[i].aktiv ? " enabled" : " disabled"));
        }
        QCOMPARE(ist.size(), erwartet.size());
    }

    // Only the first parameter decides. For the admin switch blanks are dropped and case is
    // ignored, so " /AD MIN" counts as "/ADMIN", but the rest must match whole. The question mark
    // must stand alone, without a blank.
    void startParameters_data() {
        QTest::addColumn<QStringList>("parameter");
        QTest::addColumn<bool>("hilfe");
        QTest::addColumn<bool>("admin");
        QTest::newRow("none") << QStringList{} << false << false;
        QTest::newRow("question mark") << QStringList{"?"} << true << false;
        // The help switch ends the matter: "/ADMIN" behind it is not evaluated.
        QTest::newRow("question mark, more") << QStringList{"?", "/ADMIN"} << true << false;
        QTest::newRow("question mark with blank") << QStringList{" ?"} << false << false;
        QTest::newRow("/admin") << QStringList{"/admin"} << false << true;
        QTest::newRow("blanks inside") << QStringList{" /AD MIN"} << false << true;
        QTest::newRow("-admin") << QStringList{"-admin"} << false << false;
        QTest::newRow("/ADMINX") << QStringList{"/ADMINX"} << false << false;
        QTest::newRow("second only counts not") << QStringList{"x", "/ADMIN"} << false << false;
    }

    void startParameters() {
        QFETCH(QStringList, parameter);
        QFETCH(bool, hilfe);
        QFETCH(bool, admin);
        std::vector<std::string> p;
        for (const QString& s : parameter) p.push_back(s.toStdString());
        const TStartSchalter s = LiesStartParameter(p);
        QCOMPARE(s.Hilfe, hilfe);
        QCOMPARE(s.Admin, admin);
    }

    void programPathFromExecutable() {
        // The path splits into a directory that keeps its final slash, a name without extension
        // and an extension that keeps its dot. Code that appends a file name to ProgrammPfad can
        // rely on that slash.
        SetzeProgrammPfad("/opt/regen/bin/regendaten.bin");
        QCOMPARE(ProgrammPfad, std::string("/opt/regen/bin/"));
        QCOMPARE(ProgrammName, std::string("regendaten"));
        QCOMPARE(ProgrammExt, std::string(".bin"));
        // ProgrammPfad, ProgrammName and ProgrammExt are global, so the temporary program path is
        // put back for the tests that follow.
        SetzeProgrammPfad(Exe());
    }

    // "?" shows the start parameters and ends before any window or settings.
    void questionMarkEndsWithItsMessage() {
        // A separate empty folder, so that a PX.CFG written by another test cannot be mistaken for
        // one written by this start.
        QTemporaryDir leer;
        const std::string exe = PfadAusQt(leer.filePath(QStringLiteral("regendaten")));
        TModalHelfer helfer;
        // Starts as true, so the later check also fails if the step below never ran.
        bool hauptfenster = true;
        // Queued before ProgrammStart, which does not return until the message box is closed. The
        // step runs while the box is open and can therefore see whether a main window exists at
        // that moment. It stores the box's texts itself, because the box is gone when the checks
        // after the start are made.
        helfer.Dann([&](QWidget* w) {
            hauptfenster = MainForm != nullptr;
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            helfer.boxen.push_back({box->windowTitle(), box->text(), box->icon()});
            box->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(ProgrammStart(*qApp, exe, {"?"}), 0);
        QCOMPARE(helfer.Offen(), 0u);
        QVERIFY(!hauptfenster);
        QVERIFY(!MainForm);
        QCOMPARE(helfer.boxen.size(), 1u);
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(helfer.boxen[0].text,
                 QStringLiteral("Weitere Startparameter sind:\n\n\"/ADMIN\" --> Freigabe von "
                                "zusätzlichen Parametern.\n"));
        QVERIFY(!QFile::exists(leer.filePath(QStringLiteral("PX.CFG"))));
        SetzeProgrammPfad(Exe());
    }

    // Two runs: the first changes settings and closes, the second finds them.
    void settingsRoundTripThroughStartAndClose() {
        // Without the file the first run has to start from the defaults, which the check for 180
        // relies on.
        QFile::remove(progDir_.filePath(QStringLiteral("PX.CFG")));
        const std::string mdPfad = PfadAusQt(progDir_.filePath(QStringLiteral("md"))) + "/";
        bool admin = false;
        QString titel;
        // Has to be registered before ProgrammStart, which blocks until the main window is closed.
        // Values are copied to locals here because the form no longer exists once the start
        // returns.
        SobaldHauptfenster([&](TMainForm& form) {
            admin = AdminModus;
            titel = form.windowTitle();
            QCOMPARE(GrafikDaten.Regenpause, 180);   // defaults: no settings file yet
            // The changes go to the global settings directly, without a dialog; closing the form
            // then writes them to PX.CFG.
            GrafikDaten.Regenpause = 240;
            KonvOptionen.Intervall = 10;
            PfadMD = mdPfad;
            form.close();
        });
        QCOMPARE(ProgrammStart(*qApp, Exe(), {" /AD MIN"}), 0);
        QVERIFY(!MainForm);
        QVERIFY(admin);
        QCOMPARE(titel, QStringLiteral("Programm regendaten, Version 1.26g"));
        // Set and empty: the window system adds nothing to the titles.
        QVERIFY(QApplication::applicationDisplayName().isEmpty());
        QVERIFY(QFile::exists(progDir_.filePath(QStringLiteral("PX.CFG"))));

        // Both runs share one process and thus the same global settings. Resetting them here means
        // that the 240, the 10 and the path seen in the second run come from the file and not from
        // memory.
        InitEinstellungen();
        int regenpause = 0, intervall = 0;
        std::string pfadMD;
        // Set to the opposite of the expected value, so the check fails if the callback is not
        // reached. "-admin" is not the switch, and the admin mode of the first run must not carry
        // over.
        admin = true;
        SobaldHauptfenster([&](TMainForm& form) {
            admin = AdminModus;
            regenpause = GrafikDaten.Regenpause;
            intervall = KonvOptionen.Intervall;
            pfadMD = PfadMD;
            form.close();
        });
        QCOMPARE(ProgrammStart(*qApp, Exe(), {"-admin"}), 0);
        QVERIFY(!admin);
        QCOMPARE(regenpause, 240);
        QCOMPARE(intervall, 10);
        QCOMPARE(pfadMD, mdPfad);
    }

    void germanQtTexts() {
        QVERIFY(LadeQtUebersetzung(*qApp));
        // QPlatformTheme is the context under which Qt looks up the captions of its standard
        // buttons, so this shows that message boxes get German buttons.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Abbrechen"));
    }

    void copyAndMove_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QByteArray>("zielVorher");   // empty: none
        QTest::addColumn<bool>("quelleBleibt");
        QTest::addColumn<QByteArray>("zielNachher");
        QTest::addColumn<QString>("warnung");
        const QString kopieren = QStringLiteral("Datei &kopieren");
        const QString verschieben = QStringLiteral("Datei &verschieben");
        const QByteArray daten("Daten\r\n");
        // Copying creates the missing folders of the target, here two levels; moving does not, as
        // the last row shows.
        QTest::newRow("copy into new folders")
            << kopieren << "neu/tief/b.md" << QByteArray() << true << daten << "";
        QTest::newRow("copy over a file") << kopieren << "b.md" << QByteArray("alt") << true
                                          << daten << "";
        // Source and target are the same file. It must survive with its content and without a
        // warning, which is why the matching move row also expects the source to stay.
        QTest::newRow("copy onto itself") << kopieren << "a.md" << QByteArray() << true << daten
                                          << "";
        // The target uses the file a.md as if it were a folder, so that folder cannot be created.
        // "<fehlt>" is what Lies is expected to return when the target does not exist.
        QTest::newRow("copy fails") << kopieren << "a.md/b.md" << QByteArray() << true
                                    << QByteArray("<fehlt>") << "Fehler: Datei NICHT kopiert!";
        QTest::newRow("move") << verschieben << "b.md" << QByteArray() << false << daten << "";
        QTest::newRow("move over a file") << verschieben << "b.md" << QByteArray("alt") << false
                                          << daten << "";
        QTest::newRow("move onto itself") << verschieben << "a.md" << QByteArray() << true
                                          << daten << "";
        // The folder "fehlt" does not exist, so the move fails, and the source must still be there
        // afterwards.
        QTest::newRow("move fails") << verschieben << "fehlt/b.md" << QByteArray() << true
                                    << QByteArray("<fehlt>")
                                    << "Fehler: Verschieben NICHT ausgeführt!";
    }

    void copyAndMove() {
        QFETCH(QString, befehl);
        QFETCH(QString, ziel);
        QFETCH(QByteArray, zielVorher);
        QFETCH(bool, quelleBleibt);
        QFETCH(QByteArray, zielNachher);
        QFETCH(QString, warnung);
        QTemporaryDir dir;
        // The scripted answers are relative names, so they resolve against this folder. It is also
        // the directory in which both dialogs are expected to open.
        QDir::setCurrent(dir.path());
        Schreibe(dir.filePath(QStringLiteral("a.md")), "Daten\r\n");
        if (!zielVorher.isEmpty()) Schreibe(dir.filePath(ziel), zielVorher);

        TMainForm form;
        TDialogSkript skript;
        // Two answers in the order of the dialogs: the source for the open dialog, then the target
        // for the save dialog.
        skript.Datei("a.md").Datei(PfadAusQt(ziel));
        TModalHelfer helfer;
        // A button is queued just for the rows that warn. In the other rows a message box would
        // have no answer waiting and is to be reported as unexpected.
        if (!warnung.isEmpty()) helfer.Box(QMessageBox::Ok);
        QAction* a = Befehl(form, QStringLiteral("&Datei>") + befehl);
        QVERIFY(a);
        a->trigger();

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join(" | ")));
        // No answer left over means that the warning really appeared; the access to boxen[0] below
        // depends on it.
        QCOMPARE(helfer.Offen(), 0u);
        if (!warnung.isEmpty()) {
            QCOMPARE(helfer.boxen[0].text, warnung);
            QCOMPARE(helfer.boxen[0].icon, QMessageBox::Warning);
        }
        QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("a.md"))), quelleBleibt);
        QCOMPARE(Lies(dir.filePath(ziel)), zielNachher);

        const auto& aufrufe = skript.Aufrufe();
        QCOMPARE(aufrufe.size(), 2u);
        // The same test serves both commands; the caption decides which pair of dialog titles is
        // expected.
        const bool kopie = befehl.contains(QStringLiteral("kopieren"));
        QCOMPARE(aufrufe[0].Dialog, std::string("Open"));
        QCOMPARE(aufrufe[0].Title, std::string(kopie ? "Name der zu kopierenden Datei ?"
                                                     : "Alter Name der Datei ?"));
        QCOMPARE(aufrufe[1].Dialog, std::string("Save"));
        QCOMPARE(aufrufe[1].Title,
                 std::string(kopie ? "Name der neuen Datei ?" : "Neuer Name der Datei ?"));
        for (const TDialogAufruf& d : aufrufe) {
            QCOMPARE(d.Filter, std::string("Alle Dateien (*.*)|*.*"));
            QCOMPARE(QtPfad(d.InitialDir), QDir::currentPath());
        }
    }

    // Cancelling the first dialog ends the command before the second.
    void cancelledCopyAsksNoFurther() {
        TMainForm form;
        TDialogSkript skript;
        // One cancel is all the script holds, so a second dialog would find no answer and would
        // raise the number of calls to 2.
        skript.Abbruch();
        form.DateiKopierenClick();
        QCOMPARE(skript.Aufrufe().size(), 1u);
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("antwort");   // 0: no question expected
        QTest::addColumn<bool>("bleibt");
        QTest::newRow("yes") << "weg.md" << int(QMessageBox::Yes) << false;
        QTest::newRow("no") << "weg.md" << int(QMessageBox::No) << true;
        // Here the chosen name is a different one, while weg.md still exists. The row expects no
        // question and weg.md untouched.
        QTest::newRow("not there") << "gibtsnicht.md" << 0 << true;
    }

    void deleteAsksFirst() {
        QFETCH(QString, name);
        QFETCH(int, antwort);
        QFETCH(bool, bleibt);
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        Schreibe(dir.filePath(QStringLiteral("weg.md")), "x");
        TMainForm form;
        TDialogSkript skript;
        skript.Datei(PfadAusQt(name));
        TModalHelfer helfer;
        if (antwort) helfer.Box(QMessageBox::StandardButton(antwort));
        Befehl(form, QStringLiteral("&Datei>Datei &löschen"))->trigger();
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join(" | ")));
        QCOMPARE(helfer.Offen(), 0u);
        // Dialog titles are byte strings in a single-byte encoding, where \xF6 is the o umlaut.
        // The escape ends there because the following s is not a hex digit. The message box text
        // below is a QString and is compared as Unicode.
        QCOMPARE(skript.Aufrufe().at(0).Title, std::string("Name der zu l\xF6schenden Datei ?"));
        if (antwort)
            QCOMPARE(helfer.boxen[0].text, QStringLiteral("Wollen Sie weg.md wirklich löschen?"));
        QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("weg.md"))), bleibt);
    }

    void changeDirectory() {
        QTemporaryDir dir;
        QDir().mkdir(dir.filePath(QStringLiteral("unter")));
        QDir::setCurrent(dir.path());
        TMainForm form;
        TDialogSkript skript;
        // One answer for each trigger: the first is cancelled and must leave the directory as it
        // is, the second enters "unter".
        skript.Abbruch().Datei("unter");
        QAction* a = Befehl(form, QStringLiteral("&Datei>aktuelles. &Verzeichnis wechseln"));
        a->trigger();
        // currentPath returns the path with symbolic links resolved, and the temporary folder may
        // lie behind one, so the expected side is made canonical as well.
        QCOMPARE(QDir::currentPath(), QDir(dir.path()).canonicalPath());
        a->trigger();
        QCOMPARE(QDir::currentPath(), QDir(dir.filePath(QStringLiteral("unter"))).canonicalPath());
        QCOMPARE(QtPfad(skript.Aufrufe().at(0).FileName), QDir(dir.path()).canonicalPath());
    }

    void statusBarAfterResize() {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The clock panel is expected to be as wide as this sample text in the status bar's font,
        // so the number holds for whatever font is in use.
        const int uhr = form.statusBar()->fontMetrics().horizontalAdvance(
            QStringLiteral("XX##:##:##XX"));
        QVERIFY(form.StatusPanel0->text().startsWith(QStringLiteral("Freier Arbeitsspeicher: ")));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(form.StatusPanel1->text())
                    .hasMatch());
        QVERIFY(form.Timer1->isActive());
        QCOMPARE(form.Timer1->interval(), 1000);

        form.resize(800, 400);
        // The layout follows the resize through the event loop, so the sizes are polled before
        // they are taken as the reference for the second resize.
        QTRY_COMPARE(form.statusBar()->width(), 800);
        QTRY_COMPARE(form.StatusPanel1->width(), uhr);
        const int breit = form.StatusPanel0->width();
        const QPoint ende = form.OvalButton4->geometry().bottomRight();
        // Distance from the button's bottom right corner to the edges of the content area, kept as
        // a size to compare after the window has shrunk.
        const QSize rand = form.centralWidget()->size() - QSize(ende.x(), ende.y());

        form.resize(600, 300);
        // The bar loses 800 - 600 = 200 pixels, and the memory panel gives up all of them; the
        // clock keeps its width.
        QTRY_COMPARE(form.StatusPanel0->width(), breit - 200);
        QCOMPARE(form.StatusPanel1->width(), uhr);
        QVERIFY(form.StatusPanel1->geometry().right() < form.statusBar()->width());
        QVERIFY(form.StatusPanel0->geometry().right() < form.StatusPanel1->geometry().left());
        // The "ENDE" button keeps its distance to the right and bottom edges.
        const QPoint ende2 = form.OvalButton4->geometry().bottomRight();
        QCOMPARE(form.centralWidget()->size() - QSize(ende2.x(), ende2.y()), rand);

        // A hint takes the whole bar; without one both panels come back.
        QStatusTipEvent hinweis(QStringLiteral("Konvertierung SMUSI- zu MD-Format"));
        // sendEvent delivers at once, so the message and the hidden panels can be checked directly
        // afterwards.
        QApplication::sendEvent(&form, &hinweis);
        QCOMPARE(form.statusBar()->currentMessage(), hinweis.tip());
        QVERIFY(form.StatusPanel0->isHidden() && form.StatusPanel1->isHidden());
        // The braces are needed: with parentheses around QString() the line would declare a
        // function instead of an event.
        QStatusTipEvent leer{QString()};
        QApplication::sendEvent(&form, &leer);
        QVERIFY(form.StatusPanel0->isVisible() && form.StatusPanel1->isVisible());
    }

    void endeButtonClosesAndSaves() {
        // Earlier tests may have left a settings file; with it removed, its presence at the end
        // proves that this close wrote it.
        QFile::remove(progDir_.filePath(QStringLiteral("PX.CFG")));
        TMainForm form;
        QCOMPARE(form.OvalButton4->text(), QStringLiteral("ENDE"));
        QCOMPARE(form.OvalButton4->size(), QSize(89, 45));
        QCOMPARE(form.OvalButton4->BevelWidth(), 2);
        QVERIFY(form.OvalButton4->Transparent());
        QCOMPARE(form.OvalButton4->TransparentColor(), clOlive);
        QSignalSpy geschlossen(&form, &TMainForm::Geschlossen);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // click() runs the connected slots before it returns, so the window is already closed and
        // the signal counted on the next line.
        form.OvalButton4->click();
        QCOMPARE(geschlossen.size(), 1);
        QVERIFY(!form.isVisible());
        QVERIFY(QFile::exists(progDir_.filePath(QStringLiteral("PX.CFG"))));
    }

    void windowScale_data() {
        QTest::addColumn<int>("modus");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("inhalt");
        QTest::addColumn<QSize>("groesse");
        // The larger size is the design size times 1.25 with fractions cut off: 559 * 1.25 =
        // 698.75 gives 698 and 341 * 1.25 = 426.25 gives 426.
        const QSize sxga(1280, 1024), design(559, 341), gross(698, 426);
        QTest::newRow("0") << 0 << 120 << sxga << 1.0 << design;
        QTest::newRow("1 at 96") << 1 << 96 << sxga << 1.0 << design;
        QTest::newRow("2 at 96") << 2 << 96 << sxga << 1.0 << design;
        QTest::newRow("3 at 96") << 3 << 96 << sxga << 1.0 << design;
        QTest::newRow("1 at 120") << 1 << 120 << sxga << 1.25 << gross;
        QTest::newRow("2 at 144") << 2 << 144 << sxga << 1.5 << design;
        // The size grows by 120 / 96 = 1.25 and not by 144 / 96 = 1.5: it follows the fixed 120
        // passed by the test, not the ppi of the row.
        QTest::newRow("3 at 144") << 3 << 144 << sxga << 1.0 << gross;
        // Mode 4 takes the smaller of 1024 / width and 768 / height. For 1280x1024 these are 0.8
        // and 0.75, so 0.75; for 1920x1080 the width decides with 0.533; for 800x600 both give
        // 1.28.
        QTest::newRow("4 on 1280x1024") << 4 << 96 << sxga << 0.75 << design;
        QTest::newRow("4 on 1920x1080") << 4 << 96 << QSize(1920, 1080) << 1024.0 / 1920 << design;
        QTest::newRow("4 on 800x600") << 4 << 96 << QSize(800, 600) << 1.28 << design;
        QTest::newRow("5 at 120") << 5 << 120 << sxga << 0.75 << gross;
        QTest::newRow("5 at 96") << 5 << 96 << sxga << 0.75 << design;
        QTest::newRow("6") << 6 << 120 << sxga << 1.0 << design;
        // A screen size of zero must not be divided by; the content then stays at 1.0.
        QTest::newRow("4 without screen") << 4 << 96 << QSize(0, 0) << 1.0 << design;
    }

    void windowScale() {
        QFETCH(int, modus);
        QFETCH(int, ppi);
        QFETCH(QSize, screen);
        QFETCH(double, inhalt);
        QFETCH(QSize, groesse);
        const TFensterSkalierung s =
            BerechneFensterSkalierung(modus, ppi, 120, screen.width(), screen.height(), 559, 341);
        // QCOMPARE allows a small relative difference between doubles, so a quotient such as
        // 1024.0 / 1920 need not match to the last bit.
        QCOMPARE(s.Inhalt, inhalt);
        QCOMPARE(QSize(s.Breite, s.Hoehe), groesse);
    }

    void memoryText() {
        const QLocale vorher;
        // The dots between the thousands come from the default locale, so it is fixed to German
        // for this one call.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TSpeicherStatus s;
        // The additional 1023 bytes are one short of another kB and must be cut off, not rounded
        // up. The load of 45 percent appears as its complement, 100 - 45 = 55 percent free.
        s.FreiBytes = 1234567ull * 1024 + 1023;
        s.LastProzent = 45;
        const QString text = SpeicherText(s);
        // Restored before the comparison, because a failing QCOMPARE leaves the function and would
        // leave the German locale set for the following tests.
        QLocale::setDefault(vorher);
        QCOMPARE(text, QStringLiteral("Freier Arbeitsspeicher: 1.234.567 kB/ 55 %"));
    }

    // After the statistics the user is back at the main window, whatever
    // window was in front before.
    void statisticsEndsWithTheMainWindowInFront() {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget anderes;
        anderes.show();
        anderes.activateWindow();
        // The other window must really be active first; otherwise the main window could be in
        // front at the end without the command having done anything.
        QVERIFY(QTest::qWaitForWindowActive(&anderes));
        TDialogSkript skript;
        // Cancelling the file dialog ends the analysis at once; returning to the main window is
        // expected in that case too.
        skript.Abbruch();
        QAction* analyse = Befehl(form, QStringLiteral("&Statistik>Analyse MD-Dateien"));
        QVERIFY(analyse);
        analyse->trigger();
        QCOMPARE(skript.Offen(), 0u);
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    void screenshot() {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Saving an image does not create folders, so the target folder is made first.
        // REGEN_ARTIFACT_DIR must be a string literal, since the file name is joined to it at
        // compile time.
        QVERIFY(QDir().mkpath(QStringLiteral(REGEN_ARTIFACT_DIR)));
        const QString datei = QStringLiteral(REGEN_ARTIFACT_DIR "/mainform.png");
        QVERIFY(form.grab().save(datei));
        QVERIFY(QFileInfo(datei).size() > 0);
    }
};

QTEST_MAIN(TestMainForm)
#include "test_mainform.moc"
