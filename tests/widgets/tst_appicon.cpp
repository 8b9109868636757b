// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: one picture at every size, so that the window icon and the
// about box's picture come out sharp at any screen scale. The suite runs as on a
// screen at twice the size (QT_SCALE_FACTOR=2).
#include "widgets/look.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {
// The pixels alone, whatever scale the image was made for.
QImage argb(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(1);
    return pixels;
}
} // namespace

class TestAppIcon : public QObject
{
    Q_OBJECT

private slots:
    void everySize()
    {
        const QList<QSize> sizes = appIcon().availableSizes();
        for (int n : {16, 24, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(n, n)), qPrintable(QStringLiteral("no %1 px entry").arg(n)));
    }

    // A logical size at a screen scale gets the entry drawn for its pixels.
    void sharpSize_data()
    {
        QTest::addColumn<int>("logical");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QString>("file");
        QTest::newRow("32 at 1x: the 16-colour picture") << 32 << 1.0 << ":/numora.xpm";
        QTest::newRow("32 at 1.5x") << 32 << 1.5 << ":/icons/numora-48.png";
        QTest::newRow("32 at 2x") << 32 << 2.0 << ":/icons/numora-64.png";
        QTest::newRow("32 at 4x") << 32 << 4.0 << ":/icons/numora-128.png";
        QTest::newRow("32 at 8x") << 32 << 8.0 << ":/icons/numora-256.png";
        QTest::newRow("16 at 1x") << 16 << 1.0 << ":/icons/numora-16.png";
        QTest::newRow("16 at 1.5x") << 16 << 1.5 << ":/icons/numora-24.png";
        QTest::newRow("16 at 2x: the 16-colour picture") << 16 << 2.0 << ":/numora.xpm";
        QTest::newRow("24 at 2x") << 24 << 2.0 << ":/icons/numora-48.png";
    }
    void sharpSize()
    {
        QFETCH(int, logical);
        QFETCH(qreal, scale);
        QFETCH(QString, file);
        const QPixmap pixmap = appIcon().pixmap(QSize(logical, logical), scale);
        const QImage expected(file);
        QVERIFY(!expected.isNull());
        QCOMPARE(pixmap.size(), expected.size());
        QCOMPARE(argb(pixmap.toImage()), argb(expected));
    }

    // What the about box asks for, on this screen at twice the size: the 64-pixel
    // picture, shown in 32 logical pixels.
    void aboutBoxPictureAtTwiceTheSize()
    {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        const QPixmap pixmap = appIcon().pixmap(32, 32);
        QCOMPARE(pixmap.size(), QSize(64, 64));
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        QCOMPARE(argb(pixmap.toImage()), argb(QImage(QStringLiteral(":/icons/numora-64.png"))));
    }

    // The 32 x 32 entry is the hand-made picture itself, and the PNG installed at
    // 32 pixels for desktop menus shows the same.
    void pictureAt32()
    {
        const QImage xpm(QStringLiteral(":/numora.xpm"));
        QCOMPARE(xpm.size(), QSize(32, 32));
        QVERIFY(xpm.colorCount() <= 16);
        const QImage png(QStringLiteral(NUMORA_SOURCE_DIR "/data/icons/numora-32.png"));
        QCOMPARE(argb(png), argb(xpm));
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestAppIcon test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appicon.moc"
