// TForm2: the about box, with the link to the maker's home page; and the
// comment page command of the Help menu.
#pragma once

#include <QDialog>

// The two web pages, set when the program is built.
extern const char *const HomePageAddress;
extern const char *const CommentPageAddress;

class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
};

// "Send Your Comment...": asks, then opens the comment page in the browser.
void offerCommentPage(QWidget *parent);
