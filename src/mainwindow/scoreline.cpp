// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/scoreline.h"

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

ScoreLine::ScoreLine(ProgressRecorder &recorder, ProgressStore &store, QWidget *parent)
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
    m_announcer = new Announcer(this);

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
    QString text = m_scoreText;
    if (!m_childName.isEmpty()) {
        //: The child's name beside the score in the top band: %1 is the name, %2 the score ("Anna · Right first time: 7 / 9").
        const QString both = tr("%1 · %2", "the child's name and the score");
        const QString rest = m_scoreText.isEmpty() ? QStringLiteral("%1") : both.arg(QStringLiteral("%1"), m_scoreText);
        const int room = width() - LeftMargin - RightMargin - (m_notice->isVisible() ? m_notice->sizeHint().width() + RightMargin : 0)
                         - m_score->fontMetrics().horizontalAdvance(QString(rest).remove(QStringLiteral("%1")))
                         - 2 * m_score->margin() - 2;
        text = rest.arg(m_score->fontMetrics().elidedText(m_childName, Qt::ElideRight, std::max(room, 0)));
    }
    m_score->setText(text);
    m_score->setVisible(!text.isEmpty());
    const int scoreWidth = m_score->sizeHint().width();
    m_score->setGeometry(width() - RightMargin - scoreWidth, 0, scoreWidth, height());
    m_notice->setGeometry(LeftMargin, 0, m_notice->sizeHint().width(), height());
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

// The score as a screen reader reads it: the child's whole name too.
void ScoreLine::nameScore(bool scored)
{
    const QString score = scored ? m_spokenScore : QString();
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
