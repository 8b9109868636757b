# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader meets in the real program, read over AT-SPI.

Run by accessibility.sh, with numora started and its main window active. Drives
the program with xdotool and checks the tree (roles, names, values, the focus)
and the events (focus, value changes, notifications) step by step.
"""
import os
import re
import subprocess
import time

import pyatspi

from atspitree import MAIN_TITLE, TIME_SCALE, fail, note, numora_app as app, pump, walk

TIMEOUT = 10.0
INTERACTIVE = {'push button', 'spin button', 'text', 'link', 'menu item', 'check box',
               'radio button', 'combo box', 'scroll bar', 'slider', 'image', 'label',
               'status bar', 'notification', 'alert', 'dialog', 'frame'}

events = []
keystrokes = []


def heard(event):
    """Keys as the program hands them to the accessibility bus before it acts on
    them, as it does for a screen reader."""
    keystrokes.append(event.type)
    return False


def listening_to_keys(on):
    """While a listener hears keys, the program waits for it with each key: so
    it listens only while the harness keeps answering (in wait), else the
    program gives up on a key after a moment and may take the keys out of turn."""
    if on:
        pyatspi.Registry.registerKeystrokeListener(heard, mask=list(pyatspi.allModifiers()),
                                                   synchronous=False, preemptive=False)
    else:
        pyatspi.Registry.deregisterKeystrokeListener(heard, mask=list(pyatspi.allModifiers()))


def record(event):
    try:
        source = event.source
        events.append((event.type, source.getRoleName(), source.name, event.detail1))
    except Exception:   # an object gone by the time the event arrives
        pass


def keys(*names):
    """Keys to the active window, in order; the step that needs what they bring
    about waits for it."""
    subprocess.run(['xdotool', 'key', '--delay', '80'] + list(names), check=True)


def open_menus():
    """How many of the program's popup menus are on screen."""
    frame = window(MAIN_TITLE)
    if frame is None:
        return 0
    return sum(1 for n in walk(frame) if n.getRoleName() == 'popup menu' and showing(n))


def menu(letter, *then):
    """Opens a menu of the menu bar with Alt and its letter, then more keys: every
    key but the last opens a submenu, the last chooses an item. Each key waits
    for its menu to be up, and the command for the menus to be gone, so that no
    key is lost on a slow machine."""
    wait('the practice window active, to take the keys',
         lambda: (lambda f: f is not None and states(f).contains(pyatspi.STATE_ACTIVE))(window(MAIN_TITLE)))
    # The letter goes once the program has taken Alt: a letter handled before
    # Alt opens the menu, and the late Alt closes it again.
    mark = len(keystrokes)
    listening_to_keys(True)
    subprocess.run(['xdotool', 'keydown', 'alt'], check=True)
    wait('the program taking Alt', lambda: any(kind == pyatspi.KEY_PRESSED_EVENT for kind in keystrokes[mark:]))
    listening_to_keys(False)
    subprocess.run(['xdotool', 'key', letter], check=True)
    subprocess.run(['xdotool', 'keyup', 'alt'], check=True)
    wait('menu %s open' % letter, lambda: open_menus() >= 1)
    for depth, key in enumerate(then[:-1], start=2):
        keys(key)
        wait('submenu %s open' % key, lambda: open_menus() >= depth)
    keys(*then[-1:])
    wait('the menus closed after %s' % then[-1], lambda: open_menus() == 0)


def wait(what, predicate, seconds=TIMEOUT):
    """What the predicate returns once it is true, within the time bound."""
    seconds *= TIME_SCALE
    end = time.time() + seconds
    while time.time() < end:
        pump(0.1)
        try:
            found = predicate()
        except Exception:   # the tree changes under us
            found = None
        if found:
            return found
    fail('no ' + what + ' within %g s' % seconds)


def states(node):
    return node.getState()


def showing(node):
    return states(node).contains(pyatspi.STATE_SHOWING)


def window(title):
    numora = app()
    if numora is None:
        return None
    for i in range(numora.childCount):
        w = numora.getChildAtIndex(i)
        if w is not None and w.name == title and showing(w):
            return w
    return None


def focused():
    numora = app()
    if numora is None:
        return None
    for node in walk(numora):
        s = states(node)
        if s.contains(pyatspi.STATE_FOCUSED) and s.contains(pyatspi.STATE_FOCUSABLE) and showing(node):
            return node
    return None


def check_named(top, label):
    """Every showing control of the window has a role and a non-empty name."""
    bad = []
    count = 0
    for node in walk(top):
        if node is top or not showing(node):
            continue
        role = node.getRoleName()
        if role not in INTERACTIVE:
            continue
        if role == 'label' and not node.name:
            continue   # an empty line says nothing: the feedback line before an answer
        count += 1
        if not role or not node.name:
            bad.append(role + ' ' + repr(node.name) + ' ' + repr(node.description))
    if bad:
        fail(label + ': controls without a name: ' + ', '.join(bad))
    note('%s: %d controls, each with a role and a name' % (label, count))


