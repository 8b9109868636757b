// SPDX-License-Identifier: GPL-3.0-or-later
// The standard error box and the application object that routes every error
// leaving an event handler into it.
#include "app/application.h"
#include "app/errorbox.h"
#include "support/modal.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>
#include <stdexcept>

// The program's application object, which notes the messages of its error
// boxes instead of showing them while a test asks it to.
class NotingApplication : public Application
{
public:
    using Application::Application;
    std::optional<QStringList> noted;

    void showError(const QString &message) override
    {
        if (noted)
            *noted << message;
        else
            Application::showError(message);
    }
};

NotingApplication &application()
{
    return *static_cast<NotingApplication *>(QCoreApplication::instance());
}

// A window whose button handler fails at its first click.
class Thrower : public QWidget
{
public:
    Thrower() : button(new QPushButton(QStringLiteral("Go"), this))
    {
        connect(button, &QPushButton::clicked, this, guarded(this, &Thrower::click));
    }
    void click()
    {
        if (++clicks == 1)
            throw std::runtime_error("Printer not found!");
    }
    QPushButton *button;
    int clicks = 0;
};

class FailingObject : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Unable to go on");
        return QObject::event(e);
    }
};

class TestErrorBox : public QObject
{
    Q_OBJECT
private slots:
    void init() { application().noted = QStringList(); }
    void cleanup() { application().noted.reset(); }

    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Unable to write to /x/quiz.ini" << "Unable to write to /x/quiz.ini.";
        QTest::newRow("digit") << "Error 5" << "Error 5.";
        QTest::newRow("question mark") << "Why?" << "Why?.";
        QTest::newRow("colon") << "Reason:" << "Reason:.";
        QTest::newRow("exclamation") << "Printer not found!" << "Printer not found!";
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("blank") << "Odd " << "Odd ";
        QTest::newRow("empty") << "" << "";
    }

    void fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(withFullStop(message), shown);
    }

    // The application object shows the standard box.
    void boxLooksAsItShould()
    {
        application().noted.reset();
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        ModalAnswerer answer = answerModal<QMessageBox>([&](QMessageBox *box) {
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->accept();
        });
        showErrorBox(QStringLiteral("Unable to write to /tmp/quiz.ini"));
        QVERIFY2(answer.ok(), qPrintable(answer.failure()));
        QCOMPARE(caption, QStringLiteral("Numora"));
        QCOMPARE(text, QStringLiteral("Unable to write to /tmp/quiz.ini."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // An error thrown in a click handler reaches the box, and the program goes on:
    // the window stays open and the next click is handled normally.
    void errorLeavingAHandlerIsShownAndTheProgramGoesOn()
    {
        const QStringList &shown = *application().noted;
        Thrower window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(window.button, Qt::LeftButton);
        QCOMPARE(shown, QStringList{QStringLiteral("Printer not found!")});
        QVERIFY(window.isVisible());

        QTest::mouseClick(window.button, Qt::LeftButton);
        QCOMPARE(window.clicks, 2);
        QCOMPARE(shown.size(), 1);
        QVERIFY(window.isVisible());
    }

    // What leaves an event handler of its own reaches the application object.
    void errorLeavingAnEventHandlerIsCaughtAtTheEventLoop()
    {
        const QStringList &shown = *application().noted;
        FailingObject object;
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        QTRY_COMPARE(shown, QStringList{QStringLiteral("Unable to go on")});
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        QTRY_COMPARE(shown.size(), 2);
    }

    void errorFromAPostedEventIsCaughtToo()
    {
        const QStringList &shown = *application().noted;
        QTimer::singleShot(0, this, [] { throw std::runtime_error("Late failure"); });
        QTRY_COMPARE(shown, QStringList{QStringLiteral("Late failure")});
    }
};

int main(int argc, char **argv)
{
    NotingApplication app(argc, argv);
    TestErrorBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorbox.moc"
