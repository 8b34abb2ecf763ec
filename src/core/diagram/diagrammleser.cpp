#include "diagram/diagrammleser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "diagram/diagrammzeit.h"
#include "foundation/edesformat.h"
#include "foundation/mdreader.h"
#include "foundation/mdzeitpruefung.h"
#include "foundation/smzeile.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"
#include "foundation/zeilenmeldung.h"

namespace px {

namespace {

using TSek = std::int64_t;
constexpr TSek kMinute = 60;
constexpr TSek kStunde = 3600;
constexpr TSek kTag = 86400;
constexpr TSek kNie = std::numeric_limits<TSek>::min() / 4;
constexpr TSek kImmer = std::numeric_limits<TSek>::max() / 4;

// Lines longer than this are cut: no format has lines of that length, and a
// file without line ends must not fill the memory.
constexpr std::size_t kMaxZeile = std::size_t{1} << 16;

constexpr int kFehlerKurz = 3;      // a line too short; a 'K' line without its value
constexpr int kFehlerES = 20;       // an ES file
constexpr int kFehlerMDWert = 22;   // an MD value; line 2's count of comment lines
constexpr int kFehlerSMWert = 24;
constexpr int kFehlerZahl = 30;     // an ED value, a 'K' value
constexpr int kFehlerDatum = 31;
constexpr int kFehlerZeit = 32;
constexpr int kFehlerIntervall = 36;

const char* const kESText =
    "Das ES/LWA/DVWK-Format wird grafisch leider noch nicht unterst\xFCtzt.\r\r";

// ---------------------------------------------------------------- fields

// The program's integer conversion of a field with its blanks removed.
bool GanzOhneBlanks(std::string_view feld, std::int32_t& v) {
    // The usual two digits, or a digit after a blank.
    if (feld.size() == 2 && feld[1] >= '0' && feld[1] <= '9' &&
        (feld[0] == ' ' || (feld[0] >= '0' && feld[0] <= '9'))) {
        v = (feld[0] == ' ' ? 0 : (feld[0] - '0') * 10) + (feld[1] - '0');
        return true;
    }
    char buf[16];
    std::size_t n = 0;
    for (char c : feld) {
        if (c == ' ') continue;
        if (n == sizeof buf) return false;
        buf[n++] = c;
    }
    v = 0;
    return ValInt(std::string_view(buf, n), v);
}

// A value field read as a real; the usual right-aligned integer without the
// general conversion.
bool WertFeld(std::string_view feld, double& v) {
    std::size_t i = 0;
    while (i < feld.size() && feld[i] == ' ') ++i;
    const bool minus = i < feld.size() && feld[i] == '-';
    std::size_t j = i + (minus ? 1 : 0);
    std::int64_t w = 0;
    const std::size_t ziffern = j;
    while (j < feld.size() && j - ziffern < 15 && feld[j] >= '0' && feld[j] <= '9')
        w = w * 10 + (feld[j++] - '0');
    if (j == feld.size() && j > ziffern) {
        v = static_cast<double>(minus ? -w : w);
        return true;
    }
    return ValFloat(feld, v) && std::isfinite(v);
}

// ---------------------------------------------------------------- the passes

// A reader hands its pass (TDiaLauf, the index's TIndexSenke, the query's
// TAbfrage) the interval steps up to a record's time, the record's rain, and
// every time it compares (Zeit, for the marks).
//
// The state of a reader at a line start; a mark keeps it.
struct TLeseZustand {
    TSek Satz = 0;           // time of the current record
    bool Luecke = false;     // MD: the gap flag
    bool Kopf = false;       // ED: a day header was read
    TSek KopfTag = 0;        // ED: 00:00 of its date
    double Vorher = 0;       // ED: the reading a rise counts from
    TSek VorZeit = 0;        // ED: time of the record before
};

// One drawing pass: the intervals of the strip, sum line or intensity.
class TDiaLauf {
public:
    TDiaLauf(bool summe, TSek anfang, TSek breite, TSek pause, double teiler)
        : summe_(summe), anfang_(anfang), ende_(anfang + breite), breite_(breite), pause_(pause),
          teiler_(teiler), letzterRegen_(anfang), satz_(anfang) {}

    void SetzeSumme(double wert, TSek letzterRegen) {
        wert_ = wert;
        letzterRegen_ = letzterRegen;
    }

    void Schritte(TSek t, bool luecke) {
        satz_ = t;
        while (t > ende_ && nr_ < kDiaIntervalle) Schritt(t, luecke);
    }
    // An 'A' line: the intervals that end by its time.
    void SchritteBis(TSek t, bool luecke) {
        satz_ = t;
        while (ende_ <= t && nr_ < kDiaIntervalle) Schritt(t, luecke);
    }
    void Addiere(TSek t, double zuwachs, bool) {
        satz_ = t;
        if (summe_) {
            if (wert_ > 0 && Abstand(t, letzterRegen_) >= pause_) wert_ = 0;
            if (zuwachs > 0) letzterRegen_ = t;
            if (t <= ende_) wert_ += zuwachs;
        } else if (anfang_ < t && t <= ende_) {
            wert_ += zuwachs;
        }
    }
    void Zeit(TSek) {}
    bool Voll() const { return nr_ >= kDiaIntervalle; }

    // The intervals after the data; the first carries the end mark if ende.
    void Fuelle(bool ende, bool luecke) {
        endeFlag_ = ende;
        while (nr_ < kDiaIntervalle) Schritt(satz_, luecke);
    }

    TDiaReihe Reihe;

private:
    static TSek Abstand(TSek a, TSek b) { return a > b ? a - b : b - a; }

    void Schritt(TSek t, bool luecke) {
        if (summe_ && nr_ == 0 && wert_ > 0 && Abstand(anfang_, letzterRegen_) >= pause_) wert_ = 0;
        Reihe.Wert[static_cast<std::size_t>(nr_)] = wert_ / teiler_;
        Reihe.Luecke[static_cast<std::size_t>(nr_)] = luecke;
        if (endeFlag_) {
            Reihe.EndeBei = nr_;
            endeFlag_ = false;
        }
        ++nr_;
        anfang_ = ende_;
        ende_ += breite_;
        if (!summe_)
            wert_ = 0;
        else if (wert_ > 0 && Abstand(t, letzterRegen_) >= pause_)
            wert_ = 0;
    }

