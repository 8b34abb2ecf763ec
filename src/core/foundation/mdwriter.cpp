#include "foundation/mdwriter.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "foundation/mdzeile.h"
#include "foundation/strings.h"

namespace px {

namespace {

constexpr std::size_t kKopfLaenge = 20;   // station field, time stamp, line type
constexpr std::string_view kLeeresFeld = "    0";

// Every time inside the writer has a four-digit year and an hour below 24
// (mode 1 and each call normalise what they are given), so comparing the
// fields in order is the comparison of the date routines, without their
// per-call year completion.
inline int Vergleich(const TDatumZeit& a, const TDatumZeit& b) {
    if (a.Jahr != b.Jahr) return a.Jahr < b.Jahr ? -1 : 1;
    if (a.Monat != b.Monat) return a.Monat < b.Monat ? -1 : 1;
    if (a.Tag != b.Tag) return a.Tag < b.Tag ? -1 : 1;
    if (a.Stunde != b.Stunde) return a.Stunde < b.Stunde ? -1 : 1;
    if (a.Minute != b.Minute) return a.Minute < b.Minute ? -1 : 1;
    if (a.Sekunde != b.Sekunde) return a.Sekunde < b.Sekunde ? -1 : 1;
    return 0;
}
inline bool Frueher(const TDatumZeit& a, const TDatumZeit& b) { return Vergleich(a, b) < 0; }
inline bool Spaeter(const TDatumZeit& a, const TDatumZeit& b) { return Vergleich(a, b) > 0; }

inline bool TagFrueher(const TDatumZeit& a, const TDatumZeit& b) {
    if (a.Jahr != b.Jahr) return a.Jahr < b.Jahr;
    if (a.Monat != b.Monat) return a.Monat < b.Monat;
    return a.Tag < b.Tag;
}

// AddMinuten, with the common step inside one hour done here.
inline void Plus(TDatumZeit& d, std::int64_t minuten) {
    if (minuten >= 0 && d.Minute + minuten < 60) {
        d.Minute += static_cast<std::int32_t>(minuten);
        return;
    }
    AddMinuten(minuten, d);
}

// Subtracts minutes across hours, days, months and years. Unlike SubMinuten it
// is not bound to the 1948..2047 window: the split window of a long source
// interval may reach before 1948.
TDatumZeit SubMinutenMD(const TDatumZeit& d, std::int64_t minuten) {
    TDatumZeit r = MDZeitAusMinuten(MDMinuten(d) - minuten);
    r.Sekunde = d.Sekunde;
    return r;
}

// Checks a caller's time and brings it into the writer's form: four-digit
// year, hours of 24 and more carried into the date. 0, 31 or 32.
int PruefeZeit(TDatumZeit& t) {
    if (t.Stunde < 0 || t.Stunde > 39 || t.Minute < 0 || t.Minute > 60 || t.Sekunde < 0 ||
        t.Sekunde > 60)
        return kWriteMDFehlerZeit;
    if (t.Monat < 1 || t.Monat > 12 || t.Tag < 1 || t.Jahr < 0) return kWriteMDFehlerDatum;
    if (t.Jahr < 100) t.Jahr = CompleteJahr(t.Jahr);
    if (t.Jahr < kErstesJahr || t.Jahr > kLetztesJahr) return kWriteMDFehlerDatum;
    if (t.Tag > 28 && t.Tag > MonatsLaenge(t.Monat, t.Jahr)) return kWriteMDFehlerDatum;
    if (t.Stunde >= 24 || t.Minute >= 60 || t.Sekunde >= 60) NormalizeDatumZeit(t);
    return 0;
}

// Station rule: blanks (and control characters, which would break the line
// structure) removed, the first four characters kept, padded with "_",
// upper-cased.
void NormalisiereStation(std::string& s) {
    auto weg = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 32 || u == 127;
    };
    if (s.size() == 4) {
        bool normal = true;
        for (char c : s)
            if (weg(c) || (c >= 'a' && c <= 'z')) normal = false;
        if (normal) return;
    }
    char r[4];
    std::size_t n = 0;
    for (char c : s) {
        if (weg(c)) continue;
        r[n++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if (n == 4) break;
    }
    while (n < 4) r[n++] = '_';
    s.assign(r, 4);
}

// Control characters in texts of the header would end the line early.
std::string OhneSteuerzeichen(std::string_view s) {
    std::string r(s);
    for (char& c : r) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) c = ' ';
    }
    return r;
}

