// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quizcounts.h"

#include "base/inifile.h"
#include "base/wholenumber.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>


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

bool canBeSaved(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (file.exists())
        return file.isReadable() && file.isWritable();
    return QFileInfo(file.absolutePath()).isWritable();
}

QString CountsFiles::toWrite() const
{
    if (user.isEmpty() || canBeSaved(program))
        return program;
    return user;
}

QString CountsFiles::toRead() const
{
    const QString written = toWrite();
    const QString other = written == program ? user : program;
    if (other.isEmpty())
        return written;
    const QFileInfo writtenInfo(written);
    const QFileInfo otherInfo(other);
    if (!otherInfo.exists())
        return written;
    if (!writtenInfo.exists())
        return other;
    return otherInfo.lastModified() > writtenInfo.lastModified() ? other : written;
}

CountsFiles countsFiles(const QString &programFolder)
{
    CountsFiles files;
    files.program = QDir(programFolder).filePath(QStringLiteral("quiz.ini"));
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!userFolder.isEmpty())
        files.user = QDir(userFolder).filePath(QStringLiteral("quiz.ini"));
    return files;
}

std::optional<CountTexts> loadCounts(const CountsFiles &files)
{
    return loadCounts(IniFile(files.toRead()));
}

void saveCounts(const CountsFiles &files, const CountTexts &texts)
{
    const QString fileName = files.toWrite();
    if (fileName == files.user && !QDir().mkpath(QFileInfo(fileName).absolutePath()))
        throw unableToWrite(fileName);
    IniFile ini(fileName);
    saveCounts(ini, texts);
}
