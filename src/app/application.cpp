// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "app/appfolder.h"
#include "app/errorbox.h"
#include "app/identity.h"
#include "app/language.h"
#include "widgets/look.h"

#include <QTimer>

#include <exception>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Numora"));
    setApplicationVersion(QStringLiteral(NUMORA_VERSION));
    // Desktops match the windows to the desktop entry of this name (and its icon).
    setDesktopFileName(QStringLiteral(NUMORA_APPLICATION_ID));
    // The system's language where the program has a translation, else English.
    installTranslations(*this, AppFolder());
    setFont(formFont(11));
    // The icon's pictures take milliseconds to read; the window system needs
    // them only once a window is on screen, so they follow when the event loop
    // starts, after the first window has been shown.
    QTimer::singleShot(0, this, [this] { setWindowIcon(appWindowIcon()); });
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(unexpectedErrorText());
    }
    return false;
}

void Application::showError(const QString &message)
{
    showStandardErrorBox(message);
}
