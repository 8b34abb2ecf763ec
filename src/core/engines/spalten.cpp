#include "engines/spalten.h"

#include <algorithm>
#include <ctime>

#include "foundation/cp1252.h"
#include "foundation/mdwriter.h"
#include "foundation/strings.h"

namespace px {

// The writer's numbers are passed on as the engine's.
static_assert(kSpaltenFehlerBreite == kWriteMDFehlerBreite);
static_assert(kSpaltenFehlerUnvollstaendig == kWriteMDFehlerUnvollstaendig);

namespace {

// Lines between two polls of the user link: often enough for a quick Escape,
// rarely enough to cost nothing on millions of lines.
constexpr std::uint64_t kPollAbstand = 1024;

std::string_view OhneEndBlanks(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

// Characters pos1 .. pos1 + len - 1 (1-based) of s, shorter where s ends.
std::string_view Teil(std::string_view s, std::int64_t pos1, std::int64_t len) {
    if (pos1 < 1) pos1 = 1;
    if (len <= 0 || static_cast<std::uint64_t>(pos1) > s.size()) return {};
    return s.substr(static_cast<std::size_t>(pos1 - 1), static_cast<std::size_t>(len));
}

bool IstBlankOderTab(char c) { return c == ' ' || c == '\t'; }

std::size_t SucheBlankOderTab(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (IstBlankOderTab(s[i])) return i;
    return std::string_view::npos;
}

std::string_view OhneFuehrendeBlanksTabs(std::string_view s) {
    std::size_t i = 0;
    while (i + 1 < s.size() && IstBlankOderTab(s[i])) ++i;
    return s.substr(i);
}

// Three parts separated by blanks or TABs (layouts 12 and 13): each of the
// first two ends at the first blank or TAB, leading ones skipped; the third is
// the rest without any blank or TAB.
void DreiTeile(std::string_view s, std::string_view& a, std::string_view& b, std::string& c) {
    s = OhneFuehrendeBlanksTabs(s);
    std::size_t p = SucheBlankOderTab(s);
    a = s.substr(0, p);
    s = p == std::string_view::npos ? std::string_view{} : OhneFuehrendeBlanksTabs(s.substr(p + 1));
    p = SucheBlankOderTab(s);
    b = s.substr(0, p);
    s = p == std::string_view::npos ? std::string_view{} : s.substr(p + 1);
    c.clear();
    for (char ch : s)
        if (!IstBlankOderTab(ch)) c.push_back(ch);
}

void Verbinde(std::string& r, std::string_view a, char sep, std::string_view b, std::string_view c) {
    r.assign(a);
    r.push_back(sep);
    r.append(b);
    r.push_back(sep);
    r.append(c);
}

// A calendar date of the year window (four-digit year).
inline bool DatumGut(const TDatumZeit& d) {
    return d.Monat >= 1 && d.Monat <= 12 && d.Tag >= 1 && d.Jahr >= kErstesJahr &&
           d.Jahr <= kLetztesJahr && (d.Tag <= 28 || d.Tag <= MonatsLaenge(d.Monat, d.Jahr));
}

inline bool ZeitGut(const TDatumZeit& d) {
    return d.Stunde >= 0 && d.Stunde <= 39 && d.Minute >= 0 && d.Minute <= 60 && d.Sekunde >= 0 &&
           d.Sekunde <= 60;
}

// A date text must end in a year: digits after its last separator. Without
// them the year would silently become 2000.
bool HatJahr(std::string_view s) {
    const std::size_t p = s.find_last_of(".-/");
    if (p == std::string_view::npos) return true;   // the parser rejects it anyway
    for (char c : s.substr(p + 1))
        if (c >= '0' && c <= '9') return true;
    return false;
}

// Plain numeric dates, times and values are by far the most common; they are
// read here without the general parsers. Each returns false for any text
// that needs the general parser, which then gives the same result as it
// would have for the plain text.

// 'd.m.y' with ".", "-", "/" or "," between the parts, digits only.
bool SchnellesDatum(std::string_view s, TDatumZeit& d) {
    std::int32_t teile[2] = {0, 0};
    int k = 0, ziffern = 0;
    std::int32_t v = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            if (++ziffern > 9) return false;
            v = v * 10 + (c - '0');
        } else if (c == '.' || c == '-' || c == '/' || c == ',') {
            if (ziffern == 0 || k == 2) return false;
            teile[k++] = v;
            v = 0;
            ziffern = 0;
        } else {
            return false;
        }
    }
    if (k != 2 || ziffern == 0) return false;
    d.Tag = teile[0];
    d.Monat = teile[1];
    d.Jahr = v;
    return true;
}

// 'h:m' or 'h:m:s' with ":" or "." between the parts, at most 8 characters.
bool SchnelleZeit(std::string_view s, TDatumZeit& d) {
    if (s.size() > 8) return false;
    std::int32_t teile[2] = {0, 0};
    int k = 0, ziffern = 0;
    std::int32_t v = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            ++ziffern;
            v = v * 10 + (c - '0');
        } else if (c == ':' || c == '.') {
            if (ziffern == 0 || k == 2) return false;
            teile[k++] = v;
            v = 0;
            ziffern = 0;
        } else {
            return false;
        }
    }
    if (k == 0 || ziffern == 0) return false;
    d.Stunde = teile[0];
    d.Minute = k == 1 ? v : teile[1];
    d.Sekunde = k == 2 ? v : 0;
    return true;
}

