/*
 * Runs JoinMDDateien on small MD files, taken from the fixture directory or made by WriteMD, and
 * compares the result byte for byte with a stored file, a series written whole or a chain of
 * two-file joins. The refusal tests check the error number and that the target directory is left
 * as it was. The header record is a separate argument, so the tests read it with KopfVon before
 * they join. Other tests need no join: they check the file order, the target name and the figures
 * JoinAnzeige works out for the dialog.
 */
#include "engines/mdjoin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../testhilfe.h"
#include "foundation/mdreader.h"
#include "foundation/mdwriter.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {
namespace {

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/mdjoin/";

// Day first, seconds 0. The year goes through as given, and the tests below use both 5 and 2005.
TDatumZeit DZ(int tag, int monat, int jahr, int stunde = 0, int minute = 0) {
    return TDatumZeit{tag, monat, jahr, stunde, minute, 0};
}

TKonvOptionen Optionen(std::int32_t intervall = 5) {
    TKonvOptionen o;
    o.Intervall = intervall;
    return o;
}

// EXPECT is used because ASSERT cannot stand in a function that returns a value. After a failed
// read the test is marked as failed but runs on with whatever k holds.
TMD_Kopf KopfVon(const std::string& pfad) {
    TMD_Kopf k;
    EXPECT_TRUE(ReadMDKopf(pfad, k)) << pfad;
    return k;
}

// ---------------------------------------------------------------- golden files

struct TFall {
    // The file names are relative to kFixtures. datei1 also supplies the header record, so the
    // order of the two names matters.
    const char* name;
    const char* datei1;
    const char* datei2;
    const char* golden;
};

// The Part's seams, each from two small 5-minute files; the header record
// is the first file's, as the two-file tool passes it.
const TFall kFaelle[] = {
    {"gap 10.05. 14:00 to 11.05. 06:00: 'S' lines, no 'A'", "luecke_a.md", "luecke_b.md",
     "golden_luecke.md"},
    {"gap midnight to midnight: two 'A' lines", "mitternacht_a.md", "mitternacht_b.md",
     "golden_mitternacht.md"},
    {"gap of one line span: one 'S' line", "zeile_a.md", "zeile_b.md", "golden_zeile.md"},
    {"touching files: no gap lines", "zeile_a.md", "beruehrt_b.md", "golden_beruehrt.md"},
    {"second file begins with an 'N' line of the held line's day: dropped", "zeile_a.md",
     "n_b.md", "golden_n_b.md"},
    {"held line is an 'N' line of the next line's day: dropped instead", "nn_a.md", "nn_b.md",
     "golden_nn.md"},
    {"resolution 10 gives the exponent -1", "zehntel_a.md", "zehntel_b.md", "golden_zehntel.md"},
    {"overlap: a first 'S' line before the first file's end is dropped", "ueber_a.md",
     "ueber_b.md", "golden_ueber.md"},
    {"same stamp at the seam: one line", "naht_a.md", "naht_b.md", "golden_naht.md"},
    {"same stamp, second file starting later: the uncovered intervals missing", "naht_a.md",
     "naht_b_spaeter.md", "golden_naht_spaeter.md"},
    {"same stamp, a 'K' line expanded", "naht_a.md", "naht_k.md", "golden_naht_k.md"},
    {"first file without a data line: nothing held", "leer_a.md", "zeile_b.md",
     "golden_leer.md"},
    {"same stamp, every kept field blank: the line keeps its stamp with zeros", "naht_leer_a.md",
     "naht_leer_b.md", "golden_naht_leer.md"},
    // Writer-made files span whole lines, so both speak for every interval
    // of the shared line.
    {"cut inside the shared line: the first file's values to xx:40, the second's after",
     "naht_schnitt_a.md", "naht_schnitt_b.md", "golden_naht_schnitt.md"},
    {"both measured the shared line: its values once", "naht_doppelt_a.md", "naht_doppelt_b.md",
     "golden_naht_doppelt.md"},
    {"missing marks against values: the values, no 'S' left", "naht_fehlt_a.md",
     "naht_fehlt_b.md", "golden_naht_fehlt.md"},
    {"missing in both: stays missing in an 'S' line", "naht_fehlt_a.md", "naht_fehlt_beide_b.md",
     "golden_naht_fehlt_beide.md"},
};

TEST(MDJoin, GoldenFiles) {
    // One directory serves all rows; each target takes its golden file's name, so no row writes
    // over another's result.
    testhilfe::TempDir tmp;
    for (const TFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        const std::string ziel = tmp() + f.golden;
        // Starts at -1 so that a join that never sets the number cannot pass for success.
        int fehler = -1;
        TRecordingLink link;
        JoinMDDateien(kFixtures + f.datei1, kFixtures + f.datei2, ziel, Optionen(),
                      KopfVon(kFixtures + f.datei1), fehler, link);
        // Without a finished target the comparisons below mean nothing. ASSERT leaves the whole
        // test, so the rows after a failing one do not run.
        ASSERT_EQ(fehler, 0);
        EXPECT_EQ(testhilfe::LiesBytes(ziel), testhilfe::LiesBytes(kFixtures + f.golden));
        EXPECT_GT(link.steps, 0);
        // The joined file is whole for every reader.
        TDatumZeit a, e;
        int err = -1;
        EXPECT_TRUE(ReadMDZeitraum(ziel, a, e, err)) << err;
    }
}

// The shared line adds no rain and loses none: cut inside it, the join holds
// the sum of both files; measured by both, its values count once.
TEST(MDJoin, SharedLineKeepsEveryDropOnce) {
    testhilfe::TempDir tmp;
    const struct {
        const char* datei1;
        const char* datei2;
        double summe;   // mm
    } faelle[] = {
        {"naht_schnitt_a.md", "naht_schnitt_b.md", ReadMDSumme(kFixtures + "naht_schnitt_a.md") +
                                                       ReadMDSumme(kFixtures + "naht_schnitt_b.md")},
        {"naht_doppelt_a.md", "naht_doppelt_b.md", 0.75},
    };
    // The target name is the same in both rows, so the second join also has to replace an existing
    // file.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei1);
        const std::string ziel = tmp() + "j.md";
        int fehler = -1;
        JoinMDDateien(kFixtures + f.datei1, kFixtures + f.datei2, ziel, Optionen(),
                      KopfVon(kFixtures + f.datei1), fehler);
        ASSERT_EQ(fehler, 0);
        // The sums add up many decimal fractions, so they are compared with a tolerance and not
        // bit for bit.
        EXPECT_NEAR(ReadMDSumme(ziel), f.summe, 1e-9);
    }
}

