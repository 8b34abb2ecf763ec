// "1x DAT ---> 1x MD" and "n x DAT ---> 1 x MD": the drivers the menu
// calls, and the overlap and gap dialog the many-file command shows where
// two sources meet badly. The work itself is in engines/datmd.h; the station
// data come from the shared MD-output dialog (converters/tomdform.h).
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "engines/datmd.h"
#include "foundation/settings.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace px {

class TLEDMeter;

class TDAT_MD_Verkn_Form : public QDialog {
    Q_OBJECT
public:
    explicit TDAT_MD_Verkn_Form(QWidget* parent = nullptr);

    // Caption, texts and both bars from the assessment of a junction; the
    // recommended button is the default one (Return).
    void ZeigeNaht(const TDatNaht& naht);
    // Shows it modally: true for "Fortfahren", false for "Abbrechen" or a
    // closed window.
    bool Frage(const TDatNaht& naht);

    QLabel* Label1;   // the difference, centred
    QLabel* Label2;   // source 1
    QLabel* Label3;   // source 2
    TLEDMeter* LEDMeter1;
    TLEDMeter* LEDMeter2;
    QLabel* Label4;   // assessment
    QLabel* Label5;
    QLabel* Label6;   // recommendation
    QLabel* StaticText1;
    QPushButton* OKButton;       // "Fortfahren"
    QPushButton* CancelButton;   // "Abbrechen"
    QGroupBox* GB_Legende;
    std::array<TLEDMeter*, 4> Legende;   // white, lime, red, yellow

protected:
    void showEvent(QShowEvent* e) override;
};

// The dialog of the run, created on first use with the given parent.
TDAT_MD_Verkn_Form* DAT_MD_Verkn_Form(QWidget* parent);

// The menu commands. The interval chosen and the DAT layout are written into
// konvOptionen, where the ASCII dialog shows them afterwards.
void DatToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen);
void LinkDatToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen);

}  // namespace px
