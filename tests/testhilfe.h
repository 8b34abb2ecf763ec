// Small helpers shared by the tests: whole files as bytes, a scratch
// directory, an environment variable for one scope.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace testhilfe {

inline std::string LiesBytes(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void SchreibBytes(const std::string& pfad, const std::string& bytes) {
    std::ofstream(pfad, std::ios::binary) << bytes;
}

// A fresh directory under the system's temp directory (with a trailing "/"),
// removed afterwards.
class TempDir {
public:
    explicit TempDir(const char* name = "regen") {
        std::string muster =
            (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        if (::mkdtemp(muster.data())) pfad_ = muster + '/';
    }
    ~TempDir() {
        std::error_code ec;
        if (!pfad_.empty()) std::filesystem::remove_all(pfad_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& operator()() const { return pfad_; }

private:
    std::string pfad_;
};

// Sets (or, with nullptr, removes) an environment variable for one scope.
class Umgebung {
public:
    Umgebung(const char* name, const char* wert) : name_(name) {
        if (const char* alt = std::getenv(name)) alt_ = alt;
        if (wert)
            ::setenv(name, wert, 1);
        else
            ::unsetenv(name);
    }
    Umgebung(const char* name, const std::string& wert) : Umgebung(name, wert.c_str()) {}
    ~Umgebung() {
        if (alt_)
            ::setenv(name_, alt_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    Umgebung(const Umgebung&) = delete;
    Umgebung& operator=(const Umgebung&) = delete;

private:
    const char* name_;
    std::optional<std::string> alt_;
};

}  // namespace testhilfe