// A series written by the MD writer in two parts, cut inside a line (data
// to 15:37, again from 15:42), joins into the file of the whole series.
TEST(MDJoin, WriterPartsCutInsideALineJoinIntoTheWholeSeries) {
    testhilfe::TempDir tmp;
    // Writes one complete MD file from minute values. WriteMD is called with 1 to begin, 2 for
    // each value and 3 to finish at the end time, with the same m throughout. An ASSERT in here
    // leaves only the lambda: the test body goes on, but the test counts as failed.
    auto schreibe = [](const std::string& pfad, TDatumZeit anfang, TDatumZeit ende,
                       const std::vector<std::pair<TDatumZeit, double>>& werte) {
        TMDMemo m;
        m.QuellIntervall = 1;
        m.ZielIntervall = 5;
        m.Aufloesung = 100;
        m.Anfang = anfang;
        m.Ende = ende;
        m.Station = "ab1";
        m.Name = "Pegel Nord";
        m.Zeilen[0] = "Teil 1";
        TextWriter f;
        ASSERT_TRUE(f.Create(pfad));
        double w = 0;
        ASSERT_EQ(WriteMD(f, 1, anfang, w, m), 0);
        for (const auto& [t, v] : werte) {
            w = v;
            ASSERT_EQ(WriteMD(f, 2, t, w, m), 0);
        }
        w = 0;
        ASSERT_EQ(WriteMD(f, 3, ende, w, m), 0);
        ASSERT_TRUE(f.Close());
    };
    // A wet minute now and then, each of its own size.
    std::vector<std::pair<TDatumZeit, double>> teil1, teil2;
    // A stamp marks the end of its minute: the first is 14:01 for a series that starts at 14:00,
    // and 17:00 itself is still included. AddMinuten moves t in place.
    for (TDatumZeit t = DZ(10, 5, 2005, 14, 1); !IsSpaeter(t, DZ(10, 5, 2005, 17)); AddMinuten(1, t)) {
        const int i = t.Stunde * 60 + t.Minute;
        // Every third minute of the day is wet, with 0.01 to 0.17 mm, so a lost or shifted value
        // shows in the result. 14:03 is minute 843: 843 % 17 is 10, which gives 0.11 mm. 14:01 is
        // minute 841 and stays dry.
        const double v = i % 3 == 0 ? 0.01 * (i % 17 + 1) : 0.0;
        // 15:37 still belongs to the first part and 15:42 is the first stamp of the second. The
        // stamps 15:38 to 15:41 go into neither.
        if (!IsSpaeter(t, DZ(10, 5, 2005, 15, 37)))
            teil1.emplace_back(t, v);
        else if (!IsFrueher(t, DZ(10, 5, 2005, 15, 42)))
            teil2.emplace_back(t, v);
    }
    // The whole series is put together from the two parts, so it lacks the same four minutes.
    // Taken from the loop directly, it would hold the 0.05 mm of 15:39, which no join of the parts
    // could supply.
    std::vector<std::pair<TDatumZeit, double>> ganz = teil1;
    ganz.insert(ganz.end(), teil2.begin(), teil2.end());
    schreibe(tmp() + "teil1.md", DZ(10, 5, 2005, 14), DZ(10, 5, 2005, 15, 37), teil1);
    // The start is 15:41, one minute before the first stamp, because that stamp closes the minute
    // that begins at 15:41.
    schreibe(tmp() + "teil2.md", DZ(10, 5, 2005, 15, 41), DZ(10, 5, 2005, 17), teil2);
    schreibe(tmp() + "ganz.md", DZ(10, 5, 2005, 14), DZ(10, 5, 2005, 17), ganz);

    int fehler = -1;
    JoinMDDateien(tmp() + "teil1.md", tmp() + "teil2.md", tmp() + "j.md", Optionen(),
                  KopfVon(tmp() + "teil1.md"), fehler);
    ASSERT_EQ(fehler, 0);
    // The byte comparison takes in the header too, so the joined header must start with the first
    // part and end with the second.
    EXPECT_EQ(testhilfe::LiesBytes(tmp() + "j.md"), testhilfe::LiesBytes(tmp() + "ganz.md"));
}

