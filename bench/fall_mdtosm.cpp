// md-to-sm: "MD ---> SM" without its windows, on the generated 30-year
// 1-minute MD file (rewritten to 5 minutes into its ".$00" file first), or
// on a given MD file.
#include <cstdio>
#include <string>
#include <vector>

#include "bericht.h"
#include "engines/smusi.h"
#include "fall.h"
#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/smzeile.h"
#include "foundation/textfile.h"

namespace {

using namespace px;
using namespace px::bench;

// The tool's steps with its dialog's defaults (the station; the name and
// the first two comments as the SMUSI comments): the source's header and
// period, the target check, the rewriting of a source finer than 5
// minutes, the engine. Teil: header, rewriting; Zahl: source interval,
// target sum, target period. zwischen: where the intermediate went, or
// the place refused or failed with " (not written)"; empty for none.
TErgebnis LaufMDToSm(const std::string& quelle, const std::string& ziel, std::string& zwischen) {
    TErgebnis r;
    const auto a = Uhr::now();
    TMD_Kopf k;
    std::string arbeit = quelle;
    zwischen.clear();
    r.Fehler = SmusiMDQuelle(quelle, k);
    r.Zahl[0] = k.Intervall;
    if (r.Fehler == 0) r.Fehler = PruefeSmusiZiel(quelle, ziel, k.Intervall, &zwischen);
    const auto b = Uhr::now();
    if (r.Fehler == 0 && k.Intervall < kSmusiIntervall)
        r.Fehler = SmusiAufFuenfMinuten(arbeit, zwischen, k, TKonvOptionen{});
    const auto c = Uhr::now();
    const bool lief = r.Fehler == 0;
    if (!lief && !zwischen.empty()) zwischen += " (not written)";
    if (lief) {
        k.Zeilen = {k.Name, k.Zeilen[0], k.Zeilen[1]};
        ConvertMDToSmusi(arbeit, ziel, k, r.Fehler);
    }
    const auto d = Uhr::now();
    r.Sekunden = Sekunden(a, d);
    r.Teil[0] = Sekunden(a, b);
    r.Teil[1] = Sekunden(b, c);
    // Outside the timing: what the target holds, when the engine wrote it
    // (a check before it leaves a file of that name as it was).
    TDatumZeit anfang, ende;
    int err = 0;
    if (lief && ReadSMZeitraum(ziel, anfang, ende, err)) {
        r.Zahl[1] = SMSumme(ziel);
        r.Zahl[2] = Packe(anfang);
        r.Zahl[3] = Packe(ende);
    }
    return r;
}

std::string Text(const TErgebnis& r) {
    char s[160];
    std::snprintf(s, sizeof s, "%d min (header %.3f s, rewriting to 5 min %.3f s); error %d; ",
                  static_cast<int>(r.Zahl[0]), r.Teil[0], r.Teil[1], r.Fehler);
    return s + (r.Zahl[2] > 0 ? "SMUSI " + Zeittext(r.Zahl[2]) + " to " + Zeittext(r.Zahl[3])
                              : std::string("no SMUSI period"));
}

// The same lines after the three header lines.
bool GleicheStundenzeilen(const std::string& a, const std::string& b) {
    TextReader ra(a), rb(b);
    std::string za, zb;
    for (int i = 0; i < kSMKopfZeilen; ++i)
        if (!ra.ReadLine(za) || !rb.ReadLine(zb)) return false;
    for (;;) {
        const bool da = ra.ReadLine(za), db = rb.ReadLine(zb);
        if (da != db) return false;
        if (!da) return !ra.Error() && !rb.Error();
        if (za != zb) return false;
    }
}

bool Generiert(TKontext& k) {
    const TEingabe& e = k.MD();
    const TEingabe& sm = k.SM();
    const std::string ziel = k.Verzeichnis() + "/md_30j.sm";
    std::string zwischen;
    const TMessung m = MissGetrennt([&] { return LaufMDToSm(e.Pfad, ziel, zwischen); }, k.Laeufe());
    const TErgebnis& r = m.Ergebnis;
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    // The same rain generated as a SMUSI file of its own.
    const bool gleich = m.Ok && r.Fehler == 0 && GleicheStundenzeilen(ziel, sm.Pfad);
    char d[400];
    std::snprintf(d, sizeof d,
                  "%s; sums: SMUSI %.2f mm, generated %.2f mm; hour lines %s the generated "
                  "SMUSI file's",
                  Text(r).c_str(), r.Zahl[1], soll, gleich ? "equal to" : "NOT equal to");
    // The last hour line is 23:00 of the last day, or, when that hour has
    // rain, the zero hour line of the end line after it.
    TDatumZeit spaeter = kDreissigJahreEnde;
    AddMinuten(60, spaeter);
    const bool ok = r.Fehler == 0 && gleich && Gleich(r.Zahl[1], soll) &&
                    r.Zahl[2] == Packe(kDreissigJahreAnfang) &&
                    (r.Zahl[3] == Packe(kDreissigJahreEnde) || r.Zahl[3] == Packe(spaeter));
    return Bericht("md-to-sm", m, static_cast<double>(e.Werte), "values",
                   static_cast<double>(e.Bytes), 0.5, ok, d);
}

int Datei(const std::vector<std::string>& argumente, const TOptionen&, int laeufe) {
    const std::string& quelle = argumente[0];
    const std::string& ziel = argumente[1];
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(laeufe);
    // The runs are children: the place comes back as the report text.
    const TMessung m =
        MissGetrennt([&](std::string& text) { return LaufMDToSm(quelle, ziel, text); }, laeufe);
    const std::string& zwischenDatei = m.Text;
    const TErgebnis& r = m.Ergebnis;
    const bool gelungen = m.Ok && r.Fehler == 0;
    char d[600];
    std::snprintf(d, sizeof d, "%s; sums: source %.2f mm, target %.2f mm", Text(r).c_str(),
                  ReadMDSumme(quelle), r.Zahl[1]);
    Bericht("md-to-sm", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    std::printf("             SMUSI file: %s%s\n", r.Zahl[2] > 0 ? ziel.c_str() : "(none)",
                r.Zahl[2] > 0 && !gelungen ? " (up to the error)" : "");
    // Where the intermediate went, or the place that failed.
    if (m.Ok && !zwischenDatei.empty())
        std::printf("             intermediate: %s\n", zwischenDatei.c_str());
    return gelungen ? 0 : 1;
}

const TFallRegistrierung kFall({
    .Name = "md-to-sm",
    .Reihenfolge = 46,
    .Generiert = {.Hilfe = "\"MD ---> SM\" on that MD file, its rewriting to 5 minutes into the "
                           "\".$00\" file included",
                  .Eingaben = kEingabeMD | kEingabeSM,
                  .Lauf = Generiert},
    .Datei = {.Argumente = "SOURCE TARGET",
              .MinArgumente = 2,
              .MaxArgumente = 2,
              .ArgumentFehler = "takes SOURCE and TARGET",
              .Hilfe = "converts the MD file SOURCE into the SMUSI file TARGET as \"MD ---> SM\" "
                       "does with its dialog's defaults; a source finer than 5 minutes is "
                       "rewritten into SOURCE's name with \".$00\" first (beside SOURCE, or "
                       "beside TARGET when SOURCE's folder takes no file), which stays",
              .Lauf = Datei},
});

}  // namespace
