// SPDX-License-Identifier: GPL-3.0-or-later
// High contrast: when the desktop asks for it, and colours made readable on a
// background, measured as WCAG 2 measures contrast.
#include "widgets/look.h"

#include <QTest>

class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    // The contrast ratio, against figures worked out by hand.
    void ratio_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
        QTest::newRow("the same colour") << QColor(12, 200, 90) << QColor(12, 200, 90) << 1.0;
        QTest::newRow("red on blue, the designer's Wrong!") << QColor(255, 0, 0) << QColor(0, 0, 255) << 2.15;
        QTest::newRow("white on blue") << QColor(255, 255, 255) << QColor(0, 0, 255) << 8.59;
        QTest::newRow("lime on blue") << QColor(0, 255, 0) << QColor(0, 0, 255) << 6.26;
        QTest::newRow("either way round") << QColor(0, 0, 255) << QColor(255, 0, 0) << 2.15;
    }

    void ratio()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
    }

    // A colour that reaches the ratio stays; one that does not is moved towards
    // black or white, whichever the background sets off more, and keeps its hue.
    void readable_data()
    {
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio");
        QTest::newRow("red on blue") << QColor(255, 0, 0) << QColor(0, 0, 255) << 4.5;
        QTest::newRow("red on black") << QColor(255, 0, 0) << QColor(0, 0, 0) << 4.5;
        QTest::newRow("red on white") << QColor(255, 0, 0) << QColor(255, 255, 255) << 4.5;
        QTest::newRow("lime on white") << QColor(0, 255, 0) << QColor(255, 255, 255) << 4.5;
        QTest::newRow("yellow on a light face") << QColor(255, 255, 0) << QColor(239, 239, 239) << 3.0;
        QTest::newRow("grey on mid grey") << QColor(120, 120, 120) << QColor(128, 128, 128) << 4.5;
        QTest::newRow("white on black, already") << QColor(255, 255, 255) << QColor(0, 0, 0) << 4.5;
    }

    void readable()
    {
        QFETCH(QColor, wanted);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        const QColor got = readableOn(wanted, background, ratio);
        QVERIFY2(contrastRatio(got, background) >= ratio, qPrintable(got.name()));
        if (contrastRatio(wanted, background) >= ratio)
            QCOMPARE(got, wanted);
        else if (wanted.hsvHue() >= 0)
            QVERIFY2(qAbs(got.hsvHue() - wanted.hsvHue()) <= 2, qPrintable(got.name()));
    }

    // What the desktop asks for: Numora's own setting first, then the GTK
    // theme, then GNOME's setting, which is asked only when the two say nothing.
    void askedFor_data()
    {
        QTest::addColumn<QString>("numora");
        QTest::addColumn<QString>("gtkTheme");
        QTest::addColumn<QString>("gnome");
        QTest::addColumn<bool>("high");
        QTest::addColumn<bool>("gnomeAsked");
        QTest::newRow("nothing") << "" << "" << "" << false << true;
        QTest::newRow("NUMORA_HIGH_CONTRAST=1") << "1" << "" << "" << true << false;
        QTest::newRow("NUMORA_HIGH_CONTRAST=0 over a high-contrast theme") << "0" << "HighContrast" << "true" << false << false;
        QTest::newRow("NUMORA_HIGH_CONTRAST=1 over another theme") << "1" << "Adwaita" << "false" << true << false;
        QTest::newRow("HighContrast") << "" << "HighContrast" << "" << true << false;
        QTest::newRow("HighContrastInverse") << "" << "HighContrastInverse" << "" << true << false;
        QTest::newRow("HighContrast:dark") << "" << "HighContrast:dark" << "" << true << false;
        QTest::newRow("Adwaita:dark") << "" << "Adwaita:dark" << "true" << false << false;
        QTest::newRow("GNOME's setting on") << "" << "" << "true" << true << true;
        QTest::newRow("GNOME's setting off") << "" << "" << "false" << false << true;
        QTest::newRow("another value of ours") << "yes" << "" << "true" << true << true;
    }

    void askedFor()
    {
        QFETCH(QString, numora);
        QFETCH(QString, gtkTheme);
        QFETCH(QString, gnome);
        QFETCH(bool, high);
        QFETCH(bool, gnomeAsked);
        bool asked = false;
        const Contrast contrast = contrastAskedFor(numora, gtkTheme, [&] {
            asked = true;
            return gnome;
        });
        QCOMPARE(contrast == Contrast::High, high);
        QCOMPARE(asked, gnomeAsked);
    }
};

QTEST_GUILESS_MAIN(TestContrast)
#include "tst_contrast.moc"
