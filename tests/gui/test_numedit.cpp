// Number formats, the typing rules of the numeric edit, and the numeric and
// spin edits as the dialogs use them.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <memory>

#include "foundation/anzeigezahl.h"
#include "foundation/datetime.h"
#include "widgets/numedit.h"
#include "widgets/spinedit.h"

using namespace px;

// Checks number formatting and parsing, the keystroke rules of TNumEditModel without a widget, and
// TNumEdit and TNumSpinEdit under simulated keys, clicks and focus changes. For the table-driven
// tests a _data method lays out rows, and the method of the same name runs once per row. Beeps
// arrive through a hook in gBeeps, which init() clears before each run, so a test can demand an
// exact count. initTestCase must come first, as it installs the hook and the German default locale
// whose decimal comma the widget tests expect. The declaration here lets TNumberFormat serve as a
// column type.
Q_DECLARE_METATYPE(px::TNumberFormat)

namespace {

int gBeeps = 0;
void CountBeep(int) { ++gBeeps; }

// Any name other than "C" gives the German locale, so a mistyped name in a row would not be
// noticed here.
TNumLocale LocaleNamed(const QString& name) { return name == "C" ? kCLocale : kDeutschLocale; }

}  // namespace

class TestNumEdit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        SetBeepHook(&CountBeep);
    }
    void init() { gBeeps = 0; }

    void formatNumber_data();
    void formatNumber();
    void parseNumber_data();
    void parseNumber();
    void typing_data();
    void typing();
    void regroup_data();
    void regroup();
    void copyStripsThousands();

    void typedTextGivesValue();
    void pointTypedOrPasted();
    void enterOutOfRangeKeepsDialogOpen();
    void enterWithInvalidEntryHandler();
    void leavingOutOfRange();
    void leavingWithHalfTypedExponent();
    void pasteBeepsOnce();
    void liveRegroupingWhileTyping();
    void decimalsSetter();
    void limitsSetters();
    void firstClickSelectsAll();
    void colors();

    void spinEnterAndEscape_data();
    void spinEnterAndEscape();
    void spinClamping();
};

// ---- number formats -------------------------------------------------------

void TestNumEdit::formatNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<TNumberFormat>("format");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    const auto S = TNumberFormat::Standard, T = TNumberFormat::Thousands, Sc = TNumberFormat::Scientific,
               E = TNumberFormat::Engineering;
    // Decimals of -1 mean as many as the value needs; 0 or more sets an exact number, filled up
    // with zeros.
    QTest::newRow("zero") << 0.0 << S << -1 << "DE" << "0";
    QTest::newRow("zero two decimals") << 0.0 << S << 2 << "DE" << "0,00";
    QTest::newRow("fixed decimals") << 1.5 << S << 3 << "DE" << "1,500";
    QTest::newRow("free decimals") << 1.5 << S << -1 << "DE" << "1,5";
    QTest::newRow("no decimals rounds") << 1.5 << S << 0 << "DE" << "2";
    // This row tells the rounding rule apart: half to even would give 2 here, while 1.5 in the row
    // above becomes 2 under either rule.
    QTest::newRow("half rounds away from zero") << 2.5 << S << 0 << "DE" << "3";
    // 0.125 is exact in binary, so this is a true tie and must go up to 0,13.
    QTest::newRow("exact half of binary value") << 0.125 << S << 2 << "DE" << "0,13";
    // The sign has to be judged after rounding, or the result would read "-0,00".
    QTest::newRow("negative rounding to zero has no sign") << -0.001 << S << 2 << "DE" << "0,00";
    QTest::newRow("thousands german") << 1234567.891 << T << 2 << "DE" << "1.234.567,89";
    QTest::newRow("thousands C") << 1234567.891 << T << 2 << "C" << "1,234,567.89";
    QTest::newRow("thousands negative") << -1234.5 << T << -1 << "DE" << "-1.234,5";
    QTest::newRow("scientific") << 12345.678 << Sc << -1 << "DE" << "1,2345678E4";
    QTest::newRow("scientific negative exponent") << 0.000123 << Sc << 2 << "C" << "1.23E-4";
    QTest::newRow("scientific zero") << 0.0 << Sc << -1 << "DE" << "0E0";
    // Engineering exponents are multiples of three: 12345.678 is 12,345678 times 10 to the 3.
    QTest::newRow("engineering") << 12345.678 << E << -1 << "DE" << "12,345678E3";
    QTest::newRow("engineering negative") << -12345.678 << E << -1 << "DE" << "-12,345678E3";
    QTest::newRow("engineering below one") << 0.5 << E << -1 << "DE" << "0,5E0";
    // 0.00012 is 1.2E-4. Dividing -4 by 3 and truncating toward zero gives -1, hence E-3 and a
    // mantissa of 0,12; rounding down would have given 120E-6.
    QTest::newRow("engineering small truncates toward zero") << 0.00012 << E << -1 << "DE" << "0,12E-3";
    QTest::newRow("engineering zero") << 0.0 << E << 2 << "DE" << "0,00E0";
    QTest::newRow("decimals past 15 digits are zeros") << 123456789.5 << S << 10 << "DE"
                                                       << "123456789,5000000000";
    // The double sum is 0.30000000000000004. Limiting the output to 15 significant digits hides
    // the tail.
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << S << -1 << "DE" << "0,3";
    // Nine digits stand before the separator, which leaves six of the fifteen for the decimals.
    QTest::newRow("15 significant digits") << 123456789.123456789 << S << -1 << "DE" << "123456789,123457";
    QTest::newRow("huge falls back to exponent") << 1e20 << S << -1 << "DE" << "1E20";
    // Sixteen integer digits: the decimals stay behind a separator.
    QTest::newRow("decimals beyond 15 integer digits") << 1234567890123456.0 << S << 2 << "DE"
                                                       << "1234567890123456,00";
    // NaN is written as zero with the decimals asked for, not as a word.
    QTest::newRow("not finite") << std::numeric_limits<double>::quiet_NaN() << S << 2 << "DE" << "0,00";
}

