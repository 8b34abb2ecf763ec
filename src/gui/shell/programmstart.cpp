/*
 * Brings the program up in a fixed order: the executable's path, the Qt texts and the hooks, then
 * the start parameters. A "?" ends the run after a message box, before a main window exists.
 * Otherwise the admin switch is stored, the main window is created and the event loop runs until
 * that window reports that it was closed.
 */
#include "shell/programmstart.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "foundation/messageboxes.h"
#include "foundation/programm.h"
#include "foundation/strings.h"
#include "foundation/windowhelpers.h"
#include "shell/mainform.h"

namespace px {

void SetzeProgrammPfad(const std::string& exePfad) {
    SplitDateiName(exePfad, ProgrammPfad, ProgrammName, ProgrammExt);
}

TStartSchalter LiesStartParameter(const std::vector<std::string>& parameter) {
    TStartSchalter s;
    if (parameter.empty()) return s;
    const std::string& erster = parameter.front();
    // This comparison is exact, while the one below is tolerant: " /ad min" also counts as
    // "/ADMIN".
    if (erster == "?") {
        s.Hilfe = true;
        return s;
    }
    s.Admin = UpperStr(DelBlanks(erster)) == "/ADMIN";
    return s;
}

std::string StartParameterText() {
    return "Weitere Startparameter sind:\r\r\"/ADMIN\" --> Freigabe von zus\xE4tzlichen Parametern.\r";
}

bool LadeQtUebersetzung(QApplication& app) {
    static QTranslator* uebersetzung = nullptr;
    // A second call succeeds without installing the texts twice.
    if (uebersetzung) return true;
    auto* t = new QTranslator(&app);
    if (!t->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    app.installTranslator(t);
    uebersetzung = t;
    // The translator is a child of app and dies with it. Clearing the pointer lets a later
    // application object load the texts anew.
    QObject::connect(t, &QObject::destroyed, [] { uebersetzung = nullptr; });
    return true;
}

int ProgrammStart(QApplication& app, const std::string& exePfad,
                  const std::vector<std::string>& parameter) {
    SetzeProgrammPfad(exePfad);
    LadeQtUebersetzung(app);
    InstallGuiHooks();

    const TStartSchalter schalter = LiesStartParameter(parameter);
    if (schalter.Hilfe) {
        InfoBox(StartParameterText());
        return 0;
    }
    AdminModus = schalter.Admin;
    // Set, but empty: Qt then adds nothing to the titles the windows give.
    app.setApplicationDisplayName(QString());

    // On the stack, so the window is destroyed when the event loop returns, while app still
    // exists.
    TMainForm form;
    // Closing the main window ends the program, whatever else is open.
    QObject::connect(&form, &TMainForm::Geschlossen, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    form.show();
    return app.exec();
}

}  // namespace px
