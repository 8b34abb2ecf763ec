/*
 * Runs the main window, from loading the settings at its start to saving them when it closes. The
 * constructor builds the button, status bar and menu, scales them to the screen and then starts
 * the timer that refreshes the status bar. Every menu entry goes through Eintrag, which ties it to
 * a member function and drops clicks while other work is active. The conversion, graphics and
 * statistics commands hand this window and the program's settings to their tools, while changing
 * the directory and copying, moving and deleting files are done here with the shared dialogs.
 */
#include "shell/mainform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "converters/asciiform.h"
#include "converters/datmdform.h"
#include "converters/mdjoinform.h"
#include "converters/dattabform.h"
#include "converters/datxlsform.h"
#include "converters/handmdform.h"
#include "converters/binmdtext.h"
#include "converters/edestomd.h"
#include "converters/mdausschnittform.h"
#include "converters/mdintervallform.h"
#include "converters/mdxlsform.h"
#include "converters/smmdform.h"
#include "converters/zrxform.h"
#include "diagram/grafikoptionen.h"
#include "evaluation/regenreiheform.h"
#include "evaluation/edessummeform.h"
#include "evaluation/statistikform.h"
#include "foundation/ansi.h"
#include "foundation/anzeigezahl.h"
#include "foundation/dateibefehle.h"
#include "foundation/datetime.h"
#include "foundation/konfig.h"
#include "foundation/messageboxes.h"
#include "foundation/programm.h"
#include "foundation/qtuserlink.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "shell/aboutbox.h"
#include "shell/dateidialoge.h"
#include "shell/datumtools.h"
#include "shell/pfadform.h"
#include "shell/prgoptionen.h"
#include "shell/programmstart.h"
#include "widgets/ovalbutton.h"