void TestNumEdit::formatNumber() {
    // QFETCH looks a column up by name, so each variable must match the name and type given to
    // addColumn.
    QFETCH(double, value);
    QFETCH(TNumberFormat, format);
    QFETCH(int, decimals);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(FormatNumber(value, format, decimals, LocaleNamed(locale))), expected);
}

void TestNumEdit::parseNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    // In rows with valid set to false the value is a filler that parseNumber() does not compare.
    QTest::newRow("open exponent") << "12E" << "DE" << false << 0.0;
    QTest::newRow("open negative exponent") << "12E-" << "DE" << false << 0.0;
    QTest::newRow("thousands stripped") << "1.234,5" << "DE" << true << 1234.5;
    QTest::newRow("C locale") << "1,234.5" << "C" << true << 1234.5;
    // In the C locale the comma is the thousands separator. It is stripped wherever it stands, so
    // "1,5" reads as 15 and not as an error.
    QTest::newRow("wrong separator") << "1,5" << "C" << true << 15.0;
    QTest::newRow("empty is zero") << "" << "DE" << true << 0.0;
    QTest::newRow("lone minus is zero") << "-" << "DE" << true << 0.0;
    QTest::newRow("leading separator") << ",5" << "DE" << true << 0.5;
    QTest::newRow("exponent") << "1,5e3" << "DE" << true << 1500.0;
    QTest::newRow("blanks around") << " 12 " << "DE" << true << 12.0;
    QTest::newRow("letters") << "1x" << "DE" << false << 0.0;
    // Overflow and underflow differ: a number too large for a double is rejected, while one too
    // small for it, as in the next row, is accepted as 0.
    QTest::newRow("beyond a double") << "1E309" << "DE" << false << 0.0;
    QTest::newRow("below the smallest double") << "1E-400" << "DE" << true << 0.0;
}

void TestNumEdit::parseNumber() {
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(bool, valid);
    QFETCH(double, value);
    auto v = ParseNumber(text.toStdString(), LocaleNamed(locale));
    // QCOMPARE leaves the method on a mismatch, so the next line dereferences v only when it holds
    // a value.
    QCOMPARE(v.has_value(), valid);
    if (valid) QCOMPARE(*v, value);
}

// ---- typing rules ---------------------------------------------------------

