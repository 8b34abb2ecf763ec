// The rain-series tool "Berechnung von Regenreihen": design rain after
// Reinhold's time factor or from ATV-A 118 depths typed into the table, shown
// as a table and a bar chart and written as an MD file. The computation lives
// in evaluation/regenreihe.h; this window reads its inputs, shows its results
// and runs the outputs (MD file, chart picture, clipboard, printer).
#pragma once

#include <QDialog>
#include <string>

#include "evaluation/regenreihe.h"
#include "foundation/metafile.h"
#include "foundation/stationsfelder.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace px {

class TAlignGrid;
class TBalkenChart;
class TNumEdit;

// "Ausgabe als MD-Datei": start, station data and file format of the model rain.
class TRegenreihe_Out_Form : public QDialog {
    Q_OBJECT
public:
    explicit TRegenreihe_Out_Form(QWidget* parent = nullptr);

    // Fills the controls: the target (shortened for its label) and the preset.
    void Zeige(const std::string& ziel, const TModellregenAusgabe& a);
    // The choices as the output takes them.
    TModellregenAusgabe Auswahl() const;

    QLabel* Label10;
    QDateEdit* DateTimePicker1;
    QTimeEdit* DateTimePicker3;
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QGroupBox* RadioGroup3;
    QButtonGroup* RadioGroup3Items;   // 0 "E&xtran", 1 "&Kosim"
    QGroupBox* RadioGroup2;
    QButtonGroup* RadioGroup2Items;   // GKK, ORT, GEO
    TNumEdit* MaskEdit6;   // right, high, ground (stationsfelder.h)
    TNumEdit* MaskEdit7;
    TNumEdit* MaskEdit8;
    QPushButton* OKButton;
    QPushButton* CancelButton;

private:
    TStationsFelder koordinaten_;
};

// The clipboard format of the chart; the choice stays from one use to the next.
class TSaveClip_Frm : public QDialog {
    Q_OBJECT
public:
    explicit TSaveClip_Frm(QWidget* parent = nullptr);
    int Wahl() const;   // 0 bitmap, 1 metafile, 2 enhanced metafile

    QGroupBox* RadioGroup1;
    QButtonGroup* RadioGroup1Items;
    QPushButton* OKButton;
    QPushButton* CancelButton;
};

class TRegenreihe_Form : public QDialog {
    Q_OBJECT
public:
    explicit TRegenreihe_Form(QWidget* parent = nullptr);
    ~TRegenreihe_Form() override;

    // The tool: initial values, then the window modally.
    void Regenreihe(const std::string& fehlerVerzeichnis);

    // Reads the inputs and computes; true when this computation gave new results.
    bool Berechne_BtnClick();
    void Werte_Aktualisieren();
    void Grid_Aktualisieren();
    void Graf_Aktualisieren();
    void GridFormatieren();
    void CB_LNachATVneuClick();
    void AnzahlIntervalleChange();
    void Ausgabe_MD_BtnClick();
    // Asks for the target and the options and writes the model rain.
    void WriteModellregenMD();
    void GrafikPrint_BtnClick();
    void Chart1DblClick();
    void Diagrammspeichern1Click();
    void inZwischenablage1Click();

    TRegenreihe Werte;

    TNumEdit* NumEdit1;   // n
    TNumEdit* NumEdit2;   // r15
    TNumEdit* NumEdit3;   // N
    TNumEdit* NumEdit4;   // D
    TNumEdit* NumEdit5;   // dt
    QGroupBox* RadioGroup1;
    QButtonGroup* RadioGroup1Items;
    QGroupBox* RadioGroup2;
    QButtonGroup* RadioGroup2Items;
    QLabel* StaticText6;
    QLabel* Label6;
    QLabel* StaticText7;
    QCheckBox* CB_LNachATVneu;
    TAlignGrid* AlignGrid1;
    TBalkenChart* Chart1;
    QPushButton* Berechne_Btn;
    QPushButton* Ausgabe_MD_Btn;
    QPushButton* GrafikPrint_Btn;
    QPushButton* OKButton;
    // PopupMenu1 (the chart) and PopupMenu2 (the window).
    QAction* Zuruecksetzen1;
    QAction* Diagrammdrucken1;
    QAction* Diagrammspeichern1;
    QAction* inZwischenablage1;
    QAction* FormZwischenablage1;
    QAction* FormSpeichern1;
    QAction* FormDrucken1;

    TRegenreihe_Out_Form* Out_Form();
    TSaveClip_Frm* SaveClip_Frm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void DiagrammDrucken();

    std::string fehlerVerzeichnis_;
    bool aktiviert_ = false;   // FormActivate ran for this opening
    TRegenreihe_Out_Form* outForm_ = nullptr;
    TSaveClip_Frm* saveClip_ = nullptr;
};

// After an edit of a depth cell in ATV-A 118 mode: the text converted
// (0 when it does not convert) and written back as "%6.2f".
void GridAfterEditATV(TAlignGrid* grid, int col, int row);

// "Diagramm speichern" without the dialogs: by the upper-cased extension a
// bitmap on white (".BMP"), a placeable Windows metafile (".WMF") or an
// enhanced metafile (".EMF"). 0, 102 (cannot be created), 104 (a write
// failed; no cut file stays), or kDiagrammNichtGespeichert for any other
// extension (nothing written).
inline constexpr int kDiagrammNichtGespeichert = -1;
// The name chosen, or with the chosen filter's extension (1 ".bmp", 2 ".wmf",
// 3 ".emf") when it has none.
std::string DiagrammDateiName(const std::string& gewaehlt, int filterIndex);
int SpeichereDiagramm(const TBalkenChart& chart, const std::string& ziel);

// The menu command "Regenreihen/Modellregen": the one rain-series window,
// created with the first call and owned by `parent`.
void RegenreihenModellregen(QWidget* parent, const std::string& programmPfad);
TRegenreihe_Form* RegenreiheForm();

}  // namespace px
