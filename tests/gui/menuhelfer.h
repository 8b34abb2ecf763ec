// Reaching the main window's commands as the user does: through the menu by
// the captions of its path, and once a started program's main window shows.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "shell/mainform.h"

// The menu item at the end of the captions' path ("&Datei", "Datei &kopieren"),
// nullptr when there is none.
inline QAction* Befehl(QMainWindow& form, const QStringList& pfad) {
    QList<QAction*> actions = form.menuBar()->actions();
    for (qsizetype i = 0; i < pfad.size(); ++i) {
        QAction* treffer = nullptr;
        for (QAction* a : actions)
            if (a->text() == pfad[i]) treffer = a;
        if (!treffer) return nullptr;
        if (i + 1 == pfad.size()) return treffer;
        QMenu* m = QMenu::menuInAction(treffer);
        if (!m) return nullptr;
        actions = m->actions();
    }
    return nullptr;
}

// The same with the path as one text, its captions joined by ">".
inline QAction* Befehl(QMainWindow& form, const QString& pfad) {
    return Befehl(form, pfad.split(QLatin1Char('>')));
}

// Runs f as soon as the main window of a running start is visible.
inline void SobaldHauptfenster(std::function<void(px::TMainForm&)> f) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, f] {
        if (!px::MainForm || !px::MainForm->isVisible()) return;
        t->stop();
        t->deleteLater();
        f(*px::MainForm);
    });
    t->start();
}