// keys: characters as typed; '\b' is Backspace, '\x7f' Delete, '\x16' a
// paste of the rest of the string.
void TestNumEdit::typing_data() {
    // text, selStart and selLength describe the edit before the keys; expected, caret and refused
    // describe it afterwards. A maxLength of 0 sets no limit.
    QTest::addColumn<TNumberFormat>("format");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("refused");
    const auto S = TNumberFormat::Standard, Sc = TNumberFormat::Scientific;
    // The minus toggles the sign of the whole number wherever the caret stands in the mantissa,
    // and the caret moves along with its digit, here from 2 to 3.
    QTest::newRow("minus toggles sign") << S << -1 << 0 << "12" << 2 << 0 << "-" << "-12" << 3 << 0;
    QTest::newRow("minus toggles back") << S << -1 << 0 << "-12" << 1 << 0 << "-" << "12" << 0 << 0;
    // With the caret behind the E, the minus acts on the exponent and leaves the mantissa's sign
    // alone.
    QTest::newRow("minus in exponent") << S << -1 << 0 << "1E5" << 3 << 0 << "-" << "1E-5" << 4 << 0;
    QTest::newRow("minus out of exponent") << S << -1 << 0 << "1E-5" << 4 << 0 << "-" << "1E5" << 3 << 0;
    // A second separator is not inserted. Typing one moves the caret behind the one present, so
    // the entry can go on with the decimals.
    QTest::newRow("separator jumps behind separator") << S << -1 << 0 << "12,5" << 0 << 0 << "," << "12,5" << 3 << 0;
    // The caret stands between 1 and 2, yet the separator goes to the end: the number becomes
    // "12," and not "1,2".
    QTest::newRow("free decimals: separator at end") << S << -1 << 0 << "12" << 1 << 0 << "," << "12," << 3 << 0;
    QTest::newRow("separator before exponent") << S << -1 << 0 << "12E3" << 1 << 0 << "," << "12,E3" << 3 << 0;
    QTest::newRow("no separator without decimals") << S << 0 << 0 << "12" << 2 << 0 << "," << "12" << 2 << 1;
    QTest::newRow("foreign character") << S << -1 << 0 << "12" << 2 << 0 << "x" << "12" << 2 << 1;
    QTest::newRow("third decimal refused") << S << 2 << 0 << "1,25" << 4 << 0 << "3" << "1,25" << 4 << 1;
    // With a set number of decimals, typing inside them overwrites: the 7 replaces the 2 at
    // position 2. Behind the last decimal nothing is left to overwrite, so the row above refuses.
    QTest::newRow("decimal overwritten") << S << 2 << 0 << "1,25" << 2 << 0 << "7" << "1,75" << 3 << 0;
    QTest::newRow("leading zero replaced") << S << -1 << 0 << "0" << 1 << 0 << "5" << "5" << 1 << 0;
    QTest::newRow("zero after minus replaced") << S << -1 << 0 << "-0" << 2 << 0 << "5" << "-5" << 2 << 0;
    QTest::newRow("caret pushed behind minus") << S << -1 << 0 << "-5" << 0 << 0 << "3" << "-35" << 2 << 0;
    QTest::newRow("exponent zero replaced") << S << -1 << 0 << "1E0" << 2 << 0 << "7" << "1E7" << 3 << 0;
    QTest::newRow("E appended") << S << -1 << 0 << "12" << 0 << 0 << "e" << "12E" << 3 << 0;
    QTest::newRow("E jumps behind E") << S << -1 << 0 << "12E3" << 0 << 0 << "E" << "12E3" << 3 << 0;
    QTest::newRow("exponent 308 taken") << S << -1 << 0 << "1E30" << 4 << 0 << "8" << "1E308" << 5 << 0;
    QTest::newRow("exponent 309 refused") << S << -1 << 0 << "1E30" << 4 << 0 << "9" << "1E30" << 4 << 1;
    QTest::newRow("negative exponent 309 refused") << S << -1 << 0 << "1E-30" << 5 << 0 << "9" << "1E-30" << 5 << 1;
    // An exponent of 308 is allowed in itself, but 9E308 exceeds the largest double of about
    // 1.8E308, so the digit is refused. The next row reaches the same limit through the mantissa.
    QTest::newRow("overflowing value refused") << S << -1 << 0 << "9E30" << 4 << 0 << "8" << "9E30" << 4 << 1;
    QTest::newRow("overflowing mantissa refused") << S << -1 << 0 << "9E308" << 1 << 0 << "9" << "9E308" << 1 << 1;
    QTest::newRow("max length") << S << -1 << 3 << "123" << 3 << 0 << "4" << "123" << 3 << 1;
    // Overwriting does not lengthen the text, so it works even though the four characters allowed
    // are used up.
    QTest::newRow("max length allows overwrite") << S << 2 << 4 << "1,25" << 2 << 0 << "9" << "1,95" << 3 << 0;
    // The caret stands just behind the separator. Backspace steps over it and takes the 1, and a 0
    // fills the gap so that an integer digit remains.
    QTest::newRow("backspace after separator") << S << -1 << 0 << "1,25" << 2 << 0 << "\b" << "0,25" << 1 << 0;
    // Removing the 2 moves the 5 up, and a zero is appended to keep two decimals.
    QTest::newRow("backspace keeps decimals") << S << 2 << 0 << "1,25" << 3 << 0 << "\b" << "1,50" << 2 << 0;
    QTest::newRow("delete over separator") << S << 2 << 0 << "1,25" << 1 << 0 << "\x7f" << "1,50" << 2 << 0;
    QTest::newRow("only digit becomes zero") << S << -1 << 0 << "5" << 1 << 0 << "\b" << "0" << 1 << 0;
    // Backspace behind the E passes over it and takes the 2, as removing the E itself would join
    // mantissa and exponent to "123".
    QTest::newRow("delete before E keeps E") << S << -1 << 0 << "12E3" << 3 << 0 << "\b" << "1E3" << 1 << 0;
    QTest::newRow("minus removed") << S << -1 << 0 << "-5" << 1 << 0 << "\b" << "5" << 0 << 0;
    // Nothing happens at the start. typing() counts refusals for typed characters and pastes only,
    // so the 0 here tells nothing about a beep.
    QTest::newRow("backspace at start") << S << -1 << 0 << "12" << 0 << 0 << "\b" << "12" << 0 << 0;
    QTest::newRow("scientific keeps an exponent digit") << Sc << -1 << 0 << "1E5" << 3 << 0 << "\b" << "1E0" << 2 << 0;
    // The selection covers "2,3", but the separator survives: only the two digits go, and "1,4"
    // remains.
    QTest::newRow("selection deleted") << S << -1 << 0 << "12,34" << 1 << 3 << "\b" << "1,4" << 1 << 0;
    QTest::newRow("selection over E deletes only it") << S << -1 << 0 << "12E3" << 2 << 2 << "\b" << "12E" << 3 << 0;
    QTest::newRow("typing over whole text") << S << 2 << 0 << "1,25" << 0 << 4 << "7" << "7,00" << 1 << 0;
    // The literal is split because a hex escape takes as many hex digits as follow; in one piece,
    // "3a4b" would be read as part of it. The letters a and b are refused singly while 3 and 4 are
    // taken.
    QTest::newRow("paste counts refusals") << S << -1 << 0 << "12" << 2 << 0 << "\x16" "3a4b" << "1234" << 4 << 2;
    // Under a comma locale "." is a decimal separator too, where decimals are allowed.
    QTest::newRow("point typed: 0.1") << S << -1 << 0 << "0" << 0 << 1 << "0.1" << "0,1" << 3 << 0;
    QTest::newRow("point typed: 12345.5") << S << -1 << 0 << "0" << 0 << 1 << "12345.5" << "12345,5" << 7 << 0;
    // Typing over the whole text keeps two decimals filled throughout; the caret ends behind the
    // 5, in front of the zero that was added.
    QTest::newRow("point typed, fixed decimals") << S << 2 << 0 << "0,00" << 0 << 4 << "12.5" << "12,50" << 4 << 0;
    QTest::newRow("point jumps behind separator") << S << -1 << 0 << "12,5" << 0 << 0 << "." << "12,5" << 3 << 0;
    QTest::newRow("point refused without decimals") << S << 0 << 0 << "12" << 2 << 0 << "." << "12" << 2 << 1;
    QTest::newRow("point pasted: 12345.5") << S << -1 << 0 << "0" << 0 << 1 << "\x16" "12345.5" << "12345,5" << 7 << 0;
    QTest::newRow("point pasted: 0.1") << S << 2 << 0 << "0,00" << 0 << 4 << "\x16" "0.1" << "0,10" << 3 << 0;
    // Once the pasted text has a comma, the point can only be a grouping mark. It is dropped and
    // counted as one refusal, whereas in the rows above a lone point became the decimal comma.
    QTest::newRow("pasted with comma: point groups") << S << -1 << 0 << "0" << 0 << 1 << "\x16" "1.234,5" << "1234,5" << 6 << 1;
}

