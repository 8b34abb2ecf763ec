/*
 * Drives two frameless wait windows that a working tool shows beside its own forms. The note sizes
 * itself to its text; the progress window has a fixed design size scaled to the font. A caller
 * steps the progress window once per record: the meter value moves at each step, while painting is
 * synchronous and throttled by a clock, and a changed item text waits in item_ until a paint or a
 * showing puts it into its label. Whenever the two might overlap, it is the progress window that
 * gives way.
 */
#include "foundation/waitwindows.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/ansi.h"
#include "foundation/fontmass.h"
#include "foundation/grobuhr.h"
#include "foundation/qtcolors.h"
#include "widgets/ledmeter.h"

namespace px {

namespace {

constexpr std::int64_t kZeichenAbstandMs = 30;
constexpr int kRahmen = 1;   // the thin border line

void RichteFensterEin(QFrame* f, const QColor& hintergrund) {
    // No title bar and no dialog frame: a thin line around the window.
    f->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    // The flag above refuses the focus later on; this attribute keeps show() itself from
    // activating the window, so the form that was active stays so.
    f->setAttribute(Qt::WA_ShowWithoutActivating);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setLineWidth(kRahmen);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, hintergrund);
    // A plain frame is drawn in the foreground role, so this colour is the border line. The labels
    // bring their own text colour.
    pal.setColor(QPalette::WindowText, Qt::black);
    f->setPalette(pal);
    f->setAutoFillBackground(true);
}

QLabel* NeuesLabel(QWidget* parent, const QString& text, int pixel, const QColor& farbe) {
    auto* label = new QLabel(text, parent);
    label->setFont(DesignPixelFont(pixel, true));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, farbe);
    label->setPalette(pal);
    return label;
}

// An invalid target, as Bildschirm returns it without a screen, leaves the window where it is. A
// window larger than the target sticks out evenly on both sides.
void MitteAuf(QWidget* w, const QRect& ziel) {
    if (ziel.isValid())
        w->move(ziel.x() + (ziel.width() - w->width()) / 2, ziel.y() + (ziel.height() - w->height()) / 2);
}

QRect Bildschirm(QWidget* w) {
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect();
}

// Both wait windows may show at once (a note with the task and the way out,
// the progress window beside it): the progress window moves out of the
// note's way, below it or else above it, and stays on the screen.
void WeicheAus(QWidget* fortschritt, const QWidget* note) {
    const QRect n = note->frameGeometry();
    QRect f = fortschritt->frameGeometry();
    if (!f.intersects(n)) return;
    const QRect s = Bildschirm(fortschritt);
    constexpr int abstand = 8;
    // QRect::bottom() is the last row inside, hence the extra 1 when placing. A note ending at row
    // 599 and a window 171 high need 599 + 8 + 171 = 778; on a screen ending at 1079 that fits, so
    // the window starts at 608 with rows 600 to 607 free. With room neither below nor above it
    // goes to the screen's lower edge and may still overlap.
    if (n.bottom() + abstand + f.height() <= s.bottom())
        f.moveTop(n.bottom() + 1 + abstand);
    else if (n.top() - abstand - f.height() >= s.top())
        f.moveBottom(n.top() - 1 - abstand);
    else
        f.moveBottom(s.bottom());
    // The left edge is corrected last, so it wins when the window is wider than the screen.
    if (f.right() > s.right()) f.moveRight(s.right());
    if (f.left() < s.left()) f.moveLeft(s.left());
    fortschritt->move(f.topLeft());
}

// Finds the visible windows of one class through the application's list, so neither window class
// has to hold pointers to the other. T needs Q_OBJECT for the cast.
template <class T>
QList<T*> Sichtbare() {
    QList<T*> liste;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) liste << t;
    return liste;
}

}  // namespace

TMeldung1::TMeldung1(QWidget* owner) : QFrame(owner) {
    const TFontMass mass(QApplication::font());
    const QColor gelb = ToQColor(clYellow);
    RichteFensterEin(this, ToQColor(clHighlight));
    StaticText1 = NeuesLabel(this, QStringLiteral("Bitte warten !"), 16, gelb);
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1 = NeuesLabel(this, QString(), 15, gelb);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(mass.X(20), mass.Y(20), mass.X(20), mass.Y(20));
    layout->setSpacing(mass.Y(6));
    layout->addWidget(StaticText1);
    layout->addWidget(Label1, 1);
    // Gives the window a valid fixed size even if the caller sets no text before showing it.
    SetText({});
}

// Measures after the label has its new text, then limits the size; the limits are design pixels
// scaled to the font. At scale 1 a content of 950 x 120 gives a window of 800 x 120.
void TMeldung1::SetText(std::string_view text) {
    Label1->setText(AnzeigeText(text));
    const TFontMass mass(QApplication::font());
    const QSize inhalt = sizeHint();
    setFixedSize(std::clamp(inhalt.width(), mass.X(300), mass.X(800)),
                 std::min(inhalt.height(), mass.Y(200)));
    // A shown note may have grown over a progress window. For a hidden one showEvent does this
    // check.
    if (isVisible())
        for (TIDoFenster* f : Sichtbare<TIDoFenster>()) WeicheAus(f, this);
}

