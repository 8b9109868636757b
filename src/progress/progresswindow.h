// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressWindow: My Progress. The twelve kinds in a table (problems done,
// right first time over the latest 20 of the kind, and the grade in a word
// with its colour), a chart of the last 30 days (problems per day as bars,
// right first time as a line, and a table of the days for a screen reader)
// with its summary in words, and the commands to export every answer as CSV
// (told in the status line and spoken) and to forget them all.
//
// Once children are named, a child choice at the top shows the child
// practising first ("My Progress: Anna"), or another child, or all children
// in an overview, a line per child: problems this week and in the last 30
// days, right first time over them, kinds mastered, the day last practised.
// Export CSV writes the rows of the child shown, with the name first; Forget
// forgets the child shown (all children: after two questions).
//
// Beside the kinds and the chart, the facts of the child shown (FactGrids):
// a grid of each operation's 81 facts, and the child's fluency time, which
// the window keeps in the file when the child chooses another.
//
// The window reads the practice window's ProgressStore, which opens the file
// when the window first asks; it writes nothing but the CSV file and, when the
// child confirms, the forgetting.
#pragma once

#include "progress/progressstore.h"

#include <QDialog>

class Announcer;
class Clock;
class DayChartView;
class FactGrids;
class QChart;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class ProgressWindow : public QDialog
{
    Q_OBJECT
public:
    // `clock` says which day is today.
    ProgressWindow(ProgressStore &store, Clock &clock, QWidget *parent = nullptr);

    // How many days the chart shows, ending today.
    static constexpr int ChartDays = 30;

private:
    void createElements();
    void showFigures();
    void showKinds();
    void showDays();
    void showDaysAsTable(const QList<DayProgress> &days);
    void showChildChoice();
    void showOverview();
    void showFacts();
    void chooseFluency(FluencyTime fluency);
    bool ask(const QString &question);
    void fitTable();

    // Handlers.
    void exportCsv();
    void forgetProgress();

    ProgressStore &m_store;
    Clock &m_clock;
    qint64 m_shown = 0;                 // the child shown (0: before any is named), -1 for all
    QList<ChildInfo> m_children;

    QTableWidget *m_kindTable = nullptr;
    DayChartView *m_chartView = nullptr;
    QChart *m_chart = nullptr;
    QLabel *m_chartSummary = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_exportButton = nullptr;
    QPushButton *m_forgetButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    Announcer *m_announcer = nullptr;   // the export, for a screen reader
    QLabel *m_childLabel = nullptr;
    QComboBox *m_childChoice = nullptr;         // the child shown, or all; once children are named
    QTableWidget *m_childrenTable = nullptr;    // the overview of all children
    FactGrids *m_factGrids = nullptr;           // the child's facts, beside the kinds and the chart
};
