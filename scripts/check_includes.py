#!/usr/bin/env python3
"""Checks that the CMake graph states what the code includes, and that the game's layers hold.

Every file of a library target under engine/, sdk/, game/, host/ or tools/, and of the executable
in app/, may include only headers of its own target or of a target it names itself as a
dependency (app -> tools -> host -> game -> engine: no edge back up): a public header only those
of PUBLIC dependencies, a private source those of any. A dependency that only private sources
need must be PRIVATE. Public are the headers under an include/ folder (engine modules, the SDK,
host, tools) and every header of the game (game/ is its include folder); private are the
sources under src/, the game's .cpp files and app/'s. Reads the graph CMake writes when it
configures the tree.

game/ is one library per subsystem folder (game/actors/monsters goes with game/actors), and
game_components, the files at game/'s top, over them all. Its layers, bottom up, are GAME_LAYERS:
a layer uses only the layers below it, in what it includes and in what it links.

usage: check_includes.py [--root DIR]   (exit status 1 and one line a fault when there are faults;
                                         DIR, the tree to check, is this checkout by default)
"""

import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

# The game's layers, bottom up. The ads sit on the SDK stand-ins; the shell holds the facades'
# forwarders; the configuration's loading runs as a shell manager; actors read the records; the
# screens play the actors' feedback; the level controller drives screens and actors; the
# developer panels look at everything.
GAME_LAYERS = ("ads", "shell", "config", "actors", "screens", "level", "devtools")
GAME_TOP = "game_components"  # the files at game/'s top: the registry of every component
# The game host and the designer tools, a module each (the target named after its folder); the
# executable's own files in app/.
ROOMS = ("host", "tools")
APP_TARGET = "inkguard"

# Outside libraries by the prefix of their headers.
OUTSIDE = {
    "box2d/": "box2d::box2d",
    "SDL": "SDL2::SDL2",
    "SDL_mixer": "SDL2_mixer::SDL2_mixer",
    "SDL_image": "SDL2_image::SDL2_image",
    "SDL_ttf": "SDL2_ttf::SDL2_ttf",
    "glm/": "glm::glm",
    "nlohmann/": "nlohmann_json::nlohmann_json",
    "fmt/": "fmt::fmt",
    "CLI/": "CLI11::CLI11",
}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
EDGE = re.compile(r'^\s*"(node\d+)" -> "(node\d+)"\s*(?:\[ style = (\w+) \])?')
NODE = re.compile(r'^\s*"(node\d+)" \[ label = "([^"]+)"', re.M)


def game_target(layer):
    return f"game_{layer}"


def game_rank(target):
    """Position of a game target in the layers (the top one above them all), None if not one."""
    if target == GAME_TOP:
        return len(GAME_LAYERS)
    for rank, layer in enumerate(GAME_LAYERS):
        if target == game_target(layer):
            return rank
    return None


class Tree:
    def __init__(self, root):
        self.root = root
        engine = root / "engine"
        modules = sorted(p.name for p in engine.iterdir() if (p / "include").is_dir()) if engine.is_dir() else []
        self.own_headers = {f"engine_{m}": f"engine/{m}/" for m in modules}
        self.own_headers["sdk"] = "sdk/"
        for room in ROOMS:
            self.own_headers[room] = f"{room}/"
        game = root / "game"
        self.game_headers = {p.relative_to(game).as_posix() for p in game.rglob("*.h")} if game.is_dir() else set()

    def graph(self):
        """{target: {dependency: "PUBLIC" | "PRIVATE" | "INTERFACE"}} as CMake has it: the
        libraries configured afresh in a scratch folder, so no build folder is touched."""
        with tempfile.TemporaryDirectory() as tmp:
            dot = pathlib.Path(tmp) / "deps.dot"
            subprocess.run(["cmake", "-S", str(self.root), "-B", str(pathlib.Path(tmp) / "build"),
                            f"--graphviz={dot}", "-DINKGUARD_TESTS=OFF", "-DINKGUARD_BENCH=OFF"],
                           check=True, stdout=subprocess.DEVNULL)
            text = dot.read_text()
        names = dict(NODE.findall(text))
        styles = {None: "PUBLIC", "": "PUBLIC", "dotted": "PRIVATE", "dashed": "INTERFACE"}
        deps = {}
        for line in text.splitlines():
            m = EDGE.match(line)
            if m:
                deps.setdefault(names[m[1]], {})[names[m[2]]] = styles[m[3]]
        return deps

    def target_of_file(self, path):
        """(target, public) of a file, or (None, False) outside the libraries."""
        parts = path.relative_to(self.root).parts
        if parts[0] == "engine" and len(parts) > 2:
            return f"engine_{parts[1]}", parts[2] == "include"
        if parts[0] == "sdk" and len(parts) > 1:
            return "sdk", parts[1] == "include"
        if parts[0] in ROOMS and len(parts) > 2:
            return parts[0], parts[1] == "include"
        if parts[0] == "app" and len(parts) == 2:
            return APP_TARGET, False  # app/web/ is the page's shell, no C++
        if parts[0] == "game":
            public = path.suffix == ".h"
            return (GAME_TOP if len(parts) == 2 else game_target(parts[1])), public
        return None, False

    def target_of_header(self, header):
        for target, prefix in self.own_headers.items():
            if header.startswith(prefix):
                return target
        # Longest prefix first: SDL_mixer before SDL.
        for prefix in sorted(OUTSIDE, key=len, reverse=True):
            if header.startswith(prefix):
                return OUTSIDE[prefix]
        if header in self.game_headers:
            parts = header.split("/")
            return GAME_TOP if len(parts) == 1 else game_target(parts[0])
        return None  # the standard library, or a header beside the file

    def files(self):
        """Every library file: (path, target, public)."""
        for top in ("engine", "sdk", "game", *ROOMS, "app"):
            folder = self.root / top
            if not folder.is_dir():
                continue
            for path in sorted(folder.rglob("*")):
                if path.suffix not in (".h", ".cpp"):
                    continue
                target, public = self.target_of_file(path)
                if target is not None:
                    yield path, target, public

    def includes(self, path):
        """(line number, header) of every include of the file."""
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m[1]


