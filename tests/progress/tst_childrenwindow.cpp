// SPDX-License-Identifier: GPL-3.0-or-later
// Who Is Practising on a temporary progress file: the names as buttons sorted
// by name, the child practising pressed; picking one (by the mouse, and by the
// keyboard alone: Tab, the arrows, Return) makes that child practise, said to
// a screen reader; Add a Child with a name refused in words and then taken;
// Rename; Remove, which asks with the name and the number of answers; a
// child's record exported and imported (twice: merged, nothing twice), and a
// foreign file refused.
#include "progress/childrenwindow.h"
#include "progress/progressstore.h"
#include "support/elements.h"
#include "support/fakeclock.h"
#include "support/modal.h"
#include "support/testapplication.h"
#include "widgets/announcer.h"
#include "progressfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QDateTime Stamp(QDate(2024, 5, 6), QTime(7, 8, 9, 123), Qt::UTC);

// Answers the first modal dialog of this object name.
ModalAnswerer answerDialog(const QString &name, std::function<void(QDialog *)> answer)
{
    return ModalAnswerer([name](QWidget *w) { return qobject_cast<QDialog *>(w) && w->objectName() == name; },
                         [answer](QWidget *w) { answer(qobject_cast<QDialog *>(w)); }, false, ModalTimeoutMs);
}

void pressOk(QDialog *dialog)
{
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
}

// Types a file name into the file dialog, then accepts it, as a user does.
void typeFileName(QDialog *dialog, const QString &fileName)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(fileName);
    dialog->accept();
}

} // namespace

class TestChildrenWindow : public QObject
{
    Q_OBJECT
    FakeClock clock;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ProgressStore> store;
    QPointer<ChildrenWindow> window;
    QStringList &errors = testApplication().errors;
    QStringList said;

