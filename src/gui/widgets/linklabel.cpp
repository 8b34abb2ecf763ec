/*
 * Turns a left press and release on a label into a call of the virtual Click. The base emits
 * clicked(); the derived labels then build a target from their stored text and open it through the
 * desktop, or show the target's error message.
 */
#include "widgets/linklabel.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QUrl>

#include "foundation/programm.h"
#include "widgets/linklabellogic.h"

namespace px {

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) {
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(p);
}

void TLinkLabel::Click() { emit clicked(); }

void TLinkLabel::ZeigeFehler(const QString& text) {
    QMessageBox::critical(this, QString::fromUtf8(kAnwendungsTitel), text);
}

void TLinkLabel::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* e) {
    // The release must lie inside the label, so dragging off it cancels the click.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (click) Click();
}

void TUrlLabel::Click() {
    // The signal goes first, so a directly connected slot can still change the address.
    TLinkLabel::Click();
    TLinkZiel z = UrlZiel(url_.toStdString());
    if (!z.ok) {
        ZeigeFehler(QString::fromStdString(z.fehler));
        return;
    }
    // Completes input without a scheme, such as a bare host name.
    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(z.adresse)));
}

void TEmaillabel::Click() {
    TLinkLabel::Click();
    TLinkZiel z = MailZiel(recipient_.toStdString(), subject_.toStdString());
    if (!z.ok) {
        ZeigeFehler(QString::fromStdString(z.fehler));
        return;
    }
    // MailZiel has already percent-encoded the address, so it is parsed as encoded text.
    QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(z.adresse), QUrl::StrictMode));
}

}  // namespace px
