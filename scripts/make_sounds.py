#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/Resources/Sound/ as 22050 Hz mono 16-bit WAV.

Standard library only and a fixed seed, so running it again gives the same bytes.
Usage: scripts/make_sounds.py [output folder]
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
TAU = 2.0 * math.pi


def note(name):
    """Frequency of a note such as 'A4' or 'C#5'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buf, samples, start_seconds, gain=1.0, wrap=False):
    start = int(round(start_seconds * RATE))
    for i, v in enumerate(samples):
        j = start + i
        if wrap:
            j %= len(buf)
        if 0 <= j < len(buf):
            buf[j] += v * gain


def envelope(n, attack, release, hold_level=1.0):
    """Linear attack, then a hold, then a linear release, in samples."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        if i < a:
            e = i / a
        elif i >= n - r:
            e = max(0.0, (n - i) / r)
        else:
            e = 1.0
        out.append(e * hold_level)
    return out


def decay(n, seconds):
    return [math.exp(-i / (seconds * RATE)) for i in range(n)]


def tone(freq_fn, seconds, shape="sine"):
    """A tone whose frequency may change over time (freq_fn(t) in Hz)."""
    n = int(round(seconds * RATE))
    phase = 0.0
    out = []
    for i in range(n):
        t = i / RATE
        phase += freq_fn(t) / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "saw":
            v = 2.0 * p - 1.0
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "triangle":
            v = 4.0 * abs(p - 0.5) - 1.0
        else:
            raise ValueError(shape)
        out.append(v)
    return out


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def lowpass(samples, cutoff_fn):
    """One-pole low-pass; the cutoff may follow time."""
    out = []
    y = 0.0
    for i, x in enumerate(samples):
        fc = cutoff_fn(i / RATE) if callable(cutoff_fn) else cutoff_fn
        k = 1.0 - math.exp(-TAU * fc / RATE)
        y += k * (x - y)
        out.append(y)
    return out


def bandpass(samples, low, high):
    lo = lowpass(samples, low)
    hi = lowpass(samples, high)
    return [h - l for h, l in zip(hi, lo)]


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def normalise(samples, peak=0.8):
    top = max(1e-9, max(abs(v) for v in samples))
    return [v * peak / top for v in samples]


