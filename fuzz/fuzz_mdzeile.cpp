// MD line times and their order on arbitrary lines (split at LF, CR LF or a
// lone CR as the readers split them). Beyond the sanitizers: a time taken is
// a calendar time of 1948..2047 whose year stands in the line as written; the
// order guard lets through only lines that start later than the line before
// and, for data and outage lines, not before its end; nothing but an end
// line at or after the header's end.
// Fuzz dictionary: md
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/datetime.h"
#include "foundation/mdzeile.h"
#include "fuzzhilfe.h"

namespace {

std::vector<std::string_view> Zeilen(std::string_view s) {
    std::vector<std::string_view> r;
    std::size_t a = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\n' && s[i] != '\r') continue;
        r.push_back(s.substr(a, i - a));
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        a = i + 1;
    }
    if (a < s.size()) r.push_back(s.substr(a));
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> zeilen = Zeilen(text);

    // The first line, when it reads as a stamp, is the header's end.
    TDatumZeit kopfEnde{1, 1, 2048, 0, 0, 0};
    bool jahr = false;
    if (!zeilen.empty() && LiesMDKopfZeit(zeilen[0], kopfEnde, jahr) != 0) kopfEnde = {1, 1, 2048, 0, 0, 0};
    const std::int64_t ende = MDMinuten(kopfEnde);
    TMDZeitFolge folge(kopfEnde, 5, 12);

    bool erste = true;
    std::int64_t vorige = 0, belegt = 0;
    for (std::size_t i = 1; i < zeilen.size(); ++i) {
        const std::string_view z = zeilen[i];
        TDatumZeit t;
        const int e = LiesMDZeilenZeit(z, t, jahr);
        FUZZ_PRUEFE(e == 0 || e == kMDZeileFehlerDatum || e == kMDZeileFehlerZeit);
        FUZZ_PRUEFE(!jahr || e == kMDZeileFehlerDatum);
        (void)MDZeitMeldung(e == 0 ? kMDZeileFehlerDatum : e, t, jahr, i + 1);
        if (e != 0) continue;
        FUZZ_PRUEFE(t.Jahr >= kErstesJahr && t.Jahr <= kLetztesJahr);
        FUZZ_PRUEFE(t.Tag >= 1 && t.Tag <= MonatsLaenge(t.Monat, t.Jahr) && IsZeitOk(t));
        // Four digits written are the year taken.
        if (z.size() >= 13 && z[9] != ' ' && z[10] != ' ' && z[11] != ' ' && z[12] != ' ')
            FUZZ_PRUEFE(std::stoi(std::string(z.substr(9, 4))) == t.Jahr);

        const char typ = z.size() >= 20 ? z[19] : ' ';
        const std::size_t werte = z.size() > 20 ? (z.size() - 20 + 4) / 5 : 0;
        const int f = folge.Pruefe(t, typ, werte);
        FUZZ_PRUEFE(f == 0 || f == kMDZeileFehlerReihenfolge || f == kMDZeileFehlerNachEnde);
        FUZZ_PRUEFE(!folge.Meldung(i + 1).empty());
        if (f != 0) continue;
        const std::int64_t m = MDMinuten(t);
        if (!erste) {
            FUZZ_PRUEFE(m > vorige);
            if (typ != 'N' && typ != 'E') FUZZ_PRUEFE(m >= belegt);
        }
        if (typ != 'E') FUZZ_PRUEFE(m < ende);
        vorige = m;
        const std::int64_t tag = m - ((m % 1440) + 1440) % 1440;
        std::int64_t bis = m + 5 * static_cast<std::int64_t>(werte);
        if (typ == 'N') bis = tag + 1440;
        if (typ == 'A') bis = m == tag ? m + 1440 : m + 60;
        if (typ == 'K') bis = m + 60;
        if (typ == 'E') bis = m;
        // Minutes before 1970 are negative: the first line sets the bound.
        if (erste || bis > belegt) belegt = bis;
        erste = false;
    }
    return 0;
}
