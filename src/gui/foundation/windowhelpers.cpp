/*
 * Gives forms the mouse position relative to a control, centring, a show that waits until the
 * window can be painted, and a Tab order derived from layouts. The Tab order is collected by two
 * functions that call each other, one for widgets and one for layouts, walking depth first.
 * Widgets the walk does not reach are then appended from the existing focus chain.
 */
#include "foundation/windowhelpers.h"

#include <QApplication>
#include <QCursor>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <tuple>
#include <vector>

#include "foundation/colorconv.h"
#include "foundation/datetime.h"
#include "foundation/qtcolors.h"

namespace px {

namespace {

// Fills p only on success; MausX and MausY turn a failure into 0.
bool MausPunkt(const QWidget* control, QPoint& p) {
    if (!control || QGuiApplication::screens().isEmpty()) return false;
    p = control->mapFromGlobal(QCursor::pos());
    return true;
}

void SammleFokus(QLayout* layout, QList<QWidget*>& liste);

// Any focus at all: a radio button without the tab stop now may hold it later.
bool NimmtFokus(const QWidget* w) { return w->focusPolicy() != Qt::NoFocus; }

// The widget comes before the contents of its own layout. Children placed without a layout are
// left to the second pass in TabFolgeNachLayout.
void SammleFokus(QWidget* w, QList<QWidget*>& liste) {
    if (NimmtFokus(w)) liste << w;
    if (QLayout* eigenes = w->layout()) SammleFokus(eigenes, liste);
}

void SammleFokus(QLayout* layout, QList<QWidget*>& liste) {
    struct Eintrag {
        int zeile, spalte, index;
        QLayoutItem* item;
    };
    std::vector<Eintrag> eintraege;
    auto* raster = qobject_cast<QGridLayout*>(layout);
    auto* box = qobject_cast<QBoxLayout*>(layout);
    const bool rueckwaerts = box && (box->direction() == QBoxLayout::RightToLeft ||
                                     box->direction() == QBoxLayout::BottomToTop);
    for (int i = 0; i < layout->count(); ++i) {
        // Items of a box layout share row 0 and use their index as column, negated for a backward
        // direction: three items get 0, -1, -2, so the last one added sorts first. A grid
        // overwrites both with the item's first cell.
        int zeile = 0, spalte = rueckwaerts ? -i : i, zs = 1, ss = 1;
        if (raster) raster->getItemPosition(i, &zeile, &spalte, &zs, &ss);
        eintraege.push_back({zeile, spalte, i, layout->itemAt(i)});
    }
    // The index settles ties between items in one cell; std::sort alone would not keep their
    // order.
    std::sort(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) {
        return std::tie(a.zeile, a.spalte, a.index) < std::tie(b.zeile, b.spalte, b.index);
    });
    // Spacers have neither widget nor layout and drop out here.
    for (const Eintrag& e : eintraege) {
        if (QWidget* w = e.item->widget())
            SammleFokus(w, liste);
        else if (QLayout* l = e.item->layout())
            SammleFokus(l, liste);
    }
}

}  // namespace

int MausX(const QWidget* control) {
    QPoint p;
    return MausPunkt(control, p) ? p.x() : 0;
}

int MausY(const QWidget* control) {
    QPoint p;
    return MausPunkt(control, p) ? p.y() : 0;
}

bool MausInRect(const QWidget* control, int x1, int y1, int x2, int y2) {
    const int x = MausX(control), y = MausY(control);
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

void CenterForm(QWidget* form) {
    if (!form) return;
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->geometry();
    // move() sets the outer corner including the window frame, so the size has to include the
    // frame too.
    const QSize size = form->frameGeometry().size();
    form->move(s.x() + (s.width() - size.width()) / 2, s.y() + (s.height() - size.height()) / 2);
    if (form->isVisible()) form->repaint();
}

void CenterOnOwner(QWidget* form) {
    if (!form) return;
    const QWidget* besitzer = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    if (!besitzer || !besitzer->isVisible()) {
        CenterForm(form);
        return;
    }
    const QRect b = besitzer->frameGeometry();
    const QSize size = form->frameGeometry().size();
    form->move(b.x() + (b.width() - size.width()) / 2, b.y() + (b.height() - size.height()) / 2);
}

void ZeigeSofort(QWidget* window) {
    if (!window) return;
    window->show();
    window->raise();
    QElapsedTimer uhr;
    uhr.start();
    // Exposure arrives as an event, so events must be processed while waiting. User input is held
    // back, so that no click or key acts on a form before the work starts. After the time limit
    // the window is repainted regardless.
    while (uhr.elapsed() < 500) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const QWindow* handle = window->windowHandle();
        if (!handle || handle->isExposed()) break;
        QThread::msleep(2);
    }
    window->repaint();
}

void TabFolgeNachLayout(QWidget* form) {
    if (!form || !form->layout()) return;
    QList<QWidget*> folge;
    SammleFokus(form->layout(), folge);
    // The rest in its present order, after the laid-out widgets; the parts
    // of a control (a spin box's edit) stay with it.
    auto schonDa = [&folge, form](QWidget* w) {
        // Climbs from the widget towards the form: the edit inside a spin box finds the spin box
        // in the list and so counts as placed.
        for (QWidget* p = w; p && p != form; p = p->parentWidget())
            if (folge.contains(p)) return true;
        return false;
    };
    QWidget* w = form->nextInFocusChain();
    // The focus chain is a ring that normally leads back to the form; the counter ends the loop if
    // it does not.
    for (int schutz = 0; w && w != form && schutz < 100000; ++schutz, w = w->nextInFocusChain())
        if (NimmtFokus(w) && form->isAncestorOf(w) && !schonDa(w)) folge << w;
    // Each call links one pair, so the pairs must run from front to back. With fewer than two
    // widgets nothing changes.
    for (qsizetype i = 0; i + 1 < folge.size(); ++i) QWidget::setTabOrder(folge[i], folge[i + 1]);
}

void PeekMsg() { QCoreApplication::processEvents(); }

void InstallGuiHooks() {
    SetBeepHook([](int) { QApplication::beep(); });
    SetSystemColorHook(&PaletteSystemColor);
}

}  // namespace px
