// What the two MD tools "MD-Intervallbreite ändern" and "MD-Ausschnitt aus
// MD-Datei" share: the radio group of the offered widths and the run of the
// engine with its wait note and result message.
#pragma once

#include <QGroupBox>
#include <cstdint>
#include <string>

#include "foundation/mdreader.h"
#include "foundation/settings.h"

class QButtonGroup;

namespace px {

// The radio group of the seven interval widths (1, 2, 5, 10, 15, 20, 30
// minutes). A source width that is not among them (3, 60 minutes) selects no
// item; no item means the width stays.
class TMDBreitenGruppe : public QGroupBox {
    Q_OBJECT
public:
    // Items "<name>_0" .. "<name>_6", ids 0..6, in two columns.
    TMDBreitenGruppe(const QString& titel, const QString& name, QWidget* parent = nullptr);

    QButtonGroup* Items;

    // The chosen item, -1 for none.
    int Index() const;
    // Selects an item; -1 selects none.
    void SetzeIndex(int index);
    // Minutes of the chosen item, 0 for none.
    std::int32_t Breite() const;
    // Disables the items 0..k-1 and enables the others.
    void Sperre(int k);
};


// The file a tool's error is about, as the detail of its message: the
// target for 101, 102 and 104, the source for the errors of reading it,
// none for the others (the engine has named the line already).
std::string MDFehlerZusatz(int fehler, const std::string& quelle, const std::string& ziel);

// Why a source's header cannot be read: the period reader's number (31 for a
// date outside 1948..2047, 3 for a cut file, ...), 22 when it gives none;
// zusatz gets the file and the line it is about.
int MDQuellFehler(const std::string& quelle, std::string& zusatz);

// Steps 6-7 of a tool: the wait note with its text while ConvertMDToMD runs
// (Escape stops it), then "Datei: ... erfolgreich erstellt." or the error
// through ShowFehler, with or without the beep.
void MDUmschreiben(QWidget* parent, const std::string& programmPfad, const std::string& notiz,
                   const std::string& quelle, const std::string& ziel, std::uint8_t format,
                   bool intervallAendern, bool aufteilen, std::int32_t neuIntervall,
                   const TKonvOptionen& opt, const TMD_Kopf& kopf, bool beep);

}  // namespace px
