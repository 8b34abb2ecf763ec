// diagramm: the diagram window's work without its window, on the generated
// 30-year MD file or on up to four given files: a strip opened (kind,
// period, index) and painted into its 905 x 468 picture, then the redraws of
// the navigation timed one by one (to the end and the middle of the data,
// one interval, half a screen and a screen each way; End, Ctrl+Home, Home),
// the interval width and the value range changed as the presets do, one
// click query. Paints with Qt Gui, offscreen.
#ifdef REGEN_BENCH_GUI

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bericht.h"
#include "diagram/diagramm.h"
#include "diagram/diagrammbedienung.h"
#include "diagram/diagrammmaler.h"
#include "fall.h"
#include "foundation/mdreader.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace {

using namespace px;
using namespace px::bench;

// Goes to Bericht as the goal of the case, while the redraw goal below is checked in Generiert
// itself; for given files that one is only printed.
constexpr double kZielOeffnen = 0.5;    // seconds
constexpr double kZielSchritt = 0.05;   // seconds, every single redraw

// The child's Qt, offscreen unless the caller chose a platform.
void QtStarten() {
    // QGuiApplication keeps references to argc and argv for as long as it lives, so they are
    // static and not locals of this call.
    static int argc = 1;
    static char name[] = "regen_bench";
    static char* argv[] = {name, nullptr};
    // A process can hold only one application object, so a further call returns without making
    // another.
    if (QGuiApplication::instance()) return;
    // The platform is chosen while the application object is constructed, so the variable has to
    // be set before that.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(argc, argv);
    // Qt takes the environment's locale; the report's numbers keep their ".".
    std::setlocale(LC_NUMERIC, "C");
}

// The generated case runs with these defaults as they stand, given files with those of the option
// table below. Both sets agree (15, intensity, 180, 2.0) and should be changed together.
struct TWahl {
    std::int32_t Intervallbreite = 15;
    std::int32_t Grafiktyp = kGrafikIntensitaet;
    std::int32_t Regenpause = 180;
    double NMax = 2.0;
    bool SchwarzWeiss = false;
    // Empty means that no picture is written.
    std::string Png;
};

// Holds one diagram, its picture and the noted redraw times. Oeffnen has to come first:
// navigation, query and picture all work on strips already read and painted.
class TLauf {
public:
    TLauf(const std::vector<std::string>& dateien, const TWahl& w) : wahl_(w) {
        TGrafikDatenRec rec;
        for (std::size_t k = 0; k < 4; ++k) {
            // The diagram has four slots, and those without a file are locked. With two files,
            // slots 0 and 1 are in use and 2 and 3 locked.
            rec.Gesperrt[k] = k >= dateien.size();
            if (k >= dateien.size()) continue;
            rec.Datei[k] = dateien[k];
            // As the options dialog does with "Start aus Datei lesen"; a
            // file no reader accepts keeps a start that can be read.
            rec.StartDatum[k] = "01.01.00";
            rec.StartZeit[k] = "00:00";
            rec.StartAusDatei[k] = true;
            // The result is not looked at here, so a refused file does not end the run; Datei
            // takes each strip's fault from Info afterwards.
            PruefeGrafikDatei(rec, static_cast<int>(k), TDatumZeit{});
        }
        rec.Intervallbreite = w.Intervallbreite;
        rec.Grafiktyp = w.Grafiktyp;
        rec.Regenpause = w.Regenpause;
        rec.NMax = w.NMax;
        rec.SchwarzWeiss = w.SchwarzWeiss;
        // The diagram is built from the finished record, so every setting has to be in rec before
        // this line.
        d_ = TDiagramm(rec);
    }

    // The window's activation: set-up, reading, the picture.
    double Oeffnen() {
        // The opening time includes set-up, the first reading and the first painting, in which the
        // picture's memory is also allocated; the later redraws reuse it.
        const auto a = Uhr::now();
        d_.Initialisierung();
        Neuzeichnen();
        return Sekunden(a, Uhr::now());
    }

