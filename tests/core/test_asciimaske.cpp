/*
 * Checks the masks that store the settings of the ASCII import: their file format, their transfer
 * to and from the converter's options and file header, and the rules for target names, mask names
 * and mask directories. Two fixed states carry the file tests: VolleMaske is what the fixture
 * voll.msk holds, and AndereMaske differs from it throughout, so a field that was read can be told
 * from one that was kept. Tests of single lines split the fixture, replace some lines and apply
 * the result to AndereMaske in memory. Tests that write use a scratch directory of their own.
 */
#include "engines/asciimaske.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "foundation/konfig.h"
#include "../testhilfe.h"

using namespace px;
using namespace testhilfe;
namespace fs = std::filesystem;

namespace {

// The macro must expand to a string literal, since it is joined to the next one at compile time.
// The trailing slash lets the tests append a bare file name.
const std::string kFixtures = REGEN_FIXTURE_DIR "/asciiimport/";

// The settings stored in voll.msk.
TAsciiMaske VolleMaske() {
    TAsciiMaske m;
    m.TrennerIndex = 5;
    m.Startzeile = 2;
    m.TrennerZusammenfassen = false;
    m.DatumFormat = 12;
    m.DatumSpalte = 1;
    m.ZeitSpalte = 2;
    m.WertSpalte = 3;
    m.DatumPos = 1;
    m.ZeitPos = 12;
    m.WertPos = 18;
    m.DatumLaenge = 10;
    m.ZeitLaenge = 5;
    m.WertLaenge = 6;
    m.Summenwerte = true;
    m.AusfallWerte = false;
    m.Station = "ab1";
    // The umlauts are single bytes, not UTF-8. The literal is split before "d" because d is a hex
    // digit and would otherwise be read as part of the escape.
    m.Name = "Kl\xE4ranlage S\xFC" "d";
    // The empty middle entry makes the round trip prove that a blank comment line keeps its place
    // and "dritte" does not move up.
    m.Kommentar = {"erste Zeile", "", "dritte"};
    m.Faktor = 0.5;
    m.Zeitversatz = -60;
    m.Nullsatz = true;
    m.KoordIndex = 1;
    m.X = 3512345.6;
    m.Y = -12.25;
    m.Z = 0;
    m.IntervallIndex = 3;
    m.Rundung = 2;
    return m;
}

// A state in which every field differs from VolleMaske.
TAsciiMaske AndereMaske() {
    // The cases below spell these numbers out as the result for a line that is not taken, such as
    // 0 for a refused separator index or 7 for an unreadable start line. Whoever changes a value
    // here must change those cases too, and keep it different from VolleMaske.
    TAsciiMaske m;
    m.TrennerIndex = 0;
    m.Startzeile = 7;
    m.TrennerZusammenfassen = true;
    m.DatumFormat = 3;
    m.DatumSpalte = 4;
    m.ZeitSpalte = 5;
    m.WertSpalte = 6;
    m.DatumPos = 20;
    m.ZeitPos = 30;
    m.WertPos = 40;
    m.DatumLaenge = 2;
    m.ZeitLaenge = 3;
    m.WertLaenge = 4;
    m.Summenwerte = false;
    m.AusfallWerte = true;
    m.Station = "ZZ";
    m.Name = "alt";
    m.Kommentar = {"a", "b", "c"};
    m.Faktor = 2;
    m.Zeitversatz = 15;
    m.Nullsatz = false;
    m.KoordIndex = 2;
    m.X = 1;
    m.Y = 2;
    m.Z = 3;
    m.IntervallIndex = 6;
    m.Rundung = 1;
    return m;
}

// Splits at CR LF and drops the line ends. A final CR LF adds no empty line: "a\r\nb\r\n" gives
// "a" and "b", because pos is then 6, the size, and the loop ends. A blank line in between is kept
// as an empty string, so entry n-1 is line n of the mask.
std::vector<std::string> Zeilen(const std::string& bytes) {
    std::vector<std::string> z;
    for (std::size_t pos = 0; pos < bytes.size();) {
        std::size_t ende = bytes.find("\r\n", pos);
        // A last line without a line end runs to the end of the text; pos then lands beyond the
        // size, which also ends the loop.
        if (ende == std::string::npos) ende = bytes.size();
        z.push_back(bytes.substr(pos, ende - pos));
        pos = ende + 2;
    }
    return z;
}

}  // namespace

