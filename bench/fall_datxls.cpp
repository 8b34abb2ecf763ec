// dat-to-xln: "DAT ---> ASCII-Spalten (z.B. EXCEL)" without its windows: the
// tool's period probe, then the engine's two passes, on the ten years as
// Thies DAT lines or on a given DAT file with the dialog's defaults.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bericht.h"
#include "engines/datxls.h"
#include "engines/dattab.h"
#include "fall.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/textfile.h"

namespace {

using namespace px;
using namespace px::bench;

// One run as the tool makes it. Zahl: the total, the rows, the probe's
// period (packed); Teil: seconds of the probe, of the engine. The text
// carries the engine's period and the lines whose amount is no number.
TErgebnis LaufDatXls(const std::string& quelle, const std::string& ziel, const TKonvOptionen& opt,
                     const TMD_Kopf& kopf, std::string& text) {
    TErgebnis r;
    const auto a = Uhr::now();
    TDatumZeit anfang, ende;
    if (!ReadDATZeitraum(quelle, anfang, ende)) {
        r.Fehler = 20;   // as the tool: no DAT period, no table
        r.Sekunden = Sekunden(a, Uhr::now());
        return r;
    }
    const auto b = Uhr::now();
    TDatXlsLauf lauf;
    ConvertDatToXls(quelle, ziel, opt, kopf, r.Fehler, {}, &lauf);
    const auto c = Uhr::now();
    r.Sekunden = Sekunden(a, c);
    r.Teil[0] = Sekunden(a, b);
    r.Teil[1] = Sekunden(b, c);
    r.Zahl[0] = lauf.Summe;
    r.Zahl[1] = static_cast<double>(lauf.Tabellenzeilen);
    r.Zahl[2] = Packe(anfang);
    r.Zahl[3] = Packe(ende);
    char z[120];
    std::snprintf(z, sizeof z, "; %llu line%s without a number (first: %llu)",
                  static_cast<unsigned long long>(lauf.FehlerZeilen), lauf.FehlerZeilen == 1 ? "" : "s",
                  static_cast<unsigned long long>(lauf.FehlerZeile));
    text = "table " + (lauf.Anfang.empty() ? std::string("without a period") : lauf.Anfang + " to " + lauf.Ende) +
           (lauf.FehlerZeilen > 0 ? z : "");
    return r;
}

TMD_Kopf Kopf(const std::string& station, const std::string& kommentar) {
    TMD_Kopf k;
    k.Station = station;
    k.Zeilen[0] = kommentar;
    return k;
}

// The rows the generated file must give: its minutes with rain.
std::uint64_t RegenMinuten() {
    TRegenModell regen = ZehnJahresRegen();
    TDatumZeit t = kZehnJahreAnfang;
    std::uint64_t n = 0;
    while (t.Jahr < kZehnJahreEndeJahr) {
        if (regen.Naechster() > 0) ++n;
        NaechsteMinute(t);
    }
    return n;
}

bool Generiert(TKontext& k) {
    const TEingabe& e = k.DatGanz();
    const std::string tabelle = k.Verzeichnis() + "/dat_10j_1min.xln";
    TKonvOptionen opt;
    opt.Dezimalkomma = 1;
    const TMD_Kopf kopf = Kopf("000", "");
    const TMessung m =
        MissGetrennt([&](std::string& text) { return LaufDatXls(e.Pfad, tabelle, opt, kopf, text); }, k.Laeufe());
    const TErgebnis& r = m.Ergebnis;
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    const double gesamt = m.Ok ? TabellenSumme(tabelle) : -1;
    const std::uint64_t zeilen = RegenMinuten();
    char d[400];
    std::snprintf(d, sizeof d,
                  "%llu lines (probe %.3f s, both passes %.3f s); error %d; %s; %.0f rows; total line %.3f mm, "
                  "generated %.2f mm",
                  static_cast<unsigned long long>(e.Zeilen), r.Teil[0], r.Teil[1], r.Fehler, m.Text.c_str(),
                  r.Zahl[1], gesamt, soll);
    TDatumZeit anfang = kZehnJahreAnfang;
    NaechsteMinute(anfang);
    // Hundredths add up to the thousandth exactly.
    const bool ok = r.Fehler == 0 && std::fabs(gesamt - soll) < 0.0005 && std::fabs(r.Zahl[0] - soll) < 0.0005 &&
                    r.Zahl[1] == static_cast<double>(zeilen) &&
                    m.Text == "table 01.01.2010  00:01:00 to 01.01.2020  00:00:00" &&
                    r.Zahl[2] == Packe(anfang) && r.Zahl[3] == Packe(TDatumZeit{1, 1, kZehnJahreEndeJahr, 0, 0, 0});
    return Bericht("dat-to-xln", m, static_cast<double>(e.Zeilen), "lines", static_cast<double>(e.Bytes), 1.5, ok,
                   d);
}

// ---------------------------------------------------------------- given files

// The source's sum of amounts above 0 by the DAT table's own line reader,
// a comma read as a point: it takes runs of blanks as one, so a sum that
// differs points at lines the spreadsheet table reads otherwise.
double QuellSumme(const std::string& pfad) {
    TextReader r(pfad);
    r.SetMaxLineLength(kDatXlsMaxZeile);
    std::string z;
    TDatSatz s;
    double summe = 0;
    while (r.ReadLine(z)) {
        for (char& c : z)
            if (c == ',') c = '.';
        if ((ReadDatSatz(z, s) & (kDatSatzLeer | kDatSatzWertRest)) == 0 && s.Wert > 0) summe += s.Wert;
    }
    return summe;
}

int Datei(const std::vector<std::string>& argumente, const TOptionen& o, int laeufe) {
    const std::string& quelle = argumente[0];
    const std::string& ziel = argumente[1];
    TKonvOptionen opt;
    opt.Dezimalkomma = o.Zahl("--decimal-comma");
    const TMD_Kopf kopf = Kopf(o.Text("--station"), o.Text("--comment"));
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(laeufe);
    const TMessung m =
        MissGetrennt([&](std::string& text) { return LaufDatXls(quelle, ziel, opt, kopf, text); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    // 30 leaves a whole table: its total still counts.
    const bool tabelle = m.Ok && (r.Fehler == 0 || r.Fehler == kDatXlsFehlerZahl);
    const double gesamt = tabelle ? TabellenSumme(ziel) : -1;
    char summe[40] = "none";
    if (gesamt >= 0) std::snprintf(summe, sizeof summe, "%.3f mm", gesamt);
    char d[600];
    std::snprintf(d, sizeof d,
                  "probe %.3f s, both passes %.3f s; error %d; %s; %.0f rows; sums: source %.3f mm, "
                  "table total %s",
                  r.Teil[0], r.Teil[1], r.Fehler,
                  r.Fehler == 20 ? "no DAT period" : Utf8(m.Text).c_str(), r.Zahl[1], QuellSumme(quelle), summe);
    Bericht("dat-to-xln", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    std::printf("             table: %s\n", tabelle ? ziel.c_str() : "(none)");
    return m.Ok && r.Fehler == 0 ? 0 : 1;
}

const TFallRegistrierung kFall({
    .Name = "dat-to-xln",
    .Reihenfolge = 15,
    .Generiert = {.Hilfe = "\"DAT ---> ASCII-Spalten (z.B. EXCEL)\" on the ten years as DAT lines "
                           "('1 0.05 01.01.10 00:01:00', 137 MB): period probe and both passes",
                  .Eingaben = kEingabeDat,
                  .Lauf = Generiert},
    .Datei = {.Argumente = "SOURCE TARGET",
              .MinArgumente = 2,
              .MaxArgumente = 2,
              .ArgumentFehler = "takes SOURCE and TARGET",
              .Hilfe = "writes the Thies DAT file SOURCE as the table TARGET as \"DAT ---> ASCII-Spalten "
                       "(z.B. EXCEL)\" does with its dialog's defaults:",
              .Optionen = {{.Name = "--station", .Wert = "S", .Vorgabe = "000", .Hilfe = "station code"},
                           {.Name = "--comment", .Wert = "T", .Vorgabe = "", .Hilfe = "comment 1"},
                           {.Name = "--decimal-comma", .Wert = "0|1", .Vorgabe = "1",
                            .Hilfe = "1: a decimal comma in the total too", .Ganzzahl = true, .Min = 0,
                            .Max = 1}},
              .Lauf = Datei},
});

}  // namespace
