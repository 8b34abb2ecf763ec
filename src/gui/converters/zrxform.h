// "ZRX --> MD": the options dialog of a ZRX/ZRXP import, created for each run
// and freed after it, and the driver the menu calls. The header scan and the
// conversion are in engines/zrx.h; the dialog shows what the scan found and
// collects the MD file's settings.
#pragma once

#include <QDialog>
#include <string>

#include "engines/zrx.h"
#include "foundation/settings.h"
#include "foundation/stationsfelder.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace px {

class TNumEdit;
class TNumSpinEdit;

class TZRX_MD_Form : public QDialog {
    Q_OBJECT
public:
    explicit TZRX_MD_Form(QWidget* parent = nullptr);

    // The labels of what the scan found: header count, keywords, first and
    // last value (as read, before any correction).
    void ZeigeKopf(const TKNV_Memo& memo);
    // Every control from the dialog's values, and back (a number still being
    // typed counts as entered).
    void ZeigeEingabe(const TZrxEingabe& e);
    TZrxEingabe Eingabe();

    // When the form first shows: the outage boxes only in administrator
    // mode; tenths preselected for 20 and 30 minutes, else hundredths.
    void FormActivate();
    // An interval chosen: moving to 20 or 30 minutes preselects "10tel",
    // their standard; then UpdateAnzeige.
    void RG_IBneuClick();
    // Tenths only above 15 minutes (a selected "10tel" moves to "100stel");
    // the standard resolution's caption green while enabled.
    void UpdateAnzeige();
    // Error box naming the edit's range; the focus goes back to the edit.
    void NumEditInvalidEntry(TNumEdit* sender);
    // Accepts when the factor is above 0 and the coordinates in range.
    void OKButtonClick();

    QLabel* Label9;    // source, beside "Quelle:"
    QLabel* Label10;   // target, beside "Ziel:"
    QLabel* LB_nKopf;
    QLabel* LB_REXCHANGE;
    QLabel* LB_SANR;
    QLabel* LB_SNAME;
    QLabel* LB_CUNIT;
    QLabel* LB_RINVAL;
    QLabel* LB_Start;
    QLabel* LB_Ende;
    QLineEdit* MaskEdit1;   // station, 4 letters or digits
    QLineEdit* MaskEdit2;   // name, 30 characters
    QLineEdit* MaskEdit3;   // comments 1 and 2, 60 characters each
    QLineEdit* MaskEdit4;
    QGroupBox* RG_IBneu;
    QButtonGroup* RG_IBneuItems;   // 1, 2, 5, 10, 15, 20, 30 minutes
    QGroupBox* RG_KooSys;
    QButtonGroup* RG_KooSysItems;
    QGroupBox* GB_Koordinaten;
    TNumEdit* NE_X;
    TNumEdit* NE_Y;
    TNumEdit* NE_GOK;
    QGroupBox* GB_Format;
    QCheckBox* CB_LExtran;
    QRadioButton* RB_10tel;
    QRadioButton* RB_100tel;
    QRadioButton* RB_1000tel;
    QCheckBox* CB_LSchreibStartZeile;
    QCheckBox* CB_LSchreibAusfallVorID;
    QCheckBox* CB_LSchreibAusfallNachID;
    TNumSpinEdit* NumSpinKorrZeit;   // -1024..1024 minutes
    TNumEdit* NE_NFaktor;            // above 0
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TStationsFelder felder_;
    bool aktiviert_ = false;
    TNumEdit* gemeldet_ = nullptr;   // the edit whose range was just reported
};

// The menu command "ZRX --> MD". Interval, coordinate system, zero lines,
// start line and both outage switches chosen are written into konvOptionen.
void ZrxToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen);

}  // namespace px
