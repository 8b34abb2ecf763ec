// The windows of "MD/ED/ES/SM ---> ASCII/EXCEL": the dialog as an MD and an
// ED file fill it, with its result, and the question of a period beyond the
// program's years.
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>

#include "converters/mdxlsform.h"
#include "dialogbreiten.h"
#include "shell/dateidialoge.h"

using namespace px;

namespace {

// Exports an MD and an ED file through the same dialog and refuses a third export at a question.
// The three walks share one helper and differ in their file names and expected titles, while the
// last function shows the dialog with long texts. The names passed here are those the fixture list
// gives its copies, so the two must be changed together.
std::string Pfad(const TUmgebung& u, const char* name) { return PfadAusQt(u.dir + QString::fromLatin1(name)); }

// Scripts source and target, in that order, and presses OK when the dialog appears. The commands
// run inside Menue, so a caller that needs a further window handled must register it with r before
// calling this.
void Tabelle(TRundgang& r, const TUmgebung& u, const char* quelle, const char* ziel) {
    TMainForm haupt;
    haupt.show();
    TDialogSkript skript;
    skript.Datei(Pfad(u, quelle)).Datei(Pfad(u, ziel));
    r.Bei<TMDED_XLS_Form>([](TMDED_XLS_Form* f) { f->OKButton->click(); });
    Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("MD-Dateien"),
                  QStringLiteral("MD/ED/ES/SM ---> ASCII/EXCEL")});
}

// A path of 60 characters, as the driver shortens them.
std::string LangerPfad() { return std::string(44, 'W') + "/station_1234.xln"; }

const TFensterRegistrierung registrierung({
    {
        {"MD to the table: the dialog and its result",
         [](TRundgang& r, const TUmgebung& u) { Tabelle(r, u, "xls_regen.md", "xls_regen.xln"); },
         {QStringLiteral("Angaben zur Konvertierung MD/ED/ES/SM --> ASCII/EXCEL"), QStringLiteral("Information")}},

        {"ED to the table: the dialog with the split limit and its result",
         [](TRundgang& r, const TUmgebung& u) { Tabelle(r, u, "xls_marke.ed", "xls_marke.xln"); },
         {QStringLiteral("Angaben zur Konvertierung MD/ED/ES/SM --> ASCII/EXCEL"), QStringLiteral("Information")}},

        {"a period beyond the program's years: the question, answered No",
         [](TRundgang& r, const TUmgebung& u) {
             // Registered before Tabelle for that reason. button() returns null when a box lacks
             // the button, so this needs a question that offers No. After No the export dialog is
             // not expected, and Tabelle's step for it stays unused.
             r.Bei<QMessageBox>([](QMessageBox* b) { b->button(QMessageBox::No)->click(); });
             Tabelle(r, u, "xls_minus.ed", "xls_minus.xln");
         },
         {QStringLiteral("Bestätigen")}},
    },
    {{QStringLiteral(REGEN_FIXTURE_DIR "/mdxls/regen_5min.md"), QStringLiteral("xls_regen.md")},
     {QStringLiteral(REGEN_FIXTURE_DIR "/mdxls/marke.ed"), QStringLiteral("xls_marke.ed")},
     {QStringLiteral(REGEN_FIXTURE_DIR "/mdxls/minus.ed"), QStringLiteral("xls_minus.ed")}},
    [](const std::function<void(QWidget&)>& sieh, const TUmgebung&) {
        TMDED_XLS_Form f;
        TMDXlsVorgabe v;
        v.Quelle = LangerPfad();
        v.Ziel = LangerPfad();
        v.Station = "WWWW";
        v.Name = std::string(30, 'W');
        v.Aufteilung = true;
        // The record is complete before this call, and the form is handed on only afterwards.
        f.ZeigeVorgabe(v);
        sieh(f);
    }});

}  // namespace
