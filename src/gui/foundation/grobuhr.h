// A cheap monotonic millisecond clock for the "at most every 30 ms" checks
// that run once per record: the coarse clock is read without a hardware
// counter and is exact to a few milliseconds, which is all those checks need.
#pragma once

#include <time.h>

#include <cstdint>

namespace px {

inline std::int64_t GrobeUhrMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return std::int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace px