TEST(MDJoin, CommentsEightAndNineFromTheHeaderRecord) {
    testhilfe::TempDir tmp;
    TMD_Kopf kopf = KopfVon(kFixtures + "kommentare_a.md");
    // The file must fill only the first seven comments. Then indexes 7 and 8 are free, and the two
    // texts set below can reach the target only through the header record.
    ASSERT_EQ(kopf.ZeilenAnzahl, 7);
    kopf.Zeilen[7] = "Kommentar 8";
    kopf.Zeilen[8] = "Kommentar 9";
    int fehler = -1;
    JoinMDDateien(kFixtures + "kommentare_a.md", kFixtures + "beruehrt_b.md", tmp() + "k.md",
                  Optionen(), kopf, fehler);
    ASSERT_EQ(fehler, 0);
    EXPECT_EQ(testhilfe::LiesBytes(tmp() + "k.md"),
              testhilfe::LiesBytes(kFixtures + "golden_kommentare.md"));
}

TEST(MDJoin, StepTextsGoToTheLink) {
    testhilfe::TempDir tmp;
    struct TLink : TUserLink {
        // The text arrives as a view, so it is copied into a string of its own to be compared
        // after the join has returned.
        void SetItem(std::string_view s) override { texte.emplace_back(s); }
        std::vector<std::string> texte;
    } link;
    int fehler = -1;
    JoinMDDateien(kFixtures + "zeile_a.md", kFixtures + "zeile_b.md", tmp() + "z.md", Optionen(),
                  KopfVon(kFixtures + "zeile_a.md"), fehler, link);
    ASSERT_EQ(fehler, 0);
    // The order is part of the check: both sources are examined and both headers read before the
    // target is created, so a bad second file is found before anything is written. The texts show
    // file names without their directory.
    const std::vector<std::string> soll = {
        "1. Datei zeile_a.md pr\xFC" "fen...",  "2. Datei zeile_b.md pr\xFC" "fen...",
        "Kopfzeilen zeile_a.md lesen.",          "Kopfzeilen zeile_b.md lesen.",
        "Datei z.md erstellen...",               "Daten aus zeile_a.md lesen und schreiben.",
        "Daten aus zeile_b.md lesen und schreiben."};
    EXPECT_EQ(link.texte, soll);
}

