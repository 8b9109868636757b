// SPDX-License-Identifier: GPL-3.0-or-later
// The translations as a translator leaves them in translations/: every message
// translated with the glossary's words, and what the program puts in or acts
// on kept: the "%1" places (and "%n" in each plural form), one access key where the English has one, the
// "..." of an item that opens a window.
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The translated languages, as the build lists them ("de fr ...").
const QStringList Languages = QStringLiteral(NUMORA_LANGUAGES).split(QLatin1Char(' '));

struct Message
{
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

QString translationsFolder()
{
    return QStringLiteral(NUMORA_SOURCE_DIR "/translations/");
}

QList<Message> readTs(const QString &language)
{
    QFile file(translationsFolder() + QStringLiteral("numora_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message{context, {}, {}, false};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            // A message with plural forms holds one <numerusform> for each: each
            // is checked as a translation of its own.
            bool forms = false;
            while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != QLatin1String("translation")) {
                if (xml.atEnd())
                    break;
                if (xml.isCharacters() && !forms)
                    message.translation += xml.text();
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                    forms = true;
                    message.translation = xml.readElementText();
                    messages << message;
                }
            }
            if (!forms)
                messages << message;
        }
    }
    if (xml.hasError())
        qWarning("%s", qPrintable(xml.errorString()));
    return xml.hasError() ? QList<Message>{} : messages;
}

// The glossary's table of a language: English text -> the translation's words.
QHash<QString, QString> readGlossary(const QString &language)
{
    QFile file(translationsFolder() + QStringLiteral("glossary.md"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QHash<QString, QString> words;
    const QRegularExpression heading(QStringLiteral("^## .*\\((\\w+)\\)$"));
    const QRegularExpression row(QStringLiteral("^\\| [^|]+ \\| `(.*)` \\| `(.*)` \\|$"));
    bool inLanguage = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## ")))
            inLanguage = heading.match(line).captured(1) == language;
        const QRegularExpressionMatch match = row.match(line);
        if (inLanguage && match.hasMatch())
            words.insert(match.captured(1), match.captured(2).replace(QLatin1String("&#160;"), QString(QChar(0xA0))));
    }
    return words;
}

// The access keys' "&", not counting a written "&&".
int accessKeys(const QString &text)
{
    return QString(text).remove(QLatin1String("&&")).count(QLatin1Char('&'));
}

QStringList placeholders(const QString &text)
{
    QStringList found;
    for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("%[\\dn]")).globalMatch(text))
        found << m.captured();
    found.sort();
    return found;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyMessageTranslated_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : Languages)
            QTest::newRow(qPrintable(language)) << language;
    }

    // What the program puts in and what the keyboard reaches stay in every message.
    void everyMessageTranslated()
    {
        QFETCH(QString, language);
        const QList<Message> messages = readTs(language);
        QVERIFY2(!messages.isEmpty(), "no messages read");
        for (const Message &m : messages) {
            const QString where = m.context + QLatin1String(": ") + m.source;
            QVERIFY2(m.finished && !m.translation.isEmpty(), qPrintable(where + " is not translated"));
            QVERIFY2(placeholders(m.translation) == placeholders(m.source),
                     qPrintable(where + " -> " + m.translation + ": other %-places"));
            QVERIFY2(accessKeys(m.translation) == accessKeys(m.source),
                     qPrintable(where + " -> " + m.translation + ": other number of access keys"));
            if (m.source.endsWith(QLatin1String("...")))
                QVERIFY2(m.translation.endsWith(QLatin1String("...")),
                         qPrintable(where + " -> " + m.translation + ": the item opens a window"));
            const int key = m.translation.indexOf(QLatin1Char('&'));
            if (key >= 0)
                QVERIFY2(key + 1 < m.translation.size() && !m.translation[key + 1].isSpace(),
                         qPrintable(where + " -> " + m.translation + ": the access key marks no letter"));
        }
    }

    void glossaryWords_data()
    {
        everyMessageTranslated_data();
    }

    // The welcome pages name the menus and buttons in the glossary's words; the
    // program shows the same words.
    void glossaryWords()
    {
        QFETCH(QString, language);
        const QHash<QString, QString> glossary = readGlossary(language);
        QVERIFY2(glossary.size() >= 40, qPrintable(QStringLiteral("%1 glossary rows").arg(glossary.size())));
        const QList<Message> messages = readTs(language);
        QSet<QString> found;
        for (const Message &m : messages) {
            const auto word = glossary.constFind(m.source);
            if (word == glossary.cend())
                continue;
            QCOMPARE(m.translation, *word);
            found << m.source;
        }
        // Every glossary text is one of the program's texts.
        for (auto it = glossary.cbegin(); it != glossary.cend(); ++it)
            QVERIFY2(found.contains(it.key()), qPrintable(QLatin1String("no message for the glossary's ") + it.key()));
    }
};

QTEST_APPLESS_MAIN(TestTranslations)
#include "tst_translations.moc"
