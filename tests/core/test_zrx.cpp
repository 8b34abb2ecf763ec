/*
 * Exercises the path from a ZRX time series to an MD file and the parts along it. ScanZrx fills a
 * TKNV_Memo with header values and time span, the dialog mapping turns that memo into input fields
 * and back, and ConvertZrxToMD writes the target from the finished memo, so the helpers below call
 * them in that order. TZrxLeser, the reader of single data lines, is also driven alone. Most tests
 * loop over a table of cases, with SCOPED_TRACE naming the case that failed. Tests that touch
 * files work in a TempDir, whose listing then shows whether a conversion left a file behind.
 */
#include "engines/zrx.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../testhilfe.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"

namespace px {
namespace {

// Ends in a slash so that file names can be appended directly; the sources and the expected MD
// files both lie here.
const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/zrx/";

// Takes the day first, while a stamp in a ZRX line starts with the year: 20200501103000 is DZ(1,
// 5, 2020, 10, 30).
TDatumZeit DZ(int tag, int monat, int jahr, int stunde = 0, int minute = 0, int sekunde = 0) {
    return TDatumZeit{tag, monat, jahr, stunde, minute, sekunde};
}

// Dates are compared through this text, so a failed expectation prints readable times. A year
// below 1000 is also spelled out as a number, so an unset date with year 0 stands out.
std::string Text(const TDatumZeit& d) {
    return DatumText10(d) + " " + ZeitText8(d) + (d.Jahr < 1000 ? " (year " + std::to_string(d.Jahr) + ")" : "");
}

// The options of the dialog for one run.
struct Optionen {
    // The tables set these fields with designated initializers, which must follow the order of
    // declaration: moving a field here stops {.faktor = 2, .versatz = -60} from compiling.
    int minuten = 5;
    // Steps per millimetre: 100 writes 0.1 mm as 10, while 10 writes tenths.
    int aufloesung = 100;
    bool vor = true, nach = true;
    double faktor = 1.0;
    // Minutes taken off each stamp, so a negative value moves times later: -60 turns 10:30 into
    // 11:30.
    int versatz = 0;
};

// Scans quelle and fills the memo as the dialog would.
TKNV_Memo Memo(const std::string& quelle, const std::string& ziel, const Optionen& o = {}) {
    TKNV_Memo m;
    const TZrxScan s = ScanZrx(quelle, m);
    // An ASSERT would not compile here, since it returns without a value. After a failed scan the
    // memo is therefore still filled and handed on, and later expectations of the same case may
    // fail as a consequence.
    EXPECT_EQ(s.Fehler, 0) << quelle;
    TKonvOptionen opt;
    // Starting from the preset keeps station, name and comment lines as scanned; just the fields
    // that Optionen covers are replaced.
    TZrxEingabe e = ZrxEingabeVorgabe(m, opt);
    e.IntervallIndex = ZrxIntervallIndex(o.minuten);
    e.Aufloesung = o.aufloesung;
    e.AusfallVorKennung = o.vor;
    e.AusfallNachKennung = o.nach;
    e.Faktor = o.faktor;
    e.Zeitversatz = o.versatz;
    // Besides copying the input, this moves Anfang and Ende by the correction, so the memo's span
    // matches the corrected stamps that the engine will meet.
    ZrxEingabeLesen(e, m, opt);
    // The source path needs no line here, because the scan has already stored it in QuellDatei.
    m.ZielDatei = ziel;
    return m;
}

// One conversion's results. Each conversion gets a fresh one, so that messages and sums of an
// earlier run cannot satisfy the expectations of the next; fehler starts at -1, a code no test
// expects.
struct Lauf {
    int fehler = -1;
    double summe = 0, rest = 0;
    TRecordingLink link;
    TFehlerOrt ort;
};

// The remainder comes before the sum in the engine's parameters. Both are double, so swapping them
// would compile and go unnoticed until the sums are compared.
void Konvertiere(const TKNV_Memo& m, Lauf& l) { ConvertZrxToMD(m, l.rest, l.summe, l.fehler, l.link, &l.ort); }

// ---------------------------------------------------------------- the header scan

struct KopfFall {
    // text is the whole file, byte for byte including line ends; pruefe holds the expectations
    // that differ from case to case, while the loop checks what is common to them.
    const char* name;
    std::string text;
    std::function<void(const TKNV_Memo&, const TZrxScan&)> pruefe;
};

TEST(ZrxKopf, ScanTable) {
    testhilfe::TempDir dir("zrx");
    // One valid data line follows each header, because a scan without any ends in fault 31.
    const std::string daten = "20200501100000 1\r\n";
    std::string viele;
    for (int i = 1; i <= 300; ++i) viele += "#K" + std::to_string(i) + "\r\n";

    const std::vector<KopfFall> faelle = {
        {"keywords beyond column 80",
         "#" + std::string(90, 'X') + "|*|RINVAL-9999|*|CUNITcm|*|TZUTC|*|\r\n" + daten,
         [](const TKNV_Memo& m, const TZrxScan&) {
             // "#", 90 X and the delimiter take 94 characters, so RINVAL starts in column 95 and
             // must still be found.
             EXPECT_EQ(m.Fehlwert, -9999.0);
             EXPECT_EQ(m.Einheit, "cm");
             EXPECT_EQ(m.Zeitzone, "UTC");
             // The keyword search sees the whole line, but the copy kept as a comment is cut to 70
             // characters: "#" and 69 X.
             EXPECT_EQ(m.Zeilen[2], "#" + std::string(69, 'X'));
         }},
        {"chained on one line", "#SANR4711|*|SNAMEOrt|*|TZUTC+1|*|CUNITmm|*|RINVAL-777.5|*|\r\n" + daten,
         [](const TKNV_Memo& m, const TZrxScan&) {
             EXPECT_EQ(m.SANR, "4711");
             EXPECT_EQ(m.Name, "Ort");
             EXPECT_EQ(m.Zeitzone, "UTC+1");
             EXPECT_EQ(m.Einheit, "mm");
             EXPECT_EQ(m.Fehlwert, -777.5);
             // Without REXCHANGE the station is taken from SANR. The first comment line is
             // composed from station and time zone, not copied from the file.
             EXPECT_EQ(m.Station, "4711");
             EXPECT_EQ(m.Zeilen[0], "Station 4711, Zeitformat UTC+1");
         }},
        {"only ;*;", "#SANR12;*;SNAME  Ort am See ;*;TZMEZ;*;RINVAL-1;*;CUNIT mm ;*;\r\n" + daten,
         [](const TKNV_Memo& m, const TZrxScan&) {
             EXPECT_EQ(m.SANR, "12");
             // Blanks around the name go, those inside it stay; compare TZ further down, whose
             // value keeps its outer blanks.
             EXPECT_EQ(m.Name, "Ort am See");
             EXPECT_EQ(m.Fehlwert, -1.0);
             EXPECT_EQ(m.Einheit, "mm");
         }},
        {"no delimiter, or one out of reach",
         "#SANR12 SNAMEOrt RINVAL-5\r\n#SNAME" + std::string(93, 'N') + "|*|\r\n" + daten,
         [](const TKNV_Memo& m, const TZrxScan&) {
             // The first line has no delimiter at all, and in the second the name runs to 93
             // characters before one comes, one more than the next case allows. No value is taken,
             // and the presets -777, MEZ and mm remain.
             EXPECT_EQ(m.SANR, "");
             EXPECT_EQ(m.Name, "");
             EXPECT_EQ(m.Fehlwert, -777.0);
             EXPECT_EQ(m.Zeitzone, "MEZ");
             EXPECT_EQ(m.Einheit, "mm");
         }},
        {"delimiter just within reach", "#SNAME" + std::string(92, 'N') + "|*|\r\n" + daten,
         [](const TKNV_Memo& m, const TZrxScan&) { EXPECT_EQ(m.Name, std::string(30, 'N')); }},
        {"REXCHANGE and SANR", "#SANR0815|*|REXCHANGE ABCDEF |*|\r\n" + daten,
         [](const TKNV_Memo& m, const TZrxScan&) {
             // REXCHANGE wins over SANR, even though SANR stands first in the line. The station
             // field takes four characters, "ABCD", while the comment line quotes the full
             // identifier.
             EXPECT_EQ(m.REXCHANGE, "ABCDEF");
             EXPECT_EQ(m.Station, "ABCD");
             EXPECT_EQ(m.Zeilen[0], "Station ABCDEF, Zeitformat MEZ");
         }},
        {"last occurrence with a value wins", "#SANR1|*|\r\n#SANR2|*|SANR3\r\n" + daten,
         [](const TKNV_Memo& m, const TZrxScan&) { EXPECT_EQ(m.SANR, "2"); }},
        {"TZ only at a field's start, value as it stands",
         "#ORTZEITXX|*|\r\n#A|*|TZ UTC |*|\r\n#XTZABC|*|\r\n" + daten,
         [](const TKNV_Memo& m, const TZrxScan&) { EXPECT_EQ(m.Zeitzone, " UTC "); }},
        {"RINVAL without a number keeps the mark", "#RINVAL|*|\r\n#RINVAL abc|*|\r\n" + daten,
         [](const TKNV_Memo& m, const TZrxScan&) { EXPECT_EQ(m.Fehlwert, -777.0); }},
        {"RINVAL's readable part", "#RINVAL-99x|*|\r\n" + daten,
         [](const TKNV_Memo& m, const TZrxScan&) { EXPECT_EQ(m.Fehlwert, -99.0); }},
        {"300 header lines: seven comments, full count", viele + daten,
         [](const TKNV_Memo& m, const TZrxScan& s) {
             // All 300 lines are counted, though just K1 to K7 find room in entries 2 to 8. Entry
             // 0 is the composed line and entry 1 stays empty.
             EXPECT_EQ(m.KopfZeilenAnzahl, 300u);
             EXPECT_EQ(m.Zeilen[2], "#K1");
             EXPECT_EQ(m.Zeilen[8], "#K7");
             EXPECT_EQ(m.Zeilen[1], "");
             // Line numbers start at 1, so the first data line after 300 header lines is 301.
             EXPECT_EQ(s.AnfangZeile, 301u);
         }},
        {"no header at all", daten + "20200501100500 2\r\n",
         [](const TKNV_Memo& m, const TZrxScan& s) {
             EXPECT_EQ(m.KopfZeilenAnzahl, 0u);
             EXPECT_EQ(m.Zeilen[0], "Station , Zeitformat MEZ");
             for (std::size_t i = 1; i < m.Zeilen.size(); ++i) EXPECT_EQ(m.Zeilen[i], "") << i;
             // The loop puts "alt" into Station before the scan, so an empty text here means that
             // the scan cleared it.
             EXPECT_EQ(m.Station, "");
             EXPECT_EQ(s.AnfangZeile, 1u);
             EXPECT_EQ(s.EndeZeile, 2u);
             EXPECT_EQ(Text(m.Anfang), Text(DZ(1, 5, 2020, 10, 0)));
             EXPECT_EQ(Text(m.Ende), Text(DZ(1, 5, 2020, 10, 5)));
         }},
        {"## lines, empty lines, leading blanks",
         "##x|*|SANR9|*|\r\n\r\n  #SANR1|*|  \r\n## y\r\n \t\r\n  20200501100000 1\r\n\r\n##z\r\n",
         [](const TKNV_Memo& m, const TZrxScan& s) {
             // Lines starting with ## are neither counted nor kept as comments; the single header
             // line is the indented one, stored without its outer blanks.
             EXPECT_EQ(m.KopfZeilenAnzahl, 1u);
             EXPECT_EQ(m.SANR, "1");
             EXPECT_EQ(m.Zeilen[2], "#SANR1|*|");
             EXPECT_EQ(s.AnfangZeile, 6u);
             EXPECT_EQ(s.EndeZeile, 6u);
         }},
        {"a second series: Ende before its header",
         "#SANR1|*|RINVAL-1|*|\r\n" + daten + "20200501100500 2\r\n\r\n#SANR2|*|RINVAL-2|*|\r\n20200601100000 3\r\n",
         [](const TKNV_Memo& m, const TZrxScan& s) {
             EXPECT_EQ(s.EndeZeile, 3u);
             EXPECT_EQ(s.FolgeKopfZeile, 5u);
             EXPECT_EQ(Text(m.Ende), Text(DZ(1, 5, 2020, 10, 5)));
             EXPECT_EQ(m.SANR, "1");
             EXPECT_EQ(m.Fehlwert, -1.0);
             EXPECT_EQ(m.KopfZeilenAnzahl, 1u);
         }},
        {"byte-order mark", "\xEF\xBB\xBF#SANR99|*|\r\n" + daten,
         [](const TKNV_Memo& m, const TZrxScan& s) {
             // The three mark bytes stand before the "#". Unless they are dropped, the line is not
             // recognised as a header.
             EXPECT_EQ(m.SANR, "99");
             EXPECT_EQ(m.KopfZeilenAnzahl, 1u);
             EXPECT_EQ(s.AnfangZeile, 2u);
         }},
        {"stamps carried", "20200501240000 1\r\n20200501313000 1\r\n",
         [](const TKNV_Memo& m, const TZrxScan&) {
             // Hours past 23 run into the next day: 24:00 becomes 00:00 and 31:30 becomes 07:30 of
             // 2 May.
             EXPECT_EQ(Text(m.Anfang), Text(DZ(2, 5, 2020, 0, 0)));
             EXPECT_EQ(Text(m.Ende), Text(DZ(2, 5, 2020, 7, 30)));
         }},
    };
    for (const KopfFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = dir() + "kopf.zrx";
        testhilfe::SchreibBytes(pfad, f.text);
        TKNV_Memo m;
        // A leftover value, to show that the scan does not keep what the memo held before.
        m.Station = "alt";
        const TZrxScan s = ScanZrx(pfad, m);
        EXPECT_EQ(s.Fehler, 0);
        EXPECT_EQ(m.QuellDatei, pfad);
        f.pruefe(m, s);
    }
}

struct KopfFehlerFall {
    const char* name;
    std::string text;
    int fehler;
    // 0 stands for a fault that belongs to no single line, such as a file without data.
    std::uint64_t zeile;
    std::string hinweis;
};

// The checks before the dialog: each fault names its line.
TEST(ZrxKopf, ScanFaults) {
    testhilfe::TempDir dir("zrx");
    const std::vector<KopfFehlerFall> faelle = {
        {"no data line", "#SANR1|*|\r\n##\r\n\r\n", 31, 0, "Keine Datenzeile gefunden."},
        {"empty file", "", 31, 0, "Keine Datenzeile gefunden."},
        {"first stamp no date", "#A|*|\r\n20200231100000 1\r\n20200301100000 1\r\n", 31, 2, ""},
        {"last stamp no date", "20200201100000 1\r\n20201301100000 1\r\n", 31, 2, ""},
        {"first stamp without blank", "20200201100000\r\n20200301100000 1\r\n", 31, 1, ""},
        {"hour 40", "20200201400000 1\r\n20200301100000 1\r\n", 32, 1, ""},
        {"year 2048", "20200201100000 1\r\n20480101000000 1\r\n", 31, 2, kJahreHinweis},
        {"2047 carried past its end", "20471231240000 1\r\n20480101100000 1\r\n", 31, 1, kJahreHinweis},
        {"year 1947", "19471231100000 1\r\n20200101000000 1\r\n", 31, 1, kJahreHinweis},
        {"end before start", "20200301100000 1\r\n20200201100000 1\r\n", 34, 2, ""},
    };
    for (const KopfFehlerFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = dir() + "fehler.zrx";
        testhilfe::SchreibBytes(pfad, f.text);
        TKNV_Memo m;
        const TZrxScan s = ScanZrx(pfad, m);
        EXPECT_EQ(s.Fehler, f.fehler);
        EXPECT_EQ(s.Ort.Zeile, f.zeile);
        EXPECT_EQ(s.Ort.Hinweis, f.hinweis);
    }
    TKNV_Memo m;
    // A source that cannot be opened gives 103, distinct from the 31 of an empty file.
    EXPECT_EQ(ScanZrx(dir() + "fehlt.zrx", m).Fehler, 103);
}

// ---------------------------------------------------------------- data lines

struct ZeilenFall {
    const char* name;
    std::string zeile;
    // Minutes taken off the stamp, handed to the reader's constructor and not to the call.
    int versatz;
    int fehler;
    TDatumZeit zeit;   // checked when fehler is 0
    double wert;
    std::string meldung;   // checked when fehler is not 0
};

TEST(ZrxZeile, Table) {
    // Order matters in several cases: hours are carried first, then seconds are rounded, the
    // correction is applied, and the year range is judged on the result. So 31.12.2047 23:59:31
    // rounds up into 2048 and fails, and 1.1.1948 00:30 less 60 minutes falls into 1947 and fails.
    // In values a comma becomes a decimal point: "1.234,5" reads as 1234.5, while "1,2,3" becomes
    // the unreadable "1.2.3", which is the text the message quotes.
    const std::vector<ZeilenFall> faelle = {
        {"plain", "20200501103000 0.5", 0, 0, DZ(1, 5, 2020, 10, 30), 0.5, ""},
        {"further fields", "20200501103000   1.5 200 x", 0, 0, DZ(1, 5, 2020, 10, 30), 1.5, ""},
        {"without seconds", "202005011030 2", 0, 0, DZ(1, 5, 2020, 10, 30), 2, ""},
        {"date only", "20200501 2", 0, 0, DZ(1, 5, 2020), 2, ""},
        {"seconds 30 cut", "20200501103030 1", 0, 0, DZ(1, 5, 2020, 10, 30), 1, ""},
        {"seconds 31 up", "20200501103031 1", 0, 0, DZ(1, 5, 2020, 10, 31), 1, ""},
        {"seconds 59 over the day", "20200501235959 1", 0, 0, DZ(2, 5, 2020), 1, ""},
        {"24:00 carried", "20200501240000 1", 0, 0, DZ(2, 5, 2020), 1, ""},
        {"31:30 carried", "20200501313000 1", 0, 0, DZ(2, 5, 2020, 7, 30), 1, ""},
        {"minute 60 carried", "20200501106000 1", 0, 0, DZ(1, 5, 2020, 11, 0), 1, ""},
        {"correction -60", "20200501103000 1", -60, 0, DZ(1, 5, 2020, 11, 30), 1, ""},
        {"correction 60 over midnight", "20200501003000 1", 60, 0, DZ(30, 4, 2020, 23, 30), 1, ""},
        {"thousands point and comma", "20200501103000 1.234,5", 0, 0, DZ(1, 5, 2020, 10, 30), 1234.5, ""},
        {"decimal comma", "20200501103000 0,5", 0, 0, DZ(1, 5, 2020, 10, 30), 0.5, ""},
        {"other characters dropped", "20200501103000 mm0.5mm", 0, 0, DZ(1, 5, 2020, 10, 30), 0.5, ""},
        {"negative", "20200501103000 -777", 0, 0, DZ(1, 5, 2020, 10, 30), -777, ""},
        {"separators in the stamp", "20200501-103000 1", 0, 0, DZ(1, 5, 2020, 10, 30), 1, ""},
        {"31.02.", "20200231103000 1", 0, 31, {}, 0,
         "  Zeile: 7\r  Fehler bei Datum aus: \"20200231103000 1\""},
        {"29.02. of a common year", "20190229103000 1", 0, 31, {}, 0,
         "  Zeile: 7\r  Fehler bei Datum aus: \"20190229103000 1\""},
        {"year 2048", "20480101000000 1", 0, 31, {}, 0,
         "  Zeile: 7\r  Fehler bei Datum aus: \"20480101000000 1\""},
        {"corrected into 1947", "19480101003000 1", 60, 31, {}, 0,
         "  Zeile: 7\r  Fehler bei Datum aus: \"19480101003000 1\""},
        {"rounded into 2048", "20471231235931 1", 0, 31, {}, 0,
         "  Zeile: 7\r  Fehler bei Datum aus: \"20471231235931 1\""},
        {"no blank", "20200501103000", 0, 31, {}, 0, "  Zeile: 7\r  Fehler bei Datum aus: \"20200501103000\""},
        {"hour 40", "20200501403000 1", 0, 32, {}, 0, "  Zeile: 7\r  Fehler bei Zeit aus: \"20200501403000 1\""},
        {"minute 61", "20200501106100 1", 0, 32, {}, 0, "  Zeile: 7\r  Fehler bei Zeit aus: \"20200501106100 1\""},
        {"no value", "20200501103000 x", 0, 30, {}, 0, "  Zeile: 7\r  Fehler bei Wert aus: \"\""},
        {"two commas", "20200501103000 1,2,3", 0, 30, {}, 0, "  Zeile: 7\r  Fehler bei Wert aus: \"1.2.3\""},
        {"value beyond 100 characters", "20200501103000 " + std::string(100, ' ') + "1", 0, 30, {}, 0,
         "  Zeile: 7\r  Fehler bei Wert aus: \"\""},
    };
    for (const ZeilenFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new reader for each case, so no time, value or message carries over from the one
        // before.
        TZrxLeser l(f.versatz);
        // The 7 is an arbitrary line number that has to reappear in the expected messages; the
        // reader does not count lines itself.
        EXPECT_EQ(l.ReadZrxZeile(f.zeile, 7), f.fehler);
        if (f.fehler == 0) {
            EXPECT_EQ(Text(l.Zeit), Text(f.zeit));
            // Exact comparison works because the expected values, such as 0.5 or 1234.5, have
            // exact binary representations.
            EXPECT_EQ(l.Wert, f.wert);
            // A line read without fault must leave no message text.
            EXPECT_EQ(l.Meldung(), "");
        } else {
            EXPECT_EQ(l.Meldung(), f.meldung);
        }
    }
}

TEST(ZrxZeile, LongLineQuotedShort) {
    TZrxLeser l;
    // The line is 411 characters long and fails by its date, 31 February, so the message has to
    // quote it; it takes the first 255 characters.
    const std::string zeile = "2020023110 " + std::string(400, '7');
    EXPECT_EQ(l.ReadZrxZeile(zeile, 1), 31);
    EXPECT_EQ(l.Meldung(), "  Zeile: 1\r  Fehler bei Datum aus: \"" + zeile.substr(0, 255) + "\"");
}

// ---------------------------------------------------------------- the engine

struct GoldenFall {
    const char* quelle;
    const char* golden;
    // Options left out in the table keep the defaults of Optionen: 5 minutes, hundredths, both
    // outage switches on, factor 1, no correction.
    Optionen o;
    // Rain in millimetres after the factor: basis.zrx gives 3.1, and 6.2 with factor 2.
    double summe;
};

// Each fixture against its MD file, byte for byte; the source sum equals
// the target's.
TEST(ZrxEngine, Golden) {
    testhilfe::TempDir dir("zrx");
    // The four ausfall cases share one source and one sum: the switches decide how the time around
    // an outage is marked, but must not add or lose rain.
    const std::vector<GoldenFall> faelle = {
        // seconds 30 and 31, a negative value, "0,5", a third field, leading blanks
        {"basis.zrx", "basis_5min.md", {}, 3.1},
        {"basis.zrx", "basis_k-60_f2.md", {.faktor = 2, .versatz = -60}, 6.2},
        {"ausfall.zrx", "ausfall_vor1_nach1.md", {.vor = true, .nach = true}, 0.7},
        {"ausfall.zrx", "ausfall_vor0_nach1.md", {.vor = false, .nach = true}, 0.7},
        {"ausfall.zrx", "ausfall_vor1_nach0.md", {.vor = true, .nach = false}, 0.7},
        {"ausfall.zrx", "ausfall_vor0_nach0.md", {.vor = false, .nach = false}, 0.7},
        // a positive mark with a factor: no rain from it
        {"rinval9999.zrx", "rinval9999_f2.md", {.faktor = 2}, 1.5},
        // 24:00 and 24:30 carried before they meet the outage's end
        {"mitternacht.zrx", "mitternacht_nach0.md", {.vor = true, .nach = false}, 0.6},
        {"komma.zrx", "komma_20min.md", {.minuten = 20, .aufloesung = 10}, 1235.5},
        // RINVAL beyond column 80 of a chained header
        {"kette.zrx", "kette_5min.md", {}, 0.3},
    };
    for (const GoldenFall& f : faelle) {
        SCOPED_TRACE(f.golden);
        const std::string ziel = dir() + f.golden;
        Lauf l;
        Konvertiere(Memo(kFixtures + f.quelle, ziel, f.o), l);
        EXPECT_EQ(l.fehler, 0);
        EXPECT_TRUE(l.link.messages.empty());
        // Compares raw bytes, so line ends and column padding count as well.
        EXPECT_EQ(testhilfe::LiesBytes(ziel), testhilfe::LiesBytes(kFixtures + f.golden));
        EXPECT_NEAR(l.summe, f.summe, 1e-9);
        // Reading the target back ties the engine's own sum to what was really written, so a value
        // lost between the two would show even if both expected files were regenerated.
        EXPECT_NEAR(ReadMDSumme(ziel), l.summe, 1e-9);
        // The values in these fixtures fit their resolution, so rounding must leave nothing over.
        EXPECT_EQ(l.rest, 0.0);
    }
}

// Marks are never rain: with the mark 9999 and factor 2 neither the sum nor
// the MD file holds 9999 or 19998 mm. What the MD file holds is the source
// sum plus the rounding remainder.
TEST(ZrxEngine, SourceSumAgainstTarget) {
    testhilfe::TempDir dir("zrx");
    const std::string quelle = dir() + "q.zrx";
    // The last mark is written as 9999.00, so marks have to be compared as numbers and not as
    // text. They also have to be recognised before the factor applies, or 19998 would no longer
    // match 9999.
    testhilfe::SchreibBytes(quelle,
                            "#SANR5|*|RINVAL9999|*|\r\n20200501100500 0.3333\r\n20200501101000 9999\r\n"
                            "20200501101500 9999\r\n20200501102000 0.1111\r\n20200501103000 9999.00\r\n"
                            "20200501104000 1.0011\r\n");
    Lauf l;
    Konvertiere(Memo(quelle, dir() + "z.md", {.faktor = 2}), l);
    // Stops here on a fault, since the expectations below read the target file.
    ASSERT_EQ(l.fehler, 0);
    EXPECT_NEAR(l.summe, 2 * (0.3333 + 0.1111 + 1.0011), 1e-9);
    // Written: 0.6666 -> 67, 0.2222 -> 22, 2.0022 -> 200.
    EXPECT_NEAR(ReadMDSumme(dir() + "z.md"), 2.89, 1e-9);
    // The remainder counts in hundredths, written minus exact: 67 - 66.66 = 0.34, 22 - 22.22 =
    // -0.22 and 200 - 200.22 = -0.22, together -0.10.
    EXPECT_NEAR(l.rest, 0.34 - 0.22 - 0.22, 1e-9);
    // Divided by 100 the remainder becomes millimetres: 2.891 - 0.001 = 2.89.
    EXPECT_NEAR(ReadMDSumme(dir() + "z.md"), l.summe + l.rest / 100, 1e-9);
}

struct FehlerFall {
    const char* name;
    std::string zeile;   // the faulty line, after three good ones
    int fehler;
    std::string meldung;
    std::string hinweis;
    Optionen o;
};

// A faulty line ends the conversion with its number and both messages; the
// MD file is closed, holds the conversion of the lines before, and the time
// after them is missing, not dry.
TEST(ZrxEngine, LineFaultsKeepTheLinesBefore) {
    testhilfe::TempDir dir("zrx");
    const std::string kopf = "#SANR1|*|\r\n20200501100500 0.1\r\n\r\n20200501101000 0.2\r\n";
    // A good last line lets the scan succeed and sets Ende to 12:00; the fault in the middle is
    // met by the engine. Its 0.4 must never reach the sum.
    const std::string schluss = "20200501120000 0.4\r\n";
    const std::vector<FehlerFall> faelle = {
        {"value", "20200501101500 1,2,3", 30, "  Zeile: 5\r  Fehler bei Wert aus: \"1.2.3\"", "", {}},
        {"31.02.", "20200231101500 0.3", 31, "  Zeile: 5\r  Fehler bei Datum aus: \"20200231101500 0.3\"", "", {}},
        {"year 2048", "20480501101500 0.3", 31, "  Zeile: 5\r  Fehler bei Datum aus: \"20480501101500 0.3\"",
         kJahreHinweis, {}},
        {"year 1947", "19470501101500 0.3", 31, "  Zeile: 5\r  Fehler bei Datum aus: \"19470501101500 0.3\"",
         kJahreHinweis, {}},
        {"hour 40", "20200501401500 0.3", 32, "  Zeile: 5\r  Fehler bei Zeit aus: \"20200501401500 0.3\"", "", {}},
        {"minute 61", "  20200501106100 0.3 ", 32, "  Zeile: 5\r  Fehler bei Zeit aus: \"20200501106100 0.3\"", "",
         {}},
        {"no blank", "20200501101500", 31, "  Zeile: 5\r  Fehler bei Datum aus: \"20200501101500\"", "", {}},
    };
    std::string fehlt;
    // One hour in 5-minute steps: twelve columns of five characters, each holding the missing
    // mark.
    for (int i = 0; i < 12; ++i) fehlt += "-9999";
    for (const FehlerFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string quelle = dir() + "q.zrx", vorher = dir() + "v.zrx";
        testhilfe::SchreibBytes(quelle, kopf + f.zeile + "\r\n" + schluss);
        testhilfe::SchreibBytes(vorher, kopf);
        TKNV_Memo m = Memo(quelle, dir() + "z.md", f.o);
        Lauf l;
        Konvertiere(m, l);
        EXPECT_EQ(l.fehler, f.fehler);
        // The order is fixed: first what is wrong in the line, then its number, last what the
        // target holds. The \r at the end of a text is part of the message.
        EXPECT_EQ(l.link.messages,
                  (std::vector<std::string>{f.meldung, "Fehler in Zeile: 5\r",
                                            "Die Zieldatei enth\xE4lt die Daten bis 01.05.2020 10:10; die Zeit "
                                            "danach bis 01.05.2020 12:00 ist als Ausfall markiert.\r"}));
        EXPECT_EQ(l.ort.Zeile, 5u);
        EXPECT_EQ(l.ort.Hinweis, f.hinweis);
        // 0.1 and 0.2 from before the fault; neither the faulty line nor the one after it adds
        // anything.
        EXPECT_NEAR(l.summe, 0.3, 1e-9);

        // The header and the values are those of the lines before.
        m.QuellDatei = vorher;
        m.ZielDatei = dir() + "v.md";
        Lauf v;
        Konvertiere(m, v);
        ASSERT_EQ(v.fehler, 0);
        const std::vector<std::string> z = testhilfe::CrLfZeilen(testhilfe::LiesBytes(dir() + "z.md"));
        const std::vector<std::string> vz = testhilfe::CrLfZeilen(testhilfe::LiesBytes(dir() + "v.md"));
        // Sizes are asserted first because the lines below are reached by index.
        ASSERT_EQ(z.size(), 8u);
        ASSERT_EQ(vz.size(), 7u);
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(z[i], vz[i]);
        // Without a fault the time after 10:10 is written as zeros, which means dry.
        EXPECT_EQ(vz[5], "1___ 01052020100000    10   20    0    0    0    0    0    0    0    0    0    0");
        // After a fault the same hour keeps 10 and 20, the hundredths of 0.1 and 0.2, and fills
        // its other ten columns, 50 characters, with the missing mark.
        EXPECT_EQ(z[5], "1___ 01052020100000S   10   20" + fehlt.substr(0, 50));
        EXPECT_EQ(z[6], "1___ 01052020110000S" + fehlt);
        // The outage is closed at 12:00, the memo's Ende, not at the stamp of the faulty line.
        EXPECT_EQ(z[7], "1___ 01052020120000E");
    }
}

// The stamps as the file gives them must rise: one that goes back or repeats
// is 39 before its value is written, judged before the seconds are rounded;
// two stamps that round into one minute are no fault.
TEST(ZrxEngine, StampsGoingBackOrRepeating) {
    testhilfe::TempDir dir("zrx");
    const std::string kopf = "#SANR1|*|\r\n20200501100500 0.1\r\n20200501101020 0.2\r\n";
    struct Fall {
        const char* name;
        const char* zeile;
        int fehler;
        std::string meldung;
        double summe;
    };
    // 10:10:10 and 10:10:29 both round to 10:10 as well. The first lies before 10:10:20 and is a
    // fault, the second lies after it and is added to the same interval. A check on rounded times
    // could not tell the two apart.
    const std::vector<Fall> faelle = {
        {"back", "20200501100700 0.4", 39,
         "Zeit nicht nach der vorigen Zeile (01.05.2020 10:10:20): 01.05.2020 10:07:00\r", 0.3},
        {"repeated", "20200501101020 0.4", 39,
         "Zeit nicht nach der vorigen Zeile (01.05.2020 10:10:20): 01.05.2020 10:10:20\r", 0.3},
        {"back within the minute both round into", "20200501101010 0.4", 39,
         "Zeit nicht nach der vorigen Zeile (01.05.2020 10:10:20): 01.05.2020 10:10:10\r", 0.3},
        {"later, rounding into the same minute", "20200501101029 0.4", 0, "", 0.7},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string quelle = dir() + "q.zrx";
        testhilfe::SchreibBytes(quelle, kopf + f.zeile + "\r\n20200501120000 0\r\n");
        TKNV_Memo m = Memo(quelle, dir() + "z.md");
        Lauf l;
        Konvertiere(m, l);
        EXPECT_EQ(l.fehler, f.fehler);
        // The rejected 0.4 is missing from the sum: 0.3, against 0.7 when the line is accepted.
        EXPECT_NEAR(l.summe, f.summe, 1e-9);
        if (f.fehler == 0) {
            EXPECT_EQ(l.link.messages, std::vector<std::string>{});
            EXPECT_NEAR(ReadMDSumme(dir() + "z.md"), 0.7, 1e-9);
            continue;
        }
        EXPECT_EQ(l.link.messages,
                  (std::vector<std::string>{f.meldung, "Fehler in Zeile: 4\r",
                                            "Die Zieldatei enth\xE4lt die Daten bis 01.05.2020 10:10; die Zeit "
                                            "danach bis 01.05.2020 12:00 ist als Ausfall markiert.\r"}));
        // Although the line itself can be read, its number is reported in the same way as for an
        // unreadable one.
        EXPECT_EQ(l.ort.Zeile, 4u);
        // The MD file holds the lines before it, nothing of it, and the time
        // after them missing.
        std::string fehlt;
        for (int i = 0; i < 12; ++i) fehlt += "-9999";
        const std::vector<std::string> z = testhilfe::CrLfZeilen(testhilfe::LiesBytes(dir() + "z.md"));
        ASSERT_EQ(z.size(), 8u);
        EXPECT_EQ(z[5], "1___ 01052020100000S   10   20" + fehlt.substr(0, 50));
        EXPECT_EQ(z[6], "1___ 01052020110000S" + fehlt);
    }
}

// A correction that moves a stamp out of the years: 31. Anfang or Ende moved
// so stops the writer's header (no file); a line out of order, the line.
TEST(ZrxEngine, CorrectionOutOfTheYears) {
    testhilfe::TempDir dir("zrx");
    const std::string quelle = dir() + "q.zrx";
    // The scan accepts both stamps as they stand. The correction of -60 then moves Ende from 23:30
    // to 00:30 on 1.1.2048.
    testhilfe::SchreibBytes(quelle, "20471231220000 1\r\n20471231233000 1\r\n");
    Lauf l;
    Konvertiere(Memo(quelle, dir() + "z.md", {.versatz = -60}), l);
    EXPECT_EQ(l.fehler, 31);
    // No line is to blame, as the fault lies in the memo's span and stops the run before a target
    // exists.
    EXPECT_EQ(l.ort.Zeile, 0u);
    EXPECT_EQ(l.ort.Hinweis, kJahreHinweis);
    EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{"q.zrx"});

