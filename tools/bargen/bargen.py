#!/usr/bin/env python3
"""Writes the button pictures of the tool bar, the parts bar and the palettes.

Each picture is a PNG named by its picture id, in data/bitmaps/large (32 x 32,
the "return the tool" picture 2253 48 x 32) and data/bitmaps/small (20 x 20,
24402 30 x 20), drawn on the see-through colour 254, 254, 254.  Part buttons
are drawn from the shipped symbol file data/symbol.txt, so they always show
the symbols the schematic draws; tool and file buttons are simple pictograms.

    python3 tools/bargen/bargen.py            # writes every picture
    python3 tools/bargen/bargen.py --check    # fails if a picture is stale

To add pictures (other windows' buttons), put a module pictures_<name>.py
beside this file with a function register_pictures(bargen) that calls
bargen.register(folder under data/bitmaps, picture id, (width, height),
draw): draw(canvas) paints on a Canvas (bargen.pictogram wraps a function
drawing on a 32 x 32 design Grid; bargen.symbol_picture(kind) draws a part
symbol).  Every such module is part of each run and of --check.
"""

import glob
import importlib.util
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
BITMAPS = os.path.join(ROOT, "data", "bitmaps")

BACKGROUND = (254, 254, 254)
INK = (0, 0, 0)
BLUE = (0, 0, 160)
RED = (200, 0, 0)
GREEN = (0, 128, 0)
GREY = (128, 128, 128)
SCREEN = (0, 64, 64)
TRACE = (0, 255, 0)
PAPER = (255, 255, 255)
YELLOW = (255, 220, 0)


# ---------------------------------------------------------------------------
# A small raster canvas (no anti-aliasing: the button face shows through only
# where the background colour is exact).


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[BACKGROUND] * w for _ in range(h)]

    def dot(self, x, y, c=INK):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c=INK):
        x0, y0, x1, y1 = (int(round(v)) for v in (x0, y0, x1, y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polyline(self, pts, c=INK):
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            self.line(x0, y0, x1, y1, c)

    def polygon(self, pts, c=INK, outline=None):
        """Filled polygon (even-odd, pixel centres), then its outline."""
        ys = [p[1] for p in pts]
        for y in range(max(0, int(math.floor(min(ys)))), min(self.h, int(math.ceil(max(ys))) + 1)):
            yc = y + 0.0
            xs = []
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b + 0.5)) + 1):
                    self.dot(x, y, c)
        self.polyline(list(pts) + [pts[0]], outline or c)

    def rect(self, l, t, r, b, c=INK, fill=None):
        if fill is not None:
            for y in range(int(t), int(b) + 1):
                for x in range(int(l), int(r) + 1):
                    self.dot(x, y, fill)
        self.polyline([(l, t), (r, t), (r, b), (l, b), (l, t)], c)

    def circle(self, cx, cy, r, c=INK, fill=None, n=32):
        pts = [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n))
               for i in range(n)]
        if fill is not None:
            self.polygon(pts, fill, c)
        else:
            self.polyline(pts + [pts[0]], c)

    def png(self):
        raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class Grid:
    """Drawing on a design grid of `unit` x `unit` cells scaled onto a canvas,
    so one pictogram serves the 32-pixel and the 20-pixel set."""

    def __init__(self, canvas, unit=32.0):
        self.cv = canvas
        self.s = min(canvas.w, canvas.h) / unit
        self.ox = (canvas.w - unit * self.s) / 2.0

    def p(self, x, y):
        return (self.ox + x * self.s, y * self.s)

    def line(self, *pts, c=INK):
        self.cv.polyline([self.p(*q) for q in pts], c)

    def fill(self, *pts, c=INK, outline=None):
        self.cv.polygon([self.p(*q) for q in pts], c, outline)

    def rect(self, l, t, r, b, c=INK, fill=None):
        (x0, y0), (x1, y1) = self.p(l, t), self.p(r, b)
        self.cv.rect(round(x0), round(y0), round(x1), round(y1), c, fill)

    def circle(self, cx, cy, r, c=INK, fill=None):
        x, y = self.p(cx, cy)
        self.cv.circle(x, y, r * self.s, c, fill)


