#include "foundation/windowhelpers.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "foundation/colorconv.h"
#include "foundation/datetime.h"
#include "foundation/qtcolors.h"

namespace px {

namespace {

bool MausPunkt(const QWidget* control, QPoint& p) {
    if (!control || QGuiApplication::screens().isEmpty()) return false;
    p = control->mapFromGlobal(QCursor::pos());
    return true;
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
    const QSize size = form->frameGeometry().size();
    form->move(s.x() + (s.width() - size.width()) / 2, s.y() + (s.height() - size.height()) / 2);
    if (form->isVisible()) form->repaint();
}

void ZeigeSofort(QWidget* window) {
    if (!window) return;
    window->show();
    window->raise();
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 500) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const QWindow* handle = window->windowHandle();
        if (!handle || handle->isExposed()) break;
        QThread::msleep(2);
    }
    window->repaint();
}

void PeekMsg() { QCoreApplication::processEvents(); }

void InstallGuiHooks() {
    SetBeepHook([](int) { QApplication::beep(); });
    SetSystemColorHook(&PaletteSystemColor);
}

}  // namespace px
