/*
 * Runs rain recordings through reading, event detection and summing, then checks the statistics
 * file and the event list written from the result. Auswertung does the reading in its constructor
 * and keeps what the two writers need, so one evaluation can be written several times. The fixture
 * gives each test its own folder, and output is checked against golden files byte for byte or line
 * by line. The later tests cover filter criteria, a recording without rain, and targets that
 * cannot be written, where existing files must stay as they were.
 */
#include "evaluation/statistikausgabe.h"

#include <gtest/gtest.h>

#include "../testhilfe.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "evaluation/statistik.h"
#include "foundation/strings.h"
#include "foundation/userlink.h"

namespace fs = std::filesystem;
using namespace px;

namespace {

// Ends in a slash so that a bare file name can be appended. kZweiJahre below is built from it
// during static initialisation, which works because this definition comes first in the same file.
const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/statistikausgabe/";

// A golden file names its source as "<QUELLE>".
std::string Golden(const std::string& name, const std::string& quelle) {
    std::string t = testhilfe::LiesBytes(kFixtures + name);
    const std::string marke = "<QUELLE>";
    // Each round searches from the start again, so every marker is replaced. The loop ends only if
    // quelle does not itself contain the marker.
    for (std::size_t p; (p = t.find(marke)) != std::string::npos;) t.replace(p, marke.size(), quelle);
    return t;
}

// Only text closed by CR LF counts as a line: "a\r\nb" gives just "a", and a lone LF stays inside
// its line. Empty text gives an empty vector, so callers check the size before they index.
std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> z;
    std::size_t a = 0;
    for (std::size_t p; (p = text.find("\r\n", a)) != std::string::npos; a = p + 2)
        z.push_back(text.substr(a, p - a));
    return z;
}

// One evaluated recording. The members are filled in the constructor and only read afterwards,
// since both writers are const.
struct Auswertung {
    std::string quelle;
    TInfos infos;
    std::unique_ptr<TStatistikTabelle> tabelle;
    TEreignisTabelle ereignisse;
    // Set by the event reader; the summing step and both writers take it along with ereignisse.
    std::uint16_t anzahl = 0;

    // The steps depend on each other: the table is built from the header infos, the event reader
    // fills the table, and the sums need the events. The checks are EXPECT because gtest's ASSERT
    // returns from the function, which a constructor does not allow; a failed check therefore does
    // not stop the later steps.
    Auswertung(const std::string& datei, std::int32_t pause) : quelle(datei) {
        TRecordingLink link;
        // Starts at a nonzero value, so the check for 0 also fails if the header reader leaves it
        // unset.
        std::int32_t err = -1;
        ReadMDKopfInfos(quelle, infos, err, link);
        EXPECT_EQ(err, 0);
        NewStatistikTabelle(infos, tabelle);
        EXPECT_TRUE(ReadMDRegenEreignisse(quelle, anzahl, infos, pause, ereignisse, *tabelle, err,
                                          link));
        SumStatistikTabelle(anzahl, infos, ereignisse, *tabelle);
        // Both readers got this link, so a message from either one fails the test.
        EXPECT_TRUE(link.messages.empty());
    }

    // The pause is handed over again because it is not kept as a member; the tests pass the value
    // they read with.
    int Statistik(const std::string& ziel, std::int32_t pause) const {
        return WriteStatistikDatei(ziel, quelle, infos, pause, *tabelle, ereignisse, anzahl);
    }
    int Liste(const std::string& ziel, std::int32_t pause, const TListenKriterien& k = {}) const {
        return WriteEreignisListe(ziel, quelle, pause, anzahl, *tabelle, ereignisse, k);
    }
};

class StatistikAusgabe : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps tests of one run apart. Removing the folder first clears what an
        // aborted run left behind, which would otherwise disturb checks on file names.
        dir = fs::temp_directory_path() /
              ("statistikausgabe_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Where the actual output is kept when it differs from the golden file.
    void Vergleiche(const std::string& golden, const fs::path& ziel, const std::string& quelle) {
        const std::string ist = testhilfe::LiesBytes(ziel);
        if (ist != Golden(golden, quelle)) {
            // The copy goes to the working directory because TearDown deletes dir. Without
            // overwrite_existing a second failing run would throw on the copy left by the first.
            fs::copy_file(ziel, fs::current_path() / ("ist_" + golden),
                          fs::copy_options::overwrite_existing);
            ADD_FAILURE() << golden << " differs; actual output kept as ist_" << golden;
        }
    }

    fs::path dir;
};

// Two years: rain in the first (an event of 5.00 mm over 30 min, one of
// 4.99 mm over 35 min, one across midnight of 30./31.12.), an "S" outage run,
// a zero day; the second year only an "A" day, so it holds outage time but no
// rain. Comment 2 is blank, comment 1 holds a Windows-1252 "ü".
const std::string kZweiJahre = kFixtures + "zwei_jahre.md";

