// The diagram tool through "&Grafik" and the diagram window's controls: the
// navigation by buttons, keys and wheel, clicks beside and into the plot,
// the file change, the edits and presets, the options loop, printing into a
// PDF and saving pictures. Modal windows are answered by TModalHelfer, file
// dialogs scripted.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>
#include <functional>

#include "dateihilfe.h"
#include "diagram/diagrammbedienung.h"
#include "diagram/diagrammform.h"
#include "diagram/grafikdruck.h"
#include "diagram/grafikoptionen.h"
#include "foundation/formbau.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "menuhelfer.h"
#include "modalhelfer.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "widgets/numedit.h"
#include "widgets/spinedit.h"
#include "../diagrammeinstellungen.h"

using namespace px;

namespace {

const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/");

// The strips' starts as "dd.mm.yy hh:mm", one per strip.
QStringList Starts(const TDiagramm& d) {
    QStringList s;
    for (int j = 0; j < d.AnzSlots; ++j) {
        const TDiaSlot& slot = d.Slots[static_cast<std::size_t>(j)];
        s << QString::fromStdString(slot.Datum + " " + slot.Zeit);
    }
    return s;
}

QStringList Panels(TDiagramm_Frm* f) {
    QStringList s;
    for (QLabel* p : f->Panels) s << p->text();
    return s;
}

// Whether the picture holds a text.
bool HatText(TDiagramm_Frm* f, const std::string& text) {
    for (const TDiagrammElement& e : f->Image1->Zeichnung())
        if (e.Art == TDiagrammElement::TArt::Text && e.Text == text) return true;
    return false;
}

void Taste(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }

// The wheel turned at a point of the picture (y may lie below it), sent to
// the control found there.
void Rad(TDiagramm_Frm* f, QWidget* ziel, QPoint inBild, int delta) {
    const QPoint global = f->Image1->mapToGlobal(inBild);
    QWheelEvent e(ziel->mapFromGlobal(global), global, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(ziel, &e);
}

void Klick(TDiagramm_Frm* f, QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::mousePress(f->Image1, Qt::LeftButton, m, p);
}
void Los(TDiagramm_Frm* f, QPoint p) { QTest::mouseRelease(f->Image1, Qt::LeftButton, Qt::NoModifier, p); }

// A step for the diagram window: once it has drawn, schritt runs outside the
// helper's timer (so the helper answers the windows it opens), then the
// window closes.
std::function<void(QWidget*)> ImFenster(std::function<void(TDiagramm_Frm*)> schritt) {
    return [schritt](QWidget* w) {
        auto* f = qobject_cast<TDiagramm_Frm*>(w);
        if (!f) {
            QFAIL(qPrintable(QStringLiteral("not the diagram: ") + w->windowTitle()));
            return;
        }
        QTimer::singleShot(0, f, [f, schritt] {
            QVERIFY(QTest::qWaitFor([f] { return !f->Image1->Zeichnung().empty(); }, 3000));
            f->activateWindow();
            schritt(f);
            if (f->isVisible()) f->EndeBtn->click();
        });
    };
}

std::function<void(QWidget*)> InOptionen(std::function<void(TGrafikOptionen_Frm*)> schritt) {
    return [schritt](QWidget* w) {
        auto* f = qobject_cast<TGrafikOptionen_Frm*>(w);
        if (!f) {
            QFAIL(qPrintable(QStringLiteral("not the options: ") + w->windowTitle()));
            return;
        }
        QTimer::singleShot(0, f, [f, schritt] { schritt(f); });
    };
}

}  // namespace

class TestGrafik : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    QString dir_;

    std::string Pfad(const QString& name) const { return PfadAusQt(dir_ + name); }

    // Settings for strips of the files given (in the scratch directory), all
    // starting 01.05.05 10:00.
    TGrafikDatenRec Rec(const QStringList& dateien, std::int32_t typ = kGrafikIntensitaet) const {
        std::vector<std::string> pfade;
        for (const QString& d : dateien) pfade.push_back(Pfad(d));
        return testhilfe::DiagrammEinstellungen(pfade, typ);
    }

