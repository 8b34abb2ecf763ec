#include "foundation/konfig.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/programm.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {

namespace {

// Comments of value lines 1..31, Windows-1252 ("\xFC" is the "ü").
constexpr const char* kKommentar[32] = {
    nullptr,
    "; letzter Tag f\xFCr Konvertierung",
    "; letztes Jahr f\xFCr Konvertierung",
    "; akt. Datum beim Start der Konvertierung",
    "; ZeitIntervall f\xFCr Grafik [min]",
    "; Pause zwischen zwei Regenereignissen [min]",
    "; Startzeile der Datenzeilen",
    "; Trennzeichen zwischen Spaltentext",
    "; mehrere Trennzeichen als eins behandeln",
    "; Dezimaltrennzeichen",
    "; Position des Wertes in ASCII-Datei",
    "; Laenge des Wertes in ASCII-Datei",
    "; Position des Datums in ASCII-Datei",
    "; Laenge des Datums in ASCII-Datei",
    "; Position der Zeit in ASCII-Datei",
    "; Laenge der Zeit in ASCII-Datei",
    "; Spaltennummer der Wertangabe in ASCII-Datei",
    "; Spaltennummer der Datumsangabe in ASCII-Datei",
    "; Spaltennummer der Zeitangabe in ASCII-Datei",
    "; lineare Niederschlagsaufteilung bis .. [min]",
    "; Format des Datums",
    "; Faktor f\xFCr N-Wert",
    "; N-Werte als Summen",
    "; Vorgabe Intervallbreite [min]",
    "; Vorgabe Nullsaetze ausschreiben",
    "; Vorgabe Koordinatensystem 0:GKK, 1:ORT, 2:GEO",
    "; MD-Startzeile immer schreiben",
    "; Ausfall vor Ausfallkennung ab letztem N-Wert",
    "; Ausfall nach Ausfallkennung bis naechsten N-Wert",
    "; neg. N-Werte als Ausfall",
    "; on DPI&Pixel-change 0:(-); 1:Font(+),Window(+); 2:Font(+); 3:Window(+); 4:Font(-); "
    "5:Font(-),Window(+);",
    "; Rundung der Zeitangabe",
};

constexpr const char* kVerzeichnisse = "[VERZEICHNISSE]";
constexpr const char* kDateien = "[DATEIEN]";

// A settings file has short lines; a file without line ends must not fill
// the memory.
constexpr std::size_t kMaxZeile = 1 << 16;

std::string* const kPfade[8] = {&PfadDAT, &PfadXLN, &PfadTAB, &PfadTXT,
                                &PfadMD,  &PfadSM,  &PfadED,  &PfadBIN};

std::string MitSchraegstrich(const std::string& dir) {
    return dir.empty() || dir.back() == '/' ? dir : dir + '/';
}

// ---------------------------------------------------------------- writing

// Lines 1-5: the value left-aligned in five columns, five blanks, comment.
std::string FormA(std::int32_t wert, int zeile) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%-5d%5s", static_cast<int>(wert), " ");
    return buf + std::string(kKommentar[zeile]);
}

// Lines 6-31: the value text padded to ten columns, comment.
std::string FormB(const std::string& wert, int zeile) {
    return PadR(wert, 10, ' ') + kKommentar[zeile];
}

std::string Zahl(std::int32_t wert, int breite = 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*d", breite, static_cast<int>(wert));
    return buf;
}

std::string Flag(bool b) { return b ? "1" : "0"; }

// Each separator character as its code in three digits: TAB gives "009".
std::string TrennerCodes(const std::string& trenner) {
    std::string r;
    for (std::size_t i = 0; i < trenner.size() && i < 2; ++i) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%03d", static_cast<unsigned char>(trenner[i]));
        r += buf;
    }
    return r;
}

// Fixed point with five decimals right-aligned in nine columns, always with
// "." whatever the user's locale.
std::string FaktorText(double f) { return FloatToStrFix(f, 5, 9); }

