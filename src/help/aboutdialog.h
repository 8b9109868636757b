// SPDX-License-Identifier: GPL-3.0-or-later
// AboutDialog: the about box, with the link to the maker's home page; and the
// comment page command of the Help menu.
#pragma once

#include "widgets/look.h"

#include <QDialog>

class Bevel;
class LinkLabel;
class QLabel;
class QPushButton;

// The two web pages, set when the program is built.
extern const char *const HomePageAddress;
extern const char *const CommentPageAddress;

class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    // The link is the designer's blue, or with high contrast the desktop's link
    // colour at 4.5 : 1 to the box's face.
    explicit AboutDialog(QWidget *parent = nullptr, Contrast contrast = Contrast::Designed);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createElements(Contrast contrast);
    void placeElements();
    void openHomePage();
    // Esc, from the OK button or the box itself, closes the box.
    bool closeOnEscape(QChar key);

    QLabel *m_picture = nullptr;        // the program's icon
    QLabel *m_versionLabel = nullptr;   // name and version
    QLabel *m_makerLabel = nullptr;
    LinkLabel *m_homePageLink = nullptr;   // a click, Return or Space on it, or a screen reader's press opens the home page
    QLabel *m_noticeLabel = nullptr;    // the distribution notice
    Bevel *m_rule = nullptr;
    QPushButton *m_okButton = nullptr;  // "&OK"
};

// "Send Your Comment...": asks, then opens the comment page in the browser.
void offerCommentPage(QWidget *parent);
