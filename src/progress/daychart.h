// SPDX-License-Identifier: GPL-3.0-or-later
// DayChartView: My Progress's chart of the last days, problems per day as bars
// and right first time as a line, drawn by Qt Charts. A chart is a picture; to
// a screen reader this one is a table of its figures, a row per day (the day,
// its problems, right first time), named by the chart's title and described by
// its summary, so that the figures a sighted child reads off the bars can be
// heard and walked through cell by cell.
#pragma once

#include "progress/progressstore.h"

#include <QAccessibleWidget>
#include <QChartView>
#include <QList>
#include <QStringList>

class DayChartView : public QChartView
{
    Q_OBJECT
public:
    // The table's columns, for a screen reader.
    enum Column { DayColumn, ProblemsColumn, PercentColumn, ColumnCount };

    explicit DayChartView(QChart *chart, QWidget *parent = nullptr);

    // The days drawn, oldest first, and each one's texts for a screen reader,
    // under the columns' names.
    void setDays(const QList<DayProgress> &days, const QList<QStringList> &texts, const QStringList &columnNames);
    const QList<DayProgress> &days() const { return m_days; }
    QString text(int row, int column) const { return m_texts.value(row).value(column); }
    QString columnName(int column) const { return m_columnNames.value(column); }
    // Where a day's bar stands, in the view's coordinates.
    QRect dayRect(int row) const;

private:
    QList<DayProgress> m_days;
    QList<QStringList> m_texts;
    QStringList m_columnNames;
};

// The chart as a table for assistive technology. Its cells are made when first
// asked for and kept until the table goes.
class DayChartAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit DayChartAccessible(DayChartView *view);
    ~DayChartAccessible() override;

    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int columnCount() const override { return DayChartView::ColumnCount; }
    int rowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

    DayChartView *view() const;

private:
    mutable QHash<int, QAccessible::Id> m_cells;   // by row * ColumnCount + column
};
