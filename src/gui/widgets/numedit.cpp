/*
 * A line edit that lets text in through number rules instead of QLineEdit's own editing. Keys,
 * paste, cut and composed input take a snapshot with Model(), change it there and write it back
 * with Apply(). Each text change also runs TrackValue, which remembers the last readable number as
 * a fallback for Value and CheckEntry. Enter or loss of focus calls CheckEntry, which reformats
 * the text, tests the range and passes a value outside it to InvalidEntry.
 */
#include "widgets/numedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "foundation/anzeigezahl.h"
#include "foundation/datetime.h"

namespace px {

namespace {

// Latin-1 gives one byte per character, so caret and selection positions mean the same in the
// model as in the widget. UTF-8 would shift them after a non-ASCII character.
std::string AlsBytes(const QString& s) { return s.toLatin1().toStdString(); }
QString AusBytes(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// Keys the line edit may handle itself: they move the caret or the
// selection, or leave the edit (Enter, Escape, Tab go on to the dialog).
bool IsNavigation(QKeyEvent* e) {
    static const QKeySequence::StandardKey keys[] = {
        QKeySequence::SelectAll,          QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar, QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord, QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,    QKeySequence::MoveToStartOfBlock,
        QKeySequence::MoveToEndOfBlock,   QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument, QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar, QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord, QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,    QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,   QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument, QKeySequence::Deselect,
    };
    // The standard keys catch platform combinations such as Ctrl+A; the switch below looks at the
    // key alone, whatever the modifiers.
    for (auto k : keys)
        if (e->matches(k)) return true;
    switch (e->key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
    case Qt::Key_Tab: case Qt::Key_Backtab:
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    resize(100, sizeHint().height());
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Dropped text would bypass the typing rules.
    setAcceptDrops(false);
    // Connected before the first setText so that the initial number is tracked too.
    connect(this, &QLineEdit::textChanged, this, &TNumEdit::TrackValue);
    setText(AusBytes(FormatNumber(0, format_, decimals_, CurrentNumLocale())));
    farben_.Apply();
}

void TNumEdit::TrackValue(const QString& t) {
    // Unreadable text on the way to a number leaves the last valid value in place.
    if (auto v = ParseNumber(AlsBytes(t), CurrentNumLocale())) lastValid_ = *v;
}

double TNumEdit::Value() const {
    if (auto v = ParseNumber(AlsBytes(text()), CurrentNumLocale())) return *v;
    return lastValid_;
}

void TNumEdit::SetFormatted(double v) {
    QString f = AusBytes(FormatNumber(v, format_, decimals_, CurrentNumLocale()));
    // setText moves the caret to the end and clears the undo history, so it is avoided when
    // nothing changes.
    if (text() != f) setText(f);
}

void TNumEdit::SetValue(double v) {
    // NaN and infinity are ignored. The range is not tested here.
    if (!std::isfinite(v)) return;
    SetFormatted(v);
}

void TNumEdit::SetDecimals(int d) {
    if (d == decimals_) return;
    if (d < 0) d = -1;
    if (d > 14) d = 14;
    // A length limit of 10 allows at most 8 decimals; a limit of 1 gives -1, the lowest value
    // kept.
    if (maxLength_ > 0 && d > maxLength_ - 2) d = std::max(-1, maxLength_ - 2);
    // Taken from the text shown, so digits dropped by a smaller count do not come back with a
    // larger one.
    double v = Value();
    decimals_ = d;
    SetFormatted(v);
}

void TNumEdit::SetNumberFormat(TNumberFormat f) {
    double v = Value();
    format_ = f;
    SetFormatted(v);
}

void TNumEdit::SetMinValue(double v) {
    // A limit that would cross the other is ignored, so order matters: going from 0..0 to 10..20
    // needs the maximum first, to -20..-10 the minimum first.
    if (v <= maxValue_) minValue_ = v;
}

void TNumEdit::SetMaxValue(double v) {
    if (v >= minValue_) maxValue_ = v;
}

// Negative lengths become 0, which switches off the cap in SetDecimals.
void TNumEdit::SetMaxLength(int n) { maxLength_ = std::max(0, n); }

TNumEditModel TNumEdit::Model() const {
    TNumEditModel m;
    m.text = AlsBytes(text());
    m.format = format_;
    m.decimals = decimals_;
    m.maxLength = maxLength_;
    m.loc = CurrentNumLocale();
    // Without a selection selectionStart() is -1, so the caret position stands in for it.
    if (hasSelectedText()) {
        m.selStart = selectionStart();
        m.selLength = static_cast<int>(selectedText().size());
    } else {
        m.selStart = cursorPosition();
        m.selLength = 0;
    }
    return m;
}

void TNumEdit::Apply(const TNumEditModel& m) {
    QString t = AusBytes(m.text);
    // Text goes before caret and selection because setText resets both.
    if (t != text()) setText(t);
    if (m.selLength > 0)
        setSelection(m.selStart, m.selLength);
    else
        setCursorPosition(m.selStart);
}

// Reformats before testing, so the value judged is the one the user sees. A false result stands
// even when InvalidEntry has already put a limit in the field; callers then neither emit exited
// nor pass Enter on.
bool TNumEdit::CheckEntry() {
    if (auto v = ParseNumber(AlsBytes(text()), CurrentNumLocale())) {
        SetFormatted(*v);
    } else {
        Beep(0);
        SetFormatted(lastValid_);
    }
    double v = Value();
    // Both limits at 0 mean that no range applies.
    if ((minValue_ == 0 && maxValue_ == 0) || (minValue_ <= v && v <= maxValue_)) return true;
    InvalidEntry();
    return false;
}

// Pulls the value into the range without a beep or a call to OnInvalidEntry, then reads it back
// from the formatted text.
double TNumEdit::RangedValue() {
    double v = Value();
    if (!(minValue_ == 0 && maxValue_ == 0)) v = std::clamp(v, minValue_, maxValue_);
    SetValue(v);
    return Value();
}

void TNumEdit::InvalidEntry() {
    // A handler replaces the whole default reaction: correction, beep and return of the focus.
    if (OnInvalidEntry) {
        OnInvalidEntry(this);
        return;
    }
    // With limits 5 and 50, an entry of 3 becomes 5 and one of 80 becomes 50.
    SetValue(Value() < minValue_ ? minValue_ : maxValue_);
    Beep(0);
    if (isEnabled() && focusPolicy() != Qt::NoFocus && isVisible()) {
        // Taken back once the focus change under way has finished.
        QTimer::singleShot(0, this, [this] {
            // Tested again because the edit may have been hidden or disabled before the event loop
            // got here.
            if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
        });
    }
}

void TNumEdit::CopyNumber() {
    std::string s = Model().CopyText();
    // An empty result leaves the clipboard as it was.
    if (!s.empty()) QGuiApplication::clipboard()->setText(AusBytes(s));
}

void TNumEdit::CutNumber() {
    // Copying comes before the read-only test, so a cut in a read-only edit still copies.
    CopyNumber();
    if (isReadOnly()) return;
    TNumEditModel m = Model();
    m.DeleteSelection();
    Apply(m);
}

void TNumEdit::PasteNumber() {
    if (isReadOnly()) return;
    TNumEditModel m = Model();
    int refused = m.Paste(AlsBytes(QGuiApplication::clipboard()->text()));
    Apply(m);
    // One beep at the end, after the edited text is back in the widget.
    if (refused > 0) Beep(0);
}

void TNumEdit::ClearCommand() {
    // A handler is called even when the edit is read-only and takes over the clearing completely.
    if (OnClear) {
        OnClear(this);
        return;
    }
    if (isReadOnly()) return;
    TNumEditModel m = Model();
    m.DeleteSelection();
    Apply(m);
}

void TNumEdit::keyPressEvent(QKeyEvent* e) {
    // A key ends the first click, so a later mouse release does not select everything again.
    firstClick_ = false;
    if (e->matches(QKeySequence::Copy)) {
        CopyNumber();
        e->accept();
        return;
    }
    // Tested ahead of the Delete branch because Shift+Delete also means Cut on some platforms.
    if (e->matches(QKeySequence::Cut)) {
        CutNumber();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        PasteNumber();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        if (!isReadOnly()) {
            TNumEditModel m = Model();
            m.DeleteKey(e->key() == Qt::Key_Backspace);
            Apply(m);
        }
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The dialog is accepted without the edit losing the focus: check
        // here, and keep the dialog open on a value out of range.
        if (!isReadOnly() && !CheckEntry()) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (IsNavigation(e)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString t = e->text();
    // Control codes do not count as typing; Ctrl+Z, for instance, usually arrives as code 26 and
    // is ignored.
    const bool printable = !t.isEmpty() && t.at(0).unicode() >= 32 && t.at(0).unicode() != 127;
    if (!printable) {
        e->ignore();   // shortcuts and the like; nothing here may change the text
        return;
    }
    e->accept();
    if (isReadOnly()) return;
    TNumEditModel m = Model();
    bool refused = false;
    for (QChar q : t) {
        // Characters beyond Latin-1 become '\0' because a bare cast would keep the low byte:
        // U+0131 would turn into '1'.
        char ch = q.unicode() < 256 ? static_cast<char>(q.unicode()) : '\0';
        // The keypad's decimal key yields the locale's separator whichever of the two signs the
        // keyboard layout sends.
        if ((e->modifiers() & Qt::KeypadModifier) && (ch == '.' || ch == ',')) ch = m.loc.ds;
        if (!m.TypeChar(ch)) refused = true;
    }
    Apply(m);
    if (refused) Beep(0);
}

void TNumEdit::keyReleaseEvent(QKeyEvent* e) {
    QLineEdit::keyReleaseEvent(e);
    // Grouping is redone once the key is up, and not while text is selected, so a selection being
    // extended is not disturbed.
    if (format_ != TNumberFormat::Thousands || hasSelectedText()) return;
    TNumEditModel m = Model();
    const int k = e->key();
    if (m.Regroup(k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)) Apply(m);
}

void TNumEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::MouseFocusReason && (QApplication::mouseButtons() & Qt::LeftButton)) {
        // Remembered because the mouse events that follow would undo this selection;
        // mouseReleaseEvent restores it.
        firstClick_ = true;
        if (autoSelect_) selectAll();
    } else if (!autoSelect_ && hasSelectedText()) {
        deselect();
    }
}

void TNumEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A menu or another program taking the focus does not leave the edit.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
    if (!isVisible() || isReadOnly()) return;
    // Announced only for a value within the limits, not for one that had to be corrected.
    if (CheckEntry()) emit exited();
}

void TNumEdit::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton) {
        e->accept();   // no selection paste past the typing rules
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* e) {
    // QLineEdit inserts the X11 selection on release, so swallowing the press alone would not be
    // enough.
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
    // The click that gave the focus keeps the whole text selected.
    if (firstClick_ && e->button() == Qt::LeftButton) {
        firstClick_ = false;
        if (autoSelect_) selectAll();
    }
}

void TNumEdit::contextMenuEvent(QContextMenuEvent* e) {
    // Replaces Qt's standard menu so that cut, paste and clear use the number methods above.
    QMenu menu(this);
    const bool sel = hasSelectedText();
    const bool ro = isReadOnly();
    QAction* cut = menu.addAction(QStringLiteral("Aus&schneiden"));
    cut->setEnabled(sel && !ro);
    QAction* copy = menu.addAction(QStringLiteral("&Kopieren"));
    copy->setEnabled(sel);
    QAction* paste = menu.addAction(QStringLiteral("E&infügen"));
    paste->setEnabled(!ro && !QGuiApplication::clipboard()->text().isEmpty());
    QAction* clear = menu.addAction(QStringLiteral("&Löschen"));
    clear->setEnabled(sel && !ro);
    menu.addSeparator();
    QAction* all = menu.addAction(QStringLiteral("Alles &markieren"));
    all->setEnabled(!text().isEmpty());
    // Returns null when the menu is dismissed, which matches none of the actions.
    QAction* chosen = menu.exec(e->globalPos());
    if (chosen == cut)
        CutNumber();
    else if (chosen == copy)
        CopyNumber();
    else if (chosen == paste)
        PasteNumber();
    else if (chosen == clear)
        ClearCommand();
    else if (chosen == all)
        selectAll();
}

void TNumEdit::inputMethodEvent(QInputMethodEvent* e) {
    // Composed characters go through the typing rules like keys.
    const QString t = e->commitString();
    // QLineEdit never sees the event, so only committed text can reach the edit.
    e->accept();
    if (t.isEmpty() || isReadOnly()) return;
    TNumEditModel m = Model();
    bool refused = false;
    for (QChar q : t)
        if (!m.TypeChar(q.unicode() < 256 ? static_cast<char>(q.unicode()) : '\0')) refused = true;
    Apply(m);
    if (refused) Beep(0);
}

void TNumEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    // Runs after QLineEdit has handled the event, for change events of any type.
    farben_.Changed(e);
}

}  // namespace px
