#include "quiz/quizcounts.h"

#include "platform/inifile.h"
#include "platform/wholenumber.h"

CountTexts countsAtCreation()
{
    CountTexts texts;
    for (int i = 0; i < CountFieldCount; ++i)
        texts[i] = QString::number(CountKeys[i].valueAtCreation);
    return texts;
}

QString repairedCount(const QString &text)
{
    const std::optional<int> value = wholeNumber(text);
    if (!value || *value < 0)
        return QStringLiteral("0");
    if (*value > 99)
        return QStringLiteral("99");
    return text;
}

int countValue(const QString &text)
{
    return wholeNumber(text).value_or(0);
}

int totalOf(const CountTexts &texts)
{
    int total = 0;
    for (const QString &text : texts)
        total += countValue(text);
    return total;
}

QuizGenerator::Counts countsByKind(const CountTexts &texts)
{
    QuizGenerator::Counts counts{};
    for (int type = 1; type <= KindCount; ++type)
        counts[type - 1] = countValue(texts[CountFieldOfKind[type - 1]]);
    return counts;
}

std::optional<CountTexts> loadCounts(const IniFile &ini)
{
    auto read = [&ini](const CountKey &key) {
        return ini.readString(QLatin1String(key.section), QLatin1String(key.key), QString());
    };
    if (read(CountKeys[0]).isEmpty())
        return std::nullopt;
    CountTexts texts;
    for (int i = 0; i < CountFieldCount; ++i)
        texts[i] = read(CountKeys[i]);
    return texts;
}

void saveCounts(IniFile &ini, const CountTexts &texts)
{
    for (int i = 0; i < CountFieldCount; ++i)
        ini.writeString(QLatin1String(CountKeys[i].section), QLatin1String(CountKeys[i].key), texts[i]);
}
