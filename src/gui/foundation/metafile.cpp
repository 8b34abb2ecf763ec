/*
 * Records what a QPainter draws and writes it out as an EMF or WMF file image. The painter hands
 * state changes and shapes to TMetafileEngine, which maps them to whole device pixels and appends
 * TMfBefehl entries to the device's list. Bytes then runs that list through TEmf or TWmf: Anfang
 * writes the header, Schreibe the objects and figures, Ende the closing record and the totals. The
 * two writers offer Schreibe the same methods but count record sizes differently, TEmf in bytes
 * and TWmf in 16-bit words.
 */
#include "foundation/metafile.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTextItem>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "foundation/ansi.h"
#include "foundation/qtcolors.h"

namespace px {

namespace {

constexpr int kDpi = 96;

// The clamp comes before the rounding, so the result fits an int and also a signed 16-bit field,
// with room for the 1 that drawRects adds to a right or bottom edge.
int Rund(double v) { return static_cast<int>(std::lround(std::clamp(v, -30000.0, 30000.0))); }

// Little-endian record bytes.
class TBytes {
public:
    void U8(unsigned v) { b_ += static_cast<char>(v & 0xFF); }
    // U8 masks its argument, so bits above the sixteenth are dropped and the low byte lands first.
    void U16(unsigned v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // Values out of range stop at the limit instead of wrapping to the other sign; negative ones
    // keep their two's complement bits, so -1 gives FF FF.
    void I16(int v) { U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768, 32767)))); }
    void I32(int v) { U32(static_cast<std::uint32_t>(v)); }
    // Copies the float's bit pattern; a plain conversion to an integer would cut off the fraction.
    void F32(float f) {
        std::uint32_t u;
        static_assert(sizeof u == sizeof f);
        std::memcpy(&u, &f, sizeof u);
        U32(u);
    }
    void Null(std::size_t n) { b_.append(n, '\0'); }
    void Text(const std::string& s) { b_ += s; }
    std::size_t Groesse() const { return b_.size(); }
    // Overwrites four bytes already written, for header fields known only at the end. pos + 3 has
    // to lie inside the buffer, since nothing grows here.
    void SetzeU32(std::size_t pos, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b_[pos + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    void SetzeU16(std::size_t pos, unsigned v) {
        b_[pos] = static_cast<char>(v & 0xFF);
        b_[pos + 1] = static_cast<char>((v >> 8) & 0xFF);
    }
    const std::string& Daten() const { return b_; }

private:
    std::string b_;
};

// Keeps the low 24 bits, so the top byte of the stored colour is zero.
std::uint32_t ColorRef(TColor c) { return static_cast<std::uint32_t>(ResolveColor(c)) & 0xFFFFFF; }

// What is selected into the device context, so an object is made only
// where the drawing changes it.
struct TStiftWahl {
    bool An = true;
    int Breite = 1;
    TColor Farbe = clBlack;
    bool operator==(const TStiftWahl&) const = default;
};
struct TPinselWahl {
    bool An = false;
    TColor Farbe = clWhite;
    bool operator==(const TPinselWahl&) const = default;
};
struct TSchriftWahl {
    std::string Name;
    int Hoehe = 0, Gewicht = 400, Winkel = 0;
    bool Kursiv = false, Unterstrichen = false;
    bool operator==(const TSchriftWahl&) const = default;
};

// A pen that is off gets a fixed colour here. Commands without an outline that differ just in that
// colour thus compare equal and cause no new object. PinselVon does the same for brushes.
TStiftWahl StiftVon(const TMfBefehl& b) { return {b.Stift, b.StiftBreite, b.Stift ? b.StiftFarbe : clBlack}; }
TPinselWahl PinselVon(const TMfBefehl& b) { return {b.Pinsel, b.Pinsel ? b.PinselFarbe : clWhite}; }
TSchriftWahl SchriftVon(const TMfBefehl& b) {
    return {b.Schriftname, b.SchriftHoehe, b.Gewicht, b.Winkel, b.Kursiv, b.Unterstrichen};
}

// The object slots of a metafile: a new object takes the lowest free one.
class TSlots {
public:
    // erster is the lowest handle number: TEmf starts at 1, TWmf at 0.
    explicit TSlots(int erster) : erster_(erster) {}
    // With slots 1, 2 and 3 taken and 2 freed, the next object gets 2; the list grows only when no
    // slot is free.
    int Neu() {
        for (std::size_t i = 0; i < belegt_.size(); ++i)
            if (!belegt_[i]) {
                belegt_[i] = true;
                return erster_ + static_cast<int>(i);
            }
        belegt_.push_back(true);
        return erster_ + static_cast<int>(belegt_.size()) - 1;
    }
    // slot must come from Neu of the same object, because erster_ is subtracted to find its entry.
    void Frei(int slot) { belegt_[static_cast<std::size_t>(slot - erster_)] = false; }
    // Freed entries stay in the list, so this is the largest number of slots held at one time,
    // which is what the file header needs.
    int Anzahl() const { return static_cast<int>(belegt_.size()); }

private:
    int erster_;
    std::vector<bool> belegt_;
};

// Walks the commands and calls the format's writers: object changes first,
// then the command itself.
template <class TFormat>
void Schreibe(const std::vector<TMfBefehl>& befehle, TFormat& f) {
    TStiftWahl stift;
    TPinselWahl pinsel;
    TSchriftWahl schrift;
    TColor textFarbe = clBlack;
    // -1 means that no object of this kind has been made yet. The first figure or text therefore
    // creates its own, even when its values equal the defaults above.
    int hStift = -1, hPinsel = -1, hSchrift = -1;
    bool textFarbeGesetzt = false;
    // The new object is selected before the old one is deleted, since GDI does not delete an
    // object still in use. For that moment both hold a slot: in an EMF with pens alone, the first
    // pen gets handle 1, the second 2, and the third 1 again.
    auto tausche = [&](int& h, int neu) {
        f.Waehle(neu);
        if (h >= 0) f.Loesche(h);
        h = neu;
    };
    for (const TMfBefehl& b : befehle) {
        // Text needs a font and a text colour, the latter carried in StiftFarbe. The continue
        // leaves pen and brush as they are, so the next figure can go on using them.
        if (b.Art == TMfBefehl::TArt::Text) {
            if (hSchrift < 0 || !(SchriftVon(b) == schrift)) {
                schrift = SchriftVon(b);
                tausche(hSchrift, f.Schrift(schrift));
            }
            if (!textFarbeGesetzt || textFarbe != b.StiftFarbe) {
                textFarbe = b.StiftFarbe;
                textFarbeGesetzt = true;
                f.TextFarbe(textFarbe);
            }
            f.Text(b);
            continue;
        }
        if (hStift < 0 || !(StiftVon(b) == stift)) {
            stift = StiftVon(b);
            tausche(hStift, f.Stift(stift));
        }
        // A polyline has no area to fill, so its brush values are not looked at and the selected
        // brush stays for later figures.
        const bool flaeche = b.Art != TMfBefehl::TArt::Polylinie;
        if (flaeche && (hPinsel < 0 || !(PinselVon(b) == pinsel))) {
            pinsel = PinselVon(b);
            tausche(hPinsel, f.Pinsel(pinsel));
        }
        f.Figur(b);
    }
}

// Starts from reversed limits so that the first point sets all four. Without points they stay
// reversed, with left greater than right.
void Grenzen(const std::vector<QPoint>& p, int& l, int& t, int& r, int& b) {
    l = t = 32767;
    r = b = -32768;
    for (const QPoint& q : p) {
        l = std::min(l, q.x());
        t = std::min(t, q.y());
        r = std::max(r, q.x());
        b = std::max(b, q.y());
    }
}

// ---- EMF --------------------------------------------------------------------

class TEmf {
public:
    explicit TEmf(QSize g) : groesse_(g) {}

    // Has to run before any other writer method, since Ende patches fields at positions laid down
    // here. The header is 108 bytes long, as its second field says, so fields can't be added or
    // dropped without changing that number.
    void Anfang() {
        d_.U32(1);     // EMR_HEADER
        d_.U32(108);
        d_.I32(0);
        d_.I32(0);
        // The bounds include their last pixel: a width of 200 gives 0 to 199.
        d_.I32(std::max(0, groesse_.width() - 1));
        d_.I32(std::max(0, groesse_.height() - 1));
        d_.I32(0);     // frame in 0.01 mm
        d_.I32(0);
        // Pixels to hundredths of a millimetre at 96 per inch: 96 pixels give 2540.
        d_.I32(Rund(groesse_.width() * 2540.0 / kDpi));
        d_.I32(Rund(groesse_.height() * 2540.0 / kDpi));
        d_.U32(0x464D4520);   // " EMF"
        d_.U32(0x00010000);
        // Remembers the place of the totals: the byte count here, the record count 4 bytes on and
        // the handle count 8 bytes on.
        posBytes_ = d_.Groesse();
        d_.U32(0);     // bytes, records, handles: at the end
        d_.U32(0);
        d_.U16(0);
        d_.U16(0);
        d_.U32(0);     // no description
        d_.U32(0);
        d_.U32(0);     // no palette
        // The reference device: 960 pixels on 254 mm, 96 per inch.
        d_.I32(960);
        d_.I32(960);
        d_.I32(254);
        d_.I32(254);
        d_.U32(0);     // no pixel format, no OpenGL
        d_.U32(0);
        d_.U32(0);
        d_.I32(254000);
        d_.I32(254000);
        // The header did not go through Kopf, so it is counted by hand.
        saetze_ = 1;
        Satz(17, {1});   // MM_TEXT
        Satz(18, {1});   // TRANSPARENT
        Satz(22, {24});  // TA_BASELINE | TA_LEFT
    }

    int Stift(const TStiftWahl& s) {
        const int h = slots_.Neu();
        // A pen that is off still becomes an object. Without one, the pen selected before would go
        // on drawing outlines.
        Satz(38, {static_cast<std::uint32_t>(h), s.An ? 0u : 5u, static_cast<std::uint32_t>(s.Breite), 0,
                  ColorRef(s.Farbe)});
        return h;
    }
    int Pinsel(const TPinselWahl& p) {
        const int h = slots_.Neu();
        Satz(39, {static_cast<std::uint32_t>(h), p.An ? 0u : 1u, ColorRef(p.Farbe), 0});
        return h;
    }
    int Schrift(const TSchriftWahl& s) {
        const int h = slots_.Neu();
        // 104 bytes: 8 for the head, 4 for the handle, 20 for the five numbers, 8 for the single
        // bytes and 64 for the name.
        Kopf(82, 104);
        d_.U32(static_cast<std::uint32_t>(h));
        // GDI takes a negative height as the character height, without the internal leading that a
        // positive one includes.
        d_.I32(-s.Hoehe);
        d_.I32(0);
        d_.I32(s.Winkel);
        d_.I32(s.Winkel);
        d_.I32(s.Gewicht);
        d_.U8(s.Kursiv);
        d_.U8(s.Unterstrichen);
        d_.U8(0);
        d_.U8(0);      // ANSI_CHARSET
        d_.U8(0);
        d_.U8(0);
        d_.U8(0);
        d_.U8(0);
        // At most 31 units are kept, so the 32-unit field always ends with a zero.
        const QString name = QString::fromStdString(s.Name).left(31);
        for (int i = 0; i < 32; ++i) d_.U16(i < name.size() ? name[i].unicode() : 0);
        return h;
    }
    void Waehle(int h) { Satz(37, {static_cast<std::uint32_t>(h)}); }
    // The slot is given back along with the delete record, so a later object may reuse the number.
    void Loesche(int h) {
        Satz(40, {static_cast<std::uint32_t>(h)});
        slots_.Frei(h);
    }
    void TextFarbe(TColor c) { Satz(24, {ColorRef(c)}); }

    void Figur(const TMfBefehl& b) {
        // Just a rectangle with its two corners fits this record; other commands are written as
        // point lists below.
        if (b.Art == TMfBefehl::TArt::Rechteck && b.Punkte.size() == 2) {
            Kopf(43, 24);
            for (const QPoint& p : b.Punkte) {
                d_.I32(p.x());
                d_.I32(p.y());
            }
            return;
        }
        // The record holds 28 fixed bytes and 4 for each point, as the coordinates are 16 bits
        // wide: three points make 40 bytes. The size and the count both use the capped n, so they
        // match what the loop writes.
        const std::size_t n = std::min<std::size_t>(b.Punkte.size(), 16000);
        Kopf(b.Art == TMfBefehl::TArt::Polygon ? 86 : 87, static_cast<std::uint32_t>(28 + 4 * n));
        int l, t, r, u;
        Grenzen(b.Punkte, l, t, r, u);
        d_.I32(l);
        d_.I32(t);
        d_.I32(r);
        d_.I32(u);
        d_.U32(static_cast<std::uint32_t>(n));
        for (std::size_t i = 0; i < n; ++i) {
            d_.I16(b.Punkte[i].x());
            d_.I16(b.Punkte[i].y());
        }
    }

    void Text(const TMfBefehl& b) {
        const std::size_t n = static_cast<std::size_t>(std::min<qsizetype>(b.Text.size(), 4000));
        // The UTF-16 text is filled up to a multiple of 4 bytes so that the advances after it stay
        // aligned. Three characters take 6 bytes, rounded up to 8, and the record becomes 76 + 8 +
        // 12 = 96 bytes.
        const std::size_t textBytes = (2 * n + 3) / 4 * 4;
        Kopf(84, static_cast<std::uint32_t>(76 + textBytes + 4 * n));
        d_.I32(0);     // bounds: not used
        d_.I32(0);
        d_.I32(-1);
        d_.I32(-1);
        d_.U32(1);     // GM_COMPATIBLE
        // Hundredths of a millimetre per pixel, about 26.46, matching the frame in the header.
        d_.F32(2540.0f / kDpi);
        d_.F32(2540.0f / kDpi);
        d_.I32(b.Punkte.empty() ? 0 : b.Punkte[0].x());
        d_.I32(b.Punkte.empty() ? 0 : b.Punkte[0].y());
        d_.U32(static_cast<std::uint32_t>(n));
        d_.U32(76);    // the string follows the record's fixed part
        d_.U32(0);     // no clipping, no opaque box
        d_.I32(0);
        d_.I32(0);
        d_.I32(-1);
        d_.I32(-1);
        d_.U32(static_cast<std::uint32_t>(76 + textBytes));
        for (std::size_t i = 0; i < n; ++i) d_.U16(b.Text[static_cast<qsizetype>(i)].unicode());
        d_.Null(textBytes - 2 * n);
        // Missing advances are written as 0, because the record size already counts 4 bytes for
        // each character.
        for (std::size_t i = 0; i < n; ++i) d_.I32(i < b.Abstaende.size() ? b.Abstaende[i] : 0);
    }

    std::string Ende() {
        // The closing record goes first, so that the byte and record totals patched in below
        // include it.
        Satz(14, {0, 16, 20});   // EMR_EOF: no palette, its offset, the record's size
        d_.SetzeU32(posBytes_, static_cast<std::uint32_t>(d_.Groesse()));
        d_.SetzeU32(posBytes_ + 4, saetze_);
        // One more than the slots, for the reserved handle 0.
        d_.SetzeU16(posBytes_ + 8, static_cast<unsigned>(slots_.Anzahl() + 1));
        return d_.Daten();
    }

private:
    // groesse counts these 8 head bytes too. The caller must append exactly the rest, or a reader
    // would look for the next record in the wrong place.
    void Kopf(std::uint32_t typ, std::uint32_t groesse) {
        d_.U32(typ);
        d_.U32(groesse);
        ++saetze_;
    }
    void Satz(std::uint32_t typ, std::initializer_list<std::uint32_t> werte) {
        Kopf(typ, static_cast<std::uint32_t>(8 + 4 * werte.size()));
        for (std::uint32_t w : werte) d_.U32(w);
    }

    QSize groesse_;
    TBytes d_;
    std::size_t posBytes_ = 0;
    std::uint32_t saetze_ = 0;
    TSlots slots_{1};   // handle 0 is the metafile itself
};

// ---- WMF --------------------------------------------------------------------

class TWmf {
public:
    explicit TWmf(QSize g) : groesse_(g) {}

    // Writes two headers, 22 bytes for the placeable one and 18 for the metafile's own. Ende
    // relies on these offsets when it fills in the zeros left here.
    void Anfang() {
        // Placeable header: bounding box in units of 1/96 inch.
        d_.U32(0x9AC6CDD7);
        d_.U16(0);
        d_.I16(0);
        d_.I16(0);
        d_.I16(groesse_.width());
        d_.I16(groesse_.height());
        d_.U16(kDpi);
        d_.U32(0);
        d_.U16(0);     // checksum: at the end
        // META_HEADER
        d_.U16(1);     // in memory
        d_.U16(9);
        d_.U16(0x0300);
        d_.U32(0);     // size in words: at the end
        d_.U16(0);     // objects: at the end
        d_.U32(0);     // largest record: at the end
        d_.U16(0);
        Satz(0x020B, {0, 0});                                        // SETWINDOWORG y, x
        // The window is as large as the drawing in pixels, so the recorded coordinates can be used
        // unchanged.
        Satz(0x020C, {Wort(groesse_.height()), Wort(groesse_.width())});   // SETWINDOWEXT y, x
        Satz(0x0102, {1});                                           // SETBKMODE TRANSPARENT
        Satz(0x012E, {24});                                          // SETTEXTALIGN baseline, left
    }

    int Stift(const TStiftWahl& s) {
        const int h = slots_.Neu();
        // Sizes are in words and include the 3-word head: here 1 for the style, 2 for the width
        // pair and 2 for the colour make 8.
        Kopf(0x02FA, 8);
        d_.U16(s.An ? 0 : 5);
        d_.I16(s.Breite);
        d_.I16(0);
        d_.U32(ColorRef(s.Farbe));
        return h;
    }
    int Pinsel(const TPinselWahl& p) {
        const int h = slots_.Neu();
        Kopf(0x02FC, 7);
        d_.U16(p.An ? 0 : 1);
        d_.U32(ColorRef(p.Farbe));
        d_.U16(0);
        return h;
    }
    int Schrift(const TSchriftWahl& s) {
        const int h = slots_.Neu();
        Kopf(0x02FB, 28);
        d_.I16(-s.Hoehe);
        d_.I16(0);
        d_.I16(s.Winkel);
        d_.I16(s.Winkel);
        d_.I16(s.Gewicht);
        d_.U8(s.Kursiv);
        d_.U8(s.Unterstrichen);
        d_.U8(0);
        d_.U8(0);
        d_.U8(0);
        d_.U8(0);
        d_.U8(0);
        d_.U8(0);
        // Cut to 31 bytes and then filled to 32, the name ends with a zero and keeps the record at
        // its fixed 28 words.
        std::string name = ToAnsi(QString::fromStdString(s.Name)).substr(0, 31);
        name.resize(32, '\0');
        d_.Text(name);
        return h;
    }
    void Waehle(int h) { Satz(0x012D, {static_cast<unsigned>(h)}); }
    void Loesche(int h) {
        Satz(0x01F0, {static_cast<unsigned>(h)});
        slots_.Frei(h);
    }
    void TextFarbe(TColor c) {
        const std::uint32_t f = ColorRef(c);
        // The 32-bit colour as two words, the low one first.
        Satz(0x0209, {f & 0xFFFF, f >> 16});
    }

    void Figur(const TMfBefehl& b) {
        if (b.Art == TMfBefehl::TArt::Rechteck && b.Punkte.size() == 2) {
            // WMF wants the parameters in reverse: bottom, right, top, left.
            Satz(0x041B, {Wort(b.Punkte[1].y()), Wort(b.Punkte[1].x()), Wort(b.Punkte[0].y()),
                          Wort(b.Punkte[0].x())});
            return;
        }
        const std::size_t n = std::min<std::size_t>(b.Punkte.size(), 16000);
        Kopf(b.Art == TMfBefehl::TArt::Polygon ? 0x0324 : 0x0325, static_cast<std::uint32_t>(4 + 2 * n));
        d_.U16(static_cast<unsigned>(n));
        for (std::size_t i = 0; i < n; ++i) {
            d_.I16(b.Punkte[i].x());
            d_.I16(b.Punkte[i].y());
        }
    }

    void Text(const TMfBefehl& b) {
        // Converted before it is cut and counted, since the record's length and padding depend on
        // bytes, not on QString units.
        const std::string text = ToAnsi(b.Text).substr(0, 4000);
        const std::size_t n = text.size();
        // Seven fixed words, the text rounded up to whole words and one advance a byte: 5 bytes
        // make 7 + 3 + 5 = 15 words.
        Kopf(0x0A32, static_cast<std::uint32_t>(7 + (n + 1) / 2 + n));
        d_.I16(b.Punkte.empty() ? 0 : b.Punkte[0].y());
        d_.I16(b.Punkte.empty() ? 0 : b.Punkte[0].x());
        d_.U16(static_cast<unsigned>(n));
        d_.U16(0);     // no clipping, no opaque box
        d_.Text(text);
        // Records consist of whole words, so an odd text gets a filler byte that the count above
        // leaves out.
        if (n % 2) d_.U8(0);
        // One advance a byte; a character outside Windows-1252 became one '?'.
        for (std::size_t i = 0; i < n; ++i) d_.I16(i < b.Abstaende.size() ? b.Abstaende[i] : 0);
    }

    std::string Ende() {
        // The closing record has to be in place before the size is taken.
        Satz(0x0000, {});
        // The placeable header's 22 bytes stand before the metafile proper and are not part of its
        // size; the fields patched below are offsets from there.
        const std::size_t kopf = 22;
        d_.SetzeU32(kopf + 6, static_cast<std::uint32_t>((d_.Groesse() - kopf) / 2));
        d_.SetzeU16(kopf + 10, static_cast<unsigned>(slots_.Anzahl()));
        d_.SetzeU32(kopf + 12, groesster_);
        const std::string& b = d_.Daten();
        unsigned summe = 0;
        // XOR of the ten words in front of the checksum field, bytes 0 to 19, each read low byte
        // first.
        for (int i = 0; i < 10; ++i)
            summe ^= static_cast<unsigned char>(b[2 * i]) | (static_cast<unsigned char>(b[2 * i + 1]) << 8);
        d_.SetzeU16(20, summe);
        return d_.Daten();
    }

private:
    // Gives a signed coordinate as its 16-bit pattern for Satz, which takes unsigned words: -1
    // becomes 0xFFFF.
    static unsigned Wort(int v) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768, 32767))); }
    void Kopf(unsigned funktion, std::uint32_t worte) {
        d_.U32(worte);
        d_.U16(funktion);
        // Ende writes the largest record into the header, so records have to pass through here to
        // be counted.
        groesster_ = std::max(groesster_, worte);
    }
    void Satz(unsigned funktion, std::initializer_list<unsigned> worte) {
        Kopf(funktion, static_cast<std::uint32_t>(3 + worte.size()));
        for (unsigned w : worte) d_.U16(w);
    }

    QSize groesse_;
    TBytes d_;
    std::uint32_t groesster_ = 0;
    TSlots slots_{0};
};

}  // namespace

