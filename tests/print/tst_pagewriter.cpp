// SPDX-License-Identifier: GPL-3.0-or-later
// The page layout of a print: pieces, line breaks, tabs, form feeds and pages,
// the teacher's sheet (heading, questions kept whole, the key page) and the
// class set (copies in versions, the key once, page numbers, the layout for
// children), checked against a fake surface that records every draw and every
// new page.
#include "print/pagewriter.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QPoint>
#include <QTest>

namespace {

// Every character is 10 dots wide unless listed; a text line takes 20 + 2 dots.
class FakeSurface : public PageSurface
{
public:
    int width = 200;
    int height = 1000;
    int cell = 20;
    int average = 10;
    int charWidth = 10;   // of every character not listed
    QHash<QChar, int> widths{{u'.', 1}, {u'W', 150}};
    QStringList events;      // "x,y text" for a draw, "page" for a new page
    mutable int widthCalls = 0;

    int measure(const QString &text) const
    {
        int sum = 0;
        for (const QChar c : text)
            sum += widths.value(c, charWidth);
        return sum;
    }

    int pageWidth() const override { return width; }
    int pageHeight() const override { return height; }
    int textWidth(const QString &text) const override
    {
        ++widthCalls;
        return measure(text);
    }
    int cellHeight() const override { return cell; }
    int averageCharWidth() const override { return average; }
    void drawText(int x, int y, const QString &text) override
    {
        record(QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(text));
    }
    void newPage() override { record(QStringLiteral("page")); }

private:
    // A writer that never ends would fill the list without bound: stop it here.
    void record(const QString &event)
    {
        if (events.size() > 100000)
            qFatal("The writer does not end: %s", qPrintable(events.last()));
        events << event;
    }
};

void print(FakeSurface &surface, const QString &text, QPoint *end = nullptr)
{
    PrinterTextWriter writer(surface);
    writer.write(text);
    writer.flush();
    if (end)
        *end = QPoint(writer.x(), writer.y());
}

// The lines written through writeSheet, as a print job writes them.
void printSheet(FakeSurface &surface, const QStringList &lines, const SheetPages &sheet)
{
    PrinterTextWriter writer(surface);
    writeSheet(writer, lines, sheet);
}

// Two questions as the quiz writes them; the question lines are kept with the next line.
const QStringList TwoQuestions{"1-) 7 + 2 = ?", "a)9  b)12  c)5  d)14", "", "2-) 6 - 4 = ?", "a)1  b)2  c)9  d)3"};
const QList<bool> QuestionsKept{true, false, false, true, false};

// The events of a class set.
QStringList classEvents(FakeSurface &surface, const ClassSheet &sheet)
{
    writeClassSheet(surface, sheet);
    return surface.events;
}

// A version of the two questions for the class set: its display lines and its key.
SheetText version(const QString &name, const QStringList &lines, const QStringList &key)
{
    SheetText text;
    if (!name.isEmpty())
        text.topLines << name;
    text.lines = lines;
    text.keyTitle = name.isEmpty() ? QStringLiteral("Key") : QStringLiteral("Key ") + name;
    text.keyEntries = key;
    return text;
}

const QStringList TwoQuestionsB{"1-) 6 - 4 = ?", "a)2  b)9  c)3  d)1", "", "2-) 7 + 2 = ?", "a)12  b)14  c)9  d)5"};

// The texts drawn on each page, pages split at "page".
QList<QStringList> pagesOf(const QStringList &events)
{
    QList<QStringList> pages{{}};
    for (const QString &event : events) {
        if (event == QLatin1String("page"))
            pages.append(QStringList());
        else
            pages.last() << event.section(u' ', 1);
    }
    return pages;
}

// The draws of the layout for children as (x, y, text).
struct Draw {
    int x;
    int y;
    QString text;
};

QList<Draw> drawsOf(const QStringList &events)
{
    QList<Draw> draws;
    for (const QString &event : events) {
        if (event == QLatin1String("page"))
            continue;
        const QString at = event.section(u' ', 0, 0);
        draws.append({at.section(u',', 0, 0).toInt(), at.section(u',', 1, 1).toInt(), event.section(u' ', 1)});
    }
    return draws;
}

// A question for the layout for children, with options of the given texts.
SheetItem question(int number, const QString &problem, const QStringList &answers)
{
    SheetItem item{QStringLiteral("%1-) %2").arg(number).arg(problem), {}};
    for (int i = 0; i < answers.size(); ++i)
        item.options << QStringLiteral("%1) %2").arg(QChar(u'a' + i)).arg(answers[i]);
    return item;
}

} // namespace

class TestPageWriter : public QObject
{
    Q_OBJECT
private slots:
    void layout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QPoint>("end");

