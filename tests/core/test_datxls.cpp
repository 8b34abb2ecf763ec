#include "engines/datxls.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "../testhilfe.h"
#include "foundation/datetime.h"
#include "foundation/strings.h"

namespace px {
namespace {

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/datxls/";

bool Existiert(const std::string& pfad) {
    struct stat st;
    return ::lstat(pfad.c_str(), &st) == 0;
}

// A golden table: its creation line stands as "erstellt am: HEUTE".
std::string Golden(const std::string& name) {
    return ReplaceStr(testhilfe::LiesBytes(kFixtures + name), "erstellt am: HEUTE",
                      "erstellt am: " + HeuteTextLang(), false, false);
}

// The header as the dialog gives it: the name and comments 2 and 3 filled
// too, though only the station and comment 1 reach the table.
TMD_Kopf Kopf() {
    TMD_Kopf k;
    k.Station = "000";
    k.Name = "Bezeichnung";
    k.Zeilen[0] = "  Regenschreiber Nord ";
    k.Zeilen[1] = "zwei";
    k.Zeilen[2] = "drei";
    return k;
}

TKonvOptionen Optionen(int komma) {
    TKonvOptionen o;
    o.Dezimalkomma = komma;
    return o;
}

struct Lauf {
    int fehler = -1;
    TDatXlsLauf lauf;
    std::string tabelle;   // "<none>" when no file was written
};

// The table of quelle, named "regen.dat" in it.
Lauf Tabelle(const std::string& quelle, const std::string& ziel, int komma = 1) {
    Lauf l;
    ConvertDatToXls(quelle, ziel, Optionen(komma), Kopf(), l.fehler, "regen.dat", &l.lauf);
    l.tabelle = Existiert(ziel) ? testhilfe::LiesBytes(ziel) : "<none>";
    return l;
}

Lauf TabelleAus(const std::string& dat, int komma = 1) {
    testhilfe::TempDir dir("datxls");
    testhilfe::SchreibBytes(dir() + "q.dat", dat);
    return Tabelle(dir() + "q.dat", dir() + "t.xln", komma);
}

// ---------------------------------------------------------------- golden tables

// Amounts 0 and negative left out, 7:35 written 07:35, seconds kept in the
// rows and the period, a comma amount read, an amount wider than its field,
// two- and four-digit years, the total; the name and comments 2 and 3 do
// not reach the table.
TEST(DatXls, GoldenTableWithDecimalComma) {
    testhilfe::TempDir dir("datxls");
    const Lauf l = Tabelle(kFixtures + "regen.dat", dir() + "t.xln");
    EXPECT_EQ(l.fehler, 0);
    EXPECT_EQ(l.tabelle, Golden("regen_komma.xln"));
    EXPECT_EQ(l.lauf.Anfang, "01.05.2005  07:35:00");
    EXPECT_EQ(l.lauf.Ende, "03.05.2005  23:59:59");
    EXPECT_EQ(l.lauf.Tabellenzeilen, 6u);
    EXPECT_EQ(l.lauf.Zeilen, 8u);
    EXPECT_DOUBLE_EQ(l.lauf.Summe, 137.6);
}

// Dezimalkomma 0: the rows keep their comma, the total gets a point, also
// when the C library's numbers follow a German locale (as they do once the
// application object exists).
TEST(DatXls, GoldenTableWithPointUnderAGermanLocale) {
    const std::string alt = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");
    testhilfe::TempDir dir("datxls");
    const Lauf l = Tabelle(kFixtures + "regen.dat", dir() + "t.xln", 0);
    std::setlocale(LC_NUMERIC, alt.c_str());
    EXPECT_EQ(l.fehler, 0);
    EXPECT_EQ(l.tabelle, Golden("regen_punkt.xln"));
}

// ---------------------------------------------------------------- faulty lines

// Sources that differ from the golden one by lines that give no row: the
// table is the golden one, the number tells whether an amount was no number.
TEST(DatXls, LinesWithoutARow) {
    const std::string q = testhilfe::LiesBytes(kFixtures + "regen.dat");
    const std::size_t mitte = q.find("1 12.5");
    auto einfuegen = [&](const std::string& was) { return q.substr(0, mitte) + was + q.substr(mitte); };
    struct Fall {
        const char* name;
        std::string dat;
        int fehler;
        std::uint64_t fehlerZeile;
    };
    const std::vector<Fall> faelle = {
        {"a trailing empty line", q + "\r\n", 0, 0},
        {"trailing lines of blanks and a TAB", q + "   \r\n\t\r\n \r\n", 0, 0},
        {"empty and blank lines mid-file", einfuegen("\r\n  \r\n\r\n"), 0, 0},
        {"an empty first line", "\r\n" + q, 0, 0},
        {"LF line ends, the last line without one", ReplaceStr(q.substr(0, q.size() - 2), "\r\n", "\n", false, true),
         0, 0},
        {"an unreadable amount mid-file", einfuegen("1 0.5mm 02.05.05 09:00:00\r\n"), 30, 5},
        {"an amount field without digits", einfuegen("1 - 02.05.05 09:00:00\r\n1 ,.5 02.05.05 09:01:00\r\n"),
         30, 5},
        {"two blanks before the amount", einfuegen("1  0.7 02.05.05 09:00:00\r\n"), 30, 5},
        {"an unreadable amount in the last line", q + "1 x 04.05.05 00:00:00\r\n", 30, 9},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Lauf l = TabelleAus(f.dat);
        EXPECT_EQ(l.fehler, f.fehler);
        EXPECT_EQ(l.lauf.FehlerZeile, f.fehlerZeile);
        if (f.fehlerZeile != 9) {
            EXPECT_EQ(l.tabelle, Golden("regen_komma.xln"));
        } else {
            // That line is still the last one: the period ends with it.
            EXPECT_EQ(l.tabelle, ReplaceStr(Golden("regen_komma.xln"), "03.05.2005  23:59:59",
                                            "04.05.2005  00:00:00", false, false));
        }
    }
}

// ReadDatZeile: fields end at single blanks; the date read by
// ParseDatumFrei and written with four digits, or kept as it stands when it
// cannot be read; the time text cut to 10 characters, then a "0" before a
// one-digit hour.
TEST(DatXls, ReadDatZeile) {
    struct Fall {
        const char* zeile;
        bool ok;
        double betrag;
        const char* datum;
        const char* zeit;
    };
    const Fall faelle[] = {
        {"1 0.1 01.05.05 7:35:00", true, 0.1, "01.05.2005", "07:35:00"},
        {"1 0,3 02.05.05 10:05", true, 0.3, "02.05.2005", "10:05"},
        {"00000001 2.5 1/5/2005 10:05:00", true, 2.5, "01.05.2005", "10:05:00"},
        {"1 0.1 01.05.48 00:00:00", true, 0.1, "01.05.1948", "00:00:00"},
        {"1 0.1 31.12.47 23:59:59", true, 0.1, "31.12.2047", "23:59:59"},
        {"1 0.4 32.13.05 25:61:00", true, 0.4, "32.13.2005", "25:61:00"},   // not checked
        {"1 0.4 kaputt 12:00:00", true, 0.4, "kaputt", "12:00:00"},         // kept as it stands
        {"1 0.4 01.05 12:00:00", true, 0.4, "01.05", "12:00:00"},
        {"1 0.4 01.05.05 12:00:00.12345", true, 0.4, "01.05.2005", "12:00:00.1"},
        {"1 0.4 01.05.05 7:35:00.12345", true, 0.4, "01.05.2005", "07:35:00.12"},
        {"1 0.4 01.05.05 12:00 danach", true, 0.4, "01.05.2005", "12:00"},
        {"1 0.4 01.05.05 12:00:00\t \r", true, 0.4, "01.05.2005", "12:00:00"},
        {"1 0.4 01\x01x 1\t2:00", true, 0.4, "01 x", "1 2:00"},
        {"1 0.4 01.05.05", true, 0.4, "01.05.2005", ""},
        {"1 0.4", true, 0.4, "", ""},
        {"1  0.7 02.05.05 10:40:00", false, 0, "0.7", "02.05.05"},   // the fields shift
        {"1 0.7mm 02.05.05 10:40:00", false, 0, "02.05.2005", "10:40:00"},
        {"1 n.a. 02.05.05 10:40:00", false, 0, "02.05.2005", "10:40:00"},
        {"1 1,2,3 02.05.05 10:40:00", false, 0, "02.05.2005", "10:40:00"},
        {"1 1e999 02.05.05 10:40:00", false, 0, "02.05.2005", "10:40:00"},
        {" 1 0.2 02.05.05", true, 1, "0.2", "02.05.05"},   // a leading blank is an empty field 1
    };
    TDatXlsZeile z;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        EXPECT_EQ(z.ReadDatZeile(f.zeile), f.ok);
        EXPECT_DOUBLE_EQ(z.Betrag, f.betrag);
        const TXlsZeit t = z.Zeit();
        EXPECT_EQ(t.Datum, f.datum);
        EXPECT_EQ(t.Zeit, f.zeit);
    }
}

// A date that cannot be read goes into its row as the source has it; the
// row and its amount are kept.
TEST(DatXls, UnreadableDateKeptAsItStands) {
    const Lauf l = TabelleAus("1 0.2 01.05.05 10:00:00\r\n1 0.4 gestern 12:00:00\r\n1 0.1 02.05.05 07:30\r\n");
    EXPECT_EQ(l.fehler, 0);
    EXPECT_NE(l.tabelle.find("\r\ngestern\t12:00:00\t 0,400\r\n"), std::string::npos) << l.tabelle;
    EXPECT_NE(l.tabelle.find("\tgesamt...:\t  0,700 mm\r\n"), std::string::npos) << l.tabelle;
}

// A source without any data line: the header with empty period texts and a
// total of 0.
TEST(DatXls, SourceWithoutDataLines) {
    for (const char* dat : {"", "\r\n  \r\n"}) {
        const Lauf l = TabelleAus(dat, 0);
        EXPECT_EQ(l.fehler, 0);
        EXPECT_EQ(l.tabelle, "Station....: 000: Regenschreiber Nord\r\nQuelldatei.: regen.dat\r\n"
                             "Dateianfang:                       Dateiende..:   \r\n"
                             "erstellt am: " + HeuteTextLang() + "\r\nTT.MM.JJJJ\tHH:MM\tN [mm]\r\n"
                             "          \t     \tgesamt...:\t  0.000 mm\r\n");
    }
}

// ---------------------------------------------------------------- files

TEST(DatXls, SourceCannotBeOpened) {
    testhilfe::TempDir dir("datxls");
    const Lauf l = Tabelle(dir() + "fehlt.dat", dir() + "t.xln");
    EXPECT_EQ(l.fehler, kDatXlsFehlerQuelle);
    EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{});
}

