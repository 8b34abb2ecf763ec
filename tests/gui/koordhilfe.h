// Coordinates typed into a form as a user on a German desktop types them,
// with the decimals the MD header holds, and the header fields they give.
#pragma once

#include <QByteArray>
#include <QLineEdit>
#include <QStringList>
#include <QtTest>

// Right 3500,125 and ground -12,25 with all their decimals; high 123456,78,
// longer than the header's eight columns, which hold it rounded to one
// decimal. Each edit's text is replaced by typing.
inline void TippeKoordinaten(QLineEdit* x, QLineEdit* y, QLineEdit* z) {
    const auto tippe = [](QLineEdit* e, const char* text) {
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(text));
    };
    tippe(x, "3500,125");
    tippe(y, "123456,78");
    tippe(z, "-12,25");
}

// What the three edits show then: nothing cut, the decimals filled up.
inline QStringList GetippteTexte() {
    return {QStringLiteral("3500,125"), QStringLiteral("123456,780"), QStringLiteral("-12,25")};
}

inline QStringList Texte(const QLineEdit* x, const QLineEdit* y, const QLineEdit* z) {
    return {x->text(), y->text(), z->text()};
}

// Columns 51-79 of an MD file's first line: X, Y, the system's code, Z.
inline QByteArray KoordinatenImKopf(const QByteArray& md) {
    return md.left(md.indexOf('\r')).mid(50);
}

// Those columns for the typed coordinates.
inline QByteArray GetippteKoordinaten(const char* system) {
    return "3500.125 123456.8 " + QByteArray(system) + "  -12.25";
}