// ---------------------------------------------------------------------------
// Mask files

TEST(AsciiMaske, WrittenByteForByteAndReadBack) {
    TempDir dir;
    const std::string pfad = dir() + "voll.msk";
    ASSERT_TRUE(SchreibeMaske(pfad, VolleMaske()));
    EXPECT_EQ(LiesBytes(pfad), LiesBytes(kFixtures + "voll.msk"));
    // Comparing the contents would not notice a leftover beside the finished mask, so its absence
    // is checked separately.
    EXPECT_FALSE(fs::exists(pfad + ".$$$"));

    // Starting from the other state makes a skipped field visible: it would keep its differing
    // value and the comparison would fail.
    TAsciiMaske m = AndereMaske();
    ASSERT_TRUE(LiesMaske(kFixtures + "voll.msk", m));
    EXPECT_EQ(m, VolleMaske());
}

TEST(AsciiMaske, CutFileSetsOnlyTheLinesItHas) {
    // The expected state is a mixture: ten fields, from the separator to the value position, come
    // from the full mask, and the rest stay as AndereMaske set them. A short file still counts as
    // read, so LiesMaske returns true for it.
    TAsciiMaske erwartet = AndereMaske();
    const TAsciiMaske voll = VolleMaske();
    erwartet.TrennerIndex = voll.TrennerIndex;
    erwartet.Startzeile = voll.Startzeile;
    erwartet.TrennerZusammenfassen = voll.TrennerZusammenfassen;
    erwartet.DatumFormat = voll.DatumFormat;
    erwartet.DatumSpalte = voll.DatumSpalte;
    erwartet.ZeitSpalte = voll.ZeitSpalte;
    erwartet.WertSpalte = voll.WertSpalte;
    erwartet.DatumPos = voll.DatumPos;
    erwartet.ZeitPos = voll.ZeitPos;
    erwartet.WertPos = voll.WertPos;

    TAsciiMaske m = AndereMaske();
    ASSERT_TRUE(LiesMaske(kFixtures + "kurz.msk", m));
    EXPECT_EQ(m, erwartet);
}

TEST(AsciiMaske, MissingFileChangesNothing) {
    TAsciiMaske m = AndereMaske();
    EXPECT_FALSE(LiesMaske(kFixtures + "gibt-es-nicht.msk", m));
    EXPECT_EQ(m, AndereMaske());
}

// One line of voll.msk replaced; what the field then holds.
struct TZeilenFall {
    // Counted from 1, as in the mask file; the test body subtracts 1 and does not check the range,
    // so the line has to exist in voll.msk.
    int zeile;
    const char* text;
    // A pointer to member lets one test body compare whichever int field the case names.
    int TAsciiMaske::*feld;   // an int field, or nullptr for the checks below
    int erwartet;
};

// GoogleTest finds this overload by the argument's type and uses it to name the case in its
// messages, instead of dumping the bytes of the struct.
void PrintTo(const TZeilenFall& f, std::ostream* os) { *os << "line " << f.zeile << " '" << f.text << "'"; }

class MaskenZeile : public ::testing::TestWithParam<TZeilenFall> {};

