#!/usr/bin/env python3
"""Lays out the web game as it is served, in BUILD_DIR/site and nothing else there:

- the script, wasm and data named by their content (index.<hash>.js ...), so that a browser
  may keep them for good; the page told those names;
- the page, the manifest, the icons, the favicon and the offline worker (named by the build);
- beside every file that compresses, its gzip (.gz) and brotli (.br) forms, which the server
  sends to browsers that take them.

    deploy.py BUILD_DIR [WEB_DIR]       (WEB_DIR: app/web of the source tree)

Prints one line per served file: its name, its size, and its gzip and brotli sizes.
"""

import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

BUILT = ("index.js", "index.wasm", "index.data")
# Served at the top, where browsers look for them: (name, its source below WEB_DIR).
PAGE_FILES = (("manifest.webmanifest", "manifest.webmanifest"), ("favicon.ico", "icons/favicon.ico"))
COMPRESSED_ALREADY = (".png", ".ico")


def fail(message):
    sys.exit("deploy: " + message)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError as e:
        fail(f"{path}: {e.strerror} (run make web)")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def hashed_name(name, data):
    stem, ext = os.path.splitext(name)
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}{ext}"


def compress(site, rel):
    """Writes rel.gz and rel.br beside rel; returns their sizes (None where not made)."""
    path = os.path.join(site, rel)
    if rel.endswith(COMPRESSED_ALREADY):
        return None, None
    data = read(path)
    gz = gzip.compress(data, compresslevel=9, mtime=0)
    write(path + ".gz", gz)
    br_size = None
    if shutil.which("brotli"):
        subprocess.run(["brotli", "--force", "--best", "--output=" + path + ".br", path], check=True)
        br_size = os.path.getsize(path + ".br")
    return len(gz), br_size


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    web = os.path.abspath(sys.argv[2] if len(sys.argv) == 3 else
                          os.path.join(os.path.dirname(__file__), "..", "..", "app", "web"))
    site = os.path.join(build, "site")
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(site)

    names = {}
    for name in BUILT:
        data = read(os.path.join(build, name))
        names[name] = hashed_name(name, data)
        write(os.path.join(site, names[name]), data)

    page = read(os.path.join(build, "index.html")).decode("utf-8")
    marker = "/*INKGUARD_FILES*/{}"
    script = 'src="index.js"'
    if marker not in page or script not in page:
        fail(f"{build}/index.html was not made from app/web/shell.html")
    table = {k: v for k, v in names.items() if k != "index.js"}
    page = page.replace(marker, json.dumps(table, sort_keys=True)).replace(script, f'src="{names["index.js"]}"')
    write(os.path.join(site, "index.html"), page.encode("utf-8"))

    served = ["index.html"] + sorted(names.values())
    for name, source in PAGE_FILES:
        write(os.path.join(site, name), read(os.path.join(web, source)))
        served.append(name)
    for name in sorted(os.listdir(os.path.join(web, "icons"))):
        if name.endswith(".png"):
            write(os.path.join(site, "icons", name), read(os.path.join(web, "icons", name)))
            served.append("icons/" + name)

    # The worker's build name covers every file it stores, so any change makes a new worker.
    build_id = hashlib.sha256(b"".join(read(os.path.join(site, n)) for n in served)).hexdigest()[:12]
    worker = read(os.path.join(web, "sw.js")).decode("utf-8")
    stored = ["./"] + [n for n in served if n != "index.html"]
    worker = worker.replace("'__INKGUARD_BUILD__'", json.dumps(build_id)).replace(
        "__INKGUARD_FILES__", json.dumps(stored))
    write(os.path.join(site, "sw.js"), worker.encode("utf-8"))
    served.append("sw.js")

    for rel in served:
        size = os.path.getsize(os.path.join(site, rel))
        gz, br = compress(site, rel)
        extra = "" if gz is None else f"  gzip {gz}" + ("" if br is None else f"  brotli {br}")
        print(f"{rel}  {size}{extra}")


if __name__ == "__main__":
    main()
