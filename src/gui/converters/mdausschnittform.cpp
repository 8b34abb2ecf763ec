/*
 * Cuts a time window out of an MD file and writes it as a new MD file with an edited header.
 * CutMDAusschnitt drives the run: it reads the source's header into a TMD_Kopf, fills the dialog
 * from it, takes the edits back into the same TMD_Kopf and, once window and target are settled,
 * hands it to MDUmschreiben. The dialog writes no file; it collects values and checks the two
 * dates. SetzeQuelle has to run before the dialog is shown, because the date checks and the
 * disabled widths rest on the source data stored there. Cancelling at any stage before
 * MDUmschreiben ends the command.
 */
#include "converters/mdausschnittform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "converters/mdwerkzeuge.h"
#include "engines/asciimaske.h"
#include "engines/mdzumd.h"
#include "foundation/formbau.h"
#include "foundation/ansi.h"
#include "foundation/anzeigezahl.h"
#include "foundation/fontmass.h"
#include "foundation/mdreader.h"
#include "foundation/messageboxes.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"
#include "widgets/numedit.h"

namespace px {

namespace {

// Pairs of description and pattern list, separated by bars; the patterns within a list are
// separated by semicolons.
const char* kZielFilter =
    "MD-Dateien (*.??m,*.dat,*.md,*.reg)|*.??m;*.dat;*.md;*.reg|Alle Dateien (*.*)|*.*";

// The position of a text is its button id, and the driver passes that id on as the format number:
// 0 for the first text, 1 for the second. Reordering the texts would therefore change what is
// written. The count given to Knopfgruppe has to match this array.
const char* const kFormatTexte[] = {"Standardform", "ausgeschriebene Nulls\u00E4tze"};

// The parent owns the dialog and may delete it; QPointer then turns null, so the next call creates
// a new dialog and does not use a dangling pointer.
QPointer<TMD_Ausschneiden_Form> gForm;

// The time of day is dropped, so comparisons made with the result are by whole days.
QDate AlsDatum(const TDatumZeit& d) { return QDate(CompleteJahr(d.Jahr), d.Monat, d.Tag); }

// The time fields show hours and minutes only, so the seconds are fixed at 0. The year is the full
// one of the QDate.
TDatumZeit AusFeldern(const QDateEdit* datum, const QTimeEdit* zeit) {
    const QDate d = datum->date();
    const QTime t = zeit->time();
    return TDatumZeit{d.day(), d.month(), d.year(), t.hour(), t.minute(), 0};
}

// The warning of years the program's dates do not cover: OK goes on.
bool JahreFortfahren(QWidget* parent) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warnung"), AnzeigeText(JahreWarnung()),
                    QMessageBox::NoButton, parent);
    // The standard buttons keep their roles and return values; only their captions are replaced,
    // so the German text does not depend on a loaded Qt translation.
    box.addButton(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.addButton(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    box.setDefaultButton(QMessageBox::Ok);
    // Escape or closing the box counts as Abbrechen, so the run goes on only after an explicit OK.
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

}  // namespace

TMD_Ausschneiden_Form::TMD_Ausschneiden_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MD_Ausschneiden_Form"));
    setWindowTitle(QStringLiteral("Ausschneiden aus MD-Datei: <>"));
    const TFontMass mass(this);

    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    for (QLabel* l : {Label9, Label10}) l->setMinimumWidth(mass.X(330));

    // The window.
    auto* fenster = new QGroupBox(QStringLiteral(" Zeitfenster "), this);
    fenster->setObjectName(QStringLiteral("GB_Zeitfenster"));
    DatePicker1 = new QDateEdit(fenster);
    DatePicker2 = new QDateEdit(fenster);
    TimePicker1 = new QTimeEdit(fenster);
    TimePicker2 = new QTimeEdit(fenster);
    DatePicker1->setObjectName(QStringLiteral("DatePicker1"));
    DatePicker2->setObjectName(QStringLiteral("DatePicker2"));
    TimePicker1->setObjectName(QStringLiteral("TimePicker1"));
    TimePicker2->setObjectName(QStringLiteral("TimePicker2"));
    for (QDateEdit* d : {DatePicker1, DatePicker2}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        // Limits typed and picked dates to the years the program covers; the narrower limits of
        // the source are tested in the Exit methods.
        d->setDateRange(QDate(kErstesJahr, 1, 1), QDate(kLetztesJahr, 12, 31));
        // Sends the events of the date fields through eventFilter, which checks a date when its
        // field is left. The time fields have no such check.
        d->installEventFilter(this);
    }
    for (QTimeEdit* t : {TimePicker1, TimePicker2}) t->setDisplayFormat(QStringLiteral("HH:mm"));
    {
        auto* r = new QGridLayout(fenster);
        r->addWidget(Beschriftung("&Anfang:", fenster, DatePicker1), 0, 0);
        r->addWidget(DatePicker1, 0, 1);
        r->addWidget(TimePicker1, 0, 2);
        r->addWidget(Beschriftung("&Ende:", fenster, DatePicker2), 1, 0);
        r->addWidget(DatePicker2, 1, 1);
        r->addWidget(TimePicker2, 1, 2);
        r->setColumnStretch(3, 1);
    }

    RadioGroup1 = new TMDBreitenGruppe(QStringLiteral(" Neues Zeit&intervall "),
                                       QStringLiteral("RadioGroup1"), this);
    RG_LExtran = new QGroupBox(QStringLiteral(" Datei&format "), this);
    RG_LExtran->setObjectName(QStringLiteral("RG_LExtran"));
    RG_LExtranItems = Knopfgruppe(RG_LExtran, kFormatTexte, 2);

    // The header of the new file.
    TStationsVorlage vorlage;
    // The file's station as it stands, and comments of any length.
    vorlage.StationMaske = false;
    vorlage.KommentarLaenge = 0;
    vorlage.SystemTitel = " &Koordinatensystem ";
    vorlage.KoordTitel = " Koordinaten ";
    felder_ = StationsFelder(this, vorlage);
    // The MaskEdit and RadioGroup2 members point to the same widgets as felder_, so
    // ZeigeKoordinaten, which works through felder_, changes what is read from MaskEdit6 to
    // MaskEdit8.
    MaskEdit1 = felder_.Station;
    MaskEdit2 = felder_.Name;
    MaskEdit3 = felder_.Kommentar[0];
    MaskEdit4 = felder_.Kommentar[1];
    MaskEdit5 = felder_.Kommentar[2];
    RadioGroup2 = felder_.System;
    RadioGroup2Items = felder_.SystemItems;
    MaskEdit6 = felder_.X;
    MaskEdit7 = felder_.Y;
    MaskEdit8 = felder_.Z;

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TMD_Ausschneiden_Form::OKButtonClick);
    CancelButton = new QPushButton(QStringLiteral("Abbruch"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Without autoDefault this button does not become the default when buttons take the focus, so
    // Enter in an input field stays with OK.
    CancelButton->setAutoDefault(false);
    connect(CancelButton, &QPushButton::clicked, this, &TMD_Ausschneiden_Form::reject);

    // Layout: source and window on the left, the new header on the right.
    auto* links = new QGridLayout;
    links->addWidget(Beschriftung("Quelle:", this), 0, 0);
    links->addWidget(Label9, 0, 1, 1, 2);
    links->addWidget(Beschriftung("Ziel:", this), 1, 0);
    links->addWidget(Label10, 1, 1, 1, 2);
    links->addWidget(Beschriftung("Zeitintervall der Quelle:", this), 2, 0);
    auto* breite = new QHBoxLayout;
    breite->addWidget(Label1);
    breite->addWidget(Beschriftung("min", this));
    breite->addStretch();
    links->addLayout(breite, 2, 1);
    links->addWidget(fenster, 3, 0, 1, 3);
    auto* md = new QHBoxLayout;
    md->addWidget(RadioGroup1);
    md->addWidget(RG_LExtran, 0, Qt::AlignTop);
    links->addLayout(md, 4, 0, 1, 3);
    links->setRowStretch(5, 1);
    links->setColumnStretch(2, 1);

    auto* rechts = new QGridLayout;
    // StationsZeilen fills the first rows and returns the next free one; the groups below continue
    // from there, and the row after them takes the spare height.
    int zeile = felder_.StationsZeilen(rechts);
    rechts->addWidget(RadioGroup2, zeile++, 0, 1, 2);
    rechts->addWidget(felder_.Koordinaten, zeile++, 0, 1, 2);
    rechts->setRowStretch(zeile, 1);
    MaskEdit2->setMinimumWidth(mass.X(190));

    auto* oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addSpacing(mass.X(12));
    oben->addLayout(rechts);
    auto* knoepfe = KnopfZeile({OKButton, CancelButton});
    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(oben);
    ganz->addLayout(knoepfe);

    TabFolgeNachLayout(this);
    // One button of each group is checked from the start, so checkedId has a valid id to return.
    RG_LExtranItems->button(0)->setChecked(true);
    RadioGroup2Items->button(0)->setChecked(true);
}

// Presets the window to the whole period of the source, so OK without any edit asks for the full
// file. The period is also kept in quellAnfang_ and quellEnde_, since the fields change with the
// user's input while the limits must not.
void TMD_Ausschneiden_Form::SetzeQuelle(std::int32_t intervall, const TDatumZeit& anfang,
                                        const TDatumZeit& ende) {
    quellIntervall_ = intervall;
    quellAnfang_ = anfang;
    quellEnde_ = ende;
    Label1->setText(QString::number(intervall));
    DatePicker1->setDate(AlsDatum(anfang));
    TimePicker1->setTime(QTime(anfang.Stunde, anfang.Minute));
    DatePicker2->setDate(AlsDatum(ende));
    TimePicker2->setTime(QTime(ende.Stunde, ende.Minute));
    // This tool never offers a smaller width.
    RadioGroup1->Sperre(MDBreitenDarunter(intervall));
    // The source's own width is the preset, which the driver later reads as "no change".
    RadioGroup1->SetzeIndex(MDBreitenIndex(intervall));
}

TDatumZeit TMD_Ausschneiden_Form::Start() const { return AusFeldern(DatePicker1, TimePicker1); }

TDatumZeit TMD_Ausschneiden_Form::Ende() const { return AusFeldern(DatePicker2, TimePicker2); }

// Compares days only. With a source starting on 1 March at 07:30, a start of 1 March 06:00 passes
// here; the driver later hands the full times to PruefeAusschnitt.
bool TMD_Ausschneiden_Form::DatePicker1Exit() {
    if (DatePicker1->date() >= AlsDatum(quellAnfang_)) return true;
    FehlerBox("Datum zu klein.", this);
    DatePicker1->setFocus(Qt::OtherFocusReason);
    return false;
}

// The counterpart for the end: the last day of the source itself still passes, whatever the time
// field says.
bool TMD_Ausschneiden_Form::DatePicker2Exit() {
    if (DatePicker2->date() <= AlsDatum(quellEnde_)) return true;
    FehlerBox("Datum zu gro\xDF.", this);
    DatePicker2->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TMD_Ausschneiden_Form::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && (o == DatePicker1 || o == DatePicker2)) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
        // Qt sets the new focus widget before it sends FocusOut, so this is already the widget the
        // focus goes to.
        const QWidget* neu = QApplication::focusWidget();
        // Not when the window loses the focus (a box, the calendar), nor on
        // the way to the buttons: OK checks the dates itself, Cancel
        // closes without any check.
        const bool pruefen = grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason &&
                             neu != OKButton && neu != CancelButton && !schliesst_;
        if (pruefen) {
            // Once the focus has moved: the box must not open inside the move.
            QTimer::singleShot(0, this, [this, datum = o] {
                // The dialog may have been closed between the focus change and this call; a
                // message would then appear for a window that is gone. With the dialog as context
                // object, the timer call is dropped altogether if the dialog is deleted.
                if (schliesst_ || !isVisible()) return;
                if (datum == DatePicker1)
                    DatePicker1Exit();
                else
                    DatePicker2Exit();
            });
        }
    }
    // The event is only observed and passed on, so the field still handles its own loss of focus.
    return QDialog::eventFilter(o, e);
}

