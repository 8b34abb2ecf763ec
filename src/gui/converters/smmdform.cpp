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
#include <QRegularExpressionValidator>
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

namespace px {

namespace {

// The form's design client size.
constexpr int kDesignBreite = 452;
constexpr int kDesignHoehe = 300;

// Source and target paths as the dialogs show them.
constexpr std::size_t kPfadLaenge = 55;

const char* kSMFilter = "SM-Dateien (*.reg,*.sm)|*.reg;*.sm|Alle Dateien (*.*)|*.*";

const char* const kIntervallTexte[kSmusiZielIntervalle] = {" 5 min", "10 min", "15 min",
                                                           "20 min", "30 min"};
const char* const kKoordTexte[] = {"GKK", "ORT", "GEO"};

QPointer<TSM_MD_Form> gForm;

// A file dialog of the two tools.
TDateiDialog& Dialog(TDateiDialog& d, const std::string& verzeichnis, const char* filter,
                     const char* titel) {
    d.Richte(titel, filter, verzeichnis);
    return d;
}

// "<" + the target's name + ">" for the dialogs' captions.
QString Spitz(const std::string& ziel) {
    return QLatin1Char('<') + DateiNameAnzeige(ziel) + QLatin1Char('>');
}

QString KurzAnzeige(const std::string& pfad) { return KurzPfadAnzeige(pfad, kPfadLaenge); }

void Fehler(const std::string& programmPfad, int nr, TFehlerOrt ort) {
    ShowFehler(programmPfad, static_cast<std::uint16_t>(nr), ort.Text(), true);
}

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
    std::unique_ptr<TMeldung1> note(new TMeldung1(parent));
    note->SetText(text);
    ZeigeSofort(note.get());
    arbeit(link);
}

}  // namespace

// ---------------------------------------------------------------------------
// TSM_MD_Form

