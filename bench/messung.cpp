/*
 * Runs a measurement in forked children and brings each result back through a pipe. For one run
 * the child sends the raw bytes of its TErgebnis and then its text; the parent reads to the end of
 * the pipe and only then collects exit status and peak memory. Over several runs the fastest
 * result is kept with its text, and the largest peak on its own.
 */
#include "messung.h"

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

namespace px::bench {

// The struct is sent as raw bytes; a std::string member would arrive as a pointer into the child's
// memory.
static_assert(std::is_trivially_copyable_v<TErgebnis>);

namespace {

bool SchreibeAlles(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t k = write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// Bytes read; fewer than n when the writer ended early.
std::size_t LiesAlles(int fd, char* p, std::size_t n) {
    std::size_t gelesen = 0;
    while (gelesen < n) {
        const ssize_t k = read(fd, p + gelesen, n - gelesen);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) break;
        gelesen += static_cast<std::size_t>(k);
    }
    return gelesen;
}

using TFall = std::function<TErgebnis(std::string& text)>;

// The child writes its result, then its text up to the end of the pipe.
bool EinLauf(const TFall& fall, TErgebnis& ergebnis, std::string& text, long& peakKB,
             std::string& abbruch) {
    // Text still buffered at the fork would be copied into the child and printed a second time by
    // its own flush.
    std::fflush(stdout);
    std::fflush(stderr);
    int rohr[2];
    if (pipe(rohr) != 0) {
        abbruch = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t kind = fork();
    if (kind < 0) {
        abbruch = std::string("fork: ") + std::strerror(errno);
        close(rohr[0]);
        close(rohr[1]);
        return false;
    }
    if (kind == 0) {
        close(rohr[0]);
        std::string t;
        const TErgebnis r = fall(t);
        const bool ok = SchreibeAlles(rohr[1], reinterpret_cast<const char*>(&r), sizeof r) &&
                        SchreibeAlles(rohr[1], t.data(), t.size());
        close(rohr[1]);
        std::fflush(stdout);
        std::fflush(stderr);
        // _exit skips the exit handlers and static destructors the child inherited, and the
        // flushing with them, hence the calls above.
        _exit(ok ? 0 : 1);
    }
    // As long as the parent holds a writing end, its reads would never meet the end of the pipe.
    close(rohr[1]);
    const std::size_t n = LiesAlles(rohr[0], reinterpret_cast<char*>(&ergebnis), sizeof ergebnis);
    text.clear();
    char puffer[4096];
    std::size_t k;
    while ((k = LiesAlles(rohr[0], puffer, sizeof puffer)) > 0) text.append(puffer, k);
    close(rohr[0]);

    int status = 0;
    rusage ru{};
    pid_t w;
    // Waiting comes after reading: a child with more text than the pipe holds would otherwise
    // block in write and never end.
    do {
        w = wait4(kind, &status, 0, &ru);
    } while (w < 0 && errno == EINTR);
    if (w < 0) {
        abbruch = std::string("wait4: ") + std::strerror(errno);
        return false;
    }
    peakKB = ru.ru_maxrss;
    if (WIFSIGNALED(status)) {
        abbruch = "killed by signal " + std::to_string(WTERMSIG(status));
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || n != sizeof ergebnis) {
        abbruch = "ended without a result";
        return false;
    }
    return true;
}

}  // namespace

TMessung MissGetrennt(const std::function<TErgebnis()>& fall, int laeufe) {
    return MissGetrennt(TFall([&fall](std::string&) { return fall(); }), laeufe);
}

TMessung MissGetrennt(const TFall& fall, int laeufe) {
    TMessung m;
    for (int i = 0; i < laeufe; ++i) {
        TErgebnis r;
        std::string text;
        long kb = 0;
        const bool ok = EinLauf(fall, r, text, kb, m.Abbruch);
        if (kb > m.PeakKB) m.PeakKB = kb;
        // One failed run ends the series and makes it fail as a whole, even if earlier runs
        // worked.
        if (!ok) {
            m.Ok = false;
            return m;
        }
        // The first run is taken unconditionally, since the initial Sekunden of 0.0 would beat any
        // real time.
        if (i == 0 || r.Sekunden < m.Ergebnis.Sekunden) {
            m.Ergebnis = r;
            m.Text = std::move(text);
        }
        m.Ok = true;
    }
    return m;
}

long AktuellerRSSKB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long groesse = 0, resident = 0;
    const int n = std::fscanf(f, "%ld %ld", &groesse, &resident);
    std::fclose(f);
    if (n != 2) return 0;
    // statm counts pages: 500 pages of 4096 bytes give 2000 kB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace px::bench
