/*
 * Generates the input files of the benchmark from a reproducible random rain model and keeps them
 * for later runs. A stamp beside the data names the generator and records size and figures; if it
 * does not match, the data are written again and stamped last. Most files go to a temporary name
 * first, while the yearly MD files are cut from the finished 30-year file and written in place.
 * Lines, values and the sum in hundredths are gathered in TEingabe during writing, so results can
 * be checked against them. Generators that start from the same model share one random sequence, so
 * an added or dropped draw changes the rain that follows.
 */
#include "eingaben.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "foundation/mdwriter.h"
#include "foundation/smzeile.h"
#include "foundation/textfile.h"

namespace px::bench {

namespace {

// Raise the number when a generator changes what it writes: older files are
// then made anew instead of being measured under a new name.
constexpr const char* kAsciiKennung = "ascii-10j-1min-v2";
constexpr const char* kMDKennung = "md-30j-1min-v1";
// The yearly set recognises its source only by size. If the MD generator changes its content at
// equal length, this name has to be raised as well.
constexpr const char* kJahreKennung = "md-30j-jahre-v1";
constexpr const char* kEinzeiligKennung = "binmd-einzeilig-v1";
constexpr const char* kDatKennung = "dat-10j-1min-v1";
// The SMUSI file repeats the MD generator's draws, so a change to that loop concerns both names.
constexpr const char* kSMKennung = "sm-30j-stunden-v1";
constexpr const char* kZrxKennung = "zrx-10j-5min-v1";

constexpr const char* kEDKennung = "ed-10j-v1";

// Must not be zero, or the generator would return zeros for good. A new seed changes the content
// of every file here, so the names above must be raised with it.
constexpr std::uint64_t kSaat = 88172645463325252ull;

std::string StempelPfad(const std::string& pfad) { return pfad + ".ok"; }

// True when the stamp names this generator and the file has the size the
// stamp records; then e gets the recorded figures.
bool LiesStempel(const std::string& kennung, TEingabe& e) {
    // A missing stamp simply fails the first extraction. Reading goes into s, so e keeps its path
    // and its zeroed figures when the answer is false.
    std::ifstream in(StempelPfad(e.Pfad));
    std::string k;
    TEingabe s;
    if (!(in >> k >> s.Bytes >> s.Zeilen >> s.Werte >> s.SummeHundertstel) || k != kennung)
        return false;
    std::error_code ec;
    const auto groesse = std::filesystem::file_size(e.Pfad, ec);
    // The size exposes a truncated or replaced file; an edit that keeps the length goes unnoticed.
    if (ec || groesse != s.Bytes) return false;
    s.Pfad = e.Pfad;
    e = s;
    return true;
}

bool SchreibeStempel(const std::string& kennung, const TEingabe& e) {
    std::ofstream out(StempelPfad(e.Pfad), std::ios::trunc);
    out << kennung << ' ' << e.Bytes << ' ' << e.Zeilen << ' ' << e.Werte << ' '
        << e.SummeHundertstel << '\n';
    // Buffered data may fail only when flushed, so the state is asked after closing.
    out.close();
    return !out.fail();
}

// Puts the complete temporary file in place and records it.
bool Abschliessen(const std::string& kennung, const std::string& tmp, TEingabe& e,
                  std::string& fehler) {
    // The stamp comes last, when the data already carry their final name. The size is taken from
    // the renamed file, because LiesStempel compares against that one.
    std::error_code ec;
    std::filesystem::rename(tmp, e.Pfad, ec);
    if (!ec) e.Bytes = std::filesystem::file_size(e.Pfad, ec);
    if (ec) {
        fehler = e.Pfad + ": " + ec.message();
        // This call overwrites ec, so the message has to be built before it.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    if (!SchreibeStempel(kennung, e)) {
        fehler = "cannot write " + StempelPfad(e.Pfad);
        return false;
    }
    return true;
}

// Drops the old stamp first, so a run cut short never leaves a stamp that
// vouches for a half-written file; the data go to tmp.
bool BeginneErzeugung(const std::string& pfad, const std::string& tmp, TextWriter& w,
                      std::string& fehler) {
    std::printf("generating %s ...\n", pfad.c_str());
    // Flushed so that the message shows before the long write begins, even when stdout is
    // buffered.
    std::fflush(stdout);
    std::error_code ec;
    std::filesystem::remove(StempelPfad(pfad), ec);
    if (w.Create(tmp)) return true;
    fehler = "cannot create " + tmp;
    return false;
}

// Expects 0 to 99; larger or negative values would give characters that are not digits.
inline void Zwei(char* p, int v) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
}

// v >= 0 right-aligned in breite characters (cut to its last digits).
void Rechts(char* p, int breite, int v) {
    for (int i = breite - 1; i >= 0; --i) {
        // In width 4, 37 becomes two blanks and 37, and 0 becomes three blanks and 0. 105 keeps
        // its inner zero because v is still 10 at that point.
        p[i] = v > 0 || i == breite - 1 ? static_cast<char>('0' + v % 10) : ' ';
        v /= 10;
    }
}

}  // namespace

