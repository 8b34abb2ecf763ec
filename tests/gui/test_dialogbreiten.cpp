// Every window built so far, opened the way the program opens it, shows its
// texts whole: no label, check box, radio button, group title or button text
// is wider or taller than its widget, and every window title is exactly the
// program's own, as the window system shows it. Every modal window that
// appears on the way (message boxes included) is checked as well. And Tab,
// or Shift+Tab from below, into any radio group of these windows lands on
// its checked item, so that Space there changes nothing.
//
// A tool adds its windows in a file of its own under dialogbreiten/ (see
// dialogbreiten.h); the program's base windows stand here.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <vector>

#include "dialogbreiten.h"
#include "converters/asciiform.h"
#include "evaluation/statistikform.h"
#include "evaluation/statlisteform.h"
#include "foundation/fehler.h"
#include "foundation/formbau.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "foundation/showfehler.h"
#include "foundation/waitwindows.h"
#include "foundation/windowhelpers.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "shell/pfadform.h"
#include "shell/prgoptionen.h"
#include "shell/programmstart.h"
#include "widgets/numedit.h"

using namespace px;


const QString kStatistik = QStringLiteral(REGEN_FIXTURE_DIR "/statistikausgabe/");
const QString kAscii = QStringLiteral(REGEN_FIXTURE_DIR "/asciiimport/");

// ---------------------------------------------------------------------------
// What a text needs and what its widget gives it

// A caption as it is drawn: "&" marks the accelerator, "&&" is one "&".
QString OhneKuerzel(const QString& text) {
    QString r;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        r += text[i];
    }
    return r;
}

// The box a text takes in a font, lines and mnemonics as Qt draws them.
QSize TextGroesse(const QFontMetrics& fm, const QString& text, bool kuerzel) {
    const int flags = Qt::AlignLeft | Qt::TextExpandTabs | (kuerzel ? Qt::TextShowMnemonic : 0);
    return fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), flags, text).size();
}

QString Name(const QWidget* w) {
    QString n = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) n += QLatin1Char(' ') + w->objectName();
    return n;
}

class TBefund {
public:
    void Zu(const QWidget* w, const QString& text, QSize braucht, QSize hat) {
        if (braucht.width() <= hat.width() && braucht.height() <= hat.height()) return;
        fehler << QStringLiteral("%1 \"%2\": needs %3 x %4, has %5 x %6")
                      .arg(Name(w), text)
                      .arg(braucht.width())
                      .arg(braucht.height())
                      .arg(hat.width())
                      .arg(hat.height());
    }
    QStringList fehler;
};

void PruefeLabel(const QLabel* l, TBefund& b) {
    if (l->text().isEmpty()) return;
    const QFontMetrics fm = l->fontMetrics();
    const bool kuerzel = l->buddy() != nullptr;
    QString text = l->text();
    if (l->textFormat() == Qt::RichText ||
        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    const int rand = l->margin();
    QRect hat = l->contentsRect().adjusted(rand, rand, -rand, -rand);
    if (l->indent() > 0) hat.setWidth(hat.width() - l->indent());
    if (l->wordWrap()) {
        // Every word on a line of its own at least, and all lines in the height.
        for (const QString& wort : text.split(QRegularExpression(QStringLiteral("\\s+")),
                                              Qt::SkipEmptyParts))
            b.Zu(l, wort, {fm.horizontalAdvance(OhneKuerzel(wort)), 0}, hat.size());
        b.Zu(l, text, {0, l->heightForWidth(l->width())}, l->size());
        return;
    }
    b.Zu(l, text, TextGroesse(fm, text, kuerzel), hat.size());
}

// The room a check box, radio button or push button gives its text.
void PruefeKnopf(QAbstractButton* k, TBefund& b) {
    if (k->text().isEmpty()) return;
    QStyleOptionButton opt;
    opt.initFrom(k);
    opt.text = k->text();
    opt.icon = k->icon();
    opt.iconSize = k->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(k))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(k))
        element = QStyle::SE_RadioButtonContents;
    else if (auto* t = qobject_cast<QToolButton*>(k); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    const QRect hat = k->style()->subElementRect(element, &opt, k);
    QSize braucht = TextGroesse(k->fontMetrics(), k->text(), true);
    if (!k->icon().isNull() && element != QStyle::SE_PushButtonContents)
        braucht.rwidth() += k->iconSize().width() + 4;
    b.Zu(k, k->text(), braucht, hat.size());
}

