// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz text format and the duplicate test, without any window.
#include "quiz/quiztext.h"

#include <QTest>

// Checks the plain-text quiz helpers with no window. stripNumber and trimmedOfControls run over
// data tables, while questionLine and optionsLine are compared with fixed lines. A QuizText built
// by append is then checked for its repeat test, its question count and its joined text. A
// question counts as a repeat when its text after the number matches one already appended.
class TestQuizText : public QObject
{
    Q_OBJECT
private slots:
    void stripNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("question line") << "12-) 45 : 9 = ?" << "-) 45 : 9 = ?";
        QTest::newRow("subtraction keeps its sign") << "3-) 5 - 3 = ?" << "-) 5 - 3 = ?";
        QTest::newRow("empty") << "" << "";
        // The expected results show that the first character is always dropped before a hyphen is
        // sought, so a leading hyphen never counts; with no later hyphen the result is empty.
        QTest::newRow("first character goes even if a hyphen") << "-5-x" << "-x";
        QTest::newRow("no hyphen after the first character") << "-abc" << "";
        QTest::newRow("no hyphen at all") << "abc" << "";
    }

    void stripNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, stripped);
        QCOMPARE(::stripNumber(text), stripped);
    }

    void lines()
    {
        // Division is written with ":" and multiplication with "x", after the number and "-) ".
        QCOMPARE(questionLine(7, ProblemKind(Operation::Division, 3), 45, 9), QStringLiteral("7-) 45 : 9 = ?"));
        QCOMPARE(questionLine(1188, ProblemKind(Operation::Multiplication, 3), 99, 99), QStringLiteral("1188-) 99 x 99 = ?"));
        // Options take the letters a) to d) in order, separated by two spaces.
        QCOMPARE(optionsLine({"5", "12", "7", "9"}), QStringLiteral("a)5  b)12  c)7  d)9"));
    }

    void trimming_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("line breaks and blanks") << "\r\n 1-) x\r\n\r\n" << "1-) x";
        // Tab, 0x01, 0x1f and the blank are trimmed from the ends, but the trailing 0x7f stays.
        QTest::newRow("every control code") << QString("\x01\t\x1f 1-) x\x7f") << QString("1-) x\x7f");
        QTest::newRow("only blanks") << " \r\n\t" << "";
        QTest::newRow("inner breaks stay") << "a\r\n\r\nb" << "a\r\n\r\nb";
    }

    void trimming()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(trimmedOfControls(text), trimmed);
    }

    void repeatsAreFoundWhateverTheirNumber()
    {
        QuizText quiz;
        QVERIFY(!quiz.contains(QStringLiteral("1-) 4 + 5 = ?")));
        quiz.append(QStringLiteral("1-) 4 + 5 = ?"), QStringLiteral("a)9  b)3  c)11  d)7"));
        QVERIFY(quiz.contains(QStringLiteral("5-) 4 + 5 = ?")));
        // The same operands in another order are a different question, so the whole problem text
        // must match.
        QVERIFY(!quiz.contains(QStringLiteral("2-) 5 + 4 = ?")));

        quiz.append(QStringLiteral("2-) 6 x 3 = ?"), QStringLiteral("a)18  b)3  c)11  d)7"));
        // A change of operator alone is enough to make a new question.
        QVERIFY(!quiz.contains(QStringLiteral("3-) 6 : 3 = ?")));
        QVERIFY(quiz.contains(QStringLiteral("3-) 6 x 3 = ?")));
        QCOMPARE(quiz.questionCount(), 2);
    }

    void textOfAQuiz()
    {
        QuizText quiz;
        QCOMPARE(quiz.text(), QString());
        quiz.append(QStringLiteral("1-) 7 + 2 = ?"), QStringLiteral("a)9  b)12  c)5  d)14"));
        // A question and its options are joined by CRLF, and questions are separated by a blank
        // line.
        QCOMPARE(quiz.text(), QStringLiteral("1-) 7 + 2 = ?\r\na)9  b)12  c)5  d)14"));
        quiz.append(QStringLiteral("2-) 16 - 7 = ?"), QStringLiteral("a)23  b)9  c)41  d)30"));
        QCOMPARE(quiz.text(), QStringLiteral("1-) 7 + 2 = ?\r\na)9  b)12  c)5  d)14\r\n\r\n"
                                             "2-) 16 - 7 = ?\r\na)23  b)9  c)41  d)30"));
    }
};

QTEST_APPLESS_MAIN(TestQuizText)
#include "tst_quiztext.moc"