    testhilfe::SchreibBytes(quelle, "20471230220000 1\r\n20471231233000 1\r\n20471231220000 1\r\n");
    Lauf u;
    Konvertiere(Memo(quelle, dir() + "z.md", {.versatz = -60}), u);
    EXPECT_EQ(u.fehler, 31);
    EXPECT_EQ(u.ort.Zeile, 2u);
    EXPECT_EQ(u.ort.Hinweis, kJahreHinweis);
    // The line, its fault, and what the file holds: the rest is missing.
    ASSERT_EQ(u.link.messages.size(), 3u);
    // 46 characters reach exactly to the end of the date, leaving the time and the rest of the
    // sentence unchecked.
    EXPECT_EQ(u.link.messages[2].substr(0, 46), "Die Zieldatei enth\xE4lt die Daten bis 30.12.2047");
}

// The engine stops at a second series' header: the MD file is exactly the
// first series, and nothing of the second header was read as a stamp.
TEST(ZrxEngine, SecondSeriesEndsWith31) {
    testhilfe::TempDir dir("zrx");
    TKNV_Memo m = Memo(kFixtures + "zwei_reihen.zrx", dir() + "z.md");
    // The scan has already limited the span to the first series, so the engine has nothing to fill
    // up after 10:10.
    EXPECT_EQ(Text(m.Ende), Text(DZ(1, 5, 2020, 10, 10)));
    Lauf l;
    Konvertiere(m, l);
    EXPECT_EQ(l.fehler, 31);
    // Two messages and no third about missing time: the data reach Ende, so no outage is marked.
    EXPECT_EQ(l.link.messages,
              (std::vector<std::string>{"  Zeile: 4\r  Fehler bei Datum aus: \"#REXCHANGE200|*|RINVAL-999|*|\"",
                                        "Fehler in Zeile: 4\r"}));
    EXPECT_EQ(l.ort.Zeile, 4u);
    EXPECT_NEAR(l.summe, 0.3, 1e-9);

    const std::string erste = dir() + "erste.zrx";
    // The first series alone, converted with the memo of the double file so that differences can
    // come only from the data lines.
    testhilfe::SchreibBytes(erste, "#REXCHANGE100|*|RINVAL-777|*|\r\n20200501100500 0.1\r\n20200501101000 0.2\r\n");
    m.QuellDatei = erste;
    m.ZielDatei = dir() + "erste.md";
    Lauf e;
    Konvertiere(m, e);
    ASSERT_EQ(e.fehler, 0);
    EXPECT_EQ(testhilfe::LiesBytes(dir() + "z.md"), testhilfe::LiesBytes(dir() + "erste.md"));
}

TEST(ZrxEngine, ByteOrderMarkAndSemicolons) {
    testhilfe::TempDir dir("zrx");
    // Both properties at once: the mark in front of the first header line and ;*; as the
    // delimiter, scanned and then converted.
    TKNV_Memo m = Memo(kFixtures + "bom_semikolon.zrx", dir() + "z.md");
    EXPECT_EQ(m.SANR, "99");
    EXPECT_EQ(m.Name, "Ort");
    Lauf l;
    Konvertiere(m, l);
    EXPECT_EQ(l.fehler, 0);
    EXPECT_NEAR(ReadMDSumme(dir() + "z.md"), 0.1, 1e-9);
}

TEST(ZrxEngine, FileFaults) {
    testhilfe::TempDir dir("zrx");
    const std::string quelle = dir() + "q.zrx";
    testhilfe::SchreibBytes(quelle, "#SANR1|*|\r\n20200501100500 0.1\r\n20200501101000 0.2\r\n");
    const std::string inhalt = testhilfe::LiesBytes(quelle);
    // Source and target start out as the same path; the blocks below change the target step by
    // step, so their order matters.
    TKNV_Memo m = Memo(quelle, quelle);
    {
        SCOPED_TRACE("target is the source");
        Lauf l;
        Konvertiere(m, l);
        EXPECT_EQ(l.fehler, 101);
        // The source must be compared before anything was opened for writing, otherwise it would
        // already be emptied.
        EXPECT_EQ(testhilfe::LiesBytes(quelle), inhalt);
    }
    {
        SCOPED_TRACE("target cannot be created");
        // The directory fehlt does not exist, so creating the target fails.
        m.ZielDatei = dir() + "fehlt/z.md";
        Lauf l;
        Konvertiere(m, l);
        EXPECT_EQ(l.fehler, 102);
    }
    {
        SCOPED_TRACE("source missing: nothing created");
        // A copy, because the next block needs m with its valid source.
        TKNV_Memo f = m;
        f.QuellDatei = dir() + "fehlt.zrx";
        f.ZielDatei = dir() + "z.md";
        Lauf l;
        Konvertiere(f, l);
        EXPECT_EQ(l.fehler, 103);
        EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{"q.zrx"});
    }
    {
        SCOPED_TRACE("a write failing midway: 104, no file, the old one kept");
        m.ZielDatei = dir() + "z.md";
        testhilfe::SchreibBytes(m.ZielDatei, "alt");
        Lauf l;
        {
            testhilfe::DateiGrenze grenze(100);
            Konvertiere(m, l);
        }
        EXPECT_EQ(l.fehler, 104);
        // An existing target is replaced only by a complete file; after a failed write its old
        // content is still there.
        EXPECT_EQ(testhilfe::LiesBytes(m.ZielDatei), "alt");
        // The listing also shows that no partly written file remains under another name.
        EXPECT_EQ(testhilfe::DateiNamen(dir()), (std::vector<std::string>{"q.zrx", "z.md"}));
    }
}