void PruefeGruppe(QGroupBox* g, TBefund& b) {
    if (g->title().isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    opt.lineWidth = 1;
    opt.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    // The style's own place for the title, in the style's title font.
    const QRect titel = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const QSize text = TextGroesse(g->fontMetrics(), g->title(), true).expandedTo(titel.size());
    b.Zu(g, g->title(), {std::max(0, titel.left()) + text.width(), text.height()}, g->size());
}

// Numbers in a numeric edit or a spin box: the limits must fit, and the text shown.
void PruefeZahlenfeld(QWidget* w, TBefund& b) {
    QStringList texte;
    QLineEdit* zeile = nullptr;
    if (auto* s = qobject_cast<QSpinBox*>(w)) {
        zeile = s->findChild<QLineEdit*>();
        texte << s->prefix() + QString::number(s->minimum()) + s->suffix()
              << s->prefix() + QString::number(s->maximum()) + s->suffix();
    } else if (auto* e = qobject_cast<TNumEdit*>(w)) {
        zeile = e;
        texte << e->text();
    }
    if (!zeile) return;
    QStyleOptionFrame opt;
    opt.initFrom(zeile);
    opt.rect = zeile->rect();
    opt.lineWidth = zeile->hasFrame() ? zeile->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, zeile) : 0;
    const QMargins m = zeile->textMargins();
    // QLineEdit keeps 2 pixels of its own on either side.
    const int hat = zeile->style()->subElementRect(QStyle::SE_LineEditContents, &opt, zeile).width() -
                    m.left() - m.right() - 4;
    for (const QString& t : texte)
        b.Zu(w, t, {zeile->fontMetrics().horizontalAdvance(t), 0}, {hat, zeile->height()});
}

// Every text of the window that is shown, not those of other windows.
QStringList Abgeschnitten(QWidget* fenster) {
    TBefund b;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (w->window() != fenster || !w->isVisibleTo(fenster)) continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            PruefeLabel(l, b);
        else if (auto* k = qobject_cast<QAbstractButton*>(w))
            PruefeKnopf(k, b);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            PruefeGruppe(g, b);
        if (qobject_cast<QSpinBox*>(w) || qobject_cast<TNumEdit*>(w)) PruefeZahlenfeld(w, b);
    }
    return b.fehler;
}

// ---------------------------------------------------------------------------
// Tab into a radio group

// The window's radio groups: its exclusive button groups, and radio buttons
// left to group themselves by their parent.
std::vector<QList<QAbstractButton*>> Radiogruppen(QWidget* fenster) {
    std::vector<QList<QAbstractButton*>> gruppen;
    for (QButtonGroup* g : fenster->findChildren<QButtonGroup*>())
        if (g->exclusive() && !g->buttons().isEmpty() && g->buttons().first()->window() == fenster)
            gruppen.push_back(g->buttons());
    std::vector<std::pair<QWidget*, QList<QAbstractButton*>>> lose;
    for (QRadioButton* r : fenster->findChildren<QRadioButton*>()) {
        if (r->group() || !r->autoExclusive() || r->window() != fenster) continue;
        auto it = std::find_if(lose.begin(), lose.end(),
                               [r](const auto& l) { return l.first == r->parentWidget(); });
        if (it == lose.end())
            lose.push_back({r->parentWidget(), {r}});
        else
            it->second << r;
    }
    for (auto& [eltern, knoepfe] : lose) gruppen.push_back(knoepfe);
    return gruppen;
}

QString Knopfname(const QWidget* w) {
    if (!w) return QStringLiteral("nothing");
    auto* k = qobject_cast<const QAbstractButton*>(w);
    return k ? Name(w) + QStringLiteral(" \"") + k->text() + QLatin1Char('"') : Name(w);
}

