// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic as a screen reader says it: the operation in words, never its
// sign, which speech reads as a letter or a colon. "9 times 2", the question
// "What is 9 times 2?" and, once answered right, "9 times 2 equals 18". The
// texts are translated in the context "SpokenWords". No widgets here.
#pragma once

#include "practice/problems.h"

#include <QString>

class PracticeSession;

// "9 times 2": the two numbers and the operation in words.
QString spokenOperation(Operation operation, qint32 number1, qint32 number2);

// The session's problem: "What is 9 times 2?" while it awaits its answer, "9
// times 2 equals 18" once answered right; empty before the first problem.
QString spokenProblem(const PracticeSession &session);
