// The diagram reads a strip from the index's last mark before its start; it
// must give exactly what reading the file from its first line gives, for
// any start, width and graph type, reached by steps and by jumps.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "../testhilfe.h"
#include "diagram/diagrammleser.h"
#include "diagram/diagrammzeit.h"
#include "foundation/mdwriter.h"
#include "foundation/smzeile.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {
namespace {

TDatumZeit Zeit(std::int64_t sekunde) {
    TDatumZeit t;
    int tagNr = 0;
    Sekunden1948ToDatum(sekunde, t, tagNr);
    return t;
}

// Two years of 1-minute rain: showers, now and then a missing minute ('S'
// lines), outages of minutes to days ('A' lines), dry days ('N' lines).
void SchreibeMD(const std::string& pfad, std::mt19937& zufall) {
    TextWriter w;
    ASSERT_TRUE(w.Create(pfad));
    TMDMemo m;
    m.QuellIntervall = 1;
    m.ZielIntervall = 1;
    m.Aufloesung = 100;
    m.Station = "GEN";
    m.Anfang = {1, 1, 2004, 0, 0, 0};
    m.Ende = {1, 1, 2006, 0, 0, 0};
    double null = 0;
    ASSERT_EQ(WriteMD(w, 1, TDatumZeit{}, null, m), 0);
    const std::int64_t anfang = DiaSekunde(m.Anfang) / 60, ende = DiaSekunde(m.Ende) / 60;
    std::int64_t regen = 0;
    for (std::int64_t minute = anfang + 1; minute <= ende; ++minute) {
        const std::uint32_t z = zufall() % 100000;
        if (z < 3) {
            // An outage of up to three days.
            double wert = 0;
            ASSERT_EQ(WriteMD(w, 4, Zeit(minute * 60), wert, m), 0);
            minute += 1 + zufall() % 4000;
            continue;
        }
        if (regen == 0 && z < 80) regen = 5 + zufall() % 120;
        if (regen == 0) continue;
        --regen;
        double wert = zufall() % 7 == 0 ? -1.0 : (zufall() % 4 == 0 ? 0.0 : (1 + zufall() % 40) / 100.0);
        if (zufall() % 50 == 0) wert = -1.0;
        ASSERT_EQ(WriteMD(w, 2, Zeit(minute * 60), wert, m), 0);
    }
    ASSERT_EQ(WriteMD(w, 3, m.Ende, null, m), 0);
    ASSERT_TRUE(w.Close());
}

// A year of ED day records: rising readings at gaps of 1 to 20 minutes, now
// and then an outage mark or a falling reading, some headers with a time.
void SchreibeED(const std::string& pfad, std::mt19937& zufall) {
    std::string s;
    for (int tag = 0; tag < 365; ++tag) {
        const TDatumZeit d = Zeit(DiaSekunde({1, 1, 5, 0, 0, 0}) + tag * 86400);
        const std::string datum = PadL(std::to_string(d.Tag), 2, '0') + PadL(std::to_string(d.Monat), 2, '0') +
                                  PadL(std::to_string(d.Jahr % 100), 2, '0');
        std::string kopf = "12345" + datum;
        kopf.resize(27, ' ');
        kopf += zufall() % 5 == 0 ? "0800" : "    ";
        kopf.resize(46, ' ');
        s += kopf + "KOPF\r\n";
        if (zufall() % 3 != 0) continue;
        int minute = 8 * 60 + static_cast<int>(zufall() % 300), stand = 0, n = 0;
        std::string zeile;
        while (minute < 31 * 60) {
            if (n % 8 == 0) {
                if (!zeile.empty()) s += zeile + "\r\n";
                zeile = "12345" + datum + "   ";
            }
            const std::uint32_t z = zufall() % 100;
            int wert = stand += static_cast<int>(zufall() % 4);
            if (z < 3) wert = 9998 + static_cast<int>(zufall() % 2);
            if (z >= 3 && z < 6) wert = stand = std::max(0, stand - 5);
            zeile += PadL(std::to_string(minute / 60), 2, '0') + PadL(std::to_string(minute % 60), 2, '0') +
                     PadL(std::to_string(wert), 4, ' ');
            minute += 1 + static_cast<int>(zufall() % 12);
            ++n;
        }
        if (!zeile.empty()) s += zeile + "\r\n";
    }
    testhilfe::SchreibBytes(pfad, s);
}

// Two years of SMUSI hour lines for the wet hours, an empty line after each
// dry run, some negative values.
void SchreibeSM(const std::string& pfad, std::mt19937& zufall) {
    std::string s = "GEN  Regen\r\nGEN  Kommentar\r\nGEN  Kommentar\r\n", z;
    const std::int64_t anfang = DiaSekunde({1, 1, 2004, 0, 0, 0}) / 3600;
    const std::int64_t stunden = 2 * 8784;
    bool trocken = false;
    for (std::int64_t h = 0; h < stunden; ++h) {
        if (h != 0 && h != stunden - 1 && zufall() % 4 != 0) {
            trocken = true;
            continue;
        }
        if (trocken) s += "\r\n";
        trocken = false;
        TSMWerte w{};
        for (std::int32_t& v : w) v = zufall() % 3 == 0 ? static_cast<std::int32_t>(zufall() % 300) - 5 : 0;
        SMStundenZeile(z, "GEN", Zeit((anfang + h) * 3600), w);
        s += z + "\r\n";
    }
    testhilfe::SchreibBytes(pfad, s);
}

// The MD file with one value that is no number and one line continuing the
// line before ("9999" in columns 10-13), about in its middle.
std::string MitFehlern(const std::string& md) {
    std::vector<std::string> z;
    for (std::size_t von = 0, bis; von < md.size(); von = bis + 2) {
        bis = md.find("\r\n", von);
        z.push_back(md.substr(von, bis - von));
    }
    auto datenzeile = [&z](std::size_t i) {
        while (i < z.size() && z[i].size() < 80) ++i;
        return i;
    };
    const std::size_t i = datenzeile(z.size() / 2);
    std::string weiter = z[i];
    weiter.replace(9, 4, "9999");
    z.insert(z.begin() + static_cast<std::ptrdiff_t>(i) + 1, weiter);
    z[datenzeile(i + 40)].replace(30, 5, "  ?? ");
    std::string s;
    for (const std::string& zeile : z) s += zeile + "\r\n";
    return s;
}

void Vergleiche(const TDiaStreifenDaten& a, const TDiaStreifenDaten& b) {
    EXPECT_EQ(a.Fehler, b.Fehler);
    EXPECT_EQ(a.MitSumme, b.MitSumme);
    EXPECT_EQ(a.MitIntensitaet, b.MitIntensitaet);
    EXPECT_TRUE(a.Summe == b.Summe);
    EXPECT_TRUE(a.Intensitaet == b.Intensitaet);
    EXPECT_EQ(a.Meldungen, b.Meldungen);
}

// abstand: bytes between the index's marks.
void Pruefe(const std::string& pfad, std::int32_t pause, std::mt19937& zufall, int fenster,
            std::uint64_t abstand = kDiaMarkenAbstand) {
    TDiaStreifen s(abstand);
    s.SetDatei(pfad);
    const TDiaDateiInfo info = s.Info(pause);
    ASSERT_NE(info.Art, TDiaDateiArt::Keine);
    ASSERT_GT(info.Marken, 5u) << "the file is too small to test the marks";
    const std::int64_t von = DiaSekunde(info.Anfang) - 2 * 86400;
    const std::int64_t bis = DiaSekunde(info.Ende) + 2 * 86400;
    const std::int32_t breiten[] = {1, 5, 15, 60, 1440, 7, 120};
    TDatumZeit start = info.Anfang;
    std::int32_t breite = 15;
    int wert = 0, ereignis = 0;
    for (int n = 0; n < fenster; ++n) {
        const std::uint32_t z = zufall() % 10;
        if (z < 3) {
            // A jump, at a whole minute.
            start = DiaRegentag(von + static_cast<std::int64_t>(zufall() % static_cast<std::uint32_t>((bis - von) / 60)) * 60);
            breite = breiten[zufall() % 7];
        } else if (z < 7) {
            StepZeitForward(start, 1 + static_cast<int>(zufall() % 3), breite);
        } else {
            StepZeitBack(start, 1 + static_cast<int>(zufall() % 3), breite);
        }
        TDiaLeseAuftrag a;
        a.Start = start;
        a.Intervallbreite = breite;
        a.Grafiktyp = static_cast<std::int32_t>(zufall() % 3);
        a.Regenpause = pause;
        SCOPED_TRACE("window " + std::to_string(n) + ": " + DatumText8(start) + " " + ZeitText5(start) +
                     ", width " + std::to_string(breite) + ", type " + std::to_string(a.Grafiktyp));
        const TDiaStreifenDaten indiziert = s.Lies(a);
        a.VomAnfang = true;
        const TDiaStreifenDaten ganz = s.Lies(a);
        Vergleiche(indiziert, ganz);
        for (double v : ganz.Intensitaet.Wert) wert += v > 0;

        // Every other window: the query on its first interval with rain (or
        // any interval of it).
        if (n % 2 != 0) continue;
        std::int64_t k = static_cast<std::int64_t>(zufall() % 96);
        for (std::size_t i = 0; i < 96; ++i)
            if (ganz.Intensitaet.Wert[i] > 0 || ganz.Summe.Wert[i] > 0) {
                k = static_cast<std::int64_t>(i);
                break;
            }
        TDatumZeit intervall = start;
        AddMinutenRegentag(k * breite, intervall);
        const TDiaEreignis e1 = s.Read_1Hoehe(intervall, breite, static_cast<std::uint16_t>(pause), start, 0);
        const TDiaEreignis e2 = s.Read_1Hoehe(intervall, breite, static_cast<std::uint16_t>(pause), start, 0, true);
        EXPECT_EQ(e1.Wert, e2.Wert);
        EXPECT_EQ(e1.Summe, e2.Summe);
        EXPECT_TRUE(IsGleicheZeit(e1.Beginn, e2.Beginn));
        EXPECT_TRUE(IsGleicheZeit(e1.Schluss, e2.Schluss));
        ereignis += e1.Summe > 0;
    }
    // The windows saw rain and events, not only dry land.
    EXPECT_GT(wert, fenster);
    EXPECT_GT(ereignis, 0);
}

TEST(DiagrammIndex, SameAsReadingFromTheFirstLine) {
    testhilfe::TempDir dir("diagrammindex");
    std::mt19937 zufall(20240521);
    const std::string md = dir() + "zwei_jahre.md", ed = dir() + "jahr.ed", sm = dir() + "zwei_jahre.sm";
    const std::string fehler = dir() + "fehler.md";
    SchreibeMD(md, zufall);
    SchreibeED(ed, zufall);
    SchreibeSM(sm, zufall);
    testhilfe::SchreibBytes(fehler, MitFehlern(testhilfe::LiesBytes(md)));
    // As the program indexes, and with a mark every few lines.
    {
        SCOPED_TRACE("MD");
        Pruefe(md, 180, zufall, 40);
        Pruefe(md, 180, zufall, 30, 1000);
    }
    {
        SCOPED_TRACE("MD with a bad value and a continued line");
        TDiaStreifen s;
        s.SetDatei(fehler);
        EXPECT_EQ(s.Info(60).LeseFehler, 22);
        Pruefe(fehler, 60, zufall, 25);
        Pruefe(fehler, 60, zufall, 25, 1000);
    }
    {
        SCOPED_TRACE("ED");
        Pruefe(ed, 60, zufall, 30);
        Pruefe(ed, 60, zufall, 30, 300);
    }
    {
        SCOPED_TRACE("SM");
        Pruefe(sm, 120, zufall, 30);
        Pruefe(sm, 120, zufall, 30, 300);
    }
}

// Days of missing values ('S' lines) across several marks: the bars read
// from a mark carry the gap flag as reading from the first line leaves it.
TEST(DiagrammIndex, MissingValuesAcrossMarks) {
    testhilfe::TempDir dir("diagrammindex");
    const std::int64_t anfang = DiaSekunde({1, 1, 2005, 0, 0, 0});
    // Line 2 ends where the data end, as the writer has it.
    std::string s = "TEST  0 0   0 1 0 0 Luecken\r\n"
                    "TEST  0 0   0 2 0 0     5   -201012005000000" +
                    MDZeitstempel(Zeit(anfang + 1200 * 3600LL)) + "    0N    MM/IB\r\n";
    std::string fehlend;
    for (int k = 0; k < 12; ++k) fehlend += "-9999";
    // 1200 lines (50 days) of hours, a valid value now and then.
    for (int h = 0; h < 1200; ++h) {
        std::string z = "TEST " + MDZeitstempel(Zeit(anfang + h * 3600LL)) + "S" + fehlend;
        if (h % 97 == 5) z.replace(20 + 5 * (h % 12), 5, "   12");
        s += z + "\r\n";
    }
    s += "TEST " + MDZeitstempel(Zeit(anfang + 1200 * 3600LL)) + "E\r\n";
    const std::string pfad = dir() + "luecken.md";
    testhilfe::SchreibBytes(pfad, s);
    TDiaStreifen streifen(300);
    streifen.SetDatei(pfad);
    ASSERT_GT(streifen.Info(180).Marken, 200u);
    std::mt19937 zufall(7);
    for (int n = 0; n < 60; ++n) {
        // Just after a line's start: its first value ends the first intervals.
        TDiaLeseAuftrag a;
        a.Start = Zeit(anfang + static_cast<std::int64_t>(zufall() % 1200) * 3600 + (1 + n % 3) * 60);
        a.Intervallbreite = n % 2 == 0 ? 1 : 5;
        a.Grafiktyp = static_cast<std::int32_t>(zufall() % 3);
        SCOPED_TRACE(DatumText8(a.Start) + " " + ZeitText5(a.Start));
        const TDiaStreifenDaten indiziert = streifen.Lies(a);
        a.VomAnfang = true;
        Vergleiche(indiziert, streifen.Lies(a));
    }
}

}  // namespace
}  // namespace px
