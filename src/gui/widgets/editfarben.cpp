/*
 * Keeps an edit's palette in step with two stored colours, the first of which can follow the
 * parent's window colour. Each setter ends in Apply, and applying_ stops the palette change made
 * there from coming back in through Changed.
 */
#include "widgets/editfarben.h"

#include <QEvent>
#include <QPalette>

#include "widgets/qfarbe.h"

namespace px {

void TEditFarben::SetColor(TColor c) {
    color_ = c;
    QWidget* p = edit_->parentWidget();
    // A colour equal to the parent's leaves parentColor_ as it was.
    if (p && p->palette().color(QPalette::Window) != QFarbe(c)) parentColor_ = false;
    Apply();
}

void TEditFarben::SetDisabledColor(TColor c) {
    disabledColor_ = c;
    Apply();
}

void TEditFarben::SetParentColor(bool on) {
    parentColor_ = on;
    QWidget* p = edit_->parentWidget();
    // Without a parent the old colour stays until Changed sees a ParentChange.
    if (on && p) color_ = AusQFarbe(p->palette().color(QPalette::Window));
    Apply();
}

void TEditFarben::Apply() {
    applying_ = true;
    QPalette p = edit_->palette();
    p.setColor(QPalette::Active, QPalette::Base, QFarbe(color_));
    p.setColor(QPalette::Inactive, QPalette::Base, QFarbe(color_));
    p.setColor(QPalette::Disabled, QPalette::Base, QFarbe(disabledColor_));
    edit_->setPalette(p);
    applying_ = false;
}

void TEditFarben::Changed(QEvent* e) {
    if (!parentColor_ || applying_) return;
    if (e->type() != QEvent::ParentChange && e->type() != QEvent::PaletteChange) return;
    QWidget* p = edit_->parentWidget();
    if (p && AusQFarbe(p->palette().color(QPalette::Window)) != color_) {
        SetParentColor(true);
        edit_->update();
    }
}

}  // namespace px
