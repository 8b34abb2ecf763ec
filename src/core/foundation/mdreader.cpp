#include "foundation/mdreader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "foundation/edesformat.h"
#include "foundation/mdzeile.h"
#include "foundation/smzeile.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {

namespace {

constexpr std::string_view kKopfZeile1 = " 0 0   0 1";
constexpr std::string_view kKopfZeile2 = " 0 0   0 2";
// Header lines longer than this are not looked at beyond it.
constexpr std::size_t kKopfZeilenLaenge = 120;

bool IsLeer(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) > 32) return false;
    return true;
}

// Integer conversion of the columns with every blank removed.
bool IntOhneBlanks(std::string_view s, std::int32_t& v) {
    char buf[16];
    std::size_t n = 0;
    for (char c : s) {
        if (c == ' ') continue;
        if (n == sizeof buf) return false;   // far too long for a field of 32 bits
        buf[n++] = c;
    }
    v = 0;
    return ValInt(std::string_view(buf, n), v);
}

// Integer conversion after keeping only "+", "-" and digits. leer is set when
// nothing is left.
bool GanzzahlFeld(std::string_view s, std::int32_t& v, bool& leer) {
    // The usual MD value field: blanks, an optional "-", then up to five digits.
    if (s.size() <= 5) {
        std::size_t i = 0;
        while (i < s.size() && s[i] == ' ') ++i;
        const bool minus = i < s.size() && s[i] == '-';
        std::size_t j = i + minus;
        std::int32_t w = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') w = w * 10 + (s[j++] - '0');
        if (j == s.size() && j > i + minus) {
            leer = false;
            v = minus ? -w : w;
            return true;
        }
        if (i == s.size()) {
            leer = true;
            v = 0;
            return true;
        }
    }
    char buf[16];
    std::size_t n = 0;
    for (char c : s) {
        if (c == '+' || c == '-' || (c >= '0' && c <= '9')) {
            if (n == sizeof buf) return false;
            buf[n++] = c;
        }
    }
    leer = n == 0;
    v = 0;
    if (leer) return true;
    return ValInt(std::string_view(buf, n), v);
}

// Resolution from the exponent field of header line 2: 10^|exponent|; an
// empty or unreadable exponent counts as -2. False when it would exceed 10^4.
bool AufloesungAusExponent(std::string_view feld, std::int32_t& aufloesung) {
    std::int32_t e = 0;
    bool leer = false;
    if (!GanzzahlFeld(feld, e, leer) || leer) e = -2;
    const std::int64_t betrag = std::llabs(static_cast<std::int64_t>(e));
    if (betrag > kMaxAufloesungExponent) return false;
    aufloesung = 1;
    for (std::int64_t i = 0; i < betrag; ++i) aufloesung *= 10;
    return true;
}

// Comment count of header line 2 (columns 59-63); only 0..9 is accepted.
bool KommentarAnzahl(std::string_view zeile2, std::int32_t& n) {
    return IntOhneBlanks(SpaltenVonBis(zeile2, 59, 63), n) && n >= 0 && n <= kMaxKommentarZeilen;
}

// What LetzteZeileVonHinten found.
enum class TLetzte { Gefunden, KeineDatei, ZuLang };

