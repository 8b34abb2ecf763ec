#include "foundation/dateibefehle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/textfile.h"

namespace px {

namespace {

bool SchreibeAlles(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool KopiereInhalt(int in, int out) {
    std::vector<char> puffer(1 << 20);
    for (;;) {
        const ssize_t r = ::read(in, puffer.data(), puffer.size());
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (r == 0) return true;
        if (!SchreibeAlles(out, puffer.data(), static_cast<std::size_t>(r))) return false;
    }
}

// Closes the descriptor once, whatever path the copy takes.
struct TDeskriptor {
    int fd = -1;
    ~TDeskriptor() {
        if (fd >= 0) ::close(fd);
    }
    bool Schliesse() {
        const int f = fd;
        fd = -1;
        return ::close(f) == 0;
    }
};

}  // namespace

bool KopiereDatei(const std::string& quelle, const std::string& ziel) {
    if (quelle.empty() || ziel.empty()) return false;
    if (quelle == ziel || IsSameFile(quelle, ziel)) return true;

    TDeskriptor in;
    in.fd = ::open(quelle.c_str(), O_RDONLY | O_CLOEXEC);
    if (in.fd < 0) return false;
    struct stat st;
    if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;

    const std::filesystem::path zielPfad(ziel);
    std::filesystem::path ordner = zielPfad.parent_path();
    if (!ordner.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(ordner, ec);
        if (ec) return false;
    } else {
        ordner = ".";
    }

    // The copy grows under a hidden name beside the target, so an existing
    // target stays intact until the copy is complete.
    std::string vorlage = (ordner / ("." + zielPfad.filename().string() + ".~XXXXXX")).string();
    TDeskriptor out;
    out.fd = ::mkstemp(vorlage.data());
    if (out.fd < 0) return false;
    const std::string temp = vorlage;

    const struct timespec zeiten[2] = {st.st_atim, st.st_mtim};
    bool ok = KopiereInhalt(in.fd, out.fd) && ::fchmod(out.fd, st.st_mode & 07777) == 0 &&
              ::fsync(out.fd) == 0;
    if (ok) ::futimens(out.fd, zeiten);   // a lost time stamp is no reason to fail
    ok = out.Schliesse() && ok;
    if (ok) ok = std::rename(temp.c_str(), ziel.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool VerschiebeDatei(const std::string& quelle, const std::string& ziel) {
    if (quelle.empty() || ziel.empty()) return false;
    if (quelle == ziel || IsSameFile(quelle, ziel)) return true;
    if (std::rename(quelle.c_str(), ziel.c_str()) == 0) return true;
    // A rename cannot cross file systems: copy, and delete the source only
    // once the copy stands complete under the target name.
    if (errno != EXDEV) return false;
    struct stat st;
    if (::lstat(quelle.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (!KopiereDatei(quelle, ziel)) return false;
    return ::unlink(quelle.c_str()) == 0;
}

}  // namespace px