    void Zeige(TGrafikDatenRec& rec, TModalHelfer&) { DoDiagramm(nullptr, Pfad(""), rec, KonvOptionen); }

private slots:
    void initTestCase() {
        QVERIFY(tmp_.isValid());
        dir_ = tmp_.path() + QLatin1Char('/');
        for (const char* n : {"balken.md", "regen.sm", "regen.ed"})
            QVERIFY(QFile::copy(kFixtures + "diagramm/" + n, dir_ + n));
        QVERIFY(QFile::copy(kFixtures + "../../data/px.err", dir_ + "px.err"));
        PfadMD = Pfad("");
        PfadTXT = Pfad("");
    }

    // Through the main window's "&Grafik": the options with an MD and an SM
    // file, each from its first time; the window's moves by keys, buttons, a
    // preset and the wheel; "Ende", then "Beenden". The settings keep the
    // last starts and the width applied.
    void menuEndToEnd() {
        ProgrammPfad = Pfad("");
        TMainForm haupt;
        QAction* grafik = Befehl(haupt, QStringList{QStringLiteral("&Grafik")});
        QVERIFY(grafik);
        QVERIFY(grafik->isEnabled());
        GrafikDaten = TGrafikDatenRec{};
        GrafikDaten.StartDatum = {"01.01.2000", "01.01.2000", "01.01.2000", "01.01.2000"};

        struct Zug {
            const char* name;
            std::function<void(TDiagramm_Frm*)> tu;
            QStringList soll;
        };
        QStringList gesehen, erwartet;
        TModalHelfer h;
        h.Dann(InOptionen([&](TGrafikOptionen_Frm* o) {
             QCOMPARE(o->windowTitle(),
                      QStringLiteral("Optionen zur grafischen Darstellung von Regendaten (*.ED/ *.MD/ *.SM)"));
             o->Edit[0]->setText(QtPfad(Pfad("balken.md")));
             o->Edit[1]->setText(QStringLiteral("  ") + QtPfad(Pfad("regen.sm")) + QStringLiteral(" "));
             for (int k : {0, 1}) {
                 o->Sperren[static_cast<std::size_t>(k)]->setChecked(false);
                 o->StartAusDatei[static_cast<std::size_t>(k)]->setChecked(true);
             }
             o->Anzeigen_Btn->click();
         }))
            .Dann(ImFenster([&](TDiagramm_Frm* f) {
                QCOMPARE(Starts(f->Diagramm), (QStringList{"01.05.05 10:00", "01.05.05 10:00"}));
                f->HomeBtn->setFocus();
                QWidget* knopf = f->HomeBtn;
                const Zug zuege[] = {
                    {"PgDn", [&](TDiagramm_Frm*) { Taste(knopf, Qt::Key_PageDown); },
                     {"02.05.05 10:00", "02.05.05 10:00"}},
                    {"+ main keyboard", [&](TDiagramm_Frm*) { Taste(knopf, Qt::Key_Plus); },
                     {"02.05.05 22:00", "02.05.05 22:00"}},
                    {"+ numeric pad", [&](TDiagramm_Frm*) { Taste(knopf, Qt::Key_Plus, Qt::KeypadModifier); },
                     {"03.05.05 10:00", "03.05.05 10:00"}},
                    {"- numeric pad", [&](TDiagramm_Frm*) { Taste(knopf, Qt::Key_Minus, Qt::KeypadModifier); },
                     {"02.05.05 22:00", "02.05.05 22:00"}},
                    {"PgUp", [&](TDiagramm_Frm*) { Taste(knopf, Qt::Key_PageUp); },
                     {"01.05.05 22:00", "01.05.05 22:00"}},
                    {"End", [&](TDiagramm_Frm*) { Taste(knopf, Qt::Key_End); },
                     {"01.05.05 11:00", "01.05.05 13:00"}},
                    {"Ctrl+Home", [&](TDiagramm_Frm*) { Taste(knopf, Qt::Key_Home, Qt::ControlModifier); },
                     {"01.05.05 10:00", "01.05.05 10:00"}},
                    {"> button", [](TDiagramm_Frm* f) { f->RightBtn->click(); }, {"01.05.05 10:15", "01.05.05 10:15"}},
                    {"Home", [&](TDiagramm_Frm*) { Taste(knopf, Qt::Key_Home); },
                     {"01.05.05 10:00", "01.05.05 10:00"}},
                    {"preset 60", [](TDiagramm_Frm* f) { f->RadioGroup1Items->button(5)->click(); },
                     {"01.05.05 10:00", "01.05.05 10:00"}},
                    {"wheel down over strip 2", [](TDiagramm_Frm* f) { Rad(f, f->Image1, {400, 300}, -120); },
                     {"01.05.05 10:00", "01.05.05 11:00"}},
                    {"wheel up below the picture", [](TDiagramm_Frm* f) { Rad(f, f->HomeBtn, {400, 520}, 120); },
                     {"01.05.05 09:00", "01.05.05 10:00"}},
                    {"half a notch twice", [](TDiagramm_Frm* f) {
                         Rad(f, f->Image1, {400, 100}, -60);
                         Rad(f, f->Image1, {400, 100}, -60);
                     },
                     {"01.05.05 10:00", "01.05.05 10:00"}},
                    {"PgDn button", [](TDiagramm_Frm* f) { f->PgDnBtn->click(); }, {"05.05.05 10:00", "05.05.05 10:00"}},
                };
                for (const Zug& z : zuege) {
                    z.tu(f);
                    gesehen << QString::fromLatin1(z.name) + ": " + Starts(f->Diagramm).join(QLatin1Char('|'));
                    erwartet << QString::fromLatin1(z.name) + ": " + z.soll.join(QLatin1Char('|'));
                }
                QCOMPARE(f->NumSpinEdit1->Value(), 60);
            }))
            .Dann(InOptionen([](TGrafikOptionen_Frm* o) { o->Beenden_Btn->click(); }));
        grafik->trigger();
        QCOMPARE(gesehen, erwartet);
        QCOMPARE(h.Offen(), std::size_t{0});
        QVERIFY2(h.unerwartet.isEmpty(), qPrintable(h.unerwartet.join(QLatin1Char('|'))));
        QCOMPARE(GrafikDaten.Datei[1], Pfad("regen.sm"));   // trimmed
        QCOMPARE(GrafikDaten.StartDatum[0], std::string("05.05.05"));
        QCOMPARE(GrafikDaten.StartZeit[1], std::string("10:00"));
        QCOMPARE(GrafikDaten.Intervallbreite, 60);
        QCOMPARE(GrafikDaten.AnzahlDateien, 2);
        QCOMPARE(GrafikDaten.Gesperrt, (std::array<bool, 4>{false, false, true, true}));
    }

