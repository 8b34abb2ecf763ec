// The aligned string grid apart from its window: lookup order, upkeep of
// entries, hints, texts and positions, sorting, the stored form byte for
// byte, the clipboard text and the walk to the next cell.
#include <QTest>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "widgets/aligngriddaten.h"

using namespace px;
using TListe = TAlignGridDaten::TListe;

namespace {

// Bytes as written in a table: numbers are bytes, texts are their bytes.
struct TBytes {
    std::string s;
    // Each number is cut to its low byte, so 0xFF and -12 & 0xFF both become one char. In a braced
    // table C++ prefers this constructor, which makes {0} a single zero byte and not a null text
    // pointer.
    TBytes(std::initializer_list<int> b) {
        for (int x : b) s += static_cast<char>(x);
    }
    // Stops at the first zero byte, so zeros inside a form are written as numbers and never inside
    // a text literal.
    TBytes(const char* t) : s(t) {}
    TBytes(std::string t) : s(std::move(t)) {}
};
// Joins the parts in the order given and adds nothing between them. The tables can therefore be
// split at value boundaries for reading without changing the bytes.
std::string B(std::initializer_list<TBytes> teile) {
    std::string out;
    for (const TBytes& t : teile) out += t.s;
    return out;
}
// A property name or short string: length byte, bytes.
std::string N(const std::string& s) { return static_cast<char>(s.size()) + s; }
// Failed comparisons print both sides as spaced hex pairs. The raw forms contain zero bytes and
// control characters that would be unreadable in a test log.
std::string Hex(const std::string& s) {
    return QByteArray::fromStdString(s).toHex(' ').toStdString();
}

// The empty lists every form ends with.
std::string LeereListen(bool propCell = true) {
    std::string s;
    // The order of the names is part of the expectation, because the forms are compared byte for
    // byte. An empty list is its name followed by 1 (list opens) and 0 (list closes), so PropCol
    // takes 1 + 7 + 2 = 10 bytes.
    for (const char* n : {"PropCell", "PropCol", "PropRow", "PropFixedCol", "PropFixedRow"})
        if (propCell || std::string(n) != "PropCell") s += N(n) + B({{1, 0}});
    // With propCell false the caller puts its own filled PropCell in front, and the other four
    // empty lists still follow it.
    return s;
}

// Everything a grid holds, as one text: two grids with the same picture
// hold the same.
std::string Bild(const TAlignGridDaten& g) {
    std::string out;
    // A grid that refuses to write itself gives this fixed text, so a refusal shows up in the
    // comparison instead of an empty picture.
    if (!g.WriteForm(out)) return "(nicht schreibbar)";
    out += '|';
    // The texts are added whether or not the grid stores them in its form. The size is part of the
    // picture too, since each cell contributes its semicolon even when it is empty.
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c) out += g.Cells(c, r) + ';';
    // The current cell is appended so that a failed load that moved the selection is noticed as
    // well.
    out += '|' + std::to_string(g.Col()) + ',' + std::to_string(g.Row());
    return out;
}

// Records what the grid reports to its observer. The tests create it on the stack and pass its
// address, so the grid must not take ownership of it.
class TZaehler : public TAlignGridBeobachter {
public:
    // Tells lc_exit apart from lc_stop in nextCell: both return (-1, -1), but with lc_exit this
    // goes up by one.
    int fokusWeiter = 0;
    // Counts notices, not cells: the rectangle handed over is ignored, so a large paste reported
    // once counts as 1.
    int zellen = 0;
    // Keeps the announced changes in the order they came in. The paste test reads just their
    // number, at most two for one paste.
    std::vector<TAenderung> vorher;
    void FokusWeiter() override { ++fokusWeiter; }
    void ZellenGeaendert(const TGridRect&) override { ++zellen; }
    void Vorher(const TAenderung& a) override { vorher.push_back(a); }
};

