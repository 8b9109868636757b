// SPDX-License-Identifier: GPL-3.0-or-later
// PracticeSession: the current practice problem and the answer check.
//
// One session lives in the practice window. A Level menu item, Next and the
// quiz generator all ask it for a new problem of a kind; it reseeds its random
// source from its clock, draws the problem and tells its views. An answer text
// is judged here too, and the views hear the verdict. No widgets here.
#pragma once

#include "practice/problems.h"

#include <QObject>
#include <QString>
#include <QStringList>

class PracticeSession : public QObject
{
    Q_OBJECT
public:
    enum class Verdict { Right, Wrong };

    // Problems are drawn from `random`, reseeded from `clock`; both outlive the session.
    PracticeSession(Clock &clock, RandomSource &random, QObject *parent = nullptr);

    // The clock the problems are seeded from: a new reading, a new problem.
    Clock &clock() const { return m_clock; }

    // The kind of the current problem; none before the first problem.
    ProblemKind kind() const { return m_kind; }
    bool hasProblem() const { return m_kind.isValid(); }
    // A problem is current and not yet answered right.
    bool awaitsAnswer() const { return hasProblem() && m_question.endsWith(QLatin1Char('?')); }

    // The operands shown in the question.
    qint32 number1() const { return m_number1; }
    qint32 number2() const { return m_number2; }

    // The answer button (1 .. 4) that carries the right result; 0 before the first problem.
    int answerButton() const { return m_answerButton; }

    // The four answer texts, for answer buttons 1 to 4; empty before the first problem.
    const QStringList &answerTexts() const { return m_answerTexts; }

    // "7 + 5 = ?"; once answered right, the completed equation "7 + 5 = 12".
    QString question() const { return m_question; }

    // The right result as decimal text, computed from the operands.
    QString resultText() const;

    // Makes a new problem of the kind the current problem: reseeds the random
    // source from the clock and draws. A kind that is none changes nothing.
    void newProblem(ProblemKind kind);

    // Makes the question number1 and number2 of a kind the current problem, as
    // the kind draws it: the random source reseeded from the clock puts the
    // right result on one of the four answers and the kind's wrong answers on
    // the others, and the views hear of it as of any new problem. Practice of
    // chosen facts asks for its problems so. False, and nothing changes, when
    // the kind's operand rules never draw that question (drawsQuestion).
    bool newProblemWith(ProblemKind kind, qint32 number1, qint32 number2);

    // Judges an answer text against the current problem. The texts are compared
    // whole, character for character. A right answer completes the question.
    Verdict checkAnswer(const QString &answerText);

signals:
    // A new problem is current: the question ends in "?", nothing is answered.
    void problemChanged();
    // An answer was right; question() is the completed equation.
    void answeredRight(const QString &result);
    void answeredWrong();

private:
    void show(ProblemKind kind, const Problem &problem);

    Clock &m_clock;
    RandomSource &m_random;
    ProblemKind m_kind;
    qint32 m_number1 = 0;
    qint32 m_number2 = 0;
    int m_answerButton = 0;
    QStringList m_answerTexts;
    QString m_question;
};
