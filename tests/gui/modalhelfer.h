// Answers the modal windows that a command under test opens, so a test never
// waits for a hand on the keyboard. Each expected window gets one step; a
// modal window nobody expected is recorded and closed.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <functional>

class TModalHelfer : public QObject {
public:
    struct TBox {
        QString titel, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    TModalHelfer() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, &TModalHelfer::Pruefe);
        timer_.start();
    }

    // The next modal window is a message box: note it and press the button.
    TModalHelfer& Box(QMessageBox::StandardButton knopf) {
        schritte_.push_back([this, knopf](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) {
                Unerwartet(w);
                return;
            }
            boxen.push_back({box->windowTitle(), box->text(), box->icon()});
            if (QAbstractButton* b = box->button(knopf))
                b->click();
            else
                Unerwartet(w);
        });
        return *this;
    }

    // The next modal window is handed to f.
    TModalHelfer& Dann(std::function<void(QWidget*)> f) {
        schritte_.push_back(std::move(f));
        return *this;
    }

    std::size_t Offen() const { return schritte_.size(); }

    std::vector<TBox> boxen;
    QStringList unerwartet;   // titles of windows nobody expected

private:
    // A window counts once per showing; a dialog shown again is a new step.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide) o->setProperty(kMarke, false);
        return false;
    }

    void Pruefe() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->property(kMarke).toBool()) return;
        w->setProperty(kMarke, true);
        w->installEventFilter(this);
        if (schritte_.empty()) {
            Unerwartet(w);
            return;
        }
        auto f = std::move(schritte_.front());
        schritte_.pop_front();
        f(w);
    }

    void Unerwartet(QWidget* w) {
        unerwartet << w->windowTitle() +
                          (qobject_cast<QMessageBox*>(w)
                               ? QStringLiteral(": ") + static_cast<QMessageBox*>(w)->text()
                               : QString());
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }

    static constexpr const char* kMarke = "modalHelferGesehen";
    QTimer timer_;
    std::deque<std::function<void(QWidget*)>> schritte_;
};