std::uint32_t TRegenModell::Zufall() {
    zustand_ ^= zustand_ << 13;
    zustand_ ^= zustand_ >> 7;
    zustand_ ^= zustand_ << 17;
    return static_cast<std::uint32_t>(zustand_ >> 32);
}

// The number of draws varies: a dry minute takes one, the start of a shower adds one for its
// length, and a wet minute takes one or two. Two models stay in step only if they are called in
// exactly the same pattern.
int TRegenModell::Naechster() {
    if (restMinuten_ == 0 && Zufall() % p_.StartKehrwert == 0)
        restMinuten_ = p_.DauerMin + Zufall() % p_.DauerSpanne;
    if (restMinuten_ == 0) return 0;
    // The minute that starts a shower already counts as its first. A dry minute within a shower
    // uses up its length as well.
    --restMinuten_;
    if (p_.TrockeneMinuten && Zufall() % 3 == 0) return 0;
    return static_cast<int>(Zufall() % p_.WertSpanne);
}

// Each call returns a fresh model at the seed, so files made from the same model carry the same
// rain. Here showers last 20 to 219 minutes with 0 to 59 hundredths a minute; the 30-year model
// has 30 to 329 minutes and 0 to 39 hundredths.
TRegenModell ZehnJahresRegen() { return TRegenModell({kSaat, 3000, 20, 200, 60, false}); }
TRegenModell DreissigJahresRegen() { return TRegenModell({kSaat, 5000, 30, 300, 40, true}); }

void NaechsteMinute(TDatumZeit& t) {
    if (++t.Minute < 60) return;
    t.Minute = 0;
    if (++t.Stunde < 24) return;
    t.Stunde = 0;
    IncTag(t);
}

