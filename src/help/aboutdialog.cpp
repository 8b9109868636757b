// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/aboutdialog.h"

#include "app/identity.h"
#include "help/linklabel.h"
#include "widgets/accessibility.h"
#include "widgets/look.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

#include <algorithm>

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

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The designer's layout, in pixels: the labels' left edge and the room they
// have up to the right margin; the link's top; the notice's top, width and least height; the
// gap between the notice and the rule, the rule's height and width, the gap
// between the rule and the button; the button's size; the client area.
constexpr int TextLeft = 48;
constexpr int TextRoom = 225;
constexpr int LinkTop = 40;
constexpr int NoticeTop = 72;
constexpr int NoticeWidth = 219;
constexpr int NoticeHeight = 26;
constexpr int RuleGap = 4;
constexpr QSize RuleSize(225, 2);
constexpr int ButtonGap = 8;
constexpr QSize ButtonSize(90, 25);
constexpr QSize ClientSize(281, 145);

} // namespace

AboutDialog::AboutDialog(QWidget *parent, Contrast contrast) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm2"));
    //: The about box's caption.
    setWindowTitle(tr("About Numora"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                   | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(formFont(11));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    // However the box closes, it frees itself.
    setAttribute(Qt::WA_DeleteOnClose);
    createElements(contrast);
    placeElements();
}

void AboutDialog::createElements(Contrast contrast)
{
    m_picture = new QLabel(this);
    m_picture->setGeometry(8, 8, 32, 32);
    m_picture->setPixmap(appIcon().pixmap(32, 32));
    //: The about box's picture, named for a screen reader: the program's name.
    m_picture->setAccessibleName(tr("Numora"));

    //: The about box, the program's name and version, beside its icon; %1 is the version, such as 1.2.
    m_versionLabel = plainLabel(tr("Numora version %1").arg(QStringLiteral(NUMORA_VERSION)), this);
    //: The about box, the maker line under the version.
    m_makerLabel = plainLabel(tr("Made by the Numora team"), this);

    m_homePageLink = new LinkLabel(this);
    QFont link = font();
    link.setUnderline(true);
    m_homePageLink->setFont(link);
    QPalette blue = m_homePageLink->palette();
    const QColor face = palette().color(QPalette::Window);
    blue.setColor(QPalette::WindowText, contrast == Contrast::High
                                            ? readableOn(palette().color(QPalette::Link), face, TextContrast)
                                            : QColor(0, 0, 255));
    m_homePageLink->setPalette(blue);
    m_homePageLink->setCursor(Qt::PointingHandCursor);
    m_homePageLink->setText(homePageText());
    //: The link's name for a screen reader; %1 is the address as the link shows it.
    m_homePageLink->setAccessibleName(tr("Numora home page %1", "the about box's link; %1 is the address as shown")
                                          .arg(homePageText()));
    connect(m_homePageLink, &LinkLabel::activated, this, &AboutDialog::openHomePage);

    m_noticeLabel = new QLabel(this);
    m_noticeLabel->setTextFormat(Qt::PlainText);
    m_noticeLabel->setWordWrap(true);
    m_noticeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    //: The about box's distribution notice, wrapped at 219 pixels; the box grows downwards for more lines.
    m_noticeLabel->setText(tr("Numora is free software under the GNU General Public License, version 3 or later."));

    m_rule = new Bevel(Bevel::Top, this);

    //: The about box's button, 90 pixels wide with a check mark; "&" marks the access key.
    m_okButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("&OK"), this);
    m_okButton->setDefault(true);
    m_okButton->setFocus();
    m_okButton->installEventFilter(this);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    // The button first, then the link, which Tab reaches and Return or Space opens.
    setTabOrder(m_okButton, m_homePageLink);

    m_picture->setObjectName(QStringLiteral("Image1"));
    m_versionLabel->setObjectName(QStringLiteral("Label3"));
    m_makerLabel->setObjectName(QStringLiteral("Label6"));
    m_homePageLink->setObjectName(QStringLiteral("Label2"));
    m_noticeLabel->setObjectName(QStringLiteral("Label1"));
    m_rule->setObjectName(QStringLiteral("Bevel1"));
    m_okButton->setObjectName(QStringLiteral("BitBtn1"));
}

// The designer's places. A label whose translation is wider than the room to
// the right margin wraps; the notice keeps its width and grows downwards, and
// the rule, the button and the box's height follow it; a longer button text
// makes the button wider to the left.
void AboutDialog::placeElements()
{
    int top = 8;
    for (QLabel *label : {m_versionLabel, m_makerLabel}) {
        label->setWordWrap(label->sizeHint().width() > TextRoom);
        const int width = std::min(label->sizeHint().width(), TextRoom);
        const int height = label->wordWrap() ? label->heightForWidth(width) : label->sizeHint().height();
        label->setGeometry(TextLeft, top, width, height);
        top = std::max(top + 16, label->geometry().bottom() + 3);
    }
    m_homePageLink->move(TextLeft, top);
    m_homePageLink->adjustSize();

    // Wrapped labels push the link and the notice down.
    const int noticeTop = NoticeTop + (top - LinkTop);
    m_noticeLabel->setGeometry(TextLeft, noticeTop, NoticeWidth,
                               std::max(NoticeHeight, m_noticeLabel->heightForWidth(NoticeWidth)));
    m_rule->setGeometry(QRect(QPoint(TextLeft, m_noticeLabel->geometry().bottom() + 1 + RuleGap), RuleSize));

    const int buttonWidth = std::max(ButtonSize.width(), captionWidth(m_okButton));
    const int right = m_rule->geometry().right() + 1;
    m_okButton->setGeometry(right - buttonWidth, m_rule->geometry().bottom() + 1 + ButtonGap, buttonWidth,
                            ButtonSize.height());
    setFixedSize(ClientSize.width(), std::max(ClientSize.height(), m_okButton->geometry().bottom() + 1 + ButtonGap));
}

void AboutDialog::openHomePage()
{
    // A browser that cannot be started is no concern of the about box: the
    // desktop says nothing of it, and neither does the program.
    openInBrowser(QString::fromUtf8(HomePageAddress));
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
    QMessageBox box(QMessageBox::Question,
                    //: The comment question's caption.
                    AboutDialog::tr("Comment Page"),
                    //: The comment question; %1 is the comment page's address without "https://", such as numora.example.org/comment.php.
                    AboutDialog::tr("Do you want to connect to %1 now?").arg(commentPageText()),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setWindowModality(Qt::ApplicationModal);
    //: The name a screen reader speaks for the message box's question-mark icon.
    nameMessageBoxIcon(box, AboutDialog::tr("Question mark"));
    if (box.exec() == QMessageBox::Yes)
        openInBrowser(QString::fromUtf8(CommentPageAddress) + QStringLiteral("?about=numora"));
}
