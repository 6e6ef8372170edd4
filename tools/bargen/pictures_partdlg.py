"""Pictures of the part constant dialogs: the part's symbol on white (the
dialogs show white as their button face), named by picture id directly in
data/bitmaps."""

WHITE = (255, 255, 255)

# Picture id -> (part kind, width, height).
PART_PICTURES = {
    1351: (90, 64, 64), 1352: (91, 64, 64), 1353: (92, 64, 64),
    1365: (36, 64, 80), 1366: (37, 64, 80),
    1367: (49, 64, 80), 1368: (50, 64, 80),
    1369: (51, 64, 80), 1370: (52, 64, 80), 1371: (53, 64, 80), 1372: (54, 64, 80),
    1373: (34, 64, 64), 1374: (43, 64, 64), 1375: (42, 64, 64),
    1376: (30, 64, 128),
}


def register_pictures(bargen):
    def picture(kind):
        def draw(cv):
            cv.rect(0, 0, cv.w - 1, cv.h - 1, WHITE, WHITE)
            bargen.draw_symbol(cv, bargen.SYMBOLS[kind][0], 6)
        return draw

    for picture_id, (kind, w, h) in PART_PICTURES.items():
        bargen.register("", picture_id, (w, h), picture(kind))