    bool summe_;
    TSek anfang_, ende_, breite_, pause_;
    double teiler_;
    double wert_ = 0;
    TSek letzterRegen_;
    TSek satz_;
    int nr_ = 0;
    bool endeFlag_ = false;
};

// The event of the click query before and around its interval.
struct TEreignisZustand {
    double Summe = 0;
    TSek Beginn = 0;
    TSek Letzter = 0;
};

class TAbfrage {
public:
    TAbfrage(TSek anfang, TSek ende, TSek pause, TSek spanne, const TEreignisZustand& z)
        : anfang_(anfang), ende_(ende), pause_(pause), spanne_(spanne), z_(z) {}

    void Schritte(TSek, bool) {}
    void SchritteBis(TSek, bool) {}
    void Zeit(TSek) {}
    void Addiere(TSek t, double zuwachs, bool satz) {
        if (!satz || fertig_) return;
        const double regen = zuwachs > 0 ? zuwachs : 0;
        if (z_.Summe > 0 && (t > z_.Letzter ? t - z_.Letzter : z_.Letzter - t) >= pause_) {
            if (t <= ende_) {
                z_.Summe = 0;
            } else {
                schluss_ = z_.Letzter;
                gestoppt_ = true;
                fertig_ = true;
                return;
            }
        }
        if (regen > 0) {
            if (z_.Summe == 0) z_.Beginn = t - spanne_;
            z_.Letzter = t;
            z_.Summe += regen;
        }
        if (anfang_ < t && t <= ende_) wert_ += regen;
        // Past the interval without rain in it: nothing read later changes
        // the answer.
        if (t > ende_ && wert_ <= 0) fertig_ = true;
    }
    bool Voll() const { return fertig_; }

    double Wert() const { return wert_; }
    const TEreignisZustand& Zustand() const { return z_; }
    bool Gestoppt() const { return gestoppt_; }
    TSek Schluss() const { return schluss_; }

private:
    TSek anfang_, ende_, pause_, spanne_;
    TEreignisZustand z_;
    double wert_ = 0;
    bool fertig_ = false, gestoppt_ = false;
    TSek schluss_ = 0;
};

// The index's view of a pass: the event sums before any strip's start.
class TIndexSenke {
public:
    explicit TIndexSenke(TSek pause, TSek spanne) : pause_(pause), spanne_(spanne) {}

    void Schritte(TSek t, bool) { Max(t); }
    void SchritteBis(TSek t, bool) { Max(t); }
    void Zeit(TSek t) { Max(t); }
    void Addiere(TSek t, double zuwachs, bool satz) {
        Max(t);
        summe += zuwachs;
        // The sum line.
        if (wert > 0 && Abstand(t, letzterRegen) >= pause_) wert = 0;
        if (zuwachs > 0) letzterRegen = t;
        wert += zuwachs;
        // The click query's event.
        if (!satz) return;
        if (ereignis.Summe > 0 && Abstand(t, ereignis.Letzter) >= pause_) ereignis.Summe = 0;
        if (zuwachs > 0) {
            if (ereignis.Summe == 0) ereignis.Beginn = t - spanne_;
            ereignis.Letzter = t;
            ereignis.Summe += zuwachs;
        }
    }
    bool Voll() const { return false; }

    TSek maxZeit = kNie;
    double summe = 0;         // the whole file's rain, raw
    double wert = 0;          // the sum line's running sum
    TSek letzterRegen = 0;
    TEreignisZustand ereignis;

private:
    static TSek Abstand(TSek a, TSek b) { return a > b ? a - b : b - a; }
    void Max(TSek t) {
        if (t > maxZeit) maxZeit = t;
    }
    TSek pause_, spanne_;
};

// The second reader of the index only watches the times.
class TZeitSenke {
public:
    explicit TZeitSenke(TSek& maxZeit) : maxZeit_(maxZeit) {}
    void Schritte(TSek t, bool) { Max(t); }
    void SchritteBis(TSek t, bool) { Max(t); }
    void Zeit(TSek t) { Max(t); }
    void Addiere(TSek t, double, bool) { Max(t); }
    bool Voll() const { return false; }

private:
    void Max(TSek t) {
        if (t > maxZeit_) maxZeit_ = t;
    }
    TSek& maxZeit_;
};

// ---------------------------------------------------------------- readers

// How a reader ended.
struct TLeseEnde {
    bool Ende = false;     // the data ended (end mark)
    int Fehler = 0;
    bool Meldung = false;  // the error comes with the line message
    std::uint64_t Zeile = 0;
    std::string Text;      // what is wrong with the line, before the line message
};

// The constants of an MD file from its line 2.
struct TMDDaten {
    std::int32_t Intervall = 1;
    std::int32_t Werte = 12;           // values per line
    std::size_t MinLaenge = 80;
    double Teiler = 100;
    std::int32_t Kommentare = 0;
};

// Steps 1 to 4 of an MD data line, the same for every pass.
struct TMDZeile {
    std::string_view Text;
    char Typ = ' ';
    bool Ende = false;
    bool Fortsetzung = false;     // "9999" in columns 10-13
    bool EndeZeit = false;        // an end line with its time in Zeit
    bool Mitternacht = false;
    int Fehler = 0;
    bool Meldung = false;
    std::string Hinweis;          // what is wrong with the line's time
    TSek Zeit = 0;
    std::int64_t Minute = 0;      // its stamp as written, minutes since 1970
    std::string Puffer;           // an expanded 'K' line
    TMDZeitPruefung Lesen;        // reads the stamps, the date kept from line to line
};

// 01.01.1948 00:00 in the minutes of TMDZeitPruefung: the diagram counts
// seconds from there.
const std::int64_t kMinute1948 = MDMinuten(TDatumZeit{1, 1, 1948, 0, 0, 0});

void ZerlegeMD(std::string_view z, const TMDDaten& md, std::uint64_t nr, TMDZeile& r) {
    r.Text = z;
    r.Ende = r.Fortsetzung = r.EndeZeit = r.Mitternacht = r.Meldung = false;
    r.Fehler = 0;
    r.Hinweis.clear();
    r.Typ = ZeichenInSpalte(z, 20);
    auto fehler = [&r](int nr) {
        r.Fehler = nr;
        r.Meldung = true;
    };
    if (r.Typ == 'E') {
        // The end of the data: the end line's time, or with "9999" the end
        // of the line before.
        r.Ende = true;
        if (SpaltenVonBis(z, 10, 13) == "9999") return;
        TDatumZeit d{};
        if (const int e = r.Lesen.Lies(z, nr, d)) {
            r.Ende = false;
            r.Hinweis = r.Lesen.Meldung();
            return fehler(e);
        }
        r.Minute = r.Lesen.Minute();
        r.Zeit = (r.Minute - kMinute1948) * kMinute;
        r.EndeZeit = true;
        return;
    }
    if (r.Typ != 'A' && r.Typ != 'K' && r.Typ != 'N' && z.size() < md.MinLaenge) return fehler(kFehlerKurz);
    if (r.Typ == 'K') {
        if (z.size() <= 21) return fehler(kFehlerKurz);
        double v = 0;
        if (!WertFeld(SpaltenVonBis(z, 21, 25), v)) return fehler(kFehlerZahl);
        const std::string wert = FloatToStrFix(v, 0, 5);
        r.Puffer.assign(z.substr(0, 19));
        r.Puffer += ' ';
        for (std::size_t k = 0; k < (md.MinLaenge - 20) / 5; ++k) r.Puffer += wert;
        r.Text = r.Puffer;
        r.Typ = ' ';
    }
    if (SpaltenVonBis(r.Text, 10, 13) == "9999") {
        r.Fortsetzung = true;
        return;
    }
    // The year with its four digits, as every reader of the format takes it.
    TDatumZeit d{};
    if (const int e = r.Lesen.Lies(r.Text, nr, d)) {
        r.Hinweis = r.Lesen.Meldung();
        return fehler(e);
    }
    r.Minute = r.Lesen.Minute();
    std::int64_t minute = r.Minute;
    if (r.Typ == 'N') {
        // The day's end.
        minute += 1440 - (d.Stunde * 60 + d.Minute);
        d.Stunde = 24;
        d.Minute = 0;
    }
    r.Mitternacht = (d.Stunde == 0 || d.Stunde == 24) && d.Minute == 0;
    // The rain-day form names the same second.
    r.Zeit = (minute - kMinute1948) * kMinute;
}

// A line refused for its time or its place in the order: it ends a reader
// with its line message, also an end line.
void ZeilenFehler(TMDZeile& r, int fehler, const std::string& text) {
    r.Ende = false;
    r.Fehler = fehler;
    r.Meldung = true;
    r.Hinweis = text;
}

class TMDLeser {
public:
    TMDLeser(const TMDDaten& md, TSek ueberspringenVor, const TLeseZustand& z)
        : md_(md), vor_(ueberspringenVor), z(z) {}

