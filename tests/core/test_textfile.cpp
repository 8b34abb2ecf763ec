#include "foundation/textfile.h"

#include <gtest/gtest.h>

#include "../testhilfe.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;
using namespace px;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("px_textfile_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(TextFileTest, ReadsCrLfAndLfLinesAndALastLineWithoutEnd) {
    const fs::path p = dir_ / "in.txt";
    std::ofstream(p, std::ios::binary).write("a\r\n\r\nb\nM\xfc\0x\r\nlast", 17);
    TextReader r;
    ASSERT_TRUE(r.Open(p.string()));
    std::vector<std::string> lines;
    std::string line;
    while (r.ReadLine(line)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "b");
    EXPECT_EQ(lines[3], std::string("M\xfc\0x", 4));
    EXPECT_EQ(lines[4], "last");
    EXPECT_EQ(r.LineNumber(), 5u);
    EXPECT_FALSE(r.Error());
}

TEST_F(TextFileTest, LinesLongerThanTheBufferArriveWhole) {
    const fs::path p = dir_ / "long.txt";
    const std::string big(3 * 1024 * 1024 + 17, 'x');
    std::ofstream(p, std::ios::binary) << big << "\r\nend\n";
    TextReader r(p.string());
    r.SetMaxLineLength(4u << 20);
    std::string line;
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, big);
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, "end");
    EXPECT_FALSE(r.ReadLine(line));
}

// Offset names each line's start; Seek goes back (or on) to one, within the
// buffer or beyond it, and the lines and their numbers read on from there.
TEST_F(TextFileTest, SeekToALineStartFoundByOffset) {
    const fs::path p = dir_ / "marks.txt";
    std::string text;
    std::vector<std::string> soll;
    for (int i = 0; i < 150000; ++i) {
        soll.push_back("line " + std::to_string(i));
        text += soll.back() + (i % 3 == 0 ? "\n" : "\r\n");
    }
    std::ofstream(p, std::ios::binary) << text;
    ASSERT_GT(text.size(), 1u << 20);   // beyond one buffer of 1 MB
    TextReader r(p.string());
    std::vector<std::uint64_t> offsets;
    std::string line;
    for (;;) {
        const std::uint64_t o = r.Offset();
        if (!r.ReadLine(line)) break;
        offsets.push_back(o);
    }
    ASSERT_EQ(offsets.size(), soll.size());
    EXPECT_EQ(r.Offset(), text.size());
    for (std::size_t i : {149990u, 7u, 0u, 120000u, 120003u, 60000u, 149999u}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(r.Seek(offsets[i], i));
        for (std::size_t k = i; k < std::min<std::size_t>(i + 3, soll.size()); ++k) {
            ASSERT_TRUE(r.ReadLine(line));
            EXPECT_EQ(line, soll[k]);
            EXPECT_EQ(r.LineNumber(), k + 1);
        }
    }
    ASSERT_TRUE(r.Seek(text.size(), soll.size()));
    EXPECT_FALSE(r.ReadLine(line));
}

TEST_F(TextFileTest, MissingFileOrDirectoryDoesNotOpen) {
    TextReader r;
    EXPECT_FALSE(r.Open((dir_ / "none").string()));
    EXPECT_FALSE(r.Open(dir_.string()));
    std::string line;
    EXPECT_FALSE(r.ReadLine(line));
}

TEST_F(TextFileTest, WriterEndsLinesWithCrLfAndKeepsBytes) {
    const fs::path p = dir_ / "out.txt";
    TextWriter w;
    ASSERT_TRUE(w.Create(p.string()));
    w.WriteLine("M\xfcnster");
    w.Write("a");
    w.WriteLine("");
    ASSERT_TRUE(w.Close());
    EXPECT_EQ(testhilfe::LiesBytes(p), "M\xfcnster\r\na\r\n");
}

