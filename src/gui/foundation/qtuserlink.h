// How long work runs in the GUI thread without freezing the program or
// letting the user start anything else.
//
// There is no asynchronous key state under X11 or Wayland, so Escape is caught
// on its way through Qt: while a TWorkGuard lives, an application-wide event
// filter swallows every key press, mouse click, wheel turn and window close
// meant for the program's windows; an Escape press among them sets the abort
// flag. Events only flow when the work polls, and the polls process them at
// most every 30 ms, so a loop may poll once per record. A message box opened
// during the work (a line message, a question) receives its input as usual.
#pragma once

#include <QPointer>
#include <cstdint>
#include <string_view>

#include "foundation/userlink.h"

namespace px {

class TIDoFenster;

class TWorkGuard {
public:
    TWorkGuard();
    ~TWorkGuard();
    TWorkGuard(const TWorkGuard&) = delete;
    TWorkGuard& operator=(const TWorkGuard&) = delete;

    // True while some work runs; menu commands refuse to start then.
    static bool Active();
    // True once Escape was pressed during the outermost running work.
    static bool Aborted();
};

// Processes pending events when 30 ms have passed since the last time.
class TEventPoll {
public:
    TEventPoll();
    void Poll();

private:
    std::int64_t letzterMs_;
};

// The core's link to the user: steps the progress window (if any), polls
// Escape, shows line messages and questions as German message boxes.
class TQtUserLink : public TUserLink {
public:
    explicit TQtUserLink(TIDoFenster* fenster = nullptr);

    void Step() override;
    void SetItem(std::string_view text) override;
    bool Abbruch() override;
    void Meldung(std::string_view text) override;
    bool Frage(std::string_view text) override;

private:
    TWorkGuard guard_;
    TEventPoll poll_;
    QPointer<TIDoFenster> fenster_;
};

}  // namespace px