TEST_F(StatistikAusgabe, StatistikDateiMatchesGoldenFile) {
    const Auswertung a(kZweiJahre, 10);
    const fs::path ziel = dir / "stat.txt";
    ASSERT_EQ(a.Statistik(ziel.string(), 10), 0);
    Vergleiche("zwei_jahre_statistik.txt", ziel, kZweiJahre);
}

TEST_F(StatistikAusgabe, EreignisListeWithoutCriteriaListsEveryEntry) {
    const Auswertung a(kZweiJahre, 10);
    const fs::path ziel = dir / "liste.txt";
    ASSERT_EQ(a.Liste(ziel.string(), 10), 0);
    Vergleiche("zwei_jahre_liste.txt", ziel, kZweiJahre);
}

// A source in a folder with umlauts: both files are Windows-1252 text, so
// they name it with one byte per umlaut, the rest byte for byte as golden.
TEST_F(StatistikAusgabe, UmlautSourcePathIsWrittenInWindows1252) {
    const std::string ordner = testhilfe::UmlautOrdner(dir.string() + "/");
    const std::string quelle = ordner + testhilfe::kUmlautDatei;
    fs::copy_file(kZweiJahre, quelle);
    // The path as it must appear inside the files: the same folder and name as quelle, but with
    // the umlauts in their single-byte form.
    const std::string quelleAnsi =
        dir.string() + "/" + testhilfe::kUmlautOrdnerAnsi + "/" + testhilfe::kUmlautDateiAnsi;
    const Auswertung a(quelle, 10);
    const std::string stat = ordner + "St\xC3\xA4tistik.txt";
    ASSERT_EQ(a.Statistik(stat, 10), 0);
    EXPECT_EQ(testhilfe::LiesBytes(stat), Golden("zwei_jahre_statistik.txt", quelleAnsi));
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the "e" of "e.md" is one.
    EXPECT_EQ(Zeilen(testhilfe::LiesBytes(stat)).front(),
              "Statistische Angaben zur Datei: " + dir.string() +
                  "/Niederschl\xE4ge J\xFCrgen/Gr\xF6\xDF" "e.md");
    const std::string liste = ordner + "Liste.txt";
    ASSERT_EQ(a.Liste(liste, 10), 0);
    EXPECT_EQ(testhilfe::LiesBytes(liste), Golden("zwei_jahre_liste.txt", quelleAnsi));
}

// Entries of the fixture at pause 10, in table order:
//   1: 5.00 mm, 30 min   2: 4.99 mm, 35 min   3: outage 15 min
//   4: 12.34 mm, 5 min   5: 0.25 mm, 5 min    6: 1.20 mm, 15 min
//   7: outage 24 h
TEST_F(StatistikAusgabe, EreignisListeCriteria) {
    struct Fall {
        TListenKriterien k;
        const char* bedingung;
        std::vector<int> regNr;
    };
    // Limits are inclusive, and the flag turns the duration limit from a minimum into a maximum.
    // Outages 3 and 7 pass every filter: with at least 35 min, entry 3 stays although it lasts 15.
    // In the last case entry 6 meets both limits exactly, while entry 4 has enough rain but only 5
    // min.
    const Fall faelle[] = {
        {{5.0, 0, false}, "Es werden nur Ereignisse >= 5.00 mm ausgegeben.", {1, 3, 4, 7}},
        {{4.99, 0, false}, "Es werden nur Ereignisse >= 4.99 mm ausgegeben.", {1, 2, 3, 4, 7}},
        {{0, 30, true}, "Es werden nur Ereignisse <=  30 min Dauer ausgegeben.", {1, 3, 4, 5, 6, 7}},
        {{0, 35, false}, "Es werden nur Ereignisse >=  35 min Dauer ausgegeben.", {2, 3, 7}},
        {{1.2, 15, false},
         "Es werden nur Ereignisse >= 1.20 mm und >=  15 min Dauer ausgegeben.",
         {1, 2, 3, 6, 7}},
    };
    const Auswertung a(kZweiJahre, 10);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bedingung);
        const fs::path ziel = dir / "liste.txt";
        ASSERT_EQ(a.Liste(ziel.string(), 10, f.k), 0);
        const std::vector<std::string> z = Zeilen(testhilfe::LiesBytes(ziel));
        ASSERT_GE(z.size(), 4u);
        EXPECT_EQ(z[0], "Liste einzelner Ereignisse aus: " + kZweiJahre);
        EXPECT_EQ(z[2], f.bedingung);
        std::vector<int> regNr;
        for (std::size_t i = 4; i < z.size(); ++i) {
            EXPECT_EQ(std::stoi(z[i].substr(0, 7)), static_cast<int>(i - 3));   // running number
            // The second column holds the number from the full table, so it shows gaps where
            // entries were filtered out, while the running number does not.
            regNr.push_back(std::stoi(z[i].substr(8, 7)));
        }
        EXPECT_EQ(regNr, f.regNr);
    }
}

