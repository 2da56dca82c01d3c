#!/usr/bin/env python3
"""Checks that every library and program includes only its own files and those of the layers it links.

Usage: tools/check_includes.py LAYERS_FILE [ROOT]

LAYERS_FILE is written by CMake at configure time (build/layers.txt): one record a line,
"<layer>\t<kind>\t<value>", where kind is
  source  a source file of the layer (path relative to ROOT)
  owns    a folder (ending in "/") or a file the layer owns beyond its sources
  dep     a layer this one links directly (its declared dependency)
Every layer is one CMake target of a group (cmake/groups/), so the declared dependencies are the ones
the target's own nuvaro_add_library or nuvaro_add_executable call names.

A file belongs to
  1. the layer whose "owns" entry matches it most closely (a file beats a folder, a deeper folder a
     shallower one);
  2. else the layer that lists it as a source;
  3. else, for a header, the layer that lists the source of the same name beside it;
  4. else, for a header, the one layer that has sources in the header's folder.
Every quoted include in a file of some layer must name a file of the same layer or of a layer below
it: one its declared dependencies reach, directly or through one another. An included file that
belongs to no layer is reported too, and the dependencies must not form a cycle, so the layers stand
one above another and nothing reaches upward. Exit status 0 when everything holds, 1 with one line a
fault otherwise.
"""

import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"]+)"', re.MULTILINE)
HEADER_SUFFIXES = ('.h', '.hpp')
SOURCE_SUFFIXES = ('.cpp', '.cc', '.c')


def read_layers(path):
    """{layer: {'source': set, 'owns': set, 'dep': set}} from the layers file."""
    layers = defaultdict(lambda: {'source': set(), 'owns': set(), 'dep': set()})
    with open(path, encoding='utf-8') as layers_file:
        for number, line in enumerate(layers_file, 1):
            line = line.rstrip('\n')
            if not line:
                continue
            fields = line.split('\t')
            if len(fields) != 3 or fields[1] not in ('source', 'owns', 'dep'):
                raise ValueError(f'{path}:{number}: not "<layer>\\t<source|owns|dep>\\t<value>"')
            layer, kind, value = fields
            layers[layer][kind].add(value)
    return dict(layers)


class Ownership:
    """Answers which layer a file (relative to the root) belongs to."""

    def __init__(self, layers):
        self.owned = {}  # exact file or folder prefix -> layer
        self.sources = {}  # source file -> layer
        self.stems = {}  # folder/stem of a source -> layer
        self.folders = defaultdict(set)  # folder -> layers with sources there
        self.faults = []
        for layer, entries in layers.items():
            for entry in entries['owns']:
                if entry in self.owned and self.owned[entry] != layer:
                    self.faults.append(f'{entry} is owned by both {self.owned[entry]} and {layer}')
                self.owned[entry] = layer
            for source in entries['source']:
                self.sources.setdefault(source, layer)
                self.stems.setdefault(os.path.splitext(source)[0], layer)
                self.folders[os.path.dirname(source)].add(layer)

    def layer_of(self, path):
        if path in self.owned:
            return self.owned[path]
        best = None
        for entry, layer in self.owned.items():
            if entry.endswith('/') and path.startswith(entry) and (best is None or len(entry) > len(best[0])):
                best = (entry, layer)
        if best:
            return best[1]
        if path in self.sources:
            return self.sources[path]
        stem, suffix = os.path.splitext(path)
        if suffix in HEADER_SUFFIXES and stem in self.stems:
            return self.stems[stem]
        candidates = self.folders.get(os.path.dirname(path), set())
        if suffix in HEADER_SUFFIXES and len(candidates) == 1:
            return next(iter(candidates))
        return None


def project_files(root):
    """Every C++ file below the root, as paths relative to it (build trees and hidden folders skipped)."""
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        subfolders[:] = sorted(d for d in subfolders
                               if not d.startswith('.') and not (relative == '.' and d.startswith('build')))
        for name in sorted(files):
            if name.endswith(HEADER_SUFFIXES + SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(relative, name))


def resolve(root, including, included):
    """The project file an include names (from the root, else beside the including file), or None."""
    for candidate in (included, os.path.join(os.path.dirname(including), included)):
        candidate = os.path.normpath(candidate)
        if not candidate.startswith('..') and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def dependency_cycle(layers):
    """One cycle of declared dependencies as a list of layers, or None."""
    state = {}

    def visit(layer, trail):
        state[layer] = 'open'
        for dep in sorted(layers.get(layer, {}).get('dep', ())):
            if state.get(dep) == 'open':
                return trail[trail.index(dep):] + [dep] if dep in trail else [layer, dep]
            if dep not in state:
                cycle = visit(dep, trail + [dep])
                if cycle:
                    return cycle
        state[layer] = 'done'
        return None

    for layer in sorted(layers):
        if layer not in state:
            cycle = visit(layer, [layer])
            if cycle:
                return cycle
    return None


def layers_below(layers, layer):
    """Every layer that the layer's declared dependencies reach, directly or through one another."""
    reached, waiting = set(), list(layers[layer]['dep'])
    while waiting:
        dep = waiting.pop()
        if dep not in reached and dep in layers:
            reached.add(dep)
            waiting.extend(layers[dep]['dep'])
    return reached


def check(layers, root):
    """The faults found, one message each."""
    ownership = Ownership(layers)
    faults = list(ownership.faults)
    for layer, entries in sorted(layers.items()):
        for dep in sorted(entries['dep']):
            if dep not in layers:
                faults.append(f'{layer} depends on {dep}, which is no layer')
    cycle = dependency_cycle(layers)
    if cycle:
        faults.append('the layers depend on one another in a circle: ' + ' -> '.join(cycle))
    for path in project_files(root):
        layer = ownership.layer_of(path)
        if layer is None:
            continue
        allowed = {layer} | layers_below(layers, layer)
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
            text = source.read()
        for match in INCLUDE.finditer(text):
            target = resolve(root, path, match.group(1))
            if target is None:
                continue
            line = text.count('\n', 0, match.start()) + 1
            target_layer = ownership.layer_of(target)
            if target_layer is None:
                faults.append(f'{path}:{line}: includes {target}, which belongs to no layer '
                              f'(name it under OWNS in its group)')
            elif target_layer not in allowed:
                faults.append(f'{path}:{line}: {layer} includes {target} of {target_layer}, '
                              f'which is not below it (its dependencies reach {", ".join(sorted(allowed))})')
    return faults


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__.split('\n\n')[1] + '\n')
        return 2
    root = os.path.abspath(argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(__file__), '..'))
    try:
        layers = read_layers(argv[1])
    except (OSError, ValueError) as error:
        sys.stderr.write(f'check_includes: {error}\n')
        return 2
    faults = check(layers, root)
    for fault in faults:
        print(fault)
    if faults:
        print(f'check_includes: {len(faults)} fault(s) in the layers of {len(layers)} targets')
        return 1
    print(f'check_includes: the includes of {len(layers)} layers keep to their declared dependencies')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
