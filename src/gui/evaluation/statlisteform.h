// The criteria dialog of the event list: a least amount and a least or most
// duration, each typed or picked from presets.
#pragma once

#include <QDialog>
#include <array>

#include "evaluation/statistikausgabe.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace px {

class TNumEdit;
class TNumSpinEdit;

class TStatListe_Form : public QDialog {
    Q_OBJECT
public:
    explicit TStatListe_Form(QWidget* parent = nullptr);

    // 0 mm, 0 min and ">=", as every list starts.
    void Voreinstellen();
    // The criteria as set now.
    TListenKriterien Kriterien() const;

    QGroupBox* GroupBoxN;
    TNumEdit* NE_NKriterium;
    std::array<QRadioButton*, 5> RadioButtonN;     // RadioButton1 .. RadioButton5
    QGroupBox* GroupBoxD;
    TNumSpinEdit* NS_DKriterium;
    QRadioButton* RB_SignDauer0;                    // ">="
    QRadioButton* RB_SignDauer1;                    // "<="
    std::array<QRadioButton*, 8> RadioButtonD;     // RadioButton6 .. RadioButton13
    QPushButton* OKButton;
    QPushButton* CancelButton;

    static constexpr std::array<int, 5> kNWerte{0, 1, 3, 5, 10};
    static constexpr std::array<int, 8> kDWerte{0, 5, 15, 30, 60, 90, 120, 240};

    void NE_NKriteriumChange();
    void NS_DKriteriumChange();
    void NS_DKriteriumExit();
    void NumEditInvalidEntry(TNumEdit* edit);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QButtonGroup* gruppeN_;
    QButtonGroup* gruppeD_;
    QButtonGroup* gruppeSign_;
};

}  // namespace px
