/*
 * Joins MD files for two menu commands and asks the user where neighbouring periods overlap or
 * leave a gap. Both commands choose and check the sources, put them in time order, settle the
 * target and hand the paths to JoinMDDateien through Verbinde. JoinAnzeige decides whether a pair
 * needs a question and supplies the texts and bar values; the dialog here only displays them and
 * returns the answer. AppendMDDatei asks before the target is chosen and joins nothing after a
 * refusal. LinkMDDateien asks after the target is chosen and still joins the files that precede
 * the refused pair.
 */
#include "converters/mdjoinform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <memory>
#include <vector>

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

// Error numbers handed to ShowFehler by the checks made here before the engine runs; the engine's
// own numbers come back through Verbinde.
constexpr int kFehlerKeinMD = 22;
constexpr int kFehlerDatum = 31;
constexpr int kFehlerZeit = 32;
constexpr int kFehlerEndeVorAnfang = 34;

// Width and height are design units that TFontMass converts with the parent's font, so the bars
// grow with the text around them.
TLEDMeter* Balken(QWidget* parent, const char* name, int digits, int max, int breite, int hoehe) {
    auto* m = new TLEDMeter(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->SetNumDigits(digits);
    m->SetMin(0);
    m->SetMax(max);
    m->SetLEDContrast(6);
    const TFontMass mass(parent);
    m->setFixedSize(mass.X(breite), mass.Y(hoehe));
    return m;
}

void SetzeBalken(TLEDMeter* m, const TJoinBalken& b) {
    m->SetMax(b.Max);
    m->SetPosition(b.Position);
    // The upper boundary first: the lower one is clamped against it.
    m->SetSection3Value(b.Max);
    // Section 3 stands at Max for this call, so a boundary left from an earlier filling cannot cut
    // the new one: with an old value of 40, a new Section2Value of 90 would otherwise end at 40.
    // The real third boundary follows afterwards.
    m->SetSection2Value(b.Section2Value);
    m->SetSection3Value(b.Section3Value);
    m->Colors()->SetSection1(b.Section1);
    m->Colors()->SetSection2(b.Section2);
    m->Colors()->SetSection3(b.Section3);
}

// Returns void so that the drivers can report and leave in one statement. Without a file name the
// message gets no detail.
void Fehler(const std::string& programmPfad, int nr, const std::string& datei = {}) {
    ShowFehler(programmPfad, static_cast<std::uint16_t>(nr),
               datei.empty() ? std::string() : DateiZusatz(datei));
}

// The Zusatz of a cancel at pair k of the many-file tool: the target holds
// the sources 0..k in time order (from the second pair on), or was not
// created (at the first).
std::string AbbruchZusatz(const std::string& ziel, const std::vector<TFileZeitRec>& liste,
                          std::size_t verbunden) {
    // verbunden is a count, and also the index of the first entry left out, so it must be smaller
    // than the size of liste. For 5 files and verbunden = 3 the text names liste[2] as the last
    // one contained and liste[3] as missing; since 4 < 5 it adds the plural for those that follow.
    // With verbunden = 4 only liste[4] is missing and the singular is used.
    TFehlerOrt ort;
    if (verbunden < 2) {
        ort.Hinweis = "Die Zieldatei wurde nicht erstellt.";
        return ort.Text();
    }
    auto name = [&liste](std::size_t i) { return DateiName(AnsiPfad(liste[i].FileName)); };
    ort.Datei = ziel;
    ort.Hinweis = "Die Zieldatei enth\xE4lt die ersten " + std::to_string(verbunden) + " von " +
                  std::to_string(liste.size()) + " Dateien, bis " + name(verbunden - 1) + "; " +
                  name(verbunden) +
                  (verbunden + 1 < liste.size() ? " und die folgenden sind" : " ist") + " nicht enthalten.";
    return ort.Text();
}

// The source dialog of both tools.
TDateiDialog& QuellDialog(TDateiDialog& d, const char* titel) {
    // The dialog object is shared, so title, filter and folder are set again before each use.
    d.Richte(titel, kFilterMD, PfadMD);
    return d;
}

// The target: the proposed name in PfadMD; empty when cancelled.
std::string ZielDatei(QWidget* parent, const TDatumZeit& start, const std::string& station) {
    // The start moment and the station go into the proposed name only; the user may choose another
    // one, and that is what the caller gets.
    TDateiDialog& d = SaveDialog1();
    d.Richte("Zieldatei (MD)", kFilterMD, PfadMD);
    d.FileName = DateiName(BuildZielName(start, station, PfadMD));
    return d.Execute(parent) ? d.FileName : std::string();
}

// True (after the message) when the target is one of the sources, under
// whatever spelling of its path.
bool ZielIstQuelle(const std::string& ziel, const std::vector<std::string>& quellen,
                   QWidget* parent) {
    for (const std::string& q : quellen)
        if (IsSameFile(ziel, q)) {
            InfoBox("Quelldatei: " + AnsiPfad(ziel) + "\r" + "kann nicht als Zieldatei" + "\r" +
                        "verwendet werden !" + "\r",
                    parent);
            return true;
        }
    return false;
}

// The resolution a header record states (10^|exponent|).
bool GleicheAufloesung(const TMD_Kopf& a, const TMD_Kopf& b) { return a.Aufloesung == b.Aufloesung; }

// The join under a wait note and the engine's progress window.
int Verbinde(QWidget* parent, const std::string& notiz, const std::vector<std::string>& quellen,
             const std::string& ziel, const TKonvOptionen& opt, const TMD_Kopf& kopf,
             TFehlerOrt& ort) {
    // Note, progress window and link are locals: they disappear on return, before the caller shows
    // a result. The link points at the window, so it is declared after it and destroyed first.
    // ZeigeSofort has to come before the join, which keeps this function busy until it ends.
    int fehler = 0;
    TMeldung1 note(parent);
    note.SetText(notiz);
    ZeigeSofort(&note);
    TIDoFenster fenster(parent);
    ZeigeSofort(&fenster);
    TQtUserLink link(&fenster);
    JoinMDDateien(quellen, ziel, opt, kopf, fehler, link, &ort);
    return fehler;
}

void Erfolg(const std::string& ziel, QWidget* parent) {
    InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "erfolgreich erstellt." + "\r", parent);
}

}  // namespace

