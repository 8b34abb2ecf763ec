// The station data of a new MD header as every form that makes one asks
// them: station, name, comments, coordinate system and the three
// coordinates. Built here once; each form places the pieces in its own
// layout and keeps the names of its controls.
//
// The coordinates are numeric edits of the header's range, -9999999 to
// 99999999 (engines/mdangaben.h), taking the decimals the header holds:
// three for right and high, two for the ground height. They show their
// value with the desktop's decimal separator (a comma on a German desktop)
// and no grouping, the same in every form; the forms read the text back
// leniently, "," or "." alike.
#pragma once

#include <array>

#include "engines/mdangaben.h"
#include "widgets/numedit.h"

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace px {

// What differs between the forms; the defaults are those of the shared
// MD-output dialog.
struct TStationsVorlage {
    // The station edit: 4 letters or digits by its mask, or without the
    // mask up to 5 characters as typed.
    bool StationMaske = true;
    int Kommentare = 3;             // 2 or 3
    int KommentarLaenge = kToMDKommentarLaenge;   // characters each; 0: no limit
    // "Kommentar &1:" above "&2:" and "&3:", else each "Kommentar &n:".
    bool KommentarKurz = true;
    const char* SystemName = "RadioGroup2";
    const char* SystemTitel = "&Koordinatensystem";
    // Items "GKK", "ORT", "GEO" side by side instead of their names.
    bool SystemKurz = false;
    // Title of the coordinates' box; nullptr: no box, the form places the
    // rows (KoordZeilen).
    const char* KoordTitel = "Koordinaten";
    std::array<const char*, 3> KoordNamen = {"MaskEdit6", "MaskEdit7", "MaskEdit8"};
    // Tool tips of the three edits; nullptr: none.
    std::array<const char*, 3> KoordHinweise = {"Rechtskoordinate (F8:3)", "Hochkoordinate (F8:3)",
                                                "H\u00F6henwert (F8:2)"};
};

struct TStationsFelder {
    QLineEdit* Station = nullptr;           // MaskEdit1
    QLineEdit* Name = nullptr;              // MaskEdit2
    std::array<QLineEdit*, 3> Kommentar{};  // MaskEdit3.., those asked for
    QGroupBox* System = nullptr;
    QButtonGroup* SystemItems = nullptr;    // GKK, ORT, GEO: ids 0, 1, 2
    QGroupBox* Koordinaten = nullptr;       // nullptr without a title
    TNumEdit* X = nullptr;
    TNumEdit* Y = nullptr;
    TNumEdit* Z = nullptr;
    bool KommentarKurz = true;              // as the template said

    // The rows "&Station:", "&Bezeichnung:" and the comments, from row `ab`
    // of the grid in columns 0 and 1; the next free row.
    int StationsZeilen(QGridLayout* raster, int ab = 0) const;
    // The rows "&Rechts:", "&Hoch:", "&Gelände:" likewise (already in the
    // box when there is one).
    int KoordZeilen(QGridLayout* raster, int ab = 0) const;
    // Shows the three values in the one screen form.
    void ZeigeKoordinaten(double x, double y, double z) const;
};

// Builds the pieces as children of form (the coordinates of their box).
TStationsFelder StationsFelder(QWidget* form, const TStationsVorlage& vorlage = {});
// The coordinates alone (and their box), for a form that asks the rest its
// own way.
TStationsFelder KoordinatenFelder(QWidget* form, const TStationsVorlage& vorlage = {});

}  // namespace px
