// The path dialog and the other-options dialog: what they show, and that
// only OK writes back.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "foundation/fontmass.h"
#include "foundation/settings.h"
#include "shell/pfadform.h"
#include "shell/prgoptionen.h"
#include "widgets/spinedit.h"

using namespace px;

namespace {

// Runs `schritt` on the modal dialog of type T once it is open. A dialog
// that `schritt` leaves open is rejected, so no test can hang.
template <class T>
void BeimOeffnen(std::function<void(T*)> schritt, int versuche = 200) {
    // The opening call blocks in the dialog's own event loop, so the step has to be queued on a
    // timer before that call. The callers' lambdas may capture locals by reference, because the
    // test function is still waiting in the opening call while the step runs.
    QTimer::singleShot(10, [schritt, versuche] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog) {
            // Each retry passes on one attempt less, 10 ms apart. Starting from 200, the dialog
            // has about two seconds to appear.
            if (versuche > 0) BeimOeffnen<T>(schritt, versuche - 1);
            return;
        }
        schritt(dialog);
        if (dialog->isVisible()) {
            // qFail records the failure but does not leave the function, so the reject below still
            // runs and the blocked opening call returns.
            QTest::qFail("the dialog was left open", __FILE__, __LINE__);
            dialog->reject();
        }
    });
}

// The order is that of the form's rows: kPfade[i] is the setting that Edit[i] shows and writes, so
// index 4 is PfadMD in both. The expected texts and directories below are lists in the same order.
std::string* const kPfade[8] = {&PfadDAT, &PfadXLN, &PfadTAB, &PfadTXT,
                                &PfadMD,  &PfadSM,  &PfadED,  &PfadBIN};

}  // namespace

class TestOptionDialogs : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. The dialogs
    // write to global settings, so without the reset the values stored by an OK row would be the
    // starting values of the next row.
    void init() { InitEinstellungen(); }

    void pfadFormLooks();
    void pfadDialog_data();
    void pfadDialog();
    void folderButton_data();
    void folderButton();
    void prgOptionenLooks();
    void prgOptionen_data();
    void prgOptionen();
    void prgOptionenTypedValue();
};

void TestOptionDialogs::pfadFormLooks() {
    TPfadForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Eingabe der Dateipfade "));
    // The design's 481 x 325, scaled by the font.
    const TFontMass mass(&form);
    QCOMPARE(form.size(), mass.Groesse(481, 325));
    const QStringList erwartet = {"Startpfad *.DAT", "Startpfad *.XLN", "Startpfad *.TAB",
                                  "Startpfad *.TXT", "Startpfad *.MD",  "Startpfad *.SM",
                                  "Startpfad *.ED, *.LWA", "Startpfad *.BIN"};
    for (int i = 0; i < 8; ++i) {
        // Each row's label belongs to its edit.
        QLabel* label = nullptr;
        // The label is found through its buddy, not through its position or name. This also proves
        // that the keyboard link from label to edit exists; without one the pointer stays null and
        // the check below fails.
        for (QLabel* l : form.findChildren<QLabel*>())
            if (l->buddy() == form.Edit[i]) label = l;
        QVERIFY(label);
        QCOMPARE(label->text(), erwartet[i]);
        QCOMPARE(form.Edit[i]->width(), mass.X(305));
        QCOMPARE(form.Button[i]->size(), mass.Groesse(21, 21));
        QCOMPARE(form.Button[i]->text(), QStringLiteral("..."));
    }
    QCOMPARE(form.AbbruchButton->text(), QStringLiteral("Abbruch"));
    QCOMPARE(form.OKButton->text(), QStringLiteral("OK"));
    QVERIFY(form.OKButton->isDefault());
}

void TestOptionDialogs::pfadDialog_data() {
    // "knopf" picks how the dialog is closed. "uebernommen" is both the expected return value and
    // the choice between the new and the old directories afterwards.
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<bool>("uebernommen");
    QTest::newRow("OK") << "OK" << true;
    QTest::newRow("Abbruch") << "Abbruch" << false;
    QTest::newRow("Escape") << "Escape" << false;
}

