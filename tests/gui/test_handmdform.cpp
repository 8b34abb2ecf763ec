// "Handeingabe ---> MD" end to end through the main window's menu: values
// typed and pasted into the table, the MD-output dialog and the target
// answered in place, the file compared; and the table's own commands.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHelpEvent>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

#include "converters/handmdform.h"
#include "converters/tomdform.h"
#include "foundation/ansi.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "foundation/waitwindows.h"
#include "dateihilfe.h"
#include "menuhelfer.h"
#include "modalhelfer.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "widgets/aligngrid.h"

using namespace px;

namespace {

const QString kFixtures = QStringLiteral(REGEN_FIXTURE_DIR "/handmd/");

void Starte(TMainForm& form) {
    QAction* a = Befehl(form, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("Handeingabe ---> MD")});
    QVERIFY(a);
    QVERIFY(a->isEnabled());
    a->trigger();
}

// A window of the command as the next modal window: f works on it; a window
// f leaves open is cancelled, so no test can hang.
template <class T>
std::function<void(QWidget*)> Im(std::function<void(T*)> f) {
    return [f](QWidget* w) {
        auto* form = qobject_cast<T*>(w);
        if (!form) {
            QTest::qFail("the expected window did not come", __FILE__, __LINE__);
            w->close();
            return;
        }
        f(form);
        if (form->isVisible()) form->reject();
    };
}

// Keys go where the focus is, as the user's do.
void Taste(QWidget* standard, int key) {
    QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : standard;
    QTest::keyClick(ziel, static_cast<Qt::Key>(key));
    QApplication::processEvents();
}

void Tippe(QWidget* standard, const QString& text) {
    for (QChar ch : text) {
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : standard;
        QTest::keyClick(ziel, ch.toLatin1());
    }
    QApplication::processEvents();
}

std::string Zelle(const THand_MD_Form* f, int c, int r) { return f->AlignGrid1->Cells(c, r); }

// Rows von..bis of the table as "date|time|value" lines.
QStringList Tabelle(const THand_MD_Form* f, int von, int bis) {
    QStringList z;
    for (int r = von; r <= bis; ++r)
        z << QString::fromStdString(Zelle(f, 0, r) + ":" + Zelle(f, 1, r) + "|" + Zelle(f, 2, r) + "|" +
                                    Zelle(f, 3, r));
    return z;
}

// The MD-output dialog answered: interval item, outages, OK.
std::function<void(QWidget*)> Angaben(int intervallItem, bool ausfall) {
    return Im<TToMD_Form>([=](TToMD_Form* f) {
        f->RadioGroup1Items->button(intervallItem)->click();
        f->CB_NegativIstAusfall->setChecked(ausfall);
        f->OKButton->click();
    });
}

// Notes the text of every wait note that shows.
class TNotizen : public QObject {
public:
    TNotizen() { qApp->installEventFilter(this); }
    QStringList texte;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* note = qobject_cast<TMeldung1*>(o)) texte << note->Label1->text();
        return false;
    }
};

}  // namespace

class TestHandMD : public QObject {
    Q_OBJECT

    QTemporaryDir progDir_;
    std::unique_ptr<QTemporaryDir> daten_;

    QString Daten(const QString& name) const { return daten_->filePath(name); }
    std::string D(const QString& name) const { return PfadAusQt(Daten(name)); }
    QStringList Namen() const { return QDir(daten_->path()).entryList(QDir::Files, QDir::Name); }
    void Pfade() { PfadMD = PfadAusQt(daten_->path() + QStringLiteral("/")); }

private slots:
    void initTestCase() {
        QVERIFY(progDir_.isValid());
        SetzeProgrammPfad(PfadAusQt(progDir_.filePath(QStringLiteral("regendaten"))));
        QVERIFY(QFile::copy(QStringLiteral(REGEN_FIXTURE_DIR "/../../data/px.err"),
                            progDir_.filePath(QStringLiteral("px.err"))));
    }

    void init() {
        daten_ = std::make_unique<QTemporaryDir>();
        QVERIFY(daten_->isValid());
    }

