# SPDX-License-Identifier: GPL-3.0-or-later
"""What the harnesses that read the real program over AT-SPI share.

pyatspi and GLib are imported at the first use, so that a harness's commands
that read no tree start without them.
"""
import os
import sys
import time

# The main window's title, "Numora <version>", as the build has it (lib.sh sets it).
MAIN_TITLE = os.environ.get('NUMORA_MAIN_TITLE') or sys.exit('FAIL: NUMORA_MAIN_TITLE is not set (lib.sh sets it)')
# A program built with the sanitizers is slower: every time bound is this many times longer.
TIME_SCALE = float(os.environ.get('NUMORA_TIME_SCALE') or 1)


def fail(message):
    print('FAIL:', message, file=sys.stderr)
    sys.exit(1)


def note(message):
    print('--', message)


def pump(seconds=0.05):
    """Handles the bus's events for a while: the tree and the event listeners catch up."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def walk(node):
    """The node and everything below it, depth first."""
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def numora_app():
    """The running program's application node, or None while it is not on the bus."""
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        child = desktop.getChildAtIndex(i)
        if child is not None and child.name.lower() == 'numora':
            return child
    return None


def within(predicate, seconds):
    """What the predicate returns once it is true, or None after the time bound (scaled)."""
    end = time.time() + seconds * TIME_SCALE
    while time.time() < end:
        pump(0.05)
        try:
            found = predicate()
        except Exception:   # the tree changes under us
            found = None
        if found:
            return found
    return None


def wait(what, predicate, seconds=10.0):
    """What the predicate returns once it is true, within the time bound (scaled)."""
    found = within(predicate, seconds)
    if not found:
        fail('no ' + what + ' within %g s' % (seconds * TIME_SCALE))
    return found


def showing(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_SHOWING)


def window(title):
    """The program's window of that title while it is on screen, else None."""
    numora = numora_app()
    if numora is None:
        return None
    for i in range(numora.childCount):
        w = numora.getChildAtIndex(i)
        if w is not None and w.name == title and showing(w):
            return w
    return None


def active_window(title):
    """The program's window of that title once it is on screen and active (it
    takes the keys), else None."""
    import pyatspi
    w = window(title)
    return w if w is not None and w.getState().contains(pyatspi.STATE_ACTIVE) else None


def popup_menus(frame):
    """How many popup menus under this window are on screen."""
    if frame is None:
        return 0
    return sum(1 for n in walk(frame) if n.getRoleName() == 'popup menu' and showing(n))


def open_menu(letter):
    """Opens the practice window's menu of this access key by Alt and the letter,
    as a user does, once the window is active. On a busy machine the program may
    take the letter before Alt, or a late Alt may close the menu again: then
    the menu is not open a moment later, and Escape (which leaves the menu bar
    as it was) and the keys again make a second try."""
    import subprocess
    wait('the practice window active, to take the keys', lambda: active_window(MAIN_TITLE))
    for _ in range(4):
        subprocess.run(['xdotool', 'keydown', 'alt'], check=True)
        subprocess.run(['xdotool', 'key', letter], check=True)
        subprocess.run(['xdotool', 'keyup', 'alt'], check=True)
        if within(lambda: popup_menus(window(MAIN_TITLE)) >= 1, 5):
            # Still open a moment later: no late key closed it.
            pump(0.3)
            if popup_menus(window(MAIN_TITLE)) >= 1:
                return
        subprocess.run(['xdotool', 'key', 'Escape'], check=True)
        pump(0.5)
    fail('menu %s did not open after four tries' % letter)
