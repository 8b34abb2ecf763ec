#include "engines/datmd.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "engines/mdjoin.h"
#include "engines/spalten.h"
#include "foundation/cp1252.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {

namespace {

// Bytes read from a source at a time; between two blocks Escape is polled.
constexpr std::size_t kBlock = std::size_t{1} << 18;

// Blanks of one line kept back beyond this are written as they are: no DAT
// line is that long, and the engine refuses such a line anyway.
constexpr std::size_t kMaxBlanks = kSpaltenMaxZeile;

std::string MindestensZwei(std::int64_t v) {
    std::string s = std::to_string(v);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return s;
}

// Days since 01.01.1970 of a proleptic Gregorian date.
std::int64_t TageSeit1970(std::int64_t y, std::int64_t m, std::int64_t d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Seconds of a valid date and time on one scale for all years (two-digit
// years completed by the program's window). Hours beyond 23 run into the
// next day, as the rain day writes them. None for an invalid date or time.
std::optional<std::int64_t> Sekunden(const TDatumZeit& t) {
    if (!IsDatumOk(t) || !IsZeitOk(t)) return std::nullopt;
    const std::int64_t tage = TageSeit1970(CompleteJahr(t.Jahr), t.Monat, t.Tag);
    return tage * 86400 + std::int64_t{t.Stunde} * 3600 + std::int64_t{t.Minute} * 60 + t.Sekunde;
}

int Balkenwert(double v) {
    if (!(v > 0)) return 0;
    return v >= kDatBalkenMax ? kDatBalkenMax : static_cast<int>(v);
}

// A date the column engine takes: a day of its month in the year window.
bool DatumImKalender(const TDatumZeit& d) {
    if (!IsDatumOk(d)) return false;
    const int jahr = d.Jahr < 100 ? CompleteJahr(d.Jahr) : d.Jahr;
    return jahr >= kErstesJahr && jahr <= kLetztesJahr && d.Tag <= MonatsLaenge(d.Monat, jahr);
}

std::string_view OhneEndBlanks(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

// DAT records read as the column engine reads them, for the comparison at
// a junction: time in seconds and amount.
class TDatSatzLeser {
public:
    TDatSatzLeser() : leser_(Optionen()) {}
    // False for a line that is no record.
    bool Lies(std::string_view zeile, std::int64_t& sek, double& wert) {
        leser_.PruefeGemischteTrenner(zeile);
        leser_.Fehler = 0;
        leser_.ReadSpaltenZeile(zeile);
        if (leser_.Fehler != 0) return false;
        const auto s = Sekunden(leser_.Zeit);
        if (!s) return false;
        sek = *s;
        wert = leser_.Wert;
        return true;
    }

private:
    static TKonvOptionen Optionen() {
        TKonvOptionen o;
        SetzeDatOptionen(o, 1);
        o.TrennerZusammenfassen = 1;
        return DatEngineOptionen(o);
    }
    TSpaltenLeser leser_;
};

// From the end of a DAT file back: the time of its last record (letzte) and
// where the first of its last records not earlier than von begins (offset;
// the file's size when there is none). A line that is no record ends the
// search there. False when the last record cannot be read.
bool FensterAnfang(const std::string& datei, std::int64_t von, TDatSatzLeser& leser,
                   std::uint64_t& offset, std::int64_t& letzte) {
    TZeilenVonHinten zeilen;
    if (!zeilen.Open(datei)) return false;
    offset = zeilen.Groesse();
    bool erste = true;
    std::string_view zeile;
    std::uint64_t bei = 0;
    while (zeilen.Vorige(zeile, bei)) {
        zeile = OhneEndBlanks(zeile);
        if (zeile.empty()) continue;
        std::int64_t sek = 0;
        double wert = 0;
        if (!leser.Lies(zeile, sek, wert)) return !erste;
        if (erste) {
            letzte = sek;
            erste = false;
        }
        if (sek < von) return true;
        offset = bei;
    }
    return !zeilen.Error() && !erste;
}

std::string Saetze(std::uint64_t n) {
    return n == 1 ? std::string("1 Satz") : std::to_string(n) + " S\xE4tze";
}

}  // namespace

// ---------------------------------------------------------------- options

void SetzeDatOptionen(TKonvOptionen& opt, std::int32_t intervall) {
    opt.Trenner.assign(1, ' ');
    opt.ErsteDatenzeile = 1;
    opt.WertSpalte = 2;
    opt.DatumSpalte = 3;
    opt.ZeitSpalte = 4;
    opt.DatumFormat = 0;
    opt.Faktor = 1.0;
    opt.Zeitversatz = 0;
    opt.NullSaetze = 0;
    opt.Intervall = intervall;
}

TKonvOptionen DatEngineOptionen(const TKonvOptionen& opt) {
    TKonvOptionen kopie = opt;
    kopie.Summenwerte = false;
    return kopie;
}

// ---------------------------------------------------------------- names

std::string DatMDName(const TDatumZeit& start, std::string_view station,
                      const std::string& pfadMD) {
    std::string st = DelBlanks(station);
    if (st.size() > 3) st.erase(0, st.size() - 3);
    const std::string name = MindestensZwei(start.Tag) + MindestensZwei(start.Monat) + st;
    return FreeDateiName(name, pfadMD, MindestensZwei(start.Jahr) + "m");
}

int ErzeugeDatTemp(const std::string& dir, const std::string& ziel, std::string& name,
                   std::string* hinweis) {
    std::string vorne = dir;
    if (!vorne.empty() && vorne.back() != '/') vorne += '/';
    for (char c = '0'; c <= '9'; ++c) {
        name = vorne + "TmpDAT_" + c + ".$$$";
        if (GleicherPfad(name, ziel)) continue;
        // Created only if no file has the name: a name another run has just
        // taken is never shared.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return 0;
        }
        if (errno != EEXIST) return kDatFehlerTemp;
    }
    if (hinweis) *hinweis = "Die zehn tempor\xE4ren Namen TmpDAT_0.$$$ bis TmpDAT_9.$$$ sind vergeben.";
    return kDatFehlerTemp;
}

// ---------------------------------------------------------------- checks

int LiesDatZeitraeume(std::vector<TFileZeitRec>& quellen, std::string& pfad) {
    int fehler = 0;
    pfad.clear();
    for (TFileZeitRec& q : quellen) {
        if (!ReadDATZeitraum(q.FileName, q.Start, q.Ende) && fehler == 0) {
            fehler = kDatFehlerZeitraum;
            pfad = q.FileName;
        }
    }
    return fehler;
}

TDatPruefung CheckDatZeiten(const std::vector<TFileZeitRec>& quellen) {
    TDatPruefung p;
    for (std::size_t i = 0; i < quellen.size(); ++i) {
        const TFileZeitRec& q = quellen[i];
        const char* text = nullptr;
        if (!DatumImKalender(q.Start)) {
            p.Fehler = kDatFehlerDatum;
            text = "Fehler in Anfangsdatum !";
        } else if (!IsZeitOk(q.Start)) {
            p.Fehler = kDatFehlerZeit;
            text = "Fehler in Anfangszeit !";
        } else if (!DatumImKalender(q.Ende)) {
            p.Fehler = kDatFehlerDatum;
            text = "Fehler in Enddatum !";
        } else if (!IsZeitOk(q.Ende)) {
            p.Fehler = kDatFehlerZeit;
            text = "Fehler in Endzeit !";
        }
        if (text) {
            p.Index = i;
            p.Text = text;
            return p;
        }
    }
    return p;
}

TDatPruefung CheckDatDauer(const std::vector<TFileZeitRec>& quellen) {
    TDatPruefung p;
    for (std::size_t i = 0; i < quellen.size(); ++i) {
        if (IsFrueherGleich(quellen[i].Ende, quellen[i].Start)) {
            p.Fehler = kDatFehlerDauer;
            p.Index = i;
        }
    }
    return p;
}

std::string DatZeitenMeldung(const std::string& pfad, const TDatPruefung& p) {
    return "Datei: \r" + pfad + "\r" + p.Text;
}

void SortDatDateien(std::vector<TFileZeitRec>& quellen) {
    // The same exchange sort as the MD join's.
    SortQuellDateien(quellen);
}

// ---------------------------------------------------------------- junctions

TDatDoppelt VergleicheDatNaht(const TFileZeitRec& a, const TFileZeitRec& b) {
    TDatDoppelt d;
    const auto ae = Sekunden(a.Ende), bs = Sekunden(b.Start);
    if (!ae || !bs || *bs > *ae) return d;
    d.Geprueft = true;

    TDatSatzLeser leser;
    TextReader rb;
    if (!rb.Open(b.FileName)) return d;
    std::string zb;
    // b's first record: from its time on, a's records are compared.
    auto naechsterB = [&](std::uint64_t& bei, std::int64_t& sek, double& wert, bool& fehler) {
        fehler = false;
        for (;;) {
            bei = rb.Offset();
            if (!rb.ReadLine(zb)) {
                fehler = rb.Error();
                return false;
            }
            const std::string_view z = OhneEndBlanks(zb);
            if (z.empty()) continue;
            fehler = rb.LineTooLong() || !leser.Lies(z, sek, wert);
            return !fehler;
        }
    };
    std::uint64_t bei = 0;
    std::int64_t sb = 0;
    double wb = 0;
    bool fehler = false;
    if (!naechsterB(bei, sb, wb, fehler)) return d;

    std::int64_t letzte = 0;
    std::uint64_t fenster = 0;
    if (!FensterAnfang(a.FileName, sb, leser, fenster, letzte)) return d;
    if (sb > letzte) {
        // The records do not overlap after all: nothing of b to pass over.
        d.Geprueft = false;
        return d;
    }
    TextReader ra;
    if (!ra.Open(a.FileName) || !ra.Seek(fenster, 0)) return d;
    std::string za;
    auto naechsterA = [&](std::int64_t& sek, double& wert, bool& fehlerA) {
        fehlerA = false;
        while (ra.ReadLine(za)) {
            const std::string_view z = OhneEndBlanks(za);
            if (z.empty()) continue;
            fehlerA = ra.LineTooLong() || !leser.Lies(z, sek, wert);
            return !fehlerA;
        }
        fehlerA = ra.Error();
        return false;
    };

    // b's records up to a's last one, each against the next of a's.
    std::int64_t zuletzt = 0;
    bool weiter = false;   // b has records after them
    for (bool da = true; da; da = naechsterB(bei, sb, wb, fehler)) {
        if (sb > letzte) {
            weiter = true;
            break;
        }
        std::int64_t sa = 0;
        double wa = 0;
        bool fa = false;
        if (!naechsterA(sa, wa, fa) || sa != sb || wa != wb) return d;
        ++d.Saetze;
        zuletzt = sb;
    }
    if (fehler) return d;
    d.KopfBytes = bei;
    d.KopfZeilen = rb.LineNumber() - (weiter ? 1 : 0);
    // a holds nothing for that time that b lacks.
    std::int64_t sa = 0;
    double wa = 0;
    bool fa = false;
    const bool mehrA = naechsterA(sa, wa, fa);
    if (fa || (mehrA && (weiter || sa <= zuletzt))) return d;
    d.Gleich = d.Saetze > 0;
    return d;
}

TDatNaht PruefeDatNaht(const TFileZeitRec& a, const TFileZeitRec& b) {
    const TDatDoppelt d = VergleicheDatNaht(a, b);
    return BewerteDatNaht(a, b, &d);
}

TDatNaht BewerteDatNaht(const TFileZeitRec& a, const TFileZeitRec& b, const TDatDoppelt* doppelt) {
    TDatNaht n;
    const auto as = Sekunden(a.Start), ae = Sekunden(a.Ende);
    const auto bs = Sekunden(b.Start), be = Sekunden(b.Ende);
    if (bs && ae) n.Differenz = *bs > *ae ? *bs - *ae : *ae - *bs;

    if (IsFrueher(b.Start, a.Ende))
        n.Art = TDatNahtArt::Ueberschneidung;
    else if (n.Differenz > kDatLueckeGrenze)
        n.Art = TDatNahtArt::Luecke;
    else
        return n;
    const bool ueber = n.Art == TDatNahtArt::Ueberschneidung;

    n.Caption = ueber ? "Startzeit 2. Datei < Endzeit 1. Datei" : "L\xFC" "cke zwischen den Dateien";
    n.Label1 = (ueber ? "\xDC" "berschneidung um:  " : "L\xFC" "cke von: ") +
               SekundenText(static_cast<double>(n.Differenz)) + "  [HH:MM:SS]";
    n.Name1 = DateiName(a.FileName);
    n.Name2 = DateiName(b.FileName);
    if (!ueber) {
        n.Label4 = "Zwischen den Dateien gibt es eine L\xFC" "cke.";
        n.Label5 = "Die fehlende Zeit wird mit Nullwerten aufgef\xFC" "llt.";
        n.Label6 = "Empfehlung: Fortfahren";
    } else if (n.Differenz > kDatLueckeGrenze) {
        n.Label4 = "Die \xDC" "berschneidung ist recht gro\xDF (" +
                   FloatToStrFix(static_cast<double>(kDatLueckeGrenze / 60), 0, 3) + " min).";
        n.Label5 = "Die neue Datei wird wahrscheinlich fehlerhaft.";
        n.Label6 = "Empfehlung: Abbrechen";
        n.Fortfahren = false;
    } else {
        n.Label4 = n.Differenz < 60 ? "Die Dateien \xFC" "berschneiden sich um weniger als 1 Minute."
                                    : "Die Dateien \xFC" "berschneiden sich um weniger als 1 Tag.";
        n.Label5 = " ";
        n.Label6 = "Empfehlung: Fortfahren";
        if (doppelt && doppelt->Geprueft && doppelt->Gleich) {
            n.Label5 = "Doppelt ausgelesene S\xE4tze werden \xFC" "bersprungen: " +
                       std::to_string(doppelt->Saetze);
        } else if (doppelt && doppelt->Geprueft) {
            // Not the same records read twice: the join would go back in time.
            n.Label5 = "Die S\xE4tze im \xFC" "berschneidenden Zeitraum weichen voneinander ab.";
            n.Label6 = "Empfehlung: Abbrechen";
            n.Fortfahren = false;
        }
    }

    // Both bars on one scale: from a's start to the later of the two ends.
    const bool bVorAEnde = IsFrueher(b.Ende, a.Ende);
    n.Balken1.Section1 = clLime;
    n.Balken1.Section2 = clWhite;
    n.Balken1.Section3 = clRed;
    n.Balken2.Section1 = clWhite;
    n.Balken2.Section2 = ueber ? clRed : clYellow;
    n.Balken2.Section3 = bVorAEnde ? clWhite : clLime;
    if (as && ae && bs && be) {
        const std::int64_t spanne = (bVorAEnde ? *ae : *be) - *as;
        if (spanne > 0) n.Skala = static_cast<double>(spanne) / kDatBalkenMax;
    }
    if (n.Skala == 0) {
        // Nothing measurable: white over the whole of both bars.
        n.Balken1.Section2Value = 0;
        n.Balken2.Section2Value = kDatBalkenMax;
        n.Balken2.Section3Value = kDatBalkenMax;
        return n;
    }
    auto r = [&n](std::int64_t sekunden) {
        return std::nearbyint(static_cast<double>(sekunden) / n.Skala);
    };
    n.Balken1.Section2Value = Balkenwert(r(*ae - *as));
    const double weiss = r(std::min(*bs - *as, *ae - *as));
    // The overlap is as long as the shorter of the overlapping parts; a gap
    // is as long as it is.
    const double mitte = ueber ? r(std::min(*ae - *bs, *be - *bs)) : r(*bs - *ae);
    n.Balken2.Section2Value = Balkenwert(weiss);
    n.Balken2.Section3Value = Balkenwert(std::max(weiss, 0.0) + std::max(mitte, 0.0));
    return n;
}

// ---------------------------------------------------------------- the join

void TDatZeilenKarte::Lauf(std::uint64_t ziel, std::size_t quelle, std::uint64_t zeile) {
    if (!laeufe_.empty() && laeufe_.back().Quelle == quelle) {
        if (laeufe_.back().Zeile == 0) return;   // this source is no longer placed
        if (laeufe_.size() >= kMaxLaeufe) zeile = 0;
    }
    laeufe_.push_back({ziel, zeile, quelle});
}

bool TDatZeilenKarte::Ort(std::uint64_t n, std::size_t& quelle, std::uint64_t& zeile) const {
    auto it = std::upper_bound(laeufe_.begin(), laeufe_.end(), n,
                               [](std::uint64_t x, const TLauf& l) { return x < l.Ziel; });
    if (it == laeufe_.begin()) return false;
    --it;
    quelle = it->Quelle;
    zeile = it->Zeile == 0 ? 0 : it->Zeile + (n - it->Ziel);
    return true;
}

void TDatZeilenKopie::LaufBeginnen() {
    neuerLauf_ = false;
    if (karte_) karte_->Lauf(Geschrieben() + 1, quelle_, zeile_);
}

void TDatZeilenKopie::Teil(std::string_view stueck) {
    const char* p = stueck.data();
    const char* const ende = p + stueck.size();
    // The LF of a CR LF split between two pieces ends no line of its own.
    if (crEnde_ && p < ende) {
        crEnde_ = false;
        if (*p == '\n') ++p;
    }
    // A line ends at LF, CR LF or a lone CR, as every reader splits lines;
    // the empty line between CR and LF is dropped like any empty line. The
    // next LF and CR (ende: none) are each searched once per stretch.
    const char* lf = nullptr;
    const char* cr = nullptr;
    auto naechstes = [&p, ende](const char*& bei, char c) {
        if (bei && bei >= p) return;
        const void* f = std::memchr(p, c, static_cast<std::size_t>(ende - p));
        bei = f ? static_cast<const char*>(f) : ende;
    };
    while (p < ende) {
        naechstes(lf, '\n');
        naechstes(cr, '\r');
        const char* const e = std::min(lf, cr);
        const char* const nl = e < ende ? e : nullptr;
        // The last character of the segment above code 32.
        const char* q = e;
        while (q > p && static_cast<unsigned char>(q[-1]) <= 32) --q;
        if (q > p) {
            if (neuerLauf_) [[unlikely]]
                LaufBeginnen();
            aus_ += blanks_;
            blanks_.clear();
            aus_.append(p, static_cast<std::size_t>(q - p));
            inhalt_ = true;
        }
        if (nl) {
            if (inhalt_) {
                aus_ += "\r\n";
            } else {
                ++verworfen_;
                neuerLauf_ = true;
            }
            inhalt_ = false;
            blanks_.clear();
            ++zeile_;
            p = nl + 1;
            // CR LF: the LF is passed over with its CR, also in the next piece.
            if (*nl == '\r') {
                if (p < ende && *p == '\n')
                    ++p;
                else if (p == ende)
                    crEnde_ = true;
            }
        } else {
            // The line goes on in the next piece: its blanks may still be
            // followed by characters.
            blanks_.append(q, static_cast<std::size_t>(e - q));
            if (blanks_.size() > kMaxBlanks) {
                if (neuerLauf_) LaufBeginnen();
                aus_ += blanks_;
                blanks_.clear();
                inhalt_ = true;
            }
            p = e;
        }
    }
}

void TDatZeilenKopie::Ende() {
    // A last line without a line end counts only when it is written.
    if (inhalt_) {
        aus_ += "\r\n";
        ++zeile_;
    }
    inhalt_ = false;
    blanks_.clear();
}

TDatVerbindung VerbindeDatDateien(const std::vector<TFileZeitRec>& quellen, const std::string& tmp,
                                  const TDatVerbindenRueckruf& rueckruf, TUserLink& link) {
    TDatVerbindung v;
    v.Uebersprungen.assign(quellen.size(), 0);
    v.Abweichend.assign(quellen.size(), false);
    TextWriter ziel;
    if (!ziel.Create(tmp)) {
        v.Fehler = kDatFehlerTemp;
        v.Pfad = tmp;
        return v;
    }
    std::unique_ptr<char[]> puffer(new char[kBlock]);
    auto stop = [&](int fehler, const std::string& pfad) {
        v.Fehler = fehler;
        v.Pfad = pfad;
        ziel.Discard();
        return v;
    };

    std::uint64_t geschrieben = 0;
    for (std::size_t i = 0; i < quellen.size(); ++i) {
        if (rueckruf.BeiQuelle) rueckruf.BeiQuelle(i);
        TDatDoppelt doppelt;
        if (i > 0) {
            doppelt = VergleicheDatNaht(quellen[i - 1], quellen[i]);
            const TDatNaht naht = BewerteDatNaht(quellen[i - 1], quellen[i], &doppelt);
            if (naht.Art != TDatNahtArt::Keine && rueckruf.Naht && !rueckruf.Naht(naht)) {
                v.Abgebrochen = true;
                return stop(kDatFehlerAbbruch, {});
            }
            v.Abweichend[i] = naht.Art == TDatNahtArt::Ueberschneidung && !doppelt.Gleich;
        }
        const std::string& pfad = quellen[i].FileName;
        std::FILE* f = std::fopen(pfad.c_str(), "rb");
        if (!f) return stop(kDatFehlerDatei, pfad);
        // The records read twice are passed over: the copy begins after them.
        std::uint64_t ersteZeile = 1;
        if (doppelt.Gleich) {
            if (::fseeko(f, static_cast<off_t>(doppelt.KopfBytes), SEEK_SET) != 0) {
                std::fclose(f);
                return stop(kDatFehlerDatei, pfad);
            }
            ersteZeile = doppelt.KopfZeilen + 1;
            v.Uebersprungen[i] = doppelt.Saetze;
        }
        TDatZeilenKopie kopie(&v.Karte, i, ersteZeile, geschrieben);
        bool lesefehler = false, abbruch = false;
        for (;;) {
            link.Step();
            if (link.Abbruch()) {
                abbruch = true;
                break;
            }
            const std::size_t n = std::fread(puffer.get(), 1, kBlock, f);
            if (n > 0) kopie.Teil(std::string_view(puffer.get(), n));
            if (n < kBlock) {
                lesefehler = std::ferror(f) != 0;
                break;
            }
            ziel.Write(kopie.Ausgabe());
            kopie.Ausgabe().clear();
        }
        std::fclose(f);
        if (abbruch) return stop(kDatFehlerAbbruch, {});
        if (lesefehler) return stop(kDatFehlerDatei, pfad);
        kopie.Ende();
        geschrieben = kopie.Geschrieben();
        ziel.Write(kopie.Ausgabe());
        if (!ziel.Ok()) return stop(kDatFehlerUnvollstaendig, tmp);
    }
    if (!ziel.Close()) {
        v.Fehler = kDatFehlerUnvollstaendig;
        v.Pfad = tmp;
    }
    return v;
}

std::string DatProtokollName(const std::vector<TFileZeitRec>& quellen, const std::string& ziel,
                             const std::string& tmp) {
    if (quellen.empty()) return {};
    std::vector<std::string> belegt{ziel, tmp};
    for (const TFileZeitRec& q : quellen) belegt.push_back(q.FileName);
    return ProtokollName(quellen.front().FileName, belegt);
}

TDatZuMDErgebnis DatDateienZuMD(const std::vector<TFileZeitRec>& quellen, const std::string& ziel,
                                const std::string& pfadDAT, const TKonvOptionen& opt,
                                const TMD_Kopf& kopf, const TDatZuMDRueckruf& rueckruf,
                                TUserLink& link) {
    TDatZuMDErgebnis r;
    r.Uebersprungen.assign(quellen.size(), 0);
    // Refused before anything is created: the MD file would take the place
    // of a source, under whatever spelling of its path.
    for (const TFileZeitRec& q : quellen)
        if (GleicherPfad(q.FileName, ziel)) {
            r.Fehler = kDatFehlerZielIstQuelle;
            r.Ort.Datei = ziel;
            return r;
        }

    // The DAT folder when it is set and takes the file, else beside the MD file.
    int fehler = kDatFehlerTemp;
    if (!pfadDAT.empty()) fehler = ErzeugeDatTemp(pfadDAT, ziel, r.Tmp);
    if (fehler != 0) {
        std::string dir, name, ext;
        SplitDateiName(ziel, dir, name, ext);
        fehler = ErzeugeDatTemp(dir, ziel, r.Tmp, &r.Ort.Hinweis);
    }
    if (fehler != 0) {
        r.Fehler = fehler;
        r.Ort.Datei = r.Tmp;
        return r;
    }

    TDatVerbindenRueckruf vr;
    vr.BeiQuelle = [&](std::size_t i) {
        if (rueckruf.BeiQuelle) rueckruf.BeiQuelle(i, r.Tmp);
    };
    vr.Naht = rueckruf.Naht;
    const TDatVerbindung v = VerbindeDatDateien(quellen, r.Tmp, vr, link);
    r.Uebersprungen = v.Uebersprungen;
    if (v.Fehler != 0) {
        std::remove(r.Tmp.c_str());
        r.Fehler = v.Fehler;
        r.Ort.Datei = v.Pfad;
        r.Abgebrochen = v.Abgebrochen;
        return r;
    }

    // The protocol names the sources and their own lines; the temporary file
    // is gone once the user reads it.
    TSpaltenHerkunft herkunft;
    herkunft.Protokoll = DatProtokollName(quellen, ziel, r.Tmp);
    herkunft.Name = quellen.front().FileName;
    for (std::size_t i = 1; i < quellen.size(); ++i) {
        std::string z = "  Angef\xFCgt: " + AnsiPfad(quellen[i].FileName);
        if (v.Uebersprungen[i] > 0)
            z += ", " + Saetze(v.Uebersprungen[i]) + " doppelt ausgelesen und \xFC" "bersprungen";
        if (v.Abweichend[i]) z += ", \xFC" "berschneidet sich mit abweichenden S\xE4tzen";
        herkunft.Vorspann.push_back(std::move(z));
    }
    herkunft.Zeile = [&](std::uint64_t n) {
        std::size_t q = 0;
        std::uint64_t zeile = 0;
        if (!v.Karte.Ort(n, q, zeile)) return std::to_string(n);
        return (zeile > 0 ? std::to_string(zeile) : std::string("?")) + " (" + AnsiPfad(quellen[q].FileName) + ")";
    };

    if (rueckruf.BeiKonvertierung) rueckruf.BeiKonvertierung(r.Tmp);
    TFehlerOrt ort;
    ConvertAsciiToMD(r.Tmp, ziel, opt, kopf, r.QuellSumme, r.Fehler, link, &ort, &herkunft);
    std::remove(r.Tmp.c_str());
    if (herkunft.ProtokollGeschrieben) r.Protokoll = herkunft.Protokoll;

    // The place of the fault, in the terms of the files the user has.
    std::size_t q = 0;
    std::uint64_t zeile = 0;
    if (ort.Zeile > 0 && v.Karte.Ort(ort.Zeile, q, zeile)) {
        r.Ort.Datei = quellen[q].FileName;
        r.Ort.Zeile = zeile;
        r.Ort.Hinweis = ort.Hinweis;
        return r;
    }
    switch (r.Fehler) {
        case kSpaltenFehlerDatencheck: r.Ort.Datei = r.Protokoll; break;
        case kSpaltenFehlerBreite:
        case kSpaltenFehlerZielIstQuelle:
        case kSpaltenFehlerZiel:
        case kSpaltenFehlerUnvollstaendig: r.Ort.Datei = ziel; break;
        case kSpaltenFehlerQuelle: r.Ort.Datei = r.Tmp; break;
        default: break;
    }
    return r;
}

}  // namespace px