// Needs a new writer for each file, since bytes, counts and slots pile up in it; the same holds
// for WmfBytes.
std::string EmfBytes(const std::vector<TMfBefehl>& befehle, QSize groesse) {
    TEmf f(groesse);
    f.Anfang();
    Schreibe(befehle, f);
    return f.Ende();
}

std::string WmfBytes(const std::vector<TMfBefehl>& befehle, QSize groesse) {
    TWmf f(groesse);
    f.Anfang();
    Schreibe(befehle, f);
    return f.Ende();
}

// ---- the paint engine -----------------------------------------------------------

class TMetafileEngine : public QPaintEngine {
public:
    // With all features claimed, QPainter does not emulate transforms but hands shapes over in
    // their own coordinates. The engine has to apply transform_ itself.
    explicit TMetafileEngine(TMetafileGeraet* g) : QPaintEngine(AllFeatures), geraet_(g) {}

    // Resets the state left by an earlier painter. The recorded commands stay, so a second painter
    // on the same device adds to them.
    bool begin(QPaintDevice*) override {
        pen_ = QPen();
        brush_ = QBrush();
        font_ = QFont();
        transform_ = QTransform();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Takes over just the parts marked as changed; the others keep the values of earlier calls.
    void updateState(const QPaintEngineState& s) override {
        const DirtyFlags f = s.state();
        if (f & DirtyPen) pen_ = s.pen();
        if (f & DirtyBrush) brush_ = s.brush();
        if (f & DirtyFont) font_ = s.font();
        if (f & DirtyTransform) transform_ = s.transform();
    }

    void drawRects(const QRect* rects, int n) override {
        for (int i = 0; i < n; ++i) drawRects(std::array{QRectF(rects[i])}.data(), 1);
    }
    void drawRects(const QRectF* rects, int n) override {
        for (int i = 0; i < n; ++i) {
            const QRectF& r = rects[i];
            // Up to a scaling, a rectangle stays parallel to the axes and two corners describe it.
            // Once rotated or sheared it goes out as a polygon of its mapped corners.
            if (transform_.type() <= QTransform::TxScale) {
                // GDI leaves out the right and bottom edge, Qt's outline covers them.
                const QRectF m = transform_.mapRect(r);
                TMfBefehl b = Figur(TMfBefehl::TArt::Rechteck);
                // An unscaled rectangle at 10, 10 of 50 x 20 gives the corners (10, 10) and (61,
                // 31).
                b.Punkte = {QPoint(Rund(m.left()), Rund(m.top())),
                            QPoint(Rund(m.right()) + 1, Rund(m.bottom()) + 1)};
                geraet_->befehle_.push_back(std::move(b));
            } else {
                Vieleck(QPolygonF(r), true);
            }
        }
    }

    void drawLines(const QLine* lines, int n) override {
        for (int i = 0; i < n; ++i) drawLines(std::array{QLineF(lines[i])}.data(), 1);
    }
    void drawLines(const QLineF* lines, int n) override {
        for (int i = 0; i < n; ++i) Vieleck(QPolygonF({lines[i].p1(), lines[i].p2()}), false);
    }

    void drawPolygon(const QPoint* p, int n, PolygonDrawMode mode) override {
        QPolygonF q;
        for (int i = 0; i < n; ++i) q << QPointF(p[i]);
        // Modes other than PolylineMode become a closed polygon; the fill rule is not recorded.
        Vieleck(q, mode != PolylineMode);
    }
    void drawPolygon(const QPointF* p, int n, PolygonDrawMode mode) override {
        Vieleck(QPolygonF(QList<QPointF>(p, p + n)), mode != PolylineMode);
    }

    void drawPath(const QPainterPath& path) override {
        // Curves arrive here already broken into straight pieces. A subpath counts as closed, and
        // so is filled, only if it ends at its starting point.
        for (const QPolygonF& q : path.toSubpathPolygons()) Vieleck(q, q.isClosed());
    }

    // Pixmaps are not recorded; QPaintEngine declares this method pure virtual, so it has to
    // exist.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    void drawTextItem(const QPointF& p, const QTextItem& ti) override {
        const QString text = ti.text();
        if (text.isEmpty()) return;
        const QFont font = ti.font();
        const double skala = Skala();
        TMfBefehl b;
        b.Art = TMfBefehl::TArt::Text;
        // The baseline's left end, which fits the text alignment both writers set in Anfang.
        b.Punkte = {Punkt(p)};
        b.Text = text;
        b.StiftFarbe = FromQColor(pen_.color());
        b.Schriftname = font.family().toStdString();
        // A font set in points has no pixel size and is converted at 96 per inch: 9 points give 12
        // pixels.
        const double pixel = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kDpi / 72.0;
        b.SchriftHoehe = std::max(1, Rund(pixel * skala));
        b.Gewicht = font.bold() ? 700 : 400;
        b.Kursiv = font.italic();
        b.Unterstrichen = font.underline();
        // Qt's y axis points down, so its positive rotations run clockwise, while GDI counts
        // counter-clockwise; hence the minus sign.
        const double grad = std::atan2(-transform_.m12(), transform_.m11()) * 180 / M_PI;
        // Tenths of a degree brought into 0 to 3599: a painter rotated by 90 degrees gives -900
        // and so 2700.
        b.Winkel = (Rund(grad * 10) % 3600 + 3600) % 3600;
        // Measured for this device, so the widths follow its 96 dpi and not the screen's.
        const QFontMetricsF fm(font, geraet_);
        double bis = 0;
        int vorher = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            bis += fm.horizontalAdvance(text[i]) * skala;
            // Rounds the running sum, not the single width, so errors do not add up along the
            // line. Three widths of 5.4 give steps of 5, 6 and 5, together 16, where rounding each
            // would give 15.
            b.Abstaende.push_back(Rund(bis) - vorher);
            vorher = Rund(bis);
        }
        geraet_->befehle_.push_back(std::move(b));
    }

