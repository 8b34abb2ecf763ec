/*
 * Takes rain amounts typed or pasted into a grid of date, time and value and writes them to an MD
 * file. Cells are rewritten in a uniform form after an edit or paste, and once more for the whole
 * table when the dialog is accepted. HandtoMD then reads the rows as text, stops if none is
 * complete, names the incomplete ones, asks for station data and target and passes everything to
 * ConvertHandToMD. After a success the file is read back for its total. The form is kept between
 * runs and nothing empties the grid in between, so entries remain until the user changes or clears
 * them.
 */
#include "converters/handmdform.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "converters/tomdform.h"
#include "engines/asciimaske.h"
#include "foundation/ansi.h"
#include "foundation/anzeigezahl.h"
#include "foundation/fehler.h"
#include "foundation/fontmass.h"
#include "foundation/mdreader.h"
#include "foundation/mdwriter.h"
#include "foundation/messageboxes.h"
#include "foundation/qtcolors.h"
#include "foundation/qtuserlink.h"
#include "foundation/showfehler.h"
#include "foundation/strings.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "widgets/aligngrid.h"

namespace px {

namespace {

// The form's design client size and the grid's design sizes.
constexpr int kDesignBreite = 360;
constexpr int kDesignHoehe = 440;
// Row number, date, time and value, in design units that TFontMass converts. The last width is
// only a start, as the grid is told to adjust its last column.
constexpr int kSpaltenBreiten[4] = {35, 80, 80, 119};
constexpr int kZeilenHoehe = 19;
constexpr int kKopfHoehe = 22;
constexpr int kZeilen = 100;   // the header and rows 1..99
constexpr TColor clNavy = RGBColor(0, 0, 128);

// Split after \xFC because a hex escape takes in all hex digits that follow, and the b and e of
// "ber" are such digits.
const char* const kTabelleHinweis = "Einf\xFCgen aus Zwischenablage \xFC" "ber rechte Maustaste";
const char* const kKeineZeile =
    "Fehler:\rDie Tabelle enth\xE4lt keine vollst\xE4ndige Zeile (Datum, Zeit, Wert).";
const char* const kZeitraum =
    "Fehler:\rDer Zeitraum zwischen Start und Ende ist ungew\xF6hnlich gro\xDF!";

// Asks the current number locale on each call, so a changed decimal sign counts from the next
// check on.
char Dezimal() { return CurrentNumLocale().ds; }

// The tool buttons' pictures: a small table with a sign on it.
enum class TBild { Einfuegen, Loeschen, AusAblage, InAblage, AllesLeer };

// Draws the icon in code: a white frame with row lines at y = 5, 8 and 11 and one column line at x
// = 5, then the sign of the action over its right part or, for AllesLeer, a cross.
QIcon Bild(TBild art) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(QColor(80, 80, 80));
    g.setBrush(Qt::white);
    g.drawRect(1, 2, 11, 11);
    for (int y = 5; y <= 11; y += 3) g.drawLine(2, y, 11, y);
    g.drawLine(5, 3, 5, 12);
    auto pfeil = [&g](int x0, int x1, int y, const QColor& farbe) {
        g.setPen(QPen(farbe, 2));
        g.drawLine(x0, y, x1, y);
        // The two strokes of the head run back from the tip. For x0 = 15 and x1 = 7 the arrow
        // points left, d is 3, and they end at (10, 6) and (10, 12); from 7 to 15 d is -3 and they
        // end at x = 12.
        const int d = x1 > x0 ? -3 : 3;
        g.drawLine(x1, y, x1 + d, y - 3);
        g.drawLine(x1, y, x1 + d, y + 3);
    };
    switch (art) {
    case TBild::Einfuegen:
        g.setPen(QPen(QColor(0, 128, 0), 2));
        g.drawLine(12, 5, 12, 13);
        g.drawLine(8, 9, 15, 9);
        break;
    case TBild::Loeschen:
        g.setPen(QPen(QColor(192, 0, 0), 2));
        g.drawLine(8, 9, 15, 9);
        break;
    case TBild::AusAblage: pfeil(15, 7, 9, QColor(0, 0, 160)); break;
    case TBild::InAblage: pfeil(7, 15, 9, QColor(0, 0, 160)); break;
    case TBild::AllesLeer:
        g.setPen(QPen(QColor(192, 0, 0), 2));
        g.drawLine(4, 5, 14, 14);
        g.drawLine(14, 5, 4, 14);
        break;
    }
    return QIcon(p);
}

QToolButton* Knopf(QWidget* parent, const char* name, TBild bild, const char* hinweis) {
    auto* k = new QToolButton(parent);
    k->setObjectName(QString::fromLatin1(name));
    k->setIcon(Bild(bild));
    k->setAutoRaise(true);
    k->setToolTip(FromAnsi(hinweis));
    // A click leaves the focus where it was, so using the tool bar does not take it away from the
    // grid whose current row the actions work on.
    k->setFocusPolicy(Qt::NoFocus);
    return k;
}

// Turns null if the parent deletes the form; Hand_MD_Form then creates a new one, with an empty
// table.
QPointer<THand_MD_Form> gForm;

}  // namespace