// An optional sign, digits and at most one ".", up to 15 digits: the quotient
// of two exact doubles is the correctly rounded value of the decimal.
bool SchnellerWert(std::string_view s, double& w) {
    static constexpr double kZehner[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    bool negativ = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negativ = s[0] == '-';
        ++i;
    }
    std::uint64_t m = 0;
    int ziffern = 0, nachkomma = 0;
    bool punkt = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            if (++ziffern > 15) return false;
            m = m * 10 + static_cast<std::uint64_t>(c - '0');
            if (punkt) ++nachkomma;
        } else if (c == '.' && !punkt) {
            punkt = true;
        } else {
            return false;
        }
    }
    if (ziffern == 0) return false;
    w = static_cast<double>(m) / kZehner[nachkomma];
    if (negativ) w = -w;
    return true;
}

}  // namespace

std::string PrepareFormatZeile(std::string_view text, int datumFormat) {
    std::string s(text);
    auto ersetzeBlank = [&s](std::size_t bis) {
        const std::size_t p = s.find(' ');
        if (p != std::string::npos && p < bis) s[p] = '_';
    };
    if (datumFormat == 8) {
        for (int i = 0; i < 2; ++i) ersetzeBlank(19);
    } else if (datumFormat == 9) {
        for (int i = 0; i < 3; ++i) ersetzeBlank(29);
        const std::size_t k = s.find(',');
        if (k != std::string::npos && k < 12) s.erase(0, k + 1);
    }
    return s;
}

std::string ProtokollName(const std::string& Quelle, const std::string& Ziel) {
    return ProtokollName(Quelle, std::vector<std::string>{Ziel});
}

std::string ProtokollName(const std::string& Quelle, const std::vector<std::string>& belegt) {
    std::string dir, name, ext;
    SplitDateiName(Quelle, dir, name, ext);
    auto vergeben = [&](const std::string& p) {
        return GleicherPfad(p, Quelle) ||
               std::any_of(belegt.begin(), belegt.end(), [&](const std::string& b) { return GleicherPfad(p, b); });
    };
    // Each step passes one of the names, so this ends.
    std::string pfad = dir + name + ".LOG";
    while (vergeben(pfad)) pfad += ".LOG";
    return pfad;
}

// ---------------------------------------------------------------------------
// TSpaltenLeser

TSpaltenLeser::TSpaltenLeser(const TKonvOptionen& opt) : opt_(opt) {
    const char t = opt_.Trenner.empty() ? 'X' : opt_.Trenner[0];
    switch (t) {
        case '\t':
        case ' ':
        case ',':
        case ';':
        case '|':
            sep_ = sepA_ = sepB_ = t;
            break;
        case 'M':
            mixed_ = true;
            sep_ = '\t';
            sepA_ = ' ';
            sepB_ = '\t';
            break;
        default:
            fest_ = true;
            break;
    }
    arbeit_.reserve(256);
    datum_.reserve(32);
    zeit_.reserve(32);
    wert_.reserve(32);
}

void TSpaltenLeser::PruefeGemischteTrenner(std::string_view zeile) {
    if (fest_ || mixed_) return;
    if (sep_ != ' ' && sep_ != '\t') return;
    const char anderer = sep_ == ' ' ? '\t' : ' ';
    if (zeile.find(sep_) == std::string_view::npos && zeile.find(anderer) != std::string_view::npos) {
        mixed_ = true;
        sep_ = '\t';
        sepA_ = ' ';
        sepB_ = '\t';
        opt_.Trenner = "M";
    }
}

