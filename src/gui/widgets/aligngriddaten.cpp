/*
 * Holds the grid's texts, size, current and edited cell and the settings of cells, columns and
 * rows, and tells an observer of changes. Texts sit in rows that reach just as far as something
 * was stored, settings and hints in sparse maps keyed by index, so inserting, moving or swapping
 * has to rekey the maps and shift the positions along with the texts. Such changes stand between
 * Vorher and Nachher; plain settings ask for a repaint. An effective setting is searched from cell
 * to column to row, then the grid default. Cell walking, sorting and clipboard text build on these
 * parts.
 */
#include "widgets/aligngriddaten.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace px {

namespace {

using TArt = TAlignGridBeobachter::TArt;

// Cells and HintCell return this by reference where nothing is stored, so it has to outlive the
// call.
const std::string kLeer;

// New keys for a sparse list; a negative one drops the entry.
template <class K, class V, class F>
void Umschluesseln(std::map<K, V>& m, F neu) {
    // Built as a second map because the keys of a map cannot be changed in place, and a shifted
    // key could meet one not yet shifted. With an insertion at 3, the keys 2 and 3 become 2 and 4.
    std::map<K, V> aus;
    for (auto& [k, v] : m) {
        const K n = neu(k);
        if constexpr (std::is_same_v<K, int>) {
            if (n >= 0) aus.emplace(n, std::move(v));
        } else {
            // For cell keys a negative half is enough to drop the entry: a removed row takes the
            // settings of its cells along, whatever their column.
            if (n.first >= 0 && n.second >= 0) aus.emplace(n, std::move(v));
        }
    }
    m.swap(aus);
}

// An index remapped as rows (columns) move: insertion, removal, a move from
// F to T, an exchange.
int NachEinfuegen(int k, int p) { return k >= p ? k + 1 : k; }
// The removed index itself gives -1, which Umschluesseln takes as the sign to drop the entry.
int NachEntfernen(int k, int p) { return k == p ? -1 : (k > p ? k - 1 : k); }
// Has to match the std::rotate in Verschiebe. For F = 0 and T = 2 the indices 0, 1, 2, 3 become 2,
// 0, 1, 3: the moved one lands on T and those between close the gap.
int NachVerschieben(int k, int F, int T) {
    if (k == F) return T;
    if (F < T && k > F && k <= T) return k - 1;
    if (T < F && k >= T && k < F) return k + 1;
    return k;
}
int NachTausch(int k, int a, int b) { return k == a ? b : (k == b ? a : k); }

// Turns both steps round but keeps which axis runs first, so a walk there and back meets the same
// cells. If nc_rightdown wraps from the end of row 2 to the start of row 3, nc_leftup goes from
// there back to the end of row 2.
T_nextcell Umkehr(T_nextcell d) {
    switch (d) {
    case nc_rightdown: return nc_leftup;
    case nc_leftup: return nc_rightdown;
    case nc_downright: return nc_upleft;
    case nc_upleft: return nc_downright;
    case nc_leftdown: return nc_rightup;
    case nc_rightup: return nc_leftdown;
    case nc_downleft: return nc_upright;
    case nc_upright: return nc_downleft;
    }
    return d;
}

// Fields a clipboard line gives: the pieces between separators, the last
// one only when it is not empty (a trailing separator makes no column).
template <class F>
int Felder(std::string_view zeile, char sep, int hoechstens, F feld) {
    // With ';' as separator "a;b;" gives a and b, "a;;b" gives a, an empty field and b, and an
    // empty line gives none. Once hoechstens fields are out, the rest of the line is ignored. The
    // pieces are views into zeile, so feld must copy what it wants to keep.
    int n = 0;
    std::size_t start = 0;
    while (n < hoechstens) {
        const std::size_t ende = zeile.find(sep, start);
        if (ende == std::string_view::npos) {
            if (start >= zeile.size()) break;
            feld(n++, zeile.substr(start));
            break;
        }
        feld(n++, zeile.substr(start, ende - start));
        start = ende + 1;
    }
    return n;
}

std::vector<std::string_view> Zeilen(std::string_view text) {
    // CR, LF and CR LF each end a line. Blank lines inside the text are kept, so the rows below
    // them stay in place, but a break at the very end opens no further line: "a\r\n\r\nb\n" gives
    // a, an empty line and b. The views need text to stay alive.
    std::vector<std::string_view> zeilen;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t ende = text.find_first_of("\r\n", start);
        if (ende == std::string_view::npos) {
            zeilen.push_back(text.substr(start));
            break;
        }
        zeilen.push_back(text.substr(start, ende - start));
        start = ende + 1;
        // Takes CR LF as one break; otherwise a blank line would come between any two rows that
        // SaveToStream wrote.
        if (text[ende] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return zeilen;
}

}  // namespace

// ---- TCellProperties -----------------------------------------------------

bool TCellProperties::IsEmpty() const {
    // An empty entry has no effect in the search of Suche, which is why Aufraeumen may erase it. A
    // new field in TCellProperties has to be tested here too, or an entry holding just that field
    // would be lost.
    return !Brush && !SelectedBrush && !Font && !SelectedFont && Align == alDefault &&
           Wordwrap == ww_default && Editable == 0;
}

// A null source resets all fields to their defaults.
void TCellProperties::Assign(const TCellProperties* source) {
    *this = source ? *source : TCellProperties();
}

// ---- notices -----------------------------------------------------------------

TAlignGridDaten::TAlignGridDaten() : texte_(5), tabStops_(5, true) {
    // texte_ needs one entry per row and tabStops_ one per column: the accessors check an index
    // against the counts and then use it directly on these lists.
    fixedFont_ = font_;
}

// Called before the data changes, so the observer still finds the old counts and positions.
// Without an observer, or while stumm_ is raised, nothing is sent.
void TAlignGridDaten::Vorher(TArt art, int a, int b) {
    if (beobachter_.p && !stumm_.p) beobachter_.p->Vorher({art, a, b});
}

// The partner of Vorher with the same arguments, sent once texts, counts, maps and positions agree
// again.
void TAlignGridDaten::Nachher(TArt art, int a, int b) {
    if (beobachter_.p && !stumm_.p) beobachter_.p->Nachher({art, a, b});
}

// The rectangle's corners belong to it: a single cell comes as {c, r, c, r}.
void TAlignGridDaten::Geaendert(const TGridRect& r) {
    if (beobachter_.p && !stumm_.p) beobachter_.p->ZellenGeaendert(r);
}

// Unlike the notices above, a repaint request goes out even while stumm_ is raised.
void TAlignGridDaten::Neuzeichnen() {
    if (beobachter_.p) beobachter_.p->Neuzeichnen();
}

// Brings the current cell back into the data area. Needs fixedCols_ < colCount_ and fixedRows_ <
// rowCount_, since std::clamp is undefined when its lower bound lies above the upper one; the
// setters of counts and fixed parts keep to that.
void TAlignGridDaten::KlemmePosition() {
    col_ = std::clamp(col_, fixedCols_, colCount_ - 1);
    row_ = std::clamp(row_, fixedRows_, rowCount_ - 1);
}

// One coordinate out of range is enough to reset both, so the edited cell is either a whole cell
// of the grid or (-1, -1).
void TAlignGridDaten::EditorAusserhalb() {
    if (editCol_ >= colCount_ || editRow_ >= rowCount_ || editCol_ < 0 || editRow_ < 0)
        editCol_ = editRow_ = -1;
}

// ---- size and position -------------------------------------------------------

void TAlignGridDaten::SetzeZeilen(int n) {
    // Adds or cuts rows at the end. Growing cannot push a position out of range, so just the
    // shrinking branch corrects them, and does so before Nachher lets the observer read them. The
    // setting and hint maps are not touched: an entry of a cut row applies again if the grid grows
    // back.
    if (n == rowCount_) return;
    if (n > rowCount_) {
        const int alt = rowCount_;
        Vorher(TArt::ZeilenEinfuegen, alt, n - alt);
        texte_.resize(n);
        rowCount_ = n;
        Nachher(TArt::ZeilenEinfuegen, alt, n - alt);
    } else {
        const int alt = rowCount_;
        Vorher(TArt::ZeilenEntfernen, n, alt - n);
        texte_.resize(n);
        rowCount_ = n;
        KlemmePosition();
        EditorAusserhalb();
        Nachher(TArt::ZeilenEntfernen, n, alt - n);
    }
}

void TAlignGridDaten::SetzeSpalten(int n) {
    if (n == colCount_) return;
    if (n > colCount_) {
        const int alt = colCount_;
        Vorher(TArt::SpaltenEinfuegen, alt, n - alt);
        // New columns start as tab stops. The text rows need no change, because a cell beyond a
        // row's stored length reads as empty.
        tabStops_.resize(n, true);
        colCount_ = n;
        Nachher(TArt::SpaltenEinfuegen, alt, n - alt);
    } else {
        const int alt = colCount_;
        Vorher(TArt::SpaltenEntfernen, n, alt - n);
        // Rows that already end before n stay short; resizing them all would fill in empty strings
        // for nothing.
        for (auto& zeile : texte_)
            if (static_cast<int>(zeile.size()) > n) zeile.resize(n);
        tabStops_.resize(n);
        colCount_ = n;
        KlemmePosition();
        EditorAusserhalb();
        Nachher(TArt::SpaltenEntfernen, n, alt - n);
    }
}

void TAlignGridDaten::SetColCount(int n) {
    // At least one column remains.
    n = std::max(n, 1);
    // The fixed columns shrink first so that a data column is left, which KlemmePosition relies
    // on. With 2 fixed columns and n = 2 one stays fixed. This sends its own Neuaufbau notices
    // before those of the removal.
    if (n <= fixedCols_) SetFixedCols(n - 1);
    SetzeSpalten(n);
}

// Works as SetColCount does: one row at least, and the fixed rows give way before the count falls.
void TAlignGridDaten::SetRowCount(int n) {
    n = std::max(n, 1);
    if (n <= fixedRows_) SetFixedRows(n - 1);
    SetzeZeilen(n);
}

void TAlignGridDaten::SetFixedCols(int n) {
    // The upper limit leaves one data column, so asking for 5 fixed columns out of 5 gives 4.
    n = std::clamp(n, 0, colCount_ - 1);
    if (n == fixedCols_) return;
    // Fixed and data columns change places here, which insert or remove notices cannot express,
    // hence the notice for a complete rebuild.
    Vorher(TArt::Neuaufbau, 0, 0);
    fixedCols_ = n;
    KlemmePosition();
    Nachher(TArt::Neuaufbau, 0, 0);
}

void TAlignGridDaten::SetFixedRows(int n) {
    n = std::clamp(n, 0, rowCount_ - 1);
    if (n == fixedRows_) return;
    Vorher(TArt::Neuaufbau, 0, 0);
    fixedRows_ = n;
    KlemmePosition();
    Nachher(TArt::Neuaufbau, 0, 0);
}

void TAlignGridDaten::SetCol(int c) { SetColRow(c, row_); }
void TAlignGridDaten::SetRow(int r) { SetColRow(col_, r); }

// A target outside the data area is pulled to its edge: with one fixed column, column 0 becomes 1.
// The observer hears of it when the clamped cell differs from the old one, so setting the same
// cell again causes no call.
void TAlignGridDaten::SetColRow(int c, int r) {
    const int altC = col_, altR = row_;
    col_ = c;
    row_ = r;
    KlemmePosition();
    if ((col_ != altC || row_ != altR) && beobachter_.p) beobachter_.p->AktuelleZelle();
}

// Sets the record of the edited cell and sends no notice. A coordinate outside the grid, such as
// -1, means that no cell is being edited.
void TAlignGridDaten::SetEditedCell(int c, int r) {
    editCol_ = c;
    editRow_ = r;
    EditorAusserhalb();
}

// The reference points into the stored row, so it must not be kept across a change of the grid. A
// bad index and a cell past the stored end both read as empty.
const std::string& TAlignGridDaten::Cells(int c, int r) const {
    if (r < 0 || r >= rowCount_ || c < 0 || c >= colCount_) return kLeer;
    const auto& zeile = texte_[r];
    return c < static_cast<int>(zeile.size()) ? zeile[c] : kLeer;
}

void TAlignGridDaten::SetCells(int c, int r, std::string_view text) {
    if (r < 0 || r >= rowCount_ || c < 0 || c >= colCount_) return;
    auto& zeile = texte_[r];
    if (c >= static_cast<int>(zeile.size())) {
        // Such a cell already reads as empty, so storing the text would lengthen the row without
        // any effect.
        if (text.empty()) return;
        zeile.resize(c + 1);
    }
    // An unchanged text sends no notice.
    if (zeile[c] == text) return;
    zeile[c] = text;
    Geaendert({c, r, c, r});
}

bool TAlignGridDaten::TabStops(int c) const {
    return c >= 0 && c < colCount_ ? tabStops_[c] : false;
}

void TAlignGridDaten::SetTabStops(int c, bool on) {
    if (c >= 0 && c < colCount_) tabStops_[c] = on;
}

void TAlignGridDaten::SetOptions(TGridOptions o) {
    if (o == options_) return;
    options_ = o;
    Neuzeichnen();
}

// ---- grid defaults ---------------------------------------------------------------

void TAlignGridDaten::SetAlignment(TMyAlign a) {
    alignment_ = a;
    Neuzeichnen();
}

void TAlignGridDaten::SetWordwrap(T_Wordwrap w) {
    wordwrap_ = w;
    Neuzeichnen();
}

void TAlignGridDaten::SetEditable(bool e) {
    editable_ = e;
    Neuzeichnen();
}

void TAlignGridDaten::SetColor(TColor c) {
    color_ = FormFarbe(c);
    Neuzeichnen();
}

void TAlignGridDaten::SetFixedColor(TColor c) {
    fixedColor_ = FormFarbe(c);
    // The brush carries its own copy of the colour, and GetCellBrush reads the brush. Its style
    // stays as it was.
    fixedBrush_.Color = fixedColor_;
    Neuzeichnen();
}

void TAlignGridDaten::SetSelectedCellColor(TColor c) {
    selectedCellColor_ = FormFarbe(c);
    Neuzeichnen();
}

void TAlignGridDaten::SetSelectedFontColor(TColor c) {
    selectedFontColor_ = FormFarbe(c);
    Neuzeichnen();
}

void TAlignGridDaten::SetFont(const TMyFont& f) {
    font_ = f;
    font_.Color = FormFarbe(f.Color);
    Neuzeichnen();
}

void TAlignGridDaten::SetFixedFont(const TMyFont& f) {
    fixedFont_ = f;
    fixedFont_.Color = FormFarbe(f.Color);
    Neuzeichnen();
}

void TAlignGridDaten::SetFixedBrush(const TMyBrush& b) {
    fixedBrush_ = {FormFarbe(b.Color), b.Style};
    Neuzeichnen();
}

void TAlignGridDaten::SetSchalter(const TSchalter& s) {
    if (s == schalter_) return;
    schalter_ = s;
    // A negative line width counts as no line.
    schalter_.GridLineWidth = std::max(0, s.GridLineWidth);
    Neuzeichnen();
}

// ---- entries -------------------------------------------------------------------

std::map<int, TCellProperties>& TAlignGridDaten::Liste(TListe l) {
    // The one place where a TListe value is tied to its map. The return after the switch covers a
    // value outside the enumeration.
    switch (l) {
    case TListe::Col: return colProps_;
    case TListe::Row: return rowProps_;
    case TListe::FixedCol: return fixedColProps_;
    case TListe::FixedRow: return fixedRowProps_;
    }
    return colProps_;
}

const std::map<int, TCellProperties>& TAlignGridDaten::Liste(TListe l) const {
    // Lends the switch above to const callers; it changes nothing and the result is const again.
    return const_cast<TAlignGridDaten*>(this)->Liste(l);
}

// Looks up without creating, so reading leaves the map sparse. The pointer holds until the entry
// is erased or its map is rekeyed.
const TCellProperties* TAlignGridDaten::Eintrag(TListe l, int index) const {
    const auto& m = Liste(l);
    const auto it = m.find(index);
    return it == m.end() ? nullptr : &it->second;
}

const TCellProperties* TAlignGridDaten::ZellEintrag(int c, int r) const {
    const auto it = cellProps_.find({c, r});
    return it == cellProps_.end() ? nullptr : &it->second;
}

// Creates a missing entry. A setter that may store a default value has to call Aufraeumen
// afterwards, or empty entries would pile up.
TCellProperties& TAlignGridDaten::Anlegen(TListe l, int index) { return Liste(l)[index]; }

TCellProperties& TAlignGridDaten::AnlegenZelle(int c, int r) { return cellProps_[{c, r}]; }

// Erases the entry if no field is set any more; a missing one is left alone.
void TAlignGridDaten::Aufraeumen(TListe l, int index) {
    auto& m = Liste(l);
    const auto it = m.find(index);
    if (it != m.end() && it->second.IsEmpty()) m.erase(it);
}

void TAlignGridDaten::AufraeumenZelle(int c, int r) {
    const auto it = cellProps_.find({c, r});
    if (it != cellProps_.end() && it->second.IsEmpty()) cellProps_.erase(it);
}

void TAlignGridDaten::SetEintrag(TListe l, int index, const TCellProperties& e) {
    if (index < 0) return;
    // The whole record is replaced, not merged, so passing an empty one removes the entry.
    Anlegen(l, index) = e;
    Aufraeumen(l, index);
    Neuzeichnen();
}

void TAlignGridDaten::SetZellEintrag(int c, int r, const TCellProperties& e) {
    if (c < 0 || r < 0) return;
    AnlegenZelle(c, r) = e;
    AufraeumenZelle(c, r);
    Neuzeichnen();
}

// The cell's own setting alone, alDefault where it has none; GetAlignCell gives the one in effect.
TMyAlign TAlignGridDaten::AlignCell(int c, int r) const {
    const TCellProperties* e = ZellEintrag(c, r);
    return e ? e->Align : alDefault;
}

TMyAlign TAlignGridDaten::Align(TListe l, int i) const {
    const TCellProperties* e = Eintrag(l, i);
    return e ? e->Align : alDefault;
}

void TAlignGridDaten::SetAlignCell(int c, int r, TMyAlign a) {
    if (c < 0 || r < 0) return;
    // Setting alDefault takes the cell's own alignment back, and the entry goes too if nothing
    // else is in it.
    AnlegenZelle(c, r).Align = a;
    AufraeumenZelle(c, r);
    Neuzeichnen();
}

void TAlignGridDaten::SetAlign(TListe l, int i, TMyAlign a) {
    if (i < 0) return;
    Anlegen(l, i).Align = a;
    Aufraeumen(l, i);
    Neuzeichnen();
}

void TAlignGridDaten::SetWordwrapCell(int c, int r, T_Wordwrap w) {
    if (c < 0 || r < 0) return;
    AnlegenZelle(c, r).Wordwrap = w;
    AufraeumenZelle(c, r);
    Neuzeichnen();
}

void TAlignGridDaten::SetWordwrapCol(int i, T_Wordwrap w) {
    if (i < 0) return;
    Anlegen(TListe::Col, i).Wordwrap = w;
    Aufraeumen(TListe::Col, i);
    Neuzeichnen();
}

void TAlignGridDaten::SetWordwrapRow(int i, T_Wordwrap w) {
    if (i < 0) return;
    Anlegen(TListe::Row, i).Wordwrap = w;
    Aufraeumen(TListe::Row, i);
    Neuzeichnen();
}

void TAlignGridDaten::SetEditCell(int c, int r, bool on) {
    if (c < 0 || r < 0) return;
    // Three states in one field: 0 not set, 1 locked, 2 editable. As 1 and 2 both count as set,
    // the entry cannot be empty and needs no tidying.
    AnlegenZelle(c, r).Editable = on ? 2 : 1;
    Neuzeichnen();
}

void TAlignGridDaten::SetEditCol(int i, bool on) {
    if (i < 0) return;
    Anlegen(TListe::Col, i).Editable = on ? 2 : 1;
    Neuzeichnen();
}

void TAlignGridDaten::SetEditRow(int i, bool on) {
    if (i < 0) return;
    Anlegen(TListe::Row, i).Editable = on ? 2 : 1;
    Neuzeichnen();
}

// The cell's own font or the grid's font_. Column and row are not asked, so the result can differ
// from GetCellFont, which is what counts for the cell.
TMyFont TAlignGridDaten::FontCell(int c, int r) const {
    const TCellProperties* e = ZellEintrag(c, r);
    return e && e->Font ? *e->Font : font_;
}

TMyFont TAlignGridDaten::FontIn(TListe l, int i) const {
    const TCellProperties* e = Eintrag(l, i);
    return e && e->Font ? *e->Font : font_;
}

void TAlignGridDaten::SetFontCell(int c, int r, const TMyFont& f) {
    if (c < 0 || r < 0) return;
    // The font goes in whole first, then its colour is replaced by what FormFarbe makes of it.
    TMyFont& ziel = AnlegenZelle(c, r).Font.emplace(f);
    ziel.Color = FormFarbe(f.Color);
    Neuzeichnen();
}

void TAlignGridDaten::SetFontIn(TListe l, int i, const TMyFont& f) {
    if (i < 0) return;
    TMyFont& ziel = Anlegen(l, i).Font.emplace(f);
    ziel.Color = FormFarbe(f.Color);
    Neuzeichnen();
}

TMyBrush TAlignGridDaten::BrushCell(int c, int r) const {
    const TCellProperties* e = ZellEintrag(c, r);
    return e && e->Brush ? *e->Brush : Brush();
}

TMyBrush TAlignGridDaten::BrushIn(TListe l, int i) const {
    const TCellProperties* e = Eintrag(l, i);
    return e && e->Brush ? *e->Brush : Brush();
}

void TAlignGridDaten::SetBrushCell(int c, int r, const TMyBrush& b) {
    if (c < 0 || r < 0) return;
    AnlegenZelle(c, r).Brush = TMyBrush{FormFarbe(b.Color), b.Style};
    Neuzeichnen();
}

void TAlignGridDaten::SetBrushIn(TListe l, int i, const TMyBrush& b) {
    if (i < 0) return;
    Anlegen(l, i).Brush = TMyBrush{FormFarbe(b.Color), b.Style};
    Neuzeichnen();
}

void TAlignGridDaten::SetColorCell(int c, int r, TColor color) {
    if (c < 0 || r < 0) return;
    auto& b = AnlegenZelle(c, r).Brush;
    // A first colour starts from the grid's brush to get a style with it; a brush already there
    // keeps its own style and changes just the colour.
    if (!b) b = Brush();
    b->Color = FormFarbe(color);
    Neuzeichnen();
}

void TAlignGridDaten::SetColorIn(TListe l, int i, TColor color) {
    if (i < 0) return;
    auto& b = Anlegen(l, i).Brush;
    if (!b) b = Brush();
    b->Color = FormFarbe(color);
    Neuzeichnen();
}

// A column without a selection brush falls back to the grid's colour for selected cells; other
// levels are not asked.
TColor TAlignGridDaten::SelectedColorCol(int i) const {
    const TCellProperties* e = Eintrag(TListe::Col, i);
    return e && e->SelectedBrush ? e->SelectedBrush->Color : selectedCellColor_;
}

TColor TAlignGridDaten::SelectedColorRow(int i) const {
    const TCellProperties* e = Eintrag(TListe::Row, i);
    return e && e->SelectedBrush ? e->SelectedBrush->Color : selectedCellColor_;
}

void TAlignGridDaten::SetSelectedColorCell(int c, int r, TColor color) {
    if (c < 0 || r < 0) return;
    auto& b = AnlegenZelle(c, r).SelectedBrush;
    if (!b) b = Brush();
    b->Color = FormFarbe(color);
    Neuzeichnen();
}

void TAlignGridDaten::SetSelectedColorCol(int i, TColor color) {
    if (i < 0) return;
    auto& b = Anlegen(TListe::Col, i).SelectedBrush;
    if (!b) b = Brush();
    b->Color = FormFarbe(color);
    Neuzeichnen();
}

void TAlignGridDaten::SetSelectedColorRow(int i, TColor color) {
    if (i < 0) return;
    auto& b = Anlegen(TListe::Row, i).SelectedBrush;
    if (!b) b = Brush();
    b->Color = FormFarbe(color);
    Neuzeichnen();
}

const std::string& TAlignGridDaten::HintCell(int c, int r) const {
    const auto it = hints_.find({c, r});
    return it == hints_.end() ? kLeer : it->second;
}

void TAlignGridDaten::SetHintCell(int c, int r, std::string_view hint) {
    if (c < 0 || r < 0) return;
    // An empty hint removes the entry, so the map holds no empty hints from here.
    if (hint.empty())
        hints_.erase({c, r});
    else
        hints_[{c, r}] = hint;
    hintsStored_ = true;
}

// ---- effective values ------------------------------------------------------------

template <class F>
auto TAlignGridDaten::Suche(int c, int r, F feld) const {
    // Searches the cell, then its column, then its row, and returns the first field that is set,
    // or null for the grid default. feld gives a pointer to the field, or null where it is not
    // set. If column 3 says alLeft and row 2 something else, cell (3, 2) gets alLeft. The return
    // type is deduced, so this has to stand above the getters that call it.
    decltype(feld(std::declval<const TCellProperties&>())) wert = nullptr;
    if (const TCellProperties* e = ZellEintrag(c, r); e && (wert = feld(*e))) return wert;
    // A fixed cell asks the fixed lists alone; what is set for the data cells of the same column
    // or row does not reach it.
    const bool fest = IsFixedCell(c, r);
    if (const TCellProperties* e = Eintrag(fest ? TListe::FixedCol : TListe::Col, c);
        e && (wert = feld(*e)))
        return wert;
    if (const TCellProperties* e = Eintrag(fest ? TListe::FixedRow : TListe::Row, r);
        e && (wert = feld(*e)))
        return wert;
    return wert;
}

TMyAlign TAlignGridDaten::GetAlignCell(int c, int r) const {
    const TMyAlign* a = Suche(c, r, [](const TCellProperties& e) {
        return e.Align != alDefault ? &e.Align : nullptr;
    });
    if (a) return *a;
    // With no setting at any level, not even at the grid, text goes to the left, so callers never
    // see alDefault.
    return alignment_ == alDefault ? alLeft : alignment_;
}

T_Wordwrap TAlignGridDaten::GetWordwrapCell(int c, int r) const {
    const T_Wordwrap* w = Suche(c, r, [](const TCellProperties& e) {
        return e.Wordwrap != ww_default ? &e.Wordwrap : nullptr;
    });
    if (w) return *w;
    return wordwrap_ == ww_default ? ww_none : wordwrap_;
}

bool TAlignGridDaten::GetEditCell(int c, int r) const {
    const std::uint8_t* e = Suche(c, r, [](const TCellProperties& p) {
        return p.Editable != 0 ? &p.Editable : nullptr;
    });
    // An explicit 1 locks the cell even when the grid as a whole is editable. goEditing is not
    // looked at here; VomAnwenderEditierbar adds it.
    return e ? *e == 2 : editable_;
}

const TMyFont& TAlignGridDaten::GetCellFont(int c, int r) const {
    const TMyFont* f = Suche(c, r, [](const TCellProperties& e) {
        return e.Font ? &*e.Font : nullptr;
    });
    if (f) return *f;
    // The grid default differs for fixed and data cells, so it cannot be part of the search in
    // Suche.
    return IsFixedCell(c, r) ? fixedFont_ : font_;
}

TMyBrush TAlignGridDaten::GetCellBrush(int c, int r) const {
    const TMyBrush* b = Suche(c, r, [](const TCellProperties& e) {
        return e.Brush ? &*e.Brush : nullptr;
    });
    if (b) return *b;
    return IsFixedCell(c, r) ? fixedBrush_ : Brush();
}

TColor TAlignGridDaten::GetSelectedColor(int c, int r) const {
    // The same order of cell, column, row, but with the ordinary lists even for a fixed cell.
    for (const TCellProperties* e : {ZellEintrag(c, r), Eintrag(TListe::Col, c), Eintrag(TListe::Row, r)})
        if (e && e->SelectedBrush) return e->SelectedBrush->Color;
    return selectedCellColor_;
}

TColor TAlignGridDaten::GetSelectedFontColor(int c, int r) const {
    for (const TCellProperties* e : {ZellEintrag(c, r), Eintrag(TListe::Col, c), Eintrag(TListe::Row, r)})
        if (e && e->SelectedFont) return e->SelectedFont->Color;
    // Of the selected font just the colour is used here.
    return selectedFontColor_;
}

// ---- upkeep --------------------------------------------------------------------

void TAlignGridDaten::InsertRow(int ARow) {
    // A row can go in front of the first data row at the earliest and behind the last one at the
    // latest. With one fixed row InsertRow(0) inserts at 1; InsertRow(rowCount_) appends.
    const int r = std::min(std::max(ARow, fixedRows_), rowCount_);
    Vorher(TArt::ZeilenEinfuegen, r, 1);
    texte_.insert(texte_.begin() + r, std::vector<std::string>());
    ++rowCount_;
    const auto neu = [r](int k) { return NachEinfuegen(k, r); };
    Umschluesseln(rowProps_, neu);
    Umschluesseln(cellProps_, [&](TSchluessel k) { return TSchluessel{k.first, neu(k.second)}; });
    Umschluesseln(hints_, [&](TSchluessel k) { return TSchluessel{k.first, neu(k.second)}; });
    // Current and edited cell stay with their content. The edited row's -1 is below any r and so
    // stays -1.
    if (row_ >= r) ++row_;
    if (editRow_ >= r) ++editRow_;
    Nachher(TArt::ZeilenEinfuegen, r, 1);
}

void TAlignGridDaten::InsertCol(int ACol) {
    const int c = std::min(std::max(ACol, fixedCols_), colCount_);
    Vorher(TArt::SpaltenEinfuegen, c, 1);
    for (auto& zeile : texte_)
        if (static_cast<int>(zeile.size()) > c) zeile.insert(zeile.begin() + c, std::string());
    tabStops_.insert(tabStops_.begin() + c, true);
    ++colCount_;
    const auto neu = [c](int k) { return NachEinfuegen(k, c); };
    Umschluesseln(colProps_, neu);
    Umschluesseln(cellProps_, [&](TSchluessel k) { return TSchluessel{neu(k.first), k.second}; });
    Umschluesseln(hints_, [&](TSchluessel k) { return TSchluessel{neu(k.first), k.second}; });
    if (col_ >= c) ++col_;
    if (editCol_ >= c) ++editCol_;
    Nachher(TArt::SpaltenEinfuegen, c, 1);
}

void TAlignGridDaten::RemoveRow(int ARow) {
    // Fixed rows cannot be removed, nor the last data row, as the current cell needs one to stand
    // on.
    if (ARow < fixedRows_ || ARow >= rowCount_ || rowCount_ == fixedRows_ + 1) return;
    Vorher(TArt::ZeilenEntfernen, ARow, 1);
    texte_.erase(texte_.begin() + ARow);
    --rowCount_;
    const auto neu = [ARow](int k) { return NachEntfernen(k, ARow); };
    Umschluesseln(rowProps_, neu);
    Umschluesseln(cellProps_, [&](TSchluessel k) { return TSchluessel{k.first, neu(k.second)}; });
    Umschluesseln(hints_, [&](TSchluessel k) { return TSchluessel{k.first, neu(k.second)}; });
    // If the current row itself goes, the index stays and the next row moves under it; if it was
    // the last, KlemmePosition steps back to the new last row.
    if (row_ > ARow) --row_;
    KlemmePosition();
    // An edit of the removed row ends with it, without an event.
    if (editRow_ == ARow)
        editCol_ = editRow_ = -1;
    else if (editRow_ > ARow)
        --editRow_;
    Nachher(TArt::ZeilenEntfernen, ARow, 1);
}

void TAlignGridDaten::Verschiebe(bool zeilen, int F, int T) {
    // The same mapping serves maps, current and edited cell, so all of them follow the texts.
    // Sends no notices; MoveRow and MoveCol check the indices and do that.
    const auto neu = [F, T](int k) { return NachVerschieben(k, F, T); };
    if (zeilen) {
        auto& t = texte_;
        // Rotates by one place within the range from F to T: the rows A B C D with F = 0 and T = 2
        // become B C A D.
        if (F < T)
            std::rotate(t.begin() + F, t.begin() + F + 1, t.begin() + T + 1);
        else
            std::rotate(t.begin() + T, t.begin() + F, t.begin() + F + 1);
        Umschluesseln(rowProps_, neu);
        Umschluesseln(cellProps_, [&](TSchluessel k) { return TSchluessel{k.first, neu(k.second)}; });
        Umschluesseln(hints_, [&](TSchluessel k) { return TSchluessel{k.first, neu(k.second)}; });
        row_ = neu(row_);
        if (editRow_ >= 0) editRow_ = neu(editRow_);
    } else {
        const int hoechste = std::max(F, T);
        for (auto& zeile : texte_) {
            // A row that ends before the lower of the two columns holds no text in the range. One
            // that ends inside it is first filled up to the higher column, or the rotation would
            // run past its end.
            if (static_cast<int>(zeile.size()) <= std::min(F, T)) continue;
            if (static_cast<int>(zeile.size()) <= hoechste) zeile.resize(hoechste + 1);
            if (F < T)
                std::rotate(zeile.begin() + F, zeile.begin() + F + 1, zeile.begin() + T + 1);
            else
                std::rotate(zeile.begin() + T, zeile.begin() + F, zeile.begin() + F + 1);
        }
        // After the erase the later entries have moved up one, so inserting at T puts the flag at
        // exactly T in either direction.
        const bool stopp = tabStops_[F];
        tabStops_.erase(tabStops_.begin() + F);
        tabStops_.insert(tabStops_.begin() + T, stopp);
        Umschluesseln(colProps_, neu);
        Umschluesseln(cellProps_, [&](TSchluessel k) { return TSchluessel{neu(k.first), k.second}; });
        Umschluesseln(hints_, [&](TSchluessel k) { return TSchluessel{neu(k.first), k.second}; });
        col_ = neu(col_);
        if (editCol_ >= 0) editCol_ = neu(editCol_);
    }
    // A move across the border of the fixed part can carry the current cell into it; this brings
    // it back out.
    KlemmePosition();
}

void TAlignGridDaten::MoveRow(int F, int T) {
    if (F == T || F < 0 || T < 0 || F >= rowCount_ || T >= rowCount_) return;
    Vorher(TArt::ZeileVerschieben, F, T);
    Verschiebe(true, F, T);
    Nachher(TArt::ZeileVerschieben, F, T);
}

void TAlignGridDaten::MoveCol(int F, int T) {
    if (F == T || F < 0 || T < 0 || F >= colCount_ || T >= colCount_) return;
    Vorher(TArt::SpalteVerschieben, F, T);
    Verschiebe(false, F, T);
    Nachher(TArt::SpalteVerschieben, F, T);
}

void TAlignGridDaten::Tausche(bool zeilen, int a, int b) {
    // Sends no notices, so that SortColRow can call it many times between one Vorher and one
    // Nachher. The indices must be valid and different.
    const auto neu = [a, b](int k) { return NachTausch(k, a, b); };
    if (zeilen) {
        std::swap(texte_[a], texte_[b]);
        Umschluesseln(rowProps_, neu);
        Umschluesseln(cellProps_, [&](TSchluessel k) { return TSchluessel{k.first, neu(k.second)}; });
        Umschluesseln(hints_, [&](TSchluessel k) { return TSchluessel{k.first, neu(k.second)}; });
        row_ = neu(row_);
        if (editRow_ >= 0) editRow_ = neu(editRow_);
    } else {
        const int hoechste = std::max(a, b);
        for (auto& zeile : texte_) {
            if (static_cast<int>(zeile.size()) <= std::min(a, b)) continue;
            // Both columns must exist in the row before the swap; a row that holds neither was
            // skipped above.
            if (static_cast<int>(zeile.size()) <= hoechste) zeile.resize(hoechste + 1);
            std::swap(zeile[a], zeile[b]);
        }
        Umschluesseln(colProps_, neu);
        Umschluesseln(cellProps_, [&](TSchluessel k) { return TSchluessel{neu(k.first), k.second}; });
        Umschluesseln(hints_, [&](TSchluessel k) { return TSchluessel{neu(k.first), k.second}; });
        col_ = neu(col_);
        if (editCol_ >= 0) editCol_ = neu(editCol_);
    }
    KlemmePosition();
}

void TAlignGridDaten::SwapRows(int R1, int R2) {
    if (R1 == R2 || R1 < 0 || R2 < 0 || R1 >= rowCount_ || R2 >= rowCount_) return;
    // The notice carries no indices, just that the order changed.
    Vorher(TArt::Umordnen, 0, 0);
    Tausche(true, R1, R2);
    Nachher(TArt::Umordnen, 0, 0);
}

void TAlignGridDaten::SwapCols(int C1, int C2) {
    if (C1 == C2 || C1 < 0 || C2 < 0 || C1 >= colCount_ || C2 >= colCount_) return;
    Vorher(TArt::Umordnen, 0, 0);
    Tausche(false, C1, C2);
    Nachher(TArt::Umordnen, 0, 0);
}

// ---- clipboard text ------------------------------------------------------------

TGridRect TAlignGridDaten::Normiert(TGridRect r) const {
    // A Right or Bottom that is negative or lies before its partner means up to the end, so {0, 0,
    // -1, -1} is the whole grid. If Left or Top lies beyond the grid the result is an empty
    // rectangle, Left > Right or Top > Bottom, which the callers have to test.
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    if (r.Right < 0 || r.Right < r.Left) r.Right = colCount_ - 1;
    if (r.Bottom < 0 || r.Bottom < r.Top) r.Bottom = rowCount_ - 1;
    r.Right = std::min(r.Right, colCount_ - 1);
    r.Bottom = std::min(r.Bottom, rowCount_ - 1);
    return r;
}

std::string TAlignGridDaten::SaveToStream(char separator, TGridRect rect) const {
    const TGridRect r = Normiert(rect);
    std::string out;
    if (r.Left > r.Right || r.Top > r.Bottom) return out;
    for (int row = r.Top; row <= r.Bottom; ++row) {
        for (int c = r.Left; c <= r.Right; ++c) {
            out += Cells(c, row);
            // The separator also follows the last cell of a line; Felder makes no extra column of
            // it on reading.
            out += separator;
        }
        out += "\r\n";
    }
    return out;
}

void TAlignGridDaten::LoadFromStream(std::string_view text, char separator, TGridRect rect,
                                     bool nurEditierbar) {
    // Without goEditing the user's paste ends here, before an open edit is disturbed.
    if (nurEditierbar && !(options_ & goEditing)) return;
    // Stands before the counts are read, so the limits below fit the grid as it is after the
    // observer's work.
    if (beobachter_.p) beobachter_.p->VorZellen();
    // Below the last row or right of the last column the text starts at
    // the end: the rows and columns between would be empty anyway.
    const int left = std::min(std::max(rect.Left, 0), colCount_);
    const int top = std::min(std::max(rect.Top, 0), rowCount_);
    // An end before its start means no limit, which lets the text decide the size. The ends are 64
    // bit because right - left + 1 with INT_MAX would overflow an int.
    const std::int64_t right = rect.Right < rect.Left ? INT_MAX : rect.Right;
    const std::int64_t bottom = rect.Bottom < rect.Top ? INT_MAX : rect.Bottom;
    if (right < left || bottom < top) return;

    const std::vector<std::string_view> zeilen = Zeilen(text);
    const int anzahl =
        static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(zeilen.size()), bottom - top + 1));
    if (anzahl <= 0) return;
    // Capped so that left plus a field number still fits an int.
    const int breite = static_cast<int>(std::min<std::int64_t>(right - left + 1, INT_MAX - left));
    // The first pass counts fields without storing any, to know the widest line before the grid
    // grows.
    int spalten = 0;
    for (int i = 0; i < anzahl; ++i)
        spalten = std::max(spalten, Felder(zeilen[i], separator, breite, [](int, std::string_view) {}));

    // The lists grow once, and the window hears of it once.
    if (top + anzahl > rowCount_) SetzeZeilen(top + anzahl);
    if (left + spalten > colCount_) SetzeSpalten(left + spalten);

    for (int i = 0; i < anzahl; ++i) {
        const int row = top + i;
        // Taken after the growth, which can move the rows in memory and would leave an earlier
        // reference dangling.
        auto& zeile = texte_[row];
        Felder(zeilen[i], separator, breite, [&](int n, std::string_view feld) {
            const int c = left + n;
            // A locked cell uses up its field, so the fields behind it still land in their own
            // columns.
            if (nurEditierbar && !VomAnwenderEditierbar(c, row)) return;
            if (c >= static_cast<int>(zeile.size())) {
                if (feld.empty()) return;
                zeile.resize(c + 1);
            }
            zeile[c] = feld;
        });
    }
    // One notice for the whole block. With nothing but blank lines spalten is 0 and no cell
    // changed.
    if (spalten > 0) Geaendert({left, top, left + spalten - 1, top + anzahl - 1});
}

