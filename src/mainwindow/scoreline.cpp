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
}

// The notice from the left end, the score up to the right end, each as wide
// as its text.
void ScoreLine::placeLabels()
{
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
    m_score->setVisible(answered > 0);
    //: The run's score at the top right of the practice window: %1 problems right at the first try, of %2 answered.
    m_score->setText(tr("Right first time: %1 / %2").arg(rightFirstTime).arg(answered));
    //: The score as a screen reader speaks it: %1 right at the first try, of %2 answered.
    m_score->setAccessibleName(tr("Right first time: %1 of %2").arg(rightFirstTime).arg(answered));
    placeLabels();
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
        //: The notice's whole story, spoken once and shown as its tooltip; %1 is the file, %2 the system's reason.
        story = tr("Your progress cannot be saved in %1: %2. You can go on practising.").arg(m_fileName, detail);
    }
    m_notice->setText(text);
    m_notice->setToolTip(story);
    m_notice->setAccessibleDescription(story);
    m_notice->show();
    placeLabels();
    m_announcer->announce(story);
}