def usable(deps):
    """{target: {dependency: kind}}: what a target may include, and how. Naming a dependency
    brings in its usage requirements too (what it depends on PUBLIC or INTERFACE, and so on), the
    way CMake passes include folders on; they are usable the way the dependency was named."""
    out = {}
    for target, direct in deps.items():
        reach = dict(direct)
        stack = list(direct.items())
        while stack:
            dep, kind = stack.pop()
            for sub, sub_kind in deps.get(dep, {}).items():
                if sub_kind == "PRIVATE" or sub in reach and (reach[sub] != "PRIVATE" or kind == "PRIVATE"):
                    continue
                reach[sub] = kind
                stack.append((sub, kind))
        out[target] = reach
    return out


def layer_faults(tree, deps):
    """Game folders outside the layers, and game targets that link a layer above their own."""
    faults = []
    game = tree.root / "game"
    if game.is_dir():
        for folder in sorted(p for p in game.iterdir() if p.is_dir()):
            if folder.name not in GAME_LAYERS:
                faults.append(f"game/{folder.name}: a folder in none of the game's layers "
                              f"({' '.join(GAME_LAYERS)}, in scripts/check_includes.py)")
    for target, direct in sorted(deps.items()):
        rank = game_rank(target)
        if rank is None:
            continue
        for dep in sorted(direct):
            dep_rank = game_rank(dep)
            if dep_rank is not None and dep_rank >= rank and dep != target:
                faults.append(f"{target}: links {dep}, which is not a layer below it "
                              f"(bottom up: {' '.join(GAME_LAYERS)}, then {GAME_TOP})")
    return faults


def include_faults(tree, deps):
    reach = usable(deps)
    faults = []
    for path, target, public in tree.files():
        own = reach.get(target, {})
        rank = game_rank(target)
        where = path.relative_to(tree.root).as_posix()
        for number, header in tree.includes(path):
            needed = tree.target_of_header(header)
            if needed is None or needed == target:
                continue
            needed_rank = game_rank(needed)
            if rank is not None and needed_rank is not None and needed_rank > rank:
                faults.append(f"{where}:{number}: includes <{header}>, but {needed} is a layer above {target} "
                              f"(bottom up: {' '.join(GAME_LAYERS)})")
                continue
            # <module>_api names a module's headers without its code (the SDL module's way).
            kind = own.get(needed) or own.get(f"{needed}_api")
            if kind is None:
                faults.append(f"{where}:{number}: includes <{header}> but {target} does not depend on {needed}")
            elif public and kind == "PRIVATE":
                faults.append(f"{where}:{number}: a public header includes <{header}> but {target} depends on "
                              f"{needed} privately")
    return faults


def public_faults(tree, deps):
    """A PUBLIC dependency no public header needs belongs in PRIVATE."""
    public_needs = {}
    for path, target, public in tree.files():
        if not public:
            continue
        needs = public_needs.setdefault(target, set())
        for _, header in tree.includes(path):
            needed = tree.target_of_header(header)
            if needed:
                needs.add(needed)
    faults = []
    for target, needs in sorted(public_needs.items()):
        direct = deps.get(target, {})
        for dep, kind in sorted(direct.items()):
            if kind != "PUBLIC":
                continue
            # Needed publicly when a public header uses it, or something only it brings in.
            others = {d: k for d, k in direct.items() if d != dep and k != "PRIVATE"}
            without = set(usable({**deps, target: others})[target]) | {target}
            if dep not in needs and not (needs - without):
                faults.append(f"{target}: {dep} is PUBLIC but no public header of {target} includes it")
    return faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent)
    args = parser.parse_args(argv)
    tree = Tree(args.root.resolve())
    deps = tree.graph()
    faults = layer_faults(tree, deps) + include_faults(tree, deps) + public_faults(tree, deps)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
