// The machine's memory figures for the status bar and the about box, taken
// from /proc/meminfo.
#pragma once

#include <cstdint>
#include <string_view>

namespace px {

struct TSpeicherStatus {
    std::uint64_t GesamtBytes = 0;   // physical memory
    std::uint64_t FreiBytes = 0;     // memory available to programs without swapping
    int LastProzent = 0;             // 0..100: share of the physical memory in use
};

// Reads "MemTotal" and "MemAvailable" (kB) from the text of /proc/meminfo;
// kernels without MemAvailable give MemFree + Buffers + Cached. False when
// the total is missing or zero.
bool ParseMeminfo(std::string_view text, TSpeicherStatus& status);

// The figures of this machine; false (all zero) when /proc/meminfo cannot be read.
bool LiesSpeicherStatus(TSpeicherStatus& status);

}  // namespace px
