// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window with one set of fonts only, as fontconfig offers them:
// "dejavu", the faces that a plain Debian install has (fonts-dejavu-core, which
// fontconfig brings), or "liberation", Arial's widths (fonts-liberation2), for
// which the window was laid out. NUMORA_FONT_SET names the set. With either,
// a four-digit answer shows whole inside the focus frame, at its 32-pixel
// height, and the welcome page shows to its last line in every language; only a
// face wider than Arial's is narrowed to fit.
#include "app/language.h"
#include "mainwindow/focusframebutton.h"
#include "mainwindow/practicewindow.h"
#include "support/elements.h"
#include "support/fakeclock.h"
#include "support/testapplication.h"
#include "widgets/look.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <cstdio>

namespace {

struct FontSet
{
    const char *name;
    const char *family;      // the face the program must end up with
    const char *package;     // where the files come from
    QStringList files;
};

const FontSet FontSets[] = {
    {"dejavu", "DejaVu Sans", "fonts-dejavu-core",
     {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"}},
    {"liberation", "Liberation Sans", "fonts-liberation2",
     {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"}},
};

const FontSet *chosenSet()
{
    const QByteArray name = qgetenv("NUMORA_FONT_SET");
    for (const FontSet &set : FontSets)
        if (name == set.name)
            return &set;
    return nullptr;
}

// Why the set cannot be used here; empty when every file is there.
QString missingFiles(const FontSet &set)
{
    for (const QString &file : set.files)
        if (!QFile::exists(file))
            return QStringLiteral("%1 is missing (package %2)").arg(file, QLatin1String(set.package));
    return {};
}

// Points fontconfig at a folder that holds the set's files alone, with the
// system's own rules (aliases, hinting), before the application starts.
bool offerOnly(const FontSet &set, const QTemporaryDir &folder)
{
    const QDir dir(folder.path());
    if (!dir.mkpath(QStringLiteral("fonts")) || !dir.mkpath(QStringLiteral("cache")))
        return false;
    for (const QString &file : set.files)
        if (!QFile::link(file, dir.filePath(QStringLiteral("fonts/") + QFileInfo(file).fileName())))
            return false;
    QFile config(dir.filePath(QStringLiteral("fonts.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                "<fontconfig>\n  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n"
                                "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")
                     .arg(dir.filePath(QStringLiteral("fonts")), dir.filePath(QStringLiteral("cache")))
                     .toUtf8());
    if (!config.flush())
        return false;
    return qputenv("FONTCONFIG_FILE", config.fileName().toLocal8Bit());
}

// The box of the caption's ink: the pixels in the window-text colour (black),
// inside the button's own bevel.
QRect inkOf(QPushButton *button)
{
    const QImage image = button->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    QRect ink;
    for (int y = 2; y < button->height() - 2; ++y)
        for (int x = 2; x < button->width() - 2; ++x) {
            const QColor c = image.pixelColor(int(x * scale), int(y * scale));
            if (c.red() < 128 && c.green() < 128 && c.blue() < 128)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

} // namespace

class TestPracticeFonts : public QObject
{
    Q_OBJECT

public:
    explicit TestPracticeFonts(const QString &unusable) : m_unusable(unusable) {}

private:
    QString m_unusable;   // why the font set is not on this machine; empty when it is
    QTemporaryDir m_folder;   // the program's folder: translations and welcome pages
    FakeClock m_clock{0, 1};

    PracticeEnvironment environment() { return {&m_clock, m_folder.path(), nullptr, m_folder.path(), std::nullopt, QStringLiteral(NUMORA_BUILD_DIR), {}}; }

private slots:
    void initTestCase()
    {
        if (!m_unusable.isEmpty())
            QSKIP(qPrintable(m_unusable));
        // The set is what the program's fonts come from.
        QCOMPARE(QFontInfo(formFont(32)).family(), QLatin1String(chosenSet()->family));
        const QDir build(QStringLiteral(NUMORA_BUILD_DIR));
        for (const QString &name : build.entryList({"numora_*.qm", "start*.rtf"}, QDir::Files))
            QVERIFY(QFile::copy(build.filePath(name), m_folder.filePath(name)));
    }

    void cleanupTestCase() { useLanguage(*qApp, QString(), QString()); }

    void answersShowWhole_data()
    {
        QTest::addColumn<QString>("answer");
        // Four digits at most: 99 x 99 = 9801. Each digit's width counts.
        for (const char *answer : {"9801", "1260", "8888", "4444", "7777", "1111", "0", "100"})
            QTest::newRow(answer) << QString::fromLatin1(answer);
    }

    // The caption is drawn whole, not cut short, at the designed 32 pixels, and
    // the yellow focus frame hides none of it: its ink may reach into the frame's
    // inner pixel at most, as with the designer's face.
    void answersShowWhole()
    {
        QFETCH(QString, answer);
        PracticeWindow window(environment());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        element<QAction>(window, "Level33")->trigger();
        for (int i = 1; i <= 4; ++i) {
            auto *button = element<QPushButton>(window, QStringLiteral("Button%1").arg(i));
            QVERIFY(button->isVisible());
            button->setText(answer);
            QCOMPARE(button->font().pixelSize(), 32);
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const int caption = button->fontMetrics().horizontalAdvance(answer);
            QVERIFY2(caption <= room.width(),
                     qPrintable(QStringLiteral("%1 needs %2 pixels, has %3").arg(answer).arg(caption).arg(room.width())));

            const QRect ink = inkOf(button);
            QVERIFY2(ink.isValid(), "no caption drawn");
            const int frame = FocusFrameButton::FrameInset + FocusFrameButton::FrameWidth;
            const QRect clear = button->rect().adjusted(frame - 1, frame - 1, -(frame - 1), -(frame - 1));
            QVERIFY2(clear.contains(ink),
                     qPrintable(QStringLiteral("%1 is drawn from x %2 to %3; the frame leaves %4 to %5")
                                    .arg(answer)
                                    .arg(ink.left())
                                    .arg(ink.right())
                                    .arg(clear.left())
                                    .arg(clear.right())));
        }
    }

    void welcomePageShowsWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QString();
        for (const QString &language : QStringLiteral(NUMORA_LANGUAGES).split(QLatin1Char(' ')))
            QTest::newRow(qPrintable(language)) << language;
    }

    // The page has no scroll bars: all of it shows, to the last line, with its
    // designed heights (11 pixels).
    void welcomePageShowsWhole()
    {
        QFETCH(QString, language);
        QCOMPARE(useLanguage(*qApp, language, m_folder.path()), language);
        PracticeWindow window(environment());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *page = element<QTextEdit>(window, "RichEdit1");
        QVERIFY(!page->toPlainText().isEmpty());
        const QSizeF text = page->document()->size();
        const QSize room = page->viewport()->size();
        QVERIFY2(text.height() <= room.height() && page->document()->idealWidth() <= room.width(),
                 qPrintable(QStringLiteral("the page needs %1x%2, shows %3x%4")
                                .arg(page->document()->idealWidth())
                                .arg(text.height())
                                .arg(room.width())
                                .arg(room.height())));
        QCOMPARE(page->document()->defaultFont().pixelSize(), 11);
        QCOMPARE(window.size().width(), 434);
    }

    // The window was laid out for Arial's widths: with them the faces keep their
    // own widths; a wider face is narrowed, to no less than 70 per cent.
    void facesNarrowedOnlyWhenWider()
    {
        PracticeWindow window(environment());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int answers = element<QPushButton>(window, "Button1")->font().stretch();
        const int page = element<QTextEdit>(window, "RichEdit1")->document()->defaultFont().stretch();
        if (QLatin1String(chosenSet()->name) == QLatin1String("liberation")) {
            QCOMPARE(answers, int(QFont::AnyStretch));
            QCOMPARE(page, int(QFont::AnyStretch));
        } else {
            QVERIFY2(answers >= 70 && answers < 100, qPrintable(QString::number(answers)));
            QVERIFY2(page >= 70 && page < 100, qPrintable(QString::number(page)));
        }
    }

    // The answers' font is fitted once the window is on screen, or for the first
    // problem when that comes before: a window not yet shown has it too.
    void answersFittedBeforeTheWindowShows()
    {
        PracticeWindow shown(environment());
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        const QFont fitted = element<QPushButton>(shown, "Button1")->font();
        PracticeWindow hidden(environment());
        element<QAction>(hidden, "Level33")->trigger();
        for (int i = 1; i <= 4; ++i) {
            const QFont font = element<QPushButton>(hidden, QStringLiteral("Button%1").arg(i))->font();
            QCOMPARE(font.pixelSize(), 32);
            QCOMPARE(font.stretch(), fitted.stretch());
        }
    }
};

int main(int argc, char **argv)
{
    // The fonts are chosen before the application object exists, which reads them.
    const FontSet *set = chosenSet();
    if (!set) {
        fprintf(stderr, "NUMORA_FONT_SET names no font set: dejavu or liberation\n");
        return 1;
    }
    QTemporaryDir fonts;
    QString unusable = missingFiles(*set);
    if (unusable.isEmpty() && (!fonts.isValid() || !offerOnly(*set, fonts))) {
        fprintf(stderr, "the font set could not be written to %s\n", qPrintable(fonts.path()));
        return 1;
    }
    TestApplication app(argc, argv);
    TestPracticeFonts suite(unusable);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_practicefonts.moc"