// 6 x 8, one fixed row and column; at row 3 a row entry, a cell entry, a
// hint and a text in column 2, a fixed-row entry; Col, Row (2, 3), the
// editor on (2, 3).
TAlignGridDaten Vorrat() {
    TAlignGridDaten g;
    g.SetColCount(6);
    g.SetRowCount(8);
    // Each text names the row it was written to, t1 to t7, so a test can tell after a move which
    // row it is looking at.
    for (int r = 1; r < 8; ++r) g.SetCells(2, r, "t" + std::to_string(r));
    g.SetAlignRow(3, alCenter);
    g.SetAlignCell(2, 3, alRight);
    g.SetHintCell(2, 3, "h3");
    g.SetFixedAlignRow(3, alCenter);
    // Row 5 gets another alignment than row 3. The two entries stay distinguishable after a shift,
    // and rowUpkeep can count each kind separately.
    g.SetAlignRow(5, alRight);
    g.SetColRow(2, 3);
    // Current cell and edited cell start on the same cell, but the grid keeps them apart: removing
    // row 3 ends the edit while Row stays 3.
    g.SetEditedCell(2, 3);
    return g;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. The slots build their own grids and share
// no state, so they can be reordered or run singly.
class TestAlignGridDaten : public QObject {
    Q_OBJECT

private slots:
    void lookupOrder();
    void fontBrushAndSelectionColours();
    void rowUpkeep();
    void columnUpkeep();
    void sizeChanges();
    void sorting();
    void sortingWithComparers();

    void formGoldenPropCell();
    void formGoldenEntries();
    void formPublishedAndTexts();
    void formLegacyProperties();
    void formSkipsUnknownProperties();
    void formStringsInOtherEncodings();
    void formRoundTrip();
    void formReadErrorsLeaveTheGrid();
    void formRefusesTooLargeGrid();

    void clipboardText();
    void pasteGrowsAndEnds();
    void userCutAndPasteKeepReadOnlyCells();

    void nextCell();
    void nextEditCell();
    void tabWalk();
};

// ---- lookup -------------------------------------------------------------------

void TestAlignGridDaten::lookupOrder() {
    struct TFall {
        const char* name;
        // Applied to a fresh 6 x 6 grid; c and r then name the cell whose effective values are
        // read.
        std::function<void(TAlignGridDaten&)> setze;
        int c, r;
        TMyAlign align;
        bool editierbar;
        T_Wordwrap umbruch;
    };
    // Each case checks alignment, editing and wrapping together, even if it sets just one of them.
    // A setter that disturbs a neighbouring field, or an entry that hides the fields it leaves
    // unset, fails here.
    const std::vector<TFall> faelle = {
        {"no entries, grid alDefault: left", [](auto& g) { g.SetAlignment(alDefault); }, 2, 2, alLeft, true,
         ww_none},
        {"grid default", [](auto& g) { g.SetAlignment(alRight); g.SetWordwrap(ww_ellipsis); }, 2, 2,
         alRight, true, ww_ellipsis},
        {"column before row",
         [](auto& g) { g.SetAlignCol(2, alCenter); g.SetAlignRow(4, alRight); }, 2, 4, alCenter, true,
         ww_none},
        {"row where the column is unset",
         [](auto& g) { g.SetAlignCol(2, alCenter); g.SetAlignRow(4, alRight); }, 3, 4, alRight, true,
         ww_none},
        {"cell before column and row",
         [](auto& g) {
             // All three levels hold an alignment at once: the column says centre, the row right
             // and the cell left. The answer must be the cell's, without the setters having
             // removed the other two.
             g.SetAlignCol(2, alCenter);
             g.SetAlignRow(4, alRight);
             g.SetAlignCell(2, 4, alLeft);
             g.SetEditCell(2, 4, false);
             g.SetWordwrapCell(2, 4, ww_wordwrap);
         },
         2, 4, alLeft, false, ww_wordwrap},
        {"a cell entry of another field leaves the column",
         [](auto& g) { g.SetAlignCol(2, alCenter); g.SetEditCell(2, 4, false); }, 2, 4, alCenter, false,
         ww_none},
        {"fixed cell: the fixed-column list",
         [](auto& g) { g.SetFixedAlignCol(2, alRight); g.SetAlignCol(2, alCenter); }, 2, 0, alRight, true,
         ww_none},
        {"data cell: the column list",
         [](auto& g) { g.SetFixedAlignCol(2, alRight); g.SetAlignCol(2, alCenter); }, 2, 1, alCenter, true,
         ww_none},
        {"fixed cell without fixed entry skips the column list",
         [](auto& g) { g.SetAlignCol(2, alCenter); }, 2, 0, alLeft, true, ww_none},
        {"fixed row list only for fixed cells",
         [](auto& g) { g.SetFixedAlignRow(3, alCenter); }, 2, 3, alLeft, true, ww_none},
        {"fixed row list for a fixed column's cell",
         [](auto& g) { g.SetFixedAlignRow(3, alCenter); }, 0, 3, alCenter, true, ww_none},
        {"EditCol false: the column read-only", [](auto& g) { g.SetEditCol(1, false); }, 1, 3, alLeft,
         false, ww_none},
        {"EditCol false, a cell says editable",
         [](auto& g) { g.SetEditCol(1, false); g.SetEditCell(1, 3, true); }, 1, 3, alLeft, true, ww_none},
        {"EditCol false leaves other columns", [](auto& g) { g.SetEditCol(1, false); }, 2, 3, alLeft, true,
         ww_none},
        {"grid not editable, a column editable",
         [](auto& g) { g.SetEditable(false); g.SetEditCol(3, true); }, 3, 2, alLeft, true, ww_none},
        {"grid not editable", [](auto& g) { g.SetEditable(false); g.SetEditCol(3, true); }, 2, 2, alLeft,
         false, ww_none},
        {"row entry for editing", [](auto& g) { g.SetEditRow(2, false); }, 4, 2, alLeft, false, ww_none},
        {"set back to alDefault inherits again",
         [](auto& g) { g.SetAlignCol(2, alCenter); g.SetAlignCell(2, 2, alRight); g.SetAlignCell(2, 2, alDefault); },
         2, 2, alCenter, true, ww_none},
    };
    for (const TFall& f : faelle) {
        // A new grid for each case, since entries left over from the case before would take part
        // in the lookup.
        TAlignGridDaten g;
        g.SetColCount(6);
        g.SetRowCount(6);
        f.setze(g);
        QVERIFY2(g.GetAlignCell(f.c, f.r) == f.align, f.name);
        QVERIFY2(g.GetEditCell(f.c, f.r) == f.editierbar, f.name);
        QVERIFY2(g.GetWordwrapCell(f.c, f.r) == f.umbruch, f.name);
    }
    // Reading never creates an entry; setting back to unset leaves none.
    TAlignGridDaten g;
    (void)g.GetAlignCell(2, 2);
    (void)g.FontCol(2);
    (void)g.AlignCell(1, 1);
    // The entry lookups return null where nothing is stored. The getters above hand out inherited
    // values and must not create an entry on the way, or reading a grid would change its stored
    // form.
    QVERIFY(!g.ZellEintrag(2, 2) && !g.Eintrag(TListe::Col, 2) && !g.ZellEintrag(1, 1));
    g.SetAlignCell(1, 1, alCenter);
    QVERIFY(g.ZellEintrag(1, 1));
    // alDefault means unset. Once the last field of an entry is unset the entry itself has to go,
    // not stay behind as an empty one.
    g.SetAlignCell(1, 1, alDefault);
    QVERIFY(!g.ZellEintrag(1, 1));
}

void TestAlignGridDaten::fontBrushAndSelectionColours() {
    TAlignGridDaten g;
    // Fixed cells: the fixed brush, whose colour FixedColor sets.
    QCOMPARE(g.GetCellBrush(0, 2).Color, FormFarbe(clBtnFace));
    // The cast compares the bit pattern. A system colour has FF in its top byte and its index
    // below, here 15, and would be negative in a signed 32-bit colour.
    QCOMPARE(static_cast<std::uint32_t>(g.GetCellBrush(0, 2).Color), 0xFF00000Fu);
    g.SetFixedColor(clYellow);
    // Cell (2, 0) lies in the fixed row and follows FixedColor, while (2, 2) is a data cell and
    // keeps the grid's colour.
    QCOMPARE(g.GetCellBrush(2, 0).Color, clYellow);
    QCOMPARE(g.GetCellBrush(2, 2).Color, g.Color());
    // A colour set on a column starts its brush from the grid's brush.
    g.SetColor(clWhite);
    // The fixed brush of the same column is set first and with another style. If SetColorCol
    // looked into the wrong list, the cross pattern would turn up in the data cells below.
    g.SetBrushFixedCol(1, {clLime, bsCross});
    g.SetColorCol(1, clRed);
    QCOMPARE(g.GetCellBrush(1, 3).Color, clRed);
    // Setting a colour creates a whole brush in the entry. Its style is taken from the grid's
    // brush, so it is solid here.
    QCOMPARE(g.GetCellBrush(1, 3).Style, bsSolid);
    QCOMPARE(g.GetCellBrush(1, 0).Style, bsCross);
    QCOMPARE(g.ColorCell(1, 3), clRed);
    // Fonts: an entry's font starts as the grid's font.
    TMyFont f = g.FontCol(2);
    QVERIFY(f == g.Font());
    // f is a copy, so these changes touch neither the grid's font nor column 2 until SetFontCol
    // hands the copy back.
    f.Color = clRed;
    f.Style = fsBold;
    g.SetFontCol(2, f);
    QCOMPARE(g.GetCellFont(2, 3).Style, fsBold);
    // The addresses are compared, not the values: without an entry the getter has to return a
    // reference to the grid's own font object, and for a fixed cell to the fixed font.
    QVERIFY(&g.GetCellFont(3, 3) == &g.Font());
    QVERIFY(&g.GetCellFont(3, 0) == &g.FixedFont());
    // Selection colours: cell, column, row, never the fixed lists.
    QCOMPARE(g.GetSelectedColor(2, 2), FormFarbe(clActiveCaption));
    // Row 2, column 3 and cell (4, 2) each get a colour, and the checks stay in row 2. Cell (2, 2)
    // has just the row's green, (3, 2) takes the column's maroon over it, and (4, 2) takes its own
    // olive.
    g.SetSelectedColorRow(2, clGreen);
    g.SetSelectedColorCol(3, clMaroon);
    g.SetSelectedColorCell(4, 2, clOlive);
    QCOMPARE(g.GetSelectedColor(3, 2), clMaroon);
    QCOMPARE(g.GetSelectedColor(2, 2), clGreen);
    QCOMPARE(g.GetSelectedColor(4, 2), clOlive);
    QCOMPARE(g.SelectedColorCell(4, 2), clOlive);
    // Column 3 has a selection colour but no selection font, so the font colour still comes from
    // the grid. The two are looked up independently.
    QCOMPARE(g.GetSelectedFontColor(3, 2), clWhite);
    TCellProperties e;
    e.SelectedFont = TMyFont();
    e.SelectedFont->Color = clLime;
    // The same entry goes first into the fixed-column list, where data cell (1, 3) must not see
    // it, and then into the column list, where it must.
    g.SetEintrag(TListe::FixedCol, 1, e);
    QCOMPARE(g.GetSelectedFontColor(1, 3), clWhite);
    g.SetEintrag(TListe::Col, 1, e);
    QCOMPARE(g.GetSelectedFontColor(1, 3), clLime);
}

// ---- upkeep --------------------------------------------------------------------

void TestAlignGridDaten::rowUpkeep() {
    struct TFall {
        const char* name;
        // The one operation under test, applied to a fresh Vorrat grid.
        std::function<void(TAlignGridDaten&)> tue;
        int rowCount;
        int zeile3nach;    // where row 3's entry, cell entry, hint and text went (-1: gone)
        int zeile5nach;    // where row 5's entry went
        int row, editRow;  // Row and the editor's row afterwards
    };
    // Moves shift the rows in between by one. MoveRow(3, 6) takes row 3 to 6 and pulls 4, 5 and 6
    // up, so row 5 ends at 4. MoveRow(6, 2) pushes 2 to 5 down, so 3 becomes 4 and 5 becomes 6.
    const std::vector<TFall> faelle = {
        {"InsertRow at 3", [](auto& g) { g.InsertRow(3); }, 9, 4, 6, 4, 4},
        {"InsertRow below 3", [](auto& g) { g.InsertRow(4); }, 9, 3, 6, 3, 3},
        {"InsertRow on the fixed row inserts at the first data row", [](auto& g) { g.InsertRow(0); }, 9, 4,
         6, 4, 4},
        {"InsertRow past the end appends", [](auto& g) { g.InsertRow(99); }, 9, 3, 5, 3, 3},
        {"RemoveRow above", [](auto& g) { g.RemoveRow(2); }, 7, 2, 4, 2, 2},
        {"RemoveRow of the edited row ends the edit", [](auto& g) { g.RemoveRow(3); }, 7, -1, 4, 3, -1},
        {"RemoveRow below", [](auto& g) { g.RemoveRow(4); }, 7, 3, 4, 3, 3},
        {"RemoveRow of the fixed row does nothing", [](auto& g) { g.RemoveRow(0); }, 8, 3, 5, 3, 3},
        {"RemoveRow past the end does nothing", [](auto& g) { g.RemoveRow(8); }, 8, 3, 5, 3, 3},
        {"MoveRow down over the rows between", [](auto& g) { g.MoveRow(3, 6); }, 8, 6, 4, 6, 6},
        {"MoveRow up", [](auto& g) { g.MoveRow(6, 2); }, 8, 4, 6, 4, 4},
        {"MoveRow of another row past the editor", [](auto& g) { g.MoveRow(2, 5); }, 8, 2, 4, 2, 2},
        {"SwapRows", [](auto& g) { g.SwapRows(3, 5); }, 8, 5, 3, 5, 5},
        {"SwapRows with itself", [](auto& g) { g.SwapRows(3, 3); }, 8, 3, 5, 3, 3},
    };
    for (const TFall& f : faelle) {
        TAlignGridDaten g = Vorrat();
        f.tue(g);
        const QString name = QString::fromLatin1(f.name);
        QVERIFY2(g.RowCount() == f.rowCount, qPrintable(name));
        // Entry, cell entry, hint and text are checked at one and the same row. They have to
        // travel together, or a row would show another row's alignment or hint.
        if (f.zeile3nach >= 0) {
            const int z = f.zeile3nach;
            QVERIFY2(g.AlignRow(z) == alCenter, qPrintable(name + ": row entry"));
            QVERIFY2(g.AlignCell(2, z) == alRight, qPrintable(name + ": cell entry"));
            QVERIFY2(g.HintCell(2, z) == "h3", qPrintable(name + ": hint"));
            QVERIFY2(g.Cells(2, z) == "t3", qPrintable(name + ": text"));
        } else {
            // After the removal neither the text nor any hint may be left in column 2, also not in
            // the row that moved up into the gap.
            for (int r = 0; r < g.RowCount(); ++r)
                QVERIFY2(g.Cells(2, r) != "t3" && g.HintCell(2, r).empty(), qPrintable(name));
        }
        QVERIFY2(g.AlignRow(f.zeile5nach) == alRight, qPrintable(name + ": row 5's entry"));
        // Exactly one row entry of each kind: nothing shifted twice or left behind.
        int mitte = 0, rechts = 0;
        // Runs to 19, past the end of the grid, to catch entries left behind beyond the last row.
        // They would come back to life when the grid grows again.
        for (int r = 0; r < 20; ++r) {
            mitte += g.AlignRow(r) == alCenter;
            rechts += g.AlignRow(r) == alRight;
        }
        // The comparison with a bool reads as a number: one centred row if row 3 survived, none if
        // it was removed.
        QVERIFY2(mitte == (f.zeile3nach >= 0) && rechts == 1, qPrintable(name + ": entries counted"));
        // Fixed-row entries belong to the position and not to the row's content, so this one stays
        // at 3 whatever happens to the data rows.
        QVERIFY2(g.FixedAlignRow(3) == alCenter, qPrintable(name + ": the fixed list stays"));
        QVERIFY2(g.Row() == f.row, qPrintable(name + ": Row " + QString::number(g.Row())));
        QVERIFY2(g.EditedRow() == f.editRow, qPrintable(name + ": edited row " + QString::number(g.EditedRow())));
        QVERIFY2(g.EditedRow() < g.RowCount(), qPrintable(name));
        // The edited cell is dropped as a pair. A column without a row, or the reverse, would
        // leave a half-valid editor position.
        QVERIFY2(f.editRow < 0 ? g.EditedCol() == -1 : g.EditedCol() == 2, qPrintable(name));
    }

    // The only data row is never removed.
    TAlignGridDaten g;
    // One fixed row and one data row remain here, so the removal below would leave nothing but the
    // fixed row.
    g.SetRowCount(2);
    g.RemoveRow(1);
    QCOMPARE(g.RowCount(), 2);

    // The editor on the last row, rows above removed one after the other:
    // its row stays in the grid and on its cell.
    TAlignGridDaten h = Vorrat();
    h.SetCells(3, 7, "letzte");
    h.SetColRow(3, 7);
    h.SetEditedCell(3, 7);
    // Row 1 is removed four times, and each time the rows below move up. The grid shrinks from 8
    // to 4 rows, and the editor goes from 7 to 3, which is again the last row.
    for (int i = 0; i < 4; ++i) h.RemoveRow(1);
    QCOMPARE(h.RowCount(), 4);
    QCOMPARE(h.EditedRow(), 3);
    QCOMPARE(h.Cells(h.EditedCol(), h.EditedRow()), std::string("letzte"));
    QCOMPARE(h.Row(), 3);
}

void TestAlignGridDaten::columnUpkeep() {
    struct TFall {
        const char* name;
        std::function<void(TAlignGridDaten&)> tue;
        int colCount;
        // Where column 2's entry, cell entry, hint and text are expected after the operation.
        int spalte2nach;
        int col, editCol;
        int tabStoppNach;   // a swap leaves the tab stops where they are
    };
    const std::vector<TFall> faelle = {
        {"InsertCol at 2", [](auto& g) { g.InsertCol(2); }, 7, 3, 3, 3, 3},
        {"InsertCol on the fixed column", [](auto& g) { g.InsertCol(0); }, 7, 3, 3, 3, 3},
        {"InsertCol after", [](auto& g) { g.InsertCol(3); }, 7, 2, 2, 2, 2},
        {"MoveCol down", [](auto& g) { g.MoveCol(2, 5); }, 6, 5, 5, 5, 5},
        {"MoveCol up", [](auto& g) { g.MoveCol(4, 1); }, 6, 3, 3, 3, 3},
        {"SwapCols", [](auto& g) { g.SwapCols(2, 4); }, 6, 4, 4, 4, 2},
    };
    for (const TFall& f : faelle) {
        // Built here and not with Vorrat, because these cases need column entries and a tab stop
        // switched off.
        TAlignGridDaten g;
        g.SetColCount(6);
        g.SetAlignCol(2, alCenter);
        g.SetFixedAlignCol(2, alRight);
        g.SetAlignCell(2, 3, alRight);
        g.SetHintCell(2, 3, "h");
        g.SetCells(2, 3, "x");
        g.SetCells(4, 3, "y");
        // A single column without a tab stop serves as a marker that can be followed through
        // inserts and moves.
        g.SetTabStops(2, false);
        g.SetColRow(2, 3);
        g.SetEditedCell(2, 3);
        f.tue(g);
        const int s = f.spalte2nach;
        const QString name = QString::fromLatin1(f.name);
        QVERIFY2(g.ColCount() == f.colCount, qPrintable(name));
        // On an insert or a move the tab stop travels with its column. SwapCols(2, 4) carries
        // entries, hint and texts to column 4, but the switched-off tab stop is still found at 2.
        QVERIFY2(g.AlignCol(s) == alCenter && g.AlignCell(s, 3) == alRight && g.HintCell(s, 3) == "h" &&
                     g.Cells(s, 3) == "x" && !g.TabStops(f.tabStoppNach),
                 qPrintable(name));
        QVERIFY2(g.FixedAlignCol(2) == alRight, qPrintable(name + ": the fixed list stays"));
        QVERIFY2(g.Col() == f.col && g.EditedCol() == f.editCol, qPrintable(name));
        int stopps = 0;
        // Counts the columns without a tab stop. Exactly one may exist, so an inserted column has
        // to start out as a tab stop and the old marker must not be duplicated.
        for (int c = 0; c < g.ColCount(); ++c) stopps += !g.TabStops(c);
        QVERIFY2(stopps == 1, qPrintable(name + ": tab stops"));
    }
}

void TestAlignGridDaten::sizeChanges() {
    TAlignGridDaten g;
    TZaehler z;
    g.SetBeobachter(&z);
    // The last cell of the default grid of 5 x 5, so that any shrinking reaches both the current
    // cell and the editor.
    g.SetColRow(4, 4);
    g.SetEditedCell(4, 4);
    g.SetRowCount(3);
    // The current row is pulled back to the last row, from 4 to 2. The edit in row 4 is ended
    // instead, since moving it would put the typed text into another cell.
    QCOMPARE(g.Row(), 2);
    QCOMPARE(g.EditedRow(), -1);
    g.SetRowCount(1);   // takes the fixed row away
    // Fixed rows have to stay below the row count, so a grid with one row has none, and row 0
    // becomes an ordinary cell the selection may stand on.
    QCOMPARE(g.FixedRows(), 0);
    QCOMPARE(g.Row(), 0);
    g.SetFixedCols(7);  // at most ColCount - 1
    // The count is limited to 4 of 5 columns, which leaves column 4 as the one data column the
    // current cell can be in.
    QCOMPARE(g.FixedCols(), 4);
    QCOMPARE(g.Col(), 4);
    // Outside the grid: '' and nothing written.
    g.SetCells(9, 9, "x");
    g.SetCells(-1, 0, "x");
    QCOMPARE(g.Cells(9, 9), std::string());
    QCOMPARE(g.Cells(-1, 0), std::string());
    QCOMPARE(g.HintCell(-5, 99), std::string());
}

// ---- sorting -------------------------------------------------------------------

void TestAlignGridDaten::sorting() {
    // Column 1 the key, with duplicates; each row carries its entry, hint
    // and a tag in column 2 that names the row it came from.
    const std::vector<std::string> schluessel = {"b", "a", "\xE4", "c", "a", "b", "Z", "b", "a"};
    // Both directions run over the same keys, so an order that comes out right by chance in one of
    // them is caught in the other.
    for (bool aufwaerts : {true, false}) {
        TAlignGridDaten g;
        g.SetColCount(3);
        g.SetRowCount(static_cast<int>(schluessel.size()) + 1);
        for (std::size_t i = 0; i < schluessel.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            g.SetCells(1, r, schluessel[i]);
            g.SetCells(2, r, "row" + std::to_string(r));
            g.SetHintCell(2, r, "hint" + std::to_string(r));
            // The entries are computed from the row number, odd rows right and even rows centred.
            // The expected value after the sort then follows from the tag alone, without a second
            // table.
            g.SetAlignRow(r, r % 2 ? alRight : alCenter);
            g.SetEditCell(1, r, r % 3 == 0);
        }
        // Row 3 holds the greatest key. Going up it ends in row 9 and going down in row 1, so the
        // current row has to move in both runs.
        g.SetColRow(1, 3);
        // The arguments are the key column, the first and last row of the range, true for sorting
        // rows, and the direction. Starting at 1 leaves the fixed row out.
        g.SortColRow(1, 1, g.RowCount() - 1, true, aufwaerts);
        // A multiset keeps duplicates, so a key that was lost or copied over another one shows up
        // even where the order looks right.
        std::multiset<std::string> gesehen;
        for (int r = 1; r < g.RowCount(); ++r) {
            gesehen.insert(g.Cells(1, r));
            if (r > 1) {
                // Equal neighbours are accepted in both directions. The test demands no particular
                // order among equal keys and identifies those rows by their tag.
                const t_relation rel = TAlignGridDaten::VergleicheTexte(g.Cells(1, r - 1), g.Cells(1, r));
                QVERIFY(rel == rel_equal || rel == (aufwaerts ? rel_less : rel_greater));
            }
            // The row's tag names where it was; everything of it came along.
            const int alt = std::stoi(g.Cells(2, r).substr(3));
            QCOMPARE(g.Cells(1, r), schluessel[alt - 1]);
            QCOMPARE(g.HintCell(2, r), "hint" + std::to_string(alt));
            QCOMPARE(g.AlignRow(r), alt % 2 ? alRight : alCenter);
            QCOMPARE(g.GetEditCell(1, r), alt % 3 == 0);
            if (alt == 3) QCOMPARE(g.Row(), r);   // Row follows its row
        }
        QCOMPARE(gesehen, std::multiset<std::string>(schluessel.begin(), schluessel.end()));
        // Byte order: "Z" < "a" < "b" < "c" < "ä".
        QCOMPARE(g.Cells(1, aufwaerts ? 1 : g.RowCount() - 1), std::string("Z"));
        QCOMPARE(g.Cells(1, aufwaerts ? g.RowCount() - 1 : 1), std::string("\xE4"));
    }

    // Columns by a row; the fixed column left out of the range stays.
    TAlignGridDaten g;
    g.SetColCount(5);
    const char* werte[] = {"fix", "d", "a", "c", "b"};
    for (int c = 0; c < 5; ++c) g.SetCells(c, 2, werte[c]);
    g.SetAlignCol(2, alCenter);
    // Here the key is row 2 and false means that columns are moved. The range 1 to 4 leaves out
    // column 0, which keeps "fix" in front.
    g.SortColRow(2, 1, 4, false, true);
    QCOMPARE(g.SaveToStream(',', {0, 2, 4, 2}), std::string("fix,a,b,c,d,\r\n"));
    // The "a" was in column 2 together with the centred entry, and both arrive in column 1.
    QCOMPARE(g.AlignCol(1), alCenter);

    // An ordered table of many rows sorts in good time and stays ordered.
    TAlignGridDaten gross;
    gross.SetColCount(2);
    gross.SetRowCount(20001);
    // The offset gives all keys six digits, 100001 to 120000, so byte order and number order
    // agree. Input that is already sorted is the slow case for a simple quicksort that takes its
    // pivot from one end.
    for (int r = 1; r <= 20000; ++r) gross.SetCells(1, r, std::to_string(100000 + r));
    gross.SortColRow(1, 1, 20000, true, true);
    for (int r = 1; r <= 20000; ++r) QCOMPARE(gross.Cells(1, r), std::to_string(100000 + r));
}

void TestAlignGridDaten::sortingWithComparers() {
    TAlignGridDaten g;
    g.SetColCount(2);
    g.SetRowCount(7);
    // Sorted as texts these would put "10" and "100" before "9", so a comparer that is ignored
    // gives a visibly different result.
    const char* zahlen[] = {"10", "9", "100", "-1", "9", "0"};
    for (int r = 1; r < 7; ++r) g.SetCells(1, r, zahlen[r - 1]);
    // The comparer receives positions and not texts, and reads the grid at the moment it is
    // called. The positions must therefore fit the grid as it stands then.
    const auto numerisch = [&g](int key, int a, int b) {
        const int x = std::stoi(g.Cells(key, a)), y = std::stoi(g.Cells(key, b));
        return x > y ? rel_greater : (x < y ? rel_less : rel_equal);
    };
    g.SortColRow(1, 1, 6, true, true, numerisch);
    // With one column per line each value is followed by the separator, here a space, before the
    // line end.
    QCOMPARE(g.SaveToStream(' ', {1, 1, 1, 6}), std::string("-1 \r\n0 \r\n9 \r\n9 \r\n10 \r\n100 \r\n"));
    // A comparer that never says equal neither hangs nor leaves the range.
    g.SortColRow(1, 1, 6, true, true, [](int, int, int) { return rel_less; });
    // The opposite contradiction: always greater, while sorting down. For both runs the resulting
    // order is left open, and what is checked is that all six texts are still there.
    g.SortColRow(1, 1, 6, true, false, [](int, int, int) { return rel_greater; });
    std::multiset<std::string> m;
    for (int r = 1; r < 7; ++r) m.insert(g.Cells(1, r));
    QCOMPARE(m, std::multiset<std::string>(std::begin(zahlen), std::end(zahlen)));
    // A write below the start of the range would have to show up outside the data rows, where the
    // grid was empty from the start.
    QCOMPARE(g.Cells(0, 0), std::string());
}

// ---- stored form ------------------------------------------------------------------

void TestAlignGridDaten::formGoldenPropCell() {
    // The list 0 0 1 2 3 1 0: cell (0, 0), align centre, not editable.
    const std::string propCell =
        B({{8}, "PropCell", {0x01, 0x02, 0x00, 0x02, 0x00, 0x02, 0x01, 0x02, 0x02, 0x02, 0x03, 0x02, 0x01,
                             0x02, 0x00, 0x00}});
    // In the list above, 01 opens it and each 02 announces a one-byte number. The numbers read:
    // column 0, row 0, field 1 with value 2 (centre), field 3 with value 1 (not editable), field 0
    // to end the entry. The last 00 closes the list.
    TAlignGridDaten g;
    g.SetAlignCell(0, 0, alCenter);
    g.SetEditCell(0, 0, false);
    std::string form;
    QVERIFY(g.WriteForm(form));
    // PropCell is filled, so it is left out of the empty lists that follow. The final zero is an
    // empty property name and ends the form.
    QCOMPARE(Hex(form), Hex(propCell + LeereListen(false) + B({{0}})));

    TAlignGridDaten gelesen;
    std::string fehler;
    // The form read here holds just PropCell. Lists that are absent must be accepted and count as
    // empty.
    QVERIFY2(gelesen.ReadForm(propCell + B({{0}}), &fehler), fehler.c_str());
    QCOMPARE(gelesen.GetAlignCell(0, 0), alCenter);
    QCOMPARE(gelesen.GetEditCell(0, 0), false);
    // A cell without an entry still answers with the grid's default, so the false value belongs to
    // cell (0, 0) alone.
    QCOMPARE(gelesen.GetEditCell(1, 1), true);
}

void TestAlignGridDaten::formGoldenEntries() {
    struct TFall {
        const char* name;
        std::function<void(TAlignGridDaten&)> setze;
        std::string erwartet;   // the property, replacing its empty form
        const char* ersetzt;    // which empty list it stands for ("" = put first)
    };
    // A short string has one length byte and ends at 255. With 300 characters the writer must
    // switch to type 12, whose length takes four bytes: 2C 01 00 00 is 44 + 256 = 300.
    const std::string hint300(300, 'h');
    const std::vector<TFall> faelle = {
        {"font entry",
         [](auto& g) {
             // The fields are expected in the order colour, height, name, pitch, style, and
             // numbers take the smallest type that fits. Colour 255 is beyond a signed byte and
             // needs two bytes after a 3, height -13 fits into one as F3, and bold with italic
             // gives 3.
             TMyFont f;
             f.Color = clRed;
             f.Height = -13;
             f.Name = "Arial";
             f.Pitch = fpVariable;
             f.Style = fsBold | fsItalic;
             g.SetFontCol(2, f);
         },
         B({N("PropCol"), {1, 2, 2}, {2, 6}, {3, 0xFF, 0x00}, {2, 0xF3}, {6}, N("Arial"), {2, 1}, {2, 3},
            {2, 0}, {0}}),
         "PropCol"},
        {"system colour as $FF000000 + index",
         [](auto& g) { g.SetColorRow(3, clBtnFace); },
         B({N("PropRow"), {1, 2, 3}, {2, 4}, {4, 0x0F, 0x00, 0x00, 0xFF}, {2, 0}, {2, 0}, {0}}), "PropRow"},
        {"selected brush and wrap in a fixed column",
         [](auto& g) {
             // Field 2 carries the wrap value 2 and field 5 the selection brush. Its colour needs
             // four bytes, low byte first, so 0x123456 becomes 56 34 12 00, followed by the style
             // 7.
             TCellProperties e;
             e.Wordwrap = ww_ellipsis;
             e.SelectedBrush = TMyBrush{0x123456, bsDiagCross};
             g.SetEintrag(TListe::FixedCol, 1, e);
         },
         B({N("PropFixedCol"), {1, 2, 1}, {2, 2, 2, 2}, {2, 5}, {4, 0x56, 0x34, 0x12, 0x00}, {2, 7}, {2, 0},
            {0}}),
         "PropFixedCol"},
        {"hint over 255 bytes", [&](auto& g) { g.SetHintCell(1, 2, hint300); },
         B({N("HintCell"), {1, 2, 1, 2, 2}, {12, 0x2C, 0x01, 0, 0}, hint300, {0}}), ""},
        {"an entry whose fields are all unset is not written",
         [](auto& g) {
             // Two ways to an entry without content: one field set and then unset, and an empty
             // entry put in directly. Neither may leave a trace in the form.
             g.SetAlignRow(2, alCenter);
             g.SetAlignRow(2, alDefault);
             g.SetEintrag(TListe::FixedRow, 1, TCellProperties());
         },
         "", ""},
        {"entries outside the grid are not written",
         [](auto& g) {
             // The grid has its default size of 5 x 5, so column 7 and row 9 do not exist. Their
             // entries must not reach a form that would be loaded into the same size.
             g.SetAlignCol(7, alCenter);
             g.SetAlignCell(1, 9, alCenter);
         },
         "", ""},
    };
    for (const TFall& f : faelle) {
        TAlignGridDaten g;
        f.setze(g);
        // Starts from the form of an untouched grid and changes the one place the case is about,
        // so anything else the writer adds makes the comparison fail.
        std::string erwartet = LeereListen() + B({{0}});
        if (*f.ersetzt) {
            const std::string leer = N(f.ersetzt) + B({{1, 0}});
            erwartet.replace(erwartet.find(leer), leer.size(), f.erwartet);
        } else {
            // HintCell is written before the entry lists. Cases that expect nothing pass an empty
            // text here and are left with the untouched grid's form.
            erwartet = f.erwartet + erwartet;
        }
        std::string form;
        QVERIFY(g.WriteForm(form));
        QVERIFY2(form == erwartet, qPrintable(QString::fromLatin1(f.name) + "\n" +
                                             QString::fromStdString(Hex(form)) + "\n" +
                                             QString::fromStdString(Hex(erwartet))));
        // Read into a fresh grid and written again: the same bytes.
        TAlignGridDaten h;
        // The second grid has the default size like the first, so a repeated write can differ just
        // by what the reader lost or changed.
        QVERIFY(h.ReadForm(form));
        std::string nochmal;
        QVERIFY(h.WriteForm(nochmal));
        QVERIFY2(nochmal == form, f.name);
    }
}

void TestAlignGridDaten::formPublishedAndTexts() {
    TAlignGridDaten g;
    g.SetColCount(4);
    g.SetRowCount(3);
    g.SetFixedCols(0);
    // Options are stored as the names of the set members. goEditing and goTabs are added to the
    // standard set, and all the names, old and new, appear in the form.
    g.SetOptions(kStandardOptions | goEditing | goTabs);
    g.SetAlignment(alCenter);
    g.SetEditable(false);
    g.SetAutoEditNextCell(true);
    g.SetAfterLastCellEdit(lc_stop);
    g.SetGridLineWidth(2);
    // The texts become part of the form through this switch, independently of the cells being
    // filled.
    g.SetCellsStored(true);
    g.SetCells(0, 0, "Datum");
    g.SetCells(3, 2, "1,5");
    std::string form;
    QVERIFY(g.WriteForm(form));
    // Properties come in a fixed order, and the unchanged FixedRows is not written at all.
    // Booleans have no value byte: type 8 is false and 9 is true. Cells lists column, row and text
    // for each filled cell, so just two of the twelve appear.
    const std::string erwartet =
        B({N("ColCount"), {2, 4}, N("RowCount"), {2, 3}, N("FixedCols"), {2, 0}, N("Options"), {11},
           N("goFixedVertLine"), N("goFixedHorzLine"), N("goVertLine"), N("goHorzLine"), N("goRangeSelect"),
           N("goEditing"), N("goTabs"), {0}, N("Alignment"), {7}, N("alCenter"), N("Editable"), {8},
           N("AutoEditNextCell"), {9}, N("AfterLastCellEdit"), {7}, N("lc_stop"), N("GridLineWidth"), {2, 2},
           N("Cells"), {1, 2, 0, 2, 0, 6}, N("Datum"), {2, 3, 2, 2, 6}, N("1,5"), {0}, LeereListen(), {0}});
    QCOMPARE(Hex(form), Hex(erwartet));
    TAlignGridDaten h;
    QVERIFY(h.ReadForm(form));
    // The picture covers texts and current cell, and the comparisons after it name the single
    // property that went wrong if the bytes do not help.
    QCOMPARE(Bild(h), Bild(g));
    QCOMPARE(h.Alignment(), alCenter);
    QCOMPARE(h.AfterLastCellEdit(), lc_stop);
    QCOMPARE(h.Options(), g.Options());
    // Loaded texts fill every cell of the grid: a cell the form does not
    // name is emptied.
    TAlignGridDaten k;
    k.SetCells(1, 1, "alt");
    QVERIFY(k.ReadForm(form));
    QCOMPARE(k.Cells(1, 1), std::string());
    QCOMPARE(k.Cells(3, 2), std::string("1,5"));
}

void TestAlignGridDaten::formLegacyProperties() {
    struct TFall {
        const char* name;
        // The bytes of the value alone; the loop puts the property name before it and the end of
        // the form after it.
        std::string wert;
        std::function<bool(const TAlignGridDaten&)> pruefe;
    };
    // The numbers are wider than needed, colour and style in four bytes each, and must be read by
    // their type byte. Of the style 0x0101 just the low part counts, which gives plain bold.
    const std::string font = B({{4, 0xFF, 0, 0, 0}, {2, -12 & 0xFF}, {6}, N("Courier"), {2, 2}, {4, 0x01, 0x01, 0, 0}});
    // Takes a pointer and tests it first, so a missing entry or an entry without a font fails the
    // case instead of crashing the test.
    const auto fontOk = [](const TCellProperties* e) {
        return e && e->Font && e->Font->Color == 255 && e->Font->Height == -12 && e->Font->Name == "Courier" &&
               e->Font->Pitch == fpFixed && e->Font->Style == fsBold;
    };
    const auto brushOk = [](const TCellProperties* e) {
        return e && e->Brush && e->Brush->Color == 0x00FF00 && e->Brush->Style == bsVertical;
    };
    const std::string brush = B({{4, 0, 0xFF, 0, 0}, {2, 3}});
    // The binary values are a 4-byte length and packed records with 2-byte indexes and one value
    // byte. In AlignCell 10 bytes make two records of 5: 2 0 3 0 2 is cell (2, 3) centred, 1 0 1 0
    // 0 is cell (1, 1) right. Column and row lists use records of 3 bytes; row 16 is kept although
    // the grid has 5 rows.
    const std::vector<TFall> faelle = {
        {"AlignCell", B({{10, 10, 0, 0, 0}, {2, 0, 3, 0, 2}, {1, 0, 1, 0, 0}}),
         [](auto& g) { return g.AlignCell(2, 3) == alCenter && g.AlignCell(1, 1) == alRight; }},
        {"AlignCol", B({{10, 3, 0, 0, 0}, {2, 0, 2}}), [](auto& g) { return g.AlignCol(2) == alCenter; }},
        {"FixedAlignCol", B({{10, 3, 0, 0, 0}, {1, 0, 0}}),
         [](auto& g) { return g.FixedAlignCol(1) == alRight; }},
        {"AlignRow", B({{10, 6, 0, 0, 0}, {4, 0, 2, 0x10, 0, 0}}),
         [](auto& g) { return g.AlignRow(4) == alCenter && g.AlignRow(16) == alRight; }},
        {"FixedAlignRow", B({{10, 3, 0, 0, 0}, {0, 0, 2}}),
         [](auto& g) { return g.FixedAlignRow(0) == alCenter; }},
        {"EditCell", B({{10, 5, 0, 0, 0}, {2, 0, 2, 0, 0}}),
         [](auto& g) { return !g.GetEditCell(2, 2) && g.GetEditCell(2, 3); }},
        {"EditCol", B({{10, 6, 0, 0, 0}, {1, 0, 0, 2, 0, 1}}),
         [](auto& g) { return !g.GetEditCell(1, 3) && g.Eintrag(TListe::Col, 2)->Editable == 2; }},
        {"EditRow", B({{10, 3, 0, 0, 0}, {3, 0, 0}}), [](auto& g) { return !g.GetEditCell(4, 3); }},
        {"FontCell", B({{1, 2, 2, 2, 3}, font, {0}}), [&](auto& g) { return fontOk(g.ZellEintrag(2, 3)); }},
        {"FontCol", B({{1, 2, 2}, font, {0}}), [&](auto& g) { return fontOk(g.Eintrag(TListe::Col, 2)); }},
        {"FontFixedCol", B({{1, 2, 0}, font, {0}}),
         [&](auto& g) { return fontOk(g.Eintrag(TListe::FixedCol, 0)); }},
        {"FontRow", B({{1, 2, 4}, font, {0}}), [&](auto& g) { return fontOk(g.Eintrag(TListe::Row, 4)); }},
        {"FontFixedRow", B({{1, 2, 0}, font, {0}}),
         [&](auto& g) { return fontOk(g.Eintrag(TListe::FixedRow, 0)); }},
        {"BrushCell", B({{1, 2, 1, 2, 1}, brush, {0}}), [&](auto& g) { return brushOk(g.ZellEintrag(1, 1)); }},
        {"BrushCol", B({{1, 2, 3}, brush, {0}}), [&](auto& g) { return brushOk(g.Eintrag(TListe::Col, 3)); }},
        {"BrushFixedCol", B({{1, 2, 0}, brush, {0}}),
         [&](auto& g) { return brushOk(g.Eintrag(TListe::FixedCol, 0)); }},
        {"BrushRow", B({{1, 2, 2}, brush, {0}}), [&](auto& g) { return brushOk(g.Eintrag(TListe::Row, 2)); }},
        {"BrushFixedRow", B({{1, 2, 0}, brush, {0}}),
         [&](auto& g) { return brushOk(g.Eintrag(TListe::FixedRow, 0)); }},
        {"ColorCell", B({{1, 2, 2, 2, 2, 3, 0x34, 0x12, 0}}),
         [](auto& g) { return g.ColorCell(2, 2) == 0x1234; }},
        {"ColorCol", B({{1, 2, 2, 4, 0x0F, 0, 0, 0xFF, 0}}),
         [](auto& g) { return static_cast<std::uint32_t>(g.ColorCell(2, 2)) == 0xFF00000Fu; }},
        {"ColorFixedCol", B({{1, 2, 2, 2, 9, 0}}), [](auto& g) { return g.ColorCell(2, 0) == 9; }},
        {"ColorRow", B({{1, 2, 3, 2, 9, 0}}), [](auto& g) { return g.ColorCell(1, 3) == 9; }},
        {"ColorFixedRow", B({{1, 2, 3, 2, 9, 0}}), [](auto& g) { return g.ColorCell(0, 3) == 9; }},
        {"SelectedColorCell", B({{1, 2, 1, 2, 1, 2, 7, 0}}),
         [](auto& g) { return g.GetSelectedColor(1, 1) == 7; }},
        {"SelectedColorCol", B({{1, 2, 1, 2, 7, 0}}), [](auto& g) { return g.GetSelectedColor(1, 4) == 7; }},
        {"SelectedColorRow", B({{1, 2, 4, 2, 7, 0}}), [](auto& g) { return g.GetSelectedColor(3, 4) == 7; }},
    };
    for (const TFall& f : faelle) {
        TAlignGridDaten g;
        std::string fehler;
        // A fresh grid reads one old property at a time, so an effect can come from no other
        // property.
        QVERIFY2(g.ReadForm(N(f.name) + f.wert + B({{0}}), &fehler), qPrintable(QString(f.name) + ": " + fehler.c_str()));
        QVERIFY2(f.pruefe(g), f.name);
        // Never written back under the old names.
        std::string form;
        QVERIFY(g.WriteForm(form));
        // What was read has been turned into entries and is written through the Prop lists, which
        // makes the conversion a one-way step.
        QVERIFY2(form.find(N(f.name)) == std::string::npos, f.name);
    }
}

void TestAlignGridDaten::formSkipsUnknownProperties() {
    // The reader knows none of these names and has to find the end of each value from its type
    // byte alone. One wrong length would make it take value bytes for the next name, and
    // everything after that would be misread.
    const std::string unbekannt = B({
        N("Left"), {2, 8},                                     // int8
        N("Top"), {3, 0x10, 0x27},                             // int16
        N("Tag"), {4, 1, 2, 3, 4},                             // int32
        N("Ext"), {5, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F},     // extended
        N("Name"), {6}, N("Grid1"),                            // string
        N("Align"), {7}, N("alClient"),                        // ident
        N("Ctl3D"), {8}, N("ParentFont"), {9},                 // false, true
        N("Data"), {10, 3, 0, 0, 0, 1, 2, 3},                  // binary
        N("Anchors"), {11}, N("akLeft"), N("akTop"), {0},      // set
        N("Long"), {12, 2, 0, 0, 0}, "ab",                     // long string
        N("PopupMenu"), {13},                                  // nil
        N("Single"), {15, 0, 0, 0x80, 0x3F},                   // single
        N("Curr"), {16, 1, 2, 3, 4, 5, 6, 7, 8},               // currency
        N("Date"), {17, 1, 2, 3, 4, 5, 6, 7, 8},               // date
        N("ImeName"), {18, 2, 0, 0, 0, 'A', 0, 'B', 0},        // UTF-16
        N("Big"), {19, 1, 2, 3, 4, 5, 6, 7, 8},                // int64
        N("Utf"), {20, 3, 0, 0, 0, 'x', 'y', 'z'},             // UTF-8
        N("Dbl"), {21, 1, 2, 3, 4, 5, 6, 7, 8},                // double
        N("ColWidths"), {1, 2, 64, 3, 0x10, 0x01, 1, 2, 5, 0, 0},   // nested lists
        N("ImeMode"), {7}, N("imDontCare"),
    });
    TAlignGridDaten g;
    std::string fehler;
    // A known property comes last. It can be found just if every value before it was skipped to
    // the exact byte.
    QVERIFY2(g.ReadForm(unbekannt + N("AlignCol") + B({{10, 3, 0, 0, 0, 1, 0, 2}, {0}}), &fehler),
             fehler.c_str());
    QCOMPARE(g.AlignCol(1), alCenter);
}

void TestAlignGridDaten::formStringsInOtherEncodings() {
    // "Grüße €" as UTF-16 and as UTF-8; a character outside the code page
    // becomes '?'.
    const std::string utf16 = B({{18, 8, 0, 0, 0}, {'G', 0, 'r', 0, 0xFC, 0, 0xDF, 0, 'e', 0, ' ', 0, 0xAC, 0x20,
                                                   0x3A, 0x04}});
    // This length counts bytes: 2 for G and r, 4 for the two umlaut characters, 2 for e and the
    // space, 3 for the euro sign and 2 for the last letter make 13. The UTF-16 length above counts
    // 8 units of two bytes. The literal is split before the e because it would otherwise be read
    // as part of the hex escape.
    const std::string utf8 = B({{20, 13, 0, 0, 0}, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\xD0\xBA"});
    for (const std::string& text : {utf16, utf8}) {
        TAlignGridDaten g;
        std::string fehler;
        // The first zero closes the HintCell list, the second ends the property list.
        QVERIFY2(g.ReadForm(N("HintCell") + B({{1, 2, 1, 2, 1}, text, {0}, {0}}), &fehler), fehler.c_str());
        // Both encodings must end as the same single-byte text: FC and DF for the umlaut
        // characters, 80 for the euro sign as in Windows-1252.
        QCOMPARE(g.HintCell(1, 1), std::string("Gr\xFC\xDF" "e \x80?"));
        // Loading a hint also switches on its storage, so the hint is not lost when the grid is
        // written again.
        QVERIFY(g.HintsStored());
    }
}

void TestAlignGridDaten::formRoundTrip() {
    TAlignGridDaten g;
    g.SetColCount(15);
    g.SetRowCount(11);
    g.SetFixedCols(0);
    g.SetFixedRows(2);
    g.SetFixedColor(clYellow);
    g.SetSelectedCellColor(0x800000);
    // Visits columns 0, 4, 8 and 12. Hints and colours sit there, while the editing entries go to
    // the neighbours 1, 5, 9 and 13, so entries with different fields set alternate.
    for (int c = 0; c < 15; c += 4) {
        g.SetHintCell(c, 3, "Dauerstufe");
        g.SetColorCol(c, clBtnFace);
        g.SetEditCol(c + 1 < 15 ? c + 1 : c, true);
    }
    // The grid says no while some columns say yes. Both have to survive separately; storing the
    // effective value would lose the difference.
    g.SetEditable(false);
    g.SetAlignRow(10, alRight);
    g.SetFontCell(2, 2, TMyFont{0x00AABBCC, 14, "Times New Roman", fpVariable, fsUnderline | fsStrikeOut});
    TCellProperties e;
    // A selection font that is set but holds default values is not the same as one that is unset,
    // and the form has to keep that difference.
    e.SelectedFont = TMyFont();
    e.Brush = TMyBrush{clRed, bsBDiagonal};
    g.SetEintrag(TListe::FixedRow, 1, e);
    g.SetCellsStored(true);
    g.SetCells(0, 0, "t");
    // The text in the last cell is longer than a short string can hold, so the long form is tested
    // inside the Cells list too.
    g.SetCells(14, 10, std::string(400, 'x'));
    g.SetNextCellTab(nc_upleft);
    g.SetShowCellHints(false);
    std::string eins, zwei;
    QVERIFY(g.WriteForm(eins));
    TAlignGridDaten h;
    std::string fehler;
    // The sizes come from the form itself: h starts as a default grid and must have grown before
    // entries and texts for column 14 or row 10 are of use.
    QVERIFY2(h.ReadForm(eins, &fehler), fehler.c_str());
    QVERIFY(h.WriteForm(zwei));
    QCOMPARE(Hex(zwei), Hex(eins));
    QCOMPARE(Bild(h), Bild(g));
    QCOMPARE(h.HintCell(8, 3), std::string("Dauerstufe"));
    QCOMPARE(h.NextCellTab(), nc_upleft);
    QVERIFY(!h.ShowCellHints());
}

void TestAlignGridDaten::formReadErrorsLeaveTheGrid() {
    // Each form breaks one rule. Indexes end at 65535, so 4, 0, 0, 1, 0 with its 65536 is one too
    // many. Lengths such as 0x7FFFFFFF must be held against the bytes that are left. Three columns
    // with three fixed ones are valid singly and wrong together, so that check needs both values.
    const std::vector<std::pair<const char*, std::string>> faelle = {
        {"PropCell column above 65535", N("PropCell") + B({{1, 4, 0, 0, 1, 0, 2, 0, 2, 0, 0}, {0}})},
        {"PropRow index negative", N("PropRow") + B({{1, 2, 0xFF, 2, 0, 0}, {0}})},
        {"HintCell row above 65535", N("HintCell") + B({{1, 2, 1, 4, 0, 0, 1, 0, 6, 1, 'x', 0}, {0}})},
        {"Cells column above 65535", N("Cells") + B({{1, 4, 0xFF, 0xFF, 0xFF, 0x7F, 2, 1, 6, 1, 'x', 0}, {0}})},
        {"FontCol index above 65535", N("FontCol") + B({{1, 4, 0, 0, 1, 0}, {2, 0, 2, 0, 6, 0, 2, 0, 2, 0, 0}, {0}})},
        {"legacy binary not whole records", N("AlignCol") + B({{10, 4, 0, 0, 0, 1, 0, 2, 0}, {0}})},
        {"legacy cell records not whole", N("EditCell") + B({{10, 6, 0, 0, 0, 1, 0, 1, 0, 1, 0}, {0}})},
        {"legacy align beyond alDefault", N("AlignRow") + B({{10, 3, 0, 0, 0, 1, 0, 9}, {0}})},
        {"unknown tag in an entry", N("PropCol") + B({{1, 2, 1, 2, 8, 2, 0, 2, 0, 0}, {0}})},
        {"align out of range", N("PropCol") + B({{1, 2, 1, 2, 1, 2, 4, 2, 0, 0}, {0}})},
        {"brush style out of range", N("PropCol") + B({{1, 2, 1, 2, 4, 2, 0, 2, 8, 2, 0, 0}, {0}})},
        {"collection value", N("Columns") + B({{14, 0}, {0}})},
        {"unknown value type", N("Foo") + B({{22}, {0}})},
        {"cut inside a name", B({{8}, "Prop"})},
        {"cut inside a long string", N("Long") + B({{12, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}})},
        {"UTF-16 longer than the data", N("Wide") + B({{18, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}})},
        {"no end of the property list", N("AlignCol") + B({{10, 3, 0, 0, 0, 1, 0, 2}})},
        {"fixed columns not below the columns", N("ColCount") + B({{2, 3}}) + N("FixedCols") + B({{2, 3}, {0}})},
        {"ColCount beyond 65536", N("ColCount") + B({{4, 0x01, 0x00, 0x01, 0x00}, {0}})},
        {"RowCount zero", N("RowCount") + B({{2, 0}, {0}})},
        {"Alignment not a name of it", N("Alignment") + B({{7}, N("alTop"), {0}})},
        {"Options with an unknown option", N("Options") + B({{11}, N("goFoo"), {0}, {0}})},
        {"Editable not a boolean", N("Editable") + B({{2, 1}, {0}})},
        {"lists nested too deep", N("Deep") + std::string(100, '\x01') + std::string(101, '\0')},
    };
    for (const auto& [name, bytes] : faelle) {
        TAlignGridDaten g = Vorrat();
        // With the texts stored as well, the picture's form part contains everything Vorrat set
        // up.
        g.SetCellsStored(true);
        const std::string vorher = Bild(g);
        // Read after a valid property that changes the grid: it must not stay.
        const std::string form = N("PropCol") + B({{1, 2, 2, 2, 1, 2, 0, 2, 0, 0}}) + bytes;
        std::string fehler;
        QVERIFY2(!g.ReadForm(form, &fehler), name);
        // A refusal without a message is a failure too, since the caller could not say why loading
        // stopped.
        QVERIFY2(!fehler.empty(), name);
        QVERIFY2(Bild(g) == vorher, name);
    }
}

void TestAlignGridDaten::formRefusesTooLargeGrid() {
    TAlignGridDaten g;
    // The last size that can be written: with 65536 rows the highest index is 65535, the limit the
    // reader also enforces.
    g.SetRowCount(65536);
    std::string form = "alt";
    QVERIFY(g.WriteForm(form));
    g.SetRowCount(65537);
    // The old content is put back first, to see that a refused write leaves the caller's string as
    // it was, neither emptied nor half filled.
    form = "alt";
    QVERIFY(!g.WriteForm(form));
    QCOMPARE(form, std::string("alt"));
}

// ---- clipboard text ------------------------------------------------------------------

void TestAlignGridDaten::clipboardText() {
    TAlignGridDaten g;
    g.SetCells(1, 1, "a1");
    g.SetCells(2, 1, "b1");
    g.SetCells(1, 2, "a2");
    g.SetCells(2, 2, "b2");
    // The rectangle is left, top, right, bottom, with both ends included. Every cell is followed
    // by the separator, also the last one in a line.
    const std::string text = g.SaveToStream('\t', {1, 1, 2, 2});
    QCOMPARE(text, std::string("a1\tb1\t\r\na2\tb2\t\r\n"));

    TAlignGridDaten h;
    // -1 for right and bottom leaves the paste open, so the text alone decides how far it reaches.
    h.LoadFromStream(text, '\t', {1, 1, -1, -1});
    QCOMPARE(h.SaveToStream('\t', {1, 1, 2, 2}), text);
    QCOMPARE(h.ColCount(), 5);   // the trailing separator makes no column
    QCOMPARE(h.RowCount(), 5);

    struct TFall {
        const char* name;
        TGridRect rect;
        std::string erwartet;
    };
    // A small grid with one text in the first cell and one in the last. The number of separators
    // in the result then shows which columns were taken.
    TAlignGridDaten k;
    k.SetColCount(3);
    k.SetRowCount(2);
    k.SetCells(0, 0, "x");
    k.SetCells(2, 1, "z");
    // A right or bottom edge that is missing or lies before the start means the end of the grid.
    // With {1, 0, 0, -1} the right edge 0 is left of column 1, so columns 1 and 2 of both rows
    // come out, the x in column 0 not among them.
    const std::vector<TFall> faelle = {
        {"omitted right and bottom: to the end", {1, 1, -1, -1}, "\tz\t\r\n"},
        {"reversed: to the end", {1, 0, 0, -1}, "\t\t\r\n\tz\t\r\n"},
        {"negative left and top: 0", {-3, -3, 0, 0}, "x\t\r\n"},
        {"past the grid: cut to it", {2, 1, 99, 99}, "z\t\r\n"},
        {"left past the grid: nothing", {7, 0, 9, 1}, ""},
        {"top past the grid: nothing", {0, 5, 2, 9}, ""},
        {"all: (-1, -1, -1, -1)", {-1, -1, -1, -1}, "x\t\t\t\r\n\t\tz\t\r\n"},
    };
    for (const TFall& f : faelle) QVERIFY2(k.SaveToStream('\t', f.rect) == f.erwartet, f.name);
}

void TestAlignGridDaten::pasteGrowsAndEnds() {
    struct TFall {
        const char* name;
        std::string text;
        TGridRect rect;
        int colCount, rowCount;
        std::string bild;   // rows 1.. of columns 1..3 as SaveToStream with ','
    };
    // All cases start from a 5 x 5 grid. Three lines from row 4 need rows 4 to 6, which makes 7
    // rows; six fields from column 2 need columns 2 to 7, which makes 8 columns. The single-cell
    // rectangle neither grows the grid nor takes more than the first field.
    const std::vector<TFall> faelle = {
        {"three lines below the last row add rows", "p\r\nq\r\nr\r\n", {1, 4, -1, -1}, 5, 7,
         "alt,,,\r\n,,,\r\n,,,\r\np,,,\r\nq,,,\r\nr,,,\r\n"},
        {"CR only", "a\tb\rc\td\r", {1, 1, -1, -1}, 5, 5, "a,b,,\r\nc,d,,\r\n,,,\r\n,,,\r\n"},
        {"LF only, no end after the last line: its last character stays", "a\nbc\tde", {1, 1, -1, -1}, 5, 5,
         "a,,,\r\nbc,de,,\r\n,,,\r\n,,,\r\n"},
        {"an empty line moves on and writes nothing", "a\r\n\r\nb", {1, 1, -1, -1}, 5, 5,
         "a,,,\r\n,,,\r\nb,,,\r\n,,,\r\n"},
        {"a single cell limits the paste", "a\tb\r\nc\td\r\n", {2, 2, 2, 2}, 5, 5,
         "alt,,,\r\n,a,,\r\n,,,\r\n,,,\r\n"},
        {"wide lines add columns", "1\t2\t3\t4\t5\t6", {2, 1, -1, -1}, 8, 5,
         "alt,1,2,\r\n,,,\r\n,,,\r\n,,,\r\n"},
        {"an empty field empties its cell", "\tx", {1, 1, -1, -1}, 5, 5, ",x,,\r\n,,,\r\n,,,\r\n,,,\r\n"},
        {"nothing at all", "", {1, 1, -1, -1}, 5, 5, "alt,,,\r\n,,,\r\n,,,\r\n,,,\r\n"},
        {"a start past the grid appends", "z", {9, 9, -1, -1}, 6, 6,
         "alt,,,\r\n,,,\r\n,,,\r\n,,,\r\n,,,\r\n"},
    };
    for (const TFall& f : faelle) {
        TAlignGridDaten g;
        // Marks the cell most pastes start on, so an overwritten cell, an emptied one and an
        // untouched one look different in the result.
        g.SetCells(1, 1, "alt");
        TZaehler z;
        g.SetBeobachter(&z);
        g.LoadFromStream(f.text, '\t', f.rect);
        const QString name = QString::fromLatin1(f.name);
        QVERIFY2(g.ColCount() == f.colCount && g.RowCount() == f.rowCount,
                 qPrintable(name + QString(": %1 x %2").arg(g.ColCount()).arg(g.RowCount())));
        // The open bottom edge includes rows the paste has added, so their number and content are
        // checked too. Columns past 3 are covered by the column count alone.
        QVERIFY2(g.SaveToStream(',', {1, 1, 3, -1}) == f.bild,
                 qPrintable(name + "\n" + QString::fromStdString(g.SaveToStream(',', {1, 1, 3, -1}))));
        // One notice per kind of change, not one per line.
        QVERIFY2(z.zellen <= 1 && z.vorher.size() <= 2, qPrintable(name));
    }
    // A start past the grid lands in the row after the last one.
    TAlignGridDaten g;
    // The table above shows columns 1 to 3, where this text cannot be seen. The start (9, 9) is
    // pulled back to one past the end, (5, 5), and no empty rows or columns are created on the way
    // to 9.
    g.LoadFromStream("z", '\t', {9, 9, -1, -1});
    QCOMPARE(g.Cells(5, 5), std::string("z"));
}

void TestAlignGridDaten::userCutAndPasteKeepReadOnlyCells() {
    TAlignGridDaten g;
    g.SetColCount(4);
    g.SetCells(0, 0, "kopf");
    g.SetCells(1, 1, "a");
    g.SetCells(2, 1, "fest");
    // A column entry and not a grid-wide setting, so editable and read-only cells lie side by side
    // in one paste.
    g.SetEditCol(2, false);
    // Without goEditing the user changes nothing, adds no row.
    g.LoadFromStream("x\ty\tz\r\n1\r\n2\r\n3\r\n4\r\n5\r\n", '\t', {0, 0, -1, -1}, true);
    QCOMPARE(g.RowCount(), 5);
    QCOMPARE(g.Cells(0, 0), std::string("kopf"));
    g.ClearRect({1, 1, 3, 1}, true);
    QCOMPARE(g.Cells(1, 1), std::string("a"));

    // Adds to the existing options; assigning goEditing alone would switch the standard ones off.
    g.SetOptions(g.Options() | goEditing);
    // The second line lands in row 1 from column 0: the 1 meets the fixed column, the 2 goes into
    // column 1 and the 3 meets the read-only column. Skipped fields still use up their column, so
    // nothing slides to the right.
    g.LoadFromStream("x\ty\tz\r\n1\t2\t3\r\n", '\t', {0, 0, -1, -1}, true);
    QCOMPARE(g.Cells(0, 0), std::string("kopf"));   // fixed cells are never the user's
    QCOMPARE(g.Cells(1, 1), std::string("2"));
    QCOMPARE(g.Cells(2, 1), std::string("fest"));   // read-only column
    QCOMPARE(g.Cells(3, 1), std::string());
    g.ClearRect({1, 1, 3, 1}, true);
    // Of the three cells in the rectangle two are emptied, and the read-only one between them
    // keeps its text.
    QCOMPARE(g.SaveToStream(',', {1, 1, 3, 1}), std::string(",fest,,\r\n"));
    // Rows are added for the user's paste; read-only cells stay empty.
    g.LoadFromStream("1\t2\t3\r\n4\t5\t6\r\n", '\t', {1, 4, -1, -1}, true);
    QCOMPARE(g.RowCount(), 6);
    QCOMPARE(g.SaveToStream(',', {1, 5, 3, 5}), std::string("4,,6,\r\n"));
    // The program's own calls stay as they are: every cell.
    g.LoadFromStream("P\tQ", '\t', {1, 1, -1, -1});
    QCOMPARE(g.Cells(2, 1), std::string("Q"));
    g.ClearRect({0, 0, -1, -1}, false);
    QCOMPARE(g.Cells(0, 0), std::string());
}

// ---- next cell ----------------------------------------------------------------------------

void TestAlignGridDaten::nextCell() {
    // 4 x 4, one fixed row and column: data cells 1..3. Each direction from
    // an inner cell, across a wrap, and past its last cell under each
    // after-last choice (newcolrow: size afterwards).
    struct TFall {
        T_nextcell d;
        int vonC, vonR, nachC, nachR;      // an ordinary step
        int wrapC, wrapR, wrapNC, wrapNR;  // a step that wraps
        int letzteC, letzteR;              // the traversal's last cell
        int ersteC, ersteR;                // lc_first
        int neuC, neuR, neuCols, neuRows;  // lc_newcolrow
    };
    // In the first line (1, 2) steps to (2, 2) and (3, 1) wraps to (1, 2). After (3, 3) comes (1,
    // 1), or with a new row (1, 4) in a 4 x 5 grid. Directions that leave at the top or left get
    // the new row or column there: leftup ends at (1, 1) and goes on at (3, 1).
    const std::vector<TFall> faelle = {
        {nc_rightdown, 1, 2, 2, 2, 3, 1, 1, 2, 3, 3, 1, 1, 1, 4, 4, 5},
        {nc_downright, 2, 1, 2, 2, 1, 3, 2, 1, 3, 3, 1, 1, 4, 1, 5, 4},
        {nc_leftdown, 3, 2, 2, 2, 1, 1, 3, 2, 1, 3, 3, 1, 3, 4, 4, 5},
        {nc_downleft, 3, 1, 3, 2, 3, 3, 2, 1, 1, 3, 3, 1, 1, 1, 5, 4},
        {nc_leftup, 3, 3, 2, 3, 1, 3, 3, 2, 1, 1, 3, 3, 3, 1, 4, 5},
        {nc_upleft, 3, 3, 3, 2, 3, 1, 2, 3, 1, 1, 3, 3, 1, 3, 5, 4},
        {nc_rightup, 1, 3, 2, 3, 3, 3, 1, 2, 3, 1, 1, 3, 1, 1, 4, 5},
        {nc_upright, 1, 3, 1, 2, 1, 1, 2, 3, 3, 1, 1, 3, 4, 3, 5, 4},
    };
    for (const TFall& f : faelle) {
        const QString name = QString("direction %1").arg(int(f.d));
        // The plain step and the wrap are repeated under each choice, because the choice may take
        // effect just after the last cell.
        for (T_lastcell nach : {lc_stop, lc_first, lc_exit, lc_newcolrow}) {
            // Needs a fresh grid each time, as lc_newcolrow changes its size and would move the
            // last cell for the next round.
            TAlignGridDaten g;
            g.SetColCount(4);
            g.SetRowCount(4);
            TZaehler z;
            g.SetBeobachter(&z);
            int c = f.vonC, r = f.vonR;
            // c and r are the start on the way in and the target on the way out; (-1, -1) means
            // there is no next cell.
            g.NextCell(f.d, nach, c, r);
            QVERIFY2(c == f.nachC && r == f.nachR, qPrintable(name + " step"));
            c = f.wrapC, r = f.wrapR;
            g.NextCell(f.d, nach, c, r);
            QVERIFY2(c == f.wrapNC && r == f.wrapNR, qPrintable(name + " wrap"));
            c = f.letzteC, r = f.letzteR;
            g.NextCell(f.d, nach, c, r);
            const QString was = name + QString(" after last %1: (%2, %3)").arg(int(nach)).arg(c).arg(r);
            switch (nach) {
            // The counter is part of the check, because lc_stop must stay silent where lc_exit
            // with the same result asks for the focus to move on.
            case lc_stop: QVERIFY2(c == -1 && r == -1 && z.fokusWeiter == 0, qPrintable(was)); break;
            case lc_exit: QVERIFY2(c == -1 && r == -1 && z.fokusWeiter == 1, qPrintable(was)); break;
            case lc_first: QVERIFY2(c == f.ersteC && r == f.ersteR, qPrintable(was)); break;
            case lc_newcolrow:
                QVERIFY2(c == f.neuC && r == f.neuR && g.ColCount() == f.neuCols && g.RowCount() == f.neuRows,
                         qPrintable(was));
                break;
            }
        }
    }
}

void TestAlignGridDaten::nextEditCell() {
    TAlignGridDaten g;
    g.SetColCount(4);
    g.SetRowCount(3);
    g.SetEditCol(2, false);
    int c = 1, r = 1;
    // From (1, 1) the walk goes right, finds (2, 1) not editable and takes the next step by itself
    // to (3, 1).
    g.NextEditCell(c, r);   // over the read-only column
    QCOMPARE(std::make_pair(c, r), std::make_pair(3, 1));
    g.SetAfterLastCellEdit(lc_stop);
    c = 3, r = 2;
    // (3, 2) is the last cell of the grid, so the walk has nowhere to go, and it must not add a
    // row while giving up.
    g.NextEditCell(c, r);
    QCOMPARE(std::make_pair(c, r), std::make_pair(-1, -1));
    QCOMPARE(g.RowCount(), 3);
    // lc_newcolrow: one new row, and the walk stops in it.
    g.SetAfterLastCellEdit(lc_newcolrow);
    g.SetEditCol(1, false);
    c = 3, r = 2;
    g.NextEditCell(c, r);
    // The target is the first cell of the new row, although column 1 has just been made read-only.
    // Adding a row ends the search, which keeps a grid without editable cells from growing without
    // end.
    QCOMPARE(std::make_pair(c, r), std::make_pair(1, 3));
    QCOMPARE(g.RowCount(), 4);
    // Nothing editable: back at the start.
    g.SetEditable(false);
    g.SetEditCol(3, false);
    g.SetAfterLastCellEdit(lc_first);
    c = 3, r = 1;
    // With lc_first the walk goes round the whole grid. Reaching its start again is what ends it
    // when no cell qualifies.
    g.NextEditCell(c, r);
    QCOMPARE(std::make_pair(c, r), std::make_pair(3, 1));
}

void TestAlignGridDaten::tabWalk() {
    TAlignGridDaten g;
    g.SetColCount(4);
    g.SetRowCount(3);
    g.SetColRow(3, 2);
    // TabZiel computes the target and leaves the current cell to the caller, which is why the
    // tests set Col and Row before each new situation.
    QCOMPARE(g.TabZiel(false), std::make_pair(1, 1));   // lc_first
    g.SetColRow(1, 1);
    QCOMPARE(g.TabZiel(true), std::make_pair(3, 2));    // Shift+Tab backwards
    g.SetColRow(2, 1);
    g.SetTabStops(3, false);
    // From (2, 1) the next cell would be (3, 1). It is passed over, and the walk wraps to the
    // first data column of the next row.
    QCOMPARE(g.TabZiel(false), std::make_pair(1, 2));   // column 3 is no tab stop

    // No tab stop at all: the walk ends at its start.
    for (int k = 0; k < 4; ++k) g.SetTabStops(k, false);
    g.SetColRow(3, 2);
    // All cells are tried once and refused, so the answer is the cell the walk came from.
    QCOMPARE(g.TabZiel(false), std::make_pair(3, 2));

    // lc_newcolrow without a tab stop: one row per Tab, the cell stays.
    g.SetAfterLastCellTab(lc_newcolrow);
    // The last cell is left once and a row is added. The walk finds no stop in it and gives back
    // its start, instead of adding another row each time it reaches the end.
    QCOMPARE(g.TabZiel(false), std::make_pair(3, 2));
    QCOMPARE(g.RowCount(), 4);
    QCOMPARE(g.TabZiel(false), std::make_pair(3, 2));
    QCOMPARE(g.RowCount(), 5);
    // A tab stop further on in the new row is reached.
    g.SetTabStops(2, true);
    g.SetColRow(2, 4);
    // The walk passes (3, 4), adds row 5, passes (1, 5) and stops at (2, 5). Unlike the walk for
    // editing, this one goes on searching inside the new row.
    QCOMPARE(g.TabZiel(false), std::make_pair(2, 5));
    QCOMPARE(g.RowCount(), 6);
    // Backwards, the row goes in at the top; the start row moves with it.
    for (int k = 0; k < 4; ++k) g.SetTabStops(k, false);
    g.SetColRow(1, 1);
    // Going back from (1, 1) leaves the grid at the top, so the new row becomes row 1 and the
    // start cell is now (1, 2). Returning the old (1, 1) would name a cell in the new row.
    QCOMPARE(g.TabZiel(true), std::make_pair(1, 2));
    QCOMPARE(g.RowCount(), 7);
    // The current row has moved with its content, so it still matches the target returned above.
    QCOMPARE(g.Row(), 2);
}

// Starts the tests with a core application and no GUI, so the grid data has to work without
// widgets or a display. The include after it is needed because the Q_OBJECT class is declared in a
// source file and not in a header.
QTEST_GUILESS_MAIN(TestAlignGridDaten)
#include "test_aligngriddaten.moc"
