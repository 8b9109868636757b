// SPDX-License-Identifier: GPL-3.0-or-later
// My Progress on a temporary progress file: the kinds' table (a real table
// for screen readers, grades in words and colours), the chart of the last 30
// days with its summary (and, for a screen reader, as a table of the days),
// the CSV export (spoken; a failed one claims no file, and one that meets a
// damaged file says so and shows the new file), forgetting after the question,
// the keyboard, and a file that cannot be read.
#include "progress/progresscsv.h"
#include "progress/progressstore.h"
#include "progress/progresswindow.h"
#include "widgets/announcer.h"
#include "support/elements.h"
#include "support/fakeclock.h"
#include "support/filesizelimit.h"
#include "support/modal.h"
#include "support/testapplication.h"
#include "progressfixture.h"

#include <QAccessible>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Today is Monday 6 May 2024, at noon local time.
const QDate Today(2024, 5, 6);
const QDateTime Noon(Today, QTime(12, 0), Qt::LocalTime);

QStringList rowTexts(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts << table->item(row, c)->text();
    return texts;
}

QStringList headerTexts(const QTableWidget *table)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts << table->horizontalHeaderItem(c)->text();
    return texts;
}

// Types a file name into the file dialog, then saves, as a user does.
void typeFileName(QFileDialog *dialog, const QString &fileName)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(fileName);
    static_cast<QDialog *>(dialog)->accept();
}

} // namespace

class TestProgressWindow : public QObject
{
    Q_OBJECT
    FakeClock clock;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ProgressStore> store;
    QPointer<ProgressWindow> window;
    QStringList &errors = testApplication().errors;

    ProgressWindow &open()
    {
        window = new ProgressWindow(*store, clock);
        window->show();
        return *window;
    }

    void save(int code, const QDateTime &at, bool firstTryRight, int count = 1)
    {
        for (int i = 0; i < count; ++i)
            QVERIFY(store->add(recordOf(code, at.addSecs(i), firstTryRight)) >= 0);
    }

private slots:
    void init()
    {
        errors.clear();
        clock.setDateTime(Noon.toUTC());
        folder = std::make_unique<QTemporaryDir>();
        store = std::make_unique<ProgressStore>(folder->path(), clock);
    }

