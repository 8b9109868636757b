// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressRecorder: listens to the practice session and keeps each practice
// problem as a row of the progress store, and the run's score.
//
// The answers are the child's who practises (ProgressStore::child()); when
// another child is chosen, the score starts again.
//
// A problem gets its row at its first answer, right or wrong, and the row is
// brought up to date at each further answer and when the child leaves the
// problem (a new problem, or the window closing). Each of these is committed
// before the verdict is on screen, so that a crash or a kill right after
// "Correct!" or "Wrong!" loses nothing. A problem left without any answer gets
// no row. Answers after the right one change nothing: the problem is done.
//
// The quiz generator asks the same session for its problems; while it runs the
// recorder is paused and records none of them. The last one stays on show in
// the practice window, and answering it is practice: it counts from the moment
// the recorder resumes. Times come from the session's clock. No widgets here.
#pragma once

#include "practice/problems.h"
#include "progress/progressstore.h"

#include <QObject>
#include <QString>

class Clock;
class PracticeSession;

class ProgressRecorder : public QObject
{
    Q_OBJECT
public:
    ProgressRecorder(PracticeSession &session, ProgressStore &store, QObject *parent = nullptr);

    // The run's score: problems answered right at the first try, of those answered.
    int rightFirstTime() const { return m_rightFirstTime; }
    int answered() const { return m_answered; }
    // The child whose answers are recorded (ProgressStore::child()).
    qint64 child() const { return m_child; }

    // Problems that the session makes until resume() are not the child's
    // practice (the quiz generator's): none of them is recorded, and the first
    // of them ends the problem before.
    void pause();
    void resume();

    // The child leaves the problem on show: the window closes.
    void finish();

signals:
    void scoreChanged(int rightFirstTime, int answered);

private:
    void problemChanged();
    void answered(bool right);
    void leave();
    void startProblem();
    void save(qint64 until);
    void forgotten(qint64 child);
    void childChanged(qint64 id);

    PracticeSession &m_session;
    ProgressStore &m_store;
    Clock &m_clock;

    // The problem on show.
    bool m_recording = false;   // false before the first problem, and for a problem not to record
    ProblemKind m_kind;
    QString m_question;
    qint64 m_shownAt = 0;
    qint64 m_answeredAt = 0;    // the last answer
    int m_tries = 0;
    bool m_firstTryRight = false;
    bool m_solved = false;
    WrittenRow m_row;           // its row, once written

    bool m_paused = false;
    bool m_replacedWhilePaused = false;

    int m_rightFirstTime = 0;
    int m_answered = 0;
    qint64 m_child = 0;
};