bool IstLeer(std::string_view s) {
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u > 32 && u != 127) return false;
    }
    return true;
}

// A number right-aligned in 8 columns with its decimals; when it does not fit,
// with as many decimals as fit.
std::string Zahl8(double v, int dezimalen) {
    std::string s = FloatToStrFix(v, dezimalen, 8);
    if (s.size() <= 8) return s;
    return PadL(FloatToStrBreite(8, true, v), 8, ' ');
}

void AppendRechts5(std::string& z, std::int64_t v) {
    char buf[24];
    char* ende = buf + sizeof buf;
    char* p = ende;
    const bool negativ = v < 0;
    std::uint64_t u = negativ ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    do {
        *--p = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (negativ) *--p = '-';
    const auto len = static_cast<std::size_t>(ende - p);
    if (len < 5) z.append(5 - len, ' ');
    z.append(p, len);
}

void AppendDatum(std::string& z, const TDatumZeit& d) {
    z.append(MDZeitstempel(d), 0, 8);
}

class Schreiber {
public:
    Schreiber(TextWriter& f, TMDMemo& m) : F(f), M(m) {}

    // Values per millimetre; a resolution of 0 or below writes hundredths,
    // as the scale digit of its header ("-2") says.
    double Aufl() const { return M.Aufloesung > 0 ? M.Aufloesung : 100.0; }

    void StationsFeld(std::string& z) const {
        z.append(M.Station);
        z.push_back(' ');
    }

    void NeueZeile() {
        M.Zeile.clear();
        StationsFeld(M.Zeile);
        M.Zeile.append(MDZeitstempel(M.ZeilenZeit));
        M.Zeile.push_back(' ');
    }

    // Every line goes out here: once the file has an error, nothing more.
    void Schreibe(std::string_view z) {
        if (M.Fehler == 0) F.WriteLine(z);
    }

    void TagesZeile(const TDatumZeit& tag, char art) {
        std::string z;
        z.reserve(kKopfLaenge);
        StationsFeld(z);
        AppendDatum(z, tag);
        z.append("000000");
        z.push_back(art);
        Schreibe(z);
    }

    bool HasZeileWert() const {
        const std::string& z = M.Zeile;
        for (std::size_t p = kKopfLaenge; p < z.size(); p += 5)
            if (std::string_view(z).substr(p, 5) != kLeeresFeld) return true;
        return false;
    }

    bool HasZeileMinus() const {
        return M.Zeile.find('-', kKopfLaenge - 1) != std::string::npos;
    }

    void EmitWert() {
        std::int64_t v = -9999;
        if (M.Wert >= 0) {
            const double x = Aufl() * M.Wert;
            const double r = std::nearbyint(x + 0.00001);
            if (r <= static_cast<double>(kMDMaxWert)) {
                v = static_cast<std::int64_t>(r);
                M.RundungsRest += r - x;
            } else if (M.Fehler == 0) {
                // More than its five columns: the line that would hold it is
                // never written, nor anything after it (see Schreibe).
                M.Fehler = kWriteMDFehlerBreite;
                M.FehlerZeit = M.NaechsteZeit;
            }
        }
        AppendRechts5(M.Zeile, v);
    }

    void ZeileFertig() {
        if (HasZeileWert() ||
            (M.StartZeile && Vergleich(M.ZeilenZeit, M.Anfang) == 0)) {
            if (HasZeileMinus()) M.Zeile[kKopfLaenge - 1] = 'S';
            Schreibe(M.Zeile);
            M.TagOhneZeile = false;
        } else if (M.NullSaetze) {
            Schreibe(M.Zeile);
            M.TagOhneZeile = false;
        }
        if (M.ZeilenZeit.Tag != M.AktZeit.Tag) {
            if (M.TagOhneZeile) {
                const TDatumZeit tag{M.TagesZeit.Tag, M.TagesZeit.Monat, M.TagesZeit.Jahr, 0, 0, 0};
                if (!Frueher(tag, M.Anfang)) TagesZeile(tag, 'N');
            }
            M.TagesZeit = M.AktZeit;
            M.TagOhneZeile = true;
        }
        M.ZeilenZeit = M.AktZeit;
        NeueZeile();
    }

    // Books amount w at time t, emitting every interval that ends before t.
    void WriteMDWert(const TDatumZeit& t, double& w) {
        if (!Spaeter(t, M.NaechsteZeit)) {
            if (Frueher(t, M.AktZeit)) return;
            if (w < 0)
                M.Wert = kMDFehlwert;
            else if (M.Wert < 0)
                M.Wert = w;
            else
                M.Wert += w;
            w = 0;
            return;
        }
        const double aufl = Aufl();
        const bool teilen = M.Aufteilen && M.ZielIntervall < M.QuellIntervall;
        TDatumZeit s{};
        double n = 1, anteil = 0;
        if (teilen) {
            s = SubMinutenMD(t, M.QuellIntervall);
            n = static_cast<double>((static_cast<std::int64_t>(M.QuellIntervall) + M.ZielIntervall - 1) /
                                    M.ZielIntervall);
            anteil = std::floor(aufl * w / n);
        }
        while (Frueher(M.NaechsteZeit, t)) {
            if (teilen && M.Wert >= 0 && Spaeter(M.NaechsteZeit, s)) M.Wert += anteil / aufl;
            EmitWert();
            M.Wert = 0;
            M.AktZeit = M.NaechsteZeit;
            Plus(M.NaechsteZeit, M.ZielIntervall);
            if (++M.WertIndex > M.WerteProZeile) {
                M.WertIndex = 1;
                ZeileFertig();
            }
        }
        if (w < 0)
            M.Wert = kMDFehlwert;
        else if (teilen)
            M.Wert = w - (n - 1) * anteil / aufl;
        else
            M.Wert = w;
        w = 0;
    }

    // Outage steps. Each loop moves AktZeit forward and stops at t, so a t
    // before the current interval ends them at once.
    void F1(const TDatumZeit& t) {
        while ((M.AktZeit.Stunde != 0 || M.AktZeit.Minute != 0) && Frueher(M.NaechsteZeit, t)) {
            TDatumZeit z = M.NaechsteZeit;
            Plus(z, M.ZielIntervall);
            double fehlt = kMDFehlwert;
            WriteMDWert(z, fehlt);
        }
    }

    // Whole outage days as "A" lines. Only at the start of a line: a line
    // that began before midnight (intervals whose lines do not fit the day)
    // still holds the values before the outage and must be completed.
    void F2(int modus, const TDatumZeit& t, bool neuFehlt) {
        for (;;) {
            if (M.AktZeit.Stunde != 0 || M.AktZeit.Minute != 0 || M.WertIndex != 1) return;
            // Days are compared as dates, not by their day of the month, which
            // would stop a month-long outage early or run past a t behind it.
            if (!TagFrueher(M.AktZeit, t)) return;
            if (modus == 2 && !neuFehlt) {
                // The day that holds t, also t at the following 00:00, is
                // filled interval by interval.
                TDatumZeit morgen = M.AktZeit;
                Plus(morgen, 1440);
                if (!Spaeter(t, morgen)) return;
            }
            TagesZeile(M.AktZeit, 'A');
            Plus(M.AktZeit, 1440);
            M.ZeilenZeit = M.AktZeit;
            M.NaechsteZeit = M.AktZeit;
            Plus(M.NaechsteZeit, M.ZielIntervall);
            NeueZeile();
            M.TagOhneZeile = true;
            // The day after the outage days is the one to watch for its "N"
            // line, whichever mode ended the outage.
            M.TagesZeit = M.ZeilenZeit;
        }
    }

    void F3(int modus, const TDatumZeit& t) {
        while (Frueher(M.NaechsteZeit, t)) {
            if (modus == 2) M.Wert = kMDFehlwert;
            TDatumZeit z = M.NaechsteZeit;
            Plus(z, M.ZielIntervall);
            double fehlt = kMDFehlwert;
            WriteMDWert(z, fehlt);
        }
        // A value ends the outage in the interval that holds t and is booked
        // there. At the close nothing follows: the outage covers that interval.
        M.Wert = (modus == 3 && Frueher(M.AktZeit, t)) ? kMDFehlwert : 0;
    }

    int Kopf();
    void Schliessen(const TDatumZeit& t, bool zeitOk, double& w);

private:
    TextWriter& F;
    TMDMemo& M;
};

int Schreiber::Kopf() {
    M.RundungsRest = 0;
    M.Fehler = 0;
    if (M.ZielIntervall == 0) M.ZielIntervall = M.QuellIntervall;
    if (M.ZielIntervall < 1) return M.Fehler = kWriteMDFehlerIntervall;
    TDatumZeit anfang = M.Anfang;
    TDatumZeit ende = M.Ende;
    if (int e = PruefeZeit(anfang)) return M.Fehler = e;
    if (int e = PruefeZeit(ende)) return M.Fehler = e;

    M.WerteProZeile = (M.ZielIntervall == 2 || M.ZielIntervall == 3) ? 10 : 12;
    M.Anfang = AlignZeilenAnfang(anfang, M.ZielIntervall);
    M.AktZeit = M.ZeilenZeit = M.TagesZeit = M.Anfang;
    M.NaechsteZeit = M.AktZeit;
    Plus(M.NaechsteZeit, M.ZielIntervall);
    M.TagOhneZeile = true;
    M.AusfallOffen = false;
    M.WertIndex = 1;
    M.Wert = 0;

    M.Ende = AlignZeilenAnfang(ende, M.ZielIntervall);
    if (Spaeter(ende, M.Ende))
        Plus(M.Ende, static_cast<std::int64_t>(M.WerteProZeile) * M.ZielIntervall);

    std::string z;
    z.reserve(128);
    StationsFeld(z);
    z.append(" 0 0   0 1 0 0 ");
    z.append(PadR(OhneSteuerzeichen(std::string_view(M.Name).substr(0, 30)), 30, ' '));
    z.append(Zahl8(M.X, 3));
    z.push_back(' ');
    z.append(Zahl8(M.Y, 3));
    z.push_back(' ');
    z.append(PadR(OhneSteuerzeichen(std::string_view(M.Kennung).substr(0, 3)), 3, ' '));
    z.append(Zahl8(M.Z, 2));
    Schreibe(z);

    int anzahl = 0;
    for (int k = 9; k >= 1; --k)
        if (!IstLeer(M.Zeilen[k - 1])) {
            anzahl = k;
            break;
        }
    int ziffer = 2;
    if (M.Aufloesung > 0) ziffer = static_cast<int>(std::to_string(M.Aufloesung).size()) - 1;

    z.clear();
    StationsFeld(z);
    z.append(" 0 0   0 2 0 0 ");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%5d   -%d", static_cast<int>(M.ZielIntervall), ziffer);
    z.append(buf);
    z.append(MDZeitstempel(M.Anfang));
    z.append(MDZeitstempel(M.Ende));
    z.append("    ");
    z.push_back(static_cast<char>('0' + anzahl));
    z.append("N    MM/IB");
    Schreibe(z);

    for (int k = 1; k <= anzahl; ++k) {
        z.clear();
        StationsFeld(z);
        z.append(" 0 0   0 ");
        z.append(std::to_string(k + 2));
        z.append(" 0 0 ");
        if (!IstLeer(M.Zeilen[k - 1])) z.append(OhneSteuerzeichen(M.Zeilen[k - 1]));
        Schreibe(z);
    }

    M.Zeile.reserve(256);
    NeueZeile();
    return 0;
}

void Schreiber::Schliessen(const TDatumZeit& t, bool zeitOk, double& w) {
    if (M.AusfallOffen) {
        const TDatumZeit bis = zeitOk ? t : M.Ende;
        F1(bis);
        F2(3, bis, true);
        F3(3, bis);
    }
    // The caller's 0 at the close must not clear the missing mark of an
    // outage that runs into the last interval.
    if (!(w == 0 && M.Wert < 0 && !Spaeter(M.Ende, M.NaechsteZeit))) WriteMDWert(M.Ende, w);
    // Data that ran past Ende: step on from the current interval, not from
    // Ende, so that the last line is completed in a few steps.
    if (Frueher(M.Ende, M.AktZeit)) M.Ende = M.AktZeit;
    // An amount (or missing mark) in the first interval of a line is emitted
    // too: it would be lost if only a line already holding values were
    // completed (data past Ende, or an Ende inside a line's first interval).
    while (M.Zeile.size() > kKopfLaenge || M.Wert != 0) {
        Plus(M.Ende, M.ZielIntervall);
        WriteMDWert(M.Ende, w);
    }
    std::string z;
    StationsFeld(z);
    z.append(MDZeitstempel(M.ZeilenZeit));
    z.push_back('E');
    Schreibe(z);
}

// Bis in the writer's form; false when it is no usable time (the whole rest
// counts as missing then).
bool AbbruchZeit(TDatumZeit& bis) {
    bis.Sekunde = 0;
    return PruefeZeit(bis) == 0;
}

// True when Bis lies at or after the source's end: nothing was left out.
bool AllesGenommen(const TDatumZeit& Bis, const TDatumZeit& QuellEnde) {
    TDatumZeit bis = Bis, ende = QuellEnde;
    return AbbruchZeit(bis) && AbbruchZeit(ende) && !Frueher(bis, ende);
}

}  // namespace

