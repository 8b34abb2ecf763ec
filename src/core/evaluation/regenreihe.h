// Design rain for urban drainage: from a rain yield r(15, 1) or a depth N, a
// frequency n and a duration D, Reinhold's time factor gives the yields of
// the durations dt, 2dt, ..., D, the total depth and a model rain of one of
// three types (block, Euler type 1, Euler type 2) as depths per interval of
// width dt. In the ATV-A 118 mode the cumulative depths per duration are typed
// in and take the place of Reinhold's factor.
//
// Units: yields in l/(s*ha), depths in mm, durations in minutes, n per year.
// A yield r over t minutes gives r * 60 * t / 10000 mm (0.006 = 60 / 10000).
//
// TRegenreihe is the window's state: a computation that is refused leaves it
// as it was, so the old results stay on screen and in any file written later.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/mdwriter.h"

namespace px {

// Limits of the inputs: at most 180 intervals, so the arrays of 256 entries
// (index 0 holds no interval) always suffice.
inline constexpr int kRegendauerMin = 1;
inline constexpr int kRegendauerMax = 180;
inline constexpr int kIntervallbreiteMin = 1;
inline constexpr int kIntervallbreiteMax = 60;
// Intervals the result table shows, and the most the ATV-A 118 mode takes
// (its depths are typed into that table).
inline constexpr int kTabellenIntervalle = 36;

inline constexpr int kRegenTypBlock = 0;
inline constexpr int kRegenTypEuler1 = 1;
inline constexpr int kRegenTypEuler2 = 2;

// base to the power of exponent; a base <= 0 gives 0 and sets fehler to 1.
double Potenz(std::int32_t& fehler, double basis, double exponent);

// Reinhold's time factor phi(T, n) = 38 / (T + 9) * (n^(-1/4) - 0.369); with
// `exakt`, T = 15 and n = 1 give 1 exactly. n <= 0 gives 0 and sets fehler.
double ZeitBeiwert(int dauer, bool exakt, std::int32_t& fehler, double haeufigkeit);

// A depth typed into the table: everything but "+", ",", "-", "." and digits
// dropped, "," read as "."; the whole text converted, 0 when it does not.
double NSummeAusText(std::string_view text);

// The Euler type 2 reverses the first m intervals: m = round(K / 3 + 0.4),
// which is K div 3, plus 1 whenever K mod 3 is not 0.
int EulerUmkehrLaenge(int anzahlIntervalle);

struct TRegenreihe {
    double Spende15 = 100;      // r(D=15, n=1)
    double NSumme = 0;          // depth N of duration D
    double Haeufigkeit = 1.0;   // n
    std::uint8_t NMassgebend = 0;   // 1: N is given, 0: r is
    int Regendauer = 15;        // D
    int Intervallbreite = 5;    // dt
    int RegenTyp = kRegenTypBlock;
    double Gesamtsumme = 0;     // total depth of the model rain
    std::array<int, 256> Dauerstufen{};        // t(i) = i * dt
    std::array<double, 256> Spenden{};         // r(i)
    std::array<double, 256> NSummen{};         // N(i) typed in (ATV-A 118 mode)
    std::array<double, 256> Modellregen{};     // h(i)
    int AnzahlIntervalle = 0;   // K = D div dt
    std::int32_t PotenzFehler = 0;
    double PhiD = 0;            // Reinhold factor of D
};

// What the window's inputs hold when a computation starts.
struct TRegenreiheEingabe {
    double Haeufigkeit = 1.0;
    double Spende15 = 100;
    double NSumme = 0;
    double Regendauer = 15;       // whole part taken
    double Intervallbreite = 5;   // whole part taken
    bool NMassgebend = false;
    int RegenTyp = kRegenTypBlock;
    bool ATV = false;
    // ATV-A 118 mode: the depth texts of intervals 1, 2, ... as typed.
    std::vector<std::string> NSummenTexte;
};

enum class TRegenreiheStatus {
    Berechnet,          // results new; the displays are refreshed
    NichtBerechnet,     // n, r15 or the power unusable: parameters taken, old model rain kept, displays refreshed
    Bereich,            // D outside 1..180 or dt outside 1..60: nothing changes, nothing shown
    KeinVielfaches,     // D not a multiple of dt: message, nothing changes
    ZuVieleATV,         // ATV-A 118 mode with more than 36 intervals: message, nothing changes
    NegativeNSumme,     // a typed depth below 0: message, nothing changes
    FallendeNSumme,     // a typed depth below that of the duration before: message, nothing changes
};

struct TRegenreiheErgebnis {
    TRegenreiheStatus Status = TRegenreiheStatus::Berechnet;
    // n below 0.05 or D above 150: the information note; computed anyway.
    bool Gueltigkeitshinweis = false;
    int NegativeDauerstufe = 0;   // NegativeNSumme: t(i) of the first negative depth
    // FallendeNSumme: t(i) of the first depth below the one before, and t(i - 1).
    int FallendeDauerstufe = 0, VorigeDauerstufe = 0;
};

// The message of a status that shows one ("" for none), Windows-1252.
std::string RegenreiheMeldung(const TRegenreiheErgebnis& e);
// "Gültigkeitsbereich nicht eingehalten. ..."
std::string GueltigkeitsMeldung();

// One computation ("Neu berechnen"): reads the inputs into s and computes
// the yields, the total depth and the model rain, or leaves s as the status
// says.
TRegenreiheErgebnis BerechneRegenreihe(TRegenreihe& s, const TRegenreiheEingabe& e);

// ---- MD output of the model rain -------------------------------------------

// The output dialog's choices.
struct TModellregenAusgabe {
    TDatumZeit Start;             // seconds are ignored: amounts end on whole minutes
    std::string Station = "0001";
    std::string Name;
    bool NullSaetze = true;       // Extran: all-zero lines too; Kosim: left out
    std::string Kennung = "GKK";
    double X = 0, Y = 0, Z = 0;
};

// The three comment lines: the type, the parameters (decimal commas), and
// "generiert durch " + program file name (as the file system names it) + " " +
// version.
std::array<std::string, 3> ModellregenKommentare(const TRegenreihe& s,
                                                 const std::string& programmDatei,
                                                 const std::string& version);

// The writer record of the model rain: interval dt, 1/100 mm (1/10 mm for dt
// above 15), start and end at the dialog's start and D minutes later.
TMDMemo ModellregenMemo(const TRegenreihe& s, const TModellregenAusgabe& a,
                        const std::array<std::string, 3>& kommentare);

// True when an interval depth is negative: WriteMD would take it for an
// outage, so such a model rain is not written.
bool ModellregenNegativ(const TRegenreihe& s);

inline constexpr int kModellregenNegativ = -1;   // nothing written

// Writes the K amounts, each stamped at the end of its interval. 0,
// kModellregenNegativ, 102 (cannot be created), 104 (a write failed; no cut
// file stays) or a WriteMD error (35: memo.FehlerZeit names the interval).
int WriteModellregenMD(const std::string& ziel, const TRegenreihe& s, TMDMemo& memo);

}  // namespace px
