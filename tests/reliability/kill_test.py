#!/usr/bin/env python3
"""Kills programs at random moments while they save, and checks that the save survives.

1. prefs_writer saves SV_Gold = 1, 2, 3, ... through the real preferences, printing each value
   once its write has returned; it is killed (SIGKILL) at a random moment, KILLS times. After
   every kill the file must load clean and hold a value that was written: at least the last one
   printed (it was durable when printed) and at most the one after it (its write may have
   finished just before the kill).
2. The game itself is killed at random moments while it plays and wins level 1 (it saves the
   level and the gold), GAME_KILLS times; its preferences must load clean every time.

usage: kill_test.py BUILD_DIR [KILLS] [GAME_KILLS]
"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def check(writer, folder):
    out = subprocess.run([writer, "check", folder], capture_output=True, text=True, timeout=30)
    return out.returncode, out.stdout.strip()


def kill_writer(writer, folder, rng):
    proc = subprocess.Popen([writer, "write", folder], stdout=subprocess.PIPE)
    last = None
    deadline = time.monotonic() + rng.uniform(0.002, 0.08)
    fd = proc.stdout.fileno()
    os.set_blocking(fd, False)
    buf = b""

    def drain():
        nonlocal buf
        while True:
            try:
                chunk = os.read(fd, 65536)
            except BlockingIOError:
                return
            if not chunk:
                return
            buf += chunk

    try:
        while time.monotonic() < deadline:
            drain()
            time.sleep(0.0005)
    finally:
        proc.send_signal(signal.SIGKILL)
        proc.wait()
    drain()
    proc.stdout.close()
    lines = [l for l in buf.decode().split("\n")[:-1] if l.strip()]  # a cut-off last line is not a value
    if lines:
        last = int(lines[-1])
    return last


def main():
    build = sys.argv[1]
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    game_kills = int(sys.argv[3]) if len(sys.argv) > 3 else 12
    writer = os.path.join(build, "tests", "reliability", "prefs_writer")
    game = os.path.join(build, "inkguard")
    rng = random.Random(20261224)
    failures = []
    with tempfile.TemporaryDirectory(prefix="inkguard-kill-") as tmp:
        folder = os.path.join(tmp, "writer")
        floor = 0
        for k in range(kills):
            printed = kill_writer(writer, folder, rng)
            if printed is not None:
                floor = max(floor, printed)
            rc, said = check(writer, folder)
            if rc != 0 or not said.startswith("clean "):
                failures.append(f"kill {k + 1}: the preferences did not load clean: {said}")
                continue
            value = int(said.split()[1])
            if value < floor or value > floor + 1:
                failures.append(f"kill {k + 1}: SV_Gold={value}, but {floor} was the last value written")
            floor = value
        leftovers = [n for n in os.listdir(folder) if ".damaged-" in n]
        if leftovers:
            failures.append(f"damaged copies appeared: {leftovers}")
        print(f"kill test: {kills} kills of the writer, last value {floor}")

        replay = os.path.join(ROOT, "tests", "e2e", "solutions", "level-1.replay")
        for k in range(game_kills):
            data = os.path.join(tmp, f"game-{k}")
            env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
            proc = subprocess.Popen([game, "--headless", "--level", "1", "--data-dir", data, "--replay", replay,
                                     "--frame-dt", "0.05"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
            time.sleep(rng.uniform(0.0, 0.15))
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            if not os.path.exists(os.path.join(data, "prefs.txt")):
                continue  # killed before its first save
            rc, said = check(writer, data)
            if rc != 0:
                failures.append(f"game kill {k + 1}: the preferences did not load clean: {said}")
        print(f"kill test: {game_kills} kills of the game while it played")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
