// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quizversions.h"

#include "quiz/quiztext.h"

#include <algorithm>
#include <numeric>

namespace {

// A small random source of our own, so that the same text draws the same
// versions with every compiler and library (std::shuffle does not promise it).
class VersionRandom
{
public:
    explicit VersionRandom(quint64 seed) : m_state(seed) {}

    // splitmix64
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 to n - 1 (n > 0); the bias of the modulo is far below anything a class sees.
    qsizetype below(qsizetype n) { return qsizetype(next() % quint64(n)); }

    template <typename T>
    void shuffle(QList<T> &items)
    {
        for (qsizetype i = items.size() - 1; i > 0; --i)
            std::swap(items[i], items[below(i + 1)]);
    }

private:
    quint64 m_state;
};

// FNV-1a over the text's characters and line ends.
quint64 seedOf(const QStringList &lines)
{
    quint64 hash = 0xCBF29CE484222325ull;
    const auto mix = [&hash](char16_t c) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    };
    for (const QString &line : lines) {
        for (const QChar c : line)
            mix(c.unicode());
        mix(u'\n');
    }
    return hash;
}

struct Question {
    qsizetype line = 0;           // the question line's index
    bool ownsNext = false;        // the line after it is its options line
    QChar letter;                 // its key in version A, '?' when the text does not tell
    QStringList options;          // the four option texts, when the key is known
};

QString renumbered(const QString &questionLine, qsizetype number)
{
    return QString::number(number) + questionLine.mid(questionLine.indexOf(QLatin1String("-)")));
}

} // namespace

QString versionLetter(int index)
{
    return QString(QChar(u'A' + index));
}

QList<QuizVersion> quizVersions(const QStringList &lines, int count)
{
    count = std::clamp(count, 1, MaxQuizVersions);
    const QList<AnswerKeyEntry> keyA = answerKey(lines);
    QList<Question> questions;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!isQuestionLine(lines[i]))
            continue;
        Question q;
        q.line = i;
        q.ownsNext = i + 1 < lines.size() && !isQuestionLine(lines[i + 1]);
        q.letter = keyA.value(questions.size()).letter;
        if (q.letter != u'?')
            q.options = optionTexts(lines[i + 1]);
        questions << q;
    }

    QList<QuizVersion> versions{{lines, keyA}};
    if (count == 1)
        return versions;

    // Every version after A is drawn, B first, from one stream seeded by the
    // text, so that the number asked for changes none of them.
    VersionRandom random(seedOf(lines));
    const qsizetype n = questions.size();

    // The order of the questions in each version: one that differs from the
    // orders before it, where the questions allow.
    QList<QList<qsizetype>> orders;
    QList<qsizetype> identity(n);
    std::iota(identity.begin(), identity.end(), 0);
    orders << identity;
    for (int v = 1; v < MaxQuizVersions; ++v) {
        QList<qsizetype> order = identity;
        for (int attempt = 0; attempt < 16; ++attempt) {
            random.shuffle(order);
            if (!orders.contains(order))
                break;
        }
        orders << order;
    }

    // Each question's right option takes another letter in every version: A's
    // letter, then the other three in a drawn order; the wrong options fill the
    // other places in a drawn order too.
    QList<QList<QStringList>> optionsOf(MaxQuizVersions, QList<QStringList>(n));
    QList<QList<QChar>> lettersOf(MaxQuizVersions, QList<QChar>(n));
    for (qsizetype q = 0; q < n; ++q) {
        const Question &question = questions[q];
        if (question.options.size() != 4)
            continue;
        const int right = question.letter.unicode() - u'a';
        QList<int> places;
        for (int place = 0; place < 4; ++place)
            if (place != right)
                places << place;
        random.shuffle(places);
        QStringList wrong = question.options;
        const QString rightText = wrong.takeAt(right);
        for (int v = 1; v < MaxQuizVersions; ++v) {
            QStringList shuffledWrong = wrong;
            random.shuffle(shuffledWrong);
            QStringList options;
            for (int place = 0, w = 0; place < 4; ++place)
                options << (place == places[v - 1] ? rightText : shuffledWrong[w++]);
            optionsOf[v][q] = options;
            lettersOf[v][q] = QChar(u'a' + places[v - 1]);
        }
    }

    for (int v = 1; v < count; ++v) {
        QuizVersion version;
        qsizetype slot = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (slot < n && questions[slot].line == i) {
                const qsizetype from = orders[v][slot];
                const Question &question = questions[from];
                const bool known = question.options.size() == 4;
                version.lines << renumbered(lines[question.line], slot + 1);
                if (question.ownsNext)
                    version.lines << (known ? optionsLine(optionsOf[v][from]) : lines[question.line + 1]);
                version.key << AnswerKeyEntry{QString::number(slot + 1), known ? lettersOf[v][from] : QChar(u'?')};
                if (questions[slot].ownsNext)
                    ++i;
                ++slot;
                continue;
            }
            version.lines << lines[i];
        }
        versions << version;
    }
    return versions;
}
