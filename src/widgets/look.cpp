// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/look.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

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

namespace {

// A GNOME setting as gsettings prints it ("true", "'HighContrast'"), without
// quotes; empty when it cannot be read. gsettings answers in milliseconds; a
// hung one is not waited for long.
QString gnomeSetting(const QString &schema, const QString &key)
{
    QProcess gsettings;
    gsettings.start(QStringLiteral("gsettings"), {QStringLiteral("get"), schema, key});
    if (!gsettings.waitForFinished(1000) || gsettings.exitStatus() != QProcess::NormalExit
        || gsettings.exitCode() != 0) {
        gsettings.kill();
        gsettings.waitForFinished(100);
        return QString();
    }
    QString value = QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
    return value;
}

bool isHighContrastTheme(const QString &theme)
{
    // "HighContrast", "HighContrastInverse", and a variant after a colon ("HighContrast:dark").
    return theme.section(QLatin1Char(':'), 0, 0).startsWith(QLatin1String("HighContrast"), Qt::CaseInsensitive);
}

// The relative luminance of a colour, as WCAG 2 defines it.
double luminance(const QColor &colour)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

} // namespace

Contrast contrastAskedFor(const QString &numoraSetting, const QString &gtkTheme,
                          const std::function<QString()> &gnomeHighContrast)
{
    if (numoraSetting == QLatin1String("1"))
        return Contrast::High;
    if (numoraSetting == QLatin1String("0"))
        return Contrast::Designed;
    if (!gtkTheme.isEmpty())
        return isHighContrastTheme(gtkTheme) ? Contrast::High : Contrast::Designed;
    return gnomeHighContrast && gnomeHighContrast() == QLatin1String("true") ? Contrast::High : Contrast::Designed;
}

Contrast desktopContrast()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only a GNOME session is asked: elsewhere the setting means nothing, and
    // starting gsettings would only slow the start.
    const bool gnome = environment.value(QStringLiteral("XDG_CURRENT_DESKTOP"))
                           .split(QLatin1Char(':'))
                           .contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
    return contrastAskedFor(environment.value(QStringLiteral("NUMORA_HIGH_CONTRAST")),
                            environment.value(QStringLiteral("GTK_THEME")), [gnome]() -> QString {
                                if (!gnome)
                                    return QString();
                                const QString asked = gnomeSetting(QStringLiteral("org.gnome.desktop.a11y.interface"),
                                                                   QStringLiteral("high-contrast"));
                                if (asked == QLatin1String("true"))
                                    return asked;
                                // Before GNOME 42 the setting was the theme itself.
                                return isHighContrastTheme(gnomeSetting(QStringLiteral("org.gnome.desktop.interface"),
                                                                        QStringLiteral("gtk-theme")))
                                           ? QStringLiteral("true")
                                           : asked;
                            });
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &wanted, const QColor &background, double ratio)
{
    if (contrastRatio(wanted, background) >= ratio)
        return wanted.toRgb();
    const QColor end = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
                           ? QColor(Qt::black)
                           : QColor(Qt::white);
    const QColor from = wanted.toRgb();
    // Mixed towards the end in small steps, so that the colour keeps as much of
    // its own as the contrast allows.
    constexpr int Steps = 64;
    for (int step = 1; step <= Steps; ++step) {
        const double t = double(step) / Steps;
        auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
        const QColor mixed(mix(from.red(), end.red()), mix(from.green(), end.green()), mix(from.blue(), end.blue()));
        if (contrastRatio(mixed, background) >= ratio)
            return mixed;
    }
    return end;
}
