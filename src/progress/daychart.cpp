// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/daychart.h"

#include "widgets/accessibility.h"

#include <QChart>
#include <QPointer>
#include <QWindow>

namespace {

// One cell of the chart's table: a day's date, problems or right first time.
class DayCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    // One cell, made on demand by DayChartAccessible::cellAt; the view is held by QPointer, so
    // once the view is gone the cell reports itself invalid, with no text, no window and an empty
    // rect.
    DayCellAccessible(DayChartView *view, int row, int column) : m_view(view), m_row(row), m_column(column) {}

    // Validity checks the row against the days as they are now, so a cell made for a row that a
    // later setDays drops turns invalid rather than reading past the end.
    bool isValid() const override { return m_view && m_row < m_view->days().size(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text type) const override
    {
        // Only the Name text is given, read from the view for this cell's row and column; every
        // other text is empty.
        return type == QAccessible::Name && m_view ? m_view->text(m_row, m_column) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!m_view)
            return {};
        // Every column of a row shares its day's rectangle; dayRect gives it in viewport
        // coordinates, so only its corner is mapped to the screen, keeping its size.
        const QRect local = m_view->dayRect(m_row);
        return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    int columnExtent() const override { return 1; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int rowIndex() const override { return m_row; }
    bool isSelected() const override { return false; }
    // The table is the view's own accessible interface, the same one parent returns.
    QAccessibleInterface *table() const override { return parent(); }

private:
    QPointer<DayChartView> m_view;
    int m_row;
    int m_column;
};

} // namespace

DayChartView::DayChartView(QChart *chart, QWidget *parent) : QChartView(chart, parent)
{
    // The view is described to accessibility by DayChartAccessible, a table of days by columns.
    installAccessibleInterface<DayChartView, DayChartAccessible>();
}

// The lists are kept as given and nothing is told to redraw; rowCount follows the new days' count
// on its next call.
void DayChartView::setDays(const QList<DayProgress> &days, const QList<QStringList> &texts,
                           const QStringList &columnNames)
{
    m_days = days;
    m_texts = texts;
    m_columnNames = columnNames;
}

// The plot area is cut into equal slices, one per day, left to right: 30 days in a plot 600 wide
// give slices 20 wide, row 2 starting 40 right of the plot's left. With no days or no plot area,
// every row gets the whole viewport.
QRect DayChartView::dayRect(int row) const
{
    const QRectF plot = chart() ? chart()->plotArea() : QRectF();
    if (m_days.isEmpty() || plot.isEmpty())
        return viewport()->rect();
    const qreal width = plot.width() / m_days.size();
    return mapFromScene(QRectF(plot.left() + row * width, plot.top(), width, plot.height())).boundingRect();
}

DayChartAccessible::DayChartAccessible(DayChartView *view) : QAccessibleWidget(view, QAccessible::Table)
{
}

DayChartAccessible::~DayChartAccessible()
{
    // The cells registered by cellAt live until the table goes, and are deleted here by their ids.
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

DayChartView *DayChartAccessible::view() const
{
    return static_cast<DayChartView *>(widget());
}

void *DayChartAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

int DayChartAccessible::rowCount() const
{
    return int(view()->days().size());
}

int DayChartAccessible::childCount() const
{
    // Children run row by row, so a child's index is row times the column count plus its column.
    return rowCount() * columnCount();
}

QAccessibleInterface *DayChartAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // With 3 columns, index 7 is row 2, column 1.
    return cellAt(index / columnCount(), index % columnCount());
}

int DayChartAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // A child without the table-cell interface is none of this table's cells and gives -1.
    if (const QAccessibleTableCellInterface *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface())
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    return -1;
}

QAccessibleInterface *DayChartAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    // Cells are cached by their child index, so each cell is made and registered once and the same
    // interface is returned on every later call.
    const int index = row * columnCount() + column;
    auto found = m_cells.constFind(index);
    if (found == m_cells.constEnd())
        found = m_cells.insert(index, QAccessible::registerAccessibleInterface(
                                          new DayCellAccessible(view(), row, column)));
    return QAccessible::accessibleInterface(*found);
}

QString DayChartAccessible::columnDescription(int column) const
{
    return view()->columnName(column);
}

QString DayChartAccessible::rowDescription(int row) const
{
    // A row is described by its day's date, the text in the date column.
    return view()->text(row, DayChartView::DayColumn);
}
