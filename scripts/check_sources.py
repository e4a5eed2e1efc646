#!/usr/bin/env python3
"""Checks two things product code (not its tests, tools, benchmarks or fuzz targets) never holds.

- A command id as a bare number: an id is written by its name from
  OrvaBusinessData/common/commandid.h (`cmd::OnAddFavor`), the one place its number is.
  Comments are not read; a number in a string literal counts, as a page's JSON may carry one.
- A catch-all that swallows a failure unseen: every `catch (...)` block calls `logSwallowed(`
  (Common/base/swallowed.h), which logs what it caught, or throws again (`throw;`).

Exit status 1 with one line per finding. Usage: scripts/check_sources.py [file ...]
(every tracked C++ and QML file of product code by default).
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NOT_PRODUCT = re.compile(r'(^|/)(tests|tools|bench|fuzz|TestKit)/')
ID_TABLE = 'OrvaBusinessData/common/commandid.h'
# The helper itself, whose catch-all names what it caught.
HELPER = 'Common/base/swallowed.cpp'
CATCH_ALL = re.compile(r'\bcatch\s*\(\s*\.\.\.\s*\)\s*\{')
# A comment, or a literal (whose "//" is no comment), read from left to right.
TOKEN = re.compile(r'(//[^\n]*|/\*.*?\*/)|(R"([^(]*)\(.*?\)\3"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\')', re.S)


def blanked(text, literals):
    """The text with its comments, and its literals too if asked, turned to spaces."""
    def blank(match):
        keep = match.group(2) is not None and not literals
        return match.group(0) if keep else re.sub(r'[^\n]', ' ', match.group(0))
    return TOKEN.sub(blank, text)


def command_numbers():
    with open(os.path.join(ROOT, ID_TABLE), encoding='utf-8') as table:
        numbers = re.findall(r'^\s*X\(\w+, (\d+),', table.read(), re.M)
    return re.compile(r'(?<![\w.])(' + '|'.join(numbers) + r')(?![\w.])')


def line_of(text, at):
    return text.count('\n', 0, at) + 1


def bare_ids(path, code, numbers):
    for match in numbers.finditer(code):
        yield f'{path}:{line_of(code, match.start())}: command id {match.group(1)} written as a number; ' \
              f'name it (cmd:: in {ID_TABLE})'


def silent_catch_alls(path, code):
    for match in CATCH_ALL.finditer(code):
        depth, end = 1, match.end()
        while depth and end < len(code):
            depth += {'{': 1, '}': -1}.get(code[end], 0)
            end += 1
        body = code[match.end():end]
        if 'logSwallowed(' not in body and not re.search(r'\bthrow\s*;', body):
            yield f'{path}:{line_of(code, match.start())}: a catch (...) that neither calls logSwallowed ' \
                  f'nor throws again'


def main(argv):
    paths = argv[1:] or [
        p for p in subprocess.run(['git', 'ls-files', '*.cpp', '*.h', '*.qml', '*.js'], cwd=ROOT, check=True,
                                  capture_output=True, text=True).stdout.split()
        if not NOT_PRODUCT.search(p)
    ]
    numbers = command_numbers()
    found = []
    for path in paths:
        with open(os.path.join(ROOT, path), encoding='utf-8', errors='replace') as source:
            text = source.read()
        if path != ID_TABLE:
            found.extend(bare_ids(path, blanked(text, literals=False), numbers))
        if path.endswith(('.cpp', '.h')) and path != HELPER:
            found.extend(silent_catch_alls(path, blanked(text, literals=True)))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
