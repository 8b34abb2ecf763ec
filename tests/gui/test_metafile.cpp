// The metafiles of a fixed chart, read back by a small record walker after
// the public format descriptions: every size and count the headers state
// must match the records, and the drawing must be in them.
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtTest>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "evaluation/balkenchart.h"
#include "foundation/metafile.h"

using namespace px;

namespace {

// Checks the WMF and EMF bytes a chart writes, and the command list a TMetafileGeraet records from
// QPainter. U32 and U16 read little-endian numbers at a byte offset, the two walkers use them to
// cut a metafile into TSatz entries, and the record tests compare the header's claims with what
// the walk found. initTestCase must fill the shared chart_ from Daten() first; recordedCommands
// works on a device of its own.
std::uint32_t U32(const std::string& b, std::size_t p) {
    std::uint32_t v = 0;
    // Goes from the highest byte down, so bytes 20 45 4D 46 give 0x464D4520. The cast to unsigned
    // char keeps a byte from 0x80 up from being sign-extended over the bits already gathered.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b.at(p + static_cast<std::size_t>(i)));
    return v;
}
unsigned U16(const std::string& b, std::size_t p) {
    return static_cast<unsigned char>(b.at(p)) | (static_cast<unsigned char>(b.at(p + 1)) << 8);
}
// The 16-bit cast restores the sign: 0xFFFF comes back as -1, not 65535.
int I16(const std::string& b, std::size_t p) { return static_cast<std::int16_t>(U16(b, p)); }
int I32(const std::string& b, std::size_t p) { return static_cast<std::int32_t>(U32(b, p)); }

struct TSatz {
    unsigned typ;
    std::size_t pos, groesse;   // bytes
};

// EMF: type and size of each record; the walk must end exactly at the file's end.
std::vector<TSatz> EmfSaetze(const std::string& b) {
    std::vector<TSatz> r;
    std::size_t p = 0;
    while (p + 8 <= b.size()) {
        const std::uint32_t groesse = U32(b, p + 4);
        // A size of 0 would keep p in place for ever. Breaking out leaves p short of the end, and
        // the comparison below then reports the bad record.
        if (groesse < 8 || groesse % 4 != 0 || p + groesse > b.size()) break;
        r.push_back({U32(b, p), p, groesse});
        p += groesse;
    }
    // On failure QCOMPARE executes a return without a value, which a function returning a vector
    // cannot contain. The lambda gives it a void function; the records gathered so far are still
    // returned.
    [&] { QCOMPARE(p, b.size()); }();
    return r;
}

// WMF after its 22-byte placeable header and 18-byte header: sizes in words.
std::vector<TSatz> WmfSaetze(const std::string& b) {
    std::vector<TSatz> r;
    std::size_t p = 22 + 18;
    while (p + 6 <= b.size()) {
        // Sizes count 16-bit words: the smallest record, 3 words, is 6 bytes, four for the size
        // and two for the type.
        const std::size_t groesse = 2 * static_cast<std::size_t>(U32(b, p));
        if (groesse < 6 || p + groesse > b.size()) break;
        r.push_back({U16(b, p + 4), p, groesse});
        p += groesse;
    }
    [&] { QCOMPARE(p, b.size()); }();
    return r;
}

TBalkenDaten Daten() {
    TBalkenDaten d;
    d.Titel = "Regenreihe";
    d.TitelX = "Zeitintervall bis ... [min]";
    // \xE4 is the Latin-1 byte of "ä". The tests expect that byte unchanged in the WMF and as a
    // UTF-16 unit in the EMF.
    d.TitelY = "Intensit\xE4t [mm/dt]";
    d.BalkenBreite = 5;
    d.BalkenFarbe = RGBColor(0, 128, 128);
    const double h[] = {0.92, 1.43, 2.43, 5.14, 0.66, 0.49};
    for (int i = 0; i < 6; ++i) d.Balken.push_back({5.0 * i + 2.5, h[i], std::to_string(5 * (i + 1))});
    d.X = {0, 30};
    d.Y = {0, 5.14};
    return d;
}

// Low byte first, as EMF stores text: "Re" becomes 52 00 65 00.
std::string Utf16(const QString& s) {
    std::string r;
    for (QChar c : s) {
        r += static_cast<char>(c.unicode() & 0xFF);
        r += static_cast<char>(c.unicode() >> 8);
    }
    return r;
}

}  // namespace

