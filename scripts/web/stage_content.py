#!/usr/bin/env python3
"""Stages what the browser game packs beside itself, made small for the download:

- the content folder (assets/Resources) with every WAV sound encoded as Ogg Vorbis (oggenc);
- the two fonts cut down (pyftsubset) to the characters the game can show: every character of
  the content's texts and of the program's own string literals, and printable ASCII (numbers
  and names are formatted at run time). The CJK font keeps only the CJK characters; it is left
  out when there are none, and the text drawing then never asks for it.

    stage_content.py ASSETS_DIR SOURCE_DIR OUT_DIR

Writes OUT_DIR/Resources/..., OUT_DIR/fonts/... (under their paths below /usr/share/fonts/truetype) and OUT_DIR/stamp (the list of what it wrote).
A tool that is missing or fails stops the build with its name and the file it was given.
"""

import json
import os
import re
import shutil
import subprocess
import sys

LATIN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
FONT_ROOT = "/usr/share/fonts/truetype"
# The text drawing's own rule for a CJK string (engine/sdl/src/TextCache.cpp): any code point
# from U+2E80 up.
CJK_FROM = 0x2E80
SOURCE_DIRS = ("app", "engine", "game", "host", "sdk")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def fail(message):
    sys.exit("stage_content: " + message)


def run(tool, *args):
    if shutil.which(tool) is None:
        fail(f"{tool} is not installed (scripts/install-deps.sh --web installs it)")
    done = subprocess.run([tool, *args], capture_output=True, text=True)
    if done.returncode != 0:
        fail(f"{tool} {' '.join(args)} failed:\n{done.stderr.strip()}")


def json_texts(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from json_texts(v)
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_texts(v)


def shown_characters(resources, source_root):
    """Every character the game could put on screen."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for root, _, files in os.walk(resources):
        for name in files:
            if not name.endswith(".json"):
                continue
            path = os.path.join(root, name)
            try:
                with open(path, encoding="utf-8") as f:
                    value = json.load(f)
            except (OSError, ValueError) as e:
                fail(f"{path}: cannot be read as JSON: {e}")
            for text in json_texts(value):
                chars.update(text)
    for top in SOURCE_DIRS:
        for root, _, files in os.walk(os.path.join(source_root, top)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(root, name), encoding="utf-8") as f:
                        for m in LITERAL.finditer(f.read()):
                            chars.update(m.group(1))
    return {c for c in chars if c >= " " and c != "\x7f"}


def subset(font, chars, out, font_number=0):
    codes = ",".join(f"U+{ord(c):04X}" for c in sorted(chars))
    run("pyftsubset", font, f"--unicodes={codes}", f"--output-file={out}", f"--font-number={font_number}",
        "--layout-features=*", "--no-hinting", "--desubroutinize")


def stage_resources(resources, out):
    written = []
    for root, _, files in os.walk(resources):
        rel = os.path.relpath(root, resources)
        target = os.path.normpath(os.path.join(out, rel))
        os.makedirs(target, exist_ok=True)
        for name in sorted(files):
            src = os.path.join(root, name)
            if name.endswith(".wav"):
                dst = os.path.join(target, name[:-4] + ".ogg")
                # Quality 2 (about 64 kbit/s at 22 kHz mono): the game's sounds are short tones.
                run("oggenc", "--quiet", "-q", "2", "-o", dst, src)
            else:
                dst = os.path.join(target, name)
                shutil.copyfile(src, dst)
            written.append(os.path.relpath(dst, out))
    return written


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    assets, source_root, out = (os.path.abspath(a) for a in sys.argv[1:])
    resources = os.path.join(assets, "Resources")
    if not os.path.isdir(resources):
        fail(f"{resources} is not a folder")
    for font in (LATIN_FONT, CJK_FONT):
        if not os.path.isfile(font):
            fail(f"{font} is missing (scripts/install-deps.sh installs the fonts)")
    shutil.rmtree(out, ignore_errors=True)
    written = stage_resources(resources, os.path.join(out, "Resources"))
    chars = shown_characters(resources, source_root)
    cjk = {c for c in chars if ord(c) >= CJK_FROM}
    # Packed at the fonts' own paths, which the text drawing opens.
    fonts = [(LATIN_FONT, chars - cjk)] + ([(CJK_FONT, cjk)] if cjk else [])
    for font, wanted in fonts:
        rel = os.path.join("fonts", os.path.relpath(font, FONT_ROOT))
        os.makedirs(os.path.dirname(os.path.join(out, rel)), exist_ok=True)
        subset(font, wanted, os.path.join(out, rel))
        written.append(rel)
    with open(os.path.join(out, "stamp"), "w", encoding="utf-8") as f:
        f.write("\n".join(sorted(written)) + "\n")
    print(f"stage_content: {len(written)} files, {len(chars - cjk)} Latin and {len(cjk)} CJK characters",
          file=sys.stderr)


if __name__ == "__main__":
    main()
