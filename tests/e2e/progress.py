# SPDX-License-Identifier: GPL-3.0-or-later
"""The child's progress as assistive technology meets it, read over AT-SPI.

Run by progress_window.sh, with numora started and its main window active. By
the keyboard only: a problem answered, the score read but never announced;
rows added by the sqlite3 tool while the program runs, as a second writer; My
Progress opened from the Practice menu, its table of kinds, its chart and its
controls read; every answer exported as CSV and read back with the csv module
against the file as the sqlite3 tool reads it; then forgotten.
"""
import csv
import json
import os
import re
import subprocess
import time

import pyatspi

from atspitree import MAIN_TITLE, active_window, fail, note, numora_app as app, open_menu, pump, showing, wait, walk, window, within

events = []


last_focus = [None]
focus_moves = []


def record(event):
    try:
        events.append((event.type, event.source.getRoleName(), event.source.name))
        if event.type == 'object:state-changed:focused' and event.detail1 == 1:
            last_focus[0] = event.source
            focus_moves.append(event.source)
    except Exception:   # an object gone by the time the event arrives
        pass


def keys(*names):
    for name in names:
        subprocess.run(['xdotool', 'key', '--delay', '80', name], check=True)
        pump(0.25)


def focused():
    """What last took the keyboard focus, as its focus event told."""
    return last_focus[0]


def tab_to(top, name):
    """Tab until the control of this name has the focus. Each Tab waits for the
    focus to move before the next, so that on a busy machine no stop is passed
    over unseen."""
    for _ in range(20):
        f = focused()
        if f is not None and f.name == name:
            return f
        moves = len(focus_moves)
        keys('Tab')
        if not within(lambda: len(focus_moves) > moves, 5):
            break
    seen = []
    for _ in range(6):
        keys('Tab')
        f = focused()
        seen.append((f.getRoleName(), f.name) if f is not None else None)
    fail('Tab never reached %r in %s; the focus went %r' % (name, top.name, seen))


def sqlite_rows(db):
    out = subprocess.run(['sqlite3', '-json', db,
                          'SELECT answered_at, operation, level, question, solved, first_try_right, tries, seconds'
                          ' FROM answers ORDER BY rowid'], check=True, capture_output=True, text=True).stdout
    return json.loads(out) if out.strip() else []


