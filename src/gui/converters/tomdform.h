// The shared MD-output dialog "Angaben zum Regenschreiber für MD-Datei":
// station data and interval width of a new MD file made from a source
// without a header. Each converter (DAT, ED, ES, hand entry) hands it a
// preset (engines/mdangaben.h), runs it modally and gets the header back by
// the common read-back rules:
//
//   if (auto r = ToMD_Form(parent)->Ausfuehren(vorgabe)) { ... r->Kopf ... }
//
// The optional group of the preset (split limit or file format) is shown for
// that run only and hidden again when the dialog closes, whichever button.
#pragma once

#include <QDialog>
#include <optional>

#include "engines/mdangaben.h"
#include "foundation/stationsfelder.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace px {

class TNumSpinEdit;

class TToMD_Form : public QDialog {
    Q_OBJECT
public:
    explicit TToMD_Form(QWidget* parent = nullptr);

    // Fills every control from the preset and shows its group, else none.
    void ZeigeVorgabe(const TToMDVorgabe& v);
    // The controls as typed (a number still being typed counts as entered).
    TToMDEingabe Eingabe();
    // Shows the preset modally; the header read back after OK, nothing after
    // "Abbruch". Both optional groups are hidden afterwards.
    std::optional<TToMDErgebnis> Ausfuehren(const TToMDVorgabe& v);

    QLabel* Label9;              // beside "Quelle:"
    QLabel* Label10;             // beside "Ziel:"
    QLineEdit* MaskEdit1;        // station, 4 letters or digits
    QLineEdit* MaskEdit2;        // name, 30 characters
    QLineEdit* MaskEdit3;        // comments 1..3, 60 characters each
    QLineEdit* MaskEdit4;
    QLineEdit* MaskEdit5;
    QGroupBox* RadioGroup2;      // coordinate system
    QButtonGroup* RadioGroup2Items;
    TNumEdit* MaskEdit6;         // right, high, ground (stationsfelder.h)
    TNumEdit* MaskEdit7;
    TNumEdit* MaskEdit8;
    QGroupBox* RadioGroup1;      // interval
    QButtonGroup* RadioGroup1Items;
    QGroupBox* GB_NAufteilung;
    TNumSpinEdit* NS_NAufteilung;   // 1..300 minutes
    QGroupBox* GB_LExtran;
    QCheckBox* CB_LExtran;
    QCheckBox* CB_NegativIstAusfall;
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TStationsFelder felder_;
};

// The dialog of the run, created on first use with the given parent.
TToMD_Form* ToMD_Form(QWidget* parent);

}  // namespace px
