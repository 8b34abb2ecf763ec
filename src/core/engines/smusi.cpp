#include "engines/smusi.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "engines/mdangaben.h"
#include "engines/mdzumd.h"
#include "foundation/mdwriter.h"
#include "foundation/mdzeitpruefung.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {

static_assert(kSmusiFehlerBreite == kWriteMDFehlerBreite);
static_assert(kSmusiFehlerUnvollstaendig == kWriteMDFehlerUnvollstaendig);

namespace {

// Lines between two polls of the user link.
constexpr std::uint64_t kPollAbstand = 1024;

constexpr std::size_t kKommentarLaenge = 70;   // of a comment kept
constexpr std::size_t kStationLaenge = 4;      // of a station an MD file keeps

std::string Hoechstens(std::string s, std::size_t n) {
    if (s.size() > n) s.resize(n);
    return s;
}

// A calendar date of the years the program covers; the year with four digits.
bool KalenderDatum(TDatumZeit& t) {
    t.Jahr = CompleteJahr(t.Jahr);
    return IsDatumOk(t) && t.Jahr >= kErstesJahr && t.Jahr <= kLetztesJahr &&
           t.Tag <= MonatsLaenge(t.Monat, t.Jahr);
}

// Times inside the engines have four-digit years and hours below 24, so
// comparing the fields in order compares the times.
bool Spaeter(const TDatumZeit& a, const TDatumZeit& b) {
    return std::tie(a.Jahr, a.Monat, a.Tag, a.Stunde, a.Minute) >
           std::tie(b.Jahr, b.Monat, b.Tag, b.Stunde, b.Minute);
}

// Five minutes on, the common step within the hour done here.
void FuenfMinuten(TDatumZeit& t) {
    if (t.Minute < 55) {
        t.Minute += kSMWertMinuten;
        return;
    }
    AddMinuten(kSMWertMinuten, t);
}

std::string ZeilenText(std::uint64_t nr) { return "\rin Zeile: " + std::to_string(nr); }

// Whether a new file can be made in the folder dir ("" the current one).
// access() answers from the permission bits alone; a share or a medium may
// still refuse the file itself, so one is made and removed again.
bool NimmtDateiAuf(const std::string& dir) {
    if (::access(dir.empty() ? "." : dir.c_str(), W_OK | X_OK) != 0) return false;
    std::string probe = dir + ".px-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// SM ---> MD

int LiesSmusiKopf(const std::string& datei, TSmusiKopf& kopf) {
    kopf = TSmusiKopf{};
    TextReader r;
    if (!r.Open(datei)) return kSmusiFehlerQuelle;
    r.SetMaxLineLength(kSmusiMaxZeile);
    std::string z;
    // The next line, its first 80 characters, control characters as blanks
    // and trailing blanks removed; empty at the end of the file.
    bool zuLang = false;
    auto lies = [&r, &z, &zuLang] {
        // A cut line is none of an SM file; the rest of it is never read.
        const bool da = !zuLang && r.ReadLine(z);
        zuLang = zuLang || r.LineTooLong();
        if (z.size() > kSMZeilenLaenge) z.resize(kSMZeilenLaenge);
        CtrlToBlankInPlace(z);
        TrimRBlanksInPlace(z);
        return da;
    };
    bool da = lies();
    for (std::size_t k = 0; k < kopf.Kommentar.size() && da; ++k) {
        if (IstSMDatenZeile(z)) break;
        kopf.Kommentar[k] = Hoechstens(TrimLR(SpaltenVonBis(z, 1, 60)), kKommentarLaenge);
        da = lies();
    }
    while (da && z.empty()) da = lies();
    if (r.Error()) return kSmusiFehlerQuelle;
    if (zuLang) {
        kopf = TSmusiKopf{};
        return kSmusiFehlerKeinSM;
    }
    kopf.Station = Hoechstens(DelBlanks(SpaltenVonBis(z, 1, 5)), kStationLaenge);
    return 0;
}

int SmusiQuelle(const std::string& quelle, TKNV_Memo& memo) {
    memo = TKNV_Memo{};
    memo.QuellDatei = quelle;
    int err = 0;
    if (!ReadSMZeitraum(quelle, memo.Anfang, memo.Ende, err)) {
        TextReader r;
        return r.Open(quelle) ? kSmusiFehlerKeinSM : kSmusiFehlerQuelle;
    }
    TSmusiKopf kopf;
    if (const int e = LiesSmusiKopf(quelle, kopf)) return e;
    for (std::size_t i = 0; i < kopf.Kommentar.size(); ++i) memo.Zeilen[i] = kopf.Kommentar[i];
    memo.Station = kopf.Station;
    memo.Name.clear();
    memo.QuellIntervall = kSmusiIntervall;
    memo.ZielIntervall = kSmusiIntervall;
    memo.Aufloesung = 100;
    memo.NullSaetze = false;
    memo.StartZeile = false;
    memo.X = memo.Y = memo.Z = 0.0;
    return 0;
}

std::int32_t SmusiZielIntervall(int index) {
    static constexpr std::int32_t kMinuten[kSmusiZielIntervalle] = {5, 10, 15, 20, 30};
    return index >= 0 && index < kSmusiZielIntervalle ? kMinuten[index] : kMinuten[0];
}

void SmusiMDLesen(const TSmusiMDEingabe& e, TKNV_Memo& memo) {
    memo.Station = Hoechstens(TrimLR(e.Station), kStationLaenge);
    memo.Name = Hoechstens(TrimLR(e.Name), kToMDNameLaenge);
    for (std::size_t i = 0; i < e.Kommentar.size(); ++i)
        memo.Zeilen[i] = Hoechstens(e.Kommentar[i], kKommentarLaenge);
    memo.ZielIntervall = SmusiZielIntervall(e.IntervallIndex);
    memo.Kennung = ToMDKennung(e.KoordIndex);
    memo.X = ToMDKoordinate(e.X);
    memo.Y = ToMDKoordinate(e.Y);
    memo.Z = ToMDKoordinate(e.Z);
}

int ReadSmusiZeile(std::string_view zeile, std::uint64_t zeilenNr, TDatumZeit& Zeit,
                   std::array<double, kSMWerte>& Werte, TUserLink& link) {
    TDatumZeit t;
    if (const int e = LiesSMZeit(zeile, t)) return e;
    // 31.02. passes the plain date check, and so would a year the MD file
    // cannot hold: the writer would drop such a line's values unseen.
    if (!KalenderDatum(t)) {
        link.Meldung("\x03Unzul\xE4ssiges Datum: " + DatumText8(t) + ZeilenText(zeilenNr));
        return kSmusiFehlerDatum;
    }
    if (!IsZeitOk(t)) {
        link.Meldung("\x03Unzul\xE4ssige Zeit: " + ZeitText5(t) + ZeilenText(zeilenNr));
        return kSmusiFehlerZeit;
    }
    NormalizeDatumZeit(t);
    if (t.Jahr > kLetztesJahr) {
        // Hour 24 of the last day the MD file can hold.
        link.Meldung("\x03Unzul\xE4ssiges Datum: " + DatumText8(t) + ZeilenText(zeilenNr));
        return kSmusiFehlerDatum;
    }
    std::array<double, kSMWerte> tausendstel;
    if (LiesSMWerte(zeile, tausendstel) != 0) return kSmusiFehlerZahl;
    for (int k = 0; k < kSMWerte; ++k) Werte[k] = tausendstel[k] / 1000.0;
    Zeit = t;
    return 0;
}

void ConvertSmusiToMD(const TKNV_Memo& Memo, double& RundungsRest, int& Fehler, TUserLink& link,
                      TFehlerOrt* ort) {
    Fehler = 0;
    RundungsRest = 0.0;
    TFehlerOrt keinOrt;
    TFehlerOrt& o = ort ? *ort : keinOrt;
    o = TFehlerOrt{};
    auto ende = [&](int nr, const std::string& datei) {
        Fehler = nr;
        o.Datei = datei;
    };

    TextReader quelle;
    if (!quelle.Open(Memo.QuellDatei)) return ende(kSmusiFehlerQuelle, Memo.QuellDatei);
    quelle.SetMaxLineLength(kSmusiMaxZeile);
    // Before anything is created: the target must never replace the source.
    if (IsSameFile(Memo.QuellDatei, Memo.ZielDatei))
        return ende(kSmusiFehlerZielIstQuelle, Memo.ZielDatei);
    TextWriter ziel;
    if (!ziel.Create(Memo.ZielDatei)) return ende(kSmusiFehlerZiel, Memo.ZielDatei);

    TMDMemo m = MDMemoAusKNV(Memo, 3);
    double w = 0.0;
    if (const int e = WriteMD(ziel, 1, TDatumZeit{}, w, m)) {
        // A period the MD file cannot hold: the source's.
        ziel.Discard();
        return ende(e, Memo.QuellDatei);
    }

    std::string zeile;
    // The first hour line where the probe found it, taken by the loop as
    // any other. A line cut at the reader's cap is no SM line, and the rest
    // of the file is not read: it may be gigabytes without a line end.
    bool vorgelesen = ErsteSMStundenZeile(quelle, zeile);
    std::uint64_t nr = quelle.LineNumber() - (vorgelesen ? 1 : 0);

    int fehler = quelle.LineTooLong() ? kSmusiFehlerKeinSM : 0;
    bool escape = false;
    bool erste = true;
    TDatumZeit vorige{}, t{};
    TDatumZeit genommen = m.Anfang;   // the source is in the file up to here
    std::array<double, kSMWerte> werte{};
    std::uint64_t durchlauf = 0;
    while (fehler == 0 && m.Fehler == 0) {
        if (durchlauf++ % kPollAbstand == 0) {
            link.Step();
            link.SetItem("Zeile " + std::to_string(nr + 1));
            if (link.Abbruch()) {
                escape = true;
                break;
            }
        }
        if (vorgelesen)
            vorgelesen = false;
        else if (!quelle.ReadLine(zeile))
            break;
        ++nr;
        if (quelle.LineTooLong()) [[unlikely]] {
            fehler = kSmusiFehlerKeinSM;
            break;
        }
        CtrlToBlankInPlace(zeile);
        TrimRBlanksInPlace(zeile);
        if (zeile.empty()) continue;
        if ((fehler = ReadSmusiZeile(zeile, nr, t, werte, link)) != 0) break;
        // The writer drops an amount stamped before the interval it fills:
        // a line out of order would lose its rain unseen.
        if (!erste && !Spaeter(t, vorige)) {
            link.Meldung("Zeit kleiner als vorige Zeit: " + DatumText8(t) + " " + ZeitText5(t) +
                         ZeilenText(nr));
            fehler = kSmusiFehlerReihenfolge;
            break;
        }
        erste = false;
        vorige = t;
        for (const double wert : werte) {
            FuenfMinuten(t);
            if (wert == 0.0) continue;
            w = wert;
            if (WriteMD(ziel, 2, t, w, m) != 0) break;
        }
        genommen = t;
    }
    if (quelle.Error() && fehler == 0) fehler = kSmusiFehlerQuelle;
    std::string rest;
    if (m.Fehler == 0) {
        w = 0.0;
        if (fehler != 0 || escape) {
            // Stopped early: the time after the last hour read is missing in
            // the file, not dry.
            rest = AusfallRestMeldung(genommen, Memo.Ende, m);
            (void)WriteMDAbbruch(ziel, genommen, Memo.Ende, m);
        } else {
            (void)WriteMD(ziel, 3, m.Ende, w, m);
        }
    }
    if (m.Fehler != 0) {
        // The writer stopped the file before its end line: nothing of it stays.
        if (m.Fehler == kWriteMDFehlerBreite) link.Meldung(BreiteMeldung(m));
        ziel.Discard();
        return ende(m.Fehler, Memo.ZielDatei);
    }
    RundungsRest = m.RundungsRest;
    if (!ziel.Close()) return ende(kSmusiFehlerUnvollstaendig, Memo.ZielDatei);
    if (!rest.empty()) link.Meldung(rest);
    if (fehler == 0 && escape) return ende(kSmusiFehlerAbbruch, Memo.QuellDatei);
    if (fehler == 0) return;
    ende(fehler, Memo.QuellDatei);
    if (fehler != kSmusiFehlerQuelle) o.Zeile = nr;
}

// ---------------------------------------------------------------------------
// MD ---> SM

int SmusiMDQuelle(const std::string& quelle, TMD_Kopf& kopf, TFehlerOrt* ort) {
    kopf = TMD_Kopf{};
    if (!IsMDDatei(quelle)) return kSmusiFehlerKeinMD;
    // ReadMDKopf fills the header only when the period reader accepts the
    // file; a cut file would otherwise be converted with its defaults. The
    // period reader's number says why it did not, and where.
    if (!ReadMDKopf(quelle, kopf)) {
        TDatumZeit anfang, ende;
        int err = 0;
        TFehlerOrt wo;
        ReadMDZeitraum(quelle, anfang, ende, err, &wo);
        if (ort && err != 0) {
            ort->Zeile = wo.Zeile;
            ort->Hinweis = wo.Hinweis;
        }
        return err != 0 ? err : kSmusiFehlerKeinMD;
    }
    NormalizeJahr(kopf.Anfang);
    NormalizeJahr(kopf.Ende);
    if (kopf.Intervall > kSmusiIntervall) {
        // The number's text covers every tool; this one says which widths it takes.
        if (ort) ort->Hinweis = SmusiBreitenHinweis(kopf.Intervall);
        return kSmusiFehlerIntervall;
    }
    return 0;
}

std::string SmusiBreitenHinweis(std::int32_t intervall) {
    return "Eine SMUSI-Datei entsteht nur aus einer MD-Datei von h\xF6" "chstens " +
           std::to_string(kSmusiIntervall) + " Minuten Intervallbreite; diese hat " +
           std::to_string(intervall) + " Minuten.";
}

std::string SmusiZwischenDatei(const std::string& quelle, const std::string& ziel) {
    std::string dir, name, ext;
    SplitDateiName(quelle, dir, name, ext);
    // A source read from a CD or a shared folder: the user's target folder
    // takes the file, which keeps the source's name.
    if (!NimmtDateiAuf(dir)) {
        std::string zielName, zielExt;
        SplitDateiName(ziel, dir, zielName, zielExt);
    }
    return dir + name + ".$00";
}

int PruefeSmusiZiel(const std::string& quelle, const std::string& ziel, std::int32_t intervall,
                    std::string* zwischen) {
    if (zwischen) zwischen->clear();
    if (GleicherPfad(quelle, ziel)) return kSmusiFehlerZielIstQuelle;
    if (intervall < kSmusiIntervall) {
        const std::string z = SmusiZwischenDatei(quelle, ziel);
        if (zwischen) *zwischen = z;
        if (GleicherPfad(quelle, z) || GleicherPfad(ziel, z)) return kSmusiFehlerZielIstQuelle;
    }
    return 0;
}

int SmusiAufFuenfMinuten(std::string& quelle, const std::string& zwischen, TMD_Kopf& kopf,
                         const TKonvOptionen& opt, TUserLink& link, TFehlerOrt* ort) {
    int fehler = 0;
    ConvertMDToMD(quelle, zwischen, 0, true, false, kSmusiIntervall, opt, kopf, fehler, link);
    if (fehler != 0) {
        if (ort) {
            const bool ziel = fehler == kMDMDFehlerZielIstQuelle || fehler == kMDMDFehlerZiel ||
                              fehler == kMDMDFehlerUnvollstaendig || fehler == kMDMDFehlerBreite;
            ort->Datei = ziel ? zwischen : quelle;
        }
        return fehler;
    }
    // Its own header: WriteMD writes the comments up to the last one that is
    // not blank, and aligns the period to its lines.
    TMD_Kopf z;
    if (!ReadMDKopf(zwischen, z)) {
        if (ort) ort->Datei = zwischen;
        return kSmusiFehlerKeinMD;
    }
    kopf.Intervall = z.Intervall;
    kopf.Aufloesung = z.Aufloesung;
    kopf.ZeilenAnzahl = z.ZeilenAnzahl;
    kopf.Anfang = z.Anfang;
    kopf.Ende = z.Ende;
    NormalizeJahr(kopf.Anfang);
    NormalizeJahr(kopf.Ende);
    quelle = zwischen;
    return 0;
}

std::int64_t SmusiTausendstel(std::int32_t wert, std::int32_t aufloesung) {
    if (aufloesung <= 0) aufloesung = 100;
    const std::int64_t zaehler = static_cast<std::int64_t>(wert) * 1000;
    const std::int64_t halb = aufloesung / 2;
    return zaehler >= 0 ? (zaehler + halb) / aufloesung : -((-zaehler + halb) / aufloesung);
}

int ReadMDWerte(std::string_view zeile, std::int32_t aufloesung,
                std::array<std::int64_t, kSMWerte>& Werte) {
    for (int k = 0; k < kSMWerte; ++k) {
        const std::size_t von = 21 + static_cast<std::size_t>(5 * k);
        std::int32_t v = 0;
        if (!ValInt(SpaltenVonBis(zeile, von, von + 4), v)) return kSmusiFehlerZahl;
        Werte[static_cast<std::size_t>(k)] = v < 0 ? 0 : SmusiTausendstel(v, aufloesung);
    }
    return 0;
}

namespace {

class SmusiSchreiber {
public:
    SmusiSchreiber(const TMD_Kopf& kopf, TextReader& quelle, TextWriter& ziel, TUserLink& link)
        : quelle_(quelle), ziel_(ziel), link_(link) {
        station_ = Hoechstens(kopf.Station, kSMStationLaenge);
        anfang_ = kopf.Anfang;
        anfang_.Jahr = CompleteJahr(anfang_.Jahr);
        anfang_.Sekunde = 0;
        NormalizeDatumZeit(anfang_);
        T_ = anfang_;
    }

    // Header of the MD file and of the SMUSI file: 0, 103, 30, 36, or 31 /
    // 32 for a stamp of line 2 (with its message).
    int Kopf(const TMD_Kopf& kopf);
    void Lauf();
    // The file: the engine's final error number.
    int Schliesse();

    std::uint64_t Zeile() const { return nr_; }
    int Fehler() const { return fehler_; }
    // The line a header refusal names: 2 for its stamps, none for the start
    // the caller gave.
    std::uint64_t KopfZeile() const { return kopfZeile_; }

private:
    bool NaechsteZeile();
    bool LiesZeit();
    bool LiesWerte(char typ);
    [[gnu::noinline]] void ZuGross(int k, std::int64_t wert);
    void Endzeile9999();
    void ErsteZeile(char typ);
    void Stunde(const TDatumZeit& t, const TSMWerte& werte);
    void Nullstunde(const TDatumZeit& t) { Stunde(t, TSMWerte{}); }
    void Leerzeile();
    bool Luecke(const TDatumZeit& t) const { return DiffSekunden(t, Tvor_) > 3600; }
    [[gnu::noinline]] void Melde(int nr, const std::string& text) {
        fehler_ = nr;
        link_.Meldung(text + ZeilenText(nr_));
    }

    TextReader& quelle_;
    TextWriter& ziel_;
    TUserLink& link_;
    std::string station_;
    std::int32_t aufloesung_ = 100;
    TMDZeitPruefung pruefung_;   // the lines' times and order
    std::uint64_t kopfZeile_ = 0;
    TDatumZeit anfang_;
    TDatumZeit T_, Tvor_;        // time of the line in hand, of the line before
    char typVor_ = '\0';         // type of the line before
    bool erste_ = true;          // no data line read yet
    bool leer_ = false;          // the last line written was an empty line
    std::uint64_t stunden_ = 0;  // hour lines written
    std::string zeile_, aus_;
    TSMWerte werte_{};
    std::uint64_t nr_ = 0;
    int fehler_ = 0;
    bool escape_ = false;
};

int SmusiSchreiber::Kopf(const TMD_Kopf& kopf) {
    std::string z1, z2;
    // A header line cut at the reader's cap is no MD line: reading past it
    // would walk the rest of a file without line ends.
    if (quelle_.ReadLine(z1)) ++nr_;
    if (quelle_.LineTooLong()) return kSmusiFehlerZeile;
    if (quelle_.ReadLine(z2)) ++nr_;
    if (quelle_.LineTooLong()) return kSmusiFehlerZeile;
    if (quelle_.Error()) return kSmusiFehlerQuelle;
    CtrlToBlankInPlace(z2);
    // The stamps of line 2 first, so a file dated outside 1948..2047 is
    // named with its line; the order of the lines is checked against the end.
    if (const int e = pruefung_.Kopf(z2, kSmusiIntervall, kSMWerte)) {
        if (!pruefung_.Meldung().empty()) link_.Meldung(pruefung_.Meldung());
        kopfZeile_ = 2;
        return e;
    }
    // The zero hour line of the start must be a date of the SMUSI file.
    if (!KalenderDatum(anfang_)) return kSmusiFehlerDatum;
    std::int32_t intervall = 0, kommentare = 0;
    if (!ValInt(DelBlanks(SpaltenVonBis(z2, 21, 25)), intervall) || intervall != kSmusiIntervall)
        return kSmusiFehlerIntervall;
    if (!MDKopfAufloesung(z2, aufloesung_) || !MDKopfKommentare(z2, kommentare))
        return kSmusiFehlerZahl;
    for (std::int32_t k = 0; k < kommentare && quelle_.ReadLine(z1); ++k) {
        ++nr_;
        if (quelle_.LineTooLong()) return kSmusiFehlerZeile;
    }
    if (quelle_.Error()) return kSmusiFehlerQuelle;
    for (std::size_t k = 0; k < kSMKopfZeilen; ++k)
        ziel_.WriteLine(SMKopfZeile(station_, kopf.Zeilen[k]));
    return 0;
}

// The next line, control characters as blanks and trailing blanks removed,
// with its time and values. False at the end or on an error.
bool SmusiSchreiber::NaechsteZeile() {
    if (!quelle_.ReadLine(zeile_)) {
        // The source ended before its 'E' line: a cut file.
        if (quelle_.Error()) {
            fehler_ = kSmusiFehlerQuelle;
        } else {
            ++nr_;
            fehler_ = kSmusiFehlerZeile;
        }
        return false;
    }
    ++nr_;
    if (quelle_.LineTooLong()) [[unlikely]] {
        fehler_ = kSmusiFehlerZeile;
        return false;
    }
    CtrlToBlankInPlace(zeile_);
    TrimRBlanksInPlace(zeile_);
    if (zeile_.size() < 20) [[unlikely]] {
        fehler_ = kSmusiFehlerZeile;
        return false;
    }
    return true;
}

bool SmusiSchreiber::LiesZeit() {
    // Before anything of the line is written: its date, and its place after
    // the line before.
    TDatumZeit t{};
    if (const int e = pruefung_.Zeile(zeile_, zeile_[19], MDZeilenWerte(zeile_.size()), nr_, t))
        [[unlikely]] {
        fehler_ = e;
        if (!pruefung_.Meldung().empty()) link_.Meldung(pruefung_.Meldung());
        return false;
    }
    NormalizeDatumZeit(t);
    T_ = t;
    return true;
}

// The values of a ' ', 'S' or 'K' line into werte_, in thousandths.
bool SmusiSchreiber::LiesWerte(char typ) {
    std::array<std::int64_t, kSMWerte> w;
    if (typ == 'K') {
        std::int32_t v = 0;
        if (!ValInt(SpaltenVonBis(zeile_, 21, 25), v)) {
            fehler_ = kSmusiFehlerZahl;
            return false;
        }
        // A missing mark counts as 0, as on an 'S' line.
        w.fill(v < 0 ? 0 : SmusiTausendstel(v, aufloesung_));
    } else if (ReadMDWerte(zeile_, aufloesung_, w) != 0) {
        fehler_ = kSmusiFehlerZahl;
        return false;
    }
    for (int k = 0; k < kSMWerte; ++k) {
        // Five columns hold no more: a wider number would shift the line.
        if (w[k] > kSMMaxWert) [[unlikely]] {
            ZuGross(k, w[k]);
            return false;
        }
        werte_[k] = static_cast<std::int32_t>(w[k]);
    }
    return true;
}

// Value k of the line in hand, named by the end of its five minutes as the
// MD writer names a value too wide for its own columns.
void SmusiSchreiber::ZuGross(int k, std::int64_t wert) {
    TDatumZeit t = T_;
    AddMinuten(kSMWertMinuten * (k + 1), t);
    Melde(kSmusiFehlerBreite, "Wert zu gro\xDF f\xFCr die SMUSI-Datei im Intervall bis " +
                                  DatumText10(t) + " " + ZeitText5(t) + ": " +
                                  std::to_string(wert) + " Tausendstel mm (h\xF6" "chstens " +
                                  std::to_string(kSMMaxWert) + ")");
}

// A "9999" end line: the end lies at the end of the line before it.
void SmusiSchreiber::Endzeile9999() {
    TDatumZeit t = Tvor_;
    if (typVor_ == 'A') {
        if (t.Stunde == 0) AddMinuten(23 * 60, t);
        Nullstunde(t);
    } else if (typVor_ == 'N') {
        AddMinuten(23 * 60, t);
        Nullstunde(t);
    }
}

// The first data line: a zero hour line at the start unless the line writes
// the first hour line itself, so the file's fourth line is always one.
void SmusiSchreiber::ErsteZeile(char typ) {
    bool selbst = typ == 'K' || typ == 'E';
    if (typ == ' ' || typ == 'S')
        selbst = std::any_of(werte_.begin(), werte_.end(), [](std::int32_t v) { return v > 0; });
    if (typ == 'A' || typ == 'N' || Spaeter(T_, anfang_) || !selbst) Nullstunde(anfang_);
    if (DiffSekunden(T_, anfang_) > 3600 && !leer_) Leerzeile();
    erste_ = false;
    Tvor_ = T_;
}

void SmusiSchreiber::Stunde(const TDatumZeit& t, const TSMWerte& werte) {
    SMStundenZeile(aus_, station_, t, werte);
    ziel_.WriteLine(aus_);
    ++stunden_;
}

void SmusiSchreiber::Leerzeile() {
    // Never before the first hour line: it follows the header directly, for
    // programs that take line 4 for it.
    if (stunden_ == 0) return;
    ziel_.WriteLine({});
    leer_ = true;
}

void SmusiSchreiber::Lauf() {
    std::uint64_t durchlauf = 0;
    while (fehler_ == 0) {
        if (durchlauf++ % kPollAbstand == 0) {
            link_.Step();
            link_.SetItem("Zeile " + std::to_string(nr_ + 1));
            if (link_.Abbruch()) {
                escape_ = true;
                return;
            }
        }
        Tvor_ = T_;
        if (!NaechsteZeile()) return;
        const char typ = zeile_[19];

        if (SpaltenVonBis(zeile_, 10, 13) == "9999") {
            Endzeile9999();
            typVor_ = typ;
            if (typ == 'E') return;
            continue;
        }
        if (!LiesZeit()) return;
        switch (typ) {
            case ' ':
            case 'S':
            case 'K':
                if (!LiesWerte(typ)) return;
                break;
            case 'A':
            case 'N':
            case 'E':
                break;
            default:
                fehler_ = kSmusiFehlerZahl;
                return;
        }
        if (erste_) ErsteZeile(typ);

        const bool luecke = Luecke(T_) && !leer_;
        switch (typ) {
            case ' ':
            case 'S':
                if (luecke) Leerzeile();
                if (std::any_of(werte_.begin(), werte_.end(), [](std::int32_t v) { return v > 0; })) {
                    Stunde(T_, werte_);
                    leer_ = false;
                } else if (!leer_) {
                    Leerzeile();
                }
                break;
            case 'K':
                if (luecke) Leerzeile();
                Stunde(T_, werte_);
                leer_ = false;
                break;
            case 'A':
            case 'N':
                if (!leer_) Leerzeile();
                break;
            case 'E': {
                // An end line stands at the start of the line after the data.
                TDatumZeit t = T_;
                if (Luecke(t)) AddMinuten(-60, t);
                if (Luecke(t) && !leer_ && stunden_ > 0) ziel_.WriteLine({});
                Nullstunde(t);
                return;
            }
        }
        typVor_ = typ;
    }
}

int SmusiSchreiber::Schliesse() {
    // A file without any hour line (no data before its end) still gets its
    // fourth line.
    if (fehler_ == 0 && !escape_ && stunden_ == 0) Nullstunde(anfang_);
    if (!ziel_.Close()) return kSmusiFehlerUnvollstaendig;
    if (fehler_ == 0 && escape_) return kSmusiFehlerAbbruch;
    return fehler_;
}

}  // namespace

void ConvertMDToSmusi(const std::string& Quelle, const std::string& Ziel, const TMD_Kopf& Kopf,
                      int& Fehler, TUserLink& link, TFehlerOrt* ort) {
    Fehler = 0;
    TFehlerOrt keinOrt;
    TFehlerOrt& o = ort ? *ort : keinOrt;
    o = TFehlerOrt{};
    auto ende = [&](int nr, const std::string& datei) {
        Fehler = nr;
        o.Datei = datei;
    };

    TextReader quelle;
    if (!quelle.Open(Quelle)) return ende(kSmusiFehlerQuelle, Quelle);
    quelle.SetMaxLineLength(kSmusiMaxZeile);
    if (IsSameFile(Quelle, Ziel)) return ende(kSmusiFehlerZielIstQuelle, Ziel);
    TextWriter ziel;
    if (!ziel.Create(Ziel)) return ende(kSmusiFehlerZiel, Ziel);

    SmusiSchreiber s(Kopf, quelle, ziel, link);
    if (const int e = s.Kopf(Kopf)) {
        // Nothing written: the target stays empty.
        ende(e, Quelle);
        o.Zeile = s.KopfZeile();
        if (!ziel.Close() && e != kSmusiFehlerQuelle) ende(kSmusiFehlerUnvollstaendig, Ziel);
        return;
    }
    s.Lauf();
    const int e = s.Schliesse();
    if (e == 0) return;
    if (e == kSmusiFehlerUnvollstaendig) return ende(e, Ziel);
    ende(e, Quelle);
    if (e != kSmusiFehlerQuelle && e != kSmusiFehlerAbbruch) o.Zeile = s.Zeile();
}

}  // namespace px