// The header has the writer's columns: two writer-made files with name,
// coordinates and comments give the first one's header lines, only the end
// stamp moved to the second one's end.
TEST(MDJoin, HeaderHasTheWritersColumns) {
    testhilfe::TempDir tmp;
    auto schreibe = [](const std::string& pfad, TDatumZeit anfang, TDatumZeit ende, double z) {
        TMDMemo m;
        m.QuellIntervall = 5;
        m.ZielIntervall = 5;
        m.Aufloesung = 100;
        m.Anfang = anfang;
        m.Ende = ende;
        m.Station = "ab1";
        m.Name = "Regenschreiber Mitte";
        m.Kennung = "ORT";
        m.X = 3512.3456;
        m.Y = -12.5;
        m.Z = z;
        m.Zeilen[0] = "erster Kommentar";
        m.Zeilen[2] = "dritter";
        TextWriter f;
        ASSERT_TRUE(f.Create(pfad));
        double w = 0;
        ASSERT_EQ(WriteMD(f, 1, anfang, w, m), 0);
        TDatumZeit t = anfang;
        // Thirty values in steps of 5 minutes, from 0 at 07:05 to 2.9 at 09:30. The file's end at
        // 10:00 therefore lies after the last value.
        for (int i = 0; i < 30; ++i) {
            AddMinuten(5, t);
            w = 0.1 * i;
            ASSERT_EQ(WriteMD(f, 2, t, w, m), 0);
        }
        w = 0;
        ASSERT_EQ(WriteMD(f, 3, ende, w, m), 0);
        ASSERT_TRUE(f.Close());
    };
    // The three heights cover decimals, a wide number and a negative one, since each fills the
    // header's column differently.
    for (double z : {123.45, 9999.99, -5.0}) {
        SCOPED_TRACE(z);
        schreibe(tmp() + "w1.md", DZ(1, 5, 2005, 7), DZ(1, 5, 2005, 10), z);
        schreibe(tmp() + "w2.md", DZ(2, 5, 2005, 7), DZ(2, 5, 2005, 10), z);
        int fehler = -1;
        JoinMDDateien(tmp() + "w1.md", tmp() + "w2.md", tmp() + "j.md", Optionen(),
                      KopfVon(tmp() + "w1.md"), fehler);
        ASSERT_EQ(fehler, 0);
        // The lines are read in step from both sources and the joined file, so one loop counter
        // stands for the same header line in all three.
        TextReader w1(tmp() + "w1.md"), w2(tmp() + "w2.md"), j(tmp() + "j.md");
        std::string a, b, c;
        for (int zeile = 1; zeile <= 5; ++zeile) {
            ASSERT_TRUE(w1.ReadLine(a) && w2.ReadLine(b) && j.ReadLine(c));
            if (zeile == 2) {
                EXPECT_EQ(c.substr(0, 44), a.substr(0, 44));
                EXPECT_EQ(c.substr(44, 14), b.substr(44, 14));
                EXPECT_EQ(c.substr(58), a.substr(58));
            } else {
                EXPECT_EQ(c, a) << "line " << zeile;
            }
        }
    }
}

// ---------------------------------------------------------------- refusals

