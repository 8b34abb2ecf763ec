// The main window: a menu that starts every tool, the "ENDE" button, and a
// status bar with free memory (or the hint of the menu item under the mouse)
// and a clock. Creating it sets the settings' defaults and reads the settings
// file; closing it writes the file and ends the program.
#pragma once

#include <QMainWindow>
#include <QString>

#include "foundation/speicherstatus.h"

class QLabel;
class QTimer;

namespace px {

class TIDoFenster;
class TMeldung1;
class TOvalButton;
class TPrgOptionen_Frm;
class TDateiDialog;
class TOrdnerDialog;

// What the window-scaling mode makes of the window: a factor for its
// contents (fonts, controls) and its new size.
struct TFensterSkalierung {
    double Inhalt = 1.0;
    int Breite = 0;
    int Hoehe = 0;
};

// Modes 1..3 act only when the screen does not have 96 pixels per inch
// (ppi); 1 and 3 grow the window by formPpi / 96 (the window's design
// resolution); 4 and 5 fit the contents to the screen's size measured
// against 1024 x 768; 0 and everything else change nothing.
TFensterSkalierung BerechneFensterSkalierung(int modus, int ppi, int formPpi, int screenBreite,
                                             int screenHoehe, int breite, int hoehe);

// "Freier Arbeitsspeicher: 1.234.567 kB/ 45 %": free memory in kB with the
// user's thousands separator, and the share of memory that is free.
QString SpeicherText(const TSpeicherStatus& status);

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kDesignBreite = 559;
    static constexpr int kDesignHoehe = 341;
    static constexpr int kDesignPpi = 120;

    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The shared file dialogs (see shell/dateidialoge.h).
    TDateiDialog& OpenDialog1;
    TDateiDialog& OpenMultiDialog1;
    TDateiDialog& SaveDialog1;
    TOrdnerDialog& FolderDialog1;

    TOvalButton* OvalButton4;
    QLabel* StatusPanel0;   // free memory
    QLabel* StatusPanel1;   // clock
    QTimer* Timer1;

    // Windows created once with the main window and kept for the run.
    TMeldung1* Meldung1;
    TIDoFenster* IDoFenster;
    TPrgOptionen_Frm* PrgOptionen_Frm;

    // File commands of the "Datei" menu.
    void VerzeichnisWechselnClick();
    void DateiKopierenClick();
    void DateiVerschiebenClick();
    void DateiLoeschenClick();
    void EndeClick();
    // The "Optionen" menu.
    void PfadvorgabenClick();
    void SonstigeOptionenClick();
    // Tools.
    void AsciiToMDClick();
    void ZrxToMDClick();
    void DatToMDClick();
    void LinkDatToMDClick();
    void MDAnfuegenClick();
    void MDVerknuepfenClick();
    void DatToTabClick();
    void DatToXlsClick();
    void EdToMDClick();
    void EsToMDClick();
    void EDESSummeClick();
    void MDIntervallClick();
    void MDAusschnittClick();
    void MDEDToXlsClick();
    void SmToMDClick();
    void MDToSmClick();
    void AnalyseMDDateienClick();
    void GrafikClick();
    void RegenreihenClick();
    void DatumInTageszahlClick();
    void TageszahlInDatumClick();
    void TageZwischenClick();
    void BinaerToAsciiClick();
    void HandeingabeClick();
    void UeberClick();

    // Refreshes free memory and the clock.
    void Timer1Timer();

signals:
    // The window was closed and the settings are saved: the program ends.
    void Geschlossen();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BaueMenue();
    void MyWindowScale();
    void PlatziereEndeKnopf();
    // Brings the main window to the front once a tool's windows are gone.
    void NachVorn();

    using TBefehl = void (TMainForm::*)();
    QAction* Eintrag(QWidget* menu, const char* caption, const char* hint, TBefehl befehl);
};

// The main window while it exists (tools reach the shared windows through it).
extern TMainForm* MainForm;

}  // namespace px
