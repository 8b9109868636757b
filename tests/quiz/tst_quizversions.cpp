// SPDX-License-Identifier: GPL-3.0-or-later
// The versions of a quiz for a class: the same questions in another order,
// numbered from 1 again, each right answer's letter following its option to a
// letter of its own in every version, a question without a key left with its
// options as they are, and the same text giving the same versions. No window.
#include "practice/problems.h"
#include "quiz/answerkey.h"
#include "quiz/quiztext.h"
#include "quiz/quizversions.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// A quiz of the given number of questions, of every kind in turn.
QStringList quizLines(int questions)
{
    QuizText quiz;
    for (int i = 0; i < questions; ++i) {
        const ProblemKind kind = ProblemKind::fromCode(i % KindCount + 1);
        RandomSource random(quint32(i) * 2654435761u + 7);
        const Problem problem = drawProblem(kind, random);
        QStringList captions;
        for (const qint32 answer : problem.answers)
            captions << QString::number(answer);
        quiz.append(questionLine(i + 1, kind, problem.number1, problem.number2), optionsLine(captions));
    }
    return quiz.text().split(QStringLiteral("\r\n"));
}

// A question as it reads without its number: "7 + 2 = ?", with its options as a set.
struct Read {
    QString problem;
    QStringList options;   // sorted
    bool operator==(const Read &o) const { return problem == o.problem && options == o.options; }
};

QList<Read> questionsOf(const QStringList &lines)
{
    QList<Read> read;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!isQuestionLine(lines[i]))
            continue;
        QStringList options = i + 1 < lines.size() ? optionTexts(lines[i + 1]) : QStringList();
        options.sort();
        read << Read{lines[i].mid(lines[i].indexOf(QLatin1String("-)"))), options};
    }
    return read;
}

QStringList numbers(const QStringList &lines)
{
    QStringList found;
    for (const QString &line : lines)
        if (isQuestionLine(line))
            found << line.section(QLatin1String("-)"), 0, 0).trimmed();
    return found;
}

} // namespace

