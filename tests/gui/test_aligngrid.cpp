// The aligned string grid as a window: the editing protocol and its events,
// Enter to the next cell, Tab, the user's clipboard commands, cell hints,
// fixed cells that stay while the data scrolls, drawing, dragged rows and
// the sizes.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qtcolors.h"
#include "widgets/aligngrid.h"

using namespace px;

namespace {

// A window with the grid and an edit beside it to take the focus away.
struct TFenster {
    std::unique_ptr<QWidget> w{new QWidget};
    TAlignGrid* grid = new TAlignGrid;
    QLineEdit* daneben = new QLineEdit;
    std::vector<std::string> log;

    explicit TFenster(int cols = 4, int rows = 5) {
        auto* l = new QVBoxLayout(w.get());
        l->addWidget(grid);
        l->addWidget(daneben);
        grid->SetColCount(cols);
        grid->SetRowCount(rows);
        grid->SetOptions(grid->Options() | goEditing | goTabs);
        w->resize(520, 420);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get())) qWarning("window not active");
        grid->setFocus();
        grid->OnBeforeEdit = [this](TAlignGrid* g, int c, int r) { Notiere("before", g, c, r); };
        grid->OnValidateEdit = [this](TAlignGrid* g, int c, int r, bool&) { Notiere("validate", g, c, r); };
        grid->OnAfterEdit = [this](TAlignGrid* g, int c, int r) { Notiere("after", g, c, r); };
        grid->OnCancelEdit = [this](TAlignGrid* g, int c, int r) { Notiere("cancel", g, c, r); };
    }
    void Notiere(const char* was, TAlignGrid* g, int c, int r) {
        log.push_back(std::string(was) + " " + std::to_string(c) + "," + std::to_string(r) + " '" +
                      g->Cells(c, r) + "'");
    }
    // Keys go where the focus is, as the user's do.
    void Taste(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QTest::keyClick(ziel, static_cast<Qt::Key>(key), m);
        QApplication::processEvents();
    }
    void Tippe(const QString& text) {
        for (QChar ch : text) {
            QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
            QTest::keyClick(ziel, ch.toLatin1());
        }
        QApplication::processEvents();
    }
    QString EditorText() const {
        auto* le = qobject_cast<QLineEdit*>(grid->Editor());
        return le ? le->text() : QString("(kein Editor)");
    }
    QPoint Mitte(int c, int r) const { return grid->CellRect(c, r).center(); }
};

QString Log(const std::vector<std::string>& l) {
    QStringList s;
    for (const auto& x : l) s << QString::fromStdString(x);
    return s.join(" | ");
}

}  // namespace

class TestAlignGrid : public QObject {
    Q_OBJECT

private slots:
    void typingAndEnterFireTheEventsInOrder();
    void escapeRestoresAndOnlyCancels();
    void validateFalseKeepsTheEditorOnTheCell();
    void validateFalseWhenTheFocusLeaves();
    void readOnlyCellOpensNoEditor();
    void autoEditNextCell();
    void multilineEditor();
    void sortingUsesTheEvents();
    void editorFollowsInsertedAndRemovedRows();
    void tabAndShiftTab();
    void clipboardCommands();
    void cutAndPasteKeepReadOnlyColumn();
    void hintShowsBelowItsCell();
    void fixedRowsStayWhileScrolling();
    void drawing();
    void draggedRowMovesItsData();
    void sizesAndAdjustLastCol();
    void fixedClicks();
    void pasteOfManyLinesTellsTheViewOnce();
    void loadPasteAndClearEndAnOpenEdit();
    void grownColumnGetsAVisibleWidth();
};

void TestAlignGrid::typingAndEnterFireTheEventsInOrder() {
    TFenster f;
    f.grid->SetCells(2, 2, "alt");
    f.grid->SetColRow(2, 2);
    f.Tippe("abc");
    QVERIFY(f.grid->Editor());
    QCOMPARE(f.EditorText(), QString("abc"));   // the first key replaced the selected text
    QCOMPARE(Log(f.log), QString("before 2,2 'alt'"));
    QVERIFY(f.grid->EditActive());
    QCOMPARE(f.grid->Cells(2, 2), std::string("alt"));   // not while typing
    f.Taste(Qt::Key_Return);
    QCOMPARE(Log(f.log), QString("before 2,2 'alt' | validate 2,2 'abc' | after 2,2 'abc'"));
    QVERIFY(!f.grid->Editor());
    QVERIFY(!f.grid->EditActive());
    QCOMPARE(f.grid->EditedCol(), -1);
    QCOMPARE(f.grid->Cells(2, 2), std::string("abc"));

    // Enter opens the editor again; the text is selected, or not.
    f.log.clear();
    f.grid->SetSelectEditText(false);
    f.Taste(Qt::Key_Return);
    QVERIFY(f.grid->Editor());
    f.Tippe("d");
    QCOMPARE(f.EditorText(), QString("abcd"));
    // Leaving the cell by a click ends the edit as well.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.grid->viewport()->mapFrom(f.grid, f.Mitte(3, 3)));
    QApplication::processEvents();
    QCOMPARE(Log(f.log), QString("before 2,2 'abc' | validate 2,2 'abcd' | after 2,2 'abcd'"));
    QCOMPARE(std::make_pair(f.grid->Col(), f.grid->Row()), std::make_pair(3, 3));
}

