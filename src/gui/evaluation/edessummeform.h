// "N-Summe ED-/ES-Dateien": the precipitation sum of an ED or ES/LAWA file
// (evaluation/edessumme.h), shown in a small window.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

namespace px {

class TEDES_Summe_Form : public QDialog {
    Q_OBJECT
public:
    explicit TEDES_Summe_Form(QWidget* parent = nullptr);

    // Caption "Infos zu Datei: <name>", the file shortened to 40 characters
    // and the sum as "%8.2f" with the user's decimal separator. datei is as
    // the file dialog gave it.
    void ZeigeSumme(const std::string& datei, double summe);

    QLabel* StaticText1;    // "Quelle:"
    QLabel* Label1;         // the file
    QLabel* StaticText16;   // "Gesamthöhe Niederschlag :"
    QLabel* Label2;         // the sum
    QLabel* StaticText17;   // "mm"
    QPushButton* EndeButton;

protected:
    void showEvent(QShowEvent* e) override;
};

// The window of the run, created on first use with the given parent.
TEDES_Summe_Form* EDES_Summe_Form(QWidget* parent);

// The tool: the file dialog, the kind by content (ES first), the sum under
// the wait windows, the window (also after an error, then with 0.00), then
// the error message.
void ShowEDESSumme(QWidget* parent, const std::string& fehlerVerzeichnis);

}  // namespace px