// A value too wide for its five columns ends the file, which goes. One
// line's value is that line's fault, named as it is read (a forecast file's
// second time stamp taken for the value); values that only add up to too
// much in one interval are named by that interval. Either way the one story
// is that no file was written: no message speaks of the lines before, of a
// later series or of a line the writer merely stopped at.
TEST(ZrxEngine, ValueTooWideIs35) {
    testhilfe::TempDir dir("zrx");
    // The messages use one byte per umlaut. A hex escape swallows every hex digit after it, so a
    // letter from a to f directly behind one would need a split literal.
    const std::string zuGross = "Wert zu gro\xDF f\xFCr die MD-Datei: ";
    struct Fall {
        const char* name;
        std::string inhalt;
        double faktor;
        std::vector<std::string> meldungen;
        // 0 when the fault belongs to an interval instead of a line.
        std::uint64_t zeile;
    };
    // At hundredths, five columns end at 99999. 600 mm is 60000 and fits, but doubled by the
    // factor it is 120000. Two values of 600 in the interval up to 10:05 add up to 120000 too,
    // although each line alone is fine, so the interval is named.
    const Fall faelle[] = {
        {"one value, with the factor", "20200501100500 0.1\r\n20200501101000 600\r\n20200501102000 0.1\r\n", 2,
         {"  Zeile: 2\r  " + zuGross + "\"600\"", "Fehler in Zeile: 2\r"}, 2},
        {"a forecast's second stamp, a second series after it",
         "#REXCHANGE100|*|RINVAL-777|*|\r\n#LAYOUT(timestamp,forecast,value)|*|\r\n"
         "20200501100000 20200501110000 0.1\r\n##\r\n#REXCHANGE200|*|\r\n20200501100000 20200501110000 0.1\r\n",
         1, {"  Zeile: 3\r  " + zuGross + "\"20200501110000\"", "Fehler in Zeile: 3\r"}, 3},
        {"two values adding up, found at the next interval",
         "20200501100100 600\r\n20200501100200 600\r\n20200501102000 0.1\r\n", 1,
         {"Fehler 35: Wert zu gro\xDF f\xFCr die MD-Datei im Intervall bis 01.05.2020 10:05\r"}, 0},
        {"two values adding up, found at the close after a second series",
         "20200501100100 600\r\n20200501100200 600\r\n#REXCHANGE2|*|\r\n20200501110000 1\r\n", 1,
         {"Fehler 35: Wert zu gro\xDF f\xFCr die MD-Datei im Intervall bis 01.05.2020 10:05\r"}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string quelle = dir() + "q.zrx";
        testhilfe::SchreibBytes(quelle, f.inhalt);
        Lauf l;
        Konvertiere(Memo(quelle, dir() + "z.md", {.faktor = f.faktor}), l);
        EXPECT_EQ(l.fehler, 35);
        EXPECT_EQ(l.link.messages, f.meldungen);
        EXPECT_EQ(l.ort.Zeile, f.zeile);
        EXPECT_EQ(l.ort.Hinweis, "");
        // Unlike the other line faults, 35 leaves no target, not even the part before the faulty
        // line.
        EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{"q.zrx"});
    }
}