namespace px {

// Set by the constructor and cleared by the destructor, so it is null while no main window exists.
TMainForm* MainForm = nullptr;

namespace {

// Where the "ENDE" button sits: its distance from the right edge and from
// the status bar, as in the window's design.
constexpr int kEndeRechts = 24;
constexpr int kEndeUnten = 13;
// The size before scaling; MyWindowScale multiplies width and height by the content factor but
// leaves the two distances above as they are.
constexpr int kEndeBreite = 89;
constexpr int kEndeHoehe = 45;

// The text goes through FromAnsi, so callers write umlauts as single-byte escapes such as \xFC,
// unlike the menu captions, which are read as UTF-8.
void WarnBox(const char* text, QWidget* parent) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warnung"), FromAnsi(text),
                    QMessageBox::NoButton, parent);
    box.addButton(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

// Sets a shared dialog up for a file command: current directory, all files.
TDateiDialog& DateiBefehlDialog(TDateiDialog& d, const char* titel) {
    // The dialogs are shared with other tools, so every command sets its dialog up afresh; name
    // and default extension left by an earlier use are cleared. The current directory is read at
    // each call and follows a change made through the menu.
    d.Richte(titel, kFilterAlle, PfadAusQt(QDir::currentPath()));
    return d;
}

}  // namespace

// Works out two independent things: Inhalt, the factor for font and button, and the window's size.
// Mode 1 adapts both to the resolution, 2 only the content, 3 only the window; mode 4 fits the
// content to the screen's pixels, and 5 does that and adapts the window too. Any other mode leaves
// factor 1.0 and the given size.
TFensterSkalierung BerechneFensterSkalierung(int modus, int ppi, int formPpi, int screenBreite,
                                             int screenHoehe, int breite, int hoehe) {
    TFensterSkalierung s{1.0, breite, hoehe};
    const bool andersAls96 = ppi != 96 && ppi > 0;
    // ppi only decides whether the window is adapted; the factor itself is formPpi / 96. A width
    // of 801 with formPpi 120 gives 801 * 120 / 96 = 1001, as integer division drops the rest.
    // Multiplying first keeps the fraction from being lost earlier.
    auto fensterGroesse = [&] {
        if (!andersAls96) return;
        s.Breite = breite * formPpi / 96;
        s.Hoehe = hoehe * formPpi / 96;
    };
    auto nachPixeln = [&] {
        if (screenBreite <= 0 || screenHoehe <= 0) return;
        const double fx = screenBreite / 1024.0, fy = screenHoehe / 768.0;
        // The axis that departs further from 1024 x 768 decides. On 1280 x 1024, fx is 1.25 and fy
        // about 1.33, so the height is taken and the factor is 768 / 1024 = 0.75. A missing screen
        // size leaves 1.0.
        s.Inhalt = std::fabs(fx - 1) > std::fabs(fy - 1) ? 1024.0 / screenBreite
                                                         : 768.0 / screenHoehe;
    };
    switch (modus) {
    case 1:
        if (andersAls96) s.Inhalt = ppi / 96.0;
        fensterGroesse();
        break;
    case 2:
        if (andersAls96) s.Inhalt = ppi / 96.0;
        break;
    case 3: fensterGroesse(); break;
    case 4: nachPixeln(); break;
    case 5:
        nachPixeln();
        fensterGroesse();
        break;
    default: break;
    }
    return s;
}

// LastProzent is the share in use, so the free share is the rest up to 100. With 2097152 free
// bytes and a load of 37 the text is made from 2048 kB and 63 %.
QString SpeicherText(const TSpeicherStatus& status) {
    return QStringLiteral("Freier Arbeitsspeicher: %1 kB/ %2 %")
        .arg(FromAnsi(LokalN(static_cast<double>(status.FreiBytes / 1024), 0, 0)))
        .arg(100 - status.LastProzent);
}

// The order of the steps matters, as later ones use what earlier ones made. In the initialisers
// px:: is needed because inside the class the plain name means the member.
TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent),
      OpenDialog1(px::OpenDialog1()),
      OpenMultiDialog1(px::OpenMultiDialog1()),
      SaveDialog1(px::SaveDialog1()),
      FolderDialog1(px::FolderDialog1()) {
    MainForm = this;
    // The settings come before the window is built because MyWindowScale reads DPIModus.
    InitEinstellungen();
    KonfLoad();

    setCentralWidget(new QWidget(this));
    // A hidden window gets its resize event only when it is shown, so resizeEvent does not run
    // before OvalButton4 exists.
    resize(kDesignBreite, kDesignHoehe);
    OvalButton4 = new TOvalButton(centralWidget());
    OvalButton4->setObjectName(QStringLiteral("OvalButton4"));
    OvalButton4->setText(QStringLiteral("ENDE"));
    OvalButton4->resize(kEndeBreite, kEndeHoehe);
    OvalButton4->SetBevelWidth(2);
    OvalButton4->SetGlyph(EndeGlyph());
    OvalButton4->SetTransparent(true);
    OvalButton4->SetTransparentColor(clOlive);
    connect(OvalButton4, &QAbstractButton::clicked, this, &QWidget::close);

    StatusPanel0 = new QLabel(this);
    StatusPanel1 = new QLabel(this);
    // Both are ordinary status bar widgets, so a hint shown in the status bar
    // covers them and they come back when it is gone.
    statusBar()->addWidget(StatusPanel0, 1);
    statusBar()->addWidget(StatusPanel1, 0);

    BaueMenue();
    // Needs the design size set above and the finished OvalButton4, since it enlarges or shrinks
    // both.
    MyWindowScale();

    setWindowTitle(QStringLiteral("Programm %1, Version %2")
                       .arg(FromAnsi(ProgrammName), QString::fromLatin1(kProgrammVersion)));

    // Taken after scaling, so the status bar has the scaled font and the clock's width below is
    // measured with it.
    statusBar()->setFont(font());
    StatusPanel1->setText(FromAnsi(JetztText()));
    // A fixed width from a sample text keeps the panels from shifting as the digits change.
    StatusPanel1->setFixedWidth(
        statusBar()->fontMetrics().horizontalAdvance(QStringLiteral("XX##:##:##XX")));
    StatusPanel1->setAlignment(Qt::AlignCenter);
    // Called once by hand; otherwise the memory panel would stay empty until the timer first fires
    // after a second.
    Timer1Timer();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    Timer1->start();

    Meldung1 = new TMeldung1(this);
    IDoFenster = new TIDoFenster(this);
    // Created once and kept, because both the options command and the analysis of MD files use
    // this same window.
    PrgOptionen_Frm = new TPrgOptionen_Frm(this);

    // Only now is the button's final size known, which its position depends on. resizeEvent
    // repeats the step whenever the window changes.
    PlatziereEndeKnopf();
    CenterForm(this);
}

