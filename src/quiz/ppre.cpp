#include "quiz/ppre.h"

#include "platform/look.h"

#include <QClipboard>
#include <QFontDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm4::TForm4(QWidget *parent) : QDialog(parent)
{
    // Closing the preview frees it, with its text.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print Preview ( You can modify )"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    createElements();
    resize(305, 348);
}

void TForm4::createElements()
{
    Memo1 = new QPlainTextEdit(this);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);
    Memo1->setFont(formFont(13));

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(31);
    auto button = [this](const char *caption, int left) {
        auto *b = new QPushButton(QString::fromLatin1(caption), Panel1);
        b->setGeometry(left, 4, 95, 25);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = button("Change Font", 4);
    BitBtn2 = button("Copy to Clipboard", 105);
    BitBtn3 = button("Print", 206);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm4::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm4::BitBtn3Click);

    // The editor takes every change of the window's size.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo1, 1);
    layout->addWidget(Panel1);

    setTabOrder(Memo1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
    Memo1->setFocus();
}

QString TForm4::quizText() const
{
    return Memo1->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void TForm4::setQuizText(const QString &text)
{
    Memo1->setPlainText(text);
}

void TForm4::BitBtn1Click()
{
    QFontDialog dialog(Memo1->font(), this);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted)
        Memo1->setFont(dialog.selectedFont());
}

void TForm4::BitBtn2Click()
{
    Memo1->selectAll();
    QGuiApplication::clipboard()->setText(quizText());
}

void TForm4::BitBtn3Click()
{
}

void TForm4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        centreOnScreen(this);
    }
}

void TForm4::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        FormKeyPress(event);
    else
        QDialog::keyPressEvent(event);
}

// Esc closes the preview from the editor, the buttons or the window itself.
void TForm4::FormKeyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
}
