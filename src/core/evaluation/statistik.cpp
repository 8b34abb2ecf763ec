#include "evaluation/statistik.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "foundation/mdzeitpruefung.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"
#include "foundation/zeilenmeldung.h"

namespace px {

namespace {

constexpr int kFehlerEnde = 3;
constexpr int kFehlerKopf = 22;
constexpr int kFehlerZahl = 30;
constexpr int kFehlerDatum = 31;
constexpr int kFehlerZeit = 32;
constexpr int kFehlerEndeVorAnfang = 34;
constexpr int kFehlerIntervall = 36;
constexpr int kFehlerOeffnen = 103;
constexpr int kFehlerAbbruch = 5000;

// Largest exponent of the value scale: 10^4 units per millimetre.
constexpr int kMaxExponent = 4;

// ---- Calendar arithmetic ---------------------------------------------------
// The reader steps every value of a file, so it keeps times as minutes since
// 01.01.1948 00:00 (64-bit, proleptic Gregorian). Within the program's year
// window this is exactly the seconds count of the date routines divided by 60;
// outside it the arithmetic stays right instead of failing.

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

constexpr std::int64_t TageAbZivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;   // days since 01.01.1970
}

constexpr std::int64_t kTag1948 = TageAbZivil(1948, 1, 1);

void ZivilAbTagen(std::int64_t z, std::int32_t& y, std::int32_t& m, std::int32_t& d) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<std::int32_t>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<std::int32_t>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<std::int32_t>(yoe + era * 400 + (m <= 2));
}

