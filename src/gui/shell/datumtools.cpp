/*
 * Builds the three date dialogs in code and connects their fields to the date conversions. Each
 * dialog takes the same path: showEvent centres it and calls FormActivate, which fills the inputs
 * silently and computes once; from then on a change by the user runs a handler that converts and
 * writes Label3. In the first two dialogs a successful conversion also stores day number and year,
 * from which the next opening of either one can start. The functions at the end create each dialog
 * on demand and hand out the same object again while the owner stays the same.
 */
#include "shell/datumtools.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <string>

#include "foundation/formbau.h"
#include "foundation/ansi.h"
#include "foundation/datetime.h"
#include "foundation/datumrechner.h"
#include "foundation/fontmass.h"
#include "foundation/messageboxes.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "foundation/windowhelpers.h"

namespace px {

namespace {

// Results show bold and blue.
QLabel* ErgebnisLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    return l;
}

QDateEdit* DatumsFeld(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    // The German form with a four-digit year, whatever the desktop's format.
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    // A date being typed counts once it is complete, not digit by digit.
    d->setKeyboardTracking(false);
    return d;
}

// The "&" in a text becomes a shortcut to the field only through the buddy. A label without a
// buddy would show the character itself, so texts passed with nullptr contain none.
QLabel* Beschriftung(QWidget* parent, const char* text, QWidget* buddy) {
    auto* l = new QLabel(U(text), parent);
    l->setBuddy(buddy);
    return l;
}

// Enter presses this button by default. The click is not connected here; each constructor does
// that.
QPushButton* BeendenKnopf(QDialog* d) {
    auto* b = new QPushButton(QStringLiteral("&Beenden"), d);
    b->setObjectName(QStringLiteral("Button1"));
    b->setDefault(true);
    return b;
}

// A picker has no time of day, so every date gets the same one, 12:00:00, and two dates made here
// differ by whole days.
TDatumZeit AusQDate(const QDate& q) { return TDatumZeit{q.day(), q.month(), q.year(), 12, 0, 0}; }
QDate ZuQDate(const TDatumZeit& d) { return QDate(d.Jahr, d.Monat, d.Tag); }

// The blocker keeps dateChanged from being sent until the function ends. No handler runs, so the
// caller has to bring the result label up to date itself.
void SetzeStill(QDateEdit* picker, const QDate& datum) {
    const QSignalBlocker still(picker);
    picker->setDate(datum);
}

QDate Heute() {
    TDatumZeit jetzt;
    GetJetzt(jetzt);
    return ZuQDate(jetzt);
}

}  // namespace

// ---------------------------------------------------------------------------
// Date ---> day number

