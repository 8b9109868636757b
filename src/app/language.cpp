// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The names under which the application object keeps the installed catalogues.
const QString ProgramCatalogue = QStringLiteral("numora-catalogue");
const QString QtCatalogue = QStringLiteral("qt-catalogue");

// "de-DE", "de_DE.UTF-8", "de" -> "de"; "C" and "POSIX" -> "".
QString languageCode(const QString &uiLanguage)
{
    QString code = uiLanguage.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    code = code.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    return code == QLatin1String("c") || code == QLatin1String("posix") ? QString() : code;
}

// The language of the program's catalogue installed in the application; empty
// for English, or when there is no application.
QString spokenLanguage()
{
    const QCoreApplication *app = QCoreApplication::instance();
    const auto *catalogue =
        app ? app->findChild<QTranslator *>(ProgramCatalogue, Qt::FindDirectChildrenOnly) : nullptr;
    return catalogue ? languageCode(catalogue->language()) : QString();
}

} // namespace

bool loadCatalogue(QTranslator &translator, const QString &language, const QString &folder)
{
    if (language.isEmpty() || !translator.load(QStringLiteral("numora_%1.qm").arg(language), folder))
        return false;
    // Another program's catalogue of the same language (Qt's own qtbase_de.qm
    // saved under this name) loads too, but holds none of Numora's texts: the
    // error box's text, which every one of Numora's catalogues translates, tells.
    const bool numoras = !translator.translate("Application", "Unexpected error").isEmpty();
    return languageCode(translator.language()) == language && !translator.isEmpty() && numoras;
}

QString chooseLanguage(const QStringList &uiLanguages, const QString &folder)
{
    for (const QString &uiLanguage : uiLanguages) {
        const QString code = languageCode(uiLanguage);
        if (code.isEmpty())
            continue;
        if (code == QLatin1String("en"))
            return QString();
        QTranslator catalogue;
        if (loadCatalogue(catalogue, code, folder))
            return code;
    }
    return QString();
}

QString installTranslations(QCoreApplication &app, const QString &folder)
{
    return useLanguage(app, chooseLanguage(QLocale::system().uiLanguages(), folder), folder);
}

QString useLanguage(QCoreApplication &app, const QString &language, const QString &folder)
{
    for (const QString &name : {ProgramCatalogue, QtCatalogue}) {
        while (auto *installed = app.findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(installed);
            delete installed;
        }
    }
    if (language.isEmpty())
        return QString();

    auto *program = new QTranslator(&app);
    if (!loadCatalogue(*program, language, folder)) {
        // Half a language would be worse than none: everything stays English.
        delete program;
        return QString();
    }
    program->setObjectName(ProgramCatalogue);
    QCoreApplication::installTranslator(program);
    // Qt's own dialogs (print, font, message box buttons), where the system has
    // Qt's translations installed.
    auto *qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qt_%1.qm").arg(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qt->setObjectName(QtCatalogue);
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;
    }
    return language;
}

QString localizedFilePath(const QString &folder, const QString &bareName, const QString &language)
{
    const QDir dir(folder);
    if (!language.isEmpty()) {
        const QFileInfo file(bareName);
        const QString localized = file.completeBaseName() + QLatin1Char('.') + language + QLatin1Char('.')
                                  + file.suffix();
        const QString path = dir.filePath(localized);
        if (QFileInfo::exists(path))
            return path;
    }
    return dir.filePath(bareName);
}

QString localizedFilePath(const QString &folder, const QString &bareName)
{
    return localizedFilePath(folder, bareName, spokenLanguage());
}
