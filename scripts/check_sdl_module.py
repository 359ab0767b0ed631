#!/usr/bin/env python3
"""Checks the split between the game and the engine's SDL module (engine/sdl).

The game must not load SDL when it starts: none of the libraries it needs at start-up is an SDL
one (a headless run that draws nothing would pay for them, and for the dozens they bring), and a
headless level played without a screenshot loads none later either; with a screenshot it loads
the module. And the module, which takes the engine's functions from the program that loads it,
must find every one of them there: each engine symbol it leaves undefined is one the game exports.

usage: check_sdl_module.py GAME MODULE REPLAY      (REPLAY: level 1's; exit status 1 and one line
       a fault when there are faults)
"""

import os
import subprocess
import sys
import tempfile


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
    exported = symbols(game, "--defined-only")
    # The engine's own names (namespace engine): functions, vtables, type information.
    missing = sorted(s for s in symbols(module, "--undefined-only") if "6engine" in s and s not in exported)
    faults += [f"{module} needs {s}, which {game} does not export" for s in missing]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__.strip().split("usage:")[1].strip())
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
