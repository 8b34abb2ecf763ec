/*
 * Converts DAT files to MD, either one source into one target or several sources joined into one,
 * and asks the user about each gap or overlap between neighbouring sources. Both commands collect
 * their input through shared file dialogs and the station dialog, store the chosen interval in the
 * caller's options and derive the engine options from these. The joining command first checks and
 * sorts its sources, then shows each critical junction in a reused form whose two LED bars picture
 * the periods. Errors come back as numbers with zero for success, and the commands alone turn them
 * into messages.
 */
#include "converters/datmdform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "converters/tomdform.h"
#include "engines/asciimaske.h"
#include "engines/spalten.h"
#include "foundation/ansi.h"
#include "foundation/fehler.h"
#include "foundation/fontmass.h"
#include "foundation/mdreader.h"
#include "foundation/messageboxes.h"
#include "foundation/qtuserlink.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"
#include "widgets/ledmeter.h"

namespace px {

namespace {

constexpr int kDesignBreite = 420;
constexpr int kDesignHoehe = 268;
constexpr int kLEDs = 30;

const char* const kQuellFilter = "DAT-Dateien (*.dat)|*.dat|Alle Dateien (*.*)|*.*";
const char* const kErfolgreich = "erfolgreich erstellt.";

QLabel* NeuesLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The scale runs from 0 to kDatBalkenMax, the same range the TDatBalken values use, so SetzeBalken
// can pass them on without scaling.
TLEDMeter* Balken(QWidget* parent, const char* name) {
    auto* m = new TLEDMeter(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->SetNumDigits(kLEDs);
    m->SetMin(0);
    m->SetMax(kDatBalkenMax);
    m->setMinimumSize(TFontMass(parent).X(260), TFontMass(parent).Y(16));
    return m;
}

void SetzeBalken(TLEDMeter* m, const TDatBalken& b) {
    // Works on a copy of the meter's colours and hands it back whole through SetColors, so colours
    // other than the three sections keep their values.
    TLEDMeterColors farben = *m->Colors();
    farben.SetSection1(b.Section1);
    farben.SetSection2(b.Section2);
    farben.SetSection3(b.Section3);
    m->SetColors(farben);
    m->SetPosition(b.Position);
    // Section3 first: Section2 may never pass it.
    m->SetSection3Value(kDatBalkenMax);
    // With the upper limit raised, Section2 can take its new value whatever the last junction left
    // behind. If Section3 still stood at 10 and Section2 should become 20, setting Section2
    // directly would break the order. Section3 drops to its own value last.
    m->SetSection2Value(b.Section2Value);
    m->SetSection3Value(b.Section3Value);
}

// A two-LED sample of a colour for the legend.
TLEDMeter* Muster(QWidget* parent, TColor farbe) {
    auto* m = new TLEDMeter(parent);
    m->SetNumDigits(2);
    // All three sections get the same colour and every value stands at the maximum, so both LEDs
    // show that one colour wherever the section borders fall. The maximum must be set before
    // SetzeBalken uses it.
    TDatBalken b;
    b.Section1 = b.Section2 = b.Section3 = farbe;
    b.Position = b.Section2Value = b.Section3Value = kDatBalkenMax;
    m->SetMax(kDatBalkenMax);
    SetzeBalken(m, b);
    m->setFixedSize(TFontMass(parent).X(24), TFontMass(parent).Y(13));
    return m;
}

// Sets every field the commands rely on, because the dialogs are shared and may still hold the
// title, filter or directory of another command. Returns the same dialog so that the caller can go
// straight on to Execute.
TDateiDialog& QuellDialog(TDateiDialog& d, const char* titel) {
    d.InitialDir = PfadDAT;
    d.Filter = kQuellFilter;
    d.FilterIndex = 1;
    d.Title = titel;
    d.DefaultExt.clear();
    return d;
}

// The target dialog with the proposed name; empty when cancelled.
std::string Ziel(QWidget* parent, const TDatumZeit& start, const TMD_Kopf& kopf) {
    TDateiDialog& d = SaveDialog1();
    d.Richte("Zieldatei (MD)", kFilterMD, PfadMD);
    // The proposed name is built from the start of the data and the station. Only its file part
    // goes into the field, as the directory is already given by PfadMD.
    d.FileName = DateiName(DatMDName(start, kopf.Station, PfadMD));
    return d.Execute(parent) ? d.FileName : std::string();
}

// The station dialog of both commands.
std::optional<TToMDErgebnis> Angaben(QWidget* parent, const std::string& titel,
                                     const std::string& quelle, const std::string& ziel) {
    // Carries the texts into the station dialog. An empty optional means the user cancelled, and
    // both commands then stop without a message.
    TToMDVorgabe v;
    v.Titel = titel;
    v.Quelle = quelle;
    v.Ziel = ziel;
    return ToMD_Form(parent)->Ausfuehren(v);
}

// The column engine on a DAT file under a wait note; Fehler as it returns.
int Konvertiere(QWidget* parent, const std::string& quelle, const std::string& ziel,
                TKonvOptionen& konvOptionen, std::int32_t intervall, const TMD_Kopf& kopf,
                TFehlerOrt& ort) {
    // Must run before DatEngineOptionen below, which reads the engine's settings from
    // konvOptionen. The change is made in the caller's object and stays there after the
    // conversion.
    SetzeDatOptionen(konvOptionen, intervall);
    // The engine's signature asks for a sum; this command does not use it.
    double summe = 0;
    int fehler = 0;
    {
        TQtUserLink link;
        std::unique_ptr<TMeldung1> note(new TMeldung1(parent));
        note->SetText("Konvertiere DAT --> MD...\r" + AnsiPfad(quelle) + "\r" + AnsiPfad(ziel) + "\r");
        ZeigeSofort(note.get());
        ConvertAsciiToMD(quelle, ziel, DatEngineOptionen(konvOptionen), kopf, summe, fehler, link, &ort);
    }
    // Decides which file the error message names. Errors of the target, including a target that
    // equals the source, name ziel, and the remaining ones name quelle. After a user abort or an
    // interval error the place stays as the engine left it.
    if (fehler != 0 && fehler != kSpaltenFehlerAbbruch && fehler != kSpaltenFehlerIntervall) {
        const bool amZiel = fehler == kSpaltenFehlerZiel || fehler == kSpaltenFehlerZielIstQuelle;
        ort.Datei = amZiel ? ziel : quelle;
    }
    return fehler;
}

// A QPointer turns null by itself when Qt deletes the form together with its parent, so the next
// call creates a new form instead of using a dead one.
QPointer<TDAT_MD_Verkn_Form> gForm;

}  // namespace

// ---------------------------------------------------------------------------
// TDAT_MD_Verkn_Form

TDAT_MD_Verkn_Form::TDAT_MD_Verkn_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DAT_MD_Verkn_Form"));
    setWindowTitle(QStringLiteral("Lücke zwischen den Dateien"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    Label1 = NeuesLabel(this, "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    // One bold font, derived from the form's own label font, serves both the heading Label1 and
    // the closing line Label6.
    QFont fett = Label1->font();
    fett.setBold(true);
    Label1->setFont(fett);
    Label2 = NeuesLabel(this, "Label2", QStringLiteral("Quelle 1"));
    Label3 = NeuesLabel(this, "Label3", QStringLiteral("Quelle 2"));
    LEDMeter1 = Balken(this, "LEDMeter1");
    LEDMeter2 = Balken(this, "LEDMeter2");
    Label4 = NeuesLabel(this, "Label4");
    Label5 = NeuesLabel(this, "Label5");
    Label6 = NeuesLabel(this, "Label6");
    Label6->setFont(fett);
    StaticText1 = NeuesLabel(this, "StaticText1", QStringLiteral("Trotzdem fortfahren ?  ====>"));

    OKButton = new QPushButton(QStringLiteral("Fortfahren"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    GB_Legende = new QGroupBox(QStringLiteral("Legende"), this);
    GB_Legende->setObjectName(QStringLiteral("GB_Legende"));
    // Colours and texts belong together by index, so a new entry needs both arrays, the loop bound
    // and the size of Legende changed.
    const TColor farben[4] = {clWhite, clLime, clRed, clYellow};
    const char* const texte[4] = {"keine Daten", "Daten vorhanden", "Überschneidung", "Lücke"};
    {
        auto* r = new QGridLayout(GB_Legende);
        for (int i = 0; i < 4; ++i) {
            Legende[static_cast<std::size_t>(i)] = Muster(GB_Legende, farben[i]);
            // Two entries share a row, each taking a column for the sample and one for its text.
            // Entry 3 lands in row 1 with the sample in column 2 and the text in column 3, which
            // is why columns 1 and 3 get the stretch.
            r->addWidget(Legende[static_cast<std::size_t>(i)], i / 2, (i % 2) * 2);
            r->addWidget(new QLabel(QString::fromUtf8(texte[i]), GB_Legende), i / 2, (i % 2) * 2 + 1);
        }
        r->setColumnStretch(1, 1);
        r->setColumnStretch(3, 1);
    }

    auto* balken = new QGridLayout;
    balken->addWidget(Label2, 0, 0);
    balken->addWidget(LEDMeter1, 0, 1);
    balken->addWidget(Label3, 1, 0);
    balken->addWidget(LEDMeter2, 1, 1);
    balken->setColumnStretch(1, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(StaticText1);
    knoepfe->addStretch();
    knoepfe->addWidget(OKButton);
    knoepfe->addWidget(CancelButton);

    auto* ganz = new QVBoxLayout(this);
    ganz->addWidget(Label1);
    ganz->addLayout(balken);
    ganz->addWidget(Label4);
    ganz->addWidget(Label5);
    ganz->addWidget(Label6);
    ganz->addLayout(knoepfe);
    ganz->addWidget(GB_Legende);

    // Comes after all layouts are filled, since the tab order is taken from them.
    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kDesignBreite, kDesignHoehe);
}

// Overwrites everything that depends on the junction, because the same form is shown again for the
// next one. Texts arrive in ANSI and are converted here, while file names go through QtPfad.
void TDAT_MD_Verkn_Form::ZeigeNaht(const TDatNaht& naht) {
    setWindowTitle(FromAnsi(naht.Caption));
    Label1->setText(FromAnsi(naht.Label1));
    Label2->setText(QtPfad(naht.Name1));
    Label3->setText(QtPfad(naht.Name2));
    Label4->setText(FromAnsi(naht.Label4));
    Label5->setText(FromAnsi(naht.Label5));
    Label6->setText(FromAnsi(naht.Label6));
    SetzeBalken(LEDMeter1, naht.Balken1);
    SetzeBalken(LEDMeter2, naht.Balken2);
    // Return does what the dialog recommends.
    OKButton->setDefault(naht.Fortfahren);
    CancelButton->setDefault(!naht.Fortfahren);
}

// Fills the form before the modal loop starts. Closing the window or pressing Escape counts as a
// refusal, just like Abbrechen.
bool TDAT_MD_Verkn_Form::Frage(const TDatNaht& naht) {
    ZeigeNaht(naht);
    return exec() == QDialog::Accepted;
}

void TDAT_MD_Verkn_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Centring again then would pull the form away from where the user put it.
    if (e->spontaneous()) return;
    CenterForm(this);
    (OKButton->isDefault() ? OKButton : CancelButton)->setFocus(Qt::OtherFocusReason);
}

TDAT_MD_Verkn_Form* DAT_MD_Verkn_Form(QWidget* parent) {
    // The parent counts only when the form is created; while the form lives, later calls get it
    // with its first parent.
    if (!gForm) gForm = new TDAT_MD_Verkn_Form(parent);
    return gForm;
}

// ---------------------------------------------------------------------------
// "1x DAT ---> 1x MD"

void DatToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen) {
    TDateiDialog& quelleDialog = QuellDialog(OpenDialog1(), "Quelldatei (DAT)");
    if (!quelleDialog.Execute(parent)) return;
    const std::string quelle = quelleDialog.FileName;
    if (!DateiExists(quelle)) {
        ShowFehler(programmPfad, kDatFehlerDatei, DateiZusatz(quelle), true);
        return;
    }

    // The target cannot be shown yet: its proposed name needs the station entered in this dialog
    // and the start time read from the source afterwards.
    const auto angaben = Angaben(parent, "Angaben zur Konvertierung", KurzPfad(AnsiPfad(quelle), 60),
                                 "... wird sp\xE4ter abgefragt.");
    if (!angaben) return;
    // Stored as soon as the dialog is confirmed, so the interval is kept even if the target dialog
    // is cancelled later.
    konvOptionen.Intervall = angaben->Intervall;

    TDatumZeit start, ende;
    if (!ReadDATZeitraum(quelle, start, ende)) {
        ShowFehler(programmPfad, kDatFehlerZeitraum, DateiZusatz(quelle), false);
        return;
    }
    const std::string ziel = Ziel(parent, start, angaben->Kopf);
    if (ziel.empty()) return;
    // Refused before anything is created: the MD file or the protocol would
    // be written over the source.
    if (ZielTrifftQuelle(quelle, ziel)) {
        ShowFehler(programmPfad, kSpaltenFehlerZielIstQuelle, DateiZusatz(ziel), true);
        return;
    }

    TFehlerOrt ort;
    const int fehler =
        Konvertiere(parent, quelle, ziel, konvOptionen, angaben->Intervall, angaben->Kopf, ort);
    if (fehler != 0) {
        ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler), ort.Text(), true);
        return;
    }
    InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + kErfolgreich + "\r", parent);
}

// ---------------------------------------------------------------------------
// "n x DAT ---> 1 x MD"

void LinkDatToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen) {
    TDateiDialog& quelleDialog =
        QuellDialog(OpenMultiDialog1(), "Auswahl der Quelldateien (DAT)");
    if (!quelleDialog.Execute(parent)) return;
    if (quelleDialog.Files.size() < 2) {
        InfoBox("Es m\xFCssen mindestens 2 Dateien ausgew\xE4hlt werden!\r", parent);
        return;
    }
    // No file is left out unseen: the user chooses again.
    if (quelleDialog.Files.size() > kMaxDatDateien) {
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // c of "chstens" would otherwise become part of it.
        InfoBox("Es k\xF6nnen h\xF6" "chstens 51 Dateien ausgew\xE4hlt werden!\r", parent);
        return;
    }
    // Only the names are known at this point. LiesDatZeitraeume fills in start and end of each
    // entry, which the checks, the sorting and the junctions below all depend on.
    std::vector<TFileZeitRec> quellen;
    for (const std::string& name : quelleDialog.Files) quellen.push_back({name, {}, {}});

    // The checks: periods, dates and times, durations.
    std::string pfad;
    if (const int fehler = LiesDatZeitraeume(quellen, pfad)) {
        ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler), DateiZusatz(pfad), false);
        return;
    }
    TDatPruefung pruefung = CheckDatZeiten(quellen);
    if (pruefung.Fehler != 0) {
        // Index refers to the order in quellen at the time of the check, so the name must be
        // fetched before SortDatDateien rearranges the list.
        InfoBox(DatZeitenMeldung(AnsiPfad(quellen[pruefung.Index].FileName), pruefung), parent);
        ShowFehler(programmPfad, static_cast<std::uint16_t>(pruefung.Fehler), {}, false);
        return;
    }
    pruefung = CheckDatDauer(quellen);
    if (pruefung.Fehler != 0) {
        ShowFehler(programmPfad, static_cast<std::uint16_t>(pruefung.Fehler),
                   DateiZusatz(quellen[pruefung.Index].FileName), false);
        return;
    }
    // From here on neighbours in the list are neighbours in time, which the junction loop relies
    // on when it compares each file only with the one before it.
    SortDatDateien(quellen);

    // Every junction is answered before anything is written.
    for (std::size_t i = 1; i < quellen.size(); ++i) {
        // Three sources give two junctions, 0 with 1 and 1 with 2. A junction of the kind Keine
        // needs no question, and a single refusal ends the whole command.
        const TDatNaht naht = PruefeDatNaht(quellen[i - 1], quellen[i]);
        if (naht.Art == TDatNahtArt::Keine) continue;
        if (!DAT_MD_Verkn_Form(parent)->Frage(naht)) {
            InfoBox("Abbruch durch Anwender.\r", parent);
            ShowFehler(programmPfad, kDatFehlerAbbruch, {}, false);
            return;
        }
    }

    const auto angaben = Angaben(parent, "Angaben zur DAT==>MD-Konvertierung",
                                 KurzPfad(AnsiPfad(quellen.front().FileName), 60), "");
    if (!angaben) return;
    konvOptionen.Intervall = angaben->Intervall;
    // The joined data begin with the earliest source.
    const std::string ziel = Ziel(parent, quellen.front().Start, angaben->Kopf);
    if (ziel.empty()) return;

    // The options have to be set before DatEngineOptionen reads them in the call below.
    SetzeDatOptionen(konvOptionen, angaben->Intervall);
    TDatZuMDErgebnis ergebnis;
    {
        TQtUserLink link;
        std::unique_ptr<TMeldung1> note(new TMeldung1(parent));
        TDatZuMDRueckruf rueckruf;
        // Both callbacks hold references to note, quellen and ziel, so they may be called only
        // while this block runs. The index i counts in the sorted list. One note serves both
        // phases and merely changes its text.
        rueckruf.BeiQuelle = [&](std::size_t i, const std::string& tmp) {
            note->SetText("F\xFCge DATs zusammen ...\r" + KurzPfad(AnsiPfad(quellen[i].FileName), 60) +
                          "\r" + KurzPfad(AnsiPfad(tmp), 60) + "\r");
            ZeigeSofort(note.get());
        };
        rueckruf.BeiKonvertierung = [&](const std::string& tmp) {
            note->SetText("Konvertiere DAT --> MD...\r" + AnsiPfad(tmp) + "\r" + AnsiPfad(ziel) + "\r");
            ZeigeSofort(note.get());
        };
        ergebnis = DatDateienZuMD(quellen, ziel, PfadDAT, DatEngineOptionen(konvOptionen),
                                  angaben->Kopf, rueckruf, link);
    }
    if (ergebnis.Fehler != 0) {
        ShowFehler(programmPfad, static_cast<std::uint16_t>(ergebnis.Fehler), ergebnis.Ort.Text(), false);
        return;
    }
    InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + kErfolgreich + "\r", parent);
}

}  // namespace px
