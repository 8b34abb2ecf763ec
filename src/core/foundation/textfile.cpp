/*
 * Reads text files by lines through a block buffer, reads lines from the end of a file backwards,
 * and writes files through a temporary one that replaces the target on success. In the reader,
 * Fill loads a block, pos_ and len_ bound its unread part, and dateiPos_ is the file offset just
 * behind it; every position is worked out from these three. The writer runs from Create over Write
 * to Close, which puts the file in place, or Discard, which drops it; an error sticks until the
 * next Create. The path comparisons keep SchreibeZielDatei from replacing one of its own sources.
 */
#include "foundation/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace px {

namespace {
constexpr std::size_t kReadChunk = 1 << 20;
constexpr std::size_t kWriteChunk = 1 << 16;
}  // namespace

TextReader::~TextReader() { Close(); }

bool TextReader::Open(const std::string& path) {
    Close();
    f_ = std::fopen(path.c_str(), "rb");
    if (!f_) return false;
    struct stat st;
    // A directory opens on Linux but cannot be read as a file.
    if (::fstat(fileno(f_), &st) != 0 || S_ISDIR(st.st_mode)) {
        Close();
        return false;
    }
    // A small file gets a small buffer: opening many short files stays cheap.
    std::size_t groesse = kReadChunk;
    if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) < kReadChunk)
        groesse = std::max<std::size_t>(4096, static_cast<std::size_t>(st.st_size) + 1);
    buf_.resize(groesse);
    pos_ = len_ = 0;
    lineNo_ = 0;
    dateiPos_ = 0;
    eof_ = error_ = tooLong_ = restOffen_ = false;
    return true;
}

bool TextReader::Seek(std::uint64_t offset, std::uint64_t lineNumber) {
    if (!f_) return false;
    restOffen_ = false;
    // Within the buffer: no read at all.
    const std::uint64_t bufAnfang = dateiPos_ - len_;
    // With dateiPos_ 5000 and len_ 4096 the buffer starts at 904, so offset 1000 gives pos_ 96. An
    // offset equal to dateiPos_ is allowed too: the buffer then counts as used up and the next
    // read goes on from there.
    if (offset >= bufAnfang && offset <= dateiPos_ && !error_) {
        pos_ = static_cast<std::size_t>(offset - bufAnfang);
        // ReadLine counts up after reading, so lineNumber is the number of the line before offset.
        lineNo_ = lineNumber;
        tooLong_ = false;
        return true;
    }
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) ||
        ::fseeko(f_, static_cast<off_t>(offset), SEEK_SET) != 0)
        return false;
    // An empty buffer forces the next read to call Fill, which would refuse if eof_ stayed set.
    pos_ = len_ = 0;
    dateiPos_ = offset;
    lineNo_ = lineNumber;
    eof_ = error_ = tooLong_ = false;
    return true;
}

void TextReader::Close() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
}

// Overwrites the buffer, so it may be called only once pos_ has reached len_. A short read is not
// yet the end; a read of nothing is, and error_ then tells a failure from the real end.
bool TextReader::Fill() {
    if (!f_ || eof_) return false;
    len_ = std::fread(buf_.data(), 1, buf_.size(), f_);
    dateiPos_ += len_;
    pos_ = 0;
    if (len_ == 0) {
        if (std::ferror(f_)) error_ = true;
        eof_ = true;
        return false;
    }
    return true;
}

namespace {

// The first CR or LF in [p, e), or e: one pass over the bytes for either
// line end, sixteen at a time where the processor allows.
inline const char* ErstesEnde(const char* p, const char* e) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (e - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // The mask has one bit per byte, the lowest for p[0], so its count of trailing zeros is
        // the distance to the first hit: mask 8 means p + 3.
        const int treffer = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        if (treffer != 0) return p + __builtin_ctz(static_cast<unsigned>(treffer));
        p += 16;
    }
#endif
    while (p < e && *p != '\n' && *p != '\r') ++p;
    return p;
}

}  // namespace

// Returns an index into buf_; len_ means that the buffer holds no further line end.
std::size_t TextReader::NaechstesEnde() {
    const char* b = buf_.data();
    return static_cast<std::size_t>(ErstesEnde(b + pos_, b + len_) - b);
}

