#include "engines/dattab.h"


#include "foundation/cp1252.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"
#include "foundation/zeilenmeldung.h"

namespace px {

namespace {

// The frame, as bytes of code page 437. It never passes through a conversion.
constexpr char kEckeOL = '\xDA';    // top left
constexpr char kEckeOR = '\xBF';    // top right
constexpr char kEckeUL = '\xC0';    // bottom left
constexpr char kEckeUR = '\xD9';    // bottom right
constexpr char kWaagrecht = '\xC4';
constexpr char kSenkrecht = '\xB3';
constexpr char kTeeLinks = '\xC3';
constexpr char kTeeRechts = '\xB4';
constexpr char kTeeOben = '\xC2';   // joints of the first separator
constexpr char kKreuz = '\xC5';     // joints of the second separator
constexpr char kTeeUnten = '\xC1';  // joints of the footer

// The inner verticals stand in these columns (1-based); the outer ones in 1 and 73.
constexpr std::size_t kInnenSpalten[] = {14, 22, 37, 58};

// No DAT line is longer than this; a file with one is not read on.
constexpr std::size_t kMaxZeile = std::size_t{1} << 16;

// Header 3 is cut here, counted from column 1.
constexpr std::size_t kStationsZeileMax = 63;

const char* const kOhneName = "Kein weiterer Kommentar.";

// The table: the Windows-1252 characters in code page 437, row by row from 80 hex.
constexpr std::array<unsigned char, 256> BaueCp437Tabelle() {
    constexpr unsigned char kOben[128] = {
        '?',  '?',  '?',  0x9F, '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',
        '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',
        0xFF, 0xAD, 0x9B, 0x9C, '?',  0x9D, '?',  '?',  '?',  '?',  0xA6, 0xAE, 0xAA, '?',  '?',  '?',
        0xF8, 0xF1, 0xFD, '?',  '?',  0xE6, '?',  0xFA, '?',  '?',  0xA7, 0xAF, 0xAC, 0xAB, '?',  0xA8,
        '?',  '?',  '?',  '?',  0x8E, 0x8F, 0x92, 0x80, '?',  0x90, '?',  '?',  '?',  '?',  '?',  '?',
        '?',  0xA5, '?',  '?',  '?',  '?',  0x99, '?',  '?',  '?',  '?',  '?',  0x9A, '?',  '?',  0xE1,
        0x85, 0xA0, 0x83, '?',  0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
        '?',  0xA4, 0x95, 0xA2, 0x93, '?',  0x94, 0xF6, '?',  0x97, 0xA3, 0x96, 0x81, '?',  '?',  0x98,
    };
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 128; ++i) t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    for (int i = 0; i < 128; ++i) t[static_cast<std::size_t>(128 + i)] = kOben[i];
    return t;
}

constexpr std::array<unsigned char, 256> kCp437 = BaueCp437Tabelle();

// A separator line: the outer characters and the joints in the inner columns.
std::string Trennlinie(char links, char gelenk, char rechts) {
    std::string s(kTabBreite, kWaagrecht);
    s.front() = links;
    for (std::size_t sp : kInnenSpalten) s[sp - 1] = gelenk;
    s.back() = rechts;
    return s;
}

void FuellBis(std::string& s, std::size_t laenge) {
    if (s.size() < laenge) s.append(laenge - s.size(), ' ');
}

// Writes the table: headers, rows and footers, with the page breaks.
class TTabelle {
public:
    TTabelle(TextWriter& f, std::uint8_t papier, std::string kopf1Anfang, std::string kopf3)
        : f_(f), papier_(papier), grenze_(papier == kPapierA4 ? 63 : 65),
          kopf1Anfang_(std::move(kopf1Anfang)), kopf3_(std::move(kopf3)) {}

    // The start date of header 4, taken from the first row.
    void SetzeStart(const std::string& start) { start_ = start; }
    void SetzeHeute(const std::string& heute) { heute_ = heute; }

