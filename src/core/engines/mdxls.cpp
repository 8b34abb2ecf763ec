#include "engines/mdxls.h"

#include <limits>
#include <string_view>

#include "engines/xlstabelle.h"
#include "foundation/edesformat.h"
#include "foundation/mdzeitpruefung.h"
#include "foundation/smzeile.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"
#include "foundation/zeilenmeldung.h"

namespace px {

namespace {

constexpr std::int64_t kTagMinuten = 1440;
// Before any time: a previous time that nothing lies before.
constexpr std::int64_t kKeineZeit = std::numeric_limits<std::int64_t>::min() / 4;
// A long run of zero rows polls Escape and looks at the writer every this
// many rows.
constexpr unsigned kNullPoll = 1u << 12;

// 00:00 of the day of a minute count.
std::int64_t TagAnfang(std::int64_t minute) {
    return minute - ((minute % kTagMinuten) + kTagMinuten) % kTagMinuten;
}

// The program's integer conversion of a value field; the usual MD field
// (blanks, a sign, digits) without the general path.
bool Ganzzahl(std::string_view s, std::int32_t& v) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    const bool minus = i < s.size() && s[i] == '-';
    std::size_t j = i + (minus || (i < s.size() && s[i] == '+'));
    const std::size_t ziffern = j;
    std::int32_t w = 0;
    while (j < s.size() && j - ziffern < 9 && s[j] >= '0' && s[j] <= '9') w = w * 10 + (s[j++] - '0');
    if (j == s.size() && j > ziffern) {
        v = minus ? -w : w;
        return true;
    }
    return ValInt(s, v);
}

// The numbers the engine hands on; any other becomes 30.
int Bekannt(int fehler) {
    switch (fehler) {
        case 0:
        case kXlsFehlerKurz:
        case kXlsFehlerArt:
        case 22:
        case kXlsFehlerZahl:
        case kXlsFehlerDatum:
        case kXlsFehlerZeit:
        case kXlsFehlerNachEnde:
        case kXlsFehlerIntervall:
        case kXlsFehlerReihenfolge:
        case kXlsFehlerZielIstQuelle:
        case kXlsFehlerZiel:
        case kXlsFehlerQuelle:
        case kXlsFehlerUnvollstaendig:
        case kXlsFehlerAbbruch:
            return fehler;
        default:
            return kXlsFehlerZahl;
    }
}

bool QuellFehler(int fehler) {
    return fehler == kXlsFehlerKurz || fehler == kXlsFehlerZahl || fehler == kXlsFehlerDatum ||
           fehler == kXlsFehlerZeit || fehler == kXlsFehlerNachEnde ||
           fehler == kXlsFehlerReihenfolge;
}

class TXlsKonverter {
public:
    TXlsKonverter(TextReader& r, TextWriter& w, const TKonvOptionen& opt, TUserLink& link,
                  std::string_view quelleText, TMD_Kopf& kopf)
        : r_(r), w_(w), opt_(opt), link_(link), quelleText_(quelleText), kopf_(kopf), tab_(w, opt) {}

    std::uint16_t Pause = 180;
    bool Nullwerte = false;
    bool Ereignisse = false;

    // Reads the source of the kind and writes its rows; the error number, 0
    // when the last line is done.
    int Lauf(TXlsArt art, const TDatumZeit& anfang, const TDatumZeit& ende);
    // The file-end and total lines, and the abort line after Escape.
    void Schluss(bool abbruch);

    // The header block is written (errors before it leave an empty table).
    bool KopfGeschrieben() const { return kopfGeschrieben_; }
    std::uint64_t Zeile() const { return n_; }
    std::int32_t Teiler() const { return teiler_; }
    double Gesamt() const { return gesamt_; }
    std::uint64_t Tabellenzeilen() const { return tab_.Zeilen(); }

private:
    bool Lies(std::string& z, int& fehler);
    void KopfSchreiben();
    bool LiesZeit(const TDatumZeit& t, std::int64_t& minute, int& fehler);

    // The common rules of a step.
    void EreignisEnde();
    void Regen(double diff, std::int64_t d);
    void Null(std::int64_t t);
    void Schritt(double diff, std::int64_t d);
    void Ausfall(std::int64_t t, bool beginn);

