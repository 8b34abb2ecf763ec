// "MD-Intervallbreite ändern": an MD file written again with another interval
// width, optionally splitting each value linearly onto smaller intervals.
// The dialog and the driver the menu calls; the work is ConvertMDToMD.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "foundation/settings.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace px {

class TMDBreitenGruppe;

class TMD_IB_Form : public QDialog {
    Q_OBJECT
public:
    explicit TMD_IB_Form(QWidget* parent = nullptr);

    // The source width: shown in Label1; the widths below it are the ones
    // only CheckBox1 allows.
    void SetzeQuellIntervall(std::int32_t minuten);
    std::int32_t QuellIntervall() const { return quellIntervall_; }

    // CheckBox2 and the smaller widths follow CheckBox1.
    void FormActivate();
    // Also moves a selection below the source width back to the source's
    // own item (none when its width is not offered).
    void CheckBox1Click();
    // Warns when the chosen width is smaller than the source's.
    void RadioGroup1Click(int index);

    QLabel* Label9;    // the source
    QLabel* Label10;   // the target
    QLabel* Label1;    // the source width in minutes
    TMDBreitenGruppe* RadioGroup1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::int32_t quellIntervall_ = 1;
};

// The dialog of the run, created on first use with the given parent; it
// keeps its check boxes from run to run.
TMD_IB_Form* MD_IB_Form(QWidget* parent);

// The menu command: source, target, dialog, conversion, result message.
// konvOptionen is passed on unchanged.
void ChangeMDIntervall(QWidget* parent, const std::string& programmPfad,
                       TKonvOptionen& konvOptionen);

}  // namespace px