class TestQuizVersions : public QObject
{
    Q_OBJECT
private slots:
    // Each version holds the same questions and options, in another order,
    // numbered 1 onwards; its key is the key the text gives, and the right
    // answer of a question stands at another letter in every version.
    void versions_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("count");
        QTest::newRow("a class quiz, four versions") << quizLines(24) << 4;
        QTest::newRow("two versions") << quizLines(12) << 2;
        QTest::newRow("three questions, four versions") << quizLines(3) << 4;
        QStringList edited = quizLines(10);
        edited[3] = QStringLiteral("2-) seven + 2 = ?");    // a question the key cannot read
        edited[7] = QStringLiteral("a)1  b)1  c)1  d)1");   // no option holds the result once
        edited.prepend(QStringLiteral("Circle the answer."));
        QTest::newRow("edited: questions without a key, a line above") << edited << 4;
    }

    void versions()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, count);
        const QList<QuizVersion> versions = quizVersions(lines, count);
        QCOMPARE(versions.size(), count);
        QCOMPARE(versions[0].lines, lines);
        QCOMPARE(versions[0].key, answerKey(lines));

        QList<Read> original = questionsOf(lines);
        const QList<AnswerKeyEntry> keyA = answerKey(lines);
        auto sorted = [](QList<Read> reads) {
            std::sort(reads.begin(), reads.end(), [](const Read &a, const Read &b) { return a.problem < b.problem; });
            return reads;
        };
        QStringList expectedNumbers;
        for (qsizetype i = 1; i <= original.size(); ++i)
            expectedNumbers << QString::number(i);
        QSet<QStringList> orders{numbers(lines)};
        for (int v = 1; v < count; ++v) {
            const QuizVersion &version = versions[v];
            QCOMPARE(version.lines.size(), lines.size());
            QCOMPARE(sorted(questionsOf(version.lines)), sorted(original));
            QCOMPARE(numbers(version.lines), expectedNumbers);
            // The key is what the version's own text gives.
            QCOMPARE(version.key, answerKey(version.lines));
            // Lines that are no part of a question keep their place.
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (lines[i].isEmpty() || lines[i].startsWith(QLatin1String("Circle")))
                    QCOMPARE(version.lines[i], lines[i]);
            QStringList problems;
            for (const Read &read : questionsOf(version.lines))
                problems << read.problem;
            QVERIFY(!orders.contains(problems));
            orders.insert(problems);
        }
        // Every question's right answer: a letter of its own in each version;
        // a question without a key keeps its options line in every version.
        for (qsizetype q = 0; q < original.size(); ++q) {
            QSet<QChar> letters;
            for (int v = 0; v < count; ++v) {
                const QStringList &versionLines = versions[v].lines;
                qsizetype at = -1;
                for (qsizetype i = 0, seen = 0; i < versionLines.size(); ++i) {
                    if (!isQuestionLine(versionLines[i]))
                        continue;
                    const QString problem = versionLines[i].mid(versionLines[i].indexOf(QLatin1String("-)")));
                    if (problem == original[q].problem) {
                        at = seen;
                        break;
                    }
                    ++seen;
                }
                QVERIFY(at >= 0);
                const QChar letter = versions[v].key[at].letter;
                if (keyA[q].letter == u'?') {
                    QCOMPARE(letter, QChar(u'?'));
                    const qsizetype line = lines.indexOf(QRegularExpression(
                        QStringLiteral("^\\d+") + QRegularExpression::escape(original[q].problem) + QStringLiteral("$")));
                    const qsizetype versionLine = versionLines.indexOf(QRegularExpression(
                        QStringLiteral("^\\d+") + QRegularExpression::escape(original[q].problem) + QStringLiteral("$")));
                    QCOMPARE(versionLines[versionLine + 1], lines[line + 1]);
                } else {
                    QVERIFY(letter != u'?');
                    letters.insert(letter);
                }
            }
            if (keyA[q].letter != u'?')
                QCOMPARE(letters.size(), count);
        }
    }

    // The same text gives the same versions, whatever the number asked for;
    // another text gives others.
    void sameTextSameVersions()
    {
        const QStringList lines = quizLines(20);
        const QList<QuizVersion> four = quizVersions(lines, 4);
        const QList<QuizVersion> again = quizVersions(QStringList(lines), 4);
        const QList<QuizVersion> two = quizVersions(lines, 2);
        for (int v = 0; v < 4; ++v)
            QCOMPARE(again[v].lines, four[v].lines);
        QCOMPARE(two[1].lines, four[1].lines);
        QStringList other = lines;
        other[0] = QStringLiteral("1-) 1 + 1 = ?");
        QVERIFY(quizVersions(other, 2)[1].lines != four[1].lines);
    }

    // Texts too small to reorder, and counts outside 1 to 4.
    void edges_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("versions");
        QTest::newRow("no text") << QStringList() << 4 << 4;
        QTest::newRow("no questions") << QStringList{"Name:", ""} << 3 << 3;
        QTest::newRow("one question") << quizLines(1) << 4 << 4;
        QTest::newRow("question without options") << QStringList{"1-) 7 + 2 = ?", "2-) 3 + 3 = ?"} << 2 << 2;
        QTest::newRow("count 0") << quizLines(2) << 0 << 1;
        QTest::newRow("count 9") << quizLines(2) << 9 << 4;
    }

    void edges()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, count);
        QFETCH(int, versions);
        const QList<QuizVersion> made = quizVersions(lines, count);
        QCOMPARE(made.size(), versions);
        for (const QuizVersion &version : made) {
            QCOMPARE(version.lines.size(), lines.size());
            QCOMPARE(version.key.size(), answerKey(lines).size());
            QCOMPARE(version.key, answerKey(version.lines));
        }
    }

    void letters()
    {
        QCOMPARE(versionLetter(0), QStringLiteral("A"));
        QCOMPARE(versionLetter(3), QStringLiteral("D"));
    }
};

QTEST_APPLESS_MAIN(TestQuizVersions)
#include "tst_quizversions.moc"
