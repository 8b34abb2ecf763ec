// The two caption-less wait windows that tools show while they work.
// TMeldung1 is a plain note; TIDoFenster adds the current item and an LED
// meter that moves one step per processed record. Neither takes the keyboard
// focus, so an Escape press still reaches the work guard.
#pragma once

#include <QFrame>
#include <cstdint>
#include <string>
#include <string_view>

class QLabel;

namespace px {

class TLEDMeter;

class TMeldung1 : public QFrame {
    Q_OBJECT
public:
    // Shown at the screen centre.
    explicit TMeldung1(QWidget* owner = nullptr);
    // The task text: Windows-1252, CR as line break. The window takes the size
    // of its contents, 300..800 pixels wide and at most 200 high.
    void SetText(std::string_view text);

    QLabel* StaticText1;
    QLabel* Label1;

protected:
    void showEvent(QShowEvent* e) override;
};

class TIDoFenster : public QFrame {
    Q_OBJECT
public:
    // Shown centred on the owner's window (on the screen without an owner).
    explicit TIDoFenster(QWidget* owner = nullptr);
    // Label1: the task (Windows-1252, CR as line break).
    void SetText(std::string_view text);
    // Label2: the current item; shown with the next repaint.
    void SetItem(std::string_view text);
    // The meter back to 0 within 0..100; done whenever the window is shown.
    void FormActivate();
    // One step of the busy light: Position + 1 below Max, else 0. The window is
    // repainted at most every 30 ms, so callers may step once per record.
    void _Update();

    QLabel* StaticText1;
    QLabel* Label1;
    QLabel* Label2;
    TLEDMeter* LEDMeter1;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Zeichne();
    std::int64_t gezeichnetMs_ = -1;   // -1: not painted yet
    std::string item_;
    bool itemNeu_ = false;
};

}  // namespace px
