#include "engines/mdzumd.h"

#include <cmath>
#include <utility>

#include "engines/asciimaske.h"
#include "foundation/mdwriter.h"
#include "foundation/mdzeile.h"
#include "foundation/mdzeitpruefung.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"
#include "foundation/zeilenmeldung.h"

namespace px {

// The writer's numbers are passed on as the engine's.
static_assert(kMDMDFehlerBreite == kWriteMDFehlerBreite);
static_assert(kMDMDFehlerUnvollstaendig == kWriteMDFehlerUnvollstaendig);
static_assert(kMDBreiten == kAsciiIntervalle);
static_assert(kMDMDFehlerNachEnde == kMDZeileFehlerNachEnde);
static_assert(kMDMDFehlerReihenfolge == kMDZeileFehlerReihenfolge);

namespace {

// Lines between two polls of the user link.
constexpr std::uint64_t kPollAbstand = 256;

// Times inside the engine have four-digit years and hours below 24, so
// comparing the fields in order is the comparison of the date routines.
inline int Vergleich(const TDatumZeit& a, const TDatumZeit& b) {
    if (a.Jahr != b.Jahr) return a.Jahr < b.Jahr ? -1 : 1;
    if (a.Monat != b.Monat) return a.Monat < b.Monat ? -1 : 1;
    if (a.Tag != b.Tag) return a.Tag < b.Tag ? -1 : 1;
    if (a.Stunde != b.Stunde) return a.Stunde < b.Stunde ? -1 : 1;
    if (a.Minute != b.Minute) return a.Minute < b.Minute ? -1 : 1;
    return 0;
}

// AddMinuten, with the common step inside one hour done here.
inline void Plus(TDatumZeit& d, std::int64_t minuten) {
    if (minuten >= 0 && d.Minute + minuten < 60) {
        d.Minute += static_cast<std::int32_t>(minuten);
        return;
    }
    AddMinuten(minuten, d);
}

// Minutes since 01.01.1970 of a proleptic Gregorian date and time.
inline std::int64_t Minuten(const TDatumZeit& d) { return MDMinuten(d); }

// The program's integer conversion of a field; the usual MD field (blanks,
// an optional "-", digits) without the general routine.
inline bool Ganzzahl(std::string_view s, std::int32_t& v) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    const bool minus = i < s.size() && s[i] == '-';
    std::size_t j = i + minus;
    if (j < s.size() && s.size() - j <= 9) {
        std::int32_t w = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') w = w * 10 + (s[j++] - '0');
        if (j == s.size()) {
            v = minus ? -w : w;
            return true;
        }
    }
    return ValInt(s, v);
}

// Four-digit year, hours below 24.
TDatumZeit Normal(TDatumZeit d) {
    d.Jahr = CompleteJahr(d.Jahr);
    d.Sekunde = 0;
    if (d.Stunde >= 24 || d.Minute >= 60) NormalizeDatumZeit(d);
    return d;
}

// 00:00 of the day after a date.
TDatumZeit TagDanach(const TDatumZeit& d) {
    TDatumZeit r{d.Tag, d.Monat, d.Jahr, 0, 0, 0};
    IncTag(r);
    return r;
}

class Umschreiber {
public:
    Umschreiber(const TMD_Kopf& kopf, TextReader& quelle, TextWriter& ziel, TUserLink& link)
        : I_(kopf.Intervall),
          n_((kopf.Intervall == 2 || kopf.Intervall == 3) ? 10 : 12),
          L_(20 + 5 * static_cast<std::size_t>(n_)),
          quelle_(quelle),
          ziel_(ziel),
          link_(link) {}

    // Header lines of the source, up to the first data line: 0, 30, 103,
    // or 31 / 32 for a stamp of line 2 (its message in Meldung()).
    int LiesKopf(std::int32_t& aufloesung);
    const std::string& Meldung() const { return pruefung_.Meldung(); }
    // Header of the target: 0 or the writer's error.
    int Beginne(TMDMemo vorlage, const TMD_Kopf& kopf);
    // The main loop; fehler_ holds its error afterwards.
    void Lauf();
    // The end line and the file: the engine's final error number.
    int Schliesse(const std::string& quellPfad);

private:
    bool NaechsteZeile();
    bool LiesZeit();
    void Ausfallzeile();
    void AusfallEnde();
    void Wert(std::int32_t v, char typ);
    // Every call of the writer goes through these: nothing stamped after the
    // window's end reaches it.
    void Schreibe(int modus, const TDatumZeit& zeit, double wert);
    bool AbstandErreicht() const {
        return 60 * (Minuten(T_) - Minuten(M_)) >= static_cast<std::int64_t>(n_) * I_;
    }
    [[gnu::noinline]] void ZeilenFehler(int nr) { fehler_ = nr; }