TEST(MDJoin, DifferentResolutionsAreRefusedWithoutTarget) {
    testhilfe::TempDir tmp;
    // Each row has a different resolution in the first file, so the refusal is tried from both
    // sides.
    struct {
        const char* kopfVon;
        const char* datei2;
    } faelle[] = {{"zeile_a.md", "zehntel_b.md"}, {"zehntel_a.md", "beruehrt_b.md"}};
    for (const auto& f : faelle) {
        int fehler = -1;
        TFehlerOrt ort;
        const std::string d1 = kFixtures + f.kopfVon;
        JoinMDDateien(d1, kFixtures + f.datei2, tmp() + "x.md", Optionen(), KopfVon(d1), fehler,
                      StillerLink(), &ort);
        // A difference in resolution is reported with the same number as a difference in interval.
        EXPECT_EQ(fehler, kJoinFehlerIntervall);
        EXPECT_TRUE(testhilfe::DateiNamen(tmp()).empty());
    }
}

TEST(MDJoin, ErrorsLeaveNoTarget) {
    testhilfe::TempDir tmp;
    // The target already exists with a known content. A refusal must neither overwrite nor delete
    // it, so the checks can compare the bytes.
    const std::string alt = tmp() + "alt.md";
    testhilfe::SchreibBytes(alt, "schon da\r\n");
    // The first 200 bytes of a good file: the header is there, but the end line is cut off.
    testhilfe::SchreibBytes(tmp() + "kurz.md", testhilfe::LiesBytes(kFixtures + "zeile_b.md").substr(0, 200));
    struct {
        const char* name;
        std::string datei2;
        std::int32_t intervall;
        int soll;
        // The file the error location must name. It stays empty for width 0, where the options are
        // at fault and not a source.
        std::string ortDatei;
    } faelle[] = {
        {"second file missing", tmp() + "fehlt.md", 5, kJoinFehlerQuelle, tmp() + "fehlt.md"},
        {"second file without end line", tmp() + "kurz.md", 5, kReadFehlerKeinEnde, tmp() + "kurz.md"},
        {"another width", kFixtures + "breite_b.md", 5, kJoinFehlerIntervall, kFixtures + "breite_b.md"},
        {"width 0", kFixtures + "zeile_b.md", 0, kJoinFehlerIntervall, ""},
        {"target is a source", alt, 5, kJoinFehlerZielIstQuelle, alt},
    };
    // All rows share the directory and the target, so anything one refusal left behind would also
    // fail the rows after it. In the last row the target doubles as the second source. Its text is
    // no MD file, yet the expected number is the one for the clash of names, so that check has to
    // come first.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        int fehler = -1;
        TFehlerOrt ort;
        JoinMDDateien(kFixtures + "zeile_a.md", f.datei2, alt, Optionen(f.intervall),
                      KopfVon(kFixtures + "zeile_a.md"), fehler, StillerLink(), &ort);
        EXPECT_EQ(fehler, f.soll);
        EXPECT_EQ(ort.Datei, f.ortDatei);
        EXPECT_EQ(testhilfe::LiesBytes(alt), "schon da\r\n");
        EXPECT_EQ(testhilfe::DateiNamen(tmp()), (std::vector<std::string>{"alt.md", "kurz.md"}));
    }
}

TEST(MDJoin, TargetCutShortIsRemoved) {
    testhilfe::TempDir tmp;
    const std::string ziel = tmp() + "z.md";
    int fehler = -1;
    {
        // The inner block ends the life of grenze before the results are checked; fehler is
        // declared outside so that it outlives the block.
        testhilfe::DateiGrenze grenze(300);
        JoinMDDateien(kFixtures + "luecke_a.md", kFixtures + "luecke_b.md", ziel, Optionen(),
                      KopfVon(kFixtures + "luecke_a.md"), fehler);
    }
    EXPECT_EQ(fehler, kJoinFehlerUnvollstaendig);
    EXPECT_TRUE(testhilfe::DateiNamen(tmp()).empty());
}

// ---------------------------------------------------------------- many files

std::vector<std::string> Sortiert(const std::vector<std::string>& dateien) {
    // Gives the file names in the order the join needs. Each file's period is read first, because
    // SortQuellDateien works on the start times in the records and not on the names.
    std::vector<TFileZeitRec> liste;
    for (const std::string& d : dateien) {
        TFileZeitRec r;
        r.FileName = d;
        int err = 0;
        EXPECT_TRUE(ReadMDZeitraum(d, r.Start, r.Ende, err)) << d;
        liste.push_back(r);
    }
    SortQuellDateien(liste);
    std::vector<std::string> r;
    for (const auto& e : liste) r.push_back(e.FileName);
    return r;
}

