#include "engines/binmd.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../testhilfe.h"

namespace px {
namespace {

using namespace std::string_literals;

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/binmd/";

struct TFall {
    const char* name;
    std::string quelle;
    std::string text;
};

// A CR as byte 2048, the end of the first block, with its LF opening the
// second; then a line of 3000 bytes across the second and third block, and
// a record without a line end across the third and fourth.
std::string UeberBlockgrenzen() {
    return std::string(2047, 'x') + "\r\n" + std::string(3000, 'y') + "\r" + std::string(2000, 'z');
}

const std::vector<TFall>& Faelle() {
    static const std::vector<TFall> f = {
        {"NUL is a blank, CR LF one line end", "12\0"s "3\r\n", "12 3\r\n"},
        {"CR CR gives an empty line", "A\r\rB\r", "A\r\n\r\nB\r\n"},
        {"LF-only lines", "A\nB\nC\n", "A\r\nB\r\nC\r\n"},
        {"CR LF and LF mixed", "A\r\nB\nC\r\nD\n", "A\r\nB\r\nC\r\nD\r\n"},
        {"LF CR are two line ends", "A\n\rB\r", "A\r\n\r\nB\r\n"},
        // Bytes after the last line end are a record never ended.
        {"a record after the last CR LF is not written", "A\r\nBC", "A\r\n"},
        {"a record after the last LF is not written", "A\nB\nC", "A\r\nB\r\n"},
        {"a NUL-padded record after the last CR is not written", "A\rB C\0\0\0"s, "A\r\n"},
        {"NUL padding after the last line end", "A\r\n\0\0\0\0"s, "A\r\n"},
        {"blanks only after the last line end", "A\r  \0 "s, "A\r\n"},
        {"an EOF mark after the last line end", "A\r\n\x1a", "A\r\n"},
        {"a line of blanks ended by CR stays", "\0\0 \rA\r"s, "   \r\nA\r\n"},
        {"control bytes dropped, high bytes kept",
         "a\tb\x1a" "c\x07\x7f\xe4\xff\r", "abc\x7f\xe4\xff\r\n"},
        {"a dropped byte between CR and LF", "A\r\x1a\nB\r", "A\r\nB\r\n"},
        {"a NUL between CR and LF starts a line", "A\r\0\nB\r"s, "A\r\n \r\nB\r\n"},
        // Without any line end the source is one record: written whole,
        // without its padding.
        {"no line end at all", "ABC", "ABC\r\n"},
        {"no line end, NUL padding", "\0AB C\0\0 "s, " AB C\r\n"},
        {"no line end, blanks only", "\0 \0"s, ""},
        {"empty source", "", ""},
        {"CR on byte 2048, a line across blocks", UeberBlockgrenzen(),
         std::string(2047, 'x') + "\r\n" + std::string(3000, 'y') + "\r\n"},
    };
    return f;
}

class TStringZiel : public TTextZiel {
public:
    void Text(std::string_view s) override { text.append(s); }
    std::string text;
};

bool Existiert(const std::string& pfad) {
    struct stat st;
    return ::stat(pfad.c_str(), &st) == 0;
}

TEST(BinMD, ByteRulesFileToFile) {
    testhilfe::TempDir dir;
    for (const TFall& f : Faelle()) {
        SCOPED_TRACE(f.name);
        const std::string quelle = dir() + "quelle.bin", ziel = dir() + "ziel.md";
        testhilfe::SchreibBytes(quelle, f.quelle);
        TFehlerOrt ort;
        ort.Datei = "?";
        ASSERT_EQ(BinMDToText(quelle, ziel, StillerLink(), &ort), 0);
        EXPECT_EQ(ort.Text(), "");
        EXPECT_EQ(testhilfe::LiesBytes(ziel), f.text);
        // Its own output comes through unchanged: lines of kept bytes, CR LF.
        const std::string nochmal = dir() + "nochmal.md";
        ASSERT_EQ(BinMDToText(ziel, nochmal), 0);
        EXPECT_EQ(testhilfe::LiesBytes(nochmal), f.text);
    }
}

// Wherever the blocks split the bytes, the text is the same.
TEST(BinMD, BlocksMaySplitAnywhere) {
    for (const TFall& f : Faelle()) {
        for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{7}, kBinMDBlock}) {
            SCOPED_TRACE(std::string(f.name) + ", block " + std::to_string(block));
            TStringZiel ziel;
            TBinMDFilter filter(ziel);
            for (std::size_t i = 0; i < f.quelle.size(); i += block)
                filter.Block(std::string_view(f.quelle).substr(i, block));
            filter.Ende();
            EXPECT_EQ(ziel.text, f.text);
        }
    }
}