int WriteMDAbbruch(TextWriter& F, const TDatumZeit& Bis, const TDatumZeit& QuellEnde, TMDMemo& Memo) {
    double w = 0;
    if (Memo.Fehler != 0) return Memo.Fehler;
    if (AllesGenommen(Bis, QuellEnde)) return WriteMD(F, 3, Memo.Ende, w, Memo);
    TDatumZeit bis = Bis;
    const bool zeitOk = AbbruchZeit(bis);
    // The rest is missing whatever the source interval was: nothing to split.
    Memo.Aufteilen = false;
    if (!zeitOk || Frueher(bis, Memo.ZeilenZeit)) {
        Memo.AusfallOffen = true;
    } else if (!Memo.AusfallOffen && Frueher(bis, Memo.Ende)) {
        // The interval that holds Bis keeps what the source gave; the next
        // one is the first missing.
        TDatumZeit t = Memo.AktZeit;
        if (Spaeter(bis, Memo.AktZeit)) {
            if (const int e = WriteMD(F, 2, bis, w, Memo)) return e;
            t = Memo.NaechsteZeit;
        }
        if (Frueher(t, Memo.Ende)) {
            t.Sekunde = 1;
            w = 0;
            if (const int e = WriteMD(F, 4, t, w, Memo)) return e;
        }
    }
    // An open outage runs to the end.
    w = 0;
    return WriteMD(F, 3, Memo.Ende, w, Memo);
}

