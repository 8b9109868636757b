// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/factgrids.h"

#include "practice/spokenwords.h"
#include "widgets/look.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr Operation Operations[4] = {Operation::Addition, Operation::Subtraction, Operation::Multiplication,
                                     Operation::Division};
constexpr FactState States[4] = {FactState::NotSeen, FactState::Learning, FactState::Known, FactState::Fluent};

// Light colours, so that the black mark reads on each.
QColor stateColour(FactState state)
{
    switch (state) {
    case FactState::NotSeen:
        return QColor(255, 255, 255);
    case FactState::Learning:
        return QColor(255, 196, 140);
    case FactState::Known:
        return QColor(255, 236, 120);
    case FactState::Fluent:
        return QColor(128, 214, 128);
    }
    return QColor();
}

// "7 x 8": the fact's question without "= ?".
QString factText(Fact fact)
{
    QString text = fact.questionText();
    text.truncate(text.indexOf(QLatin1String(" = ")));
    return text;
}

} // namespace

FactGrids::FactGrids(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FactGrids"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("FactTabs"));
    //: The facts' tabs' name for a screen reader: one tab per operation.
    m_tabs->setAccessibleName(tr("Facts"));
    // Every tab on show, never behind scroll buttons: the tabs widen the grids' room.
    m_tabs->setUsesScrollButtons(false);
    const QString tabNames[4] = {
        //: A tab of the facts' grids in My Progress; the words of the kinds' table.
        tr("Addition (+)"),
        //: A tab of the facts' grids in My Progress; the words of the kinds' table.
        tr("Subtraction (-)"),
        //: A tab of the facts' grids in My Progress; the words of the kinds' table.
        tr("Multiplication (x)"),
        //: A tab of the facts' grids in My Progress; the words of the kinds' table.
        tr("Division (:)"),
    };
    const char *const gridNames[4] = {"AdditionFacts", "SubtractionFacts", "MultiplicationFacts", "DivisionFacts"};
    for (int op = 0; op < 4; ++op) {
        auto *page = new QWidget;
        auto *grid = new QTableWidget(9, 9, page);
        grid->setObjectName(QString::fromLatin1(gridNames[op]));
        //: A facts' grid's name for a screen reader; %1 is the operation, as on its tab.
        grid->setAccessibleName(tr("Facts of %1").arg(QString(tabNames[op]).remove(QLatin1Char('&'))));
        const Fact example(Operations[op], 7, 8);
        //: Above a facts' grid: how to read it; %1 is the fact in row 7, column 8, such as "7 x 8" or "15 - 8".
        const QString howToRead = tr("Rows are the first number a, columns the second b: row 7, column 8 is %1.")
                                      .arg(factText(example));
        grid->setAccessibleDescription(howToRead);
        QStringList numbers;
        for (int n = Fact::Smallest; n <= Fact::Largest; ++n)
            numbers << QString::number(n);
        grid->setHorizontalHeaderLabels(numbers);
        grid->setVerticalHeaderLabels(numbers);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setTabKeyNavigation(false);   // Tab leaves the grid; the arrows move in it
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        m_grids[op] = grid;

        auto *reading = new QLabel(howToRead, page);
        reading->setWordWrap(true);
        m_summaries[op] = new QLabel(page);
        m_summaries[op]->setObjectName(QString::fromLatin1(gridNames[op]).replace(QLatin1String("Facts"), QLatin1String("Summary")));
        m_summaries[op]->setWordWrap(true);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(reading);
        pageLayout->addWidget(grid, 0, Qt::AlignHCenter);
        pageLayout->addWidget(m_summaries[op]);
        pageLayout->addStretch(1);
        m_tabs->addTab(page, tabNames[op]);
    }

    m_legend = new QLabel(this);
    m_legend->setObjectName(QStringLiteral("FactLegend"));
    m_legend->setTextFormat(Qt::RichText);
    m_legend->setWordWrap(true);
    // Each state's cell as the grids draw it, framed so that the white one
    // shows too, and its name.
    QString entries;
    for (FactState state : States) {
        const QString mark = markOf(state).isEmpty() ? QStringLiteral("&#160;") : markOf(state);
        entries += QStringLiteral("<td align=\"center\" style=\"background-color:%1; color:#000000; border-width:1px;"
                                  " border-style:solid; border-color:#808080;\">&#160;%2&#160;</td><td>%3&#160;&#160;</td>")
                       .arg(stateColour(state).name(), mark,
                            stateName(state).toHtmlEscaped().replace(QLatin1Char(' '), QLatin1String("&#160;")));
    }
    m_legend->setText(QStringLiteral("<table cellspacing=\"3\" cellpadding=\"1\"><tr>%1</tr></table>").arg(entries));
    //: The legend of the facts' grids as a screen reader reads it.
    m_legend->setAccessibleName(tr("Not yet seen: blank. Learning: a dot. Known: a tick. Fluent: a star."));

    m_fluencyChoice = new QComboBox(this);
    m_fluencyChoice->setObjectName(QStringLiteral("FluencyTime"));
    for (int seconds : FluencyTime::Choices)
        //: A choice of the time to be fluent: %n seconds (3, 6 or 10).
        m_fluencyChoice->addItem(tr("%n seconds", nullptr, seconds), seconds);
    //: The fluency time choice's name for a screen reader.
    m_fluencyChoice->setAccessibleName(tr("Time to be fluent"));
    //: The label of the fluency time choice, under the facts' grids: a right answer within this time counts towards fluency; "&" marks the access key, unlike those of My Progress's other labels and buttons.
    m_fluencyLabel = new QLabel(tr("&Time to be fluent:"), this);
    m_fluencyLabel->setBuddy(m_fluencyChoice);
    connect(m_fluencyChoice, &QComboBox::activated, this, [this](int index) {
        emit fluencyChosen(FluencyTime::ofSeconds(m_fluencyChoice->itemData(index).toInt()));
    });

    auto *fluency = new QHBoxLayout;
    fluency->addWidget(m_fluencyLabel);
    fluency->addWidget(m_fluencyChoice);
    fluency->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_legend);
    layout->addLayout(fluency);
    layout->addStretch(1);
}

