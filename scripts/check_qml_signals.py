#!/usr/bin/env python3
"""Checks that every handler a QML `Connections` gives a model names a signal the model has.

The pages reach the models (`pa_server`, `uc_server`, ...) by name, and their `Connections`
set `ignoreUnknownSignals: true` (a model may be a stand-in in the QML tests): a C++ signal
renamed would leave its handler silent, with no warning anywhere. This reads which class each
context property is (OrvaMain/orvaviewmanager.cpp and the factory's header), that class's
signals and its properties' NOTIFY signals in its header and its bases' headers, and each
`function onSignal(` or `onSignal:` of a `Connections` whose target is one of those names.

Exit status 1 with one line per handler that names no signal.
Usage: scripts/check_qml_signals.py
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VIEW_MANAGER = 'OrvaMain/orvaviewmanager.cpp'
FACTORY = 'OrvaMain/qmlmodel/orvamainviewmodeldao.h'
# What every QObject has.
QOBJECT_SIGNALS = {'destroyed', 'objectNameChanged'}

CONTEXT_PROPERTY = re.compile(r'setContextProperty\(\s*QStringLiteral\("(\w+)"\)\s*,\s*m_factory->(\w+)\(\)')
FACTORY_METHOD = re.compile(r'^\s*(\w+)\s*\*\s*(create\w+)\(', re.M)
CLASS = r'^\s*class\s+(?:\w+_EXPORT\s+)?{name}\b\s*(?::([^{{]*))?\{{'
SECTION = re.compile(r'^\s*(signals|Q_SIGNALS|public|protected|private)(\s+(slots|Q_SLOTS))?\s*:', re.M)
DECLARED = re.compile(r'\bvoid\s+(\w+)\s*\(')
NOTIFY = re.compile(r'Q_PROPERTY\([^)]*\bNOTIFY\s+(\w+)')
HANDLER = re.compile(r'\bfunction\s+on([A-Z]\w*)\s*\(|^\s*on([A-Z]\w*)\s*:', re.M)


def read(path):
    with open(os.path.join(ROOT, path), encoding='utf-8', errors='replace') as source:
        return source.read()


def class_body(text, name):
    match = re.search(CLASS.format(name=re.escape(name)), text, re.M)
    if not match:
        return None, []
    depth, end = 1, match.end()
    while depth and end < len(text):
        depth += {'{': 1, '}': -1}.get(text[end], 0)
        end += 1
    bases = re.findall(r'(?:public|protected|private)?\s*(\w+)', match.group(1) or '')
    return text[match.end():end], [b for b in bases if b not in ('public', 'protected', 'private')]


def signals_of(name, headers, seen=None):
    seen = set() if seen is None else seen
    if name in seen:
        return set()
    seen.add(name)
    if name.startswith('Q'):
        return set(QOBJECT_SIGNALS)
    for header in headers:
        body, bases = class_body(read(header), name)
        if body is None:
            continue
        found = set(NOTIFY.findall(body))
        sections = list(SECTION.finditer(body)) + [None]
        for this, after in zip(sections, sections[1:]):
            if this.group(1) in ('signals', 'Q_SIGNALS'):
                found.update(DECLARED.findall(body[this.end():after.start() if after else len(body)]))
        for base in bases:
            found |= signals_of(base, headers, seen)
        return found
    return None


def connections(text):
    """(target, handler, line) of each handler of each Connections block."""
    for match in re.finditer(r'\bConnections\s*\{', text):
        depth, end = 1, match.end()
        while depth and end < len(text):
            depth += {'{': 1, '}': -1}.get(text[end], 0)
            end += 1
        block = text[match.end():end]
        target = re.search(r'^\s*target\s*:\s*([\w.]+)\s*$', block, re.M)
        if not target:
            continue
        for handler in HANDLER.finditer(block):
            name = handler.group(1) or handler.group(2)
            line = text.count('\n', 0, match.end() + handler.start()) + 1
            yield target.group(1), name[0].lower() + name[1:], line


def main():
    tracked = subprocess.run(['git', 'ls-files'], cwd=ROOT, check=True, capture_output=True,
                             text=True).stdout.split()
    headers = [p for p in tracked if p.endswith('.h') and '/tests/' not in p]
    made_by = {method: cls for cls, method in FACTORY_METHOD.findall(read(FACTORY))}
    models = {prop: made_by.get(method) for prop, method in CONTEXT_PROPERTY.findall(read(VIEW_MANAGER))}
    found = []
    signals = {}
    for prop, cls in sorted(models.items()):
        signals[prop] = signals_of(cls, headers) if cls else None
        if not signals[prop]:
            found.append(f'{VIEW_MANAGER}: the class of "{prop}" ({cls}) or its signals cannot be read')
    for path in tracked:
        if not path.endswith('.qml') or not path.startswith('OrvaMain/qml/'):
            continue
        for target, signal, line in connections(read(path)):
            if signals.get(target) and signal not in signals[target]:
                found.append(f'{path}:{line}: on{signal[0].upper() + signal[1:]} names no signal of '
                             f'{target} ({models[target]})')
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
