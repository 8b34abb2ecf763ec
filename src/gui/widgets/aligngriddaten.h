// The aligned string grid apart from any window: the cell texts, the
// per-cell, per-column and per-row properties with their order of lookup,
// their upkeep when rows and columns are inserted, removed, moved or
// swapped, the stored form, the clipboard text, the choice of the next cell
// after Enter or Tab, and sorting. TAlignGrid (widgets/aligngrid.h) shows it
// and tells it what the user does; everything here is plain C++.
//
// Coordinates are the grid's own: column and row numbers counted from 0,
// fixed (header) rows and columns included. Texts are Windows-1252.
//
// Property entries are kept sparse (a map per list, keyed by index or by
// column and row): an entry exists once something was set in it, and
// reading never creates one. Colours keep the stored form's values: a
// system colour set by the program is kept as $FF000000 + index (see
// FormFarbe), a colour read from a stored form as it was read.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/colorconv.h"

namespace px {

enum TMyAlign : std::uint8_t { alRight, alLeft, alCenter, alDefault };
enum T_Wordwrap : std::uint8_t { ww_none, ww_wordwrap, ww_ellipsis, ww_default };
// The first word is the step, the second the direction of the wrap.
enum T_nextcell : std::uint8_t {
    nc_rightdown, nc_downright, nc_leftdown, nc_downleft, nc_leftup, nc_upleft, nc_rightup, nc_upright
};
enum T_lastcell : std::uint8_t { lc_newcolrow, lc_stop, lc_first, lc_exit };
enum t_relation : std::uint8_t { rel_greater, rel_equal, rel_less };

enum TBrushStyle : std::uint8_t {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};
enum TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };
inline constexpr std::uint8_t fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

// A colour as the stored form keeps it: a system colour is $FF000000 +
// index; any other value unchanged.
constexpr TColor FormFarbe(TColor c) {
    return (static_cast<std::uint32_t>(c) & 0xFFFFFF00u) == 0x80000000u
               ? static_cast<TColor>(0xFF000000u | (static_cast<std::uint32_t>(c) & 0xFFu))
               : c;
}

// A font: colour, height (negative: the character height in pixels;
// positive: the cell height), name, pitch and style bits (fsBold ...).
struct TMyFont {
    TColor Color = FormFarbe(clWindowText);
    std::int32_t Height = -11;
    std::string Name = "MS Sans Serif";
    TFontPitch Pitch = fpDefault;
    std::uint8_t Style = 0;
    bool operator==(const TMyFont&) const = default;
};

struct TMyBrush {
    TColor Color = FormFarbe(clWindow);
    TBrushStyle Style = bsSolid;
    bool operator==(const TMyBrush&) const = default;
};

// The settings of one cell, column, row, fixed column or fixed row; every
// field may be unset (inherit).
struct TCellProperties {
    std::optional<TMyBrush> Brush;
    std::optional<TMyBrush> SelectedBrush;   // only its colour is used
    std::optional<TMyFont> Font;
    std::optional<TMyFont> SelectedFont;     // only its colour is used
    TMyAlign Align = alDefault;
    T_Wordwrap Wordwrap = ww_default;
    std::uint8_t Editable = 0;               // 0 inherit, 1 no, 2 yes

    bool IsEmpty() const;
    // With a source a copy of it, without one every field unset.
    void Assign(const TCellProperties* source);
    bool operator==(const TCellProperties&) const = default;
};

struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

using TGridOptions = std::uint32_t;
enum TGridOption : TGridOptions {
    goFixedVertLine = 1u << 0, goFixedHorzLine = 1u << 1, goVertLine = 1u << 2,
    goHorzLine = 1u << 3, goRangeSelect = 1u << 4, goDrawFocusSelected = 1u << 5,
    goRowSizing = 1u << 6, goColSizing = 1u << 7, goRowMoving = 1u << 8, goColMoving = 1u << 9,
    goEditing = 1u << 10, goTabs = 1u << 11, goRowSelect = 1u << 12,
    goAlwaysShowEditor = 1u << 13, goThumbTracking = 1u << 14,
};
inline constexpr TGridOptions kStandardOptions =
    goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