    ChildrenWindow &open()
    {
        window = new ChildrenWindow(*store);
        for (Announcer *announcer : window->findChildren<Announcer *>())
            connect(announcer, &Announcer::announced, this, [this](const QString &text) { said << text; });
        window->show();
        window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(window)); }();
        return *window;
    }

    QList<QPushButton *> names() const
    {
        QList<QPushButton *> buttons;
        for (QPushButton *b : window->findChildren<QPushButton *>(QStringLiteral("ChildName")))
            if (b->isVisible())
                buttons << b;
        std::sort(buttons.begin(), buttons.end(), [](QPushButton *a, QPushButton *b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        return buttons;
    }

    QStringList nameTexts() const
    {
        QStringList texts;
        for (QPushButton *b : names()) {
            const bool practising = b->accessibleDescription() == QLatin1String("Practising now");
            // The child practising is ticked; a screen reader reads the name alone.
            if (b->text() != (practising ? QStringLiteral("\u2713 ") : QString()) + b->accessibleName())
                texts << QStringLiteral("shown as ") + b->text();
            texts << b->accessibleName() + (practising ? QStringLiteral(" *") : QString());
        }
        return texts;
    }

private slots:
    void init()
    {
        errors.clear();
        said.clear();
        clock.setDateTime(Stamp);
        folder = std::make_unique<QTemporaryDir>();
        store = std::make_unique<ProgressStore>(folder->path(), clock);
    }

    void cleanup()
    {
        delete window;
        store.reset();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    // Before any child is named: no names, a word of what naming does, and
    // only what can be done without a child.
    void noChildYet()
    {
        ChildrenWindow &w = open();
        QCOMPARE(w.windowTitle(), QStringLiteral("Who Is Practising?"));
        QVERIFY(names().isEmpty());
        QVERIFY(element<QLabel>(w, "NoChildren")->isVisible());
        QVERIFY(element<QPushButton>(w, "AddChild")->isEnabled());
        QVERIFY(element<QPushButton>(w, "ImportChild")->isEnabled());
        for (const char *name : {"RenameChild", "RemoveChild", "ExportChild"})
            QVERIFY2(!element<QPushButton>(w, name)->isEnabled(), name);
    }

    // The names sorted, large, the child practising pressed; a click picks.
    void pickByClick()
    {
        for (const char *name : {"Carla", "anna", "Ben"})
            QVERIFY(store->addChild(QString::fromLatin1(name)) > 0);
        ChildrenWindow &w = open();
        QCOMPARE(nameTexts(), (QStringList{"anna", "Ben", "Carla *"}));
        QVERIFY(!element<QLabel>(w, "NoChildren")->isVisible());
        QPushButton *ben = names()[1];
        QVERIFY(ben->font().pixelSize() >= 16);
        QCOMPARE(QAccessible::queryAccessibleInterface(ben)->text(QAccessible::Name), QStringLiteral("Ben"));
        QCOMPARE(QAccessible::queryAccessibleInterface(names()[2])->text(QAccessible::Description),
                 QStringLiteral("Practising now"));
        QSignalSpy changed(store.get(), &ProgressStore::childChanged);
        QTest::mouseClick(ben, Qt::LeftButton);
        QCOMPARE(store->childName(), QStringLiteral("Ben"));
        QCOMPARE(changed.count(), 1);
        QTRY_VERIFY(window.isNull());   // it closed, and freed itself
    }

    // By the keyboard alone: the focus starts on the child practising, the
    // arrows move among the names, row by row too, Tab runs through the
    // commands, and Return picks.
    void pickByKeyboard()
    {
        QStringList all;
        for (int i = 0; i < 7; ++i)
            all << QStringLiteral("Child %1").arg(i + 1);
        for (const QString &name : all)
            QVERIFY(store->addChild(name) > 0);
        QVERIFY(store->setChild(store->addChild(QStringLiteral("Child 0"))));
        ChildrenWindow &w = open();
        const QList<QPushButton *> buttons = names();
        QCOMPARE(buttons.size(), 8);
        QCOMPARE(QApplication::focusWidget(), buttons[0]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), buttons[1]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), buttons[1 + ChildrenWindow::NamesPerRow]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), buttons[ChildrenWindow::NamesPerRow]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);   // stays in the first row
        QCOMPARE(QApplication::focusWidget(), buttons[0]);

        // Tab: the names, then the commands, each named for a screen reader.
        QList<QWidget *> order;
        for (QPushButton *b : buttons)
            order << b;
        for (const char *name : {"AddChild", "RenameChild", "RemoveChild", "ExportChild", "ImportChild", "CloseButton"})
            order << element<QWidget>(w, name);
        for (int i = 0; i < order.size(); ++i) {
            QCOMPARE(QApplication::focusWidget(), order[i]);
            QVERIFY2(!QAccessible::queryAccessibleInterface(order[i])->text(QAccessible::Name).isEmpty(),
                     qPrintable(order[i]->objectName()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), order[0]);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(store->childName(), QStringLiteral("Child 1"));
        QTRY_VERIFY(window.isNull());
    }

    // A name that cannot be taken is refused in the dialog, in words also
    // spoken, and the dialog stays; a good one is added.
    void addAChild()
    {
        QVERIFY(store->addChild(QStringLiteral("Anna")) > 0);
        ChildrenWindow &w = open();
        QStringList problems;
        ModalAnswerer dialog = answerDialog(QStringLiteral("ChildDialog"), [&](QDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Add a Child"));
            auto *field = element<QLineEdit>(*d, "NameField");
            QVERIFY(!QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name).isEmpty());
            for (const QString &typed : {QStringLiteral(" anna "), QStringLiteral("   ")}) {
                field->setText(typed);
                pressOk(d);
                QVERIFY(d->isVisible());
                auto *problem = element<QLabel>(*d, "NameProblem");
                QVERIFY(problem->isVisible());
                problems << problem->text();
                QCOMPARE(d->findChild<Announcer *>()->lastText(), problem->text());   // and heard
            }
            field->setText(QStringLiteral("  Светлана  "));
            pressOk(d);
        });
        element<QPushButton>(w, "AddChild")->click();
        QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
        QCOMPARE(problems, (QStringList{"There is already a child called anna.", "Please type a name."}));
        QCOMPARE(nameTexts(), (QStringList{"Anna *", "Светлана"}));
        QCOMPARE(element<QLabel>(w, "Status")->text(), QStringLiteral("Светлана was added."));
        QCOMPARE(said, QStringList{"Светлана was added."});
    }

    void renameAChild()
    {
        const qint64 anna = store->addChild(QStringLiteral("Anna"));
        QVERIFY(store->addChild(QStringLiteral("Ben")) > 0);
        ChildrenWindow &w = open();
        ModalAnswerer dialog = answerDialog(QStringLiteral("ChildDialog"), [&](QDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Rename a Child"));
            auto *choice = element<QComboBox>(*d, "ChildChoice");
            QCOMPARE(choice->currentText(), QStringLiteral("Anna"));   // the child practising first
            choice->setCurrentIndex(choice->findText(QStringLiteral("Ben")));
            QCOMPARE(element<QLineEdit>(*d, "NameField")->text(), QStringLiteral("Ben"));
            element<QLineEdit>(*d, "NameField")->setText(QStringLiteral("Benjamin"));
            pressOk(d);
        });
        element<QPushButton>(w, "RenameChild")->click();
        QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
        QCOMPARE(nameTexts(), (QStringList{"Anna *", "Benjamin"}));
        QCOMPARE(store->child(), anna);
        QCOMPARE(said, QStringList{"Ben is now called Benjamin."});
    }

    void removeAChild_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }

    // Remove asks with the child's name and answers, No the default; Yes
    // deletes that child alone.
    void removeAChild()
    {
        QFETCH(bool, yes);
        QVERIFY(store->addChild(QStringLiteral("Anna")) > 0);
        const qint64 ben = store->addChild(QStringLiteral("Ben"));
        QVERIFY(store->setChild(ben));
        for (int i = 0; i < 3; ++i)
            QVERIFY(store->add(recordOf(2, Stamp.addSecs(i), true)) > 0);
        ChildrenWindow &w = open();
        ModalAnswerer chosen = answerDialog(QStringLiteral("ChildDialog"), [&](QDialog *d) {
            QCOMPARE(element<QComboBox>(*d, "ChildChoice")->currentText(), QStringLiteral("Ben"));
            pressOk(d);
        });
        QString question;
        ModalAnswerer asked = answerModal<QMessageBox>([&](QMessageBox *box) {
            question = box->text();
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        element<QPushButton>(w, "RemoveChild")->click();
        QVERIFY2(chosen.ok(), qPrintable(chosen.failure()));
        QVERIFY2(asked.ok(), qPrintable(asked.failure()));
        QCOMPARE(question, QStringLiteral("Remove Ben and the 3 answers kept of their practice? This cannot be undone."));
        QCOMPARE(nameTexts(), yes ? QStringList{"Anna *"} : (QStringList{"Anna", "Ben *"}));
        QCOMPARE(store->answerCount(ben), yes ? 0 : 3);
    }

    // A child's record into a file, read back by another computer's window:
    // the child added with every answer; read again, nothing twice.
    void exportAndImport()
    {
        const qint64 anna = store->addChild(QStringLiteral("Anna"));
        QVERIFY(store->addChild(QStringLiteral("Ben")) > 0);
        for (int i = 0; i < 5; ++i)
            QVERIFY(store->add(recordOf(1, Stamp.addSecs(i), true)) > 0);
        ChildrenWindow &w = open();
        const QString record = folder->filePath(QStringLiteral("Anna.numora-child"));
        ModalAnswerer chosen = answerDialog(QStringLiteral("ChildDialog"), [&](QDialog *d) { pressOk(d); });
        ModalAnswerer saved = answerDialog(QStringLiteral("ExportChildDialog"), [&](QDialog *d) {
            auto *files = static_cast<QFileDialog *>(d);
            QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(QFileInfo(files->selectedFiles().value(0)).fileName(), QStringLiteral("Anna.numora-child"));
            typeFileName(d, record);
        });
        element<QPushButton>(w, "ExportChild")->click();
        QVERIFY2(chosen.ok(), qPrintable(chosen.failure()));
        QVERIFY2(saved.ok(), qPrintable(saved.failure()));
        QVERIFY(QFileInfo(record).size() > 0);
        QCOMPARE(said, QStringList{QStringLiteral("Exported to %1.").arg(record)});
        delete window;

        QTemporaryDir school;
        store = std::make_unique<ProgressStore>(school.path(), clock);
        ChildrenWindow &there = open();
        for (int round = 0; round < 2; ++round) {
            ModalAnswerer read = answerDialog(QStringLiteral("ImportChildDialog"), [&](QDialog *d) {
                typeFileName(d, record);
            });
            element<QPushButton>(there, "ImportChild")->click();
            QVERIFY2(read.ok(), qPrintable(read.failure()));
        }
        QCOMPARE(nameTexts(), QStringList{"Anna *"});
        QCOMPARE(said.mid(1), (QStringList{"Anna was added, with 5 answers.", "0 new answers were added to Anna."}));
        QCOMPARE(store->answerCount(store->child()), 5);
        QVERIFY(anna > 0);
    }

    // A file that is no child's record is refused in the error box, and
    // nothing changes.
    void foreignFileRefused()
    {
        QVERIFY(store->addChild(QStringLiteral("Anna")) > 0);
        const QString file = folder->filePath(QStringLiteral("homework.numora-child"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("7 + 5 = 12\n") > 0);
        }
        ChildrenWindow &w = open();
        ModalAnswerer read = answerDialog(QStringLiteral("ImportChildDialog"), [&](QDialog *d) { typeFileName(d, file); });
        element<QPushButton>(w, "ImportChild")->click();
        QVERIFY2(read.ok(), qPrintable(read.failure()));
        QCOMPARE(errors, QStringList{"The record cannot be imported. This file is not a child's record from Numora."});
        errors.clear();
        QCOMPARE(nameTexts(), QStringList{"Anna *"});
    }
};

NUMORA_TEST_MAIN(TestChildrenWindow)
#include "tst_childrenwindow.moc"
