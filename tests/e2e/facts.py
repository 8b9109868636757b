# SPDX-License-Identifier: GPL-3.0-or-later
"""My Facts and the facts' grid as assistive technology meets them, over AT-SPI.

Run by progress_facts.sh, with numora started on a progress file where every
multiplication fact is fluent but 7 x 8, missed three times. By the keyboard
only: Practice > My Facts > Multiplication; each problem read as a screen
reader is given it, answered right by its key and Next pressed, until 7 x 8,
which must come within the first 3 problems; the top band's title and count
read; then My Progress, its multiplication tab chosen, the grid read as a
table: 7 x 8 learning with its last answer's time, the others fluent.
"""
import os
import re
import subprocess

import pyatspi

from atspitree import MAIN_TITLE, active_window, fail, note, open_menu, pump, showing, wait, walk, window, within

focus = [None]
focus_moves = []


def record(event):
    try:
        if event.type == 'object:state-changed:focused' and event.detail1 == 1:
            focus[0] = event.source
            focus_moves.append(event.source)
    except Exception:   # an object gone by the time the event arrives
        pass


def keys(*names):
    for name in names:
        subprocess.run(['xdotool', 'key', '--delay', '80', name], check=True)
        pump(0.25)


def shot(name):
    path = os.path.join(os.environ['SHOTS'], name + '.png')
    subprocess.run(['import', '-window', 'root', path], check=True)
    note('screenshot ' + path)


def described(node):
    try:
        return '%s %r' % (node.getRoleName(), node.name) if node is not None else 'nothing'
    except Exception:
        return 'an object gone'


def labels(top):
    return [n for n in walk(top) if n.getRoleName() == 'label' and showing(n) and n.name]


def question(frame):
    """The problem as a screen reader is given it: "What is 7 times 8?"."""
    return wait('a question', lambda: next((n.name for n in labels(frame)
                                            if re.match(r'^What is \d+ times \d+\?$', n.name)), None))


def answer_right(frame, spoken):
    a, b = (int(x) for x in re.match(r'^What is (\d+) times (\d+)', spoken).groups())
    buttons = sorted((n for n in walk(frame) if n.getRoleName() == 'push button' and showing(n) and n.name != 'Next'),
                     key=lambda n: n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)
    # A deliberate press, a moment after the problem appeared.
    pump(0.6)
    keys(str([n.name for n in buttons].index(str(a * b)) + 1))
    wait('the equation', lambda: any(n.name == '%d times %d equals %d' % (a, b, a * b) for n in labels(frame)))


def main():
    frame = wait('practice window over AT-SPI', lambda: window(MAIN_TITLE))
    # The listener, once the program is on the bus: the program sends only the
    # events that someone listens to, and a listener that comes while its bridge
    # starts can slip past it, so that those events never come.
    pyatspi.Registry.registerEventListener(record, 'object:state-changed:focused')

    # Practice > My Facts > Multiplication, by their access keys.
    open_menu('p')
    keys('f')
    wait('the My Facts submenu', lambda: sum(1 for n in walk(frame) if n.getRoleName() == 'popup menu'
                                             and showing(n)) >= 2)
    keys('m')
    title = wait('the band\'s title', lambda: next((n for n in labels(frame) if n.name.startswith('My Facts')), None))
    if title.name != 'My Facts: Multiplication':
        fail('the top band reads %r' % title.name)
    count = wait('the fluent count', lambda: next((n for n in labels(frame) if n.name.startswith('Fluent facts')), None))
    if count.name != 'Fluent facts: 80 of 81':
        fail('the count reads %r' % count.name)
    note('top band: %r, %r' % (title.name, count.name))

    asked = []
    for _ in range(3):
        spoken = question(frame)
        asked.append(spoken)
        if spoken == 'What is 7 times 8?':
            break
        answer_right(frame, spoken)
        keys('Return')   # Next, which has the focus after a right answer
        # No fact comes twice in a row: the next question differs.
        wait('the next problem', lambda: any(re.match(r'^What is \d+ times \d+\?$', n.name) and n.name != spoken
                                             for n in labels(frame)))
    if asked[-1] != 'What is 7 times 8?':
        fail('7 x 8 did not come within the first 3 problems: %r' % asked)
    note('7 x 8 came as problem %d of My Facts: %r' % (len(asked), asked))
    shot('my-facts')
    answer_right(frame, asked[-1])
    shot('my-facts-answered')

    # My Progress, from the Practice menu: after the four operations.
    open_menu('p')
    keys('Down', 'Down', 'Down', 'Down', 'Return')
    # Keys go to it once it is active.
    mine = wait('My Progress active', lambda: active_window('My Progress'))
    tabs = wait('the facts\' tabs', lambda: next((n for n in walk(mine) if n.getRoleName() == 'page tab list'), None))
    # To the tabs by Tab, then to multiplication by the arrows.
    # Each Tab waits for the focus to move before the next, so that on a busy
    # machine no stop is passed over unseen.
    for _ in range(30):
        if focus[0] is not None and focus[0].getRoleName() in ('page tab', 'page tab list'):
            break
        moves = len(focus_moves)
        keys('Tab')
        if not within(lambda: len(focus_moves) > moves, 5):
            shot('tab-stuck')
            fail('Tab did not move the focus from %s' % described(focus[0]))
    else:
        fail('Tab never reached the facts\' tabs')
    keys('Right', 'Right')
    grid = wait('the multiplication grid', lambda: next((n for n in walk(mine) if n.getRoleName() == 'table'
                                                         and n.name == 'Facts of Multiplication (x)'
                                                         and showing(n)), None))
    cells = grid.queryTable()
    if (cells.nRows, cells.nColumns) != (9, 9):
        fail('the grid has %d rows and %d columns' % (cells.nRows, cells.nColumns))
    headers = [cells.getColumnHeader(c).name for c in range(9)]
    if headers != [str(n) for n in range(1, 10)]:
        fail('the grid\'s column headers read %r' % headers)
    seven_eights = cells.getAccessibleAt(6, 7).name
    if not re.match(r'^7 times 8: learning, last answer \d+\.\d seconds$', seven_eights):
        fail('7 x 8 reads %r' % seven_eights)
    others = [cells.getAccessibleAt(r, c).name for r in range(9) for c in range(9) if (r, c) != (6, 7)]
    odd = [name for name in others if not re.match(r'^\d times \d: fluent, last answer 1\.0 seconds$', name)]
    if odd:
        fail('cells that are not fluent: %r' % odd[:5])
    summary = next((n.name for n in labels(mine) if n.name.startswith('Fluent:')), None)
    if summary != 'Fluent: 80 of 81 facts. Known: 80.':
        fail('the grid\'s line reads %r' % summary)
    note('grid: 9 x 9, %r; %r; the 80 others fluent' % (seven_eights, summary))
    shot('my-progress-facts')
    keys('Escape')
    wait('My Progress gone', lambda: window('My Progress') is None)


if __name__ == '__main__':
    main()
