// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: its layout and texts, the ways it closes and frees itself, the
// home page link; and the comment page question of the Help menu; what a
// screen reader meets in both.
#include "app/identity.h"
#include "help/aboutdialog.h"
#include "mainwindow/practicewindow.h"
#include "support/elements.h"
#include "support/modal.h"
#include "support/testapplication.h"
#include "widgets/look.h"

#include <QAccessible>
#include <QAction>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

// Stands in for the browser: records every address handed to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every address passed to open, in the order received; init clears it before each test, so
    // each test compares only the requests it made itself.
    QList<QUrl> urls;

public slots:
    // Registered by name ("open") in initTestCase as the handler for both http and https, so
    // QDesktopServices::openUrl calls this slot instead of starting a browser; the slot's name and
    // signature must keep matching that registration for the lookup to succeed.
    void open(const QUrl &url)
    {
        urls << url;
    }
};

namespace {

// Collects every top-level AboutDialog still alive by running qobject_cast over
// QApplication::topLevelWidgets; an empty result shows that a box has freed itself, and cleanup
// deletes whatever is listed so a box from one test cannot carry over into the next.
QList<AboutDialog *> liveBoxes()
{
    QList<AboutDialog *> boxes;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<AboutDialog *>(w))
            boxes << box;
    return boxes;
}

// A 3 by 3 square around the centre of the primary screen's available area, so a window centre one
// pixel off through rounding still counts: a centre at (960, 520) accepts x from 959 to 961 and y
// from 519 to 521.
QRect screenCentreArea()
{
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    return QRect(centre - QPoint(1, 1), QSize(3, 3));
}

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT
private:
    // Lives as long as the test object, so the handler registered on it stays valid for every test
    // function until cleanupTestCase unregisters it.
    UrlCatcher catcher;