    // The seven header lines of the page; the first row follows at counter 8.
    void WriteTabKopf() {
        zeilen_ = 1;
        std::string z = kopf1Anfang_;
        const std::string seite = " Seite: " + std::to_string(seite_);
        if (z.size() + seite.size() < kTabBreite) z.append(kTabBreite - z.size() - seite.size(), ' ');
        Zeile(z + seite);

        z.assign(kTabBreite, kWaagrecht);
        z.front() = kEckeOL;
        z.back() = kEckeOR;
        Zeile(z);

        Zeile(kopf3_);

        z.assign(1, kSenkrecht);
        z += " Start-Datum: " + start_;
        const std::string erstellt = " erstellt am: " + heute_ + " " + kSenkrecht;
        if (z.size() + erstellt.size() < kTabBreite) z.append(kTabBreite - z.size() - erstellt.size(), ' ');
        Zeile(z + erstellt);

        Zeile(Trennlinie(kTeeLinks, kTeeOben, kTeeRechts));

        z.assign(kTabBreite, ' ');
        auto titel = [&z](std::size_t spalte, std::string_view text) {
            z[spalte - 1] = kSenkrecht;
            z.replace(spalte, text.size() + 1, " " + std::string(text));
        };
        titel(1, "Datum");
        titel(14, "Zeit");
        titel(22, "Niederschlag");
        titel(37, "Niederschlagssumme");
        titel(58, "Bemerkung");
        z.back() = kSenkrecht;
        Zeile(z);

        Zeile(Trennlinie(kTeeLinks, kKreuz, kTeeRechts));
    }

    void WriteTabFuss() { f_.WriteLine(Trennlinie(kEckeUL, kTeeUnten, kEckeUR)); }

    // The row, after a page break when the page is full.
    void WriteTabZeile(std::string_view zeile) {
        if (zeilen_ > grenze_ && papier_ != kPapierEndlos) {
            WriteTabFuss();
            ++seite_;
            WriteTabKopf();
        }
        Zeile(zeile);
    }

private:
    void Zeile(std::string_view z) {
        f_.WriteLine(z);
        ++zeilen_;
    }

    TextWriter& f_;
    std::uint8_t papier_;
    int grenze_;
    int seite_ = 1;
    int zeilen_ = 0;
    std::string kopf1Anfang_, kopf3_, start_, heute_;
};

bool GleicherTag(const TDatumZeit& a, const TDatumZeit& b) {
    return a.Tag == b.Tag && a.Monat == b.Monat && a.Jahr == b.Jahr;
}

std::string_view NaechstesFeld(std::string_view& rest) {
    std::size_t i = 0;
    while (i < rest.size() && rest[i] == ' ') ++i;
    std::size_t e = i;
    while (e < rest.size() && rest[e] != ' ') ++e;
    const std::string_view feld = rest.substr(i, e - i);
    rest.remove_prefix(e);
    return feld;
}

}  // namespace

const std::array<unsigned char, 256>& Cp437Tabelle() { return kCp437; }

std::string Cp437AusAnsi(std::string_view ansi) {
    std::string r(ansi);
    for (char& c : r) c = static_cast<char>(kCp437[static_cast<unsigned char>(c)]);
    return r;
}

std::uint8_t ReadDatSatz(std::string_view zeile, TDatSatz& satz) {
    std::string_view rest = zeile;
    NaechstesFeld(rest);   // not used
    const std::string_view wert = NaechstesFeld(rest);
    if (wert.empty()) return kDatSatzLeer;

    std::uint8_t status = 0;
    if (!ValFloat(wert, satz.Wert)) status |= kDatSatzWertRest;

    std::string_view datum = NaechstesFeld(rest);
    if (datum.size() > 10) datum = datum.substr(0, 10);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    char zeit[8];
    std::size_t n = 0;
    for (char c : rest.substr(0, 8))
        if (c != ' ') zeit[n++] = c;

    ParseDatumFrei(datum, satz.Zeit);
    ParseZeitKurz(std::string_view(zeit, n), satz.Zeit);
    NormalizeJahr(satz.Zeit);
    if (satz.Zeit.Tag == -1 || satz.Zeit.Monat == -1 || satz.Zeit.Jahr == -1 || satz.Zeit.Stunde == -1)
        status |= kDatSatzZeitFehlt;
    return status;
}

std::string TabNamenVorschlag(const TDatumZeit& anfang, const std::string& verzeichnis) {
    auto zwei = [](std::int32_t v) {
        // Only the last two digits: a four-digit year would be cut to a
        // misleading name ('0102200' for 2003) by the seven characters of
        // FreeDateiName.
        v %= 100;
        if (v < 0) v = -v;
        return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
    };
    return FreeDateiName(zwei(anfang.Tag) + zwei(anfang.Monat) + zwei(anfang.Jahr), verzeichnis, "TAB");
}

