/*
 * Shows the cells of its data base class TAlignGridDaten in a Qt table view and keeps both in
 * step. The model covers the data area alone; fixed rows and columns are painted by the two
 * headers and the corner, and all of them draw through ZeichneZelle. Data changes arrive at the
 * observer, with structural ones bracketed by Vorher and Nachher, while a move of Qt's current
 * cell goes back through SetColRow. An edit runs from edit and CanEditShow through the delegate's
 * editor to a queued message, on which Nachricht asks the owner to validate.
 */
#include "widgets/aligngrid.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/ansi.h"
#include "foundation/fontmass.h"
#include "foundation/qtcolors.h"

namespace px {

namespace {

using TArt = TAlignGridBeobachter::TArt;

// The private messages of the editing protocol.
constexpr int kAbbruch = 2000;     // Escape in the editor
constexpr int kEnter = 2001;       // Enter in the editor
// Posted together with the cell that was left, since the current cell has already moved on when
// the message arrives.
constexpr int kVerlassen = 2002;   // the edited cell was left
// Posted with cell -1, -1; Nachricht answers it before it looks at the cell.
constexpr int kWieder = 2004;      // focus back: open the editor again

// Gives the horizontal part alone. The line editor adds AlignVCenter and the painting adds
// AlignTop; values other than right and centre align left.
Qt::Alignment Ausrichtung(TMyAlign a) {
    switch (a) {
    case alRight: return Qt::AlignRight;
    case alCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

Qt::BrushStyle Muster(TBrushStyle s) {
    switch (s) {
    case bsSolid: return Qt::SolidPattern;
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    }
    // Reached by a value outside the listed styles: the cell is then filled solid.
    return Qt::SolidPattern;
}

// A cell's text on screen and in a multi-line editor: line ends as Qt
// wants them. Back in the cell they are CR LF.
QString AlsAnzeige(const std::string& s) {
    QString q = FromAnsi(s);
    if (q.contains(QLatin1Char('\r'))) {
        // The pairs are replaced first, so "a\r\nb" becomes "a\nb". In the other order the pair
        // would turn into two line breaks.
        q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return q;
}

// Expects bare LF, as Qt's editors deliver it. A CR LF coming in would leave as CR CR LF.
std::string AlsZelle(QString q) {
    q.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return ToAnsi(q);
}

// The two editor classes share no text interface, hence the casts. A null pointer or another kind
// of widget gives an empty text.
QString EditorText(const QWidget* e) {
    if (auto* le = qobject_cast<const QLineEdit*>(e)) return le->text();
    if (auto* te = qobject_cast<const QPlainTextEdit*>(e)) return te->toPlainText();
    return {};
}

void SetzeEditorText(QWidget* e, const QString& text) {
    if (auto* le = qobject_cast<QLineEdit*>(e))
        le->setText(text);
    else if (auto* te = qobject_cast<QPlainTextEdit*>(e))
        te->setPlainText(text);
}

// Selects the whole text, or puts the caret at its end.
void EditorAuswahl(QWidget* e, bool alles) {
    if (auto* le = qobject_cast<QLineEdit*>(e)) {
        if (alles)
            le->selectAll();
        else
            le->setCursorPosition(static_cast<int>(le->text().size()));
    } else if (auto* te = qobject_cast<QPlainTextEdit*>(e)) {
        if (alles) {
            te->selectAll();
        } else {
            // textCursor returns a copy; moving it has no effect until it is set back.
            QTextCursor c = te->textCursor();
            c.movePosition(QTextCursor::End);
            te->setTextCursor(c);
        }
    }
}

// Name of a dynamic property that marks an editor whose selection has been set. The delegate's
// FocusIn and TAlignGrid::edit both check it, so whichever comes first does the work once.
const char* const kEingerichtet = "regenAuswahlGesetzt";

}  // namespace

// ---- the model: the data area -----------------------------------------------

class TAlignGridModell : public QAbstractTableModel {
public:
    explicit TAlignGridModell(TAlignGrid* g) : QAbstractTableModel(g), g_(g) {}

    int rowCount(const QModelIndex& p = {}) const override {
        // A valid parent would ask for children of a cell, and a table has none. With 10 rows, one
        // of them fixed, the model reports 9.
        return p.isValid() ? 0 : g_->RowCount() - g_->FixedRows();
    }
    int columnCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : g_->ColCount() - g_->FixedCols();
    }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        // Model and grid count differently: with one fixed row and one fixed column, model row 2,
        // column 0 is grid cell (1, 3), column first.
        return AlsAnzeige(g_->Cells(i.column() + g_->FixedCols(), i.row() + g_->FixedRows()));
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (role != Qt::EditRole || !i.isValid()) return false;
        // No dataChanged is emitted at this point; in this code the signal comes from
        // ZellenGeaendert and Nachher.
        g_->SetCells(i.column() + g_->FixedCols(), i.row() + g_->FixedRows(), AlsZelle(v.toString()));
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        if (!i.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Qt opens no editor on an item without the editable flag, so the grid's rules for the
        // user also hold for the triggers that Qt handles itself.
        if (g_->VomAnwenderEditierbar(i.column() + g_->FixedCols(), i.row() + g_->FixedRows()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;

private:
    TAlignGrid* g_;
};

// ---- the delegate: drawing and the editor ---------------------------------------

class TAlignGridDelegate : public QStyledItemDelegate {
public:
    explicit TAlignGridDelegate(TAlignGrid* g) : QStyledItemDelegate(g), g_(g) {}

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        TGridDrawState st = 0;
        if (o.state & QStyle::State_Selected) st |= gdSelected;
        if ((o.state & QStyle::State_HasFocus) && i == g_->currentIndex()) st |= gdFocused;
        // o.rect is the whole section with its grid line; ZeichneZelle takes the line's width off
        // again.
        g_->ZeichneZelle(p, o.rect, i.column() + g_->FixedCols(), i.row() + g_->FixedRows(), st);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        const int c = i.column() + g_->FixedCols(), r = i.row() + g_->FixedRows();
        QWidget* w;
        const Qt::Alignment a = Ausrichtung(g_->GetAlignCell(c, r));
        if (g_->EditMultiline()) {
            auto* te = new QPlainTextEdit(parent);
            te->setFrameShape(QFrame::NoFrame);
            te->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            te->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            te->setTabChangesFocus(true);
            // QPlainTextEdit has no setting for the alignment, so it goes into the document's
            // default text option, which is read, changed and set back.
            QTextOption option = te->document()->defaultTextOption();
            option.setAlignment(a);
            te->document()->setDefaultTextOption(option);
            w = te;
        } else {
            auto* le = new QLineEdit(parent);
            le->setFrame(false);
            le->setAlignment(a | Qt::AlignVCenter);
            w = le;
        }
        const TMyFont& f = g_->GetCellFont(c, r);
        w->setFont(g_->ZellFont(f));
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, ToQColor(g_->ColorCell(c, r)));
        pal.setColor(QPalette::Text, ToQColor(f.Color));
        w->setPalette(pal);
        // Without a filled background the cell's painted text could show through the editor.
        w->setAutoFillBackground(true);
        // Qt declares createEditor const, yet the grid needs the editor later on. The QPointer
        // turns null by itself when the view deletes the editor.
        const_cast<TAlignGridDelegate*>(this)->editor_ = w;
        return w;
    }

    // Only when the editor opens: Qt's later refreshes would overwrite what
    // the user typed, and the grid's editor keeps its text until it closes.
    void setEditorData(QWidget* e, const QModelIndex& i) const override {
        if (e->property("regenGefuellt").toBool()) return;
        e->setProperty("regenGefuellt", true);
        SetzeEditorText(e, i.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override {
        m->setData(i, EditorText(e), Qt::EditRole);
    }

    void updateEditorGeometry(QWidget* e, const QStyleOptionViewItem& o, const QModelIndex&) const override {
        // Leaves the grid line at the right and the bottom visible: with 1-pixel lines the editor
        // is one pixel narrower and lower than the section.
        e->setGeometry(o.rect.adjusted(0, 0, -g_->LinieX(), -g_->LinieY()));
    }

    // The editor created last. It may already be closed and waiting for its deletion, so callers
    // who need an open one ask TAlignGrid::Editor.
    QPointer<QWidget> editor_;

protected:
    // Qt installs this filter on the editors it opens. The base class would commit and close on
    // Tab, Enter and Escape by its own rules; returning true here puts the grid's editing protocol
    // in its place.
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) return QStyledItemDelegate::eventFilter(o, e);
        switch (e->type()) {
        case QEvent::FocusIn:
            // Qt selects a new editor's whole text; the grid decides.
            if (!w->property(kEingerichtet).toBool()) {
                w->setProperty(kEingerichtet, true);
                EditorAuswahl(w, g_->SelectEditText());
            }
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // An edit can be over while its editor still receives keys. Keys that would change the
            // text are swallowed then, since no cell would take the result.
            const bool ohneZelle = g_->EditedCol() < 0 || g_->EditedRow() < 0;
            switch (k->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                if (k->modifiers() & Qt::AltModifier) break;
                // Shift+Tab arrives as Key_Backtab or as Key_Tab with Shift, depending on the
                // platform; both mean backwards.
                g_->TabTaste(k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier));
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (ohneZelle) return true;
                if (g_->EditMultiline()) {
                    // A new line, where the cell may be changed at all.
                    if (!g_->VomAnwenderEditierbar(g_->Col(), g_->Row())) return true;
                    return false;
                }
                g_->EditorTaste(kEnter);
                return true;
            case Qt::Key_Escape:
                if (ohneZelle) return true;
                g_->EditorTaste(kAbbruch);
                return true;
            default:
                // Keys without a text, such as the arrows, go on to the editor.
                if (ohneZelle && !k->text().isEmpty()) return true;
                break;
            }
            break;
        }
        case QEvent::FocusOut: {
            // Another window taking over, or the editor's own menu, keeps
            // the edit as it is.
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            // Leaving before the base class's filter runs matters: it would commit the text and
            // close the editor.
            if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) return false;
            // A length of -1 means the whole text. It stays at that for a multi-line editor, whose
            // selection is not recorded.
            int start = 0, laenge = -1;
            if (auto* le = qobject_cast<QLineEdit*>(w)) {
                // Read before the base class's filter, which may close the editor. Without a
                // selection selectionStart would be -1, so the caret position stands in with
                // length 0.
                start = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
                laenge = static_cast<int>(le->selectedText().size());
            }
            const bool r = QStyledItemDelegate::eventFilter(o, e);
            // While the view still reports w as its open editor, the focus loss has not ended the
            // edit.
            if (g_->Editor() != w) g_->EditorFokusVerloren(start, laenge);
            return r;
        }
        default: break;
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    TAlignGrid* g_;
};

// ---- the headers: the fixed cells -----------------------------------------------

class TAlignGridKopf : public QHeaderView {
public:
    TAlignGridKopf(Qt::Orientation o, TAlignGrid* g) : QHeaderView(o, g), g_(g) {
        setSectionsClickable(false);
        setHighlightSections(false);
        // Lets a section shrink to nothing, as SetColWidths and SetRowHeights accept a size of 0.
        setMinimumSectionSize(0);
        // Delivers mouse moves without a pressed button, which MausBewegt needs to notice that the
        // mouse has left the hint's cell.
        setMouseTracking(true);
    }

    // The header is as thick as the fixed cells it has to show, not as its font would suggest: two
    // fixed rows of 24 pixels with 1-pixel lines give 50.
    QSize sizeHint() const override {
        return orientation() == Qt::Horizontal ? QSize(length(), g_->FesteHoehe())
                                               : QSize(g_->FesteBreite(), length());
    }

protected:
    // Qt calls this for one section at a time, and a section carries the whole stack of fixed
    // cells beside it. For a column with two fixed rows of 24 pixels and 1-pixel lines, row 0
    // starts at the top and row 1 lies 25 pixels below.
    void paintSection(QPainter* p, const QRect& rect, int logical) const override {
        if (orientation() == Qt::Horizontal) {
            const int c = logical + g_->FixedCols();
            int y = rect.top();
            for (int r = 0; r < g_->FixedRows(); ++r) {
                const int h = g_->RowHeights(r) + g_->LinieY();
                g_->ZeichneZelle(p, QRect(rect.left(), y, rect.width(), h), c, r, gdFixed);
                y += h;
            }
        } else {
            const int r = logical + g_->FixedRows();
            int x = rect.left();
            for (int c = 0; c < g_->FixedCols(); ++c) {
                const int w = g_->ColWidths(c) + g_->LinieX();
                g_->ZeichneZelle(p, QRect(x, rect.top(), w, rect.height()), c, r, gdFixed);
                x += w;
            }
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        g_->VersteckeHinweis();
        if (e->button() == Qt::LeftButton) {
            const QPoint p = e->position().toPoint();
            const int logical = logicalIndexAt(p);
            // Behind the last section logicalIndexAt gives -1 and no event fires. The owner gets
            // the grid's index: with one fixed column, section 0 is reported as column 1.
            if (logical >= 0) {
                if (orientation() == Qt::Horizontal && g_->OnFixedColClick)
                    g_->OnFixedColClick(g_, logical + g_->FixedCols());
                else if (orientation() == Qt::Vertical && g_->OnFixedRowClick)
                    g_->OnFixedRowClick(g_, logical + g_->FixedRows());
            }
        }
        QHeaderView::mousePressEvent(e);
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        QHeaderView::mouseReleaseEvent(e);
        // A drag of a column border ends with the release. Refitting the last column waits for it,
        // after the base class has finished its own part.
        if (g_->AutoAdjustLastCol()) g_->AdjustLastCol();
    }

    bool viewportEvent(QEvent* e) override {
        switch (e->type()) {
        case QEvent::ToolTip: {
            // MouseCell works in the grid's coordinates, so a position in a header is translated
            // first; the same search then serves fixed and data cells.
            const QPoint p = g_->mapFromGlobal(static_cast<QHelpEvent*>(e)->globalPos());
            if (!g_->ShowCellHints()) return QHeaderView::viewportEvent(e);
            const auto [c, r] = g_->MouseCell(p);
            g_->ZeigeHinweis(c, r, QRect());
            return true;
        }
        case QEvent::MouseMove: {
            const QPoint p = viewport()->mapTo(g_, static_cast<QMouseEvent*>(e)->position().toPoint());
            const auto [c, r] = g_->MouseCell(p);
            g_->MausBewegt(c, r);
            break;
        }
        case QEvent::Leave: g_->VersteckeHinweis(); break;
        default: break;
        }
        return QHeaderView::viewportEvent(e);
    }

private:
    TAlignGrid* g_;
};

// ---- the corner: fixed rows of the fixed columns -----------------------------------

class TAlignGrid::TEcke : public QObject {
public:
    // The corner is a button that Qt creates, so it is repainted through an event filter instead
    // of a derived class. The filter is the button's child and is deleted with it.
    TEcke(TAlignGrid* g, QWidget* ecke) : QObject(ecke), g_(g) { ecke->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = static_cast<QWidget*>(o);
        switch (e->type()) {
        case QEvent::Paint: {
            QPainter p(w);
            int y = 0;
            for (int r = 0; r < g_->FixedRows(); ++r) {
                const int h = g_->RowHeights(r) + g_->LinieY();
                int x = 0;
                for (int c = 0; c < g_->FixedCols(); ++c) {
                    const int b = g_->ColWidths(c) + g_->LinieX();
                    g_->ZeichneZelle(&p, QRect(x, y, b, h), c, r, gdFixed);
                    x += b;
                }
                y += h;
            }
            // True keeps the button from painting itself over the cells.
            return true;
        }
        // The corner answers no click.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: return true;
        case QEvent::ToolTip: {
            if (!g_->ShowCellHints()) return false;
            const auto [c, r] = g_->MouseCell(g_->mapFromGlobal(static_cast<QHelpEvent*>(e)->globalPos()));
            g_->ZeigeHinweis(c, r, QRect());
            return true;
        }
        default: return false;
        }
    }

private:
    TAlignGrid* g_;
};

// ---- the observer: the data's changes reach the view --------------------------------

class TAlignGrid::TBeobachter : public TAlignGridBeobachter {
public:
    // The calls are passed on to the grid, which does the work. This object holds no state beyond
    // the pointer and is owned by the grid.
    explicit TBeobachter(TAlignGrid* g) : g_(g) {}
    void Vorher(const TAenderung& a) override { g_->Vorher(a); }
    void Nachher(const TAenderung& a) override { g_->Nachher(a); }
    void VorZellen() override { g_->EditBeenden(); }
    void ZellenGeaendert(const TGridRect& r) override { g_->ZellenGeaendert(r); }
    void Neuzeichnen() override { g_->Anwenden(); }
    void AktuelleZelle() override { g_->ZurAktuellenZelle(); }
    // Calls the table view's version by name: the grid's override would, with goTabs on, move to
    // the next cell instead of leaving the grid.
    void FokusWeiter() override { g_->QTableView::focusNextPrevChild(true); }

private:
    TAlignGrid* g_;
};

// ---- construction ---------------------------------------------------------------

namespace {

// The widget's font as a font record, its height in design pixels.
TMyFont AlsFont(const QFont& q, double faktor) {
    TMyFont f;
    f.Name = ToAnsi(q.family());
    // QFontInfo gives the real pixel size even for a font set in points, where QFont itself
    // reports -1. The negative sign marks a character height: 20 pixels at a factor of 1.25 become
    // -16, which ZellFont turns back into 20.
    f.Height = -static_cast<int>(std::lround(QFontInfo(q).pixelSize() / faktor));
    f.Style = static_cast<std::uint8_t>((q.bold() ? fsBold : 0) | (q.italic() ? fsItalic : 0) |
                                        (q.underline() ? fsUnderline : 0) |
                                        (q.strikeOut() ? fsStrikeOut : 0));
    f.Pitch = q.fixedPitch() ? fpFixed : fpDefault;
    f.Color = FormFarbe(clWindowText);
    return f;
}

}  // namespace

TAlignGrid::TAlignGrid(QWidget* parent) : QTableView(parent) {
    modell_ = new TAlignGridModell(this);
    delegate_ = new TAlignGridDelegate(this);
    kopfOben_ = new TAlignGridKopf(Qt::Horizontal, this);
    kopfLinks_ = new TAlignGridKopf(Qt::Vertical, this);
    setHorizontalHeader(kopfOben_);
    setVerticalHeader(kopfLinks_);
    setModel(modell_);
    setItemDelegate(delegate_);
    // ZeichneZelle draws the lines, with separate switches for fixed and data cells. Qt's own grid
    // would come on top of them.
    setShowGrid(false);
    setWordWrap(false);
    // Tab is handled by TabTaste, which knows the goTabs option and the grid's order of cells.
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
    viewport()->setMouseTracking(true);

    const TFontMass mass(this);
    // Taken from the application's font and kept, so that both directions agree: AlsFont divides
    // by it and ZellFont multiplies.
    schriftFaktor_ = TFontMass(QApplication::font()).FaktorY();
    defaultColWidth_ = mass.X(64);
    defaultRowHeight_ = mass.Y(24);
    festeBreiten_.assign(FixedCols(), defaultColWidth_);
    festeHoehen_.assign(FixedRows(), defaultRowHeight_);
    schriftRef_ = AlsFont(font(), schriftFaktor_);
    SetFont(schriftRef_);
    SetFixedFont(schriftRef_);

    hinweisUhr_.setSingleShot(true);
    connect(&hinweisUhr_, &QTimer::timeout, this, [this] { VersteckeHinweis(); });

    // Qt has no accessor for a table view's corner button, so it is looked up as the button
    // directly below the view.
    if (auto* knopf = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        ecke_ = knopf;
        new TEcke(this, knopf);
    }

    connect(kopfOben_, &QHeaderView::sectionResized, this, [this] {
        if (OnColWidthsChanged) OnColWidthsChanged(this);
    });
    connect(kopfLinks_, &QHeaderView::sectionResized, this, [this] {
        if (OnRowHeightsChanged) OnRowHeightsChanged(this);
    });
    // A dragged row or column: Qt's visual order is put back, the grid moves
    // the row or column itself.
    connect(kopfOben_, &QHeaderView::sectionMoved, this, [this](int, int alt, int neu) {
        // Moving the section back would raise sectionMoved again and call this handler from within
        // itself; the blocker prevents that.
        const QSignalBlocker sperre(kopfOben_);
        kopfOben_->moveSection(neu, alt);
        // The signal gives visual positions. Because each drag is undone, visual and logical order
        // stay the same and the positions serve as columns: dragging section 0 to place 2 with one
        // fixed column calls MoveCol(1, 3).
        MoveCol(alt + FixedCols(), neu + FixedCols());
    });
    connect(kopfLinks_, &QHeaderView::sectionMoved, this, [this](int, int alt, int neu) {
        const QSignalBlocker sperre(kopfLinks_);
        kopfLinks_->moveSection(neu, alt);
        MoveRow(alt + FixedRows(), neu + FixedRows());
    });

    // linieX_ and linieY_ are the line widths the sections are laid out with, while LinieX() and
    // LinieY() follow the options at once. Anwenden compares the two to see whether a new layout
    // is due.
    linieX_ = LinieX();
    linieY_ = LinieY();
    // An empty list gives the columns the default width.
    SetzeAlleBreiten({});
    SetzeAlleHoehen({});
    // Attached after the model, the headers and the sizes are in place, since its calls reach into
    // them. The two calls below then bring the view up to date with settings made before there was
    // an observer.
    beobachterObjekt_ = std::make_unique<TBeobachter>(this);
    SetBeobachter(beobachterObjekt_.get());
    Anwenden();
    ZurAktuellenZelle();
}

TAlignGrid::~TAlignGrid() {
    // The data are a base class and outlive the grid's members, the observer among them. They must
    // not keep a pointer to it.
    SetBeobachter(nullptr);
    // An open editor loses its focus while the window goes: nothing may
    // reach the grid any more.
    if (delegate_->editor_) delegate_->editor_->removeEventFilter(delegate_);
    if (hinweis_) delete hinweis_;
}

// A fixed cell or one beyond the end gives an invalid index, because the model checks the range.
// Callers test it with isValid.
QModelIndex TAlignGrid::Index(int c, int r) const {
    return modell_->index(r - FixedRows(), c - FixedCols());
}

// Null as soon as the view leaves its editing state, even while the closed editor still exists.
QWidget* TAlignGrid::Editor() const {
    return state() == EditingState ? delegate_->editor_.data() : nullptr;
}

QWidget* TAlignGrid::HintFenster() const { return hinweis_.data(); }

// ---- sizes ------------------------------------------------------------------------

int TAlignGrid::LinieX() const {
    // One of the two line kinds is enough to reserve the space in fixed and data columns alike, so
    // that they share one raster. Where a cell's own kind is off, ZeichneZelle fills the gap with
    // the background.
    return (Options() & (goFixedVertLine | goVertLine)) ? GridLineWidth() : 0;
}

int TAlignGrid::LinieY() const {
    return (Options() & (goFixedHorzLine | goHorzLine)) ? GridLineWidth() : 0;
}

int TAlignGrid::FesteBreite() const {
    int w = 0;
    for (int b : festeBreiten_) w += b + LinieX();
    return w;
}

int TAlignGrid::FesteHoehe() const {
    int h = 0;
    for (int b : festeHoehen_) h += b + LinieY();
    return h;
}

int TAlignGrid::ColWidths(int c) const {
    if (c < 0 || c >= ColCount()) return 0;
    if (c < FixedCols()) return festeBreiten_[c];
    // A section holds the cell and its line: 65 pixels with a 1-pixel line are a width of 64. The
    // stored linieX_ is subtracted, because the section was laid out with it even if the options
    // have changed since.
    return kopfOben_->sectionSize(c - FixedCols()) - linieX_;
}

int TAlignGrid::RowHeights(int r) const {
    if (r < 0 || r >= RowCount()) return 0;
    if (r < FixedRows()) return festeHoehen_[r];
    return kopfLinks_->sectionSize(r - FixedRows()) - linieY_;
}

void TAlignGrid::SetColWidths(int c, int w) {
    if (c < 0 || c >= ColCount()) return;
    w = std::max(w, 0);
    if (c >= FixedCols()) {
        // The header answers with sectionResized, whose handler fires OnColWidthsChanged; calling
        // the event here as well would report the change twice.
        kopfOben_->resizeSection(c - FixedCols(), w + linieX_);
        return;
    }
    if (festeBreiten_[c] == w) return;
    festeBreiten_[c] = w;
    // Fixed widths are kept outside Qt's headers, so the view has to be told to ask the left
    // header for its new width.
    updateGeometries();
    FesteNeuZeichnen();
    if (OnColWidthsChanged) OnColWidthsChanged(this);
}

void TAlignGrid::SetRowHeights(int r, int h) {
    if (r < 0 || r >= RowCount()) return;
    h = std::max(h, 0);
    if (r >= FixedRows()) {
        kopfLinks_->resizeSection(r - FixedRows(), h + linieY_);
        return;
    }
    if (festeHoehen_[r] == h) return;
    festeHoehen_[r] = h;
    updateGeometries();
    FesteNeuZeichnen();
    if (OnRowHeightsChanged) OnRowHeightsChanged(this);
}

// The widths are those of the cells without lines and include the fixed columns. They therefore
// stay valid when the line width changes, and their index is the grid's column.
std::vector<int> TAlignGrid::AlleBreiten() const {
    std::vector<int> b(ColCount());
    for (int c = 0; c < ColCount(); ++c) b[c] = ColWidths(c);
    return b;
}

std::vector<int> TAlignGrid::AlleHoehen() const {
    std::vector<int> h(RowCount());
    for (int r = 0; r < RowCount(); ++r) h[r] = RowHeights(r);
    return h;
}

// Lays the widths out again (after a change of the lines or of the fixed
// columns); the section signals stay quiet, the event fires once.
void TAlignGrid::SetzeAlleBreiten(const std::vector<int>& breiten) {
    const int fc = FixedCols();
    // The list may be shorter or longer than the grid: columns without an entry get the default
    // width, surplus entries are ignored.
    festeBreiten_.assign(fc, defaultColWidth_);
    for (int c = 0; c < fc && c < static_cast<int>(breiten.size()); ++c) festeBreiten_[c] = breiten[c];
    {
        const QSignalBlocker sperre(kopfOben_);
        // Setting the default size also resizes the existing sections, so below only columns with
        // a different width need a call of their own.
        kopfOben_->setDefaultSectionSize(defaultColWidth_ + linieX_);
        for (int c = fc; c < ColCount() && c < static_cast<int>(breiten.size()); ++c)
            if (breiten[c] != defaultColWidth_) kopfOben_->resizeSection(c - fc, breiten[c] + linieX_);
    }
    // With the header's signals blocked the view has heard nothing of the new sizes; layout and
    // repainting are requested by hand.
    updateGeometries();
    viewport()->update();
    FesteNeuZeichnen();
    if (OnColWidthsChanged) OnColWidthsChanged(this);
}

void TAlignGrid::SetzeAlleHoehen(const std::vector<int>& hoehen) {
    const int fr = FixedRows();
    festeHoehen_.assign(fr, defaultRowHeight_);
    for (int r = 0; r < fr && r < static_cast<int>(hoehen.size()); ++r) festeHoehen_[r] = hoehen[r];
    {
        const QSignalBlocker sperre(kopfLinks_);
        kopfLinks_->setDefaultSectionSize(defaultRowHeight_ + linieY_);
        for (int r = fr; r < RowCount() && r < static_cast<int>(hoehen.size()); ++r)
            if (hoehen[r] != defaultRowHeight_) kopfLinks_->resizeSection(r - fr, hoehen[r] + linieY_);
    }
    updateGeometries();
    viewport()->update();
    FesteNeuZeichnen();
    if (OnRowHeightsChanged) OnRowHeightsChanged(this);
}

// A new default also discards widths that were set for single columns, the fixed ones included.
void TAlignGrid::SetDefaultColWidth(int w) {
    defaultColWidth_ = std::max(w, 0);
    SetzeAlleBreiten({});
}

void TAlignGrid::SetDefaultRowHeight(int h) {
    defaultRowHeight_ = std::max(h, 0);
    SetzeAlleHoehen({});
}

void TAlignGrid::updateGeometries() {
    // Done before the base class computes its margins, so that a grid without fixed rows or
    // columns reserves no space for their header.
    kopfOben_->setVisible(FixedRows() > 0);
    kopfLinks_->setVisible(FixedCols() > 0);
    QTableView::updateGeometries();
}

// The rectangle is in the grid's coordinates, not the viewport's, and leaves out the lines. Fixed
// cells stay put when scrolling; a data cell that is scrolled away lies outside the viewport. With
// fixed columns 64 and 30 pixels wide and a 1-pixel line, the second starts 65 pixels from the
// header's left edge.
QRect TAlignGrid::CellRect(int c, int r) const {
    if (c < 0 || r < 0 || c >= ColCount() || r >= RowCount()) return {};
    const QRect vp = viewport()->geometry();
    int x, y;
    if (c < FixedCols()) {
        x = kopfLinks_->geometry().left();
        for (int k = 0; k < c; ++k) x += festeBreiten_[k] + LinieX();
    } else {
        x = vp.left() + kopfOben_->sectionViewportPosition(c - FixedCols());
    }
    if (r < FixedRows()) {
        y = kopfOben_->geometry().top();
        for (int k = 0; k < r; ++k) y += festeHoehen_[k] + LinieY();
    } else {
        y = vp.top() + kopfLinks_->sectionViewportPosition(r - FixedRows());
    }
    return QRect(x, y, ColWidths(c), RowHeights(r));
}

// Column and row are searched separately, and one miss makes the whole answer (-1, -1), as for a
// point right of the last column. A line belongs to the cell before it: with a fixed column of 64
// pixels and a 1-pixel line, offsets 0 to 64 are that column.
std::pair<int, int> TAlignGrid::MouseCell(const QPoint& p) const {
    const QRect vp = viewport()->geometry();
    int c = -1, r = -1;
    if (kopfLinks_->isVisible() && p.x() >= kopfLinks_->geometry().left() && p.x() < vp.left()) {
        int x = kopfLinks_->geometry().left();
        for (int k = 0; k < FixedCols(); ++k) {
            x += festeBreiten_[k] + LinieX();
            if (p.x() < x) {
                c = k;
                break;
            }
        }
    } else if (p.x() >= vp.left()) {
        // The header adds its scroll offset itself, so the position is passed relative to the
        // viewport. Behind the last section the result is -1.
        const int l = kopfOben_->logicalIndexAt(p.x() - vp.left());
        if (l >= 0) c = l + FixedCols();
    }
    if (kopfOben_->isVisible() && p.y() >= kopfOben_->geometry().top() && p.y() < vp.top()) {
        int y = kopfOben_->geometry().top();
        for (int k = 0; k < FixedRows(); ++k) {
            y += festeHoehen_[k] + LinieY();
            if (p.y() < y) {
                r = k;
                break;
            }
        }
    } else if (p.y() >= vp.top()) {
        const int l = kopfLinks_->logicalIndexAt(p.y() - vp.top());
        if (l >= 0) r = l + FixedRows();
    }
    if (c < 0 || r < 0) return {-1, -1};
    return {c, r};
}

void TAlignGrid::AdjustLastCol() {
    const int letzte = ColCount() - 1;
    int w = 0;
    for (int c = 0; c < letzte; ++c) w += ColWidths(c);
    // w counts the fixed columns too, and they lie in the left header beside the viewport; its
    // width has to be added for a fair comparison.
    const int client = viewport()->width() + (kopfLinks_->isVisible() ? kopfLinks_->width() : 0);
    if (w >= client) return;
    // Three columns, the first two 100 pixels wide, a client width of 400 and 1-pixel lines: 400 -
    // 200 - 3 leaves 197 for the last one.
    const int linien = (Options() & (goFixedVertLine | goVertLine)) ? ColCount() * GridLineWidth() : 0;
    // What is left may be next to nothing, as for a column a paste adds
    // behind columns that already fill the grid: the column keeps a width to
    // see it by, and the grid scrolls to it.
    SetColWidths(letzte, std::max(client - w - linien, defaultColWidth_));
}

void TAlignGrid::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    if (AutoAdjustLastCol()) AdjustLastCol();
}

// ---- settings -----------------------------------------------------------------------

void TAlignGrid::Anwenden() {
    // Runs after changes of settings, compares them with the values applied last and redoes the
    // costly parts, such as the layout, when they differ.
    const TGridOptions o = Options();
    const TSchalter& s = Schalter();
    if (LinieX() != linieX_) {
        // The widths are read while linieX_ still holds the old value and laid out with the new
        // one. Cells keep their width and the sections give way: with a line going from 1 to 3
        // pixels, a 64-pixel cell has a section of 67 instead of 65.
        std::vector<int> b = AlleBreiten();
        linieX_ = LinieX();
        SetzeAlleBreiten(b);
    }
    if (LinieY() != linieY_) {
        std::vector<int> h = AlleHoehen();
        linieY_ = LinieY();
        SetzeAlleHoehen(h);
    }
    if (o != optionenAngewandt_) {
        setSelectionBehavior((o & goRowSelect) ? SelectRows : SelectItems);
        setSelectionMode((o & goRangeSelect) ? ContiguousSelection : SingleSelection);
        const auto modus = [](bool groesse) { return groesse ? QHeaderView::Interactive : QHeaderView::Fixed; };
        // The exclusive or finds the options that have changed. The resize mode is set when its
        // own flag is among them, or when no options have been applied yet.
        if (((o ^ optionenAngewandt_) & goColSizing) || !optionenAngewandt_)
            kopfOben_->setSectionResizeMode(modus(o & goColSizing));
        if (((o ^ optionenAngewandt_) & goRowSizing) || !optionenAngewandt_)
            kopfLinks_->setSectionResizeMode(modus(o & goRowSizing));
        kopfOben_->setSectionsMovable(o & goColMoving);
        kopfLinks_->setSectionsMovable(o & goRowMoving);
    }
    // Without tracking the contents follow when the thumb is released, not while it is dragged.
    const bool folgen = s.RedrawWhileScroll || (o & goThumbTracking);
    horizontalScrollBar()->setTracking(folgen);
    verticalScrollBar()->setTracking(folgen);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, ToQColor(Color()));
    viewport()->setPalette(pal);

    // Decided before the applied state is overwritten below, because it compares with it. The last
    // column is refitted when the switch goes on or the line width changes, not at each repaint.
    const bool anpassen = s.AutoAdjustLastCol && (!schalterAngewandt_.AutoAdjustLastCol ||
                                                  s.GridLineWidth != schalterAngewandt_.GridLineWidth);
    optionenAngewandt_ = o;
    schalterAngewandt_ = s;
    if (anpassen) AdjustLastCol();
    viewport()->update();
    FesteNeuZeichnen();
}

void TAlignGrid::SetDefaultDrawing(bool on) {
    defaultDrawing_ = on;
    viewport()->update();
    FesteNeuZeichnen();
}

// The headers and the corner are widgets of their own; updating the grid's viewport does not
// repaint them.
void TAlignGrid::FesteNeuZeichnen() {
    kopfOben_->viewport()->update();
    kopfLinks_->viewport()->update();
    if (ecke_) ecke_->update();
}

void TAlignGrid::changeEvent(QEvent* e) {
    QTableView::changeEvent(e);
    if (e->type() != QEvent::FontChange) return;
    // Entries made from the old font keep it; the grid's own font follows.
    schriftRef_ = AlsFont(font(), schriftFaktor_);
    SetFont(schriftRef_);
    // An open editor got its font when it was created and does not follow the change by itself.
    if (QWidget* ed = Editor()) ed->setFont(ZellFont(GetCellFont(Col(), Row())));
}

// ---- the data's changes ----------------------------------------------------------------

void TAlignGrid::Vorher(const TAlignGridBeobachter::TAenderung& a) {
    // While the structure changes, Qt may move its current index on its own. The flag stops
    // currentChanged from writing such an interim cell into the data; Nachher clears it.
    inAenderung_ = true;
    const int fr = FixedRows(), fc = FixedCols();
    switch (a.Art) {
    // A is the first row or column in the grid's count and B the number of them, while Qt wants
    // the first and last model index. Inserting 2 rows at grid row 5 with one fixed row gives 4 to
    // 5.
    case TArt::ZeilenEinfuegen: modell_->beginInsertRows({}, a.A - fr, a.A - fr + a.B - 1); break;
    case TArt::ZeilenEntfernen: modell_->beginRemoveRows({}, a.A - fr, a.A - fr + a.B - 1); break;
    case TArt::SpaltenEinfuegen: modell_->beginInsertColumns({}, a.A - fc, a.A - fc + a.B - 1); break;
    case TArt::SpaltenEntfernen: modell_->beginRemoveColumns({}, a.A - fc, a.A - fc + a.B - 1); break;
    case TArt::ZeileVerschieben:
        // A move leaves the model's shape as it is. The editor would stay at the old position and
        // Qt's row heights belong to positions, so the editor is closed and the heights are saved
        // to travel with their rows.
        EditorSchliessen();
        gemerkteHoehen_ = AlleHoehen();
        break;
    case TArt::SpalteVerschieben:
        EditorSchliessen();
        gemerkteBreiten_ = AlleBreiten();
        break;
    case TArt::Umordnen: EditorSchliessen(); break;
    case TArt::Neuaufbau:
        EditorSchliessen();
        // Saved before the reset begins, since the headers lay their sections out anew during it
        // and lose the individual sizes.
        gemerkteBreiten_ = AlleBreiten();
        gemerkteHoehen_ = AlleHoehen();
        modell_->beginResetModel();
        break;
    }
}

// Closes what Vorher opened and must get the same change. Qt's begin and end calls have to pair
// up, and the saved sizes are used and then dropped.
void TAlignGrid::Nachher(const TAlignGridBeobachter::TAenderung& a) {
    bool breiten = false;
    switch (a.Art) {
    case TArt::ZeilenEinfuegen: modell_->endInsertRows(); break;
    case TArt::ZeilenEntfernen: modell_->endRemoveRows(); break;
    case TArt::SpaltenEinfuegen:
        modell_->endInsertColumns();
        breiten = true;
        break;
    case TArt::SpaltenEntfernen:
        modell_->endRemoveColumns();
        breiten = true;
        break;
    case TArt::ZeileVerschieben: {
        // Heights go with their rows.
        auto& h = gemerkteHoehen_;
        // Moving row 1 to 3 turns the heights 20, 21, 22, 23 into 20, 22, 23, 21; moving row 3 to
        // 1 turns them into 20, 23, 21, 22. The indices need no offset because the list includes
        // the fixed rows.
        if (a.A < a.B)
            std::rotate(h.begin() + a.A, h.begin() + a.A + 1, h.begin() + a.B + 1);
        else
            std::rotate(h.begin() + a.B, h.begin() + a.A, h.begin() + a.A + 1);
        SetzeAlleHoehen(h);
        // The same model rows now show other contents, so the whole data area is reported as
        // changed.
        emit modell_->dataChanged(modell_->index(0, 0),
                                  modell_->index(modell_->rowCount() - 1, modell_->columnCount() - 1));
        break;
    }
    case TArt::SpalteVerschieben: {
        auto& b = gemerkteBreiten_;
        if (a.A < a.B)
            std::rotate(b.begin() + a.A, b.begin() + a.A + 1, b.begin() + a.B + 1);
        else
            std::rotate(b.begin() + a.B, b.begin() + a.A, b.begin() + a.A + 1);
        SetzeAlleBreiten(b);
        emit modell_->dataChanged(modell_->index(0, 0),
                                  modell_->index(modell_->rowCount() - 1, modell_->columnCount() - 1));
        break;
    }
    case TArt::Umordnen:
        emit modell_->dataChanged(modell_->index(0, 0),
                                  modell_->index(modell_->rowCount() - 1, modell_->columnCount() - 1));
        break;
    case TArt::Neuaufbau:
        // The reset has to be finished first: the sizes can be applied only once the headers have
        // their new sections.
        modell_->endResetModel();
        SetzeAlleBreiten(gemerkteBreiten_);
        SetzeAlleHoehen(gemerkteHoehen_);
        // As after loading a form.
        lostFocusWhileEditing_ = Options() & goAlwaysShowEditor;
        // The negative length makes the message kWieder select the whole text when the grid gets
        // the focus.
        if (lostFocusWhileEditing_ && SelectEditText()) savedSelLength_ = -1;
        breiten = true;
        break;
    }
    inAenderung_ = false;
    gemerkteBreiten_.clear();
    gemerkteHoehen_.clear();
    // The data decide which cell is current; whatever Qt chose during the change is replaced. This
    // comes before the editor is reopened, so that it opens on the right cell.
    ZurAktuellenZelle();
    FesteNeuZeichnen();
    // Reopens an editor that EditorSchliessen closed for this change, now on the current cell.
    if (editorGeschlossen_) {
        editorGeschlossen_ = false;
        ShowEditor();
    }
    if (breiten && AutoAdjustLastCol()) AdjustLastCol();
}

void TAlignGrid::ZellenGeaendert(const TGridRect& r) {
    const int fr = FixedRows(), fc = FixedCols();
    if (r.Top < fr || r.Left < fc) FesteNeuZeichnen();
    // The range is cut down to the data area. Rows 0 to 2 with one fixed row repaint the fixed
    // cells and report model rows 0 to 1; a range inside the fixed rows gives a negative lower end
    // and emits nothing.
    const int oben = std::max(r.Top, fr) - fr, unten = r.Bottom - fr;
    const int links = std::max(r.Left, fc) - fc, rechts = r.Right - fc;
    if (oben <= unten && links <= rechts)
        emit modell_->dataChanged(modell_->index(oben, links), modell_->index(unten, rechts));
}

// The program moved the current cell: the selection is that cell alone,
// whatever keys happen to be held.
void TAlignGrid::ZurAktuellenZelle() {
    const QModelIndex i = Index(Col(), Row());
    // When the move began in the view, the view is already there; stopping here ends the exchange
    // and keeps a selection the user is extending.
    if (i == currentIndex()) return;
    // Tells currentChanged that the cell comes from the data and need not be written back.
    synchron_ = true;
    QItemSelectionModel::SelectionFlags wie = QItemSelectionModel::ClearAndSelect;
    if (Options() & goRowSelect) wie |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(i, wie);
    synchron_ = false;
}

// Interrupts the edit without ending it: the typed text goes into the cell, but the edited cell
// stays set and no owner event fires. The flag makes Nachher open the editor again.
void TAlignGrid::EditorSchliessen() {
    QWidget* ed = Editor();
    if (!ed) return;
    commitData(ed);
    closeEditor(ed, QAbstractItemDelegate::NoHint);
    editorGeschlossen_ = true;
}

// The edit ends as on leaving its cell, before the cells change: the typed
// text goes into its cell and the owner checks it. An edit the owner refuses
// is dropped, its cell keeping the text it had when the edit began: the
// change must not wait for the user.
void TAlignGrid::EditBeenden() {
    QWidget* ed = Editor();
    if (!ed) return;
    // Taken now, because the edited cell is reset before the owner's events are called.
    const int c = EditedCol(), r = EditedRow();
    commitData(ed);
    closeEditor(ed, QAbstractItemDelegate::NoHint);
    // The edit's state is cleared ahead of the events, so that a handler that changes cells or
    // starts another edit does not find this one still open.
    editActive_ = false;
    beforeEditFired_ = false;
    SetEditedCell(-1, -1);
    if (c < 0 || r < 0) return;
    bool ok = true;
    if (OnValidateEdit) OnValidateEdit(this, c, r, ok);
    if (!ok) {
        SetCells(c, r, savedText_);
        if (OnCancelEdit) OnCancelEdit(this, c, r);
        return;
    }
    if (OnAfterEdit) OnAfterEdit(this, c, r);
}

// ---- selection and clipboard -------------------------------------------------------------

TGridRect TAlignGrid::Selection() const {
    const QItemSelection auswahl = selectionModel()->selection();
    if (auswahl.isEmpty()) return {-1, -1, -1, -1};
    int l = INT_MAX, t = INT_MAX, r = -1, b = -1;
    // The result is the rectangle around all ranges. Model columns 0 to 1 in row 0 together with
    // columns 0 to 3 in row 2 give columns 0 to 3, rows 0 to 2, including cells between them that
    // are not selected.
    for (const QItemSelectionRange& s : auswahl) {
        l = std::min(l, s.left());
        t = std::min(t, s.top());
        r = std::max(r, s.right());
        b = std::max(b, s.bottom());
    }
    return {l + FixedCols(), t + FixedRows(), r + FixedCols(), b + FixedRows()};
}

void TAlignGrid::SetSelection(TGridRect r) {
    // Comes first: making a cell current reduces the selection to that cell and would wipe out a
    // range selected earlier.
    SetColRow(r.Right, r.Bottom);
    // The corners are drawn into the data area, as fixed cells cannot be selected. If nothing
    // remains there, an index is invalid and the selection stays at the current cell.
    const QModelIndex a = Index(std::max(r.Left, FixedCols()), std::max(r.Top, FixedRows()));
    const QModelIndex b = Index(std::min(r.Right, ColCount() - 1), std::min(r.Bottom, RowCount() - 1));
    if (a.isValid() && b.isValid())
        selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
}

void TAlignGrid::ClearSelection() { selectionModel()->clearSelection(); }

void StreamToClipboard(std::string_view text) { QApplication::clipboard()->setText(FromAnsi(text)); }

std::string ClipboardToStream() { return ToAnsi(QApplication::clipboard()->text()); }

void TAlignGrid::CopyToClipboard(char separator, TGridRect rect) {
    StreamToClipboard(SaveToStream(separator, rect));
}

void TAlignGrid::PasteFromClipboard(char separator, TGridRect rect) {
    LoadFromStream(ClipboardToStream(), separator, rect);
}

void TAlignGrid::CopyCommand() { CopyToClipboard('\t', Selection()); }

void TAlignGrid::CutCommand() {
    // Read once, so that the cells cleared are exactly those copied.
    const TGridRect s = Selection();
    CopyToClipboard('\t', s);
    ClearRect(s, true);
}

void TAlignGrid::PasteCommand() { LoadFromStream(ClipboardToStream(), '\t', Selection(), true); }

void TAlignGrid::SortColRow(int Key, int From, int To, bool ByColumn, bool Ascending) {
    const TCompareEvent& ereignis = ByColumn ? OnCompareCol : OnCompareRow;
    TCompareFunction vergleich;
    // The wrapper adds the grid as the event's first argument. Without a handler it stays empty,
    // and the base class is given no comparison.
    if (ereignis) vergleich = [this, &ereignis](int k, int a, int b) { return ereignis(this, k, a, b); };
    TAlignGridDaten::SortColRow(Key, From, To, ByColumn, Ascending, vergleich);
}

// ---- editing -------------------------------------------------------------------------------

bool TAlignGrid::CanEditShow() {
    // The grid's own answer: editing on, rows not selected whole.
    bool ergebnis = (Options() & (goEditing | goRowSelect)) == goEditing;
    // An edit still registered for another cell ends here. Its message takes the old cell along
    // before SetEditedCell below overwrites it, and resetting the flag lets OnBeforeEdit fire for
    // the new cell.
    if (EditedCol() != Col() || EditedRow() != Row()) {
        if (EditedCol() >= 0 && EditedRow() >= 0) Poste(kVerlassen, EditedCol(), EditedRow());
        beforeEditFired_ = false;
    }
    // The single cell is asked only when the grid as a whole allows editing.
    ergebnis = ergebnis && GetEditCell(Col(), Row());
    if (!ergebnis) {
        SetEditedCell(-1, -1);
        return false;
    }
    // Opening the editor repeatedly in one edit, as after a structural change, fires OnBeforeEdit
    // just once.
    if (!beforeEditFired_) {
        beforeEditFired_ = true;
        editActive_ = true;
        if (OnBeforeEdit) OnBeforeEdit(this, Col(), Row());
        // Saved after OnBeforeEdit, so Escape goes back to the text as the handler left it.
        savedText_ = Cells(Col(), Row());
    }
    SetEditedCell(Col(), Row());
    return true;
}

bool TAlignGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // True when this call is about to open an editor. A click on a selected cell merely starts a
    // timer in Qt, which later calls edit again with AllEditTriggers; that second call is checked
    // here.
    const bool oeffnet = index.isValid() && state() != EditingState && trigger != SelectedClicked &&
                         (trigger == AllEditTriggers || (editTriggers() & trigger));
    if (!oeffnet) return QTableView::edit(index, trigger, event);
    // A typed character opens the editor; a control character (Escape,
    // Delete) does not, Backspace aside.
    if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty() || (text[0] != QLatin1Char('\b') && (text[0].unicode() < 0x20 || text[0].unicode() == 0x7F)))
            return false;
    }
    // A double click can name a cell that is not current yet, while CanEditShow works with Col and
    // Row.
    if (index != currentIndex()) SetColRow(index.column() + FixedCols(), index.row() + FixedRows());
    if (!CanEditShow()) return false;
    const bool offen = QTableView::edit(index, trigger, event);
    QWidget* ed = delegate_->editor_;
    // An editor that does not get the focus, as in an inactive window, receives no FocusIn; its
    // selection is set here. The property keeps a later FocusIn from repeating it.
    if (offen && ed && !ed->property(kEingerichtet).toBool() && !ed->hasFocus()) {
        ed->setProperty(kEingerichtet, true);
        EditorAuswahl(ed, SelectEditText());
    }
    return offen;
}

