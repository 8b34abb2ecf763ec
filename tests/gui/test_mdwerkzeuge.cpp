// "MD-Intervallbreite ändern" and "MD-Ausschnitt aus MD-Datei" end to end:
// started from the menu, files through the scripted file dialogs, the
// dialogs answered in place, targets compared with golden files; and the
// dialogs' own rules: the widths a source allows, the date checks, the
// states kept between runs.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "converters/mdausschnittform.h"
#include "converters/mdintervallform.h"
#include "converters/mdwerkzeuge.h"
#include "foundation/ansi.h"
#include "foundation/datetime.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "foundation/waitwindows.h"
#include "dateihilfe.h"
#include "koordhilfe.h"
#include "modalhelfer.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"

using namespace px;

namespace {

// Holds the sources and the expected results of both tools; names are appended directly, so the
// trailing slash is needed.
const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/mdzumd/");

// A global, because the hook is a plain function pointer and cannot carry a test object. The hook
// counts calls and ignores its argument.
int gBeeps = 0;
void ZaehleBeep(int) { ++gBeeps; }

// Goes through the menu by exact text and triggers the entry. The tool and its modal windows run
// inside trigger(), so scripts, helper and note collector must exist before the call. A failing
// check ends this function only, not the test that called it.
void Starte(TMainForm& form, const QString& eintrag) {
    QAction* a = nullptr;
    const QStringList pfad = {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("MD-Dateien"),
                              eintrag};
    QList<QAction*> actions = form.menuBar()->actions();
    for (const QString& teil : pfad) {
        a = nullptr;
        for (QAction* x : actions)
            if (x->text() == teil) a = x;
        QVERIFY2(a, qPrintable(teil));
        // An entry without a submenu gives null here; that happens at the tool's own entry, the
        // last one searched.
        if (QMenu* m = QMenu::menuInAction(a)) actions = m->actions();
    }
    QVERIFY(a->isEnabled());
    a->trigger();
}

void StarteIntervall(TMainForm& form) { Starte(form, QStringLiteral("MD-Intervallbreite ändern")); }
void StarteAusschnitt(TMainForm& form) {
    Starte(form, QStringLiteral("MD-Ausschnitt aus MD-Datei"));
}

// The tool's dialog as the next modal window; a dialog f leaves open is
// cancelled, so no test can hang.
template <class T>
std::function<void(QWidget*)> Im(std::function<void(T*)> f) {
    // f is copied into the step, because the step runs after Im has returned.
    return [f](QWidget* w) {
        auto* form = qobject_cast<T*>(w);
        if (!form) {
            QTest::qFail("the tool's dialog did not come", __FILE__, __LINE__);
            // Closing the wrong window lets the modal loop end, so the test can go on and report
            // the failure.
            w->close();
            return;
        }
        f(form);
        // A dialog that f left open stays open as long as no check has failed: some tests go on
        // from a timer in the dialog's own loop and close it there. After a failure the dialog is
        // rejected, since the timer may not have been set.
        if (form->isVisible() && !QTest::currentTestFailed()) return;
        if (form->isVisible()) form->reject();
    };
}

// The checked item and the enabled items of a width group, as "3|0001111".
QString Breiten(const TMDBreitenGruppe* g) {
    QString aktiv;
    for (int i = 0; i < 7; ++i) aktiv += g->Items->button(i)->isEnabled() ? u'1' : u'0';
    return QString::number(g->Index()) + u'|' + aktiv;
}

// Notes the text of every wait note that shows; presses Escape on it when
// asked.
class TNotizen : public QObject {
public:
    explicit TNotizen(bool escape = false) : escape_(escape) { qApp->installEventFilter(this); }
    QStringList texte;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* note = qobject_cast<TMeldung1*>(o)) {
                // The text is read at the moment of showing, so a note that is closed again at
                // once is still recorded.
                texte << note->Label1->text();
                // Sent from within the Show event, so the Escape arrives before the tool gets on
                // with its work.
                if (escape_) QTest::keyClick(note, Qt::Key_Escape);
            }
        // Never swallows an event; the note is shown as usual.
        return false;
    }

private:
    bool escape_;
};

}  // namespace

// Each test puts its source into a fresh directory, queues file names in a TDialogSkript and
// window steps in a TModalHelfer, starts a tool from the menu, and then compares boxes, wait
// notes, beeps and target files. The interval tool asks for source and target before its dialog;
// the cut-out tool asks for the target only after OK, and that decides the order of the queued
// answers. The check boxes of the interval dialog outlive a run, so a test can find the state left
// by an earlier one.
class TestMDWerkzeuge : public QObject {
    Q_OBJECT

    QTemporaryDir progDir_;
    std::unique_ptr<QTemporaryDir> daten_;

