// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged or odd files beside the program: quiz.ini, start.rtf and the cues.
// The program keeps working, shows a message only where saving fails or quiz.ini
// is too large to read, never loses what a file held, and never blocks on a
// FIFO or a device in a file's place: each such case runs under a time bound.
#include "app/errorbox.h"
#include "base/inifile.h"
#include "mainwindow/practicewindow.h"
#include "practice/problems.h"
#include "practice/session.h"
#include "quiz/countfield.h"
#include "quiz/quizsettingsdialog.h"
#include "support/elements.h"
#include "support/files.h"
#include "support/modal.h"
#include "support/testapplication.h"
#include "support/watchdog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QLabel>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QStringList Defaults{"0", "0", "0", "0", "10", "10", "10", "10", "0", "0", "0", "0"};

QByteArray garbage(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

QByteArray countsSection()
{
    return "[Level1]\r\nAddition=3\r\nSubtraction=4\r\nMultiplication=5\r\nDivision=6\r\n";
}

// Makes an odd thing in a file's place: "FIFO", "link to a FIFO", "link to
// /dev/zero", or a sparse file of "100 MB" that would take seconds to read.
bool makeOdd(const QString &kind, const QString &path)
{
    const QString fifo = path + QStringLiteral(".fifo");
    if (kind == QLatin1String("FIFO"))
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == QLatin1String("link to a FIFO"))
        return mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 && QFile::link(fifo, path);
    if (kind == QLatin1String("link to /dev/zero"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QLatin1String("100 MB")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(countsSection()) > 0
               && file.resize(qint64(100) * 1024 * 1024);
    }
    return false;
}

// What stands at a path, told without opening it: its kind, and for a link also
// where it points.
QString kindAt(const QString &path)
{
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link to ") + QFileInfo(path).symLinkTarget();
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("FIFO");
    return S_ISREG(st.st_mode) ? QStringLiteral("file of %1 bytes").arg(st.st_size) : QStringLiteral("other");
}

} // namespace

