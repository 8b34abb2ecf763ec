// Binary MD files back to MD text. Older programs kept MD files as raw
// records: each ended by a carriage return, blanks often stored as NUL bytes,
// stray control bytes in between. The filter does not look at the MD content;
// it applies byte rules only:
//   CR ends a line, and so does LF (CR LF is one line end); every line is
//   written with CR LF;
//   NUL becomes a blank; bytes 32..255 are kept; the other control bytes
//   (TAB among them) are dropped.
// Bytes after the last line end are the last record when they hold more than
// blanks; it is written without its trailing blanks (padding). Blanks alone
// there are padding and dropped.
//
// The source is read in blocks of 2048 bytes and each piece of text goes out
// as soon as its block is handled: nothing of a line is held beyond the block
// but the count of its trailing blanks, so a source without any line end
// needs no more memory than any other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/fehler.h"
#include "foundation/textfile.h"
#include "foundation/userlink.h"

namespace px {

// Error numbers of this tool (its own numbering: 102 is the source here).
inline constexpr int kBinMDFehlerZiel = 101;      // target is the source, cannot be created, or not written whole
inline constexpr int kBinMDFehlerQuelle = 102;    // source cannot be opened or read
inline constexpr int kBinMDFehlerAbbruch = 5000;  // Escape

inline constexpr std::size_t kBinMDBlock = 2048;

// Where the filter's text goes.
class TTextZiel {
public:
    virtual ~TTextZiel() = default;
    virtual void Text(std::string_view s) = 0;
};

// The byte rules over a source given block by block; blocks may split a line
// or a CR LF anywhere.
class TBinMDFilter {
public:
    explicit TBinMDFilter(TTextZiel& ziel) : ziel_(ziel) {}

    void Block(std::string_view bytes);
    // The source has ended: the last record without a line end.
    void Ende();

private:
    void Blanks();
    void ZeilenEnde();

    TTextZiel& ziel_;
    std::uint64_t blanks_ = 0;   // blanks of the line not written yet
    bool inhalt_ = false;        // the line holds more than blanks
    bool nachCR_ = false;        // the last byte that counts was a CR
    std::string lauf_;           // scratch: one run of text bytes of a block
};

// The hint of an error after the target was begun.
inline constexpr const char* kBinMDHinweisEntfernt =
    "Die unvollst\xE4ndige Zieldatei wurde entfernt; eine \xE4ltere Datei gleichen Namens "
    "bleibt unver\xE4ndert.";

// The hint of 102: the number's general text speaks of the target, in this
// tool it stands for the source.
inline constexpr const char* kBinMDHinweisQuelle =
    "Bei dieser Umwandlung steht die Nummer f\xFCr die Quelldatei: sie kann nicht ge\xF6" "ffnet oder "
    "gelesen werden.";

// Converts Quelle into the MD text file Ziel. Returns 0, 101 (Ziel is the
// source by file identity, or cannot be created, or could not be written
// whole), 102 (Quelle cannot be opened, or a read fails) or 5000 (Escape,
// polled between blocks). ort (when given) gets the file the number is about,
// for 102 kBinMDHinweisQuelle, and, when the target had been begun,
// kBinMDHinweisEntfernt (after the other, on a line of its own). Ziel stays
// behind only complete: on any error the new file is gone and a file of that
// name before stays as it was; the source is never touched.
int BinMDToText(const std::string& Quelle, const std::string& Ziel,
                TUserLink& link = StillerLink(), TFehlerOrt* ort = nullptr);

}  // namespace px
