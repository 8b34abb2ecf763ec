// Shared by the fuzz targets: the readers under test take file names, so each
// input is written to a scratch file first, in a private directory below
// $REGEN_FUZZ_TMP, else on the RAM file system /dev/shm where there is one.
// A broken expectation aborts, which libFuzzer reports like a crash, with the
// input that caused it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#define FUZZ_PRUEFE(bedingung)                                                          \
    do {                                                                                \
        if (!(bedingung)) {                                                             \
            std::fprintf(stderr, "%s:%d: expectation failed: %s\n", __FILE__, __LINE__, \
                         #bedingung);                                                   \
            std::abort();                                                               \
        }                                                                               \
    } while (false)

namespace px::fuzz {

// The scratch directory of this process, with a trailing "/"; removed with
// everything in it when the process ends normally (after a crash run.sh
// removes it).
inline const std::string& Verzeichnis() {
    // Never destroyed: the exit handler below still needs it after the
    // static destructors have run.
    static const std::string* const dir = [] {
        const char* vorgabe = std::getenv("REGEN_FUZZ_TMP");
        std::string basis = vorgabe && vorgabe[0] == '/' ? vorgabe : "/dev/shm";
        if (::access(basis.c_str(), W_OK | X_OK) != 0) {
            const char* tmp = std::getenv("TMPDIR");
            basis = tmp && tmp[0] == '/' ? tmp : "/tmp";
        }
        std::string muster = basis + "/regen-fuzz-XXXXXX";
        if (::mkdtemp(muster.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Verzeichnis(), ec);
        });
        return new std::string(muster + "/");
    }();
    return *dir;
}

// Writes bytes to the scratch file `name` and returns its path.
inline std::string SchreibeDatei(std::string_view name, const std::uint8_t* data,
                                 std::size_t size) {
    std::string pfad = Verzeichnis();
    pfad += name;
    std::FILE* f = std::fopen(pfad.c_str(), "wb");
    if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) ||
        std::fclose(f) != 0) {
        std::perror(pfad.c_str());
        std::abort();
    }
    return pfad;
}

inline std::string SchreibeDatei(std::string_view name, std::string_view text) {
    return SchreibeDatei(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}   // namespace px::fuzz
