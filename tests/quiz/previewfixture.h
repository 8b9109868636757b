// SPDX-License-Identifier: GPL-3.0-or-later
// A preview with its elements found by their names, for the preview's suites.
#pragma once

#include "quiz/quizpreviewdialog.h"
#include "support/elements.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

struct Preview : QuizPreviewDialog {
    QPlainTextEdit *editor = element<QPlainTextEdit>(*this, "Memo1");
    QWidget *buttonBar = element<QWidget>(*this, "Panel1");
    QPushButton *fontButton = element<QPushButton>(*this, "BitBtn1");
    QPushButton *copyButton = element<QPushButton>(*this, "BitBtn2");
    QPushButton *printButton = element<QPushButton>(*this, "BitBtn3");
    // The teacher's sheet, below the buttons.
    QWidget *sheetBar = element<QWidget>(*this, "SheetBar");
    QCheckBox *headingBox = element<QCheckBox>(*this, "HeadingBox");
    QCheckBox *keepWholeBox = element<QCheckBox>(*this, "KeepWholeBox");
    QCheckBox *answerKeyBox = element<QCheckBox>(*this, "AnswerKeyBox");
    QPushButton *savePdfButton = element<QPushButton>(*this, "SavePdfButton");
};