void TestAlignGrid::escapeRestoresAndOnlyCancels() {
    TFenster f;
    f.grid->SetCells(1, 1, "alt");
    f.Taste(Qt::Key_F2);
    f.Tippe("neu");
    f.Taste(Qt::Key_Escape);
    QCOMPARE(f.grid->Cells(1, 1), std::string("alt"));
    QCOMPARE(Log(f.log), QString("before 1,1 'alt' | cancel 1,1 'alt'"));
    QVERIFY(!f.grid->Editor());
    QVERIFY(!f.grid->EditActive());
}

void TestAlignGrid::validateFalseKeepsTheEditorOnTheCell() {
    TFenster f;
    int nein = 1;
    f.grid->OnValidateEdit = [&](TAlignGrid* g, int c, int r, bool& ok) {
        f.Notiere("validate", g, c, r);
        if (nein-- > 0) ok = false;
    };
    f.grid->SetColRow(1, 2);
    f.Tippe("x");
    f.Taste(Qt::Key_Tab);   // away to (2, 2) ...
    QCOMPARE(std::make_pair(f.grid->Col(), f.grid->Row()), std::make_pair(1, 2));   // ... and back
    QVERIFY(f.grid->Editor());
    QVERIFY(f.grid->EditActive());
    QCOMPARE(f.grid->Cells(1, 2), std::string("x"));
    f.Tippe("y");
    f.Taste(Qt::Key_Return);
    QCOMPARE(Log(f.log), QString("before 1,2 '' | validate 1,2 'x' | before 1,2 'x' | validate 1,2 'y' | after 1,2 'y'"));
}

void TestAlignGrid::validateFalseWhenTheFocusLeaves() {
    TFenster f;
    bool ok = false;
    f.grid->OnValidateEdit = [&](TAlignGrid* g, int c, int r, bool& r2) {
        f.Notiere("validate", g, c, r);
        r2 = ok;
    };
    f.grid->SetColRow(2, 1);
    f.Tippe("x");
    f.daneben->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QApplication::processEvents();
    QVERIFY(f.grid->Editor());
    QVERIFY(f.grid->isAncestorOf(QApplication::focusWidget()));
    ok = true;
    f.daneben->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), f.daneben);
    QVERIFY(!f.grid->Editor());
    QCOMPARE(Log(f.log), QString("before 2,1 '' | validate 2,1 'x' | before 2,1 'x' | validate 2,1 'x' | after 2,1 'x'"));
}

void TestAlignGrid::readOnlyCellOpensNoEditor() {
    TFenster f;
    // Keys that are no typed characters open no editor.
    f.grid->SetCells(1, 1, "bleibt");
    for (int key : {Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Up})
        f.Taste(key);
    QVERIFY(!f.grid->Editor());
    QVERIFY(f.log.empty());
    QCOMPARE(f.grid->Cells(1, 1), std::string("bleibt"));
    // Backspace does, and empties the text.
    f.Taste(Qt::Key_Backspace);
    QCOMPARE(f.EditorText(), QString());
    f.Taste(Qt::Key_Escape);
    QCOMPARE(f.grid->Cells(1, 1), std::string("bleibt"));
    f.log.clear();

    f.grid->SetEditCol(2, false);
    f.grid->SetColRow(2, 1);
    f.Tippe("a");
    QVERIFY(!f.grid->Editor());
    QVERIFY(f.log.empty());
    QCOMPARE(std::make_pair(f.grid->Col(), f.grid->Row()), std::make_pair(2, 1));   // no jump to a cell starting with "a"
    f.grid->SetOptions(f.grid->Options() & ~goEditing);
    f.grid->SetColRow(1, 1);
    f.Taste(Qt::Key_F2);
    QVERIFY(!f.grid->Editor());
}

