# SPDX-License-Identifier: GPL-3.0-or-later
"""The answer keys of the real program, read over AT-SPI.

Run by keyboards.sh and held_keys.sh, with numora started and its main window
active. Keys are pressed by their X keycodes through XTest, as a keyboard
presses them, whatever the layout makes of them.

  keys.py layouts us fr de ru   the number row with and without Shift and the
                                keypad with and without Num Lock answer on
                                every layout
  keys.py held ROUNDS           Return held on Next, on a busy machine, brings
                                one new problem and answers nothing
  keys.py quick ROUNDS          a quick child's presses all act: Space, Tab,
                                Space 300 ms apart, Return 250 ms after the
                                right answer, an answer 250 ms after Next
"""
import ctypes
import re
import subprocess
import sys
import time

import pyatspi

from atspitree import MAIN_TITLE, fail, note, pump, showing, wait, walk, window

ROW = [10, 11, 12, 13]          # the number row's 1 to 4
KEYPAD = [87, 88, 89, 83]       # the keypad's 1 to 4
SHIFT, RETURN, NUM_LOCK, DOWN = 50, 36, 77, 116
QUESTION = re.compile(r'^What is (\d+) (plus|minus|times|divided by) (\d+)\?$')
GUARD = 0.3                     # seconds: twice the program's guard against doubled keys (150 ms)
QUICK = 0.25                    # seconds: a quick child's next press
SPACE, TAB = 65, 23

events = []


class Keyboard:
    """Presses and releases keys by their keycodes, through XTest."""

    def __init__(self):
        self.x11 = ctypes.CDLL('libX11.so.6')
        self.xtst = ctypes.CDLL('libXtst.so.6')
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            fail('no X display for XTest')

    def key(self, keycode, down):
        self.xtst.XTestFakeKeyEvent(self.display, keycode, 1 if down else 0, 0)
        self.x11.XFlush(self.display)

    def tap(self, keycode, shift=False):
        if shift:
            self.key(SHIFT, True)
        self.key(keycode, True)
        time.sleep(0.04)
        self.key(keycode, False)
        if shift:
            self.key(SHIFT, False)


def record(event):
    try:
        source = event.source
        events.append((event.type, source.getRoleName(), source.name, event.detail1))
    except Exception:   # an object gone by the time the event arrives
        pass


def frame():
    return window(MAIN_TITLE)


def focused():
    for node in walk(frame()):
        s = node.getState()
        if s.contains(pyatspi.STATE_FOCUSED) and s.contains(pyatspi.STATE_FOCUSABLE) and showing(node):
            return node
    return None


def answers():
    """The four answer buttons, left to right."""
    buttons = [n for n in walk(frame()) if n.getRoleName() == 'push button' and showing(n) and n.name != 'Next']
    buttons.sort(key=lambda b: b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)
    return buttons


def question():
    for node in walk(frame()):
        if node.getRoleName() == 'label' and showing(node) and QUESTION.match(node.name):
            return node.name
    return None


def verdicts():
    return [n.name for n in walk(frame()) if n.getRoleName() == 'label' and showing(n)
            and n.name in ('Wrong!', 'Correct!')]


def said_since(mark):
    return [e[2] for e in events[mark:] if e[0] == 'object:state-changed:showing' and e[1] == 'notification'
            and e[3] == 1]