// ---------------------------------------------------------------------------
// The overlap/gap dialog

TMD_Anf_Form::TMD_Anf_Form(const char* hinweis, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MD_Anf_Form"));
    setWindowTitle(QString::fromUtf8(hinweis));
    setToolTip(QString::fromUtf8(hinweis));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    SetzeFormGroesse(this, 470, 270);

    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label1 = label("Label1");
    QFont fett = Label1->font();
    fett.setBold(true);
    Label1->setFont(fett);
    Label2 = label("Label2");
    Label3 = label("Label3");
    Label4 = label("Label4");
    Label5 = label("Label5");
    Label6 = label("Label6");
    Label6->setFont(fett);
    // Both bars start with the same range and size so that the two periods can be compared by eye;
    // SetzeBalken replaces the range for each pair.
    LEDMeter1 = Balken(this, "LEDMeter1", 30, 120, 300, 16);
    LEDMeter2 = Balken(this, "LEDMeter2", 30, 120, 300, 16);

    GroupBox1 = new QGroupBox(QStringLiteral("Legende"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* legende = new QGridLayout(GroupBox1);
    const char* texte[4] = {"keine Daten", "Überschneidung", "Daten vorhanden", "Lücke"};
    const TColor farben[4] = {clWhite, clRed, clLime, clYellow};
    for (int i = 0; i < 4; ++i) {
        // Maximum, position and both section boundaries are all 2, so a single section fills the
        // sample and setting its one colour is enough.
        TLEDMeter* m = Balken(GroupBox1, "LegendeMeter", 2, 2, 24, 12);
        m->SetSection3Value(2);
        m->SetSection2Value(2);
        m->SetPosition(2);
        m->Colors()->SetSection1(farben[i]);
        Legende[i] = m;
        // Each entry takes two grid columns, the sample and then its text: i = 3 lands in row 1,
        // with the sample in column 2 and the text in column 3.
        legende->addWidget(m, i / 2, 2 * (i % 2));
        legende->addWidget(new QLabel(QString::fromUtf8(texte[i]), GroupBox1), i / 2, 2 * (i % 2) + 1);
    }

    StaticText1 = new QLabel(QStringLiteral("Trotzdem fortfahren ?  ====>"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    OKButton = new QPushButton(QStringLiteral("Fortfahren"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* balken = new QGridLayout;
    balken->addWidget(Label2, 0, 0);
    balken->addWidget(LEDMeter1, 0, 1);
    balken->addWidget(Label3, 1, 0);
    balken->addWidget(LEDMeter2, 1, 1);
    balken->setColumnStretch(0, 1);

    auto* unten = new QHBoxLayout;
    unten->addWidget(GroupBox1);
    unten->addStretch();
    unten->addWidget(StaticText1);
    unten->addWidget(OKButton);
    unten->addWidget(CancelButton);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Label1);
    spalte->addLayout(balken);
    spalte->addSpacing(TFontMass(this).Y(8));
    spalte->addWidget(Label4);
    spalte->addWidget(Label5);
    spalte->addWidget(Label6);
    spalte->addStretch();
    spalte->addLayout(unten);
    // Runs last because the tab order is taken from the layout, which must be complete by then.
    TabFolgeNachLayout(this);
}

// The first file belongs to the upper bar and must be the one whose period was passed first to
// JoinAnzeige; otherwise names and bars would not match.
void TMD_Anf_Form::Setze(const TJoinAnzeige& a, const std::string& datei1,
                         const std::string& datei2) {
    setWindowTitle(FromAnsi(a.Titel));
    Label1->setText(FromAnsi(a.Label1));
    Label2->setText(FromAnsi(DateiName(AnsiPfad(datei1))));
    Label3->setText(FromAnsi(DateiName(AnsiPfad(datei2))));
    Label4->setText(FromAnsi(a.Label4));
    Label5->setText(FromAnsi(a.Label5));
    Label6->setText(FromAnsi(a.Label6));
    SetzeBalken(LEDMeter1, a.Balken1);
    SetzeBalken(LEDMeter2, a.Balken2);
    // Return does what the dialog recommends.
    OKButton->setDefault(a.Fortfahren);
    // Both buttons are set explicitly because the constructor has made OKButton the default;
    // showEvent later reads this state to place the focus.
    CancelButton->setDefault(!a.Fortfahren);
}

bool TMD_Anf_Form::Zeige(const TJoinAnzeige& a, const std::string& datei1,
                         const std::string& datei2) {
    Setze(a, datei1, datei2);
    // Escape and the window's close button also end in Rejected and therefore count as
    // "Abbrechen".
    return exec() == QDialog::Accepted;
}

// Spontaneous events come from the window system, for instance when a minimised window is
// restored. They must neither move the dialog again nor take the focus from the button the user
// has reached.
void TMD_Anf_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) {
        CenterForm(this);
        (OKButton->isDefault() ? OKButton : CancelButton)->setFocus();
    }
}

// ---------------------------------------------------------------------------
// "2 MD-Dateien zusammenfügen"

void AppendMDDatei(QWidget* parent, const std::string& programmPfad, TKonvOptionen& opt) {
    // datei[i] and k[i] describe the same file throughout and may only be exchanged together.
    // Leaving either file dialog ends the command without a message.
    std::string datei[2];
    const char* titel[2] = {"1. Quelldatei (MD)", "2. Quelldatei (MD)"};
    for (int i = 0; i < 2; ++i) {
        if (!QuellDialog(OpenDialog1(), titel[i]).Execute(parent)) return;
        // The name is copied at once because the second round uses the same dialog object.
        datei[i] = OpenDialog1().FileName;
        if (!IsMDDatei(datei[i])) {
            InfoBox("Datei: " + AnsiPfad(datei[i]) + "\r" + "nicht gefunden oder falsches Format!" + "\r",
                    parent);
            return Fehler(programmPfad, kFehlerKeinMD, datei[i]);
        }
    }

    // The header records; a file whose period cannot be read reports why.
    TMD_Kopf k[2];
    // ReadMDKopf only tells success or failure. On failure the period is read again just to obtain
    // an error number; if that yields 0, the general number 22 is reported.
    for (int i = 0; i < 2; ++i) {
        if (ReadMDKopf(datei[i], k[i])) continue;
        TDatumZeit a, e;
        int err = 0;
        ReadMDZeitraum(datei[i], a, e, err);
        return Fehler(programmPfad, err != 0 ? err : kFehlerKeinMD, datei[i]);
    }
    // The engine gets the first chosen file's header, also when the files
    // change places below.
    const TMD_Kopf kopf = k[0];

    // Outer blanks do not count, so names that differ only in padding are the same station. The
    // error names the second chosen file, as the first one sets the standard.
    if (TrimLR(k[0].Station) != TrimLR(k[1].Station))
        return Fehler(programmPfad, kJoinFehlerStation, datei[1]);
    // The data lines are copied as text: another width or resolution would
    // be read wrongly under the new header.
    if (k[0].Intervall != k[1].Intervall || !GleicheAufloesung(k[0], k[1]))
        return Fehler(programmPfad, kJoinFehlerIntervall, datei[1]);
    // This changes the caller's options, and the value stays there even if the command is
    // cancelled further down.
    opt.Intervall = k[0].Intervall;

    for (int i = 0; i < 2; ++i) {
        const TDatumZeit& a = k[i].Anfang;
        const TDatumZeit& e = k[i].Ende;
        auto imFenster = [](const TDatumZeit& d) {
            // Years below 100 are completed first, so that a two-digit year is compared with the
            // limits as a full year.
            const int j = d.Jahr < 100 ? CompleteJahr(d.Jahr) : d.Jahr;
            return j >= kErstesJahr && j <= kLetztesJahr;
        };
        int err = 0;
        // The first failing test decides the number. The year window is tested for both ends
        // before anything else, so an end year out of range is reported even when the start time
        // is also invalid. Dates are tested before times, the start before the end.
        if (!imFenster(a) || !imFenster(e)) {
            InfoBox("Das Programm ist auf den Auswertezeitraum \r1.1.1948 bis 2047 begrenzt.\r"
                    "Dieser Bereich wird \xFC" "berschritten.\r",
                    parent);
            err = kFehlerDatum;
        } else if (!IsDatumOk(a)) {
            err = kFehlerDatum;
        } else if (!IsZeitOk(a)) {
            err = kFehlerZeit;
        } else if (!IsDatumOk(e)) {
            err = kFehlerDatum;
        } else if (!IsZeitOk(e)) {
            err = kFehlerZeit;
        }
        if (err != 0) {
            InfoBox("Fehler in: " + AnsiPfad(datei[i]) + "\r", parent);
            return Fehler(programmPfad, err, datei[i]);
        }
    }
    // A separate loop, so the ends are compared only after all four moments have passed the tests
    // above.
    for (int i = 0; i < 2; ++i)
        if (!IsSpaeter(k[i].Ende, k[i].Anfang))
            return Fehler(programmPfad, kFehlerEndeVorAnfang, datei[i]);

    // From here on index 0 is the earlier file. JoinAnzeige, the dialog and the engine all get the
    // files in this order, and the target name starts from the earlier period.
    if (IsFrueher(k[1].Anfang, k[0].Anfang)) {
        std::swap(datei[0], datei[1]);
        std::swap(k[0], k[1]);
    }

    const TJoinAnzeige anzeige =
        JoinAnzeige(k[0].Anfang, k[0].Ende, k[1].Anfang, k[1].Ende, opt.Intervall);
    // Periods that join without gap or overlap need no question. Otherwise a refusal ends the
    // command here, before a target has been asked for.
    if (anzeige.Art != TJoinFuge::Keine) {
        TMD_Anf_Form form("Anfügen von MD-Dateien", parent);
        if (!form.Zeige(anzeige, datei[0], datei[1])) return Fehler(programmPfad, kFehlerAbbruch);
    }

    const std::string ziel = ZielDatei(parent, k[0].Anfang, kopf.Station);
    if (ziel.empty()) return;
    if (ZielIstQuelle(ziel, {datei[0], datei[1]}, parent))
        return Fehler(programmPfad, kJoinFehlerZielIstQuelle, ziel);

    TFehlerOrt ort;
    // The engine receives the sources in time order but the header of the file chosen first, and
    // fills ort with the file an error concerns.
    const int fehler =
        Verbinde(parent, "Erzeuge neue MD-Datei ...\r" + AnsiPfad(datei[0]) + "\r" + AnsiPfad(ziel) + "\r",
                 {datei[0], datei[1]}, ziel, opt, kopf, ort);
    if (fehler != 0) {
        ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler),
                   ort.Datei.empty() ? std::string() : DateiZusatz(ort.Datei));
        return;
    }
    Erfolg(ziel, parent);
}

// ---------------------------------------------------------------------------
// "n MD-Dateien zusammenfügen"

void LinkMDDateien(QWidget* parent, const std::string& programmPfad, TKonvOptionen& opt) {
    // Cancelling the selection is silent; fewer than two files or more than kMaxJoinDateien end
    // the command with a box.
    TDateiDialog& dialog = QuellDialog(OpenMultiDialog1(), "Auswahl der Quelldateien (MD)");
    if (!dialog.Execute(parent)) return;
    if (dialog.Files.size() < 2) {
        InfoBox("Es m\xFCssen mindestens 2 Dateien ausgew\xE4hlt werden!\r", parent);
        return;
    }
    if (dialog.Files.size() > kMaxJoinDateien) {
        InfoBox("Es k\xF6nnen h\xF6" "chstens 51 Dateien ausgew\xE4hlt werden!\r", parent);
        return;
    }
    // Only the names are set here; the periods used below are filled in by the engine's calls on
    // this list.
    std::vector<TFileZeitRec> liste(dialog.Files.size());
    for (std::size_t i = 0; i < liste.size(); ++i) liste[i].FileName = dialog.Files[i];

    const TJoinPruefung pruefung = PruefeQuellDateien(liste);
    if (pruefung.ZeitFehler != 0) {
        // ZeitFehler runs from 1 to 4 and is shifted by one for the array: 3 picks texte[2], the
        // end date. This box names the faulty field; the general error message follows from
        // pruefung.Fehler.
        const char* texte[4] = {"Fehler in Anfangsdatum !", "Fehler in Anfangszeit !",
                                "Fehler in Enddatum !", "Fehler in Endzeit !"};
        InfoBox("Datei: \r" + AnsiPfad(pruefung.Datei) + "\r" + texte[pruefung.ZeitFehler - 1], parent);
    }
    if (pruefung.Fehler != 0) return Fehler(programmPfad, pruefung.Fehler, pruefung.Datei);
    const TMD_Kopf& k0 = pruefung.K0;
    opt.Intervall = k0.Intervall;

    // Sorting must precede everything below: liste[0] supplies the start for the target name, and
    // only neighbours in time order can be compared as pairs. quellen is filled in the same order,
    // so an index means the same file in both lists.
    SortQuellDateien(liste);
    const std::string ziel = ZielDatei(parent, liste[0].Start, k0.Station);
    if (ziel.empty()) return;
    std::vector<std::string> quellen;
    for (const TFileZeitRec& q : liste) quellen.push_back(q.FileName);
    if (ZielIstQuelle(ziel, quellen, parent))
        return Fehler(programmPfad, kJoinFehlerZielIstQuelle, ziel);

    // The pair dialogs depend only on the periods: all of them first. A
    // cancel at pair k joins the entries 0..k.
    bool abgebrochen = false;
    // Written as i + 1 < size, so the last entry serves only as a right-hand neighbour: 4 files
    // give 3 pairs.
    for (std::size_t i = 0; i + 1 < liste.size(); ++i) {
        const TJoinAnzeige anzeige = JoinAnzeige(liste[i].Start, liste[i].Ende, liste[i + 1].Start,
                                                 liste[i + 1].Ende, opt.Intervall);
        if (anzeige.Art == TJoinFuge::Keine) continue;
        TMD_Verkn_Form form("Verknüpfen mehrerer MD-Dateien", parent);
        if (!form.Zeige(anzeige, liste[i].FileName, liste[i + 1].FileName)) {
            // Keeps the entries up to the left file of the refused pair. Refusing at i = 2 of 5
            // files leaves 3 sources to join; refusing at i = 0 leaves one, and no join takes
            // place.
            quellen.resize(i + 1);
            abgebrochen = true;
            break;
        }
    }

    TFehlerOrt ort;
    int fehler = 0;
    // At least two files were selected, so a shorter list can only come from a refusal at the
    // first pair.
    if (quellen.size() >= 2)
        fehler = Verbinde(parent, "Erzeuge neue MD-Datei ...\r\r" + AnsiPfad(ziel) + "\r", quellen,
                          ziel, opt, k0, ort);
    // An engine error takes precedence over the cancel, because the cancel text states what the
    // target contains and holds only after a join without error. A cancelled run never reaches the
    // success message.
    if (fehler == 0 && abgebrochen)
        return ShowFehler(programmPfad, kFehlerAbbruch, AbbruchZusatz(ziel, liste, quellen.size()));
    if (fehler != 0) return Fehler(programmPfad, fehler, ort.Datei);
    Erfolg(ziel, parent);
}

}  // namespace px
