/*
 * Writes typed values as bytes and reads them back. The writer appends a type byte and its data to
 * one string; the caller keeps the order of name, then value, and closes each list it opens. The
 * reader moves pos_ over a view that it does not own, so the bytes must outlive it. Byte, Bytes
 * and NextValue check the remaining length, and the typed readers build on them.
 */
#include "widgets/formstream.h"

#include "foundation/cp1252.h"

namespace px {

namespace {

// Lists inside lists: deeper than this is no form any control writes.
constexpr int kMaxTiefe = 64;

std::string AusUtf16(std::string_view b) {
    std::string out;
    out.reserve(b.size() / 2);
    for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
        const char32_t u = static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8);
        if (u >= 0xD800 && u <= 0xDFFF) {
            // A surrogate pair is one character outside the code page.
            if (u <= 0xDBFF && i + 3 < b.size()) {
                const char32_t n = static_cast<unsigned char>(b[i + 2]) |
                                   (static_cast<unsigned char>(b[i + 3]) << 8);
                // Skips the low half here, the loop's step skips the high one, so a pair gives a
                // single '?'. A lone surrogate gives one as well.
                if (n >= 0xDC00 && n <= 0xDFFF) i += 2;
            }
            out += '?';
            continue;
        }
        out += Cp1252AusUnicode(u);
    }
    return out;
}

