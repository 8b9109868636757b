// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/progresswindow.h"

#include "app/errorbox.h"
#include "base/savefile.h"
#include "base/clock.h"
#include "progress/daychart.h"
#include "progress/factgrids.h"
#include "progress/progresscsv.h"
#include "progress/progressstore.h"
#include "widgets/accessibility.h"
#include "widgets/announcer.h"
#include "widgets/look.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QComboBox>
#include <QScrollBar>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

enum Column { OperationColumn, LevelColumn, DoneColumn, PercentColumn, GradeColumn, ColumnCount };
enum ChildColumn { ChildColumn, WeekColumn, DaysColumn, DaysPercentColumn, MasteredColumn, LastColumn, ChildColumnCount };

// The overview shows this many children at once; more scroll.
constexpr int ChildRowsShown = 10;
// The child choice's item of the overview.
constexpr qint64 AllChildren = -1;

QColor gradeColour(Grade grade)
{
    switch (grade) {
    case Grade::Mastered:
        return QColor(0, 150, 0);
    case Grade::Good:
        return QColor(240, 190, 0);
    case Grade::KeepPractising:
        return QColor(230, 80, 0);
    case Grade::NotStarted:
        break;
    }
    return QColor(160, 160, 160);
}

QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

ProgressWindow::ProgressWindow(ProgressStore &store, Clock &clock, QWidget *parent)
    : QDialog(parent), m_store(store), m_clock(clock)
{
    setObjectName(QStringLiteral("MyProgress"));
    setAttribute(Qt::WA_DeleteOnClose);
    //: My Progress window's caption.
    setWindowTitle(tr("My Progress"));
    // The child practising, as the file has it.
    m_store.open();
    m_shown = std::max<qint64>(m_store.child(), 0);
    createElements();
    showFigures();
    // A damaged file found after this window opened was started anew: its
    // figures are those of the new file, read once the store is done.
    connect(&store, &ProgressStore::restarted, this, &ProgressWindow::showFigures, Qt::QueuedConnection);
}

