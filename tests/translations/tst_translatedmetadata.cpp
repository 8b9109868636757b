// SPDX-License-Identifier: GPL-3.0-or-later
// Where users meet Numora before starting it, in every language: the desktop
// entry that menus show and search, the AppStream metainfo that software
// centres show, and the manual pages. Every text of them has all the
// translations, in the glossary's words; the metainfo names each translation
// with how much of it is done, and each manual page has the English one's
// sections, variables and files.
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The translated languages, as the build lists them ("de fr ...").
const QStringList Languages = QStringLiteral(NUMORA_LANGUAGES).split(QLatin1Char(' '));

// The desktop entry's keys that menus show or search; every other key holds no text.
const QStringList TranslatedKeys{"Name", "GenericName", "Comment", "Keywords"};

// The metainfo's elements that software centres show.
const QStringList TranslatedElements{"name", "summary", "p", "caption"};

QString sourceFile(const QString &name)
{
    return QStringLiteral(NUMORA_SOURCE_DIR "/") + name;
}

QString buildFile(const QString &name)
{
    return QStringLiteral(NUMORA_BUILD_DIR "/") + name;
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

using Words = QHash<QString, QString>;   // language ("en" too) -> text

// A table of the glossary, by the first column ("Where"): from the section
// with this heading, whose header names each column's language as "(xx)".
QHash<QString, Words> readGlossarySection(const QString &heading)
{
    QHash<QString, Words> rows;
    QStringList columns;
    bool inSection = false;
    const QRegularExpression code(QStringLiteral("\\((\\w+)\\)\\s*$"));
    const QString text = readText(sourceFile(QStringLiteral("translations/glossary.md")));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## ")))
            inSection = line.mid(3).trimmed() == heading;
        if (!inSection || !line.startsWith(QLatin1Char('|')) || line.startsWith(QLatin1String("|---")))
            continue;
        QStringList cells = line.split(QLatin1Char('|'));
        cells = cells.mid(1, cells.size() - 2);
        if (columns.isEmpty()) {
            for (const QString &cell : cells)
                columns << code.match(cell).captured(1);
            continue;
        }
        Words words;
        for (int i = 1; i < cells.size() && i < columns.size(); ++i) {
            QString cell = cells[i].trimmed();
            if (cell.startsWith(QLatin1Char('`')) && cell.endsWith(QLatin1Char('`')))
                cell = cell.mid(1, cell.size() - 2);
            words.insert(columns[i], cell);
        }
        rows.insert(cells[0].trimmed(), words);
    }
    return rows;
}

// The menus' and buttons' words of one language's table in the glossary
// (English text -> translation).
Words readProgramWords(const QString &language)
{
    Words words;
    const QRegularExpression heading(QStringLiteral("^## .*\\((\\w+)\\)$"));
    const QRegularExpression row(QStringLiteral("^\\| [^|]+ \\| `(.*)` \\| `(.*)` \\|$"));
    bool inLanguage = false;
    const QString text = readText(sourceFile(QStringLiteral("translations/glossary.md")));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## ")))
            inLanguage = heading.match(line).captured(1) == language;
        const QRegularExpressionMatch match = row.match(line);
        if (inLanguage && match.hasMatch())
            words.insert(match.captured(1), match.captured(2).replace(QLatin1String("&#160;"), QString(QChar(0xA0))));
    }
    return words;
}

const QString GlossaryHeading = QStringLiteral("Where users meet Numora before starting it");

// The desktop entry's keys and values, "Comment[de]" -> "...".
QHash<QString, QString> readDesktopEntry()
{
    QHash<QString, QString> entry;
    const QString text = readText(sourceFile(QStringLiteral("data/numora.desktop.in")));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && !line.startsWith(QLatin1Char('#')))
            entry.insert(line.left(equals), line.mid(equals + 1));
    }
    return entry;
}

// One text of the metainfo in English with its translations, such as the
// second paragraph of the description.
struct MetainfoText
{
    QString where;   // "component/description/p"
    QString english;
    Words translations;
};

struct Metainfo
{
    QList<MetainfoText> texts;
    QHash<QString, QStringList> keywords;   // language ("en" too) -> its keywords
    QHash<QString, int> languages;          // <languages>: language -> percentage
    QString error;
};

