/*
 * Carries the settings of an ASCII import between three forms: a TAsciiMaske, the converter's
 * options with the MD header, and a mask file of one value per line. MaskeAusOptionen brings
 * options into the mask's ranges and list positions, and MaskeInOptionen writes them back.
 * MaskenZeilen and MaskenZeilenAnwenden are the two halves of the file format; a line is known by
 * its position alone, so both must change together. Reading works on a mask that is already
 * filled: what a file lacks or holds unreadably keeps its old value. The last functions settle a
 * mask's file name and list the masks found in two directories.
 */
#include "engines/asciimaske.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "foundation/konfig.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {

namespace {

// A mask file stores the position in this list, not the character, so a changed order would give
// saved masks another separator. The last entry also stands for every separator the list does not
// hold.
constexpr char kTrenner[kAsciiTrennerAnzahl] = {'\t', ' ', 'M', '|', ',', ';', 'X'};
// Minutes by position; saved masks hold the position here too. Position 0 is what unknown widths
// fall back to.
constexpr int kIntervalle[kAsciiIntervalle] = {1, 2, 5, 10, 15, 20, 30};
constexpr const char* kKennungen[kAsciiKoordSysteme] = {"GKK", "ORT", "GEO"};

// A mask line is never meant to be long; a longer one makes no mask.
constexpr std::size_t kMaxMaskenZeile = 1024;

std::string Gekuerzt(std::string_view s, std::size_t n) {
    return std::string(s.substr(0, std::min(n, s.size())));
}

// The number fills ten columns and the comment follows. LiesGanzzahl looks at five characters
// only, sign included, so a value has to fit there: 123456 would come back as 12345.
std::string ZahlZeile(long long v, const char* kommentar) {
    return PadR(std::to_string(v), 10, ' ') + kommentar;
}

// The width of 10 is the field LiesGleitzahl cuts out again; the two must stay equal.
std::string GleitZeile(double v, const char* kommentar) {
    return FloatToStrBreite(10, true, v) + kommentar;
}

// Texts go into the file on one line each, whatever was typed.
std::string TextZeile(std::string_view s) { return CtrlToBlank(s); }

// Only the first five characters count, which keeps the comment behind the number out of the
// conversion. On failure v is left alone, and the callers rely on that to keep a field's old
// value.
bool LiesGanzzahl(const std::string& zeile, int& v) {
    std::int32_t w = 0;
    if (!ValInt(NurGanzzahlZeichen(std::string_view(zeile).substr(0, std::min<std::size_t>(5, zeile.size()))), w))
        return false;
    v = w;
    return true;
}

// A decimal comma is taken too: masks saved on a German desktop by other
// programs, or by hand, hold "0,1".
bool LiesGleitzahl(const std::string& zeile, double& v) {
    double w = 0;
    const std::string_view feld = std::string_view(zeile).substr(0, std::min<std::size_t>(10, zeile.size()));
    if (!ValFloat(KommaZuPunkt(NurZahlZeichen(feld)), w)) return false;
    v = w;
    return true;
}

// The name must be longer than the ending, so a file called just ".msk" is no mask. Case is
// ignored. The cut at 4 goes with an ending of four characters.
bool EndetAufMsk(const std::string& name) {
    if (name.size() <= std::strlen(kMaskenEndung)) return false;
    const std::string ext = name.substr(name.size() - 4);
    return UpperStr(ext) == ".MSK";
}

// Adds to namen and leaves earlier entries in place, so several directories can be gathered into
// one set. The path is joined to the names as it is: verzeichnis must be empty or end in a slash.
// A directory that cannot be opened adds nothing.
void SammleMasken(const std::string& verzeichnis, std::set<std::string>& namen) {
    DIR* d = ::opendir(verzeichnis.empty() ? "." : verzeichnis.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (!EndetAufMsk(name)) continue;
        struct stat st;
        // stat follows links, so a link to a regular file counts as a mask, while a directory
        // named like one is dropped.
        if (::stat((verzeichnis + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        namen.insert(name);
    }
    ::closedir(d);
}

// An empty path stays empty, because it means the current directory; with a slash added it would
// become the root.
std::string MitSchraegstrich(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + '/';
}

}  // namespace

// Only the first character of the text is compared. The loop leaves out the last entry since that
// is the answer for anything else, an empty text included: "#" gives the same index as "X".
int TrennerIndex(std::string_view trenner) {
    if (!trenner.empty())
        for (int i = 0; i < kAsciiTrennerAnzahl - 1; ++i)
            if (trenner.front() == kTrenner[i]) return i;
    return kAsciiTrennerAnzahl - 1;
}

std::string TrennerZeichen(int index) {
    if (index < 0 || index >= kAsciiTrennerAnzahl) index = kAsciiTrennerAnzahl - 1;
    return std::string(1, kTrenner[index]);
}

// A width missing from the list becomes position 0: 10 gives 3, but 60 gives 0, which
// IntervallMinuten turns back into 1 minute.
int IntervallIndex(int minuten) {
    for (int i = 0; i < kAsciiIntervalle; ++i)
        if (kIntervalle[i] == minuten) return i;
    return 0;
}

int IntervallMinuten(int index) {
    return index >= 0 && index < kAsciiIntervalle ? kIntervalle[index] : kIntervalle[0];
}

// The comparison is exact, case included: "GEO" gives 2, "geo" gives 0 and so counts as "GKK".
int KoordIndex(std::string_view kennung) {
    for (int i = 0; i < kAsciiKoordSysteme; ++i)
        if (kennung == kKennungen[i]) return i;
    return 0;
}

std::string KoordKennung(int index) {
    return index >= 0 && index < kAsciiKoordSysteme ? kKennungen[index] : kKennungen[0];
}

// Options may hold any value, the mask may not: numbers are clamped, and choices from a list fall
// back to a fixed entry.
TAsciiMaske MaskeAusOptionen(const TKonvOptionen& opt, const TMD_Kopf& kopf) {
    TAsciiMaske m;
    m.TrennerIndex = TrennerIndex(opt.Trenner);
    m.Startzeile = std::clamp(opt.ErsteDatenzeile, 1, kAsciiStartzeileMax);
    m.TrennerZusammenfassen = opt.TrennerZusammenfassen == 1;
    m.DatumFormat = opt.DatumFormat >= 0 && opt.DatumFormat < kAsciiDatumFormate ? opt.DatumFormat : 0;
    // Columns, positions and lengths count from 1, so 0 or a negative value becomes 1.
    auto spalte = [](int v) { return std::clamp(v, 1, kAsciiSpalteMax); };
    m.DatumSpalte = spalte(opt.DatumSpalte);
    m.ZeitSpalte = spalte(opt.ZeitSpalte);
    m.WertSpalte = spalte(opt.WertSpalte);
    m.DatumPos = spalte(opt.DatumPos);
    m.ZeitPos = spalte(opt.ZeitPos);
    m.WertPos = spalte(opt.WertPos);
    m.DatumLaenge = spalte(opt.DatumLaenge);
    m.ZeitLaenge = spalte(opt.ZeitLaenge);
    m.WertLaenge = spalte(opt.WertLaenge);
    m.Summenwerte = opt.Summenwerte;
    m.AusfallWerte = opt.AusfallWerte;
    // The texts are only shortened here; trimming and the station's padding are done on the way
    // back in MaskeInOptionen.
    m.Station = Gekuerzt(kopf.Station, kAsciiStationLaenge);
    m.Name = Gekuerzt(kopf.Name, kAsciiNameLaenge);
    for (int i = 0; i < 3; ++i) m.Kommentar[i] = Gekuerzt(kopf.Zeilen[i], kAsciiKommentarLaenge);
    m.Faktor = opt.Faktor;
    m.Zeitversatz = std::clamp(opt.Zeitversatz, -kAsciiZeitversatzMax, kAsciiZeitversatzMax);
    // As the engine reads it: only the low byte counts.
    m.Nullsatz = (opt.NullSaetze & 0xFF) != 0;
    m.KoordIndex = KoordIndex(kopf.Kennung);
    m.X = kopf.X;
    m.Y = kopf.Y;
    m.Z = kopf.Z;
    m.IntervallIndex = IntervallIndex(opt.Intervall);
    m.Rundung = opt.SekundenRundung == 1 || opt.SekundenRundung == 2 ? opt.SekundenRundung : 0;
    return m;
}

// Expects a mask whose numbers are in range, as they are copied unclamped; only the list positions
// are caught by their lookup functions. Options and header fields not named here keep their
// values.
void MaskeInOptionen(const TAsciiMaske& m, TKonvOptionen& opt, TMD_Kopf& kopf) {
    // A separator outside the list does not survive the round trip: "#" went in as the last index
    // and comes out as "X".
    opt.Trenner = TrennerZeichen(m.TrennerIndex);
    opt.ErsteDatenzeile = m.Startzeile;
    opt.TrennerZusammenfassen = m.TrennerZusammenfassen ? 1 : 0;
    opt.DatumFormat = m.DatumFormat;
    opt.DatumSpalte = m.DatumSpalte;
    opt.ZeitSpalte = m.ZeitSpalte;
    opt.WertSpalte = m.WertSpalte;
    opt.DatumPos = m.DatumPos;
    opt.ZeitPos = m.ZeitPos;
    opt.WertPos = m.WertPos;
    opt.DatumLaenge = m.DatumLaenge;
    opt.ZeitLaenge = m.ZeitLaenge;
    opt.WertLaenge = m.WertLaenge;
    opt.Summenwerte = m.Summenwerte;
    opt.AusfallWerte = m.AusfallWerte;
    kopf.Station = StationAusEingabe(m.Station);
    kopf.Name = TrimLR(m.Name);
    for (int i = 0; i < 3; ++i) kopf.Zeilen[i] = TrimLR(m.Kommentar[i]);
    kopf.Kennung = KoordKennung(m.KoordIndex);
    kopf.X = m.X;
    kopf.Y = m.Y;
    kopf.Z = m.Z;
    opt.Intervall = IntervallMinuten(m.IntervallIndex);
    opt.NullSaetze = m.Nullsatz ? 1 : 0;
    opt.Faktor = m.Faktor;
    opt.Zeitversatz = m.Zeitversatz;
    // 0, 1 and 2 pass unchanged; any other value becomes 1.
    opt.SekundenRundung = m.Rundung == 0 || m.Rundung == 2 ? m.Rundung : 1;
}

// Trimming comes before padding, otherwise typed blanks would stand where the underscores belong.
// An empty text gives a name of underscores alone.
std::string StationAusEingabe(std::string_view text) {
    return UpperStr(PadR(TrimLR(text), kAsciiStationLaenge, '_'));
}

// A target with an ending of at least two characters in ext stays as typed; a shorter one is
// dropped and ".dat" takes its place.
std::string ZielMitEndung(std::string_view ziel) {
    std::string dir, name, ext;
    SplitDateiName(ziel, dir, name, ext);
    if (ext.size() >= 2) return std::string(ziel);
    return dir + name + ".dat";
}

// The log's name is derived from the source, "d/a.txt" giving "d/a.LOG", so a target must differ
// from both files. True means that it hits one of them.
bool ZielTrifftQuelle(const std::string& quelle, const std::string& ziel) {
    std::string dir, name, ext;
    SplitDateiName(quelle, dir, name, ext);
    const std::string protokoll = dir + name + ".LOG";
    return GleicherPfad(quelle, ziel) || GleicherPfad(protokoll, ziel);
}

// Builds one sentence from two switches; CR is the line break and the umlaut is a Windows-1252
// byte.
std::string AuswahlWarnung(bool ausfall, bool nullsatz) {
    std::string t = ausfall ? "--> Ausfall beachtet wird" : "";
    if (nullsatz) {
        if (!t.empty())
            t += "\r--> und Nullzeilen immer geschrieben werden.\r";
        else
            t = "--> Nullzeilen immer geschrieben werden.\r";
    } else {
        t += ".";
    }
    // With neither switch set, t is just the full stop added above, and the empty result means
    // there is nothing to warn of.
    if (t.size() <= 3) return {};
    return "Sie haben gew\xE4hlt, dass:\r\r" + t + "\r";
}

// The order of these lines is the file format, matched by the case numbers in
// MaskenZeilenAnwenden. A line inserted in the middle would shift all later fields of existing
// masks.
std::vector<std::string> MaskenZeilen(const TAsciiMaske& m) {
    std::vector<std::string> z;
    z.reserve(kAsciiMaskenZeilen);
    z.push_back(ZahlZeile(m.TrennerIndex, "; Trennzeichen zwischen Spalten"));
    z.push_back(ZahlZeile(m.Startzeile, "; Startzeile"));
    z.push_back(ZahlZeile(m.TrennerZusammenfassen ? 1 : 0, "; mehrfache Trennzeichen l\xF6schen"));
    z.push_back(ZahlZeile(m.DatumFormat, "; Aufbau des Datums"));
    z.push_back(ZahlZeile(m.DatumSpalte, "; Spalten Datum"));
    z.push_back(ZahlZeile(m.ZeitSpalte, "; Spalten Zeit"));
    z.push_back(ZahlZeile(m.WertSpalte, "; Spalten Wert"));
    z.push_back(ZahlZeile(m.DatumPos, "; Zeilenpos Datum"));
    z.push_back(ZahlZeile(m.ZeitPos, "; Zeilenpos Zeit"));
    z.push_back(ZahlZeile(m.WertPos, "; Zeilenpos Wert"));
    z.push_back(ZahlZeile(m.DatumLaenge, "; Laenge Datum"));
    z.push_back(ZahlZeile(m.ZeitLaenge, "; Laenge Zeit"));
    z.push_back(ZahlZeile(m.WertLaenge, "; Laenge Wert"));
    z.push_back(ZahlZeile(m.Summenwerte ? 1 : 0, "; N-Werte als Summen"));
    z.push_back(ZahlZeile(m.AusfallWerte ? 1 : 0, "; neg. N-Werte als Ausfall"));
    z.push_back(std::string(35, '-'));
    // Text lines carry no comment, because the reader takes the whole line as the value.
    z.push_back(TextZeile(m.Station));
    z.push_back(TextZeile(m.Name));
    for (const std::string& k : m.Kommentar) z.push_back(TextZeile(k));
    z.push_back(GleitZeile(m.Faktor, "; Multiplikator Werte"));
    z.push_back(ZahlZeile(m.Zeitversatz, "; Zeitkorrektur um.."));
    z.push_back(ZahlZeile(m.Nullsatz ? 1 : 0, "; Dateiformat"));
    z.push_back(ZahlZeile(m.KoordIndex, "; Koordinatensystem"));
    z.push_back(GleitZeile(m.X, "; Koordinaten Rechts"));
    z.push_back(GleitZeile(m.Y, "; Koordinaten Hoch"));
    z.push_back(GleitZeile(m.Z, "; Koordinaten GOK"));
    z.push_back(ZahlZeile(m.IntervallIndex, "; Zeitintervall"));
    z.push_back(ZahlZeile(m.Rundung, "; Rundung der Zeitangabe"));
    return z;
}

// Lines beyond the known number are ignored, and fields of missing lines stay as they were.
void MaskenZeilenAnwenden(const std::vector<std::string>& zeilen, TAsciiMaske& m) {
    const std::size_t n = std::min<std::size_t>(zeilen.size(), kAsciiMaskenZeilen);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& z = zeilen[i];
        const int nr = static_cast<int>(i) + 1;
        int v = 0;
        double d = 0;
        // An index is taken only when its list has that item.
        auto index = [&](int& feld, int anzahl) {
            if (LiesGanzzahl(z, v) && v >= 0 && v < anzahl) feld = v;
        };
        auto zahl = [&](int& feld, int von, int bis) {
            if (LiesGanzzahl(z, v)) feld = std::clamp(v, von, bis);
        };
        auto schalter = [&](bool& feld) {
            // Any readable number other than 1 switches off; an unreadable line changes nothing.
            if (LiesGanzzahl(z, v)) feld = v == 1;
        };
        auto gleit = [&](double& feld) {
            if (LiesGleitzahl(z, d)) feld = d;
        };
        // Text has no unreadable form, so an empty line clears the field.
        auto text = [&](std::string& feld, std::size_t laenge) { feld = Gekuerzt(TrimLR(z), laenge); };
        switch (nr) {
            case 1: index(m.TrennerIndex, kAsciiTrennerAnzahl); break;
            case 2: zahl(m.Startzeile, 1, kAsciiStartzeileMax); break;
            case 3: schalter(m.TrennerZusammenfassen); break;
            case 4: index(m.DatumFormat, kAsciiDatumFormate); break;
            case 5: zahl(m.DatumSpalte, 1, kAsciiSpalteMax); break;
            case 6: zahl(m.ZeitSpalte, 1, kAsciiSpalteMax); break;
            case 7: zahl(m.WertSpalte, 1, kAsciiSpalteMax); break;
            case 8: zahl(m.DatumPos, 1, kAsciiSpalteMax); break;
            case 9: zahl(m.ZeitPos, 1, kAsciiSpalteMax); break;
            case 10: zahl(m.WertPos, 1, kAsciiSpalteMax); break;
            case 11: zahl(m.DatumLaenge, 1, kAsciiSpalteMax); break;
            case 12: zahl(m.ZeitLaenge, 1, kAsciiSpalteMax); break;
            case 13: zahl(m.WertLaenge, 1, kAsciiSpalteMax); break;
            case 14: schalter(m.Summenwerte); break;
            case 15: schalter(m.AusfallWerte); break;
            case 16: break;   // the dashed separator line
            case 17: text(m.Station, kAsciiStationLaenge); break;
            case 18: text(m.Name, kAsciiNameLaenge); break;
            case 19:
            case 20:
            case 21: text(m.Kommentar[nr - 19], kAsciiKommentarLaenge); break;
            case 22: gleit(m.Faktor); break;
            case 23: zahl(m.Zeitversatz, -kAsciiZeitversatzMax, kAsciiZeitversatzMax); break;
            case 24: schalter(m.Nullsatz); break;
            case 25: index(m.KoordIndex, kAsciiKoordSysteme); break;
            case 26: gleit(m.X); break;
            case 27: gleit(m.Y); break;
            case 28: gleit(m.Z); break;
            case 29: index(m.IntervallIndex, kAsciiIntervalle); break;
            case 30:
                // A readable number other than 1 or 2 resets the rounding to 0 instead of keeping
                // the old value.
                if (LiesGanzzahl(z, v)) m.Rundung = v == 1 || v == 2 ? v : 0;
                break;
            default: break;
        }
    }
}

// m is touched only after all lines are read, so a false result leaves it unchanged. An empty file
// returns true and changes nothing.
bool LiesMaske(const std::string& pfad, TAsciiMaske& m) {
    TextReader r;
    if (!r.Open(pfad)) return false;
    r.SetMaxLineLength(kMaxMaskenZeile);
    std::vector<std::string> zeilen;
    std::string z;
    // The count is tested first, so nothing is read past the last mask line.
    while (zeilen.size() < kAsciiMaskenZeilen && r.ReadLine(z)) {
        // No mask has such a line: the file is none, and its rest is not read.
        if (r.LineTooLong()) return false;
        zeilen.push_back(z);
    }
    MaskenZeilenAnwenden(zeilen, m);
    return true;
}

bool SchreibeMaske(const std::string& pfad, const TAsciiMaske& m) {
    // An old mask of the name stays whole until the new one is.
    TextWriter w;
    if (!w.Create(pfad)) return false;
    for (const std::string& z : MaskenZeilen(m)) w.WriteLine(z);
    // The results of single lines are not looked at; success is what Close reports.
    return w.Close();
}

// Reduces the input to a bare name and replaces its ending by the mask's own: "a/b.txt" becomes
// "b" with kMaskenEndung. An empty result means the name is refused.
std::string MaskenDateiName(std::string_view eingabe) {
    const std::string datei = DateiName(TrimLR(eingabe));
    std::string dir, name, ext;
    SplitDateiName(datei, dir, name, ext);
    // Catches an empty name as well as one of dots and blanks alone.
    if (name.find_first_not_of(". ") == std::string::npos) return {};
    for (char c : name) {
        // As a signed char, an umlaut's byte would be negative and fall under the test for control
        // characters. That test also has to precede strchr, which finds a zero byte at the end of
        // its list.
        const auto u = static_cast<unsigned char>(c);
        // Characters other systems refuse in names keep a mask portable.
        if (u < 32 || u == 127 || std::strchr("\\:*?\"<>|", c)) return {};
    }
    return name + kMaskenEndung;
}

std::string MaskenVerzeichnis(const std::string& programmPfad) {
    return KonfigVerzeichnis(programmPfad);
}

std::string MaskenPfad(const std::string& programmPfad, const std::string& name) {
    return KonfigLesePfad(programmPfad, name);
}

// A name present in both directories appears once. The set orders by bytes, so "B.msk" comes
// before "a.msk". The entries are bare names; MaskenPfad turns one into a path.
std::vector<std::string> MaskenListe(const std::string& programmPfad) {
    std::set<std::string> namen;
    SammleMasken(MaskenVerzeichnis(programmPfad), namen);
    SammleMasken(MitSchraegstrich(programmPfad), namen);
    return {namen.begin(), namen.end()};
}

}  // namespace px
