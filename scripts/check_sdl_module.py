#!/usr/bin/env python3
"""Checks the split between the game and the engine's SDL module (engine/sdl).

The game must not load SDL when it starts: none of the libraries it needs at start-up is an SDL
one (a headless run that draws nothing would pay for them, and for the dozens they bring), and a
headless level played without a screenshot loads none later either; with a screenshot it loads
the module. And the two meet only at the module's entry point: the module exports that alone and
leaves no engine symbol for the program to provide (the engine functions it calls are lent to it
at that entry point), and the game exports nothing of the engine or the game.

usage: check_sdl_module.py GAME MODULE REPLAY      (REPLAY: level 1's; exit status 1 and one line
       a fault when there are faults)
"""

import os
import subprocess
import sys
import tempfile


ENTRY = "inkguard_sdl_open"
# What the linker defines in every shared object.
LINKER_NAMES = {"_init", "_fini", "_edata", "_end", "__bss_start"}


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def needed(binary):
    return [line.split("[", 1)[1].rstrip("]") for line in run("readelf", "-d", binary).splitlines()
            if "(NEEDED)" in line]


def symbols(binary, which):
    return {line.split()[-1] for line in run("nm", "-D", which, binary).splitlines() if line.strip()}


def loaded_sdl(game, replay, *extra):
    """The SDL libraries a headless run of level 1 opens, as the dynamic loader reports them."""
    env = dict(os.environ, LD_DEBUG="files", SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    run_ = subprocess.run([game, "--headless", "--level", "1", "--replay", replay, *extra], env=env,
                          capture_output=True, text=True, check=False)
    return sorted({line.split("file=", 1)[1].split()[0] for line in run_.stderr.splitlines()
                   if "file=" in line and ("SDL" in line or "inkguard-sdl" in line)})


def main(game, module, replay):
    faults = [f"{game} needs {lib} at start-up" for lib in needed(game) if "SDL" in lib]
    faults += [f"a headless run without a screenshot loads {lib}" for lib in loaded_sdl(game, replay)]
    with tempfile.TemporaryDirectory() as tmp:
        shot = os.path.join(tmp, "shot.png")
        if not any("inkguard-sdl" in lib for lib in loaded_sdl(game, replay, "--screenshot", shot)):
            faults.append("a headless run with a screenshot does not load the SDL module")
        elif not os.path.exists(shot):
            faults.append("a headless run with a screenshot saved none")
    # The engine's and the game's own names (namespaces engine and game, the module's entry).
    ours = ("6engine", "4game", "inkguard")
    faults += [f"{game} exports {s}" for s in sorted(symbols(game, "--defined-only")) if any(o in s for o in ours)]
    faults += [f"{module} needs {s} from the program that loads it"
               for s in sorted(symbols(module, "--undefined-only")) if any(o in s for o in ours)]
    # (The standard library's inline statics are exported wherever its headers are used.)
    exports = {s for s in symbols(module, "--defined-only") - LINKER_NAMES if not s.startswith(("_ZNSt", "_ZZNSt"))}
    if exports != {ENTRY}:
        faults.append(f"{module} exports {sorted(exports)}, not only {ENTRY}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__.strip().split("usage:")[1].strip())
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
