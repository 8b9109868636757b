#include "help/about.h"

#include "platform/look.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

const char *const HomePageAddress = NUMORA_HOME_PAGE;
const char *const CommentPageAddress = NUMORA_COMMENT_PAGE;

namespace {

constexpr QChar Escape(27);

// The home page as the link shows it: without its final "/".
QString homePageText()
{
    QString text = QString::fromUtf8(HomePageAddress);
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

// The comment page as the question names it: host and path, no scheme.
QString commentPageText()
{
    const QString address = QString::fromUtf8(CommentPageAddress);
    const qsizetype schemeEnd = address.indexOf(QLatin1String("://"));
    return schemeEnd < 0 ? address : address.mid(schemeEnd + 3);
}

// Hands an address to the desktop, which opens it in the default browser;
// the program does not wait for it.
void openInBrowser(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}

// The character a key press types; Esc counts as character 27 even when the
// platform sends no text with it.
QChar typedChar(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return Escape;
    const QString text = event->text();
    return text.isEmpty() ? QChar() : text.front();
}

QLabel *plainLabel(const QString &text, int left, int top, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    label->adjustSize();
    return label;
}

} // namespace

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Numora"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                   | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(281, 145);
    setFont(formFont(11));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    // However the box closes, it frees itself.
    setAttribute(Qt::WA_DeleteOnClose);
    createElements();
}

void TForm2::createElements()
{
    Image1 = new QLabel(this);
    Image1->setGeometry(8, 8, 32, 32);
    Image1->setPixmap(appIcon().pixmap(32, 32));

    Label3 = plainLabel(QStringLiteral("Numora version 1.2"), 48, 8, this);
    Label6 = plainLabel(QStringLiteral("Made by the Numora team"), 48, 24, this);

    Label2 = new QLabel(this);
    Label2->setTextFormat(Qt::PlainText);
    QFont link = font();
    link.setUnderline(true);
    Label2->setFont(link);
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label2->setPalette(blue);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setText(homePageText());
    Label2->move(48, 40);
    Label2->adjustSize();
    Label2->installEventFilter(this);

    // The notice keeps its width and grows downwards if its text needs more lines.
    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setText(QStringLiteral("Numora is free to copy and to share for use at home and at school."));
    Label1->setGeometry(48, 72, 219, qMax(26, Label1->heightForWidth(219)));

    Bevel1 = new Bevel(Bevel::Top, this);
    Bevel1->setGeometry(48, 102, 225, 2);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                              QStringLiteral("&OK"), this);
    BitBtn1->setGeometry(183, 112, 90, 25);
    BitBtn1->setDefault(true);
    BitBtn1->setFocus();
    BitBtn1->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    Image1->setObjectName(QStringLiteral("Image1"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label6->setObjectName(QStringLiteral("Label6"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
}

void TForm2::Label2Click()
{
    // A browser that cannot be started is no concern of the about box.
    try {
        openInBrowser(QString::fromUtf8(HomePageAddress));
    } catch (...) {
    }
}

bool TForm2::FormKeyPress(QChar key)
{
    if (key != Escape)
        return false;
    close();
    return true;
}

bool TForm2::BitBtn1KeyPress(QChar key)
{
    if (key != Escape)
        return false;
    close();
    return true;
}

void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        centreAtFirstShow(this);
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the box here, through a close event, rather than in QDialog's
    // own handling, so that it is acted on once.
    if (FormKeyPress(typedChar(event)))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == BitBtn1 && event->type() == QEvent::KeyPress)
        return BitBtn1KeyPress(typedChar(static_cast<QKeyEvent *>(event)));
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && Label2->rect().contains(mouse->position().toPoint()))
            Label2Click();
    }
    return QDialog::eventFilter(watched, event);
}

void offerCommentPage(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Comment Page"),
                    QStringLiteral("Do you want to connect to ") + commentPageText()
                        + QStringLiteral(" now?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setWindowModality(Qt::ApplicationModal);
    if (box.exec() == QMessageBox::Yes)
        openInBrowser(QString::fromUtf8(CommentPageAddress) + QStringLiteral("?about=numora"));
}
