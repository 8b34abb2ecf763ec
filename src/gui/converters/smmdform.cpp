/*
 * Runs the two conversions between SMUSI files and MD files, each from its menu command to the
 * closing message. Both drivers take the same path: choose and examine the source, choose the
 * target and check it against the source, show a dialog of station data, then convert under a wait
 * note. Errors go through the Fehler helpers and end the run. SmusiToMD carries its data in one
 * memo that the source fills and the dialog amends, while MDToSmusi carries a head and may first
 * rewrite the source to a coarser interval. The form for MD data is kept between runs and refilled
 * for each.
 */
#include "converters/smmdform.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "converters/mdsmform.h"
#include "converters/mdwerkzeuge.h"
#include "engines/mdangaben.h"
#include "foundation/formbau.h"
#include "foundation/ansi.h"
#include "foundation/anzeigezahl.h"
#include "foundation/fehler.h"
#include "foundation/fontmass.h"
#include "foundation/messageboxes.h"
#include "foundation/qtuserlink.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"
#include "widgets/numedit.h"

namespace px {

namespace {

// The form's design client size.
constexpr int kDesignBreite = 452;
constexpr int kDesignHoehe = 300;

// Source and target paths as the dialogs show them.
constexpr std::size_t kPfadLaenge = 55;

const char* kSMFilter = "SM-Dateien (*.reg,*.sm)|*.reg;*.sm|Alle Dateien (*.*)|*.*";

// The index of the checked text is returned as IntervallIndex, so the order here is part of the
// meaning: 0 stands for 5 minutes, 4 for 30.
const char* const kIntervallTexte[kSmusiZielIntervalle] = {" 5 min", "10 min", "15 min",
                                                           "20 min", "30 min"};

// Becomes null by itself if the form is deleted with its parent; SM_MD_Form then creates another.
QPointer<TSM_MD_Form> gForm;

// A file dialog of the two tools.
TDateiDialog& Dialog(TDateiDialog& d, const std::string& verzeichnis, const char* filter,
                     const char* titel) {
    // The file dialogs are shared, so title, filter and folder are set again for each use. The
    // reference returned is the dialog passed in, not a copy.
    d.Richte(titel, filter, verzeichnis);
    return d;
}

// "<" + the target's name + ">" for the dialogs' captions.
QString Spitz(const std::string& ziel) {
    return QLatin1Char('<') + DateiNameAnzeige(ziel) + QLatin1Char('>');
}

QString KurzAnzeige(const std::string& pfad) { return KurzPfadAnzeige(pfad, kPfadLaenge); }

// The number is narrowed to the 16 bits ShowFehler takes; callers come here only with a number
// other than 0.
void Fehler(const std::string& programmPfad, int nr, TFehlerOrt ort) {
    ShowFehler(programmPfad, static_cast<std::uint16_t>(nr), ort.Text(), true);
}

// For errors that concern a file as a whole: the place gets the file name and no line.
void Fehler(const std::string& programmPfad, int nr, const std::string& datei) {
    TFehlerOrt ort;
    ort.Datei = datei;
    Fehler(programmPfad, nr, ort);
}

// A wait note while work runs; Escape stops the work.
template <class F>
void MitNotiz(QWidget* parent, const std::string& text, F arbeit) {
    // The guard comes first, so an Escape from the moment the note shows counts.
    TQtUserLink link;
    // Declared after the link, so it is destroyed first: the note closes while the link still
    // exists, also when the work throws.
    std::unique_ptr<TMeldung1> note(new TMeldung1(parent));
    note->SetText(text);
    ZeigeSofort(note.get());
    // The work runs to its end inside this call. That is why the callers' lambdas may capture
    // local variables by reference and why the error number can be read right afterwards.
    arbeit(link);
}

}  // namespace

// ---------------------------------------------------------------------------
// TSM_MD_Form

TSM_MD_Form::TSM_MD_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SM_MD_Form"));
    setWindowTitle(QStringLiteral("Angaben zur MD-Datei: <>"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));