void TestNumEdit::typing() {
    QFETCH(TNumberFormat, format);
    QFETCH(int, decimals);
    QFETCH(int, maxLength);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    QFETCH(int, refused);

    TNumEditModel m;
    m.format = format;
    m.decimals = decimals;
    m.maxLength = maxLength;
    m.loc = kDeutschLocale;
    m.text = text.toStdString();
    m.selStart = selStart;
    m.selLength = selLength;
    std::string k = keys.toStdString();
    int nRefused = 0;
    // The marker counts only as the first character. The rest then goes through Paste() in one
    // call, which returns the number of refused characters itself.
    if (!k.empty() && k[0] == '\x16') {
        nRefused = m.Paste(k.substr(1));
    } else {
        for (char ch : k) {
            // DeleteKey(true) is Backspace and DeleteKey(false) is Delete.
            if (ch == '\b' || ch == '\x7f')
                m.DeleteKey(ch == '\b');
            else if (!m.TypeChar(ch))
                ++nRefused;
        }
    }
    QCOMPARE(QString::fromStdString(m.text), expected);
    QCOMPARE(m.selStart, caret);
    QCOMPARE(nRefused, refused);
}

void TestNumEdit::regroup_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    // The caret belongs to a place between digits, not to an index: the inserted point moves it
    // from 4 to 5, still at the end.
    QTest::newRow("first group") << -1 << "1234" << 4 << false << "1.234" << 5;
    QTest::newRow("group moves") << -1 << "1.2345" << 6 << false << "12.345" << 6;
    // While typing, an open separator must stay, or the user could not get to the decimals.
    QTest::newRow("open separator kept") << -1 << "1.234," << 6 << false << "1.234," << 6;
    // With enter set, the text is completed to its two decimals, and the caret comes to rest
    // behind the comma.
    QTest::newRow("enter formats") << 2 << "1234" << 4 << true << "1.234,00" << 6;
    // "1234E" is no complete number yet, so neither text nor caret may change.
    QTest::newRow("half-typed exponent kept") << -1 << "1234E" << 5 << false << "1234E" << 5;
}

