// MD, ED, ES/LAWA and SMUSI files as the spreadsheet table, on arbitrary
// bytes, in the three extents of the dialog. What the tool relies on is
// checked:
//   - the run ends with a documented number; without a kind (20) there is no
//     table, nor after a write that failed midway (104: here a table beyond
//     a few MB, as on a full disk); a fault of the source names its line last, and the table then
//     ends, like every table with a header, with its file-end and total lines;
//   - the total line holds the run's sum, never below 0, and every amount
//     counted in it has its value row (the rows add up to it).
// Fuzz dictionary: mdxls
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engines/mdxls.h"
#include "engines/xlstabelle.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"
#include "fuzzhilfe.h"

namespace {

// For one scope no file may grow beyond a few MB: zero rows for every
// minute of decades (an MD line far after the others) end as on a full disk.
class Grenze {
public:
    Grenze() {
        ::getrlimit(RLIMIT_FSIZE, &alt_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = alt_;
        neu.rlim_cur = std::min<rlim_t>(alt_.rlim_max, 4u << 20);
        ::setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Grenze() {
        ::setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit alt_{};
    void (*signal_)(int) = SIG_DFL;
};

// The fields of a line (separator TAB).
std::vector<std::string> Felder(const std::string& z) {
    std::vector<std::string> r;
    std::size_t p = 0;
    for (;;) {
        const std::size_t t = z.find('\t', p);
        r.push_back(z.substr(p, t == std::string::npos ? std::string::npos : t - p));
        if (t == std::string::npos) return r;
        p = t + 1;
    }
}

double Betrag(std::string s) {
    if (s.size() > 3 && s.compare(s.size() - 3, 3, " mm") == 0) s.resize(s.size() - 3);
    double v = -1;
    FUZZ_PRUEFE(px::ValFloat(px::TrimLR(s), v));
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string quelle = fuzz::SchreibeDatei("quelle.txt", data, size);
    const std::string ziel = fuzz::Verzeichnis() + "ziel.xln";

    TKonvOptionen opt;
    opt.Trenner = "\t";
    opt.Dezimalkomma = 0;
    opt.NAufteilungBis = size > 0 ? 1 + data[0] % 300 : 15;
    const std::uint16_t pause = static_cast<std::uint16_t>(size > 1 ? 1 + data[1] % 720 : 180);

    TXlsArt art;
    TDatumZeit anfang, ende;
    // For an MD file its period reader refuses, that reader's number.
    const int artFehler = XlsQuellArtFehler(quelle, art, anfang, ende);
    const bool bekannt = artFehler == 0;
    FUZZ_PRUEFE(bekannt == XlsQuellArt(quelle, art, anfang, ende));

    for (int modus = 0; modus < 3; ++modus) {
        const bool null = modus == 1, ereignisse = modus == 2;
        std::remove(ziel.c_str());
        int fehler = -1;
        TRecordingLink link;
        TXlsLauf lauf;
        TMD_Kopf kopf;
        {
            Grenze grenze;
            ConvertMDToXls(quelle, ziel, pause, opt, kopf, null, ereignisse, fehler, link, {}, &lauf);
        }
        FUZZ_PRUEFE(fehler == 0 || fehler == kXlsFehlerKurz || fehler == kXlsFehlerArt ||
                    fehler == kReadFehlerKeinMD ||
                    fehler == kXlsFehlerZahl || fehler == kXlsFehlerDatum || fehler == kXlsFehlerZeit ||
                    fehler == kXlsFehlerNachEnde || fehler == kXlsFehlerIntervall ||
                    fehler == kXlsFehlerReihenfolge ||
                    fehler == kXlsFehlerUnvollstaendig);
        // A table beyond the limit is gone whole.
        if (fehler == kXlsFehlerUnvollstaendig) {
            FUZZ_PRUEFE(!DateiExists(ziel));
            continue;
        }
        // No kind: 20, or the number of the MD period reader that refused
        // the file, with at most the message of its line 2; no table.
        if (!bekannt) {
            FUZZ_PRUEFE(fehler == artFehler);
            FUZZ_PRUEFE(link.messages.size() <= 1 && !DateiExists(ziel));
            continue;
        }
        FUZZ_PRUEFE(fehler != kXlsFehlerArt);
        FUZZ_PRUEFE(lauf.Summe >= 0);
        // A fault of the source in the table names its line last; one of the
        // MD header leaves the table empty, with its line's message at most.
        const bool tabelle = std::filesystem::file_size(ziel) > 0;
        if (lauf.FehlerZeile != 0 && tabelle) {
            FUZZ_PRUEFE(!link.messages.empty());
            FUZZ_PRUEFE(link.messages.back() == "Fehler beim Lesen in Zeile: " + std::to_string(lauf.FehlerZeile) +
                                                    "\rDatei: " + quelle + "\r");
        } else if (lauf.FehlerZeile != 0) {
            FUZZ_PRUEFE(link.messages.size() <= 1);
        } else {
            FUZZ_PRUEFE(link.messages.empty());
        }
        // The table read line by line: its rows between the start line and
        // the two closing lines added up.
        TextReader r;
        FUZZ_PRUEFE(r.Open(ziel));
        std::string zeile, erste;
        std::vector<std::string> letzte;   // the last three lines
        std::uint64_t n = 0;
        bool zeilen = false;
        double summe = 0;
        std::size_t werte = 0;
        auto rechne = [&](const std::string& z) {
            const std::vector<std::string> f = Felder(z);
            FUZZ_PRUEFE(f.size() >= 3);
            if (f.size() != 3 || f[2] == "Regenanfang" || f[2] == "Beginn Ausfall" || f[2] == "Ende   Ausfall") {
                FUZZ_PRUEFE(ereignisse);
                return;
            }
            const double v = Betrag(f[2]);
            FUZZ_PRUEFE(v >= 0);
            summe += v;
            ++werte;
        };
        while (r.ReadLine(zeile)) {
            if (n++ == 0) erste = zeile;
            if (!zeilen) {
                zeilen = zeile.find("\tDateianfang") != std::string::npos;
                continue;
            }
            letzte.push_back(zeile);
            if (letzte.size() > 2) {
                rechne(letzte.front());
                letzte.erase(letzte.begin());
            }
        }
        FUZZ_PRUEFE(!r.Error());
        if (n == 0) {
            // Only a fault of the MD header, before the table's own.
            FUZZ_PRUEFE(fehler == kXlsFehlerZahl || fehler == kXlsFehlerIntervall ||
                        fehler == kXlsFehlerDatum || fehler == kXlsFehlerZeit);
            continue;
        }
        FUZZ_PRUEFE(erste.compare(0, 13, "Station....: ") == 0);
        FUZZ_PRUEFE(zeilen && letzte.size() == 2);
        const std::vector<std::string> dateiende = Felder(letzte[0]);
        FUZZ_PRUEFE(dateiende.size() == 5 && dateiende[3] == "Dateiende:");
        const std::vector<std::string> gesamt = Felder(letzte[1]);
        FUZZ_PRUEFE(gesamt.size() == 5 && gesamt[3] == "gesamt...:");
        const double total = Betrag(gesamt[4]);
        double summeText = -1;
        FUZZ_PRUEFE(ValFloat(FloatToStrFix(lauf.Summe, 3), summeText) && total == summeText);
        // Each row and the total rounded to thousandths on its own.
        const double rundung = 0.0005 * static_cast<double>(werte + 1) + 1e-6;
        FUZZ_PRUEFE(summe <= total + rundung && summe >= total - rundung);
    }
    return 0;
}