// The fixture's last record, its E line, is followed by ^Z and NUL padding
// instead of a CR: it is not written, every line before it is the golden
// text. Given the CR it lacks, the source gives the golden text whole.
TEST(BinMD, BinaryFixtureGivesGoldenText) {
    testhilfe::TempDir dir;
    const std::string golden = testhilfe::LiesBytes(kFixtures + "regen.md");
    const std::string eZeile = "AB12 02012001090000E\r\n";
    ASSERT_TRUE(golden.ends_with(eZeile));
    TRecordingLink link;
    ASSERT_EQ(BinMDToText(kFixtures + "regen.bin", dir() + "regen.md", link), 0);
    EXPECT_EQ(testhilfe::LiesBytes(dir() + "regen.md"), golden.substr(0, golden.size() - eZeile.size()));
    // Left out, but not silently.
    EXPECT_EQ(link.messages, std::vector<std::string>{"Der letzte Satz hat kein Zeilenende und wurde nicht "
                                                      "geschrieben: \"AB12 02012001090000E\"\rDatei: " +
                                                      kFixtures + "regen.bin\r"});

    std::string bin = testhilfe::LiesBytes(kFixtures + "regen.bin");
    const std::size_t e = bin.find("E\x1a");
    ASSERT_NE(e, std::string::npos);
    bin.insert(e + 1, "\r");
    testhilfe::SchreibBytes(dir() + "mit_cr.bin", bin);
    TRecordingLink ganz;
    ASSERT_EQ(BinMDToText(dir() + "mit_cr.bin", dir() + "mit_cr.md", ganz), 0);
    EXPECT_EQ(testhilfe::LiesBytes(dir() + "mit_cr.md"), golden);
    // The ^Z and the padding after the last line end hold nothing.
    EXPECT_TRUE(ganz.messages.empty());
}

// A long run of NULs and a line without any line end are never held whole:
// the text grows in pieces of the block's size or less.
TEST(BinMD, NothingOfALineIsHeld) {
    class TGroesstesStueck : public TTextZiel {
    public:
        void Text(std::string_view s) override {
            groesstes = std::max(groesstes, s.size());
            gesamt += s.size();
        }
        std::size_t groesstes = 0, gesamt = 0;
    } ziel;
    TBinMDFilter filter(ziel);
    const std::string nuls(kBinMDBlock, '\0'), text(kBinMDBlock, 'x');
    for (int i = 0; i < 500; ++i) filter.Block(nuls);
    filter.Block("x");
    for (int i = 0; i < 500; ++i) filter.Block(text);
    filter.Ende();
    EXPECT_EQ(ziel.gesamt, 500 * kBinMDBlock + 1 + 500 * kBinMDBlock + 2);
    EXPECT_LE(ziel.groesstes, kBinMDBlock);
}

