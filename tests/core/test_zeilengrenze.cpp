// A video or an archive picked by mistake: every reader takes at most a line
// far longer than any of its format's and answers a longer one with its
// format's error at once, without reading on through the rest of the file
// and without taking the cut line as data.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../testhilfe.h"
#include "diagram/diagrammleser.h"
#include "engines/asciimaske.h"
#include "engines/datmd.h"
#include "engines/dattab.h"
#include "engines/datxls.h"
#include "engines/edesmd.h"
#include "engines/mdjoin.h"
#include "engines/mdxls.h"
#include "engines/mdzumd.h"
#include "engines/smusi.h"
#include "engines/spalten.h"
#include "engines/zrx.h"
#include "evaluation/edessumme.h"
#include "evaluation/statistik.h"
#include "foundation/fehler.h"
#include "foundation/konfig.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"

namespace px {
namespace {

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/";

// The size of every file here; all but a few lines of it is a hole of NULs
// (no line end), so it takes no room on the disk.
constexpr long long kGroesse = 64ll << 20;

// Bytes this process has read so far; -1 where the system does not say.
long long GelesenBytes() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long long n = -1;
    while (io >> name >> n)
        if (name == "rchar:") return n;
    return -1;
}

// The lines of a fixture without their line ends.
std::vector<std::string> Zeilen(const std::string& fixture) {
    const std::string t = testhilfe::LiesBytes(kFixtures + fixture);
    std::vector<std::string> r;
    std::string z;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' || t[i] == '\n') {
            r.push_back(z);
            z.clear();
            if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        } else {
            z += t[i];
        }
    }
    if (!z.empty()) r.push_back(z);
    while (!r.empty() && r.back().empty()) r.pop_back();
    return r;
}

// anfang, then NULs up to kGroesse less ende, then ende.
std::string Datei(const std::string& pfad, const std::string& anfang, const std::string& ende = {}) {
    testhilfe::SchreibBytes(pfad, anfang);
    EXPECT_EQ(::truncate(pfad.c_str(), kGroesse - static_cast<long long>(ende.size())), 0);
    std::ofstream(pfad, std::ios::binary | std::ios::app) << ende;
    return pfad;
}

// A fixture's first n lines, then its next line without a line end, which
// the NULs after it make the longest line of the file; the fixture's last
// line closes the file, so that readers that look at the first and the last
// line only accept it.
std::string Kopfdatei(const std::string& pfad, const std::string& fixture, std::size_t n) {
    const std::vector<std::string> z = Zeilen(fixture);
    std::string anfang;
    for (std::size_t i = 0; i < n; ++i) anfang += z[i] + "\r\n";
    return Datei(pfad, anfang + z[n], "\r\n" + z.back() + "\r\n");
}

TMD_Kopf KopfVon(const std::string& fixture) {
    TMD_Kopf k;
    EXPECT_TRUE(ReadMDKopf(kFixtures + fixture, k));
    NormalizeJahr(k.Anfang);
    NormalizeJahr(k.Ende);
    return k;
}

// The strip from the file's start.
int Streifen(const std::string& pfad) {
    TDiaStreifen s;
    s.SetDatei(pfad);
    TDiaLeseAuftrag a;
    a.Grafiktyp = kGrafikBeides;
    a.Start = s.Lies(a).DateiAnfang;
    return s.Lies(a).Fehler;
}

int EdEsZuMD(TEDESArt art, const std::string& pfad, const std::string& dir) {
    TKonvOptionen o;
    o.Intervall = 5;
    int fehler = -1;
    ConvertEdEsToMD(EDESFormat(art), pfad, dir + "z.md", o, TMD_Kopf{}, fehler);
    return fehler;
}

int XlsTabelle(const std::string& pfad, const std::string& dir) {
    TKonvOptionen o;
    o.Trenner = "\t";
    int fehler = -1;
    ConvertMDToXls(pfad, dir + "z.xln", 180, o, TMD_Kopf{}, false, false, fehler);
    return fehler;
}

struct TFall {
    const char* name;
    const char* art;   // the file with a valid beginning (Kopfdatei) it is run on besides the one without line ends
    std::function<int(const std::string& pfad, const std::string& dir)> lauf;
    int ohne, kopf;    // its result on either file
};