    // One redraw after a change, timed and noted.
    template <class F>
    void Schritt(const std::string& name, F aenderung) {
        // The time covers the change, the reading and the painting, which is the wait a user would
        // see. Noting the step comes after the clock has stopped.
        const auto a = Uhr::now();
        aenderung(d_);
        Neuzeichnen();
        const double s = Sekunden(a, Uhr::now());
        schritte_.push_back({name, s});
        maxSchritt_ = std::max(maxSchritt_, s);
    }

    // The sequence of the case as the window's buttons run it: End, steps;
    // to the middle of the data, steps; Ctrl+Home, Home; the width and
    // range presets; one query.
    void Navigation() {
        // Three step sizes, each forward and then back, give six redraws per call; it runs once at
        // the end and once in the middle of the data.
        auto schritte = [this](const char* wo) {
            for (int modus : {kSchrittIntervall, kSchrittHalb, kSchrittSeite})
                for (bool vor : {true, false}) {
                    // The step constants serve as index into this table, whose entry 0 is filler.
                    // Other values for them would give wrong labels or read past its end.
                    static const char* const kName[] = {"", "interval", "half screen", "screen"};
                    const std::string name =
                        std::string(wo) + ": " + kName[modus] + (vor ? " forward" : " back");
                    Schritt(name, [&](TDiagramm& d) {
                        for (int j = 0; j < d.AnzSlots; ++j) d.Schritt(j, modus, vor);
                    });
                }
        };
        Schritt("End", [](TDiagramm& d) { d.StartAmDateiende(); });
        schritte("end");
        // Each strip goes to the middle of its own file, cut to the full minute. Seconds 1000 and
        // 1270 have the middle 1135, and 1135 / 60 * 60 gives 1080.
        Schritt("to the middle", [](TDiagramm& d) {
            for (int j = 0; j < d.AnzSlots; ++j) {
                const auto i = static_cast<std::size_t>(j);
                const std::int64_t mitte = (DiaSekunde(d.DateiAnfang[i]) + DiaSekunde(d.DateiEnde[i])) / 2;
                d.SetzeStart(j, DiaRegentag(mitte / 60 * 60));
            }
        });
        schritte("middle");
        Schritt("Ctrl+Home", [](TDiagramm& d) { d.StartBeiDateibeginn(); });
        // Moves the view away from the start, so that Home in the next step has a way to go back.
        Schritt("from the start: screen forward", [](TDiagramm& d) { d.SchrittAlle(kSchrittSeite, true); });
        Schritt("Home", [](TDiagramm& d) { d.StartBeiGesetztemAnfang(); });
        // Back to the middle, so that the width presets are timed with data on both sides of the
        // window.
        Schritt("to the middle", [](TDiagramm& d) {
            for (int j = 0; j < d.AnzSlots; ++j) {
                const auto i = static_cast<std::size_t>(j);
                const std::int64_t mitte = (DiaSekunde(d.DateiAnfang[i]) + DiaSekunde(d.DateiEnde[i])) / 2;
                d.SetzeStart(j, DiaRegentag(mitte / 60 * 60));
            }
        });
        // These indices are the widths 1, 1440 and 15 minutes. Ending on 15 puts the default width
        // back for the query and for WieVomAnfang.
        for (int vorgabe : {0, 7, 3})
            Schritt("width preset " + std::to_string(kBreitenVorgaben[static_cast<std::size_t>(vorgabe)]),
                    [vorgabe](TDiagramm& d) {
                        d.SetzeIntervallbreite(kBreitenVorgaben[static_cast<std::size_t>(vorgabe)]);
                    });
        Schritt("range preset 5.0", [](TDiagramm& d) { d.SetzeNMax(kNMaxVorgaben[5]); });
    }