void ConvertDatToTab(const std::string& Quelle, const std::string& Ziel, const TKonvOptionen& Opt,
                     const TMD_Kopf& Kopf, std::uint8_t& Papier, int& Fehler, const TTabTexte& Texte,
                     TUserLink& link) {
    (void)Opt;
    Fehler = 0;
    // Nothing is created before this: the target would truncate the source.
    if (IsSameFile(Quelle, Ziel)) {
        Fehler = kTabFehlerZielIstQuelle;
        return;
    }
    TextReader quelle;
    if (!quelle.Open(Quelle)) {
        Fehler = kTabFehlerQuelle;
        return;
    }
    quelle.SetMaxLineLength(kMaxZeile);
    TextWriter ziel;
    if (!ziel.Create(Ziel)) {
        Fehler = kTabFehlerZiel;
        return;
    }

    const std::string quellName = DateiName(Texte.Quelle.empty() ? AnsiPfad(Quelle) : Texte.Quelle);
    const std::string zielName = DateiName(Texte.Ziel.empty() ? AnsiPfad(Ziel) : Texte.Ziel);
    const std::string name = TrimLR(Kopf.Name).empty() ? std::string(kOhneName) : Kopf.Name;
    std::string kopf3(1, kSenkrecht);
    kopf3 += " Regenschreiber Station: " + Cp437AusAnsi(Kopf.Station) + ": " + Cp437AusAnsi(name);
    if (kopf3.size() > kStationsZeileMax) kopf3.resize(kStationsZeileMax);
    FuellBis(kopf3, kTabBreite - 1);
    kopf3 += kSenkrecht;

    TTabelle tabelle(ziel, Papier,
                     "Datenquelle: " + Cp437AusAnsi(quellName) + "    Tabelle: " + Cp437AusAnsi(zielName),
                     std::move(kopf3));
    tabelle.SetzeHeute(Texte.Heute);

    TZeilenAnzeige anzeige;
    std::string zeile, row;
    TDatSatz satz, vorher;
    bool ersteZeile = true;
    double tagSumme = 0, summe = 0;
    bool zuLang = false;
    while (ziel.Ok() && quelle.ReadLine(zeile)) {
        link.SetItem(anzeige.Text(quelle.LineNumber()));
        link.Step();
        if (quelle.LineTooLong()) {
            zuLang = true;
            break;
        }
        // Such a line would repeat the row before and book its value twice.
        if (ReadDatSatz(zeile, satz) & kDatSatzOhneZeile) continue;

        const bool neuerTag = ersteZeile || !GleicherTag(satz.Zeit, vorher.Zeit);
        const char* bemerkung = "";
        if (neuerTag) {
            tagSumme = 0;
            if (ersteZeile) {
                tabelle.SetzeStart(DatumText10(satz.Zeit));
                tabelle.WriteTabKopf();
            }
            bemerkung = ersteZeile ? "Anfang" : "neuer Tag";
            ersteZeile = false;
        }
        vorher = satz;

        row.assign(1, kSenkrecht);
        row += ' ';
        if (neuerTag) {
            row += DatumText10(satz.Zeit);
            FuellBis(row, 12);
        } else {
            row.append(10, ' ');
        }
        row += ' ';
        row += kSenkrecht;
        row += ' ';
        row += ZeitText5(satz.Zeit);
        FuellBis(row, 20);
        row += ' ';
        row += kSenkrecht;
        row += ' ';
        if (satz.Wert != 0) {
            tagSumme += satz.Wert;
            summe += satz.Wert;
            row += FestText(satz.Wert, 4, 2);
        } else {
            row += '0';
        }
        // A number wider than its field pushes the rest of the row to the right.
        FuellBis(row, 36);
        row += kSenkrecht;
        row += ' ';
        row += FestText(tagSumme, 5, 2);
        row += "      ";
        row += FestText(summe, 7, 2);
        row += ' ';
        row += kSenkrecht;
        row += ' ';
        const std::size_t bemerkungAnfang = row.size();
        row += bemerkung;
        FuellBis(row, bemerkungAnfang + 13);
        row += kSenkrecht;
        tabelle.WriteTabZeile(row);
    }
    tabelle.WriteTabFuss();

    if (quelle.Error() || zuLang) {
        // A table cut short at a read fault would look complete.
        ziel.Discard();
        Fehler = zuLang ? kTabFehlerZeile : kTabFehlerQuelle;
        return;
    }
    if (!ziel.Close()) Fehler = kTabFehlerUnvollstaendig;
}

}  // namespace px
