// SPDX-License-Identifier: GPL-3.0-or-later
// ScoreLine: the line in the practice window's top band that shows the run's
// score, "Right first time: 7 / 9", at its right end (after the name of the
// child practising, once children are named: "Anna · Right first time: 7 / 9"),
// and at its left end a short notice when the child's progress cannot be kept,
// until an answer is kept again. It stands in the band's empty space, under
// its etched line, so that it moves and covers nothing. The score is there for
// a screen reader to read, but is not announced: the verdict is. The notice is
// announced once, when it appears, with the whole story in its description;
// another child chosen is announced by name ("Anna is practising").
//
// While My Facts runs, the line says so at its left end ("My Facts:
// Multiplication"), after the notice, and in place of the run's score shows
// how many of the operation's facts are fluent ("Fluent facts: 38 of 81").
#pragma once

#include "practice/problems.h"
#include "progress/progressstore.h"

#include <QWidget>

class Announcer;
class FactPractice;
class ProgressRecorder;
class QLabel;

class ScoreLine : public QWidget
{
    Q_OBJECT
public:
    ScoreLine(ProgressRecorder &recorder, ProgressStore &store, FactPractice &facts, QWidget *parent);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeLabels();
    void showScore(int rightFirstTime, int answered);
    void showChild(qint64 id, const QString &name);
    void nameScore(bool scored);
    void showTrouble(ProgressStore::Trouble trouble, const QString &detail);
    void hideCannotWrite();
    void showFactsStarted(Operation operation);
    void showFluentFacts(int fluent);
    void showFactsStopped();

    QString m_fileName;
    QLabel *m_notice = nullptr;
    bool m_cannotWrite = false;   // the notice says that progress is not saved
    QLabel *m_score = nullptr;
    QString m_scoreText;     // empty before the first answer
    QString m_spokenScore;
    QLabel *m_title = nullptr;     // "My Facts: Multiplication", while My Facts runs
    QString m_titleText;
    bool m_factsShown = false;     // My Facts runs: its count stands in place of the score
    QString m_factsText;
    QString m_childName;     // the child practising, once children are named
    qint64 m_childId = 0;    // -1 while it is found by name as the file opens
    Announcer *m_announcer = nullptr;
};
