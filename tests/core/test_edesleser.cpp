// Every reader of ED and ES/LAWA files on the same small files: "ED ---> MD"
// and "ES/LWA ---> MD", the precipitation sum, the spreadsheet table, the
// diagram's ED strip and the period readers give the same sum, or stop at
// the same line with the same number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../testhilfe.h"
#include "diagram/diagrammleser.h"
#include "engines/edesmd.h"
#include "engines/mdxls.h"
#include "evaluation/edessumme.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"
#include "foundation/zeilenmeldung.h"

namespace px {
namespace {

const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/edesleser/";

struct LeserFall {
    const char* name;
    const char* datei;
    TEDESArt art;
    const char* ende;       // the period's end as the period reader gives it
    int fehler;             // 0, or the number of the faulty line
    std::uint64_t zeile;
    const char* datum;      // the date the fault's message names
    double summe;           // of the whole file; with a fault: of the lines before it
    int ausfaelle = 0;      // "Beginn Ausfall" rows of the table (ED gives none)
    const char* anfang = "03.05.05 07:30";
};

const LeserFall kFaelle[] = {
    // 6.0 mm, a negative reading (an outage), then 14.4: the rise after the
    // outage counts from 6.0, not from -5.0 (which made 19.4 mm of it).
    {"ed_negative_reading", "minus.ed", TEDESArt::ED, "03.05.05 31:30", 0, 0, "", 14.4},
    // An ES amount of -50 is an outage mark, not a debit.
    {"es_negative_amount", "minus.lwa", TEDESArt::ES, "03.05.05 31:30", 0, 0, "", 0.5, 1},
    // A line dated 2045 under a day header of 2005: not 40 years of days.
    {"ed_line_decades_after_its_header", "jahre.ed", TEDESArt::ED, "04.05.05 31:30", 31, 3, "03.05.45", 1.2},
    // The same as the last line: the period ends with the header's day.
    {"ed_last_line_decades_after", "jahre_ende.ed", TEDESArt::ED, "03.05.05 31:30", 31, 3, "03.05.45", 1.2},
    {"es_last_line_decades_after", "jahre_ende.lwa", TEDESArt::ES, "03.05.05 31:30", 31, 3, "03.05.45", 0.1},
    // A line of the day before its header, even at an hour that would fall
    // into the header's day (31:45 of 03.05. is 07:45 of 04.05.).
    {"ed_line_dated_the_day_before", "vortag.ed", TEDESArt::ED, "05.05.05 31:30", 31, 2, "03.05.05", 0.0, 0, "04.05.05 07:30"},
    // The morning hours written on the next date, up to 07:30 itself.
    {"ed_morning_on_the_next_date", "morgen.ed", TEDESArt::ED, "04.05.05 31:30", 0, 0, "", 3.0},
    {"es_morning_on_the_next_date", "morgen.lwa", TEDESArt::ES, "04.05.05 31:30", 0, 0, "", 0.3},
    // 07:31 of the next date lies after the measuring day; the group before
    // it on the same line still counts.
    {"ed_next_date_after_the_day", "danach.ed", TEDESArt::ED, "04.05.05 31:30", 31, 3, "04.05.05", 2.0},
    {"es_next_date_after_the_day", "danach.lwa", TEDESArt::ES, "04.05.05 31:30", 31, 3, "04.05.05", 0.2},
};

std::vector<std::string> Meldungen(const LeserFall& f, const std::string& datei) {
    if (f.fehler == 0) return {};
    return {"unzul\xE4ssiges Datum: " + std::string(f.datum) + "\rin Zeile: " + std::to_string(f.zeile) + "\r",
            LeseFehlerText(f.zeile, datei)};
}

class EdesLeser : public ::testing::TestWithParam<LeserFall> {};

TEST_P(EdesLeser, PeriodReader) {
    const LeserFall& f = GetParam();
    TDatumZeit a, e;
    const bool ok = f.art == TEDESArt::ED ? ReadEDZeitraum(kFixtures + f.datei, a, e)
                                          : ReadESZeitraum(kFixtures + f.datei, a, e);
    ASSERT_TRUE(ok);
    EXPECT_EQ(DatumText8(a) + " " + ZeitText5(a), f.anfang);
    EXPECT_EQ(DatumText8(e) + " " + ZeitText5(e), f.ende);
}

TEST_P(EdesLeser, ToMD) {
    const LeserFall& f = GetParam();
    testhilfe::TempDir dir("edesleser");
    const std::string quelle = kFixtures + f.datei;
    const std::string ziel = dir() + "ziel.md";
    TKonvOptionen opt;
    opt.Intervall = 5;
    opt.NAufteilungBis = 15;
    TMD_Kopf kopf;
    int fehler = -1;
    TRecordingLink link;
    TEDESLauf lauf;
    ConvertEdEsToMD(EDESFormat(f.art), quelle, ziel, opt, kopf, fehler, link, &lauf);
    EXPECT_EQ(fehler, f.fehler);
    EXPECT_EQ(lauf.FehlerZeile, f.zeile);
    // After a faulty line the read error also says that the rest of the MD
    // file is marked missing.
    std::vector<std::string> meldungen = link.messages;
    if (f.fehler != 0 && !meldungen.empty()) {
        const std::size_t p = meldungen.back().find("Die Zieldatei enth\xE4lt die Daten bis ");
        EXPECT_NE(p, std::string::npos);
        if (p != std::string::npos) meldungen.back().resize(p);
    }
    EXPECT_EQ(meldungen, Meldungen(f, quelle));
    EXPECT_NEAR(lauf.QuellSumme, f.summe, 1e-9);
    if (f.fehler == 0) {
        EXPECT_NEAR(ReadMDSumme(ziel), f.summe, 1e-9);
    }
}

TEST_P(EdesLeser, Sum) {
    const LeserFall& f = GetParam();
    const std::string quelle = kFixtures + f.datei;
    int fehler = -1;
    TRecordingLink link;
    const double summe = ReadEDESSumme(quelle, f.art, fehler, link);
    EXPECT_EQ(fehler, f.fehler);
    EXPECT_EQ(link.messages, Meldungen(f, quelle));
    EXPECT_NEAR(summe, f.fehler == 0 ? f.summe : 0.0, 1e-9);
}

TEST_P(EdesLeser, Table) {
    const LeserFall& f = GetParam();
    testhilfe::TempDir dir("edesleser");
    const std::string quelle = kFixtures + f.datei;
    TKonvOptionen opt;
    opt.Trenner = "\t";
    opt.NAufteilungBis = 15;
    int fehler = -1;
    TRecordingLink link;
    TXlsLauf lauf;
    ConvertMDToXls(quelle, dir() + "ziel.xln", 180, opt, TMD_Kopf{}, false, true, fehler, link, {}, &lauf);
    EXPECT_EQ(fehler, f.fehler);
    EXPECT_EQ(lauf.FehlerZeile, f.zeile);
    EXPECT_EQ(link.messages, Meldungen(f, quelle));
    EXPECT_NEAR(lauf.Summe, f.summe, 1e-9);
    const std::string tabelle = testhilfe::LiesBytes(dir() + "ziel.xln");
    int ausfaelle = 0;
    for (std::size_t p = tabelle.find("Beginn Ausfall"); p != std::string::npos;
         p = tabelle.find("Beginn Ausfall", p + 1))
        ++ausfaelle;
    EXPECT_EQ(ausfaelle, f.ausfaelle);
}

// The diagram reads ED files only; an ES file it refuses (20).
TEST_P(EdesLeser, DiagramStrip) {
    const LeserFall& f = GetParam();
    const std::string quelle = kFixtures + f.datei;
    TDiaStreifen s;
    s.SetDatei(quelle);
    TDiaLeseAuftrag a;
    a.Start = {3, 5, 5, 7, 30, 0};
    a.Intervallbreite = 60;
    a.Grafiktyp = kGrafikIntensitaet;
    a.Regenpause = 180;
    if (f.art == TEDESArt::ES) {
        EXPECT_EQ(s.Info(180).Art, TDiaDateiArt::ES);
        EXPECT_EQ(s.Lies(a).Fehler, 20);
        return;
    }
    const TDiaDateiInfo info = s.Info(180);
    EXPECT_EQ(info.Art, TDiaDateiArt::ED);
    EXPECT_EQ(info.LeseFehler, f.fehler);
    EXPECT_NEAR(info.Summe, f.summe, 1e-9);

    const TDiaStreifenDaten d = s.Lies(a);
    EXPECT_EQ(d.Fehler, f.fehler);
    std::vector<TDiaMeldung> soll;
    if (f.fehler != 0) {
        soll.push_back({TDiaMeldung::TArt::Box, LeseFehlerText(f.zeile, KurzPfad(quelle, 60)), 0});
        soll.push_back({TDiaMeldung::TArt::Fehler, {}, f.fehler});
    }
    EXPECT_EQ(d.Meldungen, soll);
    double summe = 0;
    for (double w : d.Intensitaet.Wert) summe += w;
    EXPECT_NEAR(summe, f.summe, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Faelle, EdesLeser, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<LeserFall>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace px