    QString Daten(const QString& name) const { return daten_->filePath(name); }
    std::string D(const QString& name) const { return PfadAusQt(Daten(name)); }
    // Keeps the fixture's name. QFile::copy fails if the name already exists, so a test cannot
    // copy the same fixture twice.
    void Kopiere(const QString& fixture) {
        QVERIFY(QFile::copy(kFixtures + fixture, Daten(fixture)));
    }
    QStringList Dateien() const { return QDir(daten_->path()).entryList(QDir::Files, QDir::Name); }
    // The expected success message. Messages are written here with \r as line break and passed
    // through Box, which gives the text to compare with a message box.
    QString Erfolg(const QString& ziel) const {
        return Box("Datei: \r" + D(ziel) + "\r" + "erfolgreich erstellt." + "\r");
    }

private slots:
    // Runs once. The program path is a name in a temporary directory, with px.err copied beside
    // it.
    void initTestCase() {
        QVERIFY(progDir_.isValid());
        SetzeProgrammPfad(PfadAusQt(progDir_.filePath(QStringLiteral("regendaten"))));
        QVERIFY(QFile::copy(QStringLiteral(REGEN_FIXTURE_DIR "/../../data/px.err"),
                            progDir_.filePath(QStringLiteral("px.err"))));
        // Stays installed for the whole run, so each beep that goes through the hook is counted.
        SetBeepHook(&ZaehleBeep);
    }

    void init() {
        daten_ = std::make_unique<QTemporaryDir>();
        QVERIFY(daten_->isValid());
        // Set back before each test function only. Tests that loop over several cases and check
        // beeps reset the counter themselves.
        gBeeps = 0;
    }

    // ---------------------------------------------------------------------
    // The interval tool