// A record after a line end that outgrows what the filter holds: the source
// is asked once whether a line end follows; the record then goes out at once
// or is dropped with the rest. A source that cannot tell leaves it held to
// its end.
TEST(BinMD, LongRecordAsksTheSourceOnce) {
    class TAntwort : public TBinMDVorschau {
    public:
        explicit TAntwort(std::optional<bool> a) : antwort(a) {}
        std::optional<bool> ZeilenendeFolgt() override {
            ++fragen;
            return antwort;
        }
        std::optional<bool> antwort;
        int fragen = 0;
    };
    class TStuecke : public TTextZiel {
    public:
        void Text(std::string_view s) override {
            groesstes = std::max(groesstes, s.size());
            text.append(s);
        }
        std::string text;
        std::size_t groesstes = 0;
    };
    const std::string lang(3 * kBinMDHalten, 'x');
    struct Fall {
        const char* name;
        std::optional<bool> antwort;
        bool endet;
        std::string text;
        bool fertig;   // nothing of the rest is needed
    };
    const Fall faelle[] = {
        {"a line end follows", true, true, "A\r\n" + lang + "\r\n", false},
        {"none follows", false, false, "A\r\n", true},
        {"unknown, it ends", std::nullopt, true, "A\r\n" + lang + "\r\n", false},
        {"unknown, it does not end", std::nullopt, false, "A\r\n", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TAntwort vorschau(f.antwort);
        TStuecke ziel;
        TBinMDFilter filter(ziel, &vorschau);
        filter.Block("A\r");
        for (std::size_t i = 0; i < lang.size(); i += kBinMDBlock)
            filter.Block(std::string_view(lang).substr(i, kBinMDBlock));
        EXPECT_EQ(filter.Fertig(), f.fertig);
        if (f.endet) filter.Block("\r");
        filter.Ende();
        EXPECT_EQ(ziel.text, f.text);
        EXPECT_EQ(vorschau.fragen, 1);
        if (f.antwort) {
            EXPECT_LE(ziel.groesstes, kBinMDHalten + kBinMDBlock);
        }
    }
}

// The tool looks ahead in the file itself: a long record is written when a
// line end follows however far on, and dropped when none does.
TEST(BinMD, LongRecordInTheFile) {
    testhilfe::TempDir dir;
    const std::string lang(5 * kBinMDHalten + 7, 'x'), weit(3 * kBinMDHalten, 'y');
    struct Fall {
        const char* name;
        std::string quelle, text;
    };
    const Fall faelle[] = {
        {"ended", "A\r" + lang + "\r\n", "A\r\n" + lang + "\r\n"},
        {"not ended", "A\r" + lang, "A\r\n"},
        {"NUL padding, no end", "A\r" + lang + std::string(kBinMDHalten, '\0'), "A\r\n"},
        {"a line end far on", "A\r" + lang + weit + "\rB", "A\r\n" + lang + weit + "\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string quelle = dir() + "q.bin", ziel = dir() + "z.md";
        testhilfe::SchreibBytes(quelle, f.quelle);
        ASSERT_EQ(BinMDToText(quelle, ziel), 0);
        EXPECT_EQ(testhilfe::LiesBytes(ziel), f.text);
    }
}

TEST(BinMD, EscapeAfterTheFirstBlockLeavesNoTarget) {
    testhilfe::TempDir dir;
    const std::string quelle = dir() + "gross.bin", ziel = dir() + "gross.md";
    testhilfe::SchreibBytes(quelle, std::string(3 * kBinMDBlock, 'x') + "\r");
    TRecordingLink link;
    link.abortAfterPolls = 0;
    TFehlerOrt ort;
    EXPECT_EQ(BinMDToText(quelle, ziel, link, &ort), kBinMDFehlerAbbruch);
    EXPECT_EQ(link.polls, 1);
    EXPECT_EQ(ort.Datei, ziel);
    EXPECT_EQ(ort.Hinweis, kBinMDHinweisEntfernt);
    EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{"gross.bin"});
}

// The target names the source: refused before anything is created, by file
// identity (the same name, another spelling, a hard link, a symbolic link).
TEST(BinMD, TargetThatIsTheSourceIsRefused) {
    testhilfe::TempDir dir;
    const std::string quelle = dir() + "x.md";
    const std::string inhalt = "AB12\0\0\r"s + std::string(5000, 'y') + "\r";
    testhilfe::SchreibBytes(quelle, inhalt);
    ASSERT_EQ(::link(quelle.c_str(), (dir() + "hart.md").c_str()), 0);
    ASSERT_EQ(::symlink(quelle.c_str(), (dir() + "weich.md").c_str()), 0);
    for (const std::string& ziel : {quelle, dir() + "./x.md", dir() + "hart.md", dir() + "weich.md"}) {
        SCOPED_TRACE(ziel);
        TFehlerOrt ort;
        EXPECT_EQ(BinMDToText(quelle, ziel, StillerLink(), &ort), kBinMDFehlerZiel);
        EXPECT_EQ(ort.Datei, ziel);
        EXPECT_EQ(ort.Hinweis, "");
        EXPECT_EQ(testhilfe::LiesBytes(quelle), inhalt);
    }
    EXPECT_EQ(testhilfe::DateiNamen(dir()), (std::vector<std::string>{"hart.md", "weich.md", "x.md"}));
}

TEST(BinMD, SourceThatCannotBeReadIs102) {
    testhilfe::TempDir dir;
    ASSERT_EQ(::mkdir((dir() + "verzeichnis").c_str(), 0755), 0);
    // Missing; a directory opens but fails on the first read, after the
    // target was begun.
    for (const std::string& quelle : {dir() + "fehlt.bin", dir() + "verzeichnis"}) {
        SCOPED_TRACE(quelle);
        TFehlerOrt ort;
        EXPECT_EQ(BinMDToText(quelle, dir() + "ziel.md", StillerLink(), &ort), kBinMDFehlerQuelle);
        EXPECT_EQ(ort.Datei, quelle);
        // The number's general text speaks of the target: the hint says it is the source here.
        EXPECT_EQ(ort.Hinweis, quelle == dir() + "verzeichnis"
                                   ? std::string(kBinMDHinweisQuelle) + "\r" + kBinMDHinweisEntfernt
                                   : std::string(kBinMDHinweisQuelle));
        EXPECT_FALSE(Existiert(dir() + "ziel.md"));
    }
    EXPECT_EQ(testhilfe::DateiNamen(dir()), std::vector<std::string>{"verzeichnis"});
}

TEST(BinMD, TargetThatCannotBeCreatedIs101) {
    testhilfe::TempDir dir;
    const std::string quelle = dir() + "q.bin";
    testhilfe::SchreibBytes(quelle, "A\r");
    ASSERT_EQ(::mkdir((dir() + "ordner").c_str(), 0755), 0);
    for (const std::string& ziel : {dir() + "fehlt/z.md", dir() + "ordner", std::string()}) {
        SCOPED_TRACE(ziel);
        TFehlerOrt ort;
        EXPECT_EQ(BinMDToText(quelle, ziel, StillerLink(), &ort), kBinMDFehlerZiel);
        EXPECT_EQ(ort.Datei, ziel);
    }
    EXPECT_EQ(testhilfe::DateiNamen(dir()), (std::vector<std::string>{"ordner", "q.bin"}));
}

// A write that fails midway (a full disk): 101 with the target, the cut file
// gone, and the file the name held before unchanged.
TEST(BinMD, WriteFailingMidwayRemovesTheTarget) {
    testhilfe::TempDir dir;
    const std::string quelle = dir() + "q.bin", ziel = dir() + "z.md";
    std::string zeilen;
    for (int i = 0; i < 20000; ++i) zeilen += "AB12 01012001000000     5    0\r";
    testhilfe::SchreibBytes(quelle, zeilen);
    testhilfe::SchreibBytes(ziel, "alt\r\n");
    TFehlerOrt ort;
    int fehler = 0;
    {
        testhilfe::DateiGrenze grenze(100000);
        fehler = BinMDToText(quelle, ziel, StillerLink(), &ort);
    }
    EXPECT_EQ(fehler, kBinMDFehlerZiel);
    EXPECT_EQ(ort.Datei, ziel);
    EXPECT_EQ(ort.Hinweis, kBinMDHinweisEntfernt);
    EXPECT_EQ(testhilfe::LiesBytes(ziel), "alt\r\n");
    EXPECT_EQ(testhilfe::DateiNamen(dir()), (std::vector<std::string>{"q.bin", "z.md"}));

    // Without the limit the same call replaces the old file.
    ASSERT_EQ(BinMDToText(quelle, ziel), 0);
    EXPECT_EQ(testhilfe::LiesBytes(ziel).size(), zeilen.size() / 31 * 32);
}

}  // namespace
}  // namespace px
