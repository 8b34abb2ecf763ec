/*
 * Offers the interval widths as radio buttons and runs ConvertMDToMD with a note on screen,
 * followed by a success or error message. The button id links the parts of the group: it is the
 * index into the texts here and the argument of MDBreite, so both must keep the same order. The
 * error helpers choose which file a message names.
 */
#include "converters/mdwerkzeuge.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <memory>

#include "engines/mdzumd.h"
#include "foundation/formbau.h"
#include "foundation/ansi.h"
#include "foundation/fehler.h"
#include "foundation/messageboxes.h"
#include "foundation/qtuserlink.h"
#include "foundation/showfehler.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"

namespace px {

namespace {

// The leading blank pads the one-digit widths to the length of the others.
const char* const kTexte[kMDBreiten] = {" 1 min",  " 2 min",  " 5 min", "10 min",
                                        "15 min", "20 min", "30 min"};

}  // namespace

TMDBreitenGruppe::TMDBreitenGruppe(const QString& titel, const QString& name, QWidget* parent)
    : QGroupBox(titel, parent) {
    setObjectName(name);
    Items = new QButtonGroup(this);
    auto* raster = new QGridLayout(this);
    // Rounds up, so 7 items give 4 rows. Items fill column by column: i = 5 goes to row 1, column
    // 1.
    constexpr int zeilen = (kMDBreiten + 1) / 2;
    for (int i = 0; i < kMDBreiten; ++i) {
        auto* knopf = new QRadioButton(QString::fromLatin1(kTexte[i]), this);
        knopf->setObjectName(name + QStringLiteral("_%1").arg(i));
        Items->addButton(knopf, i);
        raster->addWidget(knopf, i % zeilen, i / zeilen);
    }
    TabAufWahl(Items);
}

int TMDBreitenGruppe::Index() const { return Items->checkedId(); }

void TMDBreitenGruppe::SetzeIndex(int index) {
    // An index without a button, such as -1, yields null here and falls through to clearing the
    // selection.
    if (QAbstractButton* k = Items->button(index)) {
        k->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: lift that for a moment.
    if (QAbstractButton* k = Items->checkedButton()) {
        Items->setExclusive(false);
        k->setChecked(false);
        Items->setExclusive(true);
    }
}

std::int32_t TMDBreitenGruppe::Breite() const {
    const int i = Index();
    return i >= 0 ? MDBreite(i) : 0;
}

// Only the enabled state changes; a checked item below k stays checked, so the caller has to move
// the selection. k = 0 enables every item.
void TMDBreitenGruppe::Sperre(int k) {
    for (int i = 0; i < kMDBreiten; ++i) Items->button(i)->setEnabled(i >= k);
}


std::string MDFehlerZusatz(int fehler, const std::string& quelle, const std::string& ziel) {
    switch (fehler) {
        case kMDMDFehlerZielIstQuelle:
        case kMDMDFehlerZiel:
        case kMDMDFehlerUnvollstaendig:
            return DateiZusatz(ziel);
        case kMDMDFehlerZeile:
        case kMDMDFehlerZahl:
        case kMDMDFehlerDatum:
        case kMDMDFehlerZeit:
        case kMDMDFehlerNachEnde:
        case kMDMDFehlerIntervall:
        case kMDMDFehlerReihenfolge:
        case kMDMDFehlerQuelle:
        case kMDToolFehlerKeinMD:
            return DateiZusatz(quelle);
        default:
            return {};
    }
}

int MDQuellFehler(const std::string& quelle, std::string& zusatz) {
    TDatumZeit anfang, ende;
    int err = 0;
    TFehlerOrt ort;
    ReadMDZeitraum(quelle, anfang, ende, err, &ort);
    // Set after the read, so the detail names this source whatever the reader has entered.
    ort.Datei = quelle;
    zusatz = ort.Text();
    return err != 0 ? err : kMDToolFehlerKeinMD;
}

void MDUmschreiben(QWidget* parent, const std::string& programmPfad, const std::string& notiz,
                   const std::string& quelle, const std::string& ziel, std::uint8_t format,
                   bool intervallAendern, bool aufteilen, std::int32_t neuIntervall,
                   const TKonvOptionen& opt, const TMD_Kopf& kopf, bool beep) {
    // The inner block removes the note and the link before a result box opens. The note has no
    // parent, so the unique_ptr is what deletes it.
    int fehler = 0;
    {
        // The guard comes first, so an Escape from the moment the note shows counts.
        TQtUserLink link;
        std::unique_ptr<TMeldung1> note(new TMeldung1(nullptr));
        note->SetText(notiz);
        ZeigeSofort(note.get());
        CenterForm(note.get());
        ConvertMDToMD(quelle, ziel, format, intervallAendern, aufteilen, neuIntervall, opt, kopf,
                      fehler, link);
    }
    if (fehler != 0) {
        ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler),
                   MDFehlerZusatz(fehler, quelle, ziel), beep);
        return;
    }
    InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "erfolgreich erstellt." + "\r", parent);
}

}  // namespace px
