// Tab into a radio group lands on its checked item, whatever is checked and
// whenever, and the group keeps its place in the Tab order of a form laid
// out by TabFolgeNachLayout. (Every dialog of the program is walked for the
// same rule in test_dialogbreiten.)
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "foundation/formbau.h"
#include "foundation/windowhelpers.h"

using namespace px;

namespace {

const char* const kBreiten[] = {" 1 min", " 2 min", " 5 min", "10 min"};

// An edit, a group of four widths in two columns, an edit; the buttons are
// made before the edits, so their place in the Tab order is the layout's.
struct TFormular {
    QWidget fenster;
    QGroupBox* box;
    QButtonGroup* gruppe;
    QLineEdit* vor;
    QLineEdit* nach;

    TFormular() {
        box = new QGroupBox(QStringLiteral("Intervallbreite"), &fenster);
        gruppe = Knopfgruppe(box, kBreiten, 4, 2);
        vor = new QLineEdit(&fenster);
        nach = new QLineEdit(&fenster);
        auto* spalte = new QVBoxLayout(&fenster);
        spalte->addWidget(vor);
        spalte->addWidget(box);
        spalte->addWidget(nach);
        TabFolgeNachLayout(&fenster);
    }

    bool Zeige() {
        fenster.show();
        QApplication::setActiveWindow(&fenster);
        return QTest::qWaitForWindowActive(&fenster);
    }

    // The focus after Tab from the edit above, or Shift+Tab from the one below.
    QWidget* Hinein(bool vonUnten) {
        QLineEdit* start = vonUnten ? nach : vor;
        start->setFocus(Qt::OtherFocusReason);
        if (vonUnten)
            QTest::keyClick(start, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(start, Qt::Key_Tab);
        return QApplication::focusWidget();
    }

    QWidget* Knopf(int i) const { return gruppe->button(i); }
};

}  // namespace

class TestKnopfgruppe : public QObject {
    Q_OBJECT

private slots:
    // Where Tab and Shift+Tab enter the group: the checked item; with none
    // checked, or it disabled, the first item that can take the focus. From
    // there Tab leaves the group.
    void tabEntersAtTheCheckedItem_data() {
        QTest::addColumn<int>("gewaehlt");
        QTest::addColumn<int>("gesperrt");
        QTest::addColumn<int>("ziel");
        QTest::newRow("checked item of the second column") << 3 << -1 << 3;
        QTest::newRow("checked item below the first") << 1 << -1 << 1;
        QTest::newRow("none checked") << -1 << -1 << 0;
        QTest::newRow("none checked, the first disabled") << -1 << 0 << 1;
        QTest::newRow("the checked item disabled") << 2 << 2 << 0;
    }

    void tabEntersAtTheCheckedItem() {
        QFETCH(int, gewaehlt);
        QFETCH(int, gesperrt);
        QFETCH(int, ziel);
        TFormular f;
        WaehleIndex(f.gruppe, gewaehlt);
        if (gesperrt >= 0) f.gruppe->button(gesperrt)->setEnabled(false);
        QVERIFY(f.Zeige());
        for (const bool vonUnten : {false, true}) {
            QCOMPARE(f.Hinein(vonUnten), f.Knopf(ziel));
            QTest::keyClick(QApplication::focusWidget(), vonUnten ? Qt::Key_Backtab : Qt::Key_Tab,
                            vonUnten ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(vonUnten ? f.vor : f.nach));
        }
    }

    // The stop moves with the check, also one made by the program while the
    // focus is elsewhere; an item pressed and left without a click, which
    // takes the focus unchecked, does not keep it.
    void theStopFollowsTheCheck() {
        TFormular f;
        SetzeIndex(f.gruppe, 2);
        QVERIFY(f.Zeige());
        QCOMPARE(f.Hinein(false), f.Knopf(2));

        SetzeIndex(f.gruppe, 1);
        QCOMPARE(f.Hinein(false), f.Knopf(1));
        QCOMPARE(f.Hinein(true), f.Knopf(1));

        // The arrow keys check the item they move to: the one beside it.
        QTest::keyClick(f.Knopf(1), Qt::Key_Right);
        QCOMPARE(f.gruppe->checkedId(), 3);
        QCOMPARE(f.Hinein(false), f.Knopf(3));

        QTest::mousePress(f.Knopf(0), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), f.Knopf(0));
        QTest::mouseRelease(&f.fenster, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(f.gruppe->checkedId(), 3);
        QCOMPARE(f.Hinein(true), f.Knopf(3));
    }

    // Buttons made before the rest of the form still follow the layout in the
    // Tab order when the stop passes to one of them after the layout was set.
    void theGroupKeepsItsPlaceInTheTabOrder() {
        TFormular f;
        SetzeIndex(f.gruppe, 0);
        QVERIFY(f.Zeige());
        SetzeIndex(f.gruppe, 3);
        QCOMPARE(f.Hinein(false), f.Knopf(3));
        QTest::keyClick(f.Knopf(3), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.nach));
    }
};

QTEST_MAIN(TestKnopfgruppe)
#include "test_knopfgruppe.moc"
