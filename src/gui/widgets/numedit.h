// Single-line edit for one floating-point number, in one of four display
// formats, that lets the user type only what can form a number and checks an
// optional range when the user leaves it or accepts the dialog with Enter.
#pragma once

#include <QLineEdit>
#include <functional>

#include "foundation/colorconv.h"
#include "widgets/editfarben.h"
#include "widgets/numeditmodel.h"

namespace px {

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // Never throws: a text that is not a number reads as the last value the
    // text held.
    double Value() const;
    void SetValue(double v);   // not range-checked; non-finite values are ignored

    int Decimals() const { return decimals_; }
    void SetDecimals(int d);   // -1 = as many as needed, else 0..14
    TNumberFormat NumberFormat() const { return format_; }
    void SetNumberFormat(TNumberFormat f);
    double MinValue() const { return minValue_; }
    double MaxValue() const { return maxValue_; }
    // Both 0: no range. A limit that would cross the other one is ignored.
    void SetMinValue(double v);
    void SetMaxValue(double v);
    // Typing stops at this length; 0 = no limit. Text set by the program is
    // never cut.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool on) { autoSelect_ = on; }

    TColor Color() const { return farben_.Color(); }
    void SetColor(TColor c) { farben_.SetColor(c); }
    TColor DisabledColor() const { return farben_.DisabledColor(); }
    void SetDisabledColor(TColor c) { farben_.SetDisabledColor(c); }
    bool ParentColor() const { return farben_.ParentColor(); }
    void SetParentColor(bool on) { farben_.SetParentColor(on); }
    static QString Version() { return QStringLiteral("1.0"); }

    // Replace the built-in reactions when set.
    std::function<void(TNumEdit*)> OnInvalidEntry;
    std::function<void(TNumEdit*)> OnClear;

    // The check run on leaving: the text re-formatted (an unreadable text
    // restored to the last value, with a beep), then the range. False when
    // the value was out of range (the invalid-entry reaction has run).
    bool CheckEntry();

    // The value brought into the range (the nearest limit for one outside
    // it) and shown so, for a dialog that takes the value without the edit
    // being left (Enter on its default button). Returns what the edit shows.
    double RangedValue();

    // The clipboard commands, applied through the typing rules.
    void CopyNumber();
    void CutNumber();
    void PasteNumber();
    void ClearCommand();

signals:
    // Left with a value that passed the range check.
    void exited();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    TNumEditModel Model() const;
    void Apply(const TNumEditModel& m);
    void SetFormatted(double v);
    void InvalidEntry();
    void TrackValue(const QString& t);

    int decimals_ = -1;
    TNumberFormat format_ = TNumberFormat::Standard;
    double minValue_ = 0;
    double maxValue_ = 0;
    int maxLength_ = 0;
    bool autoSelect_ = true;
    bool firstClick_ = false;
    double lastValid_ = 0;
    TEditFarben farben_{this};
};

}  // namespace px
