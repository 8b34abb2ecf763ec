// Byte-exact text files: a line ends at CR LF, LF or a lone CR, so files from
// any system read alike; lines are written with CR LF. Contents stay
// Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace px {

// The longest line a reader takes unless told otherwise: far beyond any line
// of the rain-data formats, so a file without line ends (a video or an archive
// picked by mistake) is refused at once instead of filling the memory.
inline constexpr std::size_t kStandardMaxZeile = std::size_t{1} << 16;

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
    // Lines longer than this are cut to it, so a file without line ends
    // cannot exhaust memory; the rest of a cut line is passed over by the next
    // ReadLine (a reader that stops at a cut line never reads it). 0 = no
    // limit. Default kStandardMaxZeile.
    void SetMaxLineLength(std::size_t n) { maxLine_ = n; }
    // True when the line last read was cut.
    bool LineTooLong() const { return tooLong_; }
    bool Eof() const { return eof_; }
    bool Error() const { return error_; }
    std::uint64_t LineNumber() const { return lineNo_; }
    // Byte offset in the file of the next line ReadLine returns.
    std::uint64_t Offset();
    // Goes on reading at a byte offset (a line start found by Offset), the
    // line counter set to the number of lines before it. False when the file
    // cannot be positioned there.
    bool Seek(std::uint64_t offset, std::uint64_t lineNumber);
    void Close();

private:
    bool Fill();
    std::size_t NaechstesEnde();
    void EndeNehmen(std::size_t ende);
    void RestUeberspringen();
    std::FILE* f_ = nullptr;
    std::vector<char> buf_;
    std::size_t pos_ = 0, len_ = 0;
    std::uint64_t lineNo_ = 0;
    std::uint64_t dateiPos_ = 0;   // bytes taken from the file into buf_
    std::size_t maxLine_ = kStandardMaxZeile;
    bool eof_ = false, error_ = false, tooLong_ = false;
    bool restOffen_ = false;   // the rest of a cut line is still to be passed over
};

// The lines of a file from its end back, for the last records of a file of
// millions of lines without reading it from its start. A line ends at every
// CR and LF, so CR LF gives an empty line between them; callers pass over
// empty lines.
class TZeilenVonHinten {
public:
    TZeilenVonHinten() = default;
    ~TZeilenVonHinten();
    TZeilenVonHinten(const TZeilenVonHinten&) = delete;
    TZeilenVonHinten& operator=(const TZeilenVonHinten&) = delete;

    // False when the file cannot be opened or is no regular file.
    bool Open(const std::string& path);
    std::uint64_t Groesse() const { return groesse_; }
    // The line before the one given last (the last line first) and its byte
    // offset; the view holds until the next call. False at the file's start,
    // on a read error (Error()) and at a line longer than kStandardMaxZeile
    // (ZuLang()): no line of any format is.
    bool Vorige(std::string_view& zeile, std::uint64_t& offset);
    bool Error() const { return error_; }
    bool ZuLang() const { return zuLang_; }

private:
    int fd_ = -1;
    std::uint64_t groesse_ = 0;
    std::uint64_t anfang_ = 0;   // the file offset of puffer_[0]
    std::string puffer_;         // the bytes from anfang_ not yet given out
    std::size_t schnitt_ = 0;    // puffer_'s size once the line given out is done
    bool geschnitten_ = false, fertig_ = false, error_ = false, zuLang_ = false;
};

// Every file the program writes goes through this writer, so a write that
// fails midway (a full disk) never leaves a cut file under the target's name:
// a regular file grows under a hidden temporary name beside it and takes its
// name in Close() only once every byte is written; on failure the temporary
// file goes and a file the name held before stays as it was. Devices and
// pipes (/dev/null) are written directly and never removed.
class TextWriter {
public:
    TextWriter() = default;
    ~TextWriter();   // Close(); call it yourself to learn of errors
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Starts the file. False when it cannot be created: no such directory, a
    // directory that takes no new file, an existing file that may not be
    // written, a directory or a dangling link under the name. A linked name
    // stays a link: the file it names is replaced, keeping its mode.
    // `dauerhaft` also syncs the file and its directory to the disk on
    // Close(), for small files that must survive a power loss.
    bool Create(const std::string& path, bool dauerhaft = false);
    bool IsOpen() const { return f_ != nullptr; }
    void Write(std::string_view s);
    void WriteLine(std::string_view s);   // s + CR LF
    // True while every write so far has succeeded.
    bool Ok() const { return f_ != nullptr && !error_; }
    // Flushes and closes; true when the file now stands complete under its
    // name. False when any write, the close or the rename failed: the
    // incomplete file is removed then.
    bool Close();
    // Ends the file without keeping it (a file its writer found unusable):
    // the temporary file goes, the name keeps what it held before.
    void Discard();

private:
    void Flush();
    void Ende(bool behalten);
    std::FILE* f_ = nullptr;
    std::string buf_;
    std::string temp_;   // the temporary name while a regular file grows
    std::string ziel_;   // the name it takes on success
    bool dauerhaft_ = false;
    bool error_ = false;
};

// True when both paths name the same existing file (same device and inode),
// so a tool never truncates its own source.
bool IsSameFile(const std::string& a, const std::string& b);
// IsSameFile, or, where a file does not exist yet, the same full name once
// normalised: a target about to be created is compared with what it would
// meet.
bool GleicherPfad(const std::string& a, const std::string& b);

// True when `ziel` is one of `quellen` by IsSameFile (empty names skipped).
bool IstEineQuelle(const std::string& ziel, const std::vector<std::string>& quellen);

// Error numbers of SchreibeZielDatei, as the tools report them.
inline constexpr int kZielDateiIstQuelle = 101;        // nothing created
inline constexpr int kZielDateiNichtAnlegbar = 102;    // the name takes no file
inline constexpr int kZielDateiUnvollstaendig = 104;   // a write failed; no cut file stays

// Writes `daten` as the whole file `ziel` through TextWriter: a name that is
// one of `quellen` is refused before anything is created, and a write that
// fails midway leaves no file under the name (a file it held before keeps its
// contents). For contents made whole in memory first, such as pictures.
int SchreibeZielDatei(const std::string& ziel, std::string_view daten,
                      const std::vector<std::string>& quellen = {});

}  // namespace px