    const std::int32_t I_;     // source width, minutes
    const std::int32_t n_;     // values per full line
    const std::size_t L_;      // characters of a full data line
    TextReader& quelle_;
    TextWriter& ziel_;
    TUserLink& link_;
    TMDMemo memo_;
    TMDZeitPruefung pruefung_;   // the lines' times and order
    double aufloesung_ = 100.0;
    bool breiteBleibt_ = true;

    TDatumZeit anfang_, ende_;   // the window
    TDatumZeit T_, M_;           // running time, outage end mark
    TDatumZeit genommen_;        // the source is taken up to here
    TDatumZeit datum_;           // the line's date as written (00:00)
    bool mitternacht_ = false;   // the line's time is 00:00 or 24:00
    std::string zeile_;
    std::uint64_t nr_ = 0;       // line number in the file
    int fehler_ = 0;
    bool escape_ = false;
};

int Umschreiber::LiesKopf(std::int32_t& aufloesung) {
    std::string z1, z2;
    // A header line cut at the reader's cap is no MD line: reading past it
    // would walk the rest of a file without line ends.
    if (quelle_.ReadLine(z1)) ++nr_;
    if (quelle_.LineTooLong()) return kMDMDFehlerZeile;
    if (quelle_.ReadLine(z2)) ++nr_;
    if (quelle_.LineTooLong()) return kMDMDFehlerZeile;
    if (quelle_.Error()) return kMDMDFehlerQuelle;
    CtrlToBlankInPlace(z2);
    std::int32_t kommentare = 0;
    if (!MDKopfAufloesung(z2, aufloesung) || !MDKopfKommentare(z2, kommentare))
        return kMDMDFehlerZahl;
    // The order of the lines is checked against the header's end.
    if (const int e = pruefung_.Kopf(z2, I_, n_)) return e;
    // The comments' texts come from the caller's header.
    for (std::int32_t k = 0; k < kommentare && quelle_.ReadLine(z1); ++k) {
        ++nr_;
        if (quelle_.LineTooLong()) return kMDMDFehlerZeile;
    }
    return quelle_.Error() ? kMDMDFehlerQuelle : 0;
}

int Umschreiber::Beginne(TMDMemo vorlage, const TMD_Kopf& kopf) {
    memo_ = std::move(vorlage);
    aufloesung_ = memo_.Aufloesung;
    anfang_ = Normal(kopf.Anfang);
    ende_ = Normal(kopf.Ende);
    double leer = 0;
    if (const int e = WriteMD(ziel_, 1, TDatumZeit{}, leer, memo_)) return e;
    breiteBleibt_ = memo_.QuellIntervall == memo_.ZielIntervall;
    T_ = M_ = genommen_ = anfang_;
    return 0;
}

// Reads the next line, checks its length and type and reads its time. False
// at the end of the source or on an error.
bool Umschreiber::NaechsteZeile() {
    if (!quelle_.ReadLine(zeile_)) {
        if (quelle_.Error()) {
            fehler_ = kMDMDFehlerQuelle;
        } else {
            // The source ended before its 'E' line: a cut file.
            ++nr_;
            ZeilenFehler(kMDMDFehlerZeile);
        }
        return false;
    }
    ++nr_;
    if (quelle_.LineTooLong()) [[unlikely]] {
        ZeilenFehler(kMDMDFehlerZeile);
        return false;
    }
    CtrlToBlankInPlace(zeile_);
    TrimRBlanksInPlace(zeile_);
    if (zeile_.size() < 20) [[unlikely]] {
        ZeilenFehler(kMDMDFehlerZeile);
        return false;
    }
    const char typ = zeile_[19];
    const bool tageszeile = typ == 'A' || typ == 'E' || typ == 'K' || typ == 'N';
    if (!tageszeile && zeile_.size() < L_) [[unlikely]] {
        ZeilenFehler(kMDMDFehlerZeile);
        return false;
    }
    if (typ == 'K') {
        // One value for the whole line: from here on an ordinary data line.
        if (zeile_.size() <= 21) {
            ZeilenFehler(kMDMDFehlerZeile);
            return false;
        }
        std::int32_t v = 0;
        if (!Ganzzahl(SpaltenVonBis(zeile_, 21, 25), v)) {
            ZeilenFehler(kMDMDFehlerZahl);
            return false;
        }
        zeile_.resize(20);
        zeile_[19] = ' ';
        const std::string feld = PadL(std::to_string(v), 5, ' ');
        for (std::int32_t k = 0; k < n_; ++k) zeile_ += feld;
    }
    return LiesZeit();
}

bool Umschreiber::LiesZeit() {
    if (SpaltenVonBis(zeile_, 10, 13) == "9999") {
        // Keeps the running time.
        datum_ = TDatumZeit{T_.Tag, T_.Monat, T_.Jahr, 0, 0, 0};
        mitternacht_ = T_.Stunde == 0 && T_.Minute == 0;
        return true;
    }
    // Before anything of the line is written: its date, and its place after
    // the line before.
    TDatumZeit t{};
    if (const int e = pruefung_.Zeile(zeile_, zeile_[19], MDZeilenWerte(zeile_.size()), nr_, t))
        [[unlikely]] {
        fehler_ = e;
        if (!pruefung_.Meldung().empty()) link_.Meldung(pruefung_.Meldung());
        return false;
    }
    datum_ = TDatumZeit{t.Tag, t.Monat, t.Jahr, 0, 0, 0};
    mitternacht_ = (t.Stunde == 0 || t.Stunde == 24) && t.Minute == 0;
    T_ = Normal(t);
    return true;
}

void Umschreiber::Schreibe(int modus, const TDatumZeit& zeit, double wert) {
    if (Vergleich(zeit, ende_) > 0) return;
    if (const int e = WriteMD(ziel_, modus, zeit, wert, memo_)) fehler_ = e;
}

// An 'A' line with the width kept: the outage begins with the line's first
// interval and covers its day (at midnight) or one line span.
void Umschreiber::Ausfallzeile() {
    if (memo_.AusfallOffen && AbstandErreicht()) {
        // The earlier outage ended before this line.
        Plus(M_, I_);
        Schreibe(2, M_, 0.0);
    }
    M_ = T_;
    Plus(M_, I_);
    Schreibe(4, M_, 0.0);
    if (mitternacht_) {
        M_ = TagDanach(datum_);
    } else {
        M_ = T_;
        Plus(M_, static_cast<std::int64_t>(n_) * I_);
    }
}

// An open outage whose end mark lies well before the current time ends one
// interval after the mark.
void Umschreiber::AusfallEnde() {
    if (memo_.AusfallOffen && Vergleich(T_, M_) > 0 && AbstandErreicht()) {
        Plus(M_, I_);
        Schreibe(2, M_, 0.0);
    }
}

// One value at T_, inside the window.
void Umschreiber::Wert(std::int32_t v, char typ) {
    if (Vergleich(T_, anfang_) <= 0) return;
    if (v > 0) {
        Schreibe(2, T_, v / aufloesung_);
    } else if (v == 0) {
        // Zeros are implicit; one ends an open outage.
        if (memo_.AusfallOffen && typ != 'A') {
            if (typ != 'N') Plus(M_, I_);
            Schreibe(2, M_, 0.0);
        }
    } else if (typ == 'S' && breiteBleibt_) {
        // A missing value stays missing.
        M_ = T_;
        Schreibe(4, T_, 0.0);
    }
}

void Umschreiber::Lauf() {
    std::uint64_t zeilen = 0;
    bool stop = false;
    // Past the window's end the lines up to the 'E' line are only read and
    // checked: one out of order there may belong into the window.
    bool nurPruefen = false;
    while (fehler_ == 0) {
        if (stop) {
            if (zeile_[19] == 'E') break;
            nurPruefen = true;
        }
        // Every line before this one is done.
        genommen_ = T_;
        if (zeilen++ % kPollAbstand == 0) {
            link_.Step();
            link_.SetItem("Zeile " + std::to_string(nr_ + 1));
            if (link_.Abbruch()) {
                escape_ = true;
                break;
            }
        }
        if (!NaechsteZeile()) break;
        const char typ = zeile_[19];
        if (nurPruefen) {
            if (typ == 'E') break;
            continue;
        }

        if (typ == 'A' && breiteBleibt_) {
            Ausfallzeile();
            stop = Vergleich(T_, ende_) >= 0;
            continue;
        }
        if (typ == 'N' || typ == 'E') {
            // Used up in one pass, whatever their length.
            AusfallEnde();
            if (typ == 'N') T_ = TagDanach(datum_);
            stop = typ == 'E' || Vergleich(T_, ende_) >= 0;
            Wert(0, typ);
            continue;
        }

        // A data line (an 'A' line with a new width counts as zeros): one
        // value per five columns from column 21 on, as long as at least 24
        // characters remain before the value is taken.
        const std::size_t laenge = zeile_.size();
        const std::size_t werte = laenge < 24 ? 1 : 1 + (laenge - 24) / 5;
        for (std::size_t k = 0; k < werte; ++k) {
            if (memo_.AusfallOffen) AusfallEnde();
            Plus(T_, I_);   // a value is stamped at the end of its interval
            const std::size_t feld = 20 + 5 * k;
            std::int32_t v = 0;
            if (laenge > feld + 1 &&
                !Ganzzahl(std::string_view(zeile_).substr(feld, 5), v)) [[unlikely]] {
                // The values before it in the line are written.
                genommen_ = T_;
                Plus(genommen_, -static_cast<std::int64_t>(I_));
                ZeilenFehler(kMDMDFehlerZahl);
                break;
            }
            if (Vergleich(T_, ende_) >= 0) stop = true;
            // A zero outside an outage writes nothing: most values of a series.
            if (v != 0 || memo_.AusfallOffen) Wert(v, typ);
            if (stop || fehler_ != 0) break;
        }
    }
}

int Umschreiber::Schliesse(const std::string& quellPfad) {
    int fehler = fehler_;
    const bool zeilenFehler = fehler == kMDMDFehlerZeile || fehler == kMDMDFehlerZahl ||
                              fehler == kMDMDFehlerDatum || fehler == kMDMDFehlerZeit ||
                              fehler == kMDMDFehlerNachEnde || fehler == kMDMDFehlerReihenfolge;
    std::string meldung = zeilenFehler ? LeseFehlerText(nr_, quellPfad) : std::string();
    if (memo_.Fehler == 0) {
        double w = 0;
        int e = 0;
        if (fehler != 0 || escape_) {
            // Stopped early: what the source did not give is missing, not dry.
            meldung += AusfallRestMeldung(genommen_, ende_, memo_);
            e = WriteMDAbbruch(ziel_, genommen_, ende_, memo_);
        } else {
            // An outage still open runs to the last time read, at most to the
            // window's end.
            e = WriteMD(ziel_, 3, Vergleich(T_, ende_) < 0 ? T_ : ende_, w, memo_);
        }
        if (e != 0 && fehler == 0) fehler = e;
    }
    if (memo_.Fehler != 0) {
        // The writer stopped the file before its end line: nothing of it stays.
        if (zeilenFehler) link_.Meldung(LeseFehlerText(nr_, quellPfad));
        if (memo_.Fehler == kWriteMDFehlerBreite) link_.Meldung(BreiteMeldung(memo_));
        ziel_.Discard();
        return memo_.Fehler;
    }
    if (!ziel_.Close()) return kMDMDFehlerUnvollstaendig;
    if (!meldung.empty()) link_.Meldung(meldung);
    if (escape_ && fehler == 0) fehler = kMDMDFehlerAbbruch;
    return fehler;
}

}  // namespace