    // The table as it opens: headers, row numbers, sizes, the buttons.
    void tableAsItOpens() {
        TMainForm form;
        THand_MD_Form* f = Hand_MD_Form(&form);
        const TAlignGrid* g = f->AlignGrid1;
        QCOMPARE(g->ColCount(), 4);
        QCOMPARE(g->RowCount(), 100);
        QCOMPARE(g->FixedCols(), 1);
        QCOMPARE(g->FixedRows(), 1);
        QCOMPARE(Tabelle(f, 0, 1), (QStringList{":Datum|Zeit|Wert [mm]", "1:||"}));
        QCOMPARE(Zelle(f, 0, 99), std::string("99"));
        QCOMPARE(g->Alignment(), alCenter);
        QVERIFY(g->AutoEditNextCell());
        QCOMPARE(g->AfterLastCellEdit(), lc_stop);
        QVERIFY(g->AutoAdjustLastCol());
        QVERIFY(g->Options() & goEditing);
        QVERIFY(g->Options() & goRowMoving);
        QVERIFY(!(g->Options() & goColMoving));
        QCOMPARE(g->toolTip(), QStringLiteral("Einfügen aus Zwischenablage über rechte Maustaste"));
        QCOMPARE(f->SPBtn_InsertRow->toolTip(), QStringLiteral("Zeile hier einfügen"));
        QCOMPARE(f->SPBtn_DeleteRow->toolTip(), QStringLiteral("Zeile löschen"));
        QCOMPARE(f->SPBtn_InsertClipBoard->toolTip(), QStringLiteral("Daten aus Zwischenablage einfügen"));
        QCOMPARE(f->SpeedButton1->toolTip(), QStringLiteral("Alle Werte der Tabelle löschen"));
        QCOMPARE(f->SPBtn_ExportClipBoard->toolTip(), QStringLiteral("Daten in Zwischenablage exportieren"));
        QCOMPARE(f->KonvertButton->text(), QStringLiteral("&Konvertieren"));
        QCOMPARE(f->KonvertButton->toolTip(), QStringLiteral("Konvertierung in MD-Format"));
        QVERIFY(f->KonvertButton->isDefault());
        QCOMPARE(f->CancelButton->text(), QStringLiteral("&Abbruch"));
        // The columns in their design proportions, the last one to the edge.
        QCOMPARE(g->ColWidths(1), g->ColWidths(2));
        QVERIFY(g->ColWidths(0) < g->ColWidths(1));
        QVERIFY(g->ColWidths(3) > g->ColWidths(2));
    }

    // The table's hint shows over any of its cells.
    void hintOverTheCells() {
        TMainForm form;
        THand_MD_Form* f = Hand_MD_Form(&form);
        f->show();
        TAlignGrid* g = f->AlignGrid1;
        const QPoint mitte = g->CellRect(2, 3).center();
        QHelpEvent e(QEvent::ToolTip, g->viewport()->mapFrom(g, mitte), g->mapToGlobal(mitte));
        QApplication::sendEvent(g->viewport(), &e);
        auto* hinweis = qobject_cast<QLabel*>(g->HintFenster());
        QVERIFY(hinweis && hinweis->isVisible());
        QCOMPARE(hinweis->text(), QStringLiteral("Einfügen aus Zwischenablage über rechte Maustaste"));
        f->hide();
    }

    // Window-scaling modes 4 and 5 shrink or grow the contents as the main
    // window's do (measured against 1024 x 768); the others leave them.
    void contentsScaledInModes4And5() {
        const QRect schirm = QGuiApplication::primaryScreen()->geometry();
        const double faktor =
            BerechneFensterSkalierung(4, 96, 96, schirm.width(), schirm.height(), 0, 0).Inhalt;
        QVERIFY(faktor != 1.0);
        const std::int32_t alt = DPIModus;
        double breite[6] = {};
        for (int modus = 0; modus <= 5; ++modus) {
            DPIModus = modus;
            THand_MD_Form f;
            breite[modus] = f.AlignGrid1->ColWidths(1);
            QCOMPARE(f.font().pointSizeF(),
                     QApplication::font().pointSizeF() * (modus >= 4 ? faktor : 1.0));
        }
        DPIModus = alt;
        for (int modus = 1; modus <= 3; ++modus) QCOMPARE(breite[modus], breite[0]);
        QVERIFY(std::abs(breite[4] / breite[0] - faktor) < 0.1);
        QCOMPARE(breite[5], breite[4]);
    }

