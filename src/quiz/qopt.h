// TForm3: the quiz settings dialog. Twelve counts, kept in quiz.ini, and the
// command that generates the quiz.
#pragma once

#include <QDialog>

class TForm1;

class TForm3 : public QDialog
{
    Q_OBJECT
public:
    TForm3(TForm1 &practice, QWidget *parent = nullptr);

private:
    TForm1 &m_practice;
};