    void intervalFiveToTenMinutes() {
        TMainForm form;
        // The dialogs must open here: InitialDir is compared with this string below, including the
        // slash.
        PfadMD = PfadAusQt(daten_->path()) + "/";
        Kopiere(QStringLiteral("fuenf.md"));
        TDialogSkript skript;
        // Both names are asked for before the form appears, which is why the form can already show
        // them.
        skript.Datei(D(QStringLiteral("fuenf.md"))).Datei(D(QStringLiteral("zehn.md")));
        TModalHelfer helfer;
        helfer
            .Dann(Im<TMD_IB_Form>([this](TMD_IB_Form* f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("MD Intervallbreite ändern"));
                QCOMPARE(f->Label9->text(), Daten(QStringLiteral("fuenf.md")));
                QCOMPARE(f->Label10->text(), Daten(QStringLiteral("zehn.md")));
                QCOMPARE(f->Label1->text(), QStringLiteral("5"));
                QVERIFY(!f->CheckBox1->isChecked());
                // The second check box is usable only while the first is checked.
                QVERIFY(!f->CheckBox2->isEnabled());
                // The 5-minute source has its own item checked; the two smaller widths are
                // disabled.
                QCOMPARE(Breiten(f->RadioGroup1), QStringLiteral("2|0011111"));
                // Item 3 is 10 minutes, the width of the golden file.
                f->RadioGroup1->Items->button(3)->click();
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        TNotizen notizen;
        StarteIntervall(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        // Exactly one wait note, with both paths in it. The \xC4 is the ANSI byte for "Ä".
        QCOMPARE(notizen.texte, QStringList{Box("\xC4nderung der Intervallbreite...\r" +
                                                D(QStringLiteral("fuenf.md")) + "\r" +
                                                D(QStringLiteral("zehn.md")))});
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(helfer.boxen[0].text, Erfolg(QStringLiteral("zehn.md")));
        QCOMPARE(Lies(Daten(QStringLiteral("zehn.md"))), Lies(kFixtures + "fuenf_zu_zehn.md"));

        const std::string filter =
            "MD-Dateien (*.dat,*.md,*.??m,*.reg)|*.dat;*.md;*.??m;*.reg|Alle Dateien (*.*)|*.*";
        QCOMPARE(skript.Aufrufe().size(), std::size_t{2});
        QCOMPARE(skript.Aufrufe()[0].Title, std::string("Quelldatei (MD)"));
        QCOMPARE(skript.Aufrufe()[0].Filter, filter);
        QCOMPARE(skript.Aufrufe()[0].InitialDir, PfadMD);
        QCOMPARE(skript.Aufrufe()[1].Title, std::string("Zieldatei (MD)"));
        QCOMPARE(skript.Aufrufe()[1].Filter, filter);
        QCOMPARE(skript.Aufrufe()[1].InitialDir, PfadMD);
        // The interval tool proposes no name for the target.
        QCOMPARE(skript.Aufrufe()[1].FileName, std::string());
        QCOMPARE(gBeeps, 0);
    }

    void intervalCancellingEachDialogLeavesNoFile() {
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path()) + "/";
        Kopiere(QStringLiteral("fuenf.md"));
        const std::string quelle = D(QStringLiteral("fuenf.md"));
        const std::string ziel = D(QStringLiteral("ziel.md"));
        // Pass 0 cancels the source dialog, pass 1 the target dialog, pass 2 the form after both
        // files were chosen.
        for (int abbruch = 0; abbruch < 3; ++abbruch) {
            const QByteArray wo = "cancelled dialog " + QByteArray::number(abbruch);
            TDialogSkript skript;
            TModalHelfer helfer;
            if (abbruch == 0) skript.Abbruch();
            if (abbruch == 1) skript.Datei(quelle).Abbruch();
            if (abbruch == 2) {
                skript.Datei(quelle).Datei(ziel);
                helfer.Dann(Im<TMD_IB_Form>([](TMD_IB_Form* f) { f->CancelButton->click(); }));
            }
            StarteIntervall(form);
            QVERIFY2(helfer.unerwartet.isEmpty(), wo);
            // Cancelling a dialog brings no message box, and each queued answer has been used.
            QVERIFY2(helfer.Offen() == 0 && helfer.boxen.empty() && skript.Offen() == 0, wo);
            // Even in pass 2, where the target's name was already known, no target file may have
            // been created.
            QVERIFY2(Dateien() == QStringList{QStringLiteral("fuenf.md")}, wo);
        }
    }

    // CheckBox1 opens the widths below the source's; choosing one warns; a
    // split run keeps both check boxes for the next run.
    void intervalSmallerWidths() {
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path()) + "/";
        Kopiere(QStringLiteral("zehn.md"));
        const QString kleinerText = Box(
            "Neues Zeitintervall < Zeitintervall der Quelle!\r\rDer Niederschlag kann auf die "
            "kleineren Intervalle linear\raufgeteilt werden, oder bleibt dem alten Zeitpunkt "
            "zugeordnet.\r\rDer zeitliche Verlauf kann in jedem Fall nur abgesch\xE4tzt werden!\r");
        {
            TDialogSkript skript;
            skript.Datei(D(QStringLiteral("zehn.md"))).Datei(D(QStringLiteral("ziel.md")));
            TModalHelfer helfer;
            helfer
                .Dann(Im<TMD_IB_Form>([](TMD_IB_Form* f) {
                    // For a 10-minute source the items 0 to 2 are closed until CheckBox1 is
                    // checked.
                    QCOMPARE(Breiten(f->RadioGroup1), QStringLiteral("3|0001111"));
                    f->CheckBox1->click();
                    QVERIFY(f->CheckBox2->isEnabled());
                    QCOMPARE(Breiten(f->RadioGroup1), QStringLiteral("3|1111111"));
                    // The click opens a message box: from the dialog's own loop.
                    QTimer::singleShot(0, f, [f] {
                        f->RadioGroup1->Items->button(2)->click();
                        QCOMPARE(Breiten(f->RadioGroup1), QStringLiteral("2|1111111"));
                        // Taking the permission back must not leave a closed item chosen: the
                        // choice returns to the source's own width, item 3.
                        f->CheckBox1->click();
                        QVERIFY(!f->CheckBox2->isEnabled());
                        QCOMPARE(Breiten(f->RadioGroup1), QStringLiteral("3|0001111"));
                        f->CheckBox1->click();
                        // setChecked() sends no clicked signal, so the warning does not come a
                        // second time. Only two boxes are queued: the one warning and the success
                        // message.
                        f->RadioGroup1->Items->button(2)->setChecked(true);
                        // With this box checked the rain is divided among the smaller intervals,
                        // as the golden file expects.
                        f->CheckBox2->click();
                        f->OKButton->click();
                    });
                }))
                .Box(QMessageBox::Ok)
                .Box(QMessageBox::Ok);
            StarteIntervall(form);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
            QCOMPARE(helfer.boxen.size(), std::size_t{2});
            QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
            QCOMPARE(helfer.boxen[0].text, kleinerText);
            QCOMPARE(helfer.boxen[1].text, Erfolg(QStringLiteral("ziel.md")));
            QCOMPARE(Lies(Daten(QStringLiteral("ziel.md"))),
                     Lies(kFixtures + "zehn_zu_fuenf_geteilt.md"));
        }
        {
            // The second run has a script and a helper of its own. It finds both check boxes as
            // the first run left them, while the width starts again at the source's 10 minutes and
            // not at the 5 chosen last.
            TDialogSkript skript;
            skript.Datei(D(QStringLiteral("zehn.md"))).Datei(D(QStringLiteral("ziel2.md")));
            TModalHelfer helfer;
            helfer.Dann(Im<TMD_IB_Form>([](TMD_IB_Form* f) {
                QVERIFY(f->CheckBox1->isChecked());
                QVERIFY(f->CheckBox2->isChecked());
                QVERIFY(f->CheckBox2->isEnabled());
                QCOMPARE(Breiten(f->RadioGroup1), QStringLiteral("3|1111111"));
                f->CancelButton->click();
            }));
            StarteIntervall(form);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
            // The form was cancelled, so the second target must not exist.
            QVERIFY(!QFile::exists(Daten(QStringLiteral("ziel2.md"))));
        }
    }

    // A width that is not offered selects no item, and no item keeps it.
    void sixtyMinuteSourceKeepsItsWidth() {
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path()) + "/";
        Kopiere(QStringLiteral("sechzig.md"));
        {
            TDialogSkript skript;
            skript.Datei(D(QStringLiteral("sechzig.md"))).Datei(D(QStringLiteral("ib.md")));
            TModalHelfer helfer;
            helfer
                .Dann(Im<TMD_IB_Form>([](TMD_IB_Form* f) {
                    QCOMPARE(f->Label1->text(), QStringLiteral("60"));
                    // 60 minutes is larger than the widths on offer, so nothing is checked and
                    // nothing is enabled.
                    QCOMPARE(Breiten(f->RadioGroup1), QStringLiteral("-1|0000000"));
                    // Allowed and chosen, then taken back: no item again.
                    f->CheckBox1->click();
                    // Allowing smaller widths opens the seven items but chooses none of them.
                    QCOMPARE(Breiten(f->RadioGroup1), QStringLiteral("-1|1111111"));
                    // setChecked() instead of a click avoids the warning box, for which no answer
                    // is queued.
                    f->RadioGroup1->Items->button(6)->setChecked(true);
                    f->CheckBox1->click();
                    QCOMPARE(Breiten(f->RadioGroup1), QStringLiteral("-1|0000000"));
                    f->OKButton->click();
                }))
                .Box(QMessageBox::Ok);
            StarteIntervall(form);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
            // With no item chosen the source's width is kept, and the target equals the source
            // byte for byte.
            QCOMPARE(Lies(Daten(QStringLiteral("ib.md"))), Lies(kFixtures + "sechzig.md"));
        }
        {
            TDialogSkript skript;
            skript.Datei(D(QStringLiteral("sechzig.md"))).Datei(D(QStringLiteral("aus.md")));
            TModalHelfer helfer;
            helfer
                .Dann(Im<TMD_Ausschneiden_Form>([](TMD_Ausschneiden_Form* f) {
                    QCOMPARE(f->Label1->text(), QStringLiteral("60"));
                    // The cut-out dialog follows the same rule. Its OK without a change takes the
                    // whole period, so this target equals the source as well.
                    QCOMPARE(Breiten(f->RadioGroup1), QStringLiteral("-1|0000000"));
                    f->OKButton->click();
                }))
                .Box(QMessageBox::Ok);
            StarteAusschnitt(form);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
            QCOMPARE(Lies(Daten(QStringLiteral("aus.md"))), Lies(kFixtures + "sechzig.md"));
        }
    }