// Takes the line end at buf_[ende]; an LF right after a CR belongs to the
// same line end, also when it starts the next buffer.
void TextReader::EndeNehmen(std::size_t ende) {
    const char c = buf_[ende];
    pos_ = ende + 1;
    if (c != '\r') return;
    // Fill replaces the buffer and sets pos_ to 0, so ende is no longer valid after it. A CR at
    // the very end of the file stands alone.
    if (pos_ >= len_ && !Fill()) return;
    if (buf_[pos_] == '\n') ++pos_;
}

// Passes over the rest of a cut line and its line end, so that the next ReadLine starts on a new
// line. lineNo_ stays, as the cut line was already counted.
void TextReader::RestUeberspringen() {
    restOffen_ = false;
    for (;;) {
        if (pos_ >= len_ && !Fill()) return;
        const std::size_t ende = NaechstesEnde();
        if (ende < len_) {
            EndeNehmen(ende);
            return;
        }
        pos_ = len_;
    }
}

std::uint64_t TextReader::Offset() {
    // With the rest of a cut line pending, this reads on to its end first, so the offset returned
    // is where the next line starts.
    if (restOffen_) RestUeberspringen();
    return dateiPos_ - (len_ - pos_);
}

bool TextReader::ReadLine(std::string& line) {
    line.clear();
    tooLong_ = false;
    if (!f_) return false;
    if (restOffen_) RestUeberspringen();
    bool any = false;
    for (;;) {
        if (pos_ >= len_ && !Fill()) break;
        // Set once any byte is available, which tells an empty line from the end of the file.
        // "a\n" gives one line, and a last line without a line end still counts.
        any = true;
        const std::size_t ende = NaechstesEnde();
        const char* start = buf_.data() + pos_;
        const std::size_t n = ende - pos_;
        // A maxLine_ of 0 means no limit. line never grows past the limit, so the subtraction
        // below cannot wrap: with limit 10, 6 characters held and 9 found, 4 more are taken.
        if (maxLine_ && line.size() + n > maxLine_) {
            // Cut: the rest waits for the next call, so a reader that stops
            // here never reads on through a file without line ends.
            const std::size_t rein = maxLine_ - line.size();
            line.append(start, rein);
            pos_ += rein;
            tooLong_ = restOffen_ = true;
            break;
        }
        line.append(start, n);
        if (ende < len_) {
            EndeNehmen(ende);
            break;
        }
        pos_ = len_;
    }
    if (!any) return false;
    ++lineNo_;
    return true;
}

// ---------------------------------------------------------------------------
// TextWriter

