// The ZRX reader on arbitrary bytes: the header scan and, where it accepts
// the file, the conversion into an MD file, with the outage switches, the
// factor and the time correction taken from the input's length; and every
// line through the keyword reader and the line reader. What the tool relies
// on is checked:
//   - the scan gives 0, 31, 32 or 34; kept texts keep their lengths; the
//     first data line comes after the header and before the last one;
//   - a line the reader accepts has a real date in 1948..2047, a carried
//     time with seconds 0 and a finite value; a refused one has its message;
//   - the engine gives 0, 30, 31, 32 or 35; with 0 the MD file has a readable
//     period and holds no more rain than the source (plus rounding); 35
//     leaves no file, and what a file holds is said only of one that
//     stays, after a faulty line.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engines/zrx.h"
#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "foundation/settings.h"
#include "foundation/userlink.h"
#include "fuzzhilfe.h"

namespace {

using namespace px;

void PruefeZeile(std::string_view zeile, std::int32_t versatz) {
    TZrxLeser l(versatz);
    const int e = l.ReadZrxZeile(zeile, 42);
    FUZZ_PRUEFE(e == 0 || e == kZrxFehlerWert || e == kZrxFehlerDatum || e == kZrxFehlerZeit);
    if (e != 0) {
        FUZZ_PRUEFE(l.Meldung().rfind("  Zeile: 42\r  Fehler bei ", 0) == 0);
        FUZZ_PRUEFE(l.Meldung().size() < 300);
        return;
    }
    const TDatumZeit& t = l.Zeit;
    FUZZ_PRUEFE(t.Jahr >= kErstesJahr && t.Jahr <= kLetztesJahr);
    FUZZ_PRUEFE(t.Monat >= 1 && t.Monat <= 12 && t.Tag >= 1 && t.Tag <= MonatsLaenge(t.Monat, t.Jahr));
    FUZZ_PRUEFE(t.Stunde >= 0 && t.Stunde < 24 && t.Minute >= 0 && t.Minute < 60 && t.Sekunde == 0);
    FUZZ_PRUEFE(std::isfinite(l.Wert));
}

void PruefeKopfzeile(std::string_view zeile) {
    TKNV_Memo m = ZrxVorgaben();
    LiesZrxKopfzeile(zeile, m);
    FUZZ_PRUEFE(m.Zeitzone.size() <= kKNVZeitzoneLaenge);
    FUZZ_PRUEFE(m.Name.size() <= kKNVNameLaenge);
    FUZZ_PRUEFE(m.Einheit.size() <= kKNVEinheitLaenge);
    FUZZ_PRUEFE(m.SANR.size() < kZrxSchluesselReichweite && m.REXCHANGE.size() < kZrxSchluesselReichweite);
    FUZZ_PRUEFE(std::isfinite(m.Fehlwert));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::int32_t versatz = size % 3 == 0 ? 0 : size % 3 == 1 ? -60 : 1024;

    std::size_t p = 0;
    while (p <= text.size()) {
        std::size_t e = text.find('\n', p);
        if (e == std::string_view::npos) e = text.size();
        const std::string_view zeile = text.substr(p, e - p);
        PruefeKopfzeile(zeile);
        PruefeZeile(zeile, versatz);
        p = e + 1;
    }

    const std::string quelle = fuzz::SchreibeDatei("q.zrx", data, size);
    TKNV_Memo memo;
    const TZrxScan scan = ScanZrx(quelle, memo);
    FUZZ_PRUEFE(scan.Fehler == 0 || scan.Fehler == kZrxFehlerDatum || scan.Fehler == kZrxFehlerZeit ||
                scan.Fehler == kZrxFehlerDauer);
    for (const std::string& z : memo.Zeilen) FUZZ_PRUEFE(z.size() <= kKNVZeilenLaenge);
    FUZZ_PRUEFE(memo.Station.size() <= static_cast<std::size_t>(kZrxStationLaenge));
    if (scan.Fehler != 0) return 0;
    FUZZ_PRUEFE(scan.AnfangZeile > memo.KopfZeilenAnzahl && scan.AnfangZeile <= scan.EndeZeile);
    FUZZ_PRUEFE(scan.FolgeKopfZeile == 0 || scan.FolgeKopfZeile > scan.EndeZeile);
    // The writer steps every interval between two stamps: decades of them
    // are correct but too slow for fuzzing.
    if (memo.Ende.Jahr - memo.Anfang.Jahr > 2) return 0;

    TKonvOptionen opt;
    TZrxEingabe e = ZrxEingabeVorgabe(memo, opt);
    e.AusfallVorKennung = (size & 4) != 0;
    e.AusfallNachKennung = (size & 8) != 0;
    e.Faktor = (size & 16) != 0 ? 2.5 : 1.0;
    e.Zeitversatz = versatz;
    ZrxEingabeLesen(e, memo, opt);
    memo.ZielDatei = fuzz::Verzeichnis() + "z.md";
    double rest = 0, summe = 0;
    int fehler = -1;
    TRecordingLink link;
    TFehlerOrt ort;
    std::remove(memo.ZielDatei.c_str());   // left by the input before
    ConvertZrxToMD(memo, rest, summe, fehler, link, &ort);
    FUZZ_PRUEFE(fehler == 0 || fehler == kZrxFehlerWert || fehler == kZrxFehlerDatum ||
                fehler == kZrxFehlerZeit || fehler == kZrxFehlerBreite ||
                fehler == kZrxFehlerReihenfolge);
    FUZZ_PRUEFE(summe >= 0);
    // One story: a value too wide leaves no file, and no message speaks of
    // what a file holds unless one stays.
    std::FILE* z = std::fopen(memo.ZielDatei.c_str(), "rb");
    const bool geschrieben = z != nullptr;
    if (z) std::fclose(z);
    if (fehler == kZrxFehlerBreite) FUZZ_PRUEFE(!geschrieben);
    for (const std::string& m : link.messages)
        if (m.rfind("Die Zieldatei enth", 0) == 0) FUZZ_PRUEFE(geschrieben && ort.Zeile != 0);
    if (fehler != 0) return 0;
    TDatumZeit anfang, ende;
    int err = -1;
    FUZZ_PRUEFE(ReadMDZeitraum(memo.ZielDatei, anfang, ende, err) && err == 0);
    const double md = ReadMDSumme(memo.ZielDatei);
    FUZZ_PRUEFE(md <= summe + rest / 100 + 1e-6 * (1 + summe));
    return 0;
}