TEST(Zeilengrenze, EveryReaderStopsAtALineLongerThanAnyOfItsFormat) {
    testhilfe::TempDir tmp("zeilengrenze");
    const std::string dir = tmp();
    ::mkdir((dir + "ohne").c_str(), 0755);
    ::mkdir((dir + "kopf").c_str(), 0755);
    const std::string ohne = Datei(dir + "ohne/px.err", "");
    std::map<std::string, std::string> kopf = {
        {"md", Kopfdatei(dir + "kopf.md", "statistik/regen_5min.md", 4)},
        {"sm", Kopfdatei(dir + "kopf.sm", "smusi/stunden.sm", 3)},
        {"ed", Kopfdatei(dir + "kopf.ed", "readers/ed_tag.ed", 1)},
        {"es", Kopfdatei(dir + "kopf.lwa", "readers/es_tag.lwa", 1)},
        {"dat", Kopfdatei(dir + "kopf.dat", "dat/regen.dat", 1)},
        {"ascii", Kopfdatei(dir + "kopf.txt", "spalten/regen.txt", 1)},
        {"zrx", Kopfdatei(dir + "kopf.zrx", "zrx/basis.zrx", 4)},
        {"msk", Kopfdatei(dir + "kopf.msk", "asciiimport/voll.msk", 2)},
        // Line 6, the first data line of the text import, cut where it says 7.
        {"cfg", Datei(dir + "kopf.cfg", [] {
             const std::vector<std::string> z = Zeilen("konfig/defaults.cfg");
             std::string s;
             for (std::size_t i = 0; i < 5; ++i) s += z[i] + "\r\n";
             return s + "    7     ; Startzeile der Datenzeilen";
         }())},
        // Number 31 stands only after the cut line.
        {"err", Datei(dir + "kopf/px.err", "    1  Erster\r\n    2  Zweiter",
                      "\r\n   31  Datum ungueltig\r\n")},
    };

    TKonvOptionen dat;
    SetzeDatOptionen(dat, 5);
    TKonvOptionen ascii;
    ascii.Trenner = ";";
    ascii.ErsteDatenzeile = 2;
    ascii.Intervall = 5;

    const std::vector<TFall> faelle = {
        // MD
        {"MD period", "md",
         [](const std::string& p, const std::string&) -> int {
             TDatumZeit a, e;
             int err = -1;
             ReadMDZeitraum(p, a, e, err);
             return err;
         },
         kReadFehlerKeinMD, kReadFehlerKeinEnde},
        {"MD header record", "md", [](const std::string& p, const std::string&) -> int { TMD_Kopf k; return ReadMDKopf(p, k) ? 1 : 0; }, 0, 0},
        // The first data line holds 0.95 mm: a cut line is never summed.
        {"MD sum", "md", [](const std::string& p, const std::string&) -> int { return static_cast<int>(std::lround(ReadMDSumme(p) * 100)); }, 0, 0},
        {"statistics header", "md",
         [](const std::string& p, const std::string&) -> int {
             TInfos infos;
             std::int32_t err = -1;
             ReadMDKopfInfos(p, infos, err, StillerLink());
             return err;
         },
         22, 3},
        {"statistics data", "md",
         [](const std::string& p, const std::string&) -> int {
             TInfos infos;
             std::int32_t err = -1;
             ReadMDKopfInfos(kFixtures + "statistik/regen_5min.md", infos, err, StillerLink());
             std::unique_ptr<TStatistikTabelle> tabelle;
             NewStatistikTabelle(infos, tabelle);
             TEreignisTabelle ereignisse;
             std::uint16_t anzahl = 0;
             ReadMDRegenEreignisse(p, anzahl, infos, 180, ereignisse, *tabelle, err, StillerLink());
             return err;
         },
         3, 3},
        {"MD rewrite", "md",
         [](const std::string& p, const std::string& d) -> int {
             int fehler = -1;
             ConvertMDToMD(p, d + "z.md", 0, true, false, 10, TKonvOptionen{},
                           KopfVon("statistik/regen_5min.md"), fehler);
             return fehler;
         },
         kMDMDFehlerZeile, kMDMDFehlerZeile},
        {"MD ---> SM", "md",
         [](const std::string& p, const std::string& d) -> int {
             int fehler = -1;
             ConvertMDToSmusi(p, d + "z.sm", KopfVon("statistik/regen_5min.md"), fehler);
             return fehler;
         },
         kSmusiFehlerZeile, kSmusiFehlerZeile},
        {"MD ---> spreadsheet", "md", XlsTabelle, kXlsFehlerArt, kReadFehlerKeinEnde},
        {"MD join", "md",
         [](const std::string& p, const std::string& d) -> int {
             TKonvOptionen o;
             o.Intervall = 5;
             int fehler = -1;
             JoinMDDateien(p, kFixtures + "mdjoin/luecke_b.md", d + "z.md", o, TMD_Kopf{}, fehler);
             return fehler;
         },
         kReadFehlerKeinMD, kReadFehlerKeinEnde},
        {"MD diagram", "md", [](const std::string& p, const std::string&) -> int { return Streifen(p); }, kReadFehlerKeinSM, kReadFehlerKeinEnde},
        // SM
        {"SM period", "sm",
         [](const std::string& p, const std::string&) -> int {
             TDatumZeit a, e;
             int err = -1;
             ReadSMZeitraum(p, a, e, err);
             return err;
         },
         kReadFehlerKeinSM, kReadFehlerKeinSM},
        {"SM header", "sm", [](const std::string& p, const std::string&) -> int { TSmusiKopf k; return LiesSmusiKopf(p, k); }, 24, 24},
        {"SM ---> MD", "sm",
         [](const std::string& p, const std::string& d) -> int {
             TKNV_Memo m;
             EXPECT_EQ(SmusiQuelle(kFixtures + "smusi/stunden.sm", m), 0);
             m.QuellDatei = p;
             m.ZielDatei = d + "z.md";
             m.ZielIntervall = 5;
             double rest = 0;
             int fehler = -1;
             ConvertSmusiToMD(m, rest, fehler);
             return fehler;
         },
         kSmusiFehlerKeinSM, kSmusiFehlerKeinSM},
        {"SM ---> spreadsheet", "sm", XlsTabelle, kXlsFehlerArt, kXlsFehlerArt},
        {"SM diagram", "sm", [](const std::string& p, const std::string&) -> int { return Streifen(p); }, 24, 24},
        // ED and ES: their period readers look at the first and the last line only.
        {"ED ---> MD", "ed", [](const std::string& p, const std::string& d) { return EdEsZuMD(TEDESArt::ED, p, d); },
         kEDESFehlerZeitraum, kEDESFehlerWert},
        {"ES ---> MD", "es", [](const std::string& p, const std::string& d) { return EdEsZuMD(TEDESArt::ES, p, d); },
         kEDESFehlerZeitraum, kEDESFehlerWert},
        {"ED sum", "ed",
         [](const std::string& p, const std::string&) -> int {
             int fehler = -1;
             ReadEDESSumme(p, TEDESArt::ED, fehler, StillerLink());
             return fehler;
         },
         21, kEDESSummeFehlerZahl},
        {"ES sum", "es",
         [](const std::string& p, const std::string&) -> int {
             int fehler = -1;
             ReadEDESSumme(p, TEDESArt::ES, fehler, StillerLink());
             return fehler;
         },
         23, kEDESSummeFehlerZahl},
        {"ED ---> spreadsheet", "ed", XlsTabelle, kXlsFehlerArt, kXlsFehlerZahl},
        {"ES ---> spreadsheet", "es", XlsTabelle, kXlsFehlerArt, kXlsFehlerZahl},
        {"ED diagram", "ed", [](const std::string& p, const std::string&) -> int { return Streifen(p); }, 24, 30},
        // DAT: its period reader looks at the first and the last line only.
        {"DAT period", "dat",
         [](const std::string& p, const std::string&) -> int {
             TDatumZeit a, e;
             return ReadDATZeitraum(p, a, e) ? 1 : 0;
         },
         0, 1},
        {"DAT ---> MD", "dat",
         [&dat](const std::string& p, const std::string& d) -> int {
             double summe = 0;
             int fehler = -1;
             ConvertAsciiToMD(p, d + "z.md", DatEngineOptionen(dat), TMD_Kopf{}, summe, fehler);
             return fehler;
         },
         kSpaltenFehlerDatencheck, kSpaltenFehlerDatencheck},
        {"DAT table", "dat",
         [](const std::string& p, const std::string& d) -> int {
             std::uint8_t papier = kPapierA4;
             int fehler = -1;
             ConvertDatToTab(p, d + "dat.tab", TKonvOptionen{}, TMD_Kopf{}, papier, fehler, {});
             EXPECT_FALSE(DateiExists(d + "dat.tab"));
             return fehler;
         },
         kTabFehlerZeile, kTabFehlerZeile},
        {"DAT ---> ASCII columns", "dat",
         [](const std::string& p, const std::string& d) -> int {
             int fehler = -1;
             TDatXlsLauf lauf;
             ConvertDatToXls(p, d + "dat.xln", TKonvOptionen{}, TMD_Kopf{}, fehler, {}, &lauf);
             EXPECT_FALSE(DateiExists(d + "dat.xln"));
             EXPECT_GT(lauf.FehlerZeile, 0u);
             return fehler;
         },
         kDatXlsFehlerZahl, kDatXlsFehlerZahl},
        // ASCII, ZRX
        {"ASCII ---> MD", "ascii",
         [&ascii](const std::string& p, const std::string& d) -> int {
             double summe = 0;
             int fehler = -1;
             ConvertAsciiToMD(p, d + "z.md", ascii, TMD_Kopf{}, summe, fehler);
             return fehler;
         },
         kSpaltenFehlerDatencheck, kSpaltenFehlerDatencheck},
        {"ZRX scan", "zrx",
         [](const std::string& p, const std::string&) -> int {
             TKNV_Memo m;
             return ScanZrx(p, m).Fehler;
         },
         kZrxFehlerDatum, kZrxFehlerDatum},
        {"ZRX ---> MD", "zrx",
         [](const std::string& p, const std::string& d) -> int {
             TKNV_Memo m;
             EXPECT_EQ(ScanZrx(kFixtures + "zrx/basis.zrx", m).Fehler, 0);
             m.QuellDatei = p;
             m.ZielDatei = d + "z.md";
             m.ZielIntervall = 5;
             double rest = 0, summe = 0;
             int fehler = -1;
             ConvertZrxToMD(m, rest, summe, fehler);
             return fehler;
         },
         kZrxFehlerDatum, kZrxFehlerDatum},
        // The program's own files: a mask, the settings, the error texts.
        {"import mask", "msk", [](const std::string& p, const std::string&) -> int { TAsciiMaske m; return LiesMaske(p, m) ? 1 : 0; }, 0, 0},
        {"settings", "cfg",
         [](const std::string& p, const std::string&) -> int {
             EXPECT_TRUE(KonfLoadDatei(p));
             return static_cast<int>(KonvOptionen.ErsteDatenzeile);
         },
         1, 1},
        {"error texts", "err",
         [](const std::string& p, const std::string&) -> int { return FehlerText(p.substr(0, p.rfind('/') + 1), 31) == "allgemeiner Fehler ..: 31" ? 0 : 1; },
         0, 0},
    };

    for (const TFall& f : faelle) {
        for (const bool mitKopf : {false, true}) {
            const std::string& pfad = mitKopf ? kopf.at(f.art) : ohne;
            SCOPED_TRACE(std::string(f.name) + (mitKopf ? ", valid beginning" : ", no line end"));
            const long long vorher = GelesenBytes();
            EXPECT_EQ(f.lauf(pfad, dir), mitKopf ? f.kopf : f.ohne);
            // A few MB at most: the readers' buffers, and the 4 MB lines of
            // the ASCII and ZRX readers; never the rest of the file.
            if (vorher >= 0) {
                EXPECT_LT(GelesenBytes() - vorher, kGroesse / 4);
            }
        }
    }
}

}  // namespace
}  // namespace px