TEST_F(StatistikAusgabe, FileWithoutRainGivesZeroPercentagesAndNoYears) {
    const fs::path quelle = dir / "trocken.md";
    // The records have fixed columns; PadR fills the station name to 30 characters so that the
    // fields after it stay in place.
    testhilfe::SchreibBytes(quelle,
             "TEST  0 0   0 1 0 0 " + PadR("Trocken", 30, ' ') + "   1.000    2.000 GKK    3.00\r\n" +
                 "TEST  0 0   0 2 0 0     5   -20101202200000001012022000000    0N    MM/IB\r\n" +
                 "TEST 01012022000000E\r\n");
    const Auswertung a(quelle.string(), 10);
    ASSERT_EQ(a.tabelle->AnzEreignisse, 0);
    const fs::path ziel = dir / "stat.txt";
    ASSERT_EQ(a.Statistik(ziel.string(), 10), 0);
    const std::vector<std::string> z = Zeilen(testhilfe::LiesBytes(ziel));
    const std::vector<std::string> erwartet = {
        "Ereignisse mit N-Summe > 1 mm   :    0.000 %",
        "Ereignisse mit N-Summe > 3 mm   :    0.000 %",
        "Ereignisse mit N-Summe > 5 mm   :    0.000 %",
        "Ereignisse mit N-Summe >10 mm   :    0.000 %",
        " ",
        "Jahresinformationen:",
        "====================",
    };
    // Guards the iterator arithmetic below, which steps back from the end by the number of
    // expected lines.
    ASSERT_GE(z.size(), erwartet.size());
    // Comparing the tail proves that nothing follows the underlined heading, so no year was
    // written.
    EXPECT_EQ(std::vector<std::string>(z.end() - static_cast<long>(erwartet.size()), z.end()),
              erwartet);
}

TEST_F(StatistikAusgabe, TargetThatIsTheSourceOrCannotBeWrittenIsReported) {
    const fs::path quelle = dir / "quelle.md";
    fs::copy_file(kZweiJahre, quelle);
    // Compared after every case, so a writer that touches its own source is caught even if it
    // returns the right code.
    const std::string vorher = testhilfe::LiesBytes(quelle);
    const Auswertung a(quelle.string(), 10);

    struct Fall {
        std::string ziel;
        int fehler;
    };
    std::vector<Fall> faelle = {
        {quelle.string(), kFehlerZielIstQuelle},
        // The same file under another name.
        {(dir / "." / "quelle.md").string(), kFehlerZielIstQuelle},
        {(dir / "fehlt" / "stat.txt").string(), kFehlerZielSchreiben},
        {dir.string(), kFehlerZielSchreiben},
    };
    // A device that takes no data: created, then every write fails.
    if (fs::exists("/dev/full")) faelle.push_back({"/dev/full", kFehlerZielUnvollstaendig});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ziel);
        EXPECT_EQ(a.Statistik(f.ziel, 10), f.fehler);
        EXPECT_EQ(a.Liste(f.ziel, 10), f.fehler);
        EXPECT_EQ(testhilfe::LiesBytes(quelle), vorher);
    }
}

// A disk that fills up while the file is written: no cut file stays under the
// name, an older file of the name keeps its text.
TEST_F(StatistikAusgabe, WriteFailingMidwayLeavesNoCutFile) {
    const Auswertung a(kZweiJahre, 10);
    const std::string alt = (dir / "alt.txt").string();
    testhilfe::SchreibBytes(alt, "alt");
    const std::string neu = (dir / "neu.txt").string();
    // Taken while alt.txt exists and neu.txt does not, so the later comparison also catches a
    // leftover temporary file.
    const auto vorher = testhilfe::DateiNamen(dir.string());
    for (const std::string& ziel : {alt, neu}) {
        SCOPED_TRACE(ziel);
        int statistik = 0, liste = 0;
        {
            // Lives only for the two writes. The results are declared outside the block, so the
            // checks run after it has been destroyed.
            testhilfe::DateiGrenze voll(300);
            statistik = a.Statistik(ziel, 10);
            liste = a.Liste(ziel, 10);
        }
        EXPECT_EQ(statistik, kFehlerZielUnvollstaendig);
        EXPECT_EQ(liste, kFehlerZielUnvollstaendig);
        EXPECT_EQ(testhilfe::DateiNamen(dir.string()), vorher);
        EXPECT_EQ(testhilfe::LiesBytes(alt), "alt");
    }
}

}  // namespace
