# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader meets in the real program, read over AT-SPI.

Run by accessibility.sh, with numora started and its main window active. Drives
the program with xdotool and checks the tree (roles, names, values, the focus,
the welcome page's text and caret) and the events (focus, value changes,
notifications) step by step: the problem in words, the verdict on the pressed
answer alone, Return twice on Next, the about box's link by the keyboard,
Return on the preview's Copy, and the progress of a 981-question quiz.
"""
import os
import re
import subprocess
import time

import pyatspi

from atspitree import MAIN_TITLE, fail, note, numora_app as app, open_menu, popup_menus, pump, showing, wait, walk, window

INTERACTIVE = {'push button', 'spin button', 'text', 'link', 'menu item', 'check box',
               'radio button', 'combo box', 'scroll bar', 'slider', 'image', 'label',
               'status bar', 'notification', 'alert', 'dialog', 'frame'}

events = []


def record(event):
    try:
        source = event.source
        events.append((event.type, source.getRoleName(), source.name, event.detail1, time.time()))
    except Exception:   # an object gone by the time the event arrives
        pass


def keys(*names):
    """Keys to the active window, in order; the step that needs what they bring
    about waits for it."""
    subprocess.run(['xdotool', 'key', '--delay', '80'] + list(names), check=True)


def menu(letter, *then):
    """Opens a menu of the menu bar with Alt and its letter, then more keys: every
    key but the last opens a submenu, the last chooses an item. Each key waits
    for its menu to be up, and the command for the menus to be gone, so that no
    key is lost on a slow machine."""
    open_menu(letter)
    for depth, key in enumerate(then[:-1], start=2):
        keys(key)
        wait('submenu %s open' % key, lambda: popup_menus(window(MAIN_TITLE)) >= depth)
    keys(*then[-1:])
    wait('the menus closed after %s' % then[-1], lambda: popup_menus(window(MAIN_TITLE)) == 0)


def states(node):
    return node.getState()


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


# The problem as a screen reader is given it: in words, never with its signs.
OPERATION = r'(\d+) (plus|minus|times|divided by) (\d+)'
QUESTION = re.compile(r'^What is ' + OPERATION + r'\?$')
EQUATION = re.compile(r'^' + OPERATION + r' equals (\d+)$')


def question_label(frame):
    for node in walk(frame):
        if node.getRoleName() == 'label' and showing(node) and (QUESTION.match(node.name) or EQUATION.match(node.name)):
            return node
    return None


def verdict_labels(frame):
    return [n for n in walk(frame) if n.getRoleName() == 'label' and showing(n) and n.name in ('Wrong!', 'Correct!')]


def result_of(question):
    a, word, b = QUESTION.match(question).groups()
    a, b = int(a), int(b)
    return str({'plus': a + b, 'minus': a - b, 'times': a * b, 'divided by': a // b}[word])


def equation_of(question, result):
    return QUESTION.match(question).expand(r'\1 \2 \3') + ' equals ' + result


def focused_answer_1(frame):
    """Answer 1 when it has the focus, described by a question."""
    f = focused()
    if f is not None and f.description.startswith('What is ') and f == answers(frame)[0]:
        return f
    return None


def clipboard():
    return subprocess.run(['xclip', '-o', '-selection', 'clipboard'], capture_output=True, text=True).stdout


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
                                           'object:property-change:accessible-value', 'object:text-caret-moved')
    check_named(frame, 'practice window at start')

    # The welcome page has the focus, and its whole text is there to read, from
    # the top, with the caret: the arrow keys move it line by line.
    page = wait('focus on the welcome page',
                lambda: (lambda f: f if f is not None and f.getRoleName() == 'text' and f.name == 'Welcome'
                         else None)(focused()))
    text = page.queryText()
    whole = text.getText(0, -1)
    for part in ('Welcome to Numora!', 'press 1, 2, 3 or 4 to answer', 'Have fun with numbers!'):
        if part not in whole:
            fail('the welcome page read through its text interface lacks %r: %r' % (part, whole))
    if not whole.strip().startswith('Welcome to Numora!') or not whole.strip().endswith('Have fun with numbers!'):
        fail('the welcome page is not read whole: %r' % whole)
    if text.caretOffset != whole.index('Welcome to Numora!'):
        fail('the caret is at %d, not at the top of the page' % text.caretOffset)
    line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
    if line.strip() != 'Welcome to Numora!':
        fail('the first line read is %r' % line)
    caret = text.caretOffset
    mark = len(events)
    keys('Down', 'Down')
    wait('the caret moved down', lambda: page.queryText().caretOffset > caret)
    wait('the caret-moved event', lambda: index_of(mark, lambda e: e[0] == 'object:text-caret-moved') >= 0)
    second = page.queryText().getTextAtOffset(page.queryText().caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
    if not second.strip() or second.strip() == 'Welcome to Numora!':
        fail('Down does not move to the next line: %r' % second)
    if page.queryText().getText(0, -1) != whole:
        fail('the welcome page changed')
    note('welcome page: %d characters, caret on %r, Down reads %r' % (len(whole), line.strip(), second.strip()[:40]))

    # Practice > Addition > Level 1: the focus on answer 1, described by the
    # question in words.
    menu('p', 'a', '1')
    first = wait('focus on an answer with the question',
                 lambda: (lambda f: f if f is not None and f.getRoleName() == 'push button'
                          and QUESTION.match(f.description) else None)(focused()))
    buttons = answers(frame)
    if len(buttons) != 4 or buttons[0] != first:
        fail('the focus is not on answer button 1: %r of %r' % (first.name, [b.name for b in buttons]))
    label = question_label(frame)
    question = label.name
    if first.description != question:
        fail('answer 1 is described as %r, the question reads %r' % (first.description, question))
    note('Level 1: focus on answer button 1, %r described by %r' % (first.name, question))
    if any(n.getRoleName() == 'text' and states(n).contains(pyatspi.STATE_FOCUSED) for n in walk(frame)):
        fail('the hidden welcome page still has the focus')
    check_named(frame, 'practice window with a problem')

    # A wrong answer by its key: announced, the focus stays.
    right = result_of(question)
    names = [b.name for b in buttons]
    wrong_key = str(next(i for i, n in enumerate(names) if n != right) + 1)
    # A child's deliberate press comes a moment after the problem: one within
    # the desktop's keystroke interval (400 ms) would be taken as a doubled key.
    pump(0.6)
    mark = len(events)
    keys(wrong_key)
    wait('announcement of Wrong!', lambda: said_since(mark, 'Wrong! ' + question))
    if focused() != first:
        fail('the focus moved after a wrong answer')
    note('wrong answer (key %s): notification %r' % (wrong_key, said_since(mark, 'Wrong!')[0][2]))
    # The verdict belongs to the answer pressed; the others carry the question alone.
    for i, b in enumerate(answers(frame)):
        expected = ('Wrong! ' + question) if i == int(wrong_key) - 1 else question
        if b.description != expected:
            fail('answer %d (%s) is described as %r, not %r' % (i + 1, b.name, b.description, expected))
    note('descriptions: the verdict on answer %s alone' % wrong_key)

    # The right answer: announced with the equation, then the focus on Next.
    mark = len(events)
    keys(str(names.index(right) + 1))
    verdict = 'Correct! ' + equation_of(question, right)
    wait('announcement of ' + verdict, lambda: said_since(mark, verdict))
    nxt = wait('focus on Next', lambda: (lambda f: f if f is not None and f.name == 'Next' else None)(focused()))
    wait('the focus event of Next',
         lambda: index_of(mark, lambda e: e[0] == 'object:state-changed:focused' and e[2] == 'Next' and e[3] == 1) >= 0)
    said = index_of(mark, lambda e: e[1] == 'notification' and e[2] == verdict)
    moved = index_of(mark, lambda e: e[0] == 'object:state-changed:focused' and e[2] == 'Next' and e[3] == 1)
    if not 0 <= said < moved:
        fail('Next took the focus before the verdict was announced (%d, %d)' % (said, moved))
    note('right answer: notification %r, then focus on %r %s' % (verdict, nxt.name, nxt.getRoleName()))

    # Return twice on Next: the first brings a new problem, on answer 1; the
    # second, a moment later, answers nothing.
    pump(0.8)
    mark = len(events)
    subprocess.run(['xdotool', 'key', '--delay', '80', 'Return', 'Return'], check=True)
    first = wait('focus on answer 1 after Next', lambda: focused_answer_1(frame))
    pump(1.5)
    heard = [e[2] for e in said_since(mark, '')]
    if heard or verdict_labels(frame):
        fail('Return twice on Next answered the new problem: %r' % heard)
    question = question_label(frame).name
    if not QUESTION.match(question) or first.description != question:
        fail('after Return twice the problem reads %r, answer 1 %r' % (question, first.description))
    note('Return twice on Next: focus on %r described by %r, nothing answered' % (first.name, first.description))
    # A deliberate press a moment later answers.
    names = [b.name for b in answers(frame)]
    wrong_key = str(next(i for i, n in enumerate(names) if n != result_of(question)) + 1)
    mark = len(events)
    keys(wrong_key)
    wait('announcement of Wrong! after a deliberate press', lambda: said_since(mark, 'Wrong! ' + question))
    note('then key %s: Wrong!' % wrong_key)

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
    # Tab reaches the link after OK; Return opens it, and the box stays open.
    ok = focused()
    if ok is None or ok.getRoleName() != 'push button':
        fail('the about box does not open with the focus on OK')
    keys('Tab')
    wait('focus on the link', lambda: (lambda f: f if f is not None and f.getRoleName() == 'link' else None)(focused()))
    keys('Return')
    wait('the home page opened by Return', lambda: open(opened).read().split() == [os.environ['NUMORA_HOME_PAGE']] * 2)
    if window('About Numora') is None:
        fail('Return on the link closed the about box')
    keys('Tab')
    wait('focus back on OK', lambda: focused() == ok)
    note('about box: Tab reaches the link, Return opens the home page')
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
    total = 'Total %d questions' % (40 + 1) if before == 0 else None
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

    # The generate button by Return; the preview's controls; Return on Copy
    # fills the clipboard and says so; back in practice.
    keys('Return')
    preview = wait('preview', lambda: window('Print Preview ( You can modify )'), 60)
    check_named(preview, 'preview')
    keys('Tab', 'Tab')
    wait('focus on Copy to Clipboard',
         lambda: (lambda f: f if f is not None and f.name == 'Copy to Clipboard' else None)(focused()))
    subprocess.run(['xclip', '-selection', 'clipboard', '-i', '/dev/null'], check=True)
    mark = len(events)
    keys('Return')
    wait('Copied announced', lambda: said_since(mark, 'Copied'))
    copied = wait('the quiz in the clipboard', lambda: clipboard() if clipboard().startswith('1-) ') else None)
    if window('Print Preview ( You can modify )') is None:
        fail('Return on Copy closed the preview')
    note('Return on Copy: %d characters in the clipboard, notification "Copied"' % len(copied))
    keys('Escape')
    wait('preview gone', lambda: window('Print Preview ( You can modify )') is None)
    first = wait('focus on answer 1 after the quiz', lambda: focused_answer_1(frame))
    if first.description != question_label(frame).name:
        fail('after the quiz, answer 1 is described as %r' % first.description)
    note('after the quiz: focus on answer 1 with the last quiz problem %r' % first.description)

    # A quiz of every count at its largest, 981 questions: the panel is named,
    # its start and end are said once each, and its bar moves a few times a
    # second at most, so that a screen reader is not flooded.
    ini = os.path.join(os.environ['NUMORA_APPDIR'], 'quiz.ini')
    with open(ini, 'w', newline='') as f:
        for level in (1, 2, 3):
            f.write('[Level%d]\r\nAddition=99\r\nSubtraction=99\r\nMultiplication=99\r\nDivision=99\r\n' % level)
    menu('q', 'Return')
    wait('quiz dialog', lambda: window('Enter Question Pieces'))
    mark = len(events)
    pressed = time.time()
    keys('Return')
    # The program answers the tree's questions again once the quiz is made, and
    # the events come then: the time the quiz took runs from the key press to
    # the end's event, an upper bound.
    wait('the start announced', lambda: said_since(mark, 'Making a quiz of '), 30)
    wait('the end announced', lambda: said_since(mark, 'The quiz is ready'), 180)
    if index_of(mark, lambda e: e[0] == 'object:state-changed:showing' and e[1] == 'frame'
                and e[2] == 'Making the quiz' and e[3] == 1) < 0:
        fail('no window named "Making the quiz" showed while the quiz was made')
    preview = wait('preview of 981 questions', lambda: window('Print Preview ( You can modify )'), 60)
    pump(0.5)
    starts = said_since(mark, 'Making a quiz of ')
    ends = said_since(mark, 'The quiz is ready')
    if [e[2] for e in starts] != ['Making a quiz of 981 questions'] or len(ends) != 1:
        fail('start and end heard as %r and %r' % ([e[2] for e in starts], [e[2] for e in ends]))
    moves = [e for e in events[mark:] if e[0] == 'object:property-change:accessible-value'
             and e[1] == 'progress bar']
    seconds = ends[0][4] - pressed
    if not moves or len(moves) > 4 * seconds + 2:
        fail('%d progress events in %.1f s' % (len(moves), seconds))
    note('981 questions in %.1f s: "%s", %d progress events (%.1f a second), "%s"'
         % (seconds, starts[0][2], len(moves), len(moves) / max(seconds, 0.001), ends[0][2]))
    keys('Escape')
    wait('preview gone', lambda: window('Print Preview ( You can modify )') is None)


if __name__ == '__main__':
    main()
