// The other-options dialog of the menu "Sonstige Optionen": the split limit
// of the ED and ES conversions and the rain pause. One instance lives for
// the whole run; the statistics window borrows it for its rain pause.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace px {

class TNumSpinEdit;

class TPrgOptionen_Frm : public QDialog {
    Q_OBJECT
public:
    explicit TPrgOptionen_Frm(QWidget* parent = nullptr);

    // Menu "Sonstige Optionen": shows the group, fills the spin edits from
    // KonvOptionen.NAufteilungBis and GrafikDaten.Regenpause and shows the
    // dialog modally; only OK writes the two values back. True on OK.
    bool SonstigeOptionen();

    // Hidden until a caller shows it.
    QGroupBox* GroupBox2;
    QLabel* Label1;
    QLabel* Label2;
    TNumSpinEdit* NumSpinEdit2;   // linear split up to .. minutes, 1..300
    TNumSpinEdit* NumSpinEdit1;   // rain pause in minutes, 1..720
    QPushButton* OKButton;
    QPushButton* AbbruchButton;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace px
