#include "foundation/textfile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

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
    eof_ = error_ = tooLong_ = false;
    return true;
}

void TextReader::Close() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
}

bool TextReader::Fill() {
    if (!f_ || eof_) return false;
    len_ = std::fread(buf_.data(), 1, buf_.size(), f_);
    pos_ = 0;
    if (len_ == 0) {
        if (std::ferror(f_)) error_ = true;
        eof_ = true;
        return false;
    }
    return true;
}

bool TextReader::ReadLine(std::string& line) {
    line.clear();
    tooLong_ = false;
    if (!f_) return false;
    bool any = false;
    // Room for one byte beyond the limit: a CR before the LF does not count.
    const std::size_t keep = maxLine_ ? maxLine_ + 1 : 0;
    auto take = [&](const char* p, std::size_t n) {
        if (keep && line.size() + n > keep) {
            line.append(p, keep - line.size());
            tooLong_ = true;
        } else {
            line.append(p, n);
        }
    };
    for (;;) {
        if (pos_ >= len_ && !Fill()) break;
        const char* start = buf_.data() + pos_;
        const void* nl = std::memchr(start, '\n', len_ - pos_);
        if (nl) {
            const std::size_t n = static_cast<const char*>(nl) - start;
            take(start, n);
            pos_ += n + 1;
            any = true;
            break;
        }
        take(start, len_ - pos_);
        pos_ = len_;
        any = true;
    }
    if (!any) return false;
    if (!tooLong_ && !line.empty() && line.back() == '\r') line.pop_back();
    if (maxLine_ && line.size() > maxLine_) {
        line.resize(maxLine_);
        tooLong_ = true;
    }
    ++lineNo_;
    return true;
}

TextWriter::~TextWriter() { Close(); }

bool TextWriter::Create(const std::string& path) {
    Close();
    error_ = false;
    buf_.clear();
    f_ = std::fopen(path.c_str(), "wb");
    if (f_) buf_.reserve(kWriteChunk * 2);
    return f_ != nullptr;
}

void TextWriter::Flush() {
    if (!f_ || buf_.empty()) return;
    if (std::fwrite(buf_.data(), 1, buf_.size(), f_) != buf_.size()) error_ = true;
    buf_.clear();
}

void TextWriter::Write(std::string_view s) {
    if (!f_) {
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

bool TextWriter::Close() {
    if (!f_) return !error_;
    Flush();
    if (std::fflush(f_) != 0) error_ = true;
    if (std::fclose(f_) != 0) error_ = true;
    f_ = nullptr;
    return !error_;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    if (a.empty() || b.empty()) return false;
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace px
