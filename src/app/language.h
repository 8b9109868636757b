// SPDX-License-Identifier: GPL-3.0-or-later
// The language Numora speaks: the first of the user's languages (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG, as Qt reads them) whose catalogue beside the
// program loads, else English, the source language. The program's texts, Qt's
// own dialogs and the welcome page all follow that one language: the catalogues
// installed in the application object are the only record of it.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;

// Loads the program's catalogue "numora_<language>.qm" from `folder` into
// `translator`. True only when the file loads, is that language's own (the
// language it records names it) and holds Numora's texts: a damaged or empty
// file, another language's catalogue under this name, or another program's,
// does not count.
bool loadCatalogue(QTranslator &translator, const QString &language, const QString &folder);

// The two-letter code of the first language in `uiLanguages` ("de-DE", "fr",
// "tr_TR") whose catalogue in `folder` loads; empty when English comes first,
// or when none loads.
QString chooseLanguage(const QStringList &uiLanguages, const QString &folder);

// Chooses the first of the system's languages whose catalogue in `folder` (the
// program's folder) loads and speaks it (useLanguage). Returns the language
// chosen, empty for English.
QString installTranslations(QCoreApplication &app, const QString &folder);

// Speaks `language` from now on: installs its catalogue from `folder` and Qt's
// own translation of its dialogs (where the system has it), in place of those
// installed before. English (empty) installs none; so does a language whose
// catalogue does not load, which is not spoken at all. Windows made afterwards
// show their texts in the language spoken. Returns it, empty for English.
QString useLanguage(QCoreApplication &app, const QString &language, const QString &folder);

// A data file of `folder` in a language: "start.rtf" becomes "start.de.rtf" for
// German when that file exists there; otherwise the file itself.
QString localizedFilePath(const QString &folder, const QString &bareName, const QString &language);

// The same in the language the program speaks now.
QString localizedFilePath(const QString &folder, const QString &bareName);