// ---------------------------------------------------------------------------
// FormCreate

THand_MD_Form::THand_MD_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Hand_MD_Form"));
    setWindowTitle(QStringLiteral("Dateneingabe ..."));
    // Has to come before the grid is set up: TFontMass measures the form's font below, so a font
    // changed later would no longer match the column widths. The size is left alone here because
    // SetzeFormGroesse sets it at the end.
    MyScale(false);

    SPBtn_InsertRow = Knopf(this, "SPBtn_InsertRow", TBild::Einfuegen, "Zeile hier einf\xFCgen");
    SPBtn_DeleteRow = Knopf(this, "SPBtn_DeleteRow", TBild::Loeschen, "Zeile l\xF6schen");
    SPBtn_InsertClipBoard = Knopf(this, "SPBtn_InsertClipBoard", TBild::AusAblage,
                                  "Daten aus Zwischenablage einf\xFCgen");
    SPBtn_ExportClipBoard = Knopf(this, "SPBtn_ExportClipBoard", TBild::InAblage,
                                  "Daten in Zwischenablage exportieren");
    SpeedButton1 = Knopf(this, "SpeedButton1", TBild::AllesLeer, "Alle Werte der Tabelle l\xF6schen");
    connect(SPBtn_InsertRow, &QToolButton::clicked, this, &THand_MD_Form::InsertRow);
    connect(SPBtn_DeleteRow, &QToolButton::clicked, this, &THand_MD_Form::DeleteRow);
    connect(SPBtn_InsertClipBoard, &QToolButton::clicked, this, &THand_MD_Form::InsertFromClipBoard);
    connect(SPBtn_ExportClipBoard, &QToolButton::clicked, this, &THand_MD_Form::ExportToClipBoard);
    connect(SpeedButton1, &QToolButton::clicked, this, &THand_MD_Form::ClearAllData);

    AlignGrid1 = new TAlignGrid(this);
    AlignGrid1->setObjectName(QStringLiteral("AlignGrid1"));
    TAlignGrid& g = *AlignGrid1;
    g.SetColCount(4);
    g.SetRowCount(kZeilen);
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    g.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                 goDrawFocusSelected | goRowSizing | goColSizing | goRowMoving | goEditing | goTabs);
    g.SetAlignment(alCenter);
    g.SetSelectedCellColor(clNavy);
    g.SetAutoEditNextCell(true);
    g.SetAfterLastCellEdit(lc_stop);
    const TFontMass mass(this);
    for (int c = 0; c < 4; ++c) g.SetColWidths(c, mass.X(kSpaltenBreiten[c]));
    g.SetDefaultRowHeight(mass.Y(kZeilenHoehe));
    g.SetRowHeights(0, mass.Y(kKopfHoehe));
    g.SetCells(1, 0, "Datum");
    g.SetCells(2, 0, "Zeit");
    g.SetCells(3, 0, "Wert [mm]");
    // Row 0 holds the titles, so the index r is also the number shown: 1 to 99.
    for (int r = 1; r < g.RowCount(); ++r) {
        g.SetCells(0, r, std::to_string(r));
        for (int c = 1; c < g.ColCount(); ++c) g.SetCells(c, r, "");
    }
    g.SetColRow(1, 1);
    g.setToolTip(FromAnsi(kTabelleHinweis));
    // The table's hint where a cell has none of its own.
    g.OnShowHintCell = [](TAlignGrid*, int, int, std::string& text, bool&, THintInfo&) {
        if (text.empty()) text = kTabelleHinweis;
    };
    // The grid reports a finished edit here, and AlignGrid1AfterEdit picks the check by column.
    g.OnAfterEdit = [this](TAlignGrid*, int c, int r) { AlignGrid1AfterEdit(c, r); };
    g.SetAutoAdjustLastCol(true);
    g.AdjustLastCol();

    KonvertButton = new QPushButton(QStringLiteral("&Konvertieren"), this);
    KonvertButton->setObjectName(QStringLiteral("KonvertButton"));
    KonvertButton->setDefault(true);
    KonvertButton->setToolTip(QStringLiteral("Konvertierung in MD-Format"));
    connect(KonvertButton, &QPushButton::clicked, this, [this] {
        // By its key the button is pressed without taking the focus: taking
        // it closes an open edit of the grid, so the typed text counts, checked.
        KonvertButton->setFocus(Qt::OtherFocusReason);
        accept();
    });
    CancelButton = new QPushButton(QStringLiteral("&Abbruch"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // With auto-default on, Qt would make this button the default one while it has the focus, and
    // Return would cancel. Switched off, Return still means Konvertieren.
    CancelButton->setAutoDefault(false);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* leiste = new QHBoxLayout;
    leiste->setSpacing(2);
    leiste->addWidget(SPBtn_InsertRow);
    leiste->addWidget(SPBtn_DeleteRow);
    leiste->addWidget(SPBtn_InsertClipBoard);
    leiste->addWidget(SPBtn_ExportClipBoard);
    leiste->addStretch();
    leiste->addWidget(SpeedButton1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(KonvertButton);
    knoepfe->addWidget(CancelButton);

    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(leiste);
    // The stretch of 1 gives all the spare height to the grid.
    ganz->addWidget(AlignGrid1, 1);
    ganz->addLayout(knoepfe);

    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kDesignBreite, kDesignHoehe);
}

// Adapts the form to the screen, but only in DPI modes 4 and 5. The font is scaled by the content
// factor; with resize set, the design size is scaled as well, each direction by its own ratio. On
// 1280 x 1024 that makes 360 x 440 into 450 x 587.
void THand_MD_Form::MyScale(bool resize) {
    if (DPIModus != 4 && DPIModus != 5) return;
    // A form without a screen of its own uses the primary one; with none at all nothing is scaled.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const int sw = screen->geometry().width(), sh = screen->geometry().height();
    // The main window's rule for these modes: its contents measured against 1024 x 768.
    const TFensterSkalierung s = BerechneFensterSkalierung(4, 96, 96, sw, sh, width(), height());
    if (s.Inhalt != 1.0) {
        QFont f = font();
        // A font set in pixels reports a point size of -1, so its pixel size is scaled instead and
        // kept at 1 or more.
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * s.Inhalt);
        else
            f.setPixelSize(std::max(1, qRound(f.pixelSize() * s.Inhalt)));
        setFont(f);
    }
    if (resize)
        SetzeFormGroesse(this, qRound(kDesignBreite * sw / 1024.0), qRound(kDesignHoehe * sh / 768.0));
}