    // SHIFT and the left button on strip 1's first interval with rain (or
    // interval 40): the event, the bar highlighted with its value.
    double Abfrage(TDiaEreignis& e) {
        // The values are those of the last redraw, so the query hits what the picture shows at
        // that moment.
        const auto& werte = d_.WerteBuffer[0];
        const auto regen = std::find_if(werte.begin(), werte.end(), [](double v) { return v > 0; });
        // Without rain in the window interval 40 is queried, so that a dry screen gives a time as
        // well.
        const int i = regen != werte.end() ? static_cast<int>(regen - werte.begin()) : 40;
        // The search for a wet interval is no part of a click, so the clock starts after it.
        const auto a = Uhr::now();
        int nr = 0;
        TDatumZeit start;
        const TDiagrammGeometrie& g = d_.Geometrie;
        // The click is played 3 pixels to the right of g.X(i), and GetIntervallZeit turns that
        // position back into the interval's number and start time, as for a real mouse click.
        GetIntervallZeit(static_cast<std::uint16_t>(g.X(i) + 3), g.LinkerRand, g.PixelProIntervall,
                         d_.Slots[0].Datum, d_.Slots[0].Zeit, d_.Intervallbreite, nr, start);
        e = d_.Read_1Hoehe(0, start, d_.Einstellungen.Regenpause);
        // The whole drawing is built anew and the highlighted bar added to it afterwards, so that
        // it lies over the normal one. The range is d_.NMax, which the last preset changed.
        TDiagrammZeichnung z = d_.Zeichnung(DiagrammMass());
        _1BalkenZeichnen(z, g, d_.Palette, 0, nr, e.Wert, d_.NMax, d_.Palette.Hervorhebung,
                              FloatToStrFix(e.Wert, 2, 5));
        Male(z);
        return Sekunden(a, Uhr::now());
    }

    // The strip read again from its first line gives what the index gave.
    bool WieVomAnfang(int j) {
        // A start that cannot be determined counts as a difference, so the check never passes
        // without having compared.
        TDiaLeseAuftrag a;
        if (AnfangsDatumFestlegen(d_.Slots[static_cast<std::size_t>(j)].Datum,
                                  d_.Slots[static_cast<std::size_t>(j)].Zeit, a.Start) != 0)
            return false;
        // Width and start come from the diagram as it stands now, because the presets and steps
        // have changed them since the opening.
        a.Intervallbreite = d_.Intervallbreite;
        a.Grafiktyp = d_.Einstellungen.Grafiktyp;
        a.Regenpause = d_.Einstellungen.Regenpause;
        // This is the setting that makes the reading start at the first line instead of going
        // through the index.
        a.VomAnfang = true;
        const TDiaStreifenDaten ganz = d_.Streifen(j).Lies(a);
        const TDiaStreifenDaten& gezeigt = d_.Daten(j);
        // The sums are compared without a tolerance: a single line missed or read twice by way of
        // the index has to show.
        return ganz.Summe == gezeigt.Summe && ganz.Intensitaet == gezeigt.Intensitaet &&
               ganz.Fehler == gezeigt.Fehler;
    }

    // The picture as PNG through the program's writer: never over one of
    // the strips' files (101), no cut picture after a failed write (104).
    int SpeicherePng(const std::string& pfad, const std::vector<std::string>& quellen) const {
        // The picture is encoded in memory first, so a failed encoding returns before the target
        // file is touched.
        QByteArray png;
        QBuffer puffer(&png);
        if (!puffer.open(QIODevice::WriteOnly) || !bild_.save(&puffer, "PNG")) return kZielDateiNichtAnlegbar;
        // The length is passed along because PNG data contain zero bytes, at which a plain C
        // string would end.
        return SchreibeZielDatei(pfad, std::string_view(png.constData(), static_cast<std::size_t>(png.size())),
                                 quellen);
    }

    TDiagramm& Diagramm() { return d_; }
    double MaxSchritt() const { return maxSchritt_; }

