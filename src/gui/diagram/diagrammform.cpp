#include "diagram/diagrammform.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "diagram/diagrammmaler.h"
#include "foundation/fontmass.h"
#include "foundation/formbau.h"
#include "foundation/messageboxes.h"
#include "foundation/qtcolors.h"
#include "foundation/showfehler.h"
#include "foundation/windowhelpers.h"
#include "widgets/numedit.h"
#include "widgets/spinedit.h"

namespace px {

namespace {

// Design client size of the window.
constexpr int kFormBreite = 905;
constexpr int kFormHoehe = 700;

QPushButton* Knopf(QWidget* eltern, const char* name, const char* text, const char* hinweis = nullptr) {
    auto* k = new QPushButton(U(text), eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setAutoDefault(false);
    if (hinweis) k->setToolTip(U(hinweis));
    return k;
}

QPointer<TDiagramm_Frm> gForm;

}  // namespace

// ---- TDiagrammBild -----------------------------------------------------------

TDiagrammBild::TDiagrammBild(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image1"));
    setFixedSize(kDiaBildBreite, kDiaBildHoehe);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(U("Datenabfrage mit linker Maustaste\nbzw. SHIFT+linke Maus"));
}

void TDiagrammBild::SetZeichnung(TDiagrammZeichnung z) {
    zeichnung_ = std::move(z);
    update();
}

void TDiagrammBild::Ergaenze(const TDiagrammZeichnung& z) {
    zeichnung_.insert(zeichnung_.end(), z.begin(), z.end());
    update();
}

QImage TDiagrammBild::Bild() const { return DiagrammBild(zeichnung_, width(), height()); }

void TDiagrammBild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    MaleDiagramm(p, zeichnung_);
}

// ---- TDiagramm_Frm -------------------------------------------------------------

TDiagramm_Frm::TDiagramm_Frm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Diagramm_Frm"));
    setWindowTitle(QStringLiteral(" Grafische Darstellung der Regendaten"));
    const TFontMass mass(this);

    Image1 = new TDiagrammBild(this);
    DiagrammDrucken1 = new QAction(QStringLiteral("Diagramm drucken"), this);
    DiagrammDrucken1->setObjectName(QStringLiteral("DiagrammDrucken1"));
    DiagrammDrucken1->setStatusTip(QStringLiteral("Diagramm auf Standarddrucker ausdrucken"));
    DiagrammSpeichern1 = new QAction(QStringLiteral("Diagramm speichern"), this);
    DiagrammSpeichern1->setObjectName(QStringLiteral("DiagrammSpeichern1"));
    DiagrammSpeichern1->setStatusTip(QStringLiteral("Diagramm in Bitmap (*.bmp) speichern"));
    Image1->addAction(DiagrammDrucken1);
    Image1->addAction(DiagrammSpeichern1);
    Image1->setContextMenuPolicy(Qt::ActionsContextMenu);