void TestAlignGrid::autoEditNextCell() {
    {
        // Hand entry: lc_stop; Enter in the last cell commits and stops.
        TFenster f(4, 3);
        f.grid->SetAutoEditNextCell(true);
        f.grid->SetAfterLastCellEdit(lc_stop);
        f.grid->SetColRow(2, 2);
        f.Tippe("a");
        f.Taste(Qt::Key_Return);
        QVERIFY(f.grid->Editor());   // on to the next cell, editing
        QCOMPARE(std::make_pair(f.grid->Col(), f.grid->Row()), std::make_pair(3, 2));
        f.Tippe("b");
        f.Taste(Qt::Key_Return);
        QVERIFY(!f.grid->Editor());
        QCOMPARE(f.grid->RowCount(), 3);
        QCOMPARE(f.grid->Cells(3, 2), std::string("b"));
        QCOMPARE(Log(f.log), QString("before 2,2 '' | validate 2,2 'a' | after 2,2 'a' | before 3,2 '' | "
                                     "validate 3,2 'b' | after 3,2 'b'"));
    }
    {
        // lc_newcolrow: a row is appended and its first data cell edited.
        TFenster f(4, 3);
        f.grid->SetAutoEditNextCell(true);
        f.grid->SetEditCol(2, false);
        f.grid->SetColRow(3, 2);
        f.Tippe("z");
        f.Taste(Qt::Key_Return);
        QCOMPARE(f.grid->RowCount(), 4);
        QCOMPARE(std::make_pair(f.grid->Col(), f.grid->Row()), std::make_pair(1, 3));
        QVERIFY(f.grid->Editor());
        QCOMPARE(std::make_pair(f.grid->EditedCol(), f.grid->EditedRow()), std::make_pair(1, 3));
        f.Tippe("w");
        f.Taste(Qt::Key_Return);
        // Over the read-only column.
        QCOMPARE(std::make_pair(f.grid->Col(), f.grid->Row()), std::make_pair(3, 3));
        QCOMPARE(f.grid->Cells(1, 3), std::string("w"));
    }
}

void TestAlignGrid::multilineEditor() {
    TFenster f;
    f.grid->SetEditMultiline(true);
    f.grid->SetAlignCol(1, alRight);
    f.grid->SetCells(1, 1, "eins\r\nzwei");
    f.Taste(Qt::Key_Return);   // Enter opens no editor in a multi-line grid
    QVERIFY(!f.grid->Editor());
    f.Taste(Qt::Key_F2);
    auto* te = qobject_cast<QPlainTextEdit*>(f.grid->Editor());
    QVERIFY(te);
    QCOMPARE(te->toPlainText(), QString("eins\nzwei"));
    QCOMPARE(te->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    f.Taste(Qt::Key_End, Qt::ControlModifier);   // stays in the editor
    QVERIFY(f.grid->Editor());
    f.Taste(Qt::Key_Return);                     // a new line
    f.Tippe("drei");
    QVERIFY(f.grid->Editor());
    f.Taste(Qt::Key_Down);                       // stays in the editor as well
    f.Taste(Qt::Key_Tab);                        // leaves the cell
    QCOMPARE(f.grid->Cells(1, 1), std::string("eins\r\nzwei\r\ndrei"));
    QCOMPARE(Log(f.log), QString("before 1,1 'eins\r\nzwei' | validate 1,1 'eins\r\nzwei\r\ndrei' | "
                                 "after 1,1 'eins\r\nzwei\r\ndrei'"));
}

void TestAlignGrid::sortingUsesTheEvents() {
    TFenster f(3, 6);
    const char* zahlen[] = {"10", "9", "100", "-1", "5"};
    for (int r = 1; r < 6; ++r) f.grid->SetCells(1, r, zahlen[r - 1]);
    int gefragt = 0;
    f.grid->OnCompareCol = [&](TAlignGrid* g, int key, int a, int b) {
        ++gefragt;
        const int x = std::stoi(g->Cells(key, a)), y = std::stoi(g->Cells(key, b));
        return x > y ? rel_greater : (x < y ? rel_less : rel_equal);
    };
    // An edit under way goes on in its row, wherever that is sorted to.
    f.grid->SetColRow(2, 1);
    f.Tippe("zehn");
    f.grid->SortColRow(1, 1, 5, true, false);
    QVERIFY(gefragt > 0);
    QCOMPARE(f.grid->SaveToStream(',', {1, 1, 1, 5}), std::string("100,\r\n10,\r\n9,\r\n5,\r\n-1,\r\n"));
    QVERIFY(f.grid->Editor());
    QCOMPARE(std::make_pair(f.grid->EditedCol(), f.grid->EditedRow()), std::make_pair(2, 2));
    QCOMPARE(f.EditorText(), QString("zehn"));
    QCOMPARE(Log(f.log), QString("before 2,1 ''"));
    f.Taste(Qt::Key_Return);
    QCOMPARE(f.grid->Cells(2, 2), std::string("zehn"));
}

void TestAlignGrid::editorFollowsInsertedAndRemovedRows() {
    TFenster f(4, 8);
    f.grid->SetColRow(1, 6);
    f.Tippe("x");
    f.grid->InsertRow(2);   // the hand entry's button: the edit goes on
    QVERIFY(f.grid->Editor());
    QCOMPARE(std::make_pair(f.grid->EditedCol(), f.grid->EditedRow()), std::make_pair(1, 7));
    f.Tippe("y");
    f.Taste(Qt::Key_Return);
    QCOMPARE(f.grid->Cells(1, 7), std::string("xy"));
    QCOMPARE(Log(f.log), QString("before 1,6 '' | validate 1,7 'xy' | after 1,7 'xy'"));

    // Rows above removed one after another while editing the last row: the
    // end of the edit names the cell where it now is.
    f.log.clear();
    f.grid->SetColRow(2, 8);
    f.Tippe("q");
    for (int i = 0; i < 3; ++i) f.grid->RemoveRow(1);
    QCOMPARE(f.grid->RowCount(), 6);
    QCOMPARE(std::make_pair(f.grid->EditedCol(), f.grid->EditedRow()), std::make_pair(2, 5));
    f.Taste(Qt::Key_Return);
    QCOMPARE(Log(f.log), QString("before 2,8 '' | validate 2,5 'q' | after 2,5 'q'"));

    // The edited row itself removed: the edit ends without an event.
    f.log.clear();
    f.grid->SetColRow(1, 3);
    f.Tippe("r");
    f.grid->RemoveRow(3);
    QApplication::processEvents();
    QVERIFY(!f.grid->Editor());
    QCOMPARE(f.grid->EditedCol(), -1);
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.grid->viewport()->mapFrom(f.grid, f.Mitte(2, 1)));
    QApplication::processEvents();
    QCOMPARE(Log(f.log), QString("before 1,3 ''"));
}

