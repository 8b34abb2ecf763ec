// "ED ---> MD", "ES/LWA ---> MD" and "N-Summe ED-/ES-Dateien" end to end
// through the main window's menu, files chosen through the test file
// dialogs, every window answered in place.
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

#include "converters/tomdform.h"
#include "evaluation/edessummeform.h"
#include "foundation/ansi.h"
#include "foundation/datetime.h"
#include "foundation/konfig.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "foundation/waitwindows.h"
#include "dateihilfe.h"
#include "menuhelfer.h"
#include "modalhelfer.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "widgets/spinedit.h"

using namespace px;

namespace {

const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/edesmd/");
const QString kKonvertieren = QStringLiteral("&Konvertieren/Ändern");

bool WieGolden(const QString& pfad, const QString& golden) {
    return GleichGolden(Lies(pfad), kFixtures + golden);
}

int gBeeps = 0;

void Menue(TMainForm& form, const QStringList& pfad) {
    QAction* a = Befehl(form, pfad);
    QVERIFY2(a, qPrintable(pfad.join('>')));
    QVERIFY(a->isEnabled());
    a->trigger();
}
void MenueED(TMainForm& form) { Menue(form, {kKonvertieren, QStringLiteral("ED ---> MD")}); }
void MenueES(TMainForm& form) { Menue(form, {kKonvertieren, QStringLiteral("ES/LWA ---> MD")}); }
void MenueSumme(TMainForm& form) {
    Menue(form, {QStringLiteral("&Statistik"), QStringLiteral("N-Summe ED-/ES-Dateien")});
}

// The MD-output dialog as the next modal window: f works on it; a dialog f
// leaves open is cancelled, so no test can hang.
std::function<void(QWidget*)> ImToMD(std::function<void(TToMD_Form*)> f) {
    return [f](QWidget* w) {
        auto* form = qobject_cast<TToMD_Form*>(w);
        if (!form) {
            QTest::qFail("the MD-output dialog did not come", __FILE__, __LINE__);
            w->close();
            return;
        }
        f(form);
        if (form->isVisible()) form->reject();
    };
}

// Station 'ED1', name 'Test', the interval item and the split limit given, OK.
std::function<void(QWidget*)> Station(int intervallItem, int bis = 15) {
    return ImToMD([intervallItem, bis](TToMD_Form* f) {
        f->MaskEdit1->setText(QStringLiteral("ED1"));
        f->MaskEdit2->setText(QStringLiteral("Test"));
        f->RadioGroup1Items->button(intervallItem)->click();
        f->NS_NAufteilung->SetValue(bis);
        f->OKButton->click();
    });
}

std::function<void(QWidget*)> ImSummenfenster(std::function<void(TEDES_Summe_Form*)> f) {
    return [f](QWidget* w) {
        auto* form = qobject_cast<TEDES_Summe_Form*>(w);
        if (!form) {
            QTest::qFail("the sum window did not come", __FILE__, __LINE__);
            w->close();
            return;
        }
        f(form);
        form->EndeButton->click();
    };
}

// Runs f the moment a wait note shows (the work has not started yet).
class BeimWarten : public QObject {
public:
    explicit BeimWarten(std::function<void(QWidget*)> f) : f_(std::move(f)) { qApp->installEventFilter(this); }
    ~BeimWarten() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && !getan_ && qobject_cast<TMeldung1*>(o)) {
            getan_ = true;
            f_(static_cast<QWidget*>(o));
        }
        return false;
    }

private:
    std::function<void(QWidget*)> f_;
    bool getan_ = false;
};

void Escape(QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }

// The task the progress window shows.
class Fortschritt : public QObject {
public:
    Fortschritt() { qApp->installEventFilter(this); }
    ~Fortschritt() override { qApp->removeEventFilter(this); }
    QString aufgabe;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* f = qobject_cast<TIDoFenster*>(o)) aufgabe = f->Label1->text();
        return false;
    }
};

}  // namespace

class TestEdesForm : public QObject {
    Q_OBJECT

    QTemporaryDir progDir_;
    std::unique_ptr<QTemporaryDir> daten_;

