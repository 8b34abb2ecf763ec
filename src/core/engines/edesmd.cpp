#include "engines/edesmd.h"

#include "foundation/mdwriter.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"
#include "foundation/zeilenmeldung.h"

namespace px {

namespace {

constexpr std::int64_t kTagMinuten = 1440;

// Minutes since 01.01.1948 00:00 of a checked date at 00:00.
std::int64_t TagAnfang(const TDatumZeit& d) {
    return Sekunden1948(TDatumZeit{d.Tag, d.Monat, d.Jahr, 0, 0, 0}) / 60;
}

// The first minute after 2047: a morning hour of 31.12.47 lies beyond the
// years an MD file holds.
const std::int64_t kNach2047 = TagAnfang(TDatumZeit{31, 12, kLetztesJahr, 0, 0, 0}) + kTagMinuten;

// The numbers the engine may hand on; any other becomes 30.
int Bekannt(int fehler) {
    switch (fehler) {
        case 0:
        case kEDESFehlerZeitraum:
        case kEDESFehlerWert:
        case kEDESFehlerDatum:
        case kEDESFehlerZeit:
        case kEDESFehlerBreite:
        case kEDESFehlerReihenfolge:
        case kEDESFehlerZielIstQuelle:
        case kEDESFehlerZiel:
        case kEDESFehlerQuelle:
        case kEDESFehlerUnvollstaendig:
        case kEDESFehlerAbbruch:
            return fehler;
        default:
            return kEDESFehlerWert;
    }
}

class TEDESKonverter {
public:
    TEDESKonverter(const TEDESFormat& f, const TKonvOptionen& opt, TextReader& r, TextWriter& w,
                   TUserLink& link)
        : f_(f), opt_(opt), r_(r), w_(w), link_(link) {}

    // The loop over the steps; the error number, 0 at the end of the file.
    int Lauf(const TDatumZeit& anfang, const TDatumZeit& ende, const TMD_Kopf& kopf);
    // Closes the MD file after the loop ended with fehler; the final number.
    // Closes the MD file; meldung gets what the user must learn of a file
    // closed after a fault of the source.
    int Schliesse(int fehler, const TDatumZeit& ende, std::string& meldung);

    std::uint64_t Zeile() const { return n_; }
    // The error came from the writer, not from a line of the source.
    bool SchreibFehler() const { return schreibFehler_; }
    double Summe() const { return summe_ / f_.Teiler; }
    double Rundung() const { return memo_.RundungsRest / memo_.Aufloesung; }

private:
    bool NaechsteZeile(int& fehler);
    int Tageskopf();
    int Gruppe();
    int LiesGruppe();
    // Writes the pending value at the last written time.
    int Schreibe(double wert);
    int WriteMDBei(int modus, std::int64_t minute, double wert);
    const TDatumZeit& Zeit(std::int64_t minute);

    const TEDESFormat& f_;
    const TKonvOptionen& opt_;
    TextReader& r_;
    TextWriter& w_;
    TUserLink& link_;
    TMDMemo memo_;
    TZeilenAnzeige anzeige_;

    std::string zeile_;
    std::uint64_t n_ = 0;
    std::size_t pos_ = 0;            // column of the current group
    bool neueZeile_ = true;
    bool kopfGeschrieben_ = false;   // WriteMD mode 1 done
    bool schreibFehler_ = false;     // WriteMD returned an error
    bool letzteIstKopf_ = false;     // the last non-empty line is a day header
    TDatumZeit kopfDatum_{};         // its date
    std::int64_t kopfTag_ = 0;       // the current day header's date, minutes since 1948
    std::int64_t letzte_ = 0;        // last written time, minutes since 1948

    // The current data line's date, read with its first group.
    bool datumGelesen_ = false;
    TDatumZeit datum_{};
    std::int64_t datumMinute_ = 0;
    std::int64_t tage_ = 0;          // days after the day header's date

    // The current group, read once, written in one or more steps.
    bool gruppeGelesen_ = false;
    std::int32_t wert_ = 0;
    std::int64_t gruppeMinute_ = 0;
    bool teilen_ = false;
    double teilRest_ = 0;            // the rise being spread
    std::int64_t teilMinuten_ = 0;   // over this many minutes

    std::int32_t stand_ = 0;         // ED: the reading the next rise counts from
    double summe_ = 0;               // rain written, in the format's units

