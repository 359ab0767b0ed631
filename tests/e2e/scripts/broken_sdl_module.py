#!/usr/bin/env python3
"""A broken install through the real programs: each program that needs the SDL module (the game
in a window, a headless run with a screenshot, the montage, the level rating, the drawing
benchmark) is run from a folder of its own beside a broken module, and must end with status 2
and one line naming the module and what is wrong with it (no crash: a module cut short used to
end in SIGBUS)."""

import argparse
import os
import random
import shutil
import subprocess
import sys

LOAD_LINE = "cannot load the SDL back ends"


def place(program, folder):
    """The program in `folder` (a hard link where the file system allows, else a copy)."""
    target = os.path.join(folder, os.path.basename(program))
    try:
        os.link(program, target)
    except OSError:
        shutil.copy2(program, target)
    return target


def modules(args):
    """(name, how to make the module file or None for none, words the message must hold)."""
    real = open(args.module, "rb").read()
    noise = random.Random(7).randbytes(64 * 1024)
    return [
        ("missing", None, "is missing"),
        ("empty", b"", "is empty"),
        ("random", noise, "is not a library (no ELF header)"),
        ("text", b"#!/bin/sh\necho not a library\n", "is not a library (no ELF header)"),
        ("foreign", open(args.foreign, "rb").read(), "is not this game's SDL module"),
        ("stale", open(args.stale, "rb").read(), "was built for another version of the game (its stamp 0123456789abcdef"),
        ("headers_only", real[:64], "is cut short"),
        ("half", real[: len(real) // 2], "is cut short"),
        ("one_byte_short", real[:-1], "is cut short"),
    ]


def runs(args, work):
    """(name, program, arguments) for each program that needs the module."""
    out = os.path.join(work, "out")
    os.makedirs(out, exist_ok=True)
    data = ["--data-dir", os.path.join(work, "data"), "--assets", args.assets]
    result = [
        ("window", args.game, data),
        ("screenshot", args.game, ["--headless", "--level", "1", "--seconds", "1",
                                   "--screenshot", os.path.join(out, "shot.png")] + data),
        ("montage", args.game, ["--montage", os.path.join(out, "montage.png"), "--levels", "1"] + data),
        ("rate_levels", args.game, ["--rate-levels", "--attempts", "1", "--levels", "1", "--jobs", "1",
                                    "--out", out] + data),
    ]
    if args.bench:
        result.append(("bench", args.bench, []))
    return result


def main():
    parser = argparse.ArgumentParser()
    for flag in ("--game", "--module", "--stale", "--foreign", "--assets", "--work"):
        parser.add_argument(flag, required=True)
    parser.add_argument("--bench", default="")
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    faults = []
    for name, content, words in modules(args):
        folder = os.path.join(args.work, name)
        os.makedirs(folder)
        if content is not None:
            with open(os.path.join(folder, "libinkguard-sdl.so"), "wb") as f:
                f.write(content)
        for run_name, program, extra in runs(args, folder):
            copy = place(program, folder)
            done = subprocess.run([copy] + extra, capture_output=True, text=True, timeout=60,
                                  env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
            said = done.stdout + done.stderr
            lines = [line for line in said.splitlines() if LOAD_LINE in line]
            case = f"{run_name} beside a {name} module"
            if done.returncode != 2:
                faults.append(f"{case}: exit status {done.returncode}, expected 2\n{said}")
            elif len(lines) != 1:
                faults.append(f"{case}: {len(lines)} lines saying '{LOAD_LINE}', expected one\n{said}")
            elif words not in lines[0] or "libinkguard-sdl.so" not in lines[0]:
                faults.append(f"{case}: expected the module and '{words}' in: {lines[0]}")
            elif "terminate called" in said or "Traceback" in said:
                faults.append(f"{case}: more than the message\n{said}")
            os.remove(copy)
    for fault in faults:
        print(fault)
    shutil.rmtree(args.work, ignore_errors=True)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
