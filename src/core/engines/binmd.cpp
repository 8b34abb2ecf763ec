#include "engines/binmd.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/types.h>

#include "foundation/cp1252.h"

namespace px {

namespace {

// The two kinds that make text come first: a run of text is Art() <= kNul.
enum TArt : unsigned char { kBehalten, kNul, kCR, kLF, kWeg };

constexpr std::array<unsigned char, 256> BaueArten() {
    std::array<unsigned char, 256> a{};
    for (int b = 0; b < 256; ++b) a[static_cast<std::size_t>(b)] = b >= 32 ? kBehalten : kWeg;
    a[0] = kNul;
    a['\r'] = kCR;
    a['\n'] = kLF;
    return a;
}

constexpr std::array<unsigned char, 256> kArt = BaueArten();

unsigned char Art(char c) { return kArt[static_cast<unsigned char>(c)]; }

constexpr std::string_view kBlanks =
    "                                                                "
    "                                                                ";

class TWriterZiel : public TTextZiel {
public:
    explicit TWriterZiel(TextWriter& w) : w_(w) {}
    void Text(std::string_view s) override { w_.Write(s); }

private:
    TextWriter& w_;
};

struct TDateiZu {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Looks for a line end in the rest of the source and goes back to where the
// filter stands; only asked for a record longer than kBinMDHalten, so each
// byte is looked at twice at most.
class TDateiVorschau : public TBinMDVorschau {
public:
    explicit TDateiVorschau(std::FILE* f) : f_(f) {}

