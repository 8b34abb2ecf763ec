/*
 * Turns a yield or a depth into a model rain and writes it as an MD file. BerechneRegenreihe
 * checks the inputs, fixes yield and depth through the time factor, fills the arrays from index 1
 * to K and shapes the rain by type. All its results live in TRegenreihe, which
 * ModellregenKommentare, ModellregenMemo and WriteModellregenMD then read. So a computation has to
 * come first, then the comment lines, the memo built from them, and last the writing, which takes
 * start time and header data from that memo.
 */
#include "evaluation/regenreihe.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/cp1252.h"
#include "foundation/strings.h"

namespace px {

namespace {

constexpr double kMmProSpende = 0.006;   // 60 / 10000: l/(s*ha) over one minute in mm

// The whole part of an edit's value, or -1 when it lies far outside any range
// (an int would overflow).
int GanzerTeil(double v) {
    // Written as a negation so that NaN, for which both comparisons are false, gives -1 too. As -1
    // lies below both minima, the caller's range check refuses it.
    if (!(v > -1e6 && v < 1e6)) return -1;
    return static_cast<int>(std::trunc(v));
}

std::string Komma(double x, int breite, int stellen) { return PunktZuKomma(FestText(x, breite, stellen)); }

}  // namespace

double Potenz(std::int32_t& fehler, double basis, double exponent) {
    fehler = 0;
    // The logarithm below needs a positive base; the flag tells this 0 from a computed one.
    if (basis <= 0) {
        fehler = 1;
        return 0;
    }
    return std::exp(exponent * std::log(basis));
}

double ZeitBeiwert(int dauer, bool exakt, std::int32_t& fehler, double haeufigkeit) {
    fehler = 0;
    double phi;
    // The formula alone gives 0.631 * 38 / 24 = 0.99908 here, so r(15, 1) would not come back
    // unchanged as its own yield.
    if (exakt && dauer == 15 && haeufigkeit == 1.0)
        phi = 1.0;
    else
        phi = (1 / Potenz(fehler, haeufigkeit, 0.25) - 0.369) * 38 / (dauer + 9);
    // After a failed power phi holds a division by 0, so it is dropped for 0.
    return fehler != 0 ? 0 : phi;
}

double NSummeAusText(std::string_view text) {
    double v = 0;
    // A minus sign survives the filter, so a negative depth reaches the check in
    // BerechneRegenreihe instead of turning positive.
    if (!ValFloat(KommaZuPunkt(NurZahlZeichen(text)), v) || !std::isfinite(v)) return 0;
    return v;
}

// Integer form of rounding up: 6 intervals give 2, 7 give 3.
int EulerUmkehrLaenge(int anzahlIntervalle) { return anzahlIntervalle / 3 + (anzahlIntervalle % 3 != 0); }

std::string RegenreiheMeldung(const TRegenreiheErgebnis& e) {
    switch (e.Status) {
        case TRegenreiheStatus::KeinVielfaches:
            return "Regendauer muss ein Vielfaches\rder Intervallbreite sein.\r";
        case TRegenreiheStatus::ZuVieleATV:
            // The literal is split after \xF6 because the "c" that follows would be read as a
            // further hex digit.
            return "Im Modus ATV-A118 sind h\xF6" "chstens 36 Dauerstufen m\xF6glich.";
        case TRegenreiheStatus::NegativeNSumme:
            return "Die N-Summe der Dauerstufe " + std::to_string(e.NegativeDauerstufe) +
                   " min ist negativ.";
        case TRegenreiheStatus::FallendeNSumme:
            return "Die N-Summe der Dauerstufe " + std::to_string(e.FallendeDauerstufe) +
                   " min ist kleiner als die der Dauerstufe " + std::to_string(e.VorigeDauerstufe) +
                   " min.";
        default: return {};
    }
}

std::string GueltigkeitsMeldung() {
    return std::string("G\xFCltigkeitsbereich nicht eingehalten.\r0,05 <= n <= 4\r") +
           "T <= 150 [min]\r";
}

TRegenreiheErgebnis BerechneRegenreihe(TRegenreihe& s, const TRegenreiheEingabe& e) {
    TRegenreiheErgebnis erg;
    const int dauer = GanzerTeil(e.Regendauer);
    const int dt = GanzerTeil(e.Intervallbreite);
    // Checked before anything is divided by dt or indexed by D div dt.
    if (dauer < kRegendauerMin || dauer > kRegendauerMax || dt < kIntervallbreiteMin ||
        dt > kIntervallbreiteMax) {
        erg.Status = TRegenreiheStatus::Bereich;
        return erg;
    }
    if (dauer % dt != 0) {
        erg.Status = TRegenreiheStatus::KeinVielfaches;
        return erg;
    }

    // Worked on a copy: a refusal further down keeps every old value.
    TRegenreihe n = s;
    n.Haeufigkeit = e.Haeufigkeit;
    n.Spende15 = e.Spende15;
    n.NSumme = e.NSumme;
    n.Regendauer = dauer;
    n.Intervallbreite = dt;
    n.NMassgebend = e.NMassgebend ? 1 : 0;
    n.RegenTyp = e.RegenTyp;

    n.PhiD = ZeitBeiwert(dauer, true, n.PotenzFehler, n.Haeufigkeit);
    // The given quantity fixes the other one. With D = 15, n = 1 and r = 100, phi is 1 and N = 100
    // * 60 * 15 / 10000 = 9 mm; N = 9 leads back to r = 100. For n above about 54 phi is negative,
    // and a given N then yields r = 0, which the next check turns away.
    if (n.NMassgebend == 1)
        n.Spende15 = n.PhiD > 0 ? 10000 * n.NSumme / (60.0 * dauer * n.PhiD) : 0;
    else
        n.NSumme = n.PhiD * n.Spende15 * 60 * dauer / 10000;

    // The one early exit that still stores the copy: the new parameters are taken, while the
    // arrays, the interval count and the total are still the old ones. The negated comparisons
    // catch NaN as well.
    if (n.PotenzFehler != 0 || !(n.Haeufigkeit > 0) || !(n.Spende15 > 0)) {
        erg.Status = TRegenreiheStatus::NichtBerechnet;
        s = n;
        return erg;
    }

    // Durations and yields.
    const int k = dauer / dt;
    n.AnzahlIntervalle = k;
    for (int i = 1; i <= k; ++i) {
        n.Dauerstufen[i] = i * dt;
        n.Spenden[i] = ZeitBeiwert(n.Dauerstufen[i], true, n.PotenzFehler, n.Haeufigkeit) * n.Spende15;
    }
    erg.Gueltigkeitshinweis = n.Haeufigkeit < 0.05 || dauer > 150;

    // Total depth.
    if (e.ATV) {
        if (k > kTabellenIntervalle) {
            erg.Status = TRegenreiheStatus::ZuVieleATV;
            return erg;
        }
        // Clears depths left from a longer earlier run and keeps entry 0 at 0, which the first
        // interval's difference below subtracts.
        n.NSummen.fill(0);
        n.Gesamtsumme = 0;
        for (int i = 1; i <= k; ++i) {
            const std::size_t t = static_cast<std::size_t>(i - 1);
            // A missing text counts as 0, so a gap after a positive depth ends as FallendeNSumme.
            n.NSummen[i] = t < e.NSummenTexte.size() ? NSummeAusText(e.NSummenTexte[t]) : 0;
            if (n.NSummen[i] < 0) {
                erg.Status = TRegenreiheStatus::NegativeNSumme;
                erg.NegativeDauerstufe = n.Dauerstufen[i];
                return erg;
            }
            // A depth grows with the duration: a smaller one would give a
            // negative interval depth.
            if (i > 1 && n.NSummen[i] < n.NSummen[i - 1]) {
                erg.Status = TRegenreiheStatus::FallendeNSumme;
                erg.FallendeDauerstufe = n.Dauerstufen[i];
                erg.VorigeDauerstufe = n.Dauerstufen[i - 1];
                return erg;
            }
            if (n.NSummen[i] > n.Gesamtsumme) n.Gesamtsumme = n.NSummen[i];
        }
        n.NSumme = n.Gesamtsumme;
    } else {
        n.Gesamtsumme = kMmProSpende * n.Spenden[k] * k * dt;
    }

    // Model rain.
    for (int i = 1; i <= k; ++i) {
        if (n.RegenTyp == kRegenTypBlock)
            n.Modellregen[i] = n.Gesamtsumme / k;
        else if (e.ATV)
            n.Modellregen[i] = n.NSummen[i] - n.NSummen[i - 1];
        else if (i == 1)
            n.Modellregen[i] = kMmProSpende * n.Spenden[1] * dt;
        else
            n.Modellregen[i] = kMmProSpende * (n.Spenden[i] * i * dt - n.Spenden[i - 1] * (i - 1) * dt);
    }
    if (n.RegenTyp == kRegenTypEuler2) {
        const int m = EulerUmkehrLaenge(k);
        // With 12 intervals m is 4, and the order becomes 4, 3, 2, 1, 5, ..., 12; the total is
        // unchanged. Up to 3 intervals m is 1 and nothing moves.
        for (int a = 1, b = m; a < b; ++a, --b) std::swap(n.Modellregen[a], n.Modellregen[b]);
    }
    s = n;
    return erg;
}

std::array<std::string, 3> ModellregenKommentare(const TRegenreihe& s,
                                                 const std::string& programmDatei,
                                                 const std::string& version) {
    std::array<std::string, 3> z;
    z[0] = s.RegenTyp == kRegenTypEuler1   ? "Modellregen Euler-Typ 1"
           : s.RegenTyp == kRegenTypEuler2 ? "Modellregen Euler-Typ 2"
                                           : "Blockregen";
    z[1] = "r=" + Komma(s.Spende15, 6, 2) + " l/(s*ha); n=" + Komma(s.Haeufigkeit, 4, 2) +
           "; N=" + Komma(s.NSumme, 5, 2) + " mm; D=" + std::to_string(s.Regendauer) +
           " min; dt=" + std::to_string(s.Intervallbreite) + " min";
    z[2] = "generiert durch " + AnsiPfad(programmDatei) + " " + version;
    return z;
}

TMDMemo ModellregenMemo(const TRegenreihe& s, const TModellregenAusgabe& a,
                        const std::array<std::string, 3>& kommentare) {
    TMDMemo m;
    m.NullSaetze = a.NullSaetze;
    m.QuellIntervall = m.ZielIntervall = s.Intervallbreite;
    m.Anfang = a.Start;
    m.Anfang.Sekunde = 0;
    // Copied after the seconds are cleared, so that the end falls on a whole minute too.
    m.Ende = m.Anfang;
    AddMinuten(s.Regendauer, m.Ende);
    m.Aufloesung = s.Intervallbreite > 15 ? 10 : 100;
    m.Station = a.Station;
    m.Name = a.Name;
    m.Kennung = a.Kennung;
    m.X = a.X;
    m.Y = a.Y;
    m.Z = a.Z;
    for (std::size_t i = 0; i < kommentare.size(); ++i) m.Zeilen[i] = kommentare[i];
    return m;
}

// Such depths can come out of a computation: with the yield given and n above about 54 the time
// factor is negative, and the depths with it.
bool ModellregenNegativ(const TRegenreihe& s) {
    for (int i = 1; i <= s.AnzahlIntervalle && i < static_cast<int>(s.Modellregen.size()); ++i)
        if (s.Modellregen[i] < 0) return true;
    return false;
}

int WriteModellregenMD(const std::string& ziel, const TRegenreihe& s, TMDMemo& memo) {
    // Tested before the target is created, so a refusal does not touch an existing file.
    if (ModellregenNegativ(s)) return kModellregenNegativ;
    TextWriter f;
    if (!f.Create(ziel)) return kWriteMDFehlerSchreiben;
    TDatumZeit zeit = memo.Anfang;
    double wert = 0;
    int fehler = WriteMD(f, 1, zeit, wert, memo);
    const int k = std::min(s.AnzahlIntervalle, static_cast<int>(s.Modellregen.size()) - 1);
    for (int i = 1; i <= k && fehler == 0; ++i) {
        // The time moves on before the write: a start at 00:00 with dt = 5 stamps the first amount
        // 00:05.
        AddMinuten(s.Intervallbreite, zeit);
        wert = s.Modellregen[static_cast<std::size_t>(i)];
        fehler = WriteMD(f, 2, zeit, wert, memo);
    }
    // The closing call with 3 is made only when the head (1) and all amounts (2) went through; the
    // first error is the one returned.
    if (fehler == 0) {
        wert = 0;
        fehler = WriteMD(f, 3, zeit, wert, memo);
    }
    if (fehler != 0) {
        f.Discard();
        return fehler;
    }
    // A failure that shows only on closing is still reported, so 0 means the file was closed
    // successfully.
    return f.Close() ? 0 : kWriteMDFehlerUnvollstaendig;
}

}  // namespace px
