// Integer spin edit of the dialogs: equal limits mean no limits, a typed
// value out of range is clamped when the edit is left, and Enter and Escape
// are refused with a beep.
#pragma once

#include <QSpinBox>
#include <functional>

#include "foundation/colorconv.h"
#include "widgets/editfarben.h"

namespace px {

class TNumSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TNumSpinEdit(QWidget* parent = nullptr);

    int Value() const { return value(); }
    void SetValue(int v) { setValue(v); }
    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    void SetMinValue(int v);
    void SetMaxValue(int v);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool on) { autoSelect_ = on; }

    TColor Color() const { return farben_.Color(); }
    void SetColor(TColor c) { farben_.SetColor(c); }
    TColor DisabledColor() const { return farben_.DisabledColor(); }
    void SetDisabledColor(TColor c) { farben_.SetDisabledColor(c); }
    bool ParentColor() const { return farben_.ParentColor(); }
    void SetParentColor(bool on) { farben_.SetParentColor(on); }
    // The cursor of the edit and of its up/down buttons.
    void SetCursor(const QCursor& c);
    static QString Version() { return QStringLiteral("1.0"); }

    // The typed number brought into the range (the nearest limit for one
    // outside it) and shown, whether or not the edit was left; a text that
    // is no number keeps the value. Returns the value.
    int RangedValue();

    // Replaces the built-in clear command (Value := MinValue) when set.
    std::function<void(TNumSpinEdit*)> OnClear;
    void clear() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ApplyRange();

    int minValue_ = 0;
    int maxValue_ = 0;
    bool autoSelect_ = true;
    bool firstClick_ = false;
    TEditFarben farben_{this};
};

}  // namespace px
