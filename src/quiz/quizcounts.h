// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve quiz counts as the settings dialog shows them and quiz.ini keeps
// them: their keys, their values at creation, the repair rule, where quiz.ini
// lives, loading and saving. A count is held as text, as its field shows it.
// No widgets here.
#pragma once

#include "quiz/quizgenerator.h"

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

// The twelve values of quiz.ini, as read (unrepaired), in field order; none when
// the level 1 addition count is missing or empty, and the fields keep their values
// at creation. A missing key reads as the empty text.
std::optional<CountTexts> loadCounts(const IniFile &ini);

// Writes the twelve texts, unchanged, in field order. Throws at the first write
// that fails ("Unable to write to <path>").
void saveCounts(IniFile &ini, const CountTexts &texts);

// Where quiz.ini lives. A copy of the program whose quiz.ini can be saved beside
// it (its folder can be written, or the file itself can be written in place)
// keeps the counts there and nowhere else: a portable copy. An installed copy,
// whose folder no user can write, keeps them in the user's own config folder.
//
// The counts read are always the counts last saved: of the two files, the one
// saved last is read. So when the program's folder becomes writable after the
// user's file was made, the user's counts are read once more and then saved
// beside the program, which is read from then on; and when it becomes read-only
// again, the user's file is written and read from then on. The user's file is
// never removed.
struct CountsFiles {
    QString program;   // quiz.ini beside the program
    QString user;      // quiz.ini in the user's config folder; empty when the user has none

    // The program's file while it can be saved, else the user's (when there is one).
    QString toWrite() const;
    // Of the files that exist, the one modified last (the one toWrite() names on a
    // tie); toWrite() when neither exists.
    QString toRead() const;
};

// quiz.ini beside the program (in `programFolder`) and in the user's config folder
// (QStandardPaths::AppConfigLocation: $XDG_CONFIG_HOME/Numora, ~/.config/Numora
// by default).
CountsFiles countsFiles(const QString &programFolder);

// True when saving this file can succeed as far as file modes tell: it exists
// and can be read and written (it is then written in place when its folder
// cannot take a new file), or it does not exist and its folder can be written.
bool canBeSaved(const QString &fileName);

// Loads from toRead(), as loadCounts(IniFile) does.
std::optional<CountTexts> loadCounts(const CountsFiles &files);

// Saves to toWrite(), making the user's config folder when it is missing.
// Throws "Unable to write to <path>" when that fails.
void saveCounts(const CountsFiles &files, const CountTexts &texts);
