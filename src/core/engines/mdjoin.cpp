#include "engines/mdjoin.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cmath>
#include <string_view>
#include <utility>

#include "foundation/cp1252.h"
#include "foundation/mdzeitpruefung.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {

namespace {

constexpr std::string_view kFehlFeld = "  -99";    // a value of a gap line
constexpr std::string_view kFehlWert = "-9999";    // a missing interval of a merged line
constexpr std::size_t kKopfLaenge = 20;            // station field, time stamp, line type

// Minutes since 01.01.1970 of a time; two-digit years completed with the
// program's window, hours of 24 and more simply counted on.
std::int64_t Minuten(TDatumZeit d) {
    if (d.Jahr < 100) d.Jahr = CompleteJahr(d.Jahr);
    d.Monat = std::clamp(d.Monat, 1, 12);
    return MDMinuten(d);
}

// The time of a line the join has read (and checked): four-digit year.
TDatumZeit Stempel(std::string_view zeile) {
    TDatumZeit t;
    LiesMDZeilenZeit(zeile, t);
    return t;
}

bool GleicherTag(const TDatumZeit& a, const TDatumZeit& b) {
    return a.Tag == b.Tag && a.Monat == b.Monat && a.Jahr == b.Jahr;
}

char Typ(std::string_view zeile) { return ZeichenInSpalte(zeile, 20); }
bool IstDatenTyp(char t) { return t == ' ' || t == 'S' || t == 'K'; }

// A number right-aligned in 8 columns with its decimals; when it does not
// fit, as many decimals as fit (the MD writer's rule).
std::string Zahl8(double v, int dezimalen) {
    std::string s = FloatToStrFix(v, dezimalen, 8);
    if (s.size() <= 8) return s;
    return PadL(FloatToStrBreite(8, true, v), 8, ' ');
}

double Koordinate(std::string_view feld) {
    double v = 0.0;
    if (!ValFloat(DelBlanks(feld), v) || !std::isfinite(v)) v = 0.0;
    return v;
}

bool IstLeer(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) > 32) return false;
    return true;
}

// 10^|exponent| of header line 2 columns 26-30 ("+", "-" and digits kept);
// an empty or unreadable exponent counts as -2, as the readers take it.
std::int64_t AufloesungDerDatei(std::string_view zeile2) {
    std::string ziffern;
    for (char c : SpaltenVonBis(zeile2, 26, 30))
        if (c == '+' || c == '-' || (c >= '0' && c <= '9')) ziffern.push_back(c);
    std::int32_t e = -2;
    if (ziffern.empty() || !ValInt(ziffern, e)) e = -2;
    const std::int64_t betrag = std::min<std::int64_t>(std::llabs(static_cast<std::int64_t>(e)), 18);
    std::int64_t r = 1;
    for (std::int64_t i = 0; i < betrag; ++i) r *= 10;
    return r;
}

// The exponent the header states for Kopf.Aufloesung, and its resolution.
int Exponent(const TMD_Kopf& kopf, std::int32_t intervall) {
    if (kopf.Aufloesung > 0) return static_cast<int>(std::to_string(kopf.Aufloesung).size()) - 1;
    return intervall > 15 ? 1 : 2;
}

// What the check of a source found in its header.
struct TQuelle {
    std::string Pfad;
    TDatumZeit Anfang, Ende;
    std::int32_t Kommentare = 0;
    std::string Zeile1;   // control characters as blanks
    TMDZeitPruefung Zeiten;   // its lines' times and order, from its line 2
};

// The output: every line passes here, and the last data line stays held
// back until the next one comes, so the seam can still drop or merge it.
class TAusgabe {
public:
    TAusgabe(TextWriter& f, TUserLink& link) : f_(f), link_(link) {}