Metainfo readMetainfo()
{
    Metainfo info;
    QFile file(buildFile(QStringLiteral(NUMORA_APPLICATION_ID ".metainfo.xml")));
    if (!file.open(QIODevice::ReadOnly)) {
        info.error = file.fileName() + QStringLiteral(" cannot be read");
        return info;
    }
    QXmlStreamReader xml(&file);
    QStringList path;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            path.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        const QString language = xml.attributes().value(QLatin1String("xml:lang")).toString();
        const QString where = path.join(QLatin1Char('/')) + QLatin1Char('/') + name;
        if (name == QLatin1String("keyword")) {
            info.keywords[language.isEmpty() ? QStringLiteral("en") : language]
                << xml.readElementText().simplified();
        } else if (name == QLatin1String("lang") && path.endsWith(QLatin1String("languages"))) {
            info.languages.insert(xml.readElementText().trimmed(),
                                  xml.attributes().value(QLatin1String("percentage")).toInt());
        } else if (TranslatedElements.contains(name)) {
            const QString text =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            if (language.isEmpty())
                info.texts.append({where, text, {}});
            else if (!info.texts.isEmpty() && info.texts.last().where == where)
                info.texts.last().translations.insert(language, text);
            else
                info.error = QStringLiteral("%1 in %2 follows no English text").arg(where, language);
        } else {
            path << name;
        }
    }
    if (xml.hasError())
        info.error = xml.errorString();
    return info;
}

// How much of a translation is done, in percent: its finished messages among
// those the program still has.
int percentageDone(const QString &language)
{
    QFile file(sourceFile(QStringLiteral("translations/numora_%1.ts").arg(language)));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QXmlStreamReader xml(&file);
    int finished = 0;
    int total = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("translation"))
            continue;
        const QStringView type = xml.attributes().value(QLatin1String("type"));
        if (type == QLatin1String("vanished") || type == QLatin1String("obsolete"))
            continue;
        ++total;
        if (type.isEmpty())
            ++finished;
    }
    return total > 0 ? finished * 100 / total : 0;
}

QString manualPath(const QString &language)
{
    return buildFile(language == QLatin1String("en") ? QStringLiteral("man/numora.1")
                                                     : QStringLiteral("man/%1/numora.1").arg(language));
}

// A macro's arguments: words, or quoted strings.
QStringList macroArguments(const QString &line)
{
    QStringList arguments;
    static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    for (const QRegularExpressionMatch &m : argument.globalMatch(line))
        arguments << (m.capturedLength(1) > 0 ? m.captured(1) : m.captured(2));
    return arguments.mid(1);
}

struct ManualPage
{
    QStringList header;    // .TH's arguments
    QStringList sections;  // .SH's, in order
    QStringList tags;      // the line under each .TP
    QStringList seeAlso;   // the references of SEE ALSO, such as ".BR locale (7),"
    QString nameLine;      // the line under the first .SH
    QString text;
};

ManualPage readManualPage(const QString &language)
{
    ManualPage page;
    page.text = readText(manualPath(language));
    const QStringList lines = page.text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString next = i + 1 < lines.size() ? lines[i + 1] : QString();
        if (line.startsWith(QLatin1String(".TH ")))
            page.header = macroArguments(line);
        else if (line.startsWith(QLatin1String(".SH ")))
            page.sections << macroArguments(line).join(QLatin1Char(' '));
        else if (line == QLatin1String(".TP"))
            page.tags << next;
        else if (page.sections.size() == 1 && page.nameLine.isEmpty())
            page.nameLine = line;
        // The references are the manual pages named with their sections.
        if (line.startsWith(QLatin1String(".BR ")) && line.contains(QRegularExpression(QStringLiteral(" \\(\\d\\)"))))
            page.seeAlso << line;
    }
    return page;
}

QString firstLetterLower(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toLower() + text.mid(1);
}

} // namespace

class TestTranslatedMetadata : public QObject
{
    Q_OBJECT

    QHash<QString, Words> glossary;

