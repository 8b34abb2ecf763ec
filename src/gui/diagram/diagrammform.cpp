/*
 * Shows rain data as a diagram of one or more strips in a modal window and lets the user step
 * through time, rescale, query single bars, change files, print and save. Buttons, keys, wheel and
 * clicks change the diagram model, and ResetDiagramm then reads the data again, replaces the
 * picture's drawing list and reports problems. The picture keeps that list, not pixels, so the
 * screen, a saved image and the printer are all painted from the same elements. One window is kept
 * and reused: DoDiagramm loads a record into it before exec and copies the settings back after it
 * closes.
 */
#include "diagram/diagrammform.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "diagram/diagrammbedienung.h"
#include "diagram/diagrammdruck.h"
#include "diagram/diagrammmaler.h"
#include "diagram/grafikdruck.h"
#include "evaluation/fensterbild.h"
#include "foundation/ansi.h"
#include "foundation/anzeigezahl.h"
#include "foundation/fontmass.h"
#include "foundation/formbau.h"
#include "foundation/messageboxes.h"
#include "foundation/qtcolors.h"
#include "foundation/showfehler.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"
#include "widgets/numedit.h"
#include "widgets/spinedit.h"

namespace px {

namespace {

// Design client size of the window.
constexpr int kFormBreite = 905;
constexpr int kFormHoehe = 700;

// autoDefault is switched off so that a focused navigation button does not become the dialog's
// default button; that role stays with Aktualisiere_Btn.
QPushButton* Knopf(QWidget* eltern, const char* name, const char* text, const char* hinweis = nullptr) {
    auto* k = new QPushButton(U(text), eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setAutoDefault(false);
    if (hinweis) k->setToolTip(U(hinweis));
    return k;
}

// The form is a child of its parent window and is destroyed with it. QPointer then turns null by
// itself, so DoDiagramm creates a new form instead of using a dangling pointer.
QPointer<TDiagramm_Frm> gForm;

}  // namespace

// ---- TDiagrammBild -----------------------------------------------------------

TDiagrammBild::TDiagrammBild(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image1"));
    // The fixed size keeps widget coordinates equal to picture coordinates. The hit tests and
    // Abfrage use mouse positions directly and would be wrong if the widget were stretched.
    setFixedSize(kDiaBildBreite, kDiaBildHoehe);
    // Tells Qt not to erase the background before painting, which avoids flicker. In return
    // paintEvent has to cover the whole area itself, which its white fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(U("Datenabfrage mit linker Maustaste\nbzw. SHIFT+linke Maus"));
}

// Takes the list by value and moves it in, so a temporary costs no copy. Elements added by
// Ergaenze disappear with the old list; an empty list leaves a white picture.
void TDiagrammBild::SetZeichnung(TDiagrammZeichnung z) {
    zeichnung_ = std::move(z);
    update();
}

// Adds to the end of the present list without touching what is there. The additions last until the
// next SetZeichnung, which is how a query's highlight is removed again.
void TDiagrammBild::Ergaenze(const TDiagrammZeichnung& z) {
    zeichnung_.insert(zeichnung_.end(), z.begin(), z.end());
    update();
}

// Renders the stored list into a new image instead of capturing the screen, so windows lying over
// the picture do not get into a saved file.
QImage TDiagrammBild::Bild() const { return DiagrammBild(zeichnung_, width(), height()); }

void TDiagrammBild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    MaleDiagramm(p, zeichnung_);
}

// ---- TDiagramm_Frm -------------------------------------------------------------

TDiagramm_Frm::TDiagramm_Frm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Diagramm_Frm"));
    setWindowTitle(QStringLiteral(" Grafische Darstellung der Regendaten"));
    const TFontMass mass(this);

    Image1 = new TDiagrammBild(this);
    DiagrammDrucken1 = new QAction(QStringLiteral("Diagramm drucken"), this);
    DiagrammDrucken1->setObjectName(QStringLiteral("DiagrammDrucken1"));
    DiagrammDrucken1->setStatusTip(QStringLiteral("Diagramm auf Standarddrucker ausdrucken"));
    DiagrammSpeichern1 = new QAction(QStringLiteral("Diagramm speichern"), this);
    DiagrammSpeichern1->setObjectName(QStringLiteral("DiagrammSpeichern1"));
    DiagrammSpeichern1->setStatusTip(QStringLiteral("Diagramm in Bitmap (*.bmp) speichern"));
    Image1->addAction(DiagrammDrucken1);
    Image1->addAction(DiagrammSpeichern1);
    // With this policy Qt builds the right-click menu from the two actions added above, so no menu
    // code of its own is needed. The left button stays free for queries and steps.
    Image1->setContextMenuPolicy(Qt::ActionsContextMenu);

