// "MD-Ausschnitt aus MD-Datei": a time window of an MD file written as a new
// MD file, with edited header data, an optional larger width and a choice of
// file format. The dialog and the driver the menu calls; the work is
// ConvertMDToMD.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "foundation/datetime.h"
#include "foundation/settings.h"
#include "foundation/stationsfelder.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace px {

class TMDBreitenGruppe;

class TMD_Ausschneiden_Form : public QDialog {
    Q_OBJECT
public:
    explicit TMD_Ausschneiden_Form(QWidget* parent = nullptr);

    // The source's width (Label1) and period: the widths below it are
    // disabled, the date checks test against the period.
    void SetzeQuelle(std::int32_t intervall, const TDatumZeit& anfang, const TDatumZeit& ende);

    // "Datum zu klein." when the start date lies before the source's first
    // day, "Datum zu groß." when the end date lies after its last; the focus
    // goes back to the field. True when the date passes.
    bool DatePicker1Exit();
    bool DatePicker2Exit();

    // The window as chosen: date of the date field, time of the time field.
    TDatumZeit Start() const;
    TDatumZeit Ende() const;

    // The header's coordinates in the screen form of every such form.
    void ZeigeKoordinaten(double x, double y, double z) const { felder_.ZeigeKoordinaten(x, y, z); }

    QLabel* Label9;    // the source
    QLabel* Label10;   // the target
    QLabel* Label1;    // the source width in minutes
    QDateEdit* DatePicker1;
    QTimeEdit* TimePicker1;
    QDateEdit* DatePicker2;
    QTimeEdit* TimePicker2;
    QLineEdit* MaskEdit1;   // station
    QLineEdit* MaskEdit2;   // name
    QLineEdit* MaskEdit3;   // comments 1..3
    QLineEdit* MaskEdit4;
    QLineEdit* MaskEdit5;
    TMDBreitenGruppe* RadioGroup1;
    QGroupBox* RG_LExtran;   // file format
    QButtonGroup* RG_LExtranItems;
    QGroupBox* RadioGroup2;  // coordinate system
    QButtonGroup* RadioGroup2Items;
    TNumEdit* MaskEdit6;    // X, Y, Z (stationsfelder.h)
    TNumEdit* MaskEdit7;
    TNumEdit* MaskEdit8;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void OKButtonClick();

    TStationsFelder felder_;
    std::int32_t quellIntervall_ = 1;
    TDatumZeit quellAnfang_{}, quellEnde_{};
    bool schliesst_ = false;   // Cancel or Escape: no date checks
};

// The dialog of the run, created on first use with the given parent; the
// controls the tool does not set keep their values from run to run.
TMD_Ausschneiden_Form* MD_Ausschneiden_Form(QWidget* parent);

// The menu command: source, dialog, window checks, target (a proposed
// name), conversion, result message. konvOptionen is passed on unchanged.
void CutMDAusschnitt(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen);

}  // namespace px
