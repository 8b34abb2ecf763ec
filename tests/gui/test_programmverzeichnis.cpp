// The program as built in this tree: its directory is a build output, so the
// user's settings go to the user's configuration directory and survive a
// rebuild or a removed build tree; px.err is shipped beside the program.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "foundation/fehler.h"
#include "foundation/konfig.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "shell/dateidialoge.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"

using namespace px;

namespace {

const QString kAppDir = QStringLiteral(REGEN_APP_DIR);

QByteArray Lies(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Starts the program as built here, runs f on its main window and closes it.
void Lauf(const std::function<void()>& f) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, f] {
        if (!MainForm || !MainForm->isVisible()) return;
        t->stop();
        t->deleteLater();
        f();
        MainForm->close();
    });
    t->start();
    QCOMPARE(ProgrammStart(*qApp, PfadAusQt(kAppDir + QStringLiteral("/regendaten")), {}), 0);
}

}  // namespace

class TestProgrammVerzeichnis : public QObject {
    Q_OBJECT

    QTemporaryDir xdg_;

private slots:
    void initTestCase() {
        QVERIFY(xdg_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(xdg_.path()));
    }

    void settingsOfTheBuildTreeProgramGoToTheUserDirectory() {
        QVERIFY2(QFile::exists(kAppDir + QStringLiteral("/.regendaten-build")),
                 "the build writes its marker beside the executable");
        const QString imBau = kAppDir + QStringLiteral("/PX.CFG");
        const bool warDa = QFile::exists(imBau);
        const QByteArray vorher = Lies(imBau);

        Lauf([] { GrafikDaten.Regenpause = 240; });
        QCOMPARE(ProgrammPfad, PfadAusQt(kAppDir) + "/");
        QVERIFY(QFile::exists(xdg_.filePath(QStringLiteral("regendaten/PX.CFG"))));
        QCOMPARE(QFile::exists(imBau), warDa);
        QCOMPARE(Lies(imBau), vorher);

        InitEinstellungen();
        int regenpause = 0;
        Lauf([&regenpause] { regenpause = GrafikDaten.Regenpause; });
        QCOMPARE(regenpause, 240);
    }

    void errorTextsShipBesideTheProgram() {
        SetzeProgrammPfad(PfadAusQt(kAppDir + QStringLiteral("/regendaten")));
        QVERIFY(QFile::exists(kAppDir + QStringLiteral("/px.err")));
        QVERIFY(FehlerText(ProgrammPfad, 101).find("PX.ERR") == std::string::npos);
    }
};

QTEST_MAIN(TestProgrammVerzeichnis)
#include "test_programmverzeichnis.moc"
