/*
 * Turns a calendar date into its day number in the year and back, and counts the days between two
 * dates. The day-number functions check their input, then hand it to the datetime routines as
 * text. StartDatum goes through TageszahlZuDatum to rebuild a stored date.
 */
#include "foundation/datumrechner.h"

#include "foundation/strings.h"

namespace px {

int PruefeDatum(const TDatumZeit& D) {
    if (D.Tag < 1 || D.Tag > 31 || D.Monat < 1 || D.Monat > 12 || D.Jahr < 1) return kDatumUngueltig;
    if ((D.Monat == 4 || D.Monat == 6 || D.Monat == 9 || D.Monat == 11) && D.Tag > 30)
        return kDatumUngueltig;
    if (D.Monat == 2 && D.Tag > (IsSchaltjahr(D.Jahr) ? 29 : 28)) return kDatumUngueltig;
    return kDatumGueltig;
}

bool DatumZuTageszahl(const TDatumZeit& D, std::string& tageszahl) {
    if (PruefeDatum(D) != kDatumGueltig) return false;
    tageszahl = DatumToTagesnummer(DatumText10(D));
    return true;
}

bool TageszahlZuDatum(std::int32_t n, std::int32_t y, std::string& datum) {
    if (n < 1 || n > 366 || y < 0 || (n == 366 && !IsSchaltjahr(y))) return false;
    std::string jahr = std::to_string(y);
    // A one-digit year gets a leading zero: 5 goes on as "05".
    if (jahr.size() < 2) jahr.insert(0, 1, '0');
    TagesnummerToDatum(std::to_string(n), jahr, datum);
    return true;
}

bool StartDatum(bool heute, std::int32_t letzteTageszahl, std::int32_t letztesJahr,
                const TDatumZeit& jetzt, TDatumZeit& datum) {
    const bool gespeichert = !heute && letztesJahr >= kRechnerErstesJahr &&
                             letztesJahr <= kRechnerLetztesJahr && letzteTageszahl >= 1 &&
                             letzteTageszahl <= (IsSchaltjahr(letztesJahr) ? 366 : 365);
    if (!gespeichert) {
        datum = TDatumZeit{jetzt.Tag, jetzt.Monat, jetzt.Jahr, 0, 0, 0};
        return true;
    }
    // The test above already excludes every pair TageszahlZuDatum refuses, so its result is not
    // checked.
    std::string text;
    TageszahlZuDatum(letzteTageszahl, letztesJahr, text);
    // ParseDatum sets only the date fields; this reset puts the time at 00:00:00.
    datum = TDatumZeit{};
    ParseDatum(text, datum);
    return false;
}

TTageZwischen TageZwischen(const TDatumZeit& a, const TDatumZeit& b) {
    TTageZwischen r;
    // The time counts here but not in Tage: 12:00 and 08:00 of one date are exchanged, with 0 days
    // between.
    r.Getauscht = IsFrueher(b, a);
    r.Erstes = r.Getauscht ? b : a;
    r.Zweites = r.Getauscht ? a : b;
    r.Tage = DiffTage(r.Erstes, r.Zweites);
    return r;
}

}  // namespace px
