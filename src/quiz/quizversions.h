// SPDX-License-Identifier: GPL-3.0-or-later
// Versions of a quiz text for a class, so that neighbours do not copy: version
// A is the text as it stands; versions B to D hold the same questions in
// another order, numbered from 1 again, each with its four options in another
// order. No widgets here.
//
// A question is a question line ("7-) 45 : 9 = ?") with the line after it when
// that is no question line (its options). Every other line keeps its place. A
// question whose key the text does not tell ("?") moves with the others but
// keeps its options line as it is. The versions are drawn from the text alone:
// the same text gives the same versions, and version B is the same whether two
// or four versions are asked for.
#pragma once

#include "quiz/answerkey.h"

#include <QList>
#include <QStringList>

struct QuizVersion {
    QStringList lines;            // the version's stored lines
    QList<AnswerKeyEntry> key;    // one entry per question, in the version's order
};

constexpr int MaxQuizVersions = 4;

// The first `count` versions (1 to 4) of the stored lines, A first.
QList<QuizVersion> quizVersions(const QStringList &lines, int count);

// "A" for the first version, "B" for the second, and so on.
QString versionLetter(int index);