QWidget *FactGrids::firstControl() const
{
    return m_tabs;
}

QWidget *FactGrids::lastControl() const
{
    return m_fluencyChoice;
}

QString FactGrids::markOf(FactState state)
{
    switch (state) {
    case FactState::NotSeen:
        return QString();
    case FactState::Learning:
        return QStringLiteral("\u2022");   // a dot
    case FactState::Known:
        return QStringLiteral("\u2713");   // a tick
    case FactState::Fluent:
        return QStringLiteral("\u2605");   // a star
    }
    return QString();
}

QString FactGrids::stateName(FactState state)
{
    switch (state) {
    case FactState::NotSeen:
        //: A fact's state: the child has not answered it yet.
        return tr("not yet seen");
    case FactState::Learning:
        //: A fact's state: answered, but not yet right at the first try in 2 of its last 3 answers.
        return tr("learning");
    case FactState::Known:
        //: A fact's state: right at the first try in 2 of its last 3 answers.
        return tr("known");
    case FactState::Fluent:
        //: A fact's state: known, and each of those right answers given within the child's fluency time.
        return tr("fluent");
    }
    return QString();
}

QString FactGrids::spokenCell(Fact fact, const FactHistory &history, FluencyTime fluency)
{
    const QString words = spokenOperation(fact.operation(), fact.number1(), fact.number2());
    const QString state = stateName(factState(history, fluency));
    if (history.isEmpty())
        //: A cell of a facts' grid as a screen reader reads it: %1 is the fact in words ("7 times 8"), %2 its state.
        return tr("%1: %2", "a fact not yet seen").arg(words, state);
    //: A cell of a facts' grid as a screen reader reads it: %1 is the fact in words ("7 times 8"), %2 its state, %3 the seconds the latest answer took ("4.2").
    return tr("%1: %2, last answer %3 seconds")
        .arg(words, state, QLocale().toString(history.latest().seconds, 'f', 1));
}

QString FactGrids::summary(const FactCounts &counts)
{
    //: Under a facts' grid: %1 fluent facts of %n (81); %2 known facts, counting the fluent ones too.
    return tr("Fluent: %1 of %n facts. Known: %2.", nullptr, Fact::PerOperation)
        .arg(counts.fluent)
        .arg(counts.known + counts.fluent);
}

void FactGrids::showFacts(const FactHistories &histories, FluencyTime fluency, bool canChoose)
{
    for (int op = 0; op < 4; ++op) {
        QTableWidget *grid = m_grids[op];
        for (const Fact &fact : Fact::allOf(Operations[op])) {
            const FactHistory &history = histories.of(fact);
            const FactState state = factState(history, fluency);
            auto *cell = new QTableWidgetItem(markOf(state));
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setBackground(stateColour(state));
            cell->setForeground(QColor(0, 0, 0));
            const QString spoken = spokenCell(fact, history, fluency);
            cell->setData(Qt::AccessibleTextRole, spoken);
            cell->setToolTip(spoken);
            grid->setItem(fact.a() - 1, fact.b() - 1, cell);
        }
        fitGrid(grid);
        m_summaries[op]->setText(summary(histories.counts(Operations[op], fluency)));
    }
    m_fluencyChoice->setCurrentIndex(std::max(0, m_fluencyChoice->findData(fluency.seconds())));
    m_fluencyChoice->setEnabled(canChoose);
    m_fluencyLabel->setEnabled(canChoose);
}

// Square cells as large as a mark needs, and the grid as large as its cells.
void FactGrids::fitGrid(QTableWidget *grid)
{
    const QFontMetrics metrics(grid->font());
    int side = metrics.height() + 8;
    for (FactState state : States)
        side = std::max(side, metrics.horizontalAdvance(markOf(state)) + 12);
    QHeaderView *columns = grid->horizontalHeader();
    QHeaderView *rows = grid->verticalHeader();
    columns->setMinimumSectionSize(1);
    rows->setMinimumSectionSize(1);
    for (int i = 0; i < 9; ++i) {
        grid->setColumnWidth(i, std::max(side, columns->sectionSizeHint(i)));
        grid->setRowHeight(i, std::max(side, rows->sectionSizeHint(i)));
    }
    int width = rows->sizeHint().width();
    int height = columns->sizeHint().height();
    for (int i = 0; i < 9; ++i) {
        width += grid->columnWidth(i);
        height += grid->rowHeight(i);
    }
    const int frame = 2 * grid->frameWidth();
    grid->setFixedSize(width + frame, height + frame);
}