    // The template adapts the shared station fields to this form; what is not set here keeps its
    // default.
    TStationsVorlage vorlage;
    vorlage.KommentarKurz = false;
    vorlage.SystemTitel = "Koordinatensystem";
    vorlage.SystemKurz = true;
    vorlage.KoordHinweise[1] = "Linkskoordinate (F8:3)";
    felder_ = StationsFelder(this, vorlage);
    // The MaskEdit and RadioGroup2 members are further names for widgets that StationsFelder made.
    // They point to the same objects as felder_, so a change through one is seen through the
    // other.
    MaskEdit1 = felder_.Station;
    MaskEdit1->setToolTip(QStringLiteral("Geben Sie den Stationsnamen ein. (max. 4 Zeichen)"));
    MaskEdit2 = felder_.Name;
    MaskEdit3 = felder_.Kommentar[0];
    MaskEdit4 = felder_.Kommentar[1];
    MaskEdit5 = felder_.Kommentar[2];

    RadioGroup1 = new QGroupBox(QStringLiteral("&Intervallbreite"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = Knopfgruppe(RadioGroup1, kIntervallTexte, kSmusiZielIntervalle, 2);

    RadioGroup2 = felder_.System;
    RadioGroup2Items = felder_.SystemItems;
    MaskEdit6 = felder_.X;
    MaskEdit7 = felder_.Y;
    MaskEdit8 = felder_.Z;

    OkAbbruch(this, OKButton, CancelButton);

    // Source and target on top, the station data on the left, coordinates
    // and interval on the right.
    auto* dateien = new QGridLayout;
    dateien->addWidget(Beschriftung("Quelle:", this), 0, 0);
    dateien->addWidget(Label9, 0, 1);
    dateien->addWidget(Beschriftung("Ziel:", this), 1, 0);
    dateien->addWidget(Label10, 1, 1);
    dateien->setColumnStretch(1, 1);

    auto* station = new QGridLayout;
    // StationsZeilen places its own rows and returns the row for what follows. The group goes
    // there, and the stretch in the row below takes up spare height.
    const int zeile = felder_.StationsZeilen(station);
    station->addWidget(RadioGroup2, zeile, 0, 1, 2);
    station->setRowStretch(zeile + 1, 1);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(felder_.Koordinaten);
    rechts->addWidget(RadioGroup1);
    rechts->addStretch();

    auto* mitte = new QHBoxLayout;
    mitte->addLayout(station, 1);
    mitte->addLayout(rechts);

    auto* knoepfe = KnopfZeile({OKButton, CancelButton});

    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(dateien);
    ganz->addLayout(mitte);
    ganz->addLayout(knoepfe);

    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kDesignBreite, kDesignHoehe);
    // An empty memo puts each entry field and both radio groups into a defined state before the
    // first run.
    ZeigeMemo(TKNV_Memo{});
}

void TSM_MD_Form::ZeigeMemo(const TKNV_Memo& memo) {
    MaskEdit1->setText(FromAnsi(memo.Station));
    // The form outlives a run, so a name typed last time would reappear without this.
    MaskEdit2->clear();
    MaskEdit3->setText(FromAnsi(memo.Zeilen[0]));
    MaskEdit4->setText(FromAnsi(memo.Zeilen[1]));
    MaskEdit5->setText(FromAnsi(memo.Zeilen[2]));
    SetzeIndex(RadioGroup1Items, 0);
    SetzeIndex(RadioGroup2Items, 0);
    felder_.ZeigeKoordinaten(memo.X, memo.Y, memo.Z);
}

// The texts are passed on as typed, without trimming or checking; SmusiMDLesen takes them over
// into the memo.
TSmusiMDEingabe TSM_MD_Form::Eingabe() const {
    TSmusiMDEingabe e;
    e.Station = ToAnsi(MaskEdit1->text());
    e.Name = ToAnsi(MaskEdit2->text());
    e.Kommentar[0] = ToAnsi(MaskEdit3->text());
    e.Kommentar[1] = ToAnsi(MaskEdit4->text());
    e.Kommentar[2] = ToAnsi(MaskEdit5->text());
    // Without a checked button checkedId is -1, which would be no valid index; 0 stands for the
    // first item.
    e.IntervallIndex = std::max(0, RadioGroup1Items->checkedId());
    e.KoordIndex = std::max(0, RadioGroup2Items->checkedId());
    e.X = ToAnsi(MaskEdit6->text());
    e.Y = ToAnsi(MaskEdit7->text());
    e.Z = ToAnsi(MaskEdit8->text());
    return e;
}

void TSM_MD_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only a show made by the program centres the form. One from the window system, such as a
    // restore, leaves position and focus alone.
    if (e->spontaneous()) return;
    CenterForm(this);
    MaskEdit1->setFocus(Qt::OtherFocusReason);
}