std::string AusfallRestMeldung(const TDatumZeit& Bis, const TDatumZeit& QuellEnde, const TMDMemo& Memo) {
    if (AllesGenommen(Bis, QuellEnde)) return {};
    TDatumZeit bis = Bis;
    if (!AbbruchZeit(bis) || !Spaeter(bis, Memo.AktZeit)) {
        bis = Memo.AktZeit;
    } else if (Memo.ZielIntervall > 0) {
        // The data end with the interval that holds Bis.
        const std::int64_t d = MDMinuten(bis) - MDMinuten(Memo.AktZeit);
        const std::int64_t rest = d % Memo.ZielIntervall;
        bis = Memo.AktZeit;
        Plus(bis, rest == 0 ? d : d + Memo.ZielIntervall - rest);
    }
    if (!Frueher(bis, Memo.Ende)) return {};
    return "Die Zieldatei enth\xE4lt die Daten bis " + DatumText10(bis) + " " + ZeitText5(bis) +
           "; die Zeit danach bis " + DatumText10(Memo.Ende) + " " + ZeitText5(Memo.Ende) +
           " ist als Ausfall markiert.\r";
}

std::string BreiteMeldung(const TMDMemo& Memo) {
    return "Fehler " + std::to_string(Memo.Fehler) + ": Wert zu gro\xDF f\xFCr die MD-Datei im " +
           "Intervall bis " + DatumText10(Memo.FehlerZeit) + " " + ZeitText5(Memo.FehlerZeit) + "\r";
}