TMainForm::~TMainForm() {
    // The comparison protects a newer main window: if one has taken over the pointer, destroying
    // the older one leaves it alone.
    if (MainForm == this) MainForm = nullptr;
}

// The menu parameter is a plain widget so that an entry can also sit directly on the menu bar. The
// hint appears in the status bar while the mouse is over the entry.
QAction* TMainForm::Eintrag(QWidget* menu, const char* caption, const char* hint, TBefehl befehl) {
    auto* a = new QAction(QString::fromUtf8(caption), menu);
    menu->addAction(a);
    a->setStatusTip(QString::fromUtf8(hint));
    // A command whose tool is not there yet stays visible, greyed.
    a->setEnabled(befehl != nullptr);
    if (befehl)
        connect(a, &QAction::triggered, this, [this, befehl] {
            // Asked at the moment of the click. While a TWorkGuard is active the click is dropped
            // and not kept for later, so no second command starts in the middle of the first.
            if (!TWorkGuard::Active()) (this->*befehl)();
        });
    return a;
}

void TMainForm::BaueMenue() {
    QMenuBar* leiste = menuBar();
    // Only creates the menu and names its parent; it becomes visible through the addMenu call that
    // follows each use. The hint belongs to the menu's action, as that is what the mouse passes
    // over.
    auto untermenue = [](QWidget* oben, const char* caption, const char* hint) {
        auto* m = new QMenu(QString::fromUtf8(caption), oben);
        m->menuAction()->setStatusTip(QString::fromUtf8(hint));
        return m;
    };

    QMenu* datei = untermenue(leiste, "&Datei", "");
    leiste->addMenu(datei);
    Eintrag(datei, "aktuelles. &Verzeichnis wechseln", "", &TMainForm::VerzeichnisWechselnClick);
    datei->addSeparator();
    Eintrag(datei, "Datei &kopieren", "Erstellen der Kopie einer  beliebigen Datei",
            &TMainForm::DateiKopierenClick);
    Eintrag(datei, "Datei &verschieben",
            "Umbenennen oder Verschieben einer Datei auf beliebigen Datenträgern",
            &TMainForm::DateiVerschiebenClick);
    Eintrag(datei, "Datei &löschen", "", &TMainForm::DateiLoeschenClick);
    datei->addSeparator();
    Eintrag(datei, "&Ende", "", &TMainForm::EndeClick);

    QMenu* konv = untermenue(leiste, "&Konvertieren/Ändern", "");
    leiste->addMenu(konv);
    QMenu* dat = untermenue(konv, "DAT-Dateien (Thies)",
                            "DAT ist ein ASCII-Format von Regenschreibern der Fa. Thies");
    konv->addMenu(dat);
    Eintrag(dat, "1x DAT ---> 1x MD", "", &TMainForm::DatToMDClick);
    Eintrag(dat, "n x DAT ---> 1 x MD",
            "Konvertieren mehrerer DAT-Dateien in einem Arbeitsschritt.", &TMainForm::LinkDatToMDClick);
    Eintrag(dat, "DAT ---> ASCII-Tabelle", "Konvertierung in eine übersichtliche Tabellenform",
            &TMainForm::DatToTabClick);
    Eintrag(dat, "DAT ---> ASCII-Spalten (z.B. EXCEL)",
            "Ausgabe der Daten in ASCII-Spaltenform (z.B. csv-Format)", &TMainForm::DatToXlsClick);
    QMenu* md = untermenue(konv, "MD-Dateien", "");
    konv->addMenu(md);
    Eintrag(md, "MD/ED/ES/SM ---> ASCII/EXCEL",
            "Ausgabe der Daten in ASCII-Spaltenform (z.B. csv-Format)", &TMainForm::MDEDToXlsClick);
    Eintrag(md, "MD-Intervallbreite ändern", "Ändern des Zeitintervalls der MD-Datei",
            &TMainForm::MDIntervallClick);
    Eintrag(md, "MD-Ausschnitt aus MD-Datei",
            "Ausschneiden eines beliebigen Zeitfensters aus einer MD-Datei.",
            &TMainForm::MDAusschnittClick);
    Eintrag(md, "2 MD-Dateien zusammenfügen", "Zusammenfügen von 2 MD-Dateien",
            &TMainForm::MDAnfuegenClick);
    Eintrag(md, "n MD-Dateien zusammenfügen",
            "Zusammenfügen von mehreren MD-Dateien in einem Arbeitsschritt",
            &TMainForm::MDVerknuepfenClick);
    QMenu* sm = untermenue(konv, "SM (SMUSI)", "");
    konv->addMenu(sm);
    Eintrag(sm, "SM ---> MD", "Konvertierung SMUSI- zu MD-Format", &TMainForm::SmToMDClick);
    Eintrag(sm, "MD ---> SM", "Konvertierung MD- zu SMUSI-Format", &TMainForm::MDToSmClick);
    Eintrag(konv, "ASCII ---> MD",
            "ASCII-Dateien, die zeilenweise die Daten \"Datum, Zeit, N\" enthalten, werden "
            "konvertiert.",
            &TMainForm::AsciiToMDClick);
    Eintrag(konv, "ED ---> MD", "Konvertieren von Dateien im ED-Format in das MD-Format.",
            &TMainForm::EdToMDClick);
    Eintrag(konv, "ES/LWA ---> MD",
            "Konvertieren von Dateien im ES- oder LAWA-Format in das MD-Format.",
            &TMainForm::EsToMDClick);
    Eintrag(konv, "ZRX --> MD", "Konvertieren von Dateien im ZRX-Format in das MD-Format.",
            &TMainForm::ZrxToMDClick);
    Eintrag(konv, "Handeingabe ---> MD",
            "Eingabe der Daten über eine Tabelle per Hand oder Zwischenablage.",
            &TMainForm::HandeingabeClick);

    // Placed on the bar itself, this entry starts its command at once and opens no menu.
    Eintrag(leiste, "&Grafik", "Grafische Darstellung von bis zu 4 MD/ED/ES-Dateien", &TMainForm::GrafikClick);

    QMenu* statistik = untermenue(leiste, "&Statistik", "");
    leiste->addMenu(statistik);
    Eintrag(statistik, "Analyse MD-Dateien", "", &TMainForm::AnalyseMDDateienClick);
    Eintrag(statistik, "N-Summe ED-/ES-Dateien", "Ermittlung der Niederschlagssumme einer Datei",
            &TMainForm::EDESSummeClick);

    QMenu* tools = untermenue(leiste, "&Tools", "");
    leiste->addMenu(tools);
    Eintrag(tools, "Datum --> Tageszahl", "", &TMainForm::DatumInTageszahlClick);
    Eintrag(tools, "Tageszahl --> Datum", "", &TMainForm::TageszahlInDatumClick);
    Eintrag(tools, "Tage zwischen ...", "berechnet Tage zwischen zwei Daten",
            &TMainForm::TageZwischenClick);
    tools->addSeparator();
    Eintrag(tools, "Dateikonvertierung Binär --> ASCII",
            "Konvertierung Binärdateien in ASCII-Dateien", &TMainForm::BinaerToAsciiClick);
    tools->addSeparator();
    Eintrag(tools, "Regenreihen/Modellregen", "Kleines Tool zur Umrechnung",
            &TMainForm::RegenreihenClick);

    QMenu* optionen = untermenue(leiste, "&Optionen", "");
    leiste->addMenu(optionen);
    Eintrag(optionen, "Pfadvorgaben", "Vorgabe der Standardverzeichnisse",
            &TMainForm::PfadvorgabenClick);
    Eintrag(optionen, "Sonstige Optionen", "", &TMainForm::SonstigeOptionenClick);

    Eintrag(leiste, "&Über...", "", &TMainForm::UeberClick);
}