void TSpaltenLeser::Protokolliere(std::string_view text) {
    if (protokoll_ == nullptr) return;
    // The clock text is built once per second, not once per line.
    const long jetzt = static_cast<long>(std::time(nullptr));
    if (jetzt != stempelSekunde_) {
        stempel_ = HeuteTextKurz();
        stempel_ += ' ';
        stempel_ += JetztText();
        stempelSekunde_ = jetzt;
    }
    protokoll_->Write(stempel_);
    protokoll_->WriteLine(text);
}

std::string TSpaltenLeser::ZeilenText(std::uint64_t n) const {
    return herkunft_ && herkunft_->Zeile ? herkunft_->Zeile(n) : std::to_string(n);
}

void TSpaltenLeser::Fehlerzeile(std::string_view was, std::string_view text) {
    if (fehlerProtokoll_ == nullptr) return;
    std::string z = "  Zeile: " + ZeilenText(zeilenNr_) + "  Fehler bei ";
    z.append(was);
    z.append(" aus: \"");
    z.append(text);
    z.push_back('"');
    Protokolliere(z);
}

void TSpaltenLeser::FelderFest(std::string_view zeile) {
    datumFeld_ = Teil(zeile, opt_.DatumPos, opt_.DatumLaenge);
    zeitFeld_ = Teil(zeile, opt_.ZeitPos, opt_.ZeitLaenge);
    wertFeld_ = Teil(zeile, opt_.WertPos, opt_.WertLaenge);
}

std::size_t TSpaltenLeser::FeldAnfang(std::string_view w, std::int64_t nr) const {
    const bool zusammen = opt_.TrennerZusammenfassen == 1;
    std::size_t off = 0;
    // Skip nr - 1 fields; a run of separators counts as one when merging.
    for (std::int64_t i = 1; i < nr; ++i) {
        while (off < w.size() && !IstTrenner(w[off])) ++off;
        if (off == w.size()) return off;   // beyond the last separator: empty
        ++off;
        if (zusammen)
            while (off < w.size() && IstTrenner(w[off])) ++off;
    }
    return off;
}

void TSpaltenLeser::FelderGetrennt(std::string_view zeile) {
    // The end of the line ends the last field as a separator would.
    std::string_view w = zeile;
    if (opt_.DatumFormat == 8 || opt_.DatumFormat == 9) {
        // The blanks inside the date must not separate the later fields:
        // prepare the text from the date field on and read every field from
        // the line so changed.
        arbeit_.assign(zeile);
        arbeit_.push_back(sep_);
        const std::size_t off = FeldAnfang(arbeit_, opt_.DatumSpalte);
        arbeit_.replace(off, std::string::npos,
                        PrepareFormatZeile(std::string_view(arbeit_).substr(off), opt_.DatumFormat));
        w = arbeit_;
    }

    // One walk along the line, field by field, up to the last field wanted.
    const std::int64_t nd = opt_.DatumSpalte, nz = opt_.ZeitSpalte, nw = opt_.WertSpalte;
    const std::int64_t letztes = std::max<std::int64_t>({nd, nz, nw, 1});
    const bool zusammen = opt_.TrennerZusammenfassen == 1;
    datumFeld_ = zeitFeld_ = wertFeld_ = std::string_view{};
    std::size_t off = 0;
    for (std::int64_t nr = 1;; ++nr) {
        std::size_t ende = off;
        while (ende < w.size() && !IstTrenner(w[ende])) ++ende;
        // Field numbers below 1 read the first field.
        if (nr == nd || (nr == 1 && nd < 1)) datumFeld_ = w.substr(off, ende - off);
        if (nr == nz || (nr == 1 && nz < 1)) zeitFeld_ = w.substr(off, ende - off);
        if (nr == nw || (nr == 1 && nw < 1)) wertFeld_ = w.substr(off, ende - off);
        if (nr >= letztes || ende == w.size()) break;   // later fields are empty
        off = ende + 1;
        if (zusammen)
            while (off < w.size() && IstTrenner(w[off])) ++off;
    }
}

void TSpaltenLeser::LiesDatum(std::string_view text) {
    // The lines of one day share their date text: it is read once. datum_
    // still holds what that text was read as.
    if (gemerkt_ && text == gemerkterText_) {
        Zeit.Tag = gemerktesDatum_.Tag;
        Zeit.Monat = gemerktesDatum_.Monat;
        Zeit.Jahr = gemerktesDatum_.Jahr;
        return;
    }
    gemerkt_ = false;
    if (!LiesNeuesDatum(text)) return;
    gemerkt_ = true;
    gemerkterText_.assign(text);
    gemerktesDatum_ = Zeit;
}

