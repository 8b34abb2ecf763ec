/*
 * Turns a table of hand-typed rows (date, time and value as text) into an MD file. The cell
 * readers clean and check one text each, and LiesHandZeile joins them into one row. Display texts,
 * the count of incomplete rows and the conversion share these readers, so they agree on what is
 * readable. ConvertHandToMD gathers the readable rows, sorts them by time, derives the span and
 * only then creates the target. WriteMD is then called in a fixed order, mode 1, then 2 or 4 per
 * row, then 3, with one memo carried through the calls.
 */
#include "engines/handmd.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "foundation/mdwriter.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {

// WriteMD's error numbers are returned to the caller unchanged, so both sets must stay equal.
static_assert(kHandFehlerDatum == kWriteMDFehlerDatum);
static_assert(kHandFehlerBreite == kWriteMDFehlerBreite);
static_assert(kHandFehlerZiel == kWriteMDFehlerSchreiben);
static_assert(kHandFehlerUnvollstaendig == kWriteMDFehlerUnvollstaendig);

namespace {

// The number of 1..maxStellen digits that make up s; false for anything else.
bool Ziffern(std::string_view s, std::size_t maxStellen, int& wert) {
    // The length limit also keeps v from overflowing: callers here allow at most 4 digits. On
    // false, wert stays as it was.
    if (s.empty() || s.size() > maxStellen) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    wert = v;
    return true;
}

// The parts of s between the separator, at most maxTeile of them.
bool Teile(std::string_view s, char trenner, std::size_t maxTeile, std::vector<std::string_view>& teile) {
    teile.clear();
    std::size_t von = 0;
    for (;;) {
        const std::size_t p = s.find(trenner, von);
        // Empty parts are kept, so "1..2024" gives three parts and fails later in Ziffern, not
        // here. The parts are views into s, which must outlive them.
        teile.push_back(s.substr(von, p == std::string_view::npos ? std::string_view::npos : p - von));
        if (teile.size() > maxTeile) return false;
        if (p == std::string_view::npos) return true;
        von = p + 1;
    }
}

// Only the first characters of a cleaned cell count.
constexpr std::size_t kDatumZeichen = 10;
constexpr std::size_t kZeitZeichen = 8;
constexpr std::size_t kWertZeichen = 10;

// In a time a comma becomes a point and then a colon, so 7,30 reads as 7:30; the order of the two
// steps matters. What lies beyond the length limit is dropped without an error.
std::string Bereinigt(std::string_view text, bool zeit) {
    std::string s = KommaZuPunkt(DelBlanks(text));
    if (zeit) s = PunktZuDoppelpunkt(s);
    s.resize(std::min(s.size(), zeit ? kZeitZeichen : kDatumZeichen));
    return s;
}

// A sort key of a normalised time: later times give larger keys.
std::tuple<int, int, int, int, int, int> Schluessel(const TDatumZeit& t) {
    return {t.Jahr, t.Monat, t.Tag, t.Stunde, t.Minute, t.Sekunde};
}

bool InJahren(const TDatumZeit& t) { return t.Jahr >= kErstesJahr && t.Jahr <= kLetztesJahr; }

// One readable row, ready for sorting.
struct TBuchung {
    TDatumZeit Zeit;   // normalised: hours 0..23, four-digit year
    double Wert = 0;
};

// Calls WriteMD and keeps the first error.
class TSchreiber {
public:
    TSchreiber(TextWriter& f, TMDMemo& m) : f_(f), m_(m) {}
    int operator()(int modus, const TDatumZeit& zeit, double wert) {
        // After the first error WriteMD is not called again; later calls return that same error.
        if (fehler_ == 0) fehler_ = WriteMD(f_, modus, zeit, wert, m_);
        return fehler_;
    }

private:
    TextWriter& f_;
    TMDMemo& m_;
    int fehler_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------
// Cell checks

bool LiesHandDatum(std::string_view text, TDatumZeit& D) {
    const std::string s = Bereinigt(text, false);
    int tag = 0, monat = 0, jahr = 0;
    std::string_view jahrText;
    std::vector<std::string_view> teile;
    if (s.find('.') == std::string::npos) {
        // 'ddmmyy' and the like: day and month two digits each, the rest the year.
        if (s.size() < 5 || s.size() > 8) return false;
        const std::string_view v(s);
        // A length of 5 to 8 leaves 1 to 4 characters for the year: 010224 is day 1, month 2, year
        // 24.
        jahrText = v.substr(4);
        if (!Ziffern(v.substr(0, 2), 2, tag) || !Ziffern(v.substr(2, 2), 2, monat) ||
            !Ziffern(jahrText, 4, jahr))
            return false;
    } else {
        if (!Teile(s, '.', 3, teile) || teile.size() != 3) return false;
        jahrText = teile[2];
        if (!Ziffern(teile[0], 2, tag) || !Ziffern(teile[1], 2, monat) || !Ziffern(jahrText, 4, jahr))
            return false;
    }
    // The number of digits decides, not the value: "24" is completed, while "0024" stays 24 and
    // fails the range check below.
    if (jahrText.size() <= 2) jahr = CompleteJahr(jahr);
    if (jahr < kErstesJahr || jahr > kLetztesJahr) return false;
    if (monat < 1 || monat > 12 || tag < 1 || tag > MonatsLaenge(monat, jahr)) return false;
    // D is written only after the checks have passed, and its time fields are left alone.
    D.Tag = tag;
    D.Monat = monat;
    D.Jahr = jahr;
    return true;
}

bool LiesHandZeit(std::string_view text, TDatumZeit& D) {
    const std::string s = Bereinigt(text, true);
    std::vector<std::string_view> teile;
    if (!Teile(s, ':', 3, teile)) return false;
    // Parts not typed stay 0, so "7" means 07:00:00.
    int t[3] = {0, 0, 0};
    for (std::size_t i = 0; i < teile.size(); ++i)
        if (!Ziffern(teile[i], 2, t[i])) return false;
    // 24 is accepted as an hour only for the exact end of a day; 24:00:01 is refused. The hour
    // stays 24 here, and LiesHandZeile carries it over.
    const bool tagesEnde = t[0] == 24 && t[1] == 0 && t[2] == 0;
    if ((t[0] > 23 && !tagesEnde) || t[1] > 59 || t[2] > 59) return false;
    D.Stunde = t[0];
    D.Minute = t[1];
    D.Sekunde = t[2];
    return true;
}

bool LiesHandWert(std::string_view text, double& wert) {
    std::string s = KommaZuPunkt(NurZahlZeichen(text));
    s.resize(std::min(s.size(), kWertZeichen));
    double v = 0;
    // Negative numbers pass: ConvertHandToMD treats them as outages or leaves them out.
    if (s.empty() || !ValFloat(s, v) || !std::isfinite(v)) return false;
    wert = v;
    return true;
}

std::string HandDatumText(std::string_view text) {
    TDatumZeit D;
    return LiesHandDatum(text, D) ? DatumText10(D) : std::string();
}

std::string HandZeitText(std::string_view text) {
    TDatumZeit D;
    return LiesHandZeit(text, D) ? ZeitText5(D) : std::string();
}

std::string HandWertText(std::string_view text, char dezimal) {
    double v = 0;
    if (!LiesHandWert(text, v)) return {};
    std::string s = FloatToStrFix(v, 2, 5);
    std::replace(s.begin(), s.end(), '.', dezimal);
    return s;
}

bool LiesHandZeile(const THandZeile& z, TDatumZeit& zeit, double& wert) {
    // Working on copies leaves zeit and wert untouched unless all three cells are readable.
    TDatumZeit t{1, 1, 2000, 0, 0, 0};
    double w = 0;
    if (!LiesHandDatum(z.Datum, t) || !LiesHandZeit(z.Zeit, t) || !LiesHandWert(z.Wert, w)) return false;
    NormalizeDatumZeit(t);   // 24:00 is 00:00 of the next day
    zeit = t;
    wert = w;
    return true;
}

THandLuecken UnvollstaendigeZeilen(const std::vector<THandZeile>& zeilen) {
    THandLuecken l;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const THandZeile& z = zeilen[i];
        // Wholly empty rows are no gaps. A cell holding just a blank is not empty, so its row
        // counts as incomplete.
        if (z.Datum.empty() && z.Zeit.empty() && z.Wert.empty()) continue;
        TDatumZeit t;
        double w = 0;
        if (LiesHandZeile(z, t, w)) continue;
        // Erste is an index from 0 and is set at the first gap only.
        if (l.Anzahl++ == 0) l.Erste = i;
    }
    return l;
}

std::string UnvollstaendigMeldung(std::size_t anzahl, std::size_t nummer) {
    // nummer is printed as given, so a caller with an index from 0 must add 1 to count rows from
    // 1. In the texts below, \xE4 is a one-byte umlaut; the letter after it must not be a hex
    // digit, or it would join the escape.
    const std::string n = std::to_string(anzahl), erste = std::to_string(nummer);
    if (anzahl == 1)
        return "Hinweis:\rDie Tabelle enth\xE4lt 1 unvollst\xE4ndige Zeile (Datum, Zeit, Wert),\r"
               "die nicht konvertiert wird (Zeile " + erste + ").";
    return "Hinweis:\rDie Tabelle enth\xE4lt " + n + " unvollst\xE4ndige Zeilen (Datum, Zeit, Wert),\r"
           "die nicht konvertiert werden (erste: Zeile " + erste + ").";
}

// ---------------------------------------------------------------------------
// Conversion

int ConvertHandToMD(const std::vector<THandZeile>& zeilen, const std::string& ziel,
                    const TMD_Kopf& kopf, const THandOptionen& opt, TUserLink& link,
                    THandErgebnis* ergebnis) {
    THandErgebnis erg;
    // Each return goes through here, so the caller also gets the figures reached before a failure.
    auto fertig = [&](int fehler) {
        if (ergebnis) *ergebnis = erg;
        return fehler;
    };
    if (opt.Intervall < 1) return fertig(kHandFehlerIntervall);

    // 1. The complete rows, in time order; equal times keep the table's order.
    std::vector<TBuchung> buchungen;
    buchungen.reserve(zeilen.size());
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        // Escape is polled at the first row and then every 1024 rows.
        if ((i & 1023) == 0 && link.Abbruch()) return fertig(kHandFehlerAbbruch);
        TBuchung b;
        if (LiesHandZeile(zeilen[i], b.Zeit, b.Wert)) buchungen.push_back(b);
    }
    erg.Zeilen = buchungen.size();
    if (buchungen.empty()) return fertig(kHandFehlerKeineZeile);
    std::stable_sort(buchungen.begin(), buchungen.end(), [](const TBuchung& a, const TBuchung& b) {
        return Schluessel(a.Zeit) < Schluessel(b.Zeit);
    });