// AllEditTriggers opens the editor whatever triggers are configured; CanEditShow still has its
// say.
void TAlignGrid::ShowEditor() { edit(currentIndex(), AllEditTriggers, nullptr); }

// Queued, so that the owner's handlers run after Qt has finished the key, focus or selection event
// in progress. The cell travels by value because the current one may have changed by then, and the
// call is dropped if the grid is destroyed first.
void TAlignGrid::Poste(int nachricht, int c, int r) {
    QMetaObject::invokeMethod(
        this, [this, nachricht, c, r] { Nachricht(nachricht, c, r); }, Qt::QueuedConnection);
}

void TAlignGrid::OeffneWieder(int c, int r) {
    SetColRow(c, r);
    ShowEditor();
    // CanEditShow sets this only at the start of an edit, so it is set here for the case that the
    // edit had begun before.
    editActive_ = true;
}

void TAlignGrid::Nachricht(int nachricht, int c, int r) {
    if (nachricht == kWieder) {
        ShowEditor();
        if (auto* le = qobject_cast<QLineEdit*>(Editor())) {
            // Restores the selection saved when the focus left: negative means the whole text,
            // length 0 puts the caret back without selecting.
            if (savedSelLength_ < 0)
                le->selectAll();
            else
                le->setSelection(savedSelStart_, savedSelLength_);
        }
        return;
    }
    // c and r name the edit that has ended. Because the message was queued, another edit may have
    // started meanwhile, so the edited cell is reset below only if it is still the same.
    editActive_ = false;
    beforeEditFired_ = false;
    // The edit is over; the editor holds no cell until the next one.
    if (EditedCol() == c && EditedRow() == r) SetEditedCell(-1, -1);
    if (c < 0 || r < 0) return;
    if (nachricht == kAbbruch) {
        if (OnCancelEdit) OnCancelEdit(this, c, r);
        return;
    }
    bool ok = true;
    if (OnValidateEdit) OnValidateEdit(this, c, r, ok);
    // The refused text is already committed to the cell, so the editor reopens with it and the
    // user can correct it. Neither OnAfterEdit nor the step to the next cell happens.
    if (!ok) {
        OeffneWieder(c, r);
        return;
    }
    if (OnAfterEdit) OnAfterEdit(this, c, r);
    // Only Enter moves on. When the cell was left by other means, the user has already chosen the
    // next one.
    if (nachricht != kEnter || !AutoEditNextCell()) return;
    int nc = Col(), nr = Row();
    NextEditCell(nc, nr);
    // A negative result means that there is no next cell to edit; the current one stays without an
    // editor.
    if (nc < 0 || nr < 0) return;
    SetEditedCell(-1, -1);
    OeffneWieder(nc, nr);
}

