// "ASCII ---> MD": the options dialog of the ASCII import with its import
// masks, the name dialog of a new mask, and the driver the menu calls.
#pragma once

#include <QDialog>
#include <string>

#include "engines/asciimaske.h"
#include "foundation/settings.h"
#include "foundation/stationsfelder.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace px {

class TNumEdit;
class TNumSpinEdit;

// Name dialog of a new import mask.
class TEditMSK_NameForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditMSK_NameForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* ED_MSKName;   // at most 32 characters
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
};

class TASCII_MD_Form : public QDialog {
    Q_OBJECT
public:
    // Lists the masks of programmPfad (FormCreate).
    explicit TASCII_MD_Form(const std::string& programmPfad, QWidget* parent = nullptr);

    // Every control from the settings, and back (a number still being typed
    // counts as entered).
    void ZeigeEinstellungen(const TAsciiMaske& m);
    TAsciiMaske Einstellungen();

    // Enables the column edits or the position edits by the separator.
    void SetStatus();
    // Error box with the edit's range; the focus goes back to the edit.
    void NumEditInvalidEntry(TNumEdit* sender);
    void SB_MSK_loadClick();
    void SB_MSK_saveClick();
    void SB_MSK_deleteClick();
    // Checks the coordinates, warns of choices that change the MD file and
    // closes with OK.
    void OKButtonClick();

    // Separator items: TAB, blank, mixed, "|", ",", ";", fixed layout.
    QGroupBox* RadioGroup4;
    QButtonGroup* RadioGroup4Items;
    TNumSpinEdit* NumSpinEdit1;   // first data line
    QCheckBox* CB_einTrennZe;
    QComboBox* CB_DatTyp;
    QCheckBox* CB_NSummen;
    QCheckBox* CB_NegativIstAusfall;
    QGroupBox* GB_Spalten;        // " Spaltenaufbau "
    TNumSpinEdit* NumSpinEdit2;   // date, time, value field numbers
    TNumSpinEdit* NumSpinEdit3;
    TNumSpinEdit* NumSpinEdit4;
    QGroupBox* GB_Zeilen;         // " Zeilenaufbau "
    TNumSpinEdit* NumSpinEdit5;   // date, time, value positions
    TNumSpinEdit* NumSpinEdit6;
    TNumSpinEdit* NumSpinEdit7;
    TNumSpinEdit* NumSpinEdit8;   // date, time, value lengths
    TNumSpinEdit* NumSpinEdit9;
    TNumSpinEdit* NumSpinEdit10;
    QLineEdit* MaskEdit1;         // station
    QLineEdit* MaskEdit2;         // station name
    QLineEdit* MaskEdit3;         // comments 1..3
    QLineEdit* MaskEdit4;
    QLineEdit* MaskEdit5;
    QGroupBox* RadioGroup2;       // coordinate system
    QButtonGroup* RadioGroup2Items;
    TNumEdit* NE_X;
    TNumEdit* NE_Y;
    TNumEdit* NE_GOK;
    QGroupBox* RG_dt;             // interval
    QButtonGroup* RG_dtItems;
    QRadioButton* RB_Standard;
    QRadioButton* RB_Nullsatz;
    TNumEdit* NE_NFaktor;
    TNumSpinEdit* NumSpinKorrZeit;
    QRadioButton* RBZeitrundung0;
    QRadioButton* RBZeitrundung1;
    QRadioButton* RBZeitrundung2;
    QComboBox* CB_MSKDatei;
    QToolButton* SB_MSK_load;
    QToolButton* SB_MSK_save;
    QToolButton* SB_MSK_delete;
    QLabel* Label9;               // the source, shortened
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::string programmPfad_;
    TStationsFelder felder_;
    // The edit whose range error was shown last, so OK does not show it twice.
    TNumEdit* gemeldet_ = nullptr;
};

// The dialog of the run, created on first use with the given parent.
TASCII_MD_Form* ASCII_MD_Form(const std::string& programmPfad, QWidget* parent);

// The menu command "ASCII ---> MD": source, options dialog, target,
// conversion and result message. Choices made in the dialog are written back
// into konvOptionen on OK, also when the target is not chosen afterwards.
void AsciiToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen);

}  // namespace px
