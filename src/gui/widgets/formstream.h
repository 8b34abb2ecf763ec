// The binary form stream in which a control keeps its properties: each
// property is its name (a length byte, then the bytes) and one value; a
// value is a type byte and its data, integers little-endian. A list of
// properties, and a list value, end with a 0 byte.
//
//    0 end of list             8/9 False/True          15 single (4 bytes)
//    1 list: values up to 0    10 binary: 4-byte size   16 currency (8)
//    2/3/4 integer, 1/2/4 bytes     + data              17 date (8)
//    5 extended (10 bytes)     11 set: idents up to ""  18 UTF-16: 4-byte count
//    6 string: length byte     12 long string: 4-byte      + 2 bytes each
//      + bytes                    length + bytes        19 int64 (8)
//    7 ident: as 6             13 nil                   20 UTF-8: as 12
//                                                       21 double (8)
//
// Texts are Windows-1252; UTF-16 and UTF-8 strings are read into it. Plain
// C++, no Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace px {

enum TValueType : std::uint8_t {
    vaNull = 0, vaList = 1, vaInt8 = 2, vaInt16 = 3, vaInt32 = 4, vaExtended = 5, vaString = 6,
    vaIdent = 7, vaFalse = 8, vaTrue = 9, vaBinary = 10, vaSet = 11, vaLString = 12, vaNil = 13,
    vaCollection = 14, vaSingle = 15, vaCurrency = 16, vaDate = 17, vaWString = 18, vaInt64 = 19,
    vaUTF8String = 20, vaDouble = 21,
};

// A stream that cannot be read as the reader expects: cut short, a value
// of the wrong type, a value out of range. `Position` is the byte offset
// where the fault was found.
class EFormLesefehler : public std::runtime_error {
public:
    EFormLesefehler(const std::string& text, std::size_t position)
        : std::runtime_error(text), Position(position) {}
    std::size_t Position;
};

class TFormSchreiber {
public:
    // The property's name; its value follows.
    void Name(std::string_view name);
    // In the smallest of the three integer types that holds it.
    void Integer(std::int32_t v);
    // Up to 255 bytes a short string, else a long one.
    void String(std::string_view s);
    void Ident(std::string_view s);
    void Bool(bool v);
    void Binary(std::string_view daten);
    void Set(const std::vector<std::string>& idents);
    void ListBegin();
    // Ends a list value, and the property list as well.
    void ListEnd();

    const std::string& Bytes() const { return bytes_; }

private:
    void Kurz(std::string_view s);   // length byte + bytes
    void Vier(std::uint32_t v);
    std::string bytes_;
};

class TFormLeser {
public:
    explicit TFormLeser(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Position() const { return pos_; }
    bool AmEnde() const { return pos_ >= bytes_.size(); }
    // The next value's type, not taken.
    TValueType NextValue() const;
    // True (and the end marker taken) when the list ends here.
    bool EndOfList();

    std::string ReadName();
    std::int32_t ReadInteger();
    // Any of the four string types.
    std::string ReadString();
    // An ident; False, True and nil read as their names.
    std::string ReadIdent();
    bool ReadBool();
    std::string ReadBinary();
    std::vector<std::string> ReadSet();
    void ReadListBegin();
    void ReadListEnd();
    // Passes over one value of any type but a collection.
    void SkipValue();

    [[noreturn]] void Fehler(const std::string& text) const;

private:
    std::uint8_t Byte();
    std::uint32_t Vier();
    std::string_view Bytes(std::size_t n);
    TValueType Typ();
    void Ueberspringe(int tiefe);

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace px