private slots:
    // Routing both schemes to the catcher records any home or comment page address, whichever of
    // the two schemes it uses, rather than opening it.
    void initTestCase()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    }

    // Unregistering before the catcher is destroyed keeps QDesktopServices from holding a handler
    // on an object that no longer exists.
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    void init()
    {
        catcher.urls.clear();
    }

    // Boxes that were shown without exec and never closed, as in frame, focus or homePageLink, are
    // deleted here; only boxes that still exist as top-level widgets are listed, so none is
    // deleted twice.
    void cleanup()
    {
        for (AboutDialog *box : liveBoxes())
            delete box;
    }

    // Checks the shown window: a fixed size because the minimum equals the maximum, only a close
    // button among the title bar buttons, its frame centred on the screen, and an 11 pixel font.
    void frame()
    {
        auto *box = new AboutDialog;
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));

        QCOMPARE(box->windowTitle(), QStringLiteral("About Numora"));
        QCOMPARE(box->size(), QSize(281, 145));
        QCOMPARE(box->minimumSize(), box->maximumSize());
        const Qt::WindowFlags flags = box->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                           | Qt::WindowContextHelpButtonHint)));
        QVERIFY(screenCentreArea().contains(box->frameGeometry().center()));
        QCOMPARE(box->font().pixelSize(), 11);
    }

    void background()
    {
        // A palette where the button face differs from the window colour shows
        // which one the box is filled with.
        const QPalette saved = QApplication::palette();
        QPalette odd = saved;
        odd.setColor(QPalette::Button, QColor(200, 180, 160));
        odd.setColor(QPalette::Window, QColor(90, 90, 90));
        QApplication::setPalette(odd);
        auto *box = new AboutDialog;
        // The palette is put back right after construction, so the colour checked below is the one
        // the box took while it was built: the Window role must hold the button face (200, 180,
        // 160), not the window grey (90, 90, 90).
        QApplication::setPalette(saved);

        QVERIFY(box->autoFillBackground());
        QCOMPARE(box->palette().color(QPalette::Window), QColor(200, 180, 160));
    }

    // Each row names a child by its object name; for sizedToText rows the rect's zero size is
    // unused, since only its top-left is compared and the size is measured against the label's
    // text instead.
    void elements_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<bool>("sizedToText");

        QTest::newRow("icon") << "Image1" << QRect(8, 8, 32, 32) << false;
        QTest::newRow("version") << "Label3" << QRect(48, 8, 0, 0) << true;
        QTest::newRow("maker") << "Label6" << QRect(48, 24, 0, 0) << true;
        QTest::newRow("link") << "Label2" << QRect(48, 40, 0, 0) << true;
        QTest::newRow("notice") << "Label1" << QRect(48, 72, 219, 26) << false;
        QTest::newRow("rule") << "Bevel1" << QRect(48, 102, 225, 2) << false;
        QTest::newRow("OK") << "BitBtn1" << QRect(183, 112, 90, 25) << false;
    }

    void elements()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(bool, sizedToText);

        AboutDialog box;
        auto *element = box.findChild<QWidget *>(name);
        QVERIFY(element);
        QCOMPARE(element->pos(), place.topLeft());
        if (sizedToText) {
            auto *label = qobject_cast<QLabel *>(element);
            QVERIFY(label && !label->text().isEmpty());
            // The single-line size of the text in the label's own font; the label must be at least
            // that wide and tall, or the text would be clipped, and its right edge must stay
            // inside the box.
            const QSize text = label->fontMetrics().size(Qt::TextSingleLine, label->text());
            QVERIFY2(label->width() >= text.width() && label->height() >= text.height(),
                     "the text is clipped");
            QVERIFY(element->geometry().right() < box.width());
        } else {
            QCOMPARE(element->size(), place.size());
        }
    }

    void texts()
    {
        AboutDialog box;
        QCOMPARE(element<QLabel>(box, "Label3")->text(), QStringLiteral("Numora version " NUMORA_VERSION));
        QVERIFY(!element<QLabel>(box, "Label6")->text().isEmpty());

        // The notice wraps at its width and fits above the rule.
        QVERIFY(element<QLabel>(box, "Label1")->wordWrap());
        // heightForWidth(219) is the height the wrapped notice needs at its 219 pixel width; the
        // label must be at least that tall, and its bottom must lie above the rule's top.
        QVERIFY(element<QLabel>(box, "Label1")->height() >= element<QLabel>(box, "Label1")->heightForWidth(219));
        QVERIFY(element<QLabel>(box, "Label1")->geometry().bottom() < element<Bevel>(box, "Bevel1")->y());

        QCOMPARE(element<Bevel>(box, "Bevel1")->edge(), Bevel::Top);

        QCOMPARE(element<QPushButton>(box, "BitBtn1")->text(), QStringLiteral("&OK"));
        QVERIFY(!element<QPushButton>(box, "BitBtn1")->icon().isNull());
        QVERIFY(element<QPushButton>(box, "BitBtn1")->isDefault());

        // The icon is compared pixel for pixel with the XPM resource after both are converted to
        // ARGB32, so a different storage format alone cannot fail the comparison.
        const QImage shown = element<QLabel>(box, "Image1")->pixmap().toImage();
        QCOMPARE(shown.size(), QSize(32, 32));
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                 QImage(QStringLiteral(":/numora.xpm")).convertToFormat(QImage::Format_ARGB32));
    }

    void linkLooks()
    {
        AboutDialog box;
        const QString home = QString::fromUtf8(HomePageAddress);
        // The label shows the home page address without its final slash: the label text plus "/"
        // must equal the address.
        QVERIFY(home.endsWith(QLatin1Char('/')));
        QCOMPARE(element<QLabel>(box, "Label2")->text() + QLatin1Char('/'), home);
        QCOMPARE(element<QLabel>(box, "Label2")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(element<QLabel>(box, "Label2")->font().underline());
        QCOMPARE(element<QLabel>(box, "Label2")->cursor().shape(), Qt::PointingHandCursor);

        // The other labels keep the window's font and colour.
        const QColor text = box.palette().color(QPalette::WindowText);
        for (QLabel *label : {element<QLabel>(box, "Label1"), element<QLabel>(box, "Label3"), element<QLabel>(box, "Label6")}) {
            QCOMPARE(label->font(), box.font());
            QCOMPARE(label->palette().color(QPalette::WindowText), text);
        }
    }

    // The box opens with the focus on OK; Tab reaches the link and comes back:
    // the two controls that take the focus, the button first.
    void focus()
    {
        auto *box = new AboutDialog;
        box->show();
        QVERIFY(QTest::qWaitForWindowActive(box));
        QPushButton *ok = element<QPushButton>(*box, "BitBtn1");
        QLabel *link = element<QLabel>(*box, "Label2");
        QCOMPARE(QApplication::focusWidget(), ok);
        QVERIFY(ok->focusPolicy() & Qt::TabFocus);
        QCOMPARE(link->focusPolicy(), Qt::TabFocus);   // a click opens it without taking the focus
        // Every other child must refuse the focus, so Tab can only move between OK and the link;
        // on failure the child's object name is printed.
        for (QWidget *child : box->findChildren<QWidget *>())
            if (child != ok && child != link)
                QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));

        // Tab from OK reaches the link, Tab from the link wraps back to OK, and Backtab from OK
        // reaches the link again, so the cycle holds in both directions.
        QTest::keyClick(ok, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), link);
        QTest::keyClick(link, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), link);
    }

    // With the focus, Return, keypad Enter and Space open the home page and
    // leave the box open; Esc still closes it.
    void linkByKeyboard_data()
    {
        // Key and modifiers are stored as int to fit the data columns and are cast back to Qt::Key
        // and Qt::KeyboardModifiers when sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }

    void linkByKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QPointer<AboutDialog> box = new AboutDialog;
        QSignalSpy finished(box.data(), &QDialog::finished);
        box->show();
        QVERIFY(QTest::qWaitForWindowActive(box));
        // The box opens with the focus on OK, so one Tab moves it to the link.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QLabel *link = element<QLabel>(*box, "Label2");
        QCOMPARE(QApplication::focusWidget(), link);

        QTest::keyClick(link, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QString::fromUtf8(HomePageAddress))});
        QVERIFY(box->isVisible());
        QCOMPARE(finished.count(), 0);
        // A held key opens it once; other keys open nothing.
        QKeyEvent held(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
        // This press has autorepeat set to true and must not open the page a second time; neither
        // may A or Ctrl+Return, so the count stays at one.
        QApplication::sendEvent(link, &held);
        QTest::keyClick(link, Qt::Key_A);
        QTest::keyClick(link, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(catcher.urls.size(), 1);

        QTest::keyClick(link, Qt::Key_Escape);
        QCOMPARE(finished.count(), 1);
        // The box's freeing is awaited through the event loop instead of being expected at once
        // after the finished signal.
        QTRY_VERIFY(box.isNull());
    }

    // The link with the focus shows its colours swapped: the link's colour
    // fills it, where the face shows without the focus.
    void linkFocusMarkShows()
    {
        auto *box = new AboutDialog;
        box->show();
        QVERIFY(QTest::qWaitForWindowActive(box));
        QLabel *link = element<QLabel>(*box, "Label2");
        const QColor blue(0, 0, 255);
        const QColor face = box->palette().color(QPalette::Window);
        // Counts pixels exactly equal to pure blue in a grab of the link; with the focus mark the
        // count must be more than double the unfocused one, because the fill adds blue well beyond
        // the text's own pixels.
        auto bluePixels = [&] {
            const QImage image = link->grab().toImage();
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixelColor(x, y) == blue;
            return n;
        };
        // Pixel (0, 0) is background: the face colour without the focus and blue with it; the
        // opposite corner must be blue too, so the fill covers the whole label.
        QCOMPARE(link->grab().toImage().pixelColor(0, 0), face);
        const int unfocused = bluePixels();

        link->setFocus(Qt::TabFocusReason);
        const QImage focused = link->grab().toImage();
        QCOMPARE(focused.pixelColor(0, 0), blue);
        QCOMPARE(focused.pixelColor(focused.width() - 1, focused.height() - 1), blue);
        QVERIFY(bluePixels() > 2 * unfocused);
        QCOMPARE(link->pos(), QPoint(48, 40));   // the mark moves nothing

        // Moving the focus to OK must take the mark away again.
        element<QPushButton>(*box, "BitBtn1")->setFocus(Qt::TabFocusReason);
        QCOMPARE(link->grab().toImage().pixelColor(0, 0), face);
    }

    // With high contrast the link's colour reaches 4.5 : 1 to the face; the
    // designer's blue otherwise.
    void linkColourForContrast()
    {
        // Contrast::Designed keeps the pure blue; with Contrast::High the link colour's ratio to
        // the window face must be at least 4.5, and its name is printed on failure.
        AboutDialog designed(nullptr, Contrast::Designed);
        QCOMPARE(element<QLabel>(designed, "Label2")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        AboutDialog high(nullptr, Contrast::High);
        const QColor link = element<QLabel>(high, "Label2")->palette().color(QPalette::WindowText);
        QVERIFY2(contrastRatio(link, high.palette().color(QPalette::Window)) >= 4.5, qPrintable(link.name()));
    }

    void closing_data()
    {
        // "box" sends the key to the dialog itself, "button" sends it to OK, "click" clicks OK
        // with the mouse, and "title bar" closes the window handle as the title bar's button does;
        // key 0 is unused by the last two.
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");

        QTest::newRow("Esc on the box") << "box" << int(Qt::Key_Escape) << int(QDialog::Rejected);
        QTest::newRow("Esc on the button") << "button" << int(Qt::Key_Escape) << int(QDialog::Rejected);
        QTest::newRow("Enter on the box") << "box" << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("keypad Enter on the box") << "box" << int(Qt::Key_Enter) << int(QDialog::Accepted);
        QTest::newRow("Enter on the button") << "button" << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Space on the button") << "button" << int(Qt::Key_Space) << int(QDialog::Accepted);
        QTest::newRow("click on the button") << "click" << 0 << int(QDialog::Accepted);
        QTest::newRow("title bar's close button") << "title bar" << 0 << int(QDialog::Rejected);
    }

    void closing()
    {
        QFETCH(QString, target);
        QFETCH(int, key);
        QFETCH(int, result);

        QPointer<AboutDialog> box = new AboutDialog;
        QSignalSpy finished(box.data(), &QDialog::finished);
        // The answering function checks that it got this very box, sends A, which must leave it
        // open, then closes it in the way the row names; exec below must return the row's result.
        ModalAnswerer answer = answerModal<AboutDialog>([&](AboutDialog *modal) {
            QCOMPARE(modal, box.data());
            QWidget *receiver = target == QLatin1String("box") ? static_cast<QWidget *>(box) : element<QPushButton>(*box, "BitBtn1");
            // A key other than Esc, Enter or Space leaves the box open.
            QTest::keyClick(receiver, Qt::Key_A);
            QVERIFY(box->isVisible());
            if (target == QLatin1String("click"))
                QTest::mouseClick(element<QPushButton>(*box, "BitBtn1"), Qt::LeftButton);
            else if (target == QLatin1String("title bar"))
                box->windowHandle()->close();
            else
                QTest::keyClick(receiver, Qt::Key(key));
        });
        QCOMPARE(box->exec(), result);
        QVERIFY2(answer.ok(), qPrintable(answer.failure()));

        // Closed once, with the one result, and freed.
        QCOMPARE(finished.count(), 1);
        // The only finished signal's first argument is the result code, which must match what exec
        // returned.
        QCOMPARE(finished.first().first().toInt(), result);
        QTRY_VERIFY(box.isNull());
    }

    void freedWhenShownWithoutWaiting_data()
    {
        QTest::addColumn<bool>("byOk");
        QTest::newRow("OK") << true;
        QTest::newRow("Esc") << false;
    }

    // Without exec, a box shown and closed by OK or by Esc must still be freed, which the QPointer
    // shows by turning null.
    void freedWhenShownWithoutWaiting()
    {
        QFETCH(bool, byOk);
        QPointer<AboutDialog> box = new AboutDialog;
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        if (byOk)
            QTest::mouseClick(element<QPushButton>(*box, "BitBtn1"), Qt::LeftButton);
        else
            QTest::keyClick(element<QPushButton>(*box, "BitBtn1"), Qt::Key_Escape);
        QTRY_VERIFY(box.isNull());
    }

    void homePageLink()
    {
        auto *box = new AboutDialog;
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        const QUrl home(QString::fromUtf8(HomePageAddress));

        // A left click on the link opens the home page through QDesktopServices, where the catcher
        // records it, and leaves the box open.
        QTest::mouseClick(element<QLabel>(*box, "Label2"), Qt::LeftButton);
        QCOMPARE(catcher.urls, QList<QUrl>{home});
        QVERIFY(box->isVisible());

        // Every click is a new request; the other labels and other buttons open nothing.
        QTest::mouseClick(element<QLabel>(*box, "Label2"), Qt::LeftButton);
        QTest::mouseClick(element<QLabel>(*box, "Label2"), Qt::LeftButton);
        // Three left clicks in all give three requests; the right click and the clicks on the
        // version and notice labels must add nothing.
        QTest::mouseClick(element<QLabel>(*box, "Label2"), Qt::RightButton);
        QTest::mouseClick(element<QLabel>(*box, "Label3"), Qt::LeftButton);
        QTest::mouseClick(element<QLabel>(*box, "Label1"), Qt::LeftButton);
        QCOMPARE(catcher.urls, QList<QUrl>({home, home, home}));
        QVERIFY(box->isVisible());
    }

    void commentPage_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<QUrl>>("opened");

        // Yes must open the comment address with the query about=numora appended; the Escape value
        // in the last row only marks that the box is closed with the Esc key rather than a button,
        // and it opens nothing.
        const QUrl page(QString::fromUtf8(CommentPageAddress) + QStringLiteral("?about=numora"));
        QTest::newRow("Yes") << int(QMessageBox::Yes) << QList<QUrl>{page};
        QTest::newRow("No") << int(QMessageBox::No) << QList<QUrl>{};
        QTest::newRow("closed") << int(QMessageBox::Escape) << QList<QUrl>{};
    }

    void commentPage()
    {
        QFETCH(int, answer);
        QFETCH(QList<QUrl>, opened);

        const QUrl address(QString::fromUtf8(CommentPageAddress));
        // The address must carry no query of its own, so appending "?about=numora" yields a single
        // query; the question names the host and path, leaving out the scheme.
        QVERIFY(address.isValid() && address.query().isEmpty());
        const QString question = QStringLiteral("Do you want to connect to ") + address.host()
                                 + address.path() + QStringLiteral(" now?");

        PracticeWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ModalAnswerer asked = answerModal<QMessageBox>([&](QMessageBox *box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Comment Page"));
            QCOMPARE(box->text(), question);
            QCOMPARE(box->icon(), QMessageBox::Question);
            QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            if (answer == QMessageBox::Escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::StandardButton(answer))->click();
        });
        // Triggering the Help menu action, found by its object name, raises the question box,
        // which the answering function checks and answers before the result is compared.
        element<QAction>(form, "SendYourComment1")->trigger();
        QVERIFY2(asked.ok(), qPrintable(asked.failure()));
        QCOMPARE(catcher.urls, opened);
    }

    // Every element a screen reader meets has a role and a name; the picture is
    // named after the program, and the link is a link whose press opens the home page.
    void screenReaderMeetsNamedElements()
    {
        auto *box = new AboutDialog;
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // Each listed child is asked for its accessible interface; all six need a role other than
        // NoRole and a non-empty name, and a failure prints the child's name.
        for (const char *name : {"Image1", "Label3", "Label6", "Label2", "Label1", "BitBtn1"}) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(element<QWidget>(*box, name));
            QVERIFY2(iface && iface->role() != QAccessible::NoRole, name);
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), name);
        }
        QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(element<QLabel>(*box, "Image1"));
        QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Numora"));
        QCOMPARE(picture->role(), QAccessible::Graphic);

        QAccessibleInterface *link = QAccessible::queryAccessibleInterface(element<QLabel>(*box, "Label2"));
        QCOMPARE(link->role(), QAccessible::Link);
        QVERIFY(link->text(QAccessible::Name).contains(element<QLabel>(*box, "Label2")->text()));
        QVERIFY(link->state().linked);
        QVERIFY(link->state().focusable);
        // The link's only action must be press; the catcher is empty first, so the single address
        // recorded after doAction comes from the press, and the box must stay open as it does
        // after a click.
        QAccessibleActionInterface *actions = link->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        QVERIFY(catcher.urls.isEmpty());
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QString::fromUtf8(HomePageAddress))});
        QVERIFY(box->isVisible());
    }

    void commentQuestionIsNamed()
    {
        PracticeWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QStringList names;
        // Only the question box's labels with a pixmap, the picture, and its buttons are named;
        // sorted, the names must read No, Question mark, Yes, and answering No opens nothing.
        ModalAnswerer asked = answerModal<QMessageBox>([&](QMessageBox *box) {
            for (QLabel *label : box->findChildren<QLabel *>())
                if (!label->pixmap().isNull())
                    names << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            for (QAbstractButton *button : box->buttons())
                names << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
            box->button(QMessageBox::No)->click();
        });
        element<QAction>(form, "SendYourComment1")->trigger();
        QVERIFY2(asked.ok(), qPrintable(asked.failure()));
        names.sort();
        QCOMPARE(names, (QStringList{"No", "Question mark", "Yes"}));
        QVERIFY(catcher.urls.isEmpty());
    }

    void aboutTwiceInARow()
    {
        PracticeWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        int answered = 0;
        // The about box is opened from the menu twice; each round finds exactly one live box with
        // the focus on OK, and after Esc that box must be freed before the next round starts.
        for (int round = 1; round <= 2; ++round) {
            QPointer<AboutDialog> shown;
            ModalAnswerer answer = answerModal<AboutDialog>([&](AboutDialog *modal) {
                ++answered;
                shown = modal;
                QCOMPARE(liveBoxes(), QList<AboutDialog *>{shown.data()});
                QCOMPARE(QApplication::focusWidget(), element<QPushButton>(*shown, "BitBtn1"));
                QTest::keyClick(element<QPushButton>(*shown, "BitBtn1"), Qt::Key_Escape);
            });
            element<QAction>(form, "About1")->trigger();
            QVERIFY2(answer.ok(), qPrintable(answer.failure()));
            // answered counts calls of the answering function; equal to the round number, it shows
            // one call per trigger.
            QCOMPARE(answered, round);
            QVERIFY(shown.isNull());
            QVERIFY(liveBoxes().isEmpty());
        }
    }
};

NUMORA_TEST_MAIN(TestAbout)
#include "tst_aboutdialog.moc"