    void Schreibe(std::string_view z) {
        f_.WriteLine(z);
        link_.Step();
    }
    // Writes the held line and holds z (taken over).
    void Halte(std::string& z) {
        if (gehalten_) Schreibe(halt_);
        std::swap(halt_, z);
        gehalten_ = true;
    }
    void Halte(std::string_view z) {
        std::string s(z);
        Halte(s);
    }
    // Takes the held line back out; false when none is held.
    bool Nimm(std::string& z) {
        if (!gehalten_) return false;
        std::swap(z, halt_);
        gehalten_ = false;
        return true;
    }
    void Leere() {
        if (gehalten_) Schreibe(halt_);
        gehalten_ = false;
    }

private:
    TextWriter& f_;
    TUserLink& link_;
    std::string halt_;
    bool gehalten_ = false;
};

// The next line of at least 20 characters (control characters as blanks,
// trailing blanks removed); false at the end of the file, and at a line cut
// at the reader's cap, which is none of an MD file.
bool NaechsteZeile(TextReader& r, std::string& z, TUserLink& link) {
    if (r.LineTooLong()) return false;   // for good: the rest of it is never read
    while (r.ReadLine(z)) {
        if (r.LineTooLong()) return false;
        link.Step();
        CtrlToBlankInPlace(z);
        TrimRBlanksInPlace(z);
        if (z.size() >= kKopfLaenge) return true;
    }
    return false;
}

class TJoin {
public:
    TJoin(const TKonvOptionen& opt, const TMD_Kopf& kopf, TUserLink& link)
        : opt_(opt), kopf_(kopf), link_(link) {
        s5_ = PadR(std::string_view(kopf.Station).substr(0, 5), 5, ' ');
        n_ = JoinWerteProZeile(opt.Intervall);
    }

    int Pruefe(std::vector<TQuelle>& quellen, std::string& datei);
    void Kopf(TextWriter& f, const std::vector<TQuelle>& quellen);
    int Kopiere(TextWriter& f, const std::vector<TQuelle>& quellen, std::string& datei);

private:
    void Ausfall(TAusgabe& aus, TDatumZeit e1, TDatumZeit a2);
    std::string Verschmolzen(const std::string& h, const std::string& d, std::int64_t e1,
                             std::int64_t a2) const;

    const TKonvOptionen& opt_;
    const TMD_Kopf& kopf_;
    TUserLink& link_;
    std::string s5_;
    int n_ = 12;
};

int TJoin::Pruefe(std::vector<TQuelle>& quellen, std::string& datei) {
    if (opt_.Intervall < 1) return kJoinFehlerIntervall;
    const int exponent = Exponent(kopf_, opt_.Intervall);
    std::int64_t aufloesung = 1;
    for (int i = 0; i < exponent; ++i) aufloesung *= 10;

    for (std::size_t i = 0; i < quellen.size(); ++i) {
        TQuelle& q = quellen[i];
        datei = q.Pfad;
        link_.SetItem(std::to_string(i + 1) + ". Datei " + AnsiPfad(DateiName(q.Pfad)) + " pr\xFC" "fen...");
        int err = 0;
        if (!ReadMDZeitraum(q.Pfad, q.Anfang, q.Ende, err)) {
            // A stamp of line 2 is named with its line.
            if (err == kReadFehlerDatum || err == kReadFehlerZeit)
                if (const std::string m = MDKopfZeitMeldung(q.Pfad); !m.empty()) link_.Meldung(m);
            return err != 0 ? err : kJoinFehlerQuelle;
        }
    }
    for (TQuelle& q : quellen) {
        datei = q.Pfad;
        link_.SetItem("Kopfzeilen " + AnsiPfad(DateiName(q.Pfad)) + " lesen.");
        TextReader r;
        if (!r.Open(q.Pfad)) return kJoinFehlerQuelle;
        std::string z2;
        if (!r.ReadLine(q.Zeile1) || !r.ReadLine(z2)) return r.Error() ? kJoinFehlerQuelle : kReadFehlerKeinMD;
        CtrlToBlankInPlace(q.Zeile1);
        CtrlToBlankInPlace(z2);
        if (!ValInt(DelBlanks(SpaltenVonBis(z2, 59, 63)), q.Kommentare) || q.Kommentare < 0 ||
            q.Kommentare > kMaxKommentarZeilen)
            return kJoinFehlerZahl;
        // The data lines are copied as text: a source of another width or
        // resolution would be read wrongly under the new header.
        std::int32_t intervall = 0;
        if (!ValInt(DelBlanks(SpaltenVonBis(z2, 21, 25)), intervall)) return kJoinFehlerZahl;
        if (intervall != opt_.Intervall || AufloesungDerDatei(z2) != aufloesung)
            return kJoinFehlerIntervall;
        // Its lines are checked against the end of its line 2 as they are copied.
        if (const int e = q.Zeiten.Kopf(z2, intervall, n_)) {
            if (!q.Zeiten.Meldung().empty()) link_.Meldung(q.Zeiten.Meldung());
            return e;
        }
    }
    datei.clear();
    return 0;
}

