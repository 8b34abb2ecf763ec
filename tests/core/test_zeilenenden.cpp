// Files whose lines end in a lone CR (old Mac programs, some loggers) read
// exactly as their CR LF originals: every tool gives the same output bytes,
// sums and error numbers on both.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../testhilfe.h"
#include "diagram/diagrammleser.h"
#include "engines/datmd.h"
#include "engines/dattab.h"
#include "engines/datxls.h"
#include "engines/edesmd.h"
#include "engines/mdjoin.h"
#include "engines/mdxls.h"
#include "engines/mdzumd.h"
#include "engines/smusi.h"
#include "engines/spalten.h"
#include "engines/zrx.h"
#include "evaluation/edessumme.h"
#include "evaluation/statistik.h"
#include "evaluation/statistikausgabe.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"

namespace px {
namespace {

// The slash is part of the constant, so a fixture's relative name such as "dat/regen.dat" is
// appended directly.
const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/";

// The text with every line (ended by CR LF, LF or CR) ended by ende; a last
// line without a line end keeps none.
std::string MitZeilenende(const std::string& text, const char* ende) {
    // Works byte by byte and leaves everything except CR and LF untouched. "a\r\nb" with ende "\r"
    // gives "a\rb": b keeps no end because the source had none.
    std::string r;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            r += ende;
            // The LF of a CR LF pair is skipped here. Otherwise "a\r\nb" would become "a\r\rb",
            // and the file would gain an empty line that the source does not have.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            r += c;
        }
    }
    return r;
}

// Sums are compared as text with six decimals (0.95 gives "0.950000"), so differences that vanish
// in that rounding do not count.
std::string Zahl(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.6f", v);
    return b;
}

// The separator keeps the parts of a finding apart when numbers or several files are strung
// together, as the statistics entry does with its two outputs.
std::string Datei(const std::string& pfad) { return "\n--- " + testhilfe::LiesBytes(pfad); }

// Fields are not padded with zeros. That is enough here, because the text is only compared with
// another text made the same way.
std::string Zeit(const TDatumZeit& t) {
    char b[64];
    std::snprintf(b, sizeof b, "%d.%d.%d %d:%d:%d", t.Tag, t.Monat, t.Jahr, t.Stunde, t.Minute,
                  t.Sekunde);
    return b;
}

// What a run gives: its error number and everything it produced as text.
struct TBefund {
    // Starts at -1 so that a run that gives up before any error number is set cannot pass for a
    // success; the test expects 0 from the CR LF run.
    int Fehler = -1;
    std::string Text;
};

using Quellen = std::vector<std::string>;

// One row of the table in Werkzeuge. A run reads the copied sources, writes its targets into the
// given directory and returns a TBefund. Target names are appended to the directory by plain
// concatenation, so it has to end in a separator.
struct TWerkzeug {
    const char* name;
    std::vector<const char*> quellen;   // fixtures, copied into the run's directory
    // The sources' paths (in the order given) and the run's directory.
    std::function<TBefund(const Quellen&, const std::string&)> lauf;
};

// The header comes from constants, not from the source, so both runs of a tool start from the same
// one. Tools that need the source's own header read it themselves.
TMD_Kopf Kopf(const char* station = "LF1") {
    TMD_Kopf k;
    k.Station = station;
    k.Name = "Zeilenenden";
    return k;
}

// Serves both the ED and the ES entry; art selects the format that EDESFormat hands to the
// converter.
TBefund EdEsZuMD(TEDESArt art, const std::string& q, const std::string& dir) {
    TKonvOptionen o;
    o.Intervall = 5;
    o.NAufteilungBis = 15;
    TBefund b;
    TRecordingLink link;
    TEDESLauf lauf;
    ConvertEdEsToMD(EDESFormat(art), q, dir + "ziel.md", o, Kopf(), b.Fehler, link, &lauf);
    // The totals from lauf stand before the file's bytes, so a run that counts or sums differently
    // is noticed even if the written file is the same.
    b.Text = Zahl(lauf.QuellSumme) + " " + Zahl(lauf.Rundung) + " " + std::to_string(lauf.Zeilen) +
             Datei(dir + "ziel.md");
    return b;
}

