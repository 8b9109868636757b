// TForm2: the about box, with the link to the maker's home page; and the
// comment page command of the Help menu.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class Bevel;

// The two web pages, set when the program is built.
extern const char *const HomePageAddress;
extern const char *const CommentPageAddress;

class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    // The elements.
    QLabel *Image1 = nullptr;       // the program's icon
    QLabel *Label3 = nullptr;       // name and version
    QLabel *Label6 = nullptr;       // maker line
    QLabel *Label2 = nullptr;       // link to the home page
    QLabel *Label1 = nullptr;       // distribution notice
    Bevel *Bevel1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // "&OK"

    // Handlers.
    void Label2Click();
    bool FormKeyPress(QChar key);
    bool BitBtn1KeyPress(QChar key);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createElements();
};

// "Send Your Comment...": asks, then opens the comment page in the browser.
void offerCommentPage(QWidget *parent);
