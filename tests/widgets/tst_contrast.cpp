// SPDX-License-Identifier: GPL-3.0-or-later
// High contrast: when the desktop asks for it, colours made readable on a
// background, measured as WCAG 2 measures contrast, and every text of the
// practice window read back from its widgets, the top band's included.
#include "mainwindow/practicewindow.h"
#include "sound/cuesink.h"
#include "support/elements.h"
#include "support/fakeclock.h"
#include "widgets/look.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Silence : CueSink {
    void play(const QString &) override {}
};

// What a widget is drawn on: the colour of the nearest widget, itself or one
// it lies in, that fills its background.
QColor backgroundOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    }
    return {};
}

} // namespace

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

    // With high contrast, every text that shows in the practice window reaches
    // 4.5 : 1 to what it stands on: the question and the verdicts, the answers
    // and Next on their faces, and in the top band the score and the notice
    // that progress is not saved; on a light desktop, a dark one and grey.
    void practiceWindowTexts_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("windowText");
        QTest::addColumn<QColor>("button");
        QTest::addColumn<QColor>("buttonText");
        QTest::newRow("light") << QColor(255, 255, 255) << QColor(0, 0, 0) << QColor(239, 239, 239) << QColor(0, 0, 0);
        QTest::newRow("light grey") << QColor(220, 220, 220) << QColor(0, 0, 0) << QColor(239, 239, 239)
                                    << QColor(0, 0, 0);
        QTest::newRow("dark") << QColor(0, 0, 0) << QColor(255, 255, 255) << QColor(20, 20, 20)
                              << QColor(255, 255, 255);
        QTest::newRow("weak desktop") << QColor(128, 128, 128) << QColor(100, 100, 100) << QColor(128, 128, 128)
                                      << QColor(150, 150, 150);
    }

    void practiceWindowTexts()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, windowText);
        QFETCH(QColor, button);
        QFETCH(QColor, buttonText);
        const QPalette before = QApplication::palette();
        QPalette desktop = before;
        desktop.setColor(QPalette::Window, window);
        desktop.setColor(QPalette::WindowText, windowText);
        desktop.setColor(QPalette::Button, button);
        desktop.setColor(QPalette::ButtonText, buttonText);
        QApplication::setPalette(desktop);
        const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });

        // The progress folder cannot be made: a file stands in its place, and
        // the notice shows at the first answer.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString blocked = folder.filePath(QStringLiteral("in-the-way"));
        QFile blocker(blocked);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FakeClock clock(((12 * 60 + 34) * 60 + 56) * 1000 + 789);
        Silence silence;
        PracticeWindow practice(PracticeEnvironment{&clock, folder.path(), &silence, blocked, Contrast::High,
                                                    folder.path(), {}});
        practice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&practice));

        auto *feedback = element<QLabel>(practice, "Label2");
        auto *score = element<QLabel>(practice, "Score");
        auto *notice = element<QLabel>(practice, "ProgressNotice");
        element<QAction>(practice, "Level12")->trigger();   // 5 - 3 = ?, with 2 on Button2
        QStringList checked;
        auto checkTexts = [&] {
            for (const QLabel *label : practice.findChildren<QLabel *>()) {
                if (!label->isVisible() || label->text().isEmpty())
                    continue;
                const QColor text = label->palette().color(label->foregroundRole());
                const QColor on = backgroundOf(label);
                QVERIFY2(contrastRatio(text, on) >= TextContrast,
                         qPrintable(QStringLiteral("%1 \"%2\": %3 on %4, %5 : 1")
                                        .arg(label->objectName(), label->text(), text.name(), on.name())
                                        .arg(contrastRatio(text, on), 0, 'f', 2)));
                checked << label->objectName();
            }
            for (const QPushButton *b : practice.findChildren<QPushButton *>()) {
                if (!b->isVisible())
                    continue;
                const QColor text = b->palette().color(QPalette::ButtonText);
                QVERIFY2(contrastRatio(text, b->palette().color(QPalette::Button)) >= TextContrast,
                         qPrintable(b->objectName()));
                checked << b->objectName();
            }
        };
        QTest::mouseClick(element<QPushButton>(practice, "Button1"), Qt::LeftButton);
        QCOMPARE(feedback->text(), QStringLiteral("Wrong!"));
        checkTexts();
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(element<QPushButton>(practice, "Button2"), Qt::LeftButton);
        QCOMPARE(feedback->text(), QStringLiteral("Correct!"));
        QVERIFY(score->isVisible());
        QVERIFY(notice->isVisible());
        checkTexts();
        if (QTest::currentTestFailed())
            return;
        for (const char *name : {"Label1", "Label2", "Score", "ProgressNotice", "Button1", "Button4", "Button5"})
            QVERIFY2(checked.contains(QLatin1String(name)), name);
    }
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