    // 2. The span.
    const TDatumZeit& erste = buchungen.front().Zeit;
    const TDatumZeit& letzte = buchungen.back().Zeit;
    // Only the carry of 24:00 can lead past the last year, and after sorting the latest time is
    // enough to check.
    if (!InJahren(letzte)) return fertig(kHandFehlerDatum);   // 31.12.2047 24:00
    // Anfang := the first time minus one interval, which must stay in 1948.
    if (Sekunden1948(erste) < static_cast<std::int64_t>(opt.Intervall) * 60)
        return fertig(kHandFehlerDatum);
    TDatumZeit anfang = erste;
    SubMinuten(opt.Intervall, anfang);
    TDatumZeit ende = letzte;
    // When all rows share one time the span would end at that reading, so it is set to 12
    // intervals from anfang. With 5 minutes and a reading at 10:00 it runs from 09:55 to 10:55.
    if (!IsSpaeter(letzte, erste)) {
        ende = anfang;
        AddMinuten(static_cast<std::int64_t>(opt.Intervall) * 12, ende);
        NormalizeDatumZeit(ende);
    }
    erg.Anfang = anfang;
    erg.Ende = ende;
    // Checked again because the 12 intervals can pass the last year even when the reading does
    // not.
    if (!InJahren(ende)) return fertig(kHandFehlerDatum);
    if (DiffTage(anfang, ende) > kHandMaxTage) return fertig(kHandFehlerZeitraum);

