#include "app/Translations.h"

#include "base/BuildInfo.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace nimbral {

namespace {

// Loads `name` for the locale from the first folder that has it and installs it; false when none has.
bool installFirstFound(const QString& name, const QStringList& folders) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& folder : folders)
        if (translator->load(QLocale::system(), name, QStringLiteral("_"), folder))
            return QCoreApplication::installTranslator(translator);
    delete translator;
    return false;
}

} // namespace

void Translations::install() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Installed, then beside the program in the build folder.
    installFirstFound(QStringLiteral("nimbral"), {programFolder + QLatin1Char('/') +
                                                      QString::fromUtf8(BuildInfo::translationsFromProgram),
                                                  programFolder + QStringLiteral("/translations")});
    installFirstFound(QStringLiteral("qtbase"), {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
}

} // namespace nimbral