// Meant to run once: it multiplies the present font, button and window size, so a second call
// would scale what is already scaled. Without a screen everything keeps its design size.
void TMainForm::MyWindowScale() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const int ppi = qRound(screen->logicalDotsPerInch());
    const TFensterSkalierung s =
        BerechneFensterSkalierung(DPIModus, ppi, kDesignPpi, screen->geometry().width(),
                                  screen->geometry().height(), width(), height());
    if (s.Inhalt != 1.0) {
        QFont f = font();
        // A font has its size either in points or in pixels; for one set in pixels pointSizeF is
        // -1. The pixel size is kept at 1 or more because Qt takes no smaller one.
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * s.Inhalt);
        else
            f.setPixelSize(std::max(1, qRound(f.pixelSize() * s.Inhalt)));
        setFont(f);
        // The button's size was set explicitly and does not follow the font, so it is scaled
        // separately.
        OvalButton4->resize(qRound(OvalButton4->width() * s.Inhalt),
                            qRound(OvalButton4->height() * s.Inhalt));
    }
    resize(s.Breite, s.Hoehe);
}

// Measured from the right and lower edge of the central area: with 600 x 400 and a button of 89 x
// 45 it lands at 600 - 24 - 89 = 487 and 400 - 13 - 45 = 342.
void TMainForm::PlatziereEndeKnopf() {
    const QWidget* flaeche = centralWidget();
    OvalButton4->move(flaeche->width() - kEndeRechts - OvalButton4->width(),
                      flaeche->height() - kEndeUnten - OvalButton4->height());
}

