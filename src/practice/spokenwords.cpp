// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/spokenwords.h"

#include "practice/session.h"

#include <QCoreApplication>

QString spokenOperation(Operation operation, qint32 number1, qint32 number2)
{
    const QString a = QString::number(number1);
    const QString b = QString::number(number2);
    switch (operation) {
    case Operation::Addition:
        //: A problem as a screen reader says it: %1 plus %2, in words, without the sign "+".
        return QCoreApplication::translate("SpokenWords", "%1 plus %2").arg(a, b);
    case Operation::Subtraction:
        //: A problem as a screen reader says it: %1 minus %2, in words, without the sign "-".
        return QCoreApplication::translate("SpokenWords", "%1 minus %2").arg(a, b);
    case Operation::Multiplication:
        //: A problem as a screen reader says it: %1 times %2, in words, without the sign "x".
        return QCoreApplication::translate("SpokenWords", "%1 times %2").arg(a, b);
    case Operation::Division:
        //: A problem as a screen reader says it: %1 divided by %2, in words, without the sign ":".
        return QCoreApplication::translate("SpokenWords", "%1 divided by %2").arg(a, b);
    }
    return QString();
}

QString spokenProblem(const PracticeSession &session)
{
    if (!session.hasProblem())
        return QString();
    const QString operation = spokenOperation(session.kind().operation(), session.number1(), session.number2());
    if (session.awaitsAnswer()) {
        //: The question as a screen reader says it: %1 is the problem in words, such as "9 times 2".
        return QCoreApplication::translate("SpokenWords", "What is %1?").arg(operation);
    }
    //: The completed equation as a screen reader says it: %1 is the problem in words, %2 the result.
    return QCoreApplication::translate("SpokenWords", "%1 equals %2").arg(operation, session.resultText());
}
