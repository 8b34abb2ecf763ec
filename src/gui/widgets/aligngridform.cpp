// The stored form of the aligned string grid (see aligngriddaten.h).
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "widgets/aligngriddaten.h"
#include "widgets/formstream.h"

namespace px {

namespace {

// Indices in the stored form are words.
constexpr int kHoechsterIndex = 65535;

// The position of a name is the enum value: Schreibe indexes the table with the value and Ordinal
// returns the position, so a reordering here changes the meaning of stored forms and of loaded
// ones. The three tables below work the same way.
constexpr std::array<const char*, 4> kAlign = {"alRight", "alLeft", "alCenter", "alDefault"};
constexpr std::array<const char*, 4> kWordwrap = {"ww_none", "ww_wordwrap", "ww_ellipsis",
                                                  "ww_default"};
constexpr std::array<const char*, 8> kNextCell = {"nc_rightdown", "nc_downright", "nc_leftdown",
                                                  "nc_downleft",  "nc_leftup",    "nc_upleft",
                                                  "nc_rightup",   "nc_upright"};
constexpr std::array<const char*, 4> kLastCell = {"lc_newcolrow", "lc_stop", "lc_first", "lc_exit"};
// The position is the bit number in TGridOptions: goEditing stands at 10 and so means 1u << 10, or
// 1024. A new name can only go at the end without shifting the bits of the others.
constexpr std::array<const char*, 15> kOptionen = {
    "goFixedVertLine", "goFixedHorzLine", "goVertLine",   "goHorzLine",         "goRangeSelect",
    "goDrawFocusSelected", "goRowSizing", "goColSizing",  "goRowMoving",        "goColMoving",
    "goEditing",       "goTabs",          "goRowSelect",  "goAlwaysShowEditor", "goThumbTracking"};

// Colour names a form may hold in place of a number.
struct TFarbName {
    const char* name;
    // Unsigned, since values such as 0xFF00000F exceed a signed 32-bit integer and could not stand
    // in the braces below without narrowing.
    std::uint32_t wert;
};
// Red lies in the lowest byte: clRed is 0x0000FF and clBlue 0xFF0000. The table serves reading
// only; Schreibe puts colours out as numbers.
constexpr TFarbName kFarben[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},     {"clGreen", 0x008000},
    {"clOlive", 0x008080},      {"clNavy", 0x800000},       {"clPurple", 0x800080},
    {"clTeal", 0x808000},       {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},        {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},      {"clNone", 0x1FFFFFFF},     {"clDefault", 0x20000000},
    {"clScrollBar", 0xFF000000}, {"clBackground", 0xFF000001}, {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003}, {"clMenu", 0xFF000004}, {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006}, {"clMenuText", 0xFF000007}, {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009}, {"clActiveBorder", 0xFF00000A},
    {"clInactiveBorder", 0xFF00000B}, {"clAppWorkSpace", 0xFF00000C},
    {"clHighlight", 0xFF00000D}, {"clHighlightText", 0xFF00000E}, {"clBtnFace", 0xFF00000F},
    {"clBtnShadow", 0xFF000010}, {"clGrayText", 0xFF000011}, {"clBtnText", 0xFF000012},
    {"clInactiveCaptionText", 0xFF000013}, {"clBtnHighlight", 0xFF000014},
    {"cl3DDkShadow", 0xFF000015}, {"cl3DLight", 0xFF000016}, {"clInfoText", 0xFF000017},
    {"clInfoBk", 0xFF000018},
};

// Turns a stored name into its position in the table, comparing exactly and with regard to case.
// There is no return after the loop, so this relies on Fehler leaving by exception.
template <std::size_t N>
int Ordinal(TFormLeser& in, const std::array<const char*, N>& namen) {
    const std::string s = in.ReadIdent();
    for (std::size_t i = 0; i < N; ++i)
        if (s == namen[i]) return static_cast<int>(i);
    in.Fehler("Unbekannter Wert " + s);
}

// Checks only the limits of the stored form, not the size of the grid, because ColCount and
// RowCount may come later in the same property list.
int Index(TFormLeser& in) {
    const std::int32_t i = in.ReadInteger();
    if (i < 0 || i > kHoechsterIndex) in.Fehler("Index außerhalb 0..65535");
    return i;
}

// Both bounds are allowed values. Callers cast the result to an enum or a byte, so the check has
// to come before the cast.
int ImBereich(TFormLeser& in, int kleinster, int groesster) {
    const std::int32_t v = in.ReadInteger();
    if (v < kleinster || v > groesster) in.Fehler("Wert außerhalb des Bereichs");
    return v;
}

// Looks at the kind of the next value before reading it: a name goes through kFarben, anything
// else must be an integer and is taken without a range check. "clBtnFace" gives 0xFF00000F, which
// is -16777201 as a signed 32-bit number.
TColor Farbe(TFormLeser& in) {
    if (in.NextValue() != vaIdent) return in.ReadInteger();
    const std::string s = in.ReadIdent();
    for (const TFarbName& f : kFarben)
        if (s == f.name) return static_cast<TColor>(f.wert);
    in.Fehler("Unbekannte Farbe " + s);
}

// The five values carry no tags, so their order is the format and must match SchreibeFont line for
// line.
TMyFont LiesFont(TFormLeser& in) {
    TMyFont f;
    f.Color = in.ReadInteger();
    f.Height = in.ReadInteger();
    f.Name = in.ReadString();
    f.Pitch = static_cast<TFontPitch>(ImBereich(in, fpDefault, fpFixed));
    // Only the low byte is kept; higher bits are dropped without an error, so 0x103 is read as 3.
    f.Style = static_cast<std::uint8_t>(in.ReadInteger() & 0xFF);
    return f;
}

// Colour and style follow in the order of SchreibeBrush. The colour must be a number here, since
// colour names are understood only where Farbe is called.
TMyBrush LiesBrush(TFormLeser& in) {
    TMyBrush b;
    b.Color = in.ReadInteger();
    b.Style = static_cast<TBrushStyle>(ImBereich(in, bsSolid, bsDiagCross));
    return b;
}

void SchreibeFont(TFormSchreiber& out, const TMyFont& f) {
    out.Integer(f.Color);
    out.Integer(f.Height);
    out.String(f.Name);
    out.Integer(f.Pitch);
    out.Integer(f.Style);
}

void SchreibeBrush(TFormSchreiber& out, const TMyBrush& b) {
    out.Integer(b.Color);
    out.Integer(b.Style);
}

// The items of one entry: each set field as its tag and values, then 0.
void SchreibeEintrag(TFormSchreiber& out, const TCellProperties& e) {
    // The comma keeps tag and value under the one condition. An entry with alCenter and Editable 1
    // becomes 1 2 3 1 0: tag 1 with value 2, tag 3 with value 1, then the end mark.
    if (e.Align != alDefault) out.Integer(1), out.Integer(e.Align);
    if (e.Wordwrap != ww_default) out.Integer(2), out.Integer(e.Wordwrap);
    if (e.Editable != 0) out.Integer(3), out.Integer(e.Editable);
    // Whether a brush or font is written depends on its presence alone; one that happens to equal
    // the grid's own is still stored.
    if (e.Brush) out.Integer(4), SchreibeBrush(out, *e.Brush);
    if (e.SelectedBrush) out.Integer(5), SchreibeBrush(out, *e.SelectedBrush);
    if (e.Font) out.Integer(6), SchreibeFont(out, *e.Font);
    if (e.SelectedFont) out.Integer(7), SchreibeFont(out, *e.SelectedFont);
    // Without this end mark LiesEintrag would take the index of the next entry for a tag.
    out.Integer(0);
}

// Starts from an empty entry and fills it tag by tag until the 0. Tags may come in any order, and
// a repeated tag overwrites the earlier value.
TCellProperties LiesEintrag(TFormLeser& in) {
    TCellProperties e;
    for (;;) {
        switch (in.ReadInteger()) {
        case 0: return e;
        case 1: e.Align = static_cast<TMyAlign>(ImBereich(in, alRight, alDefault)); break;
        case 2: e.Wordwrap = static_cast<T_Wordwrap>(ImBereich(in, ww_none, ww_default)); break;
        // 0 means not set and is not written by SchreibeEintrag; AltBinaer shows the other two, 1
        // for no and 2 for yes.
        case 3: e.Editable = static_cast<std::uint8_t>(ImBereich(in, 0, 2)); break;
        case 4: e.Brush = LiesBrush(in); break;
        case 5: e.SelectedBrush = LiesBrush(in); break;
        case 6: e.Font = LiesFont(in); break;
        case 7: e.SelectedFont = LiesFont(in); break;
        // An unknown tag cannot be skipped, because nothing in the stream tells how many values
        // belong to it.
        default: in.Fehler("Unbekannte Kennung in einem Eintrag");
        }
    }
}

}  // namespace