void THand_MD_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Events from the window system, for instance after minimising, leave position and focus
    // alone.
    if (e->spontaneous()) return;
    CenterForm(this);
    if (AlignGrid1->isEnabled()) AlignGrid1->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Cells

void THand_MD_Form::AlignGrid1AfterEdit(int col, int row) {
    // Columns are counted from the first one that is not fixed. With one fixed column, 1 is the
    // date, 2 the time and 3 the value; other columns pass unchecked.
    const int fc = AlignGrid1->FixedCols();
    if (col == fc)
        CheckForDatum(col, row);
    else if (col == fc + 1)
        CheckForZeit(col, row);
    else if (col == fc + 2)
        CheckForWert(col, row);
}

// The cell's text is replaced by what HandDatumText makes of it. The cell still holds text, which
// is turned into a time and a number only later, from the rows.
void THand_MD_Form::CheckForDatum(int col, int row) {
    AlignGrid1->SetCells(col, row, HandDatumText(AlignGrid1->Cells(col, row)));
}

void THand_MD_Form::CheckForZeit(int col, int row) {
    AlignGrid1->SetCells(col, row, HandZeitText(AlignGrid1->Cells(col, row)));
}

// Unlike date and time, the value depends on the locale's decimal sign, so that is passed along.
void THand_MD_Form::CheckForWert(int col, int row) {
    AlignGrid1->SetCells(col, row, HandWertText(AlignGrid1->Cells(col, row), Dezimal()));
}

