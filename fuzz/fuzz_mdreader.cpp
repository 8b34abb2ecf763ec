// The MD readers on arbitrary bytes: period, header, sum and station. Beyond
// the sanitizers, what their callers rely on is checked: an accepted period is
// valid and in order, the header reader agrees with the period reader, and
// the header record holds only what its fields and arrays can take.
// Fuzz dictionary: md
#include <cmath>
#include <string>

#include "foundation/datetime.h"
#include "foundation/mdreader.h"
#include "fuzzhilfe.h"

namespace {

bool GleicheZeit(const px::TDatumZeit& a, const px::TDatumZeit& b) {
    return a.Tag == b.Tag && a.Monat == b.Monat && a.Jahr == b.Jahr && a.Stunde == b.Stunde &&
           a.Minute == b.Minute && a.Sekunde == b.Sekunde;
}

bool ZeitraumOk(const px::TDatumZeit& anfang, const px::TDatumZeit& ende) {
    return px::IsDatumOk(anfang) && px::IsZeitOk(anfang) && px::IsDatumOk(ende) &&
           px::IsZeitOk(ende) && !px::IsFrueher(ende, anfang);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string datei = fuzz::SchreibeDatei("eingabe.md", data, size);

    TDatumZeit anfang, ende;
    int err = -1;
    const bool ok = ReadMDZeitraum(datei, anfang, ende, err);
    FUZZ_PRUEFE(ok == (err == 0));
    FUZZ_PRUEFE(err == 0 || err == kReadFehlerKeinEnde || err == kReadFehlerKeinMD ||
                err == kReadFehlerZahl || err == kReadFehlerDatum || err == kReadFehlerZeit ||
                err == kReadFehlerEndeVorAnfang || err == kReadFehlerIntervall);
    const bool istMD = IsMDDatei(datei);
    if (ok) {
        FUZZ_PRUEFE(istMD);
        FUZZ_PRUEFE(ZeitraumOk(anfang, ende));
    }

    TMD_Kopf kopf;
    const bool kopfOk = ReadMDKopf(datei, kopf);
    FUZZ_PRUEFE(kopfOk == ok);
    if (kopfOk) {
        FUZZ_PRUEFE(GleicheZeit(kopf.Anfang, anfang) && GleicheZeit(kopf.Ende, ende));
        FUZZ_PRUEFE(kopf.ZeilenAnzahl >= 0 && kopf.ZeilenAnzahl <= kMaxKommentarZeilen);
        FUZZ_PRUEFE(kopf.Intervall >= 1);
        FUZZ_PRUEFE(kopf.Aufloesung == 1 || kopf.Aufloesung == 10 || kopf.Aufloesung == 100 ||
                    kopf.Aufloesung == 1000 || kopf.Aufloesung == 10000);
        FUZZ_PRUEFE(kopf.Station.size() <= 5 && kopf.Name.size() <= 30 &&
                    kopf.Kennung.size() <= 3 && kopf.Messgroesse.size() <= 5 &&
                    kopf.Einheit.size() <= 10);
        FUZZ_PRUEFE(std::isfinite(kopf.X) && std::isfinite(kopf.Y) && std::isfinite(kopf.Z));
    } else {
        // A refused file leaves the defaults, not a half-filled record.
        const TMD_Kopf leer;
        FUZZ_PRUEFE(kopf.Station == leer.Station && kopf.ZeilenAnzahl == 0 &&
                    kopf.Intervall == leer.Intervall && kopf.Aufloesung == leer.Aufloesung &&
                    GleicheZeit(kopf.Anfang, leer.Anfang));
    }

    const double summe = ReadMDSumme(datei);
    FUZZ_PRUEFE(std::isfinite(summe) && summe >= 0.0);
    if (!istMD) FUZZ_PRUEFE(summe == 0.0);

    std::string station = "x";
    ReadStationMD(datei, station);
    FUZZ_PRUEFE(station.size() <= 5);
    return 0;
}