// The last line (ended by CR LF, LF or a lone CR, as TextReader splits) that
// holds more than blanks, found from the file's end, so a period reader does
// not read a file of millions of lines for it. Empty when there is none.
// KeineDatei when the file cannot be read so (no regular file); ZuLang when
// that line is longer than kStandardMaxZeile: no line of any format is.
TLetzte LetzteZeileVonHinten(const std::string& datei, std::string& letzte) {
    letzte.clear();
    const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return TLetzte::KeineDatei;
    struct Schliessen {
        int fd;
        ~Schliessen() { ::close(fd); }
    } schliessen{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return TLetzte::KeineDatei;

    constexpr off_t kStueck = 1 << 14;
    std::string puffer(static_cast<std::size_t>(kStueck), '\0');
    auto lies = [&](off_t von, off_t bis) -> std::string_view {
        const auto n = ::pread(fd, puffer.data(), static_cast<std::size_t>(bis - von), von);
        return n > 0 ? std::string_view(puffer.data(), static_cast<std::size_t>(n)) : std::string_view{};
    };
    auto istEnde = [](char c) { return c == '\n' || c == '\r'; };
    // The last character above a blank, looked for no further back than a
    // few lines may be long; a file that ends in more blanks is read from its
    // start instead.
    off_t inhalt = -1;
    const off_t grenze = std::max<off_t>(0, st.st_size - static_cast<off_t>(4 * kStandardMaxZeile));
    for (off_t bis = st.st_size; bis > grenze && inhalt < 0;) {
        const off_t von = std::max<off_t>(grenze, bis - kStueck);
        const std::string_view b = lies(von, bis);
        if (b.size() != static_cast<std::size_t>(bis - von)) return TLetzte::KeineDatei;
        for (std::size_t i = b.size(); i-- > 0;)
            if (static_cast<unsigned char>(b[i]) > 32) {
                inhalt = von + static_cast<off_t>(i);
                break;
            }
        bis = von;
    }
    if (inhalt < 0) return grenze > 0 ? TLetzte::KeineDatei : TLetzte::Gefunden;
    // Its line: from after the line end before it up to the line end after it.
    const off_t kMax = static_cast<off_t>(kStandardMaxZeile);
    off_t anfang = -1;
    for (off_t bis = inhalt; anfang < 0;) {
        if (bis == 0 || inhalt - bis > kMax) {
            if (bis == 0) anfang = 0;
            break;
        }
        const off_t von = std::max<off_t>(0, bis - kStueck);
        const std::string_view b = lies(von, bis);
        if (b.size() != static_cast<std::size_t>(bis - von)) return TLetzte::KeineDatei;
        for (std::size_t i = b.size(); i-- > 0;)
            if (istEnde(b[i])) {
                anfang = von + static_cast<off_t>(i) + 1;
                break;
            }
        bis = von;
    }
    if (anfang < 0) return TLetzte::ZuLang;
    off_t ende = inhalt + 1;
    while (ende < st.st_size && ende - anfang <= kMax) {
        const off_t bis = std::min<off_t>(st.st_size, ende + kStueck);
        const std::string_view b = lies(ende, bis);
        if (b.empty()) return TLetzte::KeineDatei;
        std::size_t i = 0;
        while (i < b.size() && !istEnde(b[i])) ++i;
        ende += static_cast<off_t>(i);
        if (i < b.size()) break;
    }
    if (ende - anfang > kMax) return TLetzte::ZuLang;
    letzte.resize(static_cast<std::size_t>(ende - anfang));
    if (::pread(fd, letzte.data(), letzte.size(), anfang) != static_cast<ssize_t>(letzte.size()))
        return TLetzte::KeineDatei;
    return TLetzte::Gefunden;
}

// Reads the first line and keeps the last line that holds more than blanks.
// False when the file cannot be opened or either line is longer than any
// line of the formats.
bool ErsteUndLetzteZeile(const std::string& datei, std::string& erste, std::string& letzte) {
    erste.clear();
    letzte.clear();
    TextReader r;
    if (!r.Open(datei)) return false;
    std::string zeile;
    if (!r.ReadLine(erste)) {
        erste.clear();
        return true;
    }
    if (r.LineTooLong()) return false;
    switch (LetzteZeileVonHinten(datei, letzte)) {
        case TLetzte::Gefunden:
            return true;
        case TLetzte::ZuLang:
            return false;
        case TLetzte::KeineDatei:
            break;
    }
    letzte.clear();
    if (!IsLeer(erste)) letzte = erste;
    while (r.ReadLine(zeile)) {
        if (r.LineTooLong()) return false;
        if (!IsLeer(zeile)) std::swap(letzte, zeile);
    }
    return true;
}

// The n-th line (1-based) with control characters as blanks; false when the
// file cannot be opened or has fewer lines.
bool LeseZeile(const std::string& datei, int n, std::string& zeile) {
    zeile.clear();
    TextReader r;
    if (!r.Open(datei)) return false;
    for (int i = 1; i <= n; ++i)
        if (!r.ReadLine(zeile) || r.LineTooLong()) {
            zeile.clear();
            return false;
        }
    CtrlToBlankInPlace(zeile);
    return true;
}

// A SMUSI hour line (control characters already blanks, trailing blanks
// removed): blanks in columns 8, 11 and 16 and a readable time in 6-20.
bool IsSMStundenZeile(std::string_view z, TDatumZeit& D) {
    return IstSMDatenZeile(z) && ParseSMZeit(SpaltenVonBis(z, 6, 20), D);
}

// The last day header of a file, found from its end. False when there is
// none, the file cannot be read so (no regular file), or a line on the way is
// longer than any line of the formats.
bool LetzterTagesKopf(const TEDESFormat& f, const std::string& datei, std::string& kopf) {
    TZeilenVonHinten zeilen;
    if (!zeilen.Open(datei)) return false;
    std::string_view zeile;
    std::uint64_t offset = 0;
    while (zeilen.Vorige(zeile, offset))
        if (IsTagesKopf(f, zeile)) {
            kopf = zeile;
            return true;
        }
    return false;
}

// The start of line 1 (a day header: 07:30 when it gives no hour) to 31:30
// of the date of the last non-empty line, read from the header's columns
// when that line is a day header. A last data line dated after its header's
// measuring day does not stretch the period to its date: the period then
// ends with that measuring day, and the line readers stop at the line (31).
// Control characters are kept.
bool LeseEDESZeitraum(const TEDESFormat& f, const std::string& datei, TDatumZeit& Anfang,
                      TDatumZeit& Ende) {
    std::string erste, letzte;
    if (!ErsteUndLetzteZeile(datei, erste, letzte)) return false;
    if (!IsEDESDateiMarke(f, erste)) return false;
    TDatumZeit a{}, e{};
    if (LiesKopfZeit(f, erste, a) != 0) return false;
    if (IsTagesKopf(f, letzte)) {
        if (LiesKopfDatum(f, letzte, e) != 0) return false;
    } else {
        if (LiesZeilenDatum(f, letzte, e) != 0) return false;
        std::string kopf;
        TDatumZeit k{};
        if (IsEDESDatumOk(e) && LetzterTagesKopf(f, datei, kopf) && LiesKopfDatum(f, kopf, k) == 0 &&
            IsEDESDatumOk(k) && MesstagTage(k, e) > 1)
            e = k;
    }
    e.Stunde = kEDESEndeStunde;
    e.Minute = kEDESEndeMinute;
    e.Sekunde = 0;
    Anfang = a;
    Ende = e;
    return true;
}

// Checks of a period in this order: start date, start time, end date, end
// time, end before start.
int PruefeZeitraum(const TDatumZeit& Anfang, const TDatumZeit& Ende) {
    if (!IsDatumOk(Anfang)) return kReadFehlerDatum;
    if (!IsZeitOk(Anfang)) return kReadFehlerZeit;
    if (!IsDatumOk(Ende)) return kReadFehlerDatum;
    if (!IsZeitOk(Ende)) return kReadFehlerZeit;
    if (IsFrueher(Ende, Anfang)) return kReadFehlerEndeVorAnfang;
    return 0;
}

// DAT line: the third blank-separated field is the date, the 8 characters
// after it the time.
bool LeseDATZeit(std::string_view z, TDatumZeit& D) {
    std::string datum, zeit;
    std::string_view rest = z, feld;
    if (DatFeld(rest, feld) && DatFeld(rest, feld) && DatFeld(rest, feld)) {
        datum.assign(feld.substr(0, 10));
        zeit = DelBlanks(rest.substr(0, 8));
    }
    ParseDatumFrei(datum, D);
    ParseZeitKurz(zeit, D);
    return D.Jahr >= 0 && D.Stunde >= 0;
}

}  // namespace