// Where Tab from a stand-in just before the button, or Shift+Tab from one
// just after it, puts the focus. The stand-in joins the window's focus chain
// for the moment only: a new widget comes last in it, and Qt places it after
// a widget that takes any focus.
QWidget* TabVon(QAbstractButton* knopf, bool rueckwaerts) {
    QWidget* fenster = knopf->window();
    QWidget probe(fenster);
    probe.setFocusPolicy(Qt::TabFocus);
    probe.setGeometry(0, 0, 1, 1);
    probe.show();
    QWidget* vor = knopf;
    if (!rueckwaerts) {
        do
            vor = vor->previousInFocusChain();
        while (vor != fenster && vor->focusPolicy() == Qt::NoFocus);
    }
    // The first widget of the window: after the last one is just as good.
    if (vor != fenster) QWidget::setTabOrder(vor, &probe);
    probe.setFocus(Qt::OtherFocusReason);
    if (!probe.hasFocus()) return nullptr;
    if (rueckwaerts)
        QTest::keyClick(&probe, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(&probe, Qt::Key_Tab);
    return QApplication::focusWidget();
}

QStringList TabNebenWahl(QWidget* fenster) {
    QStringList fehler;
    const auto gruppen = Radiogruppen(fenster);
    if (gruppen.empty()) return fehler;
    fenster->activateWindow();
    if (!QTest::qWaitForWindowActive(fenster, 2000)) return {QStringLiteral("window not active for Tab")};
    QPointer<QWidget> vorher = QApplication::focusWidget();
    for (const QList<QAbstractButton*>& gruppe : gruppen) {
        // The buttons the user can reach, in Tab order.
        QList<QAbstractButton*> da;
        for (QWidget* w = fenster->nextInFocusChain(); w && w != fenster; w = w->nextInFocusChain())
            if (auto* k = qobject_cast<QAbstractButton*>(w); k && gruppe.contains(k) && k->isEnabled() &&
                                                              k->isVisibleTo(fenster))
                da << k;
        if (da.isEmpty()) continue;
        QAbstractButton* wahl = nullptr;
        for (QAbstractButton* k : da)
            if (k->isChecked()) wahl = k;
        const auto richtig = [&](QWidget* w) { return wahl ? w == wahl : da.contains(w); };
        const QString soll = wahl ? Knopfname(wahl) : QStringLiteral("one of its items");
        if (QWidget* w = TabVon(da.first(), false); !richtig(w))
            fehler << QStringLiteral("Tab into the group of %1 lands on %2").arg(soll, Knopfname(w));
        if (QWidget* w = TabVon(da.last(), true); !richtig(w))
            fehler << QStringLiteral("Shift+Tab into the group of %1 lands on %2").arg(soll, Knopfname(w));
    }
    if (vorher) vorher->setFocus(Qt::OtherFocusReason);
    return fehler;
}

// The title the window system shows: Qt appends a set application display
// name that the title does not already end with (unset, it reads as the
// application name and nothing is appended). A window without a title bar
// shows none.
QString SichtbarerTitel(const QWidget* w) {
    const QString titel = w->windowTitle();
    if (w->windowFlags() & Qt::FramelessWindowHint) return titel;
    const QString anwendung = QGuiApplication::applicationDisplayName();
    if (anwendung.isEmpty() || anwendung == QCoreApplication::applicationName() ||
        titel.endsWith(anwendung))
        return titel;
    return titel.isEmpty() ? anwendung : titel + QStringLiteral(" \u2014 ") + anwendung;
}

const QString kTitelStatistik = QStringLiteral("Infos zu MD-Datei: <zwei_jahre.md>");
const QString kTitelOptionen = QStringLiteral("Sonstige Programmoptionen");
const QString kTitelListe = QStringLiteral("Optionen für Ausgabe der Ereignisse als Liste");

namespace {

// The base windows, then those of every tool.
const std::vector<TFenster>& Fenster() {
    static std::vector<TFenster> liste = {
        {"main window",
         [](TRundgang& r, const TUmgebung& u) {
             SobaldHauptfenster([&r](TMainForm& f) {
                 r.Sieh(&f);
                 f.close();
             });
             ProgrammStart(*qApp, PfadAusQt(u.dir + QStringLiteral("regendaten")), {});
         },
         {QStringLiteral("Programm regendaten, Version 1.26g")}},

        {"other options from the menu",
         [](TRundgang&, const TUmgebung&) {
             TMainForm haupt;
             haupt.show();
             Menue(haupt, {QStringLiteral("&Optionen"), QStringLiteral("Sonstige Optionen")});
         },
         {kTitelOptionen}},

        {"statistics window, its other options and list criteria",
         [](TRundgang& r, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             TDialogSkript skript;
             skript.Datei(PfadAusQt(u.dir + QStringLiteral("zwei_jahre.md")));
             r.Bei<TStatistik_Form>([&skript, &u](TStatistik_Form* f) {
                 f->RPause_Btn->click();
                 skript.Datei(PfadAusQt(u.dir + QStringLiteral("liste.txt")));
                 f->Ausgabe_Liste_Btn->click();
             });
             Menue(haupt, {QStringLiteral("&Statistik"), QStringLiteral("Analyse MD-Dateien")});
         },
         {kTitelStatistik, kTitelOptionen, kTitelListe}},

        // The same window evaluated again, now incomplete: the red note shows
        // in a window laid out before for a complete evaluation.
        {"statistics window with its note",
         [](TRundgang& r, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             TDialogSkript skript;
             skript.Datei(PfadAusQt(u.dir + QStringLiteral("zwei_jahre.md")));
             Menue(haupt, {QStringLiteral("&Statistik"), QStringLiteral("Analyse MD-Dateien")});
             skript.Datei(PfadAusQt(u.dir + QStringLiteral("lesefehler.md")));
             r.Bei<TStatistik_Form>([](TStatistik_Form* f) {
                 QVERIFY(f->Hinweis_Label->isVisible());
                 // "Ändern" again, with OK: the note stays whole after the new evaluation.
                 f->RPause_Btn->click();
             });
             r.Bei<TPrgOptionen_Frm>([](TPrgOptionen_Frm* o) { o->OKButton->click(); });
             Menue(haupt, {QStringLiteral("&Statistik"), QStringLiteral("Analyse MD-Dateien")});
         },
         // Each evaluation: the reader's line message, then the error number.
         {kTitelStatistik, QStringLiteral("Fehler"), QStringLiteral("Fehler"),
          QStringLiteral("Infos zu MD-Datei: <lesefehler.md>"), kTitelOptionen,
          QStringLiteral("Fehler"), QStringLiteral("Fehler")}},

        {"path dialog and its folder dialog",
         [](TRundgang& r, const TUmgebung&) {
             TMainForm haupt;
             haupt.show();
             r.Bei<TPfadForm>([](TPfadForm* p) { p->Button[0]->click(); });
             Menue(haupt, {QStringLiteral("&Optionen"), QStringLiteral("Pfadvorgaben")});
         },
         // The folder dialog keeps Qt's own title.
         {QStringLiteral("Eingabe der Dateipfade "),
          QCoreApplication::translate("QFileDialog", "Find Directory")}},

        {"shared file dialog",
         [](TRundgang&, const TUmgebung&) {
             TMainForm haupt;
             haupt.show();
             Menue(haupt, {QStringLiteral("&Datei"), QStringLiteral("Datei &kopieren")});
         },
         {QStringLiteral("Name der zu kopierenden Datei ?")}},

        {"ASCII dialog and the mask name",
         [](TRundgang& r, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             TDialogSkript skript;
             skript.Datei(PfadAusQt(u.dir + QStringLiteral("regen.txt")));
             r.Bei<TASCII_MD_Form>([](TASCII_MD_Form* f) { f->SB_MSK_save->click(); });
             Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("ASCII ---> MD")});
         },
         {QStringLiteral("Angaben zur Konvertierung  ASCII ==> MD"),
          QStringLiteral("Dateinamen angeben ...")}},

                                                                        {"wait note",
         [](TRundgang& r, const TUmgebung& u) {
             TMeldung1 note;
             note.SetText("Lese MD...\r" + PfadAusQt(u.dir) + "zwei_jahre.md\r\rAbbruch mit ESCAPE\r");
             ZeigeSofort(&note);
             r.Sieh(&note);
             note.SetText("Konvertiere ASCII --> MD...\r" + PfadAusQt(u.dir) + "regen.txt\r" +
                          PfadAusQt(u.dir) + "regen.md\r");
             r.Sieh(&note);
         },
         {QString(), QString()}},

        {"progress window",
         [](TRundgang& r, const TUmgebung&) {
             TIDoFenster fenster;
             fenster.SetText("Daten aus zwei_jahre.md lesen.");
             fenster.SetItem("Bearbeite Zeile 4711.");
             ZeigeSofort(&fenster);
             fenster._Update();
             r.Sieh(&fenster);
         },
         {QString()}},

        {"error message with its detail",
         [](TRundgang&, const TUmgebung& u) {
             TFehlerOrt ort;
             ort.Datei = PfadAusQt(u.dir) + "regen.txt";
             ort.Zeile = 12;
             ort.Hinweis = kJahreHinweis;
             ShowFehler(ProgrammPfad, 31, ort.Text(), false);
         },
         {QStringLiteral("Fehler")}},
    };
    static const bool dazu = [] {
        for (const TFensterGruppe& g : FensterGruppen())
            liste.insert(liste.end(), g.fenster.begin(), g.fenster.end());
        return true;
    }();
    (void)dazu;
    return liste;
}

}  // namespace


