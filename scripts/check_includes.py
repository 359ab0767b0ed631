#!/usr/bin/env python3
"""Checks that the CMake graph states what the code includes.

Every file of a library target under engine/, sdk/, game/, host/ or tools/, and of the executable
in app/, may include only headers of its own target or of a target it names itself as a
dependency (app -> tools -> host -> game -> engine: no edge back up): a public header (under
include/) only those of PUBLIC dependencies, a private source (under src/) those of any. A
dependency that only src/ needs must be PRIVATE. Reads the graph CMake writes when it configures the tree.

usage: check_includes.py      (exit status 1 and one line a fault when there are faults)
"""

import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Where each target's files live and which include prefixes are its headers.
ENGINE_MODULES = sorted(p.name for p in (ROOT / "engine").iterdir() if (p / "include").is_dir())
OWN_HEADERS = {f"engine_{m}": [f"engine/{m}/"] for m in ENGINE_MODULES}
OWN_HEADERS["sdk"] = ["sdk/"]
# The game host and the designer tools, a module each (the target named after its folder); the
# executable's own files in app/.
ROOMS = ("host", "tools")
for room in ROOMS:
    OWN_HEADERS[room] = [f"{room}/"]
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
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
EDGE = re.compile(r'^\s*"(node\d+)" -> "(node\d+)"\s*(?:\[ style = (\w+) \])?')
NODE = re.compile(r'^\s*"(node\d+)" \[ label = "([^"]+)"', re.M)


def graph():
    """{target: {dependency: "PUBLIC" | "PRIVATE" | "INTERFACE"}} as CMake has it: the libraries
    configured afresh in a scratch folder, so no build folder is touched."""
    with tempfile.TemporaryDirectory() as tmp:
        dot = pathlib.Path(tmp) / "deps.dot"
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(pathlib.Path(tmp) / "build"), f"--graphviz={dot}",
                        "-DINKGUARD_TESTS=OFF", "-DINKGUARD_BENCH=OFF"],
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


def target_of_file(path):
    rel = path.relative_to(ROOT).as_posix()
    parts = rel.split("/")
    if parts[0] == "engine" and len(parts) > 2:
        return f"engine_{parts[1]}", parts[2] == "include"
    if parts[0] == "sdk":
        return "sdk", parts[1] == "include"
    if parts[0] in ROOMS and len(parts) > 2:
        return parts[0], parts[1] == "include"
    if parts[0] == "app" and len(parts) == 2:
        return APP_TARGET, False  # app/web/ is the page's shell, no C++
    if parts[0] == "game":
        return "game", True  # one library whose folder is its public include folder
    return None, False


def target_of_header(header, game_files):
    for target, prefixes in OWN_HEADERS.items():
        if any(header.startswith(p) for p in prefixes):
            return target
    # Longest prefix first: SDL_mixer before SDL.
    for prefix in sorted(OUTSIDE, key=len, reverse=True):
        if header.startswith(prefix):
            return OUTSIDE[prefix]
    if header in game_files:
        return "game"
    return None  # the standard library, or a header beside the file


def main():
    deps = graph()
    reach = usable(deps)
    game_files = {p.relative_to(ROOT / "game").as_posix() for p in (ROOT / "game").rglob("*.h")}
    faults = []
    for top in ("engine", "sdk", "game", *ROOMS, "app"):
        for path in sorted((ROOT / top).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            target, public = target_of_file(path)
            if target is None:
                continue
            own = reach.get(target, {})
            for header in INCLUDE.findall(path.read_text(encoding="utf-8")):
                needed = target_of_header(header, game_files)
                if needed is None or needed == target:
                    continue
                # <module>_api names a module's headers without its code (the SDL module's way).
                kind = own.get(needed) or own.get(f"{needed}_api")
                where = path.relative_to(ROOT).as_posix()
                if kind is None:
                    faults.append(f"{where}: includes <{header}> but {target} does not depend on {needed}")
                elif public and kind == "INTERFACE":
                    pass  # a bundle's own files: there are none
                elif public and kind == "PRIVATE":
                    faults.append(f"{where}: a public header includes <{header}> but {target} depends on "
                                  f"{needed} privately")
    # A PUBLIC dependency no public header needs belongs in PRIVATE.
    for target in list(OWN_HEADERS) + ["game"]:
        public_needs = set()
        folder = (ROOT / "game") if target == "game" else None
        if target.startswith("engine_"):
            folder = ROOT / "engine" / target[len("engine_"):] / "include"
        elif target == "sdk":
            folder = ROOT / "sdk" / "include"
        elif target in ROOMS:
            folder = ROOT / target / "include"
        if folder is None or not folder.exists():
            continue
        for path in folder.rglob("*.h"):
            for header in INCLUDE.findall(path.read_text(encoding="utf-8")):
                needed = target_of_header(header, game_files)
                if needed:
                    public_needs.add(needed)
        direct = deps.get(target, {})
        for dep, kind in direct.items():
            if kind != "PUBLIC":
                continue
            # Needed publicly when a public header uses it, or something only it brings in.
            others = {d: k for d, k in direct.items() if d != dep and k != "PRIVATE"}
            without = set(usable({**deps, target: others})[target]) | {target}
            if dep not in public_needs and not (public_needs - without):
                faults.append(f"{target}: {dep} is PUBLIC but no public header of {target} includes it")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
