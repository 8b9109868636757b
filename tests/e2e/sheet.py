#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a quiz PDF of the real program against the quiz text it came from.

  sheet.py plain PDF TEXT       the PDF holds the quiz alone, line for line
  sheet.py sheet PDF TEXT       the teacher's sheet: the heading with the number
                                of questions, the quiz with no question at a
                                page's foot without its options, and a key page
                                whose entries this script works out on its own
  sheet.py class PDF TEXT COPIES VERSIONS TITLE
                                a class set: COPIES pupil copies, each from a
                                page of its own under TITLE, in versions A, B...
                                in turn, each with every question of the text,
                                numbered from 1 and with page numbers, then the
                                key once, each version's under its own title,
                                version A's as this script works it out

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


def class_set(pdf, text_file, copies, versions, title):
    copies, versions = int(copies), int(versions)
    lines = quiz_lines(text_file)
    key = key_of(lines)
    problems = sorted(QUESTION.match(line).group(2).strip() for line in lines if QUESTION.match(line))
    shown = pages(pdf)
    check(shown, 'the PDF has no text')
    for number, page in enumerate(shown, 1):
        check(re.match(r'^Page \d+ of \d+$', page[-1]), 'page %d does not end with its number: %r' % (number, page[-1]))
    starts = [i for i, page in enumerate(shown) if page[0] == title]
    key_start = next((i for i, page in enumerate(shown) if page[0].startswith('Answer key')), None)
    check(len(starts) == copies, '%d copies begin with the title, not %d' % (len(starts), copies))
    check(key_start is not None and key_start > starts[-1], 'the key is not after the last copy')
    seen = [shown[i][1] for i in starts]
    wanted = ['Version %s' % 'ABCD'[i % versions] for i in range(copies)]
    check(seen == wanted, 'the copies are %s, not %s' % (seen, wanted))
    bounds = starts + [key_start]
    for c in range(copies):
        copy = [line for page in shown[bounds[c]:bounds[c + 1]] for line in page]
        questions = [QUESTION.match(line) for line in copy if QUESTION.match(line)]
        numbers = [int(q.group(1)) for q in questions]
        check(numbers == list(range(1, len(key) + 1)), 'copy %d is numbered %s' % (c + 1, numbers[:8]))
        check(sorted(q.group(2).strip() for q in questions) == problems,
              'copy %d does not hold the questions of the text' % (c + 1))
        check(len(shown[bounds[c]:bounds[c + 1]]) == int(shown[bounds[c]][-1].split()[-1]),
              'copy %d has %d pages, its numbers say %s' % (c + 1, bounds[c + 1] - bounds[c], shown[bounds[c]][-1]))
    key_lines = [line for page in shown[key_start:] for line in page[:-1]]
    titles = []
    entries = {}
    for line in key_lines:
        if line.startswith('Answer key'):
            if line not in titles:
                titles.append(line)
            continue
        entries.setdefault(titles[-1], []).extend(re.findall(r'\d+-\) [a-d?]', line))
    wanted_titles = ['Answer key: Version %s' % 'ABCD'[v] for v in range(versions)]
    check(titles == wanted_titles, 'the key\'s titles are %s' % titles)
    check(entries[wanted_titles[0]] == key, 'version A\'s key does not match the text:\n%s\n---\n%s'
          % (entries[wanted_titles[0]], key))
    for title_line in wanted_titles[1:]:
        check(len(entries[title_line]) == len(key), '%s has %d entries' % (title_line, len(entries[title_line])))
        check(entries[title_line] != key, '%s is version A\'s key' % title_line)
    print('ok: %d copies in %d versions, %d pages, the key once on %d pages' % (copies, versions, len(shown),
                                                                                len(shown) - key_start))


if __name__ == '__main__':
    commands = {'plain': plain, 'sheet': sheet, 'class': class_set}
    if len(sys.argv) < 4 or sys.argv[1] not in commands:
        print(__doc__)
        sys.exit(2)
    commands[sys.argv[1]](*sys.argv[2:])