    // Steps 5 to 10 of a line; false when this reader reads no further line.
    template <class S>
    bool Zeile(const TMDZeile& r, std::uint64_t nr, S& s) {
        if (r.Ende) {
            // The dry intervals up to the end line's time are data, not the
            // end: the end mark goes to the interval the data end in.
            if (r.EndeZeit) {
                s.Schritte(r.Zeit, z.Luecke);
                if (!s.Voll()) s.Addiere(r.Zeit, 0, false);
            }
            ende.Ende = true;
            return false;
        }
        if (r.Fehler != 0) {
            ende.Fehler = r.Fehler;
            ende.Meldung = r.Meldung;
            ende.Zeile = nr;
            ende.Text = r.Hinweis;
            return false;
        }
        const TSek spanne = TSek{md_.Intervall} * md_.Werte * kMinute;
        if (!r.Fortsetzung) {
            z.Satz = r.Zeit;
            if (r.Typ == 'A') {
                s.SchritteBis(z.Satz, z.Luecke);
                if (s.Voll()) return false;
                z.Luecke = true;
                z.Satz += r.Mitternacht ? kTag : spanne;
            } else if (r.Typ != 'S') {
                z.Luecke = false;
            }
            s.Zeit(z.Satz + spanne);
            // Intensity: a line that ends before the strip shows nothing.
            if (z.Satz + spanne < vor_) return true;
        }
        const std::string_view t = r.Text;
        std::size_t laenge = t.size();
        std::size_t von = 20;
        for (;;) {
            z.Satz += TSek{md_.Intervall} * kMinute;
            double w = 0;
            if (laenge > 21 && !WertFeld(t.substr(von, std::min<std::size_t>(5, laenge - 20)), w)) {
                ende.Fehler = kFehlerMDWert;
                ende.Ende = true;
                ende.Zeile = nr;
                return false;
            }
            if (laenge > 20) {
                laenge = laenge >= 25 ? laenge - 5 : 20;
                von += 5;
            }
            const bool verbraucht = laenge < 24;
            s.Schritte(z.Satz, z.Luecke);
            if (w < 0) {
                w = 0;
                if (r.Typ == 'S') z.Luecke = true;
            } else {
                z.Luecke = false;
            }
            s.Addiere(z.Satz, w, true);
            if (s.Voll()) return false;
            if (verbraucht) return true;
        }
    }

    template <class S>
    void Dateiende(S&) {
        ende.Ende = true;
    }

private:
    const TMDDaten& md_;
    TSek vor_;

public:
    TLeseZustand z;
    TLeseEnde ende;
};

class TEDLeser {
public:
    explicit TEDLeser(const TLeseZustand& z) : z(z) {}