void TAlignGridDaten::ClearRect(TGridRect rect, bool nurEditierbar) {
    if (nurEditierbar && !(options_ & goEditing)) return;
    if (beobachter_.p) beobachter_.p->VorZellen();
    const TGridRect r = Normiert(rect);
    if (r.Left > r.Right || r.Top > r.Bottom) return;
    for (int row = r.Top; row <= r.Bottom; ++row) {
        auto& zeile = texte_[row];
        // Cells beyond the stored end are empty already, so the loop stops there. Cleared cells
        // keep their place in the row.
        for (int c = r.Left; c <= r.Right && c < static_cast<int>(zeile.size()); ++c)
            if (!nurEditierbar || VomAnwenderEditierbar(c, row)) zeile[c].clear();
    }
    Geaendert(r);
}

bool TAlignGridDaten::VomAnwenderEditierbar(int c, int r) const {
    // Three conditions together: editing is on for the grid, the cell is a data cell, and its
    // effective setting allows it.
    return (options_ & goEditing) && IsDataCell(c, r) && GetEditCell(c, r);
}

// ---- next cell -----------------------------------------------------------------

void TAlignGridDaten::NextCell(T_nextcell direction, T_lastcell afterLast, int& col, int& row) {
    // Each direction steps along one axis, and on leaving the line wraps there and steps along the
    // other. With data cells 1 to 4 both ways, nc_rightdown leads from (4, 2) to (1, 3); from (4,
    // 4) the row becomes 5, which is the end, and afterLast decides.
    const int fc = fixedCols_, fr = fixedRows_, lc = colCount_ - 1, lr = rowCount_ - 1;
    // The step, and on leaving the line the wrap into the next one.
    bool ende = false;
    const auto weiter = [&ende](int& wert, int schritt, int erstes, int letztes) {
        wert += schritt;
        ende = wert < erstes || wert > letztes;
    };
    // Returns true if the step left the line; the value is then set to neu, the start of the next
    // line in walking direction.
    const auto umbruch = [](int& wert, int schritt, int erstes, int letztes, int neu) {
        wert += schritt;
        if (wert >= erstes && wert <= letztes) return false;
        wert = neu;
        return true;
    };
    switch (direction) {
    case nc_rightdown:
        if (umbruch(col, +1, fc, lc, fc)) weiter(row, +1, fr, lr);
        break;
    case nc_downright:
        if (umbruch(row, +1, fr, lr, fr)) weiter(col, +1, fc, lc);
        break;
    case nc_leftdown:
        if (umbruch(col, -1, fc, lc, lc)) weiter(row, +1, fr, lr);
        break;
    case nc_downleft:
        if (umbruch(row, +1, fr, lr, fr)) weiter(col, -1, fc, lc);
        break;
    case nc_leftup:
        if (umbruch(col, -1, fc, lc, lc)) weiter(row, -1, fr, lr);
        break;
    case nc_upleft:
        if (umbruch(row, -1, fr, lr, lr)) weiter(col, -1, fc, lc);
        break;
    case nc_rightup:
        if (umbruch(col, +1, fc, lc, fc)) weiter(row, -1, fr, lr);
        break;
    case nc_upright:
        if (umbruch(row, -1, fr, lr, lr)) weiter(col, +1, fc, lc);
        break;
    }
    if (!ende) return;
    // The answer for "no next cell", which lc_stop and lc_exit leave as it is.
    col = row = -1;
    switch (afterLast) {
    case lc_stop: return;
    case lc_exit:
        // lc_exit also hands the focus on; the caller still gets (-1, -1).
        if (beobachter_.p) beobachter_.p->FokusWeiter();
        return;
    case lc_first:
        // Starts over at the corner where a walk in this direction begins.
        switch (direction) {
        case nc_rightdown:
        case nc_downright: col = fixedCols_, row = fixedRows_; return;
        case nc_leftdown:
        case nc_downleft: col = colCount_ - 1, row = fixedRows_; return;
        case nc_leftup:
        case nc_upleft: col = colCount_ - 1, row = rowCount_ - 1; return;
        case nc_rightup:
        case nc_upright: col = fixedCols_, row = rowCount_ - 1; return;
        }
        return;
    case lc_newcolrow:
        // The insertion comes first, and the coordinates are then read from the grown counts. With
        // 5 rows nc_rightdown appends row 5 and goes to its first data cell. Walks up or to the
        // left insert directly behind the fixed part instead.
        switch (direction) {
        case nc_rightdown: InsertRow(rowCount_), col = fixedCols_, row = rowCount_ - 1; return;
        case nc_downright: InsertCol(colCount_), col = colCount_ - 1, row = fixedRows_; return;
        case nc_leftdown: InsertRow(rowCount_), col = colCount_ - 1, row = rowCount_ - 1; return;
        case nc_downleft: InsertCol(fixedCols_), col = fixedCols_, row = fixedRows_; return;
        case nc_leftup: InsertRow(fixedRows_), col = colCount_ - 1, row = fixedRows_; return;
        case nc_upleft: InsertCol(fixedCols_), col = fixedCols_, row = rowCount_ - 1; return;
        case nc_rightup: InsertRow(fixedRows_), col = fixedCols_, row = fixedRows_; return;
        case nc_upright: InsertCol(colCount_), col = colCount_ - 1, row = rowCount_ - 1; return;
        }
        return;
    }
}