    void cleanup()
    {
        delete window;
        store.reset();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    // The twelve kinds with their counts, percentages and grades; the grade is a
    // word with its colour beside it, never a colour alone.
    void kindsTable()
    {
        const QDateTime earlier = Noon.addDays(-3);
        save(1, earlier, true, 12);          // addition 1: 12 of 12, mastered
        save(5, earlier, false, 5);          // subtraction 2: of the latest 20, 15 right: good
        save(5, earlier.addSecs(100), true, 15);
        save(5, earlier.addSecs(200), false, 5);
        save(12, earlier, true);             // division 3: 1 of 3: keep practising
        save(12, earlier.addSecs(10), false, 2);
        ProgressWindow &w = open();
        QCOMPARE(w.windowTitle(), QStringLiteral("My Progress"));
        auto *table = element<QTableWidget>(w, "KindTable");
        QCOMPARE(table->rowCount(), 12);
        QCOMPARE(headerTexts(table),
                 (QStringList{"Operation", "Level", "Done", "Right first time (last 20)", "Grade"}));
        QCOMPARE(rowTexts(table, 0), (QStringList{"Addition (+)", "Level 1", "12", "100%", "Mastered"}));
        QCOMPARE(rowTexts(table, 4), (QStringList{"Subtraction (-)", "Level 2", "25", "75%", "Good"}));
        QCOMPARE(rowTexts(table, 11), (QStringList{"Division (:)", "Level 3", "3", "33%", "Keep practising"}));
        QCOMPARE(rowTexts(table, 8), (QStringList{"Multiplication (x)", "Level 3", "0", "", "Not started"}));

        QSet<QRgb> colours;
        for (int row : {0, 4, 11, 8}) {
            const QVariant colour = table->item(row, 4)->data(Qt::DecorationRole);
            QVERIFY(colour.canConvert<QColor>());
            colours << colour.value<QColor>().rgb();
        }
        QCOMPARE(colours.size(), 4);

        // No scroll bar hides a cell.
        QVERIFY(table->horizontalScrollBar()->maximum() == 0 && table->verticalScrollBar()->maximum() == 0);
        for (int c = 0; c < table->columnCount(); ++c)
            QVERIFY(table->columnViewportPosition(c) + table->columnWidth(c) <= table->viewport()->width());

        // A screen reader meets a table with its headers.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(table);
        QCOMPARE(iface->role(), QAccessible::Table);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Progress by kind of problem"));
        QAccessibleTableInterface *cells = iface->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), 12);
        QCOMPARE(cells->columnCount(), 5);
        QAccessibleInterface *grade = cells->cellAt(4, 4);
        QCOMPARE(grade->text(QAccessible::Name), QStringLiteral("Good"));
        const QList<QAccessibleInterface *> headers = grade->tableCellInterface()->columnHeaderCells();
        QCOMPARE(headers.size(), 1);
        // Qt makes a new header cell for each ask and keeps none: the test frees it.
        const QAccessible::Id header = QAccessible::registerAccessibleInterface(headers[0]);
        const QString headerName = headers[0]->text(QAccessible::Name);
        QAccessible::deleteAccessibleInterface(header);
        QCOMPARE(headerName, QStringLiteral("Grade"));
    }

    // The facts' grids: each fact's state by a colour and by a mark, a table
    // to a screen reader whose cells say the fact in words, its state and its
    // last answer's time; the line under each grid; and the fluency time,
    // kept in the file, by which the facts are judged.
    void factGrids()
    {
        auto answer = [&](int code, const char *question, bool right, double seconds, int times) {
            for (int i = 0; i < times; ++i) {
                AnswerRecord record = recordOf(code, Noon.addSecs(-600 + i), right, QString::fromLatin1(question));
                record.seconds = seconds;
                QVERIFY(store->add(record) >= 0);
            }
        };
        answer(7, "7 x 8 = ?", true, 1.5, 3);     // fluent
        answer(7, "6 x 9 = ?", true, 5.0, 2);     // known: right, but slowly
        answer(7, "3 x 4 = ?", false, 8.4, 1);    // learning
        answer(5, "13 - 5 = ?", true, 2.0, 1);    // learning, at level 2
        ProgressWindow &w = open();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *times = element<QTableWidget>(w, "MultiplicationFacts");
        QCOMPARE(times->rowCount(), 9);
        QCOMPARE(times->columnCount(), 9);
        QCOMPARE(times->verticalHeaderItem(6)->text(), QStringLiteral("7"));
        QCOMPARE(times->horizontalHeaderItem(7)->text(), QStringLiteral("8"));
        const QTableWidgetItem *fluent = times->item(6, 7);
        const QTableWidgetItem *known = times->item(5, 8);
        const QTableWidgetItem *learning = times->item(2, 3);
        const QTableWidgetItem *notSeen = times->item(0, 0);
        // A mark and a colour for each state, each different.
        QSet<QString> marks{fluent->text(), known->text(), learning->text(), notSeen->text()};
        QSet<QRgb> colours{fluent->background().color().rgb(), known->background().color().rgb(),
                           learning->background().color().rgb(), notSeen->background().color().rgb()};
        QCOMPARE(marks.size(), 4);
        QCOMPARE(colours.size(), 4);
        QCOMPARE(notSeen->text(), QString());
        QCOMPARE(element<QLabel>(w, "MultiplicationSummary")->text(), QStringLiteral("Fluent: 1 of 81 facts. Known: 2."));
        QCOMPARE(element<QLabel>(w, "SubtractionSummary")->text(), QStringLiteral("Fluent: 0 of 81 facts. Known: 0."));
        QCOMPARE(element<QLabel>(w, "AdditionSummary")->text(), QStringLiteral("Fluent: 0 of 81 facts. Known: 0."));

        // A screen reader meets a table of the facts, each cell in words.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(times);
        QCOMPARE(iface->role(), QAccessible::Table);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Facts of Multiplication (x)"));
        QAccessibleTableInterface *cells = iface->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->cellAt(6, 7)->text(QAccessible::Name), QStringLiteral("7 times 8: fluent, last answer 1.5 seconds"));
        QCOMPARE(cells->cellAt(5, 8)->text(QAccessible::Name), QStringLiteral("6 times 9: known, last answer 5.0 seconds"));
        QCOMPARE(cells->cellAt(2, 3)->text(QAccessible::Name), QStringLiteral("3 times 4: learning, last answer 8.4 seconds"));
        QCOMPARE(cells->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("1 times 1: not yet seen"));
        QAccessibleTableInterface *minus =
            QAccessible::queryAccessibleInterface(element<QTableWidget>(w, "SubtractionFacts"))->tableInterface();
        QCOMPARE(minus->cellAt(7, 4)->text(QAccessible::Name), QStringLiteral("13 minus 5: learning, last answer 2.0 seconds"));
        QVERIFY(!element<QLabel>(w, "FactLegend")->accessibleName().isEmpty());

        // Ten seconds to be fluent: 6 x 9 is fluent too, and the choice is kept.
        auto *fluency = element<QComboBox>(w, "FluencyTime");
        QCOMPARE(fluency->currentText(), QStringLiteral("3 seconds"));
        QCOMPARE(fluency->count(), 3);
        fluency->setCurrentIndex(2);
        emit fluency->activated(2);
        QCOMPARE(store->fluencyTime(0).seconds(), 10);
        QCOMPARE(element<QLabel>(w, "MultiplicationSummary")->text(), QStringLiteral("Fluent: 2 of 81 facts. Known: 2."));
        QCOMPARE(times->item(5, 8)->text(), times->item(6, 7)->text());
        delete window;
        ProgressWindow &again = open();
        QCOMPARE(element<QComboBox>(again, "FluencyTime")->currentText(), QStringLiteral("10 seconds"));
    }

    // Problems per day as bars and right first time as a line, for the 30
    // days that end today, with a summary in words.
    void chartOfTheLastThirtyDays()
    {
        save(2, Noon.addSecs(-3600), true, 2);     // today: 3, 2 right
        save(2, Noon.addSecs(-60), false);
        save(3, Noon.addDays(-2), true);           // 2 days ago: 1, right
        save(3, Noon.addDays(-40), true, 5);       // too long ago
        ProgressWindow &w = open();
        auto *view = element<QChartView>(w, "DayChart");
        const QList<QAbstractSeries *> series = view->chart()->series();
        QCOMPARE(series.size(), 2);
        auto *bars = qobject_cast<QBarSeries *>(series[0]);
        auto *line = qobject_cast<QLineSeries *>(series[1]);
        QVERIFY(bars && line);
        QBarSet *done = bars->barSets().value(0);
        QCOMPARE(done->count(), 30);
        for (int i = 0; i < 30; ++i)
            QCOMPARE(done->at(i), i == 29 ? 3.0 : i == 27 ? 1.0 : 0.0);
        QCOMPARE(line->count(), 2);
        QCOMPARE(line->at(0), QPointF(27, 100));
        QCOMPARE(line->at(1).x(), 29.0);
        QVERIFY(qAbs(line->at(1).y() - 200.0 / 3) < 1e-9);

        const QString summary = QStringLiteral("Problems in the last 30 days: 4. Days with practice: 2. "
                                               "Right first time: 75%.");
        QCOMPARE(element<QLabel>(w, "ChartSummary")->text(), summary);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Last 30 days"));
        QCOMPARE(iface->text(QAccessible::Description), summary);

        // A screen reader meets the chart as a table of the days, each with its figures.
        QCOMPARE(iface->role(), QAccessible::Table);
        QAccessibleTableInterface *days = iface->tableInterface();
        QVERIFY(days);
        QCOMPARE(days->rowCount(), 30);
        QCOMPARE(days->columnCount(), 3);
        QCOMPARE(iface->childCount(), 90);
        QStringList headers;
        for (int c = 0; c < 3; ++c)
            headers << days->columnDescription(c);
        QCOMPARE(headers, (QStringList{"Day", "Problems", "Right first time (%)"}));
        QStringList misplaced;   // cells that are not where a screen reader looks for them
        const QRect onScreen = view->rect().translated(view->mapToGlobal(QPoint(0, 0)));
        auto row = [&](int r) {
            QStringList texts;
            for (int c = 0; c < 3; ++c) {
                QAccessibleInterface *cell = days->cellAt(r, c);
                if (cell->role() != QAccessible::Cell || cell->tableCellInterface()->rowIndex() != r
                    || iface->indexOfChild(cell) != 3 * r + c || !onScreen.contains(cell->rect().center()))
                    misplaced << QStringLiteral("%1,%2").arg(r).arg(c);
                texts << cell->text(QAccessible::Name);
            }
            return texts;
        };
        QCOMPARE(row(29), (QStringList{QLocale().toString(Today, QLocale::LongFormat), "3", "67%"}));
        QCOMPARE(row(27), (QStringList{QLocale().toString(Today.addDays(-2), QLocale::LongFormat), "1", "100%"}));
        QCOMPARE(row(0), (QStringList{QLocale().toString(Today.addDays(-29), QLocale::LongFormat), "0", ""}));
        QVERIFY(days->cellAt(27, 0)->rect().right() < days->cellAt(29, 0)->rect().left());
        QCOMPARE(misplaced, QStringList());
    }

    void emptyChart()
    {
        ProgressWindow &w = open();
        QCOMPARE(element<QLabel>(w, "ChartSummary")->text(),
                 QStringLiteral("No problems were done in the last 30 days."));
        QVERIFY(!element<QLabel>(w, "Status")->isVisible());
    }

    // Every row into the file the user chose, exactly as the store gives them.
    void exportCsv()
    {
        save(7, Noon.addDays(-1), true, 3);
        save(10, Noon, false);
        ProgressWindow &w = open();
        const QString target = folder->filePath(QStringLiteral("mine.csv"));
        ModalAnswerer dialog = answerModal<QFileDialog>([&](QFileDialog *d) {
            QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(QFileInfo(d->selectedFiles().value(0)).fileName(), QStringLiteral("numora-progress.csv"));
            typeFileName(d, target);
        });
        element<QPushButton>(w, "ExportCsv")->click();
        QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
        QByteArray expected;
        QVERIFY(progressCsv(*store, -1, expected));
        QCOMPARE(expected.count("\r\n"), 5);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
        QCOMPARE(element<QLabel>(w, "Status")->text(), QStringLiteral("Exported to %1.").arg(target));
        // And heard.
        auto *announcer = w.findChild<Announcer *>();
        QVERIFY(announcer);
        QCOMPARE(announcer->lastText(), QStringLiteral("Exported to %1.").arg(target));
    }

    // Export CSV meets a page SQLite finds damaged: the error box says so, the
    // file goes aside, and the window shows the new file's figures.
    void exportMeetsDamage()
    {
        store.reset();
        QVERIFY(writeCorruptProgressFile(folder->path(), clock));
        store = std::make_unique<ProgressStore>(folder->path(), clock);
        ProgressWindow &w = open();
        auto *table = element<QTableWidget>(w, "KindTable");
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("2000"));
        ModalAnswerer dialog = answerModal<QFileDialog>([&](QFileDialog *d) {
            typeFileName(d, folder->filePath(QStringLiteral("damaged.csv")));
        });
        element<QPushButton>(w, "ExportCsv")->click();
        QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
        QCOMPARE(errors, QStringList{"Your progress cannot be read. The file is damaged."});
        errors.clear();
        QVERIFY(!QFile::exists(folder->filePath(QStringLiteral("damaged.csv"))));
        QCOMPARE(QDir(folder->path()).entryList({"progress.sqlite.damaged-????????" "-??????"}, QDir::Files).size(), 1);
        QTRY_COMPARE(table->item(0, 2)->text(), QStringLiteral("0"));
    }

    // A write that fails (the disk is full) leaves no file, says so, and claims nothing.
    void failedExportClaimsNothing()
    {
        save(7, Noon, true, 50);
        ProgressWindow &w = open();
        const QString target = folder->filePath(QStringLiteral("full.csv"));
        ModalAnswerer dialog = answerModal<QFileDialog>([&](QFileDialog *d) {
            typeFileName(d, target);
        });
        {
            FileSizeLimit full(100);
            QVERIFY(full.isSet());
            element<QPushButton>(w, "ExportCsv")->click();
        }
        QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(QStringLiteral("Unable to write to %1: ").arg(target)), qPrintable(errors[0]));
        errors.clear();
        QVERIFY(!QFile::exists(target));
        QVERIFY(!element<QLabel>(w, "Status")->isVisible());
    }

    void forget_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }

    // Asked first, with No as the default; Yes deletes every row.
    void forget()
    {
        QFETCH(bool, yes);
        save(1, Noon, true, 4);
        ProgressWindow &w = open();
        ModalAnswerer asked = answerModal<QMessageBox>([&](QMessageBox *box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Forget My Progress"));
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        element<QPushButton>(w, "ForgetProgress")->click();
        QVERIFY2(asked.ok(), qPrintable(asked.failure()));
        RawConnection raw(store->fileName());
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers")), yes ? QStringLiteral("0") : QStringLiteral("4"));
        auto *table = element<QTableWidget>(w, "KindTable");
        QCOMPARE(table->item(0, 2)->text(), yes ? QStringLiteral("0") : QStringLiteral("4"));
        QCOMPARE(table->item(0, 4)->text(), yes ? QStringLiteral("Not started") : QStringLiteral("Good"));
    }

    // Tab runs through every control, each named; Esc closes the window.
    void keyboard()
    {
        ProgressWindow &w = open();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QList<QWidget *> order{element<QWidget>(w, "KindTable"), element<QWidget>(w, "DayChart"),
                                     element<QWidget>(w, "ExportCsv"), element<QWidget>(w, "ForgetProgress"),
                                     element<QWidget>(w, "CloseButton"), element<QTabWidget>(w, "FactTabs")->tabBar(),
                                     element<QWidget>(w, "AdditionFacts"), element<QWidget>(w, "FluencyTime")};
        order[0]->setFocus();
        for (int i = 0; i < order.size(); ++i) {
            QCOMPARE(QApplication::focusWidget(), order[i]);
            QVERIFY2(!QAccessible::queryAccessibleInterface(order[i])->text(QAccessible::Name).isEmpty(),
                     qPrintable(order[i]->objectName()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), order[0]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(window.isNull());   // it frees itself
    }

    // A file that cannot be read: the kinds stand empty, the status line says
    // why, and nothing can be exported or forgotten.
    void unreadableFile()
    {
        QFile blocker(folder->filePath(QStringLiteral("Numora")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        store = std::make_unique<ProgressStore>(blocker.fileName(), clock);
        ProgressWindow &w = open();
        auto *status = element<QLabel>(w, "Status");
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QStringLiteral("Your progress cannot be read. The folder cannot be made."));
        QVERIFY(!element<QPushButton>(w, "ExportCsv")->isEnabled());
        QVERIFY(!element<QPushButton>(w, "ForgetProgress")->isEnabled());
        auto *table = element<QTableWidget>(w, "KindTable");
        for (int row = 0; row < 12; ++row)
            QCOMPARE(table->item(row, 4)->text(), QStringLiteral("Not started"));
    }

    // Once children are named: the child practising is shown first, named in
    // the caption; the child choice shows another child, or all children in
    // an overview; Export CSV and Forget act on the child shown.
    void children()
    {
        const qint64 anna = store->addChild(QStringLiteral("Anna"));
        const qint64 ben = store->addChild(QStringLiteral("Ben"));
        save(1, Noon.addSecs(-3600), true, 12);     // Anna: addition 1 mastered, today
        QVERIFY(store->setChild(ben));
        save(7, Noon.addDays(-2), false, 3);        // Ben: 3 of multiplication 1, none right first time, on Saturday
        QVERIFY(store->setChild(anna));
        ProgressWindow &w = open();
        QCOMPARE(w.windowTitle(), QStringLiteral("My Progress: Anna"));
        auto *choice = element<QComboBox>(w, "ChildChoice");
        QVERIFY(choice->isVisible());
        // Named for a screen reader, and labelled by its label, which on Linux
        // is how the choice is read with its current child.
        QCOMPARE(choice->accessibleName(), QStringLiteral("Child"));
        QStringList labels;
        for (const auto &[label, relation] :
             QAccessible::queryAccessibleInterface(choice)->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        QCOMPARE(labels, QStringList{"Child:"});
        QStringList items;
        for (int i = 0; i < choice->count(); ++i)
            items << choice->itemText(i);
        QCOMPARE(items, (QStringList{"Anna", "Ben", "All children"}));
        auto *kinds = element<QTableWidget>(w, "KindTable");
        QCOMPARE(kinds->item(0, 2)->text(), QStringLiteral("12"));
        QCOMPARE(kinds->item(6, 2)->text(), QStringLiteral("0"));

        choice->setCurrentIndex(1);
        emit choice->activated(1);
        QCOMPARE(w.windowTitle(), QStringLiteral("My Progress: Ben"));
        QCOMPARE(kinds->item(0, 2)->text(), QStringLiteral("0"));
        QCOMPARE(kinds->item(6, 2)->text(), QStringLiteral("3"));
        QCOMPARE(element<QLabel>(w, "ChartSummary")->text(),
                 QStringLiteral("Problems in the last 30 days: 3. Days with practice: 1. Right first time: 0%."));

        // Ben's rows alone, each with his name first.
        const QString target = folder->filePath(QStringLiteral("ben.csv"));
        ModalAnswerer dialog = answerModal<QFileDialog>([&](QFileDialog *d) { typeFileName(d, target); });
        element<QPushButton>(w, "ExportCsv")->click();
        QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 5);   // the header, three rows, and nothing after the last line's end
        QVERIFY(lines[0].startsWith("child,answered_at,"));
        for (int i = 1; i < 4; ++i)
            QVERIFY2(lines[i].startsWith("Ben,"), lines[i].constData());

        choice->setCurrentIndex(2);
        emit choice->activated(2);
        QCOMPARE(w.windowTitle(), QStringLiteral("My Progress: All children"));
        auto *overview = element<QTableWidget>(w, "ChildrenTable");
        QVERIFY(overview->isVisible());
        QVERIFY(!kinds->isVisible());
        QVERIFY(!element<QWidget>(w, "DayChart")->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(overview)->text(QAccessible::Name),
                 QStringLiteral("Progress of every child"));
        QCOMPARE(headerTexts(overview), (QStringList{"Child", "This week", "Last 30 days",
                                                     "Right first time (last 30 days)", "Kinds mastered",
                                                     "Last practised"}));
        QCOMPARE(overview->rowCount(), 2);
        // The week began on Sunday or on Monday, after Ben's answers.
        QCOMPARE(rowTexts(overview, 0), (QStringList{"Anna", "12", "12", "100%", "1 of 12",
                                                     QLocale().toString(Today, QLocale::ShortFormat)}));
        QCOMPARE(rowTexts(overview, 1), (QStringList{"Ben", "0", "3", "0%", "0 of 12",
                                                     QLocale().toString(Today.addDays(-2), QLocale::ShortFormat)}));
        QVERIFY(overview->verticalScrollBar()->maximum() == 0);
    }

    void forgetChildren_data()
    {
        QTest::addColumn<QString>("shown");       // "Ben" or "All children"
        QTest::addColumn<QStringList>("answers"); // to each question, in turn
        QTest::addColumn<int>("left");            // answers kept
        QTest::newRow("Ben, no") << "Ben" << QStringList{"no"} << 5;
        QTest::newRow("Ben, yes") << "Ben" << QStringList{"yes"} << 2;
        QTest::newRow("all children, yes, then no") << "All children" << QStringList{"yes", "no"} << 5;
        QTest::newRow("all children, yes, yes") << "All children" << QStringList{"yes", "yes"} << 0;
    }

    // Forget forgets the child shown, after a question that names the child;
    // all children after two questions. The names stay.
    void forgetChildren()
    {
        QFETCH(QString, shown);
        QFETCH(QStringList, answers);
        QFETCH(int, left);
        const qint64 anna = store->addChild(QStringLiteral("Anna"));
        const qint64 ben = store->addChild(QStringLiteral("Ben"));
        save(1, Noon, true, 2);
        QVERIFY(store->setChild(ben));
        save(2, Noon, true, 3);
        ProgressWindow &w = open();
        auto *choice = element<QComboBox>(w, "ChildChoice");
        const int index = choice->findText(shown);
        choice->setCurrentIndex(index);
        emit choice->activated(index);
        QStringList questions;
        ModalAnswerer asked = answerEveryModal<QMessageBox>([&](QMessageBox *box) {
            questions << box->text();
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            const bool yes = answers.value(questions.size() - 1) == QLatin1String("yes");
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        element<QPushButton>(w, "ForgetProgress")->click();
        QTRY_COMPARE(questions.size(), answers.size());
        asked.stop();
        if (shown == QLatin1String("Ben"))
            QCOMPARE(questions[0], QStringLiteral("Delete every answer that Numora has kept of Ben's practice? "
                                                  "This cannot be undone."));
        RawConnection raw(store->fileName());
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers")).toInt(), left);
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM children")), QStringLiteral("2"));
        QVERIFY(anna > 0);
    }
};

NUMORA_TEST_MAIN(TestProgressWindow)
#include "tst_progresswindow.moc"