bool TSpaltenLeser::LiesNeuesDatum(std::string_view text) {
    // datum_ ends up as the text handed to the parser, as the protocol shows it.
    datum_.assign(text);
    for (char& c : datum_)
        if (c == ',') c = '.';

    const int format = opt_.DatumFormat;
    const bool ohneUmbau = format == 0 || format == 1 || format == 4 || (format >= 7 && format <= 9);
    if (ohneUmbau && SchnellesDatum(datum_, Zeit)) {
        if (Zeit.Jahr < 100) NormalizeJahr(Zeit);
        if (DatumGut(Zeit)) return true;
    }

    std::string_view a, b;
    std::string c;
    auto umbauen = [&](char sep, bool jahrZuerst) {
        std::string s;
        for (char ch : datum_)
            if (!IstBlankOderTab(ch)) s.push_back(ch);
        const std::string_view v(s);
        const std::size_t p1 = v.find(sep);
        const std::size_t p2 = p1 == std::string_view::npos ? p1 : v.find(sep, p1 + 1);
        const std::string_view erster = v.substr(0, p1);
        const std::string_view mitte =
            p1 == std::string_view::npos ? std::string_view{} : v.substr(p1 + 1, p2 - p1 - 1);
        const std::string_view rest =
            p2 == std::string_view::npos ? std::string_view{} : v.substr(p2 + 1, jahrZuerst ? 2 : 4);
        // Rebuilt as day.month.year.
        if (jahrZuerst)
            Verbinde(datum_, rest, '.', mitte, erster);
        else
            Verbinde(datum_, mitte, '.', erster, rest);
    };
    auto festeStellen = [&](int tagPos, int monatPos, int jahrPos, int jahrLaenge) {
        std::string s;
        std::size_t i = 0;
        // Leading blanks, TABs and other control characters go.
        while (i < datum_.size() && static_cast<unsigned char>(datum_[i]) <= 32) ++i;
        for (; i < datum_.size(); ++i) s.push_back(datum_[i] == ' ' ? '0' : datum_[i]);
        const std::string_view v(s);
        const std::string tag(Teil(v, tagPos, 2)), monat(Teil(v, monatPos, 2));
        const std::string jahr(Teil(v, jahrPos, jahrLaenge));
        Verbinde(datum_, tag, '.', monat, jahr);
    };

    switch (format) {
        case 2: umbauen('-', false); break;
        case 3: umbauen('-', true); break;
        case 5: umbauen('/', false); break;
        case 6: umbauen('/', true); break;
        case 10: festeStellen(7, 5, 1, 4); break;
        case 11: festeStellen(5, 3, 1, 2); break;
        case 12:
        case 13: {
            const std::string kopie = datum_;
            DreiTeile(kopie, a, b, c);
            if (format == 12)
                Verbinde(datum_, a, '.', b, c);
            else
                Verbinde(datum_, c, '.', b, a);
            break;
        }
        default: break;
    }

    ParseDatumFrei(datum_, Zeit);
    NormalizeJahr(Zeit);
    if (!DatumGut(Zeit) || !HatJahr(datum_)) {
        datumFehler_ = true;
        jahrAusserhalb_ = HatJahr(datum_) && Zeit.Monat >= 1 && Zeit.Monat <= 12 && Zeit.Tag >= 1 &&
                          Zeit.Tag <= MonatsLaenge(Zeit.Monat, Zeit.Jahr);
        Fehler = kSpaltenFehlerDatum;
        Fehlerzeile("Datum", datum_);
        return false;
    }
    return true;
}

void TSpaltenLeser::LiesZeit(std::string_view text) {
    if (SchnelleZeit(text, Zeit) && ZeitGut(Zeit)) return;
    zeit_.assign(text);
    for (char& c : zeit_)
        if (c == '.') c = ':';
    if ((opt_.DatumFormat == 12 || opt_.DatumFormat == 13) &&
        zeit_.find(':') == std::string::npos) {
        const std::string kopie = zeit_;
        std::string_view h, m;
        std::string s;
        DreiTeile(kopie, h, m, s);
        zeit_.assign(h);
        zeit_.push_back(':');
        zeit_.append(m);
        if (!s.empty()) {
            zeit_.push_back(':');
            zeit_.append(s);
        }
    }
    ParseZeitKurz(NormalizeZeitText(zeit_), Zeit);
    if (!ZeitGut(Zeit)) {
        zeitFehler_ = true;
        if (Fehler == 0) Fehler = kSpaltenFehlerZeit;
        Fehlerzeile("Zeit", zeit_);
    }
}

