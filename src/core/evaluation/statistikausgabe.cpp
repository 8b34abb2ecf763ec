/*
 * Turns the aggregated statistics tables into two text reports, one line at a time through a
 * TextWriter. WriteStatistikDatei prints the file head, the summary block of the whole file and
 * the event shares, then block and day table for the years with rain. WriteEreignisListe walks the
 * event table and prints the entries that pass the criteria. Both expect tables that are already
 * filled and aggregated and only read them. They share one frame: compare target and source,
 * create the target, write the lines, and take the result from closing the writer.
 */
#include "evaluation/statistikausgabe.h"

#include <algorithm>

#include "foundation/cp1252.h"
#include "foundation/datetime.h"
#include "foundation/strings.h"

namespace px {

namespace {

// A negative width counts as 0, because the cast to size_t would otherwise turn it into a huge
// padding length.
std::string Ganz(long long v, int breite) {
    return PadL(std::to_string(v), static_cast<std::size_t>(std::max(breite, 0)), ' ');
}

std::string DatumZeit(const TDatumZeit& d, const char* trenner) {
    return DatumText10(d) + trenner + ZeitText5(d);
}

// Label of a summary line: 32 characters, then ": ".
std::string Titel(const char* text) { return PadR(text, 32, ' ') + ": "; }

// The end goes in first, so the difference is positive for an entry that ends after it starts.
std::string Dauer(const TRegenEreignis& e) {
    return SekundenText(static_cast<double>(DiffSekunden(e.Ende, e.Anfang)));
}

std::string EreignisZeile(const char* titel, const TRegenEreignis& e) {
    return Titel(titel) + FestText(e.N, 8, 3) + " mm" + "  vom: " + DatumZeit(e.Anfang, " ") +
           " Dauer: " + Dauer(e) + " HH:MM:SS";
}

// Bounds every walk over the event table. The reader reports a full table with anzahl =
// kMaxEreignisse + 1, so 4961 becomes 4960 here, and a shorter vector lowers the limit further.
std::size_t Benutzt(std::uint16_t anzahl, const TEreignisTabelle& ereignisse) {
    return std::min<std::size_t>({anzahl, ereignisse.size(), std::size_t(kMaxEreignisse)});
}

// 100 x the share of rain events above `grenze` mm; 0 without any event.
double Anteil(const TEreignisTabelle& ereignisse, std::size_t n, double grenze,
              std::uint16_t anzEreignisse) {
    // Keeps the division below from running with a zero divisor.
    if (anzEreignisse == 0) return 0.0;
    // The caller must pass n no larger than the table, which Benutzt ensures. Outage runs carry N
    // = -1 and so fail each of the positive limits used here; 3 hits among 12 rain events give 25.
    const auto zahl = std::count_if(ereignisse.begin(), ereignisse.begin() + static_cast<long>(n),
                                    [grenze](const TRegenEreignis& e) { return e.N > grenze; });
    return 100.0 * static_cast<double>(zahl) / anzEreignisse;
}

// The WriteLine calls are not checked one by one, so the result of Close decides whether the
// report counts as complete.
int Schliesse(TextWriter& f) { return f.Close() ? 0 : kFehlerZielUnvollstaendig; }

}  // namespace

// Takes the common base record, so the same code serves the whole file and a single year.
void WriteStatistikBlock(TextWriter& f, const TStatistikRec& rec, std::int32_t pause) {
    const std::string p = std::to_string(pause);
    f.WriteLine(Titel("Ausfallzeit") + SekundenText(rec.Ausfall) + " HH:MM:SS");
    f.WriteLine(Titel("Anzahl Regenereignisse") + Ganz(rec.AnzEreignisse, 8) +
                " (Regenpause: " + p + " min)");
    f.WriteLine(Titel("Anzahl der Tage mit Niederschlag") + Ganz(rec.AnzRegentage, 8));
    f.WriteLine(Titel("Gesamtsumme Niederschlag") + FestText(rec.NSumme, 8, 3) + " mm");
    f.WriteLine(Titel("maximaler Tagesniederschlag") + FestText(rec.MaxTagN, 8, 3) + " mm" +
                "   am: " + DatumText10(rec.MaxTagDatum));
    f.WriteLine(EreignisZeile("Ereignis maximaler N-Summe", rec.MaxNEreignis));
    f.WriteLine(EreignisZeile("Ereignis maximaler Dauer", rec.MaxDauerEreignis));
}

void WriteJahresTabelle(TextWriter& f, const TJahresStatistik& jahr) {
    // The width follows from the rows: 11 characters of label, 12 columns of 7 and 4 for the
    // repeated day number make 99. Changing a column width means changing this, the header line
    // and the sum rows together.
    const std::string strich(99, '-');
    f.WriteLine("       Tag     Jan    Feb    Mar    Apr    Mai    Jun    Jul    Aug    Sep    "
                "Okt    Nov    Dez Tag");
    f.WriteLine(strich);
    // Every month has 31 slots, so days such as 30 February are printed too, as 0.00 when nothing
    // was booked there.
    for (int d = 1; d <= 31; ++d) {
        std::string z = std::string(8, ' ') + Ganz(d, 2) + " ";
        for (const TMonatsStatistik& m : jahr.Teile)
            z += " " + FestText(m.TagN[static_cast<std::size_t>(d - 1)], 6, 2);
        f.WriteLine(z + "  " + Ganz(d, 2));
    }
    f.WriteLine(strich);
    // Each label is 11 characters long, matching the prefix of the day rows, so the monthly values
    // land under their columns.
    std::string summe = "Summe   mm:", ausfall = "Ausfall   :", ereignisse = "Ereignisse:",
                tage = "Regentage :";
    for (const TMonatsStatistik& m : jahr.Teile) {
        summe += " " + FestText(m.NSumme, 6, 2);
        // Hours and minutes only.
        const std::string hms = SekundenText(m.Ausfall);
        // Cutting at the last colon drops the seconds without rounding, so 12:30:59 becomes 12:30.
        // The width of 7 already includes the gap that the other rows add as a separate blank.
        ausfall += PadL(hms.substr(0, hms.rfind(':')), 7, ' ');
        ereignisse += " " + Ganz(m.AnzEreignisse, 6);
        tage += " " + Ganz(m.AnzRegentage, 6);
    }
    f.WriteLine(summe);
    f.WriteLine(ausfall);
    f.WriteLine(ereignisse);
    f.WriteLine(tage);
}

int WriteStatistikDatei(const std::string& ziel, const std::string& quelldatei,
                        const TInfos& infos, std::int32_t pause, const TStatistikTabelle& tabelle,
                        const TEreignisTabelle& ereignisse, std::uint16_t anzahl) {
    // Must come before Create, so that the MD source is never opened as an output target.
    if (IsSameFile(ziel, quelldatei)) return kFehlerZielIstQuelle;
    TextWriter f;
    if (!f.Create(ziel)) return kFehlerZielSchreiben;

    f.WriteLine("Statistische Angaben zur Datei: " + AnsiPfad(quelldatei));
    f.WriteLine("Station....: " + infos.Station + ": " + TrimLR(infos.Bezeichnung));
    f.WriteLine("Kommentar..: " + TrimLR(infos.Kommentar[0]));
    // Comment 1 is always printed, even when empty; later ones only if they hold more than blanks.
    // The indent of 13 puts them under the text of the first.
    for (std::size_t k = 1; k < infos.Kommentar.size(); ++k) {
        const std::string& c = infos.Kommentar[k];
        if (c.find_first_not_of(' ') != std::string::npos)
            f.WriteLine(std::string(13, ' ') + TrimLR(c));
    }
    f.WriteLine(" ");
    f.WriteLine("Dateiinformationen:");
    f.WriteLine(std::string(19, '='));
    f.WriteLine(PadR("Dateianfang: " + DatumZeit(infos.DateiAnfang, "  "), 35, ' ') +
                "Dateiende..: " + DatumZeit(infos.DateiEnde, "  "));
    f.WriteLine("Intervallbreite der Datei       : " + Ganz(infos.Intervall, 8) + " min");
    f.WriteLine("Zur Auswertung wurde eine Regenpause von " + std::to_string(pause) +
                " Minuten vorgegeben.");
    f.WriteLine(" ");
    WriteStatistikBlock(f, tabelle, pause);

    const std::size_t n = Benutzt(anzahl, ereignisse);
    // The limits are strict and cumulative: an event of exactly 1 mm misses the first line, while
    // one of 12 mm counts in all four.
    static constexpr struct {
        double grenze;
        const char* text;
    } kAnteile[] = {{1, "Ereignisse mit N-Summe > 1 mm   : "},
                    {3, "Ereignisse mit N-Summe > 3 mm   : "},
                    {5, "Ereignisse mit N-Summe > 5 mm   : "},
                    {10, "Ereignisse mit N-Summe >10 mm   : "}};
    for (const auto& a : kAnteile)
        f.WriteLine(a.text + FestText(Anteil(ereignisse, n, a.grenze, tabelle.AnzEreignisse), 8, 3) +
                    " %");

    f.WriteLine(" ");
    f.WriteLine("Jahresinformationen:");
    f.WriteLine(std::string(20, '='));
    for (std::size_t y = 0; y < tabelle.Teile.size(); ++y) {
        const TJahresStatistik& jahr = tabelle.Teile[y];
        // A year without rain is left out even if it has outage time.
        if (!(jahr.NSumme > 0.0)) continue;
        f.WriteLine("Jahr: " + Ganz(tabelle.ErstesJahr + static_cast<long long>(y), 4));
        WriteStatistikBlock(f, jahr, pause);
        f.WriteLine(" ");
        WriteJahresTabelle(f, jahr);
        f.WriteLine(" ");
    }
    return Schliesse(f);
}

int WriteEreignisListe(const std::string& ziel, const std::string& quelldatei, std::int32_t pause,
                       std::uint16_t anzahl, const TStatistikTabelle& tabelle,
                       const TEreignisTabelle& ereignisse, const TListenKriterien& kriterien) {
    if (IsSameFile(ziel, quelldatei)) return kFehlerZielIstQuelle;
    TextWriter f;
    if (!f.Create(ziel)) return kFehlerZielSchreiben;

    // A criterion is active only above 0; this selects the heading and the explanatory line.
    const bool nKrit = kriterien.NMin > 0.0;
    const bool dKrit = kriterien.DMin > 0;
    const char* zeichen = kriterien.Kleiner ? "<=" : ">=";
    f.WriteLine(std::string(nKrit || dKrit ? "Liste einzelner Ereignisse aus: "
                                           : "Liste aller Ereignisse aus: ") +
                AnsiPfad(quelldatei));
    // These totals come from the aggregated table and therefore ignore the criteria.
    f.WriteLine("gesamt: " + std::to_string(tabelle.AnzEreignisse) + " Regenereignisse mit " +
                FestText(tabelle.NSumme, 8, 3) + " mm" + " bei " + std::to_string(pause) +
                " min Regenpause");
    const std::string nText = FestText(kriterien.NMin, 4, 2);
    const std::string dText = std::string(zeichen) + " " + Ganz(kriterien.DMin, 3) + " min Dauer";
    if (nKrit && dKrit)
        f.WriteLine("Es werden nur Ereignisse >= " + nText + " mm und " + dText + " ausgegeben.");
    else if (nKrit)
        f.WriteLine("Es werden nur Ereignisse >= " + nText + " mm ausgegeben.");
    else if (dKrit)
        f.WriteLine("Es werden nur Ereignisse " + dText + " ausgegeben.");
    f.WriteLine("lfd-Nr.\tReg-Nr.\tVon:            \tBis:            \tN [mm] \tDauer   \t"
                "Spitze \tZeit");

    // Widened before multiplying, so large minute values cannot overflow 32 bits. 90 minutes give
    // 5400 seconds, and an event of exactly that length is kept in both directions because the
    // tests below are strict.
    const std::int64_t dGrenze = 60 * static_cast<std::int64_t>(kriterien.DMin);
    const std::size_t n = Benutzt(anzahl, ereignisse);
    long lfd = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const TRegenEreignis& e = ereignisse[k];
        const std::int64_t d = DiffSekunden(e.Ende, e.Anfang);
        // Outage runs have a negative N and skip both criteria.
        if (e.N >= 0.0) {
            if (e.N < kriterien.NMin) continue;
            if (dKrit && (kriterien.Kleiner ? d > dGrenze : d < dGrenze)) continue;
        }
        // Normalised as copies, since the event table is read-only here and the duration is taken
        // from the stored stamps.
        TDatumZeit von = e.Anfang, bis = e.Ende;
        NormalizeDatumZeit(von);
        NormalizeDatumZeit(bis);
        // The first number counts printed rows, the second is the position in the event table. If
        // entry 1 is filtered out, entry 2 appears as 1 and 2, so gaps in the second column show
        // what was dropped.
        std::string z = Ganz(++lfd, 7) + "\t" + Ganz(static_cast<long long>(k + 1), 7) + "\t" +
                        DatumZeit(von, " ") + "\t" + DatumZeit(bis, " ") + "\t" +
                        (e.N < 0.0 ? std::string("Ausfall") : PunktZuKomma(FestText(e.N, 7, 3))) +
                        "\t" + SekundenText(static_cast<double>(d));
        // Only entries with rain have a peak; other rows end after the duration.
        if (e.N > 0.0)
            z += "\t" + PunktZuKomma(FestText(e.Spitze, 7, 3)) + "\t" + DatumZeit(e.SpitzeZeit, " ");
        f.WriteLine(z);
    }
    return Schliesse(f);
}

}  // namespace px
