// The statistics tool end to end through its driver, with the shared file
// dialogs scripted and every modal window answered by a timer.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>
#include <string>

#include "evaluation/fensterbild.h"
#include "evaluation/statistikform.h"
#include "evaluation/statlisteform.h"
#include "foundation/ansi.h"
#include "foundation/qtuserlink.h"
#include "foundation/datetime.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "foundation/waitwindows.h"
#include "foundation/programm.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "shell/prgoptionen.h"
#include "widgets/numedit.h"
#include "widgets/spinedit.h"
#include "../testhilfe.h"

using namespace px;

namespace {

const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/statistikausgabe/");

QByteArray Lies(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the modal windows: message boxes are noted and confirmed, the
// statistics window gets the next step, any other dialog goes to `dialog`.
class Regie : public QObject {
public:
    Regie() {
        uhr_.setInterval(5);
        connect(&uhr_, &QTimer::timeout, this, &Regie::Pruefe);
        uhr_.start();
    }

    QStringList meldungen;
    std::deque<std::function<void(TStatistik_Form*)>> schritte;
    std::function<void(QDialog*)> dialog;
    int fenster = 0;          // times the statistics window took a step
    bool escape = false;      // press Escape once the wait window shows
    bool escapeGedrueckt = false;
    bool nein = false;        // answer questions with "Nein"
    QString fortschrittText;  // the progress window's task, seen while reading
    QString warteText;        // the wait window's text, seen while reading

private:
    void Pruefe() {
        // Only once the read runs: the wait window shows a moment earlier.
        if (escape && !escapeGedrueckt && TWorkGuard::Active()) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* fortschritt = qobject_cast<TIDoFenster*>(w); fortschritt && w->isVisible()) {
                    fortschrittText = fortschritt->Label1->text();
                    for (QWidget* m : QApplication::topLevelWidgets())
                        if (auto* warten = qobject_cast<TMeldung1*>(m); warten && m->isVisible())
                            warteText = warten->Label1->text();
                    QTest::keyClick(w, Qt::Key_Escape);
                    escapeGedrueckt = true;
                }
        }
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->property("regie").toBool()) return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            w->setProperty("regie", true);
            meldungen << box->text();
            QAbstractButton* b = nein ? box->button(QMessageBox::No) : nullptr;
            if (!b) b = box->defaultButton();
            if (!b && !box->buttons().isEmpty()) b = box->buttons().first();
            QTimer::singleShot(0, b, [b] { b->click(); });
        } else if (auto* f = qobject_cast<TStatistik_Form*>(w)) {
            if (beschaeftigt_) return;
            // A step that failed part way left the window open: close it.
            if (schritte.empty()) {
                f->reject();
                return;
            }
            auto schritt = std::move(schritte.front());
            schritte.pop_front();
            beschaeftigt_ = true;
            QTimer::singleShot(0, f, [this, f, schritt] {
                ++fenster;
                schritt(f);
                beschaeftigt_ = false;
            });
        } else if (auto* d = qobject_cast<QDialog*>(w); d && dialog) {
            w->setProperty("regie", true);
            QTimer::singleShot(0, d, [this, d] {
                d->setProperty("regie", false);
                dialog(d);
                if (d->isVisible()) d->reject();
            });
        }
    }

    QTimer uhr_;
    bool beschaeftigt_ = false;
};


}  // namespace

class TestStatistikForm : public QObject {
    Q_OBJECT

private:
    QTemporaryDir tmp_;
    QString dir_;
    QString quelle_;
    QSize bildGroesse;