// C, A, B in one pass is byte for byte A and B joined, then that file and C.
TEST(MDJoin, OnePassEqualsThePairwiseChain) {
    testhilfe::TempDir tmp;
    // Every chain begins with a file that is not the earliest, so sorting has to change the order.
    // The last one names the same file twice.
    const std::vector<std::vector<std::string>> ketten = {
        {"mitternacht_b.md", "zeile_a.md", "luecke_b.md"},
        {"luecke_b.md", "naht_a.md", "naht_b.md"},
        {"zeile_b.md", "leer_a.md", "nn_a.md", "mitternacht_b.md"},
        {"naht_leer_b.md", "naht_leer_a.md", "naht_leer_b.md"},
    };
    for (const auto& kette : ketten) {
        std::vector<std::string> gewaehlt;
        for (const auto& n : kette) gewaehlt.push_back(kFixtures + n);
        SCOPED_TRACE(kette.front());
        // The header record comes from the file chosen first, not from the earliest one, and the
        // same record goes into the single pass and into every step of the chain.
        const TMD_Kopf k0 = KopfVon(gewaehlt.front());
        const std::vector<std::string> quellen = Sortiert(gewaehlt);
        // Guards the test data: if the first choice were also the earliest, the test could not
        // tell the two apart.
        ASSERT_NE(quellen.front(), gewaehlt.front());

        int fehler = -1;
        JoinMDDateien(quellen, tmp() + "einmal.md", Optionen(), k0, fehler);
        ASSERT_EQ(fehler, 0);

        std::string bisher = quellen[0];
        for (std::size_t i = 1; i < quellen.size(); ++i) {
            // Each step needs a new name, because the result so far is a source of the next join
            // and a target that is also a source is refused.
            const std::string ziel = tmp() + "paar" + std::to_string(i) + ".md";
            JoinMDDateien(bisher, quellen[i], ziel, Optionen(), k0, fehler);
            ASSERT_EQ(fehler, 0);
            bisher = ziel;
        }
        EXPECT_EQ(testhilfe::LiesBytes(tmp() + "einmal.md"), testhilfe::LiesBytes(bisher));
    }
}

TEST(MDJoin, SortKeepsTheExchangeSortsOrderForEqualStarts) {
    // The list starts as b1, b2, a. The equal starts of b1 and b2 cause no exchange; a is earlier
    // than b1, so those two change places. That leaves a, b2, b1, with b2 never moved.
    std::vector<TFileZeitRec> l = {
        {"b1", DZ(2, 5, 5), {}}, {"b2", DZ(2, 5, 5), {}}, {"a", DZ(1, 5, 5), {}}};
    SortQuellDateien(l);
    std::vector<std::string> namen;
    for (const auto& e : l) namen.push_back(e.FileName);
    // a takes b1's place and b1 goes last: not a stable sort's order.
    EXPECT_EQ(namen, (std::vector<std::string>{"a", "b2", "b1"}));
}

// No intermediate file: a source or a bystander named like one survives,
// and nothing but the target appears.
TEST(MDJoin, NoIntermediateFile) {
    testhilfe::TempDir tmp;
    // This source sits in the target's directory and shares its base name x. Working through a
    // file of that name would destroy it, which the byte comparison after the join would show.
    const std::string quelle = tmp() + "x.$00";
    std::filesystem::copy_file(kFixtures + "zeile_a.md", quelle);
    std::filesystem::copy_file(kFixtures + "zeile_b.md", tmp() + "b.md");
    std::filesystem::copy_file(kFixtures + "mitternacht_b.md", tmp() + "c.md");
    const std::string vorher = testhilfe::LiesBytes(quelle);
    int fehler = -1;
    JoinMDDateien({quelle, tmp() + "b.md", tmp() + "c.md"}, tmp() + "x.dat", Optionen(),
                  KopfVon(quelle), fehler);
    ASSERT_EQ(fehler, 0);
    EXPECT_EQ(testhilfe::LiesBytes(quelle), vorher);
    EXPECT_EQ(testhilfe::DateiNamen(tmp()),
              (std::vector<std::string>{"b.md", "c.md", "x.$00", "x.dat"}));

    // The same name as a bystander, the sources elsewhere.
    testhilfe::TempDir tmp2;
    testhilfe::SchreibBytes(tmp2() + "y.$00", "fremd\r\n");
    JoinMDDateien({tmp() + "b.md", tmp() + "c.md"}, tmp2() + "y.dat", Optionen(),
                  KopfVon(tmp() + "b.md"), fehler);
    ASSERT_EQ(fehler, 0);
    EXPECT_EQ(testhilfe::LiesBytes(tmp2() + "y.$00"), "fremd\r\n");
    EXPECT_EQ(testhilfe::DateiNamen(tmp2()), (std::vector<std::string>{"y.$00", "y.dat"}));
}

