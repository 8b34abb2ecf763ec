/*
 * Builds the input fields for a station and its coordinates from a TStationsVorlage and lays them
 * out in grids. StationsFelder creates the station, name, comment and system fields and calls
 * KoordinatenFelder for the rest, which can also be used alone. Creating and placing are separate
 * steps: the caller passes its grid to StationsZeilen, and to KoordZeilen too unless a coordinate
 * title made a group box with its own grid.
 */
#include "foundation/stationsfelder.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "foundation/fontmass.h"
#include "foundation/formbau.h"
#include "widgets/numedit.h"

namespace px {

namespace {

// Same order as kSystemKurz, so a button's position means the same system with either list.
const char* const kSystemNamen[kToMDKoordSysteme] = {
    "Gau\u00DF-Kr\u00FCger (GKK)", "\u00D6rtliche Koordinaten (ORT)", "Polarkoordinaten (GEO)"};
const char* const kSystemKurz[kToMDKoordSysteme] = {"GKK", "ORT", "GEO"};

const char* const kKommentarLang[3] = {"Kommentar &1:", "Kommentar &2:", "Kommentar &3:"};
const char* const kKommentarKurz[3] = {"Kommentar &1:", "&2:", "&3:"};
const char* const kKoordTexte[3] = {"&Rechts:", "&Hoch:", "&Gel\u00E4nde:"};

// The sign or the eighth digit, seven digits, the separator and the decimals:
// the widest number of the range.
int KoordZeichen(int stellen) { return 9 + stellen; }

TNumEdit* KoordEdit(QWidget* eltern, const char* name, const char* hinweis, int stellen) {
    auto* e = new TNumEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->SetMinValue(kToMDKoordMin);
    e->SetMaxValue(kToMDKoordMax);
    // With 3 decimals this allows 12 characters, as in -1234567.125.
    e->SetMaxLength(KoordZeichen(stellen));
    e->SetDecimals(stellen);
    if (hinweis) e->setToolTip(U(hinweis));
    e->setMinimumWidth(TFontMass(eltern).X(80));
    return e;
}

}  // namespace

TStationsFelder StationsFelder(QWidget* form, const TStationsVorlage& v) {
    TStationsFelder f;
    if (v.StationMaske) {
        f.Station = TextEdit(form, "MaskEdit1", kToMDStationEingabe);
        // Letters and digits; blanks stand for positions not typed.
        f.Station->setInputMask(QStringLiteral("nnnn; "));
    } else {
        f.Station = TextEdit(form, "MaskEdit1", kToMDStationLaenge);
    }
    f.Station->setMinimumWidth(TFontMass(form).X(50));
    f.Name = TextEdit(form, "MaskEdit2", kToMDNameLaenge);
    static const char* const kKommentarNamen[3] = {"MaskEdit3", "MaskEdit4", "MaskEdit5"};
    // Clamped before the cast, since a negative count would become a huge std::size_t; 5 gives 3
    // and -1 gives 0.
    const auto kommentare = static_cast<std::size_t>(std::clamp(v.Kommentare, 0, 3));
    for (std::size_t i = 0; i < kommentare; ++i)
        f.Kommentar[i] = TextEdit(form, kKommentarNamen[i], v.KommentarLaenge);
    f.KommentarKurz = v.KommentarKurz;

    f.System = new QGroupBox(U(v.SystemTitel), form);
    f.System->setObjectName(QString::fromLatin1(v.SystemName));
    f.SystemItems = v.SystemKurz ? Knopfgruppe(f.System, kSystemKurz, kToMDKoordSysteme, kToMDKoordSysteme)
                                 : Knopfgruppe(f.System, kSystemNamen, kToMDKoordSysteme, 1);

    // KoordinatenFelder returns a struct of its own, so just its four pointers are copied and the
    // fields set above survive.
    const TStationsFelder k = KoordinatenFelder(form, v);
    f.Koordinaten = k.Koordinaten;
    f.X = k.X;
    f.Y = k.Y;
    f.Z = k.Z;
    return f;
}

TStationsFelder KoordinatenFelder(QWidget* form, const TStationsVorlage& v) {
    TStationsFelder f;
    QWidget* eltern = form;
    if (v.KoordTitel) {
        f.Koordinaten = new QGroupBox(U(v.KoordTitel), form);
        f.Koordinaten->setObjectName(QStringLiteral("GB_Koordinaten"));
        // The edits get the box as parent, and KoordZeilen takes the parent of its labels from
        // them.
        eltern = f.Koordinaten;
    }
    f.X = KoordEdit(eltern, v.KoordNamen[0], v.KoordHinweise[0], kToMDKoordStellenXY);
    f.Y = KoordEdit(eltern, v.KoordNamen[1], v.KoordHinweise[1], kToMDKoordStellenXY);
    f.Z = KoordEdit(eltern, v.KoordNamen[2], v.KoordHinweise[2], kToMDKoordStellenZ);
    if (f.Koordinaten) f.KoordZeilen(new QGridLayout(f.Koordinaten));
    return f;
}

// Fills rows from ab on and returns the next free one: with ab = 0 and two comments, rows 0 to 3
// are used and 4 is returned. Needs the result of StationsFelder, as KoordinatenFelder does not
// set Station and Name.
int TStationsFelder::StationsZeilen(QGridLayout* raster, int ab) const {
    QWidget* form = Station->parentWidget();
    raster->addWidget(Beschriftung("&Station:", form, Station), ab, 0);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(Station);
    // The stretch takes the spare width, so the short station field does not grow to the column's
    // width like the name.
    zeile->addStretch();
    raster->addLayout(zeile, ab++, 1);
    raster->addWidget(Beschriftung("&Bezeichnung:", form, Name), ab, 0);
    raster->addWidget(Name, ab++, 1);
    for (std::size_t i = 0; i < Kommentar.size() && Kommentar[i]; ++i) {
        const char* text = KommentarKurz ? kKommentarKurz[i] : kKommentarLang[i];
        raster->addWidget(Beschriftung(text, form, Kommentar[i]), ab, 0);
        raster->addWidget(Kommentar[i], ab++, 1);
    }
    return ab;
}

// Takes three rows, so starting at the 4 returned by StationsZeilen it returns 7.
int TStationsFelder::KoordZeilen(QGridLayout* raster, int ab) const {
    const std::array<TNumEdit*, 3> edits = {X, Y, Z};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        raster->addWidget(Beschriftung(kKoordTexte[i], edits[i]->parentWidget(), edits[i]), ab, 0);
        raster->addWidget(edits[i], ab++, 1);
    }
    return ab;
}

void TStationsFelder::ZeigeKoordinaten(double x, double y, double z) const {
    X->SetValue(x);
    Y->SetValue(y);
    Z->SetValue(z);
}

}  // namespace px
