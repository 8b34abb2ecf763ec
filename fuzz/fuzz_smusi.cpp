// SMUSI both ways on arbitrary bytes: every line as an hour line, the file as
// a SMUSI source of SM ---> MD and as an MD source of MD ---> SM. Beyond the
// sanitizers: the errors are those the engines document; an hour line read
// without error is a time of 1948..2047 with its values; a kept MD target
// is a complete MD file; a SMUSI target's hour lines are 80 columns and its
// fourth line is one, so the SMUSI probe takes it.
// Fuzz dictionary: md
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "engines/smusi.h"
#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "foundation/smzeile.h"
#include "foundation/textfile.h"
#include "fuzzhilfe.h"

namespace {

using namespace px;

constexpr std::int32_t kTage = 60;

void Zeilen(std::string_view text) {
    std::uint64_t nr = 0;
    while (!text.empty()) {
        const std::size_t e = text.find('\n');
        const std::string_view z = text.substr(0, e);
        text = e == std::string_view::npos ? std::string_view{} : text.substr(e + 1);
        TRecordingLink link;
        TDatumZeit t{};
        std::array<double, kSMWerte> w{};
        const int f = ReadSmusiZeile(z, ++nr, t, w, link);
        FUZZ_PRUEFE(f == 0 || f == kSmusiFehlerZahl || f == kSmusiFehlerDatum ||
                    f == kSmusiFehlerZeit);
        // The line's message, and what the MD file holds after a stop.
    FUZZ_PRUEFE(link.messages.size() <= 2);
    if (link.messages.size() == 2)
        FUZZ_PRUEFE(link.messages.back().rfind("Die Zieldatei enth\xE4lt die Daten bis ", 0) == 0);
        if (f != 0) continue;
        FUZZ_PRUEFE(link.messages.empty());
        FUZZ_PRUEFE(t.Jahr >= kErstesJahr && t.Jahr <= kLetztesJahr && IsDatumOk(t) &&
                    t.Tag <= MonatsLaenge(t.Monat, t.Jahr) && t.Stunde < 24 && t.Minute == 0);
        for (double v : w) FUZZ_PRUEFE(std::isfinite(v));
    }
}

void SmZuMD() {
    const std::string quelle = fuzz::Verzeichnis() + "quelle";
    const std::string ziel = fuzz::Verzeichnis() + "ziel.md";
    std::remove(ziel.c_str());
    TKNV_Memo m;
    const int q = SmusiQuelle(quelle, m);
    FUZZ_PRUEFE(q == 0 || q == kSmusiFehlerKeinSM);
    // Keeps the writer's work small: a period of decades is days of zero
    // lines, none of them new to the engine.
    if (q != 0 || DiffTage(m.Anfang, m.Ende) > kTage) return;
    m.ZielDatei = ziel;
    TRecordingLink link;
    TFehlerOrt ort;
    double rest = 0;
    int f = -1;
    ConvertSmusiToMD(m, rest, f, link, &ort);
    FUZZ_PRUEFE(f == 0 || f == kSmusiFehlerZahl || f == kSmusiFehlerDatum ||
                f == kSmusiFehlerZeit || f == kSmusiFehlerReihenfolge || f == kSmusiFehlerBreite);
    FUZZ_PRUEFE(std::isfinite(rest));
    // The line's message, and what the MD file holds after a stop.
    FUZZ_PRUEFE(link.messages.size() <= 2);
    if (link.messages.size() == 2)
        FUZZ_PRUEFE(link.messages.back().rfind("Die Zieldatei enth\xE4lt die Daten bis ", 0) == 0);
    TDatumZeit a, e;
    int err = -1;
    const bool da = ReadMDZeitraum(ziel, a, e, err);
    // Success and a faulty line keep an MD file closed with its end line; a
    // value too wide or a period the writer refuses keep none.
    if (f == 0 || ort.Zeile > 0) FUZZ_PRUEFE(da);
    if (f == kSmusiFehlerBreite) FUZZ_PRUEFE(!da && err == 0);
    if (da) FUZZ_PRUEFE(std::isfinite(ReadMDSumme(ziel)));
}

void MDZuSm() {
    const std::string quelle = fuzz::Verzeichnis() + "quelle";
    const std::string ziel = fuzz::Verzeichnis() + "ziel.sm";
    std::remove(ziel.c_str());
    TMD_Kopf k;
    const int q = SmusiMDQuelle(quelle, k);
    // A source finer than 5 minutes is rewritten first (fuzz_mdzumd); the
    // engine reads any other file itself.
    if (q == 0 && k.Intervall < kSmusiIntervall) return;
    k.Zeilen = {"eins", "zwei", "drei"};
    TRecordingLink link;
    int f = -1;
    ConvertMDToSmusi(quelle, ziel, k, f, link);
    FUZZ_PRUEFE(f == 0 || f == kSmusiFehlerZeile || f == kSmusiFehlerZahl ||
                f == kSmusiFehlerDatum || f == kSmusiFehlerZeit || f == kSmusiFehlerNachEnde ||
                f == kSmusiFehlerIntervall || f == kSmusiFehlerReihenfolge ||
                f == kSmusiFehlerBreite);
    // The line's message, and what the MD file holds after a stop.
    FUZZ_PRUEFE(link.messages.size() <= 2);
    if (link.messages.size() == 2)
        FUZZ_PRUEFE(link.messages.back().rfind("Die Zieldatei enth\xE4lt die Daten bis ", 0) == 0);
    if (q == 0) FUZZ_PRUEFE(f != kSmusiFehlerIntervall);
    TextReader r(ziel);
    std::string z;
    std::uint64_t n = 0, stunden = 0;
    while (r.ReadLine(z)) {
        if (++n <= kSMKopfZeilen || z.empty()) continue;
        FUZZ_PRUEFE(z.size() == kSMZeilenLaenge && IstSMDatenZeile(z));
        ++stunden;
    }
    if (f == 0) {
        FUZZ_PRUEFE(stunden > 0);
        FUZZ_PRUEFE(IsSMDatei(ziel));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Zeilen(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::SchreibeDatei("quelle", data, size);
    SmZuMD();
    MDZuSm();
    return 0;
}