void TJoin::Kopf(TextWriter& f, const std::vector<TQuelle>& quellen) {
    const TQuelle& q0 = quellen.front();
    const std::string_view z1 = q0.Zeile1;

    std::string z;
    z.reserve(96);
    z = s5_;
    z += " 0 0   0 1 0 0 ";
    z += PadR(TrimLR(SpaltenVonBis(z1, 21, 50)), 30, ' ');
    z += Zahl8(Koordinate(SpaltenVonBis(z1, 51, 58)), 3);
    z += ' ';
    z += Zahl8(Koordinate(SpaltenVonBis(z1, 60, 67)), 3);
    z += ' ';
    z += PadR(std::string_view(kopf_.Kennung).substr(0, 3), 3, ' ');
    z += Zahl8(Koordinate(SpaltenVonBis(z1, 73, 80)), 2);
    f.WriteLine(z);

    // Source 0's comments, beyond its count those of Kopf.
    std::array<std::string, 9> kommentare;
    {
        TextReader r(q0.Pfad);
        std::string zeile;
        r.ReadLine(zeile);
        r.ReadLine(zeile);
        for (std::int32_t k = 0; k < q0.Kommentare && r.ReadLine(zeile); ++k) {
            CtrlToBlankInPlace(zeile);
            kommentare[static_cast<std::size_t>(k)] =
                TrimLR(zeile.size() > 20 ? std::string_view(zeile).substr(20) : std::string_view());
        }
    }
    for (std::size_t k = static_cast<std::size_t>(q0.Kommentare); k < kommentare.size(); ++k)
        kommentare[k] = TrimLR(CtrlToBlank(kopf_.Zeilen[k]));
    int c = 0;
    for (int k = 9; k >= 1; --k)
        if (!IstLeer(kommentare[static_cast<std::size_t>(k - 1)])) {
            c = k;
            break;
        }

    z = s5_;
    z += " 0 0   0 2 0 0 ";
    z += PadL(std::to_string(opt_.Intervall), 5, ' ');
    z += "   -";
    z += std::to_string(Exponent(kopf_, opt_.Intervall));
    z += MDZeitstempel(q0.Anfang);
    z += MDZeitstempel(quellen.back().Ende);
    z += "    ";
    z += static_cast<char>('0' + c);
    z += "N    MM/IB";
    f.WriteLine(z);

    for (int k = 1; k <= c; ++k) {
        z = s5_;
        z += " 0 0   0 ";
        z += std::to_string(k + 2);
        z += " 0 0 ";
        z += kommentare[static_cast<std::size_t>(k - 1)];
        f.WriteLine(z);
    }
}

// The outage lines from e1 up to a2.
void TJoin::Ausfall(TAusgabe& aus, TDatumZeit e1, TDatumZeit a2) {
    NormalizeJahr(e1);
    NormalizeJahr(a2);
    NormalizeDatumZeit(e1);
    NormalizeDatumZeit(a2);
    const std::int64_t bis = Minuten(a2);
    TDatumZeit t = e1;
    std::string z;
    while (bis > Minuten(t)) {
        const bool a = t.Stunde == 0 && t.Minute == 0 && bis - Minuten(t) >= 1440;
        z = s5_;
        z += MDZeitstempel(t);
        if (a) {
            z += 'A';
        } else {
            z += 'S';
            for (int k = 0; k < n_; ++k) z += kFehlFeld;
        }
        aus.Halte(z);
        AddMinuten(a ? 1440 : static_cast<std::int64_t>(n_) * opt_.Intervall, t);
    }
}

