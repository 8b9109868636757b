// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quizprogresspanel.h"

#include "quiz/quizgenerator.h"
#include "widgets/accessibility.h"
#include "widgets/announcer.h"
#include "widgets/look.h"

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
// How long the generation runs between two passes of the event loop. A screen
// reader asks the program about each change it reads, one question after the
// other, and each waits for the next pass.
constexpr qint64 FrameMs = 4;
// How long a screen reader is given to say the start before the end follows,
// and how long the panel waits at most for it to read either. A screen reader
// on a busy computer comes to a notification seconds late, and once the
// preview has opened it passes over what it had not read; only assistive
// technology that reads no notifications waits the whole time.
constexpr qint64 SayingMs = 1500;
constexpr qint64 ReaderWaitMs = 10000;
// A screen reader that has read the start reads notifications, and will come
// to the end however far behind it is: on a computer busy beyond measure it
// was found 25 s behind. The end waits this long for it.
constexpr qint64 ReaderBehindMs = 60000;
} // namespace

QuizProgressPanel::QuizProgressPanel(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    installAccessibleInterface<QuizProgressPanel, QuizProgressPanelAccessible>();
    setObjectName(QStringLiteral("TForm7"));
    // Closing the panel frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Input goes nowhere while the quiz is made: the other windows are hidden.
    setWindowModality(Qt::ApplicationModal);
    // The bar's font; the caption has its own.
    setFont(formFont(11));
    //: The progress panel's name, which a screen reader says and a window list shows.
    setWindowTitle(tr("Making the quiz"));
    setAccessibleName(windowTitle());

    //: The progress panel's caption, in a 13-pixel font across a 416-pixel panel.
    m_caption = new QLabel(tr("Generating Random Quiz Questions..."), this);
    m_caption->setObjectName(QStringLiteral("Panel1"));
    m_caption->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_caption->setLineWidth(1);
    // The caption stands above the bar, centred across the panel. (Contents
    // margins would move the panel's raised frame in with them.)
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_caption->setMargin(20);
    m_caption->setFont(formFont(13));
    m_caption->setAutoFillBackground(true);

    m_progress = new QProgressBar(m_caption);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setTextVisible(true);
    m_progress->setAlignment(Qt::AlignCenter);
    //: The progress bar's name for a screen reader.
    m_progress->setAccessibleName(tr("Questions generated"));
    m_startAnnouncer = new Announcer(this);
    m_endAnnouncer = new Announcer(this);
    connect(m_startAnnouncer, &Announcer::read, this, [this] { m_startRead.start(); });
    connect(m_endAnnouncer, &Announcer::read, this, [this] { m_endRead.start(); });
    showProgress(0, 0);
    placeElements();
}

// The designer's panel, 416 x 95, with a bar 300 pixels wide in its middle. A
// translation whose caption or bar text needs more room widens the bar and the
// panel; the bar stays centred.
void QuizProgressPanel::placeElements()
{
    constexpr QSize PanelSize(416, 95);
    constexpr int BarTop = 54, BarWidth = 300, BarHeight = 22;
    constexpr int BarMargin = (PanelSize.width() - BarWidth) / 2;
    constexpr int Spare = 12;   // around the bar's text
    // A quiz holds at most 12 x 99 questions: four digits.
    const QString widestText = progressText(9999, 9999);
    const int barWidth = std::max(BarWidth, m_progress->fontMetrics().horizontalAdvance(widestText) + 2 * Spare);
    const int captionWidth = m_caption->fontMetrics().horizontalAdvance(m_caption->text())
                             + 2 * (m_caption->margin() + m_caption->frameWidth());
    const int width = std::max({PanelSize.width(), barWidth + 2 * BarMargin, captionWidth});
    setFixedSize(width, PanelSize.height());
    m_caption->setGeometry(rect());
    m_progress->setGeometry((width - barWidth) / 2, BarTop, barWidth, BarHeight);
}

QString QuizProgressPanel::progressText(qint64 done, qint64 wanted)
{
    //: The progress bar's text, which a screen reader says too: %1 questions made so far of the %n the quiz holds; the plural follows %n.
    return tr("%1 of %n questions", "", int(wanted)).arg(done);
}

void QuizProgressPanel::showProgress(qint64 done, qint64 wanted)
{
    m_progress->setFormat(progressText(done, wanted));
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
    QElapsedTimer sinceProgress;
    bool drawn = false;
    connect(&tick, &QTimer::timeout, this, [&] {
        if (!drawn) {
            if (!isOnScreen() && sinceShown.elapsed() < ExposeWaitMs)
                return;
            // Drawn now, before the first question.
            repaint();
            drawn = true;
            const qint64 wanted = generator.questionsWanted();
            //: Said by a screen reader when the quiz starts to be made; %n is the number of questions.
            m_startAnnouncer->announce(tr("Making a quiz of %n questions", "", int(wanted)));
            sinceProgress.start();
        }
        // Steps for up to one frame's time, then back to the event loop: the panel
        // is redrawn about as often as a screen shows it, and input waits no longer.
        QElapsedTimer frame;
        frame.start();
        bool progressed = false;
        while (!generator.finished() && frame.elapsed() < FrameMs)
            progressed = generator.takeCandidate() || progressed;
        // The bar moves a few times a second: each move is an event for a screen reader.
        if (generator.finished() || (progressed && sinceProgress.elapsed() >= ProgressIntervalMs)) {
            showProgress(generator.questionsDone(), generator.questionsWanted());
            sinceProgress.restart();
        }
        if (generator.finished())
            loop.quit();
    });
    tick.start(0);
    loop.exec();
    tick.stop();
    announceEnd();
}

// With a screen reader at work, the end waits until it has read the start and
// had a moment to say it (the end's words would cut it short), and the panel
// stays until it has read the end and had the same moment: a new window that
// comes with many changes at once makes it pass over what it has not said yet,
// and it reads only while the program answers its questions. Each wait is bounded, for assistive
// technology that reads no notifications.
void QuizProgressPanel::announceEnd()
{
    const bool reader = QAccessible::isActive();
    if (reader) {
        waitUntil([this] {
            return m_startAnnouncer->wasRead() && m_startRead.isValid() && m_startRead.elapsed() >= SayingMs;
        }, ReaderWaitMs);
    }
    //: Said by a screen reader when the quiz has been made, before its preview opens.
    m_endAnnouncer->announce(tr("The quiz is ready"));
    if (reader) {
        waitUntil([this] {
            return m_endAnnouncer->wasRead() && m_endRead.isValid() && m_endRead.elapsed() >= SayingMs;
        }, m_startAnnouncer->wasRead() ? ReaderBehindMs : ReaderWaitMs);
    }
}

void QuizProgressPanel::waitUntil(const std::function<bool()> &done, qint64 boundMs)
{
    if (done())
        return;
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || waited.elapsed() >= boundMs)
            loop.quit();
    });
    poll.start(20);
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