# ---------------------------------------------------------------------------
# The symbol file as the program reads it.


def read_symbol_file(path):
    """{kind: [variant strokes]}; a stroke is ('L', pts), ('F', pts) or
    ('A', (cx, cy, r)) for the full circle of an arc header."""
    with open(path, "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    symbols = {}
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.startswith("<< ") or line.startswith("<< END"):
            continue
        label = line[3:-3]
        body = []
        while i < len(lines) and lines[i] != "< pins >":
            body += [int(t) for t in lines[i].split()]
            i += 1
        n = body[0]
        counts = body[1:1 + n]
        nvar = body[1 + n]
        nums = body[2 + n:]
        strokes_spec = []
        k = 0
        while k < len(counts):
            if counts[k] == 0:
                strokes_spec.append(("F", counts[k + 1]))
                k += 2
            else:
                strokes_spec.append(("P" if counts[k] == 1 else "L", counts[k]))
                k += 1
        per_variant = sum(c for _, c in strokes_spec) * 2
        variants = []
        for v in range(nvar):
            flat = nums[v * per_variant:(v + 1) * per_variant]
            pts = list(zip(flat[0::2], flat[1::2]))
            strokes, at = [], 0
            for si, (kind, c) in enumerate(strokes_spec):
                seg = pts[at:at + c]
                at += c
                if si == 0 and kind == "L" and c > 5 and seg[0] == (1, 1) and seg[1] == (1, 1):
                    r = abs(seg[2][0])
                    strokes.append(("A", (0, 0, r)))
                elif kind != "P":
                    strokes.append((kind, seg))
            variants.append(strokes)
        head = label.split()[0]
        if head.isdigit():
            symbols[int(head)] = variants
    return symbols


def symbol_bounds(strokes):
    xs, ys = [], []
    for kind, data in strokes:
        if kind == "A":
            cx, cy, r = data
            xs += [cx - r, cx + r]
            ys += [cy - r, cy + r]
        else:
            xs += [p[0] for p in data]
            ys += [p[1] for p in data]
    return min(xs), min(ys), max(xs), max(ys)


def draw_symbol(cv, strokes, pad, colour=INK):
    l, t, r, b = symbol_bounds(strokes)
    bw, bh = max(r - l, 1), max(b - t, 1)
    s = min((cv.w - 1 - 2 * pad) / bw, (cv.h - 1 - 2 * pad) / bh)
    ox = (cv.w - 1 - bw * s) / 2.0 - l * s
    oy = (cv.h - 1 - bh * s) / 2.0 - t * s

    def tr(p):
        return (ox + p[0] * s, oy + p[1] * s)

    for kind, data in strokes:
        if kind == "A":
            cx, cy, rr = data
            x, y = tr((cx, cy))
            cv.circle(x, y, rr * s, colour)
        elif kind == "F":
            if len(set(data)) > 2:  # degenerate fills only hide step marks
                cv.polygon([tr(p) for p in data], colour)
        else:
            cv.polyline([tr(p) for p in data], colour)


# ---------------------------------------------------------------------------
# Registry of pictures.

PICTURES = {}  # (folder, id) -> (width, height, draw(canvas))


def register(folder, picture_id, size, draw):
    PICTURES[(folder, picture_id)] = (size[0], size[1], draw)


def symbol_picture(kind, variant=0, colour=INK):
    def draw(cv):
        strokes = SYMBOLS[kind][variant]
        draw_symbol(cv, strokes, 2 if cv.h >= 32 else 1, colour)
    return draw


# ---------------------------------------------------------------------------
# Pictograms (design grid 32 x 32).


def new_file(g):
    g.fill((7, 3), (20, 3), (25, 8), (25, 29), (7, 29), c=PAPER, outline=INK)
    g.line((20, 3), (20, 8), (25, 8))


def open_file(g):
    g.fill((3, 9), (11, 9), (13, 12), (26, 12), (26, 27), (3, 27), c=YELLOW, outline=INK)
    g.fill((6, 16), (30, 16), (26, 27), (3, 27), c=(255, 240, 150), outline=INK)


def save_file(g):
    g.rect(5, 5, 27, 27, INK, (0, 0, 128))
    g.rect(10, 5, 22, 13, INK, PAPER)
    g.rect(9, 18, 23, 27, INK, GREY)
    g.rect(18, 6, 20, 11, INK, INK)


def signal_generator(g):
    g.rect(3, 6, 29, 26, INK, (220, 220, 220))
    g.rect(6, 9, 20, 20, INK, SCREEN)
    g.line(*[(7 + i, 14.5 - 4 * math.sin(i * math.pi / 6.5)) for i in range(13)], c=TRACE)
    g.circle(24.5, 12, 2.5, INK, GREY)
    g.circle(24.5, 20, 2.5, INK, GREY)


def dc_supply(g):
    g.rect(3, 6, 29, 26, INK, (220, 220, 220))
    g.rect(6, 9, 18, 15, INK, SCREEN)
    g.line((8, 12), (16, 12), c=TRACE)
    g.circle(12, 21, 2.5, INK, RED)
    g.circle(23, 21, 2.5, INK, INK)
    g.line((21, 10), (25, 10), c=RED)
    g.line((23, 8), (23, 12), c=RED)


def oscilloscope(g):
    g.rect(2, 5, 30, 27, INK, (200, 200, 200))
    g.rect(4, 7, 22, 25, INK, SCREEN)
    g.line((4, 16), (22, 16), c=(0, 128, 128))
    g.line((13, 7), (13, 25), c=(0, 128, 128))
    g.line(*[(5 + i, 16 - 6 * math.sin(i * math.pi / 8.0)) for i in range(17)], c=TRACE)
    for y in (10, 16, 22):
        g.circle(26, y, 1.5, INK, GREY)


def analyser(g):
    g.rect(2, 5, 30, 27, INK, (200, 200, 200))
    g.rect(4, 7, 22, 25, INK, SCREEN)
    g.line((5, 11), (11, 11), (14, 13), (17, 18), (21, 23), c=TRACE)
    g.line((5, 21), (12, 21), (15, 17), (21, 14), c=YELLOW)
    for y in (10, 16, 22):
        g.circle(26, y, 1.5, INK, GREY)


def tester(g):
    g.rect(6, 3, 26, 29, INK, YELLOW)
    g.rect(9, 6, 23, 13, INK, (200, 220, 200))
    for x in (11, 16):  # two digits "8"
        g.line((x, 7), (x + 3, 7), (x + 3, 12), (x, 12), (x, 7), c=INK)
        g.line((x, 9.5), (x + 3, 9.5), c=INK)
    g.circle(16, 21, 4.5, INK, GREY)
    g.line((16, 21), (18.5, 18), c=INK)


def wire_tool(g):
    g.line((3, 26), (12, 26), (12, 8), (29, 8), c=BLUE)
    g.circle(3, 26, 1.5, BLUE, BLUE)
    g.circle(29, 8, 1.5, BLUE, BLUE)


def junction_tool(g):
    g.line((3, 20), (29, 20), c=BLUE)
    g.line((16, 20), (16, 30), c=BLUE)
    g.circle(16, 20, 2.5, BLUE, BLUE)
    # the soldering iron
    g.fill((19, 14), (28, 3), (31, 6), (21, 16), c=(180, 120, 60), outline=INK)
    g.line((19, 14), (17, 18), (21, 16), c=INK)


def delete_tool(g):
    g.line((4, 16), (28, 16), c=BLUE)
    g.line((7, 6), (25, 26), c=RED)
    g.line((8, 6), (26, 26), c=RED)
    g.line((25, 6), (7, 26), c=RED)
    g.line((26, 6), (8, 26), c=RED)


def move_tool(g):
    g.line((16, 4), (16, 28))
    g.line((4, 16), (28, 16))
    g.fill((16, 2), (12, 7), (20, 7))
    g.fill((16, 30), (12, 25), (20, 25))
    g.fill((2, 16), (7, 12), (7, 20))
    g.fill((30, 16), (25, 12), (25, 20))


def settings_tool(g):
    g.rect(4, 6, 28, 26, INK, PAPER)
    g.rect(4, 6, 28, 10, INK, BLUE)
    for y in (14, 19):
        g.line((8, y), (24, y), c=GREY)
    g.rect(10, 12, 13, 16, INK, RED)
    g.rect(18, 17, 21, 21, INK, RED)


def parts_bar(g, shown):
    g.rect(3, 5, 29, 27, INK, (230, 230, 230))
    if shown:
        g.rect(3, 5, 29, 10, INK, BLUE)
    g.line((6, 17), (10, 17), (11, 15), (13, 19), (15, 15), (17, 19), (19, 15), (21, 19), (22, 17),
           (26, 17), c=INK)
    g.line((13, 23), (13, 25), c=INK)
    g.line((9, 23), (17, 23), c=INK)


def printer(g):
    g.rect(9, 3, 23, 12, INK, PAPER)
    g.rect(3, 12, 29, 23, INK, (200, 200, 200))
    g.rect(9, 19, 23, 29, INK, PAPER)
    g.line((11, 23), (21, 23), c=GREY)
    g.line((11, 26), (21, 26), c=GREY)
    g.circle(25, 15, 1, GREEN, GREEN)


def preview(g):
    g.fill((4, 3), (17, 3), (22, 8), (22, 29), (4, 29), c=PAPER, outline=INK)
    for y in (9, 13, 17):
        g.line((7, y), (15, y), c=GREY)
    g.circle(20, 19, 6, INK, (210, 240, 255))
    g.line((24.5, 23.5), (30, 29), c=INK)
    g.line((25.5, 23.5), (30, 28), c=INK)


def help_button(g):
    g.circle(16, 16, 13, BLUE, (255, 255, 210))
    g.line((11, 11), (12, 8), (15, 6.5), (19, 7), (21, 10), (20, 13), (16, 16), (16, 20), c=BLUE)
    g.line((17, 16), (17, 20), c=BLUE)
    g.rect(15, 23, 17, 25, BLUE, BLUE)


def return_tool(g):
    # the hand: an arrow cursor back over the tool box, on a 48 x 32 grid
    g.fill((6, 4), (6, 24), (11, 19), (15, 27), (18, 26), (14, 18), (21, 18), c=PAPER, outline=INK)
    g.rect(26, 18, 44, 28, INK, (180, 120, 60))
    g.line((26, 22), (44, 22), c=INK)
    g.line((34, 14), (34, 6), (24, 6), c=BLUE)
    g.fill((34, 16), (31, 12), (37, 12), c=BLUE)


def pictogram(draw, unit=32.0):
    def fn(cv):
        draw(Grid(cv, unit))
    return fn


def wide_pictogram(draw):
    """Drawn on a 48 x 32 grid: 48 x 32 and 30 x 20 pictures."""
    def fn(cv):
        g = Grid(cv, 32.0)
        g.ox = 0.0
        draw(g)
    return fn


# Command -> part kind of the part buttons.
PART_COMMANDS = {
    801: 41, 802: 40, 341: 44, 391: 56, 392: 57, 393: 58, 394: 59, 395: 60, 396: 61, 397: 62,
    351: 46, 352: 47, 353: 48, 354: 39, 401: 66, 822: 38, 823: 30, 831: 36, 832: 37, 382: 49,
    383: 50, 385: 51, 386: 52, 387: 53, 388: 54, 426: 90, 427: 91, 428: 92, 845: 45, 835: 31,
    390: 55, 866: 32, 837: 33, 841: 34, 842: 42, 843: 43, 844: 35,
}
# Command -> picture of the large set (the small set uses the command id).
LARGE_IDS = {
    24331: 2245, 24332: 2244, 24333: 2242, 801: 2203, 802: 2204, 803: 2205, 804: 2206, 806: 2208,
    811: 2209, 812: 2210, 813: 2211, 814: 2212, 815: 2213, 24337: 2241, 24340: 2240, 2001: 2239,
    24402: 2253, 341: 2226, 391: 1196, 392: 1197, 393: 1198, 394: 1199, 395: 1195, 396: 1194,
    397: 1192, 351: 2228, 352: 2229, 353: 2230, 354: 2231, 401: 1189, 822: 2214, 823: 2215,
    831: 2216, 832: 2217, 382: 2234, 383: 2235, 385: 2237, 386: 2238, 387: 2250, 388: 2251,
    426: 1165, 427: 1164, 428: 1163, 845: 2225, 835: 2218, 390: 2200, 866: 2219, 837: 2220,
    841: 2221, 842: 2222, 843: 2223, 844: 2224,
}
PICTOGRAMS = {
    24331: new_file, 24332: open_file, 24333: save_file, 803: oscilloscope, 804: analyser,
    806: tester, 811: wire_tool, 812: junction_tool, 813: delete_tool, 814: move_tool,
    815: settings_tool, 24337: printer, 24340: preview, 2001: help_button,
}
# The signal generator and the DC supply are instruments on the tool bar:
# their front panels rather than their symbols.
PICTOGRAMS[801] = signal_generator
PICTOGRAMS[802] = dc_supply


def register_bar_pictures():
    for command, large_id in LARGE_IDS.items():
        if command == 24402:
            register("large", large_id, (48, 32), wide_pictogram(return_tool))
            register("small", command, (30, 20), wide_pictogram(return_tool))
            continue
        if command in PICTOGRAMS:
            draw = pictogram(PICTOGRAMS[command])
        else:
            draw = symbol_picture(PART_COMMANDS[command])
        register("large", large_id, (32, 32), draw)
        register("small", command, (20, 20), draw)
    # The tool bar's parts-bar button: its own picture while the parts bar
    # is hidden, the alternate one while it is shown.
    register("large", 2248, (32, 32), pictogram(lambda g: parts_bar(g, False)))
    register("large", 2249, (32, 32), pictogram(lambda g: parts_bar(g, True)))
    register("small", 2117, (20, 20), pictogram(lambda g: parts_bar(g, False)))
    register("small", 2118, (20, 20), pictogram(lambda g: parts_bar(g, True)))


SYMBOLS = read_symbol_file(os.path.join(ROOT, "data", "symbol.txt"))
register_bar_pictures()


def register_extensions():
    """The pictures of the modules pictures_*.py beside this file."""
    this = sys.modules[__name__]
    for path in sorted(glob.glob(os.path.join(HERE, "pictures_*.py"))):
        spec = importlib.util.spec_from_file_location(os.path.basename(path)[:-3], path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        module.register_pictures(this)


def render(key):
    w, h, draw = PICTURES[key]
    cv = Canvas(w, h)
    draw(cv)
    return cv.png()


def main():
    register_extensions()
    check = "--check" in sys.argv
    stale = 0
    for (folder, picture_id) in sorted(PICTURES):
        data = render((folder, picture_id))
        path = os.path.join(BITMAPS, folder, "%d.png" % picture_id)
        if check:
            try:
                with open(path, "rb") as f:
                    current = f.read() == data
            except OSError:
                current = False
            if not current:
                print("%s is stale" % path)
                stale += 1
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    if not check:
        print("wrote %d pictures below %s" % (len(PICTURES), BITMAPS))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