void SchreibeKonfig(TextWriter& w) {
    const TKonvOptionen& o = KonvOptionen;
    const TGrafikDatenRec& g = GrafikDaten;
    w.WriteLine(FormA(LetzteTageszahl, 1));
    w.WriteLine(FormA(LetztesJahr, 2));
    w.WriteLine(FormA(AktDatumBeimStart, 3));
    w.WriteLine(FormA(g.Intervallbreite, 4));
    w.WriteLine(FormA(g.Regenpause, 5));
    w.WriteLine(FormB(Zahl(o.ErsteDatenzeile, 5), 6));
    w.WriteLine(FormB(TrennerCodes(o.Trenner), 7));
    w.WriteLine(FormB(Zahl(o.TrennerZusammenfassen), 8));
    w.WriteLine(FormB(Zahl(o.Dezimalkomma), 9));
    w.WriteLine(FormB(Zahl(o.WertPos, 3), 10));
    w.WriteLine(FormB(Zahl(o.WertLaenge, 3), 11));
    w.WriteLine(FormB(Zahl(o.DatumPos, 3), 12));
    w.WriteLine(FormB(Zahl(o.DatumLaenge, 3), 13));
    w.WriteLine(FormB(Zahl(o.ZeitPos, 3), 14));
    w.WriteLine(FormB(Zahl(o.ZeitLaenge, 3), 15));
    w.WriteLine(FormB(Zahl(o.WertSpalte, 3), 16));
    w.WriteLine(FormB(Zahl(o.DatumSpalte, 3), 17));
    w.WriteLine(FormB(Zahl(o.ZeitSpalte, 3), 18));
    w.WriteLine(FormB(Zahl(o.NAufteilungBis, 4), 19));
    w.WriteLine(FormB(Zahl(o.DatumFormat), 20));
    w.WriteLine(FormB(FaktorText(o.Faktor), 21));
    w.WriteLine(FormB(Flag(o.Summenwerte), 22));
    w.WriteLine(FormB(Zahl(o.Intervall), 23));
    w.WriteLine(FormB(Zahl(o.NullSaetze), 24));
    w.WriteLine(FormB(Zahl(o.KoordSystemIndex), 25));
    w.WriteLine(FormB(Flag(o.StartZeileImmer), 26));
    w.WriteLine(FormB(Flag(o.AusfallVorKennung), 27));
    w.WriteLine(FormB(Flag(o.AusfallNachKennung), 28));
    w.WriteLine(FormB(Flag(o.AusfallWerte), 29));
    w.WriteLine(FormB(Zahl(DPIModus), 30));
    w.WriteLine(FormB(Zahl(o.SekundenRundung), 31));
    // A line break inside a name would shift every later line of the file.
    w.WriteLine(kVerzeichnisse);
    for (const std::string* p : kPfade) w.WriteLine(p->empty() ? " " : CtrlToBlank(*p));
    w.WriteLine(kDateien);
    for (const std::string& d : g.Datei) w.WriteLine(CtrlToBlank(d));
}

// ---------------------------------------------------------------- reading

// Reads line by line and remembers the line read last, which the guards and
// the section searches look at. A line longer than kMaxZeile ends the file
// like its end: no settings line is that long, and its rest (gigabytes of a
// file without line ends) is never read.
struct Leser {
    TextReader r;
    std::string zeile;
    bool zuLang = false;

    bool Lies() {
        std::string z;
        if (zuLang || !r.ReadLine(z)) return false;
        zuLang = r.LineTooLong();
        if (zuLang) return false;
        zeile = std::move(z);
        return true;
    }
};

bool BeginntMitKlammer(std::string_view z) { return !z.empty() && z.front() == '['; }

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// Columns von..von+anzahl-1 (0-based start), shorter when the line is.
std::string_view Spalten(std::string_view z, std::size_t von, std::size_t anzahl) {
    if (von >= z.size()) return {};
    return z.substr(von, anzahl);
}

// A directory line: path characters only, with "/" at the end. Bytes above
// 127 all stay: names are held in the file system's encoding, and the
// Windows-1252 path filter would strip UTF-8 umlauts down to nothing.
std::string VerzeichnisAusZeile(std::string_view zeile) {
    std::string r;
    for (char c : zeile)
        if (static_cast<unsigned char>(c) > 127 || !NurPfadZeichen({&c, 1}, true).empty()) r += c;
    // Trimmed after the filter: a dropped character must not leave a blank
    // that the next load would trim away.
    r = TrimLR(r);
    if (!r.empty() && r.back() != '/') r += '/';
    return r;
}

enum class Filter { Blanks, Ziffern };

// The integer in columns 1..spalten, or nothing when it does not convert,
// lies outside min..max, or runs on past its columns: a number too wide for
// them would otherwise come back as its first digits.
std::optional<std::int32_t> GanzzahlFeld(std::string_view z, std::size_t spalten, Filter filter,
                                         std::int32_t min, std::int32_t max) {
    const std::string_view feld = Spalten(z, 0, spalten);
    if (z.size() > spalten && IstZiffer(z[spalten]) && !feld.empty() && IstZiffer(feld.back()))
        return std::nullopt;
    const std::string t = filter == Filter::Blanks ? DelBlanks(feld) : NurGanzzahlZeichen(feld);
    std::int32_t v = 0;
    if (!ValInt(t, v) || v < min || v > max) return std::nullopt;
    return v;
}