void TAlignGrid::EditorTaste(int nachricht) {
    QWidget* ed = delegate_->editor_;
    if (!ed) return;
    // Escape uses the same commit as Enter: with the old text put back into the editor first, the
    // commit restores the cell.
    if (nachricht == kAbbruch) SetzeEditorText(ed, AlsAnzeige(savedText_));
    // Posted while the edited cell is still set. Being queued, the message is handled only after
    // the commit and the closing below.
    Poste(nachricht, EditedCol(), EditedRow());
    commitData(ed);
    closeEditor(ed, QAbstractItemDelegate::NoHint);
}

void TAlignGrid::EditorFokusVerloren(int selStart, int selLength) {
    const QWidget* f = QApplication::focusWidget();
    if (f && (f == this || isAncestorOf(f))) return;   // still in the grid: another cell
    // For focusInEvent: with goAlwaysShowEditor it reopens the editor when the focus returns and
    // restores this selection.
    lostFocusWhileEditing_ = true;
    savedSelStart_ = selStart;
    savedSelLength_ = selLength;
    editActive_ = false;
    const int c = Col(), r = Row();
    beforeEditFired_ = false;
    SetEditedCell(-1, -1);
    // The owner is asked at once here, not through a queued message as after Enter.
    bool ok = true;
    if (OnValidateEdit) OnValidateEdit(this, c, r, ok);
    if (!ok) {
        // Back into the cell, also when the focus was about to leave.
        editActive_ = true;
        // The focus change is still under way, and setting the focus inside it could be undone.
        // The queued call brings it back afterwards and opens the editor again.
        QMetaObject::invokeMethod(
            this,
            [this, c, r] {
                setFocus(Qt::OtherFocusReason);
                OeffneWieder(c, r);
            },
            Qt::QueuedConnection);
        return;
    }
    if (OnAfterEdit) OnAfterEdit(this, c, r);
}