    RadioGroup1 = new QGroupBox(QStringLiteral("IB [min]"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The button's position is its id, and RadioGroup1Click uses that id as index into
    // kBreitenVorgaben. Texts and presets must therefore keep the same order and number; the same
    // holds for kBereiche and kNMaxVorgaben.
    static const char* const kBreiten[] = {" 1", " 5", " 10", " 15", " 30", " 60", " 120", " 1440"};
    RadioGroup1Items = Knopfgruppe(RadioGroup1, kBreiten, 8, 2);
    RadioGroup2 = new QGroupBox(QStringLiteral("N [mm]"), this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    static const char* const kBereiche[] = {" 0,5", " 1,0", " 1,5", " 2,0", " 2,5", " 5,0", " 10", " 20"};
    RadioGroup2Items = Knopfgruppe(RadioGroup2, kBereiche, 8, 2);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    NumSpinEdit1 = new TNumSpinEdit(Panel1);
    NumSpinEdit1->setObjectName(QStringLiteral("NumSpinEdit1"));
    NumSpinEdit1->SetMinValue(kIntervallMin);
    NumSpinEdit1->SetMaxValue(kIntervallMax);
    NumSpinEdit1->setMinimumWidth(mass.X(75));
    NumEdit1 = NiederschlagsEdit(Panel1, mass);
    NumEdit1->setAlignment(Qt::AlignRight);
    Aktualisiere_Btn = new QPushButton(QStringLiteral("Aktualisieren"), Panel1);
    Aktualisiere_Btn->setObjectName(QStringLiteral("Aktualisiere_Btn"));
    Aktualisiere_Btn->setDefault(true);
    auto* panel = new QGridLayout(Panel1);
    panel->addWidget(Beschriftung("(X)  IB =", Panel1, NumSpinEdit1), 0, 0);
    panel->addWidget(NumSpinEdit1, 0, 1);
    panel->addWidget(new QLabel(QStringLiteral("min"), Panel1), 0, 2);
    panel->addWidget(Beschriftung("(Y)  N =", Panel1, NumEdit1), 1, 0);
    panel->addWidget(NumEdit1, 1, 1);
    panel->addWidget(new QLabel(QStringLiteral("mm"), Panel1), 1, 2);
    panel->addWidget(Aktualisiere_Btn, 2, 0, 1, 3);

    PgUpBtn = Knopf(this, "PgUpBtn", "<<");
    MinusBtn = Knopf(this, "MinusBtn", "-");
    // The literals are UTF-8 bytes. The break after \xBC is needed because the "c" that follows is
    // a hexadecimal digit and would otherwise be taken into the escape.
    LeftBtn = Knopf(this, "LeftBtn", "<", "Ein Zeitintervall zur\xC3\xBC""ck bl\xC3\xA4ttern");
    RightBtn = Knopf(this, "RightBtn", ">", "Ein Zeitintervall vorw\xC3\xA4rts bl\xC3\xA4ttern");
    PlusBtn = Knopf(this, "PlusBtn", "+");
    PgDnBtn = Knopf(this, "PgDnBtn", ">>");
    HomeBtn = Knopf(this, "HomeBtn", "Start bei gesetztem Anfang");
    StrHomeBtn = Knopf(this, "StrHomeBtn", "Start bei jeweiligem Dateibeginn");
    EndBtn = Knopf(this, "EndBtn", "Startpunkt am Dateiende");
    EndeBtn = Knopf(this, "EndeBtn", "Ende");
    // Ending with accept leads through done, where FormClose writes the starts. Esc is routed to
    // this same button, so both ways give the same result code.
    connect(EndeBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(LeftBtn, &QPushButton::clicked, this, &TDiagramm_Frm::LeftBtnClick);
    connect(RightBtn, &QPushButton::clicked, this, &TDiagramm_Frm::RightBtnClick);
    connect(MinusBtn, &QPushButton::clicked, this, &TDiagramm_Frm::MinusBtnClick);
    connect(PlusBtn, &QPushButton::clicked, this, &TDiagramm_Frm::PlusBtnClick);
    connect(PgUpBtn, &QPushButton::clicked, this, &TDiagramm_Frm::PgUpBtnClick);
    connect(PgDnBtn, &QPushButton::clicked, this, &TDiagramm_Frm::PgDnBtnClick);
    connect(HomeBtn, &QPushButton::clicked, this, &TDiagramm_Frm::HomeBtnClick);
    connect(StrHomeBtn, &QPushButton::clicked, this, &TDiagramm_Frm::StrHomeBtnClick);
    connect(EndBtn, &QPushButton::clicked, this, &TDiagramm_Frm::EndBtnClick);
    connect(Aktualisiere_Btn, &QPushButton::clicked, this, &TDiagramm_Frm::Aktualisiere_BtnClick);
    // idClicked is not sent when code selects a button. Aktualisiere_BtnClick therefore calls the
    // group handlers itself after it has moved a selection.
    connect(RadioGroup1Items, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    connect(RadioGroup2Items, &QButtonGroup::idClicked, this, [this] { RadioGroup2Click(); });
    connect(DiagrammDrucken1, &QAction::triggered, this, &TDiagramm_Frm::DiagrammDrucken1Click);
    connect(DiagrammSpeichern1, &QAction::triggered, this, &TDiagramm_Frm::DiagrammSpeichern1Click);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // One minimum width for each entry of Panels; the loop runs over Panels.size(), so a larger
    // array of panels needs more widths here. SetzePanel later replaces these with a width fitted
    // to the text.
    const int breiten[] = {200, 50, 50, 50};
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        auto* p = new QLabel(StatusBar1);
        p->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        p->setMinimumWidth(mass.X(breiten[i]));
        p->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        p->setAutoFillBackground(true);
        QPalette farben = p->palette();
        farben.setColor(QPalette::Window, ToQColor(clInfoBk));
        farben.setColor(QPalette::WindowText, QColor(0, 0, 128));
        p->setPalette(farben);
        StatusBar1->addWidget(p);
        Panels[i] = p;
    }

    // Below the picture: the presets, the edits, the steps over the starts,
    // "Ende" in the corner.
    auto* schritte = new QHBoxLayout;
    schritte->setSpacing(mass.X(2));
    for (QPushButton* k : {PgUpBtn, MinusBtn, LeftBtn, RightBtn, PlusBtn, PgDnBtn}) {
        k->setMinimumWidth(mass.X(30));
        schritte->addWidget(k);
    }
    auto* navigation = new QVBoxLayout;
    navigation->addLayout(schritte);
    for (QPushButton* k : {HomeBtn, StrHomeBtn, EndBtn}) navigation->addWidget(k);
    navigation->addStretch();
    auto* ende = new QVBoxLayout;
    ende->addStretch();
    ende->addWidget(EndeBtn);

    auto* unten = new QHBoxLayout;
    unten->setContentsMargins(mass.X(8), mass.Y(4), mass.X(8), mass.Y(4));
    unten->setSpacing(mass.X(10));
    unten->addWidget(RadioGroup1, 0, Qt::AlignTop);
    unten->addWidget(RadioGroup2, 0, Qt::AlignTop);
    unten->addWidget(Panel1, 0, Qt::AlignTop);
    unten->addLayout(navigation);
    unten->addStretch(1);
    unten->addLayout(ende);

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    form->addWidget(Image1, 0, Qt::AlignHCenter | Qt::AlignTop);
    form->addLayout(unten, 1);
    form->addWidget(StatusBar1);

    // Stands after all controls and layouts are in place. The event filter installed below has the
    // same need: findChildren returns the widgets existing at that moment, so a child created
    // later would not pass its keys and wheel through this form.
    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kFormBreite, kFormHoehe);

    // Keys (the form sees them first), the wheel and the picture's mouse
    // buttons, wherever in the window they land.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Prepares the reused window for a new run: model, edits, picture, panels and all run flags are
// set back before it shows. exec blocks until the window closes, and then the settings, possibly
// changed by the user, go back into the caller's record.
void TDiagramm_Frm::DoDiagramm(const std::string& programmPfad, TGrafikDatenRec& rec) {
    programmPfad_ = programmPfad;
    Diagramm = TDiagramm(rec);
    NumSpinEdit1->SetValue(rec.Intervallbreite);
    NumEdit1->SetValue(rec.NMax);
    Image1->SetZeichnung({});
    for (QLabel* p : Panels) p->clear();
    // Must be false again for each run, or showEvent would take the window for already started and
    // the picture would stay empty.
    aktiviert_ = false;
    geschlossen_ = false;
    Neuzeichnen = false;
    radRest_ = 0;
    exec();
    rec = Diagramm.Einstellungen;
}

void TDiagramm_Frm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Goes past this line once per run. The flag is set before the timer is started, so a further
    // show event cannot queue a second FormActivate.
    if (e->spontaneous() || aktiviert_) return;
    aktiviert_ = true;
    CenterForm(this);
    // Once the window shows; a message box closing later activates it again
    // without resetting the strips.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) FormActivate();
    });
}

// Loads the strips once the window is on screen, so that messages from loading have a visible
// window behind them. The groups and edits are left as DoDiagramm set them.
void TDiagramm_Frm::FormActivate() {
    Diagramm.Initialisierung();
    // No strip, or a start that cannot be read: nothing is drawn.
    if (Diagramm.Fehler == 0) ResetDiagramm();
}

// The common last step of the actions that change the model. The picture is replaced before the
// messages are shown, so the user already sees the new state behind a message box. DatenAusgabe
// has to come first, as the drawing is made from the data it provides.
void TDiagramm_Frm::ResetDiagramm() {
    const std::vector<TDiaMeldung> meldungen = Diagramm.DatenAusgabe();
    Image1->SetZeichnung(Diagramm.Zeichnung(DiagrammMass()));
    ZeigeMeldungen(meldungen);
}

void TDiagramm_Frm::ZeigeMeldungen(const std::vector<TDiaMeldung>& meldungen) {
    for (const TDiaMeldung& m : meldungen) {
        // Each message box runs its own event loop, in which the window may be closed. The
        // remaining messages are then dropped instead of appearing over a window that is gone.
        if (!isVisible()) return;
        if (m.Art == TDiaMeldung::TArt::Fehler)
            ShowFehler(programmPfad_, static_cast<std::uint16_t>(m.Nummer));
        else
            FehlerBox(m.Text, this);
    }
}

void TDiagramm_Frm::keyPressEvent(QKeyEvent* e) {
    // Esc reaches "Ende", which closes the window with the OK result.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        EndeBtn->click();
        return;
    }
    // Keys for the form itself, and keys its controls passed on: what the
    // preview uses up never comes here, so nothing acts twice.
    if (FormKeyDown(e)) return;
    // Keys the form has no use for get Qt's normal dialog handling.
    QDialog::keyPressEvent(e);
}

