// The one way core code reaches the user: long loops step a progress light and
// poll for Escape, readers report a faulty line, engines may ask yes or no.
// The GUI implements it with its wait window and message boxes; tests record it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace px {

class TUserLink {
public:
    virtual ~TUserLink() = default;
    // One processed record. Implementations repaint at most every ~30 ms.
    virtual void Step() {}
    // Text of the current item (a date, a line number) beside the progress light.
    virtual void SetItem(std::string_view) {}
    // True once the user has pressed Escape.
    virtual bool Abbruch() { return false; }
    // A line-level message ("unzulässiges Datum: ... in Zeile: ...").
    virtual void Meldung(std::string_view) {}
    // A yes/no question; true for yes.
    virtual bool Frage(std::string_view) { return true; }
};

// A link that does nothing: no progress, never aborted, every question yes.
inline TUserLink& StillerLink() {
    static TUserLink link;
    return link;
}

// Records what core code said; for tests.
class TRecordingLink : public TUserLink {
public:
    void Step() override { ++steps; }
    void SetItem(std::string_view s) override { item.assign(s); }
    bool Abbruch() override { return ++polls > abortAfterPolls && abortAfterPolls >= 0; }
    void Meldung(std::string_view s) override { messages.emplace_back(s); }
    bool Frage(std::string_view s) override {
        questions.emplace_back(s);
        return answer;
    }

    long steps = 0;
    long polls = 0;
    long abortAfterPolls = -1;   // -1: never abort
    bool answer = true;
    std::string item;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
};

}  // namespace px