bool DatFeld(std::string_view& rest, std::string_view& feld) {
    const std::size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) {
        feld = rest;
        rest = {};
        return false;
    }
    feld = rest.substr(0, blank);
    rest.remove_prefix(blank + 1);
    return true;
}

bool IsMDDatei(const std::string& datei) {
    std::string z;
    return LeseZeile(datei, 1, z) && SpaltenVonBis(z, 6, 15) == kKopfZeile1;
}

bool IsEDDatei(const std::string& datei) {
    std::string z;
    return LeseZeile(datei, 1, z) && IsEDESDateiMarke(kEDFormat, z);
}

bool IsESDatei(const std::string& datei) {
    std::string z;
    return LeseZeile(datei, 1, z) && IsEDESDateiMarke(kESFormat, z);
}

bool IsSMDatei(const std::string& datei) {
    TextReader r;
    std::string z;
    if (!r.Open(datei) || !ErsteSMStundenZeile(r, z)) return false;
    TrimRBlanksInPlace(z);
    TDatumZeit D;
    return IsSMStundenZeile(z, D);
}

bool ReadMDZeitraum(const std::string& datei, TDatumZeit& Anfang, TDatumZeit& Ende, int& Err,
                    TFehlerOrt* Ort) {
    Err = 0;
    // Where a refusal lies: the line, and the hint of a year outside the window.
    auto ort = [Ort](std::uint64_t zeile, bool jahr) {
        if (!Ort) return;
        Ort->Zeile = zeile;
        Ort->Hinweis = jahr ? kJahreHinweis : "";
    };
    InitDatumZeit(Anfang);
    InitDatumZeit(Ende);
    TextReader r;
    if (!r.Open(datei)) return false;

    std::string zeile, letzte;
    bool kopf = false;
    if (r.ReadLine(zeile) && !r.LineTooLong()) {
        CtrlToBlankInPlace(zeile);
        kopf = SpaltenVonBis(zeile, 6, 15) == kKopfZeile1;
    }
    // Not read on past a line 1 that is no MD head: it may have no end.
    if (!kopf || !r.ReadLine(zeile) || r.LineTooLong()) zeile.clear();
    CtrlToBlankInPlace(zeile);
    if (!kopf || SpaltenVonBis(zeile, 6, 15) != kKopfZeile2) {
        Err = kReadFehlerKeinMD;
        return false;
    }

    std::int32_t intervall = 0;
    if (!IntOhneBlanks(SpaltenVonBis(zeile, 21, 25), intervall)) {
        Err = kReadFehlerZahl;
        ort(2, false);
        return false;
    }
    // Below one minute no line can be stepped through.
    if (intervall < 1) {
        Err = kReadFehlerIntervall;
        ort(2, false);
        return false;
    }
    std::int32_t aufloesung = 0;
    if (!AufloesungAusExponent(SpaltenVonBis(zeile, 26, 30), aufloesung)) {
        Err = kReadFehlerZahl;
        ort(2, false);
        return false;
    }
    std::int32_t werteProZeile = 12;
    if (intervall == 2 || intervall == 3)
        werteProZeile = 10;
    else if (intervall > 120)
        // Ties to even, like every rounding of the format; a line holds at
        // least one value, or a marked end would drop the last line's data.
        werteProZeile = std::max<std::int32_t>(
            1, static_cast<std::int32_t>(std::nearbyint(1440.0 / intervall)));

    // The year with its four digits: a file of 1946 is no file of 2046.
    bool jahr = false;
    TDatumZeit anfang{};
    const int anfangFehler = LiesMDKopfZeit(SpaltenVonBis(zeile, 31, 44), anfang, jahr);

    std::int32_t kommentare = 0;
    if (!KommentarAnzahl(zeile, kommentare)) {
        Err = kReadFehlerZahl;
        ort(2, false);
        return false;
    }

    // The comment lines and the first data line; the last of them read is the
    // last line seen so far.
    letzte = zeile;
    std::uint64_t letzteNr = 2;
    bool ende = false, markiert = false, zuLang = false;
    for (std::int32_t i = 0; i <= kommentare; ++i) {
        if (!r.ReadLine(zeile)) break;
        zuLang = zuLang || r.LineTooLong();
        CtrlToBlankInPlace(zeile);
        std::swap(letzte, zeile);
        letzteNr = r.LineNumber();
        if (i == kommentare && ZeichenInSpalte(letzte, 20) == 'E') ende = true;
    }
    // Nothing follows an "E" line; one with "9999" in columns 10-13 marks
    // that the data end with the line before it.
    while (!ende && !zuLang && r.ReadLine(zeile)) {
        if (r.LineTooLong()) {
            zuLang = true;
            break;
        }
        if (zeile.size() < 20) continue;
        CtrlToBlankInPlace(zeile);
        if (zeile[19] == 'E') {
            ende = true;
            if (SpaltenVonBis(zeile, 10, 13) == "9999") {
                markiert = true;
            } else {
                std::swap(letzte, zeile);
                letzteNr = r.LineNumber();
            }
            break;
        }
        std::swap(letzte, zeile);
        letzteNr = r.LineNumber();
    }
    // A cut file (no end line), or a line no MD file has: no period.
    if (!ende || zuLang) {
        Err = kReadFehlerKeinEnde;
        ort(zuLang ? r.LineNumber() : r.LineNumber() + 1, false);
        return false;
    }

    TDatumZeit ende_{};
    bool endeJahr = false;
    int endeFehler = LiesMDZeilenZeit(letzte, ende_, endeJahr);
    if (endeFehler == 0) {
        NormalizeDatumZeit(ende_);
        if (markiert) {
            const char typ = ZeichenInSpalte(letzte, 20);
            if (typ == 'N' || (typ == 'A' && ende_.Stunde == 0 && ende_.Minute == 0)) {
                ende_.Stunde = 24;
                ende_.Minute = 0;
                NormalizeDatumZeit(ende_);
            } else {
                AddMinuten(static_cast<std::int64_t>(intervall) * werteProZeile, ende_);
            }
        }
        // Carried past the last year (24:00 of 31.12.2047).
        if (ende_.Jahr > kLetztesJahr) endeFehler = kReadFehlerDatum;
    }
    if (anfangFehler == 0) {
        NormalizeDatumZeit(anfang);
        if (anfang.Jahr > kLetztesJahr) Err = kReadFehlerDatum;
    }
    if (Err == 0) Err = anfangFehler != 0 ? anfangFehler : endeFehler;
    if (Err == 0 && IsFrueher(ende_, anfang)) Err = kReadFehlerEndeVorAnfang;
    if (Err != 0) {
        const bool amAnfang = anfangFehler != 0 || (Err == kReadFehlerDatum && endeFehler == 0);
        ort(amAnfang ? 2 : letzteNr, amAnfang ? jahr || anfang.Jahr > kLetztesJahr
                                               : endeJahr || ende_.Jahr > kLetztesJahr);
    }
    // Two-digit years, as every caller takes them; within 1948..2047 the
    // window gives the same year back.
    Anfang = anfang;
    Ende = ende_;
    if (Anfang.Jahr >= kErstesJahr && Anfang.Jahr <= kLetztesJahr) Anfang.Jahr %= 100;
    if (Ende.Jahr >= kErstesJahr && Ende.Jahr <= kLetztesJahr) Ende.Jahr %= 100;
    return Err == 0;
}

