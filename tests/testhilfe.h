// Small helpers shared by the tests: whole files as bytes, a scratch
// directory, an environment variable for one scope, a full disk for one scope.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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

// A folder and a file named as a German desktop names them (UTF-8 bytes),
// and the same names as the program's Windows-1252 texts carry them.
inline constexpr const char* kUmlautOrdner = "Niederschl\xC3\xA4ge J\xC3\xBCrgen";
inline constexpr const char* kUmlautOrdnerAnsi = "Niederschl\xE4ge J\xFCrgen";
inline constexpr const char* kUmlautDatei = "Gr\xC3\xB6\xC3\x9F" "e.md";
inline constexpr const char* kUmlautDateiAnsi = "Gr\xF6\xDF" "e.md";

// The folder kUmlautOrdner made in dir, with its trailing "/".
inline std::string UmlautOrdner(const std::string& dir) {
    const std::string ordner = dir + kUmlautOrdner + "/";
    std::filesystem::create_directory(ordner);
    return ordner;
}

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

// For one scope no file of this process may grow beyond `bytes`: a write past
// it fails as on a full disk (EFBIG; SIGXFSZ is ignored meanwhile). Binds
// root too. Keep the scope to the call under test: the test's own output to
// a file would fail as well.
class DateiGrenze {
public:
    explicit DateiGrenze(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &alt_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = alt_;
        neu.rlim_cur = alt_.rlim_max == RLIM_INFINITY || bytes < alt_.rlim_max ? bytes : alt_.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~DateiGrenze() {
        ::setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, signal_);
    }
    DateiGrenze(const DateiGrenze&) = delete;
    DateiGrenze& operator=(const DateiGrenze&) = delete;

private:
    rlimit alt_{};
    void (*signal_)(int) = SIG_DFL;
};

// A text split at its CR LF line ends (a last line without one included).
inline std::vector<std::string> CrLfZeilen(const std::string& text) {
    std::vector<std::string> r;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = text.find("\r\n", p);
        if (e == std::string::npos) e = text.size();
        r.push_back(text.substr(p, e - p));
        p = e + 2;
    }
    return r;
}

// Names in a directory (not "." and ".."), sorted: a test sees every file a
// failed write may have left behind.
inline std::vector<std::string> DateiNamen(const std::string& verzeichnis) {
    std::vector<std::string> r;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(verzeichnis, ec))
        r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

}  // namespace testhilfe