        const QString crlf = QStringLiteral("\r\n");

        QTest::newRow("empty text") << QString() << 200 << 1000 << QStringList() << QPoint(0, 0);
        QTest::newRow("one line") << "abc" << 200 << 1000
                                  << QStringList{"0,0 abc"} << QPoint(30, 0);
        QTest::newRow("trailing line break") << "abc\r\n" << 200 << 1000
                                             << QStringList{"0,0 abc"} << QPoint(0, 22);
        QTest::newRow("two trailing line breaks: one empty line") << "abc\r\n\r\n" << 200 << 1000
                                             << QStringList{"0,0 abc"} << QPoint(0, 42);
        QTest::newRow("lines") << "ab\r\ncd" << 200 << 1000
                               << QStringList{"0,0 ab", "0,22 cd"} << QPoint(20, 22);
        QTest::newRow("bare line feed") << "ab\ncd" << 200 << 1000
                                        << QStringList{"0,0 ab", "0,22 cd"} << QPoint(20, 22);
        QTest::newRow("carriage return keeps x") << "ab\rcd" << 200 << 1000
                                                 << QStringList{"0,0 ab", "20,0 cd"} << QPoint(40, 0);
        QTest::newRow("empty line takes the bare cell") << "\r\nab" << 200 << 1000
                                                        << QStringList{"0,20 ab"} << QPoint(20, 20);

        // Lines too wide for the page break inside the word.
        QTest::newRow("exact fit") << "abcdefghij" << 100 << 1000
                                   << QStringList{"0,0 abcdefghij"} << QPoint(100, 0);
        QTest::newRow("break inside a word") << "abcdefghijkl" << 100 << 1000
                                             << QStringList{"0,0 abcdefghij", "0,22 kl"} << QPoint(20, 22);
        QTest::newRow("break on an uneven width") << "abcdefghijkl" << 95 << 1000
                                                  << QStringList{"0,0 abcdefghi", "0,22 jkl"} << QPoint(30, 22);
        QTest::newRow("three lines") << QString(25, u'a') << 100 << 1000
                                     << QStringList{"0,0 " + QString(10, u'a'), "0,22 " + QString(10, u'a'),
                                                    "0,44 " + QString(5, u'a')}
                                     << QPoint(50, 44);
        QTest::newRow("piece begun mid-line") << "abcdef\rghijkl" << 100 << 1000
                                              << QStringList{"0,0 abcdef", "60,0 ghij", "0,22 kl"} << QPoint(20, 22);
        QTest::newRow("nothing fits at the line end") << "abcdefghij\rk" << 100 << 1000
                                                      << QStringList{"0,0 abcdefghij", "0,22 k"} << QPoint(10, 22);
        QTest::newRow("surrogate pair kept whole") << QString::fromUtf8("a\U0001F600") << 20 << 1000
                                                   << QStringList{"0,0 a", QString::fromUtf8("0,22 \U0001F600")}
                                                   << QPoint(20, 22);

        // Tabs that reach or pass the right edge.
        QTest::newRow("tab past the width breaks") << "abcdefghi\tx" << 100 << 1000
                                                   << QStringList{"0,0 abcdefghi", "0,22 x"} << QPoint(10, 22);
        QTest::newRow("tab onto the width stays") << QString(15, u'a') + "\t" << 160 << 1000
                                                  << QStringList{"0,0 " + QString(15, u'a')} << QPoint(160, 0);

        QTest::newRow("form feed") << "ab\fcd" << 200 << 1000
                                   << QStringList{"0,0 ab", "page", "0,0 cd"} << QPoint(20, 0);

        // The page ends after a text line once the next would start below H - 2h.
        QTest::newRow("page after text lines") << "a\r\nb\r\nc\r\nd" << 200 << 100
                                               << QStringList{"0,0 a", "0,22 b", "0,44 c", "page", "0,0 d"}
                                               << QPoint(10, 0);
        QTest::newRow("text line just above the limit") << "a\r\nb\r\nc\r\nd" << 200 << 110
                                               << QStringList{"0,0 a", "0,22 b", "0,44 c", "0,66 d"}
                                               << QPoint(10, 66);
        QTest::newRow("job ends with an empty page") << "a\r\nb\r\nc\r\n" << 200 << 100
                                                     << QStringList{"0,0 a", "0,22 b", "0,44 c", "page"}
                                                     << QPoint(0, 0);
        // After empty lines the page only ends once y has passed H.
        QTest::newRow("empty lines pass H") << "a" + crlf.repeated(5) + "b" << 200 << 100
                                            << QStringList{"0,0 a", "page", "0,0 b"} << QPoint(10, 0);
        QTest::newRow("text line below the foot") << "a" + crlf.repeated(4) + "b" << 200 << 100
                                                  << QStringList{"0,0 a", "0,82 b"} << QPoint(10, 82);

