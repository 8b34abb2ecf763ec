// "Handeingabe ---> MD": a table of date, time and amount, typed or pasted,
// written as an MD file. The window is created once and keeps its table for
// the whole run; the station data come from the shared MD-output dialog
// (converters/tomdform.h), the work is in engines/handmd.h.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "engines/handmd.h"
#include "foundation/settings.h"

class QPushButton;
class QToolButton;

namespace px {

class TAlignGrid;

class THand_MD_Form : public QDialog {
    Q_OBJECT
public:
    explicit THand_MD_Form(QWidget* parent = nullptr);

    // The command: the table, the MD-output dialog, the target, the
    // conversion and its message. AusfallWerte is written back from the
    // dialog.
    void HandtoMD(const std::string& programmPfad, TKonvOptionen& konvOptionen);

    // The buttons' commands.
    void InsertRow();
    void DeleteRow();
    void ClearAllData();
    void InsertFromClipBoard();
    void ExportToClipBoard();

    // The check of an edited cell, chosen by its column.
    void AlignGrid1AfterEdit(int col, int row);
    void CheckForDatum(int col, int row);
    void CheckForZeit(int col, int row);
    void CheckForWert(int col, int row);
    // The three checks on the data cells of the rows von..RowCount-1.
    void CheckZeilen(int von);
    // The rows of the table as the conversion takes them.
    std::vector<THandZeile> Zeilen() const;

    TAlignGrid* AlignGrid1;
    QToolButton* SPBtn_InsertRow;
    QToolButton* SPBtn_DeleteRow;
    QToolButton* SPBtn_InsertClipBoard;
    QToolButton* SpeedButton1;            // all values cleared
    QToolButton* SPBtn_ExportClipBoard;
    QPushButton* KonvertButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // With window-scaling mode 4 or 5 the contents shrink or grow as the
    // main window's do; resize also scales the window to the screen.
    void MyScale(bool resize);
    void Nummeriere(int von);
};

// The window of the run, created on first use with the given parent.
THand_MD_Form* Hand_MD_Form(QWidget* parent);

}  // namespace px
