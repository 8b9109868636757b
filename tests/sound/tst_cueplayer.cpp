// SPDX-License-Identifier: GPL-3.0-or-later
// The cue player of the cue module the build made: which files it hands to
// Qt's sound effect, and that a bad cue never blocks the next one.
#include "sound/modulecueplayer.h"
#include "sound/wave.h"
#include "support/watchdog.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>

namespace {

QByteArray le16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

QByteArray chunk(const char *id, const QByteArray &data)
{
    return QByteArray(id, 4) + le32(quint32(data.size())) + data + (data.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

QByteArray format(int encoding, int channels, int rate, int bits)
{
    const int block = channels * bits / 8;
    return le16(encoding) + le16(channels) + le32(rate) + le32(rate * block) + le16(block) + le16(bits);
}

QByteArray wave(const QByteArray &chunks)
{
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// The sound effects a player made, by the files they were given.
QStringList sources(QObject *player)
{
    QStringList files;
    for (const QObject *child : player->children()) {
        if (qstrcmp(child->metaObject()->className(), "QSoundEffect") == 0)
            files << child->property("source").toUrl().toLocalFile();
    }
    return files;
}

const QByteArray Mono16 = format(1, 1, 22050, 16);
const QByteArray Whole = wave(chunk("fmt ", Mono16) + chunk("data", QByteArray(4000, '\0')));

} // namespace

class TestCuePlayer : public QObject
{
    Q_OBJECT
private slots:
    void wholeWaves_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("whole");
        QTest::newRow("whole") << Whole << true;
        QTest::newRow("stereo 8-bit") << wave(chunk("fmt ", format(1, 2, 8000, 8)) + chunk("data", QByteArray(400, '\x80'))) << true;
        QTest::newRow("24-bit") << wave(chunk("fmt ", format(1, 1, 22050, 24)) + chunk("data", QByteArray(300, '\0'))) << true;
        QTest::newRow("other chunks first") << wave(chunk("fmt ", Mono16) + chunk("LIST", "INFOjunk!") + chunk("data", QByteArray(40, '\0'))) << true;
        QTest::newRow("no samples") << wave(chunk("fmt ", Mono16) + chunk("data", QByteArray())) << true;
        QTest::newRow("bytes after the end") << Whole + "xyz" << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not RIFF") << QByteArray("Hello, this is text and no sound at all") << false;
        QTest::newRow("RIFF but not WAVE") << QByteArray("RIFF\x04\x00\x00\x00AVI ", 12) << false;
        for (int cut : {4, 12, 20, 36, 44, 45, 100})
            QTest::newRow(qPrintable(QStringLiteral("cut at %1").arg(cut))) << Whole.left(cut) << false;
        QTest::newRow("half a sample frame")
            << wave(chunk("fmt ", Mono16) + chunk("data", QByteArray(3001, '\0'))) << false;
        QTest::newRow("data before format") << wave(chunk("data", QByteArray(40, '\0')) + chunk("fmt ", Mono16)) << false;
        QTest::newRow("no channels") << wave(chunk("fmt ", format(1, 0, 22050, 16)) + chunk("data", QByteArray(40, '\0'))) << false;
        QTest::newRow("floating point") << wave(chunk("fmt ", format(3, 1, 22050, 32)) + chunk("data", QByteArray(40, '\0'))) << false;
        QTest::newRow("data claims more than there is")
            << wave(chunk("fmt ", Mono16)) + "data" + le32(0x7fffffff) + QByteArray(10, '\0') << false;
    }

    void wholeWaves()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, whole);
        QBuffer buffer(&data);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(isCompleteWave(buffer), whole);
    }

