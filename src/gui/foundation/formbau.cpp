/*
 * Builds the controls that dialogs share: radio groups, line edits, captions and button rows. Both
 * ways of making a radio group fill a QButtonGroup with ids from 0 and then hand it to TabAufWahl,
 * which hangs a TTabWahl on it. From then on that object listens to the group's toggles and its
 * buttons' events and moves the tab stop. SetzeIndex and WaehleIndex work on the same ids and
 * reach it through the toggle signal.
 */
#include "foundation/formbau.h"

#include <QButtonGroup>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

namespace px {

namespace {

// Moves the group's tab stop to its checked button whenever the check, a
// button's state or the focus changes: Qt gives the stop to whichever
// button takes the focus, also to one pressed and left unchecked.
class TTabWahl : public QObject {
public:
    // The group owns this object as its QObject parent, so both go together. Buttons added to the
    // group later get no event filter.
    explicit TTabWahl(QButtonGroup* gruppe) : QObject(gruppe), gruppe_(gruppe) {
        connect(gruppe, &QButtonGroup::buttonToggled, this, [this] { Richte(); });
        for (QAbstractButton* k : gruppe->buttons()) k->installEventFilter(this);
        Richte();
    }

private:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusOut:
        case QEvent::EnabledChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent: Richte(); break;
        default: break;
        }
        // false lets the event go on to the button.
        return false;
    }

    static bool Erreichbar(const QAbstractButton* k) { return k->isEnabled() && !k->isHidden(); }

    void Richte() {
        const QList<QAbstractButton*> knoepfe = gruppe_->buttons();
        // Read from the buttons: a group made non-exclusive for a moment
        // does not keep its checked button.
        QAbstractButton* stopp = nullptr;
        for (QAbstractButton* k : knoepfe)
            if (k->isChecked() && Erreichbar(k)) stopp = k;
        // With no checked button in reach, the first enabled, unhidden one takes the stop. If
        // there is none, stopp stays null and the loop below takes TabFocus from the whole group.
        for (QAbstractButton* k : knoepfe)
            if (!stopp && Erreichbar(k)) stopp = k;
        for (QAbstractButton* k : knoepfe) {
            const Qt::FocusPolicy p = k->focusPolicy();
            // Just the TabFocus bit changes, so a button without the stop can still take the focus
            // by a click if its policy allowed that.
            const auto neu =
                static_cast<Qt::FocusPolicy>(k == stopp ? (p | Qt::TabFocus) : (p & ~Qt::TabFocus));
            if (neu != p) k->setFocusPolicy(neu);
        }
    }

    QButtonGroup* gruppe_;
};

}  // namespace

void TabAufWahl(QButtonGroup* gruppe) {
    if (!gruppe) return;
    // A second TTabWahl would repeat the work at each event, so a group that has one is left
    // alone.
    for (QObject* kind : gruppe->children())
        if (dynamic_cast<TTabWahl*>(kind)) return;
    new TTabWahl(gruppe);
}

QButtonGroup* Knopfgruppe(QObject* eltern, std::initializer_list<QAbstractButton*> knoepfe) {
    auto* gruppe = new QButtonGroup(eltern);
    int id = 0;
    for (QAbstractButton* k : knoepfe) gruppe->addButton(k, id++);
    TabAufWahl(gruppe);
    return gruppe;
}

QButtonGroup* Knopfgruppe(QGroupBox* box, const char* const* texte, int anzahl, int spalten) {
    auto* gruppe = new QButtonGroup(box);
    auto* raster = new QGridLayout(box);
    if (spalten < 1) spalten = 1;
    // Rounded up: 5 texts in 2 columns need 3 rows, so texts 0 to 2 fill column 0 and texts 3 and
    // 4 column 1.
    const int zeilen = (anzahl + spalten - 1) / spalten;
    for (int i = 0; i < anzahl; ++i) {
        auto* knopf = new QRadioButton(U(texte[i]), box);
        knopf->setObjectName(box->objectName() + QStringLiteral("_%1").arg(i));
        gruppe->addButton(knopf, i);
        raster->addWidget(knopf, i % zeilen, i / zeilen);
    }
    TabAufWahl(gruppe);
    return gruppe;
}

QButtonGroup* Knopfgruppe(QGroupBox* box, std::initializer_list<const char*> texte) {
    const std::vector<const char*> liste(texte);
    return Knopfgruppe(box, liste.data(), static_cast<int>(liste.size()), 1);
}

void SetzeIndex(QButtonGroup* gruppe, int index) {
    if (QAbstractButton* k = gruppe->button(index)) k->setChecked(true);
}

void WaehleIndex(QButtonGroup* gruppe, int index) {
    if (gruppe->button(index)) {
        SetzeIndex(gruppe, index);
        return;
    }
    QAbstractButton* gewaehlt = gruppe->checkedButton();
    if (!gewaehlt) return;
    // An exclusive group never lets its last checked button go.
    const bool exklusiv = gruppe->exclusive();
    gruppe->setExclusive(false);
    // This emits buttonToggled, at which a TTabWahl moves the stop to the first reachable button.
    gewaehlt->setChecked(false);
    gruppe->setExclusive(exklusiv);
}

QLineEdit* TextEdit(QWidget* parent, const char* name, int laenge) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (laenge > 0) e->setMaxLength(laenge);
    return e;
}

void OkAbbruch(QDialog* dialog, QPushButton*& ok, QPushButton*& abbruch) {
    ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    abbruch = new QPushButton(QStringLiteral("Abbruch"), dialog);
    abbruch->setObjectName(QStringLiteral("CancelButton"));
    // With autoDefault on, this button would become the default while it has the focus and take
    // Enter from OK.
    abbruch->setAutoDefault(false);
    QObject::connect(abbruch, &QPushButton::clicked, dialog, &QDialog::reject);
}

QHBoxLayout* KnopfZeile(std::initializer_list<QWidget*> knoepfe) {
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    for (QWidget* k : knoepfe) zeile->addWidget(k);
    return zeile;
}

QLabel* Beschriftung(const char* utf8, QWidget* parent, QWidget* buddy) {
    auto* l = new QLabel(U(utf8), parent);
    if (buddy) l->setBuddy(buddy);
    return l;
}

}  // namespace px