void TestAlignGrid::tabAndShiftTab() {
    TFenster f(4, 3);
    f.grid->SetColRow(3, 2);
    f.Taste(Qt::Key_Tab);
    QCOMPARE(std::make_pair(f.grid->Col(), f.grid->Row()), std::make_pair(1, 1));
    f.Taste(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(std::make_pair(f.grid->Col(), f.grid->Row()), std::make_pair(3, 2));
    // Tab in the editor ends the edit of the cell left.
    f.Tippe("t");
    f.Taste(Qt::Key_Tab);
    QCOMPARE(std::make_pair(f.grid->Col(), f.grid->Row()), std::make_pair(1, 1));
    QCOMPARE(Log(f.log), QString("before 3,2 '' | validate 3,2 't' | after 3,2 't'"));
    // lc_newcolrow without any tab stop: one new row per Tab, the cell stays.
    f.grid->SetAfterLastCellTab(lc_newcolrow);
    for (int c = 0; c < 4; ++c) f.grid->SetTabStops(c, false);
    f.grid->SetColRow(3, 2);
    f.Taste(Qt::Key_Tab);
    QCOMPARE(f.grid->RowCount(), 4);
    QCOMPARE(std::make_pair(f.grid->Col(), f.grid->Row()), std::make_pair(3, 2));
    // Without goTabs, Tab leaves the grid.
    f.grid->SetOptions(f.grid->Options() & ~goTabs);
    f.Taste(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.daneben);
}

void TestAlignGrid::clipboardCommands() {
    TFenster f;
    f.grid->SetCells(1, 1, "a1");
    f.grid->SetCells(2, 1, "b1");
    f.grid->SetCells(1, 2, "a2");
    f.grid->SetCells(2, 2, "b2");
    f.grid->SetSelection({1, 1, 2, 2});
    QCOMPARE(f.grid->Selection(), (TGridRect{1, 1, 2, 2}));
    f.Taste(Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("a1\tb1\t\r\na2\tb2\t\r\n"));
    QApplication::clipboard()->setText("x");
    f.Taste(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("a1\tb1\t\r\na2\tb2\t\r\n"));
    // Windows-1252 at the boundary.
    f.grid->SetCells(1, 1, "\x80 \xFC");
    f.grid->CopyToClipboard('\t', {1, 1, 1, 1});
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("€ ü\t\r\n"));
    QApplication::clipboard()->setText(QString::fromUtf8("ä\r\nö"));
    f.grid->PasteFromClipboard('\t', {1, 3, -1, -1});
    QCOMPARE(f.grid->Cells(1, 3), std::string("\xE4"));
    QCOMPARE(f.grid->Cells(1, 4), std::string("\xF6"));
    // ClearSelection: nothing selected.
    f.grid->ClearSelection();
    QCOMPARE(f.grid->Selection(), (TGridRect{-1, -1, -1, -1}));
    // Without ClipboardCommands the keys do nothing.
    f.grid->SetClipboardCommands(false);
    f.grid->SetSelection({1, 1, 1, 1});
    QApplication::clipboard()->setText("unberuehrt");
    f.Taste(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("unberuehrt"));
}

