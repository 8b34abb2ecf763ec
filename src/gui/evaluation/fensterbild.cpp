/*
 * Turns a window into a picture and sends it to the clipboard, a file or the printer. The form
 * commands take the picture through FormBild. Both file formats are encoded completely in memory
 * before SchreibeBild hands the bytes to the file writer, so a failed encoding never touches the
 * target. Failures travel up as error numbers, with 0 for success, and BildSpeichernUnter turns
 * them into messages.
 */
#include "evaluation/fensterbild.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>

// jpeglib.h needs the size types declared first.
#include <jpeglib.h>

#include "evaluation/statistikausgabe.h"
#include "foundation/messageboxes.h"
#include "foundation/settings.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/textfile.h"
#include "shell/dateidialoge.h"

namespace px {

namespace {

// libjpeg ends the program on an error unless told otherwise: jump back.
struct TJpegFehler {
    // Must stay the first member: JpegAbbruch casts libjpeg's pointer to pub back to the whole
    // struct to reach sprung.
    jpeg_error_mgr pub;
    std::jmp_buf sprung;
};

void JpegAbbruch(j_common_ptr info) {
    std::longjmp(reinterpret_cast<TJpegFehler*>(info->err)->sprung, 1);
}

void JpegStill(j_common_ptr) {}

}  // namespace

QImage FormBild(QWidget* form) { return form ? form->grab().toImage() : QImage(); }

void CopyToClipBoard(QWidget* form) {
    const QImage bild = FormBild(form);
    // A null picture leaves the clipboard as it was instead of emptying it.
    if (QClipboard* ablage = QGuiApplication::clipboard(); ablage && !bild.isNull())
        ablage->setImage(bild);
}

std::string BildDateiName(const std::string& gewaehlt, bool& jpeg) {
    const std::size_t schraeg = gewaehlt.rfind('/');
    const std::size_t anfang = schraeg == std::string::npos ? 0 : schraeg + 1;
    std::size_t punkt = gewaehlt.rfind('.');
    // A dot before the last slash belongs to a directory: "/a.b/plan" has its dot at 2 and its
    // name at 5, so nothing is cut and the result is "/a.b/plan.bmp". "x.JPG" becomes "x.jpg",
    // while "x.jpeg" becomes "x.bmp".
    if (punkt == std::string::npos || punkt < anfang) punkt = gewaehlt.size();
    jpeg = UpperStr(gewaehlt.substr(punkt)) == ".JPG";
    return gewaehlt.substr(0, punkt) + (jpeg ? ".jpg" : ".bmp");
}

namespace {

// The compressed picture, or empty when libjpeg fails.
std::string JpegDaten(const QImage& bild) {
    if (bild.isNull()) return {};
    // Three bytes per pixel in the order R, G, B, which is the layout announced to libjpeg below.
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB888);
    // Outside the jump's reach: libjpeg fills them through their addresses.
    struct TPuffer {
        unsigned char* daten = nullptr;
        unsigned long groesse = 0;
        // jpeg_mem_dest allocates with malloc and leaves the buffer to the caller, so it is freed
        // with free, on the error return too.
        ~TPuffer() { std::free(daten); }
    } puffer;

    jpeg_compress_struct info;
    TJpegFehler fehler;
    // The error manager has to be in place before jpeg_create_compress, which can itself report an
    // error.
    info.err = jpeg_std_error(&fehler.pub);
    fehler.pub.error_exit = JpegAbbruch;
    fehler.pub.output_message = JpegStill;
    // Returns 0 on the direct call and 1 when JpegAbbruch jumps here, so one cleanup serves every
    // libjpeg call below.
    if (setjmp(fehler.sprung)) {
        jpeg_destroy_compress(&info);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &puffer.daten, &puffer.groesse);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Picks its defaults from in_color_space, so the colour space must be set first.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // One row at a time, because QImage may pad its rows to a multiple of four bytes. libjpeg
        // advances next_scanline itself, and it only reads the row despite the non-const type.
        JSAMPROW zeile = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &zeile, 1);
    }
    // Writes out the remaining data and settles groesse; before this the buffer is not a complete
    // JPEG.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::string(reinterpret_cast<const char*>(puffer.daten), puffer.groesse);
}

std::string BmpDaten(const QImage& bild) {
    QByteArray bytes;
    QBuffer puffer(&bytes);
    if (bild.isNull() || !puffer.open(QIODevice::WriteOnly) ||
        !bild.convertToFormat(QImage::Format_RGB888).save(&puffer, "BMP"))
        return {};
    return bytes.toStdString();
}

}  // namespace