// One line for two with the same stamp. A file speaks for the intervals of
// its period: h for those that end by e1, d for those that start at or after
// a2, and an interval neither speaks for is missing. Where both speak, the
// larger value wins (a missing mark below any value), never the sum: a file
// cut inside the line holds the writer's padding zeros where the other one
// measured, and two files that both measured hold the same values.
std::string TJoin::Verschmolzen(const std::string& h, const std::string& d, std::int64_t e1,
                                std::int64_t a2) const {
    auto feld = [](const std::string& z, int k) {
        const std::size_t von = Typ(z) == 'K' ? 21 : 21 + 5 * static_cast<std::size_t>(k);
        return PadL(SpaltenVonBis(z, von, von + 4), 5, ' ');
    };
    // The field as the readers take it: a blank field is 0; a negative or
    // unreadable one ranks as missing, below every value.
    auto wert = [](std::string_view f) -> std::int64_t {
        std::string ziffern;
        for (char c : f)
            if (c == '+' || c == '-' || (c >= '0' && c <= '9')) ziffern.push_back(c);
        std::int32_t v = 0;
        if (ziffern.empty()) return 0;
        if (!ValInt(ziffern, v) || v < 0) return -1;
        return v;
    };
    const std::int64_t t = Minuten(Stempel(h));
    std::string z = h.substr(0, kKopfLaenge);
    bool fehlt = false;
    for (int k = 0; k < n_; ++k) {
        const std::int64_t von = t + static_cast<std::int64_t>(k) * opt_.Intervall;
        const std::int64_t bis = von + opt_.Intervall;
        const bool ausH = bis <= e1, ausD = von >= a2;
        std::string f;
        if (ausH && ausD) {
            std::string fh = feld(h, k), fd = feld(d, k);
            f = wert(fd) > wert(fh) ? std::move(fd) : std::move(fh);
        } else {
            f = ausH ? feld(h, k) : ausD ? feld(d, k) : std::string(kFehlWert);
        }
        if (f.find('-') != std::string::npos) fehlt = true;
        z += f;
    }
    z[kKopfLaenge - 1] = fehlt ? 'S' : ' ';
    // As every copied line: read back, it must be the line held now.
    TrimRBlanksInPlace(z);
    // Blank fields alone would leave the bare stamp, a line every reader
    // skips while the seam still holds it; blanks read as 0, so 0 is written.
    if (z.size() < kKopfLaenge) {
        z.resize(kKopfLaenge, ' ');
        for (int k = 0; k < n_; ++k) z += "    0";
    }
    return z;
}