// Does for all rows from von downwards what the three single checks do for one cell. The start is
// held at the first data row, so the titles are not taken for data even if von is 0.
void THand_MD_Form::CheckZeilen(int von) {
    const TAlignGrid& g = *AlignGrid1;
    const int fc = g.FixedCols();
    const char dezimal = Dezimal();
    for (int r = std::max(von, g.FixedRows()); r < g.RowCount(); ++r) {
        // Only what changes is written: a long table is checked in one go.
        auto setze = [this, r](int c, std::string neu) {
            if (AlignGrid1->Cells(c, r) != neu) AlignGrid1->SetCells(c, r, neu);
        };
        setze(fc, HandDatumText(g.Cells(fc, r)));
        setze(fc + 1, HandZeitText(g.Cells(fc + 1, r)));
        setze(fc + 2, HandWertText(g.Cells(fc + 2, r), dezimal));
    }
}

// Empty rows are included on purpose: the index in the result plus FixedRows() is then the row in
// the grid, which HandtoMD relies on when it names an incomplete row.
std::vector<THandZeile> THand_MD_Form::Zeilen() const {
    const TAlignGrid& g = *AlignGrid1;
    const int fc = g.FixedCols();
    std::vector<THandZeile> zeilen;
    // Held at 0 or more, since a negative difference would turn into a huge unsigned size.
    zeilen.reserve(static_cast<std::size_t>(std::max(0, g.RowCount() - g.FixedRows())));
    for (int r = g.FixedRows(); r < g.RowCount(); ++r)
        zeilen.push_back({g.Cells(fc, r), g.Cells(fc + 1, r), g.Cells(fc + 2, r)});
    return zeilen;
}

// The numbers are plain cell text and move with their rows, so they must be rewritten from the
// first changed row down. Rows above von keep theirs.
void THand_MD_Form::Nummeriere(int von) {
    for (int r = std::max(von, AlignGrid1->FixedRows()); r < AlignGrid1->RowCount(); ++r) {
        const std::string nr = std::to_string(r);
        if (AlignGrid1->Cells(0, r) != nr) AlignGrid1->SetCells(0, r, nr);
    }
}

// ---------------------------------------------------------------------------
// Buttons

void THand_MD_Form::InsertRow() {
    // With the title row current, the new row goes in at the first data row and not above the
    // titles.
    const int r = std::max(AlignGrid1->Row(), AlignGrid1->FixedRows());
    AlignGrid1->InsertRow(r);
    Nummeriere(r);
}

void THand_MD_Form::DeleteRow() {
    const int r = AlignGrid1->Row();
    AlignGrid1->RemoveRow(r);
    // After row 5 is removed, the former row 6 stands in its place still labelled 6; renumbering
    // from r on corrects that and all rows below.
    Nummeriere(r);
}

