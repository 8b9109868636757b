// SPDX-License-Identifier: GPL-3.0-or-later
// The program's look: its fonts, its icon, centring, and the bevel line.
#pragma once

#include <QFont>
#include <QIcon>
#include <QWidget>

// "MS Sans Serif" where the system has it, else a comparable sans-serif face
// at the given height in pixels.
QFont formFont(int pixelSize, bool bold = false);

// The program's icon at 16, 24, 32, 48, 64, 128 and 256 pixels; the 32-pixel entry
// is its own 32 x 32, 16-colour picture.
QIcon appIcon();

// The same picture for windows: sharp in title bars and task switchers at any
// scale, without the largest size.
QIcon appWindowIcon();

class QPushButton;

// The width a push button needs to show its caption whole: its text and icon,
// the style's frame around them, and two pixels to spare on each side.
int captionWidth(const QPushButton *button);

// Moves a top-level window to the centre of its screen's available area.
void centreOnScreen(QWidget *window);

// Centres a window the first time it is shown; later it keeps its place.
// Called from the window's show event.
void centreAtFirstShow(QWidget *window);

// An etched or sunken line: one row in the button-shadow colour with a row in the
// button-highlight colour under it, along the top or bottom edge of the widget.
class Bevel : public QWidget
{
public:
    enum Edge { Top, Bottom };
    explicit Bevel(Edge edge, QWidget *parent = nullptr);
    Edge edge() const { return m_edge; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Edge m_edge;
};