int TJoin::Kopiere(TextWriter& f, const std::vector<TQuelle>& quellen, std::string& datei) {
    TAusgabe aus(f, link_);
    std::string z, h;
    bool ende = false;   // the last source's 'E' line
    for (std::size_t i = 0; i < quellen.size(); ++i) {
        const TQuelle& q = quellen[i];
        const bool letzte = i + 1 == quellen.size();
        datei = q.Pfad;
        link_.SetItem("Daten aus " + AnsiPfad(DateiName(q.Pfad)) + " lesen und schreiben.");
        TextReader r;
        if (!r.Open(q.Pfad)) return kJoinFehlerQuelle;
        for (std::int32_t k = 0; k < 2 + q.Kommentare; ++k) {
            if (!r.ReadLine(z)) break;
            if (r.LineTooLong()) return kReadFehlerKeinEnde;   // changed since the check
        }

        // Every line of the source before it is written: its date, and its
        // place after the line before it in that source.
        TMDZeitPruefung zeiten = q.Zeiten;
        int zeitFehler = 0;
        auto naechste = [&](std::string& zeile) {
            if (!NaechsteZeile(r, zeile, link_)) return false;
            if (SpaltenVonBis(zeile, 10, 13) == "9999") return true;
            TDatumZeit t;
            zeitFehler = zeiten.Zeile(zeile, Typ(zeile), MDZeilenWerte(zeile.size()), r.LineNumber(), t);
            if (zeitFehler == 0) return true;
            if (!zeiten.Meldung().empty()) link_.Meldung(zeiten.Meldung());
            return false;
        };
        bool hatD = naechste(z);
        if (zeitFehler != 0) return zeitFehler;
        bool eZeile = hatD && Typ(z) == 'E';
        if (i > 0) {
            // The seam: h is the last data line written so far (none when
            // nothing came before), z the first line of source i.
            const TDatumZeit e1 = quellen[i - 1].Ende, a2 = q.Anfang;
            const bool hatH = aus.Nimm(h);
            bool schreibeD = true;
            TDatumZeit ausfallAb = e1;
            if (hatH && hatD && GleicherTag(Stempel(h), Stempel(z))) {
                const char th = Typ(h), td = Typ(z);
                if (IstDatenTyp(th) && IstDatenTyp(td) && SpaltenVonBis(h, 6, 19) == SpaltenVonBis(z, 6, 19)) {
                    // One line for one span: the file must not hold it twice.
                    aus.Halte(Verschmolzen(h, z, Minuten(e1), Minuten(a2)));
                    schreibeD = false;
                    // Its missing intervals already cover the gap up to its end.
                    TDatumZeit zeilenEnde = Stempel(h);
                    AddMinuten(static_cast<std::int64_t>(n_) * opt_.Intervall, zeilenEnde);
                    if (Minuten(zeilenEnde) > Minuten(e1)) ausfallAb = zeilenEnde;
                } else if (th != 'N') {
                    aus.Halte(h);
                    if (td == 'N') schreibeD = false;
                } else {
                    // The held 'N' line is dropped; the day's 'N' line of source i stays.
                }
                if (schreibeD && (td == 'A' || td == 'S'))
                    schreibeD = Minuten(e1) <= Minuten(Stempel(z));
            } else if (hatH) {
                aus.Halte(h);
            }
            Ausfall(aus, ausfallAb, a2);
            if (!hatD || eZeile) schreibeD = false;
            if (schreibeD) aus.Halte(z);
            hatD = false;
        }
        if (eZeile) {
            ende = letzte;
        } else {
            if (hatD) aus.Halte(z);
            while (naechste(z)) {
                if (Typ(z) == 'E') {
                    ende = letzte;
                    eZeile = true;
                    break;
                }
                aus.Halte(z);
            }
        }
        if (zeitFehler != 0) return zeitFehler;
        if (r.Error()) return kJoinFehlerQuelle;
        if (!eZeile) return kReadFehlerKeinEnde;   // changed since the check
        if (ende) {
            aus.Leere();
            aus.Schreibe(z);
        }
    }
    datei.clear();
    return 0;
}

}  // namespace

int JoinWerteProZeile(std::int32_t intervall) { return intervall == 2 || intervall == 3 ? 10 : 12; }

std::int64_t JoinZeilenSpanne(std::int32_t intervall) {
    return static_cast<std::int64_t>(JoinWerteProZeile(intervall)) * intervall * 60;
}

void JoinMDDateien(const std::vector<std::string>& Quellen, const std::string& Ziel,
                   const TKonvOptionen& Opt, const TMD_Kopf& Kopf, int& Fehler, TUserLink& link,
                   TFehlerOrt* ort) {
    Fehler = 0;
    std::string datei;
    auto ende = [&](int nr) {
        Fehler = nr;
        if (ort) ort->Datei = datei;
    };
    if (Quellen.empty()) return ende(kJoinFehlerQuelle);
    // Nothing is created before these checks: a source must never be truncated.
    for (const std::string& q : Quellen)
        if (IsSameFile(q, Ziel)) {
            datei = Ziel;
            return ende(kJoinFehlerZielIstQuelle);
        }
    std::vector<TQuelle> quellen(Quellen.size());
    for (std::size_t i = 0; i < Quellen.size(); ++i) quellen[i].Pfad = Quellen[i];

    TJoin join(Opt, Kopf, link);
    if (const int e = join.Pruefe(quellen, datei)) return ende(e);

    datei = Ziel;
    link.SetItem("Datei " + AnsiPfad(DateiName(Ziel)) + " erstellen...");
    TextWriter f;
    if (!f.Create(Ziel)) return ende(kJoinFehlerZiel);
    join.Kopf(f, quellen);
    if (const int e = join.Kopiere(f, quellen, datei)) {
        f.Discard();
        return ende(e);
    }
    datei = Ziel;
    if (!f.Close()) return ende(kJoinFehlerUnvollstaendig);
}