void TMeldung1::showEvent(QShowEvent* e) {
    QFrame::showEvent(e);
    // Spontaneous events come from the window system, for instance on restoring; they must not
    // move the window again.
    if (e->spontaneous()) return;
    MitteAuf(this, Bildschirm(this));
    for (TIDoFenster* f : Sichtbare<TIDoFenster>()) WeicheAus(f, this);
}

TIDoFenster::TIDoFenster(QWidget* owner) : QFrame(owner) {
    const QColor markierung = ToQColor(clHighlight);
    RichteFensterEin(this, ToQColor(clInfoBk));

    // 393 x 139 client pixels inside a border of 15, in design pixels.
    const TFontMass mass(QApplication::font());
    // The border line lies inside the widget, so it is added to the margin. At scale 1 the margin
    // is 16 and the window 425 x 171.
    const int randX = mass.X(15) + kRahmen, randY = mass.Y(15) + kRahmen;
    const int breite = mass.X(393);
    setFixedSize(breite + 2 * randX, mass.Y(139) + 2 * randY);
    auto platz = [&](QWidget* w, int x, int y, int b, int h) {
        // Scales first and shifts afterwards, because randX and randY are already scaled.
        w->setGeometry(mass.Rechteck(x, y, b, h).translated(randX, randY));
    };

    StaticText1 = NeuesLabel(this, QStringLiteral("Bitte warten ! "), 16, ToQColor(clMaroon));
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    platz(StaticText1, 0, 0, 393, 22);

    Label1 = NeuesLabel(this, QString(), 16, markierung);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platz(Label1, 0, 26, 393, 44);

    Label2 = NeuesLabel(this, QString(), 13, markierung);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platz(Label2, 0, 74, 393, 20);

    LEDMeter1 = new TLEDMeter(this);
    platz(LEDMeter1, (393 - 381) / 2, 139 - 16 - 4, 381, 16);
    LEDMeter1->SetNumDigits(42);
    LEDMeter1->SetMin(0);
    LEDMeter1->SetMax(100);
    LEDMeter1->SetSection3Value(80);
    LEDMeter1->SetSection2Value(60);
    LEDMeter1->SetBevelStyle(TBevelCut::bvLowered);
    LEDMeter1->Colors()->SetSection1(clLime);
    LEDMeter1->Colors()->SetSection2(clYellow);
    LEDMeter1->Colors()->SetSection3(clRed);
    LEDMeter1->SetLEDContrast(6);
}

void TIDoFenster::SetText(std::string_view text) { Label1->setText(AnzeigeText(text)); }

// Stores the text without touching the label, so items replaced between two paints cost no
// conversion or layout. An unchanged text that is already shown does nothing.
void TIDoFenster::SetItem(std::string_view text) {
    if (itemNeu_ || item_ != text) {
        item_.assign(text);
        itemNeu_ = true;
    }
}

void TIDoFenster::FormActivate() {
    LEDMeter1->SetMin(0);
    LEDMeter1->SetMax(100);
    LEDMeter1->SetPosition(0);
}

void TIDoFenster::_Update() {
    const int p = LEDMeter1->Position();
    LEDMeter1->SetPosition(p < LEDMeter1->Max() ? p + 1 : 0);
    // The first step after construction paints at once, since gezeichnetMs_ is still -1. Steps at
    // 0, 10, 20 and 30 ms then paint at 0 and 30.
    if (isVisible() && (gezeichnetMs_ < 0 || GrobeUhrMs() - gezeichnetMs_ >= kZeichenAbstandMs))
        Zeichne();
}

void TIDoFenster::Zeichne() {
    if (itemNeu_) {
        Label2->setText(AnzeigeText(item_));
        itemNeu_ = false;
    }
    // Paints immediately: a caller busy in its loop does not return to the event loop, which
    // update() would need. The time is taken afterwards, so the pause counts from the end of
    // painting.
    repaint();
    gezeichnetMs_ = GrobeUhrMs();
}

void TIDoFenster::showEvent(QShowEvent* e) {
    QFrame::showEvent(e);
    if (e->spontaneous()) return;
    FormActivate();
    // An item set while the window was hidden has to be in the label before the first paint.
    if (itemNeu_) {
        Label2->setText(AnzeigeText(item_));
        itemNeu_ = false;
    }
    MitteAuf(this, parentWidget() ? parentWidget()->window()->frameGeometry() : Bildschirm(this));
    for (TMeldung1* note : Sichtbare<TMeldung1>()) WeicheAus(this, note);
}

}  // namespace px
