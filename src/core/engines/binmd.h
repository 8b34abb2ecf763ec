// Binary MD files back to MD text. Older programs kept MD files as raw
// records: each ended by a carriage return, blanks often stored as NUL bytes,
// stray control bytes in between. The filter does not look at the MD content;
// it applies byte rules only:
//   CR ends a line, and so does LF (CR LF is one line end); every line is
//   written with CR LF;
//   NUL becomes a blank; bytes 32..255 are kept; the other control bytes
//   (TAB among them) are dropped.
// A record is written once its line end is seen: bytes after the last line
// end belong to a record that was never ended (a cut copy, padding, an EOF
// mark) and are not written. A source without any line end is one record
// all the same and is written whole, without its trailing blanks (padding);
// blanks alone there are padding and dropped.
//
// The source is read in blocks of 2048 bytes. Up to the first line end every
// piece of text goes out as soon as its block is handled (it is written in any
// case), so a source without any line end needs no more memory than any other.
// A later record waits for its line end; one that grows beyond kBinMDHalten
// asks the source whether a line end still follows, and then goes out at once
// or is dropped with the rest, so no record is held beyond that size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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
// The most of a record the filter holds while it waits for the record's end.
inline constexpr std::size_t kBinMDHalten = 32 * kBinMDBlock;

// Where the filter's text goes.
class TTextZiel {
public:
    virtual ~TTextZiel() = default;
    virtual void Text(std::string_view s) = 0;
};

// Looks ahead in the source for the filter.
class TBinMDVorschau {
public:
    virtual ~TBinMDVorschau() = default;
    // Whether a CR or LF follows the bytes handed to the filter so far;
    // empty when the source cannot tell (a pipe).
    virtual std::optional<bool> ZeilenendeFolgt() = 0;
};

// The byte rules over a source given block by block; blocks may split a line
// or a CR LF anywhere. Without a look-ahead a record after a line end is held
// until its end, however long it grows.
class TBinMDFilter {
public:
    explicit TBinMDFilter(TTextZiel& ziel, TBinMDVorschau* vorschau = nullptr)
        : ziel_(ziel), vorschau_(vorschau) {}

    void Block(std::string_view bytes);
    // The source has ended: a record without a line end is written only when
    // the source has no line end at all.
    void Ende();
    // Nothing more of the source will be written (no line end follows).
    bool Fertig() const { return modus_ == TModus::Verwerfen; }
    // After Ende: the start of a record that was dropped for want of a line
    // end and held more than blanks ("..." when it was too long to hold);
    // empty when nothing of content was dropped.
    const std::string& Verworfen() const { return verworfen_; }

private:
    enum class TModus : unsigned char {
        Frei,        // before the first line end: the text goes out at once
        Halten,      // a record after a line end waits for its own
        Gewiss,      // its line end follows: the text goes out at once
        Verwerfen,   // no line end follows: the rest is dropped
    };
    void Lauf(std::string_view run, bool endetHier);
    void Blanks();
    void ZeilenEnde();
    void Vorschau();

    TTextZiel& ziel_;
    TBinMDVorschau* vorschau_;
    TModus modus_ = TModus::Frei;
    std::uint64_t blanks_ = 0;   // blanks of the first line not written yet
    bool inhalt_ = false;        // the first line holds more than blanks
    bool nachCR_ = false;        // the last byte that counts was a CR
    std::string lauf_;           // scratch: one run of text bytes of a block
    std::string zeile_;          // the record held while it waits for its end
    std::string verworfen_;      // see Verworfen()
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

// Converts Quelle into the MD text file Ziel. A last record that was not
// written for want of a line end and held more than blanks is named through
// link ("Der letzte Satz hat kein Zeilenende und wurde nicht geschrieben:
// ..."). Returns 0, 101 (Ziel is the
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