    template <class S>
    bool Zeile(std::string_view t, std::uint64_t nr, bool letzte, S& s) {
        auto fehler = [&](int f) {
            ende.Fehler = f;
            ende.Meldung = true;
            ende.Zeile = nr;
            return false;
        };
        if (IsTagesKopf(kEDFormat, t)) {
            TDatumZeit k{};
            if (int e = LiesKopfZeit(kEDFormat, t, k)) return fehler(e);
            if (!IsDatumOk(k)) return fehler(kFehlerDatum);
            if (!IsZeitOk(k)) return fehler(kFehlerZeit);
            z.Kopf = true;
            z.KopfTag = DiaSekunde(TDatumZeit{k.Tag, k.Monat, k.Jahr, 0, 0, 0});
            z.Vorher = 0;
            z.VorZeit = z.KopfTag + k.Stunde * kStunde + k.Minute * kMinute;
            // The last line of the file: its day runs to 31:30.
            z.Satz = letzte ? z.KopfTag + kEDESEndeStunde * kStunde + kEDESEndeMinute * kMinute : z.VorZeit;
            if (!Satz(z.Satz, 0, false, s)) return false;
            if (letzte) {
                ende.Ende = true;
                return false;
            }
            return true;
        }
        const std::size_t laenge = t.size();
        std::size_t pos = kEDFormat.ErsteGruppe;
        // The line's date, read with its first group: the header's date or,
        // for the morning hours, the next.
        bool datum = false;
        std::int64_t tage = 0;
        for (;;) {
            if (laenge <= pos) {
                // No group (left): nothing read.
                if (!Satz(z.Satz, 0, false, s)) return false;
                if (letzte) {
                    ende.Ende = true;
                    return false;
                }
                return true;
            }
            TDatumZeit g{};
            if (!datum) {
                if (int e = LiesZeilenDatum(kEDFormat, t, g)) return fehler(e);
                if (!z.Kopf || !IsEDESDatumOk(g)) return fehler(kFehlerDatum);
                tage = (DiaSekunde(TDatumZeit{g.Tag, g.Monat, g.Jahr, 0, 0, 0}) - z.KopfTag) / kTag;
                if (!IsMesstagDatum(tage)) return fehler(kFehlerDatum);
                datum = true;
            }
            std::int32_t wert = 0;
            if (int e = LiesGruppe(t, pos, g, wert)) return fehler(e);
            if (!IsZeitOk(g)) return fehler(kFehlerZeit);
            if (!IsImMesstag(tage, g.Stunde, g.Minute)) return fehler(kFehlerDatum);
            const TSek zeit = z.KopfTag + tage * kTag + g.Stunde * kStunde + g.Minute * kMinute;
            const double w = wert;
            if (WertArt(kEDFormat, w) == TEDESWertArt::Marke) {
                // An outage mark, a negative one too: no rain, the reading
                // stays.
                z.VorZeit = zeit;
                if (!Satz(zeit, 0, true, s)) return false;
            } else if (w < z.Vorher) {
                // A falling reading: no rain; the next rise counts from it.
                z.Vorher = w;
                z.VorZeit = zeit;
                if (!Satz(zeit, 0, true, s)) return false;
            } else {
                // A rise within 2..14 minutes goes one minute at a time.
                for (;;) {
                    const TSek minuten = (zeit - z.VorZeit) / kMinute;
                    if (!(w > z.Vorher && minuten > 1 && minuten < 15)) break;
                    const double anteil = (w - z.Vorher) / static_cast<double>(minuten);
                    z.Vorher += anteil;
                    z.VorZeit += kMinute;
                    if (!Satz(z.VorZeit, anteil, true, s)) return false;
                }
                const double zuwachs = w - z.Vorher;
                z.Vorher = w;
                z.VorZeit = zeit;
                if (!Satz(zeit, zuwachs, true, s)) return false;
            }
            pos += kEDESGruppe;
            if (letzte && laenge <= pos) {
                ende.Ende = true;
                return false;
            }
            if (!letzte && laenge < pos + 2) return true;
        }
    }

    template <class S>
    void Dateiende(S&) {
        ende.Ende = true;
    }

    TLeseZustand z;
    TLeseEnde ende;

private:
    template <class S>
    bool Satz(TSek t, double zuwachs, bool satz, S& s) {
        z.Satz = t;
        s.Schritte(t, false);
        s.Addiere(t, zuwachs, satz);
        return !s.Voll();
    }
};

class TSMLeser {
public:
    TSMLeser(TSek ueberspringenVor, const TLeseZustand& z) : vor_(ueberspringenVor), z(z) {}

    template <class S>
    bool Zeile(std::string_view t, std::uint64_t nr, bool letzte, S& s) {
        auto fehler = [&](int f, bool meldung) {
            ende.Fehler = f;
            ende.Meldung = meldung;
            ende.Ende = !meldung;
            ende.Zeile = nr;
            return false;
        };
        // Shorter lines, empty ones among them, are passed over.
        if (t.size() < 76) return Letzte(letzte);
        if (t.size() <= 79 && !letzte) return fehler(kFehlerKurz, true);
        TDatumZeit d{};
        if (!GanzOhneBlanks(SpaltenVonBis(t, 6, 7), d.Tag) ||
            !GanzOhneBlanks(SpaltenVonBis(t, 9, 10), d.Monat) ||
            !GanzOhneBlanks(SpaltenVonBis(t, 14, 15), d.Jahr))
            return fehler(kFehlerDatum, true);
        if (!GanzOhneBlanks(SpaltenVonBis(t, 19, 20), d.Stunde)) return fehler(kFehlerZeit, true);
        if (!IsDatumOk(d)) return fehler(kFehlerDatum, true);
        if (!IsZeitOk(d)) return fehler(kFehlerZeit, true);
        z.Satz = DiaSekunde(d);
        s.Zeit(z.Satz + kStunde);
        // Intensity: an hour that ends before the strip shows nothing.
        if (z.Satz + kStunde < vor_) return Letzte(letzte);
        std::size_t laenge = t.size();
        std::size_t von = 20;
        while (laenge > 20) {
            z.Satz += 5 * kMinute;
            double w = 0;
            if (!WertFeld(t.substr(von, std::min<std::size_t>(5, laenge - 20)), w))
                return fehler(kFehlerSMWert, false);
            laenge = laenge >= 25 ? laenge - 5 : 20;
            von += 5;
            const bool verbraucht = laenge < 25;
            s.Schritte(z.Satz, false);
            s.Addiere(z.Satz, w, true);
            if (s.Voll()) return false;
            if (verbraucht) break;
        }
        return Letzte(letzte);
    }

