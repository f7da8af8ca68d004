#!/usr/bin/env python3
"""The layer check over small source trees: a tree that keeps the README's order passes;
a wrong-way include, one reached through a relative name or from a sub-folder, a folder the
order leaves out or names without its being there, and a README without the order fail and
name what is wrong.

Usage: check-layers_test.py CHECK_SCRIPT
"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = None
ORDER = "Layers of src/, lowest first: `base/`, `platform/`,\n`ui/`, `app/`. Then other text.\n"


class LayerCheck(unittest.TestCase):
    def tree(self, files, readme=ORDER):
        root = tempfile.mkdtemp()
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", root]))
        files = {
            "src/base/Colour.h": "#pragma once\n",
            "src/platform/Paths.h": '#include "base/Colour.h"\n',
            "src/platform/qt/QtColour.h": '#include "base/Colour.h"\n#include "platform/Paths.h"\n',
            "src/ui/Dialog.h": '#include "platform/qt/QtColour.h"\n#include <QDialog>\n',
            "src/app/Main.cpp": '#include "ui/Dialog.h"\n#include "Local.h"\n',
            "src/app/Local.h": "#pragma once\n",
            **files,
        }
        for name, text in files.items():
            if text is None:
                continue
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        if readme is not None:
            with open(os.path.join(root, "README.md"), "w") as f:
                f.write("# A tree\n\n- `src/base/`: values.\n\n" + readme)
        return root

    def check(self, root):
        run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def test_a_tree_in_order_passes(self):
        status, out = self.check(self.tree({}))
        self.assertEqual(status, 0, out)
        self.assertIn("base/ < platform/ < ui/ < app/", out)

    def test_wrong_way_includes_fail_naming_file_include_and_rule(self):
        cases = [
            ("src/base/Colour.h", '#pragma once\n  #  include "ui/Dialog.h"\n',
             'src/base/Colour.h:2: #include "ui/Dialog.h": base/ comes before ui/'),
            # a sub-folder is its folder's layer
            ("src/platform/qt/QtHelp.h", '#include "app/Local.h"\n',
             'src/platform/qt/QtHelp.h:1: #include "app/Local.h": platform/ comes before app/'),
            # a name relative to the including file's folder
            ("src/ui/Page.cpp", '#include "../app/Local.h"\n',
             'src/ui/Page.cpp:1: #include "../app/Local.h": ui/ comes before app/'),
        ]
        for name, text, wanted in cases:
            with self.subTest(name):
                status, out = self.check(self.tree({name: text}))
                self.assertEqual(status, 1, out)
                self.assertIn(wanted, out)

    def test_a_cycle_is_named(self):
        status, out = self.check(self.tree({"src/platform/Paths.h": '#include "ui/Dialog.h"\n'}))
        self.assertEqual(status, 1, out)
        self.assertIn("in a cycle: platform/, ui/", out)

    def test_commented_and_unknown_includes_are_not_edges(self):
        status, out = self.check(self.tree({
            "src/base/Colour.h": '// #include "app/Local.h"\n#include "app/Missing.h"\n#include <app/Local.h>\n'}))
        self.assertEqual(status, 0, out)

    def test_the_order_must_name_every_folder_and_only_those(self):
        status, out = self.check(self.tree({"src/tools/Tool.h": "#pragma once\n"}))
        self.assertEqual(status, 1, out)
        self.assertIn("src/tools/ is not in README.md's layer order", out)
        status, out = self.check(self.tree({}, readme=ORDER.replace("`ui/`", "`ui/`, `gone/`")))
        self.assertEqual(status, 1, out)
        self.assertIn("names gone/, which src/ does not have", out)

    def test_a_readme_without_the_order_fails(self):
        status, out = self.check(self.tree({}, readme="Layers: `base/`, `app/`.\n"))
        self.assertNotEqual(status, 0, out)
        self.assertIn("states no layer order", out)


if __name__ == "__main__":
    CHECK = sys.argv.pop(1)
    unittest.main()
