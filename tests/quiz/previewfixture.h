// SPDX-License-Identifier: GPL-3.0-or-later
// A preview with its elements found by their names, for the preview's suites.
#pragma once

#include "quiz/quizpreviewdialog.h"
#include "support/elements.h"

#include <QPlainTextEdit>
#include <QPushButton>

struct Preview : QuizPreviewDialog {
    QPlainTextEdit *editor = element<QPlainTextEdit>(*this, "Memo1");
    QWidget *buttonBar = element<QWidget>(*this, "Panel1");
    QPushButton *fontButton = element<QPushButton>(*this, "BitBtn1");
    QPushButton *copyButton = element<QPushButton>(*this, "BitBtn2");
    QPushButton *printButton = element<QPushButton>(*this, "BitBtn3");
};
