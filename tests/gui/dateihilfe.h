// Files and messages as the GUI tests compare them.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>
#include <string>

#include "foundation/ansi.h"

// A file's bytes; "<fehlt>" for a file that is not there.
inline QByteArray Lies(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// Compares bytes with a golden file; bytes that differ are kept under the
// artifacts for a look.
inline bool GleichGolden(const QByteArray& ist, const QString& goldenPfad) {
    if (ist == Lies(goldenPfad)) return true;
    QDir().mkpath(QStringLiteral(REGEN_ARTIFACT_DIR));
    QFile f(QStringLiteral(REGEN_ARTIFACT_DIR "/") + QFileInfo(goldenPfad).fileName());
    if (f.open(QIODevice::WriteOnly)) f.write(ist);
    qWarning() << "differs from" << goldenPfad << "- written to" << f.fileName();
    return false;
}

// A message as its box shows it.
inline QString Box(const std::string& ansi) { return px::AnzeigeText(ansi); }