void ProgressWindow::createElements()
{
    m_kindTable = new QTableWidget(KindCount, ColumnCount, this);
    m_kindTable->setObjectName(QStringLiteral("KindTable"));
    //: The table's name for a screen reader.
    m_kindTable->setAccessibleName(tr("Progress by kind of problem"));
    m_kindTable->setHorizontalHeaderLabels({
        //: A column of the kinds' table: the operation, as in the quiz dialog.
        tr("Operation"),
        //: A column of the kinds' table: the level, 1 to 3.
        tr("Level"),
        //: A column of the kinds' table: how many problems of the kind were done.
        tr("Done"),
        //: A column of the kinds' table: the percentage right at the first try, over the latest %1 problems of the kind.
        tr("Right first time (last %1)").arg(KindProgress::RecentCount),
        //: A column of the kinds' table: a word for how the kind stands, with its colour.
        tr("Grade"),
    });
    m_kindTable->verticalHeader()->hide();
    m_kindTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_kindTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_kindTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_kindTable->setTabKeyNavigation(false);   // Tab leaves the table; the arrows move in it
    m_kindTable->setWordWrap(false);
    m_kindTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_kindTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_chart = new QChart;
    //: The chart's title.
    m_chart->setTitle(tr("Last 30 days"));
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->setFont(formFont(11));
    m_chart->setTitleFont(formFont(12, true));
    m_chart->legend()->setFont(formFont(11));
    m_chartView = new DayChartView(m_chart, this);
    m_chartView->setObjectName(QStringLiteral("DayChart"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setMinimumSize(480, 260);
    m_chartView->setFocusPolicy(Qt::TabFocus);
    //: The chart's name for a screen reader, which meets it as a table of the days; its summary is its description.
    m_chartView->setAccessibleName(tr("Last 30 days"));

    m_chartSummary = new QLabel(this);
    m_chartSummary->setObjectName(QStringLiteral("ChartSummary"));
    m_chartSummary->setWordWrap(true);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setWordWrap(true);
    m_status->hide();
    m_announcer = new Announcer(this);

    //: My Progress window's button; "..." because it asks for a file.
    m_exportButton = new QPushButton(tr("Export CSV..."), this);
    m_exportButton->setObjectName(QStringLiteral("ExportCsv"));
    connect(m_exportButton, &QPushButton::clicked, this, &ProgressWindow::exportCsv);
    //: My Progress window's button; "..." because it asks first.
    m_forgetButton = new QPushButton(tr("Forget My Progress..."), this);
    m_forgetButton->setObjectName(QStringLiteral("ForgetProgress"));
    connect(m_forgetButton, &QPushButton::clicked, this, &ProgressWindow::forgetProgress);
    auto *closeBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_closeButton = closeBox->button(QDialogButtonBox::Close);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    m_closeButton->setDefault(true);
    connect(closeBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_childChoice = new QComboBox(this);
    m_childChoice->setObjectName(QStringLiteral("ChildChoice"));
    //: The child choice's name for a screen reader: whose progress the window shows.
    m_childChoice->setAccessibleName(tr("Child"));
    m_childChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_childChoice, &QComboBox::activated, this, [this](int index) {
        m_shown = m_childChoice->itemData(index).toLongLong();
        showFigures();
    });
    //: The label of the child choice at the top of My Progress; "&" marks the access key, unlike Close's.
    m_childLabel = new QLabel(tr("C&hild:"), this);
    m_childLabel->setBuddy(m_childChoice);

    m_childrenTable = new QTableWidget(0, ChildColumnCount, this);
    m_childrenTable->setObjectName(QStringLiteral("ChildrenTable"));
    //: The overview's name for a screen reader.
    m_childrenTable->setAccessibleName(tr("Progress of every child"));
    m_childrenTable->setHorizontalHeaderLabels({
        //: A column of the overview of all children: the child's name.
        tr("Child"),
        //: A column of the overview of all children: problems done since the week began.
        tr("This week"),
        //: A column of the overview of all children: problems done in the last %1 days.
        tr("Last %1 days").arg(ChartDays),
        //: A column of the overview of all children: the percentage right at the first try in the last %1 days.
        tr("Right first time (last %1 days)").arg(ChartDays),
        //: A column of the overview of all children: how many of the twelve kinds are mastered.
        tr("Kinds mastered"),
        //: A column of the overview of all children: the day the child last practised.
        tr("Last practised"),
    });
    m_childrenTable->verticalHeader()->hide();
    m_childrenTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_childrenTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_childrenTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_childrenTable->setTabKeyNavigation(false);
    m_childrenTable->setWordWrap(false);
    m_childrenTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_childrenTable->hide();

    auto *choice = new QHBoxLayout;
    choice->addWidget(m_childLabel);
    choice->addWidget(m_childChoice);
    choice->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_exportButton);
    buttons->addWidget(m_forgetButton);
    buttons->addStretch(1);
    buttons->addWidget(closeBox);

    m_factGrids = new FactGrids(this);
    connect(m_factGrids, &FactGrids::fluencyChosen, this, &ProgressWindow::chooseFluency);

    // The kinds and the chart, and the facts beside them.
    auto *figures = new QVBoxLayout;
    figures->addWidget(m_childrenTable, 0, Qt::AlignHCenter);
    figures->addWidget(m_kindTable, 0, Qt::AlignHCenter);
    figures->addWidget(m_chartView, 1);
    figures->addWidget(m_chartSummary);
    auto *beside = new QHBoxLayout;
    beside->addLayout(figures, 1);
    beside->addWidget(m_factGrids, 0, Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(beside, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    setTabOrder(m_kindTable, m_chartView);
    setTabOrder(m_chartView, m_exportButton);
    setTabOrder(m_exportButton, m_forgetButton);
    setTabOrder(m_forgetButton, m_closeButton);
    // The child choice and the overview came later: after the rest.
    setTabOrder(m_closeButton, m_childChoice);
    setTabOrder(m_childChoice, m_childrenTable);
    // The facts came later still.
    setTabOrder(m_childrenTable, m_factGrids->firstControl());
}

void ProgressWindow::showFigures()
{
    m_status->hide();
    showChildChoice();
    const bool all = m_shown == AllChildren;
    m_childrenTable->setVisible(all);
    for (QWidget *figures : std::initializer_list<QWidget *>{m_kindTable, m_chartView, m_chartSummary, m_factGrids})
        figures->setVisible(!all);
    if (all) {
        showOverview();
    } else {
        showKinds();
        showDays();
        showFacts();
    }
    if (!m_store.isOpen()) {
        //: My Progress window's status line; %1 says why, in one or two whole sentences.
        m_status->setText(tr("Your progress cannot be read. %1").arg(m_store.errorString()));
        m_status->show();
    }
    m_exportButton->setEnabled(m_store.isOpen());
    // A file that can be read but not written (a read-only folder) is shown,
    // and cannot be forgotten from here.
    m_forgetButton->setEnabled(m_store.isWritable());
    // The window takes the size of what it shows now: the overview is wider
    // than the kinds and the chart, and lower.
    layout()->activate();
    adjustSize();
}

// The facts of the child shown, judged by the child's fluency time.
void ProgressWindow::showFacts()
{
    FactHistories histories;
    m_store.factHistories(m_shown, histories);
    m_factGrids->showFacts(histories, m_store.fluencyTime(m_shown), m_store.isWritable());
}

// Another fluency time for the child shown, kept in the file; the grids show
// the facts by it.
void ProgressWindow::chooseFluency(FluencyTime fluency)
{
    if (!m_store.setFluencyTime(m_shown, fluency)) {
        //: The error box when the fluency time could not be kept; %1 says why, in one or two whole sentences.
        showErrorBox(tr("The time to be fluent could not be kept. %1").arg(m_store.errorString()));
    }
    showFacts();
}

// A percentage as the language writes it: "85%", "85 %", "%85".
static QString percentText(int percent)
{
    //: A percentage; %1 is the number. Write it as the language does ("85 %", "%85").
    return ProgressWindow::tr("%1%").arg(percent);
}

void ProgressWindow::showKinds()
{
    QList<KindProgress> kinds;
    m_store.kinds(m_shown, kinds);
    const QString operations[4] = {
        //: A row of the kinds' table; the words of the quiz dialog's rows.
        tr("Addition (+)"),
        //: A row of the kinds' table; the words of the quiz dialog's rows.
        tr("Subtraction (-)"),
        //: A row of the kinds' table; the words of the quiz dialog's rows.
        tr("Multiplication (x)"),
        //: A row of the kinds' table; the words of the quiz dialog's rows.
        tr("Division (:)"),
    };
    const QString levels[3] = {
        //: A row of the kinds' table; the words of the quiz dialog's columns.
        tr("Level 1"),
        //: A row of the kinds' table; the words of the quiz dialog's columns.
        tr("Level 2"),
        //: A row of the kinds' table; the words of the quiz dialog's columns.
        tr("Level 3"),
    };
    for (const KindProgress &figures : kinds) {
        const int row = figures.kind.code() - 1;
        QString word;
        switch (figures.grade()) {
        case Grade::NotStarted:
            //: A grade in the kinds' table: no problem of the kind done yet.
            word = tr("Not started");
            break;
        case Grade::KeepPractising:
            //: A grade in the kinds' table: under 70% right first time.
            word = tr("Keep practising");
            break;
        case Grade::Good:
            //: A grade in the kinds' table: 70% or more right first time.
            word = tr("Good");
            break;
        case Grade::Mastered:
            //: A grade in the kinds' table: at least 10 problems, 90% or more right first time.
            word = tr("Mastered");
            break;
        }
        m_kindTable->setItem(row, OperationColumn, cell(operations[int(figures.kind.operation()) - 1]));
        m_kindTable->setItem(row, LevelColumn, cell(levels[figures.kind.level() - 1]));
        m_kindTable->setItem(row, DoneColumn, cell(QString::number(figures.done), Qt::AlignRight));
        m_kindTable->setItem(row, PercentColumn,
                             cell(figures.recent > 0 ? percentText(figures.percent()) : QString(), Qt::AlignRight));
        QTableWidgetItem *grade = cell(word);
        // The colour beside the word, never alone.
        grade->setData(Qt::DecorationRole, gradeColour(figures.grade()));
        m_kindTable->setItem(row, GradeColumn, grade);
    }
    fitTable();
}

// The table as large as its cells, so that it needs no scroll bars.
void ProgressWindow::fitTable()
{
    m_kindTable->resizeColumnsToContents();
    m_kindTable->resizeRowsToContents();
    QHeaderView *header = m_kindTable->horizontalHeader();
    int width = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        const int needed = std::max(m_kindTable->columnWidth(c), header->sectionSizeHint(c));
        m_kindTable->setColumnWidth(c, needed);
        width += needed;
    }
    int height = header->sizeHint().height();
    for (int r = 0; r < KindCount; ++r)
        height += m_kindTable->rowHeight(r);
    const int frame = 2 * m_kindTable->frameWidth();
    m_kindTable->setFixedSize(width + frame, height + frame);
}

void ProgressWindow::showDays()
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_clock.millisecondsSinceEpoch(), Qt::UTC).toLocalTime().date();
    QList<DayProgress> days;
    m_store.days(m_shown, today, ChartDays, days);

    m_chart->removeAllSeries();
    for (QAbstractAxis *axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }

    //: The chart's bars: problems done per day.
    auto *doneSet = new QBarSet(tr("Problems"));
    auto *bars = new QBarSeries;
    bars->append(doneSet);
    auto *line = new QLineSeries;
    //: The chart's line: the percentage right at the first try per day.
    line->setName(tr("Right first time (%)"));
    line->setPointsVisible(true);

    // Every seventh day is labelled with its date, today last.
    auto *dayAxis = new QCategoryAxis;
    dayAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    dayAxis->setRange(-0.5, days.size() - 0.5);
    dayAxis->setGridLineVisible(false);
    int total = 0, right = 0, practised = 0, most = 0;
    for (int i = 0; i < days.size(); ++i) {
        const DayProgress &day = days[i];
        *doneSet << day.done;
        if (day.done > 0)
            line->append(i, 100.0 * day.rightFirstTime / day.done);
        if ((days.size() - 1 - i) % 7 == 0)
            dayAxis->append(locale().toString(day.day, QStringLiteral("d MMM")), i);
        total += day.done;
        right += day.rightFirstTime;
        practised += day.done > 0;
        most = std::max(most, day.done);
    }
    auto *doneAxis = new QValueAxis;
    doneAxis->setRange(0, std::max(5, most));
    doneAxis->applyNiceNumbers();
    doneAxis->setLabelFormat(QStringLiteral("%d"));
    auto *percentAxis = new QValueAxis;
    percentAxis->setRange(0, 100);
    percentAxis->setTickCount(6);
    percentAxis->setLabelFormat(QStringLiteral("%d%%"));
    for (QAbstractAxis *axis : {(QAbstractAxis *)dayAxis, (QAbstractAxis *)doneAxis, (QAbstractAxis *)percentAxis})
        axis->setLabelsFont(formFont(10));
    m_chart->addAxis(dayAxis, Qt::AlignBottom);
    m_chart->addAxis(doneAxis, Qt::AlignLeft);
    m_chart->addAxis(percentAxis, Qt::AlignRight);
    m_chart->addSeries(bars);
    m_chart->addSeries(line);
    bars->attachAxis(dayAxis);
    bars->attachAxis(doneAxis);
    line->attachAxis(dayAxis);
    line->attachAxis(percentAxis);

    showDaysAsTable(days);

    QString summary;
    if (total == 0) {
        //: The chart's summary, shown under it and read with it by a screen reader.
        summary = tr("No problems were done in the last 30 days.");
    } else {
        //: The chart's summary, shown under it and read with it by a screen reader; %3 is a percentage.
        summary = tr("Problems in the last 30 days: %1. Days with practice: %2. Right first time: %3.")
                      .arg(total)
                      .arg(practised)
                      .arg(percentText(int(std::lround(100.0 * right / total))));
    }
    m_chartSummary->setText(summary);
    m_chartView->setAccessibleDescription(summary);
}

