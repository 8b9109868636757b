// TForm4: the print preview. The quiz text in an editor that the user may
// change, with Change Font, Copy to Clipboard and Print.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TForm4 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);

    // The stored lines, joined by CR LF.
    QString quizText() const;
    void setQuizText(const QString &text);

    QPlainTextEdit *Memo1 = nullptr;
    QWidget *Panel1 = nullptr;
    QPushButton *BitBtn1 = nullptr;   // "Change Font"
    QPushButton *BitBtn2 = nullptr;   // "Copy to Clipboard"
    QPushButton *BitBtn3 = nullptr;   // "Print"

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createElements();
    void FormKeyPress(QKeyEvent *event);

    bool m_centred = false;
};
