// md-join: "n MD-Dateien zusammenfuegen" without its windows, on the 30-year
// MD file split into years or on given MD files.
#include <cstdio>
#include <string>
#include <vector>

#include "bericht.h"
#include "engines/mdjoin.h"
#include "fall.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"

namespace {

using namespace px;
using namespace px::bench;

// The n-file tool without its windows: checks of the list, sort, the pair
// dialogs' content, the join. Zahl: pairs with a dialog, gaps, overlaps.
TErgebnis LaufMDJoin(const std::vector<std::string>& quellen, const std::string& ziel) {
    TErgebnis r;
    const auto a = Uhr::now();
    // Only the names are set here. The start and end times that the pair loop reads have to be
    // filled in by the calls before it, so the check cannot be skipped.
    std::vector<TFileZeitRec> liste(quellen.size());
    for (std::size_t i = 0; i < quellen.size(); ++i) liste[i].FileName = quellen[i];
    const TJoinPruefung p = PruefeQuellDateien(liste);
    r.Fehler = p.Fehler;
    // An error in the check skips sorting, pair counting and the join, so all counts stay 0 and
    // this function starts no target.
    if (r.Fehler == 0) {
        // Must come before the loop, which compares each file only with its direct successor, and
        // before the join, which receives the names in this order.
        SortQuellDateien(liste);
        TKonvOptionen opt;
        opt.Intervall = p.K0.Intervall;
        std::vector<std::string> sortiert;
        for (std::size_t i = 0; i < liste.size(); ++i) {
            sortiert.push_back(liste[i].FileName);
            // Leaves after the name is stored, because the last file has no successor: three files
            // give three names but two pairs.
            if (i + 1 == liste.size()) break;
            const TJoinAnzeige z = JoinAnzeige(liste[i].Start, liste[i].Ende, liste[i + 1].Start,
                                               liste[i + 1].Ende, opt.Intervall);
            // Each comparison adds 0 or 1. Two pairs, one with a gap and one that fits, give 1
            // dialog, 1 gap and 0 overlaps. The counts only go into the report and do not hold up
            // the join.
            r.Zahl[0] += z.Art != TJoinFuge::Keine;
            r.Zahl[1] += z.Art == TJoinFuge::Luecke;
            r.Zahl[2] += z.Art == TJoinFuge::Ueberschneidung;
        }
        JoinMDDateien(sortiert, ziel, opt, p.K0, r.Fehler);
    }
    r.Sekunden = Sekunden(a, Uhr::now());
    return r;
}

// Error, period and sums of a join, made after its timing.
std::string JoinText(const std::vector<std::string>& quellen, const std::string& ziel,
                     const TErgebnis& r) {
    // Reads every source and the target completely, which is why it is kept out of LaufMDJoin and
    // its clock.
    double quelle = 0;
    for (const auto& q : quellen) quelle += ReadMDSumme(q);
    TDatumZeit anfang, ende;
    int err = 0;
    // The target is opened only after a join without error; anfang and ende are used below only
    // when this is true.
    const bool zeitraum = r.Fehler == 0 && ReadMDZeitraum(ziel, anfang, ende, err);
    char t[320];
    std::snprintf(t, sizeof t,
                  "%zu files; error %d; %s%s%s; pair dialogs %.0f (gaps %.0f, overlaps %.0f); "
                  "sums: sources %.2f mm, target %.2f mm",
                  quellen.size(), r.Fehler, zeitraum ? Zeittext(Packe(anfang)).c_str() : "no period",
                  zeitraum ? " to " : "", zeitraum ? Zeittext(Packe(ende)).c_str() : "", r.Zahl[0],
                  r.Zahl[1], r.Zahl[2], quelle, r.Fehler == 0 ? ReadMDSumme(ziel) : 0.0);
    return t;
}

// Joins the yearly files and compares the result with the file they were split from, which tests
// order, seams and header at once.
bool Generiert(TKontext& k) {
    const TEingabe& md = k.MD();
    const std::vector<std::string>& jahre = k.MDJahre();
    const std::string ziel = k.Verzeichnis() + "/md_jahre_verbunden.md";
    const TMessung m = MissGetrennt(
        [&](std::string& text) {
            // The clock has stopped when this returns, so building the text does not lengthen the
            // reported time.
            const TErgebnis r = LaufMDJoin(jahre, ziel);
            text = JoinText(jahre, ziel, r);
            return r;
        },
        k.Laeufe());
    const bool gleich = m.Ok && m.Ergebnis.Fehler == 0 && GleicheBytes(ziel, md.Pfad);
    // The same join of three years: its peak must not be smaller.
    const std::vector<std::string> drei(jahre.begin(), jahre.begin() + 3);
    // Writes to the same target as the full join, so it must stay behind the byte comparison
    // above. One run is enough, as only its peak memory and success are used.
    const TMessung m3 = MissGetrennt([&] { return LaufMDJoin(drei, ziel); }, 1);
    std::string d = m.Text + (gleich ? "; equal to the 30-year file byte for byte"
                                     : "; NOT equal to the 30-year file");
    char z[96];
    // Converts units of 1024 bytes into decimal megabytes: 10000 becomes 10.24 and prints as 10.2
    // MB.
    std::snprintf(z, sizeof z, "; 3 files: peak RSS %.1f MB", static_cast<double>(m3.PeakKB) * 1024 / 1e6);
    d += z;
    return Bericht("md-join", m, static_cast<double>(md.Werte), "values", static_cast<double>(md.Bytes),
                   0.8, gleich && m3.Ok && m3.Ergebnis.Fehler == 0, d);
}

int Datei(const std::vector<std::string>& argumente, const TOptionen&, int laeufe) {
    // The last argument is the target and all before it are sources. The minimum of 3 arguments
    // guarantees at least two files to join.
    const std::vector<std::string> quellen(argumente.begin(), argumente.end() - 1);
    const std::string& ziel = argumente.back();
    // All sources are checked before the header is printed, so one missing file stops the call
    // before any run.
    for (const auto& q : quellen)
        if (!QuelleDa(q)) return 1;
    Kopfzeile(laeufe);
    const TMessung m = MissGetrennt(
        [&](std::string& text) {
            const TErgebnis r = LaufMDJoin(quellen, ziel);
            text = JoinText(quellen, ziel, r);
            return r;
        },
        laeufe);
    // The sources' total size serves both as the amount of work and as the file size, so no
    // separate count of lines is needed.
    double bytes = 0;
    for (const auto& q : quellen) bytes += static_cast<double>(Groesse(q));
    Bericht("md-join", m, bytes, "bytes", bytes, 0, true, m.Text);
    std::printf("             target: %s\n",
                m.Ok && m.Ergebnis.Fehler == 0 ? ziel.c_str() : "(none)");
    return m.Ok && m.Ergebnis.Fehler == 0 ? 0 : 1;
}

// The maximum is one more than the join limit because the target counts as an argument too. Both
// inputs are requested: the yearly files as sources, the whole file for the comparison. The help
// texts take the limit from the same constant and so follow it when it changes.
const TFallRegistrierung kFall({
    .Name = "md-join",
    .Reihenfolge = 50,
    .Generiert = {.Hilfe = "that MD file split into 30 one-year MD files and joined again, "
                           "byte for byte the same",
                  .Eingaben = kEingabeMD | kEingabeMDJahre,
                  .Lauf = Generiert},
    .Datei = {.Argumente = "SOURCE... TARGET",
              .MinArgumente = 3,
              .MaxArgumente = 1 + kMaxJoinDateien,
              .ArgumentFehler = "takes 2 to " + std::to_string(kMaxJoinDateien) +
                                " SOURCEs and a TARGET",
              .Hilfe = "joins 2.." + std::to_string(kMaxJoinDateien) +
                       " MD files into TARGET as \"n MD-Dateien zusammenfuegen\" does, every "
                       "overlap/gap dialog answered \"Fortfahren\" (its default)",
              .Lauf = Datei},
});

}  // namespace