    // Errors: the interval tool without the beep, the cut-out tool with it.
    void notAnMDFile() {
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path()) + "/";
        QFile f(Daten(QStringLiteral("text.md")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kein MD\r\n");
        f.close();
        const std::string pfad = D(QStringLiteral("text.md"));
        const QString text =
            Box("Fehler 22: Die Datei ist keine MD-Textdatei: die Kopfzeilen 1 und 2 wurden nicht "
                "erkannt.\r\rDatei: " + pfad);
        // Both tools must show the same text for the same file; only the beep tells them apart.
        for (const bool ausschnitt : {false, true}) {
            // init() ran only once for both passes, so the count has to start again here.
            gBeeps = 0;
            TDialogSkript skript;
            skript.Datei(pfad);
            TModalHelfer helfer;
            helfer.Box(QMessageBox::Ok);
            if (ausschnitt)
                StarteAusschnitt(form);
            else
                StarteIntervall(form);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
            QCOMPARE(helfer.boxen.size(), std::size_t{1});
            QCOMPARE(helfer.boxen[0].text, text);
            QCOMPARE(gBeeps, ausschnitt ? 1 : 0);
            // Not even asked for a target.
            QCOMPARE(skript.Aufrufe().size(), std::size_t{1});
        }
    }

    // A source the period reader refuses for its years, one cut before its
    // end line (its header is fine: the number says what is missing), and
    // one with two lines swapped: each error names the source; the line
    // message comes first.
    void sourceFaultsNameTheSource() {
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path()) + "/";
        const QByteArray fuenf = Lies(kFixtures + "fuenf.md");
        QByteArray jahre = fuenf;
        // Both years have four digits, so the columns stay in place and only the date is wrong.
        jahre.replace("2005", "1946");
        // The data lines of 09:00 and 10:00 in the other order.
        QList<QByteArray> zeilen = fuenf.split('\n');
        int erste = -1;
        for (int i = 0; i < zeilen.size() && erste < 0; ++i)
            if (zeilen[i].startsWith("AB12 0105200509")) erste = i;
        // erste > 0 also catches the case that no line was found, where it is still -1. The line
        // after it must be the one for 10:00, otherwise the swap would test something else.
        QVERIFY(erste > 0 && zeilen[erste + 1].startsWith("AB12 0105200510"));
        zeilen.swapItemsAt(erste, erste + 1);
        // Splitting at \n leaves the \r at the end of each piece, so joining with \n gives back
        // the original line ends.
        const QByteArray getauscht = zeilen.join('\n');
        QByteArray geschnitten = fuenf;
        // Cuts exactly at the start of the end line: the data lines stay complete and only the end
        // is missing.
        geschnitten.truncate(geschnitten.indexOf("AB12 06052005000000E"));
        struct Fall {
            const char* name;
            QByteArray inhalt;
            QStringList boxen;
        };
        const std::string pfad = D(QStringLiteral("quelle.md"));
        // erste counts from 0 and messages count from 1. After the swap the 10:00 line is line
        // erste + 1 and the 09:00 line is erste + 2, where the time first goes back; hence that
        // number in both texts. The 10:00 line was still read and covers its hour, so the target
        // has data up to 11:00 and the rest is marked as missing.
        const Fall faelle[] = {
            {"a file of 1946", jahre,
             {Box("Fehler 31: Ung\xFCltiges Datum.\r\rDatei: " + pfad + "\rZeile: 2\r" + kJahreHinweis)}},
            {"cut before its end line", geschnitten,
             {Box("Fehler 3: Die MD-Datei ist unvollst\xE4ndig: eine Datenzeile ist zu kurz oder die Endzeile "
                  "(E) fehlt.\r\rDatei: " + pfad + "\rZeile: 12")}},
            {"two lines swapped", getauscht,
             {Box("Zeit nicht nach der vorigen Zeile (01.05.2005 10:00): 01.05.2005 09:00\rin Zeile: " +
                  std::to_string(erste + 2) + "\r"),
              Box("Fehler beim Lesen in Zeile: " + std::to_string(erste + 2) + "\rDatei: " + pfad + "\r" +
                  "Die Zieldatei enth\xE4lt die Daten bis 01.05.2005 11:00; die Zeit danach bis 06.05.2005 "
                  "00:00 ist als Ausfall markiert.\r"),
              Box("Fehler 39: Eine Zeit liegt vor der Zeit des vorigen Datensatzes.\r\rDatei: " + pfad)}},
        };
        for (const Fall& f : faelle) {
            QFile d(Daten(QStringLiteral("quelle.md")));
            // The cases share one file name; Truncate keeps the end of a longer earlier case from
            // staying in the file.
            QVERIFY(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(f.inhalt);
            d.close();
            TDialogSkript skript;
            skript.Datei(pfad).Datei(D(QStringLiteral("ziel.md")));
            TModalHelfer helfer;
            // Only the swapped lines get as far as the form, because they show up while the data
            // are read. The other two files are refused before it, with a single box each.
            if (f.boxen.size() > 1) helfer.Dann(Im<TMD_IB_Form>([](TMD_IB_Form* w) { w->OKButton->click(); }));
            for (int i = 0; i < f.boxen.size(); ++i) helfer.Box(QMessageBox::Ok);
            StarteIntervall(form);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(f.name + (" " + helfer.unerwartet.join('|'))));
            QStringList texte;
            for (const auto& b : helfer.boxen) texte << b.text;
            // Comparing the whole list checks the number and the order of the boxes as well as
            // their texts.
            QCOMPARE(texte, f.boxen);
        }
    }

