// Linked into every GUI test: they run under de_DE.UTF-8, the locale of the
// program's users, where the C library and QLocale write a decimal comma.
// Checked once the application object has taken the locale: without it the
// tests would pass while proving nothing about a German desktop.
#include <QCoreApplication>
#include <QLocale>
#include <clocale>
#include <cstring>

namespace {

void PruefeGebietsschema() {
    const char* komma = std::localeconv()->decimal_point;
    if (std::strcmp(komma, ",") == 0 && QLocale().decimalPoint() == QLatin1Char(','))
        return;
    qFatal("GUI tests run under de_DE.UTF-8 (LANG and LC_ALL; ctest sets them), but the "
           "decimal point here is \"%s\": the locale is missing or not set. "
           "sh ./setup.sh installs it.",
           komma);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(PruefeGebietsschema)
