// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/look.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// The first of the faces that the system has, so that the font names a real face
// (the font dialog, for one, can only select a face that exists).
QString formFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char *face : {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial",
                                 "DejaVu Sans"}) {
            if (installed.contains(QLatin1String(face), Qt::CaseInsensitive))
                return QString::fromLatin1(face);
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

} // namespace

QFont formFont(int pixelSize, bool bold)
{
    QFont font(formFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

namespace {

// The picture at the given sizes; at 32 it is the program's own 16-colour picture.
QIcon pictureAt(std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes) {
        if (size == 32)
            icon.addFile(QStringLiteral(":/numora.xpm"), QSize(32, 32));
        else
            icon.addFile(QStringLiteral(":/icons/numora-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace

QIcon appIcon()
{
    // Each use picks the size that fits its pixels at any screen scale.
    return pictureAt({16, 24, 32, 48, 64, 128, 256});
}

QIcon appWindowIcon()
{
    // The window system is handed every size at start-up; title bars and task
    // switchers use small ones, so the largest is left out to start faster.
    return pictureAt({16, 24, 32, 48, 64, 128});
}

int captionWidth(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    // What the style keeps around the caption: the button's width less the
    // rectangle it draws the caption in.
    option.rect = QRect(0, 0, 100, 100);
    const int frame = option.rect.width()
                      - button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    int caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    if (!button->icon().isNull())
        caption += button->iconSize().width() + 4;   // the style's gap between icon and text
    constexpr int Spare = 2;
    return caption + frame + 2 * Spare;
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void centreAtFirstShow(QWidget *window)
{
    static const char *const centred = "numoraCentred";
    if (window->property(centred).toBool())
        return;
    window->setProperty(centred, true);
    centreOnScreen(window);
}

Bevel::Bevel(Edge edge, QWidget *parent) : QWidget(parent), m_edge(edge) {}

void Bevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int shadowRow = m_edge == Top ? 0 : height() - 2;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, shadowRow, width() - 1, shadowRow);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, shadowRow + 1, width() - 1, shadowRow + 1);
}