    // Escape while the note shows: error 5000 without the beep; the target
    // is closed with its end line, everything not read marked missing.
    void intervalEscape() {
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path()) + "/";
        Kopiere(QStringLiteral("fuenf.md"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("fuenf.md"))).Datei(D(QStringLiteral("ziel.md")));
        TModalHelfer helfer;
        // OK starts the run, and the Escape comes from the note collector. Two boxes follow: how
        // far the target's data reach, then error 5000.
        helfer.Dann(Im<TMD_IB_Form>([](TMD_IB_Form* f) { f->OKButton->click(); }))
            .Box(QMessageBox::Ok)
            .Box(QMessageBox::Ok);
        // true makes the collector press Escape as soon as the wait note shows.
        TNotizen notizen(true);
        StarteIntervall(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        // Nothing was read: the whole file is marked missing, and says so.
        QVERIFY2(helfer.boxen[0].text.startsWith(QStringLiteral("Die Zieldatei enth\u00E4lt die Daten bis ")),
                 qPrintable(helfer.boxen[0].text));
        QVERIFY(helfer.boxen[0].text.contains(QStringLiteral("ist als Ausfall markiert.")));
        QCOMPARE(helfer.boxen[1].text, QStringLiteral("Fehler 5000: Abbruch durch Anwender..."));
        QCOMPARE(gBeeps, 0);
        const QByteArray ziel = Lies(Daten(QStringLiteral("ziel.md")));
        // Even a cancelled run leaves a complete file, closed with the end line.
        QVERIFY(ziel.endsWith("E\r\n"));
    }