    // Gives the steps in the order they ran, separated by commas, such as "End 3.2 ms, end:
    // interval forward 2.9 ms".
    std::string SchrittText() const {
        std::string t;
        for (const auto& [name, s] : schritte_) {
            char z[96];
            std::snprintf(z, sizeof z, "%s %.1f ms", name.c_str(), s * 1000);
            t += (t.empty() ? "" : ", ") + std::string(z);
        }
        return t;
    }

private:
    // As the window's ResetDiagramm: every strip read, the picture painted.
    void Neuzeichnen() {
        // Reading comes before drawing, because Zeichnung builds the picture from the data that
        // DatenAusgabe has just fetched.
        d_.DatenAusgabe();
        Male(d_.Zeichnung(DiagrammMass()));
    }
    void Male(const TDiagrammZeichnung& z) {
        // The picture is created at the first painting and kept; filling it with white removes the
        // previous content, which would otherwise show through.
        if (bild_.isNull()) bild_ = QImage(kDiaBildBreite, kDiaBildHoehe, QImage::Format_RGB32);
        bild_.fill(Qt::white);
        QPainter p(&bild_);
        MaleDiagramm(p, z);
    }

    TWahl wahl_;
    TDiagramm d_;
    // Stays a null image until the first painting, so SpeicherePng has something to save only
    // after Oeffnen.
    QImage bild_;
    std::vector<std::pair<std::string, double>> schritte_;
    double maxSchritt_ = 0;
};

// Lines: the steps, the query, the strips.
std::string Zeilen(const std::string& schritte, double abfrage, const TDiaEreignis& e) {
    // The query covers two levels: e.Wert is the amount of the clicked interval, e.Summe that of
    // the whole rain event around it.
    char z[256];
    std::snprintf(z, sizeof z,
                  "             query %.1f ms: interval %.2f mm, event %s to %s, %.2f mm\n",
                  abfrage * 1000, e.Wert, Zeittext(Packe(e.Beginn)).c_str(),
                  Zeittext(Packe(e.Schluss)).c_str(), e.Summe);
    return "             redraws: " + schritte + "\n" + z;
}

std::string Zeitraum(const TDiaDateiInfo& i) {
    if (i.Art == TDiaDateiArt::Keine) return "no period";
    // Works on copies and completes the year first, so that normalizing already has the full year
    // to calculate with.
    TDatumZeit a = i.Anfang, e = i.Ende;
    for (TDatumZeit* t : {&a, &e}) {
        t->Jahr = CompleteJahr(t->Jahr);
        NormalizeDatumZeit(*t);
    }
    return Zeittext(Packe(a)) + " to " + Zeittext(Packe(e));
}

const char* ArtText(TDiaDateiArt a) {
    // A file without a recognised kind ends in the default branch and still gets its line in the
    // report.
    switch (a) {
        case TDiaDateiArt::ED: return "ED";
        case TDiaDateiArt::ES: return "ES";
        case TDiaDateiArt::MD: return "MD";
        case TDiaDateiArt::SM: return "SM";
        default: return "not recognised";
    }
}

// Sekunden: opening; Teil: the slowest redraw, the query; Zahl: the strip's
// sum over its file, its period, 1 when the index read as the first line.
TErgebnis LaufGeneriert(const std::string& pfad, std::string& text) {
    QtStarten();
    TErgebnis r;
    TLauf l({pfad}, TWahl{});
    // The order is fixed: open, navigate, query. The query is timed separately and does not count
    // towards the slowest redraw.
    r.Sekunden = l.Oeffnen();
    l.Navigation();
    TDiaEreignis e;
    r.Teil[1] = l.Abfrage(e);
    r.Teil[0] = l.MaxSchritt();
    const TDiaDateiInfo i = l.Diagramm().Streifen(0).Info(l.Diagramm().Einstellungen.Regenpause);
    // One number has to carry both kinds of fault; a fault of the file itself goes before one met
    // while reading its lines.
    r.Fehler = i.Fehler != 0 ? i.Fehler : i.LeseFehler;
    r.Zahl[0] = i.Summe;
    r.Zahl[1] = Packe(i.Anfang);
    r.Zahl[2] = Packe(i.Ende);
    // Checked last, on the window the navigation left in the middle of the file, where reading
    // through the index and from the first line take different ways.
    r.Zahl[3] = l.WieVomAnfang(0) ? 1 : 0;
    text = Zeilen(l.SchrittText(), r.Teil[1], e);
    return r;
}

