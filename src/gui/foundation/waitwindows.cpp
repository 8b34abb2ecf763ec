#include "foundation/waitwindows.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/ansi.h"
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
    f->setAttribute(Qt::WA_ShowWithoutActivating);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setLineWidth(kRahmen);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, hintergrund);
    pal.setColor(QPalette::WindowText, Qt::black);
    f->setPalette(pal);
    f->setAutoFillBackground(true);
}

QLabel* NeuesLabel(QWidget* parent, const QString& text, int pixel, const QColor& farbe) {
    auto* label = new QLabel(text, parent);
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPixelSize(pixel);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, farbe);
    label->setPalette(pal);
    return label;
}

void MitteAuf(QWidget* w, const QRect& ziel) {
    if (ziel.isValid())
        w->move(ziel.x() + (ziel.width() - w->width()) / 2, ziel.y() + (ziel.height() - w->height()) / 2);
}

QRect Bildschirm(QWidget* w) {
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect();
}

}  // namespace

TMeldung1::TMeldung1(QWidget* owner) : QFrame(owner) {
    const QColor gelb = ToQColor(clYellow);
    RichteFensterEin(this, ToQColor(clHighlight));
    StaticText1 = NeuesLabel(this, QStringLiteral("Bitte warten !"), 16, gelb);
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1 = NeuesLabel(this, QString(), 15, gelb);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(6);
    layout->addWidget(StaticText1);
    layout->addWidget(Label1, 1);
    SetText({});
}

void TMeldung1::SetText(std::string_view text) {
    Label1->setText(AnzeigeText(text));
    const QSize inhalt = sizeHint();
    setFixedSize(std::clamp(inhalt.width(), 300, 800), std::min(inhalt.height(), 200));
}

void TMeldung1::showEvent(QShowEvent* e) {
    QFrame::showEvent(e);
    if (!e->spontaneous()) MitteAuf(this, Bildschirm(this));
}

TIDoFenster::TIDoFenster(QWidget* owner) : QFrame(owner) {
    const QColor markierung = ToQColor(clHighlight);
    RichteFensterEin(this, ToQColor(clInfoBk));

    // 393 x 139 client pixels inside a border of 15.
    constexpr int rand = 15 + kRahmen;
    constexpr int breite = 393, hoehe = 139;
    setFixedSize(breite + 2 * rand, hoehe + 2 * rand);

    StaticText1 = NeuesLabel(this, QStringLiteral("Bitte warten ! "), 16, ToQColor(clMaroon));
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText1->setGeometry(rand, rand, breite, 22);

    Label1 = NeuesLabel(this, QString(), 16, markierung);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(rand, rand + 26, breite, 44);

    Label2 = NeuesLabel(this, QString(), 13, markierung);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(rand, rand + 74, breite, 20);

    LEDMeter1 = new TLEDMeter(this);
    LEDMeter1->setGeometry(rand + (breite - 381) / 2, rand + hoehe - 16 - 4, 381, 16);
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
    if (isVisible() && (gezeichnetMs_ < 0 || GrobeUhrMs() - gezeichnetMs_ >= kZeichenAbstandMs))
        Zeichne();
}

void TIDoFenster::Zeichne() {
    if (itemNeu_) {
        Label2->setText(AnzeigeText(item_));
        itemNeu_ = false;
    }
    repaint();
    gezeichnetMs_ = GrobeUhrMs();
}

void TIDoFenster::showEvent(QShowEvent* e) {
    QFrame::showEvent(e);
    if (e->spontaneous()) return;
    FormActivate();
    if (itemNeu_) {
        Label2->setText(AnzeigeText(item_));
        itemNeu_ = false;
    }
    MitteAuf(this, parentWidget() ? parentWidget()->window()->frameGeometry() : Bildschirm(this));
}

}  // namespace px
