/*
 * Tests copying and moving files on the real file system. Each test works in a temporary directory
 * that the fixture creates and removes; small helpers write a file, read it back as bytes and
 * count directory entries. The count matters as much as the contents, since it reveals temporaries
 * left behind. A derived fixture adds a directory on a second file system, where a move cannot
 * simply rename.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/dateibefehle.h"

namespace fs = std::filesystem;
using namespace px;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison, not as an exception.
std::string Inhalt(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Schreibe(const fs::path& p, const std::string& text) {
    // The unnamed stream is closed at the end of the statement, so the bytes are in the file
    // before the next call looks at it.
    std::ofstream(p, std::ios::binary) << text;
}

// Files in a directory, hidden temporaries included.
std::size_t Eintraege(const fs::path& dir) {
    // Subdirectories count too; the iterator itself leaves out "." and "..".
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

class DateiBefehle : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run in parallel out of each other's
        // directories.
        dir_ = fs::temp_directory_path() /
               ("regen-dateibefehle-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a directory of the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(DateiBefehle, CopyCreatesMissingLevelsAndKeepsModeAndTime) {
    const fs::path quelle = dir_ / "quelle.md";
    // The length is needed because a NUL is among the bytes: 4 letters, CR, LF, NUL and 0xFF make
    // 8.
    Schreibe(quelle, std::string("Kopf\r\n\0\xFF", 8));
    ::chmod(quelle.c_str(), 0640);
    // Access time first, then modification time. It lies far in the past, so a copy stamped with
    // the current time cannot match by chance.
    const struct timespec zeiten[2] = {{1000000000, 0}, {1234567890, 0}};
    ::utimensat(AT_FDCWD, quelle.c_str(), zeiten, 0);

    const fs::path ziel = dir_ / "neu" / "tief" / "ziel.md";
    ASSERT_TRUE(KopiereDatei(quelle.string(), ziel.string()));
    EXPECT_EQ(Inhalt(ziel), std::string("Kopf\r\n\0\xFF", 8));
    EXPECT_EQ(Inhalt(quelle), std::string("Kopf\r\n\0\xFF", 8));
    struct stat st;
    ASSERT_EQ(::stat(ziel.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(Eintraege(ziel.parent_path()), 1u);   // no temporary left behind
}

TEST_F(DateiBefehle, CopyReplacesAnExistingTarget) {
    Schreibe(dir_ / "a", "neu");
    // Longer than the new text, so a target overwritten without being cut would show its old tail.
    Schreibe(dir_ / "b", "alter, laengerer Inhalt");
    ASSERT_TRUE(KopiereDatei((dir_ / "a").string(), (dir_ / "b").string()));
    EXPECT_EQ(Inhalt(dir_ / "b"), "neu");
    EXPECT_EQ(Eintraege(dir_), 2u);
}

// Another spelling or a hard link of the same file must not empty it.
TEST_F(DateiBefehle, CopyAndMoveOntoTheSameFileChangeNothing) {
    Schreibe(dir_ / "a", "Daten");
    fs::create_hard_link(dir_ / "a", dir_ / "link");
    // Differs from the source only as a string; comparing names would not notice that it is the
    // same file.
    const std::string anders = (dir_ / "." / "a").string();
    for (const std::string& ziel : {anders, (dir_ / "link").string()}) {
        SCOPED_TRACE(ziel);
        EXPECT_TRUE(KopiereDatei((dir_ / "a").string(), ziel));
        // Success is expected although nothing moves: deleting the source here would take away a
        // name of the very file to be kept.
        EXPECT_TRUE(VerschiebeDatei((dir_ / "a").string(), ziel));
        EXPECT_EQ(Inhalt(dir_ / "a"), "Daten");
        EXPECT_EQ(Inhalt(dir_ / "link"), "Daten");
    }
    EXPECT_EQ(Eintraege(dir_), 2u);
}

TEST_F(DateiBefehle, FailedCopyLeavesTheTargetAsItWas) {
    Schreibe(dir_ / "ziel", "bleibt");
    Schreibe(dir_ / "datei", "x");
    fs::create_directory(dir_ / "ordner");
    struct Fall {
        fs::path quelle, ziel;
    } faelle[] = {
        {dir_ / "fehlt", dir_ / "ziel"},                // no source
        {dir_ / "ordner", dir_ / "ziel"},               // a directory is no file
        {dir_ / "datei", dir_ / "datei" / "unter"},     // parent is a file
        {dir_ / "datei", dir_ / "ordner"},              // target is a directory
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.quelle.string() + " -> " + f.ziel.string());
        EXPECT_FALSE(KopiereDatei(f.quelle.string(), f.ziel.string()));
    }
    EXPECT_EQ(Inhalt(dir_ / "ziel"), "bleibt");
    // The file must not land inside the directory given as target either.
    EXPECT_TRUE(fs::is_empty(dir_ / "ordner"));
    EXPECT_EQ(Eintraege(dir_), 3u);
}

TEST_F(DateiBefehle, MoveRenamesAndReplacesAnExistingTarget) {
    Schreibe(dir_ / "alt", "Daten");
    Schreibe(dir_ / "neu", "wird ersetzt");
    ASSERT_TRUE(VerschiebeDatei((dir_ / "alt").string(), (dir_ / "neu").string()));
    EXPECT_FALSE(fs::exists(dir_ / "alt"));
    EXPECT_EQ(Inhalt(dir_ / "neu"), "Daten");
}

TEST_F(DateiBefehle, FailedMoveKeepsTheSource) {
    Schreibe(dir_ / "alt", "Daten");
    // Unlike copying, moving does not create missing directories, so this fails.
    EXPECT_FALSE(VerschiebeDatei((dir_ / "alt").string(), (dir_ / "fehlt" / "neu").string()));
    EXPECT_FALSE(VerschiebeDatei((dir_ / "fehlt").string(), (dir_ / "neu").string()));
    EXPECT_EQ(Inhalt(dir_ / "alt"), "Daten");
    EXPECT_FALSE(fs::exists(dir_ / "neu"));
}

// /dev/shm is a file system of its own on Linux, so a rename there fails
// and the move has to copy.
class AndereDateisystem : public DateiBefehle {
protected:
    void SetUp() override {
        DateiBefehle::SetUp();
        struct stat a, b;
        // On the same device a rename would succeed and the copying would go untested, so the test
        // is skipped.
        if (::stat(dir_.c_str(), &a) != 0 || ::stat("/dev/shm", &b) != 0 || a.st_dev == b.st_dev)
            GTEST_SKIP() << "no second file system at /dev/shm";
        fremd_ = fs::path("/dev/shm") / dir_.filename();
        fs::remove_all(fremd_);
        fs::create_directories(fremd_);
    }
    void TearDown() override {
        // Still empty when SetUp skipped the test, as TearDown runs even then.
        if (!fremd_.empty()) fs::remove_all(fremd_);
        DateiBefehle::TearDown();
    }
    fs::path fremd_;
};

TEST_F(AndereDateisystem, MoveCopiesThenDeletesTheSource) {
    const std::string daten(3 << 20, 'N');   // more than one copy buffer
    Schreibe(dir_ / "alt", daten);
    ::chmod((dir_ / "alt").c_str(), 0600);
    Schreibe(fremd_ / "neu", "wird ersetzt");
    ASSERT_TRUE(VerschiebeDatei((dir_ / "alt").string(), (fremd_ / "neu").string()));
    EXPECT_FALSE(fs::exists(dir_ / "alt"));
    EXPECT_EQ(Inhalt(fremd_ / "neu"), daten);
    struct stat st;
    ASSERT_EQ(::stat((fremd_ / "neu").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Eintraege(fremd_), 1u);
}

TEST_F(AndereDateisystem, MoveWhoseCopyFailsKeepsTheSource) {
    Schreibe(dir_ / "alt", "Daten");
    fs::create_directory(fremd_ / "ordner");
    // The directory in the target's place makes the copy fail. The source may be deleted only
    // after a complete copy, so it has to survive here.
    EXPECT_FALSE(VerschiebeDatei((dir_ / "alt").string(), (fremd_ / "ordner").string()));
    EXPECT_EQ(Inhalt(dir_ / "alt"), "Daten");
    EXPECT_EQ(Eintraege(fremd_), 1u);
    EXPECT_TRUE(fs::is_empty(fremd_ / "ordner"));
}

}  // namespace
