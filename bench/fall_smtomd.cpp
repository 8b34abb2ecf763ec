// sm-to-md: "SM ---> MD" without its windows, on the generated 30-year
// SMUSI file to a 5-minute MD file, or on a given SMUSI file.
#include <cstdio>
#include <string>
#include <vector>

#include "bericht.h"
#include "engines/smusi.h"
#include "fall.h"
#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"

namespace {

using namespace px;
using namespace px::bench;

// The tool's steps with its dialog's defaults (the file's station and
// comments, no name, no coordinates) and the interval: the source's period
// and header, then the engine. Zahl: remainder, target sum, target period.
TErgebnis LaufSmToMD(const std::string& quelle, const std::string& ziel, std::int32_t intervall) {
    TErgebnis r;
    const auto a = Uhr::now();
    TKNV_Memo m;
    // Fills the memo from the source. The target and its interval are entered afterwards, so
    // nothing done to the memo here can replace them.
    r.Fehler = SmusiQuelle(quelle, m);
    const auto b = Uhr::now();
    // Stays 0 when the source is refused and the engine does not run.
    double rest = 0;
    if (r.Fehler == 0) {
        m.ZielDatei = ziel;
        m.ZielIntervall = intervall;
        ConvertSmusiToMD(m, rest, r.Fehler);
    }
    // Teil[0] covers the reading of the source's period and header; the engine's share is the rest
    // of Sekunden.
    const auto c = Uhr::now();
    r.Sekunden = Sekunden(a, c);
    r.Teil[0] = Sekunden(a, b);
    r.Zahl[0] = rest;
    // Outside the timing: what the target holds.
    TDatumZeit anfang, ende;
    // A separate error variable, so that reading the target back cannot overwrite the conversion's
    // error in r.Fehler.
    int err = 0;
    // Not tied to r.Fehler: after an engine error the part already written still gets its sum and
    // period. If no period can be read, slots 1 to 3 keep their initial values.
    if (ReadMDZeitraum(ziel, anfang, ende, err)) {
        r.Zahl[1] = ReadMDSumme(ziel);
        r.Zahl[2] = Packe(anfang);
        r.Zahl[3] = Packe(ende);
    }
    return r;
}

// A packed start above 0 is the sign that a target was read; Datei uses the same test for its file
// line.
std::string Zeitraum(const TErgebnis& r) {
    return r.Zahl[2] > 0 ? "target " + Zeittext(r.Zahl[2]) + " to " + Zeittext(r.Zahl[3])
                         : std::string("no target");
}

// The remainder as the tool's message rounds it: no "-0.00" for a sum of
// tiny floating-point parts.
std::string Rest(const TErgebnis& r) { return FestText(r.Zahl[0], 0, 2); }

bool Generiert(TKontext& k) {
    const TEingabe& e = k.SM();
    const std::string ziel = k.Verzeichnis() + "/sm_30j_5min.md";
    const TMessung m = MissGetrennt([&] { return LaufSmToMD(e.Pfad, ziel, 5); }, k.Laeufe());
    const TErgebnis& r = m.Ergebnis;
    // Expected sum in millimetres, from the generator's hundredths.
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    char d[320];
    std::snprintf(d, sizeof d,
                  "5 min (SmusiQuelle before it %.3f s); error %d; %s; sums: MD %.2f mm, "
                  "generated %.2f mm; rounding remainder %s hundredths",
                  r.Teil[0], r.Fehler, Zeitraum(r).c_str(), r.Zahl[1], soll, Rest(r).c_str());
    // Besides sum and period the rounding remainder has to be zero, so rain left over by the
    // rounding fails the case even if the printed sums look alike.
    const bool ok = r.Fehler == 0 && Gleich(r.Zahl[1], soll) && Gleich(r.Zahl[0], 0.0) &&
                    r.Zahl[2] == Packe(kDreissigJahreAnfang) && r.Zahl[3] == Packe(kDreissigJahreEnde);
    return Bericht("sm-to-md", m, static_cast<double>(e.Zeilen), "hour lines",
                   static_cast<double>(e.Bytes), 0.5, ok, d);
}

int Datei(const std::vector<std::string>& argumente, const TOptionen& opt, int laeufe) {
    // The option's own range of 0 to 1440 is wider than what the converter offers, so the value is
    // looked up in its list as well. 7 passes the range but matches no entry and ends with status
    // 2, before the source is looked at.
    const int intervall = opt.Zahl("--interval");
    bool erlaubt = false;
    for (int i = 0; i < kSmusiZielIntervalle; ++i) erlaubt = erlaubt || intervall == SmusiZielIntervall(i);
    if (!erlaubt) {
        Fehler("--interval: 5, 10, 15, 20 or 30 expected for sm-to-md");
        return 2;
    }
    const std::string& quelle = argumente[0];
    const std::string& ziel = argumente[1];
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(laeufe);
    const TMessung m = MissGetrennt([&] { return LaufSmToMD(quelle, ziel, intervall); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    const bool gelungen = m.Ok && r.Fehler == 0;
    char d[512];
    // The source's sum is read here in the parent, outside the measured time, to stand beside the
    // target's.
    std::snprintf(d, sizeof d,
                  "%d min (SmusiQuelle before it %.3f s); error %d; %s; sums: source %.2f mm, "
                  "target %.2f mm; rounding remainder %s hundredths",
                  intervall, r.Teil[0], r.Fehler, Zeitraum(r).c_str(), SMSumme(quelle), r.Zahl[1],
                  Rest(r).c_str());
    // The two sums are shown for the reader to compare; a difference between them does not change
    // the exit status.
    Bericht("sm-to-md", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    std::printf("             MD file: %s%s\n", r.Zahl[2] > 0 ? ziel.c_str() : "(none)",
                r.Zahl[2] > 0 && !gelungen ? " (up to the error, the rest marked missing)" : "");
    return gelungen ? 0 : 1;
}

// The default interval of 5 is the one Generiert uses, so both forms measure the same conversion
// unless --interval is given.
const TFallRegistrierung kFall({
    .Name = "sm-to-md",
    .Reihenfolge = 47,
    .Generiert = {.Hilfe = "\"SM ---> MD\" on the 30 years as a SMUSI hour file, to 5 minutes",
                  .Eingaben = kEingabeSM,
                  .Lauf = Generiert},
    .Datei = {.Argumente = "SOURCE TARGET",
              .MinArgumente = 2,
              .MaxArgumente = 2,
              .ArgumentFehler = "takes SOURCE and TARGET",
              .Hilfe = "converts the SMUSI file SOURCE into the MD file TARGET as \"SM ---> MD\" "
                       "does with its dialog's defaults:",
              .Optionen = {{.Name = "--interval", .Wert = "N", .Vorgabe = "5",
                            .Hilfe = "MD interval 5, 10, 15, 20 or 30 minutes",
                            .Ganzzahl = true, .Min = 0, .Max = 1440}},
              .Lauf = Datei},
});

}  // namespace