// Converts between TAlignGridDaten and the property list. It has no state of its own; what must
// wait during a read is held in the TStand that Lies passes along.
class TAlignGridForm {
public:
    using TListe = TAlignGridDaten::TListe;

    static void Schreibe(const TAlignGridDaten& g, TFormSchreiber& out);
    // Changes g while it reads, so after an exception g may be half filled. The caller has to pass
    // a copy it can throw away, as ReadForm does.
    static void Lies(TAlignGridDaten& g, TFormLeser& in);

private:
    // Sizes and cell texts wait here until the property list has ended, since they depend on each
    // other and may be stored in any order.
    struct TStand {
        int colCount, rowCount, fixedCols, fixedRows;
        // Keyed by column, then row. The texts cannot go straight into texte_, whose number of
        // rows is not settled before RowCount has been applied.
        std::map<std::pair<int, int>, std::string> geladen;
        // Tells an empty "Cells" list, which clears the texts, from a missing one, which leaves
        // them as they were.
        bool zellenGelesen = false;
    };
    static void Eigenschaft(TAlignGridDaten& g, TFormLeser& in, const std::string& name, TStand& st);
    static bool Liste(const std::string& name, const char* basis, TListe& l);
    static bool AltListe(const std::string& name, const char* basis, TListe& l);
    static void AltBinaer(TAlignGridDaten& g, TFormLeser& in, const std::string& name);
};

