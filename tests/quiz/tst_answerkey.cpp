// SPDX-License-Identifier: GPL-3.0-or-later
// The answer key worked out from quiz texts as a teacher may leave them:
// untouched, with an operand or an option changed, with lines that no longer
// read, and with the right result twice. No window.
#include "practice/problems.h"
#include "quiz/answerkey.h"
#include "quiz/quiztext.h"

#include <QTest>

namespace {

// The generator's two-question example, as the preview holds it.
const QStringList Quiz{"1-) 7 + 2 = ?", "a)9  b)12  c)5  d)14", "", "2-) 16 - 7 = ?", "a)23  b)9  c)41  d)30"};

// Checks the answer key worked out from quiz text. Table rows give the quiz lines and the expected
// entries, answerKey builds the key, and keyTexts turns each AnswerKeyEntry into text such as "1-)
// a" so that whole keys compare as string lists. Other suites check isQuestionLine and
// questionResult one line at a time. A round trip draws 200 problems of every kind, writes them
// with questionLine and optionsLine, and expects the key's letters to match each problem's
// answerButton.
QStringList keyTexts(const QList<AnswerKeyEntry> &key)
{
    QStringList texts;
    for (const AnswerKeyEntry &entry : key)
        texts << keyEntryText(entry);
    return texts;
}

// The lines are taken by value, so the shared Quiz stays untouched and each row gets its own copy
// with one line replaced; index must lie inside the list.
QStringList edited(QStringList lines, int index, const QString &line)
{
    lines[index] = line;
    return lines;
}

} // namespace

class TestAnswerKey : public QObject
{
    Q_OBJECT
private slots:
    void key_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("key");

        // 7 + 2 = 9 sits on option a, and 16 - 7 = 9 sits on option b.
        QTest::newRow("untouched quiz") << Quiz << QStringList{"1-) a", "2-) b"};
        QTest::newRow("no text") << QStringList() << QStringList();
        // Without a "N-)" question line nothing is keyed, not even an options line.
        QTest::newRow("no question lines") << QStringList{"Name:", "a)1  b)2  c)3  d)4"} << QStringList();

        // The key follows the text: the result is worked out again from the operands.
        QTest::newRow("edited operand") << edited(Quiz, 0, "1-) 10 + 2 = ?") << QStringList{"1-) b", "2-) b"};
        // 8 + 2 = 10 matches none of 9, 12, 5 and 14, so the entry shows "?" rather than a guess.
        QTest::newRow("edited operand, no option fits") << edited(Quiz, 0, "1-) 8 + 2 = ?")
                                                        << QStringList{"1-) ?", "2-) b"};
        // 16 + 7 = 23 now matches option a.
        QTest::newRow("edited operator") << edited(Quiz, 3, "2-) 16 + 7 = ?") << QStringList{"1-) a", "2-) a"};
        QTest::newRow("edited option") << edited(Quiz, 1, "a)8  b)12  c)9  d)14") << QStringList{"1-) c", "2-) b"};
        QTest::newRow("right option removed") << edited(Quiz, 1, "a)8  b)12  c)5  d)14")
                                              << QStringList{"1-) ?", "2-) b"};
        // Two options hold 9, so the key cannot pick one and shows "?".
        QTest::newRow("right result twice") << edited(Quiz, 1, "a)9  b)12  c)9  d)14")
                                            << QStringList{"1-) ?", "2-) b"};
        // The entry keeps the question's own number, 17, not its position in the quiz.
        QTest::newRow("renumbered") << edited(Quiz, 3, "17-) 16 - 7 = ?") << QStringList{"1-) a", "17-) b"};
        // Spacing is ignored: 7 + 2 = 9 is read from "7+2=?" and found on b.
        QTest::newRow("blanks differ") << QStringList{"3-)7+2=?", " a)5   b)9 c)1  d)2 "} << QStringList{"3-) b"};

        // A question line that no longer reads as a problem still has its entry.
        QTest::newRow("operand is a word") << edited(Quiz, 0, "1-) seven + 2 = ?") << QStringList{"1-) ?", "2-) b"};
        // A line ending in "= 9" instead of "= ?" no longer reads as a problem.
        QTest::newRow("answer written in") << edited(Quiz, 0, "1-) 7 + 2 = 9") << QStringList{"1-) ?", "2-) b"};
        // Only +, -, x and : are understood as operators.
        QTest::newRow("unknown operator") << edited(Quiz, 0, "1-) 7 * 2 = ?") << QStringList{"1-) ?", "2-) b"};
        QTest::newRow("only the number left") << edited(Quiz, 0, "1-)") << QStringList{"1-) ?", "2-) b"};
        QTest::newRow("options line gone") << QStringList{"1-) 7 + 2 = ?", "", "2-) 16 - 7 = ?", "a)23  b)9  c)41  d)30"}
                                           << QStringList{"1-) ?", "2-) b"};
        QTest::newRow("last question without options") << QStringList{"1-) 7 + 2 = ?"} << QStringList{"1-) ?"};
        QTest::newRow("three options") << edited(Quiz, 1, "a)9  b)12  c)5") << QStringList{"1-) ?", "2-) b"};
        QTest::newRow("options out of order") << edited(Quiz, 1, "b)9  a)12  c)5  d)14")
                                              << QStringList{"1-) ?", "2-) b"};
        // "09" does not count as 9, so no option matches.
        QTest::newRow("option with a leading zero") << edited(Quiz, 1, "a)09  b)12  c)5  d)14")
                                                    << QStringList{"1-) ?", "2-) b"};
        // Without its number the line is not a question at all, so it gets no entry.
        QTest::newRow("question number removed") << edited(Quiz, 0, "7 + 2 = ?") << QStringList{"2-) b"};