void TAlignGrid::TabTaste(bool rueckwaerts) {
    if (!(Options() & goTabs)) {
        // Without goTabs the key leaves the grid, in the direction given.
        QTableView::focusNextPrevChild(!rueckwaerts);
        return;
    }
    const auto [c, r] = TabZiel(rueckwaerts);
    SetColRow(c, r);
}

bool TAlignGrid::focusNextPrevChild(bool next) {
    // Covers Tab while no editor is open; with one open the delegate's filter calls TabTaste.
    // Returning true tells Qt that the key is used up, so the focus stays in the grid.
    if (!(Options() & goTabs)) return QTableView::focusNextPrevChild(next);
    TabTaste(!next);
    return true;
}

void TAlignGrid::keyPressEvent(QKeyEvent* e) {
    VersteckeHinweis();
    // Other modifiers, such as the one for the number pad, are masked out; otherwise the
    // comparisons below would fail for its Insert and Delete keys.
    const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // The key is accepted even when the commands are switched off, so that it does not wander on
    // to the parent window.
    const auto befehl = [&](void (TAlignGrid::*f)()) {
        if (ClipboardCommands()) (this->*f)();
        e->accept();
    };
    if ((e->key() == Qt::Key_Insert && m == Qt::ControlModifier) || e->matches(QKeySequence::Copy))
        return befehl(&TAlignGrid::CopyCommand);
    if ((e->key() == Qt::Key_Insert && m == Qt::ShiftModifier) || e->matches(QKeySequence::Paste))
        return befehl(&TAlignGrid::PasteCommand);
    if ((e->key() == Qt::Key_Delete && m == Qt::ShiftModifier) || e->matches(QKeySequence::Cut))
        return befehl(&TAlignGrid::CutCommand);
    if (e->key() == Qt::Key_Backspace && m == Qt::NoModifier && state() != EditingState) {
        // Backspace opens the editor like a typed character (Qt's view
        // would not).
        if (!edit(currentIndex(), AnyKeyPressed, e)) e->ignore();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter opens the editor; in a multi-line grid it does nothing here.
        if (!EditMultiline() && state() != EditingState) edit(currentIndex(), EditKeyPressed, nullptr);
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void TAlignGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Only a move that started in the view is passed to the data. One that came from
    // ZurAktuellenZelle is known there already, and one during a structural change is provisional.
    if (!synchron_ && !inAenderung_ && current.isValid())
        SetColRow(current.column() + FixedCols(), current.row() + FixedRows());
    if (inAenderung_) return;
    // Qt has closed an editor on the cell left; its edit ends.
    if (EditedCol() >= 0 && EditedRow() >= 0 && (EditedCol() != Col() || EditedRow() != Row())) {
        Poste(kVerlassen, EditedCol(), EditedRow());
        beforeEditFired_ = false;
        SetEditedCell(-1, -1);
    }
    if ((Options() & goAlwaysShowEditor) && hasFocus())
        QMetaObject::invokeMethod(this, [this] { ShowEditor(); }, Qt::QueuedConnection);
}

void TAlignGrid::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    if (lostFocusWhileEditing_ && (Options() & goAlwaysShowEditor)) Poste(kWieder, -1, -1);
}