def main():
    db = os.environ['PROGRESS_FILE']
    export = os.environ['PROGRESS_EXPORT']
    frame = wait('practice window over AT-SPI', lambda: window(MAIN_TITLE))
    # The listener, once the program is on the bus: the program sends only the
    # events that someone listens to, and a listener that comes while its bridge
    # starts can slip past it, so that those events never come.
    pyatspi.Registry.registerEventListener(record, 'object:state-changed:showing', 'object:state-changed:focused',
                                           'object:property-change:accessible-name')

    # A problem of addition, level 1, answered right by its key.
    open_menu('p')
    keys('a', '1')
    # The question line as a screen reader is given it: in words.
    question = wait('a question', lambda: next((n.name for n in walk(frame) if n.getRoleName() == 'label'
                                                and re.match(r'^What is \d plus \d\?$', n.name or '')), None))
    a, b = re.match(r'^What is (\d) plus (\d)', question).groups()
    buttons = sorted((n for n in walk(frame) if n.getRoleName() == 'push button' and showing(n) and n.name != 'Next'),
                     key=lambda n: n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)
    # A deliberate press, a moment after the problem: one within the desktop's
    # keystroke interval (400 ms) would be taken as a doubled key.
    pump(0.6)
    mark = len(events)
    keys(str([n.name for n in buttons].index(str(int(a) + int(b))) + 1))
    score = wait('the score', lambda: next((n for n in walk(frame) if n.getRoleName() == 'label' and showing(n)
                                            and n.name.startswith('Right first time:')), None))
    if score.name != 'Right first time: 1 of 1':
        fail('the score reads %r' % score.name)
    wait('the verdict announced', lambda: any(e[1] == 'notification' and e[2].startswith('Correct!')
                                              for e in events[mark:]))
    announced = [e[2] for e in events[mark:] if e[1] == 'notification' and e[0] == 'object:state-changed:showing']
    if any('first time' in text for text in announced):
        fail('the score was announced: %r' % announced)
    note('score %r readable, not announced (announced: %r)' % (score.name, announced))

    # A second writer while the program runs: rows of addition, level 1, one
    # with a question that CSV must quote.
    seeded = [('2024-05-06T07:08:09.123Z', '1 + 2 = ?', 1, 1, 1, 2.5),
              ('2024-05-06T07:09:00.000Z', '3 + 4, "or" 5 = ?', 1, 0, 2, 7.25),
              ('2024-05-07T10:00:00.500Z', '9 + 9 = ?', 0, 0, 1, 12.0)]
    values = ', '.join("('%s', '+', 1, '%s', %d, %d, %d, %s)" % (t, q.replace("'", "''"), s, f, n, sec)
                       for t, q, s, f, n, sec in seeded)
    subprocess.run(['sqlite3', db, 'INSERT INTO answers (answered_at, operation, level, question, solved, first_try_right, tries, seconds) VALUES ' + values], check=True)

    # My Progress, from the Practice menu by the keyboard: after the four operations.
    open_menu('p')
    keys('Down', 'Down', 'Down', 'Down', 'Return')
    # Keys go to it once it is active.
    mine = wait('My Progress active', lambda: active_window('My Progress'))
    named = [n for n in walk(mine) if showing(n) and n.getRoleName() in ('push button', 'table', 'label')]
    unnamed = [n.getRoleName() for n in named if not n.name]
    if unnamed:
        fail('controls without a name in My Progress: %r' % unnamed)

    table = next((n for n in walk(mine) if n.getRoleName() == 'table'), None)
    if table is None or table.name != 'Progress by kind of problem':
        fail('no table named "Progress by kind of problem"')
    cells = table.queryTable()
    if (cells.nRows, cells.nColumns) != (12, 5):
        fail('the table has %d rows and %d columns' % (cells.nRows, cells.nColumns))
    headers = [cells.getColumnHeader(c).name for c in range(5)]
    if headers != ['Operation', 'Level', 'Done', 'Right first time (last 20)', 'Grade']:
        fail('the column headers read %r' % headers)
    rows = [[cells.getAccessibleAt(r, c).name for c in range(5)] for r in range(12)]
    expected_first = ['Addition (+)', 'Level 1', str(len(seeded) + 1)]
    if rows[0][:3] != expected_first or rows[11][:3] != ['Division (:)', 'Level 3', '0'] or rows[11][4] != 'Not started':
        fail('the table reads %r' % rows)
    note('table: %d rows, headers %r; first row %r' % (cells.nRows, headers, rows[0]))

    chart = next((n for n in walk(mine) if n.name == 'Last 30 days' and n.getRoleName() != 'label'), None)
    if chart is None:
        fail('no chart named "Last 30 days"')
    if not re.match(r'^Problems in the last 30 days: \d+\. Days with practice: \d+\. Right first time: \d+%\.$',
                    chart.description):
        fail('the chart is described as %r' % chart.description)
    note('chart %r (%s): %r' % (chart.name, chart.getRoleName(), chart.description))

    # Export CSV... by the keyboard, into a file named in the file dialog.
    tab_to(mine, 'Export CSV...')
    keys('Return')
    wait('the export dialog', lambda: window('Export CSV'))
    keys('ctrl+a')
    subprocess.run(['xdotool', 'type', '--delay', '20', export], check=True)
    keys('Return')
    wait('the exported file', lambda: os.path.exists(export) and os.path.getsize(export) > 0)
    wait('the export told', lambda: any(n.getRoleName() == 'label' and n.name == 'Exported to %s.' % export
                                        for n in walk(mine)))
    with open(export, newline='', encoding='utf-8') as f:
        raw = f.read()
    if raw.count('\n') != raw.count('\r\n') or not raw.endswith('\r\n'):
        fail('the lines do not end in CR LF')
    with open(export, newline='', encoding='utf-8') as f:
        parsed = list(csv.reader(f, strict=True))
    header = ['answered_at', 'operation', 'level', 'question', 'solved', 'first_try_right', 'tries', 'seconds']
    if parsed[0] != header:
        fail('the CSV header reads %r' % parsed[0])
    stored = sqlite_rows(db)
    want = [[r['answered_at'], r['operation'], str(r['level']), r['question'], str(r['solved']),
             str(r['first_try_right']), str(r['tries']), '%.3f' % r['seconds']] for r in stored]
    if parsed[1:] != want:
        fail('the CSV rows differ from the file:\n%r\n%r' % (parsed[1:], want))
    odd = [r[3] for r in parsed[1:] if ',' in r[3] or '"' in r[3]]
    note('CSV: %d rows read back by the csv module as sqlite3 reads them, odd questions kept: %r'
         % (len(parsed) - 1, odd))

    # Forget My Progress..., confirmed: every row goes.
    tab_to(mine, 'Forget My Progress...')
    keys('Return')
    wait('the question', lambda: window('Forget My Progress'))
    keys('alt+y')
    wait('the question gone', lambda: window('Forget My Progress') is None)
    if sqlite_rows(db):
        fail('rows left after forgetting: %r' % sqlite_rows(db))
    wait('the table emptied', lambda: all(cells.getAccessibleAt(r, 4).name == 'Not started' for r in range(12)))
    note('forgotten: no rows left, every kind not started')
    keys('Escape')
    wait('My Progress gone', lambda: window('My Progress') is None)
    wait('the score gone', lambda: not any(n.getRoleName() == 'label' and showing(n)
                                           and n.name.startswith('Right first time:') for n in walk(frame)))
    note('back in practice, the score started again')


if __name__ == '__main__':
    main()