// Used by the single DAT entry and again by the n x DAT entry, which passes it the joined file.
TBefund DatZuMD(const std::string& q, const std::string& dir) {
    TKonvOptionen o;
    SetzeDatOptionen(o, 5);
    TBefund b;
    double summe = 0;
    ConvertAsciiToMD(q, dir + "ziel.md", DatEngineOptionen(o), Kopf(), summe, b.Fehler);
    b.Text = Zahl(summe) + Datei(dir + "ziel.md");
    return b;
}

// Also runs the ED and SM sources: the kind is found from the file itself, not passed in by the
// caller.
TBefund MDZuXls(const std::string& q, const std::string& dir) {
    TKonvOptionen o;
    o.Trenner = "\t";
    o.NAufteilungBis = 15;
    TMD_Kopf k;
    TXlsArt art;
    TDatumZeit a, e;
    // k is filled from the source only if its kind was recognised; otherwise the conversion is
    // called with the default header and has to report the error itself.
    if (XlsQuellArt(q, art, a, e)) XlsKopf(q, art, k);
    TBefund b;
    TRecordingLink link;
    TXlsLauf lauf;
    ConvertMDToXls(q, dir + "ziel.xln", 180, o, k, false, true, b.Fehler, link, "quelle", &lauf);
    b.Text = Zahl(lauf.Summe) + " " + std::to_string(lauf.Zeilen) + Datei(dir + "ziel.xln");
    return b;
}