void JoinMDDateien(const std::string& Datei1, const std::string& Datei2, const std::string& Ziel,
                   const TKonvOptionen& Opt, const TMD_Kopf& Kopf, int& Fehler, TUserLink& link,
                   TFehlerOrt* ort) {
    JoinMDDateien(std::vector<std::string>{Datei1, Datei2}, Ziel, Opt, Kopf, Fehler, link, ort);
}

TJoinPruefung PruefeQuellDateien(std::vector<TFileZeitRec>& liste) {
    TJoinPruefung p;
    auto fehler = [&p](int nr, const std::string& datei) {
        p.Fehler = nr;
        p.Datei = datei;
    };
    for (TFileZeitRec& q : liste) {
        int err = 0;
        if (!ReadMDZeitraum(q.FileName, q.Start, q.Ende, err)) {
            // Why, as the two-file tool says it: a date outside 1948..2047 is 31.
            fehler(err != 0 ? err : kReadFehlerKeinMD, q.FileName);
            return p;
        }
    }
    if (liste.empty()) return p;
    ReadMDKopf(liste[0].FileName, p.K0);
    const std::int64_t aufloesung0 = p.K0.Aufloesung;
    for (std::size_t i = 1; i < liste.size(); ++i) {
        // Lines 1 and 2 hold what is compared; the period is already known good.
        TextReader r(liste[i].FileName);
        std::string z1, z2;
        r.ReadLine(z1);
        r.ReadLine(z2);
        CtrlToBlankInPlace(z1);
        CtrlToBlankInPlace(z2);
        std::int32_t intervall = 0;
        ValInt(DelBlanks(SpaltenVonBis(z2, 21, 25)), intervall);
        if (TrimLR(SpaltenVonBis(z1, 1, 5)) != TrimLR(p.K0.Station))
            fehler(kJoinFehlerStation, liste[i].FileName);
        else if (intervall != p.K0.Intervall || AufloesungDerDatei(z2) != aufloesung0)
            fehler(kJoinFehlerIntervall, liste[i].FileName);
    }
    if (p.Fehler != 0) return p;
    for (const TFileZeitRec& q : liste) {
        p.ZeitFehler = !IsDatumOk(q.Start) ? 1 : !IsZeitOk(q.Start) ? 2 : !IsDatumOk(q.Ende) ? 3
                                                                    : !IsZeitOk(q.Ende)    ? 4
                                                                                           : 0;
        if (p.ZeitFehler != 0) {
            fehler(p.ZeitFehler % 2 == 1 ? kReadFehlerDatum : kReadFehlerZeit, q.FileName);
            return p;
        }
    }
    for (const TFileZeitRec& q : liste)
        if (!IsSpaeter(q.Ende, q.Start)) fehler(kReadFehlerEndeVorAnfang, q.FileName);
    return p;
}

void SortQuellDateien(std::vector<TFileZeitRec>& liste) {
    for (std::size_t i = 0; i < liste.size(); ++i)
        for (std::size_t j = i + 1; j < liste.size(); ++j)
            if (IsSpaeter(liste[i].Start, liste[j].Start)) std::swap(liste[i], liste[j]);
}