    // x = 50 steps one back, x = 50 + 96 x 8 one forward, both redrawn on
    // release; with one strip y below 40 makes no query; the label and the
    // interval-width label take the focus to their edits.
    void clickRegions() {
        TGrafikDatenRec rec = Rec({"balken.md"});
        TModalHelfer h;
        h.Dann(ImFenster([&](TDiagramm_Frm* f) {
            Klick(f, {50, 200});
            QCOMPARE(Starts(f->Diagramm), QStringList{"01.05.05 09:45"});
            QVERIFY(f->Neuzeichnen);
            QVERIFY(HatText(f, "10:00") && !HatText(f, " 9:45"));   // not yet redrawn
            Los(f, {50, 200});
            QVERIFY(HatText(f, " 9:45"));
            QVERIFY(!f->Neuzeichnen);
            Klick(f, {818, 200});
            Klick(f, {818, 200});
            Los(f, {818, 200});
            QCOMPARE(Starts(f->Diagramm), QStringList{"01.05.05 10:15"});
            Klick(f, {400, 39});
            QVERIFY(!f->Neuzeichnen);
            QCOMPARE(Panels(f), (QStringList{"", "", "", ""}));
            Klick(f, {400, 40});
            QCOMPARE(f->Panels[0]->text(), QStringLiteral("Datei: 1"));
            Los(f, {400, 40});
            Klick(f, {10, 30});
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->NumEdit1));
            Klick(f, {890, 20});
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->NumSpinEdit1));
            // The right button does nothing here (it opens the picture's menu).
            f->Image1MouseDown(Qt::RightButton, Qt::NoModifier, {818, 200});
            QCOMPARE(Starts(f->Diagramm), QStringList{"01.05.05 10:15"});
        }));
        Zeige(rec, h);
        QVERIFY2(h.unerwartet.isEmpty(), qPrintable(h.unerwartet.join(QLatin1Char('|'))));
        QCOMPARE(h.Offen(), std::size_t{0});
    }

    // Without SHIFT panel 3 shows the buffered value (for a sum line the
    // running sum); with SHIFT the event's start, end, total and duration;
    // the release redraws and clears the panels, their widths stay.
    void query() {
        for (std::int32_t typ : {kGrafikIntensitaet, kGrafikSumme}) {
            TGrafikDatenRec rec = Rec({"balken.md"}, typ);
            TModalHelfer h;
            h.Dann(ImFenster([&](TDiagramm_Frm* f) {
                // Interval 1: 10:15 to 10:30, 2.05 mm; the running sum 4.05 mm.
                Klick(f, {61, 300});
                const QString wert = typ == kGrafikSumme ? QStringLiteral("4,05") : QStringLiteral("2,05");
                QCOMPARE(Panels(f), (QStringList{"Datei: 1", "Intervallnr. 1 von: 10:15 Uhr bis: 10:30 Uhr, 01.05.05",
                                                 "N[Intervall]:   " + wert + " mm", ""}));
                QVERIFY(HatText(f, " " + wert.toStdString()));
                const int breite = f->Panels[1]->width();
                QCOMPARE(breite, f->Panels[1]->fontMetrics().horizontalAdvance(f->Panels[1]->text()) + 15);
                Los(f, {61, 300});
                QCOMPARE(Panels(f), (QStringList{"", "", "", ""}));
                QCOMPARE(f->Panels[1]->width(), breite);
                QVERIFY(!HatText(f, " " + wert.toStdString()));

                Klick(f, {61, 300}, Qt::ShiftModifier);
                const std::string ereignis =
                    "Regen   vom 01.05.05, 10:00 Uhr    bis 01.05.05, 11:00 Uhr    mit  4,35 mm Niederschlag, "
                    "Dauer: 01:00:00";
                QVERIFY(HatText(f, ereignis));
                QCOMPARE(f->Panels[3]->text(), QStringLiteral("N[Regen]:   4,35 mm"));
                QCOMPARE(f->Panels[2]->text(), QStringLiteral("N[Intervall]:   2,05 mm"));
                Los(f, {61, 300});
                QVERIFY(!HatText(f, ereignis));
                QCOMPARE(f->Panels[3]->text(), QString());
            }));
            Zeige(rec, h);
            QVERIFY2(h.unerwartet.isEmpty(), qPrintable(h.unerwartet.join(QLatin1Char('|'))));
        }
    }

    // A click on strip 2's file name opens the file dialog; the new file's
    // first time becomes its start, and every strip goes back to its stored
    // start, drawn at once. A file no reader accepts is reported (20).
    void fileChange() {
        TGrafikDatenRec rec = Rec({"balken.md", "balken.md"});
        TDialogSkript skript;
        skript.Datei(Pfad("regen.ed")).Abbruch().Datei(Pfad("px.err"));
        TModalHelfer h;
        h.Dann(ImFenster([&](TDiagramm_Frm* f) {
             f->PgDnBtn->click();
             f->PgDnBtn->click();
             // Strip 2's top is 239; its name from "Intensität" + 28.
             Klick(f, {200, 242});
             QCOMPARE(skript.Aufrufe().back().Title, std::string(kGrafikDateiTitel));
             QCOMPARE(skript.Aufrufe().back().InitialDir, PfadMD);
             QCOMPARE(f->Diagramm.Slots[1].Name, Pfad("regen.ed"));
             QCOMPARE(Starts(f->Diagramm), (QStringList{"01.05.05 10:00", "01.05.05 07:30"}));
             QCOMPARE(f->Diagramm.Einstellungen.StartDatum[1], std::string("01.05.05"));
             QVERIFY(HatText(f, KurzPfad(Pfad("regen.ed"), 120)));   // drawn already
             Los(f, {200, 242});
             // Cancelled: nothing changes.
             f->RightBtn->click();
             Klick(f, {200, 242});
             QCOMPARE(Starts(f->Diagramm), (QStringList{"01.05.05 10:15", "01.05.05 07:45"}));
             // Not a rain file: reported, the strip shows it is not found.
             Klick(f, {200, 10});
             QCOMPARE(f->Diagramm.Slots[0].Name, Pfad("px.err"));
             QVERIFY(HatText(f, "...nicht gefunden oder falsches Format !"));
         }))
            .Box(QMessageBox::Ok)    // the file change: 20
            .Box(QMessageBox::Ok);   // the strip's reader on drawing it
        Zeige(rec, h);
        QCOMPARE(h.boxen.size(), std::size_t{2});
        QVERIFY2(h.boxen[0].text.startsWith(QStringLiteral("Fehler 20:")), qPrintable(h.boxen[0].text));
        QVERIFY(h.boxen[0].text.contains(QtPfad(Pfad("px.err"))));
        QVERIFY2(h.unerwartet.isEmpty(), qPrintable(h.unerwartet.join(QLatin1Char('|'))));
        QCOMPARE(rec.Datei[0], Pfad("px.err"));
        QCOMPARE(rec.Datei[1], Pfad("regen.ed"));
    }

    // "Aktualisieren": 2.04 mm with no range item shown becomes the preset
    // 2.0; width 7 shows no width item; 0 in both edits applied with Enter
    // gives 0.1 mm and 1 minute; one width change warns once.
    void applyTheEdits() {
        TGrafikDatenRec rec = Rec({"balken.md"});
        TModalHelfer h;
        h.Dann(ImFenster([&](TDiagramm_Frm* f) {
             WaehleIndex(f->RadioGroup1Items, -1);
             WaehleIndex(f->RadioGroup2Items, -1);
             f->NumEdit1->SetValue(2.04);
             f->NumSpinEdit1->SetValue(15);
             f->Aktualisiere_Btn->click();
             QCOMPARE(f->Diagramm.NMax, 2.0);
             QCOMPARE(f->RadioGroup2Items->checkedId(), 3);
             QCOMPARE(f->NumEdit1->Value(), 2.0);
             QCOMPARE(f->RadioGroup1Items->checkedId(), 3);

             f->NumSpinEdit1->SetValue(7);
             f->Aktualisiere_Btn->click();
             QCOMPARE(f->Diagramm.Intervallbreite, 7);
             QCOMPARE(f->RadioGroup1Items->checkedId(), -1);

             // 0 typed into both edits, then Enter in the range edit.
             f->NumSpinEdit1->setFocus();
             QTRY_VERIFY(f->NumSpinEdit1->hasFocus());
             f->NumSpinEdit1->findChild<QLineEdit*>()->setText(QStringLiteral("0"));
             f->NumEdit1->setText(QStringLiteral("0"));
             QCOMPARE(f->NumEdit1->Value(), 0.0);
             Taste(f->NumSpinEdit1, Qt::Key_Y);
             QTRY_VERIFY(f->NumEdit1->hasFocus());
             Taste(f->NumEdit1, Qt::Key_Return);
             QCOMPARE(f->Diagramm.NMax, 0.1);
             QCOMPARE(f->Diagramm.Intervallbreite, 1);
             QCOMPARE(f->Diagramm.Einstellungen.NMax, 0.1);
             QCOMPARE(f->NumEdit1->text(), QStringLiteral("0,100"));
             QCOMPARE(f->NumSpinEdit1->text(), QStringLiteral("1"));
             QCOMPARE(f->RadioGroup1Items->checkedId(), 0);   // the echo of width 1
             // "X" back to the width edit; keys for the edits stay in them.
             // (the warning box had the focus)
             f->activateWindow();
             f->NumEdit1->setFocus();
             QTRY_VERIFY(f->NumEdit1->hasFocus());
             Taste(f->NumEdit1, Qt::Key_X);
             QTRY_VERIFY(f->NumSpinEdit1->hasFocus());
             const QStringList vorher = Starts(f->Diagramm);
             Taste(f->NumSpinEdit1, Qt::Key_PageDown);
             QCOMPARE(Starts(f->Diagramm), vorher);
             // The next step shows no warning again.
             f->RightBtn->click();
         }))
            .Box(QMessageBox::Ok);
        Zeige(rec, h);
        // The MD file has 5-minute values: width 1 warns, once.
        QCOMPARE(h.boxen.size(), std::size_t{1});
        QVERIFY2(h.boxen[0].text.startsWith(QStringLiteral("Intervallbreite kleiner als in")),
                 qPrintable(h.boxen[0].text));
        QVERIFY2(h.unerwartet.isEmpty(), qPrintable(h.unerwartet.join(QLatin1Char('|'))));
        QCOMPARE(rec.Intervallbreite, 1);
        QCOMPARE(rec.NMax, 0.1);
    }

    // The options loop: "*.*" and empty names are locked and do not count;
    // "Start aus Datei lesen" takes the file's first time, else the pickers'
    // (a stored 31:15 on the 4th shows as 07:15 on the 5th); a bad earlier
    // file still opens the window, a bad last file ends the tool.
    void optionsLoop() {
        TGrafikDatenRec rec;
        rec.Datei = {Pfad("fehlt.md"), Pfad("balken.md"), "*.*", ""};
        rec.Gesperrt = {false, false, false, false};
        rec.StartAusDatei = {true, false, true, true};
        rec.StartDatum = {"04.05.05", "04.05.05", "01.01.00", "01.01.00"};
        rec.StartZeit = {"10:00", "31:15", "00:00", "00:00"};
        TModalHelfer h;
        h.Dann(InOptionen([](TGrafikOptionen_Frm* o) {
             QCOMPARE(o->DatumPicker[1]->date(), QDate(2005, 5, 5));
             QCOMPARE(o->ZeitPicker[1]->time(), QTime(7, 15));
             QVERIFY(!o->DatumPicker[0]->isEnabled());
             QVERIFY(o->DatumPicker[1]->isEnabled());
             QCOMPARE(o->DatumPicker[1]->minimumDate(), QDate(1948, 1, 1));
             QCOMPARE(o->DatumPicker[1]->maximumDate(), QDate(2047, 12, 31));
             o->StartAusDatei[1]->click();
             QVERIFY(!o->ZeitPicker[1]->isEnabled());
             o->StartAusDatei[1]->click();
             o->ZeitPicker[1]->setTime(QTime(8, 20, 45));
             o->Anzeigen_Btn->click();
         }))
            .Box(QMessageBox::Ok)   // file 1 not found: 20
            .Dann(ImFenster([](TDiagramm_Frm* f) {
                QCOMPARE(f->Diagramm.AnzSlots, 2);
                QVERIFY(HatText(f, "...nicht gefunden oder falsches Format !"));
                QCOMPARE(Starts(f->Diagramm)[1], QStringLiteral("05.05.05 08:20"));
            }))
            .Dann(InOptionen([&](TGrafikOptionen_Frm* o) {
                o->Edit[0]->setText(QtPfad(Pfad("regen.sm")));
                o->Edit[1]->setText(QtPfad(Pfad("fehlt.md")));
                o->Anzeigen_Btn->click();
            }))
            .Box(QMessageBox::Ok);   // the last file not found: the tool ends
        DoGrafikOptionen(nullptr, Pfad(""), rec, KonvOptionen);
        QCOMPARE(h.Offen(), std::size_t{0});
        QVERIFY2(h.unerwartet.isEmpty(), qPrintable(h.unerwartet.join(QLatin1Char('|'))));
        QCOMPARE(h.boxen.size(), std::size_t{2});
        QVERIFY(h.boxen[1].text.contains(QtPfad(Pfad("fehlt.md"))));
        QCOMPARE(rec.Gesperrt, (std::array<bool, 4>{false, false, true, true}));
        QCOMPARE(rec.AnzahlDateien, 2);
        QCOMPARE(rec.StartDatum[0], std::string("01.05.05"));   // regen.sm's first time
        QCOMPARE(rec.StartZeit[0], std::string("10:00"));
    }

    // Every file locked: "Anzeigen" shows the dialog again; "..." starts in
    // the folder of the name and keeps it when cancelled.
    void optionsAllLocked() {
        TGrafikDatenRec rec;
        rec.Datei = {"*.*", "*.*", "", "?"};
        TModalHelfer leer;
        leer.Dann(InOptionen([](TGrafikOptionen_Frm* o) { o->Anzeigen_Btn->click(); }))
            .Dann(InOptionen([](TGrafikOptionen_Frm* o) {
                o->Edit[2]->setText(QStringLiteral(" /kein/ordner/datei.md "));
                TDialogSkript skript;
                skript.Abbruch();
                o->Button[2]->click();
                QCOMPARE(skript.Aufrufe().at(0).InitialDir, std::string("/kein/ordner/"));
                QCOMPARE(o->Edit[2]->text(), QStringLiteral(" /kein/ordner/datei.md "));
                o->Beenden_Btn->click();
            }));
        DoGrafikOptionen(nullptr, Pfad(""), rec, KonvOptionen);
        QCOMPARE(leer.Offen(), std::size_t{0});
        QVERIFY2(leer.unerwartet.isEmpty(), qPrintable(leer.unerwartet.join(QLatin1Char('|'))));
    }

    // Printing into a PDF printer: the options keep their settings from one
    // print to the next; the size panel only with " vorgeben"; a page too
    // small asks, "Ja" stops at once, "Nein" to both prints.
    void printing() {
        TGrafikDatenRec rec = Rec({"balken.md"});
        const QString pdf = dir_ + QStringLiteral("druck.pdf");
        QFile::remove(pdf);
        std::vector<bool> gedruckt;
        TModalHelfer h;
        auto drucke = [&](TDiagramm_Frm* f) {
            QPrinter drucker(QPrinter::HighResolution);
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(pdf);
            gedruckt.push_back(f->Drucke(drucker));
        };
        h.Dann(ImFenster([&](TDiagramm_Frm* f) {
             for (int i = 0; i < 5; ++i) drucke(f);
         }))
            .Dann([](QWidget* w) {
                // As made: each group on its first item, no size panel.
                auto* d = qobject_cast<TGrafikDruck_Frm*>(w);
                QVERIFY(d);
                QCOMPARE(d->windowTitle(), QStringLiteral("Optionen zum Drucken der Grafik"));
                QCOMPARE(d->RadioGroup1Items->checkedId(), 0);
                QCOMPARE(d->RadioGroup2Items->checkedId(), 0);
                QCOMPARE(d->RadioGroup3Items->checkedId(), 0);
                QCOMPARE(d->RadioGroup4Items->checkedId(), 0);
                QVERIFY(!d->Panel1->isEnabled());
                QVERIFY(!d->NumEdit1->isEnabled());
                d->RadioGroup1Items->button(1)->click();   // landscape: 1 zu 1 fits
                d->Drucken_Btn->click();
            })
            .Dann([](QWidget* w) {
                auto* d = static_cast<TGrafikDruck_Frm*>(w);
                QCOMPARE(d->RadioGroup1Items->checkedId(), 1);   // kept
                d->RadioGroup1Items->button(0)->click();
                d->RadioGroup2Items->button(1)->click();
                d->RadioGroup3Items->button(1)->click();
                QVERIFY(d->Panel1->isEnabled());
                d->Drucken_Btn->click();   // 0 x 0: 100 mm wide, centred
            })
            .Dann([](QWidget* w) {
                auto* d = static_cast<TGrafikDruck_Frm*>(w);
                QCOMPARE(d->RadioGroup3Items->checkedId(), 1);
                QVERIFY(d->Panel1->isEnabled());
                d->NumEdit1->SetValue(9000);
                d->Drucken_Btn->click();
            })
            .Box(QMessageBox::Yes)   // too wide: stop, no second question
            .Dann([](QWidget* w) { static_cast<TGrafikDruck_Frm*>(w)->Drucken_Btn->click(); })
            .Box(QMessageBox::No)
            .Box(QMessageBox::No)    // printed at that size
            .Dann([](QWidget* w) { static_cast<TGrafikDruck_Frm*>(w)->Abbrechen_Btn->click(); });
        Zeige(rec, h);
        QVERIFY2(h.unerwartet.isEmpty(), qPrintable(h.unerwartet.join(QLatin1Char('|'))));
        QCOMPARE(h.Offen(), std::size_t{0});
        QCOMPARE(gedruckt, (std::vector<bool>{true, true, false, true, false}));
        QCOMPARE(h.boxen.size(), std::size_t{3});
        QVERIFY2(h.boxen[0].text.startsWith(QStringLiteral("Die Druckbreite wurde überschritten (8999 mm)")),
                 qPrintable(h.boxen[0].text));
        QVERIFY(h.boxen[1].text.startsWith(QStringLiteral("Die Druckbreite")));
        QVERIFY2(h.boxen[2].text.startsWith(QStringLiteral("Die Druckhöhe wurde überschritten (")),
                 qPrintable(h.boxen[2].text));
        QVERIFY(Lies(pdf).startsWith("%PDF"));
        GrafikDruck_Frm().NumEdit1->SetValue(0);
    }

    // Without a printer the menu command says so.
    void printingWithoutPrinter() {
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a printer is set up here");
        TGrafikDatenRec rec = Rec({"balken.md"});
        TModalHelfer ohne;
        ohne.Dann(ImFenster([](TDiagramm_Frm* f) { f->DiagrammDrucken1->trigger(); })).Box(QMessageBox::Ok);
        Zeige(rec, ohne);
        QCOMPARE(ohne.boxen.size(), std::size_t{1});
        QCOMPARE(ohne.boxen[0].text,
                 QStringLiteral("Es ist kein Drucker eingerichtet.\nDas Diagramm kann nicht gedruckt werden.\n"));
    }

    // Saving: ".jpg" in any case writes a JPEG of 905 x 468, ".jpeg" a
    // bitmap ".bmp" with the picture's pixels; a folder that cannot take the
    // file gives 102 and no "erstellt."; a changed name that exists is asked
    // about; a strip's own file is refused (101).
    void saving() {
        QFile::copy(dir_ + "balken.md", dir_ + "streifen.bmp");
        QFile alt(dir_ + QStringLiteral("alt.bmp"));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();
        QFile keinOrdner(dir_ + QStringLiteral("keinordner"));
        QVERIFY(keinOrdner.open(QIODevice::WriteOnly));
        keinOrdner.close();

        TGrafikDatenRec rec = Rec({"balken.md", "streifen.bmp"});
        TDialogSkript skript;
        skript.Datei(Pfad("bild.jpg"))
            .Datei(Pfad("gross.JPG"))
            .Datei(Pfad("foto.jpeg"))
            .Datei(Pfad("keinordner/bild.bmp"))
            .Datei(Pfad("alt.png"))
            .Datei(Pfad("streifen.jpeg"));
        QImage bild;
        TModalHelfer h;
        h.Dann(ImFenster([&](TDiagramm_Frm* f) {
             bild = f->Image1->Bild();
             for (int i = 0; i < 6; ++i) f->DiagrammSpeichern1->trigger();
         }))
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok)    // 102
            .Box(QMessageBox::No)    // alt.bmp exists
            .Box(QMessageBox::Ok);   // 101
        Zeige(rec, h);
        QVERIFY2(h.unerwartet.isEmpty(), qPrintable(h.unerwartet.join(QLatin1Char('|'))));
        QCOMPARE(skript.Aufrufe().at(0).Title, std::string("Diagramm speichern unter ..."));
        QCOMPARE(skript.Aufrufe().at(0).Filter, std::string("Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg"));
        QCOMPARE(skript.Aufrufe().at(0).InitialDir, PfadTXT);

        for (const char* jpg : {"bild.jpg", "gross.jpg"}) {
            QVERIFY(Lies(dir_ + jpg).startsWith("\xFF\xD8"));
            QImageReader r(dir_ + jpg);
            QCOMPARE(r.format(), QByteArray("jpeg"));
            QCOMPARE(r.size(), QSize(905, 468));
        }
        QVERIFY(!QFile::exists(dir_ + "foto.jpeg"));
        QImage bmp(dir_ + "foto.bmp");
        QCOMPARE(bmp.size(), QSize(905, 468));
        QCOMPARE(bmp.convertToFormat(QImage::Format_RGB32), bild.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(Lies(dir_ + "alt.bmp"), QByteArray("alt"));
        QCOMPARE(Lies(dir_ + "streifen.bmp"), Lies(dir_ + "balken.md"));

        QCOMPARE(h.boxen.size(), std::size_t{6});
        QCOMPARE(h.boxen[0].text, "Datei: \n" + dir_ + "bild.jpg\nerstellt.\n");
        QCOMPARE(h.boxen[1].text, "Datei: \n" + dir_ + "gross.jpg\nerstellt.\n");
        QCOMPARE(h.boxen[2].text, "Datei: \n" + dir_ + "foto.bmp\nerstellt.\n");
        QVERIFY2(h.boxen[3].text.startsWith(QStringLiteral("Fehler 102:")), qPrintable(h.boxen[3].text));
        QVERIFY(h.boxen[3].text.contains(dir_ + "keinordner/bild.bmp"));
        QVERIFY(h.boxen[4].text.contains(QStringLiteral("existiert bereits")));
        QVERIFY2(h.boxen[5].text.startsWith(QStringLiteral("Fehler 101:")), qPrintable(h.boxen[5].text));
        for (const TModalHelfer::TBox& b : h.boxen)
            if (b.text.startsWith(QStringLiteral("Fehler"))) QVERIFY(!b.text.contains(QStringLiteral("erstellt.")));
    }
};

QTEST_MAIN(TestGrafik)
#include "test_grafik.moc"
