// SPDX-License-Identifier: GPL-3.0-or-later
// The answer keys on every keyboard, and the guard against keys held, bounced
// or pressed twice: every case as the events the window system sends.
#include "practice/answerkeys.h"

#include <QList>
#include <QTest>

namespace {

// One thing the guard is told, and what a press must get.
struct Step {
    enum Kind { Change, Press, Release, Forget } kind = Change;
    quint32 key = 0;
    bool autoRepeat = false;
    quint64 timestamp = 0;   // the window system's clock
    qint64 now = 0;          // the program's clock, when the event is read
    bool acts = false;       // for a press
};

// The window system's clock runs this far ahead of the program's.
constexpr quint64 Base = 5000000;
constexpr qint64 GuardMs = 400;
constexpr quint32 Return = 36, Two = 11, Three = 12;

Step change(qint64 now)
{
    return {Step::Change, 0, false, 0, now, false};
}

// A key made at `made` on the program's clock and read at `read`.
Step press(quint32 key, qint64 made, qint64 read, bool acts, bool autoRepeat = false)
{
    return {Step::Press, key, autoRepeat, Base + quint64(made), read, acts};
}

Step release(quint32 key, qint64 made, qint64 read, bool autoRepeat = false)
{
    return {Step::Release, key, autoRepeat, Base + quint64(made), read, false};
}

// Made by a program: no time stamp.
Step untimedPress(quint32 key, qint64 read, bool acts, bool autoRepeat = false)
{
    return {Step::Press, key, autoRepeat, 0, read, acts};
}

Step untimedRelease(quint32 key, qint64 read)
{
    return {Step::Release, key, false, 0, read, false};
}

Step forget()
{
    return {Step::Forget, 0, false, 0, 0, false};
}

} // namespace

Q_DECLARE_METATYPE(Step)

class TestAnswerKeys : public QObject
{
    Q_OBJECT

private slots:
    void answerOfKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<uint>("scanCode");
        QTest::addColumn<bool>("xkb");
        QTest::addColumn<int>("answer");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, keypad = Qt::KeypadModifier;

