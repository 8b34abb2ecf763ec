/*
 * Runs ParseMeminfo over a table of meminfo texts, good and bad, and LiesSpeicherStatus once on
 * the running machine. The table counts in kB and the status in bytes, hence the factor 1024.
 */
#include <gtest/gtest.h>

#include "foundation/speicherstatus.h"

using namespace px;

namespace {

struct Fall {
    const char* name;
    const char* text;
    bool ok;
    std::uint64_t gesamtKb, freiKb;
    int last;
};

// The load is the used share, rounded: 2 of 3 kB in use gives 67. Without MemAvailable, free
// memory is 100 + 50 + 200 = 350 kB, so 65.
const Fall kFaelle[] = {
    {"available", "MemTotal:       16000000 kB\nMemFree:   1000000 kB\nMemAvailable:    4000000 kB\n",
     true, 16000000, 4000000, 75},
    // Kernels before 3.14 have no MemAvailable.
    {"old kernel", "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 200 kB\n", true,
     1000, 350, 65},
    {"rounded load", "MemTotal: 3 kB\nMemAvailable: 1 kB\n", true, 3, 1, 67},
    {"available above total", "MemTotal: 100 kB\nMemAvailable: 150 kB\n", true, 100, 100, 0},
    {"key prefix is not the key", "MemTotalX: 5 kB\nMemAvailable: 1 kB\n", false, 0, 0, 0},
    {"no total", "MemFree: 100 kB\n", false, 0, 0, 0},
    {"zero total", "MemTotal: 0 kB\n", false, 0, 0, 0},
    {"garbage", "MemTotal: abc kB\n", false, 0, 0, 0},
    {"absurd total", "MemTotal: 99999999999999999999999 kB\n", false, 0, 0, 0},
};

TEST(SpeicherStatus, ParsesMeminfo) {
    for (const Fall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        TSpeicherStatus s;
        // A stale value: a refused text passes only if the parser sets the load back to 0.
        s.LastProzent = 99;
        EXPECT_EQ(ParseMeminfo(f.text, s), f.ok);
        EXPECT_EQ(s.GesamtBytes, f.gesamtKb * 1024);
        EXPECT_EQ(s.FreiBytes, f.freiKb * 1024);
        EXPECT_EQ(s.LastProzent, f.last);
    }
}

TEST(SpeicherStatus, ReadsThisMachine) {
    TSpeicherStatus s;
    ASSERT_TRUE(LiesSpeicherStatus(s));
    EXPECT_GT(s.GesamtBytes, 0u);
    EXPECT_LE(s.FreiBytes, s.GesamtBytes);
    EXPECT_GE(s.LastProzent, 0);
    EXPECT_LE(s.LastProzent, 100);
}

}  // namespace