void TMainForm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    PlatziereEndeKnopf();
}

// The "ENDE" button, the menu entry and the title bar all lead here, so the settings are saved
// whichever is used. Geschlossen is sent after the event has been accepted.
void TMainForm::closeEvent(QCloseEvent* e) {
    KonfSave();
    e->accept();
    emit Geschlossen();
}

void TMainForm::Timer1Timer() {
    TSpeicherStatus status;
    LiesSpeicherStatus(status);
    StatusPanel0->setText(SpeicherText(status));
    StatusPanel1->setText(FromAnsi(JetztText()));
}

void TMainForm::EndeClick() { close(); }

void TMainForm::PfadvorgabenClick() { TPfadForm::Pfadvorgaben(this); }

void TMainForm::SonstigeOptionenClick() { PrgOptionen_Frm->SonstigeOptionen(); }

void TMainForm::AsciiToMDClick() { AsciiToMD(this, ProgrammPfad, KonvOptionen); }

void TMainForm::ZrxToMDClick() { ZrxToMD(this, ProgrammPfad, KonvOptionen); }

void TMainForm::DatToMDClick() { DatToMD(this, ProgrammPfad, KonvOptionen); }

void TMainForm::LinkDatToMDClick() { LinkDatToMD(this, ProgrammPfad, KonvOptionen); }

void TMainForm::MDAnfuegenClick() { AppendMDDatei(this, ProgrammPfad, KonvOptionen); }

void TMainForm::MDVerknuepfenClick() { LinkMDDateien(this, ProgrammPfad, KonvOptionen); }

void TMainForm::DatToTabClick() { DatToTab(this, ProgrammPfad, KonvOptionen); }

void TMainForm::DatToXlsClick() { DatToXls(this, ProgrammPfad, KonvOptionen); }

void TMainForm::MDIntervallClick() { ChangeMDIntervall(this, ProgrammPfad, KonvOptionen); }

void TMainForm::MDAusschnittClick() { CutMDAusschnitt(this, ProgrammPfad, KonvOptionen); }

void TMainForm::GrafikClick() { DoGrafikOptionen(this, ProgrammPfad, GrafikDaten, KonvOptionen); }
// Regenpause comes from the graphics settings, not from KonvOptionen, so this command and the
// analysis of MD files work with the same value.
void TMainForm::MDEDToXlsClick() { MDEDToXls(this, ProgrammPfad, KonvOptionen, GrafikDaten.Regenpause); }

void TMainForm::SmToMDClick() { SmusiToMD(this, ProgrammPfad, KonvOptionen); }