    template <class S>
    void Dateiende(S&) {
        ende.Ende = true;
    }

private:
    bool Letzte(bool letzte) {
        if (!letzte) return true;
        ende.Ende = true;
        return false;
    }
    TSek vor_;

public:
    TLeseZustand z;
    TLeseEnde ende;
};

// A line cut at kMaxZeile ends a reader with its kind's error for a line of
// the wrong length (ED: a group that does not read) and the line message; no
// reader reads on past it.
template <class L>
void ZuLang(L& leser, std::uint64_t nr) {
    leser.ende.Fehler = std::is_same_v<L, TEDLeser> ? kFehlerZahl : kFehlerKurz;
    leser.ende.Meldung = true;
    leser.ende.Ende = false;
    leser.ende.Zeile = nr;
}

// ---------------------------------------------------------------- the file

// Size, time and identity: a file that changed is indexed anew.
struct TDateiStand {
    bool Da = false;
    std::int64_t Groesse = 0, Sek = 0, NSek = 0;
    std::uint64_t Geraet = 0, Knoten = 0;
    bool operator==(const TDateiStand&) const = default;
};

TDateiStand DateiStandVon(const std::string& datei) {
    TDateiStand s;
    struct stat st;
    if (::stat(datei.c_str(), &st) != 0) return s;
    s.Da = true;
    s.Groesse = st.st_size;
    s.Sek = st.st_mtim.tv_sec;
    s.NSek = st.st_mtim.tv_nsec;
    s.Geraet = st.st_dev;
    s.Knoten = st.st_ino;
    return s;
}

// Offset of the last line that holds more than blanks, read from the end
// (a line ends at CR LF, LF or a lone CR, as TextReader splits); -1 when
// there is none, or when that line is longer than any line the readers take.
std::int64_t LetzteZeileOffset(const std::string& datei) {
    const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct Schliessen {
        int fd;
        ~Schliessen() { ::close(fd); }
    } schliessen{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    constexpr off_t kStueck = 1 << 16;
    std::vector<char> puffer(static_cast<std::size_t>(kStueck));
    off_t inhalt = -1;   // the last character above a blank
    for (off_t bis = st.st_size; bis > 0;) {
        const off_t von = std::max<off_t>(0, bis - kStueck);
        const auto n = ::pread(fd, puffer.data(), static_cast<std::size_t>(bis - von), von);
        if (n != bis - von) return -1;
        for (std::size_t i = static_cast<std::size_t>(n); i-- > 0;) {
            const unsigned char c = static_cast<unsigned char>(puffer[i]);
            if (inhalt < 0) {
                if (c > 32) inhalt = von + static_cast<off_t>(i);
            } else if (c == '\n' || c == '\r') {
                return von + static_cast<off_t>(i) + 1;
            }
        }
        bis = von;
        if (inhalt >= 0 && inhalt - bis > static_cast<off_t>(kMaxZeile)) return -1;
    }
    return inhalt >= 0 ? 0 : -1;
}

}  // namespace

// ---------------------------------------------------------------- the index

struct TDiaStreifen::TIndex {
    TDateiStand Stand;
    std::int32_t Regenpause = -1;
    TDiaDateiArt Art = TDiaDateiArt::Keine;
    int Fehler = 0;
    TDatumZeit Anfang{}, Ende{};
    TMDDaten MD;
    int KopfFehler = 0;            // MD line 2: 36 or 22, 31 or 32 for its stamps
    std::string KopfText;          // MD: what is wrong with a stamp of line 2
    // MD: the first line whose time the order of the file refuses (the index
    // reads every line once; a strip stops there as at any faulty line).
    int FolgeFehler = 0;
    std::uint64_t FolgeZeile = 0;
    std::string FolgeText;
    double Teiler = 10;
    TSek Spanne = kMinute;         // of one record, for the event's start
    std::int64_t LetzteZeile = -1; // offset of the last non-blank line
    double Summe = 0;
    int SummenFehler = 0;
    std::uint64_t Zeilen = 0;

    struct TMarke {
        std::uint64_t Offset = 0, Zeile = 0;
        TSek MaxZeit = kNie;
        bool VollOk = true, LeerOk = true;   // a reader of all lines / of no line before the strip
        TLeseZustand Voll, Leer;
        double Wert = 0;                     // the sum line
        TSek LetzterRegen = 0;
        TEreignisZustand Ereignis;
    };
    std::vector<TMarke> Marken;   // Marken[0]: the first data line

    void Baue(const std::string& datei, std::int32_t pause, std::uint64_t abstand);

    // A line of a strip's read: the fault the index found in it, if any.
    void Folge(std::uint64_t nr, TMDZeile& r) const {
        if (nr == FolgeZeile && FolgeFehler != 0) ZeilenFehler(r, FolgeFehler, FolgeText);
    }

