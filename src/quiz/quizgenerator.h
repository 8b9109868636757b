// SPDX-License-Identifier: GPL-3.0-or-later
// QuizGenerator: turns the twelve counts into the quiz text.
//
// The kinds take their turns in the order of their codes. Each candidate is a new
// problem from the practice session, exactly as a Level menu item makes it;
// a candidate whose question is already in the quiz is dropped. Problems are
// seeded from the session's clock, so within one clock reading every candidate
// is the same problem: after the first candidate of a turn, each next one waits
// for that clock to move on. A kind cannot give more different questions than it
// has; once it has given them all, its turn is over. No widgets here.
#pragma once

#include "practice/problems.h"
#include "quiz/quiztext.h"

#include <QString>

#include <array>
#include <functional>

class PracticeSession;

class QuizGenerator
{
public:
    using Counts = std::array<int, KindCount>;   // by the kind's code: Counts[0] is code 1

    QuizGenerator(PracticeSession &session, const Counts &countsByKind);

    // How many questions the finished quiz holds, and how many it holds so far.
    qint64 questionsWanted() const { return m_wanted; }
    qint64 questionsDone() const { return m_quiz.questionCount(); }

    bool finished() const;

    // True when the next candidate needs a clock reading other than lastReading().
    bool waitsForClock() const { return m_waitForClock; }
    quint32 lastReading() const { return m_lastReading; }

    // Takes one candidate of the kind whose turn it is. Call it only when the
    // quiz is not finished, and once the clock has moved on if waitsForClock().
    void step();

    // Waits for the clock when the next candidate needs it, then takes that
    // candidate; true when it became a question of the quiz.
    bool takeCandidate();

    // Runs every step, waiting for the clock between them, and returns the text.
    // `progress` hears (questions done, questions wanted) after every accepted question.
    QString run(const std::function<void(qint64, qint64)> &progress = {});

    // The quiz so far: question and options lines, trimmed at both ends.
    QString text() const { return m_quiz.text(); }

private:
    // Moves on to the next kind that still wants questions; false when none is left.
    bool nextTurn();
    int wantedOf(ProblemKind kind) const;

    PracticeSession &m_session;
    Counts m_counts;
    qint64 m_wanted = 0;
    ProblemKind m_kind;           // whose turn it is; none before the first turn and after the last
    int m_acceptedThisTurn = 0;
    bool m_waitForClock = false;
    quint32 m_lastReading = 0;
    QuizText m_quiz;
};
