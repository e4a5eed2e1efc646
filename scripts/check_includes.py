#!/usr/bin/env python3
"""Checks that the includes show the layers.

- Our own headers are included by their path from the source root ("StreamCore/orvamedia.h"),
  in quotes: one in angle brackets would be passed over by the checks below.
- A library's code (its tests aside) includes only its own headers and those of the libraries it
  links, directly or through another; a header-only reach into a library it does not link is
  allowed only where LOOSE says why.
- No two sub-folders of OrvaBusinessData include each other, and its folders form no cycle.
- LINKS agrees with the CMakeLists, and the layer table of CODING_GUIDELINES.md is the one
  `--table` writes from them.

Exit status 1 with one line per finding. Usage: scripts/check_includes.py [--table]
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

# Each library folder's target, where it is not named after its folder.
TARGETS = {'Common': 'OrvaCommon', 'ComDownloader': 'Downloader', 'OrvaMain': 'OrvaShell'}
# Parts of Common built as targets of their own, with the folder each is.
COMMON_PARTS = {'OrvaPlayTrace': 'Common/trace/', 'OrvaPlaylistSyntax': 'Common/playlist/',
                'OrvaLoader': 'Common/loader/', 'OrvaCurlCalls': 'Common/nettool/curlcalls/'}
# Other libraries by the name a reader knows; None: not worth a column (threads, dl).
EXTERNAL = {'Threads::Threads': None, '${CMAKE_DL_LIBS}': None, 'OpenSSL::Crypto': 'OpenSSL',
            'OpenSSL::SSL': 'OpenSSL', 'PkgConfig::QRENCODE': 'qrencode', 'PkgConfig::ACE': 'ACE',
            'Poco::Foundation': 'Poco', 'Poco::JSON': 'Poco', 'SQLite::SQLite3': 'SQLite',
            '${HTTP_PARSER_LIBRARY}': 'http-parser', 'X11::X11': 'X11', 'X11::Xtst': 'X11'}
GUIDELINES = 'CODING_GUIDELINES.md'
TABLE_START = '<!-- layer table: written by scripts/check_includes.py --table -->'
TABLE_END = '<!-- end of the layer table -->'
CALL = re.compile(r'\b(orva_library|target_link_libraries)\(\s*([\w:]+)([^)]*)\)', re.S)
KEYWORDS = {'PUBLIC', 'PRIVATE', 'INTERFACE', 'LIBS', 'PRIVATE_LIBS'}


def cmake_links(folder):
    """The libraries the folder's target links, as its CMakeLists.txt names them, in order."""
    target = TARGETS.get(folder, folder)
    text = open(os.path.join(folder, 'CMakeLists.txt'), encoding='utf-8').read()
    text = re.sub(r'#.*', '', text)
    names = []
    for kind, name, rest in CALL.findall(text):
        if name != target:
            continue
        words = rest.split()
        if kind == 'orva_library':
            # Only what follows LIBS or PRIVATE_LIBS is linked; DIRS and the rest are folders.
            keep, picked = False, []
            for word in words:
                if word.isupper() and word.replace('_', '').isalpha():
                    keep = word in ('LIBS', 'PRIVATE_LIBS')
                elif keep:
                    picked.append(word)
            words = picked
        names.extend(w for w in words if w not in KEYWORDS and w not in names)
    return names


def folder_of(name):
    for folder in LINKS:
        if TARGETS.get(folder, folder) == name:
            return folder
    return None


def layer_findings():
    findings = []
    for folder, linked in LINKS.items():
        names = cmake_links(folder)
        ours = [folder_of(n) for n in names if folder_of(n)]
        if sorted(ours) != sorted(linked):
            findings.append(f'scripts/check_includes.py: LINKS of {folder} is {sorted(linked)}, '
                            f'its CMakeLists.txt links {sorted(ours)}')
        for name in names:
            if name in COMMON_PARTS and folder != 'Common' and 'Common' not in closure(folder) \
                    and (folder, COMMON_PARTS[name]) not in LOOSE:
                findings.append(f'{folder}/CMakeLists.txt links {name}; LOOSE has no {COMMON_PARTS[name]} for it')
            if not folder_of(name) and name not in COMMON_PARTS and name not in EXTERNAL \
                    and not name.startswith('Qt5::'):
                findings.append(f'{folder}/CMakeLists.txt links {name}, which scripts/check_includes.py does not know')
    text = open(GUIDELINES, encoding='utf-8').read()
    start, end = text.find(TABLE_START), text.find(TABLE_END)
    if start < 0 or end < start:
        findings.append(f'{GUIDELINES}: no layer table between "{TABLE_START}" and "{TABLE_END}"')
    elif text[start + len(TABLE_START):end].strip() != table().strip():
        findings.append(f'{GUIDELINES}: the layer table is not the one the CMakeLists give '
                        '(write it with scripts/check_includes.py --table)')
    return findings


def table():
    rows = ['| library (folder) | links of ours (and so may include) | other libraries |', '|---|---|---|']
    for folder in LINKS:
        names = cmake_links(folder)
        target = 'Orva' if folder == 'OrvaMain' else TARGETS.get(folder, folder)
        ours = [f'`{n}`' for n in names if folder_of(n) or n in COMMON_PARTS]
        qt = [n[len('Qt5::'):] for n in names if n.startswith('Qt5::')]
        others = (['Qt ' + ', '.join(qt)] if qt else [])
        for n in names:
            label = EXTERNAL.get(n)
            if label and label not in others:
                others.append(label)
        rows.append(f'| `{target}` ({folder}) | {", ".join(ours) or "—"} | {", ".join(others) or "—"} |')
    return '\n'.join(rows) + '\n'


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# An include in angle brackets names an outside header, unless it is one of ours.
ANGLED = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)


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
        for header in ANGLED.findall(text):
            if header in exists:
                findings.append(f'{path}: <{header}> is one of ours; include it as "{header}"')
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
    findings.extend(layer_findings())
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
    if sys.argv[1:] == ['--table']:
        os.chdir(ROOT)
        sys.stdout.write(table())
        sys.exit(0)
    sys.exit(main())
