// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/scoreline.h"

#include "practice/factpractice.h"
#include "practice/facts.h"
#include "progress/progressrecorder.h"
#include "widgets/announcer.h"
#include "widgets/look.h"

#include <QDir>
#include <QLabel>

namespace {

// The room between the labels and the ends of the line.
constexpr int LeftMargin = 4;
constexpr int RightMargin = 6;

QLabel *bandLabel(const QString &name, const QColor &colour, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(formFont(11));
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    label->hide();
    return label;
}

} // namespace

ScoreLine::ScoreLine(ProgressRecorder &recorder, ProgressStore &store, FactPractice &facts, QWidget *parent)
    : QWidget(parent), m_fileName(QDir::toNativeSeparators(store.fileName()))
{
    setObjectName(QStringLiteral("ScoreLine"));
    // The window's colours, which its parent has: the score in its text colour,
    // the notice in a yellow made as light or as dark as its background needs
    // (the designer's yellow on blue, a dark yellow on a light high-contrast desktop).
    const QColor background = palette().color(QPalette::Window);
    const QColor notice = readableOn(QColor(255, 255, 0), background, TextContrast);
    const QColor text = readableOn(palette().color(QPalette::WindowText), background, TextContrast);
    m_notice = bandLabel(QStringLiteral("ProgressNotice"), notice, Qt::AlignLeft, this);
    m_score = bandLabel(QStringLiteral("Score"), text, Qt::AlignRight, this);
    m_title = bandLabel(QStringLiteral("FactsTitle"), text, Qt::AlignLeft, this);
    m_announcer = new Announcer(this);

    connect(&facts, &FactPractice::started, this, &ScoreLine::showFactsStarted);
    connect(&facts, &FactPractice::fluentCountChanged, this, &ScoreLine::showFluentFacts);
    connect(&facts, &FactPractice::stopped, this, &ScoreLine::showFactsStopped);

    connect(&recorder, &ProgressRecorder::scoreChanged, this, &ScoreLine::showScore);
    connect(&store, &ProgressStore::troubleFound, this, &ScoreLine::showTrouble);
    connect(&store, &ProgressStore::troubleOver, this, &ScoreLine::hideCannotWrite);
    // The child practising, by name, beside the score.
    connect(&store, &ProgressStore::childChanged, this, &ScoreLine::showChild);
    m_childId = store.child();
    showChild(store.child(), store.childName());
}

// The notice from the left end, the score up to the right end, each as wide
// as its text; a name too long for the room left is cut short with "...".
void ScoreLine::placeLabels()
{
    const QString score = m_factsShown ? m_factsText : m_scoreText;
    const QFontMetrics metrics = m_score->fontMetrics();
    // The room for the name and the title, between the notice and the score.
    const int noticeWidth = m_notice->isVisible() ? m_notice->sizeHint().width() + RightMargin : 0;
    int room = width() - LeftMargin - RightMargin - noticeWidth - 2 * m_score->margin() - 2;
    QString rest = score;
    if (!m_childName.isEmpty()) {
        //: The child's name beside the score in the top band: %1 is the name, %2 the score ("Anna · Right first time: 7 / 9").
        const QString both = tr("%1 · %2", "the child's name and the score");
        rest = score.isEmpty() ? QStringLiteral("%1") : both.arg(QStringLiteral("%1"), score);
        room -= metrics.horizontalAdvance(QString(rest).remove(QStringLiteral("%1")));
    } else {
        room -= metrics.horizontalAdvance(score);
    }
    // The title takes what it needs, but leaves a name three letters and
    // "..." at least; the name the rest.
    int titleRoom = 0;
    if (!m_titleText.isEmpty()) {
        const int nameLeast = m_childName.isEmpty()
            ? 0
            : std::min(metrics.horizontalAdvance(m_childName), metrics.horizontalAdvance(m_childName.left(3) + u'\u2026'));
        titleRoom = std::max(0, std::min(metrics.horizontalAdvance(m_titleText), room - RightMargin - nameLeast));
        room -= titleRoom + 2 * m_title->margin() + 2 + RightMargin;
    }
    const QString text = m_childName.isEmpty() ? score : rest.arg(metrics.elidedText(m_childName, Qt::ElideRight, std::max(room, 0)));
    m_score->setText(text);
    m_score->setVisible(!text.isEmpty());
    const int scoreWidth = m_score->sizeHint().width();
    m_score->setGeometry(width() - RightMargin - scoreWidth, 0, scoreWidth, height());
    m_notice->setGeometry(LeftMargin, 0, m_notice->sizeHint().width(), height());
    const bool titleFits = m_title->fontMetrics().horizontalAdvance(m_titleText) <= titleRoom;
    m_title->setText(titleFits ? m_titleText : m_title->fontMetrics().elidedText(m_titleText, Qt::ElideRight, titleRoom));
    m_title->setVisible(!m_titleText.isEmpty());
    const int titleWidth = m_title->sizeHint().width();
    m_title->setGeometry(LeftMargin + noticeWidth, 0, titleWidth, height());
}

