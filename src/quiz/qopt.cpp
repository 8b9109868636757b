#include "quiz/qopt.h"

#include "practice/main.h"

TForm3::TForm3(TForm1 &practice, QWidget *parent) : QDialog(parent), m_practice(practice)
{
    setAttribute(Qt::WA_DeleteOnClose);
}
