// The aligned string grid as a window: a table view over the data area of
// its TAlignGridDaten, whose headers paint the fixed cells (a column's fixed
// rows stacked in its horizontal section, a row's fixed columns side by side
// in its vertical section, the corner in the corner), so they stay while the
// data scrolls. Cells, Col, Row and Selection keep the grid's coordinates,
// fixed cells included.
//
// Editing follows the grid's protocol: OnBeforeEdit when an edit begins,
// OnValidateEdit and OnAfterEdit when it ends (the text already in the
// cell), OnCancelEdit after Escape. The end events come as queued calls, so
// they fire after Qt has finished with the key or click. After an edit ends
// the edited cell is (-1, -1). Loading, pasting or clearing cells ends an
// open edit first, at once, so the editor never writes its older text over
// what came in.
//
// Sizes are pixels of this screen; callers scale their design sizes
// (foundation/fontmass.h). A column's width, as in ColWidths, leaves out its
// grid line; the line takes GridLineWidth more when vertical lines are on
// (rows likewise).
#pragma once

#include <QPointer>
#include <QTimer>
#include <QTableView>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/aligngriddaten.h"

class QLabel;
class QPainter;

namespace px {

class TAlignGrid;
class TAlignGridModell;
class TAlignGridDelegate;
class TAlignGridKopf;

struct THintInfo {
    QPoint HintPos;      // screen position of the hint's top left corner
    QRect CursorRect;    // the cell in the grid's client coordinates
    int HideTimeout = 10000;
};

enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

using TCellEvent = std::function<void(TAlignGrid* sender, int col, int row)>;
using TCellEventBool = std::function<void(TAlignGrid* sender, int col, int row, bool& result)>;
using TShowHintCellProc = std::function<void(TAlignGrid* sender, int col, int row, std::string& hintStr,
                                             bool& canShow, THintInfo& hintInfo)>;
using TCompareEvent = std::function<t_relation(TAlignGrid* sender, int colrow, int compare1, int compare2)>;
using TColEvent = std::function<void(TAlignGrid* sender, int col)>;
using TRowEvent = std::function<void(TAlignGrid* sender, int row)>;
using TNotifyEvent = std::function<void(TAlignGrid* sender)>;
// The clipboard's text as the grid reads and writes it: Windows-1252 on this
// side. The text is taken whole (no end marker to drop).
void StreamToClipboard(std::string_view text);
std::string ClipboardToStream();

using TDrawCellEvent =
    std::function<void(TAlignGrid* sender, int col, int row, QPainter* p, const QRect& rect, TGridDrawState)>;

class TAlignGrid : public QTableView, public TAlignGridDaten {
    Q_OBJECT
public:
    explicit TAlignGrid(QWidget* parent = nullptr);
    ~TAlignGrid() override;

    // ---- sizes ------------------------------------------------------------
    int DefaultColWidth() const { return defaultColWidth_; }
    int DefaultRowHeight() const { return defaultRowHeight_; }
    // Every column (row) takes the new width (height).
    void SetDefaultColWidth(int w);
    void SetDefaultRowHeight(int h);
    int ColWidths(int c) const;
    int RowHeights(int r) const;
    void SetColWidths(int c, int w);
    void SetRowHeights(int r, int h);
    // The cell's rectangle in the grid's client coordinates, grid line left
    // out; empty where the cell is not on screen.
    QRect CellRect(int c, int r) const;
    // The cell under a point of the grid's client area; (-1, -1) for none.
    std::pair<int, int> MouseCell(const QPoint& p) const;

    // ---- selection --------------------------------------------------------
    TGridRect Selection() const;
    // Selects the data cells of the rectangle; Col, Row := Right, Bottom.
    void SetSelection(TGridRect r);
    // No cell shows as selected: (-1, -1, -1, -1).
    void ClearSelection();

    // ---- clipboard ----------------------------------------------------------
    // The program's calls: as the rectangle says, edit permission aside.
    void CopyToClipboard(char separator, TGridRect rect);
    void PasteFromClipboard(char separator, TGridRect rect);
    // The user's commands (Ctrl+Insert, Shift+Insert, Shift+Delete and the
    // platform's copy, paste and cut keys) on the selection. Cut and paste
    // change only cells the user may edit, and nothing without goEditing.
    void CopyCommand();
    void CutCommand();
    void PasteCommand();