void ConvertMDToMD(const std::string& Quelle, const std::string& Ziel, std::uint8_t Format,
                   [[maybe_unused]] bool IntervallAendern, bool Aufteilen,
                   std::int32_t NeuIntervall, [[maybe_unused]] const TKonvOptionen& Opt,
                   const TMD_Kopf& Kopf, int& Fehler, TUserLink& link) {
    Fehler = 0;
    if (Kopf.Intervall < 1 || NeuIntervall < 0) {
        Fehler = kMDMDFehlerIntervall;
        return;
    }
    TextReader quelle;
    if (!quelle.Open(Quelle)) {
        Fehler = kMDMDFehlerQuelle;
        return;
    }
    quelle.SetMaxLineLength(kMDMDMaxZeile);
    // Before anything is created: writing the target must never replace the
    // source.
    if (IsSameFile(Quelle, Ziel)) {
        Fehler = kMDMDFehlerZielIstQuelle;
        return;
    }
    TextWriter ziel;
    if (!ziel.Create(Ziel)) {
        Fehler = kMDMDFehlerZiel;
        return;
    }

    Umschreiber u(Kopf, quelle, ziel, link);
    std::int32_t aufloesung = 100;
    if (const int e = u.LiesKopf(aufloesung)) {
        Fehler = e;
        if (!u.Meldung().empty()) {
            link.Meldung(u.Meldung());
            link.Meldung(LeseFehlerText(2, Quelle));
        }
        // Nothing written: the target stays empty.
        if (!ziel.Close() && Fehler != kMDMDFehlerQuelle) Fehler = kMDMDFehlerUnvollstaendig;
        return;
    }

    TMDMemo memo;
    memo.NullSaetze = Format != 0;
    memo.Aufteilen = Aufteilen;
    memo.StartZeile = false;
    memo.QuellIntervall = Kopf.Intervall;
    memo.ZielIntervall = NeuIntervall;
    memo.Anfang = Kopf.Anfang;
    memo.Ende = Kopf.Ende;
    memo.Aufloesung = aufloesung;
    // The caller's station: the cut-out tool names its target after the
    // station typed into its dialog.
    memo.Station = Kopf.Station;
    memo.Name = Kopf.Name;
    memo.Zeilen = Kopf.Zeilen;
    memo.Kennung = Kopf.Kennung;
    memo.X = Kopf.X;
    memo.Y = Kopf.Y;
    memo.Z = Kopf.Z;
    if (const int e = u.Beginne(std::move(memo), Kopf)) {
        Fehler = e;
        ziel.Discard();
        return;
    }
    u.Lauf();
    Fehler = u.Schliesse(Quelle);
}

