// SPDX-License-Identifier: GPL-3.0-or-later
// A preview with its elements found by their names, for the preview's suites.
#pragma once

#include "quiz/quizpreviewdialog.h"
#include "support/elements.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

// A test subclass of the preview dialog that keeps a pointer to each widget the suites drive: the
// editor, the font, copy and print buttons, the sheet's options and the class set's fields. Each
// member looks up its widget with element<T> and the object name written beside it. Members are
// initialized in declaration order and only after the QuizPreviewDialog base constructor has
// returned, so every lookup runs against a dialog that has been built.
struct Preview : QuizPreviewDialog {
    // The strings are the widgets' object names, not the member names, so renaming a widget in the
    // dialog means changing its string here too.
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
    // The class set, below the sheet.
    QWidget *classBar = element<QWidget>(*this, "ClassBar");
    // The member names and the object names differ here: copiesField is found as "ClassCopies" and
    // versionsField as "Versions".
    QSpinBox *copiesField = element<QSpinBox>(*this, "ClassCopies");
    QSpinBox *versionsField = element<QSpinBox>(*this, "Versions");
    QCheckBox *childrenBox = element<QCheckBox>(*this, "ChildrenLayoutBox");
    QLineEdit *titleField = element<QLineEdit>(*this, "SheetTitle");
    QLineEdit *instructionField = element<QLineEdit>(*this, "Instruction");
    QCheckBox *pageNumbersBox = element<QCheckBox>(*this, "PageNumbersBox");
    // The status label is found with the class set's fields and is read after a sheet action.
    QLabel *status = element<QLabel>(*this, "SheetStatus");
};
