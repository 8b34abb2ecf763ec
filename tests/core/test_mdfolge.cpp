// Every reader of MD data lines against the same faults of one small MD file
// (5 minutes, across a year's end): a line back-dated, repeated, swapped,
// overlapping or at the header's end, a line or a whole file outside the
// years 1948..2047. Each reader stops at the faulty line with the same
// number and names that line, and nothing of the line reaches its output.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../testhilfe.h"
#include "diagram/diagrammleser.h"
#include "engines/mdjoin.h"
#include "engines/mdxls.h"
#include "engines/mdzumd.h"
#include "engines/smusi.h"
#include "evaluation/statistik.h"
#include "foundation/fehler.h"
#include "foundation/mdreader.h"
#include "foundation/mdwriter.h"
#include "foundation/mdzeile.h"
#include "foundation/mdzeitpruefung.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {
namespace {

const std::string kFixture = std::string(REGEN_FIXTURE_DIR) + "/mdfolge/jahreswechsel.md";

// The fixture's lines (1-based: z[1] is header line 1).
std::vector<std::string> Zeilen() {
    std::vector<std::string> z = {""};
    const std::string text = testhilfe::LiesBytes(kFixture);
    for (std::size_t p = 0; p < text.size();) {
        const std::size_t e = text.find("\r\n", p);
        z.push_back(text.substr(p, e - p));
        p = e + 2;
    }
    return z;
}

void Stempel(std::vector<std::string>& z, int zeile, const std::string& stempel) {
    z[static_cast<std::size_t>(zeile)].replace(5, stempel.size(), stempel);
}

// Every year of the file replaced.
void Jahre(std::vector<std::string>& z, const std::string& alt, const std::string& neu) {
    for (std::string& s : z)
        for (std::size_t p = s.find(alt); p != std::string::npos; p = s.find(alt, p + neu.size()))
            s.replace(p, alt.size(), neu);
}

std::string Text(const std::vector<std::string>& z) {
    std::string t;
    for (std::size_t i = 1; i < z.size(); ++i) t += z[i] + "\r\n";
    return t;
}

// What one reader did: its number, its messages, the line it names beside
// them (-1: none) and the rain it took (mm; NaN where it gives no sum).
struct Ergebnis {
    int fehler = -1;
    std::vector<std::string> meldungen;
    long zeile = -1;
    double summe = NAN;
};

// The header as the tools read it; for a file the period reader refuses,
// the window of its own line 2.
TMD_Kopf KopfVon(const std::string& pfad) {
    TMD_Kopf k;
    if (ReadMDKopf(pfad, k)) {
        NormalizeJahr(k.Anfang);
        NormalizeJahr(k.Ende);
        return k;
    }
    std::string z2 = testhilfe::LiesBytes(pfad);
    z2 = z2.substr(z2.find("\r\n") + 2);
    bool jahr = false;
    k.Station = "BNCH";
    k.Intervall = 5;
    LiesMDKopfZeit(SpaltenVonBis(z2, 31, 44), k.Anfang, jahr);
    LiesMDKopfZeit(SpaltenVonBis(z2, 45, 58), k.Ende, jahr);
    return k;
}

Ergebnis Zeitraum(const std::string& pfad, const std::string&) {
    Ergebnis r;
    TDatumZeit a, e;
    ReadMDZeitraum(pfad, a, e, r.fehler);
    return r;
}

Ergebnis Umschreiben(const std::string& pfad, const std::string& dir) {
    Ergebnis r;
    TRecordingLink link;
    ConvertMDToMD(pfad, dir + "ib.md", 0, false, false, 0, TKonvOptionen{}, KopfVon(pfad), r.fehler, link);
    r.meldungen = link.messages;
    r.summe = ReadMDSumme(dir + "ib.md");
    return r;
}

// The cut-out tool: a station of its own and a window from 23:00 to the end;
// the lines before the window are read as well.
Ergebnis Ausschnitt(const std::string& pfad, const std::string& dir) {
    Ergebnis r;
    TMD_Kopf k = KopfVon(pfad);
    k.Station = "AUS";
    k.Anfang.Stunde = 23;
    TRecordingLink link;
    ConvertMDToMD(pfad, dir + "aus.md", 1, false, false, 0, TKonvOptionen{}, k, r.fehler, link);
    r.meldungen = link.messages;
    return r;
}

Ergebnis Smusi(const std::string& pfad, const std::string& dir) {
    Ergebnis r;
    TRecordingLink link;
    TFehlerOrt ort;
    ConvertMDToSmusi(pfad, dir + "z.sm", KopfVon(pfad), r.fehler, link, &ort);
    r.meldungen = link.messages;
    r.zeile = static_cast<long>(ort.Zeile);
    return r;
}

Ergebnis Tabelle(const std::string& pfad, const std::string& dir) {
    Ergebnis r;
    TRecordingLink link;
    TXlsLauf lauf;
    ConvertMDToXls(pfad, dir + "z.xln", 180, TKonvOptionen{}, TMD_Kopf{}, false, false, r.fehler, link, {},
                   &lauf);
    r.meldungen = link.messages;
    r.zeile = static_cast<long>(lauf.FehlerZeile);
    r.summe = lauf.Summe;
    return r;
}

Ergebnis Statistik(const std::string& pfad, const std::string&) {
    Ergebnis r;
    TRecordingLink link;
    TInfos infos;
    ReadMDKopfInfos(pfad, infos, r.fehler, link);
    r.summe = 0;
    if (r.fehler == 0) {
        std::unique_ptr<TStatistikTabelle> tab;
        NewStatistikTabelle(infos, tab);
        TEreignisTabelle ereignisse;
        std::uint16_t anzahl = 0;
        ReadMDRegenEreignisse(pfad, anzahl, infos, 180, ereignisse, *tab, r.fehler, link);
        SumStatistikTabelle(anzahl, infos, ereignisse, *tab);
        r.summe = tab->NSumme;
    }
    r.meldungen = link.messages;
    return r;
}

Ergebnis Diagramm(const std::string& pfad, const std::string&) {
    Ergebnis r;
    TDiaStreifen s;
    s.SetDatei(pfad);
    TDiaLeseAuftrag a;
    a.Start = KopfVon(pfad).Anfang;
    a.Intervallbreite = 5;
    a.Grafiktyp = kGrafikIntensitaet;
    const TDiaStreifenDaten d = s.Lies(a);
    r.fehler = d.Fehler;
    for (const TDiaMeldung& m : d.Meldungen)
        if (m.Art == TDiaMeldung::TArt::Box) r.meldungen.push_back(m.Text);
    r.summe = s.Info(180).Summe;
    return r;
}

// The join: the file, then a good one that follows it.
Ergebnis Verbinden(const std::string& pfad, const std::string& dir) {
    std::vector<std::string> z = Zeilen();
    z.resize(3);
    z[2].replace(30, 28, "0101200502000001012005040000");
    z.push_back("BNCH 01012005020000     1    0    0    0    0    0    0    0    0    0    0    0");
    z.push_back("BNCH 01012005040000E");
    const std::string danach = dir + "danach.md";
    testhilfe::SchreibBytes(danach, Text(z));
    Ergebnis r;
    TRecordingLink link;
    TKonvOptionen opt;
    opt.Intervall = 5;
    TMD_Kopf k;
    k.Station = "BNCH";
    k.Aufloesung = 100;
    JoinMDDateien({pfad, danach}, dir + "join.md", opt, k, r.fehler, link);
    r.meldungen = link.messages;
    return r;
}

TEST(MDZeilenFolge, EveryReaderStopsAtTheFaultyLine) {
    const std::string hinweis = std::string(kJahreHinweis) + "\r";
    struct Fall {
        const char* name;
        std::function<void(std::vector<std::string>&)> aendere;
        int zeitraum;            // ReadMDZeitraum: reads line 2 and the last line only
        int fehler;              // every other reader
        long zeile;              // the line they name
        std::string meldung;     // the line message each of them gives
        double summe;            // mm of the lines before the faulty one
    };
    const std::vector<Fall> faelle = {
        {"the file as it is", [](auto&) {}, 0, 0, 0, "", 0.27},
        {"a line back-dated to the year before",
         [](auto& z) { Stempel(z, 5, "01012004000000"); }, 0, 39, 5,
         "Zeit nicht nach der vorigen Zeile (31.12.2004 23:00): 01.01.2004 00:00\rin Zeile: 5\r", 0.15},
        {"a line repeated",
         [](auto& z) { z.insert(z.begin() + 6, z[5]); }, 0, 39, 6,
         "Zeit nicht nach der vorigen Zeile (01.01.2005 00:00): 01.01.2005 00:00\rin Zeile: 6\r", 0.25},
        {"two lines swapped",
         [](auto& z) { std::swap(z[5], z[6]); }, 0, 39, 6,
         "Zeit nicht nach der vorigen Zeile (01.01.2005 01:00): 01.01.2005 00:00\rin Zeile: 6\r", 0.17},
        {"a line starting inside the one before",
         [](auto& z) { Stempel(z, 6, "01012005003000"); }, 0, 39, 6,
         "Zeit vor dem Ende der vorigen Zeile (01.01.2005 01:00): 01.01.2005 00:30\rin Zeile: 6\r", 0.25},
        {"a data line at the header's end",
         [](auto& z) { z[2].replace(44, 14, "01012005010000"); }, 0, 34, 6,
         "Zeit nicht vor dem Ende aus dem Dateikopf (01.01.2005 01:00): 01.01.2005 01:00\rin Zeile: 6\r", 0.25},
        {"one line dated 1947",
         [](auto& z) { Stempel(z, 5, "01011947000000"); }, 0, 31, 5,
         "unzul\xE4ssiges Datum: 01.01.1947\r" + hinweis + "in Zeile: 5\r", 0.15},
        {"a file dated 1946/47",
         [](auto& z) {
             Jahre(z, "2004", "1946");
             Jahre(z, "2005", "1947");
         },
         31, 31, 2, "unzul\xE4ssiges Datum: 31.12.1946\r" + hinweis + "in Zeile: 2\r", 0},
        {"a file dated 2048/49",
         [](auto& z) {
             Jahre(z, "2005", "2049");
             Jahre(z, "2004", "2048");
         },
         31, 31, 2, "unzul\xE4ssiges Datum: 31.12.2048\r" + hinweis + "in Zeile: 2\r", 0},
    };
    struct Leser {
        const char* name;
        Ergebnis (*lies)(const std::string&, const std::string&);
    };
    const Leser leser[] = {{"rewrite", Umschreiben},   {"cut-out window", Ausschnitt},
                           {"MD ---> SM", Smusi},       {"MD to spreadsheet", Tabelle},
                           {"statistics", Statistik},   {"diagram strip", Diagramm},
                           {"join", Verbinden}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testhilfe::TempDir dir("mdfolge");
        std::vector<std::string> z = Zeilen();
        f.aendere(z);
        const std::string pfad = dir() + "quelle.md";
        testhilfe::SchreibBytes(pfad, Text(z));

        EXPECT_EQ(Zeitraum(pfad, dir()).fehler, f.zeitraum) << "ReadMDZeitraum";
        for (const Leser& l : leser) {
            SCOPED_TRACE(l.name);
            const Ergebnis r = l.lies(pfad, dir());
            EXPECT_EQ(r.fehler, f.fehler);
            if (f.meldung.empty()) {
                EXPECT_EQ(r.meldungen, std::vector<std::string>{});
            } else {
                // The line message comes first, alone or at the head of the
                // reader's own text.
                EXPECT_FALSE(r.meldungen.empty());
                if (!r.meldungen.empty()) {
                    EXPECT_EQ(r.meldungen.front().substr(0, f.meldung.size()), f.meldung);
                }
            }
            if (r.zeile >= 0) {
                EXPECT_EQ(r.zeile, f.zeile);
            }
            if (!std::isnan(r.summe)) {
                EXPECT_NEAR(r.summe, f.summe, 1e-9);
            }
        }
    }
}

// A line of the date of the line before is read without the calendar: it
// must come out as LiesMDZeilenZeit reads it, refusals and messages alike.
TEST(MDZeilenFolge, ALineOfTheSameDateReadsAsTheCalendarReadsIt) {
    const char* stempel[] = {"010520051100", "010520052400", "010520053959", "010520051060",
                             "0105200524 0", "01052005 930", "010520054000", "010520051061",
                             "01052005 x00", "310520051100"};
    for (const char* s : stempel) {
        SCOPED_TRACE(s);
        TMDZeitPruefung p;
        TDatumZeit t, erwartet;
        std::string meldung;
        ASSERT_EQ(p.Lies("BNCH 01052005100000 ", 3, t), 0);
        const std::string zeile = "BNCH " + std::string(s) + "00 ";
        const int e = LiesMDZeilenZeit(zeile, erwartet, 4, meldung);
        EXPECT_EQ(p.Lies(zeile, 4, t), e);
        EXPECT_EQ(p.Meldung(), e == 0 ? "" : meldung);
        if (e != 0) continue;
        EXPECT_EQ(DatumText10(t) + " " + ZeitText5(t), DatumText10(erwartet) + " " + ZeitText5(erwartet));
        EXPECT_EQ(p.Minute(), MDMinuten(erwartet));
    }
}

// A file the writer wrote, across a year's end and with days without rain
// and an outage day, passes every reader.
TEST(MDZeilenFolge, TheWritersFileIsInOrder) {
    testhilfe::TempDir dir("mdfolge");
    const std::string pfad = dir() + "writer.md";
    {
        TextWriter w;
        ASSERT_TRUE(w.Create(pfad));
        TMDMemo m;
        m.QuellIntervall = 5;
        m.Aufloesung = 100;
        m.Station = "BNCH";
        m.Anfang = TDatumZeit{30, 12, 2004, 7, 33, 0};
        m.Ende = TDatumZeit{4, 1, 2005, 12, 7, 0};
        double v = 0;
        ASSERT_EQ(WriteMD(w, 1, TDatumZeit{}, v, m), 0);
        v = 0.2;
        ASSERT_EQ(WriteMD(w, 2, TDatumZeit{30, 12, 2004, 9, 10, 0}, v, m), 0);
        v = 0;
        ASSERT_EQ(WriteMD(w, 4, TDatumZeit{31, 12, 2004, 23, 0, 0}, v, m), 0);
        v = 0.1;
        ASSERT_EQ(WriteMD(w, 2, TDatumZeit{3, 1, 2005, 6, 0, 0}, v, m), 0);
        v = 0;
        ASSERT_EQ(WriteMD(w, 3, m.Ende, v, m), 0);
        ASSERT_TRUE(w.Close());
    }
    for (auto lies : {Umschreiben, Smusi, Tabelle, Statistik, Diagramm}) {
        const Ergebnis r = lies(pfad, dir());
        EXPECT_EQ(r.fehler, 0);
        EXPECT_EQ(r.meldungen, std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace px
