// The twelve quiz counts as the settings dialog shows them and quiz.ini keeps
// them: their keys, their values at creation, the repair rule, loading and
// saving. A count is held as text, as its field shows it. No widgets here.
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
