#!/usr/bin/env python3
"""The committed art is what the art scripts make: each script is run in a scratch copy of the
tree, and every SVG and header it writes must equal the committed file byte for byte. An art
change made by hand in a generated file, or a script changed without its output committed,
fails here.

    tools/art/generated_art_test.py [SOURCE_DIR]
"""

import filecmp
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]).resolve()
# What the scripts read and write, relative to the tree.
COPIED = ["tools/art", "assets/art", "src/model"]


# The folder's modules that the scripts use, and the preview tool, which writes only where told.
NOT_SCRIPTS = {"svgkit.py", "artbounds.py", "preview.py"}


def scripts():
    """Every art script: each writes its files when run and prints their paths."""
    return sorted(p.name for p in (ROOT / "tools/art").glob("*.py")
                  if p.name not in NOT_SCRIPTS and not p.name.endswith("_test.py"))


class GeneratedArt(unittest.TestCase):
    def test_every_script_remakes_the_committed_files(self):
        self.assertTrue(scripts(), "no art scripts under %s" % (ROOT / "tools/art"))
        for script in scripts():
            with self.subTest(script), tempfile.TemporaryDirectory() as scratch:
                for rel in COPIED:
                    shutil.copytree(ROOT / rel, Path(scratch) / rel)
                run = subprocess.run([sys.executable, str(Path(scratch) / "tools/art" / script)],
                                     capture_output=True, text=True, cwd=scratch)
                self.assertEqual(run.returncode, 0, run.stderr)
                written = [Path(line.strip()).resolve() for line in run.stdout.splitlines() if line.strip()]
                self.assertTrue(written, "%s says it wrote nothing" % script)
                for path in written:
                    rel = path.relative_to(Path(scratch).resolve())
                    self.assertTrue(filecmp.cmp(path, ROOT / rel, shallow=False),
                                    "%s makes %s anew, unlike the committed one" % (script, rel))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
