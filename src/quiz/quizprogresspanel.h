// SPDX-License-Identifier: GPL-3.0-or-later
// QuizProgressPanel: the borderless panel shown while a quiz is generated. It
// drives the generation from the event loop, so that it is drawn before the
// first question and stays drawn, and shows how far the quiz has come.
//
// For screen readers it is named "Making the quiz", says once when the quiz
// starts and once when it is ready, and moves its bar a few times a second at
// most: a bar that moves at every question floods a screen reader with events
// until it falls silent.
#pragma once

#include <QWidget>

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

    QLabel *m_caption = nullptr;
    QProgressBar *m_progress = nullptr;
    Announcer *m_announcer = nullptr;   // the start and the end, for screen readers
    bool m_finished = false;
};