// Compares the whole name: with the basis "Prop", "PropFixedCol" gives FixedCol. Without a match l
// keeps its value.
bool TAlignGridForm::Liste(const std::string& name, const char* basis, TListe& l) {
    const std::string b = basis;
    if (name == b + "Col") l = TListe::Col;
    else if (name == b + "Row") l = TListe::Row;
    else if (name == b + "FixedCol") l = TListe::FixedCol;
    else if (name == b + "FixedRow") l = TListe::FixedRow;
    else return false;
    return true;
}

// The old list names: "FontCol", "FontFixedCol", "FontRow", "FontFixedRow"
// and the like; "SelectedColor" has no fixed lists.
bool TAlignGridForm::AltListe(const std::string& name, const char* basis, TListe& l) {
    if (!Liste(name, basis, l)) return false;
    // For a fixed list of "SelectedColor" l has already been changed when false is returned, so l
    // counts only after true.
    return std::string_view(basis) != "SelectedColor" || l == TListe::Col || l == TListe::Row;
}

void TAlignGridForm::Schreibe(const TAlignGridDaten& g, TFormSchreiber& out) {
    // A default-constructed grid supplies the standard values; the three helpers below leave out a
    // property that equals its standard.
    const TAlignGridDaten vorgabe;
    const auto zahl = [&](const char* name, int wert, int standard) {
        if (wert == standard) return;
        out.Name(name);
        out.Integer(wert);
    };
    const auto wahr = [&](const char* name, bool wert, bool standard) {
        if (wert == standard) return;
        out.Name(name);
        out.Bool(wert);
    };
    const auto ident = [&](const char* name, const char* wert, const char* standard) {
        // Compared as text; two plain char pointers would be compared by address.
        if (std::string_view(wert) == standard) return;
        out.Name(name);
        out.Ident(wert);
    };

    zahl("ColCount", g.colCount_, vorgabe.colCount_);
    zahl("RowCount", g.rowCount_, vorgabe.rowCount_);
    zahl("FixedCols", g.fixedCols_, vorgabe.fixedCols_);
    zahl("FixedRows", g.fixedRows_, vorgabe.fixedRows_);
    // The set is written whole, not as a difference from the standard. If no bit is set and the
    // standard has some, an empty set is written.
    if (g.options_ != vorgabe.options_) {
        std::vector<std::string> namen;
        for (std::size_t i = 0; i < kOptionen.size(); ++i)
            if (g.options_ & (1u << i)) namen.emplace_back(kOptionen[i]);
        out.Name("Options");
        out.Set(namen);
    }
    zahl("Color", g.color_, vorgabe.color_);

    const auto& s = g.schalter_;
    const auto& v = vorgabe.schalter_;
    // The enum values index the name tables unchecked, so they have to lie within the tables.
    ident("Alignment", kAlign[g.alignment_], kAlign[vorgabe.alignment_]);
    ident("Wordwrap", kWordwrap[g.wordwrap_], kWordwrap[vorgabe.wordwrap_]);
    wahr("Editable", g.editable_, vorgabe.editable_);
    zahl("FixedColor", g.fixedColor_, vorgabe.fixedColor_);
    zahl("SelectedCellColor", g.selectedCellColor_, vorgabe.selectedCellColor_);
    zahl("SelectedFontColor", g.selectedFontColor_, vorgabe.selectedFontColor_);
    wahr("ShowCellHints", s.ShowCellHints, v.ShowCellHints);
    wahr("SelectEditText", s.SelectEditText, v.SelectEditText);
    wahr("EditMultiline", s.EditMultiline, v.EditMultiline);
    wahr("AutoEditNextCell", s.AutoEditNextCell, v.AutoEditNextCell);
    ident("NextCellEdit", kNextCell[s.NextCellEdit], kNextCell[v.NextCellEdit]);
    ident("NextCellTab", kNextCell[s.NextCellTab], kNextCell[v.NextCellTab]);
    ident("AfterLastCellEdit", kLastCell[s.AfterLastCellEdit], kLastCell[v.AfterLastCellEdit]);
    ident("AfterLastCellTab", kLastCell[s.AfterLastCellTab], kLastCell[v.AfterLastCellTab]);
    wahr("DrawSelection", s.DrawSelection, v.DrawSelection);
    wahr("AutoAdjustLastCol", s.AutoAdjustLastCol, v.AutoAdjustLastCol);
    zahl("GridLineWidth", s.GridLineWidth, v.GridLineWidth);
    wahr("RedrawWhileScroll", s.RedrawWhileScroll, v.RedrawWhileScroll);

    // Entries may exist beyond the present size and are left out on writing. With 5 columns,
    // column 4 is written and column 5 is not.
    const auto inGrid = [&g](int c, int r) { return c < g.colCount_ && r < g.rowCount_; };
    // The flag, not the number of hints, decides whether the list appears. Reading a "HintCell"
    // list sets it, so even an empty list survives a load and a save.
    if (g.hintsStored_) {
        out.Name("HintCell");
        out.ListBegin();
        for (const auto& [k, hint] : g.hints_) {
            if (!inGrid(k.first, k.second)) continue;
            out.Integer(k.first);
            out.Integer(k.second);
            out.String(hint);
        }
        out.ListEnd();
    }
    if (g.cellsStored_) {
        out.Name("Cells");
        out.ListBegin();
        // Column by column; only cells that hold a text are visited.
        std::vector<std::pair<int, int>> zellen;
        for (int r = 0; r < g.rowCount_; ++r) {
            const auto& zeile = g.texte_[r];
            // A row may be shorter than the grid is wide, since Lies extends it only as far as its
            // last text; the loop therefore ends at the size of the row.
            for (int c = 0; c < static_cast<int>(zeile.size()); ++c)
                if (!zeile[c].empty()) zellen.emplace_back(c, r);
        }
        // texte_ is ordered by rows, the stored list by columns. Pairs compare the column first,
        // so (0, 3) comes before (1, 0).
        std::sort(zellen.begin(), zellen.end());
        for (const auto& [c, r] : zellen) {
            out.Integer(c);
            out.Integer(r);
            out.String(g.texte_[r][c]);
        }
        out.ListEnd();
    }
    // Unlike hints and cells, the property lists have no flag and are written even when empty.
    out.Name("PropCell");
    out.ListBegin();
    for (const auto& [k, e] : g.cellProps_) {
        if (e.IsEmpty() || !inGrid(k.first, k.second)) continue;
        out.Integer(k.first);
        out.Integer(k.second);
        SchreibeEintrag(out, e);
    }
    out.ListEnd();
    const std::pair<const char*, TListe> listen[] = {{"PropCol", TListe::Col},
                                                     {"PropRow", TListe::Row},
                                                     {"PropFixedCol", TListe::FixedCol},
                                                     {"PropFixedRow", TListe::FixedRow}};
    for (const auto& [name, l] : listen) {
        // Fixed lists have the same bounds as the ordinary ones: columns for Col and FixedCol,
        // rows for the other two.
        const int grenze = l == TListe::Col || l == TListe::FixedCol ? g.colCount_ : g.rowCount_;
        out.Name(name);
        out.ListBegin();
        for (const auto& [i, e] : g.Liste(l)) {
            if (e.IsEmpty() || i >= grenze) continue;
            out.Integer(i);
            SchreibeEintrag(out, e);
        }
        out.ListEnd();
    }
    out.ListEnd();   // end of the property list
}