void TestNumEdit::regroup() {
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, enter);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    TNumEditModel m;
    m.format = TNumberFormat::Thousands;
    m.decimals = decimals;
    m.loc = kDeutschLocale;
    m.text = text.toStdString();
    m.selStart = caret;
    m.Regroup(enter);
    QCOMPARE(QString::fromStdString(m.text), expected);
    QCOMPARE(m.selStart, expectedCaret);
}

void TestNumEdit::copyStripsThousands() {
    TNumEditModel m;
    m.loc = kDeutschLocale;
    m.text = "1.234,5";
    // The selection covers all seven characters, and the copy has six, without the grouping point.
    // With an empty selection the copy is empty too, not the whole text.
    m.selStart = 0;
    m.selLength = 7;
    QCOMPARE(m.CopyText(), std::string("1234,5"));
    m.selLength = 0;
    QCOMPARE(m.CopyText(), std::string());
}

// ---- the widgets ----------------------------------------------------------

namespace {

// A dialog as the program builds them: the edit, a second control and a
// default OK button.
struct TEditDialog {
    // The dialog is the parent of the controls and deletes them, so the raw pointers are valid as
    // long as this object lives.
    QDialog dlg;
    TNumEdit* edit;
    QLineEdit* other;
    QPushButton* ok;
    TEditDialog() {
        auto* lay = new QVBoxLayout(&dlg);
        edit = new TNumEdit(&dlg);
        other = new QLineEdit(&dlg);
        ok = new QPushButton("OK", &dlg);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
        lay->addWidget(edit);
        lay->addWidget(other);
        lay->addWidget(ok);
        dlg.show();
        dlg.activateWindow();
        // Focus changes and key handling depend on an active window. If it does not become active,
        // QVERIFY records the failure and leaves the constructor before the focus is set.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        edit->setFocus();
    }
};

}  // namespace

