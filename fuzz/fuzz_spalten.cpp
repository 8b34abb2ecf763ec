// The column engine's line parser on arbitrary text, under a table of option
// sets that covers every separator kind, fixed positions, all fourteen date
// layouts, both merge modes, extreme field numbers and positions, time shifts
// and second roundings. Each line goes through the steps of the engine's
// check pass, with a protocol. What the engine relies on is checked: a line
// without fault has a real date and time, in the year window once corrected.
// Fuzz dictionary: datum
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engines/spalten.h"
#include "foundation/datetime.h"
#include "foundation/settings.h"
#include "foundation/textfile.h"
#include "fuzzhilfe.h"

namespace {

using px::TKonvOptionen;

TKonvOptionen Getrennt(std::string trenner, int layout, int datum = 1, int zeit = 2, int wert = 3,
                       int zusammen = 1) {
    TKonvOptionen o;
    o.Trenner = std::move(trenner);
    o.DatumFormat = layout;
    o.DatumSpalte = datum;
    o.ZeitSpalte = zeit;
    o.WertSpalte = wert;
    o.TrennerZusammenfassen = zusammen;
    return o;
}

TKonvOptionen Fest(int layout, int datumPos, int datumLaenge, int zeitPos, int zeitLaenge,
                   int wertPos, int wertLaenge) {
    TKonvOptionen o;
    o.Trenner = "X";
    o.DatumFormat = layout;
    o.DatumPos = datumPos;
    o.DatumLaenge = datumLaenge;
    o.ZeitPos = zeitPos;
    o.ZeitLaenge = zeitLaenge;
    o.WertPos = wertPos;
    o.WertLaenge = wertLaenge;
    return o;
}

TKonvOptionen Versetzt(TKonvOptionen o, std::int32_t minuten, std::int32_t rundung) {
    o.Zeitversatz = minuten;
    o.SekundenRundung = rundung;
    return o;
}

const std::vector<TKonvOptionen>& Optionen() {
    static const std::vector<TKonvOptionen> sets = {
        Getrennt("\t", 0),
        Getrennt(" ", 0, 3, 4, 2),   // the DAT layout
        Getrennt(";", 1, 1, 2, 3, 0),
        Getrennt(",", 2, 2, 3, 1),
        Getrennt("|", 3),
        Getrennt("M", 4),
        Getrennt(";", 5, 1, 2, 3, 0),
        Getrennt("\t", 6),
        Getrennt(" ", 7),
        Getrennt(" ", 8),
        Getrennt(" ", 9, 1, 2, 3, 0),
        Getrennt(";", 10),
        Getrennt(";", 11),
        Getrennt(";", 12),
        Getrennt("\t", 13),
        Getrennt(" ", 8, 2, 1, 3, 0),
        Getrennt(";", 0, 0, 65535, 1, 0),   // field numbers at the ends of their range
        Getrennt("", 0),                    // no separator at all: fixed positions
        Fest(0, 5, 8, 14, 5, 1, 3),         // the default positions
        Fest(8, 1, 19, 20, 8, 29, 65535),
        Fest(10, 0, 8, 9, 0, 65535, 5),
        Versetzt(Getrennt("\t", 0), 60, 1),
        Versetzt(Getrennt("\t", 0), -1440, 2),
        Versetzt(Getrennt(";", 12), 2147483647, 0),
        Versetzt(Getrennt(";", 0), -2147483647 - 1, 2),
    };
    return sets;
}

bool Uhrzeit(const px::TDatumZeit& D) {
    return D.Stunde >= 0 && D.Stunde <= 23 && D.Minute >= 0 && D.Minute <= 59 && D.Sekunde >= 0 &&
           D.Sekunde <= 59;
}

bool Kalendertag(const px::TDatumZeit& D) {
    return D.Monat >= 1 && D.Monat <= 12 && D.Tag >= 1 &&
           D.Tag <= px::MonatsLaenge(D.Monat, D.Jahr);
}

std::string_view OhneEndBlanks(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    const std::string protokollPfad = fuzz::Verzeichnis() + "protokoll.log";

    // One protocol for all option sets: opening it costs more than the parsing.
    TextWriter protokoll;
    FUZZ_PRUEFE(protokoll.Create(protokollPfad));
    for (const TKonvOptionen& opt : Optionen()) {
        TSpaltenLeser leser(opt);
        leser.SetProtokoll(&protokoll);

        std::string_view rest = eingabe;
        for (std::uint64_t n = 1; n <= 64 && !rest.empty(); ++n) {
            const std::size_t lf = rest.find('\n');
            const std::string_view zeile = OhneEndBlanks(rest.substr(0, lf));
            rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);

            leser.PruefeGemischteTrenner(zeile);
            if (zeile.empty()) continue;
            leser.Fehler = 0;
            leser.SetZeilenNr(n);
            leser.ReadSpaltenZeile(zeile);
            const int f = leser.Fehler;
            FUZZ_PRUEFE(f == 0 || f == kSpaltenFehlerWert || f == kSpaltenFehlerDatum ||
                        f == kSpaltenFehlerZeit);
            FUZZ_PRUEFE(leser.ZeitOk() == (f == 0 || f == kSpaltenFehlerWert));
            if (leser.ZeitOk()) {
                // Carried: 24:00 of the window's last day is the first of the next year.
                FUZZ_PRUEFE(Kalendertag(leser.Zeit) && Uhrzeit(leser.Zeit));
                FUZZ_PRUEFE(leser.Zeit.Jahr >= kErstesJahr && leser.Zeit.Jahr <= kLetztesJahr + 1);
            }

            leser.Zeitkorrektur();
            if (leser.ZeitOk()) {
                FUZZ_PRUEFE(Kalendertag(leser.Zeit) && Uhrzeit(leser.Zeit) &&
                            leser.Zeit.Sekunde == 0);
                FUZZ_PRUEFE(leser.Zeit.Jahr >= kErstesJahr && leser.Zeit.Jahr <= kLetztesJahr);
            } else {
                FUZZ_PRUEFE(leser.Fehler == kSpaltenFehlerDatum ||
                            leser.Fehler == kSpaltenFehlerZeit);
            }
        }
        leser.SetProtokoll(nullptr);
    }
    FUZZ_PRUEFE(protokoll.Close());
    return 0;
}
