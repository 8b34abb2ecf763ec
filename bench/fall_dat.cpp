// dat-to-md and dat-link: the Thies DAT commands without their windows. One
// DAT file through the column engine into a 5-minute MD file, or ten yearly
// files handed over out of order, period reads, checks, sort and the join
// into the temporary file first; on generated data or on given files.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bericht.h"
#include "engines/datmd.h"
#include "engines/filezeitrec.h"
#include "engines/spalten.h"
#include "fall.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace {

using namespace px;
using namespace px::bench;

// One run of a DAT command: one source converted, or several joined into a
// temporary file beside Ziel first (the tool without a DAT folder). Zahl:
// source sum, start and end of the data, junctions passed over; Teil:
// seconds up to the conversion (period reads, checks, join), seconds of the
// conversion.
struct TDatLauf {
    // One entry selects the direct conversion in LaufDat, more entries the join. The paths keep
    // the order in which they were handed over, and the run sorts its own records instead.
    std::vector<std::string> Quellen;
    std::string Ziel;
    TKonvOptionen Opt;
    TMD_Kopf Kopf;
};

// Where a fault lies, as the tool names it: "file F, line N; hint".
std::string OrtText(const TFehlerOrt& ort) {
    std::string t;
    if (!ort.Datei.empty()) t += "file " + ort.Datei;
    if (ort.Zeile > 0) t += ", line " + std::to_string(ort.Zeile);
    if (!ort.Hinweis.empty()) t += (t.empty() ? "" : "; ") + Utf8(ort.Hinweis);
    return t.empty() ? t : "; " + t;
}

// A single source is probed for its period and converted directly; several go through period
// reads, checks, sort and join. The text pointer may be null, and then the report is not handed
// back.
TErgebnis LaufDat(const TDatLauf& l, std::string* text) {
    TErgebnis r;
    std::string bericht;
    const auto a = Uhr::now();
    TDatumZeit start{}, ende{};
    // Every stop before the conversion leaves through here with the fault and the time spent so
    // far. The packed period is not set on this way out, which GegebeneDat shows as "no period".
    auto ende_ = [&](int fehler, const std::string& was) {
        r.Fehler = fehler;
        r.Sekunden = Sekunden(a, Uhr::now());
        if (text) *text = bericht + "             stopped: " + was + "\n";
        return r;
    };
    // SetzeDatOptionen works on a copy, because l is const and the same l serves each measured
    // run.
    TKonvOptionen opt = l.Opt;
    SetzeDatOptionen(opt, opt.Intervall);
    double summe = 0;
    std::string protokoll;
    // The mark b divides the time into preparation and conversion. It starts equal to a and moves
    // when the conversion begins, so the two parts add up to the total.
    auto b = a;
    if (l.Quellen.size() == 1) {
        const std::string& quelle = l.Quellen[0];
        if (!ReadDATZeitraum(quelle, start, ende)) return ende_(kDatFehlerZeitraum, "no period in " + quelle);
        b = Uhr::now();
        // A fault of the conversion itself does not return early: the period is known by then, and
        // the times are still reported beside r.Fehler.
        ConvertAsciiToMD(quelle, l.Ziel, DatEngineOptionen(opt), l.Kopf, summe, r.Fehler);
    } else {
        // Each record starts with its path and empty times; the period reads have to fill these
        // before the checks and the sort can use them.
        std::vector<TFileZeitRec> q;
        for (const std::string& n : l.Quellen) q.push_back({n, {}, {}});
        std::string pfad;
        if (const int f = LiesDatZeitraeume(q, pfad)) return ende_(f, "no period in " + pfad);
        // Both checks name the faulty file by its index in q, so the message has to be built
        // before SortDatDateien changes the order.
        TDatPruefung p = CheckDatZeiten(q);
        if (p.Fehler != 0) return ende_(p.Fehler, q[p.Index].FileName + ": " + p.Text);
        p = CheckDatDauer(q);
        if (p.Fehler != 0) return ende_(p.Fehler, q[p.Index].FileName + " does not end after it starts");
        SortDatDateien(q);
        start = q.front().Start;
        ende = q.front().Ende;
        // The file that starts last need not end last, so the end is searched over all records.
        // With A from January to December and B from March to June, the period ends with A in
        // December.
        for (const TFileZeitRec& x : q)
            if (IsSpaeter(x.Ende, ende)) ende = x.Ende;
        TDatZuMDRueckruf rueckruf;
        // Returning true lets the join go on past the junction. It is counted as well, since
        // FallDat accepts the generated yearly files only with a count of 0.
        rueckruf.Naht = [&](const TDatNaht& n) {
            ++r.Zahl[3];
            bericht += "             junction " + n.Name1 + " -> " + n.Name2 + ": " + Utf8(n.Label1) +
                       "; " + Utf8(n.Label6) + "; passed over\n";
            return true;
        };
        // This flag tells a fault of the join from one of the conversion: the first ends the run
        // through ende_, the second keeps its times and adds a fault line to the report.
        bool konvertiert = false;
        rueckruf.BeiKonvertierung = [&](const std::string&) {
            konvertiert = true;
            b = Uhr::now();
        };
        const TDatZuMDErgebnis e =
            DatDateienZuMD(q, l.Ziel, {}, DatEngineOptionen(opt), l.Kopf, rueckruf);
        // Entry i of e.Uebersprungen belongs to q[i] in the sorted order, not to the order of
        // l.Quellen.
        for (std::size_t i = 0; i < q.size(); ++i)
            if (e.Uebersprungen[i] > 0)
                bericht += "             " + DateiName(q[i].FileName) + ": " +
                           std::to_string(e.Uebersprungen[i]) + " records read twice, passed over\n";
        if (e.Fehler != 0 && !konvertiert) return ende_(e.Fehler, "before the conversion" + OrtText(e.Ort));
        r.Fehler = e.Fehler;
        summe = e.QuellSumme;
        protokoll = e.Protokoll.empty() ? std::string("(none)") : e.Protokoll;
        if (e.Fehler != 0) bericht += "             fault" + OrtText(e.Ort) + "\n";
    }
    // The clock stops here, so that building the report text does not count as conversion time.
    const auto c = Uhr::now();
    r.Sekunden = Sekunden(a, c);
    r.Teil[0] = Sekunden(a, b);
    r.Teil[1] = Sekunden(b, c);
    r.Zahl[0] = summe;
    r.Zahl[1] = Packe(start);
    r.Zahl[2] = Packe(ende);
    if (text) {
        // The direct conversion hands back no protocol name, so it is derived from source and
        // target; after a join the name comes from the result.
        if (l.Quellen.size() == 1) protokoll = ProtokollName(l.Quellen[0], l.Ziel);
        *text = bericht + "             protocol: " + protokoll + "\n";
    }
    return r;
}

