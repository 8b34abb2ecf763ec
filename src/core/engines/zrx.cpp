#include "engines/zrx.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engines/mdangaben.h"
#include "foundation/mdwriter.h"
#include "foundation/mdzeile.h"
#include "foundation/strings.h"

namespace px {

namespace {

constexpr std::string_view kBOM = "\xEF\xBB\xBF";
constexpr std::string_view kTrennerA = "|*|";
constexpr std::string_view kTrennerB = ";*;";

inline bool IstBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view OhneRaender(std::string_view s) {
    std::size_t a = 0, e = s.size();
    while (a < e && IstBlank(s[a])) ++a;
    while (e > a && IstBlank(s[e - 1])) --e;
    return s.substr(a, e - a);
}

std::string Kopf(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

bool ImFenster(const TDatumZeit& t) { return t.Jahr >= kErstesJahr && t.Jahr <= kLetztesJahr; }

// The value after a keyword found at pos (n characters long): true when a
// delimiter closes it within reach.
bool SchluesselWert(std::string_view zeile, std::size_t pos, std::size_t n, std::string_view& wert) {
    const std::string_view fenster = zeile.substr(pos, kZrxSchluesselReichweite);
    std::size_t ende = fenster.find(kTrennerA, n);
    if (ende == std::string_view::npos) ende = fenster.find(kTrennerB, n);
    if (ende == std::string_view::npos) return false;
    wert = fenster.substr(n, ende - n);
    return true;
}

// "TZ" is too short to be searched anywhere: it counts at the start of a
// field only.
bool AmFeldAnfang(std::string_view zeile, std::size_t pos) {
    if (pos >= 1 && zeile[pos - 1] == '#') return true;
    if (pos < 3) return false;
    const std::string_view davor = zeile.substr(pos - 3, 3);
    return davor == kTrennerA || davor == kTrennerB;
}

// Calls f with the value of every occurrence of the keyword that has one.
template <class F>
void JedesVorkommen(std::string_view zeile, std::string_view schluessel, bool feldAnfang, F f) {
    for (std::size_t pos = zeile.find(schluessel); pos != std::string_view::npos;
         pos = zeile.find(schluessel, pos + 1)) {
        if (feldAnfang && !AmFeldAnfang(zeile, pos)) continue;
        std::string_view wert;
        if (SchluesselWert(zeile, pos, schluessel.size(), wert)) f(wert);
    }
}

// True when the text begins (after blanks and a sign) with a number.
bool HatZahl(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i < s.size() && s[i] == '.') ++i;
    return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

// The hint at a line cut at the reader's cap.
std::string ZuLangText() {
    return "Zeile zu lang (mehr als " + std::to_string(kZrxMaxZeile) + " Zeichen).";
}

std::string Zitat(std::string_view text) {
    std::string r = "\"";
    r.append(text.substr(0, kZrxMeldungZeile));
    r += '"';
    return r;
}

// The line message of a value too wide for the MD file's columns.
[[gnu::noinline, gnu::cold]] std::string BreiteText(std::uint64_t zeile, std::string_view wert) {
    return "  Zeile: " + std::to_string(zeile) + "\r  Wert zu gro\xDF f\xFCr die MD-Datei: " + Zitat(wert);
}

}  // namespace

// ---------------------------------------------------------------- lines

TZrxArt ZrxArt(std::string_view zeile) {
    if (zeile.empty()) return TZrxArt::Leer;
    if (zeile[0] != '#') return TZrxArt::Daten;
    return zeile.size() >= 2 && zeile[1] == '#' ? TZrxArt::Kommentar : TZrxArt::Kopf;
}

bool TZrxQuelle::Open(const std::string& pfad) {
    reader_.SetMaxLineLength(kZrxMaxZeile);
    return reader_.Open(pfad);
}

bool TZrxQuelle::Next() {
    if (!reader_.ReadLine(roh_)) return false;
    std::string_view z = roh_;
    if (reader_.LineNumber() == 1 && z.substr(0, kBOM.size()) == kBOM) z.remove_prefix(kBOM.size());
    z = OhneRaender(z);
    // In place: the view lies inside roh_.
    for (char& c : roh_)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    zeile_ = z;
    art_ = ZrxArt(zeile_);
    return true;
}

// ---------------------------------------------------------------- header

TKNV_Memo ZrxVorgaben() {
    TKNV_Memo m;
    m.QuellIntervall = 1;
    m.ZielIntervall = 1;
    m.Aufloesung = 100;
    m.Kennung = "GKK";
    m.Faktor = 1.0;
    m.Zeitversatz = 0;
    m.NullSaetze = false;
    m.StartZeile = false;
    m.AusfallVorKennung = true;
    m.AusfallNachKennung = true;
    m.Zeitzone = "MEZ";
    m.Einheit = "mm";
    m.Fehlwert = -777.0;
    m.KopfZeilenAnzahl = 0;
    return m;
}

void LiesZrxKopfzeile(std::string_view zeile, TKNV_Memo& memo) {
    JedesVorkommen(zeile, "TZ", true, [&](std::string_view w) { memo.Zeitzone = Kopf(w, kKNVZeitzoneLaenge); });
    JedesVorkommen(zeile, "SNAME", false,
                   [&](std::string_view w) { memo.Name = Kopf(OhneRaender(w), kKNVNameLaenge); });
    JedesVorkommen(zeile, "SANR", false, [&](std::string_view w) { memo.SANR.assign(OhneRaender(w)); });
    JedesVorkommen(zeile, "REXCHANGE", false,
                   [&](std::string_view w) { memo.REXCHANGE.assign(OhneRaender(w)); });
    JedesVorkommen(zeile, "CUNIT", false,
                   [&](std::string_view w) { memo.Einheit = Kopf(OhneRaender(w), kKNVEinheitLaenge); });
    JedesVorkommen(zeile, "RINVAL", false, [&](std::string_view w) {
        if (!HatZahl(w)) return;
        double v = 0;
        ValFloat(w, v);   // the readable leading part when more follows
        memo.Fehlwert = v;
    });
}

void SetzeZrxStation(TKNV_Memo& memo) {
    const std::string& kennung = memo.REXCHANGE.empty() ? memo.SANR : memo.REXCHANGE;
    memo.Zeilen[0] = Kopf("Station " + kennung + ", Zeitformat " + memo.Zeitzone, kKNVZeilenLaenge);
    memo.Station = Kopf(kennung, static_cast<std::size_t>(kZrxStationLaenge));
}

TZrxScan ScanZrx(const std::string& quelle, TKNV_Memo& memo) {
    TZrxScan r;
    memo = ZrxVorgaben();
    memo.QuellDatei = quelle;
    TZrxQuelle q;
    if (!q.Open(quelle)) {
        r.Fehler = kZrxFehlerQuelle;
        return r;
    }
    std::string erste, letzte;
    while (q.Next()) {
        if (q.ZuLang()) {
            SetzeZrxStation(memo);
            r.Fehler = kZrxFehlerDatum;
            r.Ort.Zeile = q.Nr();
            r.Ort.Hinweis = ZuLangText();
            return r;
        }
        const TZrxArt art = q.Art();
        if (art == TZrxArt::Leer || art == TZrxArt::Kommentar) continue;
        if (r.AnfangZeile == 0) {
            if (art == TZrxArt::Kopf) {
                ++memo.KopfZeilenAnzahl;
                if (memo.KopfZeilenAnzahl <= kZrxKommentarKopfzeilen)
                    memo.Zeilen[static_cast<std::size_t>(memo.KopfZeilenAnzahl) + 1] =
                        Kopf(q.Zeile(), kKNVZeilenLaenge);
                LiesZrxKopfzeile(q.Zeile(), memo);
                continue;
            }
            r.AnfangZeile = q.Nr();
            erste.assign(q.Zeile());
        } else if (art == TZrxArt::Kopf) {
            r.FolgeKopfZeile = q.Nr();
            break;
        }
        r.EndeZeile = q.Nr();
        letzte.assign(q.Zeile());
    }
    SetzeZrxStation(memo);
    if (q.Lesefehler()) {
        r.Fehler = kZrxFehlerQuelle;
        return r;
    }
    if (r.AnfangZeile == 0) {
        r.Fehler = kZrxFehlerDatum;
        r.Ort.Hinweis = "Keine Datenzeile gefunden.";
        return r;
    }
    bool jahr = false;
    auto pruefe = [&](const std::string& zeile, std::uint64_t nr, TDatumZeit& t) {
        r.Fehler = ZrxZeitstempel(zeile, t, jahr);
        if (r.Fehler == 0) return true;
        r.Ort.Zeile = nr;
        if (jahr) r.Ort.Hinweis = kJahreHinweis;
        return false;
    };
    if (!pruefe(erste, r.AnfangZeile, memo.Anfang) || !pruefe(letzte, r.EndeZeile, memo.Ende)) return r;
    if (IsFrueher(memo.Ende, memo.Anfang)) {
        r.Fehler = kZrxFehlerDauer;
        r.Ort.Zeile = r.EndeZeile;
    }
    return r;
}

// ---------------------------------------------------------------- data lines

int ZrxZeitstempel(std::string_view zeile, TDatumZeit& zeit, bool& jahr) {
    jahr = false;
    const std::size_t blank = zeile.find(' ');
    const std::string_view stempel = blank == std::string_view::npos ? std::string_view() : zeile.substr(0, blank);
    ParseZRXZeitstempel(stempel, zeit);
    if (!IsDatumOk(zeit) || zeit.Tag > MonatsLaenge(zeit.Monat, zeit.Jahr)) return kZrxFehlerDatum;
    if (!IsZeitOk(zeit)) return kZrxFehlerZeit;
    if (zeit.Stunde >= 24 || zeit.Minute >= 60 || zeit.Sekunde >= 60) NormalizeDatumZeit(zeit);
    if (!ImFenster(zeit)) {
        jahr = true;
        return kZrxFehlerDatum;
    }
    return 0;
}

int TZrxLeser::Fehler(int nr, std::uint64_t zeile, const char* was, std::string_view text) {
    meldung_ = "  Zeile: " + std::to_string(zeile) + "\r  Fehler bei " + was + " aus: " + Zitat(text);
    return nr;
}

int TZrxLeser::ReadZrxZeile(std::string_view zeile, std::uint64_t nr) {
    meldung_.clear();
    const int e = ZrxZeitstempel(zeile, Zeit, JahrAusserhalb);
    if (e == kZrxFehlerDatum) return Fehler(e, nr, "Datum", zeile);
    if (e == kZrxFehlerZeit) return Fehler(e, nr, "Zeit", zeile);
    Stempel = Zeit;
    if (zeitversatz_ != 0) AddMinuten(-static_cast<std::int64_t>(zeitversatz_), Zeit);
    if (Zeit.Sekunde > 30) AddMinuten(1, Zeit);
    Zeit.Sekunde = 0;
    if (!ImFenster(Zeit)) {
        JahrAusserhalb = true;
        return Fehler(kZrxFehlerDatum, nr, "Datum", zeile);
    }

    // A stamp was read, so the line has a blank.
    std::string_view rest = zeile.substr(zeile.find(' ') + 1, 100);
    std::size_t a = 0;
    while (a < rest.size() && rest[a] == ' ') ++a;
    rest.remove_prefix(a);
    rest = rest.substr(0, rest.find(' '));
    wert_.clear();
    bool komma = false;
    for (char c : rest) {
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') {
            wert_.push_back(c);
        } else if (c == ',') {
            wert_.push_back(c);
            komma = true;
        }
    }
    if (komma) {
        std::size_t n = 0;
        for (char c : wert_) {
            if (c == '.') continue;
            wert_[n++] = c == ',' ? '.' : c;
        }
        wert_.resize(n);
    }
    if (!ValFloat(wert_, Wert)) return Fehler(kZrxFehlerWert, nr, "Wert", wert_);
    return 0;
}

std::string ZrxFehlerZeile(std::uint64_t nr) { return "Fehler in Zeile: " + std::to_string(nr) + "\r"; }

namespace {

// The message of a stamp not later than the one before.
[[gnu::noinline, gnu::cold]] std::string ReihenfolgeText(const TDatumZeit& vorige, const TDatumZeit& t) {
    auto text = [](const TDatumZeit& d) { return DatumText10(d) + " " + ZeitText8(d); };
    return "Zeit nicht nach der vorigen Zeile (" + text(vorige) + "): " + text(t) + "\r";
}

}  // namespace

// ---------------------------------------------------------------- engine

void ConvertZrxToMD(const TKNV_Memo& Memo, double& RundungsRest, double& QuellSumme, int& Fehler,
                    TUserLink& link, TFehlerOrt* ort) {
    RundungsRest = 0;
    QuellSumme = 0;
    Fehler = 0;
    // Nothing is created before these: the source must never be truncated.
    if (IsSameFile(Memo.QuellDatei, Memo.ZielDatei)) {
        Fehler = kZrxFehlerZielIstQuelle;
        return;
    }
    TZrxQuelle quelle;
    if (!quelle.Open(Memo.QuellDatei)) {
        Fehler = kZrxFehlerQuelle;
        return;
    }
    TextWriter ziel;
    if (!ziel.Create(Memo.ZielDatei)) {
        Fehler = kZrxFehlerZiel;
        return;
    }

    TMDMemo md = MDMemoAusKNV(Memo, static_cast<int>(Memo.Zeilen.size()));
    double wert = 0;
    if (const int e = WriteMD(ziel, 1, TDatumZeit{}, wert, md)) {
        // Anfang or Ende moved out of the years the MD file can hold.
        Fehler = e;
        if (ort && e == kZrxFehlerDatum) ort->Hinweis = kJahreHinweis;
        ziel.Discard();
        return;
    }

    // A line fault's messages wait for the close: only a file that stays
    // may be said to hold the lines before it.
    std::string zeilenMeldung;
    std::uint64_t fehlerZeile = 0;
    auto zeilenFehler = [&](int nr, std::uint64_t zeile, const std::string& meldung, bool jahr) {
        Fehler = nr;
        zeilenMeldung = meldung;
        fehlerZeile = zeile;
        if (!ort) return;
        ort->Zeile = zeile;
        if (jahr) ort->Hinweis = kJahreHinweis;
    };
    auto zeilenMeldungen = [&] {
        if (fehlerZeile == 0) return;
        link.Meldung(zeilenMeldung);
        link.Meldung(ZrxFehlerZeile(fehlerZeile));
    };
    // The story of a file that does not stay is the error that removed it,
    // not a line it would have stopped at.
    auto ohneZeile = [&] {
        if (!ort) return;
        ort->Zeile = 0;
        ort->Hinweis.clear();
    };
    const double aufloesung = md.Aufloesung > 0 ? md.Aufloesung : 100.0;

    TZrxLeser leser(Memo.Zeitversatz);
    TDatumZeit letzte = Memo.Anfang;   // the last handled time
    bool daten = false;
    // The stamp of the data line before, as the file gives it, and in
    // seconds; the day's count kept, as most lines share their day.
    bool vorigerStempel = false;
    TDatumZeit vorige{}, tag{};
    std::int64_t vorigeSekunde = 0, tagSekunde = 0;
    auto sekunden = [&tag, &tagSekunde](const TDatumZeit& t) {
        if (t.Tag != tag.Tag || t.Monat != tag.Monat || t.Jahr != tag.Jahr) {
            tag = TDatumZeit{t.Tag, t.Monat, t.Jahr, 0, 0, 0};
            tagSekunde = MDMinuten(tag) * 60;
        }
        return tagSekunde + std::int64_t{t.Stunde} * 3600 + t.Minute * 60 + t.Sekunde;
    };
    while (quelle.Next()) {
        if (quelle.ZuLang()) [[unlikely]] {
            zeilenFehler(kZrxFehlerDatum, quelle.Nr(),
                         "  Zeile: " + std::to_string(quelle.Nr()) + "\r  " + ZuLangText(), false);
            break;
        }
        const TZrxArt art = quelle.Art();
        if (art == TZrxArt::Leer || art == TZrxArt::Kommentar) continue;
        if (art == TZrxArt::Kopf) {
            if (!daten) continue;
            // A further series: its header is no time stamp, nor is any
            // number in it. The MD file holds the series before.
            zeilenFehler(kZrxFehlerDatum, quelle.Nr(),
                         "  Zeile: " + std::to_string(quelle.Nr()) + "\r  Fehler bei Datum aus: " +
                             Zitat(quelle.Zeile()),
                         false);
            if (ort) ort->Hinweis = "Hier beginnt eine weitere Reihe; die MD-Datei enth\xE4lt die erste.";
            break;
        }
        daten = true;
        if (const int e = leser.ReadZrxZeile(quelle.Zeile(), quelle.Nr())) {
            zeilenFehler(e, quelle.Nr(), leser.Meldung(), leser.JahrAusserhalb);
            break;
        }
        // A stamp that goes back or repeats: the writer would drop its value
        // unseen.
        const std::int64_t sekunde = sekunden(leser.Stempel);
        if (vorigerStempel && sekunde <= vorigeSekunde) [[unlikely]] {
            zeilenFehler(kZrxFehlerReihenfolge, quelle.Nr(), ReihenfolgeText(vorige, leser.Stempel), false);
            break;
        }
        vorigerStempel = true;
        vorige = leser.Stempel;
        vorigeSekunde = sekunde;
        const TDatumZeit& t = leser.Zeit;
        int e = 0;
        // The mark is the value as the file holds it: Faktor may not hide it,
        // and it is never rain.
        if (leser.Wert == Memo.Fehlwert) {
            if (Memo.AusfallVorKennung) md.AusfallOffen = true;
            wert = 0;
            e = WriteMD(ziel, 4, t, wert, md);
        } else if (leser.Wert >= 0) {
            wert = leser.Wert * Memo.Faktor;
            // One value too wide for its five columns is this line's fault,
            // found here rather than when the writer ends its interval (a
            // later line, or the close).
            if (std::nearbyint(aufloesung * wert + 0.00001) > static_cast<double>(kMDMaxWert)) [[unlikely]] {
                zeilenFehler(kZrxFehlerBreite, quelle.Nr(), BreiteText(quelle.Nr(), leser.WertText()), false);
                break;
            }
            if (wert > 0) QuellSumme += wert;
            if (!Memo.AusfallNachKennung && md.AusfallOffen) {
                // The outage ends at the last mark; up to the measurement it was dry.
                if (IsFrueher(md.NaechsteZeit, t)) {
                    double fehlt = kMDFehlwert;
                    e = WriteMD(ziel, 2, letzte, fehlt, md);
                }
                if (e == 0 && IsSpaeter(t, md.NaechsteZeit)) {
                    TDatumZeit danach = md.NaechsteZeit;
                    AddMinuten(1, danach);
                    double null = 0;
                    e = WriteMD(ziel, 2, danach, null, md);
                }
            }
            if (e == 0) e = WriteMD(ziel, 2, t, wert, md);
        } else if (!md.AusfallOffen) {
            continue;   // not a measurement: the last handled time stays
        }
        if (e != 0) {
            Fehler = e;
            break;
        }
        letzte = t;
    }
    if (Fehler == 0 && quelle.Lesefehler()) Fehler = kZrxFehlerQuelle;
    if (Fehler == 0 && !daten) {
        // An empty MD file reported as converted would hide the mistake.
        Fehler = kZrxFehlerDatum;
        if (ort) ort->Hinweis = "Keine Datenzeile gefunden.";
        ziel.Discard();
        return;
    }
    if (Fehler == kZrxFehlerBreite && md.Fehler == 0) {
        // No MD file holds a value it cannot show.
        zeilenMeldungen();
        ziel.Discard();
        return;
    }

    // Closed also after a line fault: the file keeps every line before it,
    // and the time after it is missing, not dry.
    wert = 0;
    std::string rest;
    int e = 0;
    if (Fehler != 0 && md.Fehler == 0) {
        rest = AusfallRestMeldung(letzte, Memo.Ende, md);
        e = WriteMDAbbruch(ziel, letzte, Memo.Ende, md);
    } else {
        e = WriteMD(ziel, 3, letzte, wert, md);
    }
    RundungsRest = md.RundungsRest;
    if (md.Fehler != 0) {
        // The writer stopped before the end line: nothing of the file stays.
        Fehler = md.Fehler;
        if (Fehler == kWriteMDFehlerBreite) link.Meldung(BreiteMeldung(md));
        ohneZeile();
        ziel.Discard();
        return;
    }
    if (Fehler == 0) Fehler = e;
    if (!ziel.Close()) {
        Fehler = kZrxFehlerUnvollstaendig;
        ohneZeile();
        return;
    }
    zeilenMeldungen();
    if (!rest.empty()) link.Meldung(rest);
}

// ---------------------------------------------------------------- dialog

int ZrxIntervallIndex(std::int32_t minuten) {
    for (int i = 0; i < kZrxIntervalle; ++i)
        if (ToMDIntervall(i) == minuten) return i;
    return 0;
}

std::int32_t ZrxIntervall(int index) { return ToMDIntervall(index); }

TZrxEingabe ZrxEingabeVorgabe(const TKNV_Memo& memo, const TKonvOptionen& opt) {
    TZrxEingabe e;
    e.Station = memo.Station;
    e.Name = memo.Name;
    e.Kommentar1 = memo.Zeilen[0];
    e.Kommentar2 = memo.Zeilen[1];
    e.IntervallIndex = ZrxIntervallIndex(opt.Intervall);
    e.KoordIndex = std::clamp(opt.KoordSystemIndex, 0, kToMDKoordSysteme - 1);
    e.X = e.Y = e.Z = 0;
    e.Aufloesung = e.IntervallIndex >= kZrxZehntelAbIndex ? 10 : 100;
    e.NullSaetze = opt.NullSaetze != 0;
    e.StartZeile = opt.StartZeileImmer;
    e.AusfallVorKennung = opt.AusfallVorKennung;
    e.AusfallNachKennung = opt.AusfallNachKennung;
    e.Faktor = 1.0;
    e.Zeitversatz = 0;
    return e;
}

void ZrxEingabeLesen(const TZrxEingabe& e, TKNV_Memo& memo, TKonvOptionen& opt) {
    memo.Station = Kopf(OhneRaender(e.Station), static_cast<std::size_t>(kZrxStationLaenge));
    memo.Name = Kopf(OhneRaender(e.Name), kKNVNameLaenge);
    memo.Zeilen[0] = Kopf(e.Kommentar1, kKNVZeilenLaenge);
    memo.Zeilen[1] = Kopf(e.Kommentar2, kKNVZeilenLaenge);
    memo.ZielIntervall = ZrxIntervall(e.IntervallIndex);
    opt.Intervall = memo.ZielIntervall;
    memo.Kennung = ToMDKennung(e.KoordIndex);
    opt.KoordSystemIndex = memo.Kennung == "ORT" ? 1 : memo.Kennung == "GEO" ? 2 : 0;
    memo.X = e.X;
    memo.Y = e.Y;
    memo.Z = e.Z;
    memo.Aufloesung = static_cast<std::int16_t>(e.Aufloesung == 10 || e.Aufloesung == 1000 ? e.Aufloesung : 100);
    memo.StartZeile = e.StartZeile;
    memo.NullSaetze = e.NullSaetze;
    memo.AusfallVorKennung = e.AusfallVorKennung;
    memo.AusfallNachKennung = e.AusfallNachKennung;
    opt.StartZeileImmer = e.StartZeile;
    opt.NullSaetze = e.NullSaetze ? 1 : 0;
    opt.AusfallVorKennung = e.AusfallVorKennung;
    opt.AusfallNachKennung = e.AusfallNachKennung;
    memo.Faktor = e.Faktor;
    memo.Zeitversatz = e.Zeitversatz;
    if (memo.Zeitversatz != 0) {
        AddMinuten(-static_cast<std::int64_t>(memo.Zeitversatz), memo.Anfang);
        AddMinuten(-static_cast<std::int64_t>(memo.Zeitversatz), memo.Ende);
    }
    memo.QuellIntervall = 1;
}

std::string ZrxZeitText(const TDatumZeit& t) { return DatumText10(t) + ",  " + ZeitText8(t); }

}  // namespace px