void THand_MD_Form::ClearAllData() {
    TAlignGrid& g = *AlignGrid1;
    // Starts at the first cell that is not fixed, so titles and row numbers stay.
    g.ClearRect({g.FixedCols(), g.FixedRows(), -1, -1}, false);
    g.SetColRow(1, 1);
    if (g.isEnabled()) g.setFocus(Qt::OtherFocusReason);
}

void THand_MD_Form::InsertFromClipBoard() {
    TAlignGrid& g = *AlignGrid1;
    // The current cell is the top left corner of the paste, moved out of the fixed row and column
    // if need be.
    const int c = std::max(g.FixedCols(), g.Col());
    const int r = std::max(g.FixedRows(), g.Row());
    g.PasteFromClipboard('\t', {c, r, -1, -1});
    // Runs down to the current row count, so rows that a paste might add are numbered too. The
    // check below also starts at r, because rows above it were not touched.
    Nummeriere(r);
    CheckZeilen(r);
}

// Copies the used part of the table as text, with tabs between columns and a carriage return after
// each row. Empty rows at the top and bottom are dropped, those in between kept: with only rows 3
// and 5 filled, rows 3 to 5 are written and row 4 consists of two tabs.
void THand_MD_Form::ExportToClipBoard() {
    const TAlignGrid& g = *AlignGrid1;
    const int fc = g.FixedCols();
    // A row counts as used as soon as one of its three data cells holds text, complete or not.
    auto belegt = [&g](int r) {
        for (int c = 1; c <= 3; ++c)
            if (!g.Cells(c, r).empty()) return true;
        return false;
    };
    int erste = g.FixedRows();
    while (erste < g.RowCount() && !belegt(erste)) ++erste;
    // In an empty table erste has run to RowCount(), 100 at the start, while letzte is 99. Both
    // this search and the loop below then end at once, and the text stays empty.
    int letzte = g.RowCount() - 1;
    while (letzte >= erste && !belegt(letzte)) --letzte;
    std::string text;
    for (int r = erste; r <= letzte; ++r) {
        for (int c = fc; c <= 3; ++c) {
            if (c > fc) text += '\t';
            text += g.Cells(c, r);
        }
        text += '\r';
    }
    StreamToClipboard(text);
}

// ---------------------------------------------------------------------------
// The command

