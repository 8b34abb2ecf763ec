// The path dialog of the menu "Pfadvorgaben": the start directories of the
// file dialogs, one row per file type, each with a "..." button that picks
// the folder. Only OK writes the directories back.
#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace px {

class TFolderDialog;

class TPfadForm : public QDialog {
    Q_OBJECT
public:
    explicit TPfadForm(QWidget* parent = nullptr);

    // Menu "Pfadvorgaben": a new dialog for this use, filled from PfadDAT ..
    // PfadBIN, shown modally and freed. On OK each directory becomes its
    // edit's text without trailing blanks and control characters, with "/"
    // at the end when it is not empty. True on OK.
    static bool Pfadvorgaben(QWidget* parent = nullptr);

    // Edit1 .. Edit8 hold PfadDAT, PfadXLN, PfadTAB, PfadTXT, PfadMD, PfadSM,
    // PfadED, PfadBIN; Button1 .. Button8 are their "..." buttons.
    std::array<QLineEdit*, 8> Edit{};
    std::array<QPushButton*, 8> Button{};
    QPushButton* AbbruchButton;
    QPushButton* OKButton;
    TFolderDialog* FolderDialog1;

    void LiesPfade();
    void SchreibPfade() const;

    // The folder dialog starts at the edit's text; a confirmed folder
    // replaces it.
    void ButtonClick(int index);

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace px