bool ReadEDZeitraum(const std::string& datei, TDatumZeit& Anfang, TDatumZeit& Ende) {
    return LeseEDESZeitraum(kEDFormat, datei, Anfang, Ende);
}

bool ReadESZeitraum(const std::string& datei, TDatumZeit& Anfang, TDatumZeit& Ende) {
    return LeseEDESZeitraum(kESFormat, datei, Anfang, Ende);
}

bool ReadSMZeitraum(const std::string& datei, TDatumZeit& Anfang, TDatumZeit& Ende, int& Err) {
    Err = 0;
    TextReader r;
    if (!r.Open(datei)) return false;

    std::string zeile, letzte;
    bool ok = false, gefunden = false;
    // No line of an SM file is longer than the reader's cap: a cut line ends
    // the reading at once, as no SM file.
    bool zuLang = false;
    if (ErsteSMStundenZeile(r, zeile)) {
        if (zeile.size() > 75) {
            letzte = zeile;
            gefunden = true;
        }
        TrimRBlanksInPlace(zeile);
        ok = IsSMStundenZeile(zeile, Anfang);
    }
    if (ok) {
        while (r.ReadLine(zeile)) {
            if (r.LineTooLong()) {
                zuLang = true;
                break;
            }
            if (zeile.size() <= 75) continue;
            CtrlToBlankInPlace(zeile);
            std::swap(letzte, zeile);
            gefunden = true;
        }
        ok = gefunden && !zuLang && ParseSMZeit(SpaltenVonBis(letzte, 6, 20), Ende);
    }
    if (!ok) {
        Err = kReadFehlerKeinSM;
        return false;
    }
    if (IsDatumOk(Ende)) AddMinuten(60, Ende);
    Err = PruefeZeitraum(Anfang, Ende);
    return Err == 0;
}

