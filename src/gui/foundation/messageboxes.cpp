/*
 * Shows the three kinds of modal box through one builder, Zeige, which returns once the user has
 * answered.
 */
#include "foundation/messageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "foundation/ansi.h"

namespace px {

namespace {

QMessageBox::StandardButton Zeige(QMessageBox::Icon icon, const QString& titel,
                                  std::string_view text, QWidget* parent, bool frage) {
    // With no active window either, the parent is null and the box stands as a window of its own.
    QMessageBox box(icon, titel, AnzeigeText(text), QMessageBox::NoButton,
                    parent ? parent : QApplication::activeWindow());
    if (frage) {
        // setText changes the caption alone, so exec still returns Yes or No.
        box.addButton(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
        box.addButton(QMessageBox::No)->setText(QStringLiteral("&Nein"));
        box.setDefaultButton(QMessageBox::Yes);
        // Escape and the window's close button count as "Nein", so FrageBox gives false for them.
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.addButton(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void FehlerBox(std::string_view text, QWidget* parent) {
    Zeige(QMessageBox::Critical, QStringLiteral("Fehler"), text, parent, false);
}

void InfoBox(std::string_view text, QWidget* parent) {
    Zeige(QMessageBox::Information, QStringLiteral("Information"), text, parent, false);
}

bool FrageBox(std::string_view text, QWidget* parent) {
    return Zeige(QMessageBox::Question, QStringLiteral("Bestätigen"), text, parent, true) ==
           QMessageBox::Yes;
}

}  // namespace px