// The window showing the grid hears of every change, before and after
// changes of the rows and columns so it can keep its own view in step.
class TAlignGridBeobachter {
public:
    enum class TArt : std::uint8_t {
        ZeilenEinfuegen,    // A: first row, B: how many
        ZeilenEntfernen,
        SpaltenEinfuegen,
        SpaltenEntfernen,
        ZeileVerschieben,   // A: from, B: to
        SpalteVerschieben,
        Umordnen,           // texts exchanged in place (swaps, sorting)
        Neuaufbau,          // fixed rows or columns changed, a stored form read
    };
    struct TAenderung {
        TArt Art;
        int A = 0, B = 0;
    };
    virtual ~TAlignGridBeobachter() = default;
    virtual void Vorher(const TAenderung&) {}
    virtual void Nachher(const TAenderung&) {}
    virtual void VorZellen() {}                        // texts about to change in bulk (load, paste, clear)
    virtual void ZellenGeaendert(const TGridRect&) {}   // texts in this rectangle
    virtual void Neuzeichnen() {}                      // looks or settings
    virtual void AktuelleZelle() {}                    // Col or Row set here
    virtual void FokusWeiter() {}                      // lc_exit: on to the next control
};

class TAlignGridDaten {
public:
    enum class TListe : std::uint8_t { Col, Row, FixedCol, FixedRow };
    // Compares the cells (key, a) and (key, b) of a column, or of a row.
    using TCompareFunction = std::function<t_relation(int key, int a, int b)>;

    // Five columns and rows, one of each fixed.
    TAlignGridDaten();
    // A copy takes no observer with it; an assignment keeps the target's.
    TAlignGridDaten(const TAlignGridDaten&) = default;
    TAlignGridDaten& operator=(const TAlignGridDaten&) = default;
    virtual ~TAlignGridDaten() = default;

    void SetBeobachter(TAlignGridBeobachter* b) { beobachter_.p = b; }

    // ---- size and position ---------------------------------------------
    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    // At least one column; fewer columns than fixed ones take fixed ones away.
    void SetColCount(int n);
    void SetRowCount(int n);
    // Always below ColCount (RowCount).
    void SetFixedCols(int n);
    void SetFixedRows(int n);
    bool IsFixedCell(int c, int r) const { return c < fixedCols_ || r < fixedRows_; }
    bool IsDataCell(int c, int r) const {
        return c >= fixedCols_ && c < colCount_ && r >= fixedRows_ && r < rowCount_;
    }

    // The current cell, always a data cell.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCol(int c);
    void SetRow(int r);
    void SetColRow(int c, int r);

    // The cell the in-place editor is on; (-1, -1) when no cell is edited.
    int EditedCol() const { return editCol_; }
    int EditedRow() const { return editRow_; }
    void SetEditedCell(int c, int r);

    // '' outside the grid; a cell outside is never written.
    const std::string& Cells(int c, int r) const;
    void SetCells(int c, int r, std::string_view text);