    std::optional<bool> ZeilenendeFolgt() override {
        const off_t stand = ::ftello(f_);
        if (stand < 0) return std::nullopt;
        std::vector<char> puffer(kBinMDHalten);
        bool folgt = false;
        std::size_t n = 0;
        while (!folgt && (n = std::fread(puffer.data(), 1, puffer.size(), f_)) > 0)
            folgt = std::memchr(puffer.data(), '\r', n) || std::memchr(puffer.data(), '\n', n);
        if (std::ferror(f_) || ::fseeko(f_, stand, SEEK_SET) != 0) {
            fehler_ = true;
            return std::nullopt;
        }
        return folgt;
    }
    // Reading ahead or going back failed: the source is not read whole.
    bool Fehler() const { return fehler_; }

private:
    std::FILE* f_;
    bool fehler_ = false;
};

}  // namespace

void TBinMDFilter::Blanks() {
    while (blanks_ > 0) {
        const std::size_t n = blanks_ < kBlanks.size() ? static_cast<std::size_t>(blanks_) : kBlanks.size();
        ziel_.Text(kBlanks.substr(0, n));
        blanks_ -= n;
    }
}

void TBinMDFilter::Lauf(std::string_view run, bool endetHier) {
    switch (modus_) {
    case TModus::Frei: {
        // Written in any case, but for its trailing blanks, which wait for
        // what follows them.
        std::size_t text = run.size();
        while (text > 0 && run[text - 1] == ' ') --text;
        if (text > 0) {
            Blanks();
            ziel_.Text(run.substr(0, text));
            inhalt_ = true;
        }
        blanks_ += run.size() - text;
        break;
    }
    case TModus::Halten:
        // A whole record with its line end in the same block (the common
        // case) goes out without a copy.
        if (zeile_.empty() && endetHier)
            ziel_.Text(run);
        else
            zeile_.append(run);
        break;
    case TModus::Gewiss:
        ziel_.Text(run);
        break;
    case TModus::Verwerfen:
        break;
    }
}

void TBinMDFilter::ZeilenEnde() {
    switch (modus_) {
    case TModus::Frei:
        Blanks();
        inhalt_ = false;
        break;
    case TModus::Halten:
        if (!zeile_.empty()) {
            ziel_.Text(zeile_);
            zeile_.clear();
        }
        break;
    case TModus::Gewiss:
        break;
    case TModus::Verwerfen:
        // The source grew a line end after it was looked at: what was
        // dropped is gone, the output stays whole lines.
        return;
    }
    ziel_.Text("\r\n");
    modus_ = TModus::Halten;
}

void TBinMDFilter::Vorschau() {
    const std::optional<bool> folgt = vorschau_->ZeilenendeFolgt();
    if (!folgt) {
        // The source cannot tell: the record is held, and nobody asks again.
        vorschau_ = nullptr;
        return;
    }
    if (*folgt) {
        ziel_.Text(zeile_);
        modus_ = TModus::Gewiss;
    } else {
        modus_ = TModus::Verwerfen;
    }
    zeile_.clear();
    zeile_.shrink_to_fit();
}

void TBinMDFilter::Block(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const ende = p + bytes.size();
    while (p < ende) {
        switch (Art(*p)) {
        case kBehalten:
        case kNul: {
            // A run of kept bytes and NULs is handled in one piece, NULs as
            // blanks.
            const char* lauf = p;
            while (lauf < ende && Art(*lauf) <= kNul) ++lauf;
            std::string_view run(p, static_cast<std::size_t>(lauf - p));
            if (std::memchr(run.data(), '\0', run.size())) {
                lauf_.assign(run);
                for (char& c : lauf_)
                    if (c == '\0') c = ' ';
                run = lauf_;
            }
            // After a run an LF ends the line as a CR does.
            Lauf(run, lauf < ende && (Art(*lauf) == kCR || Art(*lauf) == kLF));
            nachCR_ = false;
            p = lauf;
            continue;
        }
        case kCR:
            ZeilenEnde();
            nachCR_ = true;
            break;
        case kLF:
            if (!nachCR_) ZeilenEnde();
            nachCR_ = false;
            break;
        default:
            // Dropped as if it were not there: CR, TAB, LF is one line end.
            break;
        }
        ++p;
    }
    if (modus_ == TModus::Halten && vorschau_ && zeile_.size() > kBinMDHalten) Vorschau();
}

void TBinMDFilter::Ende() {
    // What is dropped: a record after the last line end that holds more
    // than blanks (padding and an EOF mark hold none).
    if (modus_ == TModus::Verwerfen) {
        verworfen_ = "...";
    } else if (modus_ == TModus::Halten && zeile_.find_first_not_of(' ') != std::string::npos) {
        verworfen_ = zeile_.substr(0, 40);
        while (!verworfen_.empty() && verworfen_.back() == ' ') verworfen_.pop_back();
    }
    if (modus_ == TModus::Frei && inhalt_) {
        blanks_ = 0;
        ziel_.Text("\r\n");
    } else if (modus_ == TModus::Gewiss) {
        // The line end promised never came (the source shrank): the line
        // already written is closed all the same.
        ziel_.Text("\r\n");
    }
    modus_ = TModus::Frei;
    blanks_ = 0;
    inhalt_ = false;
    nachCR_ = false;
    zeile_.clear();
}

int BinMDToText(const std::string& Quelle, const std::string& Ziel, TUserLink& link,
                TFehlerOrt* ort) {
    TFehlerOrt keinOrt;
    TFehlerOrt& o = ort ? *ort : keinOrt;
    o = TFehlerOrt{};
    auto fehler = [&o](int nr, const std::string& datei, bool begonnen) {
        o.Datei = datei;
        if (nr == kBinMDFehlerQuelle) o.Hinweis = kBinMDHinweisQuelle;
        if (begonnen) {
            if (!o.Hinweis.empty()) o.Hinweis += '\r';
            o.Hinweis += kBinMDHinweisEntfernt;
        }
        return nr;
    };

    std::unique_ptr<std::FILE, TDateiZu> quelle(std::fopen(Quelle.c_str(), "rb"));
    if (!quelle) return fehler(kBinMDFehlerQuelle, Quelle, false);
    // Nothing is created before this: the source must never be truncated.
    if (IsSameFile(Quelle, Ziel)) return fehler(kBinMDFehlerZiel, Ziel, false);
    // The blocks are the tool's unit of work; stdio reads ahead in larger ones.
    std::setvbuf(quelle.get(), nullptr, _IOFBF, 1 << 16);

    TextWriter ziel;
    if (!ziel.Create(Ziel)) return fehler(kBinMDFehlerZiel, Ziel, false);
    TWriterZiel text(ziel);
    TDateiVorschau vorschau(quelle.get());
    TBinMDFilter filter(text, &vorschau);
    char block[kBinMDBlock];
    for (;;) {
        const std::size_t n = std::fread(block, 1, sizeof block, quelle.get());
        if (n > 0) filter.Block(std::string_view(block, n));
        if (n < sizeof block || vorschau.Fehler()) {
            if (std::ferror(quelle.get()) || vorschau.Fehler()) {
                ziel.Discard();
                return fehler(kBinMDFehlerQuelle, Quelle, true);
            }
            break;
        }
        if (link.Abbruch()) {
            ziel.Discard();
            return fehler(kBinMDFehlerAbbruch, Ziel, true);
        }
        // A failed write loses the file anyway, and a rest without a line
        // end is not written: no need to read on.
        if (!ziel.Ok() || filter.Fertig()) break;
    }
    filter.Ende();
    if (!ziel.Close()) return fehler(kBinMDFehlerZiel, Ziel, true);
    // Not written, but not silently: the user may have lost a line of data.
    if (!filter.Verworfen().empty())
        link.Meldung("Der letzte Satz hat kein Zeilenende und wurde nicht geschrieben: \"" + filter.Verworfen() +
                     "\"\rDatei: " + AnsiPfad(Quelle) + "\r");
    return 0;
}

}  // namespace px
