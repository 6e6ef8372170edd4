"""Pictures of the part-model dialogs (184 x 115, on white, which the dialogs
show as their button face), named by picture id directly in data/bitmaps:
the part's symbol from the shipped symbol file, and for the op-amps the
input stage the model's input type and bias current stand for."""

WHITE = (255, 255, 255)
SIZE = (184, 115)


def symbol_in(bargen, cv, strokes, box, colour=None):
    """Draws `strokes` scaled into box (left, top, right, bottom)."""
    colour = colour or bargen.INK
    l, t, r, b = bargen.symbol_bounds(strokes)
    bw, bh = max(r - l, 1), max(b - t, 1)
    x0, y0, x1, y1 = box
    s = min((x1 - x0) / bw, (y1 - y0) / bh)
    ox = x0 + ((x1 - x0) - bw * s) / 2.0 - l * s
    oy = y0 + ((y1 - y0) - bh * s) / 2.0 - t * s

    def tr(p):
        return (ox + p[0] * s, oy + p[1] * s)

    for kind, data in strokes:
        if kind == "A":
            cx, cy, rr = data
            x, y = tr((cx, cy))
            cv.circle(x, y, rr * s, colour)
        elif kind == "F":
            if len(set(data)) > 2:
                cv.polygon([tr(p) for p in data], colour)
        else:
            pts = [tr(p) for p in data]
            cv.polyline(pts, colour)
            # Lines two pixels wide, so the picture reads at its size.
            cv.polyline([(x + 1, y) for (x, y) in pts], colour)
    return tr


def depletion(strokes):
    """The MOSFET symbol with its broken channel drawn solid."""
    xs = {}
    for kind, data in strokes:
        if kind == "L" and len(data) == 2 and data[0][0] == data[1][0]:
            xs.setdefault(data[0][0], []).append(data)
    for x, segs in xs.items():
        if len(segs) >= 3:
            ys = [p[1] for seg in segs for p in seg]
            return strokes + [("L", [(x, min(ys)), (x, max(ys))])]
    return strokes


def register_pictures(bargen):
    sym = bargen.SYMBOLS

    def picture(draw_body):
        def draw(cv):
            cv.rect(0, 0, cv.w - 1, cv.h - 1, WHITE, WHITE)
            draw_body(cv)
        return draw

    def part(kind, transform=None):
        def body(cv):
            strokes = sym[kind][0]
            if transform:
                strokes = transform(strokes)
            symbol_in(bargen, cv, strokes, (30, 10, 154, 105))
        return body

    def opamp(input_kind):
        def body(cv):
            if input_kind is None:
                symbol_in(bargen, cv, sym[30][0], (30, 10, 154, 105))
                return
            # The triangle keeps below the dialog's supply-pin choice, which
            # stands over the picture's upper right corner.
            symbol_in(bargen, cv, sym[30][0], (76, 50, 178, 112))
            symbol_in(bargen, cv, sym[input_kind][0], (6, 30, 62, 86), bargen.BLUE)
        return body

    # Op-amps: bias current into the inputs (NPN, P-channel), out of them
    # (PNP, N-channel), none.
    for pid, kind in ((5069, 36), (5070, 37), (5071, 50), (5072, 49), (5073, 52), (5074, 51),
                      (5075, None)):
        bargen.register("", pid, SIZE, picture(opamp(kind)))
    for pid, kind in ((5080, 36), (5081, 37), (5085, 34), (5086, 70), (5087, 42), (5088, 43),
                      (5089, 71), (5095, 49), (5096, 50)):
        bargen.register("", pid, SIZE, picture(part(kind)))
    # MOSFETs: N and P enhancement, then N and P depletion, without and with
    # back gate.
    for base, (n, p) in ((5097, (51, 52)), (5101, (53, 54))):
        bargen.register("", base, SIZE, picture(part(n)))
        bargen.register("", base + 1, SIZE, picture(part(p)))
        bargen.register("", base + 2, SIZE, picture(part(n, depletion)))
        bargen.register("", base + 3, SIZE, picture(part(p, depletion)))
