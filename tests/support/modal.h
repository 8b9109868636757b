// SPDX-License-Identifier: GPL-3.0-or-later
// Answering modal windows from tests, with a time guard.
//
// A modal window runs its own event loop, so a test schedules its answer
// before the call that opens the window:
//
//     ModalAnswerer box = answerModal<QMessageBox>([&](QMessageBox *b) { b->accept(); });
//     window.findChild<QAction *>("InfoAboutLevels1")->trigger();
//     QVERIFY2(box.ok(), qPrintable(box.failure()));
//
// The answerer polls for the active modal window of the given class and answers
// it once, or every new one with answerEveryModal(). No test ever waits for ever:
// a window that does not come up in time is a failure, and a modal window that
// is still open when the guard runs out is closed and failed.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class ModalAnswerer
{
public:
    using Match = std::function<bool(QWidget *)>;
    using Answer = std::function<void(QWidget *)>;

    ModalAnswerer(Match match, Answer answer, bool every, int timeoutMs);
    ModalAnswerer(ModalAnswerer &&) noexcept;
    ~ModalAnswerer();

    // How many windows were answered.
    int answered() const;

    // True when the window came up (in the once mode) and nothing had to be
    // closed by force; otherwise failure() says what went wrong.
    bool ok() const;
    QString failure() const;

    // Stops answering.
    void stop();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

constexpr int ModalTimeoutMs = 10000;

// Answers the first modal window of class Window that becomes active.
template <typename Window>
ModalAnswerer answerModal(std::function<void(Window *)> answer, int timeoutMs = ModalTimeoutMs)
{
    return ModalAnswerer([](QWidget *w) { return qobject_cast<Window *>(w) != nullptr; },
                         [answer](QWidget *w) { answer(qobject_cast<Window *>(w)); }, false, timeoutMs);
}

// Answers every new modal window of class Window until the answerer goes.
template <typename Window>
ModalAnswerer answerEveryModal(std::function<void(Window *)> answer, int timeoutMs = ModalTimeoutMs)
{
    return ModalAnswerer([](QWidget *w) { return qobject_cast<Window *>(w) != nullptr; },
                         [answer](QWidget *w) { answer(qobject_cast<Window *>(w)); }, true, timeoutMs);
}
