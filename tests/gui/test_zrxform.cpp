// "ZRX --> MD" end to end through the main window's menu, the files chosen
// through the test file dialogs, every window answered in place; and the
// options dialog on its own.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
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

#include "converters/zrxform.h"
#include "foundation/ansi.h"
#include "foundation/programm.h"
#include "foundation/qtcolors.h"
#include "foundation/settings.h"
#include "dateihilfe.h"
#include "koordhilfe.h"
#include "menuhelfer.h"
#include "modalhelfer.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "widgets/numedit.h"
#include "widgets/spinedit.h"

using namespace px;

namespace {

const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/zrx/");

int gBeeps = 0;

void Menue(TMainForm& form) {
    QAction* a = Befehl(form, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("ZRX --> MD")});
    QVERIFY(a);
    QVERIFY(a->isEnabled());
    a->trigger();
}

// The ZRX dialog as the next modal window: f works on it; a dialog f leaves
// open is cancelled, so no test can hang.
std::function<void(QWidget*)> ImZrx(std::function<void(TZRX_MD_Form*)> f) {
    return [f](QWidget* w) {
        auto* form = qobject_cast<TZRX_MD_Form*>(w);
        if (!form) {
            QTest::qFail("the ZRX dialog did not come", __FILE__, __LINE__);
            w->close();
            return;
        }
        f(form);
        if (form->isVisible()) form->reject();
    };
}

QColor Farbe(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

}  // namespace

class TestZrxForm : public QObject {
    Q_OBJECT

    QTemporaryDir progDir_;
    std::unique_ptr<QTemporaryDir> daten_;