void TestNumEdit::typedTextGivesValue() {
    TNumEdit e;
    QCOMPARE(e.text(), QString("0"));
    QCOMPARE(e.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The edit starts with "0"; selecting it makes the first key replace it.
    e.selectAll();
    QTest::keyClicks(&e, "12,5");
    QCOMPARE(e.text(), QString("12,5"));
    QCOMPARE(e.Value(), 12.5);
    QCOMPARE(gBeeps, 0);
    QTest::keyClicks(&e, "x");
    QCOMPARE(e.text(), QString("12,5"));
    QCOMPARE(gBeeps, 1);
    // Backspace takes the 5 and leaves "12,". The minus typed at the start then toggles the sign,
    // and the open separator is still there.
    QTest::keyClick(&e, Qt::Key_Backspace);
    QTest::keyClick(&e, Qt::Key_Home);
    QTest::keyClicks(&e, "-");
    QCOMPARE(e.text(), QString("-12,"));
}

// As "Wert multiplizieren mit": a "." typed or pasted on a German desktop.
void TestNumEdit::pointTypedOrPasted() {
    // Precondition of the test: under a locale with a decimal point the conversion to a comma
    // could not show.
    QCOMPARE(CurrentNumLocale().ds, ',');
    TNumEdit e;
    e.selectAll();
    QTest::keyClicks(&e, "0.1");
    QCOMPARE(e.text(), QString("0,1"));
    QCOMPARE(e.Value(), 0.1);
    e.selectAll();
    QGuiApplication::clipboard()->setText("12345.5");
    QTest::keySequence(&e, QKeySequence::Paste);
    QCOMPARE(e.text(), QString("12345,5"));
    QCOMPARE(e.Value(), 12345.5);
    QCOMPARE(gBeeps, 0);
}

void TestNumEdit::enterOutOfRangeKeepsDialogOpen() {
    TEditDialog d;
    d.edit->SetMaxValue(10);
    d.edit->SetMinValue(1);
    d.edit->SetValue(5);
    d.edit->selectAll();
    QTest::keyClicks(d.edit, "20");
    // The first Enter finds 20 above the limit, sets 10 and beeps once, and must not reach the OK
    // button, or the dialog would close on a value the user did not type. The second finds 10
    // valid and goes through.
    QTest::keyClick(d.edit, Qt::Key_Return);
    QVERIFY(d.dlg.isVisible());
    QCOMPARE(d.edit->Value(), 10.0);
    QCOMPARE(gBeeps, 1);
    QTest::keyClick(d.edit, Qt::Key_Return);
    QVERIFY(!d.dlg.isVisible());
    QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
    QCOMPARE(gBeeps, 1);
}

void TestNumEdit::enterWithInvalidEntryHandler() {
    TEditDialog d;
    d.edit->SetMaxValue(10);
    d.edit->SetMinValue(1);
    int calls = 0;
    // With a handler set, the edit neither clamps nor beeps, but Enter is still held back from the
    // dialog. A failed comparison in here leaves only the lambda, not the test.
    d.edit->OnInvalidEntry = [&](TNumEdit* sender) {
        QCOMPARE(sender, d.edit);
        ++calls;
    };
    d.edit->selectAll();
    QTest::keyClicks(d.edit, "0,5");
    QTest::keyClick(d.edit, Qt::Key_Enter);
    QCOMPARE(calls, 1);
    QVERIFY(d.dlg.isVisible());
    QCOMPARE(d.edit->Value(), 0.5);   // the handler decides; nothing clamped
    QCOMPARE(gBeeps, 0);
}

void TestNumEdit::leavingOutOfRange() {
    TEditDialog d;
    d.edit->SetMaxValue(10);
    d.edit->SetMinValue(1);
    int exits = 0;
    connect(d.edit, &TNumEdit::exited, [&] { ++exits; });
    d.edit->selectAll();
    QTest::keyClicks(d.edit, "20");
    // Moving the focus triggers the range check: 20 becomes 10 with one beep, and exited is held
    // back because the edit does not let go.
    d.other->setFocus(Qt::TabFocusReason);
    QCOMPARE(d.edit->Value(), 10.0);
    QCOMPARE(gBeeps, 1);
    QCOMPARE(exits, 0);
    // The focus may come back only through the event loop, so this polls instead of checking once.
    QTRY_VERIFY(d.edit->hasFocus());

    d.edit->selectAll();
    QTest::keyClicks(d.edit, "7");
    // A valid value lets the focus go: exited is emitted once and the beep count stays at 1 from
    // the first attempt.
    d.other->setFocus(Qt::TabFocusReason);
    QCOMPARE(d.edit->Value(), 7.0);
    QCOMPARE(exits, 1);
    QCOMPARE(gBeeps, 1);
}

void TestNumEdit::leavingWithHalfTypedExponent() {
    TEditDialog d;
    d.edit->SetDecimals(-1);
    d.edit->selectAll();
    QTest::keyClicks(d.edit, "12e");
    QCOMPARE(d.edit->text(), QString("12E"));
    QCOMPARE(d.edit->Value(), 12.0);   // reading never fails
    // Leaving cuts the open exponent off and signals it with one beep.
    d.other->setFocus(Qt::TabFocusReason);
    QCOMPARE(d.edit->text(), QString("12"));
    QCOMPARE(gBeeps, 1);
}

void TestNumEdit::pasteBeepsOnce() {
    TNumEdit e;
    e.SetDecimals(2);
    e.selectAll();
    // Three letters are refused, yet the paste as a whole beeps once. The digits are kept and the
    // two decimals filled up.
    QGuiApplication::clipboard()->setText("1a2b3c");
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.text(), QString("123,00"));
    QCOMPARE(gBeeps, 1);
    // Copy leaves thousand separators out.
    e.SetNumberFormat(TNumberFormat::Thousands);
    e.SetValue(1234.5);
    e.selectAll();
    QTest::keyClick(&e, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("1234,50"));
}