void ScoreLine::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLabels();
}

void ScoreLine::showScore(int rightFirstTime, int answered)
{
    //: The run's score at the top right of the practice window: %1 problems right at the first try, of %2 answered.
    m_scoreText = answered > 0 ? tr("Right first time: %1 / %2").arg(rightFirstTime).arg(answered) : QString();
    //: The score as a screen reader speaks it: %1 right at the first try, of %2 answered.
    m_spokenScore = tr("Right first time: %1 of %2").arg(rightFirstTime).arg(answered);
    nameScore(answered > 0);
    placeLabels();
}

void ScoreLine::showChild(qint64 id, const QString &name)
{
    // Another child practises, chosen now: the name shows, and is said. The
    // child found as the file opens was shown already by name.
    if (m_childId >= 0 && id > 0 && id != m_childId)
        //: Said to a screen reader when another child practises; %1 is the name.
        m_announcer->announce(tr("%1 is practising").arg(name));
    m_childId = id;
    m_childName = name;
    nameScore(!m_scoreText.isEmpty());
    placeLabels();
}

// My Facts of an operation begins: its title at the left, and its count in
// place of the run's score.
void ScoreLine::showFactsStarted(Operation operation)
{
    const QString operations[4] = {
        //: The operation in the title of My Facts in the top band ("My Facts: Addition").
        tr("Addition"),
        //: The operation in the title of My Facts in the top band ("My Facts: Subtraction").
        tr("Subtraction"),
        //: The operation in the title of My Facts in the top band ("My Facts: Multiplication").
        tr("Multiplication"),
        //: The operation in the title of My Facts in the top band ("My Facts: Division").
        tr("Division"),
    };
    //: The top band's title while My Facts runs, at the left; %1 is the operation ("My Facts: Multiplication").
    m_titleText = tr("My Facts: %1").arg(operations[int(operation) - 1]);
    m_title->setAccessibleName(m_titleText);
    m_factsShown = true;
    m_factsText.clear();
    nameScore(!m_scoreText.isEmpty());
    placeLabels();
}

void ScoreLine::showFluentFacts(int fluent)
{
    if (!m_factsShown)
        return;
    //: The count of fluent facts in the top band while My Facts runs: %1 of %2 (81) facts of the operation.
    m_factsText = tr("Fluent facts: %1 of %2").arg(fluent).arg(Fact::PerOperation);
    nameScore(!m_scoreText.isEmpty());
    placeLabels();
}

// My Facts has ended: the run's score again.
void ScoreLine::showFactsStopped()
{
    m_titleText.clear();
    m_title->setAccessibleName(QString());
    m_factsShown = false;
    m_factsText.clear();
    nameScore(!m_scoreText.isEmpty());
    placeLabels();
}

// The score as a screen reader reads it: the child's whole name too.
void ScoreLine::nameScore(bool scored)
{
    if (m_factsShown)
        scored = !m_factsText.isEmpty();
    const QString score = m_factsShown ? m_factsText : scored ? m_spokenScore : QString();
    if (m_childName.isEmpty())
        m_score->setAccessibleName(score);
    else if (!scored)
        m_score->setAccessibleName(m_childName);
    else
        //: The child's name and the score as a screen reader speaks them: %1 is the name, %2 the score.
        m_score->setAccessibleName(tr("%1, %2", "the child's name and the score, spoken").arg(m_childName, score));
}

void ScoreLine::showTrouble(ProgressStore::Trouble trouble, const QString &detail)
{
    QString text;
    QString story;
    if (trouble == ProgressStore::Trouble::MovedAside) {
        //: A short notice at the top left of the practice window, in small letters.
        text = tr("New progress file started");
        //: The notice's whole story, spoken once and shown as its tooltip; %1 is the damaged file's new name.
        story = tr("Your progress file was damaged. It was kept as %1, and a new one was started.")
                    .arg(QDir::toNativeSeparators(detail));
    } else {
        //: A short notice at the top left of the practice window, in small letters.
        text = tr("Progress not saved");
        //: The notice's whole story, spoken once and shown as its tooltip; %1 is the file, %2 why, in one or two whole sentences.
        story = tr("Your progress cannot be saved in %1. %2 You can go on practising.").arg(m_fileName, detail);
    }
    m_cannotWrite = trouble == ProgressStore::Trouble::CannotWrite;
    m_notice->setText(text);
    m_notice->setToolTip(story);
    m_notice->setAccessibleDescription(story);
    m_notice->show();
    placeLabels();
    m_announcer->announce(story);
}

// An answer was saved again: the notice that none could be goes.
void ScoreLine::hideCannotWrite()
{
    if (!m_cannotWrite)
        return;
    m_cannotWrite = false;
    m_notice->hide();
    m_notice->setToolTip(QString());
    m_notice->setAccessibleDescription(QString());
}
