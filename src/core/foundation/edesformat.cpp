/*
 * Cuts fixed columns out of ED and ES/LAWA lines and converts them to numbers, with a non-zero
 * code or false for a field that is no number. The date and time readers fill their outputs only
 * after every field has converted, so a failed read changes nothing. They do not check ranges:
 * IsEDESDatumOk has to accept both dates before MesstagTage is called.
 */
#include "foundation/edesformat.h"

#include "foundation/strings.h"

namespace px {

namespace {

std::string_view Feld(std::string_view zeile, TSpalten s) { return SpaltenVonBis(zeile, s.Von, s.Bis); }

bool Zahl(std::string_view zeile, TSpalten s, std::int32_t& v) { return ValInt(Feld(zeile, s), v); }

// With ohneBlanks the blanks are skipped while comparing, so "1 " and " 1" both match "1", but
// "11" and an all-blank field do not.
bool MarkeIn(std::string_view zeile, TSpalten s, std::string_view text, bool ohneBlanks) {
    const std::string_view feld = Feld(zeile, s);
    if (!ohneBlanks) return feld == text;
    std::size_t n = 0;
    for (char c : feld) {
        if (c == ' ') continue;
        if (n == text.size() || c != text[n]) return false;
        ++n;
    }
    return n == text.size();
}

int LiesDatum(std::string_view zeile, TSpalten tag, TSpalten monat, TSpalten jahr, TDatumZeit& t) {
    std::int32_t d, m, y;
    if (!Zahl(zeile, tag, d) || !Zahl(zeile, monat, m) || !Zahl(zeile, jahr, y)) return kEDESFeldDatum;
    t.Tag = d;
    t.Monat = m;
    t.Jahr = y;
    return 0;
}

}  // namespace

bool IsEDESDateiMarke(const TEDESFormat& f, std::string_view zeile1) {
    return MarkeIn(zeile1, f.DateiMarke, f.DateiMarkeText, false);
}

bool IsTagesKopf(const TEDESFormat& f, std::string_view zeile) {
    return MarkeIn(zeile, f.KopfMarke, f.KopfMarkeText, f.KopfMarkeOhneBlanks);
}

int LiesKopfDatum(const TEDESFormat& f, std::string_view zeile, TDatumZeit& t) {
    return LiesDatum(zeile, f.KopfTag, f.KopfMonat, f.KopfJahr, t);
}

int LiesKopfZeit(const TEDESFormat& f, std::string_view zeile, TDatumZeit& t) {
    TDatumZeit r{};
    if (int e = LiesKopfDatum(f, zeile, r)) return e;
    // ValInt takes no blank after the digits, so "7 " is readable only once stripped.
    const std::string stunde = DelBlanks(Feld(zeile, f.KopfStunde));
    // With a blank hour the minute field is not read at all.
    if (stunde.empty()) {
        r.Stunde = kEDESStartStunde;
        r.Minute = kEDESStartMinute;
    } else if (!ValInt(stunde, r.Stunde) || !Zahl(zeile, f.KopfMinute, r.Minute)) {
        return kEDESFeldZeit;
    }
    t = r;
    return 0;
}

int LiesZeilenDatum(const TEDESFormat& f, std::string_view zeile, TDatumZeit& t) {
    return LiesDatum(zeile, f.Tag, f.Monat, f.Jahr, t);
}

// For spalte 15 the text "07300012" gives 07:30 and 12, from columns 15-16, 17-18 and 19-22. The
// time is tested first, so a group bad in both reports kEDESFeldZeit.
int LiesGruppe(std::string_view zeile, std::size_t spalte, TDatumZeit& t, std::int32_t& wert) {
    std::int32_t h, m, w;
    if (!Zahl(zeile, {spalte, spalte + 1}, h) || !Zahl(zeile, {spalte + 2, spalte + 3}, m))
        return kEDESFeldZeit;
    if (!Zahl(zeile, {spalte + 4, spalte + 7}, w)) return kEDESFeldWert;
    t.Stunde = h;
    t.Minute = m;
    t.Sekunde = 0;
    wert = w;
    return 0;
}

int LiesGruppenZeit(std::string_view zeile, std::size_t spalte, TDatumZeit& t) {
    std::int32_t h, m;
    if (!Zahl(zeile, {spalte, spalte + 1}, h) || !Zahl(zeile, {spalte + 2, spalte + 3}, m))
        return kEDESFeldZeit;
    t.Stunde = h;
    t.Minute = m;
    t.Sekunde = 0;
    return 0;
}

bool LiesTagessumme(const TEDESFormat& f, std::string_view zeile, std::int32_t& zehntel) {
    return Zahl(zeile, f.Tagessumme, zehntel);
}

bool IsEDESDatumOk(const TDatumZeit& t) {
    if (!IsDatumOk(t)) return false;
    // The length of February needs the completed year: 29.02.47 fails because 2047 has 28 days.
    const int jahr = CompleteJahr(t.Jahr);
    return jahr >= kErstesJahr && jahr <= kLetztesJahr && t.Tag <= MonatsLaenge(t.Monat, jahr);
}

bool IsEDESZeitOk(const TDatumZeit& t) { return IsZeitOk(t); }

std::int64_t MesstagTage(const TDatumZeit& kopf, const TDatumZeit& zeile) {
    constexpr std::int64_t kTag = 86400;
    // Both times are zeroed because the division truncates: 00:10 on the day after a 07:30 header
    // is 60000 seconds later and would count as 0 days instead of 1.
    const TDatumZeit k{kopf.Tag, kopf.Monat, kopf.Jahr, 0, 0, 0};
    const TDatumZeit z{zeile.Tag, zeile.Monat, zeile.Jahr, 0, 0, 0};
    return (Sekunden1948(z) - Sekunden1948(k)) / kTag;
}

}  // namespace px