    QString Daten(const QString& name) const { return daten_->filePath(name); }
    std::string D(const QString& name) const { return PfadAusQt(Daten(name)); }
    std::string Kopiere(const QString& fixture) {
        if (!QFile::copy(kFixtures + fixture, Daten(fixture))) QTest::qFail("copy", __FILE__, __LINE__);
        return D(fixture);
    }
    std::string Schreibe(const QString& name, const QByteArray& text) {
        QFile f(Daten(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            QTest::qFail("write", __FILE__, __LINE__);
        return D(name);
    }
    // The start directories, once the main window has read its settings.
    void Pfade() { PfadED = PfadES = PfadMD = PfadAusQt(daten_->path() + QStringLiteral("/")); }
    QStringList Namen() const { return QDir(daten_->path()).entryList(QDir::Files, QDir::Name); }

private slots:
    void initTestCase() {
        QVERIFY(progDir_.isValid());
        SetzeProgrammPfad(PfadAusQt(progDir_.filePath(QStringLiteral("regendaten"))));
        QVERIFY(QFile::copy(QStringLiteral(REGEN_FIXTURE_DIR "/../../data/px.err"),
                            progDir_.filePath(QStringLiteral("px.err"))));
        SetBeepHook([](int) { ++gBeeps; });
    }

    void init() {
        daten_ = std::make_unique<QTemporaryDir>();
        QVERIFY(daten_->isValid());
        gBeeps = 0;
    }

    // ---------------------------------------------------------- conversions

    // An ED file at 1 minute and an ES file at 5 minutes, each to its golden
    // file: the dialogs as the tools fill them, the split limit's group shown
    // for the run only, the choices kept for the next run.
    void toGoldenMD_data() {
        QTest::addColumn<bool>("es");
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("golden");
        QTest::newRow("ED, 1 minute") << false << QStringLiteral("aufteilung.ed") << 0
                                      << QStringLiteral("aufteilung_1.md");
        QTest::newRow("ES, 5 minutes") << true << QStringLiteral("tag.lwa") << 2
                                       << QStringLiteral("tag_5.md");
    }

    void toGoldenMD() {
        QFETCH(bool, es);
        QFETCH(QString, quelle);
        QFETCH(int, item);
        QFETCH(QString, golden);
        TMainForm form;
        Pfade();
        PfadES = D(QStringLiteral("es/"));
        const std::string q = Kopiere(quelle);

        TDialogSkript skript;
        skript.Datei(q).Datei(D(QStringLiteral("ziel.md")));
        TModalHelfer helfer;
        helfer.Dann(ImToMD([&](TToMD_Form* f) {
                  QCOMPARE(f->windowTitle(), QStringLiteral("Angaben zur Konvertierung"));
                  QCOMPARE(f->Label9->text(), Daten(quelle));
                  QCOMPARE(f->Label10->text(), QStringLiteral("... wird später abgefragt."));
                  QCOMPARE(f->MaskEdit1->text(), QStringLiteral("000"));
                  QCOMPARE(f->RadioGroup1Items->checkedId(), 0);
                  QCOMPARE(f->RadioGroup2Items->checkedId(), 0);
                  QCOMPARE(f->MaskEdit6->text(), QStringLiteral("0,000"));
                  QCOMPARE(f->MaskEdit8->text(), QStringLiteral("0,00"));
                  QVERIFY(f->GB_NAufteilung->isVisible());
                  QVERIFY(!f->GB_LExtran->isVisible());
                  QCOMPARE(f->NS_NAufteilung->Value(), 15);
                  Station(item)(f);
              }))
            .Box(QMessageBox::Ok);
        Fortschritt fortschritt;
        es ? MenueES(form) : MenueED(form);
        QCOMPARE(fortschritt.aufgabe, QStringLiteral("Daten aus ") + quelle + QStringLiteral(" lesen und schreiben."));

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(skript.Aufrufe().size(), std::size_t{2});
        const TDialogAufruf& a = skript.Aufrufe()[0];
        QCOMPARE(a.Dialog, std::string("Open"));
        QCOMPARE(a.Title, std::string(es ? "Quelldatei (ES/LWA)" : "Quelldatei (EDAMM)"));
        QCOMPARE(a.Filter, std::string(es ? "ES/LWA-Dateien (*.es,*.lwa)|*.es;*.lwa|Alle Dateien (*.*)|*.*"
                                          : "Alle Dateien (*.*)|*.*"));
        QCOMPARE(a.InitialDir, es ? PfadES : PfadED);
        const TDialogAufruf& z = skript.Aufrufe()[1];
        QCOMPARE(z.Dialog, std::string("Save"));
        QCOMPARE(z.Title, std::string("Zieldatei (MD)"));
        QCOMPARE(z.Filter, std::string("MD-Dateien (*.??m,*.dat,*.md,*.reg)|*.??m;*.dat;*.md;*.reg|"
                                       "Alle Dateien (*.*)|*.*"));
        QCOMPARE(z.InitialDir, PfadMD);
        // Day and month of the start, the station, the free digit; the year.
        QCOMPARE(z.FileName, std::string("0305ED10.05m"));

        QVERIFY(WieGolden(Daten(QStringLiteral("ziel.md")), golden));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(helfer.boxen[0].text,
                 Box("Datei: \r" + D(QStringLiteral("ziel.md")) + "\rerfolgreich erstellt.\r"));
        QVERIFY(ToMD_Form(nullptr)->GB_NAufteilung->isHidden());
        QCOMPARE(KonvOptionen.Intervall, item == 0 ? 1 : 5);
        QCOMPARE(KonvOptionen.NAufteilungBis, 15);
        QCOMPARE(gBeeps, 0);
    }

    // A split limit of 280 minutes: taken by the engine (a rise 270 minutes
    // after the day's start spread over them), kept in the options and
    // written to the settings file; the dialog offers it next time.
    void splitLimitAbove255() {
        {
            TMainForm form;
            Pfade();
            const std::string q = Kopiere(QStringLiteral("lang.ed"));
            TDialogSkript skript;
            skript.Datei(q).Datei(D(QStringLiteral("lang.md"))).Datei(q);
            TModalHelfer helfer;
            helfer.Dann(Station(2, 280))
                .Box(QMessageBox::Ok)
                .Dann(ImToMD([](TToMD_Form* f) {
                    QCOMPARE(f->NS_NAufteilung->Value(), 280);
                    f->CancelButton->click();
                }));
            MenueED(form);
            QVERIFY(WieGolden(Daten(QStringLiteral("lang.md")), QStringLiteral("lang_280.md")));
            QCOMPARE(KonvOptionen.NAufteilungBis, 280);
            MenueED(form);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
            QCOMPARE(helfer.Offen(), std::size_t{0});
            form.close();
        }
        InitEinstellungen();
        QCOMPARE(KonvOptionen.NAufteilungBis, 15);
        KonfLoad();
        QCOMPARE(KonvOptionen.NAufteilungBis, 280);
        // The next tests start from the defaults.
        QVERIFY(QFile::remove(progDir_.filePath(QStringLiteral("PX.CFG"))));
    }

    // A fault of the source: the engine's messages, then the number with the
    // file and line, with a beep; the MD file holds what came before.
    void faultShowsMessagesThenNumber() {
        TMainForm form;
        Pfade();
        const std::string q = Schreibe(QStringLiteral("zurueck.ed"),
                                       "12345030505                              0    KOPF\r\n"
                                       "12345030505   0800  120750  13\r\n");
        TDialogSkript skript;
        skript.Datei(q).Datei(D(QStringLiteral("ziel.md")));
        TModalHelfer helfer;
        helfer.Dann(Station(0)).Box(QMessageBox::Ok).Box(QMessageBox::Ok).Box(QMessageBox::Ok);
        MenueED(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{3});
        QCOMPARE(helfer.boxen[0].text, Box("Zeit kleiner als vorige Zeit: 03.05.05 07:50\rin Zeile: 2"));
        QCOMPARE(helfer.boxen[1].text, Box("Fehler beim Lesen in Zeile: 2\rDatei: " + q + "\r" +
                                           "Die Zieldatei enth\xE4lt die Daten bis 03.05.2005 08:00; die Zeit "
                                           "danach bis 04.05.2005 07:36 ist als Ausfall markiert.\r"));
        QCOMPARE(helfer.boxen[2].text,
                 Box("Fehler 39: Eine Zeit liegt vor der Zeit des vorigen Datensatzes.\r\rDatei: " + q +
                     "\rZeile: 2"));
        QCOMPARE(helfer.boxen[2].icon, QMessageBox::Critical);
        QCOMPARE(gBeeps, 1);
        QVERIFY(Lies(Daten(QStringLiteral("ziel.md"))).contains("  120"));
    }

    // A source gone once the work starts: the engine's own message, nothing
    // more from the tool.
    void sourceThatCannotBeOpenedIs103Once() {
        TMainForm form;
        Pfade();
        const std::string q = Kopiere(QStringLiteral("marken.ed"));
        TDialogSkript skript;
        skript.Datei(q).Datei(D(QStringLiteral("ziel.md")));
        TModalHelfer helfer;
        helfer.Dann(Station(0)).Box(QMessageBox::Ok);
        {
            BeimWarten weg([&](QWidget*) { QFile::remove(QtPfad(q)); });
            MenueED(form);
        }
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].text, Box("Kann\r" + q + "\rnicht \xF6" "ffnen.\r"));
        QCOMPARE(Namen(), QStringList{});
    }

