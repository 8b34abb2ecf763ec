#include "widgets/spinedit.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "foundation/datetime.h"
#include "foundation/strings.h"

namespace px {

namespace {

// Enter and Escape belong to the dialog when it has a use for them: Enter to
// its default button, Escape to its cancel. Only where nothing takes them
// does the edit refuse them.
bool DialogNimmtTaste(QWidget* edit, QKeyEvent* e) {
    if (e->modifiers() & ~Qt::KeypadModifier) return false;
    auto* dlg = qobject_cast<QDialog*>(edit->window());
    if (!dlg) return false;
    if (e->key() == Qt::Key_Escape) return true;
    const auto knoepfe = dlg->findChildren<QPushButton*>();
    return std::any_of(knoepfe.begin(), knoepfe.end(),
                       [](QPushButton* b) { return b->isDefault() && b->isVisible() && b->isEnabled(); });
}

}  // namespace

TNumSpinEdit::TNumSpinEdit(QWidget* parent) : QSpinBox(parent) {
    resize(100, sizeHint().height());
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A value typed out of range becomes the nearest limit on leaving.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    ApplyRange();
    setValue(minValue_);
    lineEdit()->installEventFilter(this);
    farben_.Apply();
}

void TNumSpinEdit::ApplyRange() {
    if (minValue_ == maxValue_)
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    else
        setRange(minValue_, std::max(minValue_, maxValue_));
}

void TNumSpinEdit::SetMinValue(int v) {
    minValue_ = v;
    ApplyRange();
}

void TNumSpinEdit::SetMaxValue(int v) {
    maxValue_ = v;
    ApplyRange();
}

int TNumSpinEdit::RangedValue() {
    std::int32_t v = value();
    std::int32_t getippt = 0;
    if (ValInt(cleanText().toStdString(), getippt)) v = getippt;
    if (minValue_ != maxValue_) v = std::clamp(v, minValue_, std::max(minValue_, maxValue_));
    setValue(v);
    return value();
}

void TNumSpinEdit::clear() {
    if (OnClear)
        OnClear(this);
    else
        setValue(minValue_);
}

void TNumSpinEdit::SetCursor(const QCursor& c) {
    setCursor(c);
    lineEdit()->setCursor(c);
}

void TNumSpinEdit::keyPressEvent(QKeyEvent* e) {
    firstClick_ = false;
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
        if (DialogNimmtTaste(this, e)) {
            QSpinBox::keyPressEvent(e);   // takes the typed value, then passes the key on
            return;
        }
        Beep(0);
        e->accept();
        return;
    }
    QSpinBox::keyPressEvent(e);
}

void TNumSpinEdit::focusInEvent(QFocusEvent* e) {
    QSpinBox::focusInEvent(e);
    if (e->reason() == Qt::MouseFocusReason && (QApplication::mouseButtons() & Qt::LeftButton)) {
        firstClick_ = true;
        if (autoSelect_) selectAll();
    }
}

bool TNumSpinEdit::eventFilter(QObject* watched, QEvent* e) {
    // The click that gave the focus keeps the whole text selected: select
    // again once the edit has handled the release.
    if (watched == lineEdit() && e->type() == QEvent::MouseButtonRelease && firstClick_ &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        firstClick_ = false;
        if (autoSelect_) QMetaObject::invokeMethod(this, [this] { selectAll(); }, Qt::QueuedConnection);
    }
    return QSpinBox::eventFilter(watched, e);
}

void TNumSpinEdit::changeEvent(QEvent* e) {
    QSpinBox::changeEvent(e);
    farben_.Changed(e);
}

}  // namespace px
