// The about box of the menu "&Über...": name, version and revision date of
// the program and two memory figures. It is built afresh for each showing,
// so its figures are current, and freed when closed.
#pragma once

#include <QDialog>
#include <QString>

#include "foundation/speicherstatus.h"

class QLabel;

namespace px {

class TGradientButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Builds the texts and reads the memory status.
    void FormCreate();
    // The two memory figures from a status.
    void ZeigeSpeicher(const TSpeicherStatus& status);
    void GradientButton4Click();

    // Builds the box over owner, shows it modally and frees it.
    static void Zeige(QWidget* owner);

    QLabel* ProgramIcon;
    QLabel* Label1;   // the description
    QLabel* Label5;   // revision date and version
    QLabel* Label3;
    QLabel* PhysMem;  // total physical memory in KB
    QLabel* Label4;
    QLabel* FreeRes;  // memory load in percent
    TGradientButton* GradientButton4;

protected:
    void showEvent(QShowEvent* e) override;
};

// "Über regendaten, Version 1.26g": the executable's file name as it is,
// without its directory.
QString AboutTitel(const std::string& programmName, const std::string& programmExt);

}  // namespace px