private:
    // The geometric mean of both directions' scaling, unchanged by rotation or mirroring: a scale
    // of 2 by 8 gives 4.
    double Skala() const { return std::sqrt(std::fabs(transform_.determinant())); }
    QPoint Punkt(const QPointF& p) const {
        const QPointF m = transform_.map(p);
        return {Rund(m.x()), Rund(m.y())};
    }
    TMfBefehl Figur(TMfBefehl::TArt art) const {
        TMfBefehl b;
        b.Art = art;
        b.Stift = pen_.style() != Qt::NoPen;
        // A cosmetic pen keeps its width under any scaling, others grow with it: width 2 at scale
        // 3 gives 6. The minimum of 1 also covers Qt's zero-width pen.
        b.StiftBreite = std::max(1, Rund(pen_.widthF() * (pen_.isCosmetic() ? 1 : Skala())));
        b.StiftFarbe = FromQColor(pen_.color());
        b.Pinsel = brush_.style() != Qt::NoBrush;
        b.PinselFarbe = FromQColor(brush_.color());
        return b;
    }
    void Vieleck(const QPolygonF& q, bool geschlossen) {
        // A single point makes no line, so nothing is recorded for it.
        if (q.size() < 2) return;
        TMfBefehl b = Figur(geschlossen ? TMfBefehl::TArt::Polygon : TMfBefehl::TArt::Polylinie);
        for (const QPointF& p : q) b.Punkte.push_back(Punkt(p));
        geraet_->befehle_.push_back(std::move(b));
    }

    TMetafileGeraet* geraet_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QTransform transform_;
};

