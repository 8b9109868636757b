/*
 * Shows an error message in a critical message box, or hands it to a handler set in the box's
 * place. Application wraps every event delivery so that an exception thrown from any handler
 * becomes such a message rather than ending the program.
 */
#include "platform/errorbox.h"

#include "platform/look.h"

#include <QMessageBox>

#include <exception>

namespace {
std::function<void(const QString &)> &errorHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}
} // namespace

QString withFullStop(const QString &message)
{
    // A full stop is added when the last character sorts above '.', so "Disk full" becomes "Disk
    // full." and an empty message stays empty.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showErrorBox(const QString &message)
{
    if (errorHandler()) {
        errorHandler()(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Numora"), withFullStop(message),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void setErrorBoxHandler(std::function<void(const QString &)> handler)
{
    errorHandler() = std::move(handler);
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Numora"));
    setApplicationVersion(QStringLiteral("1.2"));
    setFont(formFont(11));
    setWindowIcon(appIcon());
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unexpected error"));
    }
    // Reached only after an exception was shown: the event counts as not handled.
    return false;
}
