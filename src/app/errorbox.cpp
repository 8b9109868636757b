// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorbox.h"

#include "app/application.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

QString unexpectedErrorText()
{
    //: The error box's text for an error that carries no message of its own.
    // Every catalogue of Numora's translates it: loadCatalogue knows one by it.
    return QCoreApplication::translate("Application", "Unexpected error");
}

QString withFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showErrorBox(const QString &message)
{
    if (auto *application = dynamic_cast<Application *>(QCoreApplication::instance())) {
        application->showError(message);
        return;
    }
    showStandardErrorBox(message);
}

void showStandardErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Numora"), withFullStop(message),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
