// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/modal.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

namespace {
constexpr qint64 ActivationWaitMs = 2000;
} // namespace

struct ModalAnswerer::State {
    Match match;
    Answer answer;
    bool every = false;
    int timeoutMs = 0;
    int answered = 0;
    QString failure;
    QTimer poll;
    QElapsedTimer sinceStart;
    QElapsedTimer sinceAnswer;
    QPointer<QWidget> last;   // the window answered last
    QPointer<QWidget> waiting;   // a window that came up and is not active yet
    QElapsedTimer sinceUp;

    void fail(const QString &what)
    {
        if (!failure.isEmpty())
            return;
        failure = what;
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    }

    // Closes a modal window that will not go, so that its event loop returns.
    static void forceClose(QWidget *window)
    {
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
    }

    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        const bool done = !every && answered > 0;   // once answered, only watch that window go
        if (!done && modal && modal != last && match(modal)) {
            // The answer sees the window as the user would: active, with its focus
            // in place. A window that never becomes active is answered all the same.
            if (modal != waiting) {
                waiting = modal;
                sinceUp.start();
            }
            if (!modal->isActiveWindow() && sinceUp.elapsed() < ActivationWaitMs)
                return;
            waiting = nullptr;
            last = modal;
            ++answered;
            sinceAnswer.start();
            if (!every)
                poll.stop();
            answer(modal);
            if (!every && last) {
                // Watch the answered window until it has gone.
                poll.start();
            }
            return;
        }
        if (last && last->isVisible() && sinceAnswer.isValid() && sinceAnswer.elapsed() > timeoutMs) {
            fail(QStringLiteral("the modal window %1 stayed open after its answer")
                     .arg(QString::fromLatin1(last->metaObject()->className())));
            forceClose(last);
            return;
        }
        if (done && (!last || !last->isVisible())) {
            poll.stop();
            return;
        }
        if (answered == 0 && sinceStart.elapsed() > timeoutMs) {
            if (modal) {
                fail(QStringLiteral("an unexpected modal window %1 came up")
                         .arg(QString::fromLatin1(modal->metaObject()->className())));
                forceClose(modal);
            } else if (!every) {
                fail(QStringLiteral("no modal window came up"));
                poll.stop();
            }
        }
    }
};

ModalAnswerer::ModalAnswerer(Match match, Answer answer, bool every, int timeoutMs)
    : m_state(std::make_unique<State>())
{
    m_state->match = std::move(match);
    m_state->answer = std::move(answer);
    m_state->every = every;
    m_state->timeoutMs = timeoutMs;
    m_state->sinceStart.start();
    State *state = m_state.get();
    QObject::connect(&m_state->poll, &QTimer::timeout, [state] { state->tick(); });
    m_state->poll.start(5);
}

ModalAnswerer::ModalAnswerer(ModalAnswerer &&) noexcept = default;
ModalAnswerer::~ModalAnswerer() = default;

int ModalAnswerer::answered() const
{
    return m_state->answered;
}

bool ModalAnswerer::ok() const
{
    return m_state->failure.isEmpty() && (m_state->every || m_state->answered > 0);
}

QString ModalAnswerer::failure() const
{
    if (!m_state->failure.isEmpty())
        return m_state->failure;
    if (!m_state->every && m_state->answered == 0)
        return QStringLiteral("no modal window was answered");
    return QString();
}

void ModalAnswerer::stop()
{
    m_state->poll.stop();
}