    Words glossaryRow(const QString &where)
    {
        const Words row = glossary.value(where);
        if (row.isEmpty())
            qWarning("the glossary has no row \"%s\" under \"%s\"", qPrintable(where), qPrintable(GlossaryHeading));
        return row;
    }

private slots:
    void initTestCase()
    {
        glossary = readGlossarySection(GlossaryHeading);
        QVERIFY2(!glossary.isEmpty(), qPrintable("no table under \"" + GlossaryHeading + "\" in the glossary"));
        for (const Words &row : std::as_const(glossary))
            for (const QString &language : QStringList{"en"} + Languages)
                QVERIFY2(!row.value(language).isEmpty(),
                         qPrintable(QStringLiteral("the glossary's table lacks %1").arg(language)));
    }

    // Each text a menu shows or searches has every translation, and nothing
    // else is translated.
    void desktopEntry()
    {
        const QHash<QString, QString> entry = readDesktopEntry();
        QVERIFY2(!entry.isEmpty(), "no desktop entry read");
        const QRegularExpression localized(QStringLiteral("^(\\w+)\\[([^\\]]+)\\]$"));
        for (auto it = entry.cbegin(); it != entry.cend(); ++it) {
            const QRegularExpressionMatch match = localized.match(it.key());
            if (!match.hasMatch())
                continue;
            QVERIFY2(TranslatedKeys.contains(match.captured(1)), qPrintable(it.key() + " holds no text to translate"));
            QVERIFY2(Languages.contains(match.captured(2)), qPrintable(it.key() + ": not one of the program's languages"));
        }
        for (const QString &key : TranslatedKeys) {
            QVERIFY2(!entry.value(key).isEmpty(), qPrintable(key + " is missing"));
            for (const QString &language : Languages) {
                const QString value = entry.value(QStringLiteral("%1[%2]").arg(key, language));
                QVERIFY2(!value.trimmed().isEmpty(), qPrintable(QStringLiteral("%1 has no %2").arg(key, language)));
            }
        }
        // In the glossary's words; the program's name is the same everywhere.
        const Words generic = glossaryRow(QStringLiteral("Menu entry, generic name"));
        const Words search = glossaryRow(QStringLiteral("Menu entry and catalogue, search words"));
        QCOMPARE(entry.value("GenericName"), generic.value("en"));
        QCOMPARE(entry.value("Keywords"), search.value("en") + QLatin1Char(';'));
        for (const QString &language : Languages) {
            const QString tag = QLatin1Char('[') + language + QLatin1Char(']');
            QCOMPARE(entry.value("Name" + tag), entry.value("Name"));
            QCOMPARE(entry.value("GenericName" + tag), generic.value(language));
            QCOMPARE(entry.value("Keywords" + tag), search.value(language) + QLatin1Char(';'));
        }
    }

    // Each text a software centre shows (name, summary, every paragraph of the
    // description and of the release, the screenshots' captions) has every
    // translation; the keywords are the menu entry's.
    void metainfo()
    {
        const Metainfo info = readMetainfo();
        QVERIFY2(info.error.isEmpty(), qPrintable(info.error));
        QVERIFY(info.texts.size() >= 8);
        const QSet<QString> expected(Languages.cbegin(), Languages.cend());
        for (const MetainfoText &text : info.texts) {
            const QList<QString> keys = text.translations.keys();
            const QSet<QString> present(keys.cbegin(), keys.cend());
            QVERIFY2(present == expected,
                     qPrintable(QStringLiteral("%1 \"%2\" is in %3, not in %4")
                                    .arg(text.where, text.english.left(40), QStringList(keys).join(' '),
                                         Languages.join(' '))));
            for (const QString &translation : text.translations)
                QVERIFY2(!translation.isEmpty(), qPrintable(text.where + ": an empty translation"));
        }
        const Words summary = glossaryRow(QStringLiteral("Catalogue summary; the manual page's name line"));
        const Words search = glossaryRow(QStringLiteral("Menu entry and catalogue, search words"));
        for (const MetainfoText &text : info.texts) {
            if (!text.where.endsWith(QLatin1String("/summary")))
                continue;
            QCOMPARE(text.english, summary.value("en"));
            for (const QString &language : Languages)
                QCOMPARE(text.translations.value(language), summary.value(language));
        }
        for (const QString &language : QStringList{"en"} + Languages)
            QCOMPARE(info.keywords.value(language).join(QLatin1Char(';')), search.value(language));
    }