    RadioGroup1 = new QGroupBox(QStringLiteral("IB [min]"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    static const char* const kBreiten[] = {" 1", " 5", " 10", " 15", " 30", " 60", " 120", " 1440"};
    RadioGroup1Items = Knopfgruppe(RadioGroup1, kBreiten, 8, 2);
    RadioGroup2 = new QGroupBox(QStringLiteral("N [mm]"), this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    static const char* const kBereiche[] = {" 0,5", " 1,0", " 1,5", " 2,0", " 2,5", " 5,0", " 10", " 20"};
    RadioGroup2Items = Knopfgruppe(RadioGroup2, kBereiche, 8, 2);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    NumSpinEdit1 = new TNumSpinEdit(Panel1);
    NumSpinEdit1->setObjectName(QStringLiteral("NumSpinEdit1"));
    NumSpinEdit1->SetMinValue(1);
    NumSpinEdit1->SetMaxValue(6000000);
    NumSpinEdit1->setMinimumWidth(mass.X(75));
    NumEdit1 = new TNumEdit(Panel1);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->SetDecimals(3);
    NumEdit1->SetMinValue(0.1);
    NumEdit1->SetMaxValue(200);
    NumEdit1->SetMaxLength(7);
    NumEdit1->setAlignment(Qt::AlignRight);
    NumEdit1->setMinimumWidth(mass.X(75));
    Aktualisiere_Btn = new QPushButton(QStringLiteral("Aktualisieren"), Panel1);
    Aktualisiere_Btn->setObjectName(QStringLiteral("Aktualisiere_Btn"));
    Aktualisiere_Btn->setDefault(true);
    auto* panel = new QGridLayout(Panel1);
    panel->addWidget(Beschriftung("(X)  IB =", Panel1, NumSpinEdit1), 0, 0);
    panel->addWidget(NumSpinEdit1, 0, 1);
    panel->addWidget(new QLabel(QStringLiteral("min"), Panel1), 0, 2);
    panel->addWidget(Beschriftung("(Y)  N =", Panel1, NumEdit1), 1, 0);
    panel->addWidget(NumEdit1, 1, 1);
    panel->addWidget(new QLabel(QStringLiteral("mm"), Panel1), 1, 2);
    panel->addWidget(Aktualisiere_Btn, 2, 0, 1, 3);

    PgUpBtn = Knopf(this, "PgUpBtn", "<<");
    MinusBtn = Knopf(this, "MinusBtn", "-");
    LeftBtn = Knopf(this, "LeftBtn", "<", "Ein Zeitintervall zur\xC3\xBC""ck bl\xC3\xA4ttern");
    RightBtn = Knopf(this, "RightBtn", ">", "Ein Zeitintervall vorw\xC3\xA4rts bl\xC3\xA4ttern");
    PlusBtn = Knopf(this, "PlusBtn", "+");
    PgDnBtn = Knopf(this, "PgDnBtn", ">>");
    HomeBtn = Knopf(this, "HomeBtn", "Start bei gesetztem Anfang");
    StrHomeBtn = Knopf(this, "StrHomeBtn", "Start bei jeweiligem Dateibeginn");
    EndBtn = Knopf(this, "EndBtn", "Startpunkt am Dateiende");
    EndeBtn = Knopf(this, "EndeBtn", "Ende");
    connect(EndeBtn, &QPushButton::clicked, this, &QDialog::accept);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const int breiten[] = {200, 50, 50, 50};
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        auto* p = new QLabel(StatusBar1);
        p->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        p->setMinimumWidth(mass.X(breiten[i]));
        p->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        p->setAutoFillBackground(true);
        QPalette farben = p->palette();
        farben.setColor(QPalette::Window, ToQColor(clInfoBk));
        farben.setColor(QPalette::WindowText, QColor(0, 0, 128));
        p->setPalette(farben);
        StatusBar1->addWidget(p);
        Panels[i] = p;
    }

    // Below the picture: the presets, the edits, the steps over the starts,
    // "Ende" in the corner.
    auto* schritte = new QHBoxLayout;
    schritte->setSpacing(mass.X(2));
    for (QPushButton* k : {PgUpBtn, MinusBtn, LeftBtn, RightBtn, PlusBtn, PgDnBtn}) {
        k->setMinimumWidth(mass.X(30));
        schritte->addWidget(k);
    }
    auto* navigation = new QVBoxLayout;
    navigation->addLayout(schritte);
    for (QPushButton* k : {HomeBtn, StrHomeBtn, EndBtn}) navigation->addWidget(k);
    navigation->addStretch();
    auto* ende = new QVBoxLayout;
    ende->addStretch();
    ende->addWidget(EndeBtn);

    auto* unten = new QHBoxLayout;
    unten->setContentsMargins(mass.X(8), mass.Y(4), mass.X(8), mass.Y(4));
    unten->setSpacing(mass.X(10));
    unten->addWidget(RadioGroup1, 0, Qt::AlignTop);
    unten->addWidget(RadioGroup2, 0, Qt::AlignTop);
    unten->addWidget(Panel1, 0, Qt::AlignTop);
    unten->addLayout(navigation);
    unten->addStretch(1);
    unten->addLayout(ende);

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    form->addWidget(Image1, 0, Qt::AlignHCenter | Qt::AlignTop);
    form->addLayout(unten, 1);
    form->addWidget(StatusBar1);

    TabFolgeNachLayout(this);
    SetzeFormGroesse(this, kFormBreite, kFormHoehe);
}

void TDiagramm_Frm::DoDiagramm(const std::string& programmPfad, TGrafikDatenRec& rec) {
    programmPfad_ = programmPfad;
    Diagramm = TDiagramm(rec);
    NumSpinEdit1->SetValue(rec.Intervallbreite);
    NumEdit1->SetValue(rec.NMax);
    Image1->SetZeichnung({});
    for (QLabel* p : Panels) p->clear();
    aktiviert_ = false;
    geschlossen_ = false;
    exec();
    rec = Diagramm.Einstellungen;
}

void TDiagramm_Frm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous() || aktiviert_) return;
    aktiviert_ = true;
    CenterForm(this);
    // Once the window shows; a message box closing later activates it again
    // without resetting the strips.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) FormActivate();
    });
}

void TDiagramm_Frm::FormActivate() {
    Diagramm.Initialisierung();
    // No strip, or a start that cannot be read: nothing is drawn.
    if (Diagramm.Fehler == 0) ResetDiagramm();
}

void TDiagramm_Frm::ResetDiagramm() {
    const std::vector<TDiaMeldung> meldungen = Diagramm.DatenAusgabe();
    Image1->SetZeichnung(Diagramm.Zeichnung(DiagrammMass()));
    ZeigeMeldungen(meldungen);
}

void TDiagramm_Frm::ZeigeMeldungen(const std::vector<TDiaMeldung>& meldungen) {
    for (const TDiaMeldung& m : meldungen) {
        if (!isVisible()) return;
        if (m.Art == TDiaMeldung::TArt::Fehler)
            ShowFehler(programmPfad_, static_cast<std::uint16_t>(m.Nummer));
        else
            FehlerBox(m.Text, this);
    }
}

void TDiagramm_Frm::keyPressEvent(QKeyEvent* e) {
    // Esc reaches "Ende", which closes the window with the OK result.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        EndeBtn->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TDiagramm_Frm::done(int r) {
    FormClose();
    QDialog::done(r);
}

void TDiagramm_Frm::FormClose() {
    if (geschlossen_) return;
    geschlossen_ = true;
    Diagramm.SchreibeStarts();
}

void DoDiagramm(QWidget* parent, const std::string& programmPfad, TGrafikDatenRec& rec,
                const TKonvOptionen&) {
    if (!gForm || gForm->parentWidget() != parent) {
        delete gForm;
        gForm = new TDiagramm_Frm(parent);
    }
    gForm->DoDiagramm(programmPfad, rec);
}

TDiagramm_Frm* DiagrammForm() { return gForm; }

}  // namespace px
