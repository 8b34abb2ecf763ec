#include "foundation/fehler.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "foundation/datetime.h"
#include "foundation/textfile.h"
#include "foundation/zeilenmeldung.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string muster = (fs::temp_directory_path() / "fehlerXXXXXX").string();
        path_ = ::mkdtemp(muster.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string Pfad() const { return path_ + "/"; }
    void Schreibe(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
    }

private:
    std::string path_;
};

int gBeeps = 0;
void ZaehleBeep(int) { ++gBeeps; }

// Columns 1-5 the number, 6-7 free, the text from 8. Mixed line ends: the
// reader must drop the CR of CR LF lines.
const char* const kPxErr =
    "0031   fuehrende Null passt nicht\r\n"
    " 3 1   Datum ung\xFCltig in &1\r\n"
    "   31  zweite Zeile zu 31\r\n"
    "   32  Zeit & falsch\n"
    "   33  Ende &\r\n"
    "   34  a &2 b &1\r\n"
    "   35\r\n"
    "   36  ohne Zeilenende";

struct Fall {
    std::uint16_t nr;
    const char* zusatz;
    std::string erwartet;
};

TEST(ShowFehlerText, LinesFromPxErr) {
    TempDir dir;
    dir.Schreibe("px.err", kPxErr);
    const Fall faelle[] = {
        {31, "", "Fehler 31: Datum ung\xFCltig in Startdatei"},
        {31, "/daten/a.md", "Fehler 31: Datum ung\xFCltig in Startdatei\r\r/daten/a.md"},
        {32, "", "Fehler 32: Zeit ########.###falsch"},
        {33, "", "Fehler 33: Ende ########.###"},
        {34, "", "Fehler 34: a ########.### b &1"},
        {35, "", "Fehler 35: "},
        {36, "", "Fehler 36: ohne Zeilenende"},
        {77, "", "Fehler 77: allgemeiner Fehler ..: 77"},
        {0, "x", "Fehler 0: Kein Fehler aufgetreten\r\rx"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(px::FehlerMeldung(dir.Pfad(), f.nr, f.zusatz, false), f.erwartet) << f.nr;
}

// The detail of a message: the file, the line and the hint, each only when
// known, one per line.
TEST(ShowFehlerText, PlaceOfTheFault) {
    const struct {
        px::TFehlerOrt ort;
        std::string erwartet;
    } faelle[] = {
        {{"/daten/a.txt", 12, px::kJahreHinweis},
         "Datei: /daten/a.txt\rZeile: 12\rZul\xE4ssig sind die Jahre 1948 bis 2047."},
        {{"/daten/a.txt", 12, ""}, "Datei: /daten/a.txt\rZeile: 12"},
        {{"/daten/a.txt", 0, ""}, "Datei: /daten/a.txt"},
        {{"", 7, ""}, "Zeile: 7"},
        {{"", 0, ""}, ""},
        // The path as the file system names it (UTF-8), the text in Windows-1252.
        {{"/Niederschl\xC3\xA4ge/Gr\xC3\xB6\xC3\x9F" "e.md", 3, ""},
         "Datei: /Niederschl\xE4ge/Gr\xF6\xDF" "e.md\rZeile: 3"},
    };
    for (const auto& f : faelle) EXPECT_EQ(f.ort.Text(), f.erwartet);
    EXPECT_EQ(px::DateiZusatz("/daten/b.md"), "Datei: /daten/b.md");
    EXPECT_EQ(px::DateiZusatz("/J\xC3\xBCrgen/b.md"), "Datei: /J\xFCrgen/b.md");
}

// The shared line messages name a path in the message's own code page; a
// name already in Windows-1252 is taken as it is.
TEST(ShowFehlerText, LineMessagesNameThePathInWindows1252) {
    const std::string pfad = "/Niederschl\xC3\xA4ge/x.md";
    EXPECT_EQ(px::OeffnenText(pfad), "Kann\r/Niederschl\xE4ge/x.md\rnicht \xF6" "ffnen.\r");
    EXPECT_EQ(px::LeseFehlerText(9, pfad), "Fehler beim Lesen in Zeile: 9\rDatei: /Niederschl\xE4ge/x.md\r");
    EXPECT_EQ(px::LeseFehlerTextAnsi(9, "../\xC3\xA4.md"),
              "Fehler beim Lesen in Zeile: 9\rDatei: ../\xC3\xA4.md\r");
}

TEST(ShowFehlerText, LongTextIsShownInFull) {
    TempDir dir;
    dir.Schreibe("px.err", "   20  " + std::string(300, 'x') + " &1\r\n");
    EXPECT_EQ(px::FehlerText(dir.Pfad(), 20), std::string(300, 'x') + " Startdatei");
}

TEST(ShowFehlerText, MissingFileGivesFallback) {
    TempDir dir;
    EXPECT_EQ(px::FehlerMeldung(dir.Pfad(), 103, "", false),
              "Fehler 103: \x03" "Fehler 103 aufgetreten !\r\x03" "Infos aus PX.ERR nicht verf\xFCgbar.");
}

TEST(ShowFehlerText, DirectoryWithoutTrailingSlash) {
    TempDir dir;
    dir.Schreibe("px.err", "  100  fehlt\r\n");
    std::string ohne = dir.Pfad();
    ohne.pop_back();
    EXPECT_EQ(px::FehlerText(ohne, 100), "fehlt");
}

TEST(ShowFehlerText, BeepOnlyWhenAskedAndNotZero) {
    TempDir dir;
    px::SetBeepHook(&ZaehleBeep);
    gBeeps = 0;
    px::FehlerMeldung(dir.Pfad(), 31, "", true);
    EXPECT_EQ(gBeeps, 1);
    px::FehlerMeldung(dir.Pfad(), 31, "", false);
    px::FehlerMeldung(dir.Pfad(), 0, "", true);
    EXPECT_EQ(gBeeps, 1);
    px::SetBeepHook(nullptr);
}

// The file shipped with the program: a text of its own for every number the
// tools show, in the fixed columns, Windows-1252 with CR LF.
TEST(ShippedPxErr, CoversEveryNumber) {
    const std::string datei = std::string(REGEN_FIXTURE_DIR) + "/../../data/px.err";
    std::ifstream in(datei, std::ios::binary);
    ASSERT_TRUE(in) << datei;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::size_t start = 0;
    std::set<std::string> nummern;
    while (start < bytes.size()) {
        const std::size_t ende = bytes.find("\r\n", start);
        ASSERT_NE(ende, std::string::npos) << "line without CR LF at " << start;
        const std::string zeile = bytes.substr(start, ende - start);
        start = ende + 2;
        ASSERT_GT(zeile.size(), 7u);
        EXPECT_EQ(zeile.substr(5, 2), "  ") << zeile;
        EXPECT_EQ(zeile.find('\n'), std::string::npos) << zeile;
        EXPECT_LE(zeile.size() - 7, 255u) << zeile;
        // A placeholder would put "Startdatei" where the file belongs: the
        // texts name no file, the callers add it.
        EXPECT_EQ(zeile.find('&'), std::string::npos) << zeile;
        EXPECT_TRUE(nummern.insert(zeile.substr(0, 5)).second) << "twice: " << zeile;
    }
    EXPECT_EQ(nummern.count("    0"), 1u);
    // Umlauts as single Windows-1252 bytes, not as UTF-8 pairs.
    EXPECT_NE(bytes.find('\xE4'), std::string::npos);
    EXPECT_EQ(bytes.find('\xC3'), std::string::npos);

    const std::string dir = std::string(REGEN_FIXTURE_DIR) + "/../../data/";
    for (int nr : {1, 3, 20, 21, 22, 23, 24, 30, 31, 32, 33, 34, 35, 36, 37, 39, 100, 101, 102, 103,
                   104, 5000}) {
        const std::string text = px::FehlerText(dir, static_cast<std::uint16_t>(nr));
        EXPECT_EQ(text.find("allgemeiner Fehler"), std::string::npos) << nr;
        EXPECT_EQ(text.find("PX.ERR"), std::string::npos) << nr;
        EXPECT_FALSE(text.empty()) << nr;
    }
    // An invalid date is said to be one; the year window is no cause of
    // 32.06.2023 and is named only in the detail where it is the cause.
    EXPECT_EQ(px::FehlerText(dir, 31), "Ung\xFCltiges Datum.");
    EXPECT_EQ(px::FehlerText(dir, 31).find("1948"), std::string::npos);
    EXPECT_EQ(px::FehlerText(dir, px::kFehlerAbbruch), "Abbruch durch Anwender...");
}

}  // namespace
