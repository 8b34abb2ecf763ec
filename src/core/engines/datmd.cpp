#include "engines/datmd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "engines/mdjoin.h"
#include "engines/spalten.h"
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

bool DatTempName(const std::string& pfadDAT, std::string& name) {
    name = FreeDateiName("TmpDAT", pfadDAT, "$$$");
    return !DateiExists(name);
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
        if (!IsDatumOk(q.Start)) {
            p.Fehler = kDatFehlerDatum;
            text = "Fehler in Anfangsdatum !";
        } else if (!IsZeitOk(q.Start)) {
            p.Fehler = kDatFehlerZeit;
            text = "Fehler in Anfangszeit !";
        } else if (!IsDatumOk(q.Ende)) {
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

TDatNaht BewerteDatNaht(const TFileZeitRec& a, const TFileZeitRec& b) {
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
    } else {
        n.Label4 = n.Differenz < 60 ? "Die Dateien \xFC" "berschneiden sich um weniger als 1 Minute."
                                    : "Die Dateien \xFC" "berschneiden sich um weniger als 1 Tag.";
        n.Label5 = " ";
        n.Label6 = "Empfehlung: Fortfahren";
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

void TDatZeilenKopie::Teil(std::string_view stueck) {
    const char* p = stueck.data();
    const char* const ende = p + stueck.size();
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
            aus_ += blanks_;
            blanks_.clear();
            aus_.append(p, static_cast<std::size_t>(q - p));
            inhalt_ = true;
        }
        if (nl) {
            if (inhalt_) aus_ += "\r\n";
            inhalt_ = false;
            blanks_.clear();
            p = nl + 1;
            // CR LF in one piece: the LF is passed over with its CR.
            if (*nl == '\r' && p < ende && *p == '\n') ++p;
        } else {
            // The line goes on in the next piece: its blanks may still be
            // followed by characters.
            blanks_.append(q, static_cast<std::size_t>(e - q));
            if (blanks_.size() > kMaxBlanks) {
                aus_ += blanks_;
                blanks_.clear();
                inhalt_ = true;
            }
            p = e;
        }
    }
}

void TDatZeilenKopie::Ende() {
    if (inhalt_) aus_ += "\r\n";
    inhalt_ = false;
    blanks_.clear();
}

TDatVerbindung VerbindeDatDateien(const std::vector<TFileZeitRec>& quellen, const std::string& tmp,
                                  const TDatVerbindenRueckruf& rueckruf, TUserLink& link) {
    TDatVerbindung v;
    TextWriter ziel;
    if (!ziel.Create(tmp)) {
        v.Fehler = kDatFehlerDatei;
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

    for (std::size_t i = 0; i < quellen.size(); ++i) {
        if (rueckruf.BeiQuelle) rueckruf.BeiQuelle(i);
        if (i > 0) {
            const TDatNaht naht = BewerteDatNaht(quellen[i - 1], quellen[i]);
            if (naht.Art != TDatNahtArt::Keine && rueckruf.Naht && !rueckruf.Naht(naht)) {
                v.Abgebrochen = true;
                return stop(kDatFehlerAbbruch, {});
            }
        }
        const std::string& pfad = quellen[i].FileName;
        std::FILE* f = std::fopen(pfad.c_str(), "rb");
        if (!f) return stop(kDatFehlerDatei, pfad);
        TDatZeilenKopie kopie;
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
        ziel.Write(kopie.Ausgabe());
        if (!ziel.Ok()) return stop(kDatFehlerUnvollstaendig, tmp);
    }
    if (!ziel.Close()) {
        v.Fehler = kDatFehlerUnvollstaendig;
        v.Pfad = tmp;
    }
    return v;
}

}  // namespace px
