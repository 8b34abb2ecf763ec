#include "foundation/fontmass.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace px {

namespace {

// The mean width of the letters, as the old platform measured its dialog
// base units: the same sample in both fonts compares their shapes, not
// just their point sizes.
constexpr const char* kBuchstaben = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

int Runde(double v) { return static_cast<int>(std::lround(v)); }

// Keeps a form at its design size scaled by its font, or larger where its
// layout needs more.
class TFormGroesse : public QObject {
public:
    TFormGroesse(QWidget* form, int breite, int hoehe)
        : QObject(form), form_(form), breite_(breite), hoehe_(hoehe) {
        form->installEventFilter(this);
        Anpassen();
    }

    void Setze(int breite, int hoehe) {
        breite_ = breite;
        hoehe_ = hoehe;
        Anpassen();
    }

private:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == form_ && !anpassend_) {
            switch (e->type()) {
            case QEvent::Show:
            case QEvent::LayoutRequest:
            case QEvent::FontChange:
            case QEvent::StyleChange: Anpassen(); break;
            default: break;
            }
        }
        return false;
    }

    void Anpassen() {
        if (!form_) return;
        anpassend_ = true;
        QSize groesse = TFontMass(form_).Groesse(breite_, hoehe_);
        if (QLayout* l = form_->layout()) {
            groesse = groesse.expandedTo(l->totalMinimumSize());
            // Wrapped texts need their lines' height at the width taken.
            if (l->hasHeightForWidth())
                groesse.setHeight(std::max(groesse.height(), l->totalHeightForWidth(groesse.width())));
        }
        if (form_->size() != groesse || form_->minimumSize() != groesse ||
            form_->maximumSize() != groesse)
            form_->setFixedSize(groesse);
        anpassend_ = false;
    }

    QPointer<QWidget> form_;
    int breite_, hoehe_;
    bool anpassend_ = false;
};

}  // namespace

TFontMass::TFontMass(const QFont& font) {
    const QFontMetricsF fm(font);
    const QString probe = QString::fromLatin1(kBuchstaben);
    const double breite = fm.horizontalAdvance(probe) / probe.size();
    if (breite > 0) fx_ = breite / kDesignZeichenBreite;
    if (fm.height() > 0) fy_ = fm.height() / kDesignZeilenHoehe;
}

TFontMass::TFontMass(const QWidget* w) : TFontMass(w ? w->font() : QApplication::font()) {}

int TFontMass::X(int designPixel) const { return Runde(designPixel * fx_); }

int TFontMass::Y(int designPixel) const { return Runde(designPixel * fy_); }

void SetzeFormGroesse(QWidget* form, int breite, int hoehe) {
    if (!form) return;
    // Not findChild: without a meta-object of its own, TFormGroesse would
    // match the form's first child of any kind.
    for (QObject* kind : form->children())
        if (auto* da = dynamic_cast<TFormGroesse*>(kind)) {
            da->Setze(breite, hoehe);
            return;
        }
    new TFormGroesse(form, breite, hoehe);
}

QFont DesignPixelFont(int pixel, bool fett) {
    QFont f = QApplication::font();
    f.setBold(fett);
    f.setPixelSize(std::max(1, TFontMass(QApplication::font()).Y(pixel)));
    return f;
}

}  // namespace px
