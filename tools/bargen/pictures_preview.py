"""Pictures of the print preview's tool bar, named by picture id in
data/bitmaps/small (20 x 20, as the tool bar's small set)."""


def register_pictures(bargen):
    INK, BLUE, RED, GREY, PAPER = bargen.INK, bargen.BLUE, bargen.RED, bargen.GREY, bargen.PAPER
    SCREEN, TRACE = bargen.SCREEN, bargen.TRACE

    def page(g):
        g.fill((6, 3), (21, 3), (26, 8), (26, 29), (6, 29), c=PAPER, outline=INK)

    def end_preview(g):
        page(g)
        g.line((10, 12), (22, 24), c=RED)
        g.line((11, 12), (23, 24), c=RED)
        g.line((22, 12), (10, 24), c=RED)
        g.line((23, 12), (11, 24), c=RED)

    def magnifier(g, plus):
        g.circle(13, 13, 9, INK, (210, 240, 255))
        g.line((19.5, 19.5), (28, 28), c=INK)
        g.line((20.5, 19.5), (29, 28), c=INK)
        g.line((8, 13), (18, 13), c=BLUE)
        g.line((8, 14), (18, 14), c=BLUE)
        if plus:
            g.line((13, 8), (13, 18), c=BLUE)
            g.line((14, 8), (14, 18), c=BLUE)

    def monochrome(g):
        g.rect(4, 6, 16, 26, INK, (0, 0, 0))
        g.rect(16, 6, 28, 26, INK, (255, 255, 255))
        g.rect(19, 9, 25, 15, RED, RED)
        g.rect(19, 17, 25, 23, BLUE, BLUE)

    def scope_face(g, x, y, w, h):
        g.rect(x, y, x + w, y + h, INK, (200, 200, 200))
        g.rect(x + 2, y + 2, x + w * 2 // 3, y + h - 2, INK, SCREEN)
        mid = y + h // 2
        g.line((x + 3, mid), (x + 5, mid - 2), (x + 7, mid + 2), (x + w * 2 // 3 - 1, mid), c=TRACE)

    def scope_enlarge(g):
        scope_face(g, 2, 8, 18, 12)
        g.rect(14, 14, 30, 30, INK, PAPER)
        g.line((17, 22), (27, 22), c=INK)
        g.line((22, 17), (22, 27), c=INK)

    def analyser_enlarge(g):
        g.rect(2, 8, 20, 20, INK, (200, 200, 200))
        g.line((4, 18), (8, 12), (12, 11), (16, 16), (19, 18), c=BLUE)
        g.rect(14, 14, 30, 30, INK, PAPER)
        g.line((17, 22), (27, 22), c=INK)
        g.line((22, 17), (22, 27), c=INK)

    def print_start(g):
        g.rect(9, 3, 23, 12, INK, PAPER)
        g.rect(3, 12, 29, 23, INK, (200, 200, 200))
        g.rect(9, 19, 23, 29, INK, PAPER)
        g.line((11, 23), (21, 23), c=GREY)
        g.line((11, 26), (21, 26), c=GREY)
        g.circle(25, 15, 1, bargen.GREEN, bargen.GREEN)

    def instrument_place(g):
        page(g)
        g.rect(9, 8, 23, 15, INK, SCREEN)
        g.line((9, 20), (23, 20), c=BLUE)
        g.fill((16, 17), (13, 21), (19, 21), c=BLUE)
        g.rect(9, 22, 23, 27, INK, SCREEN)

    def printer_setup(g):
        print_start(g)
        g.circle(24, 24, 5, INK, (255, 220, 0))
        g.circle(24, 24, 2, INK, (255, 255, 255))

    pictures = {
        24500: end_preview,
        24501: lambda g: magnifier(g, False),
        24502: lambda g: magnifier(g, True),
        24506: monochrome,
        24507: scope_enlarge,
        24508: analyser_enlarge,
        24509: print_start,
        24510: instrument_place,
        24511: printer_setup,
    }
    for picture_id, draw in pictures.items():
        bargen.register("small", picture_id, (20, 20), bargen.pictogram(draw))