std::string BuildZielName(const TDatumZeit& start, const std::string& station,
                          const std::string& dir) {
    auto zwei = [](std::int32_t v) { return PadL(std::to_string(v), 2, '0'); };
    std::string s = DelBlanks(station);
    if (s.size() > 3) s = s.substr(s.size() - 3);
    std::string jahr = std::to_string(start.Jahr);
    if (jahr.size() > 2) jahr = jahr.substr(jahr.size() - 2);
    return FreeDateiName(zwei(start.Tag) + zwei(start.Monat) + s, dir, PadL(jahr, 2, '0') + "m");
}

TJoinAnzeige JoinAnzeige(const TDatumZeit& A1, const TDatumZeit& E1, const TDatumZeit& A2,
                         const TDatumZeit& E2, std::int32_t intervall, int max) {
    TJoinAnzeige r;
    const std::int64_t a1 = Minuten(A1) * 60, e1 = Minuten(E1) * 60;
    const std::int64_t a2 = Minuten(A2) * 60, e2 = Minuten(E2) * 60;
    const std::int64_t l = JoinZeilenSpanne(intervall);
    const std::int64_t d = e1 > a2 ? e1 - a2 : a2 - e1;
    r.Sekunden = d;
    const bool ueber = a2 < e1;
    TJoinBalken& b1 = r.Balken1;
    TJoinBalken& b2 = r.Balken2;
    b1.Max = b2.Max = max;
    b1.Section1 = clLime;
    b1.Section2 = clWhite;
    b1.Section3 = clWhite;
    b2.Section1 = clWhite;
    b2.Section2 = ueber ? clRed : clYellow;
    b2.Section3 = e2 < e1 ? clWhite : clLime;
    // A scale unit as a real number: a short or empty span must not divide by 0.
    const double spanne = static_cast<double>(e2 < e1 ? e1 - a1 : e2 - a1);
    // A span of 0 leaves the bars empty.
    if (spanne > 0 && max > 0) {
        const double u = spanne / max;
        auto einheiten = [u, max](std::int64_t s) {
            const double v = std::nearbyint(static_cast<double>(s) / u);
            return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(max)));
        };
        b1.Position = b2.Position = max;
        b1.Section3Value = max;
        b1.Section2Value = einheiten(e1 - a1);
        const int a = einheiten(std::min(a2 - a1, e1 - a1));
        // A gap is drawn as long as it is; the shorter of gap and second file
        // would draw a gap longer than that file as long as the file, and the
        // file's rest as long as the gap.
        const int b = einheiten(ueber ? std::min(d, e2 - a2) : d);
        b2.Section2Value = a;
        b2.Section3Value = std::min(max, a + b);
    }
    if (ueber)
        r.Art = TJoinFuge::Ueberschneidung;
    else if (d > l)
        r.Art = TJoinFuge::Luecke;
    else
        return r;

    const std::string dauer = SekundenText(static_cast<double>(d)) + "  [HH:MM:SS]";
    if (ueber) {
        r.Titel = "Startzeit 2. Datei < Endzeit 1. Datei";
        r.Label1 = "\xDC" "berschneidung um:  " + dauer;
        if (d > l) {
            r.Label4 = "Die \xDC" "berschneidung betr\xE4gt mehr als eine MD-Datenzeile (" +
                       FloatToStrFix(static_cast<double>(l) / 60.0, 0, 3) + " min).";
            r.Label5 = "Die neue Datei wird wahrscheinlich fehlerhaft.";
            r.Label6 = "Empfehlung: Abbrechen";
            r.Fortfahren = false;
        } else {
            r.Label4 = "Die Dateien \xDC" "berschneiden sich nur in der letzten Datenzeile.";
            r.Label5 = "Die Schreiberaufzeichnung endete offenbar mitten in einem MD-Block.";
            r.Label6 = "Empfehlung: Fortfahren";
        }
    } else {
        r.Titel = "L\xFC" "cke zwischen den Dateien";
        r.Label1 = "L\xFC" "cke von: " + dauer;
        r.Label4 = "Zwischen den Dateien gibt es eine L\xFC" "cke.";
        r.Label5 = "Die fehlende Zeit wird durch Ausfalls\xE4tze aufgef\xFCllt.";
        r.Label6 = "Empfehlung: Fortfahren";
    }

    return r;
}

}  // namespace px
