// SPDX-License-Identifier: GPL-3.0-or-later
// The count field: stepping by arrows and keys, auto-repeat, clamping on leaving,
// the change signal, and text the user cannot edit; what assistive technology
// is told of it.
#include "quiz/countfield.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

// Registers std::optional<int> with the meta-type system so that QTest::addColumn and QFETCH can
// carry it in the wholeNumbers table.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// A window holding a button and two fields, in that tab order, shown and active.
struct Window
{
    // Owns the button and both fields as children, so each test's Window deletes them all when it
    // goes out of scope.
    QWidget window;
    QPushButton *button = new QPushButton("Go", &window);
    CountField *first = new CountField(&window);
    CountField *second = new CountField(&window);

    Window()
    {
        // The layout adds the widgets in order, and that order gives the tab order button, first
        // field, second field that the focus tests rely on.
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        // Activation may not be finished on return, so tests that depend on focus also wait with
        // qWaitForWindowActive.
        window.activateWindow();
    }
};

} // namespace

class TestCountField : public QObject
{
    Q_OBJECT
private slots:
    // wholeNumber accepts leading blanks, one optional sign and ASCII decimal digits that fit a
    // 32-bit int. Anything else, including trailing blanks, hex, a decimal point or digits from
    // other scripts, gives an empty optional.
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("expected");
        const std::optional<int> none;
        QTest::newRow("digits") << "42" << std::optional(42);
        QTest::newRow("leading zeros") << "007" << std::optional(7);
        QTest::newRow("leading blanks") << "  \t5" << std::optional(5);
        QTest::newRow("plus") << "+8" << std::optional(8);
        QTest::newRow("minus") << " -3" << std::optional(-3);
        // The bounds are exact: "-2147483648" parses, while "-2147483649" one row below is refused
        // rather than wrapped.
        QTest::newRow("lowest") << "-2147483648" << std::optional(INT_MIN);
        QTest::newRow("highest") << "2147483647" << std::optional(INT_MAX);
        QTest::newRow("above 32 bits") << "2147483648" << none;
        QTest::newRow("below 32 bits") << "-2147483649" << none;
        QTest::newRow("many digits") << "99999999999999999999999" << none;
        QTest::newRow("empty") << "" << none;
        QTest::newRow("blanks only") << "   " << none;
        QTest::newRow("sign only") << "-" << none;
        QTest::newRow("two signs") << "--1" << none;
        QTest::newRow("trailing blank") << "5 " << none;
        QTest::newRow("inner blank") << "1 0" << none;
        QTest::newRow("blank after sign") << "- 1" << none;
        QTest::newRow("letters") << "abc" << none;
        QTest::newRow("trailing letter") << "12a" << none;
        QTest::newRow("hex") << "0x10" << none;
        QTest::newRow("decimal point") << "1.0" << none;
        QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662") << none;
    }

    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, expected);
        QCOMPARE(wholeNumber(text), expected);
    }

    // The range is 0 to 10. A step from outside it lands on the nearest bound instead of moving by
    // one: "50" gives "10" either way and "-3" gives "0". Text with no number steps as if from 0,
    // so up gives "1". A step at a bound leaves the text as it was.
    void step_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("expected");
        QTest::newRow("up from 0") << "0" << 1 << "1";
        QTest::newRow("down from 0") << "0" << -1 << "0";
        QTest::newRow("up from 10") << "10" << 1 << "10";
        QTest::newRow("down from 10") << "10" << -1 << "9";
        QTest::newRow("up from 50") << "50" << 1 << "10";
        QTest::newRow("down from 50") << "50" << -1 << "10";
        QTest::newRow("up from -3") << "-3" << 1 << "0";
        QTest::newRow("down from -3") << "-3" << -1 << "0";
        // Stepping up from INT_MAX gives "10" with no overflow, because the out-of-range value
        // goes to the bound.
        QTest::newRow("up from the largest number") << "2147483647" << 1 << "10";
        QTest::newRow("up from no number") << "abc" << 1 << "1";
        QTest::newRow("down from no number") << "abc" << -1 << "0";
        QTest::newRow("up from empty") << "" << 1 << "1";
        // The result is written out again without the blank and the plus sign: " +7" down becomes
        // "6".
        QTest::newRow("down from a signed number") << " +7" << -1 << "6";
    }

    // The up button and the Up key, the down button and the Down key, step alike.
    void step()
    {
        QFETCH(QString, start);
        QFETCH(int, steps);
        QFETCH(QString, expected);
        Window w;
        // Runs the same row three ways on one field: an arrow click, an arrow key in the line
        // edit, and stepBy.
        for (int way = 0; way < 3; ++way) {
            CountField *field = w.first;
            field->setText(start);
            // The spy is made after setText, so the reset's own changed() is not counted.
            QSignalSpy changed(field, &CountField::changed);
            if (way == 0)
                QTest::mouseClick(steps > 0 ? field->upButton() : field->downButton(), Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(field->lineEdit(), steps > 0 ? Qt::Key_Up : Qt::Key_Down);
            else
                field->stepBy(steps);
            QCOMPARE(field->text(), expected);
            // A signal comes only when the text really differs. For example, "50" to "10" counts
            // 1, while "10" stepped up stays "10" and counts 0.
            QCOMPARE(changed.count(), expected == start ? 0 : 1);
        }
    }

    void heldArrowRepeatsWithinRange_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("up") << true << "0" << "10";
        QTest::newRow("down") << false << "10" << "0";
    }

    // The arrows repeat after 400 ms and then every 100 ms. Starting from 0, the press gives "1"
    // and nine repeats reach "10". Further repeats at the bound change nothing.
    void heldArrowRepeatsWithinRange()
    {
        QFETCH(bool, up);
        QFETCH(QString, start);
        QFETCH(QString, end);
        Window w;
        CountField *field = w.first;
        QToolButton *arrow = up ? field->upButton() : field->downButton();
        QCOMPARE(arrow->autoRepeatDelay(), 400);
        QCOMPARE(arrow->autoRepeatInterval(), 100);

        field->setText(start);
        QStringList seen;
        connect(field, &CountField::changed, this, [&] { seen << field->text(); });
        QTest::mousePress(arrow, Qt::LeftButton);
        QCOMPARE(seen, QStringList{up ? "1" : "9"});   // the press steps at once
        // The generous timeout only guards slow machines; nominally the end is reached after about
        // 400 + 8×100 ms.
        QTRY_COMPARE_WITH_TIMEOUT(field->text(), end, 10000);
        QTest::qWait(500);   // still held: it stays at the end
        QCOMPARE(field->text(), end);
        QTest::mouseRelease(arrow, Qt::LeftButton);
        QCOMPARE(field->text(), end);
        // Ten changes in all, one per value passed. Repeats held at the bound and the release add
        // none.
        QCOMPARE(seen.size(), 10);
        for (int i = 0; i < seen.size(); ++i)
            QCOMPARE(seen[i].toInt(), up ? i + 1 : 9 - i);
    }

    // Leaving the field clamps a number outside 0 to 10 (" 11" becomes "10"). Text within range
    // keeps its form, so "+7" stays "+7", and text with no number is left untouched.
    void leavingClampsToRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("above") << "50" << "10";
        QTest::newRow("just above") << " 11" << "10";
        QTest::newRow("below") << "-3" << "0";
        QTest::newRow("within") << "7" << "7";
        QTest::newRow("within, as loaded") << "+7" << "+7";
        QTest::newRow("no number") << "abc" << "abc";
    }

    void leavingClampsToRange()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Window w;
        // Focus changes only take effect in an active window, so the test waits for it.
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.first->setText(text);
        w.first->setFocus(Qt::TabFocusReason);
        QVERIFY(w.first->lineEdit()->hasFocus());
        QCOMPARE(w.first->text(), text);   // entering changes nothing
        // Moving the focus to the second field is what makes the first one clamp.
        w.second->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.first->text(), expected);
    }

    void focusByTabClickAndArrows()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // With the arrows taking no focus, Tab moves from the button straight to each field's
        // text, as checked below.
        QCOMPARE(w.first->upButton()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(w.first->downButton()->focusPolicy(), Qt::NoFocus);

        w.button->setFocus();
        QTest::keyClick(&w.window, Qt::Key_Tab);
        QVERIFY(w.first->lineEdit()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(w.second->lineEdit()->hasFocus());
        QTest::mouseClick(w.first->lineEdit(), Qt::LeftButton);
        QVERIFY(w.first->lineEdit()->hasFocus());

        // A click on the other field's arrow moves the focus there: the field left is clamped.
        w.first->setText("50");
        w.second->setText("50");
        // The click moves the focus to the second field, so the first one loses it and clamps from
        // 50 to 10. The second field's step from out of range also lands on 10.
        QTest::mouseClick(w.second->downButton(), Qt::LeftButton);
        QVERIFY(w.second->lineEdit()->hasFocus());
        QCOMPARE(w.first->text(), QStringLiteral("10"));
        QCOMPARE(w.second->text(), QStringLiteral("10"));
    }

    // changed() fires synchronously inside setText, once per real difference. Setting the same
    // text twice counts once; "abc" then "" count two more, "10" makes four, and stepBy(1) at the
    // top adds nothing.
    void changedOncePerRealChange()
    {
        CountField field;
        QSignalSpy changed(&field, &CountField::changed);
        QCOMPARE(field.text(), QString());
        field.setText("5");
        QCOMPARE(changed.count(), 1);   // raised before setText returned
        field.setText("5");
        QCOMPARE(changed.count(), 1);
        field.setText("abc");
        field.setText("");
        QCOMPARE(changed.count(), 3);
        field.setText("10");
        field.stepBy(1);   // already at the top: no change
        QCOMPARE(changed.count(), 4);
        QCOMPARE(field.text(), QStringLiteral("10"));
    }

    // A handler that repairs the text from inside changed(), as the quiz dialog does.
    void reentrantRepair_data()
    {
        // Each row lists the texts the handler sees in order. "150" is repaired to "99", which is
        // in range, so the nested setText triggers one more call and the recursion stops there.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("seen");
        QTest::newRow("no number") << "abc" << QStringList{"abc", "0"};
        QTest::newRow("too big") << "150" << QStringList{"150", "99"};
        QTest::newRow("fine") << "50" << QStringList{"50"};
    }

    void reentrantRepair()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, seen);
        CountField field;
        // Set before connecting, so this initial change is not recorded.
        field.setText("1");
        QStringList entries;
        connect(&field, &CountField::changed, this, [&] {
            entries << field.text();
            const std::optional<int> n = wholeNumber(field.text());
            if (!n)
                field.setText("0");
            else if (*n > 99)
                field.setText("99");
        });
        field.setText(text);
        QCOMPARE(entries, seen);
        // Both the field and its line edit must end on the repaired text, meaning the outer
        // setText does not overwrite the nested one when it returns.
        QCOMPARE(field.text(), seen.last());
        QCOMPARE(field.lineEdit()->text(), seen.last());
    }

    // Typing, Backspace, Delete, paste, cut and Shift+Insert must all leave "5" unchanged and
    // raise no signal.
    void userCannotEdit()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        CountField *field = w.first;
        field->setText("5");
        field->setFocus(Qt::TabFocusReason);
        QSignalSpy changed(field, &CountField::changed);
        QLineEdit *edit = field->lineEdit();

        QTest::keyClicks(edit, "12");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Delete);
        // Seeding the clipboard with "7" makes a paste visible in the text and a cut visible as
        // the clipboard changing to "5".
        QApplication::clipboard()->setText("7");
        edit->selectAll();
        QTest::keySequence(edit, QKeySequence::Paste);
        edit->selectAll();
        QTest::keySequence(edit, QKeySequence::Cut);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);

        QCOMPARE(field->text(), QStringLiteral("5"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("7"));   // nothing was cut
    }

    // In a QDialog, Escape normally rejects the dialog. The field must keep the key so the dialog
    // stays open.
    void escapeStaysInTheField()
    {
        QDialog dialog;
        auto *field = new CountField(&dialog);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        field->setFocus();
        QTest::keyClick(field->lineEdit(), Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
    }

    // To assistive technology the field is one spin box: its name, its number
    // as value within its range, steps as actions, and no parts of its own.
    void accessibleSpinBox()
    {
        // To assistive technology, the field is a single spin box with no children. Its arrows
        // still carry the names "Increase" and "Decrease".
        Window w;
        CountField *field = w.first;
        field->setAccessibleName("Level 2 Division");
        field->setText("7");
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::SpinBox);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Level 2 Division"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("7"));
        QCOMPARE(iface->childCount(), 0);
        // childAt takes screen coordinates, so the up arrow's centre is mapped to global
        // coordinates through the field. A null result means no child is exposed there.
        QVERIFY(!iface->childAt(field->mapToGlobal(field->upButton()->geometry().center()).x(),
                                field->mapToGlobal(field->upButton()->geometry().center()).y()));
        QCOMPARE(field->upButton()->accessibleName(), QStringLiteral("Increase"));
        QCOMPARE(field->downButton()->accessibleName(), QStringLiteral("Decrease"));

        QAccessibleValueInterface *value = iface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 7);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 10);
        QCOMPARE(value->minimumStepSize().toInt(), 1);
        // A loaded value outside the range is reported as it stands (50), and text with no number
        // is reported as 0.
        field->setText("50");   // as loaded from quiz.ini: shown and told as it is
        QCOMPARE(value->currentValue().toInt(), 50);
        field->setText("abc");
        QCOMPARE(value->currentValue().toInt(), 0);

        // Setting a value is a step there, held within the range.
        value->setCurrentValue(4);
        // Setting a value through the value interface clamps it: 15 becomes "10" and -2 becomes
        // "0".
        QCOMPARE(field->text(), QStringLiteral("4"));
        value->setCurrentValue(15);
        QCOMPARE(field->text(), QStringLiteral("10"));
        value->setCurrentValue(-2);
        QCOMPARE(field->text(), QStringLiteral("0"));

        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        // Exactly two actions are offered, increase then decrease, in that order.
        QCOMPARE(actions->actionNames(),
                 (QStringList{QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()}));
        actions->doAction(QAccessibleActionInterface::increaseAction());
        actions->doAction(QAccessibleActionInterface::increaseAction());
        actions->doAction(QAccessibleActionInterface::decreaseAction());
        // Starting from "0": up, up, down gives "1".
        QCOMPARE(field->text(), QStringLiteral("1"));
    }

    // The field itself holds the focus, so a screen reader meets the spin box,
    // not its line edit; Tab selects no text in it, and keys still step it.
    void fieldHoldsTheFocus()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.button->setFocus();
        QTest::keyClick(&w.window, Qt::Key_Tab);
        // The focus widget is the field itself, while its line edit still reports having the
        // focus.
        QCOMPARE(QApplication::focusWidget(), w.first);
        QVERIFY(w.first->lineEdit()->hasFocus());
        QVERIFY(!w.first->lineEdit()->hasSelectedText());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        // Each Up steps from empty, so two Up presses give "1" and then "2".
        QCOMPARE(w.first->text(), QStringLiteral("2"));
        QTest::mouseClick(w.second->lineEdit(), Qt::LeftButton);
        // A click on the other field's text also hands the focus to that field itself, not to its
        // line edit.
        QCOMPARE(QApplication::focusWidget(), w.second);
    }
};

// Creates the application object the widgets need and runs each private slot as a test, with its
// data rows where it has them.
QTEST_MAIN(TestCountField)
#include "tst_countfield.moc"