TSM_MD_Form::TSM_MD_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SM_MD_Form"));
    setWindowTitle(QStringLiteral("Angaben zur MD-Datei: <>"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    const TFontMass mass(this);

    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));

    MaskEdit1 = TextEdit(this, "MaskEdit1", kToMDStationEingabe);
    // Letters and digits; blanks stand for positions not typed.
    MaskEdit1->setInputMask(QStringLiteral("nnnn; "));
    MaskEdit1->setToolTip(QStringLiteral("Geben Sie den Stationsnamen ein. (max. 4 Zeichen)"));
    MaskEdit1->setMinimumWidth(mass.X(50));
    MaskEdit2 = TextEdit(this, "MaskEdit2", kToMDNameLaenge);
    MaskEdit3 = TextEdit(this, "MaskEdit3", kToMDKommentarLaenge);
    MaskEdit4 = TextEdit(this, "MaskEdit4", kToMDKommentarLaenge);
    MaskEdit5 = TextEdit(this, "MaskEdit5", kToMDKommentarLaenge);

    RadioGroup1 = new QGroupBox(QStringLiteral("&Intervallbreite"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = Knopfgruppe(RadioGroup1, kIntervallTexte, kSmusiZielIntervalle, 2);

    RadioGroup2 = new QGroupBox(QStringLiteral("Koordinatensystem"), this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2Items = Knopfgruppe(RadioGroup2, kKoordTexte, 3, 3);

    auto* koordinaten = new QGroupBox(QStringLiteral("Koordinaten"), this);
    koordinaten->setObjectName(QStringLiteral("GB_Koordinaten"));
    MaskEdit6 = KoordEdit(koordinaten, "MaskEdit6", "Rechtskoordinate (F8:3)");
    MaskEdit7 = KoordEdit(koordinaten, "MaskEdit7", "Linkskoordinate (F8:3)");
    MaskEdit8 = KoordEdit(koordinaten, "MaskEdit8", "H\u00F6henwert (F8:2)");
    {
        auto* r = new QGridLayout(koordinaten);
        r->addWidget(Beschriftung("&Rechts:", koordinaten, MaskEdit6), 0, 0);
        r->addWidget(MaskEdit6, 0, 1);
        r->addWidget(Beschriftung("&Hoch:", koordinaten, MaskEdit7), 1, 0);
        r->addWidget(MaskEdit7, 1, 1);
        r->addWidget(Beschriftung("&Gel\u00E4nde:", koordinaten, MaskEdit8), 2, 0);
        r->addWidget(MaskEdit8, 2, 1);
    }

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
    station->addWidget(Beschriftung("&Station:", this, MaskEdit1), 0, 0);
    auto* stationZeile = new QHBoxLayout;
    stationZeile->addWidget(MaskEdit1);
    stationZeile->addStretch();
    station->addLayout(stationZeile, 0, 1);
    station->addWidget(Beschriftung("&Bezeichnung:", this, MaskEdit2), 1, 0);
    station->addWidget(MaskEdit2, 1, 1);
    station->addWidget(Beschriftung("Kommentar &1:", this, MaskEdit3), 2, 0);
    station->addWidget(MaskEdit3, 2, 1);
    station->addWidget(Beschriftung("Kommentar &2:", this, MaskEdit4), 3, 0);
    station->addWidget(MaskEdit4, 3, 1);
    station->addWidget(Beschriftung("Kommentar &3:", this, MaskEdit5), 4, 0);
    station->addWidget(MaskEdit5, 4, 1);
    station->addWidget(RadioGroup2, 5, 0, 1, 2);
    station->setRowStretch(6, 1);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(koordinaten);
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
    ZeigeMemo(TKNV_Memo{});
}

void TSM_MD_Form::ZeigeMemo(const TKNV_Memo& memo) {
    MaskEdit1->setText(FromAnsi(memo.Station));
    MaskEdit2->clear();
    MaskEdit3->setText(FromAnsi(memo.Zeilen[0]));
    MaskEdit4->setText(FromAnsi(memo.Zeilen[1]));
    MaskEdit5->setText(FromAnsi(memo.Zeilen[2]));
    SetzeIndex(RadioGroup1Items, 0);
    SetzeIndex(RadioGroup2Items, 0);
    MaskEdit6->setText(FromAnsi(LokalF(memo.X, 8, 3)));
    MaskEdit7->setText(FromAnsi(LokalF(memo.Y, 8, 3)));
    MaskEdit8->setText(FromAnsi(LokalF(memo.Z, 8, 2)));
}

TSmusiMDEingabe TSM_MD_Form::Eingabe() const {
    TSmusiMDEingabe e;
    e.Station = ToAnsi(MaskEdit1->text());
    e.Name = ToAnsi(MaskEdit2->text());
    e.Kommentar[0] = ToAnsi(MaskEdit3->text());
    e.Kommentar[1] = ToAnsi(MaskEdit4->text());
    e.Kommentar[2] = ToAnsi(MaskEdit5->text());
    e.IntervallIndex = std::max(0, RadioGroup1Items->checkedId());
    e.KoordIndex = std::max(0, RadioGroup2Items->checkedId());
    e.X = ToAnsi(MaskEdit6->text());
    e.Y = ToAnsi(MaskEdit7->text());
    e.Z = ToAnsi(MaskEdit8->text());
    return e;
}

void TSM_MD_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    CenterForm(this);
    MaskEdit1->setFocus(Qt::OtherFocusReason);
}

TSM_MD_Form* SM_MD_Form(QWidget* parent) {
    if (!gForm) gForm = new TSM_MD_Form(parent);
    return gForm;
}

// ---------------------------------------------------------------------------
// "SM ---> MD"

void SmusiToMD(QWidget* parent, const std::string& programmPfad, TKonvOptionen&) {
    TDateiDialog& quelleDialog = Dialog(OpenDialog1(), PfadSM, kSMFilter, "Quelldatei (SMUSI)");
    if (!quelleDialog.Execute(parent)) return;
    const std::string quelle = quelleDialog.FileName;
    TKNV_Memo memo;
    if (const int f = SmusiQuelle(quelle, memo)) return Fehler(programmPfad, f, quelle);

    TDateiDialog& zielDialog = Dialog(SaveDialog1(), PfadMD, kFilterMD, "Zieldatei (MD)");
    if (!zielDialog.Execute(parent)) return;
    const std::string ziel = zielDialog.FileName;
    if (IsSameFile(quelle, ziel)) return Fehler(programmPfad, kSmusiFehlerZielIstQuelle, ziel);

    TSM_MD_Form* form = SM_MD_Form(parent);
    form->setWindowTitle(QStringLiteral("Angaben zur MD-Datei: ") + Spitz(ziel));
    form->Label9->setText(KurzAnzeige(quelle));
    form->Label10->setText(KurzAnzeige(ziel));
    form->ZeigeMemo(memo);
    if (form->exec() != QDialog::Accepted) return;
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
    const bool ok = form->exec() == QDialog::Accepted;
    // An error of the rewriting is reported whatever the dialog's answer.
    if (vorFehler != 0) return Fehler(programmPfad, vorFehler, vorOrt);
    if (!ok) return;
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
