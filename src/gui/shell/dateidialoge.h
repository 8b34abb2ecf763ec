// The file dialogs that all tools share: one open dialog, one multi-open
// dialog, one save dialog and one folder dialog. A tool sets title, filter,
// start directory and file name, calls Execute and reads the chosen name(s).
//
// Filters are written "text|pattern|text|pattern", patterns separated by
// ";" ("MD-Dateien (*.md)|*.md;*.dat"). "*.*" means every file, and
// extensions match whatever their case (".DAT" as ".dat").
//
// Tests replace the windows with a TDialogSkript: while one exists, Execute
// shows nothing and takes the next answer queued in it.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/cp1252.h"

class QFileDialog;
class QWidget;

namespace px {

inline constexpr const char* kFilterAlle = "Alle Dateien (*.*)|*.*";
inline constexpr const char* kFilterMD =
    "MD-Dateien (*.dat,*.md,*.??m,*.reg)|*.dat;*.md;*.??m;*.reg|Alle Dateien (*.*)|*.*";

class TDateiDialog {
public:
    enum class TArt { Oeffnen, OeffnenMehrfach, Speichern };
    explicit TDateiDialog(TArt art) : art_(art) {}

    TArt Art() const { return art_; }

    std::string Title;
    std::string Filter = kFilterAlle;
    int FilterIndex = 1;          // 1-based; after Execute the filter chosen last
    std::string InitialDir;       // empty: the current directory
    std::string FileName;         // preset name; after Execute the (first) chosen file
    std::string DefaultExt;       // added ("dat" or ".dat") to a saved name without extension
    std::vector<std::string> Files;   // after Execute: every chosen file

    // Sets the dialog up for one command: first filter, no preset name, no
    // default extension.
    TDateiDialog& Richte(std::string titel, std::string filter, std::string ordner) {
        Title = std::move(titel);
        Filter = std::move(filter);
        FilterIndex = 1;
        InitialDir = std::move(ordner);
        FileName.clear();
        DefaultExt.clear();
        return *this;
    }

    // Shows the dialog modally. True when the user confirmed a choice;
    // the names are then absolute paths. A save dialog insists on an
    // existing directory and asks before it names an existing file.
    bool Execute(QWidget* parent = nullptr);

    // Puts title, filter, directory, name and mode onto a Qt dialog.
    void RichteEin(QFileDialog& dialog) const;

private:
    TArt art_;
};

class TOrdnerDialog {
public:
    std::string Title;    // empty: the folder dialog's own caption
    std::string Folder;   // the folder to start at; after Execute the chosen one, without "/" at the end
    bool Execute(QWidget* parent = nullptr);
};

// The shared instances.
TDateiDialog& OpenDialog1();
TDateiDialog& OpenMultiDialog1();
TDateiDialog& SaveDialog1();
TOrdnerDialog& FolderDialog1();

// Qt name filters from the "text|pattern" form. Each keeps its text and gets
// its patterns in Qt's form behind it; the dialog hides that part
// (HideNameFilterDetails), so the user sees the text as given.
QStringList QtNameFilters(std::string_view filter);

// File names travel through the program in the file system's own encoding,
// so every file a dialog offers can be opened again; titles and filters are
// Windows-1252 like all other texts. A path goes on screen by itself through
// QtPfad (or KurzPfadAnzeige); inside a message, wait note or file text it is
// AnsiPfad (foundation/cp1252.h), like the rest of that text.
QString QtPfad(const std::string& pfad);
std::string PfadAusQt(const QString& pfad);
// The path as a label shows it, shortened to laenge characters by the rule of
// KurzPfad; an umlaut counts as one character, as it is shown.
QString KurzPfadAnzeige(const std::string& pfad, std::size_t laenge);
// The file name without its directory, as a caption shows it.
QString DateiNameAnzeige(const std::string& pfad);

// One Execute as a test saw it.
struct TDialogAufruf {
    std::string Dialog;   // "Open", "OpenMulti", "Save" or "Folder"
    std::string Title, Filter, InitialDir, FileName;
    bool Beantwortet = false;   // false: no answer was queued, so it was cancelled
};

// Replaces the windows of the shared dialogs while it lives. Relative names
// are taken relative to the dialog's start directory (or the current one),
// and a save dialog adds its DefaultExt as the window would.
class TDialogSkript {
public:
    TDialogSkript();
    ~TDialogSkript();
    TDialogSkript(const TDialogSkript&) = delete;
    TDialogSkript& operator=(const TDialogSkript&) = delete;

    // The next Execute confirms this file (or folder) ...
    TDialogSkript& Datei(std::string name);
    // ... or these files (multi-open) ...
    TDialogSkript& Dateien(std::vector<std::string> namen);
    // ... or is cancelled.
    TDialogSkript& Abbruch();

    std::size_t Offen() const { return antworten_.size(); }
    const std::vector<TDialogAufruf>& Aufrufe() const { return aufrufe_; }

    // Used by Execute: false when no script is active.
    static bool Antworte(const TDialogAufruf& aufruf, std::vector<std::string>& namen,
                         bool& bestaetigt);

private:
    struct TAntwort {
        bool ok;
        std::vector<std::string> namen;
    };
    std::deque<TAntwort> antworten_;
    std::vector<TDialogAufruf> aufrufe_;
    TDialogSkript* vorher_;
};

}  // namespace px