// Checks both dates again, because Enter triggers OK without moving the focus and the way to this
// button is exempt in eventFilter. The second date is tested only if the first passes, so one
// message appears at a time.
void TMD_Ausschneiden_Form::OKButtonClick() {
    if (!DatePicker1Exit() || !DatePicker2Exit()) return;
    accept();
}

void TMD_Ausschneiden_Form::reject() {
    // Set before the base call, since hiding the dialog can take the focus from a date field and
    // would otherwise start its check.
    schliesst_ = true;
    QDialog::reject();
}

void TMD_Ausschneiden_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous event comes from the window system, for instance on restoring a minimized
    // window; the dialog then stays where the user put it.
    if (e->spontaneous()) return;
    // The dialog is reused, so the flag left by an earlier Cancel has to be cleared or the checks
    // on leaving a field would stay off.
    schliesst_ = false;
    CenterForm(this);
}

TMD_Ausschneiden_Form* MD_Ausschneiden_Form(QWidget* parent) {
    // The parent counts only when the dialog is created; later calls return the existing one under
    // its first parent.
    if (!gForm) gForm = new TMD_Ausschneiden_Form(parent);
    return gForm;
}

// ---------------------------------------------------------------------------
// The driver

void CutMDAusschnitt(QWidget* parent, const std::string& programmPfad, TKonvOptionen& konvOptionen) {
    TDateiDialog& quelleDialog = OpenDialog1();
    // Each setting is assigned anew and DefaultExt is emptied, so nothing from an earlier use of
    // this dialog object carries over.
    quelleDialog.InitialDir = PfadMD;
    quelleDialog.Filter = kFilterMD;
    quelleDialog.FilterIndex = 1;
    quelleDialog.Title = "Quelldatei (MD)";
    quelleDialog.DefaultExt.clear();
    if (!quelleDialog.Execute(parent)) return;
    const std::string quelle = quelleDialog.FileName;

    // The period reader says why a file is no usable MD file.
    TMD_Kopf kopf;
    if (!ReadMDKopf(quelle, kopf)) {
        std::string zusatz;
        const int fehler = MDQuellFehler(quelle, zusatz);
        ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler), zusatz, true);
        return;
    }
    // Has to come before SetzeQuelle and the later checks, which all work with this period.
    NormalizeJahr(kopf.Anfang);
    NormalizeJahr(kopf.Ende);

    TMD_Ausschneiden_Form* form = MD_Ausschneiden_Form(parent);
    form->setWindowTitle(QStringLiteral("Ausschneiden aus MD-Datei: <") +
                         DateiNameAnzeige(quelle) + QStringLiteral(">"));
    form->Label9->setText(KurzPfadAnzeige(quelle, 60));
    form->Label10->setText(FromAnsi("... wird sp\xE4ter abgefragt."));
    form->SetzeQuelle(kopf.Intervall, kopf.Anfang, kopf.Ende);
    form->MaskEdit1->setText(FromAnsi(kopf.Station));
    form->MaskEdit2->setText(FromAnsi(kopf.Name));
    form->MaskEdit3->setText(FromAnsi(kopf.Zeilen[0]));
    form->MaskEdit4->setText(FromAnsi(kopf.Zeilen[1]));
    form->MaskEdit5->setText(FromAnsi(kopf.Zeilen[2]));
    // The format goes back to the first entry on each run, although the dialog object keeps its
    // state.
    form->RG_LExtranItems->button(0)->setChecked(true);
    form->RadioGroup2Items->button(KoordIndex(kopf.Kennung))->setChecked(true);
    form->ZeigeKoordinaten(kopf.X, kopf.Y, kopf.Z);
    if (form->exec() != QDialog::Accepted) return;

    // The header of the new file.
    kopf.Station = TrimLR(ToAnsi(form->MaskEdit1->text())).substr(0, 5);
    // Blanks are trimmed before the cut, so they do not use up the 30 characters: two leading
    // blanks and a name of 30 letters keep the whole name. The cut comes after ToAnsi and so
    // counts ANSI characters.
    kopf.Name = TrimLR(ToAnsi(form->MaskEdit2->text())).substr(0, 30);
    kopf.Zeilen[0] = ToAnsi(form->MaskEdit3->text());
    kopf.Zeilen[1] = ToAnsi(form->MaskEdit4->text());
    kopf.Zeilen[2] = ToAnsi(form->MaskEdit5->text());
    std::int32_t w = form->RadioGroup1->Breite();
    // From here on 0 means that the width is kept. For a 5-minute source, choosing 5 gives 0 and
    // choosing 10 gives 10.
    if (w == kopf.Intervall) w = 0;
    // checkedId returns -1 when nothing is checked; without the lower limit the cast would turn
    // that into 255.
    const auto format = static_cast<std::uint8_t>(std::max(0, form->RG_LExtranItems->checkedId()));
    kopf.Kennung = KoordKennung(std::max(0, form->RadioGroup2Items->checkedId()));
    kopf.X = KoordinateAusText(ToAnsi(form->MaskEdit6->text()), kopf.X);
    kopf.Y = KoordinateAusText(ToAnsi(form->MaskEdit7->text()), kopf.Y);
    kopf.Z = KoordinateAusText(ToAnsi(form->MaskEdit8->text()), kopf.Z);

    const TDatumZeit start = form->Start();
    const TDatumZeit ende = form->Ende();
    // PruefeAusschnitt returns 0 for a usable window, otherwise the error number to show. kopf
    // still holds the source's period here, which the window is tested against.
    if (const int fehler = PruefeAusschnitt(start, ende, kopf.Anfang, kopf.Ende)) {
        ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler), {}, true);
        return;
    }
    // This tests the period of the source, not the chosen window, so the warning can appear even
    // when the window itself lies within the covered years.
    if (JahreAusserhalb(kopf.Anfang, kopf.Ende) && !JahreFortfahren(parent)) return;

    std::string name, endung;
    // The name is built from the start of the window and the station as edited, so it has to wait
    // until both are read from the dialog.
    AusschnittName(start, kopf.Station, name, endung);
    TDateiDialog& zielDialog = SaveDialog1();
    zielDialog.Richte("Zieldatei (MD)", kZielFilter, PfadMD);
    zielDialog.FileName = DateiName(FreeDateiName(name, PfadMD, endung));
    if (!zielDialog.Execute(parent)) return;
    const std::string ziel = zielDialog.FileName;

    // The window replaces the source's period only now, after the checks that needed the latter;
    // MDUmschreiben gets the window through kopf.
    kopf.Anfang = start;
    kopf.Ende = ende;
    // The fixed false turns off the splitting of amounts onto smaller intervals, which cannot
    // arise here because the smaller widths are disabled.
    MDUmschreiben(parent, programmPfad,
                  "Schneide aus MD-Datei ...\r" + AnsiPfad(quelle) + "\r" + AnsiPfad(ziel) + "\r",
                  quelle, ziel, format, w > 0, false, w, konvOptionen, kopf, true);
}

}  // namespace px