void TDiagramm_Frm::wheelEvent(QWheelEvent* e) {
    FormMouseWheel(e->angleDelta().y(), e->globalPosition().toPoint());
    e->accept();
}

// Sees the events of all the filtered children before they do. Returning true consumes an event;
// the others go on to the base class and then to the widget, which is why a mouse press on the
// picture still opens its context menu.
bool TDiagramm_Frm::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
        case QEvent::KeyPress:
            // Once, at the control with the focus, not again on its way up.
            if (o == QApplication::focusWidget() && FormKeyDown(static_cast<QKeyEvent*>(e))) return true;
            break;
        case QEvent::Wheel: {
            // The wheel is used up wherever it turns, so it steps through time even over the spin
            // edit and does not change the number there.
            auto* rad = static_cast<QWheelEvent*>(e);
            FormMouseWheel(rad->angleDelta().y(), rad->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseButtonPress:
            if (o == Image1) {
                auto* m = static_cast<QMouseEvent*>(e);
                Image1MouseDown(m->button(), m->modifiers(), m->position().toPoint());
            }
            break;
        case QEvent::MouseButtonRelease:
            if (o == Image1 && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) Image1MouseUp();
            break;
        default:
            break;
    }
    return QDialog::eventFilter(o, e);
}

// Returns true when the key was used, so the caller stops passing it on. The first half applies
// while one of the two edits has the focus, the second half everywhere else in the window.
bool TDiagramm_Frm::FormKeyDown(QKeyEvent* e) {
    const int k = e->key();
    const QWidget* fokus = QApplication::focusWidget();
    // A spin edit contains an inner line edit that may hold the actual focus, so descendants count
    // as well. Without a focus widget the answer is false.
    auto hat = [fokus](const QWidget* w) { return fokus && (fokus == w || w->isAncestorOf(fokus)); };
    // Enter on the number pad carries the keypad modifier and must count like Return; with Shift,
    // Ctrl or Alt held it is not taken as Enter.
    const bool enter = (k == Qt::Key_Return || k == Qt::Key_Enter) &&
                       !(e->modifiers() & ~Qt::KeypadModifier);
    if (hat(NumSpinEdit1) || hat(NumEdit1)) {
        // Enter applies both edits, each brought into its range first.
        if (enter) {
            Aktualisiere_Btn->click();
            return true;
        }
        // X and Y jump between the two edits, named after the axes in their captions. As they are
        // not part of a number, they can be taken away from the edits.
        if (hat(NumSpinEdit1) && k == Qt::Key_Y) {
            NumEdit1->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (hat(NumEdit1) && k == Qt::Key_X) {
            NumSpinEdit1->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // The remaining keys belong to the edit: Home, End, plus and minus must move the cursor or
        // be typed there instead of moving the diagram.
        return false;
    }
    switch (k) {
        // Ctrl+Home goes to the beginning of each file, Home alone to the start that was set,
        // matching the buttons StrHomeBtn and HomeBtn.
        case Qt::Key_Home:
            if (e->modifiers() & Qt::ControlModifier)
                StrHomeBtnClick();
            else
                HomeBtnClick();
            return true;
        case Qt::Key_End: EndBtnClick(); return true;
        case Qt::Key_PageUp: PgUpBtnClick(); return true;
        case Qt::Key_PageDown: PgDnBtnClick(); return true;
        case Qt::Key_Plus: PlusBtnClick(); return true;
        case Qt::Key_Minus: MinusBtnClick(); return true;
        case Qt::Key_X: NumSpinEdit1->setFocus(Qt::OtherFocusReason); return true;
        case Qt::Key_Y: NumEdit1->setFocus(Qt::OtherFocusReason); return true;
        default: return false;
    }
}

// ---- navigation

void TDiagramm_Frm::Alle(int modus, bool vorwaerts) {
    // Moves all strips together and then redraws once. The six step buttons differ just in the
    // mode and direction they hand over, and the keys use the same handlers.
    Diagramm.SchrittAlle(modus, vorwaerts);
    ResetDiagramm();
}

void TDiagramm_Frm::LeftBtnClick() { Alle(kSchrittIntervall, false); }
void TDiagramm_Frm::RightBtnClick() { Alle(kSchrittIntervall, true); }
void TDiagramm_Frm::MinusBtnClick() { Alle(kSchrittHalb, false); }
void TDiagramm_Frm::PlusBtnClick() { Alle(kSchrittHalb, true); }
void TDiagramm_Frm::PgUpBtnClick() { Alle(kSchrittSeite, false); }
void TDiagramm_Frm::PgDnBtnClick() { Alle(kSchrittSeite, true); }

void TDiagramm_Frm::HomeBtnClick() {
    Diagramm.StartBeiGesetztemAnfang();
    ResetDiagramm();
}

void TDiagramm_Frm::StrHomeBtnClick() {
    Diagramm.StartBeiDateibeginn();
    ResetDiagramm();
}

void TDiagramm_Frm::EndBtnClick() {
    Diagramm.StartAmDateiende();
    ResetDiagramm();
}

// Sets both axes before the one redraw, so the strips are not read with a new range and an old
// width. RangedValue is used instead of the raw value because Enter can arrive here while the edit
// still holds an unchecked number.
void TDiagramm_Frm::Aktualisiere_BtnClick() {
    // A value outside an edit's range (typed and applied with Enter before
    // the edit was left) goes to the nearest limit first.
    Diagramm.SetzeNMax(NumEdit1->RangedValue());
    Diagramm.SetzeIntervallbreite(NumSpinEdit1->RangedValue());
    ResetDiagramm();
    // The groups follow; an item they now show applies its preset.
    const int breite = BreitenVorgabe(Diagramm.Intervallbreite);
    // Typing 15 while " 5" is selected gives index 3 against 1: the selection moves and the
    // handler applies the preset. A negative index means no preset fits; the selection is then
    // changed without calling the handler, so the typed width stays in force.
    if (breite != RadioGroup1Items->checkedId()) {
        WaehleIndex(RadioGroup1Items, breite);
        if (breite >= 0) RadioGroup1Click();
    }
    const int bereich = NMaxVorgabe(Diagramm.NMax);
    if (bereich != RadioGroup2Items->checkedId()) {
        WaehleIndex(RadioGroup2Items, bereich);
        if (bereich >= 0) RadioGroup2Click();
    }
}

void TDiagramm_Frm::RadioGroup1Click() {
    // -1 when no button is selected; the present width is then kept instead of indexing the preset
    // table. The edit is set last so that it shows the value now in use.
    const int i = RadioGroup1Items->checkedId();
    const std::int32_t breite =
        i >= 0 ? kBreitenVorgaben[static_cast<std::size_t>(i)] : Diagramm.Intervallbreite;
    Diagramm.SetzeIntervallbreite(breite);
    ResetDiagramm();
    NumSpinEdit1->SetValue(breite);
}

void TDiagramm_Frm::RadioGroup2Click() {
    const int i = RadioGroup2Items->checkedId();
    const double nmax = i >= 0 ? kNMaxVorgaben[static_cast<std::size_t>(i)] : Diagramm.NMax;
    Diagramm.SetzeNMax(nmax);
    ResetDiagramm();
    NumEdit1->SetValue(nmax);
}

// Collects wheel movement until it makes a full notch of 120, because fine wheels and touchpads
// send smaller parts. Three events of -50 add up to -150: one step forward, with -30 kept for the
// next event.
void TDiagramm_Frm::FormMouseWheel(int delta, const QPoint& global) {
    radRest_ += delta;
    while (radRest_ >= 120 || radRest_ <= -120) {
        const bool vor = radRest_ < 0;   // wheel down: forward
        radRest_ += vor ? 120 : -120;
        // The position comes in as a global point because the event may have been sent to any
        // child. Its height decides between one strip and, for a negative result, all of them.
        const int j = StreifenUnterMaus(Diagramm.Geometrie, Image1->mapFromGlobal(global).y());
        if (j < 0)
            Diagramm.SchrittAlle(kSchrittIntervall, vor);
        else
            Diagramm.Schritt(j, kSchrittIntervall, vor);
        ResetDiagramm();
    }
}

// ---- clicks into the picture

void TDiagramm_Frm::Image1MouseDown(Qt::MouseButton knopf, Qt::KeyboardModifiers tasten, const QPoint& pos) {
    if (knopf != Qt::LeftButton) return;
    // Cleared at each left press, so a flag left over from a press whose release never arrived
    // cannot cause a redraw now.
    Neuzeichnen = false;
    const TDiaKlick k = KlickBereich(Diagramm.Geometrie, KlickMasse(DiagrammMass(), Diagramm.Einstellungen.Grafiktyp),
                                     pos.x(), pos.y());
    switch (k.Art) {
        case TDiaKlickArt::Vor:
        case TDiaKlickArt::Zurueck:
            // The model moves on the press, but the picture follows on the release, through
            // Neuzeichnen.
            Diagramm.Schritt(k.Streifen, kSchrittIntervall, k.Art == TDiaKlickArt::Vor);
            Neuzeichnen = true;
            break;
        case TDiaKlickArt::Abfrage:
            // The query draws its highlight at once. Asking for a redraw on release removes it
            // again, so the answer is visible as long as the button is held.
            Abfrage(k.Streifen, pos.x(), tasten & Qt::ShiftModifier);
            Neuzeichnen = true;
            break;
        case TDiaKlickArt::Grafiktyp: NumEdit1->setFocus(Qt::MouseFocusReason); break;
        // Neuzeichnen stays false here because DateiWechsel redraws by itself.
        case TDiaKlickArt::Dateiname: DateiWechsel(k.Streifen); break;
        case TDiaKlickArt::Breite: NumSpinEdit1->setFocus(Qt::MouseFocusReason); break;
        case TDiaKlickArt::Nichts: break;
    }
}

void TDiagramm_Frm::Image1MouseUp() {
    // A release without a pending request changes nothing, for instance after a click that just
    // moved the focus. The flag is cleared before the redraw, since messages shown there let
    // further mouse events in.
    if (!Neuzeichnen) return;
    Neuzeichnen = false;
    ResetDiagramm();
    for (QLabel* p : Panels) p->clear();
}

void TDiagramm_Frm::SetzePanel(int i, const std::string& text) {
    QLabel* p = Panels[static_cast<std::size_t>(i)];
    const QString t = FromAnsi(text);
    p->setText(t);
    // The width follows the text plus 15 pixels, so longer values are not cut off. It is measured
    // with the label's own font and replaces the width given in the constructor.
    p->setFixedWidth(p->fontMetrics().horizontalAdvance(t) + 15);
}

void TDiagramm_Frm::Abfrage(int j, int x, bool ereignis) {
    TDiagramm& d = Diagramm;
    const TDiaSlot& s = d.Slots[static_cast<std::size_t>(j)];
    // x is limited before the cast because a negative number would wrap around: -1 would become
    // 65535. The call delivers the interval number and its time in d.IntervallNr and d.TempZeit,
    // which the rest of this method relies on.
    GetIntervallZeit(static_cast<std::uint16_t>(std::clamp(x, 0, 65535)), d.LinkerRand, d.PixelProIntervall,
                     s.Datum, s.Zeit, d.Intervallbreite, d.IntervallNr, d.TempZeit);
    // A click beside the bars may give a number outside the strip. Limiting it keeps the access to
    // WerteBuffer and the highlighted bar within the kDiaIntervalle entries.
    const int i = std::clamp(d.IntervallNr, 0, kDiaIntervalle - 1);
    const TDiagrammGeometrie& g = d.Geometrie;
    TDiagrammZeichnung z;
    double wert = 0;
    if (ereignis) {
        // With Shift held, the whole rain event around the clicked time is looked up, using the
        // set rain pause, and its total is written into the strip and panel 3. A plain click takes
        // the interval's value from the buffer already loaded.
        const TDiaEreignis e = d.Read_1Hoehe(j, d.TempZeit, d.Einstellungen.Regenpause);
        wert = e.Wert;
        const TDiaKlickMasse m = KlickMasse(DiagrammMass(), d.Einstellungen.Grafiktyp);
        TDiagrammElement t;
        t.Art = TDiagrammElement::TArt::Text;
        t.X1 = m.TypBreite + 28;
        t.Y1 = s.Oben + m.Th;
        t.Farbe = d.Palette.Balken;
        t.Hintergrund = d.Palette.Hintergrund;
        t.Schrift = kDiaSchrift6;
        t.Text = EreignisText(e, LokalF(e.Summe, 5, 2));
        z.push_back(std::move(t));
        SetzePanel(3, "N[Regen]: " + LokalF(e.Summe, 6, 2) + " mm");
    } else {
        wert = d.WerteBuffer[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
    }
    _1BalkenZeichnen(z, g, d.Palette, j, i, wert, d.NMax, d.Palette.Hervorhebung, LokalF(wert, 5, 2));
    // The highlight is added over the present drawing rather than replacing it, so no data has to
    // be read again for a query.
    Image1->Ergaenze(z);
    SetzePanel(0, "Datei: " + std::to_string(j + 1));
    SetzePanel(1, IntervallText(d.IntervallNr, d.TempZeit, d.Intervallbreite));
    SetzePanel(2, "N[Intervall]: " + LokalF(wert, 6, 2) + " mm");
}

void TDiagramm_Frm::DateiWechsel(int j) {
    TDateiDialog& dialog = OpenDialog1();
    dialog.Richte(kGrafikDateiTitel, kGrafikDateiFilter, PfadMD);
    if (!dialog.Execute(this)) return;
    const std::string datei = dialog.FileName;
    // The number is reported together with the chosen path. The redraw below follows in either
    // case, so the picture shows whatever state the model is in afterwards.
    if (const int fehler = Diagramm.DateiWechsel(j, datei); fehler > 0)
        ShowFehler(programmPfad_, static_cast<std::uint16_t>(fehler), AnsiPfad(datei));
    // At once: the button's release went to the file dialog.
    ResetDiagramm();
}

// ---- printing and saving

void TDiagramm_Frm::DiagrammDrucken1Click() {
    if (!DruckerEingerichtet(this, "Das Diagramm")) return;
    QPrinter drucker(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    Drucke(drucker);
}

bool TDiagramm_Frm::Drucke(QPrinter& drucker) {
    // The options dialog is obtained by reference and not owned here. Refusing it, refusing the
    // later question or failing to start the job all return false before anything is painted.
    TGrafikDruck_Frm& optionen = GrafikDruck_Frm();
    if (optionen.exec() != QDialog::Accepted) return false;
    const TDruckWahl wahl = optionen.Wahl();
    // The orientation must be set before the page width and height are read below, because it
    // exchanges them.
    drucker.setPageOrientation(optionen.Querformat() ? QPageLayout::Landscape : QPageLayout::Portrait);

    const TDiagrammGeometrie& g = Diagramm.Geometrie;
    TDruckGeraet geraet;
    geraet.BildBreite = Image1->width();
    geraet.BildHoehe = Image1->height();
    geraet.AchsenBreite = 96 * g.PixelProIntervall;
    geraet.BalkenBereich = g.BalkenBereich;
    geraet.BildschirmDpiX = Image1->logicalDpiX();
    geraet.BildschirmDpiY = Image1->logicalDpiY();
    geraet.DpiX = drucker.logicalDpiX();
    geraet.DpiY = drucker.logicalDpiY();
    geraet.SeitenBreite = drucker.width();
    geraet.SeitenHoehe = drucker.height();
    const TDruckFlaeche f = DruckFlaeche(wahl, geraet);

    if (!DruckTrotzdem(f, [this](const std::string& frage) { return FrageBox(frage, this); })) return false;

    QPainter maler;
    if (!maler.begin(&drucker)) {
        FehlerBox("Der Druckauftrag konnte nicht begonnen werden.\r", this);
        return false;
    }
    // The picture's list painted straight into the target rectangle: lines
    // and texts as sharp as the printer draws them.
    maler.translate(f.X, 0);
    // The shift comes before the scaling, so f.X counts in printer units. With a picture 900 wide
    // and a target 4500 wide the factor is 5, and a point at x = 100 lands at f.X + 500.
    maler.scale(static_cast<double>(f.Breite) / geraet.BildBreite,
                static_cast<double>(f.Hoehe) / geraet.BildHoehe);
    // Set after the transformation and therefore given in picture coordinates. It cuts off
    // elements that reach beyond the picture, as the edge of the widget does on screen.
    maler.setClipRect(0, 0, geraet.BildBreite, geraet.BildHoehe);
    MaleDiagramm(maler, Image1->Zeichnung());
    // end closes the job and reports whether that worked, so true means the painting was completed
    // and not merely begun.
    return maler.end();
}

void TDiagramm_Frm::DiagrammSpeichern1Click() {
    std::vector<std::string> dateien;
    // Collects the file names of the strips in use, not of all slots. The picture itself is passed
    // as a function, so it is rendered when BildSpeichernUnter asks for it.
    for (int j = 0; j < Diagramm.AnzSlots; ++j) dateien.push_back(Diagramm.Slots[static_cast<std::size_t>(j)].Name);
    BildSpeichernUnter(
        this, [this] { return Image1->Bild(); }, programmPfad_, "Diagramm speichern unter ...",
        "Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg", dateien);
}

// accept and reject both arrive here. The starts are written before the base class ends exec, and
// so before DoDiagramm copies the settings back to the caller.
void TDiagramm_Frm::done(int r) {
    FormClose();
    QDialog::done(r);
}

void TDiagramm_Frm::FormClose() {
    // Lets the starts be written once per run even if done is called again; DoDiagramm resets the
    // flag for the next run.
    if (geschlossen_) return;
    geschlossen_ = true;
    Diagramm.SchreibeStarts();
}

void DoDiagramm(QWidget* parent, const std::string& programmPfad, TGrafikDatenRec& rec,
                const TKonvOptionen&) {
    // The kept form is used again as long as the parent is the same. For another parent it is
    // deleted and rebuilt, so the window stays modal to the right one; deleting a null pointer is
    // harmless on the first call.
    if (!gForm || gForm->parentWidget() != parent) {
        delete gForm;
        gForm = new TDiagramm_Frm(parent);
    }
    gForm->DoDiagramm(programmPfad, rec);
}

// Null until the first call of DoDiagramm and again after the form was destroyed with its parent,
// so callers have to test the result.
TDiagramm_Frm* DiagrammForm() { return gForm; }

TNumEdit* NiederschlagsEdit(QWidget* parent, const TFontMass& mass) {
    auto* e = new TNumEdit(parent);
    e->setObjectName(QStringLiteral("NumEdit1"));
    e->SetDecimals(3);
    // The upper limit first: a lower limit above the upper one is ignored.
    e->SetMaxValue(kNMaxMax);
    e->SetMinValue(kNMaxMin);
    e->SetMaxLength(7);
    e->setMinimumWidth(mass.X(75));
    return e;
}

}  // namespace px