TDatumInTageszahl::TDatumInTageszahl(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DatumInTageszahl"));
    setWindowTitle(QStringLiteral("Konvertierung Datum ---> Tageszahl"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    SetzeFormGroesse(this, 330, 210);

    DateTimePicker1 = DatumsFeld(this, "DateTimePicker1");
    // The years the other tool takes, so each can show what the other stored.
    DateTimePicker1->setDateRange(QDate(kRechnerErstesJahr, 1, 1), QDate(kRechnerLetztesJahr, 12, 31));
    Label1 = Beschriftung(this, "&Datum:", DateTimePicker1);
    Label2 = Beschriftung(this, "zugehörige Tageszahl:", nullptr);
    Label3 = ErgebnisLabel(this, "Label3");

    GroupBox1 = new QGroupBox(QStringLiteral("&Optionen"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("Aktuelles Datum als Startdatum verwenden?"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // Only a first value: FormActivate sets the box from AktDatumBeimStart whenever the dialog is
    // shown.
    CheckBox1->setChecked(true);
    (new QVBoxLayout(GroupBox1))->addWidget(CheckBox1);

    Button1 = BeendenKnopf(this);

    auto* raster = new QGridLayout;
    raster->addWidget(Label1, 0, 0);
    raster->addWidget(DateTimePicker1, 0, 1);
    raster->addWidget(Label2, 1, 0);
    raster->addWidget(Label3, 1, 1);
    raster->setColumnStretch(2, 1);
    auto* knopf = new QHBoxLayout;
    knopf->addStretch();
    knopf->addWidget(Button1);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(raster);
    spalte->addStretch();
    spalte->addWidget(GroupBox1);
    spalte->addLayout(knopf);
    TabFolgeNachLayout(this);

    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] { DateTimePicker1Change(); });
    // clicked comes from the user's click and not from setChecked, so setting the box in code does
    // not write AktDatumBeimStart.
    connect(CheckBox1, &QCheckBox::clicked, this, &TDatumInTageszahl::CheckBox1Click);
    connect(Button1, &QPushButton::clicked, this, &TDatumInTageszahl::Button1Click);
}

// The picker is set silently, so DateTimePicker1Change does not run and the label is filled here.
// The label and the picker come from the same datum and therefore always agree.
void TDatumInTageszahl::FormActivate() {
    TDatumZeit jetzt;
    GetJetzt(jetzt);
    TDatumZeit datum;
    const bool heute = StartDatum(AktDatumBeimStart == 1, LetzteTageszahl, LetztesJahr, jetzt, datum);
    std::string tageszahl;
    DatumZuTageszahl(datum, tageszahl);
    // Number and year are stored as a pair: for 01.03.2024 the day number is 31 + 29 + 1 = 61, so
    // LetzteTageszahl becomes 61 and LetztesJahr 2024. When StartDatum returns false, both keep
    // their values.
    if (heute) {
        LetztesJahr = datum.Jahr;
        ValInt(tageszahl, LetzteTageszahl);
    }
    SetzeStill(DateTimePicker1, ZuQDate(datum));
    Label3->setText(FromAnsi(tageszahl));
    const QSignalBlocker still(CheckBox1);
    CheckBox1->setChecked(AktDatumBeimStart == 1);
}

void TDatumInTageszahl::DateTimePicker1Change() {
    const TDatumZeit datum = AusQDate(DateTimePicker1->date());
    std::string tageszahl;
    if (!DatumZuTageszahl(datum, tageszahl)) {
        FehlerBox("Fehler: Falsches Datum !", this);
        Label3->setText(QStringLiteral("???"));
        return;
    }
    LetztesJahr = datum.Jahr;
    Label3->setText(FromAnsi(tageszahl));
    ValInt(tageszahl, LetzteTageszahl);
}

// Switching the option off changes only the setting and leaves the chosen date alone; switching it
// on also moves the picker to today.
void TDatumInTageszahl::CheckBox1Click(bool checked) {
    if (!checked) {
        AktDatumBeimStart = 0;
        return;
    }
    AktDatumBeimStart = 1;
    // Set silently and then computed by a direct call, the handler runs exactly once, even when
    // the picker already showed today and would have sent no signal.
    SetzeStill(DateTimePicker1, Heute());
    DateTimePicker1Change();
}

void TDatumInTageszahl::Button1Click() { accept(); }

// QDialog's accept and reject both end in done, so this one place serves every way of closing.
void TDatumInTageszahl::done(int r) {
    AktDatumBeimStart = CheckBox1->isChecked() ? 1 : 0;
    QDialog::done(r);
}

void TDatumInTageszahl::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored. Going on would run FormActivate again and replace the date the user has chosen.
    if (e->spontaneous()) return;
    CenterOnOwner(this);
    FormActivate();
}

// ---------------------------------------------------------------------------
// Day number ---> date

TTageszahlInDatum::TTageszahlInDatum(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TageszahlInDatum"));
    setWindowTitle(QStringLiteral("Konvertierung Tageszahl ---> Datum"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    SetzeFormGroesse(this, 336, 148);

    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The range is the same for every year, so 366 can be entered with any of them. Whether day
    // and year fit together is decided by the result of TageszahlZuDatum.
    SpinEdit1->setRange(1, 366);
    SpinEdit1->findChild<QLineEdit*>()->setMaxLength(3);
    SpinEdit2 = new QSpinBox(this);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(kRechnerErstesJahr, kRechnerLetztesJahr);
    Label1 = Beschriftung(this, "&Tageszahl:", SpinEdit1);
    Label4 = Beschriftung(this, "&Jahr:", SpinEdit2);
    Label2 = Beschriftung(this, "zugehöriges Datum:", nullptr);
    Label3 = ErgebnisLabel(this, "Label3");
    BerechnenButton = new QPushButton(QStringLiteral("&Neu berechnen"), this);
    BerechnenButton->setObjectName(QStringLiteral("BerechnenButton"));
    // Otherwise this button would become the default while it has the focus, and Enter would
    // compute instead of closing the dialog.
    BerechnenButton->setAutoDefault(false);
    Button1 = BeendenKnopf(this);

    auto* raster = new QGridLayout(this);
    raster->addWidget(Label1, 0, 0);
    raster->addWidget(SpinEdit1, 0, 1);
    raster->addWidget(BerechnenButton, 0, 3);
    raster->addWidget(Label4, 1, 0);
    raster->addWidget(SpinEdit2, 1, 1);
    raster->addWidget(Button1, 1, 3);
    raster->addWidget(Label2, 2, 0);
    raster->addWidget(Label3, 2, 1, 1, 2);
    raster->setColumnStretch(2, 1);
    TabFolgeNachLayout(this);

    for (QSpinBox* s : {SpinEdit1, SpinEdit2})
        connect(s, &QSpinBox::valueChanged, this, [this] { SpinEditChange(); });
    connect(BerechnenButton, &QPushButton::clicked, this, [this] {
        // A number still being typed counts as entered; its change computes.
        const int n = SpinEdit1->value(), y = SpinEdit2->value();
        SpinEdit1->interpretText();
        SpinEdit2->interpretText();
        // A text that changes a value has already computed through valueChanged. Only when both
        // values stayed as they were is the computation started here, which avoids a second run
        // and a second error box.
        if (n == SpinEdit1->value() && y == SpinEdit2->value()) SpinEditChange();
    });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TTageszahlInDatum::FormActivate() {
    // Both values first: setting the day number alone would compute it
    // with the year still shown.
    const int tageszahl = LetzteTageszahl, jahr = LetztesJahr;
    {
        const QSignalBlocker still1(SpinEdit1), still2(SpinEdit2);
        SpinEdit1->setValue(tageszahl);
        SpinEdit2->setValue(jahr);
    }
    // The values are read back from the boxes because setValue limits them to their range. A
    // stored day number of 0 would be shown as 1, and the date is then computed for 1 as well.
    DatumAktualisieren(SpinEdit1->value(), SpinEdit2->value());
}

void TTageszahlInDatum::SpinEditChange() { DatumAktualisieren(SpinEdit1->value(), SpinEdit2->value()); }

// Day number and year mean a date only together: day 60 is 29.02. in 2024 but 01.03. in 2023. Both
// are therefore stored in one go, and only after success; on failure the last valid pair remains.
void TTageszahlInDatum::DatumAktualisieren(int tageszahl, int jahr) {
    std::string datum;
    if (!TageszahlZuDatum(tageszahl, jahr, datum)) {
        FehlerBox("Fehler: Tag zu gro\xDF oder zu klein !", this);
        Label3->setText(QStringLiteral("?????"));
        return;
    }
    Label3->setText(FromAnsi(datum));
    LetzteTageszahl = tageszahl;
    LetztesJahr = jahr;
}

void TTageszahlInDatum::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    CenterForm(this);
    FormActivate();
}

// ---------------------------------------------------------------------------
// Days between two dates

TTageZwischenForm::TTageZwischenForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TageZwischenForm"));
    setWindowTitle(QStringLiteral("Anzahl der Tage zwischen ..."));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    SetzeFormGroesse(this, 378, 183);

    DateTimePicker1 = DatumsFeld(this, "DateTimePicker1");
    DateTimePicker2 = DatumsFeld(this, "DateTimePicker2");
    Label1 = Beschriftung(this, "Datum &1:", DateTimePicker1);
    Label4 = Beschriftung(this, "Datum &2:", DateTimePicker2);
    Label2 = Beschriftung(this, "Anzahl der Tage zwischen den Daten:", nullptr);
    Label3 = ErgebnisLabel(this, "Label3");
    Button1 = BeendenKnopf(this);

    auto* raster = new QGridLayout;
    raster->addWidget(Label1, 0, 0);
    raster->addWidget(DateTimePicker1, 0, 1);
    raster->addWidget(Label4, 1, 0);
    raster->addWidget(DateTimePicker2, 1, 1);
    raster->addWidget(Label2, 2, 0);
    raster->addWidget(Label3, 2, 1);
    raster->setColumnStretch(2, 1);
    auto* knopf = new QHBoxLayout;
    knopf->addStretch();
    knopf->addWidget(Button1);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(raster);
    spalte->addStretch();
    spalte->addLayout(knopf);
    TabFolgeNachLayout(this);

    for (QDateEdit* d : {DateTimePicker1, DateTimePicker2})
        connect(d, &QDateEdit::dateChanged, this, [this] { PickerChange(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

// This tool keeps no memory: each showing starts again with yesterday and today. addDays crosses
// month ends, so on 01.03.2024 the first picker gets 29.02.2024.
void TTageZwischenForm::FormActivate() {
    const QDate heute = Heute();
    SetzeStill(DateTimePicker2, heute);
    SetzeStill(DateTimePicker1, heute.addDays(-1));
    TageAktualisieren(DateTimePicker1->date(), DateTimePicker2->date());
}

void TTageZwischenForm::PickerChange() {
    TageAktualisieren(DateTimePicker1->date(), DateTimePicker2->date());
}

void TTageZwischenForm::TageAktualisieren(const QDate& datum1, const QDate& datum2) {
    const TTageZwischen r = TageZwischen(AusQDate(datum1), AusQDate(datum2));
    // With 10.05. in the first picker and 01.05. in the second, the dates change places. If
    // signals were sent, setting the first picker would compute once with 01.05. in both before
    // the second is set.
    if (r.Getauscht) {
        SetzeStill(DateTimePicker1, ZuQDate(r.Erstes));
        SetzeStill(DateTimePicker2, ZuQDate(r.Zweites));
    }
    Label3->setText(QString::number(r.Tage));
}

void TTageZwischenForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    CenterForm(this);
    FormActivate();
}

// ---------------------------------------------------------------------------

namespace {

// The dialog is a child of its owner and is deleted with it; the QPointer then becomes null, and
// the next call builds a new one. A call with another owner deletes the old dialog, so a reference
// obtained earlier must not be used after that.
template <class T>
T& Einmal(QPointer<T>& form, QWidget* owner) {
    if (!form || form->parentWidget() != owner) {
        delete form.data();
        form = new T(owner);
    }
    return *form;
}

}  // namespace

// The static pointer only observes the dialog and does not own it. With a null owner the dialog
// has no parent and stays until a call names another owner.
TDatumInTageszahl& DatumInTageszahl(QWidget* owner) {
    static QPointer<TDatumInTageszahl> form;
    return Einmal(form, owner);
}

TTageszahlInDatum& TageszahlInDatum(QWidget* owner) {
    static QPointer<TTageszahlInDatum> form;
    return Einmal(form, owner);
}

TTageZwischenForm& TageZwischenForm(QWidget* owner) {
    static QPointer<TTageZwischenForm> form;
    return Einmal(form, owner);
}

}  // namespace px