namespace {

// A hidden name beside `ziel` that did not exist, created with `modus` (the
// umask applies); the descriptor, or -1.
int NeueTempDatei(const std::string& ziel, mode_t modus, std::string& temp) {
    // Gives calls within one clock tick different names, also across threads.
    static std::atomic<std::uint64_t> zaehler{0};
    const std::size_t slash = ziel.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : ziel.substr(0, slash + 1);
    // Room for the additions within the 255 bytes a name may have.
    const std::string name =
        (slash == std::string::npos ? ziel : ziel.substr(slash + 1)).substr(0, 200);
    static constexpr char kZeichen[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int versuch = 0; versuch < 100; ++versuch) {
        std::uint64_t x =
            static_cast<std::uint64_t>(
                std::chrono::steady_clock::now().time_since_epoch().count()) ^
            (static_cast<std::uint64_t>(::getpid()) << 40) ^
            (++zaehler * 0x9E3779B97F4A7C15ull);
        // Multiplying and shifting spreads each input bit over the whole number, so neighbouring
        // counter values give unlike names.
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        x ^= x >> 31;
        std::string zufall(6, 'x');
        for (char& c : zufall) {
            c = kZeichen[x % 62];
            x /= 62;
        }
        // The temporary file lies in the target's directory because rename works only within one
        // file system.
        temp = dir + "." + name + ".~" + zufall;
        // O_EXCL fails on any existing name, links included, so no other file is ever opened here.
        // Only that failure is worth another name; a missing directory or permission would fail
        // each time.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modus);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    temp.clear();
    return -1;
}

// Failures are ignored: the renamed file is already in place, and only its survival of a power
// loss is at stake.
void SyncVerzeichnis(const std::string& datei) {
    const std::size_t slash = datei.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : datei.substr(0, slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Destruction counts as Close, so a writer that goes out of scope without Discard still replaces
// the target, and its result is lost.
TextWriter::~TextWriter() { Close(); }

bool TextWriter::Create(const std::string& path, bool dauerhaft) {
    Close();
    error_ = false;
    buf_.clear();
    temp_.clear();
    ziel_.clear();
    dauerhaft_ = dauerhaft;
    if (path.empty()) return false;

    struct stat st;
    const bool vorhanden = ::stat(path.c_str(), &st) == 0;
    if (!vorhanden) {
        // A dangling link: where its file would go is not ours to decide.
        struct stat lst;
        if (::lstat(path.c_str(), &lst) == 0) return false;
        ziel_ = path;
    } else if (S_ISDIR(st.st_mode)) {
        return false;
    } else if (!S_ISREG(st.st_mode)) {
        // A device or pipe is written as it is; there is nothing to replace.
        f_ = std::fopen(path.c_str(), "wb");
        if (f_) buf_.reserve(kWriteChunk * 2);
        return f_ != nullptr;
    } else {
        // A file its user made read-only keeps its contents.
        if (::access(path.c_str(), W_OK) != 0) return false;
        // Resolves links, so the later rename replaces the file a link points to and not the link
        // itself.
        char* echt = ::realpath(path.c_str(), nullptr);
        if (!echt) return false;
        ziel_ = echt;
        std::free(echt);
    }

    const int fd = NeueTempDatei(ziel_, vorhanden ? (st.st_mode & 07777) : 0666, temp_);
    if (fd < 0) {
        ziel_.clear();
        return false;
    }
    // The mode is set after the owner because a change of owner can clear the set-user-ID and
    // set-group-ID bits.
    if (vorhanden) {
        // The replacement keeps the old file's owner (where we may set it)
        // and its mode, whatever the umask.
        if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
            ::fchown(fd, st.st_uid, st.st_gid) != 0) {
        }
        ::fchmod(fd, st.st_mode & 07777);
    }
    f_ = ::fdopen(fd, "wb");
    if (!f_) {
        ::close(fd);
        ::unlink(temp_.c_str());
        temp_.clear();
        ziel_.clear();
        return false;
    }
    // Write appends before it flushes, so there is room for an almost full chunk plus one more
    // text of up to a chunk without reallocating.
    buf_.reserve(kWriteChunk * 2);
    return true;
}

void TextWriter::Flush() {
    if (!f_ || buf_.empty()) return;
    // After a failed write nothing more goes out: the file is lost anyway.
    if (!error_ && std::fwrite(buf_.data(), 1, buf_.size(), f_) != buf_.size()) error_ = true;
    buf_.clear();
}

void TextWriter::Write(std::string_view s) {
    // Writing to a closed writer is recorded as an error as well, so callers can ignore single
    // writes and test only Close.
    if (!f_ || error_) {
        error_ = true;
        return;
    }
    buf_.append(s);
    if (buf_.size() >= kWriteChunk) Flush();
}

void TextWriter::WriteLine(std::string_view s) {
    Write(s);
    Write("\r\n");
}

// The order matters: buffered text goes to the system, then to disk if durability is asked for,
// then the file is closed, and only without any error is it renamed. Until the rename the old
// target stays complete.
void TextWriter::Ende(bool behalten) {
    if (behalten) {
        Flush();
        // fsync covers only what the system already has, so the stream's own buffer must be
        // emptied first.
        if (std::fflush(f_) != 0) error_ = true;
        if (dauerhaft_ && !error_ && ::fsync(fileno(f_)) != 0) error_ = true;
    }
    if (std::fclose(f_) != 0) error_ = true;
    f_ = nullptr;
    buf_.clear();
    // Marks a discarded file as failed, which skips the rename and removes the temporary file.
    if (!behalten) error_ = true;
    // Empty for a device or pipe, which was written directly and has nothing to rename or remove.
    if (!temp_.empty()) {
        if (!error_ && std::rename(temp_.c_str(), ziel_.c_str()) != 0) error_ = true;
        if (error_)
            ::unlink(temp_.c_str());
        else if (dauerhaft_)
            SyncVerzeichnis(ziel_);   // makes the rename itself durable
    }
    temp_.clear();
    ziel_.clear();
}

// Without an open file this just repeats the last outcome, so a second call does no harm.
bool TextWriter::Close() {
    if (f_) Ende(true);
    return !error_;
}

void TextWriter::Discard() {
    if (f_)
        Ende(false);
    else
        error_ = true;
}

TZeilenVonHinten::~TZeilenVonHinten() {
    if (fd_ >= 0) ::close(fd_);
}

bool TZeilenVonHinten::Open(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    struct stat st;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // The size is fixed here, so lines appended later are not seen. anfang_ is the file offset of
    // the first byte in puffer_ and moves towards 0.
    groesse_ = anfang_ = static_cast<std::uint64_t>(st.st_size);
    return true;
}

// zeile points into puffer_ and holds only until the next call, which is why the line is cut off
// there and not before returning. CR and LF each end a line: "a\r\nb" gives "b", "" and "a".
bool TZeilenVonHinten::Vorige(std::string_view& zeile, std::uint64_t& offset) {
    if (fd_ < 0 || fertig_) return false;
    if (geschnitten_) {
        puffer_.resize(schnitt_);
        geschnitten_ = false;
    }
    constexpr std::uint64_t kBlock = 1 << 14;
    for (;;) {
        std::size_t i = puffer_.size();
        while (i > 0 && puffer_[i - 1] != '\n' && puffer_[i - 1] != '\r') --i;
        // Bounds the memory used on a file without line ends, which would otherwise be loaded
        // whole.
        if (puffer_.size() - i > kStandardMaxZeile) {
            zuLang_ = fertig_ = true;
            return false;
        }
        if (i == 0 && anfang_ > 0) {
            // The line begins further back.
            const std::size_t n = static_cast<std::size_t>(std::min(anfang_, kBlock));
            std::string block(n, '\0');
            if (::pread(fd_, block.data(), n, static_cast<off_t>(anfang_ - n)) != static_cast<ssize_t>(n)) {
                error_ = fertig_ = true;
                return false;
            }
            puffer_.insert(0, block);
            // Moves together with the insertion in front, so anfang_ + i stays the file offset of
            // puffer_[i].
            anfang_ -= n;
            continue;
        }
        zeile = std::string_view(puffer_).substr(i);
        offset = anfang_ + i;
        // i is 0 here only at the start of the file, so this was the last line to return; an empty
        // file gives one empty line.
        if (i == 0) {
            fertig_ = true;
        } else {
            // Drops the line and the line end before it; the text in front is then searched in the
            // same way.
            schnitt_ = i - 1;
            geschnitten_ = true;
        }
        return true;
    }
}

namespace {

std::filesystem::path Normiert(const std::string& p) {
    std::error_code ec;
    const std::filesystem::path a = std::filesystem::absolute(p, ec);
    if (ec) return std::filesystem::path(p).lexically_normal();
    // Resolves links in the part of the path that exists and only tidies the rest, so files not
    // yet created can be compared too.
    std::filesystem::path r = std::filesystem::weakly_canonical(a, ec);
    return ec ? a.lexically_normal() : r;
}

}  // namespace

bool GleicherPfad(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    // The first test also catches hard links, whose paths differ; the second covers files that do
    // not exist, for which stat fails.
    return IsSameFile(a, b) || Normiert(a) == Normiert(b);
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    if (a.empty() || b.empty()) return false;
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    // An inode number is unique only within its device, so both must match.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool IstEineQuelle(const std::string& ziel, const std::vector<std::string>& quellen) {
    return std::any_of(quellen.begin(), quellen.end(),
                       [&](const std::string& q) { return IsSameFile(ziel, q); });
}

int SchreibeZielDatei(const std::string& ziel, std::string_view daten,
                      const std::vector<std::string>& quellen) {
    // Tested before anything is created, so a refusal leaves the disk untouched.
    if (IstEineQuelle(ziel, quellen)) return kZielDateiIstQuelle;
    TextWriter w;
    if (!w.Create(ziel)) return kZielDateiNichtAnlegbar;
    // A failed write shows up in the result of Close; a regular file that was at ziel then keeps
    // its old contents.
    w.Write(daten);
    return w.Close() ? 0 : kZielDateiUnvollstaendig;
}

}  // namespace px