    QString Daten(const QString& name) const { return daten_->filePath(name); }
    std::string D(const QString& name) const { return PfadAusQt(Daten(name)); }
    void Kopiere(const QString& fixture) { QVERIFY(QFile::copy(kFixtures + fixture, Daten(fixture))); }
    void Pfade() { PfadSM = PfadMD = PfadAusQt(daten_->path() + QStringLiteral("/")); }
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
        QFile::remove(progDir_.filePath(QStringLiteral("PX.CFG")));
        AdminModus = false;
        gBeeps = 0;
    }

    // ---------------------------------------------------------- the dialog

    // The resolution follows the interval: tenths preselected for 20 and 30
    // minutes when the form opens and when the choice moves there; back to
    // 15 or less a selected "10tel" moves to "100stel" and is disabled. The
    // standard's caption is green; a disabled "10tel" has the style's
    // disabled colour.
    void resolutionFollowsTheInterval_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("zehntel");
        QTest::newRow("5 min") << 2 << false;
        QTest::newRow("15 min") << 4 << false;
        QTest::newRow("20 min") << 5 << true;
        QTest::newRow("30 min") << 6 << true;
    }

    void resolutionFollowsTheInterval() {
        QFETCH(int, item);
        QFETCH(bool, zehntel);
        TZRX_MD_Form f;
        TZrxEingabe e;
        e.IntervallIndex = item;
        e.Aufloesung = 1000;
        f.ZeigeEingabe(e);
        f.show();
        QCOMPARE(f.RB_10tel->isChecked(), zehntel);
        QCOMPARE(f.RB_100tel->isChecked(), !zehntel);
        QCOMPARE(f.RB_10tel->isEnabled(), zehntel);
        const QColor gruen = ToQColor(clGreen), text = ToQColor(clWindowText);
        const QColor grau = QApplication::palette(f.RB_10tel).color(QPalette::Disabled, QPalette::WindowText);
        QVERIFY(grau != text);
        QCOMPARE(Farbe(f.RB_10tel), zehntel ? gruen : grau);
        QCOMPARE(Farbe(f.RB_100tel), zehntel ? text : gruen);

        // To 15 minutes and back to 30.
        f.RB_1000tel->click();
        f.RB_10tel->setChecked(zehntel);
        f.RG_IBneuItems->button(4)->click();
        QVERIFY(!f.RB_10tel->isEnabled());
        QCOMPARE(f.RB_100tel->isChecked(), zehntel);
        QCOMPARE(f.RB_1000tel->isChecked(), !zehntel);
        QCOMPARE(Farbe(f.RB_100tel), gruen);
        QCOMPARE(Farbe(f.RB_10tel), grau);
        f.RG_IBneuItems->button(6)->click();
        QVERIFY(f.RB_10tel->isEnabled());
        QVERIFY(f.RB_10tel->isChecked());
        QCOMPARE(Farbe(f.RB_10tel), gruen);
        QCOMPARE(Farbe(f.RB_100tel), text);
        QCOMPARE(f.Eingabe().Aufloesung, 10);
        // Within 20 and 30 minutes a resolution chosen stays.
        f.RB_100tel->click();
        f.RG_IBneuItems->button(5)->click();
        QCOMPARE(f.Eingabe().Aufloesung, 100);
        f.RB_10tel->click();
        QCOMPARE(f.Eingabe().Aufloesung, 10);
        f.RG_IBneuItems->button(0)->click();
        QCOMPARE(f.Eingabe().Aufloesung, 100);
    }

    // A disabled "10tel" looks like any disabled radio button of the form,
    // not like an enabled one.
    void disabledTenthsLookDisabled() {
        TZRX_MD_Form f;
        TZrxEingabe e;
        e.IntervallIndex = 2;
        f.ZeigeEingabe(e);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(!f.RB_10tel->isEnabled());
        QRadioButton vergleich(f.RB_10tel->text(), f.GB_Format);
        vergleich.setGeometry(f.RB_10tel->geometry());
        vergleich.show();
        vergleich.setEnabled(false);
        const QImage bild = f.RB_10tel->grab().toImage();
        QCOMPARE(bild, vergleich.grab().toImage());
        vergleich.setEnabled(true);
        QVERIFY(bild != vergleich.grab().toImage());
    }

    // The outage boxes can be changed only in administrator mode; their
    // values come back either way.
    void outageBoxesOnlyForTheAdministrator() {
        for (const bool admin : {false, true}) {
            AdminModus = admin;
            TZRX_MD_Form f;
            TZrxEingabe e;
            e.AusfallVorKennung = false;
            e.AusfallNachKennung = true;
            f.ZeigeEingabe(e);
            f.show();
            QCOMPARE(f.CB_LSchreibAusfallVorID->isEnabled(), admin);
            QCOMPARE(f.CB_LSchreibAusfallNachID->isEnabled(), admin);
            QVERIFY(!f.CB_LSchreibAusfallNachID->toolTip().isEmpty());
            QCOMPARE(f.Eingabe().AusfallVorKennung, false);
            QCOMPARE(f.Eingabe().AusfallNachKennung, true);
        }
    }

    // ---------------------------------------------------------- end to end

    // The basic fixture with the dialog's defaults: the labels show the
    // header, the MD file equals its golden file, the closing message has
    // both sums.
    void convertsFromTheMenu() {
        TMainForm form;
        Pfade();
        Kopiere(QStringLiteral("basis.zrx"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("basis.zrx"))).Datei(D(QStringLiteral("basis.md")));
        TModalHelfer helfer;
        helfer
            .Dann(ImZrx([&](TZRX_MD_Form* f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Angaben zur MD-Datei: <basis.md>"));
                // The paths shortened to 55 characters, the file name whole.
                QVERIFY(f->Label9->text().endsWith(QStringLiteral("/basis.zrx")));
                QVERIFY(f->Label9->text().size() <= 55);
                QVERIFY(f->Label10->text().endsWith(QStringLiteral("/basis.md")));
                QCOMPARE(f->LB_nKopf->text(), QStringLiteral("2"));
                QCOMPARE(f->LB_REXCHANGE->text(), QStringLiteral("4711"));
                QCOMPARE(f->LB_SANR->text(), QStringLiteral("0815"));
                QCOMPARE(f->LB_SNAME->text(), QStringLiteral("Musterbach"));
                QCOMPARE(f->LB_CUNIT->text(), QStringLiteral("mm"));
                QCOMPARE(f->LB_RINVAL->text(), QStringLiteral("-777,0"));
                QCOMPARE(f->LB_Start->text(), QStringLiteral("01.05.2020,  10:00:00"));
                QCOMPARE(f->LB_Ende->text(), QStringLiteral("01.05.2020,  11:00:00"));
                QCOMPARE(f->MaskEdit1->text(), QStringLiteral("4711"));
                QCOMPARE(f->MaskEdit2->text(), QStringLiteral("Musterbach"));
                QCOMPARE(f->MaskEdit3->text(), QStringLiteral("Station 4711, Zeitformat UTC+1"));
                QCOMPARE(f->RG_IBneuItems->checkedId(), 2);
                QVERIFY(f->RB_100tel->isChecked());
                QCOMPARE(f->NE_NFaktor->Value(), 1.0);
                QCOMPARE(f->NumSpinKorrZeit->Value(), 0);
                QVERIFY(!f->CB_LSchreibAusfallVorID->isEnabled());
                QVERIFY(f->CB_LSchreibAusfallVorID->isChecked());
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        Menue(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(skript.Aufrufe().size(), std::size_t{2});
        const TDialogAufruf& quelle = skript.Aufrufe()[0];
        QCOMPARE(quelle.Title, std::string("Quelldatei (ZRX)"));
        QCOMPARE(quelle.Filter, std::string("ZRX-Dateien (*.zrx, *.zrxp)|*.zrx;*.zrxp|Alle Dateien (*.*)|*.*"));
        QCOMPARE(quelle.InitialDir, PfadSM);
        const TDialogAufruf& ziel = skript.Aufrufe()[1];
        QCOMPARE(ziel.Dialog, std::string("Save"));
        QCOMPARE(ziel.Title, std::string("Zieldatei (MD)"));
        QCOMPARE(ziel.Filter, std::string("MD-Dateien (*.dat,*.md,*.??m,*.reg)|*.dat;*.md;*.??m;*.reg|"
                                          "Alle Dateien (*.*)|*.*"));
        QCOMPARE(ziel.InitialDir, PfadMD);

        QCOMPARE(Lies(Daten(QStringLiteral("basis.md"))), Lies(kFixtures + QStringLiteral("basis_5min.md")));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(helfer.boxen[0].text, Box("Quelle hatte    3,10 mm: \r" + D(QStringLiteral("basis.zrx")) +
                                           "\r\rZiel hat    3,10 mm: \r" + D(QStringLiteral("basis.md")) +
                                           "\r"));
        QCOMPARE(gBeeps, 0);
    }

    // 30 minutes chosen over the stored 5: the MD file is written in tenths
    // without the resolution being touched.
    void thirtyMinutesWriteTenths() {
        TMainForm form;
        Pfade();
        Kopiere(QStringLiteral("basis.zrx"));
        KonvOptionen.Intervall = 5;
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("basis.zrx"))).Datei(D(QStringLiteral("basis.md")));
        TModalHelfer helfer;
        helfer
            .Dann(ImZrx([](TZRX_MD_Form* f) {
                QVERIFY(f->RB_100tel->isChecked());
                f->RG_IBneuItems->button(6)->click();
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        Menue(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        const QList<QByteArray> zeilen = Lies(Daten(QStringLiteral("basis.md"))).split('\n');
        QVERIFY(zeilen.size() > 2);
        // Line 2: the interval in columns 21-25, the exponent in 26-30.
        QCOMPARE(zeilen[1].mid(20, 10), QByteArray("   30   -1"));
    }

    // Interval, system, zero lines, start line and the outage switches come
    // back into the options and are saved with them; factor and correction
    // are used for this run only.
    void optionsWrittenBackAndSaved() {
        Kopiere(QStringLiteral("ausfall.zrx"));
        AdminModus = true;
        {
            TMainForm form;
            Pfade();
            KonvOptionen.Faktor = 1.0;
            KonvOptionen.Zeitversatz = 0;
            TDialogSkript skript;
            skript.Datei(D(QStringLiteral("ausfall.zrx"))).Datei(D(QStringLiteral("ausfall.md")));
            TModalHelfer helfer;
            helfer
                .Dann(ImZrx([](TZRX_MD_Form* f) {
                    f->RG_IBneuItems->button(6)->click();
                    f->RB_10tel->click();
                    f->RG_KooSysItems->button(2)->click();
                    f->CB_LExtran->setChecked(true);
                    f->CB_LSchreibStartZeile->setChecked(true);
                    f->CB_LSchreibAusfallVorID->setChecked(false);
                    f->CB_LSchreibAusfallNachID->setChecked(false);
                    f->NE_NFaktor->SetValue(2);
                    f->NumSpinKorrZeit->SetValue(-60);
                    f->OKButton->click();
                }))
                .Box(QMessageBox::Ok);
            Menue(form);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
            QCOMPARE(helfer.boxen.size(), std::size_t{1});
            QVERIFY(helfer.boxen[0].text.startsWith(QStringLiteral("Quelle hatte    1,40 mm:")));
            // The mark at 11:20 falls into the 30-minute interval of the
            // value at 11:05: the interval is missing, the sums differ.
            QVERIFY(helfer.boxen[0].text.contains(QStringLiteral("Ziel hat    1,00 mm:")));
            QCOMPARE(KonvOptionen.Intervall, 30);
            QCOMPARE(KonvOptionen.KoordSystemIndex, 2);
            QCOMPARE(KonvOptionen.NullSaetze, 1);
            QVERIFY(KonvOptionen.StartZeileImmer);
            QVERIFY(!KonvOptionen.AusfallVorKennung);
            QVERIFY(!KonvOptionen.AusfallNachKennung);
            QCOMPARE(KonvOptionen.Faktor, 1.0);
            QCOMPARE(KonvOptionen.Zeitversatz, 0);
            // 30 minutes with tenths, one hour later.
            const QByteArray md = Lies(Daten(QStringLiteral("ausfall.md")));
            QVERIFY(md.contains("   30   -1"));
            QVERIFY(md.contains("77__ 01052020060000S"));
            form.close();
        }
        InitEinstellungen();
        QCOMPARE(KonvOptionen.Intervall, 5);
        TMainForm wieder;
        QCOMPARE(KonvOptionen.Intervall, 30);
        QCOMPARE(KonvOptionen.KoordSystemIndex, 2);
        QCOMPARE(KonvOptionen.NullSaetze, 1);
        QVERIFY(KonvOptionen.StartZeileImmer);
        QVERIFY(!KonvOptionen.AusfallVorKennung);
        QVERIFY(!KonvOptionen.AusfallNachKennung);
    }

    // Coordinates typed with a comma and decimals reach the MD header with
    // the decimals its columns hold; the edits show zero as every form does.
    void typedCoordinatesReachTheHeader() {
        TMainForm form;
        Pfade();
        Kopiere(QStringLiteral("basis.zrx"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("basis.zrx"))).Datei(D(QStringLiteral("basis.md")));
        TModalHelfer helfer;
        helfer
            .Dann(ImZrx([](TZRX_MD_Form* f) {
                const QStringList null = {QStringLiteral("0,000"), QStringLiteral("0,000"),
                                          QStringLiteral("0,00")};
                QCOMPARE(Texte(f->NE_X, f->NE_Y, f->NE_GOK), null);
                TippeKoordinaten(f->NE_X, f->NE_Y, f->NE_GOK);
                QCOMPARE(Texte(f->NE_X, f->NE_Y, f->NE_GOK), GetippteTexte());
                f->RG_KooSysItems->button(1)->click();
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        Menue(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(KoordinatenImKopf(Lies(Daten(QStringLiteral("basis.md")))), GetippteKoordinaten("ORT"));
    }

    // A factor of 0 or below is refused at OK; the form stays for a better one.
    void factorMustBeAboveZero() {
        TZRX_MD_Form f;
        f.show();
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok).Box(QMessageBox::Ok);
        for (const double faktor : {0.0, -1.0}) {
            f.NE_NFaktor->SetValue(faktor);
            f.OKButton->click();
            QVERIFY(f.isVisible());
            QCOMPARE(f.result(), 0);
        }
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        QCOMPARE(helfer.boxen[0].text, QStringLiteral("Eingabe nicht zulässig.\nDer Faktor muss größer als 0 sein."));
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Critical);
        f.NE_NFaktor->SetValue(0.5);
        f.OKButton->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(f.Eingabe().Faktor, 0.5);
    }

    // A second series: the line message, "Fehler in Zeile", then error 31
    // naming file and line; the MD file holds the first series.
    void secondSeriesStopsWith31() {
        TMainForm form;
        Pfade();
        Kopiere(QStringLiteral("zwei_reihen.zrx"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("zwei_reihen.zrx"))).Datei(D(QStringLiteral("z.md")));
        TModalHelfer helfer;
        helfer.Dann(ImZrx([](TZRX_MD_Form* f) { f->OKButton->click(); }))
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok);
        Menue(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{3});
        QCOMPARE(helfer.boxen[0].text,
                 QStringLiteral("  Zeile: 4\n  Fehler bei Datum aus: \"#REXCHANGE200|*|RINVAL-999|*|\""));
        QCOMPARE(helfer.boxen[1].text, QStringLiteral("Fehler in Zeile: 4\n"));
        QVERIFY(helfer.boxen[2].text.startsWith(QStringLiteral("Fehler 31: Ungültiges Datum.")));
        QVERIFY(helfer.boxen[2].text.contains(Box("Datei: " + D(QStringLiteral("zwei_reihen.zrx")))));
        QVERIFY(helfer.boxen[2].text.contains(QStringLiteral("Zeile: 4")));
        QCOMPARE(gBeeps, 1);
        QVERIFY(Lies(Daten(QStringLiteral("z.md"))).endsWith("100_ 01052020110000E\r\n"));
    }

    // A forecast file (two stamps per line, the second read as the value,
    // then a further series): one story, the value of line 4 too wide, no
    // MD file; nothing about a series or a later line.
    void forecastValueTooWideNamesItsLine() {
        TMainForm form;
        Pfade();
        Kopiere(QStringLiteral("vorhersage.zrx"));
        const std::string quelle = D(QStringLiteral("vorhersage.zrx"));
        TDialogSkript skript;
        skript.Datei(quelle).Datei(D(QStringLiteral("z.md")));
        TModalHelfer helfer;
        helfer.Dann(ImZrx([](TZRX_MD_Form* f) { f->OKButton->click(); }))
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok);
        Menue(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{3});
        QCOMPARE(helfer.boxen[0].text,
                 QStringLiteral("  Zeile: 4\n  Wert zu groß für die MD-Datei: \"20200501100000\""));
        QCOMPARE(helfer.boxen[1].text, QStringLiteral("Fehler in Zeile: 4\n"));
        QCOMPARE(helfer.boxen[2].text,
                 Box("Fehler 35: Ein Intervallwert ist zu gro\xDF f\xFCr die f\xFCnf Stellen der Zieldatei (MD: "
                     "Hundertstel mm, ab 1000 mm; SMUSI: Tausendstel mm, ab 100 mm). Falscher Faktor oder keine "
                     "Niederschlagsreihe? Eine MD-Datei wurde nicht geschrieben, eine SMUSI-Datei endet davor."
                     "\r\rDatei: " + quelle + "\rZeile: 4"));
        QCOMPARE(Namen(), QStringList{QStringLiteral("vorhersage.zrx")});
    }

    // Faults found before the dialog: the first stamp no date (31 naming
    // line 2), a file without data (31), the end before the start (34); the
    // target is never asked for.
    void faultsBeforeTheDialog_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("anfang");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("31.02.") << QByteArray("#SANR1|*|\r\n20200231100000 1\r\n20200301100000 1\r\n")
                                << QStringLiteral("Fehler 31:") << QStringLiteral("Zeile: 2");
        QTest::newRow("no data") << QByteArray("#SANR1|*|\r\n") << QStringLiteral("Fehler 31:")
                                 << QStringLiteral("Keine Datenzeile gefunden.");
        QTest::newRow("end before start") << QByteArray("20200301100000 1\r\n20200201100000 1\r\n")
                                          << QStringLiteral("Fehler 34:") << QStringLiteral("Zeile: 2");
    }

    void faultsBeforeTheDialog() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, anfang);
        QFETCH(QString, zeile);
        TMainForm form;
        Pfade();
        QFile f(Daten(QStringLiteral("q.zrx")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("q.zrx")));
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok);
        Menue(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(skript.Aufrufe().size(), std::size_t{1});
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QVERIFY2(helfer.boxen[0].text.startsWith(anfang), qPrintable(helfer.boxen[0].text));
        QVERIFY2(helfer.boxen[0].text.contains(zeile), qPrintable(helfer.boxen[0].text));
        QCOMPARE(Namen(), QStringList{QStringLiteral("q.zrx")});
    }

    // The target named as the source: 101 before the dialog; cancelling the
    // dialog ends silently; neither leaves a file.
    void targetIsSourceAndCancel() {
        TMainForm form;
        Pfade();
        Kopiere(QStringLiteral("basis.zrx"));
        const QByteArray vorher = Lies(Daten(QStringLiteral("basis.zrx")));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("basis.zrx"))).Datei(D(QStringLiteral("basis.zrx")));
        skript.Datei(D(QStringLiteral("basis.zrx"))).Datei(D(QStringLiteral("neu.md")));
        TModalHelfer helfer;
        helfer.Box(QMessageBox::Ok).Dann(ImZrx([](TZRX_MD_Form* f) { f->CancelButton->click(); }));
        Menue(form);
        Menue(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QVERIFY(helfer.boxen[0].text.startsWith(QStringLiteral("Fehler 101:")));
        QCOMPARE(Lies(Daten(QStringLiteral("basis.zrx"))), vorher);
        QCOMPARE(Namen(), QStringList{QStringLiteral("basis.zrx")});
        // The form of a run is gone with it.
        QVERIFY(form.findChildren<TZRX_MD_Form*>().isEmpty());
    }
};

QTEST_MAIN(TestZrxForm)
#include "test_zrxform.moc"
