#!/usr/bin/env python3
"""Checks the split between the game and the engine's SDL module (engine/sdl).

The game must not load SDL when it starts: none of the libraries it needs at start-up is an SDL
one (a headless run that draws nothing would pay for them, and for the dozens they bring). And the
module, which takes the engine's functions from the program that loads it, must find every one of
them there: each engine symbol it leaves undefined is one the game exports.

usage: check_sdl_module.py GAME MODULE      (exit status 1 and one line a fault when there are faults)
"""

import subprocess
import sys


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def needed(binary):
    return [line.split("[", 1)[1].rstrip("]") for line in run("readelf", "-d", binary).splitlines()
            if "(NEEDED)" in line]


def symbols(binary, which):
    return {line.split()[-1] for line in run("nm", "-D", which, binary).splitlines() if line.strip()}


def main(game, module):
    faults = [f"{game} needs {lib} at start-up" for lib in needed(game) if "SDL" in lib]
    exported = symbols(game, "--defined-only")
    # The engine's own names (namespace engine): functions, vtables, type information.
    missing = sorted(s for s in symbols(module, "--undefined-only") if "6engine" in s and s not in exported)
    faults += [f"{module} needs {s}, which {game} does not export" for s in missing]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1])
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
