// SPDX-License-Identifier: GPL-3.0-or-later
// The program's look: its fonts, its icon, centring, the bevel line, and its
// colours with high contrast.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>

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

// The program's own colours: the designer's (white and lime and red on blue, a
// blue link), or, where the desktop asks for high contrast, the desktop's with
// every text at a contrast of at least 4.5 : 1 to its background.
enum class Contrast { Designed, High };

// What the desktop asks for. NUMORA_HIGH_CONTRAST=1 asks for high contrast and
// NUMORA_HIGH_CONTRAST=0 for the designer's colours, whatever the desktop says;
// without it, a GTK theme named HighContrast or HighContrastInverse in
// GTK_THEME, or GNOME's high-contrast setting (read with gsettings in a GNOME
// session), asks for high contrast.
Contrast desktopContrast();

// The decision itself: the values of NUMORA_HIGH_CONTRAST and GTK_THEME, and
// GNOME's high-contrast setting, asked only when the two say nothing
// ("true" or "false"; empty when there is none).
Contrast contrastAskedFor(const QString &numoraSetting, const QString &gtkTheme,
                          const std::function<QString()> &gnomeHighContrast);

// The contrast ratio of two colours as WCAG 2 reckons it, from 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// The colour nearest to `wanted`, towards black or white, whichever the
// background sets off more, whose contrast to `background` reaches `ratio`;
// `wanted` itself when it does already.
QColor readableOn(const QColor &wanted, const QColor &background, double ratio);

// WCAG's least contrasts: for text, and for what is no text (a focus mark).
constexpr double TextContrast = 4.5;
constexpr double MarkContrast = 3.0;
