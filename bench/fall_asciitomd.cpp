// ascii-to-md: the column engine, ConvertAsciiToMD with its check pass and
// protocol, on ten generated years of 1-minute values or on a given text file.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bericht.h"
#include "engines/spalten.h"
#include "fall.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/strings.h"

namespace {

using namespace px;
using namespace px::bench;

// The clock encloses the conversion alone; the header is filled before it starts. The engine's sum
// travels in Zahl[0], where both forms below read it, and its error number in Fehler.
TErgebnis LaufAsciiToMD(const std::string& quelle, const std::string& ziel,
                        const TKonvOptionen& opt) {
    TMD_Kopf kopf;
    kopf.Station = "BNCH";
    kopf.Name = "regen_bench";
    TErgebnis r;
    double summe = 0;
    const auto a = Uhr::now();
    ConvertAsciiToMD(quelle, ziel, opt, kopf, summe, r.Fehler);
    r.Sekunden = Sekunden(a, Uhr::now());
    r.Zahl[0] = summe;
    return r;
}

// The generated file: 'dd.mm.yyyy;hh:mm;value' into 5 minutes.
TKonvOptionen AsciiOptionen() {
    // The columns count from 1, and date layout 0 is dd.mm.yyyy. These settings must match the
    // generated file, or the sums compared in Generiert no longer agree.
    TKonvOptionen opt;
    opt.Trenner = ";";
    opt.DatumSpalte = 1;
    opt.ZeitSpalte = 2;
    opt.WertSpalte = 3;
    opt.DatumFormat = 0;
    opt.Intervall = 5;
    return opt;
}

bool Generiert(TKontext& k) {
    // Fetched before the measurement, so generating the file cannot count as conversion time. As
    // kFall declares kEingabeAscii, it normally exists by now.
    const TEingabe& e = k.Ascii();
    const std::string ziel = k.Verzeichnis() + "/ascii_10j_1min.md";
    const TKonvOptionen opt = AsciiOptionen();
    const TMessung m = MissGetrennt([&] { return LaufAsciiToMD(e.Pfad, ziel, opt); }, k.Laeufe());
    // Hundredths to millimetres: 12345 becomes 123.45.
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    // The target is read back only after a successful measurement; otherwise 0.0 stands in for its
    // sum.
    const double md = m.Ok ? ReadMDSumme(ziel) : 0.0;
    const TErgebnis& r = m.Ergebnis;
    char d[256];
    std::snprintf(d, sizeof d,
                  "%llu lines; error %d; sums: source %.2f mm, MD %.2f mm, generated %.2f mm",
                  static_cast<unsigned long long>(e.Zeilen), r.Fehler, r.Zahl[0], md, soll);
    // Both sums must match the generator's: the engine's own shows that the source was read
    // correctly, the one read back that the file was written correctly.
    const bool ok = r.Fehler == 0 && Gleich(r.Zahl[0], soll) && Gleich(md, soll);
    return Bericht("ascii-to-md", m, static_cast<double>(e.Zeilen), "lines",
                   static_cast<double>(e.Bytes), 1.0, ok, d);
}

// ---------------------------------------------------------------- given file

bool Trenner(std::string_view s, std::string& t) {
    // Translates the typed word into the engine's one-character code. The code X for fixed
    // positions is reachable only through the word "fixed"; a typed X is refused. On false, t
    // keeps its old value.
    if (s == "tab" || s == "\t") t = "\t";
    else if (s == "blank" || s == " ") t = " ";
    else if (s == "mixed" || s == "M") t = "M";
    else if (s == "fixed") t = "X";
    else if (s == "," || s == ";" || s == "|") t = std::string(s);
    else return false;
    return true;
}

// A field number, or with fixed positions "POS:LEN".
bool Spalte(std::string_view s, bool fest, std::int32_t& nr, std::int32_t& pos,
            std::int32_t& laenge) {
    int a = 0, b = 0;
    const auto doppelpunkt = s.find(':');
    if (fest) {
        // "12:5" gives position 12 and length 5. A plain "1" has no colon and fails, and since the
        // defaults of --date, --time and --value are plain numbers, --sep fixed needs all three
        // given. pos and laenge are written only when both parts are valid, and nr stays
        // untouched.
        if (doppelpunkt == std::string_view::npos || !Zahl(s.substr(0, doppelpunkt), a) ||
            !Zahl(s.substr(doppelpunkt + 1), b) || a < 1 || b < 1)
            return false;
        pos = a;
        laenge = b;
        return true;
    }
    if (!Zahl(s, a) || a < 1) return false;
    nr = a;
    return true;
}

bool DateiOptionen(const TOptionen& o, TKonvOptionen& opt) {
    // Has to come first: the separator decides how the three column options below are read.
    if (!Trenner(o.Text("--sep"), opt.Trenner))
        return Fehler("--sep: unknown separator \"" + o.Text("--sep") + "\"");
    const bool fest = opt.Trenner == "X";
    if (!Spalte(o.Text("--date"), fest, opt.DatumSpalte, opt.DatumPos, opt.DatumLaenge) ||
        !Spalte(o.Text("--time"), fest, opt.ZeitSpalte, opt.ZeitPos, opt.ZeitLaenge) ||
        !Spalte(o.Text("--value"), fest, opt.WertSpalte, opt.WertPos, opt.WertLaenge))
        return Fehler(fest ? "--date, --time and --value take POS:LEN with --sep fixed"
                           : "--date, --time and --value take a field number from 1");
    // The whole numbers were checked against their declared ranges while the call was read, so
    // they are taken over directly.
    opt.DatumFormat = o.Zahl("--layout");
    opt.ErsteDatenzeile = o.Zahl("--first-line");
    opt.Intervall = o.Zahl("--interval");
    // The declared range of --interval starts at 0, so a zero gets this far and is turned away
    // here.
    if (opt.Intervall < 1) return Fehler("--interval: 1..1440 expected for ascii-to-md");
    opt.TrennerZusammenfassen = o.Zahl("--merge");
    return true;
}

int Datei(const std::vector<std::string>& argumente, const TOptionen& optionen, int laeufe) {
    TKonvOptionen opt;
    // A wrong option ends with 2 before any file is touched, a missing source with 1. The two
    // indexed reads below rely on kFall demanding exactly two arguments.
    if (!DateiOptionen(optionen, opt)) return 2;
    const std::string& quelle = argumente[0];
    const std::string& ziel = argumente[1];
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(laeufe);
    const TMessung m = MissGetrennt([&] { return LaufAsciiToMD(quelle, ziel, opt); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    // Two things can fail separately: the measurement itself, and the conversion, which reports
    // through its error number. The target is read and named only if both went well.
    const bool gelungen = m.Ok && r.Fehler == 0;
    char d[256];
    std::snprintf(d, sizeof d, "error %d; sums: source %.2f mm, MD %.2f mm", r.Fehler, r.Zahl[0],
                  gelungen ? ReadMDSumme(ziel) : 0.0);
    // A given file has no known total to compare with, so the check is passed as true and the sums
    // are only shown. Lines and size are taken from the whole source, whatever --first-line says,
    // and after the timing.
    Bericht("ascii-to-md", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    // Looked up on disk independently of gelungen, so a protocol present after a failed conversion
    // is still named.
    const std::string protokoll = ProtokollName(quelle, ziel);
    std::printf("             MD file: %s\n             protocol: %s\n",
                gelungen ? ziel.c_str() : "(none)",
                DateiExists(protokoll) ? protokoll.c_str() : "(none)");
    return gelungen ? 0 : 1;
}

// Nothing refers to kFall by name; constructing it is what adds the case. The designated
// initializers must follow the order in which the fields are declared. Order number 10 puts it
// ahead of bin-to-md with 60. Whoever changes a Min or Max must keep the Vorgabe inside it, or the
// program aborts at its start.
const TFallRegistrierung kFall({
    .Name = "ascii-to-md",
    .Reihenfolge = 10,
    .Generiert = {.Hilfe = "the column engine on ten years of 1-minute values, "
                           "'dd.mm.yyyy;hh:mm;value', 121 MB, into a 5-minute MD file",
                  .Eingaben = kEingabeAscii,
                  .Lauf = Generiert},
    .Datei = {.Argumente = "SOURCE TARGET",
              .MinArgumente = 2,
              .MaxArgumente = 2,
              .ArgumentFehler = "takes SOURCE and TARGET",
              .Hilfe = "converts SOURCE into the MD file TARGET (protocol SOURCE.LOG):",
              .Optionen = {{.Name = "--sep", .Wert = "S", .Vorgabe = "tab",
                            .Hilfe = "tab, blank, mixed, fixed, or one of , ; |"},
                           {.Name = "--date", .Wert = "C", .Vorgabe = "1",
                            .Hilfe = "field number, or POS:LEN with --sep fixed"},
                           {.Name = "--time", .Wert = "C", .Vorgabe = "2", .Hilfe = "likewise"},
                           {.Name = "--value", .Wert = "C", .Vorgabe = "3", .Hilfe = "likewise"},
                           {.Name = "--layout", .Wert = "N", .Vorgabe = "0",
                            .Hilfe = "date layout 0..13, 0 = dd.mm.yyyy",
                            .Ganzzahl = true, .Min = 0, .Max = 13},
                           {.Name = "--first-line", .Wert = "N", .Vorgabe = "1",
                            .Hilfe = "first data line",
                            .Ganzzahl = true, .Min = 1, .Max = 2'000'000'000},
                           {.Name = "--interval", .Wert = "N", .Vorgabe = "5",
                            .Hilfe = "MD interval in minutes",
                            .Ganzzahl = true, .Min = 0, .Max = 1440},
                           {.Name = "--merge", .Wert = "0|1", .Vorgabe = "1",
                            .Hilfe = "1: a run of separators counts as one",
                            .Ganzzahl = true, .Min = 0, .Max = 1}},
              .Lauf = Datei},
});

}  // namespace
