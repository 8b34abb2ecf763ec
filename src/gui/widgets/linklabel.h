// Labels in blue underlined text that open a web address or a new mail
// message when clicked.
#pragma once

#include <QLabel>

namespace px {

class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    // A left press and release on the label: emits clicked().
    virtual void Click();
    // Shows a message of a click that could not go anywhere.
    void ZeigeFehler(const QString& text);
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool pressed_ = false;
};

class TUrlLabel : public TLinkLabel {
    Q_OBJECT
public:
    using TLinkLabel::TLinkLabel;
    QString URL() const { return url_; }
    void SetURL(const QString& url) { url_ = url; }

protected:
    void Click() override;

private:
    QString url_;
};

class TEmaillabel : public TLinkLabel {
    Q_OBJECT
public:
    using TLinkLabel::TLinkLabel;
    QString Recipient() const { return recipient_; }
    void SetRecipient(const QString& r) { recipient_ = r; }
    QString Subject() const { return subject_; }
    void SetSubject(const QString& s) { subject_ = s; }

protected:
    void Click() override;

private:
    QString recipient_;
    QString subject_;
};

}  // namespace px
