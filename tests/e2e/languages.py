# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program in one language, for languages.sh.

  languages.py texts LANGUAGE    prints, as shell assignments, the translated window
                                 titles and the access keys of the menus (as xdotool
                                 keysyms), read from translations/numora_LANGUAGE.ts
  languages.py tree LANGUAGE     checks over AT-SPI, with numora running: the menu bar's
                                 and the menus' captions, and the welcome page's title
  languages.py answer LANGUAGE   presses the right answer of the multiplication on
                                 show, read as a screen reader is given it: in words

English ("en") is the source language: its texts are the sources themselves.
"""
import os
import re
import shlex
import sys
import time
import xml.etree.ElementTree as ET

from atspitree import MAIN_TITLE, TIME_SCALE, fail, numora_app, pump, walk

SOURCE = os.environ.get('NUMORA_SOURCE') or os.path.join(os.path.dirname(__file__), '..', '..')


def translations(language):
    """(context, source) -> text in the language."""
    if language == 'en':
        return None
    path = os.path.join(SOURCE, 'translations', 'numora_%s.ts' % language)
    texts = {}
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            texts[(name, message.findtext('source'))] = message.findtext('translation')
    return texts


def text(language, context, source):
    texts = translations(language)
    return source if texts is None else texts[(context, source)]


def shown(caption):
    """A caption as the screen and a screen reader show it: without its "&"."""
    return caption.replace('&&', '\0').replace('&', '').replace('\0', '&')


# The X keysyms of the Russian keyboard's letters, а to я.
CYRILLIC = ('a be ve ghe de ie zhe ze i shorti ka el em en o pe er es te u ef ha tse che sha shcha '
            'hardsign yeru softsign e yu ya').split()


def keysym(caption):
    """The access key of a caption as an xdotool keysym of the language's keyboard."""
    key = re.search(r'&([^&])', caption.replace('&&', '')).group(1).lower()
    if key.isascii() and key.isalnum():
        return key
    if '\u0430' <= key <= '\u044f':
        return 'Cyrillic_' + CYRILLIC[ord(key) - 0x430]
    return 'U%04X' % ord(key)   # Latin-1 and the rest: X reads U00FC as udiaeresis


MENUS = {
    'PRACTICE': '&Practice', 'QUIZ': '&Quiz', 'HELP': '&Help',
    'MULTIPLICATION': '&Multiplication (x)', 'LEVELS_INFO': 'Info About &Levels...',
    'ABOUT': '&About Numora...',
}
OPERATIONS = ['&Addition (+)', '&Subtraction (-)', '&Multiplication (x)', '&Division (:)']
TITLES = {
    'LEVELS': ('PracticeWindow', 'Information About Levels'),
    'QUIZ': ('QuizSettingsDialog', 'Enter Question Pieces'),
    'PREVIEW': ('QuizPreviewDialog', 'Print Preview ( You can modify )'),
    'ABOUT': ('AboutDialog', 'About Numora'),
    'COMMENT': ('AboutDialog', 'Comment Page'),
}


def print_texts(language):
    for name, source in MENUS.items():
        print('K_%s=%s' % (name, shlex.quote(keysym(text(language, 'PracticeWindow', source)))))
    for name, (context, source) in TITLES.items():
        print('T_%s=%s' % (name, shlex.quote(text(language, context, source))))


def welcome_title(language):
    """The welcome page's title, the first paragraph of its source."""
    if language == 'en':
        return 'Welcome to Numora'
    path = os.path.join(SOURCE, 'data', 'welcome', 'start.%s.fodt' % language)
    ns = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}'
    for paragraph in ET.parse(path).getroot().iter(ns + 'p'):
        title = ''.join(paragraph.itertext()).strip()
        if title:
            return title
    fail('no title in ' + path)


# AT-SPI

def main_frame(seconds=15):
    end = time.time() + seconds * TIME_SCALE
    while time.time() < end:
        app = numora_app()
        if app is not None:
            for j in range(app.childCount):
                frame = app.getChildAtIndex(j)
                if frame is not None and frame.name == MAIN_TITLE:
                    return frame
        pump(0.2)
    fail('no %s frame over AT-SPI' % MAIN_TITLE)


class Unmet(Exception):
    """What the tree does not show (yet)."""


