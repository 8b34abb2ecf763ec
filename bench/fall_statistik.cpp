// statistik: the statistics window's order of calls without its window, on
// the generated 30-year MD file or on a given one with its tables printed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bericht.h"
#include "evaluation/statistik.h"
#include "fall.h"
#include "foundation/userlink.h"

namespace {

using namespace px;
using namespace px::bench;

// Runs the statistics engine on an MD file, times it and shows what it booked. LaufStatistik goes
// through header, table, rain events and summing in that order, since each step takes what the one
// before has filled. Generiert needs only the numbers in Zahl and compares the rain sum; Datei
// also asks for a text, which the child builds after the clock has stopped and which comes back in
// the measurement. Whether the sums count depends on two conditions, a file read to its end and an
// event count within kMaxEreignisse, and these are tested in three places that must agree.
constexpr std::int32_t kRegenpause = 180;   // minutes, the program's default

// Seconds as hours:minutes:seconds, the hours not wrapped at a day.
std::string Dauer(double sekunden) {
    // Rounded to whole seconds before the split, so 59.6 gives 0:01:00 and not 0:00:60. 90061
    // seconds give 25:01:01.
    const long long s = std::llround(sekunden);
    char t[48];
    std::snprintf(t, sizeof t, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return t;
}

// The column widths 9, 12, 14 and 12 are repeated in the heading line of StatistikText; change
// both together.
std::string TabellenZeile(const char* zeitraum, double summe, double ausfall, unsigned ereignisse) {
    char t[128];
    std::snprintf(t, sizeof t, "             %-9s %12.2f %14s %12u\n", zeitraum, summe,
                  Dauer(ausfall).c_str(), ereignisse);
    return t;
}

// The statistics of a given file for the report: its head, then sums,
// outage time and rain events of the file, each year and each month.
std::string StatistikText(const std::string& pfad, const TInfos& infos, std::int32_t pause,
                          const TErgebnis& r, const TStatistikTabelle* tab) {
    std::string t = "             file: " + pfad + "\n";
    char z[512];
    // Without a table the header was refused, so station, period and interval are left out.
    if (tab) {
        std::snprintf(z, sizeof z, "             station \"%s\" \"%s\", %s to %s, interval %d min\n",
                      infos.Station.c_str(), infos.Bezeichnung.c_str(),
                      Zeittext(Packe(infos.DateiAnfang)).c_str(),
                      Zeittext(Packe(infos.DateiEnde)).c_str(), static_cast<int>(infos.Intervall));
        t += z;
    }
    const bool fertig = r.Zahl[3] != 0;
    // The same test as in LaufStatistik: a count above the limit means that the summing step was
    // left out.
    const bool summiert = fertig && r.Zahl[1] <= kMaxEreignisse;
    std::snprintf(z, sizeof z, "             rain pause %d min; error %d, %s; %.0f table entries%s\n",
                  static_cast<int>(pause), r.Fehler,
                  !tab ? "head not accepted" : fertig ? "whole file read" : "NOT read to the end",
                  r.Zahl[1], fertig && !summiert ? " (table full: nothing summed)" : "");
    t += z;
    // The year and month figures come from the summing step, so the text ends here without it.
    if (!tab || !summiert) return t;
    // These values are missing from the sums below, so their number and first line are named
    // before the table.
    if (tab->NichtGebucht > 0) {
        std::snprintf(z, sizeof z,
                      "             %llu values outside the table's years not booked, the first "
                      "in line %llu\n",
                      static_cast<unsigned long long>(tab->NichtGebucht),
                      static_cast<unsigned long long>(tab->NichtGebuchtZeile));
        t += z;
    }
    std::snprintf(z, sizeof z, "             %-9s %12s %14s %12s\n", "period", "sum mm",
                  "outage h:m:s", "rain events");
    t += z;
    t += TabellenZeile("file", tab->NSumme, tab->Ausfall, tab->AnzEreignisse);
    for (std::size_t i = 0; i < tab->Teile.size(); ++i) {
        const TJahresStatistik& j = tab->Teile[i];
        // The years follow one another without gaps: with 1990 as the first year, index 2 is 1992.
        const int jahr = tab->ErstesJahr + static_cast<int>(i);
        // The buffer serves as the label here. TabellenZeile returns its own string, so z can be
        // overwritten for the months.
        std::snprintf(z, sizeof z, "%d", jahr);
        t += TabellenZeile(z, j.NSumme, j.Ausfall, j.AnzEreignisse);
        for (int m = 0; m < 12; ++m) {
            const TMonatsStatistik& mo = j.Teile[static_cast<std::size_t>(m)];
            // Months are stored from 0 and printed from 1: index 2 of 1992 becomes "1992-03".
            std::snprintf(z, sizeof z, "%d-%02d", jahr, m + 1);
            t += TabellenZeile(z, mo.NSumme, mo.Ausfall, mo.AnzEreignisse);
        }
    }
    return t;
}

// The statistics window's order of calls, without its window. With text,
// the report of a given file is made after the timing.
TErgebnis LaufStatistik(const std::string& pfad, std::int32_t pause, std::string* text) {
    TErgebnis r;
    const auto a = Uhr::now();
    TInfos infos;
    std::int32_t err = 0;
    // Stays null until the header is accepted; StatistikText recognises a refused file by that.
    std::unique_ptr<TStatistikTabelle> tab;
    ReadMDKopfInfos(pfad, infos, err, StillerLink());
    if (err == 0) {
        NewStatistikTabelle(infos, tab);
        TEreignisTabelle ereignisse;
        std::uint16_t anzahl = 0;
        const bool fertig = ReadMDRegenEreignisse(pfad, anzahl, infos, pause, ereignisse, *tab,
                                                  err, StillerLink());
        // An incomplete reading or an overfull event table is not summed; the slots below then
        // show what the reader left in the table.
        if (fertig && anzahl <= kMaxEreignisse)
            SumStatistikTabelle(anzahl, infos, ereignisse, *tab);
        r.Zahl[0] = tab->NSumme;
        r.Zahl[1] = anzahl;
        r.Zahl[2] = tab->AnzEreignisse;
        // TErgebnis carries numbers, so the flag travels as 1 or 0.
        r.Zahl[3] = fertig ? 1 : 0;
    }
    // Taken before the text is made, so formatting does not count as engine time.
    r.Sekunden = Sekunden(a, Uhr::now());
    r.Fehler = err;
    if (text) *text = StatistikText(pfad, infos, pause, r, tab.get());
    return r;
}

bool Generiert(TKontext& k) {
    const TEingabe& e = k.MD();
    const TMessung m =
        MissGetrennt([&] { return LaufStatistik(e.Pfad, kRegenpause, nullptr); }, k.Laeufe());
    const TErgebnis& r = m.Ergebnis;
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    char d[256];
    std::snprintf(d, sizeof d,
                  "rain pause %d min; error %d, %s; %.0f table entries, %.0f rain events; "
                  "%.2f mm, generated %.2f mm",
                  kRegenpause, r.Fehler, r.Zahl[3] != 0 ? "whole file read" : "NOT read to the end",
                  r.Zahl[1], r.Zahl[2], r.Zahl[0], soll);
    // The sum and the complete reading decide; the event counts are printed but not checked.
    const bool ok = r.Fehler == 0 && r.Zahl[3] != 0 && Gleich(r.Zahl[0], soll);
    return Bericht("statistik", m, static_cast<double>(e.Werte), "values",
                   static_cast<double>(e.Bytes), 1.5, ok, d);
}

int Datei(const std::vector<std::string>& argumente, const TOptionen& optionen, int laeufe) {
    const std::string& quelle = argumente[0];
    const std::int32_t pause = optionen.Zahl("--pause");
    if (!QuelleDa(quelle)) return 1;
    Kopfzeile(laeufe);
    // The lambda's string belongs to the child, so the report is picked up from m.Text.
    const TMessung m = MissGetrennt(
        [&](std::string& text) { return LaufStatistik(quelle, pause, &text); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    char d[256];
    std::snprintf(d, sizeof d, "error %d; %.2f mm, %.0f rain events", r.Fehler, r.Zahl[0],
                  r.Zahl[2]);
    Bericht("statistik", m, static_cast<double>(ZaehleZeilen(quelle)), "lines",
            static_cast<double>(Groesse(quelle)), 0, true, d);
    // Written with fputs because the text holds the path and station name, where a % would be
    // taken for a format by printf.
    std::fputs(m.Text.c_str(), stdout);
    // An overfull event table gives status 1 even when the engine reports error 0.
    const bool summiert = r.Zahl[3] != 0 && r.Zahl[1] <= kMaxEreignisse;
    return m.Ok && r.Fehler == 0 && summiert ? 0 : 1;
}

// The generated case's help text spells out 180 minutes, so it has to be changed by hand along
// with kRegenpause; the default of --pause follows by itself.
const TFallRegistrierung kFall({
    .Name = "statistik",
    .Reihenfolge = 40,
    .Generiert = {.Hilfe = "the statistics engine on that MD file, rain pause 180 min",
                  .Eingaben = kEingabeMD,
                  .Lauf = Generiert},
    .Datei = {.Argumente = "SOURCE",
              .MinArgumente = 1,
              .MaxArgumente = 1,
              .ArgumentFehler = "takes one SOURCE",
              .Hilfe = "statistics of the MD file SOURCE as the statistics window makes them: "
                       "sums, outage time and rain events of the file, each year and each month",
              .Optionen = {{.Name = "--pause", .Wert = "N", .Vorgabe = std::to_string(kRegenpause),
                            .Hilfe = "rain pause in minutes, 10..720",
                            .Ganzzahl = true, .Min = 10, .Max = 720}},
              .Lauf = Datei},
});

}  // namespace
