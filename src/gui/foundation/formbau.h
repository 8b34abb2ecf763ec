// Small builders every dialog uses for its controls, so the forms lay
// themselves out alike and name their controls the same way.
#pragma once

#include <QString>
#include <initializer_list>

class QAbstractButton;
class QButtonGroup;
class QDialog;
class QHBoxLayout;
class QObject;
class QPushButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace px {

// A text of the source, written in UTF-8.
inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A radio group in a titled box: one button per text, ids 0..n-1, object
// names box_0, box_1, ...; filled column by column into `spalten` columns.
// Tab into it lands on its checked button (TabAufWahl).
QButtonGroup* Knopfgruppe(QGroupBox* box, const char* const* texte, int anzahl, int spalten = 1);
QButtonGroup* Knopfgruppe(QGroupBox* box, std::initializer_list<const char*> texte);
// Radio buttons placed by the form itself made one exclusive group, ids
// 0..n-1 in the order given, with the Tab rule of TabAufWahl.
QButtonGroup* Knopfgruppe(QObject* eltern, std::initializer_list<QAbstractButton*> knoepfe);
// Tab into the group lands on its checked button, as on the desktop the
// program comes from: Space there keeps the setting. Only that button keeps
// the tab stop (with none checked or it disabled, the first enabled one),
// whatever is checked later. Qt alone leaves the stop on the button focused
// last, on the first one before any has had the focus. Call once the group
// holds all its buttons; every group of the program goes through here.
void TabAufWahl(QButtonGroup* gruppe);
// Checks the button of that id; nothing when there is none.
void SetzeIndex(QButtonGroup* gruppe, int index);
// The same, but an id no button has leaves no button checked.
void WaehleIndex(QButtonGroup* gruppe, int index);

// A line edit of that object name taking at most laenge characters (no
// limit for 0).
QLineEdit* TextEdit(QWidget* parent, const char* name, int laenge);
// The dialog's "OK" (default, accepts) and "Abbruch" (rejects) buttons,
// named OKButton and CancelButton.
void OkAbbruch(QDialog* dialog, QPushButton*& ok, QPushButton*& abbruch);
// A row of buttons at the right.
QHBoxLayout* KnopfZeile(std::initializer_list<QWidget*> knoepfe);

// A caption, its accelerator taking the focus to buddy.
QLabel* Beschriftung(const char* utf8, QWidget* parent, QWidget* buddy = nullptr);

}  // namespace px