    // ---- the rest -----------------------------------------------------------
    void SortColRow(int Key, int From, int To, bool ByColumn, bool Ascending);
    // The last column takes what the client width leaves, but never less
    // than the default column width; when the other columns fill the client
    // width it stays as it is.
    void AdjustLastCol();
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool on);

    // The editing state, for the window's owner and for tests.
    bool EditActive() const { return editActive_; }
    QWidget* Editor() const;
    QWidget* HintFenster() const;

    TCellEvent OnBeforeEdit, OnAfterEdit, OnCancelEdit;
    TCellEventBool OnValidateEdit;
    TShowHintCellProc OnShowHintCell;
    TCompareEvent OnCompareCol, OnCompareRow;
    TNotifyEvent OnColWidthsChanged, OnRowHeightsChanged;
    TColEvent OnFixedColClick;
    TRowEvent OnFixedRowClick;
    TDrawCellEvent OnDrawCell;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyboardSearch(const QString&) override {}
    void updateGeometries() override;

private:
    friend class TAlignGridModell;
    friend class TAlignGridDelegate;
    friend class TAlignGridKopf;
    class TBeobachter;
    class TEcke;

    // ---- editing ----
    bool CanEditShow();
    void ShowEditor();
    void Poste(int nachricht, int c, int r);
    void Nachricht(int nachricht, int c, int r);
    void EditorTaste(int nachricht);   // Enter (2001) or Escape (2000) in the editor
    void EditorFokusVerloren(int selStart, int selLength);
    void TabTaste(bool rueckwaerts);
    void EditorSchliessen();   // commits; for exchanges under an open editor
    void EditBeenden();        // ends an open edit before cells are loaded, pasted or cleared

    // ---- drawing ----
    void ZeichneZelle(QPainter* p, const QRect& abschnitt, int c, int r, TGridDrawState state);
    QFont ZellFont(const TMyFont& f) const;
    int LinieX() const;   // the width a vertical grid line takes
    int LinieY() const;
    int FesteBreite() const;   // all fixed columns with their lines
    int FesteHoehe() const;

    // ---- hints ----
    void ZeigeHinweis(int c, int r, const QRect& zelleGlobal);
    void VersteckeHinweis();
    void MausBewegt(int c, int r);

    // ---- upkeep from the data ----
    void Vorher(const TAlignGridBeobachter::TAenderung& a);
    void Nachher(const TAlignGridBeobachter::TAenderung& a);
    void ZellenGeaendert(const TGridRect& r);
    void Anwenden();   // options, lines, tracking after a change of settings
    void ZurAktuellenZelle();
    QModelIndex Index(int c, int r) const;
    void FesteNeuZeichnen();
    std::vector<int> AlleBreiten() const;
    std::vector<int> AlleHoehen() const;
    void SetzeAlleBreiten(const std::vector<int>& breiten);
    void SetzeAlleHoehen(const std::vector<int>& hoehen);
    void OeffneWieder(int c, int r);

    TAlignGridModell* modell_;
    TAlignGridDelegate* delegate_;
    TAlignGridKopf* kopfOben_;
    TAlignGridKopf* kopfLinks_;
    std::unique_ptr<TBeobachter> beobachterObjekt_;
    QPointer<QWidget> ecke_;

    int defaultColWidth_, defaultRowHeight_;
    std::vector<int> festeBreiten_, festeHoehen_;   // of the fixed columns and rows
    int linieX_ = 0, linieY_ = 0;                   // as the sizes were last laid out
    TSchalter schalterAngewandt_;
    TGridOptions optionenAngewandt_ = 0;
    bool defaultDrawing_ = true;

    bool editActive_ = false;
    bool beforeEditFired_ = false;
    std::string savedText_;
    bool lostFocusWhileEditing_ = false;
    int savedSelStart_ = 0, savedSelLength_ = -1;
    bool editorGeschlossen_ = false;   // by an exchange, to open again after it

    bool synchron_ = false;     // while Qt's current follows Col and Row
    bool inAenderung_ = false;  // while the data changes rows or columns
    std::vector<int> gemerkteBreiten_, gemerkteHoehen_;   // across a rebuild
    TMyFont schriftRef_;        // the widget's font as a font record
    double schriftFaktor_ = 1.0;
    std::pair<int, int> hinweisZelle_{-1, -1};
    QPointer<QLabel> hinweis_;
    QTimer hinweisUhr_;
};

}  // namespace px