def fade_edges(samples, seconds=0.005):
    n = min(len(samples) // 2, int(seconds * RATE))
    out = list(samples)
    for i in range(n):
        out[i] *= i / n
        out[-1 - i] *= i / n
    return out


# ---------------------------------------------------------------- the clips

def make_bgm(rng):
    """A soft 8 s loop: four chords of two seconds, a pad, a plucked arpeggio and a quiet pulse."""
    seconds = 8.0
    buf = silence(seconds)
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    for c, chord in enumerate(chords):
        start = c * 2.0
        for name in chord:
            f = note(name)
            # Pads overlap the next chord a little, so the changes are smooth.
            pad = tone(lambda t, f=f: f * (1.0 + 0.002 * math.sin(TAU * 0.5 * t)), 2.3)
            mix_into(buf, mul(pad, envelope(len(pad), 0.3, 0.4)), start, 0.10, wrap=True)
        # Arpeggio an octave up, eighth notes at 120 bpm.
        pattern = [0, 1, 2, 1, 0, 1, 2, 1]
        for k, idx in enumerate(pattern):
            f = note(chord[idx]) * 2.0
            pluck = tone(lambda t, f=f: f, 0.45, "triangle")
            mix_into(buf, mul(pluck, decay(len(pluck), 0.12)), start + k * 0.25, 0.16, wrap=True)
        bass = tone(lambda t, f=note(chord[0]) / 2.0: f, 2.0)
        mix_into(buf, mul(bass, envelope(len(bass), 0.05, 0.3)), start, 0.14, wrap=True)
    # A soft brushed pulse on every beat.
    for beat in range(16):
        tick = lowpass(noise(rng, 0.08), 3000.0)
        mix_into(buf, mul(tick, decay(len(tick), 0.02)), beat * 0.5, 0.05, wrap=True)
    # Loops cleanly: what rings past the end folds back to the start.
    return normalise(buf, 0.45)


def make_win(rng):
    buf = silence(1.3)
    for k, name in enumerate(["C5", "E5", "G5", "C6"]):
        f = note(name)
        s = tone(lambda t, f=f: f, 0.5, "triangle")
        mix_into(buf, mul(s, decay(len(s), 0.18)), k * 0.11, 0.6)
    for name in ["C5", "E5", "G5", "C6"]:
        f = note(name)
        s = tone(lambda t, f=f: f * (1.0 + 0.004 * math.sin(TAU * 6 * t)), 0.85)
        mix_into(buf, mul(s, envelope(len(s), 0.02, 0.5)), 0.44, 0.3)
    return fade_edges(normalise(buf))


def make_screech(rng):
    seconds = 0.6
    s = tone(lambda t: 1400.0 - 1500.0 * t + 60.0 * math.sin(TAU * 30 * t), seconds, "saw")
    rough = lowpass(noise(rng, seconds), 4000.0)
    v = [a * 0.8 + b * 0.3 for a, b in zip(s, rough)]
    return fade_edges(normalise(mul(v, envelope(len(v), 0.01, 0.25))))


def make_spring(rng):
    seconds = 0.5
    s = tone(lambda t: 180.0 + 420.0 * t + 90.0 * math.sin(TAU * 14 * t) * math.exp(-4 * t), seconds)
    return fade_edges(normalise(mul(s, decay(len(s), 0.2))))


def make_wolf(rng):
    seconds = 1.4

    def f(t):
        rise = min(1.0, t / 0.35)
        fall = max(0.0, (t - 0.8) / 0.6)
        return 320.0 + 330.0 * rise - 220.0 * fall + 8.0 * math.sin(TAU * 5.5 * t)

    s = tone(f, seconds)
    over = tone(lambda t: 2.0 * f(t), seconds)
    breath = bandpass(noise(rng, seconds), 400.0, 1500.0)
    v = [a + 0.25 * b + 0.15 * c for a, b, c in zip(s, over, breath)]
    return fade_edges(normalise(mul(v, envelope(len(v), 0.2, 0.5))))


def make_bee(rng):
    seconds = 1.0
    s = tone(lambda t: 210.0 + 12.0 * math.sin(TAU * 3 * t), seconds, "square")
    s = lowpass(s, 1800.0)
    trem = [0.75 + 0.25 * math.sin(TAU * 23 * i / RATE) for i in range(len(s))]
    return fade_edges(normalise(mul(mul(s, trem), envelope(len(s), 0.08, 0.25))))


def make_ballon(rng):
    seconds = 0.25
    crack = lowpass(noise(rng, seconds), 6000.0)
    thump = tone(lambda t: 160.0 - 200.0 * t, seconds)
    v = [a + 0.5 * b for a, b in zip(crack, thump)]
    return fade_edges(normalise(mul(v, decay(len(v), 0.035))), 0.002)


def make_gas(rng):
    seconds = 1.2
    s = tone(lambda t: 55.0 + 70.0 * t / seconds + 6.0 * math.sin(TAU * 9 * t), seconds, "saw")
    rumble = lowpass(noise(rng, seconds), 300.0)
    v = lowpass([a + 1.5 * b for a, b in zip(s, rumble)], 900.0)
    return fade_edges(normalise(mul(v, envelope(len(v), 0.1, 0.35))))


def make_boom(rng):
    seconds = 1.3
    blast = lowpass(noise(rng, seconds), lambda t: 2500.0 * math.exp(-3.0 * t) + 120.0)
    thump = tone(lambda t: 70.0 - 30.0 * t, seconds)
    v = [a * 2.0 + b for a, b in zip(blast, thump)]
    return fade_edges(normalise(mul(v, decay(len(v), 0.35)), 0.85), 0.002)


def make_axe(rng):
    seconds = 0.5
    whoosh = bandpass(noise(rng, seconds), 300.0, 2500.0)
    wenv = [math.sin(math.pi * min(1.0, i / (0.3 * RATE))) if i < 0.3 * RATE else 0.0 for i in range(len(whoosh))]
    buf = mul(whoosh, wenv)
    thud = mul(tone(lambda t: 120.0 - 60.0 * t, 0.2), decay(int(0.2 * RATE), 0.05))
    chip = mul(lowpass(noise(rng, 0.2), 5000.0), decay(int(0.2 * RATE), 0.02))
    mix_into(buf, thud, 0.28, 1.6)
    mix_into(buf, chip, 0.28, 0.8)
    return fade_edges(normalise(buf))


def make_shot(rng):
    seconds = 0.35
    crack = noise(rng, seconds)
    body = lowpass(noise(rng, seconds), 900.0)
    v = [a * math.exp(-i / (0.012 * RATE)) + 2.0 * b * math.exp(-i / (0.08 * RATE))
         for i, (a, b) in enumerate(zip(crack, body))]
    return fade_edges(normalise(v, 0.85), 0.002)


def make_boomerang(rng):
    seconds = 1.0
    whir = bandpass(noise(rng, seconds), 500.0, 1800.0)
    spin = [0.5 + 0.5 * math.sin(TAU * 11 * i / RATE) ** 2 for i in range(len(whir))]
    hum = tone(lambda t: 330.0 + 60.0 * math.sin(TAU * 11 * t), seconds, "triangle")
    v = [a * b + 0.15 * c for a, b, c in zip(whir, spin, hum)]
    return fade_edges(normalise(mul(v, envelope(len(v), 0.15, 0.3))))


def make_wind(rng):
    seconds = 1.5
    air = bandpass(noise(rng, seconds), lambda t: 200.0 + 250.0 * math.sin(math.pi * t / seconds),
                   lambda t: 700.0 + 600.0 * math.sin(math.pi * t / seconds))
    swell = [math.sin(math.pi * i / len(air)) ** 1.5 for i in range(len(air))]
    return fade_edges(normalise(mul(air, swell), 0.6))


def make_impact(rng):
    """A line landing: a short, soft wooden thud with a little grit."""
    seconds = 0.22
    thud = tone(lambda t: 150.0 - 260.0 * t, seconds)
    knock = bandpass(noise(rng, seconds), 250.0, 1400.0)
    grit = lowpass(noise(rng, seconds), 3500.0)
    v = [1.2 * a * math.exp(-i / (0.05 * RATE)) + 0.7 * b * math.exp(-i / (0.018 * RATE))
         + 0.15 * c * math.exp(-i / (0.04 * RATE)) for i, (a, b, c) in enumerate(zip(thud, knock, grit))]
    return fade_edges(normalise(v, 0.7), 0.002)


def make_draw(rng):
    """A stroke growing: a quiet felt-tip scratch, short enough to repeat while the finger moves."""
    seconds = 0.1
    scratch = bandpass(noise(rng, seconds), 1800.0, 5200.0)
    swell = [math.sin(math.pi * i / len(scratch)) for i in range(len(scratch))]
    return fade_edges(normalise(mul(scratch, swell), 0.3))


def make_tap(rng):
    """A button: a round, bright pop."""
    seconds = 0.07
    pop = tone(lambda t: 900.0 - 3000.0 * t, seconds, "sine")
    click = lowpass(noise(rng, seconds), 6000.0)
    v = [a * math.exp(-i / (0.018 * RATE)) + 0.25 * b * math.exp(-i / (0.004 * RATE))
         for i, (a, b) in enumerate(zip(pop, click))]
    return fade_edges(normalise(v, 0.55), 0.001)


def make_star(rng):
    """A star of the grade landing: a glassy two-note chime with a short sparkle on top."""
    buf = silence(0.45)
    for k, name in enumerate(["E6", "B6"]):
        f = note(name)
        s = tone(lambda t, f=f: f * (1.0 + 0.003 * math.sin(TAU * 9 * t)), 0.38, "sine")
        mix_into(buf, mul(s, decay(len(s), 0.11)), k * 0.045, 0.55 - 0.15 * k)
    sparkle = bandpass(noise(rng, 0.06), 5000.0, 9000.0)
    mix_into(buf, mul(sparkle, decay(len(sparkle), 0.015)), 0.0, 0.25)
    return fade_edges(normalise(buf, 0.6), 0.002)


def make_blocked(rng):
    """A stroke stopped: a soft, low double bump, like a pen knocking on wood, never alarming."""
    seconds = 0.16
    v = [0.0] * int(seconds * RATE)
    for start, pitch in ((0.0, 330.0), (0.07, 262.0)):
        bump = tone(lambda t, p=pitch: p - 120.0 * t, 0.08, "sine")
        felt = lowpass(noise(rng, 0.08), 1200.0)
        hit = [a * math.exp(-i / (0.02 * RATE)) + 0.2 * b * math.exp(-i / (0.006 * RATE))
               for i, (a, b) in enumerate(zip(bump, felt))]
        mix_into(v, hit, start)
    return fade_edges(normalise(v, 0.4), 0.002)


def make_aim(rng):
    """A gunner taking aim: a small dry double click, a catch being cocked, quiet and clear."""
    seconds = 0.12
    v = [0.0] * int(seconds * RATE)
    for start, pitch in ((0.0, 2400.0), (0.05, 3200.0)):
        click = bandpass(noise(rng, 0.03), pitch * 0.6, pitch * 1.4)
        ping = tone(lambda t, p=pitch: p, 0.03, "sine")
        hit = [(0.8 * a + 0.3 * b) * math.exp(-i / (0.004 * RATE)) for i, (a, b) in enumerate(zip(click, ping))]
        mix_into(v, hit, start)
    return fade_edges(normalise(v, 0.35), 0.001)


def make_gather(rng):
    """A walker gathering itself to strike: a short, soft, low growl that swells and stops."""
    seconds = 0.4
    s = tone(lambda t: 92.0 + 30.0 * t / seconds + 5.0 * math.sin(TAU * 23 * t), seconds, "saw")
    breath = lowpass(noise(rng, seconds), 500.0)
    v = lowpass([a + 0.8 * b for a, b in zip(s, breath)], 700.0)
    return fade_edges(normalise(mul(v, envelope(len(v), 0.22, 0.12)), 0.35))


CLIPS = [
    ("bgm", make_bgm), ("win", make_win), ("screech", make_screech), ("spring", make_spring),
    ("wolf", make_wolf), ("bee", make_bee), ("ballon", make_ballon), ("gas", make_gas),
    ("boom", make_boom), ("axe", make_axe), ("shot", make_shot), ("boomerang", make_boomerang),
    ("wind", make_wind), ("impact", make_impact), ("draw", make_draw), ("tap", make_tap),
    ("star", make_star), ("blocked", make_blocked), ("aim", make_aim),
    ("gather", make_gather),
]


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    root = Path(__file__).resolve().parent.parent
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets" / "Resources" / "Sound"
    out.mkdir(parents=True, exist_ok=True)
    for name, make in CLIPS:
        # One generator per clip: changing one clip leaves the others' bytes alone.
        rng = random.Random(f"inkguard-{name}")
        samples = make(rng)
        write_wav(out / f"{name}.wav", samples)
        print(f"{name}.wav {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