    // The last mark a pass from start may begin at.
    const TMarke& MarkeVor(TSek start, bool voll) const {
        std::size_t i = Marken.size();
        auto passt = [&](const TMarke& m) { return m.MaxZeit < start && (voll ? m.VollOk : m.LeerOk); };
        while (i > 1 && !passt(Marken[i - 1])) --i;
        return Marken[i - 1];
    }
};

namespace {

// Reads lines from a byte offset: the line, its number, and whether it is
// the file's last line that holds more than blanks.
class TZeilen {
public:
    TZeilen(TextReader& r, std::int64_t letzte) : r_(r), letzte_(letzte) {}
    bool Naechste(std::string& zeile, std::uint64_t& nr, bool& letzte, std::uint64_t& offset) {
        offset = r_.Offset();
        if (!r_.ReadLine(zeile)) return false;
        nr = r_.LineNumber();
        letzte = static_cast<std::int64_t>(offset) == letzte_;
        return true;
    }
    // The line was cut at kMaxZeile: no line of any kind. A reader answers it
    // with its error, so the rest of it is never read.
    bool ZuLang() const { return r_.LineTooLong(); }

private:
    TextReader& r_;
    std::int64_t letzte_;
};

// A line as the kind's reader takes it: MD and SM with control characters as
// blanks, all right-trimmed.
std::string_view Vorbereitet(std::string& zeile, TDiaDateiArt art) {
    if (art != TDiaDateiArt::ED) CtrlToBlankInPlace(zeile);
    std::size_t n = zeile.size();
    while (n > 0 && static_cast<unsigned char>(zeile[n - 1]) <= 32) --n;
    return std::string_view(zeile.data(), n);
}

// Opens the file at the first data line of an MD file (after its comment
// lines) or of an ED (line 1) or SM file (after three header lines).
bool Oeffne(TextReader& r, const std::string& datei, TDiaDateiArt art, const TMDDaten& md) {
    if (!r.Open(datei)) return false;
    r.SetMaxLineLength(kMaxZeile);
    const int kopf =
        art == TDiaDateiArt::MD ? 2 + md.Kommentare : art == TDiaDateiArt::SM ? kSMKopfZeilen : 0;
    std::string z;
    for (int i = 0; i < kopf; ++i) {
        if (!r.ReadLine(z)) break;
        if (r.LineTooLong()) return false;
    }
    return true;
}

}  // namespace

void TDiaStreifen::TIndex::Baue(const std::string& datei, std::int32_t pause, std::uint64_t abstand) {
    *this = TIndex{};
    Stand = DateiStandVon(datei);
    Regenpause = pause;

    // The kind: the period readers in the order ED, ES, MD, SM.
    int mdFehler = 0, smFehler = 0;
    TMDZeitPruefung zeiten;   // MD: the lines' times and order
    if (ReadEDZeitraum(datei, Anfang, Ende)) {
        Art = TDiaDateiArt::ED;
    } else if (ReadESZeitraum(datei, Anfang, Ende)) {
        Art = TDiaDateiArt::ES;
    } else if (ReadMDZeitraum(datei, Anfang, Ende, mdFehler)) {
        Art = TDiaDateiArt::MD;
    } else if (ReadSMZeitraum(datei, Anfang, Ende, smFehler)) {
        Art = TDiaDateiArt::SM;
    } else {
        // The error of the kind the file claims to be; a stamp of MD line 2
        // is named with its line.
        const bool md = IsMDDatei(datei);
        Fehler = md ? mdFehler : smFehler;
        if (md && (mdFehler == kFehlerDatum || mdFehler == kFehlerZeit)) KopfText = MDKopfZeitMeldung(datei);
        return;
    }
    if (Art == TDiaDateiArt::ES) return;

    if (Art == TDiaDateiArt::MD) {
        TextReader r;
        std::string z;
        if (!r.Open(datei) || !r.ReadLine(z) || !r.ReadLine(z)) z.clear();
        CtrlToBlankInPlace(z);
        std::int32_t iv = 0, aufloesung = 0;
        if (!GanzOhneBlanks(SpaltenVonBis(z, 21, 25), iv) || iv < 1) {
            KopfFehler = kFehlerIntervall;
            return;
        }
        if (!MDKopfAufloesung(z, aufloesung) || !MDKopfKommentare(z, MD.Kommentare)) {
            KopfFehler = kFehlerMDWert;
            return;
        }
        MD.Intervall = iv;
        const bool zehn = iv == 2 || iv == 3;
        MD.Werte = zehn ? 10 : 12;
        MD.MinLaenge = zehn ? 70 : 80;
        MD.Teiler = aufloesung;
        Teiler = aufloesung;
        Spanne = TSek{iv} * kMinute;
        if (const int e = zeiten.Kopf(z, iv, MD.Werte)) {
            KopfFehler = e;
            KopfText = zeiten.Meldung();
            return;
        }
    } else if (Art == TDiaDateiArt::SM) {
        Teiler = 1000;
        Spanne = 5 * kMinute;
    } else {
        Teiler = 10;
        Spanne = kMinute;
    }
    LetzteZeile = LetzteZeileOffset(datei);

    TextReader r;
    if (!Oeffne(r, datei, Art, MD)) return;   // no mark: the strip stays empty
    TMarke m;
    m.Offset = r.Offset();
    m.Zeile = r.LineNumber();
    Marken.push_back(m);

    const TSek p = TSek{pause} * kMinute;
    TIndexSenke senke(p, Spanne);
    TZeitSenke leerSenke(senke.maxZeit);
    const TLeseZustand start{};
    TMDLeser mdVoll(MD, kNie, start), mdLeer(MD, kImmer, start);
    TEDLeser ed(start);
    TSMLeser smVoll(kNie, start), smLeer(kImmer, start);
    bool voll = true, leer = Art != TDiaDateiArt::ED;
    TMDZeile mdZeile;

    TZeilen zeilen(r, LetzteZeile);
    std::string zeile;
    std::uint64_t nr = 0, offset = 0;
    bool letzte = false;
    std::uint64_t naechsteMarke = m.Offset + abstand;
    while ((voll || leer) && zeilen.Naechste(zeile, nr, letzte, offset)) {
        if (zeilen.ZuLang()) {
            if (voll) {
                switch (Art) {
                    case TDiaDateiArt::MD: ZuLang(mdVoll, nr); break;
                    case TDiaDateiArt::SM: ZuLang(smVoll, nr); break;
                    default: ZuLang(ed, nr); break;
                }
            }
            break;
        }
        if (offset >= naechsteMarke) {
            naechsteMarke = offset + abstand;
            TMarke k;
            k.Offset = offset;
            k.Zeile = nr - 1;
            k.MaxZeit = senke.maxZeit;
            k.VollOk = voll;
            k.LeerOk = leer;
            switch (Art) {
                case TDiaDateiArt::MD: k.Voll = mdVoll.z; k.Leer = mdLeer.z; break;
                case TDiaDateiArt::SM: k.Voll = smVoll.z; k.Leer = smLeer.z; break;
                default: k.Voll = k.Leer = ed.z; k.LeerOk = voll; break;
            }
            k.Wert = senke.wert;
            k.LetzterRegen = senke.letzterRegen;
            k.Ereignis = senke.ereignis;
            Marken.push_back(k);
        }
        const std::string_view t = Vorbereitet(zeile, Art);
        switch (Art) {
            case TDiaDateiArt::MD:
                ZerlegeMD(t, MD, nr, mdZeile);
                if (mdZeile.Fehler == 0 && t.size() >= 20 && SpaltenVonBis(t, 10, 13) != "9999") {
                    // Every dated line, the end line too, in the order of the file.
                    TDatumZeit d;
                    const int e = mdZeile.Ende
                                      ? zeiten.Zeile(t, 'E', 0, nr, d)
                                      : zeiten.Folge(mdZeile.Minute, t[19], MDZeilenWerte(t.size()), nr);
                    if (e != 0) {
                        FolgeFehler = e;
                        FolgeZeile = nr;
                        FolgeText = zeiten.Meldung();
                        ZeilenFehler(mdZeile, e, FolgeText);
                    }
                }
                if (voll) voll = mdVoll.Zeile(mdZeile, nr, senke);
                if (leer) leer = mdLeer.Zeile(mdZeile, nr, leerSenke);
                break;
            case TDiaDateiArt::SM:
                if (voll) voll = smVoll.Zeile(t, nr, letzte, senke);
                if (leer) leer = smLeer.Zeile(t, nr, letzte, leerSenke);
                break;
            default:
                voll = ed.Zeile(t, nr, letzte, senke);
                break;
        }
    }
    Zeilen = r.LineNumber();
    Summe = senke.summe / Teiler;
    switch (Art) {
        case TDiaDateiArt::MD: SummenFehler = mdVoll.ende.Fehler; break;
        case TDiaDateiArt::SM: SummenFehler = smVoll.ende.Fehler; break;
        default: SummenFehler = ed.ende.Fehler; break;
    }
}

// ---------------------------------------------------------------- strip

TDiaStreifen::TDiaStreifen(std::uint64_t markenAbstand)
    : markenAbstand_(std::max<std::uint64_t>(1, markenAbstand)) {}
TDiaStreifen::~TDiaStreifen() = default;
TDiaStreifen::TDiaStreifen(TDiaStreifen&&) noexcept = default;
TDiaStreifen& TDiaStreifen::operator=(TDiaStreifen&&) noexcept = default;

void TDiaStreifen::SetDatei(const std::string& datei) {
    if (datei == datei_) return;
    datei_ = datei;
    index_.reset();
}

TDiaStreifen::TIndex& TDiaStreifen::Index(std::int32_t regenpause) {
    if (!index_ || index_->Regenpause != regenpause || !(index_->Stand == px::DateiStandVon(datei_))) {
        if (!index_) index_ = std::make_unique<TIndex>();
        index_->Baue(datei_, regenpause, markenAbstand_);
        ++stand_;
    }
    return *index_;
}

namespace {

// A strip's file as its messages name it: Windows-1252, shortened to what
// the message box shows.
std::string KurzName(const std::string& datei) { return KurzPfad(AnsiPfad(datei), 60); }

}  // namespace

std::string IntervallWarnungText(const std::string& datei) {
    return "Intervallbreite kleiner als in\r" + KurzName(datei) + "\r\r";
}

namespace {

// One pass of a strip: its reader and its intervals.
template <class L>
struct TPass {
    L Leser;
    TDiaLauf Lauf;
    std::uint64_t Ab;     // offset of its first line
    std::uint64_t Zeile;  // lines before it
    bool Aktiv = false;   // the lines have reached its mark
    bool Weiter = true;   // reads further lines
};

void Meldungen(const TLeseEnde& e, const std::string& datei, std::vector<TDiaMeldung>& m) {
    if (e.Fehler == 0) return;
    if (e.Meldung)
        m.push_back({TDiaMeldung::TArt::Box, e.Text + LeseFehlerTextAnsi(e.Zeile, KurzName(datei)), 0});
    m.push_back({TDiaMeldung::TArt::Fehler, {}, e.Fehler});
}

}  // namespace

TDiaStreifenDaten TDiaStreifen::Lies(const TDiaLeseAuftrag& a) {
    TDiaStreifenDaten d;
    TIndex& ix = Index(a.Regenpause);
    d.Art = ix.Art;
    if (ix.Art == TDiaDateiArt::Keine) {
        d.NichtGefunden = true;
        d.Fehler = ix.Fehler;
        if (!ix.KopfText.empty())
            d.Meldungen.push_back({TDiaMeldung::TArt::Box, ix.KopfText + LeseFehlerTextAnsi(2, KurzName(datei_)), 0});
        if (ix.Fehler != 0) d.Meldungen.push_back({TDiaMeldung::TArt::Fehler, {}, ix.Fehler});
        return d;
    }
    d.Erkannt = true;
    d.DateiAnfang = ix.Anfang;
    d.DateiEnde = ix.Ende;
    if (ix.Art == TDiaDateiArt::ES) {
        d.Fehler = kFehlerES;
        d.Meldungen.push_back({TDiaMeldung::TArt::Box, kESText, 0});
        d.Meldungen.push_back({TDiaMeldung::TArt::Fehler, {}, kFehlerES});
        return d;
    }
    if (ix.KopfFehler == kFehlerDatum || ix.KopfFehler == kFehlerZeit) {
        // A stamp of line 2 is no time: named as any faulty line.
        d.Fehler = ix.KopfFehler;
        d.Meldungen.push_back({TDiaMeldung::TArt::Box, ix.KopfText + LeseFehlerTextAnsi(2, KurzName(datei_)), 0});
        d.Meldungen.push_back({TDiaMeldung::TArt::Fehler, {}, ix.KopfFehler});
        return d;
    }
    if (ix.KopfFehler != 0) {
        // Line 2 unusable: the strip stays empty, with one message.
        d.Fehler = ix.KopfFehler;
        d.Meldungen.push_back({TDiaMeldung::TArt::Box,
                               ix.KopfFehler == kFehlerIntervall
                                   ? IntervallWarnungText(datei_)
                                   : "Formatfehler in Zeile 2 von:\r" + KurzName(datei_) + "\r\r",
                               0});
        return d;
    }
    const std::int32_t breiteMin = std::max<std::int32_t>(1, a.Intervallbreite);
    if ((ix.Art == TDiaDateiArt::MD && breiteMin < ix.MD.Intervall) ||
        (ix.Art == TDiaDateiArt::SM && breiteMin < kSMWertMinuten))
        d.Meldungen.push_back({TDiaMeldung::TArt::IntervallWarnung, IntervallWarnungText(datei_), 0});
    if (ix.Marken.empty()) return d;   // the file could not be opened

    const TSek start = DiaSekunde(a.Start);
    const TSek breite = TSek{breiteMin} * kMinute;
    const TSek pause = TSek{a.Regenpause} * kMinute;
    d.MitSumme = a.Grafiktyp == kGrafikSumme || a.Grafiktyp == kGrafikBeides;
    d.MitIntensitaet = a.Grafiktyp != kGrafikSumme;

    // The passes share the reading: the sum line first, then the bars.
    auto bereite = [&](bool summe, auto&& macheLeser) {
        const TIndex::TMarke& m = a.VomAnfang ? ix.Marken.front() : ix.MarkeVor(start, summe);
        const bool erste = &m == &ix.Marken.front();
        TDiaLauf lauf(summe, start, breite, pause, ix.Teiler);
        if (summe && !erste) lauf.SetzeSumme(m.Wert, m.LetzterRegen);
        const TLeseZustand z = erste ? TLeseZustand{} : (summe ? m.Voll : m.Leer);
        return TPass<std::decay_t<decltype(macheLeser(z, summe))>>{macheLeser(z, summe), lauf, m.Offset,
                                                                   m.Zeile};
    };
    auto lies = [&](auto& passe) {
        TextReader r;
        if (!r.Open(datei_)) return;
        r.SetMaxLineLength(kMaxZeile);
        std::uint64_t ab = passe[0].Ab, zeileAb = passe[0].Zeile;
        for (auto& p : passe)
            if (p.Ab < ab) {
                ab = p.Ab;
                zeileAb = p.Zeile;
            }
        if (!r.Seek(ab, zeileAb)) return;
        TZeilen zeilen(r, ix.LetzteZeile);
        std::string zeile;
        std::uint64_t nr = 0, offset = 0;
        bool letzte = false;
        TMDZeile mdZeile;
        for (;;) {
            bool weiter = false;
            for (auto& p : passe) weiter = weiter || p.Weiter;
            if (!weiter) break;
            if (!zeilen.Naechste(zeile, nr, letzte, offset)) {
                for (auto& p : passe)
                    if (p.Weiter) {
                        p.Leser.Dateiende(p.Lauf);
                        p.Weiter = false;
                    }
                break;
            }
            if (zeilen.ZuLang()) {
                for (auto& p : passe)
                    if (p.Weiter) {
                        ZuLang(p.Leser, nr);
                        p.Weiter = false;
                    }
                break;
            }
            for (auto& p : passe)
                if (offset == p.Ab) p.Aktiv = true;
            const std::string_view t = Vorbereitet(zeile, ix.Art);
            bool zerlegt = false;
            for (auto& p : passe) {
                if (!p.Aktiv || !p.Weiter) continue;
                if constexpr (std::is_same_v<decltype(p.Leser), TMDLeser>) {
                    if (!zerlegt) {
                        ZerlegeMD(t, ix.MD, nr, mdZeile);
                        ix.Folge(nr, mdZeile);
                    }
                    zerlegt = true;
                    p.Weiter = p.Leser.Zeile(mdZeile, nr, p.Lauf);
                } else {
                    (void)zerlegt;
                    p.Weiter = p.Leser.Zeile(t, nr, letzte, p.Lauf);
                }
            }
        }
    };
    auto ergebnis = [&](auto& passe) {
        for (auto& p : passe) {
            const TLeseEnde& e = p.Leser.ende;
            // After a line message the data did not end: no end mark.
            p.Lauf.Fuelle(e.Ende, p.Leser.z.Luecke);
        }
        std::size_t i = 0;
        if (d.MitSumme) {
            d.Summe = passe[i].Lauf.Reihe;
            Meldungen(passe[i].Leser.ende, datei_, d.Meldungen);
            d.Fehler = passe[i].Leser.ende.Fehler;
            ++i;
        }
        if (d.MitIntensitaet) {
            d.Intensitaet = passe[i].Lauf.Reihe;
            Meldungen(passe[i].Leser.ende, datei_, d.Meldungen);
            d.Fehler = passe[i].Leser.ende.Fehler;
        }
    };
    auto laufe = [&](auto&& macheLeser) {
        using P = decltype(bereite(true, macheLeser));
        std::vector<P> passe;
        if (d.MitSumme) passe.push_back(bereite(true, macheLeser));
        if (d.MitIntensitaet) passe.push_back(bereite(false, macheLeser));
        lies(passe);
        ergebnis(passe);
    };
    switch (ix.Art) {
        case TDiaDateiArt::MD:
            laufe([&](const TLeseZustand& z, bool summe) {
                return TMDLeser(ix.MD, summe ? kNie : start, z);
            });
            break;
        case TDiaDateiArt::SM:
            laufe([&](const TLeseZustand& z, bool summe) { return TSMLeser(summe ? kNie : start, z); });
            break;
        default:
            laufe([&](const TLeseZustand& z, bool) { return TEDLeser(z); });
            break;
    }
    return d;
}

TDiaEreignis TDiaStreifen::Read_1Hoehe(const TDatumZeit& intervallStart, std::int32_t intervallbreite,
                                       std::int32_t regenpause, const TDatumZeit& aktStart, int fehler,
                                       bool vomAnfang) {
    const TSek anfang = DiaSekunde(intervallStart);
    const TSek ende = anfang + TSek{std::max<std::int32_t>(1, intervallbreite)} * kMinute;
    TDiaEreignis e;
    e.Beginn = DiaKalender(anfang);
    e.Schluss = DiaKalender(ende);
    if (fehler != 0) return e;
    TIndex& ix = Index(regenpause);
    if (ix.Art == TDiaDateiArt::ES) {
        Beep(0);
        return e;
    }
    if (ix.Art == TDiaDateiArt::Keine || ix.KopfFehler != 0 || ix.Marken.empty()) return e;

    const TSek akt = DiaSekunde(aktStart);
    const TIndex::TMarke& m = vomAnfang ? ix.Marken.front() : ix.MarkeVor(anfang, true);
    const bool erste = &m == &ix.Marken.front();
    TEreignisZustand z{0, akt, akt};
    if (!erste) z = m.Ereignis;
    TAbfrage abfrage(anfang, ende, TSek{regenpause} * kMinute, ix.Spanne, z);
    TLeseZustand lz = erste ? TLeseZustand{} : m.Voll;

    TextReader r;
    if (!r.Open(datei_)) return e;
    r.SetMaxLineLength(kMaxZeile);
    if (!r.Seek(m.Offset, m.Zeile)) return e;
    TZeilen zeilen(r, ix.LetzteZeile);
    std::string zeile;
    std::uint64_t nr = 0, offset = 0;
    bool letzte = false;
    TMDLeser md(ix.MD, kNie, lz);
    TEDLeser ed(lz);
    TSMLeser sm(kNie, lz);
    TMDZeile mdZeile;
    bool weiter = true;
    while (weiter && zeilen.Naechste(zeile, nr, letzte, offset)) {
        if (zeilen.ZuLang()) break;
        const std::string_view t = Vorbereitet(zeile, ix.Art);
        switch (ix.Art) {
            case TDiaDateiArt::MD:
                ZerlegeMD(t, ix.MD, nr, mdZeile);
                ix.Folge(nr, mdZeile);
                weiter = md.Zeile(mdZeile, nr, abfrage);
                break;
            case TDiaDateiArt::SM: weiter = sm.Zeile(t, nr, letzte, abfrage); break;
            default: weiter = ed.Zeile(t, nr, letzte, abfrage); break;
        }
    }

    const double wert = abfrage.Wert() / ix.Teiler;
    if (wert <= 0) return e;
    const TEreignisZustand& ez = abfrage.Zustand();
    TSek schluss = abfrage.Gestoppt() ? abfrage.Schluss() : akt;
    if (ez.Beginn > schluss || schluss <= ende) schluss = ez.Letzter;
    e.Wert = wert;
    e.Summe = ez.Summe / ix.Teiler;
    e.Beginn = DiaKalender(ez.Beginn);
    e.Schluss = DiaKalender(schluss);
    return e;
}

TDiaDateiInfo TDiaStreifen::Info(std::int32_t regenpause) {
    TIndex& ix = Index(regenpause);
    TDiaDateiInfo i;
    i.Art = ix.Art;
    i.Fehler = ix.KopfFehler != 0 ? ix.KopfFehler : ix.Art == TDiaDateiArt::ES ? kFehlerES : ix.Fehler;
    i.Anfang = ix.Anfang;
    i.Ende = ix.Ende;
    i.Summe = ix.Summe;
    i.LeseFehler = ix.SummenFehler;
    i.Zeilen = ix.Zeilen;
    i.Marken = ix.Marken.size();
    return i;
}

}  // namespace px