// An empty size is raised to 1 x 1. The engine merely stores the pointer here, so it may be given
// this during construction.
TMetafileGeraet::TMetafileGeraet(QSize groesse)
    : groesse_(groesse.expandedTo(QSize(1, 1))), engine_(std::make_unique<TMetafileEngine>(this)) {}

TMetafileGeraet::~TMetafileGeraet() = default;

QPaintEngine* TMetafileGeraet::paintEngine() const { return engine_.get(); }

// QPainter and the font metrics read the device through these answers. The dpi has to stay the
// kDpi that drawTextItem uses for point sizes, or heights and advances would no longer match.
int TMetafileGeraet::metric(PaintDeviceMetric m) const {
    switch (m) {
        case PdmWidth: return groesse_.width();
        case PdmHeight: return groesse_.height();
        case PdmWidthMM: return Rund(groesse_.width() * 25.4 / kDpi);
        case PdmHeightMM: return Rund(groesse_.height() * 25.4 / kDpi);
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 24;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return kDpi;
        case PdmDevicePixelRatio: return 1;
        // The ratio 1 again, in Qt's fixed-point form, so both queries agree.
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
    }
}

// Leaves the recording untouched, so one drawing can be written in both formats.
std::string TMetafileGeraet::Bytes(TMetafileArt art) const {
    return art == TMetafileArt::EMF ? EmfBytes(befehle_, groesse_) : WmfBytes(befehle_, groesse_);
}

}  // namespace px