    bool TabStops(int c) const;
    void SetTabStops(int c, bool on);
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions o);

    // ---- grid defaults --------------------------------------------------
    TMyAlign Alignment() const { return alignment_; }
    void SetAlignment(TMyAlign a);
    T_Wordwrap Wordwrap() const { return wordwrap_; }
    void SetWordwrap(T_Wordwrap w);
    bool Editable() const { return editable_; }
    void SetEditable(bool e);
    TColor Color() const { return color_; }   // background of the data cells
    void SetColor(TColor c);
    // Also the fixed brush's colour.
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor c);
    TColor SelectedCellColor() const { return selectedCellColor_; }
    void SetSelectedCellColor(TColor c);
    TColor SelectedFontColor() const { return selectedFontColor_; }
    void SetSelectedFontColor(TColor c);
    // The grid's font and the font of fixed cells; the window sets both
    // from its own font.
    const TMyFont& Font() const { return font_; }
    void SetFont(const TMyFont& f);
    const TMyFont& FixedFont() const { return fixedFont_; }
    void SetFixedFont(const TMyFont& f);
    TMyBrush Brush() const { return {color_, bsSolid}; }
    const TMyBrush& FixedBrush() const { return fixedBrush_; }
    void SetFixedBrush(const TMyBrush& b);

    // Published switches kept here so that the stored form holds them; the
    // window acts on them.
    struct TSchalter {
        bool ShowCellHints = true;
        bool SelectEditText = true;
        bool EditMultiline = false;
        bool AutoEditNextCell = false;
        T_nextcell NextCellEdit = nc_rightdown;
        T_nextcell NextCellTab = nc_rightdown;
        T_lastcell AfterLastCellEdit = lc_newcolrow;
        T_lastcell AfterLastCellTab = lc_first;
        bool DrawSelection = true;
        bool AutoAdjustLastCol = false;
        int GridLineWidth = 1;
        bool RedrawWhileScroll = false;
        bool ClipboardCommands = true;
        bool operator==(const TSchalter&) const = default;
    };
    const TSchalter& Schalter() const { return schalter_; }
    void SetSchalter(const TSchalter& s);
    bool ShowCellHints() const { return schalter_.ShowCellHints; }
    bool SelectEditText() const { return schalter_.SelectEditText; }
    bool EditMultiline() const { return schalter_.EditMultiline; }
    bool AutoEditNextCell() const { return schalter_.AutoEditNextCell; }
    T_nextcell NextCellEdit() const { return schalter_.NextCellEdit; }
    T_nextcell NextCellTab() const { return schalter_.NextCellTab; }
    T_lastcell AfterLastCellEdit() const { return schalter_.AfterLastCellEdit; }
    T_lastcell AfterLastCellTab() const { return schalter_.AfterLastCellTab; }
    bool DrawSelection() const { return schalter_.DrawSelection; }
    bool AutoAdjustLastCol() const { return schalter_.AutoAdjustLastCol; }
    int GridLineWidth() const { return schalter_.GridLineWidth; }
    bool RedrawWhileScroll() const { return schalter_.RedrawWhileScroll; }
    bool ClipboardCommands() const { return schalter_.ClipboardCommands; }
    void SetShowCellHints(bool v) { Schalte(&TSchalter::ShowCellHints, v); }
    void SetSelectEditText(bool v) { Schalte(&TSchalter::SelectEditText, v); }
    void SetEditMultiline(bool v) { Schalte(&TSchalter::EditMultiline, v); }
    void SetAutoEditNextCell(bool v) { Schalte(&TSchalter::AutoEditNextCell, v); }
    void SetNextCellEdit(T_nextcell v) { Schalte(&TSchalter::NextCellEdit, v); }
    void SetNextCellTab(T_nextcell v) { Schalte(&TSchalter::NextCellTab, v); }
    void SetAfterLastCellEdit(T_lastcell v) { Schalte(&TSchalter::AfterLastCellEdit, v); }
    void SetAfterLastCellTab(T_lastcell v) { Schalte(&TSchalter::AfterLastCellTab, v); }
    void SetDrawSelection(bool v) { Schalte(&TSchalter::DrawSelection, v); }
    void SetAutoAdjustLastCol(bool v) { Schalte(&TSchalter::AutoAdjustLastCol, v); }
    void SetGridLineWidth(int v) { Schalte(&TSchalter::GridLineWidth, v); }
    void SetRedrawWhileScroll(bool v) { Schalte(&TSchalter::RedrawWhileScroll, v); }
    void SetClipboardCommands(bool v) { Schalte(&TSchalter::ClipboardCommands, v); }

    // ---- entries --------------------------------------------------------
    const TCellProperties* Eintrag(TListe l, int index) const;
    const TCellProperties* ZellEintrag(int c, int r) const;
    // Replaces the entry (an empty one removes it).
    void SetEintrag(TListe l, int index, const TCellProperties& e);
    void SetZellEintrag(int c, int r, const TCellProperties& e);

    // The indexed properties. Setting one creates its entry; a font or
    // brush created so starts as the grid's Font or Brush.
    TMyAlign AlignCell(int c, int r) const;
    TMyAlign AlignCol(int i) const { return Align(TListe::Col, i); }
    TMyAlign FixedAlignCol(int i) const { return Align(TListe::FixedCol, i); }
    TMyAlign AlignRow(int i) const { return Align(TListe::Row, i); }
    TMyAlign FixedAlignRow(int i) const { return Align(TListe::FixedRow, i); }
    void SetAlignCell(int c, int r, TMyAlign a);
    void SetAlignCol(int i, TMyAlign a) { SetAlign(TListe::Col, i, a); }
    void SetFixedAlignCol(int i, TMyAlign a) { SetAlign(TListe::FixedCol, i, a); }
    void SetAlignRow(int i, TMyAlign a) { SetAlign(TListe::Row, i, a); }
    void SetFixedAlignRow(int i, TMyAlign a) { SetAlign(TListe::FixedRow, i, a); }

    void SetWordwrapCell(int c, int r, T_Wordwrap w);
    void SetWordwrapCol(int i, T_Wordwrap w);
    void SetWordwrapRow(int i, T_Wordwrap w);

    void SetEditCell(int c, int r, bool on);
    void SetEditCol(int i, bool on);
    void SetEditRow(int i, bool on);

    // The entry's font or brush, or the one a new entry would start with.
    TMyFont FontCell(int c, int r) const;
    TMyFont FontCol(int i) const { return FontIn(TListe::Col, i); }
    TMyFont FontFixedCol(int i) const { return FontIn(TListe::FixedCol, i); }
    TMyFont FontRow(int i) const { return FontIn(TListe::Row, i); }
    TMyFont FontFixedRow(int i) const { return FontIn(TListe::FixedRow, i); }
    void SetFontCell(int c, int r, const TMyFont& f);
    void SetFontCol(int i, const TMyFont& f) { SetFontIn(TListe::Col, i, f); }
    void SetFontFixedCol(int i, const TMyFont& f) { SetFontIn(TListe::FixedCol, i, f); }
    void SetFontRow(int i, const TMyFont& f) { SetFontIn(TListe::Row, i, f); }
    void SetFontFixedRow(int i, const TMyFont& f) { SetFontIn(TListe::FixedRow, i, f); }
    TMyBrush BrushCell(int c, int r) const;
    TMyBrush BrushCol(int i) const { return BrushIn(TListe::Col, i); }
    TMyBrush BrushFixedCol(int i) const { return BrushIn(TListe::FixedCol, i); }
    TMyBrush BrushRow(int i) const { return BrushIn(TListe::Row, i); }
    TMyBrush BrushFixedRow(int i) const { return BrushIn(TListe::FixedRow, i); }
    void SetBrushCell(int c, int r, const TMyBrush& b);
    void SetBrushCol(int i, const TMyBrush& b) { SetBrushIn(TListe::Col, i, b); }
    void SetBrushFixedCol(int i, const TMyBrush& b) { SetBrushIn(TListe::FixedCol, i, b); }
    void SetBrushRow(int i, const TMyBrush& b) { SetBrushIn(TListe::Row, i, b); }
    void SetBrushFixedRow(int i, const TMyBrush& b) { SetBrushIn(TListe::FixedRow, i, b); }

    // The cell's effective brush colour; the setters set the brush colour.
    TColor ColorCell(int c, int r) const { return GetCellBrush(c, r).Color; }
    void SetColorCell(int c, int r, TColor color);
    void SetColorCol(int i, TColor c) { SetColorIn(TListe::Col, i, c); }
    void SetColorFixedCol(int i, TColor c) { SetColorIn(TListe::FixedCol, i, c); }
    void SetColorRow(int i, TColor c) { SetColorIn(TListe::Row, i, c); }
    void SetColorFixedRow(int i, TColor c) { SetColorIn(TListe::FixedRow, i, c); }

    // Effective selection colour; the setters set the selected brush colour.
    TColor SelectedColorCell(int c, int r) const { return GetSelectedColor(c, r); }
    TColor SelectedColorCol(int i) const;
    TColor SelectedColorRow(int i) const;
    void SetSelectedColorCell(int c, int r, TColor color);
    void SetSelectedColorCol(int i, TColor color);
    void SetSelectedColorRow(int i, TColor color);

    // '' where none; setting one marks the hints to be stored.
    const std::string& HintCell(int c, int r) const;
    void SetHintCell(int c, int r, std::string_view hint);
    bool HintsStored() const { return hintsStored_; }
    void SetHintsStored(bool on) { hintsStored_ = on; }
    bool CellsStored() const { return cellsStored_; }
    void SetCellsStored(bool on) { cellsStored_ = on; }

    // ---- effective values: cell, column, row, then the grid default -----
    TMyAlign GetAlignCell(int c, int r) const;
    T_Wordwrap GetWordwrapCell(int c, int r) const;
    bool GetEditCell(int c, int r) const;
    const TMyFont& GetCellFont(int c, int r) const;
    TMyBrush GetCellBrush(int c, int r) const;
    TColor GetSelectedColor(int c, int r) const;
    TColor GetSelectedFontColor(int c, int r) const;

    // ---- upkeep ---------------------------------------------------------
    // An empty row at max(ARow, FixedRows) (at most the end); entries,
    // hints, texts, Row and the edited row from there on move down by one.
    void InsertRow(int ARow);
    void InsertCol(int ACol);
    // Only a data row, and never the last one left.
    void RemoveRow(int ARow);
    // A row taken out at F and put in at T (a user's drag): entries, hints,
    // texts, Row and the edited row follow. Fixed lists stay.
    void MoveRow(int F, int T);
    void MoveCol(int F, int T);
    void SwapRows(int R1, int R2);
    void SwapCols(int C1, int C2);

    // ---- clipboard text -------------------------------------------------
    // Rows Top..Bottom, each the cells Left..Right each followed by the
    // separator, then CR LF. A Right or Bottom below Left or Top, or
    // negative, is the last column or row; a negative Left or Top 0; the
    // rectangle is cut to the grid.
    std::string SaveToStream(char separator, TGridRect rect) const;
    // Lines (CR LF, LF or CR) into rows from Top, fields into columns from
    // Left; Right below Left and Bottom below Top mean no limit. Missing
    // rows and columns are added; a Left or Top past the grid starts at its
    // end. With nurEditierbar (the user's paste) only cells the user could
    // edit change, and nothing at all, not even the size, without
    // goEditing. The window hears once of the whole change.
    void LoadFromStream(std::string_view text, char separator, TGridRect rect,
                        bool nurEditierbar = false);
    // Empties the cells of the rectangle, normalised as in SaveToStream;
    // with nurEditierbar as in LoadFromStream.
    void ClearRect(TGridRect rect, bool nurEditierbar);
    // A data cell the user may edit: goEditing and GetEditCell. The user
    // never edits a fixed cell.
    bool VomAnwenderEditierbar(int c, int r) const;

    // ---- next cell --------------------------------------------------------
    // One step over the data area; past the last cell (-1, -1) and then as
    // afterLast says (lc_newcolrow inserts a row or column).
    void NextCell(T_nextcell direction, T_lastcell afterLast, int& col, int& row);
    // Steps by NextCellEdit until an editable cell, the start, (-1, -1), or
    // a change of the grid's size.
    void NextEditCell(int& col, int& row);
    // Where Tab (Shift+Tab: backwards) goes from (Col, Row): the next cell
    // in a tab-stop column. At most one row or column is added per Tab;
    // without a tab stop the cell stays.
    std::pair<int, int> TabZiel(bool rueckwaerts);

    // ---- sorting ------------------------------------------------------------
    // byColumn: rows From..To ordered by their cells in column Key, else
    // columns From..To by their cells in row Key. Without a comparer the
    // texts' byte codes decide.
    void SortColRow(int Key, int From, int To, bool ByColumn, bool Ascending,
                    const TCompareFunction& compare = {});
    // The default comparer.
    static t_relation VergleicheTexte(const std::string& a, const std::string& b);

    // ---- stored form ----------------------------------------------------
    // The grid's properties as a property list (see widgets/formstream.h):
    // size and options, the published settings that differ from their
    // defaults, then "HintCell" and "Cells" when marked to be stored, and
    // always "PropCell", "PropCol", "PropRow", "PropFixedCol",
    // "PropFixedRow". False (nothing written) when the grid has more than
    // 65536 rows or columns: no reader could take its indices.
    bool WriteForm(std::string& out) const;
    // Reads a property list written so, or by the grid's predecessor (its
    // legacy properties included); unknown properties are passed over.
    // On a fault nothing changes and the text says what and where.
    bool ReadForm(std::string_view bytes, std::string* fehler = nullptr);

