// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"

#include "app/appfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

QString &chosen()
{
    static QString language;
    return language;
}

// "de-DE", "de_DE.UTF-8", "de" -> "de"; "C" and "POSIX" -> "".
QString languageCode(const QString &uiLanguage)
{
    QString code = uiLanguage.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    code = code.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    return code == QLatin1String("c") || code == QLatin1String("posix") ? QString() : code;
}

} // namespace

QString chooseLanguage(const QStringList &uiLanguages, const QString &folder)
{
    const QDir dir(folder);
    for (const QString &uiLanguage : uiLanguages) {
        const QString code = languageCode(uiLanguage);
        if (code.isEmpty())
            continue;
        if (code == QLatin1String("en"))
            return QString();
        if (dir.exists(QStringLiteral("numora_%1.qm").arg(code)))
            return code;
    }
    return QString();
}

QString installTranslations(QCoreApplication &app)
{
    useLanguage(app, chooseLanguage(QLocale::system().uiLanguages(), AppFolder()));
    return chosen();
}

void useLanguage(QCoreApplication &app, const QString &language)
{
    // The program's translation and Qt's, as installed for the language before.
    static QTranslator *installed[2] = {};
    for (QTranslator *&translator : installed) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
            translator = nullptr;
        }
    }
    chosen() = language;
    if (language.isEmpty())
        return;

    auto *program = new QTranslator(&app);
    if (program->load(QStringLiteral("numora_%1.qm").arg(language), AppFolder()))
        QCoreApplication::installTranslator(program);
    installed[0] = program;
    // Qt's own dialogs (print, font, message box buttons), where the system has
    // Qt's translations installed.
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qt_%1.qm").arg(language), qtFolder))
        QCoreApplication::installTranslator(qt);
    installed[1] = qt;
}

QString programLanguage()
{
    return chosen();
}

void setProgramLanguage(const QString &language)
{
    chosen() = language;
}

QString localizedAppFilePath(const QString &bareName)
{
    if (!chosen().isEmpty()) {
        const QFileInfo file(bareName);
        const QString localized = file.completeBaseName() + QLatin1Char('.') + chosen() + QLatin1Char('.')
                                  + file.suffix();
        const QString path = appFilePath(localized);
        if (QFileInfo::exists(path))
            return path;
    }
    return appFilePath(bareName);
}