void THand_MD_Form::HandtoMD(const std::string& programmPfad, TKonvOptionen& konvOptionen) {
    // The messages and dialogs after exec() belong to the parent, because this form is already
    // hidden by then.
    QWidget* eltern = parentWidget();
    setWindowTitle(QStringLiteral("Dateneingabe ..."));
    // Closing only hides the form. If a later step is cancelled or fails, the rows are still there
    // at the next call.
    if (exec() != QDialog::Accepted) return;
    // The grid's own paste and dragged rows pass no check: the table shows
    // what is converted.
    CheckZeilen(AlignGrid1->FixedRows());
    const std::vector<THandZeile> zeilen = Zeilen();
    // Only the return value of LiesHandZeile counts here; the time and number it reads are thrown
    // away. One complete row is enough to go on.
    const bool vollstaendig = std::any_of(zeilen.begin(), zeilen.end(), [](const THandZeile& z) {
        TDatumZeit t;
        double w = 0;
        return LiesHandZeile(z, t, w);
    });
    if (!vollstaendig) {
        FehlerBox(kKeineZeile, eltern);
        return;
    }
    // Rows the conversion leaves out are named before anything is asked.
    const THandLuecken luecken = UnvollstaendigeZeilen(zeilen);
    // Only a notice, the run continues. Erste counts from 0 in zeilen, so the fixed row is added
    // to get the number shown in the table: index 4 is row 5.
    if (luecken.Anzahl > 0)
        InfoBox(UnvollstaendigMeldung(luecken.Anzahl,
                                      luecken.Erste + static_cast<std::size_t>(AlignGrid1->FixedRows())),
                eltern);

    TToMDVorgabe v;
    v.Titel = "Angaben zur Konvertierung";
    v.Quelle = "Daten der Tabelle";
    v.Ziel = "... wird sp\xE4ter abgefragt.";
    v.Station = "001";
    v.StationHinweis = "Geben Sie den Stationsnamen ein. (max. 5 Zeichen)";
    v.IntervallIndex = 0;
    v.KoordIndex = 0;
    v.X = v.Y = v.Z = 0;
    v.Gruppe = TToMDGruppe::LExtran;
    // Starts switched off in each run, whereas NegativIstAusfall is preset from konvOptionen.
    v.Nullsaetze = false;
    v.NegativIstAusfall = konvOptionen.AusfallWerte;
    const auto angaben = ToMD_Form(eltern)->Ausfuehren(v);
    if (!angaben) return;
    // Stored before the target is asked for, so the choice is remembered even if that dialog is
    // cancelled.
    konvOptionen.AusfallWerte = angaben->NegativIstAusfall;
    TMD_Kopf kopf = angaben->Kopf;
    kopf.Station = StationAusEingabe(kopf.Station);
    THandOptionen opt;
    opt.Intervall = angaben->Intervall;
    opt.NullSaetze = angaben->Nullsaetze;
    opt.AusfallWerte = angaben->NegativIstAusfall;

    TDateiDialog& d = SaveDialog1();
    d.Richte("Zieldatei (MD)", kFilterMD, PfadMD);
    if (!d.Execute(eltern)) return;
    // The name is checked together with its ending, since that is the name the engine will write.
    const std::string ziel = ZielMitEndung(d.FileName);
    if (!IsDateiNameOk(ziel)) return;

    int fehler = 0;
    {
        // Created without a window, so this run shows the note but no progress window. Note and
        // link end with the block, before any message below.
        TQtUserLink link;
        std::unique_ptr<TMeldung1> note(new TMeldung1(eltern));
        note->SetText("Konvertiere in MD...\r" + AnsiPfad(ziel) + "\r");
        ZeigeSofort(note.get());
        fehler = ConvertHandToMD(zeilen, ziel, kopf, opt, link);
    }
    // Shared by two engine codes and by the check of the finished file further down.
    const std::string nichtErstellt = "Fehler beim Erstellen von: \r" + AnsiPfad(ziel);
    switch (fehler) {
    case 0: break;
    case kHandFehlerKeineZeile: FehlerBox(kKeineZeile, eltern); return;
    case kHandFehlerZeitraum: FehlerBox(kZeitraum, eltern); return;
    case kHandFehlerZiel:
    case kHandFehlerUnvollstaendig: FehlerBox(nichtErstellt, eltern); return;
    // The rows come from the grid and not from a file, so the message gets a hint on the years
    // instead of a file and line.
    case kHandFehlerDatum: {
        TFehlerOrt ort;
        ort.Hinweis = kJahreHinweis;
        ShowFehler(programmPfad, kHandFehlerDatum, ort.Text(), true);
        return;
    }
    default: ShowFehler(programmPfad, static_cast<std::uint16_t>(fehler), {}, true); return;
    }
    // A result of 0 alone is not taken as success: the file must also be recognised as MD before
    // its total is read.
    if (!IsMDDatei(ziel)) {
        FehlerBox(nichtErstellt, eltern);
        return;
    }
    // The total is read from the written file and not added up from the rows, so the message shows
    // what the file really holds.
    InfoBox("Datei: \r" + AnsiPfad(ziel) + "\r" + "mit " + LokalF(ReadMDSumme(ziel), 5, 1) +
                " [mm] Niederschlag erstellt." + "\r",
            eltern);
}

THand_MD_Form* Hand_MD_Form(QWidget* parent) {
    // The parent is used only when the form is created; afterwards the same form comes back with
    // its table as last left.
    if (!gForm) gForm = new THand_MD_Form(parent);
    return gForm;
}

}  // namespace px