    // <languages> names every translation with its share of finished messages.
    void metainfoLanguages()
    {
        const Metainfo info = readMetainfo();
        QVERIFY2(info.error.isEmpty(), qPrintable(info.error));
        QCOMPARE(info.languages.size(), Languages.size());
        for (const QString &language : Languages) {
            QVERIFY2(info.languages.contains(language), qPrintable(language + " is not among <languages>"));
            QCOMPARE(info.languages.value(language), percentageDone(language));
        }
    }

    void manualPage_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : Languages)
            QTest::newRow(qPrintable(language)) << language;
    }

    // Each translated page has the English page's sections, variables, files and
    // references, its header and section names in the glossary's words, and
    // names the menus as the program shows them.
    void manualPage()
    {
        QFETCH(QString, language);
        const ManualPage english = readManualPage(QStringLiteral("en"));
        const ManualPage page = readManualPage(language);
        QVERIFY2(!page.text.isEmpty(), qPrintable(manualPath(language) + " was not made"));
        QVERIFY2(!page.text.contains(QRegularExpression(QStringLiteral("@\\w+@"))), "a setting was not filled in");

        const Words sections = glossaryRow(QStringLiteral("Manual page, the section names"));
        const Words header = glossaryRow(QStringLiteral("Manual page, its header (the month of the release; the manual's name)"));
        QCOMPARE(english.sections.join(QLatin1Char(';')), sections.value("en"));
        QCOMPARE(page.sections.join(QLatin1Char(';')), sections.value(language));
        QCOMPARE(english.header.size(), 5);
        QCOMPARE(page.header.size(), 5);
        QCOMPARE(page.header.mid(0, 2), english.header.mid(0, 2));
        QCOMPARE(page.header[3], english.header[3]);   // "Numora <version>"
        QCOMPARE(QStringList(english.header.mid(2, 1) + english.header.mid(4)).join(QLatin1Char(';')), header.value("en"));
        QCOMPARE(QStringList(page.header.mid(2, 1) + page.header.mid(4)).join(QLatin1Char(';')), header.value(language));

        const Words summary = glossaryRow(QStringLiteral("Catalogue summary; the manual page's name line"));
        const QString command = QStringLiteral("numora \\- ");
        QVERIFY2(english.nameLine.startsWith(command) && page.nameLine.startsWith(command), qPrintable(page.nameLine));
        QCOMPARE(firstLetterLower(english.nameLine.mid(command.size())), firstLetterLower(summary.value("en")));
        QCOMPARE(firstLetterLower(page.nameLine.mid(command.size())), firstLetterLower(summary.value(language)));

        // The same variables and files, the same references.
        for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "XDG_CONFIG_HOME"})
            QVERIFY2(english.tags.join(' ').contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(variable))),
                     qPrintable(QStringLiteral("the English page does not name %1").arg(variable)));
        QCOMPARE(page.tags, english.tags);
        QVERIFY(english.seeAlso.size() >= 2);
        QCOMPARE(page.seeAlso, english.seeAlso);

        // The menus and the button it tells of, as the program names them.
        const Words program = readProgramWords(language);
        const auto shown = [](QString caption) { return caption.remove(QLatin1Char('&')).remove(QLatin1String(" >")); };
        for (const QString source : {"&Practice", "&Next >", "&Quiz", "Generate Quiz to Print..."}) {
            QVERIFY2(english.text.contains(shown(source)), qPrintable("the English page does not name " + source));
            const QString word = shown(program.value(source));
            QVERIFY2(!word.isEmpty(), qPrintable(QStringLiteral("the glossary has no %1 for %2").arg(language, source)));
            QVERIFY2(page.text.contains(word),
                     qPrintable(QStringLiteral("the page does not name %1 as \"%2\"").arg(source, word)));
        }
    }
};

QTEST_APPLESS_MAIN(TestTranslatedMetadata)
#include "tst_translatedmetadata.moc"
