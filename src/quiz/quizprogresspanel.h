// SPDX-License-Identifier: GPL-3.0-or-later
// QuizProgressPanel: the borderless panel shown while a quiz is generated. It
// drives the generation from the event loop, so that it is drawn before the
// first question and stays drawn, and shows how far the quiz has come.
//
// For screen readers it is a window named "Making the quiz", says once when
// the quiz starts and once when it is ready, and moves its bar a few times a
// second at most: a bar that moves at every question floods a screen reader
// with events until it falls silent. The start and the end have a notification
// each, so that a screen reader that reads the start late, as a quick quiz
// ends, still reads the start's own words. With a screen reader at work, the
// panel stays until both are read: see announceEnd.
#pragma once

#include <QAccessibleWidget>
#include <QElapsedTimer>
#include <QWidget>

#include <functional>

class Announcer;
class QLabel;
class QProgressBar;
class QuizGenerator;

class QuizProgressPanel : public QWidget
{
    Q_OBJECT
public:
    explicit QuizProgressPanel(QWidget *parent = nullptr);

    // Shows the panel and takes the generator's steps from the event loop, a
    // frame's time of them at each pass, until the quiz is finished. The first
    // step waits until the panel is on screen and drawn. The panel blocks input
    // to every other window meanwhile, and nothing closes it.
    void generate(QuizGenerator &generator);

    // Closes the panel, which frees itself. Until this is called, close requests
    // (Alt+F4, the window manager) are refused.
    void finish();

    // The least time between two moves of the bar.
    static constexpr qint64 ProgressIntervalMs = 250;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void placeElements();
    static QString progressText(qint64 done, qint64 wanted);
    void showProgress(qint64 done, qint64 wanted);
    bool isOnScreen() const;
    void announceEnd();
    // Runs the event loop until `done`, or for boundMs at most.
    void waitUntil(const std::function<bool()> &done, qint64 boundMs);

    QLabel *m_caption = nullptr;
    QProgressBar *m_progress = nullptr;
    Announcer *m_startAnnouncer = nullptr;   // "Making a quiz of N questions"
    Announcer *m_endAnnouncer = nullptr;     // "The quiz is ready"
    QElapsedTimer m_startRead;               // since a screen reader read the start
    QElapsedTimer m_endRead;                 // since a screen reader read the end
    bool m_finished = false;
};

// The panel as a screen reader meets it: a window, named by its title.
class QuizProgressPanelAccessible : public QAccessibleWidget
{
public:
    explicit QuizProgressPanelAccessible(QuizProgressPanel *panel) : QAccessibleWidget(panel, QAccessible::Window) {}
};
