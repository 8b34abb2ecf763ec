// The windows of ED and ES/LAWA to MD and of the precipitation sum: the
// MD-output dialog with the split limit as both tools show it, the sum
// window and the sum's error for a file of neither kind.
#include "dialogbreiten.h"
#include "evaluation/edessummeform.h"
#include "shell/dateidialoge.h"

using namespace px;

namespace {

// Registers the ED and ES windows with the walk at static initialisation. Two helpers, one per
// menu, each build a main window, script a single source file and trigger the command; the table
// entries differ only in file, menu text and expected title. The walk closes what opens, so no
// entry sets a step of its own.
const QString kEdes = QStringLiteral(REGEN_FIXTURE_DIR "/edesmd/");

std::string Pfad(const TUmgebung& u, const char* name) {
    // u.dir already ends with a slash, so the name is simply appended.
    return PfadAusQt(u.dir + QString::fromLatin1(name));
}

// eintrag has to match the menu text exactly, or Menue records a test failure and no window opens.
void Konvertieren(const TUmgebung& u, const char* datei, const char* eintrag) {
    TMainForm haupt;
    haupt.show();
    TDialogSkript skript;
    // One name is enough: the walk rejects the MD-output dialog, so the conversion stops there.
    skript.Datei(Pfad(u, datei));
    Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QString::fromUtf8(eintrag)});
}

// Serves the error case too: given an .md file, the same command shows the Fehler box instead of
// the sum window.
void Summe(const TUmgebung& u, const char* datei) {
    TMainForm haupt;
    haupt.show();
    TDialogSkript skript;
    skript.Datei(Pfad(u, datei));
    Menue(haupt, {QStringLiteral("&Statistik"), QStringLiteral("N-Summe ED-/ES-Dateien")});
}

const TFensterRegistrierung registrierung({
    {
        {"ED to MD: the MD-output dialog with the split limit",
         [](TRundgang&, const TUmgebung& u) { Konvertieren(u, "edes_marken.ed", "ED ---> MD"); },
         {QStringLiteral("Angaben zur Konvertierung")}},

        {"ES/LWA to MD: the MD-output dialog with the split limit",
         [](TRundgang&, const TUmgebung& u) { Konvertieren(u, "edes_tag.lwa", "ES/LWA ---> MD"); },
         {QStringLiteral("Angaben zur Konvertierung")}},

        {"precipitation sum of an ED file",
         [](TRundgang&, const TUmgebung& u) { Summe(u, "edes_marken.ed"); },
         {QStringLiteral("Infos zu Datei: <edes_marken.ed>")}},

        {"precipitation sum: neither ED nor ES",
         [](TRundgang&, const TUmgebung& u) { Summe(u, "edes_tag_1.md"); },
         {QStringLiteral("Fehler")}},
    },
    {{kEdes + QStringLiteral("marken.ed"), QStringLiteral("edes_marken.ed")},
     {kEdes + QStringLiteral("tag.lwa"), QStringLiteral("edes_tag.lwa")},
     {kEdes + QStringLiteral("tag_1.md"), QStringLiteral("edes_tag_1.md")}},
    [](const std::function<void(QWidget&)>& sieh, const TUmgebung&) {
        TEDES_Summe_Form summe;
        // A long path and a sum of eight characters stretch both texts of the window.
        summe.ZeigeSumme("/daten/regenschreiber/station_1234/jahre_1990_bis_2020/gesamt.ed", 99999.99);
        sieh(summe);
    }});

}  // namespace
