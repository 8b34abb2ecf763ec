#include "engines/dattab.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../testhilfe.h"

namespace px {
namespace {

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/dattab/";
const char* const kHeute = "24.12.2024";
// The tables of regen.dat are named as the tool proposes.
const char* const kVorschlag = "010203_0.TAB";

bool Existiert(const std::string& pfad) {
    struct stat st;
    return ::lstat(pfad.c_str(), &st) == 0;
}

std::vector<std::string> Zeilen(const std::string& text) { return testhilfe::CrLfZeilen(text); }

TMD_Kopf Kopf(std::string station = "000", std::string name = "") {
    TMD_Kopf k;
    k.Station = std::move(station);
    k.Name = std::move(name);
    return k;
}

struct Ergebnis {
    int fehler = -1;
    std::string tabelle;   // empty when no file was written
    TRecordingLink link;
};

// The table of quelle in a scratch directory, named zielName there.
Ergebnis Tabelle(const std::string& quelle, std::uint8_t papier, const std::string& zielName,
                 const TMD_Kopf& kopf = Kopf(), std::string quellName = "regen.dat") {
    testhilfe::TempDir dir("dattab");
    Ergebnis e;
    const std::string ziel = dir() + zielName;
    ConvertDatToTab(quelle, ziel, TKonvOptionen{}, kopf, papier, e.fehler,
                    TTabTexte{std::move(quellName), zielName, kHeute}, e.link);
    if (Existiert(ziel)) e.tabelle = testhilfe::LiesBytes(ziel);
    return e;
}

// A table from DAT lines given here.
Ergebnis TabelleAus(const std::string& dat, std::uint8_t papier = kPapierEndlos,
                    const TMD_Kopf& kopf = Kopf(), std::string quellName = "regen.dat") {
    testhilfe::TempDir dir("dattab-quelle");
    testhilfe::SchreibBytes(dir() + "quelle.dat", dat);
    return Tabelle(dir() + "quelle.dat", papier, "t.tab", kopf, std::move(quellName));
}

// The first differing line, for a readable failure; the whole table is kept
// for a look.
::testing::AssertionResult GleichWie(const std::string& ist, const std::string& goldenName) {
    const std::string soll = testhilfe::LiesBytes(kFixtures + goldenName);
    if (ist == soll) return ::testing::AssertionSuccess();
    const std::string abgelegt = ::testing::TempDir() + "dattab-" + goldenName;
    testhilfe::SchreibBytes(abgelegt, ist);
    const auto a = Zeilen(ist), b = Zeilen(soll);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return ::testing::AssertionFailure()
           << goldenName << " differs in line " << i + 1 << ":\n  is:     "
           << (i < a.size() ? a[i] : "<none>") << "\n  golden: " << (i < b.size() ? b[i] : "<none>")
           << "\n  whole table in " << abgelegt;
}

bool IstRahmen(char c) {
    switch (static_cast<unsigned char>(c)) {
        case 0xB3: case 0xC3: case 0xB4: case 0xC2: case 0xC5: case 0xC1:
        case 0xDA: case 0xBF: case 0xC0: case 0xD9:
            return true;
        default:
            return false;
    }
}

// What every table with numbers that fit must show, from its layout: all
// lines but header 1 are 73 characters, with the frame in columns 1, 14,
// 22, 37, 58 and 73 (header 2, 3 and 4 only in 1 and 73); header 1 ends in
// " Seite: n".
void PruefeRaster(const std::string& tabelle) {
    const auto z = Zeilen(tabelle);
    int seite = 0;
    std::size_t kopfRest = 0;   // headers 2 to 4 frame the box only
    for (std::size_t i = 0; i < z.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + z[i]);
        ASSERT_EQ(z[i].size(), kTabBreite);
        if (z[i].rfind("Datenquelle: ", 0) == 0) {
            const std::string seiteText = " Seite: " + std::to_string(++seite);
            EXPECT_EQ(z[i].substr(z[i].size() - seiteText.size()), seiteText);
            kopfRest = 3;
            continue;
        }
        const bool nurAussen = kopfRest > 0;
        if (kopfRest > 0) --kopfRest;
        for (std::size_t sp : {1, 14, 22, 37, 58, 73}) {
            if (nurAussen && sp != 1 && sp != 73) continue;
            EXPECT_TRUE(IstRahmen(z[i][sp - 1])) << "column " << sp;
        }
    }
    EXPECT_GE(seite, 1);
}

// ---------------------------------------------------------------------------
// One DAT line

TEST(ReadDatSatz, Fields) {
    struct Fall {
        const char* name;
        std::string zeile;
        std::uint8_t status;
        TDatumZeit zeit;   // checked when the line gives a row
        double wert;
    };
    const TDatumZeit t{1, 2, 2003, 10, 15, 30};
    const std::vector<Fall> faelle = {
        {"plain", "00000001 0.1 01.02.03 10:15:30", 0, t, 0.1},
        {"runs of blanks, leading blanks", "   1    0.1   01.02.03    10:15:30", 0, t, 0.1},
        {"four-digit year, '-' and '/'", "1 2.5 01-02/2003 10:15:30", 0, t, 2.5},
        {"year 47 is 2047", "1 0.1 01.02.47 10:15:30", 0, {1, 2, 2047, 10, 15, 30}, 0.1},
        {"year 48 is 1948", "1 0.1 01.02.48 10:15:30", 0, {1, 2, 1948, 10, 15, 30}, 0.1},
        {"time without seconds", "1 0.1 01.02.03 10:15", 0, {1, 2, 2003, 10, 15, 0}, 0.1},
        {"time: first 8 characters, blanks dropped", "1 0.1 01.02.03 10: 15:30 x", 0,
         {1, 2, 2003, 10, 15, 3}, 0.1},
        {"text after the time", "1 0.1 01.02.03 10:15:30 mm", 0, t, 0.1},
        {"value with a rest: its leading part", "1 0.7mm 01.02.03 10:15:30", kDatSatzWertRest, t, 0.7},
        {"value without digits is 0", "1 n.a. 01.02.03 10:15:30", kDatSatzWertRest, t, 0},
        {"empty line", "", kDatSatzLeer, {}, 0},
        {"blanks only", "    ", kDatSatzLeer, {}, 0},
        {"one field", "  00000021  ", kDatSatzLeer, {}, 0},
        {"no blank", "0.4", kDatSatzLeer, {}, 0},
        {"no date", "1 0.1", kDatSatzZeitFehlt, {}, 0},
        {"no time", "1 0.1 01.02.03", kDatSatzZeitFehlt, {}, 0},
        {"time does not read", "1 0.1 01.02.03 xx:yy:zz", kDatSatzZeitFehlt, {}, 0},
        {"date does not read", "1 0.1 03.0203 10:15:30", kDatSatzZeitFehlt, {}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TDatSatz s;
        EXPECT_EQ(ReadDatSatz(f.zeile, s), f.status) << f.zeile;
        if ((f.status & kDatSatzOhneZeile) != 0) continue;
        EXPECT_EQ(DatumText10(s.Zeit) + " " + ZeitText8(s.Zeit),
                  DatumText10(f.zeit) + " " + ZeitText8(f.zeit));
        EXPECT_DOUBLE_EQ(s.Wert, f.wert);
    }
}

// ---------------------------------------------------------------------------
// Code page 437

// Every byte against the C library's own converter.
TEST(Cp437, EveryByteAsTheCLibraryConvertsIt) {
    iconv_t cd = iconv_open("IBM437", "WINDOWS-1252");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv lacks IBM437 or WINDOWS-1252";
    int gemeinsam = 0;
    std::string alle;
    for (int b = 0; b < 256; ++b) {
        char ein = static_cast<char>(b);
        char aus[8] = {};
        char* pe = &ein;
        char* pa = aus;
        std::size_t ne = 1, na = sizeof aus;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const bool ok = iconv(cd, &pe, &ne, &pa, &na) != static_cast<std::size_t>(-1) &&
                        sizeof aus - na == 1;
        const unsigned char soll = ok ? static_cast<unsigned char>(aus[0]) : '?';
        EXPECT_EQ(static_cast<int>(Cp437Tabelle()[static_cast<std::size_t>(b)]), static_cast<int>(soll))
            << "byte " << b;
        if (b >= 0x80 && ok) ++gemeinsam;
        alle += ein;
    }
    iconv_close(cd);
    EXPECT_EQ(gemeinsam, 54);
    const std::string umgesetzt = Cp437AusAnsi(alle);
    ASSERT_EQ(umgesetzt.size(), 256u);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(static_cast<unsigned char>(umgesetzt[static_cast<std::size_t>(b)]),
                  Cp437Tabelle()[static_cast<std::size_t>(b)]);
    EXPECT_EQ(Cp437AusAnsi("\xC4\xD6\xDC\xE4\xF6\xFC\xDF\x80\xA7"), "\x8E\x99\x9A\x84\x94\x81\xE1??");
}

// Umlauts in the name and the target beside the frame: only the texts are
// converted, the frame stays as written ("Ä" is C4 in Windows-1252, which is
// the frame's horizontal line in code page 437).
TEST(ConvertDatToTab, UmlautsBesideTheFrame) {
    testhilfe::TempDir dir("dattab");
    const std::string ziel = dir() + "t.tab";
    int fehler = -1;
    std::uint8_t papier = kPapierEndlos;
    ConvertDatToTab(kFixtures + "kurz.dat", ziel, TKonvOptionen{},
                    Kopf("\xC4" "12", "\xC4rger mit \xD6l \x80 \xA7 s\xFC\xDF \xB5 \xB0"), papier,
                    fehler, TTabTexte{"Quelle \xC4.dat", "\xDC" "bersicht \xC4.tab", kHeute});
    ASSERT_EQ(fehler, 0);
    const std::string t = testhilfe::LiesBytes(ziel);
    EXPECT_TRUE(GleichWie(t, "umlaute.tab"));
    PruefeRaster(t);
}

// ---------------------------------------------------------------------------
// The table

struct PapierFall {
    const char* name;
    std::uint8_t papier;
    const char* golden;
    std::size_t zeilen;   // 7 header lines and a footer per page, 60 rows
};

const std::vector<PapierFall>& PapierFaelle() {
    static const std::vector<PapierFall> f = {
        {"A4: 56 rows, then page 2", kPapierA4, "a4.tab", 7 + 56 + 1 + 7 + 4 + 1},
        {"12 inch: 58 rows, then page 2", kPapierZoll12, "zoll12.tab", 7 + 58 + 1 + 7 + 2 + 1},
        {"endless: one header, one footer", kPapierEndlos, "endlos.tab", 7 + 60 + 1},
    };
    return f;
}

TEST(ConvertDatToTab, GoldenTablesForEveryPaper) {
    for (const PapierFall& f : PapierFaelle()) {
        SCOPED_TRACE(f.name);
        Ergebnis e = Tabelle(kFixtures + "regen.dat", f.papier, kVorschlag);
        ASSERT_EQ(e.fehler, 0);
        EXPECT_TRUE(GleichWie(e.tabelle, f.golden));
        EXPECT_EQ(Zeilen(e.tabelle).size(), f.zeilen);
        PruefeRaster(e.tabelle);
        EXPECT_EQ(e.link.steps, 60);
        EXPECT_EQ(e.link.item, "Bearbeite Zeile 60.");
        EXPECT_EQ(e.link.polls, 0) << "the table polls no Escape";
    }
}

// Empty lines, a line of one field, a line without a blank, lines whose date
// or time does not read and a trailing blank line give no row and book
// nothing: the table is the clean file's. The progress counts them.
TEST(ConvertDatToTab, LinesWithoutRecordAreSkipped) {
    for (const PapierFall& f : PapierFaelle()) {
        SCOPED_TRACE(f.name);
        Ergebnis e = Tabelle(kFixtures + "regen_luecken.dat", f.papier, kVorschlag);
        ASSERT_EQ(e.fehler, 0);
        EXPECT_TRUE(GleichWie(e.tabelle, f.golden));
        EXPECT_EQ(e.link.steps, 67);
        EXPECT_EQ(e.link.item, "Bearbeite Zeile 67.");
    }
}

// Rows built from single lines: date on a new date only, "0" for a zero
// value, the sums on every row; numbers are never cut, a wider one pushes
// the rest of its row to the right.
TEST(ConvertDatToTab, Rows) {
    struct Fall {
        const char* name;
        std::string dat;
        std::vector<std::string> zeilen;   // the rows, in order
    };
    const std::vector<Fall> faelle = {
        {"two lines of one date, then a new date, then 0",
         "1 0.1 01.02.03 10:00:00\n2 0.25 01.02.03 10:05:00\n3 1.5 02.02.03 00:00:00\n"
         "4 0.0 02.02.03 00:01:00\n",
         {"\xB3 01.02.2003 \xB3 10:00 \xB3 0.10         \xB3  0.10         0.10 \xB3 Anfang       \xB3",
          "\xB3            \xB3 10:05 \xB3 0.25         \xB3  0.35         0.35 \xB3              \xB3",
          "\xB3 02.02.2003 \xB3 00:00 \xB3 1.50         \xB3  1.50         1.85 \xB3 neuer Tag    \xB3",
          "\xB3            \xB3 00:01 \xB3 0            \xB3  1.50         1.85 \xB3              \xB3"}},
        {"a day sum of 100 mm and more pushes the total",
         "1 99.5 01.02.03 10:00:00\n2 1.25 01.02.03 10:01:00\n",
         {"\xB3 01.02.2003 \xB3 10:00 \xB3 99.50        \xB3 99.50        99.50 \xB3 Anfang       \xB3",
          "\xB3            \xB3 10:01 \xB3 1.25         \xB3 100.75       100.75 \xB3              \xB3"}},
        {"a value wider than its column",
         "1 1234567890123.5 01.02.03 10:00:00\n",
         {"\xB3 01.02.2003 \xB3 10:00 \xB3 1234567890123.50\xB3 1234567890123.50      "
          "1234567890123.50 \xB3 Anfang       \xB3"}},
        {"a negative value is booked", "1 -0.5 01.02.03 10:00:00\n2 0.2 01.02.03 10:01:00\n",
         {"\xB3 01.02.2003 \xB3 10:00 \xB3 -0.50        \xB3 -0.50        -0.50 \xB3 Anfang       \xB3",
          "\xB3            \xB3 10:01 \xB3 0.20         \xB3 -0.30        -0.30 \xB3              \xB3"}},
        {"hours of the rain day, the year 2047",
         "1 0.1 31.12.47 31:30:00\n",
         {"\xB3 31.12.2047 \xB3 31:30 \xB3 0.10         \xB3  0.10         0.10 \xB3 Anfang       \xB3"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Ergebnis e = TabelleAus(f.dat);
        ASSERT_EQ(e.fehler, 0);
        const auto z = Zeilen(e.tabelle);
        ASSERT_EQ(z.size(), 7 + f.zeilen.size() + 1);
        for (std::size_t i = 0; i < f.zeilen.size(); ++i) EXPECT_EQ(z[7 + i], f.zeilen[i]);
    }
}

// The header lines that depend on the texts: names in line 1 (a long line
// keeps them whole), the station line cut to 63 characters, the name
// replaced when blank.
TEST(ConvertDatToTab, HeaderTexts) {
    const std::string dat = "1 0.1 01.02.03 10:00:00\n";
    {
        SCOPED_TRACE("blank name");
        const auto z = Zeilen(TabelleAus(dat, kPapierEndlos, Kopf("000", "   ")).tabelle);
        ASSERT_GE(z.size(), 4u);
        EXPECT_EQ(z[2], "\xB3 Regenschreiber Station: 000: Kein weiterer Kommentar." +
                            std::string(17, ' ') + "\xB3");
        EXPECT_EQ(z[3], "\xB3 Start-Datum: 01.02.2003" + std::string(22, ' ') +
                            " erstellt am: 24.12.2024 \xB3");
    }
    {
        SCOPED_TRACE("long station and name are cut at column 63");
        const auto z =
            Zeilen(TabelleAus(dat, kPapierEndlos, Kopf("ABCDEFG", std::string(40, 'n'))).tabelle);
        ASSERT_GE(z.size(), 3u);
        EXPECT_EQ(z[2], "\xB3 Regenschreiber Station: ABCDEFG: " + std::string(28, 'n') +
                            std::string(9, ' ') + "\xB3");
    }
    {
        SCOPED_TRACE("a long first line stays whole");
        const std::string lang(60, 'q');
        const auto z = Zeilen(TabelleAus(dat, kPapierEndlos, Kopf(), lang + ".dat").tabelle);
        ASSERT_GE(z.size(), 1u);
        EXPECT_EQ(z[0], "Datenquelle: " + lang + ".dat    Tabelle: t.tab Seite: 1");
    }
    {
        SCOPED_TRACE("the path is not part of the name");
        const auto z = Zeilen(TabelleAus(dat, kPapierEndlos, Kopf(), "/daten/2003/regen.dat").tabelle);
        ASSERT_GE(z.size(), 1u);
        EXPECT_EQ(z[0], "Datenquelle: regen.dat    Tabelle: t.tab" + std::string(24, ' ') +
                            " Seite: 1");
    }
}

// A source without a row gives the footer alone.
TEST(ConvertDatToTab, SourceWithoutRows) {
    const std::string fuss = "\xC0" + std::string(12, '\xC4') + "\xC1" + std::string(7, '\xC4') +
                             "\xC1" + std::string(14, '\xC4') + "\xC1" + std::string(20, '\xC4') +
                             "\xC1" + std::string(14, '\xC4') + "\xD9\r\n";
    for (const char* dat : {"", "\r\n\r\n", "00000001\r\n0.5\r\n"}) {
        SCOPED_TRACE(dat);
        Ergebnis e = TabelleAus(dat, kPapierA4);
        EXPECT_EQ(e.fehler, 0);
        EXPECT_EQ(e.tabelle, fuss);
    }
}

// Day, month and year of the start, two digits each, then the first free name.
TEST(TabNamenVorschlag, DateOfTheStartAndTheFirstFreeName) {
    testhilfe::TempDir dir("dattab");
    EXPECT_EQ(TabNamenVorschlag({1, 2, 3, 10, 0, 0}, dir()), dir() + "010203_0.TAB");
    // A four-digit year gives the same name, not one cut to '0102200'.
    EXPECT_EQ(TabNamenVorschlag({1, 2, 2003, 10, 0, 0}, dir()), dir() + "010203_0.TAB");
    testhilfe::SchreibBytes(dir() + "010203_0.TAB", "");
    EXPECT_EQ(TabNamenVorschlag({1, 2, 3, 10, 0, 0}, dir()), dir() + "010203_1.TAB");
    EXPECT_EQ(TabNamenVorschlag({31, 12, 1999, 0, 0, 0}, dir()), dir() + "311299_0.TAB");
}

// ---------------------------------------------------------------------------
// Failures

// A target that names the source, by path or through a link, is refused
// before anything is created: the source stays as it was.
TEST(ConvertDatToTab, TargetIsTheSource) {
    testhilfe::TempDir dir("dattab");
    const std::string quelle = dir() + "regen.dat";
    const std::string inhalt = testhilfe::LiesBytes(kFixtures + "regen.dat");
    testhilfe::SchreibBytes(quelle, inhalt);
    ASSERT_EQ(::symlink(quelle.c_str(), (dir() + "link.tab").c_str()), 0);
    ASSERT_EQ(::link(quelle.c_str(), (dir() + "hart.tab").c_str()), 0);
    for (const std::string& ziel : {quelle, dir() + "link.tab", dir() + "hart.tab",
                                   dir() + "./regen.dat"}) {
        SCOPED_TRACE(ziel);
        int fehler = -1;
        std::uint8_t papier = kPapierA4;
        ConvertDatToTab(quelle, ziel, TKonvOptionen{}, Kopf(), papier, fehler,
                        TTabTexte{"", "", kHeute});
        EXPECT_EQ(fehler, kTabFehlerZielIstQuelle);
        EXPECT_EQ(testhilfe::LiesBytes(quelle), inhalt);
        EXPECT_EQ(testhilfe::DateiNamen(dir()),
                  (std::vector<std::string>{"hart.tab", "link.tab", "regen.dat"}));
    }
}

TEST(ConvertDatToTab, SourceOrTargetCannotBeOpened) {
    testhilfe::TempDir dir("dattab");
    std::uint8_t papier = kPapierA4;
    int fehler = -1;
    ConvertDatToTab(dir() + "fehlt.dat", dir() + "t.tab", TKonvOptionen{}, Kopf(), papier, fehler,
                    TTabTexte{"", "", kHeute});
    EXPECT_EQ(fehler, kTabFehlerQuelle);
    ConvertDatToTab(kFixtures + "regen.dat", dir() + "fehlt/t.tab", TKonvOptionen{}, Kopf(), papier,
                    fehler, TTabTexte{"", "", kHeute});
    EXPECT_EQ(fehler, kTabFehlerZiel);
    EXPECT_TRUE(testhilfe::DateiNamen(dir()).empty());
}

// A write that fails midway (a full disk) is 104, not success: the cut
// table is gone, a file of its name before stays.
TEST(ConvertDatToTab, WriteFailsMidway) {
    for (bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "older file" : "new file");
        testhilfe::TempDir dir("dattab");
        if (alt) testhilfe::SchreibBytes(dir() + "t.tab", "alt");
        std::uint8_t papier = kPapierA4;
        int fehler = -1;
        {
            testhilfe::DateiGrenze voll(2000);
            ConvertDatToTab(kFixtures + "regen.dat", dir() + "t.tab", TKonvOptionen{}, Kopf(),
                            papier, fehler, TTabTexte{"", "", kHeute});
        }
        EXPECT_EQ(fehler, kTabFehlerUnvollstaendig);
        if (alt) {
            EXPECT_EQ(testhilfe::LiesBytes(dir() + "t.tab"), "alt");
            EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{"t.tab"});
        } else {
            EXPECT_TRUE(testhilfe::DateiNamen(dir()).empty());
        }
    }
}

}  // namespace
}  // namespace px