TEST_P(MaskenZeile, OutOfRangeOrUnreadableKeepsTheControl) {
    const TZeilenFall& f = GetParam();
    std::vector<std::string> z = Zeilen(LiesBytes(kFixtures + "voll.msk"));
    z[f.zeile - 1] = f.text;
    TAsciiMaske m = AndereMaske();
    MaskenZeilenAnwenden(z, m);
    EXPECT_EQ(m.*f.feld, f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, MaskenZeile,
    ::testing::Values(
        // Indices outside their list are ignored (the other state's value stays).
        TZeilenFall{1, "7         ; Trennzeichen zwischen Spalten", &TAsciiMaske::TrennerIndex, 0},
        TZeilenFall{1, "-1        ; Trennzeichen zwischen Spalten", &TAsciiMaske::TrennerIndex, 0},
        TZeilenFall{1, "6", &TAsciiMaske::TrennerIndex, 6},
        TZeilenFall{4, "14        ; Aufbau des Datums", &TAsciiMaske::DatumFormat, 3},
        TZeilenFall{4, "13        ; Aufbau des Datums", &TAsciiMaske::DatumFormat, 13},
        TZeilenFall{25, "3         ; Koordinatensystem", &TAsciiMaske::KoordIndex, 2},
        TZeilenFall{29, "7         ; Zeitintervall", &TAsciiMaske::IntervallIndex, 6},
        TZeilenFall{29, "0         ; Zeitintervall", &TAsciiMaske::IntervallIndex, 0},
        // Only the first five characters count.
        TZeilenFall{2, "123456    ; Startzeile", &TAsciiMaske::Startzeile, 12345},
        TZeilenFall{2, "  +9; Startzeile", &TAsciiMaske::Startzeile, 9},
        // A line that does not convert keeps the control's value.
        TZeilenFall{2, "abc       ; Startzeile", &TAsciiMaske::Startzeile, 7},
        TZeilenFall{2, "", &TAsciiMaske::Startzeile, 7},
        TZeilenFall{5, "-         ; Spalten Datum", &TAsciiMaske::DatumSpalte, 4},
        // Numbers are brought into the control's range, as the control would.
        TZeilenFall{2, "0         ; Startzeile", &TAsciiMaske::Startzeile, 1},
        TZeilenFall{2, "99999     ; Startzeile", &TAsciiMaske::Startzeile, 30000},
        TZeilenFall{23, "-9999     ; Zeitkorrektur um..", &TAsciiMaske::Zeitversatz, -1024},
        // Rounding: a number other than 1 or 2 cuts, no number keeps.
        TZeilenFall{30, "5", &TAsciiMaske::Rundung, 0},
        TZeilenFall{30, "x", &TAsciiMaske::Rundung, 1}));

TEST(AsciiMaske, UnreadableNumbersAndSwitchesKeepTheirFields) {
    std::vector<std::string> z = Zeilen(LiesBytes(kFixtures + "voll.msk"));
    // These indices count from 0, so z[2] is the third line of the mask. Each expected value below
    // is AndereMaske's and differs from the fixture's: the factor stays 2.0, where the untouched
    // line would have given 0.5.
    z[2] = "ja";               // merge switch
    z[21] = "n.a.      ; Multiplikator Werte";
    z[23] = "";                // file format
    z[25] = "12,5.3    ; Koordinaten Rechts";
    TAsciiMaske m = AndereMaske();
    MaskenZeilenAnwenden(z, m);
    EXPECT_TRUE(m.TrennerZusammenfassen);
    EXPECT_EQ(m.Faktor, 2.0);
    EXPECT_FALSE(m.Nullsatz);
    EXPECT_EQ(m.X, 1.0);
    // The lines around them were taken.
    EXPECT_EQ(m.Y, -12.25);
    EXPECT_EQ(m.KoordIndex, 1);
}

// Factor and coordinates: "." or a decimal comma (masks saved on a German
// desktop); a text with both, or none of them a number, keeps the field.
TEST(AsciiMaske, DecimalFieldsTakePointOrComma) {
    struct Fall {
        std::size_t zeile;
        const char* text;
        double TAsciiMaske::*feld;
        double erwartet;
    };
    // For "1,000.5" the expected 2.0 is AndereMaske's own factor, left alone, and not a reading of
    // the text.
    const Fall faelle[] = {
        {22, "0.1       ; Multiplikator Werte", &TAsciiMaske::Faktor, 0.1},
        {22, "0,1       ; Multiplikator Werte", &TAsciiMaske::Faktor, 0.1},
        {22, "1,00000000; Multiplikator Werte", &TAsciiMaske::Faktor, 1.0},
        {22, "-2,5", &TAsciiMaske::Faktor, -2.5},
        {22, "1,000.5   ; Multiplikator Werte", &TAsciiMaske::Faktor, 2.0},
        {26, "3500,5    ; Koordinaten Rechts", &TAsciiMaske::X, 3500.5},
        {28, "123,40    ; Koordinaten GOK", &TAsciiMaske::Z, 123.4},
    };
    for (const Fall& f : faelle) {
        std::vector<std::string> z = Zeilen(LiesBytes(kFixtures + "voll.msk"));
        z[f.zeile - 1] = f.text;
        TAsciiMaske m = AndereMaske();
        MaskenZeilenAnwenden(z, m);
        // The doubles are compared exactly: "0,1" has to give the very same value as the literal
        // 0.1, not one close to it.
        EXPECT_EQ(m.*f.feld, f.erwartet) << f.text;
    }
}

// Written on a German desktop, the factor keeps its "." and reads back.
TEST(AsciiMaske, FactorIsWrittenWithAPoint) {
    TempDir dir;
    TAsciiMaske m = VolleMaske();
    m.Faktor = 0.1;
    ASSERT_TRUE(SchreibeMaske(dir() + "f.msk", m));
    // Eight decimals fill ten characters, so the semicolon follows without padding. The core tests
    // also run under a locale with a decimal comma, where a number formatted by that locale would
    // come out as "0,10000000" and fail here.
    EXPECT_EQ(Zeilen(LiesBytes(dir() + "f.msk"))[21], "0.10000000; Multiplikator Werte");
    TAsciiMaske gelesen = AndereMaske();
    ASSERT_TRUE(LiesMaske(dir() + "f.msk", gelesen));
    EXPECT_EQ(gelesen.Faktor, 0.1);
}

TEST(AsciiMaske, TextsAreTrimmedCutAndKeptOnOneLine) {
    std::vector<std::string> z = Zeilen(LiesBytes(kFixtures + "voll.msk"));
    // Blanks go first, then the text is cut to four characters. Cutting first would leave "  ab"
    // and so only "ab". Case is kept at this stage; capitals come with the transfer to the header.
    z[16] = "  ab12345 ";
    z[17] = "  " + std::string(40, 'n') + "  ";
    TAsciiMaske m;
    MaskenZeilenAnwenden(z, m);
    EXPECT_EQ(m.Station, "ab12");
    EXPECT_EQ(m.Name, std::string(30, 'n'));

    // A typed line break must not shift the lines after it.
    TempDir dir;
    m = VolleMaske();
    m.Name = "zwei\r\nZeilen";
    ASSERT_TRUE(SchreibeMaske(dir() + "x.msk", m));
    TAsciiMaske gelesen;
    ASSERT_TRUE(LiesMaske(dir() + "x.msk", gelesen));
    EXPECT_EQ(gelesen.Name, "zwei  Zeilen");
    EXPECT_EQ(gelesen.Kommentar, VolleMaske().Kommentar);
    EXPECT_EQ(gelesen.Rundung, 2);
}

TEST(AsciiMaske, FailedWriteKeepsTheOldMask) {
    TempDir dir;
    const std::string pfad = dir() + "alt.msk";
    SchreibBytes(pfad, "alt");
    {
        // The inner block ends the limit before the directory is examined, so the checks after it
        // run under normal conditions.
        DateiGrenze voll(100);   // the disk fills up in the middle of the mask
        EXPECT_FALSE(SchreibeMaske(pfad, VolleMaske()));
    }
    EXPECT_EQ(LiesBytes(pfad), "alt");
    // The whole directory is compared, so a half-written mask or a working file under another name
    // would be found as well.
    EXPECT_EQ(DateiNamen(dir()), std::vector<std::string>{"alt.msk"});
    {
        DateiGrenze voll(100);
        // Here there is no old mask to keep: a failed first write must not leave a file under the
        // new name.
        EXPECT_FALSE(SchreibeMaske(dir() + "neu.msk", VolleMaske()));
    }
    EXPECT_EQ(DateiNamen(dir()), std::vector<std::string>{"alt.msk"});
}

// ---------------------------------------------------------------------------
// Options <-> dialog

TEST(AsciiMaske, PrefillFromTheOptions) {
    struct Fall {
        const char* trenner;
        int trennerIndex;
    };
    // Separators outside the list, such as "#" or an empty text, share index 6 with "X". The way
    // back is therefore not exact: index 6 becomes "X" again, whatever the options held before.
    for (const Fall f : {Fall{"\t", 0}, Fall{" ", 1}, Fall{"M", 2}, Fall{"|", 3}, Fall{",", 4},
                         Fall{";", 5}, Fall{"X", 6}, Fall{"#", 6}, Fall{"", 6}}) {
        TKonvOptionen o;
        o.Trenner = f.trenner;
        EXPECT_EQ(MaskeAusOptionen(o, TMD_Kopf{}).TrennerIndex, f.trennerIndex) << f.trenner;
    }
    struct Intervall {
        int minuten, index;
    };
    // Lengths that the list does not offer, here 60 and 0, fall back to index 0, the same as one
    // minute.
    for (const Intervall f : {Intervall{1, 0}, Intervall{5, 2}, Intervall{30, 6},
                              Intervall{60, 0}, Intervall{0, 0}}) {
        TKonvOptionen o;
        o.Intervall = f.minuten;
        EXPECT_EQ(MaskeAusOptionen(o, TMD_Kopf{}).IntervallIndex, f.index) << f.minuten;
    }

    TKonvOptionen o;
    o.ErsteDatenzeile = 0;
    o.SekundenRundung = 3;
    o.DatumFormat = 20;
    o.TrennerZusammenfassen = 2;
    o.NullSaetze = 1;
    TMD_Kopf k;
    k.Kennung = "GEO";
    const TAsciiMaske m = MaskeAusOptionen(o, k);
    EXPECT_EQ(m.Startzeile, 1);
    EXPECT_EQ(m.Rundung, 0);
    EXPECT_EQ(m.DatumFormat, 0);
    EXPECT_FALSE(m.TrennerZusammenfassen);
    EXPECT_TRUE(m.Nullsatz);
    EXPECT_EQ(m.KoordIndex, 2);
}

TEST(AsciiMaske, ReadBackIntoOptionsAndHeader) {
    TKonvOptionen o;
    o.Dezimalkomma = 0;   // not the dialog's: stays
    TMD_Kopf k;
    k.Intervall = 99;     // likewise
    TAsciiMaske m = VolleMaske();
    m.Name = "  Name  ";
    m.Rundung = 7;
    MaskeInOptionen(m, o, k);
    EXPECT_EQ(o.Trenner, ";");
    EXPECT_EQ(o.ErsteDatenzeile, 2);
    EXPECT_EQ(o.TrennerZusammenfassen, 0);
    EXPECT_EQ(o.DatumFormat, 12);
    EXPECT_EQ(o.ZeitPos, 12);
    EXPECT_EQ(o.WertLaenge, 6);
    EXPECT_TRUE(o.Summenwerte);
    EXPECT_FALSE(o.AusfallWerte);
    EXPECT_EQ(o.Faktor, 0.5);
    EXPECT_EQ(o.Zeitversatz, -60);
    EXPECT_EQ(o.NullSaetze, 1);
    // Interval index 3 stands for 10 minutes; the options hold the minutes, the mask only the
    // index.
    EXPECT_EQ(o.Intervall, 10);
    EXPECT_EQ(o.SekundenRundung, 1);   // neither cut nor up means round
    EXPECT_EQ(o.Dezimalkomma, 0);
    // The mask's "ab1" is put in capitals and filled with "_" to four characters.
    EXPECT_EQ(k.Station, "AB1_");
    EXPECT_EQ(k.Name, "Name");
    EXPECT_EQ(k.Zeilen[0], "erste Zeile");
    EXPECT_EQ(k.Zeilen[2], "dritte");
    EXPECT_EQ(k.Kennung, "ORT");
    EXPECT_EQ(k.X, 3512345.6);
    EXPECT_EQ(k.Intervall, 99);

    // The same options and header are used again, so this also shows that a second transfer
    // replaces the first: the separator goes from ";" to "X" and the rounding from 1 to 0.
    m.TrennerIndex = 6;
    m.Rundung = 0;
    MaskeInOptionen(m, o, k);
    EXPECT_EQ(o.Trenner, "X");
    EXPECT_EQ(o.SekundenRundung, 0);
}

TEST(AsciiMaske, StationCode) {
    struct Fall {
        const char* eingabe;
        const char* station;
    };
    // Blanks are trimmed before filling: " x1 " becomes "X1" and then "X1__". An empty entry still
    // gives a full code of four underscores.
    for (const Fall f : {Fall{"ab", "AB__"}, Fall{"", "____"}, Fall{" x1 ", "X1__"},
                         Fall{"abcd", "ABCD"}, Fall{"0001", "0001"}})
        EXPECT_EQ(StationAusEingabe(f.eingabe), f.station) << f.eingabe;
}

// ---------------------------------------------------------------------------
// Driver rules

TEST(AsciiMaske, TargetGetsDatWithoutExtension) {
    struct Fall {
        const char* ziel;
        const char* erwartet;
    };
    // Only a dot in the last part of the path counts, so "/da.ten/neu" still gets its ending. A
    // dot at the very end counts as no extension and is not doubled.
    for (const Fall f : {Fall{"/daten/neu", "/daten/neu.dat"}, Fall{"/daten/neu.md", "/daten/neu.md"},
                         Fall{"/daten/neu.", "/daten/neu.dat"}, Fall{"/da.ten/neu", "/da.ten/neu.dat"},
                         Fall{"/daten/neu.x", "/daten/neu.x"}})
        EXPECT_EQ(ZielMitEndung(f.ziel), f.erwartet) << f.ziel;
}

TEST(AsciiMaske, TargetThatIsTheSourceOrItsProtocolIsFound) {
    TempDir dir;
    const std::string quelle = dir() + "Mai.txt";
    SchreibBytes(quelle, "01.05.2020;12:00;1\r\n");
    fs::create_directory(dir() + "sub");
    // The hard link is the same file under a name that no comparison of paths could match, so the
    // check has to ask the file system for the file's identity.
    fs::create_hard_link(quelle, dir() + "link.txt");

    EXPECT_TRUE(ZielTrifftQuelle(quelle, quelle));
    EXPECT_TRUE(ZielTrifftQuelle(quelle, dir() + "sub/../Mai.txt"));
    EXPECT_TRUE(ZielTrifftQuelle(quelle, dir() + "link.txt"));
    // The protocol, whether it exists yet or not.
    EXPECT_TRUE(ZielTrifftQuelle(quelle, dir() + "Mai.LOG"));
    SchreibBytes(dir() + "Mai.LOG", "alt");
    EXPECT_TRUE(ZielTrifftQuelle(quelle, dir() + "./Mai.LOG"));

    // The protocol takes the source's name with the ending LOG, in the source's directory. Another
    // ending there, or the same name in another directory, is free to use.
    EXPECT_FALSE(ZielTrifftQuelle(quelle, dir() + "Mai.dat"));
    EXPECT_FALSE(ZielTrifftQuelle(quelle, dir() + "sub/Mai.txt"));
}

TEST(AsciiMaske, WarningAfterOk) {
    // The texts are compared byte for byte: lines end in a bare CR, and the umlaut is a single
    // byte. The full stop after the first point appears only when the second does not follow; with
    // both, the second begins with "und".
    EXPECT_EQ(AuswahlWarnung(false, false), "");
    EXPECT_EQ(AuswahlWarnung(true, false),
              "Sie haben gew\xE4hlt, dass:\r\r--> Ausfall beachtet wird.\r");
    EXPECT_EQ(AuswahlWarnung(false, true),
              "Sie haben gew\xE4hlt, dass:\r\r--> Nullzeilen immer geschrieben werden.\r\r");
    EXPECT_EQ(AuswahlWarnung(true, true),
              "Sie haben gew\xE4hlt, dass:\r\r--> Ausfall beachtet wird\r"
              "--> und Nullzeilen immer geschrieben werden.\r\r");
}

// ---------------------------------------------------------------------------
// Mask names and places

TEST(AsciiMaske, MaskFileName) {
    struct Fall {
        const char* eingabe;
        const char* name;   // "" = refused
    };
    // Directory and outer blanks are dropped, then the last extension gives way to .msk, so
    // "a.b.c" loses its "c". A name is refused when nothing is left before the extension, as with
    // ".msk" or "ordner/", or when it holds a colon, an asterisk or a tab.
    for (const Fall f : {Fall{"Test", "Test.msk"}, Fall{"  Test.txt ", "Test.msk"},
                         Fall{"a.b.c", "a.b.msk"}, Fall{"ordner/Test", "Test.msk"},
                         Fall{"Regen S\xFC" "d", "Regen S\xFC" "d.msk"}, Fall{"", ""},
                         Fall{"   ", ""}, Fall{"..", ""}, Fall{".msk", ""}, Fall{"ordner/", ""},
                         Fall{"a:b", ""}, Fall{"a*", ""}, Fall{"a\tb", ""}})
        EXPECT_EQ(MaskenDateiName(f.eingabe), f.name) << f.eingabe;
}

TEST(AsciiMaske, ListHoldsMaskFilesOnly) {
    TempDir dir;
    SchreibBytes(dir() + "b.msk", "");
    // The ending is matched without regard to case. The entries below are near misses: a file
    // named just "msk" has no extension, and "ordner.msk" is a directory.
    SchreibBytes(dir() + "A.MSK", "");
    SchreibBytes(dir() + "c.txt", "");
    SchreibBytes(dir() + "msk", "");
    fs::create_directory(dir() + "ordner.msk");
    EXPECT_EQ(MaskenListe(dir()), (std::vector<std::string>{"A.MSK", "b.msk"}));
    // A program directory that can be written to, and has no build marker, is itself the place for
    // masks.
    EXPECT_EQ(MaskenVerzeichnis(dir()), dir());
}

TEST(AsciiMaske, UnusableProgramDirectoryUsesTheUserDirectory) {
    TempDir dir;
    // Points the user's configuration at the scratch directory for this test, so the expected path
    // is known and the real settings of whoever runs it stay untouched.
    const Umgebung xdg("XDG_CONFIG_HOME", dir() + "konfig");
    // A program directory that cannot be written to (here: one that is a file).
    const std::string programm = dir() + "programm/";
    // A file in the directory's place stops writing even for root, whom permission bits would not
    // hold back.
    SchreibBytes(dir() + "programm", "");
    const std::string eigen = dir() + "konfig/regendaten/";
    ASSERT_EQ(MaskenVerzeichnis(programm), eigen);
    fs::create_directories(eigen);
    ASSERT_TRUE(SchreibeMaske(eigen + "neu.msk", VolleMaske()));
    // Callers keep passing the program directory; the list and the path find the user's directory
    // from it.
    EXPECT_EQ(MaskenListe(programm), std::vector<std::string>{"neu.msk"});
    EXPECT_EQ(MaskenPfad(programm, "neu.msk"), eigen + "neu.msk");
}

// Masks saved from the build tree's program (a build output) go to the user's
// directory, so a removed build tree keeps them; masks an older build left
// beside the program are still listed and read there.
TEST(AsciiMaske, BuildOutputProgramDirectoryKeepsMasksInTheUserDirectory) {
    TempDir dir;
    const Umgebung xdg("XDG_CONFIG_HOME", dir() + "konfig");
    const std::string programm = dir() + "build/src/app/";
    const std::string eigen = dir() + "konfig/regendaten/";
    fs::create_directories(programm);
    // The marker alone diverts new masks here: the directory can be written to, as the next step
    // proves by saving alt.msk in it.
    SchreibBytes(programm + kBuildMarke, "");
    ASSERT_TRUE(SchreibeMaske(programm + "alt.msk", AndereMaske()));

    ASSERT_EQ(MaskenVerzeichnis(programm), eigen);
    ASSERT_TRUE(VerzeichnisAnlegen(MaskenVerzeichnis(programm)));
    ASSERT_TRUE(SchreibeMaske(eigen + "neu.msk", VolleMaske()));
    // The list joins both directories, and MaskenPfad then leads each name back to the directory
    // that holds it.
    EXPECT_EQ(MaskenListe(programm), (std::vector<std::string>{"alt.msk", "neu.msk"}));
    EXPECT_EQ(MaskenPfad(programm, "alt.msk"), programm + "alt.msk");
    EXPECT_EQ(MaskenPfad(programm, "neu.msk"), eigen + "neu.msk");

    // Plays through a removed and rebuilt tree: alt.msk goes with it, neu.msk survives in the
    // user's directory. The marker must be written again, because without it the new program
    // directory would count as an ordinary one.
    fs::remove_all(dir() + "build");
    fs::create_directories(programm);
    SchreibBytes(programm + kBuildMarke, "");
    EXPECT_EQ(MaskenListe(programm), std::vector<std::string>{"neu.msk"});
    TAsciiMaske m = AndereMaske();
    ASSERT_TRUE(LiesMaske(MaskenPfad(programm, "neu.msk"), m));
    EXPECT_EQ(MaskenZeilen(m), MaskenZeilen(VolleMaske()));
}