void TestNumEdit::liveRegroupingWhileTyping() {
    TNumEdit e;
    e.SetNumberFormat(TNumberFormat::Thousands);
    e.selectAll();
    QTest::keyClicks(&e, "1234567");
    QCOMPARE(e.text(), QString("1.234.567"));
    // Position 9 is the end of "1.234.567": the caret must follow the points inserted while
    // typing, or later digits would land in the wrong place.
    QCOMPARE(e.cursorPosition(), 9);
    QTest::keyClicks(&e, ",5");
    QCOMPARE(e.text(), QString("1.234.567,5"));
    QCOMPARE(e.Value(), 1234567.5);
}

void TestNumEdit::decimalsSetter() {
    TNumEdit e;
    e.SetValue(1.5);
    // Decimals are held between -1 and 14: 20 becomes 14, and -5 becomes -1, which shows just the
    // decimals needed.
    e.SetDecimals(20);
    QCOMPARE(e.Decimals(), 14);
    e.SetDecimals(-5);
    QCOMPARE(e.Decimals(), -1);
    QCOMPARE(e.text(), QString("1,5"));
    e.SetMaxLength(6);
    // A length of 6 must hold one integer digit and the separator, which leaves 4 decimals:
    // "1,5000" fills it exactly.
    e.SetDecimals(5);
    QCOMPARE(e.Decimals(), 4);
    QCOMPARE(e.text(), QString("1,5000"));
    // A long value set by the program is not cut to the typing limit.
    e.SetValue(123456.25);
    QCOMPARE(e.text(), QString("123456,2500"));
    // A value that is not finite is ignored, and the edit keeps what it had.
    e.SetValue(std::numeric_limits<double>::infinity());
    QCOMPARE(e.Value(), 123456.25);
}

void TestNumEdit::limitsSetters() {
    TNumEdit e;
    e.SetMaxValue(-5);   // would cross MinValue 0
    QCOMPARE(e.MaxValue(), 0.0);
    // The minimum has to be lowered first to make room; the same maximum of -5 was held at 0
    // above.
    e.SetMinValue(-10);
    e.SetMaxValue(-5);
    QCOMPARE(e.MinValue(), -10.0);
    QCOMPARE(e.MaxValue(), -5.0);
}

void TestNumEdit::firstClickSelectsAll() {
    TEditDialog d;
    d.edit->SetValue(1234.5);
    // The focus is moved away first, so that the click is what brings it back and selects the
    // text.
    d.other->setFocus();
    QTest::mouseClick(d.edit, Qt::LeftButton, {}, QPoint(5, d.edit->height() / 2));
    QVERIFY(d.edit->hasFocus());
    QCOMPARE(d.edit->selectedText(), QString("1234,5"));
    // The next click places the caret.
    QTest::mouseClick(d.edit, Qt::LeftButton, {}, QPoint(5, d.edit->height() / 2));
    QVERIFY(!d.edit->hasSelectedText());
}

void TestNumEdit::colors() {
    QWidget parent;
    QPalette pp = parent.palette();
    pp.setColor(QPalette::Window, QColor(10, 20, 30));
    parent.setPalette(pp);
    auto* e = new TNumEdit(&parent);
    e->SetColor(RGBColor(255, 255, 200));
    e->SetDisabledColor(RGBColor(200, 200, 200));
    QCOMPARE(e->palette().color(QPalette::Active, QPalette::Base), QColor(255, 255, 200));
    QCOMPARE(e->palette().color(QPalette::Disabled, QPalette::Base), QColor(200, 200, 200));
    e->SetParentColor(true);
    QCOMPARE(e->palette().color(QPalette::Active, QPalette::Base), QColor(10, 20, 30));
    // The parent's colour is not just copied once: a later change of its palette must reach the
    // edit as well.
    pp.setColor(QPalette::Window, QColor(40, 50, 60));
    parent.setPalette(pp);
    QCOMPARE(e->palette().color(QPalette::Active, QPalette::Base), QColor(40, 50, 60));
    e->SetColor(RGBColor(1, 2, 3));   // a colour of its own ends the parent's
    QVERIFY(!e->ParentColor());
    parent.setPalette(QPalette(QColor(90, 90, 90)));
    QCOMPARE(e->palette().color(QPalette::Active, QPalette::Base), QColor(1, 2, 3));
}

