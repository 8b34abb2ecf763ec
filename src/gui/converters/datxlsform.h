// "DAT ---> ASCII-Spalten (z.B. EXCEL)": the dialog of the table's station
// and comments (TDAT_XLS_Form) and the driver the menu calls. The work is
// engines/datxls.h.
#pragma once

#include <QDialog>
#include <string>

#include "foundation/settings.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace px {

class TDAT_XLS_Form : public QDialog {
    Q_OBJECT
public:
    explicit TDAT_XLS_Form(QWidget* parent = nullptr);

    QLabel* Label9;          // the source, shortened
    QLabel* Label10;         // the target, shortened
    QLineEdit* MaskEdit1;    // station, 4 letters or digits
    QLineEdit* MaskEdit2;    // name, 30 characters
    QLineEdit* MaskEdit3;    // comments 1 to 3, 60 characters each
    QLineEdit* MaskEdit4;
    QLineEdit* MaskEdit5;
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* e) override;
};

// The menu command: source, its period, target, the dialog, the table, the
// result. The decimal sign of the total is konvOptionen.Dezimalkomma as the
// spreadsheet tool of MD files last set it; this tool does not change it.
void DatToXls(QWidget* parent, const std::string& programmPfad, const TKonvOptionen& konvOptionen);

}  // namespace px
