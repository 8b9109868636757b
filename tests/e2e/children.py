# SPDX-License-Identifier: GPL-3.0-or-later
"""Who Is Practising as assistive technology meets it, read over AT-SPI.

Run by progress_children_window.sh, with numora started and its main window
active. By the keyboard only: Practice > Who Is Practising... by its access
key; two children added (a name already taken refused in words, spoken, the
dialog staying); the names as buttons, each named, the child practising
pressed; the arrows among the names and Return to pick; the choice spoken and
shown in the practice window's top band; every control named.
"""
import subprocess

import pyatspi

from atspitree import MAIN_TITLE, active_window, fail, note, open_menu, pump, showing, wait, walk, window

events = []
last_focus = [None]
TITLE = 'Who Is Practising?'


def record(event):
    try:
        events.append((event.type, event.source.getRoleName(), event.source.name))
        if event.type == 'object:state-changed:focused' and event.detail1 == 1:
            last_focus[0] = event.source
    except Exception:   # an object gone by the time the event arrives
        pass


def keys(*names):
    for name in names:
        subprocess.run(['xdotool', 'key', '--delay', '80', name], check=True)
        pump(0.25)


def type_text(text):
    subprocess.run(['xdotool', 'type', '--delay', '40', text], check=True)
    pump(0.25)


def focused():
    return last_focus[0]


def wait_focus(name):
    return wait('the focus on %r' % name, lambda: focused() is not None and focused().name == name)


def announced(since, text):
    return any(e[1] == 'notification' and e[2] == text for e in events[since:])


COMMANDS = {'Add a Child...', 'Rename...', 'Remove...', 'Export Child...', 'Import Child...', 'Close'}


def names(top):
    """The names: the buttons that are no command, in the order of the tree."""
    return [n for n in walk(top) if n.getRoleName() == 'push button' and showing(n) and n.name not in COMMANDS]


def add_child(name, refused=None):
    """Add a Child... by its access key, the name typed, Return."""
    keys('alt+a')
    wait('the Add a Child dialog active', lambda: active_window('Add a Child'))
    wait_focus('Name')
    if refused:
        mark = len(events)
        type_text(refused)
        keys('Return')
        why = 'There is already a child called %s.' % refused
        wait('the refusal spoken', lambda: announced(mark, why))
        if window('Add a Child') is None:
            fail('the dialog closed on a refused name')
        note('%r refused, spoken: %r' % (refused, why))
        keys('ctrl+a')
    mark = len(events)
    type_text(name)
    keys('Return')
    wait('the Add a Child dialog gone', lambda: window('Add a Child') is None)
    wait('"%s was added." spoken' % name, lambda: announced(mark, '%s was added.' % name))


def main():
    frame = wait('practice window over AT-SPI', lambda: window(MAIN_TITLE))
    # The listener, once the program is on the bus: the program sends only the
    # events that someone listens to, and a listener that comes while its bridge
    # starts can slip past it, so that those events never come.
    pyatspi.Registry.registerEventListener(record, 'object:state-changed:showing', 'object:state-changed:focused',
                                           'object:property-change:accessible-name')

    # Practice > Who Is Practising... by the keyboard: Alt+P, then its access key.
    open_menu('p')
    keys('w')
    who = wait('Who Is Practising active', lambda: active_window(TITLE))
    if names(who):
        fail('names before any child was added: %r' % [n.name for n in names(who)])
    note('no child yet: %r' % [n.name for n in walk(who) if n.getRoleName() == 'label' and showing(n)][:1])

    add_child('Anna')
    add_child('Ben', refused='anna')
    who = window(TITLE)
    found = [(n.name, n.getRoleName(), n.description) for n in names(who)]
    if found != [('Anna', 'push button', 'Practising now'), ('Ben', 'push button', '')]:
        fail('the names read %r in %r' % (found, [(n.getRoleName(), n.name, showing(n)) for n in walk(who)]))
    unnamed = [n.getRoleName() for n in walk(who) if showing(n) and not n.name
               and n.getRoleName() in ('push button', 'check box', 'combo box', 'text')]
    if unnamed:
        fail('controls without a name: %r' % unnamed)
    note('names as buttons, Anna (the first named) practising: %r' % found)

    # The new name has the focus; the arrows move among the names; Return picks.
    wait_focus('Ben')
    keys('Left')
    wait_focus('Anna')
    keys('Right')
    wait_focus('Ben')
    mark = len(events)
    keys('Return')
    wait('Who Is Practising closed', lambda: window(TITLE) is None)
    wait('"Ben is practising" spoken', lambda: announced(mark, 'Ben is practising'))
    band = wait('the name in the top band', lambda: next((n for n in walk(frame) if n.getRoleName() == 'label'
                                                          and showing(n) and n.name == 'Ben'), None))
    note('picked by the arrows and Return: %r spoken, the band reads %r' % ('Ben is practising', band.name))


if __name__ == '__main__':
    main()