bool Generiert(TKontext& k) {
    const TEingabe& e = k.MD();
    const TMessung m =
        MissGetrennt([&](std::string& text) { return LaufGeneriert(e.Pfad, text); }, k.Laeufe());
    const TErgebnis& r = m.Ergebnis;
    const double soll = static_cast<double>(e.SummeHundertstel) / 100;
    char d[400];
    std::snprintf(d, sizeof d,
                  "open %.3f s (goal %.1f s); slowest redraw %.1f ms (goal %.0f ms); error %d, %s to %s, "
                  "%.2f mm, generated %.2f mm; last window %s reading from the first line",
                  r.Sekunden, kZielOeffnen, r.Teil[0] * 1000, kZielSchritt * 1000, r.Fehler,
                  Zeittext(r.Zahl[1]).c_str(), Zeittext(r.Zahl[2]).c_str(), r.Zahl[0], soll,
                  r.Zahl[3] != 0 ? "as" : "NOT as");
    // The period must match exactly and the slowest redraw stay below its goal, so one slow step
    // fails the case. The opening time is left to Bericht, which receives its goal separately.
    const bool ok = r.Fehler == 0 && Gleich(r.Zahl[0], soll) && r.Zahl[1] == Packe(kDreissigJahreAnfang) &&
                    r.Zahl[2] == Packe(kDreissigJahreEnde) && r.Zahl[3] != 0 && r.Teil[0] < kZielSchritt;
    const bool gelungen = Bericht("diagramm", m, static_cast<double>(e.Werte), "values",
                                  static_cast<double>(e.Bytes), kZielOeffnen, ok, d);
    std::printf("%s", m.Text.c_str());
    return gelungen;
}

// ---------------------------------------------------------------- given files

int Datei(const std::vector<std::string>& argumente, const TOptionen& o, int laeufe) {
    TWahl w;
    w.Intervallbreite = o.Zahl("--interval");
    w.Grafiktyp = o.Zahl("--type");
    w.Regenpause = o.Zahl("--pause");
    w.SchwarzWeiss = o.Zahl("--bw") != 0;
    w.Png = o.Text("--png");
    // The range is a text option because it has decimals. The negated form also refuses a NaN, for
    // which both comparisons are false.
    if (!ValFloat(o.Text("--range"), w.NMax) || !(w.NMax >= 0.1 && w.NMax <= 200)) {
        Fehler("--range: 0.1 to 200 mm");
        return 2;
    }
    for (const std::string& q : argumente)
        if (!QuelleDa(q)) return 1;
    Kopfzeile(laeufe);
    const TMessung m = MissGetrennt(
        [&](std::string& text) {
            QtStarten();
            TErgebnis r;
            TLauf l(argumente, w);
            r.Sekunden = l.Oeffnen();
            // Saved before the navigation, so the file shows the first screen. The writing falls
            // in neither the opening time nor the redraw times, and r.Fehler carries only its
            // result.
            if (!w.Png.empty()) r.Fehler = l.SpeicherePng(w.Png, argumente);
            l.Navigation();
            TDiaEreignis e;
            r.Teil[1] = l.Abfrage(e);
            r.Teil[0] = l.MaxSchritt();
            text = Zeilen(l.SchrittText(), r.Teil[1], e);
            for (int j = 0; j < l.Diagramm().AnzSlots; ++j) {
                const TDiaDateiInfo i = l.Diagramm().Streifen(j).Info(w.Regenpause);
                // Faulty strips are counted apart from r.Fehler, so the others are still reported.
                // One bad file of three gives 1 here and exit code 1 at the end.
                if (i.Fehler != 0 || i.LeseFehler != 0) ++r.Zahl[0];
                // After a reading fault the sum covers only the lines before it, so the report
                // says where it stops.
                const std::string bis =
                    i.LeseFehler != 0 ? " up to error " + std::to_string(i.LeseFehler) : std::string();
                char z[512];
                std::snprintf(z, sizeof z, "             strip %d: %s; error %d; %s; sum %.2f mm%s; %s\n",
                              j + 1, ArtText(i.Art), i.Fehler, Zeitraum(i).c_str(), i.Summe, bis.c_str(),
                              argumente[static_cast<std::size_t>(j)].c_str());
                text += z;
            }
            return r;
        },
        laeufe);
    const TErgebnis& r = m.Ergebnis;
    // Counted after the measurement, for the report only.
    std::uint64_t bytes = 0, zeilen = 0;
    for (const std::string& q : argumente) {
        bytes += Groesse(q);
        zeilen += ZaehleZeilen(q);
    }
    char d[256];
    std::snprintf(d, sizeof d, "%zu file%s; open %.3f s (goal %.1f s); slowest redraw %.1f ms (goal %.0f ms)",
                  argumente.size(), argumente.size() == 1 ? "" : "s", r.Sekunden, kZielOeffnen,
                  r.Teil[0] * 1000, kZielSchritt * 1000);
    Bericht("diagramm", m, static_cast<double>(zeilen), "lines", static_cast<double>(bytes), kZielOeffnen,
            true, d);
    std::printf("%s", m.Text.c_str());
    // Three outcomes: picture written, picture failed with its error number, or no word about it
    // when none was asked for.
    if (!w.Png.empty() && r.Fehler == 0)
        std::printf("             picture: %s\n", w.Png.c_str());
    else if (!w.Png.empty())
        std::printf("             picture: error %d, not written: %s\n", r.Fehler, w.Png.c_str());
    // A strip that gives an error fails the run as a file of the other forms does.
    return m.Ok && r.Fehler == 0 && r.Zahl[0] == 0 ? 0 : 1;
}

