/*
 * Starts the Qt application and hands its own path and the command-line parameters, converted by
 * PfadAusQt, to ProgrammStart, whose result becomes the exit code.
 */
#include <QApplication>
#include <string>
#include <vector>

#include "shell/dateidialoge.h"
#include "shell/programmstart.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    std::vector<std::string> parameter;
    // Index 0 is the program itself, so parameters begin at 1.
    for (qsizetype i = 1; i < args.size(); ++i) parameter.push_back(px::PfadAusQt(args[i]));
    return px::ProgrammStart(app, px::PfadAusQt(QCoreApplication::applicationFilePath()),
                             parameter);
}
