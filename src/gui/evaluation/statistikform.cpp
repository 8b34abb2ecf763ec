/*
 * Runs one evaluation of an MD file from the file dialog to the closed window. DoStatistik reads
 * the file's head into Infos, allocates Tabelle and Ereignisse, lets Auswerten fill them, shows
 * everything and then blocks in exec(), after which both tables are released. The button handlers
 * therefore work on tables that exist while the window is open. Auswerten has to run before
 * ZeigeErgebnisse, which reads Tabelle without a test, and a new pause repeats just these two
 * steps on a cleared table. AnalyseMDDateien keeps one window and reuses it for later runs.
 */
#include "evaluation/statistikform.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <new>

#include "evaluation/fensterbild.h"
#include "evaluation/statistikausgabe.h"
#include "evaluation/statlisteform.h"
#include "foundation/ansi.h"
#include "foundation/anzeigezahl.h"
#include "foundation/datetime.h"
#include "foundation/fehler.h"
#include "foundation/mdreader.h"
#include "foundation/messageboxes.h"
#include "foundation/qtuserlink.h"
#include "foundation/settings.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"
#include "shell/prgoptionen.h"
#include "widgets/spinedit.h"

namespace px {

namespace {

// In minutes. DoStatistik lifts a smaller setting to this value: 0 becomes 10, while 10 and 60
// stay as they are.
constexpr int kMindestPause = 10;
constexpr int kFehlerKeinMD = 22;

// Value labels start empty and are filled by ZeigeKopf and ZeigeErgebnisse. They get an object
// name, which the fixed captions made by Text do not.
QLabel* Wert(QWidget* eltern, const char* name) {
    auto* l = new QLabel(eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

// For literals of this source, which are UTF-8 ("Gelände:"). Strings in the ANSI code page have to
// go through Setze instead, or their umlauts come out wrong.
QLabel* Text(QWidget* eltern, const char* text) { return new QLabel(QString::fromUtf8(text), eltern); }

void Setze(QLabel* l, const std::string& text) { l->setText(FromAnsi(text)); }

std::string DatumAb(const TDatumZeit& d) { return DatumText10(d) + " ab " + ZeitText5(d); }

// The event's length is the difference of its two times in seconds, so an event from 06:00 to
// 07:30 hands 5400 to SekundenText.
std::string Dauer(const TRegenEreignis& e) {
    return SekundenText(static_cast<double>(DiffSekunden(e.Ende, e.Anfang)));
}

// A QPointer, because the window belongs to its parent: when the parent deletes it, this turns
// null and AnalyseMDDateien creates a new window instead of using a dangling pointer.
QPointer<TStatistik_Form> gForm;

}  // namespace

TStatistik_Form::TStatistik_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Statistik_Form"));
    setWindowTitle(QStringLiteral("Infos zu MD-Datei: <>"));

    StaticText1 = Text(this, "Quelle:");
    Label1 = Wert(this, "Label1");

    GroupBoxStation = new QGroupBox(QStringLiteral(" Angaben zur Station ... "), this);
    QWidget* s = GroupBoxStation;
    Label2 = Wert(s, "Label2");
    Label3 = Wert(s, "Label3");
    Label9 = Wert(s, "Label9");
    Label7 = Wert(s, "Label7");
    Label8 = Wert(s, "Label8");
    Label11 = Wert(s, "Label11");
    Label4 = Wert(s, "Label4");
    Label5 = Wert(s, "Label5");
    Label6 = Wert(s, "Label6");
    auto* rs = new QGridLayout(s);
    rs->addWidget(Text(s, "Station:"), 0, 0);
    rs->addWidget(Label2, 0, 1);
    rs->addWidget(Text(s, "Bezeichnung:"), 0, 2);
    rs->addWidget(Label3, 0, 3, 1, 4);
    rs->addWidget(Label9, 1, 0);
    rs->addWidget(Text(s, "Rechts:"), 1, 1);
    rs->addWidget(Label7, 1, 2);
    rs->addWidget(Text(s, "Hoch:"), 1, 3);
    rs->addWidget(Label8, 1, 4);
    rs->addWidget(Text(s, "Gelände:"), 1, 5);
    auto* hoehe = new QHBoxLayout;
    hoehe->addWidget(Label11);
    hoehe->addWidget(Text(s, "m ü. NN"));
    hoehe->addStretch();
    rs->addLayout(hoehe, 1, 6);
    // Index k ties label, number and grid row together: k = 0 puts Label4 beside "Kommentar 1:" in
    // row 2, and k = 2 puts Label6 in row 4. The value spans the six columns to the right of its
    // caption.
    QLabel* kommentare[] = {Label4, Label5, Label6};
    for (int k = 0; k < 3; ++k) {
        rs->addWidget(new QLabel(QStringLiteral("Kommentar %1:").arg(k + 1), s), 2 + k, 0);
        rs->addWidget(kommentare[k], 2 + k, 1, 1, 6);
    }
    rs->setColumnStretch(6, 1);

    GroupBoxDatei = new QGroupBox(QStringLiteral(" Angaben zur Datei ... "), this);
    QWidget* d = GroupBoxDatei;
    // Each pair holds the address of a pointer member, so the assignment through l sets the member
    // itself. The members have no initial value in the class, so a label missing from this list
    // would be an indeterminate pointer when the layout below uses it.
    for (auto [l, name] : {std::pair{&Label10, "Label10"}, {&Label12, "Label12"},
                           {&Label13, "Label13"}, {&Label14, "Label14"}, {&Label15, "Label15"},
                           {&Label16, "Label16"}, {&Label17, "Label17"}, {&Label18, "Label18"},
                           {&Label19, "Label19"}, {&Label20, "Label20"}, {&Label21, "Label21"},
                           {&Label22, "Label22"}, {&Label23, "Label23"}, {&Label24, "Label24"}})
        *l = Wert(d, name);
    // Numbers right-aligned in one column, so their units line up.
    for (QLabel* l : {Label13, Label14, Label16, Label17, Label19, Label20, Label21})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RPause_Btn = new QPushButton(QStringLiteral("Ändern"), d);
    RPause_Btn->setObjectName(QStringLiteral("RPause_Btn"));
    // Push buttons in a QDialog are auto-default and would take the Enter key once focused. With
    // this off, here and for the two output buttons, Enter stays with EndeButton.
    RPause_Btn->setAutoDefault(false);
    Hinweis_Label = Wert(d, "Hinweis_Label");
    Hinweis_Label->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    // One line, never wrapped: the window widens to the whole note, where a
    // wrapped one would be cut in a window already laid out.
    Hinweis_Label->hide();

    // Caption, value, unit, second caption, second value (and a button).
    auto* rd = new QGridLayout(d);
    // Fills columns 0 to 4 of one grid row and skips the cells whose argument is null. It captures
    // the constructor's locals by reference, so it must not outlive the constructor.
    auto zeile = [&](int r, const char* titel, QLabel* wert, const char* einheit,
                     const char* titel2 = nullptr, QWidget* wert2 = nullptr) {
        rd->addWidget(Text(d, titel), r, 0);
        rd->addWidget(wert, r, 1);
        if (einheit) rd->addWidget(Text(d, einheit), r, 2);
        if (titel2) rd->addWidget(Text(d, titel2), r, 3);
        if (wert2) rd->addWidget(wert2, r, 4);
    };
    zeile(0, "Dateibeginn:", Label10, nullptr, "Dateiende:", Label12);
    zeile(1, "Intervallbreite Regendaten:", Label13, "Minuten");
    auto* pause = new QHBoxLayout;
    pause->addWidget(Text(d, "bei"));
    pause->addWidget(Label15);
    pause->addWidget(Text(d, "Minuten   Regenpause"));
    pause->addWidget(RPause_Btn);
    pause->addStretch();
    // No unit is passed for this row, because the pause layout with its button is laid over
    // columns 2 to 4 right after it.
    zeile(2, "Anzahl der Regenereignisse:", Label14, nullptr);
    rd->addLayout(pause, 2, 2, 1, 3);
    zeile(3, "Gesamthöhe Niederschlag..:", Label16, "mm");
    zeile(4, "Anzahl der Regentage........:", Label17, nullptr, "Ausfallzeit:", Label18);
    // The unit of the second value goes into column 5, which zeile does not reach.
    rd->addWidget(Text(d, "HH:MM:SS"), 4, 5);
    zeile(5, "max. Tagessumme (N)........:", Label19, "mm", "am:", Label22);
    zeile(6, "max. Ereignissumme (N)......:", Label20, "mm", "vom:", Label23);
    zeile(7, "max. Ereignisdauer (D)........:", Label21, "HH:MM:SS", "vom:", Label24);
    rd->addWidget(Hinweis_Label, 8, 0, 1, 6);
    rd->setColumnStretch(4, 1);

    GroupBoxAusgabe = new QGroupBox(QStringLiteral(" Ausgabe in Datei ... "), this);
    Ausgabe_Stat_Btn = new QPushButton(QStringLiteral("Statistische Angaben"), GroupBoxAusgabe);
    Ausgabe_Stat_Btn->setObjectName(QStringLiteral("Ausgabe_Stat_Btn"));
    Ausgabe_Liste_Btn = new QPushButton(QStringLiteral("Liste der Ereignisse"), GroupBoxAusgabe);
    Ausgabe_Liste_Btn->setObjectName(QStringLiteral("Ausgabe_Liste_Btn"));
    for (QPushButton* b : {Ausgabe_Stat_Btn, Ausgabe_Liste_Btn}) b->setAutoDefault(false);
    auto* ra = new QHBoxLayout(GroupBoxAusgabe);
    ra->addWidget(Ausgabe_Stat_Btn);
    ra->addWidget(Ausgabe_Liste_Btn);
    ra->addStretch();

    EndeButton = new QPushButton(QStringLiteral("Beenden"), this);
    EndeButton->setObjectName(QStringLiteral("EndeButton"));
    EndeButton->setDefault(true);

    auto* quelle = new QHBoxLayout;
    quelle->addWidget(StaticText1);
    quelle->addWidget(Label1, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(GroupBoxAusgabe, 1);
    unten->addWidget(EndeButton, 0, Qt::AlignBottom);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(quelle);
    spalte->addWidget(GroupBoxStation);
    spalte->addWidget(GroupBoxDatei);
    spalte->addLayout(unten);

    Zwischenablage_Item = new QAction(QStringLiteral("Formular in Zwischenablage"), this);
    Speichern_Item = new QAction(QStringLiteral("Formular speichern"), this);
    Drucken_Item = new QAction(QStringLiteral("Formular drucken"), this);
    // With the policy set below, the window's own actions form its context menu, in the order
    // given here.
    addActions({Zwischenablage_Item, Speichern_Item, Drucken_Item});
    setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(RPause_Btn, &QPushButton::clicked, this, &TStatistik_Form::RPause_BtnClick);
    connect(Ausgabe_Stat_Btn, &QPushButton::clicked, this, &TStatistik_Form::Ausgabe_Stat_BtnClick);
    connect(Ausgabe_Liste_Btn, &QPushButton::clicked, this,
            &TStatistik_Form::Ausgabe_Liste_BtnClick);
    connect(EndeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(Zwischenablage_Item, &QAction::triggered, this, [this] { CopyToClipBoard(this); });
    // The lambda reads both members when the action is triggered, not now, so this one connection
    // serves each file opened later.
    connect(Speichern_Item, &QAction::triggered, this,
            [this] { FormSave(this, fehlerVerzeichnis_, Quelldatei); });
    connect(Drucken_Item, &QAction::triggered, this, [this] { FormPrint(this); });
}

TStatistik_Form::~TStatistik_Form() = default;

void TStatistik_Form::SetOptionenDialog(TPrgOptionen_Frm* dialog) { optionen_ = dialog; }

// A borrowed dialog may be destroyed by its owner. The QPointer is then null and a dialog owned by
// this window takes its place. The same happens when none was ever set.
TPrgOptionen_Frm* TStatistik_Form::OptionenDialog() {
    if (!optionen_) optionen_ = new TPrgOptionen_Frm(this);
    return optionen_;
}

// The caller's pause is written in the last line only. The returns for an unreadable head or for
// lack of memory leave before it, so regenpause then keeps its old value.
void TStatistik_Form::DoStatistik(const std::string& fehlerVerzeichnis, std::int32_t& regenpause) {
    fehlerVerzeichnis_ = fehlerVerzeichnis;
    Pause = regenpause > kMindestPause ? regenpause : kMindestPause;

    TDateiDialog& dialog = OpenDialog1();
    dialog.Richte("Quelldatei (MD)", kFilterMD, PfadMD);
    // This window is not on screen yet, so its parent carries the file dialog.
    if (dialog.Execute(parentWidget())) {
        Quelldatei = dialog.FileName;
        if (!IsMDDatei(Quelldatei)) {
            ShowFehler(fehlerVerzeichnis_, kFehlerKeinMD, DateiZusatz(Quelldatei));
        } else {
            std::int32_t err = 0;
            {
                // The inner scope destroys the link before an error can be reported.
                TQtUserLink link;
                ReadMDKopfInfos(Quelldatei, Infos, err, link);
            }
            if (err != 0) {
                ShowFehler(fehlerVerzeichnis_, static_cast<std::uint16_t>(err),
                           DateiZusatz(Quelldatei));
                return;
            }
            // The table is set up from Infos, so the head must have been read without error before
            // this step.
            try {
                NewStatistikTabelle(Infos, Tabelle);
            } catch (const std::bad_alloc&) {
                FehlerBox("Nicht gen\xFCgend Hauptspeicher\rf\xFCr die Wertetabelle !\r", this);
                return;
            }
            // Allocated once at full capacity, so that a recomputation with another pause can
            // reuse it. If this fails, the table from the previous step is given back before
            // leaving.
            try {
                Ereignisse.assign(static_cast<std::size_t>(kMaxEreignisse), TRegenEreignis{});
            } catch (const std::bad_alloc&) {
                FehlerBox("Nicht gen\xFCgend Hauptspeicher\rf\xFCr die Regentabelle !\r", this);
                FreeStatistikTabelle(Tabelle);
                return;
            }
            // All three steps come before exec(), so the window opens with its values in place.
            // exec() returns when the user closes it, and only then may the tables go.
            Auswerten();
            ZeigeKopf();
            ZeigeErgebnisse();
            exec();
            FreeStatistikTabelle(Tabelle);
            // Swapping with an empty temporary returns the memory, which clear() would keep as
            // capacity. Anzahl goes to 0 with it, so the count never refers to events that are
            // gone.
            TEreignisTabelle().swap(Ereignisse);
            Anzahl = 0;
        }
    }
    // RPause_BtnClick may have changed Pause while the window was open, so this can differ from
    // the value the run began with.
    regenpause = Pause;
}

// Expects Tabelle to be new or cleared and Ereignisse to have its full size. It ends with the
// figures in Tabelle and, where the result is not complete, the reason in Unvollstaendig.
void TStatistik_Form::Auswerten() {
    std::int32_t err = 0;
    {
        // The wait window names the file and the way out; the engine's
        // progress window counts the lines beside it.
        TMeldung1 warten(isVisible() ? this : parentWidget());
        warten.SetText("Lese MD...\r" + AnsiPfad(Quelldatei) + "\r" + "\r" + "Abbruch mit ESCAPE" + "\r");
        ZeigeSofort(&warten);
        // During the first run the window is still hidden, so both wait windows belong to its
        // parent. During a recomputation they belong to the window itself.
        TIDoFenster fenster(isVisible() ? this : parentWidget());
        fenster.SetText("Daten aus " + AnsiPfad(DateiName(Quelldatei)) + " lesen.");
        ZeigeSofort(&fenster);
        // Declared after the progress window it points to, so it is destroyed before that window.
        TQtUserLink link(&fenster);
        ReadMDRegenEreignisse(Quelldatei, Anzahl, Infos, Pause, Ereignisse, *Tabelle, err, link);
        // Ereignisse has room for kMaxEreignisse entries, so a higher count must not be summed:
        // the loop over the events would leave the table. After an abort or a read error the sum
        // still runs, which gives figures for the part already read.
        if (Anzahl <= kMaxEreignisse) SumStatistikTabelle(Anzahl, Infos, Ereignisse, *Tabelle);
    }
    // What was booked stays visible, but never as if it were the whole file.
    Unvollstaendig.clear();
    // The first reason that applies wins. If the user aborts a file that also holds values outside
    // the table's years, the note names the abort alone.
    if (err == kFehlerAbbruch) {
        Unvollstaendig = "Abbruch durch Anwender: nur der Anfang der Datei ist ausgewertet.";
    } else if (err != 0) {
        Unvollstaendig = "Fehler " + std::to_string(err) +
                         " beim Lesen: nur der Anfang der Datei ist ausgewertet.";
    } else if (Anzahl > kMaxEreignisse) {
        Unvollstaendig = "Mehr als " + std::to_string(kMaxEreignisse) +
                         " Ereignisse: es wurden keine Ergebnisse berechnet.";
    } else if (Tabelle->NichtGebucht > 0) {
        // Teile is taken as one entry per year, hence the minus one: a first year of 1990 with 10
        // entries gives "1990 bis 1999". The literal is split after \xDF because the "e" that
        // follows is a hex digit and would be read as part of the escape.
        Unvollstaendig = "Werte au\xDF" "erhalb der Jahre " + std::to_string(Tabelle->ErstesJahr) +
                         " bis " +
                         std::to_string(Tabelle->ErstesJahr +
                                        static_cast<std::int32_t>(Tabelle->Teile.size()) - 1) +
                         " sind nicht enthalten.";
    }
    // The wait windows have gone with their scope by now, so they cannot cover the message. An
    // abort is the user's own choice and gets the note alone.
    if (err != 0 && err != kFehlerAbbruch)
        ShowFehler(fehlerVerzeichnis_, static_cast<std::uint16_t>(err), DateiZusatz(Quelldatei));
}

// Shows what comes from the file's head. None of it depends on the pause, so DoStatistik calls
// this once per file and RPause_BtnClick does not repeat it.
void TStatistik_Form::ZeigeKopf() {
    setWindowTitle(QStringLiteral("Infos zu MD-Datei: <") + DateiNameAnzeige(Quelldatei) + QLatin1Char('>'));
    Label1->setText(KurzPfadAnzeige(Quelldatei, 62));
    Setze(Label2, Infos.Station);
    Setze(Label3, Infos.Bezeichnung);
    // The coordinate system becomes part of the caption: "GKK" would read "GKK -Koordinate".
    Setze(Label9, Infos.Koordinatensystem + " -Koordinate");
    Label7->setText(FromAnsi(LokalF(Infos.Rechts, 8, 3)));
    Label8->setText(FromAnsi(LokalF(Infos.Hoch, 8, 3)));
    Label11->setText(FromAnsi(LokalF(Infos.Gelaende, 8, 2)));
    Setze(Label4, Infos.Kommentar[0]);
    Setze(Label5, Infos.Kommentar[1]);
    Setze(Label6, Infos.Kommentar[2]);
    Setze(Label10, DatumText10(Infos.DateiAnfang) + ",  " + ZeitText5(Infos.DateiAnfang));
    Setze(Label12, DatumText10(Infos.DateiEnde) + ",  " + ZeitText5(Infos.DateiEnde));
    Setze(Label13, std::to_string(Infos.Intervall));
}

// Needs a valid Tabelle and has to follow each Auswerten, so that the pause in Label15 is the one
// the figures were computed with.
void TStatistik_Form::ZeigeErgebnisse() {
    const TStatistikTabelle& t = *Tabelle;
    Setze(Label14, std::to_string(t.AnzEreignisse));
    Setze(Label15, std::to_string(Pause));
    Label16->setText(FromAnsi(LokalF(t.NSumme, 8, 2)));
    Setze(Label17, std::to_string(t.AnzRegentage));
    Setze(Label18, SekundenText(t.Ausfall));
    Label19->setText(FromAnsi(LokalF(t.MaxTagN, 8, 2)));
    Setze(Label22, DatumText10(t.MaxTagDatum));
    Label20->setText(FromAnsi(LokalF(t.MaxNEreignis.N, 8, 2)));
    Setze(Label23, DatumAb(t.MaxNEreignis.Anfang));
    Setze(Label21, Dauer(t.MaxDauerEreignis));
    Setze(Label24, DatumAb(t.MaxDauerEreignis.Anfang));
    Setze(Hinweis_Label, Unvollstaendig.empty() ? std::string()
                                                : "Auswertung unvollst\xE4ndig! " + Unvollstaendig);
    // Set on each call, so a note from an aborted run disappears once a recomputation covers the
    // whole file.
    Hinweis_Label->setVisible(!Unvollstaendig.empty());
}

// The dialog may be shared with the rest of the program, so its second spin edit is locked only
// for this call. It is enabled again before the result is tested, which covers cancelling too.
void TStatistik_Form::RPause_BtnClick() {
    TPrgOptionen_Frm* dialog = OptionenDialog();
    dialog->GroupBox2->setVisible(true);
    dialog->NumSpinEdit2->setEnabled(false);
    dialog->NumSpinEdit1->SetValue(Pause);
    const bool ok = dialog->exec() == QDialog::Accepted;
    dialog->NumSpinEdit2->setEnabled(true);
    if (!ok || !Tabelle) return;
    // Takes over digits that were typed but not yet accepted by the spin box; otherwise Value()
    // could still return the old number.
    dialog->NumSpinEdit1->interpretText();
    Pause = dialog->NumSpinEdit1->Value();
    // Without clearing, the new run would start from the figures of the previous pause. The data
    // is then read from the file again, since the pause is an input of the reading itself.
    ClearStatistikTabelle(Infos, *Tabelle);
    Auswerten();
    ZeigeErgebnisse();
}

// Sets ziel only when a file was chosen; after a cancel the caller's string is unchanged.
bool TStatistik_Form::TextZielWaehlen(const char* titel, std::string& ziel) {
    TDateiDialog& dialog = SaveDialog1();
    dialog.Richte(titel, "Text-Datei (*.txt)|*.txt|Alle Dateien (*.*)|*.*", PfadTXT);
    dialog.FileName = "*.TXT";
    if (!dialog.Execute(this)) return false;
    ziel = dialog.FileName;
    return true;
}

// Writes the tables as they stand, without a new evaluation, so the file matches the window,
// including the pause last used. The writer returns 0 for success, and any other result goes to
// ShowFehler as the error number.
void TStatistik_Form::Ausgabe_Stat_BtnClick() {
    if (!Tabelle) return;
    std::string ziel;
    if (!TextZielWaehlen("Ausgabe statistischer Infos (ASCII-Text)", ziel)) return;
    const int err =
        WriteStatistikDatei(ziel, Quelldatei, Infos, Pause, *Tabelle, Ereignisse, Anzahl);
    if (err != 0)
        ShowFehler(fehlerVerzeichnis_, static_cast<std::uint16_t>(err), AnsiPfad(ziel));
    else
        InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "erfolgreich erstellt." + "\r", this);
}

// Asks for the target first and for the criteria second. Cancelling either dialog ends the call
// before anything is written.
void TStatistik_Form::Ausgabe_Liste_BtnClick() {
    if (!Tabelle) return;
    TStatListe_Form kriterien(this);
    std::string ziel;
    if (!TextZielWaehlen("Ausgabe der Ereignisse als Liste (ASCII-Text)", ziel)) return;

    kriterien.Voreinstellen();
    if (kriterien.exec() != QDialog::Accepted) return;
    const int err = WriteEreignisListe(ziel, Quelldatei, Pause, Anzahl, *Tabelle, Ereignisse,
                                       kriterien.Kriterien());
    if (err != 0)
        ShowFehler(fehlerVerzeichnis_, static_cast<std::uint16_t>(err), AnsiPfad(ziel));
    else
        InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "erfolgreich erstellt." + "\r", this);
}

void AnalyseMDDateien(QWidget* parent, const std::string& programmPfad, std::int32_t& regenpause,
                      TPrgOptionen_Frm* optionen) {
    // The window is kept as long as the parent is the same. For another parent it is deleted and
    // built anew; on the first call gForm is null and the delete does nothing.
    if (!gForm || gForm->parentWidget() != parent) {
        delete gForm;
        gForm = new TStatistik_Form(parent);
    }
    // A call without a dialog leaves the one set by an earlier call in use.
    if (optionen) gForm->SetOptionenDialog(optionen);
    gForm->DoStatistik(programmPfad, regenpause);
}

TStatistik_Form* StatistikForm() { return gForm; }

}  // namespace px