// The days as a screen reader meets the chart: a table of the date, the
// problems and right first time.
void ProgressWindow::showDaysAsTable(const QList<DayProgress> &days)
{
    QList<QStringList> texts;
    for (const DayProgress &day : days) {
        texts.append({locale().toString(day.day, QLocale::LongFormat), QString::number(day.done),
                      day.done > 0 ? percentText(int(std::lround(100.0 * day.rightFirstTime / day.done)))
                                   : QString()});
    }
    m_chartView->setDays(days, texts,
                         {
                             //: A column of the chart as a screen reader meets it, as a table: the date.
                             tr("Day"),
                             //: A column of the chart as a screen reader meets it: the problems done that day.
                             tr("Problems"),
                             //: A column of the chart as a screen reader meets it: the percentage right at the first try.
                             tr("Right first time (%)"),
                         });
}

void ProgressWindow::exportCsv()
{
    //: The export's file dialog caption.
    QFileDialog dialog(this, tr("Export CSV"));
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    //: The export's file type; keep "(*.csv)".
    dialog.setNameFilter(tr("CSV files (*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dialog.setDirectory(QDir(documents).exists() ? documents : QDir::homePath());
    dialog.selectFile(QStringLiteral("numora-progress.csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();

    QByteArray csv;
    // The child shown, or every child; before any child is named, every row.
    if (!progressCsv(m_store, m_children.isEmpty() ? AllChildren : m_shown, csv)) {
        showErrorBox(tr("Your progress cannot be read. %1").arg(m_store.errorString()));
        return;
    }
    // Only a file whose every byte reached the disk counts as exported.
    const SaveResult saved = saveFile(fileName, csv);
    if (!saved.ok) {
        //: A failed export: %1 says which file could not be written, %2 the system's reason.
        showErrorBox(tr("%1: %2").arg(saved.error, saved.detail));
        return;
    }
    //: My Progress window's status line after the export, also spoken; %1 is the file.
    m_status->setText(tr("Exported to %1.").arg(QDir::toNativeSeparators(fileName)));
    m_status->show();
    m_announcer->announce(m_status->text());
}

// Asks a question with Yes and No, No the default; true for Yes.
bool ProgressWindow::ask(const QString &question)
{
    QMessageBox box(QMessageBox::Question,
                    //: The question's caption.
                    tr("Forget My Progress"), question, QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    //: The name a screen reader speaks for the message box's question-mark icon.
    nameMessageBoxIcon(box, tr("Question mark"));
    return box.exec() == QMessageBox::Yes;
}

// Forgets the child shown, after the question; every child's answers after
// two questions; before any child is named, every answer.
void ProgressWindow::forgetProgress()
{
    qint64 child = AllChildren;
    if (m_children.isEmpty()) {
        //: The question before every answer is deleted.
        if (!ask(tr("Delete every answer that Numora has kept of your practice? This cannot be undone.")))
            return;
    } else if (m_shown == AllChildren) {
        //: The first question before every child's answers are deleted.
        const QString first = tr("Delete every answer of every child? This cannot be undone.");
        //: The second question before every child's answers are deleted.
        const QString second = tr("Are you sure? Every answer of every child will be deleted. The children's names stay.");
        if (!ask(first) || !ask(second))
            return;
    } else {
        child = m_shown;
        //: The question before a child's answers are deleted; %1 is the child's name.
        if (!ask(tr("Delete every answer that Numora has kept of %1's practice? This cannot be undone.")
                     .arg(m_childChoice->currentText())))
            return;
    }
    if (!m_store.forget(child)) {
        //: The error box when forgetting failed; %1 says why, in one or two whole sentences.
        showErrorBox(tr("Your progress could not be forgotten. %1").arg(m_store.errorString()));
    }
    showFigures();
}

// The child choice, when children are named: each child and the overview of
// all; and the caption with the name of the child shown.
void ProgressWindow::showChildChoice()
{
    m_children.clear();
    m_store.children(m_children);
    const QSignalBlocker quiet(m_childChoice);
    m_childChoice->clear();
    for (const ChildInfo &child : std::as_const(m_children))
        m_childChoice->addItem(child.name, child.id);
    //: The child choice's item for the overview of every child.
    m_childChoice->addItem(tr("All children"), AllChildren);
    const bool named = !m_children.isEmpty();
    m_childLabel->setVisible(named);
    m_childChoice->setVisible(named);
    if (!named) {
        m_shown = 0;
        setWindowTitle(tr("My Progress"));
        return;
    }
    int index = m_childChoice->findData(m_shown);
    if (index < 0) {
        // The child shown is gone: the child practising, or the first.
        index = std::max(0, m_childChoice->findData(m_store.child()));
        m_shown = m_childChoice->itemData(index).toLongLong();
    }
    m_childChoice->setCurrentIndex(index);
    //: My Progress window's caption with the child shown, or "All children"; %1 is the name.
    setWindowTitle(tr("My Progress: %1").arg(m_childChoice->currentText()));
}

// Every child's line: this week, the last 30 days, the kinds mastered, and
// the day last practised.
void ProgressWindow::showOverview()
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_clock.millisecondsSinceEpoch(), Qt::UTC).toLocalTime().date();
    const QDate weekStart = today.addDays(-((today.dayOfWeek() - int(locale().firstDayOfWeek()) + 7) % 7));
    QList<ChildOverview> lines;
    m_store.overview(today, ChartDays, weekStart, lines);
    m_childrenTable->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const ChildOverview &line = lines[row];
        m_childrenTable->setItem(row, ChildColumn, cell(line.child.name));
        m_childrenTable->setItem(row, WeekColumn, cell(QString::number(line.thisWeek), Qt::AlignRight));
        m_childrenTable->setItem(row, DaysColumn, cell(QString::number(line.lastDays), Qt::AlignRight));
        m_childrenTable->setItem(row, DaysPercentColumn,
                                 cell(line.lastDays > 0 ? percentText(line.percent()) : QString(), Qt::AlignRight));
        //: The kinds mastered of a child, in the overview: %1 of %2 (12).
        m_childrenTable->setItem(row, MasteredColumn,
                                 cell(tr("%1 of %2").arg(line.kindsMastered).arg(KindCount), Qt::AlignRight));
        //: The overview's "Last practised" of a child who never practised.
        const QString never = tr("Never");
        m_childrenTable->setItem(row, LastColumn,
                                 cell(line.lastPractised.isValid()
                                          ? locale().toString(line.lastPractised, QLocale::ShortFormat)
                                          : never));
    }
    // As large as its cells, up to a number of rows; more scroll.
    m_childrenTable->resizeColumnsToContents();
    m_childrenTable->resizeRowsToContents();
    QHeaderView *header = m_childrenTable->horizontalHeader();
    int width = 0;
    for (int c = 0; c < ChildColumnCount; ++c) {
        const int needed = std::max(m_childrenTable->columnWidth(c), header->sectionSizeHint(c));
        m_childrenTable->setColumnWidth(c, needed);
        width += needed;
    }
    int height = header->sizeHint().height();
    const int rows = std::min(int(lines.size()), ChildRowsShown);
    for (int r = 0; r < rows; ++r)
        height += m_childrenTable->rowHeight(r);
    const bool scrolls = lines.size() > ChildRowsShown;
    m_childrenTable->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (scrolls)
        width += m_childrenTable->verticalScrollBar()->sizeHint().width();
    const int frame = 2 * m_childrenTable->frameWidth();
    m_childrenTable->setFixedSize(width + frame, height + frame);
}
