#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a quiz PDF of the real program against the quiz text it came from.

  sheet.py plain PDF TEXT       the PDF holds the quiz alone, line for line
  sheet.py sheet PDF TEXT       the teacher's sheet: the heading with the number
                                of questions, the quiz with no question at a
                                page's foot without its options, and a key page
                                whose entries this script works out on its own
  sheet.py same PDF PDF         the two PDFs hold the same text, page for page

TEXT is the quiz as Copy to Clipboard gives it. Prints what differs and exits
1 when a check fails.
"""
import re
import subprocess
import sys

QUESTION = re.compile(r'^\s*(\d+)-\)(.*)$')
PROBLEM = re.compile(r'^\s*(-?\d+)\s*([-+x:])\s*(-?\d+)\s*=\s*\?\s*$')
OPTIONS = re.compile(r'^\s*a\)(\S*)\s+b\)(\S*)\s+c\)(\S*)\s+d\)(\S*)\s*$')
HEADING = re.compile(r'^Name: _+ Class: _+ Date: _+ Score: _+ / (\d+)$')


def pages(pdf):
    """The PDF's pages, each a list of its non-empty lines with blanks collapsed."""
    text = subprocess.run(['pdftotext', '-layout', pdf, '-'], check=True, capture_output=True,
                          text=True).stdout
    result = [[' '.join(line.split()) for line in page.split('\n') if line.strip()]
              for page in text.split('\f')]
    if result and not result[-1]:
        result.pop()
    return result


def quiz_lines(text_file):
    with open(text_file, encoding='utf-8') as f:
        return f.read().replace('\r\n', '\n').split('\n')


def result_of(line):
    """The right result of a question line, or None when it does not read as a problem."""
    question = QUESTION.match(line)
    problem = PROBLEM.match(question.group(2)) if question else None
    if not problem:
        return None
    a, sign, b = int(problem.group(1)), problem.group(2), int(problem.group(3))
    if sign == '+':
        return a + b
    if sign == '-':
        return a - b
    if sign == 'x':
        return a * b
    if b == 0 or a % b:
        return None
    return a // b


def key_of(lines):
    """'N-) x' for every question line: the letter of the one option that is its result, else '?'."""
    key = []
    for i, line in enumerate(lines):
        question = QUESTION.match(line)
        if not question:
            continue
        letter = '?'
        result = result_of(line)
        options = OPTIONS.match(lines[i + 1]) if i + 1 < len(lines) else None
        if result is not None and options:
            found = [chr(ord('a') + n) for n in range(4) if options.group(n + 1) == str(result)]
            letter = found[0] if len(found) == 1 else '?'
        key.append('%s-) %s' % (question.group(1), letter))
    return key


def check(condition, message):
    if not condition:
        print('FAIL: ' + message)
        sys.exit(1)


def plain(pdf, text_file):
    printed = [line for page in pages(pdf) for line in page]
    expected = [' '.join(line.split()) for line in quiz_lines(text_file) if line.strip()]
    check(printed == expected, 'the PDF is not the plain quiz:\n%s\n---\n%s' % (printed[:6], expected[:6]))
    print('ok: the plain quiz, %d lines' % len(printed))


def sheet(pdf, text_file):
    lines = quiz_lines(text_file)
    expected = [' '.join(line.split()) for line in lines if line.strip()]
    key = key_of(lines)
    shown = pages(pdf)
    check(shown and shown[0], 'the PDF has no text')
    heading = HEADING.match(shown[0][0])
    check(heading, 'the first line is no heading: %r' % shown[0][0])
    check(int(heading.group(1)) == len(key), 'the heading counts %s questions, the text has %d'
          % (heading.group(1), len(key)))
    first_key = next((i for i, page in enumerate(shown) if page and page[0] == 'Answer key'), None)
    check(first_key is not None, 'no page begins with "Answer key"')
    quiz_pages = shown[:first_key]
    printed = [line for page in quiz_pages for line in page][1:]
    check(printed == expected, 'the quiz pages do not hold the quiz:\n%s\n---\n%s' % (printed[:6], expected[:6]))
    for number, page in enumerate(quiz_pages, 1):
        check(not QUESTION.match(page[-1]), 'page %d ends with the question %r' % (number, page[-1]))
    entries = [m for page in shown[first_key:] for line in page for m in re.findall(r'\d+-\) [a-d?]', line)]
    check(entries == key, 'the key does not match the text:\n%s\n---\n%s' % (entries, key))
    rows = sum(len(page) - 1 for page in shown[first_key:])
    check(rows < len(key), 'the key is not in columns: %d rows for %d entries' % (rows, len(key)))
    print('ok: heading, %d quiz pages, %d key entries (%d "?")' % (len(quiz_pages), len(key),
                                                                    sum(e.endswith('?') for e in key)))


def same(first, second):
    a, b = pages(first), pages(second)
    check(len(a) == len(b), '%d pages against %d' % (len(a), len(b)))
    for number, (x, y) in enumerate(zip(a, b), 1):
        check(x == y, 'page %d differs:\n%s\n---\n%s' % (number, x, y))
    print('ok: the same %d pages' % len(a))


if __name__ == '__main__':
    commands = {'plain': plain, 'sheet': sheet, 'same': same}
    if len(sys.argv) != 4 or sys.argv[1] not in commands:
        print(__doc__)
        sys.exit(2)
    commands[sys.argv[1]](sys.argv[2], sys.argv[3])