class TestMetafile : public QObject {
    Q_OBJECT

private:
    TBalkenChart chart_;

private slots:
    void initTestCase() {
        // The header values expected below, such as 399 and 299 or 400 and 300, derive from this
        // size.
        chart_.resize(400, 300);
        chart_.SetDaten(Daten());
        // For a look with other programs.
        QDir().mkpath(QStringLiteral(REGEN_ARTIFACT_DIR));
        for (auto [art, name] : {std::pair{TMetafileArt::WMF, "chart.wmf"}, {TMetafileArt::EMF, "chart.emf"}}) {
            QFile f(QStringLiteral(REGEN_ARTIFACT_DIR "/") + QString::fromLatin1(name));
            // A file that cannot be opened is skipped without failing the run, as the tests read
            // the metafile from memory.
            if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::fromStdString(chart_.Metafile(art)));
        }
    }

    void emfRecords() {
        const std::string b = chart_.Metafile(TMetafileArt::EMF);
        const std::vector<TSatz> s = EmfSaetze(b);
        QVERIFY(s.size() > 20);
        QCOMPARE(s.front().typ, 1u);
        QCOMPARE(s.front().groesse, std::size_t(108));
        QCOMPARE(U32(b, 40), 0x464D4520u);               // " EMF"
        QCOMPARE(std::size_t(U32(b, 48)), b.size());      // bytes
        QCOMPARE(std::size_t(U32(b, 52)), s.size());      // records
        // The bounds include their last pixel, so a width of 400 ends at 399.
        QCOMPARE(I32(b, 16), 399);                        // bounds
        QCOMPARE(I32(b, 20), 299);
        // Integer division: 400 * 2540 / 96 gives 10583.
        QCOMPARE(I32(b, 32), 400 * 2540 / 96);            // frame, 0.01 mm
        QCOMPARE(s.back().typ, 14u);                      // EOF last, once
        QCOMPARE(U32(b, s.back().pos + 16), 20u);
        // Handles: every one used lies below the count of the header.
        const unsigned handles = U16(b, 56);
        std::map<unsigned, int> anzahl;
        int rechtecke = 0;
        bool senkrecht = false;
        for (const TSatz& z : s) {
            ++anzahl[z.typ];
            // The handle index stands at offset 8 of these records. Index 0 belongs to the
            // metafile itself, so usable ones start at 1.
            if (z.typ == 37 || z.typ == 40 || z.typ == 38 || z.typ == 39 || z.typ == 82)
                QVERIFY(U32(b, z.pos + 8) >= 1 && U32(b, z.pos + 8) < handles);
            if (z.typ == 43) ++rechtecke;
            if (z.typ == 82 && I32(b, z.pos + 20) == 900) senkrecht = true;   // the turned axis title
        }
        QCOMPARE(anzahl[1], 1);
        QCOMPARE(anzahl[14], 1);
        QVERIFY(rechtecke >= 6);   // the bars (and the background)
        QVERIFY(anzahl[84] > 10);   // texts
        QVERIFY(senkrecht);
        QVERIFY(b.find(Utf16(QStringLiteral("Regenreihe"))) != std::string::npos);
        QVERIFY(b.find(Utf16(QStringLiteral("Intensität [mm/dt]"))) != std::string::npos);
        // A text record's string and advances lie inside the record.
        for (const TSatz& z : s)
            if (z.typ == 84) {
                // Both offsets count from the start of the record; a character takes two bytes and
                // its advance four.
                const std::size_t n = U32(b, z.pos + 44);
                QVERIFY(U32(b, z.pos + 48) + 2 * n <= z.groesse);
                QVERIFY(U32(b, z.pos + 72) + 4 * n <= z.groesse);
            }
    }

    void wmfRecords() {
        const std::string b = chart_.Metafile(TMetafileArt::WMF);
        QCOMPARE(U32(b, 0), 0x9AC6CDD7u);
        QCOMPARE(I16(b, 10), 400);   // bounding box right, bottom
        QCOMPARE(I16(b, 12), 300);
        QCOMPARE(U16(b, 14), 96u);   // units per inch
        unsigned summe = 0;
        // The checksum is the XOR of the ten words before it, bytes 0 to 19.
        for (int i = 0; i < 10; ++i) summe ^= U16(b, 2 * static_cast<std::size_t>(i));
        QCOMPARE(U16(b, 20), summe);
        QCOMPARE(U16(b, 22), 1u);    // in memory
        QCOMPARE(U16(b, 24), 9u);    // header words
        QCOMPARE(U16(b, 26), 0x0300u);
        // The stated size is in words and leaves out the 22-byte placeable header.
        QCOMPARE(std::size_t(U32(b, 28)) * 2, b.size() - 22);
        const std::vector<TSatz> s = WmfSaetze(b);
        QVERIFY(s.size() > 20);
        QCOMPARE(s.back().typ, 0u);
        QCOMPARE(s.back().groesse, std::size_t(6));
        std::size_t groesster = 0;
        int objekte = 0, hoechstens = 0, texte = 0, rechtecke = 0;
        bool senkrecht = false;
        for (const TSatz& z : s) {
            groesster = std::max(groesster, z.groesse / 2);
            // Tracks the peak of objects alive at once, not the number created: create, create,
            // delete, create peaks at 2. The object table needs just that many slots.
            if (z.typ == 0x02FA || z.typ == 0x02FB || z.typ == 0x02FC) hoechstens = std::max(hoechstens, ++objekte);
            if (z.typ == 0x01F0) --objekte;
            if (z.typ == 0x012D || z.typ == 0x01F0) QVERIFY(U16(b, z.pos + 6) < U16(b, 32));
            if (z.typ == 0x0A32) ++texte;
            if (z.typ == 0x041B) ++rechtecke;
            if (z.typ == 0x02FB && I16(b, z.pos + 10) == 900) senkrecht = true;
            // An end record anywhere but at the very end of the file fails here.
            if (z.typ == 0x0000) QCOMPARE(z.pos + z.groesse, b.size());
        }
        QCOMPARE(std::size_t(U32(b, 34)), groesster);   // largest record
        QCOMPARE(int(U16(b, 32)), hoechstens);          // object table
        QVERIFY(rechtecke >= 6);
        QVERIFY(texte > 10);
        QVERIFY(senkrecht);
        QVERIFY(b.find("Regenreihe") != std::string::npos);
        QVERIFY(b.find("Intensit\xE4t [mm/dt]") != std::string::npos);
    }

    // What the paint device records: rectangles in GDI's corners, outlines
    // and fills, text at the baseline with its angle.
    void recordedCommands() {
        TMetafileGeraet g(QSize(100, 50));
        {
            // The inner block destroys the painter, which ends painting on g before the commands
            // are read.
            QPainter p(&g);
            p.setPen(Qt::black);
            p.setBrush(QColor(0, 128, 128));
            p.drawRect(QRect(10, 5, 20, 10));
            p.setPen(Qt::NoPen);
            p.drawRect(QRect(40, 5, 20, 10));
            p.setPen(QPen(Qt::red, 1));
            p.drawLine(0, 49, 99, 49);
            p.translate(50, 25);
            p.rotate(-90);
            p.drawText(QPointF(0, 0), QStringLiteral("ab"));
        }
        const std::vector<TMfBefehl>& b = g.Befehle();
        QCOMPARE(b.size(), std::size_t(4));
        QCOMPARE(b[0].Art, TMfBefehl::TArt::Rechteck);
        // A one-pixel outline of a 20 by 10 rectangle at (10, 5) reaches pixel (30, 15); GDI's
        // lower right corner lies one beyond, at (31, 16).
        QCOMPARE(b[0].Punkte, (std::vector<QPoint>{{10, 5}, {31, 16}}));
        QVERIFY(b[0].Stift && b[0].Pinsel);
        QCOMPARE(b[0].PinselFarbe, RGBColor(0, 128, 128));
        QVERIFY(!b[1].Stift);
        QCOMPARE(b[2].Art, TMfBefehl::TArt::Polylinie);
        QCOMPARE(b[2].StiftFarbe, RGBColor(255, 0, 0));
        QCOMPARE(b[3].Art, TMfBefehl::TArt::Text);
        QCOMPARE(b[3].Text, QStringLiteral("ab"));
        // Qt's rotate(-90) turns counterclockwise, and GDI counts counterclockwise tenths of a
        // degree, hence 900.
        QCOMPARE(b[3].Winkel, 900);
        // The text was drawn at the origin, which the translation moved to (50, 25).
        QCOMPARE(b[3].Punkte.front(), QPoint(50, 25));
        QCOMPARE(b[3].Abstaende.size(), std::size_t(2));
        QVERIFY(b[3].Abstaende[0] > 0);
    }
};

QTEST_MAIN(TestMetafile)
#include "test_metafile.moc"