// A line fault whose file then cannot be written whole: 104 alone, since
// no file holds the lines before the faulty one.
TEST(ZrxEngine, WriteFailingAfterALineFaultTellsOnly104) {
    testhilfe::TempDir dir("zrx");
    const std::string quelle = dir() + "q.zrx";
    std::string inhalt;
    for (int stunde = 10; stunde < 20; ++stunde)
        for (int minute = 0; minute < 60; minute += 5)
            inhalt += "202005" + std::string("01") + std::to_string(stunde) + (minute < 10 ? "0" : "") +
                      std::to_string(minute) + "00 0.1\r\n";
    inhalt += "20200501200000 x\r\n20200501210000 0.1\r\n";
    testhilfe::SchreibBytes(quelle, inhalt);
    const TKNV_Memo m = Memo(quelle, dir() + "z.md");
    Lauf l;
    {
        testhilfe::DateiGrenze grenze(300);
        Konvertiere(m, l);
    }
    EXPECT_EQ(l.fehler, 104);
    // The line fault's messages must be withdrawn, as they would describe the content of a target
    // that does not exist.
    EXPECT_TRUE(l.link.messages.empty());
    EXPECT_EQ(l.ort.Zeile, 0u);
    EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{"q.zrx"});

    // Without the limit the same file stops at its faulty line and stays.
    Lauf g;
    // The same memo again, which shows that the limit alone caused the 104.
    Konvertiere(m, g);
    EXPECT_EQ(g.fehler, 30);
    EXPECT_EQ(g.ort.Zeile, 121u);
    ASSERT_EQ(g.link.messages.size(), 3u);
    EXPECT_EQ(g.link.messages[1], "Fehler in Zeile: 121\r");
}

