// SPDX-License-Identifier: GPL-3.0-or-later
// Every child their own record, in the progress store on temporary files:
// names (of any script, trimmed, unique whatever the case, not too long), the
// first child taking over the record kept before, a file of the version
// before brought up to date and taken over, renaming, removing (that child's
// answers alone), the child practising (asked for by name, made, or found
// again when another copy of the program removed it), each child's figures
// and the overview of all, the CSV with the names, and a child's record
// exported and read back (merged without duplicates, twice; foreign and newer
// files refused, changing nothing).
#include "progress/childname.h"
#include "progress/progresscsv.h"
#include "progress/progressstore.h"
#include "support/fakeclock.h"
#include "progressfixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Monday 2024-05-06 07:08:09.123 UTC.
const QDateTime Stamp(QDate(2024, 5, 6), QTime(7, 8, 9, 123), Qt::UTC);

// Every answer and child as a teacher's script reads them, for "nothing changed".
QStringList everything(const QString &fileName)
{
    // Opens the progress file directly, outside the store. Children and then answers are returned,
    // each row tagged 'child' or 'answer' and ordered by id or rowid. Two snapshots are therefore
    // equal only if no row was added, removed or changed.
    RawConnection raw(fileName);
    return raw.rows(QStringLiteral("SELECT 'child', id, name, created_at FROM children ORDER BY id"))
           + raw.rows(QStringLiteral("SELECT 'answer', rowid, * FROM answers ORDER BY rowid"));
}

// Gives the children's names in the order the store returns them. On a read failure it returns one
// entry, "unreadable: " plus the store's error, so a comparison against the expected names fails
// and shows why, instead of passing on an empty list.
QStringList namesOf(ProgressStore &store)
{
    QList<ChildInfo> children;
    QStringList names;
    if (!store.children(children))
        return {QStringLiteral("unreadable: ") + store.errorString()};
    for (const ChildInfo &child : children)
        names << child.name;
    return names;
}

// Adds up the answers done across all kinds for one child. Child 0 holds the answers of no named
// child. A result of -1 means the kinds could not be read, which a test can tell apart from a
// child with 0 answers.
int doneOf(ProgressStore &store, qint64 child)
{
    QList<KindProgress> kinds;
    if (!store.kinds(child, kinds))
        return -1;
    int done = 0;
    for (const KindProgress &kind : kinds)
        done += kind.done;
    return done;
}

} // namespace

// Each test builds its own store on a fresh temporary folder. The fake clock is fixed at Stamp, so
// created_at and answered_at values can be compared exactly.
class TestProgressChildren : public QObject
{
    Q_OBJECT
    FakeClock clock;
    // Replaced by init before each test, so every test starts with no progress file. Replacing the
    // pointer destroys the previous QTemporaryDir and, by its default, removes that folder.
    std::unique_ptr<QTemporaryDir> folder;

