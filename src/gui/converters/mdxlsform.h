// "MD/ED/ES/SM ---> ASCII/EXCEL": the dialog of the table's separator,
// decimal sign, extent, event settings and station (TMDED_XLS_Form) and the
// driver the menu calls. The work is engines/mdxls.h, the table
// engines/xlstabelle.h.
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/settings.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace px {

class TNumSpinEdit;

// What the dialog shows.
struct TMDXlsVorgabe {
    std::string Quelle, Ziel;     // as the labels show them (Windows-1252)
    int TrennerIndex = 0;         // XlsTrennerIndex
    int Dezimalkomma = 1;         // 0 point, 1 comma
    int NAufteilungBis = 15;
    bool Aufteilung = false;      // the split limit applies (ED, ES)
    int Regenpause = 180;
    std::string Station, Name;
};

// What the user chose, read back by the dialog's rules: events and zero rows
// never both.
struct TMDXlsEingabe {
    int TrennerIndex = 0;
    int Dezimalkomma = 1;
    bool Ereignisse = false;
    bool Nullwerte = false;
    int NAufteilungBis = 15;
    int Regenpause = 180;
    std::string Station, Name;   // trimmed, at most 5 and 30 characters
};

class TMDED_XLS_Form : public QDialog {
    Q_OBJECT
public:
    explicit TMDED_XLS_Form(QWidget* parent = nullptr);

    // Fills every control: RBtn1 checked, zero rows unchecked, the event
    // group shown.
    void ZeigeVorgabe(const TMDXlsVorgabe& v);
    // The controls as chosen (a number still being typed counts as entered).
    TMDXlsEingabe Eingabe();
    // Shows the preset modally; the choices after OK, nothing after "Abbruch".
    std::optional<TMDXlsEingabe> Ausfuehren(const TMDXlsVorgabe& v);

    // The click of RBtn1 and RBtn2: with events the rain pause is enabled
    // and the zero rows are not; without them the reverse.
    void RBtnClick();

    QLabel* Label9;               // beside "Quelle:"
    QLabel* Label10;              // beside "Ziel:"
    QGroupBox* RadioGroup4;       // " &Trennzeichen "
    QButtonGroup* RadioGroup4Items;
    QGroupBox* RadioGroup5;       // " &Dezimal-Trennzeichen "
    QButtonGroup* RadioGroup5Items;
    QGroupBox* GroupBox1;         // " &Ausgabeumfang "
    QRadioButton* RBtn1;          // values only
    QRadioButton* RBtn2;          // with events
    QCheckBox* CB_Nullwerte;
    QGroupBox* GroupBox2;         // event settings, hidden until the driver shows it
    TNumSpinEdit* NumSpinEdit2;   // split limit, minutes
    TNumSpinEdit* NumSpinEdit1;   // rain pause, minutes
    QLineEdit* MaskEdit1;         // station, 4 letters or digits
    QLineEdit* MaskEdit2;         // name, 30 characters
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* e) override;
};

// The dialog of the run, created on first use with the given parent.
TMDED_XLS_Form* MDED_XLS_Form(QWidget* parent);

// The menu command: source, kind, target, the period question, the dialog
// (its choices kept in konvOptionen and regenpause), the table, the result.
void MDEDToXls(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen,
               std::int32_t& regenpause);

}  // namespace px