        // The number row by its place: AZERTY without Shift, and with it.
        QTest::newRow("AZERTY &") << int(Qt::Key_Ampersand) << none << 10u << true << 0;
        QTest::newRow("AZERTY é") << int(Qt::Key_Eacute) << none << 11u << true << 1;
        QTest::newRow("AZERTY \"") << int(Qt::Key_QuoteDbl) << none << 12u << true << 2;
        QTest::newRow("AZERTY '") << int(Qt::Key_Apostrophe) << none << 13u << true << 3;
        QTest::newRow("AZERTY Shift+1") << int(Qt::Key_1) << shift << 10u << true << 0;
        QTest::newRow("US Shift+2 gives @") << int(Qt::Key_At) << shift << 11u << true << 1;
        QTest::newRow("Russian 3") << int(Qt::Key_3) << none << 12u << true << 2;
        QTest::newRow("German 4") << int(Qt::Key_4) << none << 13u << true << 3;
        // The keypad, with Num Lock and without it.
        QTest::newRow("keypad 1") << int(Qt::Key_1) << keypad << 87u << true << 0;
        QTest::newRow("keypad 2 as Down") << int(Qt::Key_Down) << keypad << 88u << true << 1;
        QTest::newRow("keypad 3 as PageDown") << int(Qt::Key_PageDown) << keypad << 89u << true << 2;
        QTest::newRow("keypad 4 as Left") << int(Qt::Key_Left) << keypad << 83u << true << 3;
        QTest::newRow("keypad 4 with Shift") << int(Qt::Key_4) << (keypad | shift) << 83u << true << 3;
        // A digit wherever a layout puts it.
        QTest::newRow("1 at another place") << int(Qt::Key_1) << none << 38u << true << 0;
        // Where native scan codes are no XKB keycodes (10 is the 9 key on Windows):
        // by the digit alone.
        QTest::newRow("digit 2 elsewhere") << int(Qt::Key_2) << none << 3u << false << 1;
        QTest::newRow("keypad 3 elsewhere") << int(Qt::Key_3) << keypad << 0u << false << 2;
        QTest::newRow("9 elsewhere at 10") << int(Qt::Key_9) << none << 10u << false << -1;
        // Keys that answer nothing.
        QTest::newRow("5") << int(Qt::Key_5) << none << 14u << true << -1;
        QTest::newRow("0") << int(Qt::Key_0) << none << 19u << true << -1;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << keypad << 84u << true << -1;
        QTest::newRow("Return") << int(Qt::Key_Return) << none << 36u << true << -1;
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << int(Qt::ControlModifier) << 10u << true << -1;
        QTest::newRow("Alt+&") << int(Qt::Key_Ampersand) << int(Qt::AltModifier) << 10u << true << -1;
        QTest::newRow("AltGr+2") << int(Qt::Key_2) << int(Qt::GroupSwitchModifier) << 11u << true << -1;
        QTest::newRow("Meta+keypad 1") << int(Qt::Key_1) << (keypad | int(Qt::MetaModifier)) << 87u << true << -1;
    }

    void answerOfKey()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(uint, scanCode);
        QFETCH(bool, xkb);
        QFETCH(int, answer);
        QCOMPARE(::answerOfKey(key, Qt::KeyboardModifiers(modifiers), scanCode, xkb), answer);
    }

    void guard_data()
    {
        QTest::addColumn<QList<Step>>("steps");

        // Return on Next brings the new problem (the view changes as the press is
        // read); Return held on: its repeats, marked or not, never act, and a
        // press after the release does.
        QTest::newRow("held, repeats marked") << QList<Step>{
            press(Return, 0, 0, true), change(1),
            press(Return, 660, 660, false, true), press(Return, 693, 693, false, true),
            release(Return, 900, 900), press(Return, 1500, 1500, true)};
        QTest::newRow("held under load: repeats as release and press") << QList<Step>{
            press(Return, 0, 0, true), change(1),
            release(Return, 660, 700), press(Return, 660, 701, false),
            release(Return, 693, 990), press(Return, 693, 991, false),
            release(Return, 726, 1200), press(Return, 726, 1201, false),
            release(Return, 800, 1300), press(Return, 1500, 1500, true)};
        QTest::newRow("held: repeats as presses alone") << QList<Step>{
            press(Return, 0, 0, true), change(1), press(Return, 660, 660, false), press(Return, 693, 693, false)};

        // Return twice: the second press a moment after the first acts on nothing;
        // also when it is read late, the program being busy.
        QTest::newRow("doubled") << QList<Step>{
            press(Return, 0, 0, true), change(2), release(Return, 60, 60), press(Return, 120, 120, false),
            release(Return, 180, 180), press(Return, 800, 800, true)};
        QTest::newRow("doubled, read late") << QList<Step>{
            press(Three, -5000, -5000, true), release(Three, -4900, -4900),   // the clocks, learned when idle
            press(Return, 0, 300, true), change(310), release(Return, 60, 320), press(Return, 120, 900, false),
            release(Return, 180, 901), press(Return, 700, 1500, false), release(Return, 760, 1501),
            press(Return, 720 + GuardMs, 1502, true)};
        QTest::newRow("no change, no guard") << QList<Step>{
            press(Two, 0, 0, true), release(Two, 30, 30), press(Two, 38, 38, true)};
        QTest::newRow("bounce after a change by the mouse") << QList<Step>{
            change(0), press(Two, 100, 100, false), release(Two, 150, 150), press(Two, GuardMs, GuardMs, true)};
        // A key pressed in a menu to ask for the problem: its release comes here,
        // and its bounce does not answer.
        QTest::newRow("release of a key never seen pressed") << QList<Step>{
            change(0), release(Two, 40, 40), press(Two, 70, 70, false), release(Two, 90, 90),
            press(Two, 2000, 2000, true)};

        // Another key, pressed after the guard time, acts while the first is held.
        QTest::newRow("another key while one is held") << QList<Step>{
            press(Return, 0, 0, true), change(1), press(Two, 500, 500, true),
            press(Return, 660, 660, false, true)};
        QTest::newRow("the guard time and a moment more") << QList<Step>{
            change(1000), press(Two, 999 + GuardMs, 999 + GuardMs, false), release(Two, 1100 + GuardMs, 1100 + GuardMs),
            press(Two, 1000 + GuardMs + 200, 1000 + GuardMs + 200, true)};

        // Events without a time: a repeat is still one; anything else acts.
        QTest::newRow("untimed") << QList<Step>{
            change(0), untimedPress(Two, 1, true), untimedPress(Two, 2, false, true), untimedPress(Two, 3, false),
            untimedRelease(Two, 4), untimedPress(Two, 5, true), untimedPress(Three, 6, true)};

        // A key whose release went to another window is not held for ever.
        QTest::newRow("forgotten keys") << QList<Step>{
            press(Return, 0, 0, true), forget(), press(Return, 3000, 3000, true)};
        // A window system's clock that starts again is learned afresh.
        QTest::newRow("a new clock") << QList<Step>{
            press(Two, 0, 0, true), release(Two, 50, 50), change(100),
            {Step::Press, Three, false, 7, 1000, true}};
    }

    void guard()
    {
        QFETCH(QList<Step>, steps);
        KeyGuard guard(GuardMs);
        for (int i = 0; i < steps.size(); ++i) {
            const Step &s = steps[i];
            switch (s.kind) {
            case Step::Change:
                guard.viewChanged(s.now);
                break;
            case Step::Press:
                QVERIFY2(guard.notePress(s.key, s.autoRepeat, s.timestamp, s.now) == s.acts,
                         qPrintable(QStringLiteral("step %1: the press %2").arg(i).arg(s.acts ? "did not act" : "acted")));
                break;
            case Step::Release:
                guard.noteRelease(s.key, s.autoRepeat, s.timestamp, s.now);
                break;
            case Step::Forget:
                guard.forgetKeys();
                break;
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestAnswerKeys)
#include "tst_answerkeys.moc"
