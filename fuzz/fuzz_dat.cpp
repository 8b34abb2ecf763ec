// The DAT join's pieces on arbitrary bytes. What the join relies on is
// checked:
//   - the line copy gives the same lines in pieces of any size as line by
//     line (trailing blanks gone, empty lines dropped, CR LF), and no line it
//     writes ends in a blank or is empty; each line it writes is traced to
//     its own line of the input (a CR LF split between pieces ending one);
//   - a file's period ends at its last non-empty line, however the file ends
//     (the period reader looks for that line from the file's end);
//   - the junction assessment of any two periods, valid or not, gives bars
//     within 0..120 in order, and a dialog text exactly when it asks.
// Fuzz dictionary: datum
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engines/datmd.h"
#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "fuzzhilfe.h"

namespace {

bool IstLeer(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) > 32) return false;
    return true;
}

std::string_view OhneEndBlanks(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

// The lines as a line-by-line copy writes them. A line ends at CR LF, LF or a
// lone CR; splitting at every CR and every LF gives the same lines, since
// the empty one between CR and LF is dropped.
std::string Referenz(std::string_view text) {
    std::string r;
    while (!text.empty()) {
        const std::size_t e = text.find_first_of("\r\n");
        const std::string_view zeile = OhneEndBlanks(text.substr(0, e));
        if (!zeile.empty()) {
            r.append(zeile);
            r += "\r\n";
        }
        text = e == std::string_view::npos ? std::string_view() : text.substr(e + 1);
    }
    return r;
}

// The number of each line the copy writes, counted from 1 as a reader counts
// lines: CR LF, LF or a lone CR ends one.
std::vector<std::uint64_t> ReferenzZeilen(std::string_view text) {
    std::vector<std::uint64_t> r;
    std::uint64_t n = 1;
    while (!text.empty()) {
        const std::size_t e = text.find_first_of("\r\n");
        if (!OhneEndBlanks(text.substr(0, e)).empty()) r.push_back(n);
        if (e == std::string_view::npos) break;
        ++n;
        const bool crlf = text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n';
        text.remove_prefix(e + (crlf ? 2 : 1));
    }
    return r;
}

// The last line holding more than blanks, read line by line (ended by CR LF,
// LF or a lone CR); empty when there is none.
std::string LetzteZeile(std::string_view text) {
    std::string letzte;
    while (!text.empty()) {
        const std::size_t e = text.find_first_of("\r\n");
        const std::string_view zeile = text.substr(0, e);
        if (!IstLeer(zeile)) letzte.assign(zeile);
        text = e == std::string_view::npos ? std::string_view() : text.substr(e + 1);
    }
    return letzte;
}

bool Gleich(const px::TDatumZeit& a, const px::TDatumZeit& b) {
    return a.Tag == b.Tag && a.Monat == b.Monat && a.Jahr == b.Jahr && a.Stunde == b.Stunde &&
           a.Minute == b.Minute && a.Sekunde == b.Sekunde;
}

// A time from four input bytes: mostly near real dates, sometimes not at all.
px::TDatumZeit Zeit(const std::uint8_t* p) {
    return px::TDatumZeit{p[0] % 34, p[1] % 14, (p[2] & 1) ? p[2] % 100 : 1940 + p[2] % 120,
                          p[3] % 42, (p[0] ^ p[3]) % 62, (p[1] ^ p[2]) % 62};
}

void PruefeBalken(const px::TDatBalken& b) {
    FUZZ_PRUEFE(b.Position == px::kDatBalkenMax);
    FUZZ_PRUEFE(b.Section2Value >= 0 && b.Section2Value <= b.Section3Value &&
                b.Section3Value <= px::kDatBalkenMax);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);

    // The line copy in pieces of a size taken from the input.
    const std::size_t stueck = size > 0 ? 1 + data[0] % 17 : 1;
    TDatZeilenKarte karte;
    TDatZeilenKopie kopie(&karte, 3, 1, 5);
    std::string aus;
    for (std::size_t p = 0; p < size; p += stueck) {
        kopie.Teil(eingabe.substr(p, stueck));
        aus += kopie.Ausgabe();
        kopie.Ausgabe().clear();
    }
    kopie.Ende();
    aus += kopie.Ausgabe();
    FUZZ_PRUEFE(aus == Referenz(eingabe));
    const std::vector<std::uint64_t> zeilen = ReferenzZeilen(eingabe);
    FUZZ_PRUEFE(kopie.Geschrieben() == 5 + zeilen.size());
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        std::size_t quelle = 0;
        std::uint64_t zeile = 0;
        FUZZ_PRUEFE(karte.Ort(6 + i, quelle, zeile) && quelle == 3 && zeile == zeilen[i]);
    }

    // The period's end is the last non-empty line's time.
    const std::string datei = fuzz::SchreibeDatei("quelle.dat", data, size);
    TDatumZeit anfang, ende;
    if (ReadDATZeitraum(datei, anfang, ende)) {
        const std::string letzte = LetzteZeile(eingabe);
        FUZZ_PRUEFE(!letzte.empty());
        TDatumZeit a2, e2;
        if (ReadDATZeitraum(fuzz::SchreibeDatei("letzte.dat", letzte + "\r\n"), a2, e2))
            FUZZ_PRUEFE(Gleich(a2, ende));
        else
            FUZZ_PRUEFE(ende.Jahr < 0 || ende.Stunde < 0);
    }

    // The junction of two periods made of the input's bytes.
    if (size >= 16) {
        const TFileZeitRec a{"/a/eins.dat", Zeit(data), Zeit(data + 4)};
        const TFileZeitRec b{"/b/zwei.dat", Zeit(data + 8), Zeit(data + 12)};
        const TDatNaht n = BewerteDatNaht(a, b);
        FUZZ_PRUEFE(n.Differenz >= 0);
        FUZZ_PRUEFE(std::isfinite(n.Skala) && n.Skala >= 0);
        if (n.Art == TDatNahtArt::Keine) {
            FUZZ_PRUEFE(n.Caption.empty() && n.Label1.empty());
        } else {
            FUZZ_PRUEFE(!n.Caption.empty() && !n.Label1.empty() && !n.Label4.empty() &&
                        !n.Label6.empty());
            FUZZ_PRUEFE(n.Name1 == "eins.dat" && n.Name2 == "zwei.dat");
            PruefeBalken(n.Balken1);
            PruefeBalken(n.Balken2);
        }
    }
    return 0;
}
