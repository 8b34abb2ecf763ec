/*
 * Writes a precipitation table as text rows of date, time and further fields, set apart by a
 * separator from the options. Each row is assembled in the buffer z_: Anfang or an assign starts
 * it, Feld and Betrag append to it, and Zeile ends it and hands it to the TextWriter. Times arrive
 * as prepared text, either from TXlsUhr, which turns running minute numbers into text and keeps
 * the last day's date, or from TXlsZeitText, which formats a single TDatumZeit. The free functions
 * at the end write one part of the table per call through a temporary TXlsTabelle with amounts in
 * whole millimetres (divisor 1).
 */
#include "engines/xlstabelle.h"

#include <array>
#include <charconv>
#include <cmath>

#include "foundation/edesformat.h"
#include "foundation/strings.h"

namespace px {

namespace {

constexpr std::string_view kTrenner[kXlsTrennerAnzahl] = {"\t", " ", "  ", "|", ",", ";"};
constexpr int kZweiBlanks = 2;

constexpr std::int64_t kTagMinuten = 1440;

// "hh:mm" of every minute of a day.
const std::array<char, kTagMinuten * 5>& Uhrzeiten() {
    // Filled once, on the first call. Minute 754 gives 754 / 600 = 1, 754 / 60 % 10 = 2, 754 % 60
    // / 10 = 3 and 754 % 10 = 4, so "12:34".
    static const std::array<char, kTagMinuten * 5> t = [] {
        std::array<char, kTagMinuten * 5> r{};
        for (int m = 0; m < kTagMinuten; ++m) {
            char* p = r.data() + 5 * m;
            p[0] = static_cast<char>('0' + m / 600);
            p[1] = static_cast<char>('0' + m / 60 % 10);
            p[2] = ':';
            p[3] = static_cast<char>('0' + m % 60 / 10);
            p[4] = static_cast<char>('0' + m % 10);
        }
        return r;
    }();
    return t;
}

// Rounds towards minus infinity, where plain division cuts towards zero. Minute -1 thus belongs to
// day -1, which leaves the rest 1439 (23:59) and not a negative index into the time table.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The amount einheiten / teiler with three decimals, as "%.3f" writes it in
// the C locale, into b; the number of characters.
std::size_t BetragZeichen(char* b, std::size_t n, double einheiten, std::int32_t teiler) {
    // A whole count of a power of ten up to 1000 per millimetre is a whole
    // number of thousandths: written exactly, without the general path.
    if (teiler >= 1 && teiler <= 1000 && 1000 % teiler == 0 && std::fabs(einheiten) < 1e15 &&
        einheiten == std::trunc(einheiten)) {
        // With divisor 100, the count 123 becomes 123 * 10 = 1230 thousandths, written "1.230".
        // The limit of 1e15 keeps the product within 1e18, which fits 64 bits.
        const std::int64_t tausendstel = static_cast<std::int64_t>(einheiten) * (1000 / teiler);
        const std::uint64_t betrag =
            tausendstel < 0 ? 0 - static_cast<std::uint64_t>(tausendstel) : static_cast<std::uint64_t>(tausendstel);
        char* p = b;
        // The sign is written apart from the digits, since the whole part of -500 thousandths is 0
        // and would lose it: "-0.500".
        if (tausendstel < 0) *p++ = '-';
        p = std::to_chars(p, b + n, betrag / 1000).ptr;
        const unsigned rest = static_cast<unsigned>(betrag % 1000);
        *p++ = '.';
        *p++ = static_cast<char>('0' + rest / 100);
        *p++ = static_cast<char>('0' + rest / 10 % 10);
        *p++ = static_cast<char>('0' + rest % 10);
        return static_cast<std::size_t>(p - b);
    }
    // Takes fractions and divisors that do not divide 1000. A result of 0 characters means the
    // text did not fit into b.
    const auto r = std::to_chars(b, b + n, einheiten / teiler, std::chars_format::fixed, 3);
    return r.ec == std::errc() ? static_cast<std::size_t>(r.ptr - b) : 0;
}

// Appends the amount field to s.
void BetragAn(std::string& s, double einheiten, std::int32_t teiler, bool komma, int breite) {
    // Wide enough for the largest double in fixed notation: 309 digits, sign, point and three
    // decimals.
    char b[400];
    const std::size_t n = BetragZeichen(b, sizeof b, einheiten, teiler);
    if (breite > 0 && n < static_cast<std::size_t>(breite)) s.append(static_cast<std::size_t>(breite) - n, ' ');
    // Only the characters from here on get the decimal comma, so the points in a date already
    // standing in s stay. Padding goes to the left, and an amount wider than breite is not cut.
    const std::size_t von = s.size();
    s.append(b, n);
    if (komma)
        for (std::size_t i = von; i < s.size(); ++i)
            if (s[i] == '.') s[i] = ',';
}

// A text as the table writes it: no blanks around it.
std::string Getrimmt(std::string_view s) { return TrimLR(s); }

}  // namespace

std::string_view XlsTrenner(int index) {
    return index >= 0 && index < kXlsTrennerAnzahl ? kTrenner[index] : kTrenner[0];
}

// An unknown text gives the index of the two blanks, whereas XlsTrenner answers an index out of
// range with the TAB.
int XlsTrennerIndex(std::string_view trenner) {
    for (int i = 0; i < kXlsTrennerAnzahl; ++i)
        if (trenner == kTrenner[i]) return i;
    return kZweiBlanks;
}

// Builds the name from day, month and two-digit year: 5 March 2024 gives "050324".
std::string XlsNamenVorschlag(const TDatumZeit& anfang, const std::string& verzeichnis) {
    auto zwei = [](std::int32_t v) {
        // Only the last two digits: a four-digit year would be cut to a
        // misleading name ('0105200') by the seven characters of FreeDateiName.
        v %= 100;
        if (v < 0) v = -v;
        return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    };
    return FreeDateiName(zwei(anfang.Tag) + zwei(anfang.Monat) + zwei(anfang.Jahr), verzeichnis, "xln");
}

std::string XlsBetrag(double mm, bool komma, int breite) {
    std::string s;
    BetragAn(s, mm, 1, komma, breite);
    return s;
}

// On a faulty date or time it returns false and leaves minute untouched. Seconds are dropped, not
// rounded, so 12:00:59 counts as 12:00.
bool XlsMinute(const TDatumZeit& t, std::int64_t& minute) {
    if (!IsEDESDatumOk(t) || !IsZeitOk(t)) return false;
    TDatumZeit d = t;
    d.Jahr = CompleteJahr(d.Jahr);
    d.Sekunde = 0;
    minute = Sekunden1948(d) / 60;
    return true;
}

TDatumZeit XlsDatumZeit(std::int64_t minute) {
    TDatumZeit d;
    int tagNr = 0;
    Sekunden1948ToDatum(minute * 60, d, tagNr);
    return d;
}

// The date text is rebuilt only when the day changes; minute 1500 is day 1, rest 60, hence
// "01:00". The date returned is a view into datum_, so a call for another day overwrites the date
// of an earlier result: use each result before asking for the next.
TXlsZeit TXlsUhr::Zeit(std::int64_t minute) {
    const std::int64_t tag = FloorDiv(minute, kTagMinuten);
    if (tag != tag_) {
        const TDatumZeit d = XlsDatumZeit(tag * kTagMinuten);
        const std::string s = DatumText10(d);
        std::size_t n = s.size() < sizeof datum_ ? s.size() : sizeof datum_;
        s.copy(datum_, n);
        for (; n < sizeof datum_; ++n) datum_[n] = ' ';
        tag_ = tag;
    }
    const std::int64_t rest = minute - tag * kTagMinuten;
    return {std::string_view(datum_, sizeof datum_),
            std::string_view(Uhrzeiten().data() + 5 * rest, 5)};
}

// A faulty date skips the completion and normalizing and is formatted as it stands.
TXlsZeitText::TXlsZeitText(const TDatumZeit& t) {
    TDatumZeit d = t;
    if (IsDatumOk(d)) {
        d.Jahr = CompleteJahr(d.Jahr);
        NormalizeDatumZeit(d);
    }
    Datum = DatumText10(d);
    Uhrzeit = ZeitText5(d);
}

// ---------------------------------------------------------------------------
// TXlsTabelle

TXlsTabelle::TXlsTabelle(TextWriter& f, const TKonvOptionen& opt)
    : f_(f), t_(opt.Trenner), komma_(opt.Dezimalkomma == 1) {
    z_.reserve(256);
}

// Does not empty z_, so the next row must begin with an assign or with Anfang; otherwise it would
// repeat this one.
void TXlsTabelle::Zeile() {
    z_ += "\r\n";
    f_.Write(z_);
}

// The separator goes in front of the field, so the row must already hold its first field.
void TXlsTabelle::Feld(std::string_view s) {
    z_ += t_;
    z_ += s;
}

void TXlsTabelle::Anfang(TXlsZeit z) {
    z_.assign(z.Datum);
    z_ += t_;
    z_ += z.Zeit;
}

void TXlsTabelle::Betrag(double einheiten, std::int32_t teiler) {
    z_ += t_;
    BetragAn(z_, einheiten, teiler, komma_, 7);
}

// Writes the heading lines, the column titles and a first row with amount 0 at the start time.
// None of these count in zeilen_.
void TXlsTabelle::Kopf(std::string_view quelle, const TDatumZeit& anfang, const TDatumZeit& ende,
                       const TMD_Kopf& kopf, std::string_view heute) {
    const std::string_view station = std::string_view(kopf.Station).substr(0, 5);
    z_.assign("Station....: ");
    z_ += station;
    z_ += ": ";
    z_ += Getrimmt(kopf.Name);
    Zeile();
    z_.assign("Kommentar..: ");
    z_ += Getrimmt(kopf.Zeilen[0]);
    Zeile();
    for (std::size_t k = 1; k < kopf.Zeilen.size(); ++k) {
        const std::string text = Getrimmt(kopf.Zeilen[k]);
        if (text.empty()) continue;
        // Further comment lines are indented by the 13 characters of "Kommentar..: ", so they
        // stand below its text. Empty ones are left out, while the first is written even when
        // empty.
        z_.assign(13, ' ');
        z_ += text;
        Zeile();
    }
    z_.assign("Quelldatei.: ");
    z_ += quelle;
    Zeile();
    const TXlsZeitText a(anfang), e(ende);
    z_.assign("Dateianfang: ");
    z_ += a.Datum;
    z_ += "  ";
    z_ += a.Uhrzeit;
    // Label, date, two blanks and time take 13 + 10 + 2 + 5 = 30 characters, so five blanks
    // normally follow before the second label.
    if (z_.size() < 35) z_.append(35 - z_.size(), ' ');
    z_ += "Dateiende..: ";
    z_ += e.Datum;
    z_ += "  ";
    z_ += e.Uhrzeit;
    Zeile();
    z_.assign("erstellt am: ");
    z_ += heute;
    Zeile();
    z_.assign("TT.MM.JJJJ");
    Feld("HH:MM");
    Feld("N [mm]");
    Zeile();
    Anfang(a.Zeit());
    Betrag(0, 1);
    Feld("Dateianfang");
    Zeile();
}

// zeilen_ counts the rows for amounts, rain start, rain end and outages, but not the heading, the
// closing rows or the abort line.
void TXlsTabelle::Wert(TXlsZeit z, double einheiten, std::int32_t teiler) {
    Anfang(z);
    Betrag(einheiten, teiler);
    Zeile();
    ++zeilen_;
}

void TXlsTabelle::RegenAnfang(TXlsZeit z) {
    Anfang(z);
    Feld("Regenanfang");
    Zeile();
    ++zeilen_;
}

void TXlsTabelle::RegenEnde(TXlsZeit ende, double dauerSekunden, double einheiten, std::int32_t teiler) {
    Anfang(ende);
    Feld("Regenende:");
    Betrag(einheiten, teiler);
    z_ += " mm";
    Feld("Dauer:");
    Feld(SekundenText(dauerSekunden));
    Zeile();
    ++zeilen_;
}

void TXlsTabelle::Ausfall(TXlsZeit z, bool beginn) {
    Anfang(z);
    // The extra blanks give both texts the same length of 14 characters.
    Feld(beginn ? "Beginn Ausfall" : "Ende   Ausfall");
    Zeile();
    ++zeilen_;
}

void TXlsTabelle::Ende(TXlsZeit z, double ereignis, double gesamt, std::int32_t teiler) {
    Anfang(z);
    Betrag(0, 1);
    Feld("Dateiende:");
    Betrag(ereignis, teiler);
    z_ += " mm";
    Zeile();
    // Blanks as wide as a date and a time, then an empty amount field, put the total into the same
    // columns as the event amount in the row above.
    z_.assign(10, ' ');
    Feld("     ");
    Feld("");
    Feld("gesamt...:");
    Betrag(gesamt, teiler);
    z_ += " mm";
    Zeile();
}

void TXlsTabelle::Abbruch() {
    z_.assign("Abbruch durch Anwender...");
    Zeile();
}

// ---------------------------------------------------------------------------
// The line writers

void WriteXlsKopf(TextWriter& f, std::string_view quelle, const TDatumZeit& anfang,
                  const TDatumZeit& ende, const TKonvOptionen& opt, const TMD_Kopf& kopf) {
    // The table object lives for this one statement, so its row count is lost with it; a caller
    // that needs the count must keep its own TXlsTabelle.
    TXlsTabelle(f, opt).Kopf(quelle, anfang, ende, kopf, HeuteTextLang());
}

void WriteXlsWert(TextWriter& f, const TDatumZeit& zeit, const TKonvOptionen& opt, double mm) {
    // The temporary TXlsZeitText lasts until the end of the full expression, so its texts are
    // still there while the row is written.
    TXlsTabelle(f, opt).Wert(TXlsZeitText(zeit).Zeit(), mm, 1);
}

void WriteRegenAnfang(TextWriter& f, const TDatumZeit& zeit, const TKonvOptionen& opt) {
    TXlsTabelle(f, opt).RegenAnfang(TXlsZeitText(zeit).Zeit());
}

void WriteRegenEnde(TextWriter& f, const TDatumZeit& anfang, const TDatumZeit& ende,
                    const TKonvOptionen& opt, double mm) {
    // Compared as seconds of one count, so rain-day hours, month and year
    // ends come out right; times outside it count as no duration.
    std::int64_t a = 0, e = 0;
    // Both times are cut to whole minutes first: 12:00:40 to 12:01:10 gives 60 seconds, and 23:50
    // to 00:20 of the next day gives 1800.
    const double dauer = XlsMinute(anfang, a) && XlsMinute(ende, e) ? static_cast<double>(e - a) * 60 : 0.0;
    TXlsTabelle(f, opt).RegenEnde(TXlsZeitText(ende).Zeit(), dauer, mm, 1);
}

void WriteAusfall(TextWriter& f, const TDatumZeit& zeit, const TKonvOptionen& opt, bool beginn) {
    TXlsTabelle(f, opt).Ausfall(TXlsZeitText(zeit).Zeit(), beginn);
}

void WriteXlsEnde(TextWriter& f, const TDatumZeit& zeit, const TKonvOptionen& opt, double ereignisMM,
                  double gesamtMM) {
    TXlsTabelle(f, opt).Ende(TXlsZeitText(zeit).Zeit(), ereignisMM, gesamtMM, 1);
}

}  // namespace px