// Called without the driver's check, a file without data lines still gives
// no MD file.
TEST(ZrxEngine, NoDataLineIs31) {
    testhilfe::TempDir dir("zrx");
    const std::string quelle = dir() + "q.zrx";
    testhilfe::SchreibBytes(quelle, "#SANR1|*|\r\n##\r\n");
    // The presets replace the scan here, since ScanZrx would already refuse this file.
    TKNV_Memo m = ZrxVorgaben();
    m.QuellDatei = quelle;
    m.ZielDatei = dir() + "z.md";
    // Anfang and Ende are set by hand to a valid day, so the missing data lines are what stops the
    // run and not an impossible span.
    m.Anfang = m.Ende = DZ(1, 5, 2020);
    Lauf l;
    Konvertiere(m, l);
    EXPECT_EQ(l.fehler, 31);
    EXPECT_EQ(l.ort.Hinweis, "Keine Datenzeile gefunden.");
    EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{"q.zrx"});
}

// ---------------------------------------------------------------- the dialog's mapping

TEST(ZrxDialog, PresetFromScanAndOptions) {
    TKNV_Memo m = ZrxVorgaben();
    m.Station = "4711";
    m.Name = "Ort";
    m.Zeilen[0] = "Station 4711, Zeitformat MEZ";
    TKonvOptionen opt;
    opt.KoordSystemIndex = 2;
    opt.NullSaetze = 1;
    opt.StartZeileImmer = true;
    // The two outage switches get opposite values, so exchanging them in the mapping would fail
    // below.
    opt.AusfallVorKennung = false;
    opt.AusfallNachKennung = true;
    // Pairs of minutes and list index. 60 and 0 are not in the list and fall back to index 0, one
    // minute.
    const std::vector<std::pair<int, int>> intervalle = {{1, 0}, {2, 1}, {5, 2}, {10, 3}, {15, 4},
                                                        {20, 5}, {30, 6}, {60, 0}, {0, 0}};
    for (const auto& [minuten, index] : intervalle) {
        SCOPED_TRACE(minuten);
        opt.Intervall = minuten;
        const TZrxEingabe e = ZrxEingabeVorgabe(m, opt);
        EXPECT_EQ(e.IntervallIndex, index);
        // Tenths preselected for 20 and 30 minutes, hundredths else.
        EXPECT_EQ(e.Aufloesung, minuten == 20 || minuten == 30 ? 10 : 100);
        EXPECT_EQ(e.Station, "4711");
        EXPECT_EQ(e.Kommentar1, "Station 4711, Zeitformat MEZ");
        EXPECT_EQ(e.KoordIndex, 2);
        EXPECT_TRUE(e.NullSaetze);
        EXPECT_TRUE(e.StartZeile);
        EXPECT_FALSE(e.AusfallVorKennung);
        EXPECT_TRUE(e.AusfallNachKennung);
        EXPECT_EQ(e.Faktor, 1.0);
        EXPECT_EQ(e.Zeitversatz, 0);
    }
}