void TestAlignGrid::cutAndPasteKeepReadOnlyColumn() {
    // The rain-series table: only some columns editable.
    TFenster f(4, 4);
    f.grid->SetEditCol(2, false);
    const char* werte[] = {"a1", "b1", "c1", "a2", "b2", "c2"};
    for (int i = 0; i < 6; ++i) f.grid->SetCells(1 + i % 3, 1 + i / 3, werte[i]);
    f.grid->SetSelection({1, 1, 3, 2});
    f.Taste(Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("a1\tb1\tc1\t\r\na2\tb2\tc2\t\r\n"));
    QCOMPARE(f.grid->SaveToStream(',', {1, 1, 3, 2}), std::string(",b1,,\r\n,b2,,\r\n"));
    QApplication::clipboard()->setText("x\ty\tz\r\nu\tv\tw\r\n");
    f.Taste(Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(f.grid->SaveToStream(',', {1, 1, 3, 2}), std::string("x,b1,z,\r\nu,b2,w,\r\n"));
    // Without editing neither cut nor paste changes anything, nor adds rows.
    f.grid->SetOptions(f.grid->Options() & ~goEditing);
    f.grid->SetSelection({1, 3, 3, 3});
    QApplication::clipboard()->setText("1\t2\t3\r\n4\r\n5\r\n6\r\n");
    f.Taste(Qt::Key_V, Qt::ControlModifier);
    f.grid->SetSelection({1, 1, 3, 2});
    f.Taste(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(f.grid->RowCount(), 4);
    QCOMPARE(f.grid->SaveToStream(',', {1, 1, 3, 3}), std::string("x,b1,z,\r\nu,b2,w,\r\n,,,\r\n"));
    QCOMPARE(QApplication::clipboard()->text(), QString("x\tb1\tz\t\r\nu\tb2\tw\t\r\n"));   // copied all the same
}

void TestAlignGrid::hintShowsBelowItsCell() {
    TFenster f;
    f.grid->SetHintCell(2, 3, "Dauerstufe");
    f.grid->SetHintCell(2, 0, "Kopf");
    const QRect zelle = f.grid->CellRect(2, 3);
    const auto zeige = [&](QWidget* ziel, QPoint imGrid) {
        QHelpEvent e(QEvent::ToolTip, ziel->mapFrom(f.grid, imGrid), f.grid->mapToGlobal(imGrid));
        QApplication::sendEvent(ziel, &e);
    };
    zeige(f.grid->viewport(), zelle.center());
    QWidget* hint = f.grid->HintFenster();
    QVERIFY(hint && hint->isVisible());
    QCOMPARE(hint->pos(), f.grid->mapToGlobal(QPoint(zelle.left(), zelle.top() + zelle.height() + 6)));
    QCOMPARE(qobject_cast<QLabel*>(hint)->text(), QString("Dauerstufe"));
    // Into another cell: gone.
    QMouseEvent bewegt(QEvent::MouseMove, f.grid->viewport()->mapFrom(f.grid, f.Mitte(3, 3)),
                       f.grid->mapToGlobal(f.Mitte(3, 3)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.grid->viewport(), &bewegt);
    QVERIFY(!hint->isVisible());
    // A fixed cell's hint, in the header.
    zeige(f.grid->horizontalHeader()->viewport(), f.Mitte(2, 0));
    QVERIFY(hint->isVisible());
    QCOMPARE(qobject_cast<QLabel*>(hint)->text(), QString("Kopf"));
    QCOMPARE(hint->pos(), f.grid->mapToGlobal(f.grid->CellRect(2, 0).bottomLeft() + QPoint(0, 7)));
    // The owner may change or stop it.
    f.grid->OnShowHintCell = [](TAlignGrid*, int c, int, std::string& text, bool& zeigen, THintInfo&) {
        text += " [min]";
        zeigen = c != 3;
    };
    zeige(f.grid->viewport(), zelle.center());
    QCOMPARE(qobject_cast<QLabel*>(hint)->text(), QString("Dauerstufe [min]"));
    zeige(f.grid->viewport(), f.Mitte(3, 3));
    QVERIFY(!hint->isVisible());
    // No hint for a cell without one.
    f.grid->OnShowHintCell = nullptr;
    zeige(f.grid->viewport(), f.Mitte(1, 1));
    QVERIFY(!hint->isVisible());
}

void TestAlignGrid::fixedRowsStayWhileScrolling() {
    TFenster f(4, 200);
    f.grid->SetFixedColor(clYellow);
    f.grid->SetCells(2, 0, "Zeit");
    f.grid->SetCells(0, 150, "150");
    QApplication::processEvents();
    const QRect kopfVorher = f.grid->CellRect(2, 0);
    f.grid->verticalScrollBar()->setValue(f.grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    QVERIFY(f.grid->verticalScrollBar()->value() > 0);
    QCOMPARE(f.grid->CellRect(2, 0), kopfVorher);
    // The first data row on screen now is far down; the fixed row is still
    // drawn above it in the fixed colour.
    const auto [c, r] = f.grid->MouseCell(f.grid->viewport()->geometry().topLeft() + QPoint(5, 2));
    QVERIFY(r > 100);
    QCOMPARE(f.grid->MouseCell(kopfVorher.center()), std::make_pair(2, 0));
    const QImage bild = f.grid->grab().toImage();
    QCOMPARE(bild.pixelColor(kopfVorher.center() + QPoint(kopfVorher.width() / 3, 0)), QColor(255, 255, 0));
    // Likewise the fixed column when the data scrolls sideways.
    f.grid->SetColCount(40);
    QApplication::processEvents();
    const QRect links = f.grid->CellRect(0, 1);
    f.grid->horizontalScrollBar()->setValue(f.grid->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    QCOMPARE(f.grid->CellRect(0, 1), links);
}

void TestAlignGrid::drawing() {
    TFenster f(4, 4);
    f.grid->SetColWidths(1, 120);
    f.grid->SetColor(clWhite);
    f.grid->SetCells(1, 1, "XX");
    f.grid->SetCells(1, 2, "XX");
    f.grid->SetCells(1, 3, "XX");
    f.grid->SetAlignCell(1, 1, alLeft);
    f.grid->SetAlignCell(1, 2, alCenter);
    f.grid->SetAlignCell(1, 3, alRight);
    f.grid->SetColorCell(2, 1, clLime);
    f.grid->SetColRow(3, 3);
    f.grid->SetSelection({2, 2, 2, 2});
    f.grid->SetColRow(3, 3);
    f.grid->selectionModel()->select(f.grid->model()->index(1, 1), QItemSelectionModel::Select);
    QApplication::processEvents();
    const QImage bild = f.grid->grab().toImage();
    // Where the dark text pixels of a row lie in its cell.
    const auto textMitte = [&](int r) {
        const QRect z = f.grid->CellRect(1, r);
        int summe = 0, n = 0;
        for (int x = z.left(); x <= z.right(); ++x)
            for (int y = z.top(); y <= z.bottom(); ++y)
                if (bild.pixelColor(x, y).lightness() < 100) summe += x - z.left(), ++n;
        return n ? summe / n : -1;
    };
    QVERIFY(textMitte(1) >= 0 && textMitte(1) < 30);
    QVERIFY(std::abs(textMitte(2) - 60) < 15);
    QVERIFY(textMitte(3) > 90);
    QCOMPARE(bild.pixelColor(f.grid->CellRect(2, 1).center()), QColor(0, 255, 0));
    // A selected cell in the selection colour, the fixed cells in theirs.
    QCOMPARE(bild.pixelColor(f.grid->CellRect(2, 2).center()), ToQColor(f.grid->SelectedCellColor()));
    QCOMPARE(bild.pixelColor(f.grid->CellRect(0, 2).center()), ToQColor(f.grid->FixedColor()));

    // Ellipsis and word wrap: the first ends on "...", the second breaks.
    TFenster g(3, 3);
    g.grid->SetColWidths(1, 60);
    g.grid->SetRowHeights(1, 60);
    g.grid->SetCells(1, 1, "Niederschlag gesamt");
    g.grid->SetWordwrapCell(1, 1, ww_wordwrap);
    g.grid->SetColRow(2, 2);
    QApplication::processEvents();
    const QImage umbruch = g.grid->grab().toImage();
    const QRect z = g.grid->CellRect(1, 1);
    int zeilen = 0;
    bool inZeile = false;
    for (int y = z.top(); y <= z.bottom(); ++y) {
        bool dunkel = false;
        for (int x = z.left(); x <= z.right(); ++x) dunkel |= umbruch.pixelColor(x, y).lightness() < 100;
        if (dunkel && !inZeile) ++zeilen;
        inZeile = dunkel;
    }
    QCOMPARE(zeilen, 2);
    std::vector<QString> gemalt;
    g.grid->OnDrawCell = [&](TAlignGrid*, int c, int r, QPainter*, const QRect&, TGridDrawState) {
        if (c == 1 && r == 1) gemalt.push_back("ok");
    };
    g.grid->SetWordwrapCell(1, 1, ww_ellipsis);
    g.grid->grab();
    QVERIFY(!gemalt.empty());
}

void TestAlignGrid::draggedRowMovesItsData() {
    TFenster f(4, 8);
    f.grid->SetOptions(f.grid->Options() | goRowMoving);
    for (int r = 1; r < 8; ++r) f.grid->SetCells(1, r, "z" + std::to_string(r));
    f.grid->SetAlignRow(2, alCenter);
    f.grid->SetRowHeights(2, 40);
    f.grid->SetColRow(1, 2);
    // Row 2 dragged below row 5 (sections count from the first data row).
    f.grid->verticalHeader()->moveSection(1, 4);
    QApplication::processEvents();
    for (int i = 0; i < 7; ++i) QCOMPARE(f.grid->verticalHeader()->visualIndex(i), i);
    QCOMPARE(f.grid->Cells(1, 5), std::string("z2"));
    QCOMPARE(f.grid->Cells(1, 2), std::string("z3"));
    QCOMPARE(f.grid->AlignRow(5), alCenter);
    QCOMPARE(f.grid->RowHeights(5), 40);
    QCOMPARE(f.grid->RowHeights(2), f.grid->DefaultRowHeight());
    QCOMPARE(f.grid->Row(), 5);
}

void TestAlignGrid::sizesAndAdjustLastCol() {
    TFenster f(4, 5);
    int breiten = 0;
    f.grid->OnColWidthsChanged = [&](TAlignGrid*) { ++breiten; };
    f.grid->SetColWidths(0, 35);
    f.grid->SetColWidths(1, 80);
    f.grid->SetColWidths(2, 80);
    QCOMPARE(breiten, 3);
    QCOMPARE(f.grid->ColWidths(0), 35);
    QCOMPARE(f.grid->ColWidths(2), 80);
    f.grid->SetAutoAdjustLastCol(true);
    QApplication::processEvents();
    const int client = f.grid->viewport()->width() + f.grid->verticalHeader()->width();
    QCOMPARE(35 + 80 + 80 + f.grid->ColWidths(3) + 4 * f.grid->GridLineWidth(), client);
    // The grid line width changes: the layout is taken again.
    f.grid->SetGridLineWidth(3);
    QApplication::processEvents();
    QCOMPARE(f.grid->ColWidths(1), 80);
    QCOMPARE(35 + 80 + 80 + f.grid->ColWidths(3) + 12, f.grid->viewport()->width() + f.grid->verticalHeader()->width());
    // Columns wider than the window: the last one keeps its width, never below 0.
    f.grid->SetColWidths(1, 2000);
    f.grid->AdjustLastCol();
    QVERIFY(f.grid->ColWidths(3) >= 0);
    // Default row height: every row, and the event fires once.
    int hoehen = 0;
    f.grid->OnRowHeightsChanged = [&](TAlignGrid*) { ++hoehen; };
    f.grid->SetRowCount(5000);
    f.grid->SetDefaultRowHeight(19);
    QCOMPARE(hoehen, 1);
    QCOMPARE(f.grid->RowHeights(4000), 19);
    QCOMPARE(f.grid->RowHeights(0), 19);
}

void TestAlignGrid::fixedClicks() {
    TFenster f;
    std::vector<std::string> klicks;
    f.grid->OnFixedColClick = [&](TAlignGrid*, int c) { klicks.push_back("col " + std::to_string(c)); };
    f.grid->OnFixedRowClick = [&](TAlignGrid*, int r) { klicks.push_back("row " + std::to_string(r)); };
    const auto klick = [&](QWidget* w, QPoint imGrid) {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(f.grid, imGrid));
    };
    klick(f.grid->horizontalHeader()->viewport(), f.Mitte(3, 0));
    klick(f.grid->verticalHeader()->viewport(), f.Mitte(0, 2));
    const QRect ecke = f.grid->CellRect(0, 0);
    QWidget* eckWidget = f.grid->childAt(ecke.center());
    QVERIFY(eckWidget);
    klick(eckWidget, ecke.center());
    QCOMPARE(klicks, (std::vector<std::string>{"col 3", "row 2"}));
    QCOMPARE(f.grid->Selection(), (TGridRect{1, 1, 1, 1}));   // the corner selects nothing
}

void TestAlignGrid::pasteOfManyLinesTellsTheViewOnce() {
    // Ten weeks of 1-minute values typed into the hand entry's table.
    TFenster f(4, 100);
    std::string text;
    text.reserve(100000 * 28);
    for (int i = 0; i < 100000; ++i) text += "01.02.2003\t12:00\t0,1" + std::to_string(i % 10) + "\r";
    QApplication::clipboard()->setText(QString::fromLatin1(text));
    QSignalSpy zeilen(f.grid->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy daten(f.grid->model(), &QAbstractItemModel::dataChanged);
    QElapsedTimer uhr;
    uhr.start();
    f.grid->PasteFromClipboard('\t', {1, 1, -1, -1});
    QApplication::processEvents();
    const qint64 ms = uhr.elapsed();
    qInfo("100000 lines pasted in %lld ms", static_cast<long long>(ms));
    QCOMPARE(f.grid->RowCount(), 100001);
    QCOMPARE(zeilen.count(), 1);
    QCOMPARE(daten.count(), 1);
    QCOMPARE(f.grid->Cells(3, 100000), std::string("0,19"));
    QCOMPARE(f.grid->Cells(1, 1), std::string("01.02.2003"));
}

// Cells loaded, pasted or cleared under an open editor: the edit ends first,
// as on leaving its cell, and the editor writes nothing afterwards. An edit
// the owner refuses is dropped.
void TestAlignGrid::loadPasteAndClearEndAnOpenEdit() {
    TFenster f;
    f.grid->SetCells(2, 2, "alt");
    f.grid->SetColRow(2, 2);
    f.Tippe("abc");
    QVERIFY(f.grid->Editor());
    f.grid->LoadFromStream("x\ty\n", '\t', {1, 1, -1, -1});
    QCOMPARE(Log(f.log), QString("before 2,2 'alt' | validate 2,2 'abc' | after 2,2 'abc'"));
    QVERIFY(!f.grid->Editor());
    QVERIFY(!f.grid->EditActive());
    QCOMPARE(f.grid->EditedCol(), -1);
    QCOMPARE(f.grid->SaveToStream(',', {1, 1, 2, 2}), std::string("x,y,\r\n,abc,\r\n"));

    // The pasted text over the edited cell stays when the cell is left.
    f.log.clear();
    f.grid->SetColRow(1, 1);
    f.Tippe("q");
    QApplication::clipboard()->setText("p1\tp2\r\n");
    f.grid->PasteFromClipboard('\t', {1, 1, -1, -1});
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.grid->viewport()->mapFrom(f.grid, f.Mitte(3, 3)));
    QApplication::processEvents();
    QCOMPARE(f.grid->SaveToStream(',', {1, 1, 2, 1}), std::string("p1,p2,\r\n"));
    QCOMPARE(Log(f.log), QString("before 1,1 'x' | validate 1,1 'q' | after 1,1 'q'"));

    // Refused by the owner: the cell gets its text back, then the clear.
    f.log.clear();
    f.grid->OnValidateEdit = [&f](TAlignGrid* g, int c, int r, bool& ok) {
        f.Notiere("validate", g, c, r);
        ok = false;
    };
    f.grid->SetCells(3, 3, "drei");
    f.grid->SetColRow(3, 3);
    f.Tippe("z");
    f.grid->ClearRect({1, 4, 3, 4}, false);
    QVERIFY(!f.grid->Editor());
    QCOMPARE(f.grid->Cells(3, 3), std::string("drei"));
    QCOMPARE(Log(f.log), QString("before 3,3 'drei' | validate 3,3 'z' | cancel 3,3 'drei'"));
    QApplication::processEvents();
    QCOMPARE(f.grid->Cells(3, 3), std::string("drei"));
}

// A column a paste adds after a full last column: the default width, not
// the next to nothing the client width leaves; on a resize as well.
void TestAlignGrid::grownColumnGetsAVisibleWidth() {
    TFenster f(4, 5);
    f.grid->SetColWidths(0, 35);
    f.grid->SetColWidths(1, 80);
    f.grid->SetColWidths(2, 80);
    f.grid->SetAutoAdjustLastCol(true);
    QApplication::processEvents();
    const int letzte = f.grid->ColWidths(3);
    QVERIFY(letzte > f.grid->DefaultColWidth());
    f.grid->LoadFromStream("a\tb\tc\td\n", '\t', {1, 1, -1, -1});
    QApplication::processEvents();
    QCOMPARE(f.grid->ColCount(), 5);
    QCOMPARE(f.grid->ColWidths(3), letzte);
    QCOMPARE(f.grid->ColWidths(4), f.grid->DefaultColWidth());
    f.w->resize(f.w->width() + 9, f.w->height());
    QApplication::processEvents();
    QCOMPARE(f.grid->ColWidths(4), f.grid->DefaultColWidth());
    // Room to spare: the last column still takes it.
    f.w->resize(f.w->width() + 300, f.w->height());
    QApplication::processEvents();
    const int client = f.grid->viewport()->width() + f.grid->verticalHeader()->width();
    QCOMPARE(35 + 80 + 80 + letzte + f.grid->ColWidths(4) + 5 * f.grid->GridLineWidth(), client);
}

QTEST_MAIN(TestAlignGrid)
#include "test_aligngrid.moc"
