// SPDX-License-Identifier: GPL-3.0-or-later
// The language Numora speaks: the first of the user's languages (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG, as Qt reads them) that the program has a
// translation for beside it, else English, the source language.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The two-letter code of the first language in `uiLanguages` ("de-DE", "fr",
// "tr_TR") for which `folder` holds "numora_<code>.qm"; empty when English comes
// first, or when none matches.
QString chooseLanguage(const QStringList &uiLanguages, const QString &folder);

// Chooses the language from the system's and installs the program's translation
// from AppFolder, with Qt's own translation of its dialogs where the system has
// it. Returns the language chosen, empty for English.
QString installTranslations(QCoreApplication &app);

// Speaks `language` from now on: installs numora_<language>.qm from AppFolder
// and Qt's own translation, in place of those installed before; empty for
// English. Windows made afterwards show their texts in it.
void useLanguage(QCoreApplication &app, const QString &language);

// The language installTranslations chose; empty for English. Tests set it.
QString programLanguage();
void setProgramLanguage(const QString &language);

// A data file in the program's language: "start.rtf" becomes "start.de.rtf"
// when the language is German and that file exists beside the program;
// otherwise the file itself.
QString localizedAppFilePath(const QString &bareName);
