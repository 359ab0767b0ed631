#!/usr/bin/env python3
"""Checks that the programs use Box2D as it is packaged: none of them defines a symbol of Box2D's
own (b2...), which would take the library's place wherever the dynamic linker lets it, and
silently not under -Bsymbolic, hidden visibility or static linking.

usage: check_box2d_untouched.py PROGRAM...     (exit status 1 and one line a fault when there are faults)
"""

import subprocess
import sys


def defined_box2d_names(program):
    out = subprocess.run(["nm", "-C", "--defined-only", program], check=True, capture_output=True,
                         text=True).stdout
    names = []
    for line in out.splitlines():
        parts = line.split(" ", 2)
        # Strong code only: Box2D's inline functions come as weak copies (W), and its data by copy
        # relocation (B), in any program that uses its headers.
        if len(parts) == 3 and parts[1] in "Tt" and parts[2].startswith("b2"):
            names.append(parts[2])
    return sorted(set(names))


def main(programs):
    faults = [f"{p} defines Box2D's {name}" for p in programs for name in defined_box2d_names(p)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__.strip().split("usage:")[1].strip())
        sys.exit(2)
    sys.exit(main(sys.argv[1:]))
