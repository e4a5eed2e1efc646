#!/usr/bin/env python3
"""Checks that the includes show the layers.

- Our own headers are included by their path from the source root ("StreamCore/orvamedia.h").
- A library's code (its tests aside) includes only its own headers and those of the libraries it
  links, directly or through another; a header-only reach into a library it does not link is
  allowed only where LOOSE says why.
- No two sub-folders of OrvaBusinessData include each other, and its folders form no cycle.

Exit status 1 with one line per finding. Usage: scripts/check_includes.py
"""
import collections
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Each library folder and the library folders its target links (as in its CMakeLists.txt).
LINKS = {
    'Common': [],
    'MediaKit': [],
    'OrvaComData': ['Common'],
    'NetLink': ['Common'],
    'WidgetKit': ['Common'],
    'OrvaP2P': ['Common'],
    'TrackLib': ['Common'],
    'ComDownloader': ['Common'],
    'OrvaHlsProxy': ['Common'],
    'PlayMetrics': ['TrackLib', 'Common'],
    'StreamCore': ['Common', 'MediaKit'],
    'OrvaPlayer': ['StreamCore', 'OrvaP2P', 'PlayMetrics', 'TrackLib', 'Common'],
    'OrvaBusinessData': ['Common', 'ComDownloader'],
    'TaskHub': ['OrvaBusinessData', 'OrvaComData', 'Common'],
    'OrvaMain': ['Common', 'TaskHub', 'OrvaBusinessData', 'OrvaPlayer', 'NetLink', 'WidgetKit', 'MediaKit',
                 'OrvaHlsProxy'],
}

# Header-only reaches into a library that is not linked, each with its reason.
LOOSE = {
    # The play trace, the playlist syntax and the run-time library loader are parts of Common that
    # MediaKit links on their own.
    ('MediaKit', 'Common/trace/'): 'linked as OrvaPlayTrace',
    ('MediaKit', 'Common/playlist/'): 'linked as OrvaPlaylistSyntax',
    ('MediaKit', 'Common/loader/'): 'linked as OrvaLoader',
    # The thread sanitizer's hand-over marks, inline only.
    ('MediaKit', 'Common/base/threadhandover.h'): 'inline marks',
    # The engine's media record, a plain struct the play records carry.
    ('PlayMetrics', 'StreamCore/orvamedia.h'): 'plain record',
    # The local store is reached through its item interface only; TaskHub links it.
    ('OrvaBusinessData', 'OrvaComData/'): 'interface of the store',
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def closure(library):
    seen, todo = set(), list(LINKS.get(library, []))
    while todo:
        name = todo.pop()
        if name not in seen:
            seen.add(name)
            todo.extend(LINKS.get(name, []))
    return seen


def loose(library, header):
    return any(library == lib and header.startswith(prefix) for lib, prefix in LOOSE)


def main():
    os.chdir(ROOT)
    tracked = subprocess.check_output(['git', 'ls-files'], text=True).split('\n')
    exists = set(tracked)
    sources = [f for f in tracked if re.search(r'\.(cpp|h|c)$', f)]
    findings = []
    folders = collections.defaultdict(set)
    for path in sources:
        text = open(path, encoding='utf-8', errors='replace').read()
        top = path.split('/')[0]
        is_test = '/tests/' in path
        for header in INCLUDE.findall(text):
            if header.endswith('.moc') or header.startswith('moc_'):
                continue
            if header not in exists:
                if any(f.endswith('/' + header) for f in tracked):
                    findings.append(f'{path}: "{header}" is not written from the source root')
                continue
            target = header.split('/')[0]
            if top in LINKS and not is_test and target in LINKS and target != top:
                if target not in closure(top) and not loose(top, header):
                    findings.append(f'{path}: {top} includes "{header}" of {target}, which it does not link')
            if top == 'OrvaBusinessData' == target and not is_test:
                here = path.split('/')[1] if path.count('/') > 1 else '.'
                there = header.split('/')[1] if header.count('/') > 1 else '.'
                if here != there:
                    folders[here].add(there)
    for a in sorted(folders):
        for b in sorted(folders[a]):
            if a < b and a in folders.get(b, ()):
                findings.append(f'OrvaBusinessData: {a}/ and {b}/ include each other')
    findings.extend(cycles(folders))
    for line in findings:
        print(line)
    print(f'includes: {len(sources)} files read, {len(findings)} findings')
    return 1 if findings else 0


def cycles(graph):
    """A line for each cycle of more than two folders (pairs are reported on their own)."""
    index, low, stack, on, out, counter = {}, {}, [], set(), [], [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on.add(node)
        for nxt in graph.get(node, ()):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 2:
                out.append('OrvaBusinessData: the folders ' + ', '.join(sorted(group)) + ' include each other in a ring')

    for node in list(graph):
        if node not in index:
            visit(node)
    return out


if __name__ == '__main__':
    sys.exit(main())
