// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve quiz counts as the settings dialog shows them and quiz.ini keeps
// them: their keys, their values at creation, the repair rule, where quiz.ini
// lives, loading and saving. A count is held as text, as its field shows it.
// No widgets here.
#pragma once

#include "base/readfile.h"
#include "base/savefile.h"
#include "quiz/quizgenerator.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

class IniFile;

constexpr int CountFieldCount = 12;

// The count fields in the dialog's order: level first, then operation.
struct CountKey {
    const char *section;     // "Level1" .. "Level3"
    const char *key;         // "Addition", "Subtraction", "Multiplication", "Division"
    int valueAtCreation;
};

constexpr std::array<CountKey, CountFieldCount> CountKeys = {{
    {"Level1", "Addition", 0},  {"Level1", "Subtraction", 0},  {"Level1", "Multiplication", 0},  {"Level1", "Division", 0},
    {"Level2", "Addition", 10}, {"Level2", "Subtraction", 10}, {"Level2", "Multiplication", 10}, {"Level2", "Division", 10},
    {"Level3", "Addition", 0},  {"Level3", "Subtraction", 0},  {"Level3", "Multiplication", 0},  {"Level3", "Division", 0},
}};

// The count field (0 .. 11) of each kind, in ProblemType order: the dialog's
// fields run by level first, the kinds by operation first.
constexpr std::array<int, KindCount> CountFieldOfKind = {0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11};

using CountTexts = std::array<QString, CountFieldCount>;

// The texts the fields hold when the dialog is made.
CountTexts countsAtCreation();

// What a count field's text becomes: "0" for a text that is no number or is
// below 0, "99" above 99; any other text stays as it is (a count loaded from
// quiz.ini may be 11 to 99, or "+4", until the user steps it).
QString repairedCount(const QString &text);

// The value a count text counts for: the number it reads as, or 0.
int countValue(const QString &text);

// "Total N Question(s)" counts this.
int totalOf(const CountTexts &texts);

// The counts by kind, for the generator.
QuizGenerator::Counts countsByKind(const CountTexts &texts);

// The twelve values in INI content, as read (unrepaired), in field order; none
// when the level 1 addition count is missing or empty, and the fields keep
// their values at creation. A missing key reads as the empty text.
std::optional<CountTexts> countsFromIni(const QByteArray &content);

// The counts of quiz.ini, as countsFromIni reads them. A file that is missing
// or cannot be read (too large, not a regular file) gives none; `status`, when
// given, says how reading went.
std::optional<CountTexts> loadCounts(const IniFile &ini, FileStatus *status = nullptr);

// Writes the twelve texts, unchanged, in field order, in one write: the file
// holds all twelve new counts or, when the save fails, all its old ones. The
// error on failure is "Unable to write to <path>".
SaveResult saveCounts(IniFile &ini, const CountTexts &texts);

// Where quiz.ini lives, by place alone (never by file times, which a clock set
// back or a copied file can put in the future):
// - A copy of the program whose quiz.ini beside it can be saved (the file can be
//   written, or the folder when there is no file yet) reads and saves that one:
//   a portable copy, a build folder, a copy in a user's own folder.
// - Otherwise, and always for a copy installed in a system prefix (its folder
//   in /usr or /usr/local, even when root runs it), the user's own file in their
//   config folder.
// Where the file of that place does not exist yet, the other one, when there is
// one, gives the counts to start from (never the program's of a system install):
// a user keeps their counts when the program's folder changes its mode.
struct CountsFiles {
    QString program;   // quiz.ini beside the program
    QString user;      // quiz.ini in the user's config folder; empty when the user has none
    bool systemInstall = false;   // the program's folder lies in a system prefix

    // The file of the place, as above: the one saved to. Empty in a system install
    // without a user's config folder.
    QString toWrite() const;
    // toWrite(), or the other file while that one does not exist.
    QString toRead() const;
};

// True for a folder in a system prefix, where a package or `cmake --install`
// puts the program: /usr and all below it, /usr/local included. A clean
// absolute path is expected (the caller resolves links).
bool isSystemPrefixFolder(const QString &folder);

// quiz.ini beside the program (in `programFolder`) and in the user's config folder
// (QStandardPaths::AppConfigLocation: $XDG_CONFIG_HOME/Numora, ~/.config/Numora
// by default); a system install when the folder, its links resolved, is in a
// system prefix.
CountsFiles countsFiles(const QString &programFolder);

// True when saving this file can succeed as far as file modes tell: it exists
// and can be read and written (it is then written in place when its folder
// cannot take a new file), or it does not exist and its folder can be written.
bool canBeSaved(const QString &fileName);

// Loads from toRead(), as loadCounts(IniFile) does.
std::optional<CountTexts> loadCounts(const CountsFiles &files, FileStatus *status = nullptr);

// Saves to toWrite(), making the user's config folder when it is missing.
SaveResult saveCounts(const CountsFiles &files, const CountTexts &texts);