// Line 7: up to two character codes of three columns each. Codes that name
// no usable character (0, beyond 255) leave the separator as it was.
void LiesTrenner(std::string_view z, std::string& trenner) {
    const std::string c1 = DelBlanks(Spalten(z, 0, 3));
    const std::string c2 = DelBlanks(Spalten(z, 3, 3));
    if (c1.empty()) return;
    auto gueltig = [](std::int32_t c) { return c >= 1 && c <= 255; };
    std::int32_t a = 0, b = 0;
    ValInt(c1, a);   // errors unchecked here: a partly readable code counts
    if (!gueltig(a)) return;
    std::string t(1, static_cast<char>(a));
    if (!c2.empty()) {
        ValInt(c2, b);
        if (!gueltig(b)) return;
        t += static_cast<char>(b);
    }
    trenner = t;
}

// Lines 1..31 other than 7 and 21: columns, filter, allowed range and target.
struct Feld {
    std::size_t spalten;
    Filter filter;
    std::int32_t min, max;
    std::int32_t* zahl;
    bool* flag;
    char kennung;   // the letter that column 13 must hold, or 0
};

constexpr std::int32_t kU16 = 65535;

}  // namespace

std::string KonfigVerzeichnis(const std::string& programmPfad) {
    const std::string dir = MitSchraegstrich(programmPfad);
    const std::string pruef = dir.empty() ? "." : dir;
    struct stat st;
    if (::stat(pruef.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
        ::access(pruef.c_str(), W_OK | X_OK) == 0 &&
        ::lstat((dir + kBuildMarke).c_str(), &st) != 0)
        return dir;

    std::string basis;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {   // a relative value is to be ignored
        basis = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home && home[0] != '\0') {
            basis = home;
        } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
            basis = pw->pw_dir;
        }
        if (!basis.empty()) basis = MitSchraegstrich(basis) + ".config";
    }
    if (basis.empty()) return dir;
    return MitSchraegstrich(basis) + "regendaten/";
}

std::string KonfigLesePfad(const std::string& programmPfad, const std::string& dateiName) {
    const std::string eigen = KonfigVerzeichnis(programmPfad) + dateiName;
    if (DateiExists(eigen)) return eigen;
    return MitSchraegstrich(programmPfad) + dateiName;
}

