#include "evaluation/edessumme.h"

#include "foundation/mdreader.h"
#include "foundation/textfile.h"
#include "foundation/zeilenmeldung.h"

namespace px {

namespace {

// No day record is that long; a file without line ends stays in bounds.
constexpr std::size_t kMaxZeile = std::size_t{1} << 16;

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
    if (Fehler == kEDESSummeFehlerZahl) link.Meldung(LeseFehlerText(n, datei));
    return Fehler == 0 ? static_cast<double>(zehntel) / 10.0 : 0.0;
}

}  // namespace px
