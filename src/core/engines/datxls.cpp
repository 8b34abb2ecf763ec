#include "engines/datxls.h"

#include <utility>

#include "foundation/cp1252.h"
#include "foundation/datetime.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {

namespace {

constexpr std::size_t kZeitLaenge = 10;

// The line without the characters up to code 32 at its end; empty for a
// line of nothing else.
std::string_view OhneEnde(std::string_view zeile) {
    std::size_t n = zeile.size();
    while (n > 0 && static_cast<unsigned char>(zeile[n - 1]) <= 32) --n;
    return zeile.substr(0, n);
}

// A text of the source as a field of the table: a TAB, CR or LF in it would
// open a column or a line of its own.
void AlsFeld(std::string& s) {
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
}

// The amount field: a comma read as a point; blanks cannot stand in a field.
bool LiesBetrag(std::string_view feld, double& wert) {
    char b[64];
    if (feld.size() >= sizeof b) return ValFloat(KommaZuPunkt(feld), wert);
    for (std::size_t i = 0; i < feld.size(); ++i) b[i] = feld[i] == ',' ? '.' : feld[i];
    return ValFloat(std::string_view(b, feld.size()), wert);
}

// A sum of millions of amounts that keeps what each addition rounds away.
class TSumme {
public:
    void Add(double x) {
        const double t = summe_ + x;
        rest_ += (summe_ >= x || summe_ <= -x) ? (summe_ - t) + x : (x - t) + summe_;
        summe_ = t;
    }
    double Wert() const { return summe_ + rest_; }

private:
    double summe_ = 0.0, rest_ = 0.0;
};

std::string Zeitraum(TXlsZeit z) {
    std::string s(z.Datum);
    s += "  ";
    s += z.Zeit;
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// TDatXlsZeile

bool TDatXlsZeile::ReadDatZeile(std::string_view zeile) {
    std::string_view rest = OhneEnde(zeile), feld, betrag;
    DatFeld(rest, feld);   // not used
    DatFeld(rest, betrag);
    DatFeld(rest, datumFeld_);
    DatFeld(rest, zeitFeld_);
    if (!LiesBetrag(betrag, Betrag)) {
        Betrag = 0.0;
        return false;
    }
    return true;
}

TXlsZeit TDatXlsZeile::Zeit() {
    if (datumFeld_ != gelesenesFeld_) {
        gelesenesFeld_.assign(datumFeld_);
        TDatumZeit d{};
        ParseDatumFrei(datumFeld_, d);
        if (d.Tag == -1 || d.Monat == -1 || d.Jahr == -1) {
            // Nothing invented: the date as the source has it.
            datum_.assign(datumFeld_);
            AlsFeld(datum_);
        } else {
            // Four digits also for a date that is no calendar date: it is
            // not checked, only written.
            d.Jahr = CompleteJahr(d.Jahr);
            datum_ = DatumText10(d);
        }
    }
    const std::string_view zeit = zeitFeld_.substr(0, kZeitLaenge);
    zeit_.clear();
    if (zeit.size() >= 2 && zeit[1] == ':') zeit_ += '0';
    zeit_ += zeit;
    AlsFeld(zeit_);
    return {datum_, zeit_};
}

// ---------------------------------------------------------------------------
// The engine

void ConvertDatToXls(const std::string& Quelle, const std::string& Ziel, const TKonvOptionen& Opt,
                     TMD_Kopf Kopf, int& Fehler, const std::string& quelleText, TDatXlsLauf* lauf) {
    Fehler = 0;
    TDatXlsLauf eigener;
    TDatXlsLauf& l = lauf ? *lauf : eigener;
    l = TDatXlsLauf{};
    // Nothing is created before this: the target would truncate the source.
    if (IsSameFile(Quelle, Ziel)) {
        Fehler = kDatXlsFehlerZielIstQuelle;
        return;
    }
    TextReader quelle;
    if (!quelle.Open(Quelle)) {
        Fehler = kDatXlsFehlerQuelle;
        return;
    }
    quelle.SetMaxLineLength(kDatXlsMaxZeile);
    TextWriter ziel;
    if (!ziel.Create(Ziel)) {
        Fehler = kDatXlsFehlerZiel;
        return;
    }
    // A table cut short at a read fault would look complete.
    auto lesefehler = [&] {
        ziel.Discard();
        Fehler = kDatXlsFehlerQuelle;
    };
    // A line longer than any DAT line: the source is read no further (it may
    // be gigabytes without a line end), and no table stays.
    auto zuLang = [&] {
        ziel.Discard();
        Fehler = kDatXlsFehlerZahl;
        l.FehlerZeile = quelle.LineNumber();
        l.FehlerZeilen = 1;
    };

    // Pass 1: the period.
    struct TText {
        std::string Datum, Zeit;
        void Setze(TXlsZeit z) {
            Datum.assign(z.Datum);
            Zeit.assign(z.Zeit);
        }
        TXlsZeit Z() const { return {Datum, Zeit}; }
    } anfang, ende;
    std::string zeile, letzte;
    bool leer = true;
    TDatXlsZeile leser;
    while (quelle.ReadLine(zeile)) {
        if (quelle.LineTooLong()) return zuLang();
        if (OhneEnde(zeile).empty()) continue;
        if (leer) {
            leser.ReadDatZeile(zeile);
            anfang.Setze(leser.Zeit());
            leer = false;
        }
        std::swap(letzte, zeile);
    }
    if (quelle.Error()) return lesefehler();
    if (!leer) {
        leser.ReadDatZeile(letzte);
        ende.Setze(leser.Zeit());
        l.Anfang = Zeitraum(anfang.Z());
        l.Ende = Zeitraum(ende.Z());
    }
    quelle.Close();

    TXlsTabelle tabelle(ziel, "\t", Opt.Dezimalkomma == 1);
    tabelle.DatKopf(quelleText.empty() ? AnsiPfad(Quelle) : quelleText, anfang.Z(), ende.Z(), Kopf,
                    HeuteTextLang());

    // Pass 2: the rows.
    if (!quelle.Open(Quelle)) return lesefehler();
    quelle.SetMaxLineLength(kDatXlsMaxZeile);
    TSumme summe;
    while (ziel.Ok() && quelle.ReadLine(zeile)) {
        if (quelle.LineTooLong()) return zuLang();
        if (OhneEnde(zeile).empty()) continue;
        if (!leser.ReadDatZeile(zeile)) {
            if (l.FehlerZeilen++ == 0) l.FehlerZeile = quelle.LineNumber();
            Fehler = kDatXlsFehlerZahl;
            continue;
        }
        if (leser.Betrag > 0) {
            tabelle.DatWert(leser.Zeit(), leser.Betrag);
            summe.Add(leser.Betrag);
        }
    }
    l.Zeilen = quelle.LineNumber();
    if (quelle.Error()) return lesefehler();
    l.Summe = summe.Wert();
    l.Tabellenzeilen = tabelle.Zeilen();
    tabelle.DatGesamt(l.Summe);
    if (!ziel.Close()) Fehler = kDatXlsFehlerUnvollstaendig;
}

}  // namespace px
