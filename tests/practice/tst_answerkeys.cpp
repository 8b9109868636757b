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
    qint64 now = 0;      // when the event comes
    bool acts = false;   // for a press
    quint64 stamp = 0;   // the window system's time stamp; 0 for none
};

constexpr qint64 View = KeyGuard::ViewChangeMs;
constexpr qint64 Bounce = KeyGuard::BounceMs;
constexpr quint32 Return = 36, Space = 65, Two = 11, Three = 12;

Step change(qint64 now)
{
    return {Step::Change, 0, false, now, false, 0};
}

Step press(quint32 key, qint64 now, bool acts, bool autoRepeat = false)
{
    return {Step::Press, key, autoRepeat, now, acts, 0};
}

Step release(quint32 key, qint64 now, bool autoRepeat = false)
{
    return {Step::Release, key, autoRepeat, now, false, 0};
}

// The same, with the window system's time stamp: the event was made at
// `stamp` on its clock and comes at `now` on ours.
Step pressStamped(quint32 key, quint64 stamp, qint64 now, bool acts, bool autoRepeat = false)
{
    return {Step::Press, key, autoRepeat, now, acts, stamp};
}

Step releaseStamped(quint32 key, quint64 stamp, qint64 now, bool autoRepeat = false)
{
    return {Step::Release, key, autoRepeat, now, false, stamp};
}