void TAlignGrid::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    // The grid also loses the focus to its own editor, and then the edit goes on; the same holds
    // when another window becomes active.
    if (e->reason() != Qt::ActiveWindowFocusReason && !Editor()) editActive_ = false;
    VersteckeHinweis();
}

// ---- drawing --------------------------------------------------------------------------

QFont TAlignGrid::ZellFont(const TMyFont& f) const {
    QFont q = font();
    // A font equal to the grid's own is returned as it is, without a conversion that could shift
    // its size by rounding.
    if (f == schriftRef_) return q;
    if (f.Name != schriftRef_.Name) q.setFamily(FromAnsi(f.Name));
    if (f.Height != schriftRef_.Height && f.Height != 0) {
        // Negative: the character height; positive: the cell height, of
        // which the character takes about four fifths.
        const double hoehe = f.Height < 0 ? -f.Height : f.Height * 0.8;
        // At a factor of 1.25 a height of -16 gives 20 pixels, and a height of 15 is first reduced
        // to 12 and gives 15. Height 0 keeps the widget's size, and the lower bound is there
        // because Qt refuses a pixel size of 0.
        q.setPixelSize(std::max(1, static_cast<int>(std::lround(hoehe * schriftFaktor_))));
    }
    q.setBold(f.Style & fsBold);
    q.setItalic(f.Style & fsItalic);
    q.setUnderline(f.Style & fsUnderline);
    q.setStrikeOut(f.Style & fsStrikeOut);
    // If the named family is missing, the hint makes Qt look for a substitute with fixed pitch.
    if (f.Pitch == fpFixed) q.setStyleHint(QFont::Monospace);
    q.setFixedPitch(f.Pitch == fpFixed);
    return q;
}

