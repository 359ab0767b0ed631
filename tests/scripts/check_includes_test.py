#!/usr/bin/env python3
"""scripts/check_includes.py on a small tree of two game layers, shell under level, and on one of
the rooms above the game, the tools over the host under the executable: clean as written, and each
planted fault named with its file and line or its target.

usage: check_includes_test.py    (unittest; the trees are made in the temporary folder)
"""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parent.parent.parent / "scripts" / "check_includes.py"

CMAKE = """cmake_minimum_required(VERSION 3.20)
project(layers LANGUAGES CXX)
add_library(game_shell STATIC game/shell/Purse.cpp)
target_include_directories(game_shell PUBLIC game)
add_library(game_level STATIC game/level/Round.cpp)
target_link_libraries(game_level {level_links})
{more}
"""

FILES = {
    "game/shell/Purse.h": "#pragma once\nint Gold();\n",
    "game/shell/Purse.cpp": '#include "shell/Purse.h"\n\nint Gold() { return 1; }\n',
    "game/level/Round.h": '#pragma once\n#include "shell/Purse.h"\nint Reward();\n',
    "game/level/Round.cpp": '#include "level/Round.h"\n\nint Reward() { return Gold(); }\n',
}


ROOMS_CMAKE = """cmake_minimum_required(VERSION 3.20)
project(rooms LANGUAGES CXX)
add_library(host STATIC host/src/Run.cpp)
target_include_directories(host PUBLIC host/include PRIVATE host/src)
add_library(tools STATIC tools/src/Rate.cpp)
target_include_directories(tools PUBLIC tools/include PRIVATE tools/src)
target_link_libraries(tools PUBLIC host)
add_executable(inkguard app/main.cpp)
target_link_libraries(inkguard PRIVATE {app_links})
"""

ROOMS_FILES = {
    "host/include/host/Run.h": "#pragma once\nint Run();\n",
    "host/src/Run.cpp": '#include "host/Run.h"\n\nint Run() { return 0; }\n',
    "tools/include/tools/Rate.h": '#pragma once\n#include "host/Run.h"\nint Rate();\n',
    "tools/src/Rate.cpp": '#include "tools/Rate.h"\n\nint Rate() { return Run(); }\n',
    "app/main.cpp": '#include "tools/Rate.h"\n\nint main() { return Rate(); }\n',
}


def run(level_links="PUBLIC game_shell", more="", files=None, rooms=None):
    """Writes the tree with `files` over the clean ones and checks it: (exit status, fault lines).
    With `rooms` (the executable's links), the tree is the rooms' one instead of the layers'."""
    cmake = ROOMS_CMAKE.format(app_links=rooms) if rooms else CMAKE.format(level_links=level_links, more=more)
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        (root / "CMakeLists.txt").write_text(cmake)
        for name, text in {**(ROOMS_FILES if rooms else FILES), **(files or {})}.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        done = subprocess.run([sys.executable, str(CHECKER), "--root", str(root)], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


class CheckIncludesTest(unittest.TestCase):
    def test_the_layers_as_written_are_clean(self):
        self.assertEqual(run(), (0, []))

    def test_faults_are_named_with_their_place(self):
        planted_shell_to_level = '#include "shell/Purse.h"\n#include "level/Round.h"\n\nint Gold() { return 1; }\n'
        above = ("game/shell/Purse.cpp:2: includes <level/Round.h>, but game_level is a layer above game_shell "
                 "(bottom up: ads shell config actors screens level devtools)")
        cases = [
            ("a shell source includes a level header", {}, {"game/shell/Purse.cpp": planted_shell_to_level},
             [above]),
            ("the same, with the link that makes it build: a cycle",
             {"more": "target_link_libraries(game_shell PRIVATE game_level)"},
             {"game/shell/Purse.cpp": planted_shell_to_level},
             ["game_shell: links game_level, which is not a layer below it "
              "(bottom up: ads shell config actors screens level devtools, then game_components)", above]),
            ("a level header includes the shell without linking it", {"level_links": ""}, {},
             ["game/level/Round.h:2: includes <shell/Purse.h> but game_level does not depend on game_shell"]),
            ("a level header includes what level links privately", {"level_links": "PRIVATE game_shell"}, {},
             ["game/level/Round.h:2: a public header includes <shell/Purse.h> but game_level depends on "
              "game_shell privately"]),
            ("only a level source includes the shell, linked publicly", {},
             {"game/level/Round.h": "#pragma once\nint Reward();\n",
              "game/level/Round.cpp": '#include "level/Round.h"\n#include "shell/Purse.h"\n\n'
                                      "int Reward() { return Gold(); }\n"},
             ["game_level: game_shell is PUBLIC but no public header of game_level includes it"]),
            ("a game folder that is no layer", {}, {"game/extras/Note.h": "#pragma once\n"},
             ["game/extras: a folder in none of the game's layers (ads shell config actors screens level "
              "devtools, in scripts/check_includes.py)"]),
        ]
        for name, cmake, files, expected in cases:
            with self.subTest(name):
                self.assertEqual(run(files=files, **cmake), (1, expected))

    def test_the_rooms_as_written_are_clean(self):
        self.assertEqual(run(rooms="tools"), (0, []))

    def test_a_room_that_reaches_up_is_named_with_its_place(self):
        cases = [
            ("the host includes a tool", "tools",
             {"host/src/Run.cpp": '#include "host/Run.h"\n#include "tools/Rate.h"\n\nint Run() { return 0; }\n'},
             ["host/src/Run.cpp:2: includes <tools/Rate.h> but host does not depend on tools"]),
            ("the executable includes the tools without linking them", "host", {},
             ["app/main.cpp:1: includes <tools/Rate.h> but inkguard does not depend on tools"]),
        ]
        for name, links, files, expected in cases:
            with self.subTest(name):
                self.assertEqual(run(files=files, rooms=links), (1, expected))


if __name__ == "__main__":
    unittest.main()
