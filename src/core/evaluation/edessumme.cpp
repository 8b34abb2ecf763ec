#include "evaluation/edessumme.h"

#include "foundation/mdreader.h"
#include "foundation/textfile.h"
#include "foundation/zeilenmeldung.h"

namespace px {

namespace {

// No day record is that long; a file without line ends stays in bounds.
constexpr std::size_t kMaxZeile = std::size_t{1} << 16;

// A data line not dated with its header's date (as text) against the
// measuring day of that header: 0, or 31 with datum the date for the message.
// Fields that are no numbers, the header's date among them, are the line
// readers' matter: the sum does not read them.
int PruefeMesstag(const TEDESFormat& f, std::string_view zeile, const TKopfDatumText& kopfText,
                  TDatumZeit& datum) {
    // The header's fields stand in the same order as a data line's.
    std::string alsZeile(f.Datum.Von - 1, ' ');
    alsZeile.append(kopfText.Text());
    TDatumZeit kopf{};
    if (LiesZeilenDatum(f, alsZeile, kopf) != 0 || !IsEDESDatumOk(kopf)) return 0;
    if (LiesZeilenDatum(f, zeile, datum) != 0) return 0;
    if (!IsEDESDatumOk(datum)) return kEDESSummeFehlerDatum;
    const std::int64_t tage = MesstagTage(kopf, datum);
    if (!IsMesstagDatum(tage)) return kEDESSummeFehlerDatum;
    for (std::size_t pos = f.ErsteGruppe; tage != 0 && HatGruppe(zeile, pos); pos += kEDESGruppe) {
        TDatumZeit t = datum;
        if (LiesGruppenZeit(zeile, pos, t) == 0 && !IsImMesstag(tage, t.Stunde, t.Minute)) {
            datum = t;
            return kEDESSummeFehlerDatum;
        }
    }
    return 0;
}

}  // namespace

bool EDESArtVon(const std::string& datei, TEDESArt& art) {
    if (IsESDatei(datei))
        art = TEDESArt::ES;
    else if (IsEDDatei(datei))
        art = TEDESArt::ED;
    else
        return false;
    return true;
}

double ReadEDESSumme(const std::string& datei, TEDESArt art, int& Fehler, TUserLink& link) {
    Fehler = 0;
    const TEDESFormat& f = EDESFormat(art);
    TDatumZeit anfang, ende;
    if (!(art == TEDESArt::ES ? ReadESZeitraum(datei, anfang, ende)
                              : ReadEDZeitraum(datei, anfang, ende))) {
        Fehler = f.ZeitraumFehler;
        return 0.0;
    }
    TextReader r;
    if (!r.Open(datei)) {
        link.Meldung(OeffnenText(datei));
        return 0.0;
    }
    r.SetMaxLineLength(kMaxZeile);

    // Whole tenths, so the sum of decades of totals is exact.
    std::int64_t zehntel = 0;
    std::uint64_t n = 0;
    TZeilenAnzeige anzeige;
    link.SetItem(anzeige.Text(n));
    link.Step();
    std::string zeile;
    // The date of the day header the data lines are held against.
    TKopfDatumText kopfText;
    while (r.ReadLine(zeile)) {
        ++n;
        link.SetItem(anzeige.Text(n));
        link.Step();
        while (!zeile.empty() && static_cast<unsigned char>(zeile.back()) <= 32) zeile.pop_back();
        if (r.LineTooLong()) {
            Fehler = kEDESSummeFehlerZahl;
            break;
        }
        if (IsTagesKopf(f, zeile)) {
            std::int32_t tag = 0;
            if (!LiesTagessumme(f, zeile, tag)) {
                Fehler = kEDESSummeFehlerZahl;
                break;
            }
            if (WertArt(f, tag) == TEDESWertArt::Menge) zehntel += tag;
            kopfText.Setze(f, zeile);
        } else if (kopfText.Da() && !kopfText.Gleich(f, zeile) && HatGruppe(zeile, f.ErsteGruppe)) {
            // Only a line of another date than its header's needs a look.
            TDatumZeit datum{};
            Fehler = PruefeMesstag(f, zeile, kopfText, datum);
            if (Fehler != 0) {
                link.Meldung(DatumMeldungText(datum, n));
                break;
            }
        }
        if (link.Abbruch()) {
            Fehler = kEDESSummeFehlerAbbruch;
            break;
        }
    }
    if (Fehler == 0 && r.Error()) {
        ++n;
        Fehler = kEDESSummeFehlerZahl;
    }
    if (Fehler == kEDESSummeFehlerZahl || Fehler == kEDESSummeFehlerDatum)
        link.Meldung(LeseFehlerText(n, datei));
    return Fehler == 0 ? static_cast<double>(zehntel) / 10.0 : 0.0;
}

}  // namespace px