// Later calls return the existing form, whatever parent they pass.
TSM_MD_Form* SM_MD_Form(QWidget* parent) {
    if (!gForm) gForm = new TSM_MD_Form(parent);
    return gForm;
}

// ---------------------------------------------------------------------------
// "SM ---> MD"

void SmusiToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen&) {
    TDateiDialog& quelleDialog = Dialog(OpenDialog1(), PfadSM, kSMFilter, "Quelldatei (SMUSI)");
    if (!quelleDialog.Execute(parent)) return;
    // Copied out of the shared dialog, whose name may change with its next use.
    const std::string quelle = quelleDialog.FileName;
    TKNV_Memo memo;
    // SmusiQuelle examines the source and fills the memo before a target is asked for, so an
    // unusable file is reported early.
    if (const int f = SmusiQuelle(quelle, memo)) return Fehler(programmPfad, f, quelle);

    TDateiDialog& zielDialog = Dialog(SaveDialog1(), PfadMD, kFilterMD, "Zieldatei (MD)");
    if (!zielDialog.Execute(parent)) return;
    const std::string ziel = zielDialog.FileName;
    // This must come before the conversion, since writing to the source itself would destroy the
    // data being read.
    if (IsSameFile(quelle, ziel)) return Fehler(programmPfad, kSmusiFehlerZielIstQuelle, ziel);

    TSM_MD_Form* form = SM_MD_Form(parent);
    form->setWindowTitle(QStringLiteral("Angaben zur MD-Datei: ") + Spitz(ziel));
    form->Label9->setText(KurzAnzeige(quelle));
    form->Label10->setText(KurzAnzeige(ziel));
    form->ZeigeMemo(memo);
    if (form->exec() != QDialog::Accepted) return;
    // The dialog's entries go into the memo that SmusiQuelle filled, so what the source supplied
    // and the dialog does not change is kept for the conversion.
    SmusiMDLesen(form->Eingabe(), memo);
    memo.QuellDatei = quelle;
    memo.ZielDatei = ziel;

    double rest = 0;
    int fehler = 0;
    TFehlerOrt ort;
    MitNotiz(parent,
             "Konvertiere SMUSI --> MD...\r" + AnsiPfad(quelle) + "\r" + AnsiPfad(ziel) + "\r",
             [&](TUserLink& link) { ConvertSmusiToMD(memo, rest, fehler, link, &ort); });
    if (fehler != 0) return Fehler(programmPfad, fehler, ort);
    // The remainder is counted in hundredths of a millimetre: a rest of 25 is shown as 0.25 mm.
    InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "mit einem Rundungsfehler von" + "\r" +
                LokalF(rest / 100.0, 6, 2) + " mm " + "erfolgreich erstellt." + "\r",
            parent);
}

// ---------------------------------------------------------------------------
// "MD ---> SM"

