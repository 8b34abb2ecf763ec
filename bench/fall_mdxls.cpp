// md-to-xln: "MD/ED/ES/SM ---> ASCII/EXCEL" without its windows, on the
// generated 30-year 1-minute MD file (values only, with events, with zero
// rows), or on a given MD, ED, ES or SM file with the dialog's options.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bericht.h"
#include "engines/mdxls.h"
#include "engines/xlstabelle.h"
#include "evaluation/edessumme.h"
#include "fall.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/strings.h"

namespace {

using namespace px;
using namespace px::bench;

// Converts a rain file into a table, times that and checks what was written. Both entries,
// Generiert for the 30-year file and Datei for a given one, fill a TWahl and let MissGetrennt run
// LaufXls in a child, so only the TErgebnis comes back. Its Zahl and Teil slots are bare
// positions: a change in LaufXls has to be repeated in the two report texts and in the checks. The
// parent then reads the table again with TabellenSumme, which sets the total in the file beside
// the engine's own.
constexpr int kPause = 180;   // the dialog's default, from the settings

// What the dialog would choose.
struct TWahl {
    TKonvOptionen Opt;
    // Dry minutes that end a rain event; the option's range of 1 to 720 fits the 16 bits.
    std::uint16_t Pause = kPause;
    // Set at most one of these two flags. Modus looks at Nullwerte first, so with both set the
    // report would say "with zero rows" only.
    bool Nullwerte = false;
    bool Ereignisse = false;
};

// The tool's steps: the kind and header the dialog shows, then the engine.
// Zahl: the table's total, its rows, the period (packed).
TErgebnis LaufXls(const std::string& quelle, const std::string& ziel, const TWahl& w) {
    TErgebnis r;
    const auto a = Uhr::now();
    TXlsArt art = TXlsArt::MD;
    TDatumZeit anfang, ende;
    TMD_Kopf kopf;
    // A source without a usable kind ends the run before the target is passed to anything; times
    // and figures keep their initial values.
    if ((r.Fehler = XlsQuellArtFehler(quelle, art, anfang, ende)) != 0) return r;
    r.Fehler = XlsKopf(quelle, art, kopf);
    const auto b = Uhr::now();
    // Declared outside the condition because the figures below are read from it whether or not the
    // engine ran.
    TXlsLauf lauf;
    if (r.Fehler == 0)
        ConvertMDToXls(quelle, ziel, w.Pause, w.Opt, kopf, w.Nullwerte, w.Ereignisse, r.Fehler, StillerLink(),
                       {}, &lauf);
    // The clock stops before the results are unpacked, so that work is not measured.
    const auto c = Uhr::now();
    r.Sekunden = Sekunden(a, c);
    r.Teil[0] = Sekunden(a, b);
    r.Zahl[0] = lauf.Summe;
    r.Zahl[1] = static_cast<double>(lauf.Tabellenzeilen);
    for (int i = 0; i < 2; ++i) {
        TDatumZeit t = i == 0 ? lauf.Anfang : lauf.Ende;
        // The year is completed before packing because Generiert compares the packed value for
        // equality with the expected period. An invalid date skips this and is packed as it
        // stands.
        if (IsDatumOk(t)) {
            t.Jahr = CompleteJahr(t.Jahr);
            NormalizeDatumZeit(t);
        }
        // Slot 2 takes the start and slot 3 the end. A 0 means "no period", which Datei tests
        // before it prints times or opens the table.
        r.Zahl[2 + i] = lauf.ArtBekannt ? Packe(t) : 0;
    }
    return r;
}

const char* Modus(const TWahl& w) {
    return w.Nullwerte ? "with zero rows" : w.Ereignisse ? "with events" : "values only";
}

// Here ziel is a number handed on to Bericht, not the target path it is in LaufXls.
bool Generiert(TKontext& k, const TWahl& w, const char* name, double ziel) {
    const TEingabe& e = k.MD();
    // The three modes share this file name, so each table has to be summed within its own call,
    // before the next mode replaces it.
    const std::string tabelle = k.Verzeichnis() + "/md_30j_1min.xln";
    const TMessung m = MissGetrennt([&] { return LaufXls(e.Pfad, tabelle, w); }, k.Laeufe());
    const TErgebnis& r = m.Ergebnis;
    // Hundredths to millimetres: 1234 gives 12.34.
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    // After a failed measurement the table is not opened; -1 cannot match a rain sum, so the check
    // below fails too.
    const double gesamt = m.Ok ? TabellenSumme(tabelle) : -1;
    char d[400];
    std::snprintf(d, sizeof d,
                  "%s (kind and header %.3f s); error %d; %s to %s; %.0f rows; total line %.2f mm, "
                  "generated %.2f mm",
                  Modus(w), r.Teil[0], r.Fehler, Zeittext(r.Zahl[2]).c_str(), Zeittext(r.Zahl[3]).c_str(),
                  r.Zahl[1], gesamt, soll);
    // With zero rows every minute but those of the outages has its row.
    const bool zeilen = !w.Nullwerte || (r.Zahl[1] <= static_cast<double>(e.Werte) &&
                                         r.Zahl[1] > 0.95 * static_cast<double>(e.Werte));
    // The expected sum must be met twice, by the total read from the table and by the engine's
    // figure. With zero rows the count matters as well: for 1,000,000 values, 950,001 to 1,000,000
    // rows pass.
    const bool ok = r.Fehler == 0 && Gleich(gesamt, soll) && Gleich(r.Zahl[0], soll) && zeilen &&
                    r.Zahl[2] == Packe(kDreissigJahreAnfang) && r.Zahl[3] == Packe(kDreissigJahreEnde);
    return Bericht(name, m, static_cast<double>(e.Werte), "values", static_cast<double>(e.Bytes), ziel, ok, d);
}

bool GeneriertWerte(TKontext& k) { return Generiert(k, TWahl{}, "md-to-xln", 1.0); }

bool GeneriertEreignisse(TKontext& k) {
    TWahl w;
    w.Ereignisse = true;
    return Generiert(k, w, "md-to-xln", 1.0);
}

bool GeneriertNull(TKontext& k) {
    TWahl w;
    w.Nullwerte = true;
    return Generiert(k, w, "md-to-xln", 2.0);
}

// The results are stored first and combined afterwards. Joining the calls directly with && would
// skip the later modes once one has failed.
bool GeneriertAlle(TKontext& k) {
    const bool a = GeneriertWerte(k);
    const bool b = GeneriertEreignisse(k);
    const bool c = GeneriertNull(k);
    return a && b && c;
}

// ---------------------------------------------------------------- given files

// The source's own sum, by the program's reader of its kind.
double QuellSumme(const std::string& pfad, TXlsArt art) {
    // Taken from the ED and ES readers but not passed on; the error in the report is the
    // conversion's.
    int fehler = 0;
    switch (art) {
        case TXlsArt::MD:
            return ReadMDSumme(pfad);
        case TXlsArt::ED:
            return ReadEDESSumme(pfad, TEDESArt::ED, fehler);
        case TXlsArt::ES:
            return ReadEDESSumme(pfad, TEDESArt::ES, fehler);
        case TXlsArt::SM:
            return SMSumme(pfad);
    }
    return 0;
}

// Returns 2 for an unknown separator, 1 for an absent source or a failed conversion, and 0 for
// success.
int Datei(const std::vector<std::string>& argumente, const TOptionen& o, int laeufe) {
    const std::string& quelle = argumente[0];
    const std::string& ziel = argumente[1];
    TWahl w;
    const std::string& trenner = o.Text("--separator");
    // The position in this list is the index given to XlsTrenner, so the order must follow that
    // function's: "bar" is 3.
    const char* const namen[kXlsTrennerAnzahl] = {"tab", "blank", "two-blanks", "bar", "comma", "semicolon"};
    int index = -1;
    for (int i = 0; i < kXlsTrennerAnzahl; ++i)
        if (trenner == namen[i]) index = i;
    if (index < 0) {
        Fehler("--separator: tab, blank, two-blanks, bar, comma or semicolon");
        return 2;
    }
    w.Opt.Trenner = std::string(XlsTrenner(index));
    w.Opt.Dezimalkomma = o.Zahl("--decimal-comma");
    w.Opt.NAufteilungBis = o.Zahl("--split-limit");
    w.Pause = static_cast<std::uint16_t>(o.Zahl("--pause"));
    w.Ereignisse = o.Zahl("--events") == 1;
    // The dialog never gives both.
    w.Nullwerte = !w.Ereignisse && o.Zahl("--zero-lines") == 1;
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(laeufe);
    const TMessung m = MissGetrennt([&] { return LaufXls(quelle, ziel, w); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    // The kind is determined again because LaufXls found it in the child and TErgebnis has no slot
    // for it.
    TXlsArt art = TXlsArt::MD;
    TDatumZeit a, e;
    const bool bekannt = XlsQuellArt(quelle, art, a, e);
    const bool gelungen = m.Ok && r.Fehler == 0;
    // The target is read only if the run reported a period, so a table left there earlier is not
    // taken for this run's result.
    const double gesamt = r.Zahl[2] > 0 ? TabellenSumme(ziel) : -1;
    char d[512];
    std::snprintf(d, sizeof d,
                  "%s, %s (kind and header %.3f s); error %d; %s%s%s; %.0f rows; sums: source %.2f mm, "
                  "table total %.2f mm",
                  bekannt ? XlsArtText(art) : "no kind", Modus(w), r.Teil[0], r.Fehler,
                  r.Zahl[2] > 0 ? Zeittext(r.Zahl[2]).c_str() : "no period", r.Zahl[2] > 0 ? " to " : "",
                  r.Zahl[2] > 0 ? Zeittext(r.Zahl[3]).c_str() : "", r.Zahl[1],
                  bekannt ? QuellSumme(quelle, art) : 0.0, gesamt);
    // A given file has no expected sum, so the report gets true; success shows in the exit status
    // instead.
    Bericht("md-to-xln", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    std::printf("             table: %s%s\n", gesamt >= 0 ? ziel.c_str() : "(none)",
                gesamt >= 0 && !gelungen ? " (up to the error)" : "");
    return gelungen ? 0 : 1;
}

// Constructed at namespace scope, so the case registers itself without a call from elsewhere. The
// default of --pause is made from kPause to keep it equal to TWahl's.
const TFallRegistrierung kFall({
    .Name = "md-to-xln",
    .Reihenfolge = 36,
    .Generiert = {.Hilfe = "\"MD/ED/ES/SM ---> ASCII/EXCEL\" on the 30-year 1-minute MD file: values "
                           "only, with events, with zero rows",
                  .Eingaben = kEingabeMD,
                  .Lauf = GeneriertAlle},
    .Datei = {.Argumente = "SOURCE TARGET",
              .MinArgumente = 2,
              .MaxArgumente = 2,
              .ArgumentFehler = "takes SOURCE and TARGET",
              .Hilfe = "writes the MD, ED, ES or SM file SOURCE as the table TARGET as "
                       "\"MD/ED/ES/SM ---> ASCII/EXCEL\" does with its dialog's defaults:",
              .Optionen = {{.Name = "--zero-lines", .Wert = "0|1", .Vorgabe = "0",
                            .Hilfe = "1: a row for every zero value too", .Ganzzahl = true, .Min = 0, .Max = 1},
                           {.Name = "--events", .Wert = "0|1", .Vorgabe = "0",
                            .Hilfe = "1: with rain events and outages (no zero rows then)", .Ganzzahl = true,
                            .Min = 0, .Max = 1},
                           {.Name = "--pause", .Wert = "N", .Vorgabe = std::to_string(kPause),
                            .Hilfe = "dry minutes that end a rain event", .Ganzzahl = true, .Min = 1,
                            .Max = 720},
                           {.Name = "--split-limit", .Wert = "N", .Vorgabe = "15",
                            .Hilfe = "ED, ES: rises spread over the minutes of gaps below N", .Ganzzahl = true,
                            .Min = 1, .Max = 300},
                           {.Name = "--separator", .Wert = "S", .Vorgabe = "tab",
                            .Hilfe = "tab, blank, two-blanks, bar, comma or semicolon"},
                           {.Name = "--decimal-comma", .Wert = "0|1", .Vorgabe = "1",
                            .Hilfe = "1: a decimal comma in the amounts", .Ganzzahl = true, .Min = 0, .Max = 1}},
              .Lauf = Datei},
});

}  // namespace
