// "DAT ---> ASCII-Tabelle": the dialog for station, name and paper of the
// table, and the driver the menu calls.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "foundation/settings.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace px {

class TDAT_TAB_Form : public QDialog {
    Q_OBJECT
public:
    explicit TDAT_TAB_Form(QWidget* parent = nullptr);

    // The paper of the chosen item (2, 4 or 6) and back.
    std::uint8_t Papier() const;
    void SetzePapier(std::uint8_t papier);

    QLabel* Label9;               // the source, shortened
    QLabel* Label10;              // the target, shortened
    QLineEdit* MaskEdit1;         // station, 4 characters
    QLineEdit* MaskEdit2;         // name, 30 characters
    QGroupBox* RadioGroup1;       // "Papierformat"
    QButtonGroup* RadioGroup1Items;
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* e) override;
};

// The menu command "DAT ---> ASCII-Tabelle": source, period, target, the
// dialog, the table and the result message.
void DatToTab(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen);

}  // namespace px
