// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/progressrecorder.h"

#include "base/clock.h"
#include "practice/session.h"
#include "progress/progressstore.h"

#include <algorithm>

ProgressRecorder::ProgressRecorder(PracticeSession &session, ProgressStore &store, QObject *parent)
    : QObject(parent), m_session(session), m_store(store), m_clock(session.clock()), m_child(store.child())
{
    connect(&session, &PracticeSession::problemChanged, this, &ProgressRecorder::problemChanged);
    connect(&session, &PracticeSession::answeredRight, this, [this] { answered(true); });
    connect(&session, &PracticeSession::answeredWrong, this, [this] { answered(false); });
    connect(&store, &ProgressStore::forgotten, this, &ProgressRecorder::forgotten);
    connect(&store, &ProgressStore::childChanged, this, &ProgressRecorder::childChanged);
}

void ProgressRecorder::pause()
{
    m_paused = true;
    m_replacedWhilePaused = false;
}

void ProgressRecorder::resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    // The last problem the quiz made stays on show: from now on it is practice.
    if (m_replacedWhilePaused && m_session.awaitsAnswer())
        startProblem();
}

void ProgressRecorder::finish()
{
    leave();
}

void ProgressRecorder::problemChanged()
{
    leave();
    if (m_paused)
        m_replacedWhilePaused = true;
    else
        startProblem();
}

void ProgressRecorder::startProblem()
{
    m_recording = true;
    m_kind = m_session.kind();
    m_question = m_session.question();
    m_shownAt = m_answeredAt = m_clock.millisecondsSinceEpoch();
    m_tries = 0;
    m_firstTryRight = false;
    m_solved = false;
    m_row = {};
}

void ProgressRecorder::answered(bool right)
{
    if (!m_recording || m_solved || m_paused)
        return;
    m_answeredAt = m_clock.millisecondsSinceEpoch();
    ++m_tries;
    m_solved = right;
    if (m_tries == 1) {
        m_firstTryRight = right;
        ++m_answered;
        m_rightFirstTime += right;
    }
    save(m_answeredAt);
    if (m_tries == 1)
        emit scoreChanged(m_rightFirstTime, m_answered);
}

// The problem on show is left: its row, if it has one, keeps the time to now.
void ProgressRecorder::leave()
{
    if (m_recording && m_tries > 0 && !m_solved)
        save(m_clock.millisecondsSinceEpoch());
    m_recording = false;
}

// Writes the problem's row as it stands, timed from its showing to `until`.
void ProgressRecorder::save(qint64 until)
{
    AnswerRecord record;
    record.answeredAt = m_answeredAt;
    record.kind = m_kind;
    record.question = m_question;
    record.solved = m_solved;
    record.firstTryRight = m_firstTryRight;
    record.tries = m_tries;
    // A clock set back while a problem was on show counts no time, never less.
    record.seconds = std::max<qint64>(0, until - m_shownAt) / 1000.0;
    // A row that could not be written is tried anew at the next answer; one
    // that is gone (forgotten in another copy of the program, or in a damaged
    // file set aside) is written anew.
    m_store.save(record, m_row);
}

// The child's rows are gone, the run's too: the score starts again, and the
// problem on show is no longer recorded.
void ProgressRecorder::forgotten(qint64 child)
{
    if (child >= 0 && child != m_child)
        return;
    m_recording = false;
    m_rightFirstTime = 0;
    m_answered = 0;
    emit scoreChanged(m_rightFirstTime, m_answered);
}

// Another child practises: the problem on show is left as the child before
// left it, and is the new child's from now on; the score starts again. The
// child found as the file opens, or the first child named, who takes over the
// answers given before, is no other child.
void ProgressRecorder::childChanged(qint64 id)
{
    const qint64 before = m_child;
    m_child = id;
    if (before <= 0 || id < 0 || id == before)
        return;
    const bool onShow = m_recording || (m_session.awaitsAnswer() && !m_paused);
    leave();
    m_rightFirstTime = 0;
    m_answered = 0;
    emit scoreChanged(m_rightFirstTime, m_answered);
    if (onShow && m_session.awaitsAnswer() && !m_paused)
        startProblem();
}