class TestDialogBreiten : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    TUmgebung u_;

private slots:
    void initTestCase() {
        QVERIFY(tmp_.isValid());
        u_.dir = tmp_.path() + QStringLiteral("/");
        // The application set up as the program sets itself up: one start,
        // its main window closed at once.
        SobaldHauptfenster([](TMainForm& f) { f.close(); });
        QCOMPARE(ProgrammStart(*qApp, PfadAusQt(u_.dir + QStringLiteral("regendaten")), {}), 0);
        QVERIFY(QFile::copy(QStringLiteral(REGEN_FIXTURE_DIR "/../../data/px.err"),
                            u_.dir + QStringLiteral("px.err")));
        for (const QString& name : {QStringLiteral("zwei_jahre.md"), QStringLiteral("lesefehler.md")})
            QVERIFY(QFile::copy(kStatistik + name, u_.dir + name));
        QVERIFY(QFile::copy(kAscii + QStringLiteral("semikolon.txt"), u_.dir + QStringLiteral("regen.txt")));
        for (const TFensterGruppe& g : FensterGruppen())
            for (const auto& [quelle, name] : g.dateien)
                QVERIFY2(QFile::copy(quelle, u_.dir + name), qPrintable(quelle));
    }

    void init() {
        InitEinstellungen();
        PfadMD = PfadTXT = PfadAusQt(u_.dir);
    }

    void windowShowsItsTextsWhole_data() {
        QTest::addColumn<int>("nr");
        for (std::size_t i = 0; i < Fenster().size(); ++i)
            QTest::newRow(Fenster()[i].name) << static_cast<int>(i);
    }

    void windowShowsItsTextsWhole() {
        QFETCH(int, nr);
        const TFenster& f = Fenster()[static_cast<std::size_t>(nr)];
        TRundgang rundgang;
        f.oeffne(rundgang, u_);
        if (QTest::currentTestFailed()) return;

        QStringList titel, fehler;
        for (const auto& g : rundgang.gesehen) {
            titel << g.titel;
            if (g.sichtbar != g.titel)
                fehler << QStringLiteral("title shown as \"%1\"").arg(g.sichtbar);
            for (const QString& e : g.fehler) fehler << g.titel + QStringLiteral(": ") + e;
        }
        QCOMPARE(titel, f.titel);
        QVERIFY2(fehler.isEmpty(), qPrintable(QLatin1Char('\n') + fehler.join(QLatin1Char('\n'))));
    }

    // Tab, and Shift+Tab from below, into every radio group of every window
    // of the walk lands on the group's checked item.
    void tabEntersEveryRadioGroupAtItsCheckedItem_data() { windowShowsItsTextsWhole_data(); }

    void tabEntersEveryRadioGroupAtItsCheckedItem() {
        QFETCH(int, nr);
        const TFenster& f = Fenster()[static_cast<std::size_t>(nr)];
        TRundgang rundgang;
        rundgang.tabPruefen = true;
        f.oeffne(rundgang, u_);
        if (QTest::currentTestFailed()) return;

        QStringList fehler;
        for (const auto& g : rundgang.gesehen)
            for (const QString& e : g.tab) fehler << g.titel + QStringLiteral(": ") + e;
        QVERIFY2(fehler.isEmpty(), qPrintable(QLatin1Char('\n') + fehler.join(QLatin1Char('\n'))));
    }

    // A larger desktop font (or a wider one) makes the windows larger, not
    // their texts cut: the fixed-size forms and the wait windows built
    // under it.
    void largerFontKeepsTextsWhole_data() {
        QTest::addColumn<double>("faktor");
        QTest::newRow("smaller") << 0.8;
        QTest::newRow("larger") << 1.5;
        QTest::newRow("twice") << 2.0;
    }

    void largerFontKeepsTextsWhole() {
        QFETCH(double, faktor);
        const QFont vorher = QApplication::font();
        QFont gross = vorher;
        gross.setPointSizeF(vorher.pointSizeF() * faktor);
        QApplication::setFont(gross);
        QStringList fehler;
        const std::function<void(QWidget&)> sieh = [&fehler](QWidget& w) {
            ZeigeSofort(&w);
            for (const QString& e : Abgeschnitten(&w))
                fehler << w.metaObject()->className() + QStringLiteral(": ") + e;
        };
        {
            TPrgOptionen_Frm optionen;
            optionen.GroupBox2->show();
            sieh(optionen);
            TPfadForm pfade;
            sieh(pfade);
            TMeldung1 note;
            note.SetText("Lese MD...\r" + PfadAusQt(u_.dir) + "zwei_jahre.md\r\rAbbruch mit ESCAPE\r");
            sieh(note);
            TIDoFenster fenster;
            fenster.SetText("Daten aus zwei_jahre.md lesen.");
            fenster.SetItem("Bearbeite Zeile 4711.");
            fenster._Update();
            sieh(fenster);
            TASCII_MD_Form ascii(PfadAusQt(u_.dir));
            sieh(ascii);
            TStatListe_Form liste;
            sieh(liste);
            for (const TFensterGruppe& g : FensterGruppen())
                if (g.formen) g.formen(sieh, u_);
        }
        QApplication::setFont(vorher);
        QVERIFY2(fehler.isEmpty(), qPrintable(QLatin1Char('\n') + fehler.join(QLatin1Char('\n'))));
    }

    // The check itself finds a cut caption, group title and check box and a
    // label too low for its lines, and passes a text with room to spare, so
    // a pass above means something.
    void checkFindsCutTexts() {
        QWidget fenster;
        auto* label = new QLabel(QStringLiteral("Pause zwischen Regenereignissen"), &fenster);
        label->setGeometry(0, 0, 60, 30);
        auto* gruppe = new QGroupBox(QStringLiteral("Vorgaben zur Behandlung von Niederschlagsereignissen"),
                                     &fenster);
        gruppe->setGeometry(0, 40, 120, 60);
        auto* knopf = new QCheckBox(QStringLiteral("mehrfache Trennzeichen löschen"), &fenster);
        knopf->setGeometry(0, 110, 80, 20);
        auto* hoch = new QLabel(QStringLiteral("Zeile 1\nZeile 2\nZeile 3"), &fenster);
        hoch->setGeometry(0, 140, 300, 12);
        auto* ganz = new QLabel(QStringLiteral("OK"), &fenster);
        ganz->setGeometry(0, 160, 200, 40);
        fenster.resize(320, 220);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        const QString fehler = Abgeschnitten(&fenster).join(QLatin1Char('\n'));
        QCOMPARE(Abgeschnitten(&fenster).size(), 4);
        for (const char* text : {"\"Pause zwischen", "\"Vorgaben zur", "\"mehrfache", "\"Zeile 1"})
            QVERIFY2(fehler.contains(QString::fromUtf8(text)), qPrintable(fehler));
        QVERIFY(!fehler.contains(QStringLiteral("\"OK\"")));
    }

    // The Tab check itself finds a group entered at its first item while
    // another is checked, from above and from below, and passes the same
    // group with the program's rule.
    void tabCheckFindsAGroupEnteredBesideItsCheckedItem() {
        for (const bool regel : {false, true}) {
            QDialog fenster;
            auto* vor = new QLineEdit(&fenster);
            auto* box = new QGroupBox(QStringLiteral("Intervallbreite"), &fenster);
            auto* gruppe = new QButtonGroup(box);
            auto* spalte = new QVBoxLayout(box);
            for (const char* t : {" 1 min", " 5 min", "10 min"}) {
                auto* k = new QRadioButton(QString::fromLatin1(t), box);
                gruppe->addButton(k);
                spalte->addWidget(k);
            }
            auto* nach = new QLineEdit(&fenster);
            auto* ganz = new QVBoxLayout(&fenster);
            ganz->addWidget(vor);
            ganz->addWidget(box);
            ganz->addWidget(nach);
            if (regel) TabAufWahl(gruppe);
            gruppe->buttons()[1]->setChecked(true);
            fenster.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fenster));
            const QStringList fehler = TabNebenWahl(&fenster);
            if (regel) {
                QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('\n'))));
            } else {
                QCOMPARE(fehler.size(), 2);
                QVERIFY2(fehler[0].startsWith(QStringLiteral("Tab into")) &&
                             fehler[0].endsWith(QStringLiteral("\" 1 min\"")),
                         qPrintable(fehler[0]));
                QVERIFY2(fehler[1].startsWith(QStringLiteral("Shift+Tab into")), qPrintable(fehler[1]));
            }
        }
    }
};

QTEST_MAIN(TestDialogBreiten)
#include "test_dialogbreiten.moc"
