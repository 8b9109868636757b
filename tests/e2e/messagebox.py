# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the text of the real program's message box, read over AT-SPI.

Waits up to the seconds given (10 by default) for a window of the program
titled "Numora" (the main window is "Numora 1.2"), and prints its labels' texts,
one a line. Run on the accessibility bus (run_on_accessibility_bus in lib.sh),
with the program started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
"""
import sys
import time

from atspitree import fail, numora_app, pump, walk


def box_text():
    app = numora_app()
    if app is None:
        return None
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.name == 'Numora':
            labels = [n.name for n in walk(window) if n.getRoleName() == 'label' and n.name]
            if labels:
                return labels
    return None


seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 10.0
end = time.time() + seconds
while time.time() < end:
    pump(0.1)
    try:
        labels = box_text()
    except Exception:   # the tree changes under us
        labels = None
    if labels:
        print('\n'.join(labels))
        sys.exit(0)
fail('no message box titled Numora within %g s' % seconds)