bool VerzeichnisAnlegen(const std::string& verzeichnis) {
    if (verzeichnis.empty()) return true;
    // Every level from the top down; levels that exist are passed over.
    for (std::size_t pos = verzeichnis.find('/', 1); ; pos = verzeichnis.find('/', pos + 1)) {
        const std::string teil = verzeichnis.substr(0, pos);
        if (!teil.empty() && ::mkdir(teil.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (pos == std::string::npos) break;
    }
    struct stat st;
    return ::stat(verzeichnis.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool KonfLoadDatei(const std::string& pfad) {
    Leser l;
    if (!l.r.Open(pfad)) return false;
    l.r.SetMaxLineLength(kMaxZeile);

    TKonvOptionen& o = KonvOptionen;
    TGrafikDatenRec& g = GrafikDaten;
    const auto B = Filter::Blanks;
    const auto Z = Filter::Ziffern;
    // Ranges are those of the fields and of the dialogs that set them, so a
    // hand-edited value never reaches a lookup it does not fit.
    const Feld felder[32] = {
        {},
        {5, B, 0, kU16, &LetzteTageszahl, nullptr, 0},
        {5, B, 0, kU16, &LetztesJahr, nullptr, 0},
        {5, B, 0, kU16, &AktDatumBeimStart, nullptr, 'a'},
        {5, B, 1, 6000000, &g.Intervallbreite, nullptr, 'Z'},
        {5, B, 1, 6000000, &g.Regenpause, nullptr, 0},
        {7, B, 0, kU16, &o.ErsteDatenzeile, nullptr, 0},
        {},   // line 7: separator
        {2, B, 0, 1, &o.TrennerZusammenfassen, nullptr, 0},
        {5, B, 0, 1, &o.Dezimalkomma, nullptr, 0},
        {5, B, 0, kU16, &o.WertPos, nullptr, 0},
        {5, B, 0, kU16, &o.WertLaenge, nullptr, 0},
        {5, B, 0, kU16, &o.DatumPos, nullptr, 0},
        {5, B, 0, kU16, &o.DatumLaenge, nullptr, 0},
        {5, B, 0, kU16, &o.ZeitPos, nullptr, 0},
        {5, B, 0, kU16, &o.ZeitLaenge, nullptr, 0},
        {5, B, 0, kU16, &o.WertSpalte, nullptr, 0},
        {5, B, 0, kU16, &o.DatumSpalte, nullptr, 0},
        {5, B, 0, kU16, &o.ZeitSpalte, nullptr, 0},
        {5, B, 1, 300, &o.NAufteilungBis, nullptr, 0},
        {3, Z, 0, 13, &o.DatumFormat, nullptr, 0},
        {},   // line 21: factor
        {5, Z, INT32_MIN, INT32_MAX, nullptr, &o.Summenwerte, 0},
        {5, Z, 0, kU16, &o.Intervall, nullptr, 0},
        {5, Z, 0, kU16, &o.NullSaetze, nullptr, 0},
        {5, Z, 0, 2, &o.KoordSystemIndex, nullptr, 0},
        {5, Z, INT32_MIN, INT32_MAX, nullptr, &o.StartZeileImmer, 0},
        {5, Z, INT32_MIN, INT32_MAX, nullptr, &o.AusfallVorKennung, 0},
        {5, Z, INT32_MIN, INT32_MAX, nullptr, &o.AusfallNachKennung, 0},
        {5, Z, INT32_MIN, INT32_MAX, nullptr, &o.AusfallWerte, 0},
        {5, Z, 0, 255, &DPIModus, nullptr, 0},
        {5, Z, 0, 2, &o.SekundenRundung, nullptr, 0},
    };

    for (int nr = 1; nr <= 31; ++nr) {
        // The last three lines came later: in an older file the directory
        // section stands in their place and must not be taken for them.
        const bool geschuetzt = nr >= 29;
        if (geschuetzt && BeginntMitKlammer(l.zeile)) continue;
        if (!l.Lies()) break;   // end of file: this and every later value stay
        if (geschuetzt && BeginntMitKlammer(l.zeile)) continue;

        const std::string_view z = l.zeile;
        if (nr == 7) {
            LiesTrenner(z, o.Trenner);
            continue;
        }
        if (nr == 21) {
            double f = 0;
            if (ValFloat(NurZahlZeichen(Spalten(z, 0, 10)), f)) o.Faktor = f;
            continue;
        }
        const Feld& f = felder[nr];
        if (f.kennung && (z.size() < 13 || z[12] != f.kennung)) continue;
        const auto v = GanzzahlFeld(z, f.spalten, f.filter, f.min, f.max);
        if (!v) continue;
        if (f.zahl)
            *f.zahl = *v;
        else
            *f.flag = *v != 0;
    }

    // The first four characters of the line read last, blanks removed, are
    // those of a section header.
    auto istAbschnitt = [&l](std::string_view kopf) {
        return DelBlanks(l.zeile).substr(0, 4) == kopf;
    };
    // Skips to the section with that header, or to the end of the file; true
    // when the line so reached opens a section.
    auto sucheAbschnitt = [&l, &istAbschnitt](std::string_view kopf) {
        while (!istAbschnitt(kopf))
            if (!l.Lies()) break;
        return BeginntMitKlammer(l.zeile);
    };

    if (sucheAbschnitt("[VER")) {
        for (std::string* pfad : kPfade) {
            if (!l.Lies()) break;
            // Fewer directory lines than expected: the next section is no directory.
            if (istAbschnitt("[DAT")) break;
            // A directory that would read back as a section header is no directory.
            const std::string v = VerzeichnisAusZeile(l.zeile);
            if (!v.empty() && !BeginntMitKlammer(v)) *pfad = v;
        }
    }

    if (sucheAbschnitt("[DAT")) {
        // Names stay as written: the file system tells upper from lower case.
        for (std::string& datei : g.Datei) {
            if (!l.Lies()) break;
            const std::string t = TrimLR(l.zeile);
            datei = !t.empty() && DateiExists(t) ? t : "*.*";
        }
    }
    return true;
}

bool KonfSaveDatei(const std::string& pfad) {
    // The writer refuses a read-only file, keeps a link a link and the mode,
    // and leaves the old file whole when the new one cannot be written.
    TextWriter w;
    if (!w.Create(pfad, true)) return false;
    SchreibeKonfig(w);
    return w.Close();
}

void KonfLoad() { KonfLoadDatei(KonfigLesePfad(ProgrammPfad, kKonfigDateiName)); }

bool KonfSave() {
    const std::string dir = KonfigVerzeichnis(ProgrammPfad);
    if (!VerzeichnisAnlegen(dir)) return false;
    return KonfSaveDatei(dir + kKonfigDateiName);
}

}  // namespace px
