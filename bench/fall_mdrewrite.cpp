// md-rewrite: the engine of "MD-Intervallbreite ändern" and "MD-Ausschnitt aus
// MD-Datei", ConvertMDToMD, on the 30-year 1-minute MD file rewritten whole to
// 5 minutes, or on a given MD file with the tools' options.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bericht.h"
#include "engines/mdzumd.h"
#include "fall.h"
#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"

namespace {

using namespace px;
using namespace px::bench;

// The tools' order of calls without their windows: the source's period and
// header, then the engine, which alone is timed.
struct TRewrite {
    // 0 keeps the source's width; LaufMDRewrite turns this into the engine's separate yes/no
    // argument.
    std::int32_t Intervall = 0;
    bool Aufteilen = false;
    int Format = 0;
    bool MitVon = false, MitBis = false;   // else the file's start or end
    // Valid only when the matching flag above is set; otherwise LaufMDRewrite takes the limit from
    // the file's header.
    TDatumZeit Von{}, Bis{};
};

TErgebnis LaufMDRewrite(const std::string& quelle, const std::string& ziel, const TRewrite& o) {
    TErgebnis r;
    TMD_Kopf kopf;
    const auto a = Uhr::now();
    if (!ReadMDKopf(quelle, kopf)) {
        // as the tools: the period reader's number (31 for a year outside
        // 1948..2047), "not an MD file" when it gives none
        TDatumZeit a, e;
        // Starts at 0 so that a period reader that reports nothing leads to the general "not an MD
        // file" number. The times declared in this block hide the clock value of the same name
        // outside it.
        int err = 0;
        ReadMDZeitraum(quelle, a, e, err);
        r.Fehler = err != 0 ? err : kMDToolFehlerKeinMD;
        return r;
    }
    // Both years are brought into full form before they are compared with the window, whose limits
    // carry four-digit years.
    NormalizeJahr(kopf.Anfang);
    NormalizeJahr(kopf.Ende);
    // Stored before the window check, so the report can name the source's width even if the window
    // is refused.
    r.Zahl[0] = kopf.Intervall;
    if (o.MitVon || o.MitBis) {
        // Each limit is chosen on its own: with --from alone, the window runs from that time to
        // the file's end.
        const TDatumZeit von = o.MitVon ? o.Von : kopf.Anfang;
        const TDatumZeit bis = o.MitBis ? o.Bis : kopf.Ende;
        r.Fehler = PruefeAusschnitt(von, bis, kopf.Anfang, kopf.Ende);
        // Returns with Zahl[1] still 0, by which Datei knows that the engine never ran and no
        // target was written.
        if (r.Fehler != 0) return r;
        // The header carries the window to the engine; there is no separate argument for it.
        kopf.Anfang = von;
        kopf.Ende = bis;
    }
    const auto b = Uhr::now();
    ConvertMDToMD(quelle, ziel, static_cast<std::uint8_t>(o.Format), o.Intervall != 0, o.Aufteilen,
                  o.Intervall, TKonvOptionen{}, kopf, r.Fehler);
    const auto c = Uhr::now();
    r.Zahl[1] = 1;   // the engine ran: its numbers, not the tools' checks
    // Two times are kept apart: b to c is the engine and counts as the result, a to b is the
    // header and window check and goes into Teil[0] for the report text.
    r.Sekunden = Sekunden(b, c);
    r.Teil[0] = Sekunden(a, b);
    return r;
}

// Period and sum of a written target, for the report.
std::string ZielText(const std::string& ziel, double& summe) {
    TDatumZeit a, e;
    int err = 0;
    // Set first, so the caller has a defined sum even when the period cannot be read.
    summe = 0;
    if (!ReadMDZeitraum(ziel, a, e, err))
        return "target period not readable (error " + std::to_string(err) + ")";
    summe = ReadMDSumme(ziel);
    return "target " + Zeittext(Packe(a)) + " to " + Zeittext(Packe(e));
}

// Rewrites with the defaults of TRewrite apart from the width: no window, no splitting, format 0.
// The file is therefore converted over its whole period.
bool FallMDRewrite(const TEingabe& e, const std::string& verzeichnis, int laeufe) {
    const std::string ziel = verzeichnis + "/md_30j_5min.md";
    TRewrite o;
    o.Intervall = 5;
    const TMessung m = MissGetrennt([&] { return LaufMDRewrite(e.Pfad, ziel, o); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    TDatumZeit a, ende;
    int err = -1;
    // Combines the success of the run, of the engine and of reading the target, so the final check
    // needs to test only this one value. The two times are formatted only when it is true.
    const bool zeitraum = m.Ok && r.Fehler == 0 && ReadMDZeitraum(ziel, a, ende, err);
    const double md = zeitraum ? ReadMDSumme(ziel) : 0.0;
    char d[320];
    std::snprintf(d, sizeof d,
                  "1 min to 5 min (ReadMDKopf before it %.3f s); error %d; target %s to %s; "
                  "sums: target %.2f mm, generated %.2f mm",
                  r.Teil[0], r.Fehler, zeitraum ? Zeittext(Packe(a)).c_str() : "-",
                  zeitraum ? Zeittext(Packe(ende)).c_str() : "-", md, soll);
    // Five 1-minute values are added into one interval, so the total must stay the generated one,
    // with no rounding allowance as in ed-to-md. Start and end must be those of the whole thirty
    // years.
    const bool ok = zeitraum && Gleich(md, soll) && Packe(a) == Packe(kDreissigJahreAnfang) &&
                    Packe(ende) == Packe(kDreissigJahreEnde);
    return Bericht("md-rewrite", m, static_cast<double>(e.Werte), "values",
                   static_cast<double>(e.Bytes), 0.6, ok, d);
}

// "dd.mm.yyyy hh:mm", a calendar date of the program's years.
bool LiesZeitpunkt(std::string_view s, TDatumZeit& d) {
    int f[5];
    // One separator for each of the first four fields; the fifth runs to the end of the text.
    // "01.05.1990 06:30" is cut at positions 2, 5, 10 and 13 and gives 1, 5, 1990, 6 and 30.
    const char trenner[] = {'.', '.', ' ', ':'};
    std::size_t p = 0;
    for (int i = 0; i < 5; ++i) {
        const std::size_t e = i < 4 ? s.find(trenner[i], p) : s.size();
        // The missing separator is tested first, so substr is not reached with npos as an end.
        if (e == std::string_view::npos || !Zahl(s.substr(p, e - p), f[i])) return false;
        p = e + 1;
    }
    // Filled before the checks, so the caller may use d only when the function returns true.
    d = TDatumZeit{f[0], f[1], f[2], f[3], f[4], 0};
    // The order matters: MonatsLaenge is asked only after IsDatumOk has accepted the date. The day
    // is then held to the real month length, so 31.04. fails. An hour of 24 is refused as well;
    // midnight at the end of a day has to be given as 00:00 of the next.
    return f[2] >= kErstesJahr && f[2] <= kLetztesJahr && IsDatumOk(d) &&
           d.Tag <= MonatsLaenge(d.Monat, d.Jahr) && d.Stunde < 24 && d.Minute < 60;
}

int Datei(const std::vector<std::string>& argumente, const TOptionen& opt, int laeufe) {
    TRewrite o;
    o.Intervall = opt.Zahl("--interval");
    o.Aufteilen = opt.Zahl("--split") != 0;
    o.Format = opt.Zahl("--format");
    o.MitVon = opt.Gegeben("--from");
    o.MitBis = opt.Gegeben("--to");
    // A limit is parsed only if it was given, and a bad one ends the call with exit code 2 before
    // the source is touched.
    if ((o.MitVon && !LiesZeitpunkt(opt.Text("--from"), o.Von)) ||
        (o.MitBis && !LiesZeitpunkt(opt.Text("--to"), o.Bis))) {
        Fehler("--from and --to take 'dd.mm.yyyy hh:mm'");
        return 2;
    }
    const std::string& quelle = argumente[0];
    const std::string& ziel = argumente[1];
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(laeufe);
    const TMessung m = MissGetrennt([&] { return LaufMDRewrite(quelle, ziel, o); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    const bool gelungen = m.Ok && r.Fehler == 0;
    // After a faulty line or Escape the engine leaves the target closed
    // with the values before it; the tools' checks before it write nothing.
    const bool geschrieben = m.Ok && r.Zahl[1] != 0 && (r.Fehler == 0 || r.Fehler == kMDMDFehlerZeile ||
                                      r.Fehler == kMDMDFehlerZahl || r.Fehler == kMDMDFehlerDatum ||
                                      r.Fehler == kMDMDFehlerZeit || r.Fehler == kMDMDFehlerNachEnde ||
                                      r.Fehler == kMDMDFehlerReihenfolge ||
                                      r.Fehler == kMDMDFehlerAbbruch);
    double zielSumme = 0;
    // A statement of its own, because ZielText also sets zielSumme: inside the snprintf call the
    // order of evaluating the arguments would not be fixed, and the old 0 could be printed.
    const std::string zielText = geschrieben ? ZielText(ziel, zielSumme) : "no target";
    char d[512];
    // With --interval 0 the source's width appears on both sides, such as "1 min to 1 min". The
    // source sum covers the whole file even when a window was chosen, so the two sums may then
    // differ rightly.
    std::snprintf(d, sizeof d,
                  "%d min to %d min (ReadMDKopf before it %.3f s); error %d; %s; sums: source "
                  "%.2f mm (whole file), target %.2f mm",
                  static_cast<int>(r.Zahl[0]),
                  o.Intervall != 0 ? static_cast<int>(o.Intervall) : static_cast<int>(r.Zahl[0]),
                  r.Teil[0], r.Fehler, zielText.c_str(), ReadMDSumme(quelle), zielSumme);
    Bericht("md-rewrite", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    std::printf("             MD file: %s%s\n", geschrieben ? ziel.c_str() : "(none)",
                geschrieben && !gelungen ? " (up to the error, the rest marked missing)" : "");
    // A partly written target is named in the report but still gives exit code 1.
    return gelungen ? 0 : 1;
}

// Adapts the case to the signature that the registration expects.
bool Generiert(TKontext& k) { return FallMDRewrite(k.MD(), k.Verzeichnis(), k.Laeufe()); }

// The range of --format keeps its value within the 8-bit type to which LaufMDRewrite casts it.
// --from and --to are told apart from their defaults by whether they were given, not by their
// text.
const TFallRegistrierung kFall({
    .Name = "md-rewrite",
    .Reihenfolge = 45,
    .Generiert = {.Hilfe = "that MD file rewritten whole to 5 minutes by the engine of "
                           "\"MD-Intervallbreite aendern\"",
                  .Eingaben = kEingabeMD,
                  .Lauf = Generiert},
    .Datei = {.Argumente = "SOURCE TARGET",
              .MinArgumente = 2,
              .MaxArgumente = 2,
              .ArgumentFehler = "takes SOURCE and TARGET",
              .Hilfe = "rewrites the MD file SOURCE into TARGET as the tools \"MD-Intervallbreite "
                       "aendern\" and \"MD-Ausschnitt aus MD-Datei\" do:",
              .Optionen = {{.Name = "--interval", .Wert = "N", .Vorgabe = "0",
                            .Hilfe = "target width in minutes, 0 keeps the source's",
                            .Ganzzahl = true, .Min = 0, .Max = 1440},
                           {.Name = "--split", .Wert = "0|1", .Vorgabe = "0",
                            .Hilfe = "1: spread a value over the smaller intervals",
                            .Ganzzahl = true, .Min = 0, .Max = 1},
                           {.Name = "--format", .Wert = "0|1", .Vorgabe = "0",
                            .Hilfe = "1: write all-zero lines too",
                            .Ganzzahl = true, .Min = 0, .Max = 1},
                           {.Name = "--from", .Wert = "'dd.mm.yyyy hh:mm'", .Vorgabe = "",
                            .Hilfe = "start of the window (default: the file's)"},
                           {.Name = "--to", .Wert = "'dd.mm.yyyy hh:mm'", .Vorgabe = "",
                            .Hilfe = "end of the window (default: the file's)"}},
              .Lauf = Datei},
});

}  // namespace
