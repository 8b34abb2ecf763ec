/*
 * Checks that InitEinstellungen puts the global settings back to their start values and that the
 * diagram start date it writes can be parsed again. The first test moves the globals away from
 * their defaults, resets them and compares, so a setting that the reset passes over shows up as a
 * leftover. Both tests work on the same globals and neither restores them afterwards, so each
 * calls InitEinstellungen itself before it reads any of them.
 */
#include "foundation/settings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "foundation/datetime.h"

using namespace px;

namespace {

// The dialogs allow a split limit up to 300 and a rain pause up to 720 minutes.
static_assert(std::numeric_limits<decltype(TKonvOptionen::NAufteilungBis)>::max() >= 300);
// decltype takes the field's declared type without needing an object. A type ending below 720,
// such as an eight-bit one with at most 255, stops the build instead of cutting a long pause at
// run time.
static_assert(std::numeric_limits<decltype(TGrafikDatenRec::Regenpause)>::max() >= 720);

// Changes every setting away from its default.
void VerstelleAlles() {
    TKonvOptionen& o = KonvOptionen;
    o.Trenner = ";;";
    // A chain assigns from right to left and hands on the converted value. A bool among these
    // fields would turn the 7 into 1 for all fields to its left, and 1 is the default of several,
    // so bools are set apart.
    o.Dezimalkomma = o.ErsteDatenzeile = o.TrennerZusammenfassen = o.NullSaetze = 7;
    o.WertPos = o.WertLaenge = o.DatumPos = o.DatumLaenge = o.ZeitPos = o.ZeitLaenge = 7;
    o.WertSpalte = o.DatumSpalte = o.ZeitSpalte = o.Intervall = o.NAufteilungBis = 7;
    o.Faktor = 7.0;
    o.Zeitversatz = o.SekundenRundung = o.DatumFormat = o.KoordSystemIndex = 7;
    o.Summenwerte = o.StartZeileImmer = true;
    o.AusfallWerte = o.AusfallVorKennung = o.AusfallNachKennung = false;

    TGrafikDatenRec& g = GrafikDaten;
    for (int i = 0; i < 4; ++i) {
        g.Datei[i] = "x.md";
        g.StartDatum[i] = "01.01.1990";
        g.StartZeit[i] = "00:00:00";
        g.StartAusDatei[i] = false;
        g.Gesperrt[i] = true;
    }
    g.Intervallbreite = g.AnzahlDateien = g.Grafiktyp = g.Regenpause = 7;
    g.NMax = 7.0;
    g.SchwarzWeiss = true;

    LetzteTageszahl = LetztesJahr = AktDatumBeimStart = DPIModus = 7;
    for (std::string* p : {&PfadDAT, &PfadXLN, &PfadTAB, &PfadTXT, &PfadMD, &PfadSM, &PfadED,
                           &PfadBIN, &PfadES})
        *p = "/tmp/";
}

TEST(Settings, InitEinstellungenSetsEveryDefault) {
    VerstelleAlles();
    const std::string vorher = HeuteText();
    InitEinstellungen();
    const std::string nachher = HeuteText();

    const TKonvOptionen& o = KonvOptionen;
    // ist and soll are long so that int, bool and enum-like fields share one table. The name is
    // printed on failure, because the compared expression is the same for each row.
    struct Ganzzahl {
        const char* name;
        long ist, soll;
    };
    const Ganzzahl zahlen[] = {
        {"Dezimalkomma", o.Dezimalkomma, 1},
        {"ErsteDatenzeile", o.ErsteDatenzeile, 1},
        {"TrennerZusammenfassen", o.TrennerZusammenfassen, 1},
        {"NullSaetze", o.NullSaetze, 0},
        {"WertPos", o.WertPos, 1},
        {"WertLaenge", o.WertLaenge, 3},
        {"DatumPos", o.DatumPos, 5},
        {"DatumLaenge", o.DatumLaenge, 8},
        {"ZeitPos", o.ZeitPos, 14},
        {"ZeitLaenge", o.ZeitLaenge, 5},
        {"WertSpalte", o.WertSpalte, 3},
        {"DatumSpalte", o.DatumSpalte, 1},
        {"ZeitSpalte", o.ZeitSpalte, 2},
        {"Intervall", o.Intervall, 5},
        {"NAufteilungBis", o.NAufteilungBis, 15},
        {"Zeitversatz", o.Zeitversatz, 0},
        {"SekundenRundung", o.SekundenRundung, 1},
        {"DatumFormat", o.DatumFormat, 0},
        {"Summenwerte", o.Summenwerte, 0},
        {"AusfallWerte", o.AusfallWerte, 1},
        {"KoordSystemIndex", o.KoordSystemIndex, 0},
        {"StartZeileImmer", o.StartZeileImmer, 0},
        {"AusfallVorKennung", o.AusfallVorKennung, 1},
        {"AusfallNachKennung", o.AusfallNachKennung, 1},
        {"Intervallbreite", GrafikDaten.Intervallbreite, 15},
        {"AnzahlDateien", GrafikDaten.AnzahlDateien, 1},
        {"Grafiktyp", GrafikDaten.Grafiktyp, 1},
        {"Regenpause", GrafikDaten.Regenpause, 180},
        {"SchwarzWeiss", GrafikDaten.SchwarzWeiss, 0},
        {"LetzteTageszahl", LetzteTageszahl, 1},
        {"LetztesJahr", LetztesJahr, 2001},
        {"AktDatumBeimStart", AktDatumBeimStart, 1},
        {"DPIModus", DPIModus, 0},
    };
    // EXPECT rather than ASSERT, so one run lists all settings with a wrong default.
    for (const Ganzzahl& z : zahlen) EXPECT_EQ(z.ist, z.soll) << z.name;
    EXPECT_EQ(o.Trenner, "\t");
    // Exact comparison is fine for 1.0 here and 2.0 below: both have an exact binary form and are
    // assigned, not calculated.
    EXPECT_EQ(o.Faktor, 1.0);
    EXPECT_EQ(GrafikDaten.NMax, 2.0);

    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GrafikDaten.Datei[i], "*.*") << i;
        EXPECT_EQ(GrafikDaten.StartZeit[i], "07:30:00") << i;
        EXPECT_TRUE(GrafikDaten.StartAusDatei[i]) << i;
        EXPECT_FALSE(GrafikDaten.Gesperrt[i]) << i;
        // Today as 'dd.mm.yyyy' (the clock may pass midnight in between).
        const std::string& d = GrafikDaten.StartDatum[i];
        EXPECT_TRUE(d == vorher || d == nachher) << d;
    }
    for (const std::string* p : {&PfadDAT, &PfadXLN, &PfadTAB, &PfadTXT, &PfadMD, &PfadSM, &PfadED,
                                 &PfadBIN, &PfadES})
        EXPECT_EQ(*p, "");
}

TEST(Settings, DiagramStartDateReadsBackAsToday) {
    InitEinstellungen();
    TDatumZeit heute, gelesen;
    GetJetzt(heute);
    ParseDatum(GrafikDaten.StartDatum[0], gelesen);
    // Only heute passes through NormalizeJahr; gelesen is compared as ParseDatum left it, so the
    // two year forms have to agree.
    NormalizeJahr(heute);
    // Ten characters are 2 + 1 + 2 + 1 + 4, so the year is written with four digits.
    EXPECT_EQ(GrafikDaten.StartDatum[0].size(), 10u);
    EXPECT_EQ(gelesen.Tag, heute.Tag);
    EXPECT_EQ(gelesen.Monat, heute.Monat);
    EXPECT_EQ(gelesen.Jahr, heute.Jahr);
}

}  // namespace