TEST_F(TextFileTest, WriteFailureReachesTheCaller) {
    TextWriter w;
    EXPECT_FALSE(w.Create((dir_ / "no" / "such" / "dir.txt").string()));
    w.WriteLine("x");
    EXPECT_FALSE(w.Ok());
    if (fs::exists("/dev/full")) {
        // A device is written as it is, and never removed.
        TextWriter full;
        ASSERT_TRUE(full.Create("/dev/full"));
        for (int i = 0; i < 10000; ++i) full.WriteLine("0123456789");
        EXPECT_FALSE(full.Close());
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
}

// A write that fails midway (a full disk) leaves no cut file under the name:
// a new file is gone, an old one keeps its contents, and no temporary file
// stays behind. Failures while writing on and at the close alike.
TEST_F(TextFileTest, FailedWriteLeavesNoCutFile) {
    struct Fall {
        const char* name;
        const char* vorher;   // contents before, or nullptr: no such file
        std::size_t zeilen;   // lines of 11 bytes written
    };
    const Fall faelle[] = {
        {"new file, disk full while writing", nullptr, 20000},
        {"new file, disk full at the close", nullptr, 100},
        {"old file, disk full while writing", "alt", 20000},
        {"old file, disk full at the close", "alt", 100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string p = (dir_ / "ziel.md").string();
        if (f.vorher) testhilfe::SchreibBytes(p, f.vorher);
        TextWriter w;
        bool ok = true;
        {
            testhilfe::DateiGrenze voll(500);
            ASSERT_TRUE(w.Create(p));
            for (std::size_t i = 0; i < f.zeilen; ++i) w.WriteLine("012345678");
            ok = w.Close();
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(fs::exists(p), f.vorher != nullptr);
        if (f.vorher) {
            EXPECT_EQ(testhilfe::LiesBytes(p), f.vorher);
        }
        EXPECT_EQ(testhilfe::DateiNamen(dir_.string()),
                  f.vorher ? std::vector<std::string>{"ziel.md"} : std::vector<std::string>{});
    }
}

// The new contents appear under the name only at the close; the file keeps
// its mode, a linked name stays a link.
TEST_F(TextFileTest, ReplacedFileKeepsModeAndLink) {
    const std::string p = (dir_ / "echt.md").string();
    testhilfe::SchreibBytes(p, "alt");
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(p, dir_ / "link.md");
    TextWriter w;
    ASSERT_TRUE(w.Create((dir_ / "link.md").string()));
    w.WriteLine("neu");
    w.Close();
    EXPECT_EQ(testhilfe::LiesBytes(p), "neu\r\n");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.md"));
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ASSERT_TRUE(w.Create(p));
    w.WriteLine("verworfen");
    EXPECT_EQ(testhilfe::LiesBytes(p), "neu\r\n");   // nothing shows before the close
    w.Discard();
    EXPECT_FALSE(w.Close());
    EXPECT_EQ(testhilfe::LiesBytes(p), "neu\r\n");
    EXPECT_EQ(testhilfe::DateiNamen(dir_.string()), (std::vector<std::string>{"echt.md", "link.md"}));

    // Names that hold no file to replace are refused.
    fs::create_symlink(dir_ / "fehlt.md", dir_ / "tot.md");
    EXPECT_FALSE(w.Create((dir_ / "tot.md").string()));
    EXPECT_FALSE(w.Create(dir_.string()));
    EXPECT_FALSE(fs::exists(dir_ / "fehlt.md"));
}

TEST_F(TextFileTest, SameFileIsFoundByIdentityNotByName) {
    const fs::path a = dir_ / "a.md";
    std::ofstream(a) << "x";
    fs::create_symlink(a, dir_ / "link.md");
    EXPECT_TRUE(IsSameFile(a.string(), (dir_ / "link.md").string()));
    EXPECT_TRUE(IsSameFile(a.string(), (dir_ / "." / "a.md").string()));
    std::ofstream(dir_ / "b.md") << "x";
    EXPECT_FALSE(IsSameFile(a.string(), (dir_ / "b.md").string()));
    EXPECT_FALSE(IsSameFile(a.string(), (dir_ / "missing.md").string()));
    // A file about to be created is compared by its normalised name.
    const std::string neu = (dir_ / "neu.md").string();
    EXPECT_TRUE(GleicherPfad(neu, (dir_ / "." / "x" / ".." / "neu.md").string()));
    EXPECT_TRUE(GleicherPfad(a.string(), (dir_ / "link.md").string()));
    EXPECT_FALSE(GleicherPfad(neu, (dir_ / "anders.md").string()));
    EXPECT_FALSE(GleicherPfad(neu, ""));
}

// A whole file written at once: a name that reaches a source by any path is
// refused before anything is created, a name that takes no file gives 102,
// a write that fails midway 104 without leaving a cut file, and otherwise
// the bytes stand exactly under the name.
TEST_F(TextFileTest, WholeFileNeverReplacesASourceNorStaysCut) {
    const std::string quelle = (dir_ / "quelle.md").string();
    const std::string andere = (dir_ / "andere.md").string();
    const std::string daten(3000, '\x89');
    struct Fall {
        const char* name;
        std::string ziel;
        std::size_t grenze;   // bytes a file may grow to; 0: no limit
        int fehler;
        std::vector<std::string> danach;   // names in the directory afterwards
    };
    const std::vector<std::string> vorher = {"andere.md", "hart.md", "link.md", "quelle.md"};
    auto mit = [&](const char* neu) {
        std::vector<std::string> n = vorher;
        n.push_back(neu);
        std::sort(n.begin(), n.end());
        return n;
    };
    const Fall faelle[] = {
        {"same path", quelle, 0, 101, vorher},
        {"through ./", (dir_ / "." / "quelle.md").string(), 0, 101, vorher},
        {"through a symlink", (dir_ / "link.md").string(), 0, 101, vorher},
        {"through a hard link", (dir_ / "hart.md").string(), 0, 101, vorher},
        {"no such directory", (dir_ / "fehlt" / "x.png").string(), 0, 102, vorher},
        {"a directory", dir_.string(), 0, 102, vorher},
        {"disk full, new name", (dir_ / "neu.png").string(), 1000, 104, vorher},
        {"disk full, older file kept", andere, 1000, 104, vorher},
        {"written", (dir_ / "neu.png").string(), 0, 0, mit("neu.png")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        testhilfe::SchreibBytes(quelle, "PX01 Quelle\r\n");
        testhilfe::SchreibBytes(andere, "alt");
        fs::create_symlink(quelle, dir_ / "link.md");
        fs::create_hard_link(quelle, dir_ / "hart.md");
        int fehler = -1;
        {
            std::optional<testhilfe::DateiGrenze> voll;
            if (f.grenze > 0) voll.emplace(f.grenze);
            fehler = SchreibeZielDatei(f.ziel, daten, {std::string(), (dir_ / "fehlt.md").string(), quelle});
        }
        EXPECT_EQ(fehler, f.fehler);
        EXPECT_EQ(testhilfe::LiesBytes(quelle), "PX01 Quelle\r\n");
        EXPECT_EQ(testhilfe::LiesBytes(andere), "alt");
        EXPECT_TRUE(fs::is_symlink(dir_ / "link.md"));
        EXPECT_EQ(testhilfe::DateiNamen(dir_.string()), f.danach);
        if (f.fehler == 0) {
            EXPECT_EQ(testhilfe::LiesBytes(f.ziel), daten);
        }
    }
}

}  // namespace

namespace {

TEST_F(TextFileTest, OverlongLineIsCutAndFlaggedAndReadingGoesOn) {
    const fs::path p = dir_ / "nolf.txt";
    std::ofstream(p, std::ios::binary) << std::string(5000, 'x') << "\r\nok\r\n"
                                       << std::string(100, 'y') << "\r\n";
    TextReader r(p.string());
    r.SetMaxLineLength(100);
    std::string line;
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_TRUE(r.LineTooLong());
    EXPECT_EQ(line, std::string(100, 'x'));
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_FALSE(r.LineTooLong());
    EXPECT_EQ(line, "ok");
    ASSERT_TRUE(r.ReadLine(line));   // exactly at the limit: not cut
    EXPECT_FALSE(r.LineTooLong());
    EXPECT_EQ(line, std::string(100, 'y'));
    EXPECT_EQ(r.LineNumber(), 3u);
}

}  // namespace

namespace {

// One rule for every reader: a line ends at CR LF, LF or a lone CR, also where
// the CR is the last byte of one buffer and its LF the first of the next.
TEST_F(TextFileTest, LineEndsCrLfLfAndLoneCrAlike) {
    struct Fall {
        const char* name;
        std::string text;
        std::vector<std::string> zeilen;
    };
    const std::string vor((1u << 20) - 2, 'v');   // "v...vX\r" fills the first buffer
    const std::vector<Fall> faelle = {
        {"cr only", "a\rbb\r\rc", {"a", "bb", "", "c"}},
        {"mixed", "a\r\nb\nc\rd\r\n", {"a", "b", "c", "d"}},
        {"cr cr lf", "a\r\r\nb", {"a", "", "b"}},
        {"lf cr", "a\n\rb", {"a", "", "b"}},
        {"cr at the end", "a\r", {"a"}},
        // Ends found past the first sixteen bytes of a line, and at each place in a block.
        {"long lines", std::string(37, 'a') + "\r" + std::string(16, 'b') + "\r\n" + std::string(15, 'c') + "\n",
         {std::string(37, 'a'), std::string(16, 'b'), std::string(15, 'c')}},
        {"cr lf across buffers", vor + "X\r\nnext\r", {vor + "X", "next"}},
        {"cr across buffers", vor + "X\rnext", {vor + "X", "next"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const fs::path p = dir_ / "ends.txt";
        testhilfe::SchreibBytes(p.string(), f.text);
        TextReader r(p.string());
        r.SetMaxLineLength(2u << 20);
        std::vector<std::string> zeilen;
        std::vector<std::uint64_t> anfaenge;
        std::string z;
        for (;;) {
            const std::uint64_t o = r.Offset();
            if (!r.ReadLine(z)) break;
            zeilen.push_back(z);
            anfaenge.push_back(o);
        }
        EXPECT_EQ(zeilen, f.zeilen);
        EXPECT_EQ(r.LineNumber(), f.zeilen.size());
        // Each offset is a line start: reading from there gives that line.
        for (std::size_t i = 0; i < anfaenge.size(); ++i) {
            ASSERT_TRUE(r.Seek(anfaenge[i], i));
            ASSERT_TRUE(r.ReadLine(z));
            EXPECT_EQ(z, f.zeilen[i]);
        }
    }
}

// Without a limit of its own a reader takes at most kStandardMaxZeile
// characters of a line; the rest of the line is passed over only when
// reading goes on, and Offset then names the next line.
TEST_F(TextFileTest, StandardLimitCutsAndTheRestIsPassedOverLazily) {
    const fs::path p = dir_ / "gross.bin";
    const std::string lang(3 * kStandardMaxZeile, 'x');
    testhilfe::SchreibBytes(p.string(), lang + "\rzwei\r\n");
    TextReader r(p.string());
    std::string z;
    ASSERT_TRUE(r.ReadLine(z));
    EXPECT_TRUE(r.LineTooLong());
    EXPECT_EQ(z.size(), kStandardMaxZeile);
    EXPECT_EQ(r.Offset(), lang.size() + 1);
    ASSERT_TRUE(r.ReadLine(z));
    EXPECT_FALSE(r.LineTooLong());
    EXPECT_EQ(z, "zwei");
    EXPECT_FALSE(r.ReadLine(z));
    EXPECT_EQ(r.LineNumber(), 2u);
}

// From the end back, the lines a forward reader gives (with an empty one
// between CR and LF), each with the offset it starts at, also where a line
// spans the blocks read; a line beyond kStandardMaxZeile stops the walk.
TEST_F(TextFileTest, LinesFromTheEndBack) {
    struct Fall {
        const char* name;
        std::string text;
        std::vector<std::string> zeilen;   // from the last back
        bool zuLang = false;
    };
    const std::string weit(40000, 'w');   // spans three blocks
    const std::vector<Fall> faelle = {
        {"empty file", "", {""}},
        {"mixed ends", "a\r\nbb\ncc\rd", {"d", "cc", "bb", "", "a"}},
        {"ends with cr lf", "a\r\n", {"", "", "a"}},
        {"long line", "x\n" + weit + "\ny", {"y", weit, "x"}},
        {"too long", "x\n" + std::string(kStandardMaxZeile + 1, 'z') + "\ny", {"y"}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const fs::path p = dir_ / "hinten.txt";
        testhilfe::SchreibBytes(p.string(), f.text);
        TZeilenVonHinten h;
        ASSERT_TRUE(h.Open(p.string()));
        EXPECT_EQ(h.Groesse(), f.text.size());
        std::vector<std::string> zeilen;
        std::string_view z;
        std::uint64_t o = 0;
        while (h.Vorige(z, o)) {
            zeilen.emplace_back(z);
            EXPECT_EQ(f.text.substr(o, z.size()), z);
            EXPECT_TRUE(o == 0 || f.text[o - 1] == '\n' || f.text[o - 1] == '\r');
        }
        EXPECT_EQ(zeilen, f.zeilen);
        EXPECT_EQ(h.ZuLang(), f.zuLang);
        EXPECT_FALSE(h.Error());
    }
    TZeilenVonHinten keine;
    EXPECT_FALSE(keine.Open(dir_.string()));
}

}  // namespace