// Fits the lauf signature directly and is used for MD, ED and SM alike. The directory stays
// unnamed because the strip is judged from memory and no file is written.
TBefund DiagrammStreifen(const Quellen& q, const std::string&) {
    TDiaStreifen s;
    s.SetDatei(q[0]);
    TDiaLeseAuftrag a;
    a.Intervallbreite = 15;
    a.Grafiktyp = kGrafikBeides;
    // The first Lies only serves to learn where the file begins. With that as Start, the second
    // call reads the strip that is compared.
    a.Start = s.Lies(a).DateiAnfang;
    const TDiaStreifenDaten d = s.Lies(a);
    const TDiaDateiInfo i = s.Info(a.Regenpause);
    TBefund b;
    b.Fehler = d.Fehler;
    b.Text = Zeit(d.DateiAnfang) + " " + Zeit(d.DateiEnde) + " " + Zahl(i.Summe) + " " +
             std::to_string(i.Zeilen) + " " + std::to_string(i.LeseFehler);
    // Both series go into the text value by value, with an L behind each value marked as a gap:
    // 0.5 in a gap reads "0.500000L". A gap that moves is therefore noticed even where the values
    // agree. Luecke is indexed by the length of Wert and must be at least as long.
    for (const TDiaReihe* r : {&d.Summe, &d.Intensitaet}) {
        b.Text += "\n" + std::to_string(r->EndeBei);
        for (std::size_t k = 0; k < r->Wert.size(); ++k)
            b.Text += " " + Zahl(r->Wert[k]) + (r->Luecke[k] ? "L" : "");
    }
    return b;
}

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. A new tool needs only a row here: its fixtures in the order in which lauf indexes them as
// q[0], q[1], and a run that puts everything worth comparing into Text.
const std::vector<TWerkzeug>& Werkzeuge() {
    static const std::vector<TWerkzeug> w = {
        {"ED ---> MD", {"edesmd/aufteilung.ed"},
         [](const Quellen& q, const std::string& dir) -> TBefund { return EdEsZuMD(TEDESArt::ED, q[0], dir); }},
        {"ES ---> MD", {"edesmd/tag.lwa"},
         [](const Quellen& q, const std::string& dir) -> TBefund { return EdEsZuMD(TEDESArt::ES, q[0], dir); }},
        {"ED/ES sum", {"edesmd/lang.ed", "edesmd/tag.lwa"},
         [](const Quellen& q, const std::string&) -> TBefund {
             TBefund b;
             TRecordingLink link;
             int es = -1;
             const double ed = ReadEDESSumme(q[0], TEDESArt::ED, b.Fehler, link);
             const double lwa = ReadEDESSumme(q[1], TEDESArt::ES, es, link);
             // Two sums of zero would compare equal, so both must be positive. EXPECT is needed
             // here instead of ASSERT, which returns without a value and does not compile in a
             // function that returns one.
             EXPECT_GT(ed, 0);
             EXPECT_GT(lwa, 0);
             // TBefund holds one error number, which is the ED reader's; the ES reader's goes into
             // the text and is compared there.
             b.Text = "ED " + Zahl(ed) + " mm, ES " + Zahl(lwa) + " mm, " + std::to_string(es);
             return b;
         }},
        {"DAT ---> MD", {"dat/regen.dat"}, [](const Quellen& q, const std::string& dir) -> TBefund { return DatZuMD(q[0], dir); }},
        {"n x DAT ---> MD", {"dat/a_blanks.dat", "dat/b_lf.dat", "dat/c_ohne_ende.dat"},
         [](const Quellen& q, const std::string& dir) -> TBefund {
             // The steps build on one another: LiesDatZeitraeume works on records whose periods
             // are still empty, the sort follows, then the sources are joined into tmp.dat, and
             // only that file is converted. An error on the way ends the run with its number.
             std::vector<TFileZeitRec> quellen;
             for (const std::string& p : q) quellen.push_back({p, {}, {}});
             std::string pfad;
             TBefund b;
             b.Fehler = LiesDatZeitraeume(quellen, pfad);
             if (b.Fehler != 0) return b;
             SortDatDateien(quellen);
             const TDatVerbindung v = VerbindeDatDateien(quellen, dir + "tmp.dat", {});
             if (v.Fehler != 0) return TBefund{v.Fehler, {}};
             // This replaces b as a whole, so the bytes of tmp.dat can only be appended
             // afterwards.
             b = DatZuMD(dir + "tmp.dat", dir);
             b.Text += Datei(dir + "tmp.dat");
             return b;
         }},
        {"DAT table", {"dattab/regen_luecken.dat"},
         [](const Quellen& q, const std::string& dir) -> TBefund {
             TBefund b;
             std::uint8_t papier = kPapierA4;
             // The texts passed in are constants, so they cannot make the two runs differ.
             ConvertDatToTab(q[0], dir + "ziel.tab", TKonvOptionen{}, Kopf(), papier, b.Fehler,
                             TTabTexte{"regen.dat", "ziel.tab", "01.01.2020"});
             b.Text = Datei(dir + "ziel.tab");
             return b;
         }},
        {"DAT ---> ASCII columns", {"datxls/regen.dat"},
         [](const Quellen& q, const std::string& dir) -> TBefund {
             TKonvOptionen o;
             o.Dezimalkomma = 1;
             TBefund b;
             TDatXlsLauf lauf;
             ConvertDatToXls(q[0], dir + "ziel.xln", o, Kopf(), b.Fehler, "regen.dat", &lauf);
             // Whatever HeuteTextLang() gives is replaced by a constant, so that a text which may
             // change from one run to the next does not count as a difference.
             b.Text = lauf.Anfang + " " + lauf.Ende + " " + std::to_string(lauf.Zeilen) +
                      ReplaceStr(Datei(dir + "ziel.xln"), HeuteTextLang(), "HEUTE", false, true);
             return b;
         }},
        {"ASCII ---> MD", {"spalten/regen.txt"},
         [](const Quellen& q, const std::string& dir) -> TBefund {
             TKonvOptionen o;
             o.Trenner = ";";
             o.ErsteDatenzeile = 2;
             o.Intervall = 5;
             TBefund b;
             double summe = 0;
             ConvertAsciiToMD(q[0], dir + "ziel.md", o, Kopf(), summe, b.Fehler);
             // The log regen.LOG is compared too. The run's directory is cut out of it, because
             // each run has its own and the path would otherwise differ.
             b.Text = Zahl(summe) + Datei(dir + "ziel.md") +
                      ReplaceStr(Datei(dir + "regen.LOG"), dir, "", false, true);
             return b;
         }},
        {"SM ---> MD", {"smusi/stunden.sm"},
         [](const Quellen& q, const std::string& dir) -> TBefund {
             TKNV_Memo m;
             TBefund b;
             // m carries the whole job: it is filled from the source here, then given target and
             // interval, and the converter receives no separate paths.
             b.Fehler = SmusiQuelle(q[0], m);
             if (b.Fehler != 0) return b;
             m.ZielDatei = dir + "ziel.md";
             m.ZielIntervall = 5;
             double rest = 0;
             ConvertSmusiToMD(m, rest, b.Fehler);
             b.Text = Zahl(rest) + Datei(m.ZielDatei);
             return b;
         }},
        {"MD ---> SM", {"smusi/fuenf.md"},
         [](const Quellen& q, const std::string& dir) -> TBefund {
             TMD_Kopf k;
             TBefund b;
             b.Fehler = SmusiMDQuelle(q[0], k);
             if (b.Fehler != 0) return b;
             ConvertMDToSmusi(q[0], dir + "ziel.sm", k, b.Fehler);
             b.Text = Datei(dir + "ziel.sm");
             return b;
         }},
        {"ZRX ---> MD", {"zrx/ausfall.zrx"},
         [](const Quellen& q, const std::string& dir) -> TBefund {
             TKNV_Memo m;
             const TZrxScan s = ScanZrx(q[0], m);
             if (s.Fehler != 0) return TBefund{s.Fehler, {}};
             TKonvOptionen opt;
             // The suggested input is read straight back in, as if it had been accepted unchanged.
             // This completes m before the conversion.
             ZrxEingabeLesen(ZrxEingabeVorgabe(m, opt), m, opt);
             m.ZielDatei = dir + "ziel.md";
             TBefund b;
             double rest = 0, summe = 0;
             ConvertZrxToMD(m, rest, summe, b.Fehler);
             // The scan's AnfangZeile and EndeZeile are part of the text, so both line ends must
             // lead to the same values.
             b.Text = std::to_string(s.AnfangZeile) + " " + std::to_string(s.EndeZeile) + " " +
                      Zahl(summe) + " " + Zahl(rest) + Datei(m.ZielDatei);
             return b;
         }},
        {"MD rewrite", {"mdzumd/fuenf.md"},
         [](const Quellen& q, const std::string& dir) -> TBefund {
             TMD_Kopf k;
             // An unreadable header returns the default finding with error -1, which the test does
             // not accept.
             if (!ReadMDKopf(q[0], k)) return TBefund{};
             NormalizeJahr(k.Anfang);
             NormalizeJahr(k.Ende);
             TBefund b;
             ConvertMDToMD(q[0], dir + "ziel.md", 0, true, true, 10, TKonvOptionen{}, k, b.Fehler);
             b.Text = Datei(dir + "ziel.md");
             return b;
         }},
        {"MD ---> spreadsheet", {"mdxls/regen_5min.md"},
         [](const Quellen& q, const std::string& dir) -> TBefund { return MDZuXls(q[0], dir); }},
        {"ED ---> spreadsheet", {"mdxls/marke.ed"}, [](const Quellen& q, const std::string& dir) -> TBefund { return MDZuXls(q[0], dir); }},
        {"SM ---> spreadsheet", {"smusi/stunden.sm"},
         [](const Quellen& q, const std::string& dir) -> TBefund { return MDZuXls(q[0], dir); }},
        {"statistics", {"statistikausgabe/zwei_jahre.md"},
         [](const Quellen& q, const std::string& dir) -> TBefund {
             TBefund b;
             TInfos infos;
             TRecordingLink link;
             // infos must be filled first: the table is created from it, and reading the events,
             // summing and both outputs use it again.
             ReadMDKopfInfos(q[0], infos, b.Fehler, link);
             if (b.Fehler != 0) return b;
             std::unique_ptr<TStatistikTabelle> tabelle;
             NewStatistikTabelle(infos, tabelle);
             TEreignisTabelle ereignisse;
             std::uint16_t anzahl = 0;
             ReadMDRegenEreignisse(q[0], anzahl, infos, 60, ereignisse, *tabelle, b.Fehler, link);
             SumStatistikTabelle(anzahl, infos, ereignisse, *tabelle);
             WriteStatistikDatei(dir + "s.txt", "quelle", infos, 60, *tabelle, ereignisse, anzahl);
             WriteEreignisListe(dir + "l.txt", "quelle", 60, anzahl, *tabelle, ereignisse, {});
             b.Text = std::to_string(anzahl) + Datei(dir + "s.txt") + Datei(dir + "l.txt");
             return b;
         }},
        {"diagram strip MD", {"diagramm/balken.md"}, DiagrammStreifen},
        {"diagram strip ED", {"diagramm/regen.ed"}, DiagrammStreifen},
        {"diagram strip SM", {"diagramm/regen.sm"}, DiagrammStreifen},
        {"MD join", {"mdjoin/luecke_a.md", "mdjoin/luecke_b.md"},
         [](const Quellen& q, const std::string& dir) -> TBefund {
             TMD_Kopf k;
             // The header for the joined file is taken from the first source, while q goes to the
             // join whole and in the order given.
             ReadMDKopf(q[0], k);
             TKonvOptionen o;
             o.Intervall = 5;
             TBefund b;
             JoinMDDateien(q, dir + "ziel.md", o, k, b.Fehler);
             b.Text = Datei(dir + "ziel.md");
             return b;
         }},
    };
    return w;
}