void TestOptionDialogs::pfadDialog() {
    QFETCH(QString, knopf);
    QFETCH(bool, uebernommen);
    // Directories are held in the file system's encoding (UTF-8 here).
    const std::vector<std::string> vorher = {"/dat/",        "/xln/", "/tab/", "",
                                             "/daten/m\xC3\xBCller/", "/sm/",  "/ed/",  "/bin/"};
    // The settings must be filled before the dialog opens, since its edits are loaded from them.
    // Row 3 starts empty, to show that an unset directory appears as an empty edit.
    for (int i = 0; i < 8; ++i) *kPfade[i] = vorher[i];

    QStringList gezeigt;
    bool okHatFokus = false;
    BeimOeffnen<TPfadForm>([&](TPfadForm* form) {
        // Focus arrives only after the window has been activated, hence the wait. The result is
        // kept and checked after the dialog has closed, because a failing check in here would
        // leave just the lambda, with the dialog still open.
        okHatFokus = QTest::qWaitFor([form] { return form->OKButton->hasFocus(); }, 2000);
        // The shown texts are collected before the edits are changed. They are compared with the
        // UTF-16 form of the stored UTF-8 directories, "müller" included.
        for (QLineEdit* e : form->Edit) gezeigt << e->text();
        form->Edit[0]->setText("/neu/dat \t");   // trailing blanks and controls go
        form->Edit[1]->clear();                  // an emptied edit clears its directory
        form->Edit[3]->setText("/txt");          // "/" is added
        form->Edit[5]->setText(QStringLiteral("/Größe/"));
        if (knopf == "OK")
            QTest::mouseClick(form->OKButton, Qt::LeftButton);
        else if (knopf == "Abbruch")
            QTest::mouseClick(form->AbbruchButton, Qt::LeftButton);
        else
            QTest::keyClick(form, Qt::Key_Escape);
    });
    // This call returns once the step above has closed the dialog.
    QCOMPARE(TPfadForm::Pfadvorgaben(), uebernommen);

    QCOMPARE(gezeigt, QStringList({"/dat/", "/xln/", "/tab/", "", QStringLiteral("/daten/müller/"),
                                   "/sm/", "/ed/", "/bin/"}));
    QVERIFY(okHatFokus);
    // Traced for OK: "/neu/dat \t" becomes "/neu/dat/" and "/txt" becomes "/txt/", while the
    // cleared edit stays "" and gets no slash. The literal for "/Größe/" is split after \x9F, as
    // the following "e" would otherwise be read as another hex digit.
    const std::vector<std::string> nachher =
        uebernommen ? std::vector<std::string>{"/neu/dat/", "", "/tab/", "/txt/",
                                               "/daten/m\xC3\xBCller/", "/Gr\xC3\xB6\xC3\x9F" "e/",
                                               "/ed/", "/bin/"}
                    : vorher;
    for (int i = 0; i < 8; ++i) QCOMPARE(*kPfade[i], nachher[i]);
}

void TestOptionDialogs::folderButton_data() {
    QTest::addColumn<bool>("bestaetigt");
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
}

void TestOptionDialogs::folderButton() {
    QFETCH(bool, bestaetigt);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString start = tmp.path() + "/start";
    const QString ziel = tmp.path() + "/ziel";
    // Both directories must exist, or the file dialog could not open in the one or move to the
    // other.
    QVERIFY(QDir().mkpath(start) && QDir().mkpath(ziel));

    TPfadForm form;
    // The form is shown without being modal, so the modal widget that the step finds is the file
    // dialog opened by the button.
    form.show();
    form.Edit[4]->setText(start + "/");
    QString geoeffnetBei;
    BeimOeffnen<QFileDialog>([&](QFileDialog* dialog) {
        geoeffnetBei = dialog->directory().absolutePath();
        dialog->setDirectory(ziel);
        // done() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual and still reaches the file dialog's own version.
        static_cast<QDialog*>(dialog)->done(bestaetigt ? QDialog::Accepted : QDialog::Rejected);
    });
    QTest::mouseClick(form.Button[4], Qt::LeftButton);
    QCOMPARE(geoeffnetBei, start);
    // The chosen directory is entered without a closing slash; adding one is left to the form's
    // OK, as pfadDialog checks. After a cancel the old text stays, slash included.
    QCOMPARE(form.Edit[4]->text(), bestaetigt ? ziel : start + "/");
    // The other rows are not touched.
    QCOMPARE(form.Edit[3]->text(), QString());
}