int SchreibeBild(const QImage& bild, const std::string& pfad, bool jpeg,
                 const std::vector<std::string>& quellen) {
    const std::string daten = jpeg ? JpegDaten(bild) : BmpDaten(bild);
    // Empty data stands for a null picture or a failed encoder, and both are reported as a target
    // that could not be written.
    if (daten.empty()) return kFehlerZielSchreiben;
    return SchreibeZielDatei(pfad, daten, quellen);
}

bool SchreibeJpeg(const QImage& bild, const std::string& pfad) {
    return SchreibeBild(bild, pfad, true) == 0;
}

void BildSpeichernUnter(QWidget* parent, const std::function<QImage()>& bild,
                        const std::string& fehlerVerzeichnis, const std::string& titel,
                        const std::string& filter, const std::vector<std::string>& quellen) {
    TDateiDialog& dialog = SaveDialog1();
    dialog.Richte(titel, filter, PfadTXT);
    // Cancelling ends the command without a message, and bild is never called.
    if (!dialog.Execute(parent)) return;

    const std::string gewaehlt = dialog.FileName;
    bool jpeg = false;
    const std::string ziel = BildDateiName(gewaehlt, jpeg);
    // Before the question below; the writer checks once more.
    if (IstEineQuelle(ziel, quellen)) {
        ShowFehler(fehlerVerzeichnis, kFehlerZielIstQuelle, AnsiPfad(ziel));
        return;
    }
    // The dialog asked about the name chosen, not about the one it became.
    if (ziel != gewaehlt && DateiExists(ziel) && !IsSameFile(ziel, gewaehlt) &&
        !FrageBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "existiert bereits. \xDC" "berschreiben?" + "\r", parent))
        return;

    if (const int fehler = SchreibeBild(bild(), ziel, jpeg, quellen)) {
        ShowFehler(fehlerVerzeichnis, static_cast<std::uint16_t>(fehler), AnsiPfad(ziel));
        return;
    }
    InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "erstellt." + "\r", parent);
}

void FormSave(QWidget* form, const std::string& fehlerVerzeichnis, const std::string& quelle) {
    // The picture is grabbed inside the lambda, so it shows the form as it is after the dialog has
    // closed.
    BildSpeichernUnter(
        form, [form] { return FormBild(form); }, fehlerVerzeichnis, "Formular speichern unter ...",
        "JPEG (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp", std::vector<std::string>{quelle});
}

bool DruckerEingerichtet(QWidget* parent, const std::string& was) {
    if (!QPrinterInfo::defaultPrinter().isNull()) return true;
    FehlerBox("Es ist kein Drucker eingerichtet.\r" + was + " kann nicht gedruckt werden.\r", parent);
    return false;
}

QRect DruckRechteck(QSize bild, int druckerDpiX, int druckerDpiY, int bildschirmDpiX,
                    int bildschirmDpiY) {
    if (bildschirmDpiX <= 0 || bildschirmDpiY <= 0) return {};
    // Multiplied before dividing to keep precision, in 64 bits against overflow: 800 pixels at 96
    // dpi on a 600 dpi printer give 5000, halved to 2500.
    const long long b = static_cast<long long>(bild.width()) * druckerDpiX / bildschirmDpiX / 2;
    const long long h = static_cast<long long>(bild.height()) * druckerDpiY / bildschirmDpiY / 2;
    return QRect(0, 0, static_cast<int>(b), static_cast<int>(h));
}

bool DruckeBild(const QImage& bild, int bildschirmDpiX, int bildschirmDpiY, QPrinter& drucker) {
    QPainter maler;
    if (!maler.begin(&drucker)) return false;
    maler.setCompositionMode(QPainter::CompositionMode_Source);
    maler.drawImage(DruckRechteck(bild.size(), drucker.logicalDpiX(), drucker.logicalDpiY(),
                                  bildschirmDpiX, bildschirmDpiY),
                    bild);
    return maler.end();
}

void FormPrint(QWidget* form) {
    // form must not be null here: its resolution is read below, without the check FormBild makes.
    if (!DruckerEingerichtet(form, "Das Formular")) return;
    const QImage bild = FormBild(form);
    QPrinter drucker(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    if (!DruckeBild(bild, form->logicalDpiX(), form->logicalDpiY(), drucker))
        FehlerBox("Der Druckauftrag konnte nicht begonnen werden.\r", form);
}

}  // namespace px
