#!/usr/bin/env python3
"""The layer checker against small source trees with one breach planted in each.

    tools/layers/check_layers_test.py

Each tree is the same four-layer house (engine ← platform ← shell ← stations, where platform
keeps SDL and shell keeps platform to themselves); a case adds or changes one file and names
the line the checker must print. The clean house must pass.
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).resolve().parent / "check_layers.py"

HOUSE = {
    "CMakeLists.txt": "project(House)\n",
    "src/engine/CMakeLists.txt": "add_library(house_engine engine.cpp)\n"
                                 "target_link_libraries(house_engine PUBLIC deps::cairo)\n",
    "src/engine/engine.h": "#pragma once\n#include <cairo.h>\n",
    "src/engine/engine.cpp": '#include "engine/engine.h"\n',
    "src/platform/CMakeLists.txt": "add_library(house_platform platform.cpp)\n"
                                   "target_link_libraries(house_platform PUBLIC house_engine PRIVATE deps::sdl2)\n",
    "src/platform/platform.h": '#pragma once\n#include "engine/engine.h"\n',
    "src/platform/platform.cpp": '#include "platform/platform.h"\n#include <SDL.h>\n',
    "src/shell/CMakeLists.txt": "add_library(house_shell shell.cpp)\n"
                                "target_link_libraries(house_shell PUBLIC house_engine PRIVATE house_platform)\n",
    "src/shell/shell.h": '#pragma once\n#include "engine/engine.h"\n',
    "src/shell/shell.cpp": '#include "shell/shell.h"\n#include "platform/platform.h"\n#include <cairo.h>\n',
    "src/stations/CMakeLists.txt": "add_library(house_stations stations.cpp)\n"
                                   "target_link_libraries(house_stations PRIVATE house_shell)\n",
    "src/stations/stations.cpp": '#include "shell/shell.h"\n',
    "tests/CMakeLists.txt": "set(REPLAYS replays/steam.txt)\n",
    "tests/replays/steam.txt": "tick 1\n",
}

# (what is planted, the files it adds or replaces, what the checker must say)
BREACHES = [
    ("the engine includes a window library",
     {"src/engine/engine.cpp": '#include "engine/engine.h"\n#include <SDL.h>\n'},
     "src/engine/engine.cpp:2: <SDL.h> is sdl2's, which house_engine does not link"),
    ("the engine includes a layer above it",
     {"src/engine/engine.cpp": '#include "engine/engine.h"\n#include "shell/shell.h"\n'},
     'src/engine/engine.cpp:2: "shell/shell.h" belongs to house_shell, which house_engine does not link'),
    ("the shell includes what the platform links privately",
     {"src/shell/shell.cpp": '#include "shell/shell.h"\n#include <SDL.h>\n'},
     "src/shell/shell.cpp:2: <SDL.h> is sdl2's, which house_shell does not link"),
    ("a station includes what the shell links privately",
     {"src/stations/stations.cpp": '#include "shell/shell.h"\n#include "platform/platform.h"\n'},
     'src/stations/stations.cpp:2: "platform/platform.h" belongs to house_platform, which house_stations does not link'),
    ("a header of the engine includes a layer above it",
     {"src/engine/engine.h": '#pragma once\n#include "platform/platform.h"\n'},
     'src/engine/engine.h:2: "platform/platform.h" belongs to house_platform, which house_engine does not link'),
    ("a source in no list",
     {"src/engine/stray.cpp": "int stray;\n"},
     "src/engine/stray.cpp: in no target's source list"),
    ("a replay in no list",
     {"tests/replays/wash.txt": "tick 1\n"},
     "tests/replays/wash.txt: not in REPLAYS"),
]


def check(files):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = Path(root) / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        run = subprocess.run([sys.executable, str(CHECKER), root], capture_output=True, text=True)
        return run.returncode, run.stdout


class LayerChecker(unittest.TestCase):
    def test_the_clean_house_passes(self):
        code, out = check(HOUSE)
        self.assertEqual(code, 0, out)

    def test_every_planted_breach_is_named(self):
        for what, planted, said in BREACHES:
            with self.subTest(what):
                code, out = check({**HOUSE, **planted})
                self.assertEqual(code, 1, out)
                self.assertIn(said, out)


if __name__ == "__main__":
    unittest.main()
