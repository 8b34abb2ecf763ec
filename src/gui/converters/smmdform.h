// "SM ---> MD" and "MD ---> SM": SMUSI hour files to MD and back. The
// dialog of the MD file's data (TSM_MD_Form) and the two drivers the menu
// calls; the dialog of MD ---> SM is converters/mdsmform.h, the work is
// engines/smusi.h.
#pragma once

#include <QDialog>
#include <string>

#include "engines/smusi.h"
#include "foundation/settings.h"
#include "foundation/stationsfelder.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace px {

class TSM_MD_Form : public QDialog {
    Q_OBJECT
public:
    explicit TSM_MD_Form(QWidget* parent = nullptr);

    // Fills the controls from the memo of a run: station, comments 1..3,
    // item 0 of both radio groups, the coordinates; the name stays empty.
    void ZeigeMemo(const TKNV_Memo& memo);
    // The controls as typed.
    TSmusiMDEingabe Eingabe() const;

    QLabel* Label9;              // beside "Quelle:"
    QLabel* Label10;             // beside "Ziel:"
    QLineEdit* MaskEdit1;        // station, 4 letters or digits
    QLineEdit* MaskEdit2;        // name, 30 characters
    QLineEdit* MaskEdit3;        // comments 1..3, 60 characters each
    QLineEdit* MaskEdit4;
    QLineEdit* MaskEdit5;
    QGroupBox* RadioGroup1;      // interval: 5, 10, 15, 20, 30 minutes
    QButtonGroup* RadioGroup1Items;
    QGroupBox* RadioGroup2;      // coordinate system
    QButtonGroup* RadioGroup2Items;
    TNumEdit* MaskEdit6;         // right, high, ground (stationsfelder.h)
    TNumEdit* MaskEdit7;
    TNumEdit* MaskEdit8;
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TStationsFelder felder_;
};

// The dialog of the run, created on first use with the given parent.
TSM_MD_Form* SM_MD_Form(QWidget* parent);

// The menu command "SM ---> MD": source, target, dialog, conversion, the
// result with the rounding remainder. konvOptionen is not used.
void SmusiToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen);

// The menu command "MD ---> SM": source, target, the rewriting of a source
// finer than 5 minutes, dialog, conversion, result. konvOptionen is only
// handed to the rewriting.
void MDToSmusi(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen);

}  // namespace px