    // The date last given to WriteMD, so one day is computed once.
    std::int64_t zeitTag_ = -1;
    TDatumZeit zeit_{};
};

const TDatumZeit& TEDESKonverter::Zeit(std::int64_t minute) {
    const std::int64_t tag = minute / kTagMinuten;
    if (tag != zeitTag_) {
        int tagNr = 0;
        Sekunden1948ToDatum(tag * kTagMinuten * 60, zeit_, tagNr);
        zeitTag_ = tag;
    }
    const std::int64_t rest = minute - tag * kTagMinuten;
    zeit_.Stunde = static_cast<std::int32_t>(rest / 60);
    zeit_.Minute = static_cast<std::int32_t>(rest % 60);
    zeit_.Sekunde = 0;
    return zeit_;
}

int TEDESKonverter::WriteMDBei(int modus, std::int64_t minute, double wert) {
    const int e = WriteMD(w_, modus, Zeit(minute), wert, memo_);
    if (e != 0) schreibFehler_ = true;
    return e;
}

int TEDESKonverter::Schreibe(double wert) {
    switch (WertArt(f_, wert)) {
        case TEDESWertArt::Null:
            return WriteMDBei(2, letzte_, 0.0);
        case TEDESWertArt::Marke:
            return WriteMDBei(4, letzte_, 0.0);
        case TEDESWertArt::Menge:
            break;
    }
    summe_ += wert;
    return WriteMDBei(2, letzte_, wert / f_.Teiler);
}

bool TEDESKonverter::NaechsteZeile(int& fehler) {
    if (!r_.ReadLine(zeile_)) {
        // A read that failed: the line that could not be read.
        if (r_.Error()) {
            fehler = kEDESFehlerWert;
            ++n_;
        }
        return false;
    }
    ++n_;
    link_.SetItem(anzeige_.Text(n_));
    link_.Step();
    if (r_.LineTooLong()) {
        fehler = kEDESFehlerWert;
        return false;
    }
    while (!zeile_.empty() && static_cast<unsigned char>(zeile_.back()) <= 32) zeile_.pop_back();
    pos_ = f_.ErsteGruppe;
    datumGelesen_ = false;
    neueZeile_ = false;
    if (!zeile_.empty()) letzteIstKopf_ = IsTagesKopf(f_, zeile_);
    return true;
}

int TEDESKonverter::Tageskopf() {
    TDatumZeit t{};
    if (int e = LiesKopfZeit(f_, zeile_, t)) return e;
    if (!IsEDESDatumOk(t)) {
        link_.Meldung(DatumMeldungText(t, n_));
        return kEDESFehlerDatum;
    }
    if (!IsEDESZeitOk(t)) {
        link_.Meldung(ZeitMeldungText(t, n_));
        return kEDESFehlerZeit;
    }
    const std::int64_t minute = TagAnfang(t) + std::int64_t{t.Stunde} * 60 + t.Minute;
    if (minute >= kNach2047) {
        link_.Meldung(DatumMeldungText(t, n_));
        return kEDESFehlerDatum;
    }
    // A day repeated or overlapping the one before: its values would land
    // before what is written and be lost.
    if (kopfGeschrieben_ && minute < letzte_) {
        link_.Meldung(ReihenfolgeMeldungText(t, n_));
        return kEDESFehlerReihenfolge;
    }
    kopfDatum_ = t;
    kopfTag_ = TagAnfang(t);
    stand_ = 0;
    gruppeGelesen_ = false;
    neueZeile_ = true;
    letzte_ = minute;
    if (!kopfGeschrieben_) {
        double null = 0.0;
        if (int e = WriteMD(w_, 1, TDatumZeit{}, null, memo_)) {
            schreibFehler_ = true;
            return e;
        }
        kopfGeschrieben_ = true;
    }
    return WriteMDBei(2, letzte_, 0.0);
}

int TEDESKonverter::LiesGruppe() {
    if (!datumGelesen_) {
        if (int e = LiesZeilenDatum(f_, zeile_, datum_)) return e;
        if (!IsEDESDatumOk(datum_)) {
            link_.Meldung(DatumMeldungText(datum_, n_));
            return kEDESFehlerDatum;
        }
        datumMinute_ = TagAnfang(datum_);
        tage_ = (datumMinute_ - kopfTag_) / kTagMinuten;
        if (!IsMesstagDatum(tage_)) {
            link_.Meldung(DatumMeldungText(datum_, n_));
            return kEDESFehlerDatum;
        }
        datumGelesen_ = true;
    }
    TDatumZeit t = datum_;
    if (int e = px::LiesGruppe(zeile_, pos_, t, wert_)) return e;
    if (!IsEDESZeitOk(t)) {
        link_.Meldung(ZeitMeldungText(t, n_));
        return kEDESFehlerZeit;
    }
    if (!IsImMesstag(tage_, t.Stunde, t.Minute)) {
        link_.Meldung(DatumMeldungText(t, n_));
        return kEDESFehlerDatum;
    }
    gruppeMinute_ = datumMinute_ + std::int64_t{t.Stunde} * 60 + t.Minute;
    if (gruppeMinute_ >= kNach2047) {
        link_.Meldung(DatumMeldungText(t, n_));
        return kEDESFehlerDatum;
    }
    if (gruppeMinute_ < letzte_) {
        link_.Meldung(ReihenfolgeMeldungText(t, n_));
        return kEDESFehlerReihenfolge;
    }
    gruppeGelesen_ = true;
    // The rise counts from the reading before (ED) or from 0 (ES).
    const std::int32_t basis = f_.Zaehler ? stand_ : 0;
    const std::int64_t luecke = gruppeMinute_ - letzte_;
    teilen_ = wert_ > basis && wert_ < f_.MarkeAb && luecke > 1 && opt_.NAufteilungBis > luecke;
    if (teilen_) {
        teilRest_ = wert_ - basis;
        teilMinuten_ = luecke;
    }
    return 0;
}

int TEDESKonverter::Gruppe() {
    if (!kopfGeschrieben_) return kEDESFehlerZeitraum;   // data before any day header
    if (!gruppeGelesen_)
        if (int e = LiesGruppe()) return e;

    double wert;
    if (teilen_ && gruppeMinute_ - letzte_ > 1) {
        // One share a minute; the same group comes again in the next step.
        wert = teilRest_ / static_cast<double>(teilMinuten_);
        ++letzte_;
    } else {
        if (teilen_)
            // What the shares left: the rise less what they wrote.
            wert = teilRest_ - static_cast<double>(teilMinuten_ - 1) *
                                   (teilRest_ / static_cast<double>(teilMinuten_));
        else if (!f_.Zaehler || WertArt(f_, wert_) != TEDESWertArt::Menge)
            wert = wert_;
        else
            wert = static_cast<double>(wert_) - stand_;
        // A mark, a negative one too, leaves the reading the next rise counts
        // from.
        if (f_.Zaehler && WertArt(f_, wert_) == TEDESWertArt::Menge) stand_ = wert_;
        letzte_ = gruppeMinute_;
        gruppeGelesen_ = false;
        teilen_ = false;
        pos_ += kEDESGruppe;
        if (!HatGruppe(zeile_, pos_)) neueZeile_ = true;
    }
    return Schreibe(wert);
}

int TEDESKonverter::Lauf(const TDatumZeit& anfang, const TDatumZeit& ende, const TMD_Kopf& kopf) {
    memo_.Anfang = anfang;
    memo_.Ende = ende;
    memo_.Station = kopf.Station;
    for (std::size_t i = 0; i < 3; ++i) memo_.Zeilen[i] = kopf.Zeilen[i];
    memo_.Name = kopf.Name;
    memo_.Kennung = kopf.Kennung;
    memo_.X = kopf.X;
    memo_.Y = kopf.Y;
    memo_.Z = kopf.Z;
    memo_.QuellIntervall = 1;
    memo_.ZielIntervall = opt_.Intervall;
    memo_.Aufloesung = 100;
    memo_.NullSaetze = false;
    memo_.Aufteilen = false;
    // These tools offer no choice of a first line.
    memo_.StartZeile = false;

    int fehler = 0;
    for (;;) {
        if (neueZeile_) {
            if (!NaechsteZeile(fehler)) break;
        }
        if (IsTagesKopf(f_, zeile_))
            fehler = Tageskopf();
        else if (HatGruppe(zeile_, pos_))
            fehler = Gruppe();
        else
            // No group here: nothing to write. A 0 at the last written time
            // would end an outage begun there.
            neueZeile_ = true;
        if (fehler != 0) return fehler;
        if (link_.Abbruch()) return kEDESFehlerAbbruch;
    }
    if (fehler != 0) return fehler;
    // A day header as the last line: its day runs to 31:30 without rain.
    if (letzteIstKopf_ && kopfGeschrieben_) {
        TDatumZeit t = kopfDatum_;
        t.Stunde = kEDESEndeStunde;
        t.Minute = kEDESEndeMinute;
        const std::int64_t minute = TagAnfang(t) + std::int64_t{t.Stunde} * 60 + t.Minute;
        if (minute >= letzte_) {
            letzte_ = minute;
            return WriteMDBei(2, letzte_, 0.0);
        }
    }
    return 0;
}

int TEDESKonverter::Schliesse(int fehler, const TDatumZeit& ende, std::string& meldung) {
    if (fehler == kEDESFehlerAbbruch) {
        w_.WriteLine("Abbruch durch Anwender...");
        return w_.Close() ? fehler : kEDESFehlerUnvollstaendig;
    }
    if (kopfGeschrieben_ && memo_.Fehler == 0) {
        double null = 0.0;
        int e = 0;
        if (fehler != 0) {
            // Stopped at a faulty line: the time after the last reading taken
            // is missing in the file, not dry.
            const TDatumZeit bis = Zeit(letzte_);
            meldung = AusfallRestMeldung(bis, ende, memo_);
            e = WriteMDAbbruch(w_, bis, ende, memo_);
        } else {
            e = WriteMD(w_, 3, ende, null, memo_);
        }
        if (fehler == 0) fehler = e;
    }
    if (memo_.Fehler != 0 || !kopfGeschrieben_) {
        // The writer stopped the file before its end line, or it has not even
        // a header: nothing of it stays.
        meldung.clear();
        if (memo_.Fehler != 0) fehler = memo_.Fehler;
        if (fehler == kWriteMDFehlerBreite) link_.Meldung(BreiteMeldung(memo_));
        w_.Discard();
        return fehler;
    }
    // A file that could not be written whole is gone: that outweighs an
    // earlier stop, whose file would otherwise have stayed.
    if (!w_.Close()) {
        meldung.clear();
        fehler = kEDESFehlerUnvollstaendig;
    }
    return fehler;
}

// The last line of a file that holds more than blanks and the last day
// header, as the period readers see them (control characters kept). Only
// read for a refusal, so the whole file may be walked.
struct TLetzteZeilen {
    std::string Text;          // the last line
    std::uint64_t Nr = 0;      // its number; 0: none
    std::uint64_t KopfNr = 0;  // the last day header's; 0: none
};

TLetzteZeilen LetzteZeilen(const TEDESFormat& f, const std::string& datei) {
    TLetzteZeilen l;
    TextReader r;
    if (!r.Open(datei)) return l;
    r.SetMaxLineLength(kEDESMaxZeile);
    std::string z;
    while (r.ReadLine(z)) {
        bool leer = true;
        for (char c : z)
            if (static_cast<unsigned char>(c) > 32) leer = false;
        if (leer) continue;
        l.Nr = r.LineNumber();
        if (IsTagesKopf(f, z)) l.KopfNr = l.Nr;
        std::swap(l.Text, z);
    }
    return l;
}

// The date of the last line: 0, or 31 when it is no number.
int LetztesDatum(const TEDESFormat& f, const TLetzteZeilen& l, TDatumZeit& d) {
    return l.KopfNr == l.Nr ? LiesKopfDatum(f, l.Text, d) : LiesZeilenDatum(f, l.Text, d);
}

// The line the end of a period was read from: the last line, or the last
// day header when the period ends with that header's day (a last data line
// dated beyond it).
std::uint64_t EndeZeile(const TEDESFormat& f, const std::string& datei, const TDatumZeit& ende) {
    const TLetzteZeilen l = LetzteZeilen(f, datei);
    TDatumZeit d{};
    const bool gleich = LetztesDatum(f, l, d) == 0 && d.Tag == ende.Tag && d.Monat == ende.Monat &&
                        d.Jahr == ende.Jahr;
    return gleich || l.KopfNr == 0 ? l.Nr : l.KopfNr;
}

}  // namespace

bool ReadEDESZeitraum(const TEDESFormat& Format, const std::string& Quelle, TDatumZeit& Anfang,
                      TDatumZeit& Ende, int& Err, TFehlerOrt* Ort) {
    Err = 0;
    auto abgelehnt = [&](int nr, std::uint64_t zeile, bool jahr) {
        Err = nr;
        if (!Ort) return false;
        Ort->Zeile = zeile;
        Ort->Hinweis = jahr ? kJahreHinweis : "";
        return false;
    };
    const bool gelesen = Format.Art == TEDESArt::ED ? ReadEDZeitraum(Quelle, Anfang, Ende)
                                                    : ReadESZeitraum(Quelle, Anfang, Ende);
    if (!gelesen) {
        // A file of the format whose first or last stamp is no number says
        // which and where; any other has no period of this format.
        Err = Format.ZeitraumFehler;
        TextReader r;
        std::string erste;
        if (!r.Open(Quelle) || !r.ReadLine(erste) || r.LineTooLong() || !IsEDESDateiMarke(Format, erste))
            return false;
        TDatumZeit t{};
        if (const int e = LiesKopfZeit(Format, erste, t)) return abgelehnt(e, 1, false);
        const TLetzteZeilen l = LetzteZeilen(Format, Quelle);
        if (l.Nr == 0) return false;
        if (const int e = LetztesDatum(Format, l, t)) return abgelehnt(e, l.Nr, false);
        return false;
    }
    // Both ends as the MD file holds them: hours past 23 carried into the
    // next day, which must still lie within 1948..2047, the end not before
    // the start. The start is read from line 1.
    TDatumZeit n[2] = {Anfang, Ende};
    for (int i = 0; i < 2; ++i) {
        TDatumZeit& t = n[i];
        auto zeile = [&] { return i == 0 ? 1 : EndeZeile(Format, Quelle, Ende); };
        if (!IsEDESDatumOk(t)) return abgelehnt(kEDESFehlerDatum, zeile(), false);
        if (!IsEDESZeitOk(t)) return abgelehnt(kEDESFehlerZeit, zeile(), false);
        t.Jahr = CompleteJahr(t.Jahr);
        NormalizeDatumZeit(t);
        if (t.Jahr > kLetztesJahr) return abgelehnt(kEDESFehlerDatum, zeile(), true);
    }
    if (IsFrueher(n[1], n[0]))
        return abgelehnt(kReadFehlerEndeVorAnfang, EndeZeile(Format, Quelle, Ende), false);
    return true;
}

bool ReadEDESZeitraum(const TEDESFormat& Format, const std::string& Quelle, TDatumZeit& Anfang,
                      TDatumZeit& Ende) {
    int err = 0;
    return ReadEDESZeitraum(Format, Quelle, Anfang, Ende, err);
}

void ConvertEdEsToMD(const TEDESFormat& Format, const std::string& Quelle, const std::string& Ziel,
                     const TKonvOptionen& Opt, const TMD_Kopf& Kopf, int& Fehler, TUserLink& link,
                     TEDESLauf* lauf) {
    Fehler = 0;
    if (lauf) *lauf = TEDESLauf{};
    if (IsSameFile(Quelle, Ziel)) {
        Fehler = kEDESFehlerZielIstQuelle;
        return;
    }
    // Opened first: a source that cannot be opened says so, rather than
    // that its period cannot be read.
    TextReader r;
    if (!r.Open(Quelle)) {
        link.Meldung(OeffnenText(Quelle));
        Fehler = kEDESFehlerQuelle;
        return;
    }
    r.SetMaxLineLength(kEDESMaxZeile);
    TDatumZeit anfang, ende;
    if (!ReadEDESZeitraum(Format, Quelle, anfang, ende)) {
        Fehler = kEDESFehlerZeitraum;
        return;
    }
    TextWriter w;
    if (!w.Create(Ziel)) {
        link.Meldung(OeffnenText(Ziel));
        Fehler = kEDESFehlerZiel;
        return;
    }

    TEDESKonverter k(Format, Opt, r, w, link);
    int fehler = k.Lauf(anfang, ende, Kopf);
    // A fault of the source: the line it is in, and what the file then holds.
    const bool zeilenFehler = fehler != 0 && fehler != kEDESFehlerAbbruch && !k.SchreibFehler();
    std::string rest;
    const std::uint64_t zeile = k.Zeile();
    fehler = k.Schliesse(fehler, ende, rest);
    if (zeilenFehler) link.Meldung(LeseFehlerText(zeile, Quelle) + rest);
    Fehler = Bekannt(fehler);
    if (lauf) {
        lauf->QuellSumme = k.Summe();
        lauf->Rundung = k.Rundung();
        lauf->Zeilen = k.Zeile();
        if (zeilenFehler) lauf->FehlerZeile = k.Zeile();
    }
}

}  // namespace px
