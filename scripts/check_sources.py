#!/usr/bin/env python3
"""Checks what product code (not its tests, tools, benchmarks or fuzz targets) never holds.

- A command id as a bare number: an id is written by its name from
  OrvaBusinessData/common/commandid.h (`cmd::OnAddFavor`), the one place its number is; in
  decimal or hexadecimal, with or without a suffix (`2337u`, `0x921`). Comments are not read;
  a number in a string literal counts, as a page's JSON may carry one.
- A catch that swallows a failure unseen: every `catch (...)` block calls `logSwallowed(`
  (Common/base/swallowed.h), which logs what it caught, or throws again (`throw;`); a typed
  catch logs too (`logSwallowed(`, a qDebug/qWarning/qCritical/qInfo line, a `...Log()`
  stream, `ComTool::handleOutOfMemory`, which reports) or throws.
- A connection by string: `SIGNAL(` and `SLOT(` name a member as text, which the compiler
  does not check; connections are made by member.
- A class whose members are defined in several files of its library and whose header does not
  name each file beyond its own (`x.h`'s `x.cpp`), so a reader of the header finds them.
- A settings key written as text: a "Group/key" literal handed to a settings call (`value`,
  `setValue`, `contains`, `remove`, `put`, `text`, `ComFile::getSettingContent`,
  `writeSettingContent`), directly or through a name the file binds to it. Every setting is
  one entry of Common/config/settingkeys.h, with its file, type and default; sites name the
  entry (`setting::Volume`).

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
TYPED_CATCH = re.compile(r'\bcatch\s*\(\s*(?!\.\.\.)[^)]*\)\s*\{')
# What a typed catch may do to say what it caught.
SAYS = re.compile(r'logSwallowed\(|\bq(Debug|Warning|Critical|Info)\b|\w+Log\(\)|\b(log\w*|\w+::log|f?printf)\s*\('
                  r'|handleOutOfMemory\(|\bthrow\b')
BY_STRING = re.compile(r'\b(SIGNAL|SLOT)\s*\(')
# Where a connection by string is the only one there is, with the reason.
BY_STRING_ALLOWED = {
    'OrvaMain/orvaviewmanager.cpp': "the main page's own signals are declared in QML, not in C++",
}
# A comment, or a literal (whose "//" is no comment), read from left to right.
SETTINGS_TABLE = 'Common/config/settingkeys.h'
GROUP_KEY = r'"[A-Za-z_]\w*/\w+"'
SETTINGS_CALL = re.compile(r'\b(setValue|value|contains|remove|put|text|getSettingContent|writeSettingContent)\s*\(')
# A name bound to a key literal: `const QString key = QStringLiteral("Debug/debug");`.
BOUND_KEY = re.compile(r'\b(\w+)\s*[=({]\s*(?:QStringLiteral|QLatin1String|QString(?:::fromLatin1|::fromUtf8)?)?'
                       r'\s*\(?\s*' + GROUP_KEY)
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
    written = [re.escape(n) for n in numbers] + ['0[xX]0*' + format(int(n), 'x') for n in numbers]
    # A literal's suffix (u, l, ul, ull in any case) is part of the same number.
    return re.compile(r'(?<![\w.])(' + '|'.join(written) + r')(?:[uU]?[lL]{0,2}|[lL]{1,2}[uU])(?![\w.])', re.I)


def line_of(text, at):
    return text.count('\n', 0, at) + 1


def bare_ids(path, code, numbers):
    for match in numbers.finditer(code):
        yield f'{path}:{line_of(code, match.start())}: command id {match.group(1)} written as a number; ' \
              f'name it (cmd:: in {ID_TABLE})'


def block_after(code, match):
    depth, end = 1, match.end()
    while depth and end < len(code):
        depth += {'{': 1, '}': -1}.get(code[end], 0)
        end += 1
    return code[match.end():end]


def silent_catches(path, code):
    for match in CATCH_ALL.finditer(code):
        body = block_after(code, match)
        if 'logSwallowed(' not in body and not re.search(r'\bthrow\s*;', body):
            yield f'{path}:{line_of(code, match.start())}: a catch (...) that neither calls logSwallowed ' \
                  f'nor throws again'
    for match in TYPED_CATCH.finditer(code):
        if not SAYS.search(block_after(code, match)):
            yield f'{path}:{line_of(code, match.start())}: a catch that swallows without a line ' \
                  f'(logSwallowed names what it caught)'


def string_connections(path, code):
    for match in BY_STRING.finditer(code):
        yield f'{path}:{line_of(code, match.start())}: {match.group(1)}() names a member as text; ' \
              f'connect by member (&Class::member)'


# A member defined at the start of a line: `Type Class::member(`.
MEMBER_DEFINITION = re.compile(r'^[A-Za-z_][\w:<>,*&\s]*?\b([A-Z]\w*)::~?\w+\s*\(', re.M)
CLASS_DECLARATION = re.compile(r'^\s*class\s+(?:\w+_EXPORT\s+)?(\w+)\b[^;]*$', re.M)


def arguments_after(code, match):
    depth, end = 1, match.end()
    while depth and end < len(code):
        depth += {'(': 1, ')': -1}.get(code[end], 0)
        end += 1
    return code[match.end():end - 1]


def settings_keys_as_text(path, code):
    bound = set(BOUND_KEY.findall(code))
    for match in SETTINGS_CALL.finditer(code):
        args = arguments_after(code, match)
        literal = re.search(GROUP_KEY, args)
        name = next((n for n in bound if re.search(r'(?<![\w.:>])' + re.escape(n) + r'\b', args)), None)
        if literal or name:
            yield f'{path}:{line_of(code, match.start())}: settings key {literal.group(0) if literal else name} ' \
                  f'written as text in {match.group(1)}(); name its entry of {SETTINGS_TABLE} (setting::...)'


def unnamed_split_files(texts):
    defined_in, declared_in = {}, {}
    for path, text in texts.items():
        code = blanked(text, literals=True)
        if path.endswith('.cpp'):
            for match in MEMBER_DEFINITION.finditer(code):
                defined_in.setdefault(match.group(1), set()).add(path)
        elif path.endswith('.h'):
            for match in CLASS_DECLARATION.finditer(code):
                declared_in.setdefault(match.group(1), path)
    for name, sources in sorted(defined_in.items()):
        header = declared_in.get(name)
        # One library's class; a name met in two libraries is two classes.
        if not header or len(sources) < 2 or len({s.split('/')[0] for s in sources}) > 1:
            continue
        own = os.path.splitext(header)[0] + '.cpp'
        for source in sorted(sources - {own}):
            if os.path.basename(source) not in texts[header]:
                yield f'{header}: {name} has members in {source}, which the header does not name'


def main(argv):
    paths = argv[1:] or [
        p for p in subprocess.run(['git', 'ls-files', '*.cpp', '*.h', '*.qml', '*.js'], cwd=ROOT, check=True,
                                  capture_output=True, text=True).stdout.split()
        if not NOT_PRODUCT.search(p)
    ]
    numbers = command_numbers()
    found = []
    texts = {}
    for path in paths:
        with open(os.path.join(ROOT, path), encoding='utf-8', errors='replace') as source:
            text = texts[path] = source.read()
        if path != ID_TABLE:
            found.extend(bare_ids(path, blanked(text, literals=False), numbers))
        if path.endswith(('.cpp', '.h')) and path != HELPER:
            found.extend(silent_catches(path, blanked(text, literals=True)))
        if path.endswith(('.cpp', '.h')) and path not in BY_STRING_ALLOWED:
            found.extend(string_connections(path, blanked(text, literals=True)))
        if path.endswith(('.cpp', '.h')) and path != SETTINGS_TABLE:
            found.extend(settings_keys_as_text(path, blanked(text, literals=False)))
    if not argv[1:]:
        found.extend(unnamed_split_files(texts))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