def until(check, seconds=15):
    """Runs check until it raises no Unmet: the tree fills in while the program starts."""
    end = time.time() + seconds * TIME_SCALE
    while True:
        try:
            return check()
        except Unmet as unmet:
            if time.time() > end:
                fail(str(unmet))
        except Exception as error:   # an object gone while it was read
            if time.time() > end:
                fail(repr(error))
        pump(0.3)


def check_menus(language):
    frame = main_frame()
    bars = [n for n in walk(frame) if n.getRoleName() == 'menu bar']
    if len(bars) != 1:
        raise Unmet('%d menu bars' % len(bars))
    menus = [bars[0].getChildAtIndex(i) for i in range(bars[0].childCount)]
    names = [m.name for m in menus]
    expected = [shown(text(language, 'PracticeWindow', s)) for s in ('&Practice', '&Quiz', '&Help')]
    if names != expected:
        raise Unmet('the menu bar reads %r, not %r' % (names, expected))
    # The Practice menu's items, as the tree holds them under the menu bar.
    items = [n.name for n in walk(menus[0]) if n is not menus[0] and n.getRoleName() in ('menu', 'menu item')]
    operations = [shown(text(language, 'PracticeWindow', s)) for s in OPERATIONS]
    levels = shown(text(language, 'PracticeWindow', 'Info About &Levels...'))
    for wanted in operations + [levels, shown(text(language, 'PracticeWindow', 'Level &%1')).replace('%1', '1')]:
        if wanted not in items:
            raise Unmet('the Practice menu has no %r among %r' % (wanted, items))
    print('-- menu bar: %s' % ', '.join(names))
    print('-- Practice menu: %s' % ', '.join(operations + [levels]))


def check_welcome(language):
    frame = main_frame()
    name = text(language, 'PracticeWindow', 'Welcome')
    pages = [n for n in walk(frame) if n.getRoleName() == 'text' and n.name == name]
    if len(pages) != 1:
        raise Unmet('no welcome page named %r' % name)
    page = pages[0].queryText()
    content = page.getText(0, page.characterCount).strip()
    title = welcome_title(language)
    if not content.startswith(title):
        raise Unmet('the welcome page begins %r, not with %r' % (content[:60], title))
    print('-- welcome page: %r' % title)


def check_tree(language):
    until(lambda: check_menus(language))
    until(lambda: check_welcome(language))


def spoken_multiplication(language):
    """The question of a multiplication as the language says it, as a pattern of
    its two numbers: "What is 53 times 3?"."""
    words = re.escape(text(language, 'SpokenWords', '%1 times %2'))
    words = words.replace('%1', r'(\d+)').replace('%2', r'(\d+)')
    question = re.escape(text(language, 'SpokenWords', 'What is %1?'))
    return re.compile('^' + question.replace('%1', words) + '$')


def press_right_answer(language):
    frame = main_frame()
    pattern = spoken_multiplication(language)
    questions = [n.name for n in walk(frame) if n.getRoleName() == 'label' and pattern.match(n.name or '')]
    if not questions:
        raise Unmet('no question on show in words')
    question = questions[0]
    a, b = (int(n) for n in pattern.match(question).groups())
    right = str(a * b)
    for node in walk(frame):
        if node.getRoleName() == 'push button' and node.name == right:
            action = node.queryAction()
            for i in range(action.nActions):
                if action.getName(i).lower() == 'press':
                    action.doAction(i)
                    times = text(language, 'SpokenWords', '%1 times %2').replace('%1', str(a)).replace('%2', str(b))
                    return text(language, 'SpokenWords', '%1 equals %2').replace('%1', times).replace('%2', right)
    raise Unmet('no answer button %s' % right)


def equation_shown(equation):
    """The question line, as a screen reader is given it, completed by the right answer."""
    if not any(n.getRoleName() == 'label' and n.name == equation for n in walk(main_frame())):
        raise Unmet('the question line does not read %r' % equation)


def answer(language):
    """Presses the right answer, and waits until the question line shows it."""
    equation = until(lambda: press_right_answer(language))
    until(lambda: equation_shown(equation))
    print('-- answered %s' % equation)


if __name__ == '__main__':
    if len(sys.argv) >= 3 and sys.argv[1] == 'texts':
        print_texts(sys.argv[2])
    elif len(sys.argv) >= 3 and sys.argv[1] == 'tree':
        check_tree(sys.argv[2])
    elif len(sys.argv) >= 3 and sys.argv[1] == 'answer':
        answer(sys.argv[2])
    else:
        fail(__doc__)
