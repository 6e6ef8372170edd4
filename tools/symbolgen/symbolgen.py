#!/usr/bin/env python3
"""Writes the part symbol files data/symbol.txt and data/symbolJ.txt.

The symbols are model data: the terminal points drawn here decide every net,
so they are authored as code that can be reviewed and regenerated instead of
as hand-edited number lists.  Run from anywhere:

    python3 tools/symbolgen/symbolgen.py            # writes both files
    python3 tools/symbolgen/symbolgen.py --check     # fails if they are stale

Sheet units, y downwards, 1 unit = 1 pixel at 100 % zoom; the part's
reference point is (0, 0).  A symbol is a list of variants; every variant of
one symbol must have the same stroke structure (the file stores one list of
stroke counts per symbol), so `unify` pads shorter variants with strokes that
retrace lines already drawn.

Stroke language of the file (what the program reads):
  count c > 0        polyline through the next c points
  count 0, then n    filled polygon through the next n points
  count 1            pivot: the strokes after it, up to the next filled
                     polygon or pivot, form a glyph that stays upright when
                     the part is turned or mirrored
  first stroke starting (1,1),(1,1) with count > 5: arc header (box corners,
                     start, end); only full circles around (0, 0) are used,
                     because arcs are not turned with the part.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

MAX_STROKE_POINTS = 300
MAX_PINS = 10


# ---------------------------------------------------------------------------
# Tiny stroke font for glyphs (polarity marks, block functions, pin names).
# Each character sits in a 4 x 6 cell with its top-left corner at (0, 0).
FONT = {
    "+": [[(0, 3), (4, 3)], [(2, 1), (2, 5)]],
    "-": [[(0, 3), (4, 3)]],
    "x": [[(0, 1), (4, 5)], [(0, 5), (4, 1)]],
    "/": [[(0, 6), (4, 0)]],
    "=": [[(0, 2), (4, 2)], [(0, 4), (4, 4)]],
    ">": [[(0, 1), (4, 3), (0, 5)]],
    "^": [[(0, 3), (2, 1), (4, 3)]],
    "1": [[(1, 1), (2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "&": [[(4, 6), (1, 2), (1, 1), (2, 0), (3, 1), (3, 2), (0, 4), (0, 5), (1, 6), (2, 6), (4, 4)]],
    "D": [[(0, 0), (0, 6), (2, 6), (4, 4), (4, 2), (2, 0), (0, 0)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "Q": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)], [(2, 4), (4, 6)]],
    "J": [[(4, 0), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3), (2, 3)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "d": [[(4, 0), (4, 6), (1, 6), (0, 5), (0, 4), (1, 3), (4, 3)]],
    "t": [[(2, 0), (2, 5), (3, 6), (4, 6)], [(0, 2), (4, 2)]],
    "y": [[(0, 2), (2, 5)], [(4, 2), (1, 8)]],
    "I": [[(3, 0), (2, 0), (2, 6), (1, 6)]],  # integral sign
    "%": [[(0, 3), (4, 3)], [(2, 1), (2, 1)], [(2, 5), (2, 5)]],  # division sign
    "~": [[(0, 4), (1, 2), (2, 2), (3, 4), (4, 4), (5, 2)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "g": [[(0, 0), (4, 2), (0, 4)], [(0, 6), (4, 6)]],  # greater or equal
}
# the division sign's dots are one unit long so that they show at any zoom
FONT["%"] = [[(0, 3), (4, 3)], [(2, 1), (2, 2)], [(2, 4), (2, 5)]]
FONT["I"] = [[(4, 0), (3, 0), (2, 1), (2, 5), (1, 6), (0, 6)]]


def text_strokes(text, cx, cy, scale=1.0, sup=None):
    """Strokes of `text` centred on (cx, cy); `sup` is raised small text."""
    w = 5 * len(text) - 1
    strokes = []
    x0 = cx - w * scale / 2.0
    y0 = cy - 3 * scale
    for i, ch in enumerate(text):
        for s in FONT[ch]:
            strokes.append([(round(x0 + (5 * i + x) * scale), round(y0 + y * scale)) for x, y in s])
    if sup:
        sx = round(x0 + w * scale) + 1
        for i, ch in enumerate(sup):
            for s in FONT[ch]:
                strokes.append([(sx + 4 * i + round(x * 0.6), round(y0 - 2 + y * 0.6)) for x, y in s])
    return strokes


# ---------------------------------------------------------------------------
# One drawing variant of a symbol.


class V:
    def __init__(self):
        self.items = []  # ('A', pts) | ('L', pts) | ('F', pts) | ('G', pivot, [pts...])
        self.pins = []  # (terminal, inner)

    def arc_circle(self, r):
        assert not self.items, "the arc header must be the first stroke"
        self.items.append(("A", [(1, 1), (1, 1), (-r, -r), (r, r), (r, 0), (r, 0)]))
        return self

    def line(self, *pts):
        assert len(pts) >= 2
        self.items.append(("L", [tuple(map(int, p)) for p in pts]))
        return self

    def lines(self, strokes):
        for s in strokes:
            self.line(*s)
        return self

    def fill(self, *pts):
        self.items.append(("F", [tuple(map(int, p)) for p in pts]))
        return self

    def glyph(self, pivot, strokes):
        self.items.append(("G", tuple(int(round(c)) for c in pivot),
                           [[tuple(int(round(c)) for c in p) for p in s] for s in strokes]))
        return self

    def text(self, s, cx, cy, scale=1.0, sup=None):
        return self.glyph((cx, cy), text_strokes(s, cx, cy, scale, sup))

    def pad_lines(self, n):
        """Retraces the last line until the symbol has n plain lines, so that
        differently shaped variants share one stroke structure."""
        while sum(1 for it in self.items if it[0] == "L") < n:
            last = [it for it in self.items if it[0] == "L"][-1]
            self.items.append(("L", list(last[1][-2:])))
        return self

    def pin(self, t, r):
        self.pins.append((tuple(int(round(c)) for c in t), tuple(int(round(c)) for c in r)))
        return self


def circle(cx, cy, r, n=16, a0=0.0, a1=360.0):
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((round(cx + r * math.cos(a)), round(cy - r * math.sin(a))))
    return pts


def rect(l, t, r, b):
    return [(l, t), (r, t), (r, b), (l, b), (l, t)]


# ---------------------------------------------------------------------------
# Flattening and unification of variants into one stroke-count list.


def groups(v):
    """Items as groups: ('A'|'L'|'F', pts) or ('G', pivot, [pts...])."""
    in_glyph = False
    for it in v.items:
        if it[0] == "L":
            assert not in_glyph, "a plain line may not follow a glyph (it would join it)"
        in_glyph = it[0] == "G" or (in_glyph and it[0] != "F")
    return list(v.items)


def unify(name, variants):
    gs = [groups(v) for v in variants]
    ref = max(gs, key=len)
    for gi, g in enumerate(gs):
        for i, it in enumerate(g):
            if it[0] != ref[i][0]:
                raise SystemExit("%s: variant %d item %d is %s, expected %s" % (name, gi, i, it[0], ref[i][0]))
    # pad shorter variants with items that retrace what is drawn already
    for g in gs:
        while len(g) < len(ref):
            want = ref[len(g)][0]
            drawn = [it for it in g if it[0] in ("L", "F")]
            anchor = drawn[-1][1][-1] if drawn else (0, 0)
            if want == "L":
                g.append(("L", [anchor, anchor]))
            elif want == "F":
                g.append(("F", [anchor, anchor, anchor]))
            elif want == "G":
                g.append(("G", anchor, [[anchor, anchor]]))
            else:
                raise SystemExit("%s: cannot pad item type %s" % (name, want))
    # glyphs: pad each to the largest stroke count by repeating its last stroke
    for i, it in enumerate(ref):
        if it[0] == "G":
            n = max(len(g[i][2]) for g in gs)
            for g in gs:
                strokes = list(g[i][2])
                while len(strokes) < n:
                    strokes.append(list(strokes[-1]))
                g[i] = ("G", g[i][1], strokes)
    # flatten into strokes: (type, points)
    flats = []
    for g in gs:
        f = []
        for it in g:
            if it[0] == "G":
                f.append(("P", [it[1]]))
                f += [("L", s) for s in it[2]]
            else:
                f.append((it[0], it[1]))
        flats.append(f)
    types = [st[0] for st in flats[0]]
    counts = [max(len(f[i][1]) for f in flats) for i in range(len(types))]
    for i, c in enumerate(counts):
        if types[i] == "A" and c != 6:
            raise SystemExit("%s: arc header strokes must have 6 points" % name)
        if types[i] == "L" and c < 2:
            raise SystemExit("%s: polyline of one point would read as a pivot" % name)
        if c > MAX_STROKE_POINTS:
            raise SystemExit("%s: stroke of %d points" % (name, c))
    pts_per_variant = []
    for f in flats:
        pts = []
        for i, st in enumerate(f):
            p = list(st[1])
            while len(p) < counts[i]:
                p.append(p[-1])
            pts.extend(p)
        pts_per_variant.append(pts)
    file_counts = []
    for i, c in enumerate(counts):
        if types[i] == "F":
            file_counts += [0, c]
        else:
            file_counts.append(c)
    return file_counts, pts_per_variant


# ---------------------------------------------------------------------------
# Output


def wrap_numbers(nums, indent=""):
    lines, cur = [], indent
    for n in nums:
        assert isinstance(n, int), "non-integer %r in the symbol data" % (n,)
        tok = str(n)
        if len(cur) + len(tok) + 1 > 200:
            lines.append(cur.rstrip())
            cur = indent
        cur += tok + " "
    lines.append(cur.rstrip())
    return lines


def section(label, variants, has_pins=True):
    counts, pts = unify(label, variants)
    out = ["<< %s >>" % label]
    out += wrap_numbers([len(counts)] + counts)
    out.append(str(len(variants)))
    for p in pts:
        out += wrap_numbers([c for xy in p for c in xy], " ")
    out.append("< pins >")
    if not has_pins:
        out.append("0")
    else:
        for v in variants:
            assert 1 <= len(v.pins) <= MAX_PINS, label
            nums = [len(v.pins)]
            nums += [c for t, _ in v.pins for c in t]
            nums += [c for _, r in v.pins for c in r]
            out += wrap_numbers(nums)
    return out


# ---------------------------------------------------------------------------
# Common pieces

def two_pin(v, inner=10):
    """Terminals at (-20, 0) and (20, 0); the step areas of one-click parts
    sit around the inner points (-10, 0) and (10, 0)."""
    return v.pin((-20, 0), (-inner, 0)).pin((20, 0), (inner, 0))


def step_marks(v):
    """One-click step marks: up on the right, down on the left; turning the
    part by a half turn keeps "up" on the right (the hover areas follow)."""
    # inside the 10 x 10 hover squares around the lead inner points (+-10, 0)
    v.fill((9, -1), (15, -1), (12, -5))
    v.fill((-15, 1), (-9, 1), (-12, 5))


def no_step_marks(v):
    v.fill((20, 0), (20, 0), (20, 0))
    v.fill((-20, 0), (-20, 0), (-20, 0))


# --- passive parts ---------------------------------------------------------

def resistor(jis, step):
    v = V()
    v.line((-20, 0), (-10, 0))
    v.line((10, 0), (20, 0))
    if jis:
        v.line(*rect(-10, -4, 10, 4))
    else:
        v.line((-10, 0), (-8, -4), (-5, 4), (-2, -4), (2, 4), (5, -4), (8, 4), (10, 0))
    (step_marks if step else no_step_marks)(v)
    return two_pin(v)


def capacitor(jis, step):
    v = V()
    v.line((-20, 0), (-3, 0))
    v.line((3, 0), (20, 0))
    v.line((-3, -7), (-3, 7))
    v.line((3, -7), (3, 7))
    (step_marks if step else no_step_marks)(v)
    return two_pin(v)


def coil_points(x0, n, w, h, vertical=False, side=-1):
    """n humps of width w from x0 along the axis; side -1 bulges to -y."""
    pts = []
    for k in range(n):
        for i in range(0, 7):
            a = math.pi * i / 6
            x = x0 + k * w + w / 2.0 - (w / 2.0) * math.cos(a)
            y = side * h * math.sin(a)
            pts.append((round(x), round(y)))
    out = []
    for p in pts:
        if not out or out[-1] != p:
            out.append(p)
    if vertical:
        out = [(y, x) for x, y in out]
    return out


def coil(jis, step):
    v = V()
    v.line((-20, 0), (-10, 0))
    v.line((10, 0), (20, 0))
    v.line(*coil_points(-10, 4, 5, 5))
    (step_marks if step else no_step_marks)(v)
    return two_pin(v)


def diode_body(v, filled=False):
    v.line((-20, 0), (-6, 0))  # points 0, 1
    v.line((-6, -6), (-6, 6), (6, 0), (-6, -6))  # points 2-4: the LED lamp corners
    v.line((6, 0), (20, 0))
    v.line((6, -6), (6, 6))
    return v


def diode(jis):
    v = diode_body(V())
    return two_pin(v)


def zener(jis):
    v = V()
    v.line((-20, 0), (-6, 0))
    v.line((-6, -6), (-6, 6), (6, 0), (-6, -6))
    v.line((6, 0), (20, 0))
    v.line((3, -8), (6, -6), (6, 6), (9, 8))
    return two_pin(v)


def arrow(v, x0, y0, x1, y1, head=3):
    """A light arrow from (x0, y0) to (x1, y1) with an open head."""
    dx, dy = x1 - x0, y1 - y0
    d = math.hypot(dx, dy)
    ux, uy = dx / d, dy / d
    bx, by = x1 - ux * head, y1 - uy * head
    px, py = -uy * head * 0.6, ux * head * 0.6
    v.line((x0, y0), (x1, y1))
    v.line((round(bx + px), round(by + py)), (x1, y1), (round(bx - px), round(by - py)))


def led(jis):
    v = diode_body(V())
    if jis:
        # light leaves upwards; the JIS label sits below the part
        arrow(v, 0, -7, 5, -12)
        arrow(v, 4, -4, 9, -9)
    else:
        # light leaves downwards, leaving the label room above
        arrow(v, 0, 7, 5, 12)
        arrow(v, 4, 4, 9, 9)
    return two_pin(v)


def ground(jis):
    v = V()
    v.line((0, 0), (0, 3))
    v.line((-8, 3), (8, 3))
    v.line((-5, 6), (5, 6))
    v.line((-2, 9), (2, 9))
    return v.pin((0, 0), (0, 3))


def dc_supply(jis, current, step):
    v = V()
    if not current:
        v.line((-20, 0), (-3, 0))
        v.line((3, 0), (20, 0))
        v.line((-3, -8), (-3, 8))
        v.line((3, -4), (3, 4))
        v.line((-3, -8), (-3, 8))
        (step_marks if step else no_step_marks)(v)
        v.text("+", -9, -6)
    else:
        v.line((-20, 0), (-8, 0))
        v.line((8, 0), (20, 0))
        v.line(*circle(0, 0, 8, 24))
        v.line((5, 0), (-5, 0))
        v.line((-2, -3), (-5, 0), (-2, 3))
        (step_marks if step else no_step_marks)(v)
        v.glyph((-8, 0), [[(-8, 0), (-8, 0)]])  # no polarity sign: retraces the circle
    return two_pin(v)


def generator(jis, step):
    v = V()
    v.arc_circle(8)
    v.line((-20, 0), (-8, 0))
    v.line((8, 0), (20, 0))
    (step_marks if step else no_step_marks)(v)
    wave = [(round(-5 + i), round(-3 * math.sin(math.pi * (i) / 5.0))) for i in range(0, 11)]
    v.glyph((0, 0), [wave])
    v.text("+", -12, -6)
    return two_pin(v)


def switch(jis, closed):
    v = V()
    v.line((-20, 0), (-12, 0))
    v.line((12, 0), (20, 0))
    v.line(*circle(-10, 0, 2, 12))
    v.line(*circle(10, 0, 2, 12))
    if closed:
        v.line((-9, -2), (10, -2))
    else:
        v.line((-9, -2), (6, -11))
    return two_pin(v)


def variable_resistor(jis, pos, npos=10):
    v = V()
    v.line((-20, 0), (-10, 0))
    v.line((10, 0), (20, 0))
    if jis:
        v.line(*rect(-10, -4, 10, 4))
    else:
        v.line((-10, 0), (-8, -4), (-5, 4), (-2, -4), (2, 4), (5, -4), (8, 4), (10, 0))
    xp = -10 + round(20 * pos / npos)
    v.line((0, 20), (0, 13), (xp, 13), (xp, 6))
    v.fill((xp - 3, 9), (xp + 3, 9), (xp, 5))
    return v.pin((-20, 0), (-10, 0)).pin((20, 0), (10, 0)).pin((0, 20), (0, 13))


# --- semiconductors --------------------------------------------------------

def filled_arrow(v, x0, y0, x1, y1, head=5, half=2.5):
    dx, dy = x1 - x0, y1 - y0
    d = math.hypot(dx, dy)
    ux, uy = dx / d, dy / d
    bx, by = x1 - ux * head, y1 - uy * head
    px, py = -uy * half, ux * half
    v.fill((x1, y1), (round(bx + px), round(by + py)), (round(bx - px), round(by - py)))


def bjt(jis, pnp):
    v = V()
    if jis:
        v.line(*circle(2, 0, 13, 24))
    v.line((-20, 0), (-4, 0))
    v.line((-4, -7), (-4, 7))
    v.line((-4, -3), (10, -10), (10, -20))
    v.line((-4, 3), (10, 10), (10, 20))
    if pnp:
        filled_arrow(v, 10, 10, -3, 4)
    else:
        filled_arrow(v, -4, 3, 10, 10)
    return v.pin((-20, 0), (-4, 0)).pin((10, -20), (10, -10)).pin((10, 20), (10, 10))


def jfet(jis, pchan):
    v = V()
    if jis:
        v.line(*circle(2, 0, 13, 24))
    v.line((-2, -8), (-2, 8))
    v.line((-2, -5), (10, -5), (10, -20))
    v.line((-2, 5), (10, 5), (10, 20))
    v.line((-20, 0), (-2, 0))
    if pchan:
        filled_arrow(v, -2, 0, -9, 0, 5, 3)
    else:
        filled_arrow(v, -10, 0, -3, 0, 5, 3)
    return v.pin((-20, 0), (-8, 0)).pin((10, -20), (10, -5)).pin((10, 20), (10, 5))


def mosfet(jis, pchan, depletion, back_gate):
    v = V()
    if jis:
        v.line(*circle(2, 0, 13, 24))
    v.line((-20, 0), (-7, 0))
    v.line((-7, -6), (-7, 6))  # gate plate
    if depletion:
        v.line((-3, -8), (-3, -3))
        v.line((-3, -3), (-3, 3))
        v.line((-3, 3), (-3, 8))
    else:
        v.line((-3, -8), (-3, -4))
        v.line((-3, -2), (-3, 2))
        v.line((-3, 4), (-3, 8))
    v.line((-3, -6), (10, -6), (10, -20))
    v.line((-3, 6), (10, 6), (10, 20))
    if back_gate:
        v.line((-3, 0), (20, 0))
    else:
        v.line((-3, 0), (10, 0), (10, 6))
    if pchan:
        filled_arrow(v, -3, 0, 6, 0, 5, 3)
    else:
        filled_arrow(v, 6, 0, -2, 0, 5, 3)
    v.pin((-20, 0), (-7, 0)).pin((10, -20), (10, -6)).pin((10, 20), (10, 6))
    if back_gate:
        v.pin((20, 0), (10, 0))
    return v


# --- amplifiers and signal blocks ------------------------------------------

def opamp(jis, supply):
    """Point layout kept for the op-amp with supply pins: points 0-9 body and
    output, 10-21 inputs with their signs (flipped by mirror bit 2), 22-25 a
    filled retrace that closes the sign glyphs, 26-29 supply leads (flipped by
    bit 3)."""
    v = V()
    v.line((-12, 0), (-12, -10), (-12, -15), (15, 0), (-12, 15), (-12, 10), (-12, 0))  # 0-6
    v.line((15, 0), (18, 0), (20, 0))  # 7-9
    v.line((-20, -10), (-12, -10))  # 10-11 inverting input
    v.line((-20, 10), (-12, 10))  # 12-13 non-inverting input
    v.glyph((-7, -10), [[(-9, -10), (-5, -10)]])  # 14-16
    v.glyph((-7, 10), [[(-9, 10), (-5, 10)], [(-7, 8), (-7, 12)]])  # 17-21
    v.fill((15, 0), (17, 0), (20, 0), (17, 0))  # 22-25
    v.pin((-20, -10), (-12, -10)).pin((-20, 10), (-12, 10)).pin((20, 0), (15, 0))
    if supply:
        v.line((0, -20), (0, -8))  # 26-27
        v.line((0, 20), (0, 8))  # 28-29
        v.pin((0, -20), (0, -8)).pin((0, 20), (0, 8))
    return v


def tri_block(v, small):
    """Amplifier-like triangle of the signal blocks."""
    if small:
        v.line((-8, -10), (10, 0), (-8, 10), (-8, -10))
        v.line((10, 0), (15, 0))
    else:
        v.line((-12, -15), (15, 0), (-12, 15), (-12, -15))
        v.line((15, 0), (20, 0))


def block_inputs(v, pins, small):
    edge = -8 if small else -12
    for t in pins:
        if t[0] < edge:
            v.line(t, (edge, t[1]))
        else:
            # top or bottom input of a round block
            v.line(t, (t[0], math.copysign(8 if small else 10, t[1])))


def signal_block(jis, glyph, inputs, small=False, sup=None, pad=0):
    """Triangle block with `inputs` input pins on the left (1 or 2) and the
    output on the right; glyph text inside."""
    v = V()
    tri_block(v, small)
    s = 0.6 if small else 1.0
    if inputs == 2:
        ins = [(-15, -5), (-15, 5)] if small else [(-20, -10), (-20, 10)]
    else:
        ins = [(-15, 0)] if small else [(-20, 0)]
    block_inputs(v, ins, small)
    edge = -8 if small else -12
    out = (15, 0) if small else (20, 0)
    v.pad_lines(pad)
    v.text(glyph, -3 if not small else -2, 0, s, sup)
    for t in ins:
        v.pin(t, (edge, t[1]))
    v.pin(out, (10 if small else 15, 0))
    return v


def round_block(jis, glyph, pins, small=False, pad=0):
    """Summing-point or multiplier circle; pins given as terminals; the
    output is the pin on the right."""
    v = V()
    r = 7 if small else 10
    v.line(*circle(0, 0, r, 24))
    for t in pins:
        if t[1] == 0:
            v.line(t, (math.copysign(r, t[0]), 0))
        elif t[0] == 0:
            v.line(t, (0, math.copysign(r, t[1])))
        else:
            # an input from the left beside the axis bends onto the circle
            c = round(r * 0.7)
            v.line(t, (-r - 2, t[1]), (-c, int(math.copysign(c, t[1]))))
    v.pad_lines(pad)
    v.text(glyph, 0, 0, 0.8 if small else 1.2)
    for t in pins:
        if t[1] == 0:
            v.pin(t, (math.copysign(r, t[0]), 0))
        elif t[0] == 0:
            v.pin(t, (0, math.copysign(r, t[1])))
        else:
            v.pin(t, (-r - 2, t[1]))
    return v


def box_block(jis, glyph, small, glyph_y=0):
    v = V()
    h = 8 if small else 12
    v.line(*rect(-h, -h, h, h))
    ins, out = ((-15, 0), (15, 0)) if small else ((-20, 0), (20, 0))
    v.line(ins, (-h, 0))
    v.line((h, 0), out)
    v.text(glyph, 0, glyph_y * (0.6 if small else 1.0), 0.6 if small else 1.0)
    return v.pin(ins, (-h, 0)).pin(out, (h, 0))


def adder(jis, variant):
    small = variant >= 4
    form = variant & 3
    k = 0.5 if small else 1.0

    def p(x, y):
        return (round(x * (15 if small else 20) / 20), round(y * k))

    if form == 0:
        return signal_block(jis, "+", 2, small, pad=5)
    if form == 1:  # two inputs from the left
        pins = [p(-20, -10), p(-20, 10), p(20, 0)]
    elif form == 2:  # two inputs, left and below
        pins = [p(-20, 0), (0, 15 if small else 20), p(20, 0)]
    else:  # three inputs: left, below and above
        pins = [p(-20, 0), (0, 15 if small else 20), p(20, 0), (0, -15 if small else -20)]
    return round_block(jis, "+", pins, small, pad=5)


def multiplier(jis, variant):
    small = variant >= 4
    one_input = variant & 1
    round_form = variant & 2
    if not round_form:
        if one_input:
            return signal_block(jis, "x", 1, small, pad=4)
        return signal_block(jis, "x", 2, small, pad=4)
    out = (15, 0) if small else (20, 0)
    inp = (-15, 0) if small else (-20, 0)
    if one_input:
        return round_block(jis, "x", [inp, out], small, pad=4)
    return round_block(jis, "x", [inp, (0, 15) if small else (0, 20), out], small, pad=4)


def delay(jis, variant):
    small = variant >= 4
    sh = variant & 1
    if variant & 2:
        # the sample-and-hold shows its rate inside, below the sign
        return box_block(jis, "SH" if sh else "Z", small, -8 if sh else 0)
    v = signal_block(jis, "SH" if sh else "Z", 1, small, None if sh else "-1")
    return v


# --- logic -----------------------------------------------------------------

def gate_inputs(form, small):
    n = [2, 3, 4, 8][form]
    if small:
        ys = {2: [-5, 5], 3: [-5, 0, 5], 4: [-10, -5, 5, 10], 8: [-20, -15, -10, -5, 5, 10, 15, 20]}[n]
        return [(-15, y) for y in ys]
    ys = {2: [-10, 10], 3: [-10, 0, 10], 4: [-20, -10, 10, 20], 8: [-40, -30, -20, -10, 10, 20, 30, 40]}[n]
    return [(-20, y) for y in ys]


def gate(jis, kind, variant):
    """AND (46), OR (47), ExOR (39); pins in slot order: inputs 0, 1, then
    output 2, then the further inputs 3..8.  Pin stubs are drawn by the pin
    decorations, so the body starts 11 units (small: 8) from each terminal."""
    small = variant >= 4
    form = variant & 3
    ins = gate_inputs(form, small)
    s = 7 / 11.0 if small else 1.0
    L = 8 if small else 11
    xl = ins[0][0] + L  # back edge
    out = (15, 0) if small else (20, 0)
    xr = out[0] - L  # front
    h = 7 if small else 11
    v = V()
    if jis:
        # IEC rectangle with the function sign
        v.line(*rect(xl, -h, xr, h))
        sign = {46: "&", 47: "g1", 39: "=1"}[kind]
        ext_top, ext_bot = min(y for _, y in ins), max(y for _, y in ins)
        if ext_top < -h:
            v.line((xl, -h), (xl, ext_top - (3 if small else 4)), (xr, ext_top - (3 if small else 4)), (xr, -h))
            v.line((xl, h), (xl, ext_bot + (3 if small else 4)), (xr, ext_bot + (3 if small else 4)), (xr, h))
        else:
            v.line((xl, -h), (xl, -h))
            v.line((xl, h), (xl, h))
        v.text(sign, (xl + xr) / 2.0, -h / 2.0 + 1, 0.6 if small else 0.9)
        v.fill((xl, -h), (xl, h))
        return finish_gate(v, ins, out, small, xl, xr)
    if kind == 46:
        mid = xl + (xr - xl) - h
        body = [(mid, -h), (xl, -h), (xl, h), (mid, h)]
        body += circle(mid, 0, h, 12, -90, 90)[1:]
        v.line(*body)
        back = [(xl, -h), (xl, h)]
    else:
        # OR: concave back, two arcs meeting at the front point
        back = []
        for i in range(9):
            y = -h + 2 * h * i / 8.0
            back.append((round(xl + (3 if small else 4) * math.cos(math.pi * y / (2 * h))), round(y)))
        front_top = []
        for i in range(9):
            t = i / 8.0
            x = xl + (xr - xl) * t
            y = -h + h * (t ** 1.8)
            front_top.append((round(x), round(y)))
        front_bot = [(x, -y) for x, y in reversed(front_top)]
        v.line(*(front_top + front_bot[1:]))
        v.line(*back)
        if kind == 39:
            off = 3 if small else 4
            v.line(*[(x - off, y) for x, y in back])
        # inputs meeting the concave back edge inside the body reach it
        bulge = 3 if small else 4
        n = 0
        for _, y in ins:
            if abs(y) < h:
                bx = round(xl + bulge * math.cos(math.pi * y / (2 * h)))
                if bx != xl:
                    v.line((xl, y), (bx, y))
                    n += 1
        for _ in range(n, 8):
            v.line((xl, -h), (xl, -h))
    # lines that extend the back edge for many inputs
    top, bot = min(y for _, y in ins), max(y for _, y in ins)
    if top < -h:
        v.line((xl, top), (xl, -h + 1))
        v.line((xl, h - 1), (xl, bot))
    else:
        v.line((xl, -h), (xl, -h))
        v.line((xl, h), (xl, h))
    return finish_gate(v, ins, out, small, xl, xr)


def finish_gate(v, ins, out, small, xl, xr):
    # inputs meeting a curved back edge: the stub ends at xl, add the bit of
    # line from there to the body where it curves away is not needed because
    # the back curve starts at xl at its ends and bulges inwards.
    L = 8 if small else 11
    slots = [ins[0], ins[1], out] + ins[2:]
    for t in slots:
        r = (t[0] + L, t[1]) if t[0] < 0 else (t[0] - L, t[1])
        v.pin(t, r)
    return v


def not_gate(jis, variant):
    small = variant >= 4
    form = variant & 3
    L = 8 if small else 11
    inp = (-15, 0) if small else (-20, 0)
    out = (15, 0) if small else (20, 0)
    xl, xr = inp[0] + L, out[0] - L
    h = 4 if small else 7
    v = V()
    if jis:
        v.line(*rect(xl, -h - 2, xr, h + 2))
        # right of the centre, leaving room for the hysteresis sign
        v.text("1", (xl + xr) / 2.0 + (2 if small else 3), 0, 0.6 if small else 0.9)
        v.fill((xl, -h), (xl, h))
    else:
        v.line((xl, -h), (xr, 0), (xl, h), (xl, -h))
    has_enable = form >= 2
    hyst = form in (1, 3)
    en = (0, 10) if small else (0, 20)
    en_inner = (0, en[1] - L)
    body_y = (h + 2) if jis else round(h * (xr - 0) / float(xr - xl))
    if has_enable:
        v.line(en_inner, (0, body_y))
    else:
        v.line((xl, 0), (xl, 0))
    if hyst:
        s = 0.5 if small else 1.0
        cx = xl + (4 if small else 5)
        sq = [(-2, 2), (1, 2), (1, -2), (3, -2)]
        sq2 = [(-1, 2), (-1, -2), (2, -2)]
        v.glyph((cx, 0), [[(round(cx + x * s), round(y * s)) for x, y in sq],
                          [(round(cx + x * s), round(y * s)) for x, y in sq2]])
    else:
        v.glyph((xl, 0), [[(xl, 0), (xl, 1)], [(xl, 0), (xl, 1)]])
    v.fill((xl, -h), (xl, h))
    v.pin(inp, (xl, 0)).pin(out, (xr, 0))
    if has_enable:
        v.pin(en, en_inner)
    return v


def flip_flop(jis, variant):
    small = variant >= 4
    form = variant & 3
    s = 0.5 if small else 1.0
    L = 8 if small else 11
    # terminals
    if small:
        d, k, ck = (-20, -5), (-20, 5), (-20, 0)
        q, nq = (20, -5), (20, 5)
        st, rs = (0, -20), (0, 20)
    else:
        # wide enough for the pin names in the full-size font
        d, k, ck = (-30, -10), (-30, 10), (-30, 0)
        q, nq = (30, -10), (30, 10)
        st, rs = (0, -30), (0, 30)
    xl, xr = d[0] + L, q[0] - L
    yt, yb = st[1] + L, rs[1] - L
    v = V()
    v.line(*rect(xl, yt, xr, yb))
    clock_pin = None
    if form == 0:
        names = ["D", "C"]
        clock_pin = k
        pins = [d, k, st, rs, q, nq]
    elif form == 2:
        names = ["D", "G"]
        pins = [d, k, st, rs, q, nq]
    elif form == 1:
        names = ["J", "K"]
        clock_pin = ck
        pins = [d, k, st, rs, q, nq, ck]
    else:
        names = ["S", "R"]
        clock_pin = ck
        pins = [d, k, st, rs, q, nq, ck]
    if clock_pin is not None:
        c = 3 if small else 4
        v.line((xl, clock_pin[1] - c), (xl + c, clock_pin[1]), (xl, clock_pin[1] + c))
    else:
        v.line((xl, yt), (xl, yt))
    # pin names in the full-size font: D/J/S and C/K/R/G beside the inputs,
    # Q and Q-bar beside the outputs, S and R at the set and reset pins
    inset = 4
    v.text(names[0], xl + inset, d[1])
    if clock_pin is not None and clock_pin == k:
        v.text(names[1], xl + inset + 3, k[1])  # clear of the clock wedge
    else:
        v.text(names[1], xl + inset, k[1])
    v.text("Q", xr - inset, q[1])
    v.text("Q", xr - inset, nq[1])
    # the bar over the second Q, part of its glyph
    v.items[-1][2].append([(xr - inset - 2, nq[1] - 5), (xr - inset + 2, nq[1] - 5)])
    if not small:
        v.text("S", 0, yt + 5)
        v.text("R", 0, yb - 5)
    else:  # no room for them: glyphs that retrace the box edge instead
        v.glyph((xl, yt), [[(xl, yt), (xl, yt + 1)]])
        v.glyph((xl, yb), [[(xl, yb), (xl, yb - 1)]])
    v.fill((xl, yt), (xr, yt))
    for t in pins:
        if t[1] == st[1] and t[0] == 0:
            r = (0, yt)
        elif t[1] == rs[1] and t[0] == 0:
            r = (0, yb)
        elif t[0] < 0:
            r = (xl, t[1])
        else:
            r = (xr, t[1])
        v.pin(t, r)
    return v


# --- transformers ------------------------------------------------------------

def winding(x, y0, y1, side, h=4):
    n = max(1, round((y1 - y0) / 5.0))
    pts = coil_points(y0, n, (y1 - y0) / float(n), h, vertical=True, side=side)
    return [(x + dx, dy) for dx, dy in pts]


def transformer(jis, kind):
    v = V()
    xw = 8
    if kind == 90:
        # leads above and below leave the label room between them
        prim, sec, y0, y1 = [(-20, -20), (-20, 10)], [(20, -20), (20, 10)], -20, 10
    else:
        prim = [(-20, -10), (-20, 0), (-20, 10)]
        sec = [(20, -10), (20, 0), (20, 10)] if kind == 92 else [(20, -10), (20, 10)]
        y0, y1 = -10, 10
    v.line(*winding(-xw, y0, y1, 1))
    v.line(*winding(xw, y0, y1, -1))
    v.line((-2, y0 - 2), (-2, y1 + 2))
    v.line((2, y0 - 2), (2, y1 + 2))
    for t in prim:
        v.line(t, (-xw, t[1]))
    for t in sec:
        v.line(t, (xw, t[1]))
    order = [prim[0], prim[1], sec[0], sec[1]]
    if kind in (91, 92):
        order[1] = prim[1]  # b, the centre tap
        order.append(prim[2])  # e, the far end of the second section
    if kind == 92:
        order[3] = sec[1]
        order.append(sec[2])
    for t in order:
        v.pin(t, (-xw if t[0] < 0 else xw, t[1]))
    return v


def generic(jis, kind):
    v = V()
    v.line(*rect(-10, -5, 10, 5))
    v.line((-20, 0), (-10, 0))
    v.line((10, 0), (20, 0))
    v.line((-6, 0), (6, 0))
    return two_pin(v)


# --- special symbols ---------------------------------------------------------

def junction_dot(r):
    """A filled dot of pixel rows (the junction keeps its pixel size at every
    zoom); r 1, 2 or 3 gives 3, 5 or 7 pixels."""
    widths = {1: [1, 1, 1], 2: [1, 2, 2, 2, 1], 3: [1, 2, 3, 3, 3, 2, 1]}[r]
    v = V()
    for i in range(7):
        y = i - 3
        k = y + r
        if 0 <= k < len(widths):
            w = widths[k]
            v.line((-w, y), (w, y))
        else:
            v.line((-1, 0), (1, 0))
    return v


def open_mark():
    v = V()
    v.line(*circle(0, 0, 3, 8))
    return v


def probe(tip_fill=False, with_fill_slot=False, hook=False, tester=False):
    """Probe pointing up-left at (0, 0); it stays inside (0, 0)-(21, 17).
    The tester probe's cable drops straight down, leaving (15, 6)-(21, 14)
    free for the tester number written beside it."""
    v = V()
    v.line((0, 0), (5, 5))
    v.line((3, 7), (7, 3), (13, 9), (9, 13), (3, 7))
    if hook:
        v.line((11, 11), (21, 11), (21, 17))
    elif tester:
        v.line((11, 11), (11, 14), (11, 17))
    else:
        v.line((11, 11), (17, 16), (21, 16))
    if with_fill_slot:
        if tip_fill:
            v.fill((3, 7), (7, 3), (13, 9), (9, 13))
        else:
            v.fill((0, 0), (0, 0), (0, 0), (0, 0))
    return v


def check_mark(k):
    v = V()
    for i in range(3):
        v.line((-8, -1 - i + k), (-3, 6 - i + k), (9, -10 - i + k))
    return v


def decoration(direction, bubble, small):
    """Pin stub from the terminal (0, 0) to the body, pointing away from the
    body in `direction` (0 left, 1 down, 2 right, 3 up); the bubble sits
    where the program's inversion click box is (5 to 11 units from the
    terminal).  All decorations share one point count."""
    L = 8 if small else 11
    r = 2 if small else 3
    n = 12
    if bubble:
        pts = [(0, 0), (L - 2 * r, 0)]
        for i in range(1, n + 1):
            a = math.pi + 2 * math.pi * i / n
            pts.append((round(L - r + r * math.cos(a)), round(-r * math.sin(a))))
        pts[-1] = (L - 2 * r, 0)
        pts.append((L - 2 * r, 0))
    else:
        pts = [(0, 0)] + [(L, 0)] * (n + 2)
    # direction: points run from the terminal towards the body
    rot = {0: lambda x, y: (x, y), 2: lambda x, y: (-x, y), 1: lambda x, y: (y, -x), 3: lambda x, y: (y, x)}
    return [rot[direction](x, y) for x, y in pts]


# ---------------------------------------------------------------------------
# The symbol table


def part_symbol(kind, jis):
    """List of variants for a part kind 30..99."""
    if kind == 30:
        return [opamp(jis, False)]
    if kind == 38:
        return [opamp(jis, True)]
    if kind == 31:
        return [resistor(jis, False), resistor(jis, True)]
    if kind == 32:
        return [capacitor(jis, False), capacitor(jis, True)]
    if kind == 33:
        return [coil(jis, False), coil(jis, True)]
    if kind == 34:
        return [diode(jis)]
    if kind == 35:
        return [ground(jis)]
    if kind in (36, 37):
        return [bjt(jis, kind == 37)]
    if kind in (39, 46, 47):
        return [gate(jis, kind, v) for v in range(8)]
    if kind == 40:
        return [dc_supply(jis, c, s) for s in (False, True) for c in (False, True)]
    if kind == 41:
        return [generator(jis, False), generator(jis, True)]
    if kind == 42:
        return [zener(jis)]
    if kind == 43:
        return [led(jis)]
    if kind == 44:
        return [box_block(jis, "DF", False)]
    if kind == 45:
        return [switch(jis, False), switch(jis, True)]
    if kind == 48:
        return [not_gate(jis, v) for v in range(8)]
    if kind in (49, 50):
        return [jfet(jis, kind == 50)]
    if kind in (51, 52, 53, 54):
        p = kind in (52, 54)
        bg = kind in (53, 54)
        return [mosfet(jis, p, False, bg), mosfet(jis, p, True, bg)]
    if kind == 55:
        return [variable_resistor(jis, i) for i in range(11)]
    if kind == 56:
        return [adder(jis, v) for v in range(8)]
    if kind == 57:
        return [signal_block(jis, "-", 2)]
    if kind == 58:
        return [multiplier(jis, v) for v in range(8)]
    if kind == 59:
        return [signal_block(jis, "%", 2)]
    if kind == 60:
        return [signal_block(jis, "x", 2, sup="y")]
    if kind == 61:
        return [signal_block(jis, "I", 1)]
    if kind == 62:
        return [signal_block(jis, "d", 1)]
    if kind == 63:
        return [delay(jis, v) for v in range(8)]
    if kind == 66:
        return [flip_flop(jis, v) for v in range(8)]
    if kind in (90, 91, 92):
        return [transformer(jis, kind)]
    return [generic(jis, kind)]


KIND_NAMES = {
    30: "op-amp", 31: "resistor", 32: "capacitor", 33: "coil", 34: "diode", 35: "ground",
    36: "NPN transistor", 37: "PNP transistor", 38: "op-amp with supply pins", 39: "ExOR gate",
    40: "DC supply", 41: "signal generator", 42: "Zener diode", 43: "LED", 44: "digital filter",
    45: "switch", 46: "AND gate", 47: "OR gate", 48: "NOT/BUFFER gate", 49: "N-channel JFET",
    50: "P-channel JFET", 51: "N-channel MOSFET", 52: "P-channel MOSFET",
    53: "N-channel MOSFET with back gate", 54: "P-channel MOSFET with back gate",
    55: "variable resistor", 56: "adder", 57: "subtractor", 58: "multiplier", 59: "divider",
    60: "power", 61: "integrator", 62: "differentiator", 63: "delay / sample-and-hold",
    66: "flip-flop", 90: "transformer", 91: "transformer, primary tap",
    92: "transformer, both taps",
}


def build(jis):
    out = ["Zolvemberanth part symbols (%s set) - written by tools/symbolgen/symbolgen.py"
           % ("JIS" if jis else "standard")]
    out += section("70 junction dot: normal, small, large",
                   [junction_dot(2), junction_dot(1), junction_dot(3)], False)
    out += section("71 unconnected terminal mark", [open_mark()], False)
    out += section("72 tester probe", [probe(tester=True)], False)
    out += section("73 oscilloscope probe", [probe(hook=True)], False)
    out += section("74 analyser probe: outline, filled head",
                   [probe(False, True), probe(True, True)], False)
    out.append("-- part symbols, kinds 30 to 99 --")
    for kind in range(30, 100):
        out += section("%d %s" % (kind, KIND_NAMES.get(kind, "no command")), part_symbol(kind, jis))
    names = ["left", "down", "right", "up"]
    for i in range(8):
        vs = []
        for small in (False, True):
            v = V()
            v.line(*decoration(i % 4, i >= 4, small))
            vs.append(v)
        out += section("pin %s%s" % (names[i % 4], " with bubble" if i >= 4 else ""), vs, False)
    out += section("link check mark", [check_mark(0)], False)
    out.append("<< END >>")
    return "\r\n".join(out) + "\r\n"


def main():
    check = "--check" in sys.argv
    stale = False
    for jis, name in ((False, "symbol.txt"), (True, "symbolJ.txt")):
        text = build(jis)
        path = os.path.join(ROOT, "data", name)
        if check:
            with open(path, "rb") as f:
                if f.read().decode("ascii") != text:
                    print("%s is stale" % path)
                    stale = True
        else:
            with open(path, "wb") as f:
                f.write(text.encode("ascii"))
            print("wrote %s" % path)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
