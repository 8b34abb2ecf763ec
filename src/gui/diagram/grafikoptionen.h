// The diagram tool ("&Grafik"): the options dialog "Optionen zur grafischen
// Darstellung von Regendaten (*.ED/ *.MD/ *.SM)" in a loop. Up to four files
// with their starts (from the file, or a date and time), the interval
// width, the rain pause, the value range, the graph type and the colours;
// "Anzeigen" checks the files and opens the diagram window, after which the
// dialog comes back; "Beenden" leaves the tool.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "foundation/datetime.h"
#include "foundation/settings.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace px {

class TNumEdit;
class TNumSpinEdit;

class TGrafikOptionen_Frm : public QDialog {
    Q_OBJECT
public:
    explicit TGrafikOptionen_Frm(QWidget* parent = nullptr);

    // Per file k (0-based): Edit1-4, Button1-4 ("..."), the date and time
    // pickers (DateTimePicker1/2 for file 1 ... 7/8 for file 4), "Start aus
    // Datei lesen" (CheckBox1-4) and "Sperren" (CheckBox5-8).
    std::array<QLineEdit*, 4> Edit{};
    std::array<QPushButton*, 4> Button{};
    std::array<QDateEdit*, 4> DatumPicker{};
    std::array<QTimeEdit*, 4> ZeitPicker{};
    std::array<QCheckBox*, 4> StartAusDatei{};
    std::array<QCheckBox*, 4> Sperren{};
    TNumSpinEdit* NumSpinEdit1;   // interval width, minutes
    TNumSpinEdit* NumSpinEdit2;   // rain pause, minutes
    TNumEdit* NumEdit1;           // value range, mm
    QGroupBox* RadioGroup1;       // "Grafiktyp"
    QButtonGroup* RadioGroup1Items;
    QGroupBox* RadioGroup2;       // "Darstellung"
    QButtonGroup* RadioGroup2Items;
    QPushButton* Anzeigen_Btn;
    QPushButton* Beenden_Btn;

    // The dialog filled from the settings.
    void Fuelle(const TGrafikDatenRec& r);
    // The dialog's values into the settings (names trimmed, the edits'
    // values brought into their ranges).
    void Uebernimm(TGrafikDatenRec& r);
    // Date and time of file k's pickers.
    TDatumZeit PickerStart(int k) const;

    // "Start aus Datei lesen" of file k: its pickers only without it.
    void CheckBoxClick(int k);
    // "...": the name of file k from the open dialog.
    void ButtonClick(int k);
    // The open dialog in the folder of the name (up to its last "/"), or in
    // PfadMD without one; the chosen file, or the name when cancelled.
    std::string DateiDialog(const std::string& name);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The tool's entry from the main window's menu; returns when the user leaves
// it. The conversion options are passed on to the diagram window.
void DoGrafikOptionen(QWidget* parent, const std::string& programmPfad, TGrafikDatenRec& rec,
                      const TKonvOptionen& optionen);

// The dialog last used by DoGrafikOptionen (tests reach it while it shows).
TGrafikOptionen_Frm* GrafikOptionenForm();

}  // namespace px
