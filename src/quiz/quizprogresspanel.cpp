#include "quiz/quizprogresspanel.h"

#include "platform/look.h"

#include <QLabel>
#include <QVBoxLayout>

QuizProgressPanel::QuizProgressPanel(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TForm7"));
    // Closing the panel frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(416, 95);

    m_caption = new QLabel(QStringLiteral("Generating Random Quiz Questions..."), this);
    m_caption->setObjectName(QStringLiteral("Panel1"));
    m_caption->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_caption->setLineWidth(1);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFont(formFont(13));
    m_caption->setAutoFillBackground(true);
    m_caption->setGeometry(rect());
}

void QuizProgressPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    centreOnScreen(this);
}
