#include "engines/binmd.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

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

}  // namespace

void TBinMDFilter::Blanks() {
    while (blanks_ > 0) {
        const std::size_t n = blanks_ < kBlanks.size() ? static_cast<std::size_t>(blanks_) : kBlanks.size();
        ziel_.Text(kBlanks.substr(0, n));
        blanks_ -= n;
    }
}

void TBinMDFilter::ZeilenEnde() {
    Blanks();
    ziel_.Text("\r\n");
    inhalt_ = false;
}

void TBinMDFilter::Block(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const ende = p + bytes.size();
    while (p < ende) {
        switch (Art(*p)) {
        case kBehalten:
        case kNul: {
            // A run of kept bytes and NULs goes out in one piece, NULs as
            // blanks, but for its trailing blanks, which wait for what
            // follows them.
            const char* lauf = p;
            while (lauf < ende && Art(*lauf) <= kNul) ++lauf;
            std::string_view run(p, static_cast<std::size_t>(lauf - p));
            if (std::memchr(run.data(), '\0', run.size())) {
                lauf_.assign(run);
                for (char& c : lauf_)
                    if (c == '\0') c = ' ';
                run = lauf_;
            }
            std::size_t text = run.size();
            while (text > 0 && run[text - 1] == ' ') --text;
            if (text > 0) {
                Blanks();
                ziel_.Text(run.substr(0, text));
                inhalt_ = true;
            }
            blanks_ += run.size() - text;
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
}

void TBinMDFilter::Ende() {
    if (inhalt_) {
        blanks_ = 0;
        ZeilenEnde();
    }
    blanks_ = 0;
    inhalt_ = false;
    nachCR_ = false;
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
    TBinMDFilter filter(text);
    char block[kBinMDBlock];
    for (;;) {
        const std::size_t n = std::fread(block, 1, sizeof block, quelle.get());
        if (n > 0) filter.Block(std::string_view(block, n));
        if (n < sizeof block) {
            if (std::ferror(quelle.get())) {
                ziel.Discard();
                return fehler(kBinMDFehlerQuelle, Quelle, true);
            }
            break;
        }
        if (link.Abbruch()) {
            ziel.Discard();
            return fehler(kBinMDFehlerAbbruch, Ziel, true);
        }
        // A failed write loses the file anyway: no need to read on.
        if (!ziel.Ok()) break;
    }
    filter.Ende();
    if (!ziel.Close()) return fehler(kBinMDFehlerZiel, Ziel, true);
    return 0;
}

}  // namespace px