Step forget()
{
    return {Step::Forget, 0, false, 0, false, 0};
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

        // The boundaries: a press acts from ViewChangeMs after the view changed
        // and from BounceMs after the same key's release, never before.
        QTest::newRow("a moment before the change's time") << QList<Step>{
            change(1000), press(Two, 1000 + View - 1, false)};
        QTest::newRow("at the change's time") << QList<Step>{
            change(1000), press(Two, 1000 + View, true)};
        QTest::newRow("another key a moment before the change's time") << QList<Step>{
            change(1000), press(Two, 1000 + View - 1, false), release(Two, 1000 + View),
            press(Three, 1000 + View, true)};
        QTest::newRow("a moment before the bounce's time") << QList<Step>{
            press(Two, 0, true), release(Two, 80), press(Two, 80 + Bounce - 1, false)};
        QTest::newRow("at the bounce's time") << QList<Step>{
            press(Two, 0, true), release(Two, 80), press(Two, 80 + Bounce, true)};
        QTest::newRow("at both times") << QList<Step>{
            change(0), press(Two, 10, false), release(Two, View - Bounce), press(Two, View, true)};
        QTest::newRow("the bounce's time, within the change's") << QList<Step>{
            change(0), press(Two, 10, false), release(Two, 20), press(Two, 20 + Bounce, false),
            release(Two, 90), press(Two, View - 1, false)};

        // A quick child: each press is deliberate and acts.
        QTest::newRow("an answer key 250 ms after a new problem") << QList<Step>{
            change(0), press(Two, 250, true)};
        QTest::newRow("an answer key 350 ms after a new problem") << QList<Step>{
            change(0), press(Three, 350, true)};
        // "3, Return": the right answer brings Next, and Return presses it.
        QTest::newRow("3, Return 250 ms later") << QList<Step>{
            change(0), press(Three, 400, true), change(402), release(Three, 480), press(Return, 652, true)};
        // A wrong answer leaves the view as it is: the second Space presses the
        // answer Tab went to.
        QTest::newRow("Space, Tab, Space within 300 ms") << QList<Step>{
            change(0), press(Space, 500, true), release(Space, 580), press(Space, 800, true)};

        // Return on Next brings the new problem (the view changes as the press is
        // read); Return held on: its repeats, marked or not, never act, and a
        // press after the release does.
        QTest::newRow("held, repeats marked") << QList<Step>{
            press(Return, 0, true), change(1), press(Return, 660, false, true), press(Return, 693, false, true),
            release(Return, 900), press(Return, 1500, true)};
        QTest::newRow("held: repeats as presses alone") << QList<Step>{
            press(Return, 0, true), change(1), press(Return, 660, false), press(Return, 693, false),
            press(Return, 5000, false)};
        // A busy X11: the repeats come as a release and a press, unmarked, made at
        // the same time and read as far apart as a busy program reads them.
        QTest::newRow("held under load: repeats as release and press") << QList<Step>{
            pressStamped(Return, 5000, 5000, true), change(5001),
            releaseStamped(Return, 5660, 5661), pressStamped(Return, 5660, 5760, false),
            releaseStamped(Return, 5700, 5800), pressStamped(Return, 5700, 5900, false),
            releaseStamped(Return, 5740, 5905), pressStamped(Return, 5740, 5990, false),
            releaseStamped(Return, 6400, 6400), pressStamped(Return, 6400 + Bounce, 6400 + Bounce, true)};
        // The same without time stamps: the release and the press come together.
        QTest::newRow("held under load, no time stamps") << QList<Step>{
            press(Return, 0, true), change(1), release(Return, 660), press(Return, 661, false),
            release(Return, 990), press(Return, 1010, false), release(Return, 1400),
            press(Return, 1400 + Bounce, true)};

        // Return twice: the second press a moment after the first acts on nothing,
        // also when a busy program reads both in one burst, long after.
        QTest::newRow("doubled") << QList<Step>{
            press(Return, 0, true), change(2), release(Return, 60), press(Return, 120, false),
            release(Return, 180), press(Return, 800, true)};
        QTest::newRow("doubled, read in a burst") << QList<Step>{
            pressStamped(Return, 70000, 1000, true), change(1010), releaseStamped(Return, 70060, 1900),
            pressStamped(Return, 70120, 1901, false), releaseStamped(Return, 70180, 1902),
            pressStamped(Return, 71000, 2000, true)};
        QTest::newRow("doubled, read in a burst, no time stamps") << QList<Step>{
            press(Return, 0, true), change(10), release(Return, 900), press(Return, 901, false),
            release(Return, 902), press(Return, 902 + Bounce, true)};
        // A quick child on a busy machine: "3", Return 250 ms later, and an
        // answer 250 ms after that, all read 400 ms late. The changes each press
        // brings are timed from the press, so each next press acts; a second
        // Return 100 ms after the first still does not.
        QTest::newRow("quick presses read late") << QList<Step>{
            pressStamped(Two, 1000, 1000, true), releaseStamped(Two, 1080, 1080),
            pressStamped(Three, 2000, 2400, true), change(2402), releaseStamped(Three, 2080, 2480),
            pressStamped(Return, 2250, 2650, true), change(2652), releaseStamped(Return, 2330, 2730),
            pressStamped(Two, 2500, 2900, true)};
        QTest::newRow("doubled Return read late") << QList<Step>{
            pressStamped(Two, 1000, 1000, true), releaseStamped(Two, 1080, 1080),
            pressStamped(Return, 2000, 2400, true), change(2402), releaseStamped(Return, 2050, 2450),
            pressStamped(Return, 2100, 2500, false)};
        // A change long after the last key read is timed when it comes.
        QTest::newRow("change long after a key read late") << QList<Step>{
            pressStamped(Two, 1000, 1000, true), releaseStamped(Two, 1080, 1080),
            pressStamped(Three, 2000, 2400, true), releaseStamped(Three, 2080, 2480), change(5000),
            pressStamped(Two, 4800, 5050, false), pressStamped(Three, 5200, 5210, true)};
        // A press made before the view changed, read after it.
        QTest::newRow("made before the change, read after it") << QList<Step>{
            pressStamped(Two, 100, 100, true), releaseStamped(Two, 150, 150), change(1000),
            pressStamped(Three, 900, 1200, false), pressStamped(Two, 1300, 1300, true)};
        // The window system's clock starts anew: its times are matched again.
        QTest::newRow("the window system's clock starts anew") << QList<Step>{
            pressStamped(Two, 4294967000u, 1000, true), releaseStamped(Two, 4294967080u, 1080),
            change(2000), pressStamped(Three, 500, 2500, true), releaseStamped(Three, 560, 2560),
            pressStamped(Three, 580, 2580, false), releaseStamped(Three, 600, 2600), change(3000), pressStamped(Two, 1100, 3100, false),
            pressStamped(Three, 1200, 3200, true)};

        QTest::newRow("bounce after a change by the mouse") << QList<Step>{
            change(0), press(Two, 100, false), release(Two, 150), press(Two, 150 + Bounce, true)};
        // A key pressed in a menu to ask for the problem: its release comes here,
        // and its bounce does not answer.
        QTest::newRow("release of a key never seen pressed") << QList<Step>{
            change(0), release(Two, 160), press(Two, 170, false), release(Two, 190), press(Two, 2000, true)};
        // A key pressed again soon after its release is a bounce, also with no change.
        QTest::newRow("bounce without a change") << QList<Step>{
            press(Two, 0, true), release(Two, 30), press(Two, 38, false), release(Two, 60), press(Two, 600, true)};

        // Another key acts after the change's time, while the first is held.
        QTest::newRow("another key while one is held") << QList<Step>{
            press(Return, 0, true), change(1), press(Two, 500, true), press(Return, 660, false, true)};

        // A key whose release went to another window is not held for ever.
        QTest::newRow("forgotten keys") << QList<Step>{
            press(Return, 0, true), press(Return, 3000, false), forget(), press(Return, 3000, true)};
    }

    void guard()
    {
        QFETCH(QList<Step>, steps);
        KeyGuard guard;
        for (int i = 0; i < steps.size(); ++i) {
            const Step &s = steps[i];
            switch (s.kind) {
            case Step::Change:
                guard.viewChanged(s.now);
                break;
            case Step::Press:
                QVERIFY2(guard.notePress(s.key, s.autoRepeat, s.now, s.stamp) == s.acts,
                         qPrintable(QStringLiteral("step %1: the press %2").arg(i).arg(s.acts ? "did not act" : "acted")));
                break;
            case Step::Release:
                guard.noteRelease(s.key, s.autoRepeat, s.now, s.stamp);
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
