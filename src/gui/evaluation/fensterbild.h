// Picture commands of the evaluation windows (statistics, rain series): the
// window's client area as an image to the clipboard, into a JPEG or BMP file,
// or onto the default printer.
#pragma once

#include <QImage>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace px {

// The client area of the window as it is painted now.
QImage FormBild(QWidget* form);

// "Formular in Zwischenablage".
void CopyToClipBoard(QWidget* form);

// "Formular speichern": the shared save dialog, then the picture as JPEG
// (a name ending in ".jpg", any case) or as BMP (every other name; the
// extension becomes ".bmp"). A failure is shown as error 102 (or 104 for a
// write that failed midway) with the path; a name that is the file `quelle`
// the window shows is refused (101).
void FormSave(QWidget* form, const std::string& fehlerVerzeichnis, const std::string& quelle = {});

// "Formular drucken" on the default printer; without a printer a message
// says so.
void FormPrint(QWidget* form);

// The shared save dialog (title, filter, start in PfadTXT), then the picture
// under the name chosen as BildDateiName makes it: a JPEG for ".jpg" in any
// case, else a BMP. A name that is one of `quellen` is refused (101); a name
// the extension changed that exists is asked about first (the dialog asked
// about the typed one); a failed write is shown with its number (102, 104)
// and the path; success with "Datei: ... erstellt.". `bild` is made once a
// name is chosen.
void BildSpeichernUnter(QWidget* parent, const std::function<QImage()>& bild,
                        const std::string& fehlerVerzeichnis, const std::string& titel,
                        const std::string& filter, const std::vector<std::string>& quellen = {});

// True when a default printer is set up; otherwise a message says so: "Es
// ist kein Drucker eingerichtet." CR `was` " kann nicht gedruckt werden." CR.
bool DruckerEingerichtet(QWidget* parent, const std::string& was);

// The name a picture is saved under, and whether it is a JPEG.
std::string BildDateiName(const std::string& gewaehlt, bool& jpeg);

// The picture as a JPEG (libjpeg, default settings) or BMP file. 0, 101 when
// `pfad` is one of `quellen` (nothing written), 102 when it cannot be
// created, 104 when a write failed: no cut file stays then, and a file the
// name held before keeps its contents.
int SchreibeBild(const QImage& bild, const std::string& pfad, bool jpeg,
                 const std::vector<std::string>& quellen = {});
// The JPEG of SchreibeBild; false on any failure.
bool SchreibeJpeg(const QImage& bild, const std::string& pfad);

// Where the picture lands on the printer page: its size in screen pixels
// carried over to the printer's resolution, then halved.
QRect DruckRechteck(QSize bild, int druckerDpiX, int druckerDpiY, int bildschirmDpiX,
                    int bildschirmDpiY);

// Prints the picture on `drucker`; false when the job could not be started.
bool DruckeBild(const QImage& bild, int bildschirmDpiX, int bildschirmDpiY, QPrinter& drucker);

}  // namespace px