    int LaufMD();
    int MDZeile(std::string& z, char& typ);
    // MD: zero rows for the intervals after the last one accounted for up
    // to bis.
    void NullBis(std::int64_t bis);
    void SchrittMD(double diff, char typ, bool letzte);
    int LaufEDES(const TEDESFormat& f);
    int LaufSM();

    TextReader& r_;
    TextWriter& w_;
    const TKonvOptionen& opt_;
    TUserLink& link_;
    std::string_view quelleText_;
    TMD_Kopf& kopf_;
    TXlsTabelle tab_;
    TXlsUhr uhr_;
    TZeilenAnzeige anzeige_;

    TDatumZeit anfang_{}, ende_{};
    std::uint64_t n_ = 0;
    bool kopfGeschrieben_ = false;
    int halt_ = 0;               // Escape or a failed write during a long run of zero rows
    unsigned nullZaehler_ = 0;
    std::int32_t teiler_ = 1;

    std::int64_t aktuell_ = 0;            // the time of the step
    std::int64_t vorige_ = kKeineZeit;    // MD: accounted for up to here; ED, ES: the step before
    std::int64_t letzteZeile_ = kKeineZeit;   // the time of the last value or zero row
    std::int64_t ereignisAnfang_ = 0, letzterRegen_ = 0;
    double ereignisSumme_ = 0, gesamt_ = 0;   // source units
    bool ausfallOffen_ = false;
    std::int64_t ausfallEnde_ = 0;

