// AboutDialog: the about box, with the link to the maker's home page; and the
// comment page command of the Help menu.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class Bevel;

// The two web pages, set when the program is built.
extern const char *const HomePageAddress;
extern const char *const CommentPageAddress;

class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);

    // The elements.
    QLabel *m_picture = nullptr;       // the program's icon
    QLabel *m_versionLabel = nullptr;       // name and version
    QLabel *m_makerLabel = nullptr;       // maker line
    QLabel *m_homePageLink = nullptr;       // link to the home page
    QLabel *m_noticeLabel = nullptr;       // distribution notice
    Bevel *m_rule = nullptr;
    QPushButton *m_okButton = nullptr; // "&OK"

    // Handlers.
    void openHomePage();
    bool closeOnEscape(QChar key);
    bool closeOnEscapeFromButton(QChar key);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createElements();
};

// "Send Your Comment...": asks, then opens the comment page in the browser.
void offerCommentPage(QWidget *parent);