// Reads the old binary lists for alignment and editability into the same entries that the newer
// lists fill.
void TAlignGridForm::AltBinaer(TAlignGridDaten& g, TFormLeser& in, const std::string& name) {
    // Packed records: Word column, Word row (for cells) or Word index, Byte.
    const bool zelle = name == "AlignCell" || name == "EditCell";
    // Searches the whole name, so "FixedAlignCol" counts as well; the names left over are the Edit
    // lists.
    const bool align = name.rfind("Align") != std::string::npos;
    const std::size_t groesse = zelle ? 5 : 3;
    const std::string daten = in.ReadBinary();
    // Checked before the loop, so that a record is never read past the end. For "AlignCol" 12
    // bytes are four records, 13 are an error and 0 are an empty list.
    if (daten.size() % groesse != 0) in.Fehler("Binärdaten von " + name + " sind keine ganzen Sätze");
    // Low byte first: 0x2C 0x01 gives 300. The casts keep bytes from 0x80 up from turning negative
    // where char is signed.
    const auto wort = [&daten](std::size_t p) {
        return static_cast<unsigned char>(daten[p]) | (static_cast<unsigned char>(daten[p + 1]) << 8);
    };
    TListe l = TListe::Col;
    if (!zelle) {
        if (name == "AlignCol" || name == "EditCol") l = TListe::Col;
        else if (name == "FixedAlignCol") l = TListe::FixedCol;
        else if (name == "AlignRow" || name == "EditRow") l = TListe::Row;
        else l = TListe::FixedRow;
    }
    for (std::size_t p = 0; p < daten.size(); p += groesse) {
        const int i = wort(p);
        const int r = zelle ? wort(p + 2) : 0;
        const auto wert = static_cast<unsigned char>(daten[p + groesse - 1]);
        // Creates the entry if it is missing and otherwise changes one field, so "AlignCell" and
        // "EditCell" records for the same cell end up in one entry. No index check is needed, as
        // two bytes cannot exceed 65535.
        TCellProperties& e = zelle ? g.cellProps_[{i, r}] : g.Liste(l)[i];
        if (align) {
            if (wert > alDefault) in.Fehler("Ausrichtung " + std::to_string(wert) + " in " + name);
            e.Align = static_cast<TMyAlign>(wert);
        } else {
            // The old byte knows only no and yes. It is moved to 1 and 2 because 0 in Editable
            // means not set.
            e.Editable = wert != 0 ? 2 : 1;
        }
    }
}