TDatumZeit AlignZeilenAnfang(const TDatumZeit& Zeit, std::int32_t Intervall) {
    TDatumZeit r = Zeit;
    r.Sekunde = 0;
    auto schneide = [](std::int32_t& feld, int teiler) { feld -= feld % teiler; };
    switch (Intervall) {
        case 1: schneide(r.Minute, 12); break;
        case 2: schneide(r.Minute, 20); break;
        case 3: schneide(r.Minute, 30); break;
        case 5: r.Minute = 0; break;
        case 10: r.Minute = 0; schneide(r.Stunde, 2); break;
        case 15: r.Minute = 0; schneide(r.Stunde, 3); break;
        case 20: r.Minute = 0; schneide(r.Stunde, 4); break;
        case 30: r.Minute = 0; schneide(r.Stunde, 6); break;
        default: break;
    }
    return r;
}

int WriteMD(TextWriter& F, int Modus, TDatumZeit Zeit, double& Wert, TMDMemo& Memo) {
    NormalisiereStation(Memo.Station);
    if (Modus < 1 || Modus > 4) return 0;
    if (Modus != 1 && Memo.Fehler != 0) return Memo.Fehler;
    if (!F.IsOpen()) return Memo.Fehler = kWriteMDFehlerSchreiben;
    if (!F.Ok()) return Memo.Fehler = kWriteMDFehlerUnvollstaendig;
    // Without a prepared line (no mode 1) or with an interval that does not
    // advance, the stepping loops would never reach their target.
    if (Modus != 1 && (Memo.ZielIntervall < 1 || Memo.Zeile.size() < kKopfLaenge))
        return Memo.Fehler = kWriteMDFehlerIntervall;

    Schreiber s(F, Memo);
    int ergebnis = 0;
    switch (Modus) {
        case 1:
            ergebnis = s.Kopf();
            break;
        case 2:
            ergebnis = PruefeZeit(Zeit);
            if (ergebnis != 0) break;
            if (Memo.AusfallOffen) {
                s.F1(Zeit);
                s.F2(2, Zeit, Wert < 0);
                s.F3(2, Zeit);
            }
            s.WriteMDWert(Zeit, Wert);
            Memo.AusfallOffen = false;
            break;
        case 3: {
            bool zeitOk = true;
            if (Memo.AusfallOffen) {
                ergebnis = PruefeZeit(Zeit);
                zeitOk = ergebnis == 0;
            }
            s.Schliessen(Zeit, zeitOk, Wert);
            break;
        }
        case 4:
            ergebnis = PruefeZeit(Zeit);
            if (ergebnis != 0) break;
            if (!Spaeter(Memo.ZeilenZeit, Zeit)) {
                if (Memo.AusfallOffen) {
                    s.F1(Zeit);
                    s.F2(4, Zeit, true);
                } else {
                    Wert = kMDFehlwert;
                    s.WriteMDWert(Zeit, Wert);
                }
            }
            Wert = 0;
            Memo.AusfallOffen = true;
            break;
    }
    if (!F.Ok()) return Memo.Fehler = kWriteMDFehlerUnvollstaendig;
    return Memo.Fehler != 0 ? Memo.Fehler : ergebnis;
}

}  // namespace px