void MDToSmusi(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen) {
    TDateiDialog& quelleDialog = Dialog(OpenDialog1(), PfadMD, kFilterMD, "Quelldatei (MD)");
    if (!quelleDialog.Execute(parent)) return;
    const std::string quelle = quelleDialog.FileName;
    TMD_Kopf kopf;
    TFehlerOrt quellOrt;
    if (const int f = SmusiMDQuelle(quelle, kopf, &quellOrt)) {
        // The place may already hold details of the error; the file is set here so that the
        // message names the source in any case.
        quellOrt.Datei = quelle;
        return Fehler(programmPfad, f, quellOrt);
    }

    TDateiDialog& zielDialog = Dialog(SaveDialog1(), PfadSM, kSMFilter, "Zieldatei (SMUSI)");
    if (!zielDialog.Execute(parent)) return;
    const std::string ziel = zielDialog.FileName;
    // Before anything is written: neither the target nor the intermediate
    // may be the source, nor the target the intermediate. The check names
    // the place the intermediate goes, beside the source or the target.
    std::string zwischen;
    if (const int f = PruefeSmusiZiel(quelle, ziel, kopf.Intervall, &zwischen))
        return Fehler(programmPfad, f, ziel);

    // The dialog shows the source's own station data.
    const TMD_Kopf quellKopf = kopf;
    // Names the file the conversion reads. A source whose interval is at least kSmusiIntervall is
    // read directly; a finer one goes through the rewriting first, and the dialog, the note and
    // the conversion below use the name as it then stands.
    std::string arbeit = quelle;
    int vorFehler = 0;
    TFehlerOrt vorOrt;
    if (kopf.Intervall < kSmusiIntervall) {
        MitNotiz(parent,
                 "Korrigiere Intervallbreite...\r\r" + AnsiPfad(quelle) + "\r" +
                     AnsiPfad(zwischen) + "\r",
                 [&](TUserLink& link) {
                     vorFehler =
                         SmusiAufFuenfMinuten(arbeit, zwischen, kopf, konvOptionen, link, &vorOrt);
                 });
    }

    TMD_SM_Form* form = MD_SM_Form(parent);
    form->setWindowTitle(QStringLiteral("Angaben zur SMUSI-Datei: ") + Spitz(ziel));
    form->Label6->setText(KurzAnzeige(arbeit));
    form->Label7->setText(KurzAnzeige(ziel));
    form->MaskEdit1->setText(FromAnsi(quellKopf.Station));
    form->MaskEdit3->setText(FromAnsi(quellKopf.Name));
    form->MaskEdit4->setText(FromAnsi(quellKopf.Zeilen[0]));
    form->MaskEdit5->setText(FromAnsi(quellKopf.Zeilen[1]));
    // The answer is only stored here, because a failed rewriting takes precedence over OK and
    // cancel alike; no conversion follows it.
    const bool ok = form->exec() == QDialog::Accepted;
    // An error of the rewriting is reported whatever the dialog's answer.
    if (vorFehler != 0) return Fehler(programmPfad, vorFehler, vorOrt);
    if (!ok) return;
    // Trimmed before the cut, so leading blanks do not take up places of the station. The three
    // text lines below are taken as typed.
    kopf.Station = TrimLR(ToAnsi(form->MaskEdit1->text())).substr(0, kSMStationLaenge);
    kopf.Zeilen[0] = ToAnsi(form->MaskEdit3->text());
    kopf.Zeilen[1] = ToAnsi(form->MaskEdit4->text());
    kopf.Zeilen[2] = ToAnsi(form->MaskEdit5->text());

    int fehler = 0;
    TFehlerOrt ort;
    MitNotiz(parent,
             "Konvertiere MD --> SMUSI...\r" + AnsiPfad(arbeit) + "\r" + AnsiPfad(ziel) + "\r",
             [&](TUserLink& link) { ConvertMDToSmusi(arbeit, ziel, kopf, fehler, link, &ort); });
    if (fehler != 0) return Fehler(programmPfad, fehler, ort);
    InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "erfolgreich erstellt." + "\r", parent);
}

}  // namespace px