// Handles one property by name. Each branch has to consume exactly the value that belongs to it,
// or the next ReadName in Lies would start in the wrong place.
void TAlignGridForm::Eigenschaft(TAlignGridDaten& g, TFormLeser& in, const std::string& name,
                                 TStand& st) {
    auto& s = g.schalter_;
    TListe l = TListe::Col;

    // Counts go one higher than indices: 65536 columns have the indices 0 to 65535.
    if (name == "ColCount") st.colCount = ImBereich(in, 1, kHoechsterIndex + 1);
    else if (name == "RowCount") st.rowCount = ImBereich(in, 1, kHoechsterIndex + 1);
    else if (name == "FixedCols") st.fixedCols = ImBereich(in, 0, kHoechsterIndex);
    else if (name == "FixedRows") st.fixedRows = ImBereich(in, 0, kHoechsterIndex);
    else if (name == "Options") {
        // Built from zero, so the stored set replaces the present options instead of adding to
        // them; a name given twice does no harm.
        TGridOptions o = 0;
        for (const std::string& n : in.ReadSet()) {
            const auto it = std::find(kOptionen.begin(), kOptionen.end(), std::string_view(n));
            if (it == kOptionen.end()) in.Fehler("Unbekannte Option " + n);
            o |= 1u << (it - kOptionen.begin());
        }
        g.options_ = o;
    } else if (name == "Color") g.color_ = Farbe(in);
    else if (name == "Alignment") g.alignment_ = static_cast<TMyAlign>(Ordinal(in, kAlign));
    else if (name == "Wordwrap") g.wordwrap_ = static_cast<T_Wordwrap>(Ordinal(in, kWordwrap));
    else if (name == "Editable") g.editable_ = in.ReadBool();
    else if (name == "FixedColor") {
        g.fixedColor_ = Farbe(in);
        // The fixed brush has no property of its own here, so its colour must be set along with
        // FixedColor.
        g.fixedBrush_.Color = g.fixedColor_;
    } else if (name == "SelectedCellColor") g.selectedCellColor_ = Farbe(in);
    else if (name == "SelectedFontColor") g.selectedFontColor_ = Farbe(in);
    else if (name == "ShowCellHints") s.ShowCellHints = in.ReadBool();
    else if (name == "SelectEditText") s.SelectEditText = in.ReadBool();
    else if (name == "EditMultiline") s.EditMultiline = in.ReadBool();
    else if (name == "AutoEditNextCell") s.AutoEditNextCell = in.ReadBool();
    else if (name == "NextCellEdit") s.NextCellEdit = static_cast<T_nextcell>(Ordinal(in, kNextCell));
    else if (name == "NextCellTab") s.NextCellTab = static_cast<T_nextcell>(Ordinal(in, kNextCell));
    else if (name == "AfterLastCellEdit")
        s.AfterLastCellEdit = static_cast<T_lastcell>(Ordinal(in, kLastCell));
    else if (name == "AfterLastCellTab")
        s.AfterLastCellTab = static_cast<T_lastcell>(Ordinal(in, kLastCell));
    else if (name == "DrawSelection") s.DrawSelection = in.ReadBool();
    else if (name == "AutoAdjustLastCol") s.AutoAdjustLastCol = in.ReadBool();
    else if (name == "GridLineWidth") s.GridLineWidth = ImBereich(in, 0, 255);
    else if (name == "RedrawWhileScroll") s.RedrawWhileScroll = in.ReadBool();
    else if (name == "HintCell" || name == "Cells") {
        const bool hints = name == "HintCell";
        in.ReadListBegin();
        while (!in.EndOfList()) {
            const int c = Index(in);
            const int r = Index(in);
            std::string text = in.ReadString();
            if (hints) {
                // An empty hint removes one already present, so no empty texts enter the map from
                // here.
                if (text.empty())
                    g.hints_.erase({c, r});
                else
                    g.hints_[{c, r}] = std::move(text);
            } else {
                // If a cell is listed twice, the later text wins.
                st.geladen[{c, r}] = std::move(text);
            }
        }
        if (hints)
            g.hintsStored_ = true;
        else
            st.zellenGelesen = g.cellsStored_ = true;
    } else if (name == "PropCell") {
        in.ReadListBegin();
        while (!in.EndOfList()) {
            const int c = Index(in);
            const int r = Index(in);
            TCellProperties e = LiesEintrag(in);
            // An entry holding only the end mark deletes what was there. Any other replaces the
            // old entry whole, so fields it does not name are lost, unlike in the older lists
            // below.
            if (e.IsEmpty())
                g.cellProps_.erase({c, r});
            else
                g.cellProps_[{c, r}] = std::move(e);
        }
    } else if (Liste(name, "Prop", l)) {
        // l was set by Liste in the condition above and names the list to fill.
        in.ReadListBegin();
        while (!in.EndOfList()) {
            const int i = Index(in);
            TCellProperties e = LiesEintrag(in);
            if (e.IsEmpty())
                g.Liste(l).erase(i);
            else
                g.Liste(l)[i] = std::move(e);
        }
    } else if (name == "AlignCell" || name == "EditCell" || name == "EditCol" || name == "EditRow" ||
               name == "AlignCol" || name == "AlignRow" || name == "FixedAlignCol" ||
               name == "FixedAlignRow") {
        AltBinaer(g, in, name);
    } else if (name == "FontCell" || name == "BrushCell" || name == "ColorCell" ||
               name == "SelectedColorCell") {
        in.ReadListBegin();
        while (!in.EndOfList()) {
            const int c = Index(in);
            const int r = Index(in);
            // Taken by reference so that the old lists add up: "FontCell" and "BrushCell" each
            // fill their own field of the same entry.
            TCellProperties& e = g.cellProps_[{c, r}];
            if (name == "FontCell") e.Font = LiesFont(in);
            else if (name == "BrushCell") e.Brush = LiesBrush(in);
            else {
                auto& b = name == "ColorCell" ? e.Brush : e.SelectedBrush;
                // The old lists store a colour alone. The other brush fields come from the grid's
                // brush, unless the entry already has one: "ColorCell" after "BrushCell" changes
                // the colour and keeps the style.
                if (!b) b = g.Brush();
                b->Color = in.ReadInteger();
            }
        }
    } else if (AltListe(name, "Font", l) || AltListe(name, "Brush", l) || AltListe(name, "Color", l) ||
               AltListe(name, "SelectedColor", l)) {
        in.ReadListBegin();
        while (!in.EndOfList()) {
            TCellProperties& e = g.Liste(l)[Index(in)];
            // rfind with position 0 tests the beginning of the name. "SelectedColorCol" therefore
            // does not count as "Color" below and goes to SelectedBrush.
            if (name.rfind("Font", 0) == 0) e.Font = LiesFont(in);
            else if (name.rfind("Brush", 0) == 0) e.Brush = LiesBrush(in);
            else {
                auto& b = name.rfind("Color", 0) == 0 ? e.Brush : e.SelectedBrush;
                if (!b) b = g.Brush();
                b->Color = in.ReadInteger();
            }
        }
    } else {
        // Unknown properties are passed over with their value, so a form that holds more than is
        // known here can still be read.
        in.SkipValue();
    }
}

