// The dialog of "MD ---> SM": the station and the three header comments of
// the SMUSI file. Its driver, MDToSmusi, lies in converters/smmdform.h.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace px {

class TMD_SM_Form : public QDialog {
    Q_OBJECT
public:
    explicit TMD_SM_Form(QWidget* parent = nullptr);

    QLabel* Label6;          // beside "Quelle:"
    QLabel* Label7;          // beside "Ziel:"
    QLineEdit* MaskEdit1;    // station, 4 letters or digits
    QLineEdit* MaskEdit3;    // comments 1..3 of the SMUSI header
    QLineEdit* MaskEdit4;
    QLineEdit* MaskEdit5;
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* e) override;
};

// The dialog of the run, created on first use with the given parent.
TMD_SM_Form* MD_SM_Form(QWidget* parent);

}  // namespace px