void TSpaltenLeser::LiesWert(std::string_view text) {
    if (SchnellerWert(text, Wert)) return;
    wert_.clear();
    bool komma = false;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',') {
            wert_.push_back(c);
            komma = komma || c == ',';
        }
    }
    if (komma) {
        // '1.234,5': the points group thousands.
        std::size_t n = 0;
        for (char c : wert_)
            if (c != '.') wert_[n++] = c == ',' ? '.' : c;
        wert_.resize(n);
    }
    if (!ValFloat(wert_, Wert)) {
        if (Fehler == 0) Fehler = kSpaltenFehlerWert;
        Fehlerzeile("Wert", text);
    }
}

void TSpaltenLeser::ReadSpaltenZeile(std::string_view zeile) {
    datumFehler_ = zeitFehler_ = jahrAusserhalb_ = false;
    Wert = 0.0;
    if (fest_)
        FelderFest(zeile);
    else
        FelderGetrennt(zeile);
    LiesDatum(datumFeld_);
    LiesZeit(zeitFeld_);
    LiesWert(wertFeld_);
    // 24:00 becomes 00:00 of the next day, rain-day hours the next morning.
    if (ZeitOk() && (Zeit.Stunde >= 24 || Zeit.Minute >= 60 || Zeit.Sekunde >= 60))
        NormalizeDatumZeit(Zeit);
}

void TSpaltenLeser::Zeitkorrektur() {
    // A faulty date or time is no time: shifting it could only go astray.
    if (!ZeitOk()) return;
    const std::int64_t v = opt_.Zeitversatz;
    if (v > 0)
        SubMinuten(v, Zeit);
    else if (v < 0)
        AddMinuten(-v, Zeit);
    if (Zeit.Sekunde > 0) {
        if ((opt_.SekundenRundung == 1 && Zeit.Sekunde > 30) || opt_.SekundenRundung == 2)
            AddMinuten(1, Zeit);
        Zeit.Sekunde = 0;
    }
    if (!DatumGut(Zeit)) {
        datumFehler_ = true;
        jahrAusserhalb_ = true;   // a shifted calendar date stays one
        Fehler = kSpaltenFehlerDatum;
        Fehlerzeile("Datum", datum_);
    }
}

// ---------------------------------------------------------------------------
// The two passes

namespace {

class Quelldatei {
public:
    explicit Quelldatei(const TKonvOptionen& opt) : skip_(opt.ErsteDatenzeile > 1 ? opt.ErsteDatenzeile - 1 : 0) {}

    bool Open(const std::string& pfad) {
        if (!r_.Open(pfad)) return false;
        r_.SetMaxLineLength(kSpaltenMaxZeile);
        // The lines before the first data line are read and counted, unparsed.
        // A cut one among them is handed out as the next line: reading past
        // it would walk the rest of a file without line ends.
        while (n_ < static_cast<std::uint64_t>(skip_) && r_.ReadLine(zeile_)) {
            ++n_;
            if (r_.LineTooLong()) {
                gehalten_ = true;
                break;
            }
        }
        return true;
    }
    bool Next() {
        if (gehalten_) {
            gehalten_ = false;
            return true;
        }
        if (!r_.ReadLine(zeile_)) return false;
        ++n_;
        return true;
    }
    std::string_view Zeile() const { return OhneEndBlanks(zeile_); }
    bool ZuLang() const { return r_.LineTooLong(); }
    bool Lesefehler() const { return r_.Error(); }
    std::uint64_t Nr() const { return n_; }

private:
    TextReader r_;
    std::int64_t skip_;
    std::uint64_t n_ = 0;
    std::string zeile_;
    bool gehalten_ = false;   // the cut line before the data is the next line
};

// Steps the progress light and polls Escape every kPollAbstand lines.
class Poller {
public:
    explicit Poller(TUserLink& link) : link_(link) {}
    bool Abbruch(std::uint64_t zeile) {
        if (k_++ % kPollAbstand != 0) return false;
        link_.Step();
        link_.SetItem("Zeile " + std::to_string(zeile));
        return link_.Abbruch();
    }

private:
    TUserLink& link_;
    std::uint64_t k_ = 0;
};

std::string ZuLangText(const std::string& zeile) {
    return "  Zeile: " + zeile + "  Zeile zu lang (mehr als " +
           std::to_string(kSpaltenMaxZeile) + " Zeichen)";
}

// The protocol's cap: lines of one kind are listed up to the limit, the rest
// are counted.
struct Zeilenzaehler {
    std::uint64_t gelistet = 0, weitere = 0;
    bool Listen() const { return gelistet < kSpaltenMaxProtokollZeilen; }
    void Zaehle() { ++(Listen() ? gelistet : weitere); }
};

std::string Anzahl(std::uint64_t n, const char* einzahl, const char* mehrzahl) {
    return std::to_string(n) + (n == 1 ? einzahl : mehrzahl);
}

// "  ... und 12345 weitere fehlerhafte Zeilen.", or empty when nothing was left out.
// The messages of rare ends stay out of the engine's hot loops (noinline).
[[gnu::noinline]] std::string WeitereText(const Zeilenzaehler& fehler, const Zeilenzaehler& leer) {
    std::string t;
    if (fehler.weitere > 0)
        t = Anzahl(fehler.weitere, " weitere fehlerhafte Zeile", " weitere fehlerhafte Zeilen");
    if (leer.weitere > 0) {
        if (!t.empty()) t += " und ";
        t += Anzahl(leer.weitere, " weitere Leerzeile", " weitere Leerzeilen");
    }
    return t.empty() ? t : "  ... und " + t + ".";
}

// text + the path as the protocol and the messages carry it (Windows-1252).
// Out of line, like the text below, so the check loop's code stays as tight.
[[gnu::noinline]] std::string PfadText(const char* text, const std::string& pfad) {
    return text + AnsiPfad(pfad);
}

[[gnu::noinline]] std::string ProtokollFehltText(const std::string& protokollPfad) {
    return "Die Protokolldatei konnte nicht vollst\xE4ndig geschrieben werden: \r" +
           AnsiPfad(protokollPfad) + "\r";
}

}  // namespace

