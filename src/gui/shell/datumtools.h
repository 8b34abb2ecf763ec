// The three date tools of the "Tools" menu: a date to its day number in the
// year, a day number and year back to a date, and the days between two
// dates. The first two share a memory (LetzteTageszahl, LetztesJahr,
// AktDatumBeimStart) that the settings file keeps, so each opens with what
// the other computed last. Each tool is created once and shown modally.
//
// Dates are picked as 'dd.mm.yyyy' with a four-digit year and taken from the
// picker as day, month and year, whatever the desktop's date format. A
// handler that sets a picker or spin edit itself does so with its signals
// blocked, then computes once: nothing runs half way.
#pragma once

#include <QDate>
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace px {

// "Konvertierung Datum ---> Tageszahl", centred on its owner.
class TDatumInTageszahl : public QDialog {
    Q_OBJECT
public:
    explicit TDatumInTageszahl(QWidget* parent = nullptr);

    void FormActivate();
    void DateTimePicker1Change();
    void CheckBox1Click(bool checked);
    void Button1Click();

    QLabel* Label1;
    QDateEdit* DateTimePicker1;   // 01.01.1901 .. 31.12.2047
    QLabel* Label2;
    QLabel* Label3;               // the day number, '001'..'366', or "???"
    QGroupBox* GroupBox1;
    QCheckBox* CheckBox1;         // start with today's date
    QPushButton* Button1;

    // Closing by Escape or the title bar keeps the check box as "Beenden" does.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
};

// "Konvertierung Tageszahl ---> Datum", centred on the screen.
class TTageszahlInDatum : public QDialog {
    Q_OBJECT
public:
    explicit TTageszahlInDatum(QWidget* parent = nullptr);

    void FormActivate();
    void SpinEditChange();
    void DatumAktualisieren(int tageszahl, int jahr);

    QLabel* Label1;
    QSpinBox* SpinEdit1;   // 1..366
    QLabel* Label4;
    QSpinBox* SpinEdit2;   // 1901..2047
    QLabel* Label2;
    QLabel* Label3;        // the date 'dd.mm.yyyy', or "?????"
    QPushButton* BerechnenButton;
    QPushButton* Button1;

protected:
    void showEvent(QShowEvent* e) override;
};

// "Anzahl der Tage zwischen ...", centred on the screen.
class TTageZwischenForm : public QDialog {
    Q_OBJECT
public:
    explicit TTageZwischenForm(QWidget* parent = nullptr);

    void FormActivate();
    void PickerChange();
    // Puts the earlier date into the first picker and shows the days between.
    void TageAktualisieren(const QDate& datum1, const QDate& datum2);

    QLabel* Label1;
    QDateEdit* DateTimePicker1;   // the earlier date
    QLabel* Label4;
    QDateEdit* DateTimePicker2;   // the later date
    QLabel* Label2;
    QLabel* Label3;               // the number of days
    QPushButton* Button1;

protected:
    void showEvent(QShowEvent* e) override;
};

// The one instance of each, created with the owner at its first use and kept
// while the owner lives.
TDatumInTageszahl& DatumInTageszahl(QWidget* owner);
TTageszahlInDatum& TageszahlInDatum(QWidget* owner);
TTageZwischenForm& TageZwischenForm(QWidget* owner);

}  // namespace px
