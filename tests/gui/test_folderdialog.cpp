// Path shortening, link addresses, the folder dialog and the link labels.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

#include "widgets/folderdialog.h"
#include "widgets/folderdialoglogic.h"
#include "widgets/linklabel.h"
#include "widgets/linklabellogic.h"

using namespace px;

// Stands in for the browser and the mail program.
class TUrlFaenger : public QObject {
    Q_OBJECT
public:
    // Collects the addresses in the order they arrive. One instance serves every test, so a count
    // holds for a single test only because init() empties the list first.
    QList<QUrl> urls;
public slots:
    // Has to stay a slot with a single QUrl parameter: QDesktopServices finds it by the name
    // "open" at run time, so a rename here compiles but catches nothing.
    void open(const QUrl& url) { urls << url; }
};

namespace {

// Runs `was` on the modal window that the next call opens.
void BeiModal(std::function<void(QWidget*)> was) {
    // The timer fires only once an event loop runs, which is the nested loop of the modal window.
    // So BeiModal comes before the blocking call, and locals captured by reference in `was` are
    // still alive when it runs.
    QTimer::singleShot(0, [was] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        was(w);
    });
}

}  // namespace

class TestFolderDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Handlers are per scheme and apply to the whole process; an address with one of these
        // three goes to faenger and starts no outside program.
        QDesktopServices::setUrlHandler("http", &faenger, "open");
        QDesktopServices::setUrlHandler("https", &faenger, "open");
        QDesktopServices::setUrlHandler("mailto", &faenger, "open");
    }
    void cleanupTestCase() {
        // Unregistered while faenger still exists, since the handlers refer to a member of this
        // object.
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
    }
    // Qt Test calls this before each test function and each data row.
    void init() { faenger.urls.clear(); }

    void shortenPath_data();
    void shortenPath();
    void linkTargets_data();
    void linkTargets();

    void folderChosen();
    void folderCancelled();
    void folderGoneOpensAtParent();
    void urlLabelOpensAddress();
    void mailLabelEncodesSubject();
    void emptyRecipientShowsMessage();

private:
    TUrlFaenger faenger;
};

void TestFolderDialog::shortenPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short enough") << "/home/hans/regen" << 50 << "/home/hans/regen";
    // The result has 15 characters; keeping "Regen/" as well would make 21, one over the limit.
    QTest::newRow("drive style") << "C:/Programme/Daten/Regen/Station1" << 20 << "C:/.../Station1";
    QTest::newRow("absolute keeps first folder") << "/home/hans/daten/regen/station1" << 20 << "/home/.../station1";
    // "/home/.../regen/station1" has 24 characters and fits into 26; with "daten/" it would be 30.
    // At the limit of 20 in the row above, only "station1" is left (18).
    QTest::newRow("keeps as many last folders as fit") << "/home/hans/daten/regen/station1" << 26
                                                         << "/home/.../regen/station1";
    // 26 characters; "regen/" would bring it to 32. The server name counts as the root and stays
    // whole.
    QTest::newRow("network keeps server") << "//server/freigabe/projekte/regen/station/daten" << 30
                                          << "//server/.../station/daten";
    // "/home/.../" takes 10 of the 20 characters, so the last folder gets 7 of its own plus its
    // three dots.
    QTest::newRow("long last folder cut") << "/home/hans/eine_sehr_lange_ordnerbezeichnung" << 20
                                          << "/home/.../eine_se...";
    // In this row and the next two the path is simply cut after n characters, with no dots put in.
    QTest::newRow("limit below six") << "/home/hans/daten" << 5 << "/home";
    QTest::newRow("no separator") << "einsehrlangerordnername" << 10 << "einsehrlan";
    QTest::newRow("one separator after the root") << "/home/einsehrlangerordnername" << 12 << "/home/einseh";
    QTest::newRow("umlauts count as one") << QString::fromUtf8("/home/jürgen/daten/regen/größe") << 20
                                          << QString::fromUtf8("/home/.../größe");
}

void TestFolderDialog::shortenPath() {
    QFETCH(QString, path);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QString r = KurzerOrdnerPfad(path, n);
    QCOMPARE(r, expected);
    // Checks the limit apart from the expected text, so a new row whose expected value is itself
    // too long fails too.
    QVERIFY(r.size() <= n);
}

void TestFolderDialog::linkTargets_data() {
    QTest::addColumn<bool>("mail");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");
    QTest::newRow("url trimmed") << false << "  www.example.de " << "" << true << "www.example.de";
    QTest::newRow("url empty") << false << "   " << "" << false << "Error: Property URL not Specified";
    // Left as they are, "&" would begin another query field and "#" a fragment, and the subject
    // would end early.
    QTest::newRow("mail") << true << "hans@example.de" << "Regen & Wind #3" << true
                          << "mailto:hans@example.de?subject=Regen%20%26%20Wind%20%233";
    QTest::newRow("mail without subject") << true << "hans@example.de" << "" << true
                                          << "mailto:hans@example.de?subject=";
    // Umlauts are encoded as their UTF-8 bytes: "ö" gives %C3%B6, "ß" gives %C3%9F. The blanks
    // around the address are dropped.
    QTest::newRow("mail umlaut and question mark") << true << " a@b.de " << QString::fromUtf8("Größe?") << true
                                                   << "mailto:a@b.de?subject=Gr%C3%B6%C3%9Fe%3F";
    // A "?" in the recipient would start the query too soon, so it is encoded, while "@" stays
    // readable.
    QTest::newRow("recipient with query characters") << true << "a?b@c.de" << "x" << true
                                                     << "mailto:a%3Fb@c.de?subject=x";
    QTest::newRow("recipient blank") << true << " " << "x" << false
                                     << "Error: Please Specify a Recipients Email Address";
}

