// The design size of a fixed-size form, set once its children exist and set
// again: the form takes the new size and nothing else is touched.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include "foundation/fontmass.h"

using namespace px;

class TestFontMass : public QObject {
    Q_OBJECT

private slots:
    void sizeSetAfterTheChildrenAndAgain() {
        QDialog form;
        auto* label = new QLabel(QStringLiteral("Quelle:"), &form);
        auto* spalte = new QVBoxLayout(&form);
        spalte->addWidget(label);
        SetzeFormGroesse(&form, 300, 100);
        QCOMPARE(form.size(), TFontMass(&form).Groesse(300, 100));
        SetzeFormGroesse(&form, 400, 120);
        QCOMPARE(form.size(), TFontMass(&form).Groesse(400, 120));
        QCOMPARE(label->text(), QStringLiteral("Quelle:"));
    }
};

QTEST_MAIN(TestFontMass)
#include "test_fontmass.moc"
