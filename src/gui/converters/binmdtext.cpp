/*
 * Turns a binary MD file into MD text in one straight run: shared open dialog, existence check,
 * shared save dialog, then BinMDToText under a wait note. Cancelling either dialog ends the
 * command without a message. The engine answers with a number, zero for success, and the
 * TFehlerOrt handed to it supplies the extra text for ShowFehler.
 */
#include "converters/binmdtext.h"

#include <memory>

#include "engines/binmd.h"
#include "foundation/ansi.h"
#include "foundation/datetime.h"
#include "foundation/fehler.h"
#include "foundation/messageboxes.h"
#include "foundation/qtuserlink.h"
#include "foundation/settings.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"

namespace px {

namespace {

constexpr const char* kQuellFilter =
    "MD-Dateien (*.dat,*.md,*.reg)|*.dat;*.md;*.reg|Alle Dateien (*.*)|*.*";
constexpr const char* kZielFilter =
    "MD-Dateien (*.md, *.dat,*.reg)|*.md;*.dat;*.reg|Alle Dateien (*.*)|*.*";

}  // namespace

void ConvertMDBinToAscii(QWidget* parent, const std::string& programmPfad) {
    TDateiDialog& quelleDialog = OpenDialog1();
    quelleDialog.Richte("Quelldatei (MD-bin\xE4r)", kQuellFilter, PfadMD);
    if (!quelleDialog.Execute(parent)) return;
    const std::string quelle = quelleDialog.FileName;
    if (!DateiExists(quelle)) {
        Beep(0);
        InfoBox("Datei: " + AnsiPfad(quelle) + "\r" + "nicht gefunden !" + "\r", parent);
        return;
    }

    std::string verzeichnis, name, endung;
    SplitDateiName(quelle, verzeichnis, name, endung);
    TDateiDialog& zielDialog = SaveDialog1();
    // The target dialog starts in the directory split off the source and proposes the source's
    // name with .md, so regen.dat leads to regen.md beside it.
    zielDialog.Richte("Zieldatei (MD-ASCII)", kZielFilter, verzeichnis);
    zielDialog.FileName = name + ".md";
    if (!zielDialog.Execute(parent)) return;
    const std::string ziel = zielDialog.FileName;

    // Error number and place are declared outside the block because they are read after it. The
    // end of the block destroys the note, so it is gone before a result box opens.
    int fehler = 0;
    TFehlerOrt ort;
    {
        // The guard comes first, so an Escape from the moment the note shows counts.
        TQtUserLink link;
        std::unique_ptr<TMeldung1> note(new TMeldung1(nullptr));
        note->SetText("Konvertiere MD...\r" + AnsiPfad(quelle) + "\r" + AnsiPfad(ziel) + "\r" + "\r" +
                      "\r" + "<<< Abbruch mit ESCAPE >>>" + "\r");
        ZeigeSofort(note.get());
        fehler = BinMDToText(quelle, ziel, link, &ort);
    }
    if (fehler != 0) {
        ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler), ort.Text(), true);
        return;
    }
    InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "erfolgreich erstellt." + "\r", parent);
}

}  // namespace px