bool ReadDATZeitraum(const std::string& datei, TDatumZeit& Anfang, TDatumZeit& Ende) {
    std::string erste, letzte;
    if (!ErsteUndLetzteZeile(datei, erste, letzte)) return false;
    if (erste.empty()) return false;
    if (!LeseDATZeit(erste, Anfang)) return false;
    LeseDATZeit(letzte, Ende);
    return true;
}

void ReadStationMD(const std::string& datei, std::string& station) {
    std::string z;
    LeseZeile(datei, 1, z);
    station.assign(SpaltenVonBis(z, 1, 5));
    TrimRBlanksInPlace(station);
}

void ReadStationSM(const std::string& datei, std::string& station) {
    station.clear();
    TextReader r;
    std::string z;
    if (r.Open(datei) && ErsteSMStundenZeile(r, z)) station.assign(SpaltenVonBis(z, 1, 5));
    TrimRBlanksInPlace(station);
}

void ReadStationES(const std::string& datei, std::string& station) {
    std::string z;
    LeseZeile(datei, 1, z);
    station = TrimLR(SpaltenVonBis(z, 3, 14));
    if (station.size() > 5) station.resize(5);
}

bool ReadMDKopf(const std::string& datei, TMD_Kopf& Kopf) {
    Kopf = TMD_Kopf{};
    TDatumZeit anfang, ende;
    int err = 0;
    if (!ReadMDZeitraum(datei, anfang, ende, err)) return false;

    TextReader r;
    if (!r.Open(datei)) return false;
    std::string z1, z2, z;
    auto lies = [&r](std::string& s) {
        if (!r.ReadLine(s)) s.clear();
        if (s.size() > kKopfZeilenLaenge) s.resize(kKopfZeilenLaenge);
        CtrlToBlankInPlace(s);
    };
    lies(z1);
    lies(z2);

    Kopf.Station = TrimLR(SpaltenVonBis(z1, 1, 5));
    Kopf.Name = TrimLR(SpaltenVonBis(z1, 21, 50));
    Kopf.Kennung = DelBlanks(SpaltenVonBis(z1, 69, 71));
    // A coordinate that is not a plain decimal number counts as 0.
    auto koordinate = [](std::string_view feld) {
        double v = 0.0;
        if (!ValFloat(DelBlanks(feld), v) || !std::isfinite(v)) v = 0.0;
        return v;
    };
    Kopf.X = koordinate(SpaltenVonBis(z1, 51, 58));
    Kopf.Y = koordinate(SpaltenVonBis(z1, 60, 67));
    Kopf.Z = koordinate(SpaltenVonBis(z1, 73, 80));

    // The period reader has already checked these numbers.
    IntOhneBlanks(SpaltenVonBis(z2, 21, 25), Kopf.Intervall);
    AufloesungAusExponent(SpaltenVonBis(z2, 26, 30), Kopf.Aufloesung);
    KommentarAnzahl(z2, Kopf.ZeilenAnzahl);
    Kopf.Messgroesse = DelBlanks(SpaltenVonBis(z2, 64, 68));
    Kopf.Einheit = TrimLR(SpaltenVonBis(z2, 69, 78));

    for (std::int32_t k = 0; k < Kopf.ZeilenAnzahl; ++k) {
        lies(z);
        Kopf.Zeilen[static_cast<std::size_t>(k)] =
            TrimLR(z.size() > 20 ? std::string_view(z).substr(20) : std::string_view());
    }
    Kopf.Anfang = anfang;
    Kopf.Ende = ende;
    return true;
}