    // The file the store writes inside the folder. The tests open it themselves with RawConnection
    // to see what the store really wrote.
    QString fileName() const { return folder->filePath(QStringLiteral("progress.sqlite")); }

private slots:
    // Runs before every test, including each data row of a data-driven test, so rows never share a
    // file or a clock reading.
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        clock.setDateTime(Stamp);
    }

    // One row per name typed. An empty "stored" means the name must be refused with exactly the
    // text in "why".
    void names_data()
    {
        QTest::addColumn<QStringList>("kept");    // the names there before
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");      // empty: refused
        QTest::addColumn<QString>("why");
        const QStringList none;
        QTest::newRow("a name") << none << "Anna" << "Anna" << "";
        // Leading and trailing white space is cut, and the tab and newline inside collapse to one
        // space: "  Anna \t  Lena\n" becomes "Anna Lena".
        QTest::newRow("trimmed, one space between words") << none << "  Anna \t  Lena\n" << "Anna Lena" << "";
        QTest::newRow("Cyrillic") << none << "Светлана" << "Светлана" << "";
        QTest::newRow("Turkish") << none << "Ayşe Öztürk" << "Ayşe Öztürk" << "";
        QTest::newRow("Greek") << none << "Ελένη" << "Ελένη" << "";
        QTest::newRow("Chinese") << none << "李小龍" << "李小龍" << "";
        // Z, o, e and a combining diaeresis are stored composed as "Zoë", four characters.
        QTest::newRow("a letter and its mark, composed") << none << "Zoe\u0308" << "Zoë" << "";
        QTest::newRow("empty") << none << "" << "" << "Please type a name.";
        QTest::newRow("spaces only") << none << "   " << "" << "Please type a name.";
        QTest::newRow("40 letters") << none << QString(40, QLatin1Char('a')) << QString(40, QLatin1Char('a')) << "";
        // One over the limit is refused, not cut short.
        QTest::newRow("41 letters") << none << QString(41, QLatin1Char('a')) << "" << "A name has at most 40 characters.";
        // Forty Cyrillic letters with two spaces on each side are 44 characters typed. After
        // trimming they are 40, so the name is taken.
        QTest::newRow("40 letters after trimming") << none << "  " + QString(40, QChar(0x416)) + "  "
                                                   << QString(40, QChar(0x416)) << "";
        // 40 characters beyond the first plane, each two UTF-16 units.
        const QString emoji = QString::fromUcs4(U"\U0001F467");
        // Forty of these are 80 UTF-16 units, yet they are taken. The limit of 40 counts
        // characters, not units, so 41 of them (82 units) are refused.
        QTest::newRow("40 characters of two units each") << none << emoji.repeated(40) << emoji.repeated(40) << "";
        QTest::newRow("41 characters of two units each") << none << emoji.repeated(41) << ""
                                                         << "A name has at most 40 characters.";
        QTest::newRow("the same name") << QStringList{"Anna"} << "Anna" << "" << "There is already a child called Anna.";
        // The comparison ignores case, and the message repeats the name as typed, not the name
        // already kept.
        QTest::newRow("the same name, other case") << QStringList{"Anna"} << "aNNA" << ""
                                                   << "There is already a child called aNNA.";
        QTest::newRow("the same Cyrillic name, other case") << QStringList{"Светлана"} << "СВЕТЛАНА" << ""
                                                            << "There is already a child called СВЕТЛАНА.";
        QTest::newRow("the same Greek name, other case") << QStringList{"Ελένη"} << "ΕΛΈΝΗ" << ""
                                                         << "There is already a child called ΕΛΈΝΗ.";
        // The typed name is cleaned before it is compared and quoted: " anna  lena " is checked
        // and reported as "anna lena".
        QTest::newRow("the same name with spaces") << QStringList{"Anna Lena"} << " anna  lena " << ""
                                                   << "There is already a child called anna lena.";
        QTest::newRow("another name") << QStringList{"Anna"} << "Annabel" << "Annabel" << "";
    }

    // A name is taken cleaned, or refused with a clear reason, and then
    // nothing changes.
    void names()
    {
        QFETCH(QStringList, kept);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, why);
        // The store is opened explicitly here so that the kept names and the snapshot exist before
        // the name under test is added.
        ProgressStore store(folder->path(), clock);
        QVERIFY(store.open());
        for (const QString &name : kept)
            QVERIFY(store.addChild(name) > 0);
        // Snapshot taken after the kept names are in, so only the effect of the one addChild call
        // is compared.
        const QStringList before = everything(fileName());
        const qint64 id = store.addChild(typed);
        if (stored.isEmpty()) {
            // A refused name gives id -1 together with both a readable reason and a NameProblem
            // other than None.
            QCOMPARE(id, qint64(-1));
            QCOMPARE(store.errorString(), why);
            QVERIFY(store.nameProblem() != NameProblem::None);
            // A refusal must leave every child and answer row as it was.
            QCOMPARE(everything(fileName()), before);
        } else {
            QVERIFY2(id > 0, qPrintable(store.errorString()));
            QVERIFY(namesOf(store).contains(stored));
            RawConnection raw(fileName());
            // The cleaned form is what reaches the database, not the typed text.
            QCOMPARE(raw.value(QStringLiteral("SELECT name FROM children WHERE id = %1").arg(id)), stored);
            // created_at is the fake clock's time in the store's time format.
            QCOMPARE(raw.value(QStringLiteral("SELECT created_at FROM children WHERE id = %1").arg(id)),
                     storedTime(Stamp.toMSecsSinceEpoch()));
        }
    }

    // Sorted as the user's language sorts names, whatever their case.
    void sortedByName()
    {
        const QLocale before;
        // The expected order depends on the language, so it is fixed to UK English here.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // Restores the previous default locale when the test ends, even when a failed check
        // returns early.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        ProgressStore store(folder->path(), clock);
        // Added out of order and in mixed case, to show that the sorting comes from the store and
        // not from the order of adding.
        for (const char *name : {"ben", "Carla", "anna", "Émile", "Zoë"})
            QVERIFY(store.addChild(QString::fromUtf8(name)) > 0);
        // Case is ignored and the accented É sorts with E, between Carla and Zoë.
        QCOMPARE(namesOf(store), (QStringList{"anna", "ben", "Carla", "Émile", "Zoë"}));
    }

    // Until a child is named, the answers are the one record; the first child
    // named takes it over and practises; a second changes nothing of it.
    void firstChildTakesOver()
    {
        ProgressStore store(folder->path(), clock);
        QSignalSpy changed(&store, &ProgressStore::childChanged);
        // Five answers are given while no child exists yet; they belong to child 0.
        for (int i = 0; i < 5; ++i)
            QVERIFY(store.add(recordOf(1 + i, Stamp.addSecs(i), true)) > 0);
        // A child() of 0 with an empty name means no child is named. Giving answers then emits no
        // childChanged.
        QCOMPARE(store.child(), 0);
        QCOMPARE(store.childName(), QString());
        QCOMPARE(doneOf(store, 0), 5);
        QCOMPARE(changed.count(), 0);

        // Naming the first child makes her practise and moves child 0's answers and totals to her.
        // That gives one childChanged, leaves child 0 with nothing, and gives Anna 5.
        const qint64 anna = store.addChild(QStringLiteral("Anna"));
        QVERIFY(anna > 0);
        QCOMPARE(store.child(), anna);
        QCOMPARE(store.childName(), QStringLiteral("Anna"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(doneOf(store, anna), 5);
        QCOMPARE(doneOf(store, 0), 0);
        // A second child neither takes the practising place nor receives any of the earlier
        // answers.
        const qint64 ben = store.addChild(QStringLiteral("Ben"));
        QCOMPARE(store.child(), anna);
        QCOMPARE(doneOf(store, ben), 0);
        // The new answer goes to Anna, who still practises: 5 + 1 = 6.
        QVERIFY(store.add(recordOf(9, Stamp, true)) > 0);
        QCOMPARE(doneOf(store, anna), 6);
        RawConnection raw(fileName());
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers WHERE child = %1").arg(anna)), QStringLiteral("6"));
        // The kind totals of child 0 are moved as well, not only the answer rows.
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM kind_totals WHERE child = 0")), QStringLiteral("0"));
        // The README's query, as it is written there.
        QCOMPARE(raw.rows(QStringLiteral("SELECT name, count(*) FROM answers JOIN children ON children.id = answers.child"
                                         " GROUP BY name")),
                 QStringList{"Anna|6"});
    }

    // A file of the version before children, with rows: brought up to date
    // with nothing lost, and taken over by the first child named.
    void versionOneTakenOver()
    {
        // Forty rows in the old layout, one hour apart going back. For example, i = 5 gives
        // operation "-" (5 % 4 = 1), level 2 (5 / 4 % 3 + 1) and question "q5". Its first-try
        // value is 1 because 5 % 3 is not 0; every i divisible by 3 gets 0.
        QStringList rows;
        for (int i = 0; i < 40; ++i)
            rows << QStringLiteral("'%1', '%2', %3, 'q%4', 1, %5, 1, 2.5")
                        .arg(storedTime(Stamp.addSecs(-3600 * i).toMSecsSinceEpoch()))
                        .arg(QStringList{"+", "-", "x", ":"}[i % 4])
                        .arg(i / 4 % 3 + 1)
                        .arg(i)
                        .arg(i % 3 ? 1 : 0);
        // Writes a file in the layout from before children, which the store must upgrade when it
        // opens it.
        QVERIFY(writeVersionOneFile(fileName(), rows));
        // These columns exist in both layouts and leave out the child column, so the rows before
        // and after the upgrade can be compared directly.
        const QString columns = QStringLiteral("SELECT rowid, answered_at, operation, level, question, solved,"
                                               " first_try_right, tries, seconds FROM answers ORDER BY rowid");
        const QStringList before = RawConnection(fileName()).rows(columns);
        // Opening the store on the old file upgrades it in place.
        ProgressStore store(folder->path(), clock);
        QList<KindProgress> unnamed;
        // Kind figures of the unnamed record, read before any child takes them over.
        QVERIFY(store.kinds(0, unnamed));
        const qint64 anna = store.addChild(QStringLiteral("Anna"));
        QVERIFY(anna > 0);
        QList<KindProgress> hers;
        QVERIFY(store.kinds(anna, hers));
        // Anna's figures must equal those of the unnamed record, kind by kind.
        for (int k = 0; k < KindCount; ++k) {
            QCOMPARE(hers[k].done, unnamed[k].done);
            QCOMPARE(hers[k].recentRightFirstTime, unnamed[k].recentRightFirstTime);
        }
        RawConnection raw(fileName());
        // After the upgrade the file reports schema version 4.
        QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")), QStringLiteral("4"));
        // The upgrade keeps every old column value and rowid unchanged.
        QCOMPARE(raw.rows(columns), before);
        // Every one of the 40 old answers now belongs to Anna.
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers WHERE child = %1").arg(anna)), QStringLiteral("40"));
    }

    // Each child has facts and a fluency time of their own; the first child
    // named takes over those of the answers given before; a child removed
    // leaves no fluency time behind.
    void factsOfEachChild()
    {
        const Fact sevenEights(Operation::Multiplication, 7, 8);
        ProgressStore store(folder->path(), clock);
        AnswerRecord record;
        record.kind = ProblemKind::fromCode(7);
        record.question = QStringLiteral("7 x 8 = ?");
        record.solved = record.firstTryRight = true;
        record.tries = 1;
        record.seconds = 2;
        // Two answers one second apart, both right at the first try, given before any child is
        // named.
        for (int i = 0; i < 2; ++i) {
            record.answeredAt = Stamp.toMSecsSinceEpoch() + i * 1000;
            QVERIFY(store.add(record) > 0);
        }
        // The fluency time set for the unnamed record, child 0.
        QVERIFY(store.setFluencyTime(0, FluencyTime::ofSeconds(10)));
        const qint64 anna = store.addChild(QStringLiteral("Anna"));
        const qint64 ben = store.addChild(QStringLiteral("Ben"));
        QVERIFY(anna > 0 && ben > 0);
        // Anna, named first, takes over child 0's 10 seconds. Child 0 and Ben then read 3, the
        // value a child gets here when none is set for it.
        QCOMPARE(store.fluencyTime(anna).seconds(), 10);
        QCOMPARE(store.fluencyTime(0).seconds(), 3);
        QCOMPARE(store.fluencyTime(ben).seconds(), 3);
        // Setting Ben's time leaves Anna's 10 seconds untouched.
        QVERIFY(store.setFluencyTime(ben, FluencyTime::ofSeconds(6)));
        QCOMPARE(store.fluencyTime(anna).seconds(), 10);

        // Ben practises now, so the next answer is his, given five seconds later and wrong at the
        // first try.
        QVERIFY(store.setChild(ben));
        record.answeredAt += 5000;
        record.firstTryRight = false;
        QVERIFY(store.add(record) > 0);
        FactHistories hers, his;
        QVERIFY(store.factHistories(anna, hers));
        QVERIFY(store.factHistories(ben, his));
        // Anna has the two answers taken over, both right, and the fact is Fluent for her. Ben has
        // only his one wrong answer, and the fact is Learning.
        QCOMPARE(hers.of(sevenEights).size(), 2);
        QCOMPARE(hers.state(sevenEights, FluencyTime()), FactState::Fluent);
        QCOMPARE(his.of(sevenEights).size(), 1);
        QCOMPARE(his.state(sevenEights, FluencyTime()), FactState::Learning);

        // Removing Ben deletes his fluency time. Child 0's row was moved to Anna earlier, so one
        // row remains: Anna's 10 seconds.
        QVERIFY(store.removeChild(ben));
        QCOMPARE(RawConnection(fileName()).rows(QStringLiteral("SELECT child, seconds FROM fluency_times")),
                 QStringList{QStringLiteral("%1|10").arg(anna)});
    }

    void renames_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("why");   // empty: renamed
        QTest::newRow("a new name") << "Anna" << " Annika " << "";
        // Renaming a child to her own name in other case is allowed; only other children count as
        // duplicates.
        QTest::newRow("its own name in capitals") << "Anna" << "ANNA" << "";
        QTest::newRow("the other child's name") << "Anna" << "ben" << "There is already a child called ben.";
        // A name of spaces alone cleans to nothing and is refused.
        QTest::newRow("nothing") << "Anna" << " " << "Please type a name.";
    }

    void renames()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, why);
        ProgressStore store(folder->path(), clock);
        // Anna is added first, so she practises and the answer below is hers.
        const qint64 anna = store.addChild(from);
        QVERIFY(store.addChild(QStringLiteral("Ben")) > 0);
        QVERIFY(store.add(recordOf(3, Stamp, true)) > 0);
        // The spy starts after setup, so it counts only what the rename emits.
        QSignalSpy changed(&store, &ProgressStore::childChanged);
        const QStringList before = everything(fileName());
        const bool renamed = store.renameChild(anna, to);
        QCOMPARE(renamed, why.isEmpty());
        if (!renamed) {
            QCOMPARE(store.errorString(), why);
            QCOMPARE(everything(fileName()), before);
            QCOMPARE(changed.count(), 0);
            return;
        }
        QVERIFY(namesOf(store).contains(cleanChildName(to)));
        // Anna practises, so the practising name shown follows the rename, with one childChanged.
        QCOMPARE(store.childName(), cleanChildName(to));
        QCOMPARE(changed.count(), 1);
        // Renaming keeps the child's answer.
        QCOMPARE(doneOf(store, anna), 1);
    }

    // Removing a child deletes its answers and its name, and nothing of any
    // other child's; another child practises then.
    void removesOneChild()
    {
        ProgressStore store(folder->path(), clock);
        const qint64 anna = store.addChild(QStringLiteral("Anna"));
        const qint64 ben = store.addChild(QStringLiteral("Ben"));
        // Anna practises as the first child named; her three questions carry the text "Anna's" so
        // that it can be searched for in the files afterwards.
        for (int i = 0; i < 3; ++i)
            QVERIFY(store.add(recordOf(2, Stamp.addSecs(i), true, QStringLiteral("Anna's %1").arg(i))) > 0);
        QVERIFY(store.setChild(ben));
        for (int i = 0; i < 4; ++i)
            QVERIFY(store.add(recordOf(5, Stamp.addSecs(i), false)) > 0);
        QList<DayProgress> bensDays;
        // Ben's daily figures before the removal, to check that removing Anna leaves them alone.
        QVERIFY(store.days(ben, Stamp.toLocalTime().date(), 30, bensDays));
        QCOMPARE(store.answerCount(anna), 3);
        // Anna practises again, so removing her forces the store to choose another child.
        QVERIFY(store.setChild(anna));
        QSignalSpy changed(&store, &ProgressStore::childChanged);
        QSignalSpy forgotten(&store, &ProgressStore::forgotten);

        QVERIFY(store.removeChild(anna));
        QCOMPARE(forgotten.count(), 1);
        QCOMPARE(forgotten[0][0].toLongLong(), anna);
        // childChanged is awaited because it may come after removeChild has returned. The child
        // chosen is Ben, the only one left.
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(store.child(), ben);
        QCOMPARE(namesOf(store), QStringList{"Ben"});
        QCOMPARE(doneOf(store, ben), 4);
        QList<DayProgress> after;
        QVERIFY(store.days(ben, Stamp.toLocalTime().date(), 30, after));
        // Today's figure for Ben is the same as before the removal.
        QCOMPARE(after.last().done, bensDays.last().done);
        RawConnection raw(fileName());
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers")), QStringLiteral("4"));
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM kind_totals WHERE child = %1").arg(anna)), QStringLiteral("0"));
        // Anna's rows are gone from both total tables, not only from answers.
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM quarter_totals WHERE child = %1").arg(anna)), QStringLiteral("0"));
        // Reads every file in the folder, whatever its name, and fails if any still holds the text
        // of Anna's removed questions.
        for (const QString &file : QDir(folder->path()).entryList(QDir::Files)) {
            QFile f(folder->filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains("Anna's"), qPrintable(file));
        }
    }

    void childAskedFor_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("make");
        QTest::addColumn<QString>("practising");   // "" for none
        QTest::addColumn<QStringList>("names");
        // A name asked for in other case finds the child kept as "Ben".
        QTest::newRow("a child there, another case") << "ben" << false << "Ben" << QStringList{"Anna", "Ben"};
        // With no match and nothing to make, the first child by name practises, Anna, though Ben
        // was added first.
        QTest::newRow("no such child: the first by name") << "Carla" << false << "Anna" << QStringList{"Anna", "Ben"};
        // With make set, the asked name is cleaned from " Carla " to "Carla" and added.
        QTest::newRow("no such child, made") << " Carla " << true << "Carla" << QStringList{"Anna", "Ben", "Carla"};
    }

    // The child asked for (the remembered one, or one named on the command
    // line) practises as the file opens; its name shows before.
    void childAskedFor()
    {
        QFETCH(QString, asked);
        QFETCH(bool, make);
        QFETCH(QString, practising);
        QFETCH(QStringList, names);
        {
            // Creates the two children and closes this store at the end of the block, before the
            // store under test opens the same file.
            ProgressStore earlier(folder->path(), clock);
            QVERIFY(earlier.addChild(QStringLiteral("Ben")) > 0);
            QVERIFY(earlier.addChild(QStringLiteral("Anna")) > 0);
        }
        ProgressStore store(folder->path(), clock);
        QSignalSpy changed(&store, &ProgressStore::childChanged);
        // Only records the wish. The name shows cleaned at once, while the id stays -1 and no
        // database connection exists.
        store.chooseChild(asked, make);
        QCOMPARE(store.childName(), cleanChildName(asked));
        QCOMPARE(store.child(), qint64(-1));
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());   // nothing opened for it
        // The first answer opens the file, resolves the wish and saves the answer to the child
        // that resulted.
        QVERIFY(store.add(recordOf(4, Stamp, true)) > 0);
        QCOMPARE(store.childName(), practising);
        QCOMPARE(namesOf(store), names);
        RawConnection raw(fileName());
        // The only answer in the file belongs to the child now practising.
        QCOMPARE(raw.value(QStringLiteral("SELECT name FROM answers JOIN children ON children.id = answers.child")),
                 practising);
        // The second argument of the last childChanged is the name of the child that practises
        // now.
        QTRY_COMPARE(changed.last().value(1).toString(), practising);
    }

    // Another copy of the program removes the child practising here: the next
    // answer is the first child's by name, never an answer of no child.
    void childRemovedElsewhere()
    {
        ProgressStore store(folder->path(), clock);
        const qint64 anna = store.addChild(QStringLiteral("Anna"));
        const qint64 ben = store.addChild(QStringLiteral("Ben"));
        QVERIFY(store.setChild(ben));
        QVERIFY(store.add(recordOf(1, Stamp, true)) > 0);
        {
            // A second store on the same folder stands for another running copy. It removes Ben
            // and is closed at the end of the block.
            ProgressStore other(folder->path(), clock);
            QVERIFY(other.removeChild(ben));
        }
        QSignalSpy changed(&store, &ProgressStore::childChanged);
        // The store here still thinks Ben practises. The answer must go to Anna, the first by
        // name, and be announced with childChanged.
        QVERIFY(store.add(recordOf(2, Stamp, true)) > 0);
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(store.child(), anna);
        RawConnection raw(fileName());
        // Ben's earlier answer was removed with him, so the one row left is the new answer, saved
        // to Anna.
        QCOMPARE(raw.rows(QStringLiteral("SELECT child FROM answers")), QStringList{QString::number(anna)});
    }

    // Each child's figures are theirs; the overview has a line per child.
    void figuresOfEachChild()
    {
        const TimeZone inZone("Europe/Berlin");
        ProgressStore store(folder->path(), clock);
        const qint64 anna = store.addChild(QStringLiteral("Anna"));
        const qint64 ben = store.addChild(QStringLiteral("Ben"));
        const qint64 carla = store.addChild(QStringLiteral("Carla"));
        // Anna: addition level 1 mastered (12 of 12) today, and 2 wrong ones of
        // subtraction level 1 ten days ago; Ben: 3 answers, 2 right, forty days
        // ago (before the last 30 days); Carla: none.
        for (int i = 0; i < 12; ++i)
            QVERIFY(store.add(recordOf(1, Stamp.addSecs(i), true)) > 0);
        for (int i = 0; i < 2; ++i)
            QVERIFY(store.add(recordOf(4, Stamp.addDays(-10).addSecs(i), false)) > 0);
        QVERIFY(store.setChild(ben));
        for (int i = 0; i < 3; ++i)
            QVERIFY(store.add(recordOf(7, Stamp.addDays(-40).addSecs(i), i != 0)) > 0);
        const QDate today = Stamp.toLocalTime().date();

        QList<KindProgress> kinds;
        QVERIFY(store.kinds(anna, kinds));
        // The kinds list is indexed by code minus one: code 1 at 0, code 4 at 3, code 7 at 6.
        QCOMPARE(kinds[0].done, 12);
        QCOMPARE(kinds[0].grade(), Grade::Mastered);
        QCOMPARE(kinds[3].done, 2);
        QCOMPARE(kinds[6].done, 0);
        QVERIFY(store.kinds(ben, kinds));
        QCOMPARE(kinds[0].done, 0);
        QCOMPARE(kinds[6].done, 3);
        QCOMPARE(kinds[6].recentRightFirstTime, 2);
        QList<DayProgress> days;
        // Thirty days ending today: the last entry is today and entry 19 is ten days back (29 -
        // 10).
        QVERIFY(store.days(anna, today, 30, days));
        QCOMPARE(days.last().done, 12);
        QCOMPARE(days[19].done, 2);
        // Ben's answers fall before the 30-day window, so every day there reads 0.
        QVERIFY(store.days(ben, today, 30, days));
        for (const DayProgress &day : days)
            QCOMPARE(day.done, 0);

        QList<ChildOverview> lines;
        // The week starts on Monday. Stamp is a Monday, so dayOfWeek() is 1 and the week begins
        // today.
        QVERIFY(store.overview(today, 30, today.addDays(-(today.dayOfWeek() - 1)), lines));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].child, (ChildInfo{anna, QStringLiteral("Anna")}));
        QCOMPARE(lines[0].thisWeek, 12);   // Monday: the week began today
        // 12 today plus 2 ten days ago make 14, with 12 right at the first try. 12 / 14 is 85.7 %,
        // given as 86.
        QCOMPARE(lines[0].lastDays, 14);
        QCOMPARE(lines[0].lastDaysRightFirstTime, 12);
        QCOMPARE(lines[0].percent(), 86);
        QCOMPARE(lines[0].kindsMastered, 1);
        QCOMPARE(lines[0].lastPractised, today);
        QCOMPARE(lines[1].child.id, ben);
        QCOMPARE(lines[1].thisWeek, 0);
        QCOMPARE(lines[1].lastDays, 0);
        QCOMPARE(lines[1].kindsMastered, 0);
        // The last day practised is kept even when it lies outside the window.
        QCOMPARE(lines[1].lastPractised, today.addDays(-40));
        QCOMPARE(lines[2].child.id, carla);
        // A child with no answers has an invalid last practised date.
        QVERIFY(!lines[2].lastPractised.isValid());
    }

    // The CSV names the child first, once children are named; a child's
    // export holds that child's rows alone, forgetting a child forgets them.
    void csvAndForgettingOfAChild()
    {
        ProgressStore store(folder->path(), clock);
        QVERIFY(store.add(recordOf(1, Stamp, true, QStringLiteral("1 + 1 = ?"))) > 0);
        QByteArray csv;
        // Before any child is named, the CSV has no child column.
        QVERIFY(progressCsv(store, -1, csv));
        QVERIFY(csv.startsWith("answered_at,operation,"));
        // A name with a comma, to check that CSV quoting is applied to it.
        const qint64 anna = store.addChild(QStringLiteral("Anna, the first"));
        const qint64 ben = store.addChild(QStringLiteral("Ben"));
        QVERIFY(store.setChild(ben));
        QVERIFY(store.add(recordOf(2, Stamp.addSecs(1), false, QStringLiteral("1 + 2 = ?"))) > 0);
        {
            // An answer inserted without a child, as a script might write it. The CSV lists it
            // with an empty child field.
            RawConnection script(fileName());
            script.rows(QStringLiteral("INSERT INTO answers (answered_at, operation, level, question, solved,"
                                       " first_try_right, tries, seconds) VALUES ('2024-05-06T08:00:00.000Z', '-', 1,"
                                       " 'no one''s', 1, 1, 1, 1.0)"));
        }
        QVERIFY(progressCsv(store, -1, csv));
        // The rows from before naming now show Anna's name, since she took them over.
        QCOMPARE(csv, QByteArray("child,answered_at,operation,level,question,solved,first_try_right,tries,seconds\r\n"
                                 "\"Anna, the first\",2024-05-06T07:08:09.123Z,+,1,1 + 1 = ?,1,1,1,1.500\r\n"
                                 "Ben,2024-05-06T07:08:10.123Z,+,2,1 + 2 = ?,1,0,2,1.500\r\n"
                                 ",2024-05-06T08:00:00.000Z,-,1,no one's,1,1,1,1.000\r\n"));
        // Giving Ben's id limits the export to his rows, still with the child column.
        QVERIFY(progressCsv(store, ben, csv));
        QCOMPARE(csv, QByteArray("child,answered_at,operation,level,question,solved,first_try_right,tries,seconds\r\n"
                                 "Ben,2024-05-06T07:08:10.123Z,+,2,1 + 2 = ?,1,0,2,1.500\r\n"));

        QSignalSpy forgotten(&store, &ProgressStore::forgotten);
        // Forgetting Ben deletes his answers but keeps his name; forgetAll deletes every answer
        // and keeps both names.
        QVERIFY(store.forget(ben));
        QCOMPARE(forgotten[0][0].toLongLong(), ben);
        QCOMPARE(doneOf(store, ben), 0);
        QCOMPARE(doneOf(store, anna), 1);
        QCOMPARE(namesOf(store), (QStringList{"Anna, the first", "Ben"}));
        QVERIFY(store.forgetAll());
        QCOMPARE(RawConnection(fileName()).value(QStringLiteral("SELECT count(*) FROM answers")), QStringLiteral("0"));
        QCOMPARE(namesOf(store), (QStringList{"Anna, the first", "Ben"}));
    }

    // A child's record goes to another computer and back: the first time it
    // adds the child with every answer, then merges, each answer once, also
    // when read twice; a record of a child kept there merges into that child.
    void recordBetweenComputers()
    {
        QTemporaryDir school;
        ProgressStore home(folder->path(), clock);
        const qint64 anna = home.addChild(QStringLiteral("Anna"));
        QVERIFY(home.addChild(QStringLiteral("Ben")) > 0);
        for (int i = 0; i < 5; ++i)
            QVERIFY(home.add(recordOf(1 + i, Stamp.addSecs(i), i % 2, QStringLiteral("home %1").arg(i))) > 0);
        QByteArray record;
        QVERIFY(home.childRecord(anna, record));
        {
            // The record written to a file is an SQLite database with the child-record mark, Anna
            // alone and her five answers.
            QTemporaryDir check;
            QFile file(check.filePath(QStringLiteral("Anna.numora-child")));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(record) == record.size());
            file.close();
            RawConnection raw(file.fileName());
            QCOMPARE(raw.value(QStringLiteral("PRAGMA application_id")), QString::number(ProgressStore::ChildRecordMark));
            QCOMPARE(raw.rows(QStringLiteral("SELECT name FROM children")), QStringList{"Anna"});
            QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers")), QStringLiteral("5"));
        }

        ProgressStore away(school.path(), clock);
        // The school already has one answer of no named child.
        QVERIFY(away.add(recordOf(6, Stamp, true, QStringLiteral("a school answer before names"))) > 0);
        ChildImport done;
        QVERIFY2(away.importChild(record, done), qPrintable(away.errorString()));
        QVERIFY(done.added);
        QCOMPARE(done.child.name, QStringLiteral("Anna"));
        QCOMPARE(done.answers, 5);
        QCOMPARE(done.known, 0);
        QCOMPARE(away.childName(), QStringLiteral("Anna"));
        // Importing adds Anna as the school's first child, so she also takes over the school's
        // earlier answer: 5 + 1 = 6.
        QCOMPARE(doneOf(away, done.child.id), 6);   // she took over the school's record too
        // Reading the same record again adds nothing and recognises all 5 answers as already
        // known.
        QVERIFY(away.importChild(record, done));
        QVERIFY(!done.added);
        QCOMPARE(done.answers, 0);
        QCOMPARE(done.known, 5);
        QCOMPARE(doneOf(away, done.child.id), 6);
        // Practice at school, then the record comes home: only the new answers are new.
        QVERIFY(away.add(recordOf(7, Stamp.addDays(1), true, QStringLiteral("at school"))) > 0);
        QByteArray back;
        // The school's record of Anna now holds 7 answers: the 5 from home, the earlier school
        // answer and the new one.
        QVERIFY(away.childRecord(done.child.id, back));
        for (int round = 0; round < 2; ++round) {
            ChildImport returned;
            QVERIFY(home.importChild(back, returned));
            QCOMPARE(returned.child.id, anna);
            // The first return brings the 2 answers home did not have and knows 5. The second
            // brings 0 and knows all 7.
            QCOMPARE(returned.answers, round == 0 ? 2 : 0);
            QCOMPARE(returned.known, round == 0 ? 5 : 7);
        }
        QCOMPARE(doneOf(home, anna), 7);
        RawConnection raw(fileName());
        // Seven distinct answer times with questions remain at home, which matches the 7 answers
        // counted for Anna.
        QCOMPARE(raw.value(QStringLiteral("SELECT count(DISTINCT answered_at || question) FROM answers")),
                 QStringLiteral("7"));
    }

    void foreignRecordRefused_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("why");
        const QString notARecord = QStringLiteral("This file is not a child's record from Numora.");
        QTest::newRow("text") << "text" << notARecord;
        QTest::newRow("nothing") << "empty" << notARecord;
        QTest::newRow("a progress file") << "progress file" << notARecord;
        QTest::newRow("an SQLite file of another program") << "other" << notARecord;
        // Only a record of exactly one child is read.
        QTest::newRow("a record of two children") << "two children" << notARecord;
        // A newer record version has its own message. Every other case gets the same "not a
        // record" text.
        QTest::newRow("a record of a newer version") << "newer" << "This record was made by a newer version of Numora.";
        QTest::newRow("a record cut short") << "cut" << notARecord;
    }

    // Anything but a child's record this version can read is refused, in
    // words, and changes nothing.
    void foreignRecordRefused()
    {
        QFETCH(QString, what);
        QFETCH(QString, why);
        ProgressStore store(folder->path(), clock);
        QVERIFY(store.addChild(QStringLiteral("Anna")) > 0);
        QVERIFY(store.add(recordOf(1, Stamp, true)) > 0);
        QByteArray bytes;
        QTemporaryDir work;
        const QString file = work.filePath(QStringLiteral("record"));
        // Reads the work file back, giving empty bytes if it cannot be opened.
        auto fileBytes = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        if (what == QLatin1String("text")) {
            bytes = "Anna's homework\n";
        } else if (what == QLatin1String("progress file")) {
            QFile f(fileName());
            QVERIFY(f.open(QIODevice::ReadOnly));
            bytes = f.readAll();
        } else if (what == QLatin1String("other")) {
            {
                // An SQLite file with tables of the expected names, made without the store.
                RawConnection raw(file);
                raw.rows(QStringLiteral("CREATE TABLE children (id, name, created_at)"));
                raw.rows(QStringLiteral("CREATE TABLE answers (answered_at)"));
            }
            bytes = fileBytes();
        } else if (what != QLatin1String("empty")) {
            // The remaining cases start from a real record of Anna and then damage it.
            QVERIFY(store.childRecord(store.child(), bytes));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
            f.close();
            {
                RawConnection raw(file);
                if (what == QLatin1String("two children"))
                    raw.rows(QStringLiteral("INSERT INTO children VALUES (2, 'Ben', '2024-05-06T07:08:09.123Z')"));
                if (what == QLatin1String("newer"))
                    raw.rows(QStringLiteral("PRAGMA user_version = %1").arg(ProgressStore::ChildRecordVersion + 1));
            }
            bytes = fileBytes();
            // Cuts the bytes to half their length.
            if (what == QLatin1String("cut"))
                bytes.truncate(bytes.size() / 2);
        }
        const QStringList before = everything(fileName());
        ChildImport done;
        // Every refusal gives a reason in words and leaves all rows unchanged.
        QVERIFY(!store.importChild(bytes, done));
        QCOMPARE(store.errorString(), why);
        QCOMPARE(everything(fileName()), before);
    }
};

// Runs the tests with QCoreApplication, without widgets.
QTEST_GUILESS_MAIN(TestProgressChildren)
#include "tst_progresschildren.moc"