TEST(ZrxDialog, ReadBackIntoMemoAndOptions) {
    TKNV_Memo m = ZrxVorgaben();
    m.Anfang = DZ(1, 5, 2020, 10, 0);
    m.Ende = DZ(2, 5, 2020, 23, 30);
    TKonvOptionen opt;
    // Values that differ from the input, to show further down that reading back leaves them alone.
    opt.Faktor = 3;
    opt.Zeitversatz = 7;
    TZrxEingabe e;
    e.Station = "  AB12CD ";
    // Blanks are removed before the cut to 30; in the other order just 28 letters would remain.
    e.Name = "  " + std::string(40, 'n');
    // Comment lines keep their blanks, unlike station and name, and are cut to 70 characters.
    e.Kommentar1 = " eins ";
    e.Kommentar2 = std::string(80, 'k');
    e.IntervallIndex = 6;
    e.KoordIndex = 1;
    e.X = 1.5;
    e.Y = 2.5;
    e.Z = 3.5;
    e.Aufloesung = 1000;
    e.NullSaetze = true;
    e.StartZeile = true;
    e.AusfallVorKennung = false;
    e.AusfallNachKennung = false;
    e.Faktor = 0.1;
    e.Zeitversatz = -60;
    ZrxEingabeLesen(e, m, opt);
    EXPECT_EQ(m.Station, "AB12");
    EXPECT_EQ(m.Name, std::string(30, 'n'));
    EXPECT_EQ(m.Zeilen[0], " eins ");
    EXPECT_EQ(m.Zeilen[1], std::string(70, 'k'));
    EXPECT_EQ(m.ZielIntervall, 30);
    EXPECT_EQ(m.QuellIntervall, 1);
    EXPECT_EQ(m.Kennung, "ORT");
    EXPECT_EQ(m.Aufloesung, 1000);
    EXPECT_EQ(m.X, 1.5);
    EXPECT_EQ(m.Z, 3.5);
    EXPECT_TRUE(m.NullSaetze && m.StartZeile);
    EXPECT_FALSE(m.AusfallVorKennung || m.AusfallNachKennung);
    EXPECT_EQ(m.Faktor, 0.1);
    EXPECT_EQ(m.Zeitversatz, -60);
    // -60 moves both ends one hour later, and Ende thereby passes midnight into 3 May.
    EXPECT_EQ(Text(m.Anfang), Text(DZ(1, 5, 2020, 11, 0)));
    EXPECT_EQ(Text(m.Ende), Text(DZ(3, 5, 2020, 0, 30)));
    // Kept for the next run: interval, system, the four switches; not the
    // factor or the correction.
    EXPECT_EQ(opt.Intervall, 30);
    EXPECT_EQ(opt.KoordSystemIndex, 1);
    EXPECT_EQ(opt.NullSaetze, 1);
    EXPECT_TRUE(opt.StartZeileImmer);
    EXPECT_FALSE(opt.AusfallVorKennung || opt.AusfallNachKennung);
    EXPECT_EQ(opt.Faktor, 3.0);
    EXPECT_EQ(opt.Zeitversatz, 7);

    // Any other item is one minute, any other resolution hundredths.
    e.IntervallIndex = 9;
    e.Aufloesung = 7;
    ZrxEingabeLesen(e, m, opt);
    EXPECT_EQ(m.ZielIntervall, 1);
    EXPECT_EQ(m.Aufloesung, 100);
}

// Two blanks follow the comma, and each part of the time is padded to two digits.
TEST(ZrxDialog, TimeText) { EXPECT_EQ(ZrxZeitText(DZ(2, 5, 2020, 7, 3, 9)), "02.05.2020,  07:03:09"); }

}  // namespace
}  // namespace px
