"""Pictures of the courseware pages: 5050, the placeholder a picture object
shows while its file cannot be read (a framed landscape on white), named by
picture id in data/bitmaps."""

WHITE = (255, 255, 255)
FRAME = (128, 128, 128)
SKY = (200, 224, 255)
HILL = (96, 160, 96)
SUN = (240, 200, 40)


def register_pictures(bargen):
    def placeholder(cv):
        cv.rect(0, 0, cv.w - 1, cv.h - 1, FRAME, WHITE)
        cv.rect(6, 6, cv.w - 7, cv.h - 7, FRAME, SKY)
        cv.polygon([(7, 42), (18, 26), (27, 36), (34, 28), (42, 42)], HILL)
        cv.circle(34, 15, 4, SUN, SUN)

    bargen.register("", 5050, (50, 50), placeholder)
