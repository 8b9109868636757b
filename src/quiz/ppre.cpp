#include "quiz/ppre.h"

TForm4::TForm4(QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}