void ReadMDSumme(const std::string& datei, double& Summe) {
    Summe = 0.0;
    if (!IsMDDatei(datei)) return;
    TextReader r;
    if (!r.Open(datei)) return;

    // A cut line ends the sum where it stands: it is no line of the file's
    // values, and reading on would walk the rest of it.
    std::string zeile;
    auto lies = [&r, &zeile] { return r.ReadLine(zeile) && !r.LineTooLong(); };
    if (!lies() || !lies()) return;
    CtrlToBlankInPlace(zeile);
    if (SpaltenVonBis(zeile, 6, 15) != kKopfZeile2) return;
    std::int32_t intervall = 0, aufloesung = 0, kommentare = 0;
    if (!IntOhneBlanks(SpaltenVonBis(zeile, 21, 25), intervall)) return;
    if (!AufloesungAusExponent(SpaltenVonBis(zeile, 26, 30), aufloesung)) return;
    if (!KommentarAnzahl(zeile, kommentare)) return;
    // A "K" value stands for every interval of its line.
    const std::int64_t werteProZeile = (intervall == 2 || intervall == 3) ? 10 : 12;

    for (std::int32_t i = 0; i < kommentare; ++i)
        if (!lies()) return;

    // Whole value units are added up exactly; the division comes last.
    std::int64_t summe = 0;
    std::int32_t werte[12];
    bool leer = false;
    bool weiter = true;
    while (weiter && lies()) {
        CtrlToBlankInPlace(zeile);
        if (SpaltenVonBis(zeile, 10, 13) == "9999") continue;
        const char typ = zeile.size() >= 20 ? zeile[19] : ' ';
        if (typ == ' ' || typ == 'S') {
            std::int64_t zeilenSumme = 0;
            for (std::size_t k = 0; k < 12; ++k) {
                if (!GanzzahlFeld(SpaltenVonBis(zeile, 21 + 5 * k, 25 + 5 * k), werte[k], leer)) {
                    weiter = false;
                    break;
                }
                if (werte[k] > 0) zeilenSumme += werte[k];
            }
            if (weiter) summe += zeilenSumme;
        } else if (typ == 'K') {
            std::int32_t v = 0;
            if (!GanzzahlFeld(SpaltenVonBis(zeile, 21, 25), v, leer) || leer)
                weiter = false;
            else if (v > 0)
                summe += werteProZeile * v;
        } else if (typ == 'E') {
            weiter = false;
        }
    }
    Summe = static_cast<double>(summe) / aufloesung;
}

double ReadMDSumme(const std::string& datei) {
    double summe = 0.0;
    ReadMDSumme(datei, summe);
    return summe;
}

bool MDKopfAufloesung(std::string_view zeile2, std::int32_t& aufloesung) {
    return AufloesungAusExponent(SpaltenVonBis(zeile2, 26, 30), aufloesung);
}

bool MDKopfKommentare(std::string_view zeile2, std::int32_t& anzahl) {
    return KommentarAnzahl(zeile2, anzahl);
}

}  // namespace px