TEST(ZeilenendeCR, EveryToolReadsCrOnlyFilesAsTheirCrLfOriginals) {
    for (const TWerkzeug& w : Werkzeuge()) {
        SCOPED_TRACE(w.name);
        TBefund befund[2];
        // Index 0 is the CR LF run that serves as the yardstick, index 1 the CR run measured
        // against it.
        const char* enden[2] = {"\r\n", "\r"};
        for (int i = 0; i < 2; ++i) {
            // Each run gets a directory object of its own, so the second cannot pick up targets of
            // the first. The findings hold file contents, not paths, and outlive it.
            testhilfe::TempDir dir("zeilenenden");
            std::vector<std::string> quellen;
            for (const char* f : w.quellen) {
                // Only the part after the last slash is kept: "dat/regen.dat" becomes "regen.dat".
                // Two sources of one tool must therefore differ in their file names, or the second
                // would overwrite the first.
                const std::string name = std::string(f).substr(std::string(f).rfind('/') + 1);
                quellen.push_back(dir() + name);
                // The CR LF run is rewritten as well, so a fixture stored with LF alone also
                // enters the comparison with CR LF.
                testhilfe::SchreibBytes(quellen.back(),
                                        MitZeilenende(testhilfe::LiesBytes(kFixtures + f), enden[i]));
            }
            befund[i] = w.lauf(quellen, dir());
        }
        // The original converts: the comparison is not one of two failures.
        EXPECT_EQ(befund[0].Fehler, 0);
        // Guards against comparing two empty results. In DatZuMD, for example, a zero sum and an
        // empty target give "0.000000" plus the separator, 8 + 5 = 13 characters, and fail here.
        EXPECT_GT(befund[0].Text.size(), 20u);
        EXPECT_EQ(befund[1].Fehler, befund[0].Fehler);
        EXPECT_EQ(befund[1].Text, befund[0].Text);
    }
}

}  // namespace
}  // namespace px