void TAlignGridDaten::NextEditCell(int& col, int& row) {
    // Steps on until an editable cell is found. The results are (-1, -1) if the walk ends, or the
    // start cell after a full round, whether or not that one is editable.
    const int startC = col, startR = row, cc = colCount_, rc = rowCount_;
    for (;;) {
        NextCell(schalter_.NextCellEdit, schalter_.AfterLastCellEdit, col, row);
        if (col < 0 || row < 0) return;
        if (col == startC && row == startR) return;
        if (GetEditCell(col, row)) return;
        // A walk that has added a row or column stops at its first cell, editable or not.
        // Otherwise lc_newcolrow would add rows without end where no new cell is editable.
        if (colCount_ != cc || rowCount_ != rc) return;
    }
}

std::pair<int, int> TAlignGridDaten::TabZiel(bool rueckwaerts) {
    // Gives the cell Tab should go to and leaves the move to the caller. The current cell as the
    // result means there is nowhere to go.
    const T_nextcell richtung = rueckwaerts ? Umkehr(schalter_.NextCellTab) : schalter_.NextCellTab;
    const int cc = colCount_, rc = rowCount_;
    T_lastcell danach = schalter_.AfterLastCellTab;
    int c = col_, r = row_;
    for (;;) {
        NextCell(richtung, danach, c, r);
        // Col and Row follow a row or column inserted before them.
        if (c < 0 || r < 0 || (c == col_ && r == row_)) return {col_, row_};
        if (TabStops(c)) return {c, r};
        // One new row or column per Tab: the rest of it is searched, no more.
        if (colCount_ != cc || rowCount_ != rc) danach = lc_stop;
    }
}