bool Schaltjahr(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int TageImMonat(int m, std::int64_t y) {
    static constexpr int kLaenge[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Schaltjahr(y) ? 29 : kLaenge[m - 1];
}

// A date the table can book: valid fields and a day the month has.
bool KalenderOk(const TDatumZeit& D) {
    return IsDatumOk(D) && D.Tag <= TageImMonat(D.Monat, D.Jahr);
}

// Minutes of a date whose date part is a real calendar day; hours and minutes
// beyond their range carry into the next day as they do when normalised.
std::int64_t Minuten(const TDatumZeit& D) {
    return (TageAbZivil(D.Jahr, D.Monat, D.Tag) - kTag1948) * 1440 +
           static_cast<std::int64_t>(D.Stunde) * 60 + D.Minute;
}

std::int64_t Sekunden(const TDatumZeit& D) {
    return (TageAbZivil(D.Jahr, D.Monat, D.Tag) - kTag1948) * 86400 +
           static_cast<std::int64_t>(D.Stunde) * 3600 + static_cast<std::int64_t>(D.Minute) * 60 +
           D.Sekunde;
}

TDatumZeit AusMinuten(std::int64_t minuten) {
    TDatumZeit D;
    const std::int64_t tag = FloorDiv(minuten, 1440);
    const std::int64_t rest = minuten - tag * 1440;
    ZivilAbTagen(tag + kTag1948, D.Jahr, D.Monat, D.Tag);
    D.Stunde = static_cast<std::int32_t>(rest / 60);
    D.Minute = static_cast<std::int32_t>(rest % 60);
    D.Sekunde = 0;
    return D;
}

// Duration between two stored times in seconds, as a non-negative count.
std::int64_t Dauer(const TDatumZeit& a, const TDatumZeit& b) {
    if (!KalenderOk(a) || !KalenderOk(b)) return 0;
    const std::int64_t d = Sekunden(a) - Sekunden(b);
    return d < 0 ? -d : d;
}

// ---- Columns and numbers ----------------------------------------------------

// A value field: the common right-aligned integer directly, anything else
// through the program's integer conversion.
bool WertLesen(std::string_view f, std::int32_t& v) {
    std::size_t i = 0;
    while (i < f.size() && f[i] == ' ') ++i;
    bool neg = false;
    if (i < f.size() && f[i] == '-') {
        neg = true;
        ++i;
    }
    if (i < f.size() && f.size() - i <= 9) {
        std::int32_t x = 0;
        std::size_t j = i;
        for (; j < f.size() && f[j] >= '0' && f[j] <= '9'; ++j) x = x * 10 + (f[j] - '0');
        if (j == f.size()) {
            v = neg ? -x : x;
            return true;
        }
    }
    return ValInt(f, v);
}

// The exponent of the value scale in columns 26-30 of header line 2; -2 when
// nothing usable is there.
std::int32_t Exponent(std::string_view zeile2) {
    const std::string e = NurGanzzahlZeichen(SpaltenVonBis(zeile2, 26, 30));
    std::int32_t v = 0;
    if (e.empty() || !ValInt(e, v)) return -2;
    return v;
}

bool ExponentOk(std::int32_t e) { return e >= -kMaxExponent && e <= kMaxExponent; }

std::string Zahl(std::uint64_t n) { return std::to_string(n); }

int WerteProZeile(std::int32_t intervall) {
    return intervall == 2 || intervall == 3 ? 10 : 12;
}

// Number of year records for the file's period.
int JahresAnzahl(const TInfos& infos) {
    const std::int64_t a = infos.DateiAnfang.Jahr;
    std::int64_t e = infos.DateiEnde.Jahr;
    if (e < a) e = a;
    return static_cast<int>(std::min<std::int64_t>(e - a + 1, kMaxStatistikJahre));
}

void ResetRec(TStatistikRec& r, const TDatumZeit& anfang) {
    r = TStatistikRec{};
    r.MaxTagDatum = anfang;
    for (TRegenEreignis* e : {&r.MaxNEreignis, &r.MaxDauerEreignis}) {
        e->Anfang = e->Ende = e->SpitzeZeit = anfang;
    }
}

}  // namespace

// ---- Value table ------------------------------------------------------------

TJahresStatistik* TStatistikTabelle::Jahr(std::int32_t kalenderJahr) {
    const std::int64_t i = static_cast<std::int64_t>(kalenderJahr) - ErstesJahr;
    if (i < 0 || i >= static_cast<std::int64_t>(Teile.size())) return nullptr;
    return &Teile[static_cast<std::size_t>(i)];
}

const TJahresStatistik* TStatistikTabelle::Jahr(std::int32_t kalenderJahr) const {
    return const_cast<TStatistikTabelle*>(this)->Jahr(kalenderJahr);
}

void NewStatistikTabelle(const TInfos& infos, std::unique_ptr<TStatistikTabelle>& tabelle) {
    tabelle = std::make_unique<TStatistikTabelle>();
    ClearStatistikTabelle(infos, *tabelle);
}

void ClearStatistikTabelle(const TInfos& infos, TStatistikTabelle& tabelle) {
    ResetRec(tabelle, infos.DateiAnfang);
    tabelle.ErstesJahr = infos.DateiAnfang.Jahr;
    tabelle.NichtGebucht = 0;
    tabelle.NichtGebuchtZeile = 0;
    tabelle.Teile.resize(static_cast<std::size_t>(JahresAnzahl(infos)));
    for (TJahresStatistik& j : tabelle.Teile) {
        ResetRec(j, infos.DateiAnfang);
        j.Teile.fill(TMonatsStatistik{});
    }
}

void FreeStatistikTabelle(std::unique_ptr<TStatistikTabelle>& tabelle) { tabelle.reset(); }

// ---- Head reader ------------------------------------------------------------

void ReadMDKopfInfos(const std::string& dateiName, TInfos& infos, std::int32_t& err,
                     TUserLink& link) {
    err = 0;
    infos = TInfos{};

    TextReader reader;
    if (!reader.Open(dateiName)) {
        link.Meldung(OeffnenText(dateiName));
        err = kFehlerOeffnen;
        return;
    }

    std::uint64_t n = 0;
    // A line cut at the reader's cap is none of an MD file: the reading ends
    // there for good (its rest may be gigabytes without a line end).
    bool zuLang = false;
    auto lies = [&](std::string& zeile) {
        if (zuLang || !reader.ReadLine(zeile)) {
            zeile.clear();
            return false;
        }
        ++n;
        if (reader.LineTooLong()) {
            zuLang = true;
            zeile.clear();
            return false;
        }
        CtrlToBlankInPlace(zeile);
        return true;
    };

    std::string z1, z2;
    lies(z1);
    const bool kopf1 = SpaltenVonBis(z1, 6, 15) == " 0 0   0 1";
    if (kopf1) {
        infos.Station = TrimLR(SpaltenVonBis(z1, 1, 5));
        infos.Bezeichnung = TrimLR(SpaltenVonBis(z1, 21, 50));
        ValFloat(DelBlanks(SpaltenVonBis(z1, 51, 58)), infos.Rechts);
        ValFloat(DelBlanks(SpaltenVonBis(z1, 60, 67)), infos.Hoch);
        infos.Koordinatensystem = DelBlanks(SpaltenVonBis(z1, 69, 71));
        ValFloat(DelBlanks(SpaltenVonBis(z1, 73, 80)), infos.Gelaende);
    }

    // The stamps of line 2, both with four-digit years of 1948..2047: the
    // data pass checks its lines against the end.
    TMDZeitPruefung kopfZeiten;
    int kopfFehler = 0;
    int w = 12;
    if (lies(z2) && kopf1 && SpaltenVonBis(z2, 6, 15) == " 0 0   0 2") {
        if (!ExponentOk(Exponent(z2))) err = kFehlerZahl;
        if (!ValInt(DelBlanks(SpaltenVonBis(z2, 21, 25)), infos.Intervall))
            err = kFehlerZahl;
        else if (infos.Intervall < 1)
            err = kFehlerIntervall;
        w = WerteProZeile(infos.Intervall);
        if (infos.Intervall > 120) w = static_cast<int>(std::nearbyint(1440.0 / infos.Intervall));
        kopfFehler = kopfZeiten.Kopf(z2, std::max<std::int32_t>(infos.Intervall, 1), w);
        infos.DateiAnfang = kopfZeiten.Anfang();
        if (KalenderOk(infos.DateiAnfang)) NormalizeDatumZeit(infos.DateiAnfang);
    } else {
        err = kFehlerKopf;
    }

    std::string p;            // the line read last
    bool pGelesen = false;
    int endeFehler = 0;       // of the last data line's time
    std::string endeMeldung;
    if (err == 0) {
        std::int32_t anzahl = 0;
        if (!ValInt(DelBlanks(SpaltenVonBis(z2, 59, 63)), anzahl)) err = kFehlerZahl;
        if (err == 0) {
            for (std::int32_t k = 1; k <= anzahl; ++k) {
                if (!lies(p)) break;
                if (k <= kMaxInfoKommentare)
                    infos.Kommentar[static_cast<std::size_t>(k - 1)] = TrimLR(SpaltenVonBis(p, 21, 80));
            }
            p.clear();

            // The last data line L: the one before the "E" line, or before a
            // "9999" end line, which ends at the end of L.
            std::string l, q;
            bool ende9999 = false;
            if (lies(p)) {
                pGelesen = true;
                l = p;
                while (lies(q)) {
                    p.swap(q);
                    if (p.size() < 20) continue;
                    if (p[19] == 'E') {
                        if (SpaltenVonBis(p, 10, 13) == "9999")
                            ende9999 = true;
                        else
                            l = p;
                        break;
                    }
                    l = p;
                }
            }

            if (pGelesen) {
                TDatumZeit& e = infos.DateiEnde;
                endeFehler = LiesMDZeilenZeit(l, e, n, endeMeldung);
                if (endeFehler == 0) {
                    std::int64_t m = Minuten(e);
                    if (ende9999) {
                        const char typ = ZeichenInSpalte(l, 20);
                        if (typ == 'N' || (typ == 'A' && e.Stunde == 0 && e.Minute == 0))
                            m = FloorDiv(m, 1440) * 1440 + 1440;
                        else
                            m += static_cast<std::int64_t>(infos.Intervall) * w;
                    }
                    e = AusMinuten(m);
                    if (e.Jahr > kLetztesJahr) {
                        // Carried past 24:00 of 31.12.2047.
                        endeFehler = kFehlerDatum;
                        endeMeldung = MDZeitMeldung(endeFehler, e, true, n);
                    }
                }
            }
        }
    }

    // Checks; a later failing one replaces the number of an earlier one.
    if (err == 0 && (!pGelesen || p.size() < 20 || p[19] != 'E')) {
        err = kFehlerEnde;
        link.Meldung(LeseFehlerText(n, dateiName));
    }
    // A stamp whose fields are no numbers has no date to show: its line is
    // named instead.
    auto zeitFehler = [&](int fehler, const std::string& meldung, std::uint64_t zeile) {
        err = fehler;
        link.Meldung(meldung.empty() ? LeseFehlerText(zeile, dateiName) : meldung);
    };
    if (kopfFehler != 0) zeitFehler(kopfFehler, kopfZeiten.Meldung(), 2);
    if (endeFehler != 0) zeitFehler(endeFehler, endeMeldung, n);
    if (err == 0 && IsFrueher(infos.DateiEnde, infos.DateiAnfang)) {
        err = kFehlerEndeVorAnfang;
        link.Meldung("Dateianfang: " + DatumText8(infos.DateiAnfang) + "  " +
                     ZeitText5(infos.DateiAnfang) + "\r" + "Dateiende..: " +
                     DatumText8(infos.DateiEnde) + "  " + ZeitText5(infos.DateiEnde) + "\r");
    }
}

// ---- Data reader ------------------------------------------------------------

namespace {

// Lines with one line of look-ahead, so that the last line is known as such.
class TZeilenQuelle {
public:
    bool Open(const std::string& pfad) {
        if (!reader_.Open(pfad)) return false;
        hatNaechste_ = Lies(naechste_);
        return true;
    }
    // The next line (empty when there is none); letzte: no line follows.
    void Next(std::string& zeile, bool& letzte) {
        ++n_;
        if (!hatNaechste_) {
            zeile.clear();
            letzte = true;
            return;
        }
        zeile.swap(naechste_);
        hatNaechste_ = Lies(naechste_);
        letzte = !hatNaechste_;
    }
    std::uint64_t Zeilen() const { return n_; }
    bool Lesefehler() const { return reader_.Error(); }

    // The line after the last one handed out was cut at the reader's cap: no
    // line of an MD file, and nothing after it is read.
    bool ZuLang() const { return zuLang_; }

private:
    bool Lies(std::string& s) {
        if (!reader_.ReadLine(s)) return false;
        if (reader_.LineTooLong()) {
            zuLang_ = true;
            return false;
        }
        CtrlToBlankInPlace(s);
        return true;
    }
    TextReader reader_;
    std::string naechste_;
    bool hatNaechste_ = false;
    bool zuLang_ = false;
    std::uint64_t n_ = 0;
};

// Finds the month record of a time; remembers the last day asked for, since
// consecutive values mostly fall on the same day.
class TBuchung {
public:
    explicit TBuchung(TStatistikTabelle& tab) : tab_(tab) {}

    // The month of the given minute and its day (1..31), or nullptr outside
    // the table's years; such a booking is counted.
    TMonatsStatistik* Monat(std::int64_t minuten, int& tag, std::uint64_t zeile) {
        const std::int64_t t = FloorDiv(minuten, 1440);
        if (t != tagNr_) {
            tagNr_ = t;
            std::int32_t y = 0, m = 0, d = 0;
            ZivilAbTagen(t + kTag1948, y, m, d);
            TJahresStatistik* j = tab_.Jahr(y);
            monat_ = j ? &j->Teile[static_cast<std::size_t>(m - 1)] : nullptr;
            tag_ = d;
        }
        tag = tag_;
        if (!monat_) {
            if (tab_.NichtGebucht++ == 0) tab_.NichtGebuchtZeile = zeile;
        }
        return monat_;
    }

private:
    TStatistikTabelle& tab_;
    std::int64_t tagNr_ = std::numeric_limits<std::int64_t>::min();
    TMonatsStatistik* monat_ = nullptr;
    int tag_ = 0;
};

}  // namespace

bool ReadMDRegenEreignisse(const std::string& dateiName, std::uint16_t& anzahl, TInfos infos,
                           std::int32_t pause, TEreignisTabelle& ereignisse,
                           TStatistikTabelle& tabelle, std::int32_t& err, TUserLink& link) {
    err = 0;
    TZeilenQuelle quelle;
    if (!quelle.Open(dateiName)) {
        link.Meldung(OeffnenText(dateiName));
        err = kFehlerOeffnen;
        return false;
    }
    if (ereignisse.size() != static_cast<std::size_t>(kMaxEreignisse))
        ereignisse.resize(static_cast<std::size_t>(kMaxEreignisse));

    TZeilenAnzeige anzeige;
    link.SetItem(anzeige.Text(0));
    link.Step();

    const std::int64_t iv = infos.Intervall;
    const bool iv23 = iv == 2 || iv == 3;
    const std::size_t minLen = iv23 ? 70 : 80;
    const std::int64_t pauseSek = static_cast<std::int64_t>(pause) * 60;

    anzahl = 0;
    std::int64_t s = 0;          // event sum, file units
    std::int32_t spitze = 0;     // event peak, file units
    std::int64_t ereignisAnfang = 0, letzterRegen = 0, spitzenZeit = 0;
    bool ausfallOffen = false;
    std::int64_t ausfallAnfang = 0, ausfallEnde = 0;
    bool verbraucht = true, endeErreicht = false, stop = false, abbruch = false;

    TBuchung buchung(tabelle);

    // Stores an entry; false when the table is full (the reader then stops).
    auto speichere = [&](const TRegenEreignis& e) {
        ++anzahl;
        if (anzahl > kMaxEreignisse) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "Fehler in Zeile: %llu%s%d Regenereignisse sind bearbeitet.%s"
                          "Programm kann nur %d bearbeiten.",
                          static_cast<unsigned long long>(quelle.Zeilen()), "\r",
                          static_cast<int>(anzahl), "\r", kMaxEreignisse);
            link.Meldung(std::string(text) + "\r");
            return false;
        }
        ereignisse[anzahl - 1u] = e;
        return true;
    };
    auto ausfallEintrag = [&]() {
        TRegenEreignis e;
        e.N = -1.0;
        e.Spitze = -1.0;
        e.Anfang = AusMinuten(ausfallAnfang);
        e.Ende = AusMinuten(ausfallEnde);
        e.SpitzeZeit = e.Ende;
        ausfallOffen = false;
        return e;
    };

    // Header lines: line 1 is skipped, line 2 gives the value scale.
    std::string zeile;
    zeile.reserve(256);
    bool letzte = false;
    quelle.Next(zeile, letzte);
    quelle.Next(zeile, letzte);
    const std::int32_t exponent = Exponent(zeile);
    double f = 1.0;
    for (std::int32_t i = 0; i < std::abs(exponent) && i < kMaxExponent; ++i) f *= 10.0;
    std::int32_t kommentare = 0;
    ValInt(DelBlanks(SpaltenVonBis(zeile, 59, 63)), kommentare);
    // The lines' times and order, against the end of line 2.
    TMDZeitPruefung zeiten;
    if (quelle.ZuLang()) {
        // A header line no MD file has: nothing of it is read as a time.
        err = kFehlerEnde;
    } else if (!ExponentOk(exponent)) {
        err = kFehlerZahl;
    } else if (iv < 1) {
        err = kFehlerIntervall;
    } else if (const int e = zeiten.Kopf(zeile, static_cast<std::int32_t>(iv), iv23 ? 10 : 12)) {
        err = e;
        if (!zeiten.Meldung().empty()) link.Meldung(zeiten.Meldung());
    }
    for (std::int32_t k = 0; err == 0 && k < kommentare && !letzte; ++k) quelle.Next(zeile, letzte);

    std::int64_t t = KalenderOk(infos.DateiAnfang) ? Minuten(infos.DateiAnfang) : 0;
    std::size_t rest = 0;   // length of the line with the values read so far deleted
    std::size_t off = 0;    // characters deleted from column 21 on
    char typ = ' ';
    std::int32_t v = 0;

    while (err == 0 && !stop && !abbruch) {
        if (verbraucht && !endeErreicht) {
            link.SetItem(anzeige.Text(quelle.Zeilen()));
            link.Step();
            quelle.Next(zeile, letzte);
            TrimRBlanksInPlace(zeile);
            v = 0;
            typ = ZeichenInSpalte(zeile, 20);
            if (typ == 'E' || letzte) endeErreicht = true;
            const bool besondere = typ == 'A' || typ == 'E' || typ == 'K' || typ == 'N';
            if (zeile.size() < 20 || (!besondere && zeile.size() < minLen)) {
                err = kFehlerEnde;
                break;
            }
            if (typ == 'K') {
                // One value for every interval of the line.
                std::int32_t k = 0;
                if (zeile.size() <= 21) {
                    err = kFehlerEnde;
                    break;
                }
                if (!ValInt(SpaltenVonBis(zeile, 21, 25), k)) {
                    err = kFehlerZahl;
                    break;
                }
                char feld[16];
                std::snprintf(feld, sizeof feld, "%5d", static_cast<int>(k));
                zeile.resize(19);
                zeile += ' ';
                for (std::size_t i = 0; i < (minLen - 20) / 5; ++i) zeile += feld;
            }
            rest = zeile.size();
            off = 0;
            verbraucht = false;

            if (SpaltenVonBis(zeile, 10, 13) != "9999") {
                // Before anything of the line is booked: its date, and its
                // place after the line before.
                TDatumZeit d;
                if (const int e = zeiten.Zeile(zeile, typ, MDZeilenWerte(zeile.size()), quelle.Zeilen(), d))
                    [[unlikely]] {
                    err = e;
                    if (!zeiten.Meldung().empty()) link.Meldung(zeiten.Meldung());
                    break;
                }
                t = Minuten(d);
            }

            if (typ == 'A') {
                // A whole outage day (or one line's span when not stamped 00:00).
                if (!ausfallOffen) {
                    ausfallAnfang = t;
                    ausfallOffen = true;
                }
                const std::int64_t m = FloorDiv(t, 1440) * 1440 == t ? 1440 : iv * (iv23 ? 10 : 12);
                ausfallEnde = t + m;
                int tag = 0;
                if (TMonatsStatistik* mon = buchung.Monat(t, tag, quelle.Zeilen()))
                    mon->Ausfall += 60.0 * static_cast<double>(m);
            } else if (typ != 'S' && ausfallOffen) {
                if (!speichere(ausfallEintrag())) return false;
            }
        }

        // The next value; t becomes the end of its interval.
        if (endeErreicht || typ == 'N') {
            verbraucht = true;
            if (typ == 'N') t = FloorDiv(t, 1440) * 1440 + 1440;
        } else {
            t += iv;
            if (rest > 21) {
                const std::size_t a = 20 + off;
                if (!WertLesen(std::string_view(zeile).substr(a, std::min<std::size_t>(5, rest - 20)),
                               v)) {
                    err = kFehlerZahl;
                    break;
                }
            } else {
                v = 0;
            }
            if (rest > 20) {
                const std::size_t weg = std::min<std::size_t>(5, rest - 20);
                off += weg;
                rest -= weg;
            }
            if (rest < 24) verbraucht = true;
        }

        // Events.
        if (s > 0) {
            const std::int64_t trocken = (t - letzterRegen) * 60;
            if ((trocken < 0 ? -trocken : trocken) >= pauseSek) {
                TRegenEreignis e;
                e.N = static_cast<double>(s) / f;
                e.Spitze = spitze / f;
                e.Anfang = AusMinuten(ereignisAnfang);
                e.Ende = AusMinuten(letzterRegen);
                e.SpitzeZeit = AusMinuten(spitzenZeit);
                if (!speichere(e)) return false;
                s = 0;
                spitze = 0;
            }
        }
        if (v >= 0 && ausfallOffen) {
            if (!speichere(ausfallEintrag())) return false;
        }
        if (v > 0) {
            const std::int64_t a = t - iv;   // start of the value's interval
            if (s == 0) ereignisAnfang = a;
            letzterRegen = t;
            s += v;
            if (v > spitze) {
                spitze = v;
                spitzenZeit = t;
            }
            int tag = 0;
            if (TMonatsStatistik* mon = buchung.Monat(a, tag, quelle.Zeilen()))
                mon->TagN[static_cast<std::size_t>(tag - 1)] += v / f;
        } else if (v < 0 && typ == 'S') {
            if (!ausfallOffen) {
                ausfallAnfang = t - iv;
                ausfallOffen = true;
            }
            ausfallEnde = t;
            int tag = 0;
            if (TMonatsStatistik* mon = buchung.Monat(t, tag, quelle.Zeilen()))
                mon->Ausfall += 60.0 * static_cast<double>(iv);
        }
        stop = endeErreicht && verbraucht;
        // A read that has just finished is not aborted any more.
        if (!stop && link.Abbruch()) abbruch = true;
    }

    if (err == 0 && quelle.Lesefehler()) err = kFehlerEnde;
    // Data cut short by a line no MD file has (after its 'E' line it does not matter).
    const bool zuLang = err == 0 && quelle.ZuLang() && typ != 'E';
    if (zuLang) err = kFehlerEnde;

    if (s > 0) {
        // A rain event still open at the end lasts to the file's end.
        TRegenEreignis e;
        e.N = static_cast<double>(s) / f;
        e.Spitze = spitze / f;
        e.Anfang = AusMinuten(ereignisAnfang);
        e.Ende = infos.DateiEnde;
        e.SpitzeZeit = AusMinuten(spitzenZeit);
        if (!speichere(e)) return false;
    }
    if (tabelle.NichtGebucht > 0 && !tabelle.Teile.empty()) {
        const std::int32_t von = tabelle.ErstesJahr;
        const std::int32_t bis = von + static_cast<std::int32_t>(tabelle.Teile.size()) - 1;
        link.Meldung("Zeiten au\xDF" "erhalb der Jahre " + std::to_string(von) + " bis " +
                     std::to_string(bis) + " nicht gebucht: " + Zahl(tabelle.NichtGebucht) + "\r" +
                     "erste in Zeile: " + Zahl(tabelle.NichtGebuchtZeile) + "\r" + "Datei: " +
                     AnsiPfad(dateiName) + "\r");
    }
    if (err != 0) link.Meldung(LeseFehlerText(quelle.Zeilen() + (zuLang ? 1 : 0), dateiName));
    if (abbruch) {
        Beep(0);
        link.Meldung("Abbruch in Zeile: " + Zahl(quelle.Zeilen()) + "\r" + "Datei: " +
                     AnsiPfad(dateiName) + "\r");
        err = kFehlerAbbruch;
    }
    return err == 0;
}