def answers(frame):
    """The four answer buttons, left to right."""
    buttons = [n for n in walk(frame) if n.getRoleName() == 'push button' and showing(n)
               and n.name != 'Next']
    buttons.sort(key=lambda b: b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)
    return buttons


def question_label(frame):
    for node in walk(frame):
        if node.getRoleName() == 'label' and showing(node) and re.search(r' = ', node.name):
            return node
    return None


def result_of(question):
    a, sign, b = re.match(r'^(-?\d+) (\S) (-?\d+) = ', question).groups()
    a, b = int(a), int(b)
    return str({'+': a + b, '-': a - b, 'x': a * b, ':': a // b}[sign])


def said_since(mark, prefix):
    """Notifications shown since the mark whose name starts with prefix."""
    return [e for e in events[mark:] if e[0] == 'object:state-changed:showing' and e[1] == 'notification'
            and e[3] == 1 and e[2].startswith(prefix)]


def index_of(mark, predicate):
    for i in range(mark, len(events)):
        if predicate(events[i]):
            return i
    return -1


def main():
    frame = wait('practice window over AT-SPI', lambda: window(MAIN_TITLE))
    # The listeners, once the program is on the bus: the program sends only the
    # events that someone listens to, and a listener that comes while its bridge
    # starts can slip past it, so that those events never come.
    pyatspi.Registry.registerEventListener(record, 'object:state-changed:focused', 'object:state-changed:showing',
                                           'object:property-change:accessible-value')
    check_named(frame, 'practice window at start')

    # Practice > Addition > Level 1: the focus on answer 1, described by the question.
    menu('p', 'a', '1')
    first = wait('focus on an answer with the question',
                 lambda: (lambda f: f if f is not None and f.getRoleName() == 'push button'
                          and f.description.endswith('= ?') else None)(focused()))
    buttons = answers(frame)
    if len(buttons) != 4 or buttons[0] != first:
        fail('the focus is not on answer button 1: %r of %r' % (first.name, [b.name for b in buttons]))
    question = question_label(frame).name
    if first.description != question:
        fail('answer 1 is described as %r, the question reads %r' % (first.description, question))
    note('Level 1: focus on answer button 1, %r described by %r' % (first.name, first.description))
    if any(n.getRoleName() == 'text' and states(n).contains(pyatspi.STATE_FOCUSED) for n in walk(frame)):
        fail('the hidden welcome page still has the focus')
    check_named(frame, 'practice window with a problem')

    # A wrong answer by its key: announced, the focus stays.
    right = result_of(question)
    names = [b.name for b in buttons]
    wrong_key = str(next(i for i, n in enumerate(names) if n != right) + 1)
    mark = len(events)
    keys(wrong_key)
    wait('announcement of Wrong!', lambda: said_since(mark, 'Wrong! ' + question))
    if focused() != first:
        fail('the focus moved after a wrong answer')
    note('wrong answer (key %s): notification %r' % (wrong_key, said_since(mark, 'Wrong!')[0][2]))

    # The right answer: announced with the equation, then the focus on Next.
    mark = len(events)
    keys(str(names.index(right) + 1))
    verdict = 'Correct! ' + question[:-1] + right
    wait('announcement of ' + verdict, lambda: said_since(mark, verdict))
    nxt = wait('focus on Next', lambda: (lambda f: f if f is not None and f.name == 'Next' else None)(focused()))
    wait('the focus event of Next',
         lambda: index_of(mark, lambda e: e[0] == 'object:state-changed:focused' and e[2] == 'Next' and e[3] == 1) >= 0)
    said = index_of(mark, lambda e: e[1] == 'notification' and e[2] == verdict)
    moved = index_of(mark, lambda e: e[0] == 'object:state-changed:focused' and e[2] == 'Next' and e[3] == 1)
    if not 0 <= said < moved:
        fail('Next took the focus before the verdict was announced (%d, %d)' % (said, moved))
    note('right answer: notification %r, then focus on %r %s' % (verdict, nxt.name, nxt.getRoleName()))

    # Next by Return: a new problem, the focus on answer 1 again.
    keys('Return')
    first = wait('focus on answer 1 after Next',
                 lambda: (lambda f: f if f is not None and f.description.endswith('= ?')
                          and f == answers(frame)[0] else None)(focused()))
    note('Next: focus on %r described by %r' % (first.name, first.description))

    # The levels box.
    menu('p', 'l')
    box = wait('levels box', lambda: window('Information About Levels'))
    check_named(box, 'levels box')
    keys('Return')
    wait('levels box gone', lambda: window('Information About Levels') is None)

    # The about box: a named picture, and a link whose action opens the home page.
    menu('h', 'a')
    about = wait('about box', lambda: window('About Numora'))
    check_named(about, 'about box')
    if not any(n.getRoleName() == 'image' and n.name == 'Numora' for n in walk(about)):
        fail('the about box has no picture named Numora')
    links = [n for n in walk(about) if n.getRoleName() == 'link']
    if len(links) != 1:
        fail('the about box has %d links' % len(links))
    action = links[0].queryAction()
    press = [i for i in range(action.nActions) if action.getName(i).lower() == 'press']
    if not press:
        fail('the link has no press action')
    action.doAction(press[0])
    opened = os.environ['NUMORA_OPENED']
    wait('the home page opened', lambda: open(opened).read().strip() == os.environ['NUMORA_HOME_PAGE'])
    note('about box: link %r pressed through AT-SPI opened the home page' % links[0].name)
    keys('Escape')
    wait('about box gone', lambda: window('About Numora') is None)

    # The comment question.
    menu('h', 'Return')
    question_box = wait('comment question', lambda: window('Comment Page'))
    check_named(question_box, 'comment question')
    keys('Escape')
    wait('comment question gone', lambda: window('Comment Page') is None)

    # The quiz dialog: twelve named spin buttons with values and ranges.
    menu('q', 'Return')
    dialog = wait('quiz dialog', lambda: window('Enter Question Pieces'))
    check_named(dialog, 'quiz dialog')
    spins = [n for n in walk(dialog) if n.getRoleName() == 'spin button']
    expected = ['Level %d %s' % (level, op) for level in (1, 2, 3)
                for op in ('Addition', 'Subtraction', 'Multiplication', 'Division')]
    if sorted(s.name for s in spins) != sorted(expected):
        fail('spin buttons: %r' % [s.name for s in spins])
    for s in spins:
        value = s.queryValue()
        if (value.minimumValue, value.maximumValue) != (0, 10) or s.childCount != 0:
            fail('%s: range %g..%g, %d children' % (s.name, value.minimumValue, value.maximumValue, s.childCount))
    if any(n.getRoleName() == 'push button' and not n.name for n in walk(dialog)):
        fail('unnamed buttons in the quiz dialog')
    note('quiz dialog: %d spin buttons, named, 0..10, no parts of their own' % len(spins))

    keys('Tab')
    field = wait('focus on Level 1 Addition',
                 lambda: (lambda f: f if f is not None and f.name == 'Level 1 Addition' else None)(focused()))
    before = field.queryValue().currentValue
    mark = len(events)
    keys('Up')
    total = 'Total %d Question(s)' % (40 + 1) if before == 0 else None
    wait('new total announced', lambda: said_since(mark, 'Total '))
    wait('the value change of Level 1 Addition',
         lambda: index_of(mark, lambda e: e[0] == 'object:property-change:accessible-value'
                          and e[2] == 'Level 1 Addition') >= 0)
    changed = index_of(mark, lambda e: e[0] == 'object:property-change:accessible-value' and e[2] == 'Level 1 Addition')
    said = index_of(mark, lambda e: e[1] == 'notification' and e[2].startswith('Total '))
    if not 0 <= changed < said:
        fail('the value change is not told before the total (%d, %d)' % (changed, said))
    if field.queryValue().currentValue != before + 1:
        fail('Up did not step the field')
    note('stepping Level 1 Addition: value %g, then notification %r' % (field.queryValue().currentValue,
                                                                       events[said][2]))
    if total and events[said][2] != total:
        fail('announced %r, expected %r' % (events[said][2], total))

    # Enter in a count field starts nothing: once the focus has gone on to the
    # generate button, the keys before it have been handled, and the dialog is
    # still there.
    keys('Return', 'KP_Enter', 'shift+Tab')
    wait('focus on the generate button',
         lambda: (lambda f: f if f is not None and f.getRoleName() == 'push button' else None)(focused()))
    if window('Enter Question Pieces') is None or window('Print Preview ( You can modify )') is not None:
        fail('Enter in a count field started a generation')

    # The generate button by Return; the preview's controls; back in practice.
    keys('Return')
    preview = wait('preview', lambda: window('Print Preview ( You can modify )'), 60)
    check_named(preview, 'preview')
    keys('Escape')
    wait('preview gone', lambda: window('Print Preview ( You can modify )') is None)
    first = wait('focus on answer 1 after the quiz',
                 lambda: (lambda f: f if f is not None and f.description.endswith('= ?')
                          and f == answers(frame)[0] else None)(focused()))
    if first.description != question_label(frame).name:
        fail('after the quiz, answer 1 is described as %r' % first.description)
    note('after the quiz: focus on answer 1 with the last quiz problem %r' % first.description)


if __name__ == '__main__':
    main()