void TestOptionDialogs::prgOptionenLooks() {
    TPrgOptionen_Frm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Sonstige Programmoptionen"));
    QCOMPARE(form.size(), TFontMass(&form).Groesse(328, 174));
    QCOMPARE(form.GroupBox2->title(),
             QStringLiteral("Vorgaben zur Behandlung von Niederschlagsereignissen"));
    QCOMPARE(form.Label1->text(), QStringLiteral("&Lineare Niederschlagsaufteilung bis"));
    QCOMPARE(form.Label1->buddy(), form.NumSpinEdit2);
    QCOMPARE(form.Label2->text(), QStringLiteral("Pause zwischen Regenereignissen"));
    // These are the values of a form that has not loaded any settings. prgOptionen sees 180
    // instead of 120 in the second field, which shows that SonstigeOptionen fills the fields when
    // it opens the form.
    QCOMPARE(form.NumSpinEdit2->Value(), 15);
    QCOMPARE(form.NumSpinEdit1->Value(), 120);
    QVERIFY(form.OKButton->isDefault());
    QCOMPARE(form.AbbruchButton->text(), QStringLiteral("Abbruch"));
    // Hidden in the design; the statistics window shows it when it borrows the form.
    QVERIFY(form.GroupBox2->isHidden());
}

void TestOptionDialogs::prgOptionen_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("aufteilung");
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("aufteilungNachher");
    QTest::addColumn<int>("pauseNachher");
    QTest::newRow("OK") << true << 45 << 240 << 45 << 240;
    // The limits are 1 to 300 and 1 to 720. One step above gives 301 -> 300 and 721 -> 720, and
    // the next row takes 0 up to 1 in both fields.
    QTest::newRow("OK clamps to the limits") << true << 301 << 721 << 300 << 720;
    QTest::newRow("OK lower limits") << true << 0 << 0 << 1 << 1;
    // After "Abbruch" the settings keep the values set by init(), 15 and 180, although the fields
    // held 45 and 240.
    QTest::newRow("Abbruch") << false << 45 << 240 << 15 << 180;
}

void TestOptionDialogs::prgOptionen() {
    QFETCH(bool, ok);
    QFETCH(int, aufteilung);
    QFETCH(int, pause);
    QFETCH(int, aufteilungNachher);
    QFETCH(int, pauseNachher);

    TPrgOptionen_Frm form;
    int gezeigt2 = 0, gezeigt1 = 0;
    bool gruppeSichtbar = false;
    BeimOeffnen<TPrgOptionen_Frm>([&](TPrgOptionen_Frm* f) {
        // The fields are read before they are overwritten, and the group's visibility while the
        // dialog is open, since it could not be seen as visible after closing.
        gezeigt2 = f->NumSpinEdit2->Value();
        gezeigt1 = f->NumSpinEdit1->Value();
        gruppeSichtbar = f->GroupBox2->isVisible();
        f->NumSpinEdit2->SetValue(aufteilung);
        f->NumSpinEdit1->SetValue(pause);
        QTest::mouseClick(ok ? f->OKButton : f->AbbruchButton, Qt::LeftButton);
    });
    QCOMPARE(form.SonstigeOptionen(), ok);
    QCOMPARE(gezeigt2, 15);
    QCOMPARE(gezeigt1, 180);
    QVERIFY(gruppeSichtbar);
    QCOMPARE(KonvOptionen.NAufteilungBis, aufteilungNachher);
    QCOMPARE(GrafikDaten.Regenpause, pauseNachher);
    // The group stays visible for later uses.
    QVERIFY(!form.GroupBox2->isHidden());
}

void TestOptionDialogs::prgOptionenTypedValue() {
    TPrgOptionen_Frm form;
    BeimOeffnen<TPrgOptionen_Frm>([](TPrgOptionen_Frm* f) {
        auto* edit = f->NumSpinEdit1->findChild<QLineEdit*>();
        f->NumSpinEdit1->setFocus();
        // Selecting the old text makes the typed digits replace it; otherwise they would be added
        // to the 180 already there. No Enter follows, so OK has to take the text as it stands in
        // the edit.
        edit->selectAll();
        QTest::keyClicks(edit, "99");
        QTest::mouseClick(f->OKButton, Qt::LeftButton);
    });
    QVERIFY(form.SonstigeOptionen());
    QCOMPARE(GrafikDaten.Regenpause, 99);
}

QTEST_MAIN(TestOptionDialogs)
#include "test_optiondialogs.moc"