void TestFolderDialog::linkTargets() {
    QFETCH(bool, mail);
    QFETCH(QString, address);
    QFETCH(QString, subject);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    TLinkZiel z = mail ? MailZiel(address.toStdString(), subject.toStdString()) : UrlZiel(address.toStdString());
    QCOMPARE(z.ok, ok);
    // The expected column holds the address when ok is true and the error text otherwise.
    QCOMPARE(QString::fromStdString(ok ? z.adresse : z.fehler), expected);
}

void TestFolderDialog::folderChosen() {
    QTemporaryDir tmp;
    QVERIFY(QDir(tmp.path()).mkpath("a"));
    QVERIFY(QDir(tmp.path()).mkpath("b"));
    TFolderDialog fd;
    fd.SetFolder(tmp.path() + "/a");
    QString geoeffnet, status;
    BeiModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        QVERIFY(dlg);
        // Read before setDirectory below, so it shows where the dialog opened and not where the
        // test moved it.
        geoeffnet = dlg->directory().absolutePath();
        if (auto* s = dlg->findChild<QLabel*>("statusPfad")) status = s->text();
        dlg->setDirectory(tmp.path() + "/b");
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dlg)->accept();
    });
    QVERIFY(fd.Execute());
    QCOMPARE(geoeffnet, tmp.path() + "/a");
    QCOMPARE(fd.Folder(), tmp.path() + "/b");
    // The label shows the start folder shortened to the default length. Without a "statusPfad"
    // label, status stays empty and this comparison fails.
    QCOMPARE(status, KurzerOrdnerPfad(tmp.path() + "/a"));
}

void TestFolderDialog::folderCancelled() {
    QTemporaryDir tmp;
    TFolderDialog fd;
    fd.SetFolder(tmp.path());
    BeiModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        QVERIFY(dlg);
        // Moves away first, so that a dialog which stored its folder despite the cancel would be
        // noticed.
        dlg->setDirectory(QDir::rootPath());
        dlg->reject();
    });
    QVERIFY(!fd.Execute());
    QCOMPARE(fd.Folder(), tmp.path());
}

void TestFolderDialog::folderGoneOpensAtParent() {
    QTemporaryDir tmp;
    TFolderDialog fd;
    // Neither level exists, so the dialog has to climb two steps to the nearest existing folder,
    // tmp itself. Accepting there replaces the stored path.
    fd.SetFolder(tmp.path() + "/weg/auch_weg");
    QString geoeffnet;
    BeiModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        QVERIFY(dlg);
        geoeffnet = dlg->directory().absolutePath();
        static_cast<QDialog*>(dlg)->accept();
    });
    QVERIFY(fd.Execute());
    QCOMPARE(geoeffnet, tmp.path());
    QCOMPARE(fd.Folder(), tmp.path());
}

void TestFolderDialog::urlLabelOpensAddress() {
    TUrlLabel l;
    l.setText("Homepage");
    l.SetURL(" www.example.de ");
    // Fixes the area the mouse positions rely on: (5, 5) lies inside, (300, 5) outside.
    l.resize(100, 20);
    int clicks = 0;
    connect(&l, &TLinkLabel::clicked, [&] { ++clicks; });
    QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks, 1);
    QCOMPARE(faenger.urls.size(), 1);
    // QUrl reports a host only after "//", so the label must have completed the bare address
    // before opening it.
    QCOMPARE(faenger.urls.first().host(), QString("www.example.de"));
    // Released outside the label: no click.
    QTest::mousePress(&l, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&l, Qt::LeftButton, {}, QPoint(300, 5));
    QCOMPARE(faenger.urls.size(), 1);
}

void TestFolderDialog::mailLabelEncodesSubject() {
    TEmaillabel l;
    l.SetRecipient("hans@example.de");
    l.SetSubject("Regen & Wind #3");
    l.resize(100, 20);
    QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(faenger.urls.size(), 1);
    const QUrl url = faenger.urls.first();
    QCOMPARE(url.scheme(), QString("mailto"));
    QCOMPARE(url.path(), QString("hans@example.de"));
    // FullyDecoded is needed to compare with the plain text, because the default decoding may
    // leave some characters in percent form.
    QCOMPARE(QUrlQuery(url).queryItemValue("subject", QUrl::FullyDecoded), QString("Regen & Wind #3"));
    // An unencoded "#" would have turned "3" into the fragment.
    QVERIFY(!url.hasFragment());
}

void TestFolderDialog::emptyRecipientShowsMessage() {
    TEmaillabel l;
    l.SetRecipient(" ");
    l.resize(100, 20);
    l.show();
    QString text;
    // The message box blocks inside the mouseClick below, so its answer has to be queued
    // beforehand.
    BeiModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        text = box->text();
        box->accept();
    });
    QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(text, QString("Error: Please Specify a Recipients Email Address"));
    QVERIFY(faenger.urls.isEmpty());
}

QTEST_MAIN(TestFolderDialog)
#include "test_folderdialog.moc"
