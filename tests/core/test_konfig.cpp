#include "foundation/konfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/programm.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "../testhilfe.h"

using namespace px;
using namespace testhilfe;
namespace fs = std::filesystem;

namespace {

constexpr const char* kGoldenPfad = REGEN_FIXTURE_DIR "/konfig/defaults.cfg";
// 31 value lines, the directory section (9 lines), the file section (5 lines).
constexpr std::size_t kGoldenZeilen = 45;

std::string Golden() { return LiesBytes(kGoldenPfad); }

// The golden file's lines without their CR LF. Always kGoldenZeilen of them,
// so a fixture that cannot be read fails the test instead of crashing it.
std::vector<std::string> GoldenZeilen() {
    std::vector<std::string> zeilen;
    const std::string g = Golden();
    for (std::size_t pos = 0; pos < g.size();) {
        const std::size_t ende = g.find("\r\n", pos);
        zeilen.push_back(g.substr(pos, ende - pos));
        if (ende == std::string::npos) break;
        pos = ende + 2;
    }
    if (zeilen.size() != kGoldenZeilen) {
        ADD_FAILURE() << kGoldenPfad << ": " << zeilen.size() << " lines read, "
                      << kGoldenZeilen << " expected";
        zeilen.resize(kGoldenZeilen);
    }
    return zeilen;
}

// A scratch base the user "nobody" can reach: the temp directory unless it
// lies below a directory others may not enter (a TMPDIR inside a mode-700
// home), else /tmp.
fs::path FuerAlleErreichbar() {
    std::error_code ec;
    fs::path basis = fs::temp_directory_path(ec);
    if (ec) return "/tmp";
    for (fs::path p = basis;; p = p.parent_path()) {
        struct stat st;
        if (::stat(p.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)) return "/tmp";
        if (p == p.parent_path()) break;
    }
    return basis;
}

std::string Datei(const std::vector<std::string>& zeilen) {
    std::string s;
    for (const std::string& z : zeilen) s += z + "\r\n";
    return s;
}

class Konfig : public ::testing::Test {
protected:
    void SetUp() override {
        std::string muster = (FuerAlleErreichbar() / "konfigXXXXXX").string();
        ASSERT_NE(::mkdtemp(muster.data()), nullptr) << muster;
        dir_ = muster + "/";
        cfg_ = dir_ + "PX.CFG";
        InitEinstellungen();
    }
    void TearDown() override {
        if (dir_.empty()) return;
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
        InitEinstellungen();
        ProgrammPfad.clear();
    }

    // Loads a file made of the golden lines with some replaced (1-based).
    void LadeMit(std::vector<std::pair<int, std::string>> ersatz) {
        auto zeilen = GoldenZeilen();
        for (auto& [nr, text] : ersatz) zeilen.at(static_cast<std::size_t>(nr - 1)) = text;
        SchreibBytes(cfg_, Datei(zeilen));
        ASSERT_TRUE(KonfLoadDatei(cfg_));
    }

    // Permissions do not bind root: run f in a child as "nobody", owner of
    // the test directory, so CI (root) checks the read-only paths as well.
    // The child may reach nothing but the test directory: whatever else f
    // needs (fixtures in a clone only root can enter) is read before.
    template <class F>
    void OhneRootRechte(F f) {
        if (::geteuid() != 0) {
            f();
            return;
        }
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            if (::lchown(e.path().c_str(), 65534, 65534) != 0) FAIL() << "chown " << e.path();
        if (::chown(dir_.c_str(), 65534, 65534) != 0) FAIL() << "chown " << dir_;
        std::fflush(nullptr);   // nothing buffered is written twice
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
            if (::access(dir_.c_str(), R_OK | W_OK | X_OK) != 0) ::_exit(4);
            // The child must never return into the test runner: it would run
            // the remaining tests as "nobody".
            int code = 5;
            try {
                f();
                code = ::testing::Test::HasFailure() ? 1 : 0;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "exception: %s\n", e.what());
            } catch (...) {
            }
            std::fflush(nullptr);
            ::_exit(code);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status)) {
            ADD_FAILURE() << "child killed by signal " << WTERMSIG(status);
        } else {
            const int code = WEXITSTATUS(status);
            EXPECT_EQ(code, 0) << (code == 3   ? "cannot become nobody"
                                   : code == 4 ? "nobody cannot reach " + dir_
                                   : code == 5 ? std::string("exception in the child")
                                               : std::string("failure in the child"));
        }
    }

    std::string dir_, cfg_;
};

