// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz settings dialog as the practice window opens it, for the dialog's suites.
#pragma once

#include "quiz/countfield.h"
#include "quiz/quizflow.h"
#include "quiz/quizsettingsdialog.h"
#include "support/elements.h"
#include "support/modal.h"

#include <QPointer>
#include <QTest>

#include <functional>

// Opens a new dialog owned by `owner`, with quiz.ini in `folder` and its quiz
// made by `flow` (none when null), runs `inside` while it is up and active, and
// returns once the dialog has closed. A dialog that `inside` leaves open is
// closed as the title bar would.
inline void withSettingsDialog(QuizFlow *flow, const QString &folder, QWidget *owner,
                               const std::function<void(QuizSettingsDialog &)> &inside)
{
    auto *dialog = new QuizSettingsDialog(folder, owner);
    if (flow)
        flow->serve(*dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("TForm3"));
    ModalAnswerer answer = answerModal<QuizSettingsDialog>([&](QuizSettingsDialog *d) {
        QPointer<QuizSettingsDialog> guard(d);
        inside(*d);
        if (guard && guard->isVisible())
            guard->close();
    });
    dialog->exec();
    QVERIFY2(answer.ok(), qPrintable(answer.failure()));
}

// The count field numbered 1 .. 12 (SpinEdit1 .. SpinEdit12).
inline CountField *field(const QWidget &dialog, int number)
{
    return element<CountField>(dialog, QStringLiteral("SpinEdit%1").arg(number));
}