void TAlignGridForm::Lies(TAlignGridDaten& g, TFormLeser& in) {
    // Starts from the present sizes, so a count the form does not mention stays as it is.
    TStand st{g.colCount_, g.rowCount_, g.fixedCols_, g.fixedRows_, {}, false};
    while (!in.EndOfList()) {
        const std::string name = in.ReadName();
        Eigenschaft(g, in, name, st);
    }
    // Can only be checked after the last property, as the order is free. At least one column and
    // one row must not be fixed: ColCount 1 with FixedCols 1 fails, with FixedCols 0 it passes.
    if (st.fixedCols >= st.colCount || st.fixedRows >= st.rowCount)
        in.Fehler("Mehr feste Zeilen oder Spalten als Zeilen oder Spalten");
    // The sizes come before the fixed counts, which were checked against these new sizes and not
    // against the old ones.
    g.SetColCount(st.colCount);
    g.SetRowCount(st.rowCount);
    g.SetFixedCols(st.fixedCols);
    g.SetFixedRows(st.fixedRows);
    if (st.zellenGelesen) {
        // Must follow SetRowCount, because the loop below indexes texte_ by row. Old texts go
        // first, so that cells missing from the list end up empty.
        for (auto& zeile : g.texte_) zeile.clear();
        // Texts outside the final size are dropped without an error.
        for (auto& [k, text] : st.geladen)
            if (k.first < g.colCount_ && k.second < g.rowCount_) {
                auto& zeile = g.texte_[k.second];
                // Grows the row just far enough: a text in column 4 of an empty row gives it 5
                // cells. A row that is long enough is not shortened.
                if (static_cast<int>(zeile.size()) <= k.first) zeile.resize(k.first + 1);
                zeile[k.first] = std::move(text);
            }
    }
}