bool BereiteAsciiVor(const std::string& verzeichnis, TEingabe& e, std::string& fehler) {
    // The path must be set before LiesStempel, which derives the stamp's name from it; the zeroed
    // figures are counted up while writing.
    e = TEingabe{};
    e.Pfad = verzeichnis + "/ascii_10j_1min.txt";
    if (LiesStempel(kAsciiKennung, e)) return true;

    const std::string tmp = e.Pfad + ".tmp";
    TextWriter w;
    if (!BeginneErzeugung(e.Pfad, tmp, w, fehler)) return false;
    std::error_code ec;
    TRegenModell regen = ZehnJahresRegen();
    TDatumZeit t = kZehnJahreAnfang;
    // 'dd.mm.yyyy;hh:mm;v.vv', amounts below 10 mm, so every line has 21 characters
    char z[21] = {'0', '0', '.', '0', '0', '.', '0', '0', '0', '0', ';',
                  '0', '0', ':', '0', '0', ';', '0', '.', '0', '0'};
    // The year is tested before the minute advances, so the last line is stamped 00:00 on 1
    // January of the end year. A write failure ends the loop early and is reported at Close.
    while (t.Jahr < kZehnJahreEndeJahr && w.Ok()) {
        const int v = regen.Naechster();
        NaechsteMinute(t);   // an amount is stamped at the end of its minute
        Zwei(z, t.Tag);
        Zwei(z + 3, t.Monat);
        Zwei(z + 6, t.Jahr / 100);
        Zwei(z + 8, t.Jahr % 100);
        Zwei(z + 11, t.Stunde);
        Zwei(z + 14, t.Minute);
        // One digit before the point is enough because v stays below 60: 47 gives 0.47. A model
        // with values of 1000 or more would break the fixed line length.
        z[17] = static_cast<char>('0' + v / 100);
        Zwei(z + 19, v % 100);
        w.WriteLine(std::string_view(z, sizeof z));
        e.SummeHundertstel += v;
        ++e.Zeilen;
    }
    e.Werte = e.Zeilen;
    if (!w.Close()) {
        fehler = "cannot write " + tmp;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return Abschliessen(kAsciiKennung, tmp, e, fehler);
}

bool BereiteMDVor(const std::string& verzeichnis, TEingabe& e, std::string& fehler) {
    e = TEingabe{};
    e.Pfad = verzeichnis + "/md_30j_1min.md";
    if (LiesStempel(kMDKennung, e)) return true;

    const std::string tmp = e.Pfad + ".tmp";
    TextWriter w;
    if (!BeginneErzeugung(e.Pfad, tmp, w, fehler)) return false;
    std::error_code ec;
    // Every line written, zero lines too: the largest form of such a file.
    TMDMemo m;
    m.NullSaetze = true;
    m.QuellIntervall = 1;
    m.ZielIntervall = 1;
    m.Aufloesung = 100;
    m.Anfang = kDreissigJahreAnfang;
    m.Ende = kDreissigJahreEnde;
    m.Station = "BNCH";
    m.Name = "Benchmark 30 Jahre 1 Minute";
    m.Kennung = "GKK";
    m.X = 3500.0;
    m.Y = 5800.0;
    m.Z = 100.0;
    m.Zeilen[0] = "erzeugt von regen_bench";

    double wert = 0.0;
    // The second argument selects the step: 1 opens the file, 2 passes one value, 4 begins an
    // outage and 3 ends the period. The same m goes through all the calls.
    int err = WriteMD(w, 1, TDatumZeit{}, wert, m);
    TRegenModell regen = DreissigJahresRegen();
    TDatumZeit t = kDreissigJahreAnfang;   // start of the next minute
    bool ausfall = false;
    while (err == 0 && IsFrueher(t, kDreissigJahreEnde)) {
        // One draw a day, at midnight only. BereiteSMVor has to draw at the same point, or the two
        // files would no longer hold the same rain.
        if (t.Stunde == 0 && t.Minute == 0 && regen.Zufall() % 400 == 0) {
            // an outage day now and then; the next value ends it
            if (!ausfall) err = WriteMD(w, 4, t, wert, m);
            // Outage days in a row share one record; the next value clears the flag.
            ausfall = true;
            IncTag(t);
            // The missing minutes count as values although no value is written for them, so Werte
            // covers the whole period.
            e.Werte += 1440;
            continue;
        }
        const int v = regen.Naechster();
        NaechsteMinute(t);
        wert = v / 100.0;
        err = WriteMD(w, 2, t, wert, m);
        // Summed as a whole number, so the expected total carries no rounding from the division
        // above.
        e.SummeHundertstel += v;
        ++e.Werte;
        ausfall = false;
    }
    wert = 0.0;
    if (err == 0) err = WriteMD(w, 3, kDreissigJahreEnde, wert, m);
    // Close stands first so that the file is closed even when err is already set.
    if (!w.Close() || err != 0) {
        fehler = "cannot write " + tmp + " (error " + std::to_string(err) + ")";
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return Abschliessen(kMDKennung, tmp, e, fehler);
}

// Needs md to be prepared already: its path is read and its size goes into the stamp. The order of
// dateien is the order of the years.
bool BereiteMDJahreVor(const std::string& verzeichnis, const TEingabe& md,
                       std::vector<std::string>& dateien, std::string& fehler) {
    dateien.clear();
    const std::string dir = verzeichnis + "/md_jahre";
    for (int j = kDreissigJahreAnfang.Jahr; j < kDreissigJahreEnde.Jahr; ++j)
        dateien.push_back(dir + "/md_" + std::to_string(j) + ".md");
    // One stamp for the set: the source's figures and the sum of the sizes.
    TEingabe stempel;
    // No file of this name is written; the path only gives the common stamp its name.
    stempel.Pfad = dir + "/alle";
    {
        std::ifstream in(StempelPfad(stempel.Pfad));
        std::string k;
        std::uint64_t bytes = 0, quelle = 0;
        if (in >> k >> bytes >> quelle && k == kJahreKennung && quelle == md.Bytes) {
            std::uint64_t summe = 0;
            std::error_code ec;
            // For a missing file file_size returns the largest possible value, so the sum misses
            // the recorded one even if a later call clears ec.
            for (const auto& d : dateien) summe += std::filesystem::file_size(d, ec);
            if (!ec && summe == bytes) return true;
        }
    }
    std::printf("generating %s/md_*.md ...\n", dir.c_str());
    std::fflush(stdout);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The yearly files are written under their final names, so the old stamp must go before the
    // first of them is touched.
    std::filesystem::remove(StempelPfad(stempel.Pfad), ec);

    TextReader r(md.Pfad);
    std::string z1, z2, kommentar, z;
    if (!r.ReadLine(z1) || !r.ReadLine(z2) || !r.ReadLine(kommentar)) {
        fehler = "cannot read " + md.Pfad;
        return false;
    }
    const std::string station = z1.substr(0, 5);
    std::uint64_t summe = 0;
    // z always holds the next unwritten line. When it belongs to the following year it stays there
    // and becomes the first record of the next file.
    bool weiter = r.ReadLine(z);
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        const std::string jahr = std::to_string(kDreissigJahreAnfang.Jahr + static_cast<int>(i));
        const std::string naechstes = std::to_string(kDreissigJahreAnfang.Jahr + static_cast<int>(i) + 1);
        TextWriter w;
        if (!w.Create(dateien[i])) {
            fehler = "cannot create " + dateien[i];
            return false;
        }
        std::string kopf2 = z2;
        // Columns 30 to 43 hold the start and 44 to 57 the end, each as ddmmyyyyhhmmss. The
        // replacement keeps the length, so the second call still finds its place.
        kopf2.replace(30, 14, "0101" + jahr + "000000");
        kopf2.replace(44, 14, "0101" + naechstes + "000000");
        w.WriteLine(z1);
        w.WriteLine(kopf2);
        w.WriteLine(kommentar);
        // After the five station characters comes the date, so the year sits at columns 9 to 12
        // and the record mark at 19. The length test has to precede the access to z[19], and the
        // source's own end record is not copied.
        while (weiter && z.size() >= 20 && z[19] != 'E' && z.compare(9, 4, jahr) == 0) {
            w.WriteLine(z);
            weiter = r.ReadLine(z);
        }
        // Each file closes at the start of the next year, matching the end in its header; for 1991
        // the record reads 01011992000000E after the station.
        w.WriteLine(station + "0101" + naechstes + "000000E");
        if (!w.Close()) {
            fehler = "cannot write " + dateien[i];
            return false;
        }
        summe += std::filesystem::file_size(dateien[i], ec);
    }
    std::ofstream out(StempelPfad(stempel.Pfad), std::ios::trunc);
    out << kJahreKennung << ' ' << summe << ' ' << md.Bytes << '\n';
    out.close();
    if (out.fail()) {
        fehler = "cannot write " + StempelPfad(stempel.Pfad);
        return false;
    }
    return true;
}

bool BereiteSMVor(const std::string& verzeichnis, TEingabe& e, std::string& fehler) {
    e = TEingabe{};
    e.Pfad = verzeichnis + "/sm_30j_stunden.sm";
    if (LiesStempel(kSMKennung, e)) return true;

    const std::string tmp = e.Pfad + ".tmp";
    TextWriter w;
    if (!BeginneErzeugung(e.Pfad, tmp, w, fehler)) return false;
    std::error_code ec;
    // SMSumme skips exactly three header lines, so their number must not change alone.
    for (const char* k : {"BNCH Benchmark 30 Jahre", "BNCH erzeugt von regen_bench", "BNCH "})
        w.WriteLine(k);

    const std::string station = "BNCH";
    std::string zeile;
    TSMWerte werte{};
    TDatumZeit stunde = kDreissigJahreAnfang;   // the hour of the line being summed
    bool leer = false;                          // the last line written was empty
    bool erste = true;
    // Writes the line of the hour summed so far: wet hours, the first and
    // the last hour always.
    auto schreibe = [&](bool letzte) {
        const bool nass = std::any_of(werte.begin(), werte.end(), [](std::int32_t v) { return v > 0; });
        if (nass || erste || letzte) {
            SMStundenZeile(zeile, station, stunde, werte);
            w.WriteLine(zeile);
            ++e.Zeilen;
            leer = false;
        } else if (!leer) {
            // A run of dry hours shrinks to a single empty line, however long it is.
            w.WriteLine({});
            leer = true;
        }
        erste = false;
        werte.fill(0);
    };

    // The MD file's loop: the same draws in the same order.
    TRegenModell regen = DreissigJahresRegen();
    TDatumZeit t = kDreissigJahreAnfang;   // start of the next minute
    while (w.Ok() && IsFrueher(t, kDreissigJahreEnde)) {
        // A finished hour is written before the outage test, since an outage moves t on by a day
        // and the pending values would otherwise end up under a later hour.
        if (t.Stunde != stunde.Stunde || t.Tag != stunde.Tag || t.Monat != stunde.Monat ||
            t.Jahr != stunde.Jahr) {
            schreibe(false);
            stunde = TDatumZeit{t.Tag, t.Monat, t.Jahr, t.Stunde, 0, 0};
        }
        if (t.Stunde == 0 && t.Minute == 0 && regen.Zufall() % 400 == 0) {
            // An outage day: no rain in the SMUSI file.
            IncTag(t);
            e.Werte += 1440;
            continue;
        }
        const int v = regen.Naechster();
        // t is still the start of the minute here, so minutes 0 to 4 fill slot 0 and 55 to 59 slot
        // 11. The factor 10 turns hundredths into thousandths: 47 becomes 470.
        werte[static_cast<std::size_t>(t.Minute / 5)] += 10 * v;
        NaechsteMinute(t);
        e.SummeHundertstel += v;
        ++e.Werte;
    }
    // The last hour closes the period, also after an outage day.
    TDatumZeit letzte = kDreissigJahreEnde;
    AddMinuten(-60, letzte);
    // If the last day is an outage, stunde still stands at its midnight. That hour is written as
    // an ordinary one, then the closing hour follows with zeros.
    if (!IsGleicheZeit(stunde, letzte)) {
        schreibe(false);
        stunde = letzte;
    }
    schreibe(true);
    if (!w.Close()) {
        fehler = "cannot write " + tmp;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return Abschliessen(kSMKennung, tmp, e, fehler);
}

std::string EinzeiligMuster() {
    // MD data records, the blanks as NUL, two NULs between them.
    std::string muster;
    TRegenModell regen = DreissigJahresRegen();
    // A record has 19 + 12 * 5 + 2 = 81 bytes. Whole records are appended until the target length
    // is reached or passed, and the excess is cut off below.
    while (muster.size() < kEinzeiligMuster) {
        std::string satz = "BNCH 01011991000000";
        for (int i = 0; i < 12; ++i) {
            // Right-aligned with NUL in place of leading blanks: 305 fills the last three bytes, 7
            // only the last. Values stay below 500, so three digits suffice.
            char feld[5] = {'\0', '\0', '\0', '\0', '0'};
            const int v = static_cast<int>(regen.Zufall() % 500);
            if (v >= 100) feld[2] = static_cast<char>('0' + v / 100);
            if (v >= 10) feld[3] = static_cast<char>('0' + v / 10 % 10);
            feld[4] = static_cast<char>('0' + v % 10);
            satz.append(feld, sizeof feld);
        }
        satz.append(2, '\0');
        muster += satz;
    }
    // The cut may fall inside a record. One byte is left for the E, which brings the block to
    // exactly kEinzeiligMuster bytes.
    muster.resize(kEinzeiligMuster - 1);
    muster += 'E';   // not a blank: the last record's end stays
    return muster;
}

bool BereiteEinzeiligVor(const std::string& verzeichnis, TEingabe& e, std::string& fehler) {
    e = TEingabe{};
    e.Pfad = verzeichnis + "/binmd_einzeilig.bin";
    if (LiesStempel(kEinzeiligKennung, e)) return true;

    const std::string tmp = e.Pfad + ".tmp";
    TextWriter w;
    if (!BeginneErzeugung(e.Pfad, tmp, w, fehler)) return false;
    const std::string muster = EinzeiligMuster();
    // The same block is repeated without line ends, so the size is kEinzeiligAnzahl times the
    // block length. Lines, values and sum stay 0 in the stamp.
    for (std::uint64_t i = 0; i < kEinzeiligAnzahl && w.Ok(); ++i) w.Write(muster);
    e.Zeilen = 0;
    std::error_code ec;
    if (!w.Close()) {
        fehler = "cannot write " + tmp;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return Abschliessen(kEinzeiligKennung, tmp, e, fehler);
}

bool BereiteDatVor(const std::string& verzeichnis, TEingabe& ganz, std::vector<TEingabe>& jahre,
                   std::string& fehler) {
    constexpr int kJahre = kZehnJahreEndeJahr - kZehnJahreAnfang.Jahr;
    ganz = TEingabe{};
    ganz.Pfad = verzeichnis + "/dat_10j_1min.dat";
    jahre.assign(kJahre, TEingabe{});
    bool vorhanden = LiesStempel(kDatKennung, ganz);
    for (int j = 0; j < kJahre; ++j) {
        jahre[j].Pfad = verzeichnis + "/dat_" + std::to_string(kZehnJahreAnfang.Jahr + j) + "_1min.dat";
        vorhanden = LiesStempel(kDatKennung, jahre[j]) && vorhanden;
    }
    if (vorhanden) return true;

    std::error_code ec;
    const std::string tmp = ganz.Pfad + ".tmp";
    TextWriter w, wj;
    if (!BeginneErzeugung(ganz.Pfad, tmp, w, fehler)) return false;
    // Used for the yearly files and for the whole one; t is the temporary path, which must be the
    // one the writer was opened with.
    auto schliesse = [&](TEingabe& e, TextWriter& writer, const std::string& t) {
        if (!writer.Close()) {
            fehler = "cannot write " + t;
            std::filesystem::remove(t, ec);
            return false;
        }
        return Abschliessen(kDatKennung, t, e, fehler);
    };

    TRegenModell regen = ZehnJahresRegen();
    TDatumZeit t = kZehnJahreAnfang;
    // '1 v.vv dd.mm.yy hh:mm:ss', amounts below 10 mm: 24 characters a line
    char z[24] = {'1', ' ', '0', '.', '0', '0', ' ', '0', '0', '.', '0', '0', '.',
                  '0', '0', ' ', '0', '0', ':', '0', '0', ':', '0', '0'};
    int jahr = -1;
    while (t.Jahr < kZehnJahreEndeJahr && w.Ok()) {
        const int v = regen.Naechster();
        NaechsteMinute(t);   // an amount is stamped at the end of its minute
        // 00:00 of New Year still belongs to the year before.
        const bool neujahr = t.Monat == 1 && t.Tag == 1 && t.Stunde == 0 && t.Minute == 0;
        // With 2010 as first year, 00:00 on 1 January 2011 gives 2011 - 2010 - 1 = 0 and stays in
        // the first file. The very last line would otherwise index one past the end of jahre.
        const int j = t.Jahr - kZehnJahreAnfang.Jahr - (neujahr ? 1 : 0);
        // The file changes with the line stamped 00:01 on 1 January. Starting at -1 makes the
        // first line open the first year, and wj has to be closed before it is opened again.
        if (j != jahr) {
            if (jahr >= 0 && !schliesse(jahre[jahr], wj, jahre[jahr].Pfad + ".tmp")) return false;
            jahr = j;
            if (!BeginneErzeugung(jahre[j].Pfad, jahre[j].Pfad + ".tmp", wj, fehler)) return false;
        }
        z[2] = static_cast<char>('0' + v / 100);
        Zwei(z + 4, v % 100);
        Zwei(z + 7, t.Tag);
        Zwei(z + 10, t.Monat);
        Zwei(z + 13, t.Jahr % 100);
        Zwei(z + 16, t.Stunde);
        Zwei(z + 19, t.Minute);
        const std::string_view zeile(z, sizeof z);
        w.WriteLine(zeile);
        wj.WriteLine(zeile);
        for (TEingabe* e : {&ganz, &jahre[j]}) {
            e->SummeHundertstel += v;
            ++e->Zeilen;
            ++e->Werte;
        }
    }
    // The loop closes a year only when the next one begins, so the last one is still open here.
    // The whole file follows after it.
    if (jahr >= 0 && !schliesse(jahre[jahr], wj, jahre[jahr].Pfad + ".tmp")) return false;
    return schliesse(ganz, w, tmp);
}

bool BereiteZrxVor(const std::string& verzeichnis, TEingabe& e, std::string& fehler) {
    e = TEingabe{};
    e.Pfad = verzeichnis + "/zrx_10j_5min.zrx";
    if (LiesStempel(kZrxKennung, e)) return true;

    const std::string tmp = e.Pfad + ".tmp";
    TextWriter w;
    if (!BeginneErzeugung(e.Pfad, tmp, w, fehler)) return false;
    w.WriteLine("#ZRXPVERSION2206.235|*|ZRXPCREATORregen_bench|*|TZUTC+1|*|");
    w.WriteLine("#REXCHANGEBNCH_5MIN|*|SANR4711|*|SNAMEBenchmark 10 Jahre 5 Minuten|*|CNAMENiederschlag|*|");
    // RINVAL names the value that marks a gap; it has to match the text written for outage lines
    // below.
    w.WriteLine("#CUNITmm|*|RINVAL-777|*|LAYOUT(timestamp,value)|*|");
    TRegenModell regen = ZehnJahresRegen();
    TDatumZeit t = kZehnJahreAnfang;
    int ausfall = 0;   // marks still to write
    // 'yyyymmddhhmmss v.vv', amounts below 10 mm: 19 characters a line
    char z[19] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
                  '0', '0', '0', '0', ' ', '0', '.', '0', '0'};
    while (t.Jahr < kZehnJahreEndeJahr && w.Ok()) {
        int v = 0;
        // Five draws of at most 59 add up to 295, written as 2.95, so one digit before the point
        // still suffices.
        for (int i = 0; i < 5; ++i) {
            v += regen.Naechster();
            NaechsteMinute(t);   // stamped at the end of its five minutes
        }
        // The first line is never a gap. An outage lasts 1 to 36 lines, at most three hours; the
        // rain model runs on beneath it, but those amounts enter neither the file nor the sum.
        if (ausfall == 0 && e.Zeilen > 0 && regen.Zufall() % 5000 == 0) ausfall = 1 + regen.Zufall() % 36;
        Zwei(z, t.Jahr / 100);
        Zwei(z + 2, t.Jahr % 100);
        Zwei(z + 4, t.Monat);
        Zwei(z + 6, t.Tag);
        Zwei(z + 8, t.Stunde);
        Zwei(z + 10, t.Minute);
        ++e.Zeilen;
        if (ausfall > 0) {
            --ausfall;
            // The first 15 characters are the stamp and its blank. A gap counts as a line but not
            // as a value.
            w.Write(std::string_view(z, 15));
            w.WriteLine("-777");
            continue;
        }
        z[15] = static_cast<char>('0' + v / 100);
        Zwei(z + 17, v % 100);
        w.WriteLine(std::string_view(z, sizeof z));
        e.SummeHundertstel += v;
        ++e.Werte;
    }
    std::error_code ec;
    if (!w.Close()) {
        fehler = "cannot write " + tmp;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return Abschliessen(kZrxKennung, tmp, e, fehler);
}

bool BereiteEDVor(const std::string& verzeichnis, TEingabe& e, std::string& fehler) {
    e = TEingabe{};
    e.Pfad = verzeichnis + "/ed_10j.ed";
    if (LiesStempel(kEDKennung, e)) return true;

    const std::string tmp = e.Pfad + ".tmp";
    TextWriter w;
    if (!BeginneErzeugung(e.Pfad, tmp, w, fehler)) return false;
    std::error_code ec;
    TRegenModell zufall = ZehnJahresRegen();
    TDatumZeit tag = kEDAnfang;
    constexpr int kGruppen = 8;
    std::string zeilen, zeile;
    // Each day is a header line followed by data lines with groups of time and running total. The
    // total starts at zero each day, so the last group equals the amount in the header.
    while (tag.Jahr < kEDEnde.Jahr && w.Ok()) {
        char datum[6];
        Zwei(datum, tag.Tag);
        Zwei(datum + 2, tag.Monat);
        Zwei(datum + 4, tag.Jahr % 100);
        // The day's data lines first: the header holds their total.
        zeilen.clear();
        int stand = 0, gruppen = 0;
        for (int minute = 0;;) {
            minute += 1 + static_cast<int>(zufall.Zufall() % 20);
            if (minute > 24 * 60) break;   // the day ends at 31:30
            // Adds 1 to 3 tenths of a millimetre. With at least one minute between groups a day
            // reaches at most 1440 * 3 = 4320, which fits the four characters of a group.
            stand += 1 + static_cast<int>(zufall.Zufall() % 3);
            if (gruppen % kGruppen == 0) {
                // Inner line ends are put in by hand because the whole block goes out through a
                // single WriteLine.
                if (gruppen > 0) zeilen += "\r\n";
                zeilen.append("12345").append(datum, 6).append("   ");
            }
            char g[8];
            // The day starts at 07:30 and its hours run on past 24: minute 1000 gives 1450,
            // written as 2410.
            const int uhr = 7 * 60 + 30 + minute;
            Zwei(g, uhr / 60);
            Zwei(g + 2, uhr % 60);
            Rechts(g + 4, 4, stand);
            zeilen.append(g, 8);
            ++gruppen;
            ++e.Werte;
        }
        char summe[5];
        Rechts(summe, 5, stand);
        zeile.assign("12345").append(datum, 6).append(26, ' ').append(summe, 5).append("    KOPF");
        w.WriteLine(zeile);
        ++e.Zeilen;
        if (gruppen > 0) {
            w.WriteLine(zeilen);
            // Rounded up to whole lines: 8 groups make one line, 9 make two.
            e.Zeilen += static_cast<std::uint64_t>((gruppen + kGruppen - 1) / kGruppen);
        }
        // Tenths become hundredths here, the unit the stamp uses: a total of 123 adds 1230.
        e.SummeHundertstel += 10 * stand;
        IncTag(tag);
    }
    if (!w.Close()) {
        fehler = "cannot write " + tmp;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return Abschliessen(kEDKennung, tmp, e, fehler);
}


}  // namespace px::bench
