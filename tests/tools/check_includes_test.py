#!/usr/bin/env python3
"""The include check on small trees of its own: which layer owns a file, an include that reaches
upward or sideways, an included file of no layer, circular dependencies, and a clean tree."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
import check_includes  # noqa: E402

# Three layers, lowest first: base <- storage <- format; "other" stands beside storage.
LAYERS = {
    'base': {'source': {'lib/base/text.cpp'}, 'owns': {'lib/defines.h'}, 'dep': set()},
    'storage': {'source': {'lib/store/buffer.cpp', 'lib/store/header.cpp'}, 'owns': set(), 'dep': {'base'}},
    'format': {'source': {'lib/fmt/reader.cpp'}, 'owns': {'lib/store/format_only.h', 'lib/fmt/shared/'},
               'dep': {'storage'}},
    'other': {'source': {'lib/other/thing.cpp'}, 'owns': set(), 'dep': {'base'}},
}


class IncludeCheckTest(unittest.TestCase):
    def tree(self, files):
        """A root holding the files (path -> text); removed after the test."""
        root = tempfile.mkdtemp(prefix='check-includes-')
        self.addCleanup(lambda: __import__('shutil').rmtree(root))
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w', encoding='utf-8') as out:
                out.write(text)
        return root

    def base_files(self):
        return {
            'lib/defines.h': '',
            'lib/base/text.cpp': '#include "lib/base/text.h"\n#include "lib/defines.h"\n',
            'lib/base/text.h': '#include <string>\n',
            'lib/store/buffer.cpp': '#include "lib/store/buffer.h"\n',
            'lib/store/buffer.h': '#include "lib/base/text.h"\n',
            'lib/store/header.cpp': '#include "view.h"\n',
            'lib/store/view.h': '',
            'lib/store/format_only.h': '#include "lib/store/buffer.h"\n',
            'lib/fmt/reader.cpp': '#include "lib/fmt/shared/node.h"\n#include "lib/defines.h"\n',
            'lib/fmt/shared/node.h': '#include "lib/store/format_only.h"\n',
            'lib/other/thing.cpp': '#include "lib/base/text.h"\n',
        }

    def test_ownership_rules(self):
        ownership = check_includes.Ownership(LAYERS)
        cases = [
            ('lib/defines.h', 'base'),  # named under OWNS
            ('lib/store/format_only.h', 'format'),  # a file named under OWNS beats the folder's sources
            ('lib/fmt/shared/deep/node.h', 'format'),  # a folder named under OWNS
            ('lib/store/buffer.cpp', 'storage'),  # a source
            ('lib/store/buffer.h', 'storage'),  # the header of a source
            ('lib/store/view.h', 'storage'),  # the one layer with sources in the folder
            ('lib/store/stray.cpp', None),  # a source file no layer lists
            ('lib/nowhere/x.h', None),
        ]
        for path, layer in cases:
            with self.subTest(path=path):
                self.assertEqual(layer, ownership.layer_of(path))

    def test_a_tree_that_keeps_to_its_layers_passes(self):
        self.assertEqual([], check_includes.check(LAYERS, self.tree(self.base_files())))

    def test_faults(self):
        cases = [
            ('upward', 'lib/store/buffer.h', '#include "lib/fmt/shared/node.h"\n',
             'lib/store/buffer.h:1: storage includes lib/fmt/shared/node.h of format, which is not below it'),
            ('sideways', 'lib/other/thing.cpp', '#include "lib/store/buffer.h"\n',
             'lib/other/thing.cpp:1: other includes lib/store/buffer.h of storage, which is not below it'),
            ('no layer', 'lib/base/text.h', '\n#include "lib/loose.h"\n',
             'lib/base/text.h:2: includes lib/loose.h, which belongs to no layer'),
        ]
        for name, path, text, message in cases:
            with self.subTest(name):
                files = self.base_files()
                files['lib/loose.h'] = ''
                files[path] = text
                faults = check_includes.check(LAYERS, self.tree(files))
                self.assertEqual(1, len(faults), faults)
                self.assertTrue(faults[0].startswith(message), faults[0])

    def test_circular_dependencies_and_unknown_ones(self):
        layers = {name: {'source': set(entries['source']), 'owns': set(entries['owns']), 'dep': set(entries['dep'])}
                  for name, entries in LAYERS.items()}
        layers['base']['dep'].add('format')
        layers['other']['dep'].add('missing')
        faults = check_includes.check(layers, self.tree(self.base_files()))
        self.assertIn('other depends on missing, which is no layer', faults)
        self.assertTrue(any('in a circle' in fault and 'base' in fault for fault in faults), faults)

    def test_layers_file(self):
        root = self.tree({'layers.txt': 'a\tsource\tx.cpp\na\tdep\tb\n\nb\towns\tlib/\n'})
        self.assertEqual({'a': {'source': {'x.cpp'}, 'owns': set(), 'dep': {'b'}},
                          'b': {'source': set(), 'owns': {'lib/'}, 'dep': set()}},
                         check_includes.read_layers(os.path.join(root, 'layers.txt')))
        bad = self.tree({'layers.txt': 'a\tneeds\tb\n'})
        with self.assertRaises(ValueError):
            check_includes.read_layers(os.path.join(bad, 'layers.txt'))


if __name__ == '__main__':
    unittest.main()