// ---------------------------------------------------------------------------
// Rules of the tools

int MDBreite(int index) { return IntervallMinuten(index); }

int MDBreitenIndex(std::int32_t minuten) {
    for (int i = 0; i < kMDBreiten; ++i)
        if (MDBreite(i) == minuten) return i;
    return -1;
}

int MDBreitenDarunter(std::int32_t minuten) {
    int k = 0;
    while (k < kMDBreiten && MDBreite(k) < minuten) ++k;
    return k;
}

int PruefeAusschnitt(const TDatumZeit& Start, const TDatumZeit& Ende,
                     const TDatumZeit& QuellAnfang, const TDatumZeit& QuellEnde) {
    // A window of no length would give a file without a single value.
    if (!IsFrueher(Start, Ende)) return kMDToolFehlerEndeVorAnfang;
    if (IsFrueher(Start, QuellAnfang) || IsSpaeter(Ende, QuellEnde))
        return kMDToolFehlerAusserhalb;
    return 0;
}

bool JahreAusserhalb(const TDatumZeit& Anfang, const TDatumZeit& Ende) {
    auto raus = [](int jahr) { return jahr < kErstesJahr || jahr > kLetztesJahr; };
    return raus(CompleteJahr(Anfang.Jahr)) || raus(CompleteJahr(Ende.Jahr));
}

std::string JahreWarnung() {
    return "Das Programm ist auf den Auswertezeitraum 1.1." + std::to_string(kErstesJahr) +
           " bis " + std::to_string(kLetztesJahr) +
           " begrenzt. Dieser Bereich wird \xFC" "berschritten.\r\rTrotzdem fortfahren ?\r";
}

void AusschnittName(const TDatumZeit& Start, std::string_view Station, std::string& name,
                    std::string& endung) {
    auto zwei = [](int v) { return PadL(std::to_string(v % 100), 2, '0'); };
    const std::string station = DelBlanks(Station);
    name = zwei(Start.Tag) + zwei(Start.Monat) +
           (station.size() > 3 ? station.substr(station.size() - 3) : station);
    endung = zwei(CompleteJahr(Start.Jahr)) + "m";
}

double KoordinateAusText(std::string_view text, double bisher) {
    double v = 0;
    if (!ValFloat(KommaZuPunkt(DelBlanks(text)), v) || !std::isfinite(v)) return bisher;
    return v;
}

}  // namespace px
