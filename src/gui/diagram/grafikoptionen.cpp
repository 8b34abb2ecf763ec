/*
 * Keeps the options dialog of the rain diagram and runs it in a loop around the caller's settings
 * record. Each round writes the record into the controls, waits for the user, reads the controls
 * back into it, checks the unlocked files and opens the diagram window. The record carries the
 * state from round to round, while the dialog itself is kept and reused. The controls of the four
 * files sit in arrays indexed 0 to 3, but their object names and labels count from 1. The start
 * date and time travel apart from the other values: they go from the pickers straight to the file
 * check.
 */
#include "diagram/grafikoptionen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "diagram/diagrammbedienung.h"
#include "diagram/diagrammform.h"
#include "foundation/fontmass.h"
#include "foundation/formbau.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"
#include "widgets/numedit.h"
#include "widgets/spinedit.h"

namespace px {

namespace {

// Design client size.
constexpr int kBreite = 600;
constexpr int kHoehe = 440;

// The parent widget owns the dialog. The QPointer turns null when the dialog is destroyed with its
// parent, so a test of gForm never meets a dangling pointer.
QPointer<TGrafikOptionen_Frm> gForm;

QString Name(const char* stamm, int nr) { return QString::fromLatin1(stamm) + QString::number(nr); }

// Both minute edits share the limits kIntervallMin to kIntervallMax; RangedValue() in Uebernimm
// relies on them being set here.
TNumSpinEdit* Minuten(QWidget* eltern, const char* name, const TFontMass& mass) {
    auto* e = new TNumSpinEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->SetMinValue(kIntervallMin);
    e->SetMaxValue(kIntervallMax);
    e->setMinimumWidth(mass.X(75));
    return e;
}

}  // namespace

// Builds all controls in code; each has the dialog or one of its panels as parent and is deleted
// with it. Tab order and form size come last, when every control is in the layout.
TGrafikOptionen_Frm::TGrafikOptionen_Frm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GrafikOptionen_Frm"));
    setWindowTitle(QStringLiteral("Optionen zur grafischen Darstellung von Regendaten (*.ED/ *.MD/ *.SM)"));
    const TFontMass mass(this);

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(mass.X(8), mass.Y(8), mass.X(8), mass.Y(8));

    // The four files.
    for (int k = 0; k < 4; ++k) {
        // The index exists twice: i for the arrays, and the int k for the names and for the slots,
        // which capture it by value.
        const auto i = static_cast<std::size_t>(k);
        auto* panel = new QFrame(this);
        panel->setObjectName(Name("Panel", k + 1));
        panel->setFrameShape(QFrame::StyledPanel);
        // The temporary Latin-1 bytes live only until the end of this statement, so the name
        // pointer is valid during the call and no longer.
        Edit[i] = TextEdit(panel, Name("Edit", k + 1).toLatin1().constData(), 0);
        Edit[i]->setMinimumWidth(mass.X(330));
        Button[i] = new QPushButton(QStringLiteral("..."), panel);
        Button[i]->setObjectName(Name("Button", k + 1));
        // Push buttons in a QDialog are auto-default unless told otherwise. Switched off, Enter on
        // this button still goes to "Anzeigen" instead of opening the file dialog.
        Button[i]->setAutoDefault(false);
        Button[i]->setMaximumWidth(mass.X(30));
        DatumPicker[i] = new QDateEdit(panel);
        DatumPicker[i]->setObjectName(Name("DateTimePicker", 2 * k + 1));
        DatumPicker[i]->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        DatumPicker[i]->setCalendarPopup(true);
        // Dates outside these years are brought to the nearer limit by the edit, also when Fuelle
        // sets them.
        DatumPicker[i]->setDateRange(QDate(kErstesJahr, 1, 1), QDate(kLetztesJahr, 12, 31));
        ZeitPicker[i] = new QTimeEdit(panel);
        ZeitPicker[i]->setObjectName(Name("DateTimePicker", 2 * k + 2));
        ZeitPicker[i]->setDisplayFormat(QStringLiteral("HH:mm"));
        StartAusDatei[i] = new QCheckBox(QStringLiteral("Start aus Datei lesen"), panel);
        StartAusDatei[i]->setObjectName(Name("CheckBox", k + 1));
        Sperren[i] = new QCheckBox(QStringLiteral("Sperren"), panel);
        Sperren[i]->setObjectName(Name("CheckBox", k + 5));
        // clicked() comes from the user's click and not from setChecked(), which is why Fuelle has
        // to call CheckBoxClick itself.
        connect(StartAusDatei[i], &QCheckBox::clicked, this, [this, k] { CheckBoxClick(k); });
        connect(Button[i], &QPushButton::clicked, this, [this, k] { ButtonClick(k); });

        auto* r = new QGridLayout(panel);
        r->addWidget(Beschriftung(("Datei " + std::to_string(k + 1) + ":").c_str(), panel, Edit[i]), 0, 0);
        r->addWidget(Edit[i], 0, 1, 1, 4);
        r->addWidget(Button[i], 0, 5);
        r->addWidget(DatumPicker[i], 1, 1);
        r->addWidget(ZeitPicker[i], 1, 2);
        r->addWidget(StartAusDatei[i], 1, 3);
        r->addWidget(Sperren[i], 1, 4);
        r->setColumnStretch(3, 1);
        form->addWidget(panel);
    }

