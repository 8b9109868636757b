// TForm7: the progress panel shown while a quiz is generated.
#pragma once

#include <QWidget>

class QLabel;

class TForm7 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);

    QLabel *Panel1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
