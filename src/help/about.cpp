#include "help/about.h"

const char *const HomePageAddress = NUMORA_HOME_PAGE;
const char *const CommentPageAddress = NUMORA_COMMENT_PAGE;

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void offerCommentPage(QWidget *) {}