    // MD
    TMDZeitPruefung pruefung_;   // the lines' times and order
    std::int64_t intervall_ = 1;
    std::size_t zeilenLaenge_ = 80;
    std::int32_t werteProZeile_ = 12;
    bool kZeile_ = false;
    std::int32_t kWert_ = 0;
    std::size_t anzahl_ = 0;   // values of the current line
};

bool TXlsKonverter::Lies(std::string& z, int& fehler) {
    // A table that can no longer be written is lost: no need to read on.
    if (!w_.Ok()) {
        fehler = kXlsFehlerUnvollstaendig;
        return false;
    }
    if (!r_.ReadLine(z)) {
        if (r_.Error()) {
            ++n_;
            fehler = kXlsFehlerZahl;
        }
        return false;
    }
    ++n_;
    link_.SetItem(anzeige_.Text(n_));
    link_.Step();
    if (r_.LineTooLong()) {
        fehler = kXlsFehlerZahl;
        return false;
    }
    return true;
}

void TXlsKonverter::KopfSchreiben() {
    tab_.Kopf(quelleText_, anfang_, ende_, kopf_, HeuteTextLang());
    kopfGeschrieben_ = true;
}

// A date and time read from a line: checked, with the line's message.
bool TXlsKonverter::LiesZeit(const TDatumZeit& t, std::int64_t& minute, int& fehler) {
    if (!IsEDESDatumOk(t)) {
        link_.Meldung(DatumMeldungText(t, n_));
        fehler = kXlsFehlerDatum;
        return false;
    }
    if (!IsZeitOk(t)) {
        link_.Meldung(ZeitMeldungText(t, n_));
        fehler = kXlsFehlerZeit;
        return false;
    }
    XlsMinute(t, minute);
    return true;
}

void TXlsKonverter::EreignisEnde() {
    if (ereignisSumme_ > 0 && aktuell_ - letzterRegen_ >= Pause) {
        if (Ereignisse)
            tab_.RegenEnde(uhr_.Zeit(letzterRegen_), static_cast<double>(letzterRegen_ - ereignisAnfang_) * 60,
                           ereignisSumme_, teiler_);
        ereignisSumme_ = 0;
    }
}

void TXlsKonverter::Regen(double diff, std::int64_t d) {
    if (ereignisSumme_ == 0) {
        ereignisAnfang_ = aktuell_ - d;
        if (Ereignisse) tab_.RegenAnfang(uhr_.Zeit(ereignisAnfang_));
    }
    letzterRegen_ = aktuell_;
    ereignisSumme_ += diff;
    gesamt_ += diff;
    tab_.Wert(uhr_.Zeit(aktuell_), diff, teiler_);
    letzteZeile_ = aktuell_;
}

// A zero row, only after the last row written.
void TXlsKonverter::Null(std::int64_t t) {
    if (!Nullwerte || t <= letzteZeile_) return;
    tab_.Wert(uhr_.Zeit(t), 0, teiler_);
    letzteZeile_ = t;
}

void TXlsKonverter::Schritt(double diff, std::int64_t d) {
    EreignisEnde();
    if (diff > 0)
        Regen(diff, d);
    else if (diff == 0)
        Null(aktuell_);
}

void TXlsKonverter::Ausfall(std::int64_t t, bool beginn) {
    if (Ereignisse) tab_.Ausfall(uhr_.Zeit(t), beginn);
}

int TXlsKonverter::Lauf(TXlsArt art, const TDatumZeit& anfang, const TDatumZeit& ende) {
    anfang_ = anfang;
    ende_ = ende;
    std::int64_t start = 0;
    if (XlsMinute(anfang, start)) vorige_ = start;
    aktuell_ = start;
    // Before the first event these stand for the file.
    ereignisAnfang_ = start;
    letzterRegen_ = XlsMinute(ende, letzterRegen_) ? letzterRegen_ : start;
    letzteZeile_ = start;
    switch (art) {
        case TXlsArt::MD:
            return LaufMD();
        case TXlsArt::ED:
            teiler_ = kEDFormat.Teiler;
            return LaufEDES(kEDFormat);
        case TXlsArt::ES:
            teiler_ = kESFormat.Teiler;
            return LaufEDES(kESFormat);
        case TXlsArt::SM:
            teiler_ = 1000;
            return LaufSM();
    }
    return kXlsFehlerArt;
}

void TXlsKonverter::Schluss(bool abbruch) {
    tab_.Ende(uhr_.Zeit(aktuell_), ereignisSumme_, gesamt_, teiler_);
    if (abbruch) tab_.Abbruch();
}

// ---------------------------------------------------------------------------
// MD

int TXlsKonverter::LaufMD() {
    int fehler = 0;
    std::string z;
    // Line 1 is passed over; line 2 gives the interval, the divisor and the
    // number of comment lines.
    if (!Lies(z, fehler) || !Lies(z, fehler)) z.clear();
    if (fehler != 0) return fehler;
    CtrlToBlankInPlace(z);
    std::int32_t iv = 0, kommentare = 0;
    if (!ValInt(DelBlanks(SpaltenVonBis(z, 21, 25)), iv)) return kXlsFehlerZahl;
    if (iv < 1) return kXlsFehlerIntervall;
    if (!MDKopfAufloesung(z, teiler_) || !MDKopfKommentare(z, kommentare)) return kXlsFehlerZahl;
    intervall_ = iv;
    werteProZeile_ = iv == 2 || iv == 3 ? 10 : 12;
    zeilenLaenge_ = 20 + 5 * static_cast<std::size_t>(werteProZeile_);
    // The order of the lines is checked against the header's end.
    if (const int e = pruefung_.Kopf(z, iv, werteProZeile_)) {
        if (!pruefung_.Meldung().empty()) link_.Meldung(pruefung_.Meldung());
        return e;
    }

    // The file's first three comments stand in the header.
    for (std::size_t k = 0; k < 3; ++k) kopf_.Zeilen[k].clear();
    for (std::int32_t k = 0; k < kommentare; ++k) {
        if (!Lies(z, fehler)) break;
        CtrlToBlankInPlace(z);
        if (k < 3) kopf_.Zeilen[static_cast<std::size_t>(k)] = TrimLR(SpaltenVonBis(z, 21, 80));
    }
    if (fehler != 0) return fehler;
    KopfSchreiben();

    bool neu = true, letzte = false;
    char typ = ' ';
    std::size_t k = 0;
    for (;;) {
        if (neu) {
            if (!Lies(z, fehler)) {
                if (fehler != 0) return fehler;
                // The end of the file ends the data as an end line would,
                // at the time reached.
                letzte = true;
                typ = 'E';
            } else {
                CtrlToBlankInPlace(z);
                TrimRBlanksInPlace(z);
                if (z.size() < 20) continue;   // as every reader of the format
                typ = z[19];
                letzte = typ == 'E';
                if (int e = MDZeile(z, typ)) return e;
            }
            neu = false;
            k = 0;
        }
        if (letzte || typ == 'N' || typ == 'A') {
            // One step without a value: an "N" day at its end, an "A" day
            // stamped at its end already.
            if (typ == 'N') aktuell_ = TagAnfang(aktuell_) + kTagMinuten;
            SchrittMD(0, typ, letzte);
            if (halt_ != 0) return halt_;
            if (letzte) return 0;
            neu = true;
        } else {
            aktuell_ += intervall_;
            std::int32_t wert = kWert_;
            if (!kZeile_) {
                const std::size_t von = 21 + 5 * k;
                if (!Ganzzahl(SpaltenVonBis(z, von, von + 4), wert)) return kXlsFehlerZahl;
            }
            SchrittMD(wert, typ, false);
            if (halt_ != 0) return halt_;
            if (++k >= anzahl_) neu = true;
        }
        if (link_.Abbruch()) return kXlsFehlerAbbruch;
    }
}

// A new MD line: its checks, its time, and what its type opens or closes.
int TXlsKonverter::MDZeile(std::string& z, char& typ) {
    const char zeilenTyp = typ;
    const bool tag = typ == 'A' || typ == 'E' || typ == 'N';
    if (!tag && typ != 'K' && z.size() < zeilenLaenge_) return kXlsFehlerKurz;
    kZeile_ = typ == 'K';
    anzahl_ = 0;
    if (kZeile_) {
        // One value for every interval of the line.
        if (z.size() <= 21) return kXlsFehlerKurz;
        if (!Ganzzahl(SpaltenVonBis(z, 21, 25), kWert_)) return kXlsFehlerZahl;
        anzahl_ = static_cast<std::size_t>(werteProZeile_);
        typ = ' ';
    } else if (!tag) {
        anzahl_ = (z.size() - 24) / 5 + 1;
    }
    if (SpaltenVonBis(z, 10, 13) != "9999") {
        // Before any row of the line: its date, and its place after the line
        // before.
        TDatumZeit t{};
        if (const int e = pruefung_.Zeile(z, zeilenTyp, anzahl_, n_, t)) [[unlikely]] {
            if (!pruefung_.Meldung().empty()) link_.Meldung(pruefung_.Meldung());
            return e;
        }
        XlsMinute(t, aktuell_);
    }
    if (typ == 'A') {
        // Zero rows up to the day and the end of an event dry before it,
        // then the outage; the day's step comes at its end, where the next
        // line goes on.
        const std::int64_t beginn = aktuell_;
        if (Nullwerte) NullBis(beginn);
        if (halt_ != 0) return halt_;
        EreignisEnde();
        if (!ausfallOffen_) {
            Ausfall(beginn, true);
            ausfallOffen_ = true;
        }
        aktuell_ = beginn + (TagAnfang(beginn) == beginn ? kTagMinuten : intervall_ * werteProZeile_);
        ausfallEnde_ = aktuell_;
        if (ausfallEnde_ > vorige_) vorige_ = ausfallEnde_;
    } else if (ausfallOffen_ && typ != 'S') {
        Ausfall(ausfallEnde_, false);
        ausfallOffen_ = false;
    }
    return 0;
}

void TXlsKonverter::NullBis(std::int64_t bis) {
    // A file start off the calendar (a 31st of February) leaves nothing to
    // count from: the rows begin with the first line, not before any time.
    if (vorige_ == kKeineZeit) vorige_ = bis;
    while (vorige_ + intervall_ <= bis) {
        vorige_ += intervall_;
        Null(vorige_);
        if (++nullZaehler_ % kNullPoll == 0) {
            if (!w_.Ok())
                halt_ = kXlsFehlerUnvollstaendig;
            else if (link_.Abbruch())
                halt_ = kXlsFehlerAbbruch;
            if (halt_ != 0) return;
        }
    }
}

void TXlsKonverter::SchrittMD(double diff, char typ, bool letzte) {
    EreignisEnde();
    if (diff >= 0 && ausfallOffen_) {
        Ausfall(ausfallEnde_, false);
        ausfallOffen_ = false;
    }
    // Every interval gets its row; on the end line also the one that ends
    // there.
    if (Nullwerte) NullBis(letzte ? aktuell_ : aktuell_ - 1);
    if (halt_ != 0) return;
    if (diff > 0) {
        Regen(diff, intervall_);
    } else if (diff == 0 && !letzte && typ != 'A') {
        Null(aktuell_);
    }
    if (aktuell_ > vorige_) vorige_ = aktuell_;
    if (diff < 0 && typ == 'S') {
        if (!ausfallOffen_) {
            ausfallEnde_ = aktuell_ - intervall_;
            Ausfall(ausfallEnde_, true);
            ausfallOffen_ = true;
        }
        ausfallEnde_ = aktuell_;
    }
}

// ---------------------------------------------------------------------------
// ED and ES

int TXlsKonverter::LaufEDES(const TEDESFormat& f) {
    KopfSchreiben();
    int fehler = 0;
    std::string z;
    bool neu = true;
    std::size_t spalte = f.ErsteGruppe;
    bool datumGelesen = false, gruppeGelesen = false;
    TDatumZeit datum{}, kopfDatum{};
    bool kopfGelesen = false;
    std::int64_t tage = 0;   // the data line's date after its day header's
    bool letzteIstKopf = false;
    std::int32_t wert = 0;
    std::int64_t gruppe = 0;
    // ED: the reading the next rise counts from; ES: what a split has
    // handed out of the group so far.
    double basis = 0;
    for (;;) {
        if (neu) {
            if (!Lies(z, fehler)) {
                if (fehler != 0) return fehler;
                // A day header as the last line: its day runs to 31:30.
                if (letzteIstKopf) {
                    TDatumZeit t = kopfDatum;
                    t.Stunde = kEDESEndeStunde;
                    t.Minute = kEDESEndeMinute;
                    std::int64_t m = 0;
                    if (XlsMinute(t, m) && m >= aktuell_) aktuell_ = m;
                    Schritt(0, 1);
                }
                return 0;
            }
            while (!z.empty() && static_cast<unsigned char>(z.back()) <= 32) z.pop_back();
            spalte = f.ErsteGruppe;
            datumGelesen = false;
            neu = false;
            if (!z.empty()) letzteIstKopf = IsTagesKopf(f, z);
        }
        if (IsTagesKopf(f, z)) {
            TDatumZeit t{};
            if (int e = LiesKopfZeit(f, z, t)) return e;
            std::int64_t m = 0;
            if (!LiesZeit(t, m, fehler)) return fehler;
            // A day repeated or overlapping the one before.
            if (m < vorige_) {
                link_.Meldung(ReihenfolgeMeldungText(t, n_));
                return kXlsFehlerReihenfolge;
            }
            kopfDatum = t;
            kopfGelesen = true;
            basis = 0;
            gruppeGelesen = false;
            vorige_ = aktuell_ = m;
            neu = true;
            Schritt(0, 1);
        } else if (HatGruppe(z, spalte)) {
            if (!gruppeGelesen) {
                if (!datumGelesen) {
                    if (int e = LiesZeilenDatum(f, z, datum)) return e;
                    if (!IsEDESDatumOk(datum)) {
                        link_.Meldung(DatumMeldungText(datum, n_));
                        return kXlsFehlerDatum;
                    }
                    tage = kopfGelesen ? MesstagTage(kopfDatum, datum) : 0;
                    if (!IsMesstagDatum(tage)) {
                        link_.Meldung(DatumMeldungText(datum, n_));
                        return kXlsFehlerDatum;
                    }
                    datumGelesen = true;
                }
                TDatumZeit t = datum;
                if (int e = LiesGruppe(z, spalte, t, wert)) return e;
                if (!LiesZeit(t, gruppe, fehler)) return fehler;
                if (!IsImMesstag(tage, t.Stunde, t.Minute)) {
                    link_.Meldung(DatumMeldungText(t, n_));
                    return kXlsFehlerDatum;
                }
                if (gruppe < vorige_) {
                    link_.Meldung(ReihenfolgeMeldungText(t, n_));
                    return kXlsFehlerReihenfolge;
                }
                gruppeGelesen = true;
            }
            const std::int64_t luecke = gruppe - vorige_;
            if (wert < f.MarkeAb && wert > basis && luecke > 1 && opt_.NAufteilungBis > luecke) {
                // One minute's share; the same group comes again.
                const double teil = (wert - basis) / static_cast<double>(luecke);
                basis += teil;
                aktuell_ = vorige_ = vorige_ + 1;
                Schritt(teil, 1);
            } else {
                aktuell_ = vorige_ = gruppe;
                gruppeGelesen = false;
                spalte += kEDESGruppe;
                if (z.size() < spalte + 2) neu = true;
                if (WertArt(f, wert) != TEDESWertArt::Menge) {
                    // A mark, a negative one too, counts nothing. ED: the
                    // next rise counts from the reading before it. ES: 9999
                    // ends an outage, any other marker begins one.
                    EreignisEnde();
                    if (f.Art == TEDESArt::ES) {
                        letzterRegen_ = aktuell_;
                        Ausfall(aktuell_, wert != f.ExpliziteNull);
                        basis = 0;
                    }
                } else {
                    const double diff = wert - basis;
                    basis = f.Zaehler ? wert : 0;
                    Schritt(diff, 1);
                }
            }
        } else {
            // No group: a step without a value.
            neu = true;
            Schritt(0, 1);
        }
        if (link_.Abbruch()) return kXlsFehlerAbbruch;
    }
}

// ---------------------------------------------------------------------------
// SM

int TXlsKonverter::LaufSM() {
    int fehler = 0;
    std::string z;
    for (std::size_t k = 0; k < 3; ++k) kopf_.Zeilen[k].clear();
    for (std::size_t k = 0; k < kSMKopfZeilen; ++k) {
        if (!Lies(z, fehler)) break;
        CtrlToBlankInPlace(z);
        kopf_.Zeilen[k] = TrimLR(SpaltenVonBis(z, 1, 60));
    }
    if (fehler != 0) return fehler;
    KopfSchreiben();

    bool neu = true;
    std::size_t k = 0;
    for (;;) {
        if (neu) {
            // Shorter lines, the empty ones between hour lines too, are
            // passed over; only the end of the file ends the data.
            bool ende = false;
            for (;;) {
                if (!Lies(z, fehler)) {
                    if (fehler != 0) return fehler;
                    ende = true;
                    break;
                }
                CtrlToBlankInPlace(z);
                TrimRBlanksInPlace(z);
                if (z.size() > 75) break;
            }
            if (ende) {
                Schritt(0, kSMWertMinuten);
                return 0;
            }
            if (z.size() < kSMZeilenLaenge) return kXlsFehlerKurz;
            TDatumZeit t{};
            if (int e = LiesSMZeit(z, t)) return e;
            t.Jahr %= 100;
            if (!LiesZeit(t, aktuell_, fehler)) return fehler;
            anzahl_ = (z.size() - 25) / 5 + 1;
            k = 0;
            neu = false;
        }
        aktuell_ += kSMWertMinuten;
        const std::size_t von = 21 + 5 * k;
        double wert = 0;
        if (!LiesSMWert(SpaltenVonBis(z, von, von + 4), wert)) return kXlsFehlerZahl;
        Schritt(wert, kSMWertMinuten);
        if (++k >= anzahl_) neu = true;
        if (link_.Abbruch()) return kXlsFehlerAbbruch;
    }
}

}  // namespace

