// The background colours of the program's edit fields: a colour, one for the
// disabled state, and the option to follow the parent's window colour.
#pragma once

#include <QWidget>

#include "foundation/colorconv.h"

class QEvent;

namespace px {

class TEditFarben {
public:
    explicit TEditFarben(QWidget* edit) : edit_(edit) {}

    TColor Color() const { return color_; }
    void SetColor(TColor c);
    TColor DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(TColor c);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);
    void Apply();
    // Called from the edit's changeEvent after the base class.
    void Changed(QEvent* e);

private:
    QWidget* edit_;
    TColor color_ = clWindow;
    TColor disabledColor_ = clBtnFace;
    bool parentColor_ = false;
    bool applying_ = false;
};

}  // namespace px