    // ---------------------------------------------------------------------
    // The cut-out tool

    void cutOutWithEditedHeader() {
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path()) + "/";
        Kopiere(QStringLiteral("fenster.md"));
        TDialogSkript skript;
        // Only the source is queued for now; the target follows from inside the dialog, before OK
        // is pressed.
        skript.Datei(D(QStringLiteral("fenster.md")));
        TModalHelfer helfer;
        helfer
            .Dann(Im<TMD_Ausschneiden_Form>([this, &skript](TMD_Ausschneiden_Form* f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Ausschneiden aus MD-Datei: <fenster.md>"));
                QCOMPARE(f->Label9->text(), Daten(QStringLiteral("fenster.md")));
                // The target is not known yet while this dialog is open, so the label only
                // announces the question.
                QCOMPARE(f->Label10->text(), QStringLiteral("... wird später abgefragt."));
                QCOMPARE(f->Label1->text(), QStringLiteral("5"));
                // The fields start with the file's whole period, here 01.05.2005 from 9:00 to
                // 13:00.
                QCOMPARE(f->DatePicker1->date(), QDate(2005, 5, 1));
                QCOMPARE(f->TimePicker1->time(), QTime(9, 0));
                QCOMPARE(f->DatePicker2->date(), QDate(2005, 5, 1));
                QCOMPARE(f->TimePicker2->time(), QTime(13, 0));
                QCOMPARE(f->MaskEdit1->text(), QStringLiteral("AB12"));
                QCOMPARE(f->MaskEdit2->text(), QStringLiteral("Testfeld"));
                QCOMPARE(f->MaskEdit3->text(), QString());
                QCOMPARE(f->RadioGroup2Items->checkedId(), 0);
                QCOMPARE(f->RG_LExtranItems->checkedId(), 0);
                // The user's decimal separator (the tests run on a German desktop).
                QCOMPARE(f->MaskEdit6->text(), QStringLiteral("3500,500"));
                QCOMPARE(f->MaskEdit7->text(), QStringLiteral("5800,250"));
                QCOMPARE(f->MaskEdit8->text(), QStringLiteral("123,40"));
                QCOMPARE(Breiten(f->RadioGroup1), QStringLiteral("2|0011111"));

                // The leading blank is intended: the proposed name checked below contains "xy9"
                // without it.
                f->MaskEdit1->setText(QStringLiteral(" xy9"));
                f->MaskEdit2->setText(QStringLiteral("Ausschnitt"));
                f->MaskEdit3->setText(QStringLiteral("zehn bis zwölf"));
                f->RadioGroup2Items->button(1)->click();
                f->MaskEdit6->clear();
                // Typed key by key, because the refusal of "x" and its beep belong to key input;
                // setText() would go past it.
                QTest::keyClicks(f->MaskEdit6, QStringLiteral("1234,5x"));
                QCOMPARE(f->MaskEdit6->text(), QStringLiteral("1234,5"));
                // Not a number: the file's value stays.
                f->MaskEdit8->setText(QStringLiteral("1,2,3"));
                // From 10:00 to 12:00 lies inside the file's 9:00 to 13:00, so the window is
                // accepted.
                f->TimePicker1->setTime(QTime(10, 0));
                f->TimePicker2->setTime(QTime(12, 0));
                f->RadioGroup1->Items->button(3)->click();
                f->RG_LExtranItems->button(1)->click();
                // Must be queued before the click on OK, since the tool asks for the target during
                // that click. The name has no directory; the file is expected in PfadMD, where the
                // dialog opens.
                skript.Datei("0105xy90.05m");
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        TNotizen notizen;
        StarteAusschnitt(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(notizen.texte, QStringList{Box("Schneide aus MD-Datei ...\r" +
                                                D(QStringLiteral("fenster.md")) + "\r" +
                                                D(QStringLiteral("0105xy90.05m")) + "\r")});
        QCOMPARE(skript.Aufrufe().size(), std::size_t{2});
        QCOMPARE(skript.Aufrufe()[0].Title, std::string("Quelldatei (MD)"));
        QCOMPARE(skript.Aufrufe()[1].Title, std::string("Zieldatei (MD)"));
        QCOMPARE(skript.Aufrufe()[1].InitialDir, PfadMD);
        // The proposal uses the edited station and start: 0105 for the first of May, xy9 for the
        // station, then a running 0.
        QCOMPARE(QString::fromStdString(skript.Aufrufe()[1].FileName), QStringLiteral("0105xy90.05m"));
        // The same patterns as in the interval tool but in another order, so the two filters
        // cannot share one constant.
        QCOMPARE(skript.Aufrufe()[1].Filter,
                 std::string("MD-Dateien (*.??m,*.dat,*.md,*.reg)|*.??m;*.dat;*.md;*.reg|"
                             "Alle Dateien (*.*)|*.*"));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].text, Erfolg(QStringLiteral("0105xy90.05m")));
        QCOMPARE(Lies(Daten(QStringLiteral("0105xy90.05m"))),
                 Lies(kFixtures + "fenster_ausschnitt.md"));
        // The refused "x" only.
        QCOMPARE(gBeeps, 1);
    }

    // Coordinates typed with a comma and decimals reach the new header with
    // the decimals its columns hold.
    void cutOutTypedCoordinatesReachTheHeader() {
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path()) + "/";
        Kopiere(QStringLiteral("fenster.md"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("fenster.md"))).Datei(D(QStringLiteral("aus.md")));
        TModalHelfer helfer;
        helfer
            .Dann(Im<TMD_Ausschneiden_Form>([](TMD_Ausschneiden_Form* f) {
                TippeKoordinaten(f->MaskEdit6, f->MaskEdit7, f->MaskEdit8);
                // The fields are checked before OK. If the header is wrong later, the loss
                // happened while writing and not while typing.
                QCOMPARE(Texte(f->MaskEdit6, f->MaskEdit7, f->MaskEdit8), GetippteTexte());
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        StarteAusschnitt(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(KoordinatenImKopf(Lies(Daten(QStringLiteral("aus.md")))), GetippteKoordinaten("GKK"));
    }

    // The proposed name is a free one.
    void cutOutProposesAFreeName() {
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path()) + "/";
        Kopiere(QStringLiteral("fenster.md"));
        // Occupies the name that would be proposed first for station AB12, so the running digit
        // has to go from 0 to 1.
        QVERIFY(QFile::copy(kFixtures + "fenster.md", Daten(QStringLiteral("0105B120.05m"))));
        TDialogSkript skript;
        // Cancelling the target dialog is enough: the script has recorded the proposed name by
        // then, and no file is created.
        skript.Datei(D(QStringLiteral("fenster.md"))).Abbruch();
        TModalHelfer helfer;
        helfer.Dann(Im<TMD_Ausschneiden_Form>([](TMD_Ausschneiden_Form* f) { f->OKButton->click(); }));
        StarteAusschnitt(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(skript.Aufrufe().size(), std::size_t{2});
        QCOMPARE(QString::fromStdString(skript.Aufrufe()[1].FileName), QStringLiteral("0105B121.05m"));
        QCOMPARE(Dateien(), (QStringList{QStringLiteral("0105B120.05m"), QStringLiteral("fenster.md")}));
    }

    // Start after end, start equal to end, and a window outside the file:
    // one message each, no target asked for.
    void cutOutWindowErrorsReportedOnce() {
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path()) + "/";
        Kopiere(QStringLiteral("fenster.md"));
        struct Fall {
            QTime von, bis;
            const char* text;
        };
        // The file runs from 9:00 to 13:00. 12 to 11 is reversed, 12 to 12 is empty and gets the
        // same error, and 8 to 11 begins before the data. The string is split after \xDF because
        // the following "e" would otherwise be read as part of the hex number.
        const Fall faelle[] = {
            {QTime(12, 0), QTime(11, 0), "Fehler 34: Das Ende liegt vor dem Anfang."},
            {QTime(12, 0), QTime(12, 0), "Fehler 34: Das Ende liegt vor dem Anfang."},
            {QTime(8, 0), QTime(11, 0),
             "Fehler 33: Der gew\xE4hlte Ausschnitt liegt au\xDF" "erhalb des Zeitraums der Datei."},
        };
        for (const Fall& fall : faelle) {
            // Each case must beep exactly once, so the counter starts again for each.
            gBeeps = 0;
            TDialogSkript skript;
            skript.Datei(D(QStringLiteral("fenster.md")));
            TModalHelfer helfer;
            helfer
                .Dann(Im<TMD_Ausschneiden_Form>([&fall](TMD_Ausschneiden_Form* f) {
                    f->TimePicker1->setTime(fall.von);
                    f->TimePicker2->setTime(fall.bis);
                    f->OKButton->click();
                }))
                .Box(QMessageBox::Ok);
            StarteAusschnitt(form);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
            QCOMPARE(helfer.boxen.size(), std::size_t{1});
            QCOMPARE(helfer.boxen[0].icon, QMessageBox::Critical);
            QCOMPARE(helfer.boxen[0].text, Box(fall.text));
            QCOMPARE(gBeeps, 1);
            // Only the source dialog was opened: the window is checked before the target is asked
            // for.
            QCOMPARE(skript.Aufrufe().size(), std::size_t{1});
            QCOMPARE(Dateien(), QStringList{QStringLiteral("fenster.md")});
        }
    }

    // Leaving a date field outside the source's days sends the focus back;
    // OK checks the same; Cancel and Escape close without any check.
    void cutOutDateChecks() {
        TMainForm form;
        PfadMD = PfadAusQt(daten_->path()) + "/";
        Kopiere(QStringLiteral("fenster.md"));
        // Pass 0 tries leaving a field and pressing OK, pass 1 cancels with the mouse, pass 2 with
        // Escape.
        for (int weg = 0; weg < 3; ++weg) {
            TDialogSkript skript;
            skript.Datei(D(QStringLiteral("fenster.md")));
            TModalHelfer helfer;
            std::vector<QString> erwartet;
            helfer.Dann(Im<TMD_Ausschneiden_Form>([weg](TMD_Ausschneiden_Form* f) {
                f->activateWindow();
                // Focus changes are delivered only in an active window; without waiting, leaving a
                // field would trigger nothing.
                QVERIFY(QTest::qWaitForWindowActive(f));
                // The source holds only the first of May, so this end is one day too late and the
                // start set below is one day too early. The end is set while its field has no
                // focus, so leaving that field is not what is tested yet.
                f->DatePicker2->setDate(QDate(2005, 5, 2));
                f->DatePicker1->setFocus();
                f->DatePicker1->setDate(QDate(2005, 4, 30));
                if (weg == 1) {
                    // A real mouse click takes the focus away from the bad date, which click()
                    // would not do. Cancel must still close without a message.
                    QTest::mouseClick(f->CancelButton, Qt::LeftButton);
                    return;
                }
                if (weg == 2) {
                    QTest::keyClick(f->DatePicker1, Qt::Key_Escape);
                    return;
                }
                // Both boxes come from the dialog's own loop. The offscreen
                // platform does not give the dialog back its activation when
                // a box closes: the test does.
                QTimer::singleShot(0, f, [f] {
                    // Leaving the start field with 30 April brings the first box, "Datum zu
                    // klein.".
                    f->MaskEdit1->setFocus();
                    // Waits, because the focus may come back only after the box has closed.
                    QTRY_COMPARE(f->focusWidget(), f->DatePicker1);
                    f->activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(f));
                    // Repairs the start date, so that moving on to the end field raises no message
                    // of its own.
                    f->DatePicker1->setDate(QDate(2005, 5, 1));
                    f->DatePicker2->setFocus();
                    // The click takes the focus from the end field, which still holds 2 May. Only
                    // one more box is queued, so leaving the field and pressing OK must not both
                    // report it.
                    QTest::mouseClick(f->OKButton, Qt::LeftButton);
                    QCOMPARE(f->focusWidget(), f->DatePicker2);
                    // OK was refused and the dialog is still open; Cancel then closes it although
                    // the date is still wrong.
                    QVERIFY(f->isVisible());
                    f->CancelButton->click();
                });
            }));
            // Passes 1 and 2 queue no box, so a date check there would show up as a failure.
            if (weg == 0) helfer.Box(QMessageBox::Ok).Box(QMessageBox::Ok);
            StarteAusschnitt(form);
            QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
            QCOMPARE(helfer.Offen(), std::size_t{0});
            if (weg == 0) {
                QCOMPARE(helfer.boxen.size(), std::size_t{2});
                QCOMPARE(helfer.boxen[0].text, QStringLiteral("Datum zu klein."));
                QCOMPARE(helfer.boxen[1].text, QStringLiteral("Datum zu groß."));
            } else {
                QVERIFY(helfer.boxen.empty());
            }
            // None of the three ways gets as far as asking for a target.
            QCOMPARE(skript.Aufrufe().size(), std::size_t{1});
        }
    }
};

// Provides main() with the QApplication for the dialogs; the moc file below is needed because the
// test class is defined in this .cpp.
QTEST_MAIN(TestMDWerkzeuge)
#include "test_mdwerkzeuge.moc"