protected:
    TAlignGridBeobachter* Beobachter() const { return beobachter_.p; }

private:
    using TSchluessel = std::pair<int, int>;   // (column, row)

    template <class T>
    void Schalte(T TSchalter::*feld, T wert) {
        TSchalter s = schalter_;
        s.*feld = wert;
        SetSchalter(s);
    }

    std::map<int, TCellProperties>& Liste(TListe l);
    const std::map<int, TCellProperties>& Liste(TListe l) const;
    TCellProperties& Anlegen(TListe l, int index);
    TCellProperties& AnlegenZelle(int c, int r);
    void Aufraeumen(TListe l, int index);
    void AufraeumenZelle(int c, int r);

    TMyAlign Align(TListe l, int i) const;
    void SetAlign(TListe l, int i, TMyAlign a);
    TMyFont FontIn(TListe l, int i) const;
    void SetFontIn(TListe l, int i, const TMyFont& f);
    TMyBrush BrushIn(TListe l, int i) const;
    void SetBrushIn(TListe l, int i, const TMyBrush& b);
    void SetColorIn(TListe l, int i, TColor c);

    // The field of the first entry in the lookup order that has it set:
    // feld gives a pointer to the field, or nullptr where it is unset.
    template <class F>
    auto Suche(int c, int r, F feld) const;

    void Vorher(TAlignGridBeobachter::TArt art, int a, int b);
    void Nachher(TAlignGridBeobachter::TArt art, int a, int b);
    void Geaendert(const TGridRect& r);
    void Neuzeichnen();
    void KlemmePosition();
    void EditorAusserhalb();

    void SetzeZeilen(int n);
    void SetzeSpalten(int n);
    void Tausche(bool zeilen, int a, int b);
    void Verschiebe(bool zeilen, int F, int T);
    TGridRect Normiert(TGridRect r) const;

    friend class TAlignGridForm;   // the stored form

    std::vector<std::vector<std::string>> texte_;   // by row; a row holds up to its last set column
    std::vector<bool> tabStops_;
    int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1;
    int col_ = 1, row_ = 1;
    int editCol_ = -1, editRow_ = -1;
    TGridOptions options_ = kStandardOptions;

    TMyAlign alignment_ = alLeft;
    T_Wordwrap wordwrap_ = ww_none;
    bool editable_ = true;
    TColor color_ = FormFarbe(clWindow);
    TColor fixedColor_ = FormFarbe(clBtnFace);
    TColor selectedCellColor_ = FormFarbe(clActiveCaption);
    TColor selectedFontColor_ = clWhite;
    TMyFont font_;
    TMyFont fixedFont_;
    TMyBrush fixedBrush_{FormFarbe(clBtnFace), bsSolid};
    TSchalter schalter_;

    std::map<int, TCellProperties> colProps_, rowProps_, fixedColProps_, fixedRowProps_;
    std::map<TSchluessel, TCellProperties> cellProps_;
    std::map<TSchluessel, std::string> hints_;
    bool hintsStored_ = false;
    bool cellsStored_ = false;

    // Belongs to this object, never to a copy.
    template <class T>
    struct TEigen {
        T p{};
        TEigen() = default;
        TEigen(const TEigen&) {}
        TEigen& operator=(const TEigen&) { return *this; }
    };
    TEigen<TAlignGridBeobachter*> beobachter_;
    TEigen<int> stumm_;   // > 0 while sorting: one notice for all swaps
};

}  // namespace px
