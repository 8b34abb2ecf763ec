/*
 * Converts ED and ES/LWA files to MD through one common run, EdesToMD; the two menu commands
 * differ only in the TEDESWerkzeug they pass. The run asks for the source, then for station data,
 * interval and split limit, reads the period, asks for the target and lets Konvertiere call the
 * engine. The target comes last because its proposed name needs both the period's start and the
 * station. Interval and split limit are stored in konvOptionen before the period is read, so they
 * stay there even if the run ends early.
 */
#include "converters/edestomd.h"

#include <optional>

#include "converters/tomdform.h"
#include "engines/datmd.h"
#include "engines/edesmd.h"
#include "foundation/ansi.h"
#include "foundation/fehler.h"
#include "foundation/messageboxes.h"
#include "foundation/qtuserlink.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"

namespace px {

namespace {

// What the two tools do differently.
struct TEDESWerkzeug {
    // EdToMD and EsToMD fill these fields by position, so a change of order here must be made in
    // both brace lists too. Format and Pfad are references and must outlive the run.
    const TEDESFormat& Format;
    std::string& Pfad;          // start directory of the source dialog
    const char* Filter;
    const char* Titel;
    const char* Notiz;          // first line of the wait note
};

const char* const kZielFilter =
    "MD-Dateien (*.??m,*.dat,*.md,*.reg)|*.??m;*.dat;*.md;*.reg|Alle Dateien (*.*)|*.*";

// Returns an empty string when cancelled; EdesToMD then stops without a message.
std::string Quelldatei(QWidget* parent, const TEDESWerkzeug& w) {
    TDateiDialog& d = OpenDialog1();
    d.Richte(w.Titel, w.Filter, w.Pfad);
    return d.Execute(parent) ? d.FileName : std::string();
}

// The target dialog with the proposed name; empty when cancelled.
std::string Zieldatei(QWidget* parent, const TDatumZeit& start, const TMD_Kopf& kopf) {
    TDateiDialog& d = SaveDialog1();
    d.Richte("Zieldatei (MD)", kZielFilter, PfadMD);
    // The name is built from the start and the station, then reduced to its file name because
    // Richte already sets the directory.
    d.FileName = DateiName(DatMDName(start, kopf.Station, PfadMD));
    return d.Execute(parent) ? d.FileName : std::string();
}

// The engine under the wait note and the progress window.
int Konvertiere(QWidget* parent, const TEDESWerkzeug& w, const std::string& quelle,
                const std::string& ziel, const TKonvOptionen& opt, const TMD_Kopf& kopf,
                TEDESLauf& lauf) {
    int fehler = 0;
    // The guard first, so an Escape pressed as the windows come is caught.
    TIDoFenster fenster(parent);
    // Refers to fenster and is therefore declared after it, which also makes it go first when the
    // function ends.
    TQtUserLink link(&fenster);
    TMeldung1 note(parent);
    note.SetText(std::string(w.Notiz) + "\r" + AnsiPfad(quelle) + "\r" + AnsiPfad(ziel) + "\r");
    ZeigeSofort(&note);
    fenster.SetText("Daten aus " + DateiName(AnsiPfad(quelle)) + " lesen und schreiben.");
    ZeigeSofort(&fenster);
    ConvertEdEsToMD(w.Format, quelle, ziel, opt, kopf, fehler, link, &lauf);
    // Leaving the function destroys note, link and window, so the caller's messages appear without
    // them.
    return fehler;
}

void EdesToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen,
              const TEDESWerkzeug& w) {
    const std::string quelle = Quelldatei(parent, w);
    if (quelle.empty()) return;
    // Stops a name without a file behind it before the user fills in the station dialog.
    if (!DateiExists(quelle)) {
        ShowFehler(programmPfad, kDatFehlerDatei, DateiZusatz(quelle), true);
        return;
    }

    TToMDVorgabe v;
    v.Titel = "Angaben zur Konvertierung";
    v.Quelle = KurzPfad(AnsiPfad(quelle), 60);
    v.Ziel = "... wird sp\xE4ter abgefragt.";
    v.Gruppe = TToMDGruppe::NAufteilung;
    // Preset with the limit from the options. The answer is written back below, so the next run
    // starts from the last one used.
    v.NAufteilung = konvOptionen.NAufteilungBis;
    const std::optional<TToMDErgebnis> angaben = ToMD_Form(parent)->Ausfuehren(v);
    if (!angaben) return;
    // The engine receives interval and split limit only through konvOptionen, so both must be
    // stored before Konvertiere is called.
    konvOptionen.Intervall = angaben->Intervall;
    konvOptionen.NAufteilungBis = angaben->NAufteilung;

    // Why there is no period: none found, or an end the MD file cannot hold, with its line.
    TDatumZeit start, ende;
    int zeitraumFehler = 0;
    TFehlerOrt zeitraumOrt;
    if (!ReadEDESZeitraum(w.Format, quelle, start, ende, zeitraumFehler, &zeitraumOrt)) {
        // The file is added here; the line, if there is one, comes from ReadEDESZeitraum.
        zeitraumOrt.Datei = quelle;
        ShowFehler(programmPfad, static_cast<std::uint16_t>(zeitraumFehler), zeitraumOrt.Text(), false);
        return;
    }
    const std::string ziel = Zieldatei(parent, start, angaben->Kopf);
    if (ziel.empty()) return;

    TEDESLauf lauf;
    const int fehler = Konvertiere(parent, w, quelle, ziel, konvOptionen, angaben->Kopf, lauf);
    if (fehler == 0) {
        InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "erfolgreich erstellt." + "\r", parent);
        return;
    }
    // The engine has named the file it could not open.
    if (fehler == kEDESFehlerQuelle || fehler == kEDESFehlerZiel) return;
    TFehlerOrt ort;
    // Three codes concern the target. The others name the source, except kEDESFehlerAbbruch, which
    // names no file: kEDESFehlerBreite shows ziel, an abort leaves Datei empty.
    const bool amZiel = fehler == kEDESFehlerZielIstQuelle || fehler == kEDESFehlerBreite ||
                        fehler == kEDESFehlerUnvollstaendig;
    if (fehler != kEDESFehlerAbbruch) ort.Datei = amZiel ? ziel : quelle;
    ort.Zeile = lauf.FehlerZeile;
    ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler), ort.Text(), true);
}

}  // namespace

void EdToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen) {
    // The tool description is a temporary that lives until this call returns, which is long enough
    // because EdesToMD runs to the end before it does.
    EdesToMD(parent, programmPfad, konvOptionen,
             {kEDFormat, PfadED, "Alle Dateien (*.*)|*.*", "Quelldatei (EDAMM)",
              "Konvertiere ED --> MD..."});
}

void EsToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen) {
    EdesToMD(parent, programmPfad, konvOptionen,
             {kESFormat, PfadES, "ES/LWA-Dateien (*.es,*.lwa)|*.es;*.lwa|Alle Dateien (*.*)|*.*",
              "Quelldatei (ES/LWA)", "Konvertiere ES/LWA --> MD..."});
}

}  // namespace px