void TMainForm::MDToSmClick() { MDToSmusi(this, ProgrammPfad, KonvOptionen); }

void TMainForm::EdToMDClick() { EdToMD(this, ProgrammPfad, KonvOptionen); }

void TMainForm::EsToMDClick() { EsToMD(this, ProgrammPfad, KonvOptionen); }

// When the tool returns, another window may be in front, so the main window is brought back; the
// next two commands do the same.
void TMainForm::EDESSummeClick() {
    ShowEDESSumme(this, ProgrammPfad);
    NachVorn();
}

void TMainForm::AnalyseMDDateienClick() {
    AnalyseMDDateien(this, ProgrammPfad, GrafikDaten.Regenpause, PrgOptionen_Frm);
    NachVorn();
}

void TMainForm::RegenreihenClick() {
    RegenreihenModellregen(this, ProgrammPfad);
    NachVorn();
}

// The dialog belongs to this window and is reused at the next click; exec returns once it is
// closed.
void TMainForm::DatumInTageszahlClick() { DatumInTageszahl(this).exec(); }

void TMainForm::TageszahlInDatumClick() { TageszahlInDatum(this).exec(); }

void TMainForm::TageZwischenClick() { TageZwischenForm(this).exec(); }

void TMainForm::BinaerToAsciiClick() { ConvertMDBinToAscii(this, ProgrammPfad); }

void TMainForm::HandeingabeClick() { Hand_MD_Form(this)->HandtoMD(ProgrammPfad, KonvOptionen); }

void TMainForm::UeberClick() { TAboutBox::Zeige(this); }

// raise only lifts the window above the others; activateWindow asks for the keyboard focus as
// well.
void TMainForm::NachVorn() {
    raise();
    activateWindow();
}

// The current directory applies to the whole process, so the file commands below start in the new
// folder. Cancelling leaves it unchanged.
void TMainForm::VerzeichnisWechselnClick() {
    FolderDialog1.Folder = PfadAusQt(QDir::currentPath());
    if (FolderDialog1.Execute(this)) QDir::setCurrent(QtPfad(FolderDialog1.Folder));
}

// Cancelling either dialog ends the command without a message. The two names stay in two separate
// dialogs, so the second choice does not overwrite the first.
void TMainForm::DateiKopierenClick() {
    if (!DateiBefehlDialog(OpenDialog1, "Name der zu kopierenden Datei ?").Execute(this)) return;
    if (!DateiBefehlDialog(SaveDialog1, "Name der neuen Datei ?").Execute(this)) return;
    // Both names are absolute paths and can be compared as text. Choosing the same file again ends
    // the command quietly.
    if (OpenDialog1.FileName == SaveDialog1.FileName) return;
    if (!KopiereDatei(OpenDialog1.FileName, SaveDialog1.FileName))
        WarnBox("Fehler: Datei NICHT kopiert!", this);
}

void TMainForm::DateiVerschiebenClick() {
    if (!DateiBefehlDialog(OpenDialog1, "Alter Name der Datei ?").Execute(this)) return;
    if (!DateiBefehlDialog(SaveDialog1, "Neuer Name der Datei ?").Execute(this)) return;
    if (OpenDialog1.FileName == SaveDialog1.FileName) return;
    if (!VerschiebeDatei(OpenDialog1.FileName, SaveDialog1.FileName))
        WarnBox("Fehler: Verschieben NICHT ausgef\xFChrt!", this);
}

void TMainForm::DateiLoeschenClick() {
    if (!DateiBefehlDialog(OpenDialog1, "Name der zu l\xF6schenden Datei ?").Execute(this)) return;
    // Refers to the dialog's own field, so no other use of OpenDialog1 may come between the choice
    // and the deletion.
    const std::string& name = OpenDialog1.FileName;
    if (!DateiExists(name)) return;
    // The question shows the name without its directory, converted for the message text; the
    // deletion uses the full path in the file system's encoding.
    if (FrageBox("Wollen Sie " + AnsiPfad(DateiName(name)) + " wirklich l\xF6schen?", this))
        std::remove(name.c_str());
}

}  // namespace px