// ---- Aggregation ------------------------------------------------------------

void SumStatistikTabelle(std::uint16_t anzahl, const TInfos& infos,
                         const TEreignisTabelle& ereignisse, TStatistikTabelle& tabelle) {
    if (anzahl > kMaxEreignisse) return;
    (void)infos;

    // Days into months, months into years, years into the file.
    for (TJahresStatistik& jahr : tabelle.Teile) {
        const std::int32_t kalenderJahr =
            tabelle.ErstesJahr + static_cast<std::int32_t>(&jahr - tabelle.Teile.data());
        for (int m = 1; m <= 12; ++m) {
            TMonatsStatistik& mon = jahr.Teile[static_cast<std::size_t>(m - 1)];
            for (int d = 1; d <= 31; ++d) {
                const double n = mon.TagN[static_cast<std::size_t>(d - 1)];
                if (!(n > 0.0)) continue;
                mon.NSumme += n;
                ++mon.AnzRegentage;
                for (TStatistikRec* r : {static_cast<TStatistikRec*>(&jahr),
                                         static_cast<TStatistikRec*>(&tabelle)}) {
                    if (n > r->MaxTagN) {
                        r->MaxTagN = n;
                        r->MaxTagDatum.Tag = d;
                        r->MaxTagDatum.Monat = m;
                        r->MaxTagDatum.Jahr = kalenderJahr;
                    }
                }
            }
            if (mon.NSumme > 0.0) jahr.NSumme += mon.NSumme;
            jahr.Ausfall += mon.Ausfall;
            jahr.AnzRegentage = static_cast<std::uint16_t>(jahr.AnzRegentage + mon.AnzRegentage);
        }
        if (jahr.NSumme > 0.0) tabelle.NSumme += jahr.NSumme;
        tabelle.AnzRegentage = static_cast<std::uint16_t>(tabelle.AnzRegentage + jahr.AnzRegentage);
    }

    // Events: counts, the largest depth and the longest duration; the first
    // of equal maxima stays.
    std::int64_t dateiLaengste = 0;
    std::vector<std::int64_t> jahrLaengste(tabelle.Teile.size(), 0);
    const std::size_t n = std::min<std::size_t>(anzahl, ereignisse.size());
    for (std::size_t k = 0; k < n; ++k) {
        const TRegenEreignis& e = ereignisse[k];
        if (e.N > 0.0) {
            const std::int64_t dauer = Dauer(e.Ende, e.Anfang);
            ++tabelle.AnzEreignisse;
            if (e.N > tabelle.MaxNEreignis.N) tabelle.MaxNEreignis = e;
            if (dauer > dateiLaengste) {
                tabelle.MaxDauerEreignis = e;
                dateiLaengste = dauer;
            }
            // An event that begins outside the table's years counts for the
            // file only.
            TJahresStatistik* jahr = tabelle.Jahr(e.Anfang.Jahr);
            if (!jahr || e.Anfang.Monat < 1 || e.Anfang.Monat > 12) continue;
            ++jahr->AnzEreignisse;
            ++jahr->Teile[static_cast<std::size_t>(e.Anfang.Monat - 1)].AnzEreignisse;
            if (e.N > jahr->MaxNEreignis.N) jahr->MaxNEreignis = e;
            std::int64_t& laengste = jahrLaengste[static_cast<std::size_t>(jahr - tabelle.Teile.data())];
            if (dauer > laengste) {
                jahr->MaxDauerEreignis = e;
                laengste = dauer;
            }
        } else if (e.N < 0.0) {
            tabelle.Ausfall += static_cast<double>(Dauer(e.Ende, e.Anfang));
        }
    }
}

}  // namespace px
