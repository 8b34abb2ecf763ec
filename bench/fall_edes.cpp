// ed-to-md and edes-summe: "ED ---> MD" (and "ES/LWA ---> MD") and "N-Summe
// ED-/ES-Dateien" without their windows, on ten generated years of ED day
// records or on a given ED or ES file.
#include <cstdio>
#include <string>
#include <vector>

#include "bericht.h"
#include "engines/edesmd.h"
#include "evaluation/edessumme.h"
#include "fall.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"

namespace {

using namespace px;
using namespace px::bench;

// What the report gives besides a run's figures: the kind of the source by
// content (ES first) and its period as the tools read it, hours past 23
// carried into the next day.
struct TQuelle {
    // Stays false when the content fits neither kind. Art then keeps its ED default, which says
    // nothing about the file, so ArtText and WieGeneriert test Bekannt first.
    bool Bekannt = false;
    TEDESArt Art = TEDESArt::ED;
    double Anfang = 0, Ende = 0;   // packed; 0: no period

    // Reads the file apart from the timed runs. If the kind is unknown or no period can be read,
    // it returns early and both times stay 0, which Zeitraum turns into "no period".
    explicit TQuelle(const std::string& pfad) {
        Bekannt = EDESArtVon(pfad, Art);
        TDatumZeit a, e;
        if (!Bekannt || !ReadEDESZeitraum(EDESFormat(Art), pfad, a, e)) return;
        // The year is completed before the time is normalized, because a carry past midnight can
        // cross a month or year end and needs the full year: hour 24 on 31.12. belongs to 1.1. of
        // the next year.
        for (TDatumZeit* t : {&a, &e}) {
            t->Jahr = CompleteJahr(t->Jahr);
            NormalizeDatumZeit(*t);
        }
        // Packed only after normalizing, so that the same moment written in two ways compares
        // equal in WieGeneriert.
        Anfang = Packe(a);
        Ende = Packe(e);
    }
    const char* ArtText() const { return !Bekannt ? "neither ED nor ES" : Art == TEDESArt::ES ? "ES" : "ED"; }
    std::string Zeitraum() const {
        return Anfang != 0 ? Zeittext(Anfang) + " to " + Zeittext(Ende) : std::string("no period");
    }
    // Exact comparison of doubles is enough here, since both sides come out of Packe and no
    // arithmetic follows. A period that is one minute off already fails the case.
    bool WieGeneriert() const {
        return Bekannt && Art == TEDESArt::ED && Anfang == Packe(kEDAnfang) && Ende == Packe(kEDEnde);
    }
};

// Zahl: source sum, rounding residue of the MD file.
TErgebnis LaufEdToMD(const std::string& quelle, const std::string& ziel, const TKonvOptionen& opt,
                     const TMD_Kopf& kopf) {
    TErgebnis r;
    // The clock starts before the kind is determined, so the time covers that look into the file
    // as well as the conversion. The early return below leaves Sekunden unset.
    const auto a = Uhr::now();
    TEDESArt art = TEDESArt::ED;
    if (!EDESArtVon(quelle, art)) {
        r.Fehler = kEDESFehlerZeitraum;
        return r;
    }
    TEDESLauf lauf;
    // The kind found above selects the format. The error number comes back in r.Fehler and the
    // sums in lauf; both are copied even after an error, so the report can show how far the run
    // came.
    ConvertEdEsToMD(EDESFormat(art), quelle, ziel, opt, kopf, r.Fehler, StillerLink(), &lauf);
    r.Sekunden = Sekunden(a, Uhr::now());
    r.Zahl[0] = lauf.QuellSumme;
    r.Zahl[1] = lauf.Rundung;
    // Third number, besides the two named above: the line of the error. DateiMD takes a value
    // above 0 as the sign that the MD file holds the values up to that line.
    r.Zahl[2] = static_cast<double>(lauf.FehlerZeile);
    return r;
}

// Zahl: the sum.
TErgebnis LaufSumme(const std::string& quelle) {
    // Determines the kind inside the timing as LaufEdToMD does, but writes no file: the sum and
    // the error number are the whole result.
    TErgebnis r;
    const auto a = Uhr::now();
    TEDESArt art = TEDESArt::ED;
    if (!EDESArtVon(quelle, art)) {
        r.Fehler = kEDESFehlerZeitraum;
        return r;
    }
    r.Zahl[0] = ReadEDESSumme(quelle, art, r.Fehler);
    r.Sekunden = Sekunden(a, Uhr::now());
    return r;
}

// Shared by the generated case, which passes a fixed station, and by DateiMD, which passes the
// text of --station.
TMD_Kopf Kopf(const std::string& station) {
    TMD_Kopf kopf;
    kopf.Station = station;
    kopf.Aufloesung = 0;   // as the MD-output dialog gives it
    return kopf;
}

bool GeneriertMD(TKontext& k) {
    const TEingabe& e = k.ED();
    const std::string ziel = k.Verzeichnis() + "/ed_10j_5min.md";
    TKonvOptionen opt;
    // With gaps of 1 to 20 minutes in the generated records, a limit of 15 exercises both paths: a
    // rise over 14 minutes is split, one over 15 or more is not.
    opt.Intervall = 5;
    opt.NAufteilungBis = 15;
    const TMessung m =
        MissGetrennt([&] { return LaufEdToMD(e.Pfad, ziel, opt, Kopf("BNCH")); }, k.Laeufe());
    const TErgebnis& r = m.Ergebnis;
    const TQuelle q(e.Pfad);
    // The generator counts in whole hundredths; the cast comes before the division so that no
    // decimals are lost: 12345 gives 123.45 mm.
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    // Read back from the written file, outside the timing, so the check covers what is really on
    // disk and not only what the converter reports.
    const double md = m.Ok ? ReadMDSumme(ziel) : 0.0;
    char d[400];
    std::snprintf(d, sizeof d,
                  "%llu lines, %llu groups; error %d; %s; sums: source %.2f mm, MD %.2f mm "
                  "(rounding of the intervals %+.2f mm), generated %.2f mm",
                  static_cast<unsigned long long>(e.Zeilen), static_cast<unsigned long long>(e.Werte),
                  r.Fehler, q.Zeitraum().c_str(), r.Zahl[0], md, r.Zahl[1], soll);
    // The source sum must match the generated one directly, while the MD sum may differ by exactly
    // the reported rounding: with 100.00 mm generated and a residue of +0.30 mm, the file must
    // hold 100.30 mm.
    const bool ok = r.Fehler == 0 && q.WieGeneriert() && Gleich(r.Zahl[0], soll) &&
                    Gleich(md, soll + r.Zahl[1]);
    return Bericht("ed-to-md", m, static_cast<double>(e.Zeilen), "lines", static_cast<double>(e.Bytes),
                   0.5, ok, d);
}

// Same input and period check as GeneriertMD. No intervals are formed here, so there is no
// rounding residue and the sum is compared with the generated one directly.
bool GeneriertSumme(TKontext& k) {
    const TEingabe& e = k.ED();
    const TMessung m = MissGetrennt([&] { return LaufSumme(e.Pfad); }, k.Laeufe());
    const TErgebnis& r = m.Ergebnis;
    const TQuelle q(e.Pfad);
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    char d[320];
    std::snprintf(d, sizeof d, "%llu lines; error %d; %s; sum %.2f mm, generated %.2f mm",
                  static_cast<unsigned long long>(e.Zeilen), r.Fehler, q.Zeitraum().c_str(), r.Zahl[0],
                  soll);
    const bool ok = r.Fehler == 0 && q.WieGeneriert() && Gleich(r.Zahl[0], soll);
    return Bericht("edes-summe", m, static_cast<double>(e.Zeilen), "lines",
                   static_cast<double>(e.Bytes), 0.05, ok, d);
}

// ---------------------------------------------------------------- given files

int DateiMD(const std::vector<std::string>& argumente, const TOptionen& o, int laeufe) {
    // Both indexes rely on the registration below, which sets the minimum and maximum number of
    // arguments to 2.
    const std::string& quelle = argumente[0];
    const std::string& ziel = argumente[1];
    TKonvOptionen opt;
    opt.Intervall = o.Zahl("--interval");
    bool erlaubt = false;
    // The option's own range of 0 to 1440 is only a coarse filter. A width such as 0, 7 or 60
    // passes it and is refused here, with exit code 2 for wrong usage; a failed run gives 1.
    for (int m : {1, 2, 5, 10, 15, 20, 30}) erlaubt = erlaubt || opt.Intervall == m;
    if (!erlaubt) {
        Fehler("--interval: 1, 2, 5, 10, 15, 20 or 30 minutes");
        return 2;
    }
    opt.NAufteilungBis = o.Zahl("--split-limit");
    // Checked before Kopfzeile, so a missing source ends the call without a report header.
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(laeufe);
    const TMessung m =
        MissGetrennt([&] { return LaufEdToMD(quelle, ziel, opt, Kopf(o.Text("--station"))); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    const TQuelle q(quelle);
    const bool gelungen = m.Ok && r.Fehler == 0;
    // A faulty line leaves the MD file closed with the values before it.
    const bool bisFehler = m.Ok && r.Fehler != 0 && r.Zahl[2] > 0;
    char d[400];
    // The target is summed only if this run wrote it. Otherwise 0.0 is shown, and not the sum of
    // some older file at the same path.
    std::snprintf(d, sizeof d,
                  "%s; error %d; %s; sums: source %.2f mm, MD %.2f mm (rounding of the intervals "
                  "%+.2f mm)",
                  q.ArtText(), r.Fehler, q.Zeitraum().c_str(), r.Zahl[0],
                  gelungen || bisFehler ? ReadMDSumme(ziel) : 0.0, r.Zahl[1]);
    // A given file has no known sum to compare with, so the check is passed as true; whether the
    // run succeeded shows in the error number and the exit code.
    Bericht("ed-to-md", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    std::printf("             MD file: %s%s\n", gelungen || bisFehler ? ziel.c_str() : "(none)",
                bisFehler ? " (up to the error, the rest marked missing)" : "");
    // A file written up to a faulty line still counts as a failure for the caller.
    return gelungen ? 0 : 1;
}

// The options parameter has no name because this tool registers none.
int DateiSumme(const std::vector<std::string>& argumente, const TOptionen&, int laeufe) {
    const std::string& quelle = argumente[0];
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(laeufe);
    const TMessung m = MissGetrennt([&] { return LaufSumme(quelle); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    const TQuelle q(quelle);
    char d[320];
    std::snprintf(d, sizeof d, "%s; error %d; %s; sum %.2f mm", q.ArtText(), r.Fehler,
                  q.Zeitraum().c_str(), r.Zahl[0]);
    Bericht("edes-summe", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    std::printf("             file: %s\n", quelle.c_str());
    // The conditional binds last: 0 only if the measurement worked and the reader gave no error.
    return m.Ok && r.Fehler == 0 ? 0 : 1;
}

// DateiMD reads its options without asking whether they were given, so the defaults here must be
// usable values: 1 is one of the allowed widths, and 15 is the limit of the generated case too.
const TFallRegistrierung kMD({
    .Name = "ed-to-md",
    .Reihenfolge = 16,
    .Generiert = {.Hilfe = "\"ED ---> MD\" on ten years of ED day records (eight groups a line "
                           "at gaps of 1 to 20 minutes, most of them split) into a 5-minute MD file",
                  .Eingaben = kEingabeED,
                  .Lauf = GeneriertMD},
    .Datei = {.Argumente = "SOURCE TARGET",
              .MinArgumente = 2,
              .MaxArgumente = 2,
              .ArgumentFehler = "takes SOURCE and TARGET",
              .Hilfe = "converts an ED or ES/LAWA file (the kind by content, ES first) into the MD "
                       "file TARGET as \"ED ---> MD\" or \"ES/LWA ---> MD\" does:",
              .Optionen = {{.Name = "--interval", .Wert = "N", .Vorgabe = "1",
                            .Hilfe = "MD interval 1, 2, 5, 10, 15, 20 or 30 minutes",
                            .Ganzzahl = true, .Min = 0, .Max = 1440},
                           {.Name = "--split-limit", .Wert = "N", .Vorgabe = "15",
                            .Hilfe = "a rise is split over its gap below N minutes, 1..300",
                            .Ganzzahl = true, .Min = 1, .Max = 300},
                           {.Name = "--station", .Wert = "S", .Vorgabe = "000", .Hilfe = "station code"}},
              .Lauf = DateiMD},
});

// Requests the same generated input as ed-to-md, so the figures of both cases refer to the same
// records.
const TFallRegistrierung kSumme({
    .Name = "edes-summe",
    .Reihenfolge = 17,
    .Generiert = {.Hilfe = "\"N-Summe ED-/ES-Dateien\" on the same ten years of ED day records",
                  .Eingaben = kEingabeED,
                  .Lauf = GeneriertSumme},
    .Datei = {.Argumente = "SOURCE",
              .MinArgumente = 1,
              .MaxArgumente = 1,
              .ArgumentFehler = "takes one SOURCE",
              .Hilfe = "the precipitation sum of an ED or ES/LAWA file (its day totals) as "
                       "\"N-Summe ED-/ES-Dateien\" gives it",
              .Lauf = DateiSumme},
});

}  // namespace
