/*
 * Shows a modal box with the program's name, version and revision date and two memory figures. The
 * constructor creates the widgets, arranges them in one column and finally calls FormCreate, which
 * fills in the texts. The memory status is read at that moment and not refreshed while the box is
 * open. Sizes are design pixels scaled to the font.
 */
#include "shell/aboutbox.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/ansi.h"
#include "foundation/anzeigezahl.h"
#include "foundation/fontmass.h"
#include "foundation/programm.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"
#include "shell/programmstart.h"
#include "widgets/gradientbutton.h"

namespace px {

namespace {

// A fixed text; nothing here derives it from the version or the build.
constexpr const char* kStand = "November 2012";

// The program's picture: a blue rain drop, unless the application has an icon.
QPixmap ProgrammSymbol() {
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) return icon.pixmap(64, 64);
    QPixmap bild(64, 64);
    // A new pixmap has undefined contents, so without this the area around the drop would show
    // random pixels.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tropfen;
    // The outline starts at the tip, runs down the right side and round the bottom, and returns as
    // a mirror image about x = 32: 54 becomes 10, 44 becomes 20, 40 becomes 24. Change both halves
    // together to keep the drop symmetrical.
    tropfen.moveTo(32, 4);
    tropfen.cubicTo(40, 20, 54, 32, 54, 42);
    tropfen.cubicTo(54, 54, 44, 62, 32, 62);
    tropfen.cubicTo(20, 62, 10, 54, 10, 42);
    tropfen.cubicTo(10, 32, 24, 20, 32, 4);
    QLinearGradient verlauf(16, 10, 48, 62);
    verlauf.setColorAt(0, QColor(120, 180, 255));
    verlauf.setColorAt(1, QColor(0, 60, 200));
    p.setPen(QPen(QColor(0, 40, 140), 2));
    p.setBrush(verlauf);
    p.drawPath(tropfen);
    p.setPen(Qt::NoPen);
    // The light spot is about two thirds opaque (170 of 255), so the blue shows through.
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QRectF(20, 36, 8, 14));
    return bild;
}

}  // namespace

// The name parts are joined as they are, so programmExt must bring its own dot. Both markers are
// replaced in a single arg() call; a "%2" within a file name therefore stays as it is.
QString AboutTitel(const std::string& programmName, const std::string& programmExt) {
    return QStringLiteral("Über %1, Version %2")
        .arg(QtPfad(programmName + programmExt), QString::fromLatin1(kProgrammVersion));
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    SetzeFormGroesse(this, 441, 378);
    const TFontMass mass(this);

    QPalette pal = palette();
    // Background and text are taken as a pair from the tool tip colours, which keeps them readable
    // together under a dark theme as well. The labels inherit both.
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    setPalette(pal);
    setAutoFillBackground(true);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    // The picture is stretched to the label, whose size follows the font but does not fall below
    // 32 pixels in either direction: a scaled size of 28 x 40 becomes 32 x 40.
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setFixedSize(mass.Groesse(64, 64).expandedTo({32, 32}));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label3 = new QLabel(QStringLiteral("Verfügbarer Arbeitsspeicher:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    PhysMem = new QLabel(this);
    PhysMem->setObjectName(QStringLiteral("PhysMem"));
    Label4 = new QLabel(QStringLiteral("Verwendeter Arbeitsspeicher:"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    FreeRes = new QLabel(this);
    FreeRes->setObjectName(QStringLiteral("FreeRes"));
    for (QLabel* zahl : {PhysMem, FreeRes}) zahl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    GradientButton4 = new TGradientButton(this);
    GradientButton4->setObjectName(QStringLiteral("GradientButton4"));
    GradientButton4->setText(QStringLiteral("&OK"));
    GradientButton4->setFixedSize(mass.Groesse(75, 25));
    connect(GradientButton4, &QAbstractButton::clicked, this, &TAboutBox::GradientButton4Click);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(ProgramIcon, 0, Qt::AlignTop);
    kopf->addSpacing(mass.X(12));
    // Takes the width left beside the picture, which the word wrap needs to break the description
    // sensibly.
    kopf->addWidget(Label1, 1);
    auto* speicher = new QGridLayout;
    speicher->addWidget(Label3, 0, 0);
    speicher->addWidget(PhysMem, 0, 1);
    speicher->addWidget(Label4, 1, 0);
    speicher->addWidget(FreeRes, 1, 1);
    // Column 2 holds nothing; it absorbs the spare width, so the figures stay next to their
    // captions.
    speicher->setColumnStretch(2, 1);
    auto* knopf = new QHBoxLayout;
    knopf->addStretch();
    knopf->addWidget(GradientButton4);
    knopf->addStretch();
    // Created with the dialog as parent, this becomes its layout and owns the layouts added below.
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(mass.X(16), mass.Y(16), mass.X(16), mass.Y(12));
    spalte->addLayout(kopf);
    spalte->addSpacing(mass.Y(16));
    spalte->addWidget(Label5);
    // This stretch and the one after the memory block share the spare height, which centres the
    // block between the version line and the button.
    spalte->addStretch();
    spalte->addLayout(speicher);
    spalte->addStretch();
    spalte->addLayout(knopf);

    // Has to come last, since it writes into labels created above.
    FormCreate();
}

void TAboutBox::FormCreate() {
    setWindowTitle(AboutTitel(ProgrammName, ProgrammExt));
    ProgramIcon->setPixmap(ProgrammSymbol());
    Label1->setText(QStringLiteral("Verwaltung und Konvertierung von Regendaten."));
    TSpeicherStatus status;
    LiesSpeicherStatus(status);
    Label5->setText(QStringLiteral("Stand:  %1,   Version:  %2")
                        .arg(QString::fromLatin1(kStand), QString::fromLatin1(kProgrammVersion)));
    ZeigeSpeicher(status);
}

// Bytes are divided by 1024: 8589934592 bytes become 8388608 and read "8.388.608 KB" with a German
// separator.
void TAboutBox::ZeigeSpeicher(const TSpeicherStatus& status) {
    // '#,###" KB"': thousands with the user's separator.
    PhysMem->setText(FromAnsi(LokalN(static_cast<double>(status.GesamtBytes / 1024), 0, 0)) +
                     QStringLiteral(" KB"));
    // Despite its name FreeRes shows the load, not what is free. The second "%" has no digit after
    // it, so arg() leaves it in the text.
    FreeRes->setText(QStringLiteral("%1 %").arg(status.LastProzent));
}

void TAboutBox::GradientButton4Click() { accept(); }

void TAboutBox::Zeige(QWidget* owner) {
    TAboutBox box(owner);
    box.exec();
}

void TAboutBox::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Centres when the program shows the box; a show event from the window system leaves a box the
    // user has moved in place.
    if (e->spontaneous()) return;
    CenterOnOwner(this);
}

}  // namespace px
