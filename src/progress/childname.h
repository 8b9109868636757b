// SPDX-License-Identifier: GPL-3.0-or-later
// A child's name, as Who Is Practising and the command line take it: of any
// script, trimmed, with one space between words, from 1 to 40 characters, and
// unique among the children whatever its case ("anna" is "Anna", "АННА" is
// "Анна"). No widgets here.
#pragma once

#include <QString>
#include <QStringList>

constexpr int MaxChildNameLength = 40;

// What is wrong with a name, if anything.
enum class NameProblem { None, Empty, TooLong, Taken };

// The name as it is kept: white space at its ends gone, each run of white
// space within it one space, its letters in composed form.
QString cleanChildName(const QString &typed);

// The same name, whatever the case of its letters.
bool sameChildName(const QString &a, const QString &b);

// What is wrong with `clean` (a name as cleanChildName gives it) beside the
// names kept; `renamed` is the name it replaces, which it may match.
NameProblem childNameProblem(const QString &clean, const QStringList &kept, const QString &renamed = QString());

// The problem in words, in the user's language, one whole sentence; `clean`
// is the name given.
QString childNameProblemText(NameProblem problem, const QString &clean);

// The child practising is remembered for the next start, per user, in the file
// practice.ini beside the progress file (key "Practice/Child"); an empty name
// forgets it. Reading a file that is not there costs nothing.
QString rememberedChild(const QString &progressFileName);
void rememberChild(const QString &progressFileName, const QString &name);