// Name is cleared explicitly, so that a preset of the header type cannot reach the MD file.
TMD_Kopf DatKopf(const std::string& station) {
    TMD_Kopf kopf;
    kopf.Station = station;
    kopf.Name.clear();
    kopf.Aufloesung = 0;   // as the MD-output dialog gives it
    return kopf;
}

// Runs the command on generated files and holds the result against what the generator knows: the
// rain sum, the exact period and the absence of junctions.
bool FallDat(const char* name, const std::vector<TEingabe>& quellen, const std::string& verzeichnis,
             int laeufe, double ziel) {
    TDatLauf l;
    std::uint64_t zeilen = 0, bytes = 0;
    std::int64_t soll = 0;
    for (const TEingabe& e : quellen) {
        l.Quellen.push_back(e.Pfad);
        zeilen += e.Zeilen;
        bytes += e.Bytes;
        // The expected sum is added up in whole hundredths, which stays exact, and becomes
        // millimetres only once, below.
        soll += e.SummeHundertstel;
    }
    l.Ziel = verzeichnis + "/" + name + ".md";
    l.Opt.Intervall = 5;
    l.Kopf = DatKopf("BNCH");
    const TMessung m = MissGetrennt([&] { return LaufDat(l, nullptr); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    // The MD sum is read back from the written file. It therefore checks the output itself and not
    // only the sum the engine reports for its source.
    const double md = m.Ok ? ReadMDSumme(l.Ziel) : 0.0;
    const double generiert = static_cast<double>(soll) / 100;
    char d[400];
    std::snprintf(d, sizeof d,
                  "%zu file%s, %llu lines; error %d; %s to %s; %.3f s before the conversion, "
                  "%.3f s converting; sums: source %.2f mm, MD %.2f mm, generated %.2f mm",
                  quellen.size(), quellen.size() == 1 ? "" : "s", static_cast<unsigned long long>(zeilen),
                  r.Fehler, Zeittext(r.Zahl[1]).c_str(), Zeittext(r.Zahl[2]).c_str(), r.Teil[0],
                  r.Teil[1], r.Zahl[0], md, generiert);
    // A line's time closes its minute, so the data run from one minute after the starting point up
    // to midnight of the end year: 01.01.2010 00:01 to 01.01.2020 00:00.
    TDatumZeit ende{1, 1, kZehnJahreEndeJahr, 0, 0, 0};
    TDatumZeit anfang = kZehnJahreAnfang;
    NaechsteMinute(anfang);
    const bool ok = r.Fehler == 0 && Gleich(r.Zahl[0], generiert) && Gleich(md, generiert) &&
                    r.Zahl[1] == Packe(anfang) && r.Zahl[2] == Packe(ende) && r.Zahl[3] == 0;
    return Bericht(name, m, static_cast<double>(zeilen), "lines", static_cast<double>(bytes), ziel,
                   ok, d);
}

// dat-to-md SOURCE... TARGET and dat-link SOURCE SOURCE... TARGET, with the
// defaults of the tools' dialogs.
int GegebeneDat(const char* fall, const std::vector<std::string>& argumente, const TOptionen& o,
                int laeufe) {
    TDatLauf l;
    // The last argument is the target. MinArgumente in the registrations ensures at least one
    // source before it, so end() - 1 is valid.
    l.Quellen.assign(argumente.begin(), argumente.end() - 1);
    l.Ziel = argumente.back();
    const int intervall = o.Zahl("--interval");
    bool erlaubt = false;
    // The option table only limits the number to 0 to 1440; the real choice is made here. An
    // interval of 60 passes the table and ends here with exit code 2.
    for (int m : {1, 2, 5, 10, 15, 20, 30}) erlaubt = erlaubt || intervall == m;
    if (!erlaubt) {
        Fehler("--interval: 1, 2, 5, 10, 15, 20 or 30 minutes");
        return 2;
    }
    for (const std::string& q : l.Quellen)
        if (!QuelleDa(q)) return 1;
    l.Opt.Intervall = intervall;
    l.Opt.SekundenRundung = o.Zahl("--rounding");
    l.Opt.AusfallWerte = o.Zahl("--outage") != 0;
    l.Opt.TrennerZusammenfassen = o.Zahl("--merge");
    l.Kopf = DatKopf(o.Text("--station"));
    // Lines and bytes are counted outside the measured run, so this extra reading does not enter
    // its times.
    std::uint64_t zeilen = 0, bytes = 0;
    for (const std::string& q : l.Quellen) {
        zeilen += ZaehleZeilen(q);
        bytes += Groesse(q);
    }
    Kopfzeile(laeufe);
    const TMessung m = MissGetrennt([&](std::string& text) { return LaufDat(l, &text); }, laeufe);
    const TErgebnis& r = m.Ergebnis;
    const bool gelungen = m.Ok && r.Fehler == 0;
    const std::string zeitraum = r.Zahl[1] != 0
                                     ? Zeittext(r.Zahl[1]) + " to " + Zeittext(r.Zahl[2])
                                     : std::string("no period");
    char d[400];
    // The target is summed only after a successful run, because after a fault it need not hold
    // this run's result.
    std::snprintf(d, sizeof d,
                  "%zu file%s; error %d; %s; %.3f s before the conversion, %.3f s converting; "
                  "sums: source %.2f mm, MD %.2f mm",
                  l.Quellen.size(), l.Quellen.size() == 1 ? "" : "s", r.Fehler, zeitraum.c_str(),
                  r.Teil[0], r.Teil[1], r.Zahl[0], gelungen ? ReadMDSumme(l.Ziel) : 0.0);
    // Given files have no known sum or period to compare with, so the check is passed as true and
    // the goal as 0.
    Bericht(fall, m, static_cast<double>(zeilen), "lines", static_cast<double>(bytes), 0, true, d);
    std::fputs(m.Text.c_str(), stdout);
    std::printf("             MD file: %s\n", gelungen ? l.Ziel.c_str() : "(none)");
    return gelungen ? 0 : 1;
}

bool GeneriertGanz(TKontext& k) {
    return FallDat("dat-to-md", {k.DatGanz()}, k.Verzeichnis(), k.Laeufe(), 1.0);
}

// The yearly files handed over out of order, as a user may pick them.
bool GeneriertJahre(TKontext& k) {
    const std::vector<TEingabe>& jahre = k.DatJahre();
    std::vector<TEingabe> gemischt;
    // Each index from 0 to 9 occurs once, and neither the first nor the last file stands in its
    // place, so a missing sort would show in the period. Indices beyond the list are skipped.
    for (std::size_t i : {7, 2, 9, 0, 5, 3, 8, 1, 6, 4})
        if (i < jahre.size()) gemischt.push_back(jahre[i]);
    return FallDat("dat-link", gemischt, k.Verzeichnis(), k.Laeufe(), 1.5);
}

// Both commands share one path, and the number of sources decides, not the name: dat-to-md with
// two sources joins them first, just as dat-link does.
int DateiGanz(const std::vector<std::string>& argumente, const TOptionen& o, int laeufe) {
    return GegebeneDat("dat-to-md", argumente, o, laeufe);
}

int DateiJahre(const std::vector<std::string>& argumente, const TOptionen& o, int laeufe) {
    return GegebeneDat("dat-link", argumente, o, laeufe);
}

// The options of both commands on given files: the dialogs' defaults.
std::vector<TOption> DatOptionen() {
    // GegebeneDat fetches the values by these names, so a renamed option has to change there too.
    // The station is text, which keeps the zeros of "000".
    return {{.Name = "--interval", .Wert = "N", .Vorgabe = "1",
             .Hilfe = "MD interval 1, 2, 5, 10, 15, 20 or 30 minutes",
             .Ganzzahl = true, .Min = 0, .Max = 1440},
            {.Name = "--station", .Wert = "S", .Vorgabe = "000", .Hilfe = "station code"},
            {.Name = "--rounding", .Wert = "N", .Vorgabe = "1",
             .Hilfe = "seconds 0 cut, 1 round, 2 up", .Ganzzahl = true, .Min = 0, .Max = 2},
            {.Name = "--outage", .Wert = "0|1", .Vorgabe = "1",
             .Hilfe = "1: negative amounts mark outages", .Ganzzahl = true, .Min = 0, .Max = 1},
            {.Name = "--merge", .Wert = "0|1", .Vorgabe = "1",
             .Hilfe = "1: a run of blanks counts as one", .Ganzzahl = true, .Min = 0, .Max = 1}};
}

// The upper limit is the sources plus one for the target. The 51 in the messages is written out
// and has to follow kMaxDatDateien.
const TFallRegistrierung kGanz({
    .Name = "dat-to-md",
    .Reihenfolge = 12,
    .Generiert = {.Hilfe = "\"1x DAT ---> 1x MD\" on the ten years as DAT lines "
                           "('1 0.05 01.01.10 00:01:00', 137 MB) into a 5-minute MD file",
                  .Eingaben = kEingabeDat,
                  .Lauf = GeneriertGanz},
    .Datei = {.Argumente = "SOURCE... TARGET",
              .MinArgumente = 2,
              .MaxArgumente = 1 + kMaxDatDateien,
              .ArgumentFehler = "takes 1 to 51 SOURCEs and a TARGET",
              .Hilfe = "converts a Thies DAT file into the MD file TARGET as \"1x DAT ---> 1x MD\" "
                       "does (several are joined first, as dat-link):",
              .Optionen = DatOptionen(),
              .Lauf = DateiGanz},
});

// Three arguments are the least here: two sources, without which there is nothing to join, and the
// target.
const TFallRegistrierung kJahre({
    .Name = "dat-link",
    .Reihenfolge = 14,
    .Generiert = {.Hilfe = "\"n x DAT ---> 1 x MD\" on the same data as ten yearly files "
                           "handed over out of order: period reads, checks, sort, join, conversion",
                  .Eingaben = kEingabeDat,
                  .Lauf = GeneriertJahre},
    .Datei = {.Argumente = "SOURCE SOURCE... TARGET",
              .MinArgumente = 3,
              .MaxArgumente = 1 + kMaxDatDateien,
              .ArgumentFehler = "joins 2 to 51 SOURCEs into a TARGET",
              .Hilfe = "joins 2 to 51 DAT files in time order first as \"n x DAT ---> 1 x MD\" "
                       "does (temporary file TmpDAT_n.$$$ beside TARGET, the protocol beside the "
                       "earliest source; every overlap or gap of more than a day is reported and "
                       "passed over, records read out twice are skipped):",
              .Optionen = DatOptionen(),
              .Lauf = DateiJahre},
});

}  // namespace