// The limit of four files matches the four slots TLauf fills. Registration and case are compiled
// only with REGEN_BENCH_GUI, so a build without it does not offer the command.
const TFallRegistrierung kFall({
    .Name = "diagramm",
    .Reihenfolge = 90,
    .Generiert = {.Hilfe = "the diagram window's strip on the 30-year MD file: opened and painted "
                           "(905 x 468), every redraw of the navigation timed (End and the middle, "
                           "one interval, half a screen, a screen each way; Ctrl+Home, Home; width "
                           "presets 1, 1440, 15, range preset 5.0), one query; goals: open under "
                           "0.5 s, each redraw under 50 ms",
                  .Eingaben = kEingabeMD,
                  .Lauf = Generiert},
    .Datei = {.Argumente = "SOURCE...",
              .MinArgumente = 1,
              .MaxArgumente = 4,
              .ArgumentFehler = "takes one to four SOURCE files",
              .Hilfe = "up to four MD, ED or SM files as the diagram's strips, each from its first "
                       "time, with the options dialog's defaults; prints the open and redraw times, "
                       "and each strip's kind, period, error and sum over its file:",
              .Optionen = {{.Name = "--interval", .Wert = "N", .Vorgabe = "15",
                            .Hilfe = "interval width in minutes", .Ganzzahl = true, .Min = 1, .Max = 6000000},
                           {.Name = "--type", .Wert = "N", .Vorgabe = "1",
                            .Hilfe = "0 sum line, 1 intensity, 2 both", .Ganzzahl = true, .Min = 0, .Max = 2},
                           {.Name = "--pause", .Wert = "N", .Vorgabe = "180",
                            .Hilfe = "rain pause in minutes", .Ganzzahl = true, .Min = 1, .Max = 6000000},
                           {.Name = "--range", .Wert = "MM", .Vorgabe = "2.0",
                            .Hilfe = "value range, 0.1..200 mm"},
                           {.Name = "--bw", .Wert = "N", .Vorgabe = "0", .Hilfe = "1: black and white",
                            .Ganzzahl = true, .Min = 0, .Max = 1},
                           {.Name = "--png", .Wert = "FILE", .Vorgabe = "",
                            .Hilfe = "writes the first screen as a PNG picture"}},
              .Lauf = Datei},
});

}  // namespace

#endif  // REGEN_BENCH_GUI