TEST_F(Konfig, DefaultsAreSavedByteForByte) {
    ASSERT_TRUE(KonfSaveDatei(cfg_));
    EXPECT_EQ(LiesBytes(cfg_), Golden());
}

TEST_F(Konfig, EverySavedFieldComesBack) {
    SchreibBytes(dir_ + "Station_A.md", "x");
    SchreibBytes(dir_ + "station_b.ED", "x");

    TKonvOptionen& o = KonvOptionen;
    TGrafikDatenRec& g = GrafikDaten;
    LetzteTageszahl = 366;
    LetztesJahr = 2047;
    AktDatumBeimStart = 0;
    g.Intervallbreite = 99999;
    g.Regenpause = 720;
    o.ErsteDatenzeile = 12345;
    o.Trenner = ";";
    o.TrennerZusammenfassen = 0;
    o.Dezimalkomma = 0;
    o.WertPos = 101;
    o.WertLaenge = 102;
    o.DatumPos = 103;
    o.DatumLaenge = 104;
    o.ZeitPos = 105;
    o.ZeitLaenge = 106;
    o.WertSpalte = 107;
    o.DatumSpalte = 108;
    o.ZeitSpalte = 109;
    o.NAufteilungBis = 300;
    o.DatumFormat = 13;
    o.Faktor = 12.5;
    o.Summenwerte = true;
    o.Intervall = 1440;
    o.NullSaetze = 1;
    o.KoordSystemIndex = 2;
    o.StartZeileImmer = true;
    o.AusfallVorKennung = false;
    o.AusfallNachKennung = false;
    o.AusfallWerte = false;
    DPIModus = 5;
    o.SekundenRundung = 2;
    const std::string umlaut = "/daten/M\xFC" "ller/\xC4nderung/";
    // The file dialogs hand over UTF-8; both kinds of umlaut must survive.
    const std::string utf8 = "/d/\xC3\xA9t\xC3\xA9 \xC3\x84rger/";
    const std::vector<std::string> pfade = {"/a/dat/", "/b/xln/", "/c/tab/", utf8,
                                            "/e/md/",  umlaut,    "/g/ed/",  "/h/bin/"};
    std::string* const ziele[] = {&PfadDAT, &PfadXLN, &PfadTAB, &PfadTXT,
                                  &PfadMD,  &PfadSM,  &PfadED,  &PfadBIN};
    for (int i = 0; i < 8; ++i) *ziele[i] = pfade[i];
    g.Datei = {dir_ + "Station_A.md", "*.*", dir_ + "station_b.ED", "*.*"};
    // Not kept from run to run.
    o.Zeitversatz = 30;
    g.NMax = 9.0;
    PfadES = "/es/";

    ASSERT_TRUE(KonfSaveDatei(cfg_));
    const std::string bytes = LiesBytes(cfg_);
    // The umlauts stay single Windows-1252 bytes in the file.
    EXPECT_NE(bytes.find("\r\n/daten/M\xFCller/\xC4nderung/\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n059       ; Trennzeichen"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n 12.50000 ; Faktor"), std::string::npos);

    InitEinstellungen();
    ASSERT_TRUE(KonfLoadDatei(cfg_));
    const std::pair<const char*, std::pair<long, long>> zahlen[] = {
        {"LetzteTageszahl", {LetzteTageszahl, 366}},
        {"LetztesJahr", {LetztesJahr, 2047}},
        {"AktDatumBeimStart", {AktDatumBeimStart, 0}},
        {"Intervallbreite", {g.Intervallbreite, 99999}},
        {"Regenpause", {g.Regenpause, 720}},
        {"ErsteDatenzeile", {o.ErsteDatenzeile, 12345}},
        {"TrennerZusammenfassen", {o.TrennerZusammenfassen, 0}},
        {"Dezimalkomma", {o.Dezimalkomma, 0}},
        {"WertPos", {o.WertPos, 101}},
        {"WertLaenge", {o.WertLaenge, 102}},
        {"DatumPos", {o.DatumPos, 103}},
        {"DatumLaenge", {o.DatumLaenge, 104}},
        {"ZeitPos", {o.ZeitPos, 105}},
        {"ZeitLaenge", {o.ZeitLaenge, 106}},
        {"WertSpalte", {o.WertSpalte, 107}},
        {"DatumSpalte", {o.DatumSpalte, 108}},
        {"ZeitSpalte", {o.ZeitSpalte, 109}},
        {"NAufteilungBis", {o.NAufteilungBis, 300}},
        {"DatumFormat", {o.DatumFormat, 13}},
        {"Summenwerte", {o.Summenwerte, 1}},
        {"Intervall", {o.Intervall, 1440}},
        {"NullSaetze", {o.NullSaetze, 1}},
        {"KoordSystemIndex", {o.KoordSystemIndex, 2}},
        {"StartZeileImmer", {o.StartZeileImmer, 1}},
        {"AusfallVorKennung", {o.AusfallVorKennung, 0}},
        {"AusfallNachKennung", {o.AusfallNachKennung, 0}},
        {"AusfallWerte", {o.AusfallWerte, 0}},
        {"DPIModus", {DPIModus, 5}},
        {"SekundenRundung", {o.SekundenRundung, 2}},
        {"Zeitversatz", {o.Zeitversatz, 0}},
    };
    for (const auto& [name, werte] : zahlen) EXPECT_EQ(werte.first, werte.second) << name;
    EXPECT_EQ(o.Trenner, ";");
    EXPECT_EQ(o.Faktor, 12.5);
    EXPECT_EQ(g.NMax, 2.0);
    EXPECT_EQ(PfadES, "");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(*ziele[i], pfade[i]) << i;
    // Names keep their case on a case-sensitive file system.
    const std::array<std::string, 4> dateien = {dir_ + "Station_A.md", "*.*",
                                                dir_ + "station_b.ED", "*.*"};
    EXPECT_EQ(g.Datei, dateien);
}

TEST_F(Konfig, SeparatorsAndFactorsComeBack) {
    struct Fall {
        std::string trenner;
        const char* zeile7;
        double faktor;
        const char* zeile21;
    };
    const Fall faelle[] = {
        {"\t", "009", 1.0, "  1.00000"},
        {" ", "032", 0.5, "  0.50000"},
        {"  ", "032032", 0.001, "  0.00100"},
        {"|", "124", -2.25, " -2.25000"},
        {";,", "059044", 12345.5, "12345.50000"},
        {"M", "077", 100.0, "100.00000"},
    };
    for (const Fall& f : faelle) {
        InitEinstellungen();
        KonvOptionen.Trenner = f.trenner;
        KonvOptionen.Faktor = f.faktor;
        ASSERT_TRUE(KonfSaveDatei(cfg_));
        const auto zeilen = [&] {
            std::vector<std::string> z;
            std::istringstream in(LiesBytes(cfg_));
            for (std::string s; std::getline(in, s);) z.push_back(s);
            return z;
        }();
        EXPECT_EQ(zeilen[6].rfind(PadR(f.zeile7, 10, ' ') + ";", 0), 0u) << zeilen[6];
        EXPECT_EQ(zeilen[20].rfind(PadR(f.zeile21, 10, ' ') + ";", 0), 0u) << zeilen[20];
        InitEinstellungen();
        ASSERT_TRUE(KonfLoadDatei(cfg_));
        EXPECT_EQ(KonvOptionen.Trenner, f.trenner) << f.zeile7;
        EXPECT_DOUBLE_EQ(KonvOptionen.Faktor, f.faktor) << f.zeile21;
    }
}

// One value line replaced; the field either takes the value or keeps its default.
TEST_F(Konfig, ValueLinesTakeOnlyWhatFits) {
    TKonvOptionen& o = KonvOptionen;
    struct Fall {
        int zeile;
        std::pair<std::string, std::string> text;
        std::function<double()> feld;
        double erwartet;
    };
    auto trennerCode = [&o] {
        double c = 0;
        for (unsigned char ch : o.Trenner) c = c * 1000 + ch;
        return c;
    };
    // Value and comment; the value is padded to its ten columns.
    const Fall faelle[] = {
        {1, {"  366", "; letzter Tag"}, [] { return LetzteTageszahl; }, 366},
        {1, {"abc", "; letzter Tag"}, [] { return LetzteTageszahl; }, 1},
        {1, {"-5", "; letzter Tag"}, [] { return LetzteTageszahl; }, 1},
        {2, {"19 99", "; blanks are removed"}, [] { return LetztesJahr; }, 1999},
        {3, {"0", "; akt. Datum"}, [] { return AktDatumBeimStart; }, 0},
        {3, {"0", "; Akt. Datum"}, [] { return AktDatumBeimStart; }, 1},
        {4, {"60", "; ZeitIntervall"}, [] { return GrafikDaten.Intervallbreite; }, 60},
        {4, {"60", "; zeitIntervall"}, [] { return GrafikDaten.Intervallbreite; }, 15},
        {4, {"60", ""}, [] { return GrafikDaten.Intervallbreite; }, 15},
        {5, {"720", "; Pause"}, [] { return GrafikDaten.Regenpause; }, 720},
        {5, {"0", "; Pause"}, [] { return GrafikDaten.Regenpause; }, 180},
        // Too wide for its five columns: its first digits are not its value.
        {5, {"123456", "; Pause"}, [] { return GrafikDaten.Regenpause; }, 180},
        {7, {"", "; empty"}, trennerCode, 9},
        {7, {"000", "; code 0"}, trennerCode, 9},
        {7, {"300", "; no character"}, trennerCode, 9},
        {7, {"032000", "; second code 0"}, trennerCode, 9},
        {7, {"044", "; comma"}, trennerCode, 44},
        {8, {"0", ";"}, [&o] { return o.TrennerZusammenfassen; }, 0},
        {8, {"7", ";"}, [&o] { return o.TrennerZusammenfassen; }, 1},
        {19, {" 300", ";"}, [&o] { return o.NAufteilungBis; }, 300},
        {19, {" 301", ";"}, [&o] { return o.NAufteilungBis; }, 15},
        {20, {"13", ";"}, [&o] { return o.DatumFormat; }, 13},
        {20, {"14", ";"}, [&o] { return o.DatumFormat; }, 0},
        {20, {"x7", "; digits only"}, [&o] { return o.DatumFormat; }, 7},
        {21, {"  2.50000", ";"}, [&o] { return o.Faktor; }, 2.5},
        {21, {"  2,5", "; a comma is no decimal point here"}, [&o] { return o.Faktor; }, 1.0},
        {21, {"", ";"}, [&o] { return o.Faktor; }, 1.0},
        {22, {"1", ";"}, [&o] { return o.Summenwerte; }, 1},
        {22, {"ja", ";"}, [&o] { return o.Summenwerte; }, 0},
        {25, {"2", ";"}, [&o] { return o.KoordSystemIndex; }, 2},
        {25, {"3", ";"}, [&o] { return o.KoordSystemIndex; }, 0},
        {30, {"9", ";"}, [] { return DPIModus; }, 9},
        {30, {"256", ";"}, [] { return DPIModus; }, 0},
        {31, {"0", ";"}, [&o] { return o.SekundenRundung; }, 0},
        {31, {"3", ";"}, [&o] { return o.SekundenRundung; }, 1},
    };
    for (const Fall& f : faelle) {
        InitEinstellungen();
        const std::string zeile = PadR(f.text.first, 10, ' ') + f.text.second;
        LadeMit({{f.zeile, zeile}});
        EXPECT_EQ(f.feld(), f.erwartet) << "line " << f.zeile << ": '" << zeile << "'";
        // A bad line spoils nothing after it.
        EXPECT_EQ(KonvOptionen.SekundenRundung, f.zeile == 31 ? f.erwartet : 1) << f.zeile;
    }
}

TEST_F(Konfig, FileCutAfterLine20KeepsTheRest) {
    auto zeilen = GoldenZeilen();
    zeilen.resize(20);
    zeilen[19] = "7         ; Format des Datums";
    zeilen[0] = "200       ; letzter Tag";
    SchreibBytes(cfg_, Datei(zeilen));
    KonvOptionen.Faktor = 3.0;
    PfadMD = "/vorher/";
    ASSERT_TRUE(KonfLoadDatei(cfg_));
    EXPECT_EQ(LetzteTageszahl, 200);
    EXPECT_EQ(KonvOptionen.DatumFormat, 7);
    EXPECT_EQ(KonvOptionen.Faktor, 3.0);
    EXPECT_EQ(KonvOptionen.SekundenRundung, 1);
    EXPECT_EQ(PfadMD, "/vorher/");
    EXPECT_EQ(GrafikDaten.Datei[0], "*.*");
}

// Files of older versions end their value lines early; the directory and
// file sections must still be found, and the missing values keep defaults.
TEST_F(Konfig, OlderFilesWithFewerValueLines) {
    SchreibBytes(dir_ + "regen.md", "x");
    for (int wertZeilen : {28, 29, 30}) {
        InitEinstellungen();
        auto zeilen = GoldenZeilen();
        zeilen[28] = "0         ; neg. N-Werte als Ausfall";   // line 29
        zeilen[29] = "3         ; DPI";                         // line 30
        zeilen[30] = "2         ; Rundung";                     // line 31
        zeilen[31 + 1] = "/daten/dat/";
        zeilen[31 + 1 + 8 + 1] = dir_ + "regen.md";
        zeilen.erase(zeilen.begin() + wertZeilen, zeilen.begin() + 31);
        SchreibBytes(cfg_, Datei(zeilen));
        ASSERT_TRUE(KonfLoadDatei(cfg_));
        EXPECT_EQ(KonvOptionen.AusfallWerte, wertZeilen < 29) << wertZeilen;
        EXPECT_EQ(DPIModus, wertZeilen >= 30 ? 3 : 0) << wertZeilen;
        EXPECT_EQ(KonvOptionen.SekundenRundung, 1) << wertZeilen;
        EXPECT_EQ(PfadDAT, "/daten/dat/") << wertZeilen;
        EXPECT_EQ(GrafikDaten.Datei[0], dir_ + "regen.md") << wertZeilen;
    }
}

TEST_F(Konfig, DirectoryAndFileSections) {
    SchreibBytes(dir_ + "Da.md", "x");
    auto zeilen = GoldenZeilen();
    // Value lines and sections as a user might have edited them.
    zeilen.insert(zeilen.begin() + 31, {"", "; eigene Zeile"});
    const std::vector<std::string> pfade = {"d", " /daten/md \t", "", " ", "/ok/"};
    zeilen.erase(zeilen.begin() + 34, zeilen.begin() + 42);
    zeilen.insert(zeilen.begin() + 34, pfade.begin(), pfade.end());
    // Five directory lines only: the next section is not taken for one.
    // Files: existing name, missing name, blank line; the fourth is absent.
    zeilen.erase(zeilen.begin() + 40, zeilen.end());
    zeilen.insert(zeilen.end(), {" " + dir_ + "Da.md ", dir_ + "da.md", ""});
    SchreibBytes(cfg_, Datei(zeilen));
    PfadTAB = "/alt/tab/";
    PfadED = "/alt/ed/";
    GrafikDaten.Datei[3] = "bleibt";
    ASSERT_TRUE(KonfLoadDatei(cfg_));
    EXPECT_EQ(PfadDAT, "d/");
    EXPECT_EQ(PfadXLN, "/daten/md/");
    EXPECT_EQ(PfadTAB, "/alt/tab/");
    EXPECT_EQ(PfadTXT, "");
    EXPECT_EQ(PfadMD, "/ok/");
    EXPECT_EQ(PfadED, "/alt/ed/");
    EXPECT_EQ(PfadBIN, "");
    const std::array<std::string, 4> dateien = {dir_ + "Da.md", "*.*", "*.*", "bleibt"};
    EXPECT_EQ(GrafikDaten.Datei, dateien);
}

TEST_F(Konfig, MissingFileKeepsEveryDefault) {
    EXPECT_FALSE(KonfLoadDatei(dir_ + "fehlt.cfg"));
    EXPECT_FALSE(KonfLoadDatei(dir_));   // a directory is no settings file
    ASSERT_TRUE(KonfSaveDatei(cfg_));
    EXPECT_EQ(LiesBytes(cfg_), Golden());
}

TEST_F(Konfig, FileWithoutLineEndsIsHarmless) {
    SchreibBytes(cfg_, std::string(3 << 20, 'x'));
    EXPECT_TRUE(KonfLoadDatei(cfg_));
    ASSERT_TRUE(KonfSaveDatei(dir_ + "neu.cfg"));
    EXPECT_EQ(LiesBytes(dir_ + "neu.cfg"), Golden());
}

TEST_F(Konfig, SaveReplacesTheFileWhole) {
    SchreibBytes(cfg_, std::string(5000, 'a'));
    ::chmod(cfg_.c_str(), 0640);
    ASSERT_TRUE(KonfSaveDatei(cfg_));
    EXPECT_EQ(LiesBytes(cfg_), Golden());
    struct stat st;
    ASSERT_EQ(::stat(cfg_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    // A linked settings file stays a link; the file it names gets the contents.
    fs::create_directory(dir_ + "echt");
    SchreibBytes(dir_ + "echt/PX.CFG", "alt");
    fs::create_symlink(dir_ + "echt/PX.CFG", dir_ + "link.cfg");
    ASSERT_TRUE(KonfSaveDatei(dir_ + "link.cfg"));
    EXPECT_TRUE(fs::is_symlink(dir_ + "link.cfg"));
    EXPECT_EQ(LiesBytes(dir_ + "echt/PX.CFG"), Golden());
}

TEST_F(Konfig, FailedSaveLeavesTheOldFile) {
    EXPECT_FALSE(KonfSaveDatei(dir_ + "fehlt/PX.CFG"));
    EXPECT_FALSE(fs::exists(dir_ + "fehlt"));
    fs::create_directory(dir_ + "ordner.cfg");
    EXPECT_FALSE(KonfSaveDatei(dir_ + "ordner.cfg"));
    EXPECT_TRUE(fs::is_directory(dir_ + "ordner.cfg"));

    OhneRootRechte([this] {
        SchreibBytes(cfg_, "gesperrt");
        ::chmod(cfg_.c_str(), 0444);
        EXPECT_FALSE(KonfSaveDatei(cfg_));
        EXPECT_EQ(LiesBytes(cfg_), "gesperrt");
        // Without room for the temporary file nothing is written at all.
        ::chmod(cfg_.c_str(), 0644);
        ::chmod(dir_.c_str(), 0555);
        EXPECT_FALSE(KonfSaveDatei(cfg_));
        EXPECT_EQ(LiesBytes(cfg_), "gesperrt");
    });
}

TEST_F(Konfig, DirectoryOfTheSettingsFile) {
    const std::string nichtDa = dir_ + "fehlt/";
    struct Fall {
        const char* xdg;
        const char* home;
        std::string programm;
        std::string erwartet;
    };
    const Fall faelle[] = {
        {"/xdg", "/heim", dir_, dir_},
        {"/xdg", "/heim", dir_.substr(0, dir_.size() - 1), dir_},
        {"/xdg", "/heim", nichtDa, "/xdg/regendaten/"},
        {"/xdg/", "/heim", nichtDa, "/xdg/regendaten/"},
        {"", "/heim", nichtDa, "/heim/.config/regendaten/"},
        {nullptr, "/heim/", nichtDa, "/heim/.config/regendaten/"},
        {"relativ", "/heim", nichtDa, "/heim/.config/regendaten/"},
    };
    for (const Fall& f : faelle) {
        Umgebung xdg("XDG_CONFIG_HOME", f.xdg);
        Umgebung home("HOME", f.home);
        EXPECT_EQ(KonfigVerzeichnis(f.programm), f.erwartet)
            << (f.xdg ? f.xdg : "(unset)") << " " << f.programm;
    }
}

// An installed program may not write beside itself: the settings go to the
// user's configuration directory and come back from there.
TEST_F(Konfig, ReadOnlyProgramDirectoryUsesTheUserDirectory) {
    Umgebung xdg("XDG_CONFIG_HOME", (dir_ + "xdg").c_str());
    ProgrammPfad = dir_ + "programm/fehlt/";
    LetztesJahr = 2040;
    ASSERT_TRUE(KonfSave());
    const std::string eigen = dir_ + "xdg/regendaten/PX.CFG";
    EXPECT_TRUE(fs::exists(eigen));
    InitEinstellungen();
    KonfLoad();
    EXPECT_EQ(LetztesJahr, 2040);

    auto zeilen = GoldenZeilen();
    zeilen[1] = "1990      ; letztes Jahr";
    OhneRootRechte([this, &eigen, &zeilen] {
        // The program's own copy is read until the user has one.
        fs::remove(eigen);
        ProgrammPfad = dir_ + "programm/";
        fs::create_directory(ProgrammPfad);
        SchreibBytes(ProgrammPfad + "PX.CFG", Datei(zeilen));
        ::chmod(ProgrammPfad.c_str(), 0555);
        InitEinstellungen();
        KonfLoad();
        EXPECT_EQ(LetztesJahr, 1990);
        LetztesJahr = 2030;
        ASSERT_TRUE(KonfSave());
        InitEinstellungen();
        KonfLoad();
        EXPECT_EQ(LetztesJahr, 2030);
        EXPECT_EQ(LiesBytes(ProgrammPfad + "PX.CFG"), Datei(zeilen));
        ::chmod(ProgrammPfad.c_str(), 0755);
    });
}

TEST_F(Konfig, WritableProgramDirectoryHoldsTheFile) {
    Umgebung xdg("XDG_CONFIG_HOME", (dir_ + "xdg").c_str());
    ProgrammPfad = dir_;
    ASSERT_TRUE(KonfSave());
    EXPECT_EQ(LiesBytes(cfg_), Golden());
    EXPECT_FALSE(fs::exists(dir_ + "xdg"));
}

// ---- Added with the fuzz targets (fuzz/fuzz_konfig.cpp), which found these
// files: a directory the loader takes from a file must come back unchanged
// once saved and loaded again. A blank left in front by a dropped character
// is trimmed on the reload; a "[" left in front by a dropped control
// character makes the reload take the directory for the file section.
TEST_F(Konfig, FuzzFoundDirectoriesSurviveSaveAndReload) {
    auto pfade = [] {
        return std::array<std::string, 8>{PfadDAT, PfadXLN, PfadTAB, PfadTXT,
                                          PfadMD,  PfadSM,  PfadED,  PfadBIN};
    };
    for (const char* name : {"konfig_verzeichnis_blank.cfg", "konfig_verzeichnis_klammer.cfg"}) {
        SCOPED_TRACE(name);
        InitEinstellungen();
        ASSERT_TRUE(KonfLoadDatei(std::string(REGEN_FIXTURE_DIR "/fuzz/") + name));
        const auto geladen = pfade();
        ASSERT_TRUE(KonfSaveDatei(cfg_));
        InitEinstellungen();
        ASSERT_TRUE(KonfLoadDatei(cfg_));
        EXPECT_EQ(pfade(), geladen);
        ASSERT_TRUE(KonfSaveDatei(dir_ + "wieder.cfg"));
        EXPECT_EQ(LiesBytes(dir_ + "wieder.cfg"), LiesBytes(cfg_));
    }
}

// The build tree marks its program directory as a build output: the settings
// then live in the user's directory and survive a rebuild and a removed build
// tree. A file an older build left beside the program is still read until
// the user has one; a program copied without the marker keeps its file beside
// itself.
TEST_F(Konfig, BuildOutputProgramDirectoryUsesTheUserDirectory) {
    Umgebung xdg("XDG_CONFIG_HOME", (dir_ + "xdg").c_str());
    const std::string programm = dir_ + "build/src/app/";
    const std::string eigen = dir_ + "xdg/regendaten/";
    auto baue = [&] {
        fs::create_directories(programm);
        SchreibBytes(programm + kBuildMarke, "");
    };
    baue();
    auto zeilen = GoldenZeilen();
    zeilen[1] = "1990      ; letztes Jahr";
    SchreibBytes(programm + "PX.CFG", Datei(zeilen));

    EXPECT_EQ(KonfigVerzeichnis(programm), eigen);
    EXPECT_EQ(KonfigVerzeichnis(programm.substr(0, programm.size() - 1)), eigen);
    ProgrammPfad = programm;
    KonfLoad();
    EXPECT_EQ(LetztesJahr, 1990);
    LetztesJahr = 2030;
    ASSERT_TRUE(KonfSave());
    EXPECT_TRUE(fs::exists(eigen + "PX.CFG"));
    EXPECT_EQ(LiesBytes(programm + "PX.CFG"), Datei(zeilen));

    fs::remove_all(dir_ + "build");
    baue();
    InitEinstellungen();
    KonfLoad();
    EXPECT_EQ(LetztesJahr, 2030);

    fs::remove(programm + kBuildMarke);
    EXPECT_EQ(KonfigVerzeichnis(programm), programm);
}

}  // namespace
