// SPDX-License-Identifier: GPL-3.0-or-later
// QuizFlow: the way from the twelve counts to the preview. The main window and
// the quiz dialog hide, the progress panel makes the quiz under the busy
// cursor, the main window comes back holding the last quiz problem, and the
// quiz shows in a new preview; the dialog closes, and saves its counts, once
// the preview has closed. The practice window owns one flow, which serves the
// quiz dialogs it opens.
#pragma once

#include "quiz/quizgenerator.h"

#include <QObject>
#include <QPointer>

class PracticeSession;
class QDialog;
class QWidget;
class QuizSettingsDialog;

class QuizFlow : public QObject
{
public:
    // The quiz's problems come from the session, which `mainWindow` shows (none
    // when null).
    QuizFlow(PracticeSession &session, QWidget *mainWindow, QObject *parent = nullptr);

    // Runs the quiz that the dialog asks for with its generate button.
    void serve(QuizSettingsDialog &dialog);

    // Makes the quiz of the counts (by kind) that `settings` collected and shows
    // it in a new preview; returns once the preview has closed, and closes
    // `settings`, which runs modally meanwhile. While a run goes on, another
    // starts nothing.
    void run(QDialog &settings, const QuizGenerator::Counts &countsByKind);

    bool isRunning() const { return m_running; }

private:
    PracticeSession &m_session;
    QPointer<QWidget> m_mainWindow;
    bool m_running = false;
};