    // Typed with Enter through the menu: the editor walks right, then down;
    // each cell is checked; the target gets ".dat"; the file and the
    // message as the user sees them.
    void typedRowToGoldenFile() {
        TMainForm form;
        Pfade();
        KonvOptionen.AusfallWerte = true;
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("hand")));
        TModalHelfer helfer;
        helfer
            .Dann(Im<THand_MD_Form>([](THand_MD_Form* f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Dateneingabe ..."));
                f->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(f));
                TAlignGrid* g = f->AlignGrid1;
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
                QCOMPARE(std::make_pair(g->Col(), g->Row()), std::make_pair(1, 1));
                Tippe(g, QStringLiteral("1,2,03"));
                Taste(g, Qt::Key_Return);
                QCOMPARE(std::make_pair(g->Col(), g->Row()), std::make_pair(2, 1));
                Tippe(g, QStringLiteral("12"));
                Taste(g, Qt::Key_Return);
                Tippe(g, QStringLiteral("0,5 mm"));
                Taste(g, Qt::Key_Return);
                // On to the next row's date, editing.
                QCOMPARE(std::make_pair(g->Col(), g->Row()), std::make_pair(1, 2));
                QVERIFY(g->Editor());
                Taste(g, Qt::Key_Escape);
                QCOMPARE(Tabelle(f, 1, 2), (QStringList{"1:01.02.2003|12:00| 0,50", "2:||"}));

                // Enter in the last cell adds no row; a refused value is emptied.
                g->SetColRow(3, 99);
                Tippe(g, QStringLiteral("abc"));
                Taste(g, Qt::Key_Return);
                QVERIFY(!g->Editor());
                QCOMPARE(g->RowCount(), 100);
                QCOMPARE(Zelle(f, 3, 99), std::string());
                f->KonvertButton->click();
            }))
            .Dann(Im<TToMD_Form>([](TToMD_Form* f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Angaben zur Konvertierung"));
                QCOMPARE(f->Label9->text(), QStringLiteral("Daten der Tabelle"));
                QCOMPARE(f->Label10->text(), QStringLiteral("... wird später abgefragt."));
                QCOMPARE(f->MaskEdit1->text(), QStringLiteral("001"));
                QCOMPARE(f->MaskEdit1->toolTip(),
                         QStringLiteral("Geben Sie den Stationsnamen ein. (max. 5 Zeichen)"));
                QCOMPARE(f->MaskEdit2->text(), QString());
                QCOMPARE(f->RadioGroup1Items->checkedId(), 0);
                QCOMPARE(f->RadioGroup2Items->checkedId(), 0);
                QCOMPARE(f->MaskEdit6->text(), QStringLiteral("0,000"));
                QCOMPARE(f->MaskEdit7->text(), QStringLiteral("0,000"));
                QCOMPARE(f->MaskEdit8->text(), QStringLiteral("0,00"));
                QVERIFY(f->GB_LExtran->isVisible());
                QVERIFY(!f->GB_NAufteilung->isVisible());
                QVERIFY(!f->CB_LExtran->isChecked());
                QVERIFY(f->CB_NegativIstAusfall->isChecked());
                // A ground height that is no number reads as 0, as X and Y do.
                f->MaskEdit8->setText(QString());
                f->RadioGroup1Items->button(2)->click();
                f->CB_NegativIstAusfall->setChecked(false);
                f->OKButton->click();
            }))
            .Box(QMessageBox::Ok);
        TNotizen notizen;
        Starte(form);

        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        const std::string ziel = D(QStringLiteral("hand.dat"));
        QCOMPARE(skript.Aufrufe().size(), std::size_t{1});
        const TDialogAufruf& aufruf = skript.Aufrufe()[0];
        QCOMPARE(aufruf.Dialog, std::string("Save"));
        QCOMPARE(aufruf.Title, std::string("Zieldatei (MD)"));
        QCOMPARE(aufruf.Filter, std::string("MD-Dateien (*.dat,*.md,*.??m,*.reg)|*.dat;*.md;*.??m;*.reg|"
                                            "Alle Dateien (*.*)|*.*"));
        QCOMPARE(aufruf.InitialDir, PfadMD);
        QCOMPARE(notizen.texte, QStringList{Box("Konvertiere in MD...\r" + ziel + "\r")});
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(helfer.boxen[0].text,
                 Box("Datei: \r" + ziel + "\r" + "mit   0,5 [mm] Niederschlag erstellt." + "\r"));
        QCOMPARE(Lies(Daten(QStringLiteral("hand.dat"))), Lies(kFixtures + "ein_wert_5min.md"));
        QCOMPARE(Namen(), QStringList{QStringLiteral("hand.dat")});
        QVERIFY(!KonvOptionen.AusfallWerte);   // written back from the dialog
        // The group is the hand entry's for its run only.
        QVERIFY(ToMD_Form(&form)->GB_LExtran->isHidden());
        // The table keeps its contents.
        QCOMPARE(Zelle(Hand_MD_Form(&form), 3, 1), std::string(" 0,50"));
    }

    // The tool button pastes at the current cell, numbers the rows and
    // checks them; the table's own CR-only export pastes back the same.
    void pasteAndExport() {
        TMainForm form;
        THand_MD_Form* f = Hand_MD_Form(&form);
        TAlignGrid* g = f->AlignGrid1;
        QApplication::clipboard()->setText(QString::fromLatin1(Lies(kFixtures + "zwischenablage.txt")));
        g->SetColRow(1, 3);
        f->SPBtn_InsertClipBoard->click();
        QCOMPARE(Tabelle(f, 2, 8), (QStringList{"2:||", "3:01.02.2003|12:10| 0,30", "4:01.02.2003|07:00| 1,50",
                                                 "5:|08:00| 2,00", "6:01.02.2003|| 5,00",
                                                 "7:01.02.2003|24:00|-1,00", "8:||"}));
        // Below the last row the table grows, and its new rows are numbered.
        QApplication::clipboard()->setText(QStringLiteral("1.1.2000\t1:00\t1\r\n2.1.2000\t2:00\t2\r\n"
                                                          "3.1.2000\t3:00\t3\r\n"));
        g->SetColRow(1, 99);
        f->SPBtn_InsertClipBoard->click();
        QCOMPARE(g->RowCount(), 102);
        QCOMPARE(Tabelle(f, 99, 101), (QStringList{"99:01.01.2000|01:00| 1,00", "100:02.01.2000|02:00| 2,00",
                                                   "101:03.01.2000|03:00| 3,00"}));

        f->SPBtn_ExportClipBoard->click();
        const QString export_ = QApplication::clipboard()->text();
        QVERIFY(export_.startsWith(QStringLiteral("01.02.2003\t12:10\t 0,30\r01.02.2003\t07:00\t 1,50\r"
                                                  "\t08:00\t 2,00\r01.02.2003\t\t 5,00\r"
                                                  "01.02.2003\t24:00\t-1,00\r\t\t\r")));
        QVERIFY(export_.endsWith(QStringLiteral("\t\t\r01.01.2000\t01:00\t 1,00\r02.01.2000\t02:00\t 2,00\r"
                                                "03.01.2000\t03:00\t 3,00\r")));
        QVERIFY(!export_.contains(QLatin1Char('\n')));
        const QStringList vorher = Tabelle(f, 1, 101);

        f->SpeedButton1->click();
        QCOMPARE(std::make_pair(g->Col(), g->Row()), std::make_pair(1, 1));
        QCOMPARE(Tabelle(f, 3, 3), QStringList{"3:||"});
        QCOMPARE(g->RowCount(), 102);
        g->SetColRow(1, 3);
        f->SPBtn_InsertClipBoard->click();
        QCOMPARE(Tabelle(f, 1, 101), vorher);
    }

    // A paste, or a clear, with a cell's editor open: the edit ends first,
    // so the editor cannot write its older text over the pasted cells.
    void pasteAndClearWithTheEditorOpen() {
        TMainForm form;
        THand_MD_Form* f = Hand_MD_Form(&form);
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        TAlignGrid* g = f->AlignGrid1;
        g->setFocus();
        g->SetColRow(1, 2);
        Tippe(g, QStringLiteral("07.02"));
        QVERIFY(g->Editor());
        QApplication::clipboard()->setText(QStringLiteral("07.02.2003 und noch mehr Text\t12:00\t0,5\r\n"
                                                          "8.2.2003\t13:00\t1\r\n"));
        f->SPBtn_InsertClipBoard->click();
        QApplication::processEvents();
        // Another cell later finds nothing to write back.
        g->SetColRow(3, 5);
        QApplication::processEvents();
        QCOMPARE(Tabelle(f, 2, 3), (QStringList{"2:07.02.2003|12:00| 0,50", "3:08.02.2003|13:00| 1,00"}));
        QVERIFY(!g->Editor());

        // Typed into the value cell, then all cleared: nothing comes back.
        g->SetColRow(3, 3);
        Tippe(g, QStringLiteral("9"));
        QVERIFY(g->Editor());
        f->SpeedButton1->click();
        Taste(g, Qt::Key_Right);
        QApplication::processEvents();
        QCOMPARE(Tabelle(f, 1, 3), (QStringList{"1:||", "2:||", "3:||"}));
        QVERIFY(!g->Editor());
        f->hide();
    }

    // A pasted row with more fields than the table has columns: the new
    // column has a width to see, and Tab brings it into view.
    void grownColumnIsVisible() {
        TMainForm form;
        THand_MD_Form* f = Hand_MD_Form(&form);
        f->show();
        TAlignGrid* g = f->AlignGrid1;
        for (const QString& zeile : {QStringLiteral("1.2.2003\t12:00\t1\tAnmerkung\r\n"),
                                     QStringLiteral("1.2.2003\t12:00\t1\ta\tb\r\n")}) {
            QApplication::clipboard()->setText(zeile);
            g->SetColRow(1, 1);
            f->SPBtn_InsertClipBoard->click();
            QApplication::processEvents();
            const int letzte = g->ColCount() - 1;
            QCOMPARE(g->ColWidths(letzte), g->DefaultColWidth());
            QVERIFY(g->ColWidths(4) >= g->DefaultColWidth());
            // Tab from the value cell walks into the new column, on screen.
            g->setFocus();
            g->SetColRow(3, 1);
            Taste(g, Qt::Key_Tab);
            QCOMPARE(std::make_pair(g->Col(), g->Row()), std::make_pair(4, 1));
            const QRect zelle = g->CellRect(4, 1);
            QVERIFY(zelle.width() > 0);
            QVERIFY(g->viewport()->geometry().contains(zelle.center()));
            // A resize of the window keeps the column to see.
            f->resize(f->width() + 7, f->height());
            QApplication::processEvents();
            QCOMPARE(g->ColWidths(letzte), g->DefaultColWidth());
        }
        QCOMPARE(g->ColCount(), 6);
        f->hide();
    }

    // Insert and delete renumber column 0; the rows' contents move.
    void insertAndDeleteRenumber() {
        TMainForm form;
        THand_MD_Form* f = Hand_MD_Form(&form);
        TAlignGrid* g = f->AlignGrid1;
        g->SetCells(1, 3, "01.02.2003");
        g->SetCells(1, 4, "02.02.2003");
        g->SetColRow(2, 3);
        f->SPBtn_InsertRow->click();
        QCOMPARE(g->RowCount(), 101);
        QCOMPARE(Tabelle(f, 2, 5), (QStringList{"2:||", "3:||", "4:01.02.2003||", "5:02.02.2003||"}));
        QCOMPARE(Zelle(f, 0, 100), std::string("100"));
        // The current row went down with its content, and goes.
        QCOMPARE(g->Row(), 4);
        f->SPBtn_DeleteRow->click();
        QCOMPARE(g->RowCount(), 100);
        QCOMPARE(Tabelle(f, 2, 4), (QStringList{"2:||", "3:||", "4:02.02.2003||"}));
        g->SetColRow(1, 3);
        f->SPBtn_DeleteRow->click();
        QCOMPARE(g->RowCount(), 99);
        QCOMPARE(Tabelle(f, 2, 3), (QStringList{"2:||", "3:02.02.2003||"}));
        QCOMPARE(Zelle(f, 0, 98), std::string("98"));
    }

    // Rows 3 and 5 with row 4 empty: three lines, the middle one two TABs; an
    // empty table puts an empty text on the clipboard.
    void exportLines() {
        TMainForm form;
        THand_MD_Form* f = Hand_MD_Form(&form);
        TAlignGrid* g = f->AlignGrid1;
        QApplication::clipboard()->setText(QStringLiteral("vorher"));
        f->SPBtn_ExportClipBoard->click();
        QCOMPARE(QApplication::clipboard()->text(), QString());
        g->SetCells(1, 3, "01.02.2003");
        g->SetCells(2, 3, "12:00");
        g->SetCells(3, 3, " 0,20");
        g->SetCells(3, 5, " 0,30");
        f->SPBtn_ExportClipBoard->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("01.02.2003\t12:00\t 0,20\r\t\t\r\t\t 0,30\r"));
    }

    // Cells set past the checks (the grid's own paste, dragged rows) are
    // checked before the conversion, and rows out of time order are booked
    // in order; the table stays as typed otherwise.
    void cellsCheckedBeforeConversion() {
        TMainForm form;
        Pfade();
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("zwei.md")));
        TModalHelfer helfer;
        helfer
            .Dann(Im<THand_MD_Form>([](THand_MD_Form* f) {
                TAlignGrid* g = f->AlignGrid1;
                g->LoadFromStream("1.2.2003\t12:10\t0,3\n01.02.2003\t07:75\t5\n1.2.2003\t12:00\t0,2\n",
                                  '\t', {1, 1, -1, -1});
                f->KonvertButton->click();
            }))
            .Box(QMessageBox::Ok)
            .Dann(Angaben(2, false))
            .Box(QMessageBox::Ok);
        Starte(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        // The row whose time was refused is named before the dialog.
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Information);
        QCOMPARE(helfer.boxen[0].text, Box("Hinweis:\rDie Tabelle enth\xE4lt 1 unvollst\xE4ndige Zeile "
                                           "(Datum, Zeit, Wert),\rdie nicht konvertiert wird (Zeile 2)."));
        QCOMPARE(helfer.boxen[1].text, Box("Datei: \r" + D(QStringLiteral("zwei.md")) + "\r" +
                                           "mit   0,5 [mm] Niederschlag erstellt." + "\r"));
        QCOMPARE(Tabelle(Hand_MD_Form(&form), 1, 3),
                 (QStringList{"1:01.02.2003|12:10| 0,30", "2:01.02.2003|| 5,00", "3:01.02.2003|12:00| 0,20"}));
    }

    // No complete row: the message, no further dialog, nothing created.
    void emptyTable() {
        TMainForm form;
        Pfade();
        TDialogSkript skript;
        TModalHelfer helfer;
        helfer
            .Dann(Im<THand_MD_Form>([](THand_MD_Form* f) {
                f->AlignGrid1->SetCells(1, 1, "01.02.2003");
                f->AlignGrid1->SetCells(2, 1, "12:00");
                f->KonvertButton->click();
            }))
            .Box(QMessageBox::Ok);
        Starte(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Critical);
        QCOMPARE(helfer.boxen[0].text,
                 Box("Fehler:\rDie Tabelle enth\xE4lt keine vollst\xE4ndige Zeile (Datum, Zeit, Wert)."));
        QVERIFY(skript.Aufrufe().empty());
        QVERIFY(Namen().isEmpty());
    }

    // Refusals after the dialogs: the span and a target that cannot be
    // created; an older file of the name stays.
    void spanAndTargetErrors() {
        TMainForm form;
        Pfade();
        QFile alt(Daten(QStringLiteral("alt.md")));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt\r\n");
        alt.close();
        const std::string fehlt = D(QStringLiteral("fehlt/ziel.md"));
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("alt.md"))).Datei(fehlt);
        TModalHelfer helfer;
        auto tabelle = [](const char* zweitesDatum) {
            return Im<THand_MD_Form>([=](THand_MD_Form* f) {
                f->AlignGrid1->LoadFromStream(std::string("1.1.1950\t12:00\t1\n") + zweitesDatum + "\t12:00\t1\n",
                                              '\t', {1, 1, -1, -1});
                f->KonvertButton->click();
            });
        };
        helfer.Dann(tabelle("1.1.2010")).Dann(Angaben(6, false)).Box(QMessageBox::Ok);
        helfer.Dann(tabelle("1.1.1951")).Dann(Angaben(6, false)).Box(QMessageBox::Ok);
        Starte(form);
        Starte(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{2});
        QCOMPARE(helfer.boxen[0].icon, QMessageBox::Critical);
        QCOMPARE(helfer.boxen[0].text,
                 Box("Fehler:\rDer Zeitraum zwischen Start und Ende ist ungew\xF6hnlich gro\xDF!"));
        QCOMPARE(Lies(Daten(QStringLiteral("alt.md"))), QByteArray("alt\r\n"));
        QCOMPARE(helfer.boxen[1].text, Box("Fehler beim Erstellen von: \r" + fehlt));
        QCOMPARE(Namen(), QStringList{QStringLiteral("alt.md")});
    }

    // "&Konvertieren" by its key while a cell is still being edited: the
    // edit counts, checked.
    void openEditCountsOnKonvertieren() {
        TMainForm form;
        Pfade();
        TModalHelfer helfer;
        helfer
            .Dann(Im<THand_MD_Form>([](THand_MD_Form* f) {
                f->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(f));
                TAlignGrid* g = f->AlignGrid1;
                g->SetCells(1, 1, "01.02.2003");
                g->SetCells(2, 1, "12:00");
                g->SetColRow(3, 1);
                Tippe(g, QStringLiteral("0,5"));
                QVERIFY(g->Editor());
                // The button clicks itself a moment after its key.
                QTest::keyClick(f, Qt::Key_K, Qt::AltModifier);
                QTRY_VERIFY(!f->isVisible());
            }))
            .Dann(Im<TToMD_Form>([](TToMD_Form* f) { f->CancelButton->click(); }));
        Starte(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QCOMPARE(Zelle(Hand_MD_Form(&form), 3, 1), std::string(" 0,50"));
    }

    // Cancelling any window ends the command silently.
    void cancelEndsSilently() {
        TMainForm form;
        Pfade();
        KonvOptionen.AusfallWerte = true;
        TDialogSkript skript;
        skript.Abbruch();
        TModalHelfer helfer;
        auto tabelle = Im<THand_MD_Form>([](THand_MD_Form* f) {
            f->AlignGrid1->LoadFromStream("1.2.2003\t12:00\t1\n", '\t', {1, 1, -1, -1});
            f->KonvertButton->click();
        });
        helfer.Dann(Im<THand_MD_Form>([](THand_MD_Form* f) { f->CancelButton->click(); }));
        helfer.Dann(tabelle).Dann(Im<TToMD_Form>([](TToMD_Form* f) {
            f->CB_NegativIstAusfall->setChecked(false);
            f->CancelButton->click();
        }));
        helfer.Dann(tabelle).Dann(Angaben(2, true));
        for (int i = 0; i < 3; ++i) Starte(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.Offen(), std::size_t{0});
        QVERIFY(helfer.boxen.empty());
        QVERIFY(KonvOptionen.AusfallWerte);   // "Abbruch" writes nothing back
        QVERIFY(ToMD_Form(&form)->GB_LExtran->isHidden());
        QCOMPARE(skript.Aufrufe().size(), std::size_t{1});
        QVERIFY(Namen().isEmpty());
    }

    // A pasted month of 1-minute values: pasted, checked and converted in
    // well under a second.
    void pastedMonth() {
        TMainForm form;
        Pfade();
        QString text;
        for (int t = 1; t <= 30; ++t)
            for (int m = 0; m < 1440; ++m)
                text += QStringLiteral("%1.4.2003\t%2:%3\t%4\r\n")
                            .arg(t)
                            .arg(m / 60)
                            .arg(m % 60)
                            .arg(m % 97 == 0 ? QStringLiteral("0,1") : QStringLiteral("0"));
        QApplication::clipboard()->setText(text);
        TDialogSkript skript;
        skript.Datei(D(QStringLiteral("monat.md")));
        TModalHelfer helfer;
        qint64 einfuegen = 0;
        helfer
            .Dann(Im<THand_MD_Form>([&](THand_MD_Form* f) {
                QElapsedTimer uhr;
                uhr.start();
                f->SPBtn_InsertClipBoard->click();
                einfuegen = uhr.elapsed();
                QCOMPARE(f->AlignGrid1->RowCount(), 43201);
                f->KonvertButton->click();
            }))
            .Dann(Angaben(0, false))
            .Box(QMessageBox::Ok);
        Starte(form);
        QVERIFY2(helfer.unerwartet.isEmpty(), qPrintable(helfer.unerwartet.join('|')));
        QCOMPARE(helfer.boxen.size(), std::size_t{1});
        // 15 values of 0.1 mm a day (minutes 0, 97, ..., 1358).
        QCOMPARE(helfer.boxen[0].text, Box("Datei: \r" + D(QStringLiteral("monat.md")) + "\r" +
                                           "mit  45,0 [mm] Niederschlag erstellt." + "\r"));
        qInfo("43200 rows pasted and checked in %lld ms", static_cast<long long>(einfuegen));
    }
};

QTEST_MAIN(TestHandMD)
#include "test_handmdform.moc"
