// The walk through every window of the program that checks its texts are
// shown whole and that Tab enters each radio group at its checked item
// (test_dialogbreiten.cpp). A tool adds its windows in a file of
// its own under dialogbreiten/ with one TFensterRegistrierung: the windows
// opened the program's way with the titles that appear, the fixture files
// they need in the program directory, and its forms for the check at other
// font sizes.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <utility>
#include <vector>

#include "menuhelfer.h"
#include "shell/mainform.h"

// What is cut in a window's texts, one line each; empty when all show whole.
QStringList Abgeschnitten(QWidget* fenster);
// The radio groups of the window that Tab or Shift+Tab enters at another
// item than the checked one, one line each; empty when all are entered at it.
QStringList TabNebenWahl(QWidget* fenster);
// The title the window system shows for w.
QString SichtbarerTitel(const QWidget* w);
// Class and object name, for messages.
QString Name(const QWidget* w);

// ---------------------------------------------------------------------------
// The walk: every modal window that shows is checked, then handed to the
// step for its kind or closed.

class TRundgang : public QObject {
public:
    struct TGesehen {
        QString titel, sichtbar;
        QStringList fehler;
        QStringList tab;   // only when tabPruefen is set
    };

    TRundgang() {
        uhr_.setInterval(5);
        connect(&uhr_, &QTimer::timeout, this, &TRundgang::Pruefe);
        uhr_.start();
    }

    // Checks a window now (one the test holds itself).
    void Sieh(QWidget* fenster) {
        if (fenster->isVisible()) QCoreApplication::processEvents();
        gesehen.push_back({fenster->windowTitle(), SichtbarerTitel(fenster), Abgeschnitten(fenster),
                           tabPruefen ? TabNebenWahl(fenster) : QStringList()});
        if (!tabPruefen) Bild(fenster);
    }

    // Steps for windows of a kind, first come first served; a window without
    // one is closed (a message box with its default button).
    template <class T>
    void Bei(std::function<void(T*)> schritt) {
        schritte_.push_back([schritt](QWidget* w) {
            auto* t = qobject_cast<T*>(w);
            if (t) schritt(t);
            return t != nullptr;
        });
    }

    std::vector<TGesehen> gesehen;
    // Also try Tab into every radio group of every window seen.
    bool tabPruefen = false;

private:
    void Pruefe() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->property(kMarke).toBool()) return;
        w->setProperty(kMarke, true);
        w->installEventFilter(this);
        Sieh(w);
        // Outside the timer's slot: a step may open the next modal window,
        // and a timer does not fire again while its slot runs.
        QTimer::singleShot(0, w, [this, w] {
            for (auto it = schritte_.begin(); it != schritte_.end(); ++it) {
                auto schritt = *it;
                if (schritt(w)) {
                    schritte_.erase(it);
                    break;
                }
            }
            Schliesse(w);
        });
    }

    // A window shown again (the statistics window is reused) is new to the walk.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide) o->setProperty(kMarke, false);
        return false;
    }

    static void Schliesse(QWidget* w) {
        if (!w->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            QAbstractButton* k = box->defaultButton();
            if (!k && !box->buttons().isEmpty()) k = box->buttons().first();
            if (k) {
                k->click();
                return;
            }
        }
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }

    // A picture of every window for a look by eye.
    void Bild(QWidget* fenster) {
        QDir().mkpath(QStringLiteral(REGEN_ARTIFACT_DIR "/dialoge"));
        QString name = fenster->windowTitle().isEmpty() ? Name(fenster) : fenster->windowTitle();
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9äöüÄÖÜß]+")), QStringLiteral("_"));
        fenster->grab().save(QStringLiteral(REGEN_ARTIFACT_DIR "/dialoge/%1_%2.png")
                                 .arg(++bilder_, 2, 10, QLatin1Char('0'))
                                 .arg(name));
    }

    static constexpr const char* kMarke = "rundgangGesehen";
    QTimer uhr_;
    std::vector<std::function<bool(QWidget*)>> schritte_;
    static inline int bilder_ = 0;
};


struct TUmgebung {
    QString dir;   // program directory and data, with "/"
};

inline void Menue(px::TMainForm& form, const QStringList& pfad) {
    QAction* a = Befehl(form, pfad);
    QVERIFY2(a, qPrintable(pfad.join(QLatin1Char('>'))));
    a->trigger();
}

struct TFenster {
    const char* name;
    // Opens the window(s) the program's way while the walk looks on.
    std::function<void(TRundgang&, const TUmgebung&)> oeffne;
    // The titles of the windows seen, in order.
    QStringList titel;
};

// A tool's share of the walk.
struct TFensterGruppe {
    std::vector<TFenster> fenster;
    // Fixture files (full path) copied into the program directory under a name.
    std::vector<std::pair<QString, QString>> dateien;
    // Builds the tool's forms, filled with their longest texts, and hands each
    // shown to sieh; run under smaller and larger fonts.
    std::function<void(const std::function<void(QWidget&)>& sieh, const TUmgebung&)> formen;
};

inline std::vector<TFensterGruppe>& FensterGruppen() {
    static std::vector<TFensterGruppe> gruppen;
    return gruppen;
}

struct TFensterRegistrierung {
    explicit TFensterRegistrierung(TFensterGruppe g) { FensterGruppen().push_back(std::move(g)); }
};