// ---- sorting -----------------------------------------------------------------

t_relation TAlignGridDaten::VergleicheTexte(const std::string& a, const std::string& b) {
    // Compares byte by byte, so "10" comes before "9" and capitals before small letters.
    const int v = a.compare(b);
    return v > 0 ? rel_greater : (v < 0 ? rel_less : rel_equal);
}

void TAlignGridDaten::SortColRow(int Key, int From, int To, bool ByColumn, bool Ascending,
                                 const TCompareFunction& compare) {
    // ByColumn means that Key is a column and the rows From to To are put in order by it;
    // otherwise columns are ordered by the row Key. Entries, hints and the current cell travel
    // with their row or column. Elements that compare equal may change their order.
    const int anzahl = ByColumn ? rowCount_ : colCount_;
    if (Key < 0 || Key >= (ByColumn ? colCount_ : rowCount_)) return;
    From = std::max(From, 0);
    To = std::min(To, anzahl - 1);
    if (To <= From) return;

    // Reads the cells anew at each comparison, since the swaps change what stands at an index.
    const TCompareFunction eigen = [this, ByColumn](int key, int a, int b) {
        return ByColumn ? VergleicheTexte(Cells(key, a), Cells(key, b))
                        : VergleicheTexte(Cells(a, key), Cells(b, key));
    };
    const TCompareFunction& vergleich = compare ? compare : eigen;
    // The one comparison result that lets a scan go on. Turning it round is all that descending
    // order needs.
    const t_relation ziel = Ascending ? rel_less : rel_greater;
    const auto tausch = [&](int a, int b) {
        if (a != b) Tausche(ByColumn, a, b);
    };

    Vorher(TArt::Umordnen, 0, 0);
    // Raised after Vorher and lowered before Nachher, as both check it. In between, notices of
    // single changes are dropped and the observer sees one reordering.
    ++stumm_.p;
    // Quicksort, the pivot at hi. The middle element is moved there first
    // so that an ordered table does not take quadratic time; the larger
    // part waits on the list while the smaller one is sorted, so the list
    // stays short.
    std::vector<std::pair<int, int>> offen{{From, To}};
    while (!offen.empty()) {
        auto [lo, hi] = offen.back();
        offen.pop_back();
        while (hi > lo) {
            // Sorting c, a, b: the middle a goes to the end, giving c, b, a. Both scans stop at
            // index 0, the pivot changes places with c, and a, b, c remains with the pivot settled
            // at 0.
            tausch(lo + (hi - lo) / 2, hi);
            int i = lo, j = hi - 1;
            for (;;) {
                // A comparer that never says equal must not walk off the range.
                while (i < hi && vergleich(Key, i, hi) == ziel) ++i;
                while (j != lo && vergleich(Key, hi, j) == ziel) --j;
                // Both scans also stop at elements equal to the pivot, so many equal keys are
                // spread over both parts instead of piling up in one.
                if (j <= i) break;
                tausch(i, j);
                ++i;
                --j;
            }
            // The pivot reaches its final place, and i is left out of both parts, so each round
            // shrinks the work by at least one element.
            tausch(i, hi);
            if (i - lo < hi - i) {
                offen.push_back({i + 1, hi});
                hi = i - 1;
            } else {
                offen.push_back({lo, i - 1});
                lo = i + 1;
            }
        }
    }
    --stumm_.p;
    Nachher(TArt::Umordnen, 0, 0);
}

}  // namespace px
