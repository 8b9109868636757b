// SPDX-License-Identifier: GPL-3.0-or-later
// The program's application object for a suite: errors that leave an event
// handler are caught as in the program, but every error box is noted instead of
// shown, so that no test waits on one. It speaks English, the source language,
// whatever the system's language, and counts 96 dots per inch, as Qt Test's
// own main does.
#pragma once

#include "app/application.h"
#include "app/language.h"

#include <QStringList>
#include <QTest>

class TestApplication : public Application
{
public:
    TestApplication(int &argc, char **argv) : Application(argc, argv)
    {
        setAttribute(Qt::AA_Use96Dpi, true);
        useLanguage(*this, QString(), QString());
    }

    // The messages of the error boxes the program asked for, in order.
    QStringList errors;

    void showError(const QString &message) override { errors << message; }
};

// The suite's application object.
inline TestApplication &testApplication()
{
    return *static_cast<TestApplication *>(QCoreApplication::instance());
}

// A suite's main, with the program's application object in place of Qt Test's.
#define NUMORA_TEST_MAIN(Suite)                                                                                        \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        TestApplication app(argc, argv);                                                                               \
        Suite suite;                                                                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&suite, argc, argv);                                                                       \
    }
