// Small window helpers: mouse position in a control, centring, showing a
// window before work starts, and the hooks that let core code beep and
// resolve system colours.
#pragma once

class QWidget;

namespace px {

// The mouse position in the control's client coordinates; 0 without a
// control or without a screen (and so without a mouse).
int MausX(const QWidget* control);
int MausY(const QWidget* control);
// True when MausX lies in x1..x2 and MausY in y1..y2, bounds included.
bool MausInRect(const QWidget* control, int x1, int y1, int x2, int y2);

// Places the form in the middle of its screen, keeping its size, and repaints
// it at once.
void CenterForm(QWidget* form);
// Places the form in the middle of its owner's window; without a visible
// owner in the middle of the screen.
void CenterOnOwner(QWidget* form);

// Shows the window and paints it before the caller starts long work: waits
// (at most half a second) until the window system has mapped it.
void ZeigeSofort(QWidget* window);

// Delivers what is pending now, without waiting. While work runs the
// work guard (foundation/qtuserlink.h) swallows user input, so an Escape
// press does not act on a window afterwards.
void PeekMsg();

// Sets the Tab order to the order in which the form's layouts show their
// widgets: a box layout in its direction, a grid row by row (a widget
// spanning cells at its first one), a group box's own layout right after
// the box. A form of two columns side by side is so walked down the left
// column, then down the right one. Widgets outside any layout keep their
// order after these. Widgets Tab skips for now take their place too: the
// buttons of a radio group, one of which holds the tab stop at a time.
void TabFolgeNachLayout(QWidget* form);

// Beep through QApplication::beep and system colours from the palette; the
// program calls this once after creating its QApplication.
void InstallGuiHooks();

}  // namespace px