    // A missing source (100, with a beep) and a file without an ED period
    // (21): before any target is asked for; cancelling the dialog ends the
    // tool silently; the source as the target (101, with a beep). Each hides
    // the split limit's group again.
    void refusedOrCancelled() {
        TMainForm form;
        Pfade();
        const std::string es = Kopiere(QStringLiteral("tag.lwa"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("fehlt.ed"))).Datei(es).Datei(es).Datei(es).Datei(es);
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok)
            .Dann(Station(0))
            .Box(QMessageBox::Ok)
            .Dann(ImToMD([](TToMD_Form* f) { f->CancelButton->click(); }))
            .Dann(Station(0))
            .Box(QMessageBox::Ok);
        MenueED(form);
        MenueED(form);
        MenueED(form);
        // The source chosen as the target: refused before anything is written.
        const QByteArray vorher = Lies(QtPfad(es));
        MenueES(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(skript.Offen(), std::size_t{0});
        QCOMPARE(helfer.boxen.size(), std::size_t{3});
        QVERIFY(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 100:")));
        QVERIFY(helfer.boxen[1].text.startsWith(QStringLiteral("Fehler 21:")));
        QVERIFY(helfer.boxen[2].text.startsWith(QStringLiteral("Fehler 101:")));
        QCOMPARE(gBeeps, 2);
        QVERIFY(ToMD_Form(nullptr)->GB_NAufteilung->isHidden());
        QCOMPARE(Namen(), QStringList{QStringLiteral("tag.lwa")});
        QCOMPARE(Lies(QtPfad(es)), vorher);
    }

    // An ED file whose first day header is dated 31.02.03 has a period the
    // MD file cannot hold: the invalid date with its file and line, not "no
    // period found"; no target is asked for.
    void invalidHeaderDateNamesItsLine() {
        TMainForm form;
        Pfade();
        const std::string q = Schreibe(QStringLiteral("februar.ed"),
                                       "12345310203                0800         35    KOPF\r\n"
                                       "12345310203   0820  20\r\n"
                                       "12345010303                0800         35    KOPF\r\n");
        TDialogSkript skript;
        skript.Datei(q);
        TModalHelfer helfer;
        helfer.Dann(Station(0)).Box(QMessageBox::Ok);
        MenueED(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(skript.Offen(), std::size_t{0});
        QCOMPARE(skript.Aufrufe().size(), std::size_t{1});
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].text, Box("Fehler 31: Ung\xFCltiges Datum.\r\rDatei: " + q + "\rZeile: 1"));
        QCOMPARE(Namen(), QStringList{QStringLiteral("februar.ed")});
    }