std::string AusUtf8(std::string_view b) {
    std::string out;
    out.reserve(b.size());
    std::size_t i = 0;
    while (i < b.size()) {
        const unsigned char c = static_cast<unsigned char>(b[i]);
        // The number of continuation bytes that the lead byte announces.
        int folge = 0;
        char32_t u = 0;
        if (c < 0x80) {
            u = c;
        } else if ((c & 0xE0) == 0xC0) {
            folge = 1;
            u = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            folge = 2;
            u = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            folge = 3;
            u = c & 0x07;
        } else {
            out += '?';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool gut = true;
        for (int k = 0; k < folge; ++k, ++j) {
            if (j >= b.size() || (static_cast<unsigned char>(b[j]) & 0xC0) != 0x80) {
                gut = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x02 over 0x82 to 0x20AC.
            u = (u << 6) | (static_cast<unsigned char>(b[j]) & 0x3F);
        }
        out += gut ? Cp1252AusUnicode(u) : '?';
        // After a broken sequence only the lead byte is passed over, so C3 41 gives '?' and 41 is
        // then read afresh.
        i = gut ? j : i + 1;
    }
    return out;
}

}  // namespace

// ---- writing ---------------------------------------------------------------

void TFormSchreiber::Kurz(std::string_view s) {
    // The length must fit in one byte: a size of 256 would be written as 0. The callers cut or
    // test their text first.
    bytes_ += static_cast<char>(s.size());
    bytes_.append(s.substr(0, 255));
}

void TFormSchreiber::Vier(std::uint32_t v) {
    // Lowest byte first: 0x12345678 is written as 78 56 34 12.
    for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void TFormSchreiber::Name(std::string_view name) { Kurz(name.substr(0, 255)); }

void TFormSchreiber::Integer(std::int32_t v) {
    // The ranges are tested from the narrowest up: -5 becomes 02 FB, while 200 no longer fits in a
    // signed byte and becomes 03 C8 00.
    if (v >= -128 && v <= 127) {
        bytes_ += static_cast<char>(vaInt8);
        bytes_ += static_cast<char>(static_cast<std::uint8_t>(v));
    } else if (v >= -32768 && v <= 32767) {
        bytes_ += static_cast<char>(vaInt16);
        const auto u = static_cast<std::uint16_t>(v);
        bytes_ += static_cast<char>(u & 0xFF);
        bytes_ += static_cast<char>(u >> 8);
    } else {
        bytes_ += static_cast<char>(vaInt32);
        Vier(static_cast<std::uint32_t>(v));
    }
}

void TFormSchreiber::String(std::string_view s) {
    if (s.size() <= 255) {
        bytes_ += static_cast<char>(vaString);
        Kurz(s);
    } else {
        // A text of 256 bytes starts with 0C 00 01 00 00.
        bytes_ += static_cast<char>(vaLString);
        Vier(static_cast<std::uint32_t>(s.size()));
        bytes_.append(s);
    }
}

void TFormSchreiber::Ident(std::string_view s) {
    bytes_ += static_cast<char>(vaIdent);
    Kurz(s.substr(0, 255));
}

void TFormSchreiber::Bool(bool v) { bytes_ += static_cast<char>(v ? vaTrue : vaFalse); }

void TFormSchreiber::Binary(std::string_view daten) {
    bytes_ += static_cast<char>(vaBinary);
    Vier(static_cast<std::uint32_t>(daten.size()));
    bytes_.append(daten);
}

void TFormSchreiber::Set(const std::vector<std::string>& idents) {
    bytes_ += static_cast<char>(vaSet);
    // An empty ident would read back as the end of the set, so idents must not hold one.
    for (const std::string& s : idents) Kurz(s.substr(0, 255));
    bytes_ += '\0';
}

void TFormSchreiber::ListBegin() { bytes_ += static_cast<char>(vaList); }

void TFormSchreiber::ListEnd() { bytes_ += '\0'; }

// ---- reading ---------------------------------------------------------------

void TFormLeser::Fehler(const std::string& text) const { throw EFormLesefehler(text, pos_); }

std::uint8_t TFormLeser::Byte() {
    if (pos_ >= bytes_.size()) Fehler("Formdaten enden zu früh");
    return static_cast<std::uint8_t>(bytes_[pos_++]);
}

std::uint32_t TFormLeser::Vier() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(Byte()) << (8 * i);
    return v;
}

std::string_view TFormLeser::Bytes(std::size_t n) {
    // pos_ never passes the size, so the subtraction cannot wrap, whereas pos_ + n could for a
    // huge n.
    if (n > bytes_.size() - pos_) Fehler("Formdaten enden zu früh");
    const std::string_view s = bytes_.substr(pos_, n);
    pos_ += n;
    return s;
}

TValueType TFormLeser::NextValue() const {
    if (pos_ >= bytes_.size()) Fehler("Formdaten enden zu früh");
    return static_cast<TValueType>(static_cast<std::uint8_t>(bytes_[pos_]));
}

TValueType TFormLeser::Typ() { return static_cast<TValueType>(Byte()); }

bool TFormLeser::EndOfList() {
    // Data that stops without an end marker throws in NextValue and does not count as the end of
    // the list.
    if (NextValue() != vaNull) return false;
    ++pos_;
    return true;
}

std::string TFormLeser::ReadName() {
    const std::uint8_t n = Byte();
    return std::string(Bytes(n));
}

std::int32_t TFormLeser::ReadInteger() {
    switch (Typ()) {
    case vaInt8: return static_cast<std::int8_t>(Byte());
    case vaInt16: {
        // Separate statements fix the order of the two reads. The signed cast restores the sign:
        // 18 FC gives 0xFC18, which is -1000.
        const std::uint16_t lo = Byte();
        const std::uint16_t hi = Byte();
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
    case vaInt32: return static_cast<std::int32_t>(Vier());
    // Steps back so that the reported position is that of the type byte; the other typed readers
    // do the same. Fehler does not return, so no value is needed after the switch.
    default: --pos_; Fehler("Ganzzahl erwartet");
    }
}

std::string TFormLeser::ReadString() {
    switch (Typ()) {
    case vaString: return std::string(Bytes(Byte()));
    case vaLString: return std::string(Bytes(Vier()));
    case vaUTF8String: return AusUtf8(Bytes(Vier()));
    case vaWString: {
        const std::uint32_t zeichen = Vier();
        // The count is in units of two bytes. Dividing the rest, not doubling the count, avoids an
        // overflow where size_t has 32 bits.
        if (zeichen > (bytes_.size() - pos_) / 2) Fehler("Formdaten enden zu früh");
        return AusUtf16(Bytes(std::size_t(zeichen) * 2));
    }
    default: --pos_; Fehler("Text erwartet");
    }
}

std::string TFormLeser::ReadIdent() {
    switch (Typ()) {
    case vaIdent: return std::string(Bytes(Byte()));
    case vaFalse: return "False";
    case vaTrue: return "True";
    case vaNil: return "nil";
    default: --pos_; Fehler("Bezeichner erwartet");
    }
}

bool TFormLeser::ReadBool() {
    switch (Typ()) {
    case vaFalse: return false;
    case vaTrue: return true;
    default: --pos_; Fehler("Wahrheitswert erwartet");
    }
}

std::string TFormLeser::ReadBinary() {
    if (Typ() != vaBinary) {
        --pos_;
        Fehler("Binärdaten erwartet");
    }
    return std::string(Bytes(Vier()));
}

std::vector<std::string> TFormLeser::ReadSet() {
    if (Typ() != vaSet) {
        --pos_;
        Fehler("Menge erwartet");
    }
    std::vector<std::string> idents;
    for (;;) {
        std::string s = ReadName();
        // The end marker is a length byte of 0, which ReadName returns as an empty name.
        if (s.empty()) return idents;
        idents.push_back(std::move(s));
    }
}

void TFormLeser::ReadListBegin() {
    if (Typ() != vaList) {
        --pos_;
        Fehler("Liste erwartet");
    }
}

void TFormLeser::ReadListEnd() {
    if (Typ() != vaNull) {
        --pos_;
        Fehler("Listenende erwartet");
    }
}

void TFormLeser::SkipValue() { Ueberspringe(0); }

// Reads the type, then passes over as many bytes as that type takes. Only lists recurse, and tiefe
// counts the lists around the value.
void TFormLeser::Ueberspringe(int tiefe) {
    const TValueType t = Typ();
    switch (t) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil: return;
    case vaList:
        // Limits the recursion so that nested lists in the data cannot exhaust the stack: depths 0
        // to 63 are accepted, a list at depth 64 throws.
        if (tiefe >= kMaxTiefe) Fehler("Listen zu tief geschachtelt");
        while (!EndOfList()) Ueberspringe(tiefe + 1);
        return;
    case vaInt8: Bytes(1); return;
    case vaInt16: Bytes(2); return;
    case vaInt32:
    case vaSingle: Bytes(4); return;
    case vaExtended: Bytes(10); return;
    case vaCurrency:
    case vaDate:
    case vaInt64:
    case vaDouble: Bytes(8); return;
    case vaString:
    case vaIdent: Bytes(Byte()); return;
    case vaBinary:
    case vaLString:
    case vaUTF8String: Bytes(Vier()); return;
    case vaWString: {
        const std::uint32_t zeichen = Vier();
        if (zeichen > (bytes_.size() - pos_) / 2) Fehler("Formdaten enden zu früh");
        Bytes(std::size_t(zeichen) * 2);
        return;
    }
    case vaSet:
        // The condition does the work: each call takes one ident, the last one the empty end
        // marker.
        while (!ReadName().empty()) {
        }
        return;
    // A collection ends up here too, as its length cannot be told from the type byte.
    default: --pos_; Fehler("Unbekannter Werttyp " + std::to_string(int(t)));
    }
}

}  // namespace px