TEST(DatXls, TargetCannotBeCreated) {
    testhilfe::TempDir dir("datxls");
    const Lauf l = Tabelle(kFixtures + "regen.dat", dir() + "fehlt/t.xln");
    EXPECT_EQ(l.fehler, kDatXlsFehlerZiel);
    EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{});
}

// The source as the target, by its name or through a link: refused before
// anything is created.
TEST(DatXls, TargetIsTheSource) {
    testhilfe::TempDir dir("datxls");
    const std::string q = dir() + "q.dat";
    const std::string inhalt = testhilfe::LiesBytes(kFixtures + "regen.dat");
    testhilfe::SchreibBytes(q, inhalt);
    ASSERT_EQ(::link(q.c_str(), (dir() + "link.xln").c_str()), 0);
    for (const std::string& ziel : {q, dir() + "link.xln", dir() + "./q.dat"}) {
        SCOPED_TRACE(ziel);
        int fehler = -1;
        ConvertDatToXls(q, ziel, Optionen(1), Kopf(), fehler);
        EXPECT_EQ(fehler, kDatXlsFehlerZielIstQuelle);
        EXPECT_EQ(testhilfe::LiesBytes(q), inhalt);
        EXPECT_EQ(testhilfe::DateiNamen(dir()), (std::vector<std::string>{"link.xln", "q.dat"}));
    }
}

// A write that fails midway (a full disk): 104, never success; the cut
// table is gone and an older table of that name stays as it was.
TEST(DatXls, WriteFailingMidway) {
    testhilfe::TempDir dir("datxls");
    std::string dat;
    for (int i = 0; i < 20000; ++i) dat += "1 0.1 01.05.05 10:00:00\r\n";
    testhilfe::SchreibBytes(dir() + "q.dat", dat);
    testhilfe::SchreibBytes(dir() + "t.xln", "alte Tabelle\r\n");
    int fehler = -1;
    {
        testhilfe::DateiGrenze grenze(64 * 1024);
        ConvertDatToXls(dir() + "q.dat", dir() + "t.xln", Optionen(1), Kopf(), fehler);
    }
    EXPECT_EQ(fehler, kDatXlsFehlerUnvollstaendig);
    EXPECT_EQ(testhilfe::LiesBytes(dir() + "t.xln"), "alte Tabelle\r\n");
    EXPECT_EQ(testhilfe::DateiNamen(dir()), (std::vector<std::string>{"q.dat", "t.xln"}));
}

}  // namespace
}  // namespace px
