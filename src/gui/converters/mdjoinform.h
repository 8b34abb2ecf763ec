// "2 MD-Dateien zusammenfügen" and "n MD-Dateien zusammenfügen": the
// overlap/gap dialog that shows two neighbouring periods as LED bars with a
// recommendation, and the two drivers the menu calls. The join itself is
// engines/mdjoin.h.
#pragma once

#include <QDialog>
#include <string>

#include "engines/mdjoin.h"
#include "foundation/settings.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace px {

class TLEDMeter;

// One dialog class for both tools; they differ only in the hint
// ("Anfügen von MD-Dateien" / "Verknüpfen mehrerer MD-Dateien"). Every text,
// bar value and bar colour is set for each pair.
class TMD_Anf_Form : public QDialog {
    Q_OBJECT
public:
    explicit TMD_Anf_Form(const char* hinweis, QWidget* parent = nullptr);

    // Fills the dialog for the pair (the paths of the two files) and shows
    // it modally; true for "Fortfahren".
    bool Zeige(const TJoinAnzeige& anzeige, const std::string& datei1, const std::string& datei2);
    // Texts, bars and colours, and the recommended button as the default one.
    void Setze(const TJoinAnzeige& anzeige, const std::string& datei1, const std::string& datei2);

    QLabel* Label1;   // size of the gap or overlap
    QLabel* Label2;   // the two file names
    QLabel* Label3;
    TLEDMeter* LEDMeter1;
    TLEDMeter* LEDMeter2;
    QLabel* Label4;   // assessment, consequence, recommendation
    QLabel* Label5;
    QLabel* Label6;
    QGroupBox* GroupBox1;   // "Legende"
    TLEDMeter* Legende[4];  // keine Daten, Überschneidung, Daten vorhanden, Lücke
    QLabel* StaticText1;
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* e) override;
};
using TMD_Verkn_Form = TMD_Anf_Form;

// The menu commands. Both store the common interval width in opt.Intervall.
void AppendMDDatei(QWidget* parent, const std::string& programmPfad, TKonvOptionen& opt);
void LinkMDDateien(QWidget* parent, const std::string& programmPfad, TKonvOptionen& opt);

}  // namespace px
