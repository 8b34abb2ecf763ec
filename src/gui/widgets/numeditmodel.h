// The typing rules of the numeric edit, apart from any window: which
// characters are taken, where the caret jumps, how deletions keep the text a
// number, and the live regrouping of thousands. The widget feeds keys in and
// copies text and selection back; a refused key is reported, not beeped, so
// that a paste can beep once.
#pragma once

#include <string>
#include <string_view>

#include "widgets/numformat.h"

namespace px {

class TNumEditModel {
public:
    std::string text = "0";
    int selStart = 0;    // the caret when selLength is 0
    int selLength = 0;
    TNumberFormat format = TNumberFormat::Standard;
    int decimals = -1;
    int maxLength = 0;   // 0 = no limit; only typing is limited
    TNumLocale loc = kDeutschLocale;

    // A typed character. False when it is refused (the caller beeps). In a
    // field with decimals "." is taken as the decimal separator too, so a
    // comma locale still reads "0.1" as 0,1.
    bool TypeChar(char ch) { return Type(ch, true); }
    // Backspace (true) or Delete (false): the selection, or one character.
    void DeleteKey(bool backspace);
    void DeleteSelection();
    // The selected text without thousand separators; "" without a selection.
    std::string CopyText() const;
    // Deletes the selection, then types every character. Returns the number
    // of refused characters. A "." is a decimal separator as typed unless the
    // text holds the locale's own one ("1.234,5": "." groups thousands).
    int Paste(std::string_view s);
    // Key up with Thousands and no selection: the text regrouped. True when
    // the text changed.
    bool Regroup(bool enterOrSpace);

private:
    bool Type(char ch, bool punktIstDezimal);
    void DeleteChar(bool backspace);
    bool InsertAt(int pos, char ch);   // false when the text is at maxLength
};

}  // namespace px
