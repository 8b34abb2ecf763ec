// The diagram window " Grafische Darstellung der Regendaten": up to four rain
// files (ED, MD, SM) as strips of 96 intervals, drawn from the state and
// readers of diagram/diagramm.h. The window sets itself up and draws once
// per showing, shows the messages its strips hand out, and gives the strips'
// starts back to the settings however it is closed.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <string>

#include "diagram/diagramm.h"

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace px {

class TNumEdit;
class TNumSpinEdit;

// The diagram picture (Image1): paints the window's drawing, and on top what
// the click query adds until the next redraw.
class TDiagrammBild : public QWidget {
    Q_OBJECT
public:
    explicit TDiagrammBild(QWidget* parent = nullptr);

    void SetZeichnung(TDiagrammZeichnung z);
    // Drawn over the picture until the next SetZeichnung.
    void Ergaenze(const TDiagrammZeichnung& z);
    const TDiagrammZeichnung& Zeichnung() const { return zeichnung_; }
    // The picture as it shows now, in its own pixels.
    QImage Bild() const;

    QSize sizeHint() const override { return {kDiaBildBreite, kDiaBildHoehe}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TDiagrammZeichnung zeichnung_;
};

class TDiagramm_Frm : public QDialog {
    Q_OBJECT
public:
    explicit TDiagramm_Frm(QWidget* parent = nullptr);

    // DoDiagramm: shows the window modally for the settings rec and gives
    // them back, with the strips' starts, however it is closed.
    void DoDiagramm(const std::string& programmPfad, TGrafikDatenRec& rec);

    // The window's state and readers.
    TDiagramm Diagramm;

    // Set-up and the first drawing (once per showing).
    void FormActivate();
    // The frame, then the data of every strip; shows the messages due.
    void ResetDiagramm();

    TDiagrammBild* Image1;
    QGroupBox* RadioGroup1;            // "IB [min]"
    QButtonGroup* RadioGroup1Items;
    QGroupBox* RadioGroup2;            // "N [mm]"
    QButtonGroup* RadioGroup2Items;
    QWidget* Panel1;
    TNumSpinEdit* NumSpinEdit1;        // interval width, minutes
    TNumEdit* NumEdit1;                // value range, mm
    QPushButton* Aktualisiere_Btn;
    QPushButton* PgUpBtn;
    QPushButton* MinusBtn;
    QPushButton* LeftBtn;
    QPushButton* RightBtn;
    QPushButton* PlusBtn;
    QPushButton* PgDnBtn;
    QPushButton* HomeBtn;
    QPushButton* StrHomeBtn;
    QPushButton* EndBtn;
    QPushButton* EndeBtn;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 4> Panels{};
    // PopupMenu1 of the picture.
    QAction* DiagrammDrucken1;
    QAction* DiagrammSpeichern1;

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // FormClose: the strips' starts into the settings.
    void FormClose();
    void ZeigeMeldungen(const std::vector<TDiaMeldung>& meldungen);

    std::string programmPfad_;
    bool aktiviert_ = false;   // FormActivate ran for this showing
    bool geschlossen_ = false;
};

// The diagram window of the program for the settings rec, with the program
// directory for its error texts; the conversion options are not used.
void DoDiagramm(QWidget* parent, const std::string& programmPfad, TGrafikDatenRec& rec,
                const TKonvOptionen& optionen);
// The window last shown by DoDiagramm (tests reach it while it is open).
TDiagramm_Frm* DiagrammForm();

}  // namespace px
