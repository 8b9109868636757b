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


def popup_menus(frame):
    """How many popup menus under this window are on screen."""
    if frame is None:
        return 0
    return sum(1 for n in walk(frame) if n.getRoleName() == 'popup menu' and showing(n))


def open_menu(letter):
    """Opens the practice window's menu of this access key by Alt and the letter,
    as a user does, once the window is active. The letter goes only once the
    program has taken Alt: on a busy machine a letter handled before Alt opens
    the menu, and the late Alt closes it again."""
    import subprocess
    import pyatspi
    wait('the practice window active, to take the keys',
         lambda: (lambda f: f is not None and f.getState().contains(pyatspi.STATE_ACTIVE))(window(MAIN_TITLE)))
    pressed = []

    def heard(event):
        pressed.append(event.type)
        return False

    # While a listener hears keys, the program waits for it with each key: so it
    # listens only while this waits, else the program gives up on a key after a
    # moment and may take the keys out of turn. The program learns of a new
    # listener a moment after it is registered, so an Alt it did not hand on is
    # let go (Escape leaves the menu bar as it was) and pressed again.
    mask = list(pyatspi.allModifiers())
    pyatspi.Registry.registerKeystrokeListener(heard, mask=mask, synchronous=False, preemptive=False)
    try:
        end = time.time() + 20 * TIME_SCALE
        while True:
            subprocess.run(['xdotool', 'keydown', 'alt'], check=True)
            if within(lambda: pyatspi.KEY_PRESSED_EVENT in pressed, 2):
                break
            subprocess.run(['xdotool', 'keyup', 'alt'], check=True)
            subprocess.run(['xdotool', 'key', 'Escape'], check=True)
            if time.time() > end:
                fail('no Alt taken by the program within %g s' % (20 * TIME_SCALE))
            pressed.clear()
    finally:
        pyatspi.Registry.deregisterKeystrokeListener(heard, mask=mask)
    subprocess.run(['xdotool', 'key', letter], check=True)
    subprocess.run(['xdotool', 'keyup', 'alt'], check=True)
    wait('menu %s open' % letter, lambda: popup_menus(window(MAIN_TITLE)) >= 1)
