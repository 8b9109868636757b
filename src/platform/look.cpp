/*
 * Shared look helpers for forms: a sans-serif font picked from a fallback list of families, the
 * application icon loaded from a resource, centring of a window on its screen, and a widget that
 * paints a two-line bevel along one edge.
 */
#include "platform/look.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

QFont formFont(int pixelSize, bool bold)
{
    QFont font;
    // Families are tried in list order, so the first one installed is used; the style hint covers
    // a system that has none of them.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QIcon appIcon()
{
    return QIcon(QStringLiteral(":/numora.xpm"));
}

void centreOnScreen(QWidget *window)
{
    // A window not yet placed on a screen falls back to the primary screen; with no screen at all,
    // the window stays where it is.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

Bevel::Bevel(Edge edge, QWidget *parent) : QWidget(parent), m_edge(edge) {}

void Bevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Draws two one-pixel lines, dark above light: rows 0 and 1 for the top edge, otherwise the
    // last two rows, e.g. rows 8 and 9 of a bevel 10 pixels high.
    const int shadowRow = m_edge == Top ? 0 : height() - 2;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, shadowRow, width() - 1, shadowRow);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, shadowRow + 1, width() - 1, shadowRow + 1);
}
