// SPDX-License-Identifier: GPL-3.0-or-later
// FactGrids: the facts a child learns by heart, in My Progress. For each of
// the four operations a grid of its 81 facts (rows the first number a,
// columns the second b, as practice/facts.h lays them out), each cell showing
// the fact's state by its colour and by a mark that needs no colour: blank
// (not yet seen), a dot (learning), a tick (known), a star (fluent); under it
// the operation's line, "Fluent: 37 of 81 facts. Known: 52." (known counts
// the fluent ones too). A legend, and the child's fluency time (3, 6 or 10
// seconds), follow the grids.
//
// Each grid is a table to a screen reader, each cell read as "7 times 8:
// learning, last answer 4.2 seconds".
#pragma once

#include "practice/facts.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QTabWidget;
class QTableWidget;

class FactGrids : public QWidget
{
    Q_OBJECT
public:
    explicit FactGrids(QWidget *parent = nullptr);

    // Shows the facts of these histories judged by this fluency time;
    // `canChoose` is false where the time cannot be kept (a file that cannot
    // be written).
    void showFacts(const FactHistories &histories, FluencyTime fluency, bool canChoose);

    // The mark of a state, and the words a screen reader says for it.
    static QString markOf(FactState state);
    static QString stateName(FactState state);
    // "7 times 8: learning, last answer 4.2 seconds".
    static QString spokenCell(Fact fact, const FactHistory &history, FluencyTime fluency);
    // What the operation's facts come to: "Fluent: 37 of 81 facts. Known: 52."
    static QString summary(const FactCounts &counts);

    // The first and the last control, for the window's Tab order.
    QWidget *firstControl() const;
    QWidget *lastControl() const;

signals:
    // The child chose another fluency time.
    void fluencyChosen(FluencyTime fluency);

private:
    void fitGrid(QTableWidget *grid);

    QTabWidget *m_tabs = nullptr;
    QTableWidget *m_grids[4] = {};
    QLabel *m_summaries[4] = {};
    QLabel *m_legend = nullptr;
    QLabel *m_fluencyLabel = nullptr;
    QComboBox *m_fluencyChoice = nullptr;
};
