// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quizcounts.h"

#include "base/inifile.h"
#include "base/wholenumber.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>


// Each field's text is its key's valueAtCreation in decimal, so the four Level2 fields start at
// "10" and the other eight at "0".
CountTexts countsAtCreation()
{
    CountTexts texts;
    for (int i = 0; i < CountFieldCount; ++i)
        texts[i] = QString::number(CountKeys[i].valueAtCreation);
    return texts;
}

QString repairedCount(const QString &text)
{
    // Only the range decides the result: "-3" and "abc" give "0" and "150" gives "99", while a
    // text in 0 .. 99 comes back unchanged rather than as its number.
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
    // A text that reads as no number adds 0, so {"10", "x", "5", and nine "0"} totals 15.
    int total = 0;
    for (const QString &text : texts)
        total += countValue(text);
    return total;
}

QuizGenerator::Counts countsByKind(const CountTexts &texts)
{
    QuizGenerator::Counts counts{};
    // Kind codes run by operation and fields by level; code 2 looks up CountFieldOfKind[1] = 4,
    // the Level2 Addition field.
    for (int type = 1; type <= KindCount; ++type)
        counts[type - 1] = countValue(texts[CountFieldOfKind[type - 1]]);
    return counts;
}

std::optional<CountTexts> countsFromIni(const QByteArray &content)
{
    auto read = [&content](const CountKey &key) {
        return iniRead(content, QLatin1String(key.section), QLatin1String(key.key), QString());
    };
    // Only the first key decides whether the file gives counts; once it is present, any other
    // missing key becomes an empty text, which countValue reads as 0.
    if (read(CountKeys[0]).isEmpty())
        return std::nullopt;
    CountTexts texts;
    for (int i = 0; i < CountFieldCount; ++i)
        texts[i] = read(CountKeys[i]);
    return texts;
}

std::optional<CountTexts> loadCounts(const IniFile &ini, FileStatus *status)
{
    const FileContent content = ini.read();
    // The status is reported even when the file is missing, before the content is parsed.
    if (status)
        *status = content.status;
    return countsFromIni(content.bytes);
}

SaveResult saveCounts(IniFile &ini, const CountTexts &texts)
{
    QList<IniEntry> entries;
    for (int i = 0; i < CountFieldCount; ++i)
        entries.append({QLatin1String(CountKeys[i].section), QLatin1String(CountKeys[i].key), texts[i]});
    return ini.writeStrings(entries);
}

bool canBeSaved(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (file.exists())
        return file.isReadable() && file.isWritable();
    // For a file not yet made, its folder must exist and be writable; a missing folder gives
    // false.
    return QFileInfo(file.absolutePath()).isWritable();
}

bool isSystemPrefixFolder(const QString &folder)
{
    const QString usr = QStringLiteral("/usr");
    // Matching "/usr/" rather than "/usr" keeps folders such as "/usrlocal" or "/usr2" out of the
    // prefix.
    return folder == usr || folder.startsWith(usr + u'/');
}

QString CountsFiles::toWrite() const
{
    if (systemInstall)
        return user;
    // Without a user config folder the program's file is chosen even when it cannot be saved.
    if (user.isEmpty() || canBeSaved(program))
        return program;
    return user;
}

QString CountsFiles::toRead() const
{
    const QString written = toWrite();
    // When the written file is the user's, the program's file is the fallback, except in a system
    // install; when both names are empty, the empty name is returned.
    const QString other = written == program ? user : (systemInstall ? QString() : program);
    if (!written.isEmpty() && QFileInfo::exists(written))
        return written;
    if (!other.isEmpty() && QFileInfo::exists(other))
        return other;
    return written;
}

CountsFiles countsFiles(const QString &programFolder)
{
    CountsFiles files;
    files.program = QDir(programFolder).filePath(QStringLiteral("quiz.ini"));
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!userFolder.isEmpty())
        files.user = QDir(userFolder).filePath(QStringLiteral("quiz.ini"));
    // /usr/bin/numora is a link; the program's own folder counts.
    const QString resolved = QFileInfo(programFolder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, so the cleaned path is tested
    // instead.
    files.systemInstall = isSystemPrefixFolder(resolved.isEmpty() ? QDir::cleanPath(programFolder) : resolved);
    return files;
}

std::optional<CountTexts> loadCounts(const CountsFiles &files, FileStatus *status)
{
    return loadCounts(IniFile(files.toRead()), status);
}

SaveResult saveCounts(const CountsFiles &files, const CountTexts &texts)
{
    const QString fileName = files.toWrite();
    if (fileName.isEmpty())
        return saveFailure(files.program, QStringLiteral("the user has no config folder"));
    // Only the user's folder is made; mkpath also succeeds when it already exists.
    if (fileName == files.user && !QDir().mkpath(QFileInfo(fileName).absolutePath()))
        return saveFailure(fileName, QStringLiteral("its folder cannot be made"));
    IniFile ini(fileName);
    return saveCounts(ini, texts);
}
