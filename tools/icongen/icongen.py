#!/usr/bin/env python3
"""Writes the window icon of the instrument windows (oscilloscope and
frequency analyser): data/icons/instrument.png, 32 x 32, on the see-through
colour 254, 254, 254, drawn with the bar pictures' canvas (tools/bargen) so
it matches their pictograms.

    python3 tools/icongen/icongen.py            # writes the icon
    python3 tools/icongen/icongen.py --check    # fails if the icon is stale
"""

import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ICON = os.path.join(ROOT, "data", "icons", "instrument.png")


def load_bargen():
    path = os.path.join(ROOT, "tools", "bargen", "bargen.py")
    spec = importlib.util.spec_from_file_location("bargen", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def draw_instrument(bg):
    cv = bg.Canvas(32, 32)
    g = bg.Grid(cv)
    # The face with its bezel, a screen with a graticule, a trace and a
    # response curve, and a column of knobs.
    g.rect(1, 5, 30, 27, bg.INK, (150, 160, 160))
    g.rect(3, 7, 21, 25, bg.INK, (0, 0, 64))
    for x in (7.5, 12, 16.5):
        g.line((x, 8), (x, 24), c=(0, 92, 127))
    for y in (11.5, 16, 20.5):
        g.line((4, y), (20, y), c=(0, 92, 127))
    g.line(*[(4 + i, 16 - 6 * math.sin(i * math.pi / 8.0)) for i in range(17)], c=bg.TRACE)
    g.line((4, 22), (10, 22), (14, 19), (20, 10), c=bg.YELLOW)
    for y in (10, 16, 22):
        g.circle(25.5, y, 2, bg.INK, (208, 208, 208))
    return cv.png()


def main():
    data = draw_instrument(load_bargen())
    if "--check" in sys.argv:
        try:
            with open(ICON, "rb") as f:
                current = f.read() == data
        except OSError:
            current = False
        if not current:
            print("%s is stale" % ICON)
            return 1
        return 0
    os.makedirs(os.path.dirname(ICON), exist_ok=True)
    with open(ICON, "wb") as f:
        f.write(data)
    print("wrote %s" % ICON)
    return 0


if __name__ == "__main__":
    sys.exit(main())
