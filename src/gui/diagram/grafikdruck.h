// "Optionen zum Drucken der Grafik": paper orientation, the picture's place
// across the page and its size (as on the screen, or given in mm for the
// picture or for its axes). One dialog for the program's run, so it keeps
// its last settings between prints.
#pragma once

#include <QDialog>

#include "diagram/diagrammdruck.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace px {

class TNumEdit;

class TGrafikDruck_Frm : public QDialog {
    Q_OBJECT
public:
    explicit TGrafikDruck_Frm(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1;          // " Papier-Ausrichtung "
    QButtonGroup* RadioGroup1Items;
    QGroupBox* RadioGroup2;          // " Bild-Ausrichtung "
    QButtonGroup* RadioGroup2Items;
    QGroupBox* RadioGroup3;          // " Bildgröße "
    QButtonGroup* RadioGroup3Items;
    QWidget* Panel1;                 // the given size
    QGroupBox* RadioGroup4;          // " Angaben beziehen sich auf ... "
    QButtonGroup* RadioGroup4Items;
    QLabel* Label1;
    QLabel* Label2;
    TNumEdit* NumEdit1;              // width, mm
    TNumEdit* NumEdit2;              // height, mm
    QPushButton* Drucken_Btn;
    QPushButton* Abbrechen_Btn;

    // The size panel and all its controls only with " vorgeben".
    void SetStatus();

    // The choices: landscape; alignment, size mode and reference; the
    // sizes brought into their edits' range, rounded to whole mm.
    bool Querformat() const;
    TDruckWahl Wahl();

protected:
    void showEvent(QShowEvent* e) override;
};

// The dialog of the program's run.
TGrafikDruck_Frm& GrafikDruck_Frm();

}  // namespace px