void ConvertAsciiToMD(const std::string& Quelle, const std::string& Ziel, TKonvOptionen Opt,
                      TMD_Kopf Kopf, double& QuellSumme, int& Fehler, TUserLink& link,
                      TFehlerOrt* ort, TSpaltenHerkunft* herkunft) {
    QuellSumme = 0;
    Fehler = 0;
    // The line whose fault Fehler reports.
    auto merkeOrt = [ort](std::uint64_t zeile, bool jahr) {
        if (!ort) return;
        ort->Zeile = zeile;
        ort->Hinweis = jahr ? kJahreHinweis : "";
    };
    // Nothing is created before these checks: the source must never be truncated.
    if (IsSameFile(Quelle, Ziel)) {
        Fehler = kSpaltenFehlerZielIstQuelle;
        return;
    }
    if (Opt.Intervall < 0) {
        Fehler = kSpaltenFehlerIntervall;
        return;
    }

    TSpaltenLeser leser(Opt);
    leser.SetHerkunft(herkunft);

    // Pass 1: the check, with its protocol.
    const std::string protokollPfad = herkunft ? herkunft->Protokoll : ProtokollName(Quelle, Ziel);
    TextWriter protokoll;
    const bool mitProtokoll = protokoll.Create(protokollPfad);
    if (mitProtokoll) leser.SetProtokoll(&protokoll);
    leser.Protokolliere(PfadText("  Start Datencheck fuer: ", herkunft ? herkunft->Name : Quelle));
    if (herkunft)
        for (const std::string& z : herkunft->Vorspann) leser.Protokolliere(z);

    TDatumZeit ende{};
    bool ok = true;
    Zeilenzaehler fehlerZeilen, leerZeilen;
    {
        Quelldatei quelle(Opt);
        if (!quelle.Open(Quelle)) {
            Fehler = kSpaltenFehlerQuelle;
            leser.Protokolliere(PfadText("  Fehler: 103\xD6" "ffnen QuellDatei: ", Quelle));
        } else {
            Poller poller(link);
            // The earliest time the year window allows: no valid first line is
            // older. A later start (1950) would refuse lines of 1948 and 1949
            // as "older than the line before" when there is none.
            TDatumZeit vorige{1, 1, kErstesJahr, 0, 0, 0};
            bool daten = false;
            int letzterFehler = 0;
            std::uint64_t letzteZeile = 0;
            bool letztesJahr = false;
            while (quelle.Next()) {
                const std::uint64_t n = quelle.Nr();
                if (poller.Abbruch(n)) {
                    Fehler = kSpaltenFehlerAbbruch;
                    leser.Protokolliere("  Abbruch durch Anwender in Zeile: " + leser.ZeilenText(n));
                    break;
                }
                if (quelle.ZuLang()) [[unlikely]] {
                    // No column file has such a line; the rest of the file
                    // is not read (it may be gigabytes without a line end).
                    if (fehlerZeilen.Listen()) leser.Protokolliere(ZuLangText(leser.ZeilenText(n)));
                    fehlerZeilen.Zaehle();
                    daten = true;
                    ok = false;
                    letzterFehler = 0;
                    break;
                }
                const std::string_view zeile = quelle.Zeile();
                leser.PruefeGemischteTrenner(zeile);
                if (zeile.empty()) [[unlikely]] {
                    if (leerZeilen.Listen())
                        leser.Protokolliere("  Leerzeile in Zeile: " + leser.ZeilenText(n));
                    leerZeilen.Zaehle();
                    continue;
                }
                daten = true;
                leser.Fehler = 0;
                leser.SetZeilenNr(n);
                leser.ReadSpaltenZeile(zeile);
                leser.Zeitkorrektur();
                if (leser.ZeitOk()) {
                    if (IsFrueher(leser.Zeit, vorige)) {
                        if (leser.Fehler == 0) leser.Fehler = kSpaltenFehlerReihenfolge;
                        if (fehlerZeilen.Listen())
                            leser.Protokolliere("  Zeile: " + leser.ZeilenText(n) +
                                                " Neue Zeit \xE4lter als vorige.");
                    }
                    vorige = leser.Zeit;
                    ende = leser.Zeit;
                }
                if (leser.Fehler != 0) [[unlikely]] {
                    ok = false;
                    fehlerZeilen.Zaehle();
                    if (!fehlerZeilen.Listen()) leser.SetFehlerzeilen(false);
                }
                letzterFehler = leser.Fehler;
                letzteZeile = n;
                letztesJahr = leser.Fehler == kSpaltenFehlerDatum && leser.JahrAusserhalb();
            }
            leser.SetFehlerzeilen(true);
            if (Fehler == 0) {
                if (quelle.Lesefehler()) {
                    Fehler = kSpaltenFehlerQuelle;
                    leser.Protokolliere(PfadText("  Fehler: 103 Lesen QuellDatei: ", Quelle));
                } else if (!daten) {
                    // An empty MD file reported as success would hide the mistake.
                    leser.Protokolliere("  Keine Datenzeile gefunden.");
                    ok = false;
                } else {
                    Fehler = letzterFehler;
                    if (Fehler != 0) merkeOrt(letzteZeile, letztesJahr);
                }
            }
        }
    }
    if (const std::string weitere = WeitereText(fehlerZeilen, leerZeilen); !weitere.empty())
        leser.Protokolliere(weitere);
    leser.Protokolliere("  Ende LogDatei");
    leser.SetProtokoll(nullptr);
    // A protocol cut short (a full disk) is removed, and the user told so.
    const bool protokollGanz = protokoll.Close();
    if (herkunft) herkunft->ProtokollGeschrieben = mitProtokoll && protokollGanz;

    if (Fehler == kSpaltenFehlerAbbruch) return;
    if (Fehler != 0 || !ok) {
        if (mitProtokoll)
            link.Meldung("Fehler beim Datencheck !\r" +
                         (protokollGanz ? PfadText("Siehe Protokolldatei: \r", protokollPfad) + "\r"
                                        : ProtokollFehltText(protokollPfad)));
        if (Fehler == 0) {
            Fehler = kSpaltenFehlerDatencheck;
            // The findings are in the protocol: named where it stays.
            if (ort && mitProtokoll && protokollGanz)
                ort->Hinweis = PfadText("Protokolldatei: ", protokollPfad);
        }
        return;
    }
    if (mitProtokoll && !protokollGanz) link.Meldung(ProtokollFehltText(protokollPfad));

    // Pass 2: the conversion.
    Quelldatei quelle(Opt);
    if (!quelle.Open(Quelle)) {
        Fehler = kSpaltenFehlerQuelle;
        return;
    }
    TextWriter ziel;
    if (!ziel.Create(Ziel)) {
        Fehler = kSpaltenFehlerZiel;
        return;
    }

    TMDMemo memo;
    memo.NullSaetze = (Opt.NullSaetze & 0xFF) != 0;
    memo.QuellIntervall = 1;
    memo.ZielIntervall = Opt.Intervall;
    memo.Aufloesung = Kopf.Aufloesung > 0 ? Kopf.Aufloesung : (memo.ZielIntervall > 15 ? 10 : 100);
    memo.Ende = ende;
    memo.Station = Kopf.Station;
    memo.Name = Kopf.Name;
    memo.Kennung = Kopf.Kennung;
    memo.X = Kopf.X;
    memo.Y = Kopf.Y;
    memo.Z = Kopf.Z;
    for (int k = 0; k < 3; ++k) memo.Zeilen[k] = Kopf.Zeilen[k];

    const TKonvOptionen& opt = leser.Optionen();
    Poller poller(link);
    bool kopfGeschrieben = false;
    bool basis = false;        // the first counter reading has been seen
    double letzterStand = 0;   // the last counter reading
    TDatumZeit vorige{}, letzteZeit{};
    std::string meldung;   // of a faulty line, shown once the file is closed
    auto zeilenFehler = [&](int nr, std::uint64_t n) {
        Fehler = nr;
        merkeOrt(n, nr == kSpaltenFehlerDatum && leser.JahrAusserhalb());
        meldung = "Fehler in Zeile: " + leser.ZeilenText(n) + "\r";
    };

    while (quelle.Next()) {
        const std::uint64_t n = quelle.Nr();
        if (poller.Abbruch(n)) {
            Fehler = kSpaltenFehlerAbbruch;
            break;
        }
        if (quelle.ZuLang()) {
            zeilenFehler(kSpaltenFehlerDatencheck, n);
            break;
        }
        const std::string_view zeile = quelle.Zeile();
        if (zeile.empty()) continue;
        leser.Fehler = 0;
        leser.SetZeilenNr(n);
        leser.ReadSpaltenZeile(zeile);
        leser.Zeitkorrektur();
        if (leser.Fehler != 0) {
            zeilenFehler(leser.Fehler, n);
            break;
        }

        double wert = leser.Wert;
        if (wert > 0) {
            wert *= opt.Faktor;
            if (opt.Summenwerte) {
                if (!basis) {
                    // The first reading is the counter's base: nothing fell yet.
                    letzterStand = wert;
                    wert = 0;
                    basis = true;
                } else {
                    if (wert < letzterStand) letzterStand = 0;   // a new counter run
                    wert -= letzterStand;
                    letzterStand += wert;
                }
            }
            QuellSumme += wert;
        } else if (wert == 0 && opt.Summenwerte) {
            letzterStand = 0;
            basis = true;
        }

        const TDatumZeit t = leser.Zeit;
        letzteZeit = t;
        if (!kopfGeschrieben) {
            vorige = t;
            memo.Anfang = t;
            double leer = 0;
            if (const int e = WriteMD(ziel, 1, t, leer, memo)) {
                Fehler = e;
                break;
            }
            kopfGeschrieben = true;
        }
        const bool buchen = wert > 0 || (wert < 0 && opt.AusfallWerte) || memo.AusfallOffen;
        if (!buchen) continue;
        if (!IsFrueher(t, vorige)) {
            const int e = wert < 0 ? WriteMD(ziel, 4, t, wert, memo) : WriteMD(ziel, 2, t, wert, memo);
            if (e != 0) {
                Fehler = e;
                break;
            }
        }
        vorige = t;
    }
    if (Fehler == 0 && quelle.Lesefehler()) Fehler = kSpaltenFehlerQuelle;

    if (kopfGeschrieben) {
        int e = 0;
        if (Fehler != 0) {
            // Stopped early: the time after the last line read is missing in
            // the file, not dry. The close books nothing of the faulty line.
            if (memo.Fehler == 0) meldung += AusfallRestMeldung(letzteZeit, ende, memo);
            e = WriteMDAbbruch(ziel, letzteZeit, ende, memo);
        } else {
            // An outage still open has no end in the source: it runs to the
            // end of the file, its last interval included.
            double rest = 0;
            TDatumZeit bis = letzteZeit;
            if (memo.AusfallOffen) {
                rest = kMDFehlwert;
                bis = memo.Ende;
            }
            e = WriteMD(ziel, 3, bis, rest, memo);
        }
        if (Fehler == 0) Fehler = e;
    }
    if (memo.Fehler != 0) {
        // The writer stopped the file before its end line: nothing of it stays.
        Fehler = memo.Fehler;
        if (Fehler == kWriteMDFehlerBreite) link.Meldung(BreiteMeldung(memo));
        ziel.Discard();
        return;
    }
    // A file that could not be written whole is gone: that outweighs an
    // earlier stop, whose file would otherwise have stayed.
    if (!ziel.Close()) {
        Fehler = kSpaltenFehlerUnvollstaendig;
        return;
    }
    if (!meldung.empty()) link.Meldung(meldung);
}

}  // namespace px