TEST(MDJoin, TargetName) {
    testhilfe::TempDir tmp;
    // Day and month come first, then the last three characters of the station without its blanks,
    // a counter and the year's last two digits: " AB 12" becomes AB12 and then B12. The hour is
    // not used.
    EXPECT_EQ(BuildZielName(DZ(3, 7, 5, 10), " AB 12", tmp()), tmp() + "0307B120.05m");
    EXPECT_EQ(BuildZielName(DZ(13, 11, 1999), "X", tmp()), tmp() + "1311X_0.99m");
    // With the name for counter 0 taken, the next call has to move on to 1. An empty file is
    // enough, since only its existence counts.
    testhilfe::SchreibBytes(tmp() + "0307B120.05m", "");
    EXPECT_EQ(BuildZielName(DZ(3, 7, 2005), "AB12", tmp()), tmp() + "0307B121.05m");
}

// ---------------------------------------------------------------- the dialog's content

TEST(MDJoin, OverlapAndGapDisplay) {
    struct {
        const char* name;
        TDatumZeit a1, e1, a2, e2;
        TJoinFuge art;
        const char* label1;
        const char* label4;
        const char* label6;
        // Positions on a scale of 120 units from the start of the first file to the later of the
        // two ends. In the gap row that is 22 hours, or 11 minutes a unit: the first file ends
        // after 4 hours, at 22, and the second starts after 20 hours, at 109.
        int s1, s2a, s2b;   // LEDMeter1 Section2Value, LEDMeter2 Section2/3Value
        // The middle section is yellow for a gap and red for an overlap. The last one is lime
        // where the second file runs on alone, and white where the first file outlasts it.
        TColor farbe2, farbe3;
    } faelle[] = {
        {"gap", DZ(10, 5, 5, 10), DZ(10, 5, 5, 14), DZ(11, 5, 5, 6), DZ(11, 5, 5, 8),
         TJoinFuge::Luecke, "L\xFC" "cke von: 16:00:00  [HH:MM:SS]",
         "Zwischen den Dateien gibt es eine L\xFC" "cke.", "Empfehlung: Fortfahren",
         22, 22, 109, clYellow, clLime},
        {"overlap within a line", DZ(10, 5, 5, 10), DZ(10, 5, 5, 14), DZ(10, 5, 5, 13, 30),
         DZ(10, 5, 5, 16), TJoinFuge::Ueberschneidung,
         "\xDC" "berschneidung um:  00:30:00  [HH:MM:SS]",
         "Die Dateien \xDC" "berschneiden sich nur in der letzten Datenzeile.",
         "Empfehlung: Fortfahren", 80, 70, 80, clRed, clLime},
        {"overlap beyond a line", DZ(10, 5, 5, 10), DZ(10, 5, 5, 14), DZ(10, 5, 5, 12),
         DZ(10, 5, 5, 16), TJoinFuge::Ueberschneidung,
         "\xDC" "berschneidung um:  02:00:00  [HH:MM:SS]",
         "Die \xDC" "berschneidung betr\xE4gt mehr als eine MD-Datenzeile ( 60 min).",
         "Empfehlung: Abbrechen", 80, 40, 80, clRed, clLime},
        {"second file inside the first", DZ(10, 5, 5, 10), DZ(10, 5, 5, 16), DZ(10, 5, 5, 12),
         DZ(10, 5, 5, 13), TJoinFuge::Ueberschneidung,
         "\xDC" "berschneidung um:  04:00:00  [HH:MM:SS]",
         "Die \xDC" "berschneidung betr\xE4gt mehr als eine MD-Datenzeile ( 60 min).",
         "Empfehlung: Abbrechen", 120, 40, 60, clRed, clWhite},
        // A scale unit of 1/120 of 3 minutes: a whole-second unit would be 0.
        {"span below 120 s", DZ(10, 5, 5, 10), DZ(10, 5, 5, 10, 2), DZ(10, 5, 5, 10, 1),
         DZ(10, 5, 5, 10, 3), TJoinFuge::Ueberschneidung,
         "\xDC" "berschneidung um:  00:01:00  [HH:MM:SS]",
         "Die Dateien \xDC" "berschneiden sich nur in der letzten Datenzeile.",
         "Empfehlung: Fortfahren", 80, 40, 80, clRed, clLime},
        {"span 0: empty bars", DZ(10, 5, 5, 10), DZ(10, 5, 5, 10), DZ(10, 5, 5, 10),
         DZ(10, 5, 5, 9), TJoinFuge::Keine, nullptr, nullptr, nullptr, 0, 0, 0, clYellow,
         clWhite},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // At interval 5 a line spans 60 minutes, which decides the advice on an overlap: 30
        // minutes may go on, 2 hours should stop. The overlap is counted from the second start to
        // the first end, so the file lying inside the other gives 4 hours although it lasts only
        // one.
        const TJoinAnzeige a = JoinAnzeige(f.a1, f.e1, f.a2, f.e2, 5);
        EXPECT_EQ(a.Art, f.art);
        // The row without a seam has null texts; it checks only the bars, and a null pointer must
        // not reach the string comparison.
        if (f.label1) {
            EXPECT_EQ(a.Label1, f.label1);
            EXPECT_EQ(a.Label4, f.label4);
            EXPECT_EQ(a.Label6, f.label6);
        }
        EXPECT_EQ(a.Balken1.Section2Value, f.s1);
        EXPECT_EQ(a.Balken2.Section2Value, f.s2a);
        EXPECT_EQ(a.Balken2.Section3Value, f.s2b);
        EXPECT_EQ(a.Balken2.Section2, f.farbe2);
        EXPECT_EQ(a.Balken2.Section3, f.farbe3);
        EXPECT_EQ(a.Balken1.Section1, clLime);
        EXPECT_EQ(a.Balken2.Section1, clWhite);
        // Both bars are filled to the end of the scale except in the row with span 0, where they
        // stay empty.
        const int pos = f.s1 == 0 && f.s2b == 0 ? 0 : 120;
        EXPECT_EQ(a.Balken1.Position, pos);
        EXPECT_EQ(a.Balken2.Position, pos);
    }
}