    // Interval width, rain pause, value range.
    auto* werte = new QFrame(this);
    werte->setObjectName(QStringLiteral("Panel5"));
    werte->setFrameShape(QFrame::StyledPanel);
    NumSpinEdit1 = Minuten(werte, "NumSpinEdit1", mass);
    NumSpinEdit2 = Minuten(werte, "NumSpinEdit2", mass);
    NumEdit1 = NiederschlagsEdit(werte, mass);
    // The dialog sees the edit's key presses before the edit does; eventFilter uses this to catch
    // Enter.
    NumEdit1->installEventFilter(this);
    {
        auto* r = new QGridLayout(werte);
        r->addWidget(Beschriftung("Zeitintervall:", werte, NumSpinEdit1), 0, 0);
        r->addWidget(NumSpinEdit1, 0, 1);
        r->addWidget(new QLabel(QStringLiteral("min"), werte), 0, 2);
        r->addWidget(Beschriftung("Regenpause:", werte, NumSpinEdit2), 1, 0);
        r->addWidget(NumSpinEdit2, 1, 1);
        r->addWidget(new QLabel(QStringLiteral("min"), werte), 1, 2);
        r->addWidget(Beschriftung("maximale Niederschlagshöhe (Y-Achse):", werte, NumEdit1), 2, 0);
        r->addWidget(NumEdit1, 2, 1);
        r->addWidget(new QLabel(QStringLiteral("mm"), werte), 2, 2);
        r->setColumnStretch(3, 1);
    }