    // Bad cues one after the other, each followed by a good one: every play returns
    // (within the suite's time bound), no bad file reaches Qt's sound effect, whose
    // decoder would wait for the rest of a cut-off file, and the good cue after each
    // one is handed on, to one sound effect of its own.
    void badCuesNeverBlockTheNext()
    {
        QTemporaryDir folder;
        const QByteArray files[] = {QByteArray(), Whole.left(44), Whole.left(100), QByteArray("RIFF junk"),
                                    wave(chunk("fmt ", Mono16) + chunk("data", QByteArray(3001, '\0')))};
        ModuleCuePlayer loader(QStringLiteral(NUMORA_BUILD_DIR));
        loader.load();
        QVERIFY(loader.player());
        CueSink &player = *loader.player();
        QObject *effects = dynamic_cast<QObject *>(&player);
        QVERIFY(effects);
        const QString good = folder.filePath(QStringLiteral("good.wav"));
        QFile g(good);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(Whole);
        g.close();
        int i = 0;
        for (const QByteArray &content : files) {
            const QString bad = folder.filePath(QStringLiteral("bad%1.wav").arg(i++));
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
            f.close();
            player.play(bad);
            QVERIFY2(!sources(effects).contains(bad), qPrintable(bad));
            QTest::qWait(50);
            player.play(good);
            QCOMPARE(sources(effects), QStringList{good});
            QTest::qWait(50);
        }
        const QString missing = folder.filePath(QStringLiteral("missing.wav"));
        player.play(missing);
        QCOMPARE(sources(effects), QStringList{good});
        QTest::qWait(50);
    }

    // A FIFO in a cue's place is neither opened nor waited on: the cue is
    // silent and the next one plays.
    void fifoCueNeverBlocks()
    {
        QTemporaryDir folder;
        const QString fifo = folder.filePath(QStringLiteral("wrong.wav"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString good = folder.filePath(QStringLiteral("correct.wav"));
        QFile g(good);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(Whole);
        g.close();
        ModuleCuePlayer loader(QStringLiteral(NUMORA_BUILD_DIR));
        loader.load();
        QVERIFY(loader.player());
        {
            Watchdog bound(std::chrono::seconds(10), "playing a FIFO named wrong.wav");
            QVERIFY(!isCompleteWaveFile(fifo));
            loader.play(fifo);
            loader.play(good);
        }
        QCOMPARE(sources(dynamic_cast<QObject *>(loader.player())), QStringList{good});
    }

    // Cues in quick turns, as a child clicking answers and Next makes them: each
    // file is loaded once, and no loaded sound is let go or given another file
    // (Qt 6.4 can deadlock when a sound is let go while its loader stops).
    void eachCueIsLoadedOnce()
    {
        QTemporaryDir folder;
        QStringList paths;
        for (const char *name : {"correct.wav", "wrong.wav", "next.wav"}) {
            paths << folder.filePath(QString::fromLatin1(name));
            QFile f(paths.last());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(Whole);
        }
        const QString missing = folder.filePath(QStringLiteral("missing.wav"));
        ModuleCuePlayer loader(QStringLiteral(NUMORA_BUILD_DIR));
        loader.load();
        QVERIFY(loader.player());
        CueSink &player = *loader.player();
        QObject *owner = dynamic_cast<QObject *>(&player);
        QVERIFY(owner);
        QHash<QString, QObject *> effectOf;
        for (int turn = 0; turn < 60; ++turn) {
            const QString path = turn % 7 == 6 ? missing : paths[turn % paths.size()];
            player.play(path);
            QList<QObject *> effects;
            for (QObject *child : owner->children()) {
                if (qstrcmp(child->metaObject()->className(), "QSoundEffect") == 0)
                    effects << child;
            }
            QCOMPARE(effects.size(), qMin(turn + 1 - turn / 7, int(paths.size())));
            for (QObject *effect : effects) {
                const QString source = effect->property("source").toUrl().toLocalFile();
                QVERIFY2(paths.contains(source), qPrintable(source));
                QCOMPARE(effectOf.value(source, effect), effect);
                effectOf[source] = effect;
            }
            if (turn % 5 == 0)
                QCoreApplication::processEvents();
        }
        QCOMPARE(effectOf.size(), paths.size());
    }
};

QTEST_MAIN(TestCuePlayer)
#include "tst_cueplayer.moc"
