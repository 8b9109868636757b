#include "help/aboutdialog.h"

#include "platform/accessibility.h"
#include "platform/linklabel.h"
#include "platform/look.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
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

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm2"));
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

void AboutDialog::createElements()
{
    m_picture = new QLabel(this);
    m_picture->setGeometry(8, 8, 32, 32);
    m_picture->setPixmap(appIcon().pixmap(32, 32));
    m_picture->setAccessibleName(tr("Numora"));

    m_versionLabel = plainLabel(QStringLiteral("Numora version 1.2"), 48, 8, this);
    m_makerLabel = plainLabel(QStringLiteral("Made by the Numora team"), 48, 24, this);

    m_homePageLink = new LinkLabel(this);
    QFont link = font();
    link.setUnderline(true);
    m_homePageLink->setFont(link);
    QPalette blue = m_homePageLink->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_homePageLink->setPalette(blue);
    m_homePageLink->setCursor(Qt::PointingHandCursor);
    m_homePageLink->setText(homePageText());
    m_homePageLink->move(48, 40);
    m_homePageLink->adjustSize();
    m_homePageLink->setAccessibleName(tr("Numora home page %1", "the about box's link; %1 is the address as shown")
                                          .arg(homePageText()));
    connect(m_homePageLink, &LinkLabel::activated, this, &AboutDialog::openHomePage);

    // The notice keeps its width and grows downwards if its text needs more lines.
    m_noticeLabel = new QLabel(this);
    m_noticeLabel->setTextFormat(Qt::PlainText);
    m_noticeLabel->setWordWrap(true);
    m_noticeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_noticeLabel->setText(QStringLiteral("Numora is free software under the GNU General Public License, version 3 or later."));
    m_noticeLabel->setGeometry(48, 72, 219, qMax(26, m_noticeLabel->heightForWidth(219)));

    m_rule = new Bevel(Bevel::Top, this);
    m_rule->setGeometry(48, 102, 225, 2);

    m_okButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                              QStringLiteral("&OK"), this);
    m_okButton->setGeometry(183, 112, 90, 25);
    m_okButton->setDefault(true);
    m_okButton->setFocus();
    m_okButton->installEventFilter(this);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    m_picture->setObjectName(QStringLiteral("Image1"));
    m_versionLabel->setObjectName(QStringLiteral("Label3"));
    m_makerLabel->setObjectName(QStringLiteral("Label6"));
    m_homePageLink->setObjectName(QStringLiteral("Label2"));
    m_noticeLabel->setObjectName(QStringLiteral("Label1"));
    m_rule->setObjectName(QStringLiteral("Bevel1"));
    m_okButton->setObjectName(QStringLiteral("BitBtn1"));
}

void AboutDialog::openHomePage()
{
    // A browser that cannot be started is no concern of the about box.
    try {
        openInBrowser(QString::fromUtf8(HomePageAddress));
    } catch (...) {
    }
}

bool AboutDialog::closeOnEscape(QChar key)
{
    if (key != Escape)
        return false;
    close();
    return true;
}

void AboutDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        centreAtFirstShow(this);
}

void AboutDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the box here, through a close event, rather than in QDialog's
    // own handling, so that it is acted on once.
    if (closeOnEscape(typedChar(event)))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_okButton && event->type() == QEvent::KeyPress)
        return closeOnEscape(typedChar(static_cast<QKeyEvent *>(event)));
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
    nameMessageBoxIcon(box, AboutDialog::tr("Question mark"));
    if (box.exec() == QMessageBox::Yes)
        openInBrowser(QString::fromUtf8(CommentPageAddress) + QStringLiteral("?about=numora"));
}