void TAlignGrid::ZeichneZelle(QPainter* p, const QRect& abschnitt, int c, int r, TGridDrawState st) {
    const bool fest = st & gdFixed;
    const int lx = LinieX(), ly = LinieY();
    // abschnitt is the section with its lines, zelle the cell without them: 65 pixels with a
    // 1-pixel line leave 64. The bound of 0 covers sections narrower than the line.
    const QRect zelle(abschnitt.left(), abschnitt.top(), std::max(0, abschnitt.width() - lx),
                      std::max(0, abschnitt.height() - ly));
    // 1. font and brush
    const TMyFont& font = GetCellFont(c, r);
    // A copy, since the selection may change its colour.
    TMyBrush brush = GetCellBrush(c, r);
    TColor schrift = font.Color;
    // 2. the selection's colours, except on the focused cell as it is drawn
    if (DrawSelection() && (st & gdSelected) &&
        !((st & gdFocused) && !(Options() & (goDrawFocusSelected | goRowSelect)))) {
        brush.Color = GetSelectedColor(c, r);
        schrift = GetSelectedFontColor(c, r);
    }
    if (defaultDrawing_) {
        // 3. the background, into the line's place where that line is off
        const bool senkrecht = Options() & (fest ? goFixedVertLine : goVertLine);
        const bool waagerecht = Options() & (fest ? goFixedHorzLine : goHorzLine);
        QRect flaeche = zelle;
        // Fills the space reserved for a line that this kind of cell does not draw; otherwise a
        // strip would stay unpainted.
        if (!senkrecht) flaeche.setWidth(flaeche.width() + lx);
        if (!waagerecht) flaeche.setHeight(flaeche.height() + ly);
        // A hatched brush leaves gaps and a clear one paints nothing, so the area gets its base
        // colour first.
        if (brush.Style != bsSolid) p->fillRect(flaeche, ToQColor(fest ? FixedColor() : Color()));
        if (brush.Style != bsClear) p->fillRect(flaeche, QBrush(ToQColor(brush.Color), Muster(brush.Style)));
        // On a background of 192, 192, 192 the usual line colour would be invisible, and a darker
        // grey is used.
        const QColor linie = fest ? palette().color(QPalette::Dark)
                                  : (ResolveColor(Color()) == RGBColor(192, 192, 192) ? QColor(Qt::gray)
                                                                                     : QColor(192, 192, 192));
        // The line's place is counted as left plus width, because QRect::right() lies one pixel
        // before it. The lines run over the full section and so meet at the corner.
        if (senkrecht && lx > 0) p->fillRect(QRect(zelle.left() + zelle.width(), abschnitt.top(), lx, abschnitt.height()), linie);
        if (waagerecht && ly > 0) p->fillRect(QRect(abschnitt.left(), zelle.top() + zelle.height(), abschnitt.width(), ly), linie);
        // 4. the text, 2 pixels in from every side, no mnemonics
        const std::string& text = Cells(c, r);
        if (!text.empty()) {
            const QRect textRect = flaeche.adjusted(2, 2, -2, -2);
            const QFont qf = ZellFont(font);
            int flags = static_cast<int>(Ausrichtung(GetAlignCell(c, r))) | Qt::AlignTop;
            QString s = AlsAnzeige(text);
            switch (GetWordwrapCell(c, r)) {
            case ww_wordwrap: flags |= Qt::TextWordWrap; break;
            case ww_ellipsis: s = QFontMetrics(qf).elidedText(s, Qt::ElideRight, textRect.width()); break;
            default: break;
            }
            // One painter serves many cells, so the clipping, font and pen set for this text must
            // not carry over to the next cell. The clip covers the whole area, which lets text run
            // into the 2-pixel margin but not into the neighbour.
            p->save();
            p->setClipRect(flaeche);
            p->setFont(qf);
            p->setPen(ToQColor(schrift));
            p->drawText(textRect, flags, s);
            p->restore();
        }
    }
    if ((st & gdFocused) && !fest && !(Options() & goRowSelect)) {
        p->save();
        QPen pen(ToQColor(schrift));
        pen.setStyle(Qt::DotLine);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // With a thin pen drawRect covers one pixel more than the rectangle's width and height,
        // hence the reduction. The frame is drawn even when the default drawing is off.
        p->drawRect(zelle.adjusted(0, 0, -1, -1));
        p->restore();
    }
    // 5. the owner's drawing
    if (OnDrawCell) OnDrawCell(this, c, r, p, zelle, st);
}