        // Results beyond the quiz's arithmetic are never guessed.
        QTest::newRow("division by zero") << QStringList{"1-) 7 : 0 = ?", "a)0  b)7  c)1  d)2"}
                                          << QStringList{"1-) ?"};
        // 7 : 2 leaves a remainder, so there is no whole result to match.
        QTest::newRow("division with a remainder") << QStringList{"1-) 7 : 2 = ?", "a)3  b)4  c)1  d)2"}
                                                   << QStringList{"1-) ?"};
        // 99999 x 99999 = 9999800001 exceeds the qint32 maximum of 2147483647.
        QTest::newRow("product too large") << QStringList{"1-) 99999 x 99999 = ?", "a)1  b)2  c)3  d)9999800001"}
                                           << QStringList{"1-) ?"};
        QTest::newRow("operand too large") << QStringList{"1-) 9999999999 + 1 = ?", "a)1  b)2  c)3  d)10000000000"}
                                           << QStringList{"1-) ?"};
        // -2147483648 : -1 would be 2147483648, one past the qint32 maximum.
        QTest::newRow("smallest by minus one") << QStringList{"1-) -2147483648 : -1 = ?", "a)1  b)2  c)3  d)4"}
                                               << QStringList{"1-) ?"};
        // Negative results are matched too: 3 - 5 = -2 is option b.
        QTest::newRow("negative result") << QStringList{"1-) 3 - 5 = ?", "a)2  b)-2  c)8  d)0"}
                                         << QStringList{"1-) b"};
    }

    void key()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, key);
        QCOMPARE(keyTexts(answerKey(lines)), key);
    }

    void questionLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("question");
        QTest::newRow("question") << "12-) 45 : 9 = ?" << true;
        // A numbered line counts as a question even when it no longer holds a problem.
        QTest::newRow("no longer a problem") << "12-) forty-five" << true;
        QTest::newRow("options") << "a)5  b)12  c)7  d)9" << false;
        QTest::newRow("no number") << "-) 45 : 9 = ?" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("text with a number") << "12 apples" << false;
    }

    void questionLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, question);
        QCOMPARE(isQuestionLine(line), question);
    }

    // Every kind's problems as the generator writes them: the key names the
    // option that the practice problem put the right result on.
    void everyOperationAndLevel_data()
    {
        QTest::addColumn<int>("problemType");
        // Kind codes run from 1 to KindCount inclusive.
        for (int type = 1; type <= KindCount; ++type)
            QTest::newRow(qPrintable(QStringLiteral("ProblemType %1").arg(type))) << type;
    }

    void everyOperationAndLevel()
    {
        QFETCH(int, problemType);
        const ProblemKind kind = ProblemKind::fromCode(problemType);
        QStringList lines;
        QString expected;
        for (quint32 seed = 0; seed < 200; ++seed) {
            RandomSource random(seed * 7919u);
            const Problem problem = drawProblem(kind, random);
            QStringList captions;
            for (const qint32 answer : problem.answers)
                captions << QString::number(answer);
            // Questions are numbered 1 to 200, and a blank line follows each one, as in Quiz.
            lines << questionLine(seed + 1, kind, problem.number1, problem.number2) << optionsLine(captions)
                  << QString();
            // answerButton counts from 1, so 1 gives 'a' and 4 gives 'd'.
            expected += QLatin1Char(char('a' + problem.answerButton - 1));
        }
        QString letters;
        for (const AnswerKeyEntry &entry : answerKey(lines))
            letters += entry.letter;
        QCOMPARE(letters, expected);
        // Each letter turns up: the key is not one letter for all.
        for (const char letter : {'a', 'b', 'c', 'd'})
            QVERIFY(letters.contains(QLatin1Char(letter)));
    }

    void results_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("result");
        QTest::newRow("addition") << "1-) 45 + 9 = ?" << 54;
        QTest::newRow("subtraction") << "1-) 45 - 9 = ?" << 36;
        QTest::newRow("multiplication") << "1-) 45 x 9 = ?" << 405;
        QTest::newRow("division") << "1-) 45 : 9 = ?" << 5;
        // A leading minus belongs to the operand: -45 : 9 gives -5.
        QTest::newRow("negative operand") << "1-) -45 : 9 = ?" << -5;
    }

    void results()
    {
        QFETCH(QString, line);
        QFETCH(int, result);
        // questionResult returns an optional, so the expected value is wrapped in an engaged one.
        QCOMPARE(questionResult(line), std::optional<qint32>(result));
    }
};

// No QApplication is made, since these suites open no window.
QTEST_APPLESS_MAIN(TestAnswerKey)
#include "tst_answerkey.moc"
