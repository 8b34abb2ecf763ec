#include "foundation/textfile.h"

#include <gtest/gtest.h>

#include "../testhilfe.h"

#include <filesystem>
#include <fstream>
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
    std::string line;
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, big);
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, "end");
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
        TextWriter full;
        ASSERT_TRUE(full.Create("/dev/full"));
        for (int i = 0; i < 10000; ++i) full.WriteLine("0123456789");
        EXPECT_FALSE(full.Close());
    }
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