// ---- hints ---------------------------------------------------------------------------

bool TAlignGrid::viewportEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::ToolTip: {
        if (!ShowCellHints()) break;
        const auto [c, r] = MouseCell(mapFromGlobal(static_cast<QHelpEvent*>(e)->globalPos()));
        ZeigeHinweis(c, r, QRect());
        // True stops Qt from showing a tool tip of its own.
        return true;
    }
    case QEvent::MouseMove: {
        const auto [c, r] = MouseCell(viewport()->mapTo(this, static_cast<QMouseEvent*>(e)->position().toPoint()));
        MausBewegt(c, r);
        break;
    }
    case QEvent::Leave: VersteckeHinweis(); break;
    case QEvent::Resize:
        // The viewport also changes its size when a scroll bar appears, without a resize of the
        // grid. The adjustment is queued because it changes the layout that is just being
        // computed, and the switch is tested again since it may be off by then.
        if (AutoAdjustLastCol())
            QMetaObject::invokeMethod(this, [this] { if (AutoAdjustLastCol()) AdjustLastCol(); },
                                      Qt::QueuedConnection);
        break;
    default: break;
    }
    return QTableView::viewportEvent(e);
}

void TAlignGrid::ZeigeHinweis(int c, int r, const QRect&) {
    // Remembered even if no hint appears, so that MausBewegt can tell when the mouse has left this
    // cell.
    hinweisZelle_ = {c, r};
    if (c < 0 || r < 0) {
        VersteckeHinweis();
        hinweisZelle_ = {c, r};
        return;
    }
    const QRect zelle = CellRect(c, r);
    THintInfo info;
    info.CursorRect = zelle;
    info.HintPos = mapToGlobal(QPoint(zelle.left(), zelle.top() + zelle.height() + 6));
    std::string text = HintCell(c, r);
    bool canShow = true;
    // The handler may change the text, suppress the hint or alter position and timeout, so these
    // are used only after the call.
    if (OnShowHintCell) OnShowHintCell(this, c, r, text, canShow, info);
    if (!canShow || text.empty()) {
        if (hinweis_) hinweis_->hide();
        return;
    }
    if (!hinweis_) {
        // Created at the first hint and then reused. The window type ToolTip makes it a top-level
        // window, so it can reach beyond the grid although it is the grid's child.
        hinweis_ = new QLabel(this, Qt::ToolTip);
        hinweis_->setForegroundRole(QPalette::ToolTipText);
        hinweis_->setBackgroundRole(QPalette::ToolTipBase);
        hinweis_->setPalette(QToolTip::palette());
        hinweis_->setFrameStyle(QFrame::Box | QFrame::Plain);
        hinweis_->setMargin(2);
        // Keeps text that looks like markup from being interpreted.
        hinweis_->setTextFormat(Qt::PlainText);
    }
    hinweis_->setText(AnzeigeText(text));
    hinweis_->adjustSize();
    hinweis_->move(info.HintPos);
    hinweis_->show();
    hinweis_->raise();
    // Without a positive timeout no timer is started here; the hint then goes when the mouse
    // leaves the cell or a key is pressed.
    if (info.HideTimeout > 0) hinweisUhr_.start(info.HideTimeout);
}

void TAlignGrid::VersteckeHinweis() {
    // Negative means that no cell has a hint, which lets MausBewegt return at once.
    hinweisZelle_ = {-1, -1};
    hinweisUhr_.stop();
    if (hinweis_) hinweis_->hide();
}

void TAlignGrid::MausBewegt(int c, int r) {
    if (hinweisZelle_.first < 0) return;
    // Moves within the same cell leave the hint standing.
    if (hinweisZelle_ != std::make_pair(c, r)) VersteckeHinweis();
}

}  // namespace px