const char* XlsArtText(TXlsArt art) {
    switch (art) {
        case TXlsArt::MD:
            return "MD";
        case TXlsArt::ED:
            return "ED";
        case TXlsArt::ES:
            return "ES";
        case TXlsArt::SM:
            return "SM";
    }
    return "?";
}

bool XlsQuellArt(const std::string& quelle, TXlsArt& art, TDatumZeit& anfang, TDatumZeit& ende) {
    int err = 0;
    if (ReadMDZeitraum(quelle, anfang, ende, err))
        art = TXlsArt::MD;
    else if (ReadEDZeitraum(quelle, anfang, ende))
        art = TXlsArt::ED;
    else if (ReadESZeitraum(quelle, anfang, ende))
        art = TXlsArt::ES;
    else if (ReadSMZeitraum(quelle, anfang, ende, err))
        art = TXlsArt::SM;
    else
        return false;
    return true;
}

int XlsQuellArtFehler(const std::string& quelle, TXlsArt& art, TDatumZeit& anfang, TDatumZeit& ende) {
    if (XlsQuellArt(quelle, art, anfang, ende)) return 0;
    // An MD file that its period reader refuses is no other kind: say why.
    int err = 0;
    TDatumZeit a, e;
    if (IsMDDatei(quelle) && !ReadMDZeitraum(quelle, a, e, err) && err != 0) return err;
    return kXlsFehlerArt;
}

