/*
 * Checks file dialogs both in how their settings reach Qt's window and in what callers get back.
 * Two tests let TDateiDialog set up a QFileDialog through RichteEin and read the result from its
 * child widgets. The save test runs Execute with windows that TModalHelfer answers from a queue,
 * while the script tests queue answers in a TDialogSkript, so that Execute returns without a
 * window. Some tests use shared dialog objects, which keep their fields between calls, so what
 * matters is set before Execute. The path label tests need no dialog at all.
 */
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "modalhelfer.h"
#include "shell/dateidialoge.h"

using namespace px;

namespace {

// Opening for writing creates the file, or empties an existing one; the destructor closes it.
void Leer(const QString& pfad) {
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
}

// The names the list of an open Qt file dialog shows at the moment.
QStringList Angezeigt(QFileDialog& d) {
    // The object name belongs to Qt's own dialog, so this lookup finds nothing in a native one. In
    // that case the result is an empty list.
    auto* liste = d.findChild<QListView*>(QStringLiteral("listView"));
    if (!liste || !liste->model()) return {};
    QStringList namen;
    // The model holds more of the file system than the list shows; only the rows below the root
    // index are the directory on display.
    const QModelIndex wurzel = liste->rootIndex();
    for (int i = 0; i < liste->model()->rowCount(wurzel); ++i)
        namen << liste->model()->index(i, 0, wurzel).data().toString();
    // A fixed order independent of the view. The sort is case-sensitive, so capitals come first,
    // as in the expected lists.
    namen.sort();
    return namen;
}

}  // namespace

