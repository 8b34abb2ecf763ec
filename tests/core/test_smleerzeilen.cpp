// Every reader of SMUSI files finds the first hour line past empty lines and
// lines of blanks after the header, as real files have them: each gives the
// same result as for the file without them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../testhilfe.h"
#include "diagram/diagrammbedienung.h"
#include "diagram/diagrammleser.h"
#include "engines/mdxls.h"
#include "engines/smusi.h"
#include "foundation/mdreader.h"
#include "foundation/smzeile.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {
namespace {

// The macro is wrapped in std::string first, so that + joins strings and does not try to add two
// character pointers.
const std::string kFixtures = std::string(REGEN_FIXTURE_DIR) + "/smusi/";

// Gives texts like "01.05.05 07:00". Seconds are not part of it, so a difference in seconds alone
// would go unseen.
std::string Zeit(const TDatumZeit& t) { return DatumText8(t) + " " + ZeitText5(t); }

// std::to_string writes six decimals; smaller differences between two runs do not count.
std::string Zahl(double v) { return std::to_string(v); }

// Turns readers with quite different signatures into functions from path to text, so that one loop
// can compare them all.
struct TLeser {
    const char* name;
    // What the reader makes of the file; ziel is a scratch directory.
    std::function<std::string(const std::string& quelle, const std::string& ziel)> lies;
    // A part of the result of the file without empty lines: the reader
    // accepted it.
    std::string ohneLeerzeile;
};

// Each lambda folds the return value and the output arguments into one text. The outputs start
// with values a successful read does not leave, such as -1 or "alt", so an argument the reader did
// not set changes the text.
std::vector<TLeser> Leser() {
    return {
        {"IsSMDatei", [](const std::string& q, const std::string&) { return IsSMDatei(q) ? "SM" : "kein SM"; },
         "SM"},
        {"ReadSMZeitraum",
         [](const std::string& q, const std::string&) {
             TDatumZeit a{}, e{};
             int err = -1;
             const bool ok = ReadSMZeitraum(q, a, e, err);
             return std::to_string(ok) + " " + std::to_string(err) + " " + Zeit(a) + " " + Zeit(e);
         },
         "1 0 01.05.05 07:00 04.05.05 00:00"},
        {"ReadStationSM",
         [](const std::string& q, const std::string&) {
             std::string s = "alt";
             ReadStationSM(q, s);
             // The brackets make an empty or padded station visible in the text.
             return "<" + s + ">";
         },
         "<AB12>"},
        {"SM ---> MD: source and header",
         [](const std::string& q, const std::string&) {
             TKNV_Memo m;
             const int e = SmusiQuelle(q, m);
             // The expected part below ends after the first comment; the other two are checked
             // only by comparing with the plain file's result.
             return std::to_string(e) + " " + Zeit(m.Anfang) + " " + Zeit(m.Ende) + " <" + m.Station +
                    "> " + m.Zeilen[0] + "|" + m.Zeilen[1] + "|" + m.Zeilen[2];
         },
         "0 01.05.05 07:00 04.05.05 00:00 <AB12> AB12 Regenschreiber Testfeld|"},
        {"SM ---> MD: the MD file",
         [](const std::string& q, const std::string& dir) {
             TKNV_Memo m;
             // The error text does not contain the expected bytes, so a refused source fails the
             // test even if it is refused for all files alike.
             if (const int e = SmusiQuelle(q, m)) return "SmusiQuelle " + std::to_string(e);
             m.ZielDatei = dir + "ziel.md";
             double rest = -1;
             int fehler = -1;
             TRecordingLink link;
             ConvertSmusiToMD(m, rest, fehler, link);
             return std::to_string(fehler) + " " + Zahl(rest) + " " + std::to_string(link.messages.size()) +
                    "\n" + testhilfe::LiesBytes(m.ZielDatei);
         },
         testhilfe::LiesBytes(kFixtures + "stunden_5min.md")},
        {"SM to spreadsheet: kind and header",
         [](const std::string& q, const std::string&) {
             // Starts as the other kind, so "SM" in the result proves that XlsQuellArt set it.
             TXlsArt art = TXlsArt::MD;
             TDatumZeit a{}, e{};
             if (!XlsQuellArt(q, art, a, e)) return std::string("unbekannt");
             TMD_Kopf k;
             const int f = XlsKopf(q, art, k);
             return std::string(XlsArtText(art)) + " " + Zeit(a) + " " + Zeit(e) + " " + std::to_string(f) +
                    " <" + k.Station + ">";
         },
         "SM 01.05.05 07:00 04.05.05 00:00 0 <AB12>"},
        {"SM to spreadsheet: the table",
         [](const std::string& q, const std::string& dir) {
             TXlsArt art = TXlsArt::MD;
             TDatumZeit a{}, e{};
             TMD_Kopf k;
             // An unrecognised file leaves k at its defaults; the conversion still runs and its
             // error code goes into the text.
             if (XlsQuellArt(q, art, a, e)) XlsKopf(q, art, k);
             TKonvOptionen opt;
             opt.Trenner = "\t";
             int fehler = -1;
             TRecordingLink link;
             // The last argument is the same for each source, so nothing derived from it can make
             // the results differ.
             ConvertMDToXls(q, dir + "ziel.xln", 180, opt, k, false, true, fehler, link, "quelle.sm");
             return std::to_string(fehler) + "\n" + testhilfe::LiesBytes(dir + "ziel.xln");
         },
         "0\nStation....: AB12"},
        {"diagram: the SM strip",
         [](const std::string& q, const std::string&) {
             TDiaStreifen s;
             s.SetDatei(q);
             TDiaLeseAuftrag a;
             // Day, month, two-digit year, hour: the first hour of the fixture, 01.05.05 07:00.
             a.Start = {1, 5, 5, 7, 0, 0};
             a.Intervallbreite = 60;
             a.Grafiktyp = kGrafikBeides;
             const TDiaStreifenDaten d = s.Lies(a);
             std::string r = std::to_string(static_cast<int>(d.Art)) + " " + std::to_string(d.Fehler) + " " +
                             Zeit(d.DateiAnfang) + " " + Zeit(d.DateiEnde) + " end " +
                             std::to_string(d.Intensitaet.EndeBei) + ":";
             // Intensitaet sets the count and Summe is read at the same index, so both series need
             // the same length.
             for (std::size_t i = 0; i < d.Intensitaet.Wert.size(); ++i)
                 r += " " + Zahl(d.Intensitaet.Wert[i]) + "/" + Zahl(d.Summe.Wert[i]);
             const TDiaDateiInfo info = s.Info(180);
             return r + " sum " + Zahl(info.Summe) + " " + std::to_string(info.LeseFehler);
         },
         std::to_string(static_cast<int>(TDiaDateiArt::SM)) + " 0 01.05.05 07:00 04.05.05 00:00"},
        {"diagram: the file's start",
         [](const std::string& q, const std::string&) {
             TDatumZeit a{};
             return DiaDateiAnfang(q, a) ? Zeit(a) : std::string("nicht erkannt");
         },
         "01.05.05 07:00"},
        {"the first hour line",
         [](const std::string& q, const std::string&) {
             TextReader r(q);
             std::string z;
             return ErsteSMStundenZeile(r, z) ? z : std::string("keine");
         },
         "AB12  1  5 2005    7    0"},
    };
}

TEST(SMLeerzeilen, EveryReaderSkipsEmptyLinesBeforeTheFirstHourLine) {
    testhilfe::TempDir dir("smleer");
    const std::string ohne = kFixtures + "stunden.sm";
    for (const TLeser& l : Leser()) {
        SCOPED_TRACE(l.name);
        const std::string soll = l.lies(ohne, dir());
        // Without this check a reader that refuses all three files would give three equal texts
        // and pass.
        EXPECT_NE(soll.find(l.ohneLeerzeile), std::string::npos) << soll;
        for (const char* mit : {"stunden_leerzeile.sm", "stunden_blanks.sm"}) {
            SCOPED_TRACE(mit);
            EXPECT_EQ(l.lies(kFixtures + mit, dir()), soll);
        }
    }
}

// Empty lines alone after the header are no hour line: the file is refused
// as before, and a station is not found.
TEST(SMLeerzeilen, OnlyEmptyLinesAfterTheHeader) {
    testhilfe::TempDir dir("smleer");
    const std::string pfad = dir() + "leer.sm";
    // Three header lines, then an empty line, one of blanks and one of a tab: neither kind may be
    // taken for an hour line.
    testhilfe::SchreibBytes(pfad, "AB12 Kopf\r\nAB12 zwei\r\nAB12 drei\r\n\r\n   \r\n\t\r\n");
    EXPECT_FALSE(IsSMDatei(pfad));
    TDatumZeit a{}, e{};
    int err = -1;
    EXPECT_FALSE(ReadSMZeitraum(pfad, a, e, err));
    EXPECT_EQ(err, kReadFehlerKeinSM);
    // The old text has to be cleared, not kept, when no station is found.
    std::string s = "alt";
    ReadStationSM(pfad, s);
    EXPECT_EQ(s, "");
    TKNV_Memo m;
    EXPECT_EQ(SmusiQuelle(pfad, m), kSmusiFehlerKeinSM);
}

}  // namespace
}  // namespace px