int ReadMDKopfName(const std::string& quelle, TMD_Kopf& kopf) {
    TextReader r;
    if (!r.Open(quelle)) return kXlsFehlerQuelle;
    r.SetMaxLineLength(kXlsMaxZeile);
    std::string z1, z2;
    if (!r.ReadLine(z1)) z1.clear();
    if (!r.ReadLine(z2)) z2.clear();
    CtrlToBlankInPlace(z1);
    CtrlToBlankInPlace(z2);
    kopf.Name = TrimLR(SpaltenVonBis(z1, 21, 50));
    kopf.Station = TrimLR(SpaltenVonBis(z2, 1, 5));
    return 0;
}

int XlsKopf(const std::string& quelle, TXlsArt art, TMD_Kopf& kopf) {
    kopf.Station.clear();
    kopf.Name.clear();
    switch (art) {
        case TXlsArt::MD:
            return ReadMDKopfName(quelle, kopf);
        case TXlsArt::ED:
            ReadStationMD(quelle, kopf.Station);
            break;
        case TXlsArt::ES:
            ReadStationES(quelle, kopf.Station);
            break;
        case TXlsArt::SM:
            ReadStationSM(quelle, kopf.Station);
            break;
    }
    return 0;
}

bool XlsZeitraumAusserhalb(const TDatumZeit& anfang, const TDatumZeit& ende) {
    for (const TDatumZeit* t : {&anfang, &ende}) {
        const int jahr = CompleteJahr(t->Jahr);
        if (jahr < kErstesJahr || jahr > kLetztesJahr) return true;
    }
    return false;
}

