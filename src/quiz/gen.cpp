/*
 * Shows a frameless, fixed-size window that holds one raised label saying a quiz is being
 * generated. The window is centred on the screen every time it is shown.
 */
#include "quiz/gen.h"

#include "platform/look.h"

#include <QLabel>
#include <QVBoxLayout>

TForm7::TForm7(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    // Closing the panel frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(416, 95);

    Panel1 = new QLabel(QStringLiteral("Generating Random Quiz Questions..."), this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFont(formFont(13));
    Panel1->setAutoFillBackground(true);
    // The fixed size is set first, so the label covers the whole window.
    Panel1->setGeometry(rect());
}

void TForm7::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    centreOnScreen(this);
}