    std::string Pfad(const QString& name) const { return PfadAusQt(dir_ + name); }

private slots:
    void init() {
        QVERIFY(tmp_.isValid());
        dir_ = tmp_.path() + QStringLiteral("/");
        quelle_ = dir_ + QStringLiteral("zwei_jahre.md");
        QFile::remove(quelle_);
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("zwei_jahre.md"), quelle_));
        PfadMD = PfadAusQt(dir_);
        PfadTXT = PfadAusQt(dir_);
    }

    // The tool from start to end: a pause of 5 becomes 10, the labels show
    // the file, both outputs are written, the window is saved as BMP and JPEG
    // and copied, "Ändern" sets the pause to 1 and that pause is returned.
    void wholeToolFromDriver() {
        TDialogSkript skript;
        skript.Datei("zwei_jahre.md");
        Regie regie;
        std::int32_t pause = 5;
        const std::string quelle = PfadAusQt(quelle_);

        regie.schritte.push_back([&](TStatistik_Form* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Infos zu MD-Datei: <zwei_jahre.md>"));
            // Numbers with the desktop's decimal comma; the file holds "3512.345".
            const std::pair<QLabel*, const char*> erwartet[] = {
                {f->Label2, "PX01"},
                {f->Label3, "Regenschreiber Hafen"},
                {f->Label9, "GKK -Koordinate"},
                {f->Label7, "3512,345"},
                {f->Label11, "   12,50"},
                {f->Label4, "Testreihe für die Statistik"},
                {f->Label6, "dritter Kommentar"},
                {f->Label10, "10.06.2022,  14:00"},
                {f->Label12, "16.03.2023,  00:00"},
                {f->Label13, "5"},
                {f->Label14, "5"},
                {f->Label15, "10"},
                {f->Label16, "   23,78"},
                {f->Label17, "4"},
                {f->Label18, "24:15:00"},
                {f->Label19, "   12,59"},
                {f->Label22, "03.11.2022"},
                {f->Label20, "   12,34"},
                {f->Label23, "03.11.2022 ab 06:00"},
                {f->Label21, "00:35:00"},
                {f->Label24, "10.06.2022 ab 17:00"},
            };
            for (const auto& [label, text] : erwartet)
                QCOMPARE(label->text(), QString::fromUtf8(text));
            QVERIFY(f->Hinweis_Label->isHidden());
            QDir().mkpath(QStringLiteral(REGEN_ARTIFACT_DIR));
            QVERIFY(f->grab().save(QStringLiteral(REGEN_ARTIFACT_DIR "/statistikform.png")));

            skript.Datei("stat.txt");
            f->Ausgabe_Stat_Btn->click();
        });
        regie.schritte.push_back([&](TStatistik_Form* f) {
            regie.dialog = [](QDialog* d) {
                auto* k = qobject_cast<TStatListe_Form*>(d);
                QVERIFY(k);
                QCOMPARE(k->NE_NKriterium->Value(), 0.0);   // every list starts from 0, 0, ">="
                QVERIFY(k->RB_SignDauer0->isChecked());
                k->NE_NKriterium->SetValue(5);
                k->OKButton->click();
            };
            skript.Datei("liste.txt");
            f->Ausgabe_Liste_Btn->click();
        });
        regie.schritte.push_back([&](TStatistik_Form* f) {
            skript.Datei("bild.wmf");
            f->Speichern_Item->trigger();
            skript.Datei("foto.Jpg");
            f->Speichern_Item->trigger();
            f->Zwischenablage_Item->trigger();
            bildGroesse = FormBild(f).size();
            QCOMPARE(bildGroesse, f->size());
            QCOMPARE(QGuiApplication::clipboard()->image().size(), bildGroesse);

            regie.dialog = [](QDialog* d) {
                auto* o = qobject_cast<TPrgOptionen_Frm*>(d);
                QVERIFY(o);
                QVERIFY(o->GroupBox2->isVisible());
                QVERIFY(!o->NumSpinEdit2->isEnabled());
                QCOMPARE(o->NumSpinEdit1->Value(), 10);
                o->NumSpinEdit1->SetValue(1);
                o->OKButton->click();
            };
            f->RPause_Btn->click();
            QVERIFY(f->OptionenDialog()->NumSpinEdit2->isEnabled());
            // With a pause of one interval every rainy interval is an event.
            QCOMPARE(f->Label15->text(), QStringLiteral("1"));
            QCOMPARE(f->Label14->text(), QStringLiteral("18"));
            f->EndeButton->click();
        });

        AnalyseMDDateien(nullptr, "", pause);

        QCOMPARE(regie.fenster, 3);
        QVERIFY(regie.schritte.empty());
        QCOMPARE(skript.Offen(), std::size_t(0));
        QCOMPARE(pause, 1);

        QCOMPARE(skript.Aufrufe().front().Title, std::string("Quelldatei (MD)"));
        QCOMPARE(skript.Aufrufe().front().InitialDir, PfadMD);

        // Statistics file: the same bytes as the golden file of the core test.
        QByteArray golden = Lies(kFixtures + QStringLiteral("zwei_jahre_statistik.txt"));
        golden.replace("<QUELLE>", QByteArray::fromStdString(quelle));
        QCOMPARE(Lies(dir_ + QStringLiteral("stat.txt")), golden);

        // Event list with "N >= 5": 5.00 mm listed, 4.99 mm not.
        const QList<QByteArray> liste = Lies(dir_ + QStringLiteral("liste.txt")).split('\n');
        QVERIFY(liste.size() > 5);
        QCOMPARE(liste[2], QByteArray("Es werden nur Ereignisse >= 5.00 mm ausgegeben.\r"));
        QVERIFY(liste[4].contains("\t  5,000\t"));
        QVERIFY(!Lies(dir_ + QStringLiteral("liste.txt")).contains("4,990"));

        // Pictures: ".wmf" became a BMP named ".bmp", ".Jpg" a JPEG named ".jpg".
        QVERIFY(!QFile::exists(dir_ + QStringLiteral("bild.wmf")));
        QImageReader bmp(dir_ + QStringLiteral("bild.bmp"));
        QCOMPARE(bmp.format(), QByteArray("bmp"));
        QCOMPARE(bmp.size(), bildGroesse);
        QImageReader jpg(dir_ + QStringLiteral("foto.jpg"));
        QCOMPARE(jpg.format(), QByteArray("jpeg"));
        QCOMPARE(jpg.size(), bildGroesse);
        QVERIFY(!jpg.read().isNull());
        QVERIFY(Lies(dir_ + QStringLiteral("foto.jpg")).startsWith("\xFF\xD8\xFF"));

        const QStringList erwartet = {
            "Datei: \n" + dir_ + "stat.txt\nerfolgreich erstellt.\n",
            "Datei: \n" + dir_ + "liste.txt\nerfolgreich erstellt.\n",
            "Datei: \n" + dir_ + "bild.bmp\nerstellt.\n",
            "Datei: \n" + dir_ + "foto.jpg\nerstellt.\n",
        };
        QCOMPARE(regie.meldungen, erwartet);
    }

    // The menu command of the main window: the settings' rain pause goes in,
    // "Ändern" uses the main window's options dialog, the new pause comes
    // back into the settings.
    void fromMainWindowMenu() {
        ProgrammPfad = PfadAusQt(dir_);   // no PX.CFG there: the defaults
        TMainForm haupt;
        QAction* eintrag = nullptr;
        for (QAction* a : haupt.findChildren<QAction*>())
            if (a->text() == QStringLiteral("Analyse MD-Dateien")) eintrag = a;
        QVERIFY(eintrag);
        QVERIFY(eintrag->isEnabled());

        PfadMD = PfadAusQt(dir_);
        GrafikDaten.Regenpause = 5;
        TDialogSkript skript;
        skript.Datei("zwei_jahre.md");
        Regie regie;
        regie.schritte.push_back([&](TStatistik_Form* f) {
            QCOMPARE(f->parentWidget(), static_cast<QWidget*>(&haupt));
            QCOMPARE(f->Label15->text(), QStringLiteral("10"));
            regie.dialog = [&](QDialog* d) {
                QCOMPARE(d, static_cast<QDialog*>(haupt.PrgOptionen_Frm));
                haupt.PrgOptionen_Frm->NumSpinEdit1->SetValue(1);
                haupt.PrgOptionen_Frm->OKButton->click();
            };
            f->RPause_Btn->click();
            QCOMPARE(f->Label15->text(), QStringLiteral("1"));
            f->EndeButton->click();
        });
        eintrag->trigger();
        QCOMPARE(regie.fenster, 1);
        QCOMPARE(GrafikDaten.Regenpause, 1);
    }

    // Cancelling the file dialog still hands back the raised pause; a file
    // that is no MD file is reported as 22; a head that cannot be read leaves
    // the pause as it was.
    void fileChoiceAndHeadErrors() {
        struct Fall {
            const char* name;
            QByteArray inhalt;   // empty: the dialog is cancelled
            std::int32_t pauseDanach;
            const char* meldung;
        };
        const Fall faelle[] = {
            {"abbruch", {}, 10, nullptr},
            {"kein_md.txt", "nur Text\r\n", 10, "Fehler 22"},
            {"ohne_zeile2.md",
             "PX01  0 0   0 1 0 0 Name\r\nPX01 01012022000000E\r\n", 5, "Fehler 22"},
        };
        for (const Fall& f : faelle) {
            TDialogSkript skript;
            if (f.inhalt.isEmpty()) {
                skript.Abbruch();
            } else {
                QFile datei(dir_ + f.name);
                QVERIFY(datei.open(QIODevice::WriteOnly));
                datei.write(f.inhalt);
                datei.close();
                skript.Datei(f.name);
            }
            Regie regie;
            std::int32_t pause = 5;
            AnalyseMDDateien(nullptr, "", pause);
            QCOMPARE(regie.fenster, 0);
            QCOMPARE(pause, f.pauseDanach);
            if (f.meldung) {
                QVERIFY2(regie.meldungen.size() >= 1, f.name);
                QVERIFY2(regie.meldungen.last().startsWith(QString::fromUtf8(f.meldung)), f.name);
            } else {
                QVERIFY(regie.meldungen.isEmpty());
            }
        }
    }

    // A file in a folder with umlauts, as a German desktop names it: the
    // window, the success box and an error message show the umlauts; the
    // statistics file holds them as Windows-1252 bytes.
    void umlautFolderShownAndWrittenRight() {
        const std::string ordner = testhilfe::UmlautOrdner(PfadAusQt(dir_));
        const QString ordnerQt = dir_ + QStringLiteral("Niederschläge Jürgen/");
        QCOMPARE(QtPfad(ordner), ordnerQt);
        const QString quelle = ordnerQt + QStringLiteral("Größe.md");
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("zwei_jahre.md"), quelle));
        QFile kein(ordnerQt + QStringLiteral("kein_md.txt"));
        QVERIFY(kein.open(QIODevice::WriteOnly));
        kein.write("nur Text\r\n");
        kein.close();
        PfadMD = ordner;
        PfadTXT = ordner;

        TDialogSkript skript;
        skript.Datei(PfadAusQt(quelle));
        Regie regie;
        std::int32_t pause = 10;
        regie.schritte.push_back([&](TStatistik_Form* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Infos zu MD-Datei: <Größe.md>"));
            QVERIFY2(f->Label1->text().endsWith(QStringLiteral("Niederschläge Jürgen/Größe.md")),
                     qPrintable(f->Label1->text()));
            QVERIFY(!f->Label1->text().contains(QStringLiteral("Ã")));
            skript.Datei("Stätistik.txt");
            f->Ausgabe_Stat_Btn->click();
            f->EndeButton->click();
        });
        AnalyseMDDateien(nullptr, "", pause);
        QCOMPARE(regie.fenster, 1);

        const QByteArray stat = Lies(ordnerQt + QStringLiteral("Stätistik.txt"));
        const QByteArray ersteZeile = stat.left(stat.indexOf("\r\n"));
        QCOMPARE(ersteZeile, "Statistische Angaben zur Datei: " + QFile::encodeName(dir_) +
                                 QByteArray("Niederschl\xE4ge J\xFCrgen/Gr\xF6\xDF" "e.md"));
        QCOMPARE(regie.meldungen,
                 QStringList{"Datei: \n" + ordnerQt +
                             QStringLiteral("Stätistik.txt\nerfolgreich erstellt.\n")});

        // No MD file: number 22, and the message names the file right.
        skript.Datei("kein_md.txt");
        regie.meldungen.clear();
        AnalyseMDDateien(nullptr, "", pause);
        QCOMPARE(regie.meldungen.size(), 1);
        QVERIFY2(regie.meldungen[0].startsWith(QStringLiteral("Fehler 22")), qPrintable(regie.meldungen[0]));
        const QString zusatz = QStringLiteral("\n\nDatei: ") + ordnerQt + QStringLiteral("kein_md.txt");
        QVERIFY2(regie.meldungen[0].endsWith(zusatz), qPrintable(regie.meldungen[0]));
    }

    // A read error part way: the window shows what was booked, marked as
    // incomplete; outputs over the source or into a missing folder are
    // refused with their number and path; a picture that cannot be written too.
    void incompleteEvaluationAndOutputErrors() {
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("lesefehler.md"),
                            dir_ + QStringLiteral("lesefehler.md")));
        TDialogSkript skript;
        skript.Datei("lesefehler.md");
        Regie regie;
        std::int32_t pause = 10;
        const QString fehlt = dir_ + QStringLiteral("fehlt/");
        const QString quelle = dir_ + QStringLiteral("lesefehler.md");
        const QByteArray vorher = Lies(quelle);

        regie.schritte.push_back([&](TStatistik_Form* f) {
            QVERIFY(f->Hinweis_Label->isVisibleTo(f));
            QVERIFY(f->Hinweis_Label->text().contains(QStringLiteral("unvollständig")));
            QVERIFY(f->Hinweis_Label->text().contains(QStringLiteral("Fehler 30")));
            // The two events before the faulty line are booked.
            QCOMPARE(f->Label14->text(), QStringLiteral("2"));

            skript.Datei(PfadAusQt(quelle));
            f->Ausgabe_Stat_Btn->click();
            regie.dialog = [](QDialog* d) { qobject_cast<TStatListe_Form*>(d)->OKButton->click(); };
            skript.Datei(PfadAusQt(quelle));
            f->Ausgabe_Liste_Btn->click();
            skript.Datei(PfadAusQt(fehlt + "stat.txt"));
            f->Ausgabe_Stat_Btn->click();
            skript.Datei(PfadAusQt(fehlt + "bild.jpg"));
            f->Speichern_Item->trigger();
            skript.Datei(PfadAusQt(fehlt + "bild.bmp"));
            f->Speichern_Item->trigger();
            f->EndeButton->click();
        });

        AnalyseMDDateien(nullptr, "", pause);
        QCOMPARE(regie.fenster, 1);
        QCOMPARE(Lies(quelle), vorher);

        // The engine's line messages come first, then the error number.
        const QStringList& m = regie.meldungen;
        QVERIFY(m.size() >= 6);
        const QStringList fehler = m.mid(m.size() - 5);
        QVERIFY(m[m.size() - 6].startsWith(QStringLiteral("Fehler 30")));
        const std::pair<const char*, QString> erwartet[] = {
            {"Fehler 101", quelle},        {"Fehler 101", quelle},
            {"Fehler 102", fehlt + "stat.txt"}, {"Fehler 102", fehlt + "bild.jpg"},
            {"Fehler 102", fehlt + "bild.bmp"},
        };
        for (int i = 0; i < 5; ++i) {
            QVERIFY2(fehler[i].startsWith(QString::fromUtf8(erwartet[i].first)), qPrintable(fehler[i]));
            QVERIFY2(fehler[i].endsWith(erwartet[i].second), qPrintable(fehler[i]));
        }
    }

    // Escape while the data are read: the window shows what was read so
    // far as incomplete, and the abort is not reported a second time.
    void escapeWhileReading() {
        // Six years of 1-minute values, a little rain once a week: the read
        // lasts well beyond the first poll for Escape.
        QFile datei(dir_ + QStringLiteral("lang.md"));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        std::string text =
            "TEST  0 0   0 1 0 0 " + PadR("Lang", 30, ' ') + "   1.000    2.000 GKK    3.00\r\n" +
            "TEST  0 0   0 2 0 0     1   -20101202000000001012026000000    0N    MM/IB\r\n";
        TDatumZeit t{1, 1, 2020, 0, 0, 0};
        long zeile = 0;
        char puffer[128];
        while (t.Jahr < 2026) {
            const int regen = zeile % 840 == 0 ? 25 : 0;
            std::snprintf(puffer, sizeof puffer,
                          "TEST %02d%02d%04d%02d%02d00 %5d    0    0    0    0    0    0    0    0"
                          "    0    0    0\r\n",
                          t.Tag, t.Monat, t.Jahr, t.Stunde, t.Minute, regen);
            text += puffer;
            AddMinuten(12, t);
            ++zeile;
        }
        text += "TEST 01012026000000E\r\n";
        datei.write(text.data(), static_cast<qint64>(text.size()));
        datei.close();

        TDialogSkript skript;
        skript.Datei("lang.md");
        Regie regie;
        regie.escape = true;
        std::int32_t pause = 60;
        regie.schritte.push_back([&](TStatistik_Form* f) {
            QVERIFY(f->Hinweis_Label->isVisibleTo(f));
            QVERIFY(f->Hinweis_Label->text().contains(QStringLiteral("unvollständig")));
            QVERIFY(f->Hinweis_Label->text().contains(QStringLiteral("Abbruch")));
            f->EndeButton->click();
        });
        AnalyseMDDateien(nullptr, "", pause);
        QVERIFY(regie.escapeGedrueckt);
        QCOMPARE(regie.fortschrittText, QStringLiteral("Daten aus lang.md lesen."));
        QVERIFY(regie.warteText.startsWith(QStringLiteral("Lese MD...\n") + dir_ +
                                           QStringLiteral("lang.md\n\nAbbruch mit ESCAPE")));
        QCOMPARE(regie.fenster, 1);
        QCOMPARE(regie.meldungen.size(), 1);
        QVERIFY(regie.meldungen[0].startsWith(QStringLiteral("Abbruch in Zeile: ")));
    }

    // The presets follow the edits, a picked preset sets its edit, an empty
    // duration becomes 0 on leaving, an amount out of range is refused.
    void criteriaDialog() {
        TStatListe_Form k;
        QCOMPARE(k.windowTitle(), QStringLiteral("Optionen für Ausgabe der Ereignisse als Liste"));
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));

        auto geprueft = [](const auto& knoepfe) {
            int n = -1, zahl = 0;
            for (std::size_t i = 0; i < knoepfe.size(); ++i)
                if (knoepfe[i]->isChecked()) {
                    n = static_cast<int>(i);
                    ++zahl;
                }
            return zahl > 1 ? -2 : n;
        };
        QCOMPARE(geprueft(k.RadioButtonN), 0);
        QCOMPARE(geprueft(k.RadioButtonD), 0);

        const std::pair<double, int> nFaelle[] = {{5, 3}, {7, -1}, {10, 4}, {0, 0}, {1, 1}};
        for (const auto& [wert, knopf] : nFaelle) {
            k.NE_NKriterium->SetValue(wert);
            QCOMPARE(geprueft(k.RadioButtonN), knopf);
        }
        const std::pair<int, int> dFaelle[] = {{30, 3}, {35, -1}, {240, 7}, {0, 0}};
        for (const auto& [wert, knopf] : dFaelle) {
            k.NS_DKriterium->SetValue(wert);
            QCOMPARE(geprueft(k.RadioButtonD), knopf);
        }

        k.RadioButtonN[4]->click();
        QCOMPARE(k.NE_NKriterium->Value(), 10.0);
        k.RadioButtonD[3]->click();
        QCOMPARE(k.NS_DKriterium->Value(), 30);
        k.RB_SignDauer1->click();
        QCOMPARE(geprueft(k.RadioButtonD), 3);   // the sign is a group of its own
        const TListenKriterien kr = k.Kriterien();
        QCOMPARE(kr.NMin, 10.0);
        QCOMPARE(kr.DMin, 30);
        QVERIFY(kr.Kleiner);

        auto* zeile = k.NS_DKriterium->findChild<QLineEdit*>();
        QVERIFY(zeile);
        zeile->clear();
        QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(k.NS_DKriterium, &weg);
        QCOMPARE(zeile->text(), QStringLiteral("0"));
        QCOMPARE(k.NS_DKriterium->Value(), 0);

        Regie regie;
        k.NE_NKriterium->SetValue(1000);
        QVERIFY(!k.NE_NKriterium->CheckEntry());
        QCOMPARE(regie.meldungen,
                 QStringList{QStringLiteral("Eingabe nicht zulässig.\nBereich   0,00 bis 999,99")});

        k.Voreinstellen();
        QCOMPARE(k.NE_NKriterium->Value(), 0.0);
        QCOMPARE(k.NS_DKriterium->Value(), 0);
        QVERIFY(k.RB_SignDauer0->isChecked());
    }

    void pictureNamesAndJpegErrors() {
        struct Fall {
            const char* gewaehlt;
            const char* name;
            bool jpeg;
        };
        const Fall faelle[] = {
            {"/d/bild.wmf", "/d/bild.bmp", false}, {"/d/bild.Jpg", "/d/bild.jpg", true},
            {"/d/bild.JPG", "/d/bild.jpg", true},  {"/d/bild.jpeg", "/d/bild.bmp", false},
            {"/d/bild", "/d/bild.bmp", false},     {"/d.x/bild", "/d.x/bild.bmp", false},
        };
        for (const Fall& f : faelle) {
            bool jpeg = !f.jpeg;
            QCOMPARE(BildDateiName(f.gewaehlt, jpeg), std::string(f.name));
            QCOMPARE(jpeg, f.jpeg);
        }

        QImage bild(40, 30, QImage::Format_RGB32);
        bild.fill(Qt::darkCyan);
        QVERIFY(SchreibeJpeg(bild, Pfad("ok.jpg")));
        QVERIFY(!SchreibeJpeg(bild, Pfad("fehlt/x.jpg")));
        if (QFile::exists(QStringLiteral("/dev/full"))) QVERIFY(!SchreibeJpeg(bild, "/dev/full"));

        // A disk that fills up while a picture is written: no cut picture
        // stays, an older file of the name keeps its contents.
        QFile alt(dir_ + QStringLiteral("alt.jpg"));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();
        int jpegFehler = 0, bmpFehler = 0;
        {
            testhilfe::DateiGrenze voll(100);
            jpegFehler = SchreibeBild(bild, Pfad(QStringLiteral("alt.jpg")), true);
            bmpFehler = SchreibeBild(bild, Pfad(QStringLiteral("neu.bmp")), false);
        }
        QCOMPARE(jpegFehler, 104);
        QCOMPARE(bmpFehler, 104);
        QCOMPARE(Lies(dir_ + QStringLiteral("alt.jpg")), QByteArray("alt"));
        QVERIFY(!QFile::exists(dir_ + QStringLiteral("neu.bmp")));
        QCOMPARE(SchreibeBild(bild, Pfad(QStringLiteral("neu.bmp")), false), 0);
        QCOMPARE(QImageReader(dir_ + QStringLiteral("neu.bmp")).read().size(), bild.size());

        // The writer itself never replaces a file the picture was made from,
        // whatever name reaches it; other callers than the save dialog rely
        // on that.
        QVERIFY(QFile::link(dir_ + QStringLiteral("alt.jpg"), dir_ + QStringLiteral("quelle.bmp")));
        const std::vector<std::string> quellen = {Pfad(QStringLiteral("alt.jpg"))};
        QCOMPARE(SchreibeBild(bild, Pfad(QStringLiteral("quelle.bmp")), false, quellen), 101);
        QCOMPARE(SchreibeBild(bild, Pfad(QStringLiteral("./alt.jpg")), true, quellen), 101);
        QCOMPARE(Lies(dir_ + QStringLiteral("alt.jpg")), QByteArray("alt"));
        QCOMPARE(SchreibeBild(bild, Pfad(QStringLiteral("neu.bmp")), false, quellen), 0);
    }

    // A picture name changed to ".bmp" may name another existing file, which
    // the save dialog never asked about: it is only replaced when confirmed.
    void renamedPictureAsksBeforeReplacing() {
        QFile alt(dir_ + QStringLiteral("alt.bmp"));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();
        TDialogSkript skript;
        skript.Datei("alt.wmf");
        Regie regie;
        regie.nein = true;
        QWidget form;
        form.resize(30, 20);
        FormSave(&form, "");
        QCOMPARE(Lies(dir_ + QStringLiteral("alt.bmp")), QByteArray("alt"));
        QCOMPARE(regie.meldungen.size(), 1);
        QVERIFY(regie.meldungen[0].contains(QStringLiteral("existiert bereits")));
    }

    // Printing: the picture scaled from screen to printer resolution and
    // halved; without a printer a message instead of a job.
    void printing() {
        QCOMPARE(DruckRechteck(QSize(800, 600), 600, 300, 96, 96), QRect(0, 0, 2500, 937));

        QImage bild(80, 60, QImage::Format_RGB32);
        bild.fill(Qt::red);
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dir_ + QStringLiteral("druck.pdf"));
        QVERIFY(DruckeBild(bild, 96, 96, pdf));
        QVERIFY(Lies(dir_ + QStringLiteral("druck.pdf")).startsWith("%PDF"));

        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a real printer is set up here");
        QWidget form;
        form.resize(50, 40);
        Regie regie;
        FormPrint(&form);
        QCOMPARE(regie.meldungen.size(), 1);
        QVERIFY(regie.meldungen.first().contains(QStringLiteral("kein Drucker")));
    }
};

QTEST_MAIN(TestStatistikForm)
#include "test_statistikform.moc"
