// The statistics tool: the user picks an MD file, the statistics engine
// evaluates it, and this window shows the station, the file's period and the
// results for the whole file. From here the rain pause can be changed, the
// statistics file and the event list written, and a picture of the window
// copied, saved or printed.
#pragma once

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

#include "evaluation/statistik.h"

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;

namespace px {

class TPrgOptionen_Frm;

class TStatistik_Form : public QDialog {
    Q_OBJECT
public:
    explicit TStatistik_Form(QWidget* parent = nullptr);
    ~TStatistik_Form() override;

    // The whole tool. The rain pause is raised to at least 10 minutes for
    // the evaluation; the pause in use when the window closes is written back
    // (also when the file dialog is cancelled or the file is no MD file, not
    // when its head cannot be read).
    void DoStatistik(const std::string& fehlerVerzeichnis, std::int32_t& regenpause);

    // "Ändern": a new rain pause from the options dialog, then recompute.
    void RPause_BtnClick();
    // "Statistische Angaben" and "Liste der Ereignisse".
    void Ausgabe_Stat_BtnClick();
    void Ausgabe_Liste_BtnClick();

    // The options dialog "Ändern" borrows; without one the window makes its own.
    void SetOptionenDialog(TPrgOptionen_Frm* dialog);
    TPrgOptionen_Frm* OptionenDialog();

    std::string Quelldatei;
    TInfos Infos;
    std::unique_ptr<TStatistikTabelle> Tabelle;
    TEreignisTabelle Ereignisse;
    std::uint16_t Anzahl = 0;
    std::int32_t Pause = 0;
    // Empty when the whole file was evaluated; else what is missing
    // (Windows-1252), shown in Hinweis_Label.
    std::string Unvollstaendig;

    QLabel* StaticText1;
    QLabel* Label1;
    QGroupBox* GroupBoxStation;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label11;
    QGroupBox* GroupBoxDatei;
    QLabel *Label10, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18;
    QLabel *Label19, *Label20, *Label21, *Label22, *Label23, *Label24;
    QLabel* Hinweis_Label;
    QPushButton* RPause_Btn;
    QGroupBox* GroupBoxAusgabe;
    QPushButton* Ausgabe_Stat_Btn;
    QPushButton* Ausgabe_Liste_Btn;
    QPushButton* EndeButton;
    QAction* Zwischenablage_Item;
    QAction* Speichern_Item;
    QAction* Drucken_Item;

private:
    // The save dialog of both text outputs; false when cancelled.
    bool TextZielWaehlen(const char* titel, std::string& ziel);
    // Reads the data with the current pause and aggregates, behind a wait window.
    void Auswerten();
    void ZeigeKopf();
    void ZeigeErgebnisse();

    std::string fehlerVerzeichnis_;
    QPointer<TPrgOptionen_Frm> optionen_;
};

// The menu command "Analyse MD-Dateien": runs the statistics tool on the one
// statistics window (created with the first call, owned by `parent`).
// `regenpause` is the settings' rain pause and gets the pause used back.
// `optionen` is the options dialog of the run, if the caller has one.
void AnalyseMDDateien(QWidget* parent, const std::string& programmPfad, std::int32_t& regenpause,
                      TPrgOptionen_Frm* optionen = nullptr);

// The statistics window of AnalyseMDDateien, or nullptr before the first call.
TStatistik_Form* StatistikForm();

}  // namespace px