class TestBadFiles : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> folder;

    QString path(const char *name) const { return folder->filePath(QLatin1String(name)); }

    void write(const char *name, const QByteArray &content)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QByteArray read(const char *name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Opens the quiz dialog, reads its twelve counts, and closes it with Esc.
    QStringList openAndCloseTheDialog()
    {
        PracticeWindow practice(PracticeEnvironment{nullptr, folder->path(), nullptr, folder->path(), Contrast::Designed, QStringLiteral(NUMORA_BUILD_DIR), {}});
        QStringList texts;
        ModalAnswerer answer = answerModal<QuizSettingsDialog>([&](QuizSettingsDialog *dialog) {
            for (int i = 1; i <= 12; ++i)
                texts << element<CountField>(*dialog, QStringLiteral("SpinEdit%1").arg(i))->text();
            QTest::keyClick(element<QPushButton>(*dialog, "Button1"), Qt::Key_Escape);
        });
        element<QAction>(practice, "PreparetoPrint1")->trigger();
        return answer.ok() ? texts : QStringList{answer.failure()};
    }

    // Root writes anywhere and reads anything: runs this test function again in
    // a process of the user "nobody" and keeps its verdict (0 passed, else
    // failed) or why it could not run. False when this process is no root's,
    // and the caller runs the case itself.
    bool ranAsNobody(const char *testFunction)
    {
        if (geteuid() != 0)
            return false;
        QProcess asNobody;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        asNobody.setProcessEnvironment(env);
        asNobody.setProcessChannelMode(QProcess::ForwardedChannels);
        asNobody.start(QStringLiteral("setpriv"),
                       {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                        QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                        QString::fromLatin1(testFunction)});
        const QString cannot = QStringLiteral("this case needs an ordinary user, and running as nobody did not work here");
        if (!asNobody.waitForStarted(5000)) {
            skipReason = cannot;
            return true;
        }
        // A run that hangs or crashes fails; one that setpriv could not start skips.
        if (!asNobody.waitForFinished(60000)) {
            asNobody.kill();
            asNobody.waitForFinished(5000);
            verdict = -1;
        } else if (asNobody.exitStatus() == QProcess::CrashExit) {
            verdict = -1;
        } else if (asNobody.exitCode() != 0 && asNobody.exitCode() != 1) {
            skipReason = cannot;
        } else {
            verdict = asNobody.exitCode();
        }
        return true;
    }

    QString skipReason;
    int verdict = 0;

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        // The user's quiz.ini, where one is written, in a folder of the test's own.
        QVERIFY(QDir().mkpath(path("config")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("config")));
        testApplication().errors.clear();
        skipReason.clear();
        verdict = 0;
    }

    void quizIni_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("counts");
        const QStringList loaded{"3", "4", "5", "6", "0", "0", "0", "0", "0", "0", "0", "0"};
        QTest::newRow("binary garbage") << garbage(4096, 7) << Defaults;
        QTest::newRow("garbage with NULs, then counts")
            << garbage(2048, 11).replace('\n', '\0').replace('\r', '\0') + "\r\n" + countsSection() << loaded;
        // Just under the 1 MiB that quiz.ini may hold, with room for the counts saved.
        QByteArray huge;
        const QByteArray comment = "; a long comment line that is not a key at all, kept as it is\r\n";
        while (huge.size() + comment.size() < IniFileMaxSize - 1024)
            huge += comment;
        QTest::newRow("large") << huge + countsSection() << loaded;
        QTest::newRow("one line without breaks") << QByteArray(200000, 'x') << Defaults;
        QTest::newRow("counts on one line") << QByteArray("[Level1] Addition=3 Subtraction=4") << Defaults;
        QTest::newRow("LF only") << countsSection().replace("\r\n", "\n") << loaded;
    }

    // The dialog opens with what it can read, and saving keeps every byte it did not write.
    void quizIni()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, counts);
        write("quiz.ini", content);
        QCOMPARE(openAndCloseTheDialog(), counts);
        QVERIFY(testApplication().errors.isEmpty());

        const QByteArray saved = read("quiz.ini");
        // The old content is still there, line by line, in order.
        qsizetype at = 0;
        for (const QByteArray &line : content.split('\n')) {
            const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
            if (text.startsWith("Addition=") || text.startsWith("Subtraction=")
                || text.startsWith("Multiplication=") || text.startsWith("Division="))
                continue;   // the counts themselves, written again
            const qsizetype found = saved.indexOf(text, at);
            QVERIFY2(found >= 0, "a line of the old file is gone");
            at = found + text.size();
        }
        // And the counts read back as the dialog had them.
        IniFile ini(path("quiz.ini"));
        QCOMPARE(ini.readString(QStringLiteral("Level2"), QStringLiteral("Division"), QString()), counts[7]);
        QCOMPARE(ini.readString(QStringLiteral("level1"), QStringLiteral("addition"), QString()), counts[0]);
    }

    // quiz.ini in a folder that cannot be written, and a user's config folder that
    // cannot be written either: the message, the dialog closes, and the old file
    // is as it was.
    void quizIniInAReadOnlyFolder()
    {
        if (ranAsNobody("quizIniInAReadOnlyFolder")) {
            if (!skipReason.isEmpty())
                QSKIP(qPrintable(skipReason));
            QCOMPARE(verdict, 0);
            return;
        }
        const QByteArray old = countsSection() + "; kept\r\n";
        write("quiz.ini", old);
        const QString config = path("config");
        QVERIFY(QDir().mkpath(config));
        QVERIFY(QFile::setPermissions(config, QFile::ReadOwner | QFile::ExeOwner));
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        const auto restoreConfig = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", oldConfig); });
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        const QString userFile = QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                                     .filePath(QStringLiteral("quiz.ini"));
        QVERIFY(QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(QFile::setPermissions(path("quiz.ini"), QFile::ReadOwner));
        QCOMPARE(openAndCloseTheDialog(), (QStringList{"3", "4", "5", "6", "0", "0", "0", "0", "0", "0", "0", "0"}));
        QVERIFY(QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The counts went to the user's quiz.ini, the last place tried.
        QCOMPARE(testApplication().errors, QStringList{QStringLiteral("Unable to write to ") + userFile});
        QCOMPARE(read("quiz.ini"), old);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Odd things in quiz.ini's place: the dialog opens at once with the counts
    // at creation; a file too large to read is said; closing cannot save, says
    // so, and leaves the thing as it was.
    void oddQuizIni_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("messages");
        const QString unable = QStringLiteral("Unable to write to %1");
        QTest::newRow("FIFO") << "FIFO" << QStringList{unable};
        QTest::newRow("link to a FIFO") << "link to a FIFO" << QStringList{unable};
        QTest::newRow("100 MB")
            << "100 MB" << QStringList{QStringLiteral("The quiz counts were not read: %1 is larger than 1 MiB."), unable};
    }

    void oddQuizIni()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, messages);
        const QString ini = path("quiz.ini");
        QVERIFY(makeOdd(kind, ini));
        const QString before = kindAt(ini);
        QStringList counts;
        {
            Watchdog bound(std::chrono::seconds(20), "the quiz dialog with a " + kind.toStdString() + " as quiz.ini");
            counts = openAndCloseTheDialog();
        }
        QCOMPARE(counts, Defaults);
        for (QString &message : messages)
            message = message.arg(ini);
        QCOMPARE(testApplication().errors, messages);
        QCOMPARE(kindAt(ini), before);
        QVERIFY(!QFile::exists(path("config/Numora/quiz.ini")));
    }

    // quiz.ini a link to /dev/zero, which never ends: the dialog opens with the
    // counts at creation, and closing writes nothing through the link. Run as an
    // ordinary user, who cannot touch /dev.
    void quizIniLinkedToDevZero()
    {
        if (ranAsNobody("quizIniLinkedToDevZero")) {
            if (!skipReason.isEmpty())
                QSKIP(qPrintable(skipReason));
            QCOMPARE(verdict, 0);
            return;
        }
        const QString ini = path("quiz.ini");
        QVERIFY(makeOdd(QStringLiteral("link to /dev/zero"), ini));
        QStringList counts;
        {
            Watchdog bound(std::chrono::seconds(20), "the quiz dialog with quiz.ini a link to /dev/zero");
            counts = openAndCloseTheDialog();
        }
        QCOMPARE(counts, Defaults);
        QCOMPARE(testApplication().errors, QStringList{QStringLiteral("Unable to write to ") + ini});
        QCOMPARE(kindAt(ini), QStringLiteral("link to /dev/zero"));
    }

    void welcomePage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("shown");
        QTest::newRow("truncated") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\b Hello") << "Hello";
        QTest::newRow("deeply nested") << QByteArray(200000, '{').prepend("{\\rtf1 ") + "deep" << "";
        QTest::newRow("not rich text") << QByteArray("Hello\nWorld") << "Hello\nWorld";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("binary") << garbage(65536, 3).prepend("{\\rtf1") << "?";
    }

    void welcomePage()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, shown);
        write("start.rtf", content);
        PracticeWindow form(PracticeEnvironment{nullptr, folder->path(), nullptr, folder->path(), Contrast::Designed, QStringLiteral(NUMORA_BUILD_DIR), {}});
        form.show();
        auto *page = element<QTextEdit>(form, "RichEdit1");
        QVERIFY(page->isVisible());
        if (shown != QLatin1String("?"))
            QCOMPARE(page->toPlainText(), shown);
        element<QAction>(form, "Level11")->trigger();   // the window goes on working
        QVERIFY(element<QLabel>(form, "Label1")->text().endsWith(QLatin1String(" = ?")));
    }

    // Odd things in the welcome page's place: the window shows at once, with an
    // empty page, as for a missing one. A page over 1 MiB is not shown either,
    // one just under is. A page that another program holds locked is shown at
    // once: the program never writes it, and waits for no lock on it.
    void oddWelcomePage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("FIFO") << "FIFO" << "";
        QTest::newRow("link to a FIFO") << "link to a FIFO" << "";
        QTest::newRow("link to /dev/zero") << "link to /dev/zero" << "";
        QTest::newRow("over 1 MiB") << "over 1 MiB" << "";
        QTest::newRow("just under 1 MiB") << "under 1 MiB" << "Welcome";
        QTest::newRow("locked by another program") << "locked" << "Welcome";
        // Wrapped at word ends, a word that long took minutes to lay out.
        QTest::newRow("one word of just under 1 MiB") << "one word" << "one word";
    }

    void oddWelcomePage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        const QString page = path("start.rtf");
        QFile holder(page);
        if (kind.endsWith(QLatin1String("1 MiB"))) {
            // A page whose bulk is a destination the reader skips, so that it is quick to show.
            const qint64 size = 1024 * 1024 + (kind.startsWith(QLatin1String("over")) ? 1 : -1);
            QByteArray content = "{\\rtf1{\\*\\generator ";
            const QByteArray end = "}Welcome}";
            content += QByteArray(size - content.size() - end.size(), 'x') + end;
            QVERIFY(putFile(page, content));
        } else if (kind == QLatin1String("one word")) {
            QVERIFY(putFile(page, "{\\rtf1 " + QByteArray(1024 * 1024 - 9, 'x') + '}'));
        } else if (kind == QLatin1String("locked")) {
            QVERIFY(putFile(page, "{\\rtf1 Welcome}"));
            QVERIFY(holder.open(QIODevice::ReadWrite));
            QCOMPARE(::flock(holder.handle(), LOCK_EX), 0);
        } else {
            QVERIFY(makeOdd(kind, page));
        }
        PracticeWindow form(PracticeEnvironment{nullptr, folder->path(), nullptr, folder->path(), Contrast::Designed, QStringLiteral(NUMORA_BUILD_DIR), {}});
        {
            // A lock waited for holds the window two seconds: the bound for a
            // locked page is shorter.
            const auto limit = std::chrono::milliseconds(kind == QLatin1String("locked") ? 1500 : 20000);
            Watchdog bound(limit, "showing the window with a " + kind.toStdString() + " as start.rtf");
            form.show();
        }
        auto *welcome = element<QTextEdit>(form, "RichEdit1");
        QVERIFY(welcome->isVisible());
        if (kind == QLatin1String("one word"))
            QCOMPARE(welcome->toPlainText(), QString(1024 * 1024 - 9, u'x'));
        else
            QCOMPARE(welcome->toPlainText(), shown);
        QVERIFY(testApplication().errors.isEmpty());
    }

    // Empty and non-WAV cues through the real player: no sound, the same feedback.
    void cues()
    {
        write("correct.wav", QByteArray());
        write("wrong.wav", "RIFF this is not a wave file at all");
        write("next.wav", garbage(1000, 5));
        PracticeWindow form(PracticeEnvironment{nullptr, folder->path(), nullptr, folder->path(), Contrast::Designed, QStringLiteral(NUMORA_BUILD_DIR), {}});
        form.show();
        element<QAction>(form, "Level11")->trigger();
        const QString right = form.findChild<PracticeSession *>()->resultText();
        auto *feedback = element<QLabel>(form, "Label2");
        for (const char *name : {"Button1", "Button2", "Button3", "Button4"}) {
            auto *b = element<QPushButton>(form, name);
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(feedback->text(), b->text() == right ? QStringLiteral("Correct!") : QStringLiteral("Wrong!"));
            QCoreApplication::processEvents();
        }
        auto *next = element<QPushButton>(form, "Button5");
        QVERIFY(!next->isHidden());
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(element<QLabel>(form, "Label1")->text().endsWith(QLatin1String(" = ?")));
        QVERIFY(testApplication().errors.isEmpty());
    }
};

NUMORA_TEST_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
