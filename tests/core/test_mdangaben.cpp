/*
 * Feeds filled-in TToMDEingabe records to ToMDLesen and checks the header and run values that come
 * back. Texts must arrive trimmed and cut to their field width, and coordinates parsed by a
 * lenient number rule. List positions become minutes and system marks; ToMDIntervall and
 * ToMDKennung are also asked for these directly, with positions outside the lists included.
 */
#include "engines/mdangaben.h"

#include <gtest/gtest.h>

namespace px {
namespace {

TEST(MDAngaben, TypedTextsToTheHeader) {
    struct Fall {
        const char* name;
        const char* station;
        const char* x;
        const char* erwarteteStation;
        double erwartetX;
    } const faelle[] = {
        {"trimmed", "  ab ", "0.000", "ab", 0.0},
        {"blanks and decimal comma", "0001", "1 234,5", "0001", 1234.5},
        {"nothing readable", "A", "x", "A", 0.0},
        {"readable leading part", "A", "12a", "A", 12.0},
        {"second point ends it", "A", "1.2.3", "A", 1.2},
        {"sign", "A", " -5,25", "A", -5.25},
        {"only blanks", "A", "        ", "A", 0.0},
        {"station cut to five", "ABCDEFG", "3512345", "ABCDE", 3512345.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TToMDEingabe e;
        e.Station = f.station;
        // One text goes into all three coordinates, so each row checks that X, Y and Z are read by
        // the same rule.
        e.X = f.x;
        e.Y = f.x;
        e.Z = f.x;
        const TToMDErgebnis r = ToMDLesen(e);
        EXPECT_EQ(r.Kopf.Station, f.erwarteteStation);
        EXPECT_EQ(r.Kopf.X, f.erwartetX);
        EXPECT_EQ(r.Kopf.Y, f.erwartetX);
        EXPECT_EQ(r.Kopf.Z, f.erwartetX);
    }
}

TEST(MDAngaben, NameCommentsSystemAndTheRestZero) {
    TToMDEingabe e;
    e.Station = "12";
    // The literal is split because the hex escape would otherwise take the d as a further digit.
    // Trimming comes before the cut to 30: cutting the raw text first would leave only "Nam" of
    // the last word.
    e.Name = "  Kl\xE4ranlage S\xFC" "d mit einem Namen, der zu lang ist  ";
    e.Kommentar = {" erster ", "", "\tdritter\t"};
    e.KoordIndex = 2;
    e.IntervallIndex = 4;
    const TToMDErgebnis r = ToMDLesen(e);
    EXPECT_EQ(r.Kopf.Name, "Kl\xE4ranlage S\xFC" "d mit einem Namen");
    EXPECT_EQ(r.Kopf.Name.size(), 30u);
    EXPECT_EQ(r.Kopf.Zeilen[0], "erster");
    EXPECT_EQ(r.Kopf.Zeilen[1], "");
    EXPECT_EQ(r.Kopf.Zeilen[2], "dritter");
    EXPECT_EQ(r.Kopf.Zeilen[3], "");
    EXPECT_EQ(r.Kopf.Kennung, "GEO");
    EXPECT_EQ(r.Intervall, 15);
    EXPECT_EQ(r.Kopf.Intervall, 15);
    // The engines choose the value scale by the interval.
    EXPECT_EQ(r.Kopf.Aufloesung, 0);
}

TEST(MDAngaben, EachIntervalAndSystemItem) {
    const int minuten[] = {1, 2, 5, 10, 15, 20, 30};
    for (int i = 0; i < kToMDIntervalle; ++i) EXPECT_EQ(ToMDIntervall(i), minuten[i]) << i;
    // Positions outside 0..6 fall back to the first entry, 1 minute.
    EXPECT_EQ(ToMDIntervall(-1), 1);
    EXPECT_EQ(ToMDIntervall(7), 1);
    EXPECT_EQ(ToMDKennung(0), "GKK");
    EXPECT_EQ(ToMDKennung(1), "ORT");
    EXPECT_EQ(ToMDKennung(2), "GEO");
    EXPECT_EQ(ToMDKennung(3), "GKK");
}

TEST(MDAngaben, OptionalGroupsValues) {
    TToMDEingabe e;
    // The count is held to 1..300: 400 comes back as 300, and the 0 below as 1.
    e.NAufteilung = 400;
    e.Nullsaetze = true;
    e.NegativIstAusfall = true;
    TToMDErgebnis r = ToMDLesen(e);
    EXPECT_EQ(r.NAufteilung, 300);
    EXPECT_TRUE(r.Nullsaetze);
    EXPECT_TRUE(r.NegativIstAusfall);
    e.NAufteilung = 0;
    EXPECT_EQ(ToMDLesen(e).NAufteilung, 1);
}

}  // namespace
}  // namespace px
