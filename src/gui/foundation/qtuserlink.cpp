/*
 * Blocks user input while work runs in the GUI thread, yet lets Escape request an abort. A
 * TQtUserLink holds a TWorkGuard for its whole life; the outermost guard installs one filter on
 * the application, and nested guards share it through a counter. Step and Abbruch poll, the poll
 * runs pending events through the filter, and the flag it sets is read back by Aborted. The work
 * must therefore keep polling and ask for the abort itself.
 */
#include "foundation/qtuserlink.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "foundation/grobuhr.h"
#include "foundation/messageboxes.h"
#include "foundation/waitwindows.h"

namespace px {

namespace {

constexpr qint64 kPollAbstandMs = 30;

class TEscapeFilter : public QObject {
public:
    TEscapeFilter() : startModal_(QApplication::activeModalWidget()) {}

    bool aborted = false;

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
                if (Erlaubt(ziel)) return false;
                if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) aborted = true;
                return true;
            case QEvent::ShortcutOverride:
                // Claimed here, so no shortcut fires; the key press follows and is swallowed.
                if (Erlaubt(ziel)) return false;
                e->accept();
                return true;
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::Drop:
                return !Erlaubt(ziel);
            // Only spontaneous closes, which come from the window system, are stopped; the
            // program's own close() passes.
            case QEvent::Close:
                // Closing a window from outside would pull it from under the work.
                if (!e->spontaneous() || Erlaubt(ziel)) return false;
                e->ignore();
                return true;
            default:
                return false;
        }
    }

private:
    // Input may reach a modal window that was opened during the work.
    bool Erlaubt(QObject* ziel) const {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog already open when the work began stays blocked like the other windows; only a
        // newer one gets input.
        if (!modal || modal == startModal_) return false;
        if (auto* w = qobject_cast<QWidget*>(ziel)) return w->window() == modal;
        // Native input reaches the QWindow before the widget, so both must match or the message
        // box would stay deaf.
        if (auto* win = qobject_cast<QWindow*>(ziel)) return modal->windowHandle() == win;
        return false;
    }

    // Turns null when that dialog is destroyed, so a later window at the same address is not
    // mistaken for it.
    QPointer<QWidget> startModal_;
};

int gTiefe = 0;
TEscapeFilter* gFilter = nullptr;

}  // namespace

TWorkGuard::TWorkGuard() {
    if (gTiefe++ > 0) return;
    gFilter = new TEscapeFilter;
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(gFilter);
}

TWorkGuard::~TWorkGuard() {
    if (--gTiefe > 0) return;
    // Input that arrived during the work is still swallowed here, so a late
    // Escape does not act on the next window.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    delete gFilter;   // removes itself from the application
    gFilter = nullptr;
}

bool TWorkGuard::Active() { return gTiefe > 0; }

// The flag is not reset between nested guards: Escape during an inner one still counts for the
// outer work.
bool TWorkGuard::Aborted() { return gFilter && gFilter->aborted; }

TEventPoll::TEventPoll() : letzterMs_(GrobeUhrMs()) {}

void TEventPoll::Poll() {
    if (GrobeUhrMs() - letzterMs_ < kPollAbstandMs) return;
    QCoreApplication::processEvents();
    // Read again, because handling the events may take long: the next 30 ms count from their end.
    letzterMs_ = GrobeUhrMs();
}

TQtUserLink::TQtUserLink(TIDoFenster* fenster) : fenster_(fenster) {}

void TQtUserLink::Step() {
    if (fenster_) fenster_->_Update();
    poll_.Poll();
}

void TQtUserLink::SetItem(std::string_view text) {
    if (fenster_) fenster_->SetItem(text);
}

bool TQtUserLink::Abbruch() {
    poll_.Poll();
    return TWorkGuard::Aborted();
}

void TQtUserLink::Meldung(std::string_view text) { FehlerBox(text); }

bool TQtUserLink::Frage(std::string_view text) { return FrageBox(text); }

}  // namespace px