TEST(MDJoin, NoDialogUpToOneLine) {
    // Touching files and a gap of exactly one line span.
    for (int stunde : {10, 11}) {
        // With 5-minute values a line holds 12 of them, so hour 11 leaves a gap of exactly 60
        // minutes, which still counts as no seam. One minute more, checked below, makes it a gap.
        const TJoinAnzeige a =
            JoinAnzeige(DZ(10, 5, 5, 8), DZ(10, 5, 5, 10), DZ(10, 5, 5, stunde), DZ(10, 5, 5, 12), 5);
        EXPECT_EQ(a.Art, TJoinFuge::Keine);
    }
    EXPECT_EQ(JoinAnzeige(DZ(10, 5, 5, 8), DZ(10, 5, 5, 10), DZ(10, 5, 5, 11, 1), DZ(10, 5, 5, 12), 5).Art,
              TJoinFuge::Luecke);
    // Widths 2 and 3 have 10 values a line.
    EXPECT_EQ(JoinZeilenSpanne(2), 1200);
    // The result is in seconds: 12 values of 15 minutes are 180 minutes, or 10800. Width 2 above
    // gives 10 * 2 * 60 = 1200.
    EXPECT_EQ(JoinZeilenSpanne(15), 10800);
}

}  // namespace
}  // namespace px