class TestDateiDialoge : public QObject {
    Q_OBJECT

private slots:
    // What the real window lists: an extension matches in either case, "*.*"
    // includes names without a dot, and the filter texts show unchanged.
    void realDialogFiltersIgnoreCase() {
        QTemporaryDir dir;
        for (const char* n : {"A.DAT", "b.dat", "c.Dat", "d.txt", "ohnepunkt"})
            Leer(dir.filePath(QString::fromLatin1(n)));
        // Directories must stay visible whatever the filter, so "unter" appears in both expected
        // lists.
        QDir().mkdir(dir.filePath(QStringLiteral("unter")));

        TDateiDialog dd(TDateiDialog::TArt::Oeffnen);
        dd.Filter = "DAT-Dateien|*.dat|Text (*.txt)|*.txt;*.csv|Alle Dateien (*.*)|*.*";
        // The filter index counts from 1, while the combo box and nameFilters() count from 0.
        dd.FilterIndex = 1;
        dd.InitialDir = PfadAusQt(dir.path());
        QFileDialog d;
        dd.RichteEin(d);
        d.show();

        auto* combo = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), QStringLiteral("DAT-Dateien"));
        QCOMPARE(combo->itemText(1), QStringLiteral("Text (*.txt)"));
        QCOMPARE(combo->itemText(2), QStringLiteral("Alle Dateien (*.*)"));

        const QStringList dat{"A.DAT", "b.dat", "c.Dat", "unter"};
        // Qt reads the directory in the background, so the names may arrive only after show().
        QTRY_COMPARE(Angezeigt(d), dat);
        d.selectNameFilter(d.nameFilters().at(2));
        const QStringList alle{"A.DAT", "b.dat", "c.Dat", "d.txt", "ohnepunkt", "unter"};
        QTRY_COMPARE(Angezeigt(d), alle);
    }

    void presetFilterIndexAndDirectory() {
        QTemporaryDir dir;
        TDateiDialog dd(TDateiDialog::TArt::Speichern);
        dd.Title = "Zieldatei (MD)";
        dd.Filter = "MD|*.md|Alle Dateien (*.*)|*.*";
        dd.FilterIndex = 2;
        dd.InitialDir = PfadAusQt(dir.path());
        dd.DefaultExt = "dat";
        QFileDialog d;
        dd.RichteEin(d);
        QCOMPARE(d.windowTitle(), QStringLiteral("Zieldatei (MD)"));
        QCOMPARE(d.acceptMode(), QFileDialog::AcceptSave);
        auto* combo = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(combo);
        // Filter index 2 is entry 1 of the combo box.
        QCOMPARE(combo->currentIndex(), 1);
        // The temporary directory may be reached through a symbolic link, so both sides are
        // resolved before comparing.
        QCOMPARE(QDir(d.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        QCOMPARE(d.defaultSuffix(), QStringLiteral("dat"));
        QVERIFY(d.testOption(QFileDialog::HideNameFilterDetails));
        QVERIFY(!d.testOption(QFileDialog::DontConfirmOverwrite));
    }

    // Qt's save window takes a name in a directory that is not there; the
    // shared save dialog says so and asks again.
    void saveInsistsOnAnExistingDirectory() {
        QTemporaryDir dir;
        TDateiDialog& sd = SaveDialog1();
        sd.Title = "Ziel";
        sd.Filter = "MD|*.md|Alle Dateien (*.*)|*.*";
        sd.FilterIndex = 2;
        sd.InitialDir = PfadAusQt(dir.path());
        // The dialog is shared, so a name or extension left by an earlier use would change the
        // outcome.
        sd.FileName.clear();
        sd.DefaultExt.clear();
        TModalHelfer helfer;
        // Builds a step that fills in the dialog. Path and filter are captured by value because
        // the step runs later, inside Execute.
        auto waehle = [](const QString& pfad, int filter) {
            return [pfad, filter](QWidget* w) {
                auto* d = qobject_cast<QFileDialog*>(w);
                QVERIFY(d);
                // Typed into the name field, as a user would.
                auto* feld = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(feld);
                feld->setText(pfad);
                d->selectNameFilter(d->nameFilters().at(filter - 1));
                // accept() is protected in QFileDialog but public in QDialog. The call is virtual,
                // so the file dialog's own version still runs.
                static_cast<QDialog*>(d)->accept();   // as the "Speichern" button does
            };
        };
        // Three steps in the order the windows appear: a name in the missing directory "fehlt", OK
        // in the message box, then a valid name with the first filter.
        helfer.Dann(waehle(dir.filePath(QStringLiteral("fehlt/ziel.md")), 2))
            .Box(QMessageBox::Ok)
            .Dann(waehle(dir.filePath(QStringLiteral("ziel.md")), 1));
        QVERIFY(sd.Execute());
        // No step may be left over; otherwise a window that was expected never came.
        QCOMPARE(helfer.Offen(), 0u);
        QVERIFY(helfer.unerwartet.isEmpty());
        QCOMPARE(helfer.boxen.size(), 1u);
        QVERIFY(helfer.boxen[0].text.contains(QStringLiteral("existiert nicht")));
        QCOMPARE(QtPfad(sd.FileName), dir.filePath(QStringLiteral("ziel.md")));
        QCOMPARE(sd.Files.size(), 1u);
        QCOMPARE(sd.FilterIndex, 1);   // the filter chosen last is kept
    }

    void scriptResolvesNamesAsTheWindowWould_data() {
        // The enum travels as an int, which spares declaring it as a meta type.
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("defaultExt");
        QTest::addColumn<QString>("erwartet");   // relative to the start directory
        const int oeffnen = int(TDateiDialog::TArt::Oeffnen);
        const int speichern = int(TDateiDialog::TArt::Speichern);
        QTest::newRow("open relative") << oeffnen << "a.md" << "dat" << "a.md";
        QTest::newRow("open no extension") << oeffnen << "a" << "dat" << "a";
        QTest::newRow("save adds extension") << speichern << "ziel" << "dat" << "ziel.dat";
        // An extension given with its dot must not lead to "ziel..dat".
        QTest::newRow("save dot given") << speichern << "ziel" << ".dat" << "ziel.dat";
        QTest::newRow("save keeps upper-case extension") << speichern << "ziel.TXT" << "dat"
                                                         << "ziel.TXT";
        // The dot in "v1.2" belongs to the directory, so the name still counts as having no
        // extension.
        QTest::newRow("save dotted directory") << speichern << "v1.2/ziel" << "dat"
                                               << "v1.2/ziel.dat";
        QTest::newRow("save up one level") << speichern << "../x/ziel.md" << "" << "../x/ziel.md";
    }

    void scriptResolvesNamesAsTheWindowWould() {
        QFETCH(int, art);
        QFETCH(QString, antwort);
        QFETCH(QString, defaultExt);
        QFETCH(QString, erwartet);
        QTemporaryDir dir;
        TDateiDialog d(static_cast<TDateiDialog::TArt>(art));
        d.InitialDir = PfadAusQt(dir.path());
        d.DefaultExt = defaultExt.toStdString();
        // The script must exist before Execute, which takes its answer from it.
        TDialogSkript skript;
        skript.Datei(PfadAusQt(antwort));
        QVERIFY(d.Execute());
        // The expected path is cleaned too, because the "../x" row would otherwise still contain
        // its "..".
        QCOMPARE(QtPfad(d.FileName), QDir::cleanPath(dir.filePath(erwartet)));
        QCOMPARE(d.Files.size(), 1u);
    }

    // A path for a label: decoded as the file system names it, shortened by
    // characters as shown (an umlaut is one), the file name kept whole.
    void pathsForLabels_data() {
        QTest::addColumn<QByteArray>("pfad");   // the file system's bytes
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QString>("erwartet");
        // Exactly 25 characters but 28 bytes, so counting bytes would shorten it. The literal is
        // split before "e" because that letter would be read as another hex digit of the escape.
        QTest::newRow("fits") << QByteArray("/d/Niederschl\xC3\xA4ge/Gr\xC3\xB6\xC3\x9F" "e.md") << 25
                              << QStringLiteral("/d/Niederschläge/Größe.md");
        // The full path has 36 characters. Keeping the 8 of the file name and the slash before it
        // leaves 20 of the 29: 18 from the front and two dots.
        QTest::newRow("shortened")
            << QByteArray("/daten/Niederschl\xC3\xA4ge J\xC3\xBCrgen/Gr\xC3\xB6\xC3\x9F" "e.md") << 29
            << QStringLiteral("/daten/Niederschlä../Größe.md");
        // The name alone fills the 7 characters, so the directory is dropped completely.
        QTest::newRow("name too long") << QByteArray("/d/\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4.md") << 7
                                       << QStringLiteral("ääää.md");
        QTest::newRow("outside windows-1252") << QByteArray("/d/\xC5\x81\xC3\xB3" "d\xC5\xBA.md") << 30
                                              << QStringLiteral("/d/Łódź.md");
    }

    void pathsForLabels() {
        QFETCH(QByteArray, pfad);
        QFETCH(int, laenge);
        QFETCH(QString, erwartet);
        QCOMPARE(KurzPfadAnzeige(pfad.toStdString(), static_cast<std::size_t>(laenge)), erwartet);
        // The name is never shortened, so the part after the last slash of the label is the
        // expected value. Without a slash lastIndexOf gives -1, and mid(0) takes the whole text.
        QCOMPARE(DateiNameAnzeige(pfad.toStdString()),
                 erwartet.mid(erwartet.lastIndexOf(QLatin1Char('/')) + 1));
    }

    void scriptRecordsCallsAndCancels() {
        QTemporaryDir dir;
        TDialogSkript skript;
        TDateiDialog& od = OpenDialog1();
        od.Title = "Quelldatei (ASCII)";
        od.Filter = kFilterAlle;
        od.InitialDir = PfadAusQt(dir.path());
        od.FileName = "vorher";
        const std::string absolut = PfadAusQt(dir.filePath(QStringLiteral("x.txt")));
        // Answers are used up in the order queued, one for each Execute: first the cancel, then
        // the file.
        skript.Abbruch().Datei(absolut);
        QVERIFY(!od.Execute());
        QCOMPARE(od.FileName, std::string("vorher"));   // a cancel keeps the preset
        QVERIFY(od.Execute());
        QCOMPARE(od.FileName, absolut);
        QVERIFY(!od.Execute());   // nothing queued: cancelled, never a window

        TDateiDialog& md = OpenMultiDialog1();
        md.InitialDir = PfadAusQt(dir.path());
        // Relative names are resolved against InitialDir, for each of the files.
        skript.Dateien({"1.md", "2.md", "3.md"});
        QVERIFY(md.Execute());
        QCOMPARE(md.Files.size(), 3u);
        QCOMPARE(QtPfad(md.Files[2]), dir.filePath(QStringLiteral("3.md")));
        // With several files, FileName is the first of them.
        QCOMPARE(md.FileName, md.Files[0]);

        TOrdnerDialog& fd = FolderDialog1();
        fd.Folder = PfadAusQt(dir.path());
        skript.Datei("unter");
        QVERIFY(fd.Execute());
        QCOMPARE(QtPfad(fd.Folder), dir.filePath(QStringLiteral("unter")));

        const auto& a = skript.Aufrufe();
        // Three calls to the open dialog, one to the multiple one and one to the folder dialog.
        // The unanswered call is recorded as well.
        QCOMPARE(a.size(), 5u);
        QCOMPARE(a[0].Dialog, std::string("Open"));
        QCOMPARE(a[0].Title, std::string("Quelldatei (ASCII)"));
        // The record holds the name preset when the dialog was called, even though FileName has
        // changed since.
        QCOMPARE(a[0].FileName, std::string("vorher"));
        QVERIFY(a[1].Beantwortet);
        QVERIFY(!a[2].Beantwortet);
        QCOMPARE(a[3].Dialog, std::string("OpenMulti"));
        QCOMPARE(a[4].Dialog, std::string("Folder"));
        QCOMPARE(skript.Offen(), 0u);
    }
};

// The tests create widgets, so main() has to set up a QApplication, which this macro does.
QTEST_MAIN(TestDateiDialoge)
#include "test_dateidialoge.moc"