bool TAlignGridDaten::WriteForm(std::string& out) const {
    // A larger grid would need indices that Index refuses on reading. On false, out is left
    // untouched.
    if (colCount_ > kHoechsterIndex + 1 || rowCount_ > kHoechsterIndex + 1) return false;
    TFormSchreiber w;
    TAlignGridForm::Schreibe(*this, w);
    out = w.Bytes();
    return true;
}

// Reads into a copy and takes it over only when the whole form was good; after false this grid is
// unchanged. fehler may be null and is written only on a read error.
bool TAlignGridDaten::ReadForm(std::string_view bytes, std::string* fehler) {
    TAlignGridDaten neu(*this);   // without observer: nothing is told until it is read whole
    try {
        TFormLeser in(bytes);
        TAlignGridForm::Lies(neu, in);
    } catch (const EFormLesefehler& e) {
        if (fehler) *fehler = std::string(e.what()) + " (Byte " + std::to_string(e.Position) + ")";
        return false;
    }
    // The new size may leave position or editor outside the grid, so both are dealt with on the
    // copy, before observers hear of the change.
    neu.KlemmePosition();
    neu.EditorAusserhalb();
    // Announced only after a successful read, so a broken form causes no notice. The assignment
    // has to stay between Vorher and Nachher, which report it as one rebuild.
    Vorher(TAlignGridBeobachter::TArt::Neuaufbau, 0, 0);
    *this = neu;
    Nachher(TAlignGridBeobachter::TArt::Neuaufbau, 0, 0);
    return true;
}

}  // namespace px