// Enter and Escape go to the dialog that has a use for them (its default
// button, its cancel) and are refused with a beep only where nothing takes them.
void TestNumEdit::spinEnterAndEscape_data() {
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<bool>("defaultButton");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");   // -1: the window stays open
    QTest::addColumn<int>("beeps");
    QTest::newRow("Enter, default button") << true << true << int(Qt::Key_Return) << int(QDialog::Accepted) << 0;
    QTest::newRow("keypad Enter, default button") << true << true << int(Qt::Key_Enter) << int(QDialog::Accepted) << 0;
    QTest::newRow("Escape in a dialog") << true << true << int(Qt::Key_Escape) << int(QDialog::Rejected) << 0;
    // Without a default button the dialog has no use for Enter, so the result is the same as
    // outside a dialog: one beep and an open window.
    QTest::newRow("Enter, no default button") << true << false << int(Qt::Key_Return) << -1 << 1;
    QTest::newRow("Enter outside a dialog") << false << false << int(Qt::Key_Return) << -1 << 1;
    QTest::newRow("Escape outside a dialog") << false << false << int(Qt::Key_Escape) << -1 << 1;
}

void TestNumEdit::spinEnterAndEscape() {
    QFETCH(bool, inDialog);
    QFETCH(bool, defaultButton);
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(int, beeps);

    // The window owns the spin edit, the layout and the button as its children, so the pointer
    // releases them all at the end of each row.
    std::unique_ptr<QWidget> fenster(inDialog ? new QDialog : new QWidget);
    auto* lay = new QVBoxLayout(fenster.get());
    auto* spin = new TNumSpinEdit(fenster.get());
    spin->SetMinValue(1);
    spin->SetMaxValue(30000);
    lay->addWidget(spin);
    auto* dlg = qobject_cast<QDialog*>(fenster.get());
    if (dlg) {
        auto* ok = new QPushButton("OK", dlg);
        // Push buttons in a QDialog are auto-default, and Enter would press one even when no
        // default is set. Switching that off makes defaultButton alone decide.
        ok->setAutoDefault(false);
        ok->setDefault(defaultButton);
        connect(ok, &QPushButton::clicked, dlg, &QDialog::accept);
        lay->addWidget(ok);
    }
    fenster->show();
    fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, "250");
    QTest::keyClick(spin, Qt::Key(key));

    QCOMPARE(gBeeps, beeps);
    if (result < 0) {
        QVERIFY(fenster->isVisible());
    } else {
        QVERIFY(!fenster->isVisible());
        // dlg is null for a plain window, but the rows with a result of 0 or more all use a
        // dialog.
        QCOMPARE(dlg->result(), result);
    }
    if (result == QDialog::Accepted) QCOMPARE(spin->Value(), 250);
}

void TestNumEdit::spinClamping() {
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* spin = new TNumSpinEdit(&w);
    auto* other = new QLineEdit(&w);
    lay->addWidget(spin);
    lay->addWidget(other);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    QCOMPARE(spin->Value(), 0);
    spin->SetValue(-70000);   // equal limits: no range
    QCOMPARE(spin->Value(), -70000);

    spin->SetMinValue(1);
    spin->SetMaxValue(30000);
    // A value set by the program is clamped at once, here to 30000. The typed 0 below is corrected
    // to 1 when the focus leaves.
    spin->SetValue(50000);
    QCOMPARE(spin->Value(), 30000);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, "0");
    other->setFocus(Qt::TabFocusReason);
    QCOMPARE(spin->Value(), 1);

    spin->SetValue(250);
    // Without a handler clear() falls back to the minimum, as an empty spin edit would have no
    // value. With OnClear set, the handler is called instead and the 250 stays.
    spin->clear();
    QCOMPARE(spin->Value(), 1);
    int cleared = 0;
    spin->OnClear = [&](TNumSpinEdit*) { ++cleared; };
    spin->SetValue(250);
    spin->clear();
    QCOMPARE(cleared, 1);
    QCOMPARE(spin->Value(), 250);
}

QTEST_MAIN(TestNumEdit)
#include "test_numedit.moc"
