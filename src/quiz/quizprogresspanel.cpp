#include "quiz/quizprogresspanel.h"

#include "platform/look.h"
#include "practice/problems.h"
#include "quiz/quizgenerator.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {
// How long the first question waits for the panel to reach the screen. A window
// manager that never maps the panel must not hold up the quiz for good.
constexpr qint64 ExposeWaitMs = 2000;
} // namespace

QuizProgressPanel::QuizProgressPanel(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TForm7"));
    // Closing the panel frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Input goes nowhere while the quiz is made: the other windows are hidden.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(416, 95);

    m_caption = new QLabel(QStringLiteral("Generating Random Quiz Questions..."), this);
    m_caption->setObjectName(QStringLiteral("Panel1"));
    m_caption->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_caption->setLineWidth(1);
    // The caption stands above the bar, centred across the panel. (Contents
    // margins would move the panel's raised frame in with them.)
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_caption->setMargin(20);
    m_caption->setFont(formFont(13));
    m_caption->setAutoFillBackground(true);
    m_caption->setGeometry(rect());

    m_progress = new QProgressBar(m_caption);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setGeometry(58, 54, 300, 22);
    m_progress->setTextVisible(true);
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setAccessibleName(tr("Questions generated"));
    showProgress(0, 0);
}

void QuizProgressPanel::showProgress(qint64 done, qint64 wanted)
{
    m_progress->setFormat(tr("%1 of %2 questions").arg(done).arg(wanted));
    // A range of 0 .. 0 would show a busy bar without text.
    m_progress->setRange(0, int(std::max<qint64>(wanted, 1)));
    m_progress->setValue(int(done));
}

bool QuizProgressPanel::isOnScreen() const
{
    const QWindow *window = windowHandle();
    return window && window->isExposed();
}

void QuizProgressPanel::generate(QuizGenerator &generator)
{
    showProgress(generator.questionsDone(), generator.questionsWanted());
    show();

    QEventLoop loop;
    QTimer tick;
    QElapsedTimer sinceShown;
    sinceShown.start();
    bool drawn = false;
    connect(&tick, &QTimer::timeout, this, [&] {
        if (!drawn) {
            if (!isOnScreen() && sinceShown.elapsed() < ExposeWaitMs)
                return;
            // Drawn now, before the first question.
            repaint();
            drawn = true;
        }
        if (!generator.finished()) {
            if (generator.waitsForClock())
                waitForClockChange(generator.lastReading());
            const qint64 before = generator.questionsDone();
            generator.step();
            if (generator.questionsDone() != before)
                showProgress(generator.questionsDone(), generator.questionsWanted());
        }
        if (generator.finished())
            loop.quit();
    });
    // One step for each pass of the event loop: the panel is redrawn whenever it
    // needs it, and the bar moves.
    tick.start(0);
    loop.exec();
}

void QuizProgressPanel::finish()
{
    m_finished = true;
    close();
}

void QuizProgressPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    centreOnScreen(this);
}

void QuizProgressPanel::closeEvent(QCloseEvent *event)
{
    if (m_finished)
        event->accept();
    else
        event->ignore();
}
