// The diagram window " Grafische Darstellung der Regendaten": up to four rain
// files (ED, MD, SM) as strips of 96 intervals, drawn from the state and
// readers of diagram/diagramm.h. The window sets itself up and draws once
// per showing, shows the messages its strips hand out, and gives the strips'
// starts back to the settings however it is closed.
//
// Navigation: the step buttons, Home / Ctrl+Home / End, the keys "+", "-",
// PgUp, PgDn (seen before the control with the focus, except in the two
// edits), the wheel (the strip under the mouse, all strips below the
// picture), clicks beside the plot; every move redraws. A click into the
// plot queries an interval (with SHIFT its rain event) until the button is
// released; a click on a strip's file name changes its file. The picture's
// context menu prints it or saves it as BMP or JPEG.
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
class QPrinter;
class QPushButton;
class QStatusBar;

namespace px {

class TFontMass;
class TNumEdit;
class TNumSpinEdit;

// The file dialogs of the diagram: any file, MD, ED/ES, SM.
inline constexpr const char* kGrafikDateiFilter =
    "Alle Dateien (*.*)|*.*|MD-Datei (*.dat,*.md,*.??m,*.reg)|*.dat;*.md;*.??m;*.reg|"
    "ED/ES-Datei (*.ed, *.es)|*.ed;*.es|SM-Datei (*.reg, *.sm)|*.reg;*.sm";
inline constexpr const char* kGrafikDateiTitel = "Datei zur grafischen Darstellung (MD/ED/SM)";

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

    // The navigation, each move redrawn.
    void LeftBtnClick();
    void RightBtnClick();
    void MinusBtnClick();
    void PlusBtnClick();
    void PgUpBtnClick();
    void PgDnBtnClick();
    void HomeBtnClick();
    void StrHomeBtnClick();
    void EndBtnClick();
    // Applies the edits, each value brought into its edit's range first;
    // the preset groups follow and apply their item when they change.
    void Aktualisiere_BtnClick();
    void RadioGroup1Click();
    void RadioGroup2Click();

    // A key before the control with the focus sees it; true when it was
    // used up here.
    bool FormKeyDown(QKeyEvent* e);
    // The wheel: one interval per 120 units (down forward, up back).
    void FormMouseWheel(int delta, const QPoint& global);
    // A mouse button on the picture at pos (picture pixels).
    void Image1MouseDown(Qt::MouseButton knopf, Qt::KeyboardModifiers tasten, const QPoint& pos);
    void Image1MouseUp();
    bool Neuzeichnen = false;   // a mouse-down that wants a redraw on release

    // "Diagramm drucken" on the default printer (without one a message).
    void DiagrammDrucken1Click();
    // The print options, then the picture on that printer. False when
    // nothing was printed.
    bool Drucke(QPrinter& drucker);
    // "Diagramm speichern": BMP or JPEG of the picture at 905 x 468.
    void DiagrammSpeichern1Click();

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
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // FormClose: the strips' starts into the settings.
    void FormClose();
    void ZeigeMeldungen(const std::vector<TDiaMeldung>& meldungen);
    // Every strip moved, then redrawn.
    void Alle(int modus, bool vorwaerts);
    // The query of strip j at picture x; with the event when ereignis.
    void Abfrage(int j, int x, bool ereignis);
    // The file change of strip j.
    void DateiWechsel(int j);
    // Status panel i (0-based) shows text (Windows-1252), as wide as it.
    void SetzePanel(int i, const std::string& text);

    std::string programmPfad_;
    bool aktiviert_ = false;   // FormActivate ran for this showing
    bool geschlossen_ = false;
    int radRest_ = 0;          // wheel units not yet a step
};

// The diagram window of the program for the settings rec, with the program
// directory for its error texts; the conversion options are not used.
void DoDiagramm(QWidget* parent, const std::string& programmPfad, TGrafikDatenRec& rec,
                const TKonvOptionen& optionen);
// The window last shown by DoDiagramm (tests reach it while it is open).
TDiagramm_Frm* DiagrammForm();

// The value-range edit of the window and of the options: mm with 3
// decimals within the edits' limits.
TNumEdit* NiederschlagsEdit(QWidget* parent, const TFontMass& mass);

}  // namespace px
