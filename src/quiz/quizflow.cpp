// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quizflow.h"

#include "quiz/quizpreviewdialog.h"
#include "quiz/quizprogresspanel.h"
#include "quiz/quizsettingsdialog.h"

#include <QApplication>
#include <QDialog>

namespace {

// The hourglass for as long as it is in scope, or until restored.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { restore(); }
    void restore()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

// True for as long as it is in scope.
class Running
{
public:
    explicit Running(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Running() { m_flag = false; }

private:
    bool &m_flag;
};

} // namespace

QuizFlow::QuizFlow(PracticeSession &session, QWidget *mainWindow, QObject *parent)
    : QObject(parent), m_session(session), m_mainWindow(mainWindow)
{
}

void QuizFlow::serve(QuizSettingsDialog &dialog)
{
    connect(&dialog, &QuizSettingsDialog::quizRequested, this,
            [this, &dialog](const QuizGenerator::Counts &countsByKind) { run(dialog, countsByKind); });
}

void QuizFlow::run(QDialog &settings, const QuizGenerator::Counts &countsByKind)
{
    // The dialog is hidden while the quiz is made; a click or key that still
    // reaches its button then starts nothing.
    if (m_running)
        return;
    const Running running(m_running);
    QWidget *mainWindow = m_mainWindow;
    if (mainWindow)
        mainWindow->hide();
    settings.hide();
    auto *panel = new QuizProgressPanel;
    BusyCursor busy;

    QuizGenerator generator(m_session, countsByKind);
    panel->generate(generator);
    // Made once the quiz is: a screen reader hears every control of a new
    // window named, which would come between the panel's words.
    auto *preview = new QuizPreviewDialog(mainWindow);
    preview->setQuizText(generator.text());

    panel->finish();
    if (mainWindow) {
        mainWindow->show();
        mainWindow->raise();
        mainWindow->activateWindow();
    }
    busy.restore();
    preview->exec();
    settings.done(QDialog::Rejected);
}