    // 3. The target.
    TextWriter f;
    if (!f.Create(ziel)) return fertig(kHandFehlerZiel);
    TMDMemo memo;
    memo.QuellIntervall = memo.ZielIntervall = opt.Intervall;
    // An interval of 15 still gets 100; from 16 on it is 10.
    memo.Aufloesung = opt.Intervall > 15 ? 10 : 100;
    memo.NullSaetze = opt.NullSaetze;
    memo.Anfang = anfang;
    memo.Ende = ende;
    memo.Station = kopf.Station;
    memo.Name = kopf.Name;
    memo.Zeilen = kopf.Zeilen;
    memo.Kennung = kopf.Kennung;
    memo.X = kopf.X;
    memo.Y = kopf.Y;
    memo.Z = kopf.Z;

    TSchreiber schreibe(f, memo);
    int fehler = schreibe(1, anfang, 0);
    for (std::size_t i = 0; i < buchungen.size() && fehler == 0; ++i) {
        if ((i & 1023) == 0 && link.Abbruch()) {
            fehler = kHandFehlerAbbruch;
            break;
        }
        const TBuchung& b = buchungen[i];
        // Zero is booked like any other value. A negative value without AusfallWerte is written
        // nowhere and raises neither counter, though erg.Zeilen includes it.
        if (b.Wert >= 0) {
            fehler = schreibe(2, b.Zeit, b.Wert);
            ++erg.Gebucht;
        } else if (opt.AusfallWerte) {
            fehler = schreibe(4, b.Zeit, 0);
            ++erg.Ausfaelle;
        }
    }
    // A row left out at the end books nothing at the close.
    if (fehler == 0) fehler = schreibe(3, ende, 0);
    // Escape during writing ends here too, so an aborted run discards its output just as a failed
    // one does.
    if (fehler != 0) {
        if (fehler == kHandFehlerBreite) link.Meldung(BreiteMeldung(memo));
        f.Discard();
        return fertig(fehler);
    }
    // Success is reported only once Close has succeeded.
    if (!f.Close()) return fertig(kHandFehlerUnvollstaendig);
    return fertig(0);
}

}  // namespace px
