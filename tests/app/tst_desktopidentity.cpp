// SPDX-License-Identifier: GPL-3.0-or-later
// The application object as desktops see it: the desktop file name that Wayland
// shells match its windows by is the installed desktop entry's name, whose icon
// carries the same name, and the window class that X11 shells match is the
// entry's StartupWMClass.
#include "app/identity.h"
#include "support/testapplication.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

namespace {

// A key of the desktop entry as it is installed: "@NUMORA_APPLICATION_ID@"
// stands for the build's application id, which names the entry's file too.
QString desktopEntryValue(const QString &key)
{
    QFile file(QStringLiteral(NUMORA_SOURCE_DIR "/data/numora.desktop.in"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(file.readAll()))
        .captured(1)
        .replace(QLatin1String("@NUMORA_APPLICATION_ID@"), QLatin1String(NUMORA_APPLICATION_ID));
}

} // namespace

class TestDesktopIdentity : public QObject
{
    Q_OBJECT

private slots:
    // The entry is installed as <application id>.desktop: the desktop file name
    // is that name without ".desktop", and the entry's icon is named alike.
    void desktopFileNameIsTheEntrysName()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(NUMORA_APPLICATION_ID));
        QVERIFY(!QGuiApplication::desktopFileName().endsWith(QLatin1String(".desktop")));
        QCOMPARE(desktopEntryValue(QStringLiteral("Icon")), QGuiApplication::desktopFileName());
    }

    // Qt gives X11 windows the class of the application's name, capitalised.
    void windowClassIsTheEntrysStartupWMClass()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Numora"));
        QCOMPARE(desktopEntryValue(QStringLiteral("StartupWMClass")), QCoreApplication::applicationName());
    }
};

NUMORA_TEST_MAIN(TestDesktopIdentity)
#include "tst_desktopidentity.moc"
