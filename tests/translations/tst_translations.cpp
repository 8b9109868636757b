// SPDX-License-Identifier: GPL-3.0-or-later
// The translations as a translator leaves them in translations/: every message
// translated with the glossary's words, and what the program puts in or acts
// on kept: the "%1" places (and "%n" in each plural form), one access key where the English has one, the
// "..." of an item that opens a window. A count takes the language's plural forms: as many as its
// grammar has, and never a bracketed ending such as "Aufgabe(n)".
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// The translated languages, as the build lists them ("de fr ...").
const QStringList Languages = QStringLiteral(NUMORA_LANGUAGES).split(QLatin1Char(' '));

struct Message
{
    QString context;
    QString source;
    QString translation;
    bool finished = false;
    int form = -1;    // the plural form this translation is, -1 for a message without plural forms
    int forms = 0;    // the number of plural forms the message holds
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
            message = Message{context, {}, {}, false, -1, 0};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            // A message with plural forms holds one <numerusform> for each: each
            // is checked as a translation of its own.
            QList<Message> forms;
            while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != QLatin1String("translation")) {
                if (xml.atEnd())
                    break;
                if (xml.isCharacters() && forms.isEmpty())
                    message.translation += xml.text();
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                    message.form = int(forms.size());
                    message.translation = xml.readElementText();
                    forms << message;
                }
            }
            if (forms.isEmpty())
                forms << message;
            for (Message &form : forms)
                form.forms = message.form + 1;
            messages << forms;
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

// The plural form that Qt's rules for a language choose for the number n, as
// lrelease writes them into the catalogue; -1 for a language without rules here.
int pluralForm(const QString &language, int n)
{
    if (language == QLatin1String("de") || language == QLatin1String("es"))
        return n == 1 ? 0 : 1;
    if (language == QLatin1String("fr"))
        return n <= 1 ? 0 : 1;   // "0 calcul", "1 calcul", "2 calculs"
    if (language == QLatin1String("tr"))
        return 0;                // the noun stays singular after a number: "40 soru"
    if (language == QLatin1String("ru")) {
        if (n % 10 == 1 && n % 100 != 11)
            return 0;            // 1, 21, 101: "пример"
        if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20))
            return 1;            // 2 to 4, 22 to 24: "примера"
        return 2;                // 0, 5 to 20, 25: "примеров"
    }
    return -1;
}

// The numbers the program counts (up to 1188 questions) that take each plural form.
QList<QList<int>> numbersOfForms(const QString &language)
{
    QList<QList<int>> numbers;
    for (int n = 0; n <= 1188; ++n) {
        const int form = pluralForm(language, n);
        if (form < 0)
            return {};
        if (form >= numbers.size())
            numbers.resize(form + 1);
        numbers[form] << n;
    }
    return numbers;
}

// A bracketed plural ending glued to a word: "Question(s)", "Aufgabe(n)", "operación(es)".
const QRegularExpression BracketedPlural(QStringLiteral("\\w\\(\\w{1,3}\\)"),
                                         QRegularExpression::UseUnicodePropertiesOption);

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
            // A plural form that only the number 1 takes may say the word for one
            // in place of "%n" ("eine Aufgabe").
            QStringList places = placeholders(m.source);
            if (m.form >= 0 && numbersOfForms(language).value(m.form) == QList<int>{1}
                && !m.translation.contains(QLatin1String("%n")))
                places.removeOne(QStringLiteral("%n"));
            QVERIFY2(placeholders(m.translation) == places,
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

    void pluralForms_data()
    {
        everyMessageTranslated_data();
    }

    // Every count in a text ("%n") is a message with plural forms, with as many
    // forms as the language's grammar: Russian three, Turkish one; and no text
    // leaves the plural to a bracket.
    void pluralForms()
    {
        QFETCH(QString, language);
        const QList<QList<int>> numbers = numbersOfForms(language);
        QVERIFY2(!numbers.isEmpty(), qPrintable(language + ": no plural rules known for the language"));
        const QList<Message> messages = readTs(language);
        QVERIFY2(!messages.isEmpty(), "no messages read");
        int plurals = 0;
        for (const Message &m : messages) {
            const QString where = m.context + QLatin1String(": ") + m.source;
            QVERIFY2(m.source.contains(QLatin1String("%n")) == (m.form >= 0),
                     qPrintable(where + ": a count takes plural forms, and only a count"));
            if (m.form >= 0)
                QVERIFY2(m.forms == numbers.size(),
                         qPrintable(where + QStringLiteral(": %1 plural forms, the language has %2")
                                               .arg(m.forms).arg(numbers.size())));
            if (m.form == 0)
                ++plurals;
            QVERIFY2(!m.translation.contains(BracketedPlural),
                     qPrintable(where + " -> " + m.translation + ": a plural in brackets"));
        }
        QVERIFY2(plurals > 0, qPrintable(QStringLiteral("%1 messages with plural forms").arg(plurals)));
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
            // A count's row gives each plural form in its own code span: "`a`, `b`".
            const QStringList forms = word->split(QLatin1String("`, `"));
            QCOMPARE(forms.size(), m.form >= 0 ? m.forms : 1);
            QCOMPARE(m.translation, forms.value(std::max(m.form, 0)));
            found << m.source;
        }
        // Every glossary text is one of the program's texts.
        for (auto it = glossary.cbegin(); it != glossary.cend(); ++it)
            QVERIFY2(found.contains(it.key()), qPrintable(QLatin1String("no message for the glossary's ") + it.key()));
    }
};

QTEST_APPLESS_MAIN(TestTranslations)
#include "tst_translations.moc"
