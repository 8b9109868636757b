// QuizProgressPanel: the borderless panel shown while a quiz is generated.
#pragma once

#include <QWidget>

class QLabel;

class QuizProgressPanel : public QWidget
{
    Q_OBJECT
public:
    explicit QuizProgressPanel(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_caption = nullptr;
};