        // A character wider than the page is drawn once at the left edge.
        QTest::newRow("wide character") << "W" << 100 << 1000 << QStringList{"0,0 W"} << QPoint(150, 0);
        QTest::newRow("wide characters") << "WW" << 100 << 1000
                                         << QStringList{"0,0 W", "0,22 W"} << QPoint(150, 22);
        QTest::newRow("wide character after text") << "aW" << 100 << 1000
                                                   << QStringList{"0,0 a", "0,22 W"} << QPoint(150, 22);
        QTest::newRow("text after a wide character") << "Wa" << 100 << 1000
                                                     << QStringList{"0,0 W", "0,22 a"} << QPoint(10, 22);
        QTest::newRow("wide characters over pages") << "WWW" << 100 << 50
                                                    << QStringList{"0,0 W", "page", "0,0 W", "page", "0,0 W"}
                                                    << QPoint(150, 0);
        QTest::newRow("no printable width") << "ab" << 0 << 1000
                                            << QStringList{"0,0 a", "0,22 b"} << QPoint(10, 22);
    }

    void layout()
    {
        QFETCH(QString, text);
        QFETCH(int, pageWidth);
        QFETCH(int, pageHeight);
        QFETCH(QStringList, events);
        QFETCH(QPoint, end);

        FakeSurface surface;
        surface.width = pageWidth;
        surface.height = pageHeight;
        QPoint at;
        print(surface, text, &at);
        QCOMPARE(surface.events, events);
        QCOMPARE(at, end);
    }

    // T = 80: a tab goes to the first multiple of T greater than x + 1.
    void tab_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("x = 0") << 0 << 80;
        QTest::newRow("x = T - 2") << 78 << 80;
        QTest::newRow("x = T - 1") << 79 << 160;
        QTest::newRow("x = T") << 80 << 160;
    }

    void tab()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        FakeSurface surface;
        print(surface, QString(from, u'.') + "\tx");   // '.' is one dot wide
        QCOMPARE(surface.events.last(), QStringLiteral("%1,0 x").arg(to));
    }

    void tabWithoutAverageWidth_data()
    {
        QTest::addColumn<int>("spaceWidth");
        QTest::addColumn<int>("to");
        QTest::newRow("eight spaces") << 10 << 80;
        QTest::newRow("one dot") << 0 << 2;
    }

    void tabWithoutAverageWidth()
    {
        QFETCH(int, spaceWidth);
        QFETCH(int, to);
        FakeSurface surface;
        surface.average = 0;
        surface.widths.insert(u' ', spaceWidth);
        print(surface, "\tx");
        QCOMPARE(surface.events, QStringList{QStringLiteral("%1,0 x").arg(to)});
    }

    // A piece runs on across write() calls and is drawn at a control character or flush().
    void pieceSpansWrites()
    {
        FakeSurface surface;
        PrinterTextWriter writer(surface);
        writer.write("ab");
        writer.write("cd");
        QVERIFY(surface.events.isEmpty());
        writer.flush();
        writer.flush();
        QCOMPARE(surface.events, QStringList{"0,0 abcd"});
    }

    // The printer font is set after the job starts; its measures count from then on.
    void fontMeasuredWhenDrawing()
    {
        FakeSurface surface;
        PrinterTextWriter writer(surface);
        surface.cell = 30;
        writer.write("a\r\nb");
        writer.flush();
        QCOMPARE(surface.events, (QStringList{"0,0 a", "0,32 b"}));
    }

    // The longest fitting part is found by halving, not by dropping one character at a time.
    void longPieceMeasuredByHalving()
    {
        const int length = 2000;
        const int perLine = 10;
        FakeSurface surface;
        surface.width = perLine * 10;
        surface.height = 1000000;
        print(surface, QString(length, u'a'));

        const int lines = length / perLine;
        QCOMPARE(surface.events.size(), lines);
        QCOMPARE(surface.events.last(), "0," + QString::number((lines - 1) * 22) + " " + QString(perLine, u'a'));

        qint64 dropped = 0;   // measures a one-by-one search would take
        for (int left = length; left > perLine; left -= perLine)
            dropped += left - perLine;
        QVERIFY2(surface.widthCalls * 50 < dropped,
                 qPrintable(QStringLiteral("%1 measures").arg(surface.widthCalls)));
    }

    // With widths that shrink as text grows, no line runs past W, nothing is
    // lost and the print ends.
    void nonMonotonicWidths()
    {
        FakeSurface surface;
        surface.width = 100;
        surface.widths.insert(u'z', -35);
        const QString text = QStringLiteral("aaaaaaazaaaaaaaaaaazzaaaaaaaaaaaaaaazaaaaaa");
        print(surface, text);

        QString drawn;
        for (const QString &event : std::as_const(surface.events)) {
            QVERIFY(event != QLatin1String("page"));
            const int space = event.indexOf(u' ');
            const int x = event.section(u',', 0, 0).toInt();
            const QString part = event.mid(space + 1);
            QVERIFY2(x + surface.measure(part) <= surface.width, qPrintable(event));
            drawn += part;
        }
        QCOMPARE(drawn, text);
    }

    // With nothing chosen, the sheet writes each line and a line break, exactly
    // as a plain print does, whatever the text.
    void plainSheet_data()
    {
        layout_data();
    }

    void plainSheet()
    {
        QFETCH(QString, text);
        QFETCH(int, pageWidth);
        QFETCH(int, pageHeight);
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        FakeSurface plain, sheet;
        for (FakeSurface *surface : {&plain, &sheet}) {
            surface->width = pageWidth;
            surface->height = pageHeight;
        }
        PrinterTextWriter writer(plain);
        for (const QString &line : lines)
            writer.write(line + QStringLiteral("\r\n"));
        writer.flush();
        printSheet(sheet, lines, SheetPages{});
        QCOMPARE(sheet.events, plain.events);
    }

    // A question line never ends a page: where its options line would go to
    // the next page, the question line starts that page. Text lines take the
    // cell + 2 dots, empty lines the cell; a page ends after a text line once
    // the next would start below H - 2h, after an empty line once y passes H.
    void keepWhole_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<bool>>("kept");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<QStringList>("plain");   // the pages without the rule
        QTest::addColumn<QStringList>("whole");   // and with it

        const QStringList roomy{"0,0 1-) 7 + 2 = ?", "0,22 a)9  b)12  c)5  d)14", "0,64 2-) 6 - 4 = ?",
                                "0,86 a)1  b)2  c)9  d)3", "page"};
        // Question 2 at y = 64 ends at 86; the page ends there when 86 > H - 44.
        QTest::newRow("options fit: cell 20, H 130") << TwoQuestions << QuestionsKept << 20 << 130 << roomy << roomy;
        QTest::newRow("options pushed over: cell 20, H 129")
            << TwoQuestions << QuestionsKept << 20 << 129
            << QStringList{"0,0 1-) 7 + 2 = ?", "0,22 a)9  b)12  c)5  d)14", "0,64 2-) 6 - 4 = ?", "page",
                           "0,0 a)1  b)2  c)9  d)3"}
            << QStringList{"0,0 1-) 7 + 2 = ?", "0,22 a)9  b)12  c)5  d)14", "page", "0,0 2-) 6 - 4 = ?",
                           "0,22 a)1  b)2  c)9  d)3"};
        // Question 2 at y = 94 ends at 126; the page ends there when 126 > H - 64.
        QTest::newRow("options fit: cell 30, H 190")
            << TwoQuestions << QuestionsKept << 30 << 190
            << QStringList{"0,0 1-) 7 + 2 = ?", "0,32 a)9  b)12  c)5  d)14", "0,94 2-) 6 - 4 = ?",
                           "0,126 a)1  b)2  c)9  d)3", "page"}
            << QStringList{"0,0 1-) 7 + 2 = ?", "0,32 a)9  b)12  c)5  d)14", "0,94 2-) 6 - 4 = ?",
                           "0,126 a)1  b)2  c)9  d)3", "page"};
        QTest::newRow("options pushed over: cell 30, H 189")
            << TwoQuestions << QuestionsKept << 30 << 189
            << QStringList{"0,0 1-) 7 + 2 = ?", "0,32 a)9  b)12  c)5  d)14", "0,94 2-) 6 - 4 = ?", "page",
                           "0,0 a)1  b)2  c)9  d)3"}
            << QStringList{"0,0 1-) 7 + 2 = ?", "0,32 a)9  b)12  c)5  d)14", "page", "0,0 2-) 6 - 4 = ?",
                           "0,32 a)1  b)2  c)9  d)3"};
        // A question on two display lines goes over whole, also when the page
        // would have ended between its own lines.
        const QStringList wrapped{"1-) 7 + 2 = ?", "a)9", "", "2-) 6 -", "4 = ?", "a)2"};
        const QList<bool> wrappedKept{true, false, false, true, true, false};
        QTest::newRow("wrapped question, page ends after it: H 151")
            << wrapped << wrappedKept << 20 << 151
            << QStringList{"0,0 1-) 7 + 2 = ?", "0,22 a)9", "0,64 2-) 6 -", "0,86 4 = ?", "page", "0,0 a)2"}
            << QStringList{"0,0 1-) 7 + 2 = ?", "0,22 a)9", "page", "0,0 2-) 6 -", "0,22 4 = ?", "0,44 a)2"};
        QTest::newRow("wrapped question, page ends within it: H 129")
            << wrapped << wrappedKept << 20 << 129
            << QStringList{"0,0 1-) 7 + 2 = ?", "0,22 a)9", "0,64 2-) 6 -", "page", "0,0 4 = ?", "0,22 a)2"}
            << QStringList{"0,0 1-) 7 + 2 = ?", "0,22 a)9", "page", "0,0 2-) 6 -", "0,22 4 = ?", "0,44 a)2"};
        // A question that begins a page stays there, even when its page is too
        // short for it: no page is left empty and the print ends.
        QTest::newRow("question at the top of a short page")
            << QStringList{"1-) 7 + 2 = ?", "a)9"} << QList<bool>{true, false} << 20 << 40
            << QStringList{"0,0 1-) 7 + 2 = ?", "page", "0,0 a)9", "page"}
            << QStringList{"0,0 1-) 7 + 2 = ?", "page", "0,0 a)9", "page"};
        // A form feed typed into the question starts its own page; the rule
        // does not add another.
        QTest::newRow("form feed in the question")
            << QStringList{"1-) 7 + 2 = ?", "a)9", "", "2-) 6 - 4\f = ?", "a)2"} << QList<bool>{true, false, false, true, false}
            << 20 << 1000
            << QStringList{"0,0 1-) 7 + 2 = ?", "0,22 a)9", "0,64 2-) 6 - 4", "page", "0,0  = ?", "0,22 a)2"}
            << QStringList{"0,0 1-) 7 + 2 = ?", "0,22 a)9", "0,64 2-) 6 - 4", "page", "0,0  = ?", "0,22 a)2"};
    }

    void keepWhole()
    {
        QFETCH(QStringList, lines);
        QFETCH(QList<bool>, kept);
        QFETCH(int, cell);
        QFETCH(int, pageHeight);
        QFETCH(QStringList, plain);
        QFETCH(QStringList, whole);
        FakeSurface withoutRule, withRule;
        for (FakeSurface *surface : {&withoutRule, &withRule}) {
            surface->width = 1000;
            surface->cell = cell;
            surface->height = pageHeight;
        }
        printSheet(withoutRule, lines, SheetPages{});
        SheetPages sheet;
        sheet.keepWithNext = kept;
        printSheet(withRule, lines, sheet);
        QCOMPARE(withoutRule.events, plain);
        QCOMPARE(withRule.events, whole);
    }

    // The heading is the first page's first line, then an empty line.
    void heading()
    {
        FakeSurface surface;
        surface.width = 1000;
        SheetPages sheet;
        sheet.heading = QStringLiteral("Name: ____  Score: ____ / 2");
        printSheet(surface, TwoQuestions, sheet);
        QCOMPARE(surface.events, (QStringList{"0,0 Name: ____  Score: ____ / 2", "0,42 1-) 7 + 2 = ?",
                                              "0,64 a)9  b)12  c)5  d)14", "0,106 2-) 6 - 4 = ?",
                                              "0,128 a)1  b)2  c)9  d)3"}));
    }

    // The key starts a page of its own after the text: its title, an empty
    // line, then the entries in columns across the page, row by row. Every
    // character is 10 dots and the gap is half a tab (40 dots), so "1-) a"
    // takes a column of 90 dots.
    void keyPage_data()
    {
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("events");

        const QStringList entries{"1-) a", "2-) b", "3-) ?"};
        QTest::newRow("two columns") << 200 << 1000 << QStringList{"q"} << entries
                                     << QStringList{"0,0 q", "page", "0,0 Answer key", "0,42 1-) a", "90,42 2-) b",
                                                    "0,64 3-) ?"};
        QTest::newRow("three columns, the last one to the edge") << 230 << 1000 << QStringList{"q"} << entries
                                     << QStringList{"0,0 q", "page", "0,0 Answer key", "0,42 1-) a", "90,42 2-) b",
                                                    "180,42 3-) ?"};
        QTest::newRow("one column") << 100 << 1000 << QStringList{"q"} << entries
                                    << QStringList{"0,0 q", "page", "0,0 Answer key", "0,42 1-) a", "0,64 2-) b",
                                                   "0,86 3-) ?"};
        QTest::newRow("entry wider than the page") << 40 << 1000 << QStringList() << QStringList{"1-) a"}
                                                   << QStringList{"0,0 Answ", "0,22 er k", "0,44 ey", "0,86 1-) ",
                                                                  "0,108 a"};
        // The columns run on over the next page by the writer's page rule.
        QTest::newRow("key over two pages") << 100 << 90 << QStringList{"q"} << entries
                                            << QStringList{"0,0 q", "page", "0,0 Answer key", "0,42 1-) a", "page",
                                                           "0,0 2-) b", "0,22 3-) ?"};
        // A text that ends with a new page leaves that page to the key; an
        // empty text too: no empty page before the key.
        QTest::newRow("text ends with a new page") << 200 << 100 << QStringList{"a", "b", "c"} << entries.mid(0, 1)
                                                   << QStringList{"0,0 a", "0,22 b", "0,44 c", "page",
                                                                  "0,0 Answer key", "0,42 1-) a", "page"};
        QTest::newRow("no text") << 200 << 1000 << QStringList() << entries.mid(0, 1)
                                 << QStringList{"0,0 Answer key", "0,42 1-) a"};
        QTest::newRow("no questions") << 200 << 1000 << QStringList{"q"} << QStringList()
                                      << QStringList{"0,0 q", "page", "0,0 Answer key"};
    }

    void keyPage()
    {
        QFETCH(int, pageWidth);
        QFETCH(int, pageHeight);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, events);
        FakeSurface surface;
        surface.width = pageWidth;
        surface.height = pageHeight;
        SheetPages sheet;
        sheet.keyPage = true;
        sheet.keyTitle = QStringLiteral("Answer key");
        sheet.keyEntries = entries;
        printSheet(surface, lines, sheet);
        QCOMPARE(surface.events, events);
    }

    // The three together: heading, the rule, and the key after the last page.
    void wholeSheet()
    {
        FakeSurface surface;
        surface.width = 1000;
        surface.height = 151;
        SheetPages sheet;
        sheet.heading = QStringLiteral("Name");
        sheet.keepWithNext = QuestionsKept;
        sheet.keyPage = true;
        sheet.keyTitle = QStringLiteral("Key");
        sheet.keyEntries = QStringList{"1-) a", "2-) b"};
        printSheet(surface, TwoQuestions, sheet);
        // Question 2 would start at 106 and end at 128 > H - 44: it goes over whole.
        QCOMPARE(surface.events,
                 (QStringList{"0,0 Name", "0,42 1-) 7 + 2 = ?", "0,64 a)9  b)12  c)5  d)14", "page",
                              "0,0 2-) 6 - 4 = ?", "0,22 a)1  b)2  c)9  d)3", "page", "0,0 Key", "0,42 1-) a",
                              "90,42 2-) b"}));
    }

    // A class set with every new choice at its default is the teacher's sheet
    // of today, draw for draw, whatever the sheet's own choices and the text.
    void classSetDefaultsAreTheSheet_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("heading");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("key");
        QTest::addColumn<int>("pageHeight");
        QTest::newRow("nothing chosen") << TwoQuestions << false << false << false << 1000;
        QTest::newRow("all three, short pages") << TwoQuestions << true << true << true << 129;
        QTest::newRow("key alone") << TwoQuestions << false << false << true << 100;
        QTest::newRow("no text") << QStringList() << true << false << true << 1000;
        QTest::newRow("text ends with a new page") << QStringList{"a", "b", "c", ""} << false << false << false << 100;
    }

    void classSetDefaultsAreTheSheet()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, heading);
        QFETCH(bool, kept);
        QFETCH(bool, key);
        QFETCH(int, pageHeight);
        SheetPages pages;
        if (heading)
            pages.heading = QStringLiteral("Name: ____");
        if (kept)
            pages.keepWithNext = QuestionsKept;
        pages.keyPage = key;
        pages.keyTitle = QStringLiteral("Answer key");
        pages.keyEntries = QStringList{"1-) a", "2-) b"};
        ClassSheet sheet;
        SheetText text;
        text.heading = pages.heading;
        text.lines = lines;
        text.keepWithNext = pages.keepWithNext;
        text.keyTitle = pages.keyTitle;
        text.keyEntries = pages.keyEntries;
        sheet.versions << text;
        sheet.keyPage = key;
        sheet.pageNumberText = QStringLiteral("Page %1 of %2");
        sheet.pageTopLine = QStringLiteral("Name: __");
        QVERIFY(isPlainSheet(sheet));
        FakeSurface today, classSet;
        for (FakeSurface *surface : {&today, &classSet}) {
            surface->width = 1000;
            surface->height = pageHeight;
        }
        printSheet(today, lines, pages);
        QCOMPARE(classEvents(classSet, sheet), today.events);
    }

    // Pupil copies one after the other, each from a page of its own, the
    // versions cycling A, B, A; the key once, after the last copy, each
    // version's under its title.
    void copiesAndVersions()
    {
        FakeSurface surface;
        surface.width = 1000;
        ClassSheet sheet;
        sheet.versions << version("Version A", TwoQuestions, {"1-) a", "2-) b"})
                       << version("Version B", TwoQuestionsB, {"1-) a", "2-) c"});
        sheet.copies = 3;
        sheet.keyPage = true;
        QVERIFY(!isPlainSheet(sheet));
        const QStringList copyA{"0,0 Version A", "0,42 1-) 7 + 2 = ?", "0,64 a)9  b)12  c)5  d)14",
                                "0,106 2-) 6 - 4 = ?", "0,128 a)1  b)2  c)9  d)3"};
        const QStringList copyB{"0,0 Version B", "0,42 1-) 6 - 4 = ?", "0,64 a)2  b)9  c)3  d)1",
                                "0,106 2-) 7 + 2 = ?", "0,128 a)12  b)14  c)9  d)5"};
        // An empty line between the versions' keys.
        const QStringList key{"0,0 Key Version A", "0,42 1-) a", "90,42 2-) b", "0,84 Key Version B",
                              "0,126 1-) a", "90,126 2-) c"};
        QCOMPARE(classEvents(surface, sheet),
                 copyA + QStringList{"page"} + copyB + QStringList{"page"} + copyA + QStringList{"page"} + key);

        // No key chosen: the copies alone. One copy of two versions: version A alone, and its key.
        FakeSurface withoutKey, oneCopy;
        withoutKey.width = oneCopy.width = 1000;
        sheet.keyPage = false;
        QCOMPARE(classEvents(withoutKey, sheet),
                 copyA + QStringList{"page"} + copyB + QStringList{"page"} + copyA);
        sheet.keyPage = true;
        sheet.copies = 1;
        QCOMPARE(classEvents(oneCopy, sheet), copyA + QStringList{"page"} + key.mid(0, 3));
    }

    // A copy that spans pages: every page ends with "Page k of n" (per copy),
    // pages after the first start with the name line, and room is kept for
    // both; the key's pages are numbered too, and a key that runs onto a
    // further page starts it with its title again.
    void pageNumbers()
    {
        FakeSurface surface;
        surface.width = 120;    // the key in one column
        surface.height = 200;   // numbers take 42 at the foot, the name line 42 at the top
        ClassSheet sheet;
        QStringList lines;
        QStringList entries;
        for (int i = 1; i <= 10; ++i) {
            lines << QStringLiteral("line %1").arg(i);
            entries << QStringLiteral("%1-) a").arg(i);
        }
        SheetText text = version(QString(), lines, entries);
        text.heading = QStringLiteral("Name: ____");
        sheet.versions << text;
        sheet.copies = 2;
        sheet.keyPage = true;
        sheet.pageNumbers = true;
        sheet.pageNumberText = QStringLiteral("Page %1 of %2");
        sheet.pageTopLine = QStringLiteral("Name: __");
        const QList<QStringList> pages = pagesOf(classEvents(surface, sheet));
        // 158 dots on the first page: the heading, an empty line and four
        // lines (a page ends when the next line would start below 158 - 44);
        // 116 on later pages: four lines.
        const QList<QStringList> copy{{"Name: ____", "line 1", "line 2", "line 3", "line 4", "Page 1 of 3"},
                                      {"Name: __", "line 5", "line 6", "line 7", "line 8", "Page 2 of 3"},
                                      {"Name: __", "line 9", "line 10", "Page 3 of 3"}};
        QCOMPARE(pages.mid(0, 3), copy);
        QCOMPARE(pages.mid(3, 3), copy);
        QCOMPARE(pages.mid(6),
                 (QList<QStringList>{{"Key", "1-) a", "2-) a", "3-) a", "4-) a", "Page 1 of 3"},
                                     {"Key", "5-) a", "6-) a", "7-) a", "8-) a", "Page 2 of 3"},
                                     {"Key", "9-) a", "10-) a", "Page 3 of 3"}}));
        // The number is centred at the foot: "Page 1 of 3" is 110 dots wide.
        QVERIFY(surface.events.contains(QStringLiteral("5,180 Page 1 of 3")));
        // The name line of a later page at its top, the text below it.
        QVERIFY(surface.events.contains(QStringLiteral("0,0 Name: __")));
        QVERIFY(surface.events.contains(QStringLiteral("0,42 line 5")));
    }

    // The layout for children at three sizes of type: no option alone on a
    // line (one line of four, or two of two), at least 2 em between options,
    // two columns where every question fits half the width, and the name
    // line's rule as long as asked. The fake's characters are 0.6 em wide.
    void forChildren_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("twoColumns");
        QTest::addColumn<int>("optionLines");
        const QStringList small{"9", "12", "5", "14"};
        const QStringList large{"1056", "1122", "990", "1188"};
        const QStringList huge{"1234567", "7654321", "1111111", "2222222"};
        QTest::newRow("10 points, small numbers") << 10 << small << true << 1;
        QTest::newRow("14 points, small numbers") << 14 << small << true << 1;
        QTest::newRow("20 points, small numbers") << 20 << small << true << 2;
        QTest::newRow("10 points, large numbers") << 10 << large << true << 1;
        QTest::newRow("14 points, large numbers") << 14 << large << true << 2;
        QTest::newRow("20 points, large numbers") << 20 << large << true << 2;
        QTest::newRow("20 points, huge numbers: one column") << 20 << huge << false << 2;
    }

    void forChildren()
    {
        QFETCH(int, points);
        QFETCH(QStringList, answers);
        QFETCH(bool, twoColumns);
        QFETCH(int, optionLines);
        // A page 500 points wide and 700 high, at 10 dots a point.
        FakeSurface surface;
        surface.width = 5000;
        surface.height = 7000;
        surface.cell = points * 12;
        surface.charWidth = points * 6;
        surface.widths.clear();
        const int em = surface.measure(QStringLiteral("M"));
        ClassSheet sheet;
        sheet.forChildren = true;
        sheet.nameFields << SheetField{QStringLiteral("Name:"), 1700, {}};
        SheetText text;
        text.topLines << QStringLiteral("Times tables");
        for (int i = 1; i <= 30; ++i)
            text.items << question(i, QStringLiteral("%1 x 11 = ?").arg(i), answers);
        sheet.versions << text;
        const QList<Draw> draws = drawsOf(classEvents(surface, sheet));

        // The name line: a rule of at least 1700 dots after the label.
        const auto name = std::find_if(draws.begin(), draws.end(), [](const Draw &d) { return d.text.startsWith("Name:"); });
        QVERIFY(name != draws.end());
        QVERIFY(surface.measure(name->text.section(u' ', 1)) >= 1700);

        // The options of each question, grouped by the line they stand on.
        int columns = 0;
        QSet<int> lefts;
        for (qsizetype i = 0; i < draws.size(); ++i) {
            if (!draws[i].text.contains(QLatin1String("-) ")))
                continue;
            lefts.insert(draws[i].x);
            QMap<int, QList<Draw>> lines;
            for (qsizetype j = i + 1; j < draws.size() && draws[j].text.contains(u')') && !draws[j].text.contains(QLatin1String("-)")); ++j)
                lines[draws[j].y].append(draws[j]);
            QCOMPARE(lines.size(), optionLines);
            for (const QList<Draw> &onLine : std::as_const(lines)) {
                QCOMPARE(onLine.size(), 4 / optionLines);
                for (qsizetype k = 1; k < onLine.size(); ++k)
                    QVERIFY(onLine[k].x - (onLine[k - 1].x + surface.measure(onLine[k - 1].text)) >= 2 * em);
                // Within the page, and within its column.
                const Draw &last = onLine.last();
                const int columnEnd = twoColumns && last.x < surface.width / 2 ? (surface.width - 2 * em) / 2
                                                                              : surface.width;
                QVERIFY(last.x + surface.measure(last.text) <= columnEnd);
            }
        }
        columns = int(lefts.size());
        QCOMPARE(columns, twoColumns ? 2 : 1);
        if (twoColumns) {
            // The right column begins where the left begins, below the name line.
            const int right = *std::max_element(lefts.begin(), lefts.end());
            QVERIFY(right > surface.width / 2 - 2 * em && right < surface.width / 2 + 2 * em);
        }
    }

    // A question wider than half the page sets the whole sheet in one column;
    // a line of other text is wrapped at blanks within its column.
    void forChildrenOneColumn()
    {
        FakeSurface surface;
        surface.width = 300;
        surface.height = 10000;
        surface.widths.clear();
        ClassSheet sheet;
        sheet.forChildren = true;
        SheetText text;
        text.items << question(1, "7 + 2 = ?", {"9", "1", "2", "3"}) << SheetItem{"Circle the right answer please.", {}}
                   << question(2, "1234567 + 7654321 = ?", {"1", "2", "3", "4"});
        sheet.versions << text;
        const QList<Draw> draws = drawsOf(classEvents(surface, sheet));
        for (const Draw &draw : draws)
            QVERIFY(draw.x + surface.measure(draw.text) <= surface.width);
        QStringList texts;
        for (const Draw &draw : draws)
            if (draw.x == 0)
                texts << draw.text;
        QCOMPARE(texts, (QStringList{"1-) 7 + 2 = ?", "Circle the right answer", "please.",
                                     "2-) 1234567 + 7654321 = ?"}));
    }
};

QTEST_APPLESS_MAIN(TestPageWriter)
#include "tst_pagewriter.moc"