    // Escape as the work starts: 5000; the target ends with the abort line.
    void escapeEndsWithTheAbortLine() {
        TMainForm form;
        Pfade();
        const std::string q = Kopiere(QStringLiteral("tag.lwa"));
        TDialogSkript skript;
        skript.Datei(q).Datei(D(QStringLiteral("ziel.md")));
        TModalHelfer helfer;
        helfer.Dann(Station(0)).Box(QMessageBox::Ok);
        {
            BeimWarten escape(Escape);
            MenueES(form);
        }
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].text, QStringLiteral("Fehler 5000: Abbruch durch Anwender..."));
        QVERIFY(Lies(Daten(QStringLiteral("ziel.md"))).endsWith("\r\nAbbruch durch Anwender...\r\n"));
    }

    // ---------------------------------------------------------- the sum

    // ED and ES by content: the wait note, the window with the sum in the
    // user's format, then the main window in front.
    void sumWindow_data() {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("label2");
        QTest::newRow("ED") << QStringLiteral("marken.ed") << QStringLiteral("    7,50");
        QTest::newRow("ES") << QStringLiteral("tag.lwa") << QStringLiteral("    0,90");
    }

    void sumWindow() {
        QFETCH(QString, quelle);
        QFETCH(QString, label2);
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget anderes;
        anderes.show();
        anderes.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&anderes));
        Pfade();
        const std::string q = Kopiere(quelle);
        TDialogSkript skript;
        skript.Datei(q);
        TModalHelfer helfer;
        helfer.Dann(ImSummenfenster([&](TEDES_Summe_Form* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Infos zu Datei: <") + quelle + QStringLiteral(">"));
            QCOMPARE(f->Label1->text(), Daten(quelle));
            QCOMPARE(f->Label2->text(), label2);
            QCOMPARE(f->StaticText16->text(), QStringLiteral("Gesamthöhe Niederschlag :"));
        }));
        QString note;
        Fortschritt fortschritt;
        {
            BeimWarten warten([&](QWidget* w) { note = static_cast<TMeldung1*>(w)->Label1->text(); });
            MenueSumme(form);
        }
        QCOMPARE(fortschritt.aufgabe, QStringLiteral("Daten aus ") + quelle + QStringLiteral(" lesen."));
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        const TDialogAufruf& a = skript.Aufrufe()[0];
        QCOMPARE(a.Title, std::string("Quelldatei (ED/ES/LWA)"));
        QCOMPARE(a.Filter, std::string("ED/ES/LWA-Dateien (*.ed, *.es,*.lwa)|*.ed;*.es;*.lwa|"
                                       "Alle Dateien (*.*)|*.*"));
        QCOMPARE(a.InitialDir, PfadED);
        QCOMPARE(note, Box(std::string(quelle.endsWith(".lwa") ? "Lese ES-Datei ...\r" : "Lese ED-Datei ...\r") +
                           q + "\r\rAbbruch mit ESCAPE\r"));
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // Neither ED nor ES: 20 and no window. A total that is no number: the
    // line message, the window with 0,00, then 30. Escape: the window with
    // 0,00, then 5000.
    void sumErrors() {
        TMainForm form;
        Pfade();
        const std::string md = Kopiere(QStringLiteral("tag_1.md"));
        const std::string kaputt = Schreibe(QStringLiteral("kaputt.ed"),
                                            "12345030505                            1x5    KOPF\r\n");
        const std::string ed = Kopiere(QStringLiteral("marken.ed"));
        TDialogSkript skript;
        skript.Datei(md).Datei(kaputt).Datei(ed);
        auto nullKomma = ImSummenfenster([](TEDES_Summe_Form* f) {
            QCOMPARE(f->Label2->text(), QStringLiteral("    0,00"));
        });
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok)
            .Dann(nullKomma)
            .Box(QMessageBox::Ok)
            .Dann(nullKomma)
            .Box(QMessageBox::Ok);
        MenueSumme(form);
        MenueSumme(form);
        {
            BeimWarten escape(Escape);
            MenueSumme(form);
        }
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(helfer.boxen.size(), std::size_t{4});
        QVERIFY(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 20:")));
        QCOMPARE(helfer.boxen[1].text, Box("Fehler beim Lesen in Zeile: 1\rDatei: " + kaputt + "\r"));
        QVERIFY(helfer.boxen[2].text.startsWith(QStringLiteral("Fehler 30:")));
        QVERIFY(helfer.boxen[3].text.startsWith(QStringLiteral("Fehler 5000:")));
    }
};

QTEST_MAIN(TestEdesForm)
#include "test_edesform.moc"
