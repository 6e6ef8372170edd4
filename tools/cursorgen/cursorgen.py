#!/usr/bin/env python3
"""Writes the schematic window's zoom-mode cursors.

data/cursors/zoom_in.png and zoom_out.png: 32 x 32 RGBA pictures of a
magnifier, a black ring with a white glass and a "+" or a minus in it, the
handle to the lower right, all edged in white so the cursor shows on dark
backgrounds.  The window puts the hot spot at the lens centre (12, 12).

    python3 tools/cursorgen/cursorgen.py            # writes both pictures
    python3 tools/cursorgen/cursorgen.py --check    # fails if one is stale
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CURSORS = os.path.join(ROOT, "data", "cursors")

SIZE = 32
CENTRE = 12
RADIUS = 8.0
CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)


def png(pixels):
    """An RGBA PNG of rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    head = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def ink(x, y, plus):
    """True where the magnifier is black."""
    d = math.hypot(x - CENTRE, y - CENTRE)
    if RADIUS - 1.5 <= d <= RADIUS + 0.5:
        return True
    # The handle: a thick stroke from the ring to the corner.
    if 18 <= x <= 29 and 18 <= y <= 29 and abs(x - y) <= 1.5:
        return True
    # The sign inside the glass.
    if y == CENTRE and abs(x - CENTRE) <= 4:
        return True
    if plus and x == CENTRE and abs(y - CENTRE) <= 4:
        return True
    return False


def picture(plus):
    black = [[ink(x, y, plus) for x in range(SIZE)] for y in range(SIZE)]
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if black[y][x]:
                row.append(BLACK)
            elif math.hypot(x - CENTRE, y - CENTRE) < RADIUS - 1.5:
                row.append(WHITE)  # the glass
            elif any(black[j][i] for j in range(max(0, y - 1), min(SIZE, y + 2))
                     for i in range(max(0, x - 1), min(SIZE, x + 2))):
                row.append(WHITE)  # the edge
            else:
                row.append(CLEAR)
        rows.append(row)
    return png(rows)


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    os.makedirs(CURSORS, exist_ok=True)
    for name, plus in (("zoom_in.png", True), ("zoom_out.png", False)):
        path = os.path.join(CURSORS, name)
        data = picture(plus)
        if check:
            with open(path, "rb") as f:
                if f.read() != data:
                    stale.append(name)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        print("stale cursor pictures: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
