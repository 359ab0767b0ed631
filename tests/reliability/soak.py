#!/usr/bin/env python3
"""Soak: many headless rounds of random strokes over every level, degenerate strokes included.

Many short rounds: ROUNDS rounds, one process each (all cores), each level in turn with 1 to 3 random
strokes: ordinary ones, and one-point taps, repeated points, 1000-point scribbles, strokes far
off the stage and presses on the buttons. Every round must end with a result line and exit 0
within the time limit: no crash, no hang.
One long run, memory flat: one process playing round after round (a chained replay, one part a round) while
its memory is sampled: after the first rounds warm the caches and pools, it must stay flat.

usage: soak.py BUILD_DIR [ROUNDS]
"""
import concurrent.futures
import json
import os
import random
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def level_ids():
    with open(os.path.join(ROOT, "assets", "Resources", "ConfigJson", "Level.json"), encoding="utf-8-sig") as f:
        return sorted(row["id"] for row in json.load(f) if isinstance(row, dict) and "id" in row)


def stroke(rng, kind):
    if kind == "tap":
        p = (rng.uniform(-2.2, 2.2), rng.uniform(-2.5, 5))
        return [p]
    if kind == "repeated":
        p = (rng.uniform(-2.2, 2.2), rng.uniform(-2.5, 5))
        return [p] * rng.randint(2, 30)
    if kind == "scribble":
        x, y = rng.uniform(-1.5, 1.5), rng.uniform(-1, 3)
        pts = []
        for _ in range(1000):
            x = min(2.2, max(-2.2, x + rng.uniform(-0.12, 0.12)))
            y = min(5.0, max(-2.5, y + rng.uniform(-0.12, 0.12)))
            pts.append((x, y))
        return pts
    if kind == "far":
        cx, cy = rng.choice([-1, 1]) * rng.uniform(20, 95), rng.uniform(-95, 95)
        return [(cx + i * 0.05, cy + (i % 3) * 0.01) for i in range(rng.randint(2, 40))]
    if kind == "button":
        p = (rng.uniform(-2.2, 2.2), rng.uniform(5.0, 5.9))
        return [p, (p[0] + 0.3, p[1] - 0.6), (p[0] + 0.6, p[1] - 1.2)]
    # an ordinary stroke: a wobbly line across part of the stage
    x, y = rng.uniform(-2, 2), rng.uniform(-1.5, 3.5)
    dx, dy = rng.uniform(-0.08, 0.08), rng.uniform(-0.08, 0.08)
    pts = []
    for _ in range(rng.randint(3, 60)):
        pts.append((x, y))
        x, y = x + dx + rng.uniform(-0.03, 0.03), y + dy + rng.uniform(-0.03, 0.03)
    return pts


KINDS = ["line"] * 6 + ["tap", "repeated", "scribble", "far", "button"]


def replay_lines(rng, start=0.3):
    lines, t = [], start
    for _ in range(rng.randint(1, 3)):
        pts = stroke(rng, rng.choice(KINDS))
        lines.append(f"{t:.3f} down {pts[0][0]:.4f} {pts[0][1]:.4f}")
        for x, y in pts[1:]:
            t += 0.02 if len(pts) < 200 else 0.004
            lines.append(f"{t:.3f} move {x:.4f} {y:.4f}")
        t += 0.02
        lines.append(f"{t:.3f} up {pts[-1][0]:.4f} {pts[-1][1]:.4f}")
        t += rng.uniform(0.05, 0.6)
    return lines


def one_round(args):
    game, tmp, i, level, seed = args
    rng = random.Random(seed)
    replay = os.path.join(tmp, f"round-{i}.replay")
    with open(replay, "w") as f:
        f.write("\n".join(replay_lines(rng)) + "\n")
    cmd = [game, "--headless", "--level", str(level), "--data-dir", os.path.join(tmp, f"data-{i}"),
           "--replay", replay, "--seed", str(seed)]
    try:
        out = subprocess.run(cmd, capture_output=True, text=True, timeout=120, env=ENV)
    except subprocess.TimeoutExpired:
        return f"round {i} (level {level}, seed {seed}) hung: {' '.join(cmd)}"
    if out.returncode != 0 or "result: " not in out.stdout:
        tail = "\n".join(out.stderr.splitlines()[-5:])
        return f"round {i} (level {level}, seed {seed}) ended with {out.returncode}: {tail}"
    os.remove(replay)
    return None


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def long_run(game, tmp, rounds):
    rng = random.Random(7)
    # A release during the loading screen: each round's part, which begins earlier, then waits
    # for its level's set-up.
    parts = ["1.00 up 0 0"]
    for _ in range(rounds):
        # Each round opens with a short bar over level 1's hero, which falls on his head: the
        # round starts and is lost, whatever the random strokes after it do.
        parts += ["0.200 down -0.15 1.0", "0.220 move 0.0 1.0", "0.240 move 0.15 1.0", "0.260 up 0.15 1.0"]
        parts += replay_lines(rng, start=0.4)
    replay = os.path.join(tmp, "chained.replay")
    with open(replay, "w") as f:
        f.write("\n".join(parts) + "\n")
    # A lost round restarts its level, and each set-up takes the next part (a won round would
    # wait on its success window; random strokes seldom win).
    cmd = [game, "--headless", "--data-dir", os.path.join(tmp, "long"), "--replay", replay,
           "--seconds", str(rounds * 20)]
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=ENV)
    samples = []
    while proc.poll() is None:
        kb = rss_kb(proc.pid)
        if kb:
            samples.append(kb)
        time.sleep(0.005)
    err = proc.stderr.read()
    if proc.returncode != 0:
        return [f"the long run ended with {proc.returncode}: {err.splitlines()[-5:]}"], samples
    if len(samples) < 10:
        return [], samples  # too quick to sample: nothing to judge
    warm = samples[len(samples) // 4: len(samples) // 2]
    late = samples[-len(samples) // 4:]
    base, end = max(warm), max(late)
    growth = end - base
    if growth > max(8 * 1024, base // 10):
        return [f"memory grew from {base} kB to {end} kB over the long run"], samples
    return [], samples


def many_short_rounds(game, tmp, rounds):
    """ROUNDS rounds on all cores, each level in turn; the faults of those that failed."""
    levels = level_ids()
    failures = []
    started = time.monotonic()
    jobs = [(game, tmp, i, levels[i % len(levels)], 1000 + i) for i in range(rounds)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for result in pool.map(one_round, jobs):
            if result:
                failures.append(result)
    print(f"soak: {rounds} rounds over {len(levels)} levels in {time.monotonic() - started:.1f} s, "
          f"{len(failures)} failed")
    return failures


def main():
    build = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    game = os.path.join(build, "inkguard")
    with tempfile.TemporaryDirectory(prefix="inkguard-soak-") as tmp:
        failures = many_short_rounds(game, tmp, rounds)
        problems, samples = long_run(game, tmp, 300)
        failures += problems
        if samples:
            print(f"soak: long run of 300 rounds, memory {min(samples)} to {max(samples)} kB "
                  f"({len(samples)} samples)")
    for f in failures[:20]:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
