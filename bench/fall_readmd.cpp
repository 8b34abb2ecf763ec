// read-md: ReadMDZeitraum plus ReadMDSumme, on the generated 30-year MD file
// or on a given one.
#include <cstdio>
#include <string>
#include <vector>

#include "bericht.h"
#include "fall.h"
#include "foundation/mdreader.h"

namespace {

using namespace px;
using namespace px::bench;

// Times two readers of an MD file one after the other, first the period and then the rain sum.
// LaufReadMD runs in a child through MissGetrennt and returns its findings in numbered slots: sum,
// start and end in Zahl, the two partial times in Teil. Fehler comes from the period reader alone,
// and the sum is read even when that one fails. Generiert compares the slots with the known rain
// and period, while Datei only prints them for a file whose contents are not known beforehand.
TErgebnis LaufReadMD(const std::string& pfad) {
    TErgebnis r;
    TDatumZeit anfang, ende;
    const auto a = Uhr::now();
    ReadMDZeitraum(pfad, anfang, ende, r.Fehler);
    const auto b = Uhr::now();
    const double summe = ReadMDSumme(pfad);
    const auto c = Uhr::now();
    r.Sekunden = Sekunden(a, c);
    r.Teil[0] = Sekunden(a, b);
    r.Teil[1] = Sekunden(b, c);
    r.Zahl[0] = summe;
    r.Zahl[1] = Packe(anfang);
    r.Zahl[2] = Packe(ende);
    return r;
}

bool Generiert(TKontext& k) {
    const TEingabe& e = k.MD();
    const TMessung m = MissGetrennt([&] { return LaufReadMD(e.Pfad); }, k.Laeufe());
    const TErgebnis& r = m.Ergebnis;
    // The generator counts in hundredths of a millimetre, the reader gives millimetres: 250
    // becomes 2.50.
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    char d[320];
    std::snprintf(d, sizeof d,
                  "ReadMDZeitraum %.3f s (error %d, %s to %s), ReadMDSumme %.3f s (%.2f mm, "
                  "generated %.2f mm)",
                  r.Teil[0], r.Fehler, Zeittext(r.Zahl[1]).c_str(), Zeittext(r.Zahl[2]).c_str(),
                  r.Teil[1], r.Zahl[0], soll);
    // Start and end are compared in packed form, so a deviation in either one fails the case even
    // if the sum is right.
    const bool ok = r.Fehler == 0 && Gleich(r.Zahl[0], soll) &&
                    r.Zahl[1] == Packe(kDreissigJahreAnfang) &&
                    r.Zahl[2] == Packe(kDreissigJahreEnde);
    return Bericht("read-md", m, static_cast<double>(e.Werte), "values",
                   static_cast<double>(e.Bytes), 0, ok, d);
}

int Datei(const std::vector<std::string>& argumente, const TOptionen&, int laeufe) {
    const std::string& quelle = argumente[0];
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(laeufe);
    const TMessung m = MissGetrennt([&] { return LaufReadMD(quelle); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    char d[320];
    // After an error the period slots hold nothing worth printing, so the second text leaves them
    // out but still shows the sum.
    if (r.Fehler == 0)
        std::snprintf(d, sizeof d,
                      "ReadMDZeitraum %.3f s (error 0, %s to %s), ReadMDSumme %.3f s (%.2f mm)",
                      r.Teil[0], Zeittext(r.Zahl[1]).c_str(), Zeittext(r.Zahl[2]).c_str(),
                      r.Teil[1], r.Zahl[0]);
    else
        std::snprintf(d, sizeof d,
                      "ReadMDZeitraum %.3f s (error %d, no period), ReadMDSumme %.3f s (%.2f mm)",
                      r.Teil[0], r.Fehler, r.Teil[1], r.Zahl[0]);
    // There is nothing to compare a given file with, hence the fixed true; the return value below
    // carries the failure.
    Bericht("read-md", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    std::printf("             file: %s\n", quelle.c_str());
    return m.Ok && r.Fehler == 0 ? 0 : 1;
}

// The generated case asks for the MD input only, which is the one Generiert takes from the
// context.
const TFallRegistrierung kFall({
    .Name = "read-md",
    .Reihenfolge = 30,
    .Generiert = {.Hilfe = "ReadMDZeitraum plus ReadMDSumme on a 30-year 1-minute MD file of "
                           "108 MB",
                  .Eingaben = kEingabeMD,
                  .Lauf = Generiert},
    .Datei = {.Argumente = "SOURCE",
              .MinArgumente = 1,
              .MaxArgumente = 1,
              .ArgumentFehler = "takes one SOURCE",
              .Hilfe = "period and sum of the MD file SOURCE (ReadMDZeitraum, ReadMDSumme)",
              .Lauf = Datei},
});

}  // namespace
