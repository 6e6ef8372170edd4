#pragma once
// The part picture of a constant dialog: the shipped PNG of a picture id
// (data/bitmaps/<id>.png beside the program) with pure white shown in the
// dialog's button-face colour, unscaled. A picture that cannot be loaded
// leaves its place empty.
#include <QLabel>
#include <QPixmap>

namespace zb {

QPixmap LoadPartPicture(int picture_id, const QColor& face);

// A fixed-size label of `width` x `height` pixels holding the picture.
QLabel* MakePartPicture(int picture_id, int width, int height);

}  // namespace zb
