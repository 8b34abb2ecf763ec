// zrx-to-md: "ZRX --> MD" without its windows, the header scan and the
// engine together, on ten generated years of 5-minute values with outage
// marks or on a given ZRX file.
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bericht.h"
#include "engines/zrx.h"
#include "fall.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"

namespace {

using namespace px;
using namespace px::bench;

// The dialog's choices a run takes; the rest is as the dialog presets it
// from the header.
struct TWahl {
    // An index into the engine's intervals, not minutes; both callers set it through
    // ZrxIntervallIndex before a run.
    int IntervallIndex = 2;
    int Aufloesung = 100;
    double Faktor = 1.0;
    // Minutes subtracted from the time stamps: 60 turns 13:00 into 12:00.
    std::int32_t Zeitversatz = 0;
    bool NullSaetze = false, StartZeile = false;
    bool AusfallVorKennung = true, AusfallNachKennung = true;
};

// Zahl: source sum, corrected start and end, header lines; Teil: seconds of
// the scan, seconds of the conversion.
TErgebnis LaufZrx(const std::string& quelle, const std::string& ziel, const TWahl& w,
                  std::string* text) {
    TErgebnis r;
    TRecordingLink link;
    TFehlerOrt ort;
    const auto a = Uhr::now();
    // The scan fills memo from the header and the conversion takes it over, so both have to share
    // this one object, in this order.
    TKNV_Memo memo;
    const TZrxScan scan = ScanZrx(quelle, memo);
    const auto b = Uhr::now();
    double rest = 0, summe = 0;
    // A failed scan leaves the engine out; its error and place are then reported in the same way
    // as those of the conversion.
    if (scan.Fehler != 0) {
        r.Fehler = scan.Fehler;
        ort = scan.Ort;
    } else {
        TKonvOptionen opt;
        // The presets depend on the scanned header, so they have to be there before the choices of
        // w are laid over them.
        TZrxEingabe e = ZrxEingabeVorgabe(memo, opt);
        e.IntervallIndex = w.IntervallIndex;
        e.Aufloesung = w.Aufloesung;
        e.Faktor = w.Faktor;
        e.Zeitversatz = w.Zeitversatz;
        e.NullSaetze = w.NullSaetze;
        e.StartZeile = w.StartZeile;
        e.AusfallVorKennung = w.AusfallVorKennung;
        e.AusfallNachKennung = w.AusfallNachKennung;
        // The engine is given memo but not e: a choice set after this call would not reach it.
        ZrxEingabeLesen(e, memo, opt);
        memo.ZielDatei = ziel;
        ConvertZrxToMD(memo, rest, summe, r.Fehler, link, &ort);
    }
    // The clock stops before the report text is built, so Sekunden is the sum of both parts and
    // holds no formatting.
    const auto c = Uhr::now();
    r.Sekunden = Sekunden(a, c);
    r.Teil[0] = Sekunden(a, b);
    r.Teil[1] = Sekunden(b, c);
    r.Zahl[0] = summe;
    // After a failed scan the period stays at the 0 that TErgebnis starts with, which Zeitraum and
    // Datei take as no period.
    if (scan.Fehler == 0) {
        r.Zahl[1] = Packe(memo.Anfang);
        r.Zahl[2] = Packe(memo.Ende);
    }
    r.Zahl[3] = static_cast<double>(memo.KopfZeilenAnzahl);
    if (text) {
        *text = "             header: station \"" + Utf8(memo.Station) + "\", RINVAL " +
                FloatToStrFix(memo.Fehlwert, 1) + ", unit \"" + Utf8(memo.Einheit) + "\", time zone \"" +
                Utf8(memo.Zeitzone) + "\"\n";
        if (scan.FolgeKopfZeile != 0)
            *text += "             a further series begins in line " + std::to_string(scan.FolgeKopfZeile) + "\n";
        if (r.Fehler != 0)
            *text += "             error " + std::to_string(r.Fehler) + (ort.Zeile ? " in line " + std::to_string(ort.Zeile) : "") +
                     (ort.Hinweis.empty() ? "" : ": " + Utf8(ort.Hinweis)) + "\n";
        // Each message is copied because its carriage returns are turned into blanks; printed as
        // they are, they would send a terminal back to the start of the line.
        for (std::string m : link.messages) {
            for (char& ch : m)
                if (ch == '\r') ch = ' ';
            *text += "             message: " + Utf8(m) + "\n";
        }
    }
    return r;
}

std::string Zeitraum(const TErgebnis& r) {
    return r.Zahl[1] != 0 ? Zeittext(r.Zahl[1]) + " to " + Zeittext(r.Zahl[2]) : std::string("no period");
}

bool Generiert(TKontext& k) {
    const TEingabe& e = k.Zrx();
    const std::string ziel = k.Verzeichnis() + "/zrx_10j_5min.md";
    TWahl wahl;
    wahl.IntervallIndex = ZrxIntervallIndex(5);
    const TMessung m = MissGetrennt([&] { return LaufZrx(e.Pfad, ziel, wahl, nullptr); }, k.Laeufe());
    const TErgebnis& r = m.Ergebnis;
    // The sum is kept in whole hundredths of a mm: 12345 stands for 123.45 mm.
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    // The runs all write the same target, so this reads what the last child left; after a broken
    // run the file is not read and its sum counts as 0.0.
    const double md = m.Ok ? ReadMDSumme(ziel) : 0.0;
    char d[400];
    std::snprintf(d, sizeof d,
                  "%llu lines, %llu of them outage marks; error %d; %s; scan %.3f s, conversion %.3f s; "
                  "sums: source %.2f mm, MD %.2f mm, generated %.2f mm",
                  static_cast<unsigned long long>(e.Zeilen),
                  static_cast<unsigned long long>(e.Zeilen - e.Werte), r.Fehler, Zeitraum(r).c_str(),
                  r.Teil[0], r.Teil[1], r.Zahl[0], md, soll);
    // The source sum tests the reading, the MD sum the writing as well; both must meet the
    // generated one. The period and the 3 header lines must also be those known for the generated
    // file.
    const bool ok = r.Fehler == 0 && Gleich(r.Zahl[0], soll) && Gleich(md, soll) &&
                    r.Zahl[1] == Packe(kZrxAnfang) && r.Zahl[2] == Packe(kZrxEnde) && r.Zahl[3] == 3;
    return Bericht("zrx-to-md", m, static_cast<double>(e.Zeilen), "lines", static_cast<double>(e.Bytes),
                   0.3, ok, d);
}

// ---------------------------------------------------------------- given file

bool DateiOptionen(const TOptionen& o, TWahl& e) {
    const int intervall = o.Zahl("--interval");
    e.IntervallIndex = ZrxIntervallIndex(intervall);
    // The option's range of 1 to 1440 lets a 7 through. No index stands for 7 minutes, so the way
    // back from the index gives another number and the call is refused.
    if (ZrxIntervall(e.IntervallIndex) != intervall)
        return Fehler("--interval: 1, 2, 5, 10, 15, 20 or 30 minutes");
    const std::string& aufl = o.Text("--resolution");
    // Needs the interval index set above: 5 minutes give 100, 30 minutes give 10.
    if (aufl == "auto")
        e.Aufloesung = e.IntervallIndex >= kZrxZehntelAbIndex ? 10 : 100;
    else if (aufl == "10" || aufl == "100" || aufl == "1000")
        e.Aufloesung = std::stoi(aufl);
    else
        return Fehler("--resolution: auto, 10, 100 or 1000");
    double faktor = 0;
    // Written as !(faktor > 0) so that a NaN is refused along with 0 and negatives; infinity is
    // left to isfinite.
    if (!ValFloat(o.Text("--factor"), faktor) || !(faktor > 0) || !std::isfinite(faktor))
        return Fehler("--factor: a number above 0");
    e.Faktor = faktor;
    // GegebeneDateien has already checked the whole numbers against Min and Max, so the four
    // switches are 0 or 1 here.
    e.Zeitversatz = o.Zahl("--correction");
    e.NullSaetze = o.Zahl("--zero-lines") != 0;
    e.StartZeile = o.Zahl("--start-line") != 0;
    e.AusfallVorKennung = o.Zahl("--outage-before") != 0;
    e.AusfallNachKennung = o.Zahl("--outage-after") != 0;
    return true;
}

int Datei(const std::vector<std::string>& argumente, const TOptionen& optionen, int laeufe) {
    TWahl e;
    if (!DateiOptionen(optionen, e)) return 2;
    // Both indexes exist because the registration asks for exactly two arguments.
    const std::string& quelle = argumente[0];
    const std::string& ziel = argumente[1];
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(laeufe);
    const TMessung m =
        MissGetrennt([&](std::string& text) { return LaufZrx(quelle, ziel, e, &text); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    // m.Ok tells that the children delivered their results, r.Fehler how the scan or the engine
    // ended; success needs both.
    const bool gelungen = m.Ok && r.Fehler == 0;
    // After a line fault the MD file holds the lines before it.
    const bool mdDa = m.Ok && (r.Fehler == 0 || r.Fehler == kZrxFehlerWert || r.Fehler == kZrxFehlerDatum ||
                               r.Fehler == kZrxFehlerZeit || r.Fehler == kZrxFehlerReihenfolge) &&
                      DateiExists(ziel) && r.Zahl[1] != 0;
    char d[400];
    std::snprintf(d, sizeof d,
                  "%.0f header line%s; error %d; %s; scan %.3f s, conversion %.3f s; sums: source %.2f mm, "
                  "MD %.2f mm",
                  r.Zahl[3], r.Zahl[3] == 1 ? "" : "s", r.Fehler, Zeitraum(r).c_str(), r.Teil[0], r.Teil[1], r.Zahl[0],
                  mdDa ? ReadMDSumme(ziel) : 0.0);
    // There is no generated sum to compare with, so the check is passed as true and the exit
    // status comes from gelungen instead.
    Bericht("zrx-to-md", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    std::fputs(m.Text.c_str(), stdout);
    std::printf("             MD file: %s\n", mdDa ? ziel.c_str() : "(none)");
    return gelungen ? 0 : 1;
}

// The Vorgabe texts skip the range check that given values go through, yet DateiOptionen reads
// them in the same way, so a changed default must be valid itself. They, not TWahl's initial
// values, decide in a run on a given file.
const TFallRegistrierung kFall({
    .Name = "zrx-to-md",
    .Reihenfolge = 16,
    .Generiert = {.Hilfe = "\"ZRX --> MD\", header scan and engine, on ten years of 5-minute values "
                           "('yyyymmddhhmmss v.vv', 1.05 million lines, outage marks now and then) "
                           "into a 5-minute MD file; goal under 0.3 s",
                  .Eingaben = kEingabeZrx,
                  .Lauf = Generiert},
    .Datei = {.Argumente = "SOURCE TARGET",
              .MinArgumente = 2,
              .MaxArgumente = 2,
              .ArgumentFehler = "takes SOURCE and TARGET",
              .Hilfe = "converts the ZRX/ZRXP file SOURCE into the MD file TARGET as \"ZRX --> MD\" "
                       "does, with its dialog's defaults:",
              .Optionen = {{.Name = "--interval", .Wert = "N", .Vorgabe = "5",
                            .Hilfe = "MD interval 1, 2, 5, 10, 15, 20 or 30 minutes",
                            .Ganzzahl = true, .Min = 1, .Max = 1440},
                           {.Name = "--resolution", .Wert = "R", .Vorgabe = "auto",
                            .Hilfe = "values in 1/R mm: 10, 100, 1000; auto: 10 above 15 minutes, else 100"},
                           {.Name = "--factor", .Wert = "F", .Vorgabe = "1",
                            .Hilfe = "multiplier of the values, above 0"},
                           {.Name = "--correction", .Wert = "N", .Vorgabe = "0",
                            .Hilfe = "minutes subtracted from every time stamp",
                            .Ganzzahl = true, .Min = -kZrxKorrekturMax, .Max = kZrxKorrekturMax},
                           {.Name = "--zero-lines", .Wert = "0|1", .Vorgabe = "0",
                            .Hilfe = "1: write all-zero lines too", .Ganzzahl = true, .Min = 0, .Max = 1},
                           {.Name = "--start-line", .Wert = "0|1", .Vorgabe = "0",
                            .Hilfe = "1: always write the first line", .Ganzzahl = true, .Min = 0, .Max = 1},
                           {.Name = "--outage-before", .Wert = "0|1", .Vorgabe = "1",
                            .Hilfe = "1: an outage reaches back to the last value before its mark",
                            .Ganzzahl = true, .Min = 0, .Max = 1},
                           {.Name = "--outage-after", .Wert = "0|1", .Vorgabe = "1",
                            .Hilfe = "1: an outage reaches up to the next value after its mark",
                            .Ganzzahl = true, .Min = 0, .Max = 1}},
              .Lauf = Datei},
});

}  // namespace
