// Byte-exact text files: lines are read up to LF with a CR before it dropped,
// and written with CR LF. Contents stay Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace px {

class TextReader {
public:
    TextReader() = default;
    explicit TextReader(const std::string& path) { Open(path); }
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    bool Open(const std::string& path);
    bool IsOpen() const { return f_ != nullptr; }
    // Next line without its line end; false at end of file or on error.
    bool ReadLine(std::string& line);
    // Lines longer than this are cut to it and the rest of the line is skipped,
    // so a file without line ends cannot exhaust memory. 0 = no limit.
    void SetMaxLineLength(std::size_t n) { maxLine_ = n; }
    // True when the line last read was cut.
    bool LineTooLong() const { return tooLong_; }
    bool Eof() const { return eof_; }
    bool Error() const { return error_; }
    std::uint64_t LineNumber() const { return lineNo_; }
    void Close();

private:
    bool Fill();
    std::FILE* f_ = nullptr;
    std::vector<char> buf_;
    std::size_t pos_ = 0, len_ = 0;
    std::uint64_t lineNo_ = 0;
    std::size_t maxLine_ = 0;
    bool eof_ = false, error_ = false, tooLong_ = false;
};

class TextWriter {
public:
    TextWriter() = default;
    ~TextWriter();   // closes, discarding nothing; call Close() to learn of errors
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Creates or truncates the file. False when it cannot be created.
    bool Create(const std::string& path);
    bool IsOpen() const { return f_ != nullptr; }
    void Write(std::string_view s);
    void WriteLine(std::string_view s);   // s + CR LF
    // True while every write so far has succeeded.
    bool Ok() const { return f_ != nullptr && !error_; }
    // Flushes and closes; false when any write or the close failed.
    bool Close();

private:
    void Flush();
    std::FILE* f_ = nullptr;
    std::string buf_;
    bool error_ = false;
};

// True when both paths name the same existing file (same device and inode),
// so a tool never truncates its own source.
bool IsSameFile(const std::string& a, const std::string& b);

}  // namespace px
