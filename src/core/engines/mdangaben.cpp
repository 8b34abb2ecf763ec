/*
 * Turns the dialog's texts and item indices into header data and options without refusing input:
 * long station and name texts are cut, unreadable numbers and unknown indices fall back to
 * defaults. ToMDLesen applies the single-field rules to a whole input and keeps nothing between
 * calls.
 */
#include "engines/mdangaben.h"

#include <algorithm>
#include <cmath>

#include "foundation/strings.h"

namespace px {

namespace {

std::string Hoechstens(std::string s, std::size_t n) {
    if (s.size() > n) s.resize(n);
    return s;
}

}  // namespace

std::string ToMDStation(std::string_view text) {
    // Trimming comes before the cut, so leading blanks use up none of the five places.
    return Hoechstens(TrimLR(text), kToMDStationLaenge);
}

std::string ToMDName(std::string_view text) { return Hoechstens(TrimLR(text), kToMDNameLaenge); }

double ToMDKoordinate(std::string_view text) {
    // ValFloat leaves the readable leading part in v when characters follow it.
    double v = 0.0;
    // The success flag is ignored on purpose: "12,5 m" becomes "12.5m" and still gives 12.5.
    ValFloat(KommaZuPunkt(DelBlanks(text)), v);
    return std::isfinite(v) ? v : 0.0;
}

std::string ToMDKennung(int koordIndex) {
    static const char* const kKennung[kToMDKoordSysteme] = {"GKK", "ORT", "GEO"};
    return koordIndex >= 0 && koordIndex < kToMDKoordSysteme ? kKennung[koordIndex] : kKennung[0];
}

std::int32_t ToMDIntervall(int intervallIndex) {
    static constexpr std::int32_t kMinuten[kToMDIntervalle] = {1, 2, 5, 10, 15, 20, 30};
    return intervallIndex >= 0 && intervallIndex < kToMDIntervalle ? kMinuten[intervallIndex] : 1;
}

TToMDErgebnis ToMDLesen(const TToMDEingabe& e) {
    TToMDErgebnis r;
    TMD_Kopf& k = r.Kopf;
    k.Station = ToMDStation(e.Station);
    k.Name = ToMDName(e.Name);
    // Unlike station and name, comments are not shortened here.
    for (std::size_t i = 0; i < e.Kommentar.size(); ++i) k.Zeilen[i] = TrimLR(e.Kommentar[i]);
    k.Kennung = ToMDKennung(e.KoordIndex);
    k.X = ToMDKoordinate(e.X);
    k.Y = ToMDKoordinate(e.Y);
    k.Z = ToMDKoordinate(e.Z);
    r.Intervall = ToMDIntervall(e.IntervallIndex);
    k.Intervall = r.Intervall;
    k.Aufloesung = 0;
    // 0 becomes 1, 500 becomes 300.
    r.NAufteilung = std::clamp(e.NAufteilung, kToMDNAufteilungMin, kToMDNAufteilungMax);
    r.Nullsaetze = e.Nullsaetze;
    r.NegativIstAusfall = e.NegativIstAusfall;
    return r;
}

}  // namespace px
