// TForm4: the print preview. The quiz text in an editor, with Change Font,
// Copy to Clipboard and Print.
#pragma once

#include <QDialog>

class TForm4 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
};
