/*
 * Checks the design rain calculation from its input to the written MD file. Small builders fill an
 * input record, BerechneRegenreihe turns it into a TRegenreihe, and the tests read depths, sums
 * and status from that. The MD tests carry the computed series on: ModellregenKommentare makes the
 * comment lines, ModellregenMemo combines them with the output settings, and WriteModellregenMD
 * writes the file. Series and memo must be built in that order, since each step reads what the one
 * before left. Many expected values are worked out by hand, while the file tests also compare
 * bytes with a stored fixture.
 */
#include "evaluation/regenreihe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/mdreader.h"
#include "foundation/strings.h"
#include "../testhilfe.h"

namespace px {
namespace {

// REGEN_FIXTURE_DIR has to expand to a string literal, because it is joined to the next literal at
// compile time.
const std::string kFixtures = REGEN_FIXTURE_DIR "/regenreihe/";

// Builds the input where the depth follows from the 15 minute yield. With phi as the time
// coefficient, the total is r15 * phi * D * 0.006 mm: 100 l/(s*ha) over 15 min with phi 1 gives 9
// mm.
TRegenreiheEingabe Reinhold(double r15, double n, double dauer, double dt, int typ = kRegenTypBlock) {
    TRegenreiheEingabe e;
    e.Spende15 = r15;
    e.Haeufigkeit = n;
    e.Regendauer = dauer;
    e.Intervallbreite = dt;
    e.RegenTyp = typ;
    return e;
}

// Builds the input where the depths come as texts, one per duration step and cumulative from the
// start of the rain. The yield 100 and frequency 1 are fillers: for 15 min they would give 9 mm,
// yet the ATV tests expect the last depth as the total.
TRegenreiheEingabe Atv(int dauer, int dt, int typ, std::vector<std::string> tiefen) {
    TRegenreiheEingabe e = Reinhold(100, 1, dauer, dt, typ);
    e.ATV = true;
    e.NSummenTexte = std::move(tiefen);
    return e;
}

// Modellregen counts from 1, so element 0 is skipped and just AnzahlIntervalle values are copied.
// Index i of the result is therefore interval i + 1.
std::vector<double> H(const TRegenreihe& s) {
    return {s.Modellregen.begin() + 1, s.Modellregen.begin() + 1 + s.AnzahlIntervalle};
}

// The expected values follow 38 / (D + 9) * (n^-0.25 - 0.369). For 15 min and n 1 this is 38 / 24
// * 0.631 = 0.999083, which the exact flag replaces by 1. With n 0.5 the flag changes nothing, and
// n at or below 0 yields 0 with the error set.
TEST(ZeitBeiwert, TableOfCases) {
    struct Fall {
        const char* name;
        int dauer;
        bool exakt;
        double n;
        double phi;
        int fehler;
    } faelle[] = {
        {"15 min, n 1, exact", 15, true, 1.0, 1.0, 0},
        {"15 min, n 1, formula", 15, false, 1.0, 0.999083, 0},
        {"60 min, n 1", 60, true, 1.0, 38.0 / 69 * 0.631, 0},
        {"15 min, n 0.5: no special case", 15, true, 0.5, 38.0 / 24 * (1 / std::pow(0.5, 0.25) - 0.369), 0},
        {"n 0", 15, true, 0.0, 0, 1},
        {"n negative", 30, true, -1.0, 0, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts at a value that is neither result, so a call that forgot to write the error code
        // would fail also in the cases that expect 0.
        std::int32_t fehler = 7;
        EXPECT_NEAR(ZeitBeiwert(f.dauer, f.exakt, fehler, f.n), f.phi, 5e-7);
        EXPECT_EQ(fehler, f.fehler);
    }
    std::int32_t fehler = 0;
    EXPECT_EQ(ZeitBeiwert(15, true, fehler, 1.0), 1.0);   // exactly
    // A negative base gives 0 and sets the error. The valid call after it has to clear the error
    // again, so one failure doesn't stick to later results.
    EXPECT_EQ(Potenz(fehler, -2, 0.5), 0);
    EXPECT_EQ(fehler, 1);
    EXPECT_DOUBLE_EQ(Potenz(fehler, 16, 0.25), 2);
    EXPECT_EQ(fehler, 0);
}

TEST(Regenreihe, EulerReversalLength) {
    // The reversed part is a third of the intervals, rounded up: 4 intervals give 2, 12 give 4.
    // Adding 0.4 before rounding does the same, as 4 / 3 + 0.4 = 1.73 goes to 2 and 12 / 3 + 0.4 =
    // 4.4 stays 4. The first pair is spelled out to fix the element type for the braces after it.
    for (auto [k, m] : {std::pair{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {12, 4}, {120, 40}, {180, 60}}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(EulerUmkehrLaenge(k), m);
        EXPECT_EQ(EulerUmkehrLaenge(k), static_cast<int>(std::lround(k / 3.0 + 0.4)));
    }
}

// The smallest full case: 9 mm spread evenly over three intervals of 5 min. Dauerstufen holds the
// running duration at the end of each interval, also counted from 1.
TEST(Regenreihe, BlockRainOfAQuarterHour) {
    TRegenreihe s;
    const TRegenreiheErgebnis e = BerechneRegenreihe(s, Reinhold(100, 1, 15, 5));
    EXPECT_EQ(e.Status, TRegenreiheStatus::Berechnet);
    EXPECT_FALSE(e.Gueltigkeitshinweis);
    EXPECT_EQ(s.PhiD, 1.0);
    EXPECT_NEAR(s.NSumme, 9.0, 1e-12);
    EXPECT_NEAR(s.Gesamtsumme, 9.0, 1e-12);
    ASSERT_EQ(s.AnzahlIntervalle, 3);
    EXPECT_EQ(s.Dauerstufen[1], 5);
    EXPECT_EQ(s.Dauerstufen[3], 15);
    for (double h : H(s)) EXPECT_NEAR(h, 3.0, 1e-12);
}

// The reverse direction: with NMassgebend set, the depth rules and the yield passed in is
// overwritten. 9 mm / (15 * 0.006) = 100, so the 5 given at the start must not survive.
TEST(Regenreihe, DepthGivenGivesTheYield) {
    TRegenreihe s;
    TRegenreiheEingabe e = Reinhold(5, 1, 15, 5);
    e.NMassgebend = true;
    e.NSumme = 9;
    ASSERT_EQ(BerechneRegenreihe(s, e).Status, TRegenreiheStatus::Berechnet);
    EXPECT_NEAR(s.Spende15, 100, 1e-12);
    EXPECT_EQ(s.NMassgebend, 1);
}

TEST(Regenreihe, EulerTypesSumToTheTotalAndType2PeaksAtAThird) {
    for (int typ : {kRegenTypEuler1, kRegenTypEuler2}) {
        SCOPED_TRACE(typ);
        TRegenreihe s;
        ASSERT_EQ(BerechneRegenreihe(s, Reinhold(120, 0.5, 60, 5, typ)).Status,
                  TRegenreiheStatus::Berechnet);
        const std::vector<double> h = H(s);
        ASSERT_EQ(h.size(), 12u);
        EXPECT_NEAR(std::accumulate(h.begin(), h.end(), 0.0), s.Gesamtsumme, 1e-9);
        // Index 3 is the fourth of 12 intervals, because the first four are reversed and the
        // largest amount, first in type 1, ends up last among them.
        const std::size_t spitze = typ == kRegenTypEuler1 ? 0 : 3;   // interval 4: 30 % of D
        // The comparisons are strict, so two equal neighbours fail too. The two conditions also
        // keep i + 1 and i - 1 inside the vector.
        for (std::size_t i = 0; i < h.size(); ++i) {
            if (i < spitze) {
                EXPECT_LT(h[i], h[i + 1]) << i;
            }
            if (i > spitze) {
                EXPECT_LT(h[i], h[i - 1]) << i;
            }
        }
    }
    TRegenreihe block;
    ASSERT_EQ(BerechneRegenreihe(block, Reinhold(120, 0.5, 60, 5)).Status, TRegenreiheStatus::Berechnet);
    for (double h : H(block)) EXPECT_DOUBLE_EQ(h, block.Gesamtsumme / 12);
}

TEST(Regenreihe, Euler2OfTwoHoursInMinutesReversesTheFirstForty) {
    TRegenreihe e1, e2;
    ASSERT_EQ(BerechneRegenreihe(e1, Reinhold(100, 1, 120, 1, kRegenTypEuler1)).Status,
              TRegenreiheStatus::Berechnet);
    const TRegenreiheErgebnis erg = BerechneRegenreihe(e2, Reinhold(100, 1, 120, 1, kRegenTypEuler2));
    ASSERT_EQ(erg.Status, TRegenreiheStatus::Berechnet);
    EXPECT_FALSE(erg.Gueltigkeitshinweis);
    ASSERT_EQ(e2.AnzahlIntervalle, 120);
    // The mirror index makes interval 1 equal to the old 40 and interval 40 equal to the old 1.
    // Exact equality is right here, because type 2 only reorders the type 1 amounts and doesn't
    // compute them anew.
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(e2.Modellregen[i], e1.Modellregen[41 - i]) << i;
    for (int i = 41; i <= 120; ++i) EXPECT_EQ(e2.Modellregen[i], e1.Modellregen[i]) << i;
}

// 180 min lies above the 150 min limit, which raises the note but not a refusal: all 18 intervals
// are still computed. The message is compared as single-byte text with carriage returns as line
// ends.
TEST(Regenreihe, ValidityNoteStillComputes) {
    TRegenreihe s;
    const TRegenreiheErgebnis e = BerechneRegenreihe(s, Reinhold(100, 1, 180, 10));
    EXPECT_EQ(e.Status, TRegenreiheStatus::Berechnet);
    EXPECT_TRUE(e.Gueltigkeitshinweis);
    EXPECT_EQ(s.AnzahlIntervalle, 18);
    EXPECT_EQ(GueltigkeitsMeldung(),
              "G\xFCltigkeitsbereich nicht eingehalten.\r0,05 <= n <= 4\rT <= 150 [min]\r");
}

// A refused computation leaves every value as it was.
TEST(Regenreihe, RefusalsKeepTheOldResults) {
    struct Fall {
        const char* name;
        TRegenreiheEingabe e;
        TRegenreiheStatus status;
        // Expected text in single-byte encoding. Where a hex escape is followed by a letter that
        // is also a hex digit, as the c in "chstens", the literal must be split, or the escape
        // would swallow that letter.
        std::string meldung;
    } faelle[] = {
        {"D 17, dt 5: not a multiple", Reinhold(80, 2, 17, 5), TRegenreiheStatus::KeinVielfaches,
         "Regendauer muss ein Vielfaches\rder Intervallbreite sein.\r"},
        // No division by zero: dt 0 is out of range, not a multiple test.
        {"dt 0", Reinhold(80, 2, 15, 0), TRegenreiheStatus::Bereich, ""},
        {"D 0", Reinhold(80, 2, 0, 5), TRegenreiheStatus::Bereich, ""},
        // 255 intervals and more would overrun the arrays.
        {"D 300, dt 1", Reinhold(80, 2, 300, 1), TRegenreiheStatus::Bereich, ""},
        {"dt 90", Reinhold(80, 2, 180, 90), TRegenreiheStatus::Bereich, ""},
        {"D huge", Reinhold(80, 2, 1e12, 5), TRegenreiheStatus::Bereich, ""},
        {"ATV with 37 intervals", Atv(37, 1, kRegenTypEuler1, {"1"}), TRegenreiheStatus::ZuVieleATV,
         "Im Modus ATV-A118 sind h\xF6" "chstens 36 Dauerstufen m\xF6glich."},
        {"ATV negative depth", Atv(15, 5, kRegenTypEuler1, {"2", "-5", "4"}),
         TRegenreiheStatus::NegativeNSumme, "Die N-Summe der Dauerstufe 10 min ist negativ."},
        // A depth below the one of the duration before, in any rain type.
        {"ATV falling depth", Atv(15, 5, kRegenTypEuler1, {"2", "5", "4"}), TRegenreiheStatus::FallendeNSumme,
         "Die N-Summe der Dauerstufe 15 min ist kleiner als die der Dauerstufe 10 min."},
        {"ATV falling depth, block rain", Atv(20, 5, kRegenTypBlock, {"2", "2", "1,5", "3"}),
         TRegenreiheStatus::FallendeNSumme,
         "Die N-Summe der Dauerstufe 15 min ist kleiner als die der Dauerstufe 10 min."},
        {"ATV depth left empty", Atv(15, 5, kRegenTypEuler2, {"2", "5"}), TRegenreiheStatus::FallendeNSumme,
         "Die N-Summe der Dauerstufe 15 min ist kleiner als die der Dauerstufe 10 min."},
        // The whole text counts, not its first 10 characters.
        {"ATV negative depth after ten characters", Atv(15, 5, kRegenTypEuler1, {"          -1", "2", "3"}),
         TRegenreiheStatus::NegativeNSumme, "Die N-Summe der Dauerstufe 5 min ist negativ."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TRegenreihe s;
        // Each case starts from a fresh, valid result. Its n of 1 differs from the n of 2 in the
        // Reinhold cases, so a parameter stored before the checks were finished would show up
        // below.
        ASSERT_EQ(BerechneRegenreihe(s, Reinhold(100, 1, 15, 5, kRegenTypEuler2)).Status,
                  TRegenreiheStatus::Berechnet);
        const TRegenreihe vorher = s;
        const TRegenreiheErgebnis e = BerechneRegenreihe(s, f.e);
        EXPECT_EQ(e.Status, f.status);
        EXPECT_EQ(RegenreiheMeldung(e), f.meldung);
        EXPECT_EQ(s.Regendauer, vorher.Regendauer);
        EXPECT_EQ(s.Intervallbreite, vorher.Intervallbreite);
        EXPECT_EQ(s.Haeufigkeit, vorher.Haeufigkeit);
        EXPECT_EQ(s.AnzahlIntervalle, vorher.AnzahlIntervalle);
        EXPECT_EQ(s.Gesamtsumme, vorher.Gesamtsumme);
        EXPECT_EQ(s.Spenden, vorher.Spenden);
        EXPECT_EQ(s.Modellregen, vorher.Modellregen);
        EXPECT_EQ(s.NSummen, vorher.NSummen);
    }
}

// Unlike a refusal, this case passes the input checks and fails later, on n 0 in the power
// function. The series then holds the new duration of 30 min beside the old three intervals and 9
// mm, so callers must look at Status before using the two together.
TEST(Regenreihe, UnusableYieldTakesTheParametersButKeepsTheModelRain) {
    TRegenreihe s;
    ASSERT_EQ(BerechneRegenreihe(s, Reinhold(100, 1, 15, 5)).Status, TRegenreiheStatus::Berechnet);
    const auto alt = s.Modellregen;
    const TRegenreiheErgebnis e = BerechneRegenreihe(s, Reinhold(100, 0, 30, 5));
    EXPECT_EQ(e.Status, TRegenreiheStatus::NichtBerechnet);
    EXPECT_EQ(s.PotenzFehler, 1);
    EXPECT_EQ(s.Regendauer, 30);
    EXPECT_EQ(s.AnzahlIntervalle, 3);
    EXPECT_EQ(s.Modellregen, alt);
    EXPECT_NEAR(s.Gesamtsumme, 9.0, 1e-12);
}

// Each amount is the depth minus the one before: 2, 5 - 2 = 3, 5 - 5 = 0. Equal depths are allowed
// and give a dry interval; only falling ones are refused. Block rain uses just the last depth, 5
// mm over 3 intervals.
TEST(Regenreihe, AtvDepthsGiveTheIncrements) {
    TRegenreihe s;
    TRegenreiheErgebnis e = BerechneRegenreihe(s, Atv(15, 5, kRegenTypEuler1, {"2", "5", "5"}));
    ASSERT_EQ(e.Status, TRegenreiheStatus::Berechnet);
    EXPECT_EQ(s.Gesamtsumme, 5);
    EXPECT_EQ(s.NSumme, 5);
    EXPECT_EQ(H(s), (std::vector<double>{2, 3, 0}));
    EXPECT_FALSE(ModellregenNegativ(s));

    e = BerechneRegenreihe(s, Atv(15, 5, kRegenTypBlock, {"2", "5", "5"}));
    ASSERT_EQ(e.Status, TRegenreiheStatus::Berechnet);
    for (double h : H(s)) EXPECT_NEAR(h, 5.0 / 3, 1e-12);
}

TEST(Regenreihe, DepthTexts) {
    // Comma and point both count as the decimal mark, and a unit after the number is ignored. Text
    // that isn't a number, such as two points, gives 0 instead of an error. The list type is
    // written out because braces alone would leave nothing to deduce it from.
    for (auto [text, wert] : std::initializer_list<std::pair<const char*, double>>{
             {"12,5", 12.5}, {" 3.25 mm", 3.25}, {"abc", 0}, {"", 0}, {"1.2.3", 0},
             {"0000000000012.5", 12.5}, {"-0,5", -0.5}, {"+7", 7}}) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(NSummeAusText(text), wert);
    }
}

// A published model rain (T = 2 a) from the same duration depths.
TEST(Regenreihe, AtvCrossCheckAgainstAPublishedModelRain) {
    const std::vector<std::string> tiefen = {"10.99", "17.47", "21.96", "25.31", "27.93", "30.05",
                                             "31.82", "33.32", "34.63", "35.78", "36.81", "37.74"};
    // The first four differences of the depths are 10.99, 6.48, 4.49 and 3.35, and they appear
    // here in reverse. The depths above are rounded to two decimals, so the comparison allows
    // 0.01.
    const double referenz[] = {3.346922, 4.494913, 6.477299, 10.991037, 2.616501, 2.120819,
                               1.767846, 1.506858, 1.307946, 1.152510, 1.028474, 0.927712};
    TRegenreihe s;
    ASSERT_EQ(BerechneRegenreihe(s, Atv(60, 5, kRegenTypEuler2, tiefen)).Status,
              TRegenreiheStatus::Berechnet);
    ASSERT_EQ(s.AnzahlIntervalle, 12);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(s.Modellregen[i + 1], referenz[i], 0.01) << i + 1;

    ASSERT_EQ(BerechneRegenreihe(s, Atv(60, 5, kRegenTypBlock, tiefen)).Status,
              TRegenreiheStatus::Berechnet);
    for (double h : H(s)) EXPECT_NEAR(h, 3.144903, 0.001);
}

TEST(ModellregenMD, CommentLines) {
    TRegenreihe s;
    ASSERT_EQ(BerechneRegenreihe(s, Reinhold(123.456, 0.5, 60, 5, kRegenTypEuler2)).Status,
              TRegenreiheStatus::Berechnet);
    const auto k = ModellregenKommentare(s, "regendaten", "1.26g");
    EXPECT_EQ(k[0], "Modellregen Euler-Typ 2");
    // The depth is padded with a blank when below 10. Here it is about 20.08 mm, so no padding
    // applies, but the expression stays right if the input changes.
    EXPECT_EQ(k[1], "r=123,46 l/(s*ha); n=0,50; N=" + std::string(s.NSumme < 10 ? " " : "") +
                        [&] {
                            std::string t = FestText(s.NSumme, 0, 2);
                            // FestText writes a decimal point, while the comment line uses a comma
                            // as in 123,46 and 0,50.
                            t[t.find('.')] = ',';
                            return t;
                        }() + " mm; D=60 min; dt=5 min");
    EXPECT_EQ(k[2], "generiert durch regendaten 1.26g");
    // The title follows the RegenTyp field alone, so changing the field is enough and no new
    // computation is needed.
    s.RegenTyp = kRegenTypEuler1;
    EXPECT_EQ(ModellregenKommentare(s, "a", "b")[0], "Modellregen Euler-Typ 1");
    s.RegenTyp = kRegenTypBlock;
    EXPECT_EQ(ModellregenKommentare(s, "a", "b")[0], "Blockregen");

    TModellregenAusgabe a;
    // Set directly, without computing again: the memo takes its resolution from this field, 10 for
    // 20 min and 100 for 15 min.
    s.Intervallbreite = 20;
    EXPECT_EQ(ModellregenMemo(s, a, k).Aufloesung, 10);
    s.Intervallbreite = 15;
    EXPECT_EQ(ModellregenMemo(s, a, k).Aufloesung, 100);
}

TRegenreihe Kosim60(int typ) {
    TRegenreihe s;
    EXPECT_EQ(BerechneRegenreihe(s, Reinhold(100, 1, 60, 5, typ)).Status, TRegenreiheStatus::Berechnet);
    return s;
}

TModellregenAusgabe Start2010(int sekunde = 0) {
    TModellregenAusgabe a;
    a.Start = {1, 1, 2010, 0, 0, sekunde};
    a.NullSaetze = false;   // Kosim
    return a;
}

TEST(ModellregenMD, KosimGoldenFile) {
    testhilfe::TempDir tmp("regenreihe");
    const TRegenreihe s = Kosim60(kRegenTypEuler2);
    TMDMemo memo = ModellregenMemo(s, Start2010(), ModellregenKommentare(s, "regendaten", "1.26g"));
    ASSERT_EQ(WriteModellregenMD(tmp() + "euler2.md", s, memo), 0);
    // Compared byte by byte, so a change to the comment texts, the column layout or the rounding
    // needs a new fixture.
    EXPECT_EQ(testhilfe::LiesBytes(tmp() + "euler2.md"), testhilfe::LiesBytes(kFixtures + "euler2_kosim.md"));
}

// Seconds in the start would stamp every amount one interval late.
TEST(ModellregenMD, SecondsOfTheStartAreDropped) {
    testhilfe::TempDir tmp("regenreihe");
    const TRegenreihe s = Kosim60(kRegenTypEuler2);
    TMDMemo memo = ModellregenMemo(s, Start2010(30), ModellregenKommentare(s, "regendaten", "1.26g"));
    ASSERT_EQ(WriteModellregenMD(tmp() + "sek.md", s, memo), 0);
    EXPECT_EQ(testhilfe::LiesBytes(tmp() + "sek.md"), testhilfe::LiesBytes(kFixtures + "euler2_kosim.md"));
}

TEST(ModellregenMD, SumReadBackAndExtranKeepsZeroLines) {
    testhilfe::TempDir tmp("regenreihe");
    TRegenreihe s = Kosim60(kRegenTypBlock);
    TModellregenAusgabe a = Start2010();
    // Twelve intervals of 5 min run from 23:10 to 00:10, so the rain touches two hours and two
    // dates.
    a.Start = {31, 12, 2009, 23, 10, 0};   // crosses midnight and the year
    a.NullSaetze = true;
    TMDMemo memo = ModellregenMemo(s, a, ModellregenKommentare(s, "p", "v"));
    ASSERT_EQ(WriteModellregenMD(tmp() + "extran.md", s, memo), 0);
    // 12.51 mm in twelve amounts of 1.0425 mm, each written as 1.04 mm.
    EXPECT_NEAR(ReadMDSumme(tmp() + "extran.md"), 12 * 1.04, 1e-9);
    const std::string text = testhilfe::LiesBytes(tmp() + "extran.md");
    // The two hours 23:00 and 00:00 are whole lines, the zeros included.
    EXPECT_NE(text.find("0001 31122009230000 "), std::string::npos);
    EXPECT_NE(text.find("0001 01012010000000 "), std::string::npos);
}

TEST(ModellregenMD, NegativeDepthsAreNotWritten) {
    testhilfe::TempDir tmp("regenreihe");
    TRegenreihe s;
    ASSERT_EQ(BerechneRegenreihe(s, Atv(15, 5, kRegenTypEuler1, {"2", "5", "5"})).Status,
              TRegenreiheStatus::Berechnet);
    // The computation refuses falling depths; a depth below 0 that reaches
    // the writer anyway is not taken for an outage.
    s.Modellregen[3] = -1;
    ASSERT_TRUE(ModellregenNegativ(s));
    TMDMemo memo = ModellregenMemo(s, Start2010(), ModellregenKommentare(s, "p", "v"));
    // Refused with its own code before any file remains. The value was put into the series by
    // hand, as BerechneRegenreihe wouldn't let it through.
    EXPECT_EQ(WriteModellregenMD(tmp() + "neg.md", s, memo), kModellregenNegativ);
    EXPECT_TRUE(testhilfe::DateiNamen(tmp()).empty());
}

TEST(ModellregenMD, WriteErrorsLeaveNoFile) {
    testhilfe::TempDir tmp("regenreihe");
    TRegenreihe s = Kosim60(kRegenTypBlock);
    TMDMemo memo = ModellregenMemo(s, Start2010(), ModellregenKommentare(s, "p", "v"));
    // The folder "fehlt" doesn't exist, so the file can't be opened.
    EXPECT_EQ(WriteModellregenMD(tmp() + "fehlt/x.md", s, memo), 102);

    // A depth too wide for five columns (typed into the ATV-A 118 table).
    ASSERT_EQ(BerechneRegenreihe(s, Atv(10, 5, kRegenTypEuler1, {"5", "2000"})).Status,
              TRegenreiheStatus::Berechnet);
    // The memo is built from the series and must be made again after each computation, otherwise
    // it would still describe the earlier rain.
    memo = ModellregenMemo(s, Start2010(), ModellregenKommentare(s, "p", "v"));
    EXPECT_EQ(WriteModellregenMD(tmp() + "breit.md", s, memo), 35);
    // The second amount is 2000 - 5 = 1995 mm. The memo reports the end of its interval, two steps
    // of 5 min after the start at 00:00.
    EXPECT_EQ(memo.FehlerZeit.Minute, 10);

    s = Kosim60(kRegenTypBlock);
    memo = ModellregenMemo(s, Start2010(), ModellregenKommentare(s, "p", "v"));
    {
        // The inner block limits the life of grenze to this one write.
        testhilfe::DateiGrenze grenze(200);
        EXPECT_EQ(WriteModellregenMD(tmp() + "voll.md", s, memo), 104);
    }
    // One check at the end covers the three failed writes: neither a partial nor a temporary file
    // may be left in the folder.
    EXPECT_TRUE(testhilfe::DateiNamen(tmp()).empty());
}

}  // namespace
}  // namespace px