    RadioGroup1 = new QGroupBox(QStringLiteral("Grafiktyp"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = Knopfgruppe(RadioGroup1, {" Summenlinie", " Intensität", " Beides"});
    RadioGroup2 = new QGroupBox(QStringLiteral("Darstellung"), this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2Items = Knopfgruppe(RadioGroup2, {" Farbe", " Schwarz/Weiß"});
    SetzeIndex(RadioGroup1Items, 1);
    SetzeIndex(RadioGroup2Items, 0);

    Anzeigen_Btn = new QPushButton(QStringLiteral("Anzeigen"), this);
    Anzeigen_Btn->setObjectName(QStringLiteral("Anzeigen_Btn"));
    Anzeigen_Btn->setDefault(true);
    // accept and reject only end exec(); its result tells DoGrafikOptionen whether to go on or to
    // leave.
    connect(Anzeigen_Btn, &QPushButton::clicked, this, &QDialog::accept);
    Beenden_Btn = new QPushButton(QStringLiteral("Beenden"), this);
    Beenden_Btn->setObjectName(QStringLiteral("Beenden_Btn"));
    Beenden_Btn->setAutoDefault(false);
    connect(Beenden_Btn, &QPushButton::clicked, this, &QDialog::reject);

    auto* unten = new QHBoxLayout;
    unten->addWidget(werte);
    unten->addWidget(RadioGroup1, 0, Qt::AlignTop);
    unten->addWidget(RadioGroup2, 0, Qt::AlignTop);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(Anzeigen_Btn);
    knoepfe->addWidget(Beenden_Btn);
    knoepfe->addStretch();
    unten->addLayout(knoepfe);
    form->addLayout(unten);
    form->addStretch();

    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kBreite, kHoehe);
}

bool TGrafikOptionen_Frm::eventFilter(QObject* o, QEvent* e) {
    // Enter in the value-range edit shows the diagram with the value
    // brought into the range, as "Anzeigen" takes it.
    if (o == NumEdit1 && e->type() == QEvent::KeyPress) {
        auto* t = static_cast<QKeyEvent*>(e);
        // Enter on the numeric pad carries KeypadModifier, so that bit is masked out before the
        // test. Ctrl+Enter or Shift+Enter leaves another bit set and takes the normal way.
        if ((t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter) &&
            !(t->modifiers() & ~Qt::KeypadModifier)) {
            Anzeigen_Btn->click();
            // Returning true consumes the key, so neither the edit nor the dialog's default button
            // handles the same Enter again.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Runs before every exec(), so the dialog shows the record as the last round left it, including
// values that were brought into their range.
void TGrafikOptionen_Frm::Fuelle(const TGrafikDatenRec& r) {
    for (std::size_t k = 0; k < 4; ++k) {
        Edit[k]->setText(QtPfad(r.Datei[k]));
        Sperren[k]->setChecked(r.Gesperrt[k]);
        const TDatumZeit a = GrafikStartAnzeige(r.StartDatum[k], r.StartZeit[k]);
        // TDatumZeit is ordered day, month, year, whereas QDate takes the year first.
        DatumPicker[k]->setDate(QDate(a.Jahr, a.Monat, a.Tag));
        ZeitPicker[k]->setTime(QTime(a.Stunde, a.Minute, a.Sekunde));
        StartAusDatei[k]->setChecked(r.StartAusDatei[k]);
        // Brings the enabled state of the pickers in line with the box just set, as setChecked()
        // does not trigger the slot.
        CheckBoxClick(static_cast<int>(k));
    }
    NumSpinEdit1->SetValue(r.Intervallbreite);
    NumSpinEdit2->SetValue(r.Regenpause);
    NumEdit1->SetValue(r.NMax);
    SetzeIndex(RadioGroup1Items, r.Grafiktyp);
    SetzeIndex(RadioGroup2Items, r.SchwarzWeiss ? 1 : 0);
}

// StartDatum and StartZeit are not written here; the pickers' values reach the check through
// PickerStart instead.
void TGrafikOptionen_Frm::Uebernimm(TGrafikDatenRec& r) {
    for (std::size_t k = 0; k < 4; ++k) {
        r.Datei[k] = TrimLR(PfadAusQt(Edit[k]->text()));
        r.Gesperrt[k] = Sperren[k]->isChecked();
        r.StartAusDatei[k] = StartAusDatei[k]->isChecked();
    }
    r.Intervallbreite = NumSpinEdit1->RangedValue();
    r.Regenpause = NumSpinEdit2->RangedValue();
    r.NMax = NumEdit1->RangedValue();
    // checkedId() is -1 when no button is checked; that becomes type 0, and colour in the next
    // line.
    r.Grafiktyp = std::max(0, RadioGroup1Items->checkedId());
    r.SchwarzWeiss = RadioGroup2Items->checkedId() > 0;
}

// The seconds are always 0, because the picker shows only hours and minutes: a start filled in as
// 10:15:30 comes back as 10:15:00.
TDatumZeit TGrafikOptionen_Frm::PickerStart(int k) const {
    const QDate d = DatumPicker[static_cast<std::size_t>(k)]->date();
    const QTime t = ZeitPicker[static_cast<std::size_t>(k)]->time();
    return TDatumZeit{d.day(), d.month(), d.year(), t.hour(), t.minute(), 0};
}

// Only enables or disables the pickers; their date and time stay as they are and count again when
// the box is cleared.
void TGrafikOptionen_Frm::CheckBoxClick(int k) {
    const auto i = static_cast<std::size_t>(k);
    const bool frei = !StartAusDatei[i]->isChecked();
    DatumPicker[i]->setEnabled(frei);
    ZeitPicker[i]->setEnabled(frei);
}

void TGrafikOptionen_Frm::ButtonClick(int k) {
    QLineEdit* e = Edit[static_cast<std::size_t>(k)];
    e->setText(QtPfad(DateiDialog(PfadAusQt(e->text()))));
}

// The folder keeps its final slash: in "C:/Regen/a.md" the last one is at index 8, so the first 9
// characters, "C:/Regen/", are taken. Trimming serves only this search; a cancelled dialog returns
// the name exactly as it was passed.
std::string TGrafikOptionen_Frm::DateiDialog(const std::string& name) {
    const std::string getrimmt = TrimLR(name);
    const std::size_t schraeg = getrimmt.rfind('/');
    TDateiDialog& dialog = OpenDialog1();
    dialog.Richte(kGrafikDateiTitel, kGrafikDateiFilter,
                  schraeg == std::string::npos ? PfadMD : getrimmt.substr(0, schraeg + 1));
    return dialog.Execute(this) ? dialog.FileName : name;
}

void DoGrafikOptionen(QWidget* parent, const std::string& programmPfad, TGrafikDatenRec& rec,
                      const TKonvOptionen& optionen) {
    // A dialog made for another parent is replaced. Deleting a null pointer does nothing, so the
    // first call takes the same path.
    if (!gForm || gForm->parentWidget() != parent) {
        delete gForm;
        gForm = new TGrafikOptionen_Frm(parent);
    }
    TGrafikOptionen_Frm& f = *gForm;
    for (;;) {
        // Starts at 0 in each round, so a round in which all files are locked counts as free of
        // errors.
        int fehler = 0;
        f.Fuelle(rec);
        if (f.exec() != QDialog::Accepted) return;   // "Beenden"
        f.Uebernimm(rec);
        // Has to come after Uebernimm, which overwrites the lock flags, and before the loop, which
        // skips the files by these flags.
        SperreUnbenutzte(rec);
        for (int k = 0; k < 4; ++k) {
            if (rec.Gesperrt[static_cast<std::size_t>(k)]) continue;
            // Each check overwrites the result of the one before. If file 1 gives an error and
            // file 2 gives 0, the message for file 1 appears and the round still goes on with 0.
            fehler = PruefeGrafikDatei(rec, k, f.PickerStart(k));
            if (fehler > 0)
                ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler),
                           AnsiPfad(rec.Datei[static_cast<std::size_t>(k)]));
        }
        // Only the last unlocked file's check decides: an error there ends
        // the tool, earlier ones open the window with a not-found strip.
        if (fehler != 0) return;
        // Without any file to draw, the loop goes straight back to the dialog. The window gets the
        // outer parent, since the dialog is hidden once exec() has returned.
        if (rec.AnzahlDateien > 0) DoDiagramm(parent, programmPfad, rec, optionen);
    }
}

// Null before the first run of the tool and after the dialog was destroyed with its parent.
TGrafikOptionen_Frm* GrafikOptionenForm() { return gForm; }

}  // namespace px