def result_of(text):
    a, word, b = QUESTION.match(text).groups()
    a, b = int(a), int(b)
    return str({'plus': a + b, 'minus': a - b, 'times': a * b, 'divided by': a // b}[word])


def menu_level_1():
    """Practice > Addition > Level 1 by the keyboard (on the US layout). Return
    takes the submenu's first item: the key 1 would be an answer key, whose
    release a busy program may read so close to the first answer's press that
    its guard takes that press as the same key again."""
    subprocess.run(['xdotool', 'key', '--delay', '300', 'alt+p', 'a', 'Return'], check=True)
    wait('a problem', question)


def awaiting_problem(keyboard):
    """A problem that waits for an answer, shown long enough for a deliberate press."""
    if question() is None:
        time.sleep(GUARD)
        keyboard.tap(RETURN)   # Next has the focus after a right answer
        wait('a new problem after Next', question)
    time.sleep(GUARD)
    pump(0.1)
    return question()


def answered_by(keyboard, keycode, shift, label):
    """Presses a key on a problem that waits and returns the answer (0 .. 3) it
    chose: the one whose description carries the verdict."""
    asked = awaiting_problem(keyboard)
    mark = len(events)
    keyboard.tap(keycode, shift)
    said = wait('a verdict for ' + label, lambda: said_since(mark))
    if not said[0].endswith(asked) and 'equals' not in said[0]:
        fail('%s: heard %r for %r' % (label, said[0], asked))
    chosen = [i for i, b in enumerate(answers()) if b.description.startswith(('Wrong! ', 'Correct! '))]
    if len(chosen) != 1:
        fail('%s: the verdict is on answers %r' % (label, chosen))
    return chosen[0]


def layouts(names):
    keyboard = Keyboard()
    subprocess.run(['setxkbmap', '-layout', 'us'], check=True)
    menu_level_1()
    for layout in names:
        subprocess.run(['setxkbmap', '-layout', layout], check=True)
        time.sleep(0.5)
        cases = []
        for i, code in enumerate(ROW):
            cases.append(('%s row %d' % (layout, i + 1), code, False, i))
            cases.append(('%s Shift+row %d' % (layout, i + 1), code, True, i))
        for i, code in enumerate(KEYPAD):
            cases.append(('%s keypad %d' % (layout, i + 1), code, False, i))
        for label, code, shift, expected in cases:
            chosen = answered_by(keyboard, code, shift, label)
            if chosen != expected:
                fail('%s chose answer %d' % (label, chosen + 1))
        # The keypad with Num Lock on as well.
        keyboard.tap(NUM_LOCK)
        for i, code in enumerate(KEYPAD):
            chosen = answered_by(keyboard, code, False, '%s Num Lock keypad %d' % (layout, i + 1))
            if chosen != i:
                fail('%s Num Lock keypad %d chose answer %d' % (layout, i + 1, chosen + 1))
        keyboard.tap(NUM_LOCK)
        note('%s: the number row with and without Shift, the keypad with and without Num Lock answer 1 to 4'
             % layout)
    subprocess.run(['setxkbmap', '-layout', 'us'], check=True)


def held(rounds):
    keyboard = Keyboard()
    subprocess.run(['setxkbmap', '-layout', 'us'], check=True)
    # Keys held here repeat: Down held on the welcome page moves its caret on
    # by many lines.
    page = wait('focus on the welcome page',
                lambda: (lambda f: f if f is not None and f.name == 'Welcome' else None)(focused()))
    start = page.queryText().caretOffset
    keyboard.key(DOWN, True)
    time.sleep(1.5)
    keyboard.key(DOWN, False)
    pump(0.5)
    text = page.queryText()
    lines = text.getText(start, text.caretOffset).count('\n')
    if lines < 4:
        fail('Down held for 1.5 s moved the caret by %d lines: the keys do not repeat here' % lines)
    note('Down held on the welcome page: %d lines on (the keys repeat)' % lines)

    menu_level_1()
    for n in range(1, rounds + 1):
        asked = awaiting_problem(keyboard)
        right = [b.name for b in answers()].index(result_of(asked))
        keyboard.tap(ROW[right])
        wait('Next after the right answer',
             lambda: (lambda f: f if f is not None and f.name == 'Next' else None)(focused()))
        time.sleep(GUARD)
        pump(0.1)
        mark = len(events)
        keyboard.key(RETURN, True)
        time.sleep(2.0)
        keyboard.key(RETURN, False)
        time.sleep(1.0)
        pump(0.5)
        now = question()
        heard = said_since(mark)
        if now is None or now == asked or verdicts() or heard:
            fail('round %d: Return held on Next left %r, verdicts %r, heard %r' % (n, now, verdicts(), heard))
        first = focused()
        if first is None or first != answers()[0] or first.description != now:
            fail('round %d: the focus is not on answer 1 of the new problem' % n)
        note('round %d: Return held 2 s on Next: one new problem, %r, unanswered' % (n, now))


def quick(rounds):
    keyboard = Keyboard()
    for n in range(1, rounds + 1):
        asked = awaiting_problem(keyboard)
        right = [b.name for b in answers()].index(result_of(asked))
        # Space on a wrong answer, Tab on to another wrong one, Space again
        # 300 ms after the first: two verdicts.
        first, second = [i for i in range(4) if i != right][:2]
        for _ in range(first):
            keyboard.tap(TAB)
        mark = len(events)
        keyboard.tap(SPACE)
        started = time.time()
        for _ in range(second - first):
            keyboard.tap(TAB)
        time.sleep(max(0.0, 0.3 - (time.time() - started)))
        keyboard.tap(SPACE)
        said = wait('two verdicts for Space, Tab, Space',
                    lambda: (lambda heard: heard if len(heard) >= 2 else None)(said_since(mark)))
        note('round %d: Space, Tab, Space 300 ms apart: %r' % (n, said))
        # The right answer, and Return 250 ms after it: Next brings a new problem.
        keyboard.tap(ROW[right])
        time.sleep(QUICK - 0.04)
        keyboard.tap(RETURN)
        now = wait('a new problem after Return 250 ms after the right answer',
                   lambda: (lambda q: q if q is not None and q != asked else None)(question()))
        # An answer 250 ms after Next: a verdict on the new problem.
        mark = len(events)
        time.sleep(QUICK - 0.04)
        keyboard.tap(ROW[1])
        said = wait('a verdict for an answer 250 ms after Next', lambda: said_since(mark))
        if not said[0].endswith(now) and 'equals' not in said[0]:
            fail('round %d: heard %r for %r' % (n, said[0], now))
        note('round %d: Return 250 ms after the right answer brought %r, answered 250 ms later: %r'
             % (n, now, said[0]))


def main():
    wait('practice window over AT-SPI', frame)
    # The listener, once the program is on the bus: the program sends only the
    # events that someone listens to, and a listener that comes while its bridge
    # starts can slip past it, so that the verdicts' events never come.
    pyatspi.Registry.registerEventListener(record, 'object:state-changed:showing')
    if sys.argv[1] == 'layouts':
        layouts(sys.argv[2:])
    elif sys.argv[1] == 'quick':
        quick(int(sys.argv[2]))
    else:
        held(int(sys.argv[2]))


if __name__ == '__main__':
    main()
