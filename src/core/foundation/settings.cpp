/*
 * Holds the run's settings as globals and resets them in one function. The initial values here are
 * repeated in InitEinstellungen, so a changed default must be changed in both places.
 */
#include "foundation/settings.h"

#include "foundation/datetime.h"

namespace px {

TKonvOptionen KonvOptionen;
TGrafikDatenRec GrafikDaten;

std::int32_t LetzteTageszahl = 1;
std::int32_t LetztesJahr = 2001;
std::int32_t AktDatumBeimStart = 1;
std::int32_t DPIModus = 0;

std::string PfadDAT;
std::string PfadXLN;
std::string PfadTAB;
std::string PfadTXT;
std::string PfadMD;
std::string PfadSM;
std::string PfadED;
std::string PfadBIN;
std::string PfadES;

void InitEinstellungen() {
    // A fresh record brings the defaults written at its members.
    KonvOptionen = TKonvOptionen{};
    GrafikDaten = TGrafikDatenRec{};
    // 'dd.mm.yyyy', which the date parsers read back; the locale's short form
    // need not be.
    const std::string heute = HeuteText();
    for (std::string& datum : GrafikDaten.StartDatum) datum = heute;

    LetzteTageszahl = 1;
    LetztesJahr = 2001;
    AktDatumBeimStart = 1;
    DPIModus = 0;

    // Pointers, because a list of the strings themselves would clear copies.
    for (std::string* pfad : {&PfadDAT, &PfadXLN, &PfadTAB, &PfadTXT, &PfadMD, &PfadSM, &PfadED,
                              &PfadBIN, &PfadES})
        pfad->clear();
}

}  // namespace px