void ConvertMDToXls(const std::string& Quelle, const std::string& Ziel, std::uint16_t Pause,
                    const TKonvOptionen& Opt, TMD_Kopf Kopf, bool Nullwerte, bool Ereignisse,
                    int& Fehler, TUserLink& link, const std::string& quelleText, TXlsLauf* lauf) {
    Fehler = 0;
    if (lauf) *lauf = TXlsLauf{};
    if (IsSameFile(Quelle, Ziel)) {
        Fehler = kXlsFehlerZielIstQuelle;
        return;
    }
    TextReader r;
    if (!r.Open(Quelle)) {
        Fehler = kXlsFehlerQuelle;
        return;
    }
    r.SetMaxLineLength(kXlsMaxZeile);
    TXlsArt art = TXlsArt::MD;
    TDatumZeit anfang, ende;
    if (const int e = XlsQuellArtFehler(Quelle, art, anfang, ende)) {
        Fehler = e;
        // An MD file refused for a stamp of its line 2: that line named.
        if (e == kXlsFehlerDatum || e == kXlsFehlerZeit) {
            if (const std::string m = MDKopfZeitMeldung(Quelle); !m.empty()) {
                link.Meldung(m);
                if (lauf) lauf->FehlerZeile = 2;
            }
        }
        return;
    }
    if (lauf) {
        lauf->ArtBekannt = true;
        lauf->Art = art;
        lauf->Anfang = anfang;
        lauf->Ende = ende;
    }
    TextWriter w;
    if (!w.Create(Ziel)) {
        Fehler = kXlsFehlerZiel;
        return;
    }

    const std::string text = quelleText.empty() ? AnsiPfad(Quelle) : quelleText;
    TXlsKonverter k(r, w, Opt, link, text, Kopf);
    k.Pause = Pause;
    k.Nullwerte = Nullwerte;
    k.Ereignisse = Ereignisse;
    int fehler = k.Lauf(art, anfang, ende);
    if (k.KopfGeschrieben() && fehler != kXlsFehlerUnvollstaendig) {
        if (QuellFehler(fehler)) link.Meldung(LeseFehlerTextAnsi(k.Zeile(), text));
        k.Schluss(fehler == kXlsFehlerAbbruch);
        fehler = Bekannt(fehler);
    }
    // Without its header (the MD header's faults) the table stays empty and
    // the number goes back as it is.
    if (!w.Close()) fehler = kXlsFehlerUnvollstaendig;
    Fehler = fehler;
    if (lauf) {
        lauf->Teiler = k.Teiler();
        lauf->Summe = k.Gesamt() / k.Teiler();
        lauf->Zeilen = k.Zeile();
        if (QuellFehler(fehler)) lauf->FehlerZeile = k.Zeile();
        lauf->Tabellenzeilen = k.Tabellenzeilen();
    }
}

}  // namespace px
